/*
 * Draws new connectors between objects or free points, and edits existing ones with the node
 * tool's handles. HitTest decides which of the two a press would do and keeps a possible start as
 * the hover; OnButtonDown then passes the press to CConnectorNodeMt or begins a ConnectDrag. That
 * drag finds its ends in m_points, routes a connector not yet in the document at each move, and
 * inserts it at the release. Searching and routing work in spread coordinates, drawing in tile
 * coordinates. The tool lock guards the hover and the drag's end and nodes, which the drawing
 * methods copy.
 */
#include "tools/ConnectorMt.h"

#include "connectors/ConnectionPointTable.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorGraph.h"
#include "connectors/ConnectorRouterGraph.h"
#include "connectors/ConnectorRouter.h"
#include "document/CmdGroupScope.h"
#include "document/ObjectDefaults.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/ui/Cursor.h"
#include "platform/win/WinMessages.h"
#include "tools/ToolDrag.h"
#include "units/Units.h"
#include "view/UndoEdit.h"
#include "view/ui/MouseFeedback.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr unsigned kCreateConnectorText = 826;   // "Create Connector"
constexpr unsigned kConnectStartText = 62020;          // "|Click && drag| to start connection."
constexpr unsigned kStartWithText = 62021;      // "... with %s."
// "|End drag| to connect": free to free, free to an object, an object to free, an object to an object.
constexpr unsigned kConnectTexts[] = {62023, 62024, 62025, 62026};
constexpr unsigned kCtrlEditsConnectorText = 50015;   // " Hold |Ctrl| for connector %=NodeName% selection."
constexpr COLORREF kStartPointsColour = 0xFF6000;
constexpr UINT kFirstKindCursor = 465;           // direct, right angle, automatic
constexpr int kSearchPixels = 8;
constexpr int kConnectorHelpTopic = 25;
// An end that gets a connection point of its own at the mouse position when the connector is made.
constexpr int kPointAtMouse = -2;

// Runs during static initialisation, so shapes 465 to 467 are registered before GetCursor loads
// one. The constant exists just to make the lambda run.
const bool s_cursorsRegistered = [] {
    for (UINT id = kFirstKindCursor; id < kFirstKindCursor + 3; ++id)
        RegisterCursorShape(id, Qt::CrossCursor);
    return true;
}();

} // namespace

using EndHit = CConnectionPoint;

namespace {

// A connection point near p, else a point on an outline near p, else (with areas) an object holding p.
EndHit FindEndIn(const CConnectionPointTable& table, const CPoint& p, int radius, bool areas,
                 const CPointSearch& search)
{
    // A connection point can lie on an outline, so points are tried first; the other way round,
    // the outline would take a mouse position that is within reach of both.
    if (std::optional<CConnectionPoint> point = table.FindPoint(p, radius, nullptr, search))
        return *std::move(point);
    if (std::optional<CConnectionPoint> outline = table.FindOutline(p, radius, search))
        return *std::move(outline);
    return table.FindEnd(p, radius, areas, search);
}

} // namespace

// The new connector from the press to the mouse; the release inserts it as one undo step.
class CConnectorMt::ConnectDrag : public CToolDrag {
public:
    explicit ConnectDrag(CConnectorMt& tool) : m_tool(tool) {}
    ~ConnectDrag() override { release(); }

    void Start() override
    {
        // A negative spread index is taken as spread 0. The index then stays fixed for the whole
        // drag, even if the mouse moves over another spread.
        m_spread = std::max(m_tool.GetSpreadIndexAt(m_tool.GetDragStart()), 0);
        // Forced, so the drag starts from freshly gathered points even if those left from hovering
        // still look current. Later moves search the same table without gathering again.
        m_tool.collectPoints(m_spread, true);
        m_radius = m_tool.GetSearchRadius(m_spread);
        CPoint start = m_tool.GetDragStart();
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(start);
        // The start takes a group as one object; Shift reaches the objects inside it.
        m_start = findEnd(start, false, CPointSearch{true, (m_tool.m_pressFlags & MK_SHIFT) != 0});
        m_connector = MakePtr<CConnectorDo>();
        // A kind chosen before its router was built draws direct connectors.
        const int kind = IsConnectorRouterKindBuilt(m_tool.m_kind) ? m_tool.m_kind : int(CConnectorRouter::Straight);
        const std::unique_ptr<CConnectorRouter> router = CreateConnectorRouter(kind, m_connector.get());
        m_connector->SetRouter(*router, false);
        // The router is asked back from the connector because the local one is destroyed when
        // Start returns. A router that works on a graph gets the tool's own graph, not the
        // document's, while the connector is just a preview.
        if (auto* graph = dynamic_cast<CConnectorRouterGraph*>(m_connector->GetRouter()))
            graph->SetGraph(m_tool.drawingGraph(), m_tool.GetDocument()->GetSpread(m_spread).get());
        m_connector->SetConnection(0, m_start.object.get(), m_start.connectionId);
        m_connector->SetLocation(0, m_start.location);
        CObjectDefaults::Of(m_tool.GetDocument()).ApplyTo(m_connector.get(), false);
    }

