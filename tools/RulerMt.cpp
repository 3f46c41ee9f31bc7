/*
 * Runs the drags that create and move ruler guides and page hints, and the commands of the ruler,
 * such as its menu of units and locks. Creating starts from a command, which makes this tool
 * current, and moving from a press; both go through BeginDragInMode to MakeDrag, which picks a
 * CGuideDrag or a CPageHintDrag. The drags work out a target spread on each Move and change the
 * document inside DoEdit on release, with CUndoSpreadGuides holding the earlier state. The getters
 * read the running drag for drawing and status text. When such a drag is reset, the tool sends the
 * revert command.
 */
#include "tools/RulerMt.h"

#include "controls/RulerMan.h"
#include "dialogs/PageHintsDlg.h"
#include "document/BroadcastCodes.h"
#include "document/DrawingScale.h"
#include "document/Guides.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Menu.h"
#include "platform/uicore/CmdUI.h"
#include "units/Units.h"
#include "view/SnappingManager.h"
#include "view/UndoSpreadGuides.h"
#include "render/ViewRedrawHint.h"
#include "view/ui/VantilView.h"
#include "tools/ToolDrag.h"

#include <QCursor>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {

constexpr UINT kRulerGuidesHiddenText = 218;
constexpr UINT kRulerGuidesLockedText = 219;
constexpr UINT kRulerGuideDeleteText = 798;
constexpr UINT kRulerGuideText = 737;
constexpr UINT kRulerEscapeText = 1298;
constexpr UINT kRulerLockRulersText = 691;
constexpr UINT kRulerLockGuidesText = 707;
constexpr UINT kRulerLineWidthPointsText = 560;
constexpr UINT kRulerPageHintCursor = 216;
constexpr UINT kRulerIdleCursor = 144;
// The page hint hangs this far up and left of the pointer, and its feedback square is this big (pixels).
constexpr int kRulerHintOffsetPixels = 16;
constexpr int kRulerHintSquarePixels = 28;
constexpr int kRulerLabelOffsetPixels = 10;
// The menu answers its choice without sending it anywhere.
constexpr UINT kRulerMenuNoNotify = 0x80;
// The units of the ruler menu in their groups; -1 is a separator.
constexpr int kRulerMenuUnits[] = {4, -1, 1, 10, 15, 16, 17, -1, 2, 0, 18, 19, -1, 3, 11, 13, 14, -1};

// Created on first use and shared by all instances of the tool. While it holds an editor,
// editPageHint calls that instead of opening the dialog.
CRulerMt::PageHintEditor& RulerPageHintEditor()
{
    static CRulerMt::PageHintEditor editor;
    return editor;
}

QString RulerUnitName(int unit)
{
    // The menu lists ruler units, which the units module numbers its own way.
    const UnitTableRow row = GetUnitInfo(RulerMan::UnitsModuleIdOf(unit));
    // A name id of 0 means the units table has no text for it; the short name is then looked up
    // with the menu's own unit number, not the converted one.
    return row.NameId != 0 ? LoadResString(UINT(row.NameId)) : OCUnit::GetShortName(unit);
}

} // namespace

BEGIN_MESSAGE_MAP(CRulerMt, CBaseMt)
    ON_COMMAND(CRulerMt::kCreateHorizontalGuide, &CRulerMt::OnCreateHorizontalGuide)
    ON_COMMAND(CRulerMt::kCreateVerticalGuide, &CRulerMt::OnCreateVerticalGuide)
    ON_COMMAND(CRulerMt::kShowRulers, &CRulerMt::OnShowRulers)
    ON_UPDATE_COMMAND_UI(CRulerMt::kShowRulers, &CRulerMt::OnUpdateShowRulers)
    ON_COMMAND(CRulerMt::kShowGuides, &CRulerMt::OnShowGuides)
    ON_UPDATE_COMMAND_UI(CRulerMt::kShowGuides, &CRulerMt::OnUpdateShowGuides)
    ON_COMMAND(CRulerMt::kRulerMenu, &CRulerMt::OnRulerMenu)
    ON_UPDATE_COMMAND_UI_RANGE(1, CRulerMt::kMenuLockGuides, &CRulerMt::OnUpdateRulerMenuItem)
    ON_COMMAND(CRulerMt::kCreatePageHint, &CRulerMt::OnCreatePageHint)
    ON_COMMAND(CRulerMt::kEditPageHint, &CRulerMt::OnEditPageHint)
END_MESSAGE_MAP()

void CRulerMt::SetPageHintEditor(PageHintEditor editor)
{
    RulerPageHintEditor() = std::move(editor);
}

CRulerMt::CRulerMt() = default;
CRulerMt::~CRulerMt() = default;

// ---- Where things are ----

int CRulerMt::SpreadIndexAt(const CPoint& tilePoint) const
{
    return GetSpreadIndexAt(tilePoint);
}

