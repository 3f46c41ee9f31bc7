#include "tools/Instant3dMt.h"

#include "commands/CmdInstant3d.h"
#include "document/Selection.h"
#include "document/SelectionFeedback.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/Do3dBaseEffects.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "tools/ToolDrag.h"
#include "units/Units.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace {

constexpr double kInstant3dDegree = std::numbers::pi / 180.0;
constexpr double kInstant3dMaxTilt = 85.0;
constexpr UINT kInstant3dSelectTool = 32786;
constexpr unsigned kInstant3dDragText = 8122;
constexpr unsigned kInstant3dRotateText = 8123;
constexpr unsigned kInstant3dLightText = 8125;
constexpr int kInstant3dHitBody = 3;

int Instant3dRound(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

QString Instant3dRotationText(const O3dApplet::Parameters& p)
{
    const Orvex3D::Vector r = p.GetRotation();
    double z = r.z / kInstant3dDegree;
    if (z < 0)
        z += 360;
    return QString::asprintf(LoadResString(kInstant3dRotateText).toUtf8().constData(), r.x / kInstant3dDegree, r.y / kInstant3dDegree, z);
}

QString Instant3dLightText(const O3dApplet::Parameters& p, int light)
{
    if (light < 0 || light >= O3dApplet::Parameters::kLightCount)
        return QString();
    const O3dApplet::Light& l = p.lights[light];
    return QString::asprintf(LoadResString(kInstant3dLightText).toUtf8().constData(), light + 1, l.angle, l.elevation);
}

} // namespace

// A turn or a light drag: the working parameters go to copies of the selection drawn as feedback; the release
// gives the selection the last of them in one step.
class CInstant3dMt::ParameterDrag : public CToolDrag {
public:
    ParameterDrag(CInstant3dMt& tool, int mode) : m_tool(tool), m_mode(mode) {}

    void Start() override
    {
        m_start = m_working = m_tool.FirstParameters();
        m_spread = std::max(m_tool.GetSelectionSpreadIndex(), 0);
        m_square = m_tool.GetLightSquare();
        if (const CSelection* selection = m_tool.GetSelection())
            for (const CPtr<CBaseDo>& object : selection->GetObjects())
                if (object)
                    m_previews.push_back(object->Clone());
    }

    void Move(UINT flags) override
    {
        O3dApplet::Parameters next = m_start;
        if (m_mode == kHitRotateDrag) {
            CPoint from = m_tool.GetDragStart(), to = m_tool.GetDragCurrent();
            const O2DLtGeneral toScreen = m_tool.GetTileToScreenTransform();
            toScreen.ApplyTo(from);
            toScreen.ApplyTo(to);
            next = RotateByDrag(m_start, from.x - to.x, from.y - to.y, flags);
        } else {
            const int light = m_tool.GetSelectedLight();
            if (light >= 0)
                PlaceLight(m_square, m_tool.GetDragCurrent(), next.lights[light]);
        }
        {
            std::lock_guard lock(m_tool.GetToolLock());
            m_working = next;
            for (const CPtr<CBaseDo>& preview : m_previews) {
                if (CDo3dBaseEffects* effect = preview->Get3dEffects()) {
                    effect->SetParameterSet(next);
                    preview->InvalidateCachedGeometry();
                }
            }
        }
        m_tool.RedrawOverlay();
        m_tool.UpdateFeedback(MouseFeedback::StatusText);
    }

    void Finish(UINT) override
    {
        clear();
        if (!(m_working == m_start))
            m_tool.ApplyParameters(m_mode == kHitRotateDrag ? kRotationKind : kLightKind, m_working);
    }

    void Cancel() override { clear(); }

    // Under the tool lock.
    const std::vector<CPtr<CBaseDo>>& Previews() const { return m_previews; }
    const O3dApplet::Parameters& Working() const { return m_working; }
    int Spread() const { return m_spread; }
    int Mode() const { return m_mode; }

private:
    void clear()
    {
        {
            std::lock_guard lock(m_tool.GetToolLock());
            m_previews.clear();
        }
        m_tool.RedrawOverlay();
    }

