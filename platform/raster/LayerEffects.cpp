/*
 * Composites an object with its shadows, glows, outline, lighting, fill and blur onto a BGRA
 * bitmap, and works out which rectangles that output and its input cover. A pass runs Open,
 * PreProcess, Draw and Close in that order: PreProcess lifts the object's alpha out of the source,
 * Draw turns it into float planes for the enabled effects and then mixes them pixel by pixel, and
 * Close drops or keeps the pass. Effects sit in slots indexed by kind, and copies of a set share
 * them until a changeable one is asked for. World lengths become pixels through m_scale.
 */
#include "platform/raster/LayerEffects.h"

#include "platform/common/OCInterpolater.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/raster/LayerEffectPixels.h"
#include "platform/raster/PhongBevelEffect.h"

#include "platform/raster/RasterParallel.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

OC_IMPLEMENT_DYNCREATE(CLayerEffects, "CLayerEffects")

namespace {

// The child node each effect persists in, by index.
constexpr const char* kLayerEffectNodeNames[CLayerEffects::kCount] = {
    "DropShadow", "InnerShadow", "OuterGlow", "InnerGlow", "BevelEmboss", "ThreeD",
    "ColourFill", "Feather",     "Outline",   nullptr,     "Blur"};

// Gives a slot its default effect. An index without a kind of its own yields null, so code that
// walks m_effects has to test each pointer before using it.
std::unique_ptr<CLayerEffect> NewLayerEffectOfKind(int index)
{
    switch (LayerEffectKind(index)) {
    case LayerEffectKind::DropShadow: return std::make_unique<CDropShadowEffect>();
    case LayerEffectKind::InnerShadow: return std::make_unique<CShadowEffect>(LayerEffectKind::InnerShadow);
    case LayerEffectKind::OuterGlow: return std::make_unique<CBlurredAlphaEffect>(LayerEffectKind::OuterGlow);
    case LayerEffectKind::InnerGlow: return std::make_unique<CInnerGlowEffect>();
    case LayerEffectKind::BevelEmboss: return std::make_unique<CBevelEmbossEffect>();
    case LayerEffectKind::ThreeD: return std::make_unique<CPhongBevelEffect>();
    case LayerEffectKind::ColourFill: return std::make_unique<CColourFillEffect>();
    case LayerEffectKind::Feather: return std::make_unique<CFeatherAlphaEffect>();
    case LayerEffectKind::Outline: return std::make_unique<CStrokeEffect>();
    case LayerEffectKind::Blur: return std::make_unique<CBlurEffect>();
    default: return nullptr;
    }
}

// An empty rectangle is left out instead of stretching the result: (0,0,0,0) joined with
// (10,10,20,20) gives (10,10,20,20), where plain minima would pull the corner to 0.
CRect LayerRectUnion(const CRect& a, const CRect& b)
{
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

CRect LayerRectIntersection(const CRect& a, const CRect& b)
{
    // Rectangles that do not meet give crossed edges here, for example left 10 and right 5. These
    // come back as the zero rectangle, so callers can rely on IsRectEmpty and plain coordinates.
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    return r.IsRectEmpty() ? CRect() : r;
}

// r grown by d on every side, rounded outwards.
CRect LayerRectGrown(const CRect& r, double d)
{
    // A negative distance counts as 0, so the rectangle cannot shrink; 0.2 grows it by a whole
    // pixel, which keeps partly covered edge pixels inside.
    const LONG g = LONG(std::ceil(std::max(0.0, d)));
    CRect out = r;
    out.InflateRect(g, g);
    return out;
}

// The bounding box of r's corners through the shadow's placement at k pixels per world unit, then moved.
CRect ShadowPlacedRect(const CRect& r, const CShadowEffect& shadow, double k)
{
    // r is already in pixels, so the matrix part applies as it is, while the translation and
    // offset are world lengths and need k: an offset of 10 at k = 0.5 moves the box by 5 pixels.
    const O2DLtGeneral& t = shadow.GetTransform();
    const O2DDblPoint offset = shadow.GetOffset();
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& [x, y] : {std::pair{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}}) {
        const double px = t.GetM11() * x + t.GetM12() * y + (t.GetM13() + offset.x) * k;
        const double py = t.GetM21() * x + t.GetM22() * y + (t.GetM23() + offset.y) * k;
        x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    }
    // Edges are rounded outwards before the blur radius is added, so a box from 2.3 to 7.1 becomes
    // 2 to 8 and then grows by the radius in pixels.
    return LayerRectGrown(CRect(LONG(std::floor(x0)), LONG(std::floor(y0)), LONG(std::ceil(x1)), LONG(std::ceil(y1))),
                          shadow.GetRadius() * k);
}

// Straight colour, 0 to 1, in the byte order of a BGRA32 pixel, so it can be filled from bytes 0,
// 1 and 2 in turn.
struct LayerColour {
    float b, g, r;
};

LayerColour LayerColourOf(COLORREF c)
{
    // A COLORREF keeps red in its lowest byte and blue in its third, so 0x0000FF becomes b 0, g 0,
    // r 1.
    return {float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f};
}

// A premultiplied pixel.
struct LayerPixel {
    // The zero defaults are a fully transparent pixel, the starting point for laying effects on
    // top of each other.
    float b = 0, g = 0, r = 0, a = 0;
};

// Lays colour at coverage over acc, in the effect's blend mode against acc's own colour.
void LayerOver(LayerPixel& acc, const LayerColour& colour, float coverage, int blend)
{
    if (coverage <= 0.0f)
        return;
    // Coverage above 1 would make keep negative and subtract what lies underneath.
    coverage = std::min(coverage, 1.0f);
    LayerColour c = colour;
    // The blend modes work on straight colour, hence the division by acc.a. With nothing
    // underneath there is no colour to blend against, so the effect's own colour is laid down and
    // the division by zero is avoided.
    if (blend != 0 && acc.a > 0.0f) {
        c.b = RasterPixels::BlendChannel(blend, acc.b / acc.a, colour.b);
        c.g = RasterPixels::BlendChannel(blend, acc.g / acc.a, colour.g);
        c.r = RasterPixels::BlendChannel(blend, acc.r / acc.a, colour.r);
    }
    // Source-over on premultiplied values: coverage 0.5 over an alpha of 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75.
    const float keep = 1.0f - coverage;
    acc.b = c.b * coverage + acc.b * keep;
    acc.g = c.g * coverage + acc.g * keep;
    acc.r = c.r * coverage + acc.r * keep;
    acc.a = coverage + acc.a * keep;
}

float LayerOpacity(const CLayerEffect& e) { return float(e.GetOpacity()) / 255.0f; }

// Smears the premultiplied planes of a blurred object by the blur's kind: along its direction (motion), towards
// its centre (zoom) or round it (radial). box: the object's bounds in target pixels.
void SmearBlur(std::array<RasterPixels::Plane, 4>& planes, const CBlurEffect& blur, const CRect& box, double k)
{
    // The planes arrive already box-blurred by Draw, so a Gaussian blur has nothing left to do
    // here. An empty box gives no centre to zoom towards or turn about.
    const int type = blur.GetType();
    if (type == CBlurEffect::Gaussian || box.IsRectEmpty())
        return;
    // Caps the work per pixel. Longer smears spread their samples further apart: a reach of 200
    // pixels takes 64 samples about 3.2 pixels apart.
    constexpr int kMaxSamples = 64;
    const double hw = box.Width() / 2.0, hh = box.Height() / 2.0;
    // The centre; a positive vertical position lies up the page.
    const double cx = box.left + hw + blur.GetXPos() * hw, cy = box.top + hh - blur.GetYPos() * hh;
    const double radians = blur.GetAngle() * std::numbers::pi / 180.0;
    const double length = blur.GetDistance() * k;
    const double strength = blur.GetIntensity();
    // Smears too short to show leave the planes as they are: motion below one pixel, zoom without
    // strength, or a turn of zero degrees.
    if ((type == CBlurEffect::Motion && length < 1.0) || (type == CBlurEffect::Zoom && strength <= 0.0) ||
        (type == CBlurEffect::Radial && std::abs(radians) <= 0.0))
        return;
    const int w = planes[0].width, h = planes[0].height;
    // The result needs planes of its own, because each pixel samples others that must still hold
    // their unsmeared values while rows are being worked on.
    std::array<RasterPixels::Plane, 4> out;
    for (auto& p : out)
        p = RasterPixels::Plane(w, h);
    RasterParallel::ForRows(h, w, [&](int y) {
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // The samples run from -1 to 1 (motion, radial) or 0 to 1 (zoom) along the smear.
            double reach = 0.0;
            // The reach is the smear's length in pixels at this point, which sets about one sample
            // per pixel. For zoom it is the share of the way to the centre, for radial the arc
            // length, so both shrink to a single sample near the centre.
            if (type == CBlurEffect::Motion)
                reach = length;
            else if (type == CBlurEffect::Zoom)
                reach = std::hypot(cx - px, cy - py) * strength;
            else
                reach = std::hypot(cx - px, cy - py) * std::abs(radians);
            const int n = std::clamp(int(std::ceil(reach)), 1, kMaxSamples);
            float sums[4] = {0, 0, 0, 0};
            for (int i = 0; i < n; ++i) {
                // A single sample would divide by n - 1 = 0, so it takes f = 0.
                const double f = n == 1 ? 0.0 : double(i) / double(n - 1);
                double sx = px, sy = py;
                if (type == CBlurEffect::Motion) {
                    // Taking 0.5 off f centres the smear on the pixel: a length of 10 runs from -5
                    // to +5. The vertical step is subtracted because the angle turns anticlockwise
                    // while rows count downwards.
                    const double along = (f - 0.5) * length;
                    sx += along * std::cos(radians), sy -= along * std::sin(radians);
                } else if (type == CBlurEffect::Zoom) {
                    // The samples run from the pixel itself towards the centre and stop at the
                    // strength's share of the way: 0.5 stops halfway, 1 reaches the centre.
                    sx += (cx - px) * f * strength, sy += (cy - py) * f * strength;
                } else {
                    // The pixel's vector from the centre is turned by up to half the angle either
                    // way, so its distance from the centre stays the same along the arc.
                    const double turn = (f - 0.5) * radians, c = std::cos(turn), s = std::sin(turn);
                    sx = cx + (px - cx) * c - (py - cy) * s, sy = cy + (px - cx) * s + (py - cy) * c;
                }
                // px and py are pixel centres, while Sample has whole numbers at the centres, so
                // half a pixel comes off: 20.5 reads exactly value 20.
                for (int ch = 0; ch < 4; ++ch)
                    sums[ch] += planes[std::size_t(ch)].Sample(sx - 0.5, sy - 0.5);
            }
            // The mean is taken over premultiplied values, so transparent samples lower the alpha
            // without darkening the colour.
            for (int ch = 0; ch < 4; ++ch)
                out[std::size_t(ch)].At(x, y) = sums[ch] / float(n);
        }
    });
    planes = std::move(out);
}

