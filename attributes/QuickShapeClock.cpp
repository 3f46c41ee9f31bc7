#include "attributes/QuickShapeClock.h"

#include "attributes/QuickShapeSupport.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DArrayPoint.h"

using namespace QuickShape;

namespace {

constexpr int kClockNames[] = {2049, 2050};

// The point at a clock angle (clockwise from 12 o'clock) on the geometry library's polygonal ellipse. At the
// hands' usual angles (multiples of a degree) it is that polygon's own vertex; at any other angle it is the
// ellipse's point at the angle.
CPoint handTip(const QuickShapeMeasures& f, int clockAngle, int rx, int ry)
{
    O2DArrayPoint tip;
    tip.AppendEllipse(f.Centre(), CSize(rx, ry), NormaliseAngle(9000LL - clockAngle), 36000, 1, false);
    return tip[0];
}

std::unique_ptr<O2DCurve> hourMark(const QuickShapeMeasures& f, int g)
{
    auto mark = std::make_unique<O2DCurve>();
    mark->AppendEllipse(MulDiv(17, f.W, 40), MulDiv(17, f.H, 40), 45000 - NormaliseAngle(g - 430LL), -400, f.cx, f.cy,
                        false);
    mark->AppendEllipse(MulDiv(15, f.W, 40), MulDiv(15, f.H, 40), 45000 - NormaliseAngle(g), 460, f.cx, f.cy, false);
    mark->AddClose();
    return mark;
}

// Each hand is a narrow triangle from its tip to hub points 20 degrees either side of it, the two joined by
// arcs running clockwise round the hub, 280 degrees together. The sweeps m - h + 4000 and h - m - 32000 do that
// while the hour hand is at least 20 degrees clockwise of the minute hand; otherwise (the minute hand ahead,
// as at the defaults) they would cross both hands' bases and wind the hub nearly twice, so a turn moves from
// the second arc to the first. An arc appended after a tip starts with the straight line to its first point.
std::unique_ptr<O2DCurve> hands(const QuickShapeMeasures& f, int h, int m)
{
    const int hubX = f.W / 25;
    const int hubY = f.H / 25;
    const CPoint minuteTip = handTip(f, m, MulDiv(7, f.W, 18), MulDiv(7, f.H, 18));
    const CPoint hourTip = handTip(f, h, MulDiv(5, f.W, 18), MulDiv(5, f.H, 18));
    int towardsHour = m - h + 4000;
    int towardsMinute = h - m - 32000;
    if (towardsMinute <= -36000) {
        towardsHour -= 36000;
        towardsMinute += 36000;
    }
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve(minuteTip);
    curve->AppendEllipse(hubX, hubY, 45000 - NormaliseAngle(m + 2000LL), towardsHour, f.cx, f.cy, false);
    curve->AddLine(hourTip);
    curve->AppendEllipse(hubX, hubY, 45000 - NormaliseAngle(h + 2000LL), towardsMinute, f.cx, f.cy, false);
    curve->AddLine(minuteTip);
    curve->AddClose();
    return curve;
}

QString timeText(int hourValue, int hourRange, int minuteValue, int minuteRange)
{
    const int hh = MulDiv(3600, hourValue, hourRange) / 300;
    const int minuteAngle = MulDiv(3600, minuteValue, minuteRange);
    const int mm = MulDiv(minuteAngle, 1, 60);
    const int shownHour = hh == 0 ? 12 : hh;
    QString out;
    if (mm == 0 || mm == 60) {
        FormatUnitString(out, LoadResString(347), {shownHour});
    } else if (mm == 15) {
        FormatUnitString(out, LoadResString(353), {shownHour});
    } else if (mm == 30) {
        FormatUnitString(out, LoadResString(352), {shownHour});
    } else if (mm == 45) {
        FormatUnitString(out, LoadResString(354), {hh + 1 == 13 ? 12 : hh + 1});
    } else if (mm < 30) {
        const int hour = hh == 0 ? 12 : hh == 12 ? 11 : hh;
        if (minuteAngle < 80)
            FormatUnitString(out, LoadResString(355), {hour});
        else
            FormatUnitString(out, LoadResString(356), {mm == 1 ? 2 : mm, hour});
    } else {
        const int hour = (hh == 12 ? 11 : hh) + 1;
        if (mm == 59)
            FormatUnitString(out, LoadResString(357), {hour});
        else
            FormatUnitString(out, LoadResString(358), {60 - mm, hour});
    }
    return out;
}

} // namespace

CQuickShapeClock::CQuickShapeClock() : CQuickShapeInfo(true, true, 1660, {{kLeft, 60}, {kRight, 60}}) {}

QString CQuickShapeClock::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeClock"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeClock::CreateNew() const { return std::make_unique<CQuickShapeClock>(); }

// Rim, twelve hour marks centred on 0, 30, 60 ... degrees, then the hands round the hub.
void CQuickShapeClock::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    Adopt(*poly, NewEllipseCurve(f.W / 2, f.H / 2, f.Centre()));
    Adopt(*poly, NewEllipseCurve(MulDiv(7, f.W, 16), MulDiv(7, f.H, 16), f.Centre()));
    for (int g = 230; g < 36230; g += 3000)
        Adopt(*poly, hourMark(f, g));
    const int h = MulDiv(36000, Value(0), Range(0));
    const int m = MulDiv(36000, Value(1), Range(1));
    Adopt(*poly, hands(f, h, m));
    AddPolyCurve(out, poly);
}

// Both handles show the time the hands give.
void CQuickShapeClock::GetHandleTooltip(QString& out, int handle) const
{
    if (handle == 0 || handle == 1)
        out = timeText(Value(0), Range(0), Value(1), Range(1));
}

int CQuickShapeClock::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return 15;
    case 1: return 42;
    default: return MissingHandle();
    }
}

void CQuickShapeClock::GetHandleName(QString& out, int handle) const { NameFrom(out, kClockNames, handle); }

int CQuickShapeClock::GetHandleUnit(int) const { return OCUnit::kWholeNumber; }

void CQuickShapeClock::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    Limits(min, max, 0, Range(handle), OCUnit::kWholeNumber);
}

void CQuickShapeClock::GetHandleUnitValue(int handle, OCUnit& out) const
{
    out = OCUnit(Value(handle), OCUnit::kWholeNumber);
}

void CQuickShapeClock::SetHandleFromUnit(int handle, const OCUnit& value)
{
    StoreEntered(handle, Round(value.GetValue(OCUnit::kWholeNumber)));
}
