/*
 * Holds a drawing's scale as a page distance counted in the page unit and a world distance in
 * 1/72000 inch, and works out the ratio between them on demand. One unit table serves the id
 * lookups, the conversions and the check on units read from a property node. The world unit plays
 * no part in the ratio, whereas a new page unit with unchanged distances alters it. The page
 * distance is the divisor, so the setter and the reader both keep it finite and above zero.
 */
#include "document/DrawingScale.h"

#include "document/PageProperties.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <optional>

OC_IMPLEMENT_DYNCREATE(CDrawingScale, "CDrawingScale")

namespace {

constexpr int kInches = 1;
constexpr int kMillimetres = 2;
constexpr int kPoints = 3;
constexpr double kAppUnitsPerInch = 72000.0;

constexpr int kDefaultUnit = kInches;
constexpr double kDefaultPageDistance = 1.0;
constexpr double kDefaultWorldDistance = kAppUnitsPerInch;
constexpr bool kDefaultLineWidthPoints = true;

// The type is the number a scale stores, the id the one returned by DrawingScaleUnitId. perInch is
// how many of the unit make one inch, so it is below 1 for large units: 1/12 for type 15.
struct UnitRow {
    int type;
    int unitId;
    double perInch;   // 0: not a length
};

// Didots and ciceros after the 0.376 mm didot point.
constexpr std::array<UnitRow, 17> kUnits{{
    {0, 0, 2.54},
    {1, 1, 1.0},
    {2, 2, 25.4},
    {3, 3, 72.0},
    {4, 7, 96.0},
    {5, 20, kAppUnitsPerInch},
    {8, -10, 0.0},
    {10, 14, 1.0},
    {11, 4, 6.0},
    {12, 12, 0.0},
    {13, 5, 25.4 / 0.376},
    {14, 6, 25.4 / 0.376 / 12.0},
    {15, 15, 1.0 / 12.0},
    {16, 16, 1.0 / 36.0},
    {17, 19, 1.0 / 63360.0},
    {18, 17, 0.0254},
    {19, 18, 2.54e-5},
}};

const UnitRow* rowOfType(int type)
{
    for (const UnitRow& row : kUnits) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

// Units of a type per inch. A type that is no length is a failed check and counts as inches, so that no
// arithmetic divides by zero.
double unitsPerInch(int type)
{
    const UnitRow* row = rowOfType(type);
    if (!OC_VERIFY(row && row->perInch > 0.0))
        return 1.0;
    return row->perInch;
}

bool isUsablePageDistance(double d) { return std::isfinite(d) && d > 0.0; }

// Values read from a file: anything but a finite number reads as the default.
void readDistance(const IClassProperty* node, const char* name, double& out, double def, bool positive)
{
    double value = out;
    PageProperties::ReadDouble(node, name, value, def);
    // A world distance may be zero or negative because it stands in the numerator of GetRatio; the
    // page distance is divided by, so it may not.
    const bool usable = positive ? isUsablePageDistance(value) : std::isfinite(value);
    out = usable ? value : def;
}

bool isLengthUnit(int type)
{
    const UnitRow* row = rowOfType(type);
    return row && row->perInch > 0.0;
}

// A unit read from a file that is no length reads as the default.
void readUnit(const IClassProperty* node, const char* name, int& out, int def)
{
    qint32 value = out;
    PageProperties::ReadInt(node, name, value, def);
    out = isLengthUnit(value) ? value : def;
}

} // namespace

int DrawingScaleUnitId(int unitType)
{
    const UnitRow* row = rowOfType(unitType);
    // 12 is both the type and the id of one table row, so the fallback is a known value in either
    // direction.
    if (!OC_VERIFY(row))
        return 12;
    return row->unitId;
}

int DrawingScaleUnitType(int unitId)
{
    for (const UnitRow& row : kUnits) {
        if (row.unitId == unitId)
            return row.type;
    }
    OC_VERIFY(!"unit id outside the drawing-scale units");
    return 12;
}

CDrawingScale::CDrawingScale()
    : m_pageUnit(kDefaultUnit),
      m_worldUnit(kDefaultUnit),
      m_pageDistance(kDefaultPageDistance),
      m_worldDistance(kDefaultWorldDistance),
      m_lineWidthPoints(kDefaultLineWidthPoints)
{
    Normalise();
}

CDrawingScale* CDrawingScale::Clone() const
{
    return new CDrawingScale(*this);
}

bool CDrawingScale::IsDifferent(const CDrawingScale& other) const
{
    return m_pageDistance != other.m_pageDistance || m_pageUnit != other.m_pageUnit
        || m_worldDistance != other.m_worldDistance || m_worldUnit != other.m_worldUnit
        || m_lineWidthPoints != other.m_lineWidthPoints;
}

double CDrawingScale::GetRatio() const
{
    // The page distance is turned into 1/72000 inch and the world distance divided by it. One inch
    // on the page for ten feet, which are 8640000 units, gives 1 * 8640000 / (72000 * 1) = 120.
    return unitsPerInch(m_pageUnit) * m_worldDistance / (kAppUnitsPerInch * m_pageDistance);
}

bool CDrawingScale::IsScaled() const
{
    // The tolerance absorbs rounding: SetUnit stores 72000 / 25.4 for millimetres, and multiplying
    // that by 25.4 need not give exactly 72000.
    return m_worldUnit != m_pageUnit || std::fabs(GetRatio() - 1.0) > 1e-6;
}

CDrawingScale::Unit CDrawingScale::GetWorldUnit() const
{
    return {m_worldUnit, GetRatio()};
}

CDrawingScale::Unit CDrawingScale::GetPageUnit() const
{
    return {m_pageUnit, 1.0};
}

CDrawingScale::Unit CDrawingScale::GetUnit() const
{
    if (m_lineWidthPoints)
        return {kPoints, 1.0};
    return GetWorldUnit();
}

void CDrawingScale::SetUnit(int unit)
{
    m_pageUnit = unit;
    m_worldUnit = unit;
    m_pageDistance = 1.0;
    // The length of one unit in 1/72000 inch, which makes the ratio 1: 1000 for points, about
    // 2834.65 for millimetres.
    m_worldDistance = kAppUnitsPerInch / unitsPerInch(unit);
}

bool CDrawingScale::SetDistances(double pageDistance, double worldDistance)
{
    // Both values are checked before either is stored, so a refused call changes nothing. A world
    // distance of zero or less is accepted.
    if (!isUsablePageDistance(pageDistance) || !std::isfinite(worldDistance))
        return false;
    m_pageDistance = pageDistance;
    m_worldDistance = worldDistance;
    return true;
}

void CDrawingScale::Normalise()
{
    // The world distance has to be set first, because GetRatio still needs the old page distance.
    // In inches, 2 to 288000 has the ratio 2 and becomes 1 to 144000.
    m_worldDistance = GetRatio() * kAppUnitsPerInch / unitsPerInch(m_pageUnit);
    m_pageDistance = 1.0;
}

QString CDrawingScale::GetDefaultKey() const
{
    return QStringLiteral("Preferences");
}

QString CDrawingScale::GetValueName() const
{
    return QStringLiteral("Drawing Scale");
}

QString CDrawingScale::GetObjectRuntimeClass() const
{
    return GetRuntimeClassName();
}

int DrawingScaleDefaultUnit(const QLocale& locale)
{
    // The "C" locale names no country: it keeps the inches that stored files take as their default.
    const bool metric = locale.language() != QLocale::C && locale.measurementSystem() == QLocale::MetricSystem;
    return metric ? kMillimetres : kInches;
}

// A new project measures in the units of the desktop's country until the person chooses others, which are kept.
void CDrawingScale::ResetToDefaults()
{
    *this = CDrawingScale();
    // The assignment above has already restored inches and line widths in points, so a locale that
    // gives inches needs nothing more.
    if (const int unit = DrawingScaleDefaultUnit(QLocale::system()); unit != kDefaultUnit)
        SetUnit(unit);
}

bool CDrawingScale::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    using PageProperties::WriteValue;
    WriteValue(node, "PageDistance", m_pageDistance, kDefaultPageDistance);
    WriteValue(node, "PageUnit", static_cast<long>(m_pageUnit), static_cast<long>(kDefaultUnit));
    WriteValue(node, "WorldDistance", m_worldDistance, kDefaultWorldDistance);
    WriteValue(node, "WorldUnit", static_cast<long>(m_worldUnit), static_cast<long>(kDefaultUnit));
    WriteValue(node, "LineWidthPoints", m_lineWidthPoints, kDefaultLineWidthPoints);
    return true;
}

bool CDrawingScale::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Each value is checked on its own, so a bad entry falls back to its default while the others
    // keep what the file gave.
    readDistance(node, "PageDistance", m_pageDistance, kDefaultPageDistance, true);
    readUnit(node, "PageUnit", m_pageUnit, kDefaultUnit);
    readDistance(node, "WorldDistance", m_worldDistance, kDefaultWorldDistance, false);
    readUnit(node, "WorldUnit", m_worldUnit, kDefaultUnit);
    PageProperties::ReadBool(node, "LineWidthPoints", m_lineWidthPoints, kDefaultLineWidthPoints);
    return true;
}
