/*
 * Draws a container's children as if they lay on a flat card turned in space and seen from a
 * finite distance. The angles, the amount and the bounds of the children together give a
 * Projection; the children keep their flat geometry, and projected curve copies of them are
 * cached. Outlines, curve conversion, bounds and painting go through that cache, which is rebuilt
 * on the next request after m_projectedValid was cleared. Children that hold pictures are drawn
 * flat into a bitmap and deformed at paint time, with their curve copies as the fallback. Angles,
 * amount, style and cache are used under the object's lock; the valid flag is atomic, so it can be
 * cleared without the lock.
 */
#include "blends/Rotate3dDo.h"

#include "objects/ObjectVisitor.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/Deformer.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "render/ObjectKinds.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

OC_IMPLEMENT_DYNCREATE(CRotate3dDo, "CRotate3dDo")

namespace {

constexpr int kPerspectiveContainerType = 5;
constexpr unsigned kPerspectiveTypeName = 1120;
// Stands in for the perspective divisor of points level with or behind the viewer, which avoids a
// division by zero or a flipped sign; such a point lands 1000 times its rotated offset from the
// centre.
constexpr double kSmallestFactor = 0.001;
// Kept below the largest 32-bit int (2147483647), because converting a double outside the int
// range is undefined behaviour.
constexpr double kCoordinateLimit = 2.0e9;

// Angles are tilt "X", turn "Z", spin "Y"; entry 1 is the user's own, replaced at run time.
const CRotate3dDo::Angles kBuiltInPresets[CRotate3dDo::kPresetCount] = {
    {0, 0, 0}, {0, 0, 0}, {0, 60, 0}, {0, 300, 0}, {60, 0, 0}, {300, 0, 0}, {300, 315, 0}, {300, 45, 0},
    {60, 45, 0}, {60, 315, 0},
};

// The presets in force at run time. Entry 1 and customAmount belong together: ApplyPreset reads
// the pair and SaveAsCustomPreset writes it, while the other entries go with kDefaultAmount.
struct PresetTable {
    CRotate3dDo::Angles angles[CRotate3dDo::kPresetCount];
    double customAmount = CRotate3dDo::kDefaultAmount;
    PresetTable() { std::copy(std::begin(kBuiltInPresets), std::end(kBuiltInPresets), std::begin(angles)); }
};

// Used from the interface thread only, as the presets are applied and saved by commands and tools.
PresetTable& presets()
{
    // Built on first use from the built-in presets and shared by every container, so a saved
    // custom preset is seen by all of them.
    static PresetTable table;
    return table;
}

// Turns NaN and infinities into 0. It has to run before std::clamp, which lets a NaN through.
double finiteOr0(double v)
{
    return std::isfinite(v) ? v : 0;
}

// Adds or takes away a single turn, so input from -360 to 720 ends up within 0..360: -30 becomes
// 330 and 390 becomes 30. Exactly 360 stays 360.
double normaliseAngle(double a)
{
    a = finiteOr0(a);
    if (a < 0)
        return a + 360;
    if (a > 360)
        return a - 360;
    return a;
}

// The rotation of the three angles, row-major: a point (x, y, 0) about the centre goes to rows times (x, y, 0).
std::array<double, 9> rotationOfAngles(const CRotate3dDo::Angles& angles)
{
    const double a = finiteOr0(angles.tilt) * std::numbers::pi / 180;
    const double b = finiteOr0(angles.turn) * std::numbers::pi / 180;
    const double c = finiteOr0(angles.spin) * std::numbers::pi / 180;
    const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b), sc = std::sin(c),
                 cc = std::cos(c);
    // The third row gives the depth z' that the projection divides by. Entry 5 is the sine of the
    // tilt alone, and entries 2, 8, 3 and 4 share the factor cos(tilt); anglesOfRotation relies on
    // both, so the two functions have to change together.
    return {cb * cc + sa * sb * sc, cb * sc - sa * sb * cc, ca * sb,
            -ca * sc,               ca * cc,                sa,
            sa * cb * sc - sb * cc, -sb * sc - sa * cb * cc, ca * cb};
}

