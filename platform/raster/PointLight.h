#pragma once
// CPointLight: a light that shines on a lit layer effect from a direction on the page and an elevation above
// it. The angle is kept as pi minus the angle the user is shown (the lights editor's convention); both are in
// radians. CPointLightArray: the lights of one effect, in order.
#include "platform/win/WinTypes.h"

#include <vector>

class IClassProperty;

class CPointLight {
public:
    // Create: a white light from the top left, 45 degrees up, on.
    CPointLight();
    CPointLight(COLORREF colour, double storedAngle, double elevation, bool on = true);

    // Inspect
    COLORREF GetColour() const { return m_colour; }
    // pi minus the angle shown to the user.
    double GetAngle() const { return m_angle; }
    // The direction the light comes from, anticlockwise from the page's right.
    double GetShownAngle() const;
    // 0 (grazing) to pi / 2 (straight above).
    double GetElevation() const { return m_elevation; }
    bool IsOn() const { return m_on; }
    bool operator==(const CPointLight& other) const = default;

    // Change (angles wrap, elevation is clamped, non-finite values are ignored)
    void SetColour(COLORREF colour) { m_colour = colour & 0xFFFFFF; }
    void SetAngle(double storedAngle);
    void SetShownAngle(double radians);
    void SetElevation(double radians);
    void SetOn(bool on) { m_on = on; }

    // Persist: "Colour", "Angle", "Elevation", "On"; values from files are clamped.
    bool GetProperties(IClassProperty* node) const;
    bool SetProperties(const IClassProperty* node);

private:
    COLORREF m_colour = 0xFFFFFF;
    double m_angle;
    double m_elevation;
    bool m_on = true;
};

using CPointLightArray = std::vector<CPointLight>;

// Writes one item node per light into node; reading replaces lights with the items found (none: empty).
void WritePointLights(IClassProperty* node, const CPointLightArray& lights);
void ReadPointLights(const IClassProperty* node, CPointLightArray& lights);
