/*
 * Runs the border wizard and the commands that write the installed asset packs out as a catalogue,
 * tag files, a tag table or preview pictures. The exports share one course: ask for a file or
 * folder, stop quietly on an empty answer, walk the packs while gathering what failed, then
 * report. One-file exports build their content in memory and write it once at the end, while
 * folder exports write as they go. The border wizard keeps its choices in one data object handed
 * to its four pages and opens its undo group only after Finish. The shop graphics command uses a
 * letter setter held in a function-local static.
 */
#include "commandtargets/WizardCt.h"

#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/OnlineContentAccess.h"
#include "assets/DocumentAssetPack.h"
#include "commands/PageBorderSteps.h"
#include "commands/ShopGraphics.h"
#include "dialogs/BorderWPage.h"
#include "dialogs/BorderWPredefined.h"
#include "dialogs/BorderWStyle.h"
#include "dialogs/BorderWType.h"
#include "dialogs/BorderWizardData.h"
#include "document/CmdGroupScope.h"
#include "document/PlaceableBaseDo.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/PackTagExports.h"
#include "exchange/StreamedPreviewExport.h"
#include "objects/BorderDo.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCResString.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/OUIBrowseForFolder.h"
#include "platform/ui/OUIWizardPropSheet.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QDir>
#include <QThread>

#include <algorithm>

namespace {
constexpr unsigned kBorderWizardCaption = 837;   // "Border Wizard"
constexpr unsigned kBorderStepText = 722;        // "Border"
const char* const kWizardStateSection = "Wizard";

// The packs one export could not read or write, named in its closing message.
void reportExport(const QStringList& failed)
{
    QString text = QStringLiteral("Export complete!");
    // The count is filled in before the names, so a percent sign in a pack name is not taken for a
    // placeholder. With A and B failed the second line reads "2 could not be exported: A, B".
    if (!failed.isEmpty())
        text += QStringLiteral("\n%1 could not be exported: %2").arg(failed.size()).arg(failed.join(QStringLiteral(", ")));
    OCMessageBox(text, failed.isEmpty() ? MB_OK : MB_OK | MB_ICONWARNING);
}

void reportUnwritable(const QString& path)
{
    OCMessageBox(QStringLiteral("Can't save to the file:\n%1\n").arg(path), MB_OK | MB_ICONWARNING);
}

// Every installed pack in list order, each read and let go again before the next, so that one pack's tables
// are loaded at a time; visit gets what each readable pack gives, unreadable ones are named in failed.
template <class Visit>
void forEachPack(QStringList& failed, Visit visit)
{
    AssetPackManager& manager = AssetPackManager::GetInstance();
    const size_t count = manager.GetPackCount();
    for (size_t i = 0; i < count; ++i) {
        AssetPack* pack = manager.GetPackAt(i);
        // An empty slot is passed over without an entry in failed, as there is no pack to take a
        // name from.
        if (!pack)
            continue;
        // The record lives for one turn of the loop, so a visitor must copy whatever it keeps.
        PackExport::PackExportRecord record;
        if (PackExport::ReadPack(*pack, record))
            visit(record);
        else
            failed << pack->GetName();
        // Reached for readable and unreadable packs alike, and only after the name was taken. A
        // continue or return added above would leave the pack's tables loaded.
        pack->Dispose();
    }
}
// The folder an export writes into: chosen by the user (the chooser remembers its last one under stateKey) and
// made; empty when the user cancels or it can't be made (said).
QString chooseExportFolder(const QString& stateKey)
{
    const QString section = QString::fromLatin1(kWizardStateSection);
    OUIBrowseForFolder chooser(QApplication::activeWindow(), stateKey);
    chooser.RestoreUserState(section, stateKey);
    if (chooser.DoModal() != IDOK)
        return {};
    // Saved only after OK, so a cancelled chooser leaves the remembered state as it was.
    chooser.SaveUserState(section, stateKey);
    const QString folder = chooser.GetFolder();
    // mkpath also succeeds for a folder that exists already. After a failure the caller gets the
    // same empty string as after a cancel, so it needs no message of its own.
    if (!QDir().mkpath(folder)) {
        reportUnwritable(folder);
        return {};
    }
    return folder;
}
} // namespace

BEGIN_MESSAGE_MAP(CWizardCt, CBaseCt)
    ON_COMMAND(CWizardCt::kBorderWizard, &CWizardCt::OnBorderWizard)
    ON_COMMAND(CWizardCt::kExportPackXml, &CWizardCt::OnExportPackXml)
    ON_COMMAND(CWizardCt::kExportTagsXml, &CWizardCt::OnExportTagsXml)
    ON_COMMAND(CWizardCt::kExportTagsCsv, &CWizardCt::OnExportTagsCsv)
    ON_COMMAND(CWizardCt::kExportStreamedPreviews, &CWizardCt::OnExportStreamedPreviews)
    ON_COMMAND(CWizardCt::kCreateShopGraphics, &CWizardCt::OnCreateShopGraphics)
