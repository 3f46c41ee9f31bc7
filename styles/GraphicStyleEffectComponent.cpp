/*
 * Moves the values of one layer effect kind between an effect in a look, the component and the
 * style's property node. A static table per kind binds each plain value to an id, a default, a
 * write rule and the effect's getter and setter, and m_values runs parallel to that list, so one
 * index serves both. Pictures, fills, lights and the bump curve have no plain value; they are kept
 * by id as child objects in m_objects. Apply, capture, write and read each handle the plain values
 * first and the objects after them. The owner's mask decides what is applied and written, and
 * capture and the setters add to it.
 */
#include "styles/GraphicStyleEffectComponent.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "platform/raster/PhongBevelEffect.h"
#include "platform/raster/Texture3D.h"
#include "platform/gdi/FillLinear.h"
#include "styles/GradientComponentHelper.h"
#include "styles/GraphicStyleEffectTable.h"
#include "styles/GraphicStyleTarget.h"
#include "styles/GraphicStyleValue.h"

#include <cmath>

namespace LocalGraphicStyleEffectComponent {

using ET = StyleValueType;
using EW = StyleWrite;

// The expression names the cast effect x. An effect of another class reads as 0.0, so a binding
// can be called on a plain CLayerEffect reference without a check by the caller.
#define STYLE_GET(Type, expr)                                                                                      \
    [](const CLayerEffect& e) -> double {                                                                          \
        const auto* x = dynamic_cast<const Type*>(&e);                                                             \
        return x ? double(expr) : 0.0;                                                                             \
    }
// The call names the cast effect x and the new number v. An effect of another class is left
// untouched.
#define STYLE_SET(Type, call)                                                                                      \
    [](CLayerEffect& e, double v) {                                                                                \
        if (auto* x = dynamic_cast<Type*>(&e))                                                                     \
            x->call;                                                                                               \
    }

GraphicStyleEffectBinding Enable(int id, EW write)
{
    // The flag travels as a double: 0.0 is off and any other number is on.
    return {{id, ET::Flag, 0.0, write}, STYLE_GET(CLayerEffect, x->IsEnabled()),
            STYLE_SET(CLayerEffect, SetEnabled(v != 0.0))};
}
GraphicStyleEffectBinding Blend(int id, double def)
{
    return {{id, ET::Blend, def, EW::UnlessDefault}, STYLE_GET(CLayerEffect, x->GetBlendMode()),
            STYLE_SET(CLayerEffect, SetBlendMode(int(v)))};
}
GraphicStyleEffectBinding Opacity(int id, EW write, double def = 255)
{
    // The default is 255 unless the caller gives another, as the bevel does with 189.
    return {{id, ET::Int, def, write}, STYLE_GET(CLayerEffect, x->GetOpacity()),
            STYLE_SET(CLayerEffect, SetOpacity(int(v)))};
}
GraphicStyleEffectBinding Colour(int id, double def)
{
    // A double holds each 32-bit COLORREF exactly, so carrying a colour as one loses no bits.
    return {{id, ET::Colour, def, EW::UnlessDefault}, STYLE_GET(CLayerEffect, x->GetColour()),
            STYLE_SET(CLayerEffect, SetColour(COLORREF(v)))};
}
GraphicStyleEffectBinding Radius(int id)
{
    return {{id, ET::Real, 5.0, EW::UnlessDefault}, STYLE_GET(CBlurredAlphaEffect, x->GetRadius()),
            STYLE_SET(CBlurredAlphaEffect, SetRadius(v))};
}
GraphicStyleEffectBinding Intensity(int id)
{
    // The setter takes a whole number, so a held 1.6 reaches the effect as 2.
    return {{id, ET::Real, 1.0, EW::UnlessDefault}, STYLE_GET(CBlurredAlphaEffect, x->GetIntensity()),
            STYLE_SET(CBlurredAlphaEffect, SetIntensity(int(std::lround(v))))};
}
// Builds the thirteen values of a shadow, counted from its first id: 26 to 38 for the drop shadow,
// 39 to 51 for the inner one. The order of the returned list is also the order in which values are
// applied and written, so the two lists below are arranged separately.
std::vector<GraphicStyleEffectBinding> Shadow(int first, bool inner)
{
    // Distance and intensity get their ids further down, because the two kinds of shadow number
    // them the other way round.
    const GraphicStyleEffectBinding distance{{0, ET::Real, 5.0, EW::UnlessDefault},
                                             STYLE_GET(CShadowEffect, x->GetDistance()),
                                             STYLE_SET(CShadowEffect, SetDistance(v))};
    const GraphicStyleEffectBinding angle{{first + 6, ET::Real, 0.0, EW::UnlessDefault},
                                          STYLE_GET(CShadowEffect, x->GetAngle()),
                                          STYLE_SET(CShadowEffect, SetAngle(v))};
    // A negative lock in the effect is captured as 0, so the style never takes a negative one from
    // it.
    const GraphicStyleEffectBinding lock{{first + 8, ET::Long, 0.0, EW::UnlessDefault, 0, 3},
                                         STYLE_GET(CShadowEffect, x->GetLock() < 0 ? 0 : x->GetLock()),
                                         STYLE_SET(CShadowEffect, SetLock(int(v)))};
    // The macros' lambdas capture nothing, so they cannot be told at run time which member to use.
    // Each case therefore has its own getter and setter: 0 is the X scale, 1 the Y scale, 2 the X
    // shear and any other number the Y shear.
    const auto part = [](int id, double def, int which) -> GraphicStyleEffectBinding {
        switch (which) {
        case 0: return {{id, ET::Real, def, EW::UnlessDefault}, STYLE_GET(CShadowEffect, x->GetScaleX()),
                        STYLE_SET(CShadowEffect, SetScaleX(v))};
        case 1: return {{id, ET::Real, def, EW::UnlessDefault}, STYLE_GET(CShadowEffect, x->GetScaleY()),
                        STYLE_SET(CShadowEffect, SetScaleY(v))};
        case 2: return {{id, ET::Real, def, EW::UnlessDefault}, STYLE_GET(CShadowEffect, x->GetShearX()),
                        STYLE_SET(CShadowEffect, SetShearX(v))};
        default: return {{id, ET::Real, def, EW::UnlessDefault}, STYLE_GET(CShadowEffect, x->GetShearY()),
                         STYLE_SET(CShadowEffect, SetShearY(v))};
        }
    };
    GraphicStyleEffectBinding distanceAt = distance;
    GraphicStyleEffectBinding intensityAt = Intensity(0);
    if (!inner) {
        // For the drop shadow, with first at 26, distance is 30 and intensity 31, and the scales
        // (35, 36) come before the shears (37, 38).
        distanceAt.spec.id = first + 4;
        intensityAt.spec.id = first + 5;
        return {Enable(first, EW::Always), Blend(first + 1, 1), Opacity(first + 2, EW::Always), Radius(first + 3),
                distanceAt, intensityAt, angle, Colour(first + 7, 0), lock,
                part(first + 9, 1.0, 0), part(first + 10, 1.0, 1), part(first + 11, 0.0, 2),
                part(first + 12, 0.0, 3)};
    }
    // The inner shadow's file names its distance "Intensity" and its intensity "Distance", and its scales and
    // shears one place apart; files hold them so, and so does every reader.
    distanceAt.spec.id = first + 5;
    // With first at 39, distance is 44 and intensity 43, the X shear is 48, the scales are 49 and
    // 50, and the Y shear is 51. Putting these in the drop shadow's order would swap values in
    // files already written.
    intensityAt.spec.id = first + 4;
    return {Enable(first, EW::Always), distanceAt, intensityAt, angle, Colour(first + 7, 0),
            part(first + 10, 1.0, 0), part(first + 11, 1.0, 1), part(first + 9, 0.0, 2),
            part(first + 12, 0.0, 3), Blend(first + 1, 1), Opacity(first + 2, EW::Always), Radius(first + 3),
            lock};
}

// Both glows share six values, and the inner one adds its position as a seventh: 52 to 57 for the
// outer glow, 58 to 64 for the inner.
std::vector<GraphicStyleEffectBinding> Glow(int first, bool inner)
{
    std::vector<GraphicStyleEffectBinding> values{Enable(first, EW::Always), Intensity(first + 4),
                                                  Colour(first + 5, 0), Blend(first + 1, 4),
                                                  Opacity(first + 2, EW::Always), Radius(first + 3)};
    // The editor lists the position as Centre (0) then Edge (1).
    if (inner)
        values.push_back({{first + 6, ET::Flag, 0.0, EW::Always}, STYLE_GET(CInnerGlowEffect, x->IsEdge()),
                          STYLE_SET(CInnerGlowEffect, SetEdge(v != 0.0))});
    return values;
}

// Built on the first call and unchanged afterwards, so components can hold a plain pointer to a
// row. In each row the enable id is also the first id, and the ranges follow one another from 26
// to 190 without a gap or an overlap. A range may be wider than its list of values: the outline
// lists 65 to 75, which leaves 76 to 78 for its objects. A new value needs both a free id inside
// its row's range and a binding.
const std::vector<GraphicStyleEffectTable>& Tables()
{
    static const std::vector<GraphicStyleEffectTable> tables = {
        {5, LayerEffectKind::DropShadow, 26, 26, 38, Shadow(26, false)},
        {6, LayerEffectKind::InnerShadow, 39, 39, 51, Shadow(39, true)},
        {7, LayerEffectKind::OuterGlow, 52, 52, 57, Glow(52, false)},
        {8, LayerEffectKind::InnerGlow, 58, 58, 64, Glow(58, true)},
        {9, LayerEffectKind::Outline, 65, 65, 78,
         {Enable(65, EW::Always), Blend(66, 0), Opacity(67, EW::UnlessDefault),
          {{68, ET::Real, 5.0, EW::UnlessDefault}, STYLE_GET(CStrokeEffect, x->GetWidth()),
           STYLE_SET(CStrokeEffect, SetWidth(v))},
          {{69, ET::Long, 0.0, EW::UnlessDefault, 0, 2}, STYLE_GET(CStrokeEffect, x->GetAlignment()),
           STYLE_SET(CStrokeEffect, SetAlignment(int(v)))},
          // Solid, the five gradient kinds, then pattern, as the editor lists them.
          {{70, ET::Long, 0.0, EW::UnlessDefault, 0, 6}, STYLE_GET(CStrokeEffect, x->GetFillType()),
           STYLE_SET(CStrokeEffect, SetFillType(int(v)))},
          Colour(71, 0),
          {{72, ET::Flag, 0.0, EW::Always}, STYLE_GET(CStrokeEffect, x->IsReversed()),
           STYLE_SET(CStrokeEffect, SetReversed(v != 0.0))},
          {{73, ET::Flag, 1.0, EW::Always}, STYLE_GET(CStrokeEffect, x->HasTransparency()),
           STYLE_SET(CStrokeEffect, SetHasTransparency(v != 0.0))},
          {{75, ET::Real, 0.0, EW::UnlessDefault}, STYLE_GET(CStrokeEffect, x->GetAngle()),
           STYLE_SET(CStrokeEffect, SetAngle(v))},
          {{74, ET::Real, 1.0, EW::UnlessDefault}, STYLE_GET(CStrokeEffect, x->GetScale()),
           STYLE_SET(CStrokeEffect, SetScale(v))}}},
        {10, LayerEffectKind::BevelEmboss, 79, 79, 91,
         {Enable(79, EW::WhenTrue),
          {{80, ET::Blend, 4.0, EW::UnlessDefault}, STYLE_GET(CBevelEmbossEffect, x->GetHighlightBlendMode()),
           STYLE_SET(CBevelEmbossEffect, SetHighlightBlendMode(int(v)))},
          {{81, ET::Int, 189.0, EW::UnlessDefault}, STYLE_GET(CBevelEmbossEffect, x->GetHighlightOpacity()),
           STYLE_SET(CBevelEmbossEffect, SetHighlightOpacity(int(v)))},
          // The effect lights its raised side in its own colour and shades the other in its shadow colour.
          Colour(82, 0xFFFFFF), Blend(83, 1), Opacity(84, EW::UnlessDefault, 189),
          {{85, ET::Colour, 0.0, EW::UnlessDefault}, STYLE_GET(CLightingEffect, x->GetShadowColour()),
           STYLE_SET(CLightingEffect, SetShadowColour(COLORREF(v)))},
          {{86, ET::Real, 5.0, EW::UnlessDefault}, STYLE_GET(CLightingEffect, x->GetSize()),
           STYLE_SET(CLightingEffect, SetSize(v))},
          {{87, ET::Real, 5.0, EW::UnlessDefault}, STYLE_GET(CLightingEffect, x->GetDepth()),
           STYLE_SET(CLightingEffect, SetDepth(int(std::lround(v))))},
          {{88, ET::Real, 0.0, EW::UnlessDefault}, STYLE_GET(CBevelEmbossEffect, x->GetSoften()),
           STYLE_SET(CBevelEmbossEffect, SetSoften(v))},
          // Outer bevel, inner bevel, emboss and pillow emboss.
          {{89, ET::Long, 1.0, EW::UnlessDefault, 0, 3}, STYLE_GET(CBevelEmbossEffect, x->GetStyle()),
           STYLE_SET(CBevelEmbossEffect, SetStyle(int(v)))},
          {{90, ET::Real, 0.0, EW::UnlessDefault}, STYLE_GET(CLightingEffect, x->GetLightAngle()),
           STYLE_SET(CLightingEffect, SetLightAngle(v))},
          {{91, ET::Real, 0.0, EW::UnlessDefault}, STYLE_GET(CLightingEffect, x->GetElevation()),
           STYLE_SET(CLightingEffect, SetElevation(v))}}},
        {11, LayerEffectKind::ColourFill, 92, 92, 95,
         {Enable(92, EW::WhenTrue), Blend(93, 0), Opacity(94, EW::Always), Colour(95, 0xFFFFFF)}},
        {12, LayerEffectKind::Feather, 96, 96, 98,
         {Enable(96, EW::WhenTrue), Opacity(97, EW::UnlessDefault), Radius(98)}},
        {13, LayerEffectKind::Blur, 99, 99, 108,
         {Enable(99, EW::WhenTrue), Opacity(100, EW::UnlessDefault), Radius(101),
          // Gaussian, zoom, radial and motion.
          {{102, ET::Long, 0.0, EW::UnlessDefault, 0, 3}, STYLE_GET(CBlurEffect, x->GetType()),
           STYLE_SET(CBlurEffect, SetType(int(v)))},
          {{103, ET::Flag, 0.0, EW::WhenTrue}, STYLE_GET(CBlurEffect, x->IsClipped()),
           STYLE_SET(CBlurEffect, SetClipped(v != 0.0))},
          {{104, ET::Real, 0.0, EW::UnlessDefault}, STYLE_GET(CBlurEffect, x->GetAngle()),
           STYLE_SET(CBlurEffect, SetAngle(v))},
          {{105, ET::Real, 0.0, EW::UnlessDefault}, STYLE_GET(CBlurEffect, x->GetDistance()),
           STYLE_SET(CBlurEffect, SetDistance(v))},
          {{106, ET::Real, 0.0, EW::UnlessDefault}, STYLE_GET(CBlurEffect, x->GetIntensity()),
           STYLE_SET(CBlurEffect, SetIntensity(v))},
          {{107, ET::Real, 0.0, EW::UnlessDefault}, STYLE_GET(CBlurEffect, x->GetXPos()),
           STYLE_SET(CBlurEffect, SetXPos(v))},
          {{108, ET::Real, 0.0, EW::UnlessDefault}, STYLE_GET(CBlurEffect, x->GetYPos()),
           STYLE_SET(CBlurEffect, SetYPos(v))}}},
        {14, LayerEffectKind::ThreeD, 109, 109, 190, ThreeDEffectValues()},
    };
    return tables;
}

#undef STYLE_GET
#undef STYLE_SET

// Returns null for a kind outside 5 to 14; both callers handle that.
const GraphicStyleEffectTable* EffectTableOf(int kind)
{
    for (const GraphicStyleEffectTable& table : Tables()) {
        if (table.kind == kind)
            return &table;
    }
    return nullptr;
}

} // namespace LocalGraphicStyleEffectComponent

