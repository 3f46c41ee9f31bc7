/*
 * Carries out the menu commands for stacking order and layers, and sets the enabled and checked
 * state of their menu items. The message map routes each command to a handler, and related
 * handlers hand over to one worker that takes a layer step or a flag bit. Changes to the document
 * run through DoCommand or DoEdit, often inside a CCmdGroupScope that holds several of them
 * together, and listeners are told by BroadcastHint. Removing the selection is framed by
 * SelectionChanging before and SelectionChanged after. The Edit All, View All and Auto-Select
 * switches live in CPreferences, so they flip even when there is no document.
 */
#include "commandtargets/DepthCt.h"

#include "controls/CommandIds.h"
#include "commands/CmdDepth.h"
#include "commands/CmdOrderRun.h"
#include "commands/CmdFreeze.h"
#include "commands/CmdMoveObjects.h"
#include "document/CmdGroupScope.h"
#include "commands/InsertLayerCommand.h"
#include "dialogs/LayerPropertiesDlg.h"
#include "dialogs/PaperTextureDlg.h"
#include "document/DesignGuideLayer.h"
#include "document/KeyFrameHelper.h"
#include "view/UndoEditLayerTexture.h"
#include "dialogs/MoveToLayerDlg.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/uicore/CmdUI.h"
#include "view/ContextMenu.h"
#include "document/LayersEditHint.h"
#include "document/Selection.h"
#include "view/UndoEditLayer.h"
#include "document/UndoEvent.h"
#include "render/ViewRedrawHint.h"
#include "view/ui/VantilView.h"

#include <memory>
#include <optional>

// The arrange range takes in every id from Bring to Front to Back One, so the four ids must stay
// consecutive, with those two at the ends. An id added inside the range would also reach
// OnArrange, where arrangeKindOf treats an id it does not name as ForwardOne.
BEGIN_MESSAGE_MAP(CDepthCt, CBaseCt)
    ON_COMMAND_RANGE(ID_ARRANGE_BRINGTOFRONT, ID_ARRANGE_BACKONE, &CDepthCt::OnArrange)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ARRANGE_BRINGTOFRONT, ID_ARRANGE_BACKONE, &CDepthCt::OnUpdateArrange)
    ON_COMMAND(ID_ARRANGE_MOVETOLAYER, &CDepthCt::OnMoveToLayer)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_MOVETOLAYER, &CDepthCt::OnUpdateMoveToLayer)
    ON_COMMAND(ID_ARRANGE_MOVETOACTIVELAYER, &CDepthCt::OnMoveToActiveLayer)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_MOVETOACTIVELAYER, &CDepthCt::OnUpdateMoveToLayer)
    ON_COMMAND(ID_ARRANGE_MOVEBACKONELAYER, &CDepthCt::OnMoveBackOneLayer)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_MOVEBACKONELAYER, &CDepthCt::OnUpdateMoveBackOneLayer)
    ON_COMMAND(ID_ARRANGE_MOVEFORWARDONELAYER, &CDepthCt::OnMoveForwardOneLayer)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_MOVEFORWARDONELAYER, &CDepthCt::OnUpdateMoveForwardOneLayer)
    ON_COMMAND(ID_ARRANGE_ADDLAYER, &CDepthCt::OnAddLayer)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_ADDLAYER, &CDepthCt::OnUpdateAlwaysOn)
    ON_COMMAND(kCmdLayerProperties, &CDepthCt::OnLayerProperties)
    ON_COMMAND(kCmdApplyPaperTexture, &CDepthCt::OnApplyPaperTexture)
    ON_UPDATE_COMMAND_UI(kCmdLayerProperties, &CDepthCt::OnUpdateAlwaysOn)
    ON_COMMAND(ID_ARRANGE_LAYERVISIBLE, &CDepthCt::OnToggleLayerVisible)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_LAYERVISIBLE, &CDepthCt::OnUpdateLayerVisible)
    ON_COMMAND(kCmdLayerPrintable, &CDepthCt::OnToggleLayerPrintable)
    ON_UPDATE_COMMAND_UI(kCmdLayerPrintable, &CDepthCt::OnUpdateLayerPrintable)
    ON_COMMAND(ID_ARRANGE_LAYERLOCK, &CDepthCt::OnToggleLayerLocked)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_LAYERLOCK, &CDepthCt::OnUpdateLayerLocked)
    ON_COMMAND(ID_ARRANGE_LAYERFREEZE, &CDepthCt::OnFreezeLayer)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_LAYERFREEZE, &CDepthCt::OnUpdateFreezeLayer)
    ON_COMMAND(ID_ARRANGE_FREEZEOBJECT, &CDepthCt::OnFreezeSelection)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_FREEZEOBJECT, &CDepthCt::OnUpdateFreezeSelection)
    ON_COMMAND(ID_STUDIOLAYER_TOGGLEALLLAYERSVISIBILITY, &CDepthCt::OnToggleAllLayersVisible)
    ON_COMMAND(kCmdToggleAllLayersPrintable, &CDepthCt::OnToggleAllLayersPrintable)
    ON_UPDATE_COMMAND_UI(kCmdToggleAllLayersPrintable, &CDepthCt::OnUpdateAllLayersPrintable)
    ON_COMMAND(ID_STUDIOLAYER_TOGGLEALLLAYERSLOCKED, &CDepthCt::OnToggleAllLayersLocked)
    ON_COMMAND(ID_ARRANGE_EDITALLLAYERS, &CDepthCt::OnEditAllLayers)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_EDITALLLAYERS, &CDepthCt::OnUpdateEditAllLayers)
    ON_COMMAND(ID_ARRANGE_VIEWALLLAYERS, &CDepthCt::OnViewAllLayers)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_VIEWALLLAYERS, &CDepthCt::OnUpdateViewAllLayers)
    ON_COMMAND(ID_ARRANGE_AUTOSELECTLAYER, &CDepthCt::OnAutoSelectLayer)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_AUTOSELECTLAYER, &CDepthCt::OnUpdateAutoSelectLayer)
