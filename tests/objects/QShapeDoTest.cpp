// Quick shapes: type changes, placement through the transform, rebuilding on scaling, small shapes in the
// design box, handle clamping, persistence, and the type groups.
#include "FilledDoTestSupport.h"

#include "attributes/QuickShapeInfo.h"
#include "objects/QShapeDo.h"
#include "objects/QsGroupDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace FilledTest;

namespace {

const O2DLtGeneral kIdentity;

// A quick shape of type, built in rect.
CPtr<CQShapeDo> Shape(int type, const CRect& rect = CRect(0, 0, 10000, 10000))
{
    CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
    // The type may be set first, but fitting must not be left out: a new shape has no fit
    // rectangle and gives no curves until it has been fitted.
    shape->SetShapeType(type);
    shape->FitShapeToRect(rect, kIdentity);
    return shape;
}

// Measures the curves the shape really builds, not the bounds it reports, so tests can check the
// one against the other.
CRect OutlineBox(CQShapeDo& shape)
{
    O2DPolyPolyCurve curves;
    shape.GetCurves(curves);
    return curves.GetBBox();
}

// The object the node names, created by class name.
template <class T = CQShapeDo>
CPtr<T> ReadBack(Tree& tree, bool resetsMissing = true)
{
    // The session setting has to be in place before CreateObject, because the object comes back
    // from that call with its properties already read.
    tree.session->SetResetsMissing(resetsMissing);
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!tree.node->CreateObject(handler, error))
        return nullptr;
    // An object of another class turns into null here, just like a failed creation above. Callers
    // therefore check the result before using it, and that check also covers the class.
    return CPtr<T>(dynamic_cast<T*>(handler));
}

// Collects whole handle records, so a comparison covers the range and the other fields as well as
// the current values.
std::vector<CQuickShapeInfo::Handle> Handles(const CQShapeDo& shape)
{
    std::vector<CQuickShapeInfo::Handle> handles;
    for (int i = 0; i < shape.GetHandleCount(); ++i)
        handles.push_back(shape.GetShapeInfo().GetHandle(i));
    return handles;
}

} // namespace

TEST(QShapeDo, StartsAsARectangleWithHandlesAtZero)
{
    CQShapeDo shape;
    EXPECT_EQ(shape.GetShapeType(), 0);
    // A new shape already answers type 0 but has no type name yet; the name arrives with
    // SetShapeType.
    EXPECT_TRUE(shape.GetTypeName().isEmpty());
    ASSERT_EQ(shape.GetHandleCount(), 1);
    EXPECT_EQ(shape.GetHandleValue(0), 0);
    EXPECT_EQ(shape.GetShapeTypeCount(), 34);
    O2DPolyPolyCurve curves;
    shape.GetCurves(curves);
    EXPECT_EQ(curves.GetSize(), 0);   // no fit rectangle yet
}

TEST(QShapeDo, TypeChangeResetsHandlesAndKeepsThePageRectangle)
{
    const CRect page(1000, 2000, 21000, 12000);
    for (const int type : {0, 1, 2, 5, 10, 13, 33}) {
        SCOPED_TRACE(type);
        CPtr<CQShapeDo> shape = Shape(0, page);
        // A value other than zero gives the type change something to reset. Type 0 is in the list
        // too, so setting the type the shape already has must also reset its handles. The page
        // rectangle starts away from the origin to show that its position survives as well as its
        // size.
        shape->SetHandleValue(0, 7);
        shape->SetShapeType(type);
        EXPECT_EQ(shape->GetShapeType(), type);
        EXPECT_EQ(shape->GetTypeName(), CQuickShapeInfo::GetTypeName(type));
        EXPECT_FALSE(shape->GetShapeInfo().HasChangedHandles(-1));
        EXPECT_EQ(shape->GetBounds(), page);
    }
}

