/*
 * Carries an object's fill, fill alpha, blend mode and transparency between a look, a style and
 * the style's stored properties. Capturing goes mostly through the setters, which fit fills from
 * the source bounds onto the default control rectangle and add the value's id to the mask.
 * Applying runs the other way, fitting each masked fill from that rectangle onto the target's
 * bounds and recording the changed look parts. The mask also decides what is written to storage.
 */
#include "styles/GraphicStyleFillComponent.h"

#include "platform/gdi/Fill.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/TransparencyNone.h"
#include "styles/GraphicStyleObjectValue.h"
#include "styles/GraphicStyleTarget.h"
#include "styles/GraphicStyleValue.h"

#include <algorithm>

using OrvexGDI::CFill;

namespace LocalGraphicStyleFillComponent {

const StyleValueSpec kAlphaSpec{CGraphicStyleFillComponent::kAlpha, StyleValueType::Byte, 255, StyleWrite::UnlessDefault};
const StyleValueSpec kBlendSpec{CGraphicStyleFillComponent::kBlendMode, StyleValueType::Long, 0,
                                StyleWrite::UnlessDefault, 0, 99};

// The look's form of a fill: none paints nothing.
std::shared_ptr<const CFill> ForLook(const CFill& fill, const CRect& bounds)
{
    // Null is passed on to the look, so a masked fill of none clears the target's fill instead of
    // leaving the old one.
    if (fill.IsNone())
        return nullptr;
    return FitStyleFill(fill, bounds, CFill::GetDefaultControlRect());
}

} // namespace LocalGraphicStyleFillComponent

using namespace LocalGraphicStyleFillComponent;

// Both pointers start as "none" objects and must never become null, because copying and
// UpdateMaskFromEnable dereference them without a test.
CGraphicStyleFillComponent::CGraphicStyleFillComponent(CGraphicStyle* owner)
    : CGraphicStyleComponent(owner), m_fill(std::make_unique<OrvexGDI::CFillNone>()),
      m_transparency(std::make_unique<OrvexGDI::CTransparencyNone>())
{
}

// Each copy owns its fills, so both are cloned; changing one component's fill leaves the other's
// alone.
CGraphicStyleFillComponent::CGraphicStyleFillComponent(const CGraphicStyleFillComponent& other)
    : CGraphicStyleComponent(other), m_fill(other.m_fill->Clone()), m_alpha(other.m_alpha),
      m_blendMode(other.m_blendMode), m_transparency(other.m_transparency->Clone())
{
}

CGraphicStyleFillComponent::~CGraphicStyleFillComponent() = default;

std::unique_ptr<CGraphicStyleComponent> CGraphicStyleFillComponent::Clone() const
{
    // The copy constructor is private, out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<CGraphicStyleComponent>(new CGraphicStyleFillComponent(*this));
}

LookMask CGraphicStyleFillComponent::GetLookParts() const
{
    return LookPart::BrushFill | LookPart::BrushAlpha | LookPart::BrushBlendMode | LookPart::Transparency;
}

void CGraphicStyleFillComponent::SetFill(const CFill& fill, const CRect& source)
{
    // The destination rectangle comes second and the origin third, the reverse of the roles they
    // have in ForLook.
    m_fill = FitStyleFill(fill, CFill::GetDefaultControlRect(), source);
    AddToMask(kFill);
}

void CGraphicStyleFillComponent::SetTransparency(const CFill& transparency, const CRect& source)
{
    m_transparency = FitStyleFill(transparency, CFill::GetDefaultControlRect(), source);
    AddToMask(kTransparency);
}

void CGraphicStyleFillComponent::SetAlpha(int alpha)
{
    // Out-of-range values are held to the nearest end: 300 becomes 255 and -5 becomes 0.
    m_alpha = std::clamp(alpha, 0, 255);
    AddToMask(kAlpha);
}

