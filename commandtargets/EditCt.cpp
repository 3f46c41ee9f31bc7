/*
 * Handles the edit commands on the current selection: clear, select all, invert, copy, cut, paste,
 * text wrap and the primary verb of an object. Handlers fetch document, view and selection anew at
 * each call. Deleting and wrapping go through document commands, while a new selection is built as
 * a local CSelection and handed to the view. Cut is copy followed by clear, so the refusals of cut
 * and clear have to stay in step. Both paste commands end in pasteClipboard, which selects what
 * was added.
 */
#include "commandtargets/EditCt.h"

#include "controls/CommandIds.h"
#include "commands/CmdDelete.h"
#include "commands/CmdDeleteKeyObject.h"
#include "commands/SoloModeManager.h"
#include "commands/TextWrapCommand.h"
#include "dialogs/PasteSpecialDlg.h"
#include "dialogs/WrapSettingsDialog.h"
#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "exchange/ImportMan.h"
#include "exchange/VantilDataSource.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/CurveTextDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/Root.h"
#include "platform/uicore/CmdUI.h"
#include "view/ContextMenu.h"
#include "document/CommandRouting.h"
#include "view/DocChangeScope.h"
#include "render/ObjectKinds.h"
#include "view/SelectAllVisitor.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewImportHost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <unordered_set>
#include <vector>

namespace {
constexpr UINT kCmdWrapSettings = 2237;
constexpr UINT kCmdLiftStencil = 2218;
constexpr UINT kCmdApplyStencil = 2220;
constexpr UINT kCmdInvertStencil = 3043;
constexpr UINT kCmdPunchObjects = 2217;
constexpr UINT kCmdPunchHoleObjects = 2239;
constexpr unsigned kPasteSpecialLostText = 33402;
constexpr UINT kCmdInsertKeyframes = 2526;
constexpr UINT kCmdFrameActions = 2410;
constexpr UINT kCmdDeleteKeyframe = 2478;
constexpr UINT kCmdSplitKeyframe = 2479;
constexpr UINT kCmdBreakTimeline = 2519;
constexpr UINT kCmdCompactTimeline = 2477;
constexpr UINT kCmdScaleTimeline = 2482;
constexpr UINT kCmdResetCamera = 2404;
constexpr UINT kCmdSelectKeyCamera = 32406;
constexpr UINT kCmdSetFrameSound = 2449;
constexpr UINT kCmdClearFrameSound = 2513;
constexpr UINT kCmdMakeStateObject = 2486;
constexpr UINT kCmdClearStateObject = 2444;
// The run commands that ask how far they reach, and those that act at once, each a contiguous id range.
constexpr UINT kCmdRunForward = 2390;
constexpr UINT kCmdRunBackward = 2392;
// The message map covers this pair as the range 2398 to 2399, so no unrelated command may take an
// id between the two ends of such a range.
constexpr UINT kCmdSlideForward = 2398;
constexpr UINT kCmdSlideBackward = 2399;
constexpr UINT kCmdDeleteRun = 2408;
constexpr UINT kCmdDuplicateRun = 2409;
constexpr UINT kCmdReverseRun = 2412;
constexpr UINT kCmdRepeatBackward = 2416;
constexpr UINT kCmdRepeatForward = 2417;
constexpr UINT kCmdTruncateForward = 2425;
constexpr UINT kCmdTruncateBackward = 2426;
// Together with the next constant this bounds a range of four ids, 2432 to 2435. The two in the
// middle have no name here but reach the same handler.
constexpr UINT kCmdUpdateAttributesForward = 2432;
constexpr UINT kCmdUpdatePlacementBackward = 2435;
// The range up to 2442 takes in 2441 as well, which has no constant of its own.
constexpr UINT kCmdStateNormal = 2440;
constexpr UINT kCmdStateHover = 2442;
constexpr UINT kCmdBreakRun = 2521;
constexpr UINT kCmdConvertToKey = 2400;
constexpr UINT kCmdConvertToTweened = 2401;
} // namespace

