#include "platform/gdi/FillBitmap.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/gdi/detail/ColourProps.h"
#include "platform/gdi/detail/FillPaint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"

#include <QHashFunctions>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillBitmap, "CFillBitmap")

namespace {

constexpr const char* kBitmap = "Bitmap";
constexpr const char* kRecolour = "Recolour";

bool SamePicture(const CLtBitmap* a, const CLtBitmap* b)
{
    if (a == b)
        return true;
    return a && b && *a == *b;
}

std::uint32_t StraightFromPremultiplied(std::uint32_t p)
{
    const std::uint32_t a = p >> 24;
    if (a == 0 || a == 255)
        return a == 0 ? 0 : p;
    const auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | channel((p >> 16) & 0xFF) << 16 | channel((p >> 8) & 0xFF) << 8 | channel(p & 0xFF);
}

} // namespace

CFillBitmap::CFillBitmap() { SetDefaultControls(GetDefaultControlRect()); }

CFillBitmap::CFillBitmap(const CFillBitmap& other) = default;
CFillBitmap& CFillBitmap::operator=(const CFillBitmap& other) = default;
CFillBitmap::~CFillBitmap() = default;

std::unique_ptr<CFill> CFillBitmap::Clone() const { return std::make_unique<CFillBitmap>(*this); }

void CFillBitmap::SetBitmapForFill(const CPtr<CLtBitmap>& bitmap)
{
    m_bitmap = bitmap;
    m_cached = nullptr;
}

void CFillBitmap::SetControls(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& p2)
{
    m_controls = {p0, p1, p2};
}

void CFillBitmap::SetControlsForTiling(const O2DDblPoint& origin, const O2DDblPoint& xEdge, const O2DDblPoint& yEdge)
{
    m_controls = detail::CentredFrameOf({origin, xEdge, yEdge});
}

std::vector<O2DDblPoint> CFillBitmap::GetControlsForTiling() const { return detail::CornerFrameOf(m_controls); }

std::vector<O2DDblPoint> CFillBitmap::StoredFromControls(const std::vector<O2DDblPoint>& controls) const
{
    return detail::CornerFrameOf(controls);
}

std::vector<O2DDblPoint> CFillBitmap::ControlsFromStored(const std::vector<O2DDblPoint>& stored) const
{
    return detail::CentredFrameOf(stored);
}

const ColourIntPairs* CFillBitmap::GetGradientRecolour() const { return m_recolour ? &*m_recolour : nullptr; }

void CFillBitmap::SetGradientRecolour(const ColourIntPairs* keys)
{
    if (keys && !keys->IsEmpty())
        m_recolour = *keys;
    else
        m_recolour.reset();
    m_cached = nullptr;
}

std::unique_ptr<CFill> CFillBitmap::TweenSameKind(const CFill& other, const OCInterpolater& interp) const
{
    if (!IsUntransformedEqual(other))
        return nullptr;
    return CFill::TweenSameKind(other, interp);
}

std::vector<O2DDblPoint> CFillBitmap::MakeDefaultControls(const CRect& r) const
{
    return detail::CentredFrameOf(
        {{double(r.left), double(r.top)}, {double(r.right), double(r.top)}, {double(r.left), double(r.bottom)}});
}

