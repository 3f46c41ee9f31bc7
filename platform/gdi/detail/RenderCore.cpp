#include "platform/gdi/detail/RenderCore.h"

#include "platform/gdi/detail/PixelRows.h"
#include "platform/gdi/detail/TextLayout.h"

#include "platform/gdi/BlendMode.h"
#include "platform/gdi/CairoBlend.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Verify.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace OrvexGDI::detail {

namespace {

RECT OutwardRect(double x1, double y1, double x2, double y2)
{
    auto clampInt = [](double v) { return static_cast<LONG>(std::clamp(v, -2.0e9, 2.0e9)); };
    return {clampInt(std::floor(x1)), clampInt(std::floor(y1)), clampInt(std::ceil(x2)), clampInt(std::ceil(y2))};
}

RECT PathBounds(cairo_t* cr)
{
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    return OutwardRect(x1, y1, x2, y2);
}

cairo_fill_rule_t FillRule(int fillMode)
{
    return fillMode == 2 ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

cairo_line_join_t JoinOf(int join)
{
    switch (join) {
    case CGDIPen::JoinMitre: return CAIRO_LINE_JOIN_MITER;
    case CGDIPen::JoinBevel: return CAIRO_LINE_JOIN_BEVEL;
    default: return CAIRO_LINE_JOIN_ROUND;
    }
}

cairo_line_cap_t CapOf(int cap)
{
    switch (cap) {
    case CGDIPen::CapButt: return CAIRO_LINE_CAP_BUTT;
    case CGDIPen::CapRound: return CAIRO_LINE_CAP_ROUND;
    default: return CAIRO_LINE_CAP_SQUARE;
    }
}

cairo_filter_t FilterOf(int quality)
{
    switch (quality) {
    case 0: return CAIRO_FILTER_NEAREST;
    case 1: return CAIRO_FILTER_BILINEAR;
    case 2: return CAIRO_FILTER_GOOD;
    default: return CAIRO_FILTER_BEST;
    }
}

// The filter for a picture drawn at scale device pixels to one of its own (the smaller of its two axes). Shrunk
// to less than half, bilinear sampling skips pixels and shows jagged edges: the good filter averages all it
// covers, as a picture reduced for its output shows, unless the fastest drawing is asked for.
cairo_filter_t PictureFilterOf(int quality, double scale)
{
    constexpr double kBilinearSmallestScale = 0.5;
    if (quality == 1 && scale < kBilinearSmallestScale)
        return CAIRO_FILTER_GOOD;
    return FilterOf(quality);
}

// Three box passes along rows, then columns: close to a Gaussian of the given reach.
void BoxBlurA8(unsigned char* data, int width, int height, int stride, int radius)
{
    std::vector<int> line(static_cast<size_t>(std::max(width, height)));
    auto pass = [&](int count, int step, unsigned char* start) {
        for (int i = 0; i < count; ++i)
            line[static_cast<size_t>(i)] = start[static_cast<ptrdiff_t>(i) * step];
        long sum = 0;
        const int window = 2 * radius + 1;
        auto at = [&](int i) { return line[static_cast<size_t>(std::clamp(i, 0, count - 1))]; };
        for (int i = -radius; i <= radius; ++i)
            sum += at(i);
        for (int i = 0; i < count; ++i) {
            start[static_cast<ptrdiff_t>(i) * step] = static_cast<unsigned char>((sum + window / 2) / window);
            sum += at(i + radius + 1) - at(i - radius);
        }
    };
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < height; ++y)
            pass(width, 1, data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            pass(height, stride, data + x);
    }
}

} // namespace

O2DLtGeneral Then(const O2DLtGeneral& a, const O2DLtGeneral& b)
{
    return O2DLtGeneral(b.GetM11() * a.GetM11() + b.GetM12() * a.GetM21(),
                        b.GetM11() * a.GetM12() + b.GetM12() * a.GetM22(),
                        b.GetM11() * a.GetM13() + b.GetM12() * a.GetM23() + b.GetM13(),
                        b.GetM21() * a.GetM11() + b.GetM22() * a.GetM21(),
                        b.GetM21() * a.GetM12() + b.GetM22() * a.GetM22(),
                        b.GetM21() * a.GetM13() + b.GetM22() * a.GetM23() + b.GetM23());
}

