/*
 * Handles the arrange commands on the current selection: grouping, joining, combining, cropping,
 * envelopes, perspective, text on a path and solo mode. The message map routes a command id to a
 * handler that does the work and, in many cases, to an update handler that enables, checks or
 * hides the button. Many of the decisions rest on ClassifySelection, which reduces the selection
 * to one kind. Group, crop and combine first call UnwrapSelection, which sends the matching
 * removal command through the main frame, and then read the selection again. Document changes run
 * as commands, and a CCmdGroupScope bundles several of them into one undo step. The last used crop
 * variant is the one piece of state kept here, shared by every view.
 */
#include "commandtargets/GroupCt.h"

#include "blends/CmdEnvelope.h"
#include "blends/EnvelopeDo.h"
#include "blends/Rotate3dDo.h"
#include "commandtargets/EnvelopeStyleSettings.h"

#include "controls/CommandIds.h"
#include "commands/CmdEmptyContainer.h"
#include "commands/CmdFillContainer.h"
#include "commands/CmdGroupBlendFlag.h"
#include "commands/CmdJoin.h"
#include "commands/CmdUngroupAll.h"
#include "dialogs/LockMessage.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/ObjectDefaults.h"
#include "document/VantilDoc.h"
#include "attributes/CurveStyles.h"
#include "commands/CmdReplaceObject.h"
#include "objects/ArtTextDo.h"
#include "objects/BaseDo.h"
#include "objects/CurveTextDo.h"
#include "platform/geom/O2DLtTranslate.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/WinApp.h"
#include "platform/win/WinMessages.h"
#include "platform/kernel/Verify.h"
#include "platform/uicore/CmdUI.h"
#include "document/CommandRouting.h"
#include "render/ObjectKinds.h"
#include "document/Selection.h"
#include "view/SelectionDelete.h"
#include "commands/SoloModeManager.h"
#include "dialogs/SoloModeDialog.h"
#include "view/DocChangeScope.h"
#include "tools/BaseMt.h"
#include "view/ui/VantilView.h"

#include <optional>

