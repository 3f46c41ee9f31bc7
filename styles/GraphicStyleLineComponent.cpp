/*
 * Holds a line style, a line fill and a list of plain values, and moves them between a style and
 * an object's look. ApplyTo sets fill, alpha and blend mode on the look directly, then gathers the
 * remaining attributes in one line style and a bit mask saying which of them count. CaptureFrom
 * goes the other way through the setters, which also add to the mask. The line and the fill are
 * dereferenced without a test, so both pointers must stay non-null; they start as the "none"
 * objects.
 */
#include "styles/GraphicStyleLineComponent.h"

#include "platform/gdi/Fill.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleNone.h"
#include "styles/GraphicStyleObjectValue.h"
#include "styles/GraphicStyleTarget.h"
#include "styles/GraphicStyleValue.h"

#include <cmath>

using OrvexGDI::CFill;
using OrvexGDI::CLineStyle;

namespace LocalGraphicStyleLineComponent {

using C = CGraphicStyleLineComponent;
using LT = StyleValueType;
using LW = StyleWrite;

// Ids 7..17, and the line-style attribute each sets (0: not one of the line style's).
struct LineValue {
    StyleValueSpec spec;
    int lineMask;
};

// The entries must stay in id order, because GetValue, SetValue and ApplyTo index them by id -
// kFirstValue: kWidth is 9 and sits at 2. Alpha and blend mode carry no line mask, as the look
// takes them separately.
const LineValue kLineValues[] = {
    {{C::kAlpha, LT::Byte, 255, LW::UnlessDefault}, 0},
    {{C::kBlendMode, LT::Long, 0, LW::UnlessDefault, 0, 99}, 0},
    {{C::kWidth, LT::Real, 1000.0, LW::UnlessDefault}, CLineStyle::MaskWidth},
    {{C::kJoin, LT::Join, 0, LW::UnlessDefault}, CLineStyle::MaskJoin},
    {{C::kCap, LT::Cap, 0, LW::UnlessDefault}, CLineStyle::MaskCap},
    {{C::kMitre, LT::Real, 4.0, LW::UnlessDefault}, CLineStyle::MaskMitre},
    {{C::kScale, LT::Flag, 0, LW::WhenTrue}, CLineStyle::MaskScaleWithObject},
    {{C::kBehind, LT::Flag, 0, LW::WhenTrue}, CLineStyle::MaskBehindFill},
    {{C::kStart, LT::Long, 0, LW::UnlessDefault, 0, 1000}, CLineStyle::MaskStartEnd},
    {{C::kFinish, LT::Long, 0, LW::UnlessDefault, 0, 1000}, CLineStyle::MaskFinishEnd},
    {{C::kInnerEdge, LT::Flag, 0, LW::Always}, CLineStyle::MaskEdgeSide},
};
constexpr int kFirstValue = C::kAlpha;

// The kind, pattern, edge side and the kind's own settings: what "Line" itself carries.
constexpr int kLineKindMask = CLineStyle::MaskKind | CLineStyle::MaskPattern | CLineStyle::MaskEdgeSide |
                              CLineStyle::MaskOwnSettings;

} // namespace LocalGraphicStyleLineComponent

using namespace LocalGraphicStyleLineComponent;

CGraphicStyleLineComponent::CGraphicStyleLineComponent(CGraphicStyle* owner)
    : CGraphicStyleComponent(owner), m_line(std::make_unique<OrvexGDI::CLineStyleNone>()),
      m_lineFill(std::make_unique<OrvexGDI::CFillNone>())
{
    for (const LineValue& value : kLineValues)
        m_values.push_back(value.spec.def);
}

// Line and fill are cloned, so a copy shares neither with its source.
CGraphicStyleLineComponent::CGraphicStyleLineComponent(const CGraphicStyleLineComponent& other)
    : CGraphicStyleComponent(other), m_line(other.m_line->Clone()), m_lineFill(other.m_lineFill->Clone()),
      m_values(other.m_values)
{
}

CGraphicStyleLineComponent::~CGraphicStyleLineComponent() = default;