CairoPattern MaskFromBitmap(const CLtBitmap& mask)
{
    if (!mask.IsValid())
        return {};
    CairoSurface alpha(cairo_image_surface_create(CAIRO_FORMAT_A8, mask.GetWidth(), mask.GetHeight()));
    if (cairo_surface_status(alpha.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    cairo_surface_flush(alpha.get());
    unsigned char* data = cairo_image_surface_get_data(alpha.get());
    const int stride = cairo_image_surface_get_stride(alpha.get());
    const bool useAlpha = mask.HasAlphaChannel();
    for (int y = 0; y < mask.GetHeight(); ++y) {
        for (int x = 0; x < mask.GetWidth(); ++x) {
            const std::uint32_t argb = mask.GetPixelARGB(x, y);
            const std::uint32_t grey = (((argb >> 16) & 0xFF) * 299 + ((argb >> 8) & 0xFF) * 587 + (argb & 0xFF) * 114 + 500) / 1000;
            data[static_cast<ptrdiff_t>(y) * stride + x] = static_cast<unsigned char>(useAlpha ? argb >> 24 : grey);
        }
    }
    cairo_surface_mark_dirty(alpha.get());
    return CairoPattern(cairo_pattern_create_for_surface(alpha.get()));
}

CairoPattern TexturePattern(const CFill* texture, double scale, const O2DLtGeneral& worldToDevice)
{
    if (!texture || !(scale > 0.0) || !std::isfinite(scale))
        return {};
    const O2DLtGeneral scaled = Then(O2DLtGeneral(scale, 0.0, 0.0, 0.0, scale, 0.0), worldToDevice);
    return texture->CreatePattern(RECT{}, scaled);
}

RenderCore::RenderCore(CairoSurface surface, const CSize& deviceSize)
    : m_surface(std::move(surface))
    , m_cr(cairo_create(m_surface.get()))
    , m_size(deviceSize)
    , m_abort(MakePtr<AbortFlag>())
{
}

RenderCore::~RenderCore()
{
    // Groups left open would leave their drawing unpainted: close them so the surface is complete.
    Reset();
}

void RenderCore::Reset()
{
    while (!m_stack.empty()) {
        const Kind kind = m_stack.back().kind;
        Entry entry;
        if (kind == Kind::Group || kind == Kind::FeatherClip)
            PopGroup();
        else if (kind == Kind::BlendBackground)
            PopBlendBackground(true);
        else if (kind == Kind::Texture)
            PopTexture();
        else if (kind == Kind::Clip)
            PopClip();   // gives back Cairo's state too: a clip left there cut every later pass of this context
        else
            Pop(kind, entry);
    }
    m_world.clear();
    m_view = O2DLtGeneral();
    UpdateCurrent();
}

void RenderCore::SetAbortFlag(CPtr<AbortFlag> flag)
{
    m_abort = flag ? std::move(flag) : MakePtr<AbortFlag>();
}

void RenderCore::SetViewTransform(const O2DLtGeneral& worldToDevice)
{
    m_view = worldToDevice;
    UpdateCurrent();
}

void RenderCore::PushWorldTransform(const O2DLtGeneral& t)
{
    m_world.push_back(Then(t, GetWorldTransform()));
    UpdateCurrent();
}

bool RenderCore::PopWorldTransform()
{
    if (!OC_VERIFY(!m_world.empty()))
        return false;
    m_world.pop_back();
    UpdateCurrent();
    return true;
}

O2DLtGeneral RenderCore::GetWorldTransform() const { return m_world.empty() ? O2DLtGeneral() : m_world.back(); }

void RenderCore::UpdateCurrent()
{
    m_current = m_world.empty() ? m_view : Then(m_world.back(), m_view);
    m_currentMatrix = ToCairoMatrix(m_current);
}

bool RenderCore::Pop(Kind kind, Entry& out)
{
    if (!OC_VERIFY(!m_stack.empty() && m_stack.back().kind == kind))
        return false;
    out = std::move(m_stack.back());
    m_stack.pop_back();
    m_deviceClip.reset();
    return true;
}

void RenderCore::PushClip(const PathBuilder& path, int fillMode, double featherDevice)
{
    cairo_t* cr = Cairo();
    const cairo_matrix_t& m = m_currentMatrix;
    if (featherDevice > 0.0) {
        // A soft edge: the clip becomes the mask of a group, drawn sharp and then blurred.
        const CRect area = GetDeviceClipRect();
        CairoSurface alpha(cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(1L, long(area.Width())), std::max(1L, long(area.Height()))));
        if (cairo_surface_status(alpha.get()) == CAIRO_STATUS_SUCCESS) {
            {
                CairoContext mc(cairo_create(alpha.get()));
                cairo_translate(mc.get(), -area.left, -area.top);
                cairo_transform(mc.get(), &m);
                path(mc.get(), false);
                cairo_set_fill_rule(mc.get(), FillRule(fillMode));
                cairo_fill(mc.get());
            }
            cairo_surface_flush(alpha.get());
            BoxBlurA8(cairo_image_surface_get_data(alpha.get()), cairo_image_surface_get_width(alpha.get()),
                      cairo_image_surface_get_height(alpha.get()), cairo_image_surface_get_stride(alpha.get()),
                      std::max(1, static_cast<int>(std::lround(featherDevice / 3.0))));
            cairo_surface_mark_dirty(alpha.get());
            GroupOptions options;
            options.mask = CairoPattern(cairo_pattern_create_for_surface(alpha.get()));
            cairo_matrix_t shift;
            cairo_matrix_init_translate(&shift, -area.left, -area.top);
            cairo_pattern_set_matrix(options.mask.get(), &shift);
            PushGroup(std::move(options));
            m_stack.back().kind = Kind::FeatherClip;
            return;
        }
    }
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_matrix(cr, &m);
    path(cr, false);
    cairo_identity_matrix(cr);
    cairo_set_fill_rule(cr, FillRule(fillMode));
    cairo_clip(cr);
    m_stack.push_back(Entry(Kind::Clip));
    m_deviceClip.reset();
}

void RenderCore::PushDeviceClip(const CRect& device)
{
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    AppendRect(cr, device);
    cairo_clip(cr);
    m_stack.push_back(Entry(Kind::Clip));
    m_deviceClip.reset();
}

bool RenderCore::PopClip()
{
    if (!m_stack.empty() && m_stack.back().kind == Kind::FeatherClip) {
        m_stack.back().kind = Kind::Group;
        return PopGroup();
    }
    Entry entry;
    if (!Pop(Kind::Clip, entry))
        return false;
    cairo_restore(Cairo());
    return true;
}

CRect RenderCore::GetDeviceClipRect() const
{
    if (m_deviceClip)
        return *m_deviceClip;
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    const RECT r = OutwardRect(x1, y1, x2, y2);
    CRect clip(std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, m_size.cx),
               std::min<LONG>(r.bottom, m_size.cy));
    if (clip.IsRectEmpty())
        clip.SetRectEmpty();
    m_deviceClip = clip;
    return clip;
}

