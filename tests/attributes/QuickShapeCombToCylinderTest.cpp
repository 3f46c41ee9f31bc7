// Comb, heart, clock, cube and cylinder: outlines, defaults, shown values, entry and tooltips.
#include "QuickShapeTestSupport.h"

#include <gtest/gtest.h>

using namespace QuickShapeTest;

namespace {

// Checks shape types 12 to 16 by outline, default handle values, tooltips and entered values. An
// expected outline is a list of groups: the cube and the cylinder have the silhouette in the first
// and the inner edges in the second, while the clock's hands join the single group that clockFace
// builds. Both clock handles give the same tooltip, which reads the two stored values together as
// a time.
const CRect kBand(0, 0, 1200, 600);
const CRect kCombToCylinderFit(0, 0, 1000, 800);

// A stored 2 gives three comb teeth, 1200 / 4 = 300 apart, and a larger first value makes them
// shorter. The cube's depth is 0.333 of the height on both axes, 266, so its front corner lies at
// 1000 - 266 = 734. The cylinder's 500 gives its ends a vertical radius of 0.5 * 800 / 2 = 200.
TEST(QuickShapeCombToCylinder, Outlines)
{
    ExpectOutlines({
        {"comb: an open back and three teeth", 12, kBand, {500, 2},
         {{Polyline({{0, 0}, {0, 600}, {1200, 600}, {1200, 0}}), Polyline({{300, 600}, {300, 300}}),
           Polyline({{600, 600}, {600, 300}}), Polyline({{900, 600}, {900, 300}})}}},
        {"comb: teeth of no length", 12, kBand, {1000, 0},
         {{Polyline({{0, 0}, {0, 600}, {1200, 600}, {1200, 0}}), Polyline({{600, 600}, {600, 600}})}}},
        {"heart: defaults", 13, kCombToCylinderFit, {200},
         {{Curve()
               .Move(500, 160)
               .Cubic({600, 0}, {800, 0}, {900, 80})
               .Cubic({1000, 160}, {1000, 320}, {900, 480})
               .Cubic({830, 600}, {650, 720}, {500, 800})
               .Cubic({350, 720}, {170, 600}, {100, 480})
               .Cubic({0, 320}, {0, 160}, {100, 80})
               .Cubic({200, 0}, {400, 0}, {500, 160})
               .Close()}}},
        {"cube: defaults", 15, kCombToCylinderFit, {333},
         {{Polygon({{0, 800}, {0, 266}, {266, 0}, {1000, 0}, {1000, 534}, {734, 800}})},
          {Polyline({{0, 266}, {734, 266}, {734, 800}}), Polyline({{734, 266}, {1000, 0}})}}},
        {"cube: no depth draws the fit rectangle", 15, kCombToCylinderFit, {0},
         {{Polygon({{0, 800}, {0, 0}, {0, 0}, {1000, 0}, {1000, 800}, {1000, 800}})},
          {Polyline({{0, 0}, {1000, 0}, {1000, 800}}), Polyline({{1000, 0}, {1000, 0}})}}},
        {"cylinder: defaults", 16, kCombToCylinderFit, {500},
         {{Curve().Arc(500, 200, 18000, -18000, 500, 200).Arc(500, 200, 36000, -18000, 500, 600).Close()},
          {Curve().Arc(500, 200, 36000, -18000, 500, 200)}}},
        {"cylinder: flat ends", 16, kCombToCylinderFit, {0},
         {{Curve().Arc(500, 0, 18000, -18000, 500, 0).Arc(500, 0, 36000, -18000, 500, 800).Close()},
          {Curve().Arc(500, 0, 36000, -18000, 500, 0)}}},
    });
}

// Builds the dial for an 1800 square centred on (900, 900): two rims and twelve hour marks, as g
// runs from 230 to 33230 in steps of 3000.
std::vector<Poly> clockFace()
{
    Poly rim = {Ellipse(900, 900, 900, 900), Ellipse(788, 788, 900, 900)};
    for (int g = 230; g < 36230; g += 3000) {
        // For g = 230 the outer arc runs from 9200 down to 8800, and the inner one from 44770
        // (8770 plus a full turn) up by 460, so both are centred on 9000, 12 o'clock. Their
        // opposite directions let them join into a closed mark. Adding 36000 keeps the remainder
        // from being negative: g - 430 is -200 here, which would give 45200 instead of 9200.
        const int outerStart = 45000 - (g - 430 + 36000) % 36000;
        const int innerStart = 45000 - g % 36000;
        rim.push_back(
            Curve().Arc(765, 765, outerStart, -400, 900, 900).Arc(675, 675, innerStart, 460, 900, 900).Close());
    }
    return {rim};
}

TEST(QuickShapeCombToCylinder, ClockHandsJoinRoundTheHubClockwise)
{
    // Hour hand at 3 o'clock, minute hand at 42 minutes: the hub arcs run from 20 degrees past the minute hand
    // over the top to 20 degrees before the hour hand, and on from 20 degrees past it to the minute hand.
    std::vector<Poly> expected = clockFace();
    // Both hands count in minutes of six degrees, and hour 15 points exactly to 3 whatever the
    // minute. Minute 42 lies at 19800, so the first arc starts at 17800 and its sweep of -15800
    // ends at 2000, just short of the hour hand at 0.
    expected[0].push_back(Curve()
                              .Move(234, 1116)
                              .Arc(72, 72, 17800, -15800, 900, 900)
                              .Line(1400, 900)
                              .Arc(72, 72, 34000, -12200, 900, 900)
                              .Line(234, 1116)
                              .Close());
    EXPECT_EQ(Outline(*Shape(14, CRect(0, 0, 1800, 1800), {15, 42})), Describe(expected));

    // Minute hand at 3, hour hand at 6: the sweeps stand as they come.
    expected = clockFace();
    // Hour 30 points straight down, at 27000: the first arc ends at 34000 - 5000 = 29000 and the
    // second starts at 25000.
    expected[0].push_back(Curve()
                              .Move(1600, 900)
                              .Arc(72, 72, 34000, -5000, 900, 900)
                              .Line(900, 1400)
                              .Arc(72, 72, 25000, -23000, 900, 900)
                              .Line(1600, 900)
                              .Close());
    EXPECT_EQ(Outline(*Shape(14, CRect(0, 0, 1800, 1800), {30, 15})), Describe(expected));
}

TEST(QuickShapeCombToCylinder, ClockTooltipTellsTheTime)
{
    struct Case {
        int hour;
        int minute;
        const char* text;
    };
    // Past the half hour the text counts down to the next hour: minute 42 with hour 15 is 60 - 42
    // = 18 minutes to 4. Minute 60 reads as a full hour, like 0.
    const Case kCases[] = {
        {15, 42, "Time: 18 minutes to 4"},  {15, 0, "Time: 3 o'clock"},         {0, 60, "Time: 12 o'clock"},
        {15, 15, "Time : quarter past 3"},  {15, 30, "Time: half past 3"},      {15, 45, "Time : quarter to 4"},
        {60, 45, "Time : quarter to 12"},   {15, 1, "Time: 1 minute past 3"},   {15, 59, "Time: 1 minute to 4"},
        {60, 20, "Time: 20 minutes past 11"}, {0, 20, "Time: 20 minutes past 12"}, {60, 40, "Time: 20 minutes to 12"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const std::unique_ptr<CQuickShapeInfo> clock = Shape(14, CRect(0, 0, 100, 100), {c.hour, c.minute});
        QString tip;
        clock->GetHandleTooltip(tip, 0);
        EXPECT_EQ(tip.toStdString(), c.text);
        clock->GetHandleTooltip(tip, 1);
        EXPECT_EQ(tip.toStdString(), c.text);
    }
}

TEST(QuickShapeCombToCylinder, Defaults)
{
    ExpectDefaults({{12, {500, 3}}, {13, {200}}, {14, {15, 42}}, {15, {333}}, {16, {500}}});
}

using QuickShapeCombToCylinderEntry = UnitsFixture;

// Fit rectangle and true size 2 by 1 inches (144000 by 72000).
TEST_F(QuickShapeCombToCylinderEntry, ShownValuesTooltipsAndEntry)
{
    // Tooth height and cube height are stored reversed, as 1000 less ten times the percentage: 40
    // gives 600 and 10 gives 900. Ten teeth are stored as 9, and a minute of 7.6 rounds to 8.
    ExpectEntries({
        {12, 0, {250, 3}, OCUnit::kPercent, 75, "Height of Teeth: 0.75 in", OCUnit(40, 9), 600},
        {12, 1, {250, 3}, OCUnit::kWholeNumber, 4, "Number of Teeth: 4", OCUnit(10, 12), 9},
        {13, 0, {200}, OCUnit::kPercent, 20, "Centre Height: 0.80 in", OCUnit(35, 9), 350},
        {14, 1, {15, 42}, OCUnit::kWholeNumber, 42, "Time: 18 minutes to 4", OCUnit(7.6, 12), 8},
        {15, 0, {250}, OCUnit::kPercent, 75, "Height: 0.75 in", OCUnit(10, 9), 900},
        {16, 0, {500}, OCUnit::kPercent, 50, " Radius: 0.25 in", OCUnit(80, 9), 800},
    });
}

} // namespace
