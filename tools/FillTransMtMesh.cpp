// The fill tool over a mesh fill: hit tests, presses and drags handed to the mesh sub-tool, the mesh drawn over
// the object, the mesh's context bar, and colours from the panes taken by the mesh's points.
#include "tools/FillTransMt.h"

#include "controls/AttributeNotify.h"
#include "objects/FilledDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/MeshFillMt.h"
#include "tools/ToolDrag.h"
#include "view/ui/VantilView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Pixel reaches of the mesh's parts on screen.
constexpr int kMeshPointReach = 5;
// These reaches and sizes are in pixels. They pass through PixelsToSpread or PixelsToTile before
// use, so that a part stays equally easy to hit, and equally large, at any zoom.
constexpr int kMeshCurveReach = 2;
constexpr int kMeshMarkerRadius = 5;
constexpr int kMeshCurveSteps = 16;
// A COLORREF keeps red in its low byte, so 0x0000FF is pure red and 0x202020 a dark grey.
constexpr COLORREF kMeshMarkerInCell = 0x0000FF;
constexpr COLORREF kMeshMarkerOnCurve = 0x202020;

// The point comes in by value because ApplyTo changes it in place; the caller's point stays as it
// was.
O2DDblPoint MeshMapped(const O2DLtGeneral& transform, O2DDblPoint point)
{
    transform.ApplyTo(point);
    return point;
}

// A handle named by its point and direction, compared as a value.
struct HandleRefKey {
    O2DMesh_NodeId node;
    // DrawMesh walks directions 0 to 3, so the default of -1 matches none of those handles.
    int direction = -1;
    bool operator==(const HandleRefKey&) const = default;
};

// The right and bottom edges of a CRect lie outside it, so the extra 1 keeps the box centred on
// its point: half 2 at x 10 gives 8 to 13, which covers pixels 8 to 12.
CRect MeshBox(const CPoint& p, int half) { return {p.x - half, p.y - half, p.x + half + 1, p.y + half + 1}; }

CRect MeshSpan(const CPoint& a, const CPoint& b)
{
    CRect r(a, b);
    // A drag up or to the left gives a corner pair in reverse order; normalizing makes the
    // rectangle usable for any drag direction.
    r.NormalizeRect();
    return r;
}

} // namespace

// ---- The drag ----

// One press on the mesh, released: a click when the pointer stayed within a few pixels (selects, places the
// marker or adds a point there), otherwise a marquee, or a drag of points, a handle or a curve that the object
// shows as it runs and that the release makes one undo step.
class CFillTransMt::MeshDrag : public CToolDrag {
public:
    // Two fills are cloned at the press: the sub-tool's own, which every drag step and the final
    // comparison start from, and the object's, which undoes the preview. If there is no mesh,
    // m_before stays null and Move and Finish do nothing.
    explicit MeshDrag(CFillTransMt& tool) : m_tool(tool)
    {
        m_spread = tool.GetSelectionSpreadIndex();
        m_object = tool.GetFirstFilledObject();
        if (const CMeshFillMt* mesh = tool.GetMeshSubTool(); mesh && mesh->GetFill())
            m_before = mesh->GetFill()->Clone();
        if (const OrvexGDI::CFill* fill = m_object ? tool.GetObjectFill(*m_object) : nullptr)
            m_objectBefore = fill->Clone();
    }

