#pragma once
// CTextRunRenderer: draws the runs of the enumeration into a render-context stack (view buffers, bitmaps,
// print, PDF and SVG): each run as one TextOutW of its shaped glyph ids and advances in its face, with its text
// fill; drawn underlines and tab leader lines as polygons in the fill; a red zigzag under misspelt words.
// Lines of an overset frame that stick out of their column are clipped to it.
#include "text/TextRunEnumerator.h"

namespace OrvexGDI {
class CRenderContextStack;
}

class CTextRunRenderer : public CTextRunEnumerator {
public:
    CTextRunRenderer(OrvexGDI::CRenderContextStack& stack, const O2DLtGeneral* transform = nullptr);

    void VisitLine(const Lettrix::CLinePart& line) override;
    void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override;
    void DrawSquiggle(const CPoint& start, int width) override;
    void FillPolygon(const std::vector<CPoint>& points) override;

private:
    COLORREF RunColour() const;

    OrvexGDI::CRenderContextStack& m_stack;
};

class CPlainTextRenderer : public CTextRunRenderer {
public:
    using CTextRunRenderer::CTextRunRenderer;
};
