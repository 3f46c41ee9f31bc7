#pragma once
// CGlyphString: glyphs without attributes, as text is handed to a story (characters, separators, glyph indices).
#include "platform/textengine/Glyph.h"

#include <vector>

namespace Lettrix {

class CGlyphString {
public:
    CGlyphString() = default;
    // From text: 10, or 13 followed by 10, ends a paragraph (a lone 13 too); 11 breaks a line; 9 is a tab.
    // Surrogate pairs become one glyph; a lone surrogate becomes U+FFFD.
    explicit CGlyphString(const QString& text);

    void Add(char32_t ch) { m_glyphs.push_back(CGlyph::FromChar(ch)); }
    // A shaped glyph standing for the character ch.
    void AddGlyphIndex(std::uint32_t glyphIndex, char32_t ch) { m_glyphs.emplace_back(CGlyph::GlyphIndex, ch, glyphIndex); }
    void Add(const CGlyph& glyph) { m_glyphs.push_back(glyph); }

    int size() const { return static_cast<int>(m_glyphs.size()); }
    bool empty() const { return m_glyphs.empty(); }
    const CGlyph& operator[](int i) const { return m_glyphs[i]; }
    const std::vector<CGlyph>& Glyphs() const { return m_glyphs; }

    // The text again: paragraph ends 10, line breaks 11, tabs 9; glyph indices give their characters.
    QString AsCString() const;

private:
    std::vector<CGlyph> m_glyphs;
};

// Appends ch to text as UTF-16.
void AppendCodePoint(QString& text, char32_t ch);

} // namespace Lettrix
