#pragma once
// CDoContainer: the child-list interface shared by containers, layers and the selection. It holds no data;
// implementors give the count, the children and the insert and remove operations, and the helpers here work
// through them.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CAttributeVisitor;
class CBaseDo;
class CTextAtt;
namespace Lettrix {
class CRoot;
}
// The text root whose stories a document's objects join.
using CTextRoot = Lettrix::CRoot;

class CDoContainer {
public:
    // ---- Virtual operations, slot order ----
    // The registered class name of the object that is the container; the base is a failed check and "".
    virtual QString GetRuntimeClass() const;
    virtual int GetCount() const;
    virtual CPtr<CBaseDo> GetChild(int index);
    virtual CPtr<const CBaseDo> GetChild(int index) const;
    // -1 for null or absent; the child's cached z-order is tried first.
    virtual int IndexOf(const CBaseDo* object) const;
    virtual bool CanAdd(const CBaseDo* object) const;
    virtual bool IsChildIncluded(int index) const;
    // Text-permission kinds 0 to 4, answered from the filled objects among the children (nested containers
    // counted when they count for the kind): 0, exactly one grants it and none carries text; 1, 3 and 4, exactly
    // one grants it and exactly one carries text; 2, at least one carries text. Another kind is a failed check.
    virtual bool HasTextPermission(int kind);
    virtual bool IsObjectContainer() const;
    virtual const CTextAtt* GetFirstTextAtts() const;
    // Whether this container's children are counted for the kind when it sits in another; the base is a failed
    // check and false.
    virtual bool CountsForTextPermission(int kind);
    // Whether the container lets a text operation of the kind reach its contents.
    bool IsPermitted(int kind) { return CountsForTextPermission(kind); }
    virtual void Add(const CPtr<CBaseDo>& object);
    // Moves (or, with keep, shares) every child of other that this list accepts.
    virtual void AddChildrenOf(CDoContainer& other, bool keep);
    // Without clone the accepted objects move out of the vector; with clone copies are added.
    virtual void AddList(std::vector<CPtr<CBaseDo>>& objects, bool clone);
    virtual void InsertAt(const CPtr<CBaseDo>& object, int index, bool renumber);
    virtual void ChildrenChanged();
    virtual void RemoveAt(int index);
    virtual void Remove(const CPtr<CBaseDo>& object);
    virtual void ReplaceWithList(const CPtr<CBaseDo>& child, const std::vector<CPtr<CBaseDo>>& objects);
    virtual void Replace(const CPtr<CBaseDo>& child, const CPtr<CBaseDo>& other);
    // Unlinks an object whose parent is this list.
    virtual void Detach(const CPtr<CBaseDo>& object);
    virtual void RemoveAll();
    virtual void RemoveEmpty();
    // The base passes the change on to the parent container.
    virtual void ContentChanged();
    // Shows the visitor to every child, in index order.
    virtual void AcceptColourVisitor(CAttributeVisitor& visitor);
    virtual void RemapResources(CTextRoot* root);
    virtual void OnObjectHook(const CPtr<CBaseDo>& object);
    virtual ~CDoContainer() = default;
    virtual CPtr<CBaseDo> GetChildAt(int index);
    virtual CPtr<const CBaseDo> GetChildAt(int index) const;
    // The container this one sits in; null here.
    virtual CDoContainer* GetParentContainer() const;
    // 2: containers, groups, blends and frames; 1: borders and other closed containers.
    virtual int GetContainerClass() const;

    // ---- Helpers ----
    // Sets each child's cached z-order to its index from start (-1 or out of range: 0).
    void RenumberChildren(int start);
    bool AnyChildHasFlag(int bit) const;
    // False as soon as a child lacks the bit; true without children.
    bool AllChildrenHaveFlag(int bit) const;
    // Sets or clears the bit of every child; the last child's answer.
    unsigned ForEachChildSetState(int bit, bool on);
    bool AnyChildHas3dEffects() const;
    // True when the container offers text kind 4 and the first child with text holds the current text selection.
    bool HasCurrentTextSelection();

    // The first object of a kind, depth-first: each child in index order is tested, and a child that is a
    // container object is searched before its later siblings. Null when none is.
    using KindTest = std::function<bool(const CBaseDo&)>;
    CPtr<CBaseDo> FindFirstOfClass(const KindTest& isKind);
    // The same search through the read-only children.
    CPtr<const CBaseDo> FindFirstOfClassAlt(const KindTest& isKind) const;
    template <class T>
    static bool IsKindOf(const CBaseDo& object)
    {
        return dynamic_cast<const T*>(&object) != nullptr;
    }
};

// Walks the leaves of a container: its children in index order, each container object replaced by its own
// leaves. The container must outlive the iterator and not change while it walks.
class CDoContainerLeafIterator {
public:
    explicit CDoContainerLeafIterator(CDoContainer& container);
    ~CDoContainerLeafIterator();
    CDoContainerLeafIterator(const CDoContainerLeafIterator&) = delete;
    CDoContainerLeafIterator& operator=(const CDoContainerLeafIterator&) = delete;

    // The next leaf; null once every leaf was given.
    CPtr<CBaseDo> Next();

private:
    CDoContainer& m_container;
    int m_next = 0;
    std::unique_ptr<CDoContainerLeafIterator> m_nested;
    CPtr<CBaseDo> m_nestedOwner;   // keeps the nested container alive while it is walked
};
