/*
 * Holds the selected objects in order, with the one spread they are taken to lie on, and derives
 * bounds, frame and reference point from them on demand. Every change of membership goes through
 * ChangeBookkeeping, which resets the sort order, marks the derived rectangles dirty and has the
 * objects drop their cached rendering. The getters recompute only what is dirty. Between
 * SuspendUpdates and ResumeUpdates the objects are left alone, but the dirty flags are still set.
 * For a single object the reference point is the object's own rotation centre; m_referencePoint
 * serves the other cases.
 */
#include "document/Selection.h"

#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/Verify.h"
#include "render/ObjectKinds.h"

#include <algorithm>
#include <utility>

OC_IMPLEMENT_DYNCREATE(CSelection, "CSelection")

namespace {

// The object's cached rendering goes; a frozen object keeps its bitmap.
void DropRenderCache(CBaseDo& object)
{
    object.DiscardFreezeCache();
}

// Compares by identity, without touching the counts.
bool sameObjects(const CSelection::ObjectList& a, const CSelection::ObjectList& b)
{
    // Order counts: the same objects listed in another order are not equal. Lists of different
    // length compare unequal without reading past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const CPtr<CBaseDo>& x, const CPtr<CBaseDo>& y) { return x.get() == y.get(); });
}

} // namespace

// ---- Create and copy ----

CSelection::CSelection() = default;

CSelection::CSelection(CVantilDoc* document)
    : m_document(document)
{
}

CSelection::CSelection(CVantilDoc* document, const CPtr<CBaseDo>& object)
    : m_document(document)
{
    SelectOnly(object);
}

// The copy names the same objects, not clones of them; Clone is for those. The suspend count is
// copied too, so a copy of a suspended selection is itself suspended.
CSelection::CSelection(const CSelection& other)
    : OCObject(other)
    , CDoContainer(other)
    , ISelection(other)
    , IOCCmdTarget(other)
    , m_document(other.m_document)
    , m_objects(other.m_objects)
    , m_lastSelected(other.m_lastSelected)
    , m_boundsDirty(other.m_boundsDirty)
    , m_frameDirty(other.m_frameDirty)
    , m_frameLineDirty(other.m_frameLineDirty)
    , m_bounds(other.m_bounds)
    , m_visualBounds(other.m_visualBounds)
    , m_frameRect(other.m_frameRect)
    , m_frameLineRect(other.m_frameLineRect)
    , m_spread(other.m_spread)
    , m_referencePoint(other.m_referencePoint)
    , m_nodeSelection(other.m_nodeSelection)
    , m_suspendCount(other.m_suspendCount)
    , m_sortOrder(other.m_sortOrder)
    , m_lookKinds(other.m_lookKinds)
{
}

CSelection::~CSelection() = default;

void CSelection::Swap(CSelection& other)
{
    if (this == &other)
        return;
    std::swap(m_document, other.m_document);
    m_objects.swap(other.m_objects);
    std::swap(m_lastSelected, other.m_lastSelected);
    std::swap(m_boundsDirty, other.m_boundsDirty);
    std::swap(m_frameDirty, other.m_frameDirty);
    std::swap(m_frameLineDirty, other.m_frameLineDirty);
    std::swap(m_bounds, other.m_bounds);
    std::swap(m_visualBounds, other.m_visualBounds);
    std::swap(m_frameRect, other.m_frameRect);
    std::swap(m_frameLineRect, other.m_frameLineRect);
    CPtr<CSpread> spread = m_spread;
    m_spread = other.m_spread;
    other.m_spread = spread;
    std::swap(m_referencePoint, other.m_referencePoint);
    m_nodeSelection.swap(other.m_nodeSelection);
    std::swap(m_suspendCount, other.m_suspendCount);
    std::swap(m_sortOrder, other.m_sortOrder);
    std::swap(m_lookKinds, other.m_lookKinds);
}

void CSelection::CopyFrom(const CSelection& other)
{
    // The copy is complete before anything here changes, and the former contents are released when
    // it goes out of scope. Copying a selection onto itself works as well.
    CSelection copy(other);
    Swap(copy);
}

