/*
 * Draws an upward arrow as a seven-point polygon from three proportions: head height, shaft
 * thickness and how far the barbs sweep back. MeasureParts turns the stored values into lengths
 * for a given box, and both the outline and the tooltips use it, so the figures shown follow the
 * shape drawn.
 */
#include "attributes/QuickShapeArrow.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kArrowNames[] = {326, 327, 328};

} // namespace

CQuickShapeArrow::CQuickShapeArrow() : CQuickShapeArrow(1649) {}

// Lets a derived arrow bring its own name while keeping the same three handles. Such a class must
// override CreateNew, which here makes a plain arrow.
CQuickShapeArrow::CQuickShapeArrow(int defaultNameId)
    : CQuickShapeInfo(true, true, defaultNameId, {{kLeft, 1000}, {kBottom, 1000}, {kRight, 1000}})
{
}

QString CQuickShapeArrow::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeArrow"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeArrow::CreateNew() const { return std::make_unique<CQuickShapeArrow>(); }

// The thickness folds at half its range, so values v and range - v give the same shaft.
CQuickShapeArrow::Parts CQuickShapeArrow::MeasureParts(int width, int height, bool halveHeight) const
{
    // Folding keeps the margin within half the width, so the sides of the shaft never cross: 750
    // becomes 250, and 500 leaves a shaft of no width.
    int t = Value(1);
    if (t >= Range(1) / 2)
        t = Range(1) - t;
    Parts parts;
    parts.margin = MulDiv(width, t, Range(1));
    parts.head = MulDiv(halveHeight ? height / 2 : height, Value(0), Range(0));
    // With value 2 at 0 the shaft meets the head on its slanting edge, so no barbs show; at full
    // range the inset is 0 and the head's underside is flat. In a box of 400 by 1000 the defaults
    // give margin 100, head 300 and inset 150 * 500 / 1000 = 75.
    parts.inset = MulDiv(MulDiv(parts.head, 2 * t, Range(1)), Range(2) - Value(2), Range(2));
    return parts;
}

void CQuickShapeArrow::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const Parts p = MeasureParts(f.W, f.H, false);
    const int barbs = f.T + p.head - p.inset;
    AddPolyCurve(out, NewPolygon({{f.cx, f.T}, {f.L, f.T + p.head}, {f.L + p.margin, barbs}, {f.L + p.margin, f.B},
                                  {f.R - p.margin, f.B}, {f.R - p.margin, barbs}, {f.R, f.T + p.head}}));
}

void CQuickShapeArrow::GetHandleTooltip(QString& out, int handle) const
{
    const Parts p = MeasureParts(GetTrueWidth(), GetTrueHeight(), false);
    QString name;
    GetHandleName(name, handle);
    switch (handle) {
    // The shaft's length up to where it meets the head: 1000 + 75 - 300 = 775 in that box.
    case 0: Tooltip(out, name, u" %v", {GetTrueHeight() + p.inset - p.head}); break;
    case 1: Tooltip(out, name, u" %h", {GetTrueWidth() - 2 * p.margin}); break;
    case 2: Tooltip(out, name, u" %v", {p.inset}); break;
    default: break;
    }
}

int CQuickShapeArrow::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return MulDiv(Range(0), 3, 10);
    case 1: return Range(1) / 4;
    case 2: return Range(2) / 2;
    default: return MissingHandle();
    }
}

void CQuickShapeArrow::GetHandleName(QString& out, int handle) const { NameFrom(out, kArrowNames, handle); }

int CQuickShapeArrow::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeArrow::GetHandleRange(int, OCUnit& min, OCUnit& max) const { PercentLimits(min, max); }

void CQuickShapeArrow::GetHandleUnitValue(int handle, OCUnit& out) const
{
    out = PercentOf(Value(handle), Range(handle));
}

// Entry assumes the range of 1000 that every handle has.
void CQuickShapeArrow::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent) * 10));
}
