// The document's side of connectors: its connector manager and the repair of connectors after copies.
#include "document/VantilDoc.h"

#include "connectors/ConnectorBranches.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorGraph.h"
#include "connectors/ConnectorMan.h"
#include "connectors/ConnectorMapper.h"
#include "connectors/ConnectorRouterGraph.h"
#include "document/ConnectorRoutes.h"
#include "document/Layer.h"
#include "document/ObjectIds.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "objects/ObjectVisitor.h"
#include "objects/VReconnectGroup.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <algorithm>

namespace {

bool SameConnectorPaths(const O2DPolyPolyCurve& a, const O2DPolyPolyCurve& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i) {
        const O2DPolyCurve& left = a.GetAt(i);
        const O2DPolyCurve& right = b.GetAt(i);
        if (left.GetSize() != right.GetSize())
            return false;
        for (int k = 0; k < left.GetSize(); ++k) {
            if (!(left.GetAt(k) == right.GetAt(k)))
                return false;
        }
    }
    return true;
}

// The groups of connectors that share a connection point, formed in the order the spread lists them, and the
// lines their automatic members share. Lines given at an earlier re-route are dropped first: a connector that
// left its group since must not keep its former trunk.
void FormSpreadBranchGroups(CConnectorMan& manager, const CConnectorGraph& graph, const CSpread* spread,
                            const std::vector<CConnectorDo*>& connectors)
{
    manager.ResetBranchGroups(spread);
    for (CConnectorDo* connector : connectors) {
        if (auto* router = dynamic_cast<CConnectorRouterGraph*>(connector->GetRouter()))
            router->ClearBranchLines();
    }
    for (CConnectorDo* connector : connectors) {
        if (!connector->GetRouter())
            continue;
        connector->PruneConnectors();
        connector->UpdateConnections();
    }
    for (CConnectorDo* connector : connectors) {
        if (connector->GetRouter())
            manager.AssignBranchGroup(*connector, spread);
    }
    ComputeBranchLimits(manager, graph, spread);
    AssignBranchLines(manager, graph, spread);
}

} // namespace

CConnectorMan& CVantilDoc::GetConnectorManager()
{
    if (!m_connectorMan) {
        m_connectorMan = std::make_shared<CConnectorMan>(this);
        m_connectorMan->LoadDefaultConfiguration();
    }
    return *m_connectorMan;
}

void AskConvertOldConnectors(CVantilDoc& document)
{
    CConnectorMan& manager = document.GetConnectorManager();
    if (!manager.IsOldDoc() || document.IsQuietLoad())
        return;
    bool found = false;
    CObjectVisitor visitor([&found](const CPtr<CBaseDo>& object, CObjectVisitor&) {
        found = found || AsConnectorDo(object.get()) != nullptr;
    });
    for (int i = 0; i < document.GetSpreadCount() && !found; ++i)
        visitor.VisitSpread(document.GetSpread(i).get());
    manager.AskConvertOldDoc(found);
}

void CVantilDoc::ResetConnectorCaches()
{
    if (!m_connectorMan)
        return;
    for (const CPtr<CConnectorMan::Entry>& entry : m_connectorMan->GetEntries()) {
        if (entry)
            entry->EmptyCache();
    }
}

void CVantilDoc::ReconnectCopiedConnectors(const std::vector<CPtr<CBaseDo>>& sources,
                                           const std::vector<CPtr<CBaseDo>>& copies)
{
    CVReconnectGroup visitor(copies, sources);
    visitor.Run();
}

CConnectorGraph* CVantilDoc::GetConnectorGraph()
{
    if (!m_connectorGraph) {
        CConnectorGraph::DocumentAccess access;
        access.pagesRect = [this](const CSpread* spread) {
            const int index = spread ? GetSpreadIndex(spread) : -1;
            return index >= 0 ? GetSpreadPagesRect(index) : CRect();
        };
        access.currentLayer = [](const CSpread* spread) -> const CLayer* {
            return spread ? spread->GetCurrentLayer() : nullptr;
        };
        m_connectorGraph = std::make_shared<CConnectorGraph>(std::move(access));
    }
    const CConnectorMan& manager = GetConnectorManager();
    m_connectorGraph->SetMargin(std::clamp(manager.GetStandoff(), 0, 720000));
    m_connectorGraph->SetSearchMode(manager.GetSearchMode());
    m_connectorGraph->SetBridges(std::clamp(manager.GetBridgeRadius(), 0, 720000),
                                 std::clamp(manager.GetBridgeGap(), 0, 720000));
    return m_connectorGraph.get();
}