using namespace LocalGraphicStyleEffectComponent;

CGraphicStyleEffectComponent::CGraphicStyleEffectComponent(CGraphicStyle* owner, int kind)
    : CGraphicStyleComponent(owner), m_table(EffectTableOf(kind))
{
    // An unknown kind becomes a drop shadow, so m_table is not null from here on and the other
    // methods use it unchecked. GetKind then reports 5, not the number that was asked for.
    if (!m_table)
        m_table = EffectTableOf(5);
    // The defaults go in directly and not through SetValue, which would mask each id in the owner.
    for (const GraphicStyleEffectBinding& value : m_table->values)
        m_values.push_back(value.spec.def);
}

CGraphicStyleEffectComponent::~CGraphicStyleEffectComponent() = default;

std::unique_ptr<CGraphicStyleComponent> CGraphicStyleEffectComponent::Clone() const
{
    return std::unique_ptr<CGraphicStyleComponent>(new CGraphicStyleEffectComponent(*this));
}

int CGraphicStyleEffectComponent::GetKind() const { return m_table->kind; }

std::pair<int, int> CGraphicStyleEffectComponent::IdRange(int kind)
{
    const GraphicStyleEffectTable* table = EffectTableOf(kind);
    // The range 0 to -1 is empty, so a loop from first to last does not run for an unknown kind.
    return table ? std::pair(table->firstId, table->lastId) : std::pair(0, -1);
}

