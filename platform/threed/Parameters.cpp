/*
 * Holds the settings of a solid: defaults, limits, presets, storage in a property node, comparison
 * and blending. Reading is lenient, as a value that is missing or of the wrong kind leaves the
 * member as it was, and Sanitize runs at the end to enforce the ranges. Names and units must agree
 * between GetProperties and SetProperties. Rotation is kept as a matrix; GetRotation and the
 * stored values are in radians, while SetRotation takes degrees.
 */
#include "platform/threed/Parameters.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace O3dApplet {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// Keeps X and Y short of 90 degrees; with X there, GetEulerRotation could no longer tell the Y
// turn from the Z turn.
constexpr double kMaxTilt = 85.0;
constexpr int kProfileScale = 1000;   // profile points are stored in thousandths

// Limits shared by every parameter set in the process; atomic because sets may be sanitized on
// several threads.
std::atomic<int> s_maxExtrusion{6 * 72000};
std::atomic<int> s_maxBevel{3 * 72000};

Profile MakeProfile(std::initializer_list<ProfilePoint> points) { return Profile(points); }

// The position in this list is the bevelType that GetProperties stores, so the order must not
// change. Points run from (0, 0), and all but the flat first profile end at (1, 1). The static is
// built once, on first use, even with several threads.
const std::array<Profile, 8>& Presets()
{
    static const std::array<Profile, 8> presets = {
        MakeProfile({{0, 0}, {1, 0}}),
        MakeProfile({{0, 0}, {1.0 / 12, 1.0 / 3}, {1.0 / 6, 0.6}, {0.25, 0.75}, {0.35, 0.857}, {1, 1}}),
        MakeProfile({{0, 0}, {0.65, 0.143}, {0.75, 0.25}, {5.0 / 6, 0.4}, {11.0 / 12, 2.0 / 3}, {1, 1}}),
        MakeProfile({{0, 0}, {0.048, 0.204}, {0.113, 0.367}, {0.231, 0.449}, {0.452, 0.49}, {0.538, 0.755},
                     {0.613, 0.918}, {0.75, 1}, {1, 1}}),
        MakeProfile({{0, 0}, {0.048, 0.204}, {0.113, 0.367}, {0.231, 0.449}, {0.452, 0.49}, {0.704, 0.51},
                     {0.844, 0.571}, {0.952, 0.714}, {1, 1}}),
        MakeProfile({{0, 0}, {0.215, 0.02}, {0.355, 0.082}, {0.462, 0.184}, {0.527, 0.449}, {0.586, 0.694},
                     {0.661, 0.878}, {0.763, 0.959}, {1, 1}}),
        MakeProfile({{0, 0}, {0.323, 0.061}, {0.419, 0.143}, {0.473, 0.286}, {0.516, 0.49}, {0.769, 0.551},
                     {0.909, 0.612}, {0.968, 0.755}, {1, 1}}),
        MakeProfile({{0, 0}, {1, 1}}),
    };
    return presets;
}

void PutInt(IClassProperty* node, const char* name, int value) { node->PutValue(name, CVariant(qint32(value))); }

void ReadInt(const IClassProperty* node, const char* name, int& out)
{
    CVariant value;
    long read = 0;
    // long can be wider than int, so 3000000000 becomes 2147483647 instead of wrapping. A missing
    // or unreadable value leaves out untouched.
    if (node->GetValue(name, value) && value.ToLong(read))
        out = static_cast<int>(std::clamp<long>(read, INT32_MIN, INT32_MAX));
}

void ReadBool(const IClassProperty* node, const char* name, bool& out)
{
    CVariant value;
    bool read = false;
    if (node->GetValue(name, value) && value.ToBool(read))
        out = read;
}

void ReadAngle(const IClassProperty* node, const char* name, double& out)
{
    CVariant value;
    double read = 0.0;
    if (node->GetValue(name, value) && value.ToDouble(read) && std::isfinite(read))
        out = read;
}

int Mix(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

int MixColour(int a, int b, double t)
{
    int out = 0;
    // Channels are mixed apart so that none carries into its neighbour: 0x0000FF and 0x00FF00 at
    // 0.5 give 0x008080.
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::clamp(Mix((a >> shift) & 0xFF, (b >> shift) & 0xFF, t), 0, 255) << shift;
    return out;
}

// The shorter way round between two angles in degrees.
int MixAngle(int a, int b, double t)
{
    // d lies in -180..179: from 350 to 10 it is 20, so halfway is 360, brought back to 0. Exactly
    // opposite angles go downwards: 0 to 180 passes through 270.
    int d = ((b - a) % 360 + 540) % 360 - 180;
    return ((Mix(a, a + d, t) % 360) + 360) % 360;
}

} // namespace

