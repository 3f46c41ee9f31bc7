#pragma once
// CCmdGroupBlendFlag: switches one of a group's transparency-group flags (knockout, or isolated blending) as
// an undoable step; undo gives back the value the flag had.
#include "commands/SingleEditCmd.h"
#include "platform/kernel/Ptr.h"

class CGroupDo;

class CCmdGroupBlendFlag : public CSingleEditCmd {
public:
    enum Flag { Knockout = 0, IsolatedBlending = 1 };

    CCmdGroupBlendFlag(const CPtr<CGroupDo>& group, Flag flag, bool on);

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    void apply(bool on);

    CPtr<CGroupDo> m_group;
    Flag m_flag;
    bool m_new;
    bool m_old;
};
