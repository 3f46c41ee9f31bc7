/*
 * Crops an object to a shape and edits the crop: it pans, zooms and rotates the cropped contents,
 * or swaps the shape. A crop is a CPortholeDo frame whose content is the crop shape; the tool
 * keeps that shape selected and finds the frame as its parent. An object that is not cropped yet
 * is just marked as pending, and the first press or command that needs a crop turns it into one
 * before going on. That conversion changes the selection several times, so m_converting, m_leaving
 * and m_active tell AdaptToSelection which changes to ignore. A pan moves a copy in the overlay
 * while the real group is hidden, and submits one command at the end.
 */
#include "tools/CropMt.h"

#include "controls/CommandIds.h"
#include "controls/ShapeFlyouts.h"
#include "controls/QuickShapeCommands.h"
#include "commands/CmdCropTransform.h"
#include "commands/CmdDelete.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "objects/DrawingHidden.h"
#include "objects/PortholeDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/kernel/Verify.h"
#include "platform/uicore/CmdUI.h"
#include "view/DocChangeScope.h"
#include "document/Selection.h"
#include "view/SnappingManager.h"
#include "render/ViewRedrawHint.h"
#include "view/ui/VantilView.h"
#include "tools/ToolDrag.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Commands of the tool's bar and buttons.
constexpr UINT kCropCmdTool = 33464;
constexpr UINT kCropCmdShape = 33524;
constexpr UINT kCropCmdLabel = 33496;
constexpr UINT kCropCmdZoomIn = 33475;
constexpr UINT kCropCmdZoomOut = 33476;
constexpr UINT kCropCmdRotateAnticlockwise = 33477;
constexpr UINT kCropCmdRotateClockwise = 33495;
constexpr UINT kCropCmdThirdsGrid = 33490;
// This command and the one below both run OnBack.
constexpr UINT kCropCmdSelectGroup = 33488;
constexpr UINT kCropCmdBack = 33503;
constexpr UINT kCropCmdRemoveCrop = 33491;
constexpr UINT kCropCmdSelectTool = 2799;

// The crop-shape flyout of the command bars and the quick shapes it lists.
constexpr UINT kCropShapeFlyout = 40016;
// The ids here and the message map's ranges cover the same commands and must be changed together:
// an id routed there but absent here ends in the failed check of OnCropShapeFlyout.
constexpr UINT kCropShapeFlyoutIds[] = {1415, 1377, 1378, 1379, 1380, 1382, 1388, 1390, 1391, 1383,
                                        1386, 1400, 1401, 1406, 1407, 2064, 1384, 1385, 1389};

// Texts of the string table.
constexpr unsigned kCropUndoText = 1115;
constexpr unsigned kCropShapeUndoText = 50047;
constexpr unsigned kCropCancelStatus = 50051;
constexpr unsigned kCropHandleStatus = 50052;
constexpr unsigned kCropPanStatus = 50053;
constexpr unsigned kCropIdleStatus = 50054;
constexpr unsigned kChangeCropShapeText = 50080;

constexpr int kCropPanCursor = 439;
constexpr int kCropScaleCursor = 447;

// In and out are not exact inverses: 1.1 times 0.9 is 0.99, so one step each way leaves the
// contents one percent smaller.
constexpr double kCropZoomInFactor = 1.1;
constexpr double kCropZoomOutFactor = 0.9;
// Angles are in hundredths of a degree, and a positive one turns anticlockwise.
constexpr int kCropQuarterTurn = 9000;

// How far the ends of the grid lines stay inside the frame.
constexpr int kThirdsInset = 3000;
// The pan copy's pictures are reduced when they show at less than half their size, to at most 4 Mpx (16 MB).
constexpr double kPanCopyReduceBelow = 0.5;
constexpr double kPanCopyMaxPixels = 4.0 * 1024 * 1024;
constexpr int kThirdsLineWidth = 750;
constexpr COLORREF kThirdsColour = 0x7D7D7D;

// Null for no selection, an empty one or several objects, so callers need to test just the one
// pointer.
CPtr<CBaseDo> CropSingle(const CSelection* selection)
{
    return selection && selection->GetCount() == 1 ? selection->GetObjects().front() : CPtr<CBaseDo>();
}

// Looks at the parent and not at the object itself: given the crop shape it returns the frame,
// given the frame itself it does not.
CPtr<CPortholeDo> CropFrameOf(const CPtr<CBaseDo>& object)
{
    const CPtr<CBaseDo> parent = object ? object->GetParent() : CPtr<CBaseDo>();
    return parent ? parent.Cast<CPortholeDo>() : CPtr<CPortholeDo>();
}

void CropDrawLine(OrvexGDI::CRenderContextStack& context, const CPoint& a, const CPoint& b)
{
    POINT points[2] = {a, b};
    context.PolyLine(points, 2);
}

// A crop mark: a line pointing away from the frame, from h to 2.5 h away from its handle's centre (tile space).
using CropMark = std::pair<CPoint, CPoint>;

