/*
 * Makes a bitmap opaque in place by compositing it over one solid colour, a row at a time.
 * FlattenBitmapOntoColour checks the bitmap, sets the clip, locks the pixels, picks one row
 * function for the layout and calls it for the clip's rows from top to bottom. The row functions
 * share one contract: x runs from left up to but not including right, opaque pixels are skipped,
 * and fully transparent ones take the colour with replace set or else stay and raise leftOver. The
 * small helpers above them do the colour arithmetic and the 16-bit and packed-pixel access.
 */
#include "exchange/FlattenOntoColour.h"

#include "platform/gdi/BaseBitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using Kernel::CBaseBitmap;
using Kernel::SupportedFormat;

// Channels are 0 to 255 but held as int, so that sums, products and differences of them do not
// wrap at eight bits.
struct FlattenRgb {
    int r, g, b;
};

// A COLORREF keeps red in its lowest byte: 0x0000FF gives r = 255, g = 0, b = 0. The palette
// entries read further down have the opposite order.
FlattenRgb flattenColourOf(COLORREF c)
{
    return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)};
}

// k over c at alpha a of m.
inline int flattenBlend(int k, int c, int a, int m)
{
    // The products need 64 bits: in the 16-bit case 65280 * 65535 is already beyond int. The
    // division truncates. With k = 255, c = 0, a = 128 and m = 255 the result is 255 * 127 / 255 =
    // 127.
    return static_cast<int>((static_cast<long long>(k) * (m - a) + static_cast<long long>(c) * a) / m);
}

// The bitmap's naive colour converter.
void flattenRgbToCmyk(int r, int g, int b, std::uint8_t* cmyk)
{
    const int k = 255 - std::max({r, g, b});
    // Black is handled apart because d would be 0 below and the divisions would fail.
    if (k == 255) {
        cmyk[0] = cmyk[1] = cmyk[2] = 0;
        cmyk[3] = 255;
        return;
    }
    // The brightest channel gets no ink and the others are scaled against it. For 200, 100, 50: k
    // = 55 and d = 200, which gives the inks 0, 100 * 255 / 200 = 127, and 150 * 255 / 200 = 191.
    const int d = 255 - k;
    cmyk[0] = static_cast<std::uint8_t>((d - r) * 255 / d);
    cmyk[1] = static_cast<std::uint8_t>((d - g) * 255 / d);
    cmyk[2] = static_cast<std::uint8_t>((d - b) * 255 / d);
    cmyk[3] = static_cast<std::uint8_t>(k);
}

// The way back from flattenRgbToCmyk, also with truncating divisions. The inks 0, 127, 191, 55
// give 200, 128 * 200 / 255 = 100 and 64 * 200 / 255 = 50.
FlattenRgb flattenCmykToRgb(const std::uint8_t* cmyk)
{
    const int k = cmyk[3];
    auto one = [k](int c) { return (255 - c) * (255 - k) / 255; };
    return {one(cmyk[0]), one(cmyk[1]), one(cmyk[2])};
}

