// The snapping manager: each kind of candidate, the order in which equal candidates win, the tolerance, the
// units fallback, the keys and spread the caller passes in, the object stores and their limits, the feedback
// lines, damaged settings and coordinates at the edge of the int range; then the drag constraints.
#include "SelectionTestSupport.h"

#include "document/Guides.h"
#include "document/Page.h"
#include "document/Preferences.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "document/Selection.h"
#include "render/SnapGrid.h"
#include "view/SnappingManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// Each axis is reported on its own, so one result can hold a real offset on x and this value on y.
constexpr int kNone = SnappingManager::kNoCandidate;
// 5 pixels at 100 % on a 96-dpi screen.
constexpr int kSnapTolerance = 3750;
// The tests work with 72000 units to the inch, so 96 pixels to the inch make 750 units a pixel.
// The centre of the page, and of its equal margins, is 360000.
constexpr int kPageSide = 720000;
constexpr int kPageMargin = 36000;

// Stands in for the view. Its answers come from public fields that a test may change between two
// queries, so zoom, solo scope and projection plane can be varied without building a new manager.
class SnapTestHost : public ISnapHost {
public:
    explicit SnapTestHost(CVantilDoc* document) : m_document(document) {}
    CVantilDoc* GetSnapDocument() const override { return m_document; }
    double ClientToViewLength(double pixels) const override { return pixels * unitsPerPixel; }
    CSize ViewToClientSize(const CSize& size) const override
    {
        // The cast drops the fraction toward zero: 1000 units at 750 a pixel give 1 pixel, and
        // -1000 give -1.
        return CSize(static_cast<int>(size.cx / unitsPerPixel), static_cast<int>(size.cy / unitsPerPixel));
    }
    CPtr<CBaseDo> GetSoloScopeObject() const override { return soloScope; }
    O2DLtGeneral GetPlaneTransform(const CPoint& origin) const override { return O2DLtGeneral(origin, plane); }

    double unitsPerPixel = 750.0;
    CPtr<CBaseDo> soloScope;
    O2DLtGeneral plane;

private:
    CVantilDoc* m_document;
};

// Every preference the manager reads, put back after each test.
struct SnapPreferenceState {
    // The order of the fields matters. Read and Options fill the struct by position, and two
    // swapped bools would still compile while switching the wrong preferences.
    bool snapping, grid, guides, margins, marginCentre, edges, centre, units, object, vertex, showGuides;
    int unitType;
    double distance;

    static SnapPreferenceState Read(const CPreferences& p)
    {
        return {p.GetSnapping(), p.GetSnapGrid(),  p.GetSnapGuides(),       p.GetSnapMargins(),
                p.GetSnapMarginCenter(), p.GetSnapEdges(), p.GetSnapCentre(), p.GetSnapUnits(),
                p.GetSnapObject(), p.GetSnapObjectVertex(), p.GetShowGuides(), p.GetSnapUnitType(),
                p.GetSnapDistance()};
    }
    void Write(CPreferences& p) const
    {
        p.SetSnapping(snapping);
        p.SetSnapGrid(grid);
        p.SetSnapGuides(guides);
        p.SetSnapMargins(margins);
        p.SetSnapMarginCenter(marginCentre);
        p.SetSnapEdges(edges);
        p.SetSnapCentre(centre);
        p.SetSnapUnits(units);
        p.SetSnapObject(object);
        p.SetSnapObjectVertex(vertex);
        p.SetShowGuides(showGuides);
        p.SetSnapUnitType(unitType);
        p.SetSnapDistance(distance);
    }
};

class SnappingManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        preferences = CPreferences::Instance();
        // The preferences are one shared instance, so they must be read before Options overwrites
        // them below. TearDown writes this copy back.
        saved = SnapPreferenceState::Read(*preferences);
        // One 10-inch page with half-inch margins on the first spread; nothing else attracts.
        CSpread& spread = doc.Spread(0);
        // Page 0 is removed until none is left, because the remaining pages move down after each
        // removal; counting an index upwards would skip pages.
        while (spread.GetPageCount() > 0)
            spread.RemovePage(0);
        CPtr<CPage> page = MakePtr<CPage>(CRect(0, 0, kPageSide, kPageSide));
        page->SetMargins(CRect(kPageMargin, kPageMargin, kPageMargin, kPageMargin));
        spread.InsertPage(0, page);
        spread.GetVGuides().GetPositions().clear();
        spread.GetHGuides().GetPositions().clear();
        if (CSnapGrid* grid = doc.doc.GetSnapGrid()) {
            // With origin 0, a gap of 10000 and one subdivision, grid lines fall on multiples of
            // 10000. That is why 21000 snaps to 20000 and 29000 to 30000 in the first test.
            for (CSnapGridSlice* slice : {&grid->GetHorizontalSlice(), &grid->GetVerticalSlice()}) {
                slice->SetOrigin(0);
                slice->SetGap(10000);
                slice->SetSubdivisions(1);
            }
        }
        // Writes the preferences before the manager exists, so it starts with these settings.
        // Options skips its reload at this point because the pointer is still null.
        Options(0);
        auto owned = std::make_unique<SnapTestHost>(&doc.doc);
        // The raw pointer is taken before ownership moves into the manager. It stays usable as
        // long as the manager lives, which lets tests change the zoom or the solo scope.
        host = owned.get();
        snapping = std::make_unique<SnappingManager>(std::move(owned));
    }
    void TearDown() override
    {
        // The manager goes first, so it does not see the preferences change back underneath it.
        snapping.reset();
        saved.Write(*preferences);
    }

    // Snapping on with exactly the given option bits, guides shown, pixel units, 5 pixels.
    void Options(std::uint32_t bits)
    {
        // A single bit turns on a single preference, and a bit left out turns its preference off.
        // Passing kGuides | kMargins thus also clears whatever an earlier call had enabled.
        SnapPreferenceState state{true,
                                  (bits & SnappingManager::kGrid) != 0,
                                  (bits & SnappingManager::kGuides) != 0,
                                  (bits & SnappingManager::kMargins) != 0,
                                  (bits & SnappingManager::kMarginCentre) != 0,
                                  (bits & SnappingManager::kEdges) != 0,
                                  (bits & SnappingManager::kPageCentre) != 0,
                                  (bits & SnappingManager::kUnits) != 0,
                                  (bits & SnappingManager::kObjects) != 0,
                                  (bits & SnappingManager::kObjectVertices) != 0,
                                  true,
                                  4,
                                  5.0};
        state.Write(*preferences);
        if (snapping)
            snapping->ReloadOptions();
    }
    std::pair<int, int> Find(const CPoint& p, int spreadIndex = 0)
    {
        // The array lives until FindSnapOffset has returned, so the query works even if the
        // manager keeps just a view of the points.
        const CPoint points[] = {p};
        snapping->SetTestPoints(points);
        return snapping->FindSnapOffset(spreadIndex);
    }

    CPreferences* preferences = nullptr;
    SnapPreferenceState saved{};
    SelectionDoc doc;
    SnapTestHost* host = nullptr;
    std::unique_ptr<SnappingManager> snapping;
};