// ON_COMMAND_RANGE hands the command id to its handler, which ON_COMMAND does not. That is why
// single ids appear as a range with equal ends: handlers such as OnSelectAll and OnPunch serve
// several commands and need the id to tell them apart.
BEGIN_MESSAGE_MAP(CEditCt, CBaseCt)
    ON_COMMAND(kCmdInsertKeyframes, &CEditCt::OnInsertKeyframes)
    ON_COMMAND(kCmdFrameActions, &CEditCt::OnFrameActions)
    ON_UPDATE_COMMAND_UI(kCmdFrameActions, &CEditCt::OnUpdateKeyframeDocument)
    ON_UPDATE_COMMAND_UI(kCmdInsertKeyframes, &CEditCt::OnUpdateKeyframeDocument)
    ON_COMMAND(kCmdDeleteKeyframe, &CEditCt::OnDeleteKeyframe)
    ON_UPDATE_COMMAND_UI(kCmdDeleteKeyframe, &CEditCt::OnUpdateSeveralFrames)
    ON_COMMAND(kCmdSplitKeyframe, &CEditCt::OnSplitKeyframe)
    ON_UPDATE_COMMAND_UI(kCmdSplitKeyframe, &CEditCt::OnUpdateNotLastFrame)
    ON_COMMAND(kCmdBreakTimeline, &CEditCt::OnBreakTimeline)
    ON_UPDATE_COMMAND_UI(kCmdBreakTimeline, &CEditCt::OnUpdateNotLastFrame)
    ON_COMMAND(kCmdCompactTimeline, &CEditCt::OnCompactTimeline)
    ON_UPDATE_COMMAND_UI(kCmdCompactTimeline, &CEditCt::OnUpdateKeyframeDocument)
    ON_COMMAND(kCmdScaleTimeline, &CEditCt::OnScaleTimeline)
    ON_UPDATE_COMMAND_UI(kCmdScaleTimeline, &CEditCt::OnUpdateSeveralFrames)
    ON_COMMAND(kCmdResetCamera, &CEditCt::OnResetCamera)
    ON_UPDATE_COMMAND_UI(kCmdResetCamera, &CEditCt::OnUpdateResetCamera)
    ON_COMMAND(kCmdSelectKeyCamera, &CEditCt::OnSelectCamera)
    ON_UPDATE_COMMAND_UI(kCmdSelectKeyCamera, &CEditCt::OnUpdateKeyframeDocument)
    ON_COMMAND(kCmdSetFrameSound, &CEditCt::OnSetFrameSound)
    ON_UPDATE_COMMAND_UI(kCmdSetFrameSound, &CEditCt::OnUpdateKeyframeDocument)
    ON_COMMAND(kCmdClearFrameSound, &CEditCt::OnClearFrameSound)
    ON_UPDATE_COMMAND_UI(kCmdClearFrameSound, &CEditCt::OnUpdateClearFrameSound)
    ON_COMMAND_RANGE(kCmdMakeStateObject, kCmdMakeStateObject, &CEditCt::OnStateObjectChange)
    ON_COMMAND_RANGE(kCmdClearStateObject, kCmdClearStateObject, &CEditCt::OnStateObjectChange)
    ON_UPDATE_COMMAND_UI(kCmdMakeStateObject, &CEditCt::OnUpdateStateObjectChange)
    ON_UPDATE_COMMAND_UI(kCmdClearStateObject, &CEditCt::OnUpdateStateObjectChange)
    ON_COMMAND_RANGE(kCmdRunForward, kCmdRunForward, &CEditCt::OnRunCommand)
    ON_COMMAND_RANGE(kCmdRunBackward, kCmdRunBackward, &CEditCt::OnRunCommand)
    ON_COMMAND_RANGE(kCmdSlideForward, kCmdSlideBackward, &CEditCt::OnRunCommand)
    ON_COMMAND_RANGE(kCmdRepeatBackward, kCmdRepeatForward, &CEditCt::OnRunCommand)
    ON_COMMAND_RANGE(kCmdUpdateAttributesForward, kCmdUpdatePlacementBackward, &CEditCt::OnRunCommand)
    ON_COMMAND_RANGE(kCmdDeleteRun, kCmdDuplicateRun, &CEditCt::OnRunEdit)
    ON_COMMAND_RANGE(kCmdReverseRun, kCmdReverseRun, &CEditCt::OnRunEdit)
    ON_COMMAND_RANGE(kCmdTruncateForward, kCmdTruncateBackward, &CEditCt::OnRunEdit)
    ON_COMMAND_RANGE(kCmdBreakRun, kCmdBreakRun, &CEditCt::OnRunEdit)
    ON_COMMAND_RANGE(kCmdConvertToKey, kCmdConvertToTweened, &CEditCt::OnRunEdit)
    ON_COMMAND_RANGE(kCmdStateNormal, kCmdStateHover, &CEditCt::OnUpdateStateCommand)
    ON_UPDATE_COMMAND_UI(kCmdRunForward, &CEditCt::OnUpdateRunCommand)
    ON_UPDATE_COMMAND_UI(kCmdRunBackward, &CEditCt::OnUpdateRunCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdSlideForward, kCmdSlideBackward, &CEditCt::OnUpdateRunCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdDeleteRun, kCmdDuplicateRun, &CEditCt::OnUpdateRunCommand)
    ON_UPDATE_COMMAND_UI(kCmdReverseRun, &CEditCt::OnUpdateRunCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdRepeatBackward, kCmdRepeatForward, &CEditCt::OnUpdateRunCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdTruncateForward, kCmdTruncateBackward, &CEditCt::OnUpdateRunCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdUpdateAttributesForward, kCmdUpdatePlacementBackward, &CEditCt::OnUpdateRunCommand)
    ON_UPDATE_COMMAND_UI(kCmdBreakRun, &CEditCt::OnUpdateRunCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdConvertToKey, kCmdConvertToTweened, &CEditCt::OnUpdateRunCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdStateNormal, kCmdStateHover, &CEditCt::OnUpdateStateCommands)
    ON_COMMAND(ID_EDIT_CLEAR, &CEditCt::OnEditClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CEditCt::OnUpdateEditClear)
    ON_COMMAND_RANGE(ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_ALL, &CEditCt::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CEditCt::OnUpdateSelectAll)
    ON_COMMAND_RANGE(kCmdCurrentSelection, kCmdCurrentSelection, &CEditCt::OnSelectAll)
    ON_UPDATE_COMMAND_UI(kCmdCurrentSelection, &CEditCt::OnUpdateCurrentSelection)
    ON_COMMAND_RANGE(ID_SELECTALLONPLANE_NONE, ID_SELECTALLONPLANE_SIDE, &CEditCt::OnSelectAll)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SELECTALLONPLANE_NONE, ID_SELECTALLONPLANE_SIDE, &CEditCt::OnUpdateSelectAll)
    ON_COMMAND(ID_INVERT_SELECTION, &CEditCt::OnInvertSelection)
    ON_UPDATE_COMMAND_UI(ID_INVERT_SELECTION, &CEditCt::OnUpdateInvertSelection)
    ON_COMMAND(kCmdGroupDoubleClick, &CEditCt::OnGroupDoubleClick)
    ON_COMMAND(ID_EDIT_COPY, &CEditCt::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CEditCt::OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CEditCt::OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CEditCt::OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CEditCt::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CEditCt::OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_PASTE_SPECIAL, &CEditCt::OnEditPasteSpecial)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_SPECIAL, &CEditCt::OnUpdateEditPaste)
    ON_COMMAND(kCmdPrimaryVerb, &CEditCt::OnPrimaryVerb)
    ON_UPDATE_COMMAND_UI(kCmdPrimaryVerb, &CEditCt::OnUpdatePrimaryVerb)
    ON_COMMAND(kCmdWrapSettings, &CEditCt::OnWrapSettings)
    ON_UPDATE_COMMAND_UI(kCmdWrapSettings, &CEditCt::OnUpdateWrapSettings)
    ON_COMMAND(kCmdLiftStencil, &CEditCt::OnLiftStencil)
    ON_UPDATE_COMMAND_UI(kCmdLiftStencil, &CEditCt::OnUpdateLiftStencil)
    ON_COMMAND(kCmdApplyStencil, &CEditCt::OnApplyStencil)
    ON_COMMAND(kCmdInvertStencil, &CEditCt::OnInvertStencil)
    ON_UPDATE_COMMAND_UI(kCmdInvertStencil, &CEditCt::OnUpdateInvertStencil)
    ON_COMMAND_RANGE(kCmdPunchObjects, kCmdPunchObjects, &CEditCt::OnPunch)
    ON_UPDATE_COMMAND_UI(kCmdPunchObjects, &CEditCt::OnUpdatePunch)
    ON_COMMAND_RANGE(kCmdPunchHoleObjects, kCmdPunchHoleObjects, &CEditCt::OnPunch)
    ON_UPDATE_COMMAND_UI(kCmdPunchHoleObjects, &CEditCt::OnUpdatePunch)
