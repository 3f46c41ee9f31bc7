/*
 * Builds the list handling of a container on a few primitives that a derived class supplies,
 * chiefly GetCount, GetChild, InsertAt and RemoveAt. Moving, replacing and clearing take an object
 * out of the list first and then call Detach to clear its owner. RenumberChildren sets the cached
 * positions that IndexOf tries before it scans. Queries about flags, text attributes and 3-D
 * effects ask the direct children, while the class searches, the text-permission count and the
 * leaf iterator go down into nested containers.
 */
#include "objects/DoContainer.h"

#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/FilledDo.h"
#include "platform/kernel/Verify.h"

namespace {

// Filled objects among the children that grant the kind, counting inside nested containers that count for it.
int CountTextPermission(CDoContainer& container, int kind)
{
    int count = 0;
    for (int i = 0; i < container.GetCount(); ++i) {
        const CPtr<CBaseDo> child = container.GetChild(i);
        if (!child)
            continue;
        // Tested before the container case, so an object that is both counts once as a filled
        // object and is not entered.
        if (dynamic_cast<CFilledDo*>(child.get())) {
            count += child->SupportsTextKind(kind) ? 1 : 0;
            continue;
        }
        auto* nested = dynamic_cast<CDoContainer*>(child.get());
        if (nested && nested->CountsForTextPermission(kind))
            count += CountTextPermission(*nested, kind);
    }
    return count;
}

} // namespace

QString CDoContainer::GetRuntimeClass() const
{
    OC_NOT_IMPLEMENTED();
    return {};
}

int CDoContainer::GetCount() const
{
    OC_NOT_IMPLEMENTED();
    return 0;
}

CPtr<CBaseDo> CDoContainer::GetChild(int)
{
    OC_NOT_IMPLEMENTED();
    return nullptr;
}

CPtr<const CBaseDo> CDoContainer::GetChild(int) const
{
    OC_NOT_IMPLEMENTED();
    return nullptr;
}

int CDoContainer::IndexOf(const CBaseDo* object) const
{
    if (!object)
        return -1;
    const int count = GetCount();
    // The cached position is used only if the child there is this very object. With 4 children, a
    // cached 5 is out of range, and a cached 2 that now names a neighbour fails the comparison;
    // both fall through to the scan.
    const int cached = object->GetCachedZOrder();
    if (cached >= 0 && cached < count && GetChild(cached).get() == object)
        return cached;
    for (int i = 0; i < count; ++i) {
        if (GetChild(i).get() == object)
            return i;
    }
    return -1;
}

bool CDoContainer::CanAdd(const CBaseDo*) const { return true; }
bool CDoContainer::IsChildIncluded(int) const { return true; }

bool CDoContainer::HasTextPermission(int kind)
{
    const int granting = CountTextPermission(*this, kind);
    if (granting == 0)
        return false;
    // Kind 2 is compared with itself, so it needs no second walk. Kinds 1, 3 and 4 need exactly
    // one object granting them and exactly one granting kind 2: counts of 1 and 1 pass, 2 and 1
    // fail. Kind 0 needs one granting object and none for kind 2.
    const int withText = kind == 2 ? granting : CountTextPermission(*this, 2);
    switch (kind) {
    case 0:
        return granting == 1 && withText == 0;
    case 1:
    case 3:
    case 4:
        return granting == 1 && withText == 1;
    case 2:
        return true;
    default:
        OC_VERIFY(!"text-permission kind outside 0 to 4");
        return false;
    }
}

bool CDoContainer::IsObjectContainer() const
{
    OC_NOT_IMPLEMENTED();
    return false;
}

const CTextAtt* CDoContainer::GetFirstTextAtts() const
{
    // Children are asked in list order and the first with text attributes wins; nested containers
    // are not entered here.
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<const CBaseDo> child = GetChild(i);
        if (child && child->GetTextAttsConst())
            return child->GetTextAttsConst();
    }
    return nullptr;
}

bool CDoContainer::CountsForTextPermission(int)
{
    OC_NOT_IMPLEMENTED();
    return false;
}

void CDoContainer::Add(const CPtr<CBaseDo>& object)
{
    InsertAt(object, GetCount(), true);
}

void CDoContainer::AddChildrenOf(CDoContainer& other, bool keep)
{
    // The index moves on only past a child that stays in other. When A, B, C are moved and B is
    // refused, A goes from 0, B drops to 0 and is passed, and C goes from 1.
    for (int i = 0; i < other.GetCount();) {
        const CPtr<CBaseDo> child = other.GetChild(i);
        if (!child || !CanAdd(child.get())) {
            ++i;
            continue;
        }
        if (keep) {
            Add(child);
            ++i;
            continue;
        }
        other.RemoveAt(i);
        // Detach acts only while the object's parent is still other, so it comes before Add.
        other.Detach(child);
        Add(child);
    }
}

