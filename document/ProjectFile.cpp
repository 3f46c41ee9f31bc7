#include "document/ProjectFile.h"

#include "document/ConnectorRoutes.h"
#include "document/Preferences.h"
#include "document/ProjectArchive.h"
#include "document/ProjectMessages.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VNProgress.h"
#include "document/VantilDocFileState.h"
#include "document/VnDocPrintInfo.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCloakroom.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCPropertyLists.h"
#include "platform/common/OCPropertyXml.h"
#include "attributes/SharedBitmapRef.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "colour/ColourManagement.h"
#include "objects/CurveTextDo.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <utility>

#include <unistd.h>

namespace PA = ProjectArchive;

namespace {

// The load progress: 1600 units, of which reading the forks takes 200, the kept forks 200, the document's
// properties 1000, and resolving master spreads and connectors 100 each.
constexpr int kLoadRange = 1600;
constexpr unsigned kLoadingMessage = 1051;
constexpr unsigned kRetryRenameMessage = 8283;
constexpr unsigned kSaveFailedMessage = 8022;
constexpr unsigned kBackupFailedMessage = 8069;
constexpr unsigned kCurveTextConvertedMessage = 1201;
constexpr unsigned kNoPagesReason = 61924;
constexpr unsigned kNoDocumentPartReason = 61926;
constexpr unsigned kPartTooDeepReason = 61927;
constexpr unsigned kPartEntitiesReason = 61928;
constexpr unsigned kPartDocumentTypeReason = 61929;
constexpr unsigned kPartTooLargeReason = 61930;
constexpr unsigned kPartMalformedReason = 61931;
constexpr unsigned kPartUnreadableReason = 61932;

std::atomic<int> g_restoringAutosaves {0};

bool sameFile(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && OCFileName(a).IsSameFileAs(b);
}

int objectCount(const CVantilDoc& doc)
{
    int count = 0;
    for (int i = 0; i < doc.GetSpreadCount(); ++i) {
        if (const CPtr<CSpread> spread = doc.GetSpread(i))
            count += spread->GetObjectCount();
    }
    return count;
}

// What a read holds for its length: the document's load progress and the cloakroom's load session, both given
// back however the read ends.
class LoadSession {
public:
    LoadSession(VantilDocFileState& state, OCCloakroom* cloakroom, OCCompressionArchive& archive, bool quiet)
        : m_state(state), m_previous(state.loadProgress), m_cloakroom(cloakroom)
    {
        if (!quiet) {
            m_progress = std::make_unique<VNProgress>(0, kLoadRange, 1);
            m_progress->AttachToFrame(VNProgress::GetMainFrame(), ProjectMessageText(kLoadingMessage));
            m_progress->Begin();
            m_state.loadProgress = m_progress.get();
        }
        if (m_cloakroom)
            m_cloakroom->StartLoad(&archive, CProjectFile::IsRestoringAutosaves() ? OCCloakroom::LoadAutosaveRestore
                                                                                  : OCCloakroom::LoadOpen);
    }
    ~LoadSession()
    {
        if (m_cloakroom)
            m_cloakroom->EndLoad();
        if (m_progress)
            m_progress->End();
        m_state.loadProgress = m_previous;
    }
    LoadSession(const LoadSession&) = delete;
    LoadSession& operator=(const LoadSession&) = delete;

