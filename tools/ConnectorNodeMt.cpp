#include "tools/ConnectorNodeMt.h"

#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "connectors/ConnectorRouterGraph.h"
#include "connectors/DimensionLineDo.h"
#include "connectors/DimensionRouter.h"
#include "connectors/DimensionStyle.h"
#include "controls/CommandIds.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DOutline.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/uicore/CmdUI.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/KeyState.h"
#include "platform/win/WinMessages.h"
#include "platform/common/OCVersionString.h"
#include "units/Units.h"
#include "tools/ConnectorMt.h"
#include "tools/DimensionStyleBar.h"
#include "tools/ToolDrag.h"
#include "view/SnappingManager.h"
#include "view/UndoChangeConnection.h"
#include "view/UndoDimensionEdit.h"
#include "view/UndoEdit.h"
#include "view/ui/MouseFeedback.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr unsigned kChangeRouteText = 1015;        // "Change Route"
constexpr int kDimensionEditHelpTopic = 12;
constexpr unsigned kChangeConnectionText = 1016;   // "Change Connection"
// A segment this short (squared length in spread units, about a third of an inch) gets no handle.
constexpr double kShortSegment = 5e8;
constexpr UINT kMoveHandleCursor = 238;
constexpr UINT kLabelCursor = 172;
// A Shift drag of a dimension line's text keeps it in quarter turns about where the drag began.
constexpr int kTextAngleStep = 9000;
constexpr unsigned kSegmentHoverText = 1311;   // "|Click && drag| to move connector handle."
constexpr unsigned kNodeHoverText = 50017;     // "|Click && drag| to move connector %=NodeName%."
constexpr unsigned kSegmentDragText = 1024;    // "Moving connector handle"
constexpr unsigned kBendDragText = 1025;       // "Moving connector point"
constexpr unsigned kShiftSnapText = 33341;     // " Hold |Shift| to snap to right angle."
constexpr unsigned kConnectText = 1021;        // "Connect "
constexpr unsigned kConnectToText = 1023;      // " to "
constexpr unsigned kSelectObjectText = 62027;   // "|Click| to select connector."
constexpr unsigned kLabelHoverText = 62028;     // "|Click| to edit the label's text, |drag| to move it."
constexpr UINT kObjectCursor = 148;

const bool s_nodeCursorsRegistered = [] {
    RegisterCursorShape(kMoveHandleCursor, Qt::SizeAllCursor);
    RegisterCursorShape(kLabelCursor, Qt::IBeamCursor);
    return true;
}();

CConnectorRouterGraph* AutomaticRouter(CConnectorDo& connector)
{
    return dynamic_cast<CConnectorRouterGraph*>(connector.GetRouter());
}

// The corner of the right angle between the neighbours a and b nearest to p; on a line through both, halfway.
CPoint RightAngleBend(const CPoint& a, const CPoint& b, const CPoint& p)
{
    if (a.x == b.x)
        return CPoint(a.x, a.y - (a.y - b.y) / 2);
    if (a.y == b.y)
        return CPoint(a.x - (a.x - b.x) / 2, a.y);
    const CPoint first(b.x, a.y);
    const CPoint second(a.x, b.y);
    const auto taxicab = [&p](const CPoint& q) { return std::abs(qint64(q.x) - p.x) + std::abs(qint64(q.y) - p.y); };
    return taxicab(first) < taxicab(second) ? first : second;
}

// After a drag's step: the edited connector's path as it now stands, told as an edit of the selection, so that
// the selection's frame and everything that shows it follow the new path.
void TellRouted(CVantilDoc& document, CConnectorDo& connector)
{
    document.BroadcastHint(Broadcast::ObjectsEditing);
    if (!connector.GetRouter() || !connector.GetRouter()->UsesGraph()) {
        connector.UpdateConnections();
        connector.Reroute(false);
    }
    document.BroadcastHint(Broadcast::ObjectsEdited);
}

void TellRouted(CVantilDoc& document, CDimensionLineDo& line)
{
    document.BroadcastHint(Broadcast::ObjectsEditing);
    line.Reroute(false);
    document.BroadcastHint(Broadcast::ObjectsEdited);
}

} // namespace

// Drags end `end` of the connector to another connection point, an object's area or free space. The ends as they
// were are kept in a connection record, which becomes the step or puts them back.
class CConnectorNodeMt::EndDrag : public CToolDrag {
public:
    EndDrag(CConnectorNodeMt& tool, CPtr<CConnectorDo> connector, int end)
        : m_tool(tool), m_connector(std::move(connector)), m_end(end)
    {
    }

    void Start() override
    {
        CVantilDoc* document = m_tool.GetDocument();
        m_spread = m_tool.spreadIndex();
        const CPtr<CSpread> spread = document ? document->GetSpread(m_spread) : nullptr;
        m_tool.m_points.Collect(spread.get(), false);
        m_radius = CConnectorMt::SearchRadius(m_tool, m_spread);
        m_event = std::make_unique<CUndoChangeConnection>(document, m_spread);
        m_event->RecordConnector(m_connector);
        m_other = m_connector->GetEndObject(1 - m_end);
    }

