#include "blends/PageInsertion.h"

#include "document/BroadcastCodes.h"
#include "document/ObjectsByPage.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCResString.h"
#include "render/PagesEditHint.h"
#include "view/DocChangeScope.h"
#include "view/UndoAddPages.h"

#include <memory>

namespace {
constexpr unsigned kPageInsertionText = 1486;

// The spread that now holds the page, or null.
CPtr<CSpread> pageInsertionSpread(const CVantilDoc& document, int pageId)
{
    const CVnDocModel* model = document.GetDocModel();
    if (!model || pageId < 0 || pageId >= model->GetPageCount())
        return nullptr;
    return document.GetSpread(model->GetSpreadIdForPageId(pageId));
}

void pageInsertionCopy(CVantilDoc& document, int pageId, int count, int sourcePageId, bool copySequence)
{
    // The source behind the inserted pages has moved on by their count.
    const int source = sourcePageId < pageId ? sourcePageId : sourcePageId + count;
    for (int i = 0; i < count; ++i)
        ObjectsByPage::CopyPageContents(document, pageId + i, copySequence ? source + i : source);
}
} // namespace

void InsertPagesWithUndo(CVantilDoc* document, int pageId, int count, int sourcePageId, bool copySequence)
{
    if (!document)
        return;
    CDocChangeScope scope(document);
    if (CSelection* selection = document->GetSelection())
        selection->RemoveAll();
    const int spreadsBefore = document->GetSpreadCount();
    document->InsertPages(pageId, count);
    if (sourcePageId >= 0) {
        // A new spread takes the source's layers with the copies rather than keeping layers of its own.
        if (document->GetSpreadCount() != spreadsBefore) {
            if (const CPtr<CSpread> spread = pageInsertionSpread(*document, pageId))
                spread->RemoveAllLayers(false);
        }
        pageInsertionCopy(*document, pageId, count, sourcePageId, copySequence);
    }
    document->AddUndoEvent(std::make_unique<CUndoAddPages>(document, pageId, count),
                           LoadResString(kPageInsertionText), false);
    CPagesEditHint hint(CPagesEditHint::Rebuilt);
    hint.m_first = pageId;
    hint.m_second = count;
    document->BroadcastHint(Broadcast::PagesEdited, &hint);
}