std::uint32_t CFillBitmap::PaintPixel(std::uint32_t argb) const
{
    detail::Rgba c{((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                   (argb >> 24) / 255.0};
    if (m_recolour) {
        const int intensity = (299 * int((argb >> 16) & 0xFF) + 587 * int((argb >> 8) & 0xFF)
                               + 114 * int(argb & 0xFF) + 500) / 1000;
        const detail::Rgba key = detail::GradientRamp::Evaluate(detail::StopsOf(*this, *m_recolour), intensity / 255.0);
        c = {key.r, key.g, key.b, c.a * key.a};
        return detail::PremultipliedPixel(c);
    }
    const double keep = 1.0 - GetShade() / 100.0;
    return detail::PremultipliedPixel({c.r * keep, c.g * keep, c.b * keep, c.a * (GetAlpha() / 255.0)});
}

void CFillBitmap::UpdateCache()
{
    if (!m_bitmap || !m_recolour) {
        m_cached = m_bitmap;
        return;
    }
    CPtr<CLtBitmap> recoloured = CLtBitmap::Create(m_bitmap->GetSize(), Kernel::SupportedFormat::BGRA32);
    if (!recoloured) {
        m_cached = nullptr;
        return;
    }
    for (int y = 0; y < m_bitmap->GetHeight(); ++y) {
        std::uint8_t* row = recoloured->GetRowData(y);
        for (int x = 0; x < m_bitmap->GetWidth(); ++x, row += 4) {
            const std::uint32_t argb = StraightFromPremultiplied(PaintPixel(m_bitmap->GetPixelARGB(x, y)));
            row[0] = std::uint8_t(argb);
            row[1] = std::uint8_t(argb >> 8);
            row[2] = std::uint8_t(argb >> 16);
            row[3] = std::uint8_t(argb >> 24);
        }
    }
    recoloured->SetTransparent(true);
    m_cached = recoloured;
}

bool CFillBitmap::IsUntransformedEqual(const CFill& other) const
{
    const auto* bitmap = dynamic_cast<const CFillBitmap*>(&other);
    return bitmap && CFill::IsUntransformedEqual(other) && m_invertedTiling == bitmap->m_invertedTiling
           && m_recolour == bitmap->m_recolour && SamePicture(m_bitmap.get(), bitmap->m_bitmap.get());
}

size_t CFillBitmap::GetHash() const { return qHashMulti(CFill::GetHash(), PaintHash()); }

size_t CFillBitmap::PaintHash() const
{
    size_t seed = qHashMulti(0, GetFillType(), GetAlpha(), GetShade(), m_invertedTiling, quintptr(m_bitmap.get()),
                             m_bitmap ? m_bitmap->GetChangeCount() : 0);
    if (m_recolour) {
        for (const CColourIntPair& key : *m_recolour)
            seed = qHashMulti(seed, key.GetPos(), key.GetColour().GetHash());
    }
    return seed;
}

void CFillBitmap::SetFrom(const CFill& other)
{
    CFill::SetFrom(other);
    if (const auto* bitmap = dynamic_cast<const CFillBitmap*>(&other)) {
        m_invertedTiling = bitmap->m_invertedTiling;
        m_recolour = bitmap->m_recolour;
        m_cached = nullptr;
    }
}

bool CFillBitmap::Accept(CColourVisitor& visitor)
{
    bool any = false;
    if (m_recolour) {
        for (CColourIntPair& key : *m_recolour)
            any = key.GetColour().Accept(visitor) || any;
    }
    return any;
}

detail::CairoPattern CFillBitmap::CreatePattern(const RECT&, const O2DLtGeneral& toDevice) const
{
    if (!m_bitmap || m_bitmap->GetWidth() <= 0 || m_bitmap->GetHeight() <= 0)
        return {};
    if (m_controls.size() != 3)
        return {};
    const std::vector<O2DDblPoint> corner = detail::CornerFrameOf(m_controls);
    const std::optional<cairo_matrix_t> frame = detail::FrameFromUnit(corner[0], corner[1], corner[2]);
    const std::optional<cairo_matrix_t> toFrame = frame ? detail::Inverse(detail::Then(*frame, detail::ToCairo(toDevice)))
                                                        : std::nullopt;
    if (!toFrame)
        return {};
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    // The picture as painted depends neither on the tiling nor on where it is drawn.
    detail::CairoPattern pattern = m_texture.Get(PaintHash(), RECT{}, identity, [this] {
        const detail::CairoSurface source = m_bitmap->GetSurface();
        if (!source)
            return detail::CairoPattern();
        const int width = cairo_image_surface_get_width(source.get());
        const int height = cairo_image_surface_get_height(source.get());
        detail::CairoSurface painted(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        if (cairo_surface_status(painted.get()) != CAIRO_STATUS_SUCCESS)
            return detail::CairoPattern();
        cairo_surface_flush(source.get());
        cairo_surface_flush(painted.get());
        const unsigned char* from = cairo_image_surface_get_data(source.get());
        unsigned char* to = cairo_image_surface_get_data(painted.get());
        const int fromStride = cairo_image_surface_get_stride(source.get());
        const int toStride = cairo_image_surface_get_stride(painted.get());
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(from + ptrdiff_t(y) * fromStride);
            auto* out = reinterpret_cast<std::uint32_t*>(to + ptrdiff_t(y) * toStride);
            for (int x = 0; x < width; ++x)
                out[x] = PaintPixel(StraightFromPremultiplied(in[x]));
        }
        cairo_surface_mark_dirty(painted.get());
        detail::CairoPattern made(cairo_pattern_create_for_surface(painted.get()));
        cairo_pattern_set_extend(made.get(), m_invertedTiling ? CAIRO_EXTEND_REFLECT : CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(made.get(), CAIRO_FILTER_GOOD);
        return made;
    });
    if (!pattern)
        return {};
    cairo_surface_t* surface = nullptr;
    cairo_pattern_get_surface(pattern.get(), &surface);
    cairo_matrix_t scale;
    cairo_matrix_init_scale(&scale, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const cairo_matrix_t toPixels = detail::Then(*toFrame, scale);
    cairo_pattern_set_matrix(pattern.get(), &toPixels);
    return pattern;
}

bool CFillBitmap::GetProperties(IClassProperty* node)
{
    if (!CFill::GetProperties(node))
        return false;
    detail::PutBool(node, "InvertedTiling", m_invertedTiling, false);
    if (m_recolour)
        detail::PutKeys(node, kRecolour, *m_recolour);
    if (StoresBitmap() && m_bitmap)
        node->PutChild(kBitmap)->PutObject(m_bitmap.get(), m_bitmap->GetOutputRuntimeClassName());
    return true;
}

bool CFillBitmap::SetProperties(IClassProperty* node)
{
    if (!CFill::SetProperties(node))
        return false;
    detail::GetBool(node, "InvertedTiling", m_invertedTiling, false);
    ColourIntPairs recolour;
    if (detail::GetKeys(node, kRecolour, recolour))
        SetGradientRecolour(&recolour);
    else if (node->ResetsMissing())
        SetGradientRecolour(nullptr);
    if (!StoresBitmap())
        return true;
    IClassProperty* child = node->GetChild(kBitmap);
    if (!child) {
        if (node->ResetsMissing())
            SetBitmapForFill(nullptr);
        return true;
    }
    if (auto* bitmap = ReadChildObject<CLtBitmap>(child))
        SetBitmapForFill(CPtr<CLtBitmap>(bitmap));
    return true;
}

void CFillBitmap::SetCachedBitmap(const CPtr<CLtBitmap>& bitmap)
{
    m_cached = bitmap;
}

} // namespace OrvexGDI
