/*
 * Draws a thermometer: a round bulb at the bottom, a tube up to the top edge and a column of scale
 * marks beside it. The tube is built from the end points of the bulb's arc, and the marks are then
 * spaced over the tube's height. The first handle stores the empty part of the tube in
 * thousandths, but the unit methods and the tooltip show the filled part. The second stores the
 * divisions above the fewest allowed, so the same offset is added on display and taken off on
 * entry.
 */
#include "attributes/QuickShapeThermo.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kThermoNames[] = {366, 367};
constexpr int kThermoUnits[] = {OCUnit::kPercent, OCUnit::kWholeNumber};
// A stored 0 means this many divisions, so changing it changes the scale drawn for values already
// stored.
constexpr int kFewestDivisions = 4;

} // namespace

CQuickShapeThermo::CQuickShapeThermo() : CQuickShapeInfo(true, true, 1668, {{kLeft, 1000}, {kRight, 10}}) {}

QString CQuickShapeThermo::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeThermo"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeThermo::CreateNew() const { return std::make_unique<CQuickShapeThermo>(); }

// The bulb's arc opens at the top into the tube; a notch cut down from the tube's top is its empty part. The
// scale marks are rectangles right of the tube, lowest first, passed with their corners as they come.
void CQuickShapeThermo::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int divisions = Value(1) + kFewestDivisions;
    // The bulb takes at most the lower half of the height, and no more than the width. With W = 80
    // and H = 200, s = 80 and the bulb is a circle of radius 40.
    const int s = std::min(f.H / 2, f.W);
    auto curve = std::make_unique<O2DCurve>();
    curve->AppendEllipse(f.rx, s / 2, 12000, 30000, f.cx, f.B - s / 2, false);
    // Both ends of the arc are read before the tube's lines are added, since those lines move the
    // curve's last point.
    const CPoint p0 = curve->GetFirstPoint();
    const CPoint p1 = curve->GetLastPoint();
    const int w = p1.x - p0.x;
    // Half the notch's width, leaving a wall on each side: a tube 40 wide gives k = 14, a notch of
    // 28 and walls of 6.
    const int k = MulDiv(w, 7, 20);
    int d = std::max(MulDiv(f.H, Value(0), Range(0)), 0);
    // The notch must end above the bulb's opening. If the tube is 125 high, a depth of 140 is cut
    // to 124.
    if (d >= p0.y - f.T)
        d = p0.y - f.T - 1;
    curve->AddLine({p1.x, f.T});
    curve->AddLine({f.cx + k, f.T});
    curve->AddLine({f.cx + k, f.T + d});
    curve->AddLine({f.cx - k, f.T + d});
    curve->AddLine({f.cx - k, f.T});
    curve->AddLine({p0.x, f.T});
    curve->AddClose();
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    Adopt(*poly, std::move(curve));
    if (divisions >= 1) {
        const int h = p1.y - f.T;
        // Whole-number division, so the remainder is left free at the top: a height of 125 with 7
        // divisions gives steps of 17, and the last mark starts 102 above the first.
        const int step = h / divisions;
        const int a1 = MulDiv(h, 1, 70);
        const int a2 = MulDiv(h, 2, 70);
        for (int i = 0; i < divisions; ++i)
            Adopt(*poly, NewRectCurve(p1.x + MulDiv(w, 1, 2), p1.y - a1 - i * step, p1.x + MulDiv(w, 2, 10),
                                      p1.y - a2 - i * step));
    }
    AddPolyCurve(out, poly);
}

void CQuickShapeThermo::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    if (handle == 0)
        Tooltip(out, name, u" %d", {100 - MulDiv(100, Value(0), Range(0))});
    else if (handle == 1)
        Tooltip(out, name, u" %d", {Value(1) + kFewestDivisions});
}

int CQuickShapeThermo::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return 300;
    case 1: return 3;
    default: return MissingHandle();
    }
}

void CQuickShapeThermo::GetHandleName(QString& out, int handle) const
{
    NameFrom(out, kThermoNames, handle == 0 ? 0 : 1);
}

int CQuickShapeThermo::GetHandleUnit(int handle) const { return UnitFrom(kThermoUnits, handle); }

void CQuickShapeThermo::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    if (handle == 0)
        PercentLimits(min, max);
    else
        Limits(min, max, kFewestDivisions, Range(1) + kFewestDivisions, OCUnit::kWholeNumber);
}

void CQuickShapeThermo::GetHandleUnitValue(int handle, OCUnit& out) const
{
    if (handle == 0)
        out = PercentOf(Range(0) - Value(0), Range(0));
    else
        out = OCUnit(Value(1) + kFewestDivisions, OCUnit::kWholeNumber);
}

void CQuickShapeThermo::SetHandleFromUnit(int handle, const OCUnit& value)
{
    // The inverse of GetHandleUnitValue: 70 percent full is stored as 1000 - 700 = 300, which is
    // read back as 70.
    if (handle == 0)
        StoreEntered(0, Round(Range(0) - value.GetValue(OCUnit::kPercent) * 10));
    else
        StoreEntered(handle, Round(value.GetValue(OCUnit::kWholeNumber) - kFewestDivisions));
}
