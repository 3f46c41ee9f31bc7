/*
 * Lifts one spread out of the document's list, inserts it elsewhere and then exchanges the two
 * stored places, so that the next run carries it back.
 */
#include "commands/CmdMoveSpread.h"

#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "render/PagesEditHint.h"

namespace {
constexpr unsigned kMoveSpreadText = 5;
}

CCmdMoveSpread::CCmdMoveSpread(CVantilDoc* document, int current, int target)
    : m_target(target), m_current(current), m_document(document)
{
}

QString CCmdMoveSpread::GetDescription(int) const { return LoadResString(kMoveSpreadText); }

bool CCmdMoveSpread::BaseDo(IOCCmdTarget*)
{
    return swap();
}

bool CCmdMoveSpread::Undo()
{
    swap();
    return true;
}

bool CCmdMoveSpread::Redo()
{
    swap();
    return true;
}

bool CCmdMoveSpread::swap()
{
    if (m_current < 0 || !m_document || m_target < 0)
        return false;
    const CPtr<CSpread> spread = m_document->GetSpread(m_current);
    if (!OC_VERIFY(spread))
        return false;
    m_document->RemoveSpreads(m_current, 1);
    // The count is taken without the spread: of five spreads, moving 1 to 9 inserts at 4. Then
    // m_current is read back from the document as 4 and m_target becomes 1, which is what Undo
    // needs.
    m_document->InsertSpread(std::min(m_target, m_document->GetSpreadCount()), spread);
    CPagesEditHint hint(CPagesEditHint::Moved);
    hint.m_first = m_current;
    hint.m_second = m_target;
    m_target = m_current;
    m_current = m_document->GetSpreadIndex(spread.get());
    m_document->BroadcastHint(Broadcast::PagesEdited, &hint);
    return true;
}
