/*
 * Edits the nodes, handles and segments of the selected objects' curves by mouse and keyboard. Hit
 * tests turn a tile point into a reference of object, curve and point index, kept as hover state.
 * A press repeats the test, stores that state and then begins a drag, which MakeDrag builds from
 * it, so the state has to be set first. The drag reshapes copies, which the overlay fetches under
 * the tool lock, and the objects change at the release. Arrow keys work alike: the nudges add up
 * while pressed and are applied when let go. The node selection itself lives in the CSelection, as
 * plain indices.
 */
#include "tools/CurveNodeMt.h"

#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/CurveEditInterface.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderConstants.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/OrvexACC.h"
#include "objects/FilledDo.h"
#include "tools/LineBarControls.h"
#include "tools/ToolDrag.h"
#include "units/Units.h"
#include "view/ui/MouseFeedback.h"
#include "document/CmdGroupScope.h"
#include "view/CurveNodeIterator.h"
#include "view/SelectionEditScope.h"
#include "view/SnappingManager.h"
#include "view/UndoEdit.h"
#include "view/UndoRem.h"
#include "view/ui/VantilView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace {

constexpr unsigned kEditCurveText = 439;       // "Edit Curve"
constexpr unsigned kJoinCurvesText = 771;      // "Join Curves"
constexpr unsigned kMoveNodeStatus = 1195;
constexpr unsigned kReshapeStatus = 1197;
constexpr unsigned kMoveHandleStatus = 304;
constexpr unsigned kDragNodesStatus = 941;
constexpr unsigned kDragHandleStatus = 902;
constexpr unsigned kDragSegmentStatus = 1184;
constexpr UINT kCurveNodeIdleCursor = 148;
constexpr UINT kCurveNodeDragCursor = 238;
constexpr UINT kCurveNodeCloseCursor = 237;
constexpr UINT kCurveSegmentCursor = 268;
constexpr int kCloseDistancePixels = 7;
// The keyboard-shortcut contexts: the program's own keys, and node editing's (Delete reaches the tool).
constexpr int kProgramShortcutContext = 0;
constexpr int kNodeEditingShortcutContext = 2;
constexpr int kCurveNodeHelpTopic = 11;
// "Back" to the select tool, and "Edit Nodes" that a selected curve offers beside itself.
constexpr int kCurveNodeBackCommand = 2799;
constexpr int kEditNodesCommand = 32803;
// These are COLORREF values, with red in the lowest byte: 0x00C000 is green, and 0x0000FF is red,
// not blue.
constexpr COLORREF kFirstNodeColour = 0x00C000;
constexpr COLORREF kEndNodeColour = 0x0000FF;
constexpr BYTE kNodeFillAlpha = 208;
constexpr BYTE kNodeLineAlpha = 224;

// The node commands after the line controls.
constexpr int kCurveNodeContextBar[] = {0, 32896, 32893, 32894, 32895, 1606, 0,
                                        32890, 32998, 32999, 32846, 0, 32891, 32892, 0, 33673, 33671, 33674, 33672};

// The type byte holds a point's kind and its move type in separate bits. The kind has to be masked
// out before it is compared, since a test of the whole byte would fail as soon as a move bit is
// set.
bool IsControlKind(std::uint8_t type)
{
    const int kind = type & O2DCurve::kKindMask;
    return kind == O2DCurve::kControl1 || kind == O2DCurve::kControl2;
}

// Gives null for a null object too, since a dynamic_cast of null is null. Callers read null as
// "this object has no curves to edit" and pass it over.
CCurveEditInterface* CurveEditOf(const CPtr<CBaseDo>& object)
{
    return dynamic_cast<CCurveEditInterface*>(object.get());
}

// The node a control point belongs to: the point before a first control point, after a second.
int OwnerNodeOf(const O2DCurve& curve, int control)
{
    // Points run node, first control, second control, node. In a cubic at 0 to 3, point 1
    // therefore belongs to node 0 and point 2 to node 3. The clamp keeps the result a valid index
    // when a control point stands at the very end of the list.
    const int kind = curve.GetType(control) & O2DCurve::kKindMask;
    const int owner = kind == O2DCurve::kControl1 ? control - 1 : control + 1;
    return std::clamp(owner, 0, curve.GetPointCount() - 1);
}

