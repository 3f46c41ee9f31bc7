#pragma once
// O3dApplet::Parameters: everything that shapes, turns and lights a solid: the bevel and lathe profiles, the
// extrusion depth, the texture mapping, the lens, the rotation, the material and eight lights. Lengths are
// document units; angles of lights whole degrees; material values percent.
#include "platform/threed/Matrix.h"

#include <array>
#include <vector>

#include <QAnyStringView>

class IClassProperty;

namespace O3dApplet {

// A light: nine integers, the first its on flag.
struct Light {
    int active = 0;
    int colour = 0xFFFFFF;   // COLORREF
    int angle = 0;           // degrees, 0 at the top, clockwise
    int elevation = 45;      // degrees above the page, 0..90
    int inverted = 0;        // takes light away instead of adding it
    int intensity = 100;     // percent
    int reserved[3] = {0, 0, 0};
    friend bool operator==(const Light&, const Light&) = default;
};

// A profile point in the unit square: x along the depth, y across it.
struct ProfilePoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const ProfilePoint&, const ProfilePoint&) = default;
};
using Profile = std::vector<ProfilePoint>;

// The largest extrusion depth and bevel size (document units); reading clamps to them.
struct Limits {
    static void Set(int maxExtrusion, int maxBevel);
    static int MaxExtrusion();
    static int MaxBevel();
};

class Parameters {
public:
    static constexpr int kLightCount = 8;
    static constexpr int kCustomBevel = 8;
    enum Projection { Front = 0, Side = 1, Wrap = 2 };
    enum Orientation { Horizontal = 0, Vertical = 1, Both = 2 };

    // The set a new solid starts with: turned 20 degrees about X and 30 about Y, one white light.
    Parameters();
    // The set a tween starts from when one side has no solid: flat, unturned, unlit extras.
    static Parameters Neutral();

    // Euler angles in radians.
    Orvex3D::Vector GetRotation() const;
    // Euler angles in degrees; X and Y are held within +-85 degrees.
    void SetRotation(const Orvex3D::Vector& degrees, bool exact);

    // The preset bevel profile of an index (0..7), or the custom one for 8.
    Profile BevelProfile() const;
    static const Profile& PresetProfile(int index);

    // Brings every value into its range (non-finite rotations become none).
    void Sanitize();

    bool GetProperties(IClassProperty* node) const;
    // A missing or malformed value keeps its default; always succeeds.
    bool SetProperties(const IClassProperty* node);

    // The set at position t (0 this, 1 other) between this set and other.
    Parameters MakeTween(const Parameters& other, double t) const;

    // Rotations equal within rounding of their angles.
    friend bool operator==(const Parameters& a, const Parameters& b);

    int bevelType = 1;
    int bevelDepth = 0;
    int bevelInner = 0;
    int bevelOuter = 0;
    Profile bevelCurve;
    Profile latheCurve;
    int extrusion = 36000;
    int latheOuter = 0;
    int projection = Front;
    int orientation = Horizontal;
    bool noTile = false;
    bool axial = false;
    bool radial = false;
    int lens = 45;
    Orvex3D::Matrix rotation;
    int base = 80;
    int highlight = 80;
    int shininess = 60;
    int ambient = 20;
    int quality = -1;   // -1: the drawing's own choice
    std::array<Light, kLightCount> lights;
};

// One light as a node's values, and a profile as the child name of node, in the forms the parameter block
// keeps them; reading keeps what the node lacks or holds malformed.
void WriteLight(IClassProperty* node, const Light& light);
void ReadLight(const IClassProperty* node, Light& light);
void WriteProfile(IClassProperty* node, QAnyStringView name, const Profile& profile);
void ReadProfile(const IClassProperty* node, QAnyStringView name, Profile& out);

} // namespace O3dApplet
