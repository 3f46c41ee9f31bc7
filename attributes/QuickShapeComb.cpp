#include "attributes/QuickShapeComb.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kCombNames[] = {344, 345};
constexpr int kCombUnits[] = {OCUnit::kPercent, OCUnit::kWholeNumber};

} // namespace

CQuickShapeComb::CQuickShapeComb() : CQuickShapeInfo(false, false, 1658, {{kLeft, 1000}, {kTop, 100}}) {}

QString CQuickShapeComb::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeComb"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeComb::CreateNew() const { return std::make_unique<CQuickShapeComb>(); }

// The back, open along the top, then the teeth evenly spaced, rising from the bottom edge to T + a.
void CQuickShapeComb::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int a = MulDiv(f.H, Value(0), Range(0));
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    Adopt(*poly, NewPolyline({{f.L, f.T}, {f.L, f.B}, {f.R, f.B}, {f.R, f.T}}));
    const int teeth = Value(1) + 1;
    for (int i = 1; i <= teeth; ++i) {
        const int x = f.L + static_cast<int>(static_cast<long long>(f.W) * i / (teeth + 1));
        Adopt(*poly, NewPolyline({{x, f.B}, {x, f.T + a}}));
    }
    AddPolyCurve(out, poly);
}

void CQuickShapeComb::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    if (handle == 0)
        Tooltip(out, name, u" %1.3h", {MulDiv(GetTrueHeight(), Range(0) - Value(0), Range(0))});
    else if (handle == 1)
        Tooltip(out, name, u" %d", {Value(1) + 1});
}

int CQuickShapeComb::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return Range(0) / 2;
    case 1: return 3;
    default: return MissingHandle();
    }
}

void CQuickShapeComb::GetHandleName(QString& out, int handle) const { NameFrom(out, kCombNames, handle); }

int CQuickShapeComb::GetHandleUnit(int handle) const { return UnitFrom(kCombUnits, handle); }

void CQuickShapeComb::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    if (handle == 0)
        PercentLimits(min, max);
    else
        Limits(min, max, 1, Range(1) + 1, OCUnit::kWholeNumber);
}

void CQuickShapeComb::GetHandleUnitValue(int handle, OCUnit& out) const
{
    if (handle == 0)
        out = PercentOf(Range(0) - Value(0), Range(0));
    else
        out = OCUnit(Value(1) + 1, OCUnit::kWholeNumber);
}

void CQuickShapeComb::SetHandleFromUnit(int handle, const OCUnit& value)
{
    if (handle == 0)
        StoreEntered(0, Round(Range(0) - value.GetValue(OCUnit::kPercent) * 10));
    else
        StoreEntered(handle, Round(value.GetValue(OCUnit::kWholeNumber) - 1));
}