bool RenderCore::IsVisible(const CRect& world) const
{
    const cairo_matrix_t& m = m_currentMatrix;
    double xs[4] = {double(world.left), double(world.right), double(world.right), double(world.left)};
    double ys[4] = {double(world.top), double(world.top), double(world.bottom), double(world.bottom)};
    double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
    for (int i = 0; i < 4; ++i) {
        cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
        x1 = std::min(x1, xs[i]);
        y1 = std::min(y1, ys[i]);
        x2 = std::max(x2, xs[i]);
        y2 = std::max(y2, ys[i]);
    }
    const CRect clip = GetDeviceClipRect();
    return !clip.IsRectEmpty() && x2 >= clip.left && x1 <= clip.right && y2 >= clip.top && y1 <= clip.bottom;
}

void RenderCore::PushMarker(Marker kind)
{
    Entry entry(Kind::Marker);
    entry.marker = kind;
    m_stack.push_back(std::move(entry));
}

bool RenderCore::PopMarker(Marker kind)
{
    if (!OC_VERIFY(!m_stack.empty() && m_stack.back().kind == Kind::Marker && m_stack.back().marker == kind))
        return false;
    m_stack.pop_back();
    return true;
}

bool RenderCore::Snapshot(Entry& entry) const
{
    cairo_surface_t* target = cairo_get_group_target(Cairo());
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    cairo_surface_flush(target);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    CairoSurface copy(cairo_image_surface_create(cairo_image_surface_get_format(target), w, h));
    if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_surface_flush(copy.get());
    // Row by row: a surface over part of a larger buffer has a longer stride than its copy.
    const int stride = cairo_image_surface_get_stride(target);
    const int copyStride = cairo_image_surface_get_stride(copy.get());
    const size_t rowBytes = static_cast<size_t>(std::min(stride, copyStride));
    const unsigned char* from = cairo_image_surface_get_data(target);
    unsigned char* to = cairo_image_surface_get_data(copy.get());
    for (int y = 0; y < h; ++y)
        std::memcpy(to + static_cast<size_t>(y) * copyStride, from + static_cast<size_t>(y) * stride, rowBytes);
    cairo_surface_mark_dirty(copy.get());
    double ox = 0.0, oy = 0.0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    entry.backdrop = std::move(copy);
    entry.backdropX = -ox;
    entry.backdropY = -oy;
    return true;
}

void RenderCore::PaintBackdrop(const Entry& entry) const
{
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, entry.backdrop.get(), entry.backdropX, entry.backdropY);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

void RenderCore::PushGroup(GroupOptions options)
{
    Entry entry(Kind::Group);
    // A group with a blend mode of its own is made alone and then blended onto what lies below: started from
    // the backdrop it would replace it, and its mode would never apply. Its children then blend among
    // themselves only, which is exact while they are drawn normally.
    const bool blendsAsAWhole = options.blend > Fill::Normal && options.blend < Fill::Erase && !options.knockout;
    const bool needsBackdrop = !options.isolated && !blendsAsAWhole;
    entry.options = std::move(options);
    if (needsBackdrop && !Snapshot(entry))
        entry.options.isolated = true;   // vector targets keep no pixels to start from
    cairo_push_group_with_content(Cairo(), CAIRO_CONTENT_COLOR_ALPHA);
    if (entry.backdrop)
        PaintBackdrop(entry);
    m_stack.push_back(std::move(entry));
    m_deviceClip.reset();
}

