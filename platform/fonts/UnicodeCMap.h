#pragma once
// OCTrueTypeUnicodeCMap: a face's Unicode cmap both ways. OCGetFontUnicodeRanges: the code point ranges a face
// covers, as fontconfig records them.
#include "platform/fonts/FontFace.h"

#include <unordered_map>
#include <utility>
#include <vector>

class OCTrueTypeUnicodeCMap {
public:
    // Reads the face's Unicode cmap; false (and empty) when the face has none.
    bool Load(const OCFontFace& face);

    int GetGlyphCount() const { return m_glyphCount; }
    // 0 when the character has no glyph.
    unsigned GetGlyph(char32_t ch) const;
    // The lowest character mapped to the glyph; 0 for none.
    char32_t GetChar(unsigned glyph) const;

private:
    int m_glyphCount = 0;
    std::unordered_map<char32_t, unsigned> m_glyphs;
    std::unordered_map<unsigned, char32_t> m_chars;
};

// The number of inclusive code point ranges the face covers, filling |ranges| when given; 0 when fontconfig
// does not know the face.
int OCGetFontUnicodeRanges(const OCFontFace& face, std::vector<std::pair<char32_t, char32_t>>* ranges);
