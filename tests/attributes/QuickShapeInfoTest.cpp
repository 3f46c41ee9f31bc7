// The shared model of quick-shape descriptions: the preset types, handles, reset, clone, outline points and
// persistence into the owner's property node.
#include "QuickShapeTestSupport.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

using namespace QuickShapeTest;

namespace {

using H = CQuickShapeInfo::Handle;
constexpr int L = CQuickShapeInfo::kLeft;
constexpr int T = CQuickShapeInfo::kTop;
constexpr int R = CQuickShapeInfo::kRight;
constexpr int B = CQuickShapeInfo::kBottom;

// One row of expectations for a type: the names, the flags and the handles in index order.
struct PresetCase {
    const char* className;
    int nameId;
    const char* name;
    bool closed;
    bool filled;
    std::vector<H> handles;   // side and range; values are 0 after construction
};

// The position of a row is the type number passed to Create, so rows must stay in this order. The
// name ids cannot replace it: the frame is type 25 with 2203, while the web after it has 1671.
const std::vector<PresetCase>& presets()
{
    static const std::vector<PresetCase> kPresets = {
        {"CQuickShapeRectangle", 1646, "Quick Rectangle", true, true, {{L, 1000}}},
        {"CQuickShapeEllipse", 1647, "Quick Ellipse", true, true, {{L, 36000}, {R, 36000}}},
        {"CQuickShapePolygon", 1648, "Quick Polygon", true, true, {{T, 27}, {R, 36000}}},
        {"CQuickShapeArrow", 1649, "Quick Arrow", true, true, {{L, 1000}, {B, 1000}, {R, 1000}}},
        {"CQuickShapeDoubleArrow", 1650, "Quick Double Arrow", true, true, {{L, 1000}, {B, 1000}, {R, 1000}}},
        {"CQuickShapeStar", 1651, "Quick Star", true, true, {{T, 30}, {R, 1000}, {L, 1000}, {B, 18000}}},
        {"CQuickShapeSpiral", 1652, "Quick Spiral", true, true, {{B, 106000}, {T, 4}}},
        {"CQuickShapeZigZag", 1653, "Quick ZigZag", true, true, {{T, 30}, {L, 1000}, {R, 1000}}},
        {"CQuickShapeWave", 1654, "Quick Wave", true, true, {{T, 20}, {L, 1000}, {R, 1000}}},
        {"CQuickShapeFace", 1655, "Quick Face", true, true, {{B, 1000}}},
        {"CQuickShapeDonut", 1656, "Quick Donut", true, true, {{L, 36000}, {T, 1000}, {R, 36000}}},
        {"CQuickShapeGrid", 1657, "Quick Grid", true, false, {{L, 25}, {T, 25}}},
        {"CQuickShapeComb", 1658, "Quick Comb", false, false, {{L, 1000}, {T, 100}}},
        {"CQuickShapeHeart", 1659, "Quick Heart", true, true, {{L, 1000}}},
        {"CQuickShapeClock", 1660, "Quick Clock", true, true, {{L, 60}, {R, 60}}},
        {"CQuickShapeCube", 1661, "Quick Cube", true, true, {{L, 1000}}},
        {"CQuickShapeCylinder", 1662, "Quick Cylinder", true, true, {{L, 1000}}},
        {"CQuickShapeCorner", 1663, "Quick Corner", true, true, {{T, 1000}, {R, 1000}, {B, 1000}}},
        {"CQuickShapeTee", 1664, "Quick Tee", true, true, {{B, 1000}, {R, 1000}, {T, 1000}}},
        {"CQuickShapeCross", 1665, "Quick Cross", true, true, {{B, 1000}, {R, 1000}, {T, 1000}}},
        {"CQuickShapeSpeech", 1666, "Quick Speech", true, true, {{B, 1000}}},
        {"CQuickShapeThought", 1667, "Quick Thought", true, true, {{B, 1000}, {T, 10}}},
        {"CQuickShapeThermo", 1668, "Quick Thermo", true, true, {{L, 1000}, {R, 10}}},
        {"CQuickShapeMoon", 1669, "Quick Moon", true, true, {{B, 1000}}},
        {"CQuickShapeGrill", 1670, "Quick Grill", true, true, {{T, 20}, {B, 8}}},
        {"CQuickShapeFrame", 2203, "Quick Frame", true, true, {{L, 1000}, {B, 1000}, {R, 1000}}},
        {"CQuickShapeWeb", 1671, "Quick Web", false, false, {{T, 18}, {L, 36000}, {B, 28}}},
        {"CQuickShapeTear", 1672, "Quick Tear", true, true, {{T, 100}}},
        {"CQuickShapeCloud", 1673, "Quick Cloud", true, true, {{T, 10}}},
        {"CQuickShapeChevron", 1674, "Quick Chevron", true, true, {{L, 50}, {R, 50}}},
        {"CQuickShapeBadge", 1675, "Quick Badge", true, true, {{T, 4}}},
        {"CQuickShapePetal", 1676, "Quick Petal", true, true, {{T, 30}, {L, 1000}, {R, 1000}, {B, 1000}}},
        {"CQuickCog", 2809, "Quick Cog", true, true, {{T, 30}, {R, 1000}, {L, 1000}, {B, 2}}},
        {"CQuickShapePhenakistoscope", 50111, "Quick Phenakistoscope", true, true, {{L, 5}, {R, 95}, {T, 18}}},
    };
    return kPresets;
}

TEST(QuickShapeInfo, EveryPresetTypeMakesItsKindWithItsHandlesAtZero)
{
    // This must stop the test on a mismatch, because the loop below indexes the table by type
    // without a further bounds check.
    ASSERT_EQ(presets().size(), size_t(CQuickShapeInfo::kTypeCount));
    for (int type = 0; type < CQuickShapeInfo::kTypeCount; ++type) {
        const PresetCase& c = presets()[static_cast<size_t>(type)];
        SCOPED_TRACE(c.className);
        const std::unique_ptr<CQuickShapeInfo> shape = CQuickShapeInfo::Create(type);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->GetRuntimeClassName().toStdString(), c.className);
        // A shape must also be able to make a fresh one of its own kind, which is checked apart
        // from the lookup by type number.
        EXPECT_EQ(shape->CreateNew()->GetRuntimeClassName().toStdString(), c.className);
        EXPECT_EQ(shape->GetDefaultNameId(), c.nameId);
        EXPECT_EQ(CQuickShapeInfo::GetTypeName(type).toStdString(), c.name);
        EXPECT_EQ(shape->IsClosed(), c.closed);
        EXPECT_EQ(shape->IsFilledByDefault(), c.filled);
        // Equal counts are required before the loop, which uses the shape's count to index the
        // expected handles.
        ASSERT_EQ(shape->GetHandleCount(), static_cast<int>(c.handles.size()));
        for (int i = 0; i < shape->GetHandleCount(); ++i)
            EXPECT_EQ(shape->GetHandle(i), c.handles[static_cast<size_t>(i)]) << "handle " << i;
        EXPECT_EQ(shape->GetFitRect(), CRect());
        EXPECT_EQ(shape->GetTrueWidth(), 0);
        EXPECT_FALSE(shape->GetLockGeometry());
    }
}

