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
#include <utility>

namespace {

constexpr int kKnifeShapeHelpTopic = 32;
constexpr unsigned kShapeCutterIdleStatus = 261;
constexpr UINT kKnifeShapeCursor = 2263;
constexpr UINT kKnifeShapeMoveCursor = 12281;
constexpr int kSnapStep = 1500;   // 15 degrees

int FloorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// An angle from CalcAngle (0..35999) as the nearer turn either way.
int SignedAngle(int angle)
{
    angle %= 36000;
    if (angle > 18000)
        angle -= 36000;
    if (angle <= -18000)
        angle += 36000;
    return angle;
}

CPoint CentreOf(const CRect& r) { return CPoint(r.left + r.Width() / 2, r.top + r.Height() / 2); }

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
    explicit CutterDrag(CKnifeShapeToolMt& tool) : m_tool(tool), m_spread(tool.currentSpread()) {}

    void Cancel() override { setPreview(O2DLtGeneral()); }

protected:
    CPoint spreadPoint(const CPoint& tile) const
    {
        CPoint p = tile;
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(p);
        return p;
    }
    void setPreview(const O2DLtGeneral& t)
    {
        std::lock_guard lock(m_tool.GetToolLock());
        m_tool.m_preview = t;
    }
    void apply()
    {
        O2DLtGeneral t;
        {
            std::lock_guard lock(m_tool.GetToolLock());
            t = std::exchange(m_tool.m_preview, O2DLtGeneral());
        }
        if (!t.IsIdentity())
            m_tool.TransformCutter(t);
    }

    CKnifeShapeToolMt& m_tool;
    int m_spread = 0;
};

// A new cutter drawn over the drag's rectangle; a click keeps the cutter there was.
class CKnifeShapeToolMt::CreateCutterDrag : public CutterDrag {
public:
    using CutterDrag::CutterDrag;

    void Start() override
    {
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
        if (m_tool.IsTooSmallOnScreen(tile))
            return;
        const CPoint start = spreadPoint(m_tool.GetDragStart());
        const CPoint corner = spreadPoint(m_tool.GetDragCurrent());
        CRect rect(start, corner);
        if (flags & MK_CONTROL)
            rect = CRect(2 * start.x - corner.x, 2 * start.y - corner.y, corner.x, corner.y);
        rect.NormalizeRect();
        rect.right = std::max(rect.right, rect.left + 1);
        rect.bottom = std::max(rect.bottom, rect.top + 1);
        m_tool.PlaceCutter(rect);
        m_changed = true;
    }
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

class CKnifeShapeToolMt::MoveCutterDrag : public CutterDrag {
public:
    using CutterDrag::CutterDrag;

    void Move(UINT) override
    {
        const CPoint from = spreadPoint(m_tool.GetDragStart());
        const CPoint to = spreadPoint(m_tool.GetDragCurrent());
        setPreview(O2DLtTranslate(double(to.x) - from.x, double(to.y) - from.y));
    }
    void Finish(UINT flags) override
    {
        Move(flags);
        apply();
    }
};

class CKnifeShapeToolMt::RotateCutterDrag : public CutterDrag {
public:
    explicit RotateCutterDrag(CKnifeShapeToolMt& tool) : CutterDrag(tool)
    {
        if (const CPtr<CQShapeDo> cutter = tool.GetCutter())
            m_centre = CentreOf(cutter->GetBounds());
        m_startAngle = tool.m_angle;
    }

