/*
 * Keeps a cutter shape for the user to draw, move, scale, rotate, slant and reshape, and works out
 * the outline it cuts along. HitTest records what is under the pointer, OnButtonDown turns that
 * hover mode into a drag mode, and MakeDrag picks the CutterDrag subclass for it, so a press
 * relies on the last hit test. Transforming drags only write m_preview, in spread coordinates, and
 * bake it into the cutter on release. The cutter is replaced by an edited clone rather than edited
 * in place, with m_cutter, m_preview and m_liveCentre guarded by the tool lock. Geometry goes from
 * the cutter's own coordinates through its local transform to the spread, then through the
 * preview, then to tile coordinates.
 */
#include "tools/KnifeShapeToolMt.h"

#include "document/Selection.h"
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtShearX.h"
#include "platform/geom/O2DLtShearY.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DScissorManager.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/FreehandKnifeToolMt.h"
#include "tools/ToolDrag.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <utility>

namespace {

constexpr int kKnifeShapeHelpTopic = 32;
constexpr unsigned kShapeCutterIdleStatus = 261;
constexpr int kSnapStep = 1500;   // 15 degrees

// Integer division in C++ rounds towards zero; this rounds down. For -1600 / 1500, q is -1 with
// remainder -100, the signs differ, so the result is -2.
int FloorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// An angle from CalcAngle (0..35999) as the nearer turn either way.
int SignedAngle(int angle)
{
    // The result lies above -18000 and up to 18000: 27000 becomes -9000, and -18000 becomes 18000.
    // The remainder keeps the sign of the input, so negative sums are folded correctly too.
    angle %= 36000;
    if (angle > 18000)
        angle -= 36000;
    if (angle <= -18000)
        angle += 36000;
    return angle;
}

// Reads the number from the unit edit that sent the notification, rounded to a whole number of the
// edit's output unit. A failed read also returns 0, so callers must test ok and not the value.
int EditValue(NMHDR* header, bool& ok)
{
    ok = false;
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    OCUnit value;
    if (!OC_VERIFY(edit) || !edit->GetUnitCtrl() || !edit->GetUnitCtrl()->GetValue(value))
        return 0;
    ok = true;
    return int(std::lround(value.GetValue(edit->GetOutputUnit().type)));
}

} // namespace

// A drag of the cutter: shows its change as a preview transform and applies it at the release.
class CKnifeShapeToolMt::CutterDrag : public CToolDrag {
public:
    // The spread index is taken once, so all points of one drag are converted through the same
    // spread even if the view's current spread changes meanwhile.
    explicit CutterDrag(CKnifeShapeToolMt& tool) : m_tool(tool), m_spread(tool.currentSpread()) {}

    void Cancel() override { setPreview(O2DLtGeneral()); }

protected:
    CPoint spreadPoint(const CPoint& tile) const
    {
        CPoint p = tile;
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(p);
        return p;
    }
    // A tile point in the cutter's own coordinates (as the cutter stood at the press).
    CPoint ownPoint(const CPoint& tile) const
    {
        // Falls back to the plain spread point when m_own has no inverse.
        CPoint p = spreadPoint(tile);
        if (const auto back = m_own.GetInverse())
            back->ApplyTo(p);
        return p;
    }
    // A change in the cutter's own coordinates as the preview, in spread coordinates.
    void setOwnPreview(const O2DLtGeneral& change)
    {
        // Transforms are appended in the order they act: back to own coordinates, then the change,
        // then out again. The preview is applied after the cutter's local transform, which cancels
        // against its inverse here and leaves the change followed by m_own.
        O2DLtGeneral t;
        if (const auto back = m_own.GetInverse())
            t = *back;
        t += change;
        t += m_own;
        setPreview(t);
    }
    void setPreview(const O2DLtGeneral& t)
    {
        // The preview is replaced whole and not added to, so each move must pass the full change
        // since the press.
        std::lock_guard lock(m_tool.GetToolLock());
        m_tool.m_preview = t;
    }
    // Turns the preview into a real change of the cutter. An identity preview is dropped, so a
    // drag that ended where it began does not clone the shape.
    void apply()
    {
        O2DLtGeneral t;
        {
            // The preview is taken and cleared in one step, in a scope of its own: TransformCutter
            // locks for itself, so the lock is released first. Were the preview left in place, the
            // change would show twice, once in the cutter and once on top of it.
            std::lock_guard lock(m_tool.GetToolLock());
            t = std::exchange(m_tool.m_preview, O2DLtGeneral());
        }
        if (!t.IsIdentity())
            m_tool.TransformCutter(t);
    }
    // Records the cutter as it stood at the press. Moves are measured against this copy, so
    // rounding does not build up over a long drag. With no cutter the frame stays empty and the
    // transform stays identity.
    void takeCutter()
    {
        if (const CPtr<CQShapeDo> cutter = m_tool.GetCutter()) {
            m_frame = cutter->GetFrameRect(false);
            m_own = cutter->GetLocalTransform();
        }
    }

    CKnifeShapeToolMt& m_tool;
    int m_spread = 0;
    CRect m_frame;
    O2DLtGeneral m_own;
};

// A new cutter drawn over the drag's rectangle; a click keeps the cutter there was.
class CKnifeShapeToolMt::CreateCutterDrag : public CutterDrag {
public:
    using CutterDrag::CutterDrag;

