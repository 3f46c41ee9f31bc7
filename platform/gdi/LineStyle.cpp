/*
 * Draws, measures, compares, blends and stores line styles. Stroke sets up the Cairo state, places
 * line ends, then passes the path to StrokeBody, directly or through StrokeAligned for a line on
 * one side of a closed path. GetBBox repeats the same path steps on a scratch context, so a change
 * to how Stroke shapes the line usually needs a matching change there. Derived kinds join in
 * through the virtual hooks for dashes, pen shape, body and own settings.
 */
#include "platform/gdi/LineStyle.h"

#include "platform/common/OCInterpolater.h"

#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/RenderConstants.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/gdi/detail/StrokePath.h"
#include "platform/kernel/IClassProperty.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace OrvexGDI {

namespace {

using PathHolder = std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)>;

// Double and triple lines as strokes laid over each other from the widest: even entries paint, odd ones clear
// the middle again (fractions of the width).
constexpr std::array<std::array<double, 3>, CLineStyle::kMaxDoubleLine + 1> kBands = {{
    {1.0, 0.0, 0.0},          // single
    {1.0, 1.0 / 3.0, 0.0},    // two equal lines
    {1.0, 0.6, 0.0},          // two thin lines, wide gap
    {1.0, 0.6, 0.2},          // thick, thin middle, thick
    {1.0, 0.8, 0.4},          // thin, thick middle, thin
}};

// Any unlisted cap value is drawn as butt.
cairo_line_cap_t CairoCap(int cap)
{
    switch (cap) {
    case CLineStyle::CapRound: return CAIRO_LINE_CAP_ROUND;
    case CLineStyle::CapSquare:
    case CLineStyle::CapProjecting: return CAIRO_LINE_CAP_SQUARE;
    default: return CAIRO_LINE_CAP_BUTT;
    }
}

cairo_line_join_t CairoJoin(int join)
{
    switch (join) {
    case CLineStyle::JoinMitre: return CAIRO_LINE_JOIN_MITER;
    case CLineStyle::JoinBevel: return CAIRO_LINE_JOIN_BEVEL;
    default: return CAIRO_LINE_JOIN_ROUND;
    }
}

// One device pixel in user units (the mean of both axes); 1 when the matrix is singular.
double HairlineWidth(cairo_t* cr)
{
    // Both device unit vectors are turned into user distances; at a scale of 2 each measures 0.5,
    // so the hairline is 0.5 units wide. The inversion below works on a copy of the matrix and
    // serves only as the test for a singular one.
    double x1 = 1.0, y1 = 0.0, x2 = 0.0, y2 = 1.0;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS)
        return 1.0;
    cairo_device_to_user_distance(cr, &x1, &y1);
    cairo_device_to_user_distance(cr, &x2, &y2);
    return (std::hypot(x1, y1) + std::hypot(x2, y2)) / 2.0;
}

// The pattern is in device space: it is set while the matrix is the identity, which locks it there.
void SetDeviceSource(cairo_t* cr, cairo_pattern_t* source)
{
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    cairo_set_source(cr, source);
    cairo_set_matrix(cr, &m);
}