TEST(QuickShapeInfo, ATypeOutsideTheTableIsAFailedCheckFromTheModel)
{
    // The recorder collects the source file of each failed check, so the test can tell how many
    // there were and that the model raised them.
    CheckRecorder checks;
    // Valid types are 0 to 33, so 34 and -1 are the nearest numbers on either side of the table.
    EXPECT_EQ(CQuickShapeInfo::Create(34), nullptr);
    EXPECT_EQ(CQuickShapeInfo::Create(-1), nullptr);
    EXPECT_TRUE(CQuickShapeInfo::GetTypeName(34).isEmpty());
    // Two refused Create calls and one refused GetTypeName call make three entries.
    ASSERT_EQ(checks.files.size(), 3u);
    for (const QString& file : checks.files)
        EXPECT_EQ(file, QStringLiteral("QuickShapeInfo.cpp"));
}

TEST(QuickShapeInfo, AHandleDefaultBeyondTheKindIsAFailedCheckExceptForTheFrame)
{
    for (int type = 0; type < CQuickShapeInfo::kTypeCount; ++type) {
        SCOPED_TRACE(type);
        const std::unique_ptr<CQuickShapeInfo> shape = CQuickShapeInfo::Create(type);
        // The recorder starts after Create, so that only the GetHandleDefault call below can add
        // to it.
        CheckRecorder checks;
        // The count itself is the first index past the last handle. The answer is 0 for every
        // kind, whether or not a check fails.
        EXPECT_EQ(shape->GetHandleDefault(shape->GetHandleCount()), 0);
        // Type 25 is the frame, which answers 0 for an index beyond its handles without failing a
        // check.
        if (type == 25) {
            EXPECT_TRUE(checks.files.empty());
        } else {
            ASSERT_EQ(checks.files.size(), 1u);
            EXPECT_EQ(checks.files[0], QStringLiteral("QuickShapeInfo.cpp"));
        }
    }
}

