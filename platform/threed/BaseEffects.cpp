/*
 * Turns stored flat outlines and a parameter set into a picture of the solid, each stage made only
 * on request. Sources and parameters feed a detail::Solid, which together with freshly sampled
 * paint gives the bitmap; both results are cached. Whatever changes an input must call
 * ChangedLocked under the same lock, or GetBBox and Draw go on answering from the old solid.
 * m_mutex is not recursive, so the methods ending in Locked never take it themselves.
 */
#include "platform/threed/BaseEffects.h"

#include "platform/gdi/Fill.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/threed/detail/Solid.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace O3dApplet {

namespace {

constexpr int kSampleSize = 8;
constexpr int kMaxTextureSide = 2048;

// The fill or transparency over box, drawn into a w x h premultiplied picture; null when it paints nothing.
cairo_surface_t* Picture(const OrvexGDI::CFill& fill, const CRect& box, int w, int h)
{
    const OrvexGDI::detail::CairoPattern pattern = fill.CreatePattern(box, O2DLtGeneral(CRect(0, 0, w, h), box));
    if (!pattern)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source(cr, pattern.get());
    cairo_paint(cr);
    cairo_destroy(cr);
    // Mean reads the pixels straight from memory, so pending drawing must be flushed first. The
    // caller owns the surface and destroys it.
    cairo_surface_flush(surface);
    return surface;
}

// Mean colour (un-premultiplied) and alpha of a picture, as 0xAARRGGBB.
std::uint32_t Mean(cairo_surface_t* surface)
{
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    double sum[4] = {0, 0, 0, 0};
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                sum[c] += (row[x] >> (8 * c)) & 0xFF;
    }
    const double n = std::max(1, w * h);
    const double alpha = sum[3] / n;
    // A fully clear picture has no colour to recover, and the division below would be by zero.
    if (alpha <= 0.0)
        return 0;
    // The sums are premultiplied, so dividing by the mean alpha restores the colour: a mean red of
    // 64 under a mean alpha of 128 gives 64 * 255 / 128 = 127.5, rounded to 128.
    std::uint32_t out = static_cast<std::uint32_t>(std::lround(alpha)) << 24;
    for (int c = 0; c < 3; ++c)
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(sum[c] / n * 255.0 / alpha), 0L, 255L)) << (8 * c);
    return out;
}

} // namespace

BaseEffects::BaseEffects() = default;
BaseEffects::~BaseEffects() = default;

void BaseEffects::SetParameters(const Parameters& parameters)
{
    std::lock_guard guard(m_mutex);
    if (m_parameters == parameters)
        return;
    m_parameters = parameters;
    m_parameters.Sanitize();
    ChangedLocked();
}

Parameters BaseEffects::GetParameters() const
{
    std::lock_guard guard(m_mutex);
    return m_parameters;
}

void BaseEffects::ChangedLocked()
{
    m_solid.reset();
    m_rendering = {};
    m_renderedScale = 0.0;
}

// Reads no member, so callers can run it before taking the lock. Fill and transparency stay null
// for the caller to set.
BaseEffects::Source BaseEffects::MakeSource(const O2DOutline& outline, const CRect& bounds)
{
    Source source;
    source.bounds = bounds;
    for (int i = 0; i < outline.GetSize(); ++i) {
        const O2DPolyPolygon& set = outline.GetAt(i);
        for (int k = 0; k < set.GetPolyCount(); ++k) {
            const O2DArrayPoint points = set.GetPolyAt(k);
            std::vector<std::pair<double, double>> contour;
            for (int j = 0; j < points.GetSize(); ++j)
                contour.emplace_back(points[j].x, points[j].y);
            // Flattening closes a contour with a copy of its first point.
            if (contour.size() > 1 && contour.front() == contour.back())
                contour.pop_back();
            if (contour.size() >= 3)
                source.contours.push_back(std::move(contour));
        }
    }
    return source;
}

// Builds the geometry on first use after a change. Each source gives one part, even without
// contours, so the order here matches the list Draw builds. The reference is good only while the
// lock is held, since ChangedLocked drops the solid.
const detail::Solid& BaseEffects::SolidLocked() const
{
    if (!m_solid) {
        std::vector<detail::Part> parts;
        for (const Source& source : m_sources) {
            detail::Part part;
            for (const auto& contour : source.contours) {
                detail::Contour c;
                for (const auto& [x, y] : contour)
                    c.push_back({x, y});
                part.contours.push_back(std::move(c));
            }
            parts.push_back(std::move(part));
        }
        m_solid = std::make_shared<const detail::Solid>(parts, m_parameters);
    }
    return *m_solid;
}