    void Move(UINT) override
    {
        CPoint point = m_tool.GetDragCurrent();
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(point);
        const CRect before = m_connector->GetRenderBounds();
        m_target = m_tool.m_points.FindEnd(point, m_radius, true);
        // Dropping on the automatic point of the object at the other end would join an object to itself.
        m_onItself = m_target.object && m_target.connectionId == 0 && m_target.object == m_other;
        if (m_onItself) {
            m_event->Restore();
        } else {
            m_connector->SetConnection(m_end, m_target.object.get(), m_target.connectionId);
            m_connector->SetLocation(m_end, m_target.location);
            m_connector->UpdateConnections();
            m_connector->Reroute(false);
        }
        m_tool.redrawConnector(*m_connector, before);
    }

    void Finish(UINT flags) override
    {
        Move(flags);
        CRect drag(m_tool.GetDragStart(), m_tool.GetDragCurrent());
        drag.NormalizeRect();
        CVantilDoc* document = m_tool.GetDocument();
        const bool unchanged = m_event->HadEndAt(m_connector.get(), m_target.object.get(), m_target.connectionId);
        if (!document || m_onItself || unchanged || m_tool.IsTooSmallOnScreen(drag)) {
            Cancel();
            return;
        }
        const bool graph = m_connector->GetRouter() && m_connector->GetRouter()->UsesGraph();
        const CCmdGroupScope group(document);
        // The drag made the change as it went: the step keeps what the end was before it.
        document->DoEdit([this]() -> std::unique_ptr<CUndoEvent> { return std::move(m_event); },
                         LoadResString(kChangeConnectionText));
        TellRouted(*document, *m_connector);
        if (graph)
            document->BroadcastHint(Broadcast::RerouteConnectors);
    }

    void Cancel() override
    {
        if (!m_event)
            return;
        const CRect before = m_connector->GetRenderBounds();
        m_event->Restore();
        m_event.reset();
        m_tool.redrawConnector(*m_connector, before);
    }

private:
    CConnectorNodeMt& m_tool;
    CPtr<CConnectorDo> m_connector;
    int m_end = 0;
    int m_spread = 0;
    int m_radius = 1;
    CPtr<CBaseDo> m_other;
    CConnectionPoint m_target;
    bool m_onItself = false;
    std::unique_ptr<CUndoChangeConnection> m_event;
};

// Drags a bend (node) or an inner segment of the route. The connector's state before the drag is kept as an edit
// record, and its router as a copy to put back when the drag is cancelled or too small.
class CConnectorNodeMt::RouteDrag : public CToolDrag {
public:
    RouteDrag(CConnectorNodeMt& tool, CPtr<CConnectorDo> connector, int index, bool segment)
        : m_tool(tool), m_connector(std::move(connector)), m_index(index), m_segment(segment)
    {
    }

    void Start() override
    {
        CVantilDoc* document = m_tool.GetDocument();
        m_spread = m_tool.spreadIndex();
        m_event = std::make_unique<CUndoEdit>(document, m_spread);
        m_event->RecordObject(CPtr<CBaseDo>(m_connector.get()));
        m_saved = m_connector->GetRouter()->Clone();
        // An automatic route keeps its router: its channel segment moves the channel line within its gap.
        m_channel = m_segment ? AutomaticRouter(*m_connector) : nullptr;
        for (const bool x : {true, false})
            m_savedOffsets[x ? 0 : 1] = {m_connector->GetOffsetRatio(x), m_connector->HasOffsetPrecedence(x)};
        if (m_channel) {
            CPoint start = m_tool.GetDragStart();
            m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(start);
            m_channel->BeginSegmentDrag(start);
        } else {
            makeRouterManual(*m_connector);
        }
        O2DArrayPoint nodes;
        m_connector->GetNodes(nodes, nullptr);
        m_nodes = nodes;
        if (m_segment) {
            O2DArrayPoint midpoints;
            m_connector->GetRouter()->GetSegmentMidPoints(midpoints);
            if (m_index < midpoints.GetSize())
                m_handle = midpoints[m_index];
        }
    }

    void Move(UINT flags) override
    {
        CPoint point = m_tool.GetDragCurrent();
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(point);
        CPoint start = m_tool.GetDragStart();
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(start);
        const CRect before = m_connector->GetRenderBounds();
        CConnectorRouter* router = m_connector->GetRouter();
        m_snapped = false;
        if (m_segment) {
            // A segment moves across itself only.
            const CPoint a = m_nodes[m_index];
            const CPoint b = m_nodes[m_index + 1];
            const bool vertical = a.y == b.y || (a.y != b.y && std::abs((a.x - b.x) / (a.y - b.y)) >= 1);
            const CPoint to = vertical ? CPoint(m_handle.x, m_handle.y + point.y - start.y)
                                       : CPoint(m_handle.x + point.x - start.x, m_handle.y);
            if (m_channel) {
                if (to == m_handle)
                    return;
                router->MoveSegment(m_index, to);
                // The route on a graph of its own while the drag runs; the release routes the whole spread.
                m_connector->UpdateConnections();
                m_connector->Reroute(true);
                m_tool.redrawConnector(*m_connector, before);
                return;
            }
            router->SetNodes(m_nodes);
            router->MoveSegment(m_index, to);
        } else {
            if ((flags & MK_SHIFT) && m_index > 0 && m_index + 1 < m_nodes.GetSize()) {
                point = RightAngleBend(m_nodes[m_index - 1], m_nodes[m_index + 1], point);
                m_snapped = true;
            }
            router->SetNode(m_index, point);
        }
        m_connector->UpdateConnections();
        m_connector->Reroute(false);
        m_tool.redrawConnector(*m_connector, before);
    }

