#pragma once
// CCmdUpdateState: sets the current state (0 "Normal", 1 "Pressed", 2 "Hover") of the selected multi-state
// objects over their whole runs. Undo gives every object it changed its own former state back.
#include "commands/CmdSelection.h"

#include <utility>
#include <vector>

class CStateDo;

class CCmdUpdateState : public CCmdSelection {
public:
    explicit CCmdUpdateState(int state);
    CCmdUpdateState(const CCmdUpdateState& other);
    ~CCmdUpdateState() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    void setState(const CPtr<CStateDo>& object);

    int m_state;
    std::vector<std::pair<CPtr<CStateDo>, int>> m_former;
};
