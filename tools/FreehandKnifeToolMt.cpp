/*
 * Cuts objects along a drawn stroke and lets the resulting pieces be deleted by a click. A press
 * starts a KnifeDrag, which gathers tile points under the tool lock and hands them to finishStroke
 * on release. A tiny drag counts as a click on the hovered piece; a longer one becomes a curve in
 * spread coordinates, takes the wave profile and goes to CutAlongCurve, which swaps the objects it
 * meets for their pieces. Those pieces are kept in m_pieces, where HitTest looks for the hovered
 * one that the cursor, status text, feedback and click deletion all rely on.
 */
#include "tools/FreehandKnifeToolMt.h"

#include "commands/KnifeCut.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "platform/geom/O2DScissorManager.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/FreehandFit.h"
#include "tools/VectorManipulationToolHelper.h"
#include "tools/ToolDrag.h"
#include "view/SelectionDelete.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>

namespace {

constexpr unsigned kKnifeUndoText = 228;        // "Vector Scissors"
constexpr unsigned kKnifeIdleStatus = 261;
constexpr unsigned kKnifePieceStatus = 2792;
constexpr unsigned kKnifeToastTitle = 10010;
constexpr unsigned kKnifeToastText = 10011;
constexpr UINT kKnifeCursor = 2263;
constexpr UINT kKnifeClickCursor = 2616;
constexpr UINT kKnifeDeleteCursor = 12043;
constexpr UINT kKnifeKeepCursor = 12044;
constexpr UINT kReturnToPreviousTool = 32876;
constexpr int kKnifeHelpTopic = 32;
// The document hints around a deletion by click, so that views hold their redraws until the selection is set.
constexpr int kKnifeDeleteBeforeHint = 6;
constexpr int kKnifeDeleteAfterHint = 7;
// The hovered piece: light grey at half cover under a dashed outline.
constexpr COLORREF kKnifeHoverFill = 0xC0C0C0;
constexpr BYTE kKnifeHoverFillAlpha = 128;
// The cut line becomes a band this many units wide.
constexpr int kKnifeRibbonWidth = 2;
constexpr int kKnifeSmoothnessMax = 100;

// Reads the number in a unit edit's notice, in the edit's own output unit and rounded to a whole
// number. Callers must test ok, since the 0 returned on failure can also be a real setting.
int UnitValue(NMHDR* header, bool& ok)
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

void ShowUnitValue(CCmdUI* ui, int value, bool enabled)
{
    ui->Enable(enabled ? TRUE : FALSE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    // An edit with the focus is left alone, or the update would overwrite what the user is typing.
    if (edit && !edit->HasFocus())
        edit->SetValue(OCUnit(value, edit->GetOutputUnit()), true);
}

} // namespace

// The stroke under way, in tile points; Shift holds back everything but the latest point, so that the stretch
// to it is straight.
class CFreehandKnifeToolMt::KnifeDrag : public CToolDrag {
public:
    explicit KnifeDrag(CFreehandKnifeToolMt& tool) : m_tool(tool) {}

    void Start() override
    {
        // The spread is fixed at the press and serves the whole stroke, even if the pointer
        // wanders off it. A negative index, for a point on no spread, becomes 0.
        m_spread = std::max(m_tool.GetSpreadIndexAt(m_tool.GetDragStart()), 0);
        std::lock_guard lock(m_tool.GetToolLock());
        m_points.push_back(m_tool.GetDragStart());
    }

    void Move(UINT flags) override
    {
        const CPoint at = m_tool.GetDragCurrent();
        std::lock_guard lock(m_tool.GetToolLock());
        // Each straight move replaces the pending point instead of adding one. With A and B drawn,
        // Shift moves to C and then D keep D alone; a free move to E then stores D before E, so
        // the stroke reads A, B, D, E.
        if (straight(flags)) {
            m_pending = at;
            return;
        }
        if (m_pending) {
            add(*m_pending);
            m_pending.reset();
        }
        add(at);
    }

