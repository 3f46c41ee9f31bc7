// Requests of other programs: photos for the open project, or a project started from the page setup or from
// the templates of a category.
#include "app/MivoApplication.h"

#include "app/IpcOperation.h"
#include "app/MainFrame.h"
#include "assets/AssetPhoto.h"
#include "platform/gdi/MipMap.h"
#include "assets/AssetsChangedHint.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "assets/ProjectKind.h"
#include "document/ActiveVantilDoc.h"
#include "document/BroadcastCodes.h"
#include "document/DrawingScale.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/MivoPageSetupDialog.h"
#include "platform/kernel/Verify.h"

#include <QStringList>

namespace {

QStringList FilesOf(const IpcOperation& operation)
{
    QStringList files;
    for (const IpcOperation::Item& item : operation.items)
        files.append(item.fileName);
    return files;
}

} // namespace

// Works in two stages: the first finds or starts a project, the second adds the files to whichever
// project is active then. A null operation is ignored. kAddFiles without a project calls back in
// with another kind, so the recursion goes one level deep at most.
void MivoApplication::ProcessPendingOperation(const std::shared_ptr<IpcOperation>& operation)
{
    if (!operation)
        return;
    if (operation->kind == IpcOperation::kAddFiles) {
        if (CVantilDoc* project = GetActiveVantilDoc()) {
            AddFilesToProject(*project, *operation);
            return;
        }
        // Photos with nowhere to go start a project first, as a request for one does.
        auto start = std::make_shared<IpcOperation>(*operation);
        // The kind is changed on a copy, so other holders of the shared operation still see
        // kAddFiles.
        start->kind = IpcOperation::kStartProject;
        ProcessPendingOperation(start);
        return;
    }
    bool confirmed = false;
    switch (operation->kind) {
    case IpcOperation::kStartProject:
        StartFromPageSetup();
        break;
    case IpcOperation::kGreetingCard:
        confirmed = StartFromTemplates(kTemplateCategoryGreetingCards, {});
        break;
    case IpcOperation::kPhotobook:
        // Only this category takes the files along; the other two pass an empty list and leave the
        // files to AddFilesToProject below.
        confirmed = StartFromTemplates(kTemplateCategoryPhotobooks, FilesOf(*operation));
        break;
    case IpcOperation::kTavellePage:
        confirmed = StartFromTemplates(kTemplateCategoryTavelle, {});
        break;
    default:
        // kAddFiles can't get here, since the branch above has returned for it.
        OC_VERIFY(!"a request of an unknown kind");
        return;
    }
    CVantilDoc* project = GetActiveVantilDoc();
    if (!OC_VERIFY(project))
        return;
    // A photobook has taken the files into its pages already.
    if (project->GetDocumentTypeProperty() != ProjectKindPhotobooks)
        AddFilesToProject(*project, *operation);
    // A confirmed template choice skips the pack manager. It opens after a cancelled one and after
    // a page setup, whatever that dialog answered.
    if (operation->kind == IpcOperation::kStartProject || !confirmed)
        ShowPackManagerFor(*project);
}

void MivoApplication::StartFromPageSetup()
{
    MivoPageSetupDialog dialog(GetMainFrame() ? GetMainFrame()->GetWidget() : nullptr);
    if (dialog.DoModal() != IDOK) {
        // False keeps the pack manager shut here, since ProcessPendingOperation opens it itself
        // once the files are in.
        NewFromLastPageType(false);
        return;
    }
    NewFromPageType(dialog.TakeDocModel(), dialog.TakePrintInfo(), dialog.TakeDrawingScale(), dialog.GetPageType(),
                    dialog.GetTemplatePath(), false);
}

bool MivoApplication::StartFromTemplates(int category, const QStringList& photos)
{
    // Starts as true so that a dialog that returns without writing the flag counts as cancelled.
    bool cancelled = true;
    NewProjectFromTemplateDialog(category, &cancelled, photos);
    return !cancelled;
}

void MivoApplication::AddFilesToProject(CVantilDoc& project, const IpcOperation& operation)
{
    if (operation.items.empty())
        return;
    DocumentAssetPack* pack = GetDocumentAssetPack(project);
    CAssetPhotoTable* photos = pack ? pack->GetPhotoTable(false) : nullptr;
    if (!OC_VERIFY(photos))
        return;
    for (const IpcOperation::Item& item : operation.items) {
        CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>(item.fileName);
        photos->Add(photo);
    }
    // Sent once after the loop, so a request with 50 files gives one broadcast, not 50.
    CAssetsChangedHint changed(AssetType::Photo, true, true, true);
    project.BroadcastHint(Broadcast::AssetsChanged, &changed);
}
