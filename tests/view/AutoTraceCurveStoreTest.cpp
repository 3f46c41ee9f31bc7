// The store of traced outlines: each becomes a curve filled with its colour in a new group, in the order
// reported; the trace's gamma reaches every curve; without a source nothing is added.
#include "support/VerifyRecorder.h"

#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/geom/O2DCurve.h"
#include "view/AutoTraceCurveStore.h"

#include <gtest/gtest.h>

namespace {

// Feeds square outlines to the store as a trace would and reads the resulting group back. The
// source has to be set first, since that is what makes the group; curves and gamma may then come
// in either order. Without a source the calls end in failed checks and there is still no group.
O2DPolyCurve TracedSquare(int at)
{
    O2DPolyCurve curves;
    curves.Add(O2DCurve(CRect(at, at, at + 1000, at + 1000)));
    return curves;
}

// Any missing link, from a child of another type to a fill without a colour, ends in COLORREF(-1).
// That value has its top byte set, so it cannot equal the colours used here.
COLORREF FillColourOf(CGroupDo& group, int index)
{
    auto* curve = dynamic_cast<CPolyCurveDo*>(group.GetChild(index).get());
    const OrvexGDI::CFill* fill = curve ? curve->GetBrushFill(false, false) : nullptr;
    const OrvexGDI::CColour* colour = fill ? fill->GetLastColour() : nullptr;
    return colour ? colour->GetRGB() : COLORREF(-1);
}

TEST(AutoTraceCurveStore, OutlinesBecomeFilledCurvesInTheOrderReportedAndTheGammaReachesAll)
{
    AutoTraceCurveStore store;
    store.SetSource(MakePtr<CPolyCurveDo>(O2DCurve(CRect(0, 0, 5000, 5000))));
    const CPtr<CGroupDo> group = store.GetGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetCount(), 0) << "a trace that reports nothing leaves an empty group";

    store.AddCurve(TracedSquare(0), 0x0000FF);
    // Set between the two curves, so it has to reach one already in the group and one added later.
    store.SetGamma(0.7);
    store.AddCurve(TracedSquare(2000), 0xFF0000);
    ASSERT_EQ(group->GetCount(), 2);
    EXPECT_EQ(FillColourOf(*group, 0), COLORREF(0x0000FF));
    EXPECT_EQ(FillColourOf(*group, 1), COLORREF(0xFF0000));
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(group->GetChild(i)->GetGamma(), 0.7) << i;
    EXPECT_DOUBLE_EQ(group->GetGamma(), 0.7);
}

TEST(AutoTraceCurveStore, WithoutASourceNothingIsMadeOrAdded)
{
    VerifyRecorder failures;
    AutoTraceCurveStore store;
    store.SetSource(nullptr);
    EXPECT_FALSE(store.GetGroup());
    store.AddCurve(TracedSquare(0), 0);
    EXPECT_FALSE(store.GetGroup());
    EXPECT_EQ(failures.Count(), 2);
    // Making a curve needs no source, unlike adding one.
    EXPECT_NE(store.NewCurve(), nullptr);
}

} // namespace