bool RenderCore::PopGroup()
{
    Entry entry;
    if (!Pop(Kind::Group, entry))
        return false;
    cairo_t* cr = Cairo();
    CairoPattern group(cairo_pop_group(cr));
    cairo_save(cr);
    cairo_identity_matrix(cr);
    const GroupOptions& o = entry.options;
    // A group that started from the backdrop already holds it: it replaces the backdrop, faded by opacity.
    const cairo_operator_t op = entry.backdrop ? CAIRO_OPERATOR_SOURCE : CairoOperatorForBlendMode(o.blend);
    if (o.mask && o.opacity < 255) {
        cairo_push_group(cr);
        cairo_set_source(cr, group.get());
        cairo_paint_with_alpha(cr, o.opacity / 255.0);
        group = CairoPattern(cairo_pop_group(cr));
    }
    cairo_set_source(cr, group.get());
    cairo_set_operator(cr, op);
    if (o.mask)
        cairo_mask(cr, o.mask.get());
    else
        cairo_paint_with_alpha(cr, o.opacity / 255.0);
    cairo_restore(cr);
    return true;
}

void RenderCore::PushBlendBackground(const CRect& device)
{
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    AppendRect(cr, device);
    cairo_clip(cr);
    Entry entry(Kind::BlendBackground);
    Snapshot(entry);
    cairo_push_group_with_content(cr, CAIRO_CONTENT_COLOR_ALPHA);
    if (entry.backdrop)
        PaintBackdrop(entry);
    m_stack.push_back(std::move(entry));
    m_deviceClip.reset();
}

bool RenderCore::PopBlendBackground(bool apply)
{
    Entry entry;
    if (!Pop(Kind::BlendBackground, entry))
        return false;
    cairo_t* cr = Cairo();
    CairoPattern group(cairo_pop_group(cr));
    if (apply) {
        // Still inside the rectangle's clip: the copy replaces the backdrop there and nowhere else.
        cairo_identity_matrix(cr);
        cairo_set_source(cr, group.get());
        cairo_set_operator(cr, entry.backdrop ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    return true;
}

void RenderCore::PushTexture(CairoPattern texture, bool shade)
{
    Entry entry(Kind::Texture);
    entry.texture = std::move(texture);
    entry.shade = shade;
    cairo_push_group_with_content(Cairo(), CAIRO_CONTENT_COLOR_ALPHA);
    m_stack.push_back(std::move(entry));
    m_deviceClip.reset();
}

bool RenderCore::PopTexture()
{
    Entry entry;
    if (!Pop(Kind::Texture, entry))
        return false;
    cairo_t* cr = Cairo();
    const CairoPattern drawing(cairo_pop_group(cr));
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    if (!entry.texture) {
        cairo_set_source(cr, drawing.get());
        cairo_paint(cr);
    } else if (!entry.shade) {
        cairo_set_source(cr, drawing.get());
        cairo_mask(cr, entry.texture.get());
    } else {
        // Colour times t with the coverage kept: the drawing faded by t, plus black over what the fading
        // took away.
        cairo_push_group(cr);
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        cairo_mask(cr, drawing.get());
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_mask(cr, entry.texture.get());
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_set_source(cr, drawing.get());
        cairo_mask(cr, entry.texture.get());
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    return true;
}

const RenderCore::Entry* RenderCore::KnockoutGroup() const
{
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        if (it->kind == Kind::Group)
            return it->options.knockout ? &*it : nullptr;
        // A texture's drawing is composited as one: a knockout outside it does not reach in.
        if (it->kind == Kind::BlendBackground || it->kind == Kind::Texture)
            return nullptr;
    }
    return nullptr;
}

namespace {

// Whether mask is one opacity everywhere; alpha is then that opacity.
bool IsUniformMask(cairo_pattern_t* mask, double& alpha)
{
    double r = 0, g = 0, b = 0;
    return cairo_pattern_get_type(mask) == CAIRO_PATTERN_TYPE_SOLID
           && cairo_pattern_get_rgba(mask, &r, &g, &b, &alpha) == CAIRO_STATUS_SUCCESS;
}

// source with every colour's alpha multiplied by alpha: solid colours and gradients only (null otherwise).
CairoPattern FadedCopy(cairo_pattern_t* source, double alpha)
{
    double r = 0, g = 0, b = 0, a = 0;
    CairoPattern faded;
    switch (cairo_pattern_get_type(source)) {
    case CAIRO_PATTERN_TYPE_SOLID:
        cairo_pattern_get_rgba(source, &r, &g, &b, &a);
        return CairoPattern(cairo_pattern_create_rgba(r, g, b, a * alpha));
    case CAIRO_PATTERN_TYPE_LINEAR: {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_pattern_get_linear_points(source, &x0, &y0, &x1, &y1);
        faded = CairoPattern(cairo_pattern_create_linear(x0, y0, x1, y1));
        break;
    }
    case CAIRO_PATTERN_TYPE_RADIAL: {
        double x0 = 0, y0 = 0, r0 = 0, x1 = 0, y1 = 0, r1 = 0;
        cairo_pattern_get_radial_circles(source, &x0, &y0, &r0, &x1, &y1, &r1);
        faded = CairoPattern(cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1));
        break;
    }
    default:
        return {};
    }
    int count = 0;
    cairo_pattern_get_color_stop_count(source, &count);
    for (int i = 0; i < count; ++i) {
        double offset = 0;
        cairo_pattern_get_color_stop_rgba(source, i, &offset, &r, &g, &b, &a);
        cairo_pattern_add_color_stop_rgba(faded.get(), offset, r, g, b, a * alpha);
    }
    cairo_matrix_t m;
    cairo_pattern_get_matrix(source, &m);
    cairo_pattern_set_matrix(faded.get(), &m);
    cairo_pattern_set_extend(faded.get(), cairo_pattern_get_extend(source));
    cairo_pattern_set_filter(faded.get(), cairo_pattern_get_filter(source));
    return faded;
}

} // namespace

namespace {

using PathHolder = std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)>;

// The device rectangle that filling the current (device-space) path covers.
cairo_rectangle_t FillInk(cairo_t* cr)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    return {x1, y1, x2 - x1, y2 - y1};
}

