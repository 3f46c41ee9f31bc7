// Work done in a bounded child process: requests answered one after another by one child, and a child that
// crashes, throws, grows past its memory, runs past its time or is cancelled ended without harm here, the next
// request answered by a new one.
#include "platform/common/OCBoundedChild.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using Outcome = OCBoundedChild::Outcome;

// Answers "who" with the child's process id; the other requests misbehave.
QByteArray Misbehave(const QByteArray& request)
{
    if (request == "crash")
        std::abort();
    if (request == "throw")
        throw std::runtime_error("thrown in the child");
    if (request == "grow") {
        std::vector<char> taken(size_t(256) << 20);
        std::memset(taken.data(), 1, taken.size());
        for (volatile bool spinning = true; spinning;) {
        }
    }
    if (request == "spin") {
        for (volatile bool spinning = true; spinning;) {
        }
    }
    return QByteArray::number(qint64(::getpid()));
}

} // namespace

TEST(BoundedChild, OneChildAnswersInTurnAndAnotherTakesOverFromOneThatFails)
{
    struct Case {
        const char* request;
        int milliseconds;
        bool cancel;
        Outcome outcome;
        bool sameChild;   // answered by the child that answered the "who" before
    };
    const Case kCases[] = {
        {"who", 60000, false, Outcome::Finished, false},
        {"who", 60000, false, Outcome::Finished, true},
        {"crash", 60000, false, Outcome::Failed, false},
        {"who", 60000, false, Outcome::Finished, false},
        {"throw", 60000, false, Outcome::Failed, false},
        {"who", 60000, false, Outcome::Finished, false},
        {"grow", 60000, false, Outcome::OverMemory, false},
        {"spin", 200, false, Outcome::OverTime, false},
        {"spin", 60000, true, Outcome::Cancelled, false},
        {"who", 60000, false, Outcome::Finished, false},
        {"who", 60000, false, Outcome::Finished, true},
    };
    OCBoundedChild child(&Misbehave);
    QByteArray lastWho;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.request);
        int asked = 0;
        const OCBoundedChild::Result result =
            child.Ask(QByteArray(c.request), {qint64(64) << 20, c.milliseconds, 0},
                      [&] { return c.cancel && ++asked > 3; });
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome != Outcome::Finished)
            continue;
        ASSERT_FALSE(result.output.isEmpty());
        EXPECT_NE(result.output.toLongLong(), qint64(::getpid())) << "answered in a child";
        EXPECT_EQ(result.output == lastWho, c.sameChild);
        lastWho = result.output;
    }
}

// A child that writes its answers one by one hands over those it finished, however it ends.
TEST(BoundedChild, AChildThatEndsBadlyHandsOverWhatItWrote)
{
    const OCBoundedChild::Result result = OCBoundedChild::Run(
        [](int fd) {
            OCBoundedChild::WriteAll(fd, "first", 5);
            std::abort();
            return true;
        },
        {qint64(64) << 20, 60000, 0}, nullptr);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(result.output, QByteArray("first"));
}
