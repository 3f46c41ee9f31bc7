// Connectors that leave one object at one connection point: the groups they form, the line their automatic
// routes share, and the path each draws once the members before it drew the trunk.
#include "ConnectorTestSupport.h"

#include "connectors/ConnectorBranchGroup.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorMan.h"
#include "connectors/ConnectorRouter.h"
#include "document/ConnectorRoutes.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "support/GoldenPicture.h"
#include "support/InchUnits.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct BranchSpread : ConnectorDocument {
    CPtr<CBaseDo> Box(const CRect& r) { return Add(ConnectorBox(r)); }
    CPtr<CConnectorDo> Connect(int kind, const CPtr<CBaseDo>& a, int startId, const CPtr<CBaseDo>& b, int endId)
    {
        CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(kind, connector.get()), false);
        connector->SetConnection(0, a.get(), startId);
        connector->SetConnection(1, b.get(), endId);
        connector->UpdateConnections();
        layer->AddObject(CPtr<CBaseDo>(connector.get()));
        return connector;
    }
    void Route() { RerouteConnectorsOfSpread(document, 0, nullptr); }
    CConnectorMan& Manager() { return document.GetConnectorManager(); }
};

// The x of the route's first vertical stretch, or -1.
int ChannelX(const CConnectorDo& connector)
{
    O2DArrayPoint nodes;
    connector.GetNodes(nodes, nullptr);
    for (int i = 1; i < nodes.GetSize(); ++i) {
        if (nodes[i - 1].x == nodes[i].x && nodes[i - 1].y != nodes[i].y)
            return nodes[i].x;
    }
    return -1;
}

std::vector<CConnectorDo*> Members(const CConnectorBranchGroup& group)
{
    std::vector<CConnectorDo*> out;
    for (const CPtr<CConnectorDo>& member : group.GetConnectors())
        out.push_back(member.get());
    return out;
}

} // namespace

