/*
 * Edits the connection points of the one selected object. HitTest sorts what lies under the mouse
 * into a hit mode, OnButtonDown turns that mode into a selection change or a drag, and the end of
 * the drag, or Delete, rewrites the object's list of user points. Points are named by their index
 * in one combined list with the natural points first, so m_selected and m_hovered mean something
 * only against the list of the current target. The mouse and the feedback work in tile space,
 * collected points come in spread space, and the object stores its user points in its own space.
 */
#include "tools/ConnectorPointMt.h"

#include "connectors/ConnectionPointTable.h"
#include "connectors/ConnectorDo.h"
#include "controls/CommandIds.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/common/OCVersionString.h"
#include "units/Units.h"
#include "platform/ui/KeyState.h"
#include "tools/ConnectorMt.h"
#include "tools/ToolDrag.h"
#include "view/SelectionEditScope.h"
#include "view/UndoChangeConnection.h"
#include "view/ui/MouseFeedback.h"
#include "view/ui/VantilView.h"

#include <algorithm>

namespace {

constexpr unsigned kAddPointText = 8055;      // "Add Connection Point"
constexpr unsigned kMovePointText = 1335;     // "Move Connection Point"
constexpr unsigned kDeletePointText = 1337;   // "Delete Connection Point"

// Status texts, picked by hit mode in GetStatusText; the three ids above name undo steps instead.
constexpr unsigned kUserPointText = 1287;      // "|Click && drag| to move connection point."
constexpr unsigned kNaturalPointText = 1030;   // "Default connection point - can not be moved"
constexpr unsigned kMovingPointText = 1289;    // "Hold |Ctrl| to snap to edge"
constexpr unsigned kSelectingText = 1288;      // "|Drag| to select connection points"
constexpr unsigned kAddHereText = 1290;        // "|Click| to add connection point to %s at %s. ..."
constexpr unsigned kSelectOtherText = 1286;    // "|Click| to select %s to add connection points"
constexpr unsigned kNoTargetText = 1285;       // "|Click| or |drag| to select %=ObjectName% to add ..."

// A point of the target's spread in the target's own space; a transform without inverse leaves it as it is.
CPoint ToObjectSpace(const CBaseDo& object, const CPoint& point)
{
    CPoint out = point;
    if (const std::optional<O2DLtGeneral> inverse = object.GetTransform().GetInverse())
        inverse->ApplyTo(out);
    return out;
}

} // namespace

// A drag from a user point: the selected points move by the drag when it ends.
class CConnectorPointMt::MoveDrag : public CToolDrag {
public:
    explicit MoveDrag(CConnectorPointMt& tool) : m_tool(tool) {}
    // The document stays as it is during the drag: RenderToolFeedback draws the selected points
    // shifted by the distance from drag start to current position.
    void Move(UINT) override { m_tool.RedrawFeedbackIfIdle(); }
    void Finish(UINT flags) override
    {
        // The rectangle only measures how far the mouse went. A drag up or to the left would give
        // it negative sides, hence the normalizing.
        CRect drag(m_tool.GetDragStart(), m_tool.GetDragCurrent());
        drag.NormalizeRect();
        if (m_tool.IsTooSmallOnScreen(drag))
            return;
        // Both ends are converted and then subtracted, because converting the offset itself would
        // add the transform's shift to it. With a scale of 2 and a shift of 100, 10 and 15 become
        // 120 and 130, and the offset is 10.
        const O2DLtGeneral toSpread = m_tool.GetTileToSpreadTransform(m_tool.spreadIndex(), true);
        CPoint from = m_tool.GetDragStart();
        CPoint to = m_tool.GetDragCurrent();
        toSpread.ApplyTo(from);
        toSpread.ApplyTo(to);
        m_tool.movePoints(CSize(to.x - from.x, to.y - from.y), (flags & MK_CONTROL) != 0);
    }

private:
    CConnectorPointMt& m_tool;
};

