/*
 * Saves guide positions relative to their pages and puts them back after the pages have moved or
 * changed size. Capture makes one record per page in spread order; Restore and ClearCovered walk
 * the document in the same order and match pages to records by running number alone. Restore adds
 * to the guides that are there, so ClearCovered has to run first where the old ones must not
 * remain.
 */
#include "commands/PageGuideSnapshot.h"

#include "document/Guides.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"

void PageGuideSnapshot::CopyGuideList(const GuideList& source, std::optional<GuideList>& destination, long offset)
{
    // Reset first, so an empty source leaves no list at all rather than the one from an earlier
    // call.
    destination.reset();
    if (source.empty())
        return;
    GuideList& copy = destination.emplace();
    copy.reserve(source.size());
    for (const long value : source)
        copy.push_back(value + offset);
}

void PageGuideSnapshot::Capture(const CVantilDoc& document)
{
    m_records.clear();
    for (const CPtr<CSpread>& spread : document.GetSpreads()) {
        if (!spread)
            continue;
        bool first = true;
        for (const CPtr<CPage>& page : spread->GetPages()) {
            PageGuideRecord record;
            const CRect& rect = page->GetRect();
            // The spread's own guides are saved once, with its first page and measured from that
            // page; the records of its other pages leave these lists unset.
            if (first) {
                CopyGuideList(spread->GetHGuides().GetPositions(), record.spreadHorizontal, -rect.top);
                CopyGuideList(spread->GetVGuides().GetPositions(), record.spreadVertical, -rect.left);
                first = false;
            }
            // A guide at 620 on a page whose top is 500 is stored as 120; if the top is later 900,
            // Restore puts it at 1020.
            CopyGuideList(page->GetHGuides().GetPositions(), record.pageHorizontal, -rect.top);
            CopyGuideList(page->GetVGuides().GetPositions(), record.pageVertical, -rect.left);
            m_records.push_back(std::move(record));
        }
    }
}

namespace {

// Adds page guides back at offset: into the page's set when its rectangle holds them, else into the spread's.
void restorePageGuides(const std::optional<PageGuideSnapshot::GuideList>& list, CGuides& pageSet,
                       CGuides& spreadSet, const CRect& pageRect)
{
    if (!list)
        return;
    // Vertical guides are measured from the page's left edge and horizontal ones from its top,
    // matching the offsets Capture subtracts.
    const long offset = pageSet.IsVertical() ? pageRect.left : pageRect.top;
    for (const long value : *list) {
        const long c = value + offset;
        // A page that has become smaller may no longer hold the position; the guide then lives on
        // in the spread's set instead of being lost.
        if (pageSet.IsInExtent(c))
            pageSet.Add(c);
        else
            spreadSet.Add(c);
    }
}

void appendGuideValues(const std::optional<PageGuideSnapshot::GuideList>& list, CGuides& set, long offset)
{
    if (!list)
        return;
    for (const long value : *list)
        set.Add(value + offset);
}

} // namespace

void PageGuideSnapshot::Restore(CVantilDoc& document) const
{
    size_t n = 0;
    for (const CPtr<CSpread>& spread : document.GetSpreads()) {
        if (!spread)
            continue;
        for (const CPtr<CPage>& page : spread->GetPages()) {
            // Pages beyond the saved number, such as added ones, get nothing and keep the guides
            // they have.
            if (n >= m_records.size())
                return;
            const PageGuideRecord& record = m_records[n++];
            const CRect& rect = page->GetRect();
            // Spread guides follow the page they were saved with, into whichever spread that page
            // number now falls.
            appendGuideValues(record.spreadHorizontal, spread->GetHGuides(), rect.top);
            appendGuideValues(record.spreadVertical, spread->GetVGuides(), rect.left);
            restorePageGuides(record.pageHorizontal, page->GetHGuides(), spread->GetHGuides(), rect);
            restorePageGuides(record.pageVertical, page->GetVGuides(), spread->GetVGuides(), rect);
        }
    }
}

void PageGuideSnapshot::ClearCovered(CVantilDoc& document) const
{
    size_t n = 0;
    for (const CPtr<CSpread>& spread : document.GetSpreads()) {
        if (!spread)
            continue;
        bool first = true;
        for (const CPtr<CPage>& page : spread->GetPages()) {
            // Stops at the same page as Restore, so guides that Restore would not bring back are
            // not cleared here.
            if (n++ >= m_records.size())
                return;
            // Cleared on reaching the spread's first page, so a spread lying wholly past the
            // records keeps its guides.
            if (first) {
                spread->GetHGuides().GetPositions().clear();
                spread->GetVGuides().GetPositions().clear();
                first = false;
            }
            page->GetHGuides().GetPositions().clear();
            page->GetVGuides().GetPositions().clear();
        }
    }
}
