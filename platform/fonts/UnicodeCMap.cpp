/*
 * Copies a face's character map into two hash tables, one for each direction, so later lookups no
 * longer touch the face. The coverage function stands apart and asks fontconfig by file and face
 * index.
 */
#include "platform/fonts/UnicodeCMap.h"

#include "platform/fonts/FontConfig.h"

bool OCTrueTypeUnicodeCMap::Load(const OCFontFace& face)
{
    m_glyphs.clear();
    m_chars.clear();
    m_glyphCount = 0;
    if (!face.HasUnicodeMap())
        return false;
    m_glyphCount = face.GetGlyphCount();
    for (const auto& [ch, glyph] : face.GetCharacterMap()) {
        m_glyphs.emplace(ch, glyph);
        // emplace leaves an existing entry alone: if U+0020 and U+00A0 share glyph 3, GetChar(3)
        // gives U+0020.
        m_chars.emplace(glyph, ch);   // characters come in order, so the first kept is the lowest
    }
    return true;
}

unsigned OCTrueTypeUnicodeCMap::GetGlyph(char32_t ch) const
{
    const auto found = m_glyphs.find(ch);
    return found == m_glyphs.end() ? 0 : found->second;
}

char32_t OCTrueTypeUnicodeCMap::GetChar(unsigned glyph) const
{
    const auto found = m_chars.find(glyph);
    return found == m_chars.end() ? 0 : found->second;
}

int OCGetFontUnicodeRanges(const OCFontFace& face, std::vector<std::pair<char32_t, char32_t>>* ranges)
{
    std::vector<std::pair<char32_t, char32_t>> covered = OCFontConfig::GetCoverage(face.GetFile(), face.GetIndex());
    // Counted before the move below empties the vector.
    const int count = int(covered.size());
    if (ranges)
        *ranges = std::move(covered);
    return count;
}