// The range entries hand the command id to one handler, which compares it or subtracts the first
// id of the range to get an index. The ids inside a range must therefore stay contiguous and in
// their present order: moving one changes which operation, style or preset its button gives.
BEGIN_MESSAGE_MAP(CGroupCt, CBaseCt)
    ON_COMMAND(ID_ARRANGE_GROUP, &CGroupCt::OnGroup)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_GROUP, &CGroupCt::OnUpdateGroup)
    ON_COMMAND(ID_ARRANGE_UNGROUP, &CGroupCt::OnUngroup)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_UNGROUP, &CGroupCt::OnUpdateUngroup)
    ON_COMMAND(ID_ARRANGE_UNGROUPALL, &CGroupCt::OnUngroupAll)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_UNGROUPALL, &CGroupCt::OnUpdateUngroupAll)
    ON_COMMAND(ID_ARRANGE_COMBINE, &CGroupCt::OnCombine)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_COMBINE, &CGroupCt::OnUpdateCombine)
    ON_COMMAND(kCmdBreakApart, &CGroupCt::OnBreakApart)
    ON_UPDATE_COMMAND_UI(kCmdBreakApart, &CGroupCt::OnUpdateBreakApart)
    ON_COMMAND_RANGE(ID_ARRANGE_JOIN_ADD, ID_ARRANGE_JOIN_INTERSECT, &CGroupCt::OnJoin)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ARRANGE_JOIN_ADD, ID_ARRANGE_JOIN_INTERSECT, &CGroupCt::OnUpdateJoin)
    ON_COMMAND(kCmdKnockoutGroup, &CGroupCt::OnKnockoutGroup)
    ON_UPDATE_COMMAND_UI(kCmdKnockoutGroup, &CGroupCt::OnUpdateKnockoutGroup)
    ON_COMMAND(kCmdIsolatedBlending, &CGroupCt::OnIsolatedBlending)
    ON_UPDATE_COMMAND_UI(kCmdIsolatedBlending, &CGroupCt::OnUpdateIsolatedBlending)
    ON_COMMAND(kCmdClippedMode, &CGroupCt::OnClippedMode)
    ON_UPDATE_COMMAND_UI(kCmdClippedMode, &CGroupCt::OnUpdateClippedMode)
    ON_COMMAND(ID_START_SOLO, &CGroupCt::OnToggleSolo)
    ON_UPDATE_COMMAND_UI(ID_START_SOLO, &CGroupCt::OnUpdateToggleSolo)
    ON_COMMAND(kCmdBeginSolo, &CGroupCt::OnBeginSolo)
    ON_UPDATE_COMMAND_UI(kCmdBeginSolo, &CGroupCt::OnUpdateBeginSolo)
    ON_COMMAND(kCmdExitSolo, &CGroupCt::OnExitSolo)
    ON_UPDATE_COMMAND_UI(kCmdExitSolo, &CGroupCt::OnUpdateExitSolo)
    ON_COMMAND_RANGE(ID_ARRANGE_PORTHOLE_CROP_TOP, ID_ARRANGE_PORTHOLE_CLIP_BOTTOM, &CGroupCt::OnCropVariant)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ARRANGE_PORTHOLE_CROP_TOP, ID_ARRANGE_PORTHOLE_CLIP_BOTTOM,
                               &CGroupCt::OnUpdateCropVariant)
    ON_COMMAND(kCmdCrop, &CGroupCt::OnCrop)
    ON_UPDATE_COMMAND_UI(kCmdCrop, &CGroupCt::OnUpdateCrop)
    ON_COMMAND(kCmdUncrop, &CGroupCt::OnUncrop)
    ON_UPDATE_COMMAND_UI(kCmdUncrop, &CGroupCt::OnUpdateUncrop)
    ON_COMMAND(ID_ARRANGE_PORTHOLE_TOGGLE, &CGroupCt::OnCropToggle)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_PORTHOLE_TOGGLE, &CGroupCt::OnUpdateCropToggle)
    ON_COMMAND(kCmdCropToggleAlt, &CGroupCt::OnCropToggle)
    ON_UPDATE_COMMAND_UI(kCmdCropToggleAlt, &CGroupCt::OnUpdateCropToggle)
    ON_COMMAND(kCmdRemoveRoughen, &CGroupCt::OnRemoveRoughen)
    ON_UPDATE_COMMAND_UI(kCmdRemoveRoughen, &CGroupCt::OnUpdateRemoveRoughen)
    ON_COMMAND(CGroupCt::kCmdApplyEnvelope, &CGroupCt::OnApplyEnvelope)
    ON_UPDATE_COMMAND_UI(CGroupCt::kCmdApplyEnvelope, &CGroupCt::OnUpdateApplyEnvelope)
    ON_COMMAND(CGroupCt::kCmdRemoveEnvelope, &CGroupCt::OnRemoveEnvelope)
    ON_UPDATE_COMMAND_UI(CGroupCt::kCmdRemoveEnvelope, &CGroupCt::OnUpdateRemoveEnvelope)
    ON_UPDATE_COMMAND_UI(CGroupCt::kCmdEnvelopeTool, &CGroupCt::OnUpdateEnvelopeTool)
    ON_COMMAND_RANGE(CGroupCt::kCmdFirstEnvelopePreset, CGroupCt::kCmdLastEnvelopePreset, &CGroupCt::OnEnvelopePreset)
    ON_UPDATE_COMMAND_UI(CGroupCt::kCmdPresetEnvelopes, &CGroupCt::OnUpdateAlwaysEnabled)
    ON_COMMAND_RANGE(CGroupCt::kCmdFirstPerspectivePreset, CGroupCt::kCmdLastPerspectivePreset,
                     &CGroupCt::OnPerspectivePreset)
    ON_COMMAND(CGroupCt::kCmdRemovePerspective, &CGroupCt::OnRemovePerspective)
    // Offered wherever the view is: the handler does nothing unless one perspective is selected.
    ON_UPDATE_COMMAND_UI(CGroupCt::kCmdRemovePerspective, &CGroupCt::OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(CGroupCt::kCmdPerspectivePresets, &CGroupCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(CGroupCt::kCmdUncurveText, &CGroupCt::OnUncurveText)
    ON_COMMAND_RANGE(CGroupCt::kCmdFirstCurveTextPreset, CGroupCt::kCmdLastCurveTextPreset,
                     &CGroupCt::OnCurveTextPreset)
    ON_UPDATE_COMMAND_UI(CGroupCt::kCmdUncurveText, &CGroupCt::OnUpdateCurveText)
    ON_UPDATE_COMMAND_UI_RANGE(CGroupCt::kCmdFirstCurveTextPreset, CGroupCt::kCmdLastCurveTextPreset,
                               &CGroupCt::OnUpdateCurveText)
    ON_COMMAND(kCmdInstructionRecording, &CGroupCt::OnToggleInstructionSpread)
    ON_UPDATE_COMMAND_UI(kCmdInstructionRecording, &CGroupCt::OnUpdateToggleInstructionSpread)
END_MESSAGE_MAP()

namespace {

constexpr unsigned kGroupingRefusedText = 214;
constexpr unsigned kJoinNoOverlapText = 61960;
constexpr unsigned kJoinNoResultText = 61961;
constexpr UINT kCmdEditNodes = 32803;
constexpr UINT kCmdRemoveEnvelope = CGroupCt::kCmdRemoveEnvelope;
constexpr unsigned kEnvelopeUndoText = 724;
constexpr UINT kCmdUncurveText = CGroupCt::kCmdUncurveText;
constexpr unsigned kUncurveTextUndoText = 551;
constexpr unsigned kCurveTextUndoText = 782;
constexpr unsigned kCroppingRefusedText = 1108;

// The crop variant the Crop button repeats: process-wide, as the user expects it in every view.
UINT s_lastCropCommand = ID_ARRANGE_PORTHOLE_CROP_TOP;

// The undo title of a command: the tooltip part of its prompt string.
QString groupCommandTitle(UINT id)
{
    // A prompt holds a long text, a line feed and a short tooltip: "Groups the objects\nGroup"
    // gives "Group". Without a line feed lastIndexOf returns -1 and the whole prompt becomes the
    // title.
    const QString prompt = LoadResString(id);
    const qsizetype lineFeed = prompt.lastIndexOf(QLatin1Char('\n'));
    return lineFeed < 0 ? prompt : prompt.mid(lineFeed + 1);
}

bool hasClosedOutline(const CBaseDo& object)
{
    // A connector is ruled out before the cast, so it never counts as a closed shape for a join or
    // for the Curves kind, whatever its own outline says.
    if (ObjectKind::Is(&object, ObjectKind::Connector))
        return false;
    auto* filled = dynamic_cast<CFilledDo*>(const_cast<CBaseDo*>(&object));
    return filled && filled->IsClosed();
}

bool isPolyCurveObject(const CBaseDo& object)
{
    return dynamic_cast<const CPolyCurveDo*>(&object) != nullptr;
}

bool isRoughenContainer(const CBaseDo& object)
{
    return ObjectKind::Is(&object, "CRoughenDo");
}

CGroupCt::SelectionKind classifyOne(const CBaseDo& object)
{
    using Kind = CGroupCt::SelectionKind;
    // The first matching test decides, so the order matters. The named container classes are asked
    // for before the general CGroupDo cast, which would also accept any class derived from it and
    // report it as a plain group.
    if (ObjectKind::Is(&object, "CEnvelopeDo")) {
        const auto* container = dynamic_cast<const CContainerDo*>(&object);
        // Exactly one child gives EnvelopeOfOne. An envelope with no child or with several is a
        // plain Envelope.
        return container && container->GetCount() == 1 ? Kind::EnvelopeOfOne : Kind::Envelope;
    }
    if (ObjectKind::Is(&object, "CBorderDo"))
        return Kind::Border;
    if (ObjectKind::Is(&object, ObjectKind::Porthole))
        return Kind::PictureFrame;
    if (ObjectKind::Is(&object, ObjectKind::Rotate3d))
        return Kind::Perspective;
    if (isRoughenContainer(object))
        return Kind::Roughen;
    if (dynamic_cast<const CGroupDo*>(&object))
        return Kind::Group;
    if (ObjectKind::Is(&object, "CCurveTextDo"))
        return Kind::CurvedText;
    // A curve object counts as combined from its second curve on: one curve falls through to
    // Single, two give CombinedCurve and can be broken apart.
    if (const auto* curve = dynamic_cast<const CPolyCurveDo*>(&object); curve && curve->GetCurveCount() > 1)
        return Kind::CombinedCurve;
    return Kind::Single;
}

// The exclusions most rules share: image slices and maps, guide overlays, stencils, keyframed objects and
// state objects.
bool hasExcludedObject(CSelection& selection)
{
    return selection.HasWebObject(true, true) || selection.HasGuideOverlay() || selection.HasStencil()
        || selection.HasKeyframedObject() || selection.HasStateObject();
}

// The step takes the title of the unwrapping the user asked for, whatever commands the emptying adds.
void emptySelectedContainers(CVantilDoc& document, const QString& title)
{
    // The scope lasts until the function returns, so everything the emptying command adds lands in
    // the same step.
    const CCmdGroupScope group(&document, title);
    document.DoCommand(MakePtr<CCmdEmptyContainer>(&document, title));
}

// The outlines of the objects a combine takes, sorted into closed and open curves.
struct CombineOutlines {
    O2DPolyCurve closed;
    O2DPolyCurve open;
    // Borrowed from the selection, not owned. It must be used before the selected originals are
    // deleted, which is why OnCombine builds its new objects first.
    CFilledDo* attributeSource = nullptr;
    // Counts the objects, not their curves. OnCombine adds the surrounding frame only when this is
    // exactly 1.
    int objects = 0;
};

void addCombineOutline(CombineOutlines& outlines, CFilledDo& object)
{
    // The first object that is not a NewBitmap lends its attributes to the result, and later ones
    // do not replace it. If there are only such bitmaps the pointer stays null and
    // MakeCombinedObject falls back to the document's defaults.
    if (!outlines.attributeSource && !ObjectKind::Is(&object, ObjectKind::NewBitmap))
        outlines.attributeSource = &object;
    O2DPolyPolyCurve groups;
    object.GetCurves(groups);
    for (int g = 0; g < groups.GetSize(); ++g) {
        // Open or closed is decided for a whole group of curves, not curve by curve, so the curves
        // of one group stay together in the same target. One object can still feed both targets
        // through different groups.
        const O2DPolyCurve& group = groups.GetAt(g);
        O2DPolyCurve& target = group.IsClosed() ? outlines.closed : outlines.open;
        for (int c = 0; c < group.GetSize(); ++c)
            target.Add(group.GetAt(c));
    }
    ++outlines.objects;
}

// Combining a single object cuts it out of a frame a tenth larger on each side.
void addCombineFrame(O2DPolyCurve& closed)
{
    // A box from (0, 0) to (200, 100) gives dx 20 and dy 10, so the frame runs from (-20, -10) to
    // (220, 110). The division drops the remainder: a side shorter than 10 units gets no margin.
    // The box must be measured before the frame is added, since the frame would enlarge it.
    const CRect box = closed.GetBBox();
    const int dx = box.Width() / 10;
    const int dy = box.Height() / 10;
    closed.AddRect(CRect(box.left - dx, box.top - dy, box.right + dx, box.bottom + dy));
}

CPtr<CGroupDo> singleGroup(const CSelection* selection)
{
    // Null unless exactly one object is selected and it is a CGroupDo, so a caller needs no other
    // test before using the result.
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return CPtr<CGroupDo>(dynamic_cast<CGroupDo*>(selection->GetObjects().front().get()));
}

} // namespace

CPtr<CBaseDo> CGroupCt::MakeCombinedObject(const O2DPolyCurve& curves, CFilledDo* attributeSource,
                                            const CVantilDoc* document)
{
    // The curves become one object. It takes its look from the attribute source where there is
    // one, otherwise from the object defaults of the document.
    const CPtr<CPolyCurveDo> object = MakePtr<CPolyCurveDo>(curves);
    if (attributeSource)
        object->CopyAttributesFrom(attributeSource, true);
    else
        CObjectDefaults::Of(document).ApplyTo(object.get(), true, true);
    return CPtr<CBaseDo>(object);
}

// Reduces the selection to one kind. A single object is judged by its class. Two objects made of
// an art text and a curve, in either order, are TextAndCurve. Otherwise each object must be a
// closed curve or a roughen container, or the result is Mixed. Three closed curves give Curves, as
// do two closed curves with a roughen; two roughens give RoughenOnly; one open curve among closed
// ones gives Mixed.
CGroupCt::SelectionKind CGroupCt::ClassifySelection(const CSelection* selection)
{
    if (!selection || selection->IsEmpty())
        return SelectionKind::None;
    const auto& objects = selection->GetObjects();
    if (objects.size() == 1)
        return objects.front() ? classifyOne(*objects.front()) : SelectionKind::Single;
    // This pair has to be recognised before the loop below, where the text would fail the curve
    // test and turn the pair into Mixed. The curve of the pair may be open here, unlike in the
    // loop.
    if (objects.size() == 2 && objects[0] && objects[1]) {
        const bool firstText = ObjectKind::Is(objects[0].get(), ObjectKind::ArtText);
        const bool secondText = ObjectKind::Is(objects[1].get(), ObjectKind::ArtText);
        if ((firstText && isPolyCurveObject(*objects[1])) || (secondText && isPolyCurveObject(*objects[0])))
            return SelectionKind::TextAndCurve;
    }
    bool anyCurve = false;
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            return SelectionKind::Mixed;
        const bool curve = isPolyCurveObject(*object) && hasClosedOutline(*object);
        if (!curve && !isRoughenContainer(*object))
            return SelectionKind::Mixed;
        anyCurve = anyCurve || curve;
    }
    return anyCurve ? SelectionKind::Curves : SelectionKind::RoughenOnly;
}

void CGroupCt::UnwrapSelection()
{
    // The kinds handled here come only from a selection of one object, so a multiple selection is
    // left as it is. A perspective, border or roughen also stays wrapped. The work goes through
    // the main frame as an ordinary command, so the usual handler with its own checks does it, and
    // callers must read the selection afresh afterwards.
    switch (ClassifySelection(GetSelection())) {
    case SelectionKind::Group:
        SendMainFrameCommand(ID_ARRANGE_UNGROUP);
        break;
    case SelectionKind::Envelope:
    case SelectionKind::EnvelopeOfOne:
        SendMainFrameCommand(kCmdRemoveEnvelope);
        break;
    case SelectionKind::CurvedText:
        SendMainFrameCommand(kCmdUncurveText);
        break;
    case SelectionKind::CombinedCurve:
        SendMainFrameCommand(kCmdBreakApart);
        break;
    case SelectionKind::PictureFrame:
        SendMainFrameCommand(kCmdUncrop);
        break;
    default:
        break;
    }
}

// Returns true when the caller may go on. It first needs editable layers, then settles a selection
// in which only part of the content is locked by asking the user.
bool CGroupCt::CheckLockConsistency()
{
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!view || !selection || !view->CheckSelectionLayersEditable(selection))
        return false;
    if (!selection->HasLockedObject() || selection->AllChildrenHaveFlag(1))
        return true;
    // Either answer makes the locks uniform before the caller's own command runs. OnGroup and crop
    // call this with their scope open, so the lock change belongs to the same step as the
    // grouping. Closing the question in any other way returns false, and the caller then adds no
    // container.
    CLockMessage question;
    switch (question.DoModal()) {
    case CLockMessage::kUnlockAllId:
        SendMainFrameCommand(ID_ARRANGE_UNLOCK);
        return true;
    case CLockMessage::kLockAllId:
        SendMainFrameCommand(ID_ARRANGE_LOCK);
        return true;
    default:
        return false;
    }
}

