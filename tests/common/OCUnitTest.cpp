// OCUnit: lengths between their units, whole units back and forth, abbreviations and parsing.
#include "platform/common/OCUnit.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(OCUnit, LengthsConvertThroughTheirUnitsPerInch)
{
    struct Case {
        int type;
        double oneInch;   // an inch in that unit
    };
    const Case cases[] = {
        {OCUnit::kCentimetres, 2.54}, {OCUnit::kInches, 1},        {OCUnit::kMillimetres, 25.4},
        {OCUnit::kPoints, 72},        {OCUnit::kPixels, 96},       {OCUnit::kInternal, 72000},
        {OCUnit::kPicas, 6},          {OCUnit::kFeet, 1.0 / 12},   {OCUnit::kYards, 1.0 / 36},
        {OCUnit::kMetres, 1 / 39.37}, {OCUnit::kKilometres, 1 / 39370.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(OCUnit::IsLengthType(c.type));
        // 72000 internal units make one inch. The tolerance is relative because the expected
        // values run from about 0.000025 kilometres to 72000.
        EXPECT_NEAR(OCUnit(72000, OCUnit::kInternal).GetValue(c.type), c.oneInch, 1e-12 * c.oneInch);
        // The way back: one inch given in the tested unit must return to 72000 internal units.
        OCUnit back(c.oneInch, c.type);
        back.Convert({OCUnit::kInternal, 1.0});
        EXPECT_NEAR(back.GetValue(), 72000, 1e-6);
    }
    OCUnit scaled(72000, OCUnit::kInternal);
    // One inch is 2.54 cm, and the factor 10 makes that 25.4.
    scaled.Convert({OCUnit::kCentimetres, 10.0});
    EXPECT_NEAR(scaled.GetValue(), 25.4, 1e-12) << "a factor scales the shown value";
    for (const int type : {OCUnit::kDegrees, OCUnit::kPercent, OCUnit::kWholeNumber, 7, -1, 99})
        EXPECT_FALSE(OCUnit::IsLengthType(type)) << type;
}

TEST(OCUnit, WholeUnitsGoBackAndForthWithoutLoss)
{
    for (const int type : {OCUnit::kPixels, OCUnit::kPoints, OCUnit::kInches, OCUnit::kPicas}) {
        for (const int whole : {-3, 0, 1, 17, 4000}) {
            OCUnit value(whole, type);
            value.Convert({OCUnit::kInternal, 1.0});
            // A fresh object takes only the internal number, so the first one's unit cannot help
            // the way back. For example, 17 pixels are 17 x 750 = 12750 internal units and must
            // come back as 17.
            OCUnit again(value.GetValue(), OCUnit::kInternal);
            again.Convert({type, 1.0});
            EXPECT_DOUBLE_EQ(again.GetValue(), whole) << type;
        }
    }
}

TEST(OCUnit, AnglesDoNotBecomeLengths)
{
    // Read as an angle, an internal value counts hundredths of a degree: 4500 gives 45.
    OCUnit angle(4500, OCUnit::kInternal);
    EXPECT_DOUBLE_EQ(angle.GetValue(OCUnit::kDegrees), 45.0);
    OCUnit degrees(45, OCUnit::kDegrees);
    degrees.Convert({OCUnit::kCentimetres, 1.0});   // a failed check
    // The refused conversion must leave both the unit and the number as they were.
    EXPECT_EQ(degrees.GetType(), OCUnit::kDegrees);
    EXPECT_DOUBLE_EQ(degrees.GetValue(), 45.0);
}

TEST(OCUnit, ParsesNumbersWithOptionalUnits)
{
    struct Case {
        const char* text;
        // The unit the result is wanted in. A number without a unit is taken to be in it already,
        // while a typed unit is converted: "2CM" becomes 20 mm.
        OCUnit::UnitId unit;
        bool ok;
        // For refused texts this is 7, the value the object starts with: parsing must not store
        // anything before it has succeeded.
        double value;
    };
    const OCUnit::UnitId mm{OCUnit::kMillimetres, 1.0};
    // Blanks around the text and the case of the unit do not matter. Degrees are a known unit but
    // cannot become millimetres, so the same "45 °" passes once and fails once. "nan" is refused
    // although some number parsers accept it.
    const Case cases[] = {
        {"12.5", mm, true, 12.5},
        {" 1 in ", mm, true, 25.4},
        {"2CM", mm, true, 20},
        {"-3mm", mm, true, -3},
        {"72 pt", mm, true, 25.4},
        {"45 °", {OCUnit::kDegrees, 1.0}, true, 45},
        {"50%", {OCUnit::kPercent, 1.0}, true, 50},
        {"45 °", mm, false, 7},
        {"3 furlongs", mm, false, 7},
        {"abc", mm, false, 7},
        {"", mm, false, 7},
        {"nan", mm, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OCUnit value(7, mm);
        EXPECT_EQ(value.ParseUnits(QString::fromUtf8(c.text), c.unit), c.ok);
        EXPECT_NEAR(value.GetValue(), c.value, 1e-9);
        if (c.ok)
            EXPECT_EQ(value.GetUnitId(), c.unit);
    }
}

TEST(OCUnit, ALengthTypedIntoAScaledFieldIsAWorldLength)
{
    // One inch of paper for ten feet of the world: the field shows feet with the factor 120.
    const OCUnit::UnitId worldFeet{OCUnit::kFeet, 120.0};
    struct Case {
        const char* text;
        double feet;
    };
    // The factor is not applied to what is typed: "10 ft" stays 10 and does not become 1200. Other
    // units only go over to feet, so "2 m" is 2 x 39.37 inches / 12, about 6.56.
    const Case cases[] = {
        {"10", 10.0},
        {"10 ft", 10.0},
        {"2 m", 2.0 * 39.37 / 12.0},
        {"6 in", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OCUnit value;
        ASSERT_TRUE(value.ParseUnits(QString::fromUtf8(c.text), worldFeet));
        EXPECT_NEAR(value.GetValue(), c.feet, 1e-9);
        EXPECT_EQ(value.GetUnitId(), worldFeet);
    }
    // Ten world feet are one inch of paper.
    OCUnit tenFeet;
    ASSERT_TRUE(tenFeet.ParseUnits(QStringLiteral("120 in"), worldFeet));
    // The 120 inches were stored as 10 feet with the factor 120. Dropping the factor gives 10 /
    // 120 feet, which is one inch.
    tenFeet.Convert({OCUnit::kInches, 1.0});
    EXPECT_NEAR(tenFeet.GetValue(), 1.0, 1e-9);
}

TEST(OCUnit, AbbreviationsOfLengths)
{
    EXPECT_EQ(OCUnit::GetShortName(OCUnit::kCentimetres), QStringLiteral("cm"));
    EXPECT_EQ(OCUnit::GetShortName(OCUnit::kPixels), QStringLiteral("px"));
    // Internal units have no abbreviation to show.
    EXPECT_EQ(OCUnit::GetShortName(OCUnit::kInternal), QString());
    // The value is converted before it is written, and a whole result shows no decimals.
    EXPECT_EQ(OCUnit(25.4, OCUnit::kMillimetres).Format({OCUnit::kInches, 1.0}, 0, 2), QStringLiteral("1 in"));
}

} // namespace