// Also covers the -1 used for "no spread" and a null entry, so callers may dereference GetSpread
// after a true result.
bool CRulerMt::hasSpread(int spread) const
{
    const CVantilDoc* document = GetDocument();
    return document && spread >= 0 && spread < document->GetSpreadCount() && document->GetSpread(spread);
}

CRect CRulerMt::visibleTileRect() const
{
    CVantilView* view = GetView();
    if (!view)
        return CRect();
    CRect visible = view->ClientToPaper(CRect(CPoint(0, 0), view->GetClientSize()));
    // Put in order because the guide test compares against left and right, top and bottom, which
    // fails on a flipped rectangle.
    visible.NormalizeRect();
    return visible;
}

// Gives drags that start from a command, with no mouse press of their own, a starting point. It
// also updates m_lastMousePoint, and without a view or viewport it answers the origin.
CPoint CRulerMt::cursorTilePoint()
{
    CVantilView* view = GetView();
    if (!view || !view->GetViewport())
        return CPoint();
    const QPoint client = view->GetViewport()->mapFromGlobal(QCursor::pos());
    m_lastMousePoint = CPoint(client.x(), client.y());
    return ClientToTile(m_lastMousePoint);
}

// ---- Starting drags ----

void CRulerMt::BeginNewGuide(int orientation, int mode)
{
    // Only kNewGuide is accepted; moving an existing guide goes through BeginGuideMove.
    if (!OC_VERIFY(mode == kNewGuide) || !GetView())
        return;
    const CPreferences* preferences = CPreferences::Instance();
    // Hidden or locked guides end the attempt with a message, before the current tool has been
    // changed, so there is nothing to revert.
    if (!preferences->GetShowGuides()) {
        OCMessageBox(LoadResString(kRulerGuidesHiddenText), MB_OK);
        return;
    }
    if (preferences->GetLockGuides()) {
        OCMessageBox(LoadResString(kRulerGuidesLockedText), MB_OK);
        return;
    }
    // Set before the drag begins, because the drag and its feedback read the orientation from the
    // tool.
    m_orientation = orientation;
    // The tool is made current before the drag starts, since ResetDragState sends the revert
    // command when the drag is over.
    SendMainFrameCommand(kRulerToolCommand);
    BeginDragInMode(kNewGuide, 0, cursorTilePoint());
}

void CRulerMt::BeginGuideMove(int hitMode, UINT flags, const CPoint& point)
{
    // A first answer from the hit mode; CGuideDrag::Start replaces it with the direction of the
    // guide list actually hit.
    m_orientation = hitMode == HitMode::GuideVertical ? 1 : 0;
    BeginDragInMode(kMoveGuide, flags, point);
}

void CRulerMt::BeginPageHintMove(UINT flags, const CPoint& point)
{
    BeginDragInMode(kMovePageHint, flags, point);
}

// ---- The drags ----

// A guide out of a ruler or moved: it follows the mouse (snapping to all but guides) and, on the release, joins
// the guides of the page under it, else the spread's; where the view shows no spread along its axis a new guide
// is dropped and a moved one stays. Guides change only at the release, so a cancelled drag changes nothing.
class CRulerMt::CGuideDrag : public CToolDrag {
public:
    CGuideDrag(CRulerMt& tool, bool moving) : m_tool(tool), m_moving(moving) {}

    void Start() override
    {
        // A new guide has no source, so it keeps kScopeNew and an empty source list.
        CVantilView* view = m_tool.GetView();
        if (!m_moving || !view)
            return;
        view->HitTestGuide(m_sourceSpread, m_sourceGuides, m_sourceIndex, m_tool.GetDragStart());
        const CPtr<CSpread> current = view->GetCurrentSpread();
        // The list's address is compared with the two lists of the current spread. A match means
        // the guide belongs to the spread itself; anything else is treated as a page's guide.
        const bool spreadOwn = current && m_sourceGuides
                               && (m_sourceGuides == &current->GetHGuides() || m_sourceGuides == &current->GetVGuides());
        m_sourceScope = spreadOwn ? kScopeSpread : kScopePage;
        if (m_sourceGuides)
            m_tool.m_orientation = m_sourceGuides->IsVertical() ? 1 : 0;
    }

