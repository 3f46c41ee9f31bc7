/*
 * Turns one drag into one straight line. LineDrag fixes the start at the press, snaps the end on
 * each move and edits the document on release; the hit mode of the press decides whether that
 * extends or closes the target curve, or makes a line that may be spliced into it. Its points stay
 * in spread coordinates and are mapped to tile points only for drawing. A new line becomes the
 * extend target, so the next drag can continue it. Feedback, cursor and status text read the
 * running drag through GetRubberBand or under the tool lock.
 */
#include "tools/StraightLineMt.h"

#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "tools/ToolDrag.h"
#include "units/Units.h"
#include "view/SelectionEditScope.h"
#include "view/SnappingManager.h"
#include "view/ui/MouseFeedback.h"
#include "view/ui/VantilView.h"

#include <cmath>
#include <mutex>

namespace {

constexpr unsigned kCreateLineText = 537;    // "Create Line"
constexpr unsigned kAppendLineText = 538;    // "Append Line"
constexpr unsigned kInsertLineText = 849;    // "Insert Line"
constexpr unsigned kLineStatus = 787;        // position, length and angle while drawing
constexpr unsigned kLineIdleStatus = 1267;
constexpr UINT kLineCursor = 2604;
constexpr UINT kLineNodeCursor = 2605;
constexpr UINT kLineCloseCursor = 2606;
constexpr UINT kLineSegmentCursor = 2607;
constexpr int kAngleStep = 1500;             // 15 degrees
constexpr int kStraightLineHelpTopic = 23;
constexpr int kDegreesUnit = 8;

} // namespace

// The line from the press to the mouse; the release creates, extends, closes or inserts.
class CStraightLineMt::LineDrag : public CToolDrag {
public:
    // The drag keeps a reference to the tool, so it must not outlive it. The mode is copied and
    // stays that of the press.
    LineDrag(CStraightLineMt& tool, int mode) : m_tool(tool), m_mode(mode) {}

    void Start() override
    {
        // A negative spread index, for a press that hits no spread, becomes 0.
        m_spread = std::max(m_tool.GetSpreadIndexAt(m_tool.GetDragStart()), 0);
        const bool onNode = m_mode == kPressInnerNode || m_mode == kPressExtendStart || m_mode == kPressExtendEnd;
        // The hover point is already in spread coordinates and is taken as it is; the drag start
        // is a tile point and has to be mapped.
        if (IsCurveNodeRef(m_tool.m_hoverNode)) {
            m_start = m_tool.m_hoverPoint;
        } else {
            m_start = m_tool.GetDragStart();
            m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(m_start);
        }
        SnappingManager* snapping = snappingManager();
        // A press on a node must keep the node's exact position. Snapping to something nearby
        // would pull the start away from the curve it is meant to join.
        if (!onNode && snapping) {
            CPoint snapped = m_start;
            snapping->SnapPoint(m_start, snapped, SnapRequest{{}, m_spread});
            m_start = snapped;
        }
        // Set after the start has been snapped, because angles are measured from the final start
        // point.
        if (snapping) {
            snapping->SetAngleOrigin(m_start);
            snapping->SetAngleOffset(0);
            snapping->SetAngleStep(kAngleStep);
        }
        // Start and end begin equal, which Finish takes as "nothing drawn".
        m_end = m_start;
    }

    void Move(UINT flags) override
    {
        CPoint point = m_tool.GetDragCurrent();
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(point);
        SnapModifiers keys;
        if (flags & MK_SHIFT)
            keys |= SnapModifier::Shift;
        // The position is snapped first and the angle worked out from the result, so the angle
        // belongs to the snapped point and not to the raw mouse position.
        if (SnappingManager* snapping = snappingManager()) {
            CPoint snapped = point;
            snapping->SnapPoint(point, snapped, SnapRequest{keys, m_spread});
            point = snapped;
            snapping->SnapAngle(point, m_angle, keys);
        } else {
            m_angle = 0;
        }
        // GetRubberBand copies the ends under the same lock, so it cannot meet this assignment
        // half done. The snapping above stays outside to keep the lock short.
        std::lock_guard lock(m_tool.GetToolLock());
        m_end = point;
    }

    void Finish(UINT flags) override
    {
        // One more move brings the end to the release position and its Shift state.
        Move(flags);
        // Compared after snapping: a short drag that snaps back onto its start also leaves the
        // document alone, with no undo step.
        if (m_end == m_start)
            return;
        // Presses on an inner node or a segment go to createLine too, which looks for a curve to
        // splice the line into.
        if (m_mode == kPressExtendStart || m_mode == kPressExtendEnd)
            appendLine();
        else
            createLine();
    }

