/*
 * Draws a polygon with equal angular steps, stretched to the fit rectangle, from a side count and
 * a start angle. The count is stored less kFewestSides: BuildOutline and the display methods add
 * the shift and SetHandleFromUnit takes it off. The angle is kept in hundredths of a degree
 * throughout.
 */
#include "attributes/QuickShapePolygon.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kPolygonNames[] = {324, 325};
constexpr int kPolygonUnits[] = {OCUnit::kWholeNumber, OCUnit::kDegrees};
constexpr int kFewestSides = 3;

} // namespace

CQuickShapePolygon::CQuickShapePolygon() : CQuickShapeInfo(true, true, 1648, {{kTop, 27}, {kRight, 36000}}) {}

QString CQuickShapePolygon::GetRuntimeClassName() const { return QStringLiteral("CQuickShapePolygon"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapePolygon::CreateNew() const
{
    return std::make_unique<CQuickShapePolygon>();
}

// The first vertex is at the top centre and the others follow clockwise; the start angle turns the polygon
// anticlockwise. The step truncates, so the last edge closes a slightly larger angle.
void CQuickShapePolygon::BuildOutline(O2DPolyPolyCurve& out) const
{
    const int sides = Value(0) + kFewestSides;
    if (sides < 1)
        return;
    const QuickShapeMeasures f = Measure();
    // Seven sides give -5142, so the six drawn edges cover 30852 and the closing edge the
    // remaining 5148.
    const int step = -36000 / sides;
    // Sin(18000) is 0 and Sin(27000) is -1, so a start angle of 0 begins at cy - ry. For a
    // pentagon the next a is 10800, whose sine is about 0.95: to the right, hence clockwise.
    long long a = Value(1) + 18000LL;
    auto curve = std::make_unique<O2DCurve>();
    for (int i = 0; i < sides; ++i, a += step)
        curve->AddLine({f.cx + RoundToInt(f.rx * Sin(a)), f.cy + RoundToInt(f.ry * Sin(a + 9000))});
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapePolygon::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    if (handle == 0)
        Tooltip(out, name, u" %d", {Value(0) + kFewestSides});
    else
        Tooltip(out, name, u" %u", {8, Value(1)});
}

int CQuickShapePolygon::GetHandleDefault(int handle) const
{
    switch (handle) {
    // Stored 2 is a pentagon.
    case 0: return 2;
    case 1: return 0;
    default: return MissingHandle();
    }
}

void CQuickShapePolygon::GetHandleName(QString& out, int handle) const { NameFrom(out, kPolygonNames, handle); }

int CQuickShapePolygon::GetHandleUnit(int handle) const { return UnitFrom(kPolygonUnits, handle); }

// The literals 3 and 30 match kFewestSides and its sum with the constructor's range of 27, so all
// of these have to change together.
void CQuickShapePolygon::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    if (handle == 0)
        Limits(min, max, 3, 30, OCUnit::kWholeNumber);
    else
        Limits(min, max, 0, Range(1), OCUnit::kInternal);
}

void CQuickShapePolygon::GetHandleUnitValue(int handle, OCUnit& out) const
{
    if (handle == 0)
        out = OCUnit(Value(0) + kFewestSides, OCUnit::kWholeNumber);
    else
        out = OCUnit(Value(1), OCUnit::kInternal);
}

void CQuickShapePolygon::SetHandleFromUnit(int handle, const OCUnit& value)
{
    if (handle == 0)
        StoreEntered(0, Round(value.GetValue(OCUnit::kWholeNumber)) - kFewestSides);
    else
        StoreEntered(handle, Round(value.GetValue(OCUnit::kDegrees) * 100));
}
