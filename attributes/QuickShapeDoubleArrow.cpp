#include "attributes/QuickShapeDoubleArrow.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

CQuickShapeDoubleArrow::CQuickShapeDoubleArrow() : CQuickShapeArrow(1650) {}

QString CQuickShapeDoubleArrow::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeDoubleArrow"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeDoubleArrow::CreateNew() const
{
    return std::make_unique<CQuickShapeDoubleArrow>();
}

void CQuickShapeDoubleArrow::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const Parts p = MeasureParts(f.W, f.H, true);
    const int left = f.L + p.margin;
    const int right = f.R - p.margin;
    const int upperBarbs = f.T + p.head - p.inset;
    const int lowerBarbs = f.B + p.inset - p.head;
    AddPolyCurve(out, NewPolygon({{f.cx, f.T}, {f.L, f.T + p.head}, {left, upperBarbs}, {left, lowerBarbs},
                                  {f.L, f.B - p.head}, {f.cx, f.B}, {f.R, f.B - p.head}, {right, lowerBarbs},
                                  {right, upperBarbs}, {f.R, f.T + p.head}}));
}

void CQuickShapeDoubleArrow::GetHandleTooltip(QString& out, int handle) const
{
    const Parts p = MeasureParts(GetTrueWidth(), GetTrueHeight(), true);
    QString name;
    GetHandleName(name, handle);
    switch (handle) {
    case 0: Tooltip(out, name, u" %v", {GetTrueHeight() + 2 * p.inset - 2 * p.head}); break;
    case 1: Tooltip(out, name, u" %h", {GetTrueWidth() - 2 * p.margin}); break;
    case 2: Tooltip(out, name, u" %v", {p.inset}); break;
    default: break;
    }
}