// Kinds 1 to 8 run round the frame from one corner: odd kinds are corners and get two marks, even
// kinds are sides and get one. For kind 3 at (100, 100) with h 10, the marks run from (110, 100)
// to (125, 100) and from (100, 90) to (100, 75). Other kinds have none.
std::vector<CropMark> CropMarksOf(unsigned kind, const CPoint& c, int h)
{
    if (kind < 1 || kind > 8)
        return {};
    const int a = static_cast<int>(2.5 * h);
    const int dx = (kind == 1 || kind == 7 || kind == 8) ? -1 : (kind == 3 || kind == 4 || kind == 5) ? 1 : 0;
    const int dy = (kind == 1 || kind == 2 || kind == 3) ? -1 : (kind == 5 || kind == 6 || kind == 7) ? 1 : 0;
    std::vector<CropMark> marks;
    if (dx != 0)
        marks.emplace_back(CPoint(c.x + dx * h, c.y), CPoint(c.x + dx * a, c.y));
    if (dy != 0)
        marks.emplace_back(CPoint(c.x, c.y + dy * h), CPoint(c.x, c.y + dy * a));
    return marks;
}

// Whether p lies within reach of the segment from a to b.
bool CropNearSegment(const CPoint& p, const CPoint& a, const CPoint& b, int reach)
{
    const double vx = double(b.x) - a.x;
    const double vy = double(b.y) - a.y;
    // The squared length is enough to place p's projection along the segment as t, clamped to 0..1
    // so that beyond an end the distance to that end counts. For a segment from (0, 0) to (10, 0)
    // and p at (5, 3), t is 0.5 and the distance 3. A segment of no length is treated as its start
    // point, which avoids dividing by zero.
    const double length = vx * vx + vy * vy;
    const double t = length > 0.0 ? std::clamp(((double(p.x) - a.x) * vx + (double(p.y) - a.y) * vy) / length, 0.0, 1.0)
                                   : 0.0;
    return std::hypot(a.x + t * vx - p.x, a.y + t * vy - p.y) <= reach;
}

} // namespace

// The ranges are the unbroken runs in kCropShapeFlyoutIds; ids in the gaps, such as 1381 and 1387,
// are left out on purpose of the routing. The Crop Shape button and the flyout entries share one
// update handler, so they are enabled together.
BEGIN_MESSAGE_MAP(CCropMt, CSelectMt)
    ON_COMMAND(kCropCmdZoomIn, &CCropMt::OnZoomIn)
    ON_COMMAND(kCropCmdZoomOut, &CCropMt::OnZoomOut)
    ON_COMMAND(kCropCmdRotateAnticlockwise, &CCropMt::OnRotateAnticlockwise)
    ON_COMMAND(kCropCmdRotateClockwise, &CCropMt::OnRotateClockwise)
    ON_COMMAND(kCropCmdThirdsGrid, &CCropMt::OnToggleThirdsGrid)
    ON_UPDATE_COMMAND_UI(kCropCmdThirdsGrid, &CCropMt::OnUpdateThirdsGrid)
    ON_COMMAND(kCropCmdSelectGroup, &CCropMt::OnBack)
    ON_COMMAND(kCropCmdBack, &CCropMt::OnBack)
    ON_COMMAND(kCropCmdShape, &CCropMt::OnCropShape)
    ON_UPDATE_COMMAND_UI(kCropCmdShape, &CCropMt::OnUpdateCropShape)
    ON_COMMAND_RANGE(1415, 1415, &CCropMt::OnCropShapeFlyout)
    ON_COMMAND_RANGE(1377, 1380, &CCropMt::OnCropShapeFlyout)
    ON_COMMAND_RANGE(1382, 1386, &CCropMt::OnCropShapeFlyout)
    ON_COMMAND_RANGE(1388, 1391, &CCropMt::OnCropShapeFlyout)
    ON_COMMAND_RANGE(1400, 1401, &CCropMt::OnCropShapeFlyout)
    ON_COMMAND_RANGE(1406, 1407, &CCropMt::OnCropShapeFlyout)
    ON_COMMAND_RANGE(2064, 2064, &CCropMt::OnCropShapeFlyout)
    ON_UPDATE_COMMAND_UI_RANGE(1415, 1415, &CCropMt::OnUpdateCropShape)
    ON_UPDATE_COMMAND_UI_RANGE(1377, 1380, &CCropMt::OnUpdateCropShape)
    ON_UPDATE_COMMAND_UI_RANGE(1382, 1386, &CCropMt::OnUpdateCropShape)
    ON_UPDATE_COMMAND_UI_RANGE(1388, 1391, &CCropMt::OnUpdateCropShape)
    ON_UPDATE_COMMAND_UI_RANGE(1400, 1401, &CCropMt::OnUpdateCropShape)
    ON_UPDATE_COMMAND_UI_RANGE(1406, 1407, &CCropMt::OnUpdateCropShape)
    ON_UPDATE_COMMAND_UI_RANGE(2064, 2064, &CCropMt::OnUpdateCropShape)
END_MESSAGE_MAP()

CCropMt::CCropMt() = default;
CCropMt::~CCropMt() = default;

// ---- Switching ----

void CCropMt::OnActivate()
{
    // The view also deactivates and activates its tool around every change of the selection; only a real
    // switch to this tool sets the crop up.
    if (!m_active && !m_leaving) {
        m_active = true;
        CSelection* current = selection();
        const CPtr<CBaseDo> single = CropSingle(current);
        if (const CPtr<CPortholeDo> frame = single ? single.Cast<CPortholeDo>() : CPtr<CPortholeDo>();
            frame && frame->GetStyle() == CPortholeDo::Cropped) {
            // The flag works once: it is cleared here, and the group is remembered so that
            // AdaptToSelection keeps the tool while the group itself stays selected.
            if (GetCropToolReturn()) {
                SetCropToolReturn(false);
                m_returnedGroup = single;
            } else if (const CPtr<CBaseDo> shape = frame->GetContent()) {
                // The shape inside the frame is selected, because GetCropGroup and the commands
                // find the frame as the parent of the selected object.
                CDocChangeScope scope(GetDocument());
                current->SelectOnly(shape);
            }
        } else if (single && !CropFrameOf(single)) {
            // The document is not touched yet, so picking the tool and leaving it again without
            // doing anything makes no crop and no undo step.
            MarkCropPending();
        }
        m_cropShapeMode = false;
    }
    CSelectMt::OnActivate();
}