    // Updates the preview. The connector gets its end first, then its connections are brought up
    // to date and it is rerouted, and after that its nodes are read; reading them earlier would
    // give the path of the previous step.
    void Move(UINT flags) override
    {
        if (!m_connector)
            return;
        CPoint point = m_tool.GetDragCurrent();
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(point);
        EndHit end = findEnd(point, true, {});
        // With Ctrl, an end inside an object away from its points and outline takes a point of its own where
        // the mouse is, made at the release (id kPointAtMouse until then).
        if ((flags & MK_CONTROL) && end.object && end.connectionId == 0) {
            end.connectionId = kPointAtMouse;
            end.location = point;
        }
        // kPointAtMouse has a meaning only inside this drag. The connector is given -1 for it,
        // with the mouse position as its location, until Finish has a real point to name.
        m_connector->SetConnection(1, end.object.get(), end.connectionId == kPointAtMouse ? -1 : end.connectionId);
        m_connector->SetLocation(1, end.location);
        m_connector->UpdateConnections();
        m_connector->Reroute(true);
        O2DArrayPoint nodes;
        m_connector->GetNodes(nodes, nullptr);
        // The end and the nodes are worked out in locals and stored together under the lock, so
        // drawing cannot pair a new end with an old path. The slow routing above runs without
        // holding it.
        std::lock_guard lock(m_tool.GetToolLock());
        m_end = std::move(end);
        m_nodes = std::move(nodes);
    }

    void Finish(UINT flags) override
    {
        // One more step with the release flags, so the end matches where the button came up and
        // whether Ctrl was down then, not the state at the last mouse move.
        Move(flags);
        CRect drag(m_tool.GetDragStart(), m_tool.GetDragCurrent());
        drag.NormalizeRect();
        // Pressing on an object and releasing inside it makes nothing. Releasing on another
        // connection point or on the outline of the same object, or inside it with Ctrl, gives a
        // different id from 0 and does make a connector.
        const bool onItself = m_end.object && m_end.object == m_start.object && m_end.connectionId == 0;
        CVantilView* view = m_tool.GetView();
        CVantilDoc* document = m_tool.GetDocument();
        // On these returns the connector stays in m_connector, and release() detaches it when the
        // drag is destroyed.
        if (!m_connector || !view || !document || m_tool.IsTooSmallOnScreen(drag) || onItself)
            return;
        // Once in the spread, an automatic connector is routed with the others there.
        if (auto* graph = dynamic_cast<CConnectorRouterGraph*>(m_connector->GetRouter()))
            graph->SetGraph(nullptr, nullptr);
        // An end on an object's outline gets a connection point of its own there, in the same step as the
        // connector: a cancelled drag or an undone connector leaves the object as it was.
        const CCmdGroupScope group(document);
        for (const int end : {0, 1}) {
            const EndHit& hit = end == 0 ? m_start : m_end;
            // A free end has no object and an end with an ordinary id uses what the object already
            // has, so neither needs an edit. Just -1 (a place on an outline) and kPointAtMouse go
            // on to add a point.
            if (!hit.object || (hit.connectionId != -1 && hit.connectionId != kPointAtMouse))
                continue;
            int point = -1;
            document->DoEdit(
                [&]() -> std::unique_ptr<CUndoEvent> {
                    auto record = std::make_unique<CUndoEdit>(document, m_spread);
                    // The object must be recorded before the point is added; the other way round,
                    // undo would bring back an object that already has the point.
                    record->RecordObject(hit.object);
                    point = AddUserConnectionPoint(*hit.object, hit.location);
                    return record;
                },
                LoadResString(kCreateConnectorText));
            // Uses the id that the edit above stored in point, so the edit has to come first. The
            // location was set in Start or Move and stays the same.
            m_connector->SetConnection(end, hit.object.get(), point);
        }
        // The ends may have new ids by now, so the connections and the path are worked out again
        // before the connector goes into the document.
        m_connector->UpdateConnections();
        m_connector->Reroute(false);
        const CPtr<CBaseDo> connector(m_connector);
        // Let go before the insertion: release() runs again in the destructor and would otherwise
        // strip the connections from a connector that now belongs to the document.
        m_connector = nullptr;
        view->InsertNewObject(document, connector, LoadResString(kCreateConnectorText), nullptr, false, false);
    }