END_MESSAGE_MAP()

CEditCt::CEditCt()
{
    // The command an object kind's primary verb runs; a kind that has one already keeps it.
    static constexpr struct {
        // The key is the number GetPromptStringId gives for a selection. OnPrimaryVerb passes that
        // number to RunCompanion, so the two must use the same ids.
        int context;
        UINT command;
    } kEditCompanions[] = {
        {32964, 32966}, {32971, 1867}, {32969, 33097}, {32970, 32949}, {33099, 33013}, {1522, 32949},
    };
    // The table is reached by reference, so these rows outlast the constructor and serve the later
    // RunCompanion and HasDefaultCommand calls.
    CContextMenu& table = GetContextMenu();
    for (const auto& row : kEditCompanions)
        table.SetCompanion(row.context, row.command);
}

namespace {

constexpr unsigned kNothingSelectedText = 474;
constexpr unsigned kOneSelectedText = 475;
constexpr unsigned kSeveralSelectedText = 476;

// Objects carry no drawing plane of their own yet: every object lies on no plane.
int planeOfObject(const CBaseDo&)
{
    return CEditCt::NoPlane;
}

// What Select All and Invert Selection may pick.
bool isPickableBySelectAll(const CBaseDo& object)
{
    // Key cameras, frozen objects and objects that report themselves unselectable are left out.
    // Both bulk commands use this one test, so a new exclusion belongs here.
    return !ObjectKind::Is(&object, ObjectKind::KeyCamera) && !object.IsFrozen() && object.IsSelectable();
}

// Select All by example: only objects of the pattern's registered class, and for a quick shape only quick
// shapes of its shape type.
bool matchesPattern(const CBaseDo& object, const CBaseDo* pattern)
{
    if (!pattern)
        return true;
    // The names must be equal, so an object of a derived class with a name of its own does not
    // match its base class.
    if (object.GetRuntimeClassName() != pattern->GetRuntimeClassName())
        return false;
    // Quick shapes share a class and differ by shape type, so the class test alone would let every
    // kind of quick shape through.
    if (const auto* shape = dynamic_cast<const CQShapeDo*>(pattern)) {
        const auto* other = dynamic_cast<const CQShapeDo*>(&object);
        return other && other->GetShapeType() == shape->GetShapeType();
    }
    return true;
}

int planeOfCommand(UINT id)
{
    // The plane is the offset from the first id: ID_SELECTALLONPLANE_NONE gives 0 and the id after
    // it gives 1. The command ids must therefore stay contiguous and in the order of the plane
    // values.
    if (id >= ID_SELECTALLONPLANE_NONE && id <= ID_SELECTALLONPLANE_SIDE)
        return static_cast<int>(id - ID_SELECTALLONPLANE_NONE);
    // Plain Select All and kCmdCurrentSelection lie outside the range and arrive here, which
    // switches the plane test off.
    return CEditCt::AnyPlane;
}

} // namespace