double CurveNodeDistance(const CPoint& a, const CPoint& b)
{
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

// Rounds halves away from zero, so that opposite values round alike: 2.5 gives 3 and -2.5 gives
// -3. Reshaping to the left is thus the mirror image of reshaping to the right.
int RoundAway(double value)
{
    return int(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

} // namespace

// Tells a real reference from the {-1, -1, -1} that ClearHover stores for "nothing hit". It looks
// at the signs alone: an index beyond the end of a curve passes, so code that reads the point must
// still check the counts.
bool IsCurveNodeRef(const CurveSelectionItem& ref)
{
    return ref.nSelectionIndex >= 0 && ref.nCurveIndex >= 0 && ref.nNodeIndex >= 0;
}

// An index outside the curve is ignored, so callers may pass node references without comparing
// them with the point count first.
void MoveCurvePointBy(O2DCurve& curve, int i, const CSize& offset)
{
    if (i < 0 || i >= curve.GetPointCount())
        return;
    const CPoint& at = curve.GetPoint(i);
    curve.SetPoint(i, CPoint(at.x + offset.cx, at.y + offset.cy));
}

// Builds the new curve apart and assigns it last, so curve keeps its old state until the new one
// is complete. The two lists run in parallel, and types must be at least as long as points. A list
// without points gives an empty curve.
void RebuildCurve(O2DCurve& curve, const std::vector<CPoint>& points, const std::vector<std::uint8_t>& types,
                  bool closed)
{
    O2DCurve built;
    if (!points.empty())
        built.StartCurve(points.front());
    for (std::size_t i = 1; i < points.size();) {
        // A node met here ends a straight segment. A control point starts a cubic, which takes
        // three entries at once, the two controls and the end node, hence the step of 3 below.
        if ((types[i] & O2DCurve::kKindMask) == O2DCurve::kNode) {
            built.AddLine(points[i]);
            ++i;
            continue;
        }
        // A cubic needs both controls and an end node. When the list ends before that, the rest is
        // dropped: with 3 points and a control at index 1, index 3 does not exist and only the
        // start remains.
        if (i + 2 >= points.size())
            break;
        built.AddCubicSimple(points[i], points[i + 1], points[i + 2], types[i] & O2DCurve::kMoveMask,
                             types[i + 1] & O2DCurve::kMoveMask);
        i += 3;
    }
    // The builder gives nodes the moves of their handles: put back each point's own.
    for (int i = 0; i < built.GetPointCount() && i < int(types.size()); ++i)
        built.SetMoveType(i, types[i] & O2DCurve::kMoveMask);
    if (closed)
        built.AddClose();
    curve = built;
}

// Returns whether two control points were inserted. Callers need to know, because every point
// index after s then grows by 2. False means that s has no following point, or that the segment is
// a cubic already.
bool MakeCurveSegmentCurved(O2DCurve& curve, int s)
{
    if (s < 0 || s + 1 >= curve.GetPointCount())
        return false;
    if ((curve.GetType(s + 1) & O2DCurve::kKindMask) != O2DCurve::kNode)
        return false;
    // A straight segment becomes a cubic whose handles lie on it, so that its shape does not change yet.
    const CPoint a = curve.GetPoint(s);
    const CPoint b = curve.GetPoint(s + 1);
    std::vector<CPoint> points = curve.GetPoints();
    std::vector<std::uint8_t> types = curve.GetTypes();
    // The handles lie at one third and two thirds of the way, rounded to whole units. From (0, 0)
    // to (10, -10) they become (3, -3) and (7, -7).
    const CPoint c1(a.x + RoundAway((b.x - a.x) / 3.0), a.y + RoundAway((b.y - a.y) / 3.0));
    const CPoint c2(a.x + RoundAway(2.0 * (b.x - a.x) / 3.0), a.y + RoundAway(2.0 * (b.y - a.y) / 3.0));
    points.insert(points.begin() + s + 1, {c1, c2});
    // Each new handle takes the move type of the node it belongs to: the first that of node s, the
    // second that of the node that was s + 1 before the insertion.
    types.insert(types.begin() + s + 1, {std::uint8_t(O2DCurve::kControl1 | (types[s] & O2DCurve::kMoveMask)),
                                         std::uint8_t(O2DCurve::kControl2 | (types[s + 1] & O2DCurve::kMoveMask))});
    RebuildCurve(curve, points, types, curve.IsClosed());
    return true;
}

// Moves the two handles so that the curve point at parameter t moves by offset while both end
// nodes stay. The handles weigh 3tc² and 3t²c in that point, and moving them by c/d and t/d of the
// offset makes the sum exactly one offset. At t = 0.5, d is 0.375: an offset of 30 moves both
// handles by 40, and the point by 3/8 of 40 twice, which is 30. Point s must start a cubic.
void ReshapeCurveSegment(O2DCurve& curve, int s, float t, const CSize& offset)
{
    if (s < 0 || s + 3 >= curve.GetPointCount())
        return;
    const double c = 1.0 - t;
    double d = (double(t) * t + c * c) * 3.0 * t * c;
    // At the ends of the segment t or c is 0 and d would be 0 as well. The lower bound keeps the
    // divisions below finite.
    d = std::max(d, 0.001);
    const CPoint c1 = curve.GetPoint(s + 1);
    const CPoint c2 = curve.GetPoint(s + 2);
    curve.SetPoint(s + 1, CPoint(c1.x + RoundAway(offset.cx * c / d), c1.y + RoundAway(offset.cy * c / d)));
    curve.SetPoint(s + 2, CPoint(c2.x + RoundAway(offset.cx * t / d), c2.y + RoundAway(offset.cy * t / d)));
    curve.UpdateSmartPoints(curve.IsClosed());
}

// ---- Drags ----

// A drag of nodes, a handle or a segment: it copies the curves of the objects it touches at the press and
// reshapes the copies at every move from the total offset (spread units, view rotation undone, so that what is
// previewed is what is committed); the release makes one "Edit Curve" step, none when nothing moved.
class CCurveNodeMt::NodeDrag : public CToolDrag {
public:
    // The spread is read once at the press and is -1 without a selection, which is why rawOffset
    // clamps it before asking for a transform.
    explicit NodeDrag(CCurveNodeMt& tool) : m_tool(tool), m_spread(tool.SelectionSpread()) {}

    void Move(UINT flags) override
    {
        // The working curves are made afresh from the source at every move, and the whole offset
        // is applied to them. Offsets therefore never add up, and rounding in one move leaves no
        // trace in the next.
        m_offset = constrainedOffset(flags);
        // GetDragPreview takes the same lock, so the overlay sees curves either before or after a
        // move, not half reshaped. A move also puts new curves in place instead of altering the
        // previous ones, so pointers handed out earlier keep their shape through later moves.
        std::lock_guard lock(m_tool.GetToolLock());
        for (Copy& copy : m_copies)
            copy.working = MakePtr<O2DPolyCurve>(*copy.source);
        apply(flags);
    }

    void Finish(UINT flags) override
    {
        // One last move takes in the final mouse position and the modifier keys as they are at the
        // release. Only then is the offset tested, so a drag that ends where it began leaves no
        // undo step.
        Move(flags);
        if (m_offset == CSize(0, 0) || m_copies.empty())
            return;
        commit(flags);
    }

    // Takes no lock itself: the caller must hold the tool lock, as GetDragPreview does.
    void Preview(std::vector<CPtr<O2DPolyCurve>>& out) const
    {
        for (const Copy& copy : m_copies)
            out.push_back(copy.working);
    }
    virtual int CursorId() const { return kCurveNodeDragCursor; }
    const CSize& GetOffset() const { return m_offset; }

protected:
    // Source is the curves as they were at the press, with the changes of point type that a drag
    // makes in its constructor. Working is source with the present offset applied, and it is what
    // gets previewed and committed.
    struct Copy {
        CPtr<CBaseDo> object;
        int selectionIndex = -1;
        CPtr<O2DPolyCurve> source;
        CPtr<O2DPolyCurve> working;
    };

    // The copy of a selected object's curves, made on first use.
    Copy* copyOf(int selectionIndex)
    {
        // Copies are found by selection index, so the order of the selected objects must stay the
        // same for as long as the drag runs.
        for (Copy& copy : m_copies) {
            if (copy.selectionIndex == selectionIndex)
                return &copy;
        }
        CSelection* selection = m_tool.GetSelection();
        if (!selection || selectionIndex < 0 || selectionIndex >= selection->GetCount())
            return nullptr;
        CPtr<CBaseDo> object = selection->GetChild(selectionIndex);
        const CCurveEditInterface* edit = CurveEditOf(object);
        const CPtr<O2DPolyCurve> curves = edit ? edit->GetPolyCurve() : nullptr;
        if (!curves)
            return nullptr;
        Copy copy;
        copy.object = object;
        copy.selectionIndex = selectionIndex;
        copy.source = MakePtr<O2DPolyCurve>(*curves);
        copy.working = MakePtr<O2DPolyCurve>(*curves);
        // Adding a copy can move the vector's elements, so a pointer returned earlier is good only
        // until copyOf adds another one. The drags avoid trouble by making their copies in the
        // constructor and fetching the pointer again for each use.
        m_copies.push_back(std::move(copy));
        return &m_copies.back();
    }

    static O2DCurve* curveIn(O2DPolyCurve& curves, int index)
    {
        return index >= 0 && index < curves.GetSize() ? &curves.GetAt(index) : nullptr;
    }

    // The raw offset from the press, in spread units.
    CSize rawOffset() const
    {
        const O2DLtGeneral toSpread = m_tool.GetTileToSpreadTransform(std::max(m_spread, 0), true);
        // A release where the press landed is a click: nothing moves, even when the drag was measured from the
        // node's own place rather than from the press.
        if (m_tool.GetDragCurrent() == m_tool.m_pressTile)
            return CSize(0, 0);
        // Both points are transformed before they are subtracted, because a view scale or rotation
        // has to act on the offset too. The translation part cancels out in the difference.
        CPoint start = m_tool.GetDragStart();
        CPoint current = m_tool.GetDragCurrent();
        toSpread.ApplyTo(start);
        toSpread.ApplyTo(current);
        return current - start;
    }

    virtual CSize constrainedOffset(UINT flags) const
    {
        CSize offset = rawOffset();
        // An offset of (30, -12) becomes (30, 0). On a tie, such as (20, 20), the horizontal part
        // is kept.
        if (flags & MK_SHIFT) {
            // Along the nearer axis.
            if (std::abs(offset.cx) >= std::abs(offset.cy))
                offset.cy = 0;
            else
                offset.cx = 0;
        }
        return offset;
    }

    // Reshapes the working copies by m_offset.
    virtual void apply(UINT flags) = 0;

    // Puts the working copies into the objects as one undo step.
    virtual void commit(UINT)
    {
        CVantilDoc* document = m_tool.GetDocument();
        if (!document)
            return;
        CSelectionEditScope scope(document, LoadResString(kEditCurveText));
        for (const Copy& copy : m_copies) {
            CCurveEditInterface* edit = CurveEditOf(copy.object);
            if (!OC_VERIFY(edit))
                continue;
            // The object's curves are replaced as a whole by the copy from the press. A change
            // made to the same object while the drag runs would be overwritten here.
            edit->BeginEdit() = *copy.working;
            edit->EndEdit();
        }
        if (CVantilView* view = m_tool.GetView())
            view->InvalidateSelection();
    }

    CCurveNodeMt& m_tool;
    int m_spread = 0;
    CSize m_offset;
    std::vector<Copy> m_copies;
};

// Moves every selected node; an end node dropped on the other end of its single open curve closes it.
class CCurveNodeMt::MoveNodesDrag : public CCurveNodeMt::NodeDrag {
public:
    // The node list is copied at the press, so the drag keeps moving the same nodes whatever
    // happens to the selection's own list. Several nodes of one object share a single copy of its
    // curves.
    explicit MoveNodesDrag(CCurveNodeMt& tool) : NodeDrag(tool)
    {
        if (const CSelection* selection = tool.GetSelection()) {
            m_nodes = selection->GetNodeSelection();
            for (const CurveSelectionItem& ref : m_nodes)
                copyOf(ref.nSelectionIndex);
        }
    }

    int CursorId() const override { return wouldClose() ? kCurveNodeCloseCursor : kCurveNodeDragCursor; }

protected:
    CSize constrainedOffset(UINT flags) const override
    {
        // With Shift the offset is returned before snapping, since a snap could pull the node off
        // the axis it is held to.
        CSize offset = NodeDrag::constrainedOffset(flags);
        if (flags & MK_SHIFT)
            return offset;
        // The dragged node snaps; the others keep their distance to it.
        SnappingManager* snapping = m_tool.GetView() ? m_tool.GetView()->GetSnappingManager() : nullptr;
        if (!snapping || m_tool.GetDragStart() == m_tool.GetDragCurrent())
            return offset;
        // The snap works on the place where the dragged node would land, and the result is turned
        // back into an offset that all selected nodes share. From an origin at x = 100 with an
        // offset of 47, a snap from 147 to 150 gives 50 for each of them.
        const CPoint origin = m_tool.GetHoverPointAtPress();
        const CPoint target = origin + offset;
        CPoint snapped = target;
        snapping->UpdateSelection(m_tool.GetSelection());
        if (snapping->SnapPoint(target, snapped, SnapRequest{{}, m_spread}))
            return snapped - origin;
        return offset;
    }

    void apply(UINT) override
    {
        for (const CurveSelectionItem& ref : m_nodes) {
            Copy* copy = copyOf(ref.nSelectionIndex);
            O2DCurve* curve = copy ? curveIn(*copy->working, ref.nCurveIndex) : nullptr;
            if (curve)
                MoveCurvePointBy(*curve, ref.nNodeIndex, m_offset);
        }
        // Runs after every selected node has moved, because the neighbours that a smart node is
        // shaped by may themselves be among the moved ones.
        for (Copy& copy : m_copies) {
            for (int i = 0; i < copy.working->GetSize(); ++i)
                copy.working->GetAt(i).UpdateSmartPoints(copy.working->GetAt(i).IsClosed());
        }
    }

    void commit(UINT flags) override
    {
        // The test runs here again, with the final offset, so the curve closes exactly when the
        // closing cursor was due at the release.
        if (wouldClose()) {
            const CurveSelectionItem& ref = m_nodes.front();
            O2DCurve& curve = copyOf(ref.nSelectionIndex)->working->GetAt(ref.nCurveIndex);
            const int other = ref.nNodeIndex == 0 ? curve.GetPointCount() - 1 : 0;
            // The dropped node merely lies near the other end. It is put exactly on it before the
            // curve is closed, so that the two ends coincide.
            curve.SetPoint(ref.nNodeIndex, curve.GetPoint(other));
            curve.AddClose();
        }
        NodeDrag::commit(flags);
    }

private:
    // One selected end node of a single open curve of more than two points, now within reach of the other end.
    bool wouldClose() const
    {
        // With a single selected node there is one copy at most, so the first copy is that node's
        // object. The other tests below rely on this.
        if (m_nodes.size() != 1 || m_copies.empty())
            return false;
        const CurveSelectionItem& ref = m_nodes.front();
        const Copy& copy = m_copies.front();
        if (copy.source->GetSize() != 1 || ref.nCurveIndex != 0)
            return false;
        const O2DCurve& curve = copy.source->GetAt(0);
        const int last = curve.GetPointCount() - 1;
        if (curve.IsClosed() || curve.GetPointCount() <= 2 || (ref.nNodeIndex != 0 && ref.nNodeIndex != last))
            return false;
        // Measured from the source curve plus the offset, not from the working copy. The answer
        // therefore stays right for the cursor during the drag as well as for the commit.
        const CPoint moved = curve.GetPoint(ref.nNodeIndex) + m_offset;
        const CPoint other = curve.GetPoint(ref.nNodeIndex == 0 ? last : 0);
        const int reach = m_tool.PixelsToTile(kCloseDistancePixels);
        return std::abs(moved.x - other.x) <= reach && std::abs(moved.y - other.y) <= reach;
    }

    CurveSelectionList m_nodes;
};

// Pulls one control handle. Alt makes the node a sharp corner and leaves the opposite handle where it was; a
// smart node becomes smooth.
class CCurveNodeMt::ControlDrag : public CCurveNodeMt::NodeDrag {
public:
    ControlDrag(CCurveNodeMt& tool, const CurveSelectionItem& ref) : NodeDrag(tool), m_ref(ref)
    {
        Copy* copy = copyOf(ref.nSelectionIndex);
        O2DCurve* curve = copy ? curveIn(*copy->source, ref.nCurveIndex) : nullptr;
        // Clearing the copies turns the drag into one that does nothing: apply and Finish both
        // return when there are none. This covers a reference that no longer names a control
        // point.
        if (!curve || ref.nNodeIndex >= curve->GetPointCount() || !IsControlKind(curve->GetType(ref.nNodeIndex))) {
            m_copies.clear();
            return;
        }
        m_node = OwnerNodeOf(*curve, ref.nNodeIndex);
        const int kind = curve->GetType(ref.nNodeIndex) & O2DCurve::kKindMask;
        // The opposite handle sits on the other side of the node, when that side is a cubic.
        const int opposite = kind == O2DCurve::kControl2 ? m_node + 1 : m_node - 1;
        // With nodes 0, 3 and 6 and controls between them, pulling point 2 gives node 3 and the
        // opposite handle 4. On a closed curve the search goes round the seam: pulling point 5
        // belongs to the last node, 6, whose opposite is point 1, and pulling point 1 finds point
        // 5. When neither case fits, m_opposite stays -1.
        if (opposite >= 0 && opposite < curve->GetPointCount() && IsControlKind(curve->GetType(opposite)))
            m_opposite = opposite;
        else if (curve->IsClosed() && kind == O2DCurve::kControl2 && m_node == curve->GetPointCount() - 1
                 && curve->GetPointCount() > 1 && IsControlKind(curve->GetType(1)))
            m_opposite = 1;
        else if (curve->IsClosed() && kind == O2DCurve::kControl1 && m_node == 0 && curve->GetPointCount() > 2
                 && IsControlKind(curve->GetType(curve->GetPointCount() - 2)))
            m_opposite = curve->GetPointCount() - 2;
        // The change is made in the source copy, so every later working copy starts with it. The
        // object gets it with the commit, and a press without movement leaves the node smart.
        if (curve->GetPointMoveType(m_node) == O2DCurve::kSmart)
            curve->SetMoveType(m_node, O2DCurve::kSmooth);
        m_anchor = curve->GetPoint(m_node);
        m_pressed = curve->GetPoint(ref.nNodeIndex);
    }

protected:
    CSize constrainedOffset(UINT flags) const override
    {
        const CSize raw = rawOffset();
        if (!(flags & MK_SHIFT))
            return raw;
        // Along the line through the node and the handle's place at the press.
        const double ux = m_pressed.x - m_anchor.x;
        const double uy = m_pressed.y - m_anchor.y;
        const double length = std::hypot(ux, uy);
        // A handle that lies on its node gives no direction to hold to, so the movement stays
        // free.
        if (length < 1)
            return raw;
        const CPoint current = m_pressed + raw;
        const double vx = current.x - m_anchor.x;
        const double vy = current.y - m_anchor.y;
        // The handle keeps the mouse's distance from the node but stays on the line; the sign of
        // the dot product picks the side. With the node at (0, 0) and the handle pressed at (100,
        // 0), a mouse at (60, 80) is 100 away and gives (100, 0). At (-60, 80) the product is
        // negative and the handle goes to (-100, 0).
        const double reach = std::hypot(vx, vy) * ((ux * vx + uy * vy) >= 0 ? 1 : -1);
        const CPoint to(m_anchor.x + RoundAway(ux / length * reach), m_anchor.y + RoundAway(uy / length * reach));
        return to - m_pressed;
    }

    void apply(UINT) override
    {
        if (m_copies.empty())
            return;
        O2DCurve* curve = curveIn(*m_copies.front().working, m_ref.nCurveIndex);
        if (!curve)
            return;
        // Alt is read at every move, so it can be pressed and let go in the middle of a drag. The
        // working copy is new each time and has its old point types back once Alt is up.
        const bool alt = KeyState::IsDown(VK_MENU);
        if (alt && m_opposite >= 0) {
            // The node and both handles have to turn sharp before the pulled handle is moved
            // below. While the node is smooth, moving one handle may carry the opposite one along.
            curve->SetMoveType(m_node, O2DCurve::kSharp);
            curve->SetMoveType(m_ref.nNodeIndex, O2DCurve::kSharp);
            curve->SetMoveType(m_opposite, O2DCurve::kSharp);
            if (m_frozen)
                curve->SetPoint(m_opposite, *m_frozen);
        }
        MoveCurvePointBy(*curve, m_ref.nNodeIndex, m_offset);
        // Noted at each move without Alt, after the pulled handle has moved, so it holds the last
        // place the opposite handle took. If Alt is down from the first move on, nothing is noted
        // and the handle stays where the source curve has it.
        if (!alt && m_opposite >= 0)
            m_frozen = curve->GetPoint(m_opposite);
    }

private:
    CurveSelectionItem m_ref;
    int m_node = -1;
    int m_opposite = -1;
    CPoint m_anchor;
    CPoint m_pressed;
    // Where the opposite handle was when Alt went down.
    std::optional<CPoint> m_frozen;
};

// Reshapes one segment by the point of it that was pressed; a straight segment becomes a cubic.
class CCurveNodeMt::SegmentDrag : public CCurveNodeMt::NodeDrag {
public:
    SegmentDrag(CCurveNodeMt& tool, const CurveSelectionItem& ref, float t) : NodeDrag(tool), m_ref(ref), m_t(t)
    {
        Copy* copy = copyOf(ref.nSelectionIndex);
        O2DCurve* curve = copy ? curveIn(*copy->source, ref.nCurveIndex) : nullptr;
        // A segment is named by the index of its first point, so a following point must exist.
        // Without one the drag is emptied, as in ControlDrag.
        if (!curve || ref.nNodeIndex + 1 >= curve->GetPointCount()) {
            m_copies.clear();
            return;
        }
        // The source copy itself becomes curved, so every move starts from a cubic. The result is
        // kept because the commit must then correct the selected node indices.
        m_inserted = MakeCurveSegmentCurved(*curve, ref.nNodeIndex);
        // By now the segment is a cubic in either case, so its end nodes are 0 and 3 points on.
        // Both stop being smart before the first move, because ReshapeCurveSegment ends with
        // UpdateSmartPoints, which could otherwise set their handles anew.
        for (const int node : {ref.nNodeIndex, ref.nNodeIndex + 3}) {
            if (node < curve->GetPointCount() && curve->GetPointMoveType(node) == O2DCurve::kSmart)
                curve->SetMoveType(node, O2DCurve::kSmooth);
        }
    }

protected:
    void apply(UINT) override
    {
        if (m_copies.empty())
            return;
        if (O2DCurve* curve = curveIn(*m_copies.front().working, m_ref.nCurveIndex))
            ReshapeCurveSegment(*curve, m_ref.nNodeIndex, m_t, m_offset);
    }

    void commit(UINT flags) override
    {
        NodeDrag::commit(flags);
        if (!m_inserted)
            return;
        // Two control points came in after the segment's first node: the selected nodes after it move on.
        if (CSelection* selection = m_tool.GetSelection()) {
            // With a straight segment that started at node 2, a selected node 3 is now node 5,
            // while nodes 0 to 2 keep their numbers. Nodes of other curves and objects are not
            // touched.
            for (CurveSelectionItem& item : selection->GetNodeSelection()) {
                if (item.nSelectionIndex == m_ref.nSelectionIndex && item.nCurveIndex == m_ref.nCurveIndex
                    && item.nNodeIndex > m_ref.nNodeIndex)
                    item.nNodeIndex += 2;
            }
        }
    }

private:
    CurveSelectionItem m_ref;
    float m_t = 0.f;
    bool m_inserted = false;
};

// ---- The tool ----

CCurveNodeMt::CCurveNodeMt() = default;
CCurveNodeMt::~CCurveNodeMt() = default;

// One object with editable curves is enough to accept a mixed selection; the hit tests and edits
// pass over the others. No selection at all is accepted as well.
bool CCurveNodeMt::AcceptsSelection(const CSelection* selection) const
{
    if (!selection || selection->IsEmpty())
        return true;
    return std::any_of(selection->GetObjects().begin(), selection->GetObjects().end(),
                       [](const CPtr<CBaseDo>& object) { return CurveEditOf(object) != nullptr; });
}

void CCurveNodeMt::ClearHover()
{
    m_hoverNode = CurveSelectionItem{-1, -1, -1};
    m_hoverPoint = CPoint();
    m_hoverT = 0.f;
    m_hoverOnCurve = false;
    m_hoverSegment = false;
}

void CCurveNodeMt::OnActivate()
{
    CBaseMt::OnActivate();
    ClearHover();
    m_nodeNudging = false;
    m_nodeNudge = CSize();
}

void CCurveNodeMt::OnDeactivate()
{
    // The context is put back only while it is still that of node editing, so a context that
    // something else has set since is left alone.
    if (OrvexACC::GetCurrentContext() == kNodeEditingShortcutContext)
        OrvexACC::SetContext(kProgramShortcutContext);
    // The hover must be cleared before DrawXorFeedback runs. That method draws or removes the
    // marker according to the hover, so with the old state it would show the marker again instead
    // of taking it away.
    ClearHover();
    if (m_xorFeedbackShown)
        DrawXorFeedback();
    CNodeMt::OnDeactivate();
}

QString CCurveNodeMt::GetContextMenuName(const CSelection* selection) const
{
    if (selection && !selection->IsEmpty() && AcceptsSelection(selection))
        return QStringLiteral("PopupMenu_CurveNode");
    return CNodeMt::GetContextMenuName(selection);
}

bool CCurveNodeMt::SelectsOnRightClick(const CPoint& tile) const
{
    if (m_hitMode == kHitNode || m_hitMode == kHitControl || m_hitMode == kHitSegment)
        return false;
    return CNodeMt::SelectsOnRightClick(tile);
}

void CCurveNodeMt::BuildContextBar()
{
    // Curved text offers no line; any other filled object its own kind of line controls.
    const CSelection* selection = GetSelection();
    const CBaseDo* first = selection && !selection->IsEmpty() ? selection->GetObjects().front().get() : nullptr;
    const auto* filled = dynamic_cast<const CFilledDo*>(first);
    std::vector<int> commands;
    if (!filled || filled->OffersLineCommands())
        AppendLineBarControls(first, commands);
    commands.insert(commands.end(), std::begin(kCurveNodeContextBar), std::end(kCurveNodeContextBar));
    for (const int command : commands)
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kCurveNodeHelpTopic);
}

int CCurveNodeMt::GetNodeBoxSize() const
{
    // The box is one pixel less than the preference: 9 gives 8. A preference of 1 or less counts
    // as 8 and gives 7, so the size is never below 1.
    const int size = CPreferences::Instance()->GetNodeSize();
    return (size > 1 ? size : 8) - 1;
}

int CCurveNodeMt::SelectionSpread() const
{
    const CSelection* selection = GetSelection();
    return selection ? selection->GetSpreadIndex() : -1;
}

bool CCurveNodeMt::isWithinPixels(const CPoint& a, const CPoint& b, int size, double* distance) const
{
    // Half the box and one pixel more on each axis: a box of 8 takes presses 5 pixels off.
    const int half = PixelsToTile(size / 2 + 1);
    if (distance)
        *distance = CurveNodeDistance(a, b);
    // The reach is a square, tested on each axis, while the distance written above is the straight
    // one and serves to rank several hits. Handles are tested with a size one smaller: 7 instead
    // of 8 allows 4 pixels instead of 5.
    return std::abs(a.x - b.x) <= half && std::abs(a.y - b.y) <= half;
}

// Finds the nearest handle of a selected node or, failing that, the nearest node. Comparison is
// done in tile points, but out is given in spread units, as the curves store it. When nothing is
// hit, ref and out are left as they were.
bool CCurveNodeMt::HitTestNode(const CPoint& tile, CurveSelectionItem& ref, CPoint& out) const
{
    CSelection* selection = GetSelection();
    const int spread = SelectionSpread();
    if (!GetView() || !selection || selection->IsEmpty() || spread < 0)
        return false;
    const O2DLtGeneral toTile = GetSpreadToTileTransform(spread, true);
    const auto tileOf = [&](CPoint p) {
        toTile.ApplyTo(p);
        return p;
    };
    const int size = GetHitSize();
    // Handles closer to their node than this are covered by its box. Skipping them leaves the
    // press to the node, which could not be taken otherwise because handles win.
    const double hidden = PixelsToTile(size - 1);
    double best = 0;
    bool found = false;
    // Handles of the selected nodes first: a handle wins over any node.
    for (const CurveSelectionItem& node : selection->GetNodeSelection()) {
        CPtr<O2DPolyCurve> curves;
        const O2DCurve* curve = selection->GetNodeCurve(node, curves);
        if (!curve || node.nNodeIndex < 0 || node.nNodeIndex >= curve->GetPointCount())
            continue;
        O2DArrayPoint points;
        std::vector<int> indices;
        // The neighbours of a node can be handles or other nodes. Only the control points among
        // them count here.
        curve->GetNeighbors(node.nNodeIndex, &points, &indices);
        for (std::size_t k = 0; k < indices.size(); ++k) {
            const int index = indices[k];
            if (!IsControlKind(curve->GetType(index)))
                continue;
            const CPoint handle = tileOf(curve->GetPoint(index));
            const CPoint owner = tileOf(curve->GetPoint(OwnerNodeOf(*curve, index)));
            // A handle under its node's box cannot be taken.
            if (CurveNodeDistance(handle, owner) < hidden)
                continue;
            double distance = 0;
            if (isWithinPixels(handle, tile, size - 1, &distance) && (!found || distance < best)) {
                found = true;
                best = distance;
                ref = CurveSelectionItem{node.nSelectionIndex, node.nCurveIndex, index};
                out = curve->GetPoint(index);
            }
        }
    }
    // Nodes are looked at only when no handle was hit, even if a node lies closer to the press
    // than the handle does.
    if (found)
        return true;
    CurveNodeIterator walk;
    for (walk.Init(selection, true, false, false); !walk.IsDone(); walk.Next()) {
        double distance = 0;
        if (isWithinPixels(tileOf(walk.GetPoint()), tile, size, &distance) && (!found || distance < best)) {
            found = true;
            best = distance;
            ref = CurveSelectionItem{walk.GetObjectIndex(), walk.GetCurveIndex(), walk.GetNodeIndex()};
            out = walk.GetPoint();
        }
    }
    return found;
}

// Reports the first hit in selection order, not the nearest, and leaves ref, t and out unchanged
// without one. The node index in ref is the segment's number, t the place along it and out the
// point on the curve. NodeHitTest and NodeButtonDown call it after HitTestNode, so a node at the
// end of a segment takes precedence.
bool CCurveNodeMt::HitTestSegment(const CPoint& tile, CurveSelectionItem& ref, float& t, CPoint& out) const
{
    CSelection* selection = GetSelection();
    const int spread = SelectionSpread();
    if (!GetView() || !selection || selection->IsEmpty() || spread < 0)
        return false;
    CPoint point = tile;
    GetTileToSpreadTransform(spread, true).ApplyTo(point);
    const int tolerance = PixelsToTile(std::max(GetHitSize() - 2, 1));
    for (int i = 0; i < selection->GetCount(); ++i) {
        const CCurveEditInterface* edit = CurveEditOf(selection->GetChild(i));
        const CPtr<O2DPolyCurve> curves = edit ? edit->GetPolyCurve() : nullptr;
        // An object without curves is passed over; the objects after it may still be hit.
        if (!curves)
            continue;
        for (int c = 0; c < curves->GetSize(); ++c) {
            int segment = -1;
            float at = 0.f;
            CPoint on;
            if (curves->GetAt(c).GetPointCount() > 1 && curves->GetAt(c).HitTest(point, tolerance, &segment, &at, &on)) {
                ref = CurveSelectionItem{i, c, segment};
                t = at;
                out = on;
                return true;
            }
        }
    }
    return false;
}

void CCurveNodeMt::NodeHitTest(UINT, const CPoint& point, int& feedback)
{
    // Mode and reference are saved before the hover is cleared, so that the end of the method can
    // tell whether anything changed. Without that, every mouse move would repaint the marker.
    const int before = m_hitMode;
    const CurveSelectionItem hoverBefore = m_hoverNode;
    ClearHover();
    CurveSelectionItem ref{-1, -1, -1};
    CPoint at;
    float t = 0.f;
    if (HitTestNode(point, ref, at)) {
        m_hoverNode = ref;
        m_hoverPoint = at;
        CPtr<O2DPolyCurve> curves;
        const O2DCurve* curve = GetSelection()->GetNodeCurve(ref, curves);
        m_hoverOnCurve = curve && !IsControlKind(curve->GetType(ref.nNodeIndex));
        m_hitMode = m_hoverOnCurve ? kHitNode : kHitControl;
    } else if (HitTestSegment(point, ref, t, at)) {
        m_hoverNode = ref;
        m_hoverPoint = at;
        m_hoverT = t;
        m_hoverSegment = true;
        m_hitMode = kHitSegment;
    } else {
        // The base test still decides about panning and canvas buttons. Any other mode it leaves
        // is dropped, since this tool starts a marquee or lasso from empty space.
        CBaseMt::HitTest(0, point, feedback);
        if (m_hitMode != HitMode::Pan && m_hitMode != HitMode::CanvasButton)
            m_hitMode = HitMode::None;
    }
    // The reference is compared as well as the mode, because moving straight from one node to the
    // next keeps the mode while the marker has to follow.
    if (m_hitMode != before || hoverBefore != m_hoverNode) {
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
        m_hoverChanged = true;
        if (!m_dragging)
            DrawXorFeedback();
    }
}

void CCurveNodeMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    NodeHitTest(flags, point, feedback);
}

