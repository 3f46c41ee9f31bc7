#pragma once
// CTextRunRenderer: draws the runs of the enumeration into a render-context stack (view buffers, bitmaps,
// print, PDF and SVG): each run as one TextOutW of its shaped glyph ids and advances in its face, with its text
// fill; drawn underlines and tab leader lines as polygons in the fill; a red zigzag under misspelt words.
// Lines of an overset frame that stick out of their column are clipped to it.
#include "text/TextRunEnumerator.h"

#include "platform/gdi/GDIBrush.h"

class CBaseDrawContext;

namespace OrvexGDI {
class CRenderContextStack;
class IRenderTarget;
}

class CTextRunRenderer : public CTextRunEnumerator {
public:
    CTextRunRenderer(OrvexGDI::CRenderContextStack& stack, const O2DLtGeneral* transform = nullptr);

    void VisitLine(const Lettrix::CLinePart& line) override;
    void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override;
    void DrawSquiggle(const CPoint& start, int width) override;
    void FillPolygon(const std::vector<CPoint>& points) override;

    // Keeps a line of an overset frame that sticks out of its column inside the column: pushes that clip (popped
    // after the line) and answers true; false when the line needs none (artistic text, text on a path, a frame
    // that is not overset, a line inside its column).
    bool ClipOversetLine(const Lettrix::CLinePart& line);
    // Paints the whole visible area in the window colour (white), under text drawn on its own, as in the story
    // editor.
    void FillBackground();

    // Whether the pending run is small enough on a bitmap to be drawn as the outlines of bitmap text: its size in
    // device pixels at most the "BitmapTextAsCurvesHeight" preference (read once per process, default 25).
    bool IsBelowCurvesHeight() const;
    // The preference as read; tests set it.
    static int GetCurvesHeight();
    static void SetCurvesHeight(int pixels);
    // The zigzag under a misspelt word from start over width: points s below and on the start's line, s apart.
    static std::vector<POINT> SquigglePoints(const CPoint& start, int width, int s);

protected:
    OrvexGDI::CRenderContextStack& Stack() const { return m_stack; }

private:
    OrvexGDI::CRenderContextStack& m_stack;
    bool m_clipPushed = false;
};

class CPlainTextRenderer : public CTextRunRenderer {
public:
    using CTextRunRenderer::CTextRunRenderer;
};

// Draws the runs into a render target (the view, export and print): the same shaped glyph ids, advances, faces,
// fills, underlines and leaders as on the stack, and the same clipping of an overset frame's lines; spelling marks
// only for a draw context of the editing view, so exports, prints and off-screen pictures show none.
class CTextRunRendererTarget : public CTextRunEnumerator {
public:
    CTextRunRendererTarget(OrvexGDI::IRenderTarget& target, const O2DLtGeneral* transform = nullptr);

    void VisitLine(const Lettrix::CLinePart& line) override;
    void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override;
    void FillPolygon(const std::vector<CPoint>& points) override;
    // The red zigzag under a misspelt word, two device pixels high, with a one-pixel pen: only while the draw
    // context is the editing view's (CBaseDrawContext::SetEditView).
    void DrawSquiggle(const CPoint& start, int width) override;
    // As CTextRunRenderer's, on the render target.
    bool ClipOversetLine(const Lettrix::CLinePart& line);
    // The draw context drawn for (not owned; may be null): glyphs are drawn only while its text option is on
    // (CBaseDrawContext::IsTextDrawn), which effect passes turn off; underlines and leaders still fill.
    void SetDrawContext(const CBaseDrawContext* context) { m_context = context; }
    // The brush the object draws with (may be null): runs take its transparency and edge with their own fill.
    void SetBrush(CPtr<CGDIBrush> brush) { m_brush = std::move(brush); }
    bool IsTextDrawn() const;

protected:
    OrvexGDI::IRenderTarget& Target() const { return m_target; }
    const CBaseDrawContext* DrawContext() const { return m_context; }

private:
    OrvexGDI::IRenderTarget& m_target;
    const CBaseDrawContext* m_context = nullptr;
    CPtr<CGDIBrush> m_brush;
    bool m_clipPushed = false;
};

class CPlainTextRendererTarget : public CTextRunRendererTarget {
public:
    using CTextRunRendererTarget::CTextRunRendererTarget;
};
