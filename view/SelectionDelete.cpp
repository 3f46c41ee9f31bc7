// Deleting the selection as one undo step.
#include "view/SelectionDelete.h"

#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "document/Selection.h"
#include "view/ObjectRemoval.h"
#include "view/SelectionRemoval.h"
#include "view/UndoRem.h"

#include <memory>
#include <optional>

namespace {

constexpr unsigned kClearText = 671;   // "Clear"

} // namespace

void DeleteSelected(CSelection& selection, const QString& description, bool selectionFlag)
{
    CVantilDoc* const owner = selection.GetDocument();
    // Leaves before the command group opens, so an empty deletion sends no broadcasts and submits
    // no edit.
    if (selection.IsEmpty() || !owner)
        return;
    CVantilDoc& document = *owner;
    // Stacking order: restoring the records in order puts every object back at its own index.
    ObjectRemoval::SortForRemoval(selection);
    // Filled inside the edit but declared out here, because the ObjectsRemoved broadcast still
    // needs the objects after the live selection has been emptied.
    std::optional<CSelection> removed;
    SelectionRemoval::TouchedSpreads spreads;
    {
        // Ends with this block, so the text wrap update below runs once the group is closed.
        const CCmdGroupScope group(owner);
        document.BroadcastHint(Broadcast::SelectionChanging);
        document.BroadcastHint(Broadcast::ObjectsRemoving, &selection);
        document.DoEdit(
            [&]() -> std::unique_ptr<CUndoEvent> {
                // Only what really leaves is recorded: an object its container keeps must not come back a
                // second time.
                auto removal = std::make_unique<CUndoRem>(owner, selection.GetSpreadIndex());
                // Recording is a separate pass that finishes before the first removal, while every
                // object still has its parent and its place.
                for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
                    if (object && SelectionRemoval::CanTakeOut(*object))
                        removal->RecordObject(object);
                }
                removal->SetSelectionFlag(selectionFlag);
                // Copy first, then empty: the loop below walks the copy, and the live selection no
                // longer lists objects that are about to leave.
                removed.emplace(selection);
                selection.RemoveAll();
                for (const CPtr<CBaseDo>& object : removed->GetObjects()) {
                    // Must precede TakeOut, since the spread is looked up through the object
                    // itself.
                    spreads.Add(*object);
                    SelectionRemoval::TakeOut(document, object, removed->GetSpreadIndex());
                }
                return removal;
            },
            description.isEmpty() ? LoadResString(kClearText) : description);
        // Null goes out if the edit function was not run and nothing was copied.
        document.BroadcastHint(Broadcast::ObjectsRemoved, removed ? &*removed : nullptr);
        document.BroadcastHint(Broadcast::SelectionChanged);
        document.BroadcastHint(Broadcast::PhotoChanged);
    }
    spreads.UpdateTextWrap();
}
