// Dimension styles: the unit filters of the kinds, merging under a mask, the property form with its defaults and
// its bad values, and the measurement text a style writes.
#include "DimensionTestSupport.h"
#include "support/InchUnits.h"

#include <gtest/gtest.h>

#include <memory>

TEST(DimensionStyle, KindsFilterTheUnitsTheyTake)
{
    struct Case { const char* name; std::unique_ptr<CDsBase> style; int unit; int expected; };
    // A refused unit ends at the default of the kind: -2, the ruler unit, for linear and plain
    // styles, and 8, degrees, for angular ones. The plain style takes lengths and angles alike and
    // refuses only ids it does not know.
    Case cases[] = {
        {"linear refuses degrees", std::make_unique<CDsLinear>(), 8, -2},
        {"linear takes millimetres", std::make_unique<CDsLinear>(), 2, 2},
        {"angular refuses millimetres", std::make_unique<CDsAngular>(), 2, 8},
        {"angular takes gradians", std::make_unique<CDsAngular>(), 21, 21},
        {"plain takes radians", std::make_unique<CDsBase>(), 9, 9},
        {"plain refuses an unknown id", std::make_unique<CDsBase>(), 77, -2},
    };
    // Taken by reference because the cases own their styles through unique_ptr and cannot be
    // copied.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.style->SetUnit(c.unit);
        EXPECT_EQ(c.style->GetUnit(), c.expected);
    }
}

TEST(DimensionStyle, MergeGoesThroughTheKindsFilters)
{
    CDsBase source;
    source.SetPrecision(4);
    source.SetUnit(2);
    source.SetTextPos(CDsBase::kBelow);

    CDsAngular angular;
    // Even under the full mask each value passes the target's own filter, so only the precision
    // arrives unchanged.
    angular.SetMasked(source, CDsBase::kAll);
    EXPECT_EQ(angular.GetPrecision(), 4);
    EXPECT_EQ(angular.GetUnit(), 8);                     // a length unit does not fit an angle
    EXPECT_EQ(angular.GetTextPos(), CDsBase::kOnLine);   // an angle keeps its text on the arc

    CDsLinear linear;
    // Only the text position is in the mask, so the source's precision of 4 is left out and the
    // default 2 stays.
    linear.SetMasked(source, CDsBase::kTextPos);
    EXPECT_EQ(linear.GetTextPos(), CDsBase::kBelow);
    EXPECT_EQ(linear.GetPrecision(), 2);
    // Fields outside the mask are not compared: the two styles count as equal until the precision,
    // 2 against 4, is included.
    EXPECT_TRUE(linear.EqualsMasked(source, CDsBase::kTextPos));
    EXPECT_FALSE(linear.EqualsMasked(source, CDsBase::kTextPos | CDsBase::kPrecision));
}

TEST(DimensionStyle, ClonesKeepTheirKindWhileTheCopyConstructorMakesAPlainStyle)
{
    CDsAngular angular;
    angular.SetPrecision(3);
    const std::unique_ptr<CDsBase> clone = angular.Clone();
    ASSERT_NE(dynamic_cast<CDsAngular*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetPrecision(), 3);
    // Trying a length unit shows that the clone still filters as an angular style, beyond merely
    // having the right type.
    clone->SetUnit(2);
    EXPECT_EQ(clone->GetUnit(), 8);

    // The copy constructor takes the values but not the kind: degrees stay, while the class
    // becomes the plain one.
    const CDsBase plain(angular);
    EXPECT_EQ(plain.GetRuntimeClassName(), QStringLiteral("CDsBase"));
    EXPECT_EQ(plain.GetUnit(), 8);
}

TEST(DimensionStyle, WritesOnlyWhatDiffersFromThePlainDefaults)
{
    // The linear defaults match the plain ones, so nothing is written. The angular kind starts
    // with degrees and text on the line, and must write both or they would be lost.
    DimensionPropertyTree linear;
    CDsLinear().GetProperties(linear.root);
    EXPECT_FALSE(linear.Has("Precision"));
    EXPECT_FALSE(linear.Has("TextPos"));
    EXPECT_FALSE(linear.Has("Unit"));

    DimensionPropertyTree angular;
    CDsAngular().GetProperties(angular.root);
    EXPECT_FALSE(angular.Has("Precision"));
    EXPECT_TRUE(angular.Has("TextPos"));
    EXPECT_TRUE(angular.Has("Unit"));

    CDsAngular read;
    // These values differ from what the tree holds, so the checks can tell a field that was read
    // from one left alone.
    read.SetUnit(21);
    read.SetPrecision(5);
    read.SetProperties(angular.root);
    EXPECT_EQ(read.GetUnit(), 8);
    EXPECT_EQ(read.GetTextPos(), CDsBase::kOnLine);
    EXPECT_EQ(read.GetPrecision(), 5);   // missing and no reset: kept
}

