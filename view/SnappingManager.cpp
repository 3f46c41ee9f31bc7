/*
 * Searches for the offset that brings dragged points onto nearby targets, and bends drags to
 * angles, ratios and axes. The public snap calls store their points in m_testPoints and go through
 * snapTestPoints to FindSnapOffset, which keeps one best offset per axis while the snapTo helpers
 * offer candidates. Object targets come from the snap points and recent objects gathered
 * beforehand by AcquireObject, less those UpdateSelection excludes. The search also leaves
 * feedback lines in m_hLine and m_vLine, meaningful only while their valid flags are set. The drag
 * constraints at the end use their own origins and do not touch the search state.
 */
#include "view/SnappingManager.h"

#include "document/BroadcastCodes.h"
#include "document/Guides.h"
#include "document/Page.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCUnit.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "render/ObjectKinds.h"
#include "document/Selection.h"
#include "render/SnapGrid.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

using SnapOffset = std::int64_t;
// The sentinel is an ordinary large number in 64 bits, so it has to be tested for before
// magnitudes are compared. Offsets are 64-bit because the difference of two int coordinates can
// overflow an int.
constexpr SnapOffset kSnapNone = SnappingManager::kNoCandidate;
// 750 units per pixel, used when there is no host to convert: a snap distance of 5 pixels then
// gives a tolerance of 3750 units.
constexpr double kPixelsToUnitsAt96Dpi = 72000.0 / 96.0;
constexpr int kSoloScopeChangedHint = 41;
constexpr const char* kDimensionLineClass = "CDimensionLineDo";

SnapOffset SnapMagnitude(SnapOffset v) { return v < 0 ? -v : v; }

// A candidate replaces the best unless the best is strictly nearer: on equal distance the later one wins.
bool CombineSnap(SnapOffset& best, SnapOffset candidate)
{
    if (candidate == kSnapNone)
        return false;
    // With a best of 5 and a candidate of -5 the candidate is taken. The order in which
    // FindSnapOffset asks its sources therefore decides ties.
    if (best != kSnapNone && SnapMagnitude(best) < SnapMagnitude(candidate))
        return false;
    best = candidate;
    return true;
}

// Replaces the running candidate only with a strictly nearer one.
bool CombineSnapStrictly(SnapOffset& running, SnapOffset candidate)
{
    if (candidate == kSnapNone)
        return false;
    // The counterpart of CombineSnap for ties: with 5 running, -5 is refused, so the first of
    // equals stays.
    if (running != kSnapNone && SnapMagnitude(candidate) >= SnapMagnitude(running))
        return false;
    running = candidate;
    return true;
}

std::int32_t ClampToInt32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// Halves move away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, so mirrored drags round
// alike.
std::int64_t RoundSnapHalfAway(double v) { return static_cast<std::int64_t>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// The nearest guide (first of equals) as an offset from c.
SnapOffset NearestGuideOffset(const CGuides& guides, std::int64_t c)
{
    // Stays kSnapNone when there are no guides, which the combine functions then ignore.
    SnapOffset best = kSnapNone;
    SnapOffset bestMagnitude = INT64_MAX;
    for (const long position : guides.GetPositions()) {
        const SnapOffset d = static_cast<std::int64_t>(position) - c;
        const SnapOffset magnitude = SnapMagnitude(d);
        if (magnitude < bestMagnitude) {
            best = d;
            bestMagnitude = magnitude;
        }
    }
    return best;
}

// Adds the horizontal and vertical extents, which is the true length for the upright and level
// lines compared here. The sum is formed in 64 bits and capped, so extreme coordinates cannot wrap
// to a negative length.
int LineLength(const O2DLine& line)
{
    const std::int64_t length =
        std::llabs(std::int64_t(line.x2) - line.x1) + std::llabs(std::int64_t(line.y2) - line.y1);
    return static_cast<int>(std::min<std::int64_t>(length, INT_MAX));
}

// A coordinate of INT_MAX marks a line that was built without a real position and must not be
// drawn.
bool LineHasNoCandidate(const O2DLine& line)
{
    return line.x1 == INT_MAX || line.y1 == INT_MAX || line.x2 == INT_MAX || line.y2 == INT_MAX;
}

// Whether p lies farther than distance from the rectangle (edges included) on either axis, which puts it
// farther than distance from anything inside.
bool SnapBoxFartherThan(const CRect& box, const CPoint& p, double distance)
{
    // The distance to the interval on one axis, 0 inside it. For an interval of 100 to 200, a
    // value of 80 gives 20 and a value of 150 gives 0.
    const auto axis = [](double v, double low, double high) {
        return v < low ? low - v : (v > high ? v - high : 0.0);
    };
    return axis(p.x, box.left, box.right) > distance || axis(p.y, box.top, box.bottom) > distance;
}

bool IsSnapSource(const CBaseDo& object)
{
    return !ObjectKind::Is(&object, ObjectKind::Connector) && !ObjectKind::Is(&object, kDimensionLineClass);
}

bool HasModifier(SnapModifiers modifiers, SnapModifier key) { return modifiers.testFlag(key); }

} // namespace

