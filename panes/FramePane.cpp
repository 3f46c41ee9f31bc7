/*
 * Turns dropped page objects and picture files into frame assets, and puts frames dragged from the
 * pane onto the page. TargetAt serves both the hover and the drop, so both choose the object to
 * re-frame by the same test. A drop with a target goes through Reframe, which fits the frame,
 * replaces the target and fills the frame within one command group; a drop without one inserts a
 * new object. The grid and the asset pack are addressed by the same cell index, so MoveFrame has
 * to change the two together.
 */
#include "panes/FramePane.h"

#include "assets/AssetFrame.h"
#include "assets/DocumentAssetPack.h"
#include "commands/CmdAddToFrame.h"
#include "commands/CmdReplaceObject.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VnDocModel.h"
#include "exchange/ImportMan.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ClipFrameDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "tools/BaseMt.h"
#include "view/ViewSpaces.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr UINT kFrameInsertFrame = 1190;
constexpr UINT kFrameNoticeText = 10003;
constexpr UINT kFrameNoticeTitle = 10002;
// A frame made from page objects larger than 12 inches, and every frame made from a file, fits in 6 inches:
// inside that square, so that a long frame is not scaled up by its short side.
constexpr int kFrameLargestKept = 864000;
// One inch is 72000 units here: 6 x 72000 = 432000, and 12 x 72000 = 864000 for the limit above.
constexpr int kFrameShrunkSide = 432000;

// The picture a frame dropped on the object would hold: the object itself, or the picture of a frame that has
// one; null for any other object.
CPtr<CNewBitmapDo> framePictureOf(const CPtr<CBaseDo>& object)
{
    // A decoration ends the search at once with null, so it is neither framed nor outlined as a
    // target.
    if (auto* picture = dynamic_cast<CNewBitmapDo*>(object.get()))
        return picture->IsDecoration() ? nullptr : CPtr<CNewBitmapDo>(picture);
    auto* frame = dynamic_cast<CClipFrameDo*>(object.get());
    // A frame without a picture gives null here, and so does an object that is no frame; both come
    // out as "no picture".
    const CPtr<CBaseDo> held = frame ? frame->GetPictureObject() : nullptr;
    return CPtr<CNewBitmapDo>(dynamic_cast<CNewBitmapDo*>(held.get()));
}

// The frame's outline takes the picture's shape at the outline's proportions, centred on the picture.
void frameFitTo(CClipFrameDo& frame, CNewBitmapDo& picture)
{
    const CPtr<CBaseDo> outline = frame.GetFirstObject();
    // A frame without an outline is left as it is, and Reframe still carries on with it.
    if (!outline)
        return;
    const CRect shape = outline->GetGeometricBounds();
    const CRect room = picture.GetGeometricBounds();
    // An empty outline would make the scale below divide by zero.
    if (shape.IsRectEmpty() || room.IsRectEmpty())
        return;
    // The smaller ratio keeps the outline within the picture both ways. An outline of 200 x 100 on
    // a picture of 400 x 400 has the ratios 2 and 4, so it takes 2 and becomes 400 x 200.
    const double scale = std::min(double(room.Width()) / shape.Width(), double(room.Height()) / shape.Height());
    const CSize size(int(shape.Width() * scale), int(shape.Height() * scale));
    const CRect fitted(CPoint(room.left, room.top), size);
    frame.Transform(O2DLtGeneral(fitted, shape));
    // The first transform put the outline at the picture's top left corner. Its bounds are read
    // again now, because the shift to the centre has to start from the new place; in the example
    // above that shift is 100 units down.
    const CRect p = picture.GetRenderBounds();
    const CRect o = outline->GetRenderBounds();
    frame.Transform(O2DLtGeneral(1, 0, (p.left + p.right) / 2 - (o.left + o.right) / 2, 0, 1,
                                 (p.top + p.bottom) / 2 - (o.top + o.bottom) / 2));
}

} // namespace

FramePane::FramePane() : AssetPane({kPaneId, AssetType::Frame, 33452, 75, 33453, kShowHideCommand, true}) {}

// Hands out a clone, so that the asset's own frame stays in the pack and can be placed again. An
// asset of another type, or one whose frame cannot be cloned, gives an empty list.
std::vector<CPtr<CBaseDo>> FramePane::CopyObjects(CAsset& asset)
{
    auto* frame = dynamic_cast<CAssetFrame*>(&asset);
    const CPtr<CBaseDo> copy = frame ? frame->CloneFrame() : nullptr;
    if (!copy)
        return {};
    return {copy};
}

