/*
 * Blends two objects by dragging from one to the other, and edits the steps, colour mode and
 * profiles of the blend group that is current. A press picks a start object and selects it or the
 * blend that holds it; BlendDrag then tracks an end object, and its release calls BlendObjects,
 * which adds a group to an existing blend or creates a new blend. The bar's handlers read and
 * write the group from GetCurrentGroup, or the defaults for new blends when there is none. Drag
 * state lives in m_start, m_end and m_dragSpread, and updateDrawn must copy it into m_drawn after
 * a change, because the overlay code reads only that locked copy.
 */
#include "tools/BlendMt.h"

#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "blends/CmdBlendEdit.h"
#include "blends/CmdBlendObjects.h"
#include "blends/CmdBlendOverSpreads.h"
#include "blends/CmdBlendRemove.h"
#include "blends/CmdBlendRotateWithPath.h"
#include "blends/CmdConvertToEditableShape.h"
#include "controls/XtpPopupProfileButton.h"
#include "dialogs/LockMessage.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/common/OCVersionString.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/OCWaitForMouseMove.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/ProfileWnd.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "tools/ToolDrag.h"
#include "view/DocChangeScope.h"
#include "tools/ToolModes.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <utility>

namespace {

constexpr int kBlendHelpTopic = 24;
constexpr unsigned kIdleText = 864;
constexpr unsigned kBeginText = 859;
constexpr unsigned kStartText = 865;
constexpr unsigned kEndText = 867;
// "Fade", "Clockwise", "Anti Clockwise", "Shortest", "Longest": the list index is the colour mode.
constexpr unsigned kColourModeTexts[] = {294, 295, 296, 298, 297};
// How near the pointer a key object or a step counts as under it, in screen pixels.
constexpr int kPickPixels = 6;
constexpr int kDefaultNodeSize = 8;
constexpr UINT kBlendCursor = 266;
constexpr UINT kCmdLockPosition = 33008;
constexpr UINT kCmdUnlockPosition = 33011;

// The text with each "%s" taken by the next name, in order.
QString withNames(QString text, std::initializer_list<QString> names)
{
    for (const QString& name : names) {
        const qsizetype at = text.indexOf(QLatin1String("%s"));
        // Surplus names are dropped once no mark is left, and with too few names the remaining
        // marks stay in the text.
        if (at < 0)
            break;
        text.replace(at, 2, name);
    }
    return text;
}

bool isLocked(const CBaseDo& object)
{
    return object.HasFlag(CBaseDo::kFlagLockedPosition);
}

// The blend a key object lies in; null for an object that is not a key object.
CBlendDo* parentBlendOf(const CBaseDo& object)
{
    // A blend that itself lies inside another blend also gives null here, so it is treated as an
    // ordinary object and not as a key object. The returned pointer is a plain one that the caller
    // does not own.
    if (!object.IsInBlend() || object.IsBlend())
        return nullptr;
    return dynamic_cast<CBlendDo*>(object.GetParentLink());
}

} // namespace

// The drag from the start object: the object under the pointer becomes the end; the release blends the two.
class CBlendMt::BlendDrag : public CToolDrag {
public:
    explicit BlendDrag(CBlendMt& tool) : m_tool(tool) {}

    void Move(UINT) override
    {
        // The line follows the pointer from the first move.
        m_tool.updateDrawn();
        m_tool.RedrawOverlay();
        CRect rect(m_tool.GetDragStart(), m_tool.GetDragCurrent());
        rect.NormalizeRect();
        // Until the drag is large enough on screen no end object is looked for, so a slightly
        // shaky click does not pick a neighbour. The line has already been redrawn by then.
        if (!m_tool.m_start || m_tool.IsTooSmallOnScreen(rect))
            return;
        int spread = m_tool.m_dragSpread;
        // pickAt may change spread to the one under the pointer. An end on another spread than the
        // start is refused below, since both objects must share one.
        CPtr<CBaseDo> end = m_tool.pickAt(m_tool.GetDragCurrent(), spread, m_tool.m_start.get());
        if (end == m_tool.m_start || spread != m_tool.m_dragSpread)
            end = nullptr;
        // A corner anchor stays with its object; one at the pointer moves with it.
        const bool sameEnd = end == m_tool.m_end;
        // With no end before or now, or with the same end and a fixed corner anchor, nothing else
        // can have changed and the second redraw is skipped.
        if (sameEnd && (!end || !m_tool.m_anchorAtPointer))
            return;
        const CPoint anchor = end ? m_tool.anchorAt(*end, m_tool.GetDragCurrent(), spread) : CPoint(-1, -1);
        if (sameEnd && anchor == m_tool.m_endAnchor)
            return;
        m_tool.m_end = end;
        m_tool.m_endAnchor = anchor;
        // The snapshot is refreshed before the redraw, otherwise the overlay would still show the
        // previous end object.
        m_tool.updateDrawn();
        m_tool.RedrawOverlay();
        m_tool.UpdateFeedback(MouseFeedback::StatusText);
    }

    void Finish(UINT) override
    {
        // Local copies are needed because m_end is cleared before BlendObjects runs.
        const CPtr<CBaseDo> start = m_tool.m_start;
        const CPtr<CBaseDo> end = m_tool.m_end;
        m_tool.m_end = nullptr;
        if (start && end && start != end)
            m_tool.BlendObjects(start, end, m_tool.m_dragSpread);
        m_tool.m_start = nullptr;
        m_tool.updateDrawn();
        m_tool.RedrawOverlay();
        m_tool.UpdateFeedback(MouseFeedback::StatusText);
    }

    void Cancel() override
    {
        m_tool.m_start = nullptr;
        m_tool.m_end = nullptr;
        m_tool.updateDrawn();
        m_tool.RedrawOverlay();
    }

private:
    // The drag changes the tool's own fields through this reference, so the tool must outlive it.
    CBlendMt& m_tool;
};