void FillShapes(cairo_t* cr, const std::vector<std::vector<O2DDblPoint>>& shapes)
{
    if (shapes.empty())
        return;
    cairo_new_path(cr);
    for (const auto& shape : shapes) {
        // Each shape needs at least one point, since front() is taken unchecked.
        cairo_move_to(cr, shape.front().x, shape.front().y);
        for (const O2DDblPoint& p : shape)
            cairo_line_to(cr, p.x, p.y);
        cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

// Copied styles share one profile, so the pointer test settles the common case; otherwise the
// contents decide, and null equals only null.
bool SamePressure(const CPressureProfile* a, const CPressureProfile* b)
{
    return a == b || (a && b && *a == *b);
}

// Fills a band from a (radius ra) to b (radius rb) turning the same way as cairo_arc's discs, so that the
// winding rule unites them all.
void AddPressureBand(cairo_t* cr, const O2DDblPoint& a, double ra, const O2DDblPoint& b, double rb)
{
    // Two coinciding points have no direction to divide by, and their discs already cover the
    // spot.
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length <= 0.0)
        return;
    // The unit normal of the segment. From (0, 0) with radius 1 to (10, 0) with radius 2 it is (0,
    // 1), and the corners are (0, -1), (10, -2), (10, 2) and (0, 1).
    const double nx = -(b.y - a.y) / length, ny = (b.x - a.x) / length;
    cairo_move_to(cr, a.x - nx * ra, a.y - ny * ra);
    cairo_line_to(cr, b.x - nx * rb, b.y - ny * rb);
    cairo_line_to(cr, b.x + nx * rb, b.y + ny * rb);
    cairo_line_to(cr, a.x + nx * ra, a.y + ny * ra);
    cairo_close_path(cr);
}

} // namespace

CLineStyle::CLineStyle(double width) { SetWidth(width); }

CLineStyle::~CLineStyle() = default;

const CLineStyle* CLineStyle::GetNull()
{
    static const CLineStyleNone none;
    return &none;
}

// Infinite and NaN widths become 0, the hairline.
void CLineStyle::SetWidth(double width) { m_width = std::isfinite(width) ? std::max(0.0, width) : 0.0; }
void CLineStyle::SetMitre(int mitre) { m_mitre = std::clamp(mitre, 0, kMaxMitre); }
// The clamp also keeps the value a valid index into kBands, which StrokeBody and GetCrossSection
// use unchecked.
void CLineStyle::SetDoubleLine(int pattern) { m_doubleLine = std::clamp(pattern, 0, kMaxDoubleLine); }

