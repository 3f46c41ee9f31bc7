/*
 * Converts pixel rows between the supported formats by way of straight BGRA, so each format needs
 * only a reader and a writer instead of a converter for every pair. ReadRowBGRA widens a source
 * row to four bytes a pixel, and WriteRowBGRA packs such a row into the target format.
 * Premultiplying and its reverse work on BGRA rows alone, as a separate step. All of it is integer
 * arithmetic without shared state, and callers must supply buffers large enough for width pixels,
 * as no sizes are checked.
 */
#include "platform/gdi/detail/PixelRows.h"

#include <algorithm>
#include <cstring>

namespace OrvexGDI::detail {

namespace {

// Copying the bytes allows odd addresses, which a cast to a 16-bit pointer would not. The word is
// read in the machine's own byte order.
std::uint16_t Word(const std::uint8_t* p)
{
    std::uint16_t w;
    std::memcpy(&w, p, 2);
    return w;
}

void PutWord(std::uint8_t* p, std::uint16_t w) { std::memcpy(p, &w, 2); }

std::uint8_t High(const std::uint8_t* p) { return static_cast<std::uint8_t>(Word(p) >> 8); }

// Multiplying by 257 repeats the byte, so 0x80 becomes 0x8080 and 255 becomes 65535. High gives
// back the same byte, so 8-bit values survive the trip through 16 bits.
std::uint16_t Widen(std::uint8_t v) { return static_cast<std::uint16_t>(v * 257); }

void Put(std::uint8_t* d, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a)
{
    d[0] = b;
    d[1] = g;
    d[2] = r;
    d[3] = a;
}

void PutPaletteEntry(std::uint8_t* d, const RowSource& src, int index)
{
    // With a palette size of zero this also keeps a null palette from being read.
    if (index >= src.paletteSize) {
        Put(d, 0, 0, 0, 255);
        return;
    }
    const std::uint32_t c = src.palette[index];
    Put(d, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, (c >> 24) & 0xFF);
}

void PutCmyk(std::uint8_t* d, const std::uint8_t* s, std::uint8_t a)
{
    std::uint8_t rgb[3];
    CmykToRgb(s[0], s[1], s[2], s[3], rgb);
    Put(d, rgb[2], rgb[1], rgb[0], a);
}

std::uint8_t Grey(const std::uint8_t* bgra)
{
    // The weights add up to 1000 and 500 rounds to nearest, so a pixel with three equal channels
    // keeps its value exactly. Pure red gives (299 * 255 + 500) / 1000 = 76.
    return static_cast<std::uint8_t>((114 * bgra[0] + 587 * bgra[1] + 299 * bgra[2] + 500) / 1000);
}

} // namespace

void CmykToRgb(std::uint8_t c, std::uint8_t m, std::uint8_t y, std::uint8_t k, std::uint8_t rgb[3])
{
    // Black scales down what each ink leaves, and the division truncates: with k = 55, white is
    // 200, and y = 128 gives a blue of 127 * 200 / 255 = 99.
    const int white = 255 - k;
    rgb[0] = static_cast<std::uint8_t>((255 - c) * white / 255);
    rgb[1] = static_cast<std::uint8_t>((255 - m) * white / 255);
    rgb[2] = static_cast<std::uint8_t>((255 - y) * white / 255);
}

void RgbToCmyk(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t cmyk[4])
{
    // Black takes the whole distance of the brightest channel from 255, so that channel gets no
    // ink. For (200, 100, 0), k is 55, c is 0, m is 100 * 255 / 200 = 127 and y is 255.
    const int maxc = std::max({r, g, b});
    cmyk[3] = static_cast<std::uint8_t>(255 - maxc);
    // Pure black is carried by k alone; the divisions below would otherwise be by zero.
    if (maxc == 0) {
        cmyk[0] = cmyk[1] = cmyk[2] = 0;
        return;
    }
    cmyk[0] = static_cast<std::uint8_t>((maxc - r) * 255 / maxc);
    cmyk[1] = static_cast<std::uint8_t>((maxc - g) * 255 / maxc);
    cmyk[2] = static_cast<std::uint8_t>((maxc - b) * 255 / maxc);
}

int GetPackedIndex(const std::uint8_t* row, int bpp, int x)
{
    switch (bpp) {
    // The leftmost pixel sits in the highest bit: x = 10 is read from byte 1, shifted down by 5.
    // With 4 bits, even x is the high half of the byte.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    default: return row[x];
    }
}

void SetPackedIndex(std::uint8_t* row, int bpp, int x, int index)
{
    switch (bpp) {
    case 1: {
        const int shift = 7 - (x & 7);
        // The old bits are cleared before the new ones go in, so the neighbours in the same byte
        // stay as they were. An index too large for the depth loses its upper bits: 17 in a 4-bit
        // row is stored as 1.
        row[x >> 3] = static_cast<std::uint8_t>((row[x >> 3] & ~(1 << shift)) | ((index & 1) << shift));
        return;
    }
    case 4: {
        const int shift = (x & 1) ? 0 : 4;
        row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & ~(0xF << shift)) | ((index & 0xF) << shift));
        return;
    }
    default: row[x] = static_cast<std::uint8_t>(index);
    }
}