// The result is -1 both for an id of another kind and for one of this kind's objects. Methods that
// need to tell the two apart also compare the id with the row's range.
int CGraphicStyleEffectComponent::IndexOf(int id) const
{
    for (size_t i = 0; i < m_table->values.size(); ++i) {
        if (m_table->values[i].spec.id == id)
            return int(i);
    }
    return -1;
}

double CGraphicStyleEffectComponent::GetValue(int id) const
{
    const int index = IndexOf(id);
    // An id without a plain value reads as 0.0, which looks the same as a flag that is off.
    return index < 0 ? 0.0 : m_values[size_t(index)];
}

void CGraphicStyleEffectComponent::SetValue(int id, double value)
{
    const int index = IndexOf(id);
    if (index < 0)
        return;
    // Captured numbers go through HoldStyleValue as well, so a value is held by the same rule
    // whether it was set or read from an effect.
    m_values[size_t(index)] = HoldStyleValue(m_table->values[size_t(index)].spec, value);
    AddToMask(id);
}

void CGraphicStyleEffectComponent::ApplyTo(GraphicStyleTarget& target) const
{
    if (!target.look.Has(LookPart::LayerEffects))
        return;
    // Looks for something to apply before asking the target for its effects. A style with nothing
    // of this kind in its mask thus leaves the look unmarked, and a masked value without a setter
    // does not count, as it could change nothing.
    bool any = false;
    for (const GraphicStyleEffectBinding& value : m_table->values)
        any = any || (value.set && IsInMask(value.spec.id));
    // The objects have no binding, so the loop above cannot see them. An object id missing from
    // these lists would not be applied when it is the only one masked.
    if (GetKind() == 14)
        for (int id : {kBumpPictureId, kPatternPictureId, kReflectionPictureId, kPointLightsId, kPatternGradientId,
                       kPatternTransparencyId, kBumpCurveId})
            any = any || IsInMask(id);
    if (GetKind() == kOutlineKind)
        for (int id : {kOutlinePatternId, kOutlineGradientId, kOutlineTransparencyId})
            any = any || IsInMask(id);
    if (!any)
        return;
    CLayerEffect* effect = target.Effects().GetEffect(int(m_table->effect));
    if (!effect)
        return;
    // Values outside the mask are passed over, so the effect keeps its own for them.
    for (size_t i = 0; i < m_values.size(); ++i) {
        const GraphicStyleEffectBinding& value = m_table->values[i];
        if (value.set && IsInMask(value.spec.id))
            value.set(*effect, m_values[i]);
    }
    // The objects go on after the plain values. The effect's class picks the step, and the step
    // itself checks the kind again.
    if (auto* stroke = dynamic_cast<CStrokeEffect*>(effect))
        ApplyOutlineObjects(*stroke);
    if (auto* relief = dynamic_cast<CPhongBevelEffect*>(effect)) {
        relief->EnsureCorrectPhongShading();
        ApplyReliefObjects(*relief);
        // A relief is lit by its point lights: an empty list of the style's still leaves one.
        relief->EnsureCorrectPhongShading();
    }
    target.changed |= LookPart::LayerEffects;
}

