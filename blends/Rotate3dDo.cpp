#include "blends/Rotate3dDo.h"

#include "objects/ObjectVisitor.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

OC_IMPLEMENT_DYNCREATE(CRotate3dDo, "CRotate3dDo")

namespace {

constexpr int kPerspectiveContainerType = 5;
constexpr unsigned kPerspectiveTypeName = 1120;
constexpr double kSmallestFactor = 0.001;
constexpr double kCoordinateLimit = 2.0e9;

// Angles are tilt "X", turn "Z", spin "Y"; entry 1 is the user's own, replaced at run time.
const CRotate3dDo::Angles kBuiltInPresets[CRotate3dDo::kPresetCount] = {
    {0, 0, 0}, {0, 0, 0}, {0, 60, 0}, {0, 300, 0}, {60, 0, 0}, {300, 0, 0}, {300, 315, 0}, {300, 45, 0},
    {60, 45, 0}, {60, 315, 0},
};

struct PresetTable {
    CRotate3dDo::Angles angles[CRotate3dDo::kPresetCount];
    double customAmount = CRotate3dDo::kDefaultAmount;
    PresetTable() { std::copy(std::begin(kBuiltInPresets), std::end(kBuiltInPresets), std::begin(angles)); }
};

// Used from the interface thread only, as the presets are applied and saved by commands and tools.
PresetTable& presets()
{
    static PresetTable table;
    return table;
}

double finiteOr0(double v)
{
    return std::isfinite(v) ? v : 0;
}

double normaliseAngle(double a)
{
    a = finiteOr0(a);
    if (a < 0)
        return a + 360;
    if (a > 360)
        return a - 360;
    return a;
}

int clampToInt(double v)
{
    return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

// The curve with every point, handles too, moved by project: curves stay curves with their nodes.
O2DCurve projectedCurve(const O2DCurve& curve, const CRotate3dDo::Projection& projection)
{
    O2DCurve out;
    const int n = curve.GetPointCount();
    if (n == 0)
        return out;
    out.StartCurve(projection.ProjectPoint(curve.GetPoint(0)));
    int i = 1;
    while (i < n) {
        const bool cubic = (curve.GetType(i) & O2DCurve::kKindMask) == O2DCurve::kControl1 && i + 2 < n;
        if (cubic) {
            out.AddCubicSimple(projection.ProjectPoint(curve.GetPoint(i)), projection.ProjectPoint(curve.GetPoint(i + 1)),
                               projection.ProjectPoint(curve.GetPoint(i + 2)), curve.GetPointMoveType(i),
                               curve.GetPointMoveType(i + 2));
            i += 3;
        } else {
            out.AddLine(projection.ProjectPoint(curve.GetPoint(i)));
            ++i;
        }
    }
    if (curve.IsClosed())
        out.SetIsClosed(true);
    return out;
}

CPtr<CBaseDo> projectedObject(CPolyCurveDo& source, const CRotate3dDo::Projection& projection)
{
    const CPtr<O2DPolyCurve> curves = source.GetTransformedCurves();
    if (!curves)
        return nullptr;
    O2DPolyCurve projected;
    for (int i = 0; i < curves->GetSize(); ++i)
        projected.Add(projectedCurve(curves->GetAt(i), projection));
    auto object = MakePtr<CPolyCurveDo>(projected);
    object->CopyAttributesFrom(&source, true);
    // Fills follow the new shape through the box that takes the old bounds onto the new.
    const CRect before = curves->GetBBox();
    const CRect after = projected.GetBBox();
    if (before.Width() > 0 && before.Height() > 0)
        object->TransformEffects(O2DLtGeneral(after, before));
    return CPtr<CBaseDo>(object.get());
}

void collectProjected(CBaseDo& child, const CRotate3dDo::Projection& projection, std::vector<CPtr<CBaseDo>>& out)
{
    if (auto* curve = dynamic_cast<CPolyCurveDo*>(&child)) {
        if (CPtr<CBaseDo> object = projectedObject(*curve, projection))
            out.push_back(object);
        return;
    }
    DrawObjectList converted;
    child.ConvertToCurves(converted);
    for (const CPtr<CBaseDo>& object : converted) {
        if (auto* curve = dynamic_cast<CPolyCurveDo*>(object.get())) {
            if (CPtr<CBaseDo> projected = projectedObject(*curve, projection))
                out.push_back(projected);
        }
    }
}

O2DPolyPolygon projectedRectangle(const CRect& r, const CRotate3dDo::Projection& projection)
{
    const O2DArrayPoint corners{projection.ProjectPoint(CPoint(r.left, r.top)),
                                projection.ProjectPoint(CPoint(r.right, r.top)),
                                projection.ProjectPoint(CPoint(r.right, r.bottom)),
                                projection.ProjectPoint(CPoint(r.left, r.bottom))};
    return O2DPolyPolygon(corners, true);
}

} // namespace

// ---- Projection ----

CRotate3dDo::Projection::Projection(const CRect& bounds, const Angles& angles, double amount)
{
    const double a = finiteOr0(angles.tilt) * std::numbers::pi / 180;
    const double b = finiteOr0(angles.turn) * std::numbers::pi / 180;
    const double c = finiteOr0(angles.spin) * std::numbers::pi / 180;
    const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b), sc = std::sin(c),
                 cc = std::cos(c);
    m_rotation = {cb * cc + sa * sb * sc, cb * sc - sa * sb * cc, ca * sb,
                  -ca * sc,               ca * cc,                sa,
                  sa * cb * sc - sb * cc, -sb * sc - sa * cb * cc, ca * cb};
    // Whole units, as the children's nodes are.
    m_cx = static_cast<double>((static_cast<long long>(bounds.left) + bounds.right) / 2);
    m_cy = static_cast<double>((static_cast<long long>(bounds.top) + bounds.bottom) / 2);
    const double w = static_cast<double>(bounds.Width() / 2);
    const double h = static_cast<double>(bounds.Height() / 2);
    const double radius = std::sqrt(w * w + h * h) + 1;
    const double p = std::clamp(finiteOr0(amount), 0.0, 1.0);
    m_distance = ((2 / (p + 1) - 1) * 4 + 1) * radius;
}

