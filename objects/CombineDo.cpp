/*
 * Joins several filled shapes into one object whose closed outlines are handed out as a single
 * curve set. When ChildrenChanged finds only one shape, it appends a hidden rectangle around it.
 * GetCount and GetChild leave that rectangle out, while transforming, copying and saving work on
 * the full list and include it. ChildGeometryChanged refits the rectangle when the shape changes,
 * except while the combination itself is being transformed.
 */
#include "objects/CombineDo.h"

#include "objects/ContainerDo.h"
#include "objects/ObjectPropertyLists.h"
#include "objects/PolyCurveDo.h"
#include "objects/VReconnectGroup.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

OC_IMPLEMENT_DYNCREATE(CCombineDo, "CCombineDo")

CCombineDo::CCombineDo() = default;

// Children are shared and may outlive the combination, so their links back to it are cut first.
CCombineDo::~CCombineDo()
{
    ClearChildren();
}

QString CCombineDo::GetPopupMenuName() const
{
    return QStringLiteral("PopupMenu_Combine");
}

unsigned CCombineDo::GetPromptStringId() const
{
    return 32970;
}

QString CCombineDo::GetTypeName() const
{
    return LoadResString(236);
}

bool CCombineDo::IsShapeClosed() const
{
    return true;
}

void CCombineDo::Transform(const O2DLtGeneral& t)
{
    // While this is above zero, ChildGeometryChanged does not refit the hidden rectangle, which
    // the loop below transforms like any other child. A counter rather than a flag copes with
    // nested calls.
    ++m_transformDepth;
    CFilledDo::Transform(t);
    // Iterates over a copy, so the loop stays valid if a child's transform leads to a change in
    // the list.
    const std::vector<CPtr<CBaseDo>> children = m_children;
    SetMovingChildren(true);
    for (const CPtr<CBaseDo>& child : children) {
        if (child)
            child->Transform(t);
    }
    SetMovingChildren(false);
    --m_transformDepth;
}

void CCombineDo::GetCurves(O2DPolyPolyCurve& curves)
{
    O2DPolyPolyCurve collected;
    for (const CPtr<CBaseDo>& child : m_children) {
        if (dynamic_cast<CFilledDo*>(child.get()))
            child->GetCurves(collected);
    }
    // Open parts are passed on one by one, closed ones gathered and added last as one entry. A
    // closed part of 2 curves, an open part and a closed part of 1 curve give the open part, then
    // one entry of 3 curves.
    O2DPolyCurve closed;
    for (int i = 0; i < collected.GetSize(); ++i) {
        const O2DPolyCurve& part = collected.GetAt(i);
        if (!part.IsClosed()) {
            curves.Add(part);
            continue;
        }
        for (int j = 0; j < part.GetSize(); ++j)
            closed.Add(part.GetAt(j));
    }
    if (closed.GetSize() > 0)
        curves.Add(closed);
}

bool CCombineDo::IsEmpty()
{
    // A combination without children counts as empty, since all_of is true for an empty range.
    return std::all_of(m_children.begin(), m_children.end(),
                       [](const CPtr<CBaseDo>& child) { return !child || child->IsEmpty(); });
}

CTextAtt* CCombineDo::GetTextAtts()
{
    // The first child speaks for the whole combination; null when there is none.
    const CPtr<CBaseDo> first = GetChild(0);
    return first ? first->GetTextAtts() : nullptr;
}

const CTextAtt* CCombineDo::GetTextAttsConst() const
{
    const CPtr<const CBaseDo> first = GetChild(0);
    return first ? first->GetTextAttsConst() : nullptr;
}

unsigned CCombineDo::SetFlag(int bit, bool on)
{
    const unsigned mask = CFilledDo::SetFlag(bit, on);
    // Other flags stay on the combination itself; only the position lock is passed down to the
    // children.
    if (bit != kFlagLockedPosition)
        return mask;
    unsigned result = mask;
    for (const CPtr<CBaseDo>& child : m_children) {
        if (child)
            result = child->SetFlag(bit, on);
    }
    return result;
}