TEST(QShapeDo, TypeAboveTheLastIsAFailedCheckAndTakenAsTheLast)
{
    CPtr<CQShapeDo> shape = Shape(0);
    // The counter runs for the whole process, so only its rise is checked. The failed check does
    // not stop the call, which goes on with 33 in place of 40.
    const long before = OCAssertFailureCount();
    shape->SetShapeType(40);
    EXPECT_GT(OCAssertFailureCount(), before);
    EXPECT_EQ(shape->GetShapeType(), 33);
    EXPECT_EQ(shape->GetTypeName(), CQuickShapeInfo::GetTypeName(33));
}

TEST(QShapeDo, OutlineFollowsAMoveAndIsRebuiltOnScaling)
{
    CPtr<CQShapeDo> shape = Shape(0);
    shape->Transform(O2DLtGeneral(1, 0, 500, 0, 1, -500));
    // A plain move only changes the transform: the outline shifts while the fit rectangle stays
    // where the shape was built.
    EXPECT_EQ(OutlineBox(*shape), CRect(500, -500, 10500, 9500));
    EXPECT_EQ(shape->GetShapeInfo().GetFitRect(), CRect(0, 0, 10000, 10000));

    // Doubling the width rebuilds the shape twice as wide: the transform keeps no scale.
    shape->Transform(O2DLtGeneral(O2DLtScale(2.0, 1.0)));
    // The scale acts on the shape already moved to x = 500, so the left edge goes to 1000 and the
    // right edge from 10500 to 21000. The doubled width ends up in the fit rectangle, which grows
    // to 20000, and the offset stays in the transform.
    EXPECT_TRUE(shape->GetTransform().GetScale().IsAlmostEqual(O2DLtScale(1.0), 1e-9));
    EXPECT_EQ(shape->GetShapeInfo().GetFitRect(), CRect(0, 0, 20000, 10000));
    EXPECT_EQ(OutlineBox(*shape), CRect(1000, -500, 21000, 9500));
    EXPECT_EQ(shape->GetBounds(), CRect(1000, -500, 21000, 9500));
}

TEST(QShapeDo, ScalingKeepsTheHandleValues)
{
    CPtr<CQShapeDo> shape = Shape(0);
    shape->SetHandleValue(0, 300);
    shape->Transform(O2DLtGeneral(3, 0, 0, 0, 2, 0));
    // A handle value does not grow with the shape: 300 stays 300 although the shape is rebuilt
    // three times as wide and twice as high.
    EXPECT_EQ(shape->GetHandleValue(0), 300);
    EXPECT_EQ(OutlineBox(*shape), CRect(0, 0, 30000, 20000));
}

TEST(QShapeDo, SmallRectanglesAreBuiltInTheDesignBox)
{
    struct Case {
        CRect page;
        CRect fit;
    };
    // A small shape is enlarged so that its longer side becomes 30000: 300 by 200 takes the factor
    // 100 and gives 30000 by 20000, and 1000 by 400 takes 30 and gives 30000 by 12000. One short
    // side is enough to bring this about, while 1000 by 1000 is kept as it is. A height of zero
    // gives no usable ratio and gets the full square box.
    const Case kCases[] = {
        {CRect(0, 0, 300, 200), CRect(0, 0, 30000, 20000)},
        {CRect(100, 100, 300, 400), CRect(0, 0, 20000, 30000)},
        {CRect(0, 0, 1000, 400), CRect(0, 0, 30000, 12000)},
        {CRect(0, 0, 5000, 0), CRect(0, 0, 30000, 30000)},
        {CRect(0, 0, 1000, 1000), CRect(0, 0, 1000, 1000)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.page.right);
        SCOPED_TRACE(c.page.bottom);
        CPtr<CQShapeDo> shape = Shape(0, c.page);
        EXPECT_EQ(shape->GetShapeInfo().GetFitRect(), c.fit);
        // The true size remembers the page size even when the fit rectangle has been enlarged.
        EXPECT_EQ(shape->GetShapeInfo().GetTrueWidth(), c.page.Width());
        EXPECT_EQ(shape->GetShapeInfo().GetTrueHeight(), c.page.Height());
        if (c.page.Height() > 0) {
            EXPECT_EQ(OutlineBox(*shape), c.page);
        }
    }
}