END_MESSAGE_MAP()

CDepthCt::CDepthCt()
{
    CContextMenu& table = GetContextMenu();
    table.SetCompanion(32795, 32793);
    table.SetCompanion(32796, 32794);
}

namespace {

constexpr unsigned kEditLayerText = 453;
constexpr unsigned kEditLayersText = 574;
constexpr unsigned kLayerPropertiesText = 1131;
constexpr int kLayerFreezeDpi = 96;

// The arrange command ids map onto the depth command's kinds.
CCmdDepth::Kind arrangeKindOf(UINT id)
{
    switch (id) {
    case ID_ARRANGE_SENDTOBACK: return CCmdDepth::SendToBack;
    case ID_ARRANGE_BRINGTOFRONT: return CCmdDepth::BringToFront;
    case ID_ARRANGE_BACKONE: return CCmdDepth::BackOne;
    default: return CCmdDepth::ForwardOne;
    }
}

// The stored bit, not HasFlag: under "WYSIWYG" HasFlag answers the printable bit from the visible one.
bool storedLayerFlag(const CLayer& layer, int bit)
{
    // The flag constants are bit positions, not masks: a bit of 2 tests the value 4 in the flags.
    return (layer.GetFlags() >> bit) & 1u;
}

// Empties the document's selection between notifications 1 and 2.
void clearSelectionTold(CVantilDoc& document)
{
    document.BroadcastHint(Broadcast::SelectionChanging);
    document.GetSelection()->RemoveAll();
    document.BroadcastHint(Broadcast::SelectionChanged);
}

// The layer is optional: display-only changes pass none. The hint lives on this function's stack,
// so a receiver may use it only while the broadcast runs.
void broadcastLayersEdited(CVantilDoc& document, int flags, const CPtr<CLayer>& layer = nullptr)
{
    CLayersEditHint hint(flags);
    hint.AddLayer(layer);
    document.BroadcastHint(Broadcast::LayersEdited, &hint);
}

} // namespace

