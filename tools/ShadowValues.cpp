/*
 * Turns the eight numbers of a drop shadow into handle positions, and dragged handle positions
 * back into numbers. FromEffect reads an effect into the fields, the Drag methods change one or
 * two of them from a pointer position on the spread, and ApplyTo writes the result into an effect.
 * Nothing derived is stored: each matrix and handle point is worked out from the current fields,
 * so a handle asked for after a drag already shows the new value.
 */
#include "tools/ShadowValues.h"

#include "platform/raster/LayerEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr double kShadowTwoPi = 2.0 * std::numbers::pi;
constexpr double kShadowMaxScale = 2.0;

double shadowWrapAngle(double a)
{
    if (!std::isfinite(a))
        return 0.0;
    // fmod keeps the sign of its input, so a negative remainder still needs a full turn added:
    // -pi/2 becomes 3pi/2.
    a = std::fmod(a, kShadowTwoPi);
    return a < 0.0 ? a + kShadowTwoPi : a;
}

double shadowLength(const O2DDblPoint& v)
{
    return std::hypot(v.x, v.y);
}

O2DDblPoint shadowAlong(const O2DDblPoint& from, const O2DDblPoint& to, double fraction)
{
    return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

// The unit vector a quarter turn clockwise (y down) from the direction from -> to.
O2DDblPoint shadowClockwiseNormal(const O2DDblPoint& from, const O2DDblPoint& to)
{
    const O2DDblPoint d{to.x - from.x, to.y - from.y};
    const double n = shadowLength(d);
    // Points that coincide have no direction; the zero vector returned then is what DragBlur tests
    // for.
    return n > 0.0 ? O2DDblPoint(-d.y / n, d.x / n) : O2DDblPoint();
}

O2DDblPoint shadowMapped(const O2DLtGeneral& t, O2DDblPoint p)
{
    t.ApplyTo(p);
    return p;
}

std::optional<O2DDblPoint> shadowUnmapped(const O2DLtGeneral& t, const O2DDblPoint& p)
{
    const std::optional<O2DLtGeneral> inverse = t.GetInverse();
    if (!inverse)
        return std::nullopt;
    return shadowMapped(*inverse, p);
}

// Placement about anchor with the linear part (m11 m12 / m21 m22) and the offset added.
O2DLtGeneral shadowPlacement(const CPoint& anchor, double m11, double m12, double m21, double m22, const O2DDblPoint& offset)
{
    const double ax = anchor.x;
    const double ay = anchor.y;
    // The constant terms cancel at the anchor, so it lands on anchor + offset whatever the linear
    // part is.
    return O2DLtGeneral(m11, m12, ax - m11 * ax - m12 * ay + offset.x, m21, m22, ay - m21 * ax - m22 * ay + offset.y);
}

} // namespace

double ShadowValues::MaxShear()
{
    return std::tan(89.0 * std::numbers::pi / 180.0);
}

ShadowValues ShadowValues::FromEffect(const CShadowEffect& shadow)
{
    ShadowValues v;
    // The effect measures its direction anticlockwise on the page: its angle is the tool's negated.
    v.angle = shadowWrapAngle(-shadow.GetAngle());
    v.distance = shadow.GetDistance();
    const O2DLtGeneral& t = shadow.GetTransform();
    v.scaleX = t.GetM11();
    v.shearX = t.GetM12();
    v.shearY = t.GetM21();
    v.scaleY = t.GetM22();
    v.blur = shadow.GetRadius();
    v.opacity = shadow.GetOpacity() / 255.0;
    return v;
}

void ShadowValues::ApplyTo(CShadowEffect& shadow) const
{
    shadow.SetOpacity(EffectOpacity());
    shadow.SetAngle(shadowWrapAngle(-angle));
    shadow.SetDistance(distance);
    // The matrix carries no translation, because distance and angle alone hold the offset.
    shadow.SetTransform(O2DLtGeneral(scaleX, shearX, 0.0, shearY, scaleY, 0.0));
    shadow.SetRadius(blur);
}