void CGraphicStyleEffectComponent::ApplyOutlineObjects(CStrokeEffect& stroke) const
{
    if (GetKind() != kOutlineKind)
        return;
    // SetKeptBitmap also masks an id whose picture it removes. Such an id reaches the effect here
    // as a null pattern, where an unmasked one would leave the effect's pattern alone.
    if (IsInMask(kOutlinePatternId))
        stroke.SetPattern(GetKeptBitmap(kOutlinePatternId));
    const bool colours = IsInMask(kOutlineGradientId);
    const bool transparencies = IsInMask(kOutlineTransparencyId);
    if (!colours && !transparencies)
        return;
    // Works on a copy of the effect's gradient and hands the result of one step to the next, so
    // with both ids masked the transparencies are added to the gradient that already has the
    // style's colours. The effect sees only the finished gradient.
    CStrokeGradient gradient = *stroke.GetGradient();
    if (colours) {
        // A masked colour ramp that cannot be read gives way to a default linear fill. A
        // transparency ramp that cannot be read is skipped instead, and the gradient stays as it
        // was.
        const std::unique_ptr<OrvexGDI::CFill> kept = GetKeptFill(kOutlineGradientId);
        const OrvexGDI::CFillLinear fallback;
        // The cast gives both arms the same base type, so ramp refers to the fill itself and no
        // copy is made. Both fills must therefore outlive the call below.
        const OrvexGDI::CFill& ramp = kept ? *kept : static_cast<const OrvexGDI::CFill&>(fallback);
        gradient = CGradientComponentHelper::MakeEffectGradient(gradient, ramp, true);
    }
    // The style's transparency ramp goes on only together with its has-transparency flag.
    if (transparencies && GetValue(kOutlineHasTransparencyId) != 0.0)
        if (const std::unique_ptr<OrvexGDI::CFill> kept = GetKeptFill(kOutlineTransparencyId))
            gradient = CGradientComponentHelper::MakeEffectGradient(gradient, *kept, false);
    stroke.SetGradient(std::move(gradient));
}