// Gives the container edited alone, or null when there is no view, no solo manager or no active
// solo mode. OnEditClear passes the result on without testing it.
CPtr<CContainerDo> CEditCt::soloContainer() const
{
    CVantilView* view = GetView();
    CSoloModeManager* solo = view ? view->GetSoloMode() : nullptr;
    if (!solo || !solo->IsActive())
        return nullptr;
    const CPtr<CContainerDo> container = solo->GetSoloContainer();
    // Solo mode without a group to edit: the layer stands in.
    OC_VERIFY(container.get() != nullptr);
    return container;
}

// ---- Clear ----

bool CEditCt::HoldsAnimatedObjectInAContainer(const CSelection& selection)
{
    // An object inside a group (one edited alone, or picked out of it) is deleted like any other; only an animated
    // one there is refused.
    return selection.HasKeyframedObject() && selection.HasContainedObject();
}

// Deletes the selection by one of two commands, depending on whether it holds an animated object.
// OnEditCut calls this directly, so the handler makes its own checks and does not rely on the menu
// item having been greyed.
void CEditCt::OnEditClear()
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return;
    if (selection->HasLockedObject() || selection->HasKeyCamera() || HoldsAnimatedObjectInAContainer(*selection))
        return;
    // From here on the document comes from the selection itself, so the delete runs in the
    // document that owns the selected objects.
    CVantilDoc* document = selection->GetDocument();
    if (!document)
        return;
    // An animated object leaves its run on this frame only; the frames around it stay tweened.
    if (selection->HasKeyframedObject()) {
        // One animated object is enough to send the whole clear this way. The return keeps the
        // ordinary delete from running after it.
        document->DoCommand(MakePtr<CCmdDeleteKeyObject>());
        return;
    }
    // The group edited alone stays standing however few objects the delete leaves in it: solo mode still
    // works inside it.
    document->DoCommand(MakePtr<CCmdDelete>(CPtr<CBaseDo>(soloContainer().get())));
}