TEST(QShapeDo, SmallShapeIsScaledDownByItsTransform)
{
    CPtr<CQShapeDo> shape = Shape(0, CRect(0, 0, 300, 200));
    // The shape is built 30000 wide for a page width of 300, so the transform carries the factor
    // 300 / 30000 = 0.01 that brings it back to size.
    EXPECT_TRUE(shape->GetTransform().IsAlmostEqual(O2DLtScale(0.01), 1e-12));
    EXPECT_EQ(shape->GetExtraBounds(), CRect(0, 0, 300, 200));
}

TEST(QShapeDo, ReversedFitRectangleBuildsMirroredAndStaysStored)
{
    const CRect reversed(10000, 0, 0, 5000);
    CPtr<CQShapeDo> shape = Shape(0, reversed);
    EXPECT_EQ(OutlineBox(*shape), CRect(0, 0, 10000, 5000));
    // The rectangle is stored just as it was given, left greater than right. That order is the
    // record of the mirroring, so sorting the sides on the way in would lose it.
    EXPECT_EQ(shape->GetShapeInfo().GetFitRect(), reversed);
}

TEST(QShapeDo, HandleValuesAreClamped)
{
    CPtr<CQShapeDo> shape = Shape(0);
    // The range is read from the handle itself, so the cases hold for whatever range the preset
    // gives: values below 0 become 0 and values above the range become the range.
    const int range = shape->GetShapeInfo().GetHandle(0).range;
    struct Case {
        int given;
        int stored;
    };
    const Case kCases[] = {{-5, 0}, {0, 0}, {range / 2, range / 2}, {range, range}, {range + 100, range}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.given);
        shape->SetHandleValue(0, c.given);
        EXPECT_EQ(shape->GetHandleValue(0), c.stored);
    }
}

TEST(QShapeDo, HandleFromPointFollowsTheTrackAndIsClamped)
{
    CPtr<CQShapeDo> shape = Shape(0);
    const int range = shape->GetShapeInfo().GetHandle(0).range;
    struct Case {
        CRect track;
        CPoint point;
        int stored;
    };
    // The track runs from its left-top to its right-bottom corner, and the value is the share of
    // that way the point has covered. On a track from 0 to 1000, x = 250 gives a quarter, and the
    // 40 units beside the track do not count. The last track runs upwards from 1000 to 0, so y =
    // 750 is also a quarter of the way. Points before the start or past the end are clamped.
    const Case kCases[] = {
        {CRect(0, 0, 1000, 0), CPoint(250, 40), range / 4},
        {CRect(0, 0, 1000, 0), CPoint(2000, 0), range},
        {CRect(0, 0, 1000, 0), CPoint(-50, 0), 0},
        {CRect(0, 0, 0, 1000), CPoint(900, 500), range / 2},
        {CRect(0, 1000, 0, 0), CPoint(0, 750), range / 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.point.x);
        SCOPED_TRACE(c.point.y);
        shape->SetHandleFromPoint(0, c.track, c.point);
        EXPECT_EQ(shape->GetHandleValue(0), c.stored);
    }
    shape->SetHandleValue(0, range / 4);
    // This is the way back from value to point: a quarter of the 1000 long track is 250, counted
    // from its start at 100.
    EXPECT_EQ(shape->GetHandlePoint(0, CRect(100, 0, 1100, 0)), CPoint(350, 0));
}

