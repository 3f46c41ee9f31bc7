#include "objects/ContainerDo.h"

#include "attributes/ObjectLook.h"

#include "objects/FilledDo.h"
#include "objects/ObjectDocument.h"
#include "objects/ObjectPropertyLists.h"
#include "objects/ObjectVisitor.h"
#include "objects/VReconnectGroup.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Fill.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <optional>
#include <utility>

OC_IMPLEMENT_DYNCREATE(CContainerDo, "CContainerDo")

namespace {

bool DrawsAsWireBox(int type)
{
    return type == CContainerDo::TypeBlend || type == CContainerDo::TypeContour
        || (type >= CContainerDo::TypeLibrary && type <= CContainerDo::TypeWatermark);
}

bool SameFill(const OrvexGDI::CFill* a, const OrvexGDI::CFill* b)
{
    if (!a || !b)
        return a == b;
    return a->IsUntransformedEqual(*b);
}

} // namespace

CContainerDo::CContainerDo() = default;

CContainerDo::CContainerDo(int type)
    : m_type(type)
{
}

CContainerDo::CContainerDo(std::vector<CPtr<CBaseDo>>& children, int type)
    : m_type(type)
{
    AddList(children, false);
    ChildrenChanged();
}

CContainerDo::CContainerDo(const CPtr<CBaseDo>& child, int type)
    : m_type(type)
{
    Add(child);
    ChildrenChanged();
}

CContainerDo::~CContainerDo()
{
    // Unlink the children from this container; they live on while something else holds them.
    for (const CPtr<CBaseDo>& child : m_objects) {
        if (child && child->GetParentLink() == this)
            child->SetOwners(nullptr, nullptr);
    }
    m_objects.clear();
}

std::vector<CPtr<CBaseDo>> CContainerDo::ChildrenSnapshot() const
{
    return m_objects;
}

// ---- Child list ----

int CContainerDo::GetCount() const
{
    return static_cast<int>(m_objects.size());
}

CPtr<CBaseDo> CContainerDo::GetChild(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_objects[static_cast<size_t>(index)];
}

CPtr<const CBaseDo> CContainerDo::GetChild(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return CPtr<const CBaseDo>(m_objects[static_cast<size_t>(index)].get());
}

CPtr<CBaseDo> CContainerDo::GetChildAt(int index)
{
    return GetChild(index);
}

CPtr<const CBaseDo> CContainerDo::GetChildAt(int index) const
{
    return GetChild(index);
}

bool CContainerDo::CountsForTextPermission(int)
{
    return true;
}

CDoContainer* CContainerDo::GetParentContainer() const
{
    return dynamic_cast<CDoContainer*>(GetParent().get());
}

void CContainerDo::InsertAt(const CPtr<CBaseDo>& object, int index, bool renumber)
{
    if (!OC_VERIFY(object))
        return;
    InsertChildAt(object, index);
    object->SetCachedZOrder(-1);
    if (renumber)
        RenumberChildren(index);
    if (CObjectDocument* document = GetObjectDocument())
        document->NotifyObjectInserted(object);
}

void CContainerDo::RemoveAt(int index)
{
    if (m_objects.empty())
        return;
    if (CObjectDocument* document = GetObjectDocument()) {
        const int at = index < 0 || index >= GetCount() ? GetCount() - 1 : index;
        document->NotifyObjectRemoved(m_objects[static_cast<size_t>(at)]);
    }
    RemoveChildAt(index);
    RenumberChildren(index);
}

void CContainerDo::InsertChildAt(const CPtr<CBaseDo>& child, int index)
{
    const bool append = static_cast<unsigned>(index) >= m_objects.size();
    m_objects.insert(append ? m_objects.end() : m_objects.begin() + index, child);
    if (child && GetHost())
        child->SetOwners(GetHost(), this);
}

void CContainerDo::RemoveChildAt(int index)
{
    if (m_objects.empty() || index < 0)
        return;
    if (index >= GetCount())
        index = GetCount() - 1;
    const CPtr<CBaseDo> child = m_objects[static_cast<size_t>(index)];
    if (child && child->GetParentLink() == this) {
        child->SetOwners(nullptr, nullptr);
        child->SetCachedZOrder(-1);
    }
    m_objects.erase(m_objects.begin() + index);
}