// A press away from the points: a click adds a point there, a drag selects the user points inside it.
class CConnectorPointMt::AddDrag : public CToolDrag {
public:
    explicit AddDrag(CConnectorPointMt& tool) : m_tool(tool) {}
    void Move(UINT) override
    {
        CRect drag(m_tool.GetDragStart(), m_tool.GetDragCurrent());
        drag.NormalizeRect();
        // Once the drag has grown large enough it stays a marquee, even if the mouse returns to
        // where it started; otherwise such a drag would end by adding a point.
        m_marquee = m_marquee || !m_tool.IsTooSmallOnScreen(drag);
        m_tool.RedrawFeedbackIfIdle();
    }
    void Finish(UINT flags) override
    {
        // Takes the release position into account too, in case it is the first one far enough from
        // the start.
        Move(flags);
        if (m_marquee) {
            CRect drag(m_tool.GetDragStart(), m_tool.GetDragCurrent());
            drag.NormalizeRect();
            m_tool.selectPointsIn(drag, (flags & MK_SHIFT) != 0);
            return;
        }
        m_tool.addPoint(m_tool.GetDragCurrent(), (flags & MK_CONTROL) != 0);
    }

private:
    CConnectorPointMt& m_tool;
    bool m_marquee = false;
};

CPtr<CBaseDo> CConnectorPointMt::GetTarget() const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    const CPtr<CBaseDo> only = selection->GetObjects().front();
    return only && only->HasSnapPoints() ? only : nullptr;
}

// Without a selection spread the index is negative; 0 then stands in, so the transforms are asked
// for with an index that is not negative.
int CConnectorPointMt::spreadIndex() const
{
    return std::max(GetSelectionSpreadIndex(), 0);
}

// Without a target nothing is written to the array and 0 is returned; callers pass in an empty
// array, so they then see no points at all.
int CConnectorPointMt::points(O2DArrayPoint& out) const
{
    const CPtr<CBaseDo> target = GetTarget();
    if (!target)
        return 0;
    std::vector<int> kinds;
    return CollectConnectionPoints(*target, out, kinds, false);
}

// The first match in list order wins, so where a natural and a user point coincide the natural one
// is reported. Returns -1 when no point is near enough.
int CConnectorPointMt::hitPoint(const CPoint& tilePoint) const
{
    O2DArrayPoint all;
    points(all);
    GetSpreadToTileTransform(spreadIndex(), true).ApplyTo(all);
    for (int i = 0; i < all.GetSize(); ++i) {
        if (ArePointsWithinTolerance(all[i], tilePoint, GetHandleSize() + 3))
            return i;
    }
    return -1;
}

// Indexes belong to the target they were taken from, so neither the selected points nor the
// hovered one may survive into a new activation.
void CConnectorPointMt::OnActivate()
{
    CBaseMt::OnActivate();
    m_selected.clear();
    m_hovered = -1;
}

void CConnectorPointMt::OnDeactivate()
{
    m_selected.clear();
    CBaseMt::OnDeactivate();
}

// The list is the connector tool's own, so a change to it changes this tool's bar as well.
void CConnectorPointMt::BuildContextBar()
{
    for (int command : CConnectorMt::kContextBar)
        AddContextBarControl(command);
}

// The order of the tests is the order of precedence: a point of the target, then another object
// with points, then adding to the target, then the base class. OnButtonDown and GetStatusText rely
// on the mode and the hover fields left here.
void CConnectorPointMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    feedback = MouseFeedback::None;
    m_hoverPoint = point;
    m_hoveredObject = nullptr;
    O2DArrayPoint all;
    const int firstUser = points(all);
    const int hovered = GetTarget() ? hitPoint(point) : -1;
    // The overlay is redrawn just when the hovered point changes, not on each mouse move.
    if (hovered != m_hovered) {
        m_hovered = hovered;
        RedrawFeedbackIfIdle();
    }
    if (hovered >= 0) {
        // With five natural points firstUser is 5: index 4 is natural and cannot be dragged, index
        // 5 is the first user point.
        SetHitMode(hovered >= firstUser ? kUserPointMode : kNaturalPointMode);
        return;
    }
    CVantilView* view = GetView();
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    if (view)
        view->HitTestPoint(spread, hits, point);
    const CPtr<CBaseDo> target = GetTarget();
    // Connectors are passed over although they may offer snap points, so a click on a connector
    // adds a point to the target instead of selecting the connector.
    const auto other = std::find_if(hits.begin(), hits.end(), [&target](const CPtr<CBaseDo>& object) {
        return object && object != target && object->HasSnapPoints() && !AsConnectorDo(object.get());
    });
    if (other != hits.end()) {
        m_hoveredObject = *other;
        SetHitMode(kOtherObjectMode);
        return;
    }
    // The place need not lie on the target: with a target selected, any spot that got past the
    // tests above takes a new point.
    if (target) {
        SetHitMode(kAddMode);
        return;
    }
    CBaseMt::HitTest(flags, point, feedback);
}

