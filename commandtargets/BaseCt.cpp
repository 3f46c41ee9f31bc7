/*
 * Answers the commands that the targets of a drawing view share, looking up document, view and
 * selection afresh on each call instead of keeping copies. The lookups give null or a neutral
 * value when something is missing, and the handlers build on that. Snapping and drawing placement
 * pair a toggle with a state reader, so the click and the check mark go by the same state.
 * Snapping state is split between the preferences and the view's snapping manager, while placement
 * state belongs to the document. The defaults commands work on the document's own table or on a
 * temporary one, and both resets reach the selection through one shared step.
 */
#include "commandtargets/BaseCt.h"

#include "controls/CommandIds.h"
#include "dialogs/OptionsManager.h"
#include "dialogs/SynchroniseDefaultsDlg.h"
#include "document/DrawPlacement.h"
#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/FilledDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/CmdUI.h"
#include "view/DocChangeScope.h"
#include "view/SelectionEditScope.h"
#include "document/Selection.h"
#include "view/SnappingManager.h"
#include "view/ui/VantilView.h"

#include <vector>

// An id that is not listed here goes on to the map of XtpBaseCommandTarget. Snapping and default
// synchronisation each have a second id that leads to the same pair of handlers, so both entries
// act and show alike.
BEGIN_MESSAGE_MAP(CBaseCt, XtpBaseCommandTarget)
    ON_COMMAND(kCmdToggleSnapping, &CBaseCt::OnToggleSnapping)
    ON_UPDATE_COMMAND_UI(kCmdToggleSnapping, &CBaseCt::OnUpdateToggleSnapping)
    ON_COMMAND(kCmdSnappingBar, &CBaseCt::OnToggleSnapping)
    ON_UPDATE_COMMAND_UI(kCmdSnappingBar, &CBaseCt::OnUpdateToggleSnapping)
    ON_COMMAND(kCmdSnappingOptions, &CBaseCt::OnSnappingOptions)
    ON_COMMAND(kCmdSnapToGuides, &CBaseCt::OnSnapToGuides)
    ON_UPDATE_COMMAND_UI(kCmdSnapToGuides, &CBaseCt::OnUpdateSnapToGuides)
    ON_COMMAND(kCmdSnapToMargin, &CBaseCt::OnSnapToMargin)
    ON_UPDATE_COMMAND_UI(kCmdSnapToMargin, &CBaseCt::OnUpdateSnapToMargin)
    ON_COMMAND(kCmdSnapToPageEdge, &CBaseCt::OnSnapToPageEdge)
    ON_UPDATE_COMMAND_UI(kCmdSnapToPageEdge, &CBaseCt::OnUpdateSnapToPageEdge)
    ON_COMMAND(kCmdSnapToObjects, &CBaseCt::OnSnapToObjects)
    ON_UPDATE_COMMAND_UI(kCmdSnapToObjects, &CBaseCt::OnUpdateSnapToObjects)
    ON_COMMAND(kCmdSnapToGrid, &CBaseCt::OnSnapToGrid)
    ON_UPDATE_COMMAND_UI(kCmdSnapToGrid, &CBaseCt::OnUpdateSnapToGrid)
    ON_COMMAND(ID_DRAW_IN_FRONT, &CBaseCt::OnDrawInFront)
    ON_UPDATE_COMMAND_UI(ID_DRAW_IN_FRONT, &CBaseCt::OnUpdateDrawInFront)
    ON_COMMAND(ID_DRAW_BEHIND, &CBaseCt::OnDrawBehind)
    ON_UPDATE_COMMAND_UI(ID_DRAW_BEHIND, &CBaseCt::OnUpdateDrawBehind)
    ON_COMMAND(kCmdDrawInside, &CBaseCt::OnDrawInside)
    ON_UPDATE_COMMAND_UI(kCmdDrawInside, &CBaseCt::OnUpdateDrawInside)
    ON_COMMAND(kCmdPerspectivePlanes, &CBaseCt::OnNoAction)
    ON_UPDATE_COMMAND_UI(kCmdPerspectivePlanes, &CBaseCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(kCmdOverlays, &CBaseCt::OnNoAction)
    ON_UPDATE_COMMAND_UI(kCmdOverlays, &CBaseCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_SYNCDEFAULTS_SYNCHRONIZEDEFAULTS, &CBaseCt::OnSynchronizeDefaults)
    ON_UPDATE_COMMAND_UI(ID_SYNCDEFAULTS_SYNCHRONIZEDEFAULTS, &CBaseCt::OnUpdateSynchronizeDefaults)
    ON_COMMAND(kCmdSynchronizeDefaultsBar, &CBaseCt::OnSynchronizeDefaults)
    ON_UPDATE_COMMAND_UI(kCmdSynchronizeDefaultsBar, &CBaseCt::OnUpdateSynchronizeDefaults)
    ON_COMMAND(ID_SYNCDEFAULTS_SYNCHRONIZATIONSETTINGS, &CBaseCt::OnSynchronizationSettings)
    ON_UPDATE_COMMAND_UI(ID_SYNCDEFAULTS_SYNCHRONIZATIONSETTINGS, &CBaseCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_SYNCDEFAULTS_RESETOBJECTDEFAULTS, &CBaseCt::OnResetObjectDefaults)
    ON_UPDATE_COMMAND_UI(ID_SYNCDEFAULTS_RESETOBJECTDEFAULTS, &CBaseCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(kCmdResetCurrentDefaults, &CBaseCt::OnResetCurrentDefaults)
    ON_UPDATE_COMMAND_UI(kCmdResetCurrentDefaults, &CBaseCt::OnUpdateResetCurrentDefaults)
END_MESSAGE_MAP()

// ---- Binding ----

void CBaseCt::Init(CVantilDoc* document, CVantilView* view)
{
    // The base keeps the two pointers in its own general types, which is why GetDocument and
    // GetView have to cast them back.
    OCBaseCommandTarget::Init(document, view);
}

void CBaseCt::Init()
{
    // This override only hands over to InitTarget, the hook a derived target overrides to set
    // itself up.
    InitTarget();
}

void CBaseCt::InitFrom(const CBaseCt& other)
{
    // The other target's document is resolved now. If its view shows none yet, null is passed on,
    // and this target still finds the document later because GetDocument asks the view first.
    Init(other.GetDocument(), other.GetView());
}

CVantilDoc* CBaseCt::GetDocument() const
{
    // A view's targets are made with the view, before it shows a document: the view's document is theirs.
    if (const CVantilView* view = GetView())
        return view->GetDocument();
    // Reached only without a view. With one, the view's answer stands even when it is null.
    return dynamic_cast<CVantilDoc*>(GetBaseDocument());
}

CVantilView* CBaseCt::GetView() const
{
    // The cast gives null for a missing view and for a view of another type alike, so callers need
    // just one null check.
    return dynamic_cast<CVantilView*>(GetBaseView());
}

void CBaseCt::OnPopupInit(void* popup)
{
    // A static_cast from void* checks nothing: the caller must pass what was a CXTPPopupBar
    // pointer.
    OnInitCommandsPopup(static_cast<CXTPPopupBar*>(popup));
}

// ---- What the handlers work on ----

CSelection* CBaseCt::GetSelection() const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetSelection() : nullptr;
}

CPtr<CSpread> CBaseCt::GetCurrentSpread() const
{
    const CVantilView* view = GetView();
    return view ? view->GetCurrentSpread() : nullptr;
}

int CBaseCt::GetCurrentSpreadIndex() const
{
    const CVantilView* view = GetView();
    return view ? view->GetCurrentSpreadIndex() : -1;
}

Lettrix::CRoot* CBaseCt::GetTextRoot() const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetTextRoot() : nullptr;
}