void CCropMt::OnDeactivate()
{
    // The crop is left in OnToolChange, which only a real switch calls.
    CSelectMt::OnDeactivate();
}

void CCropMt::OnToolChange(IViewMouseTool* next)
{
    // Without m_active there was no set-up to take back, and a switch to this same tool is no
    // leaving.
    if (next != this && m_active) {
        // Selection changes made while leaving must not set the crop up again or hand over.
        m_leaving = true;
        SetCropEdit(false);
        // A crop that is still pending is dropped, not carried out.
        m_pendingObject = nullptr;
        CSelection* current = selection();
        const CPtr<CBaseDo> single = CropSingle(current);
        if (const CPtr<CPortholeDo> frame = CropFrameOf(single)) {
            // The next tool sees the whole crop group.
            CDocChangeScope scope(GetDocument());
            current->SelectOnly(CPtr<CBaseDo>(frame));
        }
        m_leaving = false;
        m_active = false;
        m_returnedGroup = nullptr;
    }
    CSelectMt::OnToolChange(next);
}

bool CCropMt::AdaptToSelection()
{
    // Changes the tool makes itself, and those while a crop is pending or the tool is not set up,
    // must not lead to another tool being chosen.
    if (m_converting || m_leaving || IsInCropEdit() || !m_active)
        return true;
    const CPtr<CBaseDo> single = CropSingle(selection());
    // Back from the content keeps the group itself selected with this tool.
    if (m_returnedGroup && single == m_returnedGroup)
        return true;
    // The selection has moved on from the returned group, so the exception ends; selecting that
    // group again later gets the normal treatment.
    m_returnedGroup = nullptr;
    // The crop shape being selected is the tool's normal state; the cropped objects in the same
    // frame do not pass this test and go to the base class.
    if (const CPtr<CPortholeDo> frame = CropFrameOf(single); frame && frame->GetContent() == single)
        return true;
    return CSelectMt::AdaptToSelection();
}

// ---- Crop operations ----

CPtr<CBaseDo> CCropMt::GetCropGroup() const
{
    return CPtr<CBaseDo>(CropFrameOf(CropSingle(GetSelection())));
}

// Only the object is recorded here; CropPendingObject does the work later and clears both marks.
void CCropMt::MarkCropPending()
{
    SetCropEdit(true);
    m_pendingObject = CropSingle(selection());
}

CPtr<CBaseDo> CCropMt::CreateDefaultCropShape() const
{
    CSelection* current = GetSelection();
    if (!current || current->IsEmpty())
        return nullptr;
    CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
    shape->SetShapeType(0);
    // Fitted with an identity transform, as InsertCropShape gives the inserted copy the object's
    // own transform afterwards. Applying it here as well would turn or move the shape twice.
    shape->FitShapeToRect(current->GetFrameRect(true), O2DLtGeneral());
    // OnUpdateCropShape reads this mark: once the crop exists, Crop Shape is enabled just for
    // shapes that carry it.
    shape->SetAutogeneratedCropWindow(true);
    return CPtr<CBaseDo>(shape);
}

void CCropMt::CropPendingObject()
{
    CSelection* current = selection();
    const CPtr<CBaseDo> object = CropSingle(current);
    if (!object)
        return;
    // Set for the whole conversion, during which the selection goes from the object to the shape,
    // to both, and on to the result.
    m_converting = true;
    if (const CPtr<CBaseDo> shape = CreateDefaultCropShape()) {
        const CPtr<CBaseDo> parent = object->GetParent();
        // One above the object, so the shape lies directly over it: with the object at 3 the shape
        // goes in at 4. Without a parent the position is not used.
        const int position = parent ? object->GetZOrder() + 1 : -1;
        if (const CPtr<CBaseDo> inserted = InsertCropShape(shape, *current, parent, position)) {
            CDocChangeScope scope(GetDocument());
            // Selects the shape instead of the frame, so that the caller's next step finds the
            // frame through its parent.
            current->SelectOnly(inserted);
        }
    }
    // The pending state ends even when no shape could be inserted, so a failed crop is not tried
    // again by the next command.
    SetCropEdit(false);
    m_pendingObject = nullptr;
    m_converting = false;
}

