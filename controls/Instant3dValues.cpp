/*
 * Reads and writes a solid's parameters by control id. A table gives a number field its undo kind,
 * unit and range, while SlotOf gives the integer it edits, so a new plain field needs an entry in
 * both. Rotations take their own path, because they are edited in degrees but read from the
 * parameters in radians. Setters do their refusing before the first write and adjust values that
 * depend on the one set.
 */
#include "controls/Instant3dValues.h"

#include "platform/common/OCUnit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kValuesDegree = std::numbers::pi / 180.0;

// The number fields: the undo kind, the unit the value is shown in and, for lengths, the limit.
enum class ValuesLimit { None, Bevel, Extrusion };
// For a field with a limit other than None, maximum is not used: FieldRange asks O3dApplet::Limits
// instead. The minimum applies either way.
struct ValuesField {
    unsigned id;
    int kind;
    int unit;
    double minimum;
    double maximum;
    ValuesLimit limit;
};

// kOuterArea and kOuter share undo kind 6, and setting either one writes bevelOuter.
constexpr ValuesField kValuesFields[] = {
    {CInstant3dValues::kDepth, 4, OCUnit::kInternal, 0, 0, ValuesLimit::Bevel},
    {CInstant3dValues::kOuterArea, 6, OCUnit::kInternal, 0, 0, ValuesLimit::Bevel},
    {CInstant3dValues::kInner, 5, OCUnit::kInternal, 0, 0, ValuesLimit::Bevel},
    {CInstant3dValues::kOuter, 6, OCUnit::kInternal, 0, 0, ValuesLimit::Bevel},
    {CInstant3dValues::kExtrude, 3, OCUnit::kInternal, 0, 0, ValuesLimit::Extrusion},
    {CInstant3dValues::kLightAngle, 9, OCUnit::kDegrees, 0, 360, ValuesLimit::None},
    {CInstant3dValues::kLightElevation, 10, OCUnit::kDegrees, 0, 90, ValuesLimit::None},
    {CInstant3dValues::kLens, 19, OCUnit::kWholeNumber, 10, 90, ValuesLimit::None},
    {CInstant3dValues::kRotationX, 20, OCUnit::kWholeNumber, -85, 85, ValuesLimit::None},
    {CInstant3dValues::kRotationY, 21, OCUnit::kWholeNumber, -85, 85, ValuesLimit::None},
    {CInstant3dValues::kRotationZ, 22, OCUnit::kWholeNumber, 0, 359, ValuesLimit::None},
    {CInstant3dValues::kBase, 15, OCUnit::kPercent, 0, 100, ValuesLimit::None},
    {CInstant3dValues::kHighlight, 16, OCUnit::kPercent, 0, 100, ValuesLimit::None},
    {CInstant3dValues::kShininess, 17, OCUnit::kPercent, 0, 100, ValuesLimit::None},
    {CInstant3dValues::kAmbient, 18, OCUnit::kPercent, 0, 100, ValuesLimit::None},
};

const ValuesField* FieldOf(unsigned id)
{
    for (const ValuesField& field : kValuesFields)
        if (field.id == id)
            return &field;
    return nullptr;
}

// The turn in degrees, Z within 0..360 as the fields show it.
Orvex3D::Vector DegreesOf(const O3dApplet::Parameters& p)
{
    Orvex3D::Vector r = p.GetRotation();
    r.x /= kValuesDegree;
    r.y /= kValuesDegree;
    r.z /= kValuesDegree;
    // A turn of -90 reads as 270. X and Y keep their sign, as their fields run from -85 to 85.
    if (r.z < 0)
        r.z += 360;
    return r;
}

// Gives a reference into r, for reading or writing. Any id other than X or Y means Z, so callers
// check IsRotation first.
double& RotationAxis(Orvex3D::Vector& r, unsigned id)
{
    return id == CInstant3dValues::kRotationX ? r.x : id == CInstant3dValues::kRotationY ? r.y : r.z;
}

// Relies on the three rotation ids being consecutive.
bool IsRotation(unsigned id) { return id >= CInstant3dValues::kRotationX && id <= CInstant3dValues::kRotationZ; }

O3dApplet::Light* LightOf(O3dApplet::Parameters& p, int light)
{
    return light >= 0 && light < O3dApplet::Parameters::kLightCount ? &p.lights[light] : nullptr;
}

// The value a field edits, for reading and writing.
int* SlotOf(O3dApplet::Parameters& p, unsigned id, int light)
{
    // Null for a light number out of range, which gives the two light fields no slot; the other
    // fields ignore the light.
    O3dApplet::Light* l = LightOf(p, light);
    switch (id) {
    case CInstant3dValues::kDepth: return &p.bevelDepth;
    case CInstant3dValues::kOuterArea: return &p.bevelOuter;
    case CInstant3dValues::kInner: return &p.bevelInner;
    case CInstant3dValues::kOuter: return &p.latheOuter;
    case CInstant3dValues::kExtrude: return &p.extrusion;
    case CInstant3dValues::kLightAngle: return l ? &l->angle : nullptr;
    case CInstant3dValues::kLightElevation: return l ? &l->elevation : nullptr;
    case CInstant3dValues::kLens: return &p.lens;
    case CInstant3dValues::kBase: return &p.base;
    case CInstant3dValues::kHighlight: return &p.highlight;
    case CInstant3dValues::kShininess: return &p.shininess;
    case CInstant3dValues::kAmbient: return &p.ambient;
    default: return nullptr;
    }
}

} // namespace

