/*
 * Handles the file commands of a view: reverting, saving, exporting pictures, animations, movies
 * and PDF, previewing, sending, and bringing in pictures and clip art. The message map ties each
 * command to a handler and mostly to an update handler that enables it. The picture export runs
 * from the options dialog through the file dialog to ExportPicture or ExportAnimation, and the
 * browser preview calls these two directly. They leave their outcome in m_exportWriteError and
 * m_exportReported, which reportExportFailure reads to choose a message or stay silent. Saving
 * first leaves solo mode and enters it again afterwards.
 */
#include "commandtargets/FileCt.h"

#include "commandtargets/ExternalPictureEdit.h"
#include "commandtargets/MotionExportJob.h"
#include "controls/ClipartBrowser.h"
#include "controls/GalleryNames.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "commandtargets/PictureAcquisition.h"
#include "objects/NewBitmapDo.h"

#include "platform/uicore/DocTemplate.h"
#include "view/ui/ViewDocTemplate.h"
#include "controls/CommandIds.h"
#include "dialogs/BitmapImportFileDialog.h"
#include "dialogs/BrowserPreviewDlg.h"
#include "dialogs/MoviePlayerDlg.h"
#include "document/DocumentTempFiles.h"
#include "dialogs/PublishPdfSheet.h"
#include "dialogs/SaveSettingsDialog.h"
#include "dialogs/StatsPg.h"
#include "dialogs/SummaryPg.h"
#include "document/AnimationInfo.h"
#include "document/AnimationOptions.h"
#include "document/DocumentSummary.h"
#include "dialogs/SendDocumentDialogs.h"
#include "document/BroadcastCodes.h"
#include "document/ProjectMessages.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/HtmlPage.h"
#include "exchange/WebPageExport.h"
#include "exchange/AnimationFrames.h"
#include "exchange/FilterManager.h"
#include "exchange/PictureExport.h"
#include "exchange/PublishPdf.h"
#include "exchange/SendDocument.h"
#include "exchange/ui/PublishPdfUi.h"
#include "objects/BaseDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PDFSettings.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OCFileDialog.h"
#include "tools/PlaceMt.h"
#include "platform/uicore/CmdUI.h"
#include "document/Selection.h"
#include "commands/SoloModeManager.h"
#include "dialogs/SoloModeDialog.h"
#include "objects/ContainerDo.h"
#include "view/ui/VantilView.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr UINT kCmdConvertToAnimation = 33209;
constexpr UINT kCmdFileSendMail = 57612;
constexpr UINT kCmdInsertPhotoFromFile = 32827;
constexpr UINT kCmdInsertPhotos = 32978;
constexpr UINT kInsertPhotosTitle = 730;
constexpr int kInsertPhotosHelpTopic = 21;
constexpr UINT kFileProperties = 32991;
constexpr UINT kPropertiesCaption = 509;
constexpr UINT kCmdSelectScanner = 33149;
constexpr UINT kCmdSelectCamera = 33150;
constexpr UINT kCmdAcquirePicture = 33151;
constexpr UINT kCmdEditPictureExternally = 33071;
constexpr UINT kCmdClipartBrowser = 32826;
constexpr UINT kCmdShare = 2703;
// The gallery commands run from 33158 to 33167, but 33160 in their midst is the symbol command.
// That leaves nine ids for galleries, and both the message map and the index conversions have to
// step over the gap.
constexpr UINT kCmdFirstGallery = 33158;
constexpr UINT kCmdLastGallery = 33167;
constexpr UINT kCmdInsertSymbol = 33160;
constexpr unsigned kNoClipartBrowser = 517;

// The one selected photo; null unless exactly one picture with a photo is selected.
CPtr<CNewBitmapDo> selectedPhoto(CSelection* selection)
{
    // Two selected photos give null, as does a single object of another kind, for which the cast
    // yields null. A picture object that holds no bitmap resource counts as no photo. The command
    // and its update handler both ask here, so they agree on when editing is possible.
    if (!selection || selection->GetCount() != 1)
        return {};
    CPtr<CNewBitmapDo> picture(dynamic_cast<CNewBitmapDo*>(selection->GetObjects().front().get()));
    return picture && picture->GetBitmapResource() ? picture : CPtr<CNewBitmapDo>();
}
}

