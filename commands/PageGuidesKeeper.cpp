/*
 * Stores guide positions relative to each page's top-left corner, then writes them back relative
 * to where the corners stand later. Record fills one flat list, an entry per page, and Apply walks
 * spreads and pages in the same order, so entries are matched by running position across spreads.
 * Record must run before the page model changes.
 */
#include "commands/PageGuidesKeeper.h"

#include "document/Guides.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"

void PageGuidesKeeper::Record(const CVantilDoc& document)
{
    m_pages.clear();
    for (const CPtr<CSpread>& spread : document.GetSpreads()) {
        if (!spread)
            continue;
        for (const CPtr<CPage>& page : spread->GetPages()) {
            PageGuides guides;
            const CRect& rect = page->GetRect();
            // A guide at y 1500 on a page whose top is 1000 is kept as 500; if that top is later
            // 4000, Apply puts it at 4500.
            for (const long y : page->GetHGuides().GetPositions())
                guides.horizontal.push_back(y - rect.top);
            for (const long x : page->GetVGuides().GetPositions())
                guides.vertical.push_back(x - rect.left);
            m_pages.push_back(std::move(guides));
        }
    }
}

void PageGuidesKeeper::Apply(CVantilDoc& document) const
{
    size_t n = 0;
    for (const CPtr<CSpread>& spread : document.GetSpreads()) {
        if (!spread)
            continue;
        for (const CPtr<CPage>& page : spread->GetPages()) {
            if (n >= m_pages.size())
                return;
            const PageGuides& guides = m_pages[n++];
            const CRect& rect = page->GetRect();
            std::vector<long>& horizontal = page->GetHGuides().GetPositions();
            // The page's own list is edited in place, so it is emptied first or the old guides
            // would stay beside the restored ones.
            horizontal.clear();
            for (const long y : guides.horizontal)
                horizontal.push_back(y + rect.top);
            std::vector<long>& vertical = page->GetVGuides().GetPositions();
            vertical.clear();
            for (const long x : guides.vertical)
                vertical.push_back(x + rect.left);
        }
    }
}
