/*
 * Makes the objects that lie between two key objects. The constructor sorts the pair out once:
 * pictures and nested blends are converted, then the two are treated as groups, as live shapes of
 * one type or as lists of curves, with fillers where one side has fewer parts. Making a step sets
 * two interpolaters, one for geometry and one for the look, and builds the form that was found; a
 * pair of groups hands its positions to one child Blender for each pair of children. Curves are
 * morphed point by point where their structure agrees and otherwise by arc length, and the
 * arc-length matching is kept for later steps. Interpolater positions, looks and a point buffer
 * live in the object between calls, so one Blender makes one step at a time.
 */
#include "blends/Blender.h"

#include "attributes/ObjectLook.h"
#include "blends/BlendDo.h"
#include "blends/CurveInterpolater.h"
#include "document/Preferences.h"
#include "objects/CurveEditInterface.h"
#include "objects/FilledDo.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCAngle.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyNone.h"
#include "attributes/FillSharedBitmap.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyCurveMetrics.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace {

// The width and height FillerTransform scales a filler's box to, whatever the size of the part it
// was copied from.
constexpr double kFillerSize = 5000.0;
// Sub-curves are flattened this finely (1/1000 inch) before they are matched by arc length: finer only makes
// heavier steps that look the same.
constexpr int kSampleTolerance = 72;
// How far a refitted curve may stray from the morphed points: ten times the stored curve error.
constexpr int kRefitToleranceFactor = 10;
// Stands in for the stored curve error when there are no preferences.
constexpr int kDefaultCurveError = 100;

double blenderRefitTolerance()
{
    const CPreferences* preferences = CPreferences::Instance();
    const int error = preferences ? preferences->GetCurveError() : kDefaultCurveError;
    // An error of 100 gives a tolerance of 1000. Zero or negative errors count as 1, so the
    // tolerance does not fall below 10.
    return kRefitToleranceFactor * double(std::max(1, error));
}

// Rounds half away from zero, as std::lround does, without the library call: below 2^52 a double less its
// truncation is exact, so comparing that fraction with one half decides as lround would.
int blenderRound(double v)
{
    constexpr double kExactBelow = 4503599627370496.0;
    // Written as a negated test so that a value that is not a number also goes this way and does
    // not reach the cast below.
    if (!(std::abs(v) < kExactBelow))
        return int(std::lround(v));
    // The cast cuts toward zero: 2.5 gives 2 with a fraction of 0.5 and ends at 3, while -2.5
    // gives -2 with -0.5 and ends at -3.
    long long whole = static_cast<long long>(v);
    const double fraction = v - double(whole);
    if (fraction >= 0.5)
        ++whole;
    else if (fraction <= -0.5)
        --whole;
    return int(whole);
}

// The interpolater's whole-number Between, a + (b - a) * t rounded, worked out the same way.
int blenderBetween(int a, int b, double t)
{
    // The difference is taken in double, since two ints far apart could overflow an int.
    return blenderRound(double(a) + (double(b) - double(a)) * t);
}

// A fraction t below this in size keeps a + (b - a) * t under 2^52 for any two ints.
constexpr double kBlenderSmallFraction = 524288.0;

// blenderBetween where t is below kBlenderSmallFraction in size, so that no value can leave the exact range.
int blenderBetweenSmall(int a, int b, double t)
{
    // Two ints differ by less than 2^32 and t is below 2^19, so the product stays below 2^51 and
    // the sum below 2^52, where the fraction is exact.
    const double v = double(a) + (double(b) - double(a)) * t;
    long long whole = static_cast<long long>(v);
    const double fraction = v - double(whole);
    // The two comparisons add or take away one without a branch: -3.7 is cut to -3 with a fraction
    // of -0.7 and becomes -4.
    whole += int(fraction >= 0.5) - int(fraction <= -0.5);
    return int(whole);
}