BEGIN_MESSAGE_MAP(CFileCt, CBaseCt)
    ON_COMMAND(kFileProperties, &CFileCt::OnDocumentProperties)
    ON_UPDATE_COMMAND_UI(kFileProperties, &CFileCt::OnUpdateAlwaysOn)
    ON_COMMAND(ID_FILE_REVERT, &CFileCt::OnRevert)
    ON_UPDATE_COMMAND_UI(ID_FILE_REVERT, &CFileCt::OnUpdateRevert)
    ON_COMMAND(kCmdSaveSettings, &CFileCt::OnSaveSettings)
    ON_UPDATE_COMMAND_UI(kCmdSaveSettings, &CFileCt::OnUpdateAlwaysOn)
    ON_COMMAND(ID_FILE_SAVE, &CFileCt::OnSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CFileCt::OnUpdateAlwaysOn)
    ON_COMMAND(ID_FILE_SAVE_AS, &CFileCt::OnSaveAs)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CFileCt::OnUpdateAlwaysOn)
    ON_COMMAND(ID_FILE_EXPORTASPICTURE, &CFileCt::OnExportPicture)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORTASPICTURE, &CFileCt::OnUpdateSpreadHasObjects)
    ON_COMMAND(kCmdExport, &CFileCt::OnExportPicture)
    ON_COMMAND(kCmdFileSendMail, &CFileCt::OnFileSendMail)
    ON_UPDATE_COMMAND_UI(kCmdFileSendMail, &CFileCt::OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(kCmdExport, &CFileCt::OnUpdateAlwaysOn)
    ON_COMMAND(kCmdPreviewInBrowser, &CFileCt::OnPreviewInBrowser)
    ON_UPDATE_COMMAND_UI(kCmdPreviewInBrowser, &CFileCt::OnUpdateSpreadHasObjects)
    ON_COMMAND(kCmdPreviewInFlashPlayer, &CFileCt::OnPreviewInMoviePlayer)
    ON_UPDATE_COMMAND_UI(kCmdPreviewInFlashPlayer, &CFileCt::OnUpdateMoviePreview)
    ON_COMMAND(kCmdExportAnimation, &CFileCt::OnExportPicture)
    ON_UPDATE_COMMAND_UI(kCmdExportAnimation, &CFileCt::OnUpdateAnimationExport)
    ON_COMMAND(ID_FILE_SWFDUMP, &CFileCt::OnExportSwfMovie)
    ON_UPDATE_COMMAND_UI(ID_FILE_SWFDUMP, &CFileCt::OnUpdateKeyframeOnly)
    ON_COMMAND(ID_FILE_SWFDUMPLITE, &CFileCt::OnExportMobileSwf)
    ON_UPDATE_COMMAND_UI(ID_FILE_SWFDUMPLITE, &CFileCt::OnUpdateKeyframeOnly)
    ON_UPDATE_COMMAND_UI(ID_FILE_SWF_SCR_DUMP, &CFileCt::OnUpdateNotAvailable)
    ON_COMMAND(ID_FILE_PUBLISH_AS_PDF, &CFileCt::OnPublishPdf)
    ON_UPDATE_COMMAND_UI(ID_FILE_PUBLISH_AS_PDF, &CFileCt::OnUpdateAlwaysOn)
    ON_COMMAND(ID_FILE_CREATE_STOPFRAMEANIMATION, &CFileCt::OnConvertToStopframeAnimation)
    ON_UPDATE_COMMAND_UI(ID_FILE_CREATE_STOPFRAMEANIMATION, &CFileCt::OnUpdateNotAnimation)
    ON_COMMAND(kCmdConvertToAnimation, &CFileCt::OnConvertToAnimation)
    ON_UPDATE_COMMAND_UI(kCmdConvertToAnimation, &CFileCt::OnUpdateConvertToAnimation)
    ON_COMMAND(ID_FILE_EXPORTASVIDEO, &CFileCt::OnExportNotAvailable)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORTASVIDEO, &CFileCt::OnUpdateNotAvailable)
    ON_COMMAND(kCmdExportForCadCam, &CFileCt::OnExportNotAvailable)
    ON_UPDATE_COMMAND_UI(kCmdExportForCadCam, &CFileCt::OnUpdateNotAvailable)
    ON_COMMAND(kCmdInsertPhotoFromFile, &CFileCt::OnInsertPhotos)
    ON_UPDATE_COMMAND_UI(kCmdInsertPhotoFromFile, &CFileCt::OnUpdateAlwaysOn)
    ON_COMMAND(kCmdInsertPhotos, &CFileCt::OnInsertPhotosHelped)
    ON_UPDATE_COMMAND_UI(kCmdInsertPhotos, &CFileCt::OnUpdateAlwaysOn)
    ON_COMMAND(kCmdSelectScanner, &CFileCt::OnSelectScanner)
    ON_UPDATE_COMMAND_UI(kCmdSelectScanner, &CFileCt::OnUpdateAcquisition)
    ON_COMMAND(kCmdSelectCamera, &CFileCt::OnSelectCamera)
    ON_UPDATE_COMMAND_UI(kCmdSelectCamera, &CFileCt::OnUpdateAcquisition)
    ON_COMMAND(kCmdAcquirePicture, &CFileCt::OnAcquirePicture)
    ON_UPDATE_COMMAND_UI(kCmdAcquirePicture, &CFileCt::OnUpdateAcquisition)
    ON_COMMAND(kCmdEditPictureExternally, &CFileCt::OnEditPictureExternally)
    ON_UPDATE_COMMAND_UI(kCmdEditPictureExternally, &CFileCt::OnUpdateEditPictureExternally)
    ON_COMMAND(kCmdShare, &CFileCt::OnShare)
    ON_UPDATE_COMMAND_UI(kCmdShare, &CFileCt::OnUpdateShare)
    ON_COMMAND(kCmdClipartBrowser, &CFileCt::OnClipartBrowser)
    ON_UPDATE_COMMAND_UI(kCmdClipartBrowser, &CFileCt::OnUpdateAlwaysOn)
    ON_COMMAND_RANGE(kCmdFirstGallery, kCmdFirstGallery + 1, &CFileCt::OnClipartGallery)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdFirstGallery, kCmdFirstGallery + 1, &CFileCt::OnUpdateClipartGallery)
    ON_COMMAND_RANGE(kCmdFirstGallery + 3, kCmdLastGallery, &CFileCt::OnClipartGallery)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdFirstGallery + 3, kCmdLastGallery, &CFileCt::OnUpdateClipartGallery)
END_MESSAGE_MAP()

CFileCt::CFileCt() = default;
// Defaulted here and not in the class because the members own a CExternalPictureEdit and a
// CGalleryNames through unique_ptr, and deleting these needs their complete types, which this file
// includes.
CFileCt::~CFileCt() = default;

namespace {

constexpr unsigned kAbandonChangesText = 519;
// Indices of the save categories in CPreferences that the Save Settings dialog offers as choices.
// OnSaveSettings switches on every category from 3 upwards without asking, so a new choice needs
// both a constant here and a later start of that loop.
constexpr int kSaveCategoryOptions = 0;
constexpr int kSaveCategoryPageSetup = 1;
constexpr int kSaveCategoryDefaults = 2;
constexpr unsigned kPictureExportTitle = 1006;
constexpr unsigned kExportFileDialogTitle = 529;
constexpr unsigned kUnableToCreatePicture = 875;
constexpr unsigned kPictureNotWritten = 8275;
constexpr unsigned kBrowserPreviewFailed = 930;
constexpr unsigned kErrorWritingFile = 539;
constexpr unsigned kLinksLeftOut = 8276;
constexpr unsigned kNoExportArea = 8277;
constexpr quint32 kExportSeveralFlags = 0x2800004;
constexpr quint32 kExportOneFlags = 0x800006;

OCRegistry* exportRegistry()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// An export that has no folder of its own yet starts beside the saved project (a new one's dialog starts in
// Documents).
void startBesideProject(OCFileDialog& dialog, const CVantilDoc& document)
{
    // A folder already set in the dialog wins, so this has to be called after any remembered
    // folder was put in. A project never saved has an empty path and changes nothing.
    if (dialog.GetFolder().isEmpty() && !document.GetPathName().isEmpty())
        dialog.SetFolder(QFileInfo(document.GetPathName()).absolutePath());
}

} // namespace

// ---- Revert ----

void CFileCt::OnDocumentProperties()
{
    CVantilDoc* document = GetDocument();
    DocumentSummary* summary = document ? document->GetSummaryInfo() : nullptr;
    if (!summary)
        return;
    CVantilView* view = GetView();
    CSummaryPg summaryPage(summary);
    CStatsPg statsPage(summary);
    OCBasePropertySheet sheet(LoadResString(kPropertiesCaption), view ? view->GetWidget() : nullptr);
    // Without an Apply button the pages are judged once only, after OK.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&summaryPage);
    sheet.AddPage(&statsPage);
    // Only a change of the summary is an edit: OK on what was there leaves the project as it was. It stays out of
    // undo: the summary describes the file (title, author, notes), not the design a person undoes.
    if (sheet.DoModal() == IDOK && summaryPage.HasChanged())
        document->SetModifiedFlag(true);
}