// Angles that give the rotation back (tilt within -90..90; a tilt of +-90 puts the whole turn into "Z").
CRotate3dDo::Angles anglesOfRotation(const std::array<double, 9>& m)
{
    // An angle within a billionth of a degree of a millionth is taken as that, so that a turn and its undo give
    // the angles back as they were; any other angle stays as computed.
    const auto degrees = [](double radians) {
        // For example 59.9999999999 becomes 60, being 1e-10 away from it, while 12.3456784 is 4e-7
        // from its rounded value and stays as it is.
        const double d = radians * 180 / std::numbers::pi;
        const double snapped = std::round(d * 1e6) / 1e6;
        return std::abs(d - snapped) < 1e-9 ? snapped : d;
    };
    // Rounding in a matrix product can leave the entry a hair beyond 1, where asin would give NaN.
    const double a = std::asin(std::clamp(m[5], -1.0, 1.0));
    // cos(tilt) is not negative here, so it cancels out of both atan2 calls without changing their
    // quadrant.
    if (std::cos(a) > 1e-9)
        return {degrees(a), degrees(std::atan2(m[2], m[8])), degrees(std::atan2(-m[3], m[4]))};
    // At a tilt of +-90 turn and spin act about the same axis and only their difference or sum can
    // be told. With tilt 90, turn 50 and spin 20 the entries are cos 30 and -sin 30, which gives
    // turn 30 and spin 0.
    return {degrees(a), degrees(std::atan2(-m[6], m[0])), 0};
}

// Values past the limit stick to it instead of wrapping round. NaN is not caught, so the caller
// has to pass a number.
int clampToInt(double v)
{
    return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

// The curve with every point, handles too, moved by project: curves stay curves with their nodes.
O2DCurve projectedCurve(const O2DCurve& curve, const CRotate3dDo::Projection& projection)
{
    // A cubic whose handles are projected only approximates the true perspective image, which
    // would be a rational curve; the nodes themselves land where the projection puts them.
    O2DCurve out;
    const int n = curve.GetPointCount();
    if (n == 0)
        return out;
    out.StartCurve(projection.ProjectPoint(curve.GetPoint(0)));
    int i = 1;
    while (i < n) {
        // A cubic takes three entries: two handles and the end node. With 7 points the loop stands
        // at 1, then 4, then stops at 7. The test on i + 2 keeps a handle without its two
        // followers from reading past the end; it is then taken as a line point.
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
    // Closed last, once the segments are there, since the loop adds none from the last point back
    // to the first.
    if (curve.IsClosed())
        out.SetIsClosed(true);
    return out;
}

// Makes a new curve object from the child's transformed curves and leaves the child untouched.
// Null when the child has no curves.
CPtr<CBaseDo> projectedObject(CPolyCurveDo& source, const CRotate3dDo::Projection& projection)
{
    const CPtr<O2DPolyCurve> curves = source.GetTransformedCurves();
    if (!curves)
        return nullptr;
    O2DPolyCurve projected;
    for (int i = 0; i < curves->GetSize(); ++i)
        projected.Add(projectedCurve(curves->GetAt(i), projection));
    auto object = MakePtr<CPolyCurveDo>(projected);
    // The attributes have to be in place before TransformEffects below, which is what moves the
    // copied fills.
    object->CopyAttributesFrom(&source, true);
    // Fills follow the new shape through the box that takes the old bounds onto the new.
    const CRect before = curves->GetBBox();
    const CRect after = projected.GetBBox();
    // A box without width or height, such as that of a horizontal line, has no scale to the new
    // box, so its effects stay as copied.
    if (before.Width() > 0 && before.Height() > 0)
        object->TransformEffects(O2DLtGeneral(after, before));
    return CPtr<CBaseDo>(object.get());
}

// Appends the projected copies of one child, none, one or several, which is why paintSnapshot
// records a range per child. A child that is not a curve is converted first, and results of the
// conversion that are not curves are left out.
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

// The corners go round the rectangle in order, so the projected polygon does not cross itself.
O2DPolyPolygon projectedRectangle(const CRect& r, const CRotate3dDo::Projection& projection)
{
    const O2DArrayPoint corners{projection.ProjectPoint(CPoint(r.left, r.top)),
                                projection.ProjectPoint(CPoint(r.right, r.top)),
                                projection.ProjectPoint(CPoint(r.right, r.bottom)),
                                projection.ProjectPoint(CPoint(r.left, r.bottom))};
    return O2DPolyPolygon(corners, true);
}

// Pictures are drawn flat and deformed; every other child is projected node by node and stays sharp.
bool holdsPicture(CBaseDo& object)
{
    if (ObjectKind::Is(&object, ObjectKind::NewBitmap))
        return true;
    const CPtr<CContainerDo> container = object.AsContainer();
    if (!container)
        return false;
    // Looks through nested containers, so one picture deep inside a group makes the whole group a
    // child to be deformed.
    for (int i = 0; i < container->GetCount(); ++i) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        if (child && holdsPicture(*child))
            return true;
    }
    return false;
}

// Widens the affine map to 3 x 3 with the bottom row 0 0 1, so that it can be chained with the
// projection's homography.
CDeformer::Matrix deformerMatrix(const O2DLtGeneral& t)
{
    return {t.GetM11(), t.GetM12(), t.GetM13(), t.GetM21(), t.GetM22(), t.GetM23(), 0, 0, 1};
}

// The convex polygon cut to the rectangle (Sutherland-Hodgman, one edge of the rectangle at a time).
std::vector<O2DDblPoint> clippedToRect(std::vector<O2DDblPoint> polygon, const CRect& r)
{
    // Walks the sides a to b, the last one leading back to the first point, and keeps the points
    // inside plus a new point where a side crosses the edge. An empty polygon stays empty.
    const auto cut = [&polygon](auto inside, auto cross) {
        std::vector<O2DDblPoint> out;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const O2DDblPoint& a = polygon[i];
            const O2DDblPoint& b = polygon[(i + 1) % polygon.size()];
            if (inside(a))
                out.push_back(a);
            if (inside(a) != inside(b))
                out.push_back(cross(a, b));
        }
        polygon = std::move(out);
    };
    // Used where a and b lie on different sides of the edge, so b.x - a.x cannot be zero. The side
    // from (-10, 0) to (30, 40) cut at x = 0 gives y = 0 + 40 * 10 / 40 = 10. atY does the same
    // with the axes exchanged.
    const auto atX = [](double x) {
        return [x](const O2DDblPoint& a, const O2DDblPoint& b) {
            return O2DDblPoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
        };
    };
    const auto atY = [](double y) {
        return [y](const O2DDblPoint& a, const O2DDblPoint& b) {
            return O2DDblPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
        };
    };
    cut([&](const O2DDblPoint& p) { return p.x >= r.left; }, atX(r.left));
    cut([&](const O2DDblPoint& p) { return p.x <= r.right; }, atX(r.right));
    cut([&](const O2DDblPoint& p) { return p.y >= r.top; }, atY(r.top));
    cut([&](const O2DDblPoint& p) { return p.y <= r.bottom; }, atY(r.bottom));
    return polygon;
}