void CEditCt::OnUpdateEditClear(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    // The order matters: selection is non-null only if document is, so once the first test has
    // passed, document can be dereferenced in the last one.
    const bool refused = !selection || selection->IsEmpty() || selection->HasLockedObject()
        || HoldsAnimatedObjectInAContainer(*selection) || (document->IsKeyframeAnimation() && selection->HasKeyCamera());
    cmdUI->Enable(refused ? FALSE : TRUE);
}

// ---- Select All ----

void CEditCt::OnSelectAll(UINT id)
{
    // Serves plain Select All, the current-selection item and the by-plane commands. The id
    // matters only for the plane.
    SelectAll(planeOfCommand(id));
}

// Collects candidates from the select-all visitor and, in some cases, the web layer, filters them
// through one lambda and gives the view the result as a new selection. The pattern and the old
// selection are read first, because the final call replaces them.
void CEditCt::SelectAll(int plane)
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!document || !view || !spread)
        return;
    // The Layers pane is not there yet: its current layer is the spread's.
    const int currentLayer = spread->GetCurrentLayerIndex();

    CPtr<CBaseDo> pattern;
    const CSelection* old = GetSelection();
    // Holding Shift while the command runs turns it into select by example. The first object of
    // the old selection becomes the pattern; with nothing selected, Shift has no effect and the
    // pattern stays null, which matches everything.
    if ((QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) && old && !old->IsEmpty())
        pattern = old->GetObjects().front();

    // The scope object lives until the method returns, so it also spans the view's selection
    // change at the end.
    const CDocChangeScope scope(document);
    std::vector<CPtr<CBaseDo>> picked;
    std::unordered_set<const CBaseDo*> taken;
    auto consider = [&](const CPtr<CBaseDo>& object) {
        // Null entries are dropped first, since the tests after it dereference the object.
        if (!object || !isPickableBySelectAll(*object) || !matchesPattern(*object, pattern.get()))
            return;
        if (plane != AnyPlane && planeOfObject(*object) != plane)
            return;
        // The web layer is met twice with "Edit All Layers": each object goes in once.
        if (taken.insert(object.get()).second)
            picked.push_back(object);
    };

    CSelectAllVisitor visitor;
    // The visitor runs before the web layer is added, so its objects come first in the new
    // selection.
    visitor.VisitSpread(spread.get());
    for (const CPtr<CBaseDo>& object : visitor.GetObjects())
        consider(object);
    // A negative current layer index brings in the web layer even when Edit All Layers is off.
    if (CPreferences::Instance()->IsEditAllLayers() || currentLayer < 0) {
        if (const CPtr<CLayer> web = spread->GetWebLayer()) {
            const auto& objects = web->GetObjects();
            // Walked backwards because the last entry of a layer is its top object, as the depth
            // count in SelectionText shows. The web objects are thus considered from the top down.
            for (auto it = objects.rbegin(); it != objects.rend(); ++it)
                consider(*it);
        }
    }
    // All at once: a selection that grows one object at a time refreshes every member at each step.
    CSelection selected(document);
    // An empty result is passed on as well. The selection is a local, so the pointer given to the
    // view is valid only during the call.
    selected.SetObjects(picked, GetCurrentSpreadIndex());
    view->OnSelectionChanged(&selected);
}

void CEditCt::OnUpdateSelectAll(CCmdUI* cmdUI)
{
    const CPtr<CSpread> spread = GetCurrentSpread();
    // The test is only that the spread reports objects. Whether Select All could pick one of them
    // is not asked here.
    cmdUI->Enable(spread && spread->GetObjectCount() > 0 ? TRUE : FALSE);
}

void CEditCt::OnUpdateCurrentSelection(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    if (!document)
        return;
    // Here the update handler supplies the item's text, so the wording follows the selection at
    // each update. It leaves the enabled state alone.
    cmdUI->SetText(SelectionText(*document->GetSelection()));
}

// Describes the selection in words: a fixed text for none, a count for several, and name plus
// depth for a single object.
QString CEditCt::SelectionText(const CSelection& selection)
{
    const int count = selection.GetCount();
    if (count == 0)
        return LoadResString(kNothingSelectedText);
    // The resource text serves as a printf format, so it must hold exactly one integer conversion
    // and nothing else that takes an argument. A translation has to keep it.
    if (count > 1)
        return QString::asprintf(LoadResString(kSeveralSelectedText).toUtf8().constData(), count);
    const CPtr<const CBaseDo> object = selection.GetChildConst(0);
    if (!object)
        return LoadResString(kNothingSelectedText);
    // Depth 0 is the top of the layer.
    int depth = 0;
    if (const CPtr<CLayer> layer = object->GetLayer()) {
        const auto& objects = layer->GetObjects();
        int position = 0;
        for (; position < static_cast<int>(objects.size()); ++position) {
            if (objects[position].get() == object.get())
                break;
        }
        // The list runs from bottom to top, so the position is turned round. In a layer of five
        // objects the last one, position 4, gives 5 - 4 - 1 = 0, and the first gives 5 - 0 - 1 =
        // 4.
        depth = static_cast<int>(objects.size()) - position - 1;
    }
    const QString name = const_cast<CBaseDo*>(object.get())->GetFullName(-1);
    // The placeholders are replaced as plain text, unlike the printf call above. For an object
    // named Star that is second from the top, %s becomes Star and %d becomes 1.
    return LoadResString(kOneSelectedText).replace(QLatin1String("%s"), name).replace(QLatin1String("%d"),
                                                                                      QString::number(depth));
}

