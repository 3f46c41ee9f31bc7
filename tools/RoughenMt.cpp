/*
 * Lets a vertical drag on the selection set how rough its outlines are, with a live preview, and
 * writes the result as one undo group. HitTest picks a mode for the pointer's place, OnButtonDown
 * turns it into a drag, MakeDrag supplies the RoughenDrag, and a release at a changed amount ends
 * in ApplyRoughen. The drag holds the preview outline in spread coordinates; the drawing and
 * bounds methods reach it through GetDrag and read it under the tool lock. The amounts where the
 * last drag began and ended outlive it, so that a later choice in the shape list can act on them.
 */
#include "tools/RoughenMt.h"

#include "blends/RoughenDo.h"
#include "controls/CommandIds.h"
#include "commands/CmdEditObject.h"
#include "commands/CmdReplaceObject.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/SelectionFeedback.h"
#include "document/VantilDoc.h"
#include "objects/BorderDo.h"
#include "objects/FilledDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/CursorImage.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/uicore/CmdUI.h"
#include "render/ObjectKinds.h"
#include "tools/PointerCursor.h"
#include "tools/ToolDrag.h"
#include "units/Units.h"
#include "view/ui/VantilView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace {

constexpr int kRoughenHelpTopic = 34;
constexpr unsigned kRoughenUndoText = 28;
constexpr unsigned kRoughenHereText = 33;
constexpr unsigned kRoughenRefusedText = 1505;
constexpr unsigned kRoughenIdleText = 1277;
constexpr unsigned kRougheningText = 78;
constexpr UINT kCmdRoughenTool = 1548;
// What the status line shows of the amount while dragging.
constexpr double kStatusAmountFactor = 0.15;

// What a press on the selection makes of an object: its container when it is one, a new one round a copy of it
// when it can be roughened, else nothing.
bool canBeRoughened(CBaseDo& object)
{
    // Accepted before the other tests, so a container that is already rough can be dragged again
    // whatever else it reports about itself.
    if (dynamic_cast<CRoughenDo*>(&object))
        return true;
    // Tested ahead of the filled and container types, so that a web object or border is turned
    // down even if it is also one of those.
    if (object.IsWebObject() || dynamic_cast<CBorderDo*>(&object))
        return false;
    return dynamic_cast<CFilledDo*>(&object) || dynamic_cast<CContainerDo*>(&object);
}

// Objects whose presence in the selection refuses the tool altogether.
bool refusesRoughen(const CBaseDo& object)
{
    // Stricter in effect than a false canBeRoughened: that only skips the one object, while a
    // single object matched here makes CanRoughenSelection fail for the whole selection.
    if (object.IsWebObject() || object.IsGuideOverlay() || dynamic_cast<const CBorderDo*>(&object))
        return true;
    for (const char* kind : {ObjectKind::ClipFrame, ObjectKind::Porthole, ObjectKind::KeyCamera,
                             ObjectKind::MovieClip, ObjectKind::Stencil}) {
        if (ObjectKind::Is(&object, kind))
            return true;
    }
    return false;
}

// A jagged line at the pointer's foot: a drag here roughens.
void roughenCursorBadge(QPainter& painter)
{
    // Starts at mid height and zigzags between y 19.5 and y 28.5. Each pass moves 4 to the right,
    // so the teeth run from x 14.5 to x 28.5 before the line returns to mid height at 29.5.
    QPainterPath teeth(QPointF(12.5, 24.5));
    for (int i = 0; i < 4; ++i) {
        teeth.lineTo(QPointF(14.5 + 4 * i, 19.5));
        teeth.lineTo(QPointF(16.5 + 4 * i, 28.5));
    }
    teeth.lineTo(QPointF(29.5, 24.5));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawPath(teeth);
}

} // namespace

// The drag: previews the roughened outlines of the selection at the amount under the pointer; the release
// applies the amount when it changed.
class CRoughenMt::RoughenDrag : public CToolDrag {
public:
    explicit RoughenDrag(CRoughenMt& tool) : m_tool(tool) {}

