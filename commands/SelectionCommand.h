#pragma once
// SelectionCommand: a command of the newer family that works on a private copy of the selection it was built
// with (same document, same objects in the same order), whatever becomes of that selection afterwards.
#include "commands/Command.h"

#include <functional>
#include <memory>

class CBaseDo;
class CSelection;

class SelectionCommand : public Command {
public:
    explicit SelectionCommand(const CSelection& selection);
    // The copy has its own private selection.
    SelectionCommand(const SelectionCommand& other);
    ~SelectionCommand() override;

    CSelection& GetSelection() const { return *m_selection; }
    // Calls the function with each object of the private selection, in order.
    void ForEachObject(const std::function<void(const CPtr<CBaseDo>&)>& function) const;

private:
    std::unique_ptr<CSelection> m_selection;
};