// ---- Invert Selection ----

void CEditCt::OnInvertSelection()
{
    CSelection* old = GetSelection();
    // An empty selection is treated as a broken precondition, because OnUpdateInvertSelection
    // greys the command in that case.
    if (!OC_VERIFY(old && !old->IsEmpty()))
        return;
    CVantilView* view = GetView();
    const CPtr<CSpread> spread = GetCurrentSpread();
    if (!OC_VERIFY(view && spread))
        return;
    CVantilDoc* document = GetDocument();
    std::vector<CPtr<CLayer>> layers;
    // With Edit All Layers the search covers the spread's layers plus the web and design-guide
    // layers, where the spread has them. Otherwise it covers the current layer alone, and with no
    // current layer the list stays empty.
    if (CPreferences::Instance()->IsEditAllLayers()) {
        layers = spread->GetLayers();
        if (spread->GetWebLayer())
            layers.push_back(spread->GetWebLayer());
        if (spread->GetDesignLayer())
            layers.push_back(spread->GetDesignLayer());
    } else if (CLayer* current = spread->GetCurrentLayer()) {
        layers.push_back(CPtr<CLayer>(current));
    }
    const CDocChangeScope scope(document);
    // The old members are gathered before the view replaces the selection. A hash set keeps the
    // test in the loop below cheap, where searching the old selection for each object would grow
    // with the product of both sizes.
    const std::unordered_set<const CBaseDo*> wasSelected = [&] {
        std::unordered_set<const CBaseDo*> members;
        for (const CPtr<CBaseDo>& object : old->GetObjects())
            members.insert(object.get());
        return members;
    }();
    std::vector<CPtr<CBaseDo>> picked;
    for (const CPtr<CLayer>& layer : layers) {
        if (!layer)
            continue;
        for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
            // Locked-out kinds are not the concern of the old selection alone: an object that
            // Select All would skip is skipped here too, even though it was not selected.
            if (object && isPickableBySelectAll(*object) && !wasSelected.count(object.get()))
                picked.push_back(object);
        }
    }
    CSelection selected(document);
    // If everything that can be picked was already selected, picked is empty and the view receives
    // an empty selection.
    selected.SetObjects(picked, GetCurrentSpreadIndex());
    view->OnSelectionChanged(&selected);
}

void CEditCt::OnUpdateInvertSelection(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    cmdUI->Enable(selection && !selection->IsEmpty() ? TRUE : FALSE);
}

// ---- Double-click on a group ----

// ---- The object command ----

namespace {

constexpr UINT kEditRotateCharacters = 33101;

// True for a selection of exactly one object that is a curved text. The count is tested before
// child 0 is fetched, and a null selection gives false, so callers may pass one.
bool IsSingleCurvedText(const CSelection* selection)
{
    return selection && selection->GetCount() == 1
        && dynamic_cast<const CCurveTextDo*>(selection->GetChildConst(0).get()) != nullptr;
}

} // namespace

// Runs what the selected object's kind has registered as its main action. Curved text is handled
// first and sent to the main frame as a command, so it never reaches the companion table.
void CEditCt::OnPrimaryVerb()
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection)
        return;
    if (IsSingleCurvedText(selection)) {
        SendMainFrameCommand(kEditRotateCharacters);
        return;
    }
    // The lookup uses the selection's prompt string id, the same key the constructor registers.
    // For key 32971 the registered companion is command 1867.
    GetContextMenu().RunCompanion(int(selection->GetPromptStringId()), GetView());
}

void CEditCt::OnUpdatePrimaryVerb(CCmdUI* cmdUI)
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    // The item is offered for exactly one object: either a curved text, which needs no table
    // entry, or a kind for which the context menu has a default command.
    const bool enable = selection && selection->GetCount() == 1
        && (IsSingleCurvedText(selection) || GetContextMenu().HasDefaultCommand(int(selection->GetPromptStringId())));
    cmdUI->Enable(enable ? TRUE : FALSE);
}