    void Move(UINT) override
    {
        CMeshFillMt* mesh = m_tool.GetMeshSubTool();
        if (!mesh || !m_before)
            return;
        // The threshold is tested only until it is first passed. After that m_moved stays true, so
        // bringing the pointer back to the start is still a drag, not a click.
        if (!m_moved) {
            const CRect dragged = MeshSpan(m_tool.GetDragStart(), m_tool.GetDragCurrent());
            if (m_tool.IsTooSmallOnScreen(dragged))
                return;
            m_moved = true;
            mesh->StartMoving();
        }
        // Each step hands over the fill from the press and the whole offset since the press, so
        // steps do not add up: a pointer that goes 10 to the right and then back to 4 asks for a
        // shift of 4, not 14. A press that hit nothing skips this and only redraws the overlay,
        // where the marquee is.
        if (mesh->GetHitKind() != CMeshFillMt::kHitNone && mesh->DragBy(*m_before, offset()) && m_object
            && mesh->GetFill()) {
            m_tool.ApplyFillToObject(*m_object, *mesh->GetFill());
            m_tool.RedrawObjects();
            return;
        }
        m_tool.SetOverlayDirty(true);
        m_tool.RedrawOverlay();
    }

    void Finish(UINT flags) override
    {
        // The release position is run through Move first, so that a last jump of the pointer
        // counts both for the shift and for deciding between click and drag.
        Move(flags);
        CMeshFillMt* mesh = m_tool.GetMeshSubTool();
        if (!mesh || !m_before)
            return;
        // The object gets back its fill from the press before anything is committed, so the commit
        // starts from the original state and not from the last preview. The sub-tool keeps the
        // edited mesh, which is what CommitMeshFill takes.
        restoreObject();
        const bool shift = (flags & MK_SHIFT) != 0;
        if (!m_moved) {
            const double reach = m_tool.PixelsToSpread(kMeshPointReach);
            // Click tells whether it changed the mesh; a click that merely selects has nothing to
            // commit.
            if (mesh->Click(spreadAt(m_tool.GetDragStart()), shift, reach))
                m_tool.CommitMeshFill(*m_before);
            m_tool.RedrawObjects();
            return;
        }
        // A moved press that hit no part of the mesh is the marquee. It changes the selected
        // points only, so no fill is committed.
        if (mesh->GetHitKind() == CMeshFillMt::kHitNone) {
            mesh->SelectInRect(spreadAt(m_tool.GetDragStart()), spreadAt(m_tool.GetDragCurrent()), shift);
            m_tool.RedrawObjects();
            return;
        }
        m_tool.CommitMeshFill(*m_before);
        m_tool.RedrawObjects();
    }

    void Cancel() override
    {
        // Both sides have to go back: the object that showed the preview, and the sub-tool whose
        // mesh was changed while dragging.
        restoreObject();
        if (CMeshFillMt* mesh = m_tool.GetMeshSubTool(); mesh && m_before)
            mesh->SetFill(m_before.get());
        m_tool.RedrawObjects();
    }

private:
    O2DDblPoint spreadAt(const CPoint& tilePoint) const
    {
        // The spread index was stored at the press, so start and current point go through the same
        // spread's transform for the whole drag.
        return MeshMapped(m_tool.GetTileToSpreadTransform(m_spread, true), O2DDblPoint(tilePoint));
    }

    // Subtracting two mapped points cancels any translation in the transform and leaves the
    // pointer's shift in spread units.
    O2DDblPoint offset() const { return spreadAt(m_tool.GetDragCurrent()) - spreadAt(m_tool.GetDragStart()); }

    void restoreObject()
    {
        // Without movement no preview was applied, so there is nothing to put back.
        if (m_object && m_objectBefore && m_moved)
            m_tool.ApplyFillToObject(*m_object, *m_objectBefore);
    }

    CFillTransMt& m_tool;
    int m_spread = 0;
    bool m_moved = false;
    CFilledDo* m_object = nullptr;
    std::unique_ptr<OrvexGDI::CFill> m_before;
    std::unique_ptr<OrvexGDI::CFill> m_objectBefore;
};

// ---- The owner's mesh parts ----

std::unique_ptr<CToolDrag> CFillTransMt::MakeMeshDrag() { return std::make_unique<MeshDrag>(*this); }

