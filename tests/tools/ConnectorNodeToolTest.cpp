// Which segments of a connector's route the node tool offers to drag: only inner ones of a custom route, and
// none too short to take hold of.
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "tools/ConnectorNodeMt.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ConnectorNodeTool, DraggableSegments)
{
    struct Case {
        const char* name;
        int kind;
        std::vector<CPoint> nodes;   // the custom route's nodes; other kinds take the first and last as ends
        std::vector<bool> draggable;
    };
    const Case cases[] = {
        {"a straight route has one segment, an end one", CConnectorRouter::Straight, {{0, 0}, {100000, 0}}, {false}},
        {"a right angle keeps its bend to its ends", CConnectorRouter::DogLeg, {{0, 0}, {100000, 100000}},
         {false, false}},
        {"a custom route offers its inner segment", CConnectorRouter::Manual,
         {{0, 0}, {50000, 0}, {50000, 80000}, {100000, 80000}}, {false, true, false}},
        {"an inner segment of at most about a third of an inch is too short", CConnectorRouter::Manual,
         {{0, 0}, {50000, 0}, {50000, 22000}, {100000, 22000}}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetConnectionCount(2);
        connector->SetLocation(0, c.nodes.front());
        connector->SetLocation(1, c.nodes.back());
        connector->SetRouter(*CreateConnectorRouter(c.kind, connector.get()), false);
        if (c.kind == CConnectorRouter::Manual) {
            O2DArrayPoint nodes;
            for (const CPoint& p : c.nodes)
                nodes.Add(p);
            connector->GetRouter()->SetNodes(nodes);
        }
        EXPECT_EQ(CConnectorNodeMt::DraggableSegments(*connector), c.draggable);
    }
}
