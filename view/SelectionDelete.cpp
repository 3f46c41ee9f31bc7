// Deleting the selection as one undo step.
#include "commands/ObjectRemoval.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "view/Selection.h"
#include "view/SelectionRemoval.h"
#include "view/UndoRem.h"

#include <memory>
#include <optional>

namespace {

constexpr unsigned kClearText = 671;   // "Clear"

} // namespace

void CSelection::DeleteSelected(const QString& description, bool selectionFlag)
{
    if (IsEmpty() || !m_document)
        return;
    CVantilDoc& document = *m_document;
    // Stacking order: restoring the records in order puts every object back at its own index.
    ObjectRemoval::SortForRemoval(*this);
    std::optional<CSelection> removed;
    SelectionRemoval::TouchedSpreads spreads;
    {
        const CCmdGroupScope group(m_document);
        document.BroadcastHint(Broadcast::SelectionChanging);
        document.BroadcastHint(Broadcast::ObjectsRemoving, this);
        document.DoEdit(
            [&]() -> std::unique_ptr<CUndoEvent> {
                // Only what really leaves is recorded: an object its container keeps must not come back a
                // second time.
                auto removal = std::make_unique<CUndoRem>(m_document, GetSpreadIndex());
                for (const CPtr<CBaseDo>& object : m_objects) {
                    if (object && SelectionRemoval::CanTakeOut(*object))
                        removal->RecordObject(object);
                }
                removal->SetSelectionFlag(selectionFlag);
                removed.emplace(*this);
                RemoveAll();
                for (const CPtr<CBaseDo>& object : removed->GetObjects()) {
                    spreads.Add(*object);
                    SelectionRemoval::TakeOut(document, object, removed->GetSpreadIndex());
                }
                return removal;
            },
            description.isEmpty() ? LoadResString(kClearText) : description);
        document.BroadcastHint(Broadcast::ObjectsRemoved, removed ? &*removed : nullptr);
        document.BroadcastHint(Broadcast::SelectionChanged);
        document.BroadcastHint(Broadcast::PhotoChanged);
    }
    spreads.UpdateTextWrap();
}