// Asks a container, still empty at this point, which of the selected objects it would take,
// without adding them. Group and crop use the count to refuse before any fill command is made.
int CGroupCt::CountAcceptedObjects(const CContainerDo& container) const
{
    const CSelection* selection = GetSelection();
    if (!selection)
        return 0;
    int count = 0;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (object && container.CanAdd(object.get()))
            ++count;
    }
    return count;
}

// ---- Group and ungroup ----

void CGroupCt::OnGroup()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!document || !view)
        return;
    // Opened before the unwrapping so that unwrapping, locking and grouping form one step. It sits
    // in an optional so that it can be closed before the function ends; an early return closes it
    // through the destructor.
    std::optional<CCmdGroupScope> commandGroup(std::in_place, document);
    UnwrapSelection();
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>(CContainerDo::TypePlain);
    // The count is taken after UnwrapSelection, so it looks at what the unwrapping left selected.
    // Two accepted objects are the minimum: objects the container refuses do not help to reach it.
    if (CountAcceptedObjects(*group) <= 1) {
        OCMessageBox(LoadResString(kGroupingRefusedText), MB_OK);
        return;
    }
    if (!CheckLockConsistency())
        return;
    document->DoCommand(MakePtr<CCmdFillContainer>(CPtr<CContainerDo>(group), document));
    // Closes the step first, so that the switch to the selection tool happens when the grouping is
    // complete and not inside it.
    commandGroup.reset();
    view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
}

void CGroupCt::OnUpdateGroup(CCmdUI* cmdUI)
{
    CSelection* selection = GetSelection();
    const bool enable = selection && selection->GetCount() >= 2 && !hasExcludedObject(*selection);
    cmdUI->Enable(enable ? TRUE : FALSE);
    // Group and Ungroup share one place on the bar: a single group shows Ungroup there.
    cmdUI->SetVisible(ClassifySelection(selection) != SelectionKind::Group);
}

void CGroupCt::OnUngroup()
{
    // The kind of the selection is not tested here: OnUpdateUngroup limits the button to a single
    // group, and UnwrapSelection sends the command only for one. The checks below cover only what
    // the emptying needs.
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!view || !document || !selection || !view->CheckSelectionLayersEditable(selection))
        return;
    emptySelectedContainers(*document, groupCommandTitle(ID_ARRANGE_UNGROUP));
}