bool FramePane::AddAssetsFromDrop(const QMimeData* data)
{
    CVantilDoc* document = GetDocument();
    DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
    if (!pack || !document->GetDocModel())
        return false;
    const CSize paper = document->GetDocModel()->GetPaperSize().AsCSize();
    const CSize shrunk(kFrameShrunkSide, kFrameShrunkSide);
    // Used for both sources below, so that each new asset carries the paper size of the document
    // it was made in. The result tells whether the pack took the asset.
    const auto add = [&](const CPtr<CClipFrameDo>& frame, const std::vector<QString>& tags) {
        auto asset = MakePtr<CAssetFrame>();
        asset->SetPaperSize(paper);
        asset->SetFrame(CPtr<CBaseDo>(frame.get()));
        if (!tags.empty())
            asset->SetTags(tags);
        return pack->AddAsset(AssetType::Frame, CPtr<CAsset>(asset.get()));
    };
    // There is no return between here and the restore below; an early one would leave the wait
    // cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool added = false;
    CVantilView* active = CVantilView::GetActiveDrawingView();
    CImportMan* importer = active ? active->GetImportMan() : nullptr;
    // An internal drag mode other than 0 means that the drop comes from the page itself, and then
    // the data is not looked at. Without an active drawing view the drop is taken as files.
    if (importer && importer->GetInternalDragMode() != 0) {
        // All the selected objects make one frame; an empty selection adds nothing and says nothing.
        const CSelection* selection = document->GetSelection();
        // The frame is built from clones, so the objects on the page stay untouched.
        DrawObjectList objects;
        for (const CPtr<CBaseDo>& object : selection ? selection->GetObjects() : DrawObjectList())
            if (object)
                objects.push_back(object->Clone());
        bool cancelled = false;
        if (const CPtr<CClipFrameDo> frame = CClipFrameDo::CreateFromObjects(objects, true, cancelled)) {
            const CRect bounds = frame->GetGeometricBounds();
            // One side over the limit is enough. A frame of 1000000 x 200000 is shrunk to 432000 x
            // 86400, while one of 800000 x 800000 keeps its size.
            if (bounds.Height() > kFrameLargestKept || bounds.Width() > kFrameLargestKept)
                frame->ShrinkToFitInside(shrunk);
            added = add(frame, {});
        }
    } else {
        std::vector<std::vector<QString>> tags;
        const DrawObjectList imported = ImportFiles(data, tags);
        for (size_t i = 0; i < imported.size(); ++i) {
            // An imported object that is not a picture, or that gives no frame, is passed over and
            // the other files still go in.
            const CPtr<CNewBitmapDo> picture(dynamic_cast<CNewBitmapDo*>(imported[i].get()));
            bool cancelled = false;
            const CPtr<CClipFrameDo> frame = picture ? CClipFrameDo::CreateFromBitmap(picture, true, cancelled) : nullptr;
            if (!frame)
                continue;
            frame->ShrinkToFitInside(shrunk);
            // The call to add stands before the "or": the other way round, the first success would
            // keep all later files out. The tags go by the index of the import, and a file beyond
            // the end of the list gets none.
            added = add(frame, i < tags.size() ? tags[i] : std::vector<QString>()) || added;
        }
    }
    QApplication::restoreOverrideCursor();
    if (added)
        TellAssetsAdded();
    return added;
}

CPtr<CAsset> FramePane::MakeAsset(const std::vector<CPtr<CBaseDo>>& objects)
{
    // Only a picture frame makes a frame asset.
    if (objects.size() != 1 || !dynamic_cast<CClipFrameDo*>(objects.front().get()))
        return nullptr;
    // The asset holds a clone, so later edits of the object on the page do not reach it.
    auto asset = MakePtr<CAssetFrame>();
    asset->SetFrame(objects.front()->Clone());
    return CPtr<CAsset>(asset.get());
}

// The page's selection is emptied before the drag window is made, and this pane does not put it
// back when the drag ends without a drop.
std::unique_ptr<QWidget> FramePane::MakeDragWindow(int index, const QPointF& grab)
{
    if (CVantilDoc* document = GetDocument())
        if (CSelection* selection = document->GetSelection())
            selection->RemoveAll();
    return MakePageSizeDragWindow(index, grab);
}

