// The undo event of a router change gives each connector its recorded router back and returns the way forward.
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "support/SpreadFixture.h"
#include "view/UndoChangeRouter.h"

#include <gtest/gtest.h>

TEST(UndoChangeRouter, ApplyingFlipsEachConnectorBetweenItsRoutersAndReroutesIt)
{
    CVantilDoc document;
    const CPtr<CSpread> spread = OnePageSpread(CRect(0, 0, 720000, 720000), {{QStringLiteral("Layer"), {}}});
    document.InsertSpread(0, spread);
    spread->SetDocument(&document);
    CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
    // The kind picks the router and the connector is passed as its owner; the last check on
    // GetOwner relies on that link surviving the exchange.
    connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Straight, connector.get()), false);
    connector->SetLocation(0, CPoint(0, 0));
    connector->SetLocation(1, CPoint(10000, 5000));
    connector->Reroute(false);
    spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(connector.get()));
    // Taken before the router changes, as the reference the bounds must come back to once Apply
    // has rerouted the connector.
    const CRect straight = connector->GetGeometricBounds();

    auto event = std::make_unique<CUndoChangeRouter>(&document, 0);
    // The event has to record the router before the next line replaces it; recorded afterwards it
    // would hold the dog leg, and the first Apply would bring back nothing else.
    event->AddRouter(connector, *connector->GetRouter());
    connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::DogLeg, connector.get()), false);

    std::unique_ptr<CUndoEvent> redo = event->Apply();
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::Straight);
    EXPECT_EQ(connector->GetRouter()->GetOwner(), connector.get());
    EXPECT_EQ(connector->GetGeometricBounds(), straight);
    ASSERT_TRUE(redo);
    // The kinds alternate straight, dog leg, straight over three applications. The second and
    // third use the event returned by the one before, hence the null checks ahead of them.
    const std::unique_ptr<CUndoEvent> undo = redo->Apply();
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::DogLeg);
    ASSERT_TRUE(undo);
    undo->Apply();
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::Straight);
    spread->GetLayer(0)->ReleaseObjects();
}
