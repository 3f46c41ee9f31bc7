#include "attributes/QuickShapeCloud.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kCloudNames[] = {380};
constexpr int kFewestBulges = 5;

} // namespace

CQuickShapeCloud::CQuickShapeCloud() : CQuickShapeInfo(true, true, 1673, {{kTop, 10}}) {}

QString CQuickShapeCloud::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeCloud"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeCloud::CreateNew() const { return std::make_unique<CQuickShapeCloud>(); }

void CQuickShapeCloud::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int bulges = Value(0) + kFewestBulges;
    if (f.W == 0 || f.H == 0 || bulges < 1)
        return;
    AddPolyCurve(out, NewCloudCurve(f.Centre(), CSize(MulDiv(f.W, 30, 72), MulDiv(f.H, 30, 72)),
                                    CSize(MulDiv(f.W, 36, 72), MulDiv(f.H, 36, 72)), bulges));
}

void CQuickShapeCloud::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    Tooltip(out, name, u" %d", {Value(0) + kFewestBulges});
}

int CQuickShapeCloud::GetHandleDefault(int handle) const { return handle == 0 ? 3 : MissingHandle(); }

void CQuickShapeCloud::GetHandleName(QString& out, int handle) const { NameFrom(out, kCloudNames, std::max(handle, 0)); }

int CQuickShapeCloud::GetHandleUnit(int) const { return OCUnit::kWholeNumber; }

void CQuickShapeCloud::GetHandleRange(int, OCUnit& min, OCUnit& max) const
{
    Limits(min, max, kFewestBulges, Range(0) + kFewestBulges, OCUnit::kWholeNumber);
}

void CQuickShapeCloud::GetHandleUnitValue(int, OCUnit& out) const
{
    out = OCUnit(Value(0) + kFewestBulges, OCUnit::kWholeNumber);
}

void CQuickShapeCloud::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue(OCUnit::kWholeNumber) - kFewestBulges));
}