    void Finish(UINT flags) override
    {
        std::vector<CPoint> points;
        {
            std::lock_guard lock(m_tool.GetToolLock());
            // A straight stroke ends exactly where the button came up. A free one ends at its last
            // recorded point, or at the pending one if Shift was let go with no move after it.
            if (straight(flags))
                m_pending = m_tool.GetDragCurrent();
            if (m_pending)
                add(*m_pending);
            m_pending.reset();
            // The cut works on a copy, so the lock, which the feedback code also takes, is free
            // again before finishStroke starts its long work.
            points = m_points;
        }
        m_tool.finishStroke(points, m_spread, flags);
    }

    // The stroke so far (under the tool lock).
    std::vector<CPoint> GetPoints() const
    {
        // The pending point goes into the copy alone, so the preview shows the straight stretch
        // without making it part of the stroke.
        std::vector<CPoint> out = m_points;
        if (m_pending)
            out.push_back(*m_pending);
        return out;
    }

private:
    bool straight(UINT flags) const { return m_tool.CutsStraight() || (flags & MK_SHIFT); }
    void add(const CPoint& p)
    {
        // Skips a point equal to the one before it, so a pointer that stays put leaves a single
        // point and finishStroke finds too few to cut with.
        if (m_points.empty() || !(m_points.back() == p))
            m_points.push_back(p);
    }