    CInstant3dMt& m_tool;
    const int m_mode;
    O3dApplet::Parameters m_start;
    O3dApplet::Parameters m_working;
    std::vector<CPtr<CBaseDo>> m_previews;
    CRect m_square;
    int m_spread = 0;
};

CInstant3dMt::CInstant3dMt()
{
    // The deepest extrusion and widest bevel, in inches in the settings; solids are clamped to them.
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    const QString section = QStringLiteral("Orvex3DApplet");
    const int extrusion = settings ? settings->GetInt(section, QStringLiteral("MaxExtrusion"), 6) : 6;
    const int bevel = settings ? settings->GetInt(section, QStringLiteral("MaxBevel"), 3) : 3;
    const double unitsPerInch = GetUnitsPerInch();
    O3dApplet::Limits::Set(static_cast<int>(extrusion * unitsPerInch), static_cast<int>(bevel * unitsPerInch));
}

BEGIN_MESSAGE_MAP(CInstant3dMt, CBaseMt)
    ON_COMMAND(CInstant3dMt::kRemoveInstant3d, &CInstant3dMt::OnRemoveInstant3d)
    ON_COMMAND(CInstant3dMt::kResetDefaults, &CInstant3dMt::OnResetDefaults)
END_MESSAGE_MAP()

void CInstant3dMt::BuildContextBar()
{
    for (const int command : {int(kCommand), 0, int(kRemoveInstant3d), 0, int(kResetDefaults)})
        AddContextBarControl(command);
}

void CInstant3dMt::OnRemoveInstant3d()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (document && selection && !selection->IsEmpty())
        document->DoCommand(MakePtr<CCmdInstant3d>(CCmdInstant3d::Off, CPropertySubtree(), false), selection);
}

void CInstant3dMt::OnResetDefaults()
{
    ApplyParameters(CCmdInstant3d::Parameters, O3dApplet::Parameters());
}

O3dApplet::Parameters CInstant3dMt::FirstParameters() const
{
    const CSelection* selection = GetSelection();
    const CBaseDo* first = selection && !selection->IsEmpty() ? selection->GetObjects().front().get() : nullptr;
    const CDo3dBaseEffects* effect = first ? first->Get3dEffects() : nullptr;
    if (!OC_VERIFY(effect))
        return O3dApplet::Parameters();
    return effect->GetParameterSet();
}

bool CInstant3dMt::SelectionFits() const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        if (!object || !object->Has3dEffects())
            return false;
    return true;
}

bool CInstant3dMt::ApplyParameters(int kind, const O3dApplet::Parameters& parameters)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty())
        return false;
    return document->DoCommand(MakePtr<CCmdInstant3d>(kind, CDo3dBaseEffects::ToBlock(parameters), false), selection);
}

double CInstant3dMt::SnapAngle(double degrees)
{
    const int n = static_cast<int>(degrees);
    const int g = n % 30;
    return g < 15 ? n - g : n - g + 30;
}

O3dApplet::Parameters CInstant3dMt::RotateByDrag(const O3dApplet::Parameters& start, double dx, double dy, UINT flags)
{
    double x = 0, y = 0, z = 0;
    if (flags & MK_CONTROL) {
        z = 0.5 * dy;
    } else {
        x = -0.5 * dy;
        y = -0.5 * dx;
    }
    if (flags & MK_SHIFT) {
        x = SnapAngle(x);
        y = SnapAngle(y);
        z = SnapAngle(z);
    }
    Orvex3D::Matrix delta;
    delta.RotateY(y * kInstant3dDegree);
    delta.RotateX(x * kInstant3dDegree);
    delta.RotateZ(z * kInstant3dDegree);
    Orvex3D::Matrix turned = start.rotation;
    turned.PostMult(delta);
    const Orvex3D::Vector e = turned.GetEulerRotation();
    O3dApplet::Parameters out = start;
    out.SetRotation({std::clamp(e.x / kInstant3dDegree, -kInstant3dMaxTilt, kInstant3dMaxTilt), std::clamp(e.y / kInstant3dDegree, -kInstant3dMaxTilt, kInstant3dMaxTilt),
                     e.z / kInstant3dDegree},
                    false);
    return out;
}

