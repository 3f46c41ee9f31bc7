/*
 * Draws a star by going round the centre and visiting a large tip, an inner point, a minor tip and
 * another inner point for each of its points. The handles hold the point count, the minor and
 * inner radii as shares of the half-size, and the twist; count and twist are stored with an
 * offset, so that both start from zero. GetOutlinePoints repeats the tip geometry of BuildOutline,
 * so a change to the tips has to be made in both.
 */
#include "attributes/QuickShapeStar.h"

#include "attributes/QuickShapeSupport.h"
#include "platform/geom/O2DArrayPoint.h"

#include <cmath>

using namespace QuickShape;

namespace {

constexpr int kStarNames[] = {329, 330, 331, 332};
constexpr int kStarUnits[] = {OCUnit::kWholeNumber, OCUnit::kPercent, OCUnit::kPercent, OCUnit::kDegrees};
constexpr int kFewestPoints = 3;
// Twist is stored from 0 to 18000 and means -90 to 90 degrees, 9000 being no twist.
constexpr int kTwistOffset = 9000;

// The angles run in single precision and are rounded to whole hundredths only where a point is taken.
CPoint starPoint(const QuickShapeMeasures& f, float angle, int qx, int qy)
{
    const long long a = NormaliseAngle(std::lround(angle));
    return {f.cx + static_cast<int>(std::trunc(qx * Sin(a))), f.cy - static_cast<int>(std::trunc(qy * Sin(a + 9000)))};
}

} // namespace

CQuickShapeStar::CQuickShapeStar()
    : CQuickShapeInfo(true, true, 1651, {{kTop, 30}, {kRight, 1000}, {kLeft, 1000}, {kBottom, 18000}})
{
}

QString CQuickShapeStar::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeStar"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeStar::CreateNew() const { return std::make_unique<CQuickShapeStar>(); }

// p large tips at A = 0 (top centre) and on clockwise, p minor tips between them, and between each tip pair an
// inner point whose angle D the twist shifts.
void CQuickShapeStar::BuildOutline(O2DPolyPolyCurve& out) const
{
    const int points = Value(0) + kFewestPoints;
    if (points < 1)
        return;
    const QuickShapeMeasures f = Measure();
    const int mx = MulDiv(f.rx, Value(1), Range(1));
    const int my = MulDiv(f.ry, Value(1), Range(1));
    const int ix = MulDiv(f.rx, Value(2), Range(2));
    const int iy = MulDiv(f.ry, Value(2), Range(2));
    // Kept fractional: 7 points give about 1285.71, and 28 such steps come to a full turn, where
    // whole hundredths would fall 20 short.
    const float step = 36000.0f / static_cast<float>(4 * points);
    float a = 0.0f;
    // The inner points' angle, ahead of or behind a by the twist. Both advance together, so the
    // difference holds all the way round.
    float d = static_cast<float>(Value(3) - kTwistOffset);
    auto curve = std::make_unique<O2DCurve>();
    const auto advance = [&] {
        a += step;
        d += step;
    };
    // Five points make step 1800. Without twist that puts a large tip at 0, inner point at 1800,
    // minor tip at 3600, inner point at 5400 and the next large tip at 7200.
    for (int i = 0; i < points; ++i) {
        curve->AddLine(starPoint(f, a, f.rx, f.ry));
        advance();
        curve->AddLine(starPoint(f, d, ix, iy));
        advance();
        curve->AddLine(starPoint(f, a, mx, my));
        advance();
        curve->AddLine(starPoint(f, d, ix, iy));
        advance();
    }
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

// The tips alone: the inner points follow from them and the twist.
void CQuickShapeStar::GetOutlinePoints(O2DArrayPoint& points) const
{
    const int count = Value(0) + kFewestPoints;
    if (count < 1)
        return;
    const QuickShapeMeasures f = Measure();
    const int mx = MulDiv(f.rx, Value(1), Range(1));
    const int my = MulDiv(f.ry, Value(1), Range(1));
    const float step = 36000.0f / static_cast<float>(4 * count);
    float a = 0.0f;
    for (int i = 0; i < count; ++i) {
        // Large and minor tips go in by turns, and the array is not emptied first.
        points.Add(starPoint(f, a, f.rx, f.ry));
        points.Add(starPoint(f, a + 2.0f * step, mx, my));
        a += 4.0f * step;
    }
}

void CQuickShapeStar::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    switch (handle) {
    case 0: Tooltip(out, name, u" %d", {Value(0) + kFewestPoints}); break;
    case 1:
    case 2: Tooltip(out, name, u" %h", {MulDiv(GetTrueWidth() / 2, Value(handle), Range(handle))}); break;
    case 3: Tooltip(out, name, u" %u", {8, Value(3) - kTwistOffset}); break;
    default: break;
    }
}

// A regular star: the minor tips and inner points lie on the lines between neighbouring large tips.
int CQuickShapeStar::GetHandleDefault(int handle) const
{
    // In a five-pointed star with tips at radius 1, the line from one tip to the next but one
    // passes cos 72 from the centre. A point on it, seen at some angle from that nearest spot, has
    // radius cos 72 / cos(angle): 36 degrees gives 0.382 for the minor tips, stored as 382, and 54
    // gives 0.526 for the inner points, stored as 526.
    const double cos72 = std::cos(1.2566370614359172);
    switch (handle) {
    case 0: return 2;
    case 1: return RoundToInt(cos72 * Range(1) / std::cos(0.6283185307179586));
    case 2: return RoundToInt(cos72 * Range(1) / std::cos(0.9424777960769379));
    case 3: return Range(3) / 2;
    default: return MissingHandle();
    }
}

void CQuickShapeStar::GetHandleName(QString& out, int handle) const { NameFrom(out, kStarNames, handle); }

int CQuickShapeStar::GetHandleUnit(int handle) const { return UnitFrom(kStarUnits, handle); }

void CQuickShapeStar::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    switch (handle) {
    case 0: Limits(min, max, kFewestPoints, Range(0) + kFewestPoints, OCUnit::kWholeNumber); break;
    case 3: Limits(min, max, -kTwistOffset, Range(3) - kTwistOffset, OCUnit::kInternal); break;
    default: PercentLimits(min, max); break;
    }
}

void CQuickShapeStar::GetHandleUnitValue(int handle, OCUnit& out) const
{
    switch (handle) {
    case 0: out = OCUnit(Value(0) + kFewestPoints, OCUnit::kWholeNumber); break;
    case 3: out = OCUnit(Value(3) - kTwistOffset, OCUnit::kInternal); break;
    default: out = PercentOf(Value(handle), Range(handle)); break;
    }
}

// Radii are entered in whole percent and the twist in whole degrees.
void CQuickShapeStar::SetHandleFromUnit(int handle, const OCUnit& value)
{
    // Rounding comes before scaling, so 12.6 percent is stored as 130; a twist of -45 degrees
    // becomes -4500 + 9000 = 4500.
    switch (handle) {
    case 0: StoreEntered(0, Round(value.GetValue(OCUnit::kWholeNumber)) - kFewestPoints); break;
    case 3: StoreEntered(3, Round(value.GetValue(OCUnit::kDegrees)) * 100 + kTwistOffset); break;
    default: StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent)) * 10); break;
    }
}