CConnectorMan* CBaseCt::GetConnectorMan() const
{
    CVantilDoc* document = GetDocument();
    return document ? &document->GetConnectorManager() : nullptr;
}

void CBaseCt::GetUnitScale(int& unit, double& factor) const
{
    // Both outputs are set before the document is asked, so the caller can multiply by the factor
    // without testing whether there was a document.
    unit = 0;
    factor = 1.0;
    if (const CVantilDoc* document = GetDocument())
        document->GetDisplayUnit(unit, factor);
}

bool CBaseCt::IsTextContext() const
{
    const CVantilView* view = GetView();
    return view && view->IsTextContext();
}

void CBaseCt::UpdateFeedback(int flags) const
{
    if (CVantilView* view = GetView())
        view->UpdateMouseFeedback(flags);
}

// ---- Acting ----

bool CBaseCt::DoCommand(const CPtr<OCCmd>& command) const
{
    CVantilDoc* document = GetDocument();
    // A null command gives the same false as a missing document or a refused command, so the
    // caller cannot tell the three apart.
    if (!document || !command)
        return false;
    return document->DoCommand(command);
}

void CBaseCt::SelectObjectAtScreenPoint(const CPoint& screenPoint)
{
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!view || !selection)
        return;
    // ScreenToClient changes the point in place, so it works on a copy of the const parameter.
    CPoint client = screenPoint;
    view->ScreenToClient(&client);
    int spreadIndex = -1;
    std::vector<CPtr<CBaseDo>> hits;
    // The hit test works in paper coordinates, hence the second conversion. It fills both the
    // spread index and the list of hits, of which the first is taken as the topmost.
    view->HitTestPoint(spreadIndex, hits, view->ClientToPaper(client));
    {
        CDocChangeScope scope(GetDocument());
        // Emptying comes first, so a click on nothing leaves an empty selection instead of the old
        // one.
        selection->RemoveAll();
        if (!hits.empty())
            selection->SelectOnlyOnSpread(hits.front(), spreadIndex);
    }
    // The inner block has ended by now, so the change bracket is closed before the view refreshes
    // what it shows about the selection.
    view->UpdateMouseFeedback(MouseFeedback::Everything);
}

