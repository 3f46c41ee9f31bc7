/*
 * Deletes a range of pages by building an undo event and applying it at once. BaseDo trims the
 * range and wraps the event that Apply returns in a command, m_putBack. Undo and Redo only forward
 * to that command, so the range is worked out once, in BaseDo.
 */
#include "commands/CmdDeletePage.h"

#include "commands/CmdUndoEvent.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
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
// The clone gets the range as first asked for, without m_putBack, so its Undo and Redo do nothing
// until its own BaseDo has run.
CPtr<OCCmd> CCmdDeletePage::Clone() const { return MakePtr<CCmdDeletePage>(m_document, m_firstPage, m_count); }

bool CCmdDeletePage::BaseDo(IOCCmdTarget*)
{
    if (!m_document || m_firstPage < 0 || m_firstPage >= m_document->GetPageCount())
        return false;
    // A project always keeps one page: views, the page combo and saving all assume one is there.
    const int total = m_document->GetPageCount();
    // Of 5 pages, first page 3 and count 10 give min(2, 10, 4) = 2; first page 0 and count 5 give
    // min(5, 5, 4) = 4.
    const int count = std::min({total - m_firstPage, m_count, total - 1});
    if (count <= 0)
        return false;
    std::unique_ptr<CUndoEvent> putBack = CUndoAddPages(m_document, m_firstPage, count).Apply();
    if (putBack)
        m_putBack =
            CPtr<OCCmd>(MakePtr<CCmdUndoEvent>(std::move(putBack), LoadResString(kDeletePagesText), m_document));
    return true;
}