    void Cancel() override { release(); }

    // Under the tool lock.
    const O2DArrayPoint& GetNodes() const { return m_nodes; }
    int GetSpread() const { return m_spread; }
    const EndHit& GetStart() const { return m_start; }
    const EndHit& GetEnd() const { return m_end; }

private:
    EndHit findEnd(const CPoint& p, bool areas, const CPointSearch& search) const
    {
        return FindEndIn(m_tool.m_points, p, m_radius, areas, search);
    }

    // A connector never inserted lets go of its end objects.
    void release()
    {
        // Cancel and the destructor both come here; the second call finds a null pointer and
        // changes nothing.
        if (m_connector)
            m_connector->SetConnectionCount(0);
        m_connector = nullptr;
    }

    CConnectorMt& m_tool;
    int m_spread = 0;
    int m_radius = 0;
    EndHit m_start;
    EndHit m_end;
    CPtr<CConnectorDo> m_connector;
    // The last routed path in spread coordinates; empty until the first Move.
    O2DArrayPoint m_nodes;
};

CConnectorMt::CConnectorMt() = default;
CConnectorMt::~CConnectorMt() = default;

// Gives the graph that a preview is routed with, or null when the document has none. It is made
// once and kept, but the margin and bridge sizes are copied again at each call, so a change of the
// document's settings between two drags reaches the next preview.
CConnectorGraph* CConnectorMt::drawingGraph()
{
    CVantilDoc* document = GetDocument();
    CConnectorGraph* shared = document ? document->GetConnectorGraph() : nullptr;
    if (!shared)
        return nullptr;
    if (!m_graph)
        m_graph = std::make_unique<CConnectorGraph>(shared->GetAccess());
    m_graph->SetMargin(shared->GetMargin());
    m_graph->SetBridges(shared->GetBridgeRadius(), shared->GetBridgeGap());
    return m_graph.get();
}

// Converts 8 screen pixels to a spread distance, so the reach feels the same at different zooms.
// The transform can give a negative or zero length: -12 becomes 12, and 0 becomes 1 so that a
// search still has some reach.
int CConnectorMt::SearchRadius(const CBaseMt& tool, int spread)
{
    const long pixels = long(tool.PixelsToTile(kSearchPixels));
    return std::max(1, int(std::abs(tool.GetTileToSpreadTransform(spread, true).ApplyTo(pixels))));
}

// Marks the points by index: 0 is a circle, those below firstUser are diamonds, and the user's own
// are circles with a cross. With firstUser 5 and 7 points, 1 to 4 are diamonds and 5 and 6 are
// crossed.
void CConnectorMt::DrawObjectPoints(const CBaseMt& tool, OrvexGDI::CAlphaBitmapRC& context, CBaseDo& object,
                                    int spread, bool dimension)
{
    O2DArrayPoint points;
    std::vector<int> kinds;
    const int firstUser = CollectConnectionPoints(object, points, kinds, dimension);
    tool.GetSpreadToTileTransform(spread, true).ApplyTo(points);
    const int marker = tool.PixelsToTile(3);
    for (int i = 0; i < points.GetSize(); ++i) {
        const CPoint c = points[i];
        const CRect box(c.x - marker, c.y - marker, c.x + marker, c.y + marker);
        if (i == 0 || i >= firstUser)
            context.Ellipse(box);
        if (i >= firstUser) {
            const POINT one[] = {{box.left, box.top}, {box.right, box.bottom}};
            const POINT other[] = {{box.left, box.bottom}, {box.right, box.top}};
            context.PolyLine(one, 2);
            context.PolyLine(other, 2);
        } else if (i > 0) {
            const POINT diamond[] = {{c.x, c.y - marker}, {c.x + marker, c.y}, {c.x, c.y + marker}, {c.x - marker, c.y}};
            context.Polygon(diamond, 4);
        }
    }
}

