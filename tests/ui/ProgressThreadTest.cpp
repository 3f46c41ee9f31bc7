// The worker with a progress window: the window shows what the body reports, Cancel asks the body to stop and
// shows the cancel line, and the window goes when the body ends or its worker is deleted mid-run.
#include "platform/common/OCInUIThread.h"
#include "platform/ui/OCProgressThread.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>

namespace {

template <class Done>
void WaitUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Reports one step, then waits until it is cancelled or aborted.
class WaitingWorker final : public OCProgressThread {
public:
    explicit WaitingWorker(QWidget* owner) : OCProgressThread(owner) {}
    ~WaitingWorker() override { AbortAndWait(); }

    std::atomic<bool> reported{false};
    std::atomic<bool> sawCancel{false};

protected:
    void Go() override
    {
        OCProgressThread::Go();
        SetTitle(QStringLiteral("Mivora"));
        SetLine(1, QStringLiteral("Importing photos"));
        SetLine(2, QStringLiteral("/photos/a.png"));
        SetCancelText(QStringLiteral("Cancelling, please wait..."));
        SetProgress(1, 4);
        reported = true;
        OCWaitServingUI([this] { return HasUserCancelled(); }, -1);
        sawCancel = true;
        // Posted only after the body ended, so the test sees a paint of the window before it closes.
        QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);
    }
};

QProgressDialog* ShownWindow(const WaitingWorker& worker)
{
    QProgressDialog* window = worker.GetProgressWindow();
    return window && window->value() == 1 ? window : nullptr;
}

} // namespace

TEST(ProgressThread, TheWindowShowsTheReportAndCancelStopsTheBodyAndClosesIt)
{
    QWidget owner;
    WaitingWorker worker(&owner);
    ASSERT_TRUE(worker.Start());
    WaitUntil([&] { return worker.reported && ShownWindow(worker); });
    QPointer<QProgressDialog> window = worker.GetProgressWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mivora"));
    EXPECT_EQ(window->labelText(), QStringLiteral("Importing photos\n/photos/a.png"));
    EXPECT_EQ(window->maximum(), 4);
    EXPECT_FALSE(worker.HasUserCancelled());

    QAbstractButton* cancel = window->findChild<QAbstractButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_TRUE(worker.HasUserCancelled());
    EXPECT_EQ(window->labelText(), QStringLiteral("Cancelling, please wait..."));
    WaitUntil([&] { return worker.sawCancel.load() && !worker.IsExecuting(); });
    WaitUntil([&] { return !window; });
    EXPECT_EQ(worker.GetProgressWindow(), nullptr);
}

TEST(ProgressThread, DeletingARunningWorkerStopsItWithoutWaitingForTheUserAndClosesTheWindow)
{
    QWidget owner;
    QPointer<QProgressDialog> window;
    {
        WaitingWorker worker(&owner);
        ASSERT_TRUE(worker.Start());
        WaitUntil([&] { return worker.reported && ShownWindow(worker); });
        window = worker.GetProgressWindow();
    }
    WaitUntil([&] { return !window; });
}
