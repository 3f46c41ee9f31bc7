/*
 * Remembers where an object sits and puts it back there later. Record reads the object's parent,
 * host, stacking index and fills; Restore uses the index to insert it into the parent container
 * or, without a parent, into the layer. The two list functions do the same for a whole container,
 * and they depend on the positions staying in the order in which they were recorded.
 */
#include "objects/ObjectPosition.h"

#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/DoContainer.h"
#include "objects/FilledDo.h"
#include "objects/ObjectHost.h"
#include "platform/gdi/Fill.h"
#include "platform/kernel/Verify.h"

namespace {

// A missing fill stays null; otherwise the record owns its own clone.
std::unique_ptr<OrvexGDI::CFill> cloneOf(const OrvexGDI::CFill* fill)
{
    return fill ? fill->Clone() : nullptr;
}

} // namespace

CObjectPosition::CObjectPosition(const CPtr<CBaseDo>& object)
{
    Record(object);
}

// Names a place without an object: the index stays -1 and Restore does nothing until Record
// supplies one.
CObjectPosition::CObjectPosition(CObjectHost* layer, const CPtr<CBaseDo>& parent) : m_layer(layer), m_parent(parent) {}

CObjectPosition::CObjectPosition(const CPtr<CBaseDo>& object, CObjectHost* layer, const CPtr<CBaseDo>& parent)
    : m_layer(layer), m_parent(parent)
{
    // Record replaces the layer and parent given here with the object's own, so they last only
    // when the object is null.
    Record(object);
}

CObjectPosition::CObjectPosition(const O2DLtGeneral& transform, const CPtr<CBaseDo>& object, CObjectHost* layer,
                                 const CPtr<CBaseDo>& parent)
    : CObjectPosition(object, layer, parent)
{
    m_transform = transform;
}

// Clones the fills, since each record owns its own, but shares the object, layer and parent. The
// reference-count base is started afresh, so the copy does not take over the source's count.
CObjectPosition::CObjectPosition(const CObjectPosition& other)
    : Kernel::CRefCount(), m_index(other.m_index), m_object(other.m_object), m_layer(other.m_layer),
      m_parent(other.m_parent), m_transparency(cloneOf(other.m_transparency.get())), m_transform(other.m_transform),
      m_brushFill(cloneOf(other.m_brushFill.get())), m_penFill(cloneOf(other.m_penFill.get()))
{
}

// Defined here because the owned fills can only be destroyed where CFill is a complete type.
CObjectPosition::~CObjectPosition() = default;

CLayer* CObjectPosition::GetLayer() const
{
    return m_layer ? m_layer->GetHostLayer() : nullptr;
}

CPtr<CObjectPosition> CObjectPosition::ForTransform(const O2DLtGeneral& transform, const CPtr<CBaseDo>& object)
{
    CPtr<CObjectPosition> record = MakePtr<CObjectPosition>(object ? object->GetHost() : nullptr,
                                                           object ? object->GetParent() : CPtr<CBaseDo>());
    // Filled in by hand, because Record would clone the fills.
    record->m_object = object;
    record->m_index = object ? object->GetZOrder() : -1;
    record->m_transform = transform;
    return record;
}

void CObjectPosition::Record(const CPtr<CBaseDo>& object)
{
    m_object = object;
    if (!object)
        return;
    m_parent = object->GetParent();
    m_layer = object->GetHost();
    m_index = object->GetZOrder();
    auto* filled = dynamic_cast<CFilledDo*>(object.get());
    if (!filled)
        return;
    m_transparency = cloneOf(filled->GetTransparency());
    m_brushFill = cloneOf(filled->GetBrushFill(false, false));
    m_penFill = cloneOf(filled->GetPenFill());
}

void CObjectPosition::Restore(bool reattach)
{
    if (!m_object)
        return;
    // A child of a container records a host as well, so the parent must be tested first; only an
    // object without one goes back into the layer's own list.
    if (m_parent) {
        CPtr<CContainerDo> container = m_parent->AsContainer();
        if (!OC_VERIFY(container))
            return;
        // In a container of 3 children, index 1 is used as it is, while -1 or 5 appends at 3.
        const bool append = m_index < 0 || m_index >= container->GetCount();
        container->InsertChildAt(m_object, append ? container->GetCount() : m_index);
        if (reattach)
            container->RelinkChildren();
        m_object->SetOwners(m_parent->GetHost(), m_parent.get());
        return;
    }
    if (!OC_VERIFY(m_layer))
        return;
    if (m_index < 0 || m_index >= m_layer->GetObjectCount())
        m_layer->AddObject(m_object);
    else
        m_layer->InsertObject(m_object, m_index, false);
    if (reattach)
        m_layer->ReattachObjects();
}

void RecordObjectPositions(CDoContainer& container, ObjectPositionList& positions)
{
    for (int i = 0; i < container.GetCount(); ++i) {
        const CPtr<CBaseDo> object = container.GetChild(i);
        if (!object)
            continue;
        positions.push_back(
            MakePtr<CObjectPosition>(object, object->GetHost(), object->GetParent()));
    }
}

void ApplyObjectPositions(const ObjectPositionList& positions, bool restore)
{
    // Going forwards matters. With A and C taken out of A B C D, A returns at 0 and C then fits at
    // 2; backwards, C would be appended after D.
    for (const CPtr<CObjectPosition>& position : positions) {
        if (!position || !position->GetObject())
            continue;
        if (restore)
            position->Restore(false);
        position->GetObject()->ApplyPosition(*position);
    }
}