TEST(QShapeDo, PropertiesRoundTripOverTypes)
{
    for (const int type : {0, 1, 5, 10, 13, 21, 33}) {
        SCOPED_TRACE(type);
        CPtr<CQShapeDo> shape = Shape(type, CRect(1000, 2000, 41000, 32000));
        // A third of each range differs from the starting values, so handles that were not stored
        // would be noticed. The move below does the same for the transform.
        for (int i = 0; i < shape->GetHandleCount(); ++i)
            shape->SetHandleValue(i, shape->GetShapeInfo().GetHandle(i).range / 3);
        shape->Transform(O2DLtGeneral(1, 0, 700, 0, 1, 900));
        Tree tree;
        tree.Write(*shape);
        CPtr<CQShapeDo> back = ReadBack(tree);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetShapeType(), type);
        EXPECT_EQ(back->GetTypeName(), shape->GetTypeName());
        EXPECT_EQ(Handles(*back), Handles(*shape));
        EXPECT_EQ(back->GetShapeInfo().GetFitRect(), shape->GetShapeInfo().GetFitRect());
        EXPECT_EQ(back->GetBounds(), shape->GetBounds());
    }
}

TEST(QShapeDo, TypeIdIsWrittenOnlyWhenNotTheDefault)
{
    Tree plain;
    plain.Write(*Shape(0));
    // A missing TypeId stands for type 0, so readers depend on 0 remaining the default.
    EXPECT_FALSE(plain.Has("TypeId"));
    Tree star;
    star.Write(*Shape(5));
    EXPECT_TRUE(star.Has("TypeId"));
}

TEST(QShapeDo, UnusableTypeIdLoadsWithTheDefault)
{
    struct Case {
        const char* name;
        CVariant value;
        int type;
    };
    const Case kCases[] = {
        {"above the last", CVariant(qint32(57)), 33},
        {"negative", CVariant(qint32(-3)), 0},
        {"not a number", CVariant("star"), 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.Write(*Shape(0));
        // The value is put in after the shape was written, so only the type is unusable. Numbers
        // are clamped to the valid range, 57 to 33 and -3 to 0, and text falls back to 0. The rest
        // of the node must still load, as the fit rectangle and the curves show.
        tree.node->PutValue("TypeId", c.value);
        CPtr<CQShapeDo> back = ReadBack(tree);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetShapeType(), c.type);
        EXPECT_EQ(back->GetTypeName(), CQuickShapeInfo::GetTypeName(c.type));
        EXPECT_EQ(back->GetShapeInfo().GetFitRect(), CRect(0, 0, 10000, 10000));
        O2DPolyPolyCurve curves;
        back->GetCurves(curves);
        EXPECT_GT(curves.GetSize(), 0);
    }
}

TEST(QShapeDo, MissingTypeIdResetsTheTypeButKeepsTheDescription)
{
    Tree tree;
    tree.Write(*Shape(0));
    CPtr<CQShapeDo> star = Shape(5);
    const QString name = star->GetTypeName();
    const int handles = star->GetHandleCount();
    tree.ReadInto(*star, true);
    // Only the type number goes back to 0. Name and handles belong to the description, which the
    // read leaves alone, so after such a read the number does not tell which description the shape
    // holds.
    EXPECT_EQ(star->GetShapeType(), 0);
    EXPECT_EQ(star->GetTypeName(), name);
    EXPECT_EQ(star->GetHandleCount(), handles);
}

TEST(QShapeDo, CopyTakesItsOwnDescription)
{
    CPtr<CQShapeDo> source = Shape(5, CRect(0, 0, 8000, 4000));
    const CRect box = OutlineBox(*source);
    CQShapeDo copy;
    copy.CopyFrom(source.get());
    // The source is changed only after the copy was made. If both objects shared one description,
    // the copy would now show type 1 or another outline.
    source->SetHandleValue(0, 0);
    source->SetShapeType(1);
    EXPECT_EQ(copy.GetShapeType(), 5);
    EXPECT_FALSE(copy.GetShapeInfo().HasChangedHandles(-1));
    EXPECT_EQ(OutlineBox(copy), box);
}

// ---- Type groups ----