// The device rectangle that stroking the current path under matrix m with the context's line settings covers.
cairo_rectangle_t StrokeInk(cairo_t* cr, const cairo_matrix_t& m)
{
    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    double xs[4] = {x1, x2, x1, x2};
    double ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i)
        cairo_user_to_device(cr, &xs[i], &ys[i]);
    cairo_restore(cr);
    const double left = *std::min_element(xs, xs + 4);
    const double top = *std::min_element(ys, ys + 4);
    return {left, top, *std::max_element(xs, xs + 4) - left, *std::max_element(ys, ys + 4) - top};
}

std::optional<cairo_rectangle_t> NoInk() { return std::nullopt; }

} // namespace

// The shape's path in device space: built once and kept for the next pass when the fill's path is the line's.
struct RenderCore::ShapePath {
    enum class Held { None, Fill, Line };

    ShapePath(const PathBuilder& builder, const ShapeStyle& style, const O2DLtGeneral& worldToDevice,
              const cairo_matrix_t& worldToDeviceMatrix)
        : build(builder)
        , fillUnclosed(style.fillUnclosed)
        , shared(style.fillUnclosed || style.allClosed)
        , toDevice(worldToDevice)
        , m(worldToDeviceMatrix)
    {
    }

    const PathBuilder& build;
    const bool fillUnclosed;       // the fill's path keeps open curves (closing them)
    const bool shared;             // the fill's path is the line's
    const O2DLtGeneral toDevice;
    const cairo_matrix_t m;
    Held held = Held::None;

    // Makes the current path of cr the fill's or the line's.
    void Use(cairo_t* cr, bool forFill)
    {
        const Held want = forFill ? Held::Fill : Held::Line;
        if (held == want || (shared && held != Held::None))
            return;
        cairo_new_path(cr);
        cairo_set_matrix(cr, &m);
        build(cr, forFill && !fillUnclosed);
        cairo_identity_matrix(cr);
        held = want;
        bounds.reset();
    }

    // The bounds of the held path in world units, for a paint that asks for them (while it is the current path).
    // Flat colours do not, and reading the extents of curves is not free.
    RECT BoundsFor(cairo_t* cr, const Paint& paint)
    {
        if (!paint.UsesBounds())
            return RECT{};
        if (!bounds) {
            cairo_set_matrix(cr, &m);
            bounds = PathBounds(cr);
            cairo_identity_matrix(cr);
        }
        return *bounds;
    }

private:
    std::optional<RECT> bounds;
};

template <class Draw, class Ink>
void RenderCore::PaintPass(const Paint& paint, const RECT& bounds, const O2DLtGeneral& toDevice, bool keepPath,
                           const Draw& draw, const Ink& ink)
{
    cairo_t* cr = Cairo();
    if (const Entry* knockout = KnockoutGroup()) {
        // Within a knockout group a drawing first uncovers the group's starting backdrop under itself.
        cairo_save(cr);
        if (knockout->backdrop) {
            cairo_set_source_surface(cr, knockout->backdrop.get(), knockout->backdropX, knockout->backdropY);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        } else {
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        }
        draw(true);
        cairo_restore(cr);
    }
    const CairoPattern mask = paint.MakeMask(bounds, toDevice);
    const cairo_operator_t op = CairoOperatorForBlendMode(paint.GetBlendMode());
    if (!mask) {
        if (!paint.SetSource(cr, bounds, toDevice))
            return;
        cairo_set_operator(cr, op);
        draw(keepPath);
        return;
    }
    // One opacity over the whole shape (a flat transparency) needs no group when the source can carry it.
    double uniform = 1.0;
    if (IsUniformMask(mask.get(), uniform)) {
        if (!paint.SetSource(cr, bounds, toDevice))
            return;
        if (const CairoPattern faded = FadedCopy(cairo_get_source(cr), uniform)) {
            cairo_set_source(cr, faded.get());
            cairo_set_operator(cr, op);
            draw(keepPath);
            return;
        }
    }
    // A group is as large as the clip: limit it to the ink so that a small transparent shape does not
    // composite the whole surface.
    cairo_save(cr);
    if (const std::optional<cairo_rectangle_t> area = ink()) {
        const PathHolder path(cairo_copy_path(cr), &cairo_path_destroy);
        cairo_new_path(cr);
        cairo_rectangle(cr, std::floor(area->x) - 1, std::floor(area->y) - 1, std::ceil(area->width) + 3,
                        std::ceil(area->height) + 3);
        cairo_clip(cr);
        cairo_append_path(cr, path.get());
    }
    cairo_push_group(cr);
    if (paint.SetSource(cr, bounds, toDevice)) {
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        draw(keepPath);
    }
    cairo_pop_group_to_source(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, op);
    cairo_mask(cr, mask.get());
    cairo_restore(cr);
}