CPtr<CBaseDo> CCropMt::InsertCropShape(const CPtr<CBaseDo>& shape, CSelection& selection, const CPtr<CBaseDo>& parent,
                                       int position)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    const CPtr<CBaseDo> object = CropSingle(&selection);
    // Everything needed is checked before the group opens, so a refusal leaves no trace in the
    // undo history.
    if (!shape || !object || !view || !document)
        return nullptr;
    const int spread = selection.GetSpreadIndex() >= 0 ? selection.GetSpreadIndex() : view->GetCurrentSpreadIndex();
    // Inserting the shape and cropping to it become one undo step.
    const CCmdGroupScope group(document);
    // The caller's shape stays out of the document; a copy goes in and carries the mark for
    // generated crop shapes.
    CPtr<CBaseDo> copy = shape->Duplicate(false);
    copy->SetAutogeneratedCropWindow(true);
    // The shape covers the object as the object lies on the page; it is inserted as it is, without the
    // placement a new object gets on a projection plane or in a turned view.
    copy->Transform(object->GetLocalTransform());
    const QString text = LoadResString(kCropUndoText);
    if (parent)
        view->InsertNewObjectAt(document, copy, position, text, parent->GetLayer(), parent, false, false);
    else
        view->InsertNewObject(document, copy, text, object->GetLayer(), false, false);
    // Inserting selects the shape; the object joins it.
    selection.SelectOnlyOnSpread(copy, spread);
    selection.AddObjectOnSpread(object, spread);
    // Cropping to the top object takes the objects bottom first, the shape (on top) last.
    selection.SortByDepth(false);
    // The crop itself is done by the arrange command, which works on the current selection. That
    // makes the two selected objects and their order its input, so nothing may change the
    // selection between the sort and this call.
    view->OnCmdMsg(ID_ARRANGE_PORTHOLE_CROP_TOP, CN_COMMAND, nullptr, nullptr);
    // What is returned is the inserted shape and not the crop frame.
    return copy;
}

// Does nothing when no crop is pending, so commands can call it without asking first.
void CCropMt::cropPendingFirst()
{
    if (IsInCropEdit())
        CropPendingObject();
}

void CCropMt::ZoomContents(double factor)
{
    CSelection* current = selection();
    if (!current || current->IsEmpty())
        return;
    // Must come before the bounds are read: cropping changes the selection from the bare object to
    // the crop shape.
    cropPendingFirst();
    current->UpdateBounds();
    const CRect bounds = current->GetBounds();
    // The centre of the shape is the fixed point, so what shows in the middle of the crop stays
    // there: at a factor of 1.1, a spot 100 to the right of it moves to 110.
    const CPoint centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    if (CVantilDoc* document = GetDocument())
        document->DoCommand(MakePtr<CCmdCropZoom>(O2DLtGeneral(centre, O2DLtScale(factor, factor))));
    current->MarkChanged(false);
    current->UpdateBounds();
    if (CVantilDoc* document = GetDocument()) {
        // The redraw covers the selection's visual bounds, taken after they were brought up to
        // date.
        CViewRedrawHint hint(CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kArea,
                             CSpreadRect(current->GetSpreadIndex(), current->GetVisualBounds(), true));
        document->BroadcastHint(Broadcast::Redraw, &hint);
    }
}

void CCropMt::RotateContents(int angle)
{
    CSelection* current = selection();
    if (!current || current->IsEmpty())
        return;
    // As in ZoomContents, a pending crop comes first, so that the turn is about the centre of the
    // crop shape.
    cropPendingFirst();
    current->UpdateBounds();
    const CRect bounds = current->GetBounds();
    const CPoint centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    if (CVantilDoc* document = GetDocument())
        document->DoCommand(MakePtr<CCmdCropRotate>(O2DLtGeneral(centre, O2DLtRotate(angle))));
    current->MarkChanged(false);
    current->UpdateBounds();
    if (CVantilDoc* document = GetDocument()) {
        CViewRedrawHint hint(CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kArea,
                             CSpreadRect(current->GetSpreadIndex(), current->GetVisualBounds(), true));
        document->BroadcastHint(Broadcast::Redraw, &hint);
    }
}

void CCropMt::ChangeCropShape(int type)
{
    CSelection* current = selection();
    const CPtr<CBaseDo> old = CropSingle(current);
    const CPtr<CPortholeDo> frame = CropFrameOf(old);
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!frame || !view || !document)
        return;
    // The shape already has this type, so nothing is rebuilt and no undo step is made.
    if (const CPtr<CQShapeDo> quick = old.Cast<CQShapeDo>(); quick && quick->GetShapeType() == type)
        return;
    // The spread and the layer are read now, because deleting the old shape empties the selection
    // and dissolves the frame they come from.
    const int spread = current->GetSpreadIndex() >= 0 ? current->GetSpreadIndex() : view->GetCurrentSpreadIndex();
    const CPtr<CLayer> layer = frame->GetLayer();
    // The selection empties and refills on the way: the tool stays through it.
    m_converting = true;
    // Held in an optional so that the group can be closed at a chosen point, before m_converting
    // is cleared.
    std::optional<CCmdGroupScope> group(std::in_place, document, LoadResString(kChangeCropShapeText));
    CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
    shape->SetShapeType(type);
    shape->FitShapeToRect(current->GetFrameRect(false), O2DLtGeneral());
    shape->SetAutogeneratedCropWindow(true);
    // The new shape is fitted without a transform and then takes over the old one's, so a rotated
    // crop keeps its angle.
    shape->Transform(old->GetLocalTransform());
    // Collected before the delete, after which the frame can no longer be asked for its objects.
    std::vector<CPtr<CBaseDo>> cropped;
    for (const CPtr<CBaseDo>& child : frame->GetObjects()) {
        if (child && child != old)
            cropped.push_back(child);
    }
    // Removing the old shape dissolves the frame; the new shape crops the same objects again.
    document->DoCommand(MakePtr<CCmdDelete>());
    view->InsertNewObject(document, CPtr<CBaseDo>(shape), LoadResString(kCropShapeUndoText), layer, false, false);
    // The crop command takes its input from the selection: the new shape plus the released
    // objects, sorted so that the shape on top comes last, as in InsertCropShape.
    current->SelectOnlyOnSpread(CPtr<CBaseDo>(shape), spread);
    for (const CPtr<CBaseDo>& child : cropped)
        current->AddObjectOnSpread(child, spread);
    current->SortByDepth(false);
    view->OnCmdMsg(ID_ARRANGE_PORTHOLE_CROP_TOP, CN_COMMAND, nullptr, nullptr);
    // When the crop has worked, the frame is the single selected object; its content is selected
    // instead, to restore the state the other commands expect.
    if (const CPtr<CPortholeDo> made = CropSingle(current).Cast<CPortholeDo>()) {
        if (const CPtr<CBaseDo> content = made->GetContent()) {
            CDocChangeScope scope(document);
            current->SelectOnly(content);
        }
    }
    view->SetMouseToolByClass(GetToolClassName(), true);
    group.reset();
    m_converting = false;
}

