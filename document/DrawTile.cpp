/*
 * Supplies tile models with measurements read afresh from the document at each call, so nothing
 * here needs updating when spreads change. Without a document the spread count is 0, which keeps
 * the loops from running.
 */
#include "document/DrawTile.h"

#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"

#include <algorithm>

CDrawTile::PageLayout CDrawTile::GetPageLayout() const
{
    const CVnDocModel* model = m_document ? m_document->GetDocModel() : nullptr;
    if (!model)
        return {};
    return {model->IsFacingPages(), model->IsLeftStart(), false};
}

int CDrawTile::SpreadCount() const
{
    return m_document ? m_document->GetSpreadCount() : 0;
}

CRect CDrawTile::PagesRect(int spreadIndex) const
{
    const CPtr<CSpread> spread = m_document ? m_document->GetSpread(spreadIndex) : nullptr;
    return spread ? spread->GetPagesRect() : CRect();
}

CSize CDrawTile::MaxSpreadSize() const
{
    CSize size;
    for (int i = 0; i < SpreadCount(); ++i) {
        const CRect pages = PagesRect(i);
        // Width and height are maximised separately: spreads of 100 by 300 and 200 by 150 give 200
        // by 300.
        size.cx = std::max(size.cx, pages.Width());
        size.cy = std::max(size.cy, pages.Height());
    }
    return size;
}

bool CDrawTile::HasPages() const
{
    for (int i = 0; i < SpreadCount(); ++i) {
        const CPtr<CSpread> spread = m_document->GetSpread(i);
        if (spread && spread->GetPageCount() > 0)
            return true;
    }
    return false;
}

CRect CDrawTile::SpreadRectOf(int spreadIndex) const
{
    CRect rect = PagesRect(spreadIndex);
    // Adds 2880000 to the width and 144000 to the height, half on each side.
    rect.InflateRect(kPasteboardX, kSpreadMargin);
    return rect;
}
