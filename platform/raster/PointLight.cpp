/*
 * Keeps a light's direction and elevation in range and stores lists of lights as property nodes.
 * The constructor from values and the reading code both go through the setters, which wrap the
 * angle, clamp the elevation and ignore non-finite numbers, so values from a file obey the same
 * limits as values set in code.
 */
#include "platform/raster/PointLight.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The default light comes from the top left (135 degrees shown), 45 degrees up.
constexpr double kPointLightDefaultShown = 3.0 * std::numbers::pi / 4.0;
constexpr double kPointLightDefaultElevation = std::numbers::pi / 4.0;
// More lights than this in a file are not read: each costs a pass over every pixel.
constexpr std::size_t kMaxPointLights = 8;

// Brings an angle into -pi..pi: 3 pi / 2 becomes -pi / 2.
double PointLightWrap(double radians) { return std::remainder(radians, 2.0 * std::numbers::pi); }

} // namespace

// Stored as pi - 3 pi / 4 = pi / 4; GetShownAngle subtracts from pi again and gives back 3 pi / 4.
CPointLight::CPointLight()
    : m_angle(std::numbers::pi - kPointLightDefaultShown), m_elevation(kPointLightDefaultElevation)
{
}

// The angles start at the defaults because the setters skip non-finite arguments and would
// otherwise leave the members uninitialised.
CPointLight::CPointLight(COLORREF colour, double storedAngle, double elevation, bool on)
    : m_colour(colour & 0xFFFFFF), m_angle(std::numbers::pi - kPointLightDefaultShown),
      m_elevation(kPointLightDefaultElevation), m_on(on)
{
    SetAngle(storedAngle);
    SetElevation(elevation);
}

double CPointLight::GetShownAngle() const { return PointLightWrap(std::numbers::pi - m_angle); }

void CPointLight::SetAngle(double storedAngle)
{
    if (std::isfinite(storedAngle))
        m_angle = PointLightWrap(storedAngle);
}

void CPointLight::SetShownAngle(double radians)
{
    if (std::isfinite(radians))
        m_angle = PointLightWrap(std::numbers::pi - radians);
}

void CPointLight::SetElevation(double radians)
{
    // std::clamp passes NaN through, so the finite test has to come first.
    if (std::isfinite(radians))
        m_elevation = std::clamp(radians, 0.0, std::numbers::pi / 2.0);
}

bool CPointLight::GetProperties(IClassProperty* node) const
{
    if (!node)
        return false;
    node->PutValue("Colour", CVariant(quint32(m_colour)));
    node->PutValue("Angle", CVariant(m_angle));
    node->PutValue("Elevation", CVariant(m_elevation));
    node->PutValue("On", CVariant(m_on));
    return true;
}

bool CPointLight::SetProperties(const IClassProperty* node)
{
    if (!node)
        return false;
    // A value that is absent or does not convert leaves the light's present setting as it is.
    CVariant value;
    quint32 colour = 0;
    if (node->GetValue("Colour", value) && value.ToUInt32(colour))
        SetColour(colour);
    double real = 0.0;
    if (node->GetValue("Angle", value) && value.ToDouble(real))
        SetAngle(real);
    if (node->GetValue("Elevation", value) && value.ToDouble(real))
        SetElevation(real);
    bool on = true;
    if (node->GetValue("On", value) && value.ToBool(on))
        m_on = on;
    return true;
}

void WritePointLights(IClassProperty* node, const CPointLightArray& lights)
{
    if (!node)
        return;
    for (const CPointLight& light : lights)
        light.GetProperties(node->PutChild(IClassProperty::ITEM_TAG));
}

void ReadPointLights(const IClassProperty* node, CPointLightArray& lights)
{
    lights.clear();
    if (!node)
        return;
    std::vector<IClassProperty*> items;
    node->GetItems(IClassProperty::ITEM_TAG, items);
    for (const IClassProperty* item : items) {
        if (lights.size() == kMaxPointLights)
            break;
        // Each item starts from the default light, so missing values fall back to white, top left,
        // 45 degrees and on. Items after the eighth are dropped, while WritePointLights writes as
        // many as it is given.
        CPointLight light;
        light.SetProperties(item);
        lights.push_back(light);
    }
}
