#pragma once
// Arithmetic and building blocks shared by the quick-shape kinds (not for use outside them).
#include "attributes/QuickShapeInfo.h"
#include "platform/common/OCUnit.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/WinTypes.h"
#include "units/Units.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <span>

// The fit rectangle's measures as the kinds name them: halves truncate towards zero.
struct QuickShapeMeasures {
    int L = 0;
    int T = 0;
    int R = 0;
    int B = 0;
    int W = 0;
    int H = 0;
    int cx = 0;
    int cy = 0;
    int rx = 0;
    int ry = 0;

    explicit QuickShapeMeasures(const CRect& r);
    CPoint Centre() const { return {cx, cy}; }
    // (L + MulDiv(p, W, 100), T + MulDiv(q, H, 100)).
    CPoint Percent(int p, int q) const;
    // (L + MulDiv(W, p, 1000), T + MulDiv(H, q, 1000)).
    CPoint PerMille(int p, int q) const;
    // (L + round(W p / 100), T + round(H q / 100)) in real arithmetic.
    CPoint PercentagePosition(int p, int q) const;
};

namespace QuickShape {

// Half away from zero, saturating far inside the 64-bit range; NaN gives 0.
long long Round(double value);
// Half away from zero, saturating to the int range; NaN gives 0.
int RoundToInt(double value);
// Hundredths of a degree in 0..35999.
int NormaliseAngle(long long hundredths);
// sin of an angle in hundredths of a degree, normalised first; exact at whole quarter turns.
double Sin(long long hundredths);

CPtr<O2DPolyCurve> NewPolyCurve();
// Moves the curve into the poly-curve.
void Adopt(O2DPolyCurve& poly, std::unique_ptr<O2DCurve> curve);
// Appends the poly-curve to out.
void AddPolyCurve(O2DPolyPolyCurve& out, const CPtr<O2DPolyCurve>& poly);
// Appends a new poly-curve holding only the curve.
void AddPolyCurve(O2DPolyPolyCurve& out, std::unique_ptr<O2DCurve> curve);
// An open curve through the points.
std::unique_ptr<O2DCurve> NewPolyline(std::initializer_list<CPoint> points);
// A closed curve through the points.
std::unique_ptr<O2DCurve> NewPolygon(std::initializer_list<CPoint> points);

// The bulging curve of the cloud and the thought bubble: n bulges from the polygonal ellipse P of n points
// (inner radii) over the one of 4n points (outer radii), both about centre; null when n < 1.
std::unique_ptr<O2DCurve> NewCloudCurve(const CPoint& centre, const CSize& inner, const CSize& outer, int n);

// Caption i of a kind's names; indexes past the table take the last name, a negative one leaves out unchanged.
void NameFrom(QString& out, std::span<const int> nameIds, int handle);
// Unit i of a kind's units; indexes past the table take the last.
int UnitFrom(std::span<const int> units, int handle);
// out = the name followed by the suffix as FormatUnitString fills it in.
void Tooltip(QString& out, const QString& name, QStringView suffix, std::initializer_list<UnitFormatArg> args = {});
// Tooltips of the cross and the tee: the vertical and horizontal bar widths, then the corner radius, which
// is a share of half the smaller space beside the bars.
void BarTooltip(const CQuickShapeInfo& shape, QString& out, int handle);
// The text passed through FormatUnitString with no values.
QString Formatted(const QString& text);

// Shown values and limits
// MulDiv(v, 100, n) in percent.
OCUnit PercentOf(int value, int range);
// 0 to 100 percent.
void PercentLimits(OCUnit& min, OCUnit& max);
// lo to hi in the unit type.
void Limits(OCUnit& min, OCUnit& max, double lo, double hi, int type);

} // namespace QuickShape
