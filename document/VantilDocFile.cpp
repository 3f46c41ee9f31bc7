// CVantilDoc: saving and opening project archives, the document's properties, summary, fill table and the
// autosave copy.
#include "document/VantilDoc.h"
#include "document/VantilDocFileState.h"
#include "document/DocumentRecorder.h"

#include "attributes/ColourTableVn.h"
#include "colour/ColourManagement.h"
#include "connectors/ConnectorMan.h"
#include "attributes/FillTable.h"
#include "document/BroadcastCodes.h"
#include "document/DocFillTable.h"
#include "document/DocListener.h"
#include "document/DocPaneHost.h"
#include "document/DocTemplateHost.h"
#include "document/DocumentSummary.h"
#include "document/DrawingScale.h"
#include "document/LegacyConverter.h"
#include "document/Preferences.h"
#include "document/ProjectArchive.h"
#include "document/ProjectFile.h"
#include "document/ProjectMessages.h"
#include "document/ProjectPreview.h"
#include "document/Spread.h"
#include "document/UsedAssetStore.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCPropertyLists.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/RefCount.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/uicore/DocTemplate.h"
#include "objects/BaseDo.h"
#include "document/CommandRouting.h"
#include "document/Selection.h"
#include "render/SnapGrid.h"
#include "render/ViewRedrawHint.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <optional>
#include <utility>

namespace PA = ProjectArchive;

namespace {

// A project a person works on brings the studio back when it was hidden.
void showPanesFor(const CVantilDoc& document)
{
    if (IDocPaneHost* host = GetDocPaneHost(); host && !document.IsAuxiliary())
        host->ShowPanesIfHidden();
}

} // namespace

namespace {

constexpr int kDefaultBpp = 24;
constexpr unsigned kFileInUseMessage = 8023;
constexpr unsigned kMetafileOpenedTitle = 50035;
constexpr unsigned kSaveKeepsAProjectText = 50041;
constexpr unsigned kPictureOpenedTitle = 50042;
constexpr unsigned kFolderReason = 61921;
constexpr unsigned kNotRegularFileReason = 61922;
constexpr unsigned kNoSpreadsReason = 61924;
constexpr unsigned kNoPageSetupReason = 61925;
constexpr unsigned kPictureReason = 61933;

// Why a path that names no regular file does not open; none for one that does not exist, which its own
// message says.
CProjectFileError notAFileFailure(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return CProjectFileError();
    return CProjectFileError(E_FAIL, ProjectMessageText(info.isDir() ? kFolderReason : kNotRegularFileReason));
}

// Why a picture file does not open as a picture.
CProjectFileError pictureFailure(const QString& path)
{
    const QString problem = PictureProblemText(OrvexGDI::BitmapResource::Manager().DiagnoseFile(path));
    return problem.isEmpty() ? CProjectFileError()
                             : CProjectFileError(E_FAIL, FormatMessageArgs(ProjectMessageText(kPictureReason), {problem}));
}
constexpr unsigned kSavePackChangesMessage = 2201;
// Opens the content-pack creator.
constexpr unsigned kPackCreatorCommand = 2196;

// The object the node names, of the kind T, or null (anything else is destroyed).
template <class T>
T* createAs(IClassProperty* node)
{
    if (!node)
        return nullptr;
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!node->CreateObject(handler, error) && error != IClassProperty::ReadFailed) {
        Kernel::DeleteIfUnshared(handler);
        return nullptr;
    }
    T* object = dynamic_cast<T*>(handler);
    if (!object)
        Kernel::DeleteIfUnshared(handler);
    return object;
}

void writeSpreadList(OCClassPropertySession& session, const std::vector<CPtr<CSpread>>& spreads)
{
    IClassProperty* fork = session.GetFork(PA::kSpreadsFork, true);
    fork->SetIsList(true);
    // An empty place is no spread: it is left out, and the count check after writing refuses the file. A save
    // streams each spread's tree out as soon as it is built, so that one spread's tree at a time is in memory.
    for (const CPtr<CSpread>& spread : spreads) {
        if (!spread)
            continue;
        IClassProperty* item = fork->PutChild(IClassProperty::ITEM_TAG);
        item->PutObject(spread.get(), spread->GetOutputRuntimeClassName());
        XMLStreamListItem(session, fork, item);
    }
}