    void Start() override
    {
        // Both amounts start equal, so a release without any Move finds no change in Finish and
        // leaves the document alone.
        m_start = m_amount = m_tool.startAmount();
        m_tool.m_lastStart = m_tool.m_lastAmount = m_start;
        // A negative index, meaning no spread, becomes 0 so that the transforms get a usable
        // index.
        m_spread = std::max(m_tool.GetSelectionSpreadIndex(), 0);
        // Previews are made on copies: the document stays as it is until the release.
        if (CSelection* selection = m_tool.GetSelection()) {
            for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
                if (!object || !canBeRoughened(*object))
                    continue;
                // A container already in the selection is previewed as it is, the amount being
                // passed in on each Move. A plain object gets a temporary container round its
                // clone.
                if (auto* roughen = dynamic_cast<CRoughenDo*>(object.get()))
                    m_previews.push_back(CPtr<CRoughenDo>(roughen));
                else
                    m_previews.push_back(MakePtr<CRoughenDo>(object->Clone(), m_tool.GetShape()));
            }
        }
    }

    void Move(UINT) override
    {
        // Worked out from the press each time rather than added to the last amount, so returning
        // to the height of the press gives exactly the starting amount again.
        m_amount = DragAmount(m_start, toSpread(m_tool.GetDragStart()), toSpread(m_tool.GetDragCurrent()));
        O2DOutline outline;
        // At least 1, because a screen pixel can come to less than one tile unit when zoomed in.
        const int tolerance = std::max(1, m_tool.PixelsToTile(1));
        for (const CPtr<CRoughenDo>& preview : m_previews)
            preview->GetPreviewOutline(outline, tolerance, m_amount);
        {
            // The outline is built before the lock is taken; only handing it over is locked, so
            // the methods that draw it wait as briefly as possible.
            std::lock_guard lock(m_tool.GetToolLock());
            m_outline = std::move(outline);
        }
        m_tool.RedrawOverlay();
        m_tool.UpdateFeedback(MouseFeedback::StatusText);
    }

    void Finish(UINT) override
    {
        // The preview goes first, so it is no longer drawn over the objects that ApplyRoughen
        // changes.
        clearOutline();
        m_tool.m_lastAmount = m_amount;
        // The exact comparison of doubles works because a net movement of zero adds exactly 0 to
        // m_start.
        if (m_amount != m_start)
            m_tool.ApplyRoughen(m_amount);
    }

    // m_lastAmount is not written here, so it keeps the starting amount that Start gave it.
    void Cancel() override { clearOutline(); }

    // Under the tool lock.
    const O2DOutline& Outline() const { return m_outline; }
    int Spread() const { return m_spread; }
    double Amount() const { return m_amount; }

private:
    // Uses the spread fixed in Start, so both ends of the drag are measured in the same
    // coordinates.
    CPoint toSpread(const CPoint& tile) const
    {
        CPoint at = tile;
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(at);
        return at;
    }

    // The redraw is requested once the lock is free again, because RenderToolFeedback takes the
    // same lock.
    void clearOutline()
    {
        {
            std::lock_guard lock(m_tool.GetToolLock());
            m_outline = O2DOutline();
        }
        m_tool.RedrawOverlay();
    }

    CRoughenMt& m_tool;
    std::vector<CPtr<CRoughenDo>> m_previews;
    // In spread coordinates and guarded by the tool lock. Empty until the first Move and again
    // after Finish or Cancel.
    O2DOutline m_outline;
    double m_start = 0;
    double m_amount = 0;
    int m_spread = 0;
};

BEGIN_MESSAGE_MAP(CRoughenMt, CBaseMt)
    ON_NOTIFY(CBN_XTP_EXECUTE, CRoughenMt::kShapeControl, &CRoughenMt::OnShapeNotify)
    ON_UPDATE_COMMAND_UI(CRoughenMt::kShapeControl, &CRoughenMt::OnUpdateShape)
END_MESSAGE_MAP()

CRoughenMt::CRoughenMt()
{
    // The initialiser of a static local runs once, so the cursors are registered by the first tool
    // constructed and not again by later ones.
    static const bool registered = [] {
        RegisterCursorImage(kRoughenCursor, PointerCursorWithBadge(roughenCursorBadge), QPoint(1, 1));
        RegisterCursorShape(kRefusedCursor, Qt::ForbiddenCursor);
        return true;
    }();
    (void)registered;
}

// With a start amount of 10, a drag from y 300 up to y 260 gives 10 + 40 * 0.5 = 30, and the same
// distance down gives -10: nothing is clamped here. The cast keeps halves, so 3 units count as
// 1.5.
double CRoughenMt::DragAmount(double startAmount, const CPoint& startSpread, const CPoint& currentSpread)
{
    return startAmount + (static_cast<double>(startSpread.y) - currentSpread.y) * 0.5;
}

