/*
 * Draws new dimension lines with the mouse and leaves the editing of a selected one to the base
 * node tool. A pending line, made ahead with the document's defaults, is what a drawing shapes: a
 * press starts a DimensionDrag on it, and the tool's hit mode says which step the drag is in.
 * Clicks advance that mode, moves act according to it, and the end of the drag inserts the line
 * and prepares the next one. The hit test stores the hovered connection point under the tool lock,
 * and rendering and status text copy it out under the same lock. The context bar handlers change
 * the selected line if there is one, otherwise the document's defaults.
 */
#include "tools/DimensionLineMt.h"

#include "connectors/ConnectionPointTable.h"
#include "connectors/DimensionLineDo.h"
#include "connectors/DimensionStyle.h"
#include "document/Layer.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/uicore/CmdUI.h"
#include "tools/ConnectorMt.h"
#include "tools/DimensionStyleBar.h"
#include "tools/ToolDrag.h"
#include "units/Units.h"
#include "view/SnappingManager.h"
#include "view/ui/MouseFeedback.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

namespace {

constexpr int kCreateDimensionText = 836;
constexpr int kDimensionHelpTopic = 26;
constexpr int kStatusStart = 1291;
constexpr int kStatusMeasure = 1293;
constexpr int kStatusPointAt = 1294;
constexpr int kStatusVia = 1295;
constexpr int kStatusLength = 1296;
constexpr int kStatusPlaceText = 1055;
constexpr int kStatusStartAt = 1292;
// Horizontal, vertical, slanted (and automatic), angular.
constexpr UINT kKindCursors[] = {441, 442, 443, 444};

// The bool only gives the loop a place to run during static initialisation, so that the ids
// GetCursor loads later already have their cross shape.
const bool s_kindCursorsRegistered = [] {
    for (const UINT id : kKindCursors)
        RegisterCursorShape(id, Qt::CrossCursor);
    return true;
}();

// The outline keeps open or closed per index, so the flag is copied onto each part before its
// curves are taken.
O2DPolyCurve OutlineCurves(const O2DOutline& outline)
{
    O2DPolyCurve curves;
    for (int i = 0; i < outline.GetSize(); ++i) {
        O2DPolyPolygon part = outline.GetAt(i);
        part.SetClosed(outline.IsClosed(i));
        curves.AddCurves(part);
    }
    return curves;
}

} // namespace

// ---- The drawing drag ----

class CDistanceDimensionLineMt::DimensionDrag : public CToolDrag {
public:
    // Abort is a request to OnDragClick, which cancels the drag from outside; Click itself leaves
    // the drag in place.
    enum class ClickResult { Continue, Abort };

    explicit DimensionDrag(CDistanceDimensionLineMt& tool) : m_tool(tool) {}

    void Start() override
    {
        // A negative index becomes 0, so the drawing then works in the first spread.
        m_spread = std::max(m_tool.GetSpreadIndexAt(m_tool.GetDragStart()), 0);
        // Does nothing when a pending line is already waiting, for instance one kept after a press
        // that was too short.
        m_tool.CreatePendingObject();
        CDimensionLineDo* line = m_tool.GetPendingObject();
        if (!line)
            return;
        CVantilDoc* document = m_tool.GetDocument();
        const CPtr<CSpread> spread = document ? document->GetSpread(m_spread) : nullptr;
        // Collected once for the whole drag; later moves only search this table.
        m_points.Collect(spread.get(), true);
        m_radius = CConnectorMt::SearchRadius(m_tool, m_spread);
        const CPoint start = toSpread(m_tool.GetDragStart());
        // Every connection begins at the start point, so the points the user has not reached yet
        // have a defined location and the line starts without extent.
        for (int i = 0; i < line->GetConnectionCount(); ++i)
            line->SetLocation(i, start);
        // The -1 stands where a connection id would go: the end holds on to the object as a whole.
        // attachToPoint comes afterwards because it replaces this with a particular connection
        // point when one is near.
        line->SetConnection(0, objectAt(m_tool.GetDragStart()).get(), -1);
        attachToPoint(*line, 0, m_tool.GetDragStart());
        line->Reroute(true);
    }

    // The hit mode that Click advances decides what the mouse drags: connection 1, then connection
    // 2 for an angle, then the text. In kModeDone a move changes nothing, so the text stays where
    // the last click left it.
    void Move(UINT) override
    {
        switch (m_tool.GetHitMode()) {
        case kModeFirstLeg:
            movePoint(1);
            break;
        case kModeVertex:
            movePoint(2);
            break;
        case kModeText:
            placeText();
            break;
        default:
            break;
        }
    }