// The smallest whole-pixel box around the points, rounded outwards so that no part of a pixel is
// lost. Needs at least one point.
CRect outerBox(const std::vector<O2DDblPoint>& points)
{
    double l = points.front().x, t = points.front().y, r = l, b = t;
    for (const O2DDblPoint& p : points) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    return CRect(clampToInt(std::floor(l)), clampToInt(std::floor(t)), clampToInt(std::ceil(r)),
                 clampToInt(std::ceil(b)));
}

// A deformed picture together with the raster rectangle it fills; the bitmap is made with the size
// of place.
struct DeformedChild {
    CPtr<OrvexGDI::CLtBitmap> bitmap;
    CRect place;   // raster pixels
};

// The child drawn flat into a picture of at most its raster size, then deformed onto its projected place:
// only what the clip shows is drawn. Nothing when the child reaches toward or behind the viewer.
// like (may be null): the context whose options the flat drawing takes.
std::optional<DeformedChild> deformedChild(CBaseDo& child, const CRotate3dDo::Projection& projection,
                                           const O2DLtGeneral& toRaster, const CRect& rasterClip,
                                           const OrvexGDI::RenderTargetContext* like)
{
    // Render bounds, not the line bounds that the projection's centre comes from, so that
    // everything the child draws gets into the picture.
    const CRect bounds = child.GetRenderBounds();
    if (bounds.IsRectEmpty() || rasterClip.IsRectEmpty())
        return std::nullopt;
    const O2DDblPoint corners[] = {{double(bounds.left), double(bounds.top)},
                                   {double(bounds.right), double(bounds.top)},
                                   {double(bounds.right), double(bounds.bottom)},
                                   {double(bounds.left), double(bounds.bottom)}};
    std::vector<O2DDblPoint> quad;
    for (const O2DDblPoint& corner : corners) {
        // The perspective divisor changes linearly across the flat child, so when the four corners
        // pass the test, every point between them does too.
        if (!projection.IsInFront(corner))
            return std::nullopt;
        // The double overload keeps fractions of a unit; the CPoint one would round the corners
        // before they are scaled to the raster.
        O2DDblPoint p = projection.ProjectPoint(corner);
        toRaster.ApplyTo(p);
        quad.push_back(p);
    }
    const CDeformer::Matrix raster = deformerMatrix(toRaster);
    const std::optional<CDeformer::Matrix> fromRaster = CDeformer::Inverse(raster);
    if (!fromRaster)
        return std::nullopt;
    // Takes a raster pixel of the flat child to its projected pixel: back to document units,
    // through the projection, and out to the raster again. Its inverse below finds which flat part
    // feeds the visible place.
    const CDeformer::Matrix turn = CDeformer::Then(CDeformer::Then(*fromRaster, projection.GetHomography()), raster);
    const std::optional<CDeformer::Matrix> back = CDeformer::Inverse(turn);
    const std::vector<O2DDblPoint> shown = clippedToRect(std::move(quad), rasterClip);
    // Fewer than three points means that the clip leaves no area to show.
    if (!back || shown.size() < 3)
        return std::nullopt;
    // V, the place on the raster; U, the part of the flat child that lands there.
    const CRect place = outerBox(shown);
    std::vector<O2DDblPoint> source;
    for (const O2DDblPoint& p : shown) {
        const auto flat = CDeformer::Map(*back, p.x, p.y);
        if (!flat)
            return std::nullopt;
        source.push_back({(*flat)[0], (*flat)[1]});
    }
    CRect flatBounds = bounds;
    toRaster.ApplyToMaxRect(flatBounds);
    flatBounds.NormalizeRect();
    // The box around the mapped points was rounded outwards and may pass the child's edge; the
    // intersection keeps the picture to what the child can fill.
    const CRect part = IntersectionOf(outerBox(source), flatBounds);
    if (part.IsRectEmpty() || place.IsRectEmpty())
        return std::nullopt;
    // Never larger than the child on the raster, smaller where the projection shrinks it.
    const double k = std::min(1.0, std::sqrt(double(place.Width()) * place.Height() / (double(part.Width()) * part.Height())));
    // With a part of 400 x 300 and a place of 200 x 150, k is sqrt(30000 / 120000) = 0.5 and the
    // picture is 200 x 150. At least one pixel is kept each way, however thin the part is.
    const CSize size(std::max(1, int(std::ceil(part.Width() * k))), std::max(1, int(std::ceil(part.Height() * k))));
    const CPtr<OrvexGDI::BitmapRenderTarget> flat = OrvexGDI::BitmapRenderTarget::Create(size);
    if (!flat)
        return std::nullopt;
    // The steps run in this order: document to raster, the part's corner to the origin, then the
    // shrink by k. The forward matrix below undoes the last two before it applies the turn.
    O2DLtGeneral view = toRaster;
    view += O2DLtGeneral(1, 0, -part.left, 0, 1, -part.top);
    view += O2DLtGeneral(k, 0, 0, 0, k, 0);
    flat->SetViewTransform(view);
    const CPtr<OrvexGDI::IRenderTarget> flatTarget(flat.get());
    CPtr<OrvexGDI::RenderTargetContext> context =
        like ? like->Clone() : MakePtr<OrvexGDI::RenderTargetContext>(flatTarget, nullptr);
    // The clone keeps the caller's options but has to be pointed at the flat bitmap, or the child
    // would be drawn undeformed on the caller's own target.
    context->SetRenderTarget(flatTarget);
    child.DrawToContext(context.get());
    const CPtr<OrvexGDI::CLtBitmap> drawn = flat->GetBitmap();
    if (!drawn)
        return std::nullopt;
    CDeformer deformer;
    // A picture pixel is scaled up by 1 / k, shifted to the part, turned, and shifted so that
    // place starts at 0. With k = 0.5 and part.left = 200, pixel column 10 stands for raster
    // column 20 + 200 = 220 before the turn.
    deformer.SetForwardMatrix(CDeformer::Then(
        CDeformer::Then(CDeformer::Then(CDeformer::Scale(1 / k), CDeformer::Translate(part.left, part.top)), turn),
        CDeformer::Translate(-place.left, -place.top)));
    CPtr<OrvexGDI::CLtBitmap> deformed = deformer.Apply(*drawn, place.Size());
    if (!deformed)
        return std::nullopt;
    return DeformedChild{deformed, place};
}

