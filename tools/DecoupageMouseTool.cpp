/*
 * Builds the context bars of the two decoupage tools and keeps the choice of layer end that edits
 * address. The Edit button of DecoupageSelectMouseTool switches the view to DecoupageMouseTool,
 * which reads the choice from the user settings on activation and writes it back on deactivation.
 * In between, m_layerSelector holds it: OnLayerChosen sets it from the combo box and
 * OnUpdateLayerCombo brings the box into line with it. One index from 0 to 2 serves as combo row,
 * stored setting and selector.
 */
#include "tools/DecoupageMouseTool.h"

#include "decor/DecoupageDrawObject.h"
#include "decor/EditDecoupageCommand.h"
#include "document/Selection.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"

namespace {

// The decoupage controls of both tools' context bars, in bar order (0 starts a group).
constexpr int kDecoupageRemove = 2246;
constexpr int kDecoupageBarMiddle[] = {0, 2254, 2313, 2314, 0, 2290, 0, 2252, 2253, 0, 2251, 0};
constexpr int kDecoupageLayout = 2259;
constexpr int kDecoupageConvertToCurves = 32845;
constexpr int kDecoupageStampMode = 2226;
constexpr int kDecoupageStampModeOn = 40052;
// The position in this array becomes the combo row and thus the selector, so reordering it would
// change which layers a choice edits.
const unsigned kLayerNames[] = {12323, 12324, 12322};   // Bottom Layer, Top Layer, All Layers

int StampModeCommandOf(const CVantilView* view)
{
    // Without a view the plain stamp mode command is used.
    return view && view->IsCurrentToolOfClass(QStringLiteral("StampMouseTool")) ? kDecoupageStampModeOn
                                                                                : kDecoupageStampMode;
}

CXTPControlComboBox* DecoupageComboOf(CCmdUI* cmdUI)
{
    return dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(cmdUI));
}

} // namespace

// ---- DecoupageSelectMouseTool ----

BEGIN_MESSAGE_MAP(DecoupageSelectMouseTool, CSelectMt)
    ON_COMMAND(DecoupageSelectMouseTool::kEditButton, &DecoupageSelectMouseTool::OnEdit)
END_MESSAGE_MAP()

std::vector<int> DecoupageSelectMouseTool::BuildContextBarCommands(int*) const
{
    std::vector<int> commands = {kDecoupageRemove};
    commands.insert(commands.end(), std::begin(kDecoupageBarMiddle), std::end(kDecoupageBarMiddle));
    commands.insert(commands.end(), {kDecoupageLayout, kDecoupageConvertToCurves, 0, StampModeCommandOf(GetView())});
    return commands;
}

void DecoupageSelectMouseTool::AddCanvasButtons(std::vector<int>& captions, std::vector<int>&, bool after)
{
    // Only the pass with after false adds the button, so it appears once.
    if (!after)
        captions.push_back(kEditButton);
}

void DecoupageSelectMouseTool::OnEdit()
{
    if (CVantilView* view = GetView())
        view->SetMouseToolByClass(QStringLiteral("DecoupageMouseTool"), true);
}

// ---- DecoupageMouseTool ----

BEGIN_MESSAGE_MAP(DecoupageMouseTool, CSelectMt)
    ON_NOTIFY(CBN_XTP_EXECUTE, DecoupageMouseTool::kLayerCombo, &DecoupageMouseTool::OnLayerChosen)
    ON_UPDATE_COMMAND_UI(DecoupageMouseTool::kLayerCombo, &DecoupageMouseTool::OnUpdateLayerCombo)
END_MESSAGE_MAP()

std::vector<int> DecoupageMouseTool::BuildContextBarCommands(int*) const
{
    std::vector<int> commands = {kToolCommand, kDecoupageRemove};
    commands.insert(commands.end(), std::begin(kDecoupageBarMiddle), std::end(kDecoupageBarMiddle));
    commands.insert(commands.end(), {kLayerCombo, 0, kDecoupageLayout, kDecoupageConvertToCurves});
    return commands;
}

bool DecoupageMouseTool::AdaptToSelection()
{
    const CSelection* current = GetSelection();
    if (!current || current->IsEmpty())
        return CSelectMt::AdaptToSelection();
    // Any selection keeps the tool, even one without a sheet; the handles and the combo box test
    // for a sheet themselves.
    return true;
}

int DecoupageMouseTool::ReadStoredLayerSelector()
{
    // Without a settings registry the choice is 2, all layers.
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    const int stored = settings ? settings->GetInt(QStringLiteral("Preferences"),
                                                   QStringLiteral("Decoupage Selected Layer"), 2)
                                : 2;
    return stored >= 0 && stored <= 2 ? stored : 2;
}

void DecoupageMouseTool::SetLayerSelector(int selector)
{
    // Also catches the -1 a combo box reports when no row is chosen, which becomes 2.
    m_layerSelector = selector >= 0 && selector <= 2 ? selector : 2;
    // Handle positions depend on the selected end, so they must be drawn again.
    RedrawFeedbackIfIdle();
}

void DecoupageMouseTool::OnActivate()
{
    CSelectMt::OnActivate();
    m_layerSelector = ReadStoredLayerSelector();
}

void DecoupageMouseTool::OnDeactivate()
{
    CSelectMt::OnDeactivate();
    if (OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        settings->Set(QStringLiteral("Preferences"), QStringLiteral("Decoupage Selected Layer"), m_layerSelector);
}

void DecoupageMouseTool::OnLayerChosen(NMHDR* header, LRESULT*)
{
    auto* notice = reinterpret_cast<NMXTPCONTROL*>(header);
    auto* combo = notice ? dynamic_cast<CXTPControlComboBox*>(notice->pControl) : nullptr;
    // A notice from any other kind of control is ignored.
    if (combo)
        SetLayerSelector(combo->GetCurSel());
}

void DecoupageMouseTool::OnUpdateLayerCombo(CCmdUI* cmdUI)
{
    const CSelection* current = GetSelection();
    cmdUI->Enable(current && !SelectedDecoupages(*current).empty());
    CXTPControlComboBox* combo = DecoupageComboOf(cmdUI);
    if (!combo)
        return;
    // Filled on the first update only; this handler runs repeatedly and would otherwise add the
    // names again each time.
    if (combo->GetCount() == 0) {
        for (const unsigned name : kLayerNames)
            combo->AddString(LoadResString(name));
    }
    // An open list is left alone, so that an update doesn't move the row the user is about to
    // pick.
    if (!combo->GetDroppedState() && combo->GetCurSel() != m_layerSelector)
        combo->SetCurSel(m_layerSelector);
}