void WriteProfile(IClassProperty* node, QAnyStringView name, const Profile& profile)
{
    // Rounding to thousandths means that 1/3 is stored as 333 and comes back as 0.333.
    std::vector<POINT> points;
    points.reserve(profile.size());
    for (const ProfilePoint& p : profile)
        points.push_back({static_cast<LONG>(std::lround(p.x * kProfileScale)),
                          static_cast<LONG>(std::lround(p.y * kProfileScale))});
    node->PutChild(name)->PutValue("Points", CVariant(points));
}

void ReadProfile(const IClassProperty* node, QAnyStringView name, Profile& out)
{
    const IClassProperty* child = node->GetChild(name);
    CVariant value;
    std::vector<POINT> points;
    if (!child || !child->GetValue("Points", value) || !value.ToPointArray(points))
        return;
    // Cleared only once the points are in hand, so a failed read keeps the curve that was there
    // and a good one replaces it whole.
    out.clear();
    for (const POINT& p : points)
        out.push_back({std::clamp(double(p.x) / kProfileScale, 0.0, 1.0),
                       std::clamp(double(p.y) / kProfileScale, 0.0, 1.0)});
}

void WriteLight(IClassProperty* node, const Light& light)
{
    PutInt(node, "Active", light.active);
    PutInt(node, "Colour", light.colour);
    PutInt(node, "Angle", light.angle);
    PutInt(node, "Elevation", light.elevation);
    PutInt(node, "Inverted", light.inverted);
    PutInt(node, "Intensity", light.intensity);
}

// No ranges are checked here; SetProperties leaves that to Sanitize once all lights are in.
void ReadLight(const IClassProperty* node, Light& light)
{
    ReadInt(node, "Active", light.active);
    ReadInt(node, "Colour", light.colour);
    ReadInt(node, "Angle", light.angle);
    ReadInt(node, "Elevation", light.elevation);
    ReadInt(node, "Inverted", light.inverted);
    ReadInt(node, "Intensity", light.intensity);
}


void Limits::Set(int maxExtrusion, int maxBevel)
{
    // Limits never go below zero, since std::clamp in Sanitize needs an upper bound not less than
    // its lower one. Parameter sets already made keep their values until they are next sanitized.
    s_maxExtrusion.store(std::max(0, maxExtrusion));
    s_maxBevel.store(std::max(0, maxBevel));
}
int Limits::MaxExtrusion() { return s_maxExtrusion.load(); }
int Limits::MaxBevel() { return s_maxBevel.load(); }

namespace {

// Every filled object starts with a parameter set: its turn is worked out once, not with a sine and cosine each.
const Orvex3D::Matrix& DefaultRotation()
{
    static const Orvex3D::Matrix rotation = Orvex3D::Matrix::FromEuler({20 * kDegree, 30 * kDegree, 0});
    return rotation;
}

} // namespace

Parameters::Parameters()
{
    rotation = DefaultRotation();
    lights[0].active = 1;
    lights[0].angle = 315;
    lights[0].elevation = 50;
}

Parameters Parameters::Neutral()
{
    Parameters p;
    p.rotation = Orvex3D::Matrix();
    p.extrusion = 0;
    p.bevelDepth = 0;
    p.bevelInner = 0;
    p.bevelOuter = 0;
    return p;
}

// The result is in radians, so it must be converted before it goes back into SetRotation.
Orvex3D::Vector Parameters::GetRotation() const { return rotation.GetEulerRotation(); }

void Parameters::SetRotation(const Orvex3D::Vector& degrees, bool)
{
    // Only X and Y are limited to 85 degrees; Z may take any finite value. A non-finite angle
    // counts as 0.
    auto tilt = [](double a) { return std::isfinite(a) ? std::clamp(a, -kMaxTilt, kMaxTilt) : 0.0; };
    const double z = std::isfinite(degrees.z) ? degrees.z : 0.0;
    rotation = Orvex3D::Matrix::FromEuler({tilt(degrees.x) * kDegree, tilt(degrees.y) * kDegree, z * kDegree});
}