void CLineStyle::SetLineEndScale(double scale)
{
    m_endScale = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

std::unique_ptr<CLineStyle> CLineStyle::SetMasked(const CLineStyle& cur, const CLineStyle& src, int mask)
{
    // A width given to no line makes the line: a none style has no width to keep, so the change would vanish.
    const bool widthMakesLine = (mask & MaskWidth) && cur.IsNone() && !src.IsNone() && src.GetWidth() > 0;
    // Starts from src and puts back what the mask leaves out: with MaskKind and MaskWidth the
    // result has src's kind, own settings and width, but cur's join, cap, ends and the rest.
    if ((mask & MaskKind) || widthMakesLine) {
        std::unique_ptr<CLineStyle> result = src.Clone();
        result->CopyMasked(cur, ~mask);   // the common attributes left out of mask stay cur's
        return result;
    }
    std::unique_ptr<CLineStyle> result = cur.Clone();
    result->CopyMasked(src, mask);
    // Own settings mean something only between styles of one kind, so for different kinds they are
    // left as cur had them.
    if (result->GetRuntimeClassName() == src.GetRuntimeClassName())
        result->CopyOwnMasked(src, mask);
    return result;
}

// Handles the common attributes only; kind and own settings are up to SetMasked. Members are
// copied without the setters because the source's values already went through them where limits
// apply. A new common attribute needs a branch here as well as in IsEqualMasked.
void CLineStyle::CopyMasked(const CLineStyle& o, int mask)
{
    if (mask & MaskWidth)
        m_width = o.m_width;
    if (mask & MaskPattern)
        m_doubleLine = o.m_doubleLine;
    if (mask & MaskJoin)
        m_join = o.m_join;
    if (mask & MaskStartEnd)
        m_startEnd = o.m_startEnd;
    if (mask & MaskFinishEnd)
        m_finishEnd = o.m_finishEnd;
    if (mask & MaskLineEndSettings) {
        m_internalEnds = o.m_internalEnds;
        m_endScale = o.m_endScale;
    }
    if (mask & MaskBehindFill)
        m_behindFill = o.m_behindFill;
    if (mask & MaskScaleWithObject)
        m_scaleWithObject = o.m_scaleWithObject;
    if (mask & MaskCap)
        m_cap = o.m_cap;
    if (mask & MaskEdgeSide)
        m_edgeSide = o.m_edgeSide;
    if (mask & MaskMitre)
        m_mitre = o.m_mitre;
    if (mask & MaskOffset)
        m_offset = o.m_offset;
    if (mask & MaskPressure)
        m_pressure = o.m_pressure;
}

// A kind without settings of its own can keep these two defaults: nothing to copy, nothing that
// differs.
void CLineStyle::CopyOwnMasked(const CLineStyle&, int) {}
bool CLineStyle::OwnEqualMasked(const CLineStyle&, int) const { return true; }

std::unique_ptr<CLineStyle> CLineStyle::MakeTween(const CLineStyle& other, const OCInterpolater& interp) const
{
    // At exactly 0.5 the other style already supplies the kind and the settings that are not
    // interpolated.
    const bool nearStart = interp.GetPos() < 0.5;
    std::unique_ptr<CLineStyle> tween = (nearStart ? *this : other).Clone();
    // While the nearer side is a none style the result is one too. From none to a width of 10,
    // position 0.25 gives no line and 0.75 a line of the full 10, because from and to are then the
    // same style.
    if (tween->IsNone())
        return tween;
    // A side that draws nothing has no width of its own to start from.
    const CLineStyle& from = IsNone() ? other : *this;
    const CLineStyle& to = other.IsNone() ? *this : other;
    // The setters apply their limits again to whatever the interpolation yields.
    tween->SetWidth(interp.Between(from.m_width, to.m_width));
    tween->m_offset = interp.Between(from.m_offset, to.m_offset);
    tween->SetMitre(interp.Between(from.m_mitre, to.m_mitre));
    tween->SetLineEndScale(interp.Between(from.m_endScale, to.m_endScale));
    if (from.GetRuntimeClassName() == to.GetRuntimeClassName() && tween->GetRuntimeClassName() == from.GetRuntimeClassName())
        tween->TweenOwn(from, to, interp);
    return tween;
}

bool CLineStyle::IsEqualMasked(const CLineStyle& o, int mask) const
{
    const bool sameKind = GetRuntimeClassName() == o.GetRuntimeClassName();
    const auto differs = [mask](int bit, bool different) { return (mask & bit) && different; };
    // Dashes may depend on the width, so both patterns are compared at one reference width of 100;
    // a mere difference in width then doesn't count as a difference in pattern.
    if (differs(MaskKind, !sameKind) || differs(MaskWidth, m_width != o.m_width)
        || differs(MaskPattern, m_doubleLine != o.m_doubleLine || GetDashArray(100.0) != o.GetDashArray(100.0))
        || differs(MaskJoin, m_join != o.m_join) || differs(MaskStartEnd, m_startEnd != o.m_startEnd)
        || differs(MaskFinishEnd, m_finishEnd != o.m_finishEnd)
        || differs(MaskLineEndSettings, m_internalEnds != o.m_internalEnds || m_endScale != o.m_endScale)
        || differs(MaskBehindFill, m_behindFill != o.m_behindFill)
        || differs(MaskScaleWithObject, m_scaleWithObject != o.m_scaleWithObject)
        || differs(MaskCap, m_cap != o.m_cap) || differs(MaskEdgeSide, m_edgeSide != o.m_edgeSide)
        || differs(MaskMitre, m_mitre != o.m_mitre) || differs(MaskOffset, m_offset != o.m_offset)
        || differs(MaskPressure, !SamePressure(m_pressure.get(), o.m_pressure.get())))
        return false;
    if (!(mask & MaskOwnSettings))
        return true;
    // Styles of different kinds are unequal once own settings are asked for, even when MaskKind is
    // not in the mask.
    return sameKind && OwnEqualMasked(o, mask);
}

bool CLineStyle::IsStyleEqual(const CLineStyle& other) const
{
    return IsEqualMasked(other, MaskKind | MaskPattern | MaskOwnSettings);
}

size_t CLineStyle::GetHash() const
{
    size_t seed = qHashMulti(0, GetRuntimeClassName(), m_width, m_join, m_cap, m_mitre, m_edgeSide, m_offset,
                             m_behindFill, m_scaleWithObject, m_doubleLine);
    // Only the presence of a pressure profile is hashed. Equal styles still hash alike, while
    // styles that differ just in the profile's contents collide and are told apart by the
    // comparison.
    return qHashMulti(seed, m_startEnd, m_finishEnd, m_internalEnds, m_endScale, m_pressure != nullptr, OwnHash());
}

std::vector<double> CLineStyle::GetDashArray(double) const { return {}; }

void CLineStyle::SetPressureProfile(const CPressureProfile* profile)
{
    // A fresh copy is made, so later changes to the caller's profile don't reach this style or
    // those sharing its profile.
    m_pressure = profile ? std::make_shared<const CPressureProfile>(*profile) : nullptr;
}

void CLineStyle::AssignPressureProfile(std::unique_ptr<CPressureProfile> profile) { m_pressure = std::move(profile); }

bool CLineStyle::HasValidPressureProfile() const { return m_pressure && m_pressure->IsValid(); }

void CLineStyle::StrokeWithPressure(cairo_t* cr, double width) const
{
    const auto lines = detail::Flatten(cr);
    cairo_new_path(cr);
    for (const std::vector<O2DDblPoint>& line : lines) {
        // Distance covered up to each point, so that the profile is read by length and not by
        // point count: points at 0, 30 and 100 ask for the factors at 0, 0.3 and 1.
        std::vector<double> along(line.size(), 0.0);
        for (size_t i = 1; i < line.size(); ++i)
            along[i] = along[i - 1] + std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
        // Relies on Flatten giving no empty lines, as back() is taken unchecked.
        const double length = along.back();
        std::vector<double> radius(line.size());
        // With a width of 10 and a factor of 0.5 the radius is 2.5. A sub-path without length uses
        // the factor at its start and becomes a single dot.
        for (size_t i = 0; i < line.size(); ++i)
            radius[i] = width / 2.0 * m_pressure->GetWidthFactor(length > 0.0 ? along[i] / length : 0.0);
        for (size_t i = 0; i < line.size(); ++i) {
            // Without a new sub-path cairo_arc would draw a line from the current point to the
            // start of the disc.
            cairo_new_sub_path(cr);
            cairo_arc(cr, line[i].x, line[i].y, radius[i], 0.0, 2.0 * std::numbers::pi);
            cairo_close_path(cr);
            if (i == 0)
                continue;
            AddPressureBand(cr, line[i - 1], radius[i - 1], line[i], radius[i]);
        }
    }
    // Discs and bands overlap heavily; an even-odd fill would leave holes where they do.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

void CLineStyle::ApplyLineSettings(cairo_t* cr, double width) const
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CairoCap(m_cap));
    cairo_set_line_join(cr, CairoJoin(m_join));
    // A mitre of 0 is allowed in the style but counts as 1 here, the smallest limit that makes
    // sense for a mitre.
    cairo_set_miter_limit(cr, std::max(1, m_mitre));
    // Dash lengths are fixed here from the width passed in. StrokeBody later changes only the line
    // width, so all strokes of a double line break at the same places. An empty array turns
    // dashing off.
    const std::vector<double> dashes = GetDashArray(width);
    cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0.0);
}

