#include "attributes/QuickShapeDonut.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kDonutNames[] = {339, 340, 341};
constexpr int kDonutUnits[] = {OCUnit::kDegrees, OCUnit::kPercent, OCUnit::kDegrees};
constexpr int kDonutFullTurn = 36000;

// An inner radius equal to the outer one would leave a ring of no width.
int innerRadius(int outer, int value, int range)
{
    const int inner = MulDiv(outer, value, range);
    return inner == outer ? inner - 1 : inner;
}

} // namespace

CQuickShapeDonut::CQuickShapeDonut()
    : CQuickShapeInfo(true, true, 1656, {{kLeft, 36000}, {kTop, 1000}, {kRight, 36000}})
{
}

QString CQuickShapeDonut::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeDonut"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeDonut::CreateNew() const { return std::make_unique<CQuickShapeDonut>(); }

void CQuickShapeDonut::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int enclosed = Range(0) - Value(0);
    if (GetFitRect().IsRectEmpty() || enclosed < 0)
        return;
    const int ix = innerRadius(f.rx, Value(1), Range(1));
    const int iy = innerRadius(f.ry, Value(1), Range(1));
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    if (enclosed == kDonutFullTurn) {
        Adopt(*poly, NewEllipseCurve(f.rx, f.ry, f.Centre()));
        if (ix > 0 && iy > 0)
            Adopt(*poly, NewEllipseCurve(ix, iy, f.Centre()));
    } else if (enclosed < kDonutFullTurn) {
        const int start = NormaliseAngle(Value(2));
        auto curve = std::make_unique<O2DCurve>();
        AppendClockwiseArc(*curve, f.rx, f.ry, start, enclosed, f.cx, f.cy);
        if (ix <= 0 || iy <= 0)
            curve->AddLine(f.Centre());
        else
            AppendClockwiseArc(*curve, ix, iy, NormaliseAngle(static_cast<long long>(start) + enclosed), -enclosed,
                               f.cx, f.cy);
        curve->AddClose();
        Adopt(*poly, std::move(curve));
    }
    AddPolyCurve(out, poly);
}

void CQuickShapeDonut::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    switch (handle) {
    case 0: Tooltip(out, name, u" %u", {8, Range(0) - Value(0)}); break;
    case 1: Tooltip(out, name, u" %1.3h", {MulDiv(GetTrueWidth(), Value(1) / 2, Range(1))}); break;
    case 2: Tooltip(out, name, u" %u", {8, Value(2)}); break;
    default: break;
    }
}

int CQuickShapeDonut::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return 9000;
    case 1: return Range(1) / 3;
    case 2: return 0;
    default: return MissingHandle();
    }
}

void CQuickShapeDonut::GetHandleName(QString& out, int handle) const { NameFrom(out, kDonutNames, handle); }

int CQuickShapeDonut::GetHandleUnit(int handle) const { return UnitFrom(kDonutUnits, handle); }

void CQuickShapeDonut::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    if (handle == 1)
        PercentLimits(min, max);
    else
        Limits(min, max, 0, Range(handle), OCUnit::kInternal);
}

void CQuickShapeDonut::GetHandleUnitValue(int handle, OCUnit& out) const
{
    switch (handle) {
    case 0: out = OCUnit(Range(0) - Value(0), OCUnit::kInternal); break;
    case 1: out = PercentOf(Value(1), Range(1)); break;
    default: out = OCUnit(Value(2), OCUnit::kInternal); break;
    }
}

void CQuickShapeDonut::SetHandleFromUnit(int handle, const OCUnit& value)
{
    switch (handle) {
    case 0: StoreEntered(0, Round(Range(0) - value.GetValue(OCUnit::kDegrees) * 100)); break;
    case 1: StoreEntered(1, Round(value.GetValue(OCUnit::kPercent) * 10)); break;
    default: StoreEntered(handle, Round(value.GetValue(OCUnit::kDegrees) * 100)); break;
    }
}