// ---- Snapping switches ----
// The master switch and the objects bit live in the view's snapping manager; the other bits are the
// preferences the manager is loaded from.

bool CBaseCt::snapState(UINT id) const
{
    const CVantilView* view = GetView();
    const SnappingManager* snapping = view ? view->GetSnappingManager() : nullptr;
    // Without a view or its snapping manager every switch reads as off, including those whose
    // value lies in the preferences.
    if (!snapping)
        return false;
    const CPreferences* preferences = CPreferences::Instance();
    switch (id) {
    case kCmdToggleSnapping:
        return snapping->IsOn();
    case kCmdSnapToGuides:
        return preferences->GetSnapGuides();
    case kCmdSnapToMargin: {
        // Keyframe animations have no margins to snap to.
        const CVantilDoc* document = GetDocument();
        // The stored preference is not changed here. It merely reads as off for an animation, and
        // shows again in any other document.
        return preferences->GetSnapMargins() && !(document && document->IsKeyframeAnimation());
    }
    case kCmdSnapToPageEdge:
        return preferences->GetSnapEdges();
    case kCmdSnapToObjects:
        return snapping->SnapsToObjects();
    case kCmdSnapToGrid:
        return preferences->GetSnapGrid();
    default:
        return false;
    }
}

void CBaseCt::toggleSnap(UINT id)
{
    // The new value is the opposite of what snapState reports, so a click reverses the check mark
    // the person sees.
    const bool on = !snapState(id);
    CPreferences* preferences = CPreferences::Instance();
    switch (id) {
    case kCmdToggleSnapping:
        preferences->SetSnapping(on);
        break;
    case kCmdSnapToGuides:
        preferences->SetSnapGuides(on);
        break;
    case kCmdSnapToMargin:
        preferences->SetSnapMargins(on);
        break;
    case kCmdSnapToPageEdge:
        preferences->SetSnapEdges(on);
        break;
    case kCmdSnapToObjects:
        preferences->SetSnapObject(on);
        break;
    case kCmdSnapToGrid:
        preferences->SetSnapGrid(on);
        break;
    default:
        // An id that is no snapping switch leaves both the preferences and the manager untouched.
        return;
    }
    CVantilView* view = GetView();
    if (SnappingManager* snapping = view ? view->GetSnappingManager() : nullptr) {
        // The manager has its own copies of the master switch and the objects bit, and snapState
        // reads those. Both are copied over after a toggle of whichever switch; without this the
        // click would change the preference while the check mark and the snapping stayed as they
        // were.
        snapping->SetOn(preferences->GetSnapping());
        snapping->SetSnapsToObjects(preferences->GetSnapObject());
    }
}

