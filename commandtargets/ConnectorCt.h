#pragma once
// CConnectorCt: the connector commands of the Arrange menu and the connector tools' bar: the router of the
// selected connectors (1338 automatic, 1339 custom, 1340 direct, 1341 right angle) and whether the selected
// objects are obstacles that automatic connectors route around (1342). Each change is one undo step.
#include "commandtargets/BaseCt.h"

#include <vector>

class CConnectorDo;

class CConnectorCt : public CBaseCt {
public:
    // What the selected connectors are routed by: 0 no connector, 1 mixed, 2 all automatic, 3 all custom,
    // 4 all direct, 5 all right angle.
    enum SelectionRouting { NoConnector = 0, Mixed = 1, AllGraph = 2, AllManual = 3, AllStraight = 4, AllDogLeg = 5 };
    // Whether the selected objects are obstacles: 0 none can be one, 1 all that can be are, 2 some are not.
    enum SelectionObstacles { NoneCanObstruct = 0, AllObstruct = 1, SomeDoNot = 2 };

    SelectionRouting GetSelectionRouting() const;
    SelectionObstacles GetSelectionObstacles() const;

protected:
    void OnSetRouter(UINT id);
    void OnUpdateSetRouter(CCmdUI* cmdUI);
    void OnToggleObstacles();
    void OnUpdateToggleObstacles(CCmdUI* cmdUI);

private:
    // The selected connectors that have a connector router, inside groups too.
    std::vector<CPtr<CConnectorDo>> selectedConnectors() const;

    DECLARE_MESSAGE_MAP()
};
