// The preset paths for text on a path.
#include "attributes/CurveStyles.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

namespace {

TEST(CurveStyles, PresetsAreBuiltAndBadIndexesAnswerNothing)
{
    const CCurveStyles styles;
    EXPECT_EQ(styles.GetSize(), CCurveStyles::kPresetCount);
    EXPECT_FALSE(styles.GetStyle(0)) << "no preset";
    // 15 is the highest index that answers with a preset here and 16 the first past it, so both
    // edges of the range are tested.
    for (const int bad : {-1, 16, 1000})
        EXPECT_FALSE(styles.GetStyle(bad)) << bad;
    const O2DPolyCurve* line = styles.GetStyle(2);
    // The fatal checks stop the test before a null preset or an empty path would be dereferenced
    // below.
    ASSERT_TRUE(line);
    ASSERT_EQ(line->GetSize(), 1);
    EXPECT_EQ(line->GetAt(0).GetBBox(), CRect(0, 0, 7000, 0)) << "a straight line 7000 long";
    ASSERT_TRUE(styles.GetStyle(3));
    EXPECT_TRUE(styles.GetStyle(3)->GetAt(0).IsClosed());
    EXPECT_FALSE(styles.GetStyle(6)->GetAt(0).IsClosed()) << "6 is 3 left open";
    ASSERT_TRUE(styles.GetStyle(15));
}

TEST(CurveStyles, SetStyleReplacesAValidPresetAndIgnoresTheRest)
{
    CCurveStyles styles;
    O2DCurve curve;
    curve.StartCurve(CPoint(0, 0));
    curve.AddLine(CPoint(100, 100));
    O2DPolyCurve path;
    path.Add(curve);
    styles.SetStyle(1, path);
    EXPECT_EQ(styles.GetStyle(1)->GetAt(0).GetBBox(), CRect(0, 0, 100, 100));
    // Slot 0 stands for no preset and stays null even when a path is set on it.
    for (const int ignored : {0, -3, 16, 99})
        styles.SetStyle(ignored, path);
    EXPECT_FALSE(styles.GetStyle(0));
    EXPECT_EQ(styles.GetSize(), CCurveStyles::kPresetCount);

    styles.RemoveAt(20, 2);
    EXPECT_EQ(styles.GetSize(), CCurveStyles::kPresetCount) << "a start past the end removes nothing";
    // The second argument is a count: one entry is taken out, so the size drops by exactly one.
    styles.RemoveAt(14, 1);
    EXPECT_EQ(styles.GetSize(), CCurveStyles::kPresetCount - 1);
}

} // namespace