void CFileCt::OnRevert()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!document || !view)
        return;
    const QString path = document->GetPathName();
    if (path.isEmpty() || !document->IsModified())
        return;
    if (OCMessageBox(LoadResString(kAbandonChangesText), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Read the file first, into a document of its own: a file that no longer reads must not cost the user the
    // document that is open. The user is told why, as for any file that does not open.
    {
        CVantilDoc trial(CVantilDoc::ModeAuxiliary);
        if (!trial.OnOpenDocument(path)) {
            ReportOpenFailure(path, nullptr, false, &trial.GetOpenFailure());
            return;
        }
    }
    // Solo mode, the current tool and the selection can all refer to objects of the contents about
    // to be replaced, so each is let go before the reload. Solo goes first, while its objects are
    // still there to be put back.
    if (CSoloModeManager* solo = view->GetSoloMode(); solo && solo->IsActive()) {
        solo->ExitSolo(false);
        if (CSoloModeDialog* bar = view->GetSoloModeDialog())
            bar->Hide();
    }
    view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
    // The selection is emptied between the two broadcasts, so listeners hear of the change before
    // and after it, while the old objects still exist.
    document->BroadcastHint(Broadcast::SelectionChanging);
    document->GetSelection()->RemoveAll();
    document->BroadcastHint(Broadcast::SelectionChanged);
    view->GoToSpread(0);
    bool reloaded = false;
    // The document object itself stays and only its contents are read anew, so pointers to the
    // document remain good. A template that knows views does the reload its own way; with any
    // other the document simply opens its path again.
    if (auto* templ = dynamic_cast<IViewDocTemplate*>(document->GetDocTemplate()))
        reloaded = templ->ReloadDocument(*document);
    else
        reloaded = document->OnOpenDocument(path);
    if (reloaded)
        document->BroadcastHint(33);
}

void CFileCt::OnUpdateRevert(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    const QString path = document ? document->GetPathName() : QString();
    // Without a document the path is empty, and the test stops there before the pointer is used. A
    // project whose file has been deleted or moved meanwhile cannot be reverted either, so the
    // file is looked for each time the command is updated.
    const bool enable = !path.isEmpty() && document->IsModified() && OCFileName(path).Exists();
    cmdUI->Enable(enable ? TRUE : FALSE);
}

// ---- Save Settings ----

void CFileCt::OnSaveSettings()
{
    CPreferences* preferences = CPreferences::Instance();
    CSaveSettingsDialog dialog;
    dialog.m_saveOnExit = preferences->GetSaveOnExit();
    dialog.m_options = preferences->GetSaveCategory(kSaveCategoryOptions);
    dialog.m_pageSetup = preferences->GetSaveCategory(kSaveCategoryPageSetup);
    dialog.m_defaults = preferences->GetSaveCategory(kSaveCategoryDefaults);
    const int result = dialog.DoModal();
    // Both results keep the choices made in the dialog; they differ only in which save is called
    // at the end. Any other result leaves the preferences untouched.
    if (result != IDOK && result != CSaveSettingsDialog::kSaveAndCloseResult)
        return;
    preferences->SetSaveOnExit(dialog.m_saveOnExit);
    preferences->SetSaveCategory(kSaveCategoryOptions, dialog.m_options);
    preferences->SetSaveCategory(kSaveCategoryPageSetup, dialog.m_pageSetup);
    preferences->SetSaveCategory(kSaveCategoryDefaults, dialog.m_defaults);
    // The dialog shows the first three categories only. The rest are switched on here, so that a
    // save started from this command always includes them.
    for (int category = 3; category < CPreferences::kSaveCategoryCount; ++category)
        preferences->SetSaveCategory(category, true);
    // An auxiliary document is treated like none at all: it does not take part in saving settings.
    CVantilDoc* document = GetDocument();
    if (!document || document->IsAuxiliary()) {
        // Without a project only the preferences can be saved.
        if (result == CSaveSettingsDialog::kSaveAndCloseResult)
            preferences->SaveSettings();
        return;
    }
    if (result == CSaveSettingsDialog::kSaveAndCloseResult)
        document->SaveSettings(false);
    else
        document->SaveSettingsNow(false);
}

// ---- Save and Save As ----

std::vector<CPtr<CBaseDo>> CFileCt::leaveSoloForSave()
{
    // Returns the levels from the outermost inwards. With group B being edited inside group A, the
    // loop collects B and then A, and the reversal gives A, B, the order in which
    // reenterSoloAfterSave has to enter them. An empty list means that solo mode was not active,
    // and then nothing is entered later.
    std::vector<CPtr<CBaseDo>> levels;
    CVantilView* view = GetView();
    CSoloModeManager* solo = view ? view->GetSoloMode() : nullptr;
    if (!solo)
        return levels;
    // Innermost first while leaving; a level of one object is dissolved by leaving it, so the object stands
    // for it.
    while (solo->IsActive()) {
        // The container has to be looked at before LeaveLevel, which dissolves a container of one
        // object. Its only child is noted in that case because it is what remains on the page to
        // be selected again.
        const CPtr<CContainerDo> group = solo->GetSoloContainer();
        if (group && group->GetCount() == 1)
            levels.push_back(group->GetChild(0));
        else if (group)
            levels.push_back(CPtr<CBaseDo>(group));
        // The loop ends only because each call takes one level off; a level that could not be left
        // would keep it running.
        solo->LeaveLevel();
    }
    std::reverse(levels.begin(), levels.end());
    if (!levels.empty()) {
        if (CSoloModeDialog* bar = view->GetSoloModeDialog())
            bar->Hide();
    }
    return levels;
}

void CFileCt::reenterSoloAfterSave(const std::vector<CPtr<CBaseDo>>& levels)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSoloModeManager* solo = view ? view->GetSoloMode() : nullptr;
    if (levels.empty() || !solo || !document)
        return;
    CSelection* selection = document->GetSelection();
    if (!selection)
        return;
    // Selecting objects and entering levels can mark the document as changed, although nothing in
    // the design differs. The flag is noted after the save and put back at the end, so a project
    // just saved does not ask to be saved again, and one whose save was cancelled still counts as
    // changed.
    const bool modified = document->IsModified();
    for (const CPtr<CBaseDo>& object : levels) {
        // An object that is no longer on a spread is passed over, and the levels after it are
        // still tried.
        CSpread* spread = object ? object->GetSpread() : nullptr;
        if (!spread)
            continue;
        // EnterSolo works on the selection, so each level's object is made the only selected one
        // first. The spread is passed along because the object need not be on the current one.
        selection->SelectOnlyOnSpreadPtr(object, spread);
        solo->EnterSolo(*selection, true);
    }
    solo->NotifyScopeChanged();
    if (document->IsModified() != modified)
        document->SetModifiedFlag(modified);
    if (CSoloModeDialog* bar = view->GetSoloModeDialog(); bar && solo->IsActive())
        bar->Show();
}

void CFileCt::save(bool askName)
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    // Solo levels are left for the save (so that the file holds the whole document as it stands) and entered
    // again afterwards, also when the save was cancelled.
    const std::vector<CPtr<CBaseDo>> soloLevels = leaveSoloForSave();
    // The Save As dialog opens in the folder last saved to; the process's own folder stays as it is.
    QString folder;
    // Read anew for each save, so a folder stored since the last one is used. With no registry or
    // no stored value the folder stays empty.
    if (const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        settings->Get(QStringLiteral("Directories"), QStringLiteral("SaveDir"), folder);
    document->SetSaveDialogFolder(folder);
    if (askName)
        document->DoSave(QString(), true);
    else
        document->DoFileSave();
    // The folder is meant for this one save only and is cleared again, so that a later save by
    // another route does not start from it.
    document->SetSaveDialogFolder(QString());
    reenterSoloAfterSave(soloLevels);
}

void CFileCt::OnSave()
{
    save(false);
}

void CFileCt::OnSaveAs()
{
    save(true);
}

// ---- Enabling ----

void CFileCt::OnUpdateAlwaysOn(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}

void CFileCt::OnUpdateSpreadHasObjects(CCmdUI* cmdUI)
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    cmdUI->Enable(spread && spread->GetObjectCount() > 0 ? TRUE : FALSE);
}

void CFileCt::OnUpdateAnimationExport(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    cmdUI->Enable(document && document->IsAnimation() && document->GetSpreadCount() > 0 ? TRUE : FALSE);
}

void CFileCt::OnUpdateKeyframeOnly(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    cmdUI->Enable(document && document->IsKeyframeAnimation() ? TRUE : FALSE);
}

void CFileCt::OnUpdateNotAnimation(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    cmdUI->Enable(document && !document->IsAnimation() ? TRUE : FALSE);
}

