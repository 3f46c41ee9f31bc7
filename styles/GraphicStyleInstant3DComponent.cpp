/*
 * Keeps the 3D settings of a style as numbers, two profiles and a set of lights, each under an id
 * that the mask switches on or off. CaptureFrom fills them from an object's parameter block and
 * ApplyTo lays the masked ones over another object's block. GetProperties and SetProperties store
 * and load them, leaving out defaults, so the mask must be in place before SetProperties runs: it
 * decides what a missing value means. The table kSpecs drives construction, storing and loading.
 */
#include "styles/GraphicStyleInstant3DComponent.h"

#include "attributes/ThreeDBlock.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "styles/GraphicStyleTarget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace LocalGraphicStyleInstant3DComponent {

constexpr int kEnableId = 191;
constexpr int kBevelTypeId = 192;
constexpr int kLatheCurveId = 196;
constexpr double kDegree = std::numbers::pi / 180.0;

// How a plain value is kept: a flag, a number kept as it is when a resetting node lacks it (the bevel type and
// the texture mapping), an integer, or an angle in radians.
enum class Kind { Flag, Keep, Int, Angle };

struct Spec {
    int id;
    Kind kind;
    double def;
    // What a resetting node that lacks the value gives.
    double reset;
};

// One entry per id from 191 to 211, in order and without gaps, since SpecOf finds an entry by
// subtraction. The entry of 196 only holds the place, as the lathe curve is kept as a profile.
// Default and reset value can differ: a missing 204 reads as 45 when masked, but as 0 when
// unmasked in a resetting node.
constexpr Spec kSpecs[] = {
    {191, Kind::Flag, 0, 0},   {192, Kind::Keep, 1, 1},   {193, Kind::Int, 0, 0},    {194, Kind::Int, 0, 0},
    {195, Kind::Int, 0, 0},    {196, Kind::Int, 0, 0},    {197, Kind::Int, 0, 0},    {198, Kind::Int, 0, 0},
    {199, Kind::Keep, 0, 0},   {200, Kind::Keep, 0, 0},   {201, Kind::Flag, 0, 0},   {202, Kind::Flag, 0, 0},
    {203, Kind::Flag, 0, 0},   {204, Kind::Int, 45, 0},   {205, Kind::Angle, 20 * kDegree, 0},
    {206, Kind::Angle, 30 * kDegree, 0},                  {207, Kind::Angle, 0, 0},  {208, Kind::Int, 80, 80},
    {209, Kind::Int, 80, 80},  {210, Kind::Int, 60, 60},  {211, Kind::Int, 20, 20},
};

// The id must lie in 191..211, as nothing is checked here; 204 gives entry 13.
const Spec& SpecOf(int id) { return kSpecs[id - CGraphicStyleInstant3DComponent::kFirstId]; }

// Tells whether an id has a number in m_values that callers may use; 196 is in the range but
// stands for a profile.
bool IsPlain(int id) { return id >= CGraphicStyleInstant3DComponent::kFirstId && id <= 211 && id != kLatheCurveId; }

QString BevelCurveName() { return GraphicStyleProperty::Name(kBevelTypeId) + QStringLiteral("_Curve"); }

// Leaves out a value that ReadValue restores by itself, unless the node asks for defaults too.
// Flags are compared with off, the other kinds with their default.
void WriteValue(IClassProperty* node, const Spec& spec, double value)
{
    const bool all = node->WritesDefaults();
    const QString name = GraphicStyleProperty::Name(spec.id);
    switch (spec.kind) {
    case Kind::Flag:
        if (value != 0.0 || all)
            node->PutValue(name, CVariant(value != 0.0));
        return;
    case Kind::Angle:
        if (value != spec.def || all)
            node->PutValue(name, CVariant(value));
        return;
    default:
        if (value != spec.def || all)
            node->PutValue(name, CVariant(qint32(value)));
        return;
    }
}