void CRoughenMt::BuildContextBar()
{
    for (const int command : {int(kCmdRoughenTool), 0, int(kCmdRemoveRoughen), int(kShapeControl)})
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kRoughenHelpTopic);
}

void CRoughenMt::InitContextBarControl(CXTPControl* control)
{
    // The base runs first, so the range check below uses the count the list has after it. An
    // m_shape outside the list leaves the list's own choice in place.
    CBaseMt::InitContextBarControl(control);
    auto* shapes = dynamic_cast<CXTPControlComboBox*>(control);
    if (shapes && control->GetID() == int(kShapeControl) && m_shape >= 0 && m_shape < shapes->GetCount())
        shapes->SetCurSel(m_shape);
}

void CRoughenMt::OnShapeNotify(NMHDR* header, LRESULT*)
{
    auto* shapes = header ? dynamic_cast<CXTPControlComboBox*>(reinterpret_cast<NMXTPCONTROL*>(header)->pControl)
                          : nullptr;
    // With no current entry the index is negative, and the tool keeps the shape it had.
    if (!shapes || shapes->GetCurSel() < 0)
        return;
    // Stored before ApplyRoughen, which reads m_shape. After a drag from 20 to 35, picking another
    // shape applies it at 35. After a drag that began at 0, or before any drag, only the stored
    // shape changes.
    m_shape = shapes->GetCurSel();
    // Right after a fresh object was roughened the new shape waits for the next drag.
    if (PrepareRoughen() && m_lastStart > 0)
        ApplyRoughen(m_lastAmount);
}

void CRoughenMt::OnUpdateShape(CCmdUI* cmdUI)
{
    // Enabled even with nothing selected, since a shape chosen now still serves the next drag.
    cmdUI->Enable(TRUE);
}

bool CRoughenMt::CanRoughenSelection() const
{
    const CSelection* selection = GetSelection();
    if (!selection)
        return false;
    const CSelection::ObjectList& objects = selection->GetObjects();
    // One refusing object is enough to fail, and this is tested before looking for something to
    // roughen. Null entries are passed over in both searches.
    if (std::any_of(objects.begin(), objects.end(), [](const CPtr<CBaseDo>& o) { return o && refusesRoughen(*o); }))
        return false;
    return std::any_of(objects.begin(), objects.end(),
                       [](const CPtr<CBaseDo>& object) { return object && canBeRoughened(*object); });
}

bool CRoughenMt::PrepareRoughen() const
{
    // The selection is left as it is: what cannot be roughened leaves it only when the roughening is recorded.
    const CSelection* selection = GetSelection();
    // Locked objects are checked here but refusing ones are not: for a press in kHitRoughen mode
    // HitTest has already ruled those out through CanRoughenSelection.
    if (!selection || selection->IsEmpty() || selection->HasLockedObject())
        return false;
    const CSelection::ObjectList& objects = selection->GetObjects();
    return std::any_of(objects.begin(), objects.end(),
                       [](const CPtr<CBaseDo>& object) { return object && canBeRoughened(*object); });
}

void CRoughenMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty()) {
        CBaseMt::HitTest(flags, point, feedback);
        return;
    }
    // The bounds are brought up to date before they are read, so the test uses where the selection
    // is now.
    selection->UpdateBounds();
    CRect area = selection->GetBounds();
    GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true).ApplyToMaxRect(area);
    // Two pixels of margin, converted to tile units, keep the edge easy to hit at any zoom.
    const int grow = PixelsToTile(2);
    area.InflateRect(grow, grow);
    if (!area.PtInRect(point)) {
        CBaseMt::HitTest(flags, point, feedback);
        return;
    }
    const int before = GetHitMode();
    // The lock is tested first, so a locked selection shows as locked even if its objects could
    // also not be roughened.
    SetHitMode(selection->HasLockedObject() ? HitMode::Locked : CanRoughenSelection() ? kHitRoughen : kHitRefused);
    // Feedback is requested only when the mode changed, so moving about inside the selection does
    // not refresh the cursor and status text each time.
    feedback = before != GetHitMode() ? MouseFeedback::Cursor | MouseFeedback::StatusText : MouseFeedback::None;
}

void CRoughenMt::OnButtonDown(UINT flags, const CPoint& point)
{
    const int mode = GetHitMode();
    if (mode == kHitRoughen || mode == HitMode::Border) {
        // The press is used up even when PrepareRoughen says no; passing it on would let the base
        // tool act on it.
        if (PrepareRoughen())
            BeginDragInMode(kHitRoughenDrag, flags, point);
        return;
    }
    // Swallowed too, so a press on a refused selection starts no drag. Other modes, the locked one
    // among them, go to the base.
    if (mode == kHitRefused)
        return;
    CBaseMt::OnButtonDown(flags, point);
}

