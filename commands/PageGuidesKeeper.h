#pragma once
// PageGuidesKeeper: keeps every page's ruler guides, measured from the page's corner, across a change of the
// page model, and gives them back to the pages that hold the same page ids afterwards.
#include <vector>

class CVantilDoc;

class PageGuidesKeeper {
public:
    // Records the guides of every page of the document, in page order.
    void Record(const CVantilDoc& document);
    // Gives page n the guides recorded for page n, moved to its corner; pages past the record keep theirs.
    void Apply(CVantilDoc& document) const;

private:
    struct PageGuides {
        std::vector<long> horizontal;   // from the page's top
        std::vector<long> vertical;     // from the page's left
    };
    std::vector<PageGuides> m_pages;
};