    // Each Move works out the target list and the snapped point afresh; Finish relies on the
    // values of the last one.
    void Move(UINT) override
    {
        CVantilView* view = m_tool.GetView();
        if (!view)
            return;
        const int spread = view->GetCurrentSpreadIndex();
        CPoint p = m_tool.GetDragCurrent();
        // Goes to the spread with the transform's flag true and back with it false, so that p from
        // here on agrees with the transforms findTargetGuides and Finish use, which pass false.
        m_tool.GetTileToSpreadTransform(spread, true).ApplyTo(p);
        view->GetSpreadToTileTransform(spread, false).ApplyTo(p);
        // Chosen from the point before snapping, so a snap across a page edge does not change
        // which page receives the guide.
        findTargetGuides(p);
        CPoint inSpread = p;
        view->GetTileToSpreadTransform(spread, false).ApplyTo(inSpread);
        // Stands as the result when the view has no snapping manager.
        CPoint snapped = inSpread;
        if (SnappingManager* snapping = view->GetSnappingManager()) {
            // A guide must not snap onto guides, least of all onto itself.
            const std::uint32_t options = snapping->GetOptions();
            snapping->SetOptions(options & ~SnappingManager::kGuides);
            snapping->SnapPoint(inSpread, snapped, SnapRequest{SnapModifiers(), spread});
            // The options belong to the view's manager, so they are put back at once; otherwise
            // guide snapping would stay off after the drag.
            snapping->SetOptions(options);
        }
        view->GetSpreadToTileTransform(spread, false).ApplyTo(snapped);
        m_guidePoint = snapped;
    }

    // Removing and adding are decided separately. Both together move a guide and adding alone
    // creates one. Removing alone deletes a moved guide: that happens when it is dropped outside
    // the visible area along its axis, where there is no target list but m_noSpread stays false.
    void Finish(UINT) override
    {
        CVantilView* view = m_tool.GetView();
        CVantilDoc* document = m_tool.GetDocument();
        if (!view || !document)
            return;
        // A moved guide dropped where the view shows no spread stays where it was.
        const bool putBack = m_moving && m_noSpread;
        // The index is checked against the list as it is now, since the erase below would be
        // undefined for a position outside it.
        const bool removes = m_moving && m_sourceGuides && !putBack && m_sourceIndex >= 0
                             && m_sourceIndex < int(m_sourceGuides->GetPositions().size());
        const bool adds = m_targetGuides && m_tool.hasSpread(m_targetSpread);
        if (removes || adds)
            document->DoEdit([&]() -> std::unique_ptr<CUndoEvent> {
                // The spreads are recorded before either list is touched; recorded later, undo
                // would bring back the changed state.
                auto before = std::make_unique<CUndoSpreadGuides>(document);
                if (removes)
                    before->AddSpread(document->GetSpread(m_sourceSpread));
                if (adds)
                    before->AddSpread(document->GetSpread(m_targetSpread));
                if (removes) {
                    // Invalidated while the index still names this guide; after the erase it would
                    // name the next one or none.
                    view->InvalidateGuideLine(m_sourceSpread, m_sourceGuides, m_sourceIndex);
                    auto& positions = m_sourceGuides->GetPositions();
                    // Erased before the new position is added, so m_sourceIndex still fits when
                    // source and target are the same list.
                    positions.erase(positions.begin() + m_sourceIndex);
                }
                if (adds) {
                    CPoint at = m_guidePoint;
                    // The guide point is in tile units and the list holds spread coordinates, so
                    // it is converted for the target spread. A vertical guide then stores only x,
                    // a horizontal one only y.
                    m_tool.GetTileToSpreadTransform(m_targetSpread, false).ApplyTo(at);
                    m_targetGuides->Add(m_tool.m_orientation == 1 ? at.x : at.y);
                    // The last entry of the list is taken to be the guide just added.
                    view->InvalidateGuideLine(m_targetSpread, m_targetGuides,
                                              int(m_targetGuides->GetPositions().size()) - 1);
                }
                return before;
            }, LoadResString(m_tool.m_orientation == 1 ? kCreateVerticalGuide : kCreateHorizontalGuide));
        CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting);
        // Sent even when no guide was added or removed.
        document->BroadcastHint(Broadcast::Redraw, &redraw);
    }

    int GetSourceScope() const { return m_sourceScope; }
    const CPoint& GetGuidePoint() const { return m_guidePoint; }
    int GetTargetSpread() const { return m_targetSpread; }
    CGuides* GetTargetGuides() const { return m_targetGuides; }

