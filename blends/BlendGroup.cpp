/*
 * Keeps one blend between two key objects and makes its step objects through a Blender. Most
 * changes to the settings just mark the group stale, and Rebuild later makes a fresh list of steps
 * and swaps it in; SetSteps rebuilds at once. The path and the key objects are kept together from
 * both sides: AlignToPath moves the path's ends to the keys, CurvesChanged moves the keys to the
 * path's ends. Reading properties gives settings and child indices but no key objects, so
 * SetObjects has to follow before a rebuild can make steps.
 */
#include "blends/BlendGroup.h"

#include "blends/BlendDo.h"
#include "blends/Blender.h"
#include "objects/BaseDo.h"
#include "objects/DoContainer.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyCurveMetrics.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <cmath>

OC_IMPLEMENT_DYNCREATE(CBlendGroup, "CBlendGroup")

namespace {

// The geometry is refreshed first, so the centre belongs to the object as it lies now.
// Whole-number division drops the half: edges at 0 and 5 give 2.
CPoint groupCentreOf(CBaseDo& object)
{
    object.UpdateCachedGeometry();
    const CRect r = object.GetBounds();
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

template <class T>
std::unique_ptr<T> groupCloneOf(const std::unique_ptr<T>& curve)
{
    // No curve copies as no curve, so a group without a profile stays without one.
    return curve ? std::make_unique<T>(*curve) : nullptr;
}

// A profile with a point that is not a number reads as none; its values are kept within the unit square.
std::unique_ptr<O2DDblCurve> groupSaneProfile(O2DDblCurve* read)
{
    // Takes ownership at once, so the early returns below also free the curve.
    std::unique_ptr<O2DDblCurve> profile(read);
    if (!profile)
        return nullptr;
    // One bad point discards the whole profile. Otherwise a point such as (1.2, -0.1) becomes (1,
    // 0).
    for (int i = 0; i < profile->GetPointCount(); ++i) {
        const O2DDblPoint& p = profile->GetPoint(i);
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return nullptr;
        profile->SetPoint(i, O2DDblPoint(std::clamp(p.x, 0.0, 1.0), std::clamp(p.y, 0.0, 1.0)));
    }
    return profile;
}

// Without a profile an empty child is written if the node wants defaults. SetProperties takes a
// child that yields no curve as a request to clear the profile.
void groupPutProfile(IClassProperty* node, const char* name, const O2DDblCurve* profile)
{
    if (profile)
        node->PutChild(name)->PutObject(const_cast<O2DDblCurve*>(profile), profile->GetRuntimeClassName());
    else if (node->WritesDefaults())
        node->PutChild(name);
}

// On failure out keeps its value, so a caller puts the default there first and can use it when a
// missing value means reset.
bool groupReadInt(const IClassProperty* node, const char* name, int& out)
{
    CVariant value;
    qint32 v = 0;
    if (!node->GetValue(name, value) || !value.ToInt32(v))
        return false;
    out = v;
    return true;
}

bool groupReadDouble(const IClassProperty* node, const char* name, double& out)
{
    CVariant value;
    double v = 0.0;
    if (!node->GetValue(name, value) || !value.ToDouble(v))
        return false;
    // An infinite or not-a-number value counts as read, but as 0.
    out = std::isfinite(v) ? v : 0.0;
    return true;
}

// Turns the object about centre to face along angle (hundredths of a degree): upright and then along the path as
// one turn, since every rebuild aligns the keys again and two turns that cancel would still round the key's points
// a little further each time.
void groupFaceAlong(CBaseDo& object, const CPoint& centre, int angle)
{
    // The turn is the difference from the angle the object already has: an object at 3000 that
    // must face 4500 turns by 1500, and one that faces right is left untouched.
    const int turn = OCAngle::SafeSubtract(angle, object.GetRotationAngle());
    if (turn == 0)
        return;
    // Transform turns the outline and RotateBy brings the recorded angle along; both are needed,
    // or the next call would work out its turn from an old angle.
    object.Transform(O2DLtGeneral(centre, O2DLtRotate(turn)));
    object.RotateBy(turn);
    // The turned outline's bounds may round to a centre a unit away: the key goes back onto the path's end, so
    // that the next rebuild finds it there and makes the same steps.
    const CPoint turned = groupCentreOf(object);
    if (turned != centre)
        object.Transform(O2DLtTranslate(CSize(centre.x - turned.x, centre.y - turned.y)));
}

} // namespace

CBlendGroup::CBlendGroup() = default;

CBlendGroup::CBlendGroup(std::unique_ptr<O2DDblCurve> positionProfile, std::unique_ptr<O2DDblCurve> attributeProfile)
    : m_positionProfile(std::move(positionProfile)), m_attributeProfile(std::move(attributeProfile))
{
}

// The copy starts a reference count of its own. The steps are cloned because TransformSteps moves
// them in place, and shared steps would move in both groups.
CBlendGroup::CBlendGroup(const CBlendGroup& other)
    : Kernel::CRefCount(), OCObject(), CCurveEditInterface(), m_steps(other.m_steps),
      m_rotateWithPath(other.m_rotateWithPath), m_firstStoredAngle(other.m_firstStoredAngle),
      m_lastStoredAngle(other.m_lastStoredAngle), m_start(other.m_start), m_end(other.m_end),
      m_path(groupCloneOf(other.m_path)), m_positionProfile(groupCloneOf(other.m_positionProfile)),
      m_attributeProfile(groupCloneOf(other.m_attributeProfile)), m_colourBlend(other.m_colourBlend)
{
    for (const CPtr<CBaseDo>& step : other.m_stepObjects)
        m_stepObjects.push_back(step->Clone());
}

CBlendGroup::~CBlendGroup() = default;

CPtr<CBlendGroup> CBlendGroup::Clone() const
{
    return MakePtr<CBlendGroup>(*this);
}

// A path that exists is kept even when its ends lie elsewhere; AlignToPath brings them to the new
// keys. With either key missing the pointers are stored and no path is made.
void CBlendGroup::SetObjects(const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end)
{
    m_start = start;
    m_end = end;
    if (m_path || !start || !end)
        return;
    O2DCurve line;
    line.StartCurve(groupCentreOf(*start));
    line.AddLine(groupCentreOf(*end));
    m_path = std::make_unique<O2DPolyCurve>();
    m_path->Add(line);
}

void CBlendGroup::SetSteps(int count, CBlendDo* blend)
{
    if (count < 0 || !blend || !m_start)
        return;
    // A count above the limit is cut, not refused: 5000 becomes 1000.
    m_steps = std::min(count, kMaxSteps);
    Rebuild(blend);
}

void CBlendGroup::SetColourBlend(int mode)
{
    // A mode outside 0 to 4 falls back to 0, the same rule SetProperties uses.
    m_colourBlend = mode >= 0 && mode <= 4 ? mode : 0;
    m_needsRebuild = true;
}

void CBlendGroup::SetStoredAngles(double first, double last)
{
    m_firstStoredAngle = first;
    m_lastStoredAngle = last;
}

void CBlendGroup::SetPositionProfile(std::unique_ptr<O2DDblCurve> profile)
{
    m_positionProfile = std::move(profile);
    m_needsRebuild = true;
}

void CBlendGroup::SetAttributeProfile(std::unique_ptr<O2DDblCurve> profile)
{
    m_attributeProfile = std::move(profile);
    m_needsRebuild = true;
}

// With a key object missing the new list stays empty, so the swap removes the old steps. The old
// objects are let go when the local list goes out of scope, after the group already has the new
// ones.
void CBlendGroup::Rebuild(CBlendDo* blend)
{
    if (!blend)
        return;
    std::vector<CPtr<CBaseDo>> steps;
    if (m_start && m_end) {
        Blender blender(m_start, m_end, m_steps, m_positionProfile.get(), m_attributeProfile.get(), m_path.get(),
                        false);
        // Both settings have to be in place before Generate, which reads them while it makes the
        // steps.
        blender.SetRotateWithPath(m_rotateWithPath);
        blender.SetColourBlend(m_colourBlend);
        blender.Generate(steps);
    }
    // Steps of a blend that lies on no layer yet are linked when it is put on one.
    if (CObjectHost* layer = blend->GetHost()) {
        for (const CPtr<CBaseDo>& step : steps)
            step->SetOwners(layer, blend);
    }
    // One swap: a reader holding the old list keeps whole steps.
    m_stepObjects.swap(steps);
    m_needsRebuild = false;
}

// Changes the first sub-curve alone, and of that the first and last points; the points between
// stay, so a path the user has bent keeps its inner shape. Without rotate-with-path the key
// objects are not touched.
void CBlendGroup::AlignToPath()
{
    if (!m_path || m_path->GetSize() == 0 || !m_start || !m_end)
        return;
    const CPoint sc = groupCentreOf(*m_start);
    const CPoint ec = groupCentreOf(*m_end);
    O2DCurve& first = m_path->GetAt(0);
    if (first.GetPointCount() == 0)
        return;
    std::vector<CPoint> points = first.GetPoints();
    points.front() = sc;
    points.back() = ec;
    first.ReplacePoints(points);
    if (!m_rotateWithPath)
        return;
    // Measured after the ends were moved, so that the tangents are those of the path the steps
    // will follow.
    const O2DPolyCurveMetrics metrics(*m_path);
    CPoint p;
    int tangent = 0;
    // The start faces along the tangent at distance 0, the end along the tangent at the full
    // length. Where the lookup fails the key keeps its angle.
    if (metrics.GetPointAtDistance(0.0, p, tangent))
        groupFaceAlong(*m_start, sc, tangent);
    if (metrics.GetPointAtDistance(metrics.GetLength(), p, tangent))
        groupFaceAlong(*m_end, ec, tangent);
}

// Steps and path move together without making the group stale. The key objects are left alone, so
// the caller moves them by the same transform to keep the path's ends on their centres.
void CBlendGroup::TransformSteps(const O2DLtGeneral& t)
{
    for (const CPtr<CBaseDo>& step : m_stepObjects)
        step->Transform(t);
    if (m_path)
        t.ApplyTo(*m_path);
}

CRect CBlendGroup::GetStepBounds(int index) const
{
    CRect all;
    for (const CPtr<CBaseDo>& step : m_stepObjects) {
        step->UpdateCachedGeometry();
        // Index 0 takes the plain bounds, any other index the render bounds.
        all = UnionOf(all, index == 0 ? step->GetBounds() : step->GetRenderBounds(), UnionSkips::Null);
    }
    return all;
}

bool CBlendGroup::HitTestSteps(const CPoint& point, int tolerance) const
{
    return std::any_of(m_stepObjects.begin(), m_stepObjects.end(),
                       [&](const CPtr<CBaseDo>& step) { return step->HitTest(point, tolerance); });
}

bool CBlendGroup::ShowsSteps() const
{
    // A group without an end object is not held back by the second test, and the start object is
    // not looked at here.
    return !m_needsRebuild && !(m_end && m_end->HasFlag(0));
}

void CBlendGroup::SetStepOwners(CObjectHost* layer, CBaseDo* parent)
{
    // Off a layer the steps get no parent either, so layer and parent are set or cleared together.
    if (!layer)
        parent = nullptr;
    for (const CPtr<CBaseDo>& step : m_stepObjects)
        step->SetOwners(layer, parent);
}

void CBlendGroup::CopyStepsTo(CDoContainer& container, bool clone) const
{
    // Without clone the container gets the group's own step objects, so a change made through it
    // shows in the group too.
    for (const CPtr<CBaseDo>& step : m_stepObjects)
        container.Add(clone ? step->Clone() : step);
}

// ---- Curve editing ----

CPtr<O2DPolyCurve> CBlendGroup::GetTransformedCurves() const
{
    // Hands out a copy, so changing it leaves the group's path alone; no path gives an empty
    // curve, not null.
    return m_path ? MakePtr<O2DPolyCurve>(*m_path) : MakePtr<O2DPolyCurve>();
}

// Gives access to the path itself, so CurvesChanged has to follow an edit. An empty path made here
// counts as a path for SetObjects, which then adds no straight line.
O2DPolyCurve& CBlendGroup::BakeTransforms()
{
    if (!m_path)
        m_path = std::make_unique<O2DPolyCurve>();
    return *m_path;
}

void CBlendGroup::CurvesChanged()
{
    // Set before the checks, so the group becomes stale even when the path is empty or a key is
    // missing.
    m_needsRebuild = true;
    if (!m_path || m_path->GetSize() == 0 || m_path->GetAt(0).GetPointCount() == 0 || !m_start || !m_end)
        return;
    const O2DCurve& first = m_path->GetAt(0);
    const CPoint f = first.GetFirstPoint();
    const CPoint l = first.GetLastPoint();
    const CPoint sc = groupCentreOf(*m_start);
    const CPoint ec = groupCentreOf(*m_end);
    // The key is shifted by the gap between its centre and the path's end: an end at (100, 50) and
    // a centre at (90, 50) move it by (10, 0).
    if (f != sc)
        m_start->Transform(O2DLtTranslate(CSize(f.x - sc.x, f.y - sc.y)));
    if (l != ec)
        m_end->Transform(O2DLtTranslate(CSize(l.x - ec.x, l.y - ec.y)));
}

// ---- Persistence ----

void CBlendGroup::SetIndices(int start, int end)
{
    m_startIndex = start;
    m_endIndex = end;
}

// Steps, both indices and the rotate flag are written whatever their values; the colour mode and
// the angles are left out at their defaults unless the node asks for defaults. SetIndices must
// have run before this, or the indices written are old ones.
bool CBlendGroup::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool all = node->WritesDefaults();
    node->PutValue("Steps", CVariant(qint32(m_steps)));
    if (all || m_colourBlend != 0)
        node->PutValue("ColourBlend", CVariant(qint32(m_colourBlend)));
    node->PutValue("Start", CVariant(qint32(m_startIndex)));
    node->PutValue("End", CVariant(qint32(m_endIndex)));
    if (m_path)
        node->PutChild("PathProfile")->PutObject(m_path.get(), m_path->GetRuntimeClassName());
    else if (all)
        node->PutChild("PathProfile");
    groupPutProfile(node, "PositionProfile", m_positionProfile.get());
    groupPutProfile(node, "AttributeProfile", m_attributeProfile.get());
    if (all || m_firstStoredAngle != 0.0)
        node->PutValue("FirstStoredAngle", CVariant(m_firstStoredAngle));
    if (all || m_lastStoredAngle != 0.0)
        node->PutValue("LastStoredAngle", CVariant(m_lastStoredAngle));
    node->PutValue("RotateWithPath", CVariant(m_rotateWithPath));
    return true;
}

