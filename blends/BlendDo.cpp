/*
 * Holds a blend as key objects, which are the container's children, and groups, which each join
 * two keys and own the step objects made between them. Steps are not children, so drawing, hit
 * testing, bounds, looks and owners have to reach them through the groups. Edits drop the cached
 * geometry, and rebuilding waits for UpdateBlend, which layout runs before it hands out the keys
 * with their steps. GetLock guards the group list and the edit group; methods take it again while
 * holding it, so it has to be recursive.
 */
#include "blends/BlendDo.h"

#include "attributes/ObjectLook.h"
#include "blends/BlendGroup.h"
#include "objects/GroupDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/PropertyItemList.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <map>
#include <mutex>

OC_IMPLEMENT_DYNCREATE(CBlendDo, "CBlendDo")

namespace {

constexpr unsigned kBlendTypeName = 24;

bool blendIsHidden(const CBaseDo& object)
{
    return object.HasFlag(0);
}

// Gives a caller or a group a curve of its own; a null curve stays null.
std::unique_ptr<O2DDblCurve> blendCopyOf(const O2DDblCurve* curve)
{
    return curve ? curve->Clone() : nullptr;
}

} // namespace

CBlendDo::CBlendDo() : CContainerDo(TypeBlend)
{
    SetExposesChildren(true);
}

// Works on clones throughout, so the objects passed in and the blends they belong to keep their
// children and groups. If start or end is null, the blend stays empty, without children or groups.
CBlendDo::CBlendDo(int steps, const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end,
                   std::unique_ptr<O2DDblCurve> positionProfile, std::unique_ptr<O2DDblCurve> attributeProfile,
                   int colourBlend)
    : CBlendDo()
{
    if (!start || !end)
        return;
    std::lock_guard guard(GetLock());
    // A key that is itself a blend counts as a single object here, so its own children and groups
    // are not unpacked.
    const auto parentBlend = [](const CBaseDo& object) -> CBlendDo* {
        if (!object.IsInBlend() || object.IsBlend())
            return nullptr;
        return dynamic_cast<CBlendDo*>(object.GetParentLink());
    };
    CBlendDo* const a = parentBlend(*start);
    CBlendDo* const b = end ? parentBlend(*end) : nullptr;
    // Maps each original to its clone, so that cloned groups and the new group can be tied to the
    // new children instead of the old ones.
    std::map<const CBaseDo*, CPtr<CBaseDo>> copies;
    const auto add = [&](const CPtr<CBaseDo>& object) {
        CPtr<CBaseDo> copy = object->Clone();
        copies[object.get()] = copy;
        InsertChildAt(copy, GetCount());
    };
    // Clones the children in their order; inserted, if a child matches before, goes in directly
    // ahead of that child.
    const auto addChildrenOf = [&](CBlendDo& blend, const CBaseDo* before, const CPtr<CBaseDo>& inserted) {
        for (const CPtr<CBaseDo>& child : blend.ChildrenSnapshot()) {
            if (child.get() == before)
                add(inserted);
            add(child);
        }
    };
    const auto copyGroups = [&](CBlendDo& blend) {
        for (const CPtr<CBlendGroup>& group : blend.GetGroups()) {
            CPtr<CBlendGroup> copy = group->Clone();
            copy->SetObjects(copies[group->GetStartObject().get()], copies[group->GetEndObject().get()]);
            m_groups.push_back(copy);
        }
    };
    // Two separate blends are merged: the children of the first, then those of the second, with
    // the groups of both. The new group added below then joins them.
    if (a && b && a != b) {
        addChildrenOf(*a, nullptr, nullptr);
        addChildrenOf(*b, nullptr, nullptr);
        copyGroups(*a);
        copyGroups(*b);
    } else if (a) {
        addChildrenOf(*a, nullptr, nullptr);
        add(end);
        copyGroups(*a);
    } else if (b) {
        // The new start lies just below the end it blends into.
        addChildrenOf(*b, end.get(), start);
        copyGroups(*b);
    } else {
        add(start);
        add(end);
    }
    RelinkChildren();
    auto group = MakePtr<CBlendGroup>(std::move(positionProfile), std::move(attributeProfile));
    group->SetColourBlend(colourBlend);
    // The keys are set before the step count, which is given together with this blend as the one
    // the group belongs to.
    group->SetObjects(copies[start.get()], copies[end.get()]);
    group->SetSteps(steps, this);
    appendGroup(group);
    m_editGroup = group;
}

