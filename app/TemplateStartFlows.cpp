// The product's ways to start a project from a layout of an installed pack: through the template dialog, or
// with a key the start-up screen hands over.
#include "app/MivoApplication.h"

#include "app/MainFrame.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "assets/RecentAssets.h"
#include "commands/CmdInsertTemplate.h"
#include "commands/InsertPageCommand.h"
#include "document/ActiveVantilDoc.h"
#include "document/BroadcastCodes.h"
#include "document/DrawingScale.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/TemplateDialog.h"
#include "platform/kernel/Verify.h"
#include "render/PagesEditHint.h"
#include "render/ViewRedrawHint.h"
#include "view/ui/VantilView.h"

#include <QApplication>

namespace {

// Hints of a page-set change: the kinds of edit the views redraw for.
constexpr int kPagesEditInserted = 3;
constexpr int kPagesEditDone = 0;
constexpr int kRedrawAll = 34;

class LayoutStartWaitCursor {
public:
    LayoutStartWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~LayoutStartWaitCursor() { QApplication::restoreOverrideCursor(); }
    LayoutStartWaitCursor(const LayoutStartWaitCursor&) = delete;
    LayoutStartWaitCursor& operator=(const LayoutStartWaitCursor&) = delete;
};

// The layout's setup becomes the default new projects are made of; a photobook may add pages two at a time.
void KeepLayoutSetupAsDefault(const CAssetLayout& layout, const CVnDocModel& model, const CVnDocPrintInfo& printInfo,
                              const CDrawingScale& scale)
{
    CVnDocModel defaults(model);
    if (layout.IsPhotobookLayout())
        defaults.SetOptionalFacingPages(true);
    if (defaults.GetType() == CVnDocModel::TypeNone)
        defaults.SetType(CVnDocModel::TypeNormal);
    const int type = defaults.GetType();
    CVnDocModel::SetDefaultModel(type, defaults);
    CVnDocModel::GetDefaultModel(type)->SaveDefaultConfiguration();
    CVnDocPrintInfo::SetDefaultPrintInfo(printInfo);
    CVnDocPrintInfo::GetDefaultPrintInfo()->SaveDefaultConfiguration();
    scale.SaveDefaultConfiguration();
}

// Puts the layout's pages onto the new project, which starts at its first spread.
void InsertLayoutAsTemplate(CVantilDoc& project, const CPtr<CAssetLayout>& layout)
{
    const int missing = layout->GetPageCount() - project.GetPageCount();
    if (missing > 0) {
        CPtr<OCCmd> insert(MakePtr<InsertPageCommand>(&project, missing));
        insert->BaseDo(nullptr);
    }
    CPtr<OCCmd> templ(MakePtr<CCmdInsertTemplate>(&project, layout));
    templ->BaseDo(nullptr);
    if (CVantilView* view = GetActiveVantilView())
        view->GoToSpread(0);
    project.BroadcastHint(1);
    project.BroadcastHint(2);
    CPagesEditHint inserted(kPagesEditInserted);
    project.BroadcastHint(Broadcast::PagesEdited, &inserted);
    CPagesEditHint done(kPagesEditDone);
    project.BroadcastHint(Broadcast::PagesEdited, &done);
    CViewRedrawHint redraw(kRedrawAll);
    project.BroadcastHint(Broadcast::Redraw, &redraw);
    RecentAssets::GetInstance().Add(*layout);
}

// The project's own pack holds copies of the layout pack's assets, so the project keeps what it was made of.
void CopyPackAssets(CVantilDoc& project, AssetPack& pack)
{
    DocumentAssetPack* own = GetDocumentAssetPack(project);
    if (!OC_VERIFY(own))
        return;
    own->ClearAllTables();
    own->MergeAllAssets(pack);
    CAssetsChangedHint changed(AssetType::All, false, false, false);
    project.BroadcastHint(Broadcast::AssetsChanged, &changed);
}

} // namespace

CVantilDoc* MivoApplication::NewFromLayoutTemplate(const QString& key, std::unique_ptr<CVnDocModel> model,
                                                   std::unique_ptr<CVnDocPrintInfo> printInfo,
                                                   std::unique_ptr<CDrawingScale> scale)
{
    const LayoutStartWaitCursor wait;
    AssetLookupResult found = key.isEmpty() ? AssetLookupResult()
                                            : LookupAssetByKey(key, AssetType::Layout, true, false);
    const CPtr<CAssetLayout> layout(dynamic_cast<CAssetLayout*>(found.get()));
    AssetPack* pack = found.GetPack();
    if (!layout || !pack || !model || !printInfo || !scale) {
        found = AssetLookupResult();
        NewFromLastPageType(true);
        return nullptr;
    }
    KeepLayoutSetupAsDefault(*layout, *model, *printInfo, *scale);
    NewProjectByDefaultModel();
    CVantilDoc* project = GetActiveVantilDoc();
    if (!GetPendingWebAddress().isEmpty() || !project)
        return project;
    project->SetDocumentTypeProperty(layout->GetProjectKind());
    project->SetDrawingScale(*scale);
    InsertLayoutAsTemplate(*project, layout);
    CopyPackAssets(*project, *pack);
    project->SetModifiedFlag(false);
    return project;
}

CVantilDoc* MivoApplication::NewProjectFromTemplateDialog(std::optional<int> documentType, bool* cancelled)
{
    CTemplateDialog dialog(GetMainFrame() ? GetMainFrame()->GetWidget() : nullptr);
    dialog.InitialDocumentType = documentType;
    const bool accepted = dialog.DoModal() == IDOK;
    if (cancelled)
        *cancelled = !accepted;
    if (!accepted) {
        NewFromLastPageType(false);
        return GetActiveVantilDoc();
    }
    return NewFromLayoutTemplate(dialog.GetTemplateKey(), dialog.TakePageModel(), dialog.TakePrintInfo(),
                                 dialog.TakeDrawingScale());
}
