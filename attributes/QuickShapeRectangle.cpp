/*
 * Draws a rectangle whose corners are square, rounded outwards or scooped inwards, all set by one
 * handle. The stored value counts from the middle of its range: square at the middle, convex below
 * it, concave above it, and the unit methods turn that into a signed percentage. With locked
 * geometry the radius comes from the lock size and the handle is disabled.
 */
#include "attributes/QuickShapeRectangle.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kRectangleNames[] = {321};

// The start angles of a corner's arc, top left first, clockwise round the rectangle.
struct Corner {
    int convexStart;
    int concaveStart;
};

} // namespace

CQuickShapeRectangle::CQuickShapeRectangle() : CQuickShapeInfo(true, true, 1646, {{kLeft, 1000}}) {}

QString CQuickShapeRectangle::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeRectangle"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeRectangle::CreateNew() const
{
    return std::make_unique<CQuickShapeRectangle>();
}

void CQuickShapeRectangle::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int n = Range(0);
    // With n = 1000, a value of 250 gives k = 250 and a convex radius of a quarter of the shorter
    // side; 750 gives -250, the same radius but concave. The sign has to be read before abs drops
    // it.
    int k = n / 2 - Value(0);
    const bool concave = k < 0;
    k = std::abs(k);
    const int m = std::min(f.W, f.H);
    int r = MulDiv(m, k, n);
    if (GetLockGeometry()) {
        // Locked corners keep their size against the lock size until the shape gets too narrow for them.
        const int locked = MulDiv(std::min(GetLockSize().cx, GetLockSize().cy), k, n);
        // A locked radius of 50 needs 100 both ways; in a frame 80 wide and 200 high, r falls to
        // 40 and the arcs just meet.
        r = f.W < 2 * locked || f.H < 2 * locked ? m / 2 : locked;
    }
    auto curve = std::make_unique<O2DCurve>();
    // Also reached when a small k rounds to nothing, so no arcs of zero radius are added.
    if (r == 0) {
        curve->AppendRect(GetFitRect());
        curve->AddClose();
        AddPolyCurve(out, std::move(curve));
        return;
    }
    const CRect inset(f.L + r, f.T + r, f.R - r, f.B - r);
    // Angles run anticlockwise from the right. At top left the convex arc goes from 180 to 90
    // degrees about the inset centre and the concave one from 270 to 360 about the corner itself;
    // both lead from the left edge to the top edge.
    const int sweep = concave ? 9000 : -9000;
    const CPoint convexCentres[] = {{inset.left, inset.top}, {inset.right, inset.top}, {inset.right, inset.bottom},
                                    {inset.left, inset.bottom}};
    const CPoint concaveCentres[] = {{f.L, f.T}, {f.R, f.T}, {f.R, f.B}, {f.L, f.B}};
    constexpr Corner kCorners[] = {{18000, 27000}, {9000, 18000}, {0, 9000}, {27000, 0}};
    for (size_t c = 0; c < 4; ++c) {
        const CPoint& centre = concave ? concaveCentres[c] : convexCentres[c];
        const int start = concave ? kCorners[c].concaveStart : kCorners[c].convexStart;
        curve->AppendEllipse(r, r, start, sweep, centre.x, centre.y, false);
    }
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapeRectangle::GetHandleTooltip(QString& out, int handle) const
{
    const QuickShapeMeasures f = Measure();
    QString name;
    GetHandleName(name, handle);
    Tooltip(out, name, u" %1.3h", {MulDiv(std::min(f.W, f.H), Range(0) / 2 - Value(0), Range(0))});
}

int CQuickShapeRectangle::GetHandleDefault(int handle) const
{
    return handle == 0 ? Range(0) / 2 : MissingHandle();
}

void CQuickShapeRectangle::GetHandleName(QString& out, int handle) const { NameFrom(out, kRectangleNames, handle); }

int CQuickShapeRectangle::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeRectangle::GetHandleRange(int, OCUnit& min, OCUnit& max) const
{
    Limits(min, max, -100, 100, OCUnit::kPercent);
}

void CQuickShapeRectangle::GetHandleUnitValue(int, OCUnit& out) const
{
    out = OCUnit((Range(0) / 2 - Value(0)) / 5.0, OCUnit::kPercent);
}

// The inverse of GetHandleUnitValue: 50 percent gives 500 - 250 = 250, and -100 percent gives
// 1000.
void CQuickShapeRectangle::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Range(0) / 2 - Round(value.GetValue() * 5));
}

bool CQuickShapeRectangle::IsHandleEnabled(int) const { return !GetLockGeometry(); }