// Video and CAD/CAM export have no exporter: their commands stay disabled rather than do nothing.
void CFileCt::OnExportNotAvailable()
{
}

void CFileCt::OnUpdateNotAvailable(CCmdUI* cmdUI)
{
    cmdUI->Enable(FALSE);
}

// ---- Export as Picture ----

void CFileCt::OnExportPicture()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread || spread->GetObjectCount() == 0)
        return;
    // Animations and still pictures remember their last format under separate names, so exporting
    // a GIF animation does not change what is suggested for the next still picture.
    const bool animation = document->IsFrameAnimation();
    const QString lastFormatValue = animation ? QStringLiteral("LastAnimationExport") : QStringLiteral("LastGraphicExportGuid");
    QString stored;
    if (const OCRegistry* r = exportRegistry())
        r->Get(QStringLiteral("Import/Export"), lastFormatValue, stored);
    QUuid format(stored);
    CVantilFilterManager& manager = GetFilterManager();
    // A picture opened as a project is offered back in its own format.
    const QUuid source = document->GetSourcePictureFormat();
    // The source format wins over the remembered one, but only when there is an exporter for it. A
    // project opened from a JPEG is thus offered as JPEG even if the last export was a PNG;
    // without a JPEG exporter the remembered format stands.
    if (!source.isNull() && manager.ExportFilterFromGuid(source))
        format = source;
    if (format.isNull() || !manager.ExportFilterFromGuid(format))
        format = animation ? OrvexGDI::ContainerFormat::AnimatedGif : OrvexGDI::ContainerFormat::Png;
    // Reached with a format that has no exporter only when the animated GIF chosen just above has
    // none; PNG is then the last resort.
    if (!manager.ExportFilterFromGuid(format))
        format = OrvexGDI::ContainerFormat::Png;

    ExportOptions settings;
    manager.LoadExportOptions(settings, format);
    // The stored options of the format are taken as they are except for the colour depth, which
    // follows the project each time.
    settings.pixelFormat = Kernel::SupportedFormat::GetTypeFromBitsPerPixel(document->GetBitsPerPixel(), 1);

    // An export overlay selected alone names the picture; an object's name may not lead out of the folder.
    QString name;
    bool overlay = false;
    bool addExtension = false;
    CSelection* selection = GetSelection();
    // An overlay's name is used without an extension being added to it here. If cleaning leaves
    // nothing of it, the project's title is used instead, and after that the plain word.
    if (selection && selection->GetCount() == 1 && selection->IsExportOverlay()) {
        overlay = true;
        if (const CPtr<CBaseDo> object = selection->GetChild(0))
            name = PictureExportNames::SafeFileName(object->GetPlainName(0));
    }
    if (name.isEmpty()) {
        name = PictureExportNames::SafeFileName(OCFileName(document->GetTitle()).GetName());
        if (name.isEmpty())
            name = QStringLiteral("Picture");
        // Only the dot goes on now. The extension follows once the options dialog has closed,
        // because the user may change the format there: "Plan." becomes "Plan.png" or "Plan.gif"
        // according to the format settled on.
        name += QLatin1Char('.');
        addExtension = true;
    }

    if (RunExportOptions(settings, overlay, true) != CExportOptionsDialog::kExport)
        return;
    // The format is remembered as soon as the options are accepted, so it is suggested again even
    // if the file dialog is then cancelled.
    if (OCRegistry* r = exportRegistry())
        r->Set(QStringLiteral("Import/Export"), lastFormatValue, settings.formatGuid.toString(QUuid::WithBraces));
    const OrvexGDI::Filter* filter = manager.ExportFilterFromGuid(settings.formatGuid);
    if (!filter)
        return;
    if (addExtension)
        name += filter->GetDefaultExtension();

    // A temporary exporter is asked before the file dialog opens, since the dialog's flags depend
    // on whether the chosen settings lead to one file or to several.
    const bool several = CPictureExport(*document, GetCurrentSpreadIndex(), settings).WritesSeveralFiles();
    OCFileDialog dialog(OCFileDialog::KindSave, filter->GetDefaultExtension(), name, several ? kExportSeveralFlags : kExportOneFlags);
    dialog.AddFilter(filter->GetDescription(), filter->GetFilePatterns());
    dialog.SetTitle(LoadResString(kExportFileDialogTitle));
    QString folder;
    if (const OCRegistry* r = exportRegistry())
        r->Get(QStringLiteral("Directories"), QStringLiteral("GraphicExportDir"), folder);
    // The order decides which folder wins: the restored dialog state comes first, the remembered
    // export folder replaces it, and the project's folder is used only if there is still none.
    dialog.RestoreUserState(QStringLiteral("Preferences"), QStringLiteral("ExportAsPicture"));
    if (!folder.isEmpty())
        dialog.SetFolder(folder);
    startBesideProject(dialog, *document);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty()) {
        // The options dialog may have handed over a finished image, which is dropped here so that
        // it neither stays in memory nor gets into a later export.
        m_previewImage = {};
        return;
    }
    dialog.SaveUserState(QStringLiteral("Preferences"), QStringLiteral("ExportAsPicture"));
    const QString path = dialog.GetPathName();
    // Only the folder is kept, not the file name, and it is kept before the export runs, so a
    // failed export still leaves the dialog starting there next time.
    if (OCRegistry* r = exportRegistry())
        r->Set(QStringLiteral("Directories"), QStringLiteral("GraphicExportDir"), QFileInfo(path).absolutePath());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = false;
    // The filter decides the route, not the project: an animated format goes through the frame
    // renderer, and a still format chosen for an animation goes through the picture export. The
    // loop value is taken from the project because it is set there and not in the export options.
    if (filter->IsAnimation()) {
        settings.animation = document->GetAnimationInfo()->GetLoopValue();
        done = ExportAnimation(OCFileName(path), settings);
    } else {
        done = ExportPicture(OCFileName(path), settings);
    }
    QGuiApplication::restoreOverrideCursor();
    // An animation that could not be written is reported like any picture: the user must not take the
    // missing file for a written one.
    if (!done)
        reportExportFailure(path);
}

void CFileCt::reportExportFailure(const QString& path) const
{
    // Nothing is shown when the failing step has already told the user. A stored write error names
    // the path and the system's reason; without one the picture could not be made at all and the
    // general message is used. Passing both texts to one arg call keeps a "%2" inside the path
    // from being taken for a placeholder.
    if (m_exportReported)
        return;
    if (FAILED(m_exportWriteError))
        OCMessageBox(LoadResString(kPictureNotWritten).arg(path, OCCompressionArchive::ErrorText(m_exportWriteError)),
                     MB_OK | MB_ICONWARNING);
    else
        OCMessageBox(LoadResString(kUnableToCreatePicture), MB_OK | MB_ICONWARNING);
}

int CFileCt::RunExportOptions(ExportOptions& settings, bool exportOverlay, bool pageRange)
{
    CExportOptionsDialog dialog(kPictureExportTitle, settings, nullptr, 0, GetDocument(), true, GetCurrentSpreadIndex(), 0,
                                exportOverlay, pageRange);
    const int result = dialog.DoModal();
    // Settings and image are taken over only when the user chose to export, so after any other
    // result the caller's settings are as they were. The detached image waits in m_previewImage,
    // where exportImages uses it for areas 1 and 2.
    if (result == CExportOptionsDialog::kExport) {
        m_previewImage = dialog.DetachExportImage();
        settings = dialog.GetExportSettings();
    }
    return result;
}