// The two distribute commands share their handlers, and so do the update handlers of the two
// profile buttons, which tell the buttons apart by the control id. The accept notifications have
// one handler for each profile, both ending in profileAccepted.
BEGIN_MESSAGE_MAP(CBlendMt, CBaseMt)
    ON_COMMAND(CBlendMt::kRemoveBlend, &CBlendMt::OnRemoveBlend)
    ON_UPDATE_COMMAND_UI(CBlendMt::kRemoveBlend, &CBlendMt::OnUpdateRemoveBlend)
    ON_COMMAND(CBlendMt::kDistribute, &CBlendMt::OnDistribute)
    ON_COMMAND(CBlendMt::kDistributeAnimation, &CBlendMt::OnDistribute)
    ON_UPDATE_COMMAND_UI(CBlendMt::kDistribute, &CBlendMt::OnUpdateDistribute)
    ON_UPDATE_COMMAND_UI(CBlendMt::kDistributeAnimation, &CBlendMt::OnUpdateDistribute)
    ON_COMMAND(CBlendMt::kConvertToGroup, &CBlendMt::OnConvertToGroup)
    ON_UPDATE_COMMAND_UI(CBlendMt::kConvertToGroup, &CBlendMt::OnUpdateConvertToGroup)
    ON_COMMAND(CBlendMt::kRotateWithPath, &CBlendMt::OnRotateWithPath)
    ON_UPDATE_COMMAND_UI(CBlendMt::kRotateWithPath, &CBlendMt::OnUpdateRotateWithPath)
    ON_UPDATE_COMMAND_UI(CBlendMt::kPositionProfile, &CBlendMt::OnUpdateProfile)
    ON_UPDATE_COMMAND_UI(CBlendMt::kAttributeProfile, &CBlendMt::OnUpdateProfile)
    ON_NOTIFY(XtpPopupProfileButton::kAccepted, CBlendMt::kPositionProfile, &CBlendMt::OnPositionProfileAccepted)
    ON_NOTIFY(XtpPopupProfileButton::kAccepted, CBlendMt::kAttributeProfile, &CBlendMt::OnAttributeProfileAccepted)
    ON_UPDATE_COMMAND_UI(CBlendMt::kPositionLabel, &CBlendMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(CBlendMt::kAttributeLabel, &CBlendMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(CBlendMt::kStepsField, &CBlendMt::OnUpdateSteps)
    ON_NOTIFY(CXTPUnitEdit::kNotifyExecute, CBlendMt::kStepsField, &CBlendMt::OnStepsChanged)
    ON_UPDATE_COMMAND_UI(CBlendMt::kColourBlend, &CBlendMt::OnUpdateColourBlend)
    ON_NOTIFY(CBN_XTP_EXECUTE, CBlendMt::kColourBlend, &CBlendMt::OnColourBlendChanged)
END_MESSAGE_MAP()

CBlendMt::CBlendMt() = default;
CBlendMt::~CBlendMt() = default;

// ---- Context bar ----

void CBlendMt::BuildContextBar()
{
    AddContextBarControl(int(kToolCommand));
    AddContextBarControl(0);
    const CVantilDoc* document = GetDocument();
    // A keyframe animation gets no distribute button, and neither does a missing document. Other
    // animation documents get the animation variant of the command, and the rest get the plain
    // one.
    if (document && !document->IsKeyframeAnimation())
        AddContextBarControl(int(document->IsAnimation() ? kDistributeAnimation : kDistribute));
    for (const UINT id : {kConvertToGroup, kRemoveBlend, kRotateWithPath, kStepsLabel, kStepsField, kPositionLabel,
                          kPositionProfile, kAttributeLabel, kAttributeProfile, kColourLabel, kColourBlend})
        AddContextBarControl(int(id));
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kBlendHelpTopic);
}

void CBlendMt::InitContextBarControl(CXTPControl* control)
{
    CBaseMt::InitContextBarControl(control);
    // Profile buttons and the colour list are told apart by control type first and by id second,
    // so other controls of the same types are left as the base set them up.
    if (auto* button = dynamic_cast<XtpPopupProfileButton*>(control)) {
        const UINT id = UINT(control->GetID());
        if (id == kPositionProfile || id == kAttributeProfile) {
            button->SetCurve(GetDefaultProfile(id));
            // Clearing first keeps the presets from piling up when the same button is initialised
            // again.
            button->ClearPresets();
            // The preset list is a temporary that lasts until the loop ends, so the pointers
            // handed out here are not valid afterwards.
            for (const auto& preset : GetProfilePresets())
                button->AddPreset(preset.get());
        }
        return;
    }
    auto* combo = dynamic_cast<CXTPControlComboBox*>(control);
    if (!combo || control->GetID() != int(kColourBlend))
        return;
    // The strings are loaded only into an empty list, so a repeated call does not add them twice.
    // Their order has to match the colour mode numbers, because the selected index is used as the
    // mode.
    if (combo->GetCount() == 0) {
        for (const unsigned text : kColourModeTexts)
            combo->AddString(LoadResString(text));
    }
    combo->SetCurSel(m_defaultColourBlend);
}

std::vector<std::unique_ptr<O2DDblCurve>> CBlendMt::GetProfilePresets()
{
    // Slow, slower, even, fast and faster towards the end, each a smooth curve through one middle point.
    std::vector<std::unique_ptr<O2DDblCurve>> presets;
    for (const double middle : {0.4, 0.2, -1.0, 0.6, 0.8}) {
        std::vector<O2DDblPoint> nodes{{0.0, 0.0}, {1.0, 1.0}};
        // The negative value marks the even preset, which keeps just its two end nodes. For 0.4
        // the nodes are (0, 0), (0.5, 0.4) and (1, 1): halfway along, the blend has covered only
        // 40 percent.
        if (middle >= 0.0)
            nodes.insert(nodes.begin() + 1, O2DDblPoint{0.5, middle});
        presets.push_back(std::make_unique<O2DDblCurve>(OrvexUiGdi::CProfileWnd::CurveThrough(nodes)));
    }
    return presets;
}

void CBlendMt::OnUpdateDisabled(CCmdUI* ui)
{
    ui->Enable(FALSE);
}

void CBlendMt::OnUpdateEnabled(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

void CBlendMt::OnUpdateDistribute(CCmdUI* ui)
{
    ui->Enable(CCmdBlendOverSpreads::CanDistribute(GetSelection()) ? TRUE : FALSE);
}

void CBlendMt::OnDistribute()
{
    DistributeBlend();
}

bool CBlendMt::DistributeBlend()
{
    return CCmdBlendOverSpreads::Distribute(GetDocument(), GetSelection());
}

void CBlendMt::OnUpdateRemoveBlend(CCmdUI* ui)
{
    ui->Enable(selectedBlend() ? TRUE : FALSE);
}

void CBlendMt::OnRemoveBlend()
{
    CVantilDoc* document = GetDocument();
    // The condition that enables the button is tested again here, so the handler does nothing if
    // it is called without a single selected blend.
    if (document && selectedBlend())
        document->DoCommand(MakePtr<CCmdBlendRemove>(document), GetSelection());
}

void CBlendMt::OnUpdateConvertToGroup(CCmdUI* ui)
{
    ui->Enable(CCmdConvertToEditableShape::AllBlends(GetSelection()) ? TRUE : FALSE);
}

void CBlendMt::OnConvertToGroup()
{
    CVantilDoc* document = GetDocument();
    if (document && CCmdConvertToEditableShape::AllBlends(GetSelection()))
        document->DoCommand(MakePtr<CCmdConvertToEditableShape>(document, GetSelectionSpreadIndex()), GetSelection());
}

void CBlendMt::OnUpdateRotateWithPath(CCmdUI* ui)
{
    const CPtr<CBlendDo> blend = selectedBlend();
    // The check mark follows the blend's edit group, not m_currentGroup, so the two must be kept
    // in step; selectAt does that by setting both when a group is hit.
    const CPtr<CBlendGroup> group = blend ? blend->GetEditGroup() : nullptr;
    ui->Enable(group ? TRUE : FALSE);
    ui->SetCheck(group && group->GetRotateWithPath() ? 1 : 0);
}

void CBlendMt::OnRotateWithPath()
{
    CVantilDoc* document = GetDocument();
    if (document && selectedBlend())
        document->DoCommand(MakePtr<CCmdBlendRotateWithPath>(document, -1), GetSelection());
}

void CBlendMt::OnUpdateSteps(CCmdUI* ui)
{
    ui->Enable(TRUE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    // While the user is typing in the field it is left alone, otherwise the update would overwrite
    // the unfinished number.
    if (!edit || edit->HasFocus())
        return;
    const CPtr<CBlendGroup> group = GetCurrentGroup();
    const CPreferences* preferences = CPreferences::Instance();
    // The number shown is the current group's count, else the preference for new blends, else 6 if
    // there are no preferences. BlendObjects uses the same fallback of 6.
    const int steps = group ? group->GetSteps() : preferences ? preferences->GetBlendSteps() : 6;
    edit->SetValue(OCUnit(steps, edit->GetOutputUnit()), true);
}

void CBlendMt::OnStepsChanged(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    OCUnit value;
    // A field whose text gives no valid value changes nothing.
    if (!edit || !edit->GetUnitCtrl() || !edit->GetUnitCtrl()->GetValue(value))
        return;
    // The value is read in the field's own output unit, the same one OnUpdateSteps writes it in.
    // The cast drops a fraction, so 7.9 becomes 7, and ApplySteps then limits the range.
    ApplySteps(int(value.GetValue(edit->GetOutputUnit().type)));
    // Giving the focus back to the view also lets OnUpdateSteps refresh the field again, which
    // shows the limited value if the entry was out of range.
    if (CVantilView* view = GetView())
        view->SetFocus();
}

void CBlendMt::OnUpdateColourBlend(CCmdUI* ui)
{
    ui->Enable(TRUE);
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(ui));
    // An open list is not touched, so the entry the user is pointing at does not jump back.
    if (!combo || combo->GetDroppedState())
        return;
    const CPtr<CBlendGroup> group = GetCurrentGroup();
    const int mode = group ? group->GetColourBlend() : m_defaultColourBlend;
    if (combo->GetCurSel() != mode)
        combo->SetCurSel(mode);
}

void CBlendMt::OnColourBlendChanged(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* combo = record ? dynamic_cast<CXTPControlComboBox*>(record->pControl) : nullptr;
    // A negative index means that no entry is selected, and there is then no mode to apply.
    if (combo && combo->GetCurSel() >= 0)
        ApplyColourBlend(combo->GetCurSel());
}

namespace {

const O2DDblCurve* groupProfile(const CBlendGroup& group, UINT profileId)
{
    // Any id other than the position one yields the attribute profile, so callers must pass one of
    // the two profile ids.
    return profileId == CBlendMt::kPositionProfile ? group.GetPositionProfile() : group.GetAttributeProfile();
}

bool sameProfile(const O2DDblCurve* a, const O2DDblCurve* b)
{
    // Null stands for no profile: two nulls are equal and a null differs from any curve. Two
    // curves are compared by content, not by address.
    if (!a || !b)
        return a == b;
    return *a == *b;
}

} // namespace

// The buttons show the current group's profiles, or without a group those new blends take.
void CBlendMt::OnUpdateProfile(CCmdUI* ui)
{
    const CPtr<CBlendGroup> group = GetCurrentGroup();
    ui->Enable(TRUE);
    auto* button = dynamic_cast<XtpPopupProfileButton*>(CXTPControl::FromUI(ui));
    // While the popup is open the button keeps its curve, so an edit in progress is not replaced
    // by the stored one.
    if (!button || button->GetPopup())
        return;
    const UINT id = UINT(ui->m_nID);
    const O2DDblCurve* profile = group ? groupProfile(*group, id) : GetDefaultProfile(id);
    // Setting the curve only when it differs avoids needless work, as update handlers run often.
    if (!sameProfile(button->GetCurve(), profile))
        button->SetCurve(profile);
}

void CBlendMt::OnPositionProfileAccepted(NMHDR* header, LRESULT*)
{
    profileAccepted(kPositionProfile, header);
}

void CBlendMt::OnAttributeProfileAccepted(NMHDR* header, LRESULT*)
{
    profileAccepted(kAttributeProfile, header);
}

void CBlendMt::profileAccepted(UINT profileId, NMHDR* header)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* button = record ? dynamic_cast<const XtpPopupProfileButton*>(record->pControl) : nullptr;
    if (button)
        ApplyProfile(profileId, button->GetCurve());
}

const O2DDblCurve* CBlendMt::GetDefaultProfile(UINT profileId) const
{
    // The tool keeps ownership, and the pointer is good only until ApplyProfile replaces that
    // default. It may be null.
    return profileId == kPositionProfile ? m_defaultPositionProfile.get() : m_defaultAttributeProfile.get();
}

bool CBlendMt::ApplyProfile(UINT profileId, const O2DDblCurve* profile)
{
    if (profileId != kPositionProfile && profileId != kAttributeProfile)
        return false;
    const CPtr<CBlendGroup> group = GetCurrentGroup();
    const CPreferences* preferences = CPreferences::Instance();
    // The default for new blends changes when no group is current, or as well as the group when
    // the preferences ask for synchronised defaults. The curve is cloned because the caller keeps
    // its own.
    if (!group || (preferences && preferences->GetSynchronizeDefaults()))
        (profileId == kPositionProfile ? m_defaultPositionProfile : m_defaultAttributeProfile) =
            profile ? profile->Clone() : nullptr;
    const CPtr<CBlendDo> blend = selectedBlend();
    CVantilDoc* document = GetDocument();
    // Without a group the result is false even though the default has just been stored; the return
    // value tells only whether a document command succeeded. An unchanged profile stops here too,
    // so it leaves no empty undo step.
    if (!group || !blend || !document || sameProfile(groupProfile(*group, profileId), profile))
        return false;
    const int kind = profileId == kPositionProfile ? CCmdBlendEdit::PositionProfile : CCmdBlendEdit::AttributeProfile;
    // The command names the group by the positions of its start and end objects within the blend
    // rather than by a pointer to the group.
    auto command = MakePtr<CCmdBlendEdit>(kind, document, blend, blend->IndexOf(group->GetStartObject().get()),
                                          blend->IndexOf(group->GetEndObject().get()), 0, GetSelectionSpreadIndex());
    command->SetProfile(profile ? profile->Clone() : nullptr);
    return document->DoCommand(command);
}

// ---- Settings ----

CPtr<CBlendDo> CBlendMt::selectedBlend() const
{
    const CSelection* selection = GetSelection();
    // Requiring exactly one object also makes front() valid below. A single object that is not a
    // blend gives null through the cast.
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return CPtr<CBlendDo>(dynamic_cast<CBlendDo*>(selection->GetObjects().front().get()));
}

CPtr<CBlendGroup> CBlendMt::GetCurrentGroup() const
{
    const CPtr<CBlendDo> blend = selectedBlend();
    if (!blend)
        return nullptr;
    const std::vector<CPtr<CBlendGroup>> groups = blend->GetGroups();
    // The remembered group is trusted only if the selected blend still contains it, since the
    // selection may have moved on or the group may be gone. Otherwise the blend's own edit group
    // is used. A non-null result implies that selectedBlend is non-null too, and ApplySteps and
    // ApplyColourBlend rely on that.
    if (m_currentGroup && std::find(groups.begin(), groups.end(), m_currentGroup) != groups.end())
        return m_currentGroup;
    return blend->GetEditGroup();
}

void CBlendMt::ApplySteps(int steps)
{
    steps = std::clamp(steps, 0, kMaxSteps);
    const CPtr<CBlendGroup> group = GetCurrentGroup();
    CPreferences* preferences = CPreferences::Instance();
    if (group) {
        // No null test is needed here, because GetCurrentGroup returns a group only when one blend
        // is selected.
        const CPtr<CBlendDo> blend = selectedBlend();
        CVantilDoc* document = GetDocument();
        const int start = blend->IndexOf(group->GetStartObject().get());
        const int end = blend->IndexOf(group->GetEndObject().get());
        // An unchanged count issues no command, so leaving the field without an edit adds nothing
        // to the undo history.
        if (document && group->GetSteps() != steps)
            document->DoCommand(MakePtr<CCmdBlendEdit>(CCmdBlendEdit::Steps, document, blend, start, end, steps,
                                                       GetSelectionSpreadIndex()));
    }
    // With a group current and synchronising off, entering 10 changes that group alone. With no
    // group, the 10 becomes the preference that the next blend starts from.
    if (preferences && (!group || preferences->GetSynchronizeDefaults()))
        preferences->SetBlendSteps(steps);
}

void CBlendMt::ApplyColourBlend(int mode)
{
    // The range covers the five entries of kColourModeTexts, and anything else is ignored rather
    // than limited.
    if (mode < 0 || mode > 4)
        return;
    const CPtr<CBlendGroup> group = GetCurrentGroup();
    if (!group) {
        // Unlike steps and profiles, the colour default is stored only when no group is current;
        // the synchronise preference plays no part here.
        m_defaultColourBlend = mode;
        return;
    }
    const CPtr<CBlendDo> blend = selectedBlend();
    CVantilDoc* document = GetDocument();
    if (!document || group->GetColourBlend() == mode)
        return;
    auto command = MakePtr<CCmdBlendEdit>(CCmdBlendEdit::ColourBlend, document, blend,
                                          blend->IndexOf(group->GetStartObject().get()),
                                          blend->IndexOf(group->GetEndObject().get()), 0, GetSelectionSpreadIndex());
    command->SetColourBlend(mode);
    document->DoCommand(command);
}

// ---- Blending ----

bool CBlendMt::BlendObjects(const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end, int spreadIndex)
{
    CVantilDoc* document = GetDocument();
    if (!document || !start || !end || start == end)
        return false;
    // Two ends with different lock states must be made alike before they can be blended. If the
    // user turns the question down, nothing is blended.
    if (isLocked(*start) != isLocked(*end) && !settleLocks(start, end, spreadIndex))
        return false;
    const CPreferences* preferences = CPreferences::Instance();
    // The preference is limited again here, so a stored value outside 0 to kMaxSteps cannot reach
    // the command.
    const int steps = std::clamp(preferences ? preferences->GetBlendSteps() : 6, 0, kMaxSteps);
    CBlendDo* startBlend = parentBlendOf(*start);
    // When both ends are key objects of one blend, that blend gains a group between them instead
    // of being nested in a new blend.
    if (startBlend && startBlend == parentBlendOf(*end)) {
        const int d = startBlend->IndexOf(start.get());
        const int f = startBlend->IndexOf(end.get());
        // Both directions are checked, so a pair that is already joined from f to d is not joined
        // again from d to f.
        if (startBlend->HasGroup(d, f) || startBlend->HasGroup(f, d))
            return false;
        auto command = MakePtr<CCmdBlendEdit>(CCmdBlendEdit::AddGroup, document, CPtr<CBlendDo>(startBlend), d, f,
                                              steps, spreadIndex);
        command->SetColourBlend(m_defaultColourBlend);
        const bool done = document->DoCommand(command);
        // The blend's edit group becomes current so that the bar goes on to edit it. This also
        // runs when the command fails, and then picks up whichever group the blend had.
        m_currentGroup = startBlend->GetEditGroup();
        return done;
    }
    auto command = MakePtr<CCmdBlendObjects>(steps, start, end, document, spreadIndex, m_defaultColourBlend);
    // The new blend gets clones, so the tool's defaults can change later without touching it. The
    // branch above passes on only the colour mode.
    command->SetProfiles(m_defaultPositionProfile ? m_defaultPositionProfile->Clone() : nullptr,
                         m_defaultAttributeProfile ? m_defaultAttributeProfile->Clone() : nullptr);
    const bool done = document->DoCommand(command);
    // The result is found through the selection: if a single blend is selected after the command,
    // its edit group becomes the current one.
    if (const CPtr<CBlendDo> blend = selectedBlend())
        m_currentGroup = blend->GetEditGroup();
    return done;
}

bool CBlendMt::settleLocks(const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end, int spreadIndex)
{
    CLockMessage question;
    const int answer = question.DoModal();
    // Any answer other than the two lock choices counts as a refusal and stops the blend.
    if (answer != CLockMessage::kLockAllId && answer != CLockMessage::kUnlockAllId)
        return false;
    // The lock commands work on the selection: both ends go into it, so that both come out alike.
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    if (!selection || !document)
        return false;
    {
        // The scope covers both selection changes and closes before the lock command is sent, so
        // the command meets a finished selection.
        const CDocChangeScope scope(document);
        selection->SelectOnlyOnSpread(start, spreadIndex);
        selection->AddObjectOnSpread(end, spreadIndex);
    }
    SendMainFrameCommand(answer == CLockMessage::kLockAllId ? kCmdLockPosition : kCmdUnlockPosition);
    return true;
}

// ---- Mouse ----

CPtr<CBaseDo> CBlendMt::pickAt(const CPoint& tile, int& spread, const CBaseDo* excluded) const
{
    CVantilView* view = GetView();
    if (!view)
        return nullptr;
    std::vector<CPtr<CBaseDo>> hits;
    // The hit test also sets spread, and a negative value afterwards means the point lies on no
    // spread. Callers use the updated spread along with the result.
    view->HitTestPoint(spread, hits, tile);
    if (spread < 0)
        return nullptr;
    CPoint at = tile;
    GetTileToSpreadTransform(spread, true).ApplyTo(at);
    // At a high zoom six pixels may convert to zero tile units, so the tolerance is kept at 1 or
    // more.
    const int tolerance = std::max(1, PixelsToTile(kPickPixels));
    const CBlendDo* excludedBlend = excluded ? parentBlendOf(*excluded) : nullptr;
    for (const CPtr<CBaseDo>& hit : hits) {
        // The excluded object is skipped rather than ending the search, so an object stacked with
        // it can still be found.
        if (!hit || hit->IsWebObject() || hit.get() == excluded)
            continue;
        auto* blend = dynamic_cast<CBlendDo*>(hit.get());
        if (!blend)
            return hit;
        // Inside a blend, a key object near the point is preferred to the blend as a whole. If
        // that key is the excluded one the search ends with nothing, so the pointer resting on the
        // start object offers no end.
        if (CPtr<CBaseDo> key = blend->FindChildAt(at, tolerance))
            return key.get() == excluded ? nullptr : key;
        // The steps of the blend the drag started in are not a place to end.
        if (blend != excludedBlend)
            return hit;
    }
    return nullptr;
}

void CBlendMt::selectAt(const CPtr<CBaseDo>& picked, int spread, const CPoint& tile)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // A key object is not selected by itself: the blend that holds it is, so that the bar's group
    // settings apply.
    const CPtr<CBaseDo> holder = parentBlendOf(*picked) ? picked->GetParent() : picked;
    view->SelectObject(holder, spread, true);
    m_currentGroup = nullptr;
    auto* blend = dynamic_cast<CBlendDo*>(holder.get());
    if (!blend)
        return;
    // With a single group there is nothing to choose between, so the position of the press does
    // not matter.
    if (blend->GetGroupCount() == 1) {
        m_currentGroup = blend->GetFirstGroup();
        return;
    }
    CPoint at = tile;
    GetTileToSpreadTransform(spread, true).ApplyTo(at);
    // With several groups, the one under the press becomes both the blend's edit group and the
    // current group. A press that hits none, for instance on a key object, falls back to the
    // existing edit group.
    if (const CPtr<CBlendGroup> group = blend->FindGroupAt(at, std::max(1, PixelsToTile(kPickPixels)))) {
        blend->SetEditGroup(group);
        m_currentGroup = group;
        return;
    }
    m_currentGroup = blend->GetEditGroup();
}

void CBlendMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    CBaseMt::HitTest(flags, point, feedback);
    if (GetHitMode() == HitMode::Pan)
        return;
    // Whatever hit mode the base tool found is dropped, except panning, so hovering does not
    // promise a move or resize. The drag mode is chosen at the press instead.
    SetHitMode(HitMode::None);
    feedback |= MouseFeedback::StatusText;
}

void CBlendMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (GetHitMode() == HitMode::Pan) {
        CBaseMt::OnButtonDown(flags, point);
        return;
    }
    int spread = -1;
    const CPtr<CBaseDo> picked = pressCandidate(point, spread);
    // A press on nothing usable forgets the start and the current group, and the base tool then
    // handles it as an ordinary press.
    if (!picked) {
        m_start = nullptr;
        m_currentGroup = nullptr;
        CBaseMt::OnButtonDown(flags, point);
        return;
    }
    selectAt(picked, spread, point);
    const CPoint anchor = anchorAt(*picked, point, spread);
    // The comparison saves refreshing the status text when the same object is pressed again at the
    // same anchor.
    if (picked != m_start || anchor != m_startAnchor || spread != m_dragSpread) {
        m_start = picked;
        m_startAnchor = anchor;
        m_dragSpread = spread;
        UpdateFeedback(MouseFeedback::StatusText);
    }
    // An end left over from an earlier drag must not survive, or a release without movement could
    // blend with it.
    m_end = nullptr;
    m_endAnchor = CPoint(-1, -1);
    BeginDragInMode(kHitBlendDrag, flags, point);
    // This comes after the drag has begun, because the snapshot also copies the drag's start and
    // current points.
    updateDrawn();
}