// Every item that is a spread; anything else leaves an empty place and makes the result false. A project load
// leaves the spreads' entries in the archive: each spread is then built as its entry is read, and its tree let go
// before the next entry is read.
bool readSpreadList(OCClassPropertySession* session, std::vector<CPtr<CSpread>>& spreads)
{
    spreads.clear();
    if (!session)
        return false;
    bool allSpreads = true;
    const auto take = [&](IClassProperty* item) {
        CPtr<CSpread> spread(createAs<CSpread>(item));
        allSpreads = allSpreads && spread;
        spreads.push_back(spread);
    };
    const int streamed = XMLReadDeferredListItems(session, QString::fromLatin1(PA::kSpreadsFork),
                                                  [&](IClassProperty& item) { take(&item); });
    if (streamed > 0)
        return allSpreads;
    IClassProperty* fork = session->GetFork(PA::kSpreadsFork, false);
    if (!fork)
        return false;
    std::vector<IClassProperty*> items;
    fork->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items)
        take(item);
    return allSpreads;
}

qint32 readInt(IClassProperty* node, const char* name, qint32 fallback)
{
    CVariant value;
    qint32 number = fallback;
    if (node->GetValue(name, value) && value.ToInt32(number))
        return number;
    return fallback;
}

// The "colours" fork: a fill table replaces the document's; a plain colour list of an older version becomes a
// table of solid fills; anything else keeps the table built with the document.
void readColours(OCClassPropertySession* session, VantilDocFileState& state)
{
    IClassProperty* fork = session ? session->GetFork(PA::kColoursFork, false) : nullptr;
    if (!fork)
        return;
    IPropHandler* handler = nullptr;
    int error = 0;
    fork->CreateObject(handler, error);
    if (auto* table = dynamic_cast<CFillTableBase*>(handler)) {
        state.fillTable.reset(table);
        state.fillTableMade = true;
        return;
    }
    auto* colours = dynamic_cast<CColourTableVn*>(handler);
    if (colours && colours->GetCount() > 0) {
        auto table = std::make_unique<CFillTable>();
        table->SetTableName(ProjectMessageText(1820), false);
        for (int i = 0; i < colours->GetCount(); ++i) {
            if (const CColour* colour = colours->GetColour(i))
                table->AddFill(std::make_unique<CFillSolid>(*colour), colour->GetName());
        }
        state.fillTable = std::move(table);
        state.fillTableMade = true;
    }
    Kernel::DeleteIfUnshared(handler);
}

// Another open document holds the file: writing it would pull the file from under that document.
bool isOpenInAnotherDocument(const CVantilDoc& document, const QString& path)
{
    const DocTemplateHost* host = GetDocTemplateHost();
    const CVantilDoc* holder = host ? host->FindOpenDocument(path) : nullptr;
    return holder && holder != &document;
}

// Like a posted command: it runs through the main window's routing once the current event is done, so the
// creator opens after the close that asked for it has been refused.
void postMainFrameCommand(unsigned id)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [id] { SendMainFrameCommand(id); }, Qt::QueuedConnection);
}

// Unsaved edits of the document's asset pack are saved in the pack creator, not with the project. True when
// closing may go on to the project's own prompt.
bool askToSaveAssetPack(const CVantilDoc& document)
{
    if (!document.GetUsedAssetStore().HasChangedMark())
        return true;
    switch (OCMessageBox(ProjectMessageText(kSavePackChangesMessage), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDNO:
        return true;
    case IDYES:
        postMainFrameCommand(kPackCreatorCommand);
        return false;
    default:
        return false;
    }
}

// The product name of a version string: the text before its first digit, less the space before the numbers.
QString versionNamePart(const QString& version)
{
    const auto digit = std::find_if(version.begin(), version.end(), [](QChar c) { return c.isDigit(); });
    return version.left(digit - version.begin()).chopped(digit == version.begin() ? 0 : 1);
}

// The user's default Normal page model (from the settings), else the built-in one.
CVnDocModel defaultModel()
{
    if (const CVnDocModel* stored = CVnDocModel::GetDefaultModel(CVantilDoc::TypeNormal))
        return CVnDocModel(*stored);
    CVnDocModel model(CVantilDoc::TypeNormal);
    model.ResetToDefaults();
    return model;
}

} // namespace

// ---- State ----

VantilDocFileState& CVantilDoc::fileState() const
{
    if (!m_fileState)
        const_cast<CVantilDoc*>(this)->m_fileState = std::make_shared<VantilDocFileState>();
    return *m_fileState;
}