void CCurveNodeMt::OnButtonDown(UINT flags, const CPoint& point)
{
    NodeButtonDown(flags, point);
}

// The order decides what a press means: the layer check, a canvas button, a handle or node, a
// segment, and last a marquee or lasso. The hit test is done again here rather than taken from the
// last mouse move, and its results are stored before BeginDragInMode, because MakeDrag reads them.
void CCurveNodeMt::NodeButtonDown(UINT flags, const CPoint& point)
{
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!view || !selection)
        return;
    // Locked or hidden layers take no edits (the check says so itself).
    if (!selection->IsEmpty() ? !view->CheckSelectionLayersEditable(selection) : !CheckLayerEditableAt(point))
        return;
    if (OnCanvasButtonDown())
        return;
    const bool shift = (flags & MK_SHIFT) != 0;
    const bool alt = KeyState::IsDown(VK_MENU);
    m_pressTile = point;
    CurveSelectionItem ref{-1, -1, -1};
    CPoint at;
    float t = 0.f;
    if (HitTestNode(point, ref, at)) {
        CPtr<O2DPolyCurve> curves;
        const O2DCurve* curve = selection->GetNodeCurve(ref, curves);
        if (!curve)
            return;
        m_hoverNode = ref;
        m_hoverPoint = at;
        // A handle is pulled without being put in the node selection. Its node stays selected, and
        // its handles therefore stay visible.
        if (IsControlKind(curve->GetType(ref.nNodeIndex))) {
            m_pressPoint = at;
            BeginDragInMode(kDragControl, flags, point);
            return;
        }
        CurveSelectionList& nodes = selection->GetNodeSelection();
        const bool selected = std::find(nodes.begin(), nodes.end(), ref) != nodes.end();
        if (shift && selected) {
            // Shift on a selected node only deselects it.
            RemoveCurveNodeRef(nodes, ref);
            RedrawOverlay();
            return;
        }
        // A plain press on a node that is not selected replaces the node selection. On one that is
        // selected already, the others are kept so that they can be dragged together; Shift adds
        // to them.
        if (!shift && !selected)
            nodes.clear();
        InsertCurveNodeRef(nodes, ref);
        m_pressPoint = at;
        // The drag is measured from the node itself, not from where the press landed.
        CPoint start = at;
        GetSpreadToTileTransform(SelectionSpread(), true).ApplyTo(start);
        BeginDragInMode(kDragNodes, flags, start);
        return;
    }
    if (HitTestSegment(point, ref, t, at)) {
        m_hoverNode = ref;
        m_hoverPoint = at;
        m_hoverT = t;
        m_pressPoint = at;
        BeginDragInMode(kDragSegment, flags, point);
        return;
    }
    // A press on empty space without Shift drops the selected nodes at once, before the marquee
    // has any size. MarqueeSelect therefore only needs to add nodes.
    if (!shift)
        selection->ClearNodeSelection();
    BeginDragInMode(alt && !CreatesObjects() ? HitMode::Lasso : HitMode::Marquee, flags, point);
}