void CDoContainer::AddList(std::vector<CPtr<CBaseDo>>& objects, bool clone)
{
    // Without clone, objects taken over leave the list, so what remains is the null entries and
    // those CanAdd refused. With clone the list stays whole, and an object whose Clone gives null
    // is passed over.
    for (auto it = objects.begin(); it != objects.end();) {
        if (!*it || !CanAdd(it->get())) {
            ++it;
            continue;
        }
        if (clone) {
            if (CPtr<CBaseDo> copy = (*it)->Clone())
                Add(copy);
            ++it;
            continue;
        }
        Add(*it);
        it = objects.erase(it);
    }
}

void CDoContainer::InsertAt(const CPtr<CBaseDo>&, int, bool)
{
    OC_NOT_IMPLEMENTED();
}

void CDoContainer::ChildrenChanged() {}

void CDoContainer::RemoveAt(int)
{
    OC_NOT_IMPLEMENTED();
}

// Takes the object out of the list without calling Detach, which is a separate step; an object not
// found changes nothing.
void CDoContainer::Remove(const CPtr<CBaseDo>& object)
{
    const int index = IndexOf(object.get());
    if (index >= 0)
        RemoveAt(index);
}

void CDoContainer::ReplaceWithList(const CPtr<CBaseDo>& child, const std::vector<CPtr<CBaseDo>>& objects)
{
    int index = IndexOf(child.get());
    if (index < 0)
        return;
    // This pointer keeps the object alive after RemoveAt, and still names it if child refers to
    // the list entry being removed.
    const CPtr<CBaseDo> keep = child;
    RemoveAt(index);
    Detach(keep);
    // With the child at 2, three objects land at 2, 3 and 4 in their given order; an empty list
    // just removes the child.
    for (const CPtr<CBaseDo>& object : objects)
        InsertAt(object, index++, true);
}

void CDoContainer::Replace(const CPtr<CBaseDo>& child, const CPtr<CBaseDo>& other)
{
    const int index = IndexOf(child.get());
    if (index < 0)
        return;
    const CPtr<CBaseDo> keep = child;
    RemoveAt(index);
    Detach(keep);
    InsertAt(other, index, true);
}

void CDoContainer::Detach(const CPtr<CBaseDo>& object)
{
    if (!OC_VERIFY(object))
        return;
    const CPtr<CBaseDo> parent = object->GetParent();
    // An object that belongs to another container by now keeps its owner and position. The cast
    // makes both sides of the comparison CDoContainer pointers.
    if (dynamic_cast<CDoContainer*>(parent.get()) != this)
        return;
    object->SetOwners(nullptr, nullptr);
    // A negative position makes IndexOf skip the cached lookup.
    object->SetCachedZOrder(-1);
}

void CDoContainer::RemoveAll()
{
    // Runs from the end, so a removal does not shift the children still to be visited.
    for (int i = GetCount() - 1; i >= 0; --i) {
        const CPtr<CBaseDo> child = GetChild(i);
        RemoveAt(i);
        if (child)
            Detach(child);
    }
}

void CDoContainer::RemoveEmpty()
{
    for (int i = GetCount() - 1; i >= 0; --i) {
        const CPtr<CBaseDo> child = GetChild(i);
        // Null entries are removed along with empty children. Going backwards, removing 1 of 3
        // moves the last child to 1, which has been checked already.
        if (child && !child->IsEmpty())
            continue;
        RemoveAt(i);
        if (child)
            Detach(child);
    }
}

void CDoContainer::ContentChanged()
{
    // The notice climbs from parent to parent until GetParentContainer returns null, as the
    // version here does.
    if (CDoContainer* parent = GetParentContainer())
        parent->ContentChanged();
}

void CDoContainer::AcceptColourVisitor(CAttributeVisitor& visitor)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (const CPtr<CBaseDo> child = GetChild(i))
            child->AcceptAttributeVisitor(visitor);
    }
}
void CDoContainer::RemapResources(CTextRoot*) {}
void CDoContainer::OnObjectHook(const CPtr<CBaseDo>&) {}

CPtr<CBaseDo> CDoContainer::GetChildAt(int index) { return GetChild(index); }
CPtr<const CBaseDo> CDoContainer::GetChildAt(int index) const { return GetChild(index); }
CDoContainer* CDoContainer::GetParentContainer() const { return nullptr; }
int CDoContainer::GetContainerClass() const { return 2; }