O2DDblPoint CRotate3dDo::Projection::projectedOffset(const O2DDblPoint& p) const
{
    const double x = p.x - m_cx;
    const double y = p.y - m_cy;
    const double xr = m_rotation[0] * x + m_rotation[1] * y;
    const double yr = m_rotation[3] * x + m_rotation[4] * y;
    const double zr = m_rotation[6] * x + m_rotation[7] * y;
    double e = m_distance > 0 ? (m_distance - zr) / m_distance : 1;
    if (e <= 0)
        e = kSmallestFactor;
    return {xr / e, yr / e};
}

O2DDblPoint CRotate3dDo::Projection::ProjectPoint(const O2DDblPoint& p) const
{
    const O2DDblPoint offset = projectedOffset(p);
    return {offset.x + m_cx, offset.y + m_cy};
}

CPoint CRotate3dDo::Projection::ProjectPoint(const CPoint& p) const
{
    // In doubles, clamped: a point far behind the viewer is divided by a tiny factor.
    const O2DDblPoint offset = projectedOffset(O2DDblPoint{double(p.x), double(p.y)});
    return CPoint(clampToInt(std::trunc(offset.x) + m_cx), clampToInt(std::trunc(offset.y) + m_cy));
}

// ---- The container ----

CRotate3dDo::CRotate3dDo() : CContainerDo(kPerspectiveContainerType)
{
    SetEffectContainer(true);
}

CRotate3dDo::~CRotate3dDo() = default;

CRotate3dDo::Angles CRotate3dDo::GetAngles() const
{
    std::lock_guard guard(GetLock());
    return m_angles;
}

void CRotate3dDo::SetAngles(const Angles& angles)
{
    {
        std::lock_guard guard(GetLock());
        m_angles = NormaliseAngles(angles);
    }
    invalidateProjected();
}

double CRotate3dDo::GetPersp() const
{
    std::lock_guard guard(GetLock());
    return m_amount;
}

void CRotate3dDo::SetPersp(double amount)
{
    {
        std::lock_guard guard(GetLock());
        m_amount = std::clamp(finiteOr0(amount), 0.0, 1.0);
    }
    invalidateProjected();
}

int CRotate3dDo::GetPerspectiveStyle() const
{
    std::lock_guard guard(GetLock());
    return m_style;
}

void CRotate3dDo::ApplyPreset(int index)
{
    if (index < 0 || index >= kPresetCount)
        return;
    const Angles angles = presets().angles[index];
    const double amount = index == 1 ? presets().customAmount : kDefaultAmount;
    {
        std::lock_guard guard(GetLock());
        m_angles = NormaliseAngles(angles);
        m_amount = amount;
        m_style = index;
    }
    invalidateProjected();
}