    void Finish(UINT flags) override
    {
        Move(flags);
        CRect drag(m_tool.GetDragStart(), m_tool.GetDragCurrent());
        drag.NormalizeRect();
        CVantilDoc* document = m_tool.GetDocument();
        if (!document || (m_tool.IsTooSmallOnScreen(drag) && !m_snapped)) {
            Cancel();
            return;
        }
        m_saved.reset();
        if (m_channel)
            m_channel->EndSegmentDrag();
        const CCmdGroupScope group(document);
        // The drag made the change as it went: the step keeps the route from before it.
        document->DoEdit([this]() -> std::unique_ptr<CUndoEvent> { return std::move(m_event); },
                         LoadResString(kChangeRouteText));
        TellRouted(*document, *m_connector);
        if (m_channel)
            document->BroadcastHint(Broadcast::RerouteConnectors);
    }

    void Cancel() override
    {
        if (!m_saved)
            return;
        const CRect before = m_connector->GetRenderBounds();
        m_connector->SetRouter(*m_saved, false);
        for (const bool x : {true, false}) {
            const SavedOffset& saved = m_savedOffsets[x ? 0 : 1];
            m_connector->SetOffsetRatio(x, saved.ratio, saved.precedence);
        }
        m_saved.reset();
        m_event.reset();
        CRect area = before;
        // The drag routed this connector on a graph of its own. Routing the spread again with the connector as
        // it was gives every path back as it stood before the drag: nothing changed, so no step is made and
        // the project is not marked, as a re-route asked for by a hint outside a command would.
        CVantilDoc* document = m_tool.GetDocument();
        if (document && m_connector->GetRouter()->UsesGraph())
            area.UnionRect(area, document->RerouteSpreadConnectors(m_spread));
        m_tool.redrawConnector(*m_connector, area);
    }

private:
    CConnectorNodeMt& m_tool;
    CPtr<CConnectorDo> m_connector;
    int m_index = 0;
    bool m_segment = false;
    bool m_snapped = false;
    int m_spread = 0;
    O2DArrayPoint m_nodes;
    CPoint m_handle;
    std::unique_ptr<CUndoEdit> m_event;
    std::unique_ptr<CConnectorRouter> m_saved;
    CConnectorRouterGraph* m_channel = nullptr;   // the automatic router whose channel is dragged, not owned
    struct SavedOffset {
        double ratio = 0.0;
        bool precedence = false;
    };
    SavedOffset m_savedOffsets[2];   // x, y
};

// Drags a measured point of a dimension line onto an object's connection point or into free space ("Change
// Connection"), or its text handle, which places the text and the line's offset with it ("Change Route"). The
// line as it was is kept in an edit record, which becomes the step or puts it back.
class CConnectorNodeMt::DimensionDrag : public CToolDrag {
public:
    // label: the press was on the label rather than on the text handle; a click there edits the text.
    DimensionDrag(CConnectorNodeMt& tool, CPtr<CDimensionLineDo> line, int node, int point, bool label = false)
        : m_tool(tool), m_line(std::move(line)), m_node(node), m_point(point), m_label(label)
    {
    }

    void Start() override
    {
        CVantilDoc* document = m_tool.GetDocument();
        m_spread = m_tool.spreadIndex();
        m_event = std::make_unique<CUndoDimensionEdit>(document, m_spread, m_line);
        if (m_point < 0) {
            // The text moves by as much as the mouse, wherever on the label the press was.
            m_pressed = m_tool.GetDragStart();
            m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(m_pressed);
            O2DArrayPoint nodes;
            if (CDimensionRouter* router = m_line->GetRouter())
                router->GetNodes(nodes, nullptr);
            m_handle = m_node < nodes.GetSize() ? nodes[m_node] : m_pressed;
            return;
        }
        const CPtr<CSpread> spread = document ? document->GetSpread(m_spread) : nullptr;
        m_tool.m_points.Collect(spread.get(), true);
        m_radius = CConnectorMt::SearchRadius(m_tool, m_spread);
    }

    void Move(UINT flags) override
    {
        CPoint point = m_tool.GetDragCurrent();
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(point);
        const CRect before = m_line->GetRenderBounds();
        if (m_point >= 0) {
            // A group is measured as one object unless Shift reaches inside it.
            const std::optional<CConnectionPoint> target =
                m_tool.m_points.FindPoint(point, m_radius, m_line.get(), CPointSearch{true, (flags & MK_SHIFT) != 0});
            if (target) {
                m_line->SetLocation(m_point, target->location);
                m_line->SetConnection(m_point, target->object.get(), target->connectionId);
            } else {
                m_line->SetLocation(m_point, snapped(point));
                m_line->SetConnection(m_point, nullptr, -1);
            }
        } else if (CDimensionRouter* router = m_line->GetRouter()) {
            point = m_handle + (point - m_pressed);
            if (flags & MK_SHIFT)
                point = squared(point);
            router->SetNode(m_node, point);
        }
        m_line->Reroute(true);
        m_tool.redrawConnector(*m_line, before);
    }