void CGroupCt::OnUpdateUngroup(CCmdUI* cmdUI)
{
    CSelection* selection = GetSelection();
    const bool enable = selection && ClassifySelection(selection) == SelectionKind::Group
        && !hasExcludedObject(*selection);
    cmdUI->Enable(enable ? TRUE : FALSE);
    cmdUI->SetVisible(enable);
}

void CGroupCt::OnUngroupAll()
{
    DoCommand(MakePtr<CCmdUngroupAll>());
}

void CGroupCt::OnUpdateUngroupAll(CCmdUI* cmdUI)
{
    CSelection* selection = GetSelection();
    // Nearly the list of hasExcludedObject, but without the state object test, so a selection with
    // a state object can still be ungrouped completely.
    bool enable = selection && !selection->IsEmpty() && !selection->HasWebObject(true, true)
        && !selection->HasGuideOverlay() && !selection->HasStencil() && !selection->HasKeyframedObject();
    if (enable) {
        // One group anywhere in the selection is enough, unlike Ungroup, which wants a single
        // group and nothing else. A null entry casts to null and counts as no group.
        enable = false;
        for (const CPtr<CBaseDo>& object : selection->GetObjects())
            enable = enable || dynamic_cast<const CGroupDo*>(object.get());
    }
    cmdUI->Enable(enable ? TRUE : FALSE);
}

void CGroupCt::OnBreakApart()
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!view || !document || !selection || !view->CheckSelectionLayersEditable(selection))
        return;
    // A combined curve is a single object and no container, so it is split into new objects. Any
    // other kind that arrives here is treated as a container and emptied under the Break Apart
    // title.
    if (ClassifySelection(selection) == SelectionKind::CombinedCurve) {
        breakApartCurve();
        return;
    }
    emptySelectedContainers(*document, groupCommandTitle(kCmdBreakApart));
}

void CGroupCt::OnUpdateBreakApart(CCmdUI* cmdUI)
{
    CSelection* selection = GetSelection();
    // A key camera rules out breaking apart in addition to the shared exclusions. Otherwise only
    // one object with at least two curves qualifies, and the button is hidden, not just greyed, in
    // all other cases.
    const bool enable = selection && ClassifySelection(selection) == SelectionKind::CombinedCurve
        && !selection->HasKeyCamera() && !hasExcludedObject(*selection);
    cmdUI->Enable(enable ? TRUE : FALSE);
    cmdUI->SetVisible(enable);
}

// ---- Boolean operations ----

void CGroupCt::OnJoin(UINT id)
{
    // The distance from the first id is the operation number: ID_ARRANGE_JOIN_ADD gives 0 and the
    // id after it 1. The ids must therefore follow the numbering that CCmdJoin uses.
    const int operation = static_cast<int>(id - ID_ARRANGE_JOIN_ADD);
    // The pointer is kept past DoCommand because the command itself is asked afterwards whether
    // the join produced anything.
    const CPtr<CCmdJoin> join = MakePtr<CCmdJoin>(operation);
    DoCommand(CPtr<OCCmd>(join.get()));
    if (join->HasResult())
        return;
    // Nothing changed and no step was kept: the status line says why.
    CWnd* main = AfxGetMainWnd();
    // The message carries the address of this local string, so the receiver has to read it as a
    // QString. That works because SendMessage returns only after the message is handled; a posted
    // message would arrive when the string is gone.
    const QString why = LoadResString(operation == CCmdJoin::Intersect ? kJoinNoOverlapText : kJoinNoResultText);
    if (main)
        main->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(&why));
}

void CGroupCt::OnUpdateJoin(CCmdUI* cmdUI)
{
    CSelection* selection = GetSelection();
    bool enable = selection && selection->GetCount() >= 2 && !hasExcludedObject(*selection);
    if (enable) {
        // One unsuitable object switches the whole command off: a null entry, an object that is
        // not a CFilledDo, an open outline or a connector. Once false, the value stays false for
        // the rest of the loop.
        for (const CPtr<CBaseDo>& object : selection->GetObjects())
            enable = enable && object && dynamic_cast<const CFilledDo*>(object.get()) && hasClosedOutline(*object);
    }
    cmdUI->Enable(enable ? TRUE : FALSE);
}

// ---- Transparency group switches ----

void CGroupCt::toggleBlendFlag(int flag)
{
    const CPtr<CGroupDo> group = singleGroup(GetSelection());
    if (!group)
        return;
    // The flag travels as a plain int. Anything other than Knockout is read as isolated blending,
    // so a third flag would need its own branch here and in updateBlendFlag.
    const auto which = static_cast<CCmdGroupBlendFlag::Flag>(flag);
    const bool on = which == CCmdGroupBlendFlag::Knockout ? group->GetKnockout() : group->GetIsolatedBlending();
    // The group is not changed directly: the command receives the opposite of the current state
    // and applies it as a document change.
    DoCommand(MakePtr<CCmdGroupBlendFlag>(group, which, !on));
}

void CGroupCt::updateBlendFlag(CCmdUI* cmdUI, int flag)
{
    const CPtr<CGroupDo> group = singleGroup(GetSelection());
    cmdUI->Enable(group ? TRUE : FALSE);
    // The group is tested first, so its state is read only when there is one. Without a single
    // selected group the item is both disabled and unchecked.
    const bool on = group
        && (flag == CCmdGroupBlendFlag::Knockout ? group->GetKnockout() : group->GetIsolatedBlending());
    cmdUI->SetCheck(on ? 1 : 0);
}

void CGroupCt::OnKnockoutGroup()
{
    toggleBlendFlag(CCmdGroupBlendFlag::Knockout);
}

void CGroupCt::OnUpdateKnockoutGroup(CCmdUI* cmdUI)
{
    updateBlendFlag(cmdUI, CCmdGroupBlendFlag::Knockout);
}

void CGroupCt::OnIsolatedBlending()
{
    toggleBlendFlag(CCmdGroupBlendFlag::IsolatedBlending);
}

void CGroupCt::OnUpdateIsolatedBlending(CCmdUI* cmdUI)
{
    updateBlendFlag(cmdUI, CCmdGroupBlendFlag::IsolatedBlending);
}

// ---- Clipped display ----

void CGroupCt::OnClippedMode()
{
    // Flips a setting of this view only. No document command is involved, in contrast to the
    // transparency switches above.
    if (CVantilView* view = GetView())
        view->SetClippedMode(!view->IsClippedMode());
}

void CGroupCt::OnUpdateClippedMode(CCmdUI* cmdUI)
{
    const CVantilView* view = GetView();
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(view && view->IsClippedMode() ? 1 : 0);
}

// ---- Solo mode ----

void CGroupCt::OnToggleSolo()
{
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    CSoloModeManager* solo = view ? view->GetSoloMode() : nullptr;
    // A manager exists only if the view does, so this one test also covers the uses of the view
    // below. The bar is a separate matter: it may be null and is tested at each use.
    if (!solo)
        return;
    CSoloModeDialog* bar = view->GetSoloModeDialog();
    // While solo mode is on, the command means leave, whatever is selected. The bar is hidden
    // along with it, and the selection matters only on the way in.
    if (solo->IsActive()) {
        solo->ExitSolo(false);
        if (bar)
            bar->Hide();
        return;
    }
    if (!selection)
        return;
    solo->EnterSolo(*selection, false);
    // Entering may leave solo mode inactive, so the state is asked again and the bar appears only
    // if solo mode really started.
    if (bar && solo->IsActive())
        bar->Show();
}