CPtr<CBaseDo> CBlendMt::pressCandidate(const CPoint& tile, int& spread)
{
    CVantilView* view = GetView();
    if (!view)
        return nullptr;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spread, hits, tile);
    // Null entries and web objects are removed first, so front() and the stepping below deal only
    // with objects that can be blended.
    std::erase_if(hits, [](const CPtr<CBaseDo>& hit) { return !hit || hit->IsWebObject(); });
    if (spread < 0 || hits.empty())
        return nullptr;
    const CSelection* selection = GetSelection();
    // Only a press on a selection can be a click that steps down through stacked objects.
    bool dragStart = true;
    if (selection && !selection->IsEmpty()) {
        // The wait blocks for at most kClickWaitMs to tell a click from a drag. A result of 0 or
        // kWaitMouseMoved counts as a drag, and any other as a click.
        const int answer = m_moveWait ? m_moveWait(view->GetWidget(), kClickWaitMs)
                                      : OCWaitForMouseMove(view->GetWidget(), kClickWaitMs);
        dragStart = answer == 0 || answer == kWaitMouseMoved;
    }
    CPtr<CBaseDo> candidate = hits.front();
    bool cycling = false;
    if (hits.size() >= 2 && selection && selection->GetCount() == 1) {
        // If the only selected object is among the hits, the next one below it is taken, wrapping
        // at the bottom. With hits A, B and C, a click with B selected gives C, and with C
        // selected it gives A.
        const auto at = std::find(hits.begin(), hits.end(), selection->GetObjects().front());
        if (at != hits.end()) {
            const auto below = std::next(at);
            candidate = below == hits.end() ? hits.front() : *below;
            cycling = true;
        }
    }
    if (auto* blend = dynamic_cast<CBlendDo*>(candidate.get())) {
        CPoint at = tile;
        GetTileToSpreadTransform(spread, true).ApplyTo(at);
        // A key object under the pointer replaces its blend and ends the stepping, so a drag that
        // starts on it blends from the key object and not from the selected one.
        if (CPtr<CBaseDo> key = blend->FindChildAt(at, std::max(1, PixelsToTile(kPickPixels)))) {
            candidate = key;
            cycling = false;
        }
    }
    // A drag from a selected object blends from it rather than from the one below.
    if (cycling && dragStart)
        return selection->GetObjects().front();
    return candidate;
}