void CCropMt::SetCropShapeMode(bool on)
{
    if (m_cropShapeMode == on)
        return;
    m_cropShapeMode = on;
    RedrawOverlay();
}

// The pan of a crop group's content: a copy of the group follows the mouse in the overlay (the real one hidden
// from the document's drawing), and the release submits one "crop pan" by the offset. Shift keeps it on an axis.
class CCropMt::CPanDrag : public CToolDrag {
public:
    explicit CPanDrag(CCropMt& tool) : m_tool(tool) {}

    void Start() override
    {
        // The tool lock covers the drag's points, which RenderToolFeedback reads through
        // GetPanOffset while holding the same lock.
        std::lock_guard lock(m_tool.GetToolLock());
        m_tool.SetOverlayDirty(true);
        // The spread is fixed at the press. Later positions are converted with it even when the
        // mouse is over another spread, so start and current stay comparable.
        m_spread = m_tool.GetSpreadIndexAt(m_tool.GetDragStart());
        m_start = m_current = inSpread(m_tool.GetDragStart());
        if (SnappingManager* snap = m_tool.snapping())
            snap->SetConstraintOrigin(m_start);
    }

    void Move(UINT flags) override
    {
        CPoint current = inSpread(m_tool.GetDragCurrent());
        CSize offset(0, 0);
        SnappingManager* snap = m_tool.snapping();
        // ConstrainToAxis gives a correction instead of a position, hence the addition: a move by
        // (100, 8) held to the horizontal needs (0, -8).
        if ((flags & MK_SHIFT) && snap && snap->ConstrainToAxis(current, offset, SnapModifier::Shift))
            current += offset;
        // The conversion and snapping are done before the lock is taken, so it is held just for
        // the assignment.
        std::lock_guard lock(m_tool.GetToolLock());
        m_current = current;
    }

    void Finish(UINT) override { m_tool.finishPan(GetOffset()); }
    // The group draws again in place and nothing is submitted.
    void Cancel() override { m_tool.finishPan(CSize(0, 0)); }

    CSize GetOffset() const { return m_current - m_start; }

private:
    CPoint inSpread(const CPoint& tile) const
    {
        CPoint point = tile;
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(point);
        return point;
    }

    CCropMt& m_tool;
    int m_spread = -1;
    CPoint m_start;
    CPoint m_current;
};

// Any other drag, or none, counts as no movement.
CSize CCropMt::GetPanOffset() const
{
    const auto* pan = dynamic_cast<const CPanDrag*>(GetDrag());
    return pan ? pan->GetOffset() : CSize(0, 0);
}

// ---- Press and the pan drag ----

void CCropMt::OnButtonDown(UINT flags, const CPoint& point)
{
    // Kept in a local, because cropping the pending object changes the selection and with it,
    // possibly, the hit mode the press was made in.
    const int mode = m_hitMode;
    const bool onSelection = mode == HitMode::MoveArea || mode == HitMode::Border;
    // A handle needs the crop too, so that its drag resizes the crop shape and not the uncropped
    // object.
    if (IsInCropEdit() && (onSelection || mode == HitMode::Handle))
        CropPendingObject();
    // Asked after the conversion, which creates the group. If there is still none, the press is an
    // ordinary one for the base class.
    if (onSelection && GetCropGroup()) {
        BeginDragInMode(kHitPan, flags, point);
        return;
    }
    CSelectMt::OnButtonDown(flags, point);
}

std::unique_ptr<CToolDrag> CCropMt::MakeDrag(int hitMode)
{
    if (hitMode == kHitPan)
        return std::make_unique<CPanDrag>(*this);
    return CSelectMt::MakeDrag(hitMode);
}

void CCropMt::finishPan(const CSize& offset)
{
    // The group is made visible again before the pan command runs. It is null when the drag ended
    // before the overlay was drawn once.
    if (m_hiddenGroup) {
        DrawingHidden::Set(m_hiddenGroup.get(), false);
        m_hiddenGroup = nullptr;
    }
    {
        // RenderToolFeedback uses the copy under this lock.
        std::lock_guard lock(GetToolLock());
        m_panCopy = nullptr;
    }
    CVantilView* view = GetView();
    CSelection* current = selection();
    if (view)
        view->HideSelection(true, false);
    if (current)
        current->RefreshObjects(false, false);
    // A cancelled pan and one that ended where it began both stop here, after the clean-up but
    // without an undo step.
    if (offset == CSize(0, 0))
        return;
    if (CVantilDoc* document = GetDocument())
        document->DoCommand(MakePtr<CCmdCropPan>(O2DLtGeneral(O2DLtTranslate(offset))));
}

void CCropMt::ResetDragState()
{
    // Remembered before the base class resets its state, since the steps after that call still
    // depend on it.
    const bool panned = m_hitMode == kHitPan;
    if (panned)
        SetOverlayDirty(false);
    CSelectMt::ResetDragState();
    if (panned)
        SetHitMode(HitMode::None);
}

