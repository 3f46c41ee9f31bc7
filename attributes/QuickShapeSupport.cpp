/*
 * Supplies what the shape classes share: rectangle measures, rounding, sines of angles in
 * hundredths of a degree, curve wrapping and the formatting of handle values. A shape with a
 * single curve hands it to AddPolyCurve, which wraps it in a new polycurve; one with several calls
 * NewPolyCurve and Adopt first. The handle helpers turn stored integers into names, units and
 * limits, with fallbacks for an index outside the table.
 */
#include "attributes/QuickShapeSupport.h"

#include "platform/common/OCResString.h"
#include "platform/geom/O2DArrayPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

// Members are initialised in the order they are declared, so W and H have to be declared ahead of
// rx and ry. Halves drop the remainder: from 0 to 5, cx and rx are both 2 and their sum falls one
// short of R. The centre is summed in 64 bits because the two edges together may not fit an int.
QuickShapeMeasures::QuickShapeMeasures(const CRect& r)
    : L(r.left), T(r.top), R(r.right), B(r.bottom), W(r.right - r.left), H(r.bottom - r.top),
      cx(static_cast<int>((static_cast<long long>(r.left) + r.right) / 2)),
      cy(static_cast<int>((static_cast<long long>(r.top) + r.bottom) / 2)), rx(W / 2), ry(H / 2)
{
}

CPoint QuickShapeMeasures::Percent(int p, int q) const { return {L + MulDiv(p, W, 100), T + MulDiv(q, H, 100)}; }

CPoint QuickShapeMeasures::PerMille(int p, int q) const { return {L + MulDiv(W, p, 1000), T + MulDiv(H, q, 1000)}; }

CPoint QuickShapeMeasures::PercentagePosition(int p, int q) const
{
    return {L + QuickShape::RoundToInt(double(W) * p / 100.0), T + QuickShape::RoundToInt(double(H) * q / 100.0)};
}