// How an outline paints each pixel of its line: one colour, a gradient over the object's bounds or along the
// line, or a picture tiled from the object's corner.
class StrokePaint {
public:
    // box: the object's bounds in target pixels; k: pixels per world unit; contour: the position across the
    // line (0 inner side, 1 outer side) where the line is a contour gradient.
    StrokePaint(const CStrokeEffect& stroke, const CRect& box, double k, RasterPixels::Plane contour)
        : m_stroke(stroke), m_box(box), m_k(k), m_contour(std::move(contour))
    {
        // What each pixel would otherwise repeat is prepared once here: the picture is converted,
        // or the gradient is sampled into a table. A solid line needs neither and leaves both
        // empty, which At reads as the plain colour.
        const int type = stroke.GetFillType();
        if (type == CStrokeEffect::Pattern) {
            if (const CPtr<OrvexGDI::CLtBitmap>& picture = stroke.GetPattern())
                m_pattern = picture->CloneToSupported(Kernel::SupportedFormat::BGRA32);
            // A picture without pixels counts as none, so PatternAt falls back to the outline's
            // colour; a zero size would also make its wrapping divide by zero.
            if (m_pattern && (m_pattern->GetWidth() <= 0 || m_pattern->GetHeight() <= 0))
                m_pattern = nullptr;
            return;
        }
        if (type == CStrokeEffect::Solid)
            return;
        // Fill types other than Pattern and Solid need a gradient here, as the pointer is followed
        // without a test.
        const CStrokeGradient& gradient = *stroke.GetGradient();
        // One entry more than kSteps, so both ends have their own: i = 0 gives position 0 and i =
        // 256 gives exactly kMaxPos.
        m_ramp.resize(kSteps + 1);
        for (int i = 0; i <= kSteps; ++i) {
            const int pos = i * CColourIntPair::kMaxPos / kSteps;
            m_ramp[std::size_t(i)] = {LayerColourOf(gradient.ColourAt(pos)),
                                      stroke.HasTransparency() ? gradient.OpacityAt(pos) : 1.0f};
        }
    }