    // A click of the drawing: the next step, or the end of a drawing whose first leg is too short.
    ClickResult Click()
    {
        // Counted before the size test: the release of the opening press makes it 1 and is let
        // through, while a second click that still finds the line too short makes it 2 and aborts.
        ++m_clicks;
        const int mode = m_tool.GetHitMode();
        if (mode == kModeFirstLeg) {
            // The release of the press that began the line is no click while the mouse has not moved away.
            if (tooSmallOnScreen())
                return m_clicks > 1 ? ClickResult::Abort : ClickResult::Continue;
            // Only an angle needs a third measured point. It goes first leg, vertex, text, done in
            // three accepted clicks; the straight kinds skip the vertex and need two.
            m_tool.SetHitMode(m_tool.m_kind == CDimensionRouter::kAngle ? kModeVertex : kModeText);
        } else if (mode == kModeVertex) {
            m_tool.SetHitMode(kModeText);
        } else if (mode == kModeText) {
            m_tool.SetHitMode(kModeDone);
        }
        return ClickResult::Continue;
    }

    void Finish(UINT flags) override
    {
        // The pending line is null when SetKind dropped it during the drawing; nothing is inserted
        // then.
        CDimensionLineDo* line = m_tool.GetPendingObject();
        CVantilView* view = m_tool.GetView();
        CVantilDoc* document = m_tool.GetDocument();
        if (!line || !view || !document || !line->GetRouter())
            return;
        // Applies the final mouse position. An automatic line is still in its first leg here, so
        // this places its second point where the button was released.
        Move(flags);
        if (tooSmallOnScreen()) {
            // A press without a line is a click: it selects, and the pending line waits for the next drag.
            m_tool.SelectAtPoint(flags, m_tool.GetDragCurrent());
            return;
        }
        // Runs before the final Reroute, so that the route is built from the distance chosen
        // against the neighbouring lines.
        if (m_tool.m_kind == CDimensionRouter::kAuto)
            line->GetRouter()->AutoPlace(stackedLines(*view, *line));
        // Ctrl at the end of the drag discards the text position that was set while drawing.
        if (flags & MK_CONTROL)
            line->GetRouter()->ResetTextPosition();
        // Moves during the drag reroute with true; this last pass before insertion is the one with
        // false.
        line->Reroute(false);
        // Takes its own reference before the tool lets go of the pending line, or the line could
        // be destroyed before it is inserted. Letting go first also keeps the tool from treating a
        // line that belongs to the document as its pending one.
        const CPtr<CBaseDo> object(line);
        m_tool.ResetPendingObject();
        view->InsertNewObject(document, object, LoadResString(kCreateDimensionText), nullptr, true, true);
    }

    // The line has not entered the document at this point, so dropping the reference is all there
    // is to undo.
    void Cancel() override { m_tool.ResetPendingObject(); }

    int GetSpread() const { return m_spread; }

private:
    // Converts a tile point to the drag's spread and snaps it. The snapped value is used only when
    // SnapPoint reports success; without a view or snapping manager the plain converted point is
    // returned.
    CPoint toSpread(const CPoint& tile) const
    {
        CPoint point = tile;
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(point);
        CVantilView* view = m_tool.GetView();
        if (SnappingManager* snapping = view ? view->GetSnappingManager() : nullptr) {
            CPoint snapped = point;
            if (snapping->SnapPoint(point, snapped, SnapRequest{{}, m_spread}))
                point = snapped;
        }
        return point;
    }

    // The object under the tile point other than a dimension line, or null.
    CPtr<CBaseDo> objectAt(const CPoint& tile) const
    {
        CVantilView* view = m_tool.GetView();
        if (!view)
            return nullptr;
        // The hit test gets a copy, so m_spread remains the spread the drag began in whatever
        // happens to the argument.
        int spread = m_spread;
        std::vector<CPtr<CBaseDo>> hits;
        view->HitTestPoint(spread, hits, tile);
        // Takes the first hit that is no dimension line, so a measured point does not attach to
        // another dimension line or to the one being drawn.
        for (const CPtr<CBaseDo>& hit : hits) {
            if (hit && !dynamic_cast<CDimensionLineDo*>(hit.get()))
                return hit;
        }
        return nullptr;
    }

    // Resets the connection on each move, so an end lets go of an object as soon as the mouse
    // leaves it. The bounds check matters for index 2, which needs a line with three connections.
    // attachToPoint comes last because it overrides both the object and the snapped location.
    void movePoint(int index)
    {
        CDimensionLineDo* line = m_tool.GetPendingObject();
        if (!line || index >= line->GetConnectionCount())
            return;
        const CPoint tile = m_tool.GetDragCurrent();
        line->SetConnection(index, objectAt(tile).get(), -1);
        line->SetLocation(index, toSpread(tile));
        attachToPoint(*line, index, tile);
        line->Reroute(true);
    }