CBlendDo::~CBlendDo() = default;

// ---- Groups ----

int CBlendDo::GetGroupCount() const
{
    std::lock_guard guard(GetLock());
    return int(m_groups.size());
}

CPtr<CBlendGroup> CBlendDo::GetGroup(int index) const
{
    std::lock_guard guard(GetLock());
    return index >= 0 && index < int(m_groups.size()) ? m_groups[size_t(index)] : nullptr;
}

CPtr<CBlendGroup> CBlendDo::GetFirstGroup() const
{
    return GetGroup(0);
}

std::vector<CPtr<CBlendGroup>> CBlendDo::GetGroups() const
{
    std::lock_guard guard(GetLock());
    return m_groups;
}

// The caller holds the lock. Without a chosen edit group the first group is taken and remembered,
// so resetting m_editGroup to null is enough after groups are removed or replaced; the result is
// null only when there are no groups.
CPtr<CBlendGroup> CBlendDo::editGroupLocked()
{
    if (!m_editGroup && !m_groups.empty())
        m_editGroup = m_groups.front();
    return m_editGroup;
}

CPtr<CBlendGroup> CBlendDo::GetEditGroup()
{
    std::lock_guard guard(GetLock());
    return editGroupLocked();
}

void CBlendDo::SetEditGroup(const CPtr<CBlendGroup>& group)
{
    std::lock_guard guard(GetLock());
    m_editGroup = group;
}

CPtr<CBlendGroup> CBlendDo::FindGroup(int startIndex, int endIndex) const
{
    const std::vector<CPtr<CBlendGroup>> found = matching(startIndex, endIndex);
    return found.empty() ? nullptr : found.front();
}

bool CBlendDo::HasGroup(int a, int b) const
{
    return FindGroup(a, b) != nullptr;
}

// A negative endIndex asks for all groups leaving the start key, otherwise the first group between
// the two keys is enough. With groups 0 to 1 and 0 to 2, (0, -1) finds both and (0, 2) only the
// second. The direction counts: (2, 0) finds neither. A key that does not exist gives an empty
// list.
std::vector<CPtr<CBlendGroup>> CBlendDo::matching(int startIndex, int endIndex) const
{
    std::vector<CPtr<CBlendGroup>> found;
    const CPtr<const CBaseDo> start = GetChild(startIndex);
    const CPtr<const CBaseDo> end = endIndex >= 0 ? GetChild(endIndex) : nullptr;
    if (!start || (endIndex >= 0 && !end))
        return found;
    std::lock_guard guard(GetLock());
    for (const CPtr<CBlendGroup>& group : m_groups) {
        if (group->GetStartObject().get() != start.get())
            continue;
        if (end && group->GetEndObject().get() != end.get())
            continue;
        found.push_back(group);
        if (end)
            break;
    }
    return found;
}

// The caller holds the lock, or is the constructor, which holds it as well.
void CBlendDo::appendGroup(const CPtr<CBlendGroup>& group)
{
    m_groups.push_back(group);
}

// Zero steps are accepted, and nothing here keeps a second group from joining the same two keys.
// The new group becomes the edit group.
bool CBlendDo::AddGroup(int steps, int startIndex, int endIndex, int colourBlend)
{
    const int count = GetCount();
    if (!OC_VERIFY(startIndex >= 0 && startIndex < count) || !OC_VERIFY(endIndex >= 0 && endIndex < count) ||
        !OC_VERIFY(steps >= 0))
        return false;
    std::lock_guard guard(GetLock());
    auto group = MakePtr<CBlendGroup>();
    group->SetColourBlend(colourBlend);
    group->SetObjects(GetChild(startIndex), GetChild(endIndex));
    group->SetSteps(steps, this);
    m_editGroup = group;
    appendGroup(group);
    CBaseDo::InvalidateCachedGeometry();
    return true;
}

