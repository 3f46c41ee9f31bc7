// Events of the program's own kind: who is called by a raise after listeners were added, removed, or changed the
// set while it was being raised.
#include "platform/common/ListenerSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using IntEvent = ListenerSet<int*>;

// A listener that logs its name and the argument, then runs what the case asks of it.
struct EventProbe {
    // Each log entry starts with this name, so one string shows both who was called and in which
    // order.
    std::string name;
    // Points at a string the scene owns. Handle dereferences it without a check, so a probe built
    // by default, as in the equality test, must not be called.
    std::string* log = nullptr;
    // Runs after the log entry is written, so a probe that removes itself or destroys the set
    // still shows up in the log.
    std::function<void()> then;

    void Handle(OCEventDispatcher*, int* argument)
    {
        *log += name + (argument ? std::to_string(*argument) : std::string("-"));
        // Calling an empty std::function throws, and most probes leave this one empty.
        if (then)
            then();
    }
    // Has the same signature as Handle, so two functors can differ in their member function alone.
    void Other(OCEventDispatcher*, int*) { *log += "other"; }
    // Builds a new functor on each call. Remove is therefore given a different functor from the
    // one Add got and has to match it by object and member function.
    OCFunctor<EventProbe, int*> Functor() { return {this, &EventProbe::Handle}; }
};

// The probes hold the address of this scene's own log; a moved scene would leave them pointing at
// the old one.
struct EventScene {
    // Held by pointer so that a listener can destroy the set in the middle of a raise.
    std::unique_ptr<IntEvent> event = std::make_unique<IntEvent>();
    std::string log;
    EventProbe a{"a", &log, {}};
    EventProbe b{"b", &log, {}};
    EventProbe c{"c", &log, {}};

    // Two raises, their logs apart.
    std::string RaiseTwice()
    {
        int value = 7;
        OCEventDispatcher sender;
        // The check of event ends the loop once a listener has reset it: the first round still
        // gets its bar, so that case logs "a7|" and not "a7||".
        for (int i = 0; i < 2 && event; ++i) {
            FireEvent(*event, &sender, &value);
            log += "|";
        }
        return log;
    }
};

} // namespace

// Each case changes the set up front or from within a listener, then raises twice. The second
// round shows what a change made during the first one left behind.
TEST(ListenerSet, RaisesReachTheListenersThatStandAtTheirTime)
{
    struct Case {
        const char* name;
        std::function<void(EventScene&)> setup;
        const char* expected;
    };
    const Case kCases[] = {
        {"no listeners", [](EventScene&) {}, "||"},
        {"one listener", [](EventScene& s) { s.event->Add(s.a.Functor()); }, "a7|a7|"},
        {"subscribed twice: called twice",
         [](EventScene& s) {
             s.event->Add(s.a.Functor());
             s.event->Add(s.a.Functor());
         },
         "a7a7|a7a7|"},
        {"one remove takes one of two away",
         [](EventScene& s) {
             *s.event += s.a.Functor();
             *s.event += s.a.Functor();
             *s.event -= s.a.Functor();
         },
         "a7|a7|"},
        {"removing what was never added changes nothing",
         [](EventScene& s) {
             s.event->Add(s.a.Functor());
             s.event->Remove(s.b.Functor());
             // Same object, other member function: this must not take away the subscription of
             // Handle.
             s.event->Remove(OCFunctor<EventProbe, int*>(&s.a, &EventProbe::Other));
         },
         "a7|a7|"},
        {"a listener removed by an earlier one is not called after its removal",
         [](EventScene& s) {
             s.event->Add(s.a.Functor());
             s.event->Add(s.b.Functor());
             // b is still in the set when the raise starts, but a runs first and takes it out, so
             // b logs nothing in either round.
             s.a.then = [&s] { s.event->Remove(s.b.Functor()); };
         },
         "a7|a7|"},
        {"a listener that removes itself finishes its call and is gone",
         [](EventScene& s) {
             s.event->Add(s.a.Functor());
             s.event->Add(s.b.Functor());
             s.a.then = [&s] { s.event->Remove(s.a.Functor()); };
         },
         "a7b7|b7|"},
        {"a listener added during a raise is first called by the next",
         [](EventScene& s) {
             s.event->Add(s.a.Functor());
             s.a.then = [&s] {
                 // c joins while the first raise is under way and stays silent in it; the second
                 // raise calls a, then c.
                 s.event->Add(s.c.Functor());
                 s.a.then = nullptr;
             };
         },
         "a7|a7c7|"},
        {"the set destroyed by a listener calls no one after it",
         [](EventScene& s) {
             s.event->Add(s.a.Functor());
             s.event->Add(s.b.Functor());
             // This destroys the set while FireEvent is still raising it, so the raise must not
             // touch the set again after a returns; b is skipped.
             s.a.then = [&s] { s.event.reset(); };
         },
         "a7|"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        c.setup(scene);
        EXPECT_EQ(scene.RaiseTwice(), c.expected);
    }
}

TEST(ListenerSet, FunctorsAreEqualForTheSameObjectAndMemberFunction)
{
    EventProbe one;
    EventProbe two;
    // The two calls yield separate temporaries, so equality has to come from what they hold.
    EXPECT_TRUE(one.Functor().Equals(one.Functor()));
    EXPECT_FALSE(one.Functor().Equals(two.Functor()));
    EXPECT_FALSE(one.Functor().Equals(OCFunctor<EventProbe, int*>(&one, &EventProbe::Other)));
}

TEST(ListenerSet, ValueEventsPassTheValueAndNullArgumentsReachTheListener)
{
    struct ValueProbe {
        std::vector<int> seen;
        void Handle(OCEventDispatcher*, qint32 value) { seen.push_back(value); }
    } probe;
    ListenerSet<qint32> values;
    values.Add(OCFunctor<ValueProbe, qint32>(&probe, &ValueProbe::Handle));
    FireValueEvent(values, nullptr, qint32(-3));
    EXPECT_EQ(probe.seen, std::vector<int>{-3});

    std::string log;
    EventProbe a{"a", &log, {}};
    IntEvent event;
    event.Add(a.Functor());
    // The type is spelled out because nullptr carries no pointee type to deduce it from. Handle
    // logs "-" in place of a null argument.
    FireEvent<int>(event, nullptr, nullptr);
    EXPECT_EQ(log, "a-");
}
