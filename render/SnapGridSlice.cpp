#include "render/SnapGridSlice.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DLtBase.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "units/Units.h"

#include <algorithm>
#include <climits>
#include <cmath>

OC_IMPLEMENT_DYNCREATE(CSnapGridSlice, "CSnapGridSlice")

namespace {

constexpr double kSnapGridSliceUnitsPerInch = 72000.0;
constexpr double kDefaultGap = kSnapGridSliceUnitsPerInch / 2.54 * 0.2;   // 2 mm
constexpr qint32 kDefaultSubdivisions = 5;
constexpr int kPixelUnit = 7;   // its factor is the screen's pixels per inch
// Fractions of a display unit tried, finest first, when the gap lines are too dense to draw.
constexpr double kUnitDivisors[] = {20.0, 10.0, 5.0, 3.0, 2.0};

void readSliceInt(IClassProperty* node, const char* name, qint32& out)
{
    CVariant value;
    qint32 read = 0;
    if (node->GetValue(name, value) && value.ToInt32(read))
        out = read;
    else if (node->ResetsMissing())
        out = 0;
}

void readFloat(IClassProperty* node, const char* name, float& out)
{
    CVariant value;
    double read = 0.0;
    if (node->GetValue(name, value) && value.ToDouble(read))
        out = static_cast<float>(read);
    else if (node->ResetsMissing())
        out = 0.0F;
}

// The first of 1, 2, 5, 10, 20, 50, ... times base that is at least minimum; base is positive.
double roundSpacing(double base, double minimum)
{
    for (double decade = base;; decade *= 10.0) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            if (factor * decade >= minimum)
                return factor * decade;
        }
    }
}

// The finest fraction of a display unit that holds whole gaps and is still far enough apart; the unit itself
// when there is none.
double unitSpacing(double unit, double gap, double minimum)
{
    const double gapsPerUnit = unit / gap;
    for (const double divisor : kUnitDivisors) {
        if (std::fmod(gapsPerUnit, divisor) == 0.0 && unit / divisor >= minimum)
            return unit / divisor;
    }
    return unit;
}

} // namespace

CSnapGridSlice::CSnapGridSlice(int orientation)
    : m_orientation(orientation), m_gap(static_cast<float>(kDefaultGap)), m_subdivisions(kDefaultSubdivisions)
{
}

void CSnapGridSlice::ResetToDefaults()
{
    m_origin = 0;
    m_gap = static_cast<float>(kDefaultGap);
    m_subdivisions = kDefaultSubdivisions;
}

bool CSnapGridSlice::HasLines() const
{
    return std::isfinite(m_gap) && m_gap > 0.0F;
}

int CSnapGridSlice::GetSnapOffset(int v) const
{
    if (!HasLines())
        return INT_MAX;
    const double gap = m_gap;
    // 64 bits: a coordinate far from the origin must not wrap around.
    const double fromOrigin = static_cast<double>(static_cast<qint64>(v) - m_origin);
    const double below = std::trunc(std::fabs(std::fmod(fromOrigin, gap)));
    const double toLine = gap * 0.5 > below ? -below : std::round(gap - below);
    // A line further away than any coordinate can reach is no line.
    if (std::fabs(toLine) >= double(INT_MAX))
        return INT_MAX;
    return static_cast<int>(fromOrigin >= 0.0 ? toLine : -toLine);
}

SnapGridLines CSnapGridSlice::GetDrawSpacing(double from, double to, double minimumSpacing, double unitLength) const
{
    if (!HasLines() || !std::isfinite(from) || !std::isfinite(to))
        return {};
    const double gap = m_gap;
    // Lines closer than one document unit are never useful, and a zero minimum would let a tiny gap fill the
    // view with lines.
    const double minimum = std::isfinite(minimumSpacing) ? std::max(minimumSpacing, 1.0) : 1.0;
    const double unit = std::isfinite(unitLength) && unitLength > 0.0 ? unitLength : 0.0;
    double step = gap;
    if (gap < minimum) {
        const double larger = std::max(unit, gap);
        step = minimum < larger ? unitSpacing(unit, gap, minimum) : roundSpacing(larger, minimum);
    }
    if (!std::isfinite(step))
        return {};
    SnapGridLines lines;
    lines.step = step;
    lines.first = std::trunc((from - m_origin) / step) * step + m_origin;
    const double count = std::trunc((to - lines.first) / step) + 1.0;
    lines.count = count > 0.0 ? static_cast<int>(std::min(count, double(INT_MAX))) : 0;
    return lines;
}

SnapGridLines CSnapGridSlice::GetDrawSpacing(double from, double to, const O2DLtBase& deviceToWorld) const
{
    // One screen inch, as a size mapped into the document; a mirrored view makes its width negative, and the
    // spacing is a distance.
    const double pixelsPerInch = GetUnitInfo(kPixelUnit).Factor;
    const double inchWidth = deviceToWorld.GetM11() * pixelsPerInch + deviceToWorld.GetM12() * pixelsPerInch;
    const double minimum = std::trunc(std::fabs(inchWidth) / 10.0);
    const int unitId = m_orientation == kVertical ? kCurrentVerticalUnit : kCurrentHorizontalUnit;
    const double perUnit = GetUnitInfo(unitId).Factor;
    const double unit = perUnit > 0.0 ? GetUnitsPerInch() / perUnit : 0.0;
    return GetDrawSpacing(from, to, minimum, unit);
}

bool CSnapGridSlice::IsMajorLine(double position, double step) const
{
    if (m_subdivisions < 1 || !(std::fabs(step) > 0.0))
        return false;
    const double index = std::round((position - m_origin) / step);
    return std::isfinite(index) && std::fmod(index, m_subdivisions) == 0.0;
}

bool CSnapGridSlice::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue("Origin", CVariant(m_origin));
    node->PutValue("Gap", CVariant(static_cast<double>(m_gap)));
    node->PutValue("Subdivisions", CVariant(m_subdivisions));
    return true;
}

bool CSnapGridSlice::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    readSliceInt(node, "Origin", m_origin);
    readFloat(node, "Gap", m_gap);
    readSliceInt(node, "Subdivisions", m_subdivisions);
    return true;
}