void CGraphicStyleEffectComponent::CaptureOutlineObjects(const PropertyMask& set, const CStrokeEffect& stroke)
{
    if (GetKind() != kOutlineKind)
        return;
    // An effect without a pattern is captured too: SetKeptBitmap then drops the kept picture and
    // masks the id, so the style stands for having no pattern.
    if (IsInPropertyMask(kOutlinePatternId, set))
        SetKeptBitmap(kOutlinePatternId, stroke.GetPattern());
    if (IsInPropertyMask(kOutlineGradientId, set)) {
        // When no colour ramp can be made, a default linear fill is kept in its place, so the id
        // is masked either way.
        std::unique_ptr<OrvexGDI::CFillLinear> ramp = CGradientComponentHelper::MakeLinearFill(stroke.GetGradient(), true);
        if (!ramp)
            ramp = std::make_unique<OrvexGDI::CFillLinear>();
        SetKeptFill(kOutlineGradientId, ramp.get());
    }
    // CaptureFrom may already have masked this id through the has-transparency flag. If no ramp
    // can be made, the fill kept earlier stays, and if there is none, applying leaves the effect's
    // transparencies alone.
    if (IsInPropertyMask(kOutlineTransparencyId, set))
        if (const auto ramp = CGradientComponentHelper::MakeLinearFill(stroke.GetGradient(), false))
            SetKeptFill(kOutlineTransparencyId, ramp.get());
}