// The raster clip of a render target: its device clip carried into raster pixels.
CRect rasterClipOf(OrvexGDI::IRenderTarget& target)
{
    CRect clip = target.GetDeviceClipRect();
    target.GetDeviceToWorldTransform().ApplyToMaxRect(clip);
    target.GetRasterTransform().ApplyToMaxRect(clip);
    clip.NormalizeRect();
    return clip;
}

} // namespace

// ---- Projection ----

CRotate3dDo::Projection::Projection(const CRect& bounds, const Angles& angles, double amount)
{
    // The rotation, centre and distance are fixed here, so one Projection gives consistent results
    // even if the container's angles change meanwhile.
    m_rotation = rotationOfAngles(angles);
    // Whole units, as the children's nodes are.
    m_cx = static_cast<double>((static_cast<long long>(bounds.left) + bounds.right) / 2);
    m_cy = static_cast<double>((static_cast<long long>(bounds.top) + bounds.bottom) / 2);
    // Half the width and height give the half diagonal, the farthest a corner can come forward,
    // give or take the rounding. The added 1 keeps the distance above zero for empty bounds.
    const double w = static_cast<double>(bounds.Width() / 2);
    const double h = static_cast<double>(bounds.Height() / 2);
    const double radius = std::sqrt(w * w + h * h) + 1;
    const double p = std::clamp(finiteOr0(amount), 0.0, 1.0);
    // The viewer stands 5 radii away at amount 0, 1 radius away at amount 1, and about 2.33 radii
    // away at 0.5: (2 / 1.5 - 1) * 4 + 1. A nearer viewer means stronger perspective.
    m_distance = ((2 / (p + 1) - 1) * 4 + 1) * radius;
}