void CContainerDo::ChildrenChanged()
{
    if (AnyChildHasFlag(kFlagLockedPosition))
        SetFlag(kFlagLockedPosition, true);
    if (!m_objects.empty() && m_objects.front()) {
        const int first = m_objects.front()->GetPerspective();
        const bool same = std::all_of(m_objects.begin(), m_objects.end(), [first](const CPtr<CBaseDo>& child) {
            return child && child->GetPerspective() == first;
        });
        SetPerspective(same ? first : 0);
    }
    InvalidateRotationCenter();
}

void CContainerDo::ContentChanged()
{
    InvalidateRotationCenter();
    SetOwners(GetHost(), GetParentLink());
}

void CContainerDo::DropNullChild(int index)
{
    m_objects.erase(m_objects.begin() + index);
}

void CContainerDo::SetOwners(CObjectHost* layer, CBaseDo* parent)
{
    CBaseDo::SetOwners(layer, parent);
    if (m_ownerUpdateDepth > 0)
        return;
    CObjectHost* const own = GetHost();
    for (int i = 0; i < GetCount();) {
        const CPtr<CBaseDo> child = m_objects[static_cast<size_t>(i)];
        if (!OC_VERIFY(child)) {
            DropNullChild(i);
            continue;
        }
        if (own)
            child->SetOwners(own, this);
        else if (child->GetParentLink() == this)
            child->SetOwners(nullptr, nullptr);
        ++i;
    }
}

void CContainerDo::RelinkChildren()
{
    CBaseDo::SetOwners(GetHost(), GetParentLink());
    CObjectHost* const own = GetHost();
    for (int i = 0; i < GetCount();) {
        const CPtr<CBaseDo> child = m_objects[static_cast<size_t>(i)];
        if (!OC_VERIFY(child)) {
            DropNullChild(i);
            continue;
        }
        if (own)
            child->SetOwners(own, this);
        else if (child->GetParentLink() == this)
            child->SetOwners(nullptr, nullptr);
        ++i;
    }
    RenumberChildren(-1);
}

void CContainerDo::EndOwnerUpdate()
{
    if (--m_ownerUpdateDepth <= 0)
        SetOwners(GetHost(), GetParentLink());
}

bool CContainerDo::MoveChildTo(const CPtr<CBaseDo>& child, int index)
{
    const int old = IndexOf(child.get());
    if (old < 0 || old == index)
        return false;
    const CPtr<CBaseDo> keep = child;
    RemoveAt(old);
    InsertAt(keep, index, true);
    return true;
}

void CContainerDo::SwapChildren(const CPtr<CBaseDo>& a, const CPtr<CBaseDo>& b, bool renumber)
{
    if (!a || !b || a == b)
        return;
    const int ia = a->GetZOrder();
    const int ib = b->GetZOrder();
    if (!OC_VERIFY(ia >= 0 && ia < GetCount() && ib >= 0 && ib < GetCount()))
        return;
    m_objects[static_cast<size_t>(ia)] = b;
    m_objects[static_cast<size_t>(ib)] = a;
    if (renumber)
        RenumberChildren(-1);
    if (CObjectDocument* document = GetObjectDocument()) {
        document->NotifyObjectRemoved(a);
        document->NotifyObjectRemoved(b);
        document->NotifyObjectInserted(a);
        document->NotifyObjectInserted(b);
    }
}

CPtr<CBaseDo> CContainerDo::FindDescendantById(quint32 id, bool byAnimationId)
{
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (!child)
            continue;
        if ((byAnimationId ? child->GetAnimationID() : child->GetID()) == id)
            return child;
        if (auto* container = dynamic_cast<CContainerDo*>(child.get())) {
            if (CPtr<CBaseDo> found = container->FindDescendantById(id, byAnimationId))
                return found;
        }
    }
    return nullptr;
}

