/*
 * Turns the outcome of the border wizard into undoable changes of the document. Finish is the
 * entry point: it picks between removing, changing in place, replacing on the paper layer,
 * wrapping the selection and leaving the work to the placement tool. The direct changes run as
 * functions handed to DoEdit, which record the objects in an undo event and send hints before or
 * after the change; the others run as commands. Group scopes join the parts into one step. Some
 * paths read the document's current selection, so it must still be the one the wizard started
 * from.
 */
#include "commands/PageBorderSteps.h"

#include "commands/CmdEmptyContainer.h"
#include "commands/CmdFillContainer.h"
#include "commands/CmdRemoveLayer.h"
#include "commands/InsertLayerCommand.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BorderDo.h"
#include "objects/ContainerDo.h"
#include "platform/common/OCResString.h"
#include "view/SelectionDelete.h"
#include "view/UndoAdd.h"
#include "view/UndoEdit.h"
#include "view/UndoRem.h"

#include <vector>

namespace {

constexpr unsigned kPaperLayerName = 594;     // "Paper"
constexpr unsigned kRemoveObjectText = 595;   // "Remove %=ObjectNameUpper%"
constexpr unsigned kBorderText = 722;         // "Border"
constexpr unsigned kNoneName = 413;           // "None"

// A null object and an object that is no container both end as a null result, so callers need one
// test.
CPtr<CContainerDo> containerOf(const CPtr<CBaseDo>& object)
{
    return object ? object->AsContainer() : CPtr<CContainerDo>();
}

bool isContainerOfKind(const CPtr<CBaseDo>& object, int kind)
{
    const CPtr<CContainerDo> container = containerOf(object);
    return container && container->GetType() == kind;
}

// The rectangle a whole-page border fits: inside the margins of the spread's first page, the page itself when it
// has no margins.
CRect pageBorderFrame(const CSpread& spread)
{
    const CPtr<CPage> page = spread.GetPage(0);
    // A spread without a first page falls back to the rectangle the spread gives for its pages.
    if (!page)
        return spread.GetPagesRect();
    const CRect margins = page->GetMarginRect();
    return margins.IsRectEmpty() ? page->GetRect() : margins;
}

// Where a container of the kind goes on the paper layer: above a backdrop, and a border above a watermark too.
int paperInsertIndex(const CLayer& layer, int kind)
{
    const std::vector<CPtr<CBaseDo>>& objects = layer.GetObjects();
    int index = 0;
    // Just the lowest places are examined, which is enough while the layer keeps its order. On a
    // layer holding backdrop and watermark, a new border gets index 2, a watermark 1 and a
    // backdrop 0.
    if (kind != CContainerDo::TypeBackdrop && !objects.empty() && isContainerOfKind(objects[0], CContainerDo::TypeBackdrop))
        index = 1;
    // The size check matters when the layer holds a backdrop alone: index is then 1, one past the
    // last object.
    if (kind == CContainerDo::TypePageBorder && index < int(objects.size())
        && isContainerOfKind(objects[size_t(index)], CContainerDo::TypeWatermark))
        ++index;
    return index;
}

// The spread's paper layer, made and slipped in beneath the other layers when it is missing.
CPtr<CLayer> ensurePaperLayer(CVantilDoc& document, CSpread& spread)
{
    if (CPtr<CLayer> paper = spread.FindPaperLayer())
        return paper;
    CPtr<CLayer> paper = MakePtr<CLayer>(LoadResString(kPaperLayerName));
    paper->SetPaperLayer(true);
    // The layer goes in through a command, so undo takes it out again. If the command fails the
    // result is null and the caller must stop.
    if (!document.DoCommand(MakePtr<InsertLayerCommand>(paper, &spread, 0, false)))
        return {};
    return paper;
}

// Both callers pass a list of their own, not the layer's, so taking objects out of the layer does
// not disturb the loops over the list.
void removeFromLayer(CVantilDoc& document, CSpread& spread, CLayer& layer, const std::vector<CPtr<CBaseDo>>& objects,
                     const QString& description)
{
    document.DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            CSelection going(&document);
            for (const CPtr<CBaseDo>& object : objects)
                going.AddObjectOnSpread(object, spread.GetIndex());
            // The objects are recorded while they are still in the layer, and the first hint goes
            // out before the removal as well, so listeners can still find them there.
            auto event = std::make_unique<CUndoRem>(&document, spread.GetIndex());
            for (const CPtr<CBaseDo>& object : objects)
                event->RecordObject(object);
            document.BroadcastHint(Broadcast::ObjectsRemoving, &going);
            for (const CPtr<CBaseDo>& object : objects)
                layer.RemoveObject(object);
            document.BroadcastHint(Broadcast::ObjectsRemoved, &going);
            return event;
        },
        description);
}