TEST(ConnectorBranchGroups, ConnectorsSharingAPointFormOneGroupAndOthersNone)
{
    BranchSpread s;
    const CPtr<CBaseDo> a = s.Box(CRect(100000, 100000, 110000, 110000));
    const CPtr<CBaseDo> b = s.Box(CRect(50000, 20000, 60000, 30000));
    const CPtr<CBaseDo> c = s.Box(CRect(150000, 20000, 160000, 30000));
    const CPtr<CBaseDo> d = s.Box(CRect(200000, 100000, 210000, 110000));
    const CPtr<CBaseDo> e = s.Box(CRect(100000, 0, 110000, 10000));
    const CPtr<CConnectorDo> one = s.Connect(CConnectorRouter::Straight, a, 1, b, 2);
    const CPtr<CConnectorDo> two = s.Connect(CConnectorRouter::Straight, a, 1, c, 2);
    const CPtr<CConnectorDo> side = s.Connect(CConnectorRouter::Straight, a, 3, d, 4);
    // An automatic end of an automatic connector counts at the side its router chose: e lies above a.
    const CPtr<CConnectorDo> automatic = s.Connect(CConnectorRouter::Graph, a, 0, e, 2);
    s.Route();

    struct Count {
        const char* name;
        CBaseDo* object;
        int id;
        int expected;
    };
    const Count counts[] = {
        {"a's top", a.get(), 1, 3}, {"a's right", a.get(), 3, 1}, {"a's centre", a.get(), 0, 0},
        {"no point", a.get(), -1, 0}, {"no object", nullptr, 1, 0},
    };
    for (const Count& count : counts) {
        SCOPED_TRACE(count.name);
        EXPECT_EQ(CConnectorMan::CountBranchConnections(count.object, count.id), count.expected);
    }
    ASSERT_EQ(s.Manager().GetBranchGroups().size(), 1u);
    const CConnectorBranchGroup& group = *s.Manager().GetBranchGroups().front();
    EXPECT_EQ(group.GetObject(), a);
    EXPECT_EQ(group.GetConnectionId(), 1);
    std::vector<CConnectorDo*> members = Members(group);
    std::sort(members.begin(), members.end());
    std::vector<CConnectorDo*> expected = {one.get(), two.get(), automatic.get()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(members, expected);
    EXPECT_EQ(one->GetBranchGroup(), &group);
    EXPECT_EQ(side->GetBranchGroup(), nullptr);

    // A project that keeps the old connector behaviour forms none.
    s.Manager().SetOldDoc(true);
    s.Route();
    EXPECT_TRUE(s.Manager().GetBranchGroups().empty());
    EXPECT_EQ(one->GetBranchGroup(), nullptr) << "a dropped group lets go of its members";
}

TEST(ConnectorBranchGroups, AutomaticBranchesShareTheChannelLineNearestTheirObject)
{
    // Two automatic connectors from a's right side to the left sides of a box below and one above, farther off.
    // Alone, each would turn in the middle of its own gap (130000 and 150000); as branches both take the line
    // nearer a.
    struct Case {
        const char* name;
        bool both;
        bool oldBehaviour;
        int expected;   // where the connector to the far box turns
    };
    const Case cases[] = {
        {"alone", false, false, 150000},
        {"branches", true, false, 130000},
        {"old behaviour, no branches", true, true, 150000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BranchSpread s;
        s.Manager().SetOldDoc(c.oldBehaviour);
        const CPtr<CBaseDo> a = s.Box(CRect(100000, 100000, 110000, 110000));
        const CPtr<CBaseDo> near = s.Box(CRect(150000, 140000, 160000, 150000));
        const CPtr<CBaseDo> far = s.Box(CRect(190000, 40000, 200000, 50000));
        CPtr<CConnectorDo> first;
        if (c.both)
            first = s.Connect(CConnectorRouter::Graph, a, 3, near, 4);
        const CPtr<CConnectorDo> second = s.Connect(CConnectorRouter::Graph, a, 3, far, 4);
        s.Route();
        EXPECT_EQ(ChannelX(*second), c.expected);
        if (first)
            EXPECT_EQ(ChannelX(*first), 130000);
    }
}

TEST(ConnectorBranchGroups, DraggingOneBranchsChannelMakesTheOthersFollowIt)
{
    BranchSpread s;
    const CPtr<CBaseDo> a = s.Box(CRect(100000, 100000, 110000, 110000));
    const CPtr<CBaseDo> near = s.Box(CRect(150000, 140000, 160000, 150000));
    const CPtr<CBaseDo> far = s.Box(CRect(190000, 40000, 200000, 50000));
    const CPtr<CConnectorDo> first = s.Connect(CConnectorRouter::Graph, a, 3, near, 4);
    const CPtr<CConnectorDo> second = s.Connect(CConnectorRouter::Graph, a, 3, far, 4);
    // The second had a line of its own dragged earlier.
    second->SetOffsetRatio(true, 0.3, true);
    s.Route();
    ASSERT_EQ(ChannelX(*first), 130000);
    first->GetRouter()->MoveSegment(1, CPoint(125000, 125000));
    EXPECT_TRUE(first->IsOffsetChanged());
    s.Route();
    EXPECT_FALSE(first->IsOffsetChanged()) << "the drag was taken into the shared line";
    EXPECT_FALSE(second->HasOffsetPrecedence(true)) << "the other branch gave up its own line";
    EXPECT_EQ(ChannelX(*first), 125000);
    EXPECT_EQ(ChannelX(*second), 125000);
}

TEST(ConnectorBranchGroups, ABranchDrawsOnlyWhatTheBranchesBeforeItDidNot)
{
    // Two custom connectors leave a's top midpoint (100000, 90000) upwards and turn apart at different heights:
    // the first in the group draws its whole path, the second only the part of the trunk above the first's turn and its own
    // arm. An arrowhead at the shared point stays only where both connectors have the same one.
    struct Case {
        const char* name;
        int firstStart;    // start line ends
        int secondStart;
        bool firstKeepsStart;
    };
    const Case cases[] = {
        {"the same arrowheads", 3, 3, true},
        {"different arrowheads", 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BranchSpread s;
        const CPtr<CBaseDo> a = s.Box(CRect(90000, 90000, 110000, 110000));
        const auto custom = [&](const std::vector<CPoint>& nodes, int startEnd) {
            CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
            connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Manual, connector.get()), false);
            connector->SetConnection(0, a.get(), 1);
            connector->SetLocation(1, nodes.back());
            O2DArrayPoint points;
            for (const CPoint& p : nodes)
                points.Add(p);
            connector->GetRouter()->SetNodes(points);
            OrvexGDI::CLineStyleSolid style(500);
            style.SetStartLineEnd(startEnd);
            style.SetFinishLineEnd(2);
            connector->ApplyLineStyle(&style);
            s.layer->AddObject(CPtr<CBaseDo>(connector.get()));
            return connector;
        };
        // The spread's walk, and so the group, meets the connector on top first.
        const CPtr<CConnectorDo> second = custom({{100000, 90000}, {100000, 60000}, {70000, 60000}}, c.secondStart);
        const CPtr<CConnectorDo> first = custom({{100000, 90000}, {100000, 70000}, {130000, 70000}}, c.firstStart);
        s.Route();
        ASSERT_EQ(s.Manager().GetBranchGroups().size(), 1u);

        const std::optional<CConnectorDo::BranchPath> whole = first->GetBranchPath();
        ASSERT_TRUE(whole);
        EXPECT_EQ(Points(whole->points), (std::vector<CPoint>{{100000, 90000}, {100000, 70000}, {130000, 70000}}));
        EXPECT_EQ(whole->dropStart, !c.firstKeepsStart);
        EXPECT_FALSE(whole->dropFinish);

        const std::optional<CConnectorDo::BranchPath> trimmed = second->GetBranchPath();
        ASSERT_TRUE(trimmed);
        EXPECT_EQ(Points(trimmed->points), (std::vector<CPoint>{{100000, 70000}, {100000, 60000}, {70000, 60000}}))
            << "the trunk below the first's turn is drawn once, the way the connector runs";
        EXPECT_EQ(trimmed->dropStart, c.secondStart != 0) << "no arrowhead where the branch leaves the trunk";
        EXPECT_FALSE(trimmed->dropFinish);
    }
}

TEST(ConnectorBranchGroups, ABranchWhosePathWasAllDrawnOrIsSlantedIsDrawnWhole)
{
    BranchSpread s;
    const CPtr<CBaseDo> a = s.Box(CRect(90000, 90000, 110000, 110000));
    const CPtr<CBaseDo> b = s.Box(CRect(90000, 0, 110000, 20000));
    const CPtr<CBaseDo> c = s.Box(CRect(190000, 0, 210000, 20000));
    // Two straight connectors on the same two points lie on one another; a third leaves slanted. The group meets
    // the one on top first.
    const CPtr<CConnectorDo> slanted = s.Connect(CConnectorRouter::Straight, a, 1, c, 2);
    const CPtr<CConnectorDo> again = s.Connect(CConnectorRouter::Straight, a, 1, b, 2);
    const CPtr<CConnectorDo> first = s.Connect(CConnectorRouter::Straight, a, 1, b, 2);
    s.Route();
    ASSERT_EQ(s.Manager().GetBranchGroups().size(), 1u);
    EXPECT_TRUE(first->GetBranchPath());
    EXPECT_FALSE(again->GetBranchPath()) << "nothing of it is left to draw: it is drawn whole";
    EXPECT_FALSE(slanted->GetBranchPath());

    // A new route of its own drops the trimmed path until the group trims again.
    first->Reroute(false);
    EXPECT_FALSE(first->GetBranchPath());
}

using ConnectorBranchDraw = InchUnitsFixture;

TEST_F(ConnectorBranchDraw, TheSharedPointShowsAnArrowheadOnlyWhenEveryBranchHasIt)
{
    // Two custom connectors with arrowheads at both ends leave a's top midpoint and share the trunk up to the
    // lower turn. Where the second has no start arrowhead, the shared point shows none: fewer inked pixels there.
    const auto inkNearTheSharedPoint = [](int secondStart, const char* golden) {
        BranchSpread s;
        const CPtr<CBaseDo> a = s.Box(CRect(90000, 90000, 110000, 110000));
        std::vector<CPtr<CConnectorDo>> drawn;
        for (const auto& [nodes, startEnd] : {std::pair<std::vector<CPoint>, int>{{{100000, 90000}, {100000, 50000}, {40000, 50000}}, secondStart},
                                              std::pair<std::vector<CPoint>, int>{{{100000, 90000}, {100000, 70000}, {150000, 70000}}, LineEnd::Arrow}}) {
            CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
            connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Manual, connector.get()), false);
            connector->SetConnection(0, a.get(), 1);
            connector->SetLocation(1, nodes.back());
            O2DArrayPoint points;
            for (const CPoint& p : nodes)
                points.Add(p);
            connector->GetRouter()->SetNodes(points);
            OrvexGDI::CLineStyleSolid style(2500);
            style.SetStartLineEnd(startEnd);
            style.SetFinishLineEnd(LineEnd::Arrow);
            const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QStringLiteral("black"));
            connector->SetPenFill(&black);
            connector->SetLineStyle(&style, unsigned(OrvexGDI::CLineStyle::MaskAll));
            s.layer->AddObject(CPtr<CBaseDo>(connector.get()));
            drawn.push_back(connector);
        }
        s.Route();
        CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(180, 110));
        target->SetViewTransform(O2DLtGeneral(0.001, 0, 0, 0, 0.001, 0));
        CPtr<RenderTargetContext> context =
            MakePtr<RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
        for (const CPtr<CConnectorDo>& connector : drawn)
            connector->DrawToContext(context.get());
        CPtr<OrvexGDI::CLtBitmap> bitmap = target->GetBitmap();
        if (golden)
            ExpectMatchesGolden(*bitmap, QString::fromLatin1(golden), 8);
        int ink = 0;
        for (int y = 80; y < 105; ++y) {
            for (int x = 88; x < 113; ++x)
                ink += (bitmap->GetPixelARGB(x, y) >> 24) > 128 ? 1 : 0;
        }
        return ink;
    };
    const int shared = inkNearTheSharedPoint(LineEnd::Arrow, nullptr);
    const int dropped = inkNearTheSharedPoint(LineEnd::None, "connectors/branch-arrowheads.png");
    EXPECT_GT(shared, dropped + 20) << "the arrowhead at the shared point is left out";
}