// ---- Container operations ----

void CContainerDo::ReplaceLeaves(CDoContainer* source)
{
    if (!OC_VERIFY(source))
        return;
    for (int i = 0; i < GetCount() && source->GetCount() > 0; ++i) {
        const CPtr<CBaseDo> child = m_objects[static_cast<size_t>(i)];
        if (auto* container = dynamic_cast<CContainerDo*>(child.get())) {
            container->ReplaceLeaves(source);
            continue;
        }
        const CPtr<CBaseDo> replacement = source->GetChild(0);
        InsertAt(replacement, i, true);
        RemoveAt(i + 1);
        source->RemoveAt(0);
    }
}

CPtr<CBaseDo> CContainerDo::Simplify()
{
    if (m_objects.empty())
        return nullptr;
    if (m_objects.size() > 1)
        return CPtr<CBaseDo>(this);
    const CPtr<CBaseDo> child = m_objects.front();
    Remove(child);
    Detach(child);
    return child;
}

void CContainerDo::AcceptExDeep(CObjectVisitor& visitor)
{
    CBaseDo::AcceptEx(visitor);
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            child->AcceptEx(visitor);
    }
}

void CContainerDo::AcceptDeep(CObjectVisitor& visitor)
{
    CBaseDo::Accept(visitor);
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            child->Accept(visitor);
    }
}

bool CContainerDo::HasUniformBrushFill()
{
    const CFill* reference = GetBrushFill(false, true);
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> child = m_objects[static_cast<size_t>(i)];
        if (!child || !IsChildIncluded(i))
            continue;
        auto* container = dynamic_cast<CContainerDo*>(child.get());
        if (!container && !dynamic_cast<CFilledDo*>(child.get()))
            continue;
        const CFill* fill = child->GetBrushFill(false, true);
        if (!SameFill(fill, reference) || (container && !container->HasUniformBrushFill()))
            return false;
    }
    return true;
}

bool CContainerDo::HasUniformTransparency()
{
    const CFill* brush = GetBrushFill(false, true);
    if (!OC_VERIFY(brush))
        return false;
    const CFill* reference = GetFirstChildTransparency();
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (!child)
            continue;
        auto* container = dynamic_cast<CContainerDo*>(child.get());
        const CFill* fill = child->GetBrushFill(false, true);
        auto* filled = dynamic_cast<CFilledDo*>(child.get());
        if (!container && !filled)
            continue;
        const CFill* transparency = container ? container->GetFirstChildTransparency() : filled->GetTransparency();
        if (!SameFill(transparency, reference) || !fill || fill->GetAlpha() != brush->GetAlpha())
            return false;
        if (container && !container->HasUniformTransparency())
            return false;
    }
    return true;
}

bool CContainerDo::HidesChildren() const
{
    return false;
}

CPtr<CBaseDo> CContainerDo::FindFirstFilledChild()
{
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> child = m_objects[static_cast<size_t>(i)];
        if (child && IsChildIncluded(i) && dynamic_cast<CFilledDo*>(child.get()))
            return child;
    }
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> child = m_objects[static_cast<size_t>(i)];
        auto* container = dynamic_cast<CContainerDo*>(child.get());
        if (!container || !IsChildIncluded(i))
            continue;
        if (CPtr<CBaseDo> found = container->FindFirstFilledChild())
            return found;
    }
    return nullptr;
}

const CBaseDo::CFill* CContainerDo::GetFirstChildTransparency()
{
    const CPtr<CBaseDo> filled = FindFirstFilledChild();
    auto* object = dynamic_cast<CFilledDo*>(filled.get());
    return object ? object->GetTransparency() : nullptr;
}

// ---- Scope ----

bool CContainerDo::Contains(const CPtr<CBaseDo>& object) const
{
    if (!object)
        return false;
    if (!GetHost())
        return IndexOf(object.get()) >= 0;
    for (CPtr<CBaseDo> up = object->GetParent(); up; up = up->GetParent()) {
        if (up.get() == this)
            return true;
    }
    return false;
}

