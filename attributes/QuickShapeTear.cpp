/*
 * Draws a drop with a movable tip: the outline starts at the tip, runs down the right side, round
 * the bottom and back up the left. The one handle slides the tip along the top edge, while the
 * points of the round body stay where they are. The unit methods show and take its value as a
 * percentage.
 */
#include "attributes/QuickShapeTear.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kTearNames[] = {379};

} // namespace

CQuickShapeTear::CQuickShapeTear() : CQuickShapeInfo(true, true, 1672, {{kTop, 100}}) {}

QString CQuickShapeTear::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeTear"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeTear::CreateNew() const { return std::make_unique<CQuickShapeTear>(); }

// The bottom's control points lie outside the fit rectangle to round the drop.
void CQuickShapeTear::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const CPoint tip(f.L + MulDiv(f.W, Value(0), Range(0)), f.T);
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve(tip);
    curve->AddCubic(f.Percent(70, 45), f.Percent(88, 50), f.Percent(96, 68), 1, 1, true);
    // Halfway along this cubic the height is (68 + 3 * 110 + 3 * 110 + 68) / 8 = 99.5 percent, so
    // the drop nearly touches the bottom edge without crossing it.
    curve->AddCubic(f.Percent(118, 110), f.Percent(-18, 110), f.Percent(4, 68), 1, 1, true);
    curve->AddCubic(f.Percent(12, 50), f.Percent(30, 45), tip, 1, 1, true);
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapeTear::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    Tooltip(out, name, u"%d", {Value(0)});
}

int CQuickShapeTear::GetHandleDefault(int handle) const { return handle == 0 ? 10 : MissingHandle(); }

// NameFrom leaves out unchanged for a negative index; the clamp gives such a handle the first name
// instead.
void CQuickShapeTear::GetHandleName(QString& out, int handle) const { NameFrom(out, kTearNames, std::max(handle, 0)); }

int CQuickShapeTear::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeTear::GetHandleRange(int, OCUnit& min, OCUnit& max) const { PercentLimits(min, max); }

void CQuickShapeTear::GetHandleUnitValue(int, OCUnit& out) const { out = PercentOf(Value(0), Range(0)); }

// With the range of 100 the shown percentage and the value are the same number.
void CQuickShapeTear::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent)));
}
