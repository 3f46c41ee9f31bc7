#pragma once
// CPreviewTextRenderer: draws one composed column of a small sample story (the previews of the text dialogs)
// into a render-context stack. It draws as the page does (CTextRunRenderer: shaped runs, underlines, tab
// leaders, squiggles) and adds what previews ask for: a pass of highlights alone, under the text of a second
// pass, and spelling marks that can be switched off.
//
// CPreviewButtonRenderer greeks a list sample for a thumbnail: list labels (bullets, numbers) are drawn as
// text, every other run as a bar across its advance at mid-line.
#include "text/TextRunRenderer.h"

namespace Lettrix {
class CColumn;
}

class CPreviewTextRenderer : public CTextRunRenderer {
public:
    explicit CPreviewTextRenderer(OrvexGDI::CRenderContextStack& stack, const O2DLtGeneral* transform = nullptr);

    // Draws the column under its root's lock; nothing for a column of no story or one the text does not reach.
    // Spelling marks are left out when the story does not check spelling.
    void DrawColumn(const Lettrix::CColumn& column);

    // Switches (text on, highlights off, spelling marks on at first); SetShowSpelling answers the old value.
    void SetDrawText(bool on) { m_drawText = on; }
    void SetDrawHighlights(bool on) { m_drawHighlights = on; }
    bool SetShowSpelling(bool on);
    bool IsDrawingText() const { return m_drawText; }
    bool IsShowingSpelling() const { return m_showSpelling; }

    void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override;
    void DrawSquiggle(const CPoint& start, int width) override;
    void FillPolygon(const std::vector<CPoint>& points) override;

protected:
    // The run drawn as text (the base's output).
    virtual void OutputRunAsText(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances);

private:
    void drawHighlight(const std::vector<int>& advances);

    bool m_drawText = true;
    bool m_drawHighlights = false;
    bool m_showSpelling = true;
};

class CPreviewButtonRenderer : public CPreviewTextRenderer {
public:
    using CPreviewTextRenderer::CPreviewTextRenderer;
    void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override;
};