void CConnectorMt::DrawPointHighlight(const CBaseMt& tool, OrvexGDI::CAlphaBitmapRC& context, const CPoint& point,
                                      int spread)
{
    CPoint c = point;
    tool.GetSpreadToTileTransform(spread, true).ApplyTo(c);
    // Two squares one pixel apart make a thicker frame, and both lie outside the 3-pixel marker of
    // DrawObjectPoints, which stays visible within. The fifth corner repeats the first to close
    // the line.
    for (const int pixels : {4, 5}) {
        const int half = tool.PixelsToTile(pixels);
        const POINT square[] = {{c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half},
                                {c.x - half, c.y + half}, {c.x - half, c.y - half}};
        context.PolyLine(square, 5);
    }
}

void CConnectorMt::collectPoints(int spread, bool force)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> shown = document ? document->GetSpread(spread) : nullptr;
    const int changePos = document && document->GetCmdStack() ? document->GetCmdStack()->GetChangePos() : -1;
    // The table is reused while the spread and the undo position are the same. A position of -1
    // means there is no command stack to tell of changes, so the points are then gathered at each
    // call.
    if (!force && shown.get() == m_pointsSpread && changePos == m_pointsChangePos && changePos != -1)
        return;
    m_points.Collect(shown.get(), false);
    m_pointsSpread = shown.get();
    m_pointsChangePos = changePos;
}

void CConnectorMt::OnActivate()
{
    CConnectorNodeMt::OnActivate();
    // Makes the next hit test gather the points again, even if the undo position has the same
    // number as when the tool was last used.
    m_pointsSpread = nullptr;
    std::lock_guard lock(GetToolLock());
    m_hover = {};
}

void CConnectorMt::BuildContextBar()
{
    for (int command : kContextBar)
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kConnectorHelpTopic);
}

// Tells the node tool's modes from this tool's own. Presses, cursor and status text are all
// divided by it, so a further editing mode has to be listed here, or a press in that mode would
// draw a new connector.
bool CConnectorMt::IsEditMode(int mode)
{
    switch (mode) {
    case kNodeMode:
    case kSegmentMode:
    case kLabelMode:
    case kObjectMode:
    case kEndDrag:
    case kBendDrag:
    case kSegmentDrag:
    case kLabelDrag:
        return true;
    default:
        return false;
    }
}

// Returns true when the node tool should take the press. Connectors alone under the mouse qualify;
// a connector together with other objects does so with Ctrl held; other objects alone do not. Over
// nothing, a node, segment or label handle in reach is needed. The caller must have checked the
// view.
bool CConnectorMt::hitTestConnectorEdit(UINT flags, const CPoint& point, int& feedback, bool& overConnector)
{
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    GetView()->HitTestPoint(spread, hits, point);
    const auto isConnector = [](const CPtr<CBaseDo>& hit) { return AsConnectorDo(hit.get()) != nullptr; };
    overConnector = std::any_of(hits.begin(), hits.end(), isConnector);
    // all_of is true for an empty list, so overConnector has to be tested as well.
    const bool onlyConnectors = overConnector && std::all_of(hits.begin(), hits.end(), isConnector);
    // Over nothing, the handles of the selected connector may still be in reach of the mouse.
    if (!hits.empty() && !onlyConnectors && !(overConnector && (flags & MK_CONTROL)))
        return false;
    // This changes the tool's hit mode even when the result below is false; HitTest then sets its
    // own mode over it.
    CConnectorNodeMt::HitTest(flags, point, feedback);
    const int mode = GetHitMode();
    if (hits.empty())
        return mode == kNodeMode || mode == kSegmentMode || mode == kLabelMode;
    // A connector away from the selected one's handles: a press selects it, and its own handles show.
    if (!IsEditMode(mode))
        SetHitMode(kObjectMode);
    return true;
}

// Compares and stores under the lock but asks for the redraw after letting it go, since drawing
// takes the same lock. An unchanged hover causes no redraw, which keeps plain mouse moves cheap.
void CConnectorMt::setHover(const Hover& hover, int& feedback)
{
    bool changed = false;
    {
        std::lock_guard lock(GetToolLock());
        changed = hover.object != m_hover.object || hover.point != m_hover.point
                  || hover.overConnector != m_hover.overConnector;
        m_hover = hover;
    }
    if (changed) {
        feedback |= MouseFeedback::StatusText;
        RedrawFeedbackIfIdle();
    }
}

void CConnectorMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    feedback = MouseFeedback::None;
    CVantilDoc* document = GetDocument();
    if (!GetView() || !document)
        return;
    // Read first, because hitTestConnectorEdit may already change the mode; the comparison at the
    // end decides whether cursor and status text need refreshing.
    const int before = GetHitMode();
    bool overConnector = false;
    int editFeedback = MouseFeedback::None;
    if (hitTestConnectorEdit(flags, point, editFeedback, overConnector)) {
        feedback = editFeedback;
        // Clears the start marks, as a press here would edit and not draw. It adds to feedback, so
        // it must follow the assignment above.
        setHover({}, feedback);
        if (GetHitMode() != before)
            feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
        return;
    }
    const int spread = std::max(GetSpreadIndexAt(point), 0);
    CPoint at = point;
    GetTileToSpreadTransform(spread, true).ApplyTo(at);
    collectPoints(spread, false);
    // Where a press would start the connector: a point, else an outline, as the drag's start finds them.
    const EndHit found =
        FindEndIn(m_points, at, GetSearchRadius(spread), false, CPointSearch{true, (flags & MK_SHIFT) != 0});
    Hover hover;
    hover.overConnector = overConnector;
    if (found.object) {
        hover.spread = spread;
        hover.object = found.object;
        hover.point = found.location;
    }
    setHover(hover, feedback);
    // Neither mode is an editing one, so a press starts a new connector in both cases; with no
    // object found, it starts at a free point.
    SetHitMode(found.object ? HitMode::MoveArea : HitMode::None);
    if (GetHitMode() != before)
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
}

void CConnectorMt::OnButtonDown(UINT flags, const CPoint& point)
{
    CVantilView* view = GetView();
    // Comes before the choice between editing and drawing, so it stops both when the current layer
    // cannot be edited.
    if (!view || !view->CheckCurrentLayerEditable())
        return;
    if (IsEditMode(GetHitMode())) {
        CConnectorNodeMt::OnButtonDown(flags, point);
        return;
    }
    // Stored before the drag begins, because ConnectDrag::Start reads the Shift key from here to
    // decide whether to reach inside a group.
    m_pressFlags = flags;
    BeginDragInMode(kDrawMode, flags, point);
}

std::unique_ptr<CToolDrag> CConnectorMt::MakeDrag(int hitMode)
{
    if (hitMode == kDrawMode)
        return std::make_unique<ConnectDrag>(*this);
    return CConnectorNodeMt::MakeDrag(hitMode);
}

void CConnectorMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    O2DArrayPoint nodes;
    EndHit start;
    EndHit end;
    int spread = -1;
    bool drawing = false;
    {
        // The drag's state is copied under the lock and drawn from the copies, so a mouse move is
        // not held up while the pens and shapes are at work.
        std::lock_guard lock(GetToolLock());
        if (const auto* drag = dynamic_cast<const ConnectDrag*>(GetDrag())) {
            drawing = true;
            nodes = drag->GetNodes();
            spread = drag->GetSpread();
            start = drag->GetStart();
            end = drag->GetEnd();
        }
    }
    // An end, bend or segment of a connector being dragged draws as the node tool draws it.
    if (!drawing) {
        CConnectorNodeMt::RenderToolFeedback(context);
        return;
    }
    GetSpreadToTileTransform(spread, true).ApplyTo(nodes);
    const int px = std::max(1, PixelsToTile(1));
    {
        // The inner scope ends this pen and brush before renderStart opens its own pair.
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(224), double(px)));
        OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(255)));
        // Before the first Move there are no nodes, and a line needs two.
        if (nodes.GetSize() >= 2) {
            std::vector<POINT> line;
            for (int i = 0; i < nodes.GetSize(); ++i)
                line.push_back(nodes[i]);
            context->PolyLine(line.data(), int(line.size()));
        }
        // Where the end would go: the points of the object under it, and the point it takes framed.
        if (end.object && end.object != start.object)
            DrawObjectPoints(*this, *context, *end.object, spread, false);
        if (end.object)
            DrawPointHighlight(*this, *context, end.location, spread);
    }
    // Draws the points of the start's object in their own colour, which is why the code above
    // leaves them out when the end is on the same object.
    renderStart(*context, start.object.get(), start.location, spread);
}

void CConnectorMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    // During a drag RenderToolFeedback draws the start, so the hover marks are left out here.
    if (!context || IsDragging())
        return;
    // The selected connector's handles, which the tool drags as the node tool does.
    CConnectorNodeMt::RenderHandlesAndButtons(context);
    Hover hover;
    {
        std::lock_guard lock(GetToolLock());
        hover = m_hover;
    }
    renderStart(*context, hover.object.get(), hover.point, hover.spread);
}

// Serves both the hover before a press and the start during a drag, so the marks look the same
// when the button goes down. A start on no object draws nothing.
void CConnectorMt::renderStart(OrvexGDI::CAlphaBitmapRC& context, CBaseDo* object, const CPoint& point, int spread)
{
    if (!object || spread < 0)
        return;
    const int px = std::max(1, PixelsToTile(1));
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(kStartPointsColour, BYTE(255), double(px)));
    OrvexGDI::CBrushSession brush(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(255)));
    DrawObjectPoints(*this, context, *object, spread, false);
    DrawPointHighlight(*this, context, point, spread);
}

CRect CConnectorMt::GetFeedbackBounds() const
{
    // The new connector may run anywhere on the spread while it is routed.
    CRect client;
    if (CVantilView* view = GetView())
        view->GetClientRect(&client);
    GetScreenToTileTransform().ApplyToMaxRect(client);
    client.NormalizeRect();
    return client;
}

bool CConnectorMt::GetCursor(HCURSOR& out) const
{
    if (IsEditMode(m_hitMode))
        return CConnectorNodeMt::GetCursor(out);
    if (m_hitMode == HitMode::Pan)
        return CBaseMt::GetCursor(out);
    // The three cursors follow the kinds in order: kind 1 gives 466. The kind is clamped, so a
    // value such as 7 gives 467 instead of a shape that was not registered here.
    out = LoadCursor(kFirstKindCursor + UINT(std::clamp(m_kind, 0, 2)));
    return true;
}

// Turns a spread position into one measured from the ruler's zero point, so the status text agrees
// with the rulers.
QString CConnectorMt::describeEnd(const CConnectionPoint& end) const
{
    CPoint shown = end.location;
    GetRulerZeroTransform().ApplyTo(shown);
    QString position;
    FormatUnitString(position, u"(%p)", {POINT(shown)});
    return position;
}

bool CConnectorMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    if (IsEditMode(m_hitMode))
        return CConnectorNodeMt::GetStatusText(out, frame);
    if (m_hitMode == HitMode::Pan)
        return CBaseMt::GetStatusText(out, frame);
    // The hover and the drag's end are read from here on, and the mouse code writes both under
    // this lock.
    std::lock_guard lock(GetToolLock());
    const auto* drag = IsDragging() ? dynamic_cast<const ConnectDrag*>(GetDrag()) : nullptr;
    if (!drag) {
        const QString name = m_hover.object ? m_hover.object->GetDisplayName() : QString();
        if (name.isEmpty())
            out = LoadResString(kConnectStartText);
        else
            FormatUnitString(out, LoadResString(kStartWithText), {name});
        // The hover has this flag when a connector lies under the mouse together with other
        // objects and Ctrl is up; that is the case in which holding Ctrl would switch to editing.
        if (m_hover.overConnector)
            out += OCVersionString::Expand(LoadResString(kCtrlEditsConnectorText));
        return true;
    }
    const QString a = drag->GetStart().object ? drag->GetStart().object->GetDisplayName() : QString();
    const QString b = drag->GetEnd().object ? drag->GetEnd().object->GetDisplayName() : QString();
    const QString p = describeEnd(drag->GetStart());
    const QString q = describeEnd(drag->GetEnd());
    // An object at the start adds 2 and one at the end adds 1, so an object to a free end picks
    // index 2, text 62025. An object with an empty display name counts as free, since the text
    // would have no name to show. The argument lists below must match the text chosen here.
    const unsigned text = kConnectTexts[(a.isEmpty() ? 0 : 2) + (b.isEmpty() ? 0 : 1)];
    if (a.isEmpty() && b.isEmpty())
        FormatUnitString(out, LoadResString(text), {p, q});
    else if (a.isEmpty())
        FormatUnitString(out, LoadResString(text), {p, b, q});
    else if (b.isEmpty())
        FormatUnitString(out, LoadResString(text), {a, p, q});
    else
        FormatUnitString(out, LoadResString(text), {a, p, b, q});
    return true;
}