void CVantilDoc::BeginConnectorMapping()
{
    // A fresh one: connectors of a read that failed half way must not join this one.
    m_connectorMapper = std::make_shared<CConnectorMapper>();
}

IConnectorMapper* CVantilDoc::GetConnectorMapper()
{
    return m_connectorMapper.get();
}

void CVantilDoc::EndConnectorMapping()
{
    const std::shared_ptr<CConnectorMapper> mapper = std::move(m_connectorMapper);
    if (!mapper)
        return;
    // An end names an object of the connector's own spread; an "ID" of another spread leaves it free.
    const auto find = [](const CBaseDo& connector, quint32 id) -> CBaseDo* {
        const CSpread* spread = connector.GetSpread();
        return spread ? FindSpreadObject(spread, id, true, false).get() : nullptr;
    };
    std::vector<const CSpread*> spreads;
    for (const CPtr<CBaseDo>& object : mapper->ResolvePendingConnectors(find)) {
        if (const CSpread* spread = object->GetSpread(); spread && std::find(spreads.begin(), spreads.end(), spread) == spreads.end())
            spreads.push_back(spread);
    }
    for (const CSpread* spread : spreads)
        RerouteSpreadConnectors(GetSpreadIndex(spread));
}

CRect CVantilDoc::RerouteSpreadConnectors(int spreadIndex)
{
    return RerouteConnectorsOfSpread(*this, spreadIndex, nullptr);
}

CRect RerouteConnectorsOfSpread(CVantilDoc& document, int spreadIndex, bool* routeChanged)
{
    if (routeChanged)
        *routeChanged = false;
    CRect changed;
    CSpread* spread = spreadIndex >= 0 && spreadIndex < document.GetSpreadCount() ? document.GetSpread(spreadIndex).get() : nullptr;
    if (!spread)
        return changed;
    std::vector<CConnectorDo*> connectors;
    CObjectVisitor visitor([&connectors](const CPtr<CBaseDo>& object, CObjectVisitor&) {
        if (CConnectorDo* connector = AsConnectorDo(object.get()))
            connectors.push_back(connector);
    });
    // Moves on a project without connectors would otherwise walk every object of the spread for none.
    if (CConnectorDo::LiveCount() > 0)
        visitor.VisitSpread(spread);
    const bool automatic = std::any_of(connectors.begin(), connectors.end(), [](CConnectorDo* connector) {
        return connector->GetRouter() && connector->GetRouter()->UsesGraph();
    });
    // One graph for all: each route marks the lines it runs along, and the later ones keep off them.
    // Without automatic connectors the graph is left empty, and fresh.
    CConnectorGraph& graph = *document.GetConnectorGraph();
    // Routing changes no object of the spread: one walk of it serves every graph the pass builds.
    const CConnectorGraph::KeptWalkScope keptWalk(graph);
    graph.Build(automatic ? spread : nullptr, nullptr);
    FormSpreadBranchGroups(document.GetConnectorManager(), graph, spread, connectors);
    for (CConnectorDo* connector : connectors) {
        if (!connector->GetRouter())
            continue;
        const CRect before = connector->GetRenderBounds();
        O2DPolyPolyCurve pathBefore;
        if (routeChanged && !*routeChanged)
            connector->GetCurves(pathBefore);
        connector->PruneConnectors();
        connector->UpdateConnections();
        connector->Reroute(false);
        if (routeChanged && !*routeChanged) {
            O2DPolyPolyCurve pathAfter;
            connector->GetCurves(pathAfter);
            *routeChanged = !SameConnectorPaths(pathBefore, pathAfter);
        }
        changed.UnionRect(changed, before);
        changed.UnionRect(changed, connector->GetRenderBounds());
    }
    TrimBranchPaths(document.GetConnectorManager());
    return changed;
}