void CCombineDo::RemapResources(CTextRoot* root)
{
    CFilledDo::RemapResources(root);
    for (const CPtr<CBaseDo>& child : m_children) {
        if (child)
            child->RemapResources(root);
    }
}

void CCombineDo::SetChildrenFlag(bool on)
{
    // CopyFrom reads this: when on, the children are replaced by clones; when off, existing
    // children are updated in pairs. The setting is passed on to nested containers and
    // combinations.
    m_cloneChildrenOnCopy = on;
    for (const CPtr<CBaseDo>& child : m_children) {
        if (child && (child->AsContainer() || dynamic_cast<CCombineDo*>(child.get())))
            child->SetChildrenFlag(on);
    }
}

void CCombineDo::ClearChildren()
{
    for (const CPtr<CBaseDo>& child : m_children) {
        // A child that has meanwhile been given another parent keeps its links.
        if (child && child->GetParentLink() == this)
            child->SetOwners(nullptr, nullptr);
    }
    m_children.clear();
    m_hasHiddenFrame = 0;
}

// ---- Child list ----

int CCombineDo::GetCount() const
{
    return static_cast<int>(m_children.size()) - (m_hasHiddenFrame ? 1 : 0);
}

// Valid indices end at GetCount, so the hidden rectangle cannot be reached here: with one shape
// and the rectangle the list holds 2, the count is 1 and index 1 gives null.
CPtr<CBaseDo> CCombineDo::GetChild(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}

CPtr<const CBaseDo> CCombineDo::GetChild(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return CPtr<const CBaseDo>(m_children[static_cast<size_t>(index)].get());
}

// Accepts filled shapes only; null is refused as well. InsertAt's static_cast depends on this
// test.
bool CCombineDo::CanAdd(const CBaseDo* object) const
{
    return dynamic_cast<const CFilledDo*>(object) != nullptr;
}

CDoContainer* CCombineDo::GetParentContainer() const
{
    return dynamic_cast<CDoContainer*>(GetParent().get());
}

void CCombineDo::LinkChild(const CPtr<CBaseDo>& child)
{
    // Without a layer no owner links are kept, as in every container.
    if (CObjectHost* layer = GetHost())
        child->SetOwners(layer, this);
}

void CCombineDo::InsertAt(const CPtr<CBaseDo>& object, int, bool)
{
    if (!OC_VERIFY(object) || !CanAdd(object.get()))
        return;
    m_children.push_back(object);
    LinkChild(object);
    // The first shape gives the combination its attributes; later ones do not change them.
    if (m_children.size() == 1)
        CopyAttributesFrom(static_cast<CFilledDo*>(object.get()), false);
    InvalidateCachedGeometry();
}

void CCombineDo::RemoveAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_children.size()))
        return;
    // Holds a reference, so the child stays alive while it is unlinked and erased.
    const CPtr<CBaseDo> child = m_children[static_cast<size_t>(index)];
    if (child && child->GetParentLink() == this)
        child->SetOwners(nullptr, nullptr);
    m_children.erase(m_children.begin() + index);
    InvalidateCachedGeometry();
}

CRect CCombineDo::FrameAround(const CRect& r)
{
    CRect frame = r;
    // Adds a tenth of the size on every side: 1000 x 500 grows by 100 and 50 to 1200 x 600. With
    // integer division, a side shorter than 10 units gets no margin.
    frame.InflateRect(r.Width() / 10, r.Height() / 10);
    return frame;
}

void CCombineDo::AddHiddenFrame()
{
    O2DPolyCurve rect;
    // The bounds are taken before the rectangle joins the list, so it does not count towards its
    // own size.
    const CRect frame = FrameAround(GetBounds());
    rect.AddRect(frame);
    const CPtr<CBaseDo> shape = MakePtr<CPolyCurveDo>(rect);
    m_children.push_back(shape);
    LinkChild(shape);
    m_hasHiddenFrame = 1;
    InvalidateCachedGeometry();
}