private:
    // Answers through three members, cleared first so that an early return leaves no target from
    // the Move before.
    void findTargetGuides(const CPoint& p)
    {
        m_targetSpread = -1;
        m_targetGuides = nullptr;
        m_noSpread = false;
        const CRect visible = m_tool.visibleTileRect();
        const bool vertical = m_tool.m_orientation == 1;
        // Only the guide's own axis counts, so a vertical guide may be above or below the visible
        // area. The far edge is outside: with left 0 and right 1000, x 999 is accepted and x 1000
        // is not.
        const bool inside = vertical ? (p.x >= visible.left && p.x < visible.right)
                                     : (p.y >= visible.top && p.y < visible.bottom);
        if (!inside)
            return;
        const int spreadIndex = m_tool.SpreadIndexAt(p);
        if (!m_tool.hasSpread(spreadIndex)) {
            // Tells "over no spread" apart from "outside the visible area": Finish keeps a moved
            // guide in the first case and removes it in the second.
            m_noSpread = true;
            return;
        }
        m_targetSpread = spreadIndex;
        const CPtr<CSpread> spread = m_tool.GetDocument()->GetSpread(spreadIndex);
        // A guide that belonged to the spread stays with a spread and is not handed to the page
        // beneath it.
        if (m_sourceScope != kScopeSpread) {
            const O2DLtGeneral toTile = m_tool.GetSpreadToTileTransform(spreadIndex, false);
            for (const CPtr<CPage>& page : spread->GetPages()) {
                if (!page)
                    continue;
                CRect rect = page->GetRect();
                toTile.ApplyToMaxRect(rect);
                rect.NormalizeRect();
                // The first page in the spread's order that contains the point takes the guide.
                if (rect.PtInRect(p)) {
                    m_targetGuides = vertical ? &page->GetVGuides() : &page->GetHGuides();
                    return;
                }
            }
        }
        // Reached by guides of the spread and by points on the spread that lie on none of its
        // pages.
        m_targetGuides = vertical ? &spread->GetVGuides() : &spread->GetHGuides();
    }

    CRulerMt& m_tool;
    const bool m_moving;
    int m_sourceScope = kScopeNew;
    CPoint m_guidePoint;
    int m_targetSpread = -1;
    // Points into a page or spread of the document and owns nothing; null means that a release
    // adds no guide.
    CGuides* m_targetGuides = nullptr;
    // The guide point lies where the view shows no spread: a moved guide goes back, a new one is dropped.
    bool m_noSpread = false;
    int m_sourceSpread = -1;
    CGuides* m_sourceGuides = nullptr;
    int m_sourceIndex = -1;
};

// A new page hint (from its dialog) or the one under the press, which leaves its list while it is dragged. The
// release puts it on the spread under its square; a moved hint dropped where no spread is, or cancelled, goes
// back to its old place and index; a new one with nowhere to go is discarded.
class CRulerMt::CPageHintDrag : public CToolDrag {
public:
    // A null hint means that an existing one is to be moved. m_moving is worked out from m_held,
    // which is right only because m_held is declared before it and so initialised first; the two
    // must stay in that order.
    CPageHintDrag(CRulerMt& tool, CPtr<CPageHint> newHint) : m_tool(tool), m_held(std::move(newHint)), m_moving(!m_held) {}

    void Start() override
    {
        CVantilView* view = m_tool.GetView();
        if (!view)
            return;
        if (!m_moving) {
            // The offset is given in pixels and converted, so the square hangs at the same
            // distance from the pointer at any zoom.
            const int offset = m_tool.PixelsToTile(kRulerHintOffsetPixels);
            m_start = m_tool.GetDragStart() - CSize(offset, offset);
            m_dropPoint = m_start;
            return;
        }
        CPageHints* hints = nullptr;
        view->HitTestPageHints(m_sourceSpread, hints, m_index, m_tool.GetDragStart());
        if (!hints || m_index < 0 || m_index >= int(hints->GetHints().size())) {
            // Cleared after a miss, so nothing is held and Finish and Cancel find nothing to do.
            m_sourceSpread = -1;
            m_index = -1;
            return;
        }
        m_held = hints->GetHints()[size_t(m_index)];
        CPoint start = m_held ? m_held->GetPosition() : CPoint();
        view->GetSpreadToTileTransform(m_sourceSpread, false).ApplyTo(start);
        m_start = start;
        m_dropPoint = start;
        // Out of its list while it is dragged, and gone from its old place at once; the step the release makes
        // takes the list as it was before.
        if (CVantilDoc* document = m_tool.GetDocument()) {
            m_before = std::make_unique<CUndoSpreadGuides>(document);
            // The snapshot has to come before the erase below, as it is what undo returns to.
            m_before->AddSpread(document->GetSpread(m_sourceSpread));
        }
        // As with guides, the old place is invalidated while the index still finds the hint.
        view->InvalidatePageHint(m_sourceSpread, hints, m_index);
        hints->GetHints().erase(hints->GetHints().begin() + m_index);
        view->UpdateWindow();
    }

    void Move(UINT) override
    {
        // The whole distance from the press is added to the start, so errors do not build up. A
        // hint starting at (100, 100) and dragged from (110, 120) to (150, 90) moves by (40, -30)
        // to (140, 70).
        m_dropPoint = m_start + (m_tool.GetDragCurrent() - m_tool.GetDragStart());
        m_targetSpread = m_tool.SpreadIndexAt(m_dropPoint);
    }