    // The colour at target pixel (x, y) and the opacity it lays on the line's coverage.
    std::pair<LayerColour, float> At(int x, int y) const
    {
        if (m_stroke.GetFillType() == CStrokeEffect::Pattern)
            return PatternAt(x, y);
        // A pattern has left above, so an empty table here means a solid line.
        if (m_ramp.empty())
            return {LayerColourOf(m_stroke.GetColour()), 1.0f};
        double t = Position(x, y);
        // A scale of 0 makes the position infinite or not a number; that becomes 0 before the
        // clamp. Positions beyond either end take the end colour.
        t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
        if (m_stroke.IsReversed())
            t = 1.0 - t;
        // The nearest entry is taken: t = 0.25 reads entry 64, or entry 192 when reversed.
        const Step& step = m_ramp[std::size_t(std::lround(t * kSteps))];
        return {step.colour, step.opacity};
    }

private:
    static constexpr int kSteps = 256;
    struct Step {
        LayerColour colour;
        float opacity;
    };

    double Position(int x, int y) const
    {
        // This angle goes straight into cos and sin, so it is in radians, whereas SmearBlur
        // converts its angle from degrees.
        const double a = m_stroke.GetAngle(), c = std::cos(a), s = std::sin(a);
        const double scale = m_stroke.GetScale();
        // At least half a pixel each way, so that empty bounds do not lead to a division by zero
        // below.
        const double hw = std::max(0.5, m_box.Width() / 2.0), hh = std::max(0.5, m_box.Height() / 2.0);
        const double u = x + 0.5 - (m_box.left + hw), v = y + 0.5 - (m_box.top + hh);
        // Along the angle (anticlockwise as seen, so up the page is negative y) and across it.
        const double along = u * c - v * s, across = u * s + v * c;
        // Half the length the box casts onto the gradient's direction, so at scale 1 the gradient
        // just spans the box. A 200 by 100 box at angle 0 gives 100: the left edge maps to 0 and
        // the right to 1. At 45 degrees it gives about 106.
        const double halfAlong = std::abs(hw * c) + std::abs(hh * s);
        const double halfAcross = std::abs(hw * s) + std::abs(hh * c);
        switch (m_stroke.GetFillType()) {
        case CStrokeEffect::Linear: return 0.5 + along / (2.0 * halfAlong * scale);
        // Runs from 0 at the centre to 1 at the corners of the box at scale 1.
        case CStrokeEffect::Radial: return std::hypot(u, v) / (std::hypot(hw, hh) * scale);
        case CStrokeEffect::Conical: {
            // atan2 gives -0.5 to 0.5 of a turn, and the negative half is moved up by one. At
            // angle 0, straight up the page gives 0.25 and straight down gives -0.25, so 0.75.
            const double turn = std::atan2(-across, along) / (2.0 * std::numbers::pi);
            return turn < 0.0 ? turn + 1.0 : turn;
        }
        // The larger of the two shares decides, which draws the steps as rectangles: 0 at the
        // centre and 1 where either half length is reached.
        case CStrokeEffect::Square: return std::max(std::abs(along) / halfAlong, std::abs(across) / halfAcross) / scale;
        case CStrokeEffect::Contour: return m_contour.Get(x, y);
        default: return 0.0;
        }
    }

    std::pair<LayerColour, float> PatternAt(int x, int y) const
    {
        if (!m_pattern)
            return {LayerColourOf(m_stroke.GetColour()), 1.0f};
        // One picture pixel covers one pixel of the effect library's own, scaled by the line's scale.
        const double cell = std::max(1e-6, CLayerEffects::kWorldUnitsPerPixel * m_k * m_stroke.GetScale());
        const double a = m_stroke.GetAngle(), c = std::cos(a), s = std::sin(a);
        const double u = x + 0.5 - m_box.left, v = y + 0.5 - m_box.top;
        const int pw = m_pattern->GetWidth(), ph = m_pattern->GetHeight();
        // The remainder of a negative number is negative in C++, so n is added and the remainder
        // taken again: q = -0.3 with n = 10 floors to -1 and wraps to 9. This keeps the tiles
        // continuous to the left of and above the box's corner.
        const auto wrap = [](double q, int n) {
            const long long i = static_cast<long long>(std::floor(q));
            return int(((i % n) + n) % n);
        };
        // Pixel positions are measured from the box's corner, turned by the outline's angle and
        // divided by the size of one picture pixel, so the tiles turn and scale with the line.
        const int px = wrap((u * c - v * s) / cell, pw), py = wrap((u * s + v * c) / cell, ph);
        const std::uint8_t* p = m_pattern->GetRowData(py) + 4 * px;
        // The clone is BGRA32, hence four bytes per pixel; its alpha is returned apart from the
        // colour and thins the line's coverage.
        return {{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}, p[3] / 255.0f};
    }

    // Held by reference, so the effect must outlive this paint. Draw keeps the paint local to one
    // call.
    const CStrokeEffect& m_stroke;
    CRect m_box;
    double m_k;
    RasterPixels::Plane m_contour;
    std::vector<Step> m_ramp;
    CPtr<OrvexGDI::CLtBitmap> m_pattern;
};

// The bounds of the pixels of plane with any coverage, moved by (-dx, -dy); empty when there are none.
CRect CoveredBounds(const RasterPixels::Plane& plane, int dx, int dy)
{
    // The bounds start crossed, so x1 is still -1 if no pixel has coverage. The right and bottom
    // edges lie one past the last pixel: columns 10 to 19 with dx = 3 give 7 to 17.
    int x0 = plane.width, y0 = plane.height, x1 = -1, y1 = -1;
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            if (plane.At(x, y) > 0.0f)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    return x1 < 0 ? CRect() : CRect(x0 - dx, y0 - dy, x1 + 1 - dx, y1 + 1 - dy);
}

} // namespace

// What a pass keeps between PreProcess and Draw.
struct CLayerEffects::Pass {
    // Borrowed from the caller, so the bitmap must stay alive for as long as Draw may read it.
    const OrvexGDI::CLtBitmap* source = nullptr;
    // Where the source's first pixel lies in the object's pixel space; Draw subtracts it to get
    // from target to source pixels.
    CPoint offset;
    CRect outputRect;
    // The source's alpha as 0 to 1, in the source's own size and coordinates.
    RasterPixels::Plane alpha;
    // Set once PreProcess has finished without an abort; Draw refuses to work before that.
    bool ready = false;
};

