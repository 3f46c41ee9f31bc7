/*
 * Keeps the values of three style kinds as read and writes them back, using one class for all of
 * them. The kind number selects a row of kKinds, which fixes the id range that reading, masking
 * and setting are confined to.
 */
#include "styles/GraphicStyleStoredComponent.h"

namespace LocalGraphicStyleStoredComponent {

struct KindIds {
    int kind, first, last, enableId;
};

// Each row holds the kind, its first and last id and the id of its switch; 0 means that the kind
// has no switch.
constexpr KindIds kKinds[] = {{3, 18, 24, 0}, {14, 109, 190, 109}, {15, 191, 219, 191}};

const KindIds& IdsOf(int kind)
{
    for (const KindIds& ids : kKinds) {
        if (ids.kind == kind)
            return ids;
    }
    // An unknown kind falls back to the text row, so m_kind then becomes 3.
    return kKinds[0];
}

} // namespace LocalGraphicStyleStoredComponent

using namespace LocalGraphicStyleStoredComponent;

CGraphicStyleStoredComponent::CGraphicStyleStoredComponent(CGraphicStyle* owner, int kind)
    : CGraphicStyleComponent(owner), m_kind(IdsOf(kind).kind), m_first(IdsOf(kind).first), m_last(IdsOf(kind).last)
{
}

std::unique_ptr<CGraphicStyleComponent> CGraphicStyleStoredComponent::Clone() const
{
    return std::unique_ptr<CGraphicStyleComponent>(new CGraphicStyleStoredComponent(*this));
}

void CGraphicStyleStoredComponent::UpdateMaskFromEnable()
{
    // Nothing is captured into these kinds, so a style made from an object does not set them; the text kind
    // has no switch and keeps what the mask holds.
    const int enableId = IdsOf(m_kind).enableId;
    if (!enableId)
        return;
    // A switch that was never stored counts as off, which takes the whole range, for example 191
    // to 219, out of the mask; the values themselves stay.
    const bool on = m_values.GetFlag(enableId).value_or(false);
    for (int id = m_first; id <= m_last; ++id)
        SetInMask(id, on);
}

void CGraphicStyleStoredComponent::GetProperties(IClassProperty* node) const
{
    m_values.Write(node, [this](int id) { return IsInMask(id); });
}

void CGraphicStyleStoredComponent::SetProperties(IClassProperty* node) { m_values.Read(node, m_first, m_last); }

void CGraphicStyleStoredComponent::SetStoredValue(int id, const CVariant& value)
{
    // An id of another kind is ignored, leaving both the values and the mask untouched.
    if (id < m_first || id > m_last)
        return;
    m_values.SetValue(id, value);
    AddToMask(id);
}
