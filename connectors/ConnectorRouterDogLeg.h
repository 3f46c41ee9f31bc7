#pragma once
// CConnectorRouterDogLeg: the right-angle router: one bend between the first and the last end. From the first end
// it goes up or down to the level of the last end, then across to it, unless that runs along or through an end's
// object and going across first does not. The bend is never stored; it follows the ends.
#include "connectors/ConnectorRouter.h"

class CConnectorRouterDogLeg : public CConnectorRouter {
    OC_DECLARE_DYNCREATE()
public:
    // The first end, the bend and the last end.
    void GetNodes(O2DArrayPoint& points, std::vector<long>* indices) const override;
    void GetSegmentMidPoints(O2DArrayPoint& points) const override;
    void RouteIntoOutline(O2DOutline& outline, bool redraw, bool flag) override;

    // How often the better of the two one-bend paths from start to finish meets an end's object other than at
    // that end's own point (0 to 4); the owner's attached ends give the objects. The bend goes to *corner.
    static int Crossings(const CConnectorDo& owner, const CPoint& start, const CPoint& finish, CPoint* corner);
};