// Starts every slot at its default, so later code can change or read an effect without creating it
// first.
CLayerEffects::CLayerEffects()
{
    for (int i = 0; i < kCount; ++i)
        m_effects[std::size_t(i)] = NewLayerEffectOfKind(i);
}

// Copies the pointers and not the effects, which makes a copy cheap; the non-const GetEffect
// separates the two sets when one is about to change. A pass in progress stays with the original.
CLayerEffects::CLayerEffects(const CLayerEffects& other)
    : m_effects(other.m_effects), m_cacheMode(other.m_cacheMode), m_scale(other.m_scale),
      m_drawNoObject(other.m_drawNoObject)
{
}

CLayerEffects& CLayerEffects::operator=(const CLayerEffects& other)
{
    // Assigning a set to itself keeps its pass; any other assignment drops it.
    if (this != &other) {
        m_effects = other.m_effects;
        m_cacheMode = other.m_cacheMode;
        m_scale = other.m_scale;
        m_drawNoObject = other.m_drawNoObject;
        m_pass.reset();
    }
    return *this;
}

CLayerEffects::~CLayerEffects() = default;

// Use this overload for changes only: it clones an effect that another set still shares, so merely
// reading through it costs a needless copy. An index out of range gives null.
CLayerEffect* CLayerEffects::GetEffect(int index)
{
    if (index < 0 || index >= kCount)
        return nullptr;
    std::shared_ptr<CLayerEffect>& e = m_effects[std::size_t(index)];
    // Shared with a copy of this set: the change about to be made is this set's alone.
    if (e && e.use_count() > 1)
        e = e->Clone();
    return e.get();
}

// Hands out the shared effect without cloning it, which is why reading code in this class goes
// through std::as_const.
const CLayerEffect* CLayerEffects::GetEffect(int index) const
{
    return index >= 0 && index < kCount ? m_effects[std::size_t(index)].get() : nullptr;
}

bool CLayerEffects::IsAnyEnabled() const
{
    return std::any_of(m_effects.begin(), m_effects.end(), [](const auto& e) { return e && e->IsEnabled(); });
}

bool CLayerEffects::HasInnerEffects() const
{
    return std::any_of(m_effects.begin(), m_effects.end(),
                       [](const auto& e) { return e && e->IsEnabled() && e->HasInner(); });
}

bool CLayerEffects::HasOuterEffects() const
{
    return std::any_of(m_effects.begin(), m_effects.end(),
                       [](const auto& e) { return e && e->IsEnabled() && e->HasOuter(); });
}

// When this holds, Draw paints the object even if m_drawNoObject is set.
bool CLayerEffects::IsObjectDrawn() const
{
    return std::any_of(m_effects.begin(), m_effects.end(),
                       [](const auto& e) { return e && e->IsEnabled() && e->RedrawsObject(); });
}

bool CLayerEffects::IsEqualWithoutScale(const CLayerEffects& other) const
{
    for (int i = 0; i < kCount; ++i) {
        const CLayerEffect* a = GetEffect(i);
        const CLayerEffect* b = other.GetEffect(i);
        // An empty slot matches only another empty slot. Sets that still share an effect skip the
        // full comparison, because the pointers are equal.
        if (bool(a) != bool(b) || (a && a != b && !(*a == *b)))
            return false;
    }
    return true;
}

void CLayerEffects::SetEffect(const CLayerEffect& e)
{
    const int index = e.GetIndex();
    // The set stores a clone, so the caller keeps its own effect and later changes to it do not
    // show here. The unused slot stays empty.
    if (index >= 0 && index < kCount && index != int(LayerEffectKind::Unused))
        m_effects[std::size_t(index)] = e.Clone();
}

CRect CLayerEffects::SetEffects(const CLayerEffects& other)
{
    // The scale belongs to this set's output and not to the effects being taken over, so it is put
    // back after the assignment. The returned rectangle is empty in every case.
    const double scale = m_scale;
    *this = other;
    m_scale = scale;
    return {};
}

void CLayerEffects::SetTween(const CLayerEffects& a, const CLayerEffects& b, const OCInterpolater& interp)
{
    const double t = interp.GetPos();
    for (int i = 0; i < kCount; ++i) {
        // The changeable overload detaches the effect from any copy of this set before it is
        // overwritten with the mix of a and b. A slot that is empty in any of the three sets is
        // left alone.
        CLayerEffect* e = GetEffect(i);
        const CLayerEffect* ea = a.GetEffect(i);
        const CLayerEffect* eb = b.GetEffect(i);
        if (e && ea && eb)
            e->SetTween(*ea, *eb, t);
    }
}

// After this a Draw fails until Open and PreProcess have run again.
void CLayerEffects::Clean() { m_pass.reset(); }

CRect CLayerEffects::GetOutputRect(const CRect& r, const CRect* clip, double f) const
{
    // f is world units per pixel, the inverse of k: f = 0.5 gives 2 pixels per unit. Zero,
    // negative and non-finite values fall back to 1.
    const double k = std::isfinite(f) && f > 0.0 ? 1.0 / f : 1.0;
    // Each effect grows r itself and not the running result, because each starts from the object:
    // reaches of 5 and 8 pixels give 8, not 13.
    CRect out = r;
    for (const auto& e : m_effects) {
        if (!e || !e->IsEnabled())
            continue;
        // An inner shadow shares this class but paints within the object, so the kind is tested
        // too; otherwise its offset would enlarge the output.
        if (const auto* shadow = dynamic_cast<const CShadowEffect*>(e.get());
            shadow && e->GetKind() == LayerEffectKind::DropShadow)
            out = LayerRectUnion(out, ShadowPlacedRect(r, *shadow, k));
        else if (e->GetKind() == LayerEffectKind::Blur)
            out = LayerRectUnion(out, LayerRectGrown(r, e->GetInputReach() * k));
        else if (e->HasOuter())
            out = LayerRectUnion(out, LayerRectGrown(r, e->GetOutputReach() * k));
    }
    return clip ? LayerRectIntersection(out, *clip) : out;
}