void CGraphicStyleEffectComponent::ApplyReliefObjects(CPhongBevelEffect& relief) const
{
    if (GetKind() != 14)
        return;
    if (IsInMask(kBumpPictureId))
        relief.SetBumpBitmap(GetKeptBitmap(kBumpPictureId));
    if (IsInMask(kPatternPictureId))
        relief.SetTextureBitmap(GetKeptBitmap(kPatternPictureId));
    if (IsInMask(kReflectionPictureId))
        relief.SetReflectionBitmap(GetKeptBitmap(kReflectionPictureId));
    if (IsInMask(kPointLightsId))
        relief.SetLights(GetPointLights());
    // The curve and the linear flag go on as one gradient. Only the curve's id decides whether
    // that happens: the flag is taken from the held values whatever its own mask bit says.
    if (IsInMask(kBumpCurveId))
        relief.GetBumpTexture().SetGradient(
            CGradientComponentHelper::MakeBumpGradient(GetBumpCurve(), GetValue(kBumpLinearId) != 0.0));
    const bool colours = IsInMask(kPatternGradientId), transparencies = IsInMask(kPatternTransparencyId);
    if (!colours && !transparencies)
        return;
    // The copy starts from the relief's own gradient, so with one id masked the other ramp is not
    // taken from the style.
    C3DGradient gradient = relief.GetPatternTexture().GetGradient();
    if (colours) {
        const std::unique_ptr<OrvexGDI::CFill> kept = GetKeptFill(kPatternGradientId);
        const OrvexGDI::CFillLinear fallback;
        const OrvexGDI::CFill& ramp = kept ? *kept : static_cast<const OrvexGDI::CFill&>(fallback);
        gradient = CGradientComponentHelper::MakeEffectGradient(gradient, ramp, true);
    }
    // Unlike the outline's, this transparency ramp waits for no flag.
    if (transparencies)
        if (const std::unique_ptr<OrvexGDI::CFill> kept = GetKeptFill(kPatternTransparencyId))
            gradient = CGradientComponentHelper::MakeEffectGradient(gradient, *kept, false);
    relief.GetPatternTexture().SetGradient(gradient);
}

void CGraphicStyleEffectComponent::CaptureReliefObjects(const PropertyMask& set, const CPhongBevelEffect& relief)
{
    if (GetKind() != 14)
        return;
    const std::pair<int, const CPtr<OrvexGDI::CLtBitmap>*> pictures[] = {
        {kBumpPictureId, &relief.GetBumpBitmap()},
        {kPatternPictureId, &relief.GetTextureBitmap()},
        {kReflectionPictureId, &relief.GetReflectionBitmap()}};
    // A picture the relief does not have is skipped, so the kept one and its mask bit stay as they
    // were. The outline's pattern differs: its absence is captured as a choice.
    for (const auto& [id, picture] : pictures) {
        if (IsInPropertyMask(id, set) && *picture)
            SetKeptBitmap(id, picture->get());
    }
    if (IsInPropertyMask(kPointLightsId, set))
        SetPointLights(relief.GetLights());
    // A curve with fewer than two points is turned away by SetBumpCurve, and the id is then not
    // masked here.
    if (IsInPropertyMask(kBumpCurveId, set))
        SetBumpCurve(CGradientComponentHelper::MakeBumpCurve(relief.GetBumpTexture().GetGradient()));
    const C3DGradient& gradient = relief.GetPatternTexture().GetGradient();
    // Both ramps come from the same gradient: true asks for its colours, false for its
    // transparencies. One that cannot be made leaves its kept fill and mask bit alone.
    for (const auto& [id, colour] : {std::pair{kPatternGradientId, true}, std::pair{kPatternTransparencyId, false}})
        if (IsInPropertyMask(id, set))
            if (const auto ramp = CGradientComponentHelper::MakeLinearFill(gradient, colour))
                SetKeptFill(id, ramp.get());
}

bool CGraphicStyleEffectComponent::IsPictureId(int id) const
{
    // The outline's pattern is recognised by range and not by kind. As the ranges in the tables do
    // not overlap, only one kind can pass, and an id that has a plain value is refused.
    if (id == kOutlinePatternId)
        return IndexOf(id) < 0 && id >= m_table->firstId && id <= m_table->lastId;
    return GetKind() == 14 && (id == kBumpPictureId || id == kPatternPictureId || id == kReflectionPictureId);
}