void RenderCore::StrokeWithStyle(const CLineStyle& style, ShapePath& path, bool keepPath)
{
    cairo_t* cr = Cairo();
    const PathHolder kept(keepPath ? cairo_copy_path(cr) : nullptr, &cairo_path_destroy);
    cairo_pattern_t* source = cairo_pattern_reference(cairo_get_source(cr));
    cairo_set_matrix(cr, &path.m);
    style.Stroke(cr, source);
    cairo_identity_matrix(cr);
    cairo_pattern_destroy(source);
    if (!kept) {
        path.held = ShapePath::Held::None;
        return;
    }
    cairo_new_path(cr);
    cairo_append_path(cr, kept.get());
}

void RenderCore::FillPass(ShapePath& path, const ShapeStyle& style, bool keepPath)
{
    cairo_t* cr = Cairo();
    path.Use(cr, true);
    const RECT bounds = path.BoundsFor(cr, style.brush->GetPaint());
    cairo_set_fill_rule(cr, FillRule(style.fillMode));
    if (style.text && style.textFont) {
        const cairo_matrix_t m = path.m;
        PaintPass(style.brush->GetPaint(), bounds, path.toDevice, true,
                  [cr, &style, &m](bool) { ShowRun(cr, *style.textFont, *style.text, m); },
                  [cr] { return std::optional<cairo_rectangle_t>(FillInk(cr)); });
    } else {
        PaintPass(style.brush->GetPaint(), bounds, path.toDevice, true, [cr](bool) { cairo_fill_preserve(cr); },
                  [cr] { return std::optional<cairo_rectangle_t>(FillInk(cr)); });
    }
    const CLineStyle* edge = style.brush->GetEdge();
    if (!edge)
        return;
    path.Use(cr, false);
    PaintPass(style.brush->GetPaint(), bounds, path.toDevice, keepPath,
              [this, edge, &path](bool keep) { StrokeWithStyle(*edge, path, keep); }, NoInk);
}

void RenderCore::StrokePass(ShapePath& path, const CGDIPen& pen, bool keepPath)
{
    cairo_t* cr = Cairo();
    path.Use(cr, false);
    const RECT bounds = path.BoundsFor(cr, pen.GetPaint());
    if (const CLineStyle* lineStyle = pen.GetLineStyle()) {
        PaintPass(pen.GetPaint(), bounds, path.toDevice, keepPath,
                  [this, lineStyle, &path](bool keep) { StrokeWithStyle(*lineStyle, path, keep); }, NoInk);
        return;
    }
    const bool hairline = pen.GetWidth() <= 0.0;
    cairo_set_line_width(cr, hairline ? 1.0 : pen.GetWidth());
    cairo_set_line_join(cr, JoinOf(pen.GetJoin()));
    cairo_set_line_cap(cr, CapOf(pen.GetCap()));
    cairo_set_miter_limit(cr, std::clamp(pen.GetMitreLimit(), 1.0, 16.0));
    const auto& dashes = pen.GetDashes();
    cairo_set_dash(cr, dashes.empty() ? nullptr : dashes.data(), static_cast<int>(dashes.size()), 0.0);
    const cairo_matrix_t identity{1, 0, 0, 1, 0, 0};
    const cairo_matrix_t& m = hairline ? identity : path.m;
    // The width (and dashes) are read against the matrix in force when stroking. Stroking in device space at a
    // scaled width would be faster, but Cairo rounds joins and bends by the width in the space it strokes in,
    // so lines would change by some levels along curves.
    PaintPass(pen.GetPaint(), bounds, path.toDevice, keepPath, [cr, &m, hairline](bool) {
        if (!hairline)
            cairo_set_matrix(cr, &m);
        cairo_stroke_preserve(cr);
        cairo_identity_matrix(cr);
    }, [cr, &m] { return std::optional<cairo_rectangle_t>(StrokeInk(cr, m)); });
}