// A masked value the node lacks was left out as its default (a flag: as off).
void ReadValue(const IClassProperty* node, const Spec& spec, double& value, bool masked)
{
    CVariant stored;
    // A missing value has three outcomes: masked, it becomes the default; unmasked in a resetting
    // node, it becomes the reset value unless its kind is Keep; otherwise the current value stays.
    if (!node->GetValue(GraphicStyleProperty::Name(spec.id), stored)) {
        if (masked)
            value = spec.kind == Kind::Flag ? 0.0 : spec.def;
        else if (node->ResetsMissing() && spec.kind != Kind::Keep)
            value = spec.reset;
        return;
    }
    if (spec.kind == Kind::Flag) {
        bool on = false;
        if (stored.ToBool(on))
            value = on ? 1.0 : 0.0;
        return;
    }
    double number = 0.0;
    if (!stored.ToDouble(number) || !std::isfinite(number))
        return;
    // Clamping to the 32-bit range keeps the later casts to int defined. Angles stay unrounded,
    // since they are fractions of a radian.
    value = spec.kind == Kind::Angle ? number : std::round(std::clamp(number, -2147483648.0, 2147483647.0));
}

// The rotation with one axis (0 x, 1 y, 2 z) replaced by radians.
void ReplaceRotation(O3dApplet::Parameters& parameters, int axis, double radians)
{
    // The vector read is in radians while SetRotation is handed degrees, so all three axes are
    // divided by kDegree, the two unchanged ones included. An x of pi / 6 goes in as 30.
    Orvex3D::Vector r = parameters.GetRotation();
    (axis == 0 ? r.x : axis == 1 ? r.y : r.z) = radians;
    parameters.SetRotation({r.x / kDegree, r.y / kDegree, r.z / kDegree}, true);
}

} // namespace LocalGraphicStyleInstant3DComponent

using namespace LocalGraphicStyleInstant3DComponent;

CGraphicStyleInstant3DComponent::CGraphicStyleInstant3DComponent(CGraphicStyle* owner) : CGraphicStyleComponent(owner)
{
    // The array has no initial values of its own; the table covers all 21 slots, so none stays
    // undefined.
    for (const Spec& spec : kSpecs)
        m_values[size_t(spec.id - kFirstId)] = spec.def;
}

std::unique_ptr<CGraphicStyleComponent> CGraphicStyleInstant3DComponent::Clone() const
{
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<CGraphicStyleComponent>(new CGraphicStyleInstant3DComponent(*this));
}

double CGraphicStyleInstant3DComponent::GetValue(int id) const
{
    return IsPlain(id) ? m_values[size_t(id - kFirstId)] : 0.0;
}

void CGraphicStyleInstant3DComponent::SetValue(int id, double value)
{
    // A refused id or a value that is not finite leaves the mask alone too. The id test must come
    // before SpecOf, which indexes without a check.
    if (!IsPlain(id) || !std::isfinite(value))
        return;
    m_values[size_t(id - kFirstId)] = SpecOf(id).kind == Kind::Flag ? (value != 0.0 ? 1.0 : 0.0) : value;
    AddToMask(id);
}

void CGraphicStyleInstant3DComponent::SetBevelCurve(const O3dApplet::Profile& curve)
{
    m_bevelCurve = curve;
    // ApplyTo and GetProperties use the profile only while the type is custom, so the type has to
    // change along with it.
    m_values[size_t(kBevelTypeId - kFirstId)] = O3dApplet::Parameters::kCustomBevel;
    AddToMask(kBevelTypeId);
}

void CGraphicStyleInstant3DComponent::SetLatheCurve(const O3dApplet::Profile& curve)
{
    m_latheCurve = curve;
    AddToMask(kLatheCurveId);
}

void CGraphicStyleInstant3DComponent::SetLight(int index, const O3dApplet::Light& light)
{
    if (index < 0 || index >= int(m_lights.size()))
        return;
    m_lights[size_t(index)] = light;
    // Light ids follow the plain ones: index 0 is 212 and index 7 is 219, which is kLastId.
    AddToMask(kFirstLightId + index);
}

const O3dApplet::Light& CGraphicStyleInstant3DComponent::GetLight(int index) const
{
    // An index outside is moved to the nearest end, so -1 gives the first light.
    return m_lights[size_t(std::clamp(index, 0, int(m_lights.size()) - 1))];
}

