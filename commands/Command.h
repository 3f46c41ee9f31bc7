#pragma once
// Command: the base of the newer commands, each with one fixed target chosen when it is built. A command of
// this family does its own work and sends its own notifications in Undo and Redo; its first performance is Do,
// which most commands make run Redo.
#include "platform/common/OCCmd.h"

class Command : public OCCmd {
public:
    Command() = default;
    Command(const Command& other) = default;

    // Routed to the two operations below.
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    // The family copies nothing unless a command says so.
    CPtr<OCCmd> Clone() const override;

    // The first performance.
    virtual bool Do(IOCCmdTarget* target) = 0;
    // Whether the command can work with the target; by default what OCCmd answers.
    virtual bool CanDo(IOCCmdTarget* target) const;
};
