/*
 * Describes pixel formats and finds a substitute when a wanted one is not on offer. The queries
 * compare against single flags, so they expect one format; a combined mask matches none of them
 * and has 0 bits a pixel. NearestSupportedFormat alone takes a mask, and builds on the other
 * queries to compare candidates.
 */
#include "platform/gdi/SupportedFormat.h"

#include <array>
#include <cstdlib>

namespace Kernel {

namespace {

enum class Model { Palette, Grey, Colour, CMYK };

// Colour is what remains after the other tests, so a new grey format must be added here or it
// would count as colour.
Model ModelOf(SupportedFormat::Type t)
{
    if (SupportedFormat::IsPalette(t))
        return Model::Palette;
    if (SupportedFormat::IsCMYK(t))
        return Model::CMYK;
    if (t == SupportedFormat::Grey8 || t == SupportedFormat::Grey16 || t == SupportedFormat::GreyAlpha)
        return Model::Grey;
    return Model::Colour;
}

// The order settles ties in NearestSupportedFormat: the earlier of two equally near formats wins.
constexpr std::array<SupportedFormat::Type, 16> kAll = {
    SupportedFormat::Palette1, SupportedFormat::Palette4, SupportedFormat::Palette8, SupportedFormat::Grey8,
    SupportedFormat::Grey16,   SupportedFormat::GreyAlpha, SupportedFormat::RGB24,  SupportedFormat::RGBA32,
    SupportedFormat::RGB565,   SupportedFormat::BGR24,    SupportedFormat::BGRA32,  SupportedFormat::CMYK32,
    SupportedFormat::CMYKA40,  SupportedFormat::CMYKAPlane, SupportedFormat::RGB48, SupportedFormat::RGBA64,
};

} // namespace

// Several formats share a depth and just one is given: 8 is Palette8, not Grey8, and 16 is RGB565.
// The order matters for 24 and 32 only.
SupportedFormat::Type SupportedFormat::GetTypeFromBitsPerPixel(int bpp, int order)
{
    const bool bgr = order != 0;
    switch (bpp) {
    case 1: return Palette1;
    case 4: return Palette4;
    case 8: return Palette8;
    case 16: return RGB565;
    case 24: return bgr ? BGR24 : RGB24;
    case 32: return bgr ? BGRA32 : RGBA32;
    case 40: return CMYKA40;
    case 48: return RGB48;
    case 64: return RGBA64;
    default: return None;
    }
}

int SupportedFormat::BitsPerPixel(Type t)
{
    switch (t) {
    case Palette1: return 1;
    case Palette4: return 4;
    case Palette8: case Grey8: return 8;
    case Grey16: case GreyAlpha: case RGB565: return 16;
    case RGB24: case BGR24: return 24;
    case RGBA32: case BGRA32: case CMYK32: case CMYKAPlane: return 32;
    case CMYKA40: return 40;
    case RGB48: return 48;
    case RGBA64: return 64;
    default: return 0;
    }
}

bool SupportedFormat::HasAlpha(Type t)
{
    // CMYKAPlane counts as having alpha, though its 32 bits leave the plane out.
    return t == GreyAlpha || t == RGBA32 || t == BGRA32 || t == CMYKA40 || t == CMYKAPlane || t == RGBA64;
}

bool SupportedFormat::IsBGR(Type t) { return t == BGR24 || t == BGRA32; }

bool SupportedFormat::IsCMYK(Type t) { return t == CMYK32 || t == CMYKA40 || t == CMYKAPlane; }

bool SupportedFormat::IsPalette(Type t) { return t == Palette1 || t == Palette4 || t == Palette8; }

SupportedFormat::Type SupportedFormat::NearestSupportedFormat(Type t, unsigned mask)
{
    if ((mask & t) != 0)
        return t;
    const auto nearest = [&](bool sameLayout) {
        Type best = None;
        int bestDistance = 0;
        for (const Type candidate : kAll) {
            if ((mask & candidate) == 0)
                continue;
            // For RGB24 with RGBA32 and RGB48 on offer, the first pass takes RGB48, 24 bits away,
            // since RGBA32 differs in alpha though it is only 8 away.
            if (sameLayout && (ModelOf(candidate) != ModelOf(t) || HasAlpha(candidate) != HasAlpha(t)))
                continue;
            const int distance = std::abs(BitsPerPixel(candidate) - BitsPerPixel(t));
            // The comparison is strict, so a tie keeps the first found: for RGBA32 with RGB24 and
            // BGR24 on offer, RGB24 stays.
            if (best == None || distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
        return best;
    };
    if (const Type same = nearest(true); same != None)
        return same;
    if (const Type any = nearest(false); any != None)
        return any;
    // Reached only when the mask holds none of the sixteen formats.
    return BGRA32;
}

} // namespace Kernel