// Null unless the current sub-tool is the mesh one, holds a mesh fill, and exactly one filled
// object is selected. The other mesh methods treat null as "no mesh to edit", and a non-null
// result means that GetMeshFill is non-null as well.
CMeshFillMt* CFillTransMt::GetMeshSubTool() const
{
    auto* mesh = dynamic_cast<CMeshFillMt*>(m_current);
    if (!mesh || !mesh->GetMeshFill())
        return nullptr;
    return GetFilledObjects().size() == 1 ? mesh : nullptr;
}

HCURSOR CFillTransMt::GetColourDropCursor(const CPoint& tilePoint) const
{
    constexpr UINT kMeshDropCursor = 275;
    constexpr UINT kNoDropCursor = 434;
    const CMeshFillMt* mesh = GetMeshSubTool();
    const OrvexGDI::CFillDiscreteMesh* fill = mesh ? mesh->GetMeshFill() : nullptr;
    if (!fill || !fill->HasArea())
        return LoadCursor(kNoDropCursor);
    // In mesh units the fill spans 0 to 1 on both axes, edges included: a drop at (0.5, 1) gets
    // the mesh cursor, one at (0.5, 1.01) the refusing one.
    const O2DDblPoint at = mesh->ToMeshUnits(MeshMapped(TileToSpread(), O2DDblPoint(tilePoint)));
    const bool inside = at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1;
    return LoadCursor(inside ? kMeshDropCursor : kNoDropCursor);
}

// Turns a pixel reach into a spread length by mapping both ends of a horizontal tile segment and
// measuring between them, so translation drops out and rotation does not alter the result.
double CFillTransMt::PixelsToSpread(int pixels) const
{
    const double tile = PixelsToTile(pixels);
    const O2DLtGeneral toSpread = TileToSpread();
    return MeshMapped(toSpread, {0, 0}).Distance(MeshMapped(toSpread, {tile, 0}));
}

// Makes the sub-tool's present mesh the object's fill. The caller passes the fill as it was before
// the edit; when the two are equal nothing is applied and the result is false.
bool CFillTransMt::CommitMeshFill(const OrvexGDI::CFill& before)
{
    CMeshFillMt* mesh = GetMeshSubTool();
    if (!mesh || !mesh->GetFill() || before == *mesh->GetFill())
        return false;
    // The local copy stays alive through the whole apply, whatever becomes of the sub-tool's own
    // fill meanwhile.
    const std::unique_ptr<OrvexGDI::CFill> after = mesh->TakeCopy();
    return ApplyFillToSelection(*after, false);
}

// The common path for edits that come from the bar, the panes or a colour drop: copy the fill, let
// the callback change the mesh in place, then commit against the copy. The result is true only if
// the commit went through.
bool CFillTransMt::EditMesh(const std::function<bool(CMeshFillMt&)>& edit)
{
    CMeshFillMt* mesh = GetMeshSubTool();
    // A running drag holds its own copy from the press, and an edit in between would be mixed into
    // that drag's result, so edits are refused until it ends.
    if (!mesh || IsDragging())
        return false;
    const std::unique_ptr<OrvexGDI::CFill> before = mesh->TakeCopy();
    // The order of the conditions matters: without a copy the edit does not run, and an edit that
    // reports no change is not committed. The redraw below happens in either case.
    const bool changed = before && edit(*mesh) && CommitMeshFill(*before);
    RedrawObjects();
    return changed;
}

bool CFillTransMt::DropColourOnMesh(const CPoint& tilePoint, const OrvexGDI::CColour& colour)
{
    const O2DDblPoint at = MeshMapped(TileToSpread(), O2DDblPoint(tilePoint));
    const double reach = PixelsToSpread(kMeshPointReach);
    // One reach of 5 pixels serves as both tolerances, so a colour dropped close to a part need
    // not land exactly on it.
    return EditMesh([&](CMeshFillMt& mesh) { return mesh.SetColourAt(at, colour, reach, reach); });
}