// A missing number or flag keeps its present value, or takes the default when the node resets
// missing ones. That is why the locals are set back to their defaults before they are reused.
bool CBlendGroup::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool reset = node->ResetsMissing();
    int steps = 0;
    // Held to the range Rebuild can work with: 1500 reads as 1000 and -3 as 0.
    if (groupReadInt(node, "Steps", steps) || reset)
        m_steps = std::clamp(steps, 0, kMaxSteps);
    int index = 0;
    if (groupReadInt(node, "Start", index) || reset)
        m_startIndex = index;
    index = 0;
    if (groupReadInt(node, "End", index) || reset)
        m_endIndex = index;
    int mode = 0;
    if (groupReadInt(node, "ColourBlend", mode) || reset)
        m_colourBlend = mode >= 0 && mode <= 4 ? mode : 0;
    if (node->GetChild("PathProfile")) {
        const CPtr<O2DPolyCurve> path(ReadChildObject<O2DPolyCurve>(node, "PathProfile", ChildWithoutClass::Quiet));
        // A child that yields no path leaves the present one, unlike the profiles below, which
        // such a child clears.
        if (path)
            m_path = std::make_unique<O2DPolyCurve>(*path);
    }
    if (node->GetChild("PositionProfile"))
        m_positionProfile =
            groupSaneProfile(ReadChildObject<O2DDblCurve>(node, "PositionProfile", ChildWithoutClass::Quiet));
    if (node->GetChild("AttributeProfile"))
        m_attributeProfile =
            groupSaneProfile(ReadChildObject<O2DDblCurve>(node, "AttributeProfile", ChildWithoutClass::Quiet));
    double angle = 0.0;
    if (groupReadDouble(node, "FirstStoredAngle", angle) || reset)
        m_firstStoredAngle = angle;
    angle = 0.0;
    if (groupReadDouble(node, "LastStoredAngle", angle) || reset)
        m_lastStoredAngle = angle;
    CVariant value;
    bool on = false;
    if ((node->GetValue("RotateWithPath", value) && value.ToBool(on)) || reset)
        m_rotateWithPath = on;
    // Steps made from the former settings must not outlive them; the stale mark has new ones made
    // once the blend has resolved the indices to key objects.
    m_stepObjects.clear();
    m_needsRebuild = true;
    return true;
}
