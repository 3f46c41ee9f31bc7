/*
 * Restacks the selected objects, each inside the list it belongs to. StackList hides whether that
 * list is a container or a layer; InnerDo hands the objects one by one to moveOne, which notes the
 * old index and then moves. InnerUndo replays the notes backwards. CanChangeSelectionDepth is the
 * matching test for whether a command applies, and CanRepeat relies on it.
 */
#include "commands/CmdDepth.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

#include <algorithm>

namespace {

// The list an object is stacked in: its parent container's children, else its layer's objects.
struct StackList {
    // At most one of the two is set, and the container wins. With neither set Count gives 0, but
    // At and MoveTo go straight to the layer, so callers check IsValid first.
    CPtr<CContainerDo> container;
    CPtr<CLayer> layer;

    static StackList Of(const CBaseDo& object)
    {
        StackList list;
        if (const CPtr<CBaseDo> parent = object.GetParent())
            list.container = parent->AsContainer();
        // A grouped object is ordered among its siblings, so the layer is looked up only when no
        // container was found.
        if (!list.container)
            list.layer = object.GetLayer();
        return list;
    }
    bool IsValid() const { return container || layer; }
    int Count() const { return container ? container->GetCount() : layer ? layer->GetObjectCount() : 0; }
    CPtr<CBaseDo> At(int index) const { return container ? container->GetChild(index) : layer->GetObject(index); }
    void MoveTo(const CPtr<CBaseDo>& object, int index) const
    {
        // In a container of 4 children, index 6 becomes 3 and index -1 becomes 0. The inner max
        // keeps the upper bound from falling below 0 for an empty container, as clamp needs
        // ordered bounds.
        if (container) {
            // Index 0..count-1: a list operation past the top puts the object on top.
            container->MoveChildTo(object, std::clamp(index, 0, std::max(0, container->GetCount() - 1)));
            return;
        }
        layer->MoveObject(object, index);
    }
};

constexpr unsigned kIdsSendToBack = 63534;
constexpr unsigned kIdsBringToFront = 63535;
constexpr unsigned kIdsBackOne = 63536;
constexpr unsigned kIdsForwardOne = 63537;
constexpr unsigned kIdsChangeDepth = 63538;

QString DepthText(int kind)
{
    switch (kind) {
    case CCmdDepth::SendToBack: return LoadResString(kIdsSendToBack);
    case CCmdDepth::BringToFront: return LoadResString(kIdsBringToFront);
    case CCmdDepth::BackOne: return LoadResString(kIdsBackOne);
    case CCmdDepth::ForwardOne: return LoadResString(kIdsForwardOne);
    case CCmdDepth::ToPosition: return LoadResString(kIdsChangeDepth);
    default: OC_VERIFY(!"depth kind out of range"); return QString();
    }
}

} // namespace

CCmdDepth::CCmdDepth(Kind kind) : m_kind(kind) {}
// The argument's type picks the meaning: the enumerator BackOne makes a relative move, while a
// plain int 2 asks for position 2.
CCmdDepth::CCmdDepth(int position) : m_position(position), m_kind(ToPosition) {}

// The noted moves are copied as well, so a clone can undo what the original did; its next InnerDo
// replaces them.
CCmdDepth::CCmdDepth(const CCmdDepth& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_position(other.m_position), m_kind(other.m_kind),
      m_moves(other.m_moves)
{
}

CCmdDepth::~CCmdDepth() = default;

QString CCmdDepth::GetDescription(int) const { return DepthText(m_kind); }

bool CCmdDepth::CanRepeat(IOCCmdTarget* target) const
{
    if (m_kind != BackOne && m_kind != ForwardOne)
        return false;
    // A target that is not a selection casts to null and answers false.
    const auto* selection = dynamic_cast<const CSelection*>(target);
    return selection && CanChangeSelectionDepth(m_kind, *selection);
}

// Only a repeat of the same absolute move joins the step (a depth slider dragged along): the moves kept are
// those of the first command, so undo gives back the order from before both. Another kind would be a different
// edit, and a second Back One or Forward One must stay a step of its own, or redo would make only one.
bool CCmdDepth::CanMerge(const OCCmd* next) const
{
    const auto* other = dynamic_cast<const CCmdDepth*>(next);
    return other && other->m_kind == m_kind && m_kind != BackOne && m_kind != ForwardOne
           && IsSameKindOnSameObjects(next);
}

bool CCmdDepth::Merge(OCCmd* next)
{
    const auto* other = dynamic_cast<const CCmdDepth*>(next);
    if (!OC_VERIFY(other))
        return false;
    // Only the destination is taken over. Dragging to 3 and then to 5 leaves one command with
    // position 5, while m_moves still holds the indexes from before the 3.
    m_position = other->m_position;
    m_kind = other->m_kind;
    return true;
}

CPtr<OCCmd> CCmdDepth::Clone() const { return MakePtr<CCmdDepth>(*this); }

void CCmdDepth::InnerDo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!document)
        return;
    m_moves.clear();
    document->BroadcastHint(Broadcast::ObjectsEditing);
    // Sorting reorders the selection itself, so objects are moved in depth order rather than in
    // the order they were picked. The loop below runs over a copy of that list.
    selection.SortObjects(CSelection::SortDepth, false);
    for (const CPtr<CBaseDo>& object : CSelection::ObjectList(selection.GetObjects())) {
        if (object)
            moveOne(object);
    }
    // Connectors routed around other objects are not modelled yet, so none asks for rerouting (15).
    document->BroadcastHint(Broadcast::ObjectsEdited);
}