    // Keeps a copy of the present cutter and its angle for Cancel, because Move replaces both
    // through PlaceCutter. With no cutter, m_before stays null and cancelling leaves the tool
    // without one again.
    void Start() override
    {
        m_tool.m_createFromCentre = false;
        if (const CPtr<CQShapeDo> cutter = m_tool.GetCutter()) {
            m_before = MakePtr<CQShapeDo>();
            m_before->CopyFrom(cutter.get());
        }
        m_beforeAngle = m_tool.m_angle;
    }
    void Move(UINT flags) override
    {
        CRect tile;
        m_tool.GetDragRectTile(tile);
        // Until the drag is large enough on screen nothing is placed, which is what lets a click
        // keep the old cutter.
        if (m_tool.IsTooSmallOnScreen(tile))
            return;
        const CPoint start = spreadPoint(m_tool.GetDragStart());
        const CPoint corner = spreadPoint(m_tool.GetDragCurrent());
        CRect rect(start, corner);
        m_tool.m_createFromCentre = (flags & MK_CONTROL) != 0;
        // With Ctrl the start point is the centre and the opposite corner is mirrored through it:
        // a start of (100, 100) and a pointer at (130, 120) give (70, 80) to (130, 120).
        if (m_tool.m_createFromCentre)
            rect = CRect(2 * start.x - corner.x, 2 * start.y - corner.y, corner.x, corner.y);
        // Dragging up or left gives swapped sides, so they are sorted before the width and height
        // are forced to at least 1. In the other order the minimum would be applied to the wrong
        // sides.
        rect.NormalizeRect();
        rect.right = std::max(rect.right, rect.left + 1);
        rect.bottom = std::max(rect.bottom, rect.top + 1);
        m_tool.PlaceCutter(rect);
        m_changed = true;
    }
    // A drag that grew and then shrank back still has its last large cutter in place, since Move
    // ignores small rectangles. The size is therefore tested again at the release, and the former
    // cutter restored if it is too small.
    void Finish(UINT flags) override
    {
        Move(flags);
        CRect tile;
        m_tool.GetDragRectTile(tile);
        if (m_tool.IsTooSmallOnScreen(tile))
            Cancel();
    }
    void Cancel() override
    {
        // Nothing was placed, so the cutter and its angle are still the ones from before the drag.
        if (!m_changed)
            return;
        std::lock_guard lock(m_tool.GetToolLock());
        m_tool.m_cutter = m_before;
        m_tool.m_angle = m_beforeAngle;
    }
private:
    CPtr<CQShapeDo> m_before;
    int m_beforeAngle = 0;
    bool m_changed = false;
};

// Moves the cutter by the pointer's whole travel since the press, measured in spread coordinates.
class CKnifeShapeToolMt::MoveCutterDrag : public CutterDrag {
public:
    using CutterDrag::CutterDrag;

    void Move(UINT) override
    {
        const CPoint from = spreadPoint(m_tool.GetDragStart());
        const CPoint to = spreadPoint(m_tool.GetDragCurrent());
        // The subtraction is done in double, so far-apart points cannot overflow an integer.
        setPreview(O2DLtTranslate(double(to.x) - from.x, double(to.y) - from.y));
    }
    void Finish(UINT flags) override
    {
        // The release point may differ from the last move, so the preview is brought up to date
        // before it is applied. The other transforming drags do the same.
        Move(flags);
        apply();
    }
};

// Turns the cutter about its rotation centre.
class CKnifeShapeToolMt::RotateCutterDrag : public CutterDrag {
public:
    // The centre and angle are read once. The stored cutter does not turn until the release, so
    // both stay valid as the base for the whole drag.
    explicit RotateCutterDrag(CKnifeShapeToolMt& tool) : CutterDrag(tool)
    {
        if (const CPtr<CQShapeDo> cutter = tool.GetCutter())
            m_centre = cutter->PeekRotationCenter();
        m_startAngle = tool.m_angle;
    }

    void Move(UINT flags) override
    {
        const CPoint from = spreadPoint(m_tool.GetDragStart());
        const CPoint to = spreadPoint(m_tool.GetDragCurrent());
        // The angle swept about the centre, taken the shorter way: a sweep of 19000 is treated as
        // -17000, which puts the cutter in the same position.
        m_drag = SignedAngle(O2DGeometry::CalcAngle(from, m_centre, to));
        // Shift snaps the cutter's resulting angle and not the amount dragged, so a cutter that
        // starts at an odd angle still lands on a multiple of the step.
        if (flags & MK_SHIFT)
            m_drag = SnapRotation(m_drag, m_startAngle);
        m_tool.m_liveRotation = m_drag;
        setPreview(O2DLtGeneral(m_centre, O2DLtRotate(m_drag)));
        m_tool.UpdateFeedback(MouseFeedback::Cursor);
    }
    void Finish(UINT flags) override
    {
        Move(flags);
        apply();
        // m_angle keeps the running total, as the next Shift drag snaps against it. The sum can
        // pass half a turn and is folded back: 17000 + 5000 = 22000 is stored as -14000.
        m_tool.m_angle = SignedAngle(m_startAngle + m_drag);
        m_tool.m_liveRotation = 0;
    }
    void Cancel() override
    {
        // The base call clears the preview only, so the live rotation is cleared here. m_angle
        // needs no undoing, since only Finish writes it.
        CutterDrag::Cancel();
        m_tool.m_liveRotation = 0;
    }

private:
    CPoint m_centre;
    int m_startAngle = 0;
    int m_drag = 0;
};

// Scales the cutter's own frame: the handle's sides follow the pointer, the opposite ones stay (with Ctrl they
// move as far the other way).
class CKnifeShapeToolMt::ScaleCutterDrag : public CutterDrag {
public:
    ScaleCutterDrag(CKnifeShapeToolMt& tool, unsigned kind) : CutterDrag(tool), m_kind(kind) { takeCutter(); }

