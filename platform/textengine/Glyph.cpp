/*
 * Sorts characters into glyph kinds and gives glyphs back as characters. The code points 0x2029
 * and 0x2028 enter as 10 and 11, so text read back holds those instead.
 */
#include "platform/textengine/Glyph.h"

#include "platform/textengine/Kinds.h"

#include <unicode/uchar.h>

namespace Lettrix {

CGlyph CGlyph::FromChar(char32_t ch)
{
    switch (ch) {
    case 10:
    case 0x2029:
        return CGlyph(ParaEnd, 10);
    case 11:
    case 0x2028:
        return CGlyph(LineBreak, 11);
    case 12:
        return CGlyph(ColumnBreak, 12);
    case 9:
        return CGlyph(Tab, 9);
    default:
        return CGlyph(Char, ch);
    }
}

bool CGlyph::IsWordPart() const
{
    // A glyph index is judged by the character it stands for, so shaping does not move word
    // bounds.
    if (m_kind != Char && m_kind != GlyphIndex)
        return false;
    const auto c = static_cast<UChar32>(m_code);
    if (c == 0x27 || c == 0x2019)
        return true;
    return u_isalnum(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

std::uint32_t CGlyph::Get(std::uint32_t mask) const
{
    std::uint32_t bits = 0;
    // IsSeparator() is true for the story end too, which is why it is excluded here; ListNumber
    // does get the bit.
    if (IsSeparator() && m_kind != StoryEnd)
        bits |= GlyphMask::Separator;
    if (m_kind == Char || m_kind == GlyphIndex)
        bits |= GlyphMask::Drawable;
    return bits & mask;
}

char32_t CGlyph::GetTextChar() const
{
    switch (m_kind) {
    case ParaEnd:
        return 10;
    case LineBreak:
        return 11;
    case ColumnBreak:
        return 12;
    case Tab:
        return 9;
    case StoryEnd:
        return 0;
    default:
        return m_code;
    }
}

} // namespace Lettrix