void CCombineDo::ChildrenChanged()
{
    if (m_children.size() == 1 && !m_hasHiddenFrame)
        AddHiddenFrame();
    const bool locked = std::any_of(m_children.begin(), m_children.end(), [](const CPtr<CBaseDo>& child) {
        return child && child->HasFlag(kFlagLockedPosition);
    });
    // One locked child locks the combination, and SetFlag then locks all the other children too.
    // Nothing is unlocked here.
    if (locked)
        SetFlag(kFlagLockedPosition, true);
    InvalidateRotationCenter();
}

void CCombineDo::ChildGeometryChanged()
{
    // The hidden rectangle directly follows the single shape, so the shape is the front entry and
    // the rectangle is at index 1.
    if (m_hasHiddenFrame && m_transformDepth == 0 && m_children.size() >= 2 && m_children.front()) {
        const CPtr<CBaseDo> frame = m_children[1];
        if (frame)
            frame->FitToRect(FrameAround(m_children.front()->GetBounds()));
    }
    InvalidateRotationCenter();
}

// ---- Copying ----

void CCombineDo::CopyFrom(CBaseDo* other)
{
    if (!other || other == this)
        return;
    CFilledDo::CopyFrom(other);
    const auto* source = dynamic_cast<const CCombineDo*>(other);
    if (!source)
        return;
    if (!m_cloneChildrenOnCopy) {
        // Pairs children by index; a shorter list is only copied as far as it goes.
        OC_VERIFY(m_children.size() == source->m_children.size());
        const size_t n = std::min(m_children.size(), source->m_children.size());
        for (size_t i = 0; i < n; ++i) {
            if (m_children[i] && source->m_children[i])
                m_children[i]->CopyFrom(source->m_children[i].get());
        }
        // The flag is taken over only if every source child had a partner; otherwise the source's
        // last entry, its hidden rectangle, was not copied.
        m_hasHiddenFrame = source->m_hasHiddenFrame && n == source->m_children.size() ? source->m_hasHiddenFrame : 0;
        return;
    }
    ClearChildren();
    for (const CPtr<CBaseDo>& child : source->m_children) {
        if (CPtr<CBaseDo> copy = child ? child->Clone() : nullptr) {
            m_children.push_back(copy);
            LinkChild(copy);
        }
    }
    // Null children and failed clones are skipped above, so equal sizes show that nothing was
    // lost. Only then do the indices of both lists match, as the flag and the reconnecting
    // require.
    m_hasHiddenFrame = m_children.size() == source->m_children.size() ? source->m_hasHiddenFrame : 0;
    if (m_children.size() == source->m_children.size()) {
        CVReconnectGroup reconnect(m_children, source->m_children);
        reconnect.Run();
    }
    InvalidateCachedGeometry();
}

// ---- Persistence ----

bool CCombineDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CFilledDo::GetProperties(node);
    // Written so that a saved combination does not come back empty.
    WritePropertyList(node, "Objects", m_children);
    // The flag is left out when it is off, unless the node asks for defaults.
    if (node->WritesDefaults() || m_hasHiddenFrame)
        node->PutValue("HasHiddenFrame", CVariant(m_hasHiddenFrame != 0));
    return true;
}

bool CCombineDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CFilledDo::SetProperties(node);
    std::vector<CPtr<CBaseDo>> read;
    // Without an "Objects" entry the present children stay, unless the node resets missing values;
    // then they are cleared.
    if (node->GetChild("Objects") || node->ResetsMissing()) {
        ReadObjectArrayProperty(node, "Objects", read);
        ClearChildren();
        for (const CPtr<CBaseDo>& child : read) {
            // Entries that are null or not filled shapes are dropped, the same rule as in
            // InsertAt.
            if (child && CanAdd(child.get())) {
                m_children.push_back(child);
                LinkChild(child);
            }
        }
    }
    CVariant value;
    bool frame = false;
    if (node->GetValue("HasHiddenFrame", value) && value.ToBool(frame))
        m_hasHiddenFrame = frame ? 1 : 0;
    else if (node->ResetsMissing())
        m_hasHiddenFrame = 0;
    // The frame is the last of at least two children; anything else in a file is not trusted.
    if (m_children.size() < 2)
        m_hasHiddenFrame = 0;
    InvalidateCachedGeometry();
    return true;
}