    // A measured point near one of an object's connection points lies on it and keeps to it when the object's
    // shape changes. A group counts as one object unless Shift reaches inside it.
    void attachToPoint(CDimensionLineDo& line, int index, const CPoint& tile)
    {
        // Searches from the plain mouse position, not from the snapped one that toSpread returns,
        // so snapping cannot pull the mouse away from a nearby connection point.
        CPoint at = tile;
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(at);
        // Start is given no mouse flags to pass on, so Shift is read from the keyboard.
        const CPointSearch search{true, KeyState::IsDown(VK_SHIFT)};
        const std::optional<CConnectionPoint> point = m_points.FindPoint(at, m_radius, nullptr, search);
        if (!point)
            return;
        // When no point was found, the caller's snapped location and whole-object connection stay
        // as they are; when one was, both are replaced together.
        line.SetLocation(index, point->location);
        line.SetConnection(index, point->object.get(), point->connectionId);
    }

    // Converts the mouse position without snapping, so the text follows it freely.
    void placeText()
    {
        CDimensionLineDo* line = m_tool.GetPendingObject();
        if (!line || !line->GetRouter())
            return;
        CPoint point = m_tool.GetDragCurrent();
        m_tool.GetTileToSpreadTransform(m_spread, true).ApplyTo(point);
        // The text node comes after the router's other nodes: index 3 on an angular router, 1 on
        // the rest.
        line->GetRouter()->SetNode(line->GetRouter()->IsAngular() ? 3 : 1, point);
        line->Reroute(true);
    }

    // The measured points span too little of the screen to be a line.
    bool tooSmallOnScreen() const
    {
        const CDimensionLineDo* line = m_tool.GetPendingObject();
        if (!line || line->GetConnectionCount() == 0)
            return true;
        // During the first leg only connections 0 and 1 count. Connection 2 of an angle still lies
        // at the start location, which can differ from connection 0 once that has moved onto a
        // connection point, and would make the leg look longer than it is.
        const int last = m_tool.GetHitMode() == kModeFirstLeg ? 2 : line->GetConnectionCount();
        // Begins as an empty rectangle on the first point and grows to hold the others: (10,10),
        // (40,10) and (25,30) give left 10, top 10, right 40, bottom 30.
        CRect extent(line->GetConnectionLocation(0), line->GetConnectionLocation(0));
        for (int i = 1; i < std::min(last, line->GetConnectionCount()); ++i) {
            const CPoint p = line->GetConnectionLocation(i);
            extent.left = std::min(extent.left, p.x);
            extent.top = std::min(extent.top, p.y);
            extent.right = std::max(extent.right, p.x);
            extent.bottom = std::max(extent.bottom, p.y);
        }
        // The limit is one of screen size, so the extent leaves spread coordinates first; it is
        // normalised afterwards because a transform can swap its edges.
        m_tool.GetSpreadToTileTransform(m_spread, true).ApplyToMaxRect(extent);
        extent.NormalizeRect();
        return m_tool.IsTooSmallOnScreen(extent);
    }

    // The dimension lines on the current layer, which an automatic line stacks against.
    std::vector<DimensionStackEntry> stackedLines(CVantilView& view, const CDimensionLineDo& self) const
    {
        // An empty result, as with no current spread or layer, means there is nothing to stack
        // against.
        std::vector<DimensionStackEntry> entries;
        const CPtr<CSpread> spread = view.GetCurrentSpread();
        CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
        if (!layer)
            return entries;
        CDimensionVisitor visitor;
        visitor.collect = true;
        visitor.VisitLayer(layer);
        for (const CDimensionLineDo* other : visitor.lines) {
            // Leaves out the line being placed and any line without the two ends an entry needs.
            if (other == &self || other->GetConnectionCount() < 2)
                continue;
            // Only an automatic router has a stacking distance; lines of other kinds enter with 0.
            const auto* placed = dynamic_cast<const CDimensionRouterAuto*>(other->GetRouter());
            entries.push_back({other->GetConnectionLocation(0), other->GetConnectionLocation(1),
                               placed ? placed->GetDistance() : 0.0});
        }
        return entries;
    }

    CDistanceDimensionLineMt& m_tool;
    // Set in Start and kept for the whole drag, so all measured points share one coordinate system
    // even when the mouse strays over another spread.
    int m_spread = 0;
    int m_clicks = 0;
    int m_radius = 1;
    CConnectionPointTable m_points;
};

