#include "attributes/QuickShapePhenakistoscope.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kPhenakistoscopeNames[] = {50112, 50113, 50114};
constexpr int kPhenakistoscopeUnits[] = {OCUnit::kWholeNumber, OCUnit::kPercent, OCUnit::kWholeNumber};
constexpr int kInnerOffset = 5;
constexpr int kFewestSegments = 2;

// The arcs' convention: angle 0 points right and increasing angles run anticlockwise.
CPoint discPoint(const CPoint& centre, long long t, int q)
{
    return {centre.x + RoundToInt(q * Sin(t + 9000)), centre.y - RoundToInt(q * Sin(t))};
}

} // namespace

CQuickShapePhenakistoscope::CQuickShapePhenakistoscope()
    : CQuickShapeInfo(true, true, 50111, {{kLeft, 5}, {kRight, 95}, {kTop, 18}})
{
}

QString CQuickShapePhenakistoscope::GetRuntimeClassName() const
{
    return QStringLiteral("CQuickShapePhenakistoscope");
}

std::unique_ptr<CQuickShapeInfo> CQuickShapePhenakistoscope::CreateNew() const
{
    return std::make_unique<CQuickShapePhenakistoscope>();
}

// Each segment: the rim arc, in to the slit's bottom, the slit's bottom arc (V0 degrees wide), out to the rim.
// Arcs are capped at a quarter turn, so with two segments the inner arc covers the rest.
void CQuickShapePhenakistoscope::BuildOutline(O2DPolyPolyCurve& out) const
{
    const int segments = Value(2) + kFewestSegments;
    if (segments < 1)
        return;
    const QuickShapeMeasures f = Measure();
    const int r = std::min(f.rx, f.ry);
    const int e = 36000 / segments;
    const int s = std::min(e - 100 * Value(0), 9000);
    const int ri = MulDiv(r, Value(1), Range(1));
    auto curve = std::make_unique<O2DCurve>();
    int a = 0;
    for (int i = 0; i < segments; ++i, a += e) {
        curve->AppendArcSection(r, r, a, s, f.cx, f.cy, false);
        curve->AddLine(discPoint(f.Centre(), a + s, ri));
        curve->AppendArcSection(ri, ri, a + s, std::min(e - s, 9000), f.cx, f.cy, false);
        curve->AddLine(discPoint(f.Centre(), a + e, r));
    }
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapePhenakistoscope::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    switch (handle) {
    case 0: Tooltip(out, name, u" %u", {8, Value(0) * 100}); break;
    case 1: Tooltip(out, name, u" %u", {10, Value(1) + kInnerOffset}); break;
    case 2: Tooltip(out, name, u" %u", {12, Value(2) + kFewestSegments}); break;
    default: break;
    }
}

int CQuickShapePhenakistoscope::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return 2;
    case 1: return Range(1) / 2;
    case 2: return 5;
    default: return MissingHandle();
    }
}

void CQuickShapePhenakistoscope::GetHandleName(QString& out, int handle) const { NameFrom(out, kPhenakistoscopeNames, handle); }

int CQuickShapePhenakistoscope::GetHandleUnit(int handle) const { return UnitFrom(kPhenakistoscopeUnits, handle); }

// As shown: handle 1's lower limit and handle 2's upper one are plain values in whatever unit the field uses.
void CQuickShapePhenakistoscope::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    switch (handle) {
    case 0:
        CQuickShapeInfo::GetHandleRange(0, min, max);
        break;
    case 1:
        min.SetValue(kInnerOffset);
        max = OCUnit(95, OCUnit::kPercent);
        break;
    default:
        min = OCUnit(kFewestSegments, OCUnit::kWholeNumber);
        max.SetValue(Range(2) + kFewestSegments);
        break;
    }
}

void CQuickShapePhenakistoscope::GetHandleUnitValue(int handle, OCUnit& out) const
{
    switch (handle) {
    case 0: out.SetValue(Value(0)); break;
    case 1: out.SetValue(Value(1) + kInnerOffset); break;
    default: out.SetValue(Value(2) + kFewestSegments); break;
    }
}

// The entered number is taken as it stands, whatever its unit.
void CQuickShapePhenakistoscope::SetHandleFromUnit(int handle, const OCUnit& value)
{
    const long long x = Round(value.GetValue());
    switch (handle) {
    case 0: StoreEntered(0, x); break;
    case 1: StoreEntered(1, x - kInnerOffset); break;
    default: StoreEntered(handle, x - kFewestSegments); break;
    }
}
