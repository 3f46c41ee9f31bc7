/*
 * Draws a band with zigzag top and bottom edges, going along the top from left to right and back
 * along the bottom. The handles set the number of peaks and the height of each edge's inner
 * points. Peaks are stored in half periods but shown and entered as whole peaks, while the two
 * heights are stored in thousandths and handled as percentages. CQuickShapeWave reuses the handles
 * and their conversions with a different outline and range.
 */
#include "attributes/QuickShapeZigZag.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kZigZagNames[] = {335, 336, 337};
constexpr int kZigZagUnits[] = {OCUnit::kWholeNumber, OCUnit::kPercent, OCUnit::kPercent};

} // namespace

CQuickShapeZigZag::CQuickShapeZigZag() : CQuickShapeZigZag(1653, 30) {}

// The range of the peaks differs between the kinds, so the methods below read Range(0) rather than
// a constant: 30 allows up to 16 peaks, 20 up to 11.
CQuickShapeZigZag::CQuickShapeZigZag(int defaultNameId, int peaksRange)
    : CQuickShapeInfo(true, true, defaultNameId, {{kTop, peaksRange}, {kLeft, 1000}, {kRight, 1000}})
{
}

QString CQuickShapeZigZag::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeZigZag"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeZigZag::CreateNew() const
{
    return std::make_unique<CQuickShapeZigZag>();
}

// Peaks count in half periods: an odd value adds half a period at the right end. The top edge runs between T
// and T + a, the bottom edge between T + b and B.
void CQuickShapeZigZag::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int p = Value(0);
    // There are p + 1 half periods across the width. With W = 400 and p = 3, d is 100 and the top
    // points are at 0, 100, 200 and 300, with a last one at 400 from the odd case. The test avoids
    // dividing by zero when p is -1.
    const int d = p + 1 != 0 ? f.W / (p + 1) : 0;
    const int a = MulDiv(f.H, Value(1), Range(1));
    const int b = MulDiv(f.H, Value(2), Range(2));
    int x = f.L;
    auto curve = std::make_unique<O2DCurve>();
    if (p >= 0) {
        for (int i = 0; i < p / 2 + 1; ++i, x += 2 * d) {
            curve->AddLine({x, f.T + a});
            curve->AddLine({x + d, f.T});
        }
    }
    if (p % 2 != 0) {
        curve->AddLine({x, f.T + a});
        curve->AddLine({x, f.B});
    }
    if (p >= 0) {
        // The loop above left x one whole period past its last start, so stepping back from there
        // meets the same x positions as the top edge in reverse and ends at L.
        for (int i = 0; i < p / 2 + 1; ++i) {
            curve->AddLine({x - d, f.T + b});
            x -= 2 * d;
            curve->AddLine({x, f.B});
        }
    }
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapeZigZag::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    const int th = GetTrueHeight();
    switch (handle) {
    case 0: Tooltip(out, name, u" %d", {Value(0) / 2 + 1}); break;
    case 1: Tooltip(out, name, u" %v", {MulDiv(th, Value(1), Range(1))}); break;
    // Measured up from the bottom edge, whereas the percentage counts down from the top: the value
    // 700 with a true height of 1000 shows 300 here and 70 percent there.
    case 2: Tooltip(out, name, u" %v", {th - MulDiv(th, Value(2), Range(2))}); break;
    default: break;
    }
}

int CQuickShapeZigZag::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return 3;
    case 1:
    case 2: return Range(handle) / 2;
    default: return MissingHandle();
    }
}

void CQuickShapeZigZag::GetHandleName(QString& out, int handle) const { NameFrom(out, kZigZagNames, handle); }

int CQuickShapeZigZag::GetHandleUnit(int handle) const { return UnitFrom(kZigZagUnits, handle); }

void CQuickShapeZigZag::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    if (handle == 0)
        Limits(min, max, 1, Range(0) / 2 + 1, OCUnit::kWholeNumber);
    else
        PercentLimits(min, max);
}

void CQuickShapeZigZag::GetHandleUnitValue(int handle, OCUnit& out) const
{
    if (handle == 0)
        out = OCUnit(Value(0) / 2 + 1, OCUnit::kWholeNumber);
    else
        out = PercentOf(Value(handle), Range(handle));
}

void CQuickShapeZigZag::SetHandleFromUnit(int handle, const OCUnit& value)
{
    // A whole count is stored as an even value, without the extra half period: 2 peaks become 2.
    // The stored values 2 and 3 are both shown as 2 peaks.
    if (handle == 0)
        StoreEntered(0, Round((value.GetValue(OCUnit::kWholeNumber) - 1) * 2));
    else
        StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent) * 10));
}
