/*
 * Converts, scales, greys, compares and persists bitmaps of many pixel formats, and exchanges them
 * with Qt and Cairo. Format changes read the source as packed straight BGRA and write that out in
 * the target format, unless palette indexes can be carried over as they are. Changing the depth,
 * trimming and making a thumbnail build a second bitmap and adopt its pixels only on success, so a
 * failure leaves the original as it was. The Cairo surface and the source JPEG are kept beside the
 * pixels, stamped with the change count and guarded by one mutex, so every change to the pixels
 * must move that count.
 */
#include "platform/gdi/LtBitmap.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/MedianCut.h"
#include "platform/gdi/detail/PixelRows.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <QImage>
#include <QtEndian>

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "BGRA bytes are Cairo's and Qt's 32-bit words only on little-endian machines");

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CLtBitmap, "CLtBitmap")

namespace {

using Kernel::SupportedFormat;

// Registers a second name for the class during static initialisation, so objects stored under it
// can still be created; IsValidClassName accepts the same name.
const bool s_aliasRegistered = OCObjectFactory::Register(QStringLiteral("OrvexGDI::CLtGdiBitmap"),
                                                         []() -> OCObject* { return new CLtBitmap; });

// The result only points at the bitmap's row, palette and alpha plane, so it must be used before
// the bitmap goes away or its palette is replaced.
detail::RowSource SourceRow(const Kernel::CBaseBitmap& b, int y)
{
    detail::RowSource s;
    s.format = b.GetFormat();
    s.row = b.GetRowData(y);
    s.palette = b.GetPalette().data();
    s.paletteSize = static_cast<int>(b.GetPalette().size());
    s.alphaRow = b.GetAlphaPlaneRow(y);
    return s;
}

// Straight BGRA of the area, rows packed.
std::vector<std::uint8_t> ReadArea(const Kernel::CBaseBitmap& b, const CRect& area)
{
    std::vector<std::uint8_t> out(static_cast<size_t>(area.Width()) * area.Height() * 4);
    // ReadRowBGRA decodes from the first pixel of a row, so a full row goes into this scratch
    // buffer and only the area's columns are copied on. The area must already lie inside the
    // bitmap.
    std::vector<std::uint8_t> row(static_cast<size_t>(b.GetWidth()) * 4);
    for (int y = area.top; y < area.bottom; ++y) {
        detail::ReadRowBGRA(SourceRow(b, y), b.GetWidth(), row.data());
        std::memcpy(&out[static_cast<size_t>(y - area.top) * area.Width() * 4], &row[static_cast<size_t>(area.left) * 4],
                    static_cast<size_t>(area.Width()) * 4);
    }
    return out;
}

// Blends each pixel over bg and makes it opaque; the 127 rounds to nearest. A channel of 200 with
// alpha 128 over 255 gives (25600 + 32385 + 127) / 255 = 227.
void Flatten(std::vector<std::uint8_t>& bgra, COLORREF bg)
{
    const int back[3] = {GetBValue(bg), GetGValue(bg), GetRValue(bg)};
    for (size_t i = 0; i < bgra.size(); i += 4) {
        const int a = bgra[i + 3];
        for (int c = 0; c < 3; ++c)
            bgra[i + static_cast<size_t>(c)] = static_cast<std::uint8_t>((bgra[i + static_cast<size_t>(c)] * a + back[c] * (255 - a) + 127) / 255);
        bgra[i + 3] = 255;
    }
}

// Only meaningful for palette formats, which callers check first: anything but the 1-bit and 4-bit
// ones counts as 256.
int PaletteColours(SupportedFormat::Type format)
{
    return format == SupportedFormat::Palette1 ? 2 : format == SupportedFormat::Palette4 ? 16 : 256;
}

// Fills a bitmap of format from packed straight BGRA pixels.
bool WritePixels(CLtBitmap& out, const std::vector<std::uint8_t>& bgra)
{
    const int w = out.GetWidth();
    const SupportedFormat::Type format = out.GetFormat();
    if (SupportedFormat::IsPalette(format)) {
        // The colours are chosen from the whole image at once, so this branch cannot work row by
        // row. The result holds one index per pixel, which SetPackedIndex then packs to the
        // format's depth.
        const detail::Palettised p = detail::MedianCut(bgra, w, out.GetHeight(), PaletteColours(format));
        out.SetPalette(p.palette);
        for (int y = 0; y < out.GetHeight(); ++y) {
            std::uint8_t* row = out.GetRowData(y);
            for (int x = 0; x < w; ++x)
                detail::SetPackedIndex(row, out.GetBitsPerPixel(), x, p.indexes[static_cast<size_t>(y) * w + x]);
        }
        return true;
    }
    for (int y = 0; y < out.GetHeight(); ++y)
        detail::WriteRowBGRA(format, &bgra[static_cast<size_t>(y) * w * 4], w, out.GetRowData(y), out.GetAlphaPlaneRow(y));
    return true;
}

// The same pixels in another format; palette formats keep their indexes when the depth allows.
CPtr<CLtBitmap> Converted(const CLtBitmap& src, SupportedFormat::Type format, const CRect& area, bool flatten, COLORREF bg)
{
    // The area must be clamped and not empty by now; the size of the new bitmap is taken straight
    // from it.
    CPtr<CLtBitmap> out = CLtBitmap::Create(area.Size(), format);
    if (!out)
        return nullptr;
    // The number of colours in use decides, not the source's depth: an 8-bit image with 12 colours
    // goes to 4 bits with its indexes unchanged, while one with 40 has to be reduced by MedianCut.
    const bool keepIndexes = SupportedFormat::IsPalette(src.GetFormat()) && SupportedFormat::IsPalette(format)
                             && static_cast<int>(src.GetPalette().size()) <= PaletteColours(format);
    if (keepIndexes) {
        out->SetPalette(src.GetPalette());
        for (int y = 0; y < area.Height(); ++y)
            for (int x = 0; x < area.Width(); ++x)
                detail::SetPackedIndex(out->GetRowData(y), out->GetBitsPerPixel(), x,
                                       detail::GetPackedIndex(src.GetRowData(area.top + y), src.GetBitsPerPixel(), area.left + x));
    } else {
        std::vector<std::uint8_t> bgra = ReadArea(src, area);
        // Blending has to come before WritePixels, while the alpha values are still in the buffer.
        if (flatten)
            Flatten(bgra, bg);
        WritePixels(*out, bgra);
    }
    // GetResolution rounds to whole numbers, so 299.7 dpi arrives as 300. Callers that need the
    // exact value set it again afterwards.
    const CSize dpi = src.GetResolution();
    out->SetResolution(dpi.cx, dpi.cy);
    return out;
}

CRect Whole(const Kernel::CBaseBitmap& b) { return CRect(0, 0, b.GetWidth(), b.GetHeight()); }

// Normalising first puts the edges in order, and clamping each one then collapses a rectangle that
// lies outside: with a width of 100, edges 120 and 150 both become 100. Callers must therefore
// test for an empty result.
CRect Clamped(const Kernel::CBaseBitmap& b, const RECT& r)
{
    CRect c(r);
    c.NormalizeRect();
    c.left = std::clamp<LONG>(c.left, 0, b.GetWidth());
    c.right = std::clamp<LONG>(c.right, 0, b.GetWidth());
    c.top = std::clamp<LONG>(c.top, 0, b.GetHeight());
    c.bottom = std::clamp<LONG>(c.bottom, 0, b.GetHeight());
    return c;
}

SupportedFormat::Type FormatOfImage(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return SupportedFormat::Palette1;
    case QImage::Format_Indexed8: return SupportedFormat::Palette8;
    case QImage::Format_Grayscale8: return SupportedFormat::Grey8;
    case QImage::Format_Grayscale16: return SupportedFormat::Grey16;
    case QImage::Format_RGBX64: return SupportedFormat::RGB48;
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied: return SupportedFormat::RGBA64;
    // A format without a case of its own ends up with 8 bits per channel, with or without alpha.
    default: return image.hasAlphaChannel() ? SupportedFormat::BGRA32 : SupportedFormat::BGR24;
    }
}