namespace {

// The rollover-state layers of a spread as they are shown: the web page export shows the Normal state, and the
// user's view comes back as it was afterwards.
class RolloverLayersKept {
public:
    explicit RolloverLayersKept(const CPtr<CSpread>& spread)
    {
        // Each of the four states is one bit, and a spread need not have a layer for every one of
        // them. Only layers found are noted, so for a null spread the list stays empty and the
        // destructor does nothing.
        for (const quint32 state : {1u, 2u, 4u, 8u}) {
            if (CPtr<CLayer> layer = spread ? spread->FindWebStateLayer(state) : nullptr)
                m_flags.emplace_back(layer, layer->GetFlags());
        }
    }
    ~RolloverLayersKept()
    {
        // The flags are written back as a whole, so every flag of these layers returns to its
        // earlier value, not visibility alone.
        for (const auto& [layer, flags] : m_flags)
            layer->SetFlags(flags);
    }
    RolloverLayersKept(const RolloverLayersKept&) = delete;
    RolloverLayersKept& operator=(const RolloverLayersKept&) = delete;

private:
    std::vector<std::pair<CPtr<CLayer>, quint32>> m_flags;
};

} // namespace

bool CFileCt::ExportPicture(const OCFileName& path, ExportOptions& settings)
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    const int layer = spread ? spread->GetCurrentLayerIndex() : -1;
    // Both outcome fields are cleared before each attempt; otherwise an error of an earlier export
    // could be reported for this one.
    m_exportWriteError = S_OK;
    m_exportReported = false;
    bool done = false;
    {
        // The keeper lives for this block only. The current layer is set again inside the block
        // and the flags return as it closes, so the flags noted at the start have the last word on
        // the rollover layers.
        const RolloverLayersKept shown(spread);
        done = settings.m_htmlPage ? exportHtmlPage(path.Get(), settings) : exportImages(path.Get(), settings);
        m_previewImage = {};
        if (spread && layer >= 0)
            spread->SetCurrentLayer(layer, true);
    }
    return done;
}

bool CFileCt::exportImages(const QString& path, ExportOptions& settings)
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return false;
    // For these two areas the options dialog has already made the picture, and it is written as it
    // stands without drawing the spread again. For other areas CPictureExport renders the pages
    // itself.
    if (settings.area == 1 || settings.area == 2) {
        HRESULT written = E_FAIL;
        // Bytes that are already encoded are preferred to the bitmap: they go to the file
        // unchanged and are not compressed a second time.
        if (!m_previewImage.encoded.isEmpty()) {
            written = OCReplaceFile::Replace(path, m_previewImage.encoded);
        } else {
            const CPtr<OrvexGDI::CLtBitmap> bitmap = m_previewImage.bitmap;
            if (!OC_VERIFY(bitmap))
                return false;
            // A bitmap of fewer bits is brought to 32 before saving, which gives it an alpha
            // channel. Unless transparency was asked for, that channel is filled with 255, so that
            // every pixel is opaque whatever the conversion left there.
            if (bitmap->GetBitsPerPixel() < 32) {
                bitmap->SetColourDepth(32);
                if (!settings.transparent)
                    bitmap->SetAlphaToValue(255);
            }
            written = SaveBitmapWithFilter(path, bitmap.get(), settings);
        }
        // E_FAIL: the picture could not be encoded, which is no fault of the file.
        if (FAILED(written) && written != E_FAIL)
            m_exportWriteError = written;
        return SUCCEEDED(written);
    }
    CPictureExport exporter(*document, GetCurrentSpreadIndex(), settings);
    const CPictureExport::Result result = exporter.ExportPages(path);
    if (result == CPictureExport::Result::WriteFailed)
        m_exportWriteError = exporter.GetWriteError();
    // A cancelled export counts as done, because false would make the caller show a failure
    // message to a user who stopped it on purpose.
    return result == CPictureExport::Result::Written || result == CPictureExport::Result::Cancelled;
}

// ---- Animated export ----

bool CFileCt::ExportAnimation(const OCFileName& path, ExportOptions& settings)
{
    // A false result with this still at S_OK means that the frames could not be rendered or
    // encoded, or that the page could not be written. Only a failure to write the animation's own
    // file leaves a code here.
    m_exportWriteError = S_OK;
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread || spread->GetObjectCount() == 0 || !document->IsAnimation())
        return false;
    const ExportOptions copy = settings;
    std::vector<CPtr<OrvexGDI::CLtBitmap>> frames;
    std::vector<double> durations;
    // The renderer takes whole dots per inch, so the setting is rounded to the nearest: 95.6
    // becomes 96, where a plain cast would give 95.
    const int dpi = static_cast<int>(std::lround(settings.dpi));
    if (!RenderAnimationFrames(*document, frames, &durations, nullptr, dpi, false) || frames.empty())
        return false;
    QByteArray animation;
    if (!GetFilterManager().EncodeAnimation(animation, frames, settings.formatGuid, copy, durations))
        return false;
    // The file is touched only now that all the frames are encoded in memory, so a failure while
    // rendering or encoding leaves an existing file as it was.
    if (const HRESULT written = OCReplaceFile::Replace(path.Get(), animation); FAILED(written)) {
        m_exportWriteError = written;
        return false;
    }
    if (!settings.m_htmlPage)
        return true;
    // The page states the size of the first frame for the whole animation. The frame list cannot
    // be empty at this point, since an empty one has already ended the export.
    const QSize size(frames.front()->GetWidth(), frames.front()->GetHeight());
    return HtmlPage::WritePage(HtmlPage::PagePathFor(path.Get()), path.Get(), size, OCFileName(document->GetTitle()).GetName());
}

// ---- Movies ----

namespace {
constexpr UINT kSwfFilter = 8254;
constexpr UINT kSwfExportFailed = 8255;
constexpr UINT kFrameScriptError = 8249;
constexpr UINT kReplaceMovie = 4585;
constexpr int kPlainMovieVersion = 101;
constexpr quint32 kSwfDialogFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLESIZING;

QWidget* MainWindowWidget()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}
} // namespace

void CFileCt::OnExportSwfMovie()
{
    if (CVantilDoc* document = GetDocument())
        ExportMotion(document->GetAnimationOptions().GetFlashVersion());
}

void CFileCt::OnExportMobileSwf()
{
    ExportMotion(kPlainMovieVersion);
}

// Asks for the file and leaves the writing to WriteMotion, which the previews call with a path of
// their own. False covers a cancelled dialog as well as a failed export, and messages come from
// WriteMotion alone.
bool CFileCt::ExportMotion(int version)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread || !document->IsKeyframeAnimation())
        return false;
    QString name = PictureExportNames::SafeFileName(OCFileName(document->GetTitle()).GetName());
    if (name.isEmpty())
        name = QStringLiteral("Movie");
    OCFileDialog dialog(OCFileDialog::KindSave, QStringLiteral("swf"), name + QStringLiteral(".swf"), kSwfDialogFlags,
                        LoadResString(kSwfFilter));
    startBesideProject(dialog, *document);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return false;
    QString path = dialog.GetPathName();
    // A name typed without the extension gets it, so "film" becomes "film.swf", while "film.SWF"
    // stays as typed because case is ignored.
    if (!path.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive))
        path += QStringLiteral(".swf");
    return WriteMotion(path, version);
}