    void Move(UINT flags) override
    {
        const CPoint from = spreadPoint(m_tool.GetDragStart());
        const CPoint to = spreadPoint(m_tool.GetDragCurrent());
        m_drag = SignedAngle(O2DGeometry::CalcAngle(from, m_centre, to));
        if (flags & MK_SHIFT)
            m_drag = SnapRotation(m_drag, m_startAngle);
        setPreview(O2DLtGeneral(m_centre, O2DLtRotate(m_drag)));
    }
    void Finish(UINT flags) override
    {
        Move(flags);
        apply();
        m_tool.m_angle = SignedAngle(m_startAngle + m_drag);
    }

private:
    CPoint m_centre;
    int m_startAngle = 0;
    int m_drag = 0;
};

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

int CKnifeShapeToolMt::currentSpread() const
{
    const CVantilView* view = GetView();
    return view ? std::max(view->GetCurrentSpreadIndex(), 0) : 0;
}

// ---- The cutter ----

CPtr<CQShapeDo> CKnifeShapeToolMt::GetCutter() const
{
    std::lock_guard lock(GetToolLock());
    return m_cutter;
}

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
    std::lock_guard lock(GetToolLock());
    if (m_cutter)
        m_cutter->Transform(transform);
}

O2DPolyCurve CKnifeShapeToolMt::GetCutterOutline() const
{
    O2DPolyCurve out;
    const CPtr<CQShapeDo> cutter = GetCutter();
    if (!cutter)
        return out;
    const CPtr<CPolyCurveDo> curves = MakePtr<CPolyCurveDo>(CPtr<CBaseDo>(cutter.get()), false);
    if (const CPtr<O2DPolyCurve> placed = curves->GetTransformedCurves())
        out = *placed;
    if (m_profile > 0) {
        // Worked out in 64 bits; the clamped settings keep the products inside an int.
        const auto wavelength = std::int64_t(m_wavelength) * 4000;
        const auto amplitude = std::int64_t(m_amplitude) * 2000;
        out.CrazyScissors(int(wavelength), int(amplitude), m_profile - 1, 0);
    }
    return out;
}

std::vector<CPoint> CKnifeShapeToolMt::cutterCorners() const
{
    const CPtr<CQShapeDo> cutter = GetCutter();
    if (!cutter)
        return {};
    const CRect frame = cutter->GetFrameRect(false);
    std::vector<CPoint> corners = {frame.TopLeft(), CPoint(frame.right, frame.top), frame.BottomRight(),
                                   CPoint(frame.left, frame.bottom)};
    const O2DLtGeneral& own = cutter->GetLocalTransform();
    for (CPoint& p : corners)
        own.ApplyTo(p);
    return corners;
}

int CKnifeShapeToolMt::SnapRotation(int dragAngle, int startAngle)
{
    // Floor division, so that negative totals go to the nearest step as positive ones do.
    const int total = dragAngle + startAngle;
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
    if (!selection || selection->IsEmpty())
        return;
    // A square cutter centred on the selection, its side the smaller of the selection's width and height.
    selection->UpdateBounds();
    const CRect bounds = selection->GetBounds();
    const int side = std::min(bounds.Width(), bounds.Height());
    if (side <= 0)
        return;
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
    const int before = GetHitMode();
    int mode = kHitCreate;
    if (const CPtr<CQShapeDo> cutter = GetCutter()) {
        CPoint at = point;
        GetTileToSpreadTransform(currentSpread(), true).ApplyTo(at);
        const int reach = PixelsToTile(GetHandleSize() + 2);
        const CRect bounds = cutter->GetBounds();
        if (bounds.PtInRect(at)) {
            mode = kHitInside;
        } else {
            for (const CPoint& corner : cutterCorners()) {
                if (std::abs(corner.x - at.x) <= reach && std::abs(corner.y - at.y) <= reach)
                    mode = kHitRotate;
            }
        }
    }
    SetHitMode(mode);
    if (mode != before)
        feedback = MouseFeedback::Cursor | MouseFeedback::StatusText;
}

void CKnifeShapeToolMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (!GetView() || OnCanvasButtonDown())
        return;
    switch (GetHitMode()) {
    case kHitInside:
        BeginDragInMode(kHitMoving, flags, point);
        return;
    case kHitRotate:
        BeginDragInMode(kHitRotating, flags, point);
        return;
    default:
        BeginDragInMode(kHitCreating, flags, point);
        return;
    }
}

void CKnifeShapeToolMt::OnDragStart() { CBaseMt::OnDragStart(); }

