#include "attributes/QuickShapeFace.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kFaceNames[] = {338};
constexpr int kFrownBelow = 340;
constexpr int kSmileFrom = 680;

} // namespace

CQuickShapeFace::CQuickShapeFace() : CQuickShapeInfo(true, true, 1655, {{kBottom, 1000}}) {}

QString CQuickShapeFace::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeFace"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeFace::CreateNew() const { return std::make_unique<CQuickShapeFace>(); }

namespace {

// A flat bar in the middle band of values, a frown below it and a smile above it, each a closed band between
// two arcs about one centre.
std::unique_ptr<O2DCurve> mouth(const QuickShapeMeasures& f, int v, int n)
{
    const int thickness = std::min(f.W, f.H) / 14;
    const int halfWidth = f.W / 3;
    const int y = f.cy + f.H / 6;
    auto curve = std::make_unique<O2DCurve>();
    if (v >= kFrownBelow && v < kSmileFrom) {
        curve->AppendRect(CRect(f.cx - halfWidth, y, f.cx + halfWidth, y + thickness));
    } else if (v < kFrownBelow) {
        const int g = MulDiv(6000, v, n);
        const int q = f.H / 4 - MulDiv(f.H, v, 2 * n);
        const int cy = y + f.H / 12 - MulDiv(f.H, v, 6 * n);
        curve->AppendEllipse(halfWidth, q, 36000 + g, 18000 - 2 * g, f.cx, cy, false);
        curve->AppendEllipse(halfWidth - thickness, q - thickness, 18000, -18000, f.cx, cy, false);
    } else {
        const int k = v - n / 2;
        const int g = MulDiv(6000, k - 1, n);
        const int q = MulDiv(f.H, k, 2 * n);
        const int cy = y - MulDiv(f.H, k, 6 * n);
        curve->AppendEllipse(halfWidth, q, 33000 + g, -12000 - 2 * g, f.cx, cy, false);
        curve->AppendEllipse(halfWidth - thickness, q - thickness, 18000, 18000, f.cx, cy, false);
    }
    curve->AddClose();
    return curve;
}

} // namespace

// Mouth, head, rim, then the eyes, left first.
void CQuickShapeFace::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    Adopt(*poly, mouth(f, Value(0), Range(0)));
    Adopt(*poly, NewEllipseCurve(f.W / 2, f.H / 2, f.Centre()));
    Adopt(*poly, NewEllipseCurve(MulDiv(f.W, 4, 9), MulDiv(f.H, 4, 9), f.Centre()));
    const int eyeY = f.T + f.H / 3;
    Adopt(*poly, NewEllipseCurve(f.W / 13, f.H / 13, {f.cx - f.W / 6, eyeY}));
    Adopt(*poly, NewEllipseCurve(f.W / 13, f.H / 13, {f.cx + f.W / 6, eyeY}));
    AddPolyCurve(out, poly);
}

void CQuickShapeFace::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    Tooltip(out, name, u" %d", {Value(0)});
}

int CQuickShapeFace::GetHandleDefault(int handle) const { return handle == 0 ? Range(0) : MissingHandle(); }

void CQuickShapeFace::GetHandleName(QString& out, int handle) const { NameFrom(out, kFaceNames, handle); }

int CQuickShapeFace::GetHandleUnit(int) const { return OCUnit::kWholeNumber; }

void CQuickShapeFace::GetHandleRange(int, OCUnit& min, OCUnit& max) const
{
    Limits(min, max, 0, Range(0), OCUnit::kWholeNumber);
}

void CQuickShapeFace::GetHandleUnitValue(int, OCUnit& out) const { out = OCUnit(Value(0), OCUnit::kWholeNumber); }

void CQuickShapeFace::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue()));
}
