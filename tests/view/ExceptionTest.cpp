/*
 * Checks that DerefOrThrow hands back the very pointer it was given, and for null throws
 * NullPointerException, which can be caught as Exception.
 */
#include "view/Exception.h"

#include <gtest/gtest.h>

TEST(DerefOrThrow, GivesTheHeldPointerAndThrowsForNull)
{
    int value = 3;
    int* held = &value;
    EXPECT_EQ(DerefOrThrow(held), &value);

    const int* none = nullptr;
    EXPECT_THROW(DerefOrThrow(none), NullPointerException);
    try {
        DerefOrThrow(none);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(dynamic_cast<const NullPointerException*>(&e), nullptr) << "caught through its base";
    }
}