// An empty selection that has a spread answers true, since no object contradicts it; a missing
// selection or spread answers false. Callers lean on the first case: moveToLayer stops when
// nothing is selected, and the preference switches leave an empty selection alone.
bool CDepthCt::AllSelectedOnLayer(int layerIndex) const
{
    const CSelection* selection = GetSelection();
    const CSpread* spread = selection ? selection->GetSpread() : nullptr;
    if (!spread)
        return false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (spread->GetLayerIndexOfObject(object) != layerIndex)
            return false;
    }
    return true;
}

// ---- Arrange ----

void CDepthCt::OnArrange(UINT id)
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    if (!OC_VERIFY(document->GetSelection()->GetSpread()))
        return;
    // A lone animated object restacks its whole run, so that it keeps its place on every frame.
    const CSelection* selection = document->GetSelection();
    if (selection->GetCount() == 1 && selection->GetChildConst(0)
        && KeyFrameHelper::IsObjectInRun(*selection->GetChildConst(0))) {
        document->DoCommand(MakePtr<CCmdOrderRun>(arrangeKindOf(id)));
        return;
    }
    document->DoCommand(MakePtr<CCmdDepth>(arrangeKindOf(id)));
}

void CDepthCt::OnUpdateArrange(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    // The item's own id goes through the same mapping as in OnArrange, so the state shown is
    // tested for the very move the click would make.
    const bool enable = document && CanChangeSelectionDepth(arrangeKindOf(cmdUI->m_nID), *document->GetSelection());
    cmdUI->Enable(enable ? TRUE : FALSE);
}

// ---- Moving between layers ----

bool CDepthCt::canMoveBetweenLayers() const
{
    // The shared condition of the update handlers for moving between layers. It says nothing about
    // the layers themselves; each handler adds its own test for that.
    CSelection* selection = GetSelection();
    return selection && !selection->IsEmpty() && !selection->HasWebObject(true, true)
        && !selection->HasObjectInContainer() && !selection->HasGuideOverlay() && !selection->HasStencil();
}

// Moves the whole selection to one layer with a single command. An index outside 0 to
// GetLayerCount() - 1, a layer that is not editable, or a selection already lying there entirely
// ends it quietly, so callers can pass an index unchecked.
void CDepthCt::moveToLayer(int layerIndex)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    CSpread* spread = selection ? selection->GetSpread() : nullptr;
    if (!document || !spread || layerIndex < 0 || layerIndex >= spread->GetLayerCount())
        return;
    const CPtr<CLayer> layer = spread->GetLayer(layerIndex);
    if (!layer || !layer->IsEditable() || AllSelectedOnLayer(layerIndex))
        return;
    auto command = MakePtr<CCmdMoveObjects>(document);
    // The current object count as position means behind the last entry: in a layer of 4 objects,
    // entries 0 to 3, the moved ones go in from position 4.
    command->SetTargetLayer(layer, static_cast<int>(layer->GetObjects().size()));
    // Sorting comes before the loop because AddObject is called in that order. This reorders the
    // document's own selection, whereas moveOneLayer sorts a copy.
    selection->SortObjects(CSelection::SortHierarchy, false);
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        command->AddObject(object);
    document->DoCommand(command);
}

void CDepthCt::OnMoveToLayer()
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty() || !selection->GetSpread())
        return;
    CMoveToLayerDlg dialog(selection->GetSpread());
    if (dialog.DoModal() != IDOK)
        return;
    moveToLayer(dialog.GetLayerIndex());
}

void CDepthCt::OnMoveToActiveLayer()
{
    const CSelection* selection = GetSelection();
    const CSpread* spread = selection ? selection->GetSpread() : nullptr;
    if (!spread || selection->IsEmpty())
        return;
    moveToLayer(spread->GetCurrentLayerIndex());
}

void CDepthCt::OnUpdateMoveToLayer(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    const CSpread* spread = selection ? selection->GetSpread() : nullptr;
    // With a single layer there is nowhere to move to, so at least two are needed. The move to the
    // active layer uses this handler as well.
    const bool enable = canMoveBetweenLayers() && spread && spread->GetLayerCount() >= 2;
    cmdUI->Enable(enable ? TRUE : FALSE);
}

