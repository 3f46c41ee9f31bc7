/*
 * Draws a cog wheel as one closed polyline of teeth, with an elliptical hole added where there is
 * room. Four handle values drive it: teeth above the minimum of three, root radius, ring thickness
 * and tooth type. BuildOutline reads the stored values directly, while the unit methods translate
 * them to and from what the user sees, so an offset or scale changed in one must change in the
 * others.
 */
#include "attributes/QuickCog.h"

#include "attributes/QuickShapeSupport.h"
#include "platform/geom/O2DArrayPoint.h"

#include <cmath>

using namespace QuickShape;

namespace {

// Indexed by handle, like the units below, so the order must match the handle list in the
// constructor.
constexpr int kNames[] = {2814, 2815, 2816, 2817};
constexpr int kQuickCogUnits[] = {OCUnit::kWholeNumber, OCUnit::kPercent, OCUnit::kPercent, OCUnit::kWholeNumber};
constexpr int kFewestTeeth = 3;

// Angle 0 is the top centre and increasing angles run clockwise on the page.
CPoint cogPoint(const QuickShapeMeasures& f, long long a, int qx, int qy)
{
    return {f.cx + RoundToInt(qx * Sin(a)), f.cy - RoundToInt(qy * Sin(a + 9000))};
}

} // namespace

CQuickCog::CQuickCog() : CQuickShapeInfo(true, true, 2809, {{kTop, 30}, {kRight, 1000}, {kLeft, 1000}, {kBottom, 2}}) {}

QString CQuickCog::GetRuntimeClassName() const { return QStringLiteral("CQuickCog"); }

std::unique_ptr<CQuickShapeInfo> CQuickCog::CreateNew() const { return std::make_unique<CQuickCog>(); }

// Type 0 gives flat-topped teeth with pointed valleys, type 1 square teeth with flat valleys, type 2 pointed
// teeth; for types 0 and 1 the first tooth's top is centred on the top of the wheel. The gap is a ring of up to
// 72 percent of the half size between the teeth's root and the hole; a hole of 10 units or less is left out.
void CQuickCog::BuildOutline(O2DPolyPolyCurve& out) const
{
    const int teeth = Value(0) + kFewestTeeth;
    // Keeps the division for the step away from zero when a stored value is -3 or lower.
    if (teeth < 1)
        return;
    const QuickShapeMeasures f = Measure();
    const int type = Value(3);
    const int perTooth = type == 0 ? 3 : type == 1 ? 4 : 2;
    // Hundredths of a degree per point, rounded down. Six teeth of type 0 give 36000 / 18 = 2000;
    // seven give 1714, and the 6 hundredths left over end up in the closing edge.
    const int step = 36000 / (perTooth * teeth);
    // Half a step back puts the first two rim points either side of the top: at step 2000 they lie
    // at -1000 and 1000. Type 2 has a single rim point per tooth, so it starts at 0.
    long long a = type == 0 || type == 1 ? static_cast<long long>(std::trunc(step * -0.5)) : 0;
    const int ix = MulDiv(f.rx, Value(1), Range(1));
    const int iy = MulDiv(f.ry, Value(1), Range(1));
    O2DArrayPoint points;
    // Each call also moves the angle on, so the calls must follow the order of the points round
    // the wheel.
    const auto add = [&](int qx, int qy) {
        points.Add(cogPoint(f, a, qx, qy));
        a += step;
    };
    for (int t = 0; t < teeth; ++t) {
        add(f.rx, f.ry);
        if (type == 0 || type == 1)
            add(f.rx, f.ry);
        add(ix, iy);
        if (type == 1)
            add(ix, iy);
    }
    points.AddClose();
    auto rim = std::make_unique<O2DCurve>();
    rim->AddPolyline(points);
    rim->AddClose();
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    Adopt(*poly, std::move(rim));
    // Root radius less ring, in thousandths of the half size. The defaults give 650 - 324 = 326; a
    // root of 300 with a full ring gives -420, and the test below then leaves the hole out.
    const int k = Value(1) - static_cast<int>(std::trunc(Value(2) / 1000.0 * 720));
    const int hx = MulDiv(f.rx, k, 1000);
    const int hy = MulDiv(f.ry, k, 1000);
    if (hx > 10 && hy > 10) {
        auto hole = std::make_unique<O2DCurve>();
        hole->AppendEllipse(hx, hy, 0, 36000, f.cx, f.cy, false);
        hole->AddClose();
        Adopt(*poly, std::move(hole));
    }
    AddPolyCurve(out, poly);
}

void CQuickCog::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    switch (handle) {
    case 0: Tooltip(out, name, u" %d", {Value(0) + kFewestTeeth}); break;
    case 1:
    case 2:
        Tooltip(out, name, u" %d%%", {RoundToInt(double(Value(handle)) / Range(handle) * 100)});
        break;
    case 3: Tooltip(out, name, u" %d", {Value(3)}); break;
    default: break;
    }
}

int CQuickCog::GetHandleDefault(int handle) const
{
    // Stored values, not shown ones: 3 means six teeth, and 650 a root at 65 percent.
    switch (handle) {
    case 0: return 3;
    case 1: return 650;
    case 2: return 450;
    case 3: return 0;
    default: return MissingHandle();
    }
}

void CQuickCog::GetHandleName(QString& out, int handle) const { NameFrom(out, kNames, handle); }

int CQuickCog::GetHandleUnit(int handle) const { return UnitFrom(kQuickCogUnits, handle); }

void CQuickCog::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    switch (handle) {
    case 0: Limits(min, max, kFewestTeeth, Range(0) + kFewestTeeth, OCUnit::kWholeNumber); break;
    case 3: Limits(min, max, 0, 2, OCUnit::kWholeNumber); break;
    default: PercentLimits(min, max); break;
    }
}

void CQuickCog::GetHandleUnitValue(int handle, OCUnit& out) const
{
    switch (handle) {
    case 0: out = OCUnit(Value(0) + kFewestTeeth, OCUnit::kWholeNumber); break;
    case 3: out = OCUnit(Value(3), OCUnit::kWholeNumber); break;
    default: out = PercentOf(Value(handle), Range(handle)); break;
    }
}

void CQuickCog::SetHandleFromUnit(int handle, const OCUnit& value)
{
    // Reverses GetHandleUnitValue: 12 teeth are stored as 9. The factor of 10 relies on handles 1
    // and 2 having a range of 1000.
    switch (handle) {
    case 0: StoreEntered(0, Round(value.GetValue(OCUnit::kWholeNumber) - kFewestTeeth)); break;
    case 3: StoreEntered(3, Round(value.GetValue(OCUnit::kWholeNumber))); break;
    default: StoreEntered(handle, Round(value.GetValue(OCUnit::kPercent) * 10)); break;
    }
}