// Copies just the bytes that hold pixels, because the two sides may pad their rows differently.
// Five 24-bit pixels are 15 bytes, though QImage aligns the row to 16.
void CopyRows(const QImage& image, CLtBitmap& out, int bytesPerRow)
{
    for (int y = 0; y < out.GetHeight(); ++y)
        std::memcpy(out.GetRowData(y), image.constScanLine(y), static_cast<size_t>(bytesPerRow));
}

QString ToBase64(const std::uint8_t* data, qsizetype size)
{
    return QString::fromLatin1(qCompress(reinterpret_cast<const uchar*>(data), size).toBase64());
}

// A palette holds at most 256 colours, of 4 bytes each.
constexpr qsizetype kMaxPaletteBytes = 256 * 4;

// Inflates an attribute that ToBase64 wrote (qCompress's 4-byte size, then a zlib stream) into out, which holds
// capacity bytes: the size it inflated to, or -1 when it is damaged or would inflate to more. The size the
// attribute states is not trusted: zlib stops at the capacity, which the bitmap's own size gives.
qsizetype InflateAttribute(const QString& text, std::uint8_t* out, qsizetype capacity)
{
    const QByteArray packed = QByteArray::fromBase64(text.toLatin1());
    // Four bytes or fewer are at most the size header, with no zlib stream behind it.
    if (packed.size() <= 4 || capacity <= 0)
        return -1;
    // Goes in as the room available and comes back as the number of bytes written.
    uLongf produced = static_cast<uLongf>(capacity);
    const int status = uncompress(reinterpret_cast<Bytef*>(out), &produced,
                                  reinterpret_cast<const Bytef*>(packed.constData() + 4),
                                  static_cast<uLong>(packed.size() - 4));
    return status == Z_OK ? static_cast<qsizetype>(produced) : -1;
}

