// The select tool's commands between a picture frame and what it crops: crop (hand over to the crop tool),
// select the cropped objects or the frame artwork, back to the frame, and uncrop.
#include "tools/SelectMt.h"

#include "controls/CommandIds.h"
#include "commands/CmdCropTransform.h"
#include "commands/CmdDelete.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ClipFrameDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCResString.h"
#include "platform/uicore/CmdUI.h"
#include "tools/CropMt.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"
#include "view/ui/VantilView.h"

#include <optional>

namespace {

// The message map below binds these ids. Two pairs share a handler: 33465 and 33502 both run
// OnCrop, 33488 and 33503 both run OnBack, so a change to either handler alters both commands of
// its pair.
constexpr UINT kCropFrameCmdCut = 2670;
constexpr UINT kCropFrameCmdInverseCut = 2671;
constexpr UINT kCropFrameCmdCropShapeBar = 33465;
constexpr UINT kCropFrameCmdCrop = 33502;
constexpr UINT kCropFrameCmdSelectCropped = 33474;
constexpr UINT kCropFrameCmdSelectFrame = 3032;
constexpr UINT kCropFrameCmdSelectGroup = 33488;
constexpr UINT kCropFrameCmdBack = 33503;
constexpr UINT kCropFrameCmdRemoveCrop = 33491;
constexpr unsigned kUncropFrameText = 50059;

// Null for a missing, empty or multiple selection, so callers cover all three cases with one null
// test.
CPtr<CBaseDo> CropFrameSingleObject(const CSelection* selection)
{
    return selection && selection->GetCount() == 1 ? selection->GetObjects().front() : CPtr<CBaseDo>();
}

// Accepts null, which lets callers chain it onto CropFrameSingleObject or GetParent without a
// check between. A null result means there is no picture frame to work on.
CPtr<CPortholeDo> CropFrameAsFrame(const CPtr<CBaseDo>& object)
{
    return object ? object.Cast<CPortholeDo>() : CPtr<CPortholeDo>();
}

} // namespace

BEGIN_MESSAGE_MAP(CSelectMt, CBaseMt)
    ON_UPDATE_COMMAND_UI(kCropFrameCmdCut, &CSelectMt::OnUpdateEnabled)
    ON_UPDATE_COMMAND_UI(kCropFrameCmdInverseCut, &CSelectMt::OnUpdateEnabled)
    ON_COMMAND(kCropFrameCmdCropShapeBar, &CSelectMt::OnCrop)
    ON_COMMAND(kCropFrameCmdCrop, &CSelectMt::OnCrop)
    ON_COMMAND(kCropFrameCmdSelectCropped, &CSelectMt::OnSelectCroppedObjects)
    ON_COMMAND(kCropFrameCmdSelectFrame, &CSelectMt::OnSelectFrameObject)
    ON_COMMAND(kCropFrameCmdSelectGroup, &CSelectMt::OnBack)
    ON_COMMAND(kCropFrameCmdBack, &CSelectMt::OnBack)
    ON_COMMAND(kCropFrameCmdRemoveCrop, &CSelectMt::OnUncrop)
    ON_UPDATE_COMMAND_UI(kCropFrameCmdRemoveCrop, &CSelectMt::OnUpdateUncrop)
END_MESSAGE_MAP()