void RenderCore::DrawShape(const PathBuilder& build, const ShapeStyle& style)
{
    if (IsAborting())
        return;
    const bool fill = style.brush && !style.brush->IsNull();
    const bool line = style.pen && !style.pen->IsNull();
    if (!fill && !line)
        return;
    cairo_t* cr = Cairo();
    ShapePath path(build, style, m_current, m_currentMatrix);
    cairo_save(cr);
    cairo_set_antialias(cr, m_antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    const bool lineFirst = line && style.pen->GetLineStyle() && style.pen->GetLineStyle()->IsBehindFill();
    if (lineFirst)
        StrokePass(path, *style.pen, fill && path.shared);
    if (fill)
        FillPass(path, style, line && !lineFirst);
    if (line && !lineFirst)
        StrokePass(path, *style.pen, false);
    cairo_new_path(cr);
    cairo_restore(cr);
}

CairoSurface RenderCore::SurfaceWithJpeg(const CLtBitmap& bitmap, const QByteArray& jpeg)
{
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.GetWidth(), bitmap.GetHeight()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < bitmap.GetHeight(); ++y)
    {
        RowSource row;
        row.format = bitmap.GetFormat();
        row.row = bitmap.GetRowData(y);
        row.palette = bitmap.GetPalette().data();
        row.paletteSize = static_cast<int>(bitmap.GetPalette().size());
        row.alphaRow = bitmap.GetAlphaPlaneRow(y);
        ReadRowBGRA(row, bitmap.GetWidth(), data + static_cast<size_t>(y) * stride);
    }
    cairo_surface_mark_dirty(surface.get());
    AttachJpeg(surface.get(), jpeg);
    return surface;
}

namespace {

// Hands bytes to Cairo as a surface's MIME data of kind; Cairo frees them with the surface.
void AttachMimeData(cairo_surface_t* surface, const char* kind, const QByteArray& bytes)
{
    auto* held = new QByteArray(bytes);
    const cairo_status_t status = cairo_surface_set_mime_data(
        surface, kind, reinterpret_cast<const unsigned char*>(held->constData()),
        static_cast<unsigned long>(held->size()), [](void* data) { delete static_cast<QByteArray*>(data); }, held);
    if (status != CAIRO_STATUS_SUCCESS)
        delete held;
}

// Who a picture is to Cairo's PDF writer, which writes pictures of the same identity once per file and refers to
// that one wherever they are drawn: each draw of a photo makes a surface of its own, so without it a photo drawn
// under several clips, or on several pages, went into the file as often as it was drawn. The identity is the
// file's contents with the size it is drawn at, never an address that a later picture could be given.
QByteArray PictureIdentity(const QByteArray& jpeg, int width, int height)
{
    return QByteArrayLiteral("mivora-jpeg-") + QCryptographicHash::hash(jpeg, QCryptographicHash::Sha1).toHex() + '-'
           + QByteArray::number(width) + 'x' + QByteArray::number(height);
}

} // namespace

void RenderCore::AttachJpeg(cairo_surface_t* surface, const QByteArray& jpeg)
{
    AttachMimeData(surface, CAIRO_MIME_TYPE_JPEG, jpeg);
    AttachMimeData(surface, CAIRO_MIME_TYPE_UNIQUE_ID,
                   PictureIdentity(jpeg, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)));
}

bool RenderCore::DrawPictureFile(const QByteArray& jpeg, const CSize& pixels, const CRect& world, int quality,
                                 const CGDIBrush* brush)
{
    if (!m_carriesFiles || !m_embedsFiles || jpeg.isEmpty() || pixels.cx <= 0 || pixels.cy <= 0)
        return false;
    if (IsAborting() || world.Width() == 0 || world.Height() == 0)
        return true;
    // The pixels are never written: the output embeds the file, and Cairo reads an image's pixels only where
    // it has to rasterise, which the publisher finds out first and then draws the page from decoded pictures.
    // Untouched, the memory of the surface is never taken either.
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels.cx, pixels.cy));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    AttachJpeg(surface.get(), jpeg);
    PaintPicture(surface.get(), pixels.cx, pixels.cy, true, world, quality, brush, nullptr);
    // Kept with the drawing: a recording that outlives its picture's surface would copy the pixels.
    m_carried.push_back(std::move(surface));
    return true;
}

void RenderCore::DrawBitmap(const CLtBitmap& bitmap, const CRect& world, int quality, const CGDIBrush* brush,
                            const CGDIPen* pen)
{
    if (IsAborting())
        return;
    if (world.Width() == 0 || world.Height() == 0)
        return;
    // PDF output embeds a JPEG's file instead of its pixels. The pixels go along too (Cairo may need them for
    // parts it flattens), in a surface of their own that lives only as long as the page refers to it.
    const QByteArray jpeg = m_embedsFiles ? bitmap.GetSourceJpeg() : QByteArray();
    const CairoSurface surface = jpeg.isEmpty() ? bitmap.GetSurface() : SurfaceWithJpeg(bitmap, jpeg);
    if (!surface)
        return;
    PaintPicture(surface.get(), bitmap.GetWidth(), bitmap.GetHeight(), !jpeg.isEmpty(), world, quality, brush, pen);
}

