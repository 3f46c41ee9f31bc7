/*
 * Shows the current spread's layers in a tree above a row of nine buttons and turns clicks,
 * buttons and menu items into layer edits. Notices come in from the tree through the handler set
 * in OnCreate, and from the document through OnUpdatePane or, in gathered form, OnGatheredNotices.
 * They mostly end in UpdateButtons, which works out the button states afresh from the tree's
 * selection and the spread. A context menu is prepared first, its item states are kept in
 * m_menuState while it is open, and the chosen command is then run from those same states. The
 * tree exists from OnCreate on, so the handlers test m_layers and the view before they work.
 */
#include "panes/LayersPane.h"

#include "commands/InsertLayerCommand.h"
#include "controls/CommandIds.h"
#include "controls/LayersCtrl.h"
#include "controls/LayersCtrlRows.h"
#include "document/BroadcastCodes.h"
#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/LayersEditHint.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "panes/DockPaneButton.h"
#include "panes/PaneSupport.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"

#include <QWidget>

#include <algorithm>

namespace {

// One button: the command it sends, the image number handed to MakePaneButton along with the
// strip, and the number of its tooltip.
struct LayersButtonInfo {
    int id;
    int image;
    UINT tooltip;
};
// In the order they stand under the tree.
constexpr LayersButtonInfo kLayersButtons[9] = {
    {LayersPane::kAddLayer, 0, 33086},    {LayersPane::kAddMaskLayer, 9, 1193}, {LayersPane::kDeleteLayer, 1, 33087},
    {LayersPane::kMoveUp, 3, 824},        {LayersPane::kMoveDown, 4, 2076},     {LayersPane::kMerge, 5, 2039},
    {LayersPane::kAutoSelect, 2, 1934},   {LayersPane::kEditAll, 6, 33092},     {LayersPane::kViewAll, 8, 33142},
};
constexpr UINT kLayersApplyPaperTexture = 33381;

// Commands of the tree's context menus.
enum LayersMenuCommand : UINT {
    // The message map covers these ids partly by ranges (2287 to 2315, 3001 to 3002,
    // ID_ARRANGE_ADDLAYER to 33088) and partly one by one (2581, 2605). A new item outside them
    // needs an update entry of its own, or its state in m_menuState never reaches the menu.
    kMenuDeleteLayers = 2287,
    kMenuPrintable = 2292,
    kMenuVisible = 2293,
    kMenuLocked = 2294,
    kMenuFreeze = 2295,
    kMenuDelete = 2296,
    kMenuMerge = 2302,
    kMenuExpandAll = 2312,
    kMenuCollapseAll = 2315,
    kMenuMask = 2581,
    kMenuDeleteSelection = 2605,
    kMenuMoveUp = 3001,
    kMenuMoveDown = 3002,
    kMenuLayerProperties = 33088,
};
// The layer flag bit each flag item switches.
constexpr std::pair<UINT, int> kLayersMenuFlagBits[] = {
    {kMenuVisible, 2}, {kMenuPrintable, 1}, {kMenuMask, 4}, {kMenuLocked, 0}};

} // namespace

