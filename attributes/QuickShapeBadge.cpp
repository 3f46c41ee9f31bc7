/*
 * Draws a badge as one closed curve: down the left lobe to the bottom point, up the right lobe,
 * then back along a top edge whose bend depends on the style. The single handle stores the style
 * number itself, so entry and display need no scaling.
 */
#include "attributes/QuickShapeBadge.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kBadgeNames[] = {384};

// The top edge's control heights, in thousandths of the height, by style; 0 (and anything unknown) is straight.
struct TopEdge {
    // Height of the control nearer the right corner, which comes first because the edge runs from
    // right to left.
    int y1;
    // Height of the control nearer the left corner.
    int y2;
};

TopEdge topEdge(int style)
{
    // Both corners lie at 100, so controls at 100 give a straight line. Smaller values pull the
    // edge up and larger ones down: style 3 arches, style 4 sags, and styles 1 and 2 are mirrored
    // waves.
    switch (style) {
    case 1: return {-30, 230};
    case 2: return {230, -30};
    case 3: return {-30, -30};
    case 4: return {230, 230};
    default: return {100, 100};
    }
}

} // namespace

CQuickShapeBadge::CQuickShapeBadge() : CQuickShapeInfo(true, true, 1675, {{kTop, 4}}) {}

QString CQuickShapeBadge::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeBadge"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeBadge::CreateNew() const { return std::make_unique<CQuickShapeBadge>(); }

// The lobes' control points lie a tenth of the width outside the fit rectangle.
void CQuickShapeBadge::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const TopEdge top = topEdge(Value(0));
    const CPoint start = f.PerMille(15, 100);
    const CPoint bottom = f.PerMille(500, 1000);
    // Mirrors the left side: for a width of 1000 from 0, the controls lie at -100 and 1100 and the
    // corners at 15 and 985.
    const int outsideRight = f.L + f.W + MulDiv(f.W, 100, 1000);
    const int topRight = f.L + f.W - MulDiv(f.W, 15, 1000);
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve(start);
    // The second control coincides with the end, which keeps the bottom a point rather than a
    // round.
    curve->AddCubic(f.PerMille(-100, 700), bottom, bottom, 1, 1, true);
    curve->AddCubic(bottom, {outsideRight, f.PerMille(0, 700).y}, {topRight, f.PerMille(0, 100).y}, 1, 1, true);
    curve->AddCubic(f.PerMille(666, top.y1), f.PerMille(333, top.y2), start, 1, 1, true);
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapeBadge::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    Tooltip(out, name, u" %d", {Value(0)});
}

int CQuickShapeBadge::GetHandleDefault(int handle) const { return handle == 0 ? 0 : MissingHandle(); }

// A negative handle gets the name of handle 0.
void CQuickShapeBadge::GetHandleName(QString& out, int handle) const { NameFrom(out, kBadgeNames, std::max(handle, 0)); }

int CQuickShapeBadge::GetHandleUnit(int) const { return OCUnit::kWholeNumber; }

void CQuickShapeBadge::GetHandleUnitValue(int, OCUnit& out) const { out.SetValue(Value(0)); }

void CQuickShapeBadge::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue()));
}
