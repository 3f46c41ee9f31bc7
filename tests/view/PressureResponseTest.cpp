// Tablet response curves: raw pressure through a cursor's curve, which curves leave it alone, and the map of
// cursors to curves through the settings tree.
#include "platform/common/OCClassPropertySession.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "view/PressureResponse.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A response preset: from (0, 0) through the nodes, each segment pulled from the first node.
O2DDblCurve ResponsePreset(std::initializer_list<O2DDblPoint> nodes)
{
    // The first control point of every segment is (0, 0) and the second is the node itself, so a
    // second segment starts at its own node but is still pulled back towards the origin.
    O2DDblCurve curve;
    curve.StartCurve({0.0, 0.0});
    for (const O2DDblPoint& node : nodes)
        curve.AddCubic({0.0, 0.0}, node, node, 0, 0, false);
    return curve;
}

// One line across the full pressure range; from 0 to 1 it is the identity, and other ends raise,
// lower or flatten the response.
O2DDblCurve StraightResponse(double from, double to)
{
    O2DDblCurve curve;
    curve.StartCurve({0.0, from});
    curve.AddLine({1.0, to});
    return curve;
}

TEST(PressureResponse, RawPressureThroughTheCurve)
{
    const O2DDblCurve identity = StraightResponse(0.0, 1.0);
    const O2DDblCurve soft = ResponsePreset({{0.3, 0.15}, {1.0, 1.0}});
    struct Case { const char* name; const O2DDblCurve& curve; double p, applied; };
    // The raised start is worked out on the line: 0.2 + 0.8 × 0.5 = 0.6. A pressure beyond the
    // last node comes back as it went in, so 1.2 is not cut to 1, while a NaN becomes 0 and does
    // not spread into later arithmetic.
    const Case kCases[] = {
        {"identity at 0", identity, 0.0, 0.0},
        {"identity at a quarter", identity, 0.25, 0.25},
        {"identity at 1", identity, 1.0, 1.0},
        {"an inner node is the end of the segment before it", soft, 0.3, 0.15},
        {"past the last node, unchanged", soft, 1.2, 1.2},
        {"no pressure at all", soft, std::numeric_limits<double>::quiet_NaN(), 0.0},
        {"a raised start", StraightResponse(0.2, 1.0), 0.5, 0.6},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The results are compared with a tolerance, since a value computed along a cubic need not
        // match the decimal in the table to the last bit.
        EXPECT_NEAR(EvaluateResponseCurve(c.curve, c.p), c.applied, 1e-4);
    }
}

TEST(PressureResponse, OnlyTheIdentityIsLeftAloneAndCursorsKeepTheirOwnCurves)
{
    EXPECT_TRUE(IsIdentityResponse(StraightResponse(0.0, 1.0)));
    // With the single node (1, 1) the control points are (0, 0) and (1, 1), all on the diagonal,
    // so the test for identity goes by shape and not by how the curve was built.
    EXPECT_TRUE(IsIdentityResponse(ResponsePreset({{1.0, 1.0}})));
    EXPECT_FALSE(IsIdentityResponse(StraightResponse(0.2, 1.0))) << "two nodes, but not the identity";
    EXPECT_FALSE(IsIdentityResponse(ResponsePreset({{0.3, 0.15}, {1.0, 1.0}})));

    CPressureInputResponseCurves curves;
    const O2DDblCurve raised = StraightResponse(0.2, 1.0);
    const O2DDblCurve identity = StraightResponse(0.0, 1.0);
    // The first argument is the cursor number that keys the map; Apply and Find look the curve up
    // by the same number.
    curves.SetCurve(1, &raised);
    curves.SetCurve(4, &identity);
    // The raw value is scaled to 0..1, sent through the curve and scaled back: 512 / 1024 = 0.5
    // becomes 0.6, and 0.6 × 1024 = 614.4 is returned as 614.
    EXPECT_EQ(curves.Apply(1, 512, 1024), 614) << "a two-node curve that raises light strokes is applied";
    EXPECT_EQ(curves.Apply(4, 512, 1024), 512);
    EXPECT_EQ(curves.Apply(2, 512, 1024), 512) << "the eraser has no curve";
    // The third argument is the range to divide by, so a zero has to be caught before scaling; the
    // raw value is then returned even though cursor 1 has a curve.
    EXPECT_EQ(curves.Apply(1, 512, 0), 512) << "no range to scale by";

    CPressureInputResponseCurves copy;
    copy.CopyFrom(&curves);
    ASSERT_NE(copy.Find(1), nullptr);
    // Equal in value here and different in address on the next line: together they show a deep
    // copy.
    EXPECT_TRUE(*copy.Find(1) == raised);
    EXPECT_NE(copy.Find(1), curves.Find(1)) << "a copy of its own";
    // A null curve removes the cursor's entry. The original map still has its own, so neither map
    // can leave the other with a dangling pointer.
    copy.SetCurve(1, nullptr);
    EXPECT_EQ(copy.Find(1), nullptr);
    EXPECT_NE(curves.Find(1), nullptr);
}

TEST(PressureResponse, TheCurveMapRoundTripsAndTheFirstOfTwoItemsForACursorWins)
{
    CPressureInputResponseCurves curves;
    const O2DDblCurve raised = StraightResponse(0.2, 1.0);
    const O2DDblCurve soft = ResponsePreset({{0.3, 0.15}, {1.0, 1.0}});
    curves.SetCurve(7, &raised);
    curves.SetCurve(1, &soft);
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("curves", true);
    // Writes the map below a "CurveMap" child, which has to exist before the extra item can be
    // added by hand.
    ASSERT_TRUE(curves.GetProperties(node));
    // A second item for cursor 7, written after the first, is not read.
    IClassProperty* extra = node->GetChild("CurveMap")->PutChild(IClassProperty::ITEM_TAG);
    // An item is a pair: the cursor number as an unsigned 32-bit value under the first tag, and
    // the curve object under the second.
    extra->PutChild(IClassProperty::FIRST_TAG)->PutValue(IClassProperty::VALUE_TAG, CVariant(quint32(7)));
    // A falling line, unlike the rising one stored first for cursor 7, so the check after reading
    // can tell which of the two items was kept.
    O2DDblCurve other = StraightResponse(1.0, 0.0);
    extra->PutChild(IClassProperty::SECOND_TAG)->PutObject(&other, other.GetRuntimeClassName());

    CPressureInputResponseCurves read;
    // Cursor 3 is not in the stored map, so its curve would still be found if SetProperties merged
    // into the old contents.
    const O2DDblCurve stale = StraightResponse(0.5, 0.5);
    read.SetCurve(3, &stale);
    ASSERT_TRUE(read.SetProperties(node));
    EXPECT_EQ(read.Find(3), nullptr) << "reading starts from an empty map";
    ASSERT_NE(read.Find(7), nullptr);
    EXPECT_TRUE(*read.Find(7) == raised);
    ASSERT_NE(read.Find(1), nullptr);
    // A curve with several cubic segments has to survive storage as exactly as a straight line,
    // since the comparison has no tolerance.
    EXPECT_TRUE(*read.Find(1) == soft);
}

} // namespace