    void Move(UINT flags) override
    {
        // An empty frame, which is also what a missing cutter gives, has no size to scale from.
        if (m_frame.IsRectEmpty())
            return;
        const CPoint at = ownPoint(m_tool.GetDragCurrent());
        CRect moved = HandleGeometry::MoveHandleSides(m_frame, m_kind, at);
        // With the handle exactly on the opposite side the frame would collapse to zero width or
        // height. The previous preview is kept until the pointer moves off that side.
        if (moved.left == moved.right || moved.top == moved.bottom)
            return;
        setOwnPreview(HandleGeometry::ScaleBetween(moved, m_frame, (flags & MK_CONTROL) != 0));
    }
    void Finish(UINT flags) override
    {
        Move(flags);
        apply();
    }

private:
    unsigned m_kind = 0;
};

// Slants the cutter along the edge whose middle handle is dragged; the opposite edge stays.
class CKnifeShapeToolMt::ShearCutterDrag : public CutterDrag {
public:
    ShearCutterDrag(CKnifeShapeToolMt& tool, unsigned kind) : CutterDrag(tool), m_kind(kind) { takeCutter(); }

    void Move(UINT) override
    {
        // Both points are taken in the cutter's own coordinates, so the slant follows the frame's
        // edges even when the cutter is already turned or slanted.
        const CPoint p0 = ownPoint(m_tool.GetDragStart());
        const CPoint p1 = ownPoint(m_tool.GetDragCurrent());
        const auto shear = HandleGeometry::ShearBetween(m_kind, m_frame, p0, p1);
        if (!OC_VERIFY(shear))
            return;
        // The pinned corner must lie on the edge that stays. Modes 0 and 3 slant along x: 0 pins
        // the bottom edge, 3 the top. The others slant along y: mode 1 pins the right edge, the
        // remaining case the left.
        const bool fixedBottomRight = shear->mode == 0 || shear->mode == 1;
        const CPoint fixed = fixedBottomRight ? CPoint(m_frame.right, m_frame.bottom) : m_frame.TopLeft();
        if (shear->mode == 0 || shear->mode == 3)
            setOwnPreview(O2DLtGeneral(fixed, O2DLtShearX(shear->factor)));
        else
            setOwnPreview(O2DLtGeneral(fixed, O2DLtShearY(shear->factor)));
    }
    void Finish(UINT flags) override
    {
        Move(flags);
        apply();
    }

private:
    unsigned m_kind = 0;
};

// Moves the cutter's rotation centre.
class CKnifeShapeToolMt::CentreCutterDrag : public CutterDrag {
public:
    explicit CentreCutterDrag(CKnifeShapeToolMt& tool) : CutterDrag(tool)
    {
        if (const CPtr<CQShapeDo> cutter = tool.GetCutter())
            m_centre = cutter->PeekRotationCenter();
    }

    // Only m_liveCentre follows the pointer, in spread coordinates like the stored centre. The
    // cutter itself keeps its old centre until Finish.
    void Move(UINT) override
    {
        const CPoint from = spreadPoint(m_tool.GetDragStart());
        const CPoint to = spreadPoint(m_tool.GetDragCurrent());
        std::lock_guard lock(m_tool.GetToolLock());
        m_tool.m_liveCentre = CPoint(m_centre.x + to.x - from.x, m_centre.y + to.y - from.y);
    }
    void Finish(UINT flags) override
    {
        Move(flags);
        // Taken and cleared under the lock, then used outside it, because changeCutter takes the
        // lock itself. An empty value means there is nothing to store.
        std::optional<CPoint> centre;
        {
            std::lock_guard lock(m_tool.GetToolLock());
            centre = std::exchange(m_tool.m_liveCentre, std::nullopt);
        }
        if (centre)
            m_tool.changeCutter([&](CQShapeDo& cutter) { cutter.SetRotationCenter(*centre); });
    }
    void Cancel() override
    {
        std::lock_guard lock(m_tool.GetToolLock());
        m_tool.m_liveCentre.reset();
    }

private:
    CPoint m_centre;
};

// Drags one of the cutter's quick-shape parameter handles along its track.
class CKnifeShapeToolMt::CutterShapeHandleDrag : public CutterDrag {
public:
    // The track, the handle's point and its value are those at the press: the first two are the
    // base for Move, the value is what Cancel puts back.
    CutterShapeHandleDrag(CKnifeShapeToolMt& tool, int handle) : CutterDrag(tool), m_handle(handle)
    {
        if (const CPtr<CQShapeDo> cutter = tool.GetCutter()) {
            m_track = TrackRect(tool.GetHandleTrack(*cutter, handle));
            m_start = cutter->GetHandlePoint(handle, m_track);
            m_startValue = cutter->GetHandleValue(handle);
        }
    }

    void Move(UINT) override
    {
        // The pointer's travel is brought into the cutter's own coordinates and added to the
        // handle's starting point, so a handle grabbed off its centre does not jump to the
        // pointer.
        CSize moved = m_tool.GetDragCurrent() - m_tool.GetDragStart();
        if (const auto toOwn = m_tool.CutterToTile().GetInverse())
            toOwn->ApplyTo(moved);
        const CPoint to = m_start + moved;
        // Unlike the transforming drags, this one changes the cutter itself on each move and
        // leaves the preview alone. That is why Finish has nothing to apply and Cancel must write
        // the old value back.
        m_tool.changeCutter([&](CQShapeDo& cutter) { cutter.SetHandleFromPoint(m_handle, m_track, to); });
    }
    void Finish(UINT flags) override { Move(flags); }
    void Cancel() override
    {
        m_tool.changeCutter([&](CQShapeDo& cutter) { cutter.SetHandleValue(m_handle, m_startValue); });
    }

