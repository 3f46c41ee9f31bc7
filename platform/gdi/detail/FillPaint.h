#pragma once
// Drawing helpers shared by the fill kinds: colours as Cairo sees them, transforms as Cairo matrices, gradient
// ramps and the small rasteriser for kinds Cairo cannot draw. Brings in cairo.h: include from sources only.
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/gdi/detail/RasterCache.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/win/WinTypes.h"

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class O2DDblCurveMetrics;
class O2DLtBase;

namespace OrvexGDI {
class CColour;
class CFill;
class ColourIntPairs;
}

namespace OrvexGDI::detail {

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The paint of colour c in fill f: red from the low byte of the COLORREF, alpha from the colour and the fill,
// darkened by the fill's shade. A transparency gives black whose alpha is its opacity (the low byte).
Rgba PaintOf(const CFill& f, const CColour& c);
Rgba Mix(const Rgba& a, const Rgba& b, double t);
// One ARGB32 pixel as Cairo stores it (premultiplied, native byte order).
std::uint32_t PremultipliedPixel(const Rgba& c);

cairo_matrix_t ToCairo(const O2DLtBase& t);
// The affine that maps the unit square's (1,0) and (0,1) onto p1 - p0 and p2 - p0, and (0,0) onto p0; none
// when the three points are (nearly) on one line.
std::optional<cairo_matrix_t> FrameFromUnit(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& p2);
// A tile's frame about its centre p0 whose half-axes end at p1 and p2, given by its corner form: the corner
// p0 - v1 - v2 and the ends of its two edges from there (v1 = p1 - p0, v2 = p2 - p0); and back.
std::vector<O2DDblPoint> CornerFrameOf(const std::vector<O2DDblPoint>& centred);
std::vector<O2DDblPoint> CentredFrameOf(const std::vector<O2DDblPoint>& corner);
// first, then second.
cairo_matrix_t Then(const cairo_matrix_t& first, const cairo_matrix_t& second);
std::optional<cairo_matrix_t> Inverse(cairo_matrix_t m);

// The colour keys of a fill as (t 0..1, paint) stops in position order; shape, when set, bends the blend to
// the next stop.
struct Stop {
    double t;
    Rgba paint;
    std::shared_ptr<const O2DDblCurveMetrics> shape;
};
std::vector<Stop> StopsOf(const CFill& f, const ColourIntPairs& keys);
// Stops at t 0, 1/(n-1), ... of the keys (the colours of n corners).
std::vector<Rgba> CornerPaints(const CFill& f, const ColourIntPairs& keys, int n);

// A gradient sampled into a table for the rasteriser; t outside 0..1 takes the end colours.
class GradientRamp {
public:
    explicit GradientRamp(const std::vector<Stop>& stops);
    std::uint32_t PixelAt(double t) const;
    static Rgba Evaluate(const std::vector<Stop>& stops, double t);

private:
    static constexpr int kSize = 1024;
    std::array<std::uint32_t, kSize + 1> m_pixels{};
};

CairoPattern SolidPattern(const Rgba& c);
void AddStops(cairo_pattern_t* pattern, const std::vector<Stop>& stops);

// A pattern of the rasteriser: shader(x, y) gives the premultiplied pixel at document point (x, y). The image
// covers bounds mapped by toDevice at device resolution (coarser when that would exceed 4096 pixels a side);
// beyond it the edge pixels extend.
using Shader = std::function<std::uint32_t(double x, double y)>;
CairoPattern RasterPattern(const RECT& bounds, const cairo_matrix_t& toDevice, const Shader& shader);

// How CrossFadePattern mixes: (1 - pos) of the first pattern plus pos of the second (premultiplied), all
// scaled by opacity. A missing pattern stands for clear, or for opaque black when missingIsOpaque.
struct CrossFade {
    double pos = 0.0;
    double opacity = 1.0;
    bool missingIsOpaque = false;
};
// The mix of two device-space patterns rastered over the device area of bounds, like RasterPattern; null when
// toDevice is singular or both fills paint nothing.
CairoPattern CrossFadePattern(const RECT& bounds, const cairo_matrix_t& toDevice, cairo_pattern_t* from,
                              cairo_pattern_t* to, const CrossFade& fade);

} // namespace OrvexGDI::detail