CPtr<OrvexGDI::CLtBitmap> CGraphicStyleEffectComponent::GetKeptBitmap(int id) const
{
    CPtr<OrvexGDI::CLtBitmap> picture;
    if (!IsPictureId(id))
        return picture;
    // The picture stays null unless the callback sets it, so callers must expect null for an id
    // with nothing readable. Of the pictures, only the bump picture comes back with its alpha as
    // read.
    m_objects.ReadChild(id, [&picture](IClassProperty* node) {
        picture = CPtr<OrvexGDI::CLtBitmap>(ReadChildObject<OrvexGDI::CLtBitmap>(node, ChildWithoutClass::Quiet));
    });
    // The pattern and reflection pictures are laid on opaque, whatever alpha a file gave them.
    if (picture && id != kBumpPictureId)
        picture->SetAlphaToValue(255);
    return picture;
}

CPtr<OrvexGDI::CLtBitmap> CGraphicStyleEffectComponent::GetBumpPattern() const { return GetKeptBitmap(kBumpPictureId); }
CPtr<OrvexGDI::CLtBitmap> CGraphicStyleEffectComponent::GetPattern() const { return GetKeptBitmap(kPatternPictureId); }
CPtr<OrvexGDI::CLtBitmap> CGraphicStyleEffectComponent::GetReflectionMap() const
{
    return GetKeptBitmap(kReflectionPictureId);
}

void CGraphicStyleEffectComponent::SetKeptBitmap(int id, const OrvexGDI::CLtBitmap* picture)
{
    if (!IsPictureId(id))
        return;
    // Having no picture is a choice of the style, so the id is masked after the child is removed.
    // Without the mask bit, applying would leave the effect's old picture in place.
    if (!picture || !picture->IsValid()) {
        m_objects.RemoveChild(id);
        AddToMask(id);
        return;
    }
    // The depth change below edits a picture in place, so it is done on clones and the caller's
    // picture is not touched.
    CPtr<OrvexGDI::CLtBitmap> kept = picture->Clone();
    // Another depth becomes an opaque 32-bit picture; a conversion that fails keeps the picture as it is.
    if (kept && kept->GetBitsPerPixel() != 32) {
        // Converts a second clone, so a conversion that fails part way cannot spoil the first. A
        // 24-bit picture ends up as 32-bit with alpha 255, while one that is 32-bit already skips
        // this step and keeps its alpha.
        CPtr<OrvexGDI::CLtBitmap> converted = picture->Clone();
        if (converted && converted->SetColourDepth(32)) {
            converted->SetAlphaToValue(255);
            kept = converted;
        }
    }
    // If the clone fails, the picture kept before and its mask bit both stay.
    if (!kept)
        return;
    m_objects.PutChild(id, [&kept](IClassProperty* node) {
        node->PutObject(kept.get(), kept->GetOutputRuntimeClassName());
    });
    AddToMask(id);
}

void CGraphicStyleEffectComponent::CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source)
{
    if (!source.look.Has(LookPart::LayerEffects))
        return;
    const CLayerEffect* effect = source.Effects().GetEffect(int(m_table->effect));
    // Without the effect there is nothing to read, so the held values and the mask stay as they
    // were.
    if (!effect)
        return;
    // Capture only adds to the mask: an id outside the set keeps both its value and its bit.
    for (size_t i = 0; i < m_values.size(); ++i) {
        const GraphicStyleEffectBinding& value = m_table->values[i];
        // A value the effect does not hold is the style's own: there is nothing to read.
        if (!value.get || !IsInPropertyMask(value.spec.id, set) || (value.has && !value.has(*effect)))
            continue;
        m_values[i] = HoldStyleValue(value.spec, value.get(*effect));
        // The outline's has-transparency flag is read to decide whether the captured transparency ramp goes
        // on; it is the ramp that is masked, and the flag's own mask stays as it was.
        AddToMask(GetKind() == kOutlineKind && value.spec.id == kOutlineHasTransparencyId ? kOutlineTransparencyId
                                                                                         : value.spec.id);
    }
    // The objects are read after the plain values, under the same set of ids.
    if (const auto* stroke = dynamic_cast<const CStrokeEffect*>(effect))
        CaptureOutlineObjects(set, *stroke);
    if (const auto* relief = dynamic_cast<const CPhongBevelEffect*>(effect))
        CaptureReliefObjects(set, *relief);
}

// The enable flag switches the kind's whole range, objects and the flag's own id included: a drop
// shadow that is on masks 26 to 38, and one that is off clears them all. This replaces the single
// bits that capture or the setters left, so calling it later discards a finer choice.
void CGraphicStyleEffectComponent::UpdateMaskFromEnable()
{
    const bool on = GetValue(m_table->enableId) != 0.0;
    for (int id = m_table->firstId; id <= m_table->lastId; ++id)
        SetInMask(id, on);
}