// Fills size bytes at out from the attribute; false unless it inflates to exactly that.
bool ReadAttribute(const QString& text, std::uint8_t* out, qsizetype size)
{
    // A short stream has to count as a failure, because SetProperties passes buffers that were not
    // zeroed and the tail would stay unset.
    return InflateAttribute(text, out, size) == size;
}

} // namespace

CLtBitmap::CLtBitmap() = default;

CLtBitmap::CLtBitmap(int width, int height, int bpp, int order, int)
    : CLtBitmap(width, height, SupportedFormat::GetTypeFromBitsPerPixel(bpp, order))
{
}

// A failed allocation is not reported here; it shows only in IsValid, which Create checks for its
// callers.
CLtBitmap::CLtBitmap(int width, int height, SupportedFormat::Type format)
{
    Allocate(width, height, format);
}

// The copy starts with a reference count of its own, since the owners of the other bitmap do not
// own this one.
CLtBitmap::CLtBitmap(const CLtBitmap& other) : CRefCount(), CBitmap(other) {}

CPtr<CLtBitmap> CLtBitmap::CreateNoFill(const CSize& size, int bpp, int order, int)
{
    return Create(size, SupportedFormat::GetTypeFromBitsPerPixel(bpp, order));
}

CPtr<CLtBitmap> CLtBitmap::Create(const CSize& size, SupportedFormat::Type format)
{
    CPtr<CLtBitmap> b = MakePtr<CLtBitmap>(size.cx, size.cy, format);
    return b->IsValid() ? b : nullptr;
}

CPtr<CLtBitmap> CLtBitmap::Clone() const
{
    CPtr<CLtBitmap> copy(new CLtBitmap(*this));   // protected copy constructor
    // Cloning an invalid bitmap yields an invalid clone, so null means that a valid one could not
    // be copied.
    return copy->IsValid() || !IsValid() ? copy : nullptr;
}

// Takes the pixels out of a temporary, whose contents are not to be relied on afterwards. The
// resolution is carried over separately, because a thumbnail's differs from that of the bitmap it
// replaces.
void CLtBitmap::Adopt(CLtBitmap& other)
{
    TakePixels(other);
    SetDpi(other.GetXDpi(), other.GetYDpi());
}

CPtr<CLtBitmap> CLtBitmap::CloneRect(const RECT& r) const
{
    const CRect area = Clamped(*this, r);
    if (!IsValid() || area.IsRectEmpty())
        return nullptr;
    // Source and target share a format, so a palette bitmap that fits its depth is cut out index
    // by index, with no new choice of colours.
    CPtr<CLtBitmap> out = Converted(*this, GetFormat(), area, false, 0);
    if (out)
        out->CopyStorageFrom(*this);
    return out;
}

CPtr<CLtBitmap> CLtBitmap::CloneToSupported(unsigned mask, COLORREF bg, const RECT* clip) const
{
    if (!IsValid())
        return nullptr;
    const CRect area = clip ? Clamped(*this, *clip) : Whole(*this);
    if (area.IsRectEmpty())
        return nullptr;
    const SupportedFormat::Type format = SupportedFormat::NearestSupportedFormat(GetFormat(), mask);
    // The background counts only when the bitmap has alpha and the chosen format cannot hold it;
    // otherwise bg goes unused.
    const bool flatten = HasAlphaChannel() && !SupportedFormat::HasAlpha(format);
    CPtr<CLtBitmap> out = Converted(*this, format, area, flatten, bg);
    if (out)
        out->CopyStorageFrom(*this);
    return out;
}