// m_excluded is created here and later only refilled or replaced by a new object, so IsExcluded
// can use it without a null test.
SnappingManager::SnappingManager(std::unique_ptr<ISnapHost> host)
    : m_host(std::move(host)), m_excluded(std::make_unique<CSelection>())
{
    // Room for a line per snap point, so that the requests of a drag allocate nothing.
    m_hCandidateLines.reserve(kMaxSnapPoints);
    m_vCandidateLines.reserve(kMaxSnapPoints);
    ReloadOptions();
}

SnappingManager::~SnappingManager() = default;

CVantilDoc* SnappingManager::document() const { return m_host ? m_host->GetSnapDocument() : nullptr; }

// ---- Options ----

void SnappingManager::ReloadOptions()
{
    // Without preferences the current settings stay as they are; in a new manager that means
    // snapping is off.
    const CPreferences* preferences = CPreferences::Instance();
    if (!OC_VERIFY(preferences))
        return;
    m_enabled = preferences->GetSnapping();
    const std::pair<bool, std::uint32_t> bits[] = {
        {preferences->GetSnapGrid(), kGrid},
        {preferences->GetSnapGuides(), kGuides},
        {preferences->GetSnapMargins(), kMargins},
        {preferences->GetSnapMarginCenter(), kMarginCentre},
        {preferences->GetSnapEdges(), kEdges},
        {preferences->GetSnapCentre(), kPageCentre},
        {preferences->GetSnapObject(), kObjects},
        {preferences->GetSnapUnits(), kUnits},
        {preferences->GetSnapObjectVertex(), kObjectVertices},
    };
    // Built up from zero, so bits set through SetOptions or SetSnapsToObjects do not survive a
    // reload.
    m_options = 0;
    for (const auto& [on, bit] : bits) {
        if (on)
            m_options |= bit;
    }
    const int unitType = preferences->GetSnapUnitType();
    m_unitType = OCUnit::IsLengthType(unitType) ? unitType : kDefaultUnitType;
    const double distance = preferences->GetSnapDistance();
    // The upper limit itself is accepted: 1000 stays 1000, while 1000.5, 0, a negative number or
    // NaN becomes 5.
    m_snapDistance = std::isfinite(distance) && distance > 0.0 && distance <= kMaxSnapDistance
                         ? distance
                         : kDefaultSnapDistance;
}

void SnappingManager::SetSnapsToObjects(bool on)
{
    if (on)
        m_options |= kObjects;
    else
        m_options &= ~kObjects;
}

bool SnappingManager::IsMarginSnappingOn() const
{
    if (!(m_options & kMargins))
        return false;
    const CVantilDoc* doc = document();
    // Without a document there is no animation to rule margins out, so the option bit alone
    // decides.
    return !doc || !doc->IsKeyframeAnimation();
}

bool SnappingManager::IsOutlineSnappingOn() const
{
    return (m_options & kObjects) && (m_options & kObjectVertices);
}

// The sign is dropped because the result is compared with magnitudes. A length that is not finite
// becomes 0, which makes FindSnapOffset reject every candidate on distance and leaves only the
// whole-unit fallback.
double SnappingManager::GetTolerance() const
{
    const double tolerance =
        m_host ? m_host->ClientToViewLength(m_snapDistance) : m_snapDistance * kPixelsToUnitsAt96Dpi;
    return std::isfinite(tolerance) ? std::fabs(tolerance) : 0.0;
}

// ---- Snapping ----

void SnappingManager::SetTestPoints(std::span<const CPoint> points)
{
    m_testPoints.assign(points.begin(), points.end());
}

// Turns the sentinel into 0, so that callers can add the offset without testing it. It returns
// true even if neither axis found anything, which is why SnapPoint looks at the offset itself for
// its own result.
bool SnappingManager::snapTestPoints(const SnapRequest& request, CSize& offset)
{
    const auto [dx, dy] = FindSnapOffset(request.spreadIndex);
    offset = CSize(dx == kNoCandidate ? 0 : dx, dy == kNoCandidate ? 0 : dy);
    return true;
}