// ---- The tool ----

BEGIN_MESSAGE_MAP(CDistanceDimensionLineMt, CConnectorNodeMt)
    ON_NOTIFY(CBN_XTP_EXECUTE, CDistanceDimensionLineMt::kAlignCombo, &CDistanceDimensionLineMt::OnAlignChosen)
    ON_NOTIFY(CBN_XTP_EXECUTE, CDistanceDimensionLineMt::kUnitsCombo, &CDistanceDimensionLineMt::OnUnitChosen)
    ON_NOTIFY(CBN_XTP_EXECUTE, CDistanceDimensionLineMt::kPrecisionCombo,
              &CDistanceDimensionLineMt::OnPrecisionChosen)
    ON_COMMAND(CDistanceDimensionLineMt::kShowUnitsCommand, &CDistanceDimensionLineMt::OnShowUnits)
    ON_UPDATE_COMMAND_UI(CDistanceDimensionLineMt::kAlignCombo, &CDistanceDimensionLineMt::OnUpdateAlign)
    ON_UPDATE_COMMAND_UI(CDistanceDimensionLineMt::kUnitsCombo, &CDistanceDimensionLineMt::OnUpdateUnits)
    ON_UPDATE_COMMAND_UI(CDistanceDimensionLineMt::kPrecisionCombo, &CDistanceDimensionLineMt::OnUpdatePrecision)
    ON_UPDATE_COMMAND_UI(CDistanceDimensionLineMt::kShowUnitsCommand, &CDistanceDimensionLineMt::OnUpdateShowUnits)
END_MESSAGE_MAP()

CDistanceDimensionLineMt::CDistanceDimensionLineMt() = default;
CDistanceDimensionLineMt::~CDistanceDimensionLineMt() = default;

// Ignores a kind out of range and the kind already set, so choosing the same kind again does not
// disturb a drawing under way. The pending line is dropped even when the tool is not current, and
// the next activation then makes one of the new kind.
void CDistanceDimensionLineMt::SetKind(int kind)
{
    if (kind < CDimensionRouter::kHorizontal || kind > CDimensionRouter::kAuto || kind == m_kind)
        return;
    m_kind = kind;
    ResetPendingObject();
    if (!IsCurrentTool())
        return;
    // The tool stays current, so no activation follows: the bar's units list comes from the new kind's line. A
    // drawing under way ends without a line; the end of its drag makes the next one.
    if (!IsDragging())
        CreatePendingObject();
    RebuildContextBar();
}

// Keeps a pending line that already exists. A caller that wants new defaults or another kind to
// take effect must call ResetPendingObject first.
void CDistanceDimensionLineMt::CreatePendingObject()
{
    if (m_pending)
        return;
    auto line = MakePtr<CDimensionLineDo>();
    line->SetRouter(CDimensionRouter::Create(m_kind));
    if (CVantilDoc* document = GetDocument())
        CObjectDefaults::Of(document).ApplyTo(line.get(), false);
    m_pending = line;
}

// Can run in the middle of a drawing: the drag, the status text and the feedback all check for the
// null it leaves.
void CDistanceDimensionLineMt::ResetPendingObject() { m_pending = nullptr; }

// Null without a drag, and also while one of the base tool's node or label drags is running.
CDistanceDimensionLineMt::DimensionDrag* CDistanceDimensionLineMt::currentDrag() const
{
    return dynamic_cast<DimensionDrag*>(GetDrag());
}

// ---- Mouse ----

void CDistanceDimensionLineMt::OnActivate()
{
    // The bar's units list is read from the pending line, so the line has to exist before the base
    // class activates.
    CreatePendingObject();
    CConnectorNodeMt::OnActivate();
    // Forgets where the cached points came from, so that the next hit test collects them again.
    m_pointsSpread = nullptr;
    m_hover = {};
}

// The modes in which press, cursor and status text are left to the base tool. With other modes a
// press starts a new line.
bool CDistanceDimensionLineMt::IsEditMode(int mode)
{
    switch (mode) {
    case kNodeMode:
    case kSegmentMode:
    case kLabelMode:
    case kEndDrag:
    case kBendDrag:
    case kSegmentDrag:
    case kLabelDrag:
    case kObjectMode:
        return true;
    default:
        return false;
    }
}

// Caches the connection points, because hit tests come with every mouse move. The cache holds
// while both the spread and the command stack's position are unchanged: position 7 on the same
// spread reuses it, an edit that moves it to 8 collects anew. Without a command stack the position
// is -1, which never counts as a match.
void CDistanceDimensionLineMt::collectPoints(int spread)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> shown = document ? document->GetSpread(spread) : nullptr;
    const int changePos = document && document->GetCmdStack() ? document->GetCmdStack()->GetChangePos() : -1;
    if (shown.get() == m_pointsSpread && changePos == m_pointsChangePos && changePos != -1)
        return;
    m_points.Collect(shown.get(), true);
    m_pointsSpread = shown.get();
    m_pointsChangePos = changePos;
}