void CEditCt::OnGroupDoubleClick()
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection || selection->IsEmpty())
        return;
    // Only the first member is looked at. The command goes through the main frame instead of a
    // direct call, and a first object that is not a container leaves the double-click without
    // effect.
    if (dynamic_cast<const CContainerDo*>(selection->GetChildConst(0).get()))
        SendMainFrameCommand(kCmdEditGroupContents);
}

// ---- Clipboard ----

void CEditCt::OnEditCopy()
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return;
    // While text is edited a copy carries the selected text, in the text formats, and nothing else.
    if (const CTextAtt* text = CVantilDataSource::FindEditedText(selection)) {
        // QClipboard takes ownership of the data, hence release(). If no text format could be
        // rendered, the clipboard keeps its old contents.
        if (std::unique_ptr<QMimeData> data = CVantilDataSource::RenderTextFormats(*text))
            QGuiApplication::clipboard()->setMimeData(data.release());
        // Returns even when nothing was rendered, so the text object itself is not copied in place
        // of its selected text.
        return;
    }
    auto source = std::make_unique<CVantilDataSource>(selection);
    // The clipboard can be asked for its data long after the selection has changed, so the source
    // must be detached before it is offered. If that fails, the clipboard stays as it was.
    if (!source->DetachFromDocument())
        return;
    QGuiApplication::clipboard()->setMimeData(CVantilDataSource::OfferFormats(std::move(source)));
}

void CEditCt::OnUpdateEditCopy(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    const CSelection* asked = GetSelection();
    // A key camera in the selection greys Copy, whatever else is selected with it.
    const bool camera = asked && asked->HasKeyCamera();
    cmdUI->Enable(selection && !selection->IsEmpty() && !camera ? TRUE : FALSE);
}

// Decides for both the cut and its menu state, so the two agree. It covers the selection checks of
// OnEditClear: empty, locked and key camera directly, and an animated object in a container
// because animated objects are refused altogether. If clear gains a refusal, add it here too, or a
// cut would copy and then delete nothing.
bool CEditCt::RefusesCut(const CSelection& selection)
{
    // A cut that could not take everything it copied would leave the clipboard and the page disagreeing.
    return selection.IsEmpty() || selection.HasLockedObject() || selection.HasKeyframedObject()
        || selection.HasKeyCamera();
}

void CEditCt::OnEditCut()
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return;
    // Removing selected text belongs to the text tool: the object being edited stays.
    if (CVantilDataSource::FindEditedText(selection)) {
        // Copy recognises the edited text by the same test, so just the selected text goes to the
        // clipboard.
        OnEditCopy();
        return;
    }
    if (RefusesCut(*selection))
        return;
    CVantilView* view = GetView();
    // Asked before the copy, so a refused cut leaves the clipboard unchanged too.
    if (view && !view->CheckCurrentLayerEditable(GetCurrentSpreadIndex()))
        return;
    // The copy has to come first, since it reads the objects that the clear removes.
    OnEditCopy();
    OnEditClear();
}

void CEditCt::OnUpdateEditCut(CCmdUI* cmdUI)
{
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    cmdUI->Enable(selection && !RefusesCut(*selection) ? TRUE : FALSE);
}

void CEditCt::OnEditPaste()
{
    CVantilView* view = GetView();
    CImportMan* importer = view ? view->GetImportMan() : nullptr;
    // What lands on a hidden, locked or frozen layer could be neither seen nor edited: the view says why not.
    if (!importer || !view->CheckCurrentLayerEditable(GetCurrentSpreadIndex()))
        return;
    // No particular form is asked for here, in contrast to Paste Special, which passes the form
    // chosen in its dialog.
    pasteClipboard(*view, *importer, CImportMan::kAnyFormat);
}

// Shared by both paste commands. It returns false when the importer took nothing, and then the
// selection is not touched. The clipboard is read again here, so a paste after a dialog works on
// what the clipboard holds at that moment.
bool CEditCt::pasteClipboard(CVantilView& view, CImportMan& importer, int format, int textIndex)
{
    // Copied objects come back where they stood, selected; pictures, files and text go to the place tool.
    CImportSelection added(view);
    if (!importer.Paste(QGuiApplication::clipboard()->mimeData(), CImportMan::kPaste, CPoint(), format, textIndex))
        return false;
    added.SelectAdded();
    return true;
}