    void Finish(UINT flags) override
    {
        Move(flags);
        CRect drag(m_tool.GetDragStart(), m_tool.GetDragCurrent());
        drag.NormalizeRect();
        CVantilDoc* document = m_tool.GetDocument();
        const bool click = m_tool.IsTooSmallOnScreen(drag);
        if (!document || !m_event || click || m_event->IsUnchanged()) {
            Cancel();
            if (m_label && click)
                m_tool.setEditingLabel(true);
            return;
        }
        const CRect before = m_line->GetRenderBounds();
        m_line->Reroute(false);
        const CCmdGroupScope group(document);
        // The drag made the change as it went: the step keeps the line as it was before it.
        document->DoEdit([this]() -> std::unique_ptr<CUndoEvent> { return std::move(m_event); },
                         LoadResString(m_point >= 0 ? kChangeConnectionText : kChangeRouteText));
        TellRouted(*document, *m_line);
        m_tool.redrawConnector(*m_line, before);
    }

    void Cancel() override
    {
        if (!m_event)
            return;
        const CRect before = m_line->GetRenderBounds();
        m_event->Restore();
        m_event.reset();
        m_tool.redrawConnector(*m_line, before);
    }

private:
    // The point turned about where the text handle began to the nearest quarter turn, at the same distance.
    CPoint squared(const CPoint& point) const
    {
        CVantilView* view = m_tool.GetView();
        SnappingManager* snapping = view ? view->GetSnappingManager() : nullptr;
        if (!snapping)
            return point;
        snapping->SetAngleOrigin(m_handle);
        snapping->SetAngleOffset(0);
        snapping->SetAngleStep(kTextAngleStep);
        CPoint out = point;
        int angle = 0;
        snapping->SnapAngle(out, angle, SnapModifier::Shift);
        return out;
    }

    CPoint snapped(const CPoint& point) const
    {
        CVantilView* view = m_tool.GetView();
        SnappingManager* snapping = view ? view->GetSnappingManager() : nullptr;
        CPoint out = point;
        if (snapping && snapping->SnapPoint(point, out, SnapRequest{{}, m_spread}))
            return out;
        return point;
    }

    CConnectorNodeMt& m_tool;
    CPtr<CDimensionLineDo> m_line;
    int m_node = 0;
    int m_point = -1;   // the measured point dragged; -1 for the text handle
    bool m_label = false;
    CPoint m_pressed;   // text drags: where the press was and where the text handle stood, spread coordinates
    CPoint m_handle;
    int m_spread = 0;
    int m_radius = 1;
    std::unique_ptr<CUndoDimensionEdit> m_event;
};

BEGIN_MESSAGE_MAP(CConnectorNodeMt, CNodeMt)
    ON_NOTIFY(CBN_XTP_EXECUTE, CDimensionStyleBar::kAlignCombo, &CConnectorNodeMt::OnAlignChosen)
    ON_NOTIFY(CBN_XTP_EXECUTE, CDimensionStyleBar::kUnitsCombo, &CConnectorNodeMt::OnUnitChosen)
    ON_NOTIFY(CBN_XTP_EXECUTE, CDimensionStyleBar::kPrecisionCombo, &CConnectorNodeMt::OnPrecisionChosen)
    ON_COMMAND(CDimensionStyleBar::kShowUnitsCommand, &CConnectorNodeMt::OnShowUnits)
    ON_UPDATE_COMMAND_UI(CDimensionStyleBar::kAlignCombo, &CConnectorNodeMt::OnUpdateAlign)
    ON_UPDATE_COMMAND_UI(CDimensionStyleBar::kUnitsCombo, &CConnectorNodeMt::OnUpdateUnits)
    ON_UPDATE_COMMAND_UI(CDimensionStyleBar::kPrecisionCombo, &CConnectorNodeMt::OnUpdatePrecision)
    ON_UPDATE_COMMAND_UI(CDimensionStyleBar::kShowUnitsCommand, &CConnectorNodeMt::OnUpdateShowUnits)
END_MESSAGE_MAP()

CConnectorNodeMt::CConnectorNodeMt() = default;
CConnectorNodeMt::~CConnectorNodeMt() = default;

bool CConnectorNodeMt::AcceptsSelection(const CSelection* selection) const
{
    if (!selection || selection->IsEmpty())
        return false;
    const std::vector<CPtr<CBaseDo>>& objects = selection->GetObjects();
    return std::all_of(objects.begin(), objects.end(), [](const CPtr<CBaseDo>& object) {
        const CConnectorDo* connector = AsConnectorDo(object.get());
        return (connector && !connector->IsDimensionLine()) || object.Cast<CDimensionLineDo>();
    });
}

CPtr<CConnectorDo> CConnectorNodeMt::GetEditedConnector() const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    CConnectorDo* connector = AsConnectorDo(selection->GetObjects().front().get());
    return connector && connector->GetRouter() && !connector->IsDimensionLine() ? CPtr<CConnectorDo>(connector)
                                                                                : nullptr;
}

CPtr<CDimensionLineDo> CConnectorNodeMt::GetEditedDimension() const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    CPtr<CDimensionLineDo> line = selection->GetObjects().front().Cast<CDimensionLineDo>();
    return line && line->GetRouter() ? line : nullptr;
}

int CConnectorNodeMt::spreadIndex() const
{
    const int spread = GetSelectionSpreadIndex();
    if (spread >= 0)
        return spread;
    CVantilView* view = GetView();
    return view ? std::max(view->GetCurrentSpreadIndex(), 0) : 0;
}