std::unique_ptr<CGraphicStyleComponent> CGraphicStyleLineComponent::Clone() const
{
    return std::unique_ptr<CGraphicStyleComponent>(new CGraphicStyleLineComponent(*this));
}

LookMask CGraphicStyleLineComponent::GetLookParts() const
{
    return LookPart::LineStyle | LookPart::PenFill | LookPart::PenAlpha | LookPart::PenBlendMode;
}

double CGraphicStyleLineComponent::GetValue(int id) const
{
    const int index = id - kFirstValue;
    // The line and the line fill, ids 5 and 6, give a negative index and so read as 0.
    return index >= 0 && index < int(m_values.size()) ? m_values[size_t(index)] : 0.0;
}

void CGraphicStyleLineComponent::SetValue(int id, double value)
{
    const int index = id - kFirstValue;
    if (index < 0 || index >= int(m_values.size()))
        return;
    m_values[size_t(index)] = HoldStyleValue(kLineValues[index].spec, value);
    AddToMask(id);
}

void CGraphicStyleLineComponent::SetLineStyle(const CLineStyle& style)
{
    m_line = style.Clone();
    AddToMask(kLine);
}

void CGraphicStyleLineComponent::SetLineFill(const CFill& fill, const CRect& source)
{
    // The fill is kept relative to the default control rectangle, whatever the size of the object
    // it came from; ApplyTo fits it back to the bounds of its target.
    m_lineFill = FitStyleFill(fill, CFill::GetDefaultControlRect(), source);
    AddToMask(kLineFill);
}

void CGraphicStyleLineComponent::ApplyTo(GraphicStyleTarget& target) const
{
    CObjectLook& look = target.look;
    if (IsInMask(kLineFill)) {
        // A fill of the "none" kind reaches the look as a null pointer.
        look.SetPenFill(m_lineFill->IsNone() ? nullptr
                                             : std::shared_ptr<const CFill>(FitStyleFill(
                                                   *m_lineFill, target.bounds, CFill::GetDefaultControlRect())));
        target.changed |= LookPart::PenFill;
    }
    if (IsInMask(kAlpha)) {
        look.SetPenAlpha(int(GetValue(kAlpha)));
        target.changed |= LookPart::PenAlpha;
    }
    if (IsInMask(kBlendMode)) {
        look.SetPenBlendMode(int(GetValue(kBlendMode)));
        target.changed |= LookPart::PenBlendMode;
    }
    // One line style carries every masked attribute; the look hands it to each object under that mask.
    const CLineStyle* current = look.GetLineStyle();
    // Starts with the bits of the line itself; the loop below adds one bit per masked attribute.
    // If only kCap is masked, the mask ends as MaskCap.
    int lineMask = IsInMask(kLine) ? kLineKindMask : 0;
    std::unique_ptr<CLineStyle> line = m_line->Clone();
    // Without a line on the look and without one from the style, width, cap and the like have
    // nothing to apply to. Fill, alpha and blend mode are already set by then.
    if (!current && !lineMask)
        return;
    // The clone carries the style's edge side, so the object's own replaces it until the code
    // below decides otherwise.
    line->SetEdgeSide(current ? current->GetEdgeSide() : CLineStyle::EdgeCentre);
    // Stops before kInnerEdge, whose effect depends on whether the line is an edge line at all.
    for (int id = kWidth; id <= kFinish; ++id) {
        if (!IsInMask(id))
            continue;
        const double v = GetValue(id);
        switch (id) {
        case kWidth: line->SetWidth(v); break;
        case kJoin: line->SetJoin(int(v)); break;
        case kCap: line->SetCap(int(v)); break;
        case kMitre: line->SetMitre(int(std::lround(v))); break;
        case kScale: line->SetScaleWithObject(v != 0.0); break;
        case kBehind: line->SetBehindFill(v != 0.0); break;
        case kStart: line->SetStartLineEnd(int(v)); break;
        case kFinish: line->SetFinishLineEnd(int(v)); break;
        }
        lineMask |= kLineValues[id - kFirstValue].lineMask;
    }
    // The inner edge moves a line drawn on one side to the other; a centred line stays centred.
    const bool edge = IsInMask(kLine) ? m_line->IsEdge() : (current && current->IsEdge());
    if (IsInMask(kInnerEdge) && edge) {
        line->SetEdgeSide(GetValue(kInnerEdge) != 0.0 ? CLineStyle::EdgeInner : CLineStyle::EdgeOuter);
        lineMask |= CLineStyle::MaskEdgeSide;
    } else if (IsInMask(kLine)) {
        line->SetEdgeSide(m_line->GetEdgeSide());
    }
    // Reached with no bits when, for example, only kInnerEdge is masked and the object's line is
    // centred.
    if (!lineMask)
        return;
    look.SetLineStyle(std::shared_ptr<const CLineStyle>(std::move(line)), lineMask);
    target.changed |= LookPart::LineStyle;
}

