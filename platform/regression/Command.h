#pragma once
// Command: a script's hold on one undoable command, or nothing. A document empties it once it has performed it.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

namespace OrvexRegression {

class Command {
public:
    Command() = default;
    explicit Command(CPtr<OCCmd> command) : m_command(std::move(command)) {}

    bool IsValid() const { return m_command != nullptr; }
    const CPtr<OCCmd>& Get() const { return m_command; }
    void Reset() { m_command = nullptr; }

private:
    CPtr<OCCmd> m_command;
};

} // namespace OrvexRegression