// The update ranges take in more ids than the context menus use. That does no harm, because
// OnUpdateContextCommand passes on an id that has no entry in m_menuState.
BEGIN_MESSAGE_MAP(LayersPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(LayersPane::kAddLayer, &LayersPane::OnAddLayer)
    ON_COMMAND(LayersPane::kAddMaskLayer, &LayersPane::OnAddMaskLayer)
    ON_COMMAND(LayersPane::kDeleteLayer, &LayersPane::OnDeleteLayer)
    ON_COMMAND(LayersPane::kMoveUp, &LayersPane::OnMoveUp)
    ON_COMMAND(LayersPane::kMoveDown, &LayersPane::OnMoveDown)
    ON_COMMAND(LayersPane::kMerge, &LayersPane::OnMerge)
    ON_COMMAND(LayersPane::kAutoSelect, &LayersPane::OnAutoSelect)
    ON_COMMAND(LayersPane::kEditAll, &LayersPane::OnEditAll)
    ON_COMMAND(LayersPane::kViewAll, &LayersPane::OnViewAll)
    ON_COMMAND(kLayersApplyPaperTexture, &LayersPane::OnApplyPaperTexture)
    ON_UPDATE_COMMAND_UI_RANGE(kMenuDeleteLayers, kMenuCollapseAll, &LayersPane::OnUpdateContextCommand)
    ON_UPDATE_COMMAND_UI(kMenuMask, &LayersPane::OnUpdateContextCommand)
    ON_UPDATE_COMMAND_UI(kMenuDeleteSelection, &LayersPane::OnUpdateContextCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kMenuMoveUp, kMenuMoveDown, &LayersPane::OnUpdateContextCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ARRANGE_ADDLAYER, kMenuLayerProperties, &LayersPane::OnUpdateContextCommand)
END_MESSAGE_MAP()

LayersPane::LayersPane() : VNDockPane(kPaneId, 33301u, CSize(250, 92), CSize(250, 500), CSize(250, 1000)) {}

LayersPane::~LayersPane() = default;

int LayersPane::OnCreate(CREATESTRUCT*)
{
    QWidget* pane = GetWidget();
    // The pane keeps a plain pointer and its destructor does not delete the control; the pane's
    // widget is handed over as the parent.
    m_layers = new CLayersCtrl(pane);
    m_layers->setObjectName(QStringLiteral("LayersControl"));
    // The view is looked up at each command, not captured, so the sender still fits after
    // SetDocumentView has changed it.
    m_layers->SetCommandSender([this](unsigned id) { SendViewCommand(GetView(), id); });
    // The buttons follow the rows chosen in the tree.
    m_layers->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell* cell, QPoint point) -> long {
        using Grid = OrvexUiGdi::CGridCategoryCtrl;
        if (code == Grid::kNotifyCellClicked)
            OnTreeClick(cell);
        else if (code == Grid::kNotifyContextMenu)
            OnTreeContextMenu(point);
        else if (code == Grid::kNotifySelectionChanged)
            UpdateButtons();
        // Other codes fall through to the same answer of 0.
        return 0;
    });
    const QImage strip = LoadPaneStrip("Layers");
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // Button i belongs to entry i of the table. GetButton finds buttons by that shared index
        // and OnSize places them by it, so reordering the table also moves the buttons on screen.
        const LayersButtonInfo& info = kLayersButtons[i];
        m_buttons[i] = MakePaneButton(pane, info.id, strip, info.image, info.tooltip);
    }
    return 0;
}

void LayersPane::OnSize(UINT, int cx, int cy)
{
    // Until OnCreate has run there is no tree and the button pointers are null, so nothing can be
    // placed.
    if (cx <= 0 || cy <= 0 || !m_layers)
        return;
    // With cy = 500 the tree covers 5 to 470 and the buttons 473 to 496.
    m_layers->setGeometry(5, 5, cx - 10, cy - 35);
    // Six buttons stand at the left in steps of 25, which is 23 for the button and 2 for the gap;
    // the last three keep to the right edge. With cx = 250 those start at 172, 197 and 222, clear
    // of the sixth button's end at 153. Below a width of 231 the two sets would overlap.
    const int xs[9] = {5, 30, 55, 80, 105, 130, cx - 78, cx - 53, cx - 28};
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(xs[i], cy - 27, 23, 23);
}

// Gives null for an id that is not in the table. UpdateButtons uses the result without a test, so
// the ids it asks for must stay in kLayersButtons.
DockPaneButton* LayersPane::GetButton(int id) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (kLayersButtons[i].id == id)
            return m_buttons[i];
    }
    return nullptr;
}

