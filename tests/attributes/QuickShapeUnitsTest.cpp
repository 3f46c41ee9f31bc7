// The unit values handles are shown in (OCUnit).
#include "QuickShapeTestSupport.h"

#include <gtest/gtest.h>

using namespace QuickShapeTest;

namespace {

// Checks how a unit value converts, refuses to convert and turns into text. Hundredths and degrees
// convert into each other, while a conversion across kinds reports a failed check and leaves the
// value as it was. The formatting test depends on the process-wide default locale, so it sets the
// C locale and puts the old one back.
TEST(QuickShapeUnits, ValuesConvertWithinTheirKindAndBetweenHundredthsAndDegrees)
{
    struct Case {
        OCUnit value;
        int type;
        double expected;
    };
    // The third argument is a scale: 450 at 10 parts to the percent reads as 45.
    const Case kCases[] = {
        {OCUnit(9000, OCUnit::kInternal), OCUnit::kDegrees, 90},
        {OCUnit(12.5, OCUnit::kDegrees), OCUnit::kInternal, 1250},
        {OCUnit(45, OCUnit::kPercent), OCUnit::kPercent, 45},
        {OCUnit(450, OCUnit::kPercent, 10), OCUnit::kPercent, 45},
        {OCUnit(2.5, OCUnit::kDecimal), OCUnit::kDecimal, 2.5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_DOUBLE_EQ(c.value.GetValue(c.type), c.expected);
    }
}

TEST(QuickShapeUnits, ConvertingAcrossKindsIsAFailedCheckThatKeepsTheValue)
{
    CheckRecorder checks;
    OCUnit percent(40, OCUnit::kPercent);
    EXPECT_EQ(percent.GetValue(OCUnit::kDegrees), 40);
    percent.Convert({OCUnit::kWholeNumber, 1});
    EXPECT_EQ(percent.GetType(), OCUnit::kPercent);
    EXPECT_EQ(percent.GetValue(), 40);
    EXPECT_EQ(checks.files.size(), 2u);

    OCUnit angle(4500, OCUnit::kInternal);
    angle.Convert({OCUnit::kDegrees, 1});
    EXPECT_EQ(angle.GetType(), OCUnit::kDegrees);
    EXPECT_EQ(angle.GetValue(), 45);
    // Still two: the refused GetValue and Convert gave one each, and hundredths to degrees adds
    // none.
    EXPECT_EQ(checks.files.size(), 2u);
}

TEST(QuickShapeUnits, FormatShowsTheNumberAndTheAbbreviation)
{
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    // The two numbers after the unit are the fewest and most decimals: 12.34 with 0 to 1 becomes
    // 12.3, and -2.5 with 2 to 3 becomes -2.50. A further number is the least width, filled with
    // spaces on the left.
    EXPECT_EQ(OCUnit(9000, OCUnit::kInternal).Format({OCUnit::kDegrees, 1}, 0, 2), QStringLiteral("90 °"));
    EXPECT_EQ(OCUnit(1234, OCUnit::kInternal).Format({OCUnit::kDegrees, 1}, 0, 1), QStringLiteral("12.3 °"));
    EXPECT_EQ(OCUnit(12.5, OCUnit::kPercent).Format({OCUnit::kPercent, 1}, 0, 0), QStringLiteral("13 %"));
    EXPECT_EQ(OCUnit(-2.5, OCUnit::kDecimal).FormatNum({OCUnit::kDecimal, 1}, 2, 3), QStringLiteral("-2.50"));
    EXPECT_EQ(OCUnit(7, OCUnit::kWholeNumber).Format({OCUnit::kWholeNumber, 1}, 0, 0, 4), QStringLiteral("   7"));
    QLocale::setDefault(saved);
}

} // namespace