void CBaseCt::OnToggleSnapping()
{
    toggleSnap(kCmdToggleSnapping);
}

void CBaseCt::OnUpdateToggleSnapping(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(snapState(kCmdToggleSnapping) ? 1 : 0);
    // The command stays enabled without a view too, where snapState gives false and the entry
    // shows unchecked. The other snapping switches follow the same pattern.
    cmdUI->Enable(TRUE);
}

void CBaseCt::OnSnappingOptions()
{
    CWnd* mainWindow = AfxGetMainWnd();
    // A missing main window only means that the dialog gets no parent widget.
    OptionsManager options(GetView(), mainWindow ? mainWindow->GetWidget() : nullptr, OptionsManager::kSnappingPage);
    options.DoModal();
}

void CBaseCt::OnSnapToGuides()
{
    toggleSnap(kCmdSnapToGuides);
}

void CBaseCt::OnUpdateSnapToGuides(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(snapState(kCmdSnapToGuides) ? 1 : 0);
    cmdUI->Enable(TRUE);
}

void CBaseCt::OnSnapToMargin()
{
    toggleSnap(kCmdSnapToMargin);
}

void CBaseCt::OnUpdateSnapToMargin(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(snapState(kCmdSnapToMargin) ? 1 : 0);
    cmdUI->Enable(TRUE);
}

void CBaseCt::OnSnapToPageEdge()
{
    toggleSnap(kCmdSnapToPageEdge);
}

void CBaseCt::OnUpdateSnapToPageEdge(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(snapState(kCmdSnapToPageEdge) ? 1 : 0);
    cmdUI->Enable(TRUE);
}

void CBaseCt::OnSnapToObjects()
{
    toggleSnap(kCmdSnapToObjects);
}

void CBaseCt::OnUpdateSnapToObjects(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(snapState(kCmdSnapToObjects) ? 1 : 0);
    cmdUI->Enable(TRUE);
}

void CBaseCt::OnSnapToGrid()
{
    toggleSnap(kCmdSnapToGrid);
}

void CBaseCt::OnUpdateSnapToGrid(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(snapState(kCmdSnapToGrid) ? 1 : 0);
    cmdUI->Enable(TRUE);
}

void CBaseCt::OnUpdateAlwaysEnabled(CCmdUI* cmdUI)
{
    // The check state is left alone, since the commands that use this handler have no on or off
    // state.
    cmdUI->Enable(TRUE);
}

// ---- Drawing placement ----