// Takes out one group only; with a negative endIndex that is the first one leaving the start key.
// The key objects stay in the blend as children.
bool CBlendDo::RemoveGroup(int startIndex, int endIndex)
{
    const CPtr<CBlendGroup> group = FindGroup(startIndex, endIndex);
    if (!group)
        return false;
    {
        std::lock_guard guard(GetLock());
        std::erase(m_groups, group);
        // An edit group that is no longer in the list must not go on receiving curve edits; the
        // next request falls back to the first group left.
        if (m_editGroup == group)
            m_editGroup = nullptr;
    }
    CBaseDo::InvalidateCachedGeometry();
    return true;
}

// Returns the earlier step count, or -1 if no group matches. With several matches it is the count
// of the last one: groups of 3 and 5 steps leaving the start key give 5. A negative steps value
// hands each group its own count again.
int CBlendDo::SetSteps(int steps, int startIndex, int endIndex)
{
    int old = -1;
    {
        std::lock_guard guard(GetLock());
        for (const CPtr<CBlendGroup>& group : matching(startIndex, endIndex)) {
            old = group->GetSteps();
            group->SetSteps(steps < 0 ? old : steps, this);
        }
    }
    if (old >= 0)
        CBaseDo::InvalidateCachedGeometry();
    return old;
}

void CBlendDo::SetColourBlend(int mode, int startIndex, int endIndex)
{
    {
        std::lock_guard guard(GetLock());
        for (const CPtr<CBlendGroup>& group : matching(startIndex, endIndex))
            group->SetColourBlend(mode);
    }
    CBaseDo::InvalidateCachedGeometry();
}

// The curve is cloned for each matching group, because one call can reach several groups and each
// must own its profile. A null curve is passed on as null.
void CBlendDo::SetPositionProfile(std::unique_ptr<O2DDblCurve> curve, int startIndex, int endIndex)
{
    {
        std::lock_guard guard(GetLock());
        for (const CPtr<CBlendGroup>& group : matching(startIndex, endIndex))
            group->SetPositionProfile(blendCopyOf(curve.get()));
    }
    CBaseDo::InvalidateCachedGeometry();
}

void CBlendDo::SetAttributeProfile(std::unique_ptr<O2DDblCurve> curve, int startIndex, int endIndex)
{
    {
        std::lock_guard guard(GetLock());
        for (const CPtr<CBlendGroup>& group : matching(startIndex, endIndex))
            group->SetAttributeProfile(blendCopyOf(curve.get()));
    }
    CBaseDo::InvalidateCachedGeometry();
}

void CBlendDo::SetRotateWithPath(bool on, int startIndex, int endIndex)
{
    {
        std::lock_guard guard(GetLock());
        for (const CPtr<CBlendGroup>& group : matching(startIndex, endIndex)) {
            group->SetRotateWithPath(on);
            // The new setting alone does not remake the steps here; the mark makes the next
            // UpdateBlend do it.
            group->MarkForRebuild();
        }
    }
    CBaseDo::InvalidateCachedGeometry();
}

// The caller owns the returned copy, so changing it leaves the group as it was. Null means no such
// group or no profile.
std::unique_ptr<O2DDblCurve> CBlendDo::GetPositionProfile(int startIndex, int endIndex) const
{
    const CPtr<CBlendGroup> group = FindGroup(startIndex, endIndex);
    std::lock_guard guard(GetLock());
    return group ? blendCopyOf(group->GetPositionProfile()) : nullptr;
}

std::unique_ptr<O2DDblCurve> CBlendDo::GetAttributeProfile(int startIndex, int endIndex) const
{
    const CPtr<CBlendGroup> group = FindGroup(startIndex, endIndex);
    std::lock_guard guard(GetLock());
    return group ? blendCopyOf(group->GetAttributeProfile()) : nullptr;
}

