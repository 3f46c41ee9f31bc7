#include "platform/textengine/GlyphAttsFlat.h"

#include "platform/textengine/ColorAtt.h"

#include <cmath>

namespace Lettrix {

std::int32_t CGlyphAttsFlat::GetAbsWidth() const
{
    if (Get(GlyphIntWidthMode) == 1)
        return Get(GlyphIntAbsWidth);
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

const CColorAtt* CGlyphAttsFlat::GetFillAtt() const { return dynamic_cast<const CColorAtt*>(Get(GlyphAttFill)); }

} // namespace Lettrix
