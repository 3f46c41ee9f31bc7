// The unit values handles are shown in (OCUnit) and the format engine their tooltips go through.
#include "QuickShapeTestSupport.h"

#include <gtest/gtest.h>

using namespace QuickShapeTest;

namespace {

TEST(QuickShapeUnits, ValuesConvertWithinTheirKindAndBetweenHundredthsAndDegrees)
{
    struct Case {
        OCUnit value;
        int type;
        double expected;
    };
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
    EXPECT_EQ(checks.files.size(), 2u);
}

TEST(QuickShapeUnits, FormatShowsTheNumberAndTheAbbreviation)
{
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(OCUnit(9000, OCUnit::kInternal).Format({OCUnit::kDegrees, 1}, 0, 2), QStringLiteral("90 °"));
    EXPECT_EQ(OCUnit(1234, OCUnit::kInternal).Format({OCUnit::kDegrees, 1}, 0, 1), QStringLiteral("12.3 °"));
    EXPECT_EQ(OCUnit(12.5, OCUnit::kPercent).Format({OCUnit::kPercent, 1}, 0, 0), QStringLiteral("13 %"));
    EXPECT_EQ(OCUnit(-2.5, OCUnit::kDecimal).FormatNum({OCUnit::kDecimal, 1}, 2, 3), QStringLiteral("-2.50"));
    EXPECT_EQ(OCUnit(7, OCUnit::kWholeNumber).Format({OCUnit::kWholeNumber, 1}, 0, 0, 4), QStringLiteral("   7"));
    QLocale::setDefault(saved);
}

using QuickShapeUnitFormat = UnitsFixture;

QString format(QStringView text, std::initializer_list<UnitFormatArg> args = {})
{
    QString out;
    FormatUnitString(out, text, args);
    return out;
}

// The fixture shows lengths in inches at 72000 units per inch.
TEST_F(QuickShapeUnitFormat, Conversions)
{
    struct Case {
        const char* format;
        std::vector<UnitFormatArg> args;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"Corner: %1.3h", {36000}, "Corner: 0.50 in"},
        {"%v", {1000}, "0.014 in"},
        {"%H", {108000.0}, "1.50 in"},
        {"%u", {8, 9000}, "90.00 °"},
        {"%u", {10, 52}, "52 %"},
        {"%u", {12, 7}, "7"},
        {"%U", {0, 72000.0}, "2.54 cm"},
        {"%U", {20, 72000.0}, "72000.00"},
        {"%p", {POINT{72000, 144000}}, "1.00 in, 2.00 in"},
        {"%r", {RECT{36000, 72000, 108000, 144000}}, "(0.50 in, 1.00 in), 1.00 in x 1.00 in"},
        {"%d%%", {75}, "75%"},
        {"%5d|", {42}, "42   |"},
        {"%-5d|", {42}, "   42|"},
        {"%1.2f", {106000.0 / 36000.0}, "2.94"},
        {"%f", {2.5}, "3"},
        {"%.4f", {0.05}, "0.050"},
        {"%.4f", {1.05}, "1.05"},
        {"%.3f", {2.0}, "2.00"},
        {"%.1f", {2.0}, "2.0"},
        {"%.3s", {QStringLiteral("Hello")}, "Hel"},
        {"no conversions", {}, "no conversions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        QString out;
        switch (c.args.size()) {
        case 0: out = format(QString::fromUtf8(c.format)); break;
        case 1: out = format(QString::fromUtf8(c.format), {c.args[0]}); break;
        default: out = format(QString::fromUtf8(c.format), {c.args[0], c.args[1]}); break;
        }
        EXPECT_EQ(out.toStdString(), c.expected);
    }
}

TEST_F(QuickShapeUnitFormat, AnUnknownConversionOrAMissingArgumentIsAFailedCheckAndFormattingGoesOn)
{
    CheckRecorder checks;
    EXPECT_EQ(format(u"a%kb %d", {3}), QStringLiteral("ab 3"));
    ASSERT_EQ(checks.files.size(), 1u);
    EXPECT_EQ(checks.files[0], QStringLiteral("Unit"));
    EXPECT_EQ(format(u"%d and %d", {3}), QStringLiteral("3 and 0"));
    EXPECT_EQ(checks.files.size(), 2u);
}

TEST_F(QuickShapeUnitFormat, TheDecimalSeparatorIsTheUsersAndTextIsCutAt255Characters)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(format(u"%h", {36000}), QStringLiteral("0,50 in"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(format(QString(300, u'x')).size(), 255);
}

} // namespace