// A null object marks all groups; otherwise only those that start or end at it are marked. The
// steps are not remade here but in the next UpdateBlend.
void CBlendDo::InvalidateGroups(const CBaseDo* object)
{
    {
        std::lock_guard guard(GetLock());
        for (const CPtr<CBlendGroup>& group : m_groups) {
            if (!object || group->GetStartObject().get() == object || group->GetEndObject().get() == object)
                group->MarkForRebuild();
        }
    }
    CBaseDo::InvalidateCachedGeometry();
}

// The lock is held for the whole rebuild, so two threads cannot remake the same steps at once.
// Calling it again is cheap, as groups that are not marked are skipped.
void CBlendDo::UpdateBlend()
{
    std::lock_guard guard(GetLock());
    // Nested blends come first, since they can be keys of the groups below, whose steps should be
    // made from keys that are up to date.
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (auto* nested = dynamic_cast<CBlendDo*>(child.get()))
            nested->UpdateBlend();
    }
    for (const CPtr<CBlendGroup>& group : m_groups) {
        if (!group->NeedsRebuild())
            continue;
        group->AlignToPath();
        group->Rebuild(this);
    }
}

// ---- Queries and conversions ----

CPtr<CBaseDo> CBlendDo::FindChildAt(const CPoint& point, int tolerance)
{
    CRect area = GetRenderBounds();
    area.InflateRect(tolerance, tolerance);
    if (!area.PtInRect(point))
        return nullptr;
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child && child->HitTest(point, 0))
            return child;
    }
    return nullptr;
}

// Excluding a group lets a caller look past one it already has. Only steps are tested here, not
// the key objects.
CPtr<CBlendGroup> CBlendDo::FindGroupAt(const CPoint& point, int tolerance, const CBlendGroup* excluded)
{
    UpdateBlend();
    for (const CPtr<CBlendGroup>& group : GetGroups()) {
        if (group.get() != excluded && group->HitTestSteps(point, tolerance))
            return group;
    }
    return nullptr;
}

// Pairs each key with the steps of the groups that start at it, in child order and then group
// order. With groups 0 to 1 and 0 to 2, key 0 carries the steps of both and keys 1 and 2 carry
// none. For drawing, groups that do not show their steps are left out. The result holds its own
// pointers, so callers walk it after the lock is released.
CBlendDo::Layout CBlendDo::layout(bool forDrawing)
{
    std::lock_guard guard(GetLock());
    UpdateBlend();
    Layout out;
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (!child)
            continue;
        std::vector<CPtr<CBaseDo>> steps;
        for (const CPtr<CBlendGroup>& group : m_groups) {
            if (group->GetStartObject().get() != child.get() || (forDrawing && !group->ShowsSteps()))
                continue;
            const std::vector<CPtr<CBaseDo>>& made = group->GetStepObjects();
            steps.insert(steps.end(), made.begin(), made.end());
        }
        out.emplace_back(child, std::move(steps));
    }
    return out;
}

// Each key is followed by the steps leaving it, which keeps the stacking order of the blend.
// Without clone the container is given the blend's own objects, not copies.
void CBlendDo::CopyContentsTo(CDoContainer& container, bool clone)
{
    for (const auto& [child, steps] : layout()) {
        container.Add(clone ? child->Clone() : child);
        for (const CPtr<CBaseDo>& step : steps)
            container.Add(clone ? step->Clone() : step);
    }
}

CPtr<CGroupDo> CBlendDo::ConvertToGroup(bool clone)
{
    auto group = MakePtr<CGroupDo>(int(TypeBlend));
    CopyContentsTo(*group, clone);
    group->RelinkChildren();
    group->ChildrenChanged();
    return group;
}

// ---- CBaseDo operations ----

QString CBlendDo::GetPopupMenuName() const
{
    return QStringLiteral("PopupMenu_Blend");
}

void CBlendDo::Transform(const O2DLtGeneral& t)
{
    CContainerDo::Transform(t);
    {
        std::lock_guard guard(GetLock());
        // The base call reaches only the children, so the steps already made have to be moved
        // along with them.
        for (const CPtr<CBlendGroup>& group : m_groups)
            group->TransformSteps(t);
    }
    CBaseDo::InvalidateCachedGeometry();
}