void CCmdDepth::moveOne(const CPtr<CBaseDo>& object)
{
    const StackList list = StackList::Of(*object);
    if (!list.IsValid())
        return;
    // The index is noted before every move, even one that ends where it began, and counts in the
    // list as earlier moves of this command left it.
    const int index = object->GetZOrder();
    m_moves.push_back({object, index});
    const int count = list.Count();
    switch (m_kind) {
    case SendToBack: list.MoveTo(object, 0); return;
    case BringToFront: list.MoveTo(object, count - 1); return;
    case ForwardOne:
        // One step means past the next object that overlaps, since passing the others would show
        // no change. From index 1 of 6, with the first overlap at 4, the object goes to 4. Without
        // an overlap it goes to the top, 5.
        for (int i = index + 1; i < count; ++i) {
            const CPtr<CBaseDo> above = list.At(i);
            if (above && object->Overlaps(*above)) {
                list.MoveTo(object, i);
                return;
            }
        }
        list.MoveTo(object, count - 1);
        return;
    case BackOne:
        // The mirror of Forward One: from index 4, with the nearest overlap below at 2, the object
        // goes to 2, and without one to 0.
        for (int i = index - 1; i >= 0; --i) {
            const CPtr<CBaseDo> below = list.At(i);
            if (below && object->Overlaps(*below)) {
                list.MoveTo(object, i);
                return;
            }
        }
        list.MoveTo(object, 0);
        return;
    // The bound here is count, one past the last index; for a container MoveTo narrows it to count
    // - 1.
    case ToPosition: list.MoveTo(object, std::clamp(m_position, 0, count)); return;
    default: OC_VERIFY(!"depth kind out of range"); return;
    }
}

void CCmdDepth::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!document)
        return;
    document->BroadcastHint(Broadcast::ObjectsEditing);
    // Each index holds only once the later moves are taken back. Bringing A and then B of A, B, C
    // to the front notes 0 and 0 and gives C, A, B; undoing B gives B, C, A, and then A gives A,
    // B, C.
    for (auto it = m_moves.rbegin(); it != m_moves.rend(); ++it) {
        // The list is looked up again rather than stored, so the object must have the parent or
        // layer it had when it was moved.
        const StackList list = it->object ? StackList::Of(*it->object) : StackList();
        if (!OC_VERIFY(list.IsValid()))
            continue;
        list.MoveTo(it->object, it->index);
    }
    document->BroadcastHint(Broadcast::ObjectsEdited);
}

bool CanChangeSelectionDepth(int kind, const CSelection& selection)
{
    if (selection.IsEmpty() || const_cast<CSelection&>(selection).HasWebObject(true, true)
        || selection.HasGuideOverlay() || selection.HasStencil())
        return false;
    if (selection.HasCropWindowOrContent() || selection.IsFrameOutlineOnly() || !selection.HaveSameParent())
        return false;
    const CVantilDoc* document = selection.GetDocument();
    if (!document)
        return false;
    if (document->IsKeyframeAnimation() && selection.HasKeyframedObject() && selection.GetCount() > 1)
        return false;
    // The shared parent was checked above, so the first object's list stands for the whole
    // selection.
    const CPtr<CBaseDo> first = selection.GetObjects().front();
    const StackList list = first ? StackList::Of(*first) : StackList();
    if (!OC_VERIFY(list.IsValid()))
        return false;
    // With every object of the list selected there is nothing left to move past.
    if (list.Count() == selection.GetCount())
        return false;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!object)
            continue;
        const int index = object->GetZOrder();
        // One object already at the end refuses the whole selection: in a list of 5, an object at
        // 4 rules out Bring to Front and Forward One. ToPosition has no such limit.
        const int top = StackList::Of(*object).Count() - 1;
        if ((kind == CCmdDepth::SendToBack || kind == CCmdDepth::BackOne) && index == 0)
            return false;
        if ((kind == CCmdDepth::BringToFront || kind == CCmdDepth::ForwardOne) && index == top)
            return false;
    }
    return true;
}