    CFreehandKnifeToolMt& m_tool;
    int m_spread = 0;
    std::vector<CPoint> m_points;
    // The end of the straight stretch under way; empty while the stroke runs free.
    std::optional<CPoint> m_pending;
};

// Each unit edit is bound under two notify codes, its execute code and 0, to one handler that
// reads the value afresh, so either notice gives the same setting. The plain numbers at the end
// are bar items without a state of their own, kept enabled.
BEGIN_MESSAGE_MAP(CFreehandKnifeToolMt, CBaseMt)
    ON_UPDATE_COMMAND_UI(CFreehandKnifeToolMt::kSmoothnessControl, &CFreehandKnifeToolMt::OnUpdateSmoothness)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CFreehandKnifeToolMt::kSmoothnessControl, &CFreehandKnifeToolMt::OnSmoothnessNotify)
    ON_NOTIFY(0, CFreehandKnifeToolMt::kSmoothnessControl, &CFreehandKnifeToolMt::OnSmoothnessNotify)
    ON_UPDATE_COMMAND_UI(CFreehandKnifeToolMt::kWavelengthControl, &CFreehandKnifeToolMt::OnUpdateWave)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CFreehandKnifeToolMt::kWavelengthControl, &CFreehandKnifeToolMt::OnWavelengthNotify)
    ON_NOTIFY(0, CFreehandKnifeToolMt::kWavelengthControl, &CFreehandKnifeToolMt::OnWavelengthNotify)
    ON_UPDATE_COMMAND_UI(CFreehandKnifeToolMt::kAmplitudeControl, &CFreehandKnifeToolMt::OnUpdateWave)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CFreehandKnifeToolMt::kAmplitudeControl, &CFreehandKnifeToolMt::OnAmplitudeNotify)
    ON_NOTIFY(0, CFreehandKnifeToolMt::kAmplitudeControl, &CFreehandKnifeToolMt::OnAmplitudeNotify)
    ON_UPDATE_COMMAND_UI(CFreehandKnifeToolMt::kProfileControl, &CFreehandKnifeToolMt::OnUpdateProfile)
    ON_NOTIFY(CBN_XTP_EXECUTE, CFreehandKnifeToolMt::kProfileControl, &CFreehandKnifeToolMt::OnProfileNotify)
    ON_UPDATE_COMMAND_UI(2786, &CFreehandKnifeToolMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(1994, &CFreehandKnifeToolMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(1995, &CFreehandKnifeToolMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(1997, &CFreehandKnifeToolMt::OnUpdateEnabled)
END_MESSAGE_MAP()

CFreehandKnifeToolMt::CFreehandKnifeToolMt() = default;
CFreehandKnifeToolMt::~CFreehandKnifeToolMt() = default;

void CFreehandKnifeToolMt::OnActivate()
{
    CBaseMt::OnActivate();
    RefreshRulers();
}

void CFreehandKnifeToolMt::OnToolChange(IViewMouseTool* next)
{
    CBaseMt::OnToolChange(next);
    // Letting go of the pieces ends click deletion for the cuts made so far: after a return to the
    // tool only new cuts can be hovered. The toast is armed again too, so it shows once for each
    // spell of use that makes a cut.
    m_pieces.clear();
    m_hoveredPiece = nullptr;
    m_hoverShown = false;
    m_toastPending = true;
}

void CFreehandKnifeToolMt::OnCancelMode()
{
    CBaseMt::OnCancelMode();
    // Looked up after the base class has handled the cancel, so the decision to leave the tool
    // rests on the selection as it then stands.
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        SendMainFrameCommand(kReturnToPreviousTool);
}

void CFreehandKnifeToolMt::BuildContextBar()
{
    // The shape cutters' flyout last, so that the cookie cutter is a click away.
    for (int command : {2403, 2402, 2829, 0, 1994, int(kSmoothnessControl), 1995, int(kWavelengthControl), 1997,
                        int(kAmplitudeControl), int(kProfileControl), 0, 2786, 33406})
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kKnifeHelpTopic);
}

// ---- Settings ----

void CFreehandKnifeToolMt::SetSmoothness(int value) { m_smoothness = std::clamp(value, 0, kKnifeSmoothnessMax); }
void CFreehandKnifeToolMt::SetWavelength(int value) { m_wavelength = std::clamp(value, kMinWave, kMaxWave); }
void CFreehandKnifeToolMt::SetAmplitude(int value) { m_amplitude = std::clamp(value, kMinWave, kMaxWave); }

// 0 stands for a plain edge and 1 up to the manager's count for its profiles. Unlike the other
// settings, a value out of range is not moved to the nearest limit but turns the profile off: with
// 12 profiles, 13 gives 0.
void CFreehandKnifeToolMt::SetProfile(int value)
{
    const bool known = value >= 1 && value <= O2DScissorManager::GetInstance().GetCount();
    m_profile = known ? value : 0;
}

void CFreehandKnifeToolMt::ApplyProfile(O2DCurve& curve) const
{
    if (m_profile <= 0)
        return;
    // Worked out in 64 bits; the clamped settings keep the products well inside an int.
    const auto wavelength = std::int64_t(m_wavelength) * 1000;
    // The setting is halved: 10 gives 5000 here, while a wavelength of 10 gives 10000.
    // GetFeedbackBounds uses the same half as its margin, so the two must change together.
    const auto amplitude = std::int64_t(m_amplitude) * 1000 / 2;
    // Stored profiles count from 1 and the call takes them from 0, hence the minus one.
    curve.CrazyScissors(int(wavelength), int(amplitude), m_profile - 1, 0);
}

// A straight cut is not fitted, so smoothness has no effect on it and the edit is greyed.
void CFreehandKnifeToolMt::OnUpdateSmoothness(CCmdUI* ui) { ShowUnitValue(ui, m_smoothness, !CutsStraight()); }

void CFreehandKnifeToolMt::OnUpdateWave(CCmdUI* ui)
{
    // One handler serves both wave edits and tells them apart by the control's id. Without a
    // profile there are no waves, so both are greyed.
    ShowUnitValue(ui, ui->m_nID == kWavelengthControl ? m_wavelength : m_amplitude, m_profile != 0);
}

void CFreehandKnifeToolMt::ShowProfileInCombo(CCmdUI* ui, int profile)
{
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(ui));
    ui->Enable(combo ? TRUE : FALSE);
    // Row and profile number are the same, row 0 being the plain edge. An open list is left alone,
    // so that the row the user is on does not jump, and a profile beyond the rows filled so far is
    // not selected.
    if (combo && !combo->GetDroppedState() && profile < combo->GetCount())
        combo->SetCurSel(profile);
}

void CFreehandKnifeToolMt::OnUpdateProfile(CCmdUI* ui) { ShowProfileInCombo(ui, m_profile); }

void CFreehandKnifeToolMt::OnUpdateEnabled(CCmdUI* ui) { ui->Enable(TRUE); }

void CFreehandKnifeToolMt::OnSmoothnessNotify(NMHDR* header, LRESULT*)
{
    bool ok = false;
    const int value = UnitValue(header, ok);
    // Unreadable input keeps the old setting. A readable one is clamped, so 250 becomes 100, and
    // the edit shows that at an update after it loses the focus.
    if (ok)
        SetSmoothness(value);
}

void CFreehandKnifeToolMt::OnWavelengthNotify(NMHDR* header, LRESULT*)
{
    bool ok = false;
    const int value = UnitValue(header, ok);
    if (ok)
        SetWavelength(value);
}

void CFreehandKnifeToolMt::OnAmplitudeNotify(NMHDR* header, LRESULT*)
{
    bool ok = false;
    const int value = UnitValue(header, ok);
    if (ok)
        SetAmplitude(value);
}

void CFreehandKnifeToolMt::OnProfileNotify(NMHDR* header, LRESULT* result)
{
    const auto* notice = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* combo = notice ? dynamic_cast<CXTPControlComboBox*>(notice->pControl) : nullptr;
    // A combo with nothing selected reports -1, which becomes the plain edge.
    if (OC_VERIFY(combo))
        SetProfile(std::max(combo->GetCurSel(), 0));
    if (result)
        *result = 1;
}

// ---- Hover and press ----

void CFreehandKnifeToolMt::HitTest(UINT, const CPoint& point, int& feedback)
{
    feedback = MouseFeedback::None;
    if (!GetView() || !GetDocument())
        return;
    const CPtr<CBaseDo> before = m_hoveredPiece;
    SetHitMode(HitMode::ToolArea);
    m_hoveredPiece = HitTestPieces(point);
    // Has to be worked out before m_hover takes the new point, or it would compare the point with
    // itself.
    const bool moved = !m_hoverShown || !(m_hover == point);
    m_hover = point;
    m_hoverShown = true;
    if (m_hoveredPiece != before)
        feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
    // A changed piece alters the highlight, while a mere move matters just when the circle follows
    // the pointer. Other moves cause no redraw.
    if (m_hoveredPiece != before || (moved && ShowsCursorCircle()))
        RedrawFeedbackIfIdle();
}

// During a drag the circle marks a straight stroke, whatever the profile. Between drags it needs a
// profile and a pointer position that HitTest has recorded since the tool was chosen.
bool CFreehandKnifeToolMt::ShowsCursorCircle() const
{
    if (IsPanning())
        return false;
    if (IsDragging())
        return CutsStraight() || IsShiftDown();
    return m_profile != 0 && m_hoverShown;
}

CPoint CFreehandKnifeToolMt::cursorCirclePoint() const { return IsDragging() ? GetDragCurrent() : m_hover; }

CRect CFreehandKnifeToolMt::cursorCircleBounds() const
{
    if (!ShowsCursorCircle())
        return CRect();
    const CPoint at = cursorCirclePoint();
    // The circle's radius as RenderToolFeedback draws it, plus two pixels to take in the pen's
    // width.
    const int reach = m_amplitude * 1000 + PixelsToTile(2);
    return CRect(at.x - reach, at.y - reach, at.x + reach, at.y + reach);
}

void CFreehandKnifeToolMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (!GetView())
        return;
    // A press on a piece starts a drag like any other. Whether it was a click or a cut is settled
    // on release, in finishStroke.
    BeginDragInMode(HitMode::ToolAreaDrag, flags, point);
}

