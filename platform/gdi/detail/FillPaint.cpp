/*
 * Turns a fill's colours, keys and frames into Cairo patterns. PaintOf yields colours with
 * separate alpha, and StopsOf lines them up for AddStops, which feeds Cairo's own gradients, or
 * for GradientRamp, which tabulates finished pixels. RasterPattern computes a pattern pixel by
 * pixel from a shader, and CrossFadePattern mixes two patterns; both work in device pixels. An
 * empty pattern or optional means that nothing could be made, so callers must test for it.
 */
#include "platform/gdi/detail/FillPaint.h"

#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/Fill.h"
#include "platform/geom/O2DLtBase.h"
#include "platform/win/Rect.h"

#include <algorithm>
#include <cmath>

namespace OrvexGDI::detail {

namespace {

// Caps a raster at 4096 x 4096 pixels of four bytes, which is 64 MiB.
constexpr int kMaxRasterSide = 4096;

std::uint32_t ToByte(double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// The device rectangle (whole pixels, at least 1 x 1) that covers bounds mapped by m.
CRect DeviceRect(const RECT& bounds, const cairo_matrix_t& m)
{
    // All four corners are mapped, because under rotation or skew any of them may be outermost.
    const double xs[] = {double(bounds.left), double(bounds.right)};
    const double ys[] = {double(bounds.top), double(bounds.bottom)};
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (double x : xs) {
        for (double y : ys) {
            double dx = x, dy = y;
            cairo_matrix_transform_point(&m, &dx, &dy);
            x0 = std::min(x0, dx);
            y0 = std::min(y0, dy);
            x1 = std::max(x1, dx);
            y1 = std::max(y1, dy);
        }
    }
    // Keep far-off coordinates in int range; the rasteriser covers at most kMaxRasterSide pixels anyway.
    static constexpr double kLimit = 1 << 29;
    // Clamping comes before the cast, as converting a double outside int's range is undefined.
    // With 2^29 on either side, a width is at most 2^30 and still fits.
    const auto clampInt = [](double v) { return int(std::clamp(v, -kLimit, kLimit)); };
    CRect r(clampInt(std::floor(x0)), clampInt(std::floor(y0)), clampInt(std::ceil(x1)), clampInt(std::ceil(y1)));
    r.right = std::max(r.right, r.left + 1);
    r.bottom = std::max(r.bottom, r.top + 1);
    return r;
}

} // namespace

// For a transparency fill the red channel is the opacity and the colour is black: red 128 with
// both alphas at 255 gives about 0.5. Otherwise shade darkens towards black, so a shade of 25
// turns red 200 into 150.
Rgba PaintOf(const CFill& f, const CColour& c)
{
    const COLORREF rgb = c.GetRGB();
    const double alpha = c.GetAlpha() / 255.0 * (f.GetAlpha() / 255.0);
    if (f.IsTransparency())
        return {0.0, 0.0, 0.0, GetRValue(rgb) / 255.0 * alpha};
    const double keep = 1.0 - f.GetShade() / 100.0;
    return {GetRValue(rgb) / 255.0 * keep, GetGValue(rgb) / 255.0 * keep, GetBValue(rgb) / 255.0 * keep, alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Packs a pixel for CAIRO_FORMAT_ARGB32, which holds alpha in the top byte and colours already
// multiplied by it. White at alpha 0.5 becomes 0x80808080.
std::uint32_t PremultipliedPixel(const Rgba& c)
{
    const double a = std::clamp(c.a, 0.0, 1.0);
    return ToByte(a) << 24 | ToByte(c.r * a) << 16 | ToByte(c.g * a) << 8 | ToByte(c.b * a);
}

cairo_matrix_t ToCairo(const O2DLtBase& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.GetM11(), t.GetM21(), t.GetM12(), t.GetM22(), t.GetM13(), t.GetM23());
    return m;
}

// The result sends (0,0) to p0, (1,0) to p1 and (0,1) to p2. The determinant is measured against
// the longer side squared, so the test for coincident or collinear points does not depend on the
// frame's size.
std::optional<cairo_matrix_t> FrameFromUnit(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& p2)
{
    const O2DDblPoint u = p1 - p0, v = p2 - p0;
    const double det = u.x * v.y - u.y * v.x;
    const double scale = std::max(u.x * u.x + u.y * u.y, v.x * v.x + v.y * v.y);
    if (scale == 0.0 || std::abs(det) < 1e-9 * scale)
        return std::nullopt;
    cairo_matrix_t m;
    cairo_matrix_init(&m, u.x, u.y, v.x, v.y, p0.x, p0.y);
    return m;
}

// Changes a frame of centre and two half axes into one of corner and two full sides. (50,50),
// (70,50), (50,60) becomes (30,40), (70,40), (30,60); CentredFrameOf turns that back. Lists
// without exactly three points pass through unchanged.
std::vector<O2DDblPoint> CornerFrameOf(const std::vector<O2DDblPoint>& centred)
{
    if (centred.size() != 3)
        return centred;
    const O2DDblPoint& p0 = centred[0];
    const O2DDblPoint v1 = centred[1] - p0, v2 = centred[2] - p0;
    const O2DDblPoint corner = p0 - v1 - v2;
    return {corner, corner + v1 * 2.0, corner + v2 * 2.0};
}

std::vector<O2DDblPoint> CentredFrameOf(const std::vector<O2DDblPoint>& corner)
{
    if (corner.size() != 3)
        return corner;
    const O2DDblPoint v1 = (corner[1] - corner[0]) * 0.5, v2 = (corner[2] - corner[0]) * 0.5;
    const O2DDblPoint p0 = corner[0] + v1 + v2;
    return {p0, p0 + v1, p0 + v2};
}

// Points go through first and then second; the order matters as soon as either one turns, scales
// or shifts.
cairo_matrix_t Then(const cairo_matrix_t& first, const cairo_matrix_t& second)
{
    cairo_matrix_t m;
    cairo_matrix_multiply(&m, &first, &second);
    return m;
}

std::optional<cairo_matrix_t> Inverse(cairo_matrix_t m)
{
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return m;
}

// Sorting is what lets Evaluate and AddStops rely on ascending positions. A stop's shape governs
// the stretch from it to the next stop.
std::vector<Stop> StopsOf(const CFill& f, const ColourIntPairs& keys)
{
    std::vector<Stop> stops;
    for (const CColourIntPair* key : keys.Sorted())
        stops.push_back({key->GetPos() / double(CColourIntPair::kMaxPos), PaintOf(f, key->GetColour()),
                         key->GetBlendShape()});
    return stops;
}

std::vector<Rgba> CornerPaints(const CFill& f, const ColourIntPairs& keys, int n)
{
    const std::vector<Stop> stops = StopsOf(f, keys);
    std::vector<Rgba> paints;
    // Samples at even distances with both ends included: n = 5 reads 0, 0.25, 0.5, 0.75 and 1. A
    // single paint is taken at 0, which avoids dividing by zero.
    for (int i = 0; i < n; ++i)
        paints.push_back(GradientRamp::Evaluate(stops, n > 1 ? double(i) / (n - 1) : 0.0));
    return paints;
}

Rgba GradientRamp::Evaluate(const std::vector<Stop>& stops, double t)
{
    if (stops.empty())
        return {};
    if (t <= stops.front().t)
        return stops.front().paint;
    if (t >= stops.back().t)
        return stops.back().paint;
    // The early returns guarantee a later stop, so the loop ends. Stops sharing a position are all
    // passed: with 0, 0.5, 0.5, 1 and t = 0.5 the blend starts at the second 0.5, and b.t - a.t is
    // never zero.
    size_t next = 1;
    while (stops[next].t <= t)
        ++next;
    const Stop& a = stops[next - 1];
    const Stop& b = stops[next];
    const double f = (t - a.t) / (b.t - a.t);
    return Mix(a.paint, b.paint, a.shape ? ShapeBlendBy(*a.shape, f) : f);
}

GradientRamp::GradientRamp(const std::vector<Stop>& stops)
{
    // The table has kSize + 1 entries, so that both 0 and 1 have their own.
    for (int i = 0; i <= kSize; ++i)
        m_pixels[size_t(i)] = PremultipliedPixel(Evaluate(stops, double(i) / kSize));
}

std::uint32_t GradientRamp::PixelAt(double t) const
{
    if (!(t > 0.0))   // also NaN
        return m_pixels[0];
    if (t >= 1.0)
        return m_pixels[kSize];
    return m_pixels[size_t(std::lround(t * kSize))];
}

CairoPattern SolidPattern(const Rgba& c)
{
    // Cairo multiplies by alpha itself here, so c must not be premultiplied.
    return CairoPattern(cairo_pattern_create_rgba(c.r, c.g, c.b, c.a));
}

void AddStops(cairo_pattern_t* pattern, const std::vector<Stop>& stops)
{
    // Cairo blends evenly between stops, so a shaped blend is given as many short even ones.
    constexpr int kShapeSteps = 32;
    for (size_t i = 0; i < stops.size(); ++i) {
        const Stop& s = stops[i];
        cairo_pattern_add_color_stop_rgba(pattern, s.t, s.paint.r, s.paint.g, s.paint.b, s.paint.a);
        // No steps are needed for an even blend, after the last stop, or at a hard edge where the
        // next stop has the same position.
        if (!s.shape || i + 1 == stops.size() || !(stops[i + 1].t > s.t))
            continue;
        const Stop& next = stops[i + 1];
        // The ends are stops already, so only the 31 points between are added. From 0.2 to 0.6, k
        // = 16 lands at 0.4 with the shape's value for 0.5.
        for (int k = 1; k < kShapeSteps; ++k) {
            const double f = double(k) / kShapeSteps;
            const Rgba c = Mix(s.paint, next.paint, ShapeBlendBy(*s.shape, f));
            cairo_pattern_add_color_stop_rgba(pattern, s.t + (next.t - s.t) * f, c.r, c.g, c.b, c.a);
        }
    }
}

// The shader gets coordinates in the space of bounds and returns a premultiplied pixel. The
// pattern is laid out in device pixels, so it must be set as source while the context's user space
// is device space.
CairoPattern RasterPattern(const RECT& bounds, const cairo_matrix_t& toDevice, const Shader& shader)
{
    const std::optional<cairo_matrix_t> toWorld = Inverse(toDevice);
    if (!toWorld)
        return {};
    const CRect device = DeviceRect(bounds, toDevice);
    // Device pixels per raster pixel: 1 unless the area is too large to raster at full resolution.
    const double step = std::max({1.0, double(device.Width()) / kMaxRasterSide,
                                  double(device.Height()) / kMaxRasterSide});
    // An area of 10000 x 3000 gets a step of about 2.44 and a raster of 4096 x 1229.
    const int width = std::max(1, int(std::ceil(device.Width() / step)));
    const int height = std::max(1, int(std::ceil(device.Height() / step)));
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports a failed creation through the surface's status, not through a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int row = 0; row < height; ++row) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(data + ptrdiff_t(row) * stride);
        for (int col = 0; col < width; ++col) {
            // Samples at the pixel's centre: with left 100 and step 1, column 0 is taken at 100.5.
            double x = device.left + (col + 0.5) * step;
            double y = device.top + (row + 0.5) * step;
            cairo_matrix_transform_point(&*toWorld, &x, &y);
            pixels[col] = shader(x, y);
        }
    }
    // Cairo must be told of pixels written behind its back, or it may go on using older contents.
    cairo_surface_mark_dirty(surface.get());
    // The pattern holds its own reference, so the surface outlives the local holder.
    CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
    cairo_matrix_t m;
    // Maps device to raster pixels: with left 100 and step 2, device x 110 reads raster x 5.
    cairo_matrix_init(&m, 1.0 / step, 0.0, 0.0, 1.0 / step, -device.left / step, -device.top / step);
    cairo_pattern_set_matrix(pattern.get(), &m);
    // Repeating the border pixels keeps samples at the rim from fading into transparency.
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    return pattern;
}

namespace {

// Adds weight of pattern (or of the stand-in for a missing one) to what the context holds.
void AddWeighted(cairo_t* cr, cairo_pattern_t* pattern, double weight, bool missingIsOpaque)
{
    if (weight <= 0.0)
        return;
    if (pattern)
        cairo_set_source(cr, pattern);
    else if (missingIsOpaque)
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 1.0);
    else
        return;
    cairo_paint_with_alpha(cr, weight);
}

} // namespace

CairoPattern CrossFadePattern(const RECT& bounds, const cairo_matrix_t& toDevice, cairo_pattern_t* from,
                              cairo_pattern_t* to, const CrossFade& fade)
{
    // Only the test counts here; the inverse itself is not used.
    if (!Inverse(toDevice))
        return {};
    const double pos = std::clamp(fade.pos, 0.0, 1.0);
    const double opacity = std::clamp(fade.opacity, 0.0, 1.0);
    if (!from && !to && !fade.missingIsOpaque)
        return {};
    const CRect device = DeviceRect(bounds, toDevice);
    const double step = std::max({1.0, double(device.Width()) / kMaxRasterSide,
                                  double(device.Height()) / kMaxRasterSide});
    const int width = std::max(1, int(std::ceil(device.Width() / step)));
    const int height = std::max(1, int(std::ceil(device.Height() / step)));
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    {
        // The context is scoped so that it is released before the surface is flushed and wrapped.
        CairoContext cr(cairo_create(surface.get()));
        // Calls made later act on points first, so the shift to device.left comes before the
        // shrinking. Sources set afterwards are thus read in device coordinates, as
        // RasterPattern's results need.
        cairo_scale(cr.get(), 1.0 / step, 1.0 / step);
        cairo_translate(cr.get(), -device.left, -device.top);
        // The first weight lands on a clear surface, so OVER leaves exactly weight x paint; ADD then sums.
        AddWeighted(cr.get(), from, (1.0 - pos) * opacity, fade.missingIsOpaque);
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_ADD);
        AddWeighted(cr.get(), to, pos * opacity, fade.missingIsOpaque);
    }
    cairo_surface_flush(surface.get());
    CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
    cairo_matrix_t m;
    cairo_matrix_init(&m, 1.0 / step, 0.0, 0.0, 1.0 / step, -device.left / step, -device.top / step);
    cairo_pattern_set_matrix(pattern.get(), &m);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    return pattern;
}

} // namespace OrvexGDI::detail