std::unique_ptr<CSelection> CSelection::Clone()
{
    auto clone = std::make_unique<CSelection>(m_document);
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> object = GetChild(i);
        if (!object)
            continue;
        // An object that gives no clone is left out, so the result can hold fewer objects than
        // this selection.
        if (CPtr<CBaseDo> copy = object->Clone())
            clone->m_clones.push_back(std::move(copy));
    }
    clone->SetObjects(clone->m_clones, GetSpreadIndex());
    // Set last, because SetObjects resets the sort order through ChangeBookkeeping.
    clone->m_sortOrder = m_sortOrder;
    return clone;
}

// ---- Owner ----

CSpread* CSelection::GetSpread() const
{
    return m_spread.get();
}

int CSelection::GetSpreadIndex() const
{
    // -1 stands for no spread, and also for a selection without a document to look the spread up
    // in.
    if (!m_spread || !m_document)
        return -1;
    return m_document->GetSpreadIndex(m_spread.get());
}

void CSelection::SetSpreadIndex(int index)
{
    // Without a document the spread is cleared, whatever the index.
    m_spread = m_document ? m_document->GetSpread(index) : CPtr<CSpread>();
}

void CSelection::SetSpread(CSpread* spread)
{
    m_spread = spread;
}

// ---- Membership ----

int CSelection::GetCount() const
{
    return static_cast<int>(m_objects.size());
}

int CSelection::IndexOf(const CBaseDo* object) const
{
    // Compares by identity and gives the first place, should an object be listed twice.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_objects[static_cast<size_t>(i)].get() == object)
            return i;
    }
    return -1;
}

CPtr<CBaseDo> CSelection::GetChild(int index)
{
    if (!OC_VERIFY(index >= 0 && index < GetCount()))
        return nullptr;
    return m_objects[static_cast<size_t>(index)];
}

CPtr<const CBaseDo> CSelection::GetChild(int index) const
{
    if (!OC_VERIFY(index >= 0 && index < GetCount()))
        return nullptr;
    return CPtr<const CBaseDo>(m_objects[static_cast<size_t>(index)].get());
}

CPtr<const CBaseDo> CSelection::GetChildConst(int index) const
{
    return GetChild(index);
}

bool CSelection::GetObjectAt(CPtr<CBaseDo>& out, int index)
{
    // On a bad index out is set to null, not left as it was.
    out = GetChild(index);
    return static_cast<bool>(out);
}

CPtr<CBaseDo> CSelection::GetLastSelectedObject() const
{
    // Having no last selected object is normal here (-1 when empty), so unlike GetChild this does
    // not go through OC_VERIFY.
    if (m_lastSelected < 0 || m_lastSelected >= GetCount())
        return nullptr;
    return m_objects[static_cast<size_t>(m_lastSelected)];
}

void CSelection::AddObject(const CPtr<CBaseDo>& object, CSpread* spread)
{
    // Nothing null goes in: every reader of the list expects an object at each index.
    if (!OC_VERIFY(object))
        return;
    // Here an export overlay is accepted only as the first object; a selection that already holds
    // something ignores it silently.
    if (!IsEmpty() && ObjectKind::Is(object.get(), ObjectKind::ExportOverlay))
        return;
    // There is one spread for the whole selection: the one given with the latest object replaces
    // the earlier one.
    m_spread = spread;
    InsertAt(object, GetCount());
    ChangeBookkeeping();
}

void CSelection::Add(const CPtr<CBaseDo>& object)
{
    // A null object is passed on with a null spread; AddObject then rejects it and the selection
    // stays as it was.
    AddObject(object, object ? object->GetSpread() : nullptr);
}

void CSelection::AddObjectOnSpread(const CPtr<CBaseDo>& object, int spreadIndex)
{
    const CPtr<CSpread> spread = m_document ? m_document->GetSpread(spreadIndex) : CPtr<CSpread>();
    AddObject(object, spread.get());
}

void CSelection::AddObjects(const ObjectList& objects)
{
    for (const CPtr<CBaseDo>& object : objects)
        Add(object);
}