void CConnectorPointMt::OnButtonDown(UINT flags, const CPoint& point)
{
    switch (GetHitMode()) {
    case kUserPointMode: {
        const auto at = std::find(m_selected.begin(), m_selected.end(), m_hovered);
        // Shift toggles the point and starts no drag, so the press is complete here.
        if (flags & MK_SHIFT) {
            if (at != m_selected.end())
                m_selected.erase(at);
            else
                m_selected.push_back(m_hovered);
            RedrawFeedbackIfIdle();
            return;
        }
        // Pressing a point that is already selected keeps the whole selection, so the points move
        // together. With 5 and 6 selected, a press on 6 drags both, while a press on 7 drags 7
        // alone.
        if (at == m_selected.end())
            m_selected = {m_hovered};
        BeginDragInMode(kMoveDrag, flags, point);
        return;
    }
    // The press is swallowed, so the base class does not act on it.
    case kNaturalPointMode:
        return;
    case kAddMode:
        BeginDragInMode(kAddDrag, flags, point);
        return;
    case kOtherObjectMode:
        // The indexes refer to the old target and must go before the base class handles the press
        // on the other object.
        m_selected.clear();
        break;
    default:
        break;
    }
    CBaseMt::OnButtonDown(flags, point);
}

std::unique_ptr<CToolDrag> CConnectorPointMt::MakeDrag(int hitMode)
{
    if (hitMode == kMoveDrag)
        return std::make_unique<MoveDrag>(*this);
    if (hitMode == kAddDrag)
        return std::make_unique<AddDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

void CConnectorPointMt::addPoint(const CPoint& tilePoint, bool toOutline)
{
    // A click while several points are selected only lets go of them.
    const bool several = m_selected.size() > 1;
    m_selected.clear();
    const CPtr<CBaseDo> target = GetTarget();
    CVantilDoc* document = GetDocument();
    if (several || !target || !document) {
        RedrawFeedbackIfIdle();
        return;
    }
    CPoint point = tilePoint;
    GetTileToSpreadTransform(spreadIndex(), true).ApplyTo(point);
    // Snapping comes before the conversion to object space, because the outline and the snap
    // distance are in spread space.
    if (toOutline)
        point = SnapToOutline(*target, point, kOutlineSnapDistance);
    O2DArrayPoint all;
    points(all);
    {
        const CSelectionEditScope scope(document, LoadResString(kAddPointText));
        O2DArrayPoint user = target->GetUserConnections();
        user.Add(ToObjectSpace(*target, point));
        target->SetUserConnections(user);
        // Must follow the new list, so that geometry cached with the old points is not used again.
        target->InvalidateCachedGeometry();
    }
    // The list was collected before the point was added, and new points go to its end, so its old
    // size is the new index: with 5 natural and 2 user points the new one is 7.
    m_selected = {all.GetSize()};
    RedrawFeedbackIfIdle();
}

void CConnectorPointMt::movePoints(const CSize& offset, bool toOutline)
{
    const CPtr<CBaseDo> target = GetTarget();
    CVantilDoc* document = GetDocument();
    O2DArrayPoint all;
    const int firstUser = points(all);
    // A zero offset leaves before the edit scope opens, so it makes no undo step.
    if (!target || !document || m_selected.empty() || offset == CSize(0, 0))
        return;
    const CSelectionEditScope scope(document, LoadResString(kMovePointText));
    O2DArrayPoint user = target->GetUserConnections();
    for (int index : m_selected) {
        // Turns the combined index into one of the stored user list: with firstUser 5, index 7 is
        // user[2]. Indexes that no longer fit the list are skipped.
        const int u = index - firstUser;
        if (u < 0 || u >= user.GetSize() || index >= all.GetSize())
            continue;
        // The offset is added in spread space and the result converted afterwards, so on a rotated
        // object the points still follow the mouse. With snapping, each point goes to its own
        // nearest outline point, which can change the distances between them.
        CPoint moved = all[index] + offset;
        if (toOutline)
            moved = SnapToOutline(*target, moved, kOutlineSnapDistance);
        user[u] = ToObjectSpace(*target, moved);
    }
    target->SetUserConnections(user);
    target->InvalidateCachedGeometry();
}

void CConnectorPointMt::selectPointsIn(const CRect& tileRect, bool toggle)
{
    O2DArrayPoint all;
    const int firstUser = points(all);
    GetSpreadToTileTransform(spreadIndex(), true).ApplyTo(all);
    if (!toggle)
        m_selected.clear();
    // Starting at the first user point keeps natural points out of the selection, which moving and
    // deleting depend on.
    for (int i = firstUser; i < all.GetSize(); ++i) {
        // PtInRect leaves out the right and bottom edges and needs a normalized rectangle, which
        // AddDrag passes.
        if (!tileRect.PtInRect(all[i]))
            continue;
        const auto at = std::find(m_selected.begin(), m_selected.end(), i);
        if (at == m_selected.end())
            m_selected.push_back(i);
        else if (toggle)
            m_selected.erase(at);
    }
    RedrawFeedbackIfIdle();
}

void CConnectorPointMt::deleteSelectedPoints()
{
    const CPtr<CBaseDo> target = GetTarget();
    CVantilDoc* document = GetDocument();
    O2DArrayPoint all;
    const int firstUser = points(all);
    if (!target || !document)
        return;
    std::vector<int> selected = m_selected;
    // After a single point is deleted the one before it becomes selected, so repeated Delete works
    // backwards. With firstUser 5, deleting 7 selects 6; deleting 5 gives 4, a natural point, and
    // nothing is selected.
    const int keep = selected.size() == 1 ? selected.front() - 1 : -1;
    // Checked before the group opens: when connectors hold all the selected points, no undo step
    // is made and the selection stays.
    const bool any = std::any_of(selected.begin(), selected.end(), [&](int index) {
        return index >= firstUser && index < all.GetSize() && !IsConnectionPointUsed(*target, index);
    });
    if (!any)
        return;
    // The connectors whose ends are renumbered go back in the same step, after the object has its points back.
    const CCmdGroupScope group(document);
    // The ends are kept first, so that they go back last; no connector attached keeps no step.
    document->DoEdit([&]() -> std::unique_ptr<CUndoEvent> {
        auto ends = std::make_unique<CUndoChangeConnection>(document, spreadIndex());
        DrawObjectList attached;
        target->GetAttachedConnectors(attached);
        for (const CPtr<CBaseDo>& each : attached)
            ends->RecordObject(each);
        if (ends->IsEmpty())
            return nullptr;
        return ends;
    }, LoadResString(kDeletePointText));
    const CSelectionEditScope scope(document, LoadResString(kDeletePointText));
    O2DArrayPoint user = target->GetUserConnections();
    for (size_t i = 0; i < selected.size(); ++i) {
        const int index = selected[i];
        if (index < firstUser || index - firstUser >= user.GetSize() || IsConnectionPointUsed(*target, index))
            continue;
        user.RemoveAt(index - firstUser);
        // Stored inside the loop, so that the next turn's IsConnectionPointUsed asks about an
        // object whose points and connector ends are already renumbered.
        target->SetUserConnections(user);
        // Points after the removed one move down by one, and connector ends that name them must
        // follow, or they would jump to the neighbouring point.
        ShiftConnectionIdsDown(*target, index);
        // The indexes still to be handled shift in the same way: with 5 and 7 selected, removing 5
        // turns 7 into 6. This lets the selection be in any order.
        for (size_t j = i + 1; j < selected.size(); ++j) {
            if (selected[j] > index)
                --selected[j];
        }
    }
    target->InvalidateCachedGeometry();
    m_selected.clear();
    if (keep >= firstUser)
        m_selected = {keep};
}

bool CConnectorPointMt::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key != VK_DELETE)
        return CBaseMt::OnKeyDown(key, repeat, flags);
    // Delete never deletes objects in this tool.
    if (!IsDragging())
        deleteSelectedPoints();
    RedrawFeedbackIfIdle();
    return true;
}