TEST(DimensionStyle, MissingUnitResetsToTheRulerUnitForEveryKind)
{
    DimensionPropertyTree tree;
    // With this set, a missing key resets its field instead of keeping it. The reset uses the
    // plain defaults, so an angular style gets the ruler unit here and not its own degrees.
    tree.session->SetResetsMissing(true);
    CDsAngular angular;
    angular.SetProperties(tree.root);
    EXPECT_EQ(angular.GetUnit(), CDsBase::kRulerUnit);
    EXPECT_EQ(angular.GetPrecision(), 2);
    EXPECT_EQ(angular.GetTextPos(), CDsBase::kAbove);
}

TEST(DimensionStyle, BadStoredValuesReadAsSafeOnes)
{
    struct Case { const char* name; int precision; int unit; int textPos; bool angular; int precisionRead; int unitRead;
                  int textPosRead; };
    // Precision is clamped to 0..8, so 12 reads as 8 and -3 as 0. A unit that does not fit falls
    // back as in SetUnit, to -2 or 8, and text position 7 falls back to 0.
    const Case cases[] = {
        {"precision too large", 12, 2, 2, false, 8, 2, 2},
        {"negative precision", -3, 2, 1, false, 0, 2, 1},
        {"unknown unit", 2, 99, 0, false, 2, -2, 0},
        {"angle unit on a linear style", 2, 9, 0, false, 2, -2, 0},
        {"length unit on an angular style", 2, 2, 1, true, 2, 8, 1},
        {"text position out of range", 2, 1, 7, false, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DimensionPropertyTree tree;
        tree.root->PutValue("Precision", CVariant(qint32(c.precision)));
        tree.root->PutValue("Unit", CVariant(qint32(c.unit)));
        tree.root->PutValue("TextPos", CVariant(qint32(c.textPos)));
        // The first branch is converted explicitly because the conditional operator finds no
        // common type for two unique_ptrs to sibling classes.
        std::unique_ptr<CDsBase> style = c.angular ? std::unique_ptr<CDsBase>(std::make_unique<CDsAngular>())
                                                   : std::make_unique<CDsLinear>();
        style->SetProperties(tree.root);
        EXPECT_EQ(style->GetPrecision(), c.precisionRead);
        EXPECT_EQ(style->GetUnit(), c.unitRead);
        EXPECT_EQ(style->GetTextPos(), c.textPosRead);
    }
}

using DimensionMeasurementText = InchUnitsFixture;

TEST_F(DimensionMeasurementText, FollowsTheStylesUnitAndDecimals)
{
    struct Case { const char* name; double value; int unit; int precision; bool units; const char* expected; };
    // Lengths come in at 72000 to the inch and angles in hundredths of a degree, so 9000 is 90.
    // Trimming stops at two decimals: 12.5 at precision 4 becomes 12.50, while 12.1234 keeps all
    // four. Precision 1 is below that limit and stays 12.0, and precision 0 pads a single digit
    // with a space.
    const Case cases[] = {
        {"half an inch in millimetres", 36000, 2, 2, true, "12.70 mm"},
        {"precision 0 pads to two", 5.0 * 72000 / 25.4, 2, 0, false, " 5"},
        {"a right angle", 9000, 8, 2, true, "90.00 \u00b0"},
        {"trailing zeros trimmed to two", 12.5 * 72000 / 25.4, 2, 4, false, "12.50"},
        {"significant decimals stay", 12.1234 * 72000 / 25.4, 2, 4, false, "12.1234"},
        {"precision 1 keeps its zero", 12.0 * 72000 / 25.4, 2, 1, false, "12.0"},
        {"ruler unit is inches here", 72000, -2, 2, true, "1.00 in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain style accepts both length and angle units, so one type serves all the cases.
        CDsBase style;
        style.SetUnit(c.unit);
        style.SetPrecision(c.precision);
        EXPECT_EQ(FormatDimensionMeasurement(c.value, style, c.units), QString::fromUtf8(c.expected));
    }
}
