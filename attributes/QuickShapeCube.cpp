#include "attributes/QuickShapeCube.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kCubeNames[] = {359};

} // namespace

CQuickShapeCube::CQuickShapeCube() : CQuickShapeInfo(true, true, 1661, {{kLeft, 1000}}) {}

QString CQuickShapeCube::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeCube"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeCube::CreateNew() const { return std::make_unique<CQuickShapeCube>(); }

// The silhouette, then the open front edges: the top and right edges of the front face, and the edge from its
// top right corner back to the fit rectangle's.
void CQuickShapeCube::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int a = MulDiv(std::min(f.W, f.H), Value(0), Range(0));
    AddPolyCurve(out, NewPolygon({{f.L, f.B}, {f.L, f.T + a}, {f.L + a, f.T}, {f.R, f.T}, {f.R, f.B - a},
                                  {f.R - a, f.B}}));
    const CPtr<O2DPolyCurve> edges = NewPolyCurve();
    Adopt(*edges, NewPolyline({{f.L, f.T + a}, {f.R - a, f.T + a}, {f.R - a, f.B}}));
    Adopt(*edges, NewPolyline({{f.R - a, f.T + a}, {f.R, f.T}}));
    AddPolyCurve(out, edges);
}

void CQuickShapeCube::GetHandleTooltip(QString& out, int handle) const
{
    const QuickShapeMeasures f = Measure();
    const int side = std::min(f.W, f.H);
    QString name;
    GetHandleName(name, handle);
    Tooltip(out, name, u" %1.3h", {side - MulDiv(side, Value(0), Range(0))});
}

int CQuickShapeCube::GetHandleDefault(int handle) const { return handle == 0 ? Range(0) / 3 : MissingHandle(); }

void CQuickShapeCube::GetHandleName(QString& out, int handle) const { NameFrom(out, kCubeNames, handle); }

int CQuickShapeCube::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeCube::GetHandleRange(int, OCUnit& min, OCUnit& max) const { PercentLimits(min, max); }

void CQuickShapeCube::GetHandleUnitValue(int, OCUnit& out) const { out = PercentOf(Range(0) - Value(0), Range(0)); }

void CQuickShapeCube::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Range(0) - Round(value.GetValue(OCUnit::kPercent) * 10));
}
