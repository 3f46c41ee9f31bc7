/*
 * Paints a line made of many small textured stamps, either one at a time through Cairo or gathered
 * into one scratch picture that is composited once. In the gathered path each mark is mapped to
 * device pixels and rounded to a half-pixel size and an angle step, so that marks which look alike
 * share one prepared stamp. Stamps are laid by direct pixel arithmetic in mark order, and Cairo
 * takes over for stamps that are not kept. Because both write the same surface, Cairo's flush and
 * mark-dirty calls must surround the direct writes. When gathering declines, nothing has been
 * painted.
 */
#include "platform/gdi/detail/StampCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace OrvexGDI::detail {

namespace {

// A scratch picture larger than this is not made: such a line is painted stamp by stamp.
constexpr double kMaxCanvasPixels = 64.0 * 1024 * 1024;
// Stamps larger than this are painted into the scratch picture by Cairo rather than kept.
constexpr int kMaxKeptStampPixels = 256 * 256;
// What the kept stamps of one line may hold in all.
constexpr std::size_t kMaxKeptBytes = 32u * 1024 * 1024;
// A stamp's corner lands within this many pixels of where the exact turn would put it.
constexpr double kAngleStepReach = 0.4;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Divides by 255 with rounding and no division, for products of two bytes: 255 * 255 = 65025
// becomes 65153 after the bias, then (65153 + 254) >> 8 = 255.
inline unsigned Div255(unsigned v)
{
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// The user-to-device map when it only moves, turns and scales evenly: scale and turn; none otherwise.
struct Similarity {
    double scale = 1.0;
    double turn = 0.0;
};

// An even map has xx equal to yy and xy equal to -yx. A quarter turn at double size has xx 0, yx
// 2, xy -2, yy 0, which gives scale 2 and turn pi/2. Mirrored and skewed maps fail the comparison,
// since a size and an angle cannot describe them.
std::optional<Similarity> SimilarityOf(const cairo_matrix_t& m)
{
    const double scale = std::hypot(m.xx, m.yx);
    // Written as a negation so that NaN is turned away too.
    if (!(scale > 0.0) || !std::isfinite(scale))
        return std::nullopt;
    // Relative to the scale, so that rounding left by chained transforms is forgiven equally at
    // any zoom.
    const double tolerance = scale * 1e-6;
    if (std::abs(m.xx - m.yy) > tolerance || std::abs(m.xy + m.yx) > tolerance)
        return std::nullopt;
    return Similarity{scale, std::atan2(m.yx, m.xx)};
}

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    // Rectangles that do not meet give right below left or bottom below top, so test Empty()
    // before using the width or height.
    PixelRect Intersect(const PixelRect& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
};

// A mark in device pixels, its stamp chosen: size in half pixels, angle in steps of its size.
struct DeviceMark {
    // Borrowed from the caller's list, which must stay in place while the device marks are in use.
    const StampMark* mark = nullptr;
    double x = 0.0;
    double y = 0.0;
    int sizeKey = 0;
    int steps = 1;
    int step = 0;
    int width = 0;    // the turned stamp's pixels
    int height = 0;
    // The unrounded size and angle, used when Cairo draws the mark straight onto the scratch
    // picture.
    double exactSize = 0.0;
    double exactAngle = 0.0;
    // Centres the stamp on the mark and snaps it to whole pixels, so a kept stamp is copied
    // without resampling. With x = 10.3 and width 7, left is lround(6.8) = 7 and right is 14.
    PixelRect Rect() const
    {
        const int left = int(std::lround(x - width / 2.0));
        const int top = int(std::lround(y - height / 2.0));
        return {left, top, left + width, top + height};
    }
    double Size() const { return sizeKey / 2.0; }
    double Angle() const { return kTwoPi * step / steps; }
};

// The pixels a texture of w x h takes when scaled to size (its longer side) and turned by angle.
void TurnedExtent(const StampTexture& texture, double size, double angle, int& width, int& height)
{
    const double scale = size / std::max(texture.width, texture.height);
    const double c = std::abs(std::cos(angle));
    const double s = std::abs(std::sin(angle));
    // The bounding box of the turned rectangle, with 2 pixels added for softened edges and
    // rounding. A 100 x 50 texture at size 20 and angle 0 has scale 0.2 and takes 22 x 12.
    width = int(std::ceil((texture.width * c + texture.height * s) * scale)) + 2;
    height = int(std::ceil((texture.width * s + texture.height * c) * scale)) + 2;
}

DeviceMark ToDevice(cairo_t* cr, const Similarity& similarity, const StampTexture& texture, const StampMark& mark)
{
    DeviceMark device;
    device.mark = &mark;
    device.x = mark.at.x;
    device.y = mark.at.y;
    cairo_user_to_device(cr, &device.x, &device.y);
    device.exactSize = mark.size * similarity.scale;
    device.exactAngle = mark.angle + similarity.turn;
    // Sizes go to the nearest half pixel: 7.3 gives key 15, which is 7.5. The floor of 1 keeps a
    // tiny mark from getting size zero.
    device.sizeKey = std::max(1, int(std::lround(device.exactSize * 2.0)));
    const double size = device.Size();
    const double halfDiagonal = size * std::hypot(texture.width, texture.height) / std::max(texture.width, texture.height) / 2.0;
    // Enough steps that the corner moves about kAngleStepReach between neighbours. A square stamp
    // of size 20 has a half diagonal of 14.14, a circle of 88.9 pixels and so 223 steps. The count
    // follows from texture and rounded size alone, which lets the stamp key leave it out.
    device.steps = std::clamp(int(std::ceil(kTwoPi * halfDiagonal / kAngleStepReach)), 16, 4096);
    // fmod keeps the sign, so -0.25 of a turn is lifted to 0.75.
    double turns = std::fmod(device.exactAngle / kTwoPi, 1.0);
    if (turns < 0.0)
        turns += 1.0;
    // The remainder wraps a turn that rounds up to a full circle: 0.999 * 223 rounds to 223, which
    // is step 0.
    device.step = int(std::lround(turns * device.steps)) % device.steps;
    // Measured from the rounded size and angle, not the exact ones, so that marks with the same
    // key have the same extent.
    TurnedExtent(texture, size, device.Angle(), device.width, device.height);
    return device;
}

// Draws the texture turned and scaled about the centre (cx, cy) of a surface, over what is there.
void DrawTurned(cairo_t* cr, const StampTexture& texture, double cx, double cy, double size, double angle,
                double opacity)
{
    const double scale = size / std::max(texture.width, texture.height);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    // The offset puts the texture's middle on the origin, which the calls above have moved to (cx,
    // cy), so it turns about its own centre.
    cairo_set_source_surface(cr, texture.surface.get(), -texture.width / 2.0, -texture.height / 2.0);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

// A picture of pixels the stamps are laid on.
struct Pixels {
    unsigned char* data = nullptr;
    int stride = 0;
};

// Borrows the surface's memory, valid while the surface lives. Drawing by Cairo must be flushed
// before these pixels are touched, and direct writes need cairo_surface_mark_dirty before Cairo
// uses the surface again.
Pixels PixelsOf(cairo_surface_t* surface)
{
    return {cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface)};
}

// Over, for coverage: what is laid covers a share of what is left. Kept to 16-bit sums so that the compiler can
// lay many pixels at once (at -O2 GCC asks for that by name).
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::optimize("tree-vectorize", "vect-cost-model=dynamic")]]
#endif
void LayCoverageRow(unsigned char* __restrict out, const unsigned char* __restrict in, int width)
{
    for (int x = 0; x < width; ++x) {
        const std::uint16_t s = in[x];
        const std::uint16_t d = out[x];
        // The largest sum, 65025 + 128 = 65153, and the 65407 reached on the next line both fit 16
        // bits. Two coverages of 128 give a product of 64 and so 128 + 128 - 64 = 192. The rows
        // must not overlap, as __restrict promises.
        std::uint16_t both = std::uint16_t(d * s + 128);
        both = std::uint16_t((both + (both >> 8)) >> 8);
        out[x] = static_cast<unsigned char>(d + s - both);
    }
}