std::unique_ptr<CToolDrag> CFreehandKnifeToolMt::MakeDrag(int hitMode)
{
    if (hitMode == HitMode::ToolAreaDrag)
        return std::make_unique<KnifeDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

CPtr<CBaseDo> CFreehandKnifeToolMt::HitTestPieces(const CPoint& tilePoint) const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty() || m_pieces.empty())
        return nullptr;
    CPoint at = tilePoint;
    GetTileToSpreadTransform(selection->GetSpreadIndex(), true).ApplyTo(at);
    // The latest cut first.
    for (auto it = m_pieces.rbegin(); it != m_pieces.rend(); ++it) {
        const CPtr<CBaseDo>& piece = *it;
        // A piece must still be selected to count. This also passes over pieces deleted since,
        // which DeleteHoveredPiece leaves in m_pieces.
        if (selection->Contains(piece.get()) && piece->HitTest(at))
            return piece;
    }
    return nullptr;
}

bool CFreehandKnifeToolMt::DeleteHoveredPiece(bool keepOnly)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // Holds its own reference, because the member is cleared before the deletion.
    const CPtr<CBaseDo> piece = m_hoveredPiece;
    if (!document || !selection || !piece || !selection->Contains(piece.get()))
        return false;
    const int spread = selection->GetSpreadIndex();
    CSelection doomed(document);
    CSelection kept(document);
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        const bool isPiece = object == piece;
        // Without keepOnly the piece itself is doomed and the rest kept; with it the roles swap.
        // Of pieces A, B and C with B hovered, a plain click deletes B and a Shift-click deletes A
        // and C.
        if (isPiece != keepOnly)
            doomed.AddObjectOnSpread(object, spread);
        else
            kept.AddObjectOnSpread(object, spread);
    }
    m_hoveredPiece = nullptr;
    // Happens when the sole selected object is to be kept: there is nothing to delete, so no hint
    // is sent.
    if (doomed.IsEmpty())
        return false;
    document->BroadcastHint(kKnifeDeleteBeforeHint);
    DeleteSelected(doomed);
    // Between the two hints, so views redraw with a selection that no longer names the deleted
    // objects.
    selection->CopyFrom(kept);
    if (CVantilView* view = GetView())
        view->OnSelectionChanged(&kept);
    document->BroadcastHint(kKnifeDeleteAfterHint);
    RedrawOverlay();
    return true;
}