std::vector<bool> CConnectorNodeMt::DraggableSegments(const CConnectorDo& connector)
{
    O2DArrayPoint nodes;
    connector.GetNodes(nodes, nullptr);
    const int count = std::max(nodes.GetSize() - 1, 0);
    std::vector<bool> draggable(size_t(count), false);
    const auto* automatic = dynamic_cast<const CConnectorRouterGraph*>(connector.GetRouter());
    if (!connector.GetRouter() || (!automatic && !connector.GetRouter()->HasEditableNodes()))
        return draggable;
    for (int k = 1; k + 1 < count; ++k) {
        const double dx = double(nodes[k + 1].x) - nodes[k].x;
        const double dy = double(nodes[k + 1].y) - nodes[k].y;
        const CPoint middle((nodes[k].x + nodes[k + 1].x) / 2, (nodes[k].y + nodes[k + 1].y) / 2);
        draggable[size_t(k)] = dx * dx + dy * dy > kShortSegment && (!automatic || automatic->IsOnChannelSegment(middle));
    }
    return draggable;
}

CConnectorNodeMt::Handles CConnectorNodeMt::handles() const
{
    Handles out;
    if (const CPtr<CDimensionLineDo> line = GetEditedDimension()) {
        // The measured points and the text handle (index -1); a dimension line has no segments to drag.
        std::vector<int> indices;
        line->GetRouter()->GetNodes(out.nodes, &indices);
        out.indices.assign(indices.begin(), indices.end());
    } else if (const CPtr<CConnectorDo> connector = GetEditedConnector()) {
        connector->GetNodes(out.nodes, &out.indices);
        connector->GetRouter()->GetSegmentMidPoints(out.midpoints);
        out.draggable = DraggableSegments(*connector);
        out.draggable.resize(size_t(out.midpoints.GetSize()), false);
    } else {
        return out;
    }
    const O2DLtGeneral toTile = GetSpreadToTileTransform(spreadIndex(), true);
    toTile.ApplyTo(out.nodes);
    toTile.ApplyTo(out.midpoints);
    return out;
}

void CConnectorNodeMt::makeRouterManual(CConnectorDo& connector)
{
    const CConnectorRouter* router = connector.GetRouter();
    if (!router || router->HasEditableNodes())
        return;
    connector.SetRouter(*CreateConnectorRouterFrom(CConnectorRouter::Manual, *router), false);
}

void CConnectorNodeMt::redrawConnector(CBaseDo& connector, const CRect& before)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = document ? document->GetSpread(spreadIndex()) : nullptr;
    if (!spread)
        return;
    CRect area = before;
    area.UnionRect(area, connector.GetRenderBounds());
    document->RedrawSpreadRects({{spread.get(), area}});
    RedrawFeedbackIfIdle();
}

void CConnectorNodeMt::OnActivate()
{
    CNodeMt::OnActivate();
    m_hoveredNode = m_hoveredSegment = m_currentNode = m_currentSegment = -1;
    m_editingLabel = false;
}

void CConnectorNodeMt::OnUpdate(void* sender, int hint, void* object)
{
    // A new selection, or one changed by undo, has other nodes, and its label is not being edited.
    if (hint == Broadcast::SelectionChanged) {
        m_currentNode = m_currentSegment = -1;
        setEditingLabel(false);
    }
    CNodeMt::OnUpdate(sender, hint, object);
}

void CConnectorNodeMt::BuildContextBar()
{
    // The line controls, then what the edited object takes: a dimension line its label's text controls while
    // the label is edited, else its style; any other connector the router kinds.
    const bool dimension = GetEditedDimension() != nullptr;
    const bool text = dimension && m_editingLabel;
    if (CVantilView* view = GetView(); view && dimension)
        view->SetHowToTopic(kDimensionEditHelpTopic);
    if (!text) {
        for (int command : {1199, 183, 0, 1748, 0, 184, 0, 1747})
            AddContextBarControl(command);
    }
    if (text) {
        for (int command : {1576, 0, 1577, 0, 32901, 32902, 179, 0, 30000})
            AddContextBarControl(command);
    } else if (dimension) {
        AddContextBarControl(0);
        for (int command : CDimensionStyleBar::kControls)
            AddContextBarControl(command);
    } else if (GetEditedConnector()) {
        for (int command : {0, 1338, 1341, 1340, 1339})
            AddContextBarControl(command);
    }
}

void CConnectorNodeMt::setEditingLabel(bool on)
{
    if (on == m_editingLabel)
        return;
    m_editingLabel = on;
    if (IsCurrentTool())
        RebuildContextBar();
    RedrawFeedbackIfIdle();
}

CRect CConnectorNodeMt::GetLabelRect() const
{
    const CPtr<CDimensionLineDo> line = GetEditedDimension();
    if (!line)
        return CRect();
    O2DOutline box;
    line->GetRouter()->GetTextBoxOutline(box);
    GetSpreadToTileTransform(spreadIndex(), true).ApplyTo(box);
    CRect rect = box.GetBBox();
    rect.NormalizeRect();
    return rect;
}

// ---- Dimension style controls ----

void CConnectorNodeMt::applyStyle(const CDsBase& style, int mask)
{
    const CPtr<CDimensionLineDo> line = GetEditedDimension();
    CVantilDoc* document = GetDocument();
    if (!line || !document)
        return;
    CDimensionStyleBar::ApplyToLine(*document, spreadIndex(), *line, style, mask);
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
    RedrawFeedbackIfIdle();
}