QString CVantilDoc::GetPathName() const { return fileState().pathName; }
void CVantilDoc::SetPathName(const QString& path, bool /*addToMRU*/) { fileState().pathName = path; }
QString CVantilDoc::GetOpenedPath() const { return fileState().openedPath; }
bool CVantilDoc::IsAutosaving() const { return fileState().autosaving; }
OCProgress* CVantilDoc::GetProgress() const { return fileState().loadProgress; }
void CVantilDoc::SetSaveLayerBitmaps(bool save) { fileState().saveLayerBitmaps = save; }
void CVantilDoc::SetGalleryNames(const QStringList& names) { fileState().galleryNames = names; }
void CVantilDoc::SetQuietLoad(bool quiet) { fileState().quietLoad = quiet; }
bool CVantilDoc::IsQuietLoad() const { return fileState().quietLoad; }
int CVantilDoc::GetServerId() const { return fileState().serverId; }
void CVantilDoc::SetServerId(int id) { fileState().serverId = id; }

bool CVantilDoc::ClearPathName()
{
    fileState().pathName.clear();
    return true;
}

// ---- Summary ----

DocumentSummary* CVantilDoc::GetSummaryInfo()
{
    UpdateSummaryInfo(false);
    return fileState().summary.get();
}

const DocumentSummary* CVantilDoc::GetStoredSummaryInfo() const { return fileState().summary.get(); }

void CVantilDoc::UpdateSummaryInfo(bool saving)
{
    VantilDocFileState& state = fileState();
    if (!state.summary)
        state.summary = std::make_unique<DocumentSummary>();
    DocumentSummary& summary = *state.summary;
    summary.SetAppName(LoadResString(1515));
    summary.SetTitle(GetTitle());
    summary.SetPageCount(GetPageCount());
    if (!saving)
        return;
    summary.SetRevisionNumber(summary.GetRevisionNumber() + 1);
    summary.SetSaveTime();
    summary.SetLastAuthor();
}

void CVantilDoc::RecreateSummaryInfo()
{
    fileState().summary.reset();
    UpdateSummaryInfo(false);
}

int CVantilDoc::CompareFileVersion()
{
    if (m_nOrigin == ConvertedLegacy)
        return -1;
    if (m_nOrigin != Project)
        return -2;
    const DocumentSummary* summary = GetStoredSummaryInfo();
    if (!summary)
        return 0;
    const QString file = summary->GetAppName();
    const QString program = LoadResString(1515);
    if (versionNamePart(file) != versionNamePart(program))
        return -2;
    int fileParts[4] = {};
    int programParts[4] = {};
    if (!OC_VERIFY(OCVersionString::ParseVersionNumber(file, fileParts) &&
                   OCVersionString::ParseVersionNumber(program, programParts)))
        return -2;
    for (int i = 0; i < 2; ++i) {
        const auto f = static_cast<unsigned char>(fileParts[i]);
        const auto p = static_cast<unsigned char>(programParts[i]);
        if (f != p)
            return f < p ? -1 : 1;
    }
    return 0;
}

bool CVantilDoc::IsFileOlderThan(int a, int b, int c, int d)
{
    const DocumentSummary* summary = GetStoredSummaryInfo();
    if (!summary || m_nOrigin == ConvertedLegacy)
        return true;
    const QString file = summary->GetAppName();
    const QString program = LoadResString(1515);
    int parts[4] = {};
    int programParts[4] = {};
    if (!OCVersionString::ParseVersionNumber(file, parts) || !OCVersionString::ParseVersionNumber(program, programParts))
        return true;
    // Another product's numbers say nothing about this program's file format.
    if (versionNamePart(file) != versionNamePart(program))
        return true;
    const int wanted[4] = {a, b, c, d};
    return std::lexicographical_compare(parts, parts + 4, wanted, wanted + 4);
}

// ---- Fill table ----

CFillTableBase* CVantilDoc::GetFillTable() const
{
    VantilDocFileState& state = fileState();
    if (!state.fillTableMade)
        const_cast<CVantilDoc*>(this)->CreateFillTable();
    return state.fillTable.get();
}

void CVantilDoc::RefreshColourManagement()
{
    // Pictures do not keep their own colour profiles yet, so there is nothing of theirs to convert again.
    if (m_colourManagement)
        m_colourManagement->ResetCaches();
}