void CLineStyle::StrokeBody(cairo_t* cr, double width) const
{
    // Pressure comes first, so dashes and double lines have no effect on such a line.
    if (HasValidPressureProfile()) {
        StrokeWithPressure(cr, width);
        return;
    }
    if (m_doubleLine == 0) {
        // Set again because StrokeAligned passes twice the width that ApplyLineSettings was given.
        cairo_set_line_width(cr, width);
        ShapePen(cr);
        cairo_stroke(cr);
        return;
    }
    // Strokes cleared out of wider ones, inside a group so that nothing below is cleared.
    const PathHolder path(cairo_copy_path(cr), &cairo_path_destroy);
    cairo_push_group(cr);
    const auto& bands = kBands[size_t(m_doubleLine)];
    // A zero entry ends the list. Pattern 1 at a width of 9 paints 9 and clears 3, leaving two
    // lines of 3; pattern 3 at a width of 10 paints 10, clears 6 and paints 2 in the middle.
    for (size_t i = 0; i < bands.size() && bands[i] > 0.0; ++i) {
        cairo_save(cr);
        // Stroking uses up the path, and cairo_save doesn't keep it, so each pass starts again
        // from the copy.
        cairo_new_path(cr);
        cairo_append_path(cr, path.get());
        cairo_set_line_width(cr, width * bands[i]);
        cairo_set_operator(cr, i % 2 == 0 ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_CLEAR);
        ShapePen(cr);
        cairo_stroke(cr);
        // Brings back the operator and undoes what ShapePen did, ready for the next pass.
        cairo_restore(cr);
    }
    // The group replaces the current source; the cairo_restore in Stroke or StrokeAligned brings
    // the old one back.
    cairo_pop_group_to_source(cr);
    cairo_new_path(cr);
    cairo_paint(cr);
}