// Inside a layer the container draws itself; outside one (a scope of its own) it draws each child.
template <class Self, class Children>
void CContainerDo::DrawScopeWith(const Self& self, const Children& eachChild)
{
    if (GetHost()) {
        self();
        return;
    }
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            eachChild(*child);
    }
}

void CContainerDo::DrawScope(RenderTargetContext* context)
{
    DrawScopeWith([&] { DrawToContext(context); }, [&](CBaseDo& child) { child.DrawToContext(context); });
}

void CContainerDo::RenderScopeContent(RenderTargetContext* context)
{
    DrawScopeWith([&] { RenderContent(context); }, [&](CBaseDo& child) { child.DrawToContext(context); });
}

void CContainerDo::DrawScopeContent(CRenderContextStack* stack)
{
    DrawScopeWith([&] { DrawContent(stack); }, [&](CBaseDo& child) { child.Draw(stack); });
}

// ---- Geometry ----

void CContainerDo::RecalcBounds()
{
    // A flat child (a straight line) still stretches the bounds; an empty group's null box does not.
    CRect bounds;
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            bounds = UnionOf(bounds, child->GetBounds(), UnionSkips::Null);
    }
    SetCachedRect(0, bounds);
    CRect lineBounds = CachedRect(0);
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            lineBounds = UnionOf(lineBounds, child->GetRenderBounds(), UnionSkips::Null);
    }
    SetCachedRect(1, lineBounds);
    // A solid group covers its solid's box, the layer effects reaching out from that box.
    CRect solid;
    if (m_threeD.IsEnabled()) {
        Prepare3dEffects(0);
        if (m_threeD.GetEffectBounds(solid)) {
            SetCachedRect(2, UnionOf(CachedRect(1), WithEffectsBounds(solid), UnionSkips::Null));
            return;
        }
    }
    SetCachedRect(2, WithEffectsBounds(CachedRect(1)));
}

void CContainerDo::GetOutline(O2DPolyPolyCurve& target, bool exact)
{
    if (!exact && (DrawsAsWireBox(m_type) || GetCount() > GetWireBoxLimit())) {
        O2DPolyCurve rect;
        rect.AddRect(GetBounds());
        target.Add(rect);
        return;
    }
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            child->GetOutline(target, exact);
    }
}

void CContainerDo::GetWrapOutline(O2DPolyCurve& curve)
{
    O2DPolyPolyCurve curves;
    GetCurves(curves);
    for (int i = 0; i < curves.GetSize(); ++i) {
        const O2DPolyCurve& part = curves.GetAt(i);
        for (int j = 0; j < part.GetSize(); ++j)
            curve.Add(part.GetAt(j));
    }
}

void CContainerDo::Transform(const O2DLtGeneral& t)
{
    CBaseDo::Transform(t);
    SetMovingChildren(true);
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            child->Transform(t);
    }
    SetMovingChildren(false);
}

void CContainerDo::GetFlatOutline(O2DOutline& outline, int tolerance)
{
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            child->GetFlatOutline(outline, tolerance);
    }
}

void CContainerDo::GetCurves(O2DPolyPolyCurve& curves)
{
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            child->GetCurves(curves);
    }
}

void CContainerDo::ConvertToCurves(DrawObjectList& out)
{
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            child->ConvertToCurves(out);
    }
}

bool CContainerDo::HitTest(const CPoint& point, int tolerance, bool outlineOnly, bool lineAsThin,
                           bool forceInterior)
{
    const CRect r = GetRenderBounds();
    if (point.x < r.left - tolerance || point.x >= r.right + tolerance || point.y < r.top - tolerance
        || point.y >= r.bottom + tolerance)
        return false;
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child && child->HitTest(point, tolerance, outlineOnly, lineAsThin, forceInterior))
            return true;
    }
    return false;
}

void CContainerDo::GetKeyPoints(O2DArrayPoint& points)
{
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (child)
            child->GetKeyPoints(points);
    }
    points.Add(GetBounds().CenterPoint());
}

// ---- Queries answered from the children ----