// The shared core of both ProjectPoint overloads: turns the point about the centre and divides by
// its depth factor, leaving an offset from the centre.
O2DDblPoint CRotate3dDo::Projection::projectedOffset(const O2DDblPoint& p) const
{
    const double x = p.x - m_cx;
    const double y = p.y - m_cy;
    const double xr = m_rotation[0] * x + m_rotation[1] * y;
    const double yr = m_rotation[3] * x + m_rotation[4] * y;
    const double zr = m_rotation[6] * x + m_rotation[7] * y;
    // A positive zr is toward the viewer and enlarges: at distance 1000 and zr 500 the factor is
    // 0.5 and the offset doubles; at zr -1000 it is 2 and the offset halves.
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
    // The offset is cut toward zero before the whole-number centre is added, so points mirrored
    // about the centre stay mirrored: 2.7 and -2.7 become 2 and -2.
    return CPoint(clampToInt(std::trunc(offset.x) + m_cx), clampToInt(std::trunc(offset.y) + m_cy));
}

// The same mapping as the double ProjectPoint in one matrix, valid where the depth factor is
// positive. IsInFront has to hold for the area it is used on.
std::array<double, 9> CRotate3dDo::Projection::GetHomography() const
{
    // Offsets from the centre go through the rotation; W = (d - z') / d divides them; the centre comes back.
    const double d = m_distance > 0 ? m_distance : 1;
    const double c0 = -m_rotation[6] / d, c1 = -m_rotation[7] / d;
    // The centre is multiplied by the bottom row before it is added, because the later division by
    // W applies to the whole row: (r + cx * W) / W = r / W + cx.
    const CDeformer::Matrix aboutCentre = {m_rotation[0] + m_cx * c0, m_rotation[1] + m_cx * c1, m_cx,
                                           m_rotation[3] + m_cy * c0, m_rotation[4] + m_cy * c1, m_cy,
                                           c0,                        c1,                        1};
    return CDeformer::Then(CDeformer::Translate(-m_cx, -m_cy), aboutCentre);
}

