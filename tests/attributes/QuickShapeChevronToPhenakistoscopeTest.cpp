// Chevron, badge, petal, cog and phenakistoscope: outlines, defaults, shown values, entry and tooltips.
#include "QuickShapeTestSupport.h"

#include <gtest/gtest.h>

using namespace QuickShapeTest;

namespace {

// Checks shape types 29 to 33 by their outlines, default handle values, shown and entered values
// and, for the last type, limits. Stored handle values go in together with a fit rectangle, and
// the resulting outline must match a polygon or curve written out point by point. The entry rows
// also go the other way, from an entered value to the stored number. Counts are stored with an
// offset, so a stored 2 makes four petals and a stored 3 makes six teeth.
const CRect kChevronToPhenakistoscopeFit(0, 0, 1000, 800);
// In a square both radii are equal, so the cog's hole and the disc's arcs are circular.
const CRect kSquare(0, 0, 1000, 1000);

// Chevron indents are percentages of the width: 50 on the left puts the notch at x 500, and 50 on
// the right pulls the point back from 1000 to 500. The petal's 300 puts the inner corners 0.3 *
// 500 = 150 from the centre, which at 45 degrees is 106 each way, hence (606, 394).
TEST(QuickShapeChevronToPhenakistoscope, Outlines)
{
    // The cog's last value picks the tooth: type 2 has two corners per tooth, type 0 three and
    // type 1 four. The disc's inner radius is the stored value over 95 of the outer one: 47 gives
    // 247 and 60 gives 316. With four segments a quarter of 9000 splits into 8500 outside and a
    // slit of 500 inside. With two, a segment spans 18000, but its outer arc stops at 9000 and the
    // inner arc covers the rest.
    ExpectOutlines({
        {"chevron: defaults, the notch at the centre and the point on the right edge", 29, kChevronToPhenakistoscopeFit, {50, 0},
         {{Polygon({{500, 400}, {250, 0}, {750, 0}, {1000, 400}, {750, 800}, {250, 800}})}}},
        {"chevron: no indents, a hexagon", 29, kChevronToPhenakistoscopeFit, {0, 0},
         {{Polygon({{0, 400}, {250, 0}, {750, 0}, {1000, 400}, {750, 800}, {250, 800}})}}},
        {"chevron: full indents pinch at the centre", 29, kChevronToPhenakistoscopeFit, {50, 50},
         {{Polygon({{500, 400}, {250, 0}, {750, 0}, {500, 400}, {750, 800}, {250, 800}})}}},
        {"badge: a straight top edge", 30, kChevronToPhenakistoscopeFit, {0},
         {{Curve()
               .Move(15, 80)
               .Cubic({-100, 560}, {500, 800}, {500, 800})
               .Cubic({500, 800}, {1100, 560}, {985, 80})
               .Cubic({666, 80}, {333, 80}, {15, 80})
               .Close()}}},
        {"badge: style 1", 30, kChevronToPhenakistoscopeFit, {1},
         {{Curve()
               .Move(15, 80)
               .Cubic({-100, 560}, {500, 800}, {500, 800})
               .Cubic({500, 800}, {1100, 560}, {985, 80})
               .Cubic({666, -24}, {333, 184}, {15, 80})
               .Close()}}},
        {"petal: without offsets a star of straight segments", 31, kSquare, {2, 300, 0, 0},
         {{Curve()
               .Move(500, 0)
               .Cubic({500, 0}, {606, 394}, {606, 394}, 3)
               .Cubic({606, 394}, {1000, 500}, {1000, 500}, 3)
               .Cubic({1000, 500}, {606, 606}, {606, 606}, 3)
               .Cubic({606, 606}, {500, 1000}, {500, 1000}, 3)
               .Cubic({500, 1000}, {394, 606}, {394, 606}, 3)
               .Cubic({394, 606}, {0, 500}, {0, 500}, 3)
               .Cubic({0, 500}, {394, 394}, {394, 394}, 3)
               .Cubic({394, 394}, {500, 0}, {500, 0}, 3)
               .Close()}}},
        {"petal: both inner offsets come from the vertical inner radius", 31, kChevronToPhenakistoscopeFit, {2, 300, 500, 500},
         {{Curve()
               .Move(500, 0)
               .Cubic({750, 0}, {564, 277}, {606, 315}, 3)
               .Cubic({648, 347}, {1000, 200}, {1000, 400}, 3)
               .Cubic({1000, 600}, {648, 453}, {606, 485}, 3)
               .Cubic({564, 523}, {750, 800}, {500, 800}, 3)
               .Cubic({250, 800}, {436, 523}, {394, 485}, 3)
               .Cubic({352, 453}, {0, 600}, {0, 400}, 3)
               .Cubic({0, 200}, {352, 347}, {394, 315}, 3)
               .Cubic({436, 277}, {250, 0}, {500, 0}, 3)
               .Close()}}},
        {"cog: pointed teeth and a hole", 32, kSquare, {3, 600, 450, 2},
         {{Polygon({{500, 0}, {650, 240}, {933, 250}, {800, 500}, {933, 750}, {650, 760}, {500, 1000}, {350, 760},
                    {67, 750}, {200, 500}, {67, 250}, {350, 240}}),
           Ellipse(138, 138, 500, 500)}}},
        {"cog: flat-topped teeth centred on the top", 32, kSquare, {0, 600, 450, 0},
         {{Polygon({{329, 30}, {671, 30}, {760, 350}, {992, 587}, {821, 883}, {500, 800}, {179, 883}, {8, 587},
                    {240, 350}}),
           Ellipse(138, 138, 500, 500)}}},
        {"cog: square teeth", 32, kSquare, {0, 600, 450, 1},
         {{Polygon({{371, 17}, {629, 17}, {712, 288}, {790, 422}, {983, 629}, {854, 854}, {578, 790}, {422, 790},
                    {146, 854}, {17, 629}, {210, 422}, {288, 288}}),
           Ellipse(138, 138, 500, 500)}}},
        {"cog: a gap wider than the root leaves no hole", 32, kSquare, {3, 600, 1000, 2},
         {{Polygon({{500, 0}, {650, 240}, {933, 250}, {800, 500}, {933, 750}, {650, 760}, {500, 1000}, {350, 760},
                    {67, 750}, {200, 500}, {67, 250}, {350, 240}})}}},
        {"phenakistoscope: two segments, zero-width slits, arcs capped at a quarter", 33, kSquare, {0, 47, 0},
         {{Curve()
               .Arc(500, 500, 0, 9000, 500, 500)
               .Line(500, 253)
               .Arc(247, 247, 9000, 9000, 500, 500)
               .Line(0, 500)
               .Arc(500, 500, 18000, 9000, 500, 500)
               .Line(500, 747)
               .Arc(247, 247, 27000, 9000, 500, 500)
               .Line(1000, 500)
               .Close()}}},
        {"phenakistoscope: four segments with 5-degree slits", 33, kSquare, {5, 60, 2},
         {{Curve()
               .Arc(500, 500, 0, 8500, 500, 500)
               .Line(528, 185)
               .Arc(316, 316, 8500, 500, 500, 500)
               .Line(500, 0)
               .Arc(500, 500, 9000, 8500, 500, 500)
               .Line(185, 472)
               .Arc(316, 316, 17500, 500, 500, 500)
               .Line(0, 500)
               .Arc(500, 500, 18000, 8500, 500, 500)
               .Line(472, 815)
               .Arc(316, 316, 26500, 500, 500, 500)
               .Line(500, 1000)
               .Arc(500, 500, 27000, 8500, 500, 500)
               .Line(815, 528)
               .Arc(316, 316, 35500, 500, 500, 500)
               .Line(1000, 500)
               .Close()}}},
    });
}

TEST(QuickShapeChevronToPhenakistoscope, Defaults)
{
    // The stored 7, 3 and 5 for petals, teeth and disc segments come to nine, six and seven when
    // shown.
    ExpectDefaults({{29, {50, 0}}, {30, {0}}, {31, {7, 300, 500, 500}}, {32, {3, 650, 450, 0}}, {33, {2, 47, 5}}});
}

using QuickShapeChevronToPhenakistoscopeEntry = UnitsFixture;

// Fit rectangle and true size 2 by 1 inches (144000 by 72000).
TEST_F(QuickShapeChevronToPhenakistoscopeEntry, ShownValuesTooltipsAndEntry)
{
    // Entry rounds and limits: for an indent, 20.5 becomes 21 and 80 becomes 50. Counts lose their
    // offset, so 12 petals are stored as 10 and 10 teeth as 7. The cog's percentages are kept in
    // tenths, so 70 is stored as 700 and a stored 655 shows as 66. The disc's inner radius is
    // stored in whole percent less 5 instead: 95 gives 90, and 47 shows as 52.
    ExpectEntries({
        {29, 0, {50, 0}, -1, 50, "Left Indent: 50", OCUnit(20.5, 9), 21},
        {29, 1, {50, 12}, -1, 12, "Right Indent: 12", OCUnit(80, 9), 50},
        {30, 0, {3}, -1, 3, "Style: 3", OCUnit(4.4, 12), 4},
        {31, 0, {7, 300, 500, 500}, OCUnit::kWholeNumber, 9, "Petals: 9", OCUnit(12, 12), 10},
        {31, 1, {7, 300, 500, 500}, OCUnit::kPercent, 30, "Radius: 0.30 in", OCUnit(55, 9), 550},
        {31, 3, {7, 300, 500, 500}, OCUnit::kPercent, 50, "Inner Width:", OCUnit(2.5, 9), 25},
        {32, 0, {3, 650, 450, 0}, OCUnit::kWholeNumber, 6, "Points: 6", OCUnit(10, 12), 7},
        {32, 1, {3, 655, 450, 0}, OCUnit::kPercent, 66, "Inner Radius: 66%", OCUnit(70, 9), 700},
        {32, 2, {3, 650, 454, 0}, OCUnit::kPercent, 45, "Gap: 45%", OCUnit(0, 9), 0},
        {32, 3, {3, 650, 450, 1}, OCUnit::kWholeNumber, 1, "Type: 1", OCUnit(2, 12), 2},
        {33, 0, {2, 47, 5}, -1, 2, "Slit Size 2.00 °", OCUnit(4, 12), 4},
        {33, 1, {2, 47, 5}, -1, 52, "Inner Radius 52 %", OCUnit(95, 9), 90},
        {33, 2, {2, 47, 5}, -1, 7, "Segments 7", OCUnit(12, 12), 10},
    });
}

// Some limits are plain values that keep the unit the caller gave.
TEST_F(QuickShapeChevronToPhenakistoscopeEntry, PhenakistoscopeLimitsMixPlainAndUnitValues)
{
    const std::unique_ptr<CQuickShapeInfo> disc = CQuickShapeInfo::Create(33);
    // Both limits start with the plain unit, so the checks can tell a limit that leaves the unit
    // alone from one that sets its own. For handle 1 the lower limit keeps it and the upper one
    // changes to percent.
    OCUnit min(0, kPlain);
    OCUnit max(0, kPlain);
    disc->GetHandleRange(1, min, max);
    EXPECT_EQ(min.GetType(), kPlain);
    EXPECT_EQ(min.GetValue(), 5);
    EXPECT_EQ(max.GetType(), OCUnit::kPercent);
    EXPECT_EQ(max.GetValue(), 95);
    // The same two objects are used again, and now the lower limit does get a unit, replacing the
    // plain one left from handle 1.
    disc->GetHandleRange(2, min, max);
    EXPECT_EQ(min.GetType(), OCUnit::kWholeNumber);
    EXPECT_EQ(min.GetValue(), 2);
    EXPECT_EQ(max.GetValue(), 20);
}

} // namespace
