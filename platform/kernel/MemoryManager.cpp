/*
 * Keeps the holders in a list ordered by use and, when asked, measures them and disposes from the
 * stale end until the total fits the budget. Each walk over the holders copies the list and raises
 * the in-call counts under m_lock, calls the holders with the lock released, then drops the
 * counts. Those counts are what Detach waits on, so a copied pointer stays valid for the whole
 * walk.
 */
#include "platform/kernel/MemoryManager.h"

#include <algorithm>

#include <malloc.h>
#include <unistd.h>

namespace Kernel {

namespace {

long long defaultMemoryBudget()
{
    // sysconf answers -1 when it cannot tell; the total is then 0 and the 512 MiB floor applies.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    const long long total = pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize : 0;
    return std::max(total / 4, 512LL * 1024 * 1024);
}

} // namespace

MemoryManager::MemoryManager() : m_budget(defaultMemoryBudget()) {}

MemoryManager& MemoryManager::GetInstance()
{
    static MemoryManager instance;
    return instance;
}

void MemoryManager::Attach(IDisposable* holder)
{
    if (!holder)
        return;
    const std::lock_guard lock(m_lock);
    // Attaching twice keeps the holder's present place; a new one starts as the most recently
    // used.
    if (std::find(m_holders.begin(), m_holders.end(), holder) == m_holders.end())
        m_holders.push_back(holder);
}

void MemoryManager::Detach(IDisposable* holder)
{
    if (!holder)
        return;
    std::unique_lock lock(m_lock);
    // Removal comes first so that no new walk picks the holder up; the wait then covers walks that
    // copied it earlier. A holder must not detach from inside a call the manager makes on it,
    // because its count drops only after that walk ends.
    m_holders.remove(holder);
    m_callsEnded.wait(lock, [&] { return m_inCall.find(holder) == m_inCall.end(); });
}

void MemoryManager::Touch(IDisposable* holder)
{
    if (!holder)
        return;
    const std::lock_guard lock(m_lock);
    const auto it = std::find(m_holders.begin(), m_holders.end(), holder);
    // splice relinks the existing node, so a touch allocates nothing; a holder that is not
    // attached is ignored.
    if (it != m_holders.end())
        m_holders.splice(m_holders.end(), m_holders, it);
}

void MemoryManager::BeginCalls(const std::list<IDisposable*>& holders)
{
    // These are counts rather than flags, since several threads may be walking over the same
    // holder at once.
    for (IDisposable* holder : holders)
        ++m_inCall[holder];
}

void MemoryManager::EndCalls(const std::list<IDisposable*>& holders)
{
    {
        const std::lock_guard lock(m_lock);
        for (IDisposable* holder : holders) {
            const auto it = m_inCall.find(holder);
            // The entry goes at zero because Detach looks for its absence.
            if (it != m_inCall.end() && --it->second == 0)
                m_inCall.erase(it);
        }
    }
    m_callsEnded.notify_all();
}

void MemoryManager::ManageMemory()
{
    std::list<IDisposable*> holders;
    long long budget = 0;
    {
        const std::lock_guard lock(m_lock);
        // One pass at a time: a second caller would only measure the same holders again.
        if (m_managing)
            return;
        m_managing = true;
        holders = m_holders;
        budget = m_budget;
        BeginCalls(holders);
    }
    long long total = 0;
    for (IDisposable* holder : holders)
        total += std::max(0LL, holder->Measure());
    const long long measured = total;
    bool disposed = false;
    for (IDisposable* holder : holders) {
        if (total <= budget)
            break;
        if (!holder->CanDispose())
            continue;
        // Measured afresh, so only what Dispose really freed is subtracted. With a budget of 500
        // and a total of 600, a holder that shrinks from 300 to 50 brings the total to 350 and the
        // loop stops.
        const long long before = std::max(0LL, holder->Measure());
        holder->Dispose(0);
        total -= before - std::max(0LL, holder->Measure());
        disposed = true;
    }
    EndCalls(holders);
    {
        const std::lock_guard lock(m_lock);
        // The stored total is the one from before any disposal.
        m_lastTotal = measured;
        m_managing = false;
    }
    if (disposed)
        malloc_trim(0);
}

MemoryManager::IDisposable* MemoryManager::GetRecoveryCandidate()
{
    std::list<IDisposable*> holders;
    {
        const std::lock_guard lock(m_lock);
        holders = m_holders;
        BeginCalls(holders);
    }
    IDisposable* found = nullptr;
    for (IDisposable* holder : holders) {
        if (holder->CanDispose()) {
            found = holder;
            break;
        }
    }
    // From here the pointer found no longer holds up a Detach.
    EndCalls(holders);
    return found;
}

MemoryManager::IDisposable* MemoryManager::GetResourceFromChecksum(std::uint32_t crc,
                                                                   const std::function<bool(IDisposable*)>& accept)
{
    if (crc == 0 || !accept)
        return nullptr;
    std::list<IDisposable*> holders;
    {
        const std::lock_guard lock(m_lock);
        holders = m_holders;
        BeginCalls(holders);
    }
    IDisposable* found = nullptr;
    for (auto it = holders.rbegin(); it != holders.rend(); ++it) {
        // The checksum filters first, so accept compares content only for likely matches.
        if ((*it)->GetChecksum() == crc && accept(*it)) {
            found = *it;
            break;
        }
    }
    EndCalls(holders);
    return found;
}

void MemoryManager::SetDisposalPath(const QString& path)
{
    const std::lock_guard lock(m_lock);
    m_disposalPath = path;
}

QString MemoryManager::GetDisposalPath() const
{
    const std::lock_guard lock(m_lock);
    return m_disposalPath;
}

long long MemoryManager::GetBudget() const
{
    const std::lock_guard lock(m_lock);
    return m_budget;
}

void MemoryManager::SetBudget(long long bytes)
{
    const std::lock_guard lock(m_lock);
    m_budget = bytes > 0 ? bytes : defaultMemoryBudget();
}

long long MemoryManager::GetLastMeasuredTotal() const
{
    const std::lock_guard lock(m_lock);
    return m_lastTotal;
}

} // namespace Kernel