bool SnappingManager::SnapPoint(const CPoint& in, CPoint& out, const SnapRequest& request)
{
    // Set before the early return, so the caller can use out whatever the result.
    out = in;
    if (!m_enabled || HasModifier(request.modifiers, SnapModifier::Alt))
        return false;
    const CPoint point[] = {in};
    SetTestPoints(point);
    CSize offset;
    snapTestPoints(request, offset);
    out = CPoint(ClampToInt32(std::int64_t(in.x) + offset.cx), ClampToInt32(std::int64_t(in.y) + offset.cy));
    return offset.cx != 0 || offset.cy != 0;
}

bool SnappingManager::SnapPoints(std::span<const CPoint> points, CSize& offset, const SnapRequest& request)
{
    // Tested before the points are stored, so a refused request leaves both the offset and the
    // previous test points alone.
    if (!m_enabled || HasModifier(request.modifiers, SnapModifier::Alt) || points.empty())
        return false;
    SetTestPoints(points);
    return snapTestPoints(request, offset);
}

bool SnappingManager::SnapPointArray(const O2DArrayPoint& points, CSize& offset, const SnapRequest& request)
{
    return SnapPoints(points.GetData(), offset, request);
}

bool SnappingManager::SnapRect(const CRect& in, CRect& out, const SnapRequest& request)
{
    out = in;
    if (!m_enabled || HasModifier(request.modifiers, SnapModifier::Alt))
        return false;
    // Halves truncate toward zero, as the program's own centres do.
    const CPoint centre(static_cast<int>((std::int64_t(in.left) + in.right) / 2),
                        static_cast<int>((std::int64_t(in.top) + in.bottom) / 2));
    // The top left corner has to come first: the whole-unit fallback in FindSnapOffset measures
    // the first test point alone, so it is this corner that lands on a whole unit.
    const CPoint points[] = {CPoint(in.left, in.top), centre, CPoint(in.right, in.bottom), CPoint(in.right, in.top),
                             CPoint(in.left, in.bottom)};
    SetTestPoints(points);
    CSize offset;
    snapTestPoints(request, offset);
    // All four edges take the same offset, so the rectangle keeps its size unless an edge is
    // clamped at the int range.
    out = CRect(ClampToInt32(std::int64_t(in.left) + offset.cx), ClampToInt32(std::int64_t(in.top) + offset.cy),
                ClampToInt32(std::int64_t(in.right) + offset.cx), ClampToInt32(std::int64_t(in.bottom) + offset.cy));
    return true;
}

