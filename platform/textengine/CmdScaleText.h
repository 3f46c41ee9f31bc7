#pragma once
// CCmdScaleText: scales the formatting of the selected text as a frame scales, sx across and sy down: glyph sizes
// and baseline shifts by sy, letter spacing by sx, the glyphs' width by sx / sy (so the text keeps its shape in a
// frame stretched one way), paragraph indents by sx and paragraph spacing and fixed leading by sy. Sizes never
// fall below one text unit.
#include "platform/textengine/CmdFormatAll.h"

namespace Lettrix {

class CStory;

// Scales the formatting of glyphs [begin, end) and of paragraphs first..last of story as above.
void ScaleStoryText(CStory& story, int begin, int end, int first, int last, double sx, double sy);

class CCmdScaleText : public CCmdFormatAll {
public:
    CCmdScaleText(double sx, double sy);
    CPtr<OCCmd> Clone() const override { return MakePtr<CCmdScaleText>(m_sx, m_sy); }
    bool CanClone() const override { return true; }

protected:
    bool Span(const CSelection& sel, int& first, int& last) const override;
    bool VisitParagraph(CStory& story, int paragraph, int begin, int end) override;

private:
    double m_sx;
    double m_sy;
};

} // namespace Lettrix
