/*
 * Puts the kept pages back as a block described by first page and count, and passes the same two
 * numbers to the hints and to the opposite event.
 */
#include "view/UndoRemovePages.h"

#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "view/DocChangeScope.h"
#include "render/PagesEditHint.h"
#include "document/Selection.h"
#include "view/UndoAddPages.h"

CUndoRemovePages::CUndoRemovePages(CVantilDoc* document) : CUndoEvent(document, 0) {}

std::unique_ptr<CUndoEvent> CUndoRemovePages::Apply()
{
    CVantilDoc* document = GetDocument();
    const int first = m_kept.GetFirstPage();
    const int count = static_cast<int>(m_kept.GetPageRecords().size());
    if (!document)
        return std::make_unique<CUndoAddPages>(document, first, count);
    // Held until the function returns, so clearing the selection, adding the pages and both
    // broadcasts fall within one scope.
    const CDocChangeScope scope(document);
    document->GetSelection()->RemoveAll();
    document->AddPages(m_kept);
    // Two broadcasts in this order, with the same range: for two pages from page 4, each hint
    // carries 4 and 2.
    for (const int kind : {CPagesEditHint::Rebuilt, CPagesEditHint::SpreadChanged}) {
        CPagesEditHint hint(kind);
        hint.m_first = first;
        hint.m_second = count;
        document->BroadcastHint(Broadcast::PagesEdited, &hint);
    }
    return std::make_unique<CUndoAddPages>(document, first, count);
}