BOOL CConnectorPointMt::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (id == ID_EDIT_CLEAR && code == CN_COMMAND && IsCurrentTool()) {
        // With handlerInfo set, MFC only asks whether a handler exists, so the command is claimed
        // without deleting anything.
        if (!handlerInfo && !IsDragging()) {
            deleteSelectedPoints();
            RedrawFeedbackIfIdle();
        }
        return TRUE;
    }
    return CBaseMt::OnCmdMsg(id, code, extra, handlerInfo);
}

void CConnectorPointMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context || !GetTarget())
        return;
    O2DArrayPoint all;
    const int firstUser = points(all);
    const bool moving = IsDragging() && GetHitMode() == kMoveDrag;
    const O2DLtGeneral toTile = GetSpreadToTileTransform(spreadIndex(), true);
    toTile.ApplyTo(all);
    const CSize drag(GetDragCurrent().x - GetDragStart().x, GetDragCurrent().y - GetDragStart().y);
    // At least one tile unit, so the line keeps a width at zoom levels where a pixel converts to
    // 0.
    const int px = std::max(1, PixelsToTile(1));
    const int half = PixelsToTile(3);
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(192), double(px)));
    OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(0)));
    for (int i = 0; i < all.GetSize(); ++i) {
        const bool selected = std::find(m_selected.begin(), m_selected.end(), i) != m_selected.end();
        const CPoint c = selected && moving ? all[i] + drag : all[i];
        if (i < firstUser) {
            context->Rectangle(CRect(c.x - half, c.y - half, c.x + half, c.y + half));
            continue;
        }
        // A user point: a crossed circle, framed when selected.
        context->Ellipse(CRect(c.x - half, c.y - half, c.x + half, c.y + half));
        const POINT across[] = {{c.x - half, c.y}, {c.x + half, c.y}};
        const POINT down[] = {{c.x, c.y - half}, {c.x, c.y + half}};
        context->PolyLine(across, 2);
        context->PolyLine(down, 2);
        if (selected) {
            const int frame = PixelsToTile(5);
            // The first corner is repeated as the fifth point, because a polyline does not close
            // itself.
            const POINT box[] = {{c.x - frame, c.y - frame}, {c.x + frame, c.y - frame}, {c.x + frame, c.y + frame},
                                 {c.x - frame, c.y + frame}, {c.x - frame, c.y - frame}};
            context->PolyLine(box, 5);
        }
    }
}