void CVantilDoc::CreateFillTable()
{
    VantilDocFileState& state = fileState();
    state.fillTableMade = true;
    state.fillTable.reset();
    if (IsAuxiliary())
        return;
    state.fillTable = MakeDocFillTable();
}

// ---- Document properties ----

namespace {

// Older files kept the colour mode with the page model; a rejected or missing child falls back to it.
void readColourManagement(CColourManagement& colours, IClassProperty* node)
{
    IClassProperty* child = node->GetChild("ColourManager");
    if (child && colours.SetProperties(child))
        return;
    colours.ResetToDefaults();
    colours.ReadColourMode(node, "DocModel");
}

} // namespace

bool CVantilDoc::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    VantilDocFileState& state = fileState();
    const bool all = node->WritesDefaults();
    node->PutValue("Pages", CVariant(qint32(GetPageCount())));
    if (m_docModel || all) {
        IClassProperty* child = node->PutChild("DocModel");
        if (m_docModel)
            child->PutObject(m_docModel.get(), m_docModel->GetOutputRuntimeClassName());
    }
    m_colourManagement->GetProperties(node->PutChild("ColourManager"));
    m_drawingScale->GetProperties(node->PutChild("Scale"));
    m_snapGrid->GetProperties(node->PutChild("Grid"));
    node->PutValue("FileFormat", CVariant(state.fileFormat));
    node->PutValue("FileFilterBpp", CVariant(state.fileFilterBpp));
    if (OCClassPropertySession* session = node->GetSession()) {
        // Objects register the runs they use while they are written; runs of earlier writes must not go along.
        CompactAnimationRuns();
        StartCollectingWrittenRuns();
        writeSpreadList(*session, m_spreads);
        WriteAnimationRuns(*session, all);
    }
    WriteAnimationTexts(node);
    if (state.serverId != 0 || all)
        node->PutValue("ServerId", CVariant(qint32(state.serverId)));
    GetConnectorManager().GetProperties(node);
    WriteUsedAssets(node);
    WriteObjectDefaults(node);
    return true;
}

bool CVantilDoc::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    VantilDocFileState& state = fileState();
    OCClassPropertySession* session = node->GetSession();
    readColourManagement(*m_colourManagement, node);
    RefreshColourManagement();
    // Runs are read first so that objects find theirs when their layers attach them.
    if (session)
        ReadAnimationRuns(*session, node->ResetsMissing());
    std::vector<CPtr<CSpread>> spreads;
    readSpreadList(session, spreads);
    std::erase_if(spreads, [](const CPtr<CSpread>& spread) { return !OC_VERIFY(spread); });
    if (spreads.empty())
        throw CArchiveLoadError("the project holds no spread", ProjectMessageText(kNoSpreadsReason));
    m_spreads = std::move(spreads);
    for (const CPtr<CSpread>& spread : m_spreads) {
        spread->SetDocument(this);
        spread->AttachLayers();
    }
    // The list stays: objects placed later (undo, paste) find their runs in it.
    CompactAnimationRuns();

    if (auto* model = createAs<CVnDocModel>(node->GetChild("DocModel")))
        m_docModel.reset(model);
    if (!m_docModel)
        throw CArchiveLoadError("the project holds no page model", ProjectMessageText(kNoPageSetupReason));
    m_docModel->SetDocument(this);
    if (IClassProperty* scale = node->GetChild("Scale"))
        m_drawingScale->SetProperties(scale);
    if (IClassProperty* grid = node->GetChild("Grid"))
        m_snapGrid->SetProperties(grid);

    state.fileFilterBpp = readInt(node, "FileFilterBpp", node->ResetsMissing() ? 0 : state.fileFilterBpp);
    CVariant format;
    if (!(node->GetValue("FileFormat", format) && format.ToGuid(state.fileFormat)) && node->ResetsMissing())
        state.fileFormat = QUuid();
    if (state.fileFilterBpp == 0) {
        state.fileFilterBpp = kDefaultBpp;
        state.fileFormat = QUuid();
    }
    readColours(session, state);
    state.serverId = readInt(node, "ServerId", node->ResetsMissing() ? 0 : state.serverId);
    // Only a project brought over by the legacy converter comes from before the new connector behaviour: this
    // program's own version numbers lie below the one that brought it.
    GetConnectorManager().SetProperties(node, IsConvertedLegacy());
    ReadUsedAssets(node);
    ReadAnimationTexts(node);
    for (const CPtr<CSpread>& spread : m_spreads)
        spread->RepairLayers();
    ReadObjectDefaults(node);
    return true;
}

