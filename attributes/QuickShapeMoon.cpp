#include "attributes/QuickShapeMoon.h"

#include "attributes/QuickShapeSupport.h"
#include "platform/common/OCResString.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kMoonNames[] = {2051};

} // namespace

CQuickShapeMoon::CQuickShapeMoon() : CQuickShapeInfo(true, true, 1669, {{kBottom, 1000}}) {}

QString CQuickShapeMoon::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeMoon"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeMoon::CreateNew() const { return std::make_unique<CQuickShapeMoon>(); }

// The left half of the ellipse, closed by a half ellipse whose horizontal radius runs from rx - W (on the left
// half: new moon) through about 0 (a straight line: half moon) to rx (the right half: full moon).
void CQuickShapeMoon::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int a = MulDiv(f.W, Value(0), Range(0));
    auto curve = std::make_unique<O2DCurve>();
    curve->AppendEllipse(f.rx, f.ry, 27000, -18000, f.cx, f.cy, false);
    curve->AppendEllipse(f.rx + a - f.W, f.ry, 45000, -18000, f.cx, f.cy, false);
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

// The phase alone, without the handle's name.
void CQuickShapeMoon::GetHandleTooltip(QString& out, int handle) const
{
    if (handle != 0)
        return;
    const int dark = Range(0) - Value(0);
    const unsigned int id = dark <= 99 ? 368 : dark <= 399 ? 369 : dark <= 599 ? 370 : dark <= 899 ? 371 : 372;
    out = Formatted(LoadResString(id));
}

int CQuickShapeMoon::GetHandleDefault(int handle) const { return handle == 0 ? 300 : MissingHandle(); }

void CQuickShapeMoon::GetHandleName(QString& out, int handle) const { NameFrom(out, kMoonNames, std::max(handle, 0)); }

int CQuickShapeMoon::GetHandleUnit(int) const { return OCUnit::kWholeNumber; }

void CQuickShapeMoon::GetHandleUnitValue(int, OCUnit& out) const { out.SetValue(Value(0)); }

void CQuickShapeMoon::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue()));
}