void CBlendDo::GetOutline(O2DPolyPolyCurve& target, bool exact)
{
    CContainerDo::GetOutline(target, exact);
    if (const CPtr<CBlendGroup> group = GetEditGroup(); group && group->GetPath())
        target.Add(*group->GetPath());
}

void CBlendDo::GetFlatOutline(O2DOutline& outline, int tolerance)
{
    for (const auto& [child, steps] : layout()) {
        child->GetFlatOutline(outline, tolerance);
        for (const CPtr<CBaseDo>& step : steps)
            step->GetFlatOutline(outline, tolerance);
    }
}

void CBlendDo::GetCurves(O2DPolyPolyCurve& curves)
{
    for (const auto& [child, steps] : layout()) {
        child->GetCurves(curves);
        for (const CPtr<CBaseDo>& step : steps)
            step->GetCurves(curves);
    }
}

void CBlendDo::ConvertToCurves(DrawObjectList& out)
{
    // The keys in child order, then the steps group by group.
    const Layout all = layout();
    for (const auto& entry : all)
        entry.first->ConvertToCurves(out);
    // The layout call above has already run UpdateBlend, so the step lists read here are current.
    for (const CPtr<CBlendGroup>& group : GetGroups()) {
        for (const CPtr<CBaseDo>& step : group->GetStepObjects())
            step->ConvertToCurves(out);
    }
}

QString CBlendDo::GetTypeName() const
{
    // The string is loaded once, on the first call, and shared by all blends from then on.
    static const QString name = LoadResString(kBlendTypeName);
    return name;
}

// Keys are matched by position: a group from child 0 to child 2 of other joins children[0] and
// children[2] here. A group with a key that has no counterpart is left out. The caller holds this
// blend's lock.
void CBlendDo::copyGroupsFrom(const CBlendDo& other, const std::vector<CPtr<CBaseDo>>& children)
{
    const std::vector<CPtr<CBaseDo>> sourceChildren = other.ChildrenSnapshot();
    const auto indexIn = [&](const CPtr<CBaseDo>& object) {
        const auto it = std::find(sourceChildren.begin(), sourceChildren.end(), object);
        return it == sourceChildren.end() ? -1 : int(it - sourceChildren.begin());
    };
    for (const CPtr<CBlendGroup>& group : other.GetGroups()) {
        const int s = indexIn(group->GetStartObject());
        const int e = indexIn(group->GetEndObject());
        if (s < 0 || e < 0 || s >= int(children.size()) || e >= int(children.size()))
            continue;
        CPtr<CBlendGroup> copy = group->Clone();
        copy->SetObjects(children[size_t(s)], children[size_t(e)]);
        m_groups.push_back(copy);
    }
}

void CBlendDo::CopyFrom(CBaseDo* other)
{
    auto* source = dynamic_cast<CBlendDo*>(other);
    if (!other || other == this)
        return;
    // The children have to be copied before the groups, which are tied to the new children below.
    // If other is not a blend, only this part is taken over and the groups stay as they are.
    CContainerDo::CopyFrom(other);
    if (!source)
        return;
    const std::vector<CPtr<CBaseDo>> children = ChildrenSnapshot();
    std::lock_guard guard(GetLock());
    m_groups.clear();
    m_editGroup = nullptr;
    copyGroupsFrom(*source, children);
    // The cloned groups bring steps along that do not yet know this blend as their owner.
    for (const CPtr<CBlendGroup>& group : m_groups)
        group->SetStepOwners(GetHost(), this);
}

void CBlendDo::ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags)
{
    std::lock_guard guard(GetLock());
    CContainerDo::ApplyLook(look, mask, flags);
    for (const CPtr<CBlendGroup>& group : m_groups) {
        // The base call does not reach the steps. They get the look without the parts in
        // kHolderLookParts, which stay with the holder.
        for (const CPtr<CBaseDo>& step : group->GetStepObjects())
            step->ApplyLook(look, mask & ~kHolderLookParts, flags);
    }
}

