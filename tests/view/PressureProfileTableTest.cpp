// The lists of pressure profiles and response presets: their built-in entries, what a stored table reads back
// (the older list of bare curves too), and adding and removing.
#include "support/VerifyRecorder.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "view/PressureProfileTable.h"

#include <gtest/gtest.h>

namespace {

// A single straight segment with ends at different heights, 0.2 and 0.9, so a curve that was
// reversed or left at a default would not compare equal to it.
O2DDblCurve RisingCurve()
{
    O2DDblCurve curve;
    curve.StartCurve({0.0, 0.2});
    curve.AddLine({1.0, 0.9});
    return curve;
}

TEST(PressureProfileTable, TheBuiltInListsStartAndEndWhereTheyShould)
{
    PressureProfileTable strokes;
    strokes.ResetToDefaults();
    ASSERT_EQ(strokes.GetCount(), 10);
    struct Ends { int index; double startY, endY; int nodes; };
    // Each row holds a list index, the y of the first and last point, and the number of nodes
    // along the curve.
    const Ends kEnds[] = {{0, 0.1, 1.0, 2}, {3, 1.0, 0.1, 2}, {6, 0.1, 0.1, 3}, {8, 0.1, 0.1, 7}, {9, 1.0, 1.0, 7}};
    for (const Ends& e : kEnds) {
        SCOPED_TRACE(e.index);
        const O2DDblCurve* curve = strokes.GetCurve(e.index);
        ASSERT_NE(curve, nullptr);
        // A curve keeps its start point and then three points for each segment, so 2 nodes give 4
        // points, 3 give 7 and 7 give 19.
        EXPECT_EQ(curve->GetPointCount(), 1 + 3 * (e.nodes - 1));
        EXPECT_DOUBLE_EQ(curve->GetPoints().front().y, e.startY);
        EXPECT_DOUBLE_EQ(curve->GetPoints().back().y, e.endY);
        EXPECT_TRUE(strokes.GetProfile(e.index)->GetLabel().isEmpty());
    }

    CPressureInputResponseProfileTable responses;
    responses.ResetToDefaults();
    ASSERT_EQ(responses.GetCount(), 5);
    // Point 0 is the start and points 1 to 3 belong to the first segment, so the point 4 read
    // below is the first control point of the second segment.
    EXPECT_EQ(responses.GetProfile(1)->GetLabel(),
              QStringLiteral("Problem: Soft strokes are not easily reproducible and appear too heavy"));
    // Every segment of a preset leaves from the first node.
    EXPECT_EQ(responses.GetCurve(1)->GetPoint(4), O2DDblPoint(0.0, 0.0));
}

TEST(PressureProfileTable, AStoredTableReadsBackAndAnOlderListOfCurvesBecomesProfiles)
{
    PressureProfileTable written;
    const O2DDblCurve rising = RisingCurve();
    ASSERT_TRUE(written.AddProfile(&rising, false, QStringLiteral("Rising")));
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("document", true);
    ASSERT_TRUE(written.GetProperties(node));

    PressureProfileTable read;
    // Ten built-in entries are in the list before the read, so a count of 1 afterwards can only
    // come from replacing them, not from appending.
    read.ResetToDefaults();
    ASSERT_TRUE(read.SetProperties(node));
    ASSERT_EQ(read.GetCount(), 1) << "the stored list replaces what was there";
    EXPECT_EQ(read.GetProfile(0)->GetLabel(), QStringLiteral("Rising"));
    // Compared by value with a newly built curve, point by point, since the table that was read
    // holds a curve of its own.
    EXPECT_EQ(read.GetCurve(0)->GetPoints(), RisingCurve().GetPoints());

    // The older layout has a "Profiles" list whose items are the curves themselves, with no
    // profile around them to carry a label.
    IClassProperty* older = session->GetFork("older", true);
    older->PutChild("PressureProfiles");
    IClassProperty* curves = older->PutChild("Profiles");
    O2DDblCurve curve = RisingCurve();
    curves->PutChild(IClassProperty::ITEM_TAG)->PutObject(&curve, curve.GetRuntimeClassName());
    // An item without a curve is skipped instead of failing the read: two items go in,
    // SetProperties still succeeds, and one profile comes out.
    curves->PutChild(IClassProperty::ITEM_TAG)->PutValue("Label", CVariant(QStringLiteral("no curve")));
    PressureProfileTable fromOlder;
    ASSERT_TRUE(fromOlder.SetProperties(older));
    ASSERT_EQ(fromOlder.GetCount(), 1);
    EXPECT_TRUE(fromOlder.GetProfile(0)->GetLabel().isEmpty());
}

TEST(PressureProfileTable, NoCurveAndPlacesOutsideTheListAreRefused)
{
    // Must exist before the refused calls, because it counts the checks that fail while it is
    // alive.
    VerifyRecorder failures;
    PressureProfileTable table;
    const O2DDblCurve rising = RisingCurve();
    EXPECT_FALSE(table.AddProfile(nullptr, false, QString()));
    ASSERT_TRUE(table.AddProfile(&rising, false, QStringLiteral("a")));
    ASSERT_TRUE(table.AddProfile(&rising, false, QStringLiteral("b")));
    // With two entries the valid places are 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(table.RemoveProfile(2, false));
    EXPECT_FALSE(table.RemoveProfile(-1, false));
    // One failed check for each refusal: the null curve, place 2 and place -1.
    EXPECT_EQ(failures.Count(), 3);
    ASSERT_TRUE(table.RemoveProfile(0, false));
    ASSERT_EQ(table.GetCount(), 1);
    // Removing place 0 moves the later entry down, so "b" is now found at 0 and place 1 is outside
    // the list.
    EXPECT_EQ(table.GetProfile(0)->GetLabel(), QStringLiteral("b"));
    // Looking up a place outside the list gives null, so callers have to test the result before
    // using it.
    EXPECT_EQ(table.GetProfile(1), nullptr);
    EXPECT_EQ(table.GetCurve(-1), nullptr);
}

} // namespace