TEST(QuickShapeInfo, ResetAndChangedHandlesFollowTheDefaults)
{
    // Type 5 is the star, with four handles. In the calls below, -1 addresses all handles and any
    // other number just one.
    const std::unique_ptr<CQuickShapeInfo> star = CQuickShapeInfo::Create(5);
    EXPECT_TRUE(star->HasChangedHandles(-1)) << "values stay 0 until reset";
    star->ResetHandles(-1);
    EXPECT_FALSE(star->HasChangedHandles(-1));
    // A change to handle 2 must show in the question about all handles and in the one about handle
    // 2, but not in the one about its neighbour.
    star->SetHandleValue(2, 100);
    EXPECT_TRUE(star->HasChangedHandles(-1));
    EXPECT_TRUE(star->HasChangedHandles(2));
    EXPECT_FALSE(star->HasChangedHandles(1));
    // Resetting the single handle brings back its default of 526, and since nothing else was
    // changed the whole shape counts as unchanged again.
    star->ResetHandles(2);
    EXPECT_EQ(star->GetHandle(2).value, 526);
    EXPECT_FALSE(star->HasChangedHandles(-1));
}

TEST(QuickShapeInfo, SetHandleValueStoresTheValueUnclamped)
{
    const std::unique_ptr<CQuickShapeInfo> rect = CQuickShapeInfo::Create(0);
    // The range of this handle is 1000, and 5000 still goes in as given. Callers of SetHandleValue
    // therefore have to keep to the range themselves, unlike SetProperties, which clamps what it
    // reads.
    rect->SetHandleValue(0, 5000);
    EXPECT_EQ(rect->GetHandle(0).value, 5000);
}

TEST(QuickShapeInfo, CloneKeepsHandlesSizeFitRectangleAndLock)
{
    const std::unique_ptr<CQuickShapeInfo> rect = Shape(0, CRect(10, 20, 310, 220), {123});
    // The true size is ten times the fit rectangle and the lock size equals it, so a copy that
    // derived the true size from the rectangle would be noticed.
    rect->SetTrueSize(3000, 2000);
    rect->SetLockGeometry(true);
    rect->SetLockSize(CSize(300, 200));
    const std::unique_ptr<CQuickShapeInfo> copy = rect->Clone();
    EXPECT_EQ(copy->GetRuntimeClassName(), QStringLiteral("CQuickShapeRectangle"));
    // The comparison covers side, range and value together.
    EXPECT_EQ(copy->GetHandle(0), (H{L, 1000, 123}));
    EXPECT_EQ(copy->GetFitRect(), CRect(10, 20, 310, 220));
    EXPECT_EQ(copy->GetTrueWidth(), 3000);
    EXPECT_EQ(copy->GetTrueHeight(), 2000);
    EXPECT_TRUE(copy->GetLockGeometry());
    EXPECT_EQ(copy->GetLockSize(), CSize(300, 200));
    EXPECT_EQ(Outline(*copy), Outline(*rect));
}