void CDoContainer::RenumberChildren(int start)
{
    const int count = GetCount();
    // A start outside the list renumbers everything. With 5 children, a start of 3 sets positions
    // 3 and 4, and a start of 5 sets 0 to 4.
    if (start < 0 || start >= count)
        start = 0;
    for (int i = start; i < count; ++i) {
        const CPtr<CBaseDo> child = GetChild(i);
        if (OC_VERIFY(child))
            child->SetCachedZOrder(i);
    }
}

bool CDoContainer::AnyChildHasFlag(int bit) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<const CBaseDo> child = GetChild(i);
        if (child && child->HasFlag(bit))
            return true;
    }
    return false;
}

unsigned CDoContainer::ForEachChildSetState(int bit, bool on)
{
    unsigned result = 0;
    for (int i = 0; i < GetCount(); ++i) {
        // Each child overwrites the result, so the caller gets the last child's value, or 0 when
        // there is none.
        if (const CPtr<CBaseDo> child = GetChild(i))
            result = child->SetFlag(bit, on);
    }
    return result;
}

bool CDoContainer::AllChildrenHaveFlag(int bit) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<const CBaseDo> child = GetChild(i);
        // A null entry makes the answer false, whereas a container without children gives true.
        if (!child || !child->HasFlag(bit))
            return false;
    }
    return true;
}

bool CDoContainer::AnyChildHas3dEffects() const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<const CBaseDo> child = GetChild(i);
        const CDo3dBaseEffects* effects = child ? child->Get3dEffects() : nullptr;
        // An effect hidden for editing still counts, as IsEnabled ignores the mode.
        if (effects && effects->IsEnabled())
            return true;
    }
    return false;
}

bool CDoContainer::HasCurrentTextSelection()
{
    if (!HasTextPermission(4))
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> child = GetChild(i);
        if (!child || !child->GetTextAttsConst())
            continue;
        const auto* filled = dynamic_cast<const CFilledDo*>(child.get());
        // The first child with text attributes settles the answer; later ones are not asked.
        return filled && filled->HasCurrentTextSelection();
    }
    return false;
}

CPtr<CBaseDo> CDoContainer::FindFirstOfClass(const KindTest& isKind)
{
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> child = GetChild(i);
        if (!child)
            continue;
        // The child is tested before its contents, so a matching container is returned ahead of a
        // match inside it, and a match inside it ahead of its later siblings.
        if (isKind(*child))
            return child;
        if (const CPtr<CContainerDo> nested = child->GetChildContainer()) {
            if (CPtr<CBaseDo> found = nested->FindFirstOfClass(isKind))
                return found;
        }
    }
    return nullptr;
}

CPtr<const CBaseDo> CDoContainer::FindFirstOfClassAlt(const KindTest& isKind) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<const CBaseDo> child = GetChild(i);
        if (!child)
            continue;
        if (isKind(*child))
            return child;
        // Nested containers are recognised by their own type here, not asked for through
        // GetChildContainer as in FindFirstOfClass.
        const auto* nested = dynamic_cast<const CContainerDo*>(child.get());
        if (!nested)
            continue;
        if (CPtr<const CBaseDo> found = static_cast<const CDoContainer*>(nested)->FindFirstOfClassAlt(isKind))
            return found;
    }
    return nullptr;
}

CDoContainerLeafIterator::CDoContainerLeafIterator(CDoContainer& container) : m_container(container) {}

CDoContainerLeafIterator::~CDoContainerLeafIterator() = default;

CPtr<CBaseDo> CDoContainerLeafIterator::Next()
{
    for (;;) {
        // An open nested container is finished before the next child is taken. For A, G holding B
        // and C, then D, the calls return A, B, C, D and then null; G itself is not returned.
        if (m_nested) {
            if (CPtr<CBaseDo> leaf = m_nested->Next())
                return leaf;
            // The inner iterator goes before the owner it walks, so the owner is held for as long
            // as it is needed.
            m_nested.reset();
            m_nestedOwner = nullptr;
        }
        if (m_next >= m_container.GetCount())
            return nullptr;
        // The index advances before the descent, so the walk resumes behind the container. One
        // without leaves yields nothing, and the loop goes on to the next child.
        CPtr<CBaseDo> child = m_container.GetChild(m_next++);
        if (!child)
            continue;
        CPtr<CContainerDo> nested = child->GetChildContainer();
        if (!nested)
            return child;
        m_nestedOwner = child;
        m_nested = std::make_unique<CDoContainerLeafIterator>(*nested);
    }
}