std::unique_ptr<CToolDrag> CRoughenMt::MakeDrag(int hitMode)
{
    if (hitMode == kHitRoughenDrag)
        return std::make_unique<RoughenDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

double CRoughenMt::startAmount() const
{
    const CSelection* selection = GetSelection();
    if (!selection)
        return 0;
    const CSelection::ObjectList& objects = selection->GetObjects();
    // Searched from the back, and the first object that can be roughened decides. A container at
    // 40 followed by a plain object gives 0; the other way round gives 40. Objects that cannot be
    // roughened are skipped.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (!*it || !canBeRoughened(**it))
            continue;
        const auto* roughen = dynamic_cast<const CRoughenDo*>(it->get());
        return roughen ? roughen->GetAmount() : 0;
    }
    return 0;
}

bool CRoughenMt::ApplyRoughen(double amount)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty() || selection->HasLockedObject())
        return false;
    // A copy of the list, so the loop does not depend on the live selection while commands change
    // the document.
    const std::vector<CPtr<CBaseDo>> objects = selection->GetObjects();
    const QString text = LoadResString(kRoughenUndoText);
    std::vector<CPtr<CBaseDo>> containers;
    // Pictures, web objects and the like are left as they are; only what is roughened changes, in this one step.
    CCmdGroupScope group(document, text);
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object || !canBeRoughened(*object))
            continue;
        if (auto* existing = dynamic_cast<CRoughenDo*>(object.get())) {
            // The new amount and style go onto a clone; the object itself is changed through the
            // command, which gets both.
            const CPtr<CBaseDo> state = existing->Clone();
            auto* edited = dynamic_cast<CRoughenDo*>(state.get());
            if (!edited)
                continue;
            edited->SetAmount(amount);
            edited->SetStyle(m_shape);
            group.DoCommand(MakePtr<CCmdEditObject>(state, object, text));
            containers.push_back(object);
            continue;
        }
        // The clone goes inside the new container, and the command then puts that container in the
        // object's place.
        auto container = MakePtr<CRoughenDo>(object->Clone(), m_shape);
        container->SetAmount(amount);
        group.DoCommand(MakePtr<CCmdReplaceObject>(CPtr<CBaseDo>(container), object, text));
        containers.push_back(CPtr<CBaseDo>(container));
    }
    // With nothing recorded, the selection is left untouched as well.
    if (containers.empty())
        return false;
    // Read before RemoveAll, while the selection still has objects to tell its spread from. The
    // selection must be rebuilt because replaced objects have given way to their containers.
    const int spread = selection->GetSpreadIndex();
    document->BroadcastHint(Broadcast::SelectionChanging);
    selection->RemoveAll();
    for (const CPtr<CBaseDo>& container : containers)
        selection->AddObjectOnSpread(container, spread);
    document->BroadcastHint(Broadcast::SelectionChanged);
    return true;
}

void CRoughenMt::DoubleClickAction(const CPoint&)
{
    // The point is ignored: the whole selection is smoothed, not just the object under the
    // pointer.
    RemoveRoughness();
}

bool CRoughenMt::RemoveRoughness()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->HasLockedObject())
        return false;
    std::vector<CPtr<CBaseDo>> rough;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        const auto* roughen = dynamic_cast<const CRoughenDo*>(object.get());
        // Containers already at 0 are left out, so a second double click finds nothing and adds no
        // step.
        if (roughen && roughen->GetAmount() != 0)
            rough.push_back(object);
    }
    // Other objects stay as they are, and a selection with no roughness records nothing.
    if (rough.empty())
        return false;
    const QString text = LoadResString(kRoughenUndoText);
    CCmdGroupScope group(document, text);
    for (const CPtr<CBaseDo>& object : rough) {
        const CPtr<CBaseDo> state = object->Clone();
        if (auto* smooth = dynamic_cast<CRoughenDo*>(state.get())) {
            // The container stays in place at amount 0 and keeps its style, so the selection needs
            // no rebuilding and a later drag on it starts from 0.
            smooth->SetAmount(0);
            group.DoCommand(MakePtr<CCmdEditObject>(state, object, text));
        }
    }
    return true;
}

void CRoughenMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    O2DPolyCurve shape;
    int spread = 0;
    {
        // The curves are copied out under the lock and drawn after it is released, so drawing does
        // not hold up the drag's next Move.
        std::lock_guard lock(GetToolLock());
        const auto* drag = dynamic_cast<const RoughenDrag*>(GetDrag());
        if (!context || !drag)
            return;
        const O2DOutline& outline = drag->Outline();
        for (int i = 0; i < outline.GetSize(); ++i) {
            O2DPolyPolygon polygons = outline.GetAt(i);
            // The closed state is kept by the outline, not taken from the polygon, so it has to be
            // carried over for each part.
            polygons.SetClosed(outline.IsClosed(i));
            shape.AddCurves(polygons);
        }
        spread = drag->Spread();
    }
    // Nothing to draw before the first Move, or once the outline has been cleared.
    if (shape.GetSize() == 0)
        return;
    shape.Transform(GetSpreadToTileTransform(spread, true));
    const int px = std::max(1, PixelsToTile(1));
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255), double(px)));
    context->DrawPolyCurve(shape);
}

bool CRoughenMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    switch (GetHitMode()) {
    case kHitRoughen:
    case HitMode::Border:
        out = LoadResString(kRoughenHereText);
        return true;
    case HitMode::None:
        out = OCVersionString::Expand(LoadResString(kRoughenIdleText));
        return true;
    case kHitRefused:
        out = OCVersionString::Expand(LoadResString(kRoughenRefusedText));
        return true;
    case kHitRoughenDrag: {
        double amount = 0;
        {
            std::lock_guard lock(GetToolLock());
            const auto* drag = dynamic_cast<const RoughenDrag*>(GetDrag());
            // If the mode is set but no RoughenDrag is there, the amount a drag would start from
            // is shown.
            amount = drag ? drag->Amount() : startAmount();
        }
        const double shown = amount * kStatusAmountFactor;
        // Rounds to the nearest whole number on both sides of zero, as the cast cuts towards zero.
        // An amount of 25 gives 3.75, then 4.25, shown as 4; -25 gives -3.75, then -4.25, shown as
        // -4.
        FormatUnitString(out, LoadResString(kRougheningText),
                         {static_cast<int>(shown >= 0 ? shown + 0.5 : shown - 0.5)});
        return true;
    }
    default:
        return CBaseMt::GetStatusText(out, frame);
    }
}

bool CRoughenMt::GetCursor(HCURSOR& out) const
{
    switch (GetHitMode()) {
    case HitMode::None:
        out = LoadCursor(kIdleCursor);
        return true;
    case kHitRoughen:
    case HitMode::Border:
    case kHitRoughenDrag:
        out = LoadCursor(kRoughenCursor);
        return true;
    case kHitRefused:
        out = LoadCursor(kRefusedCursor);
        return true;
    default:
        return CBaseMt::GetCursor(out);
    }
}

bool CRoughenMt::GetDragGeometry(SelectionFeedback& out) const
{
    CRect rough;
    {
        std::lock_guard lock(GetToolLock());
        const auto* drag = dynamic_cast<const RoughenDrag*>(GetDrag());
        // Any other mode leaves the geometry to the base tool.
        if (GetHitMode() != kHitRoughenDrag || !drag)
            return CBaseMt::GetDragGeometry(out);
        rough = drag->Outline().GetBBox();
    }
    // The selection's own frame is filled in first, and its bounds are replaced only if there is
    // an outline, so the frame still has bounds before the first Move.
    if (CSelection* selection = GetSelection())
        selection->GetFrameInfo(out);
    if (!rough.IsRectEmpty())
        out.SetBounds(rough, O2DLtGeneral());
    return true;
}

CRect CRoughenMt::GetFeedbackBounds() const
{
    CRect bounds = CBaseMt::GetFeedbackBounds();
    CRect rough;
    int spread = 0;
    {
        std::lock_guard lock(GetToolLock());
        const auto* drag = dynamic_cast<const RoughenDrag*>(GetDrag());
        if (!drag)
            return bounds;
        rough = drag->Outline().GetBBox();
        spread = drag->Spread();
    }
    // Leaves before the box is enlarged: growing an empty rectangle would add a small stray area
    // to the union.
    if (rough.IsRectEmpty())
        return bounds;
    GetSpreadToTileTransform(spread, true).ApplyToMaxRect(rough);
    // The outline's pen, one pixel wide, reaches past its box.
    const int slack = PixelsToTile(2);
    rough.InflateRect(slack, slack);
    return UnionOf(bounds, rough);
}