std::pair<int, int> SnappingManager::FindSnapOffset(int spreadIndex)
{
    SnapOffset bestX = kSnapNone;
    SnapOffset bestY = kSnapNone;
    // Lines of the previous request must go first, because pickLines keeps a line that is still
    // valid unless it finds a shorter one.
    m_hLineValid = m_vLineValid = false;
    m_hCandidateLines.clear();
    m_vCandidateLines.clear();

    const double tolerance = GetTolerance();
    CVantilDoc* doc = document();
    // An index outside the document gives a null spread, and the sources that need one are then
    // skipped. Grid, objects and units still work.
    const CPtr<CSpread> spread =
        doc && spreadIndex >= 0 && spreadIndex < doc->GetSpreadCount() ? doc->GetSpread(spreadIndex) : nullptr;
    const CPreferences* preferences = CPreferences::Instance();
    const bool guides = (m_options & kGuides) && preferences && preferences->GetShowGuides();
    const bool margins = IsMarginSnappingOn();
    const CSnapGrid* grid = (m_options & kGrid) && doc ? doc->GetSnapGrid() : nullptr;
    // Fetched once for all test points, and only when there is a grid to measure against.
    const std::optional<O2DLtGeneral> plane =
        grid ? std::optional<O2DLtGeneral>(m_host ? m_host->GetPlaneTransform(CPoint(0, 0)) : O2DLtGeneral())
             : std::nullopt;

    // The best offsets run on across points and sources, so a rigid set moves by its single
    // nearest hit on each axis. As CombineSnap favours the later of equals, a page centre beats a
    // guide at the same distance from the same point.
    for (const CPoint& p : m_testPoints) {
        if (spread && guides)
            snapToGuides(*spread, p, bestX, bestY);
        if (spread && margins) {
            SnapOffset x = kSnapNone;
            SnapOffset y = kSnapNone;
            snapToPageLines(*spread, p, true, x, y);
            // A margin that wins takes over from a centre that an earlier test point may have hit,
            // so that centre's line no longer shows the snap.
            if (CombineSnap(bestX, x))
                m_vLineValid = false;
            if (CombineSnap(bestY, y))
                m_hLineValid = false;
        }
        if (spread && (m_options & kEdges)) {
            SnapOffset x = kSnapNone;
            SnapOffset y = kSnapNone;
            snapToPageLines(*spread, p, false, x, y);
            CombineSnap(bestX, x);
            CombineSnap(bestY, y);
        }
        if (grid) {
            const int x = grid->GetSnapOffset(*plane, true, p.x);
            const int y = grid->GetSnapOffset(*plane, false, p.y);
            CombineSnap(bestX, x == INT_MAX ? kSnapNone : x);
            CombineSnap(bestY, y == INT_MAX ? kSnapNone : y);
        }
        if (m_options & kObjects) {
            if (IsOutlineSnappingOn()) {
                const auto [x, y] = snapToOutlines(p, tolerance);
                CombineSnap(bestX, x);
                CombineSnap(bestY, y);
            }
            const auto [x, y] = snapToObjectPoints(p, tolerance);
            // A pair of zeros also comes back when there was no entry to examine. Combined as they
            // stand, those zeros would count as perfect hits and beat every real candidate.
            if (x != 0 || y != 0) {
                CombineSnap(bestX, x);
                CombineSnap(bestY, y);
            }
        }
        if (spread && (m_options & kMarginCentre))
            snapToCentres(*spread, p, true, bestX, bestY);
        if (spread && (m_options & kPageCentre))
            snapToCentres(*spread, p, false, bestX, bestY);
    }

    // Guides, page lines and centres are offered at any distance, so the limit is applied here to
    // the winner. It is exclusive: with a tolerance of 3750 an offset of 3749 holds and 3750 is
    // dropped.
    if (bestX != kSnapNone && static_cast<double>(SnapMagnitude(bestX)) >= tolerance) {
        bestX = kSnapNone;
        m_vLineValid = false;
    }
    if (bestY != kSnapNone && static_cast<double>(SnapMagnitude(bestY)) >= tolerance) {
        bestY = kSnapNone;
        m_hLineValid = false;
    }
    if (LineHasNoCandidate(m_hLine))
        m_hLineValid = false;
    if (LineHasNoCandidate(m_vLine))
        m_vLineValid = false;
    // Whole units are a fallback for an axis where nothing else was near enough. They come after
    // the tolerance test on purpose, since a step to the nearest unit may be longer than the
    // tolerance.
    if (!m_testPoints.empty()) {
        if (bestX == kSnapNone)
            bestX = snapToUnits(m_testPoints.front().x);
        if (bestY == kSnapNone)
            bestY = snapToUnits(m_testPoints.front().y);
    }
    // Has to wait until both offsets are final, because the candidate lines are judged at the
    // place where the dragged points end up.
    pickLines(bestX, bestY);
    // Within the tolerance (or a unit step of an int32 value) every offset fits an int; anything else is no
    // candidate.
    const auto asInt = [](SnapOffset v) {
        return SnapMagnitude(v) < kSnapNone ? static_cast<int>(v) : kNoCandidate;
    };
    return {asInt(bestX), asInt(bestY)};
}

// Finds the nearest guide of the spread and its pages, then offers that one to the running best.
// Page guides replace those of the spread only when strictly nearer. All positions are compared
// with p as they stand, so they must be in the same coordinates.
void SnappingManager::snapToGuides(const CSpread& spread, const CPoint& p, SnapOffset& bestX,
                                   SnapOffset& bestY) const
{
    auto& mutableSpread = const_cast<CSpread&>(spread);
    SnapOffset x = NearestGuideOffset(mutableSpread.GetVGuides(), p.x);
    SnapOffset y = NearestGuideOffset(mutableSpread.GetHGuides(), p.y);
    for (int i = 0; i < spread.GetPageCount(); ++i) {
        const CPtr<CPage> page = spread.GetPage(i);
        if (!page)
            continue;
        CombineSnapStrictly(x, NearestGuideOffset(page->GetVGuides(), p.x));
        CombineSnapStrictly(y, NearestGuideOffset(page->GetHGuides(), p.y));
    }
    CombineSnap(bestX, x);
    CombineSnap(bestY, y);
}

// With margins off the insets are zero and the same sums give the page edges. For a page from 1000
// to 5000 with side margins of 200 and a point at 1150, the left margin at 1200 gives 50 and the
// right one at 4800 gives 3650, so x becomes 50.
void SnappingManager::snapToPageLines(const CSpread& spread, const CPoint& p, bool margins, SnapOffset& x,
                                      SnapOffset& y)
{
    for (int i = 0; i < spread.GetPageCount(); ++i) {
        const CPtr<CPage> page = spread.GetPage(i);
        if (!page)
            continue;
        const CRect r = page->GetRect();
        const CRect m = margins ? page->GetMargins() : CRect(0, 0, 0, 0);
        CombineSnap(x, std::int64_t(r.left) + m.left - p.x);
        CombineSnap(x, std::int64_t(r.right) - m.right - p.x);
        CombineSnap(y, std::int64_t(r.top) + m.top - p.y);
        CombineSnap(y, std::int64_t(r.bottom) - m.bottom - p.y);
    }
}