namespace {

template <class Pred>
bool AnyChild(const std::vector<CPtr<CBaseDo>>& children, Pred pred)
{
    return std::any_of(children.begin(), children.end(), [&](const CPtr<CBaseDo>& c) { return c && pred(*c); });
}

template <class Pred>
bool EveryChild(const std::vector<CPtr<CBaseDo>>& children, Pred pred)
{
    return std::all_of(children.begin(), children.end(), [&](const CPtr<CBaseDo>& c) { return !c || pred(*c); });
}

} // namespace

bool CContainerDo::IsClosed() { return AnyChild(ChildrenSnapshot(), [](CBaseDo& c) { return c.IsClosed(); }); }
bool CContainerDo::HasLine() { return AnyChild(ChildrenSnapshot(), [](CBaseDo& c) { return c.HasLine(); }); }
bool CContainerDo::HasSpecialBlend()
{
    return AnyChild(ChildrenSnapshot(), [](CBaseDo& c) { return c.HasSpecialBlend(); });
}
bool CContainerDo::HasBlendModes()
{
    return AnyChild(ChildrenSnapshot(), [](CBaseDo& c) { return c.HasBlendModes(); });
}
bool CContainerDo::Supports3dEffects()
{
    return EveryChild(ChildrenSnapshot(), [](CBaseDo& c) { return c.Supports3dEffects(); });
}
bool CContainerDo::SupportsGroupEffects()
{
    return EveryChild(ChildrenSnapshot(), [](CBaseDo& c) { return c.SupportsGroupEffects(); });
}

CTextAtt* CContainerDo::GetTextAtts()
{
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (CTextAtt* text = child ? child->GetTextAtts() : nullptr)
            return text;
    }
    return nullptr;
}

const CTextAtt* CContainerDo::GetTextAttsConst() const
{
    return GetFirstTextAtts();
}

bool CContainerDo::SupportsTextKind(int kind)
{
    return HasTextPermission(kind);
}

CBaseDo::CLineStyle* CContainerDo::GetLineStyle()
{
    return m_objects.empty() || !m_objects.front() ? nullptr : m_objects.front()->GetLineStyle();
}

const CBaseDo::CLineStyle* CContainerDo::GetLineStyle() const
{
    if (m_objects.empty() || !m_objects.front())
        return nullptr;
    return static_cast<const CBaseDo*>(m_objects.front().get())->GetLineStyle();
}

bool CContainerDo::IsLineOnly()
{
    if (m_objects.empty())
        return false;
    if (m_objects.size() == 1)
        return m_objects.front() && m_objects.front()->IsLineOnly();
    std::optional<bool> common;
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> child = m_objects[static_cast<size_t>(i)];
        if (!child || !IsChildIncluded(i))
            continue;
        const bool value = child->IsLineOnly();
        if (common && *common != value)
            return false;
        common = value;
    }
    return common.value_or(false);
}

QString CContainerDo::GetTypeName() const
{
    switch (m_type) {
    case TypeImported: return LoadResString(254);
    case TypeBlend: return LoadResString(256);
    case TypeContour: return LoadResString(60);
    case TypeLibrary: return LoadResString(255);
    case TypeMonster: return LoadResString(257);
    case TypeCrazyFace: return LoadResString(258);
    case TypeBackdrop: return LoadResString(259);
    case TypeWatermark: return LoadResString(260);
    default: return LoadResString(253);
    }
}

// ---- Copying ----

void CContainerDo::CopyConnectionsFrom(CBaseDo* other)
{
    CBaseDo::CopyConnectionsFrom(other);
    auto* source = dynamic_cast<CContainerDo*>(other);
    if (!source || source == this)
        return;
    // Callers pair a container with a copy of itself; never go past the shorter list.
    const size_t n = std::min(m_objects.size(), source->m_objects.size());
    for (size_t i = 0; i < n; ++i) {
        if (m_objects[i] && source->m_objects[i])
            m_objects[i]->CopyConnectionsFrom(source->m_objects[i].get());
    }
}