void LayersPane::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    // The base class goes first because UpdateButtons reaches the spread and the document through
    // GetView and GetDocument.
    VNDockPane::SetDocumentView(document, view);
    if (m_layers)
        m_layers->SetDocument(document, view);
    if (document && view)
        UpdateButtons();
}

void LayersPane::OnUpdatePane(int hint, OCObject* hintObject)
{
    // While broadcastCurrentLayer is sending, the pane skips its own notice; see there for what
    // would go wrong otherwise.
    if (m_suspended || !m_layers)
        return;
    // The tree takes the hint before the buttons are set, since UpdateButtons counts the tree's
    // selected rows. It is told even when there is no view.
    m_layers->OnDocumentUpdate(hint, hintObject, GetDocument());
    if (!GetView())
        return;
    if (hint == 0 || hint == 13 || hint == 28 || hint == 2 || hint == 39 || hint == Broadcast::LayersEdited
        || hint == kNewDocumentHint)
        UpdateButtons();
    if (hint == Broadcast::LayersEdited) {
        // The hint object may be null or of another class; the cast then gives null and the
        // selected row stays.
        const auto* edit = dynamic_cast<const CLayersEditHint*>(hintObject);
        if (edit && (edit->m_flags & CLayersEditHint::kInserted))
            ShowCurrentLayer();
    }
    if (hint == 44)
        m_layers->update();
}

// Edits only repaint rows, and a step's close only repaints its rows and sets the buttons unless it still has a
// layer row to select or rows to rebuild; a selection change only sets the buttons unless the rows follow it.
bool LayersPane::CatchesUpLater(int code) const
{
    if (m_suspended || !m_layers || !GetView())
        return false;
    // The codes that can give true here are the same four that OnGatheredNotices looks for. A code
    // added to one of the two needs handling in the other.
    switch (code) {
    case Broadcast::ObjectsEdited:
    case Broadcast::ObjectsEditedHint:
        return true;
    case Broadcast::GroupClosed:
        return !m_layers->HasGroupClosePending();
    case Broadcast::SelectionChanged: {
        if (CPreferences::Instance()->GetAutoSelectLayer())
            return false;
        const CVantilDoc* document = GetDocument();
        const CSelection* selection = document ? document->GetSelection() : nullptr;
        // A missing document or selection counts as having no guide overlay, so the notice can
        // wait.
        return !selection || !selection->HasGuideOverlay();
    }
    default:
        return false;
    }
}

// The rows the steps repainted one by one are repainted at once.
void LayersPane::OnGatheredNotices(const std::vector<int>& codes)
{
    if (m_suspended || !m_layers || !GetView())
        return;
    const auto gathered = [&codes](int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); };
    // However many codes came in, there is one repaint and one pass over the buttons.
    // ObjectsEdited with GroupClosed gives one of each, while SelectionChanged alone leaves the
    // rows unpainted and sets just the buttons.
    if (gathered(Broadcast::ObjectsEdited) || gathered(Broadcast::ObjectsEditedHint) || gathered(Broadcast::GroupClosed))
        m_layers->update();
    if (gathered(Broadcast::SelectionChanged) || gathered(Broadcast::GroupClosed))
        UpdateButtons();
}

void LayersPane::SelectInLayersTab(bool objectRows)
{
    if (!OC_VERIFY(m_layers))
        return;
    m_layers->SelectFromDocument(objectRows);
    // The move and merge buttons depend on the number of selected rows, so they are set after the
    // tree has changed its selection.
    UpdateButtons();
}

void LayersPane::ShowCurrentLayer()
{
    if (m_layers)
        m_layers->SelectCurrentLayerRow();
}

// Tells the other listeners that another layer is now the edited one. The hint carries kInserted,
// which in OnUpdatePane leads to ShowCurrentLayer. If the pane heard it too, a click on an object
// row would lose its selection to the layer's row before OnTreeClick could apply it to the
// document.
void LayersPane::broadcastCurrentLayer()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    // The hint lives on the stack, so a listener must not keep its address beyond the broadcast.
    CLayersEditHint hint(CLayersEditHint::kInserted);
    m_suspended = true;
    document->BroadcastHint(Broadcast::LayersEdited, &hint);
    m_suspended = false;
}