// Handle and segment drags take a copy of the hover state here, at the press. Later hit tests can
// change the hover without affecting the running drag.
std::unique_ptr<CToolDrag> CCurveNodeMt::MakeDrag(int hitMode)
{
    switch (hitMode) {
    case kDragNodes: return std::make_unique<MoveNodesDrag>(*this);
    case kDragControl: return std::make_unique<ControlDrag>(*this, m_hoverNode);
    case kDragSegment: return std::make_unique<SegmentDrag>(*this, m_hoverNode, m_hoverT);
    default: return CNodeMt::MakeDrag(hitMode);
    }
}

void CCurveNodeMt::OnDragFinished(UINT flags)
{
    // Mode and movement are read before the base class finishes the drag, as that may reset them.
    const int mode = m_hitMode;
    const bool moved = GetDragStart() != GetDragCurrent();
    CNodeMt::OnDragFinished(flags);
    // A click on a segment without movement adds a node there. The segment drag itself commits
    // nothing in this case, because its offset is zero.
    if (mode == kDragSegment && !moved) {
        InsertNodeAt(GetDragStart());
        return;
    }
    if (mode == kDragNodes && moved)
        JoinAtDroppedNode();
}

void CCurveNodeMt::MarqueeSelect(UINT flags)
{
    CRect rect;
    GetDragRectTile(rect);
    // A marquee too small to be meant as one is treated as a click at its start.
    if (IsTooSmallOnScreen(rect)) {
        SelectAtPoint(flags, GetDragStart());
        return;
    }
    CSelection* selection = GetSelection();
    const int spread = SelectionSpread();
    if (!selection || spread < 0)
        return;
    // The marquee is carried into spread space, where the nodes are stored. In a turned view this
    // gives the enclosing upright box, which can be larger than the rectangle drawn.
    GetTileToSpreadTransform(spread, true).ApplyToMaxRect(rect);
    rect.NormalizeRect();
    CurveSelectionList& nodes = selection->GetNodeSelection();
    CurveNodeIterator walk;
    for (walk.Init(selection, true, false, false); !walk.IsDone(); walk.Next()) {
        // Left and top edges inside, right and bottom outside.
        if (rect.PtInRect(walk.GetPoint()))
            InsertCurveNodeRef(nodes, {walk.GetObjectIndex(), walk.GetCurveIndex(), walk.GetNodeIndex()});
    }
    RedrawOverlay();
}