void CBaseCt::togglePlacement(int mode)
{
    CVantilDoc* document = GetDocument();
    CDrawPlacement* placement = document ? document->GetDrawPlacement() : nullptr;
    if (!placement)
        return;
    CSelection* selection = GetSelection();
    // The click is judged by the state before it. An inactive placement is turned on in the mode
    // asked for, an active one in another mode just switches and keeps its reference, and an
    // active one in the same mode is turned off. So clicking In Front, Behind and Behind again
    // turns it on, switches it and turns it off.
    if (!placement->IsActive()) {
        placement->SetMode(mode);
        placement->SetActive(true);
        // The first selected object becomes the reference. With nothing selected the placement is
        // active all the same, and no reference is set here.
        if (selection && !selection->IsEmpty())
            placement->SetReference(selection->GetChild(0));
    } else if (placement->GetMode() != mode) {
        placement->SetMode(mode);
    } else {
        placement->SetActive(false);
        placement->SetReference(nullptr);
    }
    afterPlacementChange();
}

void CBaseCt::afterPlacementChange() const
{
    // A tool change with no new tool refreshes the current tool's overlay and context bar.
    if (CVantilView* view = GetActiveVantilView()) {
        // This is the active view, which need not be the view this target serves. The two calls
        // belong together, with nothing between them.
        view->BeginToolChange();
        view->EndToolChange();
    }
}

void CBaseCt::OnDrawInFront()
{
    togglePlacement(CDrawPlacement::InFront);
}

void CBaseCt::OnDrawBehind()
{
    togglePlacement(CDrawPlacement::Behind);
}

void CBaseCt::OnDrawInside()
{
    // Inside does not go through togglePlacement because it needs exactly one selected object to
    // serve as the container. Coming from In Front or Behind, it therefore replaces the reference
    // as well as the mode.
    CVantilDoc* document = GetDocument();
    CDrawPlacement* placement = document ? document->GetDrawPlacement() : nullptr;
    if (!placement)
        return;
    CSelection* selection = GetSelection();
    const bool oneSelected = selection && selection->GetCount() == 1;
    if (placement->IsActive() && placement->GetMode() == CDrawPlacement::Inside) {
        placement->SetActive(false);
        placement->SetReference(nullptr);
    } else if (oneSelected) {
        placement->SetMode(CDrawPlacement::Inside);
        placement->SetReference(selection->GetChild(0));
        // Activated last, so that a placement that was off comes on with its mode and container
        // already in place.
        placement->SetActive(true);
    } else {
        // Nothing has changed, so the tool refresh below is skipped.
        return;
    }
    afterPlacementChange();
}

namespace {

bool placementIs(const CBaseCt& target, int mode)
{
    const CVantilDoc* document = target.GetDocument();
    const CDrawPlacement* placement = document ? document->GetDrawPlacement() : nullptr;
    // The handlers turn placement off without resetting its mode, so the mode counts only while
    // the placement is active.
    return placement && placement->IsActive() && placement->GetMode() == mode;
}

// An object something can be drawn inside: no 3-D effects, and a curve object only with a closed outline.
bool canHoldDrawing(const CPtr<CBaseDo>& object)
{
    // A null object counts as unable to hold a drawing, so the caller can pass on what the
    // selection gives it.
    if (!object || object->Has3dEffects())
        return false;
    if (auto* curve = dynamic_cast<CPolyCurveDo*>(object.get()))
        return curve->IsClosed();
    return true;
}

} // namespace

void CBaseCt::OnUpdateDrawInFront(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(placementIs(*this, CDrawPlacement::InFront) ? 1 : 0);
    cmdUI->Enable(TRUE);
}

void CBaseCt::OnUpdateDrawBehind(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(placementIs(*this, CDrawPlacement::Behind) ? 1 : 0);
    cmdUI->Enable(TRUE);
}

void CBaseCt::OnUpdateDrawInside(CCmdUI* cmdUI)
{
    // While Inside is active the command stays enabled whatever is selected now; otherwise the
    // person could not turn the mode off after changing the selection.
    if (placementIs(*this, CDrawPlacement::Inside)) {
        cmdUI->SetCheck(1);
        cmdUI->Enable(TRUE);
        return;
    }
    const CVantilDoc* document = GetDocument();
    if (document && document->GetDrawPlacement())
        cmdUI->SetCheck(0);
    CSelection* selection = GetSelection();
    // The order matters: the first object is asked for only once the count is known to be 1.
    const bool enable = selection && selection->GetCount() == 1 && canHoldDrawing(selection->GetChild(0));
    cmdUI->Enable(enable ? TRUE : FALSE);
}

