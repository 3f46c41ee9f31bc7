/*
 * Works out how the selected connectors are routed and which selected objects are obstacles, shows
 * that in the commands' enabled and checked states, and changes it. Connectors are gathered from
 * the leaves of the selection, obstacles by a visitor that may take a container as one object.
 * Both changes run the same way: check the state, open a command group, announce the editing,
 * record the old state and apply the new one inside DoEdit, then announce the end.
 */
#include "commandtargets/ConnectorCt.h"

#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ObjectVisitor.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCResString.h"
#include "platform/uicore/CmdUI.h"
#include "view/UndoChangeRouter.h"
#include "view/UndoEdit.h"

#include <algorithm>
#include <set>

namespace {

// The first and last ids of the router range in the message map; 1339 and 1340 reach the handlers
// only because they lie between, so the four must stay consecutive.
constexpr UINT kAutoConnector = 1338;
constexpr UINT kRightAngleConnector = 1341;
constexpr UINT kToggleObstacles = 1342;
constexpr unsigned kChangeRouterText = 1014;        // "Change Router"
constexpr unsigned kChangeObstaclesText = 50014;    // "Change Obstructability"

// The router kind of each command, 1338 to 1341.
int RouterKindOf(UINT id)
{
    switch (id) {
    case 1338:
        return CConnectorRouter::Graph;
    case 1339:
        return CConnectorRouter::Manual;
    case 1340:
        return CConnectorRouter::Straight;
    // The message map sends only 1338 to 1341 here, so this case stands for 1341.
    default:
        return CConnectorRouter::DogLeg;
    }
}

// The results run from AllGraph to AllDogLeg, never NoConnector or Mixed; OnUpdateSetRouter relies
// on that when it compares. A kind not named here counts as straight.
CConnectorCt::SelectionRouting RoutingOfKind(int kind)
{
    switch (kind) {
    case CConnectorRouter::Graph:
        return CConnectorCt::AllGraph;
    case CConnectorRouter::Manual:
        return CConnectorCt::AllManual;
    case CConnectorRouter::DogLeg:
        return CConnectorCt::AllDogLeg;
    default:
        return CConnectorCt::AllStraight;
    }
}

// Every object of the selection that is no container, inside groups too.
std::vector<CPtr<CBaseDo>> SelectedLeaves(const CSelection* selection)
{
    std::vector<CPtr<CBaseDo>> leaves;
    if (!selection)
        return leaves;
    CObjectVisitor visitor([&leaves](const CPtr<CBaseDo>& object, CObjectVisitor&) { leaves.push_back(object); });
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        visitor.VisitLeaves(object);
    return leaves;
}

// The selected objects as automatic connectors meet them: a container that draws its children as one shape
// (an envelope and the like) is one obstacle, groups and picture frames are looked into.
std::vector<CPtr<CBaseDo>> SelectedObstacles(const CSelection* selection)
{
    std::vector<CPtr<CBaseDo>> obstacles;
    if (!selection)
        return obstacles;
    CObjectVisitor visitor([&obstacles](const CPtr<CBaseDo>& object, CObjectVisitor&) { obstacles.push_back(object); });
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        object->Accept(visitor);
    return obstacles;
}

} // namespace

BEGIN_MESSAGE_MAP(CConnectorCt, CBaseCt)
    ON_COMMAND_RANGE(kAutoConnector, kRightAngleConnector, &CConnectorCt::OnSetRouter)
    ON_UPDATE_COMMAND_UI_RANGE(kAutoConnector, kRightAngleConnector, &CConnectorCt::OnUpdateSetRouter)
    ON_COMMAND(kToggleObstacles, &CConnectorCt::OnToggleObstacles)
    ON_UPDATE_COMMAND_UI(kToggleObstacles, &CConnectorCt::OnUpdateToggleObstacles)
END_MESSAGE_MAP()

std::vector<CPtr<CConnectorDo>> CConnectorCt::selectedConnectors() const
{
    std::vector<CPtr<CConnectorDo>> connectors;
    for (const CPtr<CBaseDo>& object : SelectedLeaves(GetSelection())) {
        CConnectorDo* connector = AsConnectorDo(object.get());
        // OnSetRouter dereferences the router of every connector in this list, so one without a
        // router has to be left out here.
        if (connector && connector->HasConnectorRouter())
            connectors.emplace_back(connector);
    }
    return connectors;
}

CConnectorCt::SelectionRouting CConnectorCt::GetSelectionRouting() const
{
    const std::vector<CPtr<CConnectorDo>> connectors = selectedConnectors();
    if (connectors.empty())
        return NoConnector;
    // All are compared with the first: three straight connectors give AllStraight, two straight
    // and one right angle give Mixed.
    const int kind = connectors.front()->GetRouterKind();
    const bool same = std::all_of(connectors.begin(), connectors.end(),
                                  [kind](const CPtr<CConnectorDo>& c) { return c->GetRouterKind() == kind; });
    return same ? RoutingOfKind(kind) : Mixed;
}