void CCurveNodeMt::LassoSelect(UINT flags)
{
    const O2DArrayPoint& lasso = GetLassoScreenPoints();
    CSelection* selection = GetSelection();
    const int spread = SelectionSpread();
    CRect box;
    GetDragRectTile(box);
    // Fewer than three points enclose no area, so such a stroke counts as a click too.
    if (lasso.GetSize() < 3 || IsTooSmallOnScreen(box)) {
        SelectAtPoint(flags, GetDragStart());
        return;
    }
    if (!selection || spread < 0)
        return;
    const O2DPolyPolygon polygon(lasso, true);
    const O2DLtGeneral toTile = GetSpreadToTileTransform(spread, true);
    CurveSelectionList& nodes = selection->GetNodeSelection();
    if (!(flags & MK_SHIFT))
        nodes.clear();
    CurveNodeIterator walk;
    for (walk.Init(selection, true, false, false); !walk.IsDone(); walk.Next()) {
        // Unlike the marquee, the lasso keeps its tile points and the nodes are brought to it, so
        // the drawn outline is tested as it appears on the screen.
        CPoint tile = walk.GetPoint();
        toTile.ApplyTo(tile);
        if (O2DGeometry::IsPointInRegion(tile, polygon))
            InsertCurveNodeRef(nodes, {walk.GetObjectIndex(), walk.GetCurveIndex(), walk.GetNodeIndex()});
    }
    RedrawOverlay();
}

