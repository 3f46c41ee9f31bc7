/*
 * Turns a press into a drag mode and does the curve work that sets a stroke into an existing
 * curve. UpdateExtendTarget takes the shared target from the selection on activation, on adapting
 * to a selection and at a drawing press; HitTest leaves behind the hit mode that OnButtonDown then
 * reads. FindSpliceTarget only reads the target to choose a sub-curve, while SpliceCurve and
 * CropCurveToPoints change the curve handed to them. All three accept points that lie within
 * GetJoinTolerance of a curve.
 */
#include "tools/LineMt.h"

#include "document/Selection.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/KeyState.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Line controls after the two line tools.
constexpr int kLineContextBar[] = {1364, 1363, 0, 1199, 183, 1748, 0, 184, 0, 1747};
constexpr UINT kDrawCursor = 160;
constexpr int kJoinPixels = 5;

// The first node after point i (i itself when it is one).
int LineNodeAtOrAfter(const O2DCurve& curve, int i)
{
    // The mask drops any other bits of the type before the comparison. When no node follows, the
    // result is the last point's index.
    while (i < curve.GetPointCount() && (curve.GetType(i) & O2DCurve::kKindMask) != O2DCurve::kNode)
        ++i;
    return std::min(i, curve.GetPointCount() - 1);
}

} // namespace

CLineMt::CLineMt() = default;
CLineMt::~CLineMt() = default;

bool CLineMt::IsNodeEditKeyDown() const
{
    // Panning counts as node editing, so a press during it goes to NodeButtonDown and starts no
    // line.
    if (IsPanning())
        return true;
    return KeyState::IsDown(VK_CONTROL);
}

bool CLineMt::AdaptToSelection()
{
    // The call serves only to refresh the target; false is returned whatever the selection holds.
    UpdateExtendTarget();
    return false;
}

void CLineMt::OnActivate()
{
    CCurveNodeMt::OnActivate();
    UpdateExtendTarget();
}

void CLineMt::BuildContextBar()
{
    for (const int command : kLineContextBar)
        AddContextBarControl(command);
}

void CLineMt::UpdateExtendTarget()
{
    const CSelection* selection = GetSelection();
    const auto only = selection && selection->GetCount() == 1 ? selection->GetObjects().front().Cast<CPolyCurveDo>()
                                                               : CPtr<CPolyCurveDo>();
    // Several objects, none, or a single one that is no CPolyCurveDo all end here, so a target
    // left from an earlier selection cannot be extended by mistake.
    if (!only) {
        ReleaseExtendTarget();
        return;
    }
    m_extendTarget = only;
    m_targetSpread = selection->GetSpreadIndex();
}

void CLineMt::ReleaseExtendTarget()
{
    m_extendTarget = nullptr;
    m_targetSpread = -1;
}

void CLineMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        ReleaseExtendTarget();
    NodeHitTest(flags, point, feedback);
    // Without a single selected curve there is no target yet; the object whose node is under the
    // pointer is then taken from the selection. The cast leaves the target null if that object is
    // no CPolyCurveDo.
    if (!m_extendTarget && m_hitMode == kHitNode && selection && IsCurveNodeRef(m_hoverNode))
        m_extendTarget = selection->GetObjects()[m_hoverNode.nSelectionIndex].Cast<CPolyCurveDo>();
}

void CLineMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (IsNodeEditKeyDown()) {
        NodeButtonDown(flags, point);
        return;
    }
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!view || !selection)
        return;
    if (OnCanvasButtonDown())
        return;
    if (!view->CheckCurrentLayerEditable() || (!selection->IsEmpty() && !view->CheckSelectionLayersEditable(selection)))
        return;
    // The selection may have changed since the last hit test, so the target is taken afresh before
    // the hit mode is acted on.
    UpdateExtendTarget();
    if (m_extendTarget && m_hitMode == kHitNode) {
        CurveSelectionItem ref{-1, -1, -1};
        CPoint at;
        // The node is looked up again at the press point; if none is found there, the press does
        // nothing rather than start a new line.
        if (!HitTestNode(point, ref, at))
            return;
        const CPtr<O2DPolyCurve> curves = m_extendTarget->GetPolyCurve();
        if (!curves || ref.nCurveIndex >= curves->GetSize())
            return;
        const O2DCurve& curve = curves->GetAt(ref.nCurveIndex);
        m_hoverNode = ref;
        m_hoverPoint = at;
        // Only the end nodes of an open curve can be extended. With 7 points, index 0 extends the
        // start and index 6 the end; any other node, and every node of a closed curve, is an inner
        // node.
        int mode = kPressInnerNode;
        if (!curve.IsClosed() && ref.nNodeIndex == 0)
            mode = kPressExtendStart;
        else if (!curve.IsClosed() && ref.nNodeIndex == curve.GetPointCount() - 1)
            mode = kPressExtendEnd;
        BeginDragInMode(mode, flags, point);
        return;
    }
    if (m_extendTarget && m_hitMode == kHitSegment) {
        BeginDragInMode(kPressSegment, flags, point);
        return;
    }
    ClearHover();
    BeginDragInMode(kPressNewLine, flags, point);
}

bool CLineMt::GetCursor(HCURSOR& out) const
{
    if (IsNodeEditKeyDown())
        return CCurveNodeMt::GetCursor(out);
    out = LoadCursor(kDrawCursor);
    return true;
}

int CLineMt::GetJoinTolerance() const
{
    return SelectionSpread() < 0 ? 0 : PixelsToTile(kJoinPixels);
}

bool CLineMt::IsNearTargetEnd(int pressMode) const
{
    if ((pressMode != kPressExtendStart && pressMode != kPressExtendEnd) || !m_extendTarget || m_targetSpread < 0)
        return false;
    const CPtr<O2DPolyCurve> curves = m_extendTarget->GetPolyCurve();
    if (!curves || curves->GetSize() != 1 || curves->GetAt(0).IsClosed() || curves->GetAt(0).GetPointCount() == 0)
        return false;
    const O2DCurve& curve = curves->GetAt(0);
    // The end opposite the extended one is the one that closes the curve. It is brought from
    // spread to tile coordinates because the drag point is compared there.
    CPoint other = pressMode == kPressExtendStart ? curve.GetLastPoint() : curve.GetFirstPoint();
    GetSpreadToTileTransform(m_targetSpread, true).ApplyTo(other);
    return ArePointsWithinTolerance(other, GetDragCurrent(), GetHitSize());
}

int CLineMt::FindSpliceTarget(const O2DCurve& newCurve) const
{
    if (!m_extendTarget || newCurve.GetPointCount() == 0)
        return -1;
    // Searched on the target's curves as they are: nothing is opened for editing.
    const CPtr<O2DPolyCurve> curves = m_extendTarget->GetPolyCurve();
    const int tolerance = GetJoinTolerance();
    for (int c = 0; curves && c < curves->GetSize(); ++c) {
        const O2DCurve& curve = curves->GetAt(c);
        if (curve.GetPointCount() < 2)
            continue;
        // Both ends must lie on the same sub-curve, since SpliceCurve works on one curve; the
        // first that fits wins.
        if (curve.HitTest(newCurve.GetFirstPoint(), tolerance, nullptr, nullptr, nullptr)
            && curve.HitTest(newCurve.GetLastPoint(), tolerance, nullptr, nullptr, nullptr))
            return c;
    }
    return -1;
}

void CLineMt::CropCurveToPoints(O2DCurve& curve, const CPoint& from, const CPoint& to) const
{
    if (curve.IsClosed() || curve.GetPointCount() < 2)
        return;
    // The ends may be the curve's own points, which adding a node moves in memory.
    const CPoint p = from;
    const CPoint q = to;
    const int tolerance = GetJoinTolerance();
    int segment = -1;
    float t = 0.f;
    CPoint at;
    if (curve.HitTest(p, tolerance, &segment, &t, &at)) {
        const int node = curve.AppendNode(segment, at, t);
        // Deleting the points before the new node makes it the curve's first. At node 0 there is
        // nothing to cut.
        if (node > 0)
            curve.DeleteNodes(0, node);
    }
    // The hit test is repeated for the second point because the cut above has renumbered the
    // segments.
    if (!curve.HitTest(q, tolerance, &segment, &t, &at))
        return;
    const int node = curve.AppendNode(segment, at, t);
    if (node >= 0 && node + 1 < curve.GetPointCount())
        curve.DeleteNodes(node + 1, curve.GetPointCount() - node - 1);
}

