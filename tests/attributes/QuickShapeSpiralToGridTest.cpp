// Spiral, zigzag, wave, face, donut and grid: outlines, defaults, shown values, entry and tooltips.
#include "QuickShapeTestSupport.h"

#include <gtest/gtest.h>

using namespace QuickShapeTest;

namespace {

// Checks quick-shape types 6 to 11 with tables of cases that the support helpers run, each case on
// a newly created shape. Depending on the table, a case compares the outline, the default handles,
// or the shown value, tooltip and stored entry. Stored and shown values often differ: a grid
// stores dividing lines but shows rows and columns, and a donut stores its gap but shows the
// enclosed angle. Stored angles are hundredths of a degree.
const CRect kSpiralToGridSquare(0, 0, 2000, 2000);
// A width of 1200 splits evenly into the steps used here, 3 of 400 or 4 of 300, whereas 1000 in
// three steps of 333 ends at 999.
const CRect kSpiralToGridBand(0, 0, 1200, 600);
// W = 1000, H = 800, centre (600, 600), rx = 500, ry = 400.
const CRect kSpiralToGridFit(100, 200, 1100, 1000);

// Heights and radii are thousandths of the fit rectangle. In the zigzag {3, 200, 800} on 1200 by
// 600, the 3 gives 3 + 1 = 4 steps of 300, the top edge swings between 0 and 200 * 600 / 1000 =
// 120, and the bottom edge between 480 and 600. The donut {9000, 333, 0} sweeps 36000 - 9000 =
// 27000, and its hole radii, 333 thousandths of 500 and 400, round to 167 and 133.
TEST(QuickShapeSpiralToGrid, Outlines)
{
    // Curves and points are compared in order, so the face's mouth has to come before its rim and
    // eyes. An expected {{}} is one poly-curve without curves, while {} is no poly-curve at all. A
    // spiral arm's rim arc takes 36000 / (2 * arms): 18000 for one arm, 9000 for each of two.
    ExpectOutlines({
        {"spiral: fewer than three steps of turn give wedges", 6, kSpiralToGridSquare, {1000, 0},
         {{Curve().Arc(1000, 1000, 45000, -18000, 1000, 1000).Line(1000, 1000).Close()}}},
        // Each arm: its rim arc, then in along the inner edge (the first point repeats the arc's end and is left
        // out), then out along the outer edge.
        {"spiral: two arms of three steps", 6, kSpiralToGridSquare, {1500, 1},
         {{Curve()
               .Arc(1000, 1000, 45000, -9000, 1000, 1000)
               .Lines({{1664, 1058}, {1327, 1057}, {1000, 1000}, {1057, 673}, {1058, 336}})
               .Close(),
           Curve()
               .Arc(1000, 1000, 27000, -9000, 1000, 1000)
               .Lines({{336, 942}, {673, 943}, {1000, 1000}, {943, 1327}, {942, 1664}})
               .Close()}}},
        {"spiral: no arms leave an empty poly-curve", 6, kSpiralToGridSquare, {1500, -1}, {{}}},
        {"zigzag: two whole peaks, straight right end", 7, kSpiralToGridBand, {2, 500, 500},
         {{Polygon({{0, 300}, {400, 0}, {800, 300}, {1200, 0}, {1200, 300}, {800, 600}, {400, 300}, {0, 600}})}}},
        {"zigzag: an odd value adds half a period", 7, kSpiralToGridBand, {3, 200, 800},
         {{Polygon({{0, 120}, {300, 0}, {600, 120}, {900, 0}, {1200, 120}, {1200, 600}, {900, 480}, {600, 600},
                    {300, 480}, {0, 600}})}}},
        {"zigzag: a width not divisible leaves the end short", 7, CRect(0, 0, 1000, 600), {2, 500, 500},
         {{Polygon({{0, 300}, {333, 0}, {666, 300}, {999, 0}, {999, 300}, {666, 600}, {333, 300}, {0, 600}})}}},
        {"wave: one half wave each way", 8, kSpiralToGridBand, {0, 500, 500},
         {{Curve()
               .Move(0, 300)
               .Cubic({600, 300}, {600, 0}, {1200, 0})
               .Line(1200, 300)
               .Cubic({600, 300}, {600, 600}, {0, 600})
               .Close()}}},
        {"wave: three half waves", 8, kSpiralToGridBand, {2, 200, 800},
         {{Curve()
               .Move(0, 120)
               .Cubic({200, 120}, {200, 0}, {400, 0})
               .Cubic({600, 0}, {600, 120}, {800, 120})
               .Cubic({1000, 120}, {1000, 0}, {1200, 0})
               .Line(1200, 480)
               .Cubic({1000, 480}, {1000, 600}, {800, 600})
               .Cubic({600, 600}, {600, 480}, {400, 480})
               .Cubic({200, 480}, {200, 600}, {0, 600})
               .Close()}}},
        {"face: a flat mouth in the middle band", 9, CRect(0, 0, 1400, 1400), {500},
         {{Curve().Lines({{234, 933}, {1166, 933}, {1166, 1033}, {234, 1033}}).Close(), Ellipse(700, 700, 700, 700),
           Ellipse(622, 622, 700, 700), Ellipse(107, 107, 467, 466), Ellipse(107, 107, 933, 466)}}},
        {"face: the deepest frown", 9, CRect(0, 0, 1400, 1400), {0},
         {{Curve().Arc(466, 350, 36000, 18000, 700, 1049).Arc(366, 250, 18000, -18000, 700, 1049).Close(),
           Ellipse(700, 700, 700, 700), Ellipse(622, 622, 700, 700), Ellipse(107, 107, 467, 466),
           Ellipse(107, 107, 933, 466)}}},
        {"face: the broadest smile", 9, CRect(0, 0, 1400, 1400), {1000},
         {{Curve().Arc(466, 350, 35994, -17988, 700, 816).Arc(366, 250, 18000, 18000, 700, 816).Close(),
           Ellipse(700, 700, 700, 700), Ellipse(622, 622, 700, 700), Ellipse(107, 107, 467, 466),
           Ellipse(107, 107, 933, 466)}}},
        {"donut: defaults, three quarters clockwise from 12 o'clock", 10, kSpiralToGridFit, {9000, 333, 0},
         {{Curve().Arc(500, 400, 45000, -27000, 600, 600).Arc(167, 133, 18000, 27000, 600, 600).Close()}}},
        {"donut: a full ring whose hole is one unit smaller", 10, kSpiralToGridFit, {0, 1000, 0},
         {{Ellipse(500, 400, 600, 600), Ellipse(499, 399, 600, 600)}}},
        {"donut: a full turn without a hole is an ellipse", 10, kSpiralToGridFit, {0, 0, 0}, {{Ellipse(500, 400, 600, 600)}}},
        {"donut: without a hole a pie", 10, kSpiralToGridFit, {18000, 0, 9000},
         {{Curve().Arc(500, 400, 36000, -18000, 600, 600).Line(600, 600).Close()}}},
        {"donut: an empty fit rectangle gives nothing", 10, CRect(0, 0, 0, 100), {9000, 333, 0}, {}},
        {"grid: an open border, the columns, then the rows", 11, kSpiralToGridBand, {2, 3},
         {{Curve().Rect(0, 0, 1200, 600).Open(), Polyline({{300, 0}, {300, 600}}), Polyline({{600, 0}, {600, 600}}),
           Polyline({{900, 0}, {900, 600}}), Polyline({{0, 200}, {1200, 200}}), Polyline({{0, 400}, {1200, 400}})}}},
        {"grid: no lines in either direction", 11, kSpiralToGridBand, {0, 0}, {{Curve().Rect(0, 0, 1200, 600).Open()}}},
    });
}

TEST(QuickShapeSpiralToGrid, Defaults)
{
    // These are stored values: 3 means two peaks in the zigzag, but 3 + 1 = 4 rows or columns in
    // the grid. The face starts at its broadest smile, and the spiral at 106000, which is also its
    // upper limit.
    ExpectDefaults({{6, {106000, 1}}, {7, {3, 500, 500}}, {8, {3, 500, 500}}, {9, {1000}}, {10, {9000, 333, 0}},
                    {11, {3, 3}}});
}

using QuickShapeSpiralToGridEntry = UnitsFixture;

// Fit rectangle and true size 2 by 1 inches (144000 by 72000).
TEST_F(QuickShapeSpiralToGridEntry, ShownValuesTooltipsAndEntry)
{
    // Each row checks the shown value and the tooltip before it enters a new value. Entering
    // reverses the shown form: 4 arms store 4 - 1 = 3, 45 enclosed degrees store 36000 - 4500 =
    // 31500, and 11 wave peaks store (11 - 1) * 2 = 20. Zigzag peaks are whole, so 3.5 counts as 3
    // and stores 2 * 3 - 1 = 5.
    ExpectEntries({
        {6, 0, {106000, 1}, OCUnit::kDecimal, double(106000.0f / 36000.0f), "Total Turns: 2.94", OCUnit(1.5, 8), 54000},
        {6, 1, {106000, 1}, OCUnit::kWholeNumber, 2, "Number of Arms: 2", OCUnit(4, 12), 3},
        {7, 0, {3, 500, 500}, OCUnit::kWholeNumber, 2, "Peaks: 2", OCUnit(3.5, 12), 5},
        {7, 1, {3, 250, 500}, OCUnit::kPercent, 25, "Top Height: 0.25 in", OCUnit(60, 9), 600},
        {7, 2, {3, 500, 250}, OCUnit::kPercent, 25, "Bottom Height: 0.75 in", OCUnit(12.34, 9), 123},
        {8, 0, {4, 500, 500}, OCUnit::kWholeNumber, 3, "Peaks: 3", OCUnit(11, 12), 20},
        {9, 0, {420}, OCUnit::kWholeNumber, 420, "\n\nHappiness: 420", OCUnit(612.4, 12), 612},
        {10, 0, {9000, 333, 0}, OCUnit::kInternal, 27000, "Enclosed Angle: 270.00 °", OCUnit(45, 6), 31500},
        {10, 1, {9000, 500, 0}, OCUnit::kPercent, 50, "Radius: 0.50 in", OCUnit(20, 9), 200},
        {10, 2, {9000, 333, 13500}, OCUnit::kInternal, 13500, "Start Angle: 135.00 °", OCUnit(12.5, 6), 1250},
        {11, 0, {3, 5}, OCUnit::kWholeNumber, 4, "Number of Rows: 4", OCUnit(1, 12), 0},
        {11, 1, {3, 5}, OCUnit::kWholeNumber, 6, "Number of Columns: 6", OCUnit(26, 12), 25},
    });
}

TEST_F(QuickShapeSpiralToGridEntry, EntriesAreClampedToTheRange)
{
    // 400 columns are held to a stored 25, which is 26 columns, and -3 arms to a stored 0, which
    // is one arm. ExpectEntries also requires that no internal check fails, so clamping has to
    // happen quietly.
    ExpectEntries({
        {11, 1, {3, 5}, OCUnit::kWholeNumber, 6, "Number of Columns: 6", OCUnit(400, 12), 25},
        {6, 1, {106000, 1}, OCUnit::kWholeNumber, 2, "Number of Arms: 2", OCUnit(-3, 12), 0},
    });
}

TEST_F(QuickShapeSpiralToGridEntry, Limits)
{
    // Limits come back in the unit the handle is shown in, so the spiral reports turns and the
    // zigzag peaks, not their stored values.
    OCUnit min;
    OCUnit max;
    CQuickShapeInfo::Create(6)->GetHandleRange(0, min, max);
    EXPECT_EQ(max.GetType(), OCUnit::kDecimal);
    EXPECT_DOUBLE_EQ(max.GetValue(), double(106000.0f / 36000.0f));
    CQuickShapeInfo::Create(7)->GetHandleRange(0, min, max);
    EXPECT_EQ(min.GetValue(), 1);
    EXPECT_EQ(max.GetValue(), 16);
    CQuickShapeInfo::Create(10)->GetHandleRange(2, min, max);
    EXPECT_EQ(max.GetType(), OCUnit::kInternal);
    // A start angle may reach the full turn itself, not just 35999.
    EXPECT_EQ(max.GetValue(), 36000);
}

} // namespace