void CBlendMt::SetMoveWait(MoveWait wait)
{
    // A wait set here replaces OCWaitForMouseMove in pressCandidate, and an empty one brings the
    // standard wait back.
    m_moveWait = std::move(wait);
}

CPoint CBlendMt::anchorAt(const CBaseDo& object, const CPoint& tile, int spread) const
{
    CPoint at = tile;
    GetTileToSpreadTransform(spread, true).ApplyTo(at);
    return GetAnchorPoint(object, at);
}

CPoint CBlendMt::GetAnchorPoint(const CBaseDo& object, const CPoint& spreadPoint) const
{
    const CRect bounds = const_cast<CBaseDo&>(object).GetBounds();
    // The anchor is the outline point nearest to a reference, which is either the pointer or the
    // bottom left corner of the bounds. The point must already be in spread coordinates, as
    // anchorAt arranges.
    const CPoint reference = m_anchorAtPointer ? spreadPoint : CPoint(bounds.left, bounds.bottom);
    DrawObjectList curves;
    const_cast<CBaseDo&>(object).ConvertToCurves(curves);
    // An object that yields no curves keeps the reference itself as its anchor, so the caller gets
    // a usable point in that case too.
    CPoint anchor = reference;
    double best = std::numeric_limits<double>::max();
    for (const CPtr<CBaseDo>& converted : curves) {
        const auto* curve = dynamic_cast<const CPolyCurveDo*>(converted.get());
        if (!curve)
            continue;
        const CPtr<O2DPolyCurve> placed = curve->GetTransformedCurves();
        // The null test sits in the loop condition, so a curve object without placed curves is
        // passed over.
        for (int i = 0; placed && i < placed->GetSize(); ++i) {
            const O2DCurve& sub = placed->GetAt(i);
            const int nearest = sub.FindClosestOnCurvePoint(reference);
            if (nearest < 0)
                continue;
            const CPoint p = sub.GetPoint(nearest);
            // The difference is taken in double because squared integer distances could overflow.
            // Squared values are enough for comparing, so no root is needed.
            const double dx = double(p.x) - reference.x;
            const double dy = double(p.y) - reference.y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                anchor = p;
            }
        }
    }
    return anchor;
}