// ---- Writing ----

void CVantilDoc::WriteSummary(IClassProperty* node, int objectCount)
{
    UpdateSummaryInfo(true);
    if (DocumentSummary* summary = fileState().summary.get())
        node->PutObject(summary, summary->GetOutputRuntimeClassName());
    IClassProperty* child = node->PutChild("VNSummary");
    if (objectCount != -1 || node->WritesDefaults())
        child->PutValue("ObjectCount", CVariant(qint32(objectCount)));
}

HRESULT CVantilDoc::WritePreview(OCCompressionArchive& archive)
{
    const CPtr<OrvexGDI::CLtBitmap> preview = RenderProjectPreview(*this);
    if (!preview)
        return E_FAIL;
    const QByteArray png = EncodePreviewPng(*preview);
    if (png.isEmpty() || !archive.AddFile(QString::fromLatin1(PA::kPreviewEntry), png.constData(), png.size(), false))
        return E_FAIL;
    return S_OK;
}

qint32 CVantilDoc::WriteArchive(const QString& path, OCBinaryMarshall* marshall, bool verify)
{
    return CProjectFile(*this).Write(path, marshall, verify).GetCode();
}

// ---- Reading ----

bool CVantilDoc::IsWrittenByConverter() const
{
    return LegacyConverter::IsWrittenByConverter(fileState().summary.get());
}

int CVantilDoc::ReadSummary(IClassProperty* node)
{
    if (!node)
        return -1;
    if (auto* summary = createAs<DocumentSummary>(node))
        fileState().summary.reset(summary);
    IClassProperty* child = node->GetChild("VNSummary");
    return child ? readInt(child, "ObjectCount", -1) : -1;
}

int CVantilDoc::ReadArchive(OCCompressionArchive& archive)
{
    return CProjectFile(*this).Read(archive);
}

bool CVantilDoc::LoadProjectArchive(const QString& path, const QString& originalPath)
{
    fileState().openFailure = CProjectFile(*this).Load(path, originalPath);
    return !fileState().openFailure.Failed();
}

const CProjectFileError& CVantilDoc::GetOpenFailure() const
{
    return fileState().openFailure;
}

void CVantilDoc::DeleteContents()
{
    ClearAnimationRuns();
    m_selection->RemoveAll();
    m_cmdStack->Clear();
    m_spreads.clear();
    InitTextRoot();
    if (m_docModel)
        m_docModel->SetPageCount(0);
    AbortSubSampling();
    UnregisterResourceManager();
    RenewResources();
    RefreshColourManagement();
}