CPoint CInstant3dMt::LightPosition(const CRect& square, const O3dApplet::Light& light)
{
    const double r = square.Width() / 2.0;
    const CPoint c = square.CenterPoint();
    const double a = light.angle * kInstant3dDegree, e = light.elevation * kInstant3dDegree;
    return {c.x + Instant3dRound(r * std::cos(e) * std::sin(a)), c.y - Instant3dRound(r * std::cos(e) * std::cos(a))};
}

void CInstant3dMt::PlaceLight(const CRect& square, const CPoint& point, O3dApplet::Light& light)
{
    const int r = std::max(1, std::min(square.Width() / 2, square.Height() / 2));
    double u = double(point.y - (square.top + square.bottom) / 2) / r;
    double v = double(point.x - (square.left + square.right) / 2) / r;
    const double m = std::sqrt(u * u + v * v);
    if (m > 1) {
        u /= m;
        v /= m;
    }
    double angle = std::atan2(v, -u) / kInstant3dDegree;
    if (angle < 0)
        angle += 360;
    light.elevation = Instant3dRound(std::acos(std::min(m, 1.0)) / kInstant3dDegree);
    light.angle = Instant3dRound(angle) % 360;
}

CRect CInstant3dMt::GetLightSquare() const
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return CRect();
    selection->UpdateBounds();
    CRect r = selection->GetBounds();
    const int grow = std::abs(r.Width() - r.Height()) / 2;
    if (r.Width() < r.Height())
        r.InflateRect(grow, 0);
    else
        r.InflateRect(0, grow);
    GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true).ApplyToMaxRect(r);
    return r;
}

int CInstant3dMt::lightAt(const CPoint& point, const O3dApplet::Parameters& parameters) const
{
    const CRect square = GetLightSquare();
    const int tolerance = PixelsToTile(GetHandleSize() + 3);
    for (int i = 0; i < O3dApplet::Parameters::kLightCount; ++i) {
        if (!parameters.lights[i].active)
            continue;
        const CPoint at = LightPosition(square, parameters.lights[i]);
        if (std::abs(at.x - point.x) <= tolerance && std::abs(at.y - point.y) <= tolerance)
            return i;
    }
    return -1;
}

void CInstant3dMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    CSelection* selection = GetSelection();
    if (!SelectionFits()) {
        CBaseMt::HitTest(flags, point, feedback);
        return;
    }
    const int before = GetHitMode();
    const int light = selection->HasLockedObject() ? -1 : lightAt(point, FirstParameters());
    if (light >= 0) {
        m_selectedLight = light;
        SetHitMode(kHitLight);
    } else if (GetLightSquare().PtInRect(point)) {
        SetHitMode(kInstant3dHitBody);
    } else {
        CBaseMt::HitTest(flags, point, feedback);
        return;
    }
    feedback = before != GetHitMode() ? MouseFeedback::Cursor | MouseFeedback::StatusText : MouseFeedback::StatusText;
}

void CInstant3dMt::OnButtonDown(UINT flags, const CPoint& point)
{
    const int mode = GetHitMode();
    if (mode == kInstant3dHitBody || mode == HitMode::Border) {
        if (SelectionFits())
            BeginDragInMode(kHitRotateDrag, flags, point);
        return;
    }
    if (mode == kHitLight) {
        const int light = lightAt(point, FirstParameters());
        // A press off every light square leaves no light chosen: the light controls go off.
        m_selectedLight = light;
        if (light >= 0)
            BeginDragInMode(kHitLightDrag, flags, point);
        return;
    }
    CBaseMt::OnButtonDown(flags, point);
}

