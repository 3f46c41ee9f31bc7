#pragma once
// O2DOutlineTextScaled: glyph outlines of a LOGFONT's face as curves (cubic Béziers; the quadratic parts of
// TrueType outlines raised exactly), for text converted to curves, outlines of text ranges and hit areas. The
// face is the one shaping and drawing use, so glyph ids from the text engine outline as they draw.
#include "platform/fonts/Font.h"
#include "platform/win/WinTypes.h"

#include <QString>

class O2DLtBase;
class O2DPolyPolyCurve;

class O2DOutlineTextScaled {
public:
    // The LOGFONT's height is in the caller's units (negative: the em; 0: 12 points at 1000 units a point).
    explicit O2DOutlineTextScaled(const LOGFONTW& font, const OCFontMap* map = nullptr);

    double GetEmSize() const { return m_em; }
    bool IsValid() const { return static_cast<bool>(m_font.GetFace()); }

    // Appends one poly-curve per glyph with ink to out: the glyphs of text (shaped with the face) or, when
    // glyphs is given, those ids (one per character of text); origin is the left end of the baseline; advances
    // (one per glyph, caller's units) replace the face's where given. Points go through transform and are
    // rounded. The last argument is kept for callers.
    void GetOutlineApp(const POINT& origin, const QString& text, const unsigned short* glyphs, const int* advances,
                       const O2DLtBase& transform, O2DPolyPolyCurve& out, bool flag = false) const;

private:
    OCFont m_font;
    double m_em = 12000.0;
};