const Profile& Parameters::PresetProfile(int index) { return Presets()[std::clamp(index, 0, 7)]; }

Profile Parameters::BevelProfile() const
{
    // A custom curve needs two points to make a line; with fewer, preset 0 stands in.
    if (bevelType == kCustomBevel && bevelCurve.size() >= 2)
        return bevelCurve;
    return PresetProfile(bevelType == kCustomBevel ? 0 : bevelType);
}

void Parameters::Sanitize()
{
    if (bevelType < 0 || bevelType > kCustomBevel)
        bevelType = 0;
    extrusion = std::clamp(extrusion, 0, Limits::MaxExtrusion());
    bevelDepth = std::clamp(bevelDepth, 0, Limits::MaxBevel());
    bevelInner = std::clamp(bevelInner, 0, Limits::MaxBevel());
    bevelOuter = std::clamp(bevelOuter, 0, Limits::MaxBevel());
    latheOuter = std::clamp(latheOuter, 0, Limits::MaxBevel());
    lens = std::clamp(lens, 10, 90);
    // Projection and orientation are clamped before they are tested together, so a value just
    // pulled into range is caught too.
    projection = std::clamp(projection, 0, 2);
    orientation = std::clamp(orientation, 0, 2);
    // A wrap runs one way round.
    if (projection == Wrap && orientation == Both)
        orientation = Horizontal;
    for (int* percent : {&base, &highlight, &shininess, &ambient})
        *percent = std::clamp(*percent, 0, 100);
    for (Light& light : lights) {
        light.active = light.active ? 1 : 0;
        light.inverted = light.inverted ? 1 : 0;
        light.colour &= 0xFFFFFF;
        // Adding 360 handles the negative remainder C++ gives: -45 becomes 315, and 725 becomes 5.
        light.angle = ((light.angle % 360) + 360) % 360;
        light.elevation = std::clamp(light.elevation, 0, 90);
        light.intensity = std::clamp(light.intensity, 0, 100);
    }
    // Taking the angles out and setting them again applies the tilt limit to a matrix that was set
    // directly: a Y turn of 120 degrees comes back as 85.
    const Orvex3D::Vector r = GetRotation();
    SetRotation({r.x / kDegree, r.y / kDegree, r.z / kDegree}, true);
}

bool Parameters::GetProperties(IClassProperty* node) const
{
    if (!node)
        return false;
    PutInt(node, "BevelType", bevelType);
    PutInt(node, "BevelDepth", bevelDepth);
    PutInt(node, "BevelInner", bevelInner);
    PutInt(node, "BevelOuter", bevelOuter);
    // An empty curve writes no child, and ReadProfile takes a missing child as nothing to change.
    if (!bevelCurve.empty())
        WriteProfile(node, "BevelCurve", bevelCurve);
    if (!latheCurve.empty())
        WriteProfile(node, "LatheCurve", latheCurve);
    PutInt(node, "Extrusion", extrusion);
    PutInt(node, "LatheOuter", latheOuter);
    PutInt(node, "Projection", projection);
    PutInt(node, "Orientation", orientation);
    node->PutValue("NoTile", CVariant(noTile));
    node->PutValue("Axial", CVariant(axial));
    node->PutValue("Radial", CVariant(radial));
    PutInt(node, "Lens", lens);
    const Orvex3D::Vector r = GetRotation();
    node->PutValue("RotationX", CVariant(r.x));
    node->PutValue("RotationY", CVariant(r.y));
    node->PutValue("RotationZ", CVariant(r.z));
    PutInt(node, "Base", base);
    PutInt(node, "Highlight", highlight);
    PutInt(node, "Shininess", shininess);
    PutInt(node, "Ambient", ambient);
    PutInt(node, "Quality", quality);
    // Names count from 1, so lights[0] is stored as Light1; SetProperties uses the same rule.
    for (int i = 0; i < kLightCount; ++i)
        WriteLight(node->PutChild(QStringLiteral("Light%1").arg(i + 1)), lights[i]);
    return true;
}

