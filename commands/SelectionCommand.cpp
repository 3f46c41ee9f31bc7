#include "commands/SelectionCommand.h"

#include "objects/BaseDo.h"
#include "document/Selection.h"

SelectionCommand::SelectionCommand(const CSelection& selection) : m_selection(std::make_unique<CSelection>(selection))
{
}

SelectionCommand::SelectionCommand(const SelectionCommand& other)
    : Kernel::CRefCount(), Command(other), m_selection(std::make_unique<CSelection>(*other.m_selection))
{
}

SelectionCommand::~SelectionCommand() = default;

void SelectionCommand::ForEachObject(const std::function<void(const CPtr<CBaseDo>&)>& function) const
{
    // A copy of the list, so that the function may change the selection it is given.
    const std::vector<CPtr<CBaseDo>> objects = m_selection->GetObjects();
    for (const CPtr<CBaseDo>& object : objects)
        function(object);
}