void CFillTransMt::HitTestMesh(CMeshFillMt& mesh, UINT flags, const CPoint& point, int& feedback)
{
    // The previous mode, hit kind, node, handle and curve point are read first because HitTest
    // below overwrites what the sub-tool holds.
    const int before = GetHitMode();
    const O2DDblPoint at = MeshMapped(TileToSpread(), O2DDblPoint(point));
    const int kindBefore = mesh.GetHitKind();
    const O2DMesh_NodeId nodeBefore = mesh.GetHitNode();
    const HandleRefKey handleBefore{mesh.GetHitHandle().node, mesh.GetHitHandle().direction};
    const O2DDblPoint curveBefore = mesh.GetCurveHit().at;
    const int kind = mesh.HitTest(at, PixelsToSpread(kMeshPointReach), PixelsToSpread(kMeshCurveReach));
    // For a curve the point on it is compared too, since the mark has to slide along while kind
    // and curve remain the same.
    const bool moved = kind != kindBefore || !(mesh.GetHitNode() == nodeBefore)
                       || !(HandleRefKey{mesh.GetHitHandle().node, mesh.GetHitHandle().direction} == handleBefore)
                       || (kind == CMeshFillMt::kHitCurve && !(mesh.GetCurveHit().at == curveBefore));
    // The hover mark follows what lies under the pointer now.
    if (moved && !IsDragging()) {
        // DrawXorFeedback is a toggle: the first call removes a mark that is shown, the second
        // sets the new one. With only one call a visible mark would just vanish.
        if (IsXorFeedbackShown())
            DrawXorFeedback();
        DrawXorFeedback();
    }
    if (kind == CMeshFillMt::kHitCurve) {
        SetHitMode(kHitFillPath);
    } else if (kind != CMeshFillMt::kHitNone) {
        SetHitMode(kHitFillHandle);
    } else {
        // With no mesh part under the pointer, the mode is cleared before the base class decides,
        // so that a stale curve or handle mode cannot survive.
        SetHitMode(HitMode::None);
        CBaseMt::HitTest(flags, point, feedback);
    }
    if (GetHitMode() != before)
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
}

// Starts a mesh drag when the press lands on a part of the mesh or anywhere on the selection; the
// latter case is how a marquee begins. A press outside both goes to the base class.
void CFillTransMt::PressMesh(CMeshFillMt& mesh, UINT flags, const CPoint& point)
{
    if (GetHitMode() == HitMode::Pan) {
        CBaseMt::OnButtonDown(flags, point);
        return;
    }
    const O2DDblPoint at = MeshMapped(TileToSpread(), O2DDblPoint(point));
    // Press comes before the drag is made, because MeshDrag clones the sub-tool's fill in its
    // constructor and reads the hit kind on each move.
    const bool onMesh = mesh.Press(at, (flags & MK_SHIFT) != 0, PixelsToSpread(kMeshPointReach));
    SetOverlayDirty(true);
    if (!onMesh && !IsOnSelection(point)) {
        RedrawOverlay();
        CBaseMt::OnButtonDown(flags, point);
        return;
    }
    RedrawOverlay();
    BeginDragInMode(kHitMeshDrag, flags, point);
}

