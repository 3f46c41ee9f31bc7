#include "attributes/QuickShapeCross.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kCrossNames[] = {361, 362, 363};

} // namespace

CQuickShapeCross::CQuickShapeCross()
    : CQuickShapeInfo(true, true, 1665, {{kBottom, 1000}, {kRight, 1000}, {kTop, 1000}})
{
}

QString CQuickShapeCross::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeCross"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeCross::CreateNew() const { return std::make_unique<CQuickShapeCross>(); }

// The bars' inner corners come from halving each size separately, so an odd bar width with an even fit width
// gives a bar one unit narrower. The four fillets are concave arcs in the inner corners.
void CQuickShapeCross::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int a = MulDiv(f.H, Value(1), Range(1));
    const int b = MulDiv(f.W, Value(0), Range(0));
    const int m = std::min(f.H - 2 * (a / 2), f.W - 2 * (b / 2));
    const int r = MulDiv(std::max(m, 0), Value(2), 2 * Range(2));
    const int x1 = f.L + f.W / 2 - b / 2;
    const int x2 = f.R - f.W / 2 + b / 2;
    const int y1 = f.T + f.H / 2 - a / 2;
    const int y2 = f.B - f.H / 2 + a / 2;
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve({x1, f.T});
    curve->AppendEllipse(r, r, 36000, -9000, x1 - r, y1 - r, false);
    curve->AddLine({f.L, y1});
    curve->AddLine({f.L, y2});
    curve->AppendEllipse(r, r, 45000, -9000, x1 - r, y2 + r, false);
    curve->AddLine({x1, f.B});
    curve->AddLine({x2, f.B});
    curve->AppendEllipse(r, r, 18000, -9000, x2 + r, y2 + r, false);
    curve->AddLine({f.R, y2});
    curve->AddLine({f.R, y1});
    curve->AppendEllipse(r, r, 27000, -9000, x2 + r, y1 - r, false);
    curve->AddLine({x2, f.T});
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapeCross::GetHandleTooltip(QString& out, int handle) const
{
    BarTooltip(*this, out, handle);
}

int CQuickShapeCross::GetHandleDefault(int handle) const
{
    return handle >= 0 && handle <= 2 ? 100 : MissingHandle();
}

void CQuickShapeCross::GetHandleName(QString& out, int handle) const { NameFrom(out, kCrossNames, handle); }

int CQuickShapeCross::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeCross::GetHandleRange(int, OCUnit& min, OCUnit& max) const { PercentLimits(min, max); }

void CQuickShapeCross::GetHandleUnitValue(int handle, OCUnit& out) const
{
    out = PercentOf(Value(handle), Range(handle));
}

void CQuickShapeCross::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent) * 10));
}