void CSelection::SelectOnly(const CPtr<CBaseDo>& object)
{
    SelectOnlyOnSpreadPtr(object, object ? object->GetSpread() : nullptr);
}

void CSelection::SelectOnlyOnSpread(const CPtr<CBaseDo>& object, int spreadIndex)
{
    const CPtr<CSpread> spread = m_document ? m_document->GetSpread(spreadIndex) : CPtr<CSpread>();
    SelectOnlyOnSpreadPtr(object, spread.get());
}

void CSelection::SelectOnlyOnSpreadPtr(const CPtr<CBaseDo>& object, CSpread* spread)
{
    // Selecting nothing is emptying the selection.
    if (!OC_VERIFY(object)) {
        RemoveAll();
        return;
    }
    m_spread = spread;
    m_objects.Edit().assign(1, object);
    // The kinds are counted from zero, since the earlier objects were replaced and not removed one
    // by one.
    m_lookKinds = LookKinds();
    m_lookKinds.Count(object.get(), 1);
    m_lastSelected = 0;
    m_nodeSelection.clear();
    ChangeBookkeeping();
}

void CSelection::SetObjects(const ObjectList& objects, int spreadIndex)
{
    ObjectList& list = m_objects.Edit();
    // On the spread it already has, the selection is added to, not replaced. With two objects on
    // spread 1, setting three on spread 1 gives five and the last selected index 4; setting three
    // on spread 2 gives three and index 2. ReplaceAll is for replacing in either case.
    if (!m_spread || GetSpreadIndex() != spreadIndex) {
        list.clear();
        m_lookKinds = LookKinds();
    }
    SetSpreadIndex(spreadIndex);
    for (const CPtr<CBaseDo>& object : objects) {
        // Nulls are skipped to keep the rule that every index of the list holds an object.
        if (!object)
            continue;
        list.push_back(object);
        m_lookKinds.Count(object.get(), 1);
    }
    m_lastSelected = GetCount() - 1;
    m_nodeSelection.clear();
    ChangeBookkeeping();
}

void CSelection::ReplaceAll(const ObjectList& objects, int spreadIndex)
{
    // Emptying also drops the spread, so SetObjects starts from an empty list even when the spread
    // index stays the same.
    RemoveAll();
    SetObjects(objects, spreadIndex);
}

void CSelection::InsertAt(const CPtr<CBaseDo>& object, int index, bool)
{
    // An index equal to the count is allowed and appends. The spread is not touched: AddObject
    // sets it before it calls this.
    if (!OC_VERIFY(object) || !OC_VERIFY(index >= 0 && index <= GetCount()))
        return;
    ObjectList& list = m_objects.Edit();
    list.insert(list.begin() + index, object);
    m_lookKinds.Count(object.get(), 1);
    m_lastSelected = index;
    m_nodeSelection.clear();
    ChangeBookkeeping();
}

void CSelection::RemoveAt(int index)
{
    if (!OC_VERIFY(index >= 0 && index < GetCount()))
        return;
    ObjectList& list = m_objects.Edit();
    // The kind is counted down while the list still holds the object; after the erase the index
    // names another one or none.
    m_lookKinds.Count(list[static_cast<size_t>(index)].get(), -1);
    list.erase(list.begin() + index);
    ReleaseSpreadWhenEmpty();
    // With four objects and index 2 last selected, removing 2 makes the new end object the last
    // selected (index 2 again), while removing 0 moves the index to 1, where the same object now
    // is.
    if (index == m_lastSelected)
        m_lastSelected = GetCount() - 1;
    else if (index < m_lastSelected)
        --m_lastSelected; // keep pointing at the same object
    m_nodeSelection.clear();
    ChangeBookkeeping();
}

void CSelection::RemoveAll()
{
    m_objects = CSharedObjectList();
    m_lookKinds = LookKinds();
    m_lastSelected = -1;
    m_spread = nullptr;
    // The list is already empty here, so the objects just let go are not told to drop their cached
    // rendering.
    ChangeBookkeeping();
    m_nodeSelection.clear();
}

