#include "attributes/FillSharedBitmapHq.h"

#include "attributes/TransparencySharedBitmap.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/win/RectExtent.h"

#include <cmath>

namespace {

constexpr const char* kRect = "Rect";
constexpr const char* kTransform = "Transform";
constexpr const char* kPlain = "Plain";

bool SameAtIntegers(const O2DDblPoint& a, const O2DDblPoint& b)
{
    return std::lround(a.x) == std::lround(b.x) && std::lround(a.y) == std::lround(b.y);
}

} // namespace

OC_IMPLEMENT_DYNCREATE(CFillSharedBitmapHq, "CFillSharedBitmapHq")

bool ReadTransformProperty(IClassProperty* node, QAnyStringView key, O2DLtGeneral& transform)
{
    CVariant value;
    if (!node || !node->GetValue(key, value))
        return false;
    const std::optional<O2DLtGeneral> read = O2DLtGeneral::FromVariant(value);
    if (!read)
        return false;
    transform = *read;
    return true;
}

CFillSharedBitmapHq::CFillSharedBitmapHq() = default;

CFillSharedBitmapHq::CFillSharedBitmapHq(const CSharedBitmapRef& bitmap) : CFillSharedBitmap(bitmap) {}

CFillSharedBitmapHq::CFillSharedBitmapHq(const CFillSharedBitmapHq& other) = default;

CFillSharedBitmapHq::~CFillSharedBitmapHq() = default;

std::unique_ptr<CFill> CFillSharedBitmapHq::Clone() const { return std::make_unique<CFillSharedBitmapHq>(*this); }

void CFillSharedBitmapHq::SetTilingControls(const O2DDblPoint& origin, const O2DDblPoint& xEdge,
                                            const O2DDblPoint& yEdge)
{
    const std::vector<O2DDblPoint> current = GetControlsForTiling();
    if (current.size() < 3 || !SameAtIntegers(origin, current[0]) || !SameAtIntegers(xEdge, current[1])
        || !SameAtIntegers(yEdge, current[2]))
        m_plain = false;
    SetControlsForTiling(origin, xEdge, yEdge);
}

bool CFillSharedBitmapHq::IsReadyToDraw() const
{
    return m_plain && !GetGradientRecolour() && !WantInvertedTiling();
}

bool CFillSharedBitmapHq::UsesAlphaOf(const CFill* transparency) const
{
    const auto* shared = dynamic_cast<const CTransparencySharedBitmap*>(transparency);
    return shared && shared->GetUseAlpha() && shared->GetSharedBitmap() == GetSharedBitmap();
}

void CFillSharedBitmapHq::Transform(const O2DLtBase& t)
{
    m_transform += t;
    CFillSharedBitmap::Transform(t);
}

bool CFillSharedBitmapHq::IsSameFill(const CFill* other) const
{
    const auto* hq = dynamic_cast<const CFillSharedBitmapHq*>(other);
    return hq && m_rect == hq->m_rect && m_transform == hq->m_transform && m_plain == hq->m_plain
           && CFillSharedBitmap::IsSameFill(other);
}

bool CFillSharedBitmapHq::GetProperties(IClassProperty* node)
{
    if (!CFillSharedBitmap::GetProperties(node))
        return false;
    const bool all = node->WritesDefaults();
    if (!m_rect.IsRectEmpty() || all)
        node->PutValue(kRect, static_cast<const RECT&>(m_rect));
    if (!m_transform.IsIdentity() || all)
        node->PutValue(kTransform, m_transform.ToVariant());
    if (!m_plain || all)
        node->PutValue(kPlain, m_plain);
    return true;
}

bool CFillSharedBitmapHq::SetProperties(IClassProperty* node)
{
    if (!CFillSharedBitmap::SetProperties(node))
        return false;
    const bool reset = node->ResetsMissing();
    CVariant value;
    RECT rect{};
    if (node->GetValue(kRect, value) && value.ToRect(rect) && HasInt32Extent(rect))
        m_rect = CRect(rect);
    else if (reset)
        m_rect = CRect();
    if (!ReadTransformProperty(node, kTransform, m_transform) && reset)
        m_transform.SetToIdentity();
    value = CVariant();
    if (!(node->GetValue(kPlain, value) && value.ToBool(m_plain)) && reset)
        m_plain = true;
    // Moved tiling controls were stored with the fill: only a plain fill takes its controls from Rect.
    if (m_plain && !m_rect.IsRectEmpty())
        SetDefaultControls(m_rect);
    return true;
}