// Later shapes cover earlier ones, so the drawing order is the stacking order: curves, points,
// selected points with handles, insertion marker, marquee. Positions go from mesh to spread
// through the sub-tool, then to tile pixels through the lambda.
void CFillTransMt::DrawMesh(const CMeshFillMt& mesh, OrvexGDI::CAlphaBitmapRC* context)
{
    const OrvexGDI::CFillDiscreteMesh* fill = mesh.GetMeshFill();
    if (!context || !fill || !mesh.AreHandlesShown())
        return;
    OrvexGDI::CRenderContextStack& rc = *context;
    const O2DLtGeneral toTile = SpreadToTile();
    const auto tile = [&](const O2DDblPoint& spread) { return MeshMapped(toTile, spread).AsCPoint(); };
    const COLORREF colour = GetLayerHighlightColour();
    // The lower limit of 1 keeps lines and boxes from disappearing when a pixel converts to less
    // than one tile unit.
    const int line = std::max(1, PixelsToTile(1));
    const int half = std::max(1, PixelsToTile(2));
    const CFillBitmapMesh& net = fill->GetMesh();
    OrvexGDI::CPenSession pen(rc, MakePtr<CGDIPen>(colour, BYTE(192), double(line)));
    // Every curve, then every point; the selected points with their handles on top.
    for (int r = 0; r < net.Rows(); ++r) {
        for (int c = 0; c < net.Cols(); ++c) {
            // Looking only right and down from each node takes a curve between two neighbours once
            // rather than from both ends. Nodes that have no such curve are skipped when Set
            // fails.
            for (const int direction : {int(Mesh_Right), int(Mesh_Down)}) {
                O2DMesh_Curve curve;
                if (!curve.Set(net, {r, c}, direction))
                    continue;
                rc.MoveTo(tile(mesh.ToSpread(curve.Evaluate(0))));
                // The curve is drawn as 16 chords. Step 0 was the MoveTo, and at step 16 the
                // parameter is exactly 1, so the line ends on the neighbouring node.
                for (int i = 1; i <= kMeshCurveSteps; ++i)
                    rc.LineTo(tile(mesh.ToSpread(curve.Evaluate(double(i) / kMeshCurveSteps))));
            }
        }
    }
    {
        OrvexGDI::CBrushSession brush(rc, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF)));
        for (int r = 0; r < net.Rows(); ++r) {
            for (int c = 0; c < net.Cols(); ++c)
                rc.Rectangle(MeshBox(tile(mesh.PointOf({r, c})), half));
        }
    }
    OrvexGDI::CBrushSession brush(rc, MakePtr<CGDIBrush>(colour));
    for (const O2DMesh_NodeId& id : mesh.GetSelectedNodes()) {
        const CPoint p = tile(mesh.PointOf(id));
        for (int direction = 0; direction < 4; ++direction) {
            if (!net.GetInterior(id, direction))
                continue;
            const CPoint h = tile(mesh.HandleOf({id, direction}));
            rc.MoveTo(p);
            rc.LineTo(h);
            // The white brush lives for one handle only, so the square of the point itself, drawn
            // after the loop, has the highlight colour again.
            OrvexGDI::CBrushSession white(rc, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF)));
            rc.Ellipse(MeshBox(h, half));
        }
        // A selected point is at least one unit larger on each side than the white square drawn
        // for it earlier, and so covers it.
        rc.Rectangle(MeshBox(p, half + std::max(1, PixelsToTile(1))));
    }
    if (const CMeshFillMt::Insertion& insertion = mesh.GetInsertion(); insertion.exists) {
        const CPoint p = tile(mesh.GetInsertionPoint());
        // The ring colour shows what the marker stands on: dark grey on a curve, red inside a
        // cell. The distinction matters for deleting, which the bar offers for a marker only on a
        // curve.
        const COLORREF ring = insertion.onCurve ? kMeshMarkerOnCurve : kMeshMarkerInCell;
        OrvexGDI::CBrushSession outer(rc, MakePtr<CGDIBrush>(ring));
        rc.Ellipse(MeshBox(p, PixelsToTile(kMeshMarkerRadius)));
        OrvexGDI::CBrushSession inner(rc, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF)));
        rc.Ellipse(MeshBox(p, PixelsToTile(2)));
    }
    // A drag that hit no mesh part is a marquee; the empty brush leaves the fill visible inside
    // its frame.
    if (IsDragging() && mesh.GetHitKind() == CMeshFillMt::kHitNone) {
        OrvexGDI::CBrushSession none(rc, MakePtr<CGDIBrush>());
        rc.Rectangle(MeshSpan(GetDragStart(), GetDragCurrent()));
    }
}