// Covers the whole client area, as points and their drag preview can lie anywhere in it, also
// outside the target.
CRect CConnectorPointMt::GetFeedbackBounds() const
{
    CRect client;
    if (CVantilView* view = GetView())
        view->GetClientRect(&client);
    GetScreenToTileTransform().ApplyToMaxRect(client);
    client.NormalizeRect();
    return client;
}

CPoint CConnectorPointMt::SnapToOutline(CBaseDo& object, const CPoint& point, int maximum)
{
    const auto nearest = NearestOutlinePoint(object, point);
    // The limit itself does not snap: with a maximum of 50000, a distance of 49999 does and 50000
    // does not.
    return nearest && nearest->second < maximum ? nearest->first : point;
}

bool CConnectorPointMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    switch (GetHitMode()) {
    case kUserPointMode:
        out = LoadResString(kUserPointText);
        return true;
    case kNaturalPointMode:
        out = LoadResString(kNaturalPointText);
        return true;
    case kMoveDrag:
        out = LoadResString(kMovingPointText);
        return true;
    case kAddDrag:
        out = LoadResString(kSelectingText);
        return true;
    case kOtherObjectMode:
        if (m_hoveredObject) {
            FormatUnitString(out, OCVersionString::Expand(LoadResString(kSelectOtherText)),
                             {m_hoveredObject->GetDisplayName()});
            return true;
        }
        break;
    case kAddMode: {
        if (const CPtr<CBaseDo> target = GetTarget()) {
            CPoint at = m_hoverPoint;
            // The position is shown as the rulers show it, so it goes from tile to spread and from
            // there to the ruler's zero point; the order matters.
            GetTileToSpreadTransform(spreadIndex(), true).ApplyTo(at);
            GetRulerZeroTransform().ApplyTo(at);
            QString position;
            FormatUnitString(position, u"(%p)", {POINT(at)});
            FormatUnitString(out, LoadResString(kAddHereText), {target->GetDisplayName(), position});
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Reached by modes without a text of their own, and by the two above when their object is
    // gone.
    if (!GetTarget()) {
        out = OCVersionString::Expand(LoadResString(kNoTargetText));
        return true;
    }
    return CBaseMt::GetStatusText(out, frame);
}