void LayersPane::OnTreeClick(OrvexUiGdi::CGridCategoryCell* cell)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = currentSpread();
    if (!view || !document || !spread || !m_layers || !cell)
        return;
    const CPtr<CLayer> layer = CLayersCtrl::LayerOfRow(cell);
    const CPtr<CBaseDo> object = CLayersCtrl::ObjectOfRow(cell);
    // The current layer's own row also counts as a change while the web or design layer is active,
    // because the current layer is not the one being edited then. While either flag is set, a
    // click on any row with a layer passes this test, even one on the layer already active.
    const bool layerChanged = layer
                              && (layer.get() != spread->GetCurrentLayer() || spread->IsWebLayerActive()
                                  || spread->IsDesignLayerActive());
    if (layerChanged) {
        // Both flags are cleared first, so at most one is set afterwards and a click on an
        // ordinary layer leaves both off.
        spread->SetWebLayerActive(false);
        spread->SetDesignLayerActive(false);
        if (layer.get() == static_cast<CLayer*>(spread->GetWebLayer().get())) {
            spread->SetWebLayerActive(true);
        } else if (layer.get() == static_cast<CLayer*>(spread->GetDesignLayer().get())) {
            spread->SetDesignLayerActive(true);
            // The design layer also switches the tool; the other two cases leave the tool as it
            // is.
            view->SetMouseToolByClass(QStringLiteral("CSelectMt"), false);
        } else {
            const auto& layers = spread->GetLayers();
            const auto at = std::find(layers.begin(), layers.end(), layer);
            // The spread takes an index, not a layer: in a list A, B, C a click on C sets 2. A
            // layer that is not in the list leaves the current index alone.
            if (at != layers.end())
                spread->SetCurrentLayer(static_cast<int>(at - layers.begin()), true);
        }
        // Sent once the flags and the index are in place, so that listeners read the new state.
        broadcastCurrentLayer();
        // Unless all layers are edited together, objects of the layer just left may not stay
        // selected. This comes before the clicked object rows are applied below; the other way
        // round it would clear the new selection again.
        if (!CPreferences::Instance()->IsEditAllLayers()) {
            document->BroadcastHint(Broadcast::SelectionChanging);
            view->DeselectObjects();
            document->BroadcastHint(Broadcast::SelectionChanged);
        }
    }
    // A layer row or a frozen object leaves the document's selection as it is.
    if (object && !object->IsFrozen())
        m_layers->ApplySelectionToDocument(true);
    UpdateButtons();
}

CMenu* LayersPane::PrepareContextMenu()
{
    // Emptied first, so that an early return leaves no states of an earlier menu behind.
    m_menuState.clear();
    const CPtr<CSpread> spread = currentSpread();
    if (!m_layers || !GetView() || !spread)
        return nullptr;
    // An object row can yield a layer as well, so a row counts as a layer row only if it has no
    // object.
    const auto& rows = m_layers->GetSelection();
    const bool layers = std::any_of(rows.begin(), rows.end(),
                                    [](auto* row) { return !CLayersCtrl::ObjectOfRow(row) && CLayersCtrl::LayerOfRow(row); });
    const bool objects = std::any_of(rows.begin(), rows.end(), [](auto* row) { return CLayersCtrl::ObjectOfRow(row); });
    if (!layers && !objects)
        return nullptr;
    // The mixed menu gets neither of the two preparation passes below; its items keep the
    // defaults, enabled and unchecked.
    const QString name = layers && objects ? QStringLiteral("PopupMenu_LayerUI_Mix")
                         : layers          ? QStringLiteral("PopupMenu_LayerUI_Layer")
                                           : QStringLiteral("PopupMenu_LayerUI_Object");
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(name);
    if (!menu)
        return nullptr;
    // Each command at the top level starts with a default state, which the passes below then
    // override. Separators report id 0 and submenus report -1; they carry no command and get no
    // entry.
    for (int pos = 0; pos < menu->GetMenuItemCount(); ++pos) {
        const UINT id = menu->GetMenuItemID(pos);
        if (id != 0 && id != static_cast<UINT>(-1))
            m_menuState[id] = MenuItemState{};
    }
    if (layers && !objects)
        prepareLayerMenu(*menu, *spread);
    else if (objects && !layers)
        prepareObjectMenu(*menu);
    return menu;
}

