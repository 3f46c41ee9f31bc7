/*
 * Puts a group of objects into one container or one layer, and takes them out again on Undo.
 * BaseDo is the same step as Redo: insertAll places the objects, registerStories then deals with
 * their text, and the hints follow. Undo announces the removal first, while the objects are still
 * in place, then calls removeAll and registers the stories with no root. Both directions use
 * fillSelection to build a temporary selection that goes along with their hints.
 */
#include "commands/CmdObjectInsert.h"

#include "document/BroadcastCodes.h"
#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/LayerBatch.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "platform/kernel/Verify.h"
#include "objects/StoryVisitors.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

#include <algorithm>

namespace {


} // namespace

CCmdObjectInsert::CCmdObjectInsert(CVantilDoc* document, CSpread* spread, CLayer* layer, CBaseDo* container,
                                   int index, int select, const QString& description)
    : m_index(index), m_select(select), m_layer(layer), m_container(container), m_document(document),
      m_spread(spread), m_description(description)
{
    // Each step can build on the one before, so the order counts: a layer alone supplies its
    // spread, and that spread its document. A spread alone supplies its current layer.
    if (!m_layer && m_spread)
        m_layer = m_spread->GetCurrentLayer();
    if (!m_spread && m_layer)
        m_spread = m_layer->GetSpread();
    if (!m_document && m_spread)
        m_document = m_spread->GetDocument();
}

// The objects are not copied: a clone starts empty, and its Redo returns false until objects are
// added.
CCmdObjectInsert::CCmdObjectInsert(const CCmdObjectInsert& other)
    : Kernel::CRefCount(), OCCmd(other), m_index(other.m_index), m_select(other.m_select), m_layer(other.m_layer),
      m_container(other.m_container), m_document(other.m_document), m_spread(other.m_spread),
      m_description(other.m_description)
{
}

CCmdObjectInsert::~CCmdObjectInsert() = default;

void CCmdObjectInsert::AddObject(const CPtr<CBaseDo>& object)
{
    if (!OC_VERIFY(object))
        return;
    m_objects.push_back(object);
    if (!m_spread)
        return;
    // The web or design layer replaces m_layer for the whole command, not just for this object;
    // the last such object decides.
    if (object->IsWebObject() && m_spread->GetWebLayer())
        m_layer = m_spread->GetWebLayer().get();
    else if (object->IsDesignGuide() && m_spread->GetDesignLayer())
        m_layer = m_spread->GetDesignLayer().get();
}

void CCmdObjectInsert::AddObjects(const std::vector<CPtr<CBaseDo>>& objects)
{
    for (const CPtr<CBaseDo>& object : objects)
        AddObject(object);
}

QString CCmdObjectInsert::GetDescription(int) const { return m_description; }
bool CCmdObjectInsert::IsEdit() const { return true; }
bool CCmdObjectInsert::IsSelectOnly() const { return false; }
bool CCmdObjectInsert::CanMerge(const OCCmd*) const { return false; }
bool CCmdObjectInsert::CanClone() const { return false; }
bool CCmdObjectInsert::BaseDo(IOCCmdTarget*) { return Redo(); }

bool CCmdObjectInsert::Merge(OCCmd*)
{
    // The negated string literal is always false, so any call here trips the check.
    OC_VERIFY(!"CCmdObjectInsert cannot merge");
    return false;
}

CPtr<OCCmd> CCmdObjectInsert::Clone() const { return MakePtr<CCmdObjectInsert>(*this); }

bool CCmdObjectInsert::Redo()
{
    if (!OC_VERIFY(!m_objects.empty()) || !OC_VERIFY(m_layer || m_container))
        return false;
    insertAll();
    // The new objects' text joins the document's text root, where it is edited, checked and saved.
    registerStories(m_document ? m_document->GetTextRoot() : nullptr);

    CSelection inserted(m_document);
    fillSelection(inserted);
    if (m_document) {
        // The flag decides only whether ObjectsAdded is sent; the redraw below goes out either
        // way.
        if (m_select)
            m_document->BroadcastHint(Broadcast::ObjectsAdded, &inserted);
        // Bounds are read after the insertion and joined, so that one redraw covers all the
        // objects.
        CRect area;
        for (const CPtr<CBaseDo>& object : m_objects)
            area = UnionOf(area, object->GetRenderBounds());
        CViewRedrawHint hint(CViewRedrawHint::kArea, CSpreadRect(spreadIndex(), area, true));
        m_document->BroadcastHint(Broadcast::Redraw, &hint);
    }
    inserted.UpdateObjectSpreads(false);
    return true;
}

bool CCmdObjectInsert::Undo()
{
    if (!OC_VERIFY(!m_objects.empty()))
        return false;
    CSelection removed(m_document);
    fillSelection(removed);
    if (m_document)
        m_document->BroadcastHint(Broadcast::ObjectsRemoving, &removed);
    removeAll();
    registerStories(nullptr);
    if (m_document) {
        m_document->BroadcastHint(Broadcast::ObjectsRemoved);
    }
    removed.UpdateObjectSpreads(false);
    return true;
}

void CCmdObjectInsert::insertAll()
{
    // Every object goes to the same place, last first, so that they keep their order there whether the index
    // lies inside the list or appends.
    if (auto* container = dynamic_cast<CContainerDo*>(m_container)) {
        const int count = container->GetCount();
        // A negative index, or one at or past the count, appends. The place is fixed before the
        // loop: A and B put at 1 into X, Y give X, B, Y and then X, A, B, Y.
        const int at = m_index < 0 || m_index >= count ? count : m_index;
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
            container->InsertAt(*it, at, true);
        container->ChildrenChanged();
        container->InvalidateCachedGeometry();
        return;
    }
    // Also reached when m_container is set but is no CContainerDo, since the cast then gives null.
    // Redo's check lets that case through without a layer, so the layer is tested here.
    if (!OC_VERIFY(m_layer))
        return;
    const int count = m_layer->GetObjectCount();
    const int at = m_index < 0 || m_index >= count ? count : m_index;
    InsertLayerObjects(*m_layer, m_objects, at);
}

void CCmdObjectInsert::registerStories(Lettrix::CRoot* root)
{
    CRegisterStoriesVisitor visitor(root);
    for (const CPtr<CBaseDo>& object : m_objects)
        visitor.VisitObject(object);
}

void CCmdObjectInsert::removeAll()
{
    // The same cast as in insertAll, so the objects are taken from where they were put.
    if (auto* container = dynamic_cast<CContainerDo*>(m_container)) {
        for (const CPtr<CBaseDo>& object : m_objects)
            container->Remove(object);
        container->ChildrenChanged();
        container->InvalidateCachedGeometry();
        return;
    }
    if (!m_layer)
        return;
    // A connector that leaves lets go of its end objects (the detach), which would otherwise keep it alive.
    CLayerRemovalBatch batch;
    for (const CPtr<CBaseDo>& object : m_objects)
        batch.Remove(*m_layer, object, true);
}

int CCmdObjectInsert::spreadIndex() const
{
    // Gives -1 without a document or a spread.
    return m_document && m_spread ? m_document->GetSpreadIndex(m_spread) : -1;
}

void CCmdObjectInsert::fillSelection(CSelection& selection) const
{
    // Each object added would tell every object already there: told once, at the end.
    selection.SuspendUpdates();
    for (const CPtr<CBaseDo>& object : m_objects)
        selection.AddObject(object, m_spread);
    selection.ResumeUpdates();
}
