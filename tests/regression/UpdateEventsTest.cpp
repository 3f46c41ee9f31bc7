// The harness's update events: each number reaches its own handler through the event loop, in order, and
// closing drops what is still queued.
#include "regression/RegressionUpdateEvents.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

namespace {

struct UpdateEventsLog {
    QString calls;
    RegressionUpdateEvents events{[this] { calls += 'C'; }, [this] { calls += 'Q'; }};
};

} // namespace

TEST(RegressionUpdateEvents, EachNumberRunsItsHandlerFromTheEventLoopInOrder)
{
    EXPECT_EQ(RegressionUpdateEvents::kUpdateConnectionEvent, 32875);
    EXPECT_EQ(RegressionUpdateEvents::kQueuedMessagesEvent, 32876);
    UpdateEventsLog log;
    EXPECT_TRUE(log.events.PostQueuedMessages());
    EXPECT_TRUE(log.events.PostUpdateConnection());
    EXPECT_TRUE(log.events.PostQueuedMessages());
    EXPECT_EQ(log.calls, QString());   // posted, not called
    QCoreApplication::sendPostedEvents(&log.events);
    EXPECT_EQ(log.calls, QStringLiteral("QCQ"));
}

TEST(RegressionUpdateEvents, ClosingDropsQueuedEventsAndRefusesNewOnes)
{
    UpdateEventsLog log;
    EXPECT_TRUE(log.events.PostUpdateConnection());
    log.events.Close();
    EXPECT_FALSE(log.events.IsOpen());
    EXPECT_FALSE(log.events.PostQueuedMessages());
    QCoreApplication::sendPostedEvents(&log.events);
    EXPECT_EQ(log.calls, QString());
}

TEST(RegressionUpdateEvents, DestroyingWithEventsQueuedIsSafe)
{
    QString calls;
    {
        RegressionUpdateEvents events([&calls] { calls += 'C'; }, nullptr);
        EXPECT_TRUE(events.PostUpdateConnection());
        EXPECT_TRUE(events.PostQueuedMessages());   // no handler: ignored when it arrives
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(calls, QString());
}