// Counts objects in three sorts: those that cannot obstruct, those that do, and the rest. Objects
// that cannot are ignored in the verdict: of 5 objects with 1 that cannot, 4 obstacles give
// AllObstruct and 3 give SomeDoNot.
CConnectorCt::SelectionObstacles CConnectorCt::GetSelectionObstacles() const
{
    int total = 0;
    int cannot = 0;
    int obstacles = 0;
    for (const CPtr<CBaseDo>& object : SelectedObstacles(GetSelection())) {
        ++total;
        if (!object->CanObstruct())
            ++cannot;
        else if (object->IsObstructing())
            ++obstacles;
    }
    // Also true for an empty selection, where both counts are 0, so the command is disabled then.
    if (total == cannot)
        return NoneCanObstruct;
    return cannot + obstacles == total ? AllObstruct : SomeDoNot;
}

void CConnectorCt::OnSetRouter(UINT id)
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = GetSelection();
    const int kind = RouterKindOf(id);
    const std::vector<CPtr<CConnectorDo>> connectors = selectedConnectors();
    // Checked before the group opens and anything is broadcast, so a command that can do nothing
    // leaves no undo step.
    if (!document || !selection || connectors.empty() || !IsConnectorRouterKindBuilt(kind))
        return;
    const int spread = selection->GetSpreadIndex();
    // Lives to the end of the method, so the edit and both hints around it fall inside the group.
    const CCmdGroupScope group(document);
    document->BroadcastHint(Broadcast::ObjectsEditing);
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto event = std::make_unique<CUndoChangeRouter>(document, spread);
            bool graph = false;
            for (const CPtr<CConnectorDo>& connector : connectors) {
                // A reference to the router the connector has now. The new router is made from it
                // and the undo event takes it before SetRouter puts the new one in place; keep
                // that order.
                const CConnectorRouter& old = *connector->GetRouter();
                const std::unique_ptr<CConnectorRouter> router = CreateConnectorRouterFrom(kind, old);
                // Leaving a graph router counts as well as taking one, and one such connector is
                // enough to set the flag.
                graph = graph || old.UsesGraph() || router->UsesGraph();
                event->AddRouter(connector, old);
                connector->SetRouter(*router, false);
            }
            // Sent once, after every connector has its new router, so that rerouting sees the
            // finished change.
            if (graph)
                document->BroadcastHint(Broadcast::RerouteConnectors);
            return event;
        },
        LoadResString(kChangeRouterText));
    document->BroadcastHint(Broadcast::ObjectsEdited);
}

void CConnectorCt::OnUpdateSetRouter(CCmdUI* cmdUI)
{
    const SelectionRouting routing = GetSelectionRouting();
    const int kind = RouterKindOf(cmdUI->m_nID);
    // A router that is not built yet cannot be chosen.
    cmdUI->Enable(routing != NoConnector && IsConnectorRouterKindBuilt(kind) ? TRUE : FALSE);
    // With a mixed selection or no connector, no router command is checked.
    cmdUI->SetCheck(routing == RoutingOfKind(kind) ? 1 : 0);
}

void CConnectorCt::OnToggleObstacles()
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = GetSelection();
    const SelectionObstacles state = GetSelectionObstacles();
    if (!document || !selection || state == NoneCanObstruct)
        return;
    // A partly obstructing selection is first made whole: with 3 obstacles out of 4, one use turns
    // on the fourth, and the next turns all four off.
    const bool obstruct = state == SomeDoNot;
    const CCmdGroupScope group(document);
    document->BroadcastHint(Broadcast::ObjectsEditing);
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto event = std::make_unique<CUndoEdit>(document, selection->GetSpreadIndex());
            // Frames already in the undo event. Two selected objects can share a frame, which must
            // be recorded once, before its flag first changes; a second record would hold the new
            // flag.
            std::set<const CBaseDo*> recorded;
            for (const CPtr<CBaseDo>& object : SelectedObstacles(selection)) {
                if (!object->CanObstruct())
                    continue;
                // Recorded before SetObstructing, so that the event holds the old flag.
                event->RecordObject(object);
                object->SetObstructing(obstruct);
                // The frame keeps the flag of what it shows, so that a copy or a file read back agrees.
                if (const CPtr<CBaseDo> parent = object->GetParent(); dynamic_cast<CPortholeDo*>(parent.get())) {
                    if (!recorded.count(parent.get()))
                        event->RecordObject(parent);
                    recorded.insert(parent.get());
                    parent->SetObstructing(obstruct);
                }
            }
            return event;
        },
        LoadResString(kChangeObstaclesText));
    document->BroadcastHint(Broadcast::ObjectsEdited);
}

void CConnectorCt::OnUpdateToggleObstacles(CCmdUI* cmdUI)
{
    const SelectionObstacles state = GetSelectionObstacles();
    cmdUI->Enable(state != NoneCanObstruct ? TRUE : FALSE);
    // Checked only when all that can obstruct do so; a partly obstructing selection shows
    // unchecked, which agrees with the next use turning everything on.
    cmdUI->SetCheck(state == AllObstruct ? 1 : 0);
}