namespace QuickShape {

long long Round(double value)
{
    // Below the long long limit of about 9.2e18, so llround gets a value it can return. NaN needs
    // its own test, as clamp lets it through.
    constexpr double kLimit = 4.0e18;
    if (std::isnan(value))
        return 0;
    return std::llround(std::clamp(value, -kLimit, kLimit));
}

int RoundToInt(double value)
{
    return static_cast<int>(std::clamp<long long>(Round(value), INT32_MIN, INT32_MAX));
}

int NormaliseAngle(long long hundredths)
{
    // The remainder keeps the sign of its operand: -9000 stays -9000 and then becomes 27000.
    // Results lie in 0 to 35999.
    const long long r = hundredths % 36000;
    return static_cast<int>(r < 0 ? r + 36000 : r);
}

double Sin(long long hundredths)
{
    // Folded into the first quadrant so that quarter turns are exact and mirrored angles give equal sines.
    const int a = NormaliseAngle(hundredths);
    // 26000 folds to 8000 and, being past 18000, returns the negated sine.
    const int folded = a <= 9000 ? a : a <= 18000 ? 18000 - a : a <= 27000 ? a - 18000 : 36000 - a;
    const double s = folded == 9000 ? 1.0 : std::sin(folded * std::numbers::pi / 18000.0);
    return a <= 18000 ? s : -s;
}

CPtr<O2DPolyCurve> NewPolyCurve() { return Kernel::MakePtr<O2DPolyCurve>(); }

// After release the unique_ptr no longer deletes the curve; it is in poly's hands.
void Adopt(O2DPolyCurve& poly, std::unique_ptr<O2DCurve> curve) { poly.Add(curve.release()); }

void AddPolyCurve(O2DPolyPolyCurve& out, const CPtr<O2DPolyCurve>& poly) { out.Add(poly.get()); }

void AddPolyCurve(O2DPolyPolyCurve& out, std::unique_ptr<O2DCurve> curve)
{
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    Adopt(*poly, std::move(curve));
    AddPolyCurve(out, poly);
}

std::unique_ptr<O2DCurve> NewPolyline(std::initializer_list<CPoint> points)
{
    auto curve = std::make_unique<O2DCurve>();
    for (const CPoint& p : points)
        curve->AddLine(p);
    return curve;
}

std::unique_ptr<O2DCurve> NewPolygon(std::initializer_list<CPoint> points)
{
    auto curve = NewPolyline(points);
    curve->AddClose();
    return curve;
}

// Returns null when n is below 1, so callers have to test for it. Each lobe runs from an inner tip
// out to a bulge and back in to the next tip: lobe 0 uses bulges 1, 2 and 3, and the modulo brings
// the last lobe back to tips[0].
std::unique_ptr<O2DCurve> NewCloudCurve(const CPoint& centre, const CSize& inner, const CSize& outer, int n)
{
    if (n < 1)
        return nullptr;
    O2DArrayPoint tips;
    tips.AppendEllipse(centre, inner, 0, 36000, n, true);
    O2DArrayPoint bulges;
    bulges.AppendEllipse(centre, outer, 0, 36000, 4 * n, true);
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve(tips[0]);
    for (int i = 0; i < n; ++i) {
        const int j = 4 * i;
        curve->AddCubic(bulges[j + 1], bulges[j + 1], bulges[j + 2], 1, 1, true);
        curve->AddCubic(bulges[j + 3], bulges[j + 3], tips[(i + 1) % tips.GetSize()], 1, 1, true);
    }
    curve->AddClose();
    return curve;
}

// A negative index leaves out as it was and one past the end takes the last name. UnitFrom
// differs: a negative index gives the first unit.
void NameFrom(QString& out, std::span<const int> nameIds, int handle)
{
    if (handle < 0 || nameIds.empty())
        return;
    const size_t i = std::min(static_cast<size_t>(handle), nameIds.size() - 1);
    out = LoadResString(static_cast<unsigned int>(nameIds[i]));
}

int UnitFrom(std::span<const int> units, int handle)
{
    if (units.empty())
        return OCUnit::kWholeNumber;
    return units[std::clamp<size_t>(static_cast<size_t>(std::max(handle, 0)), 0, units.size() - 1)];
}

void Tooltip(QString& out, const QString& name, QStringView suffix, std::initializer_list<UnitFormatArg> args)
{
    QString value;
    FormatUnitString(value, suffix, args);
    out = name + value;
}

QString Formatted(const QString& text)
{
    QString out;
    FormatUnitString(out, text);
    return out;
}

// Whole percent: 450 of 1000 gives 45.
OCUnit PercentOf(int value, int range) { return OCUnit(MulDiv(value, 100, range), OCUnit::kPercent); }

void PercentLimits(OCUnit& min, OCUnit& max) { Limits(min, max, 0, 100, OCUnit::kPercent); }

void Limits(OCUnit& min, OCUnit& max, double lo, double hi, int type)
{
    min = OCUnit(lo, type);
    max = OCUnit(hi, type);
}

} // namespace QuickShape

namespace QuickShape {

// Needs a shape with at least three handles, as handles 0 to 2 are read whichever one is asked
// for.
void BarTooltip(const CQuickShapeInfo& shape, QString& out, int handle)
{
    const int tw = shape.GetTrueWidth();
    const int th = shape.GetTrueHeight();
    const CQuickShapeInfo::Handle across = shape.GetHandle(0);
    const CQuickShapeInfo::Handle down = shape.GetHandle(1);
    const CQuickShapeInfo::Handle radius = shape.GetHandle(2);
    const int b = MulDiv(tw / 2, across.value, across.range);
    const int a = MulDiv(th / 2, down.value, down.range);
    QString name;
    shape.GetHandleName(name, handle);
    switch (handle) {
    case 0: Tooltip(out, name, u" %1.3h", {2 * b}); break;
    case 1: Tooltip(out, name, u" %1.3h", {2 * a}); break;
    case 2:
        // The radius is a share of half the smaller space left beside the bars. With tw = 200, th
        // = 100, b = 25 and a = 20 the spaces are 150 and 60, so a value at half its range gives
        // 15; max turns a negative space into zero.
        Tooltip(out, name, u" %1.3h", {MulDiv(std::max(std::min(th - 2 * a, tw - 2 * b), 0), radius.value, 2 * radius.range)});
        break;
    default: break;
    }
}

} // namespace QuickShape