int ShadowValues::EffectOpacity() const
{
    // The default 0.5 gives 127.5 and is stored as 128, which FromEffect reads back as about
    // 0.502.
    return int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0));
}

O2DDblPoint ShadowValues::Offset() const
{
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

O2DLtGeneral ShadowValues::Transform(const CPoint& anchor) const
{
    return shadowPlacement(anchor, scaleX, shearX, shearY, scaleY, Offset());
}

O2DLtGeneral ShadowValues::ShearXDragTransform(const CPoint& anchor) const
{
    // The determinant is scaleX, so there is no inverse to measure with once scaleX is 0; for the
    // shear Y drag it is scaleY.
    return shadowPlacement(anchor, scaleX, 0.0, shearY, 1.0, Offset());
}

O2DLtGeneral ShadowValues::ShearYDragTransform(const CPoint& anchor) const
{
    return shadowPlacement(anchor, 1.0, shearX, 0.0, scaleY, Offset());
}

void ShadowValues::DragBody(const CRect& bounds, const O2DDblPoint& shadowCentre)
{
    const O2DDblPoint c = Centre(bounds);
    const O2DDblPoint d{shadowCentre.x - c.x, shadowCentre.y - c.y};
    // atan2 of two zeros would turn the angle to 0, so only the distance changes and the old
    // direction is kept.
    if (d.x == 0.0 && d.y == 0.0) {
        distance = 0.0;
        return;
    }
    distance = shadowLength(d);
    angle = shadowWrapAngle(std::atan2(d.y, d.x));
}

void ShadowValues::DragShearX(const CRect& bounds, const CPoint& anchor, const O2DDblPoint& p, bool scaling)
{
    const double top = bounds.top;
    const double bottom = bounds.bottom;
    const std::optional<O2DDblPoint> uv = shadowUnmapped(ShearXDragTransform(anchor), p);
    // A handle level with the bottom edge would divide by zero below; the shadow is made flat
    // instead.
    if (!uv || uv->y == bottom || top == bottom) {
        shearX = 0.0;
        scaleY = 0.0;
        return;
    }
    if (scaling)
        scaleY = std::clamp((uv->y - bottom) / (top - bottom), -kShadowMaxScale, kShadowMaxScale);
    const double middle = (bounds.left + bounds.right) / 2.0;
    // Without scaling, the handle slides along the line from the bottom middle through p. Take
    // bounds 0 to 100 both ways, anchor (0, 100), no offset, unit scales and no shearY: p (80, 50)
    // gives 30 * 1 / -50 = -0.6, and the handle lands on (110, 0). With scaling, scaleY becomes
    // 0.5 first, shearX is -0.3 and the handle lies on p itself.
    shearX = std::clamp((uv->x - middle) * scaleY / (uv->y - bottom), -MaxShear(), MaxShear());
}

void ShadowValues::DragShearY(const CRect& bounds, const CPoint& anchor, const O2DDblPoint& p, bool scaling)
{
    const double left = bounds.left;
    const double right = bounds.right;
    const std::optional<O2DDblPoint> uv = shadowUnmapped(ShearYDragTransform(anchor), p);
    if (!uv || uv->x == left || left == right) {
        shearY = 0.0;
        scaleX = 0.0;
        return;
    }
    // The scale must be set before the shear, which uses it as a factor.
    if (scaling)
        scaleX = std::clamp((uv->x - left) / (right - left), -kShadowMaxScale, kShadowMaxScale);
    const double middle = (bounds.top + bounds.bottom) / 2.0;
    shearY = std::clamp((uv->y - middle) * scaleX / (uv->x - left), -MaxShear(), MaxShear());
}

O2DDblPoint ShadowValues::DragOpacity(const CRect& bounds, const CPoint& anchor, const O2DDblPoint& p)
{
    const O2DDblPoint p10 = OpacityTick(bounds, anchor, 0.1);
    const O2DDblPoint p90 = OpacityTick(bounds, anchor, 0.9);
    const O2DDblPoint d{p90.x - p10.x, p90.y - p10.y};
    const double span = d.x * d.x + d.y * d.y;
    if (span <= 0.0)
        return OpacityHandle(bounds, anchor);
    // With centres at (0, 0) and (100, 0) the ticks lie at 10 and 90; p (50, 30) gives 40 * 80 /
    // 6400 = 0.5 and the handle stays on the line at (50, 0).
    const double t = std::clamp(((p.x - p10.x) * d.x + (p.y - p10.y) * d.y) / span, 0.0, 1.0);
    opacity = t;
    return shadowAlong(p10, p90, t);
}

O2DDblPoint ShadowValues::DragBlur(const CRect& bounds, const CPoint& anchor, const O2DDblPoint& p, double handle)
{
    const O2DDblPoint c = Centre(bounds);
    const O2DDblPoint n = shadowClockwiseNormal(c, ShadowCentre(bounds, anchor));
    if (n.x == 0.0 && n.y == 0.0)
        return BlurHandle(bounds, anchor, handle);
    // The part of p along the ray, less the handle's own distance. With the ray pointing down, p
    // 9000 below the centre and a handle of 1000, the blur is 8000; a p nearer than 1000 gives 0.
    const double reach = (p.x - c.x) * n.x + (p.y - c.y) * n.y - handle;
    blur = std::clamp(reach, 0.0, kMaxBlur);
    return BlurHandle(bounds, anchor, handle);
}

O2DDblPoint ShadowValues::Centre(const CRect& bounds)
{
    // Converted before adding, so the sum can't overflow the integer type and edges 0 and 5 give
    // 2.5.
    return {(double(bounds.left) + bounds.right) / 2.0, (double(bounds.top) + bounds.bottom) / 2.0};
}

O2DDblPoint ShadowValues::ShadowCentre(const CRect& bounds, const CPoint& anchor) const
{
    return shadowMapped(Transform(anchor), Centre(bounds));
}

CRect ShadowValues::ShadowBounds(const CRect& bounds, const CPoint& anchor) const
{
    CRect r = bounds;
    Transform(anchor).ApplyToMaxRect(r);
    // A negative scale mirrors the box; callers still get left <= right and top <= bottom.
    r.NormalizeRect();
    return r;
}

O2DDblPoint ShadowValues::ShearXHandle(const CRect& bounds, const CPoint& anchor) const
{
    return shadowMapped(Transform(anchor), {(double(bounds.left) + bounds.right) / 2.0, double(bounds.top)});
}

O2DDblPoint ShadowValues::ShearYHandle(const CRect& bounds, const CPoint& anchor) const
{
    return shadowMapped(Transform(anchor), {double(bounds.right), (double(bounds.top) + bounds.bottom) / 2.0});
}

O2DDblPoint ShadowValues::OpacityTick(const CRect& bounds, const CPoint& anchor, double fraction) const
{
    return shadowAlong(Centre(bounds), ShadowCentre(bounds, anchor), fraction);
}

O2DDblPoint ShadowValues::OpacityHandle(const CRect& bounds, const CPoint& anchor) const
{
    // Opacity 0 sits on the 10% tick and 1 on the 90% tick, so the handle never covers either
    // centre.
    return shadowAlong(OpacityTick(bounds, anchor, 0.1), OpacityTick(bounds, anchor, 0.9), std::clamp(opacity, 0.0, 1.0));
}

O2DDblPoint ShadowValues::BlurHandle(const CRect& bounds, const CPoint& anchor, double handle) const
{
    const O2DDblPoint c = Centre(bounds);
    const O2DDblPoint n = shadowClockwiseNormal(c, ShadowCentre(bounds, anchor));
    return {c.x + (handle + blur) * n.x, c.y + (handle + blur) * n.y};
}

bool ShadowValues::HasDirection(const CRect& bounds, const CPoint& anchor) const
{
    const O2DDblPoint c = Centre(bounds);
    const O2DDblPoint s = ShadowCentre(bounds, anchor);
    // Tests the placed centre, not the distance: a scale or shear about the corner moves the
    // centre even when the distance is 0.
    return std::abs(s.x - c.x) >= 0.5 || std::abs(s.y - c.y) >= 0.5;
}