void CContainerDo::CopyFrom(CBaseDo* other)
{
    auto* source = dynamic_cast<CContainerDo*>(other);
    if (!other || other == this)
        return;
    CBaseDo::CopyFrom(other);
    if (!source)
        return;
    m_type = source->m_type;
    if (m_cloneChildrenOnCopy) {
        CBaseDo::SetOwners(nullptr, nullptr);
        for (const CPtr<CBaseDo>& child : m_objects) {
            if (child && child->GetParentLink() == this)
                child->SetOwners(nullptr, nullptr);
        }
        SetCachedZOrder(-1);
        const std::vector<CPtr<CBaseDo>> sourceChildren = source->ChildrenSnapshot();
        m_objects.clear();
        for (const CPtr<CBaseDo>& child : sourceChildren)
            m_objects.push_back(child ? child->Clone() : nullptr);
        std::erase(m_objects, nullptr);
        SetOwners(GetHost(), GetParentLink());
        RenumberChildren(-1);
        // Pairing by place needs every child copied.
        if (m_objects.size() == sourceChildren.size()) {
            CVReconnectGroup reconnect(m_objects, sourceChildren);
            reconnect.Run();
        }
    } else {
        // The shallow copy (undo) pairs children by index; a shorter list is only copied as far as it goes.
        OC_VERIFY(m_objects.size() == source->m_objects.size());
        const size_t n = std::min(m_objects.size(), source->m_objects.size());
        for (size_t i = 0; i < n; ++i) {
            if (m_objects[i] && source->m_objects[i])
                m_objects[i]->CopyFrom(source->m_objects[i].get());
        }
        RenumberChildren(-1);
    }
    // The solid is built again from this container's own children when it is next measured or drawn.
    m_threeD = source->m_threeD;
    m_threeD.RemoveEffects();
    m_exposesChildren = source->m_exposesChildren;
}

// ---- Attributes reaching every child ----

namespace {

template <class Op>
void ForEachChild(const std::vector<CPtr<CBaseDo>>& children, Op op)
{
    for (const CPtr<CBaseDo>& child : children) {
        if (child)
            op(*child);
    }
}

// The parts only the children that count take.
constexpr LookMask kIncludedOnlyParts =
    LookMask::fromInt(unsigned(LookPart::BrushFill) | unsigned(LookPart::TextStyle));
// The parts after which the container's effect raster is stale (a blend mode leaves it as it is).
constexpr LookMask kRedrawnParts = kWholeLook & ~kHolderLookParts & ~LookMask::fromInt(unsigned(LookPart::LineStyle) |
                                                                              unsigned(LookPart::PenBlendMode) |
                                                                              unsigned(LookPart::BrushBlendMode));

} // namespace

CObjectLook CContainerDo::GetLook(LookMask mask, LookFlags flags, const CObjectLook* reuse)
{
    CObjectLook look = CBaseDo::GetLook(mask & kHolderLookParts, flags, reuse);
    const LookMask childParts = mask & ~kHolderLookParts;
    if (!childParts)
        return look;
    // The fills, their settings and the transparency come from the first filled child, the line from the first
    // child: what the single getters answer.
    constexpr LookMask kLineParts = LookMask::fromInt(unsigned(LookPart::LineStyle));
    const LookMask fillParts = childParts & ~kLineParts;
    if (fillParts) {
        if (const CPtr<CBaseDo> filled = FindFirstFilledChild())
            look.TakeFrom(filled->GetLook(fillParts, flags, reuse), fillParts);
    }
    if ((childParts & kLineParts) && !m_objects.empty() && m_objects.front())
        look.TakeFrom(m_objects.front()->GetLook(kLineParts, flags, reuse), kLineParts);
    return look;
}

