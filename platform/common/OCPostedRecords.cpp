/*
 * Holds records in a locked map while only a numeric ticket goes through the caller's delivery
 * function; the receiver exchanges the ticket for the record with Take. Post leaves the record
 * waiting after delivery, while Send removes whatever is left as soon as delivery returns. A
 * successful Post also queues a sweep on the application object, if there is one, to drop records
 * whose receiver is gone.
 */
#include "platform/common/OCPostedRecords.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <vector>

OCPostedRecords::OCPostedRecords() : m_state(std::make_shared<State>()) {}

OCPostedRecords::~OCPostedRecords()
{
    // Declared outside the locked block so that the records are destroyed after the lock is
    // released.
    std::map<quintptr, Waiter> left;
    {
        const std::lock_guard guard(m_state->lock);
        left.swap(m_state->waiting);
    }
}

quintptr OCPostedRecords::keep(std::unique_ptr<Record> record, ReceiverGone gone)
{
    const std::lock_guard guard(m_state->lock);
    const quintptr ticket = ++m_state->lastTicket;
    m_state->waiting.emplace(ticket, Waiter{std::move(record), std::move(gone)});
    return ticket;
}

bool OCPostedRecords::Post(std::unique_ptr<Record> record, const Deliver& post, ReceiverGone gone)
{
    // The record is stored before delivery because the receiver may call Take while post is still
    // running.
    const quintptr ticket = keep(std::move(record), std::move(gone));
    if (!post || !post(ticket)) {
        Take(ticket);
        return false;
    }
    // Queued after the message on the same thread, so it normally runs once the message was taken or dropped.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The queued call may outlive this object, so it holds the state weakly and does nothing
        // once that is gone.
        const std::weak_ptr<State> state = m_state;
        QMetaObject::invokeMethod(
            app,
            [state] {
                if (const std::shared_ptr<State> alive = state.lock())
                    sweep(alive);
            },
            Qt::QueuedConnection);
    }
    return true;
}

bool OCPostedRecords::Send(std::unique_ptr<Record> record, const Deliver& send)
{
    const quintptr ticket = keep(std::move(record), {});
    const bool sent = send && send(ticket);
    // If the receiver took the record, this finds nothing; otherwise the record is destroyed here.
    Take(ticket);
    return sent;
}

// A ticket works once: a second Take, or an unknown ticket, gives null.
std::unique_ptr<OCPostedRecords::Record> OCPostedRecords::Take(quintptr ticket)
{
    const std::lock_guard guard(m_state->lock);
    const auto found = m_state->waiting.find(ticket);
    if (found == m_state->waiting.end())
        return nullptr;
    std::unique_ptr<Record> record = std::move(found->second.record);
    m_state->waiting.erase(found);
    return record;
}

std::size_t OCPostedRecords::Waiting() const
{
    const std::lock_guard guard(m_state->lock);
    return m_state->waiting.size();
}

void OCPostedRecords::sweep(const std::shared_ptr<State>& state)
{
    // The tests run unlocked (they may take other locks); a record is freed only if it is still there after.
    std::vector<std::pair<quintptr, ReceiverGone>> tests;
    {
        const std::lock_guard guard(state->lock);
        for (const auto& [ticket, waiter] : state->waiting) {
            // A record without a test is never swept; it waits for Take or the destructor.
            if (waiter.gone)
                tests.emplace_back(ticket, waiter.gone);
        }
    }
    // Outlives each lock below, so record destructors run unlocked when the function ends.
    std::vector<std::unique_ptr<Record>> dropped;
    for (const auto& [ticket, gone] : tests) {
        if (!gone())
            continue;
        const std::lock_guard guard(state->lock);
        const auto found = state->waiting.find(ticket);
        // The receiver may have taken the record since the tests were copied.
        if (found == state->waiting.end())
            continue;
        dropped.push_back(std::move(found->second.record));
        state->waiting.erase(found);
    }
}
