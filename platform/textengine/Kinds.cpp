/*
 * Turns enumeration values into names and back, and forces glyph and paragraph integers into
 * ranges the layout can use. The three value-to-name functions share one bounds-checked lookup.
 * The two clamp functions choose a range by kind and hand a kind they do not list back unchanged.
 */
#include "platform/textengine/Kinds.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Lettrix {

namespace {

// A name's position is its enumeration value in Kinds.h, so order matters: Right is 2 because it
// stands third.
const char* const kAlignNames[] = {"Left", "Centre", "Right", "Justify", "ForceJustify"};
const char* const kWrapStyleNames[] = {"None", "TopAndBottom", "Square", "Tight", "Inside", "Edge"};
const char* const kWrapToSideNames[] = {"All", "BothSides", "Left", "Right", "LargestSide"};

template <std::size_t N>
const char* kindEnumName(const char* const (&names)[N], int value)
{
    return value >= 0 && value < static_cast<int>(N) ? names[value] : names[0];
}

std::int32_t clampKindValue(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return std::clamp(value, low, high);
}

} // namespace

const char* AlignName(int align) { return kindEnumName(kAlignNames, align); }
const char* WrapStyleName(int style) { return kindEnumName(kWrapStyleNames, style); }
const char* WrapToSideName(int side) { return kindEnumName(kWrapToSideNames, side); }

int AlignFromName(const char* name, int fallback)
{
    for (int i = 0; i < static_cast<int>(std::size(kAlignNames)); ++i) {
        // Case counts, and a null name matches nothing, so it gives fallback just as an unknown
        // name does.
        if (name && std::strcmp(name, kAlignNames[i]) == 0)
            return i;
    }
    return fallback;
}

std::int32_t ClampGlyphInt(int kind, std::int32_t value)
{
    switch (kind) {
    case GlyphIntSize:
    case GlyphIntAbsWidth:
        return clampKindValue(value, 1, kMaxGlyphSize);
    case GlyphIntWidthMode:
        return clampKindValue(value, 0, 1);
    case GlyphIntRotation:
        // A remainder keeps the sign of its dividend, so 3600 is added before the second one: -450
        // becomes 3150, and 3600 becomes 0.
        return ((value % 3600) + 3600) % 3600;
    case GlyphIntWeight:
        return clampKindValue(value, 100, 900);
    case GlyphIntUnderline:
        return std::max(value, 0);
    case GlyphIntScript:
        return clampKindValue(value, 0, 2);
    case GlyphIntLetterSpace:
    case GlyphIntBaselineShift:
        return clampKindValue(value, -kMaxGlyphSize, kMaxGlyphSize);
    case GlyphIntSpellStatus:
        return clampKindValue(value, 0, 3);
    case GlyphIntSlant: {
        // A slant of a quarter turn has no shear; step off it.
        const std::int32_t slant = ((value % 3600) + 3600) % 3600;
        if (slant == 900)
            return 899;
        if (slant == 2700)
            return 2701;
        return slant;
    }
    default:
        return value;
    }
}

std::int32_t ClampParaInt(int kind, std::int32_t value)
{
    switch (kind) {
    case ParaIntAlign:
        return clampKindValue(value, Align::Left, Align::ForceJustify);
    case ParaIntLeadingType:
        return clampKindValue(value, 0, 3);
    case ParaIntDropCap:
        return clampKindValue(value, 0, 2);
    // A drop cap spans at least one line, so 0 becomes 1; whether there is a cap at all is
    // ParaIntDropCap's business.
    case ParaIntDropCapLines:
        return clampKindValue(value, 1, 10);
    case ParaIntListLevel:
        return clampKindValue(value, 0, 8);
    case ParaIntTabInterval:
        return clampKindValue(value, 1, kMaxGlyphSize);
    default:
        return value;
    }
}

} // namespace Lettrix