void SnappingManager::snapToCentres(const CSpread& spread, const CPoint& p, bool margins, SnapOffset& bestX,
                                    SnapOffset& bestY)
{
    // Feedback lines run across the extent of all pages, not just the page whose centre was hit.
    const CRect pages = spread.GetPagesRect();
    SnapOffset x = kSnapNone;
    SnapOffset y = kSnapNone;
    O2DLine xLine;
    O2DLine yLine;
    for (int i = 0; i < spread.GetPageCount(); ++i) {
        const CPtr<CPage> page = spread.GetPage(i);
        if (!page)
            continue;
        const CRect r = page->GetRect();
        const CRect m = margins ? page->GetMargins() : CRect(0, 0, 0, 0);
        const std::int64_t left = std::int64_t(r.left) + m.left;
        const std::int64_t right = std::int64_t(r.right) - m.right;
        const std::int64_t top = std::int64_t(r.top) + m.top;
        const std::int64_t bottom = std::int64_t(r.bottom) - m.bottom;
        // Halves truncate toward zero.
        const std::int64_t cx = left + (right - left) / 2;
        const std::int64_t cy = top + (bottom - top) / 2;
        const SnapOffset dx = cx - p.x;
        const SnapOffset dy = cy - p.y;
        CombineSnapStrictly(x, dx);
        // True when this page supplied the offset that now stands, or has the same centre as the
        // page that did, so the line and the offset stay together.
        if (x == dx)
            xLine = O2DLine(ClampToInt32(cx), pages.top, ClampToInt32(cx), pages.bottom);
        CombineSnapStrictly(y, dy);
        if (y == dy)
            yLine = O2DLine(pages.left, ClampToInt32(cy), pages.right, ClampToInt32(cy));
    }
    const SnapOffset oldX = bestX;
    CombineSnap(bestX, x);
    // The line is taken over only if the centre changed the result. The object lines gathered so
    // far belong to the earlier offset and are dropped with it.
    if (bestX != oldX) {
        m_vLine = xLine;
        m_vLineValid = true;
        m_vCandidateLines.clear();
    }
    const SnapOffset oldY = bestY;
    CombineSnap(bestY, y);
    if (bestY != oldY) {
        if (!m_hLineValid || LineLength(yLine) <= LineLength(m_hLine)) {
            m_hLine = yLine;
            m_hLineValid = true;
        }
        m_hCandidateLines.clear();
    }
}

// Searches the stored points for the nearest offset on each axis separately, so x and y may come
// from different objects. Both start at the rounded tolerance, which means that only nearer points
// can replace them.
std::pair<SnapOffset, SnapOffset> SnappingManager::snapToObjectPoints(const CPoint& p, double tolerance)
{
    const SnapOffset t = RoundSnapHalfAway(tolerance);
    SnapOffset x = t;
    SnapOffset y = t;
    bool examined = false;
    for (const SnapPointEntry& entry : m_snapPoints) {
        if (IsExcluded(entry.object.get()))
            continue;
        examined = true;
        const SnapOffset dx = std::int64_t(entry.point.x) - p.x;
        const SnapOffset dy = std::int64_t(entry.point.y) - p.y;
        if (SnapMagnitude(dx) < SnapMagnitude(x))
            x = dx;
        // Records a line whenever an entry equals the running best, including ties. With offsets
        // of 2000, 500 and 500 three lines are stored; pickLines later discards the first, as it
        // is not upright after a move of 500.
        if (x == dx)
            m_vCandidateLines.emplace_back(entry.point, p);
        if (SnapMagnitude(dy) < SnapMagnitude(y))
            y = dy;
        if (y == dy)
            m_hCandidateLines.emplace_back(entry.point, p);
    }
    // Nothing examined is reported as zeros, unlike entries that were examined but too far away,
    // which give kSnapNone on their axis.
    if (!examined)
        return {0, 0};
    return {SnapMagnitude(x) < SnapMagnitude(t) ? x : kSnapNone, SnapMagnitude(y) < SnapMagnitude(t) ? y : kSnapNone};
}