    void Finish(UINT) override
    {
        CVantilDoc* document = m_tool.GetDocument();
        if (!document || !m_held)
            return;
        document->DoEdit([&]() -> std::unique_ptr<CUndoEvent> {
            // A moved hint brings the snapshot from Start; a new one has none yet.
            if (!m_before)
                m_before = std::make_unique<CUndoSpreadGuides>(document);
            // The target spread is added before drop() changes its list, so a move between two
            // spreads is covered on both sides.
            if (m_tool.hasSpread(m_targetSpread))
                m_before->AddSpread(document->GetSpread(m_targetSpread));
            drop();
            // A hint put back where it came from leaves the spreads as recorded, and no undo event
            // is returned.
            if (!m_before->DiffersFromNow())
                return nullptr;
            return std::move(m_before);
        }, LoadResString(m_moving ? kEditPageHint : kCreatePageHint));
    }

    // A cancelled move puts the hint back as it was: no step.
    void Cancel() override
    {
        if (!m_moving || m_sourceSpread < 0 || !m_held)
            return;
        // Aims the drop at the original spread and point, so drop() puts the hint back at its old
        // index.
        m_targetSpread = m_sourceSpread;
        m_dropPoint = m_start;
        drop();
        // The snapshot is thrown away, since the list is as it was before the drag.
        m_before.reset();
    }

    const CPoint& GetDropPoint() const { return m_dropPoint; }
    int GetTargetSpread() const { return m_targetSpread; }
    const CPtr<CPageHint>& GetHeld() const { return m_held; }

private:
    // Shared by Finish and Cancel: picks the final spread, sets the hint's position, inserts it
    // and lets go of it.
    void drop()
    {
        CVantilView* view = m_tool.GetView();
        CVantilDoc* document = m_tool.GetDocument();
        if (!view || !document || !m_held)
            return;
        if (!m_tool.hasSpread(m_targetSpread)) {
            if (!m_moving || !m_tool.hasSpread(m_sourceSpread)) {
                // A new hint has nowhere to go.
                m_held = nullptr;
                return;
            }
            // A moved hint falls back to where it started. This also covers a release before the
            // first Move, when the target spread is still -1.
            m_targetSpread = m_sourceSpread;
            m_dropPoint = m_start;
        }
        CPageHints& hints = document->GetSpread(m_targetSpread)->GetPageHints();
        CPoint position = m_dropPoint;
        m_tool.GetTileToSpreadTransform(m_targetSpread, false).ApplyTo(position);
        m_held->SetPosition(position);
        auto& list = hints.GetHints();
        const bool sameList = m_moving && m_targetSpread == m_sourceSpread && m_index >= 0;
        // Back in its own list, the hint takes its old index: from A, B, C with B held the list is
        // A, C, and inserting at 1 restores the order. The min keeps the index within a list that
        // has become shorter. In another list it goes to the end.
        const int index = sameList ? std::min(m_index, int(list.size())) : int(list.size());
        list.insert(list.begin() + index, m_held);
        view->InvalidatePageHint(m_targetSpread, &hints, index);
        // Letting go here makes a further drop() or a later Cancel return early instead of
        // inserting the hint twice.
        m_held = nullptr;
    }

    CRulerMt& m_tool;
    // Null until Start finds a hint to move, and again after drop(). While a moved hint is out of
    // its list, this reference keeps it alive.
    CPtr<CPageHint> m_held;
    std::unique_ptr<CUndoSpreadGuides> m_before;
    const bool m_moving;
    CPoint m_start;
    CPoint m_dropPoint;
    int m_targetSpread = -1;
    int m_sourceSpread = -1;
    int m_index = -1;
};

std::unique_ptr<CToolDrag> CRulerMt::MakeDrag(int hitMode)
{
    switch (hitMode) {
    case kNewGuide: return std::make_unique<CGuideDrag>(*this, false);
    case kMoveGuide: return std::make_unique<CGuideDrag>(*this, true);
    // The exchange hands the pending hint to the drag and empties m_newPageHint, so it cannot be
    // used for a second drag.
    case kNewPageHint: return std::make_unique<CPageHintDrag>(*this, std::exchange(m_newPageHint, nullptr));
    case kMovePageHint: return std::make_unique<CPageHintDrag>(*this, nullptr);
    default: return CBaseMt::MakeDrag(hitMode);
    }
}

void CRulerMt::ResetDragState()
{
    // Read before the base call, so the answer does not depend on what that reset does to
    // m_hitMode.
    const bool own = isGuideMode(m_hitMode) || isPageHintMode(m_hitMode);
    CBaseMt::ResetDragState();
    // One drag only: the tool before comes back.
    if (own)
        SendMainFrameCommand(kRevertCommand);
}

int CRulerMt::GetSourceScope() const
{
    // The cast also yields null when there is no drag or it is of the other kind, so the getters
    // here can be called at any time and then give a neutral value.
    const auto* guide = dynamic_cast<const CGuideDrag*>(GetDrag());
    return guide ? guide->GetSourceScope() : kScopeNew;
}

