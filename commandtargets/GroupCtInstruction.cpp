// The group target's switch of the current spread between editing and recording instructions.
#include "commandtargets/GroupCt.h"

#include "decor/instruction/InstructionSpreadCommand.h"
#include "document/Spread.h"
#include "platform/uicore/CmdUI.h"

void CGroupCt::OnToggleInstructionSpread()
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!spread || !GetDocument())
        return;
    DoCommand(MakePtr<InstructionSpreadCommand>(GetDocument(), spread));
}

void CGroupCt::OnUpdateToggleInstructionSpread(CCmdUI* cmdUI)
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    cmdUI->Enable(spread != nullptr);
    cmdUI->SetCheck(spread && spread->IsInstructionSpread() ? 1 : 0);
}