// Halves are cut toward zero, so a box from 0 to 5 has its centre at 2. Steps and keys use this
// same rule, so their centres agree.
CPoint blenderCentreOf(const CRect& r)
{
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The shape's box alone: a step's line and effects are not asked for until it is drawn.
CRect blenderBoundsOf(CBaseDo& object)
{
    return object.GetBounds();
}

CRect blenderUnionOfBounds(const std::vector<CPtr<CBaseDo>>& objects)
{
    // Null entries are passed over, and a list with no objects gives an empty rectangle.
    CRect all;
    for (const CPtr<CBaseDo>& object : objects) {
        if (object)
            all = UnionOf(all, blenderBoundsOf(*object), UnionSkips::Null);
    }
    return all;
}

// Null for an object whose curves cannot be edited; the morphs check for it and make no step.
CCurveEditInterface* blenderEditOf(CBaseDo* object)
{
    return dynamic_cast<CCurveEditInterface*>(object);
}

// A flattened sub-curve with the arc length up to each of its points.
struct BlendSamples {
    // Points and distances run in parallel: distances starts at 0, does not fall, and ends at
    // total. The search in at() depends on that order.
    std::vector<CPoint> points;
    std::vector<double> distances;
    double total = 0.0;
    bool closed = false;

    explicit BlendSamples(const O2DCurve& curve) : closed(curve.IsClosed())
    {
        O2DArrayPoint flat;
        // An empty curve is not flattened and leaves both lists empty, which MatchSubCurves checks
        // for.
        if (curve.GetPointCount() > 0)
            curve.ExpandAdaptive(flat, kSampleTolerance);
        flat.Clean(0);
        for (const CPoint& p : flat) {
            if (!points.empty())
                total += std::hypot(double(p.x - points.back().x), double(p.y - points.back().y));
            points.push_back(p);
            distances.push_back(total);
        }
    }
    int count() const { return int(points.size()); }
    // Relative arc length of sample i; past the end, and on a curve of no length, the end.
    double relative(int i) const
    {
        // A curve that has run out of samples reports 1, so in the matching loop it can no longer
        // hold back the other curve.
        if (i >= count() || total <= 0.0)
            return 1.0;
        return distances[size_t(i)] / total;
    }
    CPoint at(double d) const
    {
        if (points.empty())
            return CPoint();
        // Finds the first sample at or beyond d and interpolates from the one before it. With
        // distances 0, 100 and 300, d = 150 finds the third sample, a span of 200 and f = 0.25: a
        // quarter of the way from the second point to the third. Distances outside the curve give
        // its first or last point.
        const auto it = std::lower_bound(distances.begin(), distances.end(), d);
        if (it == distances.begin())
            return points.front();
        if (it == distances.end())
            return points.back();
        const size_t k = size_t(it - distances.begin());
        const double span = distances[k] - distances[k - 1];
        const double f = span > 0.0 ? (d - distances[k - 1]) / span : 0.0;
        const CPoint& a = points[k - 1];
        const CPoint& b = points[k];
        return CPoint(int(std::lround(a.x + (b.x - a.x) * f)), int(std::lround(a.y + (b.y - a.y) * f)));
    }
};

// Which way a closed outline runs: the sign of its flattened area (0 for an outline that encloses nothing).
int blenderTurnOf(const O2DCurve& curve)
{
    // An open or too short curve has no direction; its 0 makes the product in blenderTurnsOpposite
    // 0, so it does not count as opposite.
    if (!curve.IsClosed() || curve.GetPointCount() < 3)
        return 0;
    O2DArrayPoint flat;
    curve.ExpandAdaptive(flat, kSampleTolerance);
    double twiceArea = 0.0;
    for (int k = 0; k < flat.GetSize(); ++k) {
        const CPoint& a = flat[k];
        const CPoint& b = flat[(k + 1) % flat.GetSize()];
        // Sums the cross products of neighbouring points, with the last point joined to the first.
        // The square (0,0), (10,0), (10,10), (0,10) adds up to 200 and gives 1; run the other way
        // it gives -200 and -1.
        twiceArea += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return twiceArea > 0.0 ? 1 : twiceArea < 0.0 ? -1 : 0;
}

// Two closed outlines drawn opposite ways would pass through each other and meet as a sliver halfway.
bool blenderTurnsOpposite(const O2DCurve& a, const O2DCurve& b)
{
    return blenderTurnOf(a) * blenderTurnOf(b) < 0;
}

// A picture blends as its outline filled with the picture.
CPtr<CBaseDo> blenderPictureAsCurve(const CPtr<CBaseDo>& object)
{
    auto* picture = dynamic_cast<CNewBitmapDo*>(object.get());
    // Any other object passes through unchanged, and so does a picture that converts to nothing.
    if (!picture)
        return object;
    DrawObjectList curves;
    picture->ConvertToCurves(curves);
    if (curves.empty() || !curves.front())
        return object;
    if (const auto fill = picture->MakeBitmapFill())
        curves.front()->SetBrushFill(fill.get(), false, true);
    CPtr<CBaseDo> clone = curves.front()->Clone();
    // The clone takes over the picture's angle, because analyse reads the key's angle from the
    // object returned here.
    clone->RotateBy(picture->GetRotationAngle());
    return clone;
}

// A fill of these kinds moves only its controls: without any it lies the same on every box.
bool blenderLiesAnywhere(const OrvexGDI::CFill& fill)
{
    // Compares exact types, so a class derived from one of these is not taken for it and gets
    // copied and fitted instead.
    const std::type_info& kind = typeid(fill);
    const bool movesControlsOnly = kind == typeid(OrvexGDI::CFillSolid) || kind == typeid(OrvexGDI::CFillNone) ||
                                   kind == typeid(OrvexGDI::CTransparencyNone) ||
                                   kind == typeid(OrvexGDI::CTransparencyFlat);
    return movesControlsOnly && fill.GetControls().empty();
}

// A fill of one object carried onto the bounds of another. Only read by the tween, which makes fills of its
// own, so a fill that would not move is shared rather than copied.
std::shared_ptr<const OrvexGDI::CFill> blenderFitted(const std::shared_ptr<const OrvexGDI::CFill>& fill,
                                                     const CRect& to, const CRect& from)
{
    if (!fill)
        return nullptr;
    if (blenderLiesAnywhere(*fill))
        return fill;
    std::unique_ptr<OrvexGDI::CFill> copy = fill->Clone();
    // Equal boxes need no change, and an empty source box gives no scale to work from, so in both
    // cases the copy stays as it was.
    if (to != from && !from.IsRectEmpty())
        copy->Transform(to, from);
    return std::shared_ptr<const OrvexGDI::CFill>(std::move(copy));
}

// Carries the fills from the object's own box onto the step's box. With both sides fitted to the
// same box, the tween mixes fills that already lie where the step is.
CObjectLook blenderLookFittedTo(const CObjectLook& whole, CBaseDo& object, const CRect& to)
{
    CObjectLook look = whole;
    const CRect from = blenderBoundsOf(object);
    if (look.Has(LookPart::BrushFill))
        look.SetBrushFill(blenderFitted(look.GetBrushFillShared(), to, from));
    if (look.Has(LookPart::PenFill))
        look.SetPenFill(blenderFitted(look.GetPenFillShared(), to, from));
    if (look.Has(LookPart::Transparency))
        look.SetTransparency(blenderFitted(look.GetTransparencyShared(), to, from));
    return look;
}

// A solid turns, deepens and relights from one object to the other, growing from nothing where one of them is
// flat; between two flat objects the step keeps the start's setting, which it has already.
LookMask blenderFlatParts(const CBaseDo& start, const CBaseDo& end)
{
    // Returns the parts to leave out of the look a step is given: nothing once either object has a
    // 3D effect, the 3D part when both are flat.
    return start.Has3dEffects() || end.Has3dEffects() ? LookMask() : LookMask(LookPart::ThreeD);
}

} // namespace

Blender::Blender(const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end, int steps,
                 const O2DDblCurve* positionProfile, const O2DDblCurve* attributeProfile, const O2DPolyCurve* path,
                 bool refit)
    : m_steps(steps), m_refit(refit), m_path(path ? std::make_unique<O2DPolyCurve>(*path) : nullptr),
      m_position(MakePtr<CCurveInterpolater>(positionProfile ? positionProfile->Clone() : nullptr, 0.5)),
      m_attribute(MakePtr<CCurveInterpolater>(attributeProfile ? attributeProfile->Clone() : nullptr, 0.5))
{
    // Measured once here for all steps. place() uses the metrics under this same condition, a path
    // with at least one sub-curve, so the two tests have to stay alike.
    if (m_path && m_path->GetSize() > 0)
        m_pathMetrics = std::make_unique<O2DPolyCurveMetrics>(*m_path);
    // Comes last because a pair of groups makes its child Blenders here from the step count, the
    // refit flag and the profiles set above.
    analyse(start, end);
}

Blender::~Blender() = default;

void Blender::SetColourBlend(int mode)
{
    // The child Blenders have interpolaters of their own, so the mode goes down to them as well;
    // otherwise the parts of a group step would keep the former mode.
    m_position->SetColourMode(mode);
    m_attribute->SetColourMode(mode);
    for (const std::unique_ptr<Blender>& child : m_children)
        child->SetColourBlend(mode);
}

// Follows from what analyse stored. None means that a key was null or that neither side gave a
// curve.
Blender::Form Blender::GetForm() const
{
    if (m_startGroup && m_endGroup)
        return Form::Groups;
    if (m_startShape && m_endShape)
        return Form::Shapes;
    if (!m_startCurves.empty() || !m_endCurves.empty())
        return Form::Curves;
    return Form::None;
}

double Blender::GetPosition() const { return m_position->GetPos(); }
double Blender::GetAttributePosition() const { return m_attribute->GetPos(); }

// ---- Analysis ----

void Blender::analyse(CPtr<CBaseDo> start, CPtr<CBaseDo> end)
{
    // A null key leaves the members empty, and GetForm then reports None.
    if (!start || !end)
        return;
    // Conversions come first, so that the bounds, angles and form below are those of the objects
    // that are really blended.
    start = blenderPictureAsCurve(start);
    end = blenderPictureAsCurve(end);
    bool startFromBlend = false;
    bool endFromBlend = false;
    if (auto* blend = dynamic_cast<CBlendDo*>(start.get())) {
        // The blend is turned into a group of clones. The flag tells analyseGroups that this group
        // is its own to change and need not be cloned again.
        start = CPtr<CBaseDo>(blend->ConvertToGroup(true).get());
        startFromBlend = true;
    }
    if (auto* blend = dynamic_cast<CBlendDo*>(end.get())) {
        end = CPtr<CBaseDo>(blend->ConvertToGroup(true).get());
        endFromBlend = true;
    }
    m_start = start;
    m_end = end;
    const CRect startBounds = blenderBoundsOf(*start);
    const CRect endBounds = blenderBoundsOf(*end);
    m_startCentre = blenderCentreOf(startBounds);
    m_endCentre = blenderCentreOf(endBounds);
    // MorphGeneral starts closed sub-curves at the node nearest this corner. It is the corner of
    // the whole key, not of the single sub-curve.
    m_startCorner = CPoint(startBounds.left, startBounds.bottom);
    m_endCorner = CPoint(endBounds.left, endBounds.bottom);
    m_startAngle = start->GetRotationAngle();
    m_endAngle = end->GetRotationAngle();

    // One group is enough to take this way: the other side is wrapped into a group of one.
    if (start->AsGroup() || end->AsGroup()) {
        analyseGroups(start, end, startFromBlend, endFromBlend);
        return;
    }
    auto* startShape = dynamic_cast<CQShapeDo*>(start.get());
    auto* endShape = dynamic_cast<CQShapeDo*>(end.get());
    // Shapes of the same type and perspective stay live shapes in the steps, with their box and
    // handles tweened; any other pair is morphed as curves.
    if (startShape && endShape && startShape->GetShapeType() == endShape->GetShapeType() &&
        startShape->GetPerspective() == endShape->GetPerspective()) {
        m_startShape = CPtr<CQShapeDo>(startShape);
        m_endShape = CPtr<CQShapeDo>(endShape);
        return;
    }
    start->ConvertToCurves(m_startCurves);
    end->ConvertToCurves(m_endCurves);
    // Null results go before the counts are compared, since curves are paired by index.
    std::erase(m_startCurves, CPtr<CBaseDo>());
    std::erase(m_endCurves, CPtr<CBaseDo>());
    if (m_startCurves.size() == m_endCurves.size())
        return;
    std::vector<CPtr<CBaseDo>>& shorter = m_startCurves.size() < m_endCurves.size() ? m_startCurves : m_endCurves;
    std::vector<CPtr<CBaseDo>>& longer = &shorter == &m_startCurves ? m_endCurves : m_startCurves;
    // Worked out before the loop, so the fillers added to the shorter list do not change the box
    // they are placed by.
    const O2DLtGeneral map(blenderUnionOfBounds(shorter), blenderUnionOfBounds(longer));
    // With one curve against three, the second and third curves of the longer list are cloned as
    // partners for themselves, so each has something of its own outline to grow from or shrink to.
    for (size_t k = shorter.size(); k < longer.size(); ++k) {
        CPtr<CBaseDo> filler = longer[k]->Clone();
        filler->Transform(FillerTransform(blenderBoundsOf(*longer[k]), map));
        shorter.push_back(filler);
    }
}

// Brings both sides to flat groups with equal child counts and makes one Blender for each pair of
// children at the same index.
bool Blender::analyseGroups(CPtr<CBaseDo> start, CPtr<CBaseDo> end, bool startFromBlend, bool endFromBlend)
{
    const auto asGroup = [](const CPtr<CBaseDo>& side, bool fromBlend) -> CPtr<CGroupDo> {
        // Flattening and padding change the group, so a group that came as a key is cloned first
        // to leave the user's object as it is. A single object is duplicated and wrapped.
        if (CPtr<CGroupDo> group = side->AsGroup())
            return fromBlend ? group : side->Clone()->AsGroup();
        return MakePtr<CGroupDo>(side->Duplicate(false), 0);
    };
    m_startGroup = asGroup(start, startFromBlend);
    m_endGroup = asGroup(end, endFromBlend);
    if (!m_startGroup || !m_endGroup) {
        // Both are dropped together, so that GetForm does not report a pair with one side missing.
        m_startGroup = nullptr;
        m_endGroup = nullptr;
        return false;
    }
    m_startGroup->FlattenGroups();
    m_endGroup->FlattenGroups();
    const auto pad = [](CGroupDo& more, CGroupDo& fewer) {
        // The loop runs over these lists as they were before padding, because inserting a child
        // changes the group. Fillers go to the end, which keeps the existing children at their
        // indices.
        const std::vector<CPtr<CBaseDo>> from = more.GetObjects();
        const std::vector<CPtr<CBaseDo>> to = fewer.GetObjects();
        const O2DLtGeneral map(blenderUnionOfBounds(to), blenderUnionOfBounds(from));
        for (size_t k = to.size(); k < from.size(); ++k) {
            CPtr<CBaseDo> filler = from[k]->Duplicate(false);
            filler->Transform(FillerTransform(blenderBoundsOf(*from[k]), map));
            fewer.InsertChildAt(filler, fewer.GetCount());
        }
        fewer.RelinkChildren();
    };
    if (m_startGroup->GetCount() > m_endGroup->GetCount())
        pad(*m_startGroup, *m_endGroup);
    else if (m_endGroup->GetCount() > m_startGroup->GetCount())
        pad(*m_endGroup, *m_startGroup);
    // Runs after padding, when the counts agree. The children get no path: they tween from their
    // own places, and buildGroupStep then moves the whole group along the path.
    for (int k = 0; k < m_startGroup->GetCount(); ++k) {
        m_children.push_back(std::make_unique<Blender>(m_startGroup->GetChild(k), m_endGroup->GetChild(k), m_steps,
                                                       m_position->GetProfile(), m_attribute->GetProfile(),
                                                       nullptr, m_refit));
    }
    return true;
}

O2DLtGeneral Blender::FillerTransform(const CRect& bounds, const O2DLtGeneral& map)
{
    const CPoint centre = blenderCentreOf(bounds);
    CPoint target = centre;
    map.ApplyTo(target);
    // An object of no width or height still makes a filler of the full size.
    const double sx = float(kFillerSize / std::max(1, bounds.Width()));
    // A part of 2000 by 500 is scaled by 2.5 across and 10 down, so both sides come to 5000 and
    // the proportions are not kept.
    const double sy = float(kFillerSize / std::max(1, bounds.Height()));
    // The order matters: the centre goes to the origin, the scaling leaves it there, and then it
    // moves to the target.
    O2DLtGeneral t = O2DLtTranslate(-centre.x, -centre.y);
    t += O2DLtScale(sx, sy);
    t += O2DLtTranslate(target);
    return t;
}

// ---- Steps ----

void Blender::Generate(std::vector<CPtr<CBaseDo>>& out)
{
    out.clear();
    GenerateAppend(out);
}

void Blender::GenerateAppend(std::vector<CPtr<CBaseDo>>& out)
{
    // A guard object, so the run is ended, and the kept looks let go, even when making a step
    // throws.
    struct OneRun {
        explicit OneRun(Blender& blender) : blender(blender) { blender.setOneRun(true); }
        ~OneRun() { blender.setOneRun(false); }
        OneRun(const OneRun&) = delete;
        OneRun& operator=(const OneRun&) = delete;
        Blender& blender;
    };
    const OneRun run(*this);
    // Runs from 1 to m_steps while MakeStep divides the way into m_steps + 1 parts, so the keys
    // themselves are not made again: three steps are 1, 2 and 3 of 4. A step that cannot be made
    // is left out, so the list may be shorter than the count.
    for (int i = 1; i <= m_steps; ++i) {
        if (CPtr<CBaseDo> step = MakeStep(i))
            out.push_back(step);
    }
}

void Blender::setOneRun(bool on)
{
    m_oneRun = on;
    // Looks are kept for one run at most, since a key may be given another look before the next.
    if (!on) {
        for (Side& side : m_sides)
            side.look.reset();
    }
    // The children make their steps through MakeStepAt and not through a run of their own, so the
    // parent has to switch them.
    for (const std::unique_ptr<Blender>& child : m_children)
        child->setOneRun(on);
}

// Remembers what the casts found for an object, so they are done once and not again for every
// step. The entry also holds a reference to the object, so no other object can turn up at the same
// address while the entry exists.
Blender::Side& Blender::sideOf(CBaseDo& object) const
{
    const auto known =
        std::find_if(m_sides.begin(), m_sides.end(), [&](const Side& side) { return side.object.get() == &object; });
    if (known != m_sides.end())
        return *known;
    Side side;
    side.object = CPtr<CBaseDo>(&object);
    side.edit = blenderEditOf(&object);
    side.filled = dynamic_cast<CFilledDo*>(&object) != nullptr;
    side.shape = dynamic_cast<CQShapeDo*>(&object);
    m_sides.push_back(std::move(side));
    return m_sides.back();
}

const CObjectLook& Blender::lookOf(CBaseDo& object) const
{
    Side& side = sideOf(object);
    // Outside a run the look is read again each time, so a single step shows the object as it is
    // now. The look sits behind its own pointer, so the reference returned does not depend on
    // where the entry itself is stored.
    if (!side.look || !m_oneRun)
        side.look = std::make_unique<CObjectLook>(object.GetLook(kWholeLook));
    return *side.look;
}

CPtr<CBaseDo> Blender::MakeStep(int i)
{
    // Position drives geometry and attribute drives the look; both must be set before buildStep,
    // which takes them from the interpolaters.
    m_position->SetStep(i, m_steps + 1);
    m_attribute->SetStep(i, m_steps + 1);
    return buildStep();
}

// Takes the two positions as given, without a step number. A parent Blender uses it to put its
// children at exactly its own place in the blend.
CPtr<CBaseDo> Blender::MakeStepAt(double t, double u)
{
    m_position->SetPos(t);
    m_attribute->SetPos(u);
    return buildStep();
}

CPtr<CBaseDo> Blender::buildStep()
{
    switch (GetForm()) {
    case Form::Groups:
        return buildGroupStep();
    case Form::Shapes:
        return buildShapeStep();
    case Form::Curves:
        return buildCurveStep();
    case Form::None:
        break;
    }
    OC_VERIFY(false);
    return nullptr;
}

int Blender::lerp(int a, int b) const
{
    // Cuts toward zero, unlike the rounding used for curve points: halfway from 0 to 5 is 2.
    return int(a + (b - a) * m_position->GetPos());
}

// Moves the step's centre onto the path, or onto the line between the key centres, and then turns
// it about that point. It moves by the difference from where the step lies, so it works for a step
// that is already near its place.
void Blender::place(CBaseDo& step, bool turnByAngles, bool skipDegeneratePath,
                    const std::optional<CRect>& bounds) const
{
    const double t = m_position->GetPos();
    CPoint target(lerp(m_startCentre.x, m_endCentre.x), lerp(m_startCentre.y, m_endCentre.y));
    int tangent = 0;
    bool onPath = false;
    if (m_path && m_path->GetSize() > 0) {
        const O2DCurve& first = m_path->GetAt(0);
        // A path of two equal points has no length and would hold all steps on one spot. A shape
        // step asks to pass over it and uses the line between the centres instead.
        const bool degenerate = first.GetPointCount() == 2 && first.GetPoint(0) == first.GetPoint(1);
        if (!(skipDegeneratePath && degenerate)) {
            const O2DPolyCurveMetrics& metrics = *m_pathMetrics;
            CPoint p;
            // The position is a fraction of the path's length: on a path of 1000, t = 0.25 looks
            // 250 along it. If the lookup fails the step stays on the straight line.
            if (metrics.GetPointAtDistance(metrics.GetLength() * t, p, tangent)) {
                target = p;
                onPath = true;
            }
        }
    }
    // A tangent belongs to a point on the path; off it the step is turned as if the path ran along
    // the x axis.
    if (!onPath)
        tangent = 0;
    // A box passed in by the caller saves asking the step for its bounds again.
    const CPoint centre = blenderCentreOf(bounds ? *bounds : blenderBoundsOf(step));
    if (target != centre)
        step.Transform(O2DLtTranslate(CSize(target.x - centre.x, target.y - centre.y)));
    step.SetRotationCenter(target);
    if (m_rotateWithPath) {
        // The step is made from the two sides as they lie, so it carries their turn (the keys face along the path
        // at its ends): it is turned from that to the tangent, in every direction but straight along the x axis,
        // downward ones too.
        const int carried = OCAngle::Tween(m_startAngle, m_endAngle, t);
        // With the keys at 0 and 9000, halfway carries 4500; on a tangent of 6000 the outline is
        // turned by the remaining 1500.
        const int turn = OCAngle::SafeSubtract(tangent, carried);
        if (turn != 0)
            step.Transform(O2DLtGeneral(target, O2DLtRotate(turn)));
        // The recorded angle is corrected on its own, because a step cloned from the start may
        // record the start's angle while its outline carries the tweened one.
        const int booked = OCAngle::SafeSubtract(tangent, step.GetRotationAngle());
        if (booked != 0)
            step.RotateBy(booked);
        return;
    }
    if (!turnByAngles)
        return;
    const int angle = OCAngle::Tween(m_startAngle, m_endAngle, t);
    if (angle != 0) {
        step.Transform(O2DLtGeneral(target, O2DLtRotate(angle)));
        step.RotateBy(angle);
    }
}

CPtr<CBaseDo> Blender::buildGroupStep()
{
    if (m_startGroup->GetCount() != m_endGroup->GetCount())
        return nullptr;
    auto group = MakePtr<CGroupDo>();
    for (const std::unique_ptr<Blender>& child : m_children) {
        // The children's steps are added in index order, which keeps the drawing order; a child
        // that makes no step is left out.
        if (CPtr<CBaseDo> step = child->MakeStepAt(m_position->GetPos(), m_attribute->GetPos()))
            group->InsertChildAt(step, group->GetCount());
    }
    group->RelinkChildren();
    group->ChildrenChanged();
    // Tweens the parts of the look that the group itself holds; the children already got theirs
    // from their own Blenders.
    CObjectLook look = CObjectLook::Tween(m_startGroup->GetLook(kHolderLookParts),
                                          m_endGroup->GetLook(kHolderLookParts), *m_attribute);
    group->ApplyLook(look, LookMask(kHolderLookParts) & ~blenderFlatParts(*m_startGroup, *m_endGroup));
    // Without a path the children already lie at their tweened places, so the group needs no move.
    if (m_path)
        place(*group, false, false);
    return group;
}

CPtr<CBaseDo> Blender::buildShapeStep()
{
    // A clone of the start keeps the step a live shape, and everything that differs is set on it
    // afterwards.
    CPtr<CBaseDo> step = m_startShape->Clone();
    if (!step)
        return nullptr;
    if (step->IsFrozen())
        step->Unfreeze();
    const CRect a = blenderBoundsOf(*m_startShape);
    const CRect b = blenderBoundsOf(*m_endShape);
    // Each edge is tweened by itself: a left edge going from 0 to 100 and a right edge from 50 to
    // 250 give 50 to 150 halfway, so place and size change together.
    const CRect r(lerp(a.left, b.left), lerp(a.top, b.top), lerp(a.right, b.right), lerp(a.bottom, b.bottom));
    step->FitToRect(r);
    step->SetRotationCenter(blenderCentreOf(r));
    place(*step, false, true);
    // Comes after the step is placed, because the fills are fitted to the box the step has at that
    // moment.
    tweenLook(*step, *m_startShape, *m_endShape);
    return step;
}

CPtr<CBaseDo> Blender::buildCurveStep()
{
    if (m_startCurves.size() != m_endCurves.size())
        return nullptr;
    CPtr<CBaseDo> result;
    std::optional<CRect> bounds;
    // One pair of curves gives a plain object, several give a group holding one morph for each
    // pair.
    if (m_startCurves.size() == 1) {
        // morph fills in the box when it knows that the look did not change it; otherwise bounds
        // stays empty and place() asks the step.
        result = morph(*m_startCurves.front(), *m_endCurves.front(), &bounds);
    } else {
        auto group = MakePtr<CGroupDo>();
        for (size_t k = 0; k < m_startCurves.size(); ++k) {
            if (CPtr<CBaseDo> step = morph(*m_startCurves[k], *m_endCurves[k]))
                group->InsertChildAt(step, group->GetCount());
        }
        group->RelinkChildren();
        group->ChildrenChanged();
        result = CPtr<CBaseDo>(group.get());
    }
    // The morphed points already lie between the two keys, so only a path calls for a move.
    if (result && m_path)
        place(*result, false, false, bounds);
    return result;
}

CPtr<CBaseDo> Blender::morph(CBaseDo& start, CBaseDo& end, std::optional<CRect>* bounds)
{
    CCurveEditInterface* startEdit = sideOf(start).edit;
    CCurveEditInterface* endEdit = sideOf(end).edit;
    if (!startEdit || !endEdit)
        return nullptr;
    const CPtr<O2DPolyCurve> s = startEdit->GetTransformedCurves();
    const CPtr<O2DPolyCurve> e = endEdit->GetTransformedCurves();
    // The point-by-point morph is tried first because it keeps the start's kind of object and its
    // curve nodes. The general one, which makes a new curve object, steps in when the structures
    // differ.
    CPtr<CBaseDo> step = s && e ? MorphCompatible(*s, *e, start) : nullptr;
    if (!step)
        step = MorphGeneral(start, end);
    if (step)
        tweenLook(*step, start, end, bounds);
    return step;
}

void Blender::tweenLook(CBaseDo& step, CBaseDo& start, CBaseDo& end, std::optional<CRect>* bounds) const
{
    // Both keys must be filled objects for a tweened look; otherwise the step keeps the look it
    // was made with.
    if (!sideOf(start).filled || !sideOf(end).filled)
        return;
    // Read before the look is applied, so that fills are fitted to the bare geometry of the step.
    const CRect to = blenderBoundsOf(step);
    const bool flatBefore = !step.Has3dEffects();
    const CObjectLook look = CObjectLook::Tween(blenderLookFittedTo(lookOf(start), start, to),
                                                blenderLookFittedTo(lookOf(end), end, to), *m_attribute);
    step.ApplyLook(look, kWholeLook & ~blenderFlatParts(start, end) & ~LookMask(LookPart::TextStyle));
    // A plain curve's box is that of its curves while it stays flat: its look cannot move it, though applying
    // one forgets it.
    if (bounds && flatBefore && !step.Has3dEffects() && typeid(step) == typeid(CPolyCurveDo))
        *bounds = to;
    // Handles are tweened when both keys and the step are shapes; a step that has become a plain
    // curve has none to set.
    CQShapeDo* from = sideOf(start).shape;
    CQShapeDo* to2 = sideOf(end).shape;
    auto* shape = from && to2 ? dynamic_cast<CQShapeDo*>(&step) : nullptr;
    if (!shape)
        return;
    // Handles follow the attribute position, so the look profile sets their pace, not the position
    // profile.
    const double u = m_attribute->GetPos();
    for (int h = 0; h < shape->GetHandleCount(); ++h) {
        const int a = from->GetHandleValue(h);
        const int b = to2->GetHandleValue(h);
        // The result is cut toward zero: from 10 to 25 at 0.5 gives 17.
        shape->SetHandleValue(h, int(a + (b - a) * u));
    }
}

// ---- Curve morphing ----

CPtr<CBaseDo> Blender::MorphCompatible(const O2DPolyCurve& start, const O2DPolyCurve& end, CBaseDo& startObject)
{
    for (int k = 0; k < start.GetSize(); ++k) {
        if (k >= end.GetSize())
            return nullptr;
        const O2DCurve& a = start.GetAt(k);
        const O2DCurve& b = end.GetAt(k);
        // Equal totals are not enough: four points can be four corners or a single Bezier segment
        // with two control points, so the on-curve counts are compared as well.
        if (a.GetOnCurveCount() != b.GetOnCurveCount() || a.GetPointCount() != b.GetPointCount())
            return nullptr;
        // Point by point, outlines running opposite ways fold flat; the general morph turns one round first.
        if (blenderTurnsOpposite(a, b))
            return nullptr;
    }
    // Cloned from the start so that the step keeps its kind and settings; the points alone are
    // replaced, between BeginEdit and EndEdit.
    CPtr<CBaseDo> result = startObject.Clone();
    CCurveEditInterface* edit = blenderEditOf(result.get());
    if (!edit)
        return nullptr;
    O2DPolyCurve& curves = edit->BeginEdit();
    for (int k = 0; k < start.GetSize() && k < curves.GetSize(); ++k) {
        const O2DCurve& b = end.GetAt(k);
        O2DCurve& c = curves.GetAt(k);
        std::vector<CPoint> points = c.GetPoints();
        // Control points are interpolated in the same way as nodes, which keeps curved segments
        // curved.
        for (size_t j = 0; j < points.size() && j < size_t(b.GetPointCount()); ++j)
            points[j] = m_position->Between(points[j], b.GetPoint(int(j)));
        c.ReplacePoints(points);
    }
    edit->EndEdit();
    if (result->IsFrozen())
        result->Unfreeze();
    return result;
}

// The matching does not depend on the position in the blend, so it is worked out for the first
// step of a pair and reused; later steps just interpolate the stored points.
CPtr<CBaseDo> Blender::MorphGeneral(CBaseDo& startObject, CBaseDo& endObject)
{
    auto known = std::find_if(m_matched.begin(), m_matched.end(), [&](const MatchedPair& pair) {
        return pair.start.get() == &startObject && pair.end.get() == &endObject;
    });
    if (known == m_matched.end()) {
        CCurveEditInterface* startEdit = blenderEditOf(&startObject);
        CCurveEditInterface* endEdit = blenderEditOf(&endObject);
        const CPtr<O2DPolyCurve> s = startEdit ? startEdit->GetTransformedCurves() : nullptr;
        const CPtr<O2DPolyCurve> e = endEdit ? endEdit->GetTransformedCurves() : nullptr;
        if (!s || !e)
            return nullptr;
        // Padding, reversing and rotating change the curves, so they work on copies.
        O2DPolyCurve p(*s);
        O2DPolyCurve q(*e);
        PadSubCurves(p, q);
        MatchedPair matched{CPtr<CBaseDo>(&startObject), CPtr<CBaseDo>(&endObject), {}};
        for (int k = 0; k < p.GetSize() && k < q.GetSize(); ++k) {
            O2DCurve& a = p.GetAt(k);
            O2DCurve& b = q.GetAt(k);
            // Closed shapes run the same way and start at the node nearest their bottom-left corner, so that the
            // morph neither folds flat nor twists.
            if (blenderTurnsOpposite(a, b))
                b.Reverse();
            // Done after any reversal, since reversing changes the order of the nodes that this
            // search goes by.
            if (a.IsClosed() && a.GetPointCount() > 1)
                a.Rotate(a.FindClosestOnCurvePoint(m_startCorner));
            if (b.IsClosed() && b.GetPointCount() > 1)
                b.Rotate(b.FindClosestOnCurvePoint(m_endCorner));
            matched.subCurves.push_back(MatchSubCurves(a, b));
        }
        m_matched.push_back(std::move(matched));
        // Adding an element can invalidate the iterator found above, so it is taken afresh.
        known = std::prev(m_matched.end());
    }
    const MatchedPair& matched = *known;
    // One sub-curve goes straight into the object, as the copy of a list of it would.
    if (matched.subCurves.size() == 1) {
        const std::unique_ptr<O2DCurve> between = CurveBetween(matched.subCurves.front());
        return between ? MakePtr<CPolyCurveDo>(*between) : MakePtr<CPolyCurveDo>();
    }
    O2DPolyCurve result;
    for (const MatchedSubCurve& sub : matched.subCurves) {
        // The list takes over the released curve.
        if (std::unique_ptr<O2DCurve> between = CurveBetween(sub))
            result.Add(between.release());
    }
    return MakePtr<CPolyCurveDo>(result);
}

// Matches the two curves as they come, with no padding, turning or choice of start node, and keeps
// nothing for the next call; a caller that needs them lined up does so first.
std::unique_ptr<O2DCurve> Blender::InterpolateCurve(const O2DCurve& a, const O2DCurve& b) const
{
    return CurveBetween(MatchSubCurves(a, b));
}

// Pairs the points of two flattened curves so that a step is a plain interpolation of each pair.
// An empty curve on either side gives no pairs.
Blender::MatchedSubCurve Blender::MatchSubCurves(const O2DCurve& a, const O2DCurve& b)
{
    const BlendSamples sa(a);
    const BlendSamples sb(b);
    MatchedSubCurve matched;
    if (sa.count() == 0 || sb.count() == 0)
        return matched;
    // A closed curve against an open one makes an open step.
    matched.closed = sa.closed && sb.closed;
    auto& pairs = matched.pairs;
    // With equal counts sample k goes with sample k. Such a match is not marked as resampled, so
    // CurveBetween does not refit it.
    if (sa.count() == sb.count()) {
        for (int k = 0; k < sa.count(); ++k)
            pairs.emplace_back(sa.points[size_t(k)], sb.points[size_t(k)]);
    } else {
        matched.resampled = true;
        pairs.emplace_back(sa.points.front(), sb.points.front());
        int i = 1;
        int j = 1;
        // Walks both curves by relative arc length and adds a pair wherever either has a sample.
        // With samples at 0, 0.5, 1 and 0, 0.25, 1 the pairs lie at 0, 0.25, 0.5, 1 and 1. One
        // index moves on in each pass, so the loop ends.
        while (i < sa.count() || j < sb.count()) {
            const double da = sa.relative(i);
            const double db = sb.relative(j);
            const double m = std::min(da, db);
            pairs.emplace_back(sa.at(m * sa.total), sb.at(m * sb.total));
            // The curve whose next sample comes first moves on; at a tie the end curve, unless it is done.
            if (j >= sb.count() || (i < sa.count() && da < db))
                ++i;
            else
                ++j;
        }
    }
    // Open sub-curves end where their ends meet.
    if (!matched.closed)
        pairs.emplace_back(sa.points.back(), sb.points.back());
    return matched;
}

// Turns the stored pairs into a curve at the current position: points first, then a fitted curve
// if refitting is on and succeeds, else a polyline.
std::unique_ptr<O2DCurve> Blender::CurveBetween(const MatchedSubCurve& matched) const
{
    auto curve = std::make_unique<O2DCurve>();
    if (matched.pairs.empty())
        return curve;
    const bool closed = matched.closed;
    // A buffer kept in the object, so that each step does not allocate its own; two threads must
    // not make steps with the same Blender at once.
    O2DArrayPoint& points = m_between;
    points.SetSize(int(matched.pairs.size()));
    const double t = m_position->GetPos();
    auto out = points.begin();
    // The size of t is tested once for the whole list, so the common case runs without a range
    // check on each coordinate.
    if (std::abs(t) < kBlenderSmallFraction) {
        for (const auto& [a, b] : matched.pairs)
            *out++ = CPoint(blenderBetweenSmall(a.x, b.x, t), blenderBetweenSmall(a.y, b.y, t));
    } else {
        for (const auto& [a, b] : matched.pairs)
            *out++ = CPoint(blenderBetween(a.x, b.x, t), blenderBetween(a.y, b.y, t));
    }
    points.Clean(0);
    if (points.GetSize() == 0)
        return curve;
    // Animation asks for smooth curves in place of the polyline.
    if (m_refit && matched.resampled && points.GetSize() > 2 &&
        O2DGeometry::FitCurve(*curve, points, closed, blenderRefitTolerance(), 1, 0, -1, 1, 1000))
        return curve;
    // A fit that was tried and failed may have left points behind, so the polyline starts from an
    // emptied curve.
    curve->ReInit();
    // On an empty curve a polyline starts where a StartCurve would, with the same sharp node.
    if (points.GetSize() == 1) {
        // A single point becomes a line of no length, so the step still has a curve at that place.
        curve->StartCurve(points[0]);
        curve->AddLine(points[0]);
    } else {
        curve->AddPolyline(points);
    }
    if (closed)
        curve->AddClose();
    curve->EndCurve();
    return curve;
}

void Blender::PadSubCurves(O2DPolyCurve& p, O2DPolyCurve& q)
{
    if (p.GetSize() == q.GetSize())
        return;
    // Sub-curves are added to whichever side has fewer; the other is just read.
    O2DPolyCurve& fewer = p.GetSize() < q.GetSize() ? p : q;
    const O2DPolyCurve& more = &fewer == &p ? q : p;
    const O2DLtGeneral map(fewer.GetBBox(), more.GetBBox());
    // The old count is kept because the list grows in the loop. With two sub-curves against five,
    // copies of the last three are scaled, placed and added, so the index still pairs each
    // sub-curve with its partner.
    const int from = fewer.GetSize();
    for (int k = from; k < more.GetSize(); ++k) {
        O2DCurve copy(more.GetAt(k));
        FillerTransform(copy.GetBBox(), map).ApplyTo(copy);
        fewer.Add(copy);
    }
}
