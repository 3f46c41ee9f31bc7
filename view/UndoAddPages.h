#pragma once
// CUndoAddPages: records pages that were inserted; applying it removes them again (kept in the returned
// CUndoRemovePages, which puts them back).
#include "document/UndoEvent.h"

#include <QtGlobal>

class CUndoAddPages : public CUndoEvent {
public:
    CUndoAddPages(CVantilDoc* document, int firstPageId, int count);

    std::unique_ptr<CUndoEvent> Apply() override;

    int GetFirstPageId() const { return m_firstPageId; }
    int GetPageCount() const { return m_count; }

private:
    qint32 m_firstPageId;
    qint32 m_count;
};
