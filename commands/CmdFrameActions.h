#pragma once
// CCmdFrameActions: gives one frame new frame actions (its script) in one step; undo gives back the old text.
#include "commands/SingleEditCmd.h"
#include "platform/kernel/Ptr.h"

#include <QString>

class CSpread;

class CCmdFrameActions : public CSingleEditCmd {
public:
    CCmdFrameActions(const CPtr<CSpread>& frame, const QString& actions);

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    void swap();

    CPtr<CSpread> m_frame;
    QString m_actions;
};