CRect CLayerEffects::GetInputRectRequiredByDraw(const CRect& bounds, const CRect& visible, const O2DLtGeneral&,
                                                bool, const CRect* clip) const
{
    const double k = m_scale;
    // GetOutputRect expects world units per pixel, so the scale goes in inverted and is turned
    // back there.
    const CRect output = GetOutputRect(bounds, nullptr, k > 0.0 ? 1.0 / k : 1.0);
    CRect shown = LayerRectIntersection(visible, output);
    if (clip)
        shown = LayerRectIntersection(shown, *clip);
    // Nothing of the output is in view, so no input is needed.
    if (shown.IsRectEmpty())
        return {};
    double reach = 0.0;
    bool whole = false;
    for (const auto& e : m_effects) {
        if (!e || !e->IsEnabled())
            continue;
        // A shown pixel depends on input up to the widest reach away. The largest reach serves all
        // effects: 12.4 pixels around a shown 0 to 100 asks for -13 to 113, cut to the output.
        reach = std::max(reach, e->GetInputReach() * k);
        if (const auto* shadow = dynamic_cast<const CShadowEffect*>(e.get()))
            whole = whole || !shadow->GetTransform().IsTranslation();
        // For some blurs a nearby margin is not enough, because a pixel can draw on distant parts
        // of the object.
        if (const auto* blur = dynamic_cast<const CBlurEffect*>(e.get()))
            whole = whole || blur->NeedsWholeObject();
    }
    // A shadow that turns or shears takes its pixels from anywhere in the object.
    if (whole)
        return output;
    // The margin is cut back to the output, so no more is asked for than the effects can touch.
    return LayerRectIntersection(LayerRectGrown(shown, reach), output);
}

// Starts a fresh pass and forgets any older one with its alpha. The new pass is not ready, so
// PreProcess must follow before Draw.
void CLayerEffects::Open(const OrvexGDI::CLtBitmap* source, const CRect& outputRect, const CPoint& offset)
{
    m_pass = std::make_unique<Pass>();
    m_pass->source = source;
    m_pass->outputRect = outputRect;
    m_pass->offset = offset;
    m_failed = false;
}

void CLayerEffects::PreProcess(const OrvexGDI::CLtBitmap* source, const OrvexGDI::AbortFlag* abort)
{
    // The alpha is read as the fourth byte of each pixel, so other formats are refused, as is a
    // call without Open.
    if (!m_pass || !source || source->GetFormat() != Kernel::SupportedFormat::BGRA32) {
        m_failed = true;
        return;
    }
    m_pass->source = source;
    const int w = source->GetWidth(), h = source->GetHeight();
    m_pass->alpha = RasterPixels::Plane(w, h);
    RasterParallel::ForRows(h, w, [&](int y) {
        const std::uint8_t* row = source->GetRowData(y);
        for (int x = 0; x < w; ++x)
            m_pass->alpha.At(x, y) = float(row[4 * x + 3]) / 255.0f;
    });
    // An abort does not set m_failed here; it leaves the pass not ready, and a Draw that still
    // follows sets the flag.
    m_pass->ready = !(abort && abort->IsSet());
}

void CLayerEffects::Close()
{
    // Cache mode 3 keeps the extracted alpha after a successful pass. The source pointer is
    // cleared all the same, as the bitmap is the caller's, so the kept pass cannot be drawn until
    // it is given a source again.
    if (m_cacheMode != 3 || m_failed)
        m_pass.reset();
    else if (m_pass)
        m_pass->source = nullptr;
}

