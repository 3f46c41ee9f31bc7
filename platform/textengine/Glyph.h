#pragma once
// CGlyph: one logical glyph of a story: a character (one code point), a separator (paragraph end, line or
// column break, tab), a glyph index, or the end of the story. Stories hold it with its attribute set;
// CGlyphString holds it bare.
#include "platform/kernel/Ptr.h"
// A glyph holds its attribute set by counted reference, so every user needs the whole type.
#include "platform/textengine/GlyphAtts.h"

#include <QString>

#include <cstdint>

namespace Lettrix {

class CGlyphAtts;

class CGlyph {
public:
    // ListNumber is a number field of a list label (its level in the glyph index); only label strings hold it.
    enum Kind : std::uint8_t { Char, ParaEnd, LineBreak, ColumnBreak, Tab, GlyphIndex, StoryEnd, ListNumber };

    // Create
    CGlyph() = default;
    CGlyph(Kind kind, char32_t code, std::uint32_t glyphIndex = 0) : m_code(code), m_index(glyphIndex), m_kind(kind) {}
    // The glyph a typed character stands for: 10 and 0x2029 end a paragraph, 11 and 0x2028 break a line, 9 is a
    // tab, 12 breaks a column; anything else is a character.
    static CGlyph FromChar(char32_t ch);

    // Inspect
    Kind GetKind() const { return m_kind; }
    char32_t GetChar() const { return m_code; }
    std::uint32_t GetGlyphIndex() const { return m_index; }
    bool IsParagraphEnd() const { return m_kind == ParaEnd || m_kind == StoryEnd; }
    bool IsSeparator() const { return m_kind != Char && m_kind != GlyphIndex; }
    // Letters, digits, marks and apostrophes (what a word is made of).
    bool IsWordPart() const;
    // The bits of GlyphMask this glyph has, masked.
    std::uint32_t Get(std::uint32_t mask) const;
    // The character that text gives for it: paragraph ends 10, line breaks 11, column breaks 12, tabs 9; the
    // story end gives none (0).
    char32_t GetTextChar() const;

    // The attribute set a story holds for it (null in a glyph string).
    const CPtr<CGlyphAtts>& GetAtts() const { return m_atts; }
    void SetAtts(CPtr<CGlyphAtts> atts) { m_atts = std::move(atts); }

    // Same glyph and same attribute set.
    friend bool operator==(const CGlyph& a, const CGlyph& b)
    {
        return a.m_kind == b.m_kind && a.m_code == b.m_code && a.m_index == b.m_index && a.m_atts == b.m_atts;
    }

private:
    CPtr<CGlyphAtts> m_atts;
    char32_t m_code = 0;
    std::uint32_t m_index = 0;
    Kind m_kind = Char;
};

} // namespace Lettrix