void CGroupCt::OnUpdateToggleSolo(CCmdUI* cmdUI)
{
    const CVantilView* view = GetView();
    CSoloModeManager* solo = view ? view->GetSoloMode() : nullptr;
    const bool active = solo && solo->IsActive();
    const CSelection* selection = GetSelection();
    cmdUI->SetCheck(active ? 1 : 0);
    // An active mode keeps the button enabled whatever is selected, or the user could not use it
    // to leave. Starting needs exactly one selected object.
    cmdUI->Enable(active || (solo && selection && selection->GetCount() == 1) ? TRUE : FALSE);
}

void CGroupCt::OnBeginSolo()
{
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    CSoloModeManager* solo = view ? view->GetSoloMode() : nullptr;
    if (!solo || !selection)
        return;
    // While the bar shows, its strip gains the new level as its own Solo button would add it.
    if (CSoloModeDialog* bar = view->GetSoloModeDialog(); bar && bar->IsShown())
        bar->OnSolo();
    else
        solo->EnterSolo(*selection, false);
}

void CGroupCt::OnUpdateBeginSolo(CCmdUI* cmdUI)
{
    const CSelection* selection = GetSelection();
    bool enable = selection && selection->GetCount() == 1 && selection->GetObjects().front();
    if (enable) {
        // The only child of its container is that container's whole content: isolate the container instead.
        const CPtr<CBaseDo> parent = selection->GetObjects().front()->GetParent();
        const auto* container = dynamic_cast<const CContainerDo*>(parent.get());
        // Only a container with exactly this one child blocks the command: an object alone in its
        // group is refused, one of two is accepted. An object whose parent is no container, or
        // that has no parent, is accepted too.
        enable = !container || container->GetCount() != 1;
    }
    cmdUI->Enable(enable ? TRUE : FALSE);
}

void CGroupCt::OnExitSolo()
{
    const CVantilView* view = GetView();
    CSoloModeManager* solo = view ? view->GetSoloMode() : nullptr;
    // An inactive mode has no level to leave. As in the other solo handlers, a non-null manager
    // also proves that the view exists.
    if (!solo || !solo->IsActive())
        return;
    // Through the bar, so that its strip loses the level too and it hides with the last one.
    if (CSoloModeDialog* bar = view->GetSoloModeDialog(); bar && bar->IsShown())
        bar->PopLevels(1);
    else
        solo->LeaveLevels(1);
}

void CGroupCt::OnUpdateExitSolo(CCmdUI* cmdUI)
{
    const CVantilView* view = GetView();
    CSoloModeManager* solo = view ? view->GetSoloMode() : nullptr;
    cmdUI->Enable(solo && solo->IsActive() ? TRUE : FALSE);
}

// ---- Crop and uncrop ----

UINT CGroupCt::GetLastCropCommand() { return s_lastCropCommand; }

void CGroupCt::SetLastCropCommand(UINT id)
{
    // Ids outside the four crop variants are ignored. OnCrop sends the stored id back as a
    // command, so it must be one that OnCropVariant handles.
    if (id >= ID_ARRANGE_PORTHOLE_CROP_TOP && id <= ID_ARRANGE_PORTHOLE_CLIP_BOTTOM)
        s_lastCropCommand = id;
}

bool CGroupCt::cropAllowed()
{
    // A crop needs at least two objects, one for the shape and one for the content. A single
    // connector anywhere in the selection forbids it.
    CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() < 2 || hasExcludedObject(*selection))
        return false;
    const auto isConnector = [](const CBaseDo& object) { return ObjectKind::Is(&object, ObjectKind::Connector); };
    return !selection->FindFirstOfClassAlt(isConnector);
}

bool CGroupCt::uncropAllowed()
{
    CSelection* selection = GetSelection();
    // PictureFrame is reported only for a selection of one object, so several frames selected
    // together cannot be uncropped through this rule.
    return selection && !hasExcludedObject(*selection) && ClassifySelection(selection) == SelectionKind::PictureFrame;
}

// Puts the selection into a new picture frame. The top flag chooses which end of the stack
// supplies the shape, and cropMode chooses between the Cropped and the Clipped style.
void CGroupCt::crop(bool top, bool cropMode)
{
    CVantilDoc* document = GetDocument();
    if (!document || !GetView())
        return;
    // The scope takes in the unwrapping as well, so that undoing the crop is a single step.
    std::optional<CCmdGroupScope> group(std::in_place, document);
    UnwrapSelection();
    const CPtr<CPortholeDo> frame = MakePtr<CPortholeDo>();
    // Cropping to the top object keeps the content first and the shape last.
    frame->SetOrder(top ? 0 : 1);
    frame->SetStyle(cropMode ? CPortholeDo::Cropped : CPortholeDo::Clipped);
    // Neither a refusal nor a cancelled lock question returns early. The unwrapping may already
    // have changed the selection by then, so the tool check at the end has to run in all three
    // cases.
    if (CountAcceptedObjects(*frame) < 2)
        OCMessageBox(LoadResString(kCroppingRefusedText), MB_OK);
    else if (CheckLockConsistency())
        document->DoCommand(MakePtr<CCmdFillContainer>(CPtr<CContainerDo>(frame), document));
    // The step is closed before the tool looks at the selection, so the tool sees the finished
    // result.
    group.reset();
    // A node tool cannot edit the frame that now holds the selection; it hands over to one that can.
    if (CBaseMt* tool = AsBaseMt(GetView()->GetMouseTool()))
        tool->RevalidateSelection();
}

void CGroupCt::OnCropVariant(UINT id)
{
    // Remembered before the crop is tried, so the Crop button repeats this variant even if the
    // crop is then refused or cancelled.
    SetLastCropCommand(id);
    // The two tests split the four ids into two independent choices: CROP_TOP is top and cropped,
    // CLIP_TOP top and clipped, CROP_BOTTOM bottom and cropped, CLIP_BOTTOM neither.
    const bool top = id == ID_ARRANGE_PORTHOLE_CROP_TOP || id == ID_ARRANGE_PORTHOLE_CLIP_TOP;
    const bool cropMode = id == ID_ARRANGE_PORTHOLE_CROP_TOP || id == ID_ARRANGE_PORTHOLE_CROP_BOTTOM;
    crop(top, cropMode);
}

void CGroupCt::OnUpdateCropVariant(CCmdUI* cmdUI)
{
    cmdUI->Enable(cropAllowed() ? TRUE : FALSE);
    const UINT id = cmdUI->m_nID;
    const CSelection* selection = GetSelection();
    // With one object selected the check mark describes that object: the variant a picture frame
    // was made with, or no mark at all if it is not a frame. With any other number of objects the
    // mark shows the variant the Crop button would repeat.
    if (selection && selection->GetCount() == 1) {
        const auto* frame = dynamic_cast<const CPortholeDo*>(selection->GetObjects().front().get());
        const bool top = id == ID_ARRANGE_PORTHOLE_CROP_TOP || id == ID_ARRANGE_PORTHOLE_CLIP_TOP;
        // This comparison relies on both crop ids lying below both clip ids, while OnCropVariant
        // names the ids one by one.
        const int style = id <= ID_ARRANGE_PORTHOLE_CROP_BOTTOM ? CPortholeDo::Cropped : CPortholeDo::Clipped;
        // A frame with order 0 and style Cropped marks CROP_TOP only. One with order 1 and style
        // Clipped marks CLIP_BOTTOM, because "order is 0" and "top" are then both false and so
        // agree.
        const bool matches = frame && (frame->GetOrder() == 0) == top && frame->GetStyle() == style;
        cmdUI->SetCheck(matches ? 1 : 0);
        return;
    }
    cmdUI->SetCheck(id == s_lastCropCommand ? 1 : 0);
}

