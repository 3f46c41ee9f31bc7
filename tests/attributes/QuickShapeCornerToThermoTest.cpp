// Corner, tee, cross, speech, thought and thermo: outlines, defaults, shown values, entry and tooltips.
#include "QuickShapeTestSupport.h"

#include <gtest/gtest.h>

using namespace QuickShapeTest;

namespace {

const CRect kCornerToThermoFit(0, 0, 1000, 800);
const CRect kSquare72(0, 0, 720, 720);

// The marks climb the tube from i = 0 at the bottom. Each is 60 wide and 9 high, 89 above the one
// before, so i = 6 lies between y = 75 and y = 84. The corners are given from bottom right to top
// left, which fixes the order of the points.
Curve markRect(int i) { return Curve().Rect(400, 618 - 89 * i, 340, 609 - 89 * i); }

// Only the depth of the notch in the top differs between the two thermometer cases. Bulb, tube and
// seven marks are fixed for a 400 by 1000 rectangle and a divisions value of 3.
Poly thermometer(int notchDepth)
{
    // Arc takes the radii, the start and sweep in hundredths of a degree counterclockwise from 3
    // o'clock, then the centre. Starting at 120 degrees and sweeping 300 around (200, 800) leaves
    // the bulb open from x = 100 to x = 300 at y = 627, where the tube walls join it. The deepest
    // notch, 626, comes from that y less one.
    Poly poly = {Curve()
                     .Arc(200, 200, 12000, 30000, 200, 800)
                     .Lines({{300, 0}, {270, 0}, {270, notchDepth}, {130, notchDepth}, {130, 0}, {100, 0}})
                     .Close()};
    for (int i = 0; i < 7; ++i)
        poly.push_back(markRect(i));
    return poly;
}

TEST(QuickShapeCornerToThermo, Outlines)
{
    // A row holds a name, the type number, the fit rectangle, the handle values and the expected
    // curves. Radii depend on the space left: the tee's 400 gives 40% of 240, half the 480 below
    // its bar, so 96. The corner's outer radius is the inner one plus the arm's 200: 150 gives
    // 350, and 0 still gives 200. The thought's last bubble follows its handle, 300 of 720 giving
    // x = 216, and the others are spaced evenly back towards the centre at 360.
    ExpectOutlines({
        {"corner: defaults", 17, kCornerToThermoFit, {500, 500, 500},
         {{Curve()
               .Move(250, 800)
               .Arc(150, 150, 18000, -9000, 400, 350)
               .Lines({{1000, 200}, {1000, 0}})
               .Arc(350, 350, 45000, 9000, 350, 350)
               .Lines({{0, 800}, {250, 800}})
               .Close()}}},
        {"corner: a sharp inner corner keeps the outer radius", 17, kCornerToThermoFit, {500, 500, 0},
         {{Curve()
               .Move(250, 800)
               .Arc(0, 0, 18000, -9000, 250, 200)
               .Lines({{1000, 200}, {1000, 0}})
               .Arc(200, 200, 45000, 9000, 200, 200)
               .Lines({{0, 800}, {250, 800}})
               .Close()}}},
        {"tee: defaults", 18, kCornerToThermoFit, {200, 400, 400},
         {{Curve()
               .Lines({{0, 0}, {1000, 0}, {1000, 320}})
               .Arc(96, 96, 45000, 9000, 696, 416)
               .Lines({{600, 800}, {400, 800}})
               .Arc(96, 96, 36000, 9000, 304, 416)
               .Lines({{0, 320}, {0, 0}})
               .Close()}}},
        {"cross: defaults", 19, kCornerToThermoFit, {100, 100, 100},
         {{Curve()
               .Move(450, 0)
               .Arc(36, 36, 36000, -9000, 414, 324)
               .Lines({{0, 360}, {0, 440}})
               .Arc(36, 36, 45000, -9000, 414, 476)
               .Lines({{450, 800}, {550, 800}})
               .Arc(36, 36, 18000, -9000, 586, 476)
               .Lines({{1000, 440}, {1000, 360}})
               .Arc(36, 36, 27000, -9000, 586, 324)
               .Line(550, 0)
               .Close()}}},
        {"cross: an odd bar width loses a unit to the halving", 19, kCornerToThermoFit, {101, 100, 0},
         {{Curve()
               .Move(450, 0)
               .Arc(0, 0, 36000, -9000, 450, 360)
               .Lines({{0, 360}, {0, 440}})
               .Arc(0, 0, 45000, -9000, 450, 440)
               .Lines({{450, 800}, {550, 800}})
               .Arc(0, 0, 18000, -9000, 550, 440)
               .Lines({{1000, 440}, {1000, 360}})
               .Arc(0, 0, 27000, -9000, 550, 360)
               .Line(550, 0)
               .Close()}}},
        {"speech: defaults", 20, kCornerToThermoFit, {450},
         {{Curve().Arc(500, 300, 28000, -32000, 500, 300).Line(450, 800).Close()}}},
        {"thought: defaults", 21, kSquare72, {300, 3},
         {{Cloud({360, 260}, {300, 210}, {360, 260}, 8), Ellipse(30, 30, 312, 564), Ellipse(24, 24, 264, 636),
           Ellipse(18, 18, 216, 698)}}},
        {"thought: the trail stops a unit short of its right margin", 21, kSquare72, {1000, 0},
         {{Cloud({360, 260}, {300, 210}, {360, 260}, 5), Ellipse(30, 30, 474, 564), Ellipse(24, 24, 587, 636),
           Ellipse(18, 18, 701, 698)}}},
        {"thought: nothing without a width", 21, CRect(0, 0, 0, 720), {300, 3}, {}},
        {"thermo: defaults", 22, CRect(0, 0, 400, 1000), {300, 3}, {thermometer(300)}},
        {"thermo: an empty tube stops a unit above the bulb", 22, CRect(0, 0, 400, 1000), {1000, 3},
         {thermometer(626)}},
    });
}

TEST(QuickShapeCornerToThermo, Defaults)
{
    // These are stored values, not shown ones: the thought's 3 stands for 8 bulges and the
    // thermometer's 3 for 7 divisions.
    ExpectDefaults({{17, {500, 500, 500}}, {18, {200, 400, 400}}, {19, {100, 100, 100}}, {20, {450}}, {21, {300, 3}},
                    {22, {300, 3}}});
}

TEST(QuickShapeCornerToThermo, NamesOfIndexesBeyondTheHandles)
{
    struct Case {
        int type;
        int handle;
        const char* name;
    };
    // Each index lies past the handles of its type; the corner, for one, has handles 0 to 2. The
    // name expected is the one that belongs to the last handle.
    const Case kCases[] = {{17, 3, "Radius of Corners:"}, {20, 2, "Distance from Left:"}, {21, 3, "Number Of Bulges:"},
                           {22, 2, "Number of Divisions:"}};
    for (const Case& c : kCases) {
        QString name;
        CQuickShapeInfo::Create(c.type)->GetHandleName(name, c.handle);
        EXPECT_EQ(name.toStdString(), c.name);
    }
}

using QuickShapeCornerToThermoEntry = UnitsFixture;

// Fit rectangle and true size 2 by 1 inches (144000 by 72000).
TEST_F(QuickShapeCornerToThermoEntry, ShownValuesTooltipsAndEntry)
{
    // A row gives type, handle, stored values, shown unit and number, tooltip, then an entered
    // unit and the value it must store. Percentages are stored in tenths, so 12.5 becomes 125. The
    // thermometer runs backwards: 300 shows as 70, and entering 100 stores 0. Counts carry an
    // offset, so 15 bulges store 10.
    ExpectEntries({
        {17, 0, {500, 500, 500}, OCUnit::kPercent, 50, "Width: 0.50 in", OCUnit(30, 9), 300},
        {17, 1, {500, 500, 500}, OCUnit::kPercent, 50, "Height: 0.25 in", OCUnit(0, 9), 0},
        {17, 2, {500, 500, 500}, OCUnit::kPercent, 50, "Radius of Corners: 0.188 in", OCUnit(100, 9), 1000},
        {18, 0, {200, 400, 400}, OCUnit::kPercent, 20, "Width: 0.40 in", OCUnit(25, 9), 250},
        {18, 2, {200, 400, 400}, OCUnit::kPercent, 40, "Radius of Corners: 0.12 in", OCUnit(1, 9), 10},
        {19, 1, {100, 100, 100}, OCUnit::kPercent, 10, "Height: 0.10 in", OCUnit(90, 9), 900},
        {19, 2, {100, 100, 100}, OCUnit::kPercent, 10, "Radius of Corners: 0.045 in", OCUnit(5, 9), 50},
        {20, 0, {450}, OCUnit::kPercent, 45, "Distance from Left: 0.90 in", OCUnit(12.5, 9), 125},
        {21, 0, {300, 3}, OCUnit::kPercent, 30, "Distance from Left: 0.60 in", OCUnit(70, 9), 700},
        {21, 1, {300, 3}, OCUnit::kWholeNumber, 8, "Number Of Bulges: 8", OCUnit(15, 12), 10},
        {22, 0, {300, 3}, OCUnit::kPercent, 70, "Temperature: 70", OCUnit(100, 9), 0},
        {22, 1, {300, 3}, OCUnit::kWholeNumber, 7, "Number of Divisions: 7", OCUnit(4, 12), 0},
    });
}

TEST_F(QuickShapeCornerToThermoEntry, TheSpeechBubbleTakesAnEntryForAnyIndexAsItsHandle)
{
    const std::unique_ptr<CQuickShapeInfo> speech = Shape(20, kCornerToThermoFit, {450});
    // Index 3 is past the only handle, yet the entry must land in handle 0, with 10 percent stored
    // as 100.
    speech->SetHandleFromUnit(3, OCUnit(10, 9));
    EXPECT_EQ(speech->GetHandle(0).value, 100);
}

} // namespace
