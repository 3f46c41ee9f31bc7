// Records carried by posted messages: made on worker threads, taken and freed on the application's thread, and
// freed there too when their message is dropped. These tests also run under ThreadSanitizer (scripts/test-tsan).
#include "platform/common/OCPostedRecords.h"
#include "platform/common/OCThreadMessageEvent.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr UINT kPostedRecordMessage = 0x8400;
constexpr int kPostedRecordCount = 64;

// Counts, per record, how often it was freed and on which thread.
struct PostedRecordTally {
    std::array<std::atomic<int>, kPostedRecordCount> freed{};
    std::atomic<int> freedOffAppThread{0};
};

class TalliedRecord final : public OCPostedRecords::Record {
public:
    TalliedRecord(int id, PostedRecordTally& tally) : m_id(id), m_tally(tally) {}
    ~TalliedRecord() override
    {
        ++m_tally.freed[m_id];
        if (std::this_thread::get_id() != s_appThread)
            ++m_tally.freedOffAppThread;
    }
    int Id() const { return m_id; }
    static inline std::thread::id s_appThread;

private:
    int m_id;
    PostedRecordTally& m_tally;
};

// Takes the records its messages name; what it took it frees at once.
class TakingReceiver final : public QObject {
public:
    explicit TakingReceiver(OCPostedRecords& records) : m_records(records) {}
    std::vector<int> taken;

    bool event(QEvent* event) override
    {
        if (event->type() != OCThreadMessageEvent::EventType())
            return QObject::event(event);
        const auto* message = static_cast<OCThreadMessageEvent*>(event);
        if (const std::unique_ptr<OCPostedRecords::Record> record = m_records.Take(quintptr(message->LParam())))
            taken.push_back(static_cast<const TalliedRecord&>(*record).Id());
        return true;
    }

private:
    OCPostedRecords& m_records;
};

} // namespace

TEST(PostedRecordsThreads, RecordsFromWorkersAreFreedOnceWhetherTakenOrDropped)
{
    TalliedRecord::s_appThread = std::this_thread::get_id();
    PostedRecordTally tally;
    OCPostedRecords records;
    TakingReceiver live(records);
    auto leaving = std::make_unique<TakingReceiver>(records);
    std::atomic<bool> leavingGone{false};

    // Even records go to the receiver that stays, odd ones to the one that leaves before they arrive.
    constexpr int kWorkers = 4;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int id = w; id < kPostedRecordCount; id += kWorkers) {
                QObject* receiver = id % 2 == 0 ? static_cast<QObject*>(&live) : leaving.get();
                const bool toLive = id % 2 == 0;
                EXPECT_TRUE(records.Post(
                    std::make_unique<TalliedRecord>(id, tally),
                    [receiver](quintptr ticket) {
                        return OCThreadMessageEvent::Post(receiver, kPostedRecordMessage, 0, qintptr(ticket));
                    },
                    [toLive, &leavingGone] { return !toLive && leavingGone.load(); }));
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(records.Waiting(), std::size_t(kPostedRecordCount)) << "nothing is freed before it is handled";

    leavingGone = true;
    leaving.reset();   // its messages are dropped with it
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(live.taken.size(), std::size_t(kPostedRecordCount / 2));
    EXPECT_EQ(records.Waiting(), 0u);
    for (int id = 0; id < kPostedRecordCount; ++id)
        EXPECT_EQ(tally.freed[id].load(), 1) << "record " << id;
    EXPECT_EQ(tally.freedOffAppThread.load(), 0);
}

TEST(PostedRecordsThreads, ARecordThatCannotBeDeliveredIsFreedAtOnce)
{
    TalliedRecord::s_appThread = std::this_thread::get_id();
    PostedRecordTally tally;
    OCPostedRecords records;
    std::thread worker([&] {
        EXPECT_FALSE(records.Post(std::make_unique<TalliedRecord>(0, tally), [](quintptr) { return false; }, {}));
    });
    worker.join();
    EXPECT_EQ(tally.freed[0].load(), 1);
    EXPECT_EQ(records.Waiting(), 0u);

    // Sent: the receiver that does not take it leaves it to be freed after the call; one that takes it frees it.
    EXPECT_TRUE(records.Send(std::make_unique<TalliedRecord>(1, tally), [](quintptr) { return true; }));
    EXPECT_EQ(tally.freed[1].load(), 1);
    quintptr seen = 0;
    EXPECT_TRUE(records.Send(std::make_unique<TalliedRecord>(2, tally), [&](quintptr ticket) {
        seen = ticket;
        return records.Take(ticket) != nullptr;
    }));
    EXPECT_EQ(tally.freed[2].load(), 1);
    EXPECT_EQ(records.Take(seen), nullptr) << "a ticket is good once";
}

TEST(PostedRecordsThreads, RecordsStillWaitingGoWithTheQueue)
{
    PostedRecordTally tally;
    {
        OCPostedRecords records;
        ASSERT_TRUE(records.Post(std::make_unique<TalliedRecord>(0, tally), [](quintptr) { return true; }, {}));
        EXPECT_EQ(tally.freed[0].load(), 0);
    }
    EXPECT_EQ(tally.freed[0].load(), 1);
    QCoreApplication::sendPostedEvents();   // the sweep queued for the gone queue finds nothing
}