void CSelectMt::OnUpdateEnabled(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

// The change runs before this function returns, so callers' lambdas can capture their locals by
// reference. Without a document or selection it isn't run at all.
void CSelectMt::EditSelection(const std::function<void(CSelection&)>& change)
{
    CVantilDoc* document = GetDocument();
    CSelection* current = selection();
    if (!document || !current)
        return;
    // Opened before the first notification and closed on return, so both notifications, the change
    // and the redraw all fall inside the group.
    const CCmdGroupScope group(document);
    document->BroadcastHint(Broadcast::ObjectsEditing, current);
    change(*current);
    document->BroadcastHint(Broadcast::ObjectsEdited, current);
    CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
}

void CSelectMt::OnCrop()
{
    const CPtr<CPortholeDo> frame = CropFrameAsFrame(CropFrameSingleObject(selection()));
    CVantilView* view = GetView();
    if (!frame || !view || !GetDocument())
        return;
    const CPtr<CBaseDo> content = frame->GetContent();
    if (!content)
        return;
    EditSelection([&](CSelection& current) {
        current.SelectOnly(content);
        // The tool switch follows SelectOnly, so the crop tool starts with the content already
        // selected. The mode is set afterwards, on whichever tool is then current, and the cast
        // skips it if that isn't the crop tool.
        view->SetMouseToolByClass(QStringLiteral("CCropMt"), true);
        if (auto* crop = dynamic_cast<CCropMt*>(view->GetMouseTool()))
            crop->SetCropShapeMode(true);
    });
}

void CSelectMt::OnSelectCroppedObjects()
{
    const CPtr<CPortholeDo> frame = CropFrameAsFrame(CropFrameSingleObject(selection()));
    if (!frame || !GetDocument())
        return;
    const std::vector<CPtr<CBaseDo>> cropped = CCmdCropTransformBase::CroppedChildrenOf(*frame);
    EditSelection([&](CSelection& current) {
        // Read before RemoveAll empties the selection; the objects are then added on the spread
        // that the frame was selected on.
        const int spread = current.GetSpreadIndex();
        current.RemoveAll();
        for (const CPtr<CBaseDo>& object : cropped)
            current.AddObjectOnSpread(object, spread);
    });
    // Runs after the edit has closed, because the select variant is chosen from the objects now
    // selected, not from the frame.
    AdaptToSelection();
}

void CSelectMt::OnSelectFrameObject()
{
    const CPtr<CBaseDo> single = CropFrameSingleObject(selection());
    const CPtr<CClipFrameDo> frame = single ? single.Cast<CClipFrameDo>() : CPtr<CClipFrameDo>();
    if (!frame || !GetDocument())
        return;
    // Without frame artwork the command ends here and the old selection stays.
    const CPtr<CBaseDo> artwork = frame->GetSecondObject();
    if (!artwork)
        return;
    EditSelection([&](CSelection& current) { current.SelectOnly(artwork); });
    AdaptToSelection();
}

void CSelectMt::OnBack()
{
    CSelection* current = selection();
    CVantilView* view = GetView();
    if (!current || current->IsEmpty() || !view || !GetDocument())
        return;
    const CPtr<CBaseDo>& first = current->GetObjects().front();
    // Only the first selected object's direct parent is looked at. The frame is held in its own
    // pointer because SelectOnly below replaces the list that first refers into.
    const CPtr<CPortholeDo> frame = CropFrameAsFrame(first ? first->GetParent() : CPtr<CBaseDo>());
    if (!frame)
        return;
    EditSelection([&](CSelection& edited) {
        edited.SelectOnly(CPtr<CBaseDo>(frame));
        // The crop tool keeps the frame selected when it becomes current.
        if (auto* crop = dynamic_cast<CSelectMt*>(view->FindTool(QStringLiteral("CCropMt"))))
            crop->SetCropToolReturn(true);
        // Must come after the flag is set: the crop tool reads and clears it on becoming current.
        view->SetMouseToolByClass(QStringLiteral("CCropMt"), true);
    });
}

void CSelectMt::OnUpdateUncrop(CCmdUI* cmdUI)
{
    const CPtr<CBaseDo> single = CropFrameSingleObject(selection());
    // Enabled for a picture frame or a direct child of one, the same two starting points OnUncrop
    // accepts. An object nested deeper, say in a group inside the frame, doesn't count.
    const bool enabled = single && (CropFrameAsFrame(single) || CropFrameAsFrame(single->GetParent()));
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

// First reduces both starting points to one target, the object inside the frame, and then picks
// one of three ways: delete a generated crop shape, empty a clip frame, or pass the command on to
// the view.
void CSelectMt::OnUncrop()
{
    CSelection* current = selection();
    const CPtr<CBaseDo> single = CropFrameSingleObject(current);
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!single || !view || !document)
        return;
    CPtr<CBaseDo> target;
    if (const CPtr<CPortholeDo> frame = CropFrameAsFrame(single)) {
        target = frame->GetContent();
        if (!target)
            return;
        // From here target is the only selected object in both branches, since single already was.
        // The delete command below is given no object of its own.
        current->SelectOnly(target);
    } else if (CropFrameAsFrame(single->GetParent())) {
        target = single;
    } else {
        return;
    }
    if (target->IsAutogeneratedCropWindow()) {
        // The shape the crop tool made goes; the frame, left with its content only, dissolves with it.
        document->DoCommand(MakePtr<CCmdDelete>());
        return;
    }
    const CPtr<CBaseDo> parent = target->GetParent();
    if (const CPtr<CClipFrameDo> clipFrame = parent ? parent.Cast<CClipFrameDo>() : CPtr<CClipFrameDo>()) {
        UncropFrame(clipFrame);
        return;
    }
    // Any other picture frame is selected itself before the view gets its uncrop command.
    current->SelectOnly(parent);
    view->OnCmdMsg(kCmdUncrop, CN_COMMAND, nullptr, nullptr);
}

void CSelectMt::UncropFrame(const CPtr<CClipFrameDo>& frame)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    CSelection* current = selection();
    if (!frame || !view || !document || !current)
        return;
    // Collected before the delete, as this list is what gets inserted again afterwards. An empty
    // list returns before the group opens, so no step is begun.
    std::vector<CPtr<CBaseDo>> cropped = CCmdCropTransformBase::CroppedChildrenOf(*frame);
    if (cropped.empty())
        return;
    // A negative spread index falls back to the view's: with -1 in the selection and the view on
    // spread 2, the objects go to spread 2.
    const int spread = current->GetSpreadIndex() >= 0 ? current->GetSpreadIndex() : view->GetCurrentSpreadIndex();
    // Held in an optional so that the group can be closed by hand before the function ends.
    std::optional<CCmdGroupScope> group(std::in_place, document, LoadResString(kUncropFrameText));
    current->ReplaceAll(cropped, spread);
    // The frame keeps its holes and artwork: it must not be dissolved with its photos gone.
    document->DoCommand(MakePtr<CCmdDelete>(CPtr<CBaseDo>(frame)));
    view->InsertNewObjects(document, cropped, QString(), false, false);
    // Adds the frame to the selection without clearing it first.
    current->AddObjectOnSpread(CPtr<CBaseDo>(frame), spread);
    // Closes the undo step here, leaving the tool switch outside it.
    group.reset();
    view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
}
