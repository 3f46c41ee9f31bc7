/*
 * Moves objects in two passes, detachAll and then insertAll, so that the insert index is counted
 * in a destination that no longer holds any of them. BaseDo works out that index and records every
 * object's old place before the first one leaves. Redo repeats the passes with the stored index,
 * while Undo takes the objects out again and restores the recorded places. The container clean-up
 * runs after the moves and is undone before them, and finish ends each direction by resetting the
 * selection.
 */
#include "commands/CmdMoveObjects.h"

#include "commands/StackingIndex.h"
#include "commands/CmdCheckInvalidContainers.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Root.h"
#include "view/ObjectsEditHint.h"
#include "document/Selection.h"

#include <algorithm>

namespace {
constexpr unsigned kMoveObjectsText = 271;
}

CCmdMoveObjects::CCmdMoveObjects(CVantilDoc* document, const CBaseDo* exempt) : m_document(document), m_exempt(exempt) {}

CCmdMoveObjects::~CCmdMoveObjects() = default;

// Each setter clears the other's pointer, so at most one destination is set. An object that is no
// container leaves both null, and AddObject then turns objects away.
void CCmdMoveObjects::SetTargetContainer(const CPtr<CBaseDo>& container, int index)
{
    m_targetContainer = container && container->AsContainer() ? container : nullptr;
    m_targetLayer = nullptr;
    m_index = index;
}

void CCmdMoveObjects::SetTargetLayer(const CPtr<CLayer>& layer, int index)
{
    m_targetLayer = layer;
    m_targetContainer = nullptr;
    m_index = index;
}

void CCmdMoveObjects::AddObject(const CPtr<CBaseDo>& object)
{
    if (!object || m_index < 0 || (!m_targetContainer && !m_targetLayer))
        return;
    // A container cannot go inside itself.
    if (object == m_targetContainer)
        return;
    m_objects.push_back(object);
}

QString CCmdMoveObjects::GetDescription(int) const { return LoadResString(kMoveObjectsText); }

bool CCmdMoveObjects::BaseDo(IOCCmdTarget*)
{
    if (!m_document || m_objects.empty() || m_index < 0 || (!m_targetContainer && !m_targetLayer))
        return false;
    // Objects already in the destination below the index make room for themselves when they leave.
    m_insertIndex = m_index;
    // With A, B, C, D in the destination and A and C going to index 3, both lie below 3, so
    // m_insertIndex drops to 1. Once they have left, B and D remain, and inserting at 1 and 2
    // gives B, A, C, D.
    for (const CPtr<CBaseDo>& object : m_objects) {
        // A child of a container also carries a layer link, so only an object without a parent
        // counts as lying in the layer itself.
        const bool inDestination = m_targetContainer ? object->GetParent() == m_targetContainer
                                                     : !object->HasParent() && object->GetLayerLink() == m_targetLayer.get();
        if (!inDestination)
            continue;
        const int at = m_targetContainer ? m_targetContainer->AsContainer()->IndexOf(object.get())
                                         : m_targetLayer->FindZOrder(object.get());
        if (at >= 0 && at < m_index)
            --m_insertIndex;
    }
    m_positions.clear();
    for (const CPtr<CBaseDo>& object : m_objects)
        m_positions.push_back(RecordPlace(object));
    {
        const Lettrix::CRootMoveScope move(m_document->GetTextRoot());
        detachAll();
        insertAll();
    }
    if (m_cleanUp)
        m_cleanUp->BaseDo(nullptr);
    finish(true);
    return true;
}

bool CCmdMoveObjects::Undo()
{
    if (!m_document)
        return true;
    // The objects only move: text being edited in one of them stays selected.
    const Lettrix::CRootMoveScope move(m_document->GetTextRoot());
    if (m_cleanUp)
        m_cleanUp->Undo();
    // Every object leaves its new place before the first Restore, which then works from the last
    // recorded place to the first.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        const CPtr<CBaseDo> parent = (*it)->GetParent();
        if (parent) {
            parent->AsContainer()->Remove(*it);
            parent->AsContainer()->ChildrenChanged();
        } else if (CLayer* layer = (*it)->GetLayerLink()) {
            layer->RemoveObject(*it);
        }
    }
    CObjectsEditHint hint(m_document, CObjectsEditHint::MovedToLayer);
    for (auto it = m_positions.rbegin(); it != m_positions.rend(); ++it) {
        (*it)->Restore(true);
        hint.AddObject((*it)->GetObject());
    }
    if (m_targetLayer)
        m_targetLayer->ReattachObjects();
    else if (m_targetContainer)
        m_targetContainer->AsContainer()->ChildrenChanged();
    m_document->BroadcastHint(Broadcast::ObjectsEditedHint, &hint);
    finish(false);
    return true;
}

bool CCmdMoveObjects::Redo()
{
    if (!m_document)
        return true;
    {
        const Lettrix::CRootMoveScope move(m_document->GetTextRoot());
        detachAll();
        insertAll();
    }
    if (m_cleanUp)
        m_cleanUp->Redo();
    finish(true);
    return true;
}

void CCmdMoveObjects::detachAll()
{
    for (const CPtr<CBaseDo>& object : m_objects) {
        const CPtr<CBaseDo> parent = object->GetParent();
        if (parent) {
            const CPtr<CContainerDo> container = parent->AsContainer();
            if (!OC_VERIFY(container))
                continue;
            container->Remove(object);
            container->ChildrenChanged();
            // A move within the destination container takes nothing away from it, so it needs no
            // check. The clean-up command is made at the first container that does lose an object;
            // without one m_cleanUp stays null and is skipped.
            if (parent != m_targetContainer) {
                if (!m_cleanUp)
                    m_cleanUp = MakePtr<CCmdCheckInvalidContainers>(m_document, m_exempt);
                m_cleanUp->AddContainer(parent, false);
            }
        } else if (CLayer* layer = object->GetLayerLink()) {
            layer->RemoveObject(object);
        }
    }
}

void CCmdMoveObjects::insertAll()
{
    // The index rises with each object, which keeps the order of m_objects.
    int index = m_insertIndex;
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (m_targetContainer) {
            const CPtr<CContainerDo> container = m_targetContainer->AsContainer();
            container->InsertChildAt(object, std::min(index, container->GetCount()));
            object->SetOwners(m_targetContainer->GetLayerLink(), m_targetContainer.get());
        } else if (m_targetLayer->GetObjectCount() < index) {
            // Reached when the index is past the count; an index equal to the count still goes to
            // InsertObject.
            m_targetLayer->AddObject(object);
        } else {
            m_targetLayer->InsertObject(object, index, true);
        }
        ++index;
    }
    CObjectsEditHint hint(m_document, CObjectsEditHint::MovedToLayer);
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        hint.AddObject(*it);
    m_document->BroadcastHint(Broadcast::ObjectsEditedHint, &hint);
    if (m_targetContainer)
        m_targetContainer->AsContainer()->ChildrenChanged();
    else
        m_targetLayer->ReattachObjects();
}

// The two broadcasts enclose the change of selection. Undo passes false and leaves nothing
// selected; after a move the objects are selected only with the edit-all-layers preference on.
void CCmdMoveObjects::finish(bool select)
{
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    m_document->GetSelection()->RemoveAll();
    if (select && CPreferences::Instance()->IsEditAllLayers()) {
        // BaseDo refuses an empty list, so there is a first object; without a spread the index
        // passed on is -1.
        const CSpread* spread = m_objects.front()->GetSpread();
        m_document->GetSelection()->SetObjects(m_objects, spread ? spread->GetIndex() : -1);
    }
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}
