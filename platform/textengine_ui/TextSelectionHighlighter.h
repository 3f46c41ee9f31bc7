#pragma once
// CTextSelectionHighlighter: paints the highlight of a text selection, one polygon per line stretch of the
// selected glyphs, with the render context's current brush and the winding fill rule. Layout space is drawn as
// world space: the caller pushes the transform that places the text (and the brush) before visiting.
//
// Subclasses that lay text out along something other than a straight baseline override VisitLine and add
// their own polygons through FillPolygon. Callers hold the story root's lock while visiting.
#include "platform/win/WinTypes.h"

#include <vector>

namespace OrvexGDI {
class CRenderContext;
}
using OrvexGDI::CRenderContext;

namespace Lettrix {
class CLayout;
class CLinePart;
class CSelection;
}

namespace OuiLettrix {

class CTextSelectionHighlighter {
public:
    explicit CTextSelectionHighlighter(CRenderContext& rc);
    virtual ~CTextSelectionHighlighter();
    CTextSelectionHighlighter(const CTextSelectionHighlighter&) = delete;
    CTextSelectionHighlighter& operator=(const CTextSelectionHighlighter&) = delete;

    // Visit: the selection in its story's first layout; an empty selection paints nothing.
    void VisitSelection(const Lettrix::CSelection& selection);
    // The story glyphs [first, end) as the layout shows them (composing first), column by column.
    void VisitRange(const Lettrix::CLayout& layout, int first, int end);
    // The part [first, end) of one line: by default the rectangle from the left edge of its first glyph to the
    // right edge of its last, from the line's top to its bottom (a right-to-left stretch may give several).
    virtual void VisitLine(const Lettrix::CLinePart& line, int first, int end);

    // How many polygons were filled so far.
    int GetPolygonCount() const { return m_polygons; }

protected:
    // Fills one closed polygon (world space) with the winding rule.
    void FillPolygon(const std::vector<POINT>& points);
    CRenderContext& GetRenderContext() const { return m_rc; }

private:
    CRenderContext& m_rc;
    int m_polygons = 0;
};

} // namespace OuiLettrix
