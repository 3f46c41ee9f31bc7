#pragma once
// Listeners of the program's own events: a sender (an OCEventDispatcher part of the sending object) raises an
// event with one argument, and each listener is a functor that calls a member function of its object with
// (sender, argument). A functor is a value: subscribers build one on the stack, the listener set keeps a copy.
#include <memory>

// The part of a sending object that listeners receive as the sender.
class OCEventDispatcher {
public:
    virtual ~OCEventDispatcher() = default;
};

// A listener of events whose argument is Arg.
template <typename Arg>
class IOCFunctor {
public:
    virtual ~IOCFunctor() = default;

    virtual void Invoke(OCEventDispatcher* sender, Arg argument) const = 0;
    // Same object and same member function.
    virtual bool Equals(const IOCFunctor& other) const = 0;
    virtual std::unique_ptr<IOCFunctor> Clone() const = 0;

    bool operator==(const IOCFunctor& other) const { return Equals(other); }
    void operator()(OCEventDispatcher* sender, Arg argument) const { Invoke(sender, argument); }
};

// Calls Target::method(sender, argument) on target.
template <typename Target, typename Arg>
class OCFunctor final : public IOCFunctor<Arg> {
public:
    using Method = void (Target::*)(OCEventDispatcher*, Arg);

    OCFunctor(Target* target, Method method) : m_target(target), m_method(method) {}

    void Invoke(OCEventDispatcher* sender, Arg argument) const override
    {
        if (m_target && m_method)
            (m_target->*m_method)(sender, argument);
    }
    bool Equals(const IOCFunctor<Arg>& other) const override
    {
        const auto* same = dynamic_cast<const OCFunctor*>(&other);
        return same && same->m_target == m_target && same->m_method == m_method;
    }
    std::unique_ptr<IOCFunctor<Arg>> Clone() const override { return std::make_unique<OCFunctor>(*this); }
    void CopyFrom(const OCFunctor& other) { *this = other; }

private:
    Target* m_target;
    Method m_method;
};
