#include "attributes/QuickShapeCylinder.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kCylinderNames[] = {360};

} // namespace

CQuickShapeCylinder::CQuickShapeCylinder() : CQuickShapeInfo(true, true, 1662, {{kLeft, 1000}}) {}

QString CQuickShapeCylinder::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeCylinder"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeCylinder::CreateNew() const
{
    return std::make_unique<CQuickShapeCylinder>();
}

// The silhouette (far half of the top ellipse, near half of the bottom one), then the near half of the top
// ellipse as an open line.
void CQuickShapeCylinder::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int a = MulDiv(f.H / 2, Value(0), Range(0));
    const int rx = f.W / 2;
    auto silhouette = std::make_unique<O2DCurve>();
    silhouette->AppendEllipse(rx, a, 18000, -18000, f.cx, f.T + a, false);
    silhouette->AppendEllipse(rx, a, 36000, -18000, f.cx, f.B - a, false);
    silhouette->AddClose();
    AddPolyCurve(out, std::move(silhouette));
    auto rim = std::make_unique<O2DCurve>();
    rim->AppendEllipse(rx, a, 36000, -18000, f.cx, f.T + a, false);
    AddPolyCurve(out, std::move(rim));
}

void CQuickShapeCylinder::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    Tooltip(out, name, u" %1.3h", {MulDiv(Measure().H / 2, Value(0), Range(0))});
}

int CQuickShapeCylinder::GetHandleDefault(int handle) const { return handle == 0 ? Range(0) / 2 : MissingHandle(); }

void CQuickShapeCylinder::GetHandleName(QString& out, int handle) const { NameFrom(out, kCylinderNames, handle); }

int CQuickShapeCylinder::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeCylinder::GetHandleRange(int, OCUnit& min, OCUnit& max) const { PercentLimits(min, max); }

void CQuickShapeCylinder::GetHandleUnitValue(int, OCUnit& out) const { out = PercentOf(Value(0), Range(0)); }

void CQuickShapeCylinder::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent) * 10));
}
