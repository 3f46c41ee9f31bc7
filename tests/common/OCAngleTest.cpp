// OCAngle: hundredths of a degree kept within one turn.
#include "platform/common/OCAngle.h"

#include <gtest/gtest.h>

#include <climits>
#include <numbers>

TEST(OCAngle, HelpersKeepAnglesWithinOneTurn)
{
    struct Case {
        const char* name;
        // Filled in while the table is built, so all the calls have run before the loop starts.
        int result;
        int expected;
    };
    // Results wrap into 0..35999: -72001 + 3 x 36000 = 35999. Rounding comes before wrapping:
    // -1250 goes to -1500, then to 34500, and a step of 0 only wraps. The last tween is 1000 -
    // 2000 x 0.75 = -500, hence 35500. The sums of INT_MAX and INT_MIN do not fit an int, so their
    // expected values are computed in long long.
    const Case cases[] = {
        {"normalise negative", OCAngle::Normalise(-9000), 27000},
        {"normalise full turn", OCAngle::Normalise(36000), 0},
        {"normalise many turns", OCAngle::Normalise(-72001), 35999},
        {"add past a turn", OCAngle::SafeAdd(30000, 9000), 3000},
        {"add without overflow", OCAngle::SafeAdd(INT_MAX, INT_MAX), OCAngle::Normalise(2LL * INT_MAX)},
        {"subtract from zero", OCAngle::SafeSubtract(0, 4500), 31500},
        {"subtract without overflow", OCAngle::SafeSubtract(INT_MIN, INT_MAX),
         OCAngle::Normalise(static_cast<long long>(INT_MIN) - INT_MAX)},
        {"round half away from zero", OCAngle::RoundTo(1250, 500), 1500},
        {"round below half", OCAngle::RoundTo(1240, 500), 1000},
        {"round negative", OCAngle::RoundTo(-1250, 500), 34500},
        {"round without a step", OCAngle::RoundTo(-100, 0), 35900},
        {"from radians", OCAngle::FromRadians(std::numbers::pi / 2), 9000},
        {"from negative radians", OCAngle::FromRadians(-std::numbers::pi / 2), 27000},
        {"tween", OCAngle::Tween(1000, 3000, 0.25), 1500},
        {"tween back past zero", OCAngle::Tween(1000, -1000, 0.75), 35500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
    // 3000 hundredths are 30 degrees, whose sine is one half.
    EXPECT_NEAR(OCAngle::Sin(3000), 0.5, 1e-12);
    EXPECT_NEAR(OCAngle(18000).ToRadians(), std::numbers::pi, 1e-12);
}
