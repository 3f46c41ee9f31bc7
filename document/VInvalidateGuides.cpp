/*
 * Walks a spread and broadcasts a redraw for each guide strip and each margin edge. The spread
 * index and the document are stored first, because each hint carries that index and is sent
 * through that document. Guides go through RedrawArea one at a time, while the four margin edges
 * of a page share one command group.
 */
#include "document/VInvalidateGuides.h"

#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Guides.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "render/ViewRedrawHint.h"

void CVInvalidateGuides::VisitSpreadAt(const std::vector<CPtr<CSpread>>& spreads, int index)
{
    // Stored before the base class goes on to the spread, so VisitSpread finds an index already
    // set and needs no lookup.
    m_spreadIndex = index;
    CGuideVisitor::VisitSpreadAt(spreads, index);
}

void CVInvalidateGuides::VisitSpread(CSpread* spread)
{
    if (!spread)
        return;
    m_document = spread->GetDocument();
    // Reached with a negative index when VisitSpread is called directly; the document then
    // supplies it.
    if (m_spreadIndex < 0 && m_document)
        m_spreadIndex = m_document->GetSpreadIndex(spread);
    VisitSpreadGuidesAndPages(spread);
}

void CVInvalidateGuides::VisitGuides(CGuides* guides)
{
    if (!guides)
        return;
    for (int i = 0; i < static_cast<int>(guides->GetPositions().size()); ++i) {
        CRect strip = guides->GetGuideRect(i);
        strip.InflateRect(m_inflation.cx, m_inflation.cy);
        RedrawArea(strip);
    }
}

void CVInvalidateGuides::VisitPage(CPage* page)
{
    if (!page)
        return;
    // The base visit runs even without a document; just the margin redraws below depend on one.
    CGuideVisitor::VisitPage(page);
    if (!m_document)
        return;
    // The margin lines, each a zero-thickness edge widened across its own direction; one bracket for all four.
    const CRect margins = page->GetMarginRect();
    CRect top(margins.left, margins.top, margins.right, margins.top);
    CRect bottom(margins.left, margins.bottom, margins.right, margins.bottom);
    CRect left(margins.left, margins.top, margins.left, margins.bottom);
    CRect right(margins.right, margins.top, margins.right, margins.bottom);
    // Horizontal edges grow vertically and vertical edges horizontally: with cy = 1, an edge at y
    // = 50 becomes the strip from 49 to 51 and keeps its left and right ends.
    top.InflateRect(0, m_inflation.cy);
    bottom.InflateRect(0, m_inflation.cy);
    left.InflateRect(m_inflation.cx, 0);
    right.InflateRect(m_inflation.cx, 0);
    // Lives until the method returns, so all four broadcasts fall inside the group.
    const CCmdGroupScope group(m_document);
    for (const CRect& edge : {top, bottom, left, right}) {
        CViewRedrawHint hint(CViewRedrawHint::kArea, CSpreadRect(m_spreadIndex, edge, true));
        m_document->BroadcastHint(Broadcast::RedrawArea, &hint);
    }
}

void CVInvalidateGuides::RedrawArea(const CRect& rect)
{
    if (!m_document)
        return;
    const CCmdGroupScope group(m_document);
    // The hint is a local passed by address, so receivers may use it only during the broadcast.
    CViewRedrawHint hint(CViewRedrawHint::kArea, CSpreadRect(m_spreadIndex, rect, true));
    m_document->BroadcastHint(Broadcast::RedrawArea, &hint);
}