void CContainerDo::ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags)
{
    OCChangeStamp::Bump();
    const LookMask parts = look.GetParts() & mask;
    const LookMask childParts = parts & ~kHolderLookParts;
    if (childParts) {
        const std::vector<CPtr<CBaseDo>> children = ChildrenSnapshot();
        for (int i = 0; i < static_cast<int>(children.size()); ++i) {
            const LookMask given = IsChildIncluded(i) ? childParts : childParts & ~kIncludedOnlyParts;
            if (children[i] && given)
                children[i]->ApplyLook(look, given, flags);
        }
    }
    const bool wasSolid = m_threeD.IsEnabled();
    CBaseDo::ApplyLook(look, parts & kHolderLookParts, flags);
    // Switching the solid switches the children's; an effect container's child keeps its own.
    if (parts.testFlag(LookPart::ThreeD) && m_threeD.IsEnabled() != wasSolid && !m_isEffectContainer)
        tellChildren3d(m_threeD.IsEnabled());
    if (parts.testFlag(LookPart::LineStyle))
        InvalidateCachedGeometry();
    if (parts & kRedrawnParts)
        InvalidateEffects();
}

void CContainerDo::AdjustShade(int percent)
{
    ForEachChild(ChildrenSnapshot(), [&](CBaseDo& c) { c.AdjustShade(percent); });
    InvalidateEffects();
}

unsigned CContainerDo::SetFlag(int bit, bool on)
{
    const unsigned mask = CBaseDo::SetFlag(bit, on);
    if (bit == kFlagLockedPosition)
        ForEachChild(ChildrenSnapshot(), [&](CBaseDo& c) { c.SetFlag(bit, on); });
    return mask;
}

const CBaseDo::CFill* CContainerDo::GetBrushFill(bool fromText, bool selectionOnly)
{
    const CPtr<CBaseDo> filled = FindFirstFilledChild();
    return filled ? filled->GetBrushFill(fromText, selectionOnly) : nullptr;
}

const CBaseDo::CFill* CContainerDo::GetPenFill()
{
    const CPtr<CBaseDo> filled = FindFirstFilledChild();
    return filled ? filled->GetPenFill() : nullptr;
}

void CContainerDo::SetChildrenFlag(bool on)
{
    m_cloneChildrenOnCopy = on;
    ForEachChild(ChildrenSnapshot(), [&](CBaseDo& c) {
        if (c.AsContainer())
            c.SetChildrenFlag(on);
    });
}

void CContainerDo::DrawContent(CRenderContextStack*)
{
}

void CContainerDo::Accept(CObjectVisitor& visitor)
{
    if (visitor.VisitsContainers())
        CBaseDo::Accept(visitor);
    visitor.VisitChildren(this);
}

void CContainerDo::AcceptEx(CObjectVisitor& visitor)
{
    if (visitor.VisitsContainers())
        CBaseDo::AcceptEx(visitor);
    visitor.VisitChildrenEx(this);
}

void CContainerDo::TransformEffects(const O2DLtGeneral& t)
{
    CBaseDo::TransformEffects(t);
    ForEachChild(ChildrenSnapshot(), [&](CBaseDo& c) { c.TransformEffects(t); });
}

void CContainerDo::AcceptAttributeVisitor(CAttributeVisitor& visitor)
{
    CBaseDo::AcceptAttributeVisitor(visitor);
    ForEachChild(ChildrenSnapshot(), [&](CBaseDo& c) { c.AcceptAttributeVisitor(visitor); });
}

void CContainerDo::RemapResources(CTextRoot* root)
{
    ForEachChild(ChildrenSnapshot(), [&](CBaseDo& c) { c.RemapResources(root); });
}

CDo3dBaseEffects* CContainerDo::Get3dEffects() { return &m_threeD; }
const CDo3dBaseEffects* CContainerDo::Get3dEffects() const { return &m_threeD; }

void CContainerDo::collect3dShapes(std::vector<CDo3dBaseEffects::Shape>& shapes, int resolution)
{
    for (const CPtr<CBaseDo>& child : ChildrenSnapshot()) {
        if (!child)
            continue;
        if (const CPtr<CContainerDo> inner = child->AsContainer(); inner && inner.get() != this) {
            inner->collect3dShapes(shapes, resolution);
            continue;
        }
        const CDo3dBaseEffects* effect = std::as_const(*child).Get3dEffects();
        if (!effect || !effect->IsEnabled())
            continue;
        // The child's outline is handed over when its bounds are worked out, its paint here.
        child->GetRenderBounds();
        child->Prepare3dEffects(resolution);
        shapes.push_back(effect->GetShape());
    }
}

