#pragma once
// CConnectorRouterDogLeg: the right-angle router: from the first end straight up or down to the level of the last
// end, then across to it. The bend is never stored; it follows the ends.
#include "connectors/ConnectorRouter.h"

class CConnectorRouterDogLeg : public CConnectorRouter {
    OC_DECLARE_DYNCREATE()
public:
    // The first end, the bend and the last end.
    void GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const override;
    void GetSegmentMidPoints(O2DArrayPoint& points) const override;
    void RouteIntoOutline(O2DOutline& outline, bool redraw, bool flag) override;
};