// Sets the item states for a selection of layer rows alone. A check mark means that all selected
// layers have the flag, and RunContextCommand reads it back to decide which way to switch.
void LayersPane::prepareLayerMenu(CMenu& menu, const CSpread& spread)
{
    const auto selected = [this](const CLayer* layer) {
        // A spread may have no web or design layer; a null layer counts as not selected.
        const auto* row = layer ? m_layers->FindLayerRow(layer) : nullptr;
        return row && row->IsSelected();
    };
    const bool special = selected(spread.GetWebLayer().get()) || selected(spread.GetDesignLayer().get());
    // One selected web or design layer is enough to turn these items off for the whole selection.
    if (special) {
        for (const UINT id : {kMenuVisible, kMenuPrintable, kMenuMask, kMenuLocked, kMenuFreeze, kMenuExpandAll,
                              kMenuCollapseAll, kMenuDeleteLayers, kMenuMerge})
            m_menuState[id].enabled = false;
    } else {
        for (const auto& [id, bit] : kLayersMenuFlagBits)
            m_menuState[id].checked = m_layers->AllSelectedLayersHaveFlag(bit);
        m_menuState[kMenuFreeze].checked = m_layers->AllSelectedLayersFrozen();
        // Deleting is offered while the spread has more than one layer.
        m_menuState[kMenuDeleteLayers].enabled = spread.GetLayerCount() > 1;
        const CVantilDoc* document = GetDocument();
        const bool canMerge = !(document && document->IsKeyframeAnimation()) && m_layers->CountSelectedTopLevelRows() != 1;
        m_menuState[kMenuMerge].enabled = canMerge;
    }
    // Stands outside the branches above, so it also holds when the web or design layer is
    // selected.
    m_menuState[kMenuLayerProperties].enabled = m_layers->CountSelectedTopLevelRows() == 1;
    if (CPreferences::Instance()->GetWYSIWYG()) {
        // The item and its state go together, so the map does not keep a command that the menu no
        // longer has.
        menu.DeleteMenu(kMenuPrintable, MF_BYCOMMAND);
        m_menuState.erase(kMenuPrintable);
    }
}

void LayersPane::prepareObjectMenu(CMenu& menu)
{
    const std::vector<CPtr<CBaseDo>> objects = m_layers->GetSelectedObjects();
    // An object inside a parent, or a design guide, cannot be frozen on its own; one such object
    // turns Freeze off for the whole selection.
    const bool fixed = std::any_of(objects.begin(), objects.end(),
                                   [](const CPtr<CBaseDo>& o) { return o->GetParent() || o->IsDesignGuide(); });
    // all_of is true for an empty list, which would show Freeze as checked; the caller comes here
    // only with an object row selected.
    const bool allFrozen = std::all_of(objects.begin(), objects.end(), [](const CPtr<CBaseDo>& o) { return o->IsFrozen(); });
    const bool anyFrozen = std::any_of(objects.begin(), objects.end(), [](const CPtr<CBaseDo>& o) { return o->IsFrozen(); });
    // An object without a layer counts as not locked.
    const bool onLocked = std::any_of(objects.begin(), objects.end(), [](const CPtr<CBaseDo>& o) {
        const CPtr<CLayer> layer = o->GetLayer();
        return layer && layer->HasFlag(CLayer::kLocked);
    });
    m_menuState[kMenuFreeze].enabled = !fixed;
    // With some objects frozen and some not, the item is unchecked, so choosing it freezes the
    // rest; choosing it again thaws them all.
    m_menuState[kMenuFreeze].checked = !fixed && allFrozen;
    m_menuState[kMenuDelete].enabled = !anyFrozen && !onLocked;
    menu.DeleteMenu(kMenuVisible, MF_BYCOMMAND);
    m_menuState.erase(kMenuVisible);
}