// ---- The cut ----

void CFreehandKnifeToolMt::finishStroke(const std::vector<CPoint>& tilePoints, int spread, UINT flags)
{
    CRect dragRect;
    GetDragRectTile(dragRect);
    // Measured on the screen, so the same hand movement counts as a click at any zoom. A click
    // with no piece under it does nothing.
    if (IsTooSmallOnScreen(dragRect)) {
        if (m_hoveredPiece)
            DeleteHoveredPiece((flags & MK_SHIFT) != 0);
        return;
    }
    if (tilePoints.size() < 2)
        return;
    O2DCurve curve;
    const O2DLtGeneral tileToSpread = GetTileToSpreadTransform(spread, true);
    if (CutsStraight() || (flags & MK_SHIFT)) {
        // With Shift down at the release just the two ends count, even if the middle was drawn
        // freely: A, B, D, E is cut as one line from A to E.
        CPoint from = tilePoints.front();
        CPoint to = tilePoints.back();
        tileToSpread.ApplyTo(from);
        tileToSpread.ApplyTo(to);
        curve.StartCurve(from);
        curve.AddLine(to);
        curve.EndCurve();
    } else {
        // The points go to client pixels first because the smoothness tolerance is in pixels. The
        // fit then maps its result straight to spread coordinates.
        O2DArrayDblPoint client;
        const O2DLtGeneral toClient = GetTileToScreenTransform();
        for (const CPoint& p : tilePoints) {
            O2DDblPoint at(p.x, p.y);
            toClient.ApplyTo(at);
            client.Add(at);
        }
        if (!FitFreehandCurve(curve, client, m_smoothness, GetScreenToSpreadTransform(spread, true), false))
            return;
    }
    if (curve.GetPointCount() < 2)
        return;
    // Cutting the current layer needs it shown and unlocked; the view says so otherwise.
    if (const CSelection* selection = GetSelection(); (!selection || selection->IsEmpty()) && !CheckLayerEditableAt(GetDragStart()))
        return;
    // Applied once the curve is in spread units, so the waves' size on the page does not depend on
    // the zoom. Straight cuts take the profile too.
    ApplyProfile(curve);
    CutAlongSingleCurve(curve);
}