// Adds a node where tile hits a segment and makes it the only selected one. False means that
// nothing was hit, that the object takes no nodes or that none was made; DoubleClickAction then
// falls back to the base behaviour.
bool CCurveNodeMt::InsertNodeAt(const CPoint& tile)
{
    CSelection* selection = GetSelection();
    CurveSelectionItem ref{-1, -1, -1};
    float t = 0.f;
    CPoint at;
    if (!selection || !HitTestSegment(tile, ref, t, at))
        return false;
    CCurveEditInterface* edit = CurveEditOf(selection->GetChild(ref.nSelectionIndex));
    if (!edit || !edit->CanAddNodes())
        return false;
    int node = -1;
    {
        CSelectionEditScope scope(GetDocument(), LoadResString(kEditCurveText));
        O2DPolyCurve& curves = edit->BeginEdit();
        if (ref.nCurveIndex < curves.GetSize()) {
            O2DCurve& curve = curves.GetAt(ref.nCurveIndex);
            // The node's index comes from the curve, since it depends on how the segment was
            // split, and ChangeOnCurveType below may give another. A negative value means that no
            // node was made, and none is selected then.
            node = curve.AppendNode(ref.nNodeIndex, at, t);
            // Before a curved segment the new node is smooth.
            if (node >= 0 && node + 1 < curve.GetPointCount() && IsControlKind(curve.GetType(node + 1)))
                node = curve.ChangeOnCurveType(node, O2DCurve::kSmooth);
        }
        edit->EndEdit();
        // The insertion shifts the indices of the points behind it, so the old node selection no
        // longer fits and is replaced.
        selection->ClearNodeSelection();
        if (node >= 0)
            InsertCurveNodeRef(selection->GetNodeSelection(), {ref.nSelectionIndex, ref.nCurveIndex, node});
    }
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
    RedrawOverlay();
    return node >= 0;
}

void CCurveNodeMt::DoubleClickAction(const CPoint& point)
{
    if (!InsertNodeAt(point))
        CNodeMt::DoubleClickAction(point);
}

// Joins the curve whose end node was just dropped to an open curve of another selected object, as
// one undo step. It needs at least two selected objects, a single selected node and that node at
// an end of an open curve. Otherwise it returns false and changes nothing.
bool CCurveNodeMt::JoinAtDroppedNode()
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    if (!selection || !document || selection->GetCount() < 2 || selection->GetNodeSelection().size() != 1)
        return false;
    const CurveSelectionItem dropped = selection->GetNodeSelection().front();
    const CPtr<CBaseDo> draggedObject = selection->GetChild(dropped.nSelectionIndex);
    const auto dragged = draggedObject.Cast<CPolyCurveDo>();
    CPtr<O2DPolyCurve> draggedCurves = dragged ? dragged->GetPolyCurve() : nullptr;
    if (!draggedCurves || dropped.nCurveIndex >= draggedCurves->GetSize())
        return false;
    const O2DCurve& draggedCurve = draggedCurves->GetAt(dropped.nCurveIndex);
    // Only an end can be joined: in a curve of 4 points these are indices 0 and 3. A closed curve
    // has no free end.
    const int lastIndex = draggedCurve.GetPointCount() - 1;
    if (draggedCurve.IsClosed() || (dropped.nNodeIndex != 0 && dropped.nNodeIndex != lastIndex))
        return false;
    const CPoint end = draggedCurve.GetPoint(dropped.nNodeIndex);
    const int reach = PixelsToTile(GetHitSize() - 1);
    const auto near = [&](const CPoint& p) { return std::abs(p.x - end.x) < reach && std::abs(p.y - end.y) < reach; };
    // The sub-curve of another selected curve object whose end the node was dropped on.
    CPtr<CPolyCurveDo> target;
    int targetCurve = -1;
    bool atStart = false;
    for (int i = 0; i < selection->GetCount() && !target; ++i) {
        const auto candidate = selection->GetChild(i).Cast<CPolyCurveDo>();
        if (!candidate || i == dropped.nSelectionIndex)
            continue;
        const CPtr<O2DPolyCurve> curves = candidate->GetPolyCurve();
        for (int c = 0; curves && c < curves->GetSize(); ++c) {
            const O2DCurve& curve = curves->GetAt(c);
            if (curve.IsClosed() || curve.GetPointCount() < 2)
                continue;
            if (near(curve.GetFirstPoint()) || near(curve.GetLastPoint())) {
                target = candidate;
                targetCurve = c;
                // When both ends of the candidate are within reach, its start is taken.
                atStart = near(curve.GetFirstPoint());
                break;
            }
        }
    }
    if (!target)
        return false;
    const int spread = selection->GetSpreadIndex();
    // The group is opened only after all checks have passed. It holds the two edits below
    // together, so one undo brings back both the target's old curves and the dragged object.
    const CCmdGroupScope group(document, LoadResString(kJoinCurvesText));
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto event = std::make_unique<CUndoEdit>(document, spread);
            // The target is recorded before BeginEdit, so that the undo event holds its curves as
            // they were before the join.
            event->RecordObject(CPtr<CBaseDo>(target));
            O2DPolyCurve& into = target->BeginEdit();
            O2DCurve joined = into.GetAt(targetCurve);
            O2DCurve draggedPart = draggedCurves->GetAt(dropped.nCurveIndex);
            // The target's end meets the dragged curve's start; the meeting ends become one node.
            if (atStart)
                joined.Reverse();
            if (dropped.nNodeIndex != 0)
                draggedPart.Reverse();
            // With target A-B and dragged curve C-D, dropping D on A reverses both, giving B-A and
            // D-C, and the result runs B-A-C. Dropping C on B needs no reversal.
            joined.AddCurve(draggedPart, true);
            into.GetAt(targetCurve) = joined;
            // The dragged object's other sub-curves stay, as sub-curves of the target.
            for (int c = 0; c < draggedCurves->GetSize(); ++c) {
                if (c != dropped.nCurveIndex)
                    into.Add(draggedCurves->GetAt(c));
            }
            target->EndEdit();
            return event;
        },
        LoadResString(kJoinCurvesText));
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto removal = std::make_unique<CUndoRem>(document, spread);
            // Recorded while the object is still in the document. Its curves have been taken over
            // by the target at this point, so removing it loses nothing.
            removal->RecordObject(draggedObject);
            document->RemoveObject(draggedObject, spread);
            return removal;
        });
    // The dragged object is gone and the remaining indices have shifted. The selection is built
    // anew with the target alone.
    selection->RemoveAll();
    selection->AddObjectOnSpread(CPtr<CBaseDo>(target), spread);
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
    return true;
}

void CCurveNodeMt::OnCancelMode()
{
    CSelection* selection = GetSelection();
    // Cancelling works in two stages: with nodes selected and no press or drag under way, the
    // first cancel only deselects them. The next one goes on to the base class.
    if (!m_dragging && !IsPressPending() && selection && !selection->GetNodeSelection().empty()) {
        selection->ClearNodeSelection();
        RedrawOverlay();
        return;
    }
    m_nodeNudging = false;
    m_nodeNudge = CSize();
    CNodeMt::OnCancelMode();
}

