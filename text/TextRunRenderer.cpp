#include "text/TextRunRenderer.h"

#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FontSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderConstants.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/TransformSession.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"

#include <cmath>

using namespace Lettrix;

CTextRunRenderer::CTextRunRenderer(OrvexGDI::CRenderContextStack& stack, const O2DLtGeneral* transform)
    : CTextRunEnumerator(transform), m_stack(stack)
{
}

void CTextRunRenderer::VisitLine(const CLinePart& line)
{
    const CColumn* column = line.GetColumn();
    CLayout* layout = column ? column->GetLayout() : nullptr;
    bool clipped = false;
    if (layout && !line.IsArtistic() && layout->IsOverset()) {
        const CLayRect c = column->GetFlowBox();
        const CLayRect l = line.GetRect();
        if (!(c.right >= l.right && c.bottom >= l.bottom)) {
            const double left = std::min(c.left, l.left);
            const double top = std::min(c.top, l.top);
            POINT corners[4];
            const double xs[4] = {left, c.right, c.right, left};
            const double ys[4] = {top, top, c.bottom, c.bottom};
            for (int i = 0; i < 4; ++i) {
                O2DDblPoint p(xs[i], ys[i]);
                GetTransform().ApplyTo(p);
                corners[i] = POINT {LONG(std::lround(p.x)), LONG(std::lround(p.y))};
            }
            m_stack.PushClipArea(corners, 4);
            clipped = true;
        }
    }
    CTextRunEnumerator::VisitLine(line);
    if (clipped)
        m_stack.PopClipArea();
}

COLORREF CTextRunRenderer::RunColour() const
{
    const CGlyphAtts* atts = RunAtts();
    const CColorAtt* fill = atts ? atts->GetFlat().GetFillAtt() : nullptr;
    return fill ? fill->GetColour() : RGB(0, 0, 0);
}

void CTextRunRenderer::OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances)
{
    const O2DDblPoint p = GetRunOrigin();
    OrvexGDI::CTransformSession transform(m_stack, GetRunTransform(true));
    OrvexGDI::CBrushSession brush(m_stack, MakePtr<CGDIBrush>(RunColour()));
    OrvexGDI::CFontSession font(m_stack, GetLogFont());
    const CRect box = GetRunTextBox(advances);
    const POINT origin {LONG(std::lround(p.x)), LONG(std::lround(p.y))};
    if (glyphs.empty()) {
        m_stack.TextOutW(origin, text, nullptr, advances.data(), box, CRenderContextStack::TextAdvances, false);
        return;
    }
    m_stack.TextOutW(origin, text, glyphs.data(), advances.data(), box,
                     CRenderContextStack::TextAdvances | CRenderContextStack::TextGlyphIndex, false);
}

void CTextRunRenderer::FillPolygon(const std::vector<CPoint>& points)
{
    if (points.empty())
        return;
    OrvexGDI::CTransformSession transform(m_stack, GetTransform());
    OrvexGDI::CBrushSession brush(m_stack, MakePtr<CGDIBrush>(RunColour()));
    OrvexGDI::CPenSession pen(m_stack, CPtr<CGDIPen>());
    std::vector<POINT> raw(points.begin(), points.end());
    m_stack.Polygon(raw.data(), int(raw.size()));
}

void CTextRunRenderer::DrawSquiggle(const CPoint& start, int width)
{
    if (m_stack.GetDrawMode() != 0 || m_stack.GetRCFlag(OrvexGDI::RCFlagNoSquiggles) || width <= 0)
        return;
    OrvexGDI::CTransformSession transform(m_stack, GetTransform());
    // Two device pixels in layout units.
    const O2DLtGeneral toDevice = m_stack.GetCurrentTransform();
    const double scale = std::hypot(toDevice.GetM11(), toDevice.GetM21());
    const int s = std::max(1, int(std::ceil(2.0 / std::max(scale, 1e-9))));
    std::vector<POINT> points;
    for (int x = start.x; x < start.x + width; x += 2 * s) {
        points.push_back(POINT {x, start.y + s});
        if (x + s < start.x + width)
            points.push_back(POINT {x + s, start.y});
    }
    if (points.size() < 2)
        return;
    OrvexGDI::CPenSession pen(m_stack, MakePtr<CGDIPen>(RGB(255, 0, 0), 255, 0.0));
    m_stack.PolyLine(points.data(), int(points.size()));
}