bool CRotate3dDo::Projection::IsInFront(const O2DDblPoint& p) const
{
    // Beyond this the factor is clamped and no single homography describes the drawing.
    constexpr double kLeastFactor = 0.05;
    if (m_distance <= 0)
        return true;
    // The same depth as zr in projectedOffset. A change of the depth formula has to be made in
    // both places and in the homography.
    const double z = m_rotation[6] * (p.x - m_cx) + m_rotation[7] * (p.y - m_cy);
    return (m_distance - z) / m_distance > kLeastFactor;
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

// Changes the angles alone; the style number stays, so it may name a preset whose angles no longer
// match.
void CRotate3dDo::SetAngles(const Angles& angles)
{
    {
        std::lock_guard guard(GetLock());
        m_angles = NormaliseAngles(angles);
    }
    invalidateProjected();
}

Rotation3dAngles CRotate3dDo::GetRotation() const
{
    const Angles angles = GetAngles();
    // Rotation3dAngles is ordered x, y, z, while Angles is tilt, turn, spin, so the last two
    // change places. SetRotation makes the opposite exchange, and the two must stay in step.
    return {angles.tilt, angles.spin, angles.turn};
}

void CRotate3dDo::SetRotation(const Rotation3dAngles& angles)
{
    SetAngles({angles.x, angles.z, angles.y});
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
        // A NaN becomes 0 and a value outside 0..1 goes to the nearer end, the range the distance
        // formula is built for.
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
    // The custom entry brings the amount it was saved with; the others use the default amount.
    const double amount = index == 1 ? presets().customAmount : kDefaultAmount;
    {
        // Angles, amount and style change under one lock, so a painting thread cannot pair the new
        // angles with the old amount.
        std::lock_guard guard(GetLock());
        m_angles = NormaliseAngles(angles);
        m_amount = amount;
        m_style = index;
    }
    invalidateProjected();
}

// Puts back the angles, amount and style in one step, for values read earlier from the getters.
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
    // The copies stay valid, as the style number takes no part in the projection and the angles
    // and amount are unchanged.
    m_style = 1;
}

CRotate3dDo::Angles CRotate3dDo::GetPreset(int index)
{
    // An index outside the table gives default angles rather than reading past it.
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

// Cuts the fraction off, then rounds to a multiple of 30 with the halfway mark going up: 44 leaves
// 14 and gives 30, 45 leaves 15 and gives 60.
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
    // Lines included: the centre and the radius come from all that the children draw.
    CRect bounds;
    // Works on a snapshot of the child list. As the centre and radius follow from this box, adding
    // or resizing one child shifts the projection of all the others.
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            bounds = UnionOf(bounds, child->GetLineBounds(), UnionSkips::Null);
    }
    return bounds;
}

CRotate3dDo::Projection CRotate3dDo::GetProjection()
{
    // The children are measured before the lock is taken here; angles and amount are then read
    // together under it.
    const CRect bounds = childrenBounds();
    std::lock_guard guard(GetLock());
    return Projection(bounds, m_angles, m_amount);
}

// Shows what other angles and another amount would look like without storing them or touching the
// copies. The outline is just the projected box of the children, so dragging need not project
// every node.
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
    // scoped_lock takes both locks without risk of deadlock when two threads compare the same pair
    // in opposite order; the test above keeps it from asking for one lock twice.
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
    // Called after the guard is gone, so that this method does not hold the lock while the base
    // class passes the change on.
    CBaseDo::InvalidateCachedGeometry();
}

// For callers that need the copies but neither the paint ranges nor the projection.
std::vector<CPtr<CBaseDo>> CRotate3dDo::projectedSnapshot()
{
    std::vector<PaintItem> items;
    std::optional<Projection> projection;
    return paintSnapshot(items, projection);
}

std::vector<CPtr<CBaseDo>> CRotate3dDo::paintSnapshot(std::vector<PaintItem>& items, std::optional<Projection>& projection)
{
    // Held through the whole rebuild, and GetProjection below takes it again on the same thread,
    // so GetLock has to give a recursive lock.
    std::lock_guard guard(GetLock());
    // Marked first: an invalidation while the copies are built makes the next call build them again.
    if (!m_projectedValid.exchange(true)) {
        const Projection current = GetProjection();
        m_projected.clear();
        m_paintItems.clear();
        for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
            if (!child)
                continue;
            // The range is first up to but not including last. A curve followed by a group that
            // yields three curves gets 0..1 and 1..4. Picture children get a range too, since
            // outlines, curves and the fallback drawing need their copies.
            PaintItem item{child, m_projected.size(), 0, holdsPicture(*child)};
            collectProjected(*child, current, m_projected);
            item.last = m_projected.size();
            m_paintItems.push_back(item);
        }
        // Kept with the copies, so that deformed pictures use the same projection as the curves
        // painted next to them.
        m_paintProjection = current;
    }
    // The lists are handed out as copies, which the caller can walk without the lock while another
    // thread rebuilds. The indices in items fit the vector returned by the same call and no other.
    items = m_paintItems;
    projection = m_paintProjection;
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
        // Mirroring left to right turns 60 into -60, stored as 300; the test on M22 does the same
        // to the tilt for top to bottom.
        if (t.GetM11() < 0)
            m_angles.turn = normaliseAngle(-m_angles.turn);
        if (t.GetM22() < 0)
            m_angles.tilt = normaliseAngle(-m_angles.tilt);
    }
    CContainerDo::Transform(t);
    invalidateProjected();
}

