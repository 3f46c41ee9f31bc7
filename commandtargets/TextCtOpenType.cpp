// CTextCt's font-feature commands: the items of the font-feature menu toggle a feature's alternate on the current
// text, the flyout's main part repeats the item last chosen, and the group entries are enabled while the font
// offers any of their alternates.
#include "commandtargets/TextCt.h"
#include "commands/StoryCommands.h"
#include "controls/OpenTypeFeatureControls.h"
#include "controls/XtpOpenTypeFeatureListButton.h"
#include "document/Selection.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/OpenTypeAtt.h"
#include "platform/uicore/CmdUI.h"

namespace otfeatures = OpenTypeFeatureControls;

std::optional<Lettrix::CGlyphAttsFlat> CTextCt::currentGlyphAtts() const
{
    const std::optional<Lettrix::CGlyphAttsRange> range = GetCurrentGlyphRange();
    if (!range || !range->GetReference())
        return std::nullopt;
    return range->GetReference()->GetFlat();
}

void CTextCt::ApplyOpenTypeFeature(UINT id)
{
    if (!otfeatures::FindFeatureRow(id))
        return;
    const std::optional<Lettrix::CGlyphAttsFlat> atts = currentGlyphAtts();
    CSelection* selection = GetSelection();
    if (!OC_VERIFY(atts && selection))
        return;
    const CPtr<Lettrix::COpenTypeAttDelta> change = otfeatures::BuildFeatureDelta(id, *atts);
    const CPtr<Lettrix::CGlyphAttsDelta> delta = Lettrix::Delta(Lettrix::GlyphAttFeatures, change.get());
    ApplySelectionGlyphDelta(*selection, *delta, false, LoadResString(kApplyStyleText), true);
}

void CTextCt::OnOpenTypeFeature(UINT id)
{
    m_openTypeFlyoutCommand = id;
    ApplyOpenTypeFeature(id);
}

void CTextCt::OnUpdateOpenTypeFeature(CCmdUI* cmdUI)
{
    const std::optional<Lettrix::CGlyphAttsFlat> atts = currentGlyphAtts();
    const otfeatures::FeatureCommandState state = otfeatures::UpdateFeatureCommand(cmdUI->m_nID, atts ? &*atts : nullptr);
    cmdUI->Enable(state.enabled);
    cmdUI->SetCheck(state.checked ? 1 : 0);
}

void CTextCt::OnOpenTypeFlyout()
{
    if (m_openTypeFlyoutCommand != 0)
        ApplyOpenTypeFeature(m_openTypeFlyoutCommand);
}

// Without a feature chosen yet the flyout's main part only opens its menu: enabled, unchecked.
void CTextCt::OnUpdateOpenTypeFlyout(CCmdUI* cmdUI)
{
    if (m_openTypeFlyoutCommand == 0) {
        cmdUI->Enable(TRUE);
        cmdUI->SetCheck(0);
        return;
    }
    const std::optional<Lettrix::CGlyphAttsFlat> atts = currentGlyphAtts();
    const otfeatures::FeatureCommandState state =
        otfeatures::UpdateFeatureCommand(m_openTypeFlyoutCommand, atts ? &*atts : nullptr);
    cmdUI->Enable(state.enabled);
    cmdUI->SetCheck(state.checked ? 1 : 0);
}

void CTextCt::OnUpdateOpenTypeGroup(CCmdUI* cmdUI)
{
    const otfeatures::OpenTypeFeatureRow* row = otfeatures::FindFeatureRow(cmdUI->m_nID);
    const std::optional<Lettrix::CGlyphAttsFlat> atts = currentGlyphAtts();
    // A group entry follows the text where it stands (on a tool bar, or while customising): it lays its items
    // out again when the text changed, and enables itself.
    if (auto* group = dynamic_cast<XtpOpenTypeFeatureListButton*>(CXTPControl::FromUI(cmdUI))) {
        group->Rebuild(atts ? &*atts : nullptr);
        return;
    }
    cmdUI->Enable(row && atts && !otfeatures::CollectFeatures(*row, &*atts).empty());
}

// A group entry's menu is opening: it lays out the alternates of the text's font.
void CTextCt::OnOpenTypeGroupPopup(UINT, NMHDR* header, LRESULT*)
{
    auto* record = reinterpret_cast<NMXTPCONTROL*>(header);
    auto* group = record ? dynamic_cast<XtpOpenTypeFeatureListButton*>(record->pControl) : nullptr;
    if (!group)
        return;
    const std::optional<Lettrix::CGlyphAttsFlat> atts = currentGlyphAtts();
    group->Rebuild(atts ? &*atts : nullptr);
}