void CGraphicStyleInstant3DComponent::ApplyTo(GraphicStyleTarget& target) const
{
    // Only objects that can be solids carry the part.
    if (!target.look.Has(LookPart::ThreeD))
        return;
    const CPropertySubtree* block = target.look.GetThreeDParameters();
    // The untouched copy serves below to find out whether the style changed anything. An object
    // without a block starts from default parameters.
    const O3dApplet::Parameters before = block ? ThreeDBlock::Read(*block) : O3dApplet::Parameters();
    O3dApplet::Parameters p = before;
    const auto masked = [this](int id) { return IsInMask(id); };
    const auto value = [this](int id) { return m_values[size_t(id - kFirstId)]; };
    const auto whole = [&value](int id) { return int(value(id)); };
    if (masked(kBevelTypeId)) {
        p.bevelType = whole(kBevelTypeId);
        if (p.bevelType == O3dApplet::Parameters::kCustomBevel)
            p.bevelCurve = m_bevelCurve;
    }
    if (masked(193)) p.bevelDepth = whole(193);
    if (masked(194)) p.bevelInner = whole(194);
    if (masked(195)) p.bevelOuter = whole(195);
    if (masked(kLatheCurveId)) p.latheCurve = m_latheCurve;
    if (masked(197)) p.extrusion = whole(197);
    if (masked(198)) p.latheOuter = whole(198);
    if (masked(199)) p.projection = whole(199);
    if (masked(200)) p.orientation = whole(200);
    // Id 201 has the opposite sense of the parameter: 1 means noTile is false. CaptureFrom turns
    // it round in the same way.
    if (masked(201)) p.noTile = value(201) == 0.0;
    if (masked(202)) p.axial = value(202) != 0.0;
    if (masked(203)) p.radial = value(203) != 0.0;
    if (masked(204)) p.lens = whole(204);
    // One axis at a time, so that a style setting one keeps the object's other two.
    for (int axis = 0; axis < 3; ++axis) {
        if (masked(205 + axis))
            ReplaceRotation(p, axis, value(205 + axis));
    }
    if (masked(208)) p.base = whole(208);
    if (masked(209)) p.highlight = whole(209);
    if (masked(210)) p.shininess = whole(210);
    if (masked(211)) p.ambient = whole(211);
    for (int i = 0; i < int(m_lights.size()); ++i) {
        if (masked(kFirstLightId + i))
            p.lights[size_t(i)] = m_lights[size_t(i)];
    }
    // Must come before the comparison, so that the parameters compared are the ones that would be
    // written.
    p.Sanitize();
    const bool wasOn = target.look.GetThreeD();
    // A style that does not mask the switch keeps the object's own state, even when it changes
    // other parameters.
    const bool on = masked(kEnableId) ? value(kEnableId) != 0.0 : wasOn;
    const bool same = p == before;
    if (same && on == wasOn)
        return;
    // Unchanged parameters travel as none, so the object keeps its own block and only switches.
    target.look.SetThreeD(on, same ? nullptr : std::make_shared<const CPropertySubtree>(ThreeDBlock::Write(p)));
    target.changed |= LookPart::ThreeD;
}

