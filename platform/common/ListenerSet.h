#pragma once
// The listeners of one event, and raising it. Adding the same functor twice gives two listeners, both called;
// Remove takes out the first equal one. A raise walks a snapshot of the set, so a listener added during a raise
// is first called by the next one, and a listener removed during a raise (by an earlier listener, or because the
// set itself was destroyed) is not called after its removal. Listeners are called in the order they were added.
//
// No lock: adding, removing and raising of one event happen on one thread.
#include "platform/common/OCFunctor.h"

#include <QtGlobal>

#include <memory>
#include <vector>

template <typename Arg>
class ListenerSet {
public:
    ListenerSet() = default;
    ~ListenerSet()
    {
        for (const std::shared_ptr<Listener>& listener : m_listeners)
            listener->removed = true;
    }
    ListenerSet(const ListenerSet&) = delete;
    ListenerSet& operator=(const ListenerSet&) = delete;

    void Add(const IOCFunctor<Arg>& functor)
    {
        m_listeners.push_back(std::make_shared<Listener>(Listener{functor.Clone(), false}));
    }
    void Remove(const IOCFunctor<Arg>& functor)
    {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
            if ((*it)->functor->Equals(functor)) {
                (*it)->removed = true;
                m_listeners.erase(it);
                return;
            }
        }
    }
    ListenerSet& operator+=(const IOCFunctor<Arg>& functor)
    {
        Add(functor);
        return *this;
    }
    ListenerSet& operator-=(const IOCFunctor<Arg>& functor)
    {
        Remove(functor);
        return *this;
    }
    std::size_t Size() const { return m_listeners.size(); }
    bool IsEmpty() const { return m_listeners.empty(); }

    // Calls every listener with (sender, argument); see FireEvent.
    void Raise(OCEventDispatcher* sender, Arg argument) const
    {
        // The snapshot keeps each listener alive through the walk, even when the set goes away under it.
        const std::vector<std::shared_ptr<Listener>> snapshot = m_listeners;
        for (const std::shared_ptr<Listener>& listener : snapshot) {
            if (!listener->removed)
                listener->functor->Invoke(sender, argument);
        }
    }

private:
    struct Listener {
        std::unique_ptr<IOCFunctor<Arg>> functor;
        bool removed;
    };
    std::vector<std::shared_ptr<Listener>> m_listeners;
};

// Raises event with an argument passed by pointer (a listener that needs none receives null).
template <typename T>
void FireEvent(const ListenerSet<T*>& event, OCEventDispatcher* sender, T* argument)
{
    event.Raise(sender, argument);
}

// Raises event with a 32-bit value.
template <typename T>
void FireValueEvent(const ListenerSet<T>& event, OCEventDispatcher* sender, T value)
{
    static_assert(sizeof(T) <= sizeof(qint32), "a value event carries at most 32 bits");
    event.Raise(sender, value);
}