    OCProgress* Progress() const { return m_progress.get(); }
    void Advance(int count)
    {
        if (m_progress)
            m_progress->Inc(count);
    }

private:
    VantilDocFileState& m_state;
    OCProgress* m_previous;
    OCCloakroom* m_cloakroom;
    std::unique_ptr<VNProgress> m_progress;
};

// One stage of a read: a child progress counting from minimum to maximum that stands for span steps of the whole
// load, credited in full when the stage ends.
class LoadStage {
public:
    LoadStage(const LoadSession& load, int span, int minimum = 0, int maximum = 0)
    {
        m_part.Init(minimum, maximum, 1, false);
        if (OCProgress* whole = load.Progress())
            whole->SetChild(&m_part, span);
    }
    LoadStage(const LoadStage&) = delete;
    LoadStage& operator=(const LoadStage&) = delete;

private:
    OCProgress m_part;
};

// Why a part that holds the project's content (its document or a spread) did not parse, as the user is told;
// empty when every such part parsed. A project refused for want of its document or spreads was refused for this.
QString MalformedPartReason(const OCClassPropertySession& session)
{
    const QString document = QString::fromLatin1(PA::kDocumentFork) + QStringLiteral(".xml");
    const QString spreads = QString::fromLatin1(PA::kSpreadsFork) + QLatin1Char('/');
    for (const OCLoadError& error : session.GetLoadErrors()) {
        if (error.code != OCLoadError::MalformedEntry || (error.nodePath != document && !error.nodePath.startsWith(spreads)))
            continue;
        const QString& part = error.nodePath;
        const OCXmlErrorInfo& parse = error.parse;
        switch (parse.kind) {
        case OCXmlErrorInfo::Kind::TooDeep:
            return FormatMessageArgs(ProjectMessageText(kPartTooDeepReason), {part, QString::number(OCPropertyXml::kMaxDepth)});
        case OCXmlErrorInfo::Kind::DeclaresEntities:
            return FormatMessageArgs(ProjectMessageText(kPartEntitiesReason), {part});
        case OCXmlErrorInfo::Kind::DocumentType:
            return FormatMessageArgs(ProjectMessageText(kPartDocumentTypeReason), {part});
        case OCXmlErrorInfo::Kind::TooManyElements:
            return FormatMessageArgs(ProjectMessageText(kPartTooLargeReason), {part});
        case OCXmlErrorInfo::Kind::Unreadable:
            return FormatMessageArgs(ProjectMessageText(kPartUnreadableReason), {part, parse.message});
        case OCXmlErrorInfo::Kind::Malformed:
            return FormatMessageArgs(ProjectMessageText(kPartMalformedReason), {part, parse.message, QString::number(parse.line)});
        }
    }
    return QString();
}

} // namespace

// ---- Errors ----

CProjectFileError::CProjectFileError(HRESULT code, QString reason) : m_code(code), m_reason(std::move(reason)) {}

CProjectFileError CProjectFileError::FromArchive(const OCCompressionArchive& archive)
{
    QString text;
    const HRESULT code = archive.GetError(&text);
    return FAILED(code) ? CProjectFileError(code, text) : CProjectFileError();
}

void CProjectFileError::Report(unsigned messageId, const QString& path) const
{
    QString message = FormatMessageArgs(ProjectMessageText(messageId), {path});
    if (!m_reason.isEmpty())
        message += QStringLiteral("\n\n") + m_reason;
    OCCompressionArchive::ReportError(m_code, message);
}

// ---- Autosave restore ----

CProjectFile::AutosaveRestoreScope::AutosaveRestoreScope() { ++g_restoringAutosaves; }
CProjectFile::AutosaveRestoreScope::~AutosaveRestoreScope() { --g_restoringAutosaves; }
bool CProjectFile::IsRestoringAutosaves() { return g_restoringAutosaves.load() > 0 || OCAutoSave::IsLoading(); }

// ---- Writing ----

HRESULT CopyToBackup(const QString& target, const QString& backup)
{
    QFile::remove(backup);
    // A hard link costs nothing and keeps the old bytes whatever later happens to the name.
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(backup).constData()) == 0)
        return S_OK;
    if (!QFile::copy(target, backup))
        return E_FAIL;
    return S_OK;
}

CProjectFileError CProjectFile::WriteInto(OCReplaceFile& file, OCBinaryMarshall* marshall, bool verify)
{
    VantilDocFileState& state = m_doc.fileState();
    OCCompressionArchive archive;
    // Messages name the project: the temporary is gone by the time the user reads them.
    if (!archive.NewArchive(file.GetDescriptor(), file.GetTargetPath()))
        return CProjectFileError::FromArchive(archive);
    CPtr<OCBinaryMarshall> own;
    if (!marshall || marshall->GetArchive() != &archive) {
        own = MakePtr<OCBinaryMarshall>(&archive);
        own->SetStartSave(marshall ? marshall->GetStartSave() : 1);
        marshall = own.get();
    }
    marshall->SetWriting(true);

    const int objects = objectCount(m_doc);
    {
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetMarshall(marshall);
        session->SetStreamArchive(&archive);
        SetSessionDocument(*session, &m_doc);
        session->SetAutosave(state.autosaving);
        session->SetPhase(1);
        m_doc.WriteKeptForks(*session);
        m_doc.WriteStoryFork(*session);
        m_doc.WriteSummary(session->GetFork(PA::kSummaryFork, true), objects);
        m_doc.m_printInfo->GetProperties(session->GetFork(PA::kPrintInfoFork, true)->PutChild("PrintInfo"));
        if (CFillTableBase* table = m_doc.GetFillTable())
            session->GetFork(PA::kColoursFork, true)->PutObject(table, table->GetOutputRuntimeClassName());
        m_doc.GetProperties(session->GetFork(PA::kDocumentFork, true));
        if (state.saveLayerBitmaps)
            m_doc.WriteLayerBitmaps(archive);
        if (const std::optional<QStringList> names = std::exchange(state.galleryNames, std::nullopt)) {
            if (IClassProperty* fork = session->GetFork(PA::kGalleryFork, true); OC_VERIFY(fork))
                WriteStringList(fork, "Names", *names);
        }
        session->SetPhase(2);
        XMLSaveAllUsedForksToArchive(session.get(), &archive, true, false);
    }
    if (!state.autosaving)
        archive.SetIfError(m_doc.WritePreview(archive), QString());

    archive.CloseArchive(false);
    CProjectFileError error = CProjectFileError::FromArchive(archive);
    if (error.Failed() || !verify)
        return error;
    OCCompressionArchive check;
    const bool opened = check.OpenArchive(file.GetTemporaryPath(), false, false, true);
    const int items = opened ? GetXMLChildCountInArchive(QString::fromLatin1(PA::kSpreadsFork), &check, true) : -1;
    check.CloseArchive(false);
    if (!OC_VERIFY(items == m_doc.GetSpreadCount()))
        return CProjectFileError(E_FAIL, QStringLiteral("The saved file does not hold every spread."));
    return CProjectFileError();
}

