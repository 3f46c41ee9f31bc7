/*
 * Draws a right-pointing chevron as a six-point polygon. The top and bottom corners stay at a
 * quarter and three quarters of the width, while the two handles move only the middle points of
 * the tail and the tip. Both values are whole percentages throughout, so drawing, display and
 * entry share one scale.
 */
#include "attributes/QuickShapeChevron.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kChevronNames[] = {382, 383};

} // namespace

CQuickShapeChevron::CQuickShapeChevron() : CQuickShapeInfo(true, true, 1674, {{kLeft, 50}, {kRight, 50}}) {}

QString CQuickShapeChevron::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeChevron"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeChevron::CreateNew() const
{
    return std::make_unique<CQuickShapeChevron>();
}

// The values are percentages of the width: the left indent notches the tail in by up to half the width, the
// right indent pulls the point back by as much.
void CQuickShapeChevron::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int middle = f.T + MulDiv(f.H, 50, 100);
    const int quarter = f.L + MulDiv(f.W, 25, 100);
    const int threeQuarters = f.L + MulDiv(f.W, 75, 100);
    // At a width of 200 the defaults put the tail's middle at 100 and the tip at 200, with corners
    // at 50 and 150. A value of 25 makes its end flat, and less makes the tail point outwards.
    // With both at 50 the middle points meet at 100, so within their ranges they never cross.
    AddPolyCurve(out, NewPolygon({{f.L + MulDiv(f.W, Value(0), 100), middle}, {quarter, f.T}, {threeQuarters, f.T},
                                  {f.L + f.W - MulDiv(f.W, Value(1), 100), middle}, {threeQuarters, f.B},
                                  {quarter, f.B}}));
}

void CQuickShapeChevron::GetHandleTooltip(QString& out, int handle) const
{
    // Other handles leave the caller's text as it was.
    if (handle != 0 && handle != 1)
        return;
    QString name;
    GetHandleName(name, handle);
    Tooltip(out, name, u" %d", {Value(handle)});
}

int CQuickShapeChevron::GetHandleDefault(int handle) const
{
    switch (handle) {
    // The deepest notch, with the tip at the full width.
    case 0: return Range(0);
    case 1: return 0;
    default: return MissingHandle();
    }
}

void CQuickShapeChevron::GetHandleName(QString& out, int handle) const
{
    NameFrom(out, kChevronNames, handle == 0 ? 0 : 1);
}

int CQuickShapeChevron::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeChevron::GetHandleUnitValue(int handle, OCUnit& out) const { out.SetValue(Value(handle)); }

void CQuickShapeChevron::SetHandleFromUnit(int handle, const OCUnit& value)
{
    // Stored without a factor: 35 percent becomes 35.
    StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent)));
}
