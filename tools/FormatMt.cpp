/*
 * Copies the look of one object onto others by clicking. Activation takes the look and bounds of
 * the single selected object; both are then held in the tool. A press picks the target, if it is
 * not already selected, and starts an ApplyDrag, whose release stretches the held fills to each
 * target and applies them in one edit scope. Afterwards the select tool returns, unless the tool
 * is set to stay active or Ctrl is held. The m_selecting flag keeps the held look from being
 * replaced while a target is being picked.
 */
#include "tools/FormatMt.h"

#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/Fill.h"
#include "platform/ui/Cursor.h"
#include "tools/ToolDrag.h"
#include "view/SelectionEditScope.h"
#include "view/ui/VantilView.h"

#include <algorithm>

namespace {

constexpr int kFormatHelpTopic = 38;
constexpr unsigned kFormatHereText = 534;
constexpr unsigned kFormatOneSourceText = 535;
constexpr unsigned kFormatUndoText = 536;
constexpr UINT kFormatSelectTool = 32786;
constexpr UINT kFormatPreviousTool = 32876;
constexpr HCURSOR kFormatLockedCursor = 247;
constexpr HCURSOR kFormatSelectCursor = 255;
constexpr HCURSOR kFormatApplyCursor = 254;

// A copy of a fill stretched from the source's bounds to the target's; an axis along which the source has no
// extent is left as it was.
std::shared_ptr<const OrvexGDI::CFill> formatStretched(const OrvexGDI::CFill* fill, const CRect& target,
                                                       const CRect& source)
{
    if (!fill)
        return nullptr;
    // The fill is cloned because the held look must stay in the source's bounds for the next
    // target. With a source from 0 to 100 and a target from 200 to 400, a point at 50 goes to 300.
    std::unique_ptr<OrvexGDI::CFill> copy = fill->Clone();
    copy->Transform(target, source);
    return std::shared_ptr<const OrvexGDI::CFill>(std::move(copy));
}

} // namespace

// A press that applies: the release gives the selection the held look (unless Shift only selected).
class CFormatMt::ApplyDrag : public CToolDrag {
public:
    ApplyDrag(CFormatMt& tool, int mode) : m_tool(tool), m_mode(mode) {}

    // Moving only updates the hit mode, and with it the cursor. What the release does was fixed by
    // m_mode at the press.
    void Move(UINT flags) override { m_tool.SetHitMode(m_tool.classify(flags, m_tool.GetDragCurrent())); }

    void Finish(UINT flags) override
    {
        if (m_mode == kHitSelect)
            return;
        m_tool.ApplyFormat();
        if (!m_tool.m_stayActive && !(flags & MK_CONTROL))
            m_tool.SendMainFrameCommand(kFormatSelectTool);
    }

private:
    CFormatMt& m_tool;
    int m_mode;
};

CFormatMt::CFormatMt()
{
    // The static initializer runs once per process, however many tools are created.
    static const bool registered = [] {
        RegisterCursorShape(kFormatLockedCursor, Qt::ForbiddenCursor);
        RegisterCursorShape(kFormatSelectCursor, Qt::PointingHandCursor);
        RegisterCursorShape(kFormatApplyCursor, Qt::PointingHandCursor);
        return true;
    }();
    (void)registered;
}

CFormatMt::~CFormatMt() = default;

void CFormatMt::BuildContextBar()
{
    CBaseMt::BuildContextBar();
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kFormatHelpTopic);
}

void CFormatMt::OnActivate()
{
    // OnButtonDown sets m_selecting while it picks a target. An activation during that time would
    // otherwise drop the held look and take the target's own instead.
    if (m_selecting)
        return;
    RefreshRulers();
    const CSelection* selection = GetSelection();
    // With nothing selected, a look that is already held survives reactivation; any selection
    // makes the tool take a new one.
    if (m_look && (!selection || selection->IsEmpty()))
        return;
    ClearFormat();
    if (TakeFormat())
        return;
    // Reached when there was not exactly one object to take from: the user is told so and the
    // previous tool comes back.
    OCMessageBox(OCVersionString::Expand(LoadResString(kFormatOneSourceText)), MB_OK);
    SendMainFrameCommand(kFormatPreviousTool);
}

void CFormatMt::OnToolChange(IViewMouseTool* next)
{
    CBaseMt::OnToolChange(next);
    if (next != this)
        m_stayActive = false;
}

void CFormatMt::ClearFormat()
{
    m_look.reset();
    m_sourceBounds = CRect();
}

bool CFormatMt::TakeFormat()
{
    CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return false;
    // Any one object gives its look: a group or a frame gives its first filled child's fills.
    const CPtr<CBaseDo>& source = selection->GetObjects().front();
    if (!source)
        return false;
    m_look = source->GetLook(kWholeLook);
    m_sourceBounds = source->GetBounds();
    return true;
}

