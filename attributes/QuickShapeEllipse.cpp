#include "attributes/QuickShapeEllipse.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kEllipseNames[] = {322, 323};
constexpr int kEllipseFullTurn = 36000;

} // namespace

CQuickShapeEllipse::CQuickShapeEllipse() : CQuickShapeInfo(true, true, 1647, {{kLeft, 36000}, {kRight, 36000}}) {}

QString CQuickShapeEllipse::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeEllipse"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeEllipse::CreateNew() const
{
    return std::make_unique<CQuickShapeEllipse>();
}

// The start handle turns the arc's start clockwise from 12 o'clock; the enclosed-angle handle cuts the wedge.
void CQuickShapeEllipse::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int sweep = Value(0) - Range(0);
    auto curve = std::make_unique<O2DCurve>();
    curve->AppendEllipse(f.rx, f.ry, 45000 - NormaliseAngle(Value(1)), sweep, f.cx, f.cy, false);
    if (sweep != -kEllipseFullTurn)
        curve->AddLine(f.Centre());
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapeEllipse::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    const int angle = handle == 0 ? Range(0) - Value(0) : Value(1);
    Tooltip(out, name, u" %u", {8, angle});
}

int CQuickShapeEllipse::GetHandleDefault(int handle) const
{
    return handle == 0 || handle == 1 ? 0 : MissingHandle();
}

void CQuickShapeEllipse::GetHandleName(QString& out, int handle) const { NameFrom(out, kEllipseNames, handle); }

int CQuickShapeEllipse::GetHandleUnit(int) const { return OCUnit::kDegrees; }

void CQuickShapeEllipse::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    Limits(min, max, 0, Range(handle), OCUnit::kInternal);
}

void CQuickShapeEllipse::GetHandleUnitValue(int handle, OCUnit& out) const
{
    out = OCUnit(handle == 0 ? Range(0) - Value(0) : Value(1), OCUnit::kInternal);
}

void CQuickShapeEllipse::SetHandleFromUnit(int handle, const OCUnit& value)
{
    const double degrees = value.GetValue(OCUnit::kDegrees);
    StoreEntered(handle, handle == 0 ? Round(Range(0) - degrees * 100) : Round(degrees * 100));
}