void CLineStyle::StrokeAligned(cairo_t* cr, double width) const
{
    // A line twice as wide, clipped to the side it belongs on.
    const PathHolder path(cairo_copy_path(cr), &cairo_path_destroy);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_save(cr);
    cairo_new_path(cr);
    // For the outer side a rectangle around the path is added: under the even-odd rule the path
    // then cuts a hole in it, and the clip keeps what lies outside. For the inner side the path
    // alone is the clip.
    if (m_edgeSide == EdgeOuter) {
        // Leaves room for the longest mitre of the doubled line, so the rectangle itself never
        // trims the stroke. Width 5 and mitre 4 give 41 units on each side.
        const double reach = 2.0 * width * std::max(1, m_mitre) + 1.0;
        cairo_rectangle(cr, x1 - reach, y1 - reach, x2 - x1 + 2 * reach, y2 - y1 + 2 * reach);
    }
    cairo_append_path(cr, path.get());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    // cairo_clip used up the path, so it is added again for the stroke.
    cairo_append_path(cr, path.get());
    StrokeBody(cr, 2.0 * width);
    cairo_restore(cr);
}

bool CLineStyle::Stroke(cairo_t* cr, cairo_pattern_t* source) const
{
    if (!cr)
        return false;
    // The path is cleared here too, so that it can't leak into the caller's next drawing step.
    if (IsNone() || !source) {
        cairo_new_path(cr);
        return false;
    }
    const double width = m_width > 0.0 ? m_width : HairlineWidth(cr);
    cairo_save(cr);
    SetDeviceSource(cr, source);
    ApplyLineSettings(cr, width);
    if (!HasLineEnds() && !IsEdge()) {
        // Nothing to place or align: the path is stroked as it stands, without a copy.
        StrokeBody(cr, width);
    } else {
        // Placing the ends may shorten path, which is why it is written back before stroking and
        // the ends are kept apart to be filled afterwards.
        detail::StrokePath path = detail::ReadPath(cr);
        const auto ends = detail::PlaceLineEnds(path, m_startEnd, m_finishEnd, width * m_endScale, m_internalEnds);
        cairo_new_path(cr);
        detail::WritePath(cr, path);
        // An open sub-path has no inside to clip to, so one of them is enough to have the whole
        // path drawn centred.
        if (IsEdge() && detail::AllClosed(path))
            StrokeAligned(cr, width);
        else
            StrokeBody(cr, width);
        // Done before the restore, while the source is still set.
        FillShapes(cr, ends);
    }
    cairo_restore(cr);
    // cairo_restore leaves the path alone, so it has to be cleared separately.
    cairo_new_path(cr);
    return true;
}