// ---- Overlay ----

CPtr<CBaseDo> CCropMt::makePanCopy(const CBaseDo& group, const O2DLtGeneral& spreadToDevice) const
{
    CPtr<CBaseDo> copy = const_cast<CBaseDo&>(group).Clone();
    if (!copy)
        return nullptr;
    // The copy shares the pictures' resources, except that a photo much larger than it shows is reduced once to
    // its size on the device: every move then draws a picture of about the size it shows, not the whole photo.
    for (const CPtr<CBaseDo>& child : CCmdCropTransformBase::CroppedChildrenOf(*copy)) {
        // Children that are not pictures, or have no bitmap, stay in the copy as they were cloned.
        const CPtr<CNewBitmapDo> picture = child.Cast<CNewBitmapDo>();
        const CPtr<OrvexGDI::BitmapResource> resource = picture ? picture->GetBitmapResource() : nullptr;
        const CPtr<OrvexGDI::CLtBitmap> bitmap = resource ? resource->GetLtBitmap() : nullptr;
        if (!bitmap)
            continue;
        // The frame goes through the picture's own transform and on to the device, which gives the
        // size in device pixels that the picture really takes up.
        CRect shown = picture->GetFrameRect();
        O2DLtGeneral toDevice = picture->GetLocalTransform();
        toDevice += spreadToDevice;
        toDevice.ApplyToMaxRect(shown);
        shown.NormalizeRect();
        // Reduced to the size it shows, only when that saves much and stays small; else shared.
        const double scale = std::max(double(std::max<LONG>(1, shown.Width())) / bitmap->GetWidth(),
                                      double(std::max<LONG>(1, shown.Height())) / bitmap->GetHeight());
        // The scale is the larger of the two ratios, so neither side falls below its shown size. A
        // bitmap of 4000 x 3000 shown at 800 x 300 has ratios 0.2 and 0.1, and is reduced to 800 x
        // 600.
        const int width = std::max(1, int(std::ceil(bitmap->GetWidth() * scale)));
        const int height = std::max(1, int(std::ceil(bitmap->GetHeight() * scale)));
        // The second test limits memory: 8000 x 6000 at a scale of 0.4 would be 3200 x 2400, about
        // 7.7 million pixels, so that picture stays shared.
        if (scale > kPanCopyReduceBelow || double(width) * height > kPanCopyMaxPixels)
            continue;
        const CPtr<OrvexGDI::CLtBitmap> reduced = bitmap->CreateResizedClone(width, height, 1);
        if (!reduced)
            continue;
        // The resolution shrinks with the pixels, so the physical size stays: 4000 pixels at 300
        // dpi and 800 pixels at 60 dpi are equally wide.
        reduced->SetResolution(int(std::lround(bitmap->GetXDpi() * scale)), int(std::lround(bitmap->GetYDpi() * scale)));
        CPtr<OrvexGDI::BitmapResource> small = MakePtr<OrvexGDI::BitmapResource>();
        small->Attach(reduced.get());
        picture->SetResource(CPtr<OrvexGDI::DocResource>(small.get()), false);
    }
    return copy;
}

void CCropMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    CSelectMt::RenderToolFeedback(context);
    CSelection* current = GetSelection();
    if (!context || m_hitMode != kHitPan || IsPanning() || !current || current->IsEmpty())
        return;
    if (!OC_VERIFY(current->GetCount() == 1))
        return;
    const CPtr<CBaseDo> group = GetCropGroup();
    if (!OC_VERIFY(group))
        return;
    CPtr<CBaseDo> copy;
    O2DLtGeneral toTile;
    {
        std::lock_guard lock(GetToolLock());
        // Adding the context's view transform makes the zoom part of the comparison below, so a
        // copy whose pictures were reduced for one zoom is not used at another.
        toTile = GetSpreadToTileTransform(current->GetSpreadIndex(), true);
        O2DLtGeneral toDevice = toTile;
        toDevice += context->GetViewTransform();
        // One copy of the crop group for the whole drag (again after a zoom), moved by what the pan added.
        if (!m_panCopy || !m_panCopyDevice.IsAlmostEqual(toDevice, 1e-9)) {
            // A new copy starts at the group's unmoved position. Setting its offset to zero makes
            // the code below apply the whole pan to it at once.
            m_panCopy = makePanCopy(*group, toDevice);
            m_panCopyDevice = toDevice;
            m_panCopyOffset = CSize(0, 0);
        }
        copy = m_panCopy;
        const CSize offset = GetPanOffset();
        // The copy is moved by the difference from its last offset: if it stands at (20, 0) and
        // the pan is at (30, 0), it moves by (10, 0). Just the cropped children move, while the
        // crop shape stays.
        if (copy && offset != m_panCopyOffset) {
            const O2DLtGeneral step{O2DLtTranslate(offset - m_panCopyOffset)};
            for (const CPtr<CBaseDo>& child : CCmdCropTransformBase::CroppedChildrenOf(*copy))
                child->Transform(step);
            copy->InvalidateCachedGeometry();
            m_panCopyOffset = offset;
        }
    }
    // Drawing uses the local pointer after the lock is released, so finishPan does not have to
    // wait for it.
    if (copy) {
        OrvexGDI::CTransformSession session(*context, toTile);
        copy->Draw(context);
    }
    // Runs once per drag, as the flag is cleared at the end. The group is hidden after the copy
    // has been drawn, remembered for finishPan to show again, and its area is queued so that the
    // document is redrawn without it.
    if (m_dragHandled) {
        // First pass of the drag: from now on the copy stands in for the real group.
        DrawingHidden::Set(group.get(), true);
        m_hiddenGroup = group;
        if (CVantilView* view = GetView())
            view->ShowSelection(false);
        if (CSelection* live = selection())
            live->RefreshObjects(true, false);
        if (CVantilView* view = GetView())
            view->QueueInvalidRect(current->GetSpreadIndex(), group->GetBounds());
        m_dragHandled = false;
    }
}