// ---- Overlay ----

void CBlendMt::updateDrawn()
{
    // The snapshot is built before the lock is taken and then swapped in. The old contents end up
    // in this local, which is destroyed after the lock is released, so no object is let go while
    // the lock is held.
    Drawn drawn{m_start, m_end, GetDragStart(), GetDragCurrent(), m_dragSpread};
    std::lock_guard lock(GetToolLock());
    std::swap(m_drawn, drawn);
}

CRect CBlendMt::GetFeedbackBounds() const
{
    CRect bounds = CBaseMt::GetFeedbackBounds();
    Drawn drawn;
    {
        // Copying under the lock gives one consistent set of objects and points, and the slower
        // work below runs without holding it.
        std::lock_guard lock(GetToolLock());
        drawn = m_drawn;
    }
    // Outside a drag the area covers the squares that RenderHandlesAndButtons draws. During a drag
    // it covers the line and the highlighted objects instead.
    if (!drawn.start || drawn.spread < 0) {
        for (const CRect& handle : groupHandleRects())
            bounds = UnionOf(bounds, handle);
        return bounds;
    }
    const CPreferences* preferences = CPreferences::Instance();
    const int nodeSize = preferences && preferences->GetNodeSize() > 1 ? preferences->GetNodeSize() : kDefaultNodeSize;
    CRect line(drawn.lineStart, drawn.lineEnd);
    line.NormalizeRect();
    // The margin is the full node size although the end circles reach only half of it, which
    // leaves room for their outlines.
    line.InflateRect(PixelsToTile(nodeSize), PixelsToTile(nodeSize));
    bounds = UnionOf(bounds, line);
    const O2DLtGeneral toTile = GetSpreadToTileTransform(drawn.spread, true);
    for (const CPtr<CBaseDo>& object : {drawn.start, drawn.end}) {
        // An object that no longer belongs to a layer is left out, since it has no place on the
        // page to repaint.
        if (!object || !object->GetLayerLink())
            continue;
        CRect r = object->GetBounds();
        toTile.ApplyToMaxRect(r);
        r.NormalizeRect();
        // Five pixels of margin are enough to take in the highlight frame, which drawHighlight
        // puts about half a pixel outside the bounds with a pen of 1.5 pixels.
        r.InflateRect(PixelsToTile(5), PixelsToTile(5));
        bounds = UnionOf(bounds, r);
    }
    return bounds;
}

