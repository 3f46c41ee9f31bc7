#include "commands/CmdSpreadPropertiesChange.h"

#include "commands/CmdSetBackgroundSpread.h"
#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "render/PagesEditHint.h"
#include "render/ViewRedrawHint.h"

namespace {
constexpr unsigned kFramePropertiesText = 981;
constexpr unsigned kPagePropertiesText = 6;
constexpr int kBackgroundRole = 2;
}

CCmdSpreadPropertiesChange::CCmdSpreadPropertiesChange(CVantilDoc* document, const CPtr<CSpread>& spread)
    : m_spread(spread), m_document(document)
{
}

QString CCmdSpreadPropertiesChange::GetDescription(int) const
{
    return LoadResString(m_document && m_document->IsAnimation() ? kFramePropertiesText : kPagePropertiesText);
}

bool CCmdSpreadPropertiesChange::BaseDo(IOCCmdTarget*)
{
    swap();
    return true;
}

bool CCmdSpreadPropertiesChange::Undo()
{
    swap();
    return true;
}

bool CCmdSpreadPropertiesChange::Redo()
{
    swap();
    return true;
}

void CCmdSpreadPropertiesChange::swap()
{
    if (!m_document || !m_spread)
        return;
    bool changed = false;
    // The name is exchanged raw, so that a spread that had none (shown by its kind) gets none back.
    if (!m_name.isEmpty() && m_name != m_spread->GetDisplayName(false, false))
        m_nameSwaps = true;
    if (m_nameSwaps && m_name != m_spread->GetName()) {
        const QString old = m_spread->GetName();
        m_spread->SetName(m_name);
        m_name = old;
        changed = true;
    }
    if (m_changeRole && m_spread->GetAnimationMode() != m_role) {
        if (m_role == kBackgroundRole || m_spread->GetAnimationMode() == kBackgroundRole)
            CCmdSetBackgroundSpread(m_document, m_spread).Swap();
        const int old = m_spread->GetAnimationMode();
        m_spread->SetAnimationMode(m_role);
        m_role = old;
    }
    // The first run sets a duration; later runs exchange the stored values as they are, so that a spread
    // that took the document's default (-1) gets it back.
    if (m_durationSwaps || (m_duration >= 0 && m_duration != m_spread->GetDuration())) {
        const int old = m_spread->GetDuration();
        if (m_durationSwaps)
            m_spread->RestoreDuration(m_duration);
        else
            m_spread->SetDuration(m_duration);
        m_duration = old;
        m_durationSwaps = true;
        changed = true;
    }
    if (changed) {
        CPagesEditHint hint(CPagesEditHint::Moved + 1);
        hint.m_first = m_document->GetSpreadIndex(m_spread.get());
        m_document->BroadcastHint(Broadcast::PagesEdited, &hint);
    }
    if (m_document->IsKeyframeAnimation()) {
        CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
        m_document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
    // The views draw everything again; the model reaches them only through the document.
    if (m_refreshView) {
        CViewRedrawHint redraw(CViewRedrawHint::kInvalidateAll);
        m_document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
}