CRect CCropMt::GetFeedbackBounds() const
{
    CRect bounds = CSelectMt::GetFeedbackBounds();
    // Outside a pan there is no copy in the overlay, and the base class's bounds are enough.
    if (m_hitMode != kHitPan || !m_dragging)
        return bounds;
    const CPtr<CBaseDo> group = GetCropGroup();
    CSelection* current = GetSelection();
    if (!group || !current)
        return bounds;
    // The copy is clipped to the crop shape, which does not move: the group's area covers every position.
    CRect area = group->GetBounds();
    GetSpreadToTileTransform(current->GetSpreadIndex(), true).ApplyToMaxRect(area);
    area.NormalizeRect();
    bounds.NormalizeRect();
    return UnionOf(bounds, area);
}

std::array<CCropMt::GridLine, 4> CCropMt::ThirdsGridLines(const CRect& r)
{
    // The far lines are measured from the far edges, so a rounding rest falls into the middle
    // third: a width of 100 gives lines at 33 and 67, with 34 between them.
    const int w3 = (r.right - r.left) / 3;
    const int h3 = (r.bottom - r.top) / 3;
    return {{
        {CPoint(r.left + w3, r.top + kThirdsInset), CPoint(r.left + w3, r.bottom - kThirdsInset)},
        {CPoint(r.right - w3, r.top + kThirdsInset), CPoint(r.right - w3, r.bottom - kThirdsInset)},
        {CPoint(r.left + kThirdsInset, r.top + h3), CPoint(r.right - kThirdsInset, r.top + h3)},
        {CPoint(r.left + kThirdsInset, r.bottom - h3), CPoint(r.right - kThirdsInset, r.bottom - h3)},
    }};
}

void CCropMt::RenderSelectionOutlines(OrvexGDI::CAlphaBitmapRC* context, bool skipLarge)
{
    CSelectMt::RenderSelectionOutlines(context, skipLarge);
    CSelection* current = GetSelection();
    if (!m_thirdsGrid || !context || !current || current->IsEmpty())
        return;
    const CRect bounds = current->GetFrameRect();
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(kThirdsColour, BYTE(255), double(kThirdsLineWidth)));
    // The grid is computed on the untransformed frame and drawn through the object's transform, so
    // it turns with a rotated crop.
    OrvexGDI::CTransformSession object(*context, current->GetObjectTransform());
    for (const GridLine& line : ThirdsGridLines(bounds))
        CropDrawLine(*context, line.first, line.second);
}

std::pair<unsigned, DragKind> CCropMt::HitTestHandles(const CPoint& tile) const
{
    const std::pair<unsigned, DragKind> handle = CSelectMt::HitTestHandles(tile);
    // A scale handle found by the base class stands. Otherwise the crop marks are tried, which
    // reach out beyond the handle, and a hit on one takes precedence over what the base class
    // found.
    if (handle.second == DragKind::Scale)
        return handle;
    const HandleGeometry::HandleList handles = GetScaleHandles();
    const O2DLtGeneral toTile = frameToTile();
    // The marks as drawn: the handle's size is the one its picture is drawn at.
    const int h = 2 * std::max(1, pixelsToTile(GetHandleSize()) / 2);
    const int reach = pixelsToTile(3);
    for (std::size_t i = 0; i < handles.points.size() && i < handles.kinds.size(); ++i) {
        CPoint centre = handles.points[i];
        toTile.ApplyTo(centre);
        for (const CropMark& mark : CropMarksOf(handles.kinds[i], centre, h)) {
            if (CropNearSegment(tile, mark.first, mark.second, reach))
                return {handles.kinds[i], DragKind::Scale};
        }
    }
    return handle;
}

void CCropMt::RenderHandle(OrvexGDI::CRenderContextStack& context, unsigned kind, const CRect& r) const
{
    // The rectangle may be upside down in tile space, which would make the height negative and
    // point the marks inwards.
    const int h = std::abs(r.Height());
    const CPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const double line = std::max(1, pixelsToTile(1));
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(192), line));
    if (kind >= 1 && kind <= 8) {
        for (const CropMark& mark : CropMarksOf(kind, c, h))
            CropDrawLine(context, mark.first, mark.second);
    } else {
        context.Rectangle(r);
    }
    CRect inner = r;
    const int deflate = static_cast<int>(h / 1.2);
    inner.InflateRect(-std::min(deflate, r.Width() / 2), -std::min(deflate, h / 2));
    context.Rectangle(inner);
}

void CCropMt::AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after)
{
    CSelectMt::AddCanvasButtons(captions, icons, after);
    // The tool's buttons follow those of the base class, and are added just on the later of the
    // two passes.
    if (!after)
        return;
    captions.push_back(int(kCropCmdSelectTool));
    for (const UINT id : {kCropCmdRotateAnticlockwise, kCropCmdRotateClockwise, kCropCmdZoomIn, kCropCmdZoomOut})
        icons.push_back(int(id));
}

