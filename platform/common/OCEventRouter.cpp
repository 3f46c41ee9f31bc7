/*
 * Keeps a list of listeners under one mutex and calls those of an event in the order they were
 * added. Raise copies the callbacks under the lock and runs them after releasing it.
 */
#include "platform/common/OCEventRouter.h"

#include <algorithm>

void OCEventRouter::AddListener(int id, const void* owner, Callback callback)
{
    if (!callback)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_listeners.push_back(Listener{id, owner, std::move(callback)});
}

void OCEventRouter::RemoveListeners(const void* owner)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::erase_if(m_listeners, [owner](const Listener& l) { return l.owner == owner; });
}

bool OCEventRouter::IsListeningToAny(const void* owner) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return std::any_of(m_listeners.begin(), m_listeners.end(), [owner](const Listener& l) { return l.owner == owner; });
}

bool OCEventRouter::HasListeners(int id) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return std::any_of(m_listeners.begin(), m_listeners.end(), [id](const Listener& l) { return l.id == id; });
}

void OCEventRouter::Raise(int id, void* payload) const
{
    // The mutex is not recursive, so a callback that added or removed listeners under it would
    // deadlock. A listener removed after the copy is still called in this raise, so its owner must
    // outlive it.
    std::vector<Callback> called;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (const Listener& l : m_listeners) {
            if (l.id == id)
                called.push_back(l.callback);
        }
    }
    for (const Callback& callback : called)
        callback(payload);
}