CPoint CRulerMt::GetGuidePoint() const
{
    const auto* guide = dynamic_cast<const CGuideDrag*>(GetDrag());
    return guide ? guide->GetGuidePoint() : CPoint();
}

int CRulerMt::GetTargetSpread() const
{
    // Both kinds of drag have a target spread; -1 means none, or no such drag.
    if (const auto* guide = dynamic_cast<const CGuideDrag*>(GetDrag()))
        return guide->GetTargetSpread();
    const auto* hint = dynamic_cast<const CPageHintDrag*>(GetDrag());
    return hint ? hint->GetTargetSpread() : -1;
}

CGuides* CRulerMt::GetTargetGuides() const
{
    const auto* guide = dynamic_cast<const CGuideDrag*>(GetDrag());
    return guide ? guide->GetTargetGuides() : nullptr;
}

CPoint CRulerMt::GetDropPoint() const
{
    const auto* hint = dynamic_cast<const CPageHintDrag*>(GetDrag());
    return hint ? hint->GetDropPoint() : CPoint();
}

CPtr<CPageHint> CRulerMt::GetHeldPageHint() const
{
    if (const auto* hint = dynamic_cast<const CPageHintDrag*>(GetDrag()))
        return hint->GetHeld();
    // Between the hint's creation and the start of its drag, the tool itself still holds it.
    return m_newPageHint;
}

// ---- Feedback ----

CRect CRulerMt::GetFeedbackBounds() const
{
    // The whole visible area, because the line of a dragged guide runs right across it.
    return visibleTileRect();
}

void CRulerMt::RenderDragRect(OrvexGDI::CAlphaBitmapRC* context)
{
    CVantilView* view = GetView();
    if (!context || !view)
        return;
    const COLORREF colour = COLORREF(CPreferences::Instance()->GetGuidesColour());
    const BYTE opacity = BYTE(GetMarqueeOpacity());
    CPenSession pen(*context, MakePtr<CGDIPen>(colour, opacity, double(PixelsToTile(1))));
    CBrushSession brush(*context, CGDIBrush::GetNull());
    if (isGuideMode(m_hitMode)) {
        const CRect bounds = GetFeedbackBounds();
        const bool vertical = m_orientation == 1;
        const CPoint guide = GetGuidePoint();
        // Drawn from edge to edge of the visible area: a vertical guide keeps its x and spans top
        // to bottom, a horizontal one keeps its y and spans left to right.
        const POINT line[] = {vertical ? POINT{guide.x, bounds.top} : POINT{bounds.left, guide.y},
                              vertical ? POINT{guide.x, bounds.bottom} : POINT{bounds.right, guide.y}};
        context->PolyLine(line, 2);
        if (!CPreferences::Instance()->GetDisplayToolReadout())
            return;
        CPoint at = guide;
        GetTileToSpreadTransform(view->GetCurrentSpreadIndex(), true).ApplyTo(at);
        if (const RulerMan* rulers = view->GetRulers()) {
            // The readout counts from the ruler's zero point: a guide at 500 with the zero at 200
            // reads 300.
            const CPoint zero = rulers->GetZeroPoint();
            at = CPoint(at.x - zero.x, at.y - zero.y);
        }
        QString text;
        // Without a drawing scale the text stays empty.
        if (const CDrawingScale* scale = view->GetDrawingScale()) {
            const OCUnit length(vertical ? at.x : at.y, OCUnit::kInternal);
            text = length.Format(OCUnit::UnitId{scale->GetWorldUnitType(), scale->GetRatio()}, 0, 2);
        }
        CBrushSession label(*context, MakePtr<CGDIBrush>(colour, opacity));
        const int offset = PixelsToTile(kRulerLabelOffsetPixels);
        // Placed beside the pointer, not on the guide, whose snapped position can be some way off.
        context->TextOutBBox(POINT{m_dragCurrent.x + offset, m_dragCurrent.y + offset}, text, 0, true);
        return;
    }
    if (isPageHintMode(m_hitMode)) {
        const int side = PixelsToTile(kRulerHintSquarePixels);
        // The drop point is the square's corner, the same point that drop() stores as the hint's
        // position.
        context->Rectangle(CRect(GetDropPoint(), CSize(side, side)));
    }
}

bool CRulerMt::GetCursor(HCURSOR& out) const
{
    if (isGuideMode(m_hitMode))
        out = m_orientation == 1 ? IDC_SIZEWE : IDC_SIZENS;
    else if (isPageHintMode(m_hitMode))
        out = LoadCursor(kRulerPageHintCursor);
    else
        out = LoadCursor(kRulerIdleCursor);
    return true;
}