// The stored id comes back as a range command to OnCropVariant, so the button and the menu
// variants share one path.
void CGroupCt::OnCrop() { SendMainFrameCommand(s_lastCropCommand); }

void CGroupCt::OnUpdateCrop(CCmdUI* cmdUI) { cmdUI->Enable(cropAllowed() ? TRUE : FALSE); }

void CGroupCt::OnUncrop()
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!view || !document || !selection || !view->CheckSelectionLayersEditable(selection))
        return;
    emptySelectedContainers(*document, QStringLiteral("Uncrop"));
}

void CGroupCt::OnUpdateUncrop(CCmdUI* cmdUI) { cmdUI->Enable(uncropAllowed() ? TRUE : FALSE); }

void CGroupCt::OnCropToggle()
{
    // Cropping takes two hops: kCmdCrop reaches OnCrop, which sends the last used variant. So the
    // toggle repeats the user's last choice too.
    SendMainFrameCommand(ClassifySelection(GetSelection()) == SelectionKind::PictureFrame ? kCmdUncrop : kCmdCrop);
}

void CGroupCt::OnUpdateCropToggle(CCmdUI* cmdUI)
{
    const bool frame = ClassifySelection(GetSelection()) == SelectionKind::PictureFrame;
    cmdUI->Enable((frame ? uncropAllowed() : cropAllowed()) ? TRUE : FALSE);
    // One place on the bar: 1540 shows Crop, 40051 shows Uncrop.
    cmdUI->SetVisible(cmdUI->m_nID == ID_ARRANGE_PORTHOLE_TOGGLE ? !frame : frame);
}

void CGroupCt::OnRemoveRoughen()
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!view || !document || !selection || !view->CheckSelectionLayersEditable(selection))
        return;
    emptySelectedContainers(*document, QStringLiteral("Unroughen"));
}

void CGroupCt::OnUpdateRemoveRoughen(CCmdUI* cmdUI)
{
    const SelectionKind kind = ClassifySelection(GetSelection());
    // Both a single roughen and a selection made of nothing but roughens qualify. A roughen next
    // to a plain closed curve is classified as Curves and leaves the command off.
    cmdUI->Enable(kind == SelectionKind::Roughen || kind == SelectionKind::RoughenOnly ? TRUE : FALSE);
}

// ---- Combine and break apart ----

void CGroupCt::OnCombine()
{
    // Of the kinds let through, only Group is changed by UnwrapSelection: its members are released
    // and then combined. Envelopes, frames, curved text and already combined curves are refused
    // here, so combining never removes them as a side effect.
    const SelectionKind kind = ClassifySelection(GetSelection());
    if (kind != SelectionKind::Single && kind != SelectionKind::Group && kind != SelectionKind::Mixed
        && kind != SelectionKind::TextAndCurve && kind != SelectionKind::Curves)
        return;
    UnwrapSelection();
    // Read after the unwrapping, which may have replaced what was selected.
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!OC_VERIFY(document) || !view || !selection)
        return;
    const CDocChangeScope change(document);
    // Depth order, so the combined outline keeps the stacking of its parts.
    selection->SortObjects(CSelection::SortDepth, false);
    CombineOutlines outlines;
    for (int i = 0; i < selection->GetCount();) {
        auto* filled = dynamic_cast<CFilledDo*>(selection->GetObjects()[size_t(i)].get());
        // An object without a fillable outline leaves the selection, so the DeleteSelected below
        // does not remove it from the document. The index stays put because the next object moves
        // into the freed place: with A, x, B the x at 1 is removed, B is then handled at 1, and
        // the loop ends at 2.
        if (!filled) {
            selection->RemoveAt(i);
            continue;
        }
        addCombineOutline(outlines, *filled);
        ++i;
    }
    // Open and closed outlines never share an object, so a combine makes one or two. Both are
    // built while the originals still exist, because the attribute source is one of them.
    std::vector<CPtr<CBaseDo>> made;
    if (outlines.open.GetSize() > 0)
        made.push_back(MakeCombinedObject(outlines.open, outlines.attributeSource, document));
    if (outlines.closed.GetSize() > 0) {
        // With several objects the outlines combine with each other. A single one has nothing to
        // combine with, so it gets the frame, and only if it has a closed outline.
        if (outlines.objects == 1)
            addCombineFrame(outlines.closed);
        made.push_back(MakeCombinedObject(outlines.closed, outlines.attributeSource, document));
    }
    // Without any outline the function stops before the deletion, so the originals stay in the
    // document.
    if (made.empty())
        return;
    const QString title = groupCommandTitle(ID_ARRANGE_COMBINE);
    // Deletion and insertion share one step, so one undo brings the originals back and takes the
    // combined object away.
    const CCmdGroupScope group(document, title);
    DeleteSelected(*selection, title);
    view->InsertNewObjects(document, made, title, true, true);
}

void CGroupCt::OnUpdateCombine(CCmdUI* cmdUI)
{
    CSelection* selection = GetSelection();
    const SelectionKind kind = ClassifySelection(selection);
    // A combined curve hides this item, since Break Apart is the one that shows for it.
    if (kind == SelectionKind::CombinedCurve) {
        cmdUI->Enable(FALSE);
        cmdUI->SetVisible(false);
        return;
    }
    const auto isConnector = [](const CBaseDo& object) { return ObjectKind::Is(&object, ObjectKind::Connector); };
    // Here the item stays visible but greyed, which tells the user that the command exists and
    // does not suit this selection.
    if (!selection || selection->GetCount() < 2 || selection->HasKeyCamera() || hasExcludedObject(*selection)
        || selection->FindFirstOfClassAlt(isConnector) || selection->HasContainedObject()) {
        cmdUI->Enable(FALSE);
        cmdUI->SetVisible(true);
        return;
    }
    // From two objects on, only RoughenOnly fails this test, and it hides the item as well as
    // disabling it.
    const bool enable = kind == SelectionKind::Mixed || kind == SelectionKind::TextAndCurve || kind == SelectionKind::Curves;
    cmdUI->Enable(enable ? TRUE : FALSE);
    cmdUI->SetVisible(enable);
}