// Returns a copy, so the caller can go on using the target after the lock is released.
CConnectionPoint CDistanceDimensionLineMt::GetHoverTarget() const
{
    std::lock_guard lock(GetToolLock());
    return m_hover;
}

void CDistanceDimensionLineMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    // The hit mode is the current step of the drawing, so nothing may change it here during a
    // drag.
    if (IsDragging()) {
        feedback |= MouseFeedback::StatusText;
        return;
    }
    // Read before the base hit test, which may set a new mode; the comparison below needs the old
    // one.
    const int before = GetHitMode();
    // The selected line's handles and label first; over the line itself a press selects it.
    CConnectorNodeMt::HitTest(flags, point, feedback);
    const int mode = GetHitMode();
    // The base tool's object mode alone is not enough: the press is left to it only when the
    // edited line itself is under the mouse. Over any other object a new line starts.
    const bool overLine = mode == kObjectMode && GetEditedDimension() && underPoint(point, GetEditedDimension().get());
    if (IsEditMode(mode) && (mode != kObjectMode || overLine)) {
        clearHover(feedback);
        return;
    }
    // Anywhere else starts a line, at the connection point under the mouse when there is one.
    SetHitMode(HitMode::None);
    // The cursor needs refreshing only when the mouse has just left a handle, label or line.
    if (before != HitMode::None)
        feedback |= MouseFeedback::Cursor;
    feedback |= MouseFeedback::StatusText;
    const int spread = std::max(GetSpreadIndexAt(point), 0);
    collectPoints(spread);
    CPoint at = point;
    GetTileToSpreadTransform(spread, true).ApplyTo(at);
    const std::optional<CConnectionPoint> found =
        m_points.FindPoint(at, CConnectorMt::SearchRadius(*this, spread), nullptr,
                           CPointSearch{true, (flags & MK_SHIFT) != 0});
    const CConnectionPoint hover = found ? *found : CConnectionPoint{};
    bool changed = false;
    {
        std::lock_guard lock(GetToolLock());
        // A new location on the same object counts as a change too, because the framed point moves
        // with it.
        changed = hover.object != m_hover.object || hover.location != m_hover.location;
        m_hover = hover;
        m_hoverSpread = spread;
    }
    if (changed)
        RedrawFeedbackIfIdle();
}

// The status text names the hovered object, so it is refreshed along with the overlay, but only if
// there was a target. The redraw is requested after the lock is released, since rendering takes
// the same lock.
void CDistanceDimensionLineMt::clearHover(int& feedback)
{
    bool had = false;
    {
        std::lock_guard lock(GetToolLock());
        had = m_hover.object != nullptr;
        m_hover = {};
    }
    if (had) {
        feedback |= MouseFeedback::StatusText;
        RedrawFeedbackIfIdle();
    }
}

// Looks through all the hits, so the object is found even when others are hit at the same point.
bool CDistanceDimensionLineMt::underPoint(const CPoint& point, const CBaseDo* object) const
{
    CVantilView* view = GetView();
    if (!view || !object)
        return false;
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spread, hits, point);
    return std::any_of(hits.begin(), hits.end(), [object](const CPtr<CBaseDo>& hit) { return hit.get() == object; });
}

void CDistanceDimensionLineMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (!GetView() || !GetDocument())
        return;
    if (IsEditMode(GetHitMode())) {
        CConnectorNodeMt::OnButtonDown(flags, point);
        return;
    }
    // A new line ends the editing of the last one's label.
    setEditingLabel(false);
    BeginDragInMode(kModeFirstLeg, flags, point);
}

// True for the kinds drawn click by click. An automatic line is left out and is drawn in one
// stroke from press to release. The answer turns false once a click sets kModeDone. The range test
// relies on first leg, vertex and text following one another in that order.
bool CDistanceDimensionLineMt::IsClickDrag() const
{
    const int mode = GetHitMode();
    return mode >= kModeFirstLeg && mode <= kModeText && m_kind != CDimensionRouter::kAuto;
}

void CDistanceDimensionLineMt::OnDragClick(UINT)
{
    // Held while the click runs: an abort drops the tool's hold on the drag.
    const std::shared_ptr<CToolDrag> held = m_drag;
    auto* drag = dynamic_cast<DimensionDrag*>(held.get());
    if (drag && drag->Click() == DimensionDrag::ClickResult::Abort)
        CancelDrag();
    // A click changes the step without moving the mouse, so the overlay has to be redrawn for it.
    RedrawOverlay();
}