bool CCurveNodeMt::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!GetView() || !GetDocument())
        return false;
    // Tab and Delete are swallowed during a drag, because they would change the node selection or
    // the curves that the drag refers to by index.
    if (m_dragging && (key == VK_TAB || key == VK_DELETE))
        return true;
    CSelection* selection = GetSelection();
    const bool haveNodes = selection && !selection->GetNodeSelection().empty();
    if (key == VK_TAB && haveNodes) {
        StepCurveNodes(selection->GetNodeSelection(), *selection, IsShiftDown());
        RedrawOverlay();
        UpdateFeedback(MouseFeedback::ReadOut);
        return true;
    }
    if (key == VK_DELETE && haveNodes) {
        // Deletion goes through the main frame's command, so the key follows the same path as the
        // command does.
        SendMainFrameCommand(kDeleteNodesCommand);
        return true;
    }
    return CNodeMt::OnKeyDown(key, repeat, flags);
}

// Collects arrow-key presses for the selected nodes and applies the sum when the key goes up.
// Without selected nodes the base class nudges the objects instead. While a nudge is under way it
// stays here even if the list has become empty, so that the release can end it.
void CCurveNodeMt::Nudge(UINT key, bool pressed)
{
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    if (!GetView() || !document || !selection || selection->IsEmpty())
        return;
    if (selection->GetNodeSelection().empty() && !m_nodeNudging) {
        CNodeMt::Nudge(key, pressed);
        return;
    }
    if (!pressed) {
        if (!m_nodeNudging)
            return;
        m_nodeNudging = false;
        // The sum is taken and reset in one go. If the presses cancelled out, as with one to the
        // left and one to the right, the objects are not touched and no undo step is made.
        const CSize offset = std::exchange(m_nodeNudge, CSize());
        if (offset == CSize(0, 0)) {
            RedrawOverlay();
            return;
        }
        {
            CSelectionEditScope scope(document, QStringLiteral("Nudge Points"));
            const CurveSelectionList nodes = selection->GetNodeSelection();
            for (int object = 0; object < selection->GetCount(); ++object) {
                CCurveEditInterface* edit = CurveEditOf(selection->GetChild(object));
                // The nodes are gathered by object, so that each object is opened and closed for
                // editing once, and objects without selected nodes stay out of the step.
                const bool any = std::any_of(nodes.begin(), nodes.end(),
                                             [&](const CurveSelectionItem& n) { return n.nSelectionIndex == object; });
                if (!edit || !any)
                    continue;
                O2DPolyCurve& curves = edit->BeginEdit();
                for (const CurveSelectionItem& node : nodes) {
                    if (node.nSelectionIndex == object && node.nCurveIndex < curves.GetSize())
                        MoveCurvePointBy(curves.GetAt(node.nCurveIndex), node.nNodeIndex, offset);
                }
                for (int c = 0; c < curves.GetSize(); ++c)
                    curves.GetAt(c).UpdateSmartPoints(curves.GetAt(c).IsClosed());
                edit->EndEdit();
            }
        }
        GetView()->InvalidateSelection();
        RedrawOverlay();
        return;
    }
    m_nodeNudging = true;
    int step = GetNudgeDistance();
    if (IsControlDown())
        step /= 10;
    // Left and up count as negative. With a distance of 100, three presses to the right give 300;
    // with Control each press is a tenth, which makes 30.
    const int sign = (key == VK_LEFT || key == VK_UP) ? -1 : 1;
    if (key == VK_LEFT || key == VK_RIGHT)
        m_nodeNudge.cx += sign * step;
    else
        m_nodeNudge.cy += sign * step;
    RedrawOverlay();
}

// ---- Feedback ----

int CCurveNodeMt::GetDragCursorId() const
{
    // A marquee or lasso is not a NodeDrag. The cast then gives null and the result 0, which
    // GetCursor takes as "use the base class's cursor".
    const auto* drag = dynamic_cast<const NodeDrag*>(GetDrag());
    return drag ? drag->CursorId() : 0;
}

void CCurveNodeMt::GetDragPreview(std::vector<CPtr<O2DPolyCurve>>& out) const
{
    // The lock covers both the look at the current drag and the reading of its copies, so a move
    // cannot replace them in between.
    std::lock_guard lock(GetToolLock());
    if (const auto* drag = dynamic_cast<const NodeDrag*>(GetDrag()))
        drag->Preview(out);
}

bool CCurveNodeMt::GetCursor(HCURSOR& out) const
{
    UINT id = 0;
    switch (m_hitMode) {
    case kHitNode:
    case kHitControl: id = kCurveNodeDragCursor; break;
    case kHitSegment: id = kCurveSegmentCursor; break;
    case kDragNodes:
    case kDragControl:
    case kDragSegment: id = UINT(GetDragCursorId()); break;
    case HitMode::MoveArea:
    case HitMode::Border: id = kCurveNodeIdleCursor; break;
    default: break;
    }
    if (id == 0)
        return CNodeMt::GetCursor(out);
    out = LoadCursor(id);
    return true;
}

bool CCurveNodeMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    unsigned id = 0;
    switch (m_hitMode) {
    case kHitNode: id = kMoveNodeStatus; break;
    case kHitSegment: id = kReshapeStatus; break;
    case kHitControl: id = kMoveHandleStatus; break;
    case kDragNodes: id = kDragNodesStatus; break;
    case kDragControl: id = kDragHandleStatus; break;
    case kDragSegment: id = kDragSegmentStatus; break;
    default: return CNodeMt::GetStatusText(out, frame);
    }
    out = OCVersionString(id);
    return true;
}

QString CCurveNodeMt::GetReadoutText() const
{
    // There is a text only over a node, handle or segment, with the readout preference on and no
    // panning. An empty string means no readout.
    if (!IsCurveNodeRef(m_hoverNode) || !CPreferences::Instance()->GetDisplayToolReadout() || IsPanning())
        return QString();
    CPoint point = m_hoverPoint;
    // The point is kept in spread units and is shifted to the ruler's zero for display only.
    GetRulerZeroTransform().ApplyTo(point);
    QString out;
    FormatUnitString(out, u"%h, %v", {point.x, point.y});
    return out;
}

void CCurveNodeMt::DrawXorFeedback()
{
    // The marker follows the hover: shown on what the last hit test found, gone during a drag or over nothing.
    const bool wasShown = m_xorFeedbackShown;
    const int spread = SelectionSpread();
    if (!IsCurveNodeRef(m_hoverNode) || spread < 0 || m_dragging) {
        m_xorFeedbackShown = false;
        m_xorReadoutText.clear();
        m_xorMarker = XorMarker::None;
    } else {
        // The marker's screen position, text and shape are worked out here and stored.
        // PaintXorReadout merely reads them, so it shows the state of the last call.
        CPoint client = m_hoverPoint;
        GetSpreadToScreenTransform(spread, true).ApplyTo(client);
        m_xorReadoutPoint = client;
        m_xorReadoutText = GetReadoutText();
        m_xorMarker = m_hoverSegment ? XorMarker::Segment : m_hoverOnCurve ? XorMarker::Node : XorMarker::Handle;
        m_xorFeedbackShown = true;
    }
    // The repaint is needed when the marker was shown before as well, or the old one would remain
    // after the hover ended.
    if (GetView() && (wasShown || m_xorFeedbackShown))
        GetView()->PaintFromBackBuffer(false);
}

void CCurveNodeMt::PaintXorReadout(QPainter& painter) const
{
    if (!m_xorFeedbackShown || m_xorMarker == XorMarker::None)
        return;
    const int x = m_xorReadoutPoint.x;
    const int y = m_xorReadoutPoint.y;
    // White by difference inverts what lies beneath, so the marker shows on any colour.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(QPen(Qt::white, 0));
    painter.setBrush(Qt::NoBrush);
    switch (m_xorMarker) {
    case XorMarker::Segment:
        painter.drawLine(x - 2, y, x + 2, y);
        painter.drawLine(x, y - 2, x, y + 2);
        break;
    case XorMarker::Node:
        painter.drawEllipse(QRect(x - 4, y - 4, 7, 7));
        break;
    case XorMarker::Handle:
        painter.drawRect(QRect(x - 2, y - 2, 4, 4));
        break;
    case XorMarker::None:
        break;
    }
    // The painter's state is put back before the base class draws, so that the difference mode and
    // the white pen do not carry over to it.
    painter.restore();
    CNodeMt::PaintXorReadout(painter);
}

// ---- Overlay ----