void LayersPane::OnUpdateContextCommand(CCmdUI* ui)
{
    // The map has entries only from PrepareContextMenu until OnTreeContextMenu clears it. At other
    // times the same ids are passed on, so that another handler can answer for them.
    const auto found = m_menuState.find(ui->m_nID);
    if (found == m_menuState.end()) {
        ui->ContinueRouting();
        return;
    }
    ui->Enable(found->second.enabled ? TRUE : FALSE);
    ui->SetCheck(found->second.checked ? 1 : 0);
}

void LayersPane::OnTreeContextMenu(const QPoint& clientPoint)
{
    CMenu* menu = PrepareContextMenu();
    if (!menu || !m_layers)
        return;
    // TrackPopupMenu wants screen coordinates, while the tree reports the point in its own.
    const QPoint at = m_layers->mapToGlobal(clientPoint);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending it as a command, so it
    // is run by hand below. A menu closed without a choice returns 0.
    const UINT chosen = menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x(), at.y(), this);
    RunContextCommand(chosen);
    // Cleared only after the command has run, because RunContextCommand reads the check marks from
    // it.
    m_menuState.clear();
}

void LayersPane::RunContextCommand(UINT id)
{
    if (id == 0 || !m_layers || !GetView())
        return;
    // count comes first so that the lookup adds no entry. A command without a state counts as
    // unchecked and is therefore switched on. With two of three selected layers locked, Locked is
    // unchecked and choosing it locks all three; the next time it is checked, and choosing it
    // unlocks all three.
    const bool checked = m_menuState.count(id) && m_menuState[id].checked;
    // The flag items are settled from the table. Freeze is not in it because the tree has a call
    // of its own for freezing.
    for (const auto& [command, bit] : kLayersMenuFlagBits) {
        if (command == id) {
            m_layers->SetSelectedLayersFlag(bit, !checked);
            UpdateButtons();
            return;
        }
    }
    switch (id) {
    // The ids come from different menus but share one call, which works from whatever rows are
    // selected.
    case kMenuDeleteLayers:
    case kMenuDelete:
    case kMenuDeleteSelection:
        m_layers->DeleteSelection();
        break;
    case kMenuFreeze:
        m_layers->FreezeSelection(!checked);
        break;
    case kMenuMerge:
        m_layers->MergeSelectedLayers();
        break;
    case kMenuExpandAll:
    case kMenuCollapseAll:
        m_layers->ExpandSelection(id == kMenuExpandAll);
        break;
    case kMenuMoveUp:
        m_layers->MoveSelectedLayersUp();
        break;
    case kMenuMoveDown:
        m_layers->MoveSelectedLayersDown();
        break;
    // These go to the view as commands, so the menu's add item does not pass through AddLayer
    // here.
    case ID_ARRANGE_ADDLAYER:
    case kMenuLayerProperties:
        SendViewCommand(GetView(), id);
        break;
    default:
        // A command added to one of the menus needs a case above, or it ends here and does
        // nothing.
        OC_VERIFY(false);
        return;
    }
    UpdateButtons();
}

CPtr<CSpread> LayersPane::currentSpread() const
{
    CVantilView* view = GetView();
    return view ? view->GetCurrentSpread() : CPtr<CSpread>();
}

int LayersPane::GetCurrentLayerIndex() const
{
    const CPtr<CSpread> spread = currentSpread();
    return spread ? spread->GetCurrentLayerIndex() : -1;
}