void CEditCt::OnEditPasteSpecial()
{
    CVantilView* view = GetView();
    CImportMan* importer = view ? view->GetImportMan() : nullptr;
    // This pointer is used only to fill the list, before the dialog opens. The clipboard may
    // change while the dialog is up, and pasteClipboard fetches the data afresh.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!importer || !data || !view->CheckCurrentLayerEditable(GetCurrentSpreadIndex()))
        return;
    // The forms the clipboard holds, named as this program and the desktop have them: its own objects, an SVG
    // drawing and a PNG picture.
    static constexpr struct {
        int format;
        unsigned text;
    } kPasteSpecialForms[] = {
        {CImportMan::kSelectionFormat, 61963},
        {CImportMan::kEnhancedMetafile, 61964},
        {CImportMan::kDeviceIndependentBitmap, 61965},
    };
    CPasteSpecialDlg dialog(view->GetWidget());
    const CVantilDoc* document = GetDocument();
    Lettrix::CRoot* root = document ? document->GetTextRoot() : nullptr;
    // Into text being edited only text goes; otherwise the program's own forms come first and the forms of
    // text the engine reads (richest first) make a new text.
    if (!root || !CVantilDataSource::FindEditedText(GetSelection())) {
        for (const auto& form : kPasteSpecialForms) {
            // A picture can be held as an image without the MIME type of the form being listed, so
            // either sign counts. The other forms are recognised by their MIME type alone.
            const bool held = form.format == CImportMan::kDeviceIndependentBitmap
                                  ? data->hasImage() || data->hasFormat(CImportMan::FormatMimeType(form.format))
                                  : data->hasFormat(CImportMan::FormatMimeType(form.format));
            if (held)
                dialog.AddFormat(form.format, OCVersionString::Expand(LoadResString(form.text)));
        }
    }
    if (root) {
        const auto& forms = root->GetImporter().GetFormats();
        // The index i is the importer's own format number. It travels through the dialog entry as
        // textIndex and back into Paste, so skipped formats must not shift it: if only formats 0
        // and 2 can be read, the entries carry 0 and 2.
        for (size_t i = 0; i < forms.size(); ++i) {
            if (root->GetImporter().CanImport(data, int(i)))
                dialog.AddTextFormat(int(i), forms[i]->GetDescription());
        }
    }
    // The empty test comes first, so a clipboard with no usable form opens no dialog.
    if (dialog.GetEntries().empty() || dialog.DoModal() != IDOK)
        return;
    const CPasteSpecialDlg::Entry* chosen = dialog.GetChosenEntry();
    if (!chosen)
        return;
    // A form that was listed can fail to paste, for instance because the clipboard changed while
    // the dialog was open. The user is told here, whereas OnEditPaste ignores the result.
    if (!pasteClipboard(*view, *importer, chosen->format, chosen->textIndex))
        OCMessageBox(LoadResString(kPasteSpecialLostText), MB_OKCANCEL | MB_ICONWARNING);
}

void CEditCt::OnUpdateEditPaste(CCmdUI* cmdUI)
{
    CVantilView* view = GetView();
    CImportMan* importer = view ? view->GetImportMan() : nullptr;
    // The state of the current layer is not part of this test. Paste stays enabled on a locked
    // layer, and the check in the paste handlers deals with it.
    const bool can = importer && importer->CanPaste(QGuiApplication::clipboard()->mimeData(), CImportMan::kPaste);
    cmdUI->Enable(can ? TRUE : FALSE);
}

// ---- Text wrap ----

void CEditCt::OnUpdateWrapSettings(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    cmdUI->Enable(selection && !selection->IsEmpty() ? TRUE : FALSE);
}

// Edits one outline record and applies it through a single document command. The dialog works on
// its own record, so a cancel leaves the document unchanged.
void CEditCt::OnWrapSettings()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty())
        return;
    const CPtr<CBaseDo> first = selection->GetChild(0);
    if (!first)
        return;
    OCUnit::UnitId unit;
    // Fills both parts of the unit by reference, so it must run before the dialog is built from
    // that unit.
    document->GetDisplayUnit(unit.type, unit.factor);
    WrapSettingsDialog dialog(unit);
    // The dialog starts from the first object's outline, but the command below is given the whole
    // selection. With three objects selected, the values shown are those of the first one.
    dialog.SetOutline(first->GetWrapOutlineRecord());
    if (dialog.DoModal() != IDOK)
        return;
    document->DoCommand(MakePtr<TextWrapCommand>(dialog.GetOutline()), selection);
}