TEST(QsGroupDo, GroupsOfferTheirTypes)
{
    struct Case {
        const char* name;
        CPtr<CQShapeDo> shape;
        int count;
        int index;
        int type;
    };
    // A position in a group's list is not always the type number. In group 2, positions 0 to 5
    // lead to types from 26 to 31, while position 6 gives 6 again. In group 3, position 2 gives
    // 36, which is above the last preset.
    const Case kCases[] = {
        {"group 1", CPtr<CQShapeDo>(MakePtr<CQsGroup1Do>()), 25, 3, 3},
        {"group 2 first", CPtr<CQShapeDo>(MakePtr<CQsGroup2Do>()), 34, 0, 26},
        {"group 2 last offered", CPtr<CQShapeDo>(MakePtr<CQsGroup2Do>()), 34, 5, 31},
        {"group 2 beyond", CPtr<CQShapeDo>(MakePtr<CQsGroup2Do>()), 34, 6, 6},
        {"group 3", CPtr<CQShapeDo>(MakePtr<CQsGroup3Do>()), 34, 2, 36},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shape->GetShapeTypeCount(), c.count);
        EXPECT_EQ(c.shape->GetShapeTypeAt(c.index), c.type);
    }
}

TEST(QsGroupDo, Group3TypesAreTakenAsTheLastPreset)
{
    CQsGroup3Do shape;
    // The types of this group lie above 33, so SetShapeType takes them as the last preset, just as
    // it does with 40 on a plain shape.
    shape.SetShapeType(shape.GetShapeTypeAt(0));
    EXPECT_EQ(shape.GetShapeType(), 33);
}

TEST(QsGroupDo, Group1WithNegativeTypeKeepsTheRectangle)
{
    // A negative type leaves the shape as a new one starts, with type 0 and one handle at 0. A
    // valid type is applied at once by the constructor.
    CQsGroup1Do shape(-1);
    EXPECT_EQ(shape.GetShapeType(), 0);
    ASSERT_EQ(shape.GetHandleCount(), 1);
    EXPECT_EQ(shape.GetHandleValue(0), 0);
    CQsGroup1Do star(5);
    EXPECT_EQ(star.GetShapeType(), 5);
}

TEST(QsGroupDo, Group2RoundTripsAsItsOwnClass)
{
    CPtr<CQShapeDo> shape = MakePtr<CQsGroup2Do>();
    shape->SetShapeType(28);
    shape->FitShapeToRect(CRect(0, 0, 9000, 6000), kIdentity);
    for (int i = 0; i < shape->GetHandleCount(); ++i)
        shape->SetHandleValue(i, shape->GetShapeInfo().GetHandle(i).range / 5);
    Tree tree;
    tree.Write(*shape);
    // Asking for the derived class makes the read fail if the node had been written under the name
    // of the base class, even though the shape is held through a base pointer here.
    CPtr<CQsGroup2Do> back = ReadBack<CQsGroup2Do>(tree);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetRuntimeClassName(), QStringLiteral("CQsGroup2Do"));
    EXPECT_EQ(back->GetShapeType(), 28);
    EXPECT_EQ(Handles(*back), Handles(*shape));
}

// ---- Key points ----

