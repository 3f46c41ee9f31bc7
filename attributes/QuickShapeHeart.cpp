/*
 * Draws a heart from six cubics whose only variable point is the notch between the lobes. The
 * single handle stores the depth of the notch as a share of the height, and the outline starts and
 * ends there. The unit methods show the share in percent, while the tooltip gives a length taken
 * from the true height.
 */
#include "attributes/QuickShapeHeart.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kHeartNames[] = {346};

// One cubic of the outline, in percent of the fit rectangle.
struct Segment {
    int c1x, c1y, c2x, c2y, endx, endy;
};

} // namespace

CQuickShapeHeart::CQuickShapeHeart() : CQuickShapeInfo(true, true, 1659, {{kLeft, 1000}}) {}

QString CQuickShapeHeart::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeHeart"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeHeart::CreateNew() const { return std::make_unique<CQuickShapeHeart>(); }

// From the notch round the right lobe to the tip at the bottom and back round the left lobe.
void CQuickShapeHeart::BuildOutline(O2DPolyPolyCurve& out) const
{
    // The right and left halves mirror each other about x 50, for example 83, 75 against 17, 75. A
    // change to one side needs its counterpart on the other, including the cubic added after the
    // loop.
    constexpr Segment kSegments[] = {
        {60, 0, 80, 0, 90, 10},   {100, 20, 100, 40, 90, 60}, {83, 75, 65, 90, 50, 100},
        {35, 90, 17, 75, 10, 60}, {0, 40, 0, 20, 10, 10},
    };
    const QuickShapeMeasures f = Measure();
    // Value 0 puts the notch on the top edge, the default 200 a fifth of the way down, and 1000 at
    // the tip. Dividing by the range needs it to be nonzero, which readHandle keeps by refusing a
    // stored range below 1.
    const CPoint notch(f.L + MulDiv(50, f.W, 100), f.T + MulDiv(f.H, Value(0), Range(0)));
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve(notch);
    for (const Segment& s : kSegments)
        curve->AddCubic(f.Percent(s.c1x, s.c1y), f.Percent(s.c2x, s.c2y), f.Percent(s.endx, s.endy), 1, 1, true);
    // This cubic stays out of the table because it ends at the notch, which moves with the handle.
    curve->AddCubic(f.Percent(20, 0), f.Percent(40, 0), notch, 1, 1, true);
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapeHeart::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    // The length shown runs from the notch down to the tip: a true height of 5000 with value 200
    // gives 4000.
    Tooltip(out, name, u" %1.3h", {MulDiv(GetTrueHeight(), Range(0) - Value(0), Range(0))});
}

int CQuickShapeHeart::GetHandleDefault(int handle) const { return handle == 0 ? 200 : MissingHandle(); }

void CQuickShapeHeart::GetHandleName(QString& out, int handle) const { NameFrom(out, kHeartNames, handle); }

int CQuickShapeHeart::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeHeart::GetHandleRange(int, OCUnit& min, OCUnit& max) const { PercentLimits(min, max); }

void CQuickShapeHeart::GetHandleUnitValue(int, OCUnit& out) const { out = PercentOf(Value(0), Range(0)); }

void CQuickShapeHeart::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent) * 10));
}
