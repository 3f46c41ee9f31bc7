#include "view/UndoEdit.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"
#include "view/Selection.h"
#include "view/ViewRedrawHint.h"

namespace {

// Until views exist no spread is on show.
constexpr int kNoShownSpread = -1;

} // namespace

CUndoEdit::CUndoEdit(const CSelection& selection) : CUndoEvent(selection.GetDocument(), selection.GetSpreadIndex())
{
    Record(selection);
}

CUndoEdit::CUndoEdit(CVantilDoc* document, int spreadIndex) : CUndoEvent(document, spreadIndex) {}

void CUndoEdit::RecordObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    CPtr<CBaseDo> saved = object->Clone();
    if (!OC_VERIFY(saved))
        return;
    m_objects.push_back(object);
    m_saved.push_back(saved);
}

std::unique_ptr<CUndoEvent> CUndoEdit::Apply()
{
    CVantilDoc* document = GetDocument();
    if (!document || !document->GetSelection())
        return std::make_unique<CUndoEdit>(document, GetSpreadIndex());
    CViewRedrawHint stop(CViewRedrawHint::kStopRender);
    document->BroadcastHint(Broadcast::Redraw, &stop);
    document->BroadcastHint(Broadcast::SelectionChanging);

    CSelection& selection = *document->GetSelection();
    selection.ReplaceAll(m_objects, GetSpreadIndex());
    document->BroadcastHint(Broadcast::ObjectsEditing, &selection);
    auto opposite = std::make_unique<CUndoEdit>(selection);

    for (size_t i = m_objects.size(); i-- > 0;) {
        const CPtr<CBaseDo>& object = m_objects[i];
        // Copying the saved state drops the owner links; the object stays where it is.
        const CPtr<CLayer> layer = object->GetLayer();
        const CPtr<CBaseDo> parent = object->GetParent();
        object->CopyFrom(m_saved[i].get());
        object->SetOwners(layer.get(), parent.get());
    }

    selection.MarkChanged(false);
    document->BroadcastHint(Broadcast::ObjectsEdited, &selection);
    if (selection.GetSpreadIndex() != kNoShownSpread)
        selection.RemoveAll();
    document->BroadcastHint(Broadcast::SelectionChanged);
    CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kSelectionArea);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
    return opposite;
}
