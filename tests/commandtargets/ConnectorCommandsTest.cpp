// The connector commands of the Arrange menu on a project in a view: the router of the selected connectors and
// whether the selected objects are obstacles, each one undo step.
#include "ViewCommandsFixture.h"

#include "blends/EnvelopeDo.h"
#include "commandtargets/ConnectorCt.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "document/VantilCmdStack.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCCmd.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

using namespace viewcommands_test;

namespace {

// Each test puts objects on the current layer of spread 0, selects them, and then drives the
// command target by id: Update reads the menu state (check and enabled), Run executes, and the
// document's command stack undoes. The commands act on the selection, so it has to be set before
// Update or Run. A new ConnectorView per test keeps the selection and undo history of one test out
// of the next.
constexpr UINT kAuto = 1338;
constexpr UINT kDirect = 1340;
constexpr UINT kRightAngle = 1341;
constexpr UINT kObstacle = 1342;

struct ConnectorView : CommandView {
    ConnectorView()
    {
        Add(std::make_unique<CConnectorCt>());
        doc.SetNotReady(false);
    }
    CLayer& Layer() { return *doc.GetSpread(0)->GetCurrentLayer(); }
    // The router is built for this very connector and set before the connector joins the layer.
    // The object goes straight into the layer instead of through Run, so the tests choose the
    // starting router without executing a command.
    CPtr<CConnectorDo> AddConnector(int kind)
    {
        CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(kind, connector.get()), false);
        Layer().AddObject(CPtr<CBaseDo>(connector.get()));
        return connector;
    }
    static CPtr<CBaseDo> Square(int left)
    {
        O2DPolyCurve curve;
        curve.AddRect(CRect(left, 72000, left + 72000, 144000));
        return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curve));
    }
    // The first object replaces whatever was selected and the others are added to it. The list
    // must hold at least one object, because its first element is read unconditionally.
    void Select(std::initializer_list<CPtr<CBaseDo>> objects)
    {
        doc.GetSelection()->SelectOnlyOnSpread(*objects.begin(), 0);
        for (auto it = objects.begin() + 1; it != objects.end(); ++it)
            doc.GetSelection()->AddObjectOnSpread(*it, 0);
    }
    QString UndoText() { return doc.GetCmdStack()->GetUndo(0)->GetDescription(255); }
};

} // namespace

TEST(ConnectorCommands, TheRouterChecksFollowTheSelectionAndAutoGoesBackThroughUndo)
{
    ConnectorView t;
    const CPtr<CConnectorDo> a = t.AddConnector(CConnectorRouter::Straight);
    const CPtr<CConnectorDo> b = t.AddConnector(CConnectorRouter::Straight);
    t.Select({CPtr<CBaseDo>(a.get()), CPtr<CBaseDo>(b.get())});
    EXPECT_EQ(t.Update(kDirect).check, 1);
    EXPECT_EQ(t.Update(kRightAngle).check, 0);

    // Two straight connectors and one dog-leg share no router, so no item may be checked, yet all
    // stay enabled because each could still be applied.
    const CPtr<CConnectorDo> c = t.AddConnector(CConnectorRouter::DogLeg);
    t.doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(c.get()), 0);
    // The u suffix is needed: a plain 1339 would be an int beside UINT constants, and the braced
    // list would have no single element type.
    for (UINT id : {kAuto, 1339u, kDirect, kRightAngle}) {
        EXPECT_EQ(t.Update(id).check, 0) << id;
        EXPECT_EQ(t.Update(id).enabled, true) << id;
    }

    ASSERT_TRUE(t.Run(kAuto));
    for (const CPtr<CConnectorDo>& each : {a, b, c})
        EXPECT_EQ(each->GetRouterKind(), CConnectorRouter::Graph);
    EXPECT_EQ(t.Update(kAuto).check, 1);
    EXPECT_EQ(t.UndoText(), QStringLiteral("Change Router"));
    // One Undo must give each connector its own former router, two straight and one dog-leg, so
    // the step has to remember a kind per connector.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(a->GetRouterKind(), CConnectorRouter::Straight);
    EXPECT_EQ(b->GetRouterKind(), CConnectorRouter::Straight);
    EXPECT_EQ(c->GetRouterKind(), CConnectorRouter::DogLeg);
}