void CRotate3dDo::Restore(const Angles& angles, double amount, int style)
{
    {
        std::lock_guard guard(GetLock());
        m_angles = NormaliseAngles(angles);
        m_amount = std::clamp(finiteOr0(amount), 0.0, 1.0);
        m_style = style;
    }
    invalidateProjected();
}

void CRotate3dDo::SaveAsCustomPreset()
{
    std::lock_guard guard(GetLock());
    presets().angles[1] = m_angles;
    presets().customAmount = m_amount;
    m_style = 1;
}

CRotate3dDo::Angles CRotate3dDo::GetPreset(int index)
{
    return index >= 0 && index < kPresetCount ? presets().angles[index] : Angles{};
}

void CRotate3dDo::ResetPresets()
{
    presets() = PresetTable();
}

CRotate3dDo::Angles CRotate3dDo::NormaliseAngles(Angles angles)
{
    return {normaliseAngle(angles.tilt), normaliseAngle(angles.turn), normaliseAngle(angles.spin)};
}

CRotate3dDo::Angles CRotate3dDo::SnapRotationTo30(const Angles& angles)
{
    const auto snap = [](double angle) {
        const long n = static_cast<long>(std::clamp(finiteOr0(angle), -1.0e9, 1.0e9));
        const long r = n % 30;
        return static_cast<double>(r < 15 ? n - r : n - r + 30);
    };
    return {snap(angles.tilt), snap(angles.turn), snap(angles.spin)};
}

CRect CRotate3dDo::childrenBounds()
{
    CRect bounds;
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            bounds = UnionOf(bounds, child->GetBounds(), UnionSkips::Null);
    }
    return bounds;
}

CRotate3dDo::Projection CRotate3dDo::GetProjection()
{
    const CRect bounds = childrenBounds();
    std::lock_guard guard(GetLock());
    return Projection(bounds, m_angles, m_amount);
}

void CRotate3dDo::GetPreviewOutline(O2DOutline& outline, const Angles& angles, double amount)
{
    const CRect bounds = childrenBounds();
    const Projection projection(bounds, NormaliseAngles(angles), amount);
    outline.Add(projectedRectangle(bounds, projection), true);
}

bool CRotate3dDo::IsSameAs(const CRotate3dDo& other) const
{
    if (&other == this)
        return true;
    std::scoped_lock guard(GetLock(), other.GetLock());
    return m_angles == other.m_angles && m_amount == other.m_amount && m_style == other.m_style;
}

// ---- The projected copies ----

void CRotate3dDo::invalidateProjected()
{
    {
        std::lock_guard guard(GetLock());
        m_projectedValid = false;
    }
    CBaseDo::InvalidateCachedGeometry();
}

std::vector<CPtr<CBaseDo>> CRotate3dDo::projectedSnapshot()
{
    std::lock_guard guard(GetLock());
    // Marked first: an invalidation while the copies are built makes the next call build them again.
    if (!m_projectedValid.exchange(true)) {
        const Projection projection = GetProjection();
        m_projected.clear();
        for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
            if (child)
                collectProjected(*child, projection, m_projected);
        }
    }
    return m_projected;
}

// ---- CBaseDo operations ----

QString CRotate3dDo::GetPopupMenuName() const
{
    return QStringLiteral("PopupMenu_Perspective");
}

void CRotate3dDo::Transform(const O2DLtGeneral& t)
{
    {
        // A mirror turns the view the other way.
        std::lock_guard guard(GetLock());
        if (t.GetM11() < 0)
            m_angles.turn = normaliseAngle(-m_angles.turn);
        if (t.GetM22() < 0)
            m_angles.tilt = normaliseAngle(-m_angles.tilt);
    }
    CContainerDo::Transform(t);
    invalidateProjected();
}

void CRotate3dDo::GetOutline(O2DPolyPolyCurve& target, bool exact)
{
    for (const CPtr<CBaseDo>& copy : projectedSnapshot())
        copy->GetOutline(target, exact);
}

void CRotate3dDo::GetFlatOutline(O2DOutline& outline, int tolerance)
{
    for (const CPtr<CBaseDo>& copy : projectedSnapshot())
        copy->GetFlatOutline(outline, tolerance);
}

void CRotate3dDo::GetCurves(O2DPolyPolyCurve& curves)
{
    for (const CPtr<CBaseDo>& copy : projectedSnapshot())
        copy->GetCurves(curves);
}

void CRotate3dDo::ConvertToCurves(DrawObjectList& out)
{
    for (const CPtr<CBaseDo>& copy : projectedSnapshot())
        out.push_back(copy->Clone());
}

