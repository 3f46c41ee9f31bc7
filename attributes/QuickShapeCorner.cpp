#include "attributes/QuickShapeCorner.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kCornerNames[] = {361, 362, 363};

} // namespace

CQuickShapeCorner::CQuickShapeCorner()
    : CQuickShapeInfo(true, true, 1663, {{kTop, 1000}, {kRight, 1000}, {kBottom, 1000}})
{
}

QString CQuickShapeCorner::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeCorner"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeCorner::CreateNew() const { return std::make_unique<CQuickShapeCorner>(); }

// The inner corner is a concave arc of radius r; the outer corner is rounded by r plus the thinner arm.
void CQuickShapeCorner::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int a = MulDiv(f.W / 2, Value(0), Range(0));
    const int b = MulDiv(f.H / 2, Value(1), Range(1));
    const int m = std::min((f.H - b) / 2, (f.W - a) / 2);
    const int r = MulDiv(std::max(m, 0), Value(2), Range(2));
    const int e = std::min(a, b);
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve({f.L + a, f.B});
    curve->AppendEllipse(r, r, 18000, -9000, f.L + a + r, f.T + b + r, false);
    curve->AddLine({f.R, f.T + b});
    curve->AddLine({f.R, f.T});
    curve->AppendEllipse(r + e, r + e, 45000, 9000, f.L + r + e, f.T + r + e, false);
    curve->AddLine({f.L, f.B});
    curve->AddLine({f.L + a, f.B});
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapeCorner::GetHandleTooltip(QString& out, int handle) const
{
    const int tw = GetTrueWidth();
    const int th = GetTrueHeight();
    const int a = MulDiv(tw / 2, Value(0), Range(0));
    const int b = MulDiv(th / 2, Value(1), Range(1));
    QString name;
    GetHandleName(name, handle);
    switch (handle) {
    case 0: Tooltip(out, name, u" %1.3h", {a}); break;
    case 1: Tooltip(out, name, u" %1.3h", {b}); break;
    case 2:
        Tooltip(out, name, u" %1.3h", {MulDiv(std::max(std::min((th - b) / 2, (tw - a) / 2), 0), Value(2), Range(2))});
        break;
    default: break;
    }
}

int CQuickShapeCorner::GetHandleDefault(int handle) const
{
    return handle >= 0 && handle <= 2 ? Range(handle) / 2 : MissingHandle();
}

void CQuickShapeCorner::GetHandleName(QString& out, int handle) const { NameFrom(out, kCornerNames, handle); }

int CQuickShapeCorner::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeCorner::GetHandleRange(int, OCUnit& min, OCUnit& max) const { PercentLimits(min, max); }

void CQuickShapeCorner::GetHandleUnitValue(int handle, OCUnit& out) const
{
    out = PercentOf(Value(handle), Range(handle));
}

void CQuickShapeCorner::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent) * 10));
}