namespace {

// One loop per format, so that the format is decided once per row rather than once per pixel.
template <class Pixel>
void EachPixel(int width, std::uint8_t* dst, Pixel pixel)
{
    for (int x = 0; x < width; ++x)
        pixel(x, dst + 4 * x);
}

} // namespace

// dst must not overlap the source row: most formats are narrower than four bytes, so writing would
// overtake reading, and BGRA32 is copied with memcpy.
void ReadRowBGRA(const RowSource& src, int width, std::uint8_t* dst)
{
    const std::uint8_t* s = src.row;
    switch (src.format) {
    case SupportedFormat::Palette1: EachPixel(width, dst, [&](int x, std::uint8_t* d) { PutPaletteEntry(d, src, GetPackedIndex(s, 1, x)); }); return;
    case SupportedFormat::Palette4: EachPixel(width, dst, [&](int x, std::uint8_t* d) { PutPaletteEntry(d, src, GetPackedIndex(s, 4, x)); }); return;
    case SupportedFormat::Palette8: EachPixel(width, dst, [&](int x, std::uint8_t* d) { PutPaletteEntry(d, src, s[x]); }); return;
    case SupportedFormat::Grey8: EachPixel(width, dst, [&](int x, std::uint8_t* d) { Put(d, s[x], s[x], s[x], 255); }); return;
    case SupportedFormat::Grey16:
        EachPixel(width, dst, [&](int x, std::uint8_t* d) { const auto g = High(s + 2 * x); Put(d, g, g, g, 255); });
        return;
    case SupportedFormat::GreyAlpha:
        EachPixel(width, dst, [&](int x, std::uint8_t* d) { const auto* p = s + 2 * x; Put(d, p[0], p[0], p[0], p[1]); });
        return;
    case SupportedFormat::RGB24:
        EachPixel(width, dst, [&](int x, std::uint8_t* d) { const auto* p = s + 3 * x; Put(d, p[2], p[1], p[0], 255); });
        return;
    case SupportedFormat::BGR24:
        EachPixel(width, dst, [&](int x, std::uint8_t* d) { const auto* p = s + 3 * x; Put(d, p[0], p[1], p[2], 255); });
        return;
    case SupportedFormat::RGBA32:
        EachPixel(width, dst, [&](int x, std::uint8_t* d) { const auto* p = s + 4 * x; Put(d, p[2], p[1], p[0], p[3]); });
        return;
    case SupportedFormat::BGRA32: std::memcpy(dst, s, static_cast<size_t>(width) * 4); return;
    case SupportedFormat::RGB565:
        EachPixel(width, dst, [&](int x, std::uint8_t* d) {
            const std::uint16_t w = Word(s + 2 * x);
            const int r = (w >> 11) & 0x1F, g = (w >> 5) & 0x3F, b = w & 0x1F;
            // Half the divisor is added so that each channel rounds to nearest and the full range
            // is reached: 31 becomes 255 and 16 becomes 132. Writing 132 back gives (132 * 31 +
            // 127) / 255 = 16 again.
            Put(d, static_cast<std::uint8_t>((b * 255 + 15) / 31), static_cast<std::uint8_t>((g * 255 + 31) / 63),
                static_cast<std::uint8_t>((r * 255 + 15) / 31), 255);
        });
        return;
    case SupportedFormat::CMYK32: EachPixel(width, dst, [&](int x, std::uint8_t* d) { PutCmyk(d, s + 4 * x, 255); }); return;
    case SupportedFormat::CMYKA40:
        EachPixel(width, dst, [&](int x, std::uint8_t* d) { PutCmyk(d, s + 5 * x, s[5 * x + 4]); });
        return;
    case SupportedFormat::CMYKAPlane:
        // Without an alpha plane the row reads as opaque.
        EachPixel(width, dst, [&](int x, std::uint8_t* d) { PutCmyk(d, s + 4 * x, src.alphaRow ? src.alphaRow[x] : 255); });
        return;
    case SupportedFormat::RGB48:
        EachPixel(width, dst, [&](int x, std::uint8_t* d) { const auto* p = s + 6 * x; Put(d, High(p + 4), High(p + 2), High(p), 255); });
        return;
    case SupportedFormat::RGBA64:
        EachPixel(width, dst, [&](int x, std::uint8_t* d) {
            const auto* p = s + 8 * x;
            // Samples lie in the order red, green, blue, alpha, two bytes each; only the upper
            // byte of each is kept, without rounding.
            Put(d, High(p + 4), High(p + 2), High(p), High(p + 6));
        });
        return;
    // A format with no case yields clear black, so dst is filled whatever the format.
    default: std::memset(dst, 0, static_cast<size_t>(width) * 4); return;
    }
}

