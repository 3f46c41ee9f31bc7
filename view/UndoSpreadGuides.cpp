/*
 * Works with whole snapshots of a spread. capture reads one, restore writes one back, and
 * comparing a fresh capture with a stored record tells whether anything changed. Callers add
 * spreads before editing them and can ask DiffersFromNow afterwards; Apply captures each spread
 * again for the opposite event before restoring it, then asks for one redraw.
 */
#include "view/UndoSpreadGuides.h"

#include "document/BroadcastCodes.h"
#include "document/Guides.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "render/ViewRedrawHint.h"

#include <algorithm>

// Compares the hint's identity as well as its values: a different hint with equal text, type and
// position counts as a change.
bool CUndoSpreadGuides::Hint::operator==(const Hint& other) const
{
    return hint == other.hint && position == other.position && text == other.text && type == other.type;
}

bool CUndoSpreadGuides::Record::operator==(const Record& other) const
{
    return spread == other.spread && horizontal == other.horizontal && vertical == other.vertical
           && pageGuides == other.pageGuides && hints == other.hints;
}

CUndoSpreadGuides::CUndoSpreadGuides(CVantilDoc* document) : CUndoEvent(document, -1) {}

CUndoSpreadGuides::~CUndoSpreadGuides() = default;

CUndoSpreadGuides::Record CUndoSpreadGuides::capture(const CPtr<CSpread>& spread)
{
    Record record;
    record.spread = spread;
    record.horizontal = spread->GetHGuides().GetPositions();
    record.vertical = spread->GetVGuides().GetPositions();
    for (const CPtr<CPage>& page : spread->GetPages()) {
        // Two lists are added per page, so page i has its horizontal guides at 2i and its vertical
        // ones at 2i + 1: page 1 uses 2 and 3. A null page adds two empty lists to keep this
        // numbering.
        record.pageGuides.push_back(page ? page->GetHGuides().GetPositions() : std::vector<long>());
        record.pageGuides.push_back(page ? page->GetVGuides().GetPositions() : std::vector<long>());
    }
    for (const CPtr<CPageHint>& hint : spread->GetPageHints().GetHints()) {
        if (hint)
            record.hints.push_back({hint, hint->GetPosition(), hint->GetText(), hint->GetType()});
    }
    return record;
}

void CUndoSpreadGuides::restore(const Record& record)
{
    CSpread& spread = *record.spread;
    spread.GetHGuides().GetPositions() = record.horizontal;
    spread.GetVGuides().GetPositions() = record.vertical;
    const auto& pages = spread.GetPages();
    // The page count may have changed since the capture. With four lists (two pages) and three
    // pages now, i = 2 fails the test 5 < 4 and the third page keeps its present guides.
    for (size_t i = 0; i < pages.size() && 2 * i + 1 < record.pageGuides.size(); ++i) {
        if (!pages[i])
            continue;
        pages[i]->GetHGuides().GetPositions() = record.pageGuides[2 * i];
        pages[i]->GetVGuides().GetPositions() = record.pageGuides[2 * i + 1];
    }
    auto& hints = spread.GetPageHints().GetHints();
    // The list is rebuilt rather than updated: hints added since the capture disappear, removed
    // ones return, and the recorded order comes back. The same hint objects are reused, with their
    // old values.
    hints.clear();
    for (const Hint& kept : record.hints) {
        kept.hint->SetPosition(kept.position);
        kept.hint->SetText(kept.text);
        kept.hint->SetType(kept.type);
        hints.push_back(kept.hint);
    }
}

void CUndoSpreadGuides::AddSpread(const CPtr<CSpread>& spread)
{
    if (!spread)
        return;
    const bool known = std::any_of(m_records.begin(), m_records.end(),
                                   [&](const Record& record) { return record.spread == spread; });
    // The first record holds the state before the command, so adding the spread again halfway
    // through must not replace it.
    if (!known)
        m_records.push_back(capture(spread));
}

// False when no spread was recorded. Hint order counts too, since the lists are compared element
// by element.
bool CUndoSpreadGuides::DiffersFromNow() const
{
    return std::any_of(m_records.begin(), m_records.end(),
                       [](const Record& record) { return !(capture(record.spread) == record); });
}

std::unique_ptr<CUndoEvent> CUndoSpreadGuides::Apply()
{
    auto opposite = std::make_unique<CUndoSpreadGuides>(GetDocument());
    for (const Record& record : m_records) {
        // Captures the present state, which the next line overwrites.
        opposite->AddSpread(record.spread);
        restore(record);
    }
    m_records.clear();
    if (CVantilDoc* document = GetDocument()) {
        CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kInvalidateAll);
        document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
    return opposite;
}
