#pragma once
// CCurvedTextSelectionHighlighter: the highlight of a text selection in a run laid along a path. Each selected
// glyph's box (its advance across, the line's top to bottom) is turned and placed on the curve as the glyph is,
// one polygon per glyph; without a placer the highlight is the straight one.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/textengine_ui/TextSelectionHighlighter.h"

class ICurveGlyphPlacer;

class CCurvedTextSelectionHighlighter : public OuiLettrix::CTextSelectionHighlighter {
public:
    // run: the run (column of the placer) the selection lies in; transform maps local space to the context's.
    CCurvedTextSelectionHighlighter(CRenderContext& rc, const ICurveGlyphPlacer* placer, const O2DLtGeneral& transform,
                                    unsigned run);

    void VisitLine(const Lettrix::CLinePart& line, int first, int end) override;

private:
    const ICurveGlyphPlacer* m_placer;
    O2DLtGeneral m_transform;
    unsigned m_run;
};
