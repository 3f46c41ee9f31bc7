/*
 * Draws a thought bubble: a cloud in the upper part of the rectangle and three circles leading
 * away from it. The first handle sets where the trail ends horizontally, and the second how many
 * bulges the cloud has. Both the cloud and the circles are sized as fractions of the rectangle, so
 * they stretch with it. The bulge count is stored less the fewest allowed; the outline, the
 * tooltip and the unit methods add or remove that offset.
 */
#include "attributes/QuickShapeThought.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kThoughtNames[] = {364, 365};
constexpr int kThoughtUnits[] = {OCUnit::kPercent, OCUnit::kWholeNumber};
constexpr int kThoughtFewestBulges = 5;

// Where the trail ends: at the handle's point, kept a margin inside the left and right edges.
int trailEnd(const QuickShapeMeasures& f, int value, int range)
{
    // The margin is the fraction of the width that also sizes the last circle, so that circle
    // stays within the sides.
    const int first = f.L + MulDiv(f.W, 1, 40);
    const int last = f.R - MulDiv(f.W, 1, 40);
    const int at = f.L + MulDiv(f.W, value, range);
    // With L = 0 and W = 400 the limits are 10 and 390: the value 1000 of 1000 gives 400 and
    // becomes 389, 0 becomes 10, and 300 gives 120 unchanged.
    if (at >= last)
        return last - 1;
    return at < first ? first : at;
}

} // namespace

CQuickShapeThought::CQuickShapeThought() : CQuickShapeInfo(true, true, 1667, {{kBottom, 1000}, {kTop, 10}}) {}

QString CQuickShapeThought::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeThought"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeThought::CreateNew() const
{
    return std::make_unique<CQuickShapeThought>();
}

// The cloud sits above the centre; three circles, smaller and smaller, trail from below it to the trail's end.
void CQuickShapeThought::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int bulges = Value(1) + kThoughtFewestBulges;
    // NewCloudCurve gives null for fewer than one bulge, so this test must come before its result
    // is adopted. Nothing is added to out here.
    if (f.W == 0 || f.H == 0 || bulges < 1)
        return;
    // The shift up matches the outer radius: with H = 720 the centre rises by 100 to 260 below the
    // top, and the outer radius of 260 just reaches the top edge.
    const CPoint cloudCentre(f.cx, f.cy - MulDiv(f.H, 10, 72));
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    Adopt(*poly, NewCloudCurve(cloudCentre, CSize(MulDiv(f.W, 30, 72), MulDiv(f.H, 21, 72)),
                               CSize(MulDiv(f.W, 36, 72), MulDiv(f.H, 26, 72)), bulges));
    const int u = trailEnd(f, Value(0), Range(0));
    // The circles stand one third, two thirds and the whole way from cx to u. With L = 0, W = 720
    // and the value 300, u = 216 and they are at x = 312, 264 and 216.
    Adopt(*poly, NewEllipseCurve(MulDiv(f.W, 1, 24), MulDiv(f.H, 1, 24),
                                 {f.cx + MulDiv(u - f.cx, 1, 3), f.cy + MulDiv(f.H, 23, 81)}));
    Adopt(*poly, NewEllipseCurve(MulDiv(f.W, 1, 30), MulDiv(f.H, 1, 30),
                                 {f.cx + MulDiv(u - f.cx, 2, 3), f.cy + MulDiv(f.H, 31, 81)}));
    Adopt(*poly, NewEllipseCurve(MulDiv(f.W, 1, 40), MulDiv(f.H, 1, 40), {u, f.cy + MulDiv(f.H, 38, 81)}));
    AddPolyCurve(out, poly);
}

void CQuickShapeThought::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    // The tooltip gives a distance from the left edge, scaled from the true width, where the unit
    // methods give a percentage. The margin of trailEnd is not applied to it.
    if (handle == 0)
        Tooltip(out, name, u" %1.3h", {MulDiv(GetTrueWidth(), Value(0), Range(0))});
    else if (handle == 1)
        Tooltip(out, name, u" %d", {Value(1) + kThoughtFewestBulges});
}

int CQuickShapeThought::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return 300;
    case 1: return 3;
    default: return MissingHandle();
    }
}

void CQuickShapeThought::GetHandleName(QString& out, int handle) const
{
    NameFrom(out, kThoughtNames, handle == 0 ? 0 : 1);
}

int CQuickShapeThought::GetHandleUnit(int handle) const { return UnitFrom(kThoughtUnits, handle); }

void CQuickShapeThought::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    if (handle == 0)
        PercentLimits(min, max);
    else
        Limits(min, max, kThoughtFewestBulges, Range(1) + kThoughtFewestBulges, OCUnit::kWholeNumber);
}

void CQuickShapeThought::GetHandleUnitValue(int handle, OCUnit& out) const
{
    if (handle == 0)
        out = PercentOf(Value(0), Range(0));
    else
        out = OCUnit(Value(1) + kThoughtFewestBulges, OCUnit::kWholeNumber);
}

void CQuickShapeThought::SetHandleFromUnit(int handle, const OCUnit& value)
{
    if (handle == 0)
        StoreEntered(0, Round(value.GetValue(OCUnit::kPercent) * 10));
    else
        StoreEntered(handle, Round(value.GetValue(OCUnit::kWholeNumber) - kThoughtFewestBulges));
}
