/*
 * Runs the select and delete commands for the composition guides and works out when those commands
 * and the two guide switches are enabled or checked. Both select commands take one path: FindGuide
 * looks the guide up, selectAlone makes it the sole selection and then changes the mouse tool. The
 * update handlers read the layer again at each call, because the class keeps no state of its own.
 * The thirds and divine variants differ by template argument, so a change in a shared helper
 * reaches both.
 */
#include "commandtargets/DesignToolCt.h"

#include "commands/CmdDelete.h"
#include "commands/SoloModeManager.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/DesignGuideLayer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/DivineDo.h"
#include "objects/ThirdsDo.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"

// The three delete ids share one pair of handlers. ON_COMMAND passes no id, so OnDelete cannot
// tell which of them was chosen.
BEGIN_MESSAGE_MAP(CDesignToolCt, CBaseCt)
    ON_COMMAND(CDesignToolCt::kSelectThirds, &CDesignToolCt::OnSelectThirds)
    ON_COMMAND(CDesignToolCt::kSelectDivine, &CDesignToolCt::OnSelectDivine)
    ON_UPDATE_COMMAND_UI(CDesignToolCt::kSelectThirds, &CDesignToolCt::OnUpdateSelectThirds)
    ON_UPDATE_COMMAND_UI(CDesignToolCt::kSelectDivine, &CDesignToolCt::OnUpdateSelectDivine)
    ON_UPDATE_COMMAND_UI(CDesignToolCt::kThirdsSwitch, &CDesignToolCt::OnUpdateThirdsSwitch)
    ON_UPDATE_COMMAND_UI(CDesignToolCt::kDivineSwitch, &CDesignToolCt::OnUpdateDivineSwitch)
    ON_COMMAND(CDesignToolCt::kDeleteThirds, &CDesignToolCt::OnDelete)
    ON_COMMAND(CDesignToolCt::kDeleteDivine, &CDesignToolCt::OnDelete)
    ON_COMMAND(CDesignToolCt::kDeleteExportOverlay, &CDesignToolCt::OnDelete)
    ON_UPDATE_COMMAND_UI(CDesignToolCt::kDeleteThirds, &CDesignToolCt::OnUpdateDelete)
    ON_UPDATE_COMMAND_UI(CDesignToolCt::kDeleteDivine, &CDesignToolCt::OnUpdateDelete)
    ON_UPDATE_COMMAND_UI(CDesignToolCt::kDeleteExportOverlay, &CDesignToolCt::OnUpdateDelete)
END_MESSAGE_MAP()

template <class Guide>
CPtr<CBaseDo> CDesignToolCt::FindGuide() const
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    const CPtr<CDesignGuideLayer> layer = spread ? spread->GetDesignLayer() : nullptr;
    if (!layer)
        return nullptr;
    for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
        // The cast also accepts classes derived from Guide.
        if (dynamic_cast<Guide*>(object.get()))
            return object;
    }
    return nullptr;
}

// The template body lives in this source file, so callers elsewhere can link only to the
// instantiations listed here. Another guide class needs its own line.
template CPtr<CBaseDo> CDesignToolCt::FindGuide<CThirdsDo>() const;
template CPtr<CBaseDo> CDesignToolCt::FindGuide<CDivineDo>() const;

template <class Guide>
bool CDesignToolCt::lastGuideShown() const
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    const CPtr<CDesignGuideLayer> layer = spread ? spread->GetDesignLayer() : nullptr;
    bool shown = false;
    if (!layer)
        return shown;
    for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
        // There is no early exit, so a later guide overwrites the answer of an earlier one: a
        // hidden guide followed by a shown one gives true. Without a match the result stays false.
        if (dynamic_cast<Guide*>(object.get()))
            shown = !object->HasFlag(CBaseDo::kFlagHidden);
    }
    return shown;
}

template <class Guide>
void CDesignToolCt::updateSelect(CCmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    const CPtr<CBaseDo> guide = FindGuide<Guide>();
    const CSelection* selection = GetSelection();
    // The count is tested before front(), which is undefined on an empty list.
    const bool aloneSelected = selection && selection->GetCount() == 1
                               && dynamic_cast<Guide*>(selection->GetObjects().front().get());
    cmdUI->Enable(guide && !guide->HasFlag(CBaseDo::kFlagHidden) && !aloneSelected ? TRUE : FALSE);
}

void CDesignToolCt::selectAlone(const CPtr<CBaseDo>& guide, const QString& selectTool)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // A spread without the guide arrives here as a null pointer and leaves selection and tool
    // untouched.
    if (!guide || !selection || !document)
        return;
    {
        // A change of the selection only: no undo step.
        const CCmdGroupScope group(document);
        // The two hints bracket the change: listeners hear the first while the old selection still
        // stands and the second once the new one is in place.
        document->BroadcastHint(Broadcast::SelectionChanging);
        selection->SelectOnly(guide);
        document->BroadcastHint(Broadcast::SelectionChanged);
    }
    // The tool changes after the group scope has closed, with the guide already selected. Without
    // a view the new selection still stands.
    if (CVantilView* view = GetView())
        view->SetMouseToolByClass(selectTool, true);
}

void CDesignToolCt::OnSelectThirds()
{
    // The tool class is named by a string, so the compiler does not catch a misspelled or renamed
    // class.
    selectAlone(FindGuide<CThirdsDo>(), QStringLiteral("CThirdsSelectMt"));
}

void CDesignToolCt::OnSelectDivine()
{
    selectAlone(FindGuide<CDivineDo>(), QStringLiteral("CDivineSelectMt"));
}

void CDesignToolCt::OnUpdateSelectThirds(CCmdUI* cmdUI)
{
    updateSelect<CThirdsDo>(cmdUI);
}

void CDesignToolCt::OnUpdateSelectDivine(CCmdUI* cmdUI)
{
    updateSelect<CDivineDo>(cmdUI);
}

void CDesignToolCt::updateSwitch(CCmdUI* cmdUI, bool checked)
{
    if (!cmdUI)
        return;
    const CVantilView* view = GetView();
    // An active export overlay greys the switch, but the check mark below still follows the guide.
    cmdUI->Enable(view && !view->IsExportOverlayActive() ? TRUE : FALSE);
    cmdUI->SetCheck(checked ? 1 : 0);
}

void CDesignToolCt::OnUpdateThirdsSwitch(CCmdUI* cmdUI)
{
    updateSwitch(cmdUI, lastGuideShown<CThirdsDo>());
}

void CDesignToolCt::OnUpdateDivineSwitch(CCmdUI* cmdUI)
{
    updateSwitch(cmdUI, lastGuideShown<CDivineDo>());
}

void CDesignToolCt::OnDelete()
{
    // The group edited alone is left standing when its last object goes.
    CVantilView* view = GetView();
    CSoloModeManager* solo = view ? view->GetSoloMode() : nullptr;
    // Outside solo mode the scope is null, and the delete command is built with that null.
    const CPtr<CContainerDo> scope = solo && solo->IsActive() ? solo->GetSoloContainer() : nullptr;
    DoCommand(CPtr<OCCmd>(MakePtr<CCmdDelete>(CPtr<CBaseDo>(scope.get()))));
}

void CDesignToolCt::OnUpdateDelete(CCmdUI* cmdUI)
{
    if (cmdUI)
        cmdUI->Enable(TRUE);
}