// Shifts each selected object by step from the layer it is on, so a selection spread over several
// layers keeps its spacing where there is room. With three layers and step +1, an object on layer
// 0 goes to layer 1, while one on layer 2 would need layer 3 and stays. An object whose target
// layer is not editable stays too, without stopping the others.
void CDepthCt::moveOneLayer(int step)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    CSpread* spread = selection ? selection->GetSpread() : nullptr;
    if (!document || !spread || selection->IsEmpty())
        return;
    // The loop runs commands that change the document while it iterates, so it walks a sorted copy
    // rather than the live selection.
    CSelection ordered(*selection);
    ordered.SortObjects(CSelection::SortDepth, false);
    // Every object gets a command of its own because targets differ; the scope keeps them together
    // as one group.
    const CCmdGroupScope group(document);
    for (const CPtr<CBaseDo>& object : ordered.GetObjects()) {
        const int from = spread->GetLayerIndexOfObject(object);
        const int to = from + step;
        if (from < 0 || to < 0 || to >= spread->GetLayerCount())
            continue;
        const CPtr<CLayer> target = spread->GetLayer(to);
        if (!target || !target->IsEditable())
            continue;
        auto command = MakePtr<CCmdMoveObjects>(document);
        // The size is read again for every object, so each one is placed behind those moved to the
        // same layer before it. The depth sort above therefore decides their order there.
        command->SetTargetLayer(target, static_cast<int>(target->GetObjects().size()));
        command->AddObject(object);
        document->DoCommand(command);
    }
}

void CDepthCt::OnMoveBackOneLayer()
{
    moveOneLayer(-1);
}

void CDepthCt::OnMoveForwardOneLayer()
{
    moveOneLayer(+1);
}

void CDepthCt::OnUpdateMoveBackOneLayer(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    bool enable = canMoveBetweenLayers();
    if (enable) {
        enable = false;
        // One object above the bottom layer is enough, since moveOneLayer skips those that cannot
        // go lower. Objects on layers 0 and 1 enable the command through the second one.
        for (const CPtr<CBaseDo>& object : selection->GetObjects())
            enable = enable || selection->GetSpread()->GetLayerIndexOfObject(object) > 0;
    }
    cmdUI->Enable(enable ? TRUE : FALSE);
}

void CDepthCt::OnUpdateMoveForwardOneLayer(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    bool enable = canMoveBetweenLayers();
    if (enable) {
        const CSpread* spread = selection->GetSpread();
        // The mirror of the test for moving back: the command is off only when the whole selection
        // already lies on the top layer, index GetLayerCount() - 1.
        enable = spread && !AllSelectedOnLayer(spread->GetLayerCount() - 1);
    }
    cmdUI->Enable(enable ? TRUE : FALSE);
}

// ---- Adding and editing layers ----

void CDepthCt::OnAddLayer()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread)
        return;
    CLayerPropertiesDlg dialog(*spread);
    if (dialog.DoModal() != IDOK)
        return;
    // This waits for OK, so a cancelled dialog leaves the spread's colour sequence where it was.
    // The new layer's own colour comes from the dialog.
    spread->AdvanceLayerColour();
    const CPtr<CLayer> layer = MakePtr<CLayer>(dialog.GetName());
    layer->SetColour(dialog.m_colour);
    layer->SetFreezeDPI(dialog.m_freezeDpi);
    layer->SetFlag(CLayer::kVisible, dialog.m_visible);
    // The dialog's visible value sets both bits, so a new layer starts out printable exactly when
    // it is visible. The two can part later through the separate switches.
    layer->SetFlag(CLayer::kPrintable, dialog.m_visible);
    layer->SetFlag(CLayer::kLocked, dialog.m_locked);
    layer->SetFlag(CLayer::kMask, dialog.m_mask);
    // The texture is put on before the layer is inserted. The layer is not yet part of the
    // document, so this needs no undo event of its own.
    if (dialog.IsTextureChanged() && dialog.GetTexture())
        layer->SetPaperTexture(dialog.GetTexture(), dialog.GetTextureScale(), dialog.GetTextureBlendModel());
    document->DoCommand(MakePtr<InsertLayerCommand>(layer, spread.get()));
    if (dialog.m_mask)
        document->BroadcastHint(Broadcast::CurrentLayerChanged);
}