bool CFileCt::WriteMotion(const QString& path, int version)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    // The same conditions as in ExportMotion are tested again because the previews arrive here
    // without passing through it.
    if (!document || !spread || !document->IsKeyframeAnimation())
        return false;
    MotionExporter exporter(*document);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The frames must be collected before the scripts are checked and before the job runs, as both
    // work on what the exporter has gathered. The wait cursor covers this step only and is gone
    // before any message or the job's window appears.
    exporter.CollectFrames();
    QGuiApplication::restoreOverrideCursor();
    int frame = -1;
    int line = 0;
    // A script error ends the export before the file is touched. The frame number counts from 0 in
    // the exporter and from 1 in the message, so frame 0 is shown as 1; the line is shown as it
    // comes.
    if (!exporter.CheckFrameScripts(frame, line)) {
        OCMessageBox(LoadResString(kFrameScriptError).arg(frame + 1).arg(line), MB_OK | MB_ICONWARNING);
        return false;
    }
    CMotionExportJob job(MainWindowWidget(), exporter, path, version, spread->GetPagesRect());
    const MotionExporter::Result result = job.Run();
    // A result that is neither Failed nor Written ends without a message but still returns false,
    // so a preview does not go on to open a movie that was not finished.
    if (result == MotionExporter::Result::Failed)
        OCMessageBox(LoadResString(kSwfExportFailed), MB_OK | MB_ICONWARNING);
    return result == MotionExporter::Result::Written;
}

// ---- Preview in Movie Player ----

void CFileCt::OnUpdateMoviePreview(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    cmdUI->Enable(document && document->IsKeyframeAnimation() && spread && spread->GetObjectCount() > 0 ? TRUE : FALSE);
}

// The movie goes to a temporary file of the application's, deleted when it ends, and plays in a window of its
// own.
void CFileCt::OnPreviewInMoviePlayer()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread || spread->GetObjectCount() == 0 || !document->IsKeyframeAnimation())
        return;
    const OCFileName movie = CDocumentTempFiles::Application().CreateTempFileName(QStringLiteral("swf"));
    // An empty name means that no temporary file could be made. This is reported here because
    // WriteMotion, which shows the other messages, is not reached.
    if (movie.Get().isEmpty()) {
        OCMessageBox(LoadResString(kSwfExportFailed), MB_OK | MB_ICONWARNING);
        return;
    }
    // WriteMotion has told the user of any failure by now, so a false result simply ends the
    // preview.
    if (!WriteMotion(movie.Get(), document->GetAnimationOptions().GetFlashVersion()))
        return;
    CMoviePlayerDlg::Open(movie.Get(), AfxGetMainWnd());
}

// ---- Preview in Browser ----

void CFileCt::OnPreviewInBrowser()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread || spread->GetObjectCount() == 0)
        return;
    // Key-frame animations take a way of their own: the dialog lets the user choose between a page
    // and movie file they already have and a page made for the occasion. Frame animations and
    // still pictures go on below without a question.
    if (document->IsKeyframeAnimation()) {
        CBrowserPreviewDlg dialog(document->GetAnimationText(CVantilDoc::FlashExportHtml),
                                  document->GetAnimationText(CVantilDoc::FlashExportSwf), MainWindowWidget());
        if (dialog.DoModal() != IDOK)
            return;
        if (dialog.UseExisting())
            PreviewMotionInPage(dialog.GetHtmlPage(), dialog.GetSwfFile());
        else
            PreviewMotionInBrowser();
        return;
    }
    // An animation previews as an animated GIF, anything else as a PNG of the current spread.
    const bool animation = document->IsFrameAnimation();
    const QUuid format = animation ? OrvexGDI::ContainerFormat::AnimatedGif : OrvexGDI::ContainerFormat::Png;
    // The extension is chosen together with the format, so that the browser is given a file whose
    // name fits its contents.
    const QString path = OCFileName::GetUnique(animation ? QStringLiteral(".gif") : QStringLiteral(".png"));
    CVantilFilterManager& manager = GetFilterManager();
    bool written = false;
    // If the name or the exporter is missing, written stays false and the failure is reported
    // below as for an export that went wrong.
    if (!path.isEmpty() && manager.ExportFilterFromGuid(format)) {
        ExportOptions settings;
        manager.LoadExportOptions(settings, format);
        // The stored options belong to the export dialog, so what matters to the preview is set
        // over them. Area 0 keeps the export away from the dialog's ready-made image, and the page
        // switch makes both export routes write an HTML page beside the picture. This changes the
        // local settings only; the stored options stay.
        settings.area = 0;
        const OCRegistry* registry = exportRegistry();
        settings.m_imageMaps = registry && registry->GetBool(QStringLiteral("Preferences"), QStringLiteral("ImageMaps"), false);
        settings.m_imageSlices = registry && registry->GetBool(QStringLiteral("Preferences"), QStringLiteral("ImageSlices"), false);
        settings.m_htmlPage = 1;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (animation) {
            settings.animation = document->GetAnimationInfo()->GetLoopValue();
            settings.dpi = 96.0;
            settings.yDpi = -1.0;
            // Eight bits per pixel go with the 256 colours set below, as 2 to the power of 8 is
            // 256, the most one GIF palette can hold.
            settings.pixelFormat = Kernel::SupportedFormat::GetTypeFromBitsPerPixel(8, 1);
            settings.numColours = 256;
            written = ExportAnimation(OCFileName(path), settings);
        } else {
            settings.pixelFormat = Kernel::SupportedFormat::GetTypeFromBitsPerPixel(document->GetBitsPerPixel(), 1);
            written = ExportPicture(OCFileName(path), settings);
        }
        QGuiApplication::restoreOverrideCursor();
    }
    if (!written) {
        reportExportFailure(path);
        return;
    }
    // The page's path is derived from the picture's by the same function that ExportAnimation uses
    // when it writes the page, so the two have to stay in step.
    const int error = HtmlPage::OpenInBrowser(HtmlPage::PagePathFor(path));
    if (error != 0)
        OCMessageBox(LoadResString(kBrowserPreviewFailed).replace(QStringLiteral("%d"), QString::number(error)), MB_OK);
}

// A key-frame animation previews as its movie on a page of its own, with the frames as an animated GIF in the
// movie's place for browsers that play no movies.
void CFileCt::PreviewMotionInBrowser()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    const QString movie = OCFileName::GetUnique(QStringLiteral(".swf"));
    const QString picture = OCFileName::GetUnique(QStringLiteral(".gif"));
    const QString page = OCFileName::GetUnique(QStringLiteral(".html"));
    // The movie is written last in this condition, so no export starts unless all three names
    // could be made. A failed movie ends the preview here, with its message already shown.
    if (movie.isEmpty() || picture.isEmpty() || page.isEmpty() ||
        !WriteMotion(movie, document->GetAnimationOptions().GetFlashVersion()))
        return;
    CVantilFilterManager& manager = GetFilterManager();
    if (manager.ExportFilterFromGuid(OrvexGDI::ContainerFormat::AnimatedGif)) {
        ExportOptions settings;
        manager.LoadExportOptions(settings, OrvexGDI::ContainerFormat::AnimatedGif);
        settings.area = 0;
        // No page is wanted for the GIF itself, because WriteMoviePage below makes the one page
        // that holds both movie and picture.
        settings.m_htmlPage = 0;
        settings.animation = document->GetAnimationInfo()->GetLoopValue();
        settings.dpi = 96.0;
        settings.yDpi = -1.0;
        settings.pixelFormat = Kernel::SupportedFormat::GetTypeFromBitsPerPixel(8, 1);
        settings.numColours = 256;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The result is not needed: whether the picture's file exists is asked when the page is
        // written, and an empty name goes to the page when it does not.
        ExportAnimation(OCFileName(picture), settings);
        QGuiApplication::restoreOverrideCursor();
    }
    const CRect pages = GetCurrentSpread() ? GetCurrentSpread()->GetPagesRect() : CRect();
    // Whole-number division drops the remainder: a width of 76000 gives 101.
    const QSize size(pages.Width() / 750, pages.Height() / 750);
    if (!HtmlPage::WriteMoviePage(page, movie, QFile::exists(picture) ? picture : QString(), size)) {
        OCMessageBox(LoadResString(kSwfExportFailed), MB_OK | MB_ICONWARNING);
        return;
    }
    const int error = HtmlPage::OpenInBrowser(page);
    if (error != 0)
        OCMessageBox(LoadResString(kBrowserPreviewFailed).replace(QStringLiteral("%d"), QString::number(error)), MB_OK);
}