bool CRulerMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    if (!isGuideMode(m_hitMode))
        return CBaseMt::GetStatusText(out, frame);
    // No target list means that a release here adds no guide, so the text speaks of deleting.
    if (!GetTargetGuides()) {
        out = LoadResString(kRulerGuideDeleteText);
        return true;
    }
    CPoint at = GetGuidePoint();
    // The spread index is usable here, because findTargetGuides sets a target list only after it
    // has set the spread.
    GetTileToSpreadTransform(GetTargetSpread(), true).ApplyTo(at);
    GetRulerZeroTransform().ApplyTo(at);
    const bool vertical = m_orientation == 1;
    FormatUnitString(out, LoadResString(kRulerGuideText),
                     {vertical ? kCurrentHorizontalUnit : kCurrentVerticalUnit, vertical ? at.x : at.y});
    out += QLatin1Char(' ') + LoadResString(kRulerEscapeText);
    return true;
}

// ---- Commands ----

void CRulerMt::OnCreateHorizontalGuide()
{
    BeginNewGuide(0, kNewGuide);
}

void CRulerMt::OnCreateVerticalGuide()
{
    BeginNewGuide(1, kNewGuide);
}

void CRulerMt::OnShowRulers()
{
    CPreferences* preferences = CPreferences::Instance();
    // Toggles the shared preference; the update handler reads the same value for its check mark.
    preferences->SetShowRulers(!preferences->GetShowRulers());
}

void CRulerMt::OnUpdateShowRulers(CCmdUI* ui)
{
    ui->SetCheck(CPreferences::Instance()->GetShowRulers() ? 1 : 0);
}

void CRulerMt::OnShowGuides()
{
    CPreferences* preferences = CPreferences::Instance();
    preferences->SetShowGuides(!preferences->GetShowGuides());
}

void CRulerMt::OnUpdateShowGuides(CCmdUI* ui)
{
    ui->SetCheck(CPreferences::Instance()->GetShowGuides() ? 1 : 0);
}