void CDepthCt::OnApplyPaperTexture()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread)
        return;
    const CPtr<CLayer> layer(spread->GetCurrentLayer());
    // The current layer may be the design guide layer, which takes no paper texture; the command
    // then ends before any dialog appears.
    if (!layer || dynamic_cast<const CDesignGuideLayer*>(layer.get()))
        return;
    CPaperTextureDlg dialog;
    dialog.SetCurrent(layer->GetPaperTexture(), layer->GetPaperTextureScale(), layer->GetPaperTextureBlendModel());
    if (dialog.DoModal() != IDOK)
        return;
    const QString title = LoadResString(kCmdApplyPaperTexture);
    const CCmdGroupScope group(document, title);
    // Confirming without a texture counts as removal, just like an explicit request to remove it.
    const bool remove = dialog.m_removeRequested || !dialog.GetTexture();
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto event = std::make_unique<CUndoEditLayerTexture>(document, spread.get());
            event->AddLayer(layer);
            // The event has recorded the old texture; applying the new one through it reaches every frame's layer.
            event->SetTexture(remove, dialog.GetTexture(), dialog.m_scale, dialog.m_blendModel);
            return event;
        },
        title);
}

// Applies the dialog in up to three steps inside one group: texture, freezing, then the plain
// settings. The first two run only if the dialog changed them; the settings are written every time
// it is confirmed.
void CDepthCt::OnLayerProperties()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread)
        return;
    const CPtr<CLayer> layer(spread->GetCurrentLayer());
    if (!layer)
        return;
    CLayerPropertiesDlg dialog(layer);
    if (dialog.DoModal() != IDOK)
        return;
    const QString title = LoadResString(kEditLayerText);
    // Held in an optional so that the group can be closed by reset() before the last broadcasts,
    // rather than at the end of the function.
    std::optional<CCmdGroupScope> group(std::in_place, document, title);
    // The layer's settings are recorded first, so that undoing the step gives back the ones from before it.
    auto settings = std::make_unique<CUndoEditLayer>(document, spread.get());
    settings->AddLayer(layer);
    if (dialog.IsTextureChanged()) {
        document->DoEdit(
            [&]() -> std::unique_ptr<CUndoEvent> {
                auto texture = std::make_unique<CUndoEditLayerTexture>(document, spread.get());
                texture->AddLayer(layer);
                texture->SetTexture(!dialog.GetTexture(), dialog.GetTexture(), dialog.GetTextureScale(),
                                    dialog.GetTextureBlendModel());
                return texture;
            },
            LoadResString(kCmdApplyPaperTexture));
    }
    const bool frozen = layer->GetFrozen();
    // A frozen layer is frozen again when only its resolution changes: going from 96 to 150 with
    // the freeze box still on runs the command. For a layer that is and stays unfrozen a new
    // resolution runs nothing here and is merely stored with the settings below.
    if (dialog.m_freeze != frozen || (frozen && dialog.m_freezeDpi != layer->GetFreezeDPI())) {
        auto freeze = MakePtr<CCmdFreeze>(dialog.m_freeze, spread, document);
        freeze->AddLayer(layer, dialog.m_freezeDpi);
        document->DoCommand(freeze);
    }
    // Every frame of a keyframe animation has the same layers: the edit goes to all of them.
    std::vector<CPtr<CLayer>> targets{layer};
    if (document->IsKeyframeAnimation()) {
        // The list starts over because the loop over all spreads collects layers by index, and the
        // current spread's layer would otherwise be listed twice. A frame with too few layers to
        // have that index is passed over.
        targets.clear();
        const int index = spread->GetCurrentLayerIndex();
        for (int i = 0; i < document->GetSpreadCount(); ++i) {
            const CPtr<CSpread> frame = document->GetSpread(i);
            if (frame && index >= 0 && index < frame->GetLayerCount())
                targets.push_back(frame->GetLayer(index));
        }
    }
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            for (const CPtr<CLayer>& target : targets) {
                target->SetName(dialog.GetName());
                target->SetFlag(CLayer::kVisible, dialog.m_visible);
                target->SetFlag(CLayer::kPrintable, dialog.m_visible);
                target->SetFlag(CLayer::kMask, dialog.m_mask);
                target->SetMaskDepth(dialog.m_maskDepth);
                target->SetFlag(CLayer::kLocked, dialog.m_locked);
                target->SetColour(dialog.m_colour);
                target->SetFreezeDPI(dialog.m_freezeDpi);
            }
            // The event was filled before the texture and freeze steps, so it is only handed over
            // here. Moving it out leaves settings empty, which means this edit can run just once
            // and settings must not be used afterwards.
            return std::move(settings);
        },
        title);
    broadcastLayersEdited(*document, CLayersEditHint::kChanged, layer);
    // Ends the group here: the layer hint above is still sent inside it, while the redraw and the
    // current-layer notification follow once it is closed.
    group.reset();
    if (document->IsKeyframeAnimation()) {
        CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
        document->BroadcastHint(Broadcast::Redraw, &redraw);
    }
    document->BroadcastHint(Broadcast::CurrentLayerChanged);
}

