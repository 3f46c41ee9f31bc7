/*
 * Carries a worker's texts and numbers to a progress dialog. Setters store them in a shared block
 * under its lock and queue a refresh, which copies them on the user-interface thread and applies
 * them to the window. The open flag decides what a refresh does: after Go it builds or updates the
 * window, after OnExit it closes it. Cancelling travels the other way, through an atomic flag that
 * the body polls. A queued refresh holds the block by shared_ptr, so it can still run once the
 * thread object is gone.
 */
#include "platform/ui/OCProgressThread.h"

#include "platform/common/OCInUIThread.h"

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <mutex>

// What the worker and the window share. The window itself is touched on the user-interface thread only; the
// texts and numbers are handed over under the lock.
struct OCProgressThread::Shared {
    QPointer<QWidget> owner;
    bool modal = false;

    std::mutex lock;
    QString title;
    QString line1;
    QString line2;
    QString cancelText;
    int done = 0;
    int total = 0;
    bool open = false;      // the body asked for the window and has not ended
    bool refreshQueued = false;

    std::atomic<bool> cancelled{false};
    QPointer<QProgressDialog> window;   // user-interface thread only

    // Queues one refresh of the window; calls that come while one waits are folded into it.
    static void QueueRefresh(const std::shared_ptr<Shared>& shared)
    {
        {
            std::lock_guard guard(shared->lock);
            if (shared->refreshQueued)
                return;
            shared->refreshQueued = true;
        }
        OCInUIThreadPost([shared] { shared->Refresh(); });
    }

    void Refresh()
    {
        QString titleNow;
        QString label;
        int doneNow = 0;
        int totalNow = 0;
        bool openNow = false;
        {
            std::lock_guard guard(lock);
            // Cleared in the same locked section that copies the values: a change made earlier is
            // in the copy, a later one queues its own refresh, so none is lost.
            refreshQueued = false;
            titleNow = title;
            label = cancelled ? cancelText : line1;
            if (!cancelled && !line2.isEmpty())
                label += QLatin1Char('\n') + line2;
            doneNow = done;
            totalNow = total;
            openNow = open;
        }
        if (!openNow) {
            Close();
            return;
        }
        if (!window)
            Make();
        window->setWindowTitle(titleNow);
        window->setLabelText(label);
        // The maximum is kept at 1 or more because a range of 0 to 0 would show a busy bar. Done
        // 12 of 10 shows as 10 of 10, done 3 of 0 as 1 of 1.
        window->setMaximum(std::max(totalNow, 1));
        // Stays last and outside the lock: on a modal dialog setValue processes events, and these
        // may close the window.
        window->setValue(std::clamp(doneNow, 0, std::max(totalNow, 1)));
    }

    void Make()
    {
        window = new QProgressDialog(owner);
        window->setObjectName(QStringLiteral("progressWindow"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        // With these two on, reaching the maximum would reset and hide the window while the body
        // still runs.
        window->setAutoReset(false);
        window->setAutoClose(false);
        window->setMinimumDuration(0);
        window->setWindowModality(modal ? Qt::WindowModal : Qt::NonModal);
        // Cancel only asks the worker to stop: the window stays, showing the cancel line, until the body ends.
        QObject::disconnect(window, SIGNAL(canceled()), window, SLOT(cancel()));
        QObject::connect(window, &QProgressDialog::canceled, window, [this] { RequestCancel(); });
        window->show();
    }

    void RequestCancel()
    {
        // Set before the wake, so a waiter that wakes finds the flag.
        cancelled = true;
        OCWakeWaiters();
        if (window)
            window->setLabelText([this] {
                std::lock_guard guard(lock);
                return cancelText;
            }());
    }

    void Close()
    {
        if (window)
            window->close();
        // The deletion on close is deferred, so the pointer is cleared here; a later refresh then
        // makes a new window instead of using the closing one.
        window = nullptr;
    }
};

OCProgressThread::OCProgressThread(QWidget* owner, bool autoDelete, int /*style*/, bool modal)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->owner = owner;
    m_shared->modal = modal;
    SetAutoDelete(autoDelete);
}

OCProgressThread::~OCProgressThread()
{
    AbortAndWait();
    // Another thread may not touch the window, so there the closing is left to a queued refresh.
    if (OCIsUIThread()) {
        CloseWindow();
        return;
    }
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->open = false;
    }
    Shared::QueueRefresh(m_shared);
}

void OCProgressThread::SetTitle(const QString& title)
{
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->title = title;
    }
    Shared::QueueRefresh(m_shared);
}

void OCProgressThread::SetLine(int line, const QString& text)
{
    {
        std::lock_guard guard(m_shared->lock);
        (line == 2 ? m_shared->line2 : m_shared->line1) = text;
    }
    Shared::QueueRefresh(m_shared);
}

// Queues no refresh: the text is read when the button is pressed or at a refresh after cancelling.
void OCProgressThread::SetCancelText(const QString& text)
{
    std::lock_guard guard(m_shared->lock);
    m_shared->cancelText = text;
}

void OCProgressThread::SetProgress(int done, int total)
{
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->done = done;
        m_shared->total = total;
    }
    Shared::QueueRefresh(m_shared);
}

bool OCProgressThread::HasUserCancelled() const
{
    return m_shared->cancelled.load() || IsAborting();
}

void OCProgressThread::Cancel()
{
    m_shared->cancelled = true;
    OCWakeWaiters();
    Shared::QueueRefresh(m_shared);
}

QProgressDialog* OCProgressThread::GetProgressWindow() const
{
    return m_shared->window;
}

void OCProgressThread::CloseWindow()
{
    {
        std::lock_guard guard(m_shared->lock);
        // Cleared first, so a refresh still waiting in the queue does not build the window again.
        m_shared->open = false;
    }
    m_shared->Close();
}

// Returns without waiting, so the window may not exist yet when the body goes on.
void OCProgressThread::Go()
{
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->open = true;
    }
    Shared::QueueRefresh(m_shared);
}

void OCProgressThread::OnExit()
{
    {
        std::lock_guard guard(m_shared->lock);
        m_shared->open = false;
    }
    Shared::QueueRefresh(m_shared);
}