void CConnectorNodeMt::OnAlignChosen(NMHDR* header, LRESULT* result)
{
    if (const int index = CDimensionStyleBar::ChosenIndex(header); index >= 0) {
        CDsBase style;
        style.SetTextPos(index);
        applyStyle(style, CDsBase::kTextPos);
    }
    if (result)
        *result = 1;
}

void CConnectorNodeMt::OnUnitChosen(NMHDR* header, LRESULT* result)
{
    std::vector<int> units;
    if (const CPtr<CDimensionLineDo> line = GetEditedDimension())
        line->GetRouter()->GetDisplayUnits(units);
    if (const int index = CDimensionStyleBar::ChosenIndex(header); index >= 0 && index < int(units.size())) {
        CDsBase style;
        style.SetUnit(units[size_t(index)]);
        applyStyle(style, CDsBase::kUnit);
    }
    if (result)
        *result = 1;
}

void CConnectorNodeMt::OnPrecisionChosen(NMHDR* header, LRESULT* result)
{
    if (const int index = CDimensionStyleBar::ChosenIndex(header); index >= 0) {
        CDsBase style;
        style.SetPrecision(index);
        applyStyle(style, CDsBase::kPrecision);
    }
    if (result)
        *result = 1;
}

void CConnectorNodeMt::OnShowUnits()
{
    const CPtr<CDimensionLineDo> line = GetEditedDimension();
    CVantilDoc* document = GetDocument();
    if (!line || !document)
        return;
    CDimensionStyleBar::ToggleUnitsShown(*document, spreadIndex(), *line);
    if (CVantilView* view = GetView())
        view->InvalidateSelection();
    RedrawFeedbackIfIdle();
}

void CConnectorNodeMt::OnUpdateAlign(CCmdUI* cmdUI)
{
    const CPtr<CDimensionLineDo> line = GetEditedDimension();
    // An angle's text stands on its arc: it takes no alignment.
    CDimensionStyleBar::ShowAlign(cmdUI, line ? &line->GetDimensionStyle() : nullptr,
                                  line && !line->GetRouter()->IsAngular());
}

void CConnectorNodeMt::OnUpdateUnits(CCmdUI* cmdUI)
{
    const CPtr<CDimensionLineDo> line = GetEditedDimension();
    std::vector<int> units;
    if (line)
        line->GetRouter()->GetDisplayUnits(units);
    CDimensionStyleBar::ShowUnits(cmdUI, units, line ? &line->GetDimensionStyle() : nullptr);
}

void CConnectorNodeMt::OnUpdatePrecision(CCmdUI* cmdUI)
{
    const CPtr<CDimensionLineDo> line = GetEditedDimension();
    CDimensionStyleBar::ShowPrecision(cmdUI, line ? &line->GetDimensionStyle() : nullptr, line != nullptr);
}

void CConnectorNodeMt::OnUpdateShowUnits(CCmdUI* cmdUI)
{
    const CPtr<CDimensionLineDo> line = GetEditedDimension();
    cmdUI->Enable(line != nullptr);
    cmdUI->SetCheck(line && line->GetDisplayUnits() ? 1 : 0);
}

void CConnectorNodeMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    const Handles found = handles();
    const int size = GetHandleSize();
    int node = -1;
    for (int i = 0; i < found.nodes.GetSize() && node < 0; ++i) {
        if (ArePointsWithinTolerance(found.nodes[i], point, 2 * size - 6))
            node = i;
    }
    int segment = -1;
    for (int i = 0; node < 0 && i < found.midpoints.GetSize() && segment < 0; ++i) {
        if (found.draggable[size_t(i)] && ArePointsWithinTolerance(found.midpoints[i], point, 2 * size))
            segment = i;
    }
    // Away from the handles, the label of a dimension line takes the press.
    const bool label = node < 0 && segment < 0 && GetLabelRect().PtInRect(point);
    const int before = GetHitMode();
    const bool changed = node != m_hoveredNode || segment != m_hoveredSegment || label != (before == kLabelMode);
    m_hoveredNode = node;
    m_hoveredSegment = segment;
    feedback = MouseFeedback::None;
    if (label) {
        SetHitMode(kLabelMode);
    } else if (node >= 0 || segment >= 0) {
        SetHitMode(node >= 0 ? kNodeMode : kSegmentMode);
    } else if (overObject(point)) {
        // A connector is edited by its handles: a press on an object selects it, as nothing here moves it.
        SetHitMode(kObjectMode);
    } else {
        CNodeMt::HitTest(flags, point, feedback);
        // Moving the selection by its frame would only have its ends pull the path back where it was.
        if (GetHitMode() == HitMode::MoveArea || GetHitMode() == HitMode::Border)
            SetHitMode(HitMode::None);
    }
    if (GetHitMode() != before)
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
    if (changed)
        RedrawFeedbackIfIdle();
}

bool CConnectorNodeMt::overObject(const CPoint& point) const
{
    CVantilView* view = GetView();
    if (!view || !GetSelection() || GetSelection()->IsEmpty())
        return false;
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spread, hits, point);
    return !hits.empty();
}