// Serves commands that look for a document and spread when they run and return if there is none,
// so their items need no test here.
void CDepthCt::OnUpdateAlwaysOn(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}

// ---- The current layer's switches ----

void CDepthCt::toggleCurrentLayerFlag(int bit)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    CLayer* current = spread ? spread->GetCurrentLayer() : nullptr;
    if (!document || !current)
        return;
    const CPtr<CLayer> layer(current);
    // Switching visible or locked empties the selection, in whichever direction the switch goes.
    // Printable has no bearing on what can be selected, so it leaves the selection alone.
    const bool touchesSelection = bit != CLayer::kPrintable;
    const QString title = LoadResString(kLayerPropertiesText);
    const CCmdGroupScope group(document, title);
    if (touchesSelection) {
        document->BroadcastHint(Broadcast::SelectionChanging);
        document->GetSelection()->RemoveAll();
    }
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto event = std::make_unique<CUndoEditLayer>(document, spread.get());
            event->AddLayer(layer);
            // The flip must follow AddLayer, which records the state that undo returns to. It
            // works on the stored bit, because HasFlag could answer for a different one.
            layer->SetFlag(bit, !storedLayerFlag(*layer, bit));
            return event;
        },
        title);
    // Closes the pair opened by SelectionChanging. For the lock the selection notice goes out
    // before the layer hint, for visibility after it. Only these two bits have a closing notice,
    // so another bit that touches the selection would need one added here.
    if (bit == CLayer::kLocked)
        document->BroadcastHint(Broadcast::SelectionChanged);
    broadcastLayersEdited(*document, CLayersEditHint::kChanged, layer);
    if (bit == CLayer::kVisible)
        document->BroadcastHint(Broadcast::SelectionChanged);
}

void CDepthCt::updateCurrentLayerFlag(CCmdUI* cmdUI, int bit) const
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    const CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
    cmdUI->Enable(TRUE);
    // The check uses HasFlag, the state in effect, while the toggle flips the stored bit. The two
    // can differ for the printable bit under WYSIWYG, when OnUpdateLayerPrintable hides the item
    // anyway.
    cmdUI->SetCheck(layer && layer->HasFlag(bit) ? 1 : 0);
}

void CDepthCt::OnToggleLayerVisible()
{
    toggleCurrentLayerFlag(CLayer::kVisible);
}

void CDepthCt::OnUpdateLayerVisible(CCmdUI* cmdUI)
{
    updateCurrentLayerFlag(cmdUI, CLayer::kVisible);
}

void CDepthCt::OnToggleLayerPrintable()
{
    toggleCurrentLayerFlag(CLayer::kPrintable);
}

void CDepthCt::OnUpdateLayerPrintable(CCmdUI* cmdUI)
{
    updateCurrentLayerFlag(cmdUI, CLayer::kPrintable);
    // What is shown is what prints: the printable switches have nothing to say then.
    cmdUI->SetVisible(!CPreferences::Instance()->GetWYSIWYG());
}

