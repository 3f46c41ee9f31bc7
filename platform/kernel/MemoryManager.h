#pragma once
// MemoryManager: keeps the memory that large disposable holders (decoded pictures) take within a budget. Holders
// attach themselves, are touched when used, and the least recently touched ones that can let go of their
// memory are asked to when the total exceeds the budget. Any thread.
//
// Locking: m_lock guards the holder list and the in-call counts. The manager never calls a holder while it
// holds m_lock, so holders may call Touch under their own locks. Detach waits until no call of the manager on
// that holder is under way; holders detach first thing in their destructors.
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>

namespace Kernel {

class MemoryManager {
public:
    class IDisposable {
    public:
        virtual ~IDisposable() = default;
        // Lets go of what can be rebuilt (level: 0 everything it can).
        virtual void Dispose(int level) = 0;
        virtual void Dump() {}
        virtual bool CanDispose() const = 0;
        // A checksum of the content, 0 for none; holders with equal checksums may share their content.
        virtual std::uint32_t GetChecksum() const { return 0; }
        // Bytes held now.
        virtual long long Measure() const = 0;
    };

    static MemoryManager& GetInstance();

    void Attach(IDisposable* holder);
    void Detach(IDisposable* holder);
    // Marks the holder most recently used.
    void Touch(IDisposable* holder);
    // Disposes least recently touched holders while the total exceeds the budget.
    void ManageMemory();
    // The least recently touched holder that can dispose, or null.
    IDisposable* GetRecoveryCandidate();
    // The most recently touched holder whose checksum is crc and that accept takes, or null (0 finds nothing).
    // accept runs while the holder cannot detach: it compares the content and takes its own reference, for
    // the answer may be gone once this returns.
    IDisposable* GetResourceFromChecksum(std::uint32_t crc, const std::function<bool(IDisposable*)>& accept);
    void SetDisposalPath(const QString& path);
    QString GetDisposalPath() const;

    // Budget in bytes: 25 % of the machine's memory, at least 512 MiB, unless set.
    long long GetBudget() const;
    void SetBudget(long long bytes);
    // The total the holders measured at the last ManageMemory.
    long long GetLastMeasuredTotal() const;

private:
    MemoryManager();
    // Marks holders as being called (m_lock held); EndCalls releases them and wakes Detach.
    void BeginCalls(const std::list<IDisposable*>& holders);
    void EndCalls(const std::list<IDisposable*>& holders);

    mutable std::mutex m_lock;
    std::condition_variable m_callsEnded;
    std::list<IDisposable*> m_holders;   // least recently touched first
    std::unordered_map<IDisposable*, int> m_inCall;
    long long m_budget = 0;
    long long m_lastTotal = 0;
    QString m_disposalPath;
    bool m_managing = false;
};

} // namespace Kernel

using Kernel::MemoryManager;
