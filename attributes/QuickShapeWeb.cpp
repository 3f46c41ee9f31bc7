/*
 * Draws a spider's web: evenly spaced polygonal rings about the centre, crossed by spokes from the
 * centre outwards. The handles set the number of sides, the rotation and the number of rings. The
 * side count is stored inversely, so sidesFor turns the stored value into the count wherever it is
 * drawn or shown, and SetHandleFromUnit reverses it. Rings and spokes take their corners from
 * webPoint with one shared running angle.
 */
#include "attributes/QuickShapeWeb.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kWebNames[] = {375, 376, 378};
constexpr int kWebUnits[] = {OCUnit::kWholeNumber, OCUnit::kDegrees, OCUnit::kWholeNumber};

// At c = 18000 the top centre; increasing c runs anticlockwise on the page.
CPoint webPoint(const QuickShapeMeasures& f, long long c, int qx, int qy)
{
    return {f.cx + RoundToInt(qx * Sin(c)), f.cy + RoundToInt(qy * Sin(c + 9000))};
}

// A larger value means fewer sides: 0 gives 30, 10 gives 60 / 12 = 5 and 18 gives 3. Through
// rounding several values share a count; 9, 10 and 11 all give 5.
int sidesFor(int value) { return MulDiv(60, 1, value + 2); }

} // namespace

CQuickShapeWeb::CQuickShapeWeb() : CQuickShapeInfo(false, false, 1671, {{kTop, 18}, {kLeft, 36000}, {kBottom, 28}}) {}

QString CQuickShapeWeb::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeWeb"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeWeb::CreateNew() const { return std::make_unique<CQuickShapeWeb>(); }

// Rings innermost first, then the spokes. The running angle is never reset, so when the sides do not divide a
// turn each ring starts a little further clockwise than the one inside it.
void CQuickShapeWeb::BuildOutline(O2DPolyPolyCurve& out) const
{
    const int sides = sidesFor(Value(0));
    const int rings = Value(2);
    // No rings is allowed and leaves just the spokes. The test also keeps both divisions below
    // from dividing by zero.
    if (sides < 1 || rings < 0)
        return;
    const QuickShapeMeasures f = Measure();
    // For 7 sides the step is 5142, so a ring covers 35994 and the next one starts 0.06 degrees
    // short of a full turn.
    const int step = 36000 / sides;
    // The radius is shared among the rings and one more space outside them. With rx = 100 and 6
    // rings fx is 14, so the rings reach 84 and the spokes 98, the remainder being dropped.
    const int fx = f.rx / (rings + 1);
    const int fy = f.ry / (rings + 1);
    long long c = Value(1) + 18000LL;
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    for (int k = 1; k <= rings; ++k) {
        auto ring = std::make_unique<O2DCurve>();
        for (int i = 0; i < sides; ++i, c += step)
            ring->AddLine(webPoint(f, c, k * fx, k * fy));
        // Repeating the first point draws the last side; at least one side is certain here, so
        // that point exists.
        ring->AddLine(ring->GetFirstPoint());
        Adopt(*poly, std::move(ring));
    }
    for (int i = 0; i < sides; ++i, c += step)
        Adopt(*poly, NewPolyline({f.Centre(), webPoint(f, c, (rings + 1) * fx, (rings + 1) * fy)}));
    AddPolyCurve(out, poly);
}

void CQuickShapeWeb::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    switch (handle) {
    case 0: Tooltip(out, name, u" %d", {sidesFor(Value(0))}); break;
    case 1: Tooltip(out, name, u" %u", {8, Value(1)}); break;
    case 2: Tooltip(out, name, u" %d", {Value(2)}); break;
    default: break;
    }
}

int CQuickShapeWeb::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return 10;
    case 1: return 0;
    case 2: return 6;
    default: return MissingHandle();
    }
}

void CQuickShapeWeb::GetHandleName(QString& out, int handle) const { NameFrom(out, kWebNames, handle); }

int CQuickShapeWeb::GetHandleUnit(int handle) const { return UnitFrom(kWebUnits, handle); }

void CQuickShapeWeb::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    // The ends are swapped because the count falls as the value rises: the full range gives the
    // minimum 3, the value 0 the maximum 30.
    if (handle == 0)
        Limits(min, max, sidesFor(Range(0)), sidesFor(0), OCUnit::kWholeNumber);
    else
        CQuickShapeInfo::GetHandleRange(handle, min, max);
}

void CQuickShapeWeb::GetHandleUnitValue(int handle, OCUnit& out) const
{
    if (handle == 0)
        out = OCUnit(sidesFor(Value(0)), OCUnit::kWholeNumber);
    else
        out.SetValue(Value(handle));
}

void CQuickShapeWeb::SetHandleFromUnit(int handle, const OCUnit& value)
{
    switch (handle) {
    // Solves sidesFor for the value: 5 sides give 60 / 5 - 2 = 10. A count that no value yields
    // lands on a near one: 11 is stored as 3, which draws 12.
    case 0: StoreEntered(0, Round(60.0 / value.GetValue(OCUnit::kWholeNumber) - 2)); break;
    case 1: StoreEntered(1, Round(value.GetValue(OCUnit::kDegrees) * 100)); break;
    default: StoreEntered(handle, Round(value.GetValue())); break;
    }
}