void CContainerDo::Prepare3dEffects(int resolution)
{
    if (!m_threeD.IsEnabled())
        return;
    std::vector<CDo3dBaseEffects::Shape> shapes;
    collect3dShapes(shapes, resolution);
    m_threeD.SetChildShapes(shapes);
}

bool CContainerDo::Draw3dEffects(CRenderContextStack* stack)
{
    if (!m_threeD.IsShown())
        return false;
    Prepare3dEffects(0);
    return m_threeD.DrawEffect(stack);
}

void CContainerDo::tellChildren3d(bool on)
{
    ForEachChild(ChildrenSnapshot(), [on](CBaseDo& c) { c.Set3dEffectsEnabled(on); });
    if (!on)
        m_threeD.RemoveEffects();
}

int CContainerDo::Toggle3dEffects(CRect* rect, int value)
{
    const int result = CBaseDo::Toggle3dEffects(rect, value);
    ForEachChild(ChildrenSnapshot(), [&](CBaseDo& c) { c.Toggle3dEffects(rect, value); });
    return result;
}

void CContainerDo::NotifyConnectors(int code, void* data)
{
    CBaseDo::NotifyConnectors(code, data);
    ForEachChild(ChildrenSnapshot(), [&](CBaseDo& c) { c.NotifyConnectors(code, data); });
}

void CContainerDo::ClearID()
{
    CBaseDo::ClearID();
    ForEachChild(ChildrenSnapshot(), [](CBaseDo& c) { c.ClearID(); });
}

void CContainerDo::ClearAnimationID()
{
    CBaseDo::ClearAnimationID();
    ForEachChild(ChildrenSnapshot(), [](CBaseDo& c) { c.ClearAnimationID(); });
}

double CContainerDo::SetGamma(double gamma)
{
    const double old = CBaseDo::SetGamma(gamma);
    ForEachChild(ChildrenSnapshot(), [&](CBaseDo& c) { c.SetGamma(gamma); });
    return old;
}

CPtr<CContainerDo> CContainerDo::AsContainer()
{
    return CPtr<CContainerDo>(this);
}

// ---- Persistence ----

bool CContainerDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CBaseDo::GetProperties(node);
    WritePropertyList(node, "Objects", m_objects);
    if (node->WritesDefaults() || m_type != TypePlain)
        node->PutValue("Type", CVariant(qint32(m_type)));
    if (m_threeD.IsEnabled())
        m_threeD.WriteTo(node->PutChild("Effects3d"));
    return true;
}

bool CContainerDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CBaseDo::SetProperties(node);
    std::vector<CPtr<CBaseDo>> read;
    const bool hasList = node->GetChild("Objects") || node->ResetsMissing();
    if (hasList) {
        ReadObjectArrayProperty(node, "Objects", read);
        for (const CPtr<CBaseDo>& child : m_objects) {
            if (child && child->GetParentLink() == this)
                child->SetOwners(nullptr, nullptr);
        }
        // Elements that could not be read were reported by the reader; they leave no empty entries here.
        for (const CPtr<CBaseDo>& child : read)
            OC_VERIFY(child);
        std::erase(read, nullptr);
        m_objects = std::move(read);
    }
    CVariant value;
    qint32 type = 0;
    if (node->GetValue("Type", value) && value.ToInt32(type))
        m_type = type;
    else if (node->ResetsMissing())
        m_type = TypePlain;
    SetOwners(GetHost(), GetParentLink());
    RenumberChildren(-1);
    // Files without "Effects3d" leave the solid as it is (off for a new container).
    if (const IClassProperty* threeD = node->GetChild("Effects3d"))
        m_threeD.ReadFrom(threeD);
    if (m_threeD.IsEnabled() && !m_isEffectContainer)
        tellChildren3d(true);
    else
        m_threeD.RemoveEffects();
    return true;
}