bool Parameters::SetProperties(const IClassProperty* node)
{
    if (!node)
        return true;
    ReadInt(node, "BevelType", bevelType);
    ReadInt(node, "BevelDepth", bevelDepth);
    ReadInt(node, "BevelInner", bevelInner);
    ReadInt(node, "BevelOuter", bevelOuter);
    ReadProfile(node, "BevelCurve", bevelCurve);
    ReadProfile(node, "LatheCurve", latheCurve);
    ReadInt(node, "Extrusion", extrusion);
    ReadInt(node, "LatheOuter", latheOuter);
    ReadInt(node, "Projection", projection);
    ReadInt(node, "Orientation", orientation);
    ReadBool(node, "NoTile", noTile);
    ReadBool(node, "Axial", axial);
    ReadBool(node, "Radial", radial);
    ReadInt(node, "Lens", lens);
    // Starting from the present angles lets a node with only RotationY leave the other two alone.
    // The stored radians become degrees for SetRotation.
    Orvex3D::Vector r = GetRotation();
    ReadAngle(node, "RotationX", r.x);
    ReadAngle(node, "RotationY", r.y);
    ReadAngle(node, "RotationZ", r.z);
    SetRotation({r.x / kDegree, r.y / kDegree, r.z / kDegree}, true);
    ReadInt(node, "Base", base);
    ReadInt(node, "Highlight", highlight);
    ReadInt(node, "Shininess", shininess);
    ReadInt(node, "Ambient", ambient);
    ReadInt(node, "Quality", quality);
    // Lights past the eighth are not ours.
    for (int i = 0; i < kLightCount; ++i)
        if (const IClassProperty* light = node->GetChild(QStringLiteral("Light%1").arg(i + 1)))
            ReadLight(light, lights[i]);
    Sanitize();
    return true;
}

bool operator==(const Parameters& a, const Parameters& b)
{
    // The tolerance takes up rounding from the trip through angles in Sanitize. With an exact
    // test, BaseEffects::SetParameters could drop its cached picture when handed the same values
    // again.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::abs(a.rotation.At(i, j) - b.rotation.At(i, j)) > 1e-9)
                return false;
    return a.bevelType == b.bevelType && a.bevelDepth == b.bevelDepth && a.bevelInner == b.bevelInner &&
           a.bevelOuter == b.bevelOuter && a.bevelCurve == b.bevelCurve && a.latheCurve == b.latheCurve &&
           a.extrusion == b.extrusion && a.latheOuter == b.latheOuter && a.projection == b.projection &&
           a.orientation == b.orientation && a.noTile == b.noTile && a.axial == b.axial && a.radial == b.radial &&
           a.lens == b.lens && a.base == b.base && a.highlight == b.highlight && a.shininess == b.shininess &&
           a.ambient == b.ambient && a.quality == b.quality && a.lights == b.lights;
}

Parameters Parameters::MakeTween(const Parameters& other, double t) const
{
    t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    const Parameters& near = t < 0.5 ? *this : other;
    // Types, curves, flags and the other members not mixed below jump at the middle; at exactly
    // 0.5 the other set is taken.
    Parameters p = near;
    p.bevelDepth = Mix(bevelDepth, other.bevelDepth, t);
    p.bevelInner = Mix(bevelInner, other.bevelInner, t);
    p.bevelOuter = Mix(bevelOuter, other.bevelOuter, t);
    p.extrusion = Mix(extrusion, other.extrusion, t);
    p.latheOuter = Mix(latheOuter, other.latheOuter, t);
    p.lens = Mix(lens, other.lens, t);
    p.base = Mix(base, other.base, t);
    p.highlight = Mix(highlight, other.highlight, t);
    p.shininess = Mix(shininess, other.shininess, t);
    p.ambient = Mix(ambient, other.ambient, t);
    const Orvex3D::Vector a = GetRotation(), b = other.GetRotation();
    // Angles are mixed rather than matrix cells, because a cell-by-cell mean of two rotations is
    // generally not a rotation: halfway from 0 to 180 degrees about Z, the four cells of the turn
    // would all be 0.
    p.rotation = Orvex3D::Matrix::FromEuler({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
    for (int i = 0; i < kLightCount; ++i) {
        const Light& la = lights[i];
        const Light& lb = other.lights[i];
        Light& l = p.lights[i];
        if (!la.active || !lb.active)
            continue;   // a light that comes or goes switches at the middle, as the nearer side has it
        l.colour = MixColour(la.colour, lb.colour, t);
        l.angle = MixAngle(la.angle, lb.angle, t);
        l.elevation = Mix(la.elevation, lb.elevation, t);
        l.intensity = Mix(la.intensity, lb.intensity, t);
    }
    // Each mixed number lies between its two ends, so two sanitized sets give one within range
    // without another Sanitize.
    return p;
}

} // namespace O3dApplet
