#pragma once
// InstructionSpreadCommand: switches whether a spread records instructions (its buttons take the pointer), and
// has the views draw everything again. Each run flips the flag, so the same step serves as do, undo and redo.
#include "commands/SingleEditCmd.h"
#include "platform/kernel/Ptr.h"

class CSpread;
class CVantilDoc;

class InstructionSpreadCommand : public CSingleEditCmd {
public:
    InstructionSpreadCommand(CVantilDoc* document, const CPtr<CSpread>& spread);

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    bool flip();

    CPtr<CSpread> m_spread;
    CVantilDoc* m_document;   // not owned
};