void CBlendDo::RenderContent(RenderTargetContext* context)
{
    if (!context || !Render(context))
        return;
    for (const auto& [child, steps] : layout(true)) {
        child->DrawToContext(context);
        // A hidden key takes the steps of the groups starting at it out of the drawing too. A
        // hidden end key does not: the steps belong to the start.
        if (blendIsHidden(*child))
            continue;
        for (const CPtr<CBaseDo>& step : steps)
            step->DrawToContext(context);
    }
}

// Follows the same order and the same rule for hidden keys as RenderContent, so a change to one
// usually belongs in both.
void CBlendDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    for (const auto& [child, steps] : layout(true)) {
        child->Draw(stack);
        if (blendIsHidden(*child))
            continue;
        for (const CPtr<CBaseDo>& step : steps)
            step->Draw(stack);
    }
}

bool CBlendDo::HitTest(const CPoint& point, int tolerance, bool outlineOnly, bool lineAsThin, bool forceInterior)
{
    // The bounds are brought up to date first, as the quick rejection below would otherwise test
    // against an outdated area.
    UpdateCachedGeometry();
    CRect area = GetRenderBounds();
    area.InflateRect(tolerance, tolerance);
    if (!area.PtInRect(point))
        return false;
    for (const auto& [child, steps] : layout()) {
        if (child->HitTest(point, tolerance, outlineOnly, lineAsThin, forceInterior))
            return true;
        for (const CPtr<CBaseDo>& step : steps) {
            if (step->HitTest(point, tolerance, outlineOnly, lineAsThin, forceInterior))
                return true;
        }
    }
    return false;
}

void CBlendDo::NotifyParentChanged(CBaseDo* child)
{
    // Steps are told of their owners while a render thread rebuilds them under this blend's lock: their news
    // stops here, so that nothing climbs to an ancestor from under the lock.
    if (child && IndexOf(child) < 0)
        return;
    // A changed key makes the steps on both sides of it outdated, so its groups are marked before
    // the news goes on to the base. A null child marks nothing and is passed straight on.
    if (child)
        InvalidateGroups(child);
    CContainerDo::NotifyParentChanged(child);
}

// A key at either end of a group that rotates with its path may not be turned by itself; other
// children may.
bool CBlendDo::CanRotateChild(const CBaseDo* child) const
{
    std::lock_guard guard(GetLock());
    return std::none_of(m_groups.begin(), m_groups.end(), [child](const CPtr<CBlendGroup>& group) {
        return group->GetRotateWithPath() &&
               (group->GetStartObject().get() == child || group->GetEndObject().get() == child);
    });
}

void CBlendDo::SetOwners(CObjectHost* layer, CBaseDo* parent)
{
    CContainerDo::SetOwners(layer, parent);
    std::lock_guard guard(GetLock());
    // When the blend leaves its layer, the steps lose their parent as well, so they do not keep a
    // link to a blend that is no longer placed.
    for (const CPtr<CBlendGroup>& group : m_groups)
        group->SetStepOwners(layer, layer ? this : nullptr);
}

void CBlendDo::RecalcBounds()
{
    CRect bounds;
    CRect render;
    for (const auto& [child, steps] : layout()) {
        bounds = UnionOf(bounds, child->GetBounds(), UnionSkips::Null);
        render = UnionOf(render, child->GetRenderBounds(), UnionSkips::Null);
        for (const CPtr<CBaseDo>& step : steps) {
            // Steps may have just been made and, not being children, are brought up to date here
            // before their bounds are read.
            step->UpdateCachedGeometry();
            bounds = UnionOf(bounds, step->GetBounds(), UnionSkips::Null);
            render = UnionOf(render, step->GetRenderBounds(), UnionSkips::Null);
        }
    }
    // The order matters, as each rectangle is built from the one before: 0 spans the bounds of
    // keys and steps, 1 adds their render bounds and so always covers 0, and 2 widens 1 by the
    // effects.
    SetCachedRect(0, bounds);
    SetCachedRect(1, UnionOf(CachedRect(0), render, UnionSkips::Null));
    SetCachedRect(2, WithEffectsBounds(CachedRect(1)));
}