void CSelection::ReleaseSpreadWhenEmpty()
{
    if (IsEmpty()) {
        m_spread = nullptr;
        m_lastSelected = -1;
    }
}

// ---- Change control ----

void CSelection::ChangeBookkeeping()
{
    m_sortOrder = SortNone;
    // The flags are set before the suspend check, so bounds asked for during a suspension are
    // still current; only the walk over the objects is put off.
    m_boundsDirty = m_frameDirty = m_frameLineDirty = 1;
    if (m_suspendCount > 0)
        return;
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (object)
            DropRenderCache(*object);
    }
}

void CSelection::MarkChanged(bool invalidateGeometry)
{
    m_sortOrder = SortNone;
    m_boundsDirty = m_frameDirty = m_frameLineDirty = 1;
    if (m_suspendCount > 0)
        return;
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (!object)
            continue;
        // Only this path also invalidates the objects' cached geometry; ChangeBookkeeping drops
        // just their rendering.
        if (invalidateGeometry)
            object->InvalidateCachedGeometry();
        DropRenderCache(*object);
    }
}

void CSelection::MarkChangedAfter(const CSelection& told)
{
    // When told holds the same objects and was not suspended, they have already heard of the
    // change, and only this selection's own flags are left to set. A suspended one did not pass
    // the change on, so the objects are told from here.
    if (told.IsSuspended() || !sameObjects(told.m_objects, m_objects)) {
        MarkChanged(false);
        return;
    }
    m_sortOrder = SortNone;
    m_boundsDirty = m_frameDirty = m_frameLineDirty = 1;
}

void CSelection::SuspendUpdates()
{
    ++m_suspendCount;
}

void CSelection::ResumeUpdates()
{
    // An unpaired resume would leave the count negative and the objects never told again.
    if (!OC_VERIFY(m_suspendCount > 0))
        return;
    // Suspensions nest: after two suspends the first resume only counts down to 1, and the second
    // tells the objects, once for all changes in between.
    if (--m_suspendCount == 0)
        ChangeBookkeeping();
}

// ---- Bounds, frame and reference point ----

void CSelection::UpdateBounds()
{
    if (!m_boundsDirty)
        return;
    // Both start empty, so the first union yields that object's rectangle alone and an empty
    // selection ends with empty bounds.
    m_bounds.SetRectEmpty();
    m_visualBounds.SetRectEmpty();
    for (int i = 0; i < GetCount(); ++i) {
        CPtr<CBaseDo> object = GetChild(i);
        if (!object)
            continue;
        // An object inside a blend moves with it: the blend stands for it.
        if (object->IsInBlend()) {
            // Several selected objects of one blend each bring in the same parent; the union stays
            // the same however often it is added.
            if (CPtr<CBaseDo> parent = object->GetParent())
                object = parent;
        }
        m_bounds.UnionRect(m_bounds, object->GetBounds());
        m_visualBounds.UnionRect(m_visualBounds, object->GetRenderBounds());
    }
    // Each recomputation puts the reference point back to the centre: bounds from (0,0) to
    // (100,40) give (50,20). Code that sets another point must therefore bring the bounds up to
    // date first.
    m_referencePoint = m_bounds.CenterPoint();
    m_boundsDirty = 0;
}

CRect CSelection::GetBounds()
{
    UpdateBounds();
    return m_bounds;
}

bool CSelection::IsSingleTransformed() const
{
    return GetCount() == 1 && m_objects.front() && !m_objects.front()->GetLocalTransform().IsIdentity();
}

O2DLtGeneral CSelection::GetObjectTransform() const
{
    if (!IsSingleTransformed())
        return O2DLtGeneral();
    return m_objects.front()->GetLocalTransform();
}