bool CVantilDoc::OnOpenDocument(const QString& path)
{
    if (!IsAuxiliary()) {
        CViewRedrawHint stop(CViewRedrawHint::kStopRender);
        updateAllViews(Broadcast::Redraw, &stop);
    }
    // The panes let go of this document while it is emptied and read; a document read only for its pages
    // leaves them alone.
    std::optional<CPaneSuspension> paneSuspension;
    if (!IsAuxiliary())
        paneSuspension.emplace();
    m_loading = true;
    m_notReady = true;
    DeleteContents();
    DropKeptForks();

    bool opened = false;
    bool cancelled = false;
    fileState().openFailureShown = false;
    fileState().openFailure = CProjectFileError();
    fileState().recovered = false;
    fileState().recoveredFrom.clear();
    switch (ClassifyOpenFile(path)) {
    case OpenKind::Missing:
        fileState().openFailure = notAFileFailure(path);
        break;
    case OpenKind::Archive:
        // An archive that is not a project (a content pack, say) may still be a picture.
        opened = LoadProjectArchive(path) || OpenPicture(path);
        // A save of a project of this folder that was killed before its rename left its temporary beside it.
        if (opened && !IsAuxiliary())
            OCReplaceFile::RemoveStaleTemporaries(path);
        break;
    case OpenKind::Empty:
        InitFromDocModel(defaultModel(), true);
        m_nOrigin = Project;
        opened = GetSpreadCount() > 0;
        break;
    case OpenKind::Pdf:
        opened = ImportPdf(path, cancelled);
        break;
    case OpenKind::Vector:
        opened = ImportThroughFilters(path);
        break;
    case OpenKind::Picture:
        opened = OpenPicture(path);
        if (!opened)
            fileState().openFailure = pictureFailure(path);
        break;
    case OpenKind::Other:
        // Only the legacy drawing formats go to the converter; any other file is not ours to run a program on.
        if (LegacyConverter::IsLegacyFile(path)) {
            opened = LegacyConverter().Convert(path, [this](const QString& converted, const QString& original) {
                return LoadProjectArchive(converted, original);
            });
            if (opened)
                m_nOrigin = ConvertedLegacy;
        }
        break;
    }
    m_loading = false;
    paneSuspension.reset();

    if (!opened) {
        if (!cancelled && !fileState().openFailureShown && !IsAuxiliary() && !IsQuietLoad())
            ReportOpenFailure(path, nullptr, false, &fileState().openFailure);
        return false;
    }
    for (const CPtr<CSpread>& spread : m_spreads)
        spread->RepairLayers();
    for (int code : {Broadcast::DocModelReplaced, Broadcast::ColoursChanged, Broadcast::DocumentOpened})
        notifyDockFarm(code, nullptr);
    for (int code : {Broadcast::DocModelReplaced, Broadcast::ColoursChanged, Broadcast::DocumentOpened})
        updateAllViews(code, nullptr);
    m_notReady = false;
    CViewRedrawHint redraw(35);
    updateAllViews(Broadcast::Redraw, &redraw);
    SetModifiedFlag(false);
    fileState().openedPath = path;
    showPanesFor(*this);
    // A picture or drawing opened as a project: Save keeps a project, Export makes a picture.
    if (!IsQuietLoad() && (m_nOrigin == OpenedAsPicture || m_nOrigin == OpenedAsMetafile)) {
        const unsigned title = m_nOrigin == OpenedAsMetafile ? kMetafileOpenedTitle : kPictureOpenedTitle;
        fileState().notices.Tell(m_views, {LoadResString(title), LoadResString(kSaveKeepsAProjectText),
                                           QStringLiteral("Toasts/Picture.png"), QSize(270, 80)});
    }
    return true;
}

// ---- Saving ----

namespace {

// The name an untitled project is proposed under: its title, as its tab and caption show it ("Mivo Project 2"),
// cut before the first character a file name cannot hold; a title with nothing left falls back to the
// product's document name and the number of open projects.
QString untitledSaveStem(const CVantilDoc& document)
{
    static const QRegularExpression kNotInFileNames(QStringLiteral("[\"<>?:*|/\\\\.]"));
    QString title = document.GetTitle();
    if (const qsizetype cut = title.indexOf(kNotInFileNames); cut >= 0)
        title.truncate(cut);
    title = title.trimmed();
    if (!title.isEmpty())
        return title;
    const DocTemplateHost* host = GetDocTemplateHost();
    return OCVersionString::Expand(QStringLiteral("%=DocNameUpper%")) +
           QString::number(host ? std::max(host->GetDocumentCount(), 1) : 1);
}

} // namespace

QString CVantilDoc::GetDefaultSaveName()
{
    VantilDocFileState& state = fileState();
    // A recovered project is proposed under the file it was, in that file's folder; saving over it is the
    // user's choice, asked first.
    if (state.pathName.isEmpty())
        state.pathName = state.recoveredFrom.isEmpty() ? untitledSaveStem(*this) : state.recoveredFrom;
    const QString ext = OCVersionString::Expand(IsAnimation() ? QStringLiteral("%=FileExtensionAnimation%")
                                                               : QStringLiteral("%=FileExtensionDocument%"));
    const OCFileName name(state.pathName);
    const QString dotted = ext.startsWith(QLatin1Char('.')) ? ext : QLatin1Char('.') + ext;
    if (state.pathName.endsWith(dotted, Qt::CaseInsensitive))
        return state.pathName;
    const QString current = name.GetExt();
    const QString stem = current.isEmpty() ? state.pathName : state.pathName.left(state.pathName.size() - current.size() - 1);
    return stem + dotted;
}

bool CVantilDoc::OnSaveDocument(const QString& path)
{
    return CProjectFile(*this).Save(path);
}

