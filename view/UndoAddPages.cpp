/*
 * Removes a run of pages, given by first page id and count, and hands them to the opposite event.
 * That event is created first because its own list receives the pages during the removal.
 */
#include "view/UndoAddPages.h"

#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "view/DocChangeScope.h"
#include "render/PagesEditHint.h"
#include "document/Selection.h"
#include "view/UndoRemovePages.h"

CUndoAddPages::CUndoAddPages(CVantilDoc* document, int firstPageId, int count)
    : CUndoEvent(document, 0), m_firstPageId(firstPageId), m_count(count)
{
}

std::unique_ptr<CUndoEvent> CUndoAddPages::Apply()
{
    CVantilDoc* document = GetDocument();
    auto opposite = std::make_unique<CUndoRemovePages>(document);
    if (!document)
        return opposite;
    // Lives until the return, so the broadcast below still falls inside it.
    const CDocChangeScope scope(document);
    // Emptied first, so that the selection holds nothing from pages about to leave.
    document->GetSelection()->RemoveAll();
    document->RemovePages(opposite->GetKeptPages(), m_firstPageId, m_count);
    CPagesEditHint hint(CPagesEditHint::Inserted);
    hint.m_first = m_firstPageId;
    hint.m_second = m_count;
    document->BroadcastHint(Broadcast::PagesEdited, &hint);
    return opposite;
}
