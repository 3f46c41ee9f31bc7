/*
 * Turns presses, moves and releases on the corner box and the two strips into zero-point changes,
 * ruler moves, tab and indent edits, and guide commands. A press stores what was grabbed, moves
 * act on that stored state, and the release clears it. Results leave through the RulerMan's
 * setters or SendRulerCommand. With nothing held, a move just updates the hover kind, from which
 * the status text is taken.
 */
#include "controls/RulerOwner.h"

#include "controls/Ruler.h"
#include "controls/RulerMan.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"

#include <QWidget>

#include <array>

namespace {

constexpr unsigned kRulersLockedMessage = 217;
constexpr int kOriginGripSize = 10;

// The grip is the 10-pixel square at the bottom right: in a 25 by 25 corner, x and y from 15 to
// 24.
bool onOriginGrip(const RulerMan* man, const CPoint& point)
{
    const QWidget* corner = man->GetCornerWindow();
    if (!corner)
        return false;
    return point.x >= corner->width() - kOriginGripSize && point.y >= corner->height() - kOriginGripSize
           && point.x < corner->width() && point.y < corner->height();
}

} // namespace

// True means the caller must stop, as the user has already been told. A null man gives false, so
// callers still need their own null check.
bool RulerOwner::refuseWhenLocked(RulerMan* man) const
{
    if (!man || !RulerMan::AreRulersLocked())
        return false;
    OCMessageBox(LoadResString(kRulersLockedMessage), MB_OK);
    return true;
}

void RulerOwner::advanceTabType(RulerMan* man)
{
    // 0, 1, 2, 3, 2, 1, 0, 1, ...: the previous type tells which way the cycle runs.
    int next = 0;
    switch (m_tabType) {
    case 0: next = 1; break;
    // From 1 the way depends on the type before it: coming from 0 the cycle goes on to 2, coming
    // from 2 it turns back to 0.
    case 1: next = m_previousTabType == 0 ? 2 : 0; break;
    case 2: next = m_previousTabType == 1 ? 3 : 1; break;
    default: next = 2; break;
    }
    m_previousTabType = m_tabType;
    m_tabType = next;
    man->SetTabType(next);
}

void RulerOwner::OnManMouseMove(RulerMan* man, const CPoint& point)
{
    if (!man)
        return;
    if (m_cornerDrag == CornerDrag::None) {
        SetHoverKind(onOriginGrip(man, point) ? kOriginGrip : man->IsTextMode() ? kCornerTextMode : kCorner);
        return;
    }
    if (point == m_dragStart)
        return;
    // Points are relative to the corner, which moves along, so m_dragStart stays fixed: grabbed at
    // (5, 5) and seen at (12, 5), the corner moves 7 right and the pointer is at (5, 5) again.
    if (m_cornerDrag == CornerDrag::Origin)
        man->ShowCrosshair(point);
    else
        man->MoveBy(CSize(point.x - m_dragStart.x, point.y - m_dragStart.y));
}

void RulerOwner::OnManLButtonDown(RulerMan* man, const CPoint& point)
{
    if (!man)
        return;
    // Tested before text mode, so the zero point can be dragged in either mode. The tab type, by
    // contrast, cycles even while the rulers are locked.
    if (onOriginGrip(man, point)) {
        if (refuseWhenLocked(man))
            return;
        m_cornerDrag = CornerDrag::Origin;
        m_dragStart = point;
        SetHoverKind(kOriginGrip);
        return;
    }
    if (man->IsTextMode()) {
        advanceTabType(man);
        return;
    }
    if (refuseWhenLocked(man))
        return;
    m_cornerDrag = CornerDrag::Position;
    m_dragStart = point;
    SetHoverKind(kCorner);
}

void RulerOwner::OnManLButtonUp(RulerMan* man, const CPoint& point)
{
    const CornerDrag drag = m_cornerDrag;
    // Cleared ahead of the early returns, so no path leaves a drag running. A position drag needs
    // nothing more, its moves having been applied on the way.
    m_cornerDrag = CornerDrag::None;
    if (!man || drag != CornerDrag::Origin)
        return;
    man->ShowCrosshair(CPoint(-1, -1));
    // The crosshair is gone by now, so a plain click on the grip leaves no trace and keeps the
    // zero point.
    if (RulerMan::AreRulersLocked() || point == m_dragStart)
        return;
    const std::optional<CPoint> document = man->CornerToDocument(point);
    if (!document)
        return;
    // The zero point counts from the page origin: document x 500 with the origin at 200 gives 300.
    const CPoint origin = man->GetPageOrigin();
    man->SetZeroPoint(CPoint(document->x - origin.x, document->y - origin.y));
}

void RulerOwner::OnManLButtonDblClk(RulerMan* man, const CPoint&)
{
    // Asked here as well, so the lock also holds for owners that override
    // OnRulerOriginDoubleClick.
    if (refuseWhenLocked(man))
        return;
    OnRulerOriginDoubleClick(man);
}

void RulerOwner::OnRulerOriginDoubleClick(RulerMan* man)
{
    if (!man || refuseWhenLocked(man))
        return;
    man->ResetPosition();
    man->SetZeroPoint(CPoint(0, 0));
}