CRect CSelection::ComputeFrame(bool secondKind)
{
    // The line-frame kind has no separate answer in the object model yet; both kinds take the frame rectangle.
    (void)secondKind;
    // A single object's frame is returned without its local transform; callers get that separately
    // from GetObjectTransform.
    if (GetCount() == 1)
        return m_objects.front() ? m_objects.front()->GetFrameRect() : CRect();
    CRect frame;
    for (const CPtr<CBaseDo>& object : m_objects) {
        if (!object)
            continue;
        CRect mapped = object->GetFrameRect();
        // Several objects have no transform in common, so each frame is mapped by its own before
        // they are united. Normalising afterwards matters because a mapped rectangle may have its
        // edges swapped, which a union does not handle.
        object->GetLocalTransform().ApplyTo(mapped);
        mapped.NormalizeRect();
        frame.UnionRect(frame, mapped);
    }
    return frame;
}

CRect CSelection::GetFrameRect(bool secondKind)
{
    // For the first kind the frame differs from the bounds only when a single object carries a
    // transform; m_frameRect is used for that case alone.
    if (!secondKind && !IsSingleTransformed()) {
        UpdateBounds();
        return m_bounds;
    }
    if (!secondKind && !m_frameDirty)
        return m_frameRect;
    if (secondKind && !m_frameLineDirty)
        return m_frameLineRect;
    const CRect frame = ComputeFrame(secondKind);
    // An empty frame is not stored and its flag stays dirty, so the next call computes it again.
    if (frame.IsRectEmpty())
        return frame;
    if (secondKind) {
        m_frameLineRect = frame;
        m_frameLineDirty = 0;
    } else {
        m_frameRect = frame;
        m_frameDirty = 0;
    }
    return frame;
}

CPoint CSelection::GetReferencePoint() const
{
    if (GetCount() == 1 && m_objects.front())
        return m_objects.front()->GetRotationCenter();
    return m_referencePoint;
}

CPoint CSelection::PeekReferencePoint() const
{
    if (GetCount() == 1 && m_objects.front())
        return m_objects.front()->PeekRotationCenter();
    return m_referencePoint;
}

void CSelection::SetReferencePoint(const CPoint& point)
{
    if (GetCount() == 1 && m_objects.front()) {
        m_objects.front()->SetRotationCenter(point);
        return;
    }
    // Clears a pending recomputation first, which would otherwise replace the new point with the
    // centre at the next GetBounds. The point lasts until a change marks the bounds dirty and they
    // are computed again.
    UpdateBounds();
    m_referencePoint = point;
}

void CSelection::ResetReferencePoint()
{
    if (GetCount() == 1 && m_objects.front()) {
        m_objects.front()->ResetRotationCenter();
        return;
    }
    UpdateBounds();
    // Needed even after UpdateBounds, which returns early on current bounds and then leaves a
    // point that was moved where it is.
    m_referencePoint = m_bounds.CenterPoint();
}

void CSelection::Transform(const O2DLtGeneral& t)
{
    // With dirty bounds the stored point belongs to an earlier state, so it is not carried along;
    // the next UpdateBounds centres it instead.
    const bool keepReference = GetCount() >= 2 && !m_boundsDirty;
    // Only a point that is kept is read: reading a single object's centre would fix one it did not have.
    CPoint reference = keepReference ? GetReferencePoint() : CPoint();
    t.ApplyTo(reference);
    for (int i = 0; i < GetCount(); ++i) {
        if (const CPtr<CBaseDo> object = GetChild(i))
            object->Transform(t);
    }
    if (keepReference) {
        // Transforming the objects may have marked the bounds dirty, and recomputing centres the
        // point, so the moved one is stored afterwards. A point at (50,20) under a shift by (10,0)
        // ends at (60,20), even if it was not the centre.
        UpdateBounds();
        m_referencePoint = reference;
    }
}

// ---- Per-object walks ----

void CSelection::AcceptAttributeVisitor(CAttributeVisitor& visitor)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (const CPtr<CBaseDo> object = GetChild(i))
            object->AcceptAttributeVisitor(visitor);
    }
}

void CSelection::GetSnapPoints(O2DArrayPoint& points)
{
    // The objects fill this along with the points, but it is dropped at the end: callers receive
    // the points only.
    std::vector<int> kinds;
    for (int i = 0; i < GetCount(); ++i) {
        if (const CPtr<CBaseDo> object = GetChild(i))
            object->GetSnapPoints(points, kinds, false, false);
    }
}