std::vector<std::pair<double, double>> CLineStyle::GetCrossSection(bool aligned) const
{
    // An aligned line is drawn twice as wide and clipped to its side of the path.
    const double scale = aligned ? 2.0 * m_width : m_width;
    // The same table StrokeBody strokes from, halved into offsets from the centre. Width 12 with
    // pattern 1 gives -6 to -2 and 2 to 6.
    const auto& bands = kBands[size_t(m_doubleLine)];
    const double outer = bands[0] / 2.0 * scale;
    const double gap = bands[1] / 2.0 * scale;
    const double middle = bands[2] / 2.0 * scale;
    std::vector<std::pair<double, double>> parts;
    if (gap <= 0.0) {
        parts.push_back({-outer, outer});
    } else {
        parts.push_back({-outer, -gap});
        parts.push_back({gap, outer});
        if (middle > 0.0)
            parts.push_back({-middle, middle});
    }
    if (!aligned || !IsEdge())
        return parts;
    std::vector<std::pair<double, double>> side;
    // Cuts each part to its side of the path and drops what vanishes. Pattern 1 at width 12,
    // aligned inside, starts as -12 to -4 and 4 to 12; only 4 to 12 remains.
    for (auto [from, to] : parts) {
        if (m_edgeSide == EdgeInner)
            from = std::max(from, 0.0);
        else
            to = std::min(to, 0.0);
        if (to > from)
            side.push_back({from, to});
    }
    return side;
}

bool CLineStyle::HasLineEnds() const
{
    if (m_startEnd == LineEnd::None && m_finishEnd == LineEnd::None)
        return false;
    // A type that isn't known has an empty outline, so it doesn't count as an end.
    return !LineEnd::GetShape(m_startEnd).outline.empty() || !LineEnd::GetShape(m_finishEnd).outline.empty();
}

CRect CLineStyle::GetBBox(const std::vector<POINT>& points, bool closed) const
{
    if (IsNone() || points.empty())
        return {};
    // Cairo keeps paths in 24.8 fixed point: work about the first point, scaled down only when the path
    // would not fit (the curve tolerance scaled alike).
    double reachOut = 0.0;
    // The subtraction is done in double, since the difference of two LONG values can overflow.
    for (const POINT& p : points)
        reachOut = std::max({reachOut, std::abs(double(p.x) - points[0].x), std::abs(double(p.y) - points[0].y)});
    const double width = m_width > 0.0 ? m_width : 1.0;
    // Allows for mitres, line ends and the kind's own extras around the points.
    reachOut += width * (std::max(1, m_mitre) + 3.0 * m_endScale) + ExtraReach();
    constexpr double kRoom = 4.0e6;
    // A reach of 8,000,000 gives a scale of 0.5, while anything up to kRoom is left at 1.
    const double scale = reachOut > kRoom ? kRoom / reachOut : 1.0;
    // One pixel is enough: the context only computes extents and nothing is painted.
    detail::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    detail::CairoContext context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_tolerance(cr, 0.1 * scale);
    cairo_scale(cr, scale, scale);
    // Issued after the scale, so it acts on the points first and the first point lands on the
    // device origin. Coordinates passed in and extents read back stay in document units.
    cairo_translate(cr, -points[0].x, -points[0].y);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (const POINT& p : points)
        cairo_line_to(cr, p.x, p.y);
    if (closed)
        cairo_close_path(cr);
    detail::StrokePath path = detail::ReadPath(cr);
    const auto ends = detail::PlaceLineEnds(path, m_startEnd, m_finishEnd, width * m_endScale, m_internalEnds);
    cairo_new_path(cr);
    detail::WritePath(cr, path);
    // The doubled line is measured without the clip, so the box of an aligned line also takes in
    // the side that isn't drawn.
    ApplyLineSettings(cr, IsEdge() && closed ? 2.0 * width : width);
    // A round pen as wide as the line covers every nib shape.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    // The ends are filled, not stroked, so the stroke extents don't include them.
    for (const auto& shape : ends) {
        for (const O2DDblPoint& p : shape) {
            x1 = std::min(x1, p.x);
            y1 = std::min(y1, p.y);
            x2 = std::max(x2, p.x);
            y2 = std::max(y2, p.y);
        }
    }
    const double reach = ExtraReach();
    // Rounded outwards, so fractions of a unit at the border stay inside the box.
    return CRect(LONG(std::floor(x1 - reach)), LONG(std::floor(y1 - reach)), LONG(std::ceil(x2 + reach)),
                 LONG(std::ceil(y2 + reach)));
}