CPtr<CLtBitmap> CLtBitmap::CreateResizedClone(int width, int height, int filter) const
{
    const detail::CairoSurface source = GetSurface();
    // An invalid bitmap gives no surface, so this test also guards the divisions by width and
    // height below.
    if (!source || width <= 0 || height <= 0)
        return nullptr;
    detail::CairoSurface target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(target.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    {
        detail::CairoContext cr(cairo_create(target.get()));
        // The scale must be set before the source, because Cairo ties a source pattern to the
        // transform in force when it is set. The axes scale independently: 200 x 100 made 50 x 50
        // uses 0.25 and 0.5.
        cairo_scale(cr.get(), double(width) / GetWidth(), double(height) / GetHeight());
        cairo_set_source_surface(cr.get(), source.get(), 0, 0);
        // Repeating the edge pixels outward keeps the filter from mixing transparency into the
        // borders.
        cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
        // Filters 2 to 5, and negative ones, keep this default.
        cairo_filter_t f = CAIRO_FILTER_GOOD;
        if (filter == 0)
            f = CAIRO_FILTER_NEAREST;
        else if (filter == 1)
            f = CAIRO_FILTER_BILINEAR;
        else if (filter >= 6)
            f = CAIRO_FILTER_BEST;
        cairo_pattern_set_filter(cairo_get_source(cr.get()), f);
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
    }
    CPtr<CLtBitmap> out = MakePtr<CLtBitmap>();
    if (!out->SetFromSurface(target.get()))
        return nullptr;
    const SupportedFormat::Type format = GetFormat();
    // The surface comes back as BGRA32. Just these three formats are restored; palette,
    // 16-bit-per-channel and other bitmaps stay BGRA32 after resizing.
    const bool keep = format == SupportedFormat::BGR24 || format == SupportedFormat::RGB24 || format == SupportedFormat::Grey8;
    if (keep)
        out = Converted(*out, format, Whole(*out), false, 0);
    if (!out)
        return nullptr;
    out->CopyStorageFrom(*this);
    // Scaling the dpi with the pixels keeps the physical size: 600 pixels at 300 dpi shrunk to 150
    // become 75 dpi, still 2 inches. It comes after Converted, which would round the value.
    out->SetDpi(GetXDpi() * width / GetWidth(), GetYDpi() * height / GetHeight());
    return out;
}

CPtr<CLtBitmap> CLtBitmap::GetAlpha(bool) const
{
    const SupportedFormat::Type format = GetFormat();
    // Both accepted formats keep alpha in the fourth byte, which the loop relies on. Others give
    // null, even those that hold alpha in another layout.
    if (!IsValid() || (format != SupportedFormat::BGRA32 && format != SupportedFormat::RGBA32))
        return nullptr;
    CPtr<CLtBitmap> out = Create(GetSize(), SupportedFormat::Grey8);
    if (!out)
        return nullptr;
    for (int y = 0; y < GetHeight(); ++y) {
        const std::uint8_t* src = GetRowData(y);
        std::uint8_t* dst = out->GetRowData(y);
        for (int x = 0; x < GetWidth(); ++x)
            dst[x] = src[4 * x + 3];
    }
    out->SetDpi(GetXDpi(), GetYDpi());
    return out;
}

// Compares size, format, palette and pixels; resolution, container format, encoding value and the
// transparent flag play no part.
bool CLtBitmap::operator==(const CLtBitmap& other) const
{
    if (GetSize() != other.GetSize() || GetFormat() != other.GetFormat() || GetPalette() != other.GetPalette())
        return false;
    // Two invalid bitmaps that agree so far are equal; from here on both have rows to read.
    if (!IsValid() || !other.IsValid())
        return IsValid() == other.IsValid();
    const int bpp = GetBitsPerPixel();
    for (int y = 0; y < GetHeight(); ++y) {
        const std::uint8_t* a = GetRowData(y);
        const std::uint8_t* b = other.GetRowData(y);
        // Below 8 bits the last byte of a row can hold unused bits, which must not affect the
        // result: 10 pixels at 1 bit fill 2 bytes and leave 6 bits over. Deeper formats compare
        // whole bytes, without the padding after the row.
        if (bpp < 8) {
            for (int x = 0; x < GetWidth(); ++x)
                if (detail::GetPackedIndex(a, bpp, x) != detail::GetPackedIndex(b, bpp, x))
                    return false;
        } else if (std::memcmp(a, b, static_cast<size_t>(GetWidth()) * bpp / 8) != 0) {
            return false;
        }
        const std::uint8_t* pa = GetAlphaPlaneRow(y);
        if (pa && std::memcmp(pa, other.GetAlphaPlaneRow(y), static_cast<size_t>(GetWidth())) != 0)
            return false;
    }
    return true;
}

bool CLtBitmap::SetColourDepth(int bpp)
{
    if (!IsValid())
        return false;
    // Only the depth is compared, so a 24-bit bitmap stays as it is whichever channel order it
    // has.
    if (bpp == GetBitsPerPixel())
        return true;
    SupportedFormat::Type format = SupportedFormat::GetTypeFromBitsPerPixel(bpp, 1);
    if (format == SupportedFormat::None)
        return false;
    // No background is blended in here; CloneToSupported is the way to flatten transparency on a
    // colour.
    CPtr<CLtBitmap> converted = Converted(*this, format, Whole(*this), false, 0);
    if (!converted)
        return false;
    Adopt(*converted);
    return true;
}

bool CLtBitmap::GenerateThumbnail(const CSize& size, bool)
{
    if (!IsValid() || size.cx <= 0 || size.cy <= 0)
        return false;
    // Bitmaps are never enlarged; one that already fits is left alone and counts as success.
    if (GetWidth() <= size.cx && GetHeight() <= size.cy)
        return true;
    // The smaller ratio fits both sides: 400 x 300 into 100 x 100 gives min(0.25, 0.33) and so 100
    // x 75. The lower bound of 1 below keeps very thin images alive, as 1000 x 2 would otherwise
    // round to a height of 0.
    const double scale = std::min(double(size.cx) / GetWidth(), double(size.cy) / GetHeight());
    const int w = std::max(1, static_cast<int>(std::lround(GetWidth() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(GetHeight() * scale)));
    CPtr<CLtBitmap> small = CreateResizedClone(w, h, 6);
    if (!small)
        return false;
    Adopt(*small);
    return true;
}

bool CLtBitmap::Trim(const RECT& r)
{
    // A rectangle that misses the bitmap gives null, and the bitmap then keeps its full size.
    CPtr<CLtBitmap> part = CloneRect(r);
    if (!part)
        return false;
    Adopt(*part);
    return true;
}

void CLtBitmap::MakeSimpleGreyScale()
{
    if (!IsValid())
        return;
    // For palettes it is enough to grey the colours: the indexes stay valid and the alpha bits are
    // kept.
    if (SupportedFormat::IsPalette(GetFormat())) {
        std::vector<std::uint32_t> palette = GetPalette();
        for (std::uint32_t& c : palette) {
            // The weights add up to 1000 and the 500 rounds to nearest, so pure red gives (255 *
            // 299 + 500) / 1000 = 76.
            const std::uint32_t l = ((c >> 16 & 0xFF) * 299 + (c >> 8 & 0xFF) * 587 + (c & 0xFF) * 114 + 500) / 1000;
            c = (c & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
        SetPalette(std::move(palette));
        return;
    }
    std::vector<std::uint8_t> bgra = ReadArea(*this, Whole(*this));
    for (size_t i = 0; i < bgra.size(); i += 4) {
        const auto l = static_cast<std::uint8_t>((bgra[i] * 114 + bgra[i + 1] * 587 + bgra[i + 2] * 299 + 500) / 1000);
        bgra[i] = bgra[i + 1] = bgra[i + 2] = l;
    }
    // Writes back in the bitmap's own format, so a colour bitmap stays a colour format with equal
    // channels.
    WritePixels(*this, bgra);
}

CSize CLtBitmap::GetResolution() const
{
    return {static_cast<LONG>(std::lround(GetXDpi())), static_cast<LONG>(std::lround(GetYDpi()))};
}

void CLtBitmap::SetResolution(int xDpi, int yDpi) { SetDpi(xDpi, yDpi); }

int CLtBitmap::GetColourIndex(COLORREF c) const
{
    if (!SupportedFormat::IsPalette(GetFormat()))
        return -1;
    // COLORREF keeps red in its lowest byte, while palette entries keep blue there, so the
    // channels are swapped before comparing: 0x0000FF becomes 0xFF0000. Alpha is ignored, and the
    // first of several equal entries wins.
    const std::uint32_t rgb = (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    const auto& palette = GetPalette();
    for (size_t i = 0; i < palette.size(); ++i)
        if ((palette[i] & 0xFFFFFF) == rgb)
            return static_cast<int>(i);
    return -1;
}

std::uint32_t CLtBitmap::GetPixelARGB(int x, int y) const
{
    if (!IsValid() || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return 0;
    // Decodes the whole row to fetch one pixel, so this is costly in a loop. The 0 returned for a
    // position outside cannot be told from a fully transparent black pixel.
    const std::vector<std::uint8_t> p = ReadArea(*this, CRect(x, y, x + 1, y + 1));
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

QImage CLtBitmap::ToImage() const
{
    if (!IsValid())
        return {};
    QImage image(GetWidth(), GetHeight(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    std::vector<std::uint8_t> row(static_cast<size_t>(GetWidth()) * 4);
    for (int y = 0; y < GetHeight(); ++y) {
        detail::ReadRowBGRA(SourceRow(*this, y), GetWidth(), row.data());
        detail::PremultiplyRow(row.data(), GetWidth(), image.scanLine(y));
    }
    const CSize dpi = GetResolution();
    // Qt counts dots per metre: 300 dpi becomes 300 / 0.0254, rounded to 11811. Unless both values
    // are known, Qt's default stays.
    if (dpi.cx > 0 && dpi.cy > 0) {
        image.setDotsPerMeterX(static_cast<int>(std::lround(dpi.cx / 0.0254)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(dpi.cy / 0.0254)));
    }
    return image;
}

CPtr<CLtBitmap> CLtBitmap::FromImage(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    const SupportedFormat::Type format = FormatOfImage(image);
    CPtr<CLtBitmap> out = Create(image.size().isValid() ? CSize(image.width(), image.height()) : CSize(), format);
    if (!out)
        return nullptr;
    const int w = image.width();
    switch (format) {
    case SupportedFormat::Palette1: {
        // Format_Mono has the first pixel in the highest bit of a byte, so a MonoLSB image is
        // turned round before its bytes are copied.
        const QImage mono = image.convertToFormat(QImage::Format_Mono);
        const QList<QRgb> table = mono.colorTable();
        std::vector<std::uint32_t> palette(table.begin(), table.end());
        out->SetPalette(palette);
        // Rounds up to whole bytes, so 10 pixels take 2.
        CopyRows(mono, *out, (w + 7) / 8);
        break;
    }
    case SupportedFormat::Palette8: {
        const QList<QRgb> table = image.colorTable();
        std::vector<std::uint32_t> palette(table.begin(), table.end());
        out->SetPalette(palette);
        CopyRows(image, *out, w);
        break;
    }
    case SupportedFormat::Grey8: CopyRows(image, *out, w); break;
    case SupportedFormat::Grey16: CopyRows(image, *out, w * 2); break;
    case SupportedFormat::RGBA64: CopyRows(image.convertToFormat(QImage::Format_RGBA64), *out, w * 8); break;
    case SupportedFormat::RGB48: {
        // Qt's pixel has four 16-bit channels and the target three, so the rows cannot be copied
        // whole: each step takes 6 bytes and skips the unused fourth channel.
        const QImage wide = image.convertToFormat(QImage::Format_RGBX64);
        for (int y = 0; y < out->GetHeight(); ++y) {
            const auto* src = reinterpret_cast<const std::uint16_t*>(wide.constScanLine(y));
            auto* dst = reinterpret_cast<std::uint16_t*>(out->GetRowData(y));
            for (int x = 0; x < w; ++x)
                std::memcpy(dst + 3 * x, src + 4 * x, 6);
        }
        break;
    }
    // On a little-endian machine an ARGB32 word lies in memory as B, G, R, A; the conversion also
    // undoes any premultiplying.
    case SupportedFormat::BGRA32: CopyRows(image.convertToFormat(QImage::Format_ARGB32), *out, w * 4); break;
    default: {
        const QImage rgb = image.convertToFormat(QImage::Format_BGR888);
        CopyRows(rgb, *out, w * 3);
        break;
    }
    }
    // Rounding undoes the loss in ToImage: 11811 dots per metre is 299.9994 dpi and becomes 300
    // again.
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        out->SetDpi(std::round(image.dotsPerMeterX() * 0.0254), std::round(image.dotsPerMeterY() * 0.0254));
    return out;
}

detail::CairoSurface CLtBitmap::GetSurface() const
{
    const std::lock_guard lock(m_surfaceLock);
    // The count is taken before the pixels are read, so the stamp never claims more than what was
    // drawn from.
    const std::uint64_t change = GetChangeCount();
    // Callers share this surface with the cache, so it is for reading: drawing on it would show up
    // in later calls while the bitmap itself stays unchanged.
    if (m_surface && m_surfaceChange == change)
        return m_surface;
    m_surface.reset();
    if (!IsValid())
        return {};
    detail::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, GetWidth(), GetHeight()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, or
    // it may go on using older contents.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::vector<std::uint8_t> row(static_cast<size_t>(GetWidth()) * 4);
    for (int y = 0; y < GetHeight(); ++y) {
        detail::ReadRowBGRA(SourceRow(*this, y), GetWidth(), row.data());
        detail::PremultiplyRow(row.data(), GetWidth(), data + static_cast<size_t>(y) * stride);
    }
    cairo_surface_mark_dirty(surface.get());
    m_surface = surface;
    m_surfaceChange = change;
    return surface;
}

// Call this once the pixels are in place: the bytes are tied to the present change count, and any
// later change makes GetSourceJpeg return an empty array.
void CLtBitmap::SetSourceJpeg(const QByteArray& bytes)
{
    const std::lock_guard lock(m_surfaceLock);
    m_sourceJpeg = bytes;
    m_sourceJpegChange = GetChangeCount();
}

QByteArray CLtBitmap::GetSourceJpeg() const
{
    const std::lock_guard lock(m_surfaceLock);
    return m_sourceJpegChange == GetChangeCount() ? m_sourceJpeg : QByteArray();
}

bool CLtBitmap::SetFromSurface(cairo_surface_t* surface)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE
        || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return false;
    // Finishes any pending drawing, so the pixels read below are up to date.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto unpremultiplyInto = [&](CBaseBitmap& out) {
        for (int y = 0; y < h; ++y)
            detail::UnpremultiplyRow(data + static_cast<size_t>(y) * stride, w, out.GetRowData(y));
    };
    // Pixels of the same size and format are written over where they lie: a bitmap refilled from a surface
    // again and again costs no fresh allocation (and no page faults) each time.
    if (IsValid() && GetFormat() == SupportedFormat::BGRA32 && GetWidth() == w && GetHeight() == h) {
        SetPalette({});
        unpremultiplyInto(*this);
        // Moves the change count after writing in place; without it GetSurface could go on
        // returning the old picture.
        MarkChanged();
        return true;
    }
    // Every byte of a 32-bit row is written, so the new pixels need no zeroing first.
    CLtBitmap fresh;
    if (!fresh.Allocate(w, h, SupportedFormat::BGRA32, false))
        return false;
    unpremultiplyInto(fresh);
    TakePixels(fresh);
    return true;
}

bool CLtBitmap::GetProperties(IClassProperty* node)
{
    if (!node || !CRefCount::GetProperties(node))
        return false;
    node->PutValue("Width", CVariant(qint32(GetWidth())));
    node->PutValue("Height", CVariant(qint32(GetHeight())));
    node->PutValue("Format", CVariant(quint32(GetFormat())));
    node->PutValue("XDpi", CVariant(GetXDpi()));
    node->PutValue("YDpi", CVariant(GetYDpi()));
    node->PutValue("ContainerFormat", CVariant(GetContainerFormat()));
    node->PutValue("EncodingValue", CVariant(qint32(GetEncodingValue())));
    node->PutValue("Transparent", CVariant(IsTransparent()));
    if (!GetPalette().empty()) {
        std::vector<std::uint32_t> palette = GetPalette();
        // The palette is stored in a fixed byte order, which SetProperties reads back with
        // qFromLittleEndian.
        for (std::uint32_t& c : palette)
            c = qToLittleEndian(c);
        node->PutValue("Palette", CVariant(ToBase64(reinterpret_cast<const std::uint8_t*>(palette.data()),
                                                    static_cast<qsizetype>(palette.size() * 4))));
    }
    if (IsValid()) {
        // The whole block from the first row is stored, padding included, so reading it back
        // depends on the same stride for the same width and format.
        node->PutValue("Pixels", CVariant(ToBase64(std::as_const(*this).GetRowData(0), static_cast<qsizetype>(GetStride()) * GetHeight())));
        if (std::as_const(*this).GetAlphaPlaneRow(0))
            node->PutValue("AlphaPlane", CVariant(ToBase64(std::as_const(*this).GetAlphaPlaneRow(0), static_cast<qsizetype>(GetWidth()) * GetHeight())));
    }
    return true;
}

bool CLtBitmap::SetProperties(IClassProperty* node)
{
    if (!node || !CRefCount::SetProperties(node))
        return false;
    CVariant value;
    qint32 width = 0, height = 0;
    quint32 format = 0;
    // Width, height and format are required. Resolution, container format, encoding value and the
    // transparent flag are optional and fall back to defaults below.
    if (!node->GetValue("Width", value) || !value.ToInt32(width) || !node->GetValue("Height", value)
        || !value.ToInt32(height) || !node->GetValue("Format", value) || !value.ToUInt32(format))
        return false;
    CLtBitmap fresh;
    // Zero by zero is an empty bitmap, stored without pixels; fresh then stays invalid and
    // replaces the present contents.
    if (width > 0 || height > 0) {
        // Every byte is read from the attributes below, each inflated to no more than the bitmap holds.
        fresh.Allocate(width, height, static_cast<SupportedFormat::Type>(format), false);
        if (!fresh.IsValid() || !node->GetValue("Pixels", value) ||
            !ReadAttribute(value.ToString(), fresh.GetRowData(0), static_cast<qsizetype>(fresh.GetStride()) * height))
            return false;
        if (fresh.GetAlphaPlaneRow(0) &&
            (!node->GetValue("AlphaPlane", value) ||
             !ReadAttribute(value.ToString(), fresh.GetAlphaPlaneRow(0), static_cast<qsizetype>(width) * height)))
            return false;
        if (node->GetValue("Palette", value) && !value.ToString().isEmpty()) {
            std::uint8_t bytes[kMaxPaletteBytes];
            const qsizetype size = InflateAttribute(value.ToString(), bytes, kMaxPaletteBytes);
            if (size < 0)
                return false;
            // The size is whatever was stored, up to the limit: 12 bytes make 3 colours, and an
            // incomplete last entry is dropped.
            std::vector<std::uint32_t> palette(static_cast<size_t>(size / 4));
            for (size_t i = 0; i < palette.size(); ++i)
                palette[i] = qFromLittleEndian<std::uint32_t>(bytes + 4 * i);
            fresh.SetPalette(std::move(palette));
        }
    }
    // Reached only when every needed pixel attribute was read, so damaged data leaves the present
    // pixels in place.
    TakePixels(fresh);
    double dpi = 0;
    const double xDpi = node->GetValue("XDpi", value) && value.ToDouble(dpi) ? dpi : 0.0;
    const double yDpi = node->GetValue("YDpi", value) && value.ToDouble(dpi) ? dpi : 0.0;
    SetDpi(xDpi, yDpi);
    QUuid container;
    SetContainerFormat(node->GetValue("ContainerFormat", value) && value.ToGuid(container) ? container : QUuid());
    qint32 encoding = 10000;
    SetEncodingValue(node->GetValue("EncodingValue", value) && value.ToInt32(encoding) ? encoding : 10000);
    bool transparent = false;
    SetTransparent(node->GetValue("Transparent", value) && value.ToBool(transparent) && transparent);
    return true;
}

bool CLtBitmap::IsValidClassName(const QString& name) const
{
    return name == GetRuntimeClassName() || name == QLatin1String("OrvexGDI::CLtGdiBitmap");
}

// Carries over how the bitmap is to be stored, not its pixels or resolution, which callers set
// themselves.
void CBitmap::CopyStorageFrom(const CBitmap& other)
{
    m_containerFormat = other.m_containerFormat;
    m_encodingValue = other.m_encodingValue;
    m_transparent = other.m_transparent;
}

} // namespace OrvexGDI

namespace Kernel {

// Returns the alpha channel as a Grey8 bitmap and leaves the argument unchanged; null unless it is
// BGRA32 or RGBA32.
CPtr<OrvexGDI::CLtBitmap> StripAlpha(const OrvexGDI::CLtBitmap& bitmap) { return bitmap.GetAlpha(true); }

} // namespace Kernel
