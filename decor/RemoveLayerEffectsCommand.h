#pragma once
// RemoveLayerEffectsCommand: strips layer effects from the objects of a selection, keeping only those with an
// outer part (mode bit 0), only those with an inner part (bit 1 without bit 0), or none. It captures each
// object's effects at its first performance; undo and redo swap the captured and the stripped sets. It sends
// no notification: the command that holds it, or its caller, redraws.
#include "platform/common/OCCmd.h"

#include <memory>
#include <vector>

class CLayerEffects;
class CSelection;

class RemoveLayerEffectsCommand : public OCCmd {
public:
    static constexpr int kKeepOuter = 1;
    static constexpr int kKeepInner = 2;

    explicit RemoveLayerEffectsCommand(int mode);
    // The lists (their sets shared) and the mode; no selection.
    RemoveLayerEffectsCommand(const RemoveLayerEffectsCommand& other);
    ~RemoveLayerEffectsCommand() override;

    // Whether an effect passes the mode's test.
    static bool Keeps(int mode, bool hasInner, bool hasOuter);

    bool CanUndo() const override { return true; }
    bool CanClone() const override { return false; }
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    CPtr<OCCmd> Clone() const override;

private:
    void apply();

    std::unique_ptr<CSelection> m_selection;
    std::vector<std::shared_ptr<const CLayerEffects>> m_toApply;
    std::vector<std::shared_ptr<const CLayerEffects>> m_other;
    int m_mode = 0;
};