// Works in two stages: first the planes of all enabled effects, then one loop that mixes them into
// the target. The target is first written in that loop, so a return before it leaves the target as
// it was.
void CLayerEffects::Draw(OrvexGDI::CLtBitmap* target, const O2DLtGeneral& t, int opacity, int, bool, const void*,
                         const OrvexGDI::AbortFlag* abort)
{
    using RasterPixels::Plane;
    const auto aborted = [abort] { return abort && abort->IsSet(); };
    if (!m_pass || !m_pass->ready || !m_pass->source || !target ||
        target->GetFormat() != Kernel::SupportedFormat::BGRA32) {
        m_failed = true;
        return;
    }
    const OrvexGDI::CLtBitmap& source = *m_pass->source;
    const Plane& alpha = m_pass->alpha;
    const double k = m_scale;
    const int w = target->GetWidth(), h = target->GetHeight();
    // Target pixel (x, y) reads source pixel (x + dx, y + dy).
    const int dx = int(std::lround(t.GetM13())) - m_pass->offset.x;
    const int dy = int(std::lround(t.GetM23())) - m_pass->offset.y;
    // Only the translation of t counts, rounded to whole pixels so that the object is copied
    // without resampling: a translation of 100.4 with an offset of 95 gives dx = 5. Reads beyond
    // the source give 0.
    const auto alphaAt = [&](int x, int y) { return alpha.Get(x + dx, y + dy); };
    const auto enabled = [this](LayerEffectKind kind) -> const CLayerEffect* {
        // The const overload avoids cloning a shared effect just to look at it.
        const CLayerEffect* e = std::as_const(*this).GetEffect(int(kind));
        return e && e->IsEnabled() ? e : nullptr;
    };
    const auto alphaPlane = [&] {
        Plane p(w, h);
        RasterParallel::ForRows(h, w, [&](int y) {
            for (int x = 0; x < w; ++x)
                p.At(x, y) = alphaAt(x, y);
        });
        return p;
    };
    const auto blurredAlpha = [&](double radius, float intensity) {
        Plane p = alphaPlane();
        RasterPixels::Blur(p, radius * k, abort);
        // Intensity strengthens the blurred alpha up to full coverage: at 2, a value of 0.3
        // becomes 0.6 and 0.7 becomes 1.
        if (intensity != 1.0f)
            for (float& v : p.values)
                v = std::min(1.0f, v * intensity);
        return p;
    };
    // The shadow's alpha at each target pixel: the object's alpha placed by the shadow's transform and offset.
    const auto shadowPlane = [&](const CShadowEffect& shadow) {
        Plane p(w, h);
        const O2DLtGeneral& m = shadow.GetTransform();
        // Just the matrix part is inverted, as the translation is in world units and is taken off
        // in pixels below. A matrix without an inverse leaves the shadow moved but not turned or
        // scaled.
        const std::optional<O2DLtGeneral> inverse = O2DLtGeneral(m.GetM11(), m.GetM12(), 0, m.GetM21(), m.GetM22(), 0).GetInverse();
        const O2DDblPoint offset = shadow.GetOffset();
        const double mx = (m.GetM13() + offset.x) * k, my = (m.GetM23() + offset.y) * k;
        const double ox = t.GetM13(), oy = t.GetM23();
        RasterParallel::ForRows(h, w, [&](int y) {
            for (int x = 0; x < w; ++x) {
                // Pixel centres, relative to the anchor, taken back through the placement.
                O2DDblPoint q(x + 0.5 + ox - mx, y + 0.5 + oy - my);
                if (inverse)
                    inverse->ApplyTo(q);
                // Goes back to source coordinates: with a shadow offset of 10 and no other shift,
                // target pixel 30 has its centre at 30.5, comes back to 20.5 and reads source
                // value 20.
                p.At(x, y) = alpha.Sample(q.x - 0.5 - m_pass->offset.x, q.y - 0.5 - m_pass->offset.y);
            }
        });
        // The blur follows the placement, so a sheared or scaled shadow still has an evenly soft
        // edge.
        RasterPixels::Blur(p, shadow.GetRadius() * k, abort);
        const float intensity = float(shadow.GetIntensity());
        if (intensity != 1.0f)
            for (float& v : p.values)
                v = std::min(1.0f, v * intensity);
        return p;
    };

    // A disabled effect gives null here and the cast keeps it null, so these pointers serve as the
    // switches for everything below.
    const auto* dropShadow = dynamic_cast<const CShadowEffect*>(enabled(LayerEffectKind::DropShadow));
    const auto* innerShadow = dynamic_cast<const CShadowEffect*>(enabled(LayerEffectKind::InnerShadow));
    const auto* outerGlow = dynamic_cast<const CBlurredAlphaEffect*>(enabled(LayerEffectKind::OuterGlow));
    const auto* innerGlow = dynamic_cast<const CBlurredAlphaEffect*>(enabled(LayerEffectKind::InnerGlow));
    const auto* innerGlowKind = dynamic_cast<const CInnerGlowEffect*>(innerGlow);
    const bool innerGlowFromEdge = !innerGlowKind || innerGlowKind->IsEdge();
    const auto* bevel = dynamic_cast<const CLightingEffect*>(enabled(LayerEffectKind::BevelEmboss));
    const auto* threeD = dynamic_cast<const CPhongBevelEffect*>(enabled(LayerEffectKind::ThreeD));
    const CLayerEffect* fill = enabled(LayerEffectKind::ColourFill);
    const auto* feather = dynamic_cast<const CBlurredAlphaEffect*>(enabled(LayerEffectKind::Feather));
    const auto* outline = dynamic_cast<const CStrokeEffect*>(enabled(LayerEffectKind::Outline));
    const auto* blur = dynamic_cast<const CBlurredAlphaEffect*>(enabled(LayerEffectKind::Blur));

    // Planes of disabled effects stay without values, and At does not check its range, so each
    // read in the pixel loop must stand behind the same pointer that filled the plane here.
    Plane shadowA, innerShadowA, outerGlowA, innerGlowA, featherA, outlineA;
    if (dropShadow)
        shadowA = shadowPlane(*dropShadow);
    if (innerShadow && !aborted())
        innerShadowA = shadowPlane(*innerShadow);
    if (outerGlow && !aborted())
        outerGlowA = blurredAlpha(outerGlow->GetRadius(), float(outerGlow->GetIntensity()));
    if (innerGlow && !aborted())
        innerGlowA = blurredAlpha(innerGlow->GetRadius(), float(innerGlow->GetIntensity()));
    if (feather && !aborted())
        featherA = blurredAlpha(feather->GetRadius(), 1.0f);
    std::optional<StrokePaint> outlinePaint;
    if (outline && !aborted()) {
        const double widthPx = outline->GetWidth() * k;
        const int alignment = outline->GetAlignment();
        // The line reaches this far out of the object and this far into it.
        const double out = alignment == CStrokeEffect::Outside ? widthPx : alignment == CStrokeEffect::Centre ? widthPx / 2.0 : 0.0;
        const double in = widthPx - out;
        const Plane object = alphaPlane();
        outlineA = object;
        if (out > 0.0)
            RasterPixels::Dilate(outlineA, int(std::lround(out)), abort);
        // Taking away the shrunken object leaves a ring. Without an inward part the grown shape
        // stays whole, and the object is later laid over its middle.
        if (in > 0.0) {
            Plane core = object;
            RasterPixels::Erode(core, int(std::lround(in)), abort);
            for (std::size_t i = 0; i < outlineA.values.size(); ++i)
                outlineA.values[i] *= 1.0f - core.values[i];
        }
        Plane contour;
        if (outline->GetFillType() == CStrokeEffect::Contour) {
            // 0 on the line's inner side, 1 on its outer side.
            const Plane fromObject = RasterPixels::DistanceTo(object, true);
            const Plane fromOutside = RasterPixels::DistanceTo(object, false);
            // At least one pixel, so hairlines do not divide by a width near zero.
            const double span = std::max(1.0, widthPx);
            contour = Plane(w, h);
            for (std::size_t i = 0; i < contour.values.size(); ++i) {
                const bool inside = object.values[i] >= 0.5f;
                // The object's edge sits at this share of the line. For a centred line of 6 pixels
                // it is 0.5: a pixel 3 inside gives 0.5 - 3/6 = 0, and one 3 outside gives 1.
                const double edge = in / span;
                const double t = inside ? edge - fromOutside.values[i] / span : edge + fromObject.values[i] / span;
                contour.values[i] = float(t);
            }
        }
        // The paint works in target pixels, so the bounds are taken from the source's alpha and
        // moved by dx and dy. The contour plane is handed over and is empty from here on.
        outlinePaint.emplace(*outline, CoveredBounds(alpha, dx, dy), k, std::move(contour));
    }
    // The line lies under the object when it stays outside it, and over it when it reaches in.
    const bool outlineOver = outline && outline->HasInner();
    // May be called only when outlinePaint holds a value, which the pixel loop tests first.
    const auto layOutline = [&](LayerPixel& acc, int x, int y) {
        const auto [colour, paintOpacity] = outlinePaint->At(x, y);
        LayerOver(acc, colour, outlineA.At(x, y) * paintOpacity * LayerOpacity(*outline), outline->GetBlendMode());
    };
    // Lit surfaces: the height grows from the edge over the effect's size.
    struct Lit {
        const CLightingEffect* effect;
        Plane height;
        // The highlight's blend and opacity, and where the slope is lit: inside the object, outside it, and
        // whether the outside is pressed in.
        int highlightBlend;
        float highlightOpacity;
        bool inside = true, outside = false, pressedOutside = false;
    };
    std::vector<Lit> lit;
    if (bevel && !aborted()) {
        // The blurred alpha serves as the height, rising over about the bevel's size. The effect's
        // own blend and opacity stand in for the highlight unless the bevel below brings separate
        // ones.
        Lit l{bevel, blurredAlpha(bevel->GetSize(), 1.0f), bevel->GetBlendMode(), LayerOpacity(*bevel)};
        if (const auto* shaped = dynamic_cast<const CBevelEmbossEffect*>(bevel)) {
            l.highlightBlend = shaped->GetHighlightBlendMode();
            l.highlightOpacity = float(shaped->GetHighlightOpacity()) / 255.0f;
            const int style = shaped->GetStyle();
            // An inner bevel lights the inside only and an outer bevel the outside only; the other
            // styles light both, and the pillow style also reverses the outer slope.
            l.inside = style != CBevelEmbossEffect::OuterBevel;
            l.outside = style != CBevelEmbossEffect::InnerBevel;
            l.pressedOutside = style == CBevelEmbossEffect::PillowEmboss;
            if (shaped->GetSoften() > 0.0)
                RasterPixels::Blur(l.height, shaped->GetSoften() * kWorldUnitsPerPixel * k, abort);
        }
        lit.push_back(std::move(l));
    }
    // The light on a lit surface at (x, y): above 0 towards the highlight, below 0 towards the shadow.
    const auto shadeAt = [&](const Lit& l, int x, int y, bool pressed) {
        const Plane& hp = l.height;
        // The blurred edge climbs from 0 to 1 over about the size, so its gradient is near 1/size.
        // Multiplying by the size in pixels makes the steepness independent of it: 10 pixels at
        // depth 100 gives 0.1 * 10 = 1.
        const float depth = float(l.effect->GetDepth()) / 100.0f * float(std::max(1.0, l.effect->GetSize() * k));
        float gx = (hp.Get(x + 1, y) - hp.Get(x - 1, y)) * 0.5f * depth;
        float gy = (hp.Get(x, y + 1) - hp.Get(x, y - 1)) * 0.5f * depth;
        if (pressed)
            gx = -gx, gy = -gy;
        const float norm = std::sqrt(gx * gx + gy * gy + 1.0f);
        const double el = l.effect->GetElevation(), an = l.effect->GetLightAngle();
        // The light's vertical part is negated because its angle turns anticlockwise while rows
        // count downwards.
        const float lx = float(std::cos(an) * std::cos(el)), ly = float(-std::sin(an) * std::cos(el));
        const float lz = float(std::sin(el));
        // Taking lz off makes a flat surface neutral: with no slope the term is lz / 1 - lz = 0,
        // so neither highlight nor shadow is laid there. The result is doubled for contrast and
        // limited to -1 to 1.
        return std::clamp(2.0f * ((-gx * lx - gy * ly + lz) / norm - lz), -1.0f, 1.0f);
    };
    const auto layLight = [](LayerPixel& onto, const Lit& l, float shade, float coverage) {
        // A shade of exactly 0 takes the other branch, where its zero coverage makes LayerOver do
        // nothing.
        if (shade > 0.0f)
            LayerOver(onto, LayerColourOf(l.effect->GetColour()), shade * l.highlightOpacity * coverage, l.highlightBlend);
        else
            LayerOver(onto, LayerColourOf(l.effect->GetShadowColour()), -shade * LayerOpacity(*l.effect) * coverage,
                      l.effect->GetBlendMode());
    };
    // The 3-D relief, its textures placed by the world position of the target's pixels.
    CPhongShader relief;
    // Prepare must succeed before Shade may be used in the pixel loop. The translation is divided
    // by the scale to get world units, with 1 in place of a scale that is not positive.
    if (threeD && !aborted() &&
        !relief.Prepare(*threeD, alphaPlane(), k > 0.0 ? k : 1.0, t.GetM13() / (k > 0.0 ? k : 1.0),
                        t.GetM23() / (k > 0.0 ? k : 1.0), abort))
        return;
    // A blurred object: its premultiplied colour planes blurred like its alpha.
    std::array<Plane, 4> blurred;
    if (blur && !aborted()) {
        for (int c = 0; c < 4; ++c) {
            Plane& p = blurred[std::size_t(c)];
            p = Plane(w, h);
            RasterParallel::ForRows(h, w, [&](int y) {
                for (int x = 0; x < w; ++x) {
                    const int sx = x + dx, sy = y + dy;
                    // Pixels beyond the source keep the plane's initial 0, so the blur fades the
                    // object out into transparency.
                    if (sx < 0 || sy < 0 || sx >= source.GetWidth() || sy >= source.GetHeight())
                        continue;
                    const std::uint8_t* px = source.GetRowData(sy) + 4 * sx;
                    const float a = float(px[3]) / 255.0f;
                    // The source holds straight colour, so it is multiplied by alpha before
                    // blurring; otherwise the hidden colour of transparent pixels would bleed into
                    // the edges.
                    p.At(x, y) = c == 3 ? a : float(px[c]) / 255.0f * a;
                }
            });
            RasterPixels::Blur(p, blur->GetRadius() * k, abort);
        }
        // The directional smear runs on planes that are already softened by the radius, so both
        // show together.
        if (const auto* kind = dynamic_cast<const CBlurEffect*>(blur); kind && !aborted())
            SmearBlur(blurred, *kind, CoveredBounds(alpha, dx, dy), k);
        if (const auto* kind = dynamic_cast<const CBlurEffect*>(blur); kind && kind->IsClipped())
            // Kept within the object's own outline: each premultiplied plane takes the object's coverage.
            for (Plane& p : blurred)
                RasterParallel::ForRows(h, w, [&](int y) {
                    for (int x = 0; x < w; ++x)
                        p.At(x, y) *= alphaAt(x, y);
                });
    }
    // The last point at which an abort stops the pass. The loop below does not ask again, so the
    // target is not left half painted.
    if (aborted())
        return;

    const bool drawObject = IsObjectDrawn() || !m_drawNoObject;
    const float total = float(std::clamp(opacity, 0, 255)) / 255.0f;
    RasterParallel::ForRows(h, w, [&](int y) {
        std::uint8_t* out = target->GetRowData(y);
        for (int x = 0; x < w; ++x) {
            LayerPixel acc;
            // The order of these layers is the stacking order, bottom first: drop shadow, outer
            // glow, an outline lying outside, outer slopes, the object, then an outline that
            // reaches inwards.
            if (dropShadow)
                LayerOver(acc, LayerColourOf(dropShadow->GetColour()), shadowA.At(x, y) * LayerOpacity(*dropShadow),
                          dropShadow->GetBlendMode());
            if (outerGlow)
                LayerOver(acc, LayerColourOf(outerGlow->GetColour()), outerGlowA.At(x, y) * LayerOpacity(*outerGlow),
                          outerGlow->GetBlendMode());
            if (outlinePaint && !outlineOver)
                layOutline(acc, x, y);
            // A slope outside the object lies where the object does not cover.
            for (const Lit& l : lit)
                if (l.outside) {
                    // At a soft edge with alpha 0.25 the slope gets 0.75 of its strength, so it
                    // meets the object without a gap or a doubled rim.
                    const float uncovered = 1.0f - alphaAt(x, y);
                    if (uncovered > 0.0f)
                        layLight(acc, l, shadeAt(l, x, y, l.pressedOutside), uncovered);
                }
            if (drawObject) {
                // The object in straight colour, then its inner effects within its own alpha.
                LayerColour c{0, 0, 0};
                float a = 0.0f;
                if (blur) {
                    a = blurred[3].At(x, y);
                    // The blurred planes are premultiplied, so dividing by alpha brings back the
                    // straight colour; where alpha is 0 there is none to recover.
                    if (a > 0.0f)
                        c = {blurred[0].At(x, y) / a, blurred[1].At(x, y) / a, blurred[2].At(x, y) / a};
                } else {
                    const int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < source.GetWidth() && sy < source.GetHeight()) {
                        const std::uint8_t* px = source.GetRowData(sy) + 4 * sx;
                        c = {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
                        a = px[3] / 255.0f;
                    }
                }
                // On a straight edge the blurred alpha is about 0.5, which maps to 0, so the fade
                // lies wholly inside the object: 0.75 gives half strength and 1 gives full.
                if (feather)
                    a *= std::clamp(2.0f * featherA.At(x, y) - 1.0f, 0.0f, 1.0f);
                if (a > 0.0f) {
                    // The object is treated as opaque while the inner effects are laid on it, and
                    // its real alpha is applied once at the end. Working at partial alpha would
                    // let each effect raise it and harden the edge.
                    LayerPixel object{c.b, c.g, c.r, 1.0f};
                    if (fill)
                        LayerOver(object, LayerColourOf(fill->GetColour()), LayerOpacity(*fill), fill->GetBlendMode());
                    // The shadow falls where the moved and blurred alpha leaves the object
                    // uncovered, hence the inverted plane.
                    if (innerShadow)
                        LayerOver(object, LayerColourOf(innerShadow->GetColour()),
                                  (1.0f - innerShadowA.At(x, y)) * LayerOpacity(*innerShadow), innerShadow->GetBlendMode());
                    if (innerGlow) {
                        // Along the edge the glow is strongest where the blurred outline falls off; from the
                        // centre it fills the object and fades out towards the edge.
                        const float g = innerGlowA.At(x, y);
                        // With g = 0.75 the edge glow covers 0.25 and the centre glow 0.5; deep
                        // inside, where g is 1, they give 0 and 1.
                        const float coverage = innerGlowFromEdge ? 1.0f - g : std::clamp(2.0f * g - 1.0f, 0.0f, 1.0f);
                        LayerOver(object, LayerColourOf(innerGlow->GetColour()), coverage * LayerOpacity(*innerGlow),
                                  innerGlow->GetBlendMode());
                    }
                    if (threeD) {
                        // Shade changes the colour and the coverage in place, so it works on
                        // copies and the relief's opacity can still mix the result with the unlit
                        // colour.
                        float bgr[3] = {object.b, object.g, object.r};
                        float coverage = 1.0f;
                        relief.Shade(x, y, bgr, coverage);
                        const float op = LayerOpacity(*threeD);
                        LayerOver(object, {bgr[0], bgr[1], bgr[2]}, op, threeD->GetBlendMode());
                        // The relief's thinning counts only as far as its opacity: at 0.5 with
                        // coverage 0.4 the alpha is multiplied by 1 - 0.5 * 0.6 = 0.7.
                        a *= 1.0f - op * (1.0f - coverage);
                    }
                    for (const Lit& l : lit)
                        if (l.inside)
                            layLight(object, l, shadeAt(l, x, y, false), 1.0f);
                    // Laid with the normal blend, as the effects have already used their own modes
                    // on the object's colour. Its alpha is 1 here, so the premultiplied values are
                    // also the straight ones.
                    LayerOver(acc, {object.b, object.g, object.r}, a, 0);
                }
            }
            if (outlinePaint && outlineOver)
                layOutline(acc, x, y);
            // Over what the target holds, at the pass's opacity.
            std::uint8_t* px = out + 4 * x;
            const float sa = acc.a * total;
            // Leaves an untouched target pixel exactly as it was, and keeps oa above 0 for the
            // division below.
            if (sa <= 0.0f)
                continue;
            const float da = px[3] / 255.0f;
            // The target holds straight colour: sa = 0.5 over da = 0.5 gives oa = 0.75. Both
            // colours are weighted by their share of the alpha, and dividing the sum by oa makes
            // it straight again.
            const float oa = sa + da * (1.0f - sa);
            const float keep = da * (1.0f - sa);
            const float channels[3] = {acc.b, acc.g, acc.r};
            for (int c = 0; c < 3; ++c) {
                const float v = (channels[c] * total + px[c] / 255.0f * keep) / oa;
                px[c] = std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
            px[3] = std::uint8_t(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255.0f));
        }
    });
}

// Fills node with one child per effect, disabled ones included. Reading through the const overload
// keeps effects shared with other sets; false means that there was no node.
bool CLayerEffects::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    for (int i = 0; i < kCount; ++i) {
        const CLayerEffect* e = std::as_const(*this).GetEffect(i);
        if (e && kLayerEffectNodeNames[i])
            e->Write(node->PutChild(kLayerEffectNodeNames[i]));
    }
    return true;
}

// Reads the children back by name. The changeable GetEffect detaches each shared effect first, so
// copies of this set keep their values.
bool CLayerEffects::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    for (int i = 0; i < kCount; ++i) {
        CLayerEffect* e = GetEffect(i);
        if (!e || !kLayerEffectNodeNames[i])
            continue;
        if (const IClassProperty* child = node->GetChild(kLayerEffectNodeNames[i]))
            e->Read(child);
        else if (node->ResetsMissing())
            m_effects[std::size_t(i)] = NewLayerEffectOfKind(i);
    }
    // A pass kept by the cache mode is dropped along with the old settings, so the next drawing
    // starts again from Open.
    m_pass.reset();
    return true;
}
