#pragma once
// Notices from a worker to the user-interface thread that the worker does not wait for.
#include <functional>

class QObject;

// Any thread: fn runs on the user-interface thread from its event loop, after the caller has moved on; not at
// all when context (an object of the user-interface thread) is gone by then. The hand-over goes through
// OCInUIThreadDo, so nothing the worker made reaches the user-interface thread outside a lock.
void PostNoticeToUIThread(QObject* context, std::function<void()> fn);