// One DimensionDrag serves every drawing step, since it reads the step from the hit mode; other
// modes get the base tool's drags.
std::unique_ptr<CToolDrag> CDistanceDimensionLineMt::MakeDrag(int hitMode)
{
    if (hitMode >= kModeFirstLeg && hitMode <= kModeDone)
        return std::make_unique<DimensionDrag>(*this);
    return CConnectorNodeMt::MakeDrag(hitMode);
}

// Prepares the pending line for the next drawing, as Finish and Cancel give theirs up. After a
// press that was too short the old line is still there and is kept. The mode is tested before the
// base class resets its own state.
void CDistanceDimensionLineMt::ResetDragState()
{
    if (GetHitMode() >= kModeFirstLeg && GetHitMode() <= kModeDone) {
        SetHitMode(HitMode::None);
        CreatePendingObject();
    }
    CConnectorNodeMt::ResetDragState();
}

bool CDistanceDimensionLineMt::IsNotPanning() const
{
    const int mode = GetHitMode();
    return !(mode >= kModeFirstLeg && mode <= kModeDone) && CConnectorNodeMt::IsNotPanning();
}

// ---- Status ----

QString CDistanceDimensionLineMt::describePoint(int index) const
{
    // Gives the position relative to the ruler's zero point, preceded by the object's name through
    // the resource text when the end is attached to one. Without a pending line the text is empty.
    const CDimensionLineDo* line = m_pending.get();
    if (!line)
        return QString();
    POINT point = line->GetConnectionLocation(index);
    CPoint shown(point);
    GetRulerZeroTransform().ApplyTo(shown);
    QString position;
    FormatUnitString(position, u"(%p)", {POINT(shown)});
    const CPtr<CBaseDo> object = line->GetEndObject(index);
    if (!object)
        return position;
    QString described;
    FormatUnitString(described, LoadResString(kStatusPointAt), {object->GetDisplayName(), position});
    return described;
}

bool CDistanceDimensionLineMt::GetCursor(HCURSOR& out) const
{
    const int mode = GetHitMode();
    if (mode == HitMode::Pan || IsEditMode(mode))
        return CConnectorNodeMt::GetCursor(out);
    // Automatic lines borrow the slanted cursor. The kind's offset from kHorizontal is the index,
    // so kHorizontal gives 0 and cursor 441; the clamp keeps the index inside the table.
    const int kind = m_kind == CDimensionRouter::kAuto ? CDimensionRouter::kDiagonal : m_kind;
    out = LoadCursor(kKindCursors[std::clamp(kind - CDimensionRouter::kHorizontal, 0, 3)]);
    return true;
}

bool CDistanceDimensionLineMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    if (IsEditMode(GetHitMode()))
        return CConnectorNodeMt::GetStatusText(out, frame);
    // Outside a drag the mode counts as None, which yields the prompt for starting a line.
    const int mode = IsDragging() ? GetHitMode() : HitMode::None;
    const CDimensionLineDo* line = m_pending.get();
    out.clear();
    switch (mode) {
    case HitMode::None: {
        const CConnectionPoint hover = GetHoverTarget();
        // The name is empty both without a hovered point and for an object that has no name; both
        // get the plain prompt.
        const QString name = hover.object ? hover.object->GetDisplayName() : QString();
        if (name.isEmpty())
            out = LoadResString(kStatusStart);
        else
            FormatUnitString(out, LoadResString(kStatusStartAt), {name});
        return true;
    }
    case kModeFirstLeg: {
        FormatUnitString(out, LoadResString(kStatusMeasure), {describePoint(0), describePoint(1)});
        // The first leg of an angle is only one of its sides, so no length is shown for it.
        if (m_kind != CDimensionRouter::kAngle && line) {
            CPoint a = line->GetConnectionLocation(0);
            CPoint b = line->GetConnectionLocation(1);
            GetRulerZeroTransform().ApplyTo(a);
            GetRulerZeroTransform().ApplyTo(b);
            // The straight distance between the two ends, rounded to a whole number: from (0,0) to
            // (300,400) it is 500.
            const int length = int(std::lround(std::hypot(double(b.x - a.x), double(b.y - a.y))));
            QString measured;
            FormatUnitString(measured, LoadResString(kStatusLength), {kCurrentHorizontalUnit, length});
            out += QStringLiteral("  ") + measured;
        }
        return true;
    }
    case kModeVertex:
        FormatUnitString(out, LoadResString(kStatusVia), {describePoint(0), describePoint(1), describePoint(2)});
        return true;
    case kModeText:
        out = LoadResString(kStatusPlaceText);
        return true;
    default:
        return CConnectorNodeMt::GetStatusText(out, frame);
    }
}