void CBlendMt::drawHighlight(OrvexGDI::CAlphaBitmapRC& context, const CBaseDo& object, const O2DLtGeneral& toTile) const
{
    CRect r = const_cast<CBaseDo&>(object).GetBounds();
    toTile.ApplyToMaxRect(r);
    r.NormalizeRect();
    const int half = PixelsToTile(1) / 2;
    r.InflateRect(half, half);
    const COLORREF colour = GetLayerHighlightColour();
    // The pen and brush apply for as long as these session objects live, so both must stay in
    // scope until the rectangle has been drawn.
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(colour, BYTE(127), std::round(1.5 * PixelsToTile(1))));
    OrvexGDI::CBrushSession brush(context, MakePtr<CGDIBrush>(colour, BYTE(16)));
    context.Rectangle(r);
}

// The drag's overlay: both objects lit, and a dashed line from a white circle at the press to a black one at
// the pointer.
void CBlendMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    Drawn drawn;
    {
        std::lock_guard lock(GetToolLock());
        drawn = m_drawn;
    }
    if (!context || !drawn.start || drawn.spread < 0)
        return;
    const O2DLtGeneral toTile = GetSpreadToTileTransform(drawn.spread, true);
    drawHighlight(*context, *drawn.start, toTile);
    // Before the pointer has moved only the start object is lit. There is no line to draw yet and
    // no end to show.
    if (drawn.lineStart == drawn.lineEnd)
        return;
    if (drawn.end)
        drawHighlight(*context, *drawn.end, toTile);
    const COLORREF colour = GetLayerHighlightColour();
    // The pixel size is kept at 1 or more, so the pens and the dash lengths do not shrink to zero
    // at a high zoom.
    const double px = std::max(1, PixelsToTile(1));
    {
        auto dashed = MakePtr<CGDIPen>(colour, BYTE(127), px);
        dashed->SetDashes({3 * px, 3 * px});
        // The block ends the dashed pen before the solid one for the circles is selected.
        OrvexGDI::CPenSession pen(*context, dashed);
        const POINT line[] = {drawn.lineStart, drawn.lineEnd};
        context->PolyLine(line, 2);
    }
    const CPreferences* preferences = CPreferences::Instance();
    const int nodeSize = preferences && preferences->GetNodeSize() > 1 ? preferences->GetNodeSize() : kDefaultNodeSize;
    // The node size is used as a diameter here: 8 pixels give circles with a radius of 4.
    const int radius = std::max(1, PixelsToTile(nodeSize) / 2);
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(colour, BYTE(255), px));
    const auto circle = [radius](const CPoint& c) { return CRect(c.x - radius, c.y - radius, c.x + radius, c.y + radius); };
    {
        OrvexGDI::CBrushSession white(*context, MakePtr<CGDIBrush>(RGB(255, 255, 255), BYTE(255)));
        context->Ellipse(circle(drawn.lineStart));
    }
    OrvexGDI::CBrushSession black(*context, MakePtr<CGDIBrush>(RGB(0, 0, 0), BYTE(255)));
    // The pointer's circle is drawn last, so it lies on top when the two overlap on a short drag.
    context->Ellipse(circle(drawn.lineEnd));
}