    const CPoint& GetStart() const { return m_start; }
    const CPoint& GetEnd() const { return m_end; }
    int GetSpread() const { return m_spread; }
    int GetAngle() const { return m_angle; }

private:
    SnappingManager* snappingManager() const
    {
        return m_tool.GetView() ? m_tool.GetView()->GetSnappingManager() : nullptr;
    }

    void createLine()
    {
        CVantilView* view = m_tool.GetView();
        CVantilDoc* document = m_tool.GetDocument();
        if (!view || !document)
            return;
        O2DCurve line;
        line.StartCurve(m_start);
        line.AddLine(m_end);
        line.EndCurve();
        const CPtr<CPolyCurveDo> target = m_tool.GetExtendTarget();
        // The line's coordinates belong to its own spread, so a target on another spread is never
        // searched. A result of -1 leads to a new object.
        const int spliceInto = target && m_tool.m_targetSpread == m_spread ? m_tool.FindSpliceTarget(line) : -1;
        if (spliceInto >= 0) {
            CSelectionEditScope scope(document, LoadResString(kInsertLineText));
            O2DPolyCurve& curves = target->BeginEdit();
            m_tool.SpliceCurve(curves.GetAt(spliceInto), line);
            target->EndEdit();
            view->InvalidateSelection();
            return;
        }
        auto object = MakePtr<CPolyCurveDo>(line);
        m_tool.ApplyNewCurveDefaults(*object, false);
        view->InsertNewObject(document, CPtr<CBaseDo>(object), LoadResString(kCreateLineText), nullptr, false, false);
        // Selected, so that the next drag from its end continues it.
        if (CSelection* selection = m_tool.GetSelection())
            selection->SelectOnlyOnSpread(CPtr<CBaseDo>(object), m_spread);
        view->InvalidateSelection();
        // The spread is stored along with the target because the splice test above compares it
        // with the spread of the next line.
        m_tool.m_extendTarget = object;
        m_tool.m_targetSpread = m_spread;
    }

    void appendLine()
    {
        CVantilView* view = m_tool.GetView();
        CVantilDoc* document = m_tool.GetDocument();
        const CPtr<CPolyCurveDo> target = m_tool.GetExtendTarget();
        if (!OC_VERIFY(view && document && target))
            return;
        // Asked before the edit begins, since adding a point would move the very end that is being
        // tested.
        const bool closing = m_tool.IsNearTargetEnd(m_mode);
        bool closed = false;
        {
            CSelectionEditScope scope(document, LoadResString(kAppendLineText));
            O2DPolyCurve& curves = target->BeginEdit();
            // Only the first curve of the target is extended. When closing, the mouse position is
            // dropped and the curve's own ends are joined; otherwise the point goes before the
            // first or after the last one, depending on the end that was pressed.
            if (curves.GetSize() > 0) {
                O2DCurve& curve = curves.GetAt(0);
                if (closing)
                    curve.AddClose();
                else if (m_mode == kPressExtendStart)
                    curve.InsertNewStart(m_end);
                else
                    curve.AddLine(m_end);
                closed = curve.IsClosed();
            }
            target->EndEdit();
        }
        view->InvalidateSelection();
        // Sent after the edit scope has ended, so the receiver finds the finished curve.
        if (closed)
            m_tool.SendMainFrameCommand(kCurveClosedCommand);
    }

    CStraightLineMt& m_tool;
    int m_mode;
    int m_spread = 0;
    int m_angle = 0;
    CPoint m_start;
    CPoint m_end;
};

CStraightLineMt::CStraightLineMt() = default;
CStraightLineMt::~CStraightLineMt() = default;

void CStraightLineMt::BuildContextBar()
{
    CLineMt::BuildContextBar();
    AddContextBarControl(0);
    AddContextBarControl(1752);
    AddContextBarControl(2363);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kStraightLineHelpTopic);
}

void CStraightLineMt::OnDeactivate()
{
    SetHitMode(HitMode::None);
    ReleaseExtendTarget();
    CLineMt::OnDeactivate();
}

std::unique_ptr<CToolDrag> CStraightLineMt::MakeDrag(int hitMode)
{
    // Only the line modes get a LineDrag; other modes keep the drags of the base tool.
    if (isLineMode(hitMode))
        return std::make_unique<LineDrag>(*this, hitMode);
    return CLineMt::MakeDrag(hitMode);
}

