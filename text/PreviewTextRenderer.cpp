/*
 * Draws a column's runs in up to two passes, highlight and text, each with its own switch.
 * DrawColumn takes the text engine's lock and visits the column; the visit's output then arrives
 * in the overrides here, which test the switches before they hand on to CTextRunRenderer. The
 * button renderer replaces the glyphs of ordinary runs with plain bars and leaves list labels as
 * text.
 */
#include "text/PreviewTextRenderer.h"

#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/TransformSession.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"

#include <cmath>
#include <mutex>
#include <numeric>
#include <numbers>

CPreviewTextRenderer::CPreviewTextRenderer(OrvexGDI::CRenderContextStack& stack, const O2DLtGeneral* transform)
    : CTextRunRenderer(stack, transform)
{
}

// Returns the former setting so that a caller can put it back.
bool CPreviewTextRenderer::SetShowSpelling(bool on)
{
    const bool old = m_showSpelling;
    m_showSpelling = on;
    return old;
}

void CPreviewTextRenderer::DrawColumn(const Lettrix::CColumn& column)
{
    const Lettrix::CLayout* layout = column.GetLayout();
    const Lettrix::CStory* story = layout ? layout->GetStory() : nullptr;
    if (!story)
        return;
    // A story of no root (a preview not yet attached) has no lock to take.
    std::unique_lock<std::recursive_mutex> lock;
    // The lock is declared outside this test so that it is held until the visit ends.
    if (Lettrix::CRoot* root = story->GetRoot())
        lock = std::unique_lock<std::recursive_mutex>(root->GetLock());
    if (column.IsSkipped() || column.empty())
        return;
    // The setting stays off after this column, until SetShowSpelling turns it on again.
    if (!story->IsSpellCheckEnabled())
        m_showSpelling = false;
    VisitColumn(column);
}

void CPreviewTextRenderer::OutputRunAsText(const QString& text, const std::vector<WORD>& glyphs,
                                           const std::vector<int>& advances)
{
    CTextRunRenderer::OutputRun(text, glyphs, advances);
}

void CPreviewTextRenderer::OutputRun(const QString& text, const std::vector<WORD>& glyphs,
                                     const std::vector<int>& advances)
{
    // The highlight goes first so that the glyphs lie on top of it.
    if (m_drawHighlights)
        drawHighlight(advances);
    if (m_drawText)
        OutputRunAsText(text, glyphs, advances);
}

void CPreviewTextRenderer::drawHighlight(const std::vector<int>& advances)
{
    const Lettrix::CGlyphAtts* atts = RunAtts();
    const auto* colour = atts ? dynamic_cast<const Lettrix::CColorAtt*>(atts->Get(Lettrix::GlyphAttHighlight)) : nullptr;
    const Lettrix::CLinePart* line = CurrentLine();
    if (!colour || !line || advances.empty())
        return;
    const O2DDblPoint origin = GetRunOrigin();
    const double width = std::accumulate(advances.begin(), advances.end(), 0.0);
    // The box takes the height of the whole line, so runs of different sizes get highlights of
    // equal height.
    const double top = line->GetRect().top;
    const double bottom = line->GetRect().bottom;
    // The box leans with slanted text, about the baseline.
    const double slant = std::tan(atts->Get(Lettrix::GlyphIntSlant) * std::numbers::pi / 1800.0);
    const auto shear = [&](double x, double y) {
        return CPoint(LONG(std::lround(x + (origin.y - y) * slant)), LONG(std::lround(y)));
    };
    // The corners go round the box in order; swapping two would make the polygon cross itself.
    const std::vector<CPoint> box {shear(origin.x, top), shear(origin.x + width, top), shear(origin.x + width, bottom),
                                   shear(origin.x, bottom)};
    OrvexGDI::CRenderContextStack& stack = Stack();
    OrvexGDI::CTransformSession transform(stack, GetTransform());
    OrvexGDI::CBrushSession brush(stack, MakePtr<CGDIBrush>(colour->GetColour()));
    OrvexGDI::CPenSession pen(stack, CPtr<CGDIPen>());
    std::vector<POINT> raw(box.begin(), box.end());
    stack.Polygon(raw.data(), int(raw.size()));
}

void CPreviewTextRenderer::DrawSquiggle(const CPoint& start, int width)
{
    if (m_showSpelling)
        CTextRunRenderer::DrawSquiggle(start, width);
}

void CPreviewTextRenderer::FillPolygon(const std::vector<CPoint>& points)
{
    // Underlines and leader lines belong to the text pass.
    if (m_drawText)
        CTextRunRenderer::FillPolygon(points);
}

void CPreviewButtonRenderer::OutputRun(const QString& text, const std::vector<WORD>& glyphs,
                                       const std::vector<int>& advances)
{
    const Lettrix::CGlyphAtts* atts = RunAtts();
    const Lettrix::CLinePart* line = CurrentLine();
    // The null tests must precede the label lookup, which reads through atts.
    if (!atts || !line || atts->Get(Lettrix::GlyphBoolListLabel)) {
        CPreviewTextRenderer::OutputRun(text, glyphs, advances);
        return;
    }
    // Bars belong to the text pass, and runs drawn as bars get no highlight.
    if (!IsDrawingText() || advances.empty())
        return;
    // A bar of the strike-through's thickness at its height, across the run.
    const O2DDblPoint origin = GetRunOrigin();
    const double width = std::accumulate(advances.begin(), advances.end(), 0.0);
    // At least one unit thick, so a very thin strike-through still gives a bar. With a baseline at
    // 100, offset 30 and thickness 4, the bar runs from 68 to 72, centred on 70.
    const double t = std::max(line->GetStrikeThickness(), 1.0);
    const double y = origin.y - line->GetStrikeOffset() - t / 2.0;
    const auto at = [](double x, double y) { return CPoint(LONG(std::lround(x)), LONG(std::lround(y))); };
    // Calls the base class directly, because the text switch has already been tested above.
    CTextRunRenderer::FillPolygon({at(origin.x, y), at(origin.x + width, y), at(origin.x + width, y + t), at(origin.x, y + t)});
}