CProjectFileError CProjectFile::Write(const QString& path, OCBinaryMarshall* marshall, bool verify)
{
    OCReplaceFile file;
    if (const HRESULT begun = file.Begin(path); FAILED(begun))
        return CProjectFileError(begun);
    CProjectFileError error = WriteInto(file, marshall, verify);
    if (error.Failed())
        return error;
    return CProjectFileError(file.Commit());
}

// A failed rename asks whether to try again; Cancel leaves the new project in the temporary file the question
// names.
CProjectFileError CProjectFile::CommitWithRetry(OCReplaceFile& file)
{
    for (;;) {
        const HRESULT result = file.Commit();
        if (SUCCEEDED(result))
            return CProjectFileError();
        const QString text = FormatMessageArgs(ProjectMessageText(kRetryRenameMessage), {file.GetTemporaryPath()});
        if (OCMessageBox(text, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) {
            file.Keep();
            return CProjectFileError(result);
        }
    }
}

bool CProjectFile::Save(const QString& path)
{
    VantilDocFileState& state = m_doc.fileState();
    // Without a name there is nothing to write: an embedded object saves through its container.
    if (path.isEmpty())
        return false;
    CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(nullptr);
    marshall->SetStartSave(state.autosaving ? 0 : 1);

    // Every save, a first one too, goes through the temporary file: the name appears only with the whole project.
    OCReplaceFile file;
    CProjectFileError error(file.Begin(path));
    if (!error.Failed())
        error = WriteInto(file, marshall.get(), true);
    HRESULT backupResult = S_OK;
    if (!error.Failed()) {
        const QString target = file.GetTargetPath();
        const bool existed = QFileInfo(target).isFile();
        if (existed && !state.autosaving && CPreferences::Instance()->GetSavePreservesBackups() &&
            (sameFile(path, state.openedPath) || !sameFile(path, state.pathName)))
            backupResult = CopyToBackup(target, OCFileName::MakeBackupName(target));
        if (sameFile(path, state.openedPath))
            state.openedPath.clear();
        error = CommitWithRetry(file);
    }
    if (error.Failed()) {
        error.Report(kSaveFailedMessage, path);
        return false;
    }
    if (FAILED(backupResult))
        CProjectFileError(backupResult).Report(kBackupFailedMessage, path);
    if (state.remember) {
        m_doc.m_nOrigin = CVantilDoc::Project;
        m_doc.SetModifiedFlag(false);
    }
    return true;
}

// ---- Reading ----

int CProjectFile::Read(OCCompressionArchive& archive)
{
    VantilDocFileState& state = m_doc.fileState();
    LoadSession load(state, m_doc.GetCloakroom(), archive, m_doc.IsQuietLoad());
    // Curve texts of older projects count themselves as they are converted, for the message after the load.
    CCurveTextDo::ResetLegacyConversionCount();
    CSharedBitmapRef::ResetKeptPictureCount();
    CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    SetSessionDocument(*session, &m_doc);
    // Text attributes read anywhere in the project are measured against this root's style sheet.
    session->SetContext(m_doc.GetTextRoot());
    session->SetFilePath(archive.GetFilePath());
    session->SetMarshall(marshall.get());
    session->SetProgress(load.Progress());
    session->SetResetsMissing(true);
    {
        // The spreads are read and built one at a time while the document reads its properties, below.
        const LoadStage forks(load, 200);
        XMLLoadAllForksFromArchive(session.get(), &archive, QString::fromLatin1(PA::kSpreadsFork));
    }
    session->SetPhase(2);
    const int objects = m_doc.ReadSummary(session->GetFork(PA::kSummaryFork, false));
    if (IClassProperty* fork = session->GetFork(PA::kPrintInfoFork, false)) {
        if (IClassProperty* printInfo = fork->GetChild("PrintInfo"))
            m_doc.m_printInfo->SetProperties(printInfo);
    }
    try {
        IClassProperty* document = session->GetFork(PA::kDocumentFork, false);
        if (!document)
            throw CArchiveLoadError("the project has no document fork", ProjectMessageText(kNoDocumentPartReason));
        {
            // Before the objects: their text finds its stories in the root.
            const LoadStage stories(load, 200);
            m_doc.ReadStoryFork(*session);
        }
        {
            // Each object read steps the session's progress, which moves this stage.
            const LoadStage objectStage(load, 1000, 0, qMax(objects, 1));
            m_doc.BeginConnectorMapping();
            m_doc.SetProperties(document);
            session->SetDeferredList(QString(), nullptr);
        }
    } catch (CArchiveLoadError& error) {
        // The document or spreads went missing because their parts did not parse: that is what the user hears.
        if (const QString cause = MalformedPartReason(*session); !cause.isEmpty())
            error.SetReason(cause);
        throw;
    }
    m_doc.RegisterStories();
    // The project's brushes, which its strokes find by id.
    m_doc.ReadKeptForks(*session);
    m_doc.ReadLayerBitmaps(archive);
    m_doc.EndConnectorMapping();
    AskConvertOldConnectors(m_doc);
    // Counted anew each time: resolving may not change the list, but the count is the list's own.
    for (int i = 0; i < m_doc.GetSpreadCount(); ++i)
        m_doc.GetSpread(i)->ResolveMasterSpread();
    load.Advance(100);
    load.Advance(100);
    return objects;
}

CProjectFileError CProjectFile::Load(const QString& path, const QString& originalPath)
{
    OCCompressionArchive archive;
    if (!archive.OpenArchive(path, false, false, true))
        return CProjectFileError::FromArchive(archive);
    if (archive.FindNext(QString::fromLatin1(PA::kSpreadEntryPattern), -1) < 0)
        return CProjectFileError(E_FAIL, ProjectMessageText(kNoPagesReason));
    // The user is shown the reason the reader gives; the exception's own words go to the log.
    try {
        Read(archive);
    } catch (const CArchiveLoadError& error) {
        qWarning("%s cannot be read: %s", qUtf8Printable(path), error.what());
        m_doc.DeleteContents();
        return CProjectFileError(E_FAIL, error.GetReason());
    } catch (const std::exception& error) {
        qWarning("%s cannot be read: %s", qUtf8Printable(path), error.what());
        m_doc.DeleteContents();
        return CProjectFileError(E_FAIL);
    } catch (...) {
        qWarning("%s cannot be read: an exception of unknown kind", qUtf8Printable(path));   // none of ours
        m_doc.DeleteContents();
        return CProjectFileError(E_FAIL);
    }
    m_doc.m_nOrigin = CVantilDoc::Project;
    if (m_doc.IsQuietLoad())
        return CProjectFileError();
    // A converted file is reported under the name the user opened.
    const QString reported = originalPath.isEmpty() ? path : originalPath;
    m_doc.ShowNewerVersionMessage();
    if (const int converted = CCurveTextDo::GetLegacyConversionCount(); converted > 0) {
        const QString text = ProjectMessageText(kCurveTextConvertedMessage).replace(QStringLiteral("%d"), QString::number(converted));
        OCMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    if (const int kept = CSharedBitmapRef::GetKeptPictureCount(); kept > 0) {
        OCMessageBox(QStringLiteral("%1 picture(s) of \"%2\" cannot be shown here: a grey placeholder stands in for "
                                    "each. The pictures themselves are kept as they are and saved with the project.")
                         .arg(kept)
                         .arg(QFileInfo(reported).fileName()),
                     MB_OK | MB_ICONWARNING);
    }
    m_doc.ShowMissingProfilesMessage(reported, m_doc.m_colourManagement->MissingProfileNames());
    m_doc.ReportMissingFonts(reported);
    return CProjectFileError();
}