// ---- Hover marks ----

void CFillTransMt::DrawXorFeedback()
{
    const CMeshFillMt* mesh = GetMeshSubTool();
    // The base class takes over only when no mesh mark is left. If the mesh has gone while its
    // mark is still set, the code continues below to clear that mark first.
    if (!mesh && m_meshMark == MeshHoverMark::None) {
        CBaseMt::DrawXorFeedback();
        return;
    }
    const bool wasShown = m_xorFeedbackShown;
    // The toggle's off half: a shown mark, or one whose mesh no longer exists, is only forgotten
    // here, and the repaint at the end wipes it from the window.
    if (wasShown || !mesh) {
        m_xorFeedbackShown = false;
        m_meshMark = MeshHoverMark::None;
    } else if (!IsDragging() && mesh->AreHandlesShown()) {
        O2DDblPoint at;
        switch (mesh->GetHitKind()) {
        case CMeshFillMt::kHitPoint:
            m_meshMark = MeshHoverMark::Point;
            at = mesh->PointOf(mesh->GetHitNode());
            break;
        case CMeshFillMt::kHitHandle:
            m_meshMark = MeshHoverMark::Handle;
            at = mesh->HandleOf(mesh->GetHitHandle());
            break;
        case CMeshFillMt::kHitCurve:
            // A curve hit without a valid point on the curve shows no mark.
            m_meshMark = mesh->GetCurveHit().exists ? MeshHoverMark::Curve : MeshHoverMark::None;
            at = mesh->GetCurveHit().at;
            break;
        default: m_meshMark = MeshHoverMark::None; break;
        }
        if (m_meshMark != MeshHoverMark::None) {
            // The position is in spread units up to here; m_meshMarkAt holds screen pixels, which
            // PaintXorReadout uses as they are.
            GetSpreadToScreenTransform(GetSelectionSpreadIndex(), true).ApplyTo(at);
            m_meshMarkAt = at.AsCPoint();
            m_xorReadoutText.clear();
            m_xorFeedbackShown = true;
        }
    }
    // Nothing is drawn on the window itself: the mark is overlay state presented with the back buffer.
    if (GetView() && (wasShown || m_xorFeedbackShown))
        GetView()->PaintFromBackBuffer(false);
}

void CFillTransMt::PaintXorReadout(QPainter& painter) const
{
    // Painting only reads the state that DrawXorFeedback left, so it may run any number of times
    // without toggling the mark.
    if (!m_xorFeedbackShown || m_meshMark == MeshHoverMark::None) {
        CBaseMt::PaintXorReadout(painter);
        return;
    }
    const int x = m_meshMarkAt.x;
    const int y = m_meshMarkAt.y;
    // White by difference inverts what lies beneath, so the mark shows on any colour of the fill.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    // Width 0 makes a cosmetic pen in Qt: one pixel wide whatever the painter's transform.
    painter.setPen(QPen(Qt::white, 0));
    painter.setBrush(Qt::NoBrush);
    switch (m_meshMark) {
    case MeshHoverMark::Point: painter.drawEllipse(QRect(x - 4, y - 4, 8, 8)); break;
    case MeshHoverMark::Handle: painter.drawRect(QRect(x - 2, y - 2, 4, 4)); break;
    case MeshHoverMark::Curve:
        painter.drawLine(x - 2, y, x + 2, y);
        painter.drawLine(x, y - 2, x, y + 2);
        break;
    case MeshHoverMark::None: break;
    }
    painter.restore();
}

// ---- The fill tool's mesh bar ----

void CFillMt::AddMeshControls()
{
    for (const int command : {0, int(kMeshSharp), int(kMeshSmooth), int(kMeshSymmetric), 0, int(kMeshAddNode),
                              int(kMeshDeleteNodes), 0, int(kMeshReset), 0, int(kMeshHide), 0,
                              int(kMeshQualityLabel), int(kMeshQuality), 0, int(kMeshInterpolation)})
        AddContextBarControl(command);
}