void CConnectorNodeMt::OnButtonDown(UINT flags, const CPoint& point)
{
    m_currentNode = m_hoveredNode;
    m_currentSegment = m_hoveredSegment;
    const int mode = GetHitMode();
    // A click on the label edits its text from the bar, a drag moves it; a press anywhere else ends the editing.
    if (mode == kLabelMode) {
        BeginDragInMode(kLabelDrag, flags, point);
        return;
    }
    setEditingLabel(false);
    if (mode == kObjectMode) {
        SelectAtPoint(flags, point);
        return;
    }
    if (mode == kSegmentMode && m_hoveredSegment >= 0) {
        BeginDragInMode(kSegmentDrag, flags, point);
        return;
    }
    if (mode == kNodeMode && m_hoveredNode >= 0) {
        const Handles found = handles();
        const bool end = size_t(m_hoveredNode) < found.indices.size() && found.indices[size_t(m_hoveredNode)] != -1;
        BeginDragInMode(end ? kEndDrag : kBendDrag, flags, point);
        return;
    }
    CNodeMt::OnButtonDown(flags, point);
}

std::unique_ptr<CToolDrag> CConnectorNodeMt::MakeDrag(int hitMode)
{
    if (const CPtr<CDimensionLineDo> line = GetEditedDimension(); line && hitMode == kLabelDrag) {
        const Handles found = handles();
        const auto text = std::find(found.indices.begin(), found.indices.end(), -1);
        if (text != found.indices.end())
            return std::make_unique<DimensionDrag>(*this, line, int(text - found.indices.begin()), -1, true);
    }
    if (const CPtr<CDimensionLineDo> line = GetEditedDimension();
        line && (hitMode == kEndDrag || hitMode == kBendDrag) && m_currentNode >= 0) {
        const Handles found = handles();
        if (size_t(m_currentNode) >= found.indices.size())
            return CNodeMt::MakeDrag(hitMode);
        return std::make_unique<DimensionDrag>(*this, line, m_currentNode, int(found.indices[size_t(m_currentNode)]));
    }
    const CPtr<CConnectorDo> connector = GetEditedConnector();
    if (connector && hitMode == kEndDrag && m_currentNode >= 0) {
        const Handles found = handles();
        const long end = size_t(m_currentNode) < found.indices.size() ? found.indices[size_t(m_currentNode)] : 0;
        return std::make_unique<EndDrag>(*this, connector, end == 0 ? 0 : 1);
    }
    if (connector && hitMode == kBendDrag && m_currentNode >= 0)
        return std::make_unique<RouteDrag>(*this, connector, m_currentNode, false);
    if (connector && hitMode == kSegmentDrag && m_currentSegment >= 0)
        return std::make_unique<RouteDrag>(*this, connector, m_currentSegment, true);
    return CNodeMt::MakeDrag(hitMode);
}

bool CConnectorNodeMt::deleteTakesNode() const
{
    return GetEditedConnector() && GetDocument() && !IsDragging() && (m_currentNode >= 0 || m_currentSegment >= 0);
}

void CConnectorNodeMt::deleteCurrentNode()
{
    const CPtr<CConnectorDo> connector = GetEditedConnector();
    CVantilDoc* document = GetDocument();
    if (!connector || !document || m_currentNode < 0)
        return;
    O2DArrayPoint nodes;
    connector->GetNodes(nodes, nullptr);
    // The ends are no bends: Delete does nothing on them.
    if (m_currentNode == 0 || m_currentNode >= nodes.GetSize() - 1)
        return;
    const int node = std::exchange(m_currentNode, -1);
    const CRect before = connector->GetRenderBounds();
    const CCmdGroupScope group(document);
    document->BroadcastHint(Broadcast::ObjectsEditing);
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto event = std::make_unique<CUndoEdit>(document, spreadIndex());
            event->RecordObject(CPtr<CBaseDo>(connector.get()));
            makeRouterManual(*connector);
            connector->GetRouter()->DeleteNode(node);
            return event;
        },
        LoadResString(kChangeRouteText));
    document->BroadcastHint(Broadcast::ObjectsEdited);
    redrawConnector(*connector, before);
}

bool CConnectorNodeMt::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key != VK_DELETE || !deleteTakesNode())
        return CNodeMt::OnKeyDown(key, repeat, flags);
    deleteCurrentNode();
    return true;
}

BOOL CConnectorNodeMt::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (id == ID_EDIT_CLEAR && code == CN_COMMAND && deleteTakesNode()) {
        if (!handlerInfo)
            deleteCurrentNode();
        return TRUE;
    }
    return CNodeMt::OnCmdMsg(id, code, extra, handlerInfo);
}

void CConnectorNodeMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    const Handles found = handles();
    if (found.nodes.GetSize() == 0)
        return;
    const int px = std::max(1, PixelsToTile(1));
    const int half = PixelsToTile(std::max(GetHandleSize() - 3, 3)) / 2 + px;
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(192), double(px)));
    std::vector<POINT> line;
    // A dimension line's handles are its measured points and its text, which no path joins.
    if (!GetEditedDimension()) {
        for (int i = 0; i < found.nodes.GetSize(); ++i)
            line.push_back(found.nodes[i]);
        context->PolyLine(line.data(), int(line.size()));
    }
    for (int i = 0; i < found.nodes.GetSize(); ++i) {
        const bool current = i == m_currentNode;
        OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(current ? COLORREF(0x0000FF) : COLORREF(0xFFFFFF),
                                                                    BYTE(255)));
        const CPoint c = found.nodes[i];
        context->Ellipse(CRect(c.x - half, c.y - half, c.x + half, c.y + half));
    }
    for (int i = 0; i < found.midpoints.GetSize(); ++i) {
        if (!found.draggable[size_t(i)])
            continue;
        const bool current = i == m_currentSegment;
        OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(current ? COLORREF(0x0000FF) : COLORREF(0xFFFFFF),
                                                                    BYTE(255)));
        const CPoint c = found.midpoints[i];
        const POINT diamond[] = {{c.x, c.y - half}, {c.x + half, c.y}, {c.x, c.y + half}, {c.x - half, c.y}};
        context->Polygon(diamond, 4);
    }
    renderEndObjectPoints(*context);
    renderLabelBox(*context);
}

void CConnectorNodeMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!IsDragging())
        RenderToolFeedback(context);
}

void CConnectorNodeMt::renderLabelBox(OrvexGDI::CAlphaBitmapRC& context) const
{
    // The label framed while hovered or dragged, and in red while its text is edited from the bar.
    if (!m_editingLabel && GetHitMode() != kLabelMode && GetHitMode() != kLabelDrag)
        return;
    const CRect box = GetLabelRect();
    if (box.IsRectEmpty())
        return;
    const int px = std::max(1, PixelsToTile(1));
    const COLORREF colour = m_editingLabel ? COLORREF(0x0000FF) : GetLayerHighlightColour();
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(colour, BYTE(m_editingLabel ? 255 : 192), double(px)));
    const POINT frame[] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                           {box.left, box.bottom}, {box.left, box.top}};
    context.PolyLine(frame, 5);
}

void CConnectorNodeMt::renderEndObjectPoints(OrvexGDI::CAlphaBitmapRC& context) const
{
    // The connection points of the objects at the ends, where an end may go, and the point each end holds
    // framed; during an end drag the dragged end holds the point it would take.
    const CPtr<CConnectorDo> connector = GetEditedConnector();
    if (!connector)
        return;
    const int spread = spreadIndex();
    const int px = std::max(1, PixelsToTile(1));
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(COLORREF(0xFF6000), BYTE(255), double(px)));
    OrvexGDI::CBrushSession brush(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(255)));
    for (int end = 0; end < connector->GetConnectionCount(); ++end) {
        const CPtr<CBaseDo> object = connector->GetEndObject(end);
        if (!object || !object->GetLayerLink())
            continue;
        CConnectorMt::DrawObjectPoints(*this, context, *object, spread, false);
        CConnectorMt::DrawPointHighlight(*this, context, connector->GetLocation(end), spread);
    }
}

CRect CConnectorNodeMt::GetFeedbackBounds() const
{
    // An end may be dragged anywhere on the spread.
    CRect client;
    if (CVantilView* view = GetView())
        view->GetClientRect(&client);
    GetScreenToTileTransform().ApplyToMaxRect(client);
    client.NormalizeRect();
    return client;
}

// ---- Cursor and status ----

bool CConnectorNodeMt::GetCursor(HCURSOR& out) const
{
    switch (GetHitMode()) {
    case kNodeMode:
    case kSegmentMode:
    case kSegmentDrag:
    case kBendDrag:
    case kLabelDrag:
        out = LoadCursor(kMoveHandleCursor);
        return true;
    case kLabelMode:
        out = LoadCursor(kLabelCursor);
        return true;
    case kObjectMode:
        out = LoadCursor(kObjectCursor);
        return true;
    default:
        return CNodeMt::GetCursor(out);
    }
}

bool CConnectorNodeMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    switch (GetHitMode()) {
    case kSegmentMode:
        out = OCVersionString::Expand(LoadResString(kSegmentHoverText));
        return true;
    case kNodeMode:
        out = OCVersionString::Expand(LoadResString(kNodeHoverText));
        return true;
    case kSegmentDrag:
        out = LoadResString(kSegmentDragText);
        return true;
    case kBendDrag:
        out = LoadResString(kBendDragText);
        if (!GetEditedDimension())
            out += LoadResString(kShiftSnapText);
        return true;
    case kLabelDrag:
        out = LoadResString(kBendDragText);
        return true;
    case kLabelMode:
        out = LoadResString(kLabelHoverText);
        return true;
    case kObjectMode:
        out = LoadResString(kSelectObjectText);
        return true;
    case kEndDrag:
        out = LoadResString(kConnectText) + GetEndName(0) + LoadResString(kConnectToText) + GetEndName(1);
        return true;
    default:
        return CNodeMt::GetStatusText(out, frame);
    }
}

QString CConnectorNodeMt::GetEndName(int end) const
{
    const CPtr<CConnectorDo> connector = GetEditedConnector();
    const CPtr<CDimensionLineDo> line = connector ? nullptr : GetEditedDimension();
    if (!connector && !line)
        return QString();
    if (const CPtr<CBaseDo> object = connector ? connector->GetEndObject(end) : line->GetEndObject(end)) {
        const QString name = object->GetDisplayName();
        if (!name.isEmpty())
            return name;
    }
    CPoint shown = connector ? connector->GetLocation(end) : line->GetConnectionLocation(end);
    GetRulerZeroTransform().ApplyTo(shown);
    QString position;
    FormatUnitString(position, u"(%p)", {POINT(shown)});
    return position;
}
