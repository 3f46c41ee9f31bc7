/*
 * Reads the first selected object to fill the context toolbar and applies scissor values to all
 * selected punches. Edits in the toolbar arrive as notifications, are reduced to an int setting
 * and meet in ApplyScissorValues. The update handlers go the other way and write the object's
 * values into the controls, except while the user is busy in them. Every change is made on a
 * clone, which goes to the document in a command together with the object it replaces.
 */
#include "tools/StencilSelectMouseTool.h"

#include "commands/CmdEditObject.h"
#include "commands/SoloModeManager.h"
#include "decor/stencil/StencilDrawObject.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/geom/O2DScissorManager.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/ToolModes.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr unsigned kStencilGroupModeText = 2496;   // "Change stencil group mode"
constexpr int kStencilInvert = 3043;
constexpr int kStencilLift = 2218;
constexpr int kStencilPunchHole = 2239;
constexpr int kStencilPunch = 2217;
constexpr int kWavelengthLabel = 1995;
constexpr int kAmplitudeLabel = 1997;

// Gives the number in the edit's own output unit, the same unit OnUpdateWave uses to fill it, so a
// value shown and entered again stays the same. Empty when the sender is not a unit edit or its
// text yields no value.
std::optional<double> stencilEditNumber(NMHDR* header)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    OCUnit value;
    if (!OC_VERIFY(edit) || !edit->GetUnitCtrl() || !edit->GetUnitCtrl()->GetValue(value))
        return std::nullopt;
    return value.GetValue(edit->GetOutputUnit().type);
}

// The undo text of a scissor edit: the list's label (the last line of its text) without its colon.
QString scissorEditText()
{
    // A text of two lines, "Edge shape" and "Profile:", gives "Profile"; a text without a line
    // break is used whole.
    QString text = LoadResString(StencilSelectMouseTool::kScissorProfile).section(QLatin1Char('\n'), -1);
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

} // namespace

// Both wave edits share one update handler, which tells them apart by command id, but each has its
// own notify handler because the value goes into a different argument.
BEGIN_MESSAGE_MAP(StencilSelectMouseTool, CSelectMt)
    ON_COMMAND(StencilSelectMouseTool::kGroupStencilled, &StencilSelectMouseTool::OnGroupStencilled)
    ON_UPDATE_COMMAND_UI(StencilSelectMouseTool::kGroupStencilled, &StencilSelectMouseTool::OnUpdateGroupStencilled)
    ON_UPDATE_COMMAND_UI(StencilSelectMouseTool::kScissorProfile, &StencilSelectMouseTool::OnUpdateProfile)
    ON_NOTIFY(CBN_XTP_EXECUTE, StencilSelectMouseTool::kScissorProfile, &StencilSelectMouseTool::OnProfileNotify)
    ON_UPDATE_COMMAND_UI(StencilSelectMouseTool::kScissorWavelength, &StencilSelectMouseTool::OnUpdateWave)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, StencilSelectMouseTool::kScissorWavelength, &StencilSelectMouseTool::OnWavelengthNotify)
    ON_UPDATE_COMMAND_UI(StencilSelectMouseTool::kScissorAmplitude, &StencilSelectMouseTool::OnUpdateWave)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, StencilSelectMouseTool::kScissorAmplitude, &StencilSelectMouseTool::OnAmplitudeNotify)
    ON_UPDATE_COMMAND_UI(kWavelengthLabel, &StencilSelectMouseTool::OnUpdateLabel)
    ON_UPDATE_COMMAND_UI(kAmplitudeLabel, &StencilSelectMouseTool::OnUpdateLabel)
END_MESSAGE_MAP()

StencilDrawObject* StencilSelectMouseTool::GetSelectedStencil() const
{
    const CSelection* current = GetSelection();
    if (!current || current->IsEmpty())
        return nullptr;
    // Only the first object counts: a stencil later in the selection gives null. The pointer is
    // borrowed from the selection, so don't keep it beyond the current call.
    return dynamic_cast<StencilDrawObject*>(current->GetObjects().front().get());
}