namespace {

// The pixel border an edge of a sharp picture reaches out to: its start down, its end up; an edge within
// rounding of a border stays on it.
double OutwardPixelEdge(double edge, bool start)
{
    constexpr double kOnBorder = 1e-4;
    return start ? std::floor(edge + kOnBorder) : std::ceil(edge - kOnBorder);
}

} // namespace

// With the device's matrix current: the picture's path becomes the whole pixels it touches, and its samples
// are spread evenly over them.
void RenderCore::CoverTouchedPixels(cairo_t* cr, const cairo_matrix_t& m, const cairo_matrix_t& pictureSpace,
                                    const CRect& world, int width, int height)
{
    double x0 = world.left, y0 = world.top, x1 = world.right, y1 = world.bottom;
    cairo_matrix_transform_point(&m, &x0, &y0);
    cairo_matrix_transform_point(&m, &x1, &y1);
    const double left = OutwardPixelEdge(x0, x0 < x1), right = OutwardPixelEdge(x1, x1 < x0);
    const double top = OutwardPixelEdge(y0, y0 < y1), bottom = OutwardPixelEdge(y1, y1 < y0);
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom) ||
        left == right || top == bottom || width <= 0 || height <= 0)
        return;
    cairo_new_path(cr);
    cairo_rectangle(cr, std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
    cairo_matrix_t samples;
    cairo_matrix_init(&samples, width / (right - left), 0, 0, height / (bottom - top), -left * width / (right - left),
                      -top * height / (bottom - top));
    // The pattern reads from the space the picture was set in: from there to the device, then to the samples.
    cairo_matrix_t pattern;
    cairo_matrix_multiply(&pattern, &pictureSpace, &samples);
    cairo_pattern_set_matrix(cairo_get_source(cr), &pattern);
}

void RenderCore::PaintPicture(cairo_surface_t* surface, int width, int height, bool embedsFile, const CRect& world,
                              int quality, const CGDIBrush* brush, const CGDIPen* pen)
{
    cairo_t* cr = Cairo();
    const O2DLtGeneral t = GetCurrentTransform();
    const cairo_matrix_t m = ToCairoMatrix(t);
    cairo_save(cr);
    cairo_set_antialias(cr, m_antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_matrix(cr, &m);
    cairo_new_path(cr);
    AppendRect(cr, world);
    cairo_translate(cr, world.left, world.top);
    cairo_scale(cr, double(world.Width()) / width, double(world.Height()) / height);
    cairo_set_source_surface(cr, surface, 0.0, 0.0);
    // The picture's pixels are fixed to this space.
    cairo_matrix_t pictureSpace;
    cairo_get_matrix(cr, &pictureSpace);
    // Cairo's PDF writer pads an extended picture by copying its pixels, which loses the embedded file.
    cairo_pattern_set_extend(cairo_get_source(cr), embedsFile ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
    const double scale = std::min(std::hypot(m.xx, m.yx) * world.Width() / width,
                                  std::hypot(m.xy, m.yy) * world.Height() / height);
    cairo_pattern_set_filter(cairo_get_source(cr), m_antialias ? PictureFilterOf(quality, std::fabs(scale))
                                                               : CAIRO_FILTER_NEAREST);
    CairoPattern mask = brush ? brush->GetPaint().MakeMask(world, t) : CairoPattern();
    cairo_identity_matrix(cr);
    // A sharp picture upright on pixels covers every pixel it touches, its samples spread evenly over them, as
    // the file's own drawing does, rather than fading the pixels its edges cut: a stencil or a black-and-white
    // scan placed between pixels keeps its hard edges and its rows and columns where the file draws them.
    const bool upright = std::abs(m.xy) < 1e-9 && std::abs(m.yx) < 1e-9;
    if (quality == 0 && m_antialias && upright &&
        cairo_surface_get_type(cairo_get_group_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE)
        CoverTouchedPixels(cr, m, pictureSpace, world, width, height);
    if (mask) {
        cairo_push_group(cr);
        cairo_pattern_t* picture = cairo_pattern_reference(cairo_get_source(cr));
        cairo_set_source(cr, picture);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(picture);
        cairo_pop_group_to_source(cr);
        cairo_mask(cr, mask.get());
    } else {
        cairo_fill_preserve(cr);
    }
    cairo_restore(cr);
    if (pen && !pen->IsNull()) {
        ShapeStyle style;
        style.pen = pen;
        style.allClosed = true;
        DrawShape([&world](cairo_t* c, bool) { AppendRect(c, world); }, style);
    }
}

void RenderCore::Clear(COLORREF colour, BYTE alpha)
{
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0, alpha / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace OrvexGDI::detail
