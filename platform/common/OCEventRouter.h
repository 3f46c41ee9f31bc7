#pragma once
// OCEventRouter: listeners by event number, called on the raising thread (which may be a render thread: a
// listener that must reach the user interface posts). Adding, removing and raising may happen on any thread.
#include <functional>
#include <mutex>
#include <vector>

// A listener bound to its owner: the owner's member called with the event's payload.
template <class T, class Arg>
struct OCCallbackR1 {
    T* owner;
    void (T::*member)(Arg* payload);
};

class OCEventRouter {
public:
    using Callback = std::function<void(void* payload)>;

    // Adds a listener of event id for owner (an owner may listen to several events, and twice to one).
    void AddListener(int id, const void* owner, Callback callback);
    template <class T, class Arg>
    void AddListener(int id, const OCCallbackR1<T, Arg>& callback)
    {
        AddListener(id, callback.owner, [callback](void* payload) {
            (callback.owner->*callback.member)(static_cast<Arg*>(payload));
        });
    }
    // Removes every listener of owner.
    void RemoveListeners(const void* owner);
    bool IsListeningToAny(const void* owner) const;
    bool HasListeners(int id) const;

    // Calls the listeners of id as they are now, outside the router's lock, so a listener may add or remove
    // listeners (those take effect at the next raise).
    void Raise(int id, void* payload) const;

private:
    struct Listener {
        int id;
        const void* owner;
        Callback callback;
    };
    mutable std::mutex m_lock;   // guards m_listeners
    std::vector<Listener> m_listeners;
};