// The movie written over the person's SWF file (after asking, when one is there), then their page opened. The
// two names are remembered by the project for the next preview.
void CFileCt::PreviewMotionInPage(const QString& page, const QString& movie)
{
    CVantilDoc* document = GetDocument();
    // Both names are checked before anything is remembered or written, so a name of the wrong kind
    // can neither get into the project nor cause a file to be overwritten.
    if (!document || !CBrowserPreviewDlg::IsHtmlPageName(page) || !CBrowserPreviewDlg::IsMovieName(movie))
        return;
    // The names are stored before the question about replacing the movie, so they are offered
    // again next time even when the user answers No.
    document->SetAnimationText(CVantilDoc::FlashExportHtml, page);
    document->SetAnimationText(CVantilDoc::FlashExportSwf, movie);
    if (QFileInfo::exists(movie) &&
        OCMessageBox(LoadResString(kReplaceMovie).arg(QDir::toNativeSeparators(movie)), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The page is opened only after the movie was written, as it would otherwise show the user the
    // old movie. The user's page itself is never written to.
    if (!WriteMotion(movie, document->GetAnimationOptions().GetFlashVersion()))
        return;
    const int error = HtmlPage::OpenInBrowser(page);
    if (error != 0)
        OCMessageBox(LoadResString(kBrowserPreviewFailed).replace(QStringLiteral("%d"), QString::number(error)), MB_OK);
}

// The current spread cut into its slices' cells, one picture per cell and rollover state, and the page that
// puts them together with its links, image maps and rollovers.
bool CFileCt::exportHtmlPage(const QString& path, ExportOptions& settings)
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return false;
    // Settings are passed on as ExportPicture received them, and the layers that the exporter
    // switches for the rollover states are put back by ExportPicture, which holds their flags
    // during this call.
    CWebPageExport exporter(*document, GetCurrentSpreadIndex(), settings);
    const CWebPageExport::Result result = exporter.Export(path);
    switch (result) {
    case CWebPageExport::Result::Written:
        break;
    case CWebPageExport::Result::NoArea:
        OCMessageBox(LoadResString(kNoExportArea), MB_OK | MB_ICONWARNING);
        // Set wherever a message has been shown here, so that reportExportFailure does not add a
        // second one. The plain Failed case shows nothing and leaves this false, so that the
        // caller reports it with the general text.
        m_exportReported = true;
        return false;
    case CWebPageExport::Result::WriteFailed:
        OCMessageBox(LoadResString(kErrorWritingFile), MB_OK | MB_ICONWARNING);
        m_exportWriteError = exporter.GetWriteError();
        m_exportReported = true;
        return false;
    case CWebPageExport::Result::Failed:
        return false;
    }
    // Links that were left out do not make the export a failure: the page is written, the user is
    // told how many are missing, and the result is still true.
    if (exporter.GetLinksLeftOut() > 0)
        OCMessageBox(LoadResString(kLinksLeftOut).replace(QStringLiteral("%d"), QString::number(exporter.GetLinksLeftOut())),
                     MB_OK | MB_ICONINFORMATION);
    return true;
}

// ---- Send ----

void CFileCt::OnFileSendMail()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    CSendDocumentDialog chooser(true);
    const int choice = chooser.DoModal();
    // A negative result, as from a dialog that could not be opened, is treated like Cancel.
    if (choice == IDCANCEL || choice < 0)
        return;
    SendDocumentOptions send(document);
    if (choice == CSendDocumentDialog::kPictures) {
        CSendMailImageSizeDialog sizes;
        // The size is asked before anything is prepared, so cancelling this second dialog sends
        // nothing.
        if (sizes.DoModal() != IDOK)
            return;
        send.SendPictures(sizes.GetMaxDimension());
        return;
    }
    if (choice == CSendDocumentDialog::kPdf) {
        CPublishPdfUi ui(GetView() ? GetView()->GetWidget() : nullptr);
        send.SendPdf(&ui);
        return;
    }
    // Reached for every choice other than pictures and PDF, so a new entry in the chooser needs a
    // branch above or it will send the project file.
    send.SendProjectFile();
}

// ---- Publish as PDF ----

void CFileCt::OnPublishPdf()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    OrvexGDI::PDFSettings settings(QStringLiteral("PDF Settings"));
    settings.LoadSettings(registry);
    settings.pages.clear();   // every page
    // The sheet counts pages from 1 while page ids start at 0, so the first page of a spread with
    // id 4 is offered as page 5. Without a view the first page is taken.
    const int currentPage = GetView() ? GetView()->GetFirstPageIdOfCurrentSpread() + 1 : 1;
    CPublishPdfSheet sheet(settings, document->GetPageCount(), currentPage, GetView() ? GetView()->GetWidget() : nullptr);
    if (sheet.DoModal() != IDOK)
        return;
    settings.resolution = std::min(settings.resolution, OrvexGDI::PDFSettings::GetMinResolution());
    // Saved before the file dialog, so that the options confirmed in the sheet survive when the
    // user then cancels the choice of a file.
    settings.SaveSettings(registry);

    const QString extension = LoadResString(1545);
    // The suggested name drops only the last extension: "plan.v2.abc" gives "plan.v2". A project
    // never saved has an empty path and so gives an empty name. The filter text and pattern are
    // filled in by one arg call, which leaves any percent sign in the first text alone.
    OCFileDialog dialog(OCFileDialog::KindSave, extension, QFileInfo(document->GetPathName()).completeBaseName(),
                        OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        QStringLiteral("%1|*.%2||").arg(LoadResString(1537), extension),
                        GetView() ? GetView()->GetWidget() : nullptr);
    dialog.SetSelectedFilter(1);
    dialog.SetTitle(LoadResString(1538));
    startBesideProject(dialog, *document);
    if (dialog.DoModal() != IDOK)
        return;
    settings.fileName = dialog.GetPathName();
    // The second save adds the chosen file name to the stored settings, and it comes before
    // publishing, so the name is kept even if that fails.
    settings.SaveSettings(registry);
    CPublishPdfUi ui(GetView() ? GetView()->GetWidget() : nullptr);
    PublishPdf(&ui, document, &settings);
}

// ---- Inserting photos ----

