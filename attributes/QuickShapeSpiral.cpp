/*
 * Draws spiral arms that wind from the rim to the centre, each a closed curve, all gathered in one
 * polycurve. Handle 0 stores the total turn in hundredths of a degree and is shown as a number of
 * turns through kTurn; handle 1 stores the arm count less one. BuildOutline uses clock angles for
 * the winding edges and converts them to the arcs' own angles for the rim.
 */
#include "attributes/QuickShapeSpiral.h"

#include "attributes/QuickShapeSupport.h"

#include <cmath>

using namespace QuickShape;

namespace {

constexpr int kSpiralNames[] = {333, 334};
constexpr int kSpiralUnits[] = {OCUnit::kDecimal, OCUnit::kWholeNumber};
constexpr int kStep = 500;
constexpr float kTurn = 36000.0f;

// Clock angle c, measured clockwise from 12 o'clock; coordinates truncate.
CPoint clockPoint(const QuickShapeMeasures& f, long long c, int qx, int qy)
{
    // Truncating the offset rather than the sum pulls points towards the centre on either side of
    // it.
    return {f.cx + static_cast<int>(std::trunc(qx * Sin(c))), f.cy - static_cast<int>(std::trunc(qy * Sin(c + 9000)))};
}

// Needs a curve that already has a last point. Near the centre neighbouring steps can truncate to
// the same point, and this keeps out edges of zero length.
void addDistinct(O2DCurve& curve, const CPoint& p)
{
    if (!(curve.GetLastPoint() == p))
        curve.AddLine(p);
}

} // namespace

CQuickShapeSpiral::CQuickShapeSpiral() : CQuickShapeInfo(true, true, 1652, {{kBottom, 106000}, {kTop, 4}}) {}

QString CQuickShapeSpiral::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeSpiral"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeSpiral::CreateNew() const
{
    return std::make_unique<CQuickShapeSpiral>();
}

// Each arm leaves the rim along an arc half the angle between arms wide, winds in along its inner edge and
// comes back out along its outer one; below three steps of turn it is a plain wedge.
void CQuickShapeSpiral::BuildOutline(O2DPolyPolyCurve& out) const
{
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    const int arms = Value(1) + 1;
    if (arms < 1) {
        AddPolyCurve(out, poly);
        return;
    }
    const QuickShapeMeasures f = Measure();
    const int turn = Value(0);
    const int steps = turn / kStep;
    // Two arms give 9000: their rims run from 0 to 90 and from 180 to 270 degrees on the clock,
    // with equal gaps between.
    const int m = 18000 / arms;
    for (int j = 0; j < arms; ++j) {
        const long long armStart = 2LL * m * j;
        auto curve = std::make_unique<O2DCurve>();
        // Clock angle c is arc angle 9000 - c; the extra full turn in 45000 keeps the start
        // positive, as armStart stays below 36000.
        curve->AppendEllipse(f.rx, f.ry, static_cast<int>(45000 - armStart), -m, f.cx, f.cy, false);
        // A turn under 1500, or 15 degrees, ends here, so the other branch can divide by turn.
        if (turn == 0 || steps < 3) {
            curve->AddLine(f.Centre());
        } else {
            // Starts at full radius where the rim arc ends and stops before the radius reaches
            // zero.
            for (int k = 0; k < steps; ++k) {
                const int shrink = turn - kStep * k;
                addDistinct(*curve, clockPoint(f, armStart + m + kStep * k, MulDiv(f.rx, shrink, turn),
                                               MulDiv(f.ry, shrink, turn)));
            }
            // Begins at the centre, as grow is 0, and unwinds towards armStart along the same
            // spiral, m behind the first edge. It stops short of the rim, and AddClose supplies
            // the last piece.
            for (int k = 0; k < steps; ++k) {
                const int grow = kStep * k;
                addDistinct(*curve, clockPoint(f, turn + armStart - grow, MulDiv(f.rx, grow, turn),
                                               MulDiv(f.ry, grow, turn)));
            }
        }
        curve->AddClose();
        Adopt(*poly, std::move(curve));
    }
    AddPolyCurve(out, poly);
}

void CQuickShapeSpiral::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    if (handle == 0)
        Tooltip(out, name, u" %1.2f", {double(static_cast<float>(Value(0)) / kTurn)});
    else if (handle == 1)
        Tooltip(out, name, u" %d", {Value(1) + 1});
}

int CQuickShapeSpiral::GetHandleDefault(int handle) const
{
    switch (handle) {
    // About 2.94 turns, which is also the top of the range.
    case 0: return 106000;
    case 1: return 1;
    default: return MissingHandle();
    }
}

void CQuickShapeSpiral::GetHandleName(QString& out, int handle) const { NameFrom(out, kSpiralNames, handle); }

int CQuickShapeSpiral::GetHandleUnit(int handle) const { return UnitFrom(kSpiralUnits, handle); }

void CQuickShapeSpiral::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    if (handle == 0)
        Limits(min, max, 0, static_cast<float>(Range(0)) / kTurn, OCUnit::kDecimal);
    else
        Limits(min, max, 1, Range(1) + 1, OCUnit::kWholeNumber);
}

void CQuickShapeSpiral::GetHandleUnitValue(int handle, OCUnit& out) const
{
    if (handle == 0)
        out = OCUnit(static_cast<float>(Value(0)) / kTurn, OCUnit::kDecimal);
    else
        out = OCUnit(Value(1) + 1, OCUnit::kWholeNumber);
}

void CQuickShapeSpiral::SetHandleFromUnit(int handle, const OCUnit& value)
{
    if (handle == 0)
        StoreEntered(0, Round(value.GetValue(OCUnit::kDecimal) * 36000));
    else
        StoreEntered(handle, Round(value.GetValue(OCUnit::kWholeNumber) - 1));
}
