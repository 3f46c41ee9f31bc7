/*
 * Turns mouse messages into selection changes by mapping the device point into the column and
 * hit-testing its layout. A press that isn't handed over as a drag of text remembers the old
 * anchor and caret and starts selecting; moves then shift the caret end while the anchor stays.
 * Release keeps the result, whereas cancel puts the remembered indexes back.
 */
#include "platform/textengine_ui/ControllerMouse.h"

#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"

namespace OuiLettrix {

CControllerMouse::CControllerMouse() = default;
CControllerMouse::~CControllerMouse() = default;

void CControllerMouse::SetSelection(Lettrix::CSelection* selection)
{
    m_selection = CPtr<Lettrix::CSelection>(selection);
    // A drag in progress ends here, as its saved indexes belong to the previous selection.
    m_selecting = false;
}

std::optional<int> CControllerMouse::PositionAt(const CPoint& point) const
{
    Lettrix::CLayout* layout = m_column ? m_column->GetLayout() : nullptr;
    // A transform that can't be inverted gives no position, and the handlers then leave the
    // selection as it is.
    const std::optional<O2DLtGeneral> toColumn = m_toDevice.GetInverse();
    if (!layout || !toColumn)
        return std::nullopt;
    O2DDblPoint at(point.x, point.y);
    toColumn->ApplyTo(at);
    const std::optional<Lettrix::CHitResult> hit = layout->HitTest(Lettrix::CLayPoint{at.x, at.y});
    if (hit)
        return hit->index;
    // Nothing composed yet (an empty story): the only place is its start.
    return 0;
}

bool CControllerMouse::OnLButtonDown(UINT flags, const CPoint& point, int, bool shiftExtends)
{
    Lettrix::CStory* story = m_selection ? m_selection->GetStory() : nullptr;
    const std::optional<int> index = story ? PositionAt(point) : std::nullopt;
    if (!index)
        return false;
    const Lettrix::CLogPos pos = story->gpos(*index);
    const bool extend = shiftExtends && (flags & MK_SHIFT);
    // Shift-extending takes precedence over dragging text. A press exactly at the selection's end
    // places the caret instead, and so does a press the callback declines.
    if (!extend && m_canDragDrop && m_startDrag && !m_selection->empty() && m_selection->Contains(pos)
        && pos != m_selection->gend() && m_startDrag(point))
        return true;
    // Saved before the selection changes below, so that OnCancelMode can restore it.
    m_savedAnchor = m_selection->GetAnchor().GetIndex();
    m_savedCaret = m_selection->GetCaret().GetIndex();
    if (extend)
        m_selection->SetRange(m_selection->GetAnchor(), pos);
    else
        m_selection->Select(pos, Lettrix::SelectMode::Caret, false);
    m_selecting = true;
    return true;
}

bool CControllerMouse::OnMouseMove(UINT, const CPoint& point)
{
    if (!m_selecting || !m_selection)
        return false;
    const std::optional<int> index = PositionAt(point);
    // With no position the selection stays put, but the move still counts as handled because the
    // drag goes on.
    if (index && m_selection->GetStory())
        m_selection->SetRange(m_selection->GetAnchor(), m_selection->GetStory()->gpos(*index));
    return true;
}

bool CControllerMouse::OnLButtonUp(UINT flags, const CPoint& point)
{
    if (!m_selecting)
        return false;
    // Takes the release point as the last move; this must come before the flag is cleared, or
    // OnMouseMove would ignore it.
    OnMouseMove(flags, point);
    m_selecting = false;
    return true;
}

bool CControllerMouse::OnLButtonDblClk(UINT, const CPoint& point, int)
{
    Lettrix::CStory* story = m_selection ? m_selection->GetStory() : nullptr;
    const std::optional<int> index = story ? PositionAt(point) : std::nullopt;
    if (!index)
        return false;
    // Ends selecting, so that a later move doesn't replace the word with a range to the mouse.
    m_selecting = false;
    m_selection->Select(story->gpos(*index), Lettrix::SelectMode::Word, false);
    return true;
}

bool CControllerMouse::OnCancelMode()
{
    if (!m_selecting)
        return false;
    m_selecting = false;
    // Anchor and caret are restored separately, which keeps the direction of a selection made
    // backwards.
    if (Lettrix::CStory* story = m_selection ? m_selection->GetStory() : nullptr)
        m_selection->SetRange(story->gpos(m_savedAnchor), story->gpos(m_savedCaret));
    return true;
}

} // namespace OuiLettrix