// The area, fromLeft and fromTop are all in pixels of the target. The stamp's corner may be
// negative where it sticks out past the edge, but the area must lie within both pictures.
void LayCoverage(Pixels to, const Pixels& from, const PixelRect& area, int fromLeft, int fromTop, unsigned opacity)
{
    const int width = area.right - area.left;
    std::vector<unsigned char> faded(opacity == 255 ? 0 : std::size_t(width));
    for (int y = area.top; y < area.bottom; ++y) {
        unsigned char* out = to.data + std::ptrdiff_t(y) * to.stride + area.left;
        const unsigned char* in = from.data + std::ptrdiff_t(y - fromTop) * from.stride + (area.left - fromLeft);
        // Opacity scales the stamp's row in a side buffer, because the kept stamp is shared by
        // other marks and must stay unchanged.
        if (opacity != 255) {
            for (int x = 0; x < width; ++x)
                faded[std::size_t(x)] = static_cast<unsigned char>(Div255(in[x] * opacity));
            in = faded.data();
        }
        LayCoverageRow(out, in, width);
    }
}

// Over, for premultiplied colour.
void LayColour(Pixels to, const Pixels& from, const PixelRect& area, int fromLeft, int fromTop, unsigned opacity)
{
    const int width = area.right - area.left;
    for (int y = area.top; y < area.bottom; ++y) {
        // ARGB32 pixels are native 32-bit words with alpha in the top byte, so shifts find the
        // channels whatever the byte order.
        auto* out = reinterpret_cast<std::uint32_t*>(to.data + std::ptrdiff_t(y) * to.stride) + area.left;
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(from.data + std::ptrdiff_t(y - fromTop) * from.stride) +
            (area.left - fromLeft);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t s = in[x];
            // A premultiplied zero pixel adds nothing and hides nothing.
            if (s == 0)
                continue;
            const std::uint32_t d = out[x];
            const unsigned alpha = opacity == 255 ? (s >> 24) : Div255((s >> 24) * opacity);
            std::uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const unsigned sc = (s >> shift) & 0xFF;
                const unsigned laid = opacity == 255 ? sc : Div255(sc * opacity);
                // What lies below keeps the share that the stamp's faded alpha leaves. A stamp
                // alpha of 128 over an opaque pixel keeps 127, and 128 + 127 = 255 stays opaque.
                const unsigned kept = Div255(((d >> shift) & 0xFF) * (255 - alpha));
                // The cap stops a sum above 255 from spilling into the next channel's bits.
                result |= std::uint32_t(std::min(255u, laid + kept)) << shift;
            }
            out[x] = result;
        }
    }
}