// Changes the existing object instead of replacing it, so it keeps its identity and its place in
// its layer; the settings border itself never enters the document here.
void editInPlace(CVantilDoc& document, CSpread& spread, const CBorderDo& settings, const CPtr<CBorderDo>& target)
{
    document.DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            CSelection edited(&document);
            edited.AddObjectOnSpread(CPtr<CBaseDo>(target), spread.GetIndex());
            auto event = std::make_unique<CUndoEdit>(&document, spread.GetIndex());
            // Recorded before the settings are copied, as the event needs the object in its old
            // state for undo.
            event->RecordObject(CPtr<CBaseDo>(target));
            document.BroadcastHint(Broadcast::ObjectsEditing, &edited);
            target->CopySettingsFrom(settings);
            // The new settings may change how far the border reaches, so the bounds are renewed
            // before listeners hear of the edit.
            target->RecalcBounds();
            document.BroadcastHint(Broadcast::ObjectsEdited, &edited);
            return event;
        },
        LoadResString(kBorderText));
}

// "None": a page border leaves the paper layer, a border holding objects hands them back, an empty one goes.
void removeEditedBorder(CVantilDoc& document, CSpread& spread, const PageBorder::FinishChoice& choice)
{
    if (!choice.editedBorder)
        return;
    // Compares object identity. For the page border all containers of that kind leave the paper
    // layer, not just this one.
    if (choice.editedBorder == choice.pageBorder) {
        PageBorder::RemovePageBorders(CContainerDo::TypePageBorder, document, spread);
        return;
    }
    // Neither path below hands the border on: the command gets just the document, and the deletion
    // works on the selection. The edited border must therefore still be the selected object.
    CSelection* selection = document.GetSelection();
    if (!selection)
        return;
    if (choice.editedBorder->HasChildren()) {
        document.DoCommand(MakePtr<CCmdEmptyContainer>(&document, LoadResString(kBorderText)));
        return;
    }
    DeleteSelected(*selection);
}

} // namespace

namespace PageBorder {

CPtr<CBorderDo> FindPageBorder(const CSpread* spread)
{
    const CPtr<CLayer> paper = spread ? spread->FindPaperLayer() : CPtr<CLayer>();
    if (!paper)
        return {};
    // Matches the class of the object, not its container kind, and takes the lowest match.
    for (const CPtr<CBaseDo>& object : paper->GetObjects()) {
        if (CPtr<CBorderDo> border = object.Cast<CBorderDo>())
            return border;
    }
    return {};
}

CPtr<CBorderDo> FindEditedBorder(const CSelection& selection, const CPtr<CBorderDo>& pageBorder)
{
    if (selection.IsEmpty())
        return pageBorder;
    // A single selected object of another class gives null, with no fallback to the page border.
    // With a picture selected, Finish thus goes by the chosen placement instead of editing the
    // page border.
    if (selection.GetObjects().size() == 1)
        return selection.GetObjects().front().Cast<CBorderDo>();
    return {};
}

void AddPaperLayerObject(const CPtr<CBaseDo>& object, CVantilDoc& document, CSpread& spread)
{
    const CPtr<CContainerDo> container = containerOf(object);
    if (!container)
        return;
    // Opened before the layer is looked up, so that making the layer, removing the old container
    // and inserting the new one are undone together.
    const CCmdGroupScope group(&document, LoadResString(kBorderText));
    const CPtr<CLayer> paper = ensurePaperLayer(document, spread);
    if (!paper)
        return;
    const int kind = container->GetType();
    CPtr<CBaseDo> replaced;
    for (const CPtr<CBaseDo>& held : paper->GetObjects()) {
        // The object itself is passed over, so it is not taken for the one to be replaced.
        if (isContainerOfKind(held, kind) && held != object) {
            replaced = held;
            break;
        }
    }
    // Removal comes before the insertion index is worked out. Replacing the watermark in backdrop,
    // watermark, border first leaves backdrop, border; the new one then gets index 1 and lands
    // between them.
    if (replaced)
        removeFromLayer(document, spread, *paper, {replaced}, QString());
    document.DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            container->SetFlag(CBaseDo::kFlagLockedPosition, true);
            paper->InsertObject(object, paperInsertIndex(*paper, kind), true);
            paper->ReattachObjects();
            auto event = std::make_unique<CUndoAdd>(&document, spread.GetIndex());
            event->RecordObject(object);
            CSelection added(&document);
            added.AddObjectOnSpread(object, spread.GetIndex());
            document.BroadcastHint(Broadcast::ObjectsAdded, &added);
            return event;
        },
        QString());
}