// ---- Curve editing ----

CPtr<O2DPolyCurve> CBlendDo::GetTransformedCurves() const
{
    // The const_cast is needed because asking for the edit group can set it to the first group.
    const CPtr<CBlendGroup> group = const_cast<CBlendDo*>(this)->GetEditGroup();
    return group ? group->GetTransformedCurves() : MakePtr<O2DPolyCurve>();
}

// The reference belongs to the edit group or, without one, to m_noPath. That curve is replaced on
// each such call, so an earlier reference to it must not be kept.
O2DPolyCurve& CBlendDo::BakeTransforms()
{
    if (const CPtr<CBlendGroup> group = GetEditGroup())
        return group->BakeTransforms();
    // Without groups the blend acts as a group: an empty curve that nothing reads back.
    m_noPath = std::make_unique<O2DPolyCurve>();
    return *m_noPath;
}

void CBlendDo::CurvesChanged()
{
    if (const CPtr<CBlendGroup> group = GetEditGroup()) {
        std::lock_guard guard(GetLock());
        group->CurvesChanged();
    }
    CBaseDo::InvalidateCachedGeometry();
}

// ---- Persistence ----

bool CBlendDo::GetProperties(IClassProperty* node)
{
    if (!node || !CContainerDo::GetProperties(node))
        return false;
    std::lock_guard guard(GetLock());
    // Groups point at their keys directly but are stored with child indices, so the indices are
    // refreshed just before writing; children may have been added or moved since they were last
    // set.
    for (const CPtr<CBlendGroup>& group : m_groups)
        group->SetIndices(IndexOf(group->GetStartObject().get()), IndexOf(group->GetEndObject().get()));
    if (!m_groups.empty() || node->WritesDefaults())
        WriteItemList(node->PutChild("BlendGroups"), m_groups);
    return true;
}

bool CBlendDo::SetProperties(IClassProperty* node)
{
    // The base call reads the children first; the group indices below refer to them.
    if (!node || !CContainerDo::SetProperties(node))
        return false;
    std::vector<IClassProperty*> items;
    if (const IClassProperty* info = node->GetChild("Info")) {
        // The older form lists the groups under each item of "Info".
        std::vector<IClassProperty*> infoItems;
        info->GetItems(IClassProperty::ITEM_TAG, infoItems);
        for (const IClassProperty* infoItem : infoItems) {
            const IClassProperty* list = infoItem->GetChild("Groups");
            std::vector<IClassProperty*> listed;
            if (list)
                list->GetItems(IClassProperty::ITEM_TAG, listed);
            items.insert(items.end(), listed.begin(), listed.end());
        }
    } else {
        IClassProperty* list = node->GetChild("BlendGroups");
        // A node without the list leaves the present groups alone, unless it resets what is
        // missing: then the item list stays empty and the groups are cleared below.
        if (!list && !node->ResetsMissing())
            return true;
        if (list)
            list->GetItems(IClassProperty::ITEM_TAG, items);
    }
    const int count = GetCount();
    std::vector<CPtr<CBlendGroup>> groups;
    for (IClassProperty* item : items) {
        // Items of other classes, and groups whose keys are not among the children, are left out.
        CPtr<CBlendGroup> group(ReadChildObject<CBlendGroup>(item));
        if (!group)
            continue;
        const int s = group->GetStartIndex();
        const int e = group->GetEndIndex();
        // With 3 children, a group from 0 to 2 is kept, while 0 to 3 and 1 to 1 are dropped.
        if (s < 0 || e < 0 || s >= count || e >= count || s == e)
            continue;
        group->SetObjects(GetChild(s), GetChild(e));
        group->MarkForRebuild();
        groups.push_back(group);
    }
    {
        std::lock_guard guard(GetLock());
        // After the swap the old groups sit in the local list, so they are let go when the method
        // returns and not under the lock.
        m_groups.swap(groups);
        m_editGroup = nullptr;
    }
    CBaseDo::InvalidateCachedGeometry();
    return true;
}