namespace {

// Orders points by x and then by y, so that two sets of nodes can be compared when they hold the
// same points in a different order.
std::vector<CPoint> Sorted(std::vector<CPoint> points)
{
    std::sort(points.begin(), points.end(), [](const CPoint& a, const CPoint& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    return points;
}

std::vector<CPoint> Nodes(CQShapeDo& shape)
{
    O2DArrayPoint points;
    shape.GetKeyPoints(points);
    return points.GetData();
}

} // namespace

TEST(QShapeDo, KeyPointsFollowTheTransform)
{
    for (const int type : {0, 3, 10, 13}) {
        SCOPED_TRACE(type);
        CPtr<CQShapeDo> shape = Shape(type);
        std::vector<CPoint> expected = Nodes(*shape);
        // A move must not reorder the nodes, so the lists are compared unsorted, point by point.
        for (CPoint& p : expected)
            p = CPoint(p.x + 300, p.y - 700);
        shape->Transform(O2DLtGeneral(1, 0, 300, 0, 1, -700));
        EXPECT_EQ(Nodes(*shape), expected);
    }
}

TEST(QShapeDo, DonutKeyPointsEndWithTheBoxCorners)
{
    CPtr<CQShapeDo> donut = Shape(10, CRect(0, 0, 8000, 6000));
    const std::vector<CPoint> points = Nodes(*donut);
    // At least five points are needed before the code steps back from the end; with fewer, the
    // iterator and the unsigned index below would run out of range.
    ASSERT_GE(points.size(), 5u);
    const std::vector<CPoint> corners(points.end() - 4, points.end());
    // The corners come as two diagonal pairs, left-top with right-bottom and then right-top with
    // left-bottom. The point before them is the centre, half of 8000 by 6000.
    EXPECT_EQ(corners, (std::vector<CPoint>{CPoint(0, 0), CPoint(8000, 6000), CPoint(8000, 0), CPoint(0, 6000)}));
    EXPECT_EQ(points[points.size() - 5], CPoint(4000, 3000));
}

TEST(QShapeDo, ReversedFitRectangleMirrorsTheNodes)
{
    const int arrow = 3;
    CPtr<CQShapeDo> plain = Shape(arrow, CRect(0, 0, 10000, 5000));
    // Top and bottom are swapped, so each node at y should appear at 5000 - y. Mirroring may
    // change the order in which the nodes are listed, hence the sorting below.
    CPtr<CQShapeDo> mirrored = Shape(arrow, CRect(0, 5000, 10000, 0));
    std::vector<CPoint> expected = Nodes(*plain);
    for (CPoint& p : expected)
        p.y = 5000 - p.y;
    // For a shape that is symmetric from top to bottom, the mirrored nodes would equal the plain
    // ones and the next check would prove nothing.
    ASSERT_NE(Sorted(Nodes(*plain)), Sorted(expected));   // the arrow points one way
    EXPECT_EQ(Sorted(Nodes(*mirrored)), Sorted(expected));
}

// ---- Frame and handle tracks ----

TEST(QShapeDo, FrameAndTrackRectanglesStayInTheDescriptionSpace)
{
    CPtr<CQShapeDo> shape = Shape(0, CRect(0, 0, 300, 200));
    shape->Transform(O2DLtGeneral(1, 0, 5000, 0, 1, 5000));
    // The 300 by 200 shape is described as 30000 by 20000, and the frame shows neither the scale
    // of 0.01 nor the move by 5000.
    EXPECT_EQ(shape->GetFrameRect(), CRect(0, 0, 30000, 20000));
    EXPECT_EQ(shape->GetHandleTrackRect(), CRect(0, 0, 30000, 20000));

    const OrvexGDI::CLineStyleSolid line(1001);
    shape->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    // Half of 1001 is 500.5, which is rounded up to 501 on every side. An odd width is used so
    // that rounding down, to 500, would be noticed.
    EXPECT_EQ(shape->GetHandleTrackRect(), CRect(-501, -501, 30501, 20501));
    const CRect lined = shape->GetFrameRect(true);
    EXPECT_LE(lined.left, -500);
    EXPECT_GE(lined.right, 30500);
}

// A shape asked for its bounds while they are stale answers them without working out its line's reach; the
// bounds, and the line and drawing bounds worked out afterwards, are those of a full recompute.
TEST(QShapeDo, StaleBoundsAnsweredAloneMatchAFullRecompute)
{
    struct Case {
        int type;
        CRect rect;
        int angle;
        double width;
        int join;
        int cap;
        int lineEnd;
    };
    const Case cases[] = {
        {0, CRect(0, 0, 2000, 2000), 0, 1000.0, OrvexGDI::CLineStyle::JoinRound, OrvexGDI::CLineStyle::CapButt, 0},
        {0, CRect(-500, 300, 7000, 2500), 3000, 2500.0, OrvexGDI::CLineStyle::JoinMitre,
         OrvexGDI::CLineStyle::CapSquare, 0},
        {1, CRect(100, 100, 5100, 3100), 0, 400.0, OrvexGDI::CLineStyle::JoinBevel, OrvexGDI::CLineStyle::CapRound,
         1},
        {2, CRect(0, 0, 300, 9000), 4500, 6000.0, OrvexGDI::CLineStyle::JoinRound,
         OrvexGDI::CLineStyle::CapProjecting, 2},
        {5, CRect(-9000, -9000, 9000, 9000), 0, 0.0, OrvexGDI::CLineStyle::JoinMitre, OrvexGDI::CLineStyle::CapButt,
         0},
        {9, CRect(20, 40, 820, 60), 9000, 1000.0, OrvexGDI::CLineStyle::JoinRound, OrvexGDI::CLineStyle::CapRound,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " width " << c.width);
        OrvexGDI::CLineStyleSolid line(c.width);
        line.SetJoin(c.join);
        line.SetCap(c.cap);
        line.SetStartLineEnd(c.lineEnd);
        line.SetFinishLineEnd(c.lineEnd);
        // Builds a new shape on each call, with the same type, place and line. The two shapes
        // below differ only in which bounds they are asked for first, so any difference in the
        // results comes from that order.
        const auto make = [&] {
            CPtr<CQShapeDo> shape = Shape(c.type, c.rect);
            if (c.angle)
                shape->RotateBy(c.angle);
            shape->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
            return shape;
        };
        // The full recompute, first asked for the line bounds.
        CPtr<CQShapeDo> full = make();
        const CRect lineBounds = full->GetLineBounds();
        const CRect renderBounds = full->GetRenderBounds();
        const CRect bounds = full->GetBounds();
        // The shape's bounds first, while stale.
        CPtr<CQShapeDo> alone = make();
        EXPECT_EQ(alone->GetBounds(), bounds);
        EXPECT_EQ(alone->GetLineBounds(), lineBounds);
        EXPECT_EQ(alone->GetRenderBounds(), renderBounds);
        // The bounds are asked for again because the line bounds have been worked out in between,
        // and that must not change the earlier answer.
        EXPECT_EQ(alone->GetBounds(), bounds);
        EXPECT_EQ(alone->GetGeometricBounds(), bounds);
    }
}

// Bounds answered while stale follow every change of the shape: a move, a new type, a new line.
TEST(QShapeDo, StaleBoundsFollowTheShapeAfterEachChange)
{
    CPtr<CQShapeDo> shape = Shape(0, CRect(0, 0, 2000, 2000));
    // Asking here means the shape has answered once before it is moved, so an old answer kept by
    // mistake would be seen in the next check.
    const CRect before = shape->GetBounds();
    shape->Transform(O2DLtGeneral(1.0, 0.0, 5000.0, 0.0, 1.0, -700.0));
    EXPECT_EQ(shape->GetBounds(), CRect(before.left + 5000, before.top - 700, before.right + 5000,
                                        before.bottom - 700));
    shape->SetShapeType(2);
    const CRect typed = shape->GetBounds();
    CPtr<CQShapeDo> twin = Shape(0, CRect(0, 0, 2000, 2000));
    twin->Transform(O2DLtGeneral(1.0, 0.0, 5000.0, 0.0, 1.0, -700.0));
    twin->SetShapeType(2);
    // The twin goes through the same steps but is asked for its line bounds first, which makes it
    // the full recompute that the bounds answered alone are measured against.
    twin->GetLineBounds();
    EXPECT_EQ(typed, twin->GetBounds());
    OrvexGDI::CLineStyleSolid wide(3000.0);
    shape->SetLineStyle(&wide, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    // The 3000 wide line must leave the plain bounds as they were; only the line bounds asked for
    // next may reach further out.
    EXPECT_EQ(shape->GetBounds(), typed);
    const CRect lined = shape->GetLineBounds();
    EXPECT_LT(lined.left, typed.left);
    EXPECT_GT(lined.bottom, typed.bottom);
}
