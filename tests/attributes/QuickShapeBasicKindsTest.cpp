// Rectangle, ellipse, polygon, the arrows and the star: outlines, defaults, shown values, entry and tooltips.
#include "QuickShapeTestSupport.h"

#include <gtest/gtest.h>

using namespace QuickShapeTest;

namespace {

// W = 1000, H = 800, centre (600, 600), rx = 500, ry = 400.
const CRect kFit(100, 200, 1100, 1000);

// A row gives a label, the shape type, the fit rectangle, the stored handle values and the
// expected outline. Angles are hundredths of a degree, anticlockwise from 3 o'clock, so 9000 is
// the top and a negative sweep runs clockwise. The ellipse starts at 45000, a full turn past the
// top, and its first value is the part left out: 9000 gives a sweep of -(36000 - 9000) = -27000.
TEST(QuickShapeBasicKinds, Outlines)
{
    // The arrow's 300 puts the barbs 0.3 * 800 = 240 below the tip, at y 440, and 250 moves the
    // shaft in by 250 on each side. The head's edge crosses x 350 at y 320; an inset of 500 moves
    // the joint halfway from there to 440, which is 380. That leaves a shaft of 620 out of 800,
    // the 0.775 of the height tooltip. In the double arrow each head gets half the height, 120.
    ExpectOutlines({
        {"rectangle: half the range is plain", 0, kFit, {500},
         {{Polygon({{100, 200}, {1100, 200}, {1100, 1000}, {100, 1000}})}}},
        {"rectangle: 0 rounds by half the smaller side", 0, kFit, {0},
         {{Curve()
               .Arc(400, 400, 18000, -9000, 500, 600)
               .Arc(400, 400, 9000, -9000, 700, 600)
               .Arc(400, 400, 0, -9000, 700, 600)
               .Arc(400, 400, 27000, -9000, 500, 600)
               .Close()}}},
        {"rectangle: the full range cuts concave corners", 0, kFit, {1000},
         {{Curve()
               .Arc(400, 400, 27000, 9000, 100, 200)
               .Arc(400, 400, 18000, 9000, 1100, 200)
               .Arc(400, 400, 9000, 9000, 1100, 1000)
               .Arc(400, 400, 0, 9000, 100, 1000)
               .Close()}}},
        {"ellipse: whole without a centre line", 1, kFit, {0, 0},
         {{Curve().Arc(500, 400, 45000, -36000, 600, 600).Close()}}},
        {"ellipse: three-quarter pie", 1, kFit, {9000, 0},
         {{Curve().Arc(500, 400, 45000, -27000, 600, 600).Line(600, 600).Close()}}},
        {"ellipse: the start turns clockwise from 12 o'clock", 1, kFit, {27000, 36000},
         {{Curve().Arc(500, 400, 45000, -9000, 600, 600).Line(600, 600).Close()}}},
        {"polygon: a triangle with its apex at the top", 2, kFit, {0, 0},
         {{Polygon({{600, 200}, {1033, 800}, {167, 800}})}}},
        {"polygon: four sides clockwise", 2, kFit, {1, 0},
         {{Polygon({{600, 200}, {1100, 600}, {600, 1000}, {100, 600}})}}},
        {"polygon: the start angle turns it anticlockwise", 2, kFit, {1, 9000},
         {{Polygon({{100, 600}, {600, 200}, {1100, 600}, {600, 1000}})}}},
        {"arrow: defaults", 3, kFit, {300, 250, 500},
         {{Polygon({{600, 200}, {100, 440}, {350, 380}, {350, 1000}, {850, 1000}, {850, 380}, {1100, 440}})}}},
        {"arrow: the thickness folds at half; a full inset flattens the head", 3, kFit, {300, 750, 1000},
         {{Polygon({{600, 200}, {100, 440}, {350, 440}, {350, 1000}, {850, 1000}, {850, 440}, {1100, 440}})}}},
        {"double arrow: defaults", 4, kFit, {300, 250, 500},
         {{Polygon({{600, 200}, {100, 320}, {350, 290}, {350, 910}, {100, 880}, {600, 1000}, {1100, 880}, {850, 910},
                    {850, 290}, {1100, 320}})}}},
        {"star: defaults make a regular five-pointed star", 5, kFit, {2, 382, 526, 9000},
         {{Polygon({{600, 200}, {681, 401}, {712, 477}, {812, 477}, {1075, 477}, {863, 600}, {781, 647}, {812, 723},
                    {893, 923}, {681, 799}, {600, 753}, {519, 799}, {307, 923}, {388, 723}, {419, 647}, {337, 600},
                    {125, 477}, {388, 477}, {488, 477}, {519, 401}})}}},
        {"star: the twist moves only the inner points", 5, kFit, {2, 382, 526, 0},
         {{Polygon({{600, 200}, {350, 536}, {712, 477}, {446, 431}, {1075, 477}, {600, 390}, {781, 647}, {754, 431},
                    {893, 923}, {850, 536}, {600, 753}, {850, 664}, {307, 923}, {754, 769}, {419, 647}, {600, 810},
                    {125, 477}, {446, 769}, {488, 477}, {350, 664}})}}},
    });
}

TEST(QuickShapeBasicKinds, LockedCornersKeepTheirSizeUntilTheShapeIsTooNarrow)
{
    const std::unique_ptr<CQuickShapeInfo> rect = Shape(0, kFit, {300});
    rect->SetLockGeometry(true);
    // The radius is (500 - 300) / 1000 of the smaller side: 120 for the locked 600, where the fit
    // rectangle's 800 would give 160.
    rect->SetLockSize(CSize(600, 700));
    EXPECT_FALSE(rect->IsHandleEnabled(0));
    // 20 % of the lock size's smaller side, not of the fit rectangle's.
    EXPECT_EQ(Outline(*rect), Describe({{Curve()
                                              .Arc(120, 120, 18000, -9000, 220, 320)
                                              .Arc(120, 120, 9000, -9000, 980, 320)
                                              .Arc(120, 120, 0, -9000, 980, 880)
                                              .Arc(120, 120, 27000, -9000, 220, 880)
                                              .Close()}}));
    // Value 0 asks for half of 10000, far more than the shape can hold, so the radius is cut to
    // 400, half of its height of 800.
    rect->SetLockSize(CSize(10000, 10000));
    rect->SetHandleValue(0, 0);
    EXPECT_EQ(Outline(*rect), Outline(*Shape(0, kFit, {0}))) << "too narrow: half the smaller side";
    rect->SetLockGeometry(false);
    EXPECT_TRUE(rect->IsHandleEnabled(0));
}

TEST(QuickShapeBasicKinds, StarOutlinePointsAreItsTips)
{
    O2DArrayPoint points;
    // The full outline has 20 corners. This list keeps every second one, the five tips and the
    // five minor-radius corners between them, and leaves out those that the twist moves.
    Shape(5, kFit, {2, 382, 526, 9000})->GetOutlinePoints(points);
    EXPECT_EQ(points, (O2DArrayPoint{{600, 200}, {712, 477}, {1075, 477}, {781, 647}, {893, 923}, {600, 753},
                                     {307, 923}, {419, 647}, {125, 477}, {488, 477}}));
    O2DArrayPoint none;
    // The stored number is the count less three, so -3 means no points at all and the list stays
    // empty.
    Shape(5, kFit, {-3, 382, 526, 9000})->GetOutlinePoints(none);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(QuickShapeBasicKinds, Defaults)
{
    // Two of these are neutral points in the middle of a range: 500 is a rectangle with plain
    // corners, and 9000 a star without twist.
    ExpectDefaults({{0, {500}}, {1, {0, 0}}, {2, {2, 0}}, {3, {300, 250, 500}}, {4, {300, 250, 500}},
                    {5, {2, 382, 526, 9000}}});
}

using QuickShapeBasicKindsEntry = UnitsFixture;

// Fit rectangle and true size 2 by 1 inches (144000 by 72000).
TEST_F(QuickShapeBasicKindsEntry, ShownValuesTooltipsAndEntry)
{
    // A row holds type, handle, stored values, expected unit, shown value and tooltip, then an
    // entered value and what it is stored as. Corners are stored as 500 - 5 * percent, so -20
    // gives 600, and the enclosed angle as 36000 less itself. Sides and points are rounded and
    // lowered by three: 7.4 gives 4. The twist is rounded to whole degrees and offset by 9000:
    // -12.4 gives 9000 - 1200 = 7800.
    ExpectEntries({
        {0, 0, {0}, OCUnit::kPercent, 100, "Radius of Corners: 0.50 in", OCUnit(-20, 12), 600},
        {0, 0, {1000}, OCUnit::kPercent, -100, "Radius of Corners: -0.50 in", OCUnit(100, 9), 0},
        {1, 0, {9000, 0}, OCUnit::kInternal, 27000, "Enclosed Angle: 270.00 °", OCUnit(90, 6), 27000},
        {1, 1, {0, 4500}, OCUnit::kInternal, 4500, "Start Angle: 45.00 °", OCUnit(3000, 5), 3000},
        {2, 0, {2, 0}, OCUnit::kWholeNumber, 5, "Number of sides: 5", OCUnit(7.4, 12), 4},
        {2, 1, {2, 1250}, OCUnit::kInternal, 1250, "Start Angle: 12.50 °", OCUnit(30, 6), 3000},
        {3, 0, {300, 250, 500}, OCUnit::kPercent, 30, "Height: 0.775 in", OCUnit(45.5, 9), 455},
        {3, 1, {300, 250, 500}, OCUnit::kPercent, 25, "Thickness: 1.00 in", OCUnit(10, 9), 100},
        {3, 2, {300, 250, 500}, OCUnit::kPercent, 50, "Inset of Arrow Head: 0.075 in", OCUnit(100, 9), 1000},
        {4, 0, {300, 250, 500}, OCUnit::kPercent, 30, "Height: 0.775 in", OCUnit(0, 9), 0},
        {4, 2, {300, 250, 500}, OCUnit::kPercent, 50, "Inset of Arrow Head: 0.038 in", OCUnit(20, 9), 200},
        {5, 0, {2, 382, 526, 9000}, OCUnit::kWholeNumber, 5, "Points: 5", OCUnit(8, 12), 5},
        {5, 1, {2, 382, 526, 9000}, OCUnit::kPercent, 38, "Minor Radius: 0.382 in", OCUnit(41.4, 9), 410},
        {5, 2, {2, 382, 526, 9000}, OCUnit::kPercent, 53, "Inner Radius: 0.526 in", OCUnit(50, 9), 500},
        {5, 3, {2, 382, 526, 4500}, OCUnit::kInternal, -4500, "Twist: -45.00 °", OCUnit(-12.4, 6), 7800},
    });
}

// Limits are in shown terms, not stored ones: 3 to 30 sides are stored as 0 to 27, and a twist of
// -9000 to 9000 as 0 to 18000.
TEST_F(QuickShapeBasicKindsEntry, Limits)
{
    struct Case {
        int type;
        int handle;
        int unit;
        double min;
        double max;
    };
    const Case kCases[] = {
        {0, 0, 9, -100, 100}, {1, 0, 5, 0, 36000}, {1, 1, 5, 0, 36000}, {2, 0, 12, 3, 30}, {2, 1, 5, 0, 36000},
        {3, 1, 9, 0, 100},    {5, 0, 12, 3, 33},   {5, 2, 9, 0, 100},   {5, 3, 5, -9000, 9000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " handle " << c.handle);
        OCUnit min;
        OCUnit max;
        // A newly created shape is enough here, as the expected ranges hold without a fit
        // rectangle or handle values being set.
        CQuickShapeInfo::Create(c.type)->GetHandleRange(c.handle, min, max);
        EXPECT_EQ(min.GetType(), c.unit);
        EXPECT_EQ(max.GetType(), c.unit);
        EXPECT_EQ(min.GetValue(), c.min);
        EXPECT_EQ(max.GetValue(), c.max);
    }
}

} // namespace