std::vector<int> StencilSelectMouseTool::BuildContextBarCommands(int* helpTopic) const
{
    const StencilDrawObject* stencil = GetSelectedStencil();
    if (!stencil)
        return CSelectMt::BuildContextBarCommands(helpTopic);
    // Whatever is not KindStencil gets the punch controls. In both cases helpTopic stays
    // untouched; only the select tool's list may fill it.
    if (stencil->GetType() == StencilDrawObject::KindStencil)
        return {kStencilInvert, kStencilLift, 0, int(kGroupStencilled)};
    return {kStencilPunchHole, kStencilPunch, 0, kWavelengthLabel, int(kScissorWavelength), kAmplitudeLabel,
            int(kScissorAmplitude), int(kScissorProfile)};
}

void StencilSelectMouseTool::BuildContextBar()
{
    if (!GetSelectedStencil()) {
        CSelectMt::BuildContextBar();
        return;
    }
    for (const int command : BuildContextBarCommands(nullptr))
        AddContextBarControl(command);
}

void StencilSelectMouseTool::OnDragFinished(UINT flags)
{
    const int mode = GetHitMode();
    const bool moves = mode == HitMode::MoveArea || mode == HitMode::Handle || mode == HitMode::Transform;
    // Before the move is submitted: the lift clips what lies above the stencil where it stood.
    if (moves)
        LiftStencilBeforeMove();
    CSelectMt::OnDragFinished(flags);
}

// ---- Group Stencilled ----

void StencilSelectMouseTool::OnGroupStencilled()
{
    StencilDrawObject* stencil = GetSelectedStencil();
    CVantilDoc* document = GetDocument();
    if (!OC_VERIFY(stencil) || !document)
        return;
    // The selected stencil itself is not touched here; the command receives the changed clone and
    // the original.
    const CPtr<CBaseDo> clone = stencil->Clone();
    auto* changed = dynamic_cast<StencilDrawObject*>(clone.get());
    if (!OC_VERIFY(changed))
        return;
    changed->SetGroupStencilled(!stencil->IsGroupStencilled());
    document->DoCommand(MakePtr<CCmdEditObject>(clone, CPtr<CBaseDo>(stencil), kStencilGroupModeText));
}

void StencilSelectMouseTool::OnUpdateGroupStencilled(CCmdUI* ui)
{
    ui->Enable(TRUE);
    const StencilDrawObject* stencil = GetSelectedStencil();
    ui->SetCheck(stencil && stencil->IsGroupStencilled() ? 1 : 0);
}

// ---- Scissor edge ----