TEST(QuickShapeInfo, OutlinePointsAreTheNodesWithoutTheClosingCopy)
{
    O2DArrayPoint plain;
    // The value 500 gives sharp corners here and 0 gives the roundest. The closed curve returns to
    // (0, 0), but that repeated point must not appear in the list.
    Shape(0, CRect(0, 0, 100, 50), {500})->GetOutlinePoints(plain);
    EXPECT_EQ(plain, (O2DArrayPoint{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));

    // A rounded corner's control points stay out; an open curve keeps its last node.
    O2DArrayPoint rounded;
    // The corner radius is 25, half the height of 50, so the arcs on the left and right meet at y
    // = 25. Their shared nodes are listed once, which leaves six points instead of eight.
    Shape(0, CRect(0, 0, 100, 50), {0})->GetOutlinePoints(rounded);
    EXPECT_EQ(rounded, (O2DArrayPoint{{0, 25}, {25, 0}, {75, 0}, {100, 25}, {75, 50}, {25, 50}}));
    O2DArrayPoint comb;
    // The first four nodes are the open frame. The tooth count of 0 still draws one tooth in the
    // middle, and its length of 500 is half the height: from y = 50 up to y = 25.
    Shape(12, CRect(0, 0, 100, 50), {500, 0})->GetOutlinePoints(comb);
    EXPECT_EQ(comb, (O2DArrayPoint{{0, 0}, {0, 50}, {100, 50}, {100, 0}, {50, 50}, {50, 25}}));
}

// Zero counts, full ranges, empty and very large rectangles: every kind builds without a failed check.
TEST(QuickShapeInfo, EveryKindBuildsAtTheEndsOfItsRangesAndOnDegenerateRectangles)
{
    // The large rectangle is 10,000,000 by 8,000,000, which makes products of a size and a handle
    // value exceed 32 bits, while the 30000 by 600 one is fifty times as wide as it is high.
    const CRect kFits[] = {CRect(), CRect(0, 0, 1, 1), CRect(0, 0, 30000, 600),
                           CRect(-5000000, -4000000, 5000000, 4000000)};
    for (int type = 0; type < CQuickShapeInfo::kTypeCount; ++type) {
        // Pass 0 puts all handles at 0, pass 1 puts them at their range, and pass 2 alternates.
        // The star, for instance, gets 30, 0, 1000, 0 in pass 2, which pairs a high count with an
        // empty measure.
        for (int ends = 0; ends < 3; ++ends) {
            for (const CRect& fit : kFits) {
                SCOPED_TRACE(testing::Message() << "type " << type << " ends " << ends << " width " << fit.Width());
                const std::unique_ptr<CQuickShapeInfo> shape = CQuickShapeInfo::Create(type);
                shape->SetFitRect(fit);
                for (int i = 0; i < shape->GetHandleCount(); ++i) {
                    // The range is read from the shape itself, so a new handle or a changed range
                    // is covered without touching this test.
                    const int range = shape->GetHandle(i).range;
                    shape->SetHandleValue(i, ends == 0 ? 0 : ends == 1 ? range : (i % 2 == 0 ? range : 0));
                }
                // Recording begins once the shape is set up, so only building the outline and
                // listing its points are judged.
                CheckRecorder checks;
                O2DPolyPolyCurve outline;
                shape->BuildOutline(outline);
                O2DArrayPoint points;
                shape->GetOutlinePoints(points);
                EXPECT_TRUE(checks.files.empty());
                // The bound catches a kind whose number of points grows with the size of the
                // rectangle instead of with its handles.
                EXPECT_LE(points.GetSize(), 100000);
            }
        }
    }
}

TEST(QuickShapeInfo, OutlineUtilitiesBuildWholeEllipsesRectanglesAndClockwiseArcs)
{
    // The utility takes the two radii and the centre, and must give the same nodes as the test
    // helper's ellipse.
    EXPECT_EQ(Describe(*CQuickShapeInfo::NewEllipseCurve(30, 20, {100, 50})), Describe(Ellipse(30, 20, 100, 50).Get()));
    // The corners are used as passed, without sorting: x runs from 40 to 20, so the curve starts
    // at the top right and goes left first. The closing point repeats the start.
    EXPECT_EQ(Describe(*CQuickShapeInfo::NewRectCurve(40, 10, 20, 30)),
              "closed: 40,10/11 20,10/11 20,30/11 40,30/11 40,10/11");
    // A quarter from 12 o'clock clockwise to 3 o'clock.
    O2DCurve arc;
    // Here angles count clockwise from 12 o'clock, while the helper's Arc counts counterclockwise
    // from 3 o'clock. Start 0 therefore matches 45000, a quarter turn plus a full one, and a sweep
    // of 9000 matches -9000.
    CQuickShapeInfo::AppendClockwiseArc(arc, 100, 100, 0, 9000, 0, 0);
    EXPECT_EQ(arc.GetFirstPoint(), CPoint(0, -100));
    EXPECT_EQ(arc.GetLastPoint(), CPoint(100, 0));
    EXPECT_EQ(Describe(arc), Describe(Curve().Arc(100, 100, 45000, -9000, 0, 0).Get()));
}

// ---- Persistence ----

class QuickShapePersistence : public ::testing::Test {
protected:
    // Both switches are set before the fork is taken. The first decides whether default values are
    // written, the second whether a reader resets what is absent. Each call replaces the session
    // in the fixture, so finish with one node before asking for another.
    IClassProperty* NewNode(bool writesDefaults, bool resetsMissing)
    {
        m_session = OCClassPropertySession::Create();
        m_session->SetWritesDefaults(writesDefaults);
        m_session->SetResetsMissing(resetsMissing);
        return m_session->GetFork("shape", true);
    }
    // The values are listed in the order in which the node holds them, so tests can compare the
    // order of writing too. The cast is unchecked and relies on the node coming from a session
    // made by NewNode.
    static std::vector<QString> Keys(IClassProperty* node)
    {
        std::vector<QString> keys;
        for (const OCClassPropertyNode::Value& v : static_cast<OCClassPropertyNode*>(node)->GetValues())
            keys.push_back(*v.name);
        return keys;
    }
    // Both a missing key and a value that does not convert give -12345, so no test should expect
    // that number as a real value.
    static int Int(IClassProperty* node, const char* key)
    {
        CVariant v;
        qint32 n = -12345;
        return node->GetValue(key, v) && v.ToInt32(n) ? n : -12345;
    }

    // The tests hold plain node pointers, so the session is kept here for as long as they use
    // them.
    CPtr<OCClassPropertySession> m_session;
};

TEST_F(QuickShapePersistence, KeysAreWrittenInOrderSkippingSizesThatMatchTheFitRectangle)
{
    const std::unique_ptr<CQuickShapeInfo> arrow = Shape(3, CRect(0, 0, 400, 300), {10, 20, 30});
    // The true size equals the 400 by 300 fit rectangle, which is why the expected keys contain
    // neither TrueWidth nor TrueHeight. LockSize, which is not set here, is absent as well.
    arrow->SetTrueSize(400, 300);
    IClassProperty* node = NewNode(false, true);
    ASSERT_TRUE(arrow->GetProperties(node));
    const std::vector<QString> expected = {"FitRect", "LockGeometry", "Range_0", "Position_0",
                                           "Range_1", "Position_1",   "Range_2", "Position_2"};
    EXPECT_EQ(Keys(node), expected);
    EXPECT_EQ(Int(node, "Position_2"), 30);

    const std::unique_ptr<CQuickShapeInfo> read = CQuickShapeInfo::Create(3);
    // A true size of 1 by 1 cannot be mistaken for the result: with the keys absent, a resetting
    // reader has to replace it by the size of the fit rectangle it has just read.
    read->SetTrueSize(1, 1);
    ASSERT_TRUE(read->SetProperties(node));
    EXPECT_EQ(read->GetFitRect(), CRect(0, 0, 400, 300));
    EXPECT_EQ(read->GetTrueWidth(), 400) << "restored from the fit rectangle";
    EXPECT_EQ(read->GetTrueHeight(), 300);
    EXPECT_EQ(read->GetHandle(1).value, 20);
}

TEST_F(QuickShapePersistence, AWriterOfDefaultsWritesEveryKeyAndTheyReadBack)
{
    const std::unique_ptr<CQuickShapeInfo> rect = Shape(0, CRect(5, 6, 105, 56), {700});
    // The rectangle is 100 by 50 and so is the true size. A writer of defaults must store these
    // redundant values all the same.
    rect->SetTrueSize(100, 50);
    IClassProperty* node = NewNode(true, true);
    rect->GetProperties(node);
    const std::vector<QString> expected = {"FitRect", "TrueWidth", "TrueHeight", "LockGeometry", "LockSize",
                                           "Range_0", "Position_0"};
    EXPECT_EQ(Keys(node), expected);

    // Now each of these values differs from its default, so even a writer that skips defaults has
    // to store it.
    rect->SetTrueSize(7000, 3000);
    rect->SetLockGeometry(true);
    rect->SetLockSize(CSize(80, 40));
    // This reader does not reset, so 7000 and 3000 can only come from the stored keys and not from
    // the fit rectangle's 100 by 50.
    IClassProperty* full = NewNode(false, false);
    rect->GetProperties(full);
    const std::unique_ptr<CQuickShapeInfo> read = CQuickShapeInfo::Create(0);
    read->SetProperties(full);
    EXPECT_EQ(read->GetTrueWidth(), 7000);
    EXPECT_EQ(read->GetTrueHeight(), 3000);
    EXPECT_TRUE(read->GetLockGeometry());
    EXPECT_EQ(read->GetLockSize(), CSize(80, 40));
    EXPECT_EQ(read->GetHandle(0).value, 700);
}

TEST_F(QuickShapePersistence, MissingKeysResetOnlyWhenTheReaderResets)
{
    // Both readers start from the same shape, in which each property has a value that a reset
    // would change. The true size of 50 by 60 also differs from the rectangle's 2 by 2.
    const auto prepared = [] {
        std::unique_ptr<CQuickShapeInfo> rect = Shape(0, CRect(1, 2, 3, 4), {600});
        rect->SetTrueSize(50, 60);
        rect->SetLockGeometry(true);
        rect->SetLockSize(CSize(7, 8));
        return rect;
    };
    std::unique_ptr<CQuickShapeInfo> kept = prepared();
    // The node is empty, so whatever changes in the shape comes from the reader's switch alone.
    kept->SetProperties(NewNode(false, false));
    EXPECT_EQ(kept->GetFitRect(), CRect(1, 2, 3, 4));
    EXPECT_EQ(kept->GetTrueWidth(), 50);
    EXPECT_TRUE(kept->GetLockGeometry());
    EXPECT_EQ(kept->GetLockSize(), CSize(7, 8));

    std::unique_ptr<CQuickShapeInfo> reset = prepared();
    // Reading succeeds although the node has no keys at all. The true size falls back to the size
    // of the reset rectangle, which is 0 by 0.
    EXPECT_TRUE(reset->SetProperties(NewNode(false, true)));
    EXPECT_EQ(reset->GetFitRect(), CRect());
    EXPECT_EQ(reset->GetTrueWidth(), 0);
    EXPECT_EQ(reset->GetTrueHeight(), 0);
    EXPECT_FALSE(reset->GetLockGeometry());
    EXPECT_EQ(reset->GetLockSize(), CSize());
    EXPECT_EQ(reset->GetHandle(0), (H{L, 1000, 600})) << "absent range and position are kept even so";
}

TEST_F(QuickShapePersistence, APositionWithoutARangeKeepsTheKindsRange)
{
    IClassProperty* node = NewNode(false, true);
    // Only the position is stored. It must be taken with the polygon's own range of 27, in which
    // 17 lies.
    node->PutValue("Position_0", CVariant(qint32(17)));
    const std::unique_ptr<CQuickShapeInfo> polygon = CQuickShapeInfo::Create(2);
    polygon->SetProperties(node);
    EXPECT_EQ(polygon->GetHandle(0), (H{T, 27, 17}));
}

// A damaged or hostile file must not make the outline run away or break the value's bounds.
TEST_F(QuickShapePersistence, StoredRangesBeyondTheKindsAndValuesOutsideTheirRangeAreNotTaken)
{
    IClassProperty* node = NewNode(false, true);
    // The polygon's first range is 27, so the stored one is refused and the position is clamped to
    // 27. The second range may shrink from 36000 to 18000, and its position of -5 is raised to 0.
    node->PutValue("Range_0", CVariant(qint32(2000000000)));
    node->PutValue("Position_0", CVariant(qint32(2000000000)));
    node->PutValue("Range_1", CVariant(qint32(18000)));
    node->PutValue("Position_1", CVariant(qint32(-5)));
    const std::unique_ptr<CQuickShapeInfo> polygon = CQuickShapeInfo::Create(2);
    polygon->SetProperties(node);
    EXPECT_EQ(polygon->GetHandle(0), (H{T, 27, 27}));
    EXPECT_EQ(polygon->GetHandle(1), (H{R, 18000, 0})) << "a smaller range is taken";

    IClassProperty* zero = NewNode(false, true);
    // A range of 0 is refused as well, although it is below the kind's own. The zigzag keeps its
    // 30.
    zero->PutValue("Range_0", CVariant(qint32(0)));
    const std::unique_ptr<CQuickShapeInfo> zigzag = CQuickShapeInfo::Create(7);
    zigzag->SetProperties(zero);
    EXPECT_EQ(zigzag->GetHandle(0).range, 30);
}

// A rectangle from INT_MIN to INT_MAX has a width that 32 bits cannot hold: it is refused as a whole, and a
// reader that resets takes the empty rectangle and its sizes instead.
TEST_F(QuickShapePersistence, AFitRectangleTooWideOrTallToMeasureIsRefused)
{
    // The first two span 4294967295 across or down, the third is the same span reversed and so
    // negative, and the last has bounds that each fit 32 bits but lie 4000000000 apart.
    const char* const kRects[] = {"-2147483648,0,2147483647,10", "0,-2147483648,10,2147483647",
                                  "2147483647,0,-2147483648,10", "-2000000000,0,2000000000,10"};
    for (const char* text : kRects) {
        SCOPED_TRACE(text);
        IClassProperty* node = NewNode(false, true);
        node->PutValue("FitRect", CVariant(text));
        const std::unique_ptr<CQuickShapeInfo> rect = CQuickShapeInfo::Create(0);
        rect->SetProperties(node);
        EXPECT_EQ(rect->GetFitRect(), CRect());
        EXPECT_EQ(rect->GetTrueWidth(), 0);
        EXPECT_EQ(rect->GetTrueHeight(), 0);
    }
    IClassProperty* widest = NewNode(false, true);
    // The distance is 1073741823 + 1073741824 = 2147483647, the largest signed 32-bit number, in
    // both directions. One unit more would be refused.
    widest->PutValue("FitRect", CVariant("-1073741824,-1073741824,1073741823,1073741823"));
    const std::unique_ptr<CQuickShapeInfo> rect = CQuickShapeInfo::Create(0);
    rect->SetProperties(widest);
    EXPECT_EQ(rect->GetTrueWidth(), 2147483647) << "the widest rectangle that fits is taken";
}

TEST_F(QuickShapePersistence, ANullNodeFailsBothWays)
{
    const std::unique_ptr<CQuickShapeInfo> rect = CQuickShapeInfo::Create(0);
    // A missing node is reported through the return value in both directions, and neither call may
    // dereference it.
    EXPECT_FALSE(rect->GetProperties(nullptr));
    EXPECT_FALSE(rect->SetProperties(nullptr));
}

} // namespace