// Runs one query per row. A row names the options, the vertical guides and the point, and gives
// the offset expected per axis. Ties and limits are set up by a few units: a guide at 36004 and a
// margin at 36000 are both 2 away from 36002.
TEST_F(SnappingManagerTest, EachKindOfCandidateAndTheOrderOfEqualOnes)
{
    // With this option alone the box attracts through separate points: (201000, 250500) goes to
    // (200000, 250000), the middle of the left side's height, which the box's centre supplies for
    // y.
    constexpr std::uint32_t kObjectBounds = SnappingManager::kObjects;
    // Adding the vertex option brings in the outline. The point (200800, 260000) then moves 800 to
    // the left edge and gets nothing on y, since it lies between corners and centre.
    constexpr std::uint32_t kObjectOutlines = SnappingManager::kObjects | SnappingManager::kObjectVertices;
    struct Case {
        const char* name;
        std::uint32_t options;
        std::vector<long> verticalGuides;
        bool acquireBox;
        // The tolerance of 3750 is exclusive: 3749 units from the margin still snaps, 3750 does
        // not. Beyond it the units may still act: 46000 is 61.3 pixels, so x goes to 61 · 750 =
        // 45750.
        CPoint point;
        int dx;
        int dy;
    };
    // The box spans (200000, 200000) .. (300000, 300000); the page centre and the margin centre are 360000.
    const Case cases[] = {
        {"guide", SnappingManager::kGuides, {100000}, false, {101000, 300000}, -1000, kNone},
        {"nearest guide", SnappingManager::kGuides, {90000, 102000, 100500}, false, {101000, 5}, -500, kNone},
        {"margins", SnappingManager::kMargins, {}, false, {38000, 300000}, -2000, kNone},
        {"page edges", SnappingManager::kEdges, {}, false, {1000, 719000}, -1000, 1000},
        {"margin centre", SnappingManager::kMarginCentre, {}, false, {361000, 359000}, -1000, 1000},
        {"page centre", SnappingManager::kPageCentre, {}, false, {358000, 362500}, 2000, -2500},
        {"grid", SnappingManager::kGrid, {}, false, {21000, 29000}, -1000, 1000},
        {"object bounds points", kObjectBounds, {}, true, {201000, 250500}, -1000, -500},
        {"object outline", kObjectOutlines, {}, true, {200800, 260000}, -800, kNone},
        {"object outline from outside", kObjectOutlines, {}, true, {199000, 290000}, 1000, kNone},
        {"guide and margin at 2 units: the margin, checked later, wins",
         SnappingManager::kGuides | SnappingManager::kMargins, {kPageMargin + 4}, false, {kPageMargin + 2, 300000},
         -2, kNone},
        {"a strictly nearer guide beats a later margin", SnappingManager::kGuides | SnappingManager::kMargins,
         {kPageMargin + 3}, false, {kPageMargin + 2, 300000}, 1, kNone},
        {"just inside the tolerance", SnappingManager::kMargins, {}, false, {kPageMargin + kSnapTolerance - 1, 300000},
         -(kSnapTolerance - 1), kNone},
        {"at the tolerance: no snap", SnappingManager::kMargins, {}, false, {kPageMargin + kSnapTolerance, 300000},
         kNone, kNone},
        {"beyond the tolerance, units still apply", SnappingManager::kMargins | SnappingManager::kUnits, {}, false,
         {kPageMargin + 10000, 300100}, 750 * 61 - (kPageMargin + 10000), 300000 - 300100},
        {"units only", SnappingManager::kUnits, {}, false, {1000, 2000}, -250, 250},
        {"nothing on", 0, {}, false, {38000, 38000}, kNone, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Spread(0).GetVGuides().GetPositions() = c.verticalGuides;
        Options(c.options);
        // Boxes added for earlier rows stay on the layer, so a row relies on this reset to begin
        // without them among the acquired objects.
        snapping->Reset();
        if (c.acquireBox)
            snapping->AcquireObject(doc.AddBox(CRect(200000, 200000, 300000, 300000)));
        EXPECT_EQ(Find(c.point), std::make_pair(c.dx, c.dy));
    }
}

TEST_F(SnappingManagerTest, GuidesNeedThemShownAndASpread)
{
    Options(SnappingManager::kGuides | SnappingManager::kMargins);
    doc.Spread(0).GetVGuides().GetPositions() = {101000};
    EXPECT_EQ(Find({100000, 300000}), std::make_pair(1000, kNone));
    // No reload follows, so this passes just because the manager looks at guide visibility when it
    // answers a query. The margins stay enabled but are too far from x = 100000 to replace the
    // guide.
    preferences->SetShowGuides(false);
    EXPECT_EQ(Find({100000, 300000}), std::make_pair(kNone, kNone));
    // The margin is only 10 units away and would win on a valid spread, so the empty answer must
    // come from the spread index.
    EXPECT_EQ(Find({kPageMargin + 10, 300000}, -1), std::make_pair(kNone, kNone)) << "no spread under the point";
    EXPECT_EQ(Find({kPageMargin + 10, 300000}, 99), std::make_pair(kNone, kNone)) << "no such spread";
}

TEST_F(SnappingManagerTest, OffOrAltLeavesPointsAndRectanglesAlone)
{
    Options(SnappingManager::kMargins);
    const CPoint near(kPageMargin + 100, kPageMargin + 200);
    const CRect box(kPageMargin + 100, kPageMargin + 200, 100000, 100000);
    // The Alt pass has to come first. The second pass turns snapping off and does not turn it on
    // again, which would hide whether Alt had any effect.
    for (const SnapModifiers keys : {SnapModifiers(SnapModifier::Alt), SnapModifiers()}) {
        const bool alt = keys.testFlag(SnapModifier::Alt);
        SCOPED_TRACE(alt ? "Alt held" : "snapping off");
        if (!alt)
            snapping->SetOn(false);
        CPoint out;
        EXPECT_FALSE(snapping->SnapPoint(near, out, {keys, 0}));
        EXPECT_EQ(out, near);
        CRect moved;
        EXPECT_FALSE(snapping->SnapRect(box, moved, {keys, 0}));
        EXPECT_EQ(moved, box);
        // The offset starts at (7, 7) to show that a refused request leaves it as it was. The
        // point and rectangle variants differ: they hand back a copy of their input.
        CSize offset(7, 7);
        const CPoint points[] = {near};
        EXPECT_FALSE(snapping->SnapPoints(points, offset, {keys, 0}));
        EXPECT_EQ(offset, CSize(7, 7));
    }
}

TEST_F(SnappingManagerTest, PointsRectanglesAndRigidSetsMoveByTheOffset)
{
    Options(SnappingManager::kMargins);
    CPoint out;
    EXPECT_TRUE(snapping->SnapPoint({kPageMargin + 100, kPageMargin - 200}, out, {{}, 0}));
    EXPECT_EQ(out, CPoint(kPageMargin, kPageMargin));
    EXPECT_FALSE(snapping->SnapPoint({300000, 300000}, out, {{}, 0})) << "nothing near";
    EXPECT_EQ(out, CPoint(300000, 300000));

    // The bottom-right corner is nearest on x, the top-left on y.
    CRect moved;
    // The right edge, 683950, is 50 short of the margin at 684000 and the top edge is 300 below
    // its margin. The whole rectangle moves by (50, -300), so its size is kept although two
    // different corners decided the axes.
    EXPECT_TRUE(snapping->SnapRect(CRect(100000, kPageMargin + 300, kPageSide - kPageMargin - 50, 200000), moved,
                                   {{}, 0}));
    EXPECT_EQ(moved, CRect(100050, kPageMargin, kPageSide - kPageMargin, 200000 - 300));

    CSize offset(7, 7);
    // The second point supplies -40 on x. Neither point is near a margin on y, and here the axis
    // without a candidate comes back as 0 instead of kNone, so the offset can be added directly.
    const CPoint rigid[] = {{300000, 300000}, {kPageMargin + 40, 500000}};
    EXPECT_TRUE(snapping->SnapPoints(rigid, offset, {{}, 0}));
    EXPECT_EQ(offset, CSize(-40, 0));
    // C++ has no arrays of length zero, so an empty span is made from a one-element array with a
    // count of 0.
    const CPoint none[1] = {};
    EXPECT_FALSE(snapping->SnapPoints(std::span<const CPoint>(none, 0), offset, {{}, 0}));
}

TEST_F(SnappingManagerTest, ToleranceFollowsTheZoom)
{
    Options(SnappingManager::kMargins);
    EXPECT_EQ(Find({kPageMargin + 3000, 300000}).first, -3000);
    // Five pixels now make 5 · 375 = 1875 units, so the margin 3000 away is out of reach. The host
    // is asked at query time; no reload is needed after a zoom.
    host->unitsPerPixel = 375.0;   // zoomed in twice as far
    EXPECT_DOUBLE_EQ(snapping->GetTolerance(), 1875.0);
    EXPECT_EQ(Find({kPageMargin + 3000, 300000}).first, kNone);
}

TEST_F(SnappingManagerTest, DamagedSettingsReadAsDefaults)
{
    struct Case {
        const char* name;
        int unitType;
        double distance;
        int expectedType;
        double expectedDistance;
    };
    // Unit type and distance fall back separately, to 4 and 5.0. The NaN row matters because
    // comparisons with NaN are false, so a plain check for too small or too large would let it
    // through.
    const Case cases[] = {
        {"as stored", 2, 8.0, 2, 8.0},
        {"unknown unit type", 7, 5.0, 4, 5.0},
        {"negative unit type", -3, 5.0, 4, 5.0},
        {"an angle is no length", 6, 5.0, 4, 5.0},
        {"zero distance", 4, 0.0, 4, 5.0},
        {"negative distance", 4, -2.0, 4, 5.0},
        {"huge distance", 4, 1e12, 4, 5.0},
        {"not a number", 4, std::nan(""), 4, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The damaged values go straight into the shared preferences, bypassing Options, and take
        // effect at the reload. TearDown puts the saved ones back.
        preferences->SetSnapUnitType(c.unitType);
        preferences->SetSnapDistance(c.distance);
        snapping->ReloadOptions();
        EXPECT_EQ(snapping->GetUnitType(), c.expectedType);
        EXPECT_EQ(snapping->GetSnapDistance(), c.expectedDistance);
    }
}

TEST_F(SnappingManagerTest, UnitsFallbackRoundsToWholeUnitsOfTheChosenType)
{
    Options(SnappingManager::kUnits);
    struct Case {
        int unitType;
        CPoint point;
        int dx;
        int dy;
    };
    // Inches are 72000 units: 100000 goes down to 72000 and 30000 to 0, a move of 30000, so this
    // fallback ignores the snap tolerance. In millimetres -1500 rounds to -1, which truncates to
    // -2834 and gives -1334. A coordinate that is already whole reports kNone, not 0.
    const Case cases[] = {
        {4, {1000, 2000}, -250, 250},           // pixels of 750 units
        {1, {100000, 30000}, -28000, -30000},   // inches: 1 and 0
        {3, {1100, 1000}, -100, kNone},         // points of 1000 units; already whole
        {2, {-1500, 2900}, -1334, -66},          // millimetres of 2834.6 units, truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitType);
        preferences->SetSnapUnitType(c.unitType);
        snapping->ReloadOptions();
        EXPECT_EQ(Find(c.point), std::make_pair(c.dx, c.dy));
    }
}

TEST_F(SnappingManagerTest, CoordinatesNearTheEndsOfTheIntRange)
{
    Options(SnappingManager::kGrid | SnappingManager::kGuides | SnappingManager::kMargins |
            SnappingManager::kMarginCentre | SnappingManager::kEdges | SnappingManager::kPageCentre |
            SnappingManager::kObjects | SnappingManager::kUnits);
    // Guide and box sit a few units from opposite ends of the range, where a difference between
    // coordinates no longer fits in an int.
    doc.Spread(0).GetVGuides().GetPositions() = {INT_MIN + 5};
    snapping->AcquireObject(doc.AddBox(CRect(INT_MAX - 1000, INT_MAX - 1000, INT_MAX - 10, INT_MAX - 10)));
    for (const CPoint p : {CPoint(INT_MAX, INT_MAX), CPoint(INT_MIN, INT_MIN), CPoint(INT_MAX - 12, INT_MIN + 3)}) {
        SCOPED_TRACE(p.x);
        const auto [dx, dy] = Find(p);
        for (const auto& [c, d] : {std::make_pair(p.x, dx), std::make_pair(p.y, dy)}) {
            if (d == kNone)
                continue;
            // The sum is formed in 64 bits, because adding two ints here could overflow and hide
            // the error being looked for.
            const std::int64_t moved = std::int64_t(c) + d;
            EXPECT_GE(moved, INT_MIN);
            EXPECT_LE(moved, INT_MAX);
        }
        CPoint out;
        snapping->SnapPoint(p, out, {{}, 0});
        // The bound is the tolerance plus one pixel of 750 units. Rounding to pixels moves a point
        // by about half a pixel at most, so a wrapped coordinate would exceed the bound by far.
        EXPECT_LE(std::llabs(std::int64_t(out.x) - p.x), kSnapTolerance + 750);
    }
    // The corner at INT_MAX - 10 is 2 units from INT_MAX - 12, so guarding against overflow must
    // not simply drop candidates near the end of the range.
    EXPECT_EQ(Find({INT_MAX - 12, 0}).first, 2) << "the box's corner is still found";
}

TEST_F(SnappingManagerTest, AcquiredObjectsAreBoundedAndRefreshed)
{
    Options(SnappingManager::kObjects);
    std::vector<CPtr<CSelTestBox>> boxes;
    for (int i = 0; i < 7; ++i)
        boxes.push_back(doc.AddBox(CRect(i * 10000, 0, i * 10000 + 5000, 5000)));
    for (int i = 0; i < 4; ++i)
        snapping->AcquireObject(boxes[i]);
    // Objects and their points have separate limits. The fourth object pushes the first out of the
    // list of three, but its five points, four corners and the centre, remain: 4 · 5 = 20.
    ASSERT_EQ(snapping->GetObjects().size(), 3u);
    EXPECT_EQ(snapping->GetObjects().front().get(), boxes[1].get()) << "the fourth drops the first";
    EXPECT_EQ(snapping->GetSnapPoints().size(), 20u) << "points of all four";

    snapping->AcquireObject(boxes[2]);
    EXPECT_EQ(snapping->GetObjects().size(), 3u) << "twice is once";
    EXPECT_EQ(snapping->GetSnapPoints().size(), 20u);
    EXPECT_EQ(snapping->GetSnapPoints().back().object.get(), boxes[2].get()) << "its points refreshed to the end";

    // Three more boxes would make 35 points, and the store holds 32. Reacquiring box 2 moved its
    // points behind those of box 3, so the three oldest, which are dropped, still belong to box 0.
    for (int i = 4; i < 7; ++i)
        snapping->AcquireObject(boxes[i]);
    ASSERT_EQ(snapping->GetSnapPoints().size(), 32u);
    // The first box's first three points are gone: its top-right corner is the oldest left.
    EXPECT_EQ(snapping->GetSnapPoints().front().object.get(), boxes[0].get());
    EXPECT_EQ(snapping->GetSnapPoints().front().point, CPoint(5000, 0));

    // Forgetting an object removes it from the list together with its five points: 32 - 5 = 27.
    // Points of objects that had already left the list are not affected.
    snapping->ForgetObject(boxes[6]);
    EXPECT_EQ(snapping->GetObjects().size(), 2u);
    EXPECT_EQ(snapping->GetSnapPoints().size(), 27u);
    snapping->OnDocumentHint(40);
    EXPECT_EQ(snapping->GetObjects().size(), 2u);
    snapping->OnDocumentHint(41);
    EXPECT_TRUE(snapping->GetObjects().empty());
    EXPECT_TRUE(snapping->GetSnapPoints().empty());
}

TEST_F(SnappingManagerTest, ACurveLendsItsNodesAsSnapPointsWhenVerticesAreOn)
{
    // A closed curve with one node well inside its bounds, where no bounds point lies.
    O2DCurve shape;
    // The fourth node, (20000, 30000), differs from the bounds' corners and from their centre at
    // (50000, 50000), so finding it proves that the nodes themselves were taken.
    const CPoint nodes[] = {{0, 0}, {100000, 0}, {100000, 100000}, {20000, 30000}, {0, 100000}};
    shape.StartCurve(nodes[0]);
    for (int i = 1; i < 5; ++i)
        shape.AddLine(nodes[i]);
    shape.AddClose();
    const CPtr<CPolyCurveDo> curve = MakePtr<CPolyCurveDo>(shape);
    doc.CurrentLayer().AddObject(CPtr<CBaseDo>(curve.get()));
    const auto hasNode = [&] {
        for (const auto& entry : snapping->GetSnapPoints()) {
            if (entry.point == CPoint(20000, 30000))
                return true;
        }
        return false;
    };

    Options(SnappingManager::kObjects);
    snapping->AcquireObject(curve);
    EXPECT_EQ(snapping->GetSnapPoints().size(), 5u) << "bounds points only";
    EXPECT_FALSE(hasNode());

    Options(SnappingManager::kObjects | SnappingManager::kObjectVertices);
    // Acquiring the curve again replaces its five earlier points. Five bounds points and five
    // nodes make 10; nodes that coincide with a corner of the bounds are still entered separately.
    snapping->AcquireObject(curve);
    // The bounds points and each node once: the closing node repeats the first.
    EXPECT_EQ(snapping->GetSnapPoints().size(), 10u);
    EXPECT_TRUE(hasNode());
}

TEST_F(SnappingManagerTest, OnlyObjectsAtTheEditedLevelAreAcquired)
{
    Options(SnappingManager::kObjects);
    CPtr<CSelTestBox> loose = MakeBox(0, 0, 100, 100);
    snapping->AcquireObject(loose);
    EXPECT_TRUE(snapping->GetObjects().empty()) << "no layer";
    CPtr<CSelTestBox> connector = doc.AddBox(CRect(0, 0, 100, 100));
    // The box merely answers with another class name, so the manager must be leaving out such
    // objects by their runtime name and not by their C++ type.
    connector->SetKind(QStringLiteral("CConnectorDo"));
    snapping->AcquireObject(connector);
    CPtr<CSelTestBox> dimension = doc.AddBox(CRect(0, 0, 100, 100));
    dimension->SetKind(QStringLiteral("CDimensionLineDo"));
    snapping->AcquireObject(dimension);
    EXPECT_TRUE(snapping->GetObjects().empty()) << "connectors and dimension lines";
    snapping->AcquireObject(nullptr);

    CPtr<CSelTestBox> top = doc.AddBox(CRect(0, 0, 100, 100));
    // The box is made the solo scope itself. Its parent is the layer, so it is not a child of that
    // scope and is refused. Clearing the scope and acquiring the same box then succeeds, which
    // ties the refusal to the scope.
    host->soloScope = CPtr<CBaseDo>(top.get());
    snapping->AcquireObject(top);
    EXPECT_TRUE(snapping->GetObjects().empty()) << "in solo mode only the isolated group's children";
    host->soloScope = nullptr;
    snapping->AcquireObject(top);
    EXPECT_EQ(snapping->GetObjects().size(), 1u);
}

TEST_F(SnappingManagerTest, DraggedObjectsAttractOnlyWithCtrl)
{
    Options(SnappingManager::kObjects);
    CPtr<CSelTestBox> box = doc.AddBox(CRect(200000, 200000, 300000, 300000));
    snapping->AcquireObject(box);
    CSelection selection(&doc.doc, CPtr<CBaseDo>(box.get()));
    // The point is 1000 from the box's left side on x but 100000 below it on y, so x alone shows
    // whether the box attracts.
    const CPoint near(201000, 400000);

    snapping->UpdateSelection(&selection);
    EXPECT_EQ(Find(near).first, kNone) << "the dragged object is no target";
    snapping->UpdateSelection(&selection, SnapModifier::Control);
    EXPECT_EQ(Find(near).first, -1000) << "a copy dragged with Ctrl snaps to its original";
    snapping->UpdateSelection(&selection);
    // Passing a selection without Ctrl excludes the box again; passing null then ends the
    // exclusion. The box must still be acquired, since nothing acquires it a second time.
    snapping->UpdateSelection(nullptr);
    EXPECT_EQ(Find(near).first, -1000);
}

TEST_F(SnappingManagerTest, ASnapPointUnderThePointLeavesOtherKindsFree)
{
    Options(SnappingManager::kObjects | SnappingManager::kUnits);
    snapping->AcquireObject(doc.AddBox(CRect(200100, 200100, 300000, 300000)));
    // The corner lies exactly under the point: that is no candidate, so the units move it.
    EXPECT_EQ(Find({200100, 200100}), std::make_pair(150, 150));
}

TEST_F(SnappingManagerTest, FeedbackLinesShowWhatWasSnapped)
{
    Options(SnappingManager::kMarginCentre | SnappingManager::kMargins);
    // The call is made for its side effect, the feedback. The line spans the whole page height at
    // the centre, while y = 300000 is 60000 from the centre and leaves the horizontal line unset.
    Find({361000, 300000});
    const auto vertical = snapping->GetVerticalFeedback();
    ASSERT_TRUE(vertical.has_value());
    EXPECT_EQ(*vertical, std::make_pair(CPoint(360000, 0), CPoint(360000, kPageSide)));
    EXPECT_FALSE(snapping->GetHorizontalFeedback().has_value());

    Find({kPageMargin + 10, 300000});
    EXPECT_FALSE(snapping->GetVerticalFeedback().has_value()) << "a margin snap shows no line";

    Options(SnappingManager::kObjects);
    snapping->AcquireObject(doc.AddBox(CRect(200000, 200000, 300000, 300000)));
    // Two corners share x = 200000, at y = 200000 and 300000. The lower one is nearer to y =
    // 420000, so the line starts there.
    Find({201000, 420000});
    const auto fromPoint = snapping->GetVerticalFeedback();
    ASSERT_TRUE(fromPoint.has_value());
    EXPECT_EQ(fromPoint->first.x, 200000);
    EXPECT_EQ(fromPoint->second, CPoint(200000, 420000)) << "down from the snap point to the snapped point";
    EXPECT_EQ(fromPoint->first.y, 300000) << "the nearest of the snap points straight above";

    Find({500000, 500000});
    EXPECT_FALSE(snapping->GetVerticalFeedback().has_value()) << "each request starts afresh";
    // The horizontal line is set by hand first, so that there is something for ClearFeedback to
    // remove.
    snapping->SetFeedback(std::make_pair(CPoint(1, 2), CPoint(3, 2)), std::nullopt);
    snapping->ClearFeedback();
    EXPECT_FALSE(snapping->GetHorizontalFeedback().has_value());
}

TEST_F(SnappingManagerTest, MarginAndOutlineSnappingFollowTheirOptions)
{
    Options(SnappingManager::kMargins);
    EXPECT_TRUE(snapping->IsMarginSnappingOn());
    EXPECT_FALSE(snapping->IsOutlineSnappingOn());
    Options(SnappingManager::kObjects | SnappingManager::kObjectVertices);
    EXPECT_TRUE(snapping->IsOutlineSnappingOn());
}

// ---- Drag constraints ----

TEST_F(SnappingManagerTest, AnglesRoundToTheirSteps)
{
    struct Case {
        const char* name;
        int step;
        int offset;
        SnapModifiers keys;
        int direction;   // of the dragged point about the origin
        int angle;
        bool moved;
    };
    // Angles are in hundredths of a degree. In the offset rows 800 first rounds to 1500. An offset
    // of 200, below half a step, is then taken off, giving 1300; one of 1000, above half a step,
    // carries the angle on by the remaining 500 to 2000.
    const Case cases[] = {
        {"8 degrees up to 15", 1500, 0, SnapModifier::Shift, 800, 1500, true},
        {"7 degrees down to 0", 1500, 0, SnapModifier::Shift, 700, 0, true},
        {"353 degrees round to a whole turn", 1500, 0, SnapModifier::Shift, 35300, 0, true},
        {"without Shift only the angle", 1500, 0, {}, 800, 800, false},
        {"a step of 0 constrains nothing", 0, 0, SnapModifier::Shift, 800, 800, false},
        {"right angles", 9000, 0, SnapModifier::Shift, 13600, 18000, true},
        {"an offset below half a step", 1500, 200, SnapModifier::Shift, 800, 1300, true},
        {"an offset above half a step", 1500, 1000, SnapModifier::Shift, 800, 2000, true},
    };
    const CPoint origin(100000, 100000);
    const double r = 50000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        snapping->SetAngleOrigin(origin);
        snapping->SetAngleStep(c.step);
        snapping->SetAngleOffset(c.offset);
        const double a = c.direction * std::numbers::pi / 18000.0;
        // The sine is subtracted because y grows downwards on the page while angles run
        // counter-clockwise. At a radius of 50000 rounding to whole units shifts the angle by well
        // under a hundredth of a degree, so the exact comparison of angles holds.
        const CPoint start(origin.x + static_cast<int>(std::lround(r * std::cos(a))),
                           origin.y - static_cast<int>(std::lround(r * std::sin(a))));
        CPoint p = start;
        int angle = -1;
        snapping->SnapAngle(p, angle, c.keys);
        EXPECT_EQ(angle, c.angle);
        // Without Shift or with a step of 0 the angle is still measured and returned, but the
        // point must come back unchanged.
        if (!c.moved) {
            EXPECT_EQ(p, start);
            continue;
        }
        const double b = c.angle * std::numbers::pi / 18000.0;
        EXPECT_NEAR(p.x, origin.x + r * std::cos(b), 1.0);
        EXPECT_NEAR(p.y, origin.y - r * std::sin(b), 1.0);
    }
}

TEST_F(SnappingManagerTest, AnglesAreMeasuredOnTheProjectionPlane)
{
    host->plane = O2DLtGeneral(2, 0, 0, 0, 1, 0);   // the plane doubles x
    snapping->SetAngleOrigin({0, 0});
    snapping->SetAngleStep(9000);
    CPoint p(20000, -10000);   // 45 degrees on the plane: (10000, -10000) before it
    int angle = 0;
    snapping->SnapAngle(p, angle, {});
    EXPECT_EQ(angle, 4500);
    // Before the plane's doubling this is (10000, -9000), about 42 degrees, which is nearer to 0
    // than to 90. Its length there is about 13454, and the doubling turns that into x = 26908.
    // Measured on the page itself, the length would be different.
    CPoint q(20000, -9000);
    snapping->SnapAngle(q, angle, SnapModifier::Shift);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(q, CPoint(2 * 13454, 0)) << "the length on the plane is kept";
}

TEST_F(SnappingManagerTest, AspectConstraintKeepsTheLargestRectangleOfTheRatio)
{
    struct Case {
        const char* name;
        bool lock;
        CSize aspect;
        SnapModifiers keys;
        CPoint corner;
        CPoint expected;
    };
    // The origin is (1000, 1000).
    const Case cases[] = {
        {"no ratio, plain drag: free", true, {0, 0}, {}, {5000, 3000}, {5000, 3000}},
        {"no ratio, Shift: a square", true, {0, 0}, SnapModifier::Shift, {5000, 3000}, {3000, 3000}},
        {"square up and left", true, {0, 0}, SnapModifier::Shift, {-3000, 0}, {0, 0}},
        {"ratio 2:1 keeps the width when the height allows it", true, {2, 1}, {}, {5000, 4000}, {5000, 3000}},
        {"ratio 2:1 narrows a wide drag", true, {2, 1}, {}, {9000, 2000}, {3000, 2000}},
        {"ratio and Shift: free", true, {2, 1}, SnapModifier::Shift, {9000, 2000}, {9000, 2000}},
        {"unlocked, plain: free", false, {2, 1}, {}, {9000, 2000}, {9000, 2000}},
        {"unlocked, Shift: the ratio", false, {2, 1}, SnapModifier::Shift, {9000, 2000}, {3000, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        snapping->SetLockAspect(c.lock);
        snapping->SetAspect(c.aspect);
        snapping->SetConstraintOrigin({1000, 1000});
        CPoint corner = c.corner;
        snapping->ConstrainAspect(corner, c.keys);
        EXPECT_EQ(corner, c.expected);
    }
}

TEST_F(SnappingManagerTest, AxisLockNeedsShiftAndPrefersTheVerticalOnATie)
{
    snapping->SetAxisStart({1000, 1000});
    CSize offset(7, 7);
    EXPECT_FALSE(snapping->ConstrainToAxis({5000, 1500}, offset, {}));
    EXPECT_EQ(offset, CSize(7, 7));
    // The smaller of the two distances is removed: 4000 across and 500 down give (0, -500). At
    // 3000 each the x part goes, which leaves the point on the vertical line.
    EXPECT_TRUE(snapping->ConstrainToAxis({5000, 1500}, offset, SnapModifier::Shift));
    EXPECT_EQ(offset, CSize(0, -500)) << "onto the horizontal line";
    EXPECT_TRUE(snapping->ConstrainToAxis({1200, 6000}, offset, SnapModifier::Shift));
    EXPECT_EQ(offset, CSize(-200, 0)) << "onto the vertical line";
    EXPECT_TRUE(snapping->ConstrainToAxis({4000, 4000}, offset, SnapModifier::Shift));
    EXPECT_EQ(offset, CSize(-3000, 0)) << "the diagonal goes vertical";
}

TEST_F(SnappingManagerTest, ConstraintOriginFollowsAnAutomaticScroll)
{
    snapping->SetConstraintOrigin({1000, 1000});
    snapping->ShiftConstraintOrigin(CSize(7500, -1500));
    // The origin is kept in client pixels while the scroll arrives in view units. At 750 units a
    // pixel the scroll is (10, -2), and it is subtracted: 1000 - 10 = 990 and 1000 + 2 = 1002.
    EXPECT_EQ(snapping->GetConstraintOrigin(), CPoint(990, 1002));
}

} // namespace