void CKnifeShapeToolMt::OnDragFinished(UINT flags) { CBaseMt::OnDragFinished(flags); }

std::unique_ptr<CToolDrag> CKnifeShapeToolMt::MakeDrag(int hitMode)
{
    switch (hitMode) {
    case kHitCreating:
        return std::make_unique<CreateCutterDrag>(*this);
    case kHitMoving:
        return std::make_unique<MoveCutterDrag>(*this);
    case kHitRotating:
        return std::make_unique<RotateCutterDrag>(*this);
    default:
        return CBaseMt::MakeDrag(hitMode);
    }
}

bool CKnifeShapeToolMt::GetCursor(HCURSOR& out) const
{
    if (IsPanning() || GetHitMode() == HitMode::CanvasButton)
        return CBaseMt::GetCursor(out);
    const int mode = GetHitMode();
    if (mode == kHitRotate || mode == kHitRotating)
        out = LoadCursor(UINT(GetRotationCursorId(0)));
    else if (mode == kHitInside || mode == kHitMoving)
        out = LoadCursor(kKnifeShapeMoveCursor);
    else
        out = LoadCursor(kKnifeShapeCursor);
    return true;
}

bool CKnifeShapeToolMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    out = LoadResString(kShapeCutterIdleStatus);
    return true;
}

void CKnifeShapeToolMt::AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after)
{
    captions.clear();
    icons.clear();
    if (after)
        captions.push_back(int(kCutCommand));
}

// ---- Context bar ----

void CKnifeShapeToolMt::OnUpdateWave(CCmdUI* ui)
{
    ui->Enable(m_profile != 0 ? TRUE : FALSE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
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
    if (combo && combo->GetCurSel() >= 0)
        SetProfile(combo->GetCurSel());
    RedrawOverlay();
    if (result)
        *result = 1;
}

void CKnifeShapeToolMt::OnReset()
{
    {
        std::lock_guard lock(GetToolLock());
        if (m_cutter)
            m_cutter->SetShapeType(GetShapeType());
    }
    RedrawOverlay();
}

// ---- Overlay ----

O2DPolyPolyCurve CKnifeShapeToolMt::cutterOutlineInTile() const
{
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
    return outline.GetSize() ? outline.GetBBox() : CRect();
}

void CKnifeShapeToolMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    const O2DPolyPolyCurve outline = cutterOutlineInTile();
    if (outline.GetSize() == 0)
        return;
    const COLORREF colour = GetLayerHighlightColour();
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(colour, BYTE(255), double(std::max(1, PixelsToTile(2)))));
    context->DrawOutline(outline);
}

void CKnifeShapeToolMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    RenderToolFeedback(context);
    const CPtr<CQShapeDo> cutter = GetCutter();
    if (!cutter || IsDragging())
        return;
    // The frame's corners, where a drag turns the cutter.
    O2DLtGeneral toTile = GetSpreadToTileTransform(currentSpread(), true);
    const int half = std::max(1, PixelsToTile(GetHandleSize()) / 2);
    const COLORREF colour = GetLayerHighlightColour();
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(colour, BYTE(192), double(std::max(1, PixelsToTile(1)))));
    for (CPoint corner : cutterCorners()) {
        toTile.ApplyTo(corner);
        context->Rectangle(CRect(corner.x - half, corner.y - half, corner.x + half, corner.y + half));
    }
    RenderCanvasButtons(context, cutter->GetBounds());
}

CRect CKnifeShapeToolMt::GetFeedbackBounds() const
{
    CRect bounds = CBaseMt::GetFeedbackBounds();
    CRect cutter = cutterBoundsInTile();
    if (cutter.IsRectEmpty())
        return bounds;
    // Room for the corner boxes and the button bar under the cutter.
    const int margin = PixelsToTile(2 * (GetHandleSize() + 202) / 10 + 60);
    cutter.InflateRect(margin, margin);
    return UnionOf(bounds, cutter);
}