void CGraphicStyleInstant3DComponent::CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source)
{
    if (!source.look.Has(LookPart::ThreeD))
        return;
    const CPropertySubtree* block = source.look.GetThreeDParameters();
    const O3dApplet::Parameters p = block ? ThreeDBlock::Read(*block) : O3dApplet::Parameters();
    const Orvex3D::Vector rotation = p.GetRotation();
    // Indexed by id - kFirstId, so the order must follow the ids. The 0.0 in sixth place stands
    // for 196, whose profile is copied separately.
    const double read[] = {source.look.GetThreeD() ? 1.0 : 0.0, double(p.bevelType), double(p.bevelDepth),
                           double(p.bevelInner), double(p.bevelOuter), 0.0, double(p.extrusion),
                           double(p.latheOuter), double(p.projection), double(p.orientation), p.noTile ? 0.0 : 1.0,
                           p.axial ? 1.0 : 0.0, p.radial ? 1.0 : 0.0, double(p.lens), rotation.x, rotation.y,
                           rotation.z, double(p.base), double(p.highlight), double(p.shininess),
                           double(p.ambient)};
    for (int id = kFirstId; id <= 211; ++id) {
        if (!IsInPropertyMask(id, set))
            continue;
        if (id == kLatheCurveId)
            m_latheCurve = p.latheCurve;
        else
            m_values[size_t(id - kFirstId)] = read[id - kFirstId];
        // A custom bevel is nothing without its profile, so the object's profile comes with its type.
        if (id == kBevelTypeId && p.bevelType == O3dApplet::Parameters::kCustomBevel)
            m_bevelCurve = p.bevelCurve;
        AddToMask(id);
    }
    for (int i = 0; i < int(m_lights.size()); ++i) {
        if (!IsInPropertyMask(kFirstLightId + i, set))
            continue;
        // A light that is off is captured and masked as well, so applying the style can switch off
        // the same light of another object.
        m_lights[size_t(i)] = p.lights[size_t(i)];
        AddToMask(kFirstLightId + i);
    }
}

// With the switch off, every id leaves the mask, the switch itself included, so ApplyTo finds
// nothing to set. With it on, all plain values and both curves count, but a light only when it is
// active.
void CGraphicStyleInstant3DComponent::UpdateMaskFromEnable()
{
    const bool on = m_values[size_t(kEnableId - kFirstId)] != 0.0;
    for (int id = kFirstId; id < kFirstLightId; ++id)
        SetInMask(id, on);
    for (int i = 0; i < int(m_lights.size()); ++i)
        SetInMask(kFirstLightId + i, on && m_lights[size_t(i)].active != 0);
}

void CGraphicStyleInstant3DComponent::GetProperties(IClassProperty* node) const
{
    for (const Spec& spec : kSpecs) {
        if (spec.id == kLatheCurveId) {
            if (IsInMask(kLatheCurveId))
                O3dApplet::WriteProfile(node, GraphicStyleProperty::Name(kLatheCurveId), m_latheCurve);
            continue;
        }
        if (!IsInMask(spec.id))
            continue;
        WriteValue(node, spec, m_values[size_t(spec.id - kFirstId)]);
        // The custom profile travels with the bevel type that uses it.
        if (spec.id == kBevelTypeId && int(m_values[size_t(kBevelTypeId - kFirstId)]) == O3dApplet::Parameters::kCustomBevel)
            O3dApplet::WriteProfile(node, BevelCurveName(), m_bevelCurve);
    }
    for (int i = 0; i < int(m_lights.size()); ++i) {
        // A masked light that is off writes nothing; SetProperties takes its absence as off.
        if (IsInMask(kFirstLightId + i) && m_lights[size_t(i)].active != 0)
            O3dApplet::WriteLight(node->PutChild(GraphicStyleProperty::Name(kFirstLightId + i)), m_lights[size_t(i)]);
    }
}

void CGraphicStyleInstant3DComponent::SetProperties(IClassProperty* node)
{
    for (const Spec& spec : kSpecs) {
        if (spec.id != kLatheCurveId)
            ReadValue(node, spec, m_values[size_t(spec.id - kFirstId)], IsInMask(spec.id));
    }
    // Read whatever the bevel type is, because the profile has no mask id of its own.
    O3dApplet::ReadProfile(node, BevelCurveName(), m_bevelCurve);
    O3dApplet::ReadProfile(node, GraphicStyleProperty::Name(kLatheCurveId), m_latheCurve);
    for (int i = 0; i < int(m_lights.size()); ++i) {
        if (const IClassProperty* light = node->GetChild(GraphicStyleProperty::Name(kFirstLightId + i)))
            O3dApplet::ReadLight(light, m_lights[size_t(i)]);
        else if (IsInMask(kFirstLightId + i))
            m_lights[size_t(i)].active = 0;   // only lights that are on are written
    }
}
