// The seeded generator gives the same numbers on every platform: a seeded shuffle must not depend on where it
// runs.
#include "platform/common/OCRandom.h"

#include <gtest/gtest.h>

TEST(OCRandom, SeedOneGivesTheKnownSequence)
{
    OCRandom random(1);
    EXPECT_EQ(random.Next(), 41);
    EXPECT_EQ(random.Next(), 18467);
    EXPECT_EQ(random.Next(), 6334);
}

TEST(OCRandom, StateWrapsAtThirtyTwoBitsAndReseedingRepeats)
{
    OCRandom random(0xFFFFFFFFu);
    // 0xFFFFFFFF * 214013 + 2531011, taken modulo 2^32.
    const std::uint32_t expected = 0xFFFFFFFFu * 214013u + 2531011u;
    const int first = random.Next();
    EXPECT_EQ(random.GetState(), expected);
    EXPECT_EQ(first, static_cast<int>((expected >> 16) & 0x7FFF));
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, OCRandom::kMax);
    }
    random.Seed(0xFFFFFFFFu);
    EXPECT_EQ(random.Next(), first);
}
