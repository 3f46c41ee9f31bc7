#include "objects/ObjectVisitor.h"

#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "objects/ContainerDo.h"
#include "platform/kernel/Verify.h"

CObjectVisitor::CObjectVisitor(Callback callback)
    : m_callback(std::move(callback))
{
}

CObjectVisitor::~CObjectVisitor() = default;

bool CObjectVisitor::InScope(const CPtr<CBaseDo>& object) const
{
    return !m_scope || m_scope->Contains(object);
}

void CObjectVisitor::VisitDocument(CVantilDoc* document)
{
    if (!OC_VERIFY(document))
        return;
    // The count is asked again after each spread: a visitor may change the list.
    for (int i = 0; i < document->GetSpreadCount() && !m_stop; ++i)
        VisitSpread(document->GetSpread(i).get());
}

void CObjectVisitor::VisitSpread(CSpread* spread)
{
    if (!OC_VERIFY(spread))
        return;
    if (const CPtr<CLayer> web = spread->GetWebLayer(); web)
        web->Accept(*this);
    if (const CPtr<CLayer> guides = spread->GetDesignLayer(); guides)
        guides->Accept(*this);
    for (int i = spread->GetLayerCount() - 1; i >= 0 && !m_stop; --i) {
        if (const CPtr<CLayer> layer = spread->GetLayer(i))
            layer->Accept(*this);
    }
}

void CObjectVisitor::VisitSpreadAt(const std::vector<CPtr<CSpread>>& spreads, int index)
{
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
    if (!OC_VERIFY(layer))
        return;
    if (m_scope) {
        // A scope confines the walk to one container of this layer.
        auto* container = dynamic_cast<CContainerDo*>(m_scope);
        if (container && container->GetLayerLink() == layer)
            VisitChildren(container);
        return;
    }
    for (int i = layer->GetObjectCount() - 1; i >= 0 && !m_stop; --i) {
        if (const CPtr<CBaseDo> object = layer->GetObject(i))
            object->Accept(*this);
    }
}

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
    if (OC_VERIFY(m_callback))
        m_callback(object, *this);
}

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

CPtr<CBaseDo> FindOnSpreadByAnimationId(CSpread* spread, quint32 id)
{
    if (!spread || id == CBaseDo::kNoId)
        return nullptr;
    CPtr<CBaseDo> found;
    CObjectVisitor visitor([&](const CPtr<CBaseDo>& object, CObjectVisitor& self) {
        if (object && object->GetAnimationID() == id) {
            found = object;
            self.Stop();
        }
    });
    visitor.VisitSpread(spread);
    return found;
}
