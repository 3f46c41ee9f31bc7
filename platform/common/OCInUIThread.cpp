#include "platform/common/OCInUIThread.h"

#include "platform/kernel/Verify.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

struct UiCall {
    std::function<void()> fn;
    bool done = false;
};

// Everything that waits in this module waits on one condition, so that a wait on the user-interface thread
// wakes both for its own condition and for a call to serve.
// The event loop learns of new calls through an eventfd: a worker only writes to it, so nothing allocated on
// the worker crosses to the user-interface thread outside our own lock.
struct Dispatcher {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<UiCall*> pending;   // not owned: each belongs to the OCInUIThreadDo waiting for it
    std::deque<std::function<void()>> posted;   // owned: queued by OCInUIThreadPost, run by the event loop only
    std::thread::id uiThread;
    std::atomic<bool> initialised{false};
    int wakeFd = -1;
    QPointer<QSocketNotifier> notifier;   // a child of the application object
    bool listening = false;   // the notifier was made: what workers test, under the mutex, in its place

    ~Dispatcher()
    {
        if (wakeFd >= 0)
            ::close(wakeFd);
    }
};

Dispatcher& TheDispatcher()
{
    static Dispatcher dispatcher;
    return dispatcher;
}

// Reports an exception that escaped a call on the user-interface thread; nothing of ours throws anything else.
void ReportEscaped(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const std::exception& error) {
        const std::string text = std::string("exception in a call on the user-interface thread: ") + error.what();
        OCAssertFailed(__FILE__, __LINE__, text.c_str());
    } catch (...) {
        OCAssertFailed(__FILE__, __LINE__, "exception in a call on the user-interface thread");
    }
}

// Runs the calls posted so far, each once, in order; later posts wake the loop again.
void ServePosted()
{
    Dispatcher& d = TheDispatcher();
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard lock(d.mutex);
        calls.swap(d.posted);
    }
    for (const std::function<void()>& call : calls)
        ReportEscaped(call);
}

// Runs the queued calls; on the user-interface thread only.
void ServePending()
{
    Dispatcher& d = TheDispatcher();
    std::unique_lock lock(d.mutex);
    while (!d.pending.empty()) {
        UiCall* call = d.pending.front();
        d.pending.pop_front();
        lock.unlock();
        ReportEscaped(call->fn);
        lock.lock();
        call->done = true;
        d.changed.notify_all();
    }
}

// On the user-interface thread, when the event loop sees the eventfd readable.
void OnWake()
{
    Dispatcher& d = TheDispatcher();
    eventfd_t count = 0;
    eventfd_read(d.wakeFd, &count);
    ServePending();
    ServePosted();
}

// The event loop serves calls only where the application's event loop runs; elsewhere only waits do.
void ListenOnThisThread(Dispatcher& d)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (d.notifier && d.notifier->thread() == QThread::currentThread())
        return;
    if (d.notifier)
        d.notifier->deleteLater();
    if (!app || app->thread() != QThread::currentThread())
        return;
    if (d.wakeFd < 0)
        d.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (d.wakeFd < 0)
        return;
    d.notifier = new QSocketNotifier(d.wakeFd, QSocketNotifier::Read, app);
    d.listening = true;
    QObject::connect(d.notifier.data(), &QSocketNotifier::activated, d.notifier.data(), &OnWake);
}

} // namespace

void OCInUIThreadInit()
{
    Dispatcher& d = TheDispatcher();
    std::lock_guard lock(d.mutex);
    d.uiThread = std::this_thread::get_id();
    ListenOnThisThread(d);
    d.initialised = true;
}

bool OCIsUIThread()
{
    Dispatcher& d = TheDispatcher();
    if (!d.initialised)
        return false;
    std::lock_guard lock(d.mutex);
    return d.uiThread == std::this_thread::get_id();
}

void OCInUIThreadDo(const std::function<void()>& fn)
{
    Dispatcher& d = TheDispatcher();
    if (!OC_VERIFY(d.initialised.load()) || OCIsUIThread()) {
        fn();
        return;
    }
    UiCall call{fn};
    std::unique_lock lock(d.mutex);
    d.pending.push_back(&call);
    if (d.wakeFd >= 0)
        eventfd_write(d.wakeFd, 1);
    d.changed.notify_all();
    d.changed.wait(lock, [&] { return call.done; });
}

void OCInUIThreadPost(std::function<void()> fn)
{
    Dispatcher& d = TheDispatcher();
    {
        std::lock_guard lock(d.mutex);
        if (d.initialised && d.listening) {
            d.posted.push_back(std::move(fn));
            eventfd_write(d.wakeFd, 1);
            return;
        }
    }
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

bool OCWaitServingUI(const std::function<bool()>& done, int ms)
{
    Dispatcher& d = TheDispatcher();
    const bool serve = OCIsUIThread();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    std::unique_lock lock(d.mutex);
    for (;;) {
        if (done())
            return true;
        if (serve && !d.pending.empty()) {
            lock.unlock();
            ServePending();
            lock.lock();
            continue;
        }
        const auto ready = [&] { return done() || (serve && !d.pending.empty()); };
        if (ms < 0)
            d.changed.wait(lock, ready);
        else if (!d.changed.wait_until(lock, deadline, ready))
            return false;
    }
}

void OCWakeWaiters()
{
    Dispatcher& d = TheDispatcher();
    // Taking the lock orders the waker's change before the waiter's next test, so no wake is lost.
    { std::lock_guard lock(d.mutex); }
    d.changed.notify_all();
}
