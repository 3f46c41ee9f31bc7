/*
 * Swaps one handle value between the command and the first selected object. The constructor checks
 * the shape and the handle index, and CanBaseDo and BaseDo refuse the command if that check
 * failed. InnerDo and InnerUndo are the same swap, so each run leaves in m_value what the next one
 * needs.
 */
#include "commands/CmdQuickShapeParameterChange.h"

#include "document/BroadcastCodes.h"
#include "render/SpreadRect.h"
#include "document/VantilDoc.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

namespace {

constexpr unsigned kEditShapeText = 797;   // "Edit "

// Gives null for an empty selection and also when the first object is of another type; later
// objects are not searched.
CQShapeDo* FirstQuickShape(const CSelection& selection)
{
    const CSelection::ObjectList& objects = selection.GetObjects();
    return objects.empty() ? nullptr : dynamic_cast<CQShapeDo*>(objects.front().get());
}

} // namespace

CCmdQuickShapeParameterChange::CCmdQuickShapeParameterChange(int handle, const OCUnit& value,
                                                             const CSelection& selection, const QString& text)
    : m_handle(handle), m_value(value), m_text(text)
{
    const CQShapeDo* shape = FirstQuickShape(selection);
    m_valid = OC_VERIFY(shape && handle >= 0 && handle < shape->GetHandleCount());
    // The name as it stands; asking for the full name could give the shape an automatic one.
    if (m_text.isEmpty() && shape)
        m_text = LoadResString(kEditShapeText) + (shape->GetName().isEmpty() ? shape->GetTypeName() : shape->GetName());
}

QString CCmdQuickShapeParameterChange::GetDescription(int) const { return m_text; }
bool CCmdQuickShapeParameterChange::CanUndo() const { return true; }
bool CCmdQuickShapeParameterChange::CanMerge(const OCCmd*) const { return false; }
bool CCmdQuickShapeParameterChange::CanClone() const { return false; }

bool CCmdQuickShapeParameterChange::CanBaseDo(IOCCmdTarget* target) const
{
    return m_valid && CCmdSelection::CanBaseDo(target);
}

bool CCmdQuickShapeParameterChange::BaseDo(IOCCmdTarget* target) { return m_valid && CCmdSelection::BaseDo(target); }

CPtr<OCCmd> CCmdQuickShapeParameterChange::Clone() const
{
    OCAssertFailed("CmdQuickShapeParameterChange", __LINE__, "cannot be copied");
    return nullptr;
}

void CCmdQuickShapeParameterChange::ApplyToSelection(CSelection& selection, Step)
{
    InnerDo(selection);
}

void CCmdQuickShapeParameterChange::InnerDo(CSelection& selection)
{
    CQShapeDo* shape = FirstQuickShape(selection);
    if (!OC_VERIFY(shape))
        return;
    CVantilDoc* document = selection.GetDocument();
    if (document)
        document->BroadcastHint(Broadcast::ObjectsEditing, &selection);
    // Taken before the exchange, since the old outline has to be redrawn too if the shape shrinks.
    CRect area = shape->GetRenderBounds();
    OCUnit current;
    // With the shape at 10 and m_value at 25, a do leaves 25 in the shape and 10 here, and undo
    // reverses that. m_value is overwritten only after both calls succeed, so a failed one keeps
    // the stored value.
    if (shape->GetHandleAsUnit(m_handle, current) && shape->SetHandleFromUnit(m_handle, m_value))
        m_value = current;
    else
        OCAssertFailed(__FILE__, __LINE__, "handle outside the shape's handles");
    // Has to precede the second GetRenderBounds, which could otherwise answer from geometry cached
    // for the old value.
    shape->InvalidateCachedGeometry();
    area.UnionRect(area, shape->GetRenderBounds());
    if (!document)
        return;
    CViewRedrawHint redraw(CViewRedrawHint::kArea, CSpreadRect(selection.GetSpreadIndex(), area, false));
    document->BroadcastHint(Broadcast::RedrawArea, &redraw);
    document->BroadcastHint(Broadcast::ObjectsEdited, &selection);
}

void CCmdQuickShapeParameterChange::InnerUndo(CSelection& selection) { InnerDo(selection); }
