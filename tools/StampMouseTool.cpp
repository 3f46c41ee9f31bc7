/*
 * Holds the first selected object from activation to deactivation as the pattern for both the
 * ghost and the copies. Mouse moves store the ghost's place in tile points; drawing and clicking
 * each map such a point to the spread and use the same centring move, so a copy lands where its
 * ghost stood. With no stamp held, drawing and clicks go to the select tool.
 */
#include "tools/StampMouseTool.h"

#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/GroupDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtTranslate.h"
#include "view/ui/VantilView.h"

namespace {

constexpr unsigned kStampText = 2227;   // "Stamp"
constexpr int kStampGroupCommand = 32804;

} // namespace

void StampMouseTool::BuildContextBar()
{
    CSelectMt::BuildContextBar();
    // A single group already shows the stamp button among its own controls.
    const CSelection* current = GetSelection();
    const bool singleGroup = current && current->GetCount() == 1 && current->GetObjects().front()
                             && current->GetObjects().front()->AsGroup();
    if (singleGroup)
        return;
    AddContextBarControl(0);
    AddContextBarControl(kStampModeOff);
    (void)kStampGroupCommand;
}

void StampMouseTool::OnActivate()
{
    CSelectMt::OnActivate();
    const CSelection* current = GetSelection();
    // Chosen only here: selecting something else while the tool runs does not change what is
    // stamped. With several objects selected, the first one is used.
    m_stamp = current && !current->IsEmpty() ? current->GetObjects().front() : CPtr<CBaseDo>();
    if (!m_stamp)
        SendMainFrameCommand(kStampModeOff);
}

void StampMouseTool::OnDeactivate()
{
    CSelectMt::OnDeactivate();
    // With the ghost flag cleared too, the next activation draws no ghost until the mouse has
    // moved.
    m_stamp = nullptr;
    m_hasGhost = false;
}

void StampMouseTool::OnMouseMove(UINT flags, const CPoint& point)
{
    CSelectMt::OnMouseMove(flags, point);
    m_ghostTile = ClientToTile(point);
    m_hasGhost = true;
    RedrawFeedbackIfIdle();
}

bool StampMouseTool::isOnSelection() const
{
    // Judges by the current hit mode, not by a point, so the mode must already match the mouse
    // position.
    const int mode = GetHitMode();
    return mode == HitMode::MoveArea || mode == HitMode::Handle || mode == HitMode::Border
           || mode == HitMode::Transform;
}

O2DLtGeneral StampMouseTool::GetStampTransform(const CPoint& spreadPoint) const
{
    if (!m_stamp)
        return {};
    // For a left edge of 100 and a right edge of 301 the centre is 100 + 201 / 2 = 200, so a click
    // at x 500 moves the stamp by 300.
    const CRect bounds = m_stamp->GetBounds();
    const CPoint centre(bounds.left + (bounds.right - bounds.left) / 2, bounds.top + (bounds.bottom - bounds.top) / 2);
    return O2DLtGeneral(O2DLtTranslate(spreadPoint.x - centre.x, spreadPoint.y - centre.y));
}

void StampMouseTool::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!m_stamp) {
        CSelectMt::RenderHandlesAndButtons(context);
        return;
    }
    if (!context || isOnSelection() || !m_hasGhost)
        return;
    const int spread = GetView() ? GetView()->GetCurrentSpreadIndex() : 0;
    CPoint at = m_ghostTile;
    GetTileToSpreadTransform(spread, true).ApplyTo(at);
    // Transform changes the object it is called on, so the ghost is a duplicate.
    const CPtr<CBaseDo> ghost = m_stamp->Duplicate(false);
    if (!ghost)
        return;
    O2DLtGeneral place = GetStampTransform(at);
    // The move is in spread coordinates, so the mapping to tile points has to follow it.
    place += GetSpreadToTileTransform(spread, true);
    ghost->Transform(place);
    ghost->Draw(context);
}

// A quarter of the int range on each side keeps the rectangle's width within an int.
CRect StampMouseTool::GetFeedbackBounds() const
{
    // The ghost may stand anywhere the mouse goes.
    return m_stamp ? CRect(INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4) : CSelectMt::GetFeedbackBounds();
}

int StampMouseTool::ClickOnSelection(UINT flags)
{
    return !m_stamp || isOnSelection() ? CSelectMt::ClickOnSelection(flags) : 0;
}

bool StampMouseTool::SelectAtPoint(UINT flags, const CPoint& point)
{
    if (!m_stamp)
        return CSelectMt::SelectAtPoint(flags, point);
    if (isOnSelection())
        return true;
    const int spread = GetView() ? GetView()->GetCurrentSpreadIndex() : 0;
    CPoint at = point;
    GetTileToSpreadTransform(spread, true).ApplyTo(at);
    StampAt(at);
    return true;
}

bool StampMouseTool::StampAt(const CPoint& spreadPoint)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!m_stamp || !view || !document)
        return false;
    // Cloning for each click leaves the stamp where it is.
    const CPtr<CBaseDo> copy = m_stamp->Clone();
    if (!copy)
        return false;
    // The copy is an object of its own: the document gives it an "ID" and an "AnimationID" of its own.
    copy->ClearIDs();
    copy->Transform(GetStampTransform(spreadPoint));
    view->InsertNewObject(document, copy, LoadResString(kStampText), nullptr, true, true);
    return true;
}
