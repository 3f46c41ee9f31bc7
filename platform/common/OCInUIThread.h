#pragma once
// Running work on the user-interface thread from any thread, and waiting on the user-interface thread without
// shutting out workers that need it.
#include <functional>

// Makes the calling thread the user-interface thread.
void OCInUIThreadInit();
// True on the user-interface thread.
bool OCIsUIThread();
// Runs fn on the user-interface thread and returns after it ran (at once when called there). The call is served
// by that thread's event loop, or by an OCWaitServingUI it is blocked in. Without OCInUIThreadInit the check
// fails and fn runs on the calling thread.
void OCInUIThreadDo(const std::function<void()>& fn);
// Queues fn to run on the user-interface thread's event loop and returns at once (any thread; fn runs later even
// when called there). The hand-over goes through a lock of ours, so thread checkers see it ordered. Without
// OCInUIThreadInit it falls back to a queued call on the application object.
void OCInUIThreadPost(std::function<void()> fn);

// Waits until done() is true or ms milliseconds passed (-1: no limit); true when done. On the user-interface
// thread calls from OCInUIThreadDo are run meanwhile. done() is called under a lock: keep it to reading flags,
// and call OCWakeWaiters after changing what it reads.
bool OCWaitServingUI(const std::function<bool()>& done, int ms);
// Wakes every OCWaitServingUI to test its condition again (any thread).
void OCWakeWaiters();
