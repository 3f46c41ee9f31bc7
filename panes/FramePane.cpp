#include "panes/FramePane.h"

#include "assets/AssetFrame.h"
#include "assets/DocumentAssetPack.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ClipFrameDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "view/ui/VantilView.h"

#include <QWidget>

namespace {

constexpr UINT kFrameInsertFrame = 1190;
constexpr UINT kFrameNoticeText = 10003;
constexpr UINT kFrameNoticeTitle = 10002;

} // namespace

FramePane::FramePane() : AssetPane({kPaneId, AssetType::Frame, 33452, 75, 33453, kShowHideCommand, true}) {}

std::vector<CPtr<CBaseDo>> FramePane::CopyObjects(CAsset& asset)
{
    auto* frame = dynamic_cast<CAssetFrame*>(&asset);
    const CPtr<CBaseDo> copy = frame ? frame->CloneFrame() : nullptr;
    if (!copy)
        return {};
    return {copy};
}

CPtr<CAsset> FramePane::MakeAsset(const std::vector<CPtr<CBaseDo>>& objects)
{
    // Only a picture frame makes a frame asset.
    if (objects.size() != 1 || !dynamic_cast<CClipFrameDo*>(objects.front().get()))
        return nullptr;
    auto asset = MakePtr<CAssetFrame>();
    asset->SetFrame(objects.front()->Clone());
    return CPtr<CAsset>(asset.get());
}

std::unique_ptr<QWidget> FramePane::MakeDragWindow(int index, const QPointF& grab)
{
    if (CVantilDoc* document = GetDocument())
        if (CSelection* selection = document->GetSelection())
            selection->RemoveAll();
    return MakePageSizeDragWindow(index, grab);
}

bool FramePane::DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CAsset> asset = GetAssetAt(index);
    if (!OC_VERIFY(document && asset))
        return false;
    RecordUse(*asset);
    const std::vector<CPtr<CBaseDo>> copies = PlaceCopies(*asset, view, clientPoint, grab);
    if (copies.empty())
        return false;
    view.InsertNewObjects(document, copies, LoadResString(kFrameInsertFrame), true, true);
    SelectToolAfterDrop();
    view.ShowToast(kFrameNoticeText, kFrameNoticeTitle, QStringLiteral("Assets/Frame.png"));
    return true;
}

bool FramePane::MoveFrame(int from, int to)
{
    DocumentAssetPack* pack = GetDocument() ? GetDocumentAssetPack(*GetDocument()) : nullptr;
    OrvexUiGdi::CGridCategoryCtrl* grid = GetGrid();
    if (!OC_VERIFY(pack && grid) || from == to || from < 0 || to < 0 || to >= GetCellCount())
        return false;
    auto* cells = dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(grid->GetRoot().GetAt(0));
    if (!cells || !pack->MoveAsset(AssetType::Frame, static_cast<size_t>(from), static_cast<size_t>(to)))
        return false;
    grid->MoveCell(cells->GetAt(from), cells, to);
    return true;
}

bool FramePane::DropOnWindow(int index, QWidget* window, const QPoint& screenPoint)
{
    OrvexUiGdi::CGridCategoryCtrl* grid = GetGrid();
    if (!grid || window != grid)
        return false;
    OrvexUiGdi::CGridCategoryCell* hit = grid->HitTest(grid->mapFromGlobal(screenPoint));
    auto* cells = dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(grid->GetRoot().GetAt(0));
    const int to = hit && cells ? cells->IndexOf(hit) : -1;
    return to >= 0 && MoveFrame(index, to);
}
