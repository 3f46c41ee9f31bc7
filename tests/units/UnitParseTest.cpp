// Typed measurements read back into internal units, the default ranges and the value formatting of fields.
#include "units/Units.h"

#include "support/InchUnits.h"
#include "support/QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks both directions between typed text and internal units: parsing a number with an optional
// unit word, and formatting a value for a field. A number without a unit is taken in the unit the
// caller names, and one with a unit is converted if the two are compatible. Lookups of unit words,
// default ranges and list positions are checked beside them, with -1 standing for no such unit or
// position.
class UnitParse : public InchUnitsFixture {};

// Turns the success flag and output parameter into one optional. The odd starting value would show
// up in a comparison if a parse reported success without writing a result.
std::optional<double> parsedValue(const char* text, int unitId)
{
    double value = -12345.0;
    if (!ParseUnitValue(value, QString::fromUtf8(text), unitId))
        return std::nullopt;
    return value;
}

TEST_F(UnitParse, ReadsNumbersInAnyCompatibleUnit)
{
    struct Case {
        const char* text;
        int unit;
        std::optional<double> expected;
    };
    // Expected values are internal units: 3 pt is 3 * 1000 and -0.5in is -0.5 * 72000. A lone
    // minus sign reads as zero, while empty text fails. The same 50% is 50 for unit 10 but 0.5 for
    // unit 11.
    const Case cases[] = {
        {"1.5", 1, 108000.0},
        {"-0.5in", 1, -36000.0},
        {".5", 1, 36000.0},
        {"  3  pt  ", 1, 3000.0},
        {"2.54 cm", 1, 72000.0},
        {"1 in", 0, 72000.0},
        {"1 Inches-10ths", 0, 72000.0},
        {"1 \"\"", 0, 72000.0},
        {"72 p", 1, 72000.0},
        {"-", 1, 0.0},
        {"+2", 1, 144000.0},
        {"3 pt x", 1, std::nullopt},
        {"3 foo", 1, std::nullopt},
        {"abc", 1, std::nullopt},
        {"", 1, std::nullopt},
        {"90 in", 8, std::nullopt},
        {"2 cm", 10, std::nullopt},
        {"50%", 11, 0.5},
        {"50 %", 10, 50.0},
        {"12", -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> value = parsedValue(c.text, c.unit);
        // Once both sides are known to agree, a present value means the expected one can be
        // dereferenced too.
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value)
            EXPECT_NEAR(*value, *c.expected, 0.01);
    }
}

TEST_F(UnitParse, DegreesReadWithinTheirSinglePrecisionFactor)
{
    const std::optional<double> value = parsedValue("90°", 8);
    ASSERT_TRUE(value);
    EXPECT_NEAR(*value, 9000.0, 0.01);
}

TEST_F(UnitParse, FailureLeavesTheOutputUntouched)
{
    double value = 7.0;
    // The text starts with a readable number, so this shows that the 3 is not stored before the
    // unit word is rejected.
    EXPECT_FALSE(ParseUnitValue(value, u"3 foo", 1));
    EXPECT_EQ(value, 7.0);
}

TEST_F(UnitParse, UsesTheLocaleDecimalSeparator)
{
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_NEAR(parsedValue("1,5", 1).value_or(0), 108000.0, 0.01);
    EXPECT_FALSE(parsedValue("1.5", 1));
}

TEST_F(UnitParse, UnitWordsFindTheirRows)
{
    struct Case {
        const char* word;
        int unit;
    };
    // Case does not matter, a beginning such as "i" is enough, and text after the word is ignored.
    const Case cases[] = {{"in", 1}, {"IN", 1}, {"%", 10}, {"Inches-10ths", 14}, {"i", 1}, {"p", 3},
                          {"cm extra", 0}, {"Yards", 16}, {"nothing", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(FindUnitByText(QString::fromUtf8(c.word)).UnitId, c.unit);
    }
}

TEST_F(UnitParse, DefaultRangesAndUnitList)
{
    struct Case {
        int unit;
        double maximum;
    };
    // The angle limit of 35999 stays one step below a full turn at 100 steps a degree. Unit 0 and
    // the unknown -7 both get 64000.
    const Case cases[] = {{8, 35999}, {9, 6.283185307179586}, {10, 100}, {11, 1}, {12, 32000}, {13, 32000},
                          {21, 400}, {0, 64000}, {-7, 64000}};
    for (const Case& c : cases) {
        double minimum = -1, maximum = -1;
        GetUnitRange(c.unit, minimum, maximum);
        EXPECT_EQ(minimum, 0.0);
        EXPECT_EQ(maximum, c.maximum) << c.unit;
    }
    EXPECT_EQ(UnitFromListIndex(0), 1);
    EXPECT_EQ(UnitFromListIndex(13), 19);
    EXPECT_EQ(UnitFromListIndex(14), -1);
    // List order is not unit order: unit 0 sits at position 7, and unit 8 has no position.
    EXPECT_EQ(ListIndexFromUnit(0), 7);
    EXPECT_EQ(ListIndexFromUnit(8), -1);
}

TEST_F(UnitParse, FieldFormattingCapsOrKeepsThePrecision)
{
    QString out;
    FormatUnitValue(out, 72000.0, 0, 5, 0);
    EXPECT_EQ(out, QStringLiteral("2.54 cm"));
    // The width of 8 covers the number alone: four blanks and "1.00", then the unit.
    FormatUnitValue(out, 72000.0, 1, 2, 8);
    EXPECT_EQ(out, QStringLiteral("    1.00 in"));
    FormatUnitValueExact(out, 1000.0, 1, 5, 0, true);
    EXPECT_EQ(out, QStringLiteral("0.01389 in"));
    FormatUnitValueExact(out, 72000.0, 1, 5, 0, false);
    EXPECT_EQ(out, QStringLiteral("1.00"));
}

} // namespace