bool CLineStyle::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    detail::PutDouble(node, "Width", m_width, 0.0);
    detail::PutEnum(node, "Join", m_join, JoinRound, Kernel::EnumTable::Join);
    detail::PutEnum(node, "Cap", m_cap, CapButt, Kernel::EnumTable::Cap);
    detail::PutInt(node, "Mitre", m_mitre, 4);
    detail::PutInt(node, "EdgeSide", m_edgeSide, EdgeCentre);
    detail::PutDouble(node, "Offset", m_offset, 0.0);
    detail::PutBool(node, "BehindFill", m_behindFill, false);
    detail::PutBool(node, "ScaleWithObject", m_scaleWithObject, false);
    detail::PutInt(node, "DoubleLine", m_doubleLine, 0);
    detail::PutInt(node, "StartEnd", m_startEnd, 0);
    detail::PutInt(node, "FinishEnd", m_finishEnd, 0);
    detail::PutBool(node, "InternalEnds", m_internalEnds, false);
    detail::PutDouble(node, "EndScale", m_endScale, 1.0);
    if (m_pressure) {
        // The shared profile is const and its GetProperties is not, so a copy is written out.
        CPressureProfile profile(*m_pressure);
        profile.GetProperties(node->PutChild(u"PressureProfile"));
    }
    return true;
}

bool CLineStyle::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // These four have limits, so they are read into locals and go through the setters below. They
    // start from the current values, so whatever a read leaves untouched stays as it was.
    double width = m_width, endScale = m_endScale;
    int mitre = m_mitre, doubleLine = m_doubleLine;
    detail::GetDouble(node, "Width", width, 0.0);
    detail::GetEnum(node, "Join", m_join, JoinRound, Kernel::EnumTable::Join);
    detail::GetEnum(node, "Cap", m_cap, CapButt, Kernel::EnumTable::Cap);
    detail::GetInt(node, "Mitre", mitre, 4);
    detail::GetInt(node, "EdgeSide", m_edgeSide, EdgeCentre);
    detail::GetDouble(node, "Offset", m_offset, 0.0);
    detail::GetBool(node, "BehindFill", m_behindFill, false);
    detail::GetBool(node, "ScaleWithObject", m_scaleWithObject, false);
    detail::GetInt(node, "DoubleLine", doubleLine, 0);
    detail::GetInt(node, "StartEnd", m_startEnd, 0);
    detail::GetInt(node, "FinishEnd", m_finishEnd, 0);
    detail::GetBool(node, "InternalEnds", m_internalEnds, false);
    detail::GetDouble(node, "EndScale", endScale, 1.0);
    SetWidth(width);
    SetMitre(mitre);
    SetDoubleLine(doubleLine);
    SetLineEndScale(endScale);
    if (IClassProperty* child = node->GetChild(u"PressureProfile")) {
        // A new profile is filled instead of the present one, which copies of this style may
        // share.
        auto profile = std::make_unique<CPressureProfile>();
        if (profile->SetProperties(child) && profile->IsValid())
            m_pressure = std::move(profile);
        else
            m_pressure = nullptr;
    } else if (node->ResetsMissing()) {
        // A missing child removes the profile only if the node resets what it lacks; otherwise the
        // present profile stays.
        m_pressure = nullptr;
    }
    return true;
}

} // namespace OrvexGDI