// Replaces one combined curve by one object per curve, each with the original's attributes. A
// curve object with three curves becomes three objects.
void CGroupCt::breakApartCurve()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!document || !view || !selection || selection->GetCount() != 1)
        return;
    auto* curve = dynamic_cast<CPolyCurveDo*>(selection->GetObjects().front().get());
    if (!curve || curve->GetCurveCount() <= 1)
        return;
    // The transformed curves already contain the placement of the original, so the parts need no
    // transform of their own to appear in the same spot.
    const CPtr<O2DPolyCurve> curves = curve->GetTransformedCurves();
    if (!curves)
        return;
    std::vector<CPtr<CBaseDo>> parts;
    for (int i = 0; i < curves->GetSize(); ++i) {
        const CPtr<CPolyCurveDo> part = MakePtr<CPolyCurveDo>(curves->GetAt(i));
        part->CopyAttributesFrom(curve, true);
        parts.push_back(CPtr<CBaseDo>(part));
    }
    // Objects made from placed curves stay where they are whatever the view's rotation.
    const QString title = groupCommandTitle(kCmdBreakApart);
    // Read before DeleteSelected changes the selection, because the parts are added on this spread
    // afterwards.
    const int spreadIndex = selection->GetSpreadIndex();
    {
        // The inner block ends the step before the parts are selected, so selecting them is not
        // part of it.
        const CCmdGroupScope group(document, title);
        DeleteSelected(*selection, title);
        view->InsertNewObjects(document, parts, title, false, false);
    }
    // The parts stay selected, so that they can be moved apart at once.
    for (const CPtr<CBaseDo>& part : parts) {
        // A part without a layer was not placed in the document and must not enter the selection.
        if (part->GetLayer())
            selection->AddObjectOnSpread(part, spreadIndex);
    }
}

// ---- Envelopes ----

CGroupCt::CGroupCt()
{
    // The user's own envelope style lives in the settings, whichever view opened first.
    CEnvelopeStyleSettings::Register();
}

int CGroupCt::EnvelopeStyleOfPreset(UINT id)
{
    // Ids outside the preset range give -1, which callers take as "no style".
    if (id < kCmdFirstEnvelopePreset || id > kCmdLastEnvelopePreset)
        return -1;
    const int index = int(id - kCmdFirstEnvelopePreset);
    // The first button is the user's own style (1), the second the plain one (0); after them each its own.
    static constexpr int kStyles[] = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    // The id range may be longer than the table of 24 entries. The first id gives style 1, the
    // second 0, and an offset of 5 gives 5; an offset of 24 is past the end and gives -1.
    return index < int(std::size(kStyles)) ? kStyles[index] : -1;
}

void CGroupCt::OnApplyEnvelope()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!document || !view || !selection || selection->IsEmpty() || !view->CheckSelectionLayersEditable(selection))
        return;
    {
        CCmdGroupScope group(document, LoadResString(kEnvelopeUndoText));
        // An existing envelope is removed first, so the new one goes around the bare content and
        // not around another envelope. Both commands run in the same scope, and the second is
        // built only after the first has run.
        if (CCmdEnvelope::GetSingleEnvelope(selection))
            group.DoCommand(MakePtr<CCmdEnvelope>(document, CCmdEnvelope::Remove));
        group.DoCommand(MakePtr<CCmdEnvelope>(document, CCmdEnvelope::Apply, 0));
    }
    // The node tool takes the new envelope's curve.
    SendMainFrameCommand(kCmdEditNodes);
}

void CGroupCt::OnUpdateApplyEnvelope(CCmdUI* cmdUI)
{
    CSelection* selection = GetSelection();
    // Keyframed objects and state objects are not tested here, so unlike grouping or cropping an
    // envelope is offered for them.
    bool enable = selection && !selection->IsEmpty() && !selection->HasWebObject(true, true)
        && !selection->HasGuideOverlay() && !selection->HasStencil();
    if (enable) {
        // Existing envelopes, perspectives, borders and roughens land in the default branch and
        // switch the button off.
        switch (ClassifySelection(selection)) {
        case SelectionKind::Single:
        case SelectionKind::Group:
        case SelectionKind::Mixed:
        case SelectionKind::CurvedText:
        case SelectionKind::TextAndCurve:
        case SelectionKind::CombinedCurve:
        case SelectionKind::Curves:
        case SelectionKind::PictureFrame:
            break;
        default:
            enable = false;
        }
    }
    cmdUI->Enable(enable ? TRUE : FALSE);
}

void CGroupCt::OnRemoveEnvelope()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!document || !view || !selection || !CCmdEnvelope::GetSingleEnvelope(selection)
        || !view->CheckSelectionLayersEditable(selection))
        return;
    document->DoCommand(MakePtr<CCmdEnvelope>(document, CCmdEnvelope::Remove));
}

void CGroupCt::OnUpdateRemoveEnvelope(CCmdUI* cmdUI)
{
    CSelection* selection = GetSelection();
    const SelectionKind kind = ClassifySelection(selection);
    const bool enable = selection && !selection->HasWebObject(true, true) && !selection->HasGuideOverlay()
        && !selection->HasStencil() && (kind == SelectionKind::Envelope || kind == SelectionKind::EnvelopeOfOne);
    cmdUI->Enable(enable ? TRUE : FALSE);
}

// Decides whether the envelope tool may work on a selection. It is wider than the rule for
// applying an envelope: a selection that already is an envelope passes, since the tool is there to
// edit it as well.
bool CGroupCt::CanUseEnvelopeTool(CSelection* selection, const CVantilDoc* document)
{
    if (!selection || selection->IsEmpty() || selection->IsSingleEmptyText())
        return false;
    if (selection->HasKeyCamera() || selection->HasWebObject(true, true) || selection->HasGuideOverlay()
        || selection->HasStencil() || selection->HasObjectInContainer() || selection->HasMovieClip())
        return false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        // A picture frame, or the picture edited inside one.
        if (object && (ObjectKind::Is(object.get(), ObjectKind::Porthole)
                       || ObjectKind::Is(object->GetParentLink(), ObjectKind::Porthole)))
            return false;
    }
    // While the document is a keyframe animation, a keyframed object is accepted only if it is
    // selected alone.
    if (document && document->IsKeyframeAnimation() && selection->HasKeyframedObject() && selection->GetCount() != 1)
        return false;
    // Only a perspective selected by itself is refused here; one among several objects is
    // classified differently and passes this test.
    return ClassifySelection(selection) != SelectionKind::Perspective;
}

void CGroupCt::OnUpdateEnvelopeTool(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanUseEnvelopeTool(GetSelection(), GetDocument()) ? TRUE : FALSE);
}

void CGroupCt::OnEnvelopePreset(UINT id)
{
    const int style = EnvelopeStyleOfPreset(id);
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    // A button past the table (1464) does nothing.
    if (style < 0 || !document || !view || !selection || selection->GetCount() != 1
        || !view->CheckSelectionLayersEditable(selection))
        return;
    // An existing envelope is restyled where it is instead of getting a second one around it.
    // OnApplyEnvelope differs: it removes the old one and applies afresh.
    const int mode = CCmdEnvelope::GetSingleEnvelope(selection) ? CCmdEnvelope::Restyle : CCmdEnvelope::Apply;
    document->DoCommand(MakePtr<CCmdEnvelope>(document, mode, style));
}

// ---- Perspective ----

void CGroupCt::OnPerspectivePreset(UINT id)
{
    // The first button of the range is the "none" entry and removes the perspective. The rest
    // carry their offset as preset number, so the third button gives 2.
    if (id == kCmdFirstPerspectivePreset) {
        OnRemovePerspective();
        return;
    }
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!document || !view || !selection || selection->GetCount() != 1
        || !view->CheckSelectionLayersEditable(selection))
        return;
    const int preset = int(id - kCmdFirstPerspectivePreset);
    // The perspective command shares the mode values of CCmdEnvelope. As with envelopes, an
    // existing perspective changes its preset and no second one is put around it.
    const int mode = CCmdPerspective::GetSingleRotate3d(selection) ? CCmdEnvelope::Restyle : CCmdEnvelope::Apply;
    document->DoCommand(MakePtr<CCmdPerspective>(document, mode, preset));
}

