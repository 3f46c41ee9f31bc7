#pragma once
// ObjectsByPage: the page shelf. Lifts whole pages out of their spreads with the objects, guides and hints on
// them, to be put back wherever the page layout now places each page; and copies one page's contents onto
// another.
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
    // Lifts count pages from the page id on, across spreads; a spread left without pages leaves the document.
    // Master spreads are passed over unless included.
    void LiftPageRange(CVantilDoc& document, int firstPage, int count, bool includeMasterSpreads);
    // Puts count pages back from the first page on where the document's page model now places them: a saved
    // spread returns to its place, spreads still missing are made, pages past the records are blank.
    void PutBack(CVantilDoc& document, int count);
    void PutBackAll(CVantilDoc& document);

    // Copies the objects (of every layer and the design-guide layer, not the web layer), guides and hints that
    // lie on the source page onto the target page, moved by the change of the page's origin; copies lose their
    // names and identifiers, and connectors among them join the copies. Page ids the document does not have,
    // or the same page twice, are a failed check and copy nothing.
    static void CopyPageContents(CVantilDoc& document, int targetPage, int sourcePage);

    const std::vector<CPtr<CSpread>>& GetSavedSpreads() const { return m_savedSpreads; }
    std::vector<PageObjects>& GetPageRecords() { return m_records; }
    int GetFirstPage() const { return m_firstPage; }
    int GetFirstSpread() const { return m_firstSpread; }

private:
    // The spread that page places of spread index s go to, made or re-inserted as needed.
    CPtr<CSpread> placeSpread(CVantilDoc& document, int s);

    std::vector<CPtr<CSpread>> m_savedSpreads;
    std::vector<PageObjects> m_records;
    int m_firstPage = 0;
    int m_firstSpread = 0;
};