bool CRotate3dDo::RotateInPlane(const O2DLtGeneral& rotation)
{
    // The children only move where the turn takes their centre; the turn itself goes into the angles, so the
    // drawing turns as a whole. A mirror or a turn past 90 degrees never flips the view, and fills keep their
    // place on the children.
    const double det = rotation.GetM11() * rotation.GetM22() - rotation.GetM12() * rotation.GetM21();
    // Written as a negated test so that NaN fails as well. A mirror has a negative determinant and
    // a collapsed map has zero; both are refused before anything has changed.
    if (!(det > 0) || !std::isfinite(det))
        return false;
    const CRect bounds = childrenBounds();
    // Worked out as in the Projection constructor, so that the children shift by what the
    // drawing's own centre moves.
    const CPoint centre(static_cast<int>((static_cast<long long>(bounds.left) + bounds.right) / 2),
                        static_cast<int>((static_cast<long long>(bounds.top) + bounds.bottom) / 2));
    CPoint moved = centre;
    rotation.ApplyTo(moved);
    const bool hadPivot = HasRotationCenter();
    CPoint pivot = hadPivot ? GetRotationCenter() : CPoint();
    rotation.ApplyTo(pivot);
    // The children get a plain shift, whereas the pivot takes the full turn; that is why it is
    // read before this call and set again after it.
    CContainerDo::Transform(O2DLtGeneral(1, 0, moved.x - centre.x, 0, 1, moved.y - centre.y));
    if (hadPivot)
        SetRotationCenter(pivot);
    // Divides out any scale, leaving a pure turn: a map that also doubles sizes has determinant 4,
    // so k is 0.5.
    const double k = 1 / std::sqrt(det);
    const std::array<double, 9> turn = {rotation.GetM11() * k, rotation.GetM12() * k, 0,
                                        rotation.GetM21() * k, rotation.GetM22() * k, 0,
                                        0,                     0,                     1};
    // The new turn comes after the existing rotation, as it lies in the plane of the page.
    // Starting from zero angles, a map with M11 = 0.866, M12 = 0.5 and M21 = -0.5 gives a spin of
    // 30; with a tilt or turn present, all three angles may change.
    SetAngles(anglesOfRotation(CDeformer::Then(rotationOfAngles(GetAngles()), turn)));
    return true;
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
    // Hands out clones, so that the caller does not edit the cached copies the container draws.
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
    // Read through the source's own getters before this object's lock is taken, so this method
    // does not hold the two locks at once and two objects copying from each other cannot block.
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
    OrvexGDI::IRenderTarget* target = context->GetRenderTarget().get();
    std::vector<PaintItem> items;
    std::optional<Projection> projection;
    const std::vector<CPtr<CBaseDo>> copies = paintSnapshot(items, projection);
    for (const PaintItem& item : items) {
        // Checked between children, so an aborted drawing stops after the current child at the
        // latest.
        if (context->IsAborting())
            return;
        if (item.deform && target && projection) {
            const O2DLtGeneral toRaster = target->GetRasterTransform();
            const std::optional<O2DLtGeneral> fromRaster = toRaster.GetInverse();
            const std::optional<DeformedChild> deformed =
                fromRaster ? deformedChild(*item.child, *projection, toRaster, rasterClipOf(*target), context)
                           : std::nullopt;
            if (deformed) {
                // The bitmap is placed in raster pixels. The inverse pushed here cancels the
                // target's raster transform, so one bitmap pixel falls on one raster pixel and
                // nothing is resampled again.
                target->PushWorldTransform(*fromRaster);
                target->DrawBitmap(deformed->bitmap.get(), deformed->place, nullptr, nullptr, 1);
                target->PopWorldTransform();
                continue;
            }
        }
        // Reached by ordinary children, and by picture children for which deformedChild gave
        // nothing, for instance one reaching too near the viewer.
        for (size_t i = item.first; i < item.last; ++i)
            copies[i]->DrawToContext(context);
    }
}