void CRulerMt::BuildRulerMenu(CMenu& menu) const
{
    const CPreferences* preferences = CPreferences::Instance();
    CVantilView* view = GetView();
    const CDrawingScale* scale = view ? view->GetDrawingScale() : nullptr;
    menu.AppendMenu(MF_STRING | (preferences->GetLockRulers() ? MF_CHECKED : 0), kMenuLockRulers,
                    LoadResString(kRulerLockRulersText));
    menu.AppendMenu(MF_STRING | (preferences->GetLockGuides() ? MF_CHECKED : 0), kMenuLockGuides,
                    LoadResString(kRulerLockGuidesText));
    for (const int unit : kRulerMenuUnits) {
        if (unit < 0) {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        // Without a view or a scale no unit is ticked.
        const bool current = scale && scale->GetWorldUnitType() == unit;
        // Items are numbered one above their unit, because 0 is what the menu answers when it is
        // dismissed. Unit 0 is item 1, and ApplyRulerMenuChoice takes the 1 off again.
        menu.AppendMenu(MF_STRING | (current ? MF_CHECKED : 0), UINT_PTR(unit + 1), RulerUnitName(unit));
    }
    menu.AppendMenu(MF_STRING | (scale && scale->GetLineWidthPoints() ? MF_CHECKED : 0), kMenuLineWidthPoints,
                    LoadResString(kRulerLineWidthPointsText));
}

void CRulerMt::ApplyRulerMenuChoice(int item)
{
    CVantilView* view = GetView();
    CDrawingScale* scale = view ? view->GetDrawingScale() : nullptr;
    CPreferences* preferences = CPreferences::Instance();
    switch (item) {
    // The menu was closed without a choice.
    case 0:
        return;
    case kMenuLockRulers:
        preferences->SetLockRulers(!preferences->GetLockRulers());
        return;
    case kMenuLockGuides:
        preferences->SetLockGuides(!preferences->GetLockGuides());
        return;
    case kMenuLineWidthPoints:
        if (!OC_VERIFY(scale))
            return;
        scale->SetLineWidthPoints(!scale->GetLineWidthPoints());
        // The scale alone does not reach the rest of the view, so the change is passed on after it
        // is made.
        view->ApplyDocumentUnits();
        return;
    default:
        break;
    }
    // Only numbers the menu really offers are accepted: item 5 stands for unit 4, which is listed,
    // while item 6 would be unit 5, which is not, and is ignored. The test for unit >= 0 keeps the
    // separators from matching.
    const bool unitItem = std::any_of(std::begin(kRulerMenuUnits), std::end(kRulerMenuUnits),
                                      [item](int unit) { return unit >= 0 && unit + 1 == item; });
    if (!unitItem || !OC_VERIFY(scale))
        return;
    // A scaled drawing keeps its page unit: only the measured world changes unit.
    if (scale->IsScaled())
        scale->SetWorldUnit(item - 1);
    else
        scale->SetUnit(item - 1);
    view->ApplyDocumentUnits();
}

void CRulerMt::OnRulerMenu()
{
    CVantilView* view = GetView();
    if (!OC_VERIFY(view && GetDocument()))
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    BuildRulerMenu(menu);
    const QPoint at = QCursor::pos();
    // Set only while the menu is open, so that OnUpdateRulerMenuItem claims these low item numbers
    // for this menu alone.
    m_rulerMenuShown = true;
    // With TPM_RETURNCMD the chosen item is the return value, and 0 means none, which
    // ApplyRulerMenuChoice ignores.
    const UINT chosen = menu.TrackPopupMenu(TPM_RETURNCMD | kRulerMenuNoNotify, at.x(), at.y(), view);
    m_rulerMenuShown = false;
    ApplyRulerMenuChoice(int(chosen));
}

void CRulerMt::OnUpdateRulerMenuItem(CCmdUI* ui)
{
    // Other menus may number their items this low; they are not this tool's.
    if (!m_rulerMenuShown) {
        // Passes the query on, so that the owner of the other menu can answer it.
        ui->ContinueRouting();
        return;
    }
    ui->Enable(TRUE);
}

// Serves new and existing hints. A new one comes with spread -1, no list and index -1, and false
// tells the caller that it was cancelled.
bool CRulerMt::editPageHint(CVantilView* view, int spread, CPageHints* hints, int index, CPageHint& hint)
{
    if (const PageHintEditor& editor = RulerPageHintEditor())
        return editor(view, spread, hint);
    CPageHintsDlg dialog(view ? view->GetDocument() : nullptr, spread, hints, index,
                         view ? view->GetWidget() : nullptr);
    if (view) {
        // The callbacks keep a plain pointer to the view. They live in the dialog, which is local
        // and modal, so they are gone when this call returns.
        dialog.SetRedraw({[view](int spreadIndex, CPageHints* list, int at) {
                              view->InvalidatePageHint(spreadIndex, list, at);
                          },
                          [view] { view->InvalidateAllPageHints(); }});
    }
    if (dialog.DoModal() != IDOK)
        return false;
    // Only a new hint needs its text and type copied out of the dialog; changes to an existing one
    // are made in the list itself.
    if (dialog.IsNewHint() && dialog.GetCurrentHint()) {
        hint.SetText(dialog.GetCurrentHint()->GetText());
        hint.SetType(dialog.GetCurrentHint()->GetType());
    }
    return true;
}

void CRulerMt::OnCreatePageHint()
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // Current first, so that the drag that places the hint comes here and Revert returns from here.
    SendMainFrameCommand(kRulerToolCommand);
    auto hint = MakePtr<CPageHint>();
    if (!editPageHint(view, -1, nullptr, -1, *hint)) {
        // The tool was made current above and no drag will follow to bring the earlier one back,
        // so it is reverted here.
        SendMainFrameCommand(kRevertCommand);
        return;
    }
    // Must be set before the drag begins, as MakeDrag takes the hint from this member.
    m_newPageHint = hint;
    BeginDragInMode(kNewPageHint, 0, cursorTilePoint());
}

void CRulerMt::OnEditPageHint()
{
    // The active view comes first, and the tool's own view is used only when there is none.
    CVantilView* view = GetActiveVantilView();
    if (!view)
        view = GetView();
    if (!view)
        return;
    const QPoint client = view->GetViewport() ? view->GetViewport()->mapFromGlobal(QCursor::pos()) : QPoint();
    const CPoint tile = view->ClientToPaper(CPoint(client.x(), client.y()));
    int spread = -1;
    CPageHints* hints = nullptr;
    int index = -1;
    view->HitTestPageHints(spread, hints, index, tile);
    // Nothing under the pointer, or an empty entry, ends the command before anything is recorded.
    if (!hints || index < 0 || index >= int(hints->GetHints().size()) || !hints->GetHints()[size_t(index)])
        return;
    // Held here: the dialog may delete the hint from its list.
    const CPtr<CPageHint> held = hints->GetHints()[size_t(index)];
    CVantilDoc* document = view->GetDocument();
    if (!document)
        return;
    // The dialog edits the hints as it goes (even before a Cancel); what it changed becomes one step.
    auto before = std::make_unique<CUndoSpreadGuides>(document);
    // Taken before the dialog opens, because the hints can change while it is on screen.
    before->AddSpread(document->GetSpread(spread));
    // The result is not used: even a cancelled dialog may have changed hints, so the comparison
    // below decides whether there is a step to record.
    editPageHint(view, spread, hints, index, *held);
    if (before->DiffersFromNow())
        document->DoEdit([&before] { return std::unique_ptr<CUndoEvent>(std::move(before)); },
                         LoadResString(kEditPageHint));
}