void RulerOwner::OnRulerRButtonDown(Ruler* ruler, const CPoint&)
{
    OnRulerContextMenu(ruler ? ruler->GetMan() : nullptr);
}

void RulerOwner::OnRulerLButtonDown(Ruler* ruler, const CPoint& point, bool alt)
{
    if (!ruler)
        return;
    m_pressedRuler = ruler;
    if (!ruler->IsVertical() && ruler->IsTextMode()) {
        const int kind = ruler->HitTest(point);
        const auto beginIndent = [&](Ruler::IndentDrag drag) {
            SetHoverKind(kind);
            ruler->BeginIndentDrag(drag);
            ruler->ShowDragLine(point.x);
        };
        switch (kind) {
        case kLeftIndent: beginIndent(Ruler::IndentDrag::Left); return;
        case kRightIndent: beginIndent(Ruler::IndentDrag::Right); return;
        case kFirstLineIndent: beginIndent(Ruler::IndentDrag::FirstLine); return;
        case kLeftIndentBox: beginIndent(Ruler::IndentDrag::LeftAndFirstLine); return;
        case kTabStop:
            ruler->SelectTabStopAt(point);
            ruler->ShowDragLine(point.x);
            return;
        case kTextArea:
            // The new stop is selected at once, so moving on with the button held drags it.
            if (ruler->AddTabStop(point.x, m_tabType)) {
                SendRulerCommand(kTabStopCommand);
                ruler->SelectTabStopAt(point);
                ruler->ShowDragLine(point.x);
            }
            return;
        default: break;
        }
    }
    const bool horizontal = !ruler->IsVertical();
    // Alt swaps the guide's direction: the horizontal strip gives a horizontal guide, or a
    // vertical one with alt; the vertical strip does the reverse.
    SendRulerCommand(horizontal != alt ? kCreateHorizontalGuide : kCreateVerticalGuide);
    ruler->update();
}

void RulerOwner::OnRulerMouseMove(Ruler* ruler, const CPoint& point)
{
    if (!ruler)
        return;
    // A selected tab stop takes precedence over an indent drag, in the same order as on release.
    // The hover kind is left alone during either.
    if (ruler == m_pressedRuler && ruler->GetSelectedTabStop() >= 0) {
        ruler->MoveTabStop(point);
        if (point.y >= 0 && point.y < ruler->height())
            ruler->ShowDragLine(point.x);
        return;
    }
    if (ruler == m_pressedRuler && ruler->GetIndentDrag() != Ruler::IndentDrag::None) {
        ruler->MoveIndent(point);
        return;
    }
    SetHoverKind(ruler->HitTest(point));
}

void RulerOwner::OnRulerLButtonUp(Ruler* ruler, const CPoint& point)
{
    // A release on a strip other than the pressed one sends no command, but still forgets the
    // press.
    if (!ruler || ruler != m_pressedRuler) {
        m_pressedRuler = nullptr;
        return;
    }
    m_pressedRuler = nullptr;
    if (ruler->GetSelectedTabStop() >= 0) {
        ruler->MoveTabStop(point);
        ruler->EndTabDrag();
        SendRulerCommand(kTabStopCommand);
        return;
    }
    switch (ruler->EndIndentDrag()) {
    case Ruler::IndentDrag::Left: SendRulerCommand(kLeftIndentCommand); break;
    case Ruler::IndentDrag::Right: SendRulerCommand(kRightIndentCommand); break;
    case Ruler::IndentDrag::FirstLine: SendRulerCommand(kFirstLineIndentCommand); break;
    case Ruler::IndentDrag::LeftAndFirstLine:
        SendRulerCommand(kLeftIndentCommand);
        SendRulerCommand(kFirstLineIndentCommand);
        break;
    case Ruler::IndentDrag::None: break;
    }
}

bool RulerOwner::GetStatusText(int kind, QString& text)
{
    // Indexed by HoverKind, so the order must match the enum: kTabStop is 6 and gives 542. A new
    // kind needs an entry here.
    constexpr std::array<unsigned, 11> kStatusStrings{520, 521, 531, 532, 533, 541, 542, 522, 523, 524, 525};
    if (kind < 0 || kind >= int(kStatusStrings.size())) {
        OCAssertFailed("RulerOwner", 99, "an unknown hover kind of the rulers");
        return false;
    }
    text = LoadResString(kStatusStrings[size_t(kind)]);
    return true;
}

QString RulerOwner::GetRulerStatusText() const
{
    QString text;
    // The kind is -1 until the first hover; testing it here gives an empty text instead of a
    // failed check.
    if (m_hoverKind >= 0)
        GetStatusText(m_hoverKind, text);
    return text;
}

int RulerOwner::GetCursor(int kind)
{
    switch (kind) {
    case kOriginGrip: return Qt::CrossCursor;
    case kCorner: return Qt::SizeAllCursor;
    case kTabStop:
    case kLeftIndent:
    case kFirstLineIndent:
    case kLeftIndentBox:
    case kRightIndent: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}