// The same walk as RenderContent for a context stack. There is no target context whose options
// could be taken over, so the flat drawing gets a fresh one.
void CRotate3dDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    std::vector<PaintItem> items;
    std::optional<Projection> projection;
    const std::vector<CPtr<CBaseDo>> copies = paintSnapshot(items, projection);
    for (const PaintItem& item : items) {
        if (stack->AbortDraw())
            return;
        if (item.deform && projection) {
            const O2DLtGeneral toRaster = stack->GetRasterTransform();
            const std::optional<O2DLtGeneral> fromRaster = toRaster.GetInverse();
            const std::optional<DeformedChild> deformed =
                fromRaster ? deformedChild(*item.child, *projection, toRaster, stack->GetDeviceClipRect(), nullptr)
                           : std::nullopt;
            if (deformed) {
                stack->PushWorldTransform(*fromRaster);
                stack->DrawBitmap(deformed->bitmap.get(), deformed->place);
                stack->PopWorldTransform();
                continue;
            }
        }
        for (size_t i = item.first; i < item.last; ++i)
            copies[i]->Draw(stack);
    }
}

// Any point in the render box, widened by the tolerance, is a hit; the outline and interior flags
// make no difference here.
bool CRotate3dDo::HitTest(const CPoint& point, int tolerance, bool, bool, bool)
{
    CRect r = GetRenderBounds();
    r.InflateRect(tolerance, tolerance);
    return r.PtInRect(point);
}

void CRotate3dDo::Accept(CObjectVisitor& visitor)
{
    // Calls CBaseDo directly and so passes over the container's own Accept.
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
    // The copies carry attributes and effects taken from the children, so a change of effects
    // makes them as stale as a change of shape.
    m_projectedValid = false;
}

void CRotate3dDo::RecalcBounds()
{
    const CRect children = childrenBounds();
    if (children.IsRectEmpty()) {
        // Without an area the projected box says nothing useful, so the container's own rule
        // applies.
        CContainerDo::RecalcBounds();
        return;
    }
    // The box counts in its own right, because a picture child drawn deformed may have no curve
    // copy that would stand for it in the loop below.
    const CRect box = projectedRectangle(children, GetProjection()).GetBBox();
    CRect bounds = box;
    CRect renderBounds = box;
    for (const CPtr<CBaseDo>& copy : projectedSnapshot()) {
        bounds = UnionOf(bounds, copy->GetBounds(), UnionSkips::Null);
        renderBounds = UnionOf(renderBounds, copy->GetRenderBounds(), UnionSkips::Null);
    }
    SetCachedRect(0, bounds);
    // Slot 1 takes in slot 0, and slot 2 is worked out from slot 1, so the three have to be set in
    // this order.
    SetCachedRect(1, UnionOf(bounds, renderBounds, UnionSkips::Null));
    SetCachedRect(2, WithEffectsBounds(CachedRect(1)));
}

void CRotate3dDo::ChildrenChanged()
{
    CContainerDo::ChildrenChanged();
    SetPerspective(kPerspectiveContainerType);
    // Comes last: the centre and radius follow from the new set of children, so even copies of
    // unchanged children are stale.
    invalidateProjected();
}

// ---- Persistence ----

bool CRotate3dDo::GetProperties(IClassProperty* node)
{
    if (!node || !CContainerDo::GetProperties(node))
        return false;
    std::lock_guard guard(GetLock());
    node->PutValue("Style", CVariant(qint32(m_style)));
    // The names do not follow the order of the fields: "X" is tilt, "Y" is spin and "Z" is turn.
    // SetProperties has to read them back the same way.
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
        // Decides what a missing or unreadable value means: back to zero when the node asks for
        // that, otherwise the present value stays.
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
            m_style = style >= 0 && style < kPresetCount ? style : 0;
        else if (reset)
            m_style = 0;
        readDouble("X", m_angles.tilt);
        readDouble("Y", m_angles.spin);
        readDouble("Z", m_angles.turn);
        readDouble("Persp", m_amount);
        // Ranges are applied once everything is read, which also covers values that were kept: a
        // stored "X" of -30 becomes 330, and a "Persp" of 1.7 becomes 1.
        m_angles = NormaliseAngles(m_angles);
        m_amount = std::clamp(m_amount, 0.0, 1.0);
        m_projectedValid = false;
    }
    CBaseDo::InvalidateCachedGeometry();
    return true;
}
