/*
 * Drives a walk through two parallel families of entries: the plain ones pass children to Accept
 * and by default end in VisitObject, the Ex ones pass them to AcceptEx and end in VisitObjectEx.
 * Documents, spreads and layers go to the registered CDocumentWalk, which has to be set before
 * such a walk starts. The stop flag is shared by all loops and tested before each element, so a
 * stop also ends the loops further out.
 */
#include "objects/ObjectVisitor.h"

#include "objects/ContainerDo.h"
#include "objects/DocumentWalk.h"
#include "platform/kernel/Verify.h"

#include <atomic>

CObjectVisitor::CObjectVisitor(Callback callback)
    : m_callback(std::move(callback))
{
}

CObjectVisitor::~CObjectVisitor() = default;

// Without a scope everything is in scope.
bool CObjectVisitor::InScope(const CPtr<CBaseDo>& object) const
{
    return !m_scope || m_scope->Contains(object);
}

void CObjectVisitor::VisitDocument(CVantilDoc* document)
{
    const CDocumentWalk* walk = CDocumentWalk::Instance();
    if (OC_VERIFY(document) && OC_VERIFY(walk))
        walk->WalkDocument(*document, *this);
}

void CObjectVisitor::VisitSpread(CSpread* spread)
{
    const CDocumentWalk* walk = CDocumentWalk::Instance();
    if (OC_VERIFY(spread) && OC_VERIFY(walk))
        walk->WalkSpread(*spread, *this);
}

void CObjectVisitor::VisitSpreadAt(const std::vector<CPtr<CSpread>>& spreads, int index)
{
    // A bad index is turned into null so that VisitSpread's own check reports it; an override of
    // VisitSpread must therefore expect null.
    const bool inside = index >= 0 && index < static_cast<int>(spreads.size());
    VisitSpread(inside ? spreads[index].get() : nullptr);
}

void CObjectVisitor::VisitSpreads(const std::vector<CPtr<CSpread>>& spreads)
{
    for (size_t i = 0; i < spreads.size() && !m_stop; ++i)
        VisitSpread(spreads[i].get());
}

void CObjectVisitor::VisitLayer(CLayer* layer)
{
    VisitLayerContents(layer);
}

void CObjectVisitor::VisitSelectionEx(CDoContainer* selection)
{
    VisitChildrenEx(selection);
}

void CObjectVisitor::VisitSelection(CDoContainer* selection)
{
    VisitChildren(selection);
}

// This and the next two entries all lead to VisitLayer: overriding that one catches every kind of
// layer, overriding one of these singles out its kind.
void CObjectVisitor::VisitWebLayer(CLayer* layer)
{
    VisitLayer(layer);
}

void CObjectVisitor::VisitDesignGuideLayer(CLayer* layer)
{
    VisitLayer(layer);
}

void CObjectVisitor::VisitOtherLayer(CLayer* layer)
{
    VisitLayer(layer);
}

// Opens the object without showing it to the per-object operation; an object that is no container
// is passed over.
void CObjectVisitor::VisitContainerEx(const CPtr<CBaseDo>& object)
{
    if (!InScope(object))
        return;
    if (auto* container = dynamic_cast<CDoContainer*>(object.get()))
        VisitChildrenEx(container);
}

void CObjectVisitor::VisitContainer(const CPtr<CBaseDo>& object)
{
    if (!InScope(object))
        return;
    if (auto* container = dynamic_cast<CDoContainer*>(object.get()))
        VisitChildren(container);
}

void CObjectVisitor::VisitChildrenEx(CDoContainer* container)
{
    if (!container)
        return;
    // Counting down gives the top object first, and if a visitor removes the current child, the
    // indexes still to come keep their meaning. The counted pointer keeps the child alive during
    // its visit.
    for (int i = container->GetCount() - 1; i >= 0 && !m_stop; --i) {
        if (const CPtr<CBaseDo> child = container->GetChild(i))
            child->AcceptEx(*this);
    }
}