void CGraphicStyleLineComponent::CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source)
{
    const CObjectLook& look = source.look;
    // An object without a pen fill gives no fill, alpha or blend mode, even when the set asks for
    // them. The look's own alpha and blend mode come before those of the fill.
    if (const CFill* fill = look.GetPenFill()) {
        if (IsInPropertyMask(kLineFill, set))
            SetLineFill(*fill, source.bounds);
        if (IsInPropertyMask(kAlpha, set))
            SetValue(kAlpha, look.Has(LookPart::PenAlpha) ? look.GetPenAlpha() : fill->GetAlpha());
        if (IsInPropertyMask(kBlendMode, set))
            SetValue(kBlendMode, look.Has(LookPart::PenBlendMode) ? look.GetPenBlendMode() : fill->GetBlendMode());
    }
    const CLineStyle* line = look.GetLineStyle();
    if (!line)
        return;
    if (IsInPropertyMask(kLine, set))
        SetLineStyle(*line);
    // Starts at kWidth, so the order must follow the ids from 9 to 17; kInnerEdge is the ninth
    // entry.
    const double read[] = {line->GetWidth(), double(line->GetJoin()), double(line->GetCap()),
                           double(line->GetMitre()), line->IsScaleWithObject() ? 1.0 : 0.0,
                           line->IsBehindFill() ? 1.0 : 0.0, double(line->GetStartLineEnd()),
                           double(line->GetFinishLineEnd()), line->IsAlignInner() ? 1.0 : 0.0};
    for (int id = kWidth; id <= kInnerEdge; ++id) {
        if (IsInPropertyMask(id, set))
            SetValue(id, read[id - kWidth]);
    }
}

void CGraphicStyleLineComponent::UpdateMaskFromEnable()
{
    // A line with alpha 0 counts as off, just like no line. The loop covers ids 5 to 16 and leaves
    // kInnerEdge as it was.
    const bool on = !m_line->IsNone() && GetValue(kAlpha) != 0.0;
    for (int id = kLine; id <= kFinish; ++id)
        SetInMask(id, on);
}

void CGraphicStyleLineComponent::GetProperties(IClassProperty* node) const
{
    if (IsInMask(kLine))
        WriteStyleObject(node, kLine, m_line.get());
    if (IsInMask(kLineFill))
        WriteStyleObject(node, kLineFill, m_lineFill.get());
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (IsInMask(kLineValues[i].spec.id))
            WriteStyleValue(node, kLineValues[i].spec, m_values[i]);
    }
}

void CGraphicStyleLineComponent::SetProperties(IClassProperty* node)
{
    ReadStyleObject<CLineStyle>(node, kLine, m_line);
    // The test accepts a fill only if it is not a transparency.
    ReadStyleObject<CFill>(node, kLineFill, m_lineFill, [](const CFill& fill) { return !fill.IsTransparency(); });
    // The mask must already be loaded, since it is passed along with each value.
    for (size_t i = 0; i < m_values.size(); ++i)
        ReadStyleValue(node, kLineValues[i].spec, m_values[i], IsInMask(kLineValues[i].spec.id));
}