bool CInstant3dValues::FieldRange(unsigned id, double& minimum, double& maximum)
{
    const ValuesField* field = FieldOf(id);
    // The outputs stay untouched when the id is refused.
    if (!field)
        return false;
    minimum = field->minimum;
    maximum = field->limit == ValuesLimit::Bevel       ? O3dApplet::Limits::MaxBevel()
              : field->limit == ValuesLimit::Extrusion ? O3dApplet::Limits::MaxExtrusion()
                                                       : field->maximum;
    return true;
}

int CInstant3dValues::FieldUnit(unsigned id)
{
    const ValuesField* field = FieldOf(id);
    return field ? field->unit : OCUnit::kWholeNumber;
}

double CInstant3dValues::FieldValue(const O3dApplet::Parameters& p, unsigned id, int light)
{
    if (IsRotation(id)) {
        Orvex3D::Vector r = DegreesOf(p);
        return RotationAxis(r, id);
    }
    // SlotOf wants parameters it may write to, so it gets a copy; the value is read out before the
    // copy goes.
    O3dApplet::Parameters copy = p;
    const int* slot = SlotOf(copy, id, light);
    // An unknown id or a missing light reads as 0.
    return slot ? *slot : 0.0;
}

int CInstant3dValues::SetFieldValue(O3dApplet::Parameters& p, unsigned id, double value, int light)
{
    const ValuesField* field = FieldOf(id);
    double minimum = 0, maximum = 0;
    // NaN would pass through the clamp, and converting it to int is undefined. Infinities are
    // refused as well, not held at the limit.
    if (!field || !FieldRange(id, minimum, maximum) || !std::isfinite(value))
        return -1;
    // For the lens, 9.2 becomes 10 and 45.5 becomes 46. Clamping first also keeps huge input
    // within what an int can hold.
    const int v = Round(std::clamp(value, minimum, maximum));
    if (IsRotation(id)) {
        // The turn is read, changed and set as a whole, so the other two axes go back with the
        // values they had.
        Orvex3D::Vector r = DegreesOf(p);
        RotationAxis(r, id) = v;
        p.SetRotation(r, false);
        return field->kind;
    }
    // For kOuter two values change: 200 with a first lathe point at y 0.5 puts 200 in latheOuter
    // and 100 in bevelOuter. Without a lathe curve both get 200.
    int* slot = SlotOf(p, id, light);
    if (!slot)
        return -1;
    *slot = v;
    // The outer size scales the bevel's outer area by the lathe profile's first point.
    if (id == kOuter)
        p.bevelOuter = p.latheCurve.empty() ? v : Round(v * p.latheCurve.front().y);
    return field->kind;
}

int CInstant3dValues::SetProjection(O3dApplet::Parameters& p, int projection)
{
    // The range test relies on Front being the lowest projection and Wrap the highest.
    if (projection < O3dApplet::Parameters::Front || projection > O3dApplet::Parameters::Wrap)
        return -1;
    p.projection = projection;
    // Here Both gives way to Horizontal, while SetOrientation refuses Both under Wrap. Together
    // they keep the pair from arising, whichever is set first.
    if (projection == O3dApplet::Parameters::Wrap && p.orientation == O3dApplet::Parameters::Both)
        p.orientation = O3dApplet::Parameters::Horizontal;
    return 24;
}

int CInstant3dValues::SetOrientation(O3dApplet::Parameters& p, int orientation)
{
    if (orientation < O3dApplet::Parameters::Horizontal || orientation > O3dApplet::Parameters::Both)
        return -1;
    if (orientation == O3dApplet::Parameters::Both && p.projection == O3dApplet::Parameters::Wrap)
        return -1;
    p.orientation = orientation;
    return 25;
}

int CInstant3dValues::ToggleFlag(O3dApplet::Parameters& p, unsigned id, int light)
{
    // The light matters to the two light buttons alone; the other flags toggle whatever number is
    // passed.
    O3dApplet::Light* l = LightOf(p, light);
    switch (id) {
    case kLightActive:
        if (!l)
            return -1;
        // Switching a light off leaves its inverted flag and colour in place, so they are back
        // when it is switched on.
        l->active = !l->active;
        return 13;
    case kLightInvert:
        if (!l || !l->active)
            return -1;
        l->inverted = !l->inverted;
        return 14;
    case kTile: p.noTile = !p.noTile; return 26;
    case kAxial: p.axial = !p.axial; return 27;
    case kRadial: p.radial = !p.radial; return 28;
    default: return -1;
    }
}

int CInstant3dValues::SetLightColour(O3dApplet::Parameters& p, int light, COLORREF colour)
{
    O3dApplet::Light* l = LightOf(p, light);
    if (!l || !l->active)
        return -1;
    // Just the three colour bytes are kept; the top byte of the COLORREF is dropped.
    l->colour = int(colour & 0xFFFFFF);
    return 12;
}

int CInstant3dValues::SetBevelProfile(O3dApplet::Parameters& p, const O3dApplet::Profile& profile)
{
    // Custom is assumed until a preset matches; presets are numbered from 0 up to just below
    // kCustomBevel, and the first equal one wins.
    p.bevelType = O3dApplet::Parameters::kCustomBevel;
    for (int i = 0; i < O3dApplet::Parameters::kCustomBevel; ++i) {
        if (O3dApplet::Parameters::PresetProfile(i) == profile) {
            p.bevelType = i;
            break;
        }
    }
    // A preset is stored by its number alone, so bevelCurve keeps its earlier content.
    if (p.bevelType == O3dApplet::Parameters::kCustomBevel)
        p.bevelCurve = profile;
    return 7;
}

int CInstant3dValues::SetLatheProfile(O3dApplet::Parameters& p, const O3dApplet::Profile& profile)
{
    // Stored as given, with no matching against presets. Its first point is what a later kOuter
    // edit scales by.
    p.latheCurve = profile;
    return 8;
}