void CObjectVisitor::VisitChildren(CDoContainer* container)
{
    if (!container)
        return;
    for (int i = container->GetCount() - 1; i >= 0 && !m_stop; --i) {
        if (const CPtr<CBaseDo> child = container->GetChild(i))
            child->Accept(*this);
    }
}

void CObjectVisitor::VisitLayerContents(CLayer* layer)
{
    const CDocumentWalk* walk = CDocumentWalk::Instance();
    if (OC_VERIFY(layer) && OC_VERIFY(walk))
        walk->WalkLayer(*layer, *this);
}

// A container is replaced by its children, so an empty one yields nothing.
void CObjectVisitor::VisitLeavesEx(const CPtr<CBaseDo>& object)
{
    if (!object || !InScope(object))
        return;
    if (auto* container = dynamic_cast<CDoContainer*>(object.get()))
        VisitChildrenEx(container);
    else
        VisitObjectEx(object);
}

void CObjectVisitor::VisitLeaves(const CPtr<CBaseDo>& object)
{
    if (!object || !InScope(object))
        return;
    if (auto* container = dynamic_cast<CDoContainer*>(object.get()))
        VisitChildren(container);
    else
        VisitObject(object);
}

void CObjectVisitor::VisitObjectTreeEx(const CPtr<CBaseDo>& object)
{
    if (!object || !InScope(object))
        return;
    VisitObjectEx(object);
    // If the call above stopped the walk, the children loop ends before its first child.
    if (auto* container = dynamic_cast<CDoContainer*>(object.get()))
        VisitChildrenEx(container);
}

void CObjectVisitor::VisitObjectTree(const CPtr<CBaseDo>& object)
{
    if (!object || !InScope(object))
        return;
    VisitObject(object);
    if (auto* container = dynamic_cast<CDoContainer*>(object.get()))
        VisitChildren(container);
}

void CObjectVisitor::VisitObjectEx(const CPtr<CBaseDo>&)
{
    // Only visitors that offer a second per-object operation are walked through this family.
    OC_VERIFY(false);
}

void CObjectVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    // A visitor made without a callback has to override this. The callback also receives the
    // visitor, so that it can call Stop.
    if (OC_VERIFY(m_callback))
        m_callback(object, *this);
}

// States run from first to last, unlike children, and null entries are skipped.
void CObjectVisitor::VisitStatesEx(const std::vector<CPtr<CBaseDo>>& states)
{
    for (size_t i = 0; i < states.size() && !m_stop; ++i) {
        if (states[i])
            states[i]->AcceptEx(*this);
    }
}

void CObjectVisitor::VisitStates(const std::vector<CPtr<CBaseDo>>& states)
{
    for (size_t i = 0; i < states.size() && !m_stop; ++i) {
        if (states[i])
            states[i]->Accept(*this);
    }
}

// Calls the operation directly, without AcceptEx: containers are not opened, the scope is not
// asked and null entries are passed on.
void CObjectVisitor::VisitRangeEx(const std::vector<CPtr<CBaseDo>>& objects)
{
    for (size_t i = 0; i < objects.size() && !m_stop; ++i)
        VisitObjectEx(objects[i]);
}

void CObjectVisitor::VisitRange(const std::vector<CPtr<CBaseDo>>& objects)
{
    for (size_t i = 0; i < objects.size() && !m_stop; ++i)
        VisitObject(objects[i]);
}

namespace {

// Not owned: whoever sets the walk must keep it alive while visitors may use it.
std::atomic<const CDocumentWalk*> g_documentWalk{nullptr};

} // namespace

const CDocumentWalk* CDocumentWalk::Instance()
{
    // Pairs with the release in SetInstance, so that a thread that sees the pointer also sees the
    // finished object behind it.
    return g_documentWalk.load(std::memory_order_acquire);
}

void CDocumentWalk::SetInstance(const CDocumentWalk* walk)
{
    g_documentWalk.store(walk, std::memory_order_release);
}