bool CFreehandKnifeToolMt::CutAlongSingleCurve(const O2DCurve& cut)
{
    O2DPolyCurve curves;
    curves.Add(cut);
    return CutAlongCurve(curves);
}

// Does the whole cut and returns true when at least one object was changed. Each failure before
// CutObjects has succeeded leaves the selection and the list of pieces as they were.
bool CFreehandKnifeToolMt::CutAlongCurve(const O2DPolyCurve& cut)
{
    namespace Helper = VectorManipulationToolHelper;
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!OC_VERIFY(view) || !document)
        return false;
    // The cut line, flattened, becomes a thin closed ribbon (the brushing tools' widening): the region the cut
    // takes away, so that every part left on either side is a piece of its own.
    O2DPolyPolygon line;
    cut.ExpandAdaptive(line, 1);
    // Left open so that the widening follows the stroke itself and adds no edge from its end back
    // to its start.
    line.SetClosed(false);
    O2DPolyPolygon bands;
    Helper::OffsetPolygonsToStroke(bands, line, kKnifeRibbonWidth);
    O2DPolyPolygon ribbon;
    // A stroke that crosses itself gives overlapping bands. The non-zero rule keeps the overlap
    // filled, so the crossing does not become a hole in the ribbon.
    if (bands.IsEmpty() || !O2DShapeMan::Simplify(bands, ribbon, O2DFillRule::NonZero) || ribbon.IsEmpty())
        return false;
    ribbon.SetClosed(true);
    O2DPolyCurve ribbonCurves;
    ribbonCurves.AddCurves(ribbon);

    CSelection* selection = GetSelection();
    // Read before the cut, as the selection is replaced later and the choice of what to select
    // afterwards depends on how it began.
    const bool wasSelected = selection && !selection->IsEmpty();
    CSelection check(document);
    std::vector<CPtr<CBaseDo>> untouched;
    Helper::CollectStrokeTargets(check, *view, *document, ribbon.GetBBox(), &untouched, true);
    // One object of these kinds among the targets stops the whole cut, not just its own part.
    if (check.IsEmpty() || check.HasKeyframedObject() || check.HasGuideOverlay() || check.HasStencil())
        return false;
    const int spread = std::max(check.GetSpreadIndex(), 0);

    StopDynamicPreview();
    const Helper::Stroke stroke{&ribbonCurves, &ribbon};
    const Helper::ApplyOptions options{.view = view, .op = 0, .split = true, .regroup = false};
    // Gives the pieces for one target. False means the target stays whole; true means it is to be
    // replaced by what is in out.
    const KnifeCut::PieceMaker pieces = [&](const CPtr<CBaseDo>& target, std::vector<CPtr<CBaseDo>>& out) {
        // An object whose box meets the ribbon but whose outline does not stays as it is.
        if (!Helper::OutlineMeetsRegion(*target, ribbon))
            return false;
        Helper::ObjectList results;
        if (!Helper::ApplyStrokeToObject(target, stroke, options, results))
            return false;
        // A single result that is the target itself means nothing was split off, so it does not
        // count as cut.
        if (results.size() == 1 && results.front() == target)
            return false;
        out = std::move(results);
        return true;
    };
    KnifeCut::Result result;
    if (!KnifeCut::CutObjects(*document, check.GetObjects(), pieces, LoadResString(kKnifeUndoText), result))
        return false;

    // The selected objects the cut missed stay selected, with the new pieces.
    CSelection after(document);
    for (const CPtr<CBaseDo>& object : untouched)
        after.AddObjectOnSpread(object, spread);
    // Targets the cut missed are added just when the user had a selection; otherwise a cut through
    // the layer would select objects nobody picked. With three objects selected and one cut in
    // two, four end up selected.
    if (wasSelected) {
        for (const CPtr<CBaseDo>& object : result.untouched)
            after.AddObjectOnSpread(object, spread);
    }
    for (const CPtr<CBaseDo>& piece : result.pieces)
        after.AddObjectOnSpread(piece, spread);
    document->BroadcastHint(1);
    if (selection)
        selection->CopyFrom(after);
    view->OnSelectionChanged(&after);
    document->BroadcastHint(2);

    // New pieces go to the end, which lets HitTestPieces try the latest first. The next line drops
    // those no longer selected, such as an earlier piece that has now been cut again.
    m_pieces.insert(m_pieces.end(), result.pieces.begin(), result.pieces.end());
    std::erase_if(m_pieces, [&after](const CPtr<CBaseDo>& piece) { return !after.Contains(piece.get()); });
    RedrawOverlay();
    if (m_toastPending) {
        view->ShowToast(kKnifeToastText, kKnifeToastTitle, QStringLiteral("Toasts/Knife.png"));
        m_toastPending = false;
    }
    return true;
}