bool CFormatMt::ApplyFormat()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // A single locked object blocks the whole selection, so a format is never applied to just some
    // of the targets for that reason.
    if (!m_look || !document || !selection || selection->IsEmpty() || selection->HasLockedObject())
        return false;
    const std::vector<CPtr<CBaseDo>> targets = selection->GetObjects();
    {
        CSelectionEditScope scope(document, LoadResString(kFormatUndoText));
        for (const CPtr<CBaseDo>& target : targets) {
            if (!target)
                continue;
            const CRect bounds = target->GetBounds();
            // Each target gets a fresh copy, with fills stretched from m_look itself, so one
            // target's stretch does not carry over to the next.
            CObjectLook look = *m_look;
            if (look.Has(LookPart::BrushFill))
                look.SetBrushFill(formatStretched(m_look->GetBrushFill(), bounds, m_sourceBounds));
            if (look.Has(LookPart::PenFill))
                look.SetPenFill(formatStretched(m_look->GetPenFill(), bounds, m_sourceBounds));
            if (look.Has(LookPart::Transparency))
                look.SetTransparency(formatStretched(m_look->GetTransparency(), bounds, m_sourceBounds));
            // A source without 3D leaves the targets' 3D as it is.
            LookMask mask = look.GetParts();
            // Clearing the flag in the mask is what leaves the target's 3D alone; a missing 3D
            // part that stayed in the mask would be applied as well.
            if (!look.GetThreeD())
                mask.setFlag(LookPart::ThreeD, false);
            target->ApplyLook(look, mask);
        }
        selection->MarkChanged(true);
    }
    return true;
}

bool CFormatMt::isOverSelection(const CPoint& point) const
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return false;
    selection->UpdateBounds();
    CRect area = selection->GetBounds();
    // A negative spread index, meaning no spread, is raised to 0 before the transform is asked
    // for.
    GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true).ApplyToMaxRect(area);
    // PtInRect fails for a rectangle with swapped edges, which a transform can produce.
    area.NormalizeRect();
    return area.PtInRect(point);
}

int CFormatMt::classify(UINT flags, const CPoint& point) const
{
    const CSelection* selection = GetSelection();
    // Locked wins over Shift, but only above the selection; elsewhere a click can still pick
    // another object.
    if (selection && selection->HasLockedObject() && isOverSelection(point))
        return kHitLocked;
    return (flags & MK_SHIFT) ? kHitSelect : kHitApply;
}

void CFormatMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    const int before = GetHitMode();
    SetHitPoint(point);
    SetHitMode(classify(flags, point));
    if (before != GetHitMode())
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
}

void CFormatMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (GetHitMode() == HitMode::Pan) {
        CBaseMt::OnButtonDown(flags, point);
        return;
    }
    const bool shift = (flags & MK_SHIFT) != 0;
    // Shift only changes the selection, and a miss ends the press. Without Shift, a press outside
    // the selection picks a new target, and a miss there leaves the tool.
    if (shift) {
        if (!SelectAtPoint(0, point))
            return;
    } else if (!isOverSelection(point)) {
        m_selecting = true;
        const bool hit = SelectAtPoint(0, point);
        m_selecting = false;
        if (!hit) {
            SendMainFrameCommand(kFormatSelectTool);
            return;
        }
    }
    // The selection is read again because SelectAtPoint may have changed it; the lock test must
    // see the new target.
    const CSelection* selection = GetSelection();
    const bool locked = selection && selection->HasLockedObject() && isOverSelection(point);
    BeginDragInMode(locked ? kHitLocked : shift ? kHitSelect : kHitApply, flags, point);
}

std::unique_ptr<CToolDrag> CFormatMt::MakeDrag(int hitMode)
{
    // A locked press runs as a select drag, so that its release returns before ApplyFormat.
    if (hitMode == kHitApply || hitMode == kHitSelect || hitMode == kHitLocked)
        return std::make_unique<ApplyDrag>(*this, hitMode == kHitLocked ? kHitSelect : hitMode);
    return CBaseMt::MakeDrag(hitMode);
}

bool CFormatMt::GetStatusText(QString& out, SelectionFeedback& feedback) const
{
    const int mode = GetHitMode();
    if (mode == kHitLocked || mode == kHitSelect || mode == kHitApply) {
        out = OCVersionString::Expand(LoadResString(kFormatHereText));
        return true;
    }
    return CBaseMt::GetStatusText(out, feedback);
}

bool CFormatMt::GetCursor(HCURSOR& out) const
{
    switch (GetHitMode()) {
    case kHitLocked:
        out = LoadCursor(kFormatLockedCursor);
        return true;
    case kHitSelect:
        out = LoadCursor(kFormatSelectCursor);
        return true;
    case kHitApply:
        out = LoadCursor(kFormatApplyCursor);
        return true;
    default:
        return CBaseMt::GetCursor(out);
    }
}