void CGroupCt::OnRemovePerspective()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    // The menu item is always enabled, so this test for a single perspective is what turns the
    // command into a no-op for any other selection.
    if (!document || !view || !selection || !CCmdPerspective::GetSingleRotate3d(selection)
        || !view->CheckSelectionLayersEditable(selection))
        return;
    document->DoCommand(MakePtr<CCmdPerspective>(document, CCmdEnvelope::Remove));
}

void CGroupCt::OnUpdateAlwaysEnabled(CCmdUI* cmdUI)
{
    // The commands behind these ids check the selection themselves when they run, so the items
    // need no rule here.
    cmdUI->Enable(TRUE);
}

// ---- Text on a preset path ----

namespace {

// One step puts the new object where the selected one was; the new one is then the selection.
void replaceSelectedObject(CVantilDoc& document, CSelection& selection, const CPtr<CBaseDo>& source,
                           const CPtr<CBaseDo>& made, unsigned undoText)
{
    // The spread is read before the replacement, which may change the selection, and is used to
    // select the new object in the same place.
    const int spread = selection.GetSpreadIndex();
    document.DoCommand(MakePtr<CCmdReplaceObject>(made, source, LoadResString(undoText)));
    // An object with neither a layer nor a parent did not get into the document, so the
    // replacement did not take and the selection is left alone.
    if (!made->GetLayerLink() && !made->GetParent())
        return;
    const CDocChangeScope change(&document);
    selection.SelectOnlyOnSpread(made, spread);
}

} // namespace

void CGroupCt::OnUncurveText()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    if (!document || !view || !selection || selection->GetCount() != 1
        || !view->CheckSelectionLayersEditable(selection))
        return;
    // This reference keeps the curved text alive through the replacement; the raw pointer below
    // points into it.
    const CPtr<CBaseDo> source = selection->GetObjects().front();
    auto* curved = dynamic_cast<CCurveTextDo*>(source.get());
    if (!curved)
        return;
    const CPtr<CArtTextDo> text = curved->ConvertToArtisticText(true);
    // A failed conversion ends here, before any command has run, so the document is unchanged.
    if (!text)
        return;
    replaceSelectedObject(*document, *selection, source, CPtr<CBaseDo>(text), kUncurveTextUndoText);
}

void CGroupCt::OnCurveTextPreset(UINT id)
{
    const int preset = int(id - kCmdFirstCurveTextPreset);
    // Offset 0 is the "no path" entry. Larger offsets are used directly as the style number in
    // CCurveStyles.
    if (preset == 0) {
        OnUncurveText();
        return;
    }
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = GetSelection();
    // A preset can be missing or have no curve in it. Both cases are refused below, before the
    // selected text is touched.
    const O2DPolyCurve* presetPath = CCurveStyles::Instance().GetStyle(preset);
    if (!document || !view || !selection || selection->GetCount() != 1 || !presetPath || presetPath->GetSize() == 0
        || !view->CheckSelectionLayersEditable(selection))
        return;
    const CPtr<CBaseDo> source = selection->GetObjects().front();
    // A working object that stays apart from the selected one. Curved text is first turned back
    // into straight text, and straight text is cloned, so the original is untouched until the
    // replacement. Any other object leaves this null and the cast below ends the function.
    CPtr<CBaseDo> text;
    if (auto* curved = dynamic_cast<CCurveTextDo*>(source.get()))
        text = CPtr<CBaseDo>(curved->ConvertToArtisticText(true));
    else if (dynamic_cast<CArtTextDo*>(source.get()))
        text = source->Clone();
    auto* filled = dynamic_cast<CFilledDo*>(text.get());
    if (!filled)
        return;
    // The preset path is centred on the text it takes.
    O2DPolyCurve path(*presetPath);
    // A path centred at (50, 50) for a text centred at (300, 120) moves by (250, 70). The copy
    // made above is what moves; transforming the shared preset itself would shift it for every
    // later use.
    const CPoint pathCentre = path.GetBBox().CenterPoint();
    // Measured on the selected object, not on the converted one, so the new text appears where the
    // user sees the old one.
    const CPoint textCentre = source->GetTransformRect().CenterPoint();
    path.Transform(O2DLtTranslate(textCentre.x - pathCentre.x, textCentre.y - pathCentre.y));
    const auto made = MakePtr<CCurveTextDo>();
    made->FitTextToPath(*filled, nullptr, path);
    made->RemapResources(GetTextRoot());
    made->SetFirstCurve(0);
    made->SetCurrentTextCurve(0);
    // The style number is stored with the object. offerUserCurveToPreset reads it later to tell a
    // user's own path from a preset.
    made->SetStyle(preset);
    // The presets are drawn small: at their own size a line of text runs round the circle several times over
    // itself. A path of the user's own keeps the size it was drawn at.
    if (preset != CCurveTextDo::kStyleFree)
        made->RescaleCurve(true);
    replaceSelectedObject(*document, *selection, source, CPtr<CBaseDo>(made), kCurveTextUndoText);
}

namespace {

// A curved text on a path of the user's own offers that path's first curve, as it is drawn, to the user-defined
// preset, so that the preset puts other text on the same shape.
void offerUserCurveToPreset(const CCurveTextDo& curved)
{
    // Only a free path is offered. Text that already follows a preset has nothing new to give.
    if (curved.GetStyle() != CCurveTextDo::kStyleFree)
        return;
    const CPtr<O2DPolyCurve> drawn = curved.GetTransformedCurves();
    if (!drawn || drawn->GetSize() == 0)
        return;
    // Just the first curve is stored; further curves of the path are ignored. It is taken in its
    // transformed form, so it has the size and shape seen on the page.
    O2DPolyCurve first;
    first.Add(drawn->GetAt(0));
    // Overwrites the shared entry that OnCurveTextPreset reads through GetStyle. The last such
    // text whose preset items were updated therefore supplies the user-defined preset.
    CCurveStyles::Instance().SetStyle(CCurveTextDo::kStyleFree, first);
}

} // namespace

void CGroupCt::OnUpdateCurveText(CCmdUI* cmdUI)
{
    CSelection* selection = GetSelection();
    // One handler serves both Uncurve Text and the range of presets, so the id decides which rule
    // applies.
    const bool uncurve = cmdUI->m_nID == kCmdUncurveText;
    // Keyframed text is neither put onto a path nor moved to another one; Uncurve Text has its own rule.
    if (!selection || (!uncurve && selection->HasKeyframedObject())) {
        cmdUI->Enable(FALSE);
        return;
    }
    const SelectionKind kind = ClassifySelection(selection);
    if (kind == SelectionKind::CurvedText) {
        cmdUI->Enable(TRUE);
        const auto* curved = dynamic_cast<const CCurveTextDo*>(selection->GetObjects().front().get());
        // The shape is offered only while a preset item is updated. That is early enough: the
        // user-defined preset is refreshed before the user can pick it for another text.
        if (curved && !uncurve)
            offerUserCurveToPreset(*curved);
        return;
    }
    // Plain text may go onto a path; only curved text can come off one.
    const bool text = kind == SelectionKind::Single && cmdUI->m_nID != kCmdUncurveText
        && selection->GetObjects().front()->IsTextObject();
    cmdUI->Enable(text ? TRUE : FALSE);
}