// Offers the points that HitTest reports on the outlines of the recent objects, the nearest per
// axis. Asking the object for its outline on each call means that an object changed since it was
// acquired is met at its present shape.
std::pair<SnapOffset, SnapOffset> SnappingManager::snapToOutlines(const CPoint& p, double tolerance) const
{
    SnapOffset x = kSnapNone;
    SnapOffset y = kSnapNone;
    // Capped before the cast, because converting a double beyond the int range is undefined.
    const int tol = static_cast<int>(std::min(tolerance, double(INT_MAX)));
    for (const CPtr<CBaseDo>& object : m_recentObjects) {
        if (!object || IsExcluded(object.get()))
            continue;
        O2DPolyPolyCurve outline;
        object->GetOutline(outline, false);
        for (int i = 0; i < outline.GetSize(); ++i) {
            const O2DPolyCurve& curves = outline.GetAt(i);
            for (int j = 0; j < curves.GetSize(); ++j) {
                // A curve lies within the box of its points: one farther away than the tolerance gives no hit.
                const O2DCurve& curve = curves.GetAt(j);
                if (SnapBoxFartherThan(curve.GetBBox(), p, tolerance))
                    continue;
                CPoint at;
                if (!curve.HitTest(p, tol, nullptr, nullptr, &at))
                    continue;
                const SnapOffset dx = std::int64_t(at.x) - p.x;
                const SnapOffset dy = std::int64_t(at.y) - p.y;
                // A 0 is not offered: a hit straight above the point says something about y only,
                // and a 0 for x would beat every other candidate on that axis.
                if (dx != 0)
                    CombineSnapStrictly(x, dx);
                if (dy != 0)
                    CombineSnapStrictly(y, dy);
            }
        }
    }
    return {x, y};
}

// Converts to the chosen unit, rounds and converts back. If a unit were 1000 internal units, 2600
// would measure 2.6, round to 3, return as 3000 and give an offset of 400.
SnapOffset SnappingManager::snapToUnits(int value) const
{
    if (!(m_options & kUnits))
        return kSnapNone;
    const OCUnit::UnitId unit{m_unitType, m_unitScale};
    OCUnit measure(value, OCUnit::kInternal);
    measure.Convert(unit);
    OCUnit whole(static_cast<double>(RoundSnapHalfAway(measure.GetValue())), unit);
    whole.Convert({OCUnit::kInternal, 1.0});
    const double back = std::trunc(whole.GetValue());
    // Checked before the cast to an integer; a result outside the int range is no place a point
    // can go to.
    if (!std::isfinite(back) || back < double(INT_MIN) || back > double(INT_MAX))
        return kSnapNone;
    const SnapOffset c = static_cast<SnapOffset>(back);
    // A value already on a whole unit gives no candidate instead of 0; for the callers of
    // snapTestPoints both mean no move.
    return c == value ? kSnapNone : c - value;
}

void SnappingManager::pickLines(SnapOffset bestX, SnapOffset bestY)
{
    const auto pick = [&](const std::vector<O2DLine>& candidates, bool vertical, O2DLine& line, bool& valid) {
        for (O2DLine candidate : candidates) {
            // A candidate runs from the attracting point to the dragged one, so its second end
            // moves with the snap. From (1000, 5000) to (980, 2000) with a bestX of 20 and no y
            // snap, the end becomes (1000, 2000) and the line is upright.
            if (bestX != kSnapNone)
                candidate.x2 = ClampToInt32(candidate.x2 + bestX);
            if (bestY != kSnapNone)
                candidate.y2 = ClampToInt32(candidate.y2 + bestY);
            // A line that is still slanted belongs to an offset that did not win.
            if (vertical ? candidate.x1 != candidate.x2 : candidate.y1 != candidate.y2)
                continue;
            if (!valid) {
                line = candidate;
                valid = true;
            } else if (LineLength(candidate) < LineLength(line)) {
                line = candidate;
            }
        }
    };
    pick(m_vCandidateLines, true, m_vLine, m_vLineValid);
    pick(m_hCandidateLines, false, m_hLine, m_hLineValid);
}

// ---- Objects that attract ----

void SnappingManager::UpdateSelection(const CSelection* selection, SnapModifiers modifiers)
{
    if (selection && !HasModifier(modifiers, SnapModifier::Control)) {
        m_excluded->CopyFrom(*selection);
        return;
    }
    // Replaced by an empty set, not by null, which IsExcluded relies on.
    m_excluded = std::make_unique<CSelection>(document());
}

bool SnappingManager::IsExcluded(const CBaseDo* object) const
{
    return object && m_excluded->GetCount() > 0 && m_excluded->IndexOf(object) >= 0;
}

// Without an isolated group the scope is null, so just the objects that have no parent link match;
// inside a group its direct children do.
bool SnappingManager::isAtEditedLevel(const CBaseDo& object) const
{
    const CPtr<CBaseDo> scope = m_host ? m_host->GetSoloScopeObject() : nullptr;
    return object.GetParentLink() == scope.get();
}