void CFileCt::OnInsertPhotosHelped()
{
    // Only the help topic sets this command apart from the plain insert command; without a view it
    // is skipped, and OnInsertPhotos then returns by itself.
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kInsertPhotosHelpTopic);
    OnInsertPhotos();
}

void CFileCt::OnInsertPhotos()
{
    CVantilView* view = GetView();
    if (!view || !view->GetDocument())
        return;
    CBitmapImportFileDialog dialog(LoadResString(kInsertPhotosTitle),
                                   OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, view->GetWidget());
    QStringList paths;
    // An accepted dialog that yields no list of files is treated like a cancelled one, so the
    // place tool is never started without pictures.
    if (dialog.DoModal() != IDOK || !dialog.GetResults(paths))
        return;
    // The chosen pictures wait in the place tool, each to be clicked or dragged onto the page.
    StartPicturePlacement(*view, paths);
}

// ---- Scanners and cameras ----

void CFileCt::OnSelectScanner()
{
    CPictureAcquisition::SelectScanner(GetView());
}

void CFileCt::OnSelectCamera()
{
    CPictureAcquisition::SelectCamera(GetView());
}

void CFileCt::OnAcquirePicture()
{
    // The view must have a document, because an acquired picture has to be put somewhere; the two
    // selection commands above pass the view on as it is.
    if (CVantilView* view = GetView(); view && view->GetDocument())
        CPictureAcquisition::Acquire(*view);
}

void CFileCt::OnUpdateAcquisition(CCmdUI* cmdUI)
{
    // All three acquisition commands go off together while one is running, so that a second cannot
    // be started on top of it.
    cmdUI->Enable(CPictureAcquisition::IsBusy() ? FALSE : TRUE);
}

// ---- Edit Picture Externally ----

void CFileCt::OnEditPictureExternally()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CNewBitmapDo> picture = selectedPhoto(GetSelection());
    if (!document || !picture)
        return;
    // Sessions whose object has left the project end; one picture has one session.
    std::erase_if(m_externalEdits, [&picture](const std::unique_ptr<CExternalPictureEdit>& edit) {
        // An earlier session of the same picture has to end before the new one starts, or two
        // watched files would both replace the pixels of one object. Erasing a session also
        // deletes its folder, so after a second Edit command changes saved to the earlier file no
        // longer come back.
        return !edit->IsAlive() || edit->GetPicture() == picture;
    });
    // Start returns null when the file cannot be written or opened, and then nothing is kept; the
    // list holds running sessions only.
    if (auto edit = CExternalPictureEdit::Start(*document, picture))
        m_externalEdits.push_back(std::move(edit));
}

void CFileCt::OnUpdateEditPictureExternally(CCmdUI* cmdUI)
{
    cmdUI->Enable(selectedPhoto(GetSelection()) ? TRUE : FALSE);
}

// ---- Clip-art browser ----

int CFileCt::GalleryIndexOfCommand(UINT id)
{
    // Ids outside the range and the symbol command give -1. Beyond the gap one is taken off, so
    // that the indices run without a hole: 33159 gives 1, 33161 gives 3 - 1 = 2, and 33167 gives
    // 8.
    if (id < kCmdFirstGallery || id > kCmdLastGallery || id == kCmdInsertSymbol)
        return -1;
    return int(id - kCmdFirstGallery) - (id > kCmdInsertSymbol ? 1 : 0);
}

UINT CFileCt::CommandOfGalleryIndex(int index)
{
    // The reverse of GalleryIndexOfCommand, with 0 for an index that has no command. Index 1 gives
    // 33159; index 2 would land on the symbol command's 33160 and is moved on to 33161, as is
    // every later index by one.
    if (index < 0 || index >= kMaxGalleries)
        return 0;
    const UINT id = kCmdFirstGallery + UINT(index);
    return id >= kCmdInsertSymbol ? id + 1 : id;
}

const CGalleryNames& CFileCt::GetGalleries()
{
    // Loaded on first use and then kept as long as this target lives, because the update handler
    // asks for the list each time a menu entry is refreshed. Names changed in the registry
    // meanwhile are not picked up.
    if (!m_galleries) {
        m_galleries = std::make_unique<CGalleryNames>();
        m_galleries->Load(OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kInstallValues));
    }
    return *m_galleries;
}

bool CFileCt::OpenClipartGallery(const QString& name)
{
    CClipartBrowser& browser = CClipartBrowser::GetInstance();
    // The browser must be running before it can be told which gallery to show. If it does not
    // start, the message is shown and false returned; an empty name asks for its default gallery.
    bool opened = browser.Launch();
    if (!opened)
        OCMessageBox(LoadResString(kNoClipartBrowser), MB_OK | MB_ICONWARNING);
    else
        opened = name.isEmpty() ? browser.ShowDefault() : browser.ShowGallery(name);
    if (CWnd* main = AfxGetMainWnd())
        main->Invalidate();
    return opened;
}

void CFileCt::OnClipartBrowser()
{
    const CGalleryNames& galleries = GetGalleries();
    // With no galleries listed the empty name leads to the browser's default; otherwise the first
    // entry of the list is opened.
    OpenClipartGallery(galleries.GetCount() > 0 ? galleries.GetItems().front().name : QString());
}

void CFileCt::OnClipartGallery(UINT id)
{
    const CGalleryNames& galleries = GetGalleries();
    const int index = GalleryIndexOfCommand(id);
    // An id within the range may still have no gallery behind it: with three galleries listed,
    // 33162 gives index 3 and is ignored.
    if (index < 0 || index >= galleries.GetCount())
        return;
    OpenClipartGallery(galleries.GetItems()[size_t(index)].name);
}

void CFileCt::OnUpdateClipartGallery(CCmdUI* cmdUI)
{
    const CGalleryNames& galleries = GetGalleries();
    const int index = GalleryIndexOfCommand(cmdUI->m_nID);
    // One handler serves all the gallery ids. With three galleries 33158, 33159 and 33161 are
    // shown and the other entries hidden. The entry displays the gallery's text, while opening it
    // goes by its name, so the two must not be mixed up.
    const bool listed = index >= 0 && index < galleries.GetCount();
    cmdUI->SetVisible(listed);
    cmdUI->Enable(listed ? TRUE : FALSE);
    if (listed)
        cmdUI->SetText(galleries.GetItems()[size_t(index)].text);
}

// ---- Share ----

namespace {
CFileCt::ShareRunner& shareRunnerSlot()
{
    // Empty until a runner is set, and an empty std::function tests false, so sharing stays
    // disabled until then. Calling it unset would throw, which is why OnShare tests it before the
    // call.
    static CFileCt::ShareRunner runner;
    return runner;
}
} // namespace

CFileCt::ShareRunner CFileCt::SetShareRunner(ShareRunner runner)
{
    // Returns the runner that was in place, so it can be put back later; passing an empty one
    // switches sharing off again.
    return std::exchange(shareRunnerSlot(), std::move(runner));
}

void CFileCt::OnShare()
{
    CVantilView* view = GetView();
    const CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!view || !document || !spread || spread->GetObjectCount() == 0 || document->IsAnimation() || !shareRunnerSlot())
        return;
    shareRunnerSlot()(*view);
}

void CFileCt::OnUpdateShare(CCmdUI* cmdUI)
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    cmdUI->Enable(shareRunnerSlot() && spread && spread->GetObjectCount() > 0 ? TRUE : FALSE);
}