std::vector<int> CCropMt::BuildContextBarCommands(int* helpTopic) const
{
    if (helpTopic)
        *helpTopic = 51;
    return {int(kCropCmdTool), 0, int(kCropCmdShape), 0, int(kCropCmdLabel), int(kCropCmdZoomIn),
            int(kCropCmdZoomOut), int(kCropCmdRotateAnticlockwise), int(kCropCmdRotateClockwise), 0,
            int(kCropCmdThirdsGrid), 0, int(kCropCmdSelectGroup), 0, int(kCropCmdRemoveCrop)};
}

void CCropMt::BuildContextBar()
{
    int topic = 0;
    for (const int command : BuildContextBarCommands(&topic))
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(topic);
}

void CCropMt::OnContextBarBuilt()
{
    const CPtr<CBaseDo> single = CropSingle(GetSelection());
    // Takes over the type of the selected crop shape, so the Crop Shape button starts from the
    // current one. A pending object is left out: it is what will be cropped, and its own form says
    // nothing about the crop.
    const CPtr<CQShapeDo> quick = single ? single.Cast<CQShapeDo>() : CPtr<CQShapeDo>();
    if (quick && single != m_pendingObject)
        m_cropShapeType = quick->GetShapeType();
}

bool CCropMt::GetCursor(HCURSOR& out) const
{
    // Inside the selection and on its border the pan cursor appears before the press, since a
    // press there starts the pan.
    if (m_hitMode == HitMode::MoveArea || m_hitMode == HitMode::Border || m_hitMode == kHitPan) {
        out = LoadCursor(UINT(kCropPanCursor));
        return true;
    }
    if (m_hitMode == HitMode::Handle && GetDragKind() == DragKind::Scale) {
        out = LoadCursor(UINT(kCropScaleCursor));
        return true;
    }
    return CSelectMt::GetCursor(out);
}

bool CCropMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    switch (m_hitMode) {
    case HitMode::None: out = LoadResString(kCropIdleStatus); return true;
    case HitMode::MoveArea:
    case HitMode::Border: out = LoadResString(kCropPanStatus); return true;
    case HitMode::Handle: out = LoadResString(kCropHandleStatus); return true;
    case HitMode::Transform:
    case kHitPan: out = LoadResString(kCropCancelStatus); return true;
    // Goes directly to CBaseMt, so the texts of CSelectMt are not used for the remaining modes.
    default: return CBaseMt::GetStatusText(out, frame);
    }
}

// ---- Commands ----

void CCropMt::OnZoomIn() { ZoomContents(kCropZoomInFactor); }
void CCropMt::OnZoomOut() { ZoomContents(kCropZoomOutFactor); }
void CCropMt::OnRotateAnticlockwise() { RotateContents(kCropQuarterTurn); }
void CCropMt::OnRotateClockwise() { RotateContents(-kCropQuarterTurn); }

void CCropMt::OnToggleThirdsGrid()
{
    m_thirdsGrid = !m_thirdsGrid;
    RedrawOverlay();
}

void CCropMt::OnUpdateThirdsGrid(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_thirdsGrid ? 1 : 0);
}

void CCropMt::OnBack()
{
    const CSelection* current = selection();
    if (!current || current->IsEmpty())
        return;
    // With the pending object cropped first, the base class starts from a crop shape inside its
    // group.
    cropPendingFirst();
    CSelectMt::OnBack();
}

void CCropMt::OnUpdateCropShape(CCmdUI* cmdUI)
{
    if (IsInCropEdit()) {
        // Crop Shape applies the shape the flyout shows.
        if (const IShapeFlyouts* flyouts = ShapeFlyouts::Get()) {
            // This update also sets the type, so that a click on Crop Shape applies the shape the
            // button is showing. Without a shown shape the previous type remains.
            if (const std::optional<int> shown = flyouts->GetFlyoutShape(kCropShapeFlyout, 0))
                m_cropShapeType = *shown;
        }
        cmdUI->Enable(TRUE);
        return;
    }
    const CPtr<CBaseDo> single = CropSingle(GetSelection());
    // Once a crop exists, the shape can be swapped just when it was generated by the tool, not
    // when an object drawn by the user does the cropping.
    cmdUI->Enable(single && single->IsAutogeneratedCropWindow() ? TRUE : FALSE);
}

void CCropMt::OnCropShape()
{
    const CSelection* current = selection();
    if (!current || current->IsEmpty())
        return;
    // ChangeCropShape needs a frame and returns without one, so the crop with the default shape is
    // made first. If that shape already has the wanted type, the change ends there.
    cropPendingFirst();
    ChangeCropShape(m_cropShapeType);
}

void CCropMt::OnCropShapeFlyout(UINT id)
{
    const bool listed = std::find(std::begin(kCropShapeFlyoutIds), std::end(kCropShapeFlyoutIds), id)
                        != std::end(kCropShapeFlyoutIds);
    const std::optional<int> type = listed ? QuickShapeTypeFromCommand(id) : std::nullopt;
    if (!type) {
        // The negated string literal is false, so this check fails whenever it is reached and
        // reports the text.
        OC_VERIFY(!"An invalid command was found in the crop shape flyout!");
        return;
    }
    // Stored before the selection is tested, so a choice made with nothing selected is still
    // remembered for the Crop Shape button.
    m_cropShapeType = *type;
    const CSelection* current = selection();
    if (!current || current->IsEmpty())
        return;
    cropPendingFirst();
    ChangeCropShape(*type);
}
