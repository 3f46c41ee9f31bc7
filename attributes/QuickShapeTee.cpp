/*
 * Draws a T: a bar across the full width at the top and a centred stem down to the bottom edge,
 * with rounded inner corners. The handle values set, in order, the stem's width, the bar's
 * thickness and the corner radius. They are held in thousandths and shown as percentages, so
 * entered values are scaled by ten.
 */
#include "attributes/QuickShapeTee.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kTeeNames[] = {361, 362, 363};

} // namespace

CQuickShapeTee::CQuickShapeTee() : CQuickShapeInfo(true, true, 1664, {{kBottom, 1000}, {kRight, 1000}, {kTop, 1000}}) {}

QString CQuickShapeTee::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeTee"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeTee::CreateNew() const { return std::make_unique<CQuickShapeTee>(); }

// Fillets of radius g join the bar's underside to the stem on both sides.
void CQuickShapeTee::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    // Doubling the scaled half keeps c even, and d is half the stem's width. With W = 200, H = 100
    // and the default values, c = 2 * 20 = 40 and d = 20.
    const int c = 2 * MulDiv(f.H / 2, Value(1), Range(1));
    const int d = MulDiv(f.W / 2, Value(0), Range(0));
    // The radius depends on the room left beside the stem and below the bar: m = min(160, 60) = 60
    // in that example, and the value 400 gives g = 60 * 400 / 2000 = 12. At the full range g is m
    // / 2, so the fillets still fit.
    const int m = std::min(f.W - 2 * d, f.H - c);
    const int g = MulDiv(std::max(m, 0), Value(2), 2 * Range(2));
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve({f.L, f.T});
    curve->AddLine({f.R, f.T});
    curve->AddLine({f.R, f.T + c});
    curve->AppendEllipse(g, g, 45000, 9000, f.cx + d + g, f.T + c + g, false);
    curve->AddLine({f.cx + d, f.B});
    curve->AddLine({f.cx - d, f.B});
    curve->AppendEllipse(g, g, 36000, 9000, f.cx - d - g, f.T + c + g, false);
    curve->AddLine({f.L, f.T + c});
    curve->AddLine({f.L, f.T});
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapeTee::GetHandleTooltip(QString& out, int handle) const
{
    BarTooltip(*this, out, handle);
}

int CQuickShapeTee::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return 200;
    case 1:
    case 2: return 400;
    default: return MissingHandle();
    }
}

void CQuickShapeTee::GetHandleName(QString& out, int handle) const { NameFrom(out, kTeeNames, handle); }

int CQuickShapeTee::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeTee::GetHandleRange(int, OCUnit& min, OCUnit& max) const { PercentLimits(min, max); }

void CQuickShapeTee::GetHandleUnitValue(int handle, OCUnit& out) const
{
    out = PercentOf(Value(handle), Range(handle));
}

void CQuickShapeTee::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent) * 10));
}
