// The memory manager: least recently touched holders give way first, only while the total is over the budget,
// and checksum look-ups hand back only what the caller accepts.
#include "platform/kernel/MemoryManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CTestHolder : public MemoryManager::IDisposable {
public:
    CTestHolder(std::string name, long long bytes, std::uint32_t checksum, std::vector<std::string>& log)
        : m_name(std::move(name)), m_bytes(bytes), m_checksum(checksum), m_log(log)
    {
        MemoryManager::GetInstance().Attach(this);
    }
    ~CTestHolder() override { MemoryManager::GetInstance().Detach(this); }

    void Dispose(int) override
    {
        m_log.push_back(m_name);
        m_bytes = 10;
    }
    bool CanDispose() const override { return m_canDispose && m_bytes > 10; }
    std::uint32_t GetChecksum() const override { return m_checksum; }
    long long Measure() const override { return m_bytes; }

    bool m_canDispose = true;

private:
    std::string m_name;
    long long m_bytes;
    std::uint32_t m_checksum;
    std::vector<std::string>& m_log;
};

// Restores the budget after a test.
class MemoryBudgetScope {
public:
    explicit MemoryBudgetScope(long long bytes) : m_saved(MemoryManager::GetInstance().GetBudget())
    {
        MemoryManager::GetInstance().SetBudget(bytes);
    }
    ~MemoryBudgetScope() { MemoryManager::GetInstance().SetBudget(m_saved); }

private:
    long long m_saved;
};

} // namespace

TEST(MemoryManager, DisposesLeastRecentlyTouchedUntilWithinBudget)
{
    std::vector<std::string> log;
    const MemoryBudgetScope budget(2500);
    CTestHolder a("a", 1000, 0, log), b("b", 1000, 0, log), c("c", 1000, 0, log), d("d", 1000, 0, log);
    b.m_canDispose = false;
    // Order of use, oldest first: b (cannot go), c, a, d.
    MemoryManager::GetInstance().Touch(&c);
    MemoryManager::GetInstance().Touch(&a);
    MemoryManager::GetInstance().Touch(&d);
    MemoryManager::GetInstance().ManageMemory();
    // 4000 bytes: c gives way (3010), then a (2020), then the total is within 2500.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(MemoryManager::GetInstance().GetLastMeasuredTotal(), 4000);

    log.clear();
    MemoryManager::GetInstance().ManageMemory();
    EXPECT_TRUE(log.empty());
}

TEST(MemoryManager, ChecksumLookUpsAnswerOnlyAcceptedHoldersAndNeverZero)
{
    std::vector<std::string> log;
    CTestHolder first("first", 1, 77, log), second("second", 1, 77, log), other("other", 1, 5, log);
    MemoryManager& manager = MemoryManager::GetInstance();
    const auto all = [](MemoryManager::IDisposable*) { return true; };
    // The most recently touched match comes first.
    manager.Touch(&first);
    EXPECT_EQ(manager.GetResourceFromChecksum(77, all), &first);
    // An equal checksum is only a candidate: the caller compares content and may refuse it.
    EXPECT_EQ(manager.GetResourceFromChecksum(77, [&](MemoryManager::IDisposable* h) { return h != &first; }),
              &second);
    EXPECT_EQ(manager.GetResourceFromChecksum(0, all), nullptr);
    EXPECT_EQ(manager.GetResourceFromChecksum(78, all), nullptr);
}
