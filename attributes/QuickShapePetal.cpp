/*
 * Draws a closed flower outline of outer tips and inner valleys joined by cubic curves, shaped by
 * four handles: petal count, valley radius and two control point offsets. BuildOutline works from
 * the stored values on each call; the tooltip and unit methods translate the same values for
 * display, and SetHandleFromUnit goes the other way. The count is stored less kFewestPetals, so
 * code that shows or takes a petal count has to apply that shift.
 */
#include "attributes/QuickShapePetal.h"

#include "attributes/QuickShapeSupport.h"

#include <cmath>
#include <numbers>

using namespace QuickShape;

namespace {

constexpr int kPetalNames[] = {385, 386, 387, 388};
constexpr int kPetalUnits[] = {OCUnit::kWholeNumber, OCUnit::kPercent, OCUnit::kPercent, OCUnit::kPercent};
constexpr int kFewestPetals = 2;

// Radians measured clockwise from 12 o'clock.
CPoint petalPoint(const CPoint& centre, double t, double qx, double qy)
{
    // Sine goes with x and cosine with y, so t = 0 lands at centre.y - qy, straight up, as y grows
    // downwards.
    return {RoundToInt(centre.x + qx * std::sin(t)), RoundToInt(centre.y - qy * std::cos(t))};
}

} // namespace

CQuickShapePetal::CQuickShapePetal()
    : CQuickShapeInfo(true, true, 1676, {{kTop, 30}, {kLeft, 1000}, {kRight, 1000}, {kBottom, 1000}})
{
}

QString CQuickShapePetal::GetRuntimeClassName() const { return QStringLiteral("CQuickShapePetal"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapePetal::CreateNew() const { return std::make_unique<CQuickShapePetal>(); }

// Tips on the outer ellipse at even multiples of the step, valleys on the inner one at odd multiples. Each
// control point lies off its tip or valley along the tangent of a circle (on a square fit rectangle), at the
// angle that offset makes. Both inner offsets come from the vertical inner radius.
void CQuickShapePetal::BuildOutline(O2DPolyPolyCurve& out) const
{
    const int petals = Value(0) + kFewestPetals;
    if (petals < 1)
        return;
    const QuickShapeMeasures f = Measure();
    const CPoint centre = f.Centre();
    const double rx = f.W * 0.5;
    const double ry = f.H * 0.5;
    const double lx = Value(1) * rx / Range(1);
    const double ly = Value(1) * ry / Range(1);
    // Half the angle between neighbouring tips: 9 petals give 20 degrees, with tips at 0, 40, 80
    // and valleys at 20, 60.
    const double step = 2.0 * std::numbers::pi / (2.0 * petals);
    const double ox = Value(2) * rx / Range(2);
    const double oy = Value(2) * ry / Range(2);
    // Distance and angle of the outer control point from the centre. With rx = ry = 100 and ox =
    // 50, kx is about 111.8 and alpha about 26.6 degrees, which puts the point 50 sideways and 100
    // up, level with the tip.
    const double kx = std::sqrt(ox * ox + rx * rx);
    const double ky = std::sqrt(oy * oy + ry * ry);
    const double alpha = rx != 0.0 ? std::atan(ox / rx) : 0.0;
    const double ix = Value(3) * ly / Range(3);
    const double iy = Value(3) * ly / Range(3);
    const double jx = std::sqrt(ix * ix + lx * lx);
    const double jy = std::sqrt(iy * iy + ly * ly);
    const double beta = lx != 0.0 ? std::atan(ix / lx) : 0.0;
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve(petalPoint(centre, 0.0, rx, ry));
    double theta = 0.0;
    for (int i = 0; i < petals; ++i) {
        curve->AddCubic(petalPoint(centre, theta + alpha, kx, ky), petalPoint(centre, theta + step - beta, jx, jy),
                        petalPoint(centre, theta + step, lx, ly), 3, 3, true);
        // Both cubics take theta as their own starting angle, so it has to reach the valley before
        // the second one and the next tip after it.
        theta += step;
        curve->AddCubic(petalPoint(centre, theta + beta, jx, jy), petalPoint(centre, theta + step - alpha, kx, ky),
                        petalPoint(centre, theta + step, rx, ry), 3, 3, true);
        theta += step;
    }
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapePetal::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    switch (handle) {
    case 0: Tooltip(out, name, u" %d", {Value(0) + kFewestPetals}); break;
    case 1: Tooltip(out, name, u" %h", {MulDiv(GetTrueWidth() / 2, Value(1), Range(1))}); break;
    case 2:
    case 3: out = Formatted(name); break;
    default: break;
    }
}

int CQuickShapePetal::GetHandleDefault(int handle) const
{
    switch (handle) {
    // A stored value, before the shift: 7 means 9 petals.
    case 0: return 7;
    case 1: return MulDiv(Range(1), 3, 10);
    case 2:
    case 3: return 500;
    default: return MissingHandle();
    }
}

void CQuickShapePetal::GetHandleName(QString& out, int handle) const { NameFrom(out, kPetalNames, handle); }

int CQuickShapePetal::GetHandleUnit(int handle) const { return UnitFrom(kPetalUnits, handle); }

void CQuickShapePetal::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    if (handle == 0)
        Limits(min, max, kFewestPetals, Range(0) + kFewestPetals, OCUnit::kWholeNumber);
    else
        PercentLimits(min, max);
}

void CQuickShapePetal::GetHandleUnitValue(int handle, OCUnit& out) const
{
    if (handle == 0)
        out = OCUnit(Value(0) + kFewestPetals, OCUnit::kWholeNumber);
    else
        out = PercentOf(Value(handle), Range(handle));
}

// Percentages are stored in tenths to suit the range of 1000: 12.5 percent becomes 125.
// GetHandleUnitValue gives whole percent, so such a value reads back coarser.
void CQuickShapePetal::SetHandleFromUnit(int handle, const OCUnit& value)
{
    if (handle == 0)
        StoreEntered(0, Round(value.GetValue(OCUnit::kWholeNumber) - kFewestPetals));
    else
        StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent) * 10));
}
