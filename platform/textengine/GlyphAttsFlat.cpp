/*
 * Resolves the stored attributes of a glyph set into lengths in text units and into a LOGFONT.
 * Relative values are worked out at each call and not cached, so a new size shows at once in
 * whatever depends on it.
 */
#include "platform/textengine/GlyphAttsFlat.h"

#include "platform/fonts/Font.h"
#include "platform/textengine/ColorAtt.h"

#include <cmath>

namespace Lettrix {

std::int32_t CGlyphAttsFlat::GetAbsWidth() const
{
    if (Get(GlyphIntWidthMode) == 1)
        return Get(GlyphIntAbsWidth);
    // Size 240 at relative width 0.5 gives 120. Clamping comes before rounding, so a huge product
    // cannot overflow the 32-bit result.
    const double width = Get(GlyphIntSize) * Get(GlyphFloatRelWidth);
    return static_cast<std::int32_t>(std::lround(std::clamp(width, 0.0, double(kMaxGlyphSize))));
}

double CGlyphAttsFlat::GetLetterSpace() const
{
    if (Get(GlyphBoolRelLetterSpace))
        return GetRelLetterSpace() * Get(GlyphIntSize);
    return Get(GlyphIntLetterSpace);
}

double CGlyphAttsFlat::GetAbsOffsetX() const { return Get(GlyphFloatOffsetX) * GetAbsWidth(); }
double CGlyphAttsFlat::GetAbsOffsetY() const { return Get(GlyphFloatOffsetY) * Get(GlyphIntSize); }

LOGFONTW CGlyphAttsFlat::GetLogFont() const
{
    LOGFONTW font;
    // A negative lfHeight asks for the character height instead of the cell height, so size 240
    // becomes -240.
    font.lfHeight = -Get(GlyphIntSize);
    font.lfWeight = Get(GlyphIntWeight);
    font.lfItalic = Get(GlyphBoolItalic) ? 1 : 0;
    font.lfUnderline = Get(GlyphIntUnderline) != 0 ? 1 : 0;
    font.lfStrikeOut = Get(GlyphBoolStrikeout) ? 1 : 0;
    font.lfCharSet = BYTE(Get(GlyphIntCharSet));
    font.lfOutPrecision = BYTE(Get(GlyphIntOutPrecision));
    font.lfClipPrecision = BYTE(Get(GlyphIntClipPrecision));
    font.lfQuality = BYTE(Get(GlyphIntQuality));
    font.lfPitchAndFamily = BYTE(Get(GlyphIntPitchAndFamily));
    OCSetLogFontFaceName(font, Get(GlyphStringFace));
    return font;
}

// A fill of another attribute class gives null, just as a null fill does.
const CColorAtt* CGlyphAttsFlat::GetFillAtt() const { return dynamic_cast<const CColorAtt*>(Get(GlyphAttFill)); }

} // namespace Lettrix
