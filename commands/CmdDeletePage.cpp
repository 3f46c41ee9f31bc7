#include "commands/CmdDeletePage.h"

#include "commands/CmdUndoEvent.h"
#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "render/PagesEditHint.h"
#include "view/UndoAddPages.h"
#include "document/UndoEvent.h"

#include <algorithm>

namespace {
constexpr unsigned kDeletePagesText = 1488;
}

CCmdDeletePage::CCmdDeletePage(CVantilDoc* document, int firstPage, int count)
    : m_document(document), m_firstPage(firstPage), m_count(count)
{
}

QString CCmdDeletePage::GetDescription(int) const { return LoadResString(kDeletePagesText); }
bool CCmdDeletePage::IsEdit() const { return true; }
bool CCmdDeletePage::IsSelectOnly() const { return false; }
bool CCmdDeletePage::CanBaseDo(IOCCmdTarget*) const { return true; }
bool CCmdDeletePage::CanUndo() const { return true; }
bool CCmdDeletePage::CanRepeat(IOCCmdTarget*) const { return false; }
bool CCmdDeletePage::CanMerge(const OCCmd*) const { return false; }
bool CCmdDeletePage::CanClone() const { return true; }
bool CCmdDeletePage::Undo() { return !m_putBack || m_putBack->Undo(); }
bool CCmdDeletePage::Redo() { return !m_putBack || m_putBack->Redo(); }
CPtr<OCCmd> CCmdDeletePage::Clone() const { return MakePtr<CCmdDeletePage>(m_document, m_firstPage, m_count); }

bool CCmdDeletePage::BaseDo(IOCCmdTarget*)
{
    if (!m_document || m_firstPage < 0 || m_firstPage >= m_document->GetPageCount())
        return false;
    const int count = std::min(m_document->GetPageCount() - m_firstPage, m_count);
    if (count <= 0)
        return false;
    std::unique_ptr<CUndoEvent> putBack = CUndoAddPages(m_document, m_firstPage, count).Apply();
    if (putBack)
        m_putBack =
            CPtr<OCCmd>(MakePtr<CCmdUndoEvent>(std::move(putBack), LoadResString(kDeletePagesText), m_document));
    if (m_document->GetPageCount() == 0) {
        CPagesEditHint hint(CPagesEditHint::Rebuilt);
        hint.m_first = -1;
        hint.m_second = 0;
        m_document->BroadcastHint(Broadcast::PagesEdited, &hint);
    }
    return true;
}