// Copies the bytes instead of casting the pointer, so p need not be aligned for 16-bit access. The
// value is in the machine's byte order.
inline std::uint16_t flattenLoad16(const std::uint8_t* p)
{
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Keeps just the low 16 bits of v, so callers must stay within 0 to 65535.
inline void flattenStore16(std::uint8_t* p, int v)
{
    const std::uint16_t w = static_cast<std::uint16_t>(v);
    std::memcpy(p, &w, 2);
}

// Smallest squared distance in RGB wins, and on a tie the lower index, because the comparison is
// strict. An empty palette gives 0.
int flattenNearestIndex(const std::vector<std::uint32_t>& palette, const FlattenRgb& c)
{
    int best = 0;
    long long bestDistance = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        // Palette entries hold red in bits 16 to 23 and blue in the lowest byte.
        const int r = int((palette[i] >> 16) & 0xFF), g = int((palette[i] >> 8) & 0xFF), b = int(palette[i] & 0xFF);
        const long long d = (long long)(r - c.r) * (r - c.r) + (long long)(g - c.g) * (g - c.g) + (long long)(b - c.b) * (b - c.b);
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The leftmost pixel sits in the highest bits of its byte. With bpp = 1 and x = 2 the shift is 5;
// with bpp = 4 and x = 3 it is 0 in the byte row[1]. With bpp = 8 the mask covers the whole byte.
// Neighbouring pixels in the byte are kept.
void flattenSetPackedIndex(std::uint8_t* row, int bpp, int x, int index)
{
    const int perByte = 8 / bpp;
    const int shift = (perByte - 1 - x % perByte) * bpp;
    const int mask = ((1 << bpp) - 1) << shift;
    std::uint8_t& byte = row[x / perByte];
    byte = static_cast<std::uint8_t>((byte & ~mask) | ((index << shift) & mask));
}

// One row of a layout: x from left to right (exclusive).
using FlattenRowFn = void (*)(CBaseBitmap&, int y, int left, int right, const FlattenRgb& k, bool replace, bool wide,
                              bool& leftOver);

// Layouts without alpha: every pixel counts as fully transparent.
void flattenOpaqueRow(CBaseBitmap& bmp, int y, int left, int right, const FlattenRgb& k, bool replace, bool, bool& leftOver)
{
    // Without replace nothing is written, and the caller learns from leftOver that pixels remain.
    if (!replace) {
        leftOver = true;
        return;
    }
    std::uint8_t* row = bmp.GetRowData(y);
    switch (bmp.GetFormat()) {
    // Grey is the plain mean of the three channels, without luminance weights: pure red gives 85.
    case SupportedFormat::Grey8:
        for (int x = left; x < right; ++x)
            row[x] = static_cast<std::uint8_t>((k.r + k.g + k.b) / 3);
        break;
    case SupportedFormat::Grey16:
        for (int x = left; x < right; ++x)
            flattenStore16(row + 2 * x, (k.r * 256 + k.g * 256 + k.b * 256) / 3);
        break;
    case SupportedFormat::Palette1:
    case SupportedFormat::Palette4:
    case SupportedFormat::Palette8: {
        // The colour is the same for the whole row, so the palette is searched once and not per
        // pixel.
        const int index = flattenNearestIndex(bmp.GetPalette(), k);
        for (int x = left; x < right; ++x)
            flattenSetPackedIndex(row, bmp.GetBitsPerPixel(), x, index);
        break;
    }
    // Five bits of red from bit 11, six of green from bit 5, five of blue at the bottom. White
    // gives 31 * 2048 + 63 * 32 + 31 = 65535.
    case SupportedFormat::RGB565:
        for (int x = left; x < right; ++x)
            flattenStore16(row + 2 * x, (k.r / 8) * 2048 + (k.g / 4) * 32 + k.b / 8);
        break;
    case SupportedFormat::RGB24:
    case SupportedFormat::BGR24: {
        const bool bgr = bmp.GetFormat() == SupportedFormat::BGR24;
        for (int x = left; x < right; ++x) {
            std::uint8_t* p = row + 3 * x;
            p[0] = static_cast<std::uint8_t>(bgr ? k.b : k.r);
            p[1] = static_cast<std::uint8_t>(k.g);
            p[2] = static_cast<std::uint8_t>(bgr ? k.r : k.b);
        }
        break;
    }
    case SupportedFormat::CMYK32: {
        std::uint8_t cmyk[4];
        flattenRgbToCmyk(k.r, k.g, k.b, cmyk);
        for (int x = left; x < right; ++x)
            std::memcpy(row + 4 * x, cmyk, 4);
        break;
    }
    // The 8-bit channel goes into the high byte, so 255 is stored as 65280 and reads back as 255
    // through that byte.
    case SupportedFormat::RGB48:
        for (int x = left; x < right; ++x) {
            flattenStore16(row + 6 * x, k.r * 256);
            flattenStore16(row + 6 * x + 2, k.g * 256);
            flattenStore16(row + 6 * x + 4, k.b * 256);
        }
        break;
    default:
        break;
    }
}

// RGBA and BGRA differ just in which end of the pixel holds red, so the colour's outer channels
// are swapped once and the loop serves both. Colour channels are taken as not premultiplied by
// alpha.
void flattenRgbaRow(CBaseBitmap& bmp, int y, int left, int right, const FlattenRgb& k, bool replace, bool, bool& leftOver)
{
    std::uint8_t* row = bmp.GetRowData(y);
    const bool bgr = bmp.GetFormat() == SupportedFormat::BGRA32;
    const int k0 = bgr ? k.b : k.r, k2 = bgr ? k.r : k.b;
    for (int x = left; x < right; ++x) {
        std::uint8_t* p = row + 4 * x;
        const int a = p[3];
        if (a == 255)
            continue;
        if (a == 0) {
            if (!replace) {
                leftOver = true;
                continue;
            }
            p[0] = static_cast<std::uint8_t>(k0);
            p[1] = static_cast<std::uint8_t>(k.g);
            p[2] = static_cast<std::uint8_t>(k2);
        } else {
            p[0] = static_cast<std::uint8_t>(flattenBlend(k0, p[0], a, 255));
            p[1] = static_cast<std::uint8_t>(flattenBlend(k.g, p[1], a, 255));
            p[2] = static_cast<std::uint8_t>(flattenBlend(k2, p[2], a, 255));
        }
        // Reached for replaced and blended pixels alike; a pixel left over has gone on to the next
        // one and keeps its alpha of 0.
        p[3] = 255;
    }
}

void flattenGreyAlphaRow(CBaseBitmap& bmp, int y, int left, int right, const FlattenRgb& k, bool replace, bool, bool& leftOver)
{
    std::uint8_t* row = bmp.GetRowData(y);
    for (int x = left; x < right; ++x) {
        std::uint8_t* p = row + 2 * x;
        const int a = p[1];
        if (a == 255)
            continue;
        if (a == 0 && !replace) {
            leftOver = true;
            continue;
        }
        // The grey value stands for all three channels, each is blended with its own channel of
        // the colour, and the mean is stored. Grey 100 at alpha 128 over white gives (255 * 127 +
        // 100 * 128) / 255 = 177.
        const int c = p[0];
        p[0] = static_cast<std::uint8_t>(a == 0 ? (k.r + k.g + k.b) / 3
                                                : (flattenBlend(k.r, c, a, 255) + flattenBlend(k.g, c, a, 255) + flattenBlend(k.b, c, a, 255)) / 3);
        p[1] = 255;
    }
}

void flattenCmykAlphaRow(CBaseBitmap& bmp, int y, int left, int right, const FlattenRgb& k, bool replace, bool, bool& leftOver)
{
    std::uint8_t* row = bmp.GetRowData(y);
    // Alpha is either the fifth byte of the pixel or a byte in a separate plane; the step and the
    // alpha reference below hide that difference from the rest of the loop.
    const bool plane = bmp.GetFormat() == SupportedFormat::CMYKAPlane;
    std::uint8_t* alphaRow = plane ? bmp.GetAlphaPlaneRow(y) : nullptr;
    const int step = plane ? 4 : 5;
    for (int x = left; x < right; ++x) {
        std::uint8_t* p = row + step * x;
        std::uint8_t& alpha = plane ? alphaRow[x] : p[4];
        const int a = alpha;
        if (a == 255)
            continue;
        if (a == 0) {
            if (!replace) {
                leftOver = true;
                continue;
            }
            flattenRgbToCmyk(k.r, k.g, k.b, p);
        } else {
            // Blending is done in RGB, so the inks are read before p is overwritten. The black ink
            // is worked out afresh, and a partly transparent pixel does not keep its former split
            // between black and the other inks.
            const FlattenRgb c = flattenCmykToRgb(p);
            flattenRgbToCmyk(flattenBlend(k.r, c.r, a, 255), flattenBlend(k.g, c.g, a, 255), flattenBlend(k.b, c.b, a, 255), p);
        }
        alpha = 255;
    }
}

void flattenRgba64Row(CBaseBitmap& bmp, int y, int left, int right, const FlattenRgb& k, bool replace, bool wide, bool& leftOver)
{
    std::uint8_t* row = bmp.GetRowData(y);
    for (int x = left; x < right; ++x) {
        std::uint8_t* p = row + 8 * x;
        const int a16 = flattenLoad16(p + 6);
        // Without wide, the high byte alone decides: an alpha of 0x00FF counts as fully
        // transparent, and 0xFF80 as opaque and is skipped. With wide both are blended.
        const int a = wide ? a16 : a16 >> 8;
        const int m = wide ? 65535 : 255;
        if (a == m)
            continue;
        if (a == 0 && !replace) {
            leftOver = true;
            continue;
        }
        const int ks[3] = {k.r, k.g, k.b};
        for (int i = 0; i < 3; ++i) {
            const int c16 = flattenLoad16(p + 2 * i);
            int out;
            if (a == 0)
                out = ks[i] * 256;
            else if (wide)
                out = flattenBlend(ks[i] * 256, c16, a, m);
            else
                out = flattenBlend(ks[i], c16 >> 8, a, m) * 256;
            flattenStore16(p + 2 * i, out);
        }
        flattenStore16(p + 6, wide ? 65535 : 0xFF00);
    }
}

// A layout not listed here is treated as one without alpha, so a new layout with alpha needs its
// own case.
FlattenRowFn flattenRowFor(SupportedFormat::Type format)
{
    switch (format) {
    case SupportedFormat::RGBA32:
    case SupportedFormat::BGRA32: return &flattenRgbaRow;
    case SupportedFormat::GreyAlpha: return &flattenGreyAlphaRow;
    case SupportedFormat::CMYKA40:
    case SupportedFormat::CMYKAPlane: return &flattenCmykAlphaRow;
    case SupportedFormat::RGBA64: return &flattenRgba64Row;
    default: return &flattenOpaqueRow;
    }
}

} // namespace

bool FlattenBitmapOntoColour(CBaseBitmap& bitmap, FlattenOntoColour& flatten, bool wide, bool)
{
    const int code = bitmap.GetIteratorType();
    // Returns before leftOver is reset, so after this failure the field still holds its earlier
    // value.
    if (code < 1 || code > 21 || !bitmap.IsValid())
        return false;
    flatten.leftOver = false;
    Kernel::PIBASE pixels(&bitmap);
    if (flatten.rect)
        pixels.SetClip(&*flatten.rect);
    if (!pixels.LockDib())
        return false;
    // The rows walked come from the clip that the locked pixels report, not straight from
    // flatten.rect.
    const CRect clip = pixels.GetClip();
    const FlattenRgb colour = flattenColourOf(flatten.colour);
    const FlattenRowFn row = flattenRowFor(bitmap.GetFormat());
    const int rows = clip.Height();
    for (int y = clip.top; y < clip.bottom; ++y) {
        row(bitmap, y, clip.left, clip.right, colour, flatten.replace, wide, flatten.leftOver);
        // Row numbers are relative to the clip: ten rows report 0 to 9, so the last call does not
        // reach the total.
        if (flatten.progress)
            flatten.progress(y - clip.top, rows);
    }
    pixels.UnlockDib();
    return true;
}