// Formats without alpha simply drop it: the colour is stored as it stands and not blended with any
// background. A format with no case leaves dst untouched.
void WriteRowBGRA(SupportedFormat::Type format, const std::uint8_t* src, int width, std::uint8_t* dst,
                  std::uint8_t* alphaRow)
{
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* s = src + 4 * x;
        switch (format) {
        case SupportedFormat::Grey8: dst[x] = Grey(s); break;
        case SupportedFormat::Grey16: PutWord(dst + 2 * x, Widen(Grey(s))); break;
        case SupportedFormat::GreyAlpha: dst[2 * x] = Grey(s); dst[2 * x + 1] = s[3]; break;
        case SupportedFormat::RGB24: { auto* p = dst + 3 * x; p[0] = s[2]; p[1] = s[1]; p[2] = s[0]; break; }
        // The first three bytes of a BGRA pixel are already in BGR order.
        case SupportedFormat::BGR24: std::memcpy(dst + 3 * x, s, 3); break;
        case SupportedFormat::RGBA32: { auto* p = dst + 4 * x; p[0] = s[2]; p[1] = s[1]; p[2] = s[0]; p[3] = s[3]; break; }
        case SupportedFormat::BGRA32: std::memcpy(dst + 4 * x, s, 4); break;
        case SupportedFormat::RGB565: {
            const int r = (s[2] * 31 + 127) / 255, g = (s[1] * 63 + 127) / 255, b = (s[0] * 31 + 127) / 255;
            PutWord(dst + 2 * x, static_cast<std::uint16_t>((r << 11) | (g << 5) | b));
            break;
        }
        case SupportedFormat::CMYK32: RgbToCmyk(s[2], s[1], s[0], dst + 4 * x); break;
        case SupportedFormat::CMYKA40: RgbToCmyk(s[2], s[1], s[0], dst + 5 * x); dst[5 * x + 4] = s[3]; break;
        case SupportedFormat::CMYKAPlane:
            RgbToCmyk(s[2], s[1], s[0], dst + 4 * x);
            // alphaRow may be null; the colour is still written and the alpha is lost.
            if (alphaRow)
                alphaRow[x] = s[3];
            break;
        case SupportedFormat::RGB48: {
            auto* p = dst + 6 * x;
            PutWord(p, Widen(s[2]));
            PutWord(p + 2, Widen(s[1]));
            PutWord(p + 4, Widen(s[0]));
            break;
        }
        case SupportedFormat::RGBA64: {
            auto* p = dst + 8 * x;
            PutWord(p, Widen(s[2]));
            PutWord(p + 2, Widen(s[1]));
            PutWord(p + 4, Widen(s[0]));
            PutWord(p + 6, Widen(s[3]));
            break;
        }
        default: break;
        }
    }
}

void PremultiplyRow(const std::uint8_t* src, int width, std::uint8_t* dst)
{
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* s = src + 4 * x;
        std::uint8_t* d = dst + 4 * x;
        const int a = s[3];
        // Opaque and clear pixels, most of any drawing, need no division.
        if (a == 255) {
            std::memcpy(d, s, 4);
            continue;
        }
        // The colour of a clear pixel is wiped as well, since premultiplied colour may not exceed
        // its alpha. UnpremultiplyRow cannot bring it back.
        if (a == 0) {
            std::memset(d, 0, 4);
            continue;
        }
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<std::uint8_t>((s[c] * a + 127) / 255);
        d[3] = static_cast<std::uint8_t>(a);
    }
}

void UnpremultiplyRow(const std::uint8_t* src, int width, std::uint8_t* dst)
{
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* s = src + 4 * x;
        std::uint8_t* d = dst + 4 * x;
        const int a = s[3];
        // Opaque and clear pixels, most of any drawing, need no division.
        if (a == 255) {
            std::memcpy(d, s, 4);
            continue;
        }
        if (a == 0) {
            std::memset(d, 0, 4);
            continue;
        }
        for (int c = 0; c < 3; ++c)
            d[c] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, (s[c] * 255 + a / 2) / a));
        d[3] = static_cast<std::uint8_t>(a);
    }
}

} // namespace OrvexGDI::detail