// This and the following button handlers go through EditMesh, so a press without a mesh, during a
// drag, or without effect commits nothing.
void CFillMt::OnMeshSharp()
{
    EditMesh([](CMeshFillMt& mesh) { return mesh.SetNodeType(O2DMesh_Node::Sharp); });
}

void CFillMt::OnMeshSmooth()
{
    EditMesh([](CMeshFillMt& mesh) { return mesh.SetNodeType(O2DMesh_Node::Smooth); });
}

void CFillMt::OnMeshSymmetric()
{
    EditMesh([](CMeshFillMt& mesh) { return mesh.SetNodeType(O2DMesh_Node::Symmetric); });
}

void CFillMt::OnMeshAddNode()
{
    EditMesh([](CMeshFillMt& mesh) { return mesh.AddNode(); });
}

void CFillMt::OnMeshDeleteNodes()
{
    EditMesh([](CMeshFillMt& mesh) { return mesh.DeleteNodes(); });
}

void CFillMt::OnMeshReset()
{
    EditMesh([](CMeshFillMt& mesh) { return mesh.ResetMesh(); });
}

void CFillMt::OnMeshHide()
{
    if (CMeshFillMt* mesh = GetMeshSubTool()) {
        // A mark that is shown is toggled off first, so it does not linger over a hidden mesh.
        // Hiding changes the sub-tool and not the fill, which is why it bypasses EditMesh and
        // commits nothing.
        if (IsXorFeedbackShown())
            DrawXorFeedback();
        mesh->SetMeshHidden(!mesh->IsMeshHidden());
        RedrawObjects();
    }
}

void CFillMt::OnUpdateMeshType(CCmdUI* cmdUI)
{
    const CMeshFillMt* mesh = GetMeshSubTool();
    cmdUI->Enable(mesh ? TRUE : FALSE);
    // One handler serves the three type buttons; an id that is neither smooth nor symmetric counts
    // as sharp. A button is checked only if all selected nodes share its type, so a mixed
    // selection checks none.
    int type = O2DMesh_Node::Sharp;
    if (cmdUI->m_nID == UINT(kMeshSmooth))
        type = O2DMesh_Node::Smooth;
    else if (cmdUI->m_nID == UINT(kMeshSymmetric))
        type = O2DMesh_Node::Symmetric;
    cmdUI->SetCheck(mesh && mesh->AllSelectedNodesOfType(type) ? 1 : 0);
}

void CFillMt::OnUpdateMeshAddNode(CCmdUI* cmdUI)
{
    const CMeshFillMt* mesh = GetMeshSubTool();
    cmdUI->Enable(mesh && mesh->GetInsertion().exists ? TRUE : FALSE);
}

void CFillMt::OnUpdateMeshDeleteNodes(CCmdUI* cmdUI)
{
    const CMeshFillMt* mesh = GetMeshSubTool();
    // There are two things to delete: selected points, or a marker that lies on a curve. A marker
    // inside a cell does not enable the button.
    const bool enable = mesh && (!mesh->GetSelectedNodes().empty() || (mesh->GetInsertion().exists
                                                                       && mesh->GetInsertion().onCurve));
    cmdUI->Enable(enable ? TRUE : FALSE);
}

void CFillMt::OnUpdateMeshEnabled(CCmdUI* cmdUI) { cmdUI->Enable(GetMeshSubTool() ? TRUE : FALSE); }

void CFillMt::OnUpdateMeshHide(CCmdUI* cmdUI)
{
    const CMeshFillMt* mesh = GetMeshSubTool();
    cmdUI->Enable(mesh ? TRUE : FALSE);
    cmdUI->SetCheck(mesh && mesh->IsMeshHidden() ? 1 : 0);
}