void CDepthCt::OnToggleLayerLocked()
{
    toggleCurrentLayerFlag(CLayer::kLocked);
}

void CDepthCt::OnUpdateLayerLocked(CCmdUI* cmdUI)
{
    updateCurrentLayerFlag(cmdUI, CLayer::kLocked);
}

// ---- Freezing ----

void CDepthCt::OnFreezeLayer()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    CLayer* current = spread ? spread->GetCurrentLayer() : nullptr;
    if (!document || !current)
        return;
    auto command = MakePtr<CCmdFreeze>(!current->GetFrozen(), spread, document);
    // This switch passes the fixed 96 dpi. The properties dialog passes the resolution entered
    // there, and freezing objects takes the one from the preferences.
    command->AddLayer(CPtr<CLayer>(current), kLayerFreezeDpi);
    document->DoCommand(command);
}

void CDepthCt::OnUpdateFreezeLayer(CCmdUI* cmdUI)
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    const CLayer* layer = spread ? spread->GetCurrentLayer() : nullptr;
    // The bar shows the frozen state with its own check value; enabling stays with the routing.
    cmdUI->SetCheck(layer && layer->GetFrozen() ? 8 : 0);
}

void CDepthCt::OnFreezeSelection()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread || !selection || selection->IsEmpty())
        return;
    // Any frozen object among them: the whole selection is unfrozen.
    auto command = MakePtr<CCmdFreeze>(!selection->HasFrozenObject(), spread, document);
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        command->AddObject(object, CPreferences::Instance()->GetFreezeDPI());
    document->DoCommand(command);
}

void CDepthCt::OnUpdateFreezeSelection(CCmdUI* cmdUI)
{
    CSelection* selection = GetSelection();
    // With nothing selected, or an object inside a container, the check is cleared along with the
    // enabling, so no mark remains from an earlier selection.
    if (!selection || selection->IsEmpty() || selection->HasObjectInContainer()) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    // The mark needs every object to be frozen, while OnFreezeSelection unfreezes as soon as one
    // is. With one frozen object out of three the item shows no mark, and choosing it unfreezes.
    bool allFrozen = true;
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        allFrozen = allFrozen && object && object->IsFrozen();
    cmdUI->SetCheck(allFrozen ? 8 : 0);
}

// ---- Every layer's switches ----

void CDepthCt::toggleAllLayersFlag(int bit)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !spread)
        return;
    if (!OC_VERIFY(spread->GetLayerCount() > 0))
        return;
    // The switch turns the flag off only if all layers have it; otherwise it turns it on for those
    // lacking it. With layers on, on, off the first use changes just the third, and the next use
    // turns all three off. A null entry counts as lacking the flag.
    bool allHave = true;
    for (const CPtr<CLayer>& layer : spread->GetLayers())
        allHave = allHave && layer && storedLayerFlag(*layer, bit);
    const bool on = !allHave;
    const CCmdGroupScope group(document, LoadResString(kEditLayersText));
    CLayersEditHint hint(CLayersEditHint::kChanged);
    document->DoEdit([&]() -> std::unique_ptr<CUndoEvent> {
        auto event = std::make_unique<CUndoEditLayer>(document, spread.get());
        for (const CPtr<CLayer>& layer : spread->GetLayers()) {
            // Layers already in the wanted state are left out of both the undo event and the hint,
            // so undo restores, and listeners hear of, only the layers that really changed.
            if (!layer || storedLayerFlag(*layer, bit) == on)
                continue;
            hint.AddLayer(layer);
            event->AddLayer(layer);
            layer->SetFlag(bit, on);
        }
        // Sent inside the edit, once all flags are set, so that listeners reading the layers see
        // the finished state.
        document->BroadcastHint(Broadcast::LayersEdited, &hint);
        return event;
    });
}

void CDepthCt::OnToggleAllLayersVisible()
{
    toggleAllLayersFlag(CLayer::kVisible);
}

void CDepthCt::OnToggleAllLayersPrintable()
{
    toggleAllLayersFlag(CLayer::kPrintable);
}