void SnappingManager::AcquireObject(const CPtr<CBaseDo>& object)
{
    if (!object || !object->GetLayer() || !isAtEditedLevel(*object) || !IsSnapSource(*object))
        return;
    // Done before the test for known objects, so that touching an object again refreshes its
    // points after it was moved or reshaped.
    addSnapPointsOf(object);
    if (std::find(m_recentObjects.begin(), m_recentObjects.end(), object) != m_recentObjects.end())
        return;
    m_recentObjects.push_back(object);
    // Drops the longest remembered object from the outline search. Its snap points stay in their
    // own list until newer ones push them out.
    if (m_recentObjects.size() > kMaxRecentObjects)
        m_recentObjects.erase(m_recentObjects.begin());
}

void SnappingManager::ForgetObject(const CPtr<CBaseDo>& object)
{
    std::erase(m_recentObjects, object);
    removeSnapPointsOf(object.get());
}

void SnappingManager::Reset()
{
    m_recentObjects.clear();
    m_snapPoints.clear();
    ClearFeedback();
}

// What was remembered lies on the level that has just been left, and AcquireObject would no longer
// accept it.
void SnappingManager::OnDocumentHint(int code)
{
    if (code == kSoloScopeChangedHint)
        Reset();
}

void SnappingManager::removeSnapPointsOf(const CBaseDo* object)
{
    std::erase_if(m_snapPoints, [object](const SnapPointEntry& entry) { return entry.object.get() == object; });
}

void SnappingManager::addSnapPointsOf(const CPtr<CBaseDo>& object)
{
    if (!OC_VERIFY(object))
        return;
    // Old entries go first, so an object never has two sets of points, and its new ones count as
    // the most recent.
    removeSnapPointsOf(object.get());
    O2DArrayPoint points;
    // The kind of points is decided when the object is acquired. Switching the vertex option later
    // leaves stored points as they are until the object is touched again.
    if (m_options & kObjectVertices) {
        std::vector<int> kinds;
        object->GetSnapPoints(points, kinds, false, false);
    } else {
        const CRect b = object->GetBounds();
        points.Add(CPoint(b.left, b.top));
        points.Add(CPoint(static_cast<int>((std::int64_t(b.left) + b.right) / 2),
                          static_cast<int>((std::int64_t(b.top) + b.bottom) / 2)));
        points.Add(CPoint(b.right, b.bottom));
        points.Add(CPoint(b.right, b.top));
        points.Add(CPoint(b.left, b.bottom));
    }
    for (const CPoint& point : points.GetData())
        m_snapPoints.push_back({point, object});
    // Cuts from the front, where the oldest points are: 30 stored and 5 added make 35, so the
    // first 3 go. An object with more than 32 points keeps its last 32 and displaces all others.
    if (m_snapPoints.size() > kMaxSnapPoints)
        m_snapPoints.erase(m_snapPoints.begin(), m_snapPoints.end() - kMaxSnapPoints);
}

// ---- Feedback ----

SnappingManager::FeedbackLine SnappingManager::GetHorizontalFeedback() const
{
    if (!m_hLineValid)
        return std::nullopt;
    return std::make_pair(CPoint(m_hLine.x1, m_hLine.y1), CPoint(m_hLine.x2, m_hLine.y2));
}

SnappingManager::FeedbackLine SnappingManager::GetVerticalFeedback() const
{
    if (!m_vLineValid)
        return std::nullopt;
    return std::make_pair(CPoint(m_vLine.x1, m_vLine.y1), CPoint(m_vLine.x2, m_vLine.y2));
}

// A missing line only clears its flag; the old coordinates stay behind, so the flag has to be
// asked before the line is used.
void SnappingManager::SetFeedback(const FeedbackLine& horizontal, const FeedbackLine& vertical)
{
    m_hLineValid = horizontal.has_value();
    if (horizontal)
        m_hLine = O2DLine(horizontal->first, horizontal->second);
    m_vLineValid = vertical.has_value();
    if (vertical)
        m_vLine = O2DLine(vertical->first, vertical->second);
}

// ---- Drag constraints ----

