#pragma once
// Records that ride on posted messages. The message carries a ticket in place of a pointer, and the record waits
// here until its receiver takes it. A message can be dropped on the way (its window went before it arrived); a
// sweep queued behind it on the application's thread then frees the record, so no record outlives its message.
//
// Locking: one lock guards the waiting records; the receiver's "gone" test is called without it.
#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <mutex>

class OCPostedRecords {
public:
    // Anything a message carries.
    class Record {
    public:
        virtual ~Record() = default;
    };

    // Whether the receiver of a message is gone for good, so that its message can never be taken (any thread).
    using ReceiverGone = std::function<bool()>;
    // Delivers ticket to the receiver; false when it could not (any thread for Post, the receiver's for Send).
    using Deliver = std::function<bool(quintptr ticket)>;

    OCPostedRecords();
    // Frees the records still waiting.
    ~OCPostedRecords();
    OCPostedRecords(const OCPostedRecords&) = delete;
    OCPostedRecords& operator=(const OCPostedRecords&) = delete;

    // Any thread. Keeps record under a new ticket and posts the ticket; when that fails the record is freed at
    // once and the answer is false. Otherwise the record waits for Take; a sweep queued on the application's
    // thread frees it if its receiver goes first.
    bool Post(std::unique_ptr<Record> record, const Deliver& post, ReceiverGone gone);
    // The receiver's thread: hands the ticket over at once; the record is freed after the call unless the
    // receiver took it. False when send failed.
    bool Send(std::unique_ptr<Record> record, const Deliver& send);

    // The receiver: the record of ticket, now the caller's; null for a ticket unknown, taken or freed.
    std::unique_ptr<Record> Take(quintptr ticket);

    // How many records wait (any thread).
    std::size_t Waiting() const;

private:
    struct Waiter {
        std::unique_ptr<Record> record;
        ReceiverGone gone;
    };
    // Shared with the sweeps still queued, which may run after this object went.
    struct State {
        mutable std::mutex lock;
        std::map<quintptr, Waiter> waiting;   // guarded by lock
        quintptr lastTicket = 0;              // guarded by lock
    };

    quintptr keep(std::unique_ptr<Record> record, ReceiverGone gone);
    static void sweep(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
};