END_MESSAGE_MAP()

namespace {

// The setter with the identity of whoever gave it. The owner is only compared, never dereferenced,
// so any address that stays unique will do.
struct LetterRows {
    const void* owner = nullptr;
    CWizardCt::LetterRowSetter setter;
};

LetterRows& letterRows()
{
    static LetterRows rows;
    return rows;
}

} // namespace

void CWizardCt::SetLetterRowSetter(const void* owner, LetterRowSetter setter)
{
    LetterRows& rows = letterRows();
    // The last setter given wins, whoever held the place before. If A registers, then B, a later
    // null from A fails the owner test and B's setter stays.
    if (setter) {
        rows = {owner, std::move(setter)};
    } else if (rows.owner == owner) {
        rows = {};
    }
}

void CWizardCt::OnCreateShopGraphics()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
    if (!document || !view || !pack)
        return;
    // Asked before the wait cursor is set. Any result other than IDYES selects the large versions.
    const bool thumbnails = OCMessageBox(QStringLiteral("Generate thumbnails? (say no for large versions)"),
                                         MB_YESNO | MB_ICONQUESTION) == IDYES;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Large versions of the letters are rows set by the letters pane, on the spread it is asked for.
    ShopGraphics::LetterRowPlacer placeRow;
    // The setter is copied out of the registry, so taking it back during the run does not empty
    // the function being called. With none registered, placeRow stays an empty function.
    if (const LetterRowSetter setLetters = letterRows().setter) {
        placeRow = [view, setLetters](int spread, const QString& text, int verticalOffset) {
            // The setter writes on the current spread, so the view has to move first.
            if (view->GetCurrentSpreadIndex() != spread)
                view->GoToSpread(spread);
            setLetters(text, verticalOffset);
        };
    }
    const ShopGraphics::Result result =
        ShopGraphics::Create(*document, *pack, view->GetCurrentSpreadIndex(), thumbnails, placeRow);
    QGuiApplication::restoreOverrideCursor();
    // A negative lastSpread leaves the view where it is. The current index is read afresh because
    // placeRow may have moved the view meanwhile.
    if (result.lastSpread >= 0 && result.lastSpread != view->GetCurrentSpreadIndex())
        view->GoToSpread(result.lastSpread);
    view->InvalidateEverything();
}

void CWizardCt::OnBorderWizard()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection || !view)
        return;
    // The selection's own spread wins. With an index of -1 and spread 2 in view, the wizard works
    // on spread 2.
    const int spreadIndex = selection->GetSpreadIndex() >= 0 ? selection->GetSpreadIndex() : GetCurrentSpreadIndex();
    const CPtr<CSpread> spread = document->GetSpread(spreadIndex);
    if (!spread)
        return;

    const CPtr<CBorderDo> pageBorder = PageBorder::FindPageBorder(spread.get());
    const CPtr<CBorderDo> edited = PageBorder::FindEditedBorder(*selection, pageBorder);
    BorderWizardData data;
    data.hasSelection = !selection->IsEmpty();
    data.editing = bool(edited);
    // The condition groups as (nothing selected or a border being edited). Only a selection
    // without a border to edit starts at AroundSelection.
    data.placement = !data.hasSelection || edited ? PageBorder::WholePage : PageBorder::AroundSelection;
    data.document = document;
    // The wizard works on a border of its own that takes over the edited one's settings, so
    // cancelling leaves the document's border unchanged.
    data.border = MakePtr<CBorderDo>();
    if (edited)
        data.border->CopySettingsFrom(*edited);

    OUIWizardPropSheet sheet(LoadResString(kBorderWizardCaption), QApplication::activeWindow());
    CBorderWType type(data);
    CBorderWPage page(data);
    CBorderWPredefined predefined(data);
    CBorderWStyle style(data);
    for (OUIWizardPropPage* wizardPage : {static_cast<OUIWizardPropPage*>(&type), static_cast<OUIWizardPropPage*>(&page),
                                          static_cast<OUIWizardPropPage*>(&predefined), static_cast<OUIWizardPropPage*>(&style)})
        sheet.AddPage(wizardPage);
    // Must be set before DoModal: the test below relies on ID_WIZFINISH, the result of a sheet
    // finished as a wizard.
    sheet.m_psh.dwFlags = (sheet.m_psh.dwFlags | PSH_WIZARD) & ~PSH_HASHELP;
    if (sheet.DoModal() != ID_WIZFINISH)
        return;

    PageBorder::FinishChoice choice;
    choice.border = data.border;
    choice.editedBorder = edited;
    choice.pageBorder = pageBorder;
    choice.placement = data.placement;
    {
        // Bundles what Finish does into one undo step. The group is still open while
        // StartPlacement runs and closes as the block is left, by the return as well.
        const CCmdGroupScope group(document, LoadResString(kBorderStepText));
        if (PageBorder::Finish(*document, *spread, choice) == PageBorder::FinishFollowUp::Placement) {
            // The user drags the border's size and position out; the placement tool inserts it.
            view->StartPlacement(std::make_unique<CPlaceableBaseDo>(CPtr<CBaseDo>(data.border)), CSize(), 0);
            return;
        }
    }
    // The return above skips this for a placement, as selecting this tool would replace the
    // placement tool just started.
    view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
}