// ---- Object defaults ----

namespace {

// String resource for the text of the undo step that both reset commands make.
constexpr unsigned kResetToDefaultsText = 2066;

} // namespace

CObjectDefaults* CBaseCt::GetObjectDefaults() const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetObjectDefaults() : nullptr;
}

void CBaseCt::OnSynchronizeDefaults()
{
    CPreferences* preferences = CPreferences::Instance();
    const bool wasOn = preferences->GetSynchronizeDefaults();
    preferences->SetSynchronizeDefaults(!wasOn);
    // Switching off ends here and leaves the defaults as they are. Only switching on takes the
    // selection's settings over at once.
    if (wasOn)
        return;
    if (CObjectDefaults* defaults = GetObjectDefaults())
        defaults->SynchroniseFromSelection(0);
}

void CBaseCt::OnUpdateSynchronizeDefaults(CCmdUI* cmdUI)
{
    if (!OC_VERIFY(cmdUI))
        return;
    cmdUI->SetCheck(CPreferences::Instance()->GetSynchronizeDefaults() ? 1 : 0);
    cmdUI->Enable(TRUE);
}

void CBaseCt::OnSynchronizationSettings()
{
    CWnd* mainWindow = AfxGetMainWnd();
    CSynchroniseDefaultsDlg dialog(mainWindow ? mainWindow->GetWidget() : nullptr);
    // Any answer but OK leaves the defaults untouched.
    if (dialog.DoModal() != IDOK)
        return;
    // The new switches take effect on the selection at once, whatever the preference says.
    if (CObjectDefaults* defaults = GetObjectDefaults())
        defaults->SynchroniseFromSelection(0);
}

bool CBaseCt::applyDefaultsToSelection(const CObjectDefaults& table) const
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty())
        return false;
    // Opened only after the checks above, so a call with nothing selected opens no undo step.
    CSelectionEditScope scope(document, LoadResString(kResetToDefaultsText));
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        // Objects that are not filled are passed over. The result is true even if that leaves none
        // to change.
        if (auto* filled = dynamic_cast<CFilledDo*>(object.get()))
            table.ApplyTo(filled, filled->IsShapeClosed(), false);
    }
    return true;
}

void CBaseCt::OnResetObjectDefaults()
{
    CObjectDefaults* defaults = GetObjectDefaults();
    if (!OC_VERIFY(GetView() && defaults))
        return;
    // The reset also holds after a restart.
    defaults->ResetToDefaults();
    // Resetting comes before saving and applying, so the file and the selection both get the reset
    // values.
    defaults->SaveDefaultConfiguration();
    // The result is ignored on purpose of the order above: with nothing selected, the reset and
    // the save still stand.
    applyDefaultsToSelection(*defaults);
}

void CBaseCt::OnResetCurrentDefaults()
{
    CVantilDoc* document = GetDocument();
    // Tested here although applyDefaultsToSelection tests it too, because the table below is built
    // from the document first.
    if (!document)
        return;
    // A table of built-in defaults for this one step; the document's own defaults stay as they are.
    const CObjectDefaults builtIn(document, false);
    applyDefaultsToSelection(builtIn);
}

void CBaseCt::OnUpdateResetCurrentDefaults(CCmdUI* cmdUI)
{
    // GetSelection can be overridden by a target with a selection of its own, so the document is
    // asked for separately.
    const CSelection* selection = GetDocument() ? GetSelection() : nullptr;
    // Without a selection to judge by, the entry keeps the state it had.
    if (!selection)
        return;
    cmdUI->Enable(selection->IsEmpty() ? FALSE : TRUE);
}
