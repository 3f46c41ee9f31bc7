/*
 * Holds three angles and three factors in one array of six, converts them to and from text, and
 * builds from them the transform that lays a drawing onto one of three planes. Each plane
 * transform is a scale, a shear and a rotation, composed in that order.
 */
#include "view/ProjectionSettings.h"

#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtShearX.h"
#include "platform/geom/O2DLtShearY.h"

#include <QStringList>

#include <cmath>

namespace {

constexpr double kProjectionDegToRad = 0.017453292519943292;
constexpr double kDefaultProjectionFactor = 0.8165;

// Degrees as hundredths, a negative angle taken one turn on; truncated.
O2DLtRotate ProjectionRotation(double degrees)
{
    // One turn is enough for angles down to -360: -60 becomes 300, which is 30000 hundredths.
    if (degrees < 0)
        degrees += 360.0;
    const double hundredths = degrees * 100.0;
    // Converting a double outside the range of int is undefined in C++, so a value that is too
    // large or not finite gives no rotation instead.
    return O2DLtRotate(std::isfinite(hundredths) && std::fabs(hundredths) < 2147483647.0
                           ? static_cast<int>(hundredths)
                           : 0);
}

} // namespace

ProjectionSettings::ProjectionSettings() { SetDefaults(); }

void ProjectionSettings::Clear() { m_values.fill(0.0); }

void ProjectionSettings::SetDefaults()
{
    Set(30.0, 90.0, 30.0, kDefaultProjectionFactor, kDefaultProjectionFactor, kDefaultProjectionFactor);
}

void ProjectionSettings::Set(double angle1, double angle2, double angle3, double factor1, double factor2,
                             double factor3)
{
    m_values = {angle1, angle2, angle3, factor1, factor2, factor3};
}

bool ProjectionSettings::Equals(const ProjectionSettings& other) const
{
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (!(m_values[i] == other.m_values[i]))
            return false;
    }
    return true;
}

// %f keeps six decimals, so a value such as 1/3 comes back from Parse as 0.333333 and no longer
// passes the exact comparison in Equals.
QString ProjectionSettings::Format() const
{
    return QString::asprintf("%f,%f,%f,%f,%f,%f", m_values[0], m_values[1], m_values[2], m_values[3],
                             m_values[4], m_values[5]);
}

bool ProjectionSettings::Parse(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != static_cast<qsizetype>(m_values.size()))
        return false;
    // Values are collected apart and stored only once all six are good, which is what keeps the
    // record whole on failure. An empty part between two commas fails the number check.
    std::array<double, 6> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        bool ok = false;
        values[i] = parts[static_cast<qsizetype>(i)].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(values[i]))
            return false;
    }
    m_values = values;
    return true;
}

O2DLtGeneral ProjectionSettings::GetPlaneTransform(int type) const
{
    const double a1 = m_values[0];
    const double a2 = m_values[1];
    const double a3 = m_values[2];
    const double f1 = m_values[3];
    const double f2 = m_values[4];
    const double f3 = m_values[5];
    O2DLtGeneral t;
    switch (type) {
    case 0:
        // With the defaults the horizontal scale is cos 30° × 0.8165, about 0.7071, the shear is
        // tan 30°, about 0.5774, and the rotation is 90 - 90 = 0.
        t += O2DLtScale(std::cos(a1 * kProjectionDegToRad) * f1 / 100.0, f2 / 100.0);
        t += O2DLtShearY(std::tan(a1 * kProjectionDegToRad));
        t += ProjectionRotation(a2 - 90.0);
        break;
    case 1:
        t += O2DLtScale(std::cos(a3 * kProjectionDegToRad) * f3 / 100.0, f2 / 100.0);
        t += O2DLtShearY(-std::tan(a3 * kProjectionDegToRad));
        t += ProjectionRotation(a2 - 90.0);
        break;
    case 2:
        // With the defaults the vertical scale is sin 60° × 0.8165, about 0.7071, the shear is the
        // tangent of 180 - 30 - 30 - 90 = 30°, and the rotation is 30 + 90 - 90 = 30°.
        t += O2DLtScale(f3 / 100.0, std::sin((a3 + a1) * kProjectionDegToRad) * f1 / 100.0);
        t += O2DLtShearX(std::tan((180.0 - a1 - a3 - 90.0) * kProjectionDegToRad));
        t += ProjectionRotation(a3 + a2 - 90.0);
        break;
    default:
        // No plane: the parts above work at 1/100 and the final scale undoes that; alone it would enlarge a
        // hundredfold.
        return t;
    }
    t += O2DLtScale(100.0, 100.0);
    return t;
}
