#pragma once
// CUndoRemovePages: holds pages taken out of the document (the spreads and the page records, with their
// objects); applying it puts them back and returns a CUndoAddPages that removes them again.
#include "document/ObjectsByPage.h"
#include "document/UndoEvent.h"

class CUndoRemovePages : public CUndoEvent {
public:
    explicit CUndoRemovePages(CVantilDoc* document);

    std::unique_ptr<CUndoEvent> Apply() override;

    // The kept pages; CVantilDoc::RemovePages fills it.
    ObjectsByPage& GetKeptPages() { return m_kept; }

private:
    ObjectsByPage m_kept;
};