void CCurveNodeMt::drawNodes(OrvexGDI::CAlphaBitmapRC& context) const
{
    CSelection* selection = GetSelection();
    const int spread = SelectionSpread();
    if (!selection || selection->IsEmpty() || spread < 0)
        return;
    const O2DLtGeneral toTile = GetSpreadToTileTransform(spread, true);
    const int side = PixelsToTile(GetNodeBoxSize());
    const int half = PixelsToTile(GetNodeBoxSize() / 2);
    const double px = std::max(1, PixelsToTile(1));
    const COLORREF highlight = GetLayerHighlightColour();
    const auto box = [&](CPoint p) {
        toTile.ApplyTo(p);
        // The right and bottom edges come from the side, not from half, so that odd sizes keep
        // their full width: a box of 7 reaches 3 pixels to the left of the node and 4 to the
        // right.
        return CRect(p.x - half, p.y - half, p.x - half + side, p.y - half + side);
    };
    const CurveSelectionList& selected = selection->GetNodeSelection();
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(highlight, kNodeLineAlpha, px));
    // Open curves get a first node in one colour and a last in another, which shows their
    // direction. On a closed curve index 0 takes the end colour. Null means an inner node, drawn
    // with the highlight pen set above.
    const auto penFor = [&](const O2DCurve& curve, int index) -> CPtr<CGDIPen> {
        const bool first = index == 0 && !curve.IsClosed();
        const bool end = index == 0 || index == curve.GetPointCount() - 1;
        if (first)
            return MakePtr<CGDIPen>(kFirstNodeColour, BYTE(255), px);
        if (end)
            return MakePtr<CGDIPen>(kEndNodeColour, BYTE(255), px);
        return nullptr;
    };
    CurveNodeIterator walk;
    for (walk.Init(selection, true, false, false); !walk.IsDone(); walk.Next()) {
        const CurveSelectionItem ref{walk.GetObjectIndex(), walk.GetCurveIndex(), walk.GetNodeIndex()};
        const bool isSelected = std::find(selected.begin(), selected.end(), ref) != selected.end();
        OrvexGDI::CBrushSession brush(context, MakePtr<CGDIBrush>(isSelected ? highlight : COLORREF(0xFFFFFF),
                                                                   kNodeFillAlpha));
        const O2DCurve* curve = walk.GetCurve();
        CPtr<CGDIPen> endPen = curve ? penFor(*curve, ref.nNodeIndex) : nullptr;
        if (endPen) {
            OrvexGDI::CPenSession end(context, endPen);
            context.Rectangle(box(walk.GetPoint()));
        } else {
            context.Rectangle(box(walk.GetPoint()));
        }
    }
    // The handles of the selected nodes.
    OrvexGDI::CBrushSession handleBrush(context, MakePtr<CGDIBrush>(highlight, kNodeFillAlpha));
    // Handles are drawn for selected nodes alone, matching HitTestNode, which offers no others.
    // The highlight pen is current again here, because the end pens lived only inside the loop.
    for (const CurveSelectionItem& node : selected) {
        CPtr<O2DPolyCurve> curves;
        const O2DCurve* curve = selection->GetNodeCurve(node, curves);
        if (!curve || node.nNodeIndex >= curve->GetPointCount())
            continue;
        O2DArrayPoint points;
        std::vector<int> indices;
        curve->GetNeighbors(node.nNodeIndex, &points, &indices);
        for (const int index : indices) {
            if (!IsControlKind(curve->GetType(index)))
                continue;
            CPoint from = curve->GetPoint(OwnerNodeOf(*curve, index));
            CPoint to = curve->GetPoint(index);
            toTile.ApplyTo(from);
            toTile.ApplyTo(to);
            const POINT line[] = {from, to};
            context.PolyLine(line, 2);
            context.Rectangle(box(curve->GetPoint(index)));
        }
    }
}

void CCurveNodeMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    // During a drag the boxes would stand at the old places, since the objects have not changed
    // yet. The outlines from RenderToolFeedback are shown instead.
    if (!context || m_dragging)
        return;
    drawNodes(*context);
    RenderSelectionBounds(context);
}

void CCurveNodeMt::AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after)
{
    CNodeMt::AddCanvasButtons(captions, icons, after);
    if (!after)
        return;
    if (OffersBackButton()) {
        captions.push_back(kCurveNodeBackCommand);
        return;
    }
    // Without a way back, both commands are taken out of both rows, in case the base class put
    // them there.
    for (std::vector<int>* row : {&captions, &icons}) {
        row->erase(std::remove_if(row->begin(), row->end(),
                                  [](int id) { return id == kCurveNodeBackCommand || id == kEditNodesCommand; }),
                   row->end());
    }
}

void CCurveNodeMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    std::vector<CPtr<O2DPolyCurve>> preview;
    // From here on the method works with its own list of pointers and no longer holds the tool
    // lock while it draws.
    GetDragPreview(preview);
    const int spread = SelectionSpread();
    if (spread < 0)
        return;
    O2DLtGeneral toTile = GetSpreadToTileTransform(spread, true);
    // A drag's preview takes precedence; the nudge is drawn only when there is none.
    if (m_nodeNudging && preview.empty()) {
        // The nudged curves, drawn from copies: the document changes once, when the key goes up.
        CSelection* selection = GetSelection();
        for (int object = 0; selection && object < selection->GetCount(); ++object) {
            const CCurveEditInterface* edit = CurveEditOf(selection->GetChild(object));
            const CPtr<O2DPolyCurve> curves = edit ? edit->GetPolyCurve() : nullptr;
            if (!curves)
                continue;
            auto moved = MakePtr<O2DPolyCurve>(*curves);
            for (const CurveSelectionItem& node : selection->GetNodeSelection()) {
                if (node.nSelectionIndex == object && node.nCurveIndex < moved->GetSize())
                    MoveCurvePointBy(moved->GetAt(node.nCurveIndex), node.nNodeIndex, m_nodeNudge);
            }
            preview.push_back(moved);
        }
    }
    // The fast hairlines are tried first. When they report false, nothing usable was drawn and the
    // code below strokes the outlines through the context.
    if (preview.empty() || drawHairlinePreview(*context, preview, toTile))
        return;
    OrvexGDI::CTransformSession session(*context, toTile);
    OrvexGDI::CBrushSession brush(*context, CGDIBrush::GetNull());
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), kNodeLineAlpha,
                                                         std::max(1, PixelsToTile(1))));
    // The outlines follow every move: drawn without anti-aliasing, which costs a fraction of smooth strokes.
    const int quality = context->GetDrawQuality();
    context->SetDrawQuality(OrvexGDI::DrawQualityFastest);
    for (const CPtr<O2DPolyCurve>& curves : preview) {
        O2DPolyPolyCurve outline;
        outline.Add(*curves);
        context->DrawOutline(outline);
    }
    context->SetDrawQuality(quality);
}

bool CCurveNodeMt::drawHairlinePreview(OrvexGDI::CAlphaBitmapRC& context,
                                       const std::vector<CPtr<O2DPolyCurve>>& preview, const O2DLtGeneral& toTile)
{
    // Flattened finely enough that no chord strays half a pixel from its curve.
    const int tolerance = std::max(1, PixelsToTile(1) / 2);
    // The flattened polygons are kept in a member and reused from frame to frame. The vector gets
    // its final size before pointers to its elements are collected, because resizing it later
    // would leave them dangling.
    m_flatPreview.resize(preview.size());
    std::vector<const O2DPolyPolygon*> outlines;
    outlines.reserve(preview.size());
    for (std::size_t i = 0; i < preview.size(); ++i) {
        m_flatPreview[i].RemoveAll();
        preview[i]->ExpandAdaptive(m_flatPreview[i], tolerance);
        outlines.push_back(&m_flatPreview[i]);
    }
    // The result goes back to RenderToolFeedback, which draws the ordinary outlines on false.
    return m_hairlines.Draw(context, toTile, GetLayerHighlightColour(), kNodeLineAlpha, outlines);
}

CRect CCurveNodeMt::GetFeedbackBounds() const
{
    CRect bounds = CNodeMt::GetFeedbackBounds();
    std::vector<CPtr<O2DPolyCurve>> preview;
    GetDragPreview(preview);
    const int spread = SelectionSpread();
    if (spread < 0)
        return bounds;
    CRect drawn;
    for (const CPtr<O2DPolyCurve>& curves : preview)
        drawn.UnionRect(drawn, curves->GetBBox());
    // The selection's own bounds are added to those of the preview, so the area covers the curves
    // where they are now as well as where they are being dragged to.
    if (CSelection* selection = GetSelection(); selection && !selection->IsEmpty())
        drawn.UnionRect(drawn, selection->GetBounds());
    if (drawn.IsRectEmpty())
        return bounds;
    GetSpreadToTileTransform(spread, true).ApplyToMaxRect(drawn);
    drawn.NormalizeRect();
    // Node boxes and lines reach beyond the curve's own bounds. The area grows by the box size
    // plus 2 pixels on each side, which is 9 for a box of 7.
    const int grow = PixelsToTile(GetNodeBoxSize() + 2);
    drawn.InflateRect(grow, grow);
    bounds.UnionRect(bounds, drawn);
    return bounds;
}

void CCurveNodeMt::ApplyNewCurveDefaults(CBaseDo& object, bool closed) const
{
    // The defaults come first, because they may bring a fill of their own. The empty fill has to
    // be set after them to have the last word.
    CObjectDefaults::Of(GetDocument()).ApplyTo(&object, closed);
    if (!GetFillOnCreate()) {
        const CFillNone none;
        object.SetBrushFill(&none, false, false);
    }
}
