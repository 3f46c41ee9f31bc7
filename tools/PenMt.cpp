#include "tools/PenMt.h"

#include "document/Preferences.h"
#include "document/Selection.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/KeyState.h"
#include "platform/uicore/CmdUI.h"
#include "tools/PenMtDragHelper.h"
#include "view/ui/MouseFeedback.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr int kPenHelpTopic = 33;
constexpr unsigned kPenIdleStatus = 853;
constexpr unsigned kPenDragStatus = 858;
constexpr UINT kPenSegmentCursor = 2539;
constexpr UINT kPenInnerNodeCursor = 2540;
constexpr UINT kPenEndNodeCursor = 2541;
constexpr UINT kPenCloseCursor = 2575;
// The pen's own controls, then the node tool's.
constexpr int kPenContextBar[] = {1364, 0, 2570, 2573, 2572, 0};

} // namespace

BEGIN_MESSAGE_MAP(CPenMt, CCurveNodeMt)
    ON_COMMAND_EX(CPenMt::kSmoothSegments, &CPenMt::OnModeCommand)
    ON_COMMAND_EX(CPenMt::kLineSegments, &CPenMt::OnModeCommand)
    ON_COMMAND_EX(CPenMt::kSmartSegments, &CPenMt::OnModeCommand)
    ON_UPDATE_COMMAND_UI(CPenMt::kSmoothSegments, &CPenMt::OnUpdateMode)
    ON_UPDATE_COMMAND_UI(CPenMt::kLineSegments, &CPenMt::OnUpdateMode)
    ON_UPDATE_COMMAND_UI(CPenMt::kSmartSegments, &CPenMt::OnUpdateMode)
    ON_UPDATE_COMMAND_UI(CPenMt::kModeCaption, &CPenMt::OnUpdateModeCaption)
END_MESSAGE_MAP()

CPenMt::CPenMt() = default;
CPenMt::~CPenMt() = default;

int CPenMt::GetPenMode()
{
    const CPreferences* preferences = CPreferences::Instance();
    const int mode = preferences ? preferences->GetPenMode() : kSmartMode;
    return mode >= kSmoothMode && mode <= kLineMode ? mode : kSmartMode;
}

void CPenMt::SetPenMode(int mode)
{
    if (CPreferences* preferences = CPreferences::Instance())
        preferences->SetPenMode(mode);
}

bool CPenMt::IsNodeEditKeyDown() const { return IsPanning() || KeyState::IsDown(VK_CONTROL); }

void CPenMt::OnActivate()
{
    CCurveNodeMt::OnActivate();
    m_pendingFirst.reset();
    m_pendingHandle = CSize();
    m_savedOutHandle.reset();
}

void CPenMt::BuildContextBar()
{
    for (const int command : kPenContextBar)
        AddContextBarControl(command);
    CCurveNodeMt::BuildContextBar();
    AddContextBarControl(0);
    AddContextBarControl(2363);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kPenHelpTopic);
}

BOOL CPenMt::OnModeCommand(UINT id)
{
    // The mode of a press under way stays as it began.
    if (!OC_VERIFY(!IsDragging()))
        return TRUE;
    SetPenMode(id == kSmoothSegments ? kSmoothMode : id == kLineSegments ? kLineMode : kSmartMode);
    RedrawOverlay();
    return TRUE;
}

void CPenMt::OnUpdateMode(CCmdUI* ui)
{
    const UINT id = ui->m_nID;
    const int mode = id == kSmoothSegments ? kSmoothMode : id == kLineSegments ? kLineMode : kSmartMode;
    ui->Enable(TRUE);
    ui->SetCheck(GetPenMode() == mode ? 1 : 0);
}

void CPenMt::OnUpdateModeCaption(CCmdUI* ui) { ui->Enable(TRUE); }

bool CPenMt::GetSingleEndNode(CurveSelectionItem& ref, const O2DCurve*& curve, CPtr<O2DPolyCurve>& holder) const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetNodeSelection().size() != 1)
        return false;
    ref = selection->GetNodeSelection().front();
    curve = selection->GetNodeCurve(ref, holder);
    return curve && !curve->IsClosed() && curve->GetPointCount() > 0
           && (ref.nNodeIndex == 0 || ref.nNodeIndex == curve->GetPointCount() - 1);
}

void CPenMt::updateWouldClose()
{
    m_wouldClose = false;
    CurveSelectionItem end{-1, -1, -1};
    const O2DCurve* curve = nullptr;
    CPtr<O2DPolyCurve> holder;
    if (!m_hoverOnCurve || !IsCurveNodeRef(m_hoverNode) || !GetSingleEndNode(end, curve, holder))
        return;
    const int last = curve->GetPointCount() - 1;
    m_wouldClose = m_hoverNode.nSelectionIndex == end.nSelectionIndex && m_hoverNode.nCurveIndex == end.nCurveIndex
                   && m_hoverNode.nNodeIndex != end.nNodeIndex && last > 0
                   && (m_hoverNode.nNodeIndex == 0 || m_hoverNode.nNodeIndex == last);
}

void CPenMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    NodeHitTest(flags, point, feedback);
    // Handles are the node tool's, with Ctrl.
    if (!IsNodeEditKeyDown() && m_hitMode == kHitControl) {
        ClearHover();
        m_hitMode = HitMode::None;
    }
    updateWouldClose();
}

void CPenMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (IsNodeEditKeyDown()) {
        NodeButtonDown(flags, point);
        return;
    }
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!view || !selection || OnCanvasButtonDown())
        return;
    if (!view->CheckCurrentLayerEditable() || (!selection->IsEmpty() && !view->CheckSelectionLayersEditable(selection)))
        return;
    int feedback = 0;
    HitTest(flags, point, feedback);
    // A press on a node selects it: the pen continues from an end node.
    if (m_hoverOnCurve && IsCurveNodeRef(m_hoverNode) && !m_wouldClose) {
        selection->ClearNodeSelection();
        InsertCurveNodeRef(selection->GetNodeSelection(), m_hoverNode);
    }
    BeginDragInMode(kPenPress, flags, point);
}

std::unique_ptr<CToolDrag> CPenMt::MakeDrag(int hitMode)
{
    if (hitMode == kPenPress)
        return std::make_unique<CPenMtDragHelper>(*this);
    return CCurveNodeMt::MakeDrag(hitMode);
}

void CPenMt::OnCancelMode()
{
    // Esc after the first click of a new curve forgets it.
    if (!IsDragging() && m_pendingFirst) {
        m_pendingFirst.reset();
        m_pendingHandle = CSize();
        RedrawOverlay();
        UpdateFeedback(MouseFeedback::Cursor | MouseFeedback::StatusText);
        return;
    }
    CCurveNodeMt::OnCancelMode();
}

bool CPenMt::GetCursor(HCURSOR& out) const
{
    if (IsNodeEditKeyDown() && m_hitMode != kPenPress)
        return CCurveNodeMt::GetCursor(out);
    CurveSelectionItem end{-1, -1, -1};
    const O2DCurve* curve = nullptr;
    CPtr<O2DPolyCurve> holder;
    UINT id = kPenEndNodeCursor;
    if (m_hitMode == kHitNode) {
        const CSelection* selection = GetSelection();
        CPtr<O2DPolyCurve> hovered;
        const O2DCurve* under = selection ? selection->GetNodeCurve(m_hoverNode, hovered) : nullptr;
        const bool endNode = under && !under->IsClosed()
                             && (m_hoverNode.nNodeIndex == 0 || m_hoverNode.nNodeIndex == under->GetPointCount() - 1);
        id = endNode ? (m_wouldClose ? kPenCloseCursor : kPenEndNodeCursor) : kPenInnerNodeCursor;
    } else if (m_hitMode == kHitSegment || m_pendingFirst || GetSingleEndNode(end, curve, holder)) {
        id = kPenSegmentCursor;
    }
    out = LoadCursor(id);
    return true;
}

bool CPenMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    if (IsNodeEditKeyDown() && m_hitMode != kPenPress)
        return CCurveNodeMt::GetStatusText(out, frame);
    out = OCVersionString(IsDragging() ? kPenDragStatus : kPenIdleStatus);
    return true;
}

void CPenMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    CCurveNodeMt::RenderToolFeedback(context);
    if (!context)
        return;
    std::optional<CPoint> pending = m_pendingFirst;
    CPoint from, to;
    bool band = false;
    {
        std::lock_guard lock(GetToolLock());
        if (const auto* drag = dynamic_cast<const CPenMtDragHelper*>(GetDrag()); drag && drag->IsDragged()) {
            from = drag->GetAnchor();
            to = drag->GetCurrent();
            band = true;
        }
    }
    const int spread = std::max(SelectionSpread(), 0);
    const O2DLtGeneral toTile = GetSpreadToTileTransform(spread, true);
    const int px = std::max(1, PixelsToTile(1));
    const int half = PixelsToTile(GetNodeBoxSize() / 2);
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(224), double(px)));
    OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(208)));
    if (pending) {
        CPoint at = *pending;
        toTile.ApplyTo(at);
        context->Rectangle(CRect(at.x - half, at.y - half, at.x + half, at.y + half));
    }
    if (band) {
        // The handle being pulled, from the node to the mouse.
        toTile.ApplyTo(from);
        toTile.ApplyTo(to);
        const POINT line[] = {from, to};
        context->PolyLine(line, 2);
        context->Rectangle(CRect(to.x - half, to.y - half, to.x + half, to.y + half));
    }
}