void SnappingManager::SnapAngle(CPoint& point, int& angle, SnapModifiers modifiers) const
{
    // The angle is measured in the flat drawing, so the point is first taken back through the
    // projection. If the transform cannot be inverted, both this step and the projection at the
    // end are left out, and the point stays in one space throughout.
    const O2DLtGeneral plane = m_host ? m_host->GetPlaneTransform(m_angleOrigin) : O2DLtGeneral();
    const std::optional<O2DLtGeneral> inverse = plane.GetInverse();
    CPoint flat = point;
    if (inverse)
        inverse->ApplyTo(flat);
    const double dx = static_cast<double>(flat.x) - m_angleOrigin.x;
    const double dy = static_cast<double>(flat.y) - m_angleOrigin.y;
    // y grows downward: a positive angle turns anticlockwise on screen.
    angle = dx == 0.0 && dy == 0.0 ? 0 : OCAngle::FromRadians(std::atan2(-dy, dx)).Get();
    // The angle has been set by now, so without Shift the caller still learns the direction while
    // the point stays put.
    if (!HasModifier(modifiers, SnapModifier::Shift) || m_angleStep <= 0)
        return;
    const int step = m_angleStep;
    const int b = m_angleOffset % step;
    // Adding half a step before the integer division rounds to the nearest step: with a step of
    // 4500, an angle of 5000 gives 7250 / 4500 = 1 and so 4500.
    const std::int64_t n = (std::int64_t(angle) + step / 2) / step;
    std::int64_t rounded = (n * step) % OCAngle::kFullTurn;
    rounded += b > step / 2 ? step - b : -b;
    // Shifting by the offset can take the value below 0 or past a full turn, so it is brought back
    // into range.
    angle = OCAngle::Normalise(rounded);
    const double r = std::hypot(dx, dy);
    const double a = angle * std::numbers::pi / 18000.0;
    // The y part is subtracted because y grows downward while the angle turns anticlockwise. The
    // distance was taken in the flat drawing, and rounding to whole units can change it slightly.
    CPoint moved(ClampToInt32(m_angleOrigin.x + RoundSnapHalfAway(r * std::cos(a))),
                 ClampToInt32(m_angleOrigin.y - RoundSnapHalfAway(r * std::sin(a))));
    if (inverse)
        plane.ApplyTo(moved);
    point = moved;
}

void SnappingManager::ConstrainAspect(CPoint& corner, SnapModifiers modifiers) const
{
    const bool shift = HasModifier(modifiers, SnapModifier::Shift);
    const bool ratioSet = m_aspect.cx != 0 && m_aspect.cy != 0;
    // With the lock on, Shift releases a set ratio; with the lock off, Shift is what asks for one.
    if (m_lockAspect ? (shift && ratioSet) : !shift)
        return;
    // The lock alone has nothing to hold when no ratio is set; Shift then makes a square through
    // the 1 to 1 defaults below.
    if (!ratioSet && !shift)
        return;
    const std::int64_t rw = ratioSet ? std::llabs(m_aspect.cx) : 1;
    const std::int64_t rh = ratioSet ? std::llabs(m_aspect.cy) : 1;
    const CPoint o = m_constraintOrigin;
    const std::int64_t dx = std::llabs(std::int64_t(corner.x) - o.x);
    const std::int64_t dy = std::llabs(std::int64_t(corner.y) - o.y);
    // w is the width that suits the dragged height and h the height that suits the dragged width.
    // With a ratio of 2 to 1 and a drag of 300 by 100, w is 200 and the width shrinks to it; a
    // drag of 100 by 100 has its height cut to 50.
    const std::int64_t w = RoundSnapHalfAway(static_cast<double>(dy) * rw / rh);
    const std::int64_t h = RoundSnapHalfAway(static_cast<double>(dx) * rh / rw);
    // Just one coordinate is changed, and the corner stays on the side of the origin to which it
    // was dragged.
    if (w < dx)
        corner.x = ClampToInt32(corner.x < o.x ? std::int64_t(o.x) - w : std::int64_t(o.x) + w);
    else
        corner.y = ClampToInt32(corner.y < o.y ? std::int64_t(o.y) - h : std::int64_t(o.y) + h);
}

bool SnappingManager::ConstrainToAxis(const CPoint& point, CSize& offset, SnapModifiers modifiers) const
{
    if (!HasModifier(modifiers, SnapModifier::Shift))
        return false;
    const std::int64_t dx = std::int64_t(m_axisStart.x) - point.x;
    const std::int64_t dy = std::int64_t(m_axisStart.y) - point.y;
    // The smaller correction is used. With a start of (100, 100) and a point at (130, 104) the
    // offset is (0, -4), which puts the point on the horizontal line through the start.
    if (std::llabs(dy) < std::llabs(dx))
        offset = CSize(0, ClampToInt32(dy));
    else
        offset = CSize(ClampToInt32(dx), 0);
    return true;
}

void SnappingManager::ShiftConstraintOrigin(const CSize& size)
{
    // The constraint origin is kept in client pixels, so the scrolled size is converted before it
    // is subtracted. Without a host the size is used as given.
    const CSize client = m_host ? m_host->ViewToClientSize(size) : size;
    m_constraintOrigin = CPoint(ClampToInt32(std::int64_t(m_constraintOrigin.x) - client.cx),
                                ClampToInt32(std::int64_t(m_constraintOrigin.y) - client.cy));
}