    // Packs a track into a rectangle: the start is the top left, the end the bottom right. A track
    // that runs left or up gives swapped sides, and normalizing the rectangle would lose its
    // direction.
    static CRect TrackRect(const CQShapeMt::Track& track)
    {
        return CRect(track.start.x, track.start.y, track.end.x, track.end.y);
    }

private:
    int m_handle = -1;
    CRect m_track;
    CPoint m_start;
    int m_startValue = 0;
};

// Both wave edits share OnUpdateWave, which tells them apart by control id. Each edit sends two
// notification codes to the same handler, so either one stores the new value.
BEGIN_MESSAGE_MAP(CKnifeShapeToolMt, CQShapeMt)
    ON_UPDATE_COMMAND_UI(CFreehandKnifeToolMt::kWavelengthControl, &CKnifeShapeToolMt::OnUpdateWave)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CFreehandKnifeToolMt::kWavelengthControl, &CKnifeShapeToolMt::OnWavelengthNotify)
    ON_NOTIFY(0, CFreehandKnifeToolMt::kWavelengthControl, &CKnifeShapeToolMt::OnWavelengthNotify)
    ON_UPDATE_COMMAND_UI(CFreehandKnifeToolMt::kAmplitudeControl, &CKnifeShapeToolMt::OnUpdateWave)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CFreehandKnifeToolMt::kAmplitudeControl, &CKnifeShapeToolMt::OnAmplitudeNotify)
    ON_NOTIFY(0, CFreehandKnifeToolMt::kAmplitudeControl, &CKnifeShapeToolMt::OnAmplitudeNotify)
    ON_UPDATE_COMMAND_UI(CFreehandKnifeToolMt::kProfileControl, &CKnifeShapeToolMt::OnUpdateProfile)
    ON_NOTIFY(CBN_XTP_EXECUTE, CFreehandKnifeToolMt::kProfileControl, &CKnifeShapeToolMt::OnProfileNotify)
    ON_COMMAND(CKnifeShapeToolMt::kResetCommand, &CKnifeShapeToolMt::OnReset)
    ON_UPDATE_COMMAND_UI(CKnifeShapeToolMt::kResetCommand, &CKnifeShapeToolMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(CKnifeShapeToolMt::kCutCommand, &CKnifeShapeToolMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(CKnifeShapeToolMt::kInverseCutCommand, &CKnifeShapeToolMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(2786, &CKnifeShapeToolMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(1994, &CKnifeShapeToolMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(1995, &CKnifeShapeToolMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(1997, &CKnifeShapeToolMt::OnUpdateEnabled)
END_MESSAGE_MAP()

CKnifeShapeToolMt::CKnifeShapeToolMt() : CQShapeMt(QStringLiteral("CKnifeShapeToolMt")) {}
CKnifeShapeToolMt::~CKnifeShapeToolMt() = default;

// Gives 0 without a view and for a negative index, so callers can use the result as an index
// without testing it.
int CKnifeShapeToolMt::currentSpread() const
{
    const CVantilView* view = GetView();
    return view ? std::max(view->GetCurrentSpreadIndex(), 0) : 0;
}

// ---- The cutter ----

CPtr<CQShapeDo> CKnifeShapeToolMt::GetCutter() const
{
    // The lock covers only the copying of the pointer. Callers go on with the shape they got even
    // if m_cutter is replaced meanwhile, as changes are made to a clone.
    std::lock_guard lock(GetToolLock());
    return m_cutter;
}

// Puts a new upright cutter of the tool's current shape in place of any old one. It is fully built
// before the lock is taken, so other users of the lock never see it half made, and the angle is
// reset along with it.
void CKnifeShapeToolMt::PlaceCutter(const CRect& rect)
{
    CPtr<CQShapeDo> cutter = MakePtr<CQShapeDo>();
    cutter->SetShapeType(GetShapeType());
    cutter->FitShapeToRect(rect, O2DLtGeneral());
    std::lock_guard lock(GetToolLock());
    m_cutter = cutter;
    m_angle = 0;
}

void CKnifeShapeToolMt::TransformCutter(const O2DLtGeneral& transform)
{
    changeCutter([&](CQShapeDo& cutter) { cutter.Transform(transform); });
}

// The way to edit the cutter: clone it, run the change on the clone, then swap the clone in. The
// change runs without the tool lock held. With no cutter, or if the clone fails, nothing happens
// and the change is not called.
void CKnifeShapeToolMt::changeCutter(const std::function<void(CQShapeDo&)>& change)
{
    const CPtr<CQShapeDo> cutter = GetCutter();
    if (!cutter)
        return;
    const CPtr<CQShapeDo> changed = cutter->Clone().Cast<CQShapeDo>();
    if (!changed)
        return;
    change(*changed);
    std::lock_guard lock(GetToolLock());
    m_cutter = changed;
}

CRect CKnifeShapeToolMt::cutterFrame() const
{
    const CPtr<CQShapeDo> cutter = GetCutter();
    return cutter ? cutter->GetFrameRect(false) : CRect();
}

// Maps the cutter's own coordinates to the tile as currently shown, running drag included. The
// order matters: the preview is in spread coordinates, so it comes after the local transform and
// before the step to the tile.
O2DLtGeneral CKnifeShapeToolMt::CutterToTile() const
{
    const CPtr<CQShapeDo> cutter = GetCutter();
    O2DLtGeneral place = cutter ? cutter->GetLocalTransform() : O2DLtGeneral();
    {
        std::lock_guard lock(GetToolLock());
        place += m_preview;
    }
    place += GetSpreadToTileTransform(currentSpread(), true);
    return place;
}

int CKnifeShapeToolMt::pixelsToCutter(int pixels) const
{
    // The cutter's own units may be scaled against the spread's: measure the length as the cutter stretches it.
    const O2DLtGeneral place = CutterToTile();
    // The root of the determinant is the average stretch in length, and the absolute value allows
    // for mirrored cutters. A place that scales x by 2 and y by 8 has determinant 16 and stretch
    // 4, so 40 tile units become 10 cutter units.
    const double stretch = std::sqrt(std::abs(place.GetDeterminant()));
    const double tile = PixelsToTile(pixels);
    // A cutter flattened to almost no area would mean dividing by about zero, so the tile length
    // is used as it is. Otherwise the result is at least 1, so that handles keep some size.
    return stretch > 1e-9 ? std::max(1, int(std::lround(tile / stretch))) : int(tile);
}

// Bounds of the bare shape with the running preview applied. The wavy edge is not counted here;
// cutterBoundsInTile includes it.
CRect CKnifeShapeToolMt::liveCutterBounds() const
{
    const CPtr<CQShapeDo> cutter = GetCutter();
    if (!cutter)
        return CRect();
    O2DPolyPolyCurve outline;
    cutter->GetOutline(outline, false);
    if (outline.GetSize() == 0)
        return CRect();
    O2DLtGeneral preview;
    {
        std::lock_guard lock(GetToolLock());
        preview = m_preview;
    }
    outline.Transform(preview);
    return outline.GetBBox();
}

// ---- Handles of the cutter ----

HandleGeometry::HandleList CKnifeShapeToolMt::GetCutterScaleHandles() const
{
    const CRect frame = cutterFrame();
    if (frame.IsRectEmpty())
        return {};
    // Every handle when the cutter has some height and width; only the middles that make sense for a thin one.
    unsigned set = 0;
    // A frame 1 wide and 50 high gets the top and bottom middles only, as there is no width to
    // scale. A frame of 1 by 1 gets no handles.
    if (frame.Height() > 1 && frame.Width() >= 2)
        set = HandleGeometry::kAllHandles;
    else if (frame.Height() > 1)
        set = HandleGeometry::kTopBottomCentres;
    else if (frame.Width() > 1)
        set = HandleGeometry::kLeftRightCentres;
    if (set == 0)
        return {};
    // The handle size is given in pixels but the frame is in the cutter's own units, hence the
    // conversion. The points come back in own coordinates and must go through CutterToTile before
    // they are compared with the pointer.
    return HandleGeometry::AddHandlesOnRect(frame, set, false, pixelsToCutter(GetHandleSize()));
}

HandleGeometry::HandleList CKnifeShapeToolMt::GetCutterRotateHandles() const
{
    const CRect frame = cutterFrame();
    if (frame.IsRectEmpty())
        return {};
    return HandleGeometry::AddHandlesOnRect(frame, HandleGeometry::kCorners, true, pixelsToCutter(GetHandleSize()));
}

HandleGeometry::HandleList CKnifeShapeToolMt::GetCutterShearHandles() const
{
    const CRect frame = cutterFrame();
    if (frame.IsRectEmpty())
        return {};
    return HandleGeometry::AddHandlesOnRect(frame, HandleGeometry::ShearHandleSet(frame), true,
                                            pixelsToCutter(GetHandleSize()));
}

HandleGeometry::HandleList CKnifeShapeToolMt::GetCutterCentreHandle() const
{
    const CPtr<CQShapeDo> cutter = GetCutter();
    const CRect frame = cutterFrame();
    if (!cutter || !HandleGeometry::FrameShowsRotationCentre(frame, pixelsToCutter(GetHandleSize())))
        return {};
    CPoint centre;
    {
        // While the centre is being dragged its live position wins over the stored one.
        std::lock_guard lock(GetToolLock());
        centre = m_liveCentre.value_or(cutter->PeekRotationCenter());
    }
    // The centre is kept in spread coordinates, while handle lists are in the cutter's own. Taking
    // it back here lets callers put all lists through the same CutterToTile.
    if (const auto back = cutter->GetLocalTransform().GetInverse())
        back->ApplyTo(centre);
    HandleGeometry::HandleList list;
    list.points.push_back(centre);
    list.kinds.push_back(HandleGeometry::kRotationCentre);
    return list;
}

// The first list that hits wins, so the order settles overlaps: the centre, then scaling, rotating
// and slanting. A kind of 0 means that no handle was hit.
std::pair<unsigned, DragKind> CKnifeShapeToolMt::HitTestCutterHandles(const CPoint& tile) const
{
    const O2DLtGeneral place = CutterToTile();
    // The reach differs by handle. If the handle size comes to 8 tile units and two pixels to 2,
    // the centre reaches 4, scale and shear handles 6, and rotate handles 10.
    const int half = PixelsToTile(GetHandleSize()) / 2;
    const int two = PixelsToTile(2);
    // The list is taken by value because its points are moved to tile coordinates in place.
    const auto tryList = [&](HandleGeometry::HandleList list, int tolerance) -> unsigned {
        if (list.IsEmpty())
            return 0u;
        for (CPoint& p : list.points)
            place.ApplyTo(p);
        const int i = CSelectMt::FindHandleNear(list, tile, tolerance);
        return i >= 0 && size_t(i) < list.kinds.size() ? list.kinds[size_t(i)] : 0u;
    };
    if (const unsigned kind = tryList(GetCutterCentreHandle(), half))
        return {kind, DragKind::MoveCentre};
    if (const unsigned kind = tryList(GetCutterScaleHandles(), half + two))
        return {kind, DragKind::Scale};
    if (const unsigned kind = tryList(GetCutterRotateHandles(), 2 * half + two))
        return {kind, DragKind::Rotate};
    if (const unsigned kind = tryList(GetCutterShearHandles(), half + two))
        return {kind, DragKind::Shear};
    return {0u, DragKind::None};
}

int CKnifeShapeToolMt::HitTestCutterShapeHandles(const CPoint& tile) const
{
    const CPtr<CQShapeDo> cutter = GetCutter();
    if (!cutter)
        return -1;
    const O2DLtGeneral place = CutterToTile();
    const int tolerance = PixelsToTile(GetHandleSize()) / 2 + PixelsToTile(1);
    // Handles are tried in index order, so where two overlap the lower index is picked. The reach
    // is a square around the handle and not a circle.
    for (int i = 0; i < cutter->GetHandleCount(); ++i) {
        CPoint point = cutter->GetHandlePoint(i, CutterShapeHandleDrag::TrackRect(GetHandleTrack(*cutter, i)));
        place.ApplyTo(point);
        if (std::abs(point.x - tile.x) <= tolerance && std::abs(point.y - tile.y) <= tolerance)
            return i;
    }
    return -1;
}

// The table holds n cursors spread evenly over a full turn, the first for a handle facing up and
// the rest going anticlockwise. n must not exceed 36000, or the step between entries would be
// zero.
int CKnifeShapeToolMt::PickHandleCursor(const int* table, int n, int baseAngle, const O2DLtGeneral& place)
{
    if (!table || n <= 0)
        return 0;
    // The handle's direction in the cutter's own coordinates: angle 0 faces up, angles grow anticlockwise and y
    // grows downwards. Where place turns, slants or mirrors it, the screen shows it facing another way.
    const double radians = baseAngle * std::numbers::pi / 18000.0;
    // A base angle of 9000 gives (-1, 0), which faces left.
    const double x = -std::sin(radians);
    const double y = -std::cos(radians);
    // Only the linear part of place is used, as shifting the cutter does not change which way a
    // handle faces.
    const double sx = place.GetM11() * x + place.GetM12() * y;
    const double sy = place.GetM21() * x + place.GetM22() * y;
    // A place that flattens this direction to nothing leaves no angle to measure, so the first
    // cursor is used.
    if (sx == 0.0 && sy == 0.0)
        return table[0];
    const int angle = int(std::lround(std::atan2(-sx, -sy) * 18000.0 / std::numbers::pi));
    // Picks the nearest entry, wrapping at the end. With n = 8 the step is 4500: an angle of -1000
    // becomes 35000, adding half a step and dividing gives 8, and the last remainder brings that
    // to entry 0, facing up.
    const int step = 36000 / n;
    const int normal = ((angle % 36000) + 36000) % 36000;
    return table[((normal + step / 2) / step) % n];
}

// Gives the outline to cut along in spread coordinates, without the running preview. It is empty
// when there is no cutter.
O2DPolyCurve CKnifeShapeToolMt::GetCutterOutline() const
{
    O2DPolyCurve out;
    const CPtr<CQShapeDo> cutter = GetCutter();
    if (!cutter)
        return out;
    const CPtr<CPolyCurveDo> curves = MakePtr<CPolyCurveDo>(CPtr<CBaseDo>(cutter.get()), false);
    if (const CPtr<O2DPolyCurve> placed = curves->GetTransformedCurves())
        out = *placed;
    // Profile 0 means a plain edge. The others count from 1 while CrazyScissors is passed an index
    // from 0, hence the minus one. The waves are added after the cutter has been placed, so its
    // own scaling does not stretch them.
    if (m_profile > 0) {
        // Worked out in 64 bits; the clamped settings keep the products inside an int.
        const auto wavelength = std::int64_t(m_wavelength) * 4000;
        const auto amplitude = std::int64_t(m_amplitude) * 2000;
        out.CrazyScissors(int(wavelength), int(amplitude), m_profile - 1, 0);
    }
    return out;
}

int CKnifeShapeToolMt::SnapRotation(int dragAngle, int startAngle)
{
    // Floor division, so that negative totals go to the nearest step as positive ones do.
    const int total = dragAngle + startAngle;
    // Returns the drag that brings the total to the nearest step. A drag of -2500 from 500 totals
    // -2000, which snaps to -1500, so -2000 is returned. Division towards zero would have snapped
    // that total to 0.
    return FloorDiv(total + kSnapStep / 2, kSnapStep) * kSnapStep - startAngle;
}

void CKnifeShapeToolMt::SetWavelength(int value)
{
    m_wavelength = std::clamp(value, CFreehandKnifeToolMt::kMinWave, CFreehandKnifeToolMt::kMaxWave);
}

void CKnifeShapeToolMt::SetAmplitude(int value)
{
    m_amplitude = std::clamp(value, CFreehandKnifeToolMt::kMinWave, CFreehandKnifeToolMt::kMaxWave);
}

// Accepts 1 up to the number of profiles the scissor manager has; anything else, negative values
// included, becomes 0 for a plain edge.
void CKnifeShapeToolMt::SetProfile(int value)
{
    const bool known = value >= 1 && value <= O2DScissorManager::GetInstance().GetCount();
    m_profile = known ? value : 0;
}

// ---- Activation ----

void CKnifeShapeToolMt::OnActivate()
{
    CQShapeMt::OnActivate();
    RefreshRulers();
    CSelection* selection = GetSelection();
    // Without a selection the tool keeps whatever cutter it already had. With one, the cutter is
    // replaced on each activation.
    if (!selection || selection->IsEmpty())
        return;
    // A square cutter centred on the selection, its side the smaller of the selection's width and height.
    selection->UpdateBounds();
    const CRect bounds = selection->GetBounds();
    const int side = std::min(bounds.Width(), bounds.Height());
    // A selection with no width or no height, such as a straight level line, has no square to
    // offer.
    if (side <= 0)
        return;
    // Half the spare length goes on each side. Bounds 100 wide and 60 high at (10, 20) give a side
    // of 60, so the cutter runs from (30, 20) to (90, 80).
    const int left = bounds.left + int(std::lround((bounds.Width() - side) / 2.0));
    const int top = bounds.top + int(std::lround((bounds.Height() - side) / 2.0));
    PlaceCutter(CRect(left, top, left + side, top + side));
}

std::vector<int> CKnifeShapeToolMt::BuildContextBarCommands(int* helpTopic) const
{
    if (helpTopic)
        *helpTopic = kKnifeShapeHelpTopic;
    return {2403, 2402, 2829, 0, 1994, 229, 1995, 33470, 1997, 33471, 33469, 0, 2786, 33406, 0, int(kResetCommand)};
}

// ---- Hit test and drags ----

void CKnifeShapeToolMt::HitTest(UINT, const CPoint& point, int& feedback)
{
    feedback = MouseFeedback::None;
    if (!GetView() || !GetDocument())
        return;
    if (HitTestCanvasButtons(point, feedback))
        return;
    // The old mode and kind are kept to tell whether the hover changed. If neither did, feedback
    // stays None and there is no redraw on each mouse move.
    const int before = GetHitMode();
    const unsigned beforeKind = m_handleKind;
    int mode = kHitCreate;
    // Cleared on each test so that nothing stays behind from an earlier hover, as MakeDrag later
    // reads these three fields.
    m_handleKind = 0;
    m_dragKind = DragKind::None;
    m_shapeHandle = -1;
    if (const CPtr<CQShapeDo> cutter = GetCutter()) {
        // Parameter handles come first because they can lie within the frame or on top of its
        // other handles. The inside of the cutter is tested last, or it would hide the handles
        // over it.
        m_shapeHandle = HitTestCutterShapeHandles(point);
        if (m_shapeHandle >= 0) {
            mode = kHitShapeHandle;
        } else if (const auto [kind, drag] = HitTestCutterHandles(point); kind != 0) {
            m_handleKind = kind;
            m_dragKind = drag;
            mode = kHitCutterHandle;
        } else {
            CPoint at = point;
            GetTileToSpreadTransform(currentSpread(), true).ApplyTo(at);
            // This tests the bounding rectangle and not the outline, so a press in an empty corner
            // of a round cutter moves it and does not start a new one.
            if (cutter->GetBounds().PtInRect(at))
                mode = kHitInside;
        }
    }
    SetHitMode(mode);
    if (mode != before || m_handleKind != beforeKind) {
        feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
        // The read-outs of a hovered handle come and go with it.
        RedrawFeedbackIfIdle();
    }
}

void CKnifeShapeToolMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (!GetView() || OnCanvasButtonDown())
        return;
    // Each hover mode has a drag mode of its own, which MakeDrag switches on. A press away from
    // the cutter and its handles starts a new cutter.
    switch (GetHitMode()) {
    case kHitInside:
        BeginDragInMode(kHitMoving, flags, point);
        return;
    case kHitCutterHandle:
        BeginDragInMode(kHitTransforming, flags, point);
        return;
    case kHitShapeHandle:
        BeginDragInMode(kHitShapeHandleDrag, flags, point);
        return;
    default:
        BeginDragInMode(kHitCreating, flags, point);
        return;
    }
}

// This and the next two handlers go straight to CBaseMt, so any handling of these events in
// CQShapeMt is bypassed.
void CKnifeShapeToolMt::OnDragStart() { CBaseMt::OnDragStart(); }

void CKnifeShapeToolMt::OnDragFinished(UINT flags)
{
    CBaseMt::OnDragFinished(flags);
    RedrawOverlay();
}

void CKnifeShapeToolMt::OnCancelMode()
{
    CBaseMt::OnCancelMode();
    RedrawOverlay();
}

std::unique_ptr<CToolDrag> CKnifeShapeToolMt::MakeDrag(int hitMode)
{
    switch (hitMode) {
    case kHitCreating:
        return std::make_unique<CreateCutterDrag>(*this);
    case kHitMoving:
        return std::make_unique<MoveCutterDrag>(*this);
    case kHitShapeHandleDrag:
        // A handle drag needs both a hit index and a cutter to read it from; null means no drag is
        // made.
        if (m_shapeHandle < 0 || !GetCutter())
            return nullptr;
        return std::make_unique<CutterShapeHandleDrag>(*this, m_shapeHandle);
    case kHitTransforming:
        switch (m_dragKind) {
        case DragKind::Scale: return std::make_unique<ScaleCutterDrag>(*this, m_handleKind);
        case DragKind::Rotate: return std::make_unique<RotateCutterDrag>(*this);
        case DragKind::Shear: return std::make_unique<ShearCutterDrag>(*this, m_handleKind);
        case DragKind::MoveCentre: return std::make_unique<CentreCutterDrag>(*this);
        case DragKind::None: break;
        }
        // The negated text is always false, so this check fails whenever it is reached:
        // transforming mode must come with a drag kind set by HitTest.
        OC_VERIFY(!"cutter drag without a handle");
        return nullptr;
    default:
        return CBaseMt::MakeDrag(hitMode);
    }
}

bool CKnifeShapeToolMt::GetCursor(HCURSOR& out) const
{
    // While panning or over a canvas button the base class chooses the cursor; otherwise it
    // depends on the cutter's state.
    if (IsPanning() || GetHitMode() == HitMode::CanvasButton)
        return CBaseMt::GetCursor(out);
    out = LoadCursor(UINT(cutterCursorId()));
    return true;
}

bool CKnifeShapeToolMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    out = LoadResString(kShapeCutterIdleStatus);
    return true;
}

void CKnifeShapeToolMt::AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after)
{
    // Both lists are emptied first, so entries already in them are dropped. The cut button is
    // added in one of the two calls only, and no icon goes with it.
    captions.clear();
    icons.clear();
    if (after)
        captions.push_back(int(kCutCommand));
}

// ---- Context bar ----

void CKnifeShapeToolMt::InitContextBarControl(CXTPControl* control)
{
    if (!control)
        return;
    const int id = control->GetID();
    if (id == int(CFreehandKnifeToolMt::kProfileControl)) {
        // The combo's entries match m_profile directly, with 0 as the plain edge. If the list is
        // too short for the current profile, its selection is left alone.
        if (auto* combo = dynamic_cast<CXTPControlComboBox*>(control); combo && m_profile < combo->GetCount())
            combo->SetCurSel(m_profile);
        return;
    }
    auto* edit = dynamic_cast<CXTPUnitEdit*>(control);
    const bool wave = id == int(CFreehandKnifeToolMt::kWavelengthControl) || id == int(CFreehandKnifeToolMt::kAmplitudeControl);
    // Uses the same limits as SetWavelength and SetAmplitude, so the edit does not offer a value
    // that would then be clamped.
    if (wave && edit && edit->GetUnitCtrl())
        edit->GetUnitCtrl()->SetRange(CFreehandKnifeToolMt::kMinWave, CFreehandKnifeToolMt::kMaxWave);
}

void CKnifeShapeToolMt::OnUpdateWave(CCmdUI* ui)
{
    // Wavelength and amplitude have no effect on a plain edge, so both edits are disabled until a
    // profile is chosen.
    ui->Enable(m_profile != 0 ? TRUE : FALSE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    // An edit with the focus is left alone, or the update would overwrite what the user is typing.
    if (edit && !edit->HasFocus())
        edit->SetValue(OCUnit(ui->m_nID == CFreehandKnifeToolMt::kWavelengthControl ? m_wavelength : m_amplitude,
                              edit->GetOutputUnit()),
                       true);
}

void CKnifeShapeToolMt::OnUpdateProfile(CCmdUI* ui) { CFreehandKnifeToolMt::ShowProfileInCombo(ui, m_profile); }

void CKnifeShapeToolMt::OnUpdateEnabled(CCmdUI* ui) { ui->Enable(TRUE); }

void CKnifeShapeToolMt::OnWavelengthNotify(NMHDR* header, LRESULT*)
{
    bool ok = false;
    const int value = EditValue(header, ok);
    // An unreadable entry keeps the former wavelength, and nothing is redrawn.
    if (!ok)
        return;
    SetWavelength(value);
    RedrawOverlay();
}

void CKnifeShapeToolMt::OnAmplitudeNotify(NMHDR* header, LRESULT*)
{
    bool ok = false;
    const int value = EditValue(header, ok);
    if (!ok)
        return;
    SetAmplitude(value);
    RedrawOverlay();
}

void CKnifeShapeToolMt::OnProfileNotify(NMHDR* header, LRESULT* result)
{
    const auto* notice = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* combo = notice ? dynamic_cast<CXTPControlComboBox*>(notice->pControl) : nullptr;
    // A selection of -1 means that no entry is chosen and leaves the profile as it was.
    if (combo && combo->GetCurSel() >= 0)
        SetProfile(combo->GetCurSel());
    RedrawOverlay();
    if (result)
        *result = 1;
}

void CKnifeShapeToolMt::OnReset()
{
    // Gives the cutter the tool's shape type again. Without a cutter changeCutter does nothing,
    // and m_angle is not touched.
    changeCutter([this](CQShapeDo& cutter) { cutter.SetShapeType(GetShapeType()); });
    RedrawOverlay();
}

// ---- Overlay ----

O2DPolyPolyCurve CKnifeShapeToolMt::cutterOutlineInTile() const
{
    // GetCutterOutline already includes the local transform, so only the preview and the step to
    // the tile are added; CutterToTile here would place the cutter twice. During a scaling drag
    // the preview also stretches the waves, which are worked out afresh once the change is
    // applied.
    O2DPolyPolyCurve out;
    O2DPolyCurve outline = GetCutterOutline();
    if (outline.GetSize() == 0)
        return out;
    O2DLtGeneral toTile;
    {
        std::lock_guard lock(GetToolLock());
        toTile = m_preview;
    }
    toTile += GetSpreadToTileTransform(currentSpread(), true);
    outline.Transform(toTile);
    out.Add(outline);
    return out;
}

CRect CKnifeShapeToolMt::cutterBoundsInTile() const
{
    const O2DPolyPolyCurve outline = cutterOutlineInTile();
    // An outline without curves gives an empty rectangle, which is also the result when there is
    // no cutter.
    return outline.GetSize() ? outline.GetBBox() : CRect();
}