CPtr<CBaseDo> FramePane::TargetAt(CVantilView& view, const QPoint& clientPoint)
{
    int spreadIndex = -1;
    std::vector<CPtr<CBaseDo>> hits;
    // Hit tests take points of the view's tile space; containers are not searched.
    CPoint at(clientPoint.x(), clientPoint.y());
    view.GetSpaces().GetClientToView().ApplyTo(at);
    view.HitTestPoint(spreadIndex, hits, at);
    // Hits that hold no picture are passed over, so a text object above a picture does not hide
    // it. The hit itself is returned, not the picture in it, because Reframe replaces the whole
    // frame.
    for (const CPtr<CBaseDo>& hit : hits)
        if (framePictureOf(hit))
            return hit;
    return nullptr;
}

bool FramePane::HoverAt(CVantilView* view, const QPoint& clientPoint)
{
    const CPtr<CBaseDo> target = view ? TargetAt(*view, clientPoint) : nullptr;
    // Outside every view the target is null, and the pane's own view is told so; otherwise the
    // last outline would stay on the page.
    highlight(view ? view : GetView(), target);
    return target != nullptr;
}

bool FramePane::HideDragWindowAt(const QPoint& screenPoint)
{
    CVantilView* view = ViewOfWidget(QApplication::widgetAt(screenPoint));
    return HoverAt(view, view ? ClientPointOf(*view, screenPoint) : QPoint());
}

void FramePane::OnDragFinished() { highlight(GetView(), nullptr); }

// A null target takes the outline away. A view whose current tool is not a CBaseMt shows no
// outline, but the drop works there as well.
void FramePane::highlight(CVantilView* view, const CPtr<CBaseDo>& target)
{
    // A picture is outlined itself, a frame by its picture's place.
    if (auto* tool = view ? dynamic_cast<CBaseMt*>(view->GetMouseTool()) : nullptr)
        tool->SetDropTargetObject(target, dynamic_cast<CNewBitmapDo*>(target.get()) != nullptr);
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
    // With a target found, the result of Reframe is final: when it fails, the frame is not
    // inserted as a new object instead.
    if (const CPtr<CBaseDo> target = TargetAt(view, clientPoint))
        return Reframe(copies.front(), target);
    view.InsertNewObjects(document, copies, LoadResString(kFrameInsertFrame), true, true);
    SelectToolAfterDrop();
    view.ShowToast(kFrameNoticeText, kFrameNoticeTitle, QStringLiteral("Assets/Frame.png"));
    return true;
}

bool FramePane::Reframe(const CPtr<CBaseDo>& placed, const CPtr<CBaseDo>& target)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CClipFrameDo> frame(dynamic_cast<CClipFrameDo*>(placed.get()));
    // Held by its own pointer, since the target leaves the page with the first command and the
    // picture is needed for the second.
    const CPtr<CNewBitmapDo> picture = framePictureOf(target);
    if (!document || !frame || !picture)
        return false;
    {
        // The new frame takes the target's place and the picture goes into it: one undo step.
        CCmdGroupScope group(document, LoadResString(kFrameInsertFrame));
        // Fitted while it is not yet in the project, so that the step alone changes the project.
        frameFitTo(*frame, *picture);
        // The replace command works on this selection of one object, not on what the user has
        // selected.
        CSelection replaced(document, target);
        if (!group.DoCommandOn(MakePtr<CCmdReplaceObject>(placed, target, LoadResString(kFrameInsertFrame)), &replaced))
            return false;
        const CPtr<CCmdAddToFrame> fill = MakePtr<CCmdAddToFrame>(document, frame, picture);
        fill->m_fit = true;
        group.DoCommand(CPtr<OCCmd>(fill.get()));
    }
    // The group has ended with the brace above, so the change of tool comes after the undo step is
    // complete.
    SelectToolAfterDrop();
    return true;
}

bool FramePane::MoveFrame(int from, int to)
{
    DocumentAssetPack* pack = GetDocument() ? GetDocumentAssetPack(*GetDocument()) : nullptr;
    OrvexUiGdi::CGridCategoryCtrl* grid = GetGrid();
    if (!OC_VERIFY(pack && grid) || from == to || from < 0 || to < 0 || to >= GetCellCount())
        return false;
    auto* cells = dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(grid->GetRoot().GetAt(0));
    // The pack moves first: if it refuses, the grid has not been touched and both still have the
    // same order.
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
    // A point beside the cells gives -1, and the drop is refused rather than moved to the end.
    const int to = hit && cells ? cells->IndexOf(hit) : -1;
    return to >= 0 && MoveFrame(index, to);
}