TEST(ConnectorCommands, WithoutAConnectorTheRouterCommandsAreDisabled)
{
    ConnectorView t;
    t.AddSquare();
    for (UINT id : {kAuto, 1339u, kDirect, kRightAngle})
        EXPECT_EQ(t.Update(id).enabled, false) << id;
}

TEST(ConnectorCommands, ObstacleMakesAllObstaclesThenClearsThemAsOneStepEach)
{
    ConnectorView t;
    const CPtr<CBaseDo> one = t.AddSquare(0, false, 72000);
    const CPtr<CBaseDo> two = t.AddSquare(0, false, 288000);
    // Clearing one of the two leaves the selection short of all obstacles: the check is 0 and the
    // next run sets the flags instead of clearing them.
    two->SetObstructing(false);
    t.Select({one, two});
    EXPECT_EQ(t.Update(kObstacle).check, 0);
    EXPECT_EQ(t.Update(kObstacle).enabled, true);

    ASSERT_TRUE(t.Run(kObstacle));
    EXPECT_TRUE(one->IsObstructing());
    EXPECT_TRUE(two->IsObstructing());
    EXPECT_EQ(t.Update(kObstacle).check, 1);
    EXPECT_EQ(t.UndoText(), QStringLiteral("Change Obstructability"));

    ASSERT_TRUE(t.Run(kObstacle));
    EXPECT_FALSE(one->IsObstructing());
    EXPECT_FALSE(two->IsObstructing());
    // Only the second run is undone, so both squares are obstacles again; the mixed state from
    // before the first run does not come back.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_TRUE(one->IsObstructing());
    EXPECT_TRUE(two->IsObstructing());
}

TEST(ConnectorCommands, ASelectionOfConnectorsOnlyCannotBeMadeAnObstacle)
{
    ConnectorView t;
    const CPtr<CConnectorDo> a = t.AddConnector(CConnectorRouter::Straight);
    t.Select({CPtr<CBaseDo>(a.get())});
    EXPECT_EQ(t.Update(kObstacle).enabled, false);
    EXPECT_EQ(t.Update(kObstacle).check, 0);
}

// Automatic connectors meet an envelope as one shape: its own flag is the one that counts.
TEST(ConnectorCommands, AnEnvelopeIsMadeAnObstacleAsAWhole)
{
    ConnectorView t;
    auto envelope = MakePtr<CEnvelopeDo>();
    envelope->InsertChildAt(ConnectorView::Square(72000), 0);
    envelope->ChildrenChanged();
    t.Layer().AddObject(CPtr<CBaseDo>(envelope));
    // The flag is cleared through the envelope, never on the square inside, and the check has to
    // follow that.
    envelope->SetObstructing(false);
    t.Select({CPtr<CBaseDo>(envelope)});
    EXPECT_EQ(t.Update(kObstacle).check, 0);

    ASSERT_TRUE(t.Run(kObstacle));
    EXPECT_TRUE(envelope->IsObstructing());
    EXPECT_EQ(t.Update(kObstacle).check, 1);
    ASSERT_TRUE(t.Run(kObstacle));
    EXPECT_FALSE(envelope->IsObstructing());
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_TRUE(envelope->IsObstructing());
}

TEST(ConnectorCommands, APictureFrameTakesTheFlagOfWhatItShows)
{
    ConnectorView t;
    auto frame = MakePtr<CPortholeDo>();
    const CPtr<CBaseDo> shape = ConnectorView::Square(72000);
    frame->Add(shape);
    t.Layer().AddObject(CPtr<CBaseDo>(frame));
    t.Select({CPtr<CBaseDo>(frame)});
    // Nothing here has set a flag, so a new shape counts as an obstacle by default. It is an
    // ASSERT because from a check of 0 the run below would set the flags, not clear them.
    ASSERT_EQ(t.Update(kObstacle).check, 1);

    ASSERT_TRUE(t.Run(kObstacle));
    // The command was aimed at the frame alone, but the shape it shows must change with it, and
    // the undo must restore both.
    EXPECT_FALSE(shape->IsObstructing());
    EXPECT_FALSE(frame->IsObstructing());
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_TRUE(shape->IsObstructing());
    EXPECT_TRUE(frame->IsObstructing());
}
