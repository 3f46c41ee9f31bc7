/*
 * Draws a closed frame whose corner size and side indents are set by three handles in thousandths.
 * BuildOutline turns the stored values into whole percentages of the fit rectangle and walks once
 * clockwise from the middle of the left side. The unit methods show the same values in percent, a
 * tenth of the stored number, and an entered percentage goes back through StoreEntered, which
 * clamps it.
 */
#include "attributes/QuickShapeFrame.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kFrameNames[] = {2204, 2205, 2206};

} // namespace

CQuickShapeFrame::CQuickShapeFrame()
    : CQuickShapeInfo(true, true, 2203, {{kLeft, 1000}, {kBottom, 1000}, {kRight, 1000}})
{
}

QString CQuickShapeFrame::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeFrame"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeFrame::CreateNew() const { return std::make_unique<CQuickShapeFrame>(); }

// Corner arcs of b percent and edges of two cubics each, pinched in at their middles by the indents. Points are
// percentages of the fit rectangle, rounded.
void CQuickShapeFrame::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    // The corner share is at most 30 percent: 667 gives 20 and 1000 gives 30. At 30 the controls
    // at b + 10 and 90 - b reach 40 and 60, level with the inner ones; a larger share would make
    // them cross.
    const int b = RoundToInt(3.0 * Value(0) / 100.0);
    const int h = RoundToInt(Value(1) / 50.0);
    const int v = RoundToInt(Value(2) / 50.0);
    const auto P = [&f](int x, int y) { return f.PercentagePosition(x, y); };
    // The radii are measured from the rounded centre, so the first arc starts where the cubic
    // before it ended.
    const int ax = P(b, b).x - f.L;
    const int ay = P(b, b).y - f.T;
    const auto arc = [&](O2DCurve& c, int start, const CPoint& centre) {
        c.AppendArcSection(ax, ay, start, -9000, centre.x, centre.y, false);
    };
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve(P(0, 50));
    // The indent moves only a control point; the node at the middle of the side stays on the edge.
    // With b 20 and h 10 this cubic bulges inward by 3.75 percent halfway along.
    curve->AddCubicSimple(P(h, 40), P(0, b + 10), P(0, b), 1, 1);
    arc(*curve, 18000, P(b, b));
    curve->AddCubicSimple(P(b + 10, 0), P(40, v), P(50, 0), 1, 1);
    curve->AddCubicSimple(P(60, v), P(90 - b, 0), P(100 - b, 0), 1, 1);
    arc(*curve, 9000, P(100 - b, b));
    curve->AddCubicSimple(P(100, b + 10), P(100 - h, 40), P(100, 50), 1, 1);
    curve->AddCubicSimple(P(100 - h, 60), P(100, 90 - b), P(100, 100 - b), 1, 1);
    arc(*curve, 0, P(100 - b, 100 - b));
    curve->AddCubicSimple(P(90 - b, 100), P(60, 100 - v), P(50, 100), 1, 1);
    curve->AddCubicSimple(P(40, 100 - v), P(b + 10, 100), P(b, 100), 1, 1);
    arc(*curve, -9000, P(b, 100 - b));
    curve->AddCubicSimple(P(0, 90 - b), P(h, 60), P(0, 50), 1, 1);
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapeFrame::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    // Integer division drops the tenth that GetHandleUnitValue keeps: 667 reads 66% here and 66.7
    // there.
    out = QStringLiteral("%1 %2%").arg(name).arg(Value(handle) / 10);
}

int CQuickShapeFrame::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return RoundToInt(2.0 * Range(0) / 3.0);
    case 1: return RoundToInt(Range(1) * 0.5);
    case 2: return RoundToInt(Range(2) * 0.5);
    default: return 0;
    }
}

void CQuickShapeFrame::GetHandleName(QString& out, int handle) const
{
    if (handle > 2)
        out.clear();
    else
        NameFrom(out, kFrameNames, handle);
}

int CQuickShapeFrame::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeFrame::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    Limits(min, max, 0, handle >= 0 && handle <= 2 ? 100 : 0, OCUnit::kPercent);
}

void CQuickShapeFrame::GetHandleUnitValue(int handle, OCUnit& out) const
{
    out = OCUnit(Value(handle) / 10.0, OCUnit::kPercent);
}

void CQuickShapeFrame::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue() * 10));
}