// The scratch picture of one line and the stamps made for it.
class CGatheredLine {
public:
    // The canvas covers just the given device area and starts out transparent, as Cairo clears new
    // image surfaces. The texture list is held by reference and must outlive this object.
    CGatheredLine(const std::vector<StampTexture>& textures, const PixelRect& area, bool colour)
        : m_textures(textures), m_area(area), m_colour(colour),
          m_canvas(cairo_image_surface_create(colour ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_A8,
                                              area.right - area.left, area.bottom - area.top))
    {
    }

    // Must hold before the first Lay, which writes through the canvas's data pointer.
    bool IsValid() const { return cairo_surface_status(m_canvas.get()) == CAIRO_STATUS_SUCCESS; }
    cairo_surface_t* Canvas() const { return m_canvas.get(); }

    // Marks must come in drawing order, since each is laid over the earlier ones.
    void Lay(const DeviceMark& mark)
    {
        const PixelRect rect = mark.Rect();
        const PixelRect area = rect.Intersect(m_area);
        if (area.Empty() || !(mark.mark->opacity > 0.0))
            return;
        const unsigned opacity = unsigned(std::lround(std::clamp(mark.mark->opacity, 0.0, 1.0) * 255.0));
        const cairo_surface_t* stamp = KeptStamp(mark);
        if (!stamp) {
            DrawOnCanvas(mark);
            return;
        }
        const Pixels from = PixelsOf(const_cast<cairo_surface_t*>(stamp));
        // From device pixels to canvas pixels, whose origin is the corner of m_area.
        const PixelRect local{area.left - m_area.left, area.top - m_area.top, area.right - m_area.left,
                              area.bottom - m_area.top};
        const int fromLeft = rect.left - m_area.left;
        const int fromTop = rect.top - m_area.top;
        if (m_colour)
            LayColour(PixelsOf(m_canvas.get()), from, local, fromLeft, fromTop, opacity);
        else
            LayCoverage(PixelsOf(m_canvas.get()), from, local, fromLeft, fromTop, opacity);
    }

private:
    // Step is below 4096 and fits the low 16 bits; the size key starts at bit 16 and the texture
    // index at bit 48.
    static std::uint64_t Key(const DeviceMark& mark)
    {
        return (std::uint64_t(mark.mark->texture) << 48) ^ (std::uint64_t(std::uint32_t(mark.sizeKey)) << 16) ^
               std::uint64_t(std::uint32_t(mark.step));
    }