void CDepthCt::OnUpdateAllLayersPrintable(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetVisible(!CPreferences::Instance()->GetWYSIWYG());
}

void CDepthCt::OnToggleAllLayersLocked()
{
    toggleAllLayersFlag(CLayer::kLocked);
}

// ---- Layer preferences ----

void CDepthCt::OnEditAllLayers()
{
    CPreferences* preferences = CPreferences::Instance();
    const bool wasOn = preferences->IsEditAllLayers();
    // Flipped before the document is looked up, so the preference changes even when there is
    // nothing to notify.
    preferences->SetEditAllLayers(!wasOn);
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document)
        return;
    const CCmdGroupScope group(document);
    // Only switching off can leave objects selected on layers that are no longer edited. The
    // selection survives if it lies wholly on the current layer; otherwise all of it is dropped,
    // not just the objects elsewhere.
    if (wasOn && spread && !AllSelectedOnLayer(spread->GetCurrentLayerIndex()))
        clearSelectionTold(*document);
    broadcastLayersEdited(*document, CLayersEditHint::kDisplay);
}

void CDepthCt::OnUpdateEditAllLayers(CCmdUI* cmdUI)
{
    const CPreferences* preferences = CPreferences::Instance();
    // Editing all layers is offered only while all layers are shown. The check mark still gives
    // the stored preference when the item is disabled.
    cmdUI->Enable(preferences->GetViewAllLayers() ? TRUE : FALSE);
    cmdUI->SetCheck(preferences->IsEditAllLayers() ? 1 : 0);
}

void CDepthCt::OnViewAllLayers()
{
    CPreferences* preferences = CPreferences::Instance();
    preferences->SetViewAllLayers(!preferences->GetViewAllLayers());
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document)
        return;
    {
        // The inner block ends the group before the view is redrawn, so RedrawAll comes after
        // every hint and any clearing of the selection.
        const CCmdGroupScope group(document);
        broadcastLayersEdited(*document, CLayersEditHint::kChanged,
                              spread ? CPtr<CLayer>(spread->GetCurrentLayer()) : nullptr);
        broadcastLayersEdited(*document, CLayersEditHint::kDisplay);
        // The preference has already been flipped, so this asks for the new value: when the other
        // layers are now hidden, a selection reaching beyond the current layer is dropped.
        if (!preferences->GetViewAllLayers() && spread && !AllSelectedOnLayer(spread->GetCurrentLayerIndex()))
            clearSelectionTold(*document);
    }
    if (CVantilView* view = GetView())
        view->RedrawAll();
}

void CDepthCt::OnUpdateViewAllLayers(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(CPreferences::Instance()->GetViewAllLayers() ? 1 : 0);
}

void CDepthCt::OnAutoSelectLayer()
{
    CPreferences* preferences = CPreferences::Instance();
    preferences->SetAutoSelectLayer(!preferences->GetAutoSelectLayer());
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    const CCmdGroupScope group(document);
    if (preferences->GetAutoSelectLayer()) {
        CSelection* selection = GetSelection();
        CSpread* spread = selection ? selection->GetSpread() : nullptr;
        if (selection && spread && !selection->IsEmpty()) {
            // On switching on, the current layer follows the selection at once instead of waiting
            // for the next click. The first object decides: if the list starts with one on layer
            // 2, layer 2 becomes current even when others lie elsewhere. A negative index, an
            // object on no layer, changes nothing.
            const int index = spread->GetLayerIndexOfObject(selection->GetObjects().front());
            if (index >= 0)
                spread->SetCurrentLayer(index, true);
        }
        // The set of selected objects stays the same; the pair is sent so that listeners read the
        // selection again after the possible change of current layer.
        document->BroadcastHint(Broadcast::SelectionChanging);
        document->BroadcastHint(Broadcast::SelectionChanged);
    }
    broadcastLayersEdited(*document, CLayersEditHint::kDisplay);
}

void CDepthCt::OnUpdateAutoSelectLayer(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(CPreferences::Instance()->GetAutoSelectLayer() ? 1 : 0);
}