std::vector<CRect> CBlendMt::groupHandleRects() const
{
    const CPtr<CBlendGroup> group = GetCurrentGroup();
    if (!group)
        return {};
    const CPtr<CBaseDo> start = group->GetStartObject();
    const CPtr<CBaseDo> end = group->GetEndObject();
    if (!OC_VERIFY(start && end))
        return {};
    const CPreferences* preferences = CPreferences::Instance();
    const int nodeSize = preferences && preferences->GetNodeSize() > 1 ? preferences->GetNodeSize() : kDefaultNodeSize;
    // Here the node size is the distance from the centre to each side, so a setting of 8 gives
    // squares 16 pixels wide, twice the size of the drag's circles.
    const int reach = std::max(1, PixelsToTile(nodeSize));
    const O2DLtGeneral toTile = GetSpreadToTileTransform(GetSelectionSpreadIndex(), true);
    std::vector<CRect> squares;
    for (const CPtr<CBaseDo>& key : {start, end}) {
        const CRect bounds = key->GetBounds();
        // The centre is found in spread coordinates and only then converted, so the squares stay
        // upright and of equal size whatever the transform does to the bounds.
        CPoint centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        toTile.ApplyTo(centre);
        squares.emplace_back(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach);
    }
    return squares;
}

// Between drags the current group's two key objects are marked, so that a person sees which group the bar edits.
void CBlendMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    // The base draws first, so the group's squares lie above its handles.
    CBaseMt::RenderHandlesAndButtons(context);
    const std::vector<CRect> squares = groupHandleRects();
    if (!context || squares.empty())
        return;
    const double px = std::max(1, PixelsToTile(1));
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(128), px));
    OrvexGDI::CBrushSession white(*context, MakePtr<CGDIBrush>(RGB(255, 255, 255), BYTE(255)));
    for (const CRect& square : squares)
        context->Rectangle(square);
}

std::unique_ptr<CToolDrag> CBlendMt::MakeDrag(int hitMode)
{
    // This records whether the coming drag is one that selects. ResetDragState reads the flag and
    // clears it, and needs it to tell a chosen pair of objects from a leftover one.
    m_selectingDrag = hitMode == HitMode::Marquee || hitMode == HitMode::Lasso;
    if (hitMode == kHitBlendDrag)
        return std::make_unique<BlendDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

void CBlendMt::OnActivate()
{
    CBaseMt::OnActivate();
    // A blend runs between two objects: of several selected when the tool is chosen only the first stays. The
    // view also activates the tool again after each new selection (a marquee's, Select All's): that one stays.
    const bool afterNewSelection = std::exchange(m_selectionReplaced, false);
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    if (!afterNewSelection && document && selection && selection->GetCount() > 1) {
        const CDocChangeScope scope(document);
        const CPtr<CBaseDo> first = selection->GetObjects().front();
        selection->SelectOnlyOnSpread(first, selection->GetSpreadIndex());
    }
    // A blend that is already selected when the tool starts supplies the group the bar shows
    // first.
    if (const CPtr<CBlendDo> blend = selectedBlend())
        m_currentGroup = blend->GetEditGroup();
    m_start = nullptr;
    m_end = nullptr;
    m_dragSpread = -1;
    updateDrawn();
}

void CBlendMt::ResetDragState()
{
    CBaseMt::ResetDragState();
    m_start = nullptr;
    m_end = nullptr;
    // What a marquee or lasso selected is what the person asked for, two objects as much as one or three.
    const bool selected = std::exchange(m_selectingDrag, false);
    CSelection* selection = GetSelection();
    CVantilDoc* document = GetDocument();
    // Two selected objects that no marquee or lasso picked are deselected. settleLocks can leave
    // such a pair, because it selects both ends for the lock command.
    if (!selected && document && selection && selection->GetCount() == 2) {
        const CDocChangeScope scope(document);
        selection->RemoveAll();
    }
    updateDrawn();
    UpdateFeedback(MouseFeedback::StatusText);
}

void CBlendMt::OnSelectionReplaced()
{
    CBaseMt::OnSelectionReplaced();
    // The base is told first, and the flag then waits for the next OnActivate, which uses it to
    // leave the new selection whole.
    m_selectionReplaced = true;
}

void CBlendMt::OnDeactivate()
{
    // A flag left set would make the next real choice of the tool look like a mere new selection,
    // and several selected objects would then stay selected.
    m_selectionReplaced = false;
    m_currentGroup = nullptr;
    m_start = nullptr;
    m_end = nullptr;
    m_dragSpread = -1;
    // The snapshot is refreshed after the fields are cleared, so the overlay shows nothing of this
    // tool and keeps no reference to the drag's objects.
    updateDrawn();
    CBaseMt::OnDeactivate();
}

bool CBlendMt::GetCursor(HCURSOR& out) const
{
    if (IsPanning())
        return CBaseMt::GetCursor(out);
    out = LoadCursor(kBlendCursor);
    return true;
}

bool CBlendMt::GetStatusText(QString& out, SelectionFeedback&) const
{
    const CSelection* selection = GetSelection();
    // The cases run from most to least specific: both ends known, start known, nothing selected,
    // something selected. The texts are expanded before the names go in, so an object's name is
    // not itself expanded.
    if (m_start && m_end)
        out = withNames(OCVersionString::Expand(LoadResString(kEndText)),
                        {m_start->GetDisplayName(), m_end->GetDisplayName()});
    else if (m_start)
        out = withNames(OCVersionString::Expand(LoadResString(kStartText)), {m_start->GetDisplayName()});
    else if (!selection || selection->IsEmpty())
        out = OCVersionString::Expand(LoadResString(kIdleText));
    else
        out = OCVersionString::Expand(LoadResString(kBeginText));
    return true;
}