QString CRotate3dDo::GetTypeName() const
{
    static const QString name = LoadResString(kPerspectiveTypeName);
    return name;
}

void CRotate3dDo::CopyFrom(CBaseDo* other)
{
    CContainerDo::CopyFrom(other);
    auto* source = dynamic_cast<CRotate3dDo*>(other);
    if (!source || source == this)
        return;
    const Angles angles = source->GetAngles();
    const double amount = source->GetPersp();
    const int style = source->GetPerspectiveStyle();
    {
        std::lock_guard guard(GetLock());
        m_angles = angles;
        m_amount = amount;
        m_style = style;
    }
    invalidateProjected();
}

void CRotate3dDo::RenderContent(RenderTargetContext* context)
{
    if (!context || !Render(context))
        return;
    for (const CPtr<CBaseDo>& copy : projectedSnapshot())
        copy->DrawToContext(context);
}

void CRotate3dDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    for (const CPtr<CBaseDo>& copy : projectedSnapshot())
        copy->Draw(stack);
}

bool CRotate3dDo::HitTest(const CPoint& point, int tolerance, bool, bool, bool)
{
    CRect r = GetRenderBounds();
    r.InflateRect(tolerance, tolerance);
    return r.PtInRect(point);
}

void CRotate3dDo::Accept(CObjectVisitor& visitor)
{
    CBaseDo::Accept(visitor);
}

void CRotate3dDo::InvalidateCachedGeometry()
{
    // Children tell their parent without taking its lock (see CBaseDo): the flag is atomic.
    m_projectedValid = false;
    CBaseDo::InvalidateCachedGeometry();
}

void CRotate3dDo::InvalidateEffects()
{
    CContainerDo::InvalidateEffects();
    m_projectedValid = false;
}

void CRotate3dDo::RecalcBounds()
{
    const CRect children = childrenBounds();
    if (children.IsRectEmpty()) {
        CContainerDo::RecalcBounds();
        return;
    }
    const CRect box = projectedRectangle(children, GetProjection()).GetBBox();
    CRect bounds = box;
    CRect renderBounds = box;
    for (const CPtr<CBaseDo>& copy : projectedSnapshot()) {
        bounds = UnionOf(bounds, copy->GetBounds(), UnionSkips::Null);
        renderBounds = UnionOf(renderBounds, copy->GetRenderBounds(), UnionSkips::Null);
    }
    SetCachedRect(0, bounds);
    SetCachedRect(1, UnionOf(bounds, renderBounds, UnionSkips::Null));
    SetCachedRect(2, WithEffectsBounds(CachedRect(1)));
}

void CRotate3dDo::ChildrenChanged()
{
    CContainerDo::ChildrenChanged();
    SetPerspective(kPerspectiveContainerType);
    invalidateProjected();
}

// ---- Persistence ----

bool CRotate3dDo::GetProperties(IClassProperty* node)
{
    if (!node || !CContainerDo::GetProperties(node))
        return false;
    std::lock_guard guard(GetLock());
    node->PutValue("Style", CVariant(qint32(m_style)));
    node->PutValue("X", CVariant(m_angles.tilt));
    node->PutValue("Y", CVariant(m_angles.spin));
    node->PutValue("Z", CVariant(m_angles.turn));
    node->PutValue("Persp", CVariant(m_amount));
    return true;
}

bool CRotate3dDo::SetProperties(IClassProperty* node)
{
    if (!node || !CContainerDo::SetProperties(node))
        return false;
    {
        std::lock_guard guard(GetLock());
        const bool reset = node->ResetsMissing();
        CVariant value;
        const auto readDouble = [&](const char* name, double& out) {
            double v = 0;
            if (node->GetValue(name, value) && value.ToDouble(v))
                out = finiteOr0(v);
            else if (reset)
                out = 0;
        };
        qint32 style = 0;
        if (node->GetValue("Style", value) && value.ToInt32(style))
            m_style = std::clamp(style, 0, kPresetCount - 1);
        else if (reset)
            m_style = 0;
        readDouble("X", m_angles.tilt);
        readDouble("Y", m_angles.spin);
        readDouble("Z", m_angles.turn);
        readDouble("Persp", m_amount);
        m_angles = NormaliseAngles(m_angles);
        m_amount = std::clamp(m_amount, 0.0, 1.0);
        m_projectedValid = false;
    }
    CBaseDo::InvalidateCachedGeometry();
    return true;
}
