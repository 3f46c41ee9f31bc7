#pragma once
// ObjectsByPage: the page shelf. Lifts whole pages out of their spreads with the objects, guides and hints on
// them, to be put back wherever the page layout now places each page.
#include "document/PageObjects.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CSpread;
class CVantilDoc;

class ObjectsByPage {
public:
    // Lifts count pages from the index on (the index does not advance, so consecutive pages go in order).
    void LiftPages(const CPtr<CSpread>& spread, int index, int count);
    // Lifts every page of the spreads from firstSpread on and removes those spreads from the document.
    void LiftSpreads(CVantilDoc& document, int firstPage, int firstSpread);

    const std::vector<CPtr<CSpread>>& GetSavedSpreads() const { return m_savedSpreads; }
    std::vector<PageObjects>& GetPageRecords() { return m_records; }
    int GetFirstPage() const { return m_firstPage; }
    int GetFirstSpread() const { return m_firstSpread; }

private:
    std::vector<CPtr<CSpread>> m_savedSpreads;
    std::vector<PageObjects> m_records;
    int m_firstPage = 0;
    int m_firstSpread = 0;
};
