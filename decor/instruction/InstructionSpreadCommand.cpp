/*
 * Do, undo and redo all run flip, which inverts the spread's current flag instead of restoring a
 * remembered value. The three must therefore alternate strictly, and another change of the flag in
 * between would reverse their meaning.
 */
#include "decor/instruction/InstructionSpreadCommand.h"

#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "render/ViewRedrawHint.h"

InstructionSpreadCommand::InstructionSpreadCommand(CVantilDoc* document, const CPtr<CSpread>& spread)
    : m_spread(spread), m_document(document)
{
}

QString InstructionSpreadCommand::GetDescription(int) const
{
    return QStringLiteral("Toggle instruction mode");
}

bool InstructionSpreadCommand::BaseDo(IOCCmdTarget*) { return flip(); }
bool InstructionSpreadCommand::Undo() { return flip(); }
bool InstructionSpreadCommand::Redo() { return flip(); }

bool InstructionSpreadCommand::flip()
{
    // Without a spread the step fails before anything is changed or redrawn.
    if (!m_spread)
        return false;
    m_spread->SetIsInstructionSpread(!m_spread->IsInstructionSpread());
    // Highlighted buttons show their other look only while the spread records instructions.
    if (m_document) {
        // Sent after the flag has changed, so views draw the new state.
        CViewRedrawHint redraw(CViewRedrawHint::kInvalidateAll);
        m_document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
    return true;
}