std::optional<int> StencilSelectMouseTool::ScissorSetting(double value)
{
    // NaN and infinity are turned away first, since they have no whole part to store.
    if (!std::isfinite(value))
        return std::nullopt;
    // Truncating before the range test lets 2147483647.5 through as 2147483647, while 3000000000
    // gives none. The test has to precede the cast, because converting a double that does not fit
    // an int is undefined. 12.9 becomes 12 and -12.9 becomes -12.
    const double whole = std::trunc(value);
    if (whole < double(std::numeric_limits<int>::min()) || whole > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(whole);
}

void StencilSelectMouseTool::ApplyScissorValues(std::optional<int> amplitude, std::optional<int> wavelength,
                                                std::optional<int> profile)
{
    CVantilDoc* document = GetDocument();
    const CSelection* current = GetSelection();
    // An empty argument means "leave this value alone". When ScissorSetting rejects a number all
    // three are empty, and the call ends here without an undo step.
    if (!document || !current || (!amplitude && !wavelength && !profile))
        return;
    // Collected before the first command runs, so the edits below do not depend on the selection
    // staying as it is.
    std::vector<CPtr<StencilDrawObject>> punches;
    for (const CPtr<CBaseDo>& object : current->GetObjects()) {
        if (auto* stencil = dynamic_cast<StencilDrawObject*>(object.get()); stencil && stencil->IsPunch())
            punches.emplace_back(stencil);
    }
    if (punches.empty())
        return;
    const int profiles = O2DScissorManager::GetInstance().GetCount();
    // Has to be filled before the edits; afterwards the old extent could no longer be asked for.
    std::vector<CRect> before;
    for (const CPtr<StencilDrawObject>& punch : punches)
        before.push_back(punch->GetRenderBounds());
    {
        // The inner block ends the group before the redraw starts.
        CCmdGroupScope step(document, scissorEditText());
        for (const CPtr<StencilDrawObject>& punch : punches) {
            const CPtr<CBaseDo> clone = punch->Clone();
            auto* changed = dynamic_cast<StencilDrawObject*>(clone.get());
            if (!OC_VERIFY(changed))
                continue;
            // Stored as typed: a punch draws a straight edge for a wave without length or height.
            if (amplitude)
                changed->SetScissorAmplitude(*amplitude);
            if (wavelength)
                changed->SetScissorWavelength(*wavelength);
            // Index 0 is the straight edge, so the count itself is still a valid index: with 5
            // profiles 0 to 5 are kept, while 6 and -1 become 0.
            if (profile)
                changed->SetScissorProfile(*profile >= 0 && *profile <= profiles ? *profile : 0);
            step.DoCommand(MakePtr<CCmdEditObject>(clone, CPtr<CBaseDo>(punch), scissorEditText()));
        }
    }
    CVantilView* view = GetView();
    if (!view)
        return;
    const int spread = GetSelectionSpreadIndex();
    // Entry i of both lists belongs to the same punch. The union is needed because an edge that
    // shrinks leaves its old outline outside the new bounds.
    for (size_t i = 0; i < punches.size(); ++i)
        view->QueueInvalidRect(spread, UnionOf(before[i], punches[i]->GetRenderBounds()));
    view->RedrawIfNeeded();
}

void StencilSelectMouseTool::OnUpdateProfile(CCmdUI* ui)
{
    const StencilDrawObject* stencil = GetSelectedStencil();
    ui->Enable(stencil ? TRUE : FALSE);
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(ui));
    // While the list is open its selection belongs to the user, and setting it here would undo the
    // choice being made.
    if (!stencil || !combo || combo->GetDroppedState())
        return;
    const int profile = stencil->GetScissorProfile();
    // A profile outside the list leaves the shown entry as it is, and an entry that already
    // matches is not set again.
    if (profile >= 0 && profile < combo->GetCount() && combo->GetCurSel() != profile)
        combo->SetCurSel(profile);
}

void StencilSelectMouseTool::OnUpdateWave(CCmdUI* ui)
{
    const StencilDrawObject* stencil = GetSelectedStencil();
    ui->Enable(stencil ? TRUE : FALSE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    // Without the focus test an update during typing would overwrite the digits entered so far.
    if (!stencil || !edit || edit->HasFocus())
        return;
    const int value = ui->m_nID == kScissorWavelength ? stencil->GetScissorWavelength() : stencil->GetScissorAmplitude();
    edit->SetValue(OCUnit(value, edit->GetOutputUnit()), true);
}

void StencilSelectMouseTool::OnUpdateLabel(CCmdUI* ui) { ui->Enable(GetSelectedStencil() ? TRUE : FALSE); }

void StencilSelectMouseTool::OnProfileNotify(NMHDR* header, LRESULT* result)
{
    const auto* notice = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* combo = notice ? dynamic_cast<CXTPControlComboBox*>(notice->pControl) : nullptr;
    // A negative index means that no entry is selected; it becomes 0, the straight edge.
    if (OC_VERIFY(combo))
        ApplyScissorValues(std::nullopt, std::nullopt, std::max(combo->GetCurSel(), 0));
    if (result)
        *result = 1;
}

// ApplyScissorValues takes amplitude, wavelength and profile in that order, all of the same type,
// so a swapped argument would still compile.
void StencilSelectMouseTool::OnWavelengthNotify(NMHDR* header, LRESULT*)
{
    if (const std::optional<double> number = stencilEditNumber(header))
        ApplyScissorValues(std::nullopt, ScissorSetting(*number), std::nullopt);
}

void StencilSelectMouseTool::OnAmplitudeNotify(NMHDR* header, LRESULT*)
{
    if (const std::optional<double> number = stencilEditNumber(header))
        ApplyScissorValues(ScissorSetting(*number), std::nullopt, std::nullopt);
}