// Each spread keeps the groups its own last re-route formed: routing another spread, or the same one again,
// leaves them and their members' trimmed paths alone, so a change of line ends trims both spreads again.
TEST(ConnectorBranchGroups, EachSpreadKeepsItsOwnGroupsWhileAnotherIsRouted)
{
    BranchSpread s;
    const CPtr<CSpread> second = OnePageSpread(CRect(0, 0, 720000, 720000), {{QStringLiteral("Layer"), {}}});
    s.document.InsertSpread(1, second);
    second->SetDocument(&s.document);
    const CPtr<CLayer> otherLayer = second->GetLayer(0);

    // The same pair on each spread: two connectors leaving a's top.
    const auto pair = [](const CPtr<CLayer>& layer) {
        std::vector<CPtr<CBaseDo>> boxes;
        for (const CRect& r : {CRect(100000, 100000, 110000, 110000), CRect(50000, 20000, 60000, 30000),
                               CRect(150000, 20000, 160000, 30000)}) {
            boxes.push_back(ConnectorBox(r));
            layer->AddObject(boxes.back());
        }
        std::vector<CPtr<CConnectorDo>> connectors;
        for (int i : {1, 2}) {
            CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
            connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Straight, connector.get()), false);
            connector->SetConnection(0, boxes[0].get(), 1);
            connector->SetConnection(1, boxes[size_t(i)].get(), 2);
            connector->UpdateConnections();
            layer->AddObject(CPtr<CBaseDo>(connector.get()));
            connectors.push_back(connector);
        }
        return connectors;
    };
    const std::vector<CPtr<CConnectorDo>> first = pair(s.layer);
    const std::vector<CPtr<CConnectorDo>> other = pair(otherLayer);

    RerouteConnectorsOfSpread(s.document, 0, nullptr);
    RerouteConnectorsOfSpread(s.document, 1, nullptr);
    ASSERT_EQ(s.Manager().GetBranchGroups(s.spread.get()).size(), 1u);
    ASSERT_EQ(s.Manager().GetBranchGroups(second.get()).size(), 1u);
    EXPECT_EQ(s.Manager().GetBranchGroups().size(), 2u);
    const CConnectorBranchGroup* kept = s.Manager().GetBranchGroups(s.spread.get()).front().get();
    EXPECT_EQ(first[0]->GetBranchGroup(), kept) << "routing the second spread left the first one's group";
    EXPECT_EQ(first[1]->GetBranchGroup(), kept);
    EXPECT_EQ(other[0]->GetBranchGroup(), s.Manager().GetBranchGroups(second.get()).front().get());

    // Routing the second spread again forms its group anew and leaves the first one's as it was.
    RerouteConnectorsOfSpread(s.document, 1, nullptr);
    ASSERT_EQ(s.Manager().GetBranchGroups(s.spread.get()).size(), 1u);
    EXPECT_EQ(s.Manager().GetBranchGroups(s.spread.get()).front().get(), kept);
    EXPECT_EQ(first[0]->GetBranchGroup(), kept);
    ASSERT_EQ(s.Manager().GetBranchGroups(second.get()).size(), 1u);

    otherLayer->ReleaseObjects();
}