void CGraphicStyleFillComponent::SetBlendMode(int mode)
{
    m_blendMode = mode;
    AddToMask(kBlendMode);
}

// Parts whose id is not masked stay untouched in the look and are not reported in target.changed.
void CGraphicStyleFillComponent::ApplyTo(GraphicStyleTarget& target) const
{
    CObjectLook& look = target.look;
    if (IsInMask(kFill)) {
        look.SetBrushFill(ForLook(*m_fill, target.bounds));
        target.changed |= LookPart::BrushFill;
    }
    if (IsInMask(kAlpha)) {
        look.SetBrushAlpha(m_alpha);
        target.changed |= LookPart::BrushAlpha;
    }
    if (IsInMask(kBlendMode)) {
        look.SetBrushBlendMode(m_blendMode);
        target.changed |= LookPart::BrushBlendMode;
    }
    if (IsInMask(kTransparency)) {
        look.SetTransparency(ForLook(*m_transparency, target.bounds));
        target.changed |= LookPart::Transparency;
    }
}

// Without a brush fill in the look, the fill, alpha and blend mode keep both their values and
// their mask bits, even if set asks for them. The transparency is taken independently of that.
void CGraphicStyleFillComponent::CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source)
{
    const CObjectLook& look = source.look;
    if (const CFill* fill = look.GetBrushFill()) {
        if (IsInPropertyMask(kFill, set))
            SetFill(*fill, source.bounds);
        // An alpha held by the look itself wins over the one inside the fill; the blend mode below
        // follows the same order.
        if (IsInPropertyMask(kAlpha, set))
            SetAlpha(look.Has(LookPart::BrushAlpha) ? look.GetBrushAlpha() : fill->GetAlpha());
        if (IsInPropertyMask(kBlendMode, set)) {
            m_blendMode = look.Has(LookPart::BrushBlendMode) ? look.GetBrushBlendMode() : fill->GetBlendMode();
            AddToMask(kBlendMode);
        }
    }
    if (const CFill* transparency = look.GetTransparency(); transparency && IsInPropertyMask(kTransparency, set))
        SetTransparency(*transparency, source.bounds);
}

void CGraphicStyleFillComponent::UpdateMaskFromEnable()
{
    // A single answer serves all four ids: a solid fill with alpha 0 unmasks the transparency too.
    // The loop relies on the ids being consecutive, 1 to 4.
    const bool on = !m_fill->IsNone() && m_alpha != 0;
    for (int id = kFill; id <= kTransparency; ++id)
        SetInMask(id, on);
}

void CGraphicStyleFillComponent::GetProperties(IClassProperty* node) const
{
    if (IsInMask(kFill))
        WriteStyleObject(node, kFill, m_fill.get());
    if (IsInMask(kAlpha))
        WriteStyleValue(node, kAlphaSpec, m_alpha);
    if (IsInMask(kBlendMode))
        WriteStyleValue(node, kBlendSpec, m_blendMode);
    if (IsInMask(kTransparency))
        WriteStyleObject(node, kTransparency, m_transparency.get());
}

void CGraphicStyleFillComponent::SetProperties(IClassProperty* node)
{
    // ReadStyleValue works on a double, so the int member goes through a local that starts with
    // the current value.
    double alpha = m_alpha;
    ReadStyleValue(node, kAlphaSpec, alpha, IsInMask(kAlpha));
    m_alpha = int(alpha);
    // Fills and transparencies share the type CFill, so the predicate is what tells the two apart
    // for each id.
    ReadStyleObject<CFill>(node, kFill, m_fill, [](const CFill& fill) { return !fill.IsTransparency(); });
    ReadStyleObject<CFill>(node, kTransparency, m_transparency,
                           [](const CFill& fill) { return fill.IsTransparency(); });
    double blend = m_blendMode;
    ReadStyleValue(node, kBlendSpec, blend, IsInMask(kBlendMode));
    m_blendMode = int(blend);
}