// ---- Feedback ----

void CDistanceDimensionLineMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    // During a drag RenderToolFeedback draws the line instead, and the handles and hover points
    // stay hidden.
    if (!context || IsDragging())
        return;
    CConnectorNodeMt::RenderHandlesAndButtons(context);
    CConnectionPoint hover;
    int spread = -1;
    {
        // The lock covers only the copying; the drawing below works on the copies and does not
        // hold up the hit test.
        std::lock_guard lock(GetToolLock());
        hover = m_hover;
        spread = m_hoverSpread;
    }
    if (!hover.object || spread < 0)
        return;
    // Where a press would start the line: the points of the object under the mouse, the one it takes framed.
    const int px = std::max(1, PixelsToTile(1));
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255), double(px)));
    OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(255)));
    CConnectorMt::DrawObjectPoints(*this, *context, *hover.object, spread, true);
    CConnectorMt::DrawPointHighlight(*this, *context, hover.location, spread);
}

void CDistanceDimensionLineMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    // Without a dimension drag and its pending line there is nothing of this tool's to show, so
    // the base tool draws its own feedback.
    const DimensionDrag* drag = currentDrag();
    if (!context || !drag || !m_pending || !IsDragging()) {
        CConnectorNodeMt::RenderToolFeedback(context);
        return;
    }
    O2DPolyCurve curves;
    // An angle has no vertex of its own yet in the first leg, so a plain line between the first
    // two points stands in for the route.
    if (GetHitMode() == kModeFirstLeg && m_kind == CDimensionRouter::kAngle) {
        O2DPolyPolygon band(O2DArrayPoint{m_pending->GetConnectionLocation(0), m_pending->GetConnectionLocation(1)});
        curves.AddCurves(band);
    } else {
        curves = OutlineCurves(m_pending->GetRouteOutline());
    }
    // Transforms the curves rather than the context, so the pen width stays at one screen pixel,
    // or at least one tile unit, at any zoom.
    GetSpreadToTileTransform(drag->GetSpread(), true).ApplyTo(curves);
    const int px = std::max(1, PixelsToTile(1));
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetObjectLayerColour(nullptr), BYTE(255), double(px)));
    context->DrawPolyCurve(curves);
}

// Covers the whole client area in tile coordinates, because the route, its text and the hover
// points may appear anywhere in it.
CRect CDistanceDimensionLineMt::GetFeedbackBounds() const
{
    CVantilView* view = GetView();
    if (!view)
        return CBaseMt::GetFeedbackBounds();
    CRect client(CPoint(0, 0), view->GetClientSize());
    GetScreenToTileTransform().ApplyToMaxRect(client);
    client.NormalizeRect();
    return client;
}

// ---- Context bar ----

void CDistanceDimensionLineMt::BuildContextBar()
{
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kDimensionHelpTopic);
    for (int command : {1856, 1315, 0, 1409, 1365, 1366, 1367, 1368, 0, 1199, 183, 0, 1748, 0, 184, 0, 1747, 0})
        AddContextBarControl(command);
    // While the selected line's label is edited, its text controls stand in for the style controls.
    if (IsEditingLabel()) {
        for (int command : {1576, 0, 1577, 0, 32901, 32902, 179, 0, 30000})
            AddContextBarControl(command);
        return;
    }
    for (int command : CDimensionStyleBar::kControls)
        AddContextBarControl(command);
}

// The first dimension line in the selection; with several selected, the bar shows and changes only
// this one.
CDimensionLineDo* CDistanceDimensionLineMt::GetSelectedLine() const
{
    const CSelection* selection = GetSelection();
    if (!selection)
        return nullptr;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (auto* line = dynamic_cast<CDimensionLineDo*>(object.get()))
            return line;
    }
    return nullptr;
}

// Points into the selected line or the defaults, so the result must not be kept beyond the moment
// it is shown. Entry 1 is the same one ApplyStyle writes.
const CDsBase* CDistanceDimensionLineMt::GetShownStyle() const
{
    if (const CDimensionLineDo* line = GetSelectedLine())
        return &line->GetDimensionStyle();
    const CVantilDoc* document = GetDocument();
    return document ? CObjectDefaults::Of(document).GetDimensionStyle(1) : nullptr;
}

