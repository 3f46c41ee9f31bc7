/*
 * Checks the reference count kept inside the object, as CPtr, CRefCount and DeleteIfUnshared use
 * it. The test classes raise g_alive when built and lower it when destroyed, so a leak leaves it
 * above zero. The tests share this counter, so each must leave it at zero for the next.
 */
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Atomic because two threads build and destroy objects in one of the tests.
std::atomic<int> g_alive{0};

class Counted : public virtual Kernel::CRefCount {
public:
    Counted() { ++g_alive; }
    ~Counted() override { --g_alive; }
    CPtr<Counted> Self() { return CPtr<Counted>(this); }
};

class Derived : public Counted {};

} // namespace

TEST(CPtr, CountsCopiesAndDeletesWithTheLastOne)
{
    {
        CPtr<Counted> a = MakePtr<Counted>();
        EXPECT_EQ(a->GetRefCount(), 1);
        CPtr<Counted> b = a;
        EXPECT_EQ(a->GetRefCount(), 2);
        CPtr<Counted> c = a->Self();   // from inside a member: the count is in the object
        EXPECT_EQ(a->GetRefCount(), 3);
        b = nullptr;
        c.reset();
        EXPECT_EQ(a->GetRefCount(), 1);
        EXPECT_EQ(g_alive, 1);
    }
    EXPECT_EQ(g_alive, 0);
}

TEST(CPtr, AttachAdoptsAndDetachGivesUpWithoutRelease)
{
    Counted* raw = new Counted;
    // A new object starts at count 0; the reference added here is the one Attach takes over, so
    // the count stays 1.
    raw->AddRef();
    CPtr<Counted> p;
    p.Attach(raw);
    EXPECT_EQ(raw->GetRefCount(), 1);
    Counted* back = p.Detach();
    EXPECT_FALSE(p);
    EXPECT_EQ(back->GetRefCount(), 1);
    back->Release();
    EXPECT_EQ(g_alive, 0);
}

TEST(CPtr, CastGivesNullForAnotherKind)
{
    CPtr<Counted> base = MakePtr<Counted>();
    EXPECT_FALSE(base.Cast<Derived>());
    CPtr<Counted> derived = MakePtr<Derived>();
    CPtr<Derived> d = derived.Cast<Derived>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetRefCount(), 2);
}

TEST(CPtr, SelfAssignmentKeepsTheObject)
{
    CPtr<Counted> a = MakePtr<Counted>();
    CPtr<Counted>& alias = a;
    // With a count of 1, releasing the old object before holding the new one would delete it here.
    a = alias;
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetRefCount(), 1);
    a = std::move(alias);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetRefCount(), 1);
}

TEST(CPtr, MemberReplacedFromTwoThreadsNeitherLeaksNorFreesTwice)
{
    CPtr<Counted> shared;
    auto work = [&shared] {
        for (int i = 0; i < 100000; ++i) {
            // Both threads assign with no lock around the pointer, so the assignment itself must
            // see to it that each replaced object is released exactly once.
            shared = MakePtr<Counted>();
            if (i % 7 == 0)
                shared = nullptr;
        }
    };
    std::thread t1(work);
    std::thread t2(work);
    t1.join();
    t2.join();
    // Lets go of whatever the last assignment left, or the count below could be 1.
    shared = nullptr;
    EXPECT_EQ(g_alive, 0);
}

TEST(DeleteIfUnshared, DeletesOnlyAnUnheldObject)
{
    Counted* loose = new Counted;
    Kernel::DeleteIfUnshared(loose);
    EXPECT_EQ(loose, nullptr);
    EXPECT_EQ(g_alive, 0);

    const CPtr<Counted> held = MakePtr<Counted>();
    Counted* alias = held.get();
    // The object is still held, so only the passed pointer is cleared.
    Kernel::DeleteIfUnshared(alias);
    EXPECT_EQ(alias, nullptr);
    EXPECT_EQ(g_alive, 1);
}

TEST(DeleteIfUnshared, AlwaysDeletesAnUncountedObjectSeenThroughItsBase)
{
    struct Base {
        virtual ~Base() = default;
    };
    struct Plain : Base {
        Plain() { ++g_alive; }
        ~Plain() override { --g_alive; }
    };
    // The virtual destructor of Base is what lets ~Plain run through this pointer.
    Base* made = new Plain;
    Kernel::DeleteIfUnshared(made);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(g_alive, 0);
}

TEST(CRefCount, TheTallyCountsEveryLiveCountedObjectOnce)
{
    // The tally is not limited to this test's objects, so only the change is compared.
    const long before = Kernel::CRefCount::LiveCount();
    {
        const CPtr<Counted> a = MakePtr<Counted>();
        const CPtr<Counted> alias = a;
        EXPECT_EQ(Kernel::CRefCount::LiveCount(), before + 1);
        const CPtr<Derived> b = MakePtr<Derived>();
        EXPECT_EQ(Kernel::CRefCount::LiveCount(), before + 2);
    }
    EXPECT_EQ(Kernel::CRefCount::LiveCount(), before);
}
