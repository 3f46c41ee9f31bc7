/*
 * Moves shared operations in at the back and out at the front; a null one is refused, so a null
 * from TakeNext means an empty queue.
 */
#include "app/IpcOperation.h"

bool IpcOperationQueue::Push(std::shared_ptr<IpcOperation> operation)
{
    if (!operation)
        return false;
    m_operations.push_back(std::move(operation));
    return true;
}

std::shared_ptr<IpcOperation> IpcOperationQueue::TakeNext()
{
    if (m_operations.empty())
        return nullptr;
    std::shared_ptr<IpcOperation> front = std::move(m_operations.front());
    m_operations.pop_front();
    return front;
}