bool CStraightLineMt::GetRubberBand(CPoint& start, CPoint& end, int& spread) const
{
    // Copies the values out, so callers can draw and measure without holding the lock. False when
    // no drag runs or the running one is of another kind, and then the arguments are unchanged.
    std::lock_guard lock(GetToolLock());
    const auto* drag = dynamic_cast<const LineDrag*>(GetDrag());
    if (!drag)
        return false;
    start = drag->GetStart();
    end = drag->GetEnd();
    spread = drag->GetSpread();
    return true;
}

void CStraightLineMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    CPoint start, end;
    int spread = 0;
    if (!context || !GetRubberBand(start, end, spread)) {
        CLineMt::RenderToolFeedback(context);
        return;
    }
    const O2DLtGeneral toTile = GetSpreadToTileTransform(spread, true);
    toTile.ApplyTo(start);
    toTile.ApplyTo(end);
    // At high zoom a pixel may be less than one tile unit; the minimum of 1 keeps the pen from
    // getting width 0.
    const int px = std::max(1, PixelsToTile(1));
    const int side = PixelsToTile(GetNodeBoxSize());
    // The far edge is built from the full side, not from a second half, so odd sizes survive: at
    // one tile unit per pixel a box of 7 runs from p - 3 to p + 4.
    const int half = PixelsToTile(GetNodeBoxSize() / 2);
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(224), double(px)));
    OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(208)));
    const POINT line[] = {start, end};
    context->PolyLine(line, 2);
    for (const CPoint& p : {start, end})
        context->Rectangle(CRect(p.x - half, p.y - half, p.x - half + side, p.y - half + side));
    RenderExtrasImpl(context);
}

CRect CStraightLineMt::GetFeedbackBounds() const
{
    CRect bounds = CLineMt::GetFeedbackBounds();
    CPoint start, end;
    int spread = 0;
    if (!GetRubberBand(start, end, spread))
        return bounds;
    CRect band(start, end);
    // A drag up or to the left gives swapped edges, and the mapping may swap them again. Inflating
    // and uniting need them in order, hence the second call after it.
    band.NormalizeRect();
    GetSpreadToTileTransform(spread, true).ApplyToMaxRect(band);
    band.NormalizeRect();
    // The node boxes and the pen reach beyond the line's ends, so the band grows by a full box and
    // 2 pixels.
    const int grow = PixelsToTile(GetNodeBoxSize() + 2);
    band.InflateRect(grow, grow);
    bounds.UnionRect(bounds, band);
    return bounds;
}

bool CStraightLineMt::GetCursor(HCURSOR& out) const
{
    // A line in progress takes precedence: pressing the node edit key during the drag does not
    // change the cursor.
    if (IsNodeEditKeyDown() && !isLineMode(m_hitMode))
        return CCurveNodeMt::GetCursor(out);
    UINT id = kLineCursor;
    if (m_hitMode == kHitNode || m_hitMode == kPressInnerNode)
        id = kLineNodeCursor;
    else if (m_hitMode == kHitSegment || m_hitMode == kPressSegment)
        id = kLineSegmentCursor;
    else if ((m_hitMode == kPressExtendStart || m_hitMode == kPressExtendEnd) && IsNearTargetEnd(m_hitMode))
        id = kLineCloseCursor;
    out = LoadCursor(id);
    return true;
}

bool CStraightLineMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    if (IsNodeEditKeyDown() && !isLineMode(m_hitMode))
        return CCurveNodeMt::GetStatusText(out, frame);
    CPoint start, end;
    int spread = 0;
    if (!GetRubberBand(start, end, spread)) {
        out = OCVersionString(kLineIdleStatus);
        return true;
    }
    int angle = 0;
    {
        // GetRubberBand has let go of the lock, so the drag is looked up afresh; if it is gone the
        // angle stays 0.
        std::lock_guard lock(GetToolLock());
        if (const auto* drag = dynamic_cast<const LineDrag*>(GetDrag()))
            angle = drag->GetAngle();
    }
    // The ruler zero shifts only this copy. The length comes from the unshifted ends: from (1000,
    // 1000) to (4000, 5000) it is 5000.
    CPoint position = start;
    GetRulerZeroTransform().ApplyTo(position);
    const int length = int(std::lround(std::hypot(double(end.x - start.x), double(end.y - start.y))));
    // The angle goes in as the unit table says its values are passed.
    const UnitFormatArg angleArg = GetUnitInfo(kDegreesUnit).IsIntegral ? UnitFormatArg(angle) : UnitFormatArg(double(angle));
    FormatUnitString(out, OCVersionString(kLineStatus), {POINT{position.x, position.y}, length, kDegreesUnit, angleArg});
    return true;
}
