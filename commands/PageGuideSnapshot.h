#pragma once
// PageGuideSnapshot: keeps the ruler guides of every page, and of every spread, measured from the page's corner,
// across a change of the page model, and adds them back relative to where the pages stand afterwards. A page
// guide that no longer falls inside its page's guide rectangle becomes a guide of the spread.
#include <optional>
#include <vector>

class CVantilDoc;

class PageGuideSnapshot {
public:
    using GuideList = std::vector<long>;

    // One page's guides; a list is absent when the set held no guide. Only the first page of a spread carries
    // the spread's guides, measured from that page's corner.
    struct PageGuideRecord {
        std::optional<GuideList> pageHorizontal;     // from the page's top
        std::optional<GuideList> pageVertical;       // from the page's left
        std::optional<GuideList> spreadHorizontal;   // from the first page's top
        std::optional<GuideList> spreadVertical;     // from the first page's left
    };

    // Records the guides of every spread and page, spreads and pages in order; a new capture forgets the last.
    void Capture(const CVantilDoc& document);
    // Adds the recorded guides back, page by page in the same order, relative to each page's corner now; stops
    // when the document has more pages than the record. Nothing is removed: the caller clears the old guides.
    void Restore(CVantilDoc& document) const;

    // Removes the guides of the pages the record covers and of their spreads, for a restore into pages whose
    // guides stayed where the pages were; pages past the record keep theirs.
    void ClearCovered(CVantilDoc& document) const;
    // destination = source with offset added to each value; absent when source is empty.
    static void CopyGuideList(const GuideList& source, std::optional<GuideList>& destination, long offset);

    const std::vector<PageGuideRecord>& GetRecords() const { return m_records; }

private:
    std::vector<PageGuideRecord> m_records;
};
