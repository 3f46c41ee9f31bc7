/*
 * Builds a blend from two picked objects and exchanges it for what the document holds of them.
 * BaseDo creates the blend and records both old places, then placeBlend and takeOutKeys do the
 * exchange; Redo runs the same two again with the blend and places already kept. Undo takes the
 * blend out and restores the two places. The SelectionChanging hint is sent by the callers and its
 * SelectionChanged by takeOutKeys, so the two helpers belong together in that order.
 */
#include "blends/CmdBlendObjects.h"

#include "blends/BlendDo.h"
#include "commands/StackingIndex.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/ObjectPosition.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DDblCurve.h"

namespace {

constexpr unsigned kBlendText = 557;

// The object the document holds for a picked one: a key object's blend.
CPtr<CBaseDo> createHeldObject(const CPtr<CBaseDo>& picked)
{
    if (picked && picked->IsInBlend() && !picked->IsBlend()) {
        if (CPtr<CBaseDo> parent = picked->GetParent())
            return parent;
    }
    return picked;
}

// A missing curve stays missing: null goes on to the blend as null.
std::unique_ptr<O2DDblCurve> createCopyOf(const std::unique_ptr<O2DDblCurve>& curve)
{
    return curve ? curve->Clone() : nullptr;
}

} // namespace

CCmdBlendObjects::CCmdBlendObjects(int steps, const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end,
                                   CVantilDoc* document, int spreadIndex, int colourBlend)
    : m_steps(steps), m_spreadIndex(spreadIndex), m_colourBlend(colourBlend), m_start(createHeldObject(start)),
      m_end(createHeldObject(end)), m_pickedStart(start), m_pickedEnd(end), m_document(document)
{
}

CCmdBlendObjects::~CCmdBlendObjects() = default;

void CCmdBlendObjects::SetProfiles(std::unique_ptr<O2DDblCurve> position, std::unique_ptr<O2DDblCurve> attribute)
{
    m_positionProfile = std::move(position);
    m_attributeProfile = std::move(attribute);
}

QString CCmdBlendObjects::GetDescription(int) const
{
    return LoadResString(kBlendText);
}

bool CCmdBlendObjects::CanBaseDo(IOCCmdTarget*) const
{
    // Two key objects of one blend both resolve to that blend, so m_start equals m_end and the
    // command refuses them; so does a blend picked together with its own key object. Each held
    // object also needs a parent or a layer link, since otherwise it has no place to be taken
    // from.
    return m_document && m_start && m_end && m_start != m_end && m_pickedStart != m_pickedEnd &&
           (m_start->GetParent() || m_start->GetLayerLink()) && (m_end->GetParent() || m_end->GetLayerLink());
}

bool CCmdBlendObjects::BaseDo(IOCCmdTarget* target)
{
    if (!CanBaseDo(target))
        return false;
    // The blend is made from the picked objects, while the places below are those of the held
    // ones. The two differ when a key object of another blend was picked.
    const CPtr<CBlendDo> blend = MakePtr<CBlendDo>(m_steps, m_pickedStart, m_pickedEnd, createCopyOf(m_positionProfile),
                                                   createCopyOf(m_attributeProfile), m_colourBlend);
    m_blend = CPtr<CBaseDo>(blend.get());
    // Both places are recorded before anything moves, so their indices describe the untouched
    // document that Undo has to rebuild.
    m_startPlace = RecordPlace(m_start);
    m_endPlace = RecordPlace(m_end);
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    placeBlend();
    takeOutKeys();
    return true;
}

// The start object's place alone decides the owner: its container, behind the last child, or else
// the spread. The end object may come from elsewhere. It reads the recorded place rather than
// m_start, and so works alike for BaseDo and Redo.
void CCmdBlendObjects::placeBlend()
{
    if (const CPtr<CBaseDo> parent = m_startPlace->GetParent()) {
        const CPtr<CContainerDo> container = parent->AsContainer();
        container->InsertChildAt(m_blend, container->GetCount());
        container->RelinkChildren();
        container->ChildrenChanged();
    } else {
        m_document->AddObject(m_blend, m_spreadIndex);
    }
}

void CCmdBlendObjects::takeOutKeys()
{
    CSelection leaving(m_document);
    leaving.AddObjectOnSpread(m_start, m_spreadIndex);
    leaving.AddObjectOnSpread(m_end, m_spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsRemoving, &leaving);
    TakeOutOfPlace(m_start);
    TakeOutOfPlace(m_end);
    m_document->BroadcastHint(Broadcast::ObjectsRemoved, &leaving);
    CSelection* selection = m_document->GetSelection();
    // Replaced before the hint, because ObjectsAdded passes this very selection to say what came
    // in.
    selection->ReplaceAll({m_blend}, m_spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsAdded, selection);
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}

bool CCmdBlendObjects::Undo()
{
    if (!m_blend || !m_startPlace || !m_endPlace)
        return false;
    CSelection* selection = m_document->GetSelection();
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    // The blend has to be out before the places are restored, as their indices were recorded
    // without it.
    CSelection leaving(m_document, m_blend);
    m_document->BroadcastHint(Broadcast::ObjectsRemoving, &leaving);
    TakeOutOfPlace(m_blend);
    m_document->BroadcastHint(Broadcast::ObjectsRemoved, &leaving);
    // The lower place first, so that the other's index is still the one it was recorded at.
    const bool sameOwner = m_startPlace->GetParent() == m_endPlace->GetParent() &&
                           m_startPlace->GetLayer() == m_endPlace->GetLayer();
    // With start at 5 and end at 2 of six objects, four are left after the blend. Restoring 2
    // first makes five, and index 5 is then the end of the list again; the other way round it
    // would lie past it. With different owners the order does not matter.
    const bool endFirst = sameOwner && m_endPlace->GetIndex() < m_startPlace->GetIndex();
    (endFirst ? m_endPlace : m_startPlace)->Restore(true);
    (endFirst ? m_startPlace : m_endPlace)->Restore(true);
    selection->ReplaceAll({m_start, m_end}, m_spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsAdded, selection);
    m_document->BroadcastHint(Broadcast::SelectionChanged);
    return true;
}

bool CCmdBlendObjects::Redo()
{
    if (!m_blend || !m_startPlace || !m_endPlace)
        return false;
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    placeBlend();
    takeOutKeys();
    return true;
}