bool CLineMt::SpliceCurve(O2DCurve& existing, O2DCurve stroke) const
{
    if (stroke.GetPointCount() < 2 || existing.GetPointCount() < 2)
        return false;
    const int tolerance = GetJoinTolerance();
    int sA = -1, sB = -1;
    float tA = 0.f, tB = 0.f;
    CPoint pA, pB;
    if (!existing.HitTest(stroke.GetFirstPoint(), tolerance, &sA, &tA, &pA)
        || !existing.HitTest(stroke.GetLastPoint(), tolerance, &sB, &tB, &pB))
        return false;
    // Points of the stroke outside its two ends are cut off, then the ends are put exactly on the
    // existing curve, so the joins leave no gap of up to the tolerance.
    CropCurveToPoints(stroke, stroke.GetFirstPoint(), stroke.GetLastPoint());
    stroke.SetPoint(0, pA);
    stroke.SetPoint(stroke.GetPointCount() - 1, pB);
    // From here on A comes before B along the existing curve. A stroke drawn against its direction
    // is reversed, and its hit data is swapped to match.
    if (sB < sA || (sA == sB && tA > tB)) {
        stroke.Reverse();
        std::swap(sA, sB);
        std::swap(tA, tB);
        std::swap(pA, pB);
    }
    // On a closed curve the stroke could replace either side. With 12 points and the hits on
    // segments 1 and 9, the distance 8 exceeds 6, so the stretch from A to B is kept and the other
    // side is replaced.
    const bool wrap = existing.IsClosed() && existing.GetPointCount() / 2 < sB - sA;
    const int before = existing.GetPointCount();
    // B is inserted before A, so that the insertion at B does not shift segment sA.
    int b = existing.AppendNode(sB, pB, tB);
    if (b < 0)
        return false;
    const int countAfterB = existing.GetPointCount();
    // When both hits share a segment, the insertion of B has shortened it, so A's parameter is
    // scaled to the part that is left: 0.25 with B at 0.5 becomes 0.5.
    const float secondT = sA == sB && tB > 0.f ? tA / tB : tA;
    const int a = existing.AppendNode(sA, pA, secondT);
    if (a < 0)
        return false;
    // The points added for A lie before B, so B's index moves up by their number.
    b += existing.GetPointCount() - countAfterB;
    b = LineNodeAtOrAfter(existing, b);
    (void)before;
    std::vector<CPoint> points;
    std::vector<std::uint8_t> types;
    const auto& ePoints = existing.GetPoints();
    const auto& eTypes = existing.GetTypes();
    const auto& nPoints = stroke.GetPoints();
    const auto& nTypes = stroke.GetTypes();
    if (wrap) {
        // The stroke replaces the other side of the closed curve: it runs from B back to A.
        stroke.Reverse();
        points.assign(ePoints.begin() + a, ePoints.begin() + b);
        types.assign(eTypes.begin() + a, eTypes.begin() + b);
        points.insert(points.end(), stroke.GetPoints().begin(), stroke.GetPoints().end());
        types.insert(types.end(), stroke.GetTypes().begin(), stroke.GetTypes().end());
        RebuildCurve(existing, points, types, true);
        return true;
    }
    // The points from A to B inclusive are dropped, as the stroke brings its own end points in
    // their place.
    points.assign(ePoints.begin(), ePoints.begin() + a);
    types.assign(eTypes.begin(), eTypes.begin() + a);
    points.insert(points.end(), nPoints.begin(), nPoints.end());
    types.insert(types.end(), nTypes.begin(), nTypes.end());
    points.insert(points.end(), ePoints.begin() + b + 1, ePoints.end());
    types.insert(types.end(), eTypes.begin() + b + 1, eTypes.end());
    RebuildCurve(existing, points, types, existing.IsClosed());
    return true;
}
