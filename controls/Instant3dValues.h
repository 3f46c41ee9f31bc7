#pragma once
// CInstant3dValues: the values of a solid's settings that a person edits, each set in one place so that the
// context bar and the dialog change them alike. A setter changes the parameters and gives the undo kind of the
// change, or -1 when the change is refused (the parameters are then left as they were).
#include "platform/threed/Parameters.h"
#include "platform/win/WinTypes.h"

class CInstant3dValues {
public:
    static constexpr unsigned kDepth = 2086;
    static constexpr unsigned kOuterArea = 2087;
    static constexpr unsigned kInner = 2088;
    static constexpr unsigned kLightActive = 2094;
    static constexpr unsigned kLightColour = 2095;
    static constexpr unsigned kExtrude = 2255;
    static constexpr unsigned kOuter = 2261;
    static constexpr unsigned kTile = 2271;
    static constexpr unsigned kAxial = 2272;
    static constexpr unsigned kRadial = 2273;
    static constexpr unsigned kLightInvert = 2464;
    static constexpr unsigned kLightAngle = 2465;
    static constexpr unsigned kLightElevation = 2466;
    static constexpr unsigned kLens = 2467;
    static constexpr unsigned kRotationX = 2468;
    static constexpr unsigned kRotationY = 2469;
    static constexpr unsigned kRotationZ = 2470;
    static constexpr unsigned kBase = 2471;
    static constexpr unsigned kHighlight = 2472;
    static constexpr unsigned kShininess = 2473;
    static constexpr unsigned kAmbient = 2474;

    // A number field's range in its own unit and that unit (an OCUnit type); false for an id that is none.
    static bool FieldRange(unsigned id, double& minimum, double& maximum);
    static int FieldUnit(unsigned id);
    // The value a number field shows; light picks the light the light fields edit.
    static double FieldValue(const O3dApplet::Parameters& p, unsigned id, int light);
    // Rounded half away from zero and held in the field's range.
    static int SetFieldValue(O3dApplet::Parameters& p, unsigned id, double value, int light);
    // Wrapping round the solid has no "Both" orientation.
    static int SetProjection(O3dApplet::Parameters& p, int projection);
    static int SetOrientation(O3dApplet::Parameters& p, int orientation);
    // The check buttons: light on, light inverted (only an active light), tile, axial, radial.
    static int ToggleFlag(O3dApplet::Parameters& p, unsigned id, int light);
    // The light's colour (COLORREF); refused for no light or one that is off.
    static int SetLightColour(O3dApplet::Parameters& p, int light, COLORREF colour);
    // A bevel profile equal to a preset is stored as that preset.
    static int SetBevelProfile(O3dApplet::Parameters& p, const O3dApplet::Profile& profile);
    static int SetLatheProfile(O3dApplet::Parameters& p, const O3dApplet::Profile& profile);
    static int Round(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }
};