void CGraphicStyleEffectComponent::GetProperties(IClassProperty* node) const
{
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (IsInMask(m_table->values[i].spec.id))
            WriteStyleValue(node, m_table->values[i].spec, m_values[i]);
    }
    // The objects are chosen by the same mask as the plain values, through the predicate.
    m_objects.Write(node, [this](int id) { return IsInMask(id); });
}

void CGraphicStyleEffectComponent::SetProperties(IClassProperty* node)
{
    // Each value is read, masked or not, but its mask bit goes along with it. The style's mask
    // therefore has to be in place before this call, which does not set it.
    for (size_t i = 0; i < m_values.size(); ++i)
        ReadStyleValue(node, m_table->values[i].spec, m_values[i], IsInMask(m_table->values[i].spec.id));
    // The ids the table lacks are the kind's objects.
    for (int id = m_table->firstId; id <= m_table->lastId; ++id) {
        // For the outline these are 76 to 78. An id that does have a plain value was read above
        // and must not be read again as an object.
        if (IndexOf(id) < 0)
            m_objects.Read(node, id, id, IsInMask(id));
    }
}

CPointLightArray CGraphicStyleEffectComponent::GetPointLights() const
{
    CPointLightArray lights;
    // Other kinds, and a relief with no lights kept, give an empty list.
    if (GetKind() == 14)
        m_objects.ReadChild(kPointLightsId, [&lights](IClassProperty* node) { ReadPointLights(node, lights); });
    return lights;
}

void CGraphicStyleEffectComponent::SetPointLights(const CPointLightArray& lights)
{
    if (GetKind() != 14)
        return;
    // An empty list is stored and masked like any other; the child is not removed for it.
    m_objects.PutChild(kPointLightsId, [&lights](IClassProperty* node) { WritePointLights(node, lights); });
    AddToMask(kPointLightsId);
}

std::unique_ptr<OrvexGDI::CFill> CGraphicStyleEffectComponent::GetKeptFill(int id) const
{
    std::unique_ptr<OrvexGDI::CFill> fill;
    // An id with a plain value has no object, so it is refused before the lookup.
    if (IndexOf(id) >= 0)
        return fill;
    m_objects.ReadChild(id, [&fill](IClassProperty* node) {
        fill.reset(ReadChildObject<OrvexGDI::CFill>(node, ChildWithoutClass::Quiet));
    });
    return fill;
}

void CGraphicStyleEffectComponent::SetKeptFill(int id, const OrvexGDI::CFill* fill)
{
    // Also checks the range, so a fill cannot be stored under another kind's id, where it would
    // set a mask bit that belongs to a different component.
    if (IndexOf(id) >= 0 || id < m_table->firstId || id > m_table->lastId)
        return;
    // A null fill removes the child but still masks the id. On applying, a colour ramp then
    // becomes the default linear fill, and a transparency ramp is skipped.
    if (!fill) {
        m_objects.RemoveChild(id);
    } else {
        const std::unique_ptr<OrvexGDI::CFill> copy = fill->Clone();
        m_objects.PutChild(id, [&copy](IClassProperty* node) { node->PutObject(copy.get(), copy->GetOutputRuntimeClassName()); });
    }
    AddToMask(id);
}

O2DDblCurve CGraphicStyleEffectComponent::GetBumpCurve() const
{
    O2DDblCurve curve;
    std::unique_ptr<O2DDblCurve> kept;
    if (GetKind() == 14)
        m_objects.ReadChild(kBumpCurveId, [&kept](IClassProperty* node) {
            kept.reset(ReadChildObject<O2DDblCurve>(node, ChildWithoutClass::Quiet));
        });
    // A curve needs two points to be of use. With fewer, or none kept, the result is the straight
    // line from (0, 0) to (1, 255), which gives 127.5 at 0.5, so callers need no check of their
    // own.
    if (kept && kept->GetPointCount() >= 2)
        return *kept;
    curve.StartCurve(O2DDblPoint(0.0, 0.0));
    curve.AddLine(O2DDblPoint(1.0, 255.0));
    return curve;
}

void CGraphicStyleEffectComponent::SetBumpCurve(const O2DDblCurve& curve)
{
    // A curve that GetBumpCurve would pass over is not stored. The kept curve and the mask bit
    // stay as they were, so a short one cannot displace a usable one.
    if (GetKind() != 14 || curve.GetPointCount() < 2)
        return;
    O2DDblCurve copy(curve);
    m_objects.PutChild(kBumpCurveId, [&copy](IClassProperty* node) { node->PutObject(&copy, copy.GetOutputRuntimeClassName()); });
    AddToMask(kBumpCurveId);
}