bool CVantilDoc::DoSave(const QString& path, bool replace)
{
    VantilDocFileState& state = fileState();
    QString name = path;
    if (name.isEmpty()) {
        // The proposal fills the path name of an untitled document; it must not stay there, or a later save
        // would write to that bare name in whatever folder is current.
        const QString untitled = state.pathName;
        const QString proposed = GetDefaultSaveName();
        state.pathName = untitled;
        name = PromptSaveName(proposed, replace);
        if (name.isEmpty())
            return false;
        // Another file is another project on the gallery service.
        if (name != state.pathName) {
            state.serverId = 0;
            for (const CPtr<CSpread>& spread : m_spreads) {
                if (spread)
                    spread->SetServerId(0);
            }
        }
    }
    if (isOpenInAnotherDocument(*this, name)) {
        OCMessageBox(ProjectMessageText(kFileInUseMessage), MB_OK | MB_ICONWARNING);
        return false;
    }
    const bool remembered = state.remember;
    state.remember = replace;
    const bool saved = OnSaveDocument(name);
    state.remember = remembered;
    if (!saved)
        return false;
    const bool sameFile = name == state.pathName;
    if (replace) {
        takeSavedName(name);
        // The project's own file now holds everything the autosave copy did.
        DeleteAutoSaveCopy();
    }
    if (IDocumentRecorder* recorder = m_scriptState ? GetDocumentRecorder() : nullptr) {
        const auto kind = !replace ? IDocumentRecorder::SaveKind::SaveCopy
                          : sameFile ? IDocumentRecorder::SaveKind::Save
                                     : IDocumentRecorder::SaveKind::SaveAs;
        recorder->OnSaved(*this, kind, name);
    }
    return true;
}

void CVantilDoc::takeSavedName(const QString& path)
{
    fileState().pathName = path;
    // Saved under a name: nothing recovered is left to keep.
    fileState().recovered = false;
    fileState().recoveredFrom.clear();
    // The project is now that file: its tab and caption show the file's name and the recent files list it.
    SetTitle(OCFileName(path).GetTitle());
    if (CDocTemplate* docTemplate = GetDocTemplate())
        docTemplate->AddToRecentFileList(path);
}

bool CVantilDoc::SaveCopy(const QString& path) { return DoSave(path, false); }

bool CVantilDoc::SaveAutosaveBackup(const QString& path)
{
    if (!IsModified())
        return false;
    VantilDocFileState& state = fileState();
    const bool wasModified = m_modified;
    const int cleanPos = m_cleanCommandPos;
    const int revision = state.summary ? state.summary->GetRevisionNumber() : 0;
    OCFileName::CreateFolder(path);
    state.autosaving = true;
    bool saved = false;
    try {
        saved = DoSave(path, false);
    } catch (const std::exception& error) {
        qWarning("The autosave copy %s was not written: %s", qUtf8Printable(path), error.what());
    } catch (...) {
        qWarning("The autosave copy %s was not written: an exception of unknown kind", qUtf8Printable(path));
    }
    state.autosaving = false;
    // The copy changes nothing about the document's own state.
    m_modified = wasModified;
    m_cleanCommandPos = cleanPos;
    if (state.summary)
        state.summary->SetRevisionNumber(revision);
    UpdateModifiedFlag();
    m_autoSave->SetModified(!saved);
    return saved;
}

// ---- New and close ----

bool CVantilDoc::OnNewDocument()
{
    m_notReady = true;
    InitFromDocModel(defaultModel(), true);
    SetModifiedFlag(false);
    for (int code : {Broadcast::DocModelReplaced, Broadcast::ColoursChanged, Broadcast::DocumentOpened})
        updateAllViews(code, nullptr);
    for (int code : {Broadcast::DocModelReplaced, Broadcast::ColoursChanged, Broadcast::DocumentOpened})
        notifyDockFarm(code, nullptr);
    showPanesFor(*this);
    return true;
}

bool CVantilDoc::InitDefaultDocument()
{
    InitFromDocModel(defaultModel(), true);
    m_nOrigin = Project;
    return true;
}

bool CVantilDoc::IsPlainPageDocument() const
{
    return !IsAnimation() && fileState().fileFormat.isNull();
}

bool CVantilDoc::SaveModified()
{
    if (!askToSaveAssetPack(*this))
        return false;
    if (!IsModified())
        return true;
    const QString name = GetPathName().isEmpty() ? GetTitle() : OCFileName(GetPathName()).GetTitle();
    switch (OCMessageBox(QStringLiteral("Save changes to %1?").arg(name), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDNO:
        return true;
    case IDYES:
        // The checks of File Save: a picture or PDF the project was opened from, a file of another version
        // or a file that cannot be written is never saved over without asking.
        return DoFileSave();
    default:
        return false;
    }
}