CRect BaseEffects::GetBBox() const
{
    std::lock_guard guard(m_mutex);
    return SolidLocked().GetBBox();
}

Rendering BaseEffects::Draw(double pixelsPerUnit, int)
{
    std::lock_guard guard(m_mutex);
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (!(pixelsPerUnit > 0.0) || !std::isfinite(pixelsPerUnit))
        return {};
    if (m_rendering.bitmap && std::abs(m_renderedScale - pixelsPerUnit) <= pixelsPerUnit * 1e-6)
        return m_rendering;
    const detail::Solid& solid = SolidLocked();
    const CRect box = solid.GetBBox();
    if (solid.IsEmpty() || box.IsRectEmpty())
        return {};
    double scale = pixelsPerUnit;
    // Both sides shrink by the same factor: a 10000 x 10000 box at scale 1 would need 1e8 pixels,
    // so the scale becomes sqrt(0.64) = 0.8 and the picture about 8000 x 8000.
    const double pixels = double(box.Width()) * box.Height() * scale * scale;
    if (pixels > kMaxPixels)
        scale *= std::sqrt(kMaxPixels / pixels);
    const int w = std::max(1, static_cast<int>(std::ceil(box.Width() * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(box.Height() * scale)));

    std::vector<detail::Part> parts;
    std::vector<cairo_surface_t*> pictures;
    for (const Source& source : m_sources) {
        detail::Part part;
        if (source.fill && !source.fill->IsNone() && !source.bounds.IsRectEmpty()) {
            if (cairo_surface_t* sample = Picture(*source.fill, source.bounds, kSampleSize, kSampleSize)) {
                part.colour = Mean(sample);
                cairo_surface_destroy(sample);
            }
            // A solid fill is fully told by its mean colour; others also get a texture at drawing
            // size, held between 1 and 2048 pixels a side.
            if (!source.fill->IsSolid()) {
                const int tw = std::clamp(static_cast<int>(std::ceil(source.bounds.Width() * scale)), 1, kMaxTextureSide);
                const int th = std::clamp(static_cast<int>(std::ceil(source.bounds.Height() * scale)), 1, kMaxTextureSide);
                part.texture = Picture(*source.fill, source.bounds, tw, th);
                part.textureBox = source.bounds;
                if (part.texture)
                    pictures.push_back(part.texture);
            }
        }
        if (source.transparency && !source.transparency->IsNone() && !source.bounds.IsRectEmpty()) {
            if (cairo_surface_t* sample = Picture(*source.transparency, source.bounds, kSampleSize, kSampleSize)) {
                // Only the alpha of this picture counts, as one mean level for the whole part: a
                // colour alpha of 200 with a sampled alpha of 51 becomes 200 * 0.2 = 40.
                const double opacity = (Mean(sample) >> 24) / 255.0;
                cairo_surface_destroy(sample);
                const double alpha = ((part.colour >> 24) & 0xFF) * opacity;
                part.colour = (part.colour & 0x00FFFFFFu) | (static_cast<std::uint32_t>(std::lround(alpha)) << 24);
            }
        }
        parts.push_back(part);
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The size was rounded up, so the factors come from the final size and the box fills the
    // bitmap edge to edge: 100 units at 0.333 give 34 pixels and a factor of 0.34.
    cairo_scale(cr, double(w) / box.Width(), double(h) / box.Height());
    cairo_translate(cr, -box.left, -box.top);
    solid.Paint(cr, parts);
    cairo_destroy(cr);
    // Parts hold bare pointers to the textures, so these may go only after Paint has used them.
    for (cairo_surface_t* picture : pictures)
        cairo_surface_destroy(picture);

    CPtr<OrvexGDI::CLtBitmap> bitmap = MakePtr<OrvexGDI::CLtBitmap>();
    const bool ok = bitmap->SetFromSurface(surface);
    cairo_surface_destroy(surface);
    if (!ok)
        return {};
    m_rendering = {bitmap, box};
    // The scale kept is the one asked for, not the reduced one, so a picture cut down to
    // kMaxPixels is still found again.
    m_renderedScale = pixelsPerUnit;
    return m_rendering;
}

} // namespace O3dApplet
