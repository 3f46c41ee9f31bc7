// The product's ways to start a project from a layout of an installed pack: through the template dialog, or
// with a key the start-up screen hands over.
#include "app/MivoApplication.h"

#include "app/IpcOperation.h"
#include "app/MainFrame.h"
#include "app/PhotobookFlow.h"
#include "assets/AssetLayout.h"
#include "assets/AssetLayoutTable.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "document/ActiveVantilDoc.h"
#include "document/BroadcastCodes.h"
#include "document/DrawingScale.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/AddNewPage.h"
#include "newproject/TemplateDialog.h"
#include "panes/ApplicationDockFarm.h"
#include "platform/kernel/Verify.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace {

// A photobook of fewer layouts than this is started from the chosen layout alone.
constexpr std::size_t kLeastPhotobookSet = 4;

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

IpcOperation PhotosAsRequest(const QStringList& photos)
{
    IpcOperation request;
    for (const QString& photo : photos)
        request.items.push_back({photo, {}});
    return request;
}

// The layouts a photobook layout starts with: its whole set when the set is large enough to build a book from.
std::vector<CPtr<CAssetLayout>> PhotobookSetFor(AssetPack& pack, const CPtr<CAssetLayout>& layout)
{
    if (!layout->IsPhotobookLayout())
        return {};
    const CAssetLayoutTable* table = pack.GetLayoutTable(false);
    std::vector<CPtr<CAssetLayout>> set = table ? table->GetPhotobookSet(*layout) : std::vector<CPtr<CAssetLayout>>();
    if (set.size() < kLeastPhotobookSet)
        set.clear();
    return set;
}

} // namespace

void MivoApplication::ApplyDockStepsFor(const CVantilDoc& project, bool severalSpreads)
{
    ApplicationDockFarm* farm = ApplicationDockFarm::OfMainWindow();
    if (!farm)
        return;
    // A project of several spreads starts with the bottom field folded away, so the page has the room.
    if (severalSpreads)
        farm->Minimize(ApplicationDockFarm::kFieldBottom, true, -1);
    farm->SwitchLayoutFor(&project);
}

CVantilDoc* MivoApplication::NewFromLayoutTemplate(const QString& key, std::unique_ptr<CVnDocModel> model,
                                                   std::unique_ptr<CVnDocPrintInfo> printInfo,
                                                   std::unique_ptr<CDrawingScale> scale, const QStringList& photos)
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
    {
        const QScopedValueRollback fromLayout(m_startingFromLayout, true);
        NewProjectByDefaultModel();
    }
    CVantilDoc* project = GetActiveVantilDoc();
    if (!GetPendingWebAddress().isEmpty() || !project)
        return project;
    project->SetDocumentTypeProperty(layout->GetProjectKind());
    project->SetDrawingScale(*scale);
    // The pack's copies go in first: emptying the project's tables later would drop the photobook's photos.
    CopyPackAssets(*project, *pack);
    CVantilView* view = GetActiveVantilView();
    const std::vector<CPtr<CAssetLayout>> set = PhotobookSetFor(*pack, layout);
    if (!set.empty()) {
        RunPhotobookFlow(*project, view, set, photos, GetMainFrame() ? GetMainFrame()->GetWidget() : nullptr);
    } else {
        InsertLayoutAsTemplate(*project, view, layout);
        // A photobook's photos reach its album even when no book is built from them; the request's other
        // projects take them from the request itself.
        if (layout->IsPhotobookLayout() && !photos.isEmpty())
            AddFilesToProject(*project, PhotosAsRequest(photos));
    }
    ApplyDockStepsFor(*project, layout->GetSpreadCount() > 1);
    SetNewPageLayoutKey(*project, key);
    project->SetModifiedFlag(false);
    return project;
}

CVantilDoc* MivoApplication::NewProjectFromTemplateDialog(std::optional<int> documentType, bool* cancelled,
                                                          const QStringList& photos)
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
                                 dialog.TakeDrawingScale(), photos);
}
