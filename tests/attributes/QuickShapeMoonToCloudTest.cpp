// Moon, grill, frame, web, tear and cloud: outlines, defaults, shown values, entry and tooltips.
#include "QuickShapeTestSupport.h"

#include <gtest/gtest.h>

using namespace QuickShapeTest;

namespace {

const CRect kMoonToCloudFit(0, 0, 1000, 800);
const CRect kMoonToCloudSquare(0, 0, 1000, 1000);

// Bars of the grill start at the top edge, so only their sides and the bottom vary.
Curve bar(int x1, int x2, int bottom) { return Curve().Rect(x1, 0, x2, bottom); }

TEST(QuickShapeMoonToCloud, Outlines)
{
    // The moon's second arc has a signed horizontal radius: at width 1000 it is the value less
    // 500, so 300 gives -200 and bends the inner edge to the left, while 500 gives a straight
    // line. Grill repetitions are the value plus one: 2 means three, each 1000 / 3 = 333 wide, and
    // the quarter-width bar is 83. Web sides are 60 / (value + 2), rounded, so 14 gives 4.
    ExpectOutlines({
        {"moon: defaults", 23, kMoonToCloudFit, {300},
         {{Curve().Arc(500, 400, 27000, -18000, 500, 400).Arc(-200, 400, 45000, -18000, 500, 400).Close()}}},
        {"moon: new moon, both halves on the left", 23, kMoonToCloudFit, {0},
         {{Curve().Arc(500, 400, 27000, -18000, 500, 400).Arc(-500, 400, 45000, -18000, 500, 400).Close()}}},
        {"moon: half moon, a straight edge", 23, kMoonToCloudFit, {500},
         {{Curve().Arc(500, 400, 27000, -18000, 500, 400).Arc(0, 400, 45000, -18000, 500, 400).Close()}}},
        {"grill: two repetitions of a half-width bar", 24, CRect(0, 0, 1000, 500), {1, 2},
         {{bar(0, 250, 500), bar(500, 750, 500)}}},
        {"grill: type 7, a wide bar and two narrow ones", 24, CRect(0, 0, 1000, 500), {0, 7},
         {{bar(0, 500, 500), bar(600, 700, 500), bar(800, 900, 500)}}},
        {"grill: a width not divisible ends short", 24, CRect(0, 0, 1000, 500), {2, 0},
         {{bar(0, 83, 500), bar(333, 416, 500), bar(666, 749, 500)}}},
        {"frame: defaults", 25, kMoonToCloudSquare, {667, 500, 500},
         {{Curve()
               .Move(0, 500)
               .Cubic({100, 400}, {0, 300}, {0, 200})
               .Arc(200, 200, 18000, -9000, 200, 200)
               .Cubic({300, 0}, {400, 100}, {500, 0})
               .Cubic({600, 100}, {700, 0}, {800, 0})
               .Arc(200, 200, 9000, -9000, 800, 200)
               .Cubic({1000, 300}, {900, 400}, {1000, 500})
               .Cubic({900, 600}, {1000, 700}, {1000, 800})
               .Arc(200, 200, 0, -9000, 800, 800)
               .Cubic({700, 1000}, {600, 900}, {500, 1000})
               .Cubic({400, 900}, {300, 1000}, {200, 1000})
               .Arc(200, 200, -9000, -9000, 200, 800)
               .Cubic({0, 700}, {100, 600}, {0, 500})
               .Close()}}},
        {"frame: no corners and no indents", 25, kMoonToCloudSquare, {0, 0, 0},
         {{Curve()
               .Move(0, 500)
               .Cubic({0, 400}, {0, 100}, {0, 0})
               .Arc(0, 0, 18000, -9000, 0, 0)
               .Cubic({100, 0}, {400, 0}, {500, 0})
               .Cubic({600, 0}, {900, 0}, {1000, 0})
               .Arc(0, 0, 9000, -9000, 1000, 0)
               .Cubic({1000, 100}, {1000, 400}, {1000, 500})
               .Cubic({1000, 600}, {1000, 900}, {1000, 1000})
               .Arc(0, 0, 0, -9000, 1000, 1000)
               .Cubic({900, 1000}, {600, 1000}, {500, 1000})
               .Cubic({400, 1000}, {100, 1000}, {0, 1000})
               .Arc(0, 0, -9000, -9000, 0, 1000)
               .Cubic({0, 900}, {0, 600}, {0, 500})
               .Close()}}},
        {"web: four sides, one ring, spokes on from the ring", 26, kMoonToCloudSquare, {14, 0, 1},
         {{Polyline({{500, 250}, {250, 500}, {500, 750}, {750, 500}, {500, 250}}),
           Polyline({{500, 500}, {500, 0}}), Polyline({{500, 500}, {0, 500}}), Polyline({{500, 500}, {500, 1000}}),
           Polyline({{500, 500}, {1000, 500}})}}},
        {"web: no rings leave the spokes", 26, kMoonToCloudSquare, {14, 0, 0},
         {{Polyline({{500, 500}, {500, 0}}), Polyline({{500, 500}, {0, 500}}), Polyline({{500, 500}, {500, 1000}}),
           Polyline({{500, 500}, {1000, 500}})}}},
        {"tear: defaults", 27, kMoonToCloudFit, {10},
         {{Curve()
               .Move(100, 0)
               .Cubic({700, 360}, {880, 400}, {960, 544})
               .Cubic({1180, 880}, {-180, 880}, {40, 544})
               .Cubic({120, 400}, {300, 360}, {100, 0})
               .Close()}}},
        {"cloud: defaults", 28, CRect(0, 0, 720, 720), {3}, {{Cloud({360, 360}, {300, 300}, {360, 360}, 8)}}},
        {"cloud: fifteen bulges", 28, CRect(0, 0, 720, 720), {10}, {{Cloud({360, 360}, {300, 300}, {360, 360}, 15)}}},
        {"cloud: nothing without a height", 28, CRect(0, 0, 720, 0), {3}, {}},
    });
}

// When the sides do not divide a turn the angle runs on, so each ring starts 6 hundredths further clockwise.
TEST(QuickShapeMoonToCloud, WebRingsDriftWhenTheSidesDoNotDivideATurn)
{
    O2DPolyPolyCurve out;
    // The value 7 gives 60 / 9, rounded to 7 sides, with two rings. The rectangle is this large
    // because a drift of 6 hundredths of a degree would vanish in rounding at a size of 1000.
    Shape(26, CRect(0, 0, 100000, 100000), {7, 0, 2})->BuildOutline(out);
    ASSERT_EQ(out.GetSize(), 1);
    // Two rings come first, then seven spokes, all in one group of curves.
    ASSERT_EQ(out.GetAt(0).GetSize(), 2 + 7);
    EXPECT_EQ(out.GetAt(0).GetAt(0).GetFirstPoint(), CPoint(50000, 33334));
    // One side turns 36000 / 7 = 5142 hundredths, and seven of them make 35994, 6 short of a turn.
    // At the second ring's radius of 33332 that shifts the start about 35 units to the right.
    EXPECT_EQ(out.GetAt(0).GetAt(1).GetFirstPoint(), CPoint(50035, 16668));
    EXPECT_EQ(out.GetAt(0).GetAt(0).GetPointCount(), 8) << "seven sides and the line back";
}

TEST(QuickShapeMoonToCloud, AnUnknownGrillTypeIsAFailedCheckAndDrawsTypeZero)
{
    CheckRecorder checks;
    // The grill's type handle ends at 8, so 9 is the first unknown one. It must still produce a
    // drawing, and its outline is kept to be compared once the failed check has been counted.
    const std::string unknown = Outline(*Shape(24, CRect(0, 0, 1000, 500), {1, 9}));
    ASSERT_EQ(checks.files.size(), 1u);
    EXPECT_EQ(checks.files[0], QStringLiteral("QuickShapeInfo.cpp"));
    EXPECT_EQ(unknown, Outline(*Shape(24, CRect(0, 0, 1000, 500), {1, 0})));
}

TEST(QuickShapeMoonToCloud, Defaults)
{
    // As stored values these mean, for example, 10 grill repetitions for 9, a web of 60 / 12 = 5
    // sides for 10, and 8 cloud bulges for 3.
    ExpectDefaults({{23, {300}}, {24, {9, 2}}, {25, {667, 500, 500}}, {26, {10, 0, 6}}, {27, {10}}, {28, {3}}});
}

TEST(QuickShapeMoonToCloud, TheFramesExtraIndexesHaveNoNameNoLimitsAndNoCheck)
{
    const std::unique_ptr<CQuickShapeInfo> frame = CQuickShapeInfo::Create(25);
    CheckRecorder checks;
    // The name starts out filled so that the test can tell a cleared name from one left untouched.
    // The limits below start at 5 for the same reason.
    QString name = QStringLiteral("x");
    frame->GetHandleName(name, 3);
    EXPECT_TRUE(name.isEmpty());
    OCUnit min(5, 9);
    OCUnit max(5, 9);
    frame->GetHandleRange(3, min, max);
    EXPECT_EQ(max.GetValue(), 0);
    // Index 1 is a real handle, which shows that the zero limit above belongs to the extra index
    // and not to the frame as a whole.
    frame->GetHandleRange(1, min, max);
    EXPECT_EQ(max.GetValue(), 100);
    EXPECT_EQ(frame->GetHandleDefault(7), 0);
    EXPECT_TRUE(checks.files.empty());
}

TEST(QuickShapeMoonToCloud, MoonTooltipNamesThePhase)
{
    struct Case {
        int value;
        const char* phase;
    };
    // The pairs sit on both sides of each boundary. A boundary belongs to the lower phase: 900 is
    // still three quarters and 901 is full, and likewise at 600, 400 and 100.
    const Case kCases[] = {{1000, "Full Moon"},    {901, "Full Moon"},    {900, "Three-Quarters Moon"},
                           {601, "Three-Quarters Moon"}, {600, "Half Moon"}, {401, "Half Moon"},
                           {400, "Quarter Moon"}, {300, "Quarter Moon"}, {101, "Quarter Moon"},
                           {100, "New Moon"},     {0, "New Moon"}};
    for (const Case& c : kCases) {
        QString tip;
        Shape(23, kMoonToCloudFit, {c.value})->GetHandleTooltip(tip, 0);
        EXPECT_EQ(tip.toStdString(), c.phase) << c.value;
    }
}

using QuickShapeMoonToCloudEntry = UnitsFixture;

// Fit rectangle and true size 2 by 1 inches (144000 by 72000).
TEST_F(QuickShapeMoonToCloudEntry, ShownValuesTooltipsAndEntry)
{
    // Entries round to the nearest stored step: 512.5 becomes 513, 42.5 becomes 43 and 12.34
    // percent becomes 123. The frame's tooltips cut the fraction instead, so 66.7 reads 66% and
    // 45.9 reads 45%. Web sides go through a division both ways: 6 shows 60 / 8, rounded to 8, and
    // entering 12 stores 60 / 12 - 2 = 3.
    ExpectEntries({
        {23, 0, {300}, -1, 300, "Quarter Moon", OCUnit(512.5, 12), 513},
        {24, 0, {9, 2}, OCUnit::kWholeNumber, 10, "Number of Repetitions: 10", OCUnit(3, 12), 2},
        {24, 1, {9, 2}, -1, 2, "Grill Type: 3", OCUnit(5, 12), 5},
        {25, 0, {667, 500, 500}, OCUnit::kPercent, 66.7, "Corner Radius 66%", OCUnit(12.34, 12), 123},
        {25, 2, {667, 500, 459}, OCUnit::kPercent, 45.9, "Vertical Indent 45%", OCUnit(100, 9), 1000},
        {26, 0, {6, 0, 6}, OCUnit::kWholeNumber, 8, "Sides: 8", OCUnit(12, 12), 3},
        {26, 1, {6, 4500, 6}, -1, 4500, "Start Angle: 45.00 °", OCUnit(90, 6), 9000},
        {26, 2, {6, 0, 6}, -1, 6, "Rings: 6", OCUnit(28, 12), 28},
        {27, 0, {10}, OCUnit::kPercent, 10, "Tail Position:10", OCUnit(42.5, 9), 43},
        {28, 0, {3}, OCUnit::kWholeNumber, 8, "Number Of Bulges: 8", OCUnit(5, 12), 0},
    });
}

TEST_F(QuickShapeMoonToCloudEntry, WebSidesLimitsAndAnEntryOfNoSides)
{
    const std::unique_ptr<CQuickShapeInfo> web = CQuickShapeInfo::Create(26);
    OCUnit min;
    OCUnit max;
    // The stored value runs from 0 to 18 and works against the sides: 18 gives the minimum, 60 /
    // 20 = 3, and 0 gives the maximum, 60 / 2 = 30.
    web->GetHandleRange(0, min, max);
    EXPECT_EQ(min.GetValue(), 3);
    EXPECT_EQ(max.GetValue(), 30);
    // No sides would mean dividing by zero, so the entry has to end at the largest stored value,
    // which stands for the fewest sides, 3.
    web->SetHandleFromUnit(0, OCUnit(0, 12));
    EXPECT_EQ(web->GetHandle(0).value, 18) << "60 / 0 is clamped to the range";
}

} // namespace
