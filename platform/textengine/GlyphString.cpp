/*
 * Converts UTF-16 text to glyphs and back. The trip is not exact: 13 comes back as 10, and a lone
 * surrogate as U+FFFD.
 */
#include "platform/textengine/GlyphString.h"

namespace Lettrix {

CGlyphString::CGlyphString(const QString& text)
{
    m_glyphs.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Skipping the 10 after a 13 keeps one line end from closing two paragraphs: a, 13, 10, b
        // gives three glyphs.
        if (c.unicode() == 13) {
            if (i + 1 < text.size() && text.at(i + 1).unicode() == 10)
                ++i;
            Add(10);
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            Add(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
            continue;
        }
        Add(c.isSurrogate() ? char32_t(0xFFFD) : char32_t(c.unicode()));
    }
}

QString CGlyphString::AsCString() const
{
    QString text;
    text.reserve(size());
    for (const CGlyph& glyph : m_glyphs) {
        // Zero marks a glyph without text, so a character glyph of code 0 is left out as well.
        if (const char32_t ch = glyph.GetTextChar())
            AppendCodePoint(text, ch);
    }
    return text;
}

void AppendCodePoint(QString& text, char32_t ch)
{
    if (QChar::requiresSurrogates(ch)) {
        text.append(QChar(QChar::highSurrogate(ch)));
        text.append(QChar(QChar::lowSurrogate(ch)));
    } else {
        text.append(QChar(char16_t(ch)));
    }
}

} // namespace Lettrix