std::unique_ptr<CToolDrag> CInstant3dMt::MakeDrag(int hitMode)
{
    if (hitMode == kHitRotateDrag || hitMode == kHitLightDrag)
        return std::make_unique<ParameterDrag>(*this, hitMode);
    return CBaseMt::MakeDrag(hitMode);
}

void CInstant3dMt::OnUpdate(void* sender, int hint, void* object)
{
    CBaseMt::OnUpdate(sender, hint, object);
    if (IsCurrentTool() && !GetDrag() && (hint == 0 || hint == 2) && !SelectionFits())
        SendMainFrameCommand(kInstant3dSelectTool);
}

bool CInstant3dMt::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const bool handled = CBaseMt::OnKeyDown(key, repeat, flags);
    const CSelection* selection = GetSelection();
    if (IsCurrentTool() && (!selection || selection->IsEmpty()))
        SendMainFrameCommand(kInstant3dSelectTool);
    return handled;
}

CRect CInstant3dMt::GetFeedbackBounds() const
{
    CRect all = CBaseMt::GetFeedbackBounds();
    std::lock_guard lock(GetToolLock());
    const auto* drag = dynamic_cast<const ParameterDrag*>(GetDrag());
    if (!drag)
        return all;
    for (const CPtr<CBaseDo>& preview : drag->Previews()) {
        CRect r = preview->GetRenderBounds();
        GetSpreadToTileTransform(drag->Spread(), true).ApplyToMaxRect(r);
        all.UnionRect(all, r);
    }
    return all;
}

void CInstant3dMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    {
        std::lock_guard lock(GetToolLock());
        if (const auto* drag = dynamic_cast<const ParameterDrag*>(GetDrag())) {
            context->PushWorldTransform(GetSpreadToTileTransform(drag->Spread(), true));
            for (const CPtr<CBaseDo>& preview : drag->Previews())
                preview->Draw(context);
            context->PopWorldTransform();
            return;
        }
    }
    if (!SelectionFits())
        return;
    // The square standing for the half sphere, and a square at each light that is on.
    const CRect square = GetLightSquare();
    const O3dApplet::Parameters p = FirstParameters();
    const int half = std::max(1, PixelsToTile(GetHandleSize()) / 2);
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255), double(PixelsToTile(1))));
    for (int i = 0; i < O3dApplet::Parameters::kLightCount; ++i) {
        if (!p.lights[i].active)
            continue;
        const CPoint at = LightPosition(square, p.lights[i]);
        context->DeviceRectangle(CRect(at.x - half, at.y - half, at.x + half, at.y + half), i == m_selectedLight);
    }
}

bool CInstant3dMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    switch (GetHitMode()) {
    case kInstant3dHitBody:
    case HitMode::Border:
        out = OCVersionString::Expand(LoadResString(kInstant3dDragText));
        return true;
    case kHitLight:
        out = Instant3dLightText(FirstParameters(), m_selectedLight);
        return true;
    case kHitRotateDrag:
    case kHitLightDrag: {
        O3dApplet::Parameters p;
        {
            std::lock_guard lock(GetToolLock());
            const auto* drag = dynamic_cast<const ParameterDrag*>(GetDrag());
            p = drag ? drag->Working() : FirstParameters();
        }
        out = GetHitMode() == kHitRotateDrag ? Instant3dRotationText(p) : Instant3dLightText(p, m_selectedLight);
        return true;
    }
    default:
        return CBaseMt::GetStatusText(out, frame);
    }
}

QString CInstant3dMt::GetReadoutText() const
{
    const int mode = GetHitMode();
    if (mode != kHitLight && mode != kHitRotateDrag && mode != kHitLightDrag)
        return QString();
    QString text;
    SelectionFeedback frame;
    GetStatusText(text, frame);
    const int dash = text.indexOf(QLatin1Char('-'));
    return dash >= 0 ? text.mid(dash + 1) : text;
}
