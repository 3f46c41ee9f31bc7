#include "commandtargets/FileCt.h"

#include "app/VNTemplate.h"
#include "commandtargets/CommandIds.h"
#include "dialogs/SaveSettingsDialog.h"
#include "document/BroadcastCodes.h"
#include "document/ProjectMessages.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/PublishPdf.h"
#include "exchange/ui/PublishPdfUi.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/PDFSettings.h"
#include "platform/ui/OCFileDialog.h"

#include <QFileInfo>

#include <algorithm>
#include "platform/uicore/CmdUI.h"
#include "view/Selection.h"
#include "view/ui/VantilView.h"

BEGIN_MESSAGE_MAP(CFileCt, CBaseCt)
    ON_COMMAND(ID_FILE_REVERT, &CFileCt::OnRevert)
    ON_UPDATE_COMMAND_UI(ID_FILE_REVERT, &CFileCt::OnUpdateRevert)
    ON_COMMAND(kCmdSaveSettings, &CFileCt::OnSaveSettings)
    ON_UPDATE_COMMAND_UI(kCmdSaveSettings, &CFileCt::OnUpdateAlwaysOn)
    ON_COMMAND(ID_FILE_SAVE, &CFileCt::OnSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CFileCt::OnUpdateAlwaysOn)
    ON_COMMAND(ID_FILE_SAVE_AS, &CFileCt::OnSaveAs)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CFileCt::OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORTASPICTURE, &CFileCt::OnUpdateSpreadHasObjects)
    ON_UPDATE_COMMAND_UI(kCmdPreviewInBrowser, &CFileCt::OnUpdateSpreadHasObjects)
    // The movie writer is not there: its commands stay disabled.
    ON_UPDATE_COMMAND_UI(kCmdPreviewInFlashPlayer, &CFileCt::OnUpdateNotAvailable)
    ON_UPDATE_COMMAND_UI(kCmdExportAnimation, &CFileCt::OnUpdateAnimationExport)
    ON_UPDATE_COMMAND_UI(ID_FILE_SWFDUMP, &CFileCt::OnUpdateNotAvailable)
    ON_UPDATE_COMMAND_UI(ID_FILE_SWFDUMPLITE, &CFileCt::OnUpdateNotAvailable)
    ON_UPDATE_COMMAND_UI(ID_FILE_SWF_SCR_DUMP, &CFileCt::OnUpdateNotAvailable)
    ON_COMMAND(ID_FILE_PUBLISH_AS_PDF, &CFileCt::OnPublishPdf)
    ON_UPDATE_COMMAND_UI(ID_FILE_PUBLISH_AS_PDF, &CFileCt::OnUpdateAlwaysOn)
    ON_UPDATE_COMMAND_UI(ID_FILE_CREATE_STOPFRAMEANIMATION, &CFileCt::OnUpdateNotAnimation)
    ON_COMMAND(ID_FILE_EXPORTASVIDEO, &CFileCt::OnExportNotAvailable)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORTASVIDEO, &CFileCt::OnUpdateNotAvailable)
    ON_COMMAND(kCmdExportForCadCam, &CFileCt::OnExportNotAvailable)
    ON_UPDATE_COMMAND_UI(kCmdExportForCadCam, &CFileCt::OnUpdateNotAvailable)
END_MESSAGE_MAP()

namespace {

constexpr unsigned kAbandonChangesText = 519;
constexpr int kSaveCategoryOptions = 0;
constexpr int kSaveCategoryPageSetup = 1;
constexpr int kSaveCategoryDefaults = 2;

} // namespace

// ---- Revert ----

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
            ReportOpenFailure(path, nullptr, false);
            return;
        }
    }
    view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
    document->BroadcastHint(Broadcast::SelectionChanging);
    document->GetSelection()->RemoveAll();
    document->BroadcastHint(Broadcast::SelectionChanged);
    view->GoToSpread(0);
    bool reloaded = false;
    if (auto* templ = dynamic_cast<CVNTemplate*>(document->GetDocTemplate()))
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
    if (result != IDOK && result != CSaveSettingsDialog::kSaveAndCloseResult)
        return;
    preferences->SetSaveOnExit(dialog.m_saveOnExit);
    preferences->SetSaveCategory(kSaveCategoryOptions, dialog.m_options);
    preferences->SetSaveCategory(kSaveCategoryPageSetup, dialog.m_pageSetup);
    preferences->SetSaveCategory(kSaveCategoryDefaults, dialog.m_defaults);
    for (int category = 3; category < CPreferences::kSaveCategoryCount; ++category)
        preferences->SetSaveCategory(category, true);
    if (result == CSaveSettingsDialog::kSaveAndCloseResult)
        preferences->SaveSettings();
    else if (preferences->GetSaveOnExit())
        preferences->SaveConfiguration(preferences->GetDefaultKey());
}

// ---- Save and Save As ----

void CFileCt::save(bool askName)
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    // The Save As dialog opens in the folder last saved to; the process's own folder stays as it is.
    QString folder;
    if (const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        settings->Get(QStringLiteral("Directories"), QStringLiteral("SaveDir"), folder);
    document->SetSaveDialogFolder(folder);
    if (askName)
        document->DoSave(QString(), true);
    else
        document->DoFileSave();
    document->SetSaveDialogFolder(QString());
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
    settings.resolution = std::min(settings.resolution, OrvexGDI::PDFSettings::GetMinResolution());
    settings.SaveSettings(registry);

    const QString extension = LoadResString(1545);
    OCFileDialog dialog(OCFileDialog::KindSave, extension, QFileInfo(document->GetPathName()).completeBaseName(),
                        OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        QStringLiteral("%1|*.%2||").arg(LoadResString(1537), extension),
                        GetView() ? GetView()->GetWidget() : nullptr);
    dialog.SetSelectedFilter(1);
    dialog.SetTitle(LoadResString(1538));
    if (dialog.DoModal() != IDOK)
        return;
    settings.fileName = dialog.GetPathName();
    settings.SaveSettings(registry);
    CPublishPdfUi ui(GetView() ? GetView()->GetWidget() : nullptr);
    PublishPdf(&ui, document, &settings);
}