void LayersPane::UpdateButtons()
{
    const CPtr<CSpread> spread = currentSpread();
    // Without a spread the buttons keep the state they last had.
    if (!spread || !m_layers)
        return;
    const bool special = m_layers->SelectionHasSpecialLayer();
    const int n = m_layers->CountSelectedTopLevelRows();
    const int c = spread->GetLayerCount();
    const int k = spread->GetCurrentLayerIndex();
    // An ordinary delete must leave a layer behind: with c = 3 it is on for n = 1 or 2 and off for
    // n = 3. The second half lets the web or design layer be deleted when it is selected with no
    // top-level row beside it.
    GetButton(kDeleteLayer)->setEnabled((c > 1 && n < c && !spread->IsDesignLayerActive()) || (special && n == 0));
    // Moving takes exactly one selected row. The end of the list is the top: with c = 3 and k = 2
    // Up is off and Down is on, and with k = 0 it is the reverse. On a spread with one layer n < c
    // turns both off.
    GetButton(kMoveUp)->setEnabled(n == 1 && n < c && k + 1 != c);
    GetButton(kMoveDown)->setEnabled(n == 1 && n < c && k != 0);
    const CVantilDoc* document = GetDocument();
    // Merging needs at least two ordinary layers and is ruled out in a keyframe animation, as it
    // is in the context menu.
    GetButton(kMerge)->setEnabled(n > 1 && !special && !(document && document->IsKeyframeAnimation()));
}

QString LayersPane::NextLayerName(const CSpread& spread)
{
    return spread.MakeUniqueLayerName();
}

void LayersPane::AddLayer(bool mask)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = currentSpread();
    if (!document || !spread)
        return;
    // Name and colour are worked out before the insertion, while the spread does not yet count the
    // new layer.
    const CPtr<CLayer> layer = MakePtr<CLayer>(NextLayerName(*spread));
    layer->SetColour(spread->NextLayerColour(true));
    if (mask) {
        layer->SetFlag(CLayer::kMask, true);
        layer->SetMaskDepth(1);
    }
    // With the web or the design layer picked, the new layer goes on top of the list.
    const bool onTop = spread->IsWebLayerActive() || spread->IsDesignLayerActive();
    // With four layers and index 1 current, the new layer goes in at 2, straight above it; with
    // the web layer active it goes in at 4, the end of the list.
    const int position = onTop ? spread->GetLayerCount() : spread->GetCurrentLayerIndex() + 1;
    document->DoCommand(MakePtr<InsertLayerCommand>(layer, spread.get(), position));
    UpdateButtons();
}

void LayersPane::OnAddLayer() { AddLayer(false); }
void LayersPane::OnAddMaskLayer() { AddLayer(true); }

void LayersPane::OnDeleteLayer()
{
    // The count rules of UpdateButtons are not tested again here; the tree acts on its own
    // selection.
    if (m_layers && GetView())
        m_layers->DeleteSelectedLayers();
    UpdateButtons();
}

void LayersPane::OnMoveUp()
{
    if (m_layers && GetView())
        m_layers->MoveSelectedLayersUp();
    UpdateButtons();
}

void LayersPane::OnMoveDown()
{
    if (m_layers && GetView())
        m_layers->MoveSelectedLayersDown();
    UpdateButtons();
}

void LayersPane::OnMerge()
{
    if (m_layers && GetView())
        m_layers->MergeSelectedLayers();
}

// The switches themselves are left to the view: the button's id is exchanged for the view's
// command, and nothing is stored in the pane.
void LayersPane::OnAutoSelect() { SendViewCommand(GetView(), ID_ARRANGE_AUTOSELECTLAYER); }
void LayersPane::OnEditAll() { SendViewCommand(GetView(), ID_ARRANGE_EDITALLLAYERS); }
void LayersPane::OnViewAll() { SendViewCommand(GetView(), ID_ARRANGE_VIEWALLLAYERS); }

void LayersPane::OnApplyPaperTexture()
{
    SendViewCommand(GetView(), 1855);
}