// The mask says which fields of style count. Callers fill in a single one, such as the precision
// with kPrecision, and leave the rest of the object at its initial values. With a line selected
// the defaults stay untouched.
bool CDistanceDimensionLineMt::ApplyStyle(const CDsBase& style, int mask)
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return false;
    if (CDimensionLineDo* line = GetSelectedLine()) {
        const bool done = CDimensionStyleBar::ApplyToLine(*document, GetSelectionSpreadIndex(), *line, style, mask);
        if (CVantilView* view = GetView())
            view->InvalidateSelection();
        return done;
    }
    CObjectDefaults* defaults = document->GetObjectDefaults();
    if (!defaults)
        return false;
    defaults->SetDimensionStyle(1, style, mask);
    // The next line is made with the new defaults.
    ResetPendingObject();
    CreatePendingObject();
    return true;
}

// Follows the same choice as ApplyStyle. The pending line is replaced after a change of the
// defaults, because it took over the old setting when it was made.
bool CDistanceDimensionLineMt::ToggleShowUnits()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return false;
    if (CDimensionLineDo* line = GetSelectedLine()) {
        const bool done = CDimensionStyleBar::ToggleUnitsShown(*document, GetSelectionSpreadIndex(), *line);
        if (CVantilView* view = GetView())
            view->InvalidateSelection();
        return done;
    }
    CObjectDefaults* defaults = document->GetObjectDefaults();
    if (!defaults)
        return false;
    defaults->SetDimensionDisplayUnits(!defaults->GetDimensionDisplayUnits());
    ResetPendingObject();
    CreatePendingObject();
    return true;
}

// Comes from the pending line's router, so it depends on the tool's current kind; it is empty
// without a pending line.
std::vector<int> CDistanceDimensionLineMt::GetListedUnits() const
{
    std::vector<int> units;
    if (m_pending && m_pending->GetRouter())
        m_pending->GetRouter()->GetDisplayUnits(units);
    return units;
}

// The position in the list is itself the text position value. A negative index means nothing was
// chosen and changes nothing.
void CDistanceDimensionLineMt::OnAlignChosen(NMHDR* header, LRESULT* result)
{
    if (const int index = CDimensionStyleBar::ChosenIndex(header); index >= 0) {
        CDsBase style;
        style.SetTextPos(index);
        ApplyStyle(style, CDsBase::kTextPos);
    }
    if (result)
        *result = 1;
}

void CDistanceDimensionLineMt::OnUnitChosen(NMHDR* header, LRESULT* result)
{
    // OnUpdateUnits fills the list from the same source, so the chosen index refers to this order:
    // index 1 of three units takes units[1], and index 3 is ignored.
    const std::vector<int> units = GetListedUnits();
    if (const int index = CDimensionStyleBar::ChosenIndex(header); index >= 0 && index < int(units.size())) {
        CDsBase style;
        style.SetUnit(units[size_t(index)]);
        ApplyStyle(style, CDsBase::kUnit);
    }
    if (result)
        *result = 1;
}

void CDistanceDimensionLineMt::OnPrecisionChosen(NMHDR* header, LRESULT* result)
{
    // The index is the precision itself, with no table between them.
    if (const int index = CDimensionStyleBar::ChosenIndex(header); index >= 0) {
        CDsBase style;
        style.SetPrecision(index);
        ApplyStyle(style, CDsBase::kPrecision);
    }
    if (result)
        *result = 1;
}

void CDistanceDimensionLineMt::OnShowUnits() { ToggleShowUnits(); }

void CDistanceDimensionLineMt::OnUpdateAlign(CCmdUI* cmdUI)
{
    // The last argument is false for the angular kind and without a document.
    CDimensionStyleBar::ShowAlign(cmdUI, GetShownStyle(), m_kind != CDimensionRouter::kAngle && GetDocument());
}

void CDistanceDimensionLineMt::OnUpdatePrecision(CCmdUI* cmdUI)
{
    CDimensionStyleBar::ShowPrecision(cmdUI, GetShownStyle(), GetDocument() != nullptr);
}

void CDistanceDimensionLineMt::OnUpdateUnits(CCmdUI* cmdUI)
{
    CDimensionStyleBar::ShowUnits(cmdUI, GetListedUnits(), GetShownStyle());
}

void CDistanceDimensionLineMt::OnUpdateShowUnits(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    cmdUI->Enable(document != nullptr);
    // Reads the setting from the same place ToggleShowUnits changes, so the check mark matches
    // what the command will switch.
    if (const CDimensionLineDo* line = GetSelectedLine())
        cmdUI->SetCheck(line->GetDisplayUnits() ? 1 : 0);
    else
        cmdUI->SetCheck(document && CObjectDefaults::Of(document).GetDimensionDisplayUnits() ? 1 : 0);
}
