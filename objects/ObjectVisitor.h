#pragma once
// CObjectVisitor: walks documents, spreads, layers, containers, selections, state objects and lists of objects
// and calls a per-object operation on every draw object it reaches. Documents, spreads and layers are walked
// through the document's CDocumentWalk. Derived visitors override the per-object
// operation and sometimes the layer, spread or children entries. Walks go from the top of the stacking order
// down. The virtual operations keep their slot order; derived visitors append after the last one.
#include "platform/kernel/Ptr.h"

#include <QtGlobal>

#include <functional>
#include <vector>

class CBaseDo;
class CDoContainer;
class CLayer;
class CNodeScope;
class CSpread;
class CVantilDoc;

class CObjectVisitor {
public:
    using Callback = std::function<void(const CPtr<CBaseDo>&, CObjectVisitor&)>;

    explicit CObjectVisitor(Callback callback = {});
    CObjectVisitor(const CObjectVisitor&) = delete;
    CObjectVisitor& operator=(const CObjectVisitor&) = delete;

    // ---- Virtual operations, slot order ----
    virtual ~CObjectVisitor();
    // Every spread of the document, in order, while not stopped.
    virtual void VisitDocument(CVantilDoc* document);
    // The web layer, then the design-guide layer, then the layers from the top one down.
    virtual void VisitSpread(CSpread* spread);
    // The spread at the index; a bad index is a failed check and visits nothing.
    virtual void VisitSpreadAt(const std::vector<CPtr<CSpread>>& spreads, int index);
    virtual void VisitSpreads(const std::vector<CPtr<CSpread>>& spreads);
    virtual void VisitLayer(CLayer* layer);
    // The selection is given through its child-list part.
    virtual void VisitSelectionEx(CDoContainer* selection);
    virtual void VisitSelection(CDoContainer* selection);
    virtual void VisitWebLayer(CLayer* layer);
    virtual void VisitDesignGuideLayer(CLayer* layer);
    virtual void VisitOtherLayer(CLayer* layer);
    virtual void VisitContainerEx(const CPtr<CBaseDo>& object);
    virtual void VisitContainer(const CPtr<CBaseDo>& object);
    virtual void VisitChildrenEx(CDoContainer* container);
    virtual void VisitLayerContents(CLayer* layer);
    virtual void VisitChildren(CDoContainer* container);
    virtual void VisitLeavesEx(const CPtr<CBaseDo>& object);
    virtual void VisitLeaves(const CPtr<CBaseDo>& object);
    virtual void VisitObjectTreeEx(const CPtr<CBaseDo>& object);
    virtual void VisitObjectTree(const CPtr<CBaseDo>& object);
    virtual void VisitObjectEx(const CPtr<CBaseDo>& object);
    virtual void VisitObject(const CPtr<CBaseDo>& object);
    // The states of a state object, in order.
    virtual void VisitStatesEx(const std::vector<CPtr<CBaseDo>>& states);
    virtual void VisitStates(const std::vector<CPtr<CBaseDo>>& states);
    virtual void VisitRangeEx(const std::vector<CPtr<CBaseDo>>& objects);
    virtual void VisitRange(const std::vector<CPtr<CBaseDo>>& objects);

    // ---- State ----
    bool IsStopped() const { return m_stop; }
    void Stop() { m_stop = true; }
    void SetStop(bool stop) { m_stop = stop; }
    CNodeScope* GetScope() const { return m_scope; }
    void SetScope(CNodeScope* scope) { m_scope = scope; }
    // Containers are shown to the visitor themselves before their children.
    bool VisitsContainers() const { return m_visitContainers; }
    void SetVisitContainers(bool on) { m_visitContainers = on; }
    bool GetSecondFlag() const { return m_secondFlag; }

protected:
    // False when a scope is set and does not contain the object.
    bool InScope(const CPtr<CBaseDo>& object) const;

private:
    bool m_stop = false;
    bool m_secondFlag = true;
    CNodeScope* m_scope = nullptr;
    Callback m_callback;
    bool m_visitContainers = true;
};