void RemovePageBorders(int kind, CVantilDoc& document, CSpread& spread)
{
    const CPtr<CLayer> paper = spread.FindPaperLayer();
    if (!paper)
        return;
    // Collected first, because the removal changes the layer's object list that this loop walks.
    std::vector<CPtr<CBaseDo>> found;
    for (const CPtr<CBaseDo>& object : paper->GetObjects()) {
        if (isContainerOfKind(object, kind))
            found.push_back(object);
    }
    // Leaving before the group opens means that a spread with nothing to remove gets no undo step.
    if (found.empty())
        return;
    const QString description = LoadResString(kRemoveObjectText);
    const CCmdGroupScope group(&document, description);
    removeFromLayer(document, spread, *paper, found, description);
    // A paper layer still holding something, such as a backdrop, stays. An empty one goes within
    // the same group, so one undo brings back both layer and borders.
    if (paper->GetObjectCount() > 0)
        return;
    CPtr<CCmdRemoveLayer> removeLayer = MakePtr<CCmdRemoveLayer>(CPtr<CSpread>(&spread), &document);
    removeLayer->AddLayer(paper);
    document.DoCommand(CPtr<OCCmd>(removeLayer.get()));
}

bool IsRemoval(const CBorderDo& border)
{
    // Compared with the loaded resource text and without regard to case, so the name must come
    // from the same language resources to match.
    return border.GetName().compare(LoadResString(kNoneName), Qt::CaseInsensitive) == 0;
}

FinishFollowUp Finish(CVantilDoc& document, CSpread& spread, const FinishChoice& choice)
{
    if (!choice.border)
        return FinishFollowUp::SelectTool;
    const CCmdGroupScope group(&document, LoadResString(kBorderText));
    const CPtr<CBorderDo>& border = choice.border;
    // Tested before any placement, so a border that stands for removal is not itself put into the
    // document.
    if (IsRemoval(*border)) {
        removeEditedBorder(document, spread, choice);
        return FinishFollowUp::SelectTool;
    }
    if (choice.editedBorder && choice.placement != CustomPlacement) {
        // An edited border other than the page border is changed where it is, for WholePage and
        // AroundSelection alike.
        if (choice.editedBorder != choice.pageBorder) {
            editInPlace(document, spread, *border, choice.editedBorder);
            return FinishFollowUp::SelectTool;
        }
        // The page border is not edited in place: the new one is given the page frame and kind,
        // and AddPaperLayerObject swaps it for the old one because their kinds match.
        border->SetFrame(pageBorderFrame(spread));
        border->SetType(CContainerDo::TypePageBorder);
        AddPaperLayerObject(CPtr<CBaseDo>(border), document, spread);
        return FinishFollowUp::SelectTool;
    }
    border->SetType(CContainerDo::TypePageBorder);
    switch (choice.placement) {
    case WholePage:
        border->SetFrame(pageBorderFrame(spread));
        AddPaperLayerObject(CPtr<CBaseDo>(border), document, spread);
        return FinishFollowUp::SelectTool;
    case AroundSelection: {
        CSelection* selection = document.GetSelection();
        if (!selection || selection->IsEmpty())
            return FinishFollowUp::SelectTool;
        // The bounds are renewed first, since the frame is taken from them on the next line.
        selection->UpdateBounds();
        border->SetFrame(selection->GetBounds());
        document.DoCommand(MakePtr<CCmdFillContainer>(CPtr<CContainerDo>(border), &document));
        return FinishFollowUp::SelectTool;
    }
    // Also reached with an edited border when the placement is custom; that border is left as it
    // is.
    default:
        // Nothing changes yet: the placement tool's insertion is the step, and a cancelled placement leaves none.
        return FinishFollowUp::Placement;
    }
}

} // namespace PageBorder