QString CWizardCt::chooseExportFile(const QString& extension, const QString& filter, const QString& stateKey)
{
    // The overwrite question is asked by this dialog, which is why the exports replace an existing
    // file without asking again.
    OCFileDialog dialog(OCFileDialog::KindSave, extension, QString(), OFN_OVERWRITEPROMPT | OFN_ENABLESIZING, filter);
    const QString section = QString::fromLatin1(kWizardStateSection);
    dialog.RestoreUserState(section, stateKey);
    if (dialog.DoModal() != IDOK)
        return {};
    dialog.SaveUserState(section, stateKey);
    return dialog.GetPathName();
}

void CWizardCt::OnExportPackXml()
{
    const QString path = chooseExportFile(QStringLiteral("xml"), QStringLiteral("Extensible Markup Language (*.xml)|*.xml|"),
                                          QStringLiteral("Export Bravane Xml"));
    if (path.isEmpty())
        return;
    QStringList failed;
    PackExport::CatalogueWriter catalogue(OnlineContentAccess::Program().GetWebBase());
    forEachPack(failed, [&catalogue](const PackExport::PackExportRecord& record) { catalogue.Add(record); });
    // The target is touched only now, with the whole catalogue ready. If the write fails, its
    // message is the only one and the list of unreadable packs is not shown.
    if (FAILED(OCReplaceFile::Replace(path, catalogue.Finish()))) {
        reportUnwritable(path);
        return;
    }
    reportExport(failed);
}

void CWizardCt::OnExportTagsCsv()
{
    const QString path = chooseExportFile(QStringLiteral("csv"), QStringLiteral("Comma-separated values (*.csv)|*.csv|"),
                                          QStringLiteral("Export Bravane Tags Csv"));
    if (path.isEmpty())
        return;
    QStringList failed;
    QByteArray rows;
    // Each pack's rows are appended in list order; no heading row is added here.
    forEachPack(failed, [&rows](const PackExport::PackExportRecord& record) { rows += PackExport::TagRows(record); });
    if (FAILED(OCReplaceFile::Replace(path, rows))) {
        reportUnwritable(path);
        return;
    }
    reportExport(failed);
}

void CWizardCt::OnExportTagsXml()
{
    const QString folder = chooseExportFolder(QStringLiteral("Export Bravane Tags Xml"));
    if (folder.isEmpty())
        return;
    QStringList failed;
    // The same list collects two kinds of entries: forEachPack adds the names of packs it can't
    // read, this visitor the ids of those whose file can't be written.
    forEachPack(failed, [&failed, &folder](const PackExport::PackExportRecord& record) {
        // The file is named by the id made safe, so that nothing lands outside the folder; the file keeps the id.
        const QString path = QDir(folder).filePath(PackExport::SafeFileName(record.id) + QStringLiteral(".xml"));
        if (!PackExport::WriteTagFile(record, path))
            failed << record.id;
    });
    reportExport(failed);
}

void CWizardCt::OnExportStreamedPreviews()
{
    const QString folder = chooseExportFolder(QStringLiteral("Export Bravane Streamed Previews"));
    if (folder.isEmpty())
        return;
    const StreamedPreviews::PictureWriter write = StreamedPreviews::JpegXrWriter();
    QStringList failed;
    AssetPackManager& manager = AssetPackManager::GetInstance();
    // The count is read again after every pack.
    for (size_t i = 0; i < manager.GetPackCount(); ++i) {
        AssetPack* pack = manager.GetPackAt(i);
        if (!pack)
            continue;
        // The pictures are encoded on every core while the next ones are read from the pack.
        const StreamedPreviews::PackResult result =
            StreamedPreviews::ExportPack(*pack, folder, write, std::max(1, QThread::idealThreadCount()));
        // One entry per pack, however many pictures failed: three failed pictures give "Name (3
        // pictures)" and count as 1 in the closing message.
        if (!result.failed.isEmpty())
            failed << QStringLiteral("%1 (%2 pictures)").arg(pack->GetName()).arg(result.failed.size());
    }
    reportExport(failed);
}
