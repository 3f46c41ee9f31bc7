#include "blends/PageInsertion.h"

#include "commands/InsertPageCommand.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/ObjectsByPage.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCResString.h"
#include "render/PagesEditHint.h"
#include "view/DocChangeScope.h"

#include <algorithm>

namespace {
constexpr unsigned kPageInsertionText = 1486;

// The spread that now holds pageId when it holds nothing but the new pages [pageId, pageId + count), else null.
CPtr<CSpread> spreadOfNewPagesOnly(const CVantilDoc& document, int pageId, int count)
{
    const CVnDocModel* model = document.GetDocModel();
    if (!model || pageId < 0 || pageId >= model->GetPageCount())
        return nullptr;
    const int index = model->GetSpreadIdForPageId(pageId);
    const CPtr<CSpread> spread = document.GetSpread(index);
    if (!spread)
        return nullptr;
    const int first = model->GetFirstPageIdOfSpread(index);
    return first >= pageId && first + spread->GetPageCount() <= pageId + count ? spread : nullptr;
}

void pageInsertionCopy(CVantilDoc& document, int pageId, int count, int sourcePageId, bool copySequence)
{
    // The source behind the inserted pages has moved on by their count.
    const int source = sourcePageId < pageId ? sourcePageId : sourcePageId + count;
    for (int i = 0; i < count; ++i) {
        const int from = copySequence ? source + i : source;
        // A run may reach past the last page or onto the new pages themselves.
        if (from < document.GetPageCount() && from != pageId + i)
            ObjectsByPage::CopyPageContents(document, pageId + i, from);
    }
}
} // namespace

bool InsertPagesWithUndo(CVantilDoc* document, int pageId, int count, int sourcePageId, bool copySequence,
                         std::function<void(int pageId)> showPage)
{
    if (!document || count <= 0)
        return false;
    const int pages = document->GetPageCount();
    pageId = std::clamp(pageId, 0, pages);
    if (sourcePageId >= pages)
        sourcePageId = -1;
    // The page command moves what lies on later pages where facing pages change sides, and undoes it.
    const CDocChangeScope change(document);
    CCmdGroupScope group(document, LoadResString(kPageInsertionText));
    group.SetFullRedraw();
    if (CSelection* selection = document->GetSelection())
        selection->RemoveAll();
    const int spreadsBefore = document->GetSpreadCount();
    const CPtr<InsertPageCommand> insert = MakePtr<InsertPageCommand>(document, count, pageId);
    insert->SetShowPage(std::move(showPage));
    if (!group.DoCommand(CPtr<OCCmd>(insert.get())))
        return false;
    if (sourcePageId >= 0) {
        // A new spread takes the source's layers with the copies rather than keeping layers of its own; a spread
        // that also holds an older page keeps its layers and what lies on them.
        if (document->GetSpreadCount() != spreadsBefore) {
            if (const CPtr<CSpread> spread = spreadOfNewPagesOnly(*document, pageId, count))
                spread->RemoveAllLayers(false);
        }
        pageInsertionCopy(*document, pageId, count, sourcePageId, copySequence);
    }
    CPagesEditHint hint(CPagesEditHint::Rebuilt);
    hint.m_first = pageId;
    hint.m_second = count;
    document->BroadcastHint(Broadcast::PagesEdited, &hint);
    return true;
}