void CFillMt::OnUpdateMeshQuality(CCmdUI* cmdUI)
{
    const CMeshFillMt* mesh = GetMeshSubTool();
    cmdUI->Enable(mesh ? TRUE : FALSE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(cmdUI));
    // While the field has the focus its text is left alone, otherwise the periodic update would
    // overwrite what the user is typing.
    if (mesh && edit && !edit->HasFocus())
        edit->SetValue(OCUnit(mesh->GetMeshFill()->GetMesh().GetQuality(), edit->GetOutputUnit()), true);
}

void CFillMt::OnUpdateMeshInterpolation(CCmdUI* cmdUI)
{
    const CMeshFillMt* mesh = GetMeshSubTool();
    cmdUI->Enable(mesh ? TRUE : FALSE);
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(cmdUI));
    // An open list is not touched, so the entry the user is pointing at does not jump back to the
    // mesh's value.
    if (!mesh || !combo || combo->GetDroppedState())
        return;
    // The list is filled on the first update that finds it empty. A list index is used directly as
    // the interpolation value, here and in OnMeshInterpolationChanged, so the order of
    // kMeshInterpolationTexts must follow those values.
    if (combo->GetCount() == 0) {
        for (const int text : kMeshInterpolationTexts)
            combo->AddString(LoadResString(unsigned(text)));
    }
    const int index = mesh->GetMeshFill()->GetMesh().GetInterpolation();
    if (combo->GetCurSel() != index)
        combo->SetCurSel(index);
}

void CFillMt::OnMeshQualityChanged(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    OCUnit value;
    if (!edit || !edit->GetUnitCtrl() || !edit->GetUnitCtrl()->GetValue(value))
        return;
    // The conversion to int cuts off the fraction: an entry of 7.9 gives quality 7.
    const int quality = int(value.GetValue(edit->GetOutputUnit().type));
    EditMesh([quality](CMeshFillMt& mesh) { return mesh.SetQuality(quality); });
}

void CFillMt::OnMeshInterpolationChanged(NMHDR* header, LRESULT* result)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* combo = record ? dynamic_cast<CXTPControlComboBox*>(record->pControl) : nullptr;
    // A negative index means that no entry is chosen, and the mesh stays as it is.
    if (combo && combo->GetCurSel() >= 0) {
        const int index = combo->GetCurSel();
        EditMesh([index](CMeshFillMt& mesh) { return mesh.SetInterpolation(index); });
    }
    if (result)
        *result = 1;
}

BOOL CFillMt::OnMeshColourChosen(UINT, NMHDR* header, LRESULT*)
{
    CMeshFillMt* mesh = GetMeshSubTool();
    const auto* record = FillNotifyRecord<CFillNotifyColour>(header, FillNotifyKind::Colour);
    // FALSE tells the caller that the mesh did not take the colour, as when no point is selected.
    // Once these checks pass the answer is TRUE, even if the edit changes nothing.
    if (!mesh || !record || !record->colour || mesh->GetSelectedNodes().empty() || !IsEditingFill())
        return FALSE;
    const OrvexGDI::CColour& colour = *record->colour;
    // Capturing by reference is enough, since EditMesh runs the callback before it returns and the
    // record outlives the call.
    EditMesh([&colour](CMeshFillMt& edited) { return edited.SetSelectedNodesColour(colour); });
    return TRUE;
}

BOOL CFillMt::OnMeshAlphaChosen(UINT, NMHDR* header, LRESULT*)
{
    const auto* record = FillNotifyRecord<CFillNotifyAlpha>(header, FillNotifyKind::Alpha);
    // Unlike a colour, the alpha needs no selected point, because it is set through SetMeshAlpha
    // and not on the selected nodes.
    if (!GetMeshSubTool() || !record || !IsEditingFill())
        return FALSE;
    const BYTE alpha = record->alpha;
    EditMesh([alpha](CMeshFillMt& mesh) { return mesh.SetMeshAlpha(alpha); });
    return TRUE;
}