    // The stamp for the mark's texture, size and step, made on first use; null for stamps too large to keep.
    const cairo_surface_t* KeptStamp(const DeviceMark& mark)
    {
        const std::size_t bytes = std::size_t(mark.width) * std::size_t(mark.height) * (m_colour ? 4 : 1);
        if (mark.width * mark.height > kMaxKeptStampPixels)
            return nullptr;
        const std::uint64_t key = Key(mark);
        // Looked up before the budget test, so stamps already made go on being used once the
        // budget is spent.
        if (const auto found = m_stamps.find(key); found != m_stamps.end())
            return found->second.get();
        if (m_keptBytes + bytes > kMaxKeptBytes)
            return nullptr;
        CairoSurface stamp(cairo_image_surface_create(m_colour ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_A8, mark.width,
                                                      mark.height));
        if (cairo_surface_status(stamp.get()) != CAIRO_STATUS_SUCCESS)
            return nullptr;
        const StampTexture* sized = Resized(mark);
        if (!sized)
            return nullptr;
        const CairoContext cr(cairo_create(stamp.get()));
        // Resampled once for the size, the texture is only turned here, for which bilinear sampling is enough.
        cairo_translate(cr.get(), mark.width / 2.0, mark.height / 2.0);
        cairo_rotate(cr.get(), mark.Angle());
        cairo_set_source_surface(cr.get(), sized->surface.get(), -sized->width / 2.0, -sized->height / 2.0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr.get());
        cairo_surface_flush(stamp.get());
        m_keptBytes += bytes;
        // The map owns the stamp. Its elements stay put when it grows, so the returned pointer
        // remains good as more stamps are added.
        return m_stamps.emplace(key, std::move(stamp)).first->second.get();
    }

    // The mark's texture resampled to its size, made on first use; null when Cairo refuses it.
    const StampTexture* Resized(const DeviceMark& mark)
    {
        // The turn is left out, so stamps of one size at different angles share a single resampled
        // texture.
        const std::uint64_t key = (std::uint64_t(mark.mark->texture) << 32) ^ std::uint64_t(std::uint32_t(mark.sizeKey));
        if (const auto found = m_resized.find(key); found != m_resized.end())
            return &found->second;
        const StampTexture& texture = Texture(mark);
        const double scale = mark.Size() / std::max(texture.width, texture.height);
        const int width = std::max(1, int(std::lround(texture.width * scale)));
        const int height = std::max(1, int(std::lround(texture.height * scale)));
        CairoSurface sized(
            cairo_image_surface_create(m_colour ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_A8, width, height));
        if (cairo_surface_status(sized.get()) != CAIRO_STATUS_SUCCESS)
            return nullptr;
        const CairoContext cr(cairo_create(sized.get()));
        // Each axis has its own factor so that the texture fills the rounded size exactly. A 100 x
        // 33 texture at size 10 becomes 10 x 3, scaled by 0.1 across and 0.0909 down.
        cairo_scale(cr.get(), width / texture.width, height / texture.height);
        cairo_set_source_surface(cr.get(), texture.surface.get(), 0.0, 0.0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
        cairo_paint(cr.get());
        cairo_surface_flush(sized.get());
        // Drawn from the same budget as the stamps, so resampled textures leave less room for
        // them.
        m_keptBytes += std::size_t(width) * std::size_t(height) * (m_colour ? 4 : 1);
        return &m_resized.emplace(key, StampTexture{std::move(sized), double(width), double(height), m_colour})
                    .first->second;
    }

    // A stamp too large to keep: Cairo lays it on the scratch picture at its exact place and turn.
    void DrawOnCanvas(const DeviceMark& mark)
    {
        // Earlier stamps may have been written past Cairo, so it is told before it draws; the
        // flush at the end makes its result ready for the next direct write.
        cairo_surface_mark_dirty(m_canvas.get());
        const CairoContext cr(cairo_create(m_canvas.get()));
        DrawTurned(cr.get(), Texture(mark), mark.x - m_area.left, mark.y - m_area.top, mark.exactSize, mark.exactAngle,
                   std::clamp(mark.mark->opacity, 0.0, 1.0));
        cairo_surface_flush(m_canvas.get());
    }

    // The index was checked when the device marks were collected.
    const StampTexture& Texture(const DeviceMark& mark) const { return m_textures[mark.mark->texture]; }

    const std::vector<StampTexture>& m_textures;
    // In device pixels; the canvas's pixel (0, 0) is its left top corner.
    PixelRect m_area;
    bool m_colour;
    CairoSurface m_canvas;
    std::unordered_map<std::uint64_t, CairoSurface> m_stamps;
    std::unordered_map<std::uint64_t, StampTexture> m_resized;
    std::size_t m_keptBytes = 0;
};

// The clip in device pixels.
PixelRect DeviceClip(cairo_t* cr)
{
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    cairo_save(cr);
    // Clip extents come back in user units, so the identity matrix makes them device pixels. They
    // are rounded outwards to keep partly covered edge pixels.
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    return {int(std::floor(x1)), int(std::floor(y1)), int(std::ceil(x2)), int(std::ceil(y2))};
}

} // namespace