// ---- Feedback ----

void CFreehandKnifeToolMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    // Draws in tile coordinates: first the circle, if shown, then either the stroke under way or
    // the hovered piece. GetFeedbackBounds has to cover whatever is added here.
    if (!context)
        return;
    if (ShowsCursorCircle()) {
        // The reach of the profile's waves about the pointer.
        const CPoint at = cursorCirclePoint();
        const int radius = m_amplitude * 1000;
        OrvexGDI::CBrushSession hollow(*context, CGDIBrush::GetNull());
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255),
                                                             double(std::max(1, PixelsToTile(1)))));
        context->Ellipse(CRect(at.x - radius, at.y - radius, at.x + radius, at.y + radius));
    }
    std::vector<CPoint> points;
    {
        // The points are copied under the lock and drawn after it is released, so slow drawing
        // does not hold up the drag.
        std::lock_guard lock(GetToolLock());
        if (const auto* drag = dynamic_cast<const KnifeDrag*>(GetDrag()))
            points = drag->GetPoints();
    }
    const COLORREF colour = GetLayerHighlightColour();
    if (points.size() > 1 && m_profile != 0 && !CutsStraight()) {
        // The decorated edge the cut will follow, fitted afresh from the whole stroke.
        O2DArrayDblPoint client;
        const O2DLtGeneral toClient = GetTileToScreenTransform();
        for (const CPoint& p : points) {
            O2DDblPoint at(p.x, p.y);
            toClient.ApplyTo(at);
            client.Add(at);
        }
        O2DCurve fitted;
        // Uses the same smoothness and ApplyProfile as finishStroke, but maps to tile instead of
        // spread coordinates, because that is where the context draws.
        if (!OC_VERIFY(FitFreehandCurve(fitted, client, m_smoothness, GetScreenToTileTransform(), false)))
            return;
        ApplyProfile(fitted);
        O2DPolyCurve curves;
        curves.Add(fitted);
        O2DPolyPolyCurve edge;
        edge.Add(curves);
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(colour, BYTE(224), double(std::max(1, PixelsToTile(1)))));
        context->DrawOutline(edge);
        return;
    }
    // Without a profile, or for a straight cutter, the raw points are joined as they are;
    // smoothing shows in the finished cut.
    if (points.size() > 1) {
        std::vector<POINT> line;
        for (const CPoint& p : points)
            line.push_back({p.x, p.y});
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(colour, BYTE(224), double(std::max(1, PixelsToTile(1)))));
        context->PolyLine(line.data(), int(line.size()));
        return;
    }
    // Reached when there is no stroke of two points or more, so the highlight gives way as soon as
    // a drag gets going.
    const CSelection* selection = GetSelection();
    if (!m_hoveredPiece || !selection)
        return;
    // The hovered piece shows translucent grey under a dashed outline, in place of the selection's box.
    O2DPolyPolyCurve outline;
    m_hoveredPiece->GetOutline(outline, false);
    outline.Transform(GetSpreadToTileTransform(selection->GetSpreadIndex(), true));
    // At least 1, since a pixel can round to 0 tile units when zoomed far in, which would leave
    // the pen and its dashes without size.
    const double px = double(std::max(1, PixelsToTile(1)));
    auto dashed = MakePtr<CGDIPen>(colour, BYTE(255), px);
    dashed->SetDashes({4 * px, 4 * px});
    OrvexGDI::CBrushSession grey(*context, MakePtr<CGDIBrush>(kKnifeHoverFill, kKnifeHoverFillAlpha));
    OrvexGDI::CPenSession pen(*context, dashed);
    context->DrawOutline(outline);
}

void CFreehandKnifeToolMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    // Covers the idle state, with the hovered piece and the circle. During a drag this pass adds
    // nothing.
    if (!IsDragging())
        RenderToolFeedback(context);
}

CRect CFreehandKnifeToolMt::GetFeedbackBounds() const
{
    CRect bounds = CBaseMt::GetFeedbackBounds();
    std::vector<CPoint> points;
    {
        std::lock_guard lock(GetToolLock());
        if (const auto* drag = dynamic_cast<const KnifeDrag*>(GetDrag()))
            points = drag->GetPoints();
    }
    // A decorated edge reaches its amplitude beyond the stroke.
    const int margin = PixelsToTile(4) + (m_profile != 0 ? m_amplitude * 1000 / 2 : 0);
    for (const CPoint& p : points)
        bounds = UnionOf(bounds, CRect(p.x - margin, p.y - margin, p.x + margin, p.y + margin));
    if (const CRect circle = cursorCircleBounds(); !circle.IsRectEmpty())
        bounds = UnionOf(bounds, circle);
    if (const CSelection* selection = GetSelection(); m_hoveredPiece && selection) {
        CRect piece = m_hoveredPiece->GetBounds();
        GetSpreadToTileTransform(selection->GetSpreadIndex(), true).ApplyToMaxRect(piece);
        piece.InflateRect(margin, margin);
        bounds = UnionOf(bounds, piece);
    }
    return bounds;
}

CRect CFreehandKnifeToolMt::GetCurrentDragRect() const
{
    CRect rect = CBaseMt::GetCurrentDragRect();
    if (m_profile != 0) {
        // Multiplied in 64 bits and capped at a quarter of the int range, which leaves room to
        // move both sides outwards. A setting of 10 grows the rectangle by 1000000 on each side;
        // the cap takes over from 5369.
        const int grow = int(std::min<std::int64_t>(std::int64_t(m_amplitude) * 100000, INT32_MAX / 4));
        rect.InflateRect(grow, grow);
    }
    return rect;
}

bool CFreehandKnifeToolMt::GetCursor(HCURSOR& out) const
{
    if (IsPanning())
        return CBaseMt::GetCursor(out);
    UINT id = kKnifeCursor;
    if (IsDragging()) {
        // The click cursor stays while the pointer is near the press and changes to the knife once
        // it moves away.
        if (ArePointsWithinTolerance(GetDragStart(), GetDragCurrent(), 5))
            id = kKnifeClickCursor;
    } else if (m_hoveredPiece) {
        // Matches what a click would do: with Shift finishStroke keeps the piece and deletes the
        // others, without it the piece goes.
        id = IsShiftDown() ? kKnifeKeepCursor : kKnifeDeleteCursor;
    }
    out = LoadCursor(id);
    return true;
}

bool CFreehandKnifeToolMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    // Depends on the hovered piece alone, which is why HitTest asks for new status text when that
    // piece changes.
    out = LoadResString(m_hoveredPiece ? kKnifePieceStatus : kKnifeIdleStatus);
    return true;
}
