#pragma once
// CCmdObjectStateChange: swaps each selected object with a multi-state object (CStateDo) that holds it as its
// state 0 and two copies as the others, or, for a selected state object, back to its state 0. Undo and redo
// swap the same state objects again.
#include "commands/CmdSelection.h"

#include <vector>

class CBaseDo;
class CStateDo;

class CCmdObjectStateChange : public CCmdSelection {
public:
    CCmdObjectStateChange();

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    // Not supported: null.
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The state objects of the first performance, in selection order.
    const std::vector<CPtr<CStateDo>>& GetStateObjects() const { return m_stateObjects; }

private:
    void swap(CStateDo& stateObject);
    void swapAll(CSelection& selection);

    std::vector<CPtr<CStateDo>> m_stateObjects;
};