// Works under any invertible transform, skewed ones included. The size must be above zero, because
// a zero scale puts the context into an error state. A colour texture brings its own colours; a
// coverage texture lets the context's current source through.
void PaintStampDirect(cairo_t* cr, const StampTexture& texture, const StampMark& mark)
{
    const double scale = mark.size / std::max(texture.width, texture.height);
    const double opacity = std::min(mark.opacity, 1.0);
    cairo_save(cr);
    cairo_translate(cr, mark.at.x, mark.at.y);
    cairo_rotate(cr, mark.angle);
    cairo_scale(cr, scale, scale);
    const double x = -texture.width / 2.0;
    const double y = -texture.height / 2.0;
    if (texture.colour) {
        cairo_set_source_surface(cr, texture.surface.get(), x, y);
        cairo_paint_with_alpha(cr, opacity);
    } else if (opacity >= 1.0) {
        cairo_mask_surface(cr, texture.surface.get(), x, y);
    } else {
        // Masking takes no opacity of its own, so the masked source is drawn into a group and the
        // group is painted faded. The outer save and restore give the caller's source back
        // afterwards.
        cairo_push_group(cr);
        cairo_mask_surface(cr, texture.surface.get(), x, y);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, opacity);
    }
    cairo_restore(cr);
}

// False means nothing was painted and the caller must paint the marks another way. True means the
// work is done, even when no mark was usable or none reached the clip.
bool PaintStampsGathered(cairo_t* cr, const std::vector<StampTexture>& textures, const std::vector<StampMark>& marks)
{
    // Gathering relies on Over being associative: stamps combined first and then laid on the
    // target match stamps laid one by one, apart from rounding. Other operators do not generally
    // allow that.
    if (textures.empty() || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER ||
        cairo_surface_get_type(cairo_get_group_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const bool colour = textures.front().colour;
    // The scratch picture has a single format, so coverage and colour textures cannot share it.
    if (std::any_of(textures.begin(), textures.end(), [colour](const StampTexture& t) { return t.colour != colour; }))
        return false;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const std::optional<Similarity> similarity = SimilarityOf(matrix);
    if (!similarity)
        return false;

    std::vector<DeviceMark> device;
    device.reserve(marks.size());
    std::optional<PixelRect> reach;
    for (const StampMark& mark : marks) {
        // Unusable marks are dropped here, before their texture index is used; the negated test
        // also drops a NaN size.
        if (mark.texture >= textures.size() || !(mark.size > 0.0))
            continue;
        device.push_back(ToDevice(cr, *similarity, textures[mark.texture], mark));
        const PixelRect rect = device.back().Rect();
        reach = reach ? PixelRect{std::min(reach->left, rect.left), std::min(reach->top, rect.top),
                                  std::max(reach->right, rect.right), std::max(reach->bottom, rect.bottom)}
                      : rect;
    }
    if (!reach)
        return true;
    // Limited to the clip, so a long line seen through a small window needs only a small scratch
    // picture.
    const PixelRect area = reach->Intersect(DeviceClip(cr));
    if (area.Empty())
        return true;
    // Multiplied as doubles, since the product of two large sides could overflow an int. An area
    // of 8192 x 8192 is exactly the limit and still passes.
    if (double(area.right - area.left) * double(area.bottom - area.top) > kMaxCanvasPixels)
        return false;
    CGatheredLine line(textures, area, colour);
    if (!line.IsValid())
        return false;
    for (const DeviceMark& mark : device)
        line.Lay(mark);
    // The stamps were written straight to memory, so Cairo must drop anything it had cached of the
    // canvas.
    cairo_surface_mark_dirty(line.Canvas());

    cairo_save(cr);
    // The canvas is already in device pixels and must land one to one.
    cairo_identity_matrix(cr);
    if (colour) {
        cairo_set_source_surface(cr, line.Canvas(), area.left, area.top);
        cairo_paint(cr);
    } else {
        // The current source is applied once through the summed coverage. Cairo fixed its
        // placement when the source was set, so the identity matrix does not shift a pattern or
        // gradient.
        cairo_mask_surface(cr, line.Canvas(), area.left, area.top);
    }
    cairo_restore(cr);
    return true;
}

} // namespace OrvexGDI::detail
