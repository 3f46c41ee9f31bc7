#include "animation/KeyFrameTween.h"

#include "animation/KeyFrameMorph.h"
#include "document/KeyFrameHelper.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/ObjectPairLock.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DCurveMetrics.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtShearX.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <typeinfo>

namespace KeyFrameHelper {

namespace {

constexpr int kFullTurn = 36000;
// Corners closer than this do not tell a scale.
constexpr int kScaleSlack = 1000;
// How far the ratios of one axis may stray from its first before the outlines count as different shapes.
constexpr double kScaleTolerance = 0.1;
// The animation code's pi: angles from paths are turned into hundredths with it.
constexpr double kPi = 3.14159;

CPoint TweenCentreOf(CBaseDo& object)
{
    const CRect bounds = object.GetBounds();
    return CPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
}

int NormaliseTurn(int angle)
{
    angle %= kFullTurn;
    return angle < 0 ? angle + kFullTurn : angle;
}

// The outline without its turn, with its box starting at the origin.
O2DPolyPolyCurve UprightOutline(CBaseDo& object)
{
    O2DPolyPolyCurve outline;
    object.GetOutline(outline, false);
    if (object.GetRotationAngle() != 0)
        outline.Transform(O2DLtRotate(kFullTurn - object.GetRotationAngle()));
    const CRect box = outline.GetBBox();
    outline.Transform(O2DLtTranslate(-box.left, -box.top));
    return outline;
}

// Ratio to / from of one axis; false when the ratios stray too far from the first.
bool NoteScaleRatio(int from, int to, std::optional<double>& scale)
{
    if (from == 0 || to == 0 || std::abs(to - from) <= kScaleSlack)
        return true;
    const double ratio = double(to) / double(from);
    if (!scale) {
        scale = ratio;
        return true;
    }
    return std::abs(ratio / *scale - 1.0) <= kScaleTolerance;
}

// A container blends only a fill that all its children share.
const CFillSolid* TweenSolidFillOf(CBaseDo& object)
{
    if (const CPtr<CContainerDo> container = object.AsContainer(); container && !container->HasUniformBrushFill())
        return nullptr;
    return dynamic_cast<const CFillSolid*>(object.GetBrushFill(false, false));
}

// Opacity 0..255: 255 without a transparency, a flat one's level; none for any other kind, and for a container
// whose children are not all alike.
std::optional<int> TweenOpacityOf(CBaseDo& object)
{
    const CFill* transparency = nullptr;
    if (const CPtr<CContainerDo> container = object.AsContainer()) {
        if (!container->GetBrushFill(false, true) || !container->HasUniformTransparency())
            return std::nullopt;
        transparency = container->GetFirstChildTransparency();
    } else if (const auto* filled = dynamic_cast<CFilledDo*>(&object)) {
        transparency = filled->GetTransparency();
    } else {
        return std::nullopt;
    }
    if (!transparency || transparency->IsNone())
        return 255;
    if (const auto* flat = dynamic_cast<const CTransparencyFlat*>(transparency))
        return flat->GetLevel();
    return std::nullopt;
}

// Solid fills blend; fills of other kinds only move with their object, so any other change is a morph.
bool FillsDiffer(const CFill* a, const CFill* b)
{
    if (!a || !b)
        return false;
    if (a->IsSolid() && b->IsSolid())
        return false;
    return !a->IsUntransformedEqual(*b);
}

// Flat levels blend; any other change of transparency is a morph.
bool TransparenciesDiffer(CBaseDo& from, CBaseDo& to)
{
    const auto* a = dynamic_cast<CFilledDo*>(&from);
    const auto* b = dynamic_cast<CFilledDo*>(&to);
    const CFill* ta = a ? a->GetTransparency() : nullptr;
    const CFill* tb = b ? b->GetTransparency() : nullptr;
    if (!ta || !tb)
        return false;
    const auto flatOrNone = [](const CFill& t) { return t.IsNone() || dynamic_cast<const CTransparencyFlat*>(&t); };
    if (flatOrNone(*ta) && flatOrNone(*tb))
        return false;
    return !ta->IsUntransformedEqual(*tb);
}

// Outline colours do not blend in place: keys whose outlines are painted differently are morphed.
bool PenFillsEqual(const CFill* a, const CFill* b)
{
    if (!a || !b)
        return a == b;
    return a->IsUntransformedEqual(*b);
}

bool AttributesDiffer(CBaseDo& from, CBaseDo& to)
{
    const auto* bitmapA = dynamic_cast<const CNewBitmapDo*>(&from);
    const auto* bitmapB = dynamic_cast<const CNewBitmapDo*>(&to);
    if (bitmapA && bitmapB) {
        const auto ra = bitmapA->GetBitmapResource();
        const auto rb = bitmapB->GetBitmapResource();
        if ((ra ? ra->GetBitmapChecksum() : 0) != (rb ? rb->GetBitmapChecksum() : 0))
            return true;
    } else if (FillsDiffer(from.GetBrushFill(false, false), to.GetBrushFill(false, false))
               || TransparenciesDiffer(from, to)) {
        return true;
    }
    if (dynamic_cast<CFilledDo*>(&from) && dynamic_cast<CFilledDo*>(&to)
        && !PenFillsEqual(from.GetPenFill(), to.GetPenFill()))
        return true;
    const CLineStyle* a = from.GetLineStyle();
    const CLineStyle* b = to.GetLineStyle();
    if ((a == nullptr) != (b == nullptr))
        return true;
    return a && b && !a->IsStyleEqual(*b);
}

// The morph of keys of different shape; without the blend engine the in-between keeps the shape of from.
CPtr<CBaseDo> MorphedCopy(const CPtr<CBaseDo>& from, const CPtr<CBaseDo>& to, double f1)
{
    IKeyFrameMorph* engine = KeyFrameMorph::Get();
    int first = -1;
    int last = -1;
    const CPtr<CAnimationRun> run = from->GetAnimationRun();
    const int steps = run && run->GetFrameRange(first, last) ? std::max(1, last - first - 1) : 1;
    if (engine) {
        if (CPtr<CBaseDo> step = engine->MakeStep(from->Clone(), to->Clone(), steps, MorphStep(steps, f1)))
            return step;
    }
    return from->Clone();
}

} // namespace

double GetTweenFactor(const CTweenOptions& options, int kind, double t) { return options.GetFactor(kind, t); }

double GetTweenParameter(const CVantilDoc& document, const CTweenOptions& options, int a, int b, int k)
{
    if (b <= a)
        return 0.0;
    const double byFrames = double(k - a) / double(b - a);
    if (!options.GetDurationTiming())
        return byFrames;
    long long total = 0;
    long long elapsed = 0;
    for (int frame = a; frame < b; ++frame) {
        const CPtr<CSpread> spread = document.GetSpread(frame);
        const int duration = spread ? std::max(0, spread->GetDuration()) : 0;
        total += duration;
        if (frame < k)
            elapsed += duration;
    }
    return total > 0 ? double(elapsed) / double(total) : byFrames;
}

void BuildMotionPath(const CAnimationRun& run, O2DCurve& path, std::vector<int>& nodes)
{
    path.ReInit();
    nodes.clear();
    const std::vector<CBaseDo*>& members = run.GetObjects();
    int counter = 0;
    std::optional<CPoint> previous;
    const CBaseDo* previousKey = nullptr;
    for (size_t i = 0; i < members.size(); ++i) {
        CBaseDo* member = members[i];
        const bool last = i + 1 == members.size();
        if (!OC_VERIFY(member) || (member->IsGhost() && !last)) {
            nodes.push_back(counter);
            continue;
        }
        const CPoint centre = TweenCentreOf(*member);
        if (!previous) {
            path.StartCurve(centre);
        } else if (centre != *previous) {
            if (previousKey && run.GetTweenOptions(previousKey)->GetCurvedPath())
                path.AddCubic(*previous, centre, centre, 4, 4, true);
            else
                path.AddLine(centre);
            ++counter;
        }
        previous = centre;
        previousKey = member;
        nodes.push_back(counter);
    }
}

void OrientToPath(CVantilDoc& document, const CPtr<CBaseDo>& member)
{
    const CPtr<CAnimationRun> run = member ? member->GetAnimationRun() : nullptr;
    if (!OC_VERIFY(run))
        return;
    const int frame = CAnimationRun::FrameOf(member.get());
    const std::optional<std::pair<int, int>> span = GetObjectFrameSpan(document, *member);
    if (frame < 0 || !span)
        return;
    O2DCurve path;
    std::vector<int> nodes;
    BuildMotionPath(*run, path, nodes);
    if (nodes.empty())
        return;
    // A path of a point runs nowhere: the member faces its normal angle, as it did before its keys moved apart.
    double direction = 0;
    const CRect box = path.GetBBox();
    if (box.Width() > 1 || box.Height() > 1) {
        const O2DCurveMetrics metrics(path);
        const int index = std::clamp(frame - span->first, 0, int(nodes.size()) - 1);
        OC_VERIFY(index == frame - span->first);
        O2DDblPoint at;
        if (!metrics.GetDataAtDistance(metrics.GetDistanceAtNode(nodes[size_t(index)]), at, direction))
            direction = 0;
    }
    const double hundredths = direction * 180.0 / kPi * 100.0;
    int rotation = member->GetNormalAngle() + int(hundredths >= 0 ? hundredths + 0.5 : hundredths - 0.5);
    if (rotation >= kFullTurn)
        rotation %= kFullTurn;
    // Back to upright and on to the new rotation, in one turn: the same place and rotation angle, without the
    // rounding of two.
    const int turn = NormaliseTurn(rotation - member->GetRotationAngle());
    if (turn == 0)
        return;
    CSelection turning(&document);
    turning.AddObjectOnSpread(member, frame);
    turning.RotateAbout(member->GetRotationCenter(), turn);
}

int TweenRotation(const CTweenOptions& options, int fromAngle, int toAngle, double f)
{
    int down = fromAngle - toAngle;
    int up = toAngle - fromAngle;
    if (down < 0)
        down += kFullTurn;
    if (up < 0)
        up += kFullTurn;
    const bool goDown = options.GetShortestRotation() ? down < up : options.GetDecreasingAngle();
    const int turn = goDown ? int(f * -down) : int(f * up);
    return NormaliseTurn(turn);
}

int MorphStep(int n, double f)
{
    if (n < 1)
        return 1;
    // At f = 1 the plain step would be n + 1, one past the last in-between shape.
    return std::clamp(int(n * f) + 1, 1, n);
}

bool OutlinesDiffer(CBaseDo& from, CBaseDo& to, double& xScale, double& yScale)
{
    xScale = yScale = 1.0;
    const O2DPolyPolyCurve a = UprightOutline(from);
    const O2DPolyPolyCurve b = UprightOutline(to);
    std::optional<double> sx;
    std::optional<double> sy;
    const auto differ = [&xScale, &yScale] {
        xScale = yScale = 1.0;
        return true;
    };
    if (a.GetSize() != b.GetSize())
        return differ();
    for (int p = 0; p < a.GetSize(); ++p) {
        const O2DPolyCurve& pa = a.GetAt(p);
        const O2DPolyCurve& pb = b.GetAt(p);
        if (pa.GetSize() != pb.GetSize())
            return differ();
        for (int c = 0; c < pa.GetSize(); ++c) {
            const std::vector<CPoint>& ca = pa.GetAt(c).GetPoints();
            const std::vector<CPoint>& cb = pb.GetAt(c).GetPoints();
            if (ca.size() != cb.size())
                return differ();
            if (ca.size() == 2) {
                const double da = std::atan2(ca[0].y - ca[1].y, ca[0].x - ca[1].x);
                const double db = std::atan2(cb[0].y - cb[1].y, cb[0].x - cb[1].x);
                if (std::abs(da - db) > 1e-6)
                    return differ();
            }
            for (size_t i = 0; i < ca.size(); ++i) {
                if (!NoteScaleRatio(ca[i].x, cb[i].x, sx) || !NoteScaleRatio(ca[i].y, cb[i].y, sy))
                    return differ();
            }
        }
    }
    xScale = sx.value_or(1.0);
    yScale = sy.value_or(1.0);
    return false;
}

namespace {

// How the children's colours (or levels) change between the keys: all kept, or all from one same value to one
// same other. Any other mix cannot be blended on the container as a whole.
class ColourChange {
public:
    // False once the pairs seen so far no longer change in one way.
    bool Note(std::uint32_t from, std::uint32_t to)
    {
        const bool kept = from == to;
        if (!m_kept) {
            m_kept = kept;
            if (!kept)
                m_change = {from, to};
            return true;
        }
        if (kept != *m_kept)
            return false;
        return kept || m_change == std::pair{from, to};
    }

private:
    std::optional<bool> m_kept;
    std::pair<std::uint32_t, std::uint32_t> m_change;
};

int LevelOf(CBaseDo& object)
{
    const auto* filled = dynamic_cast<CFilledDo*>(&object);
    const CFill* transparency = filled ? filled->GetTransparency() : nullptr;
    const auto* flat = dynamic_cast<const CTransparencyFlat*>(transparency);
    return flat ? flat->GetLevel() : 255;
}

bool ChildColoursDiffer(CContainerDo& from, CContainerDo& to, ColourChange& colours, ColourChange& levels)
{
    const int count = std::min(from.GetCount(), to.GetCount());
    for (int n = 0; n < count; ++n) {
        const CPtr<CBaseDo> a = from.GetChild(n);
        const CPtr<CBaseDo> b = to.GetChild(n);
        if (!a || !b)
            continue;
        const CPtr<CContainerDo> ca = a->AsContainer();
        const CPtr<CContainerDo> cb = b->AsContainer();
        if (ca && cb) {
            if (ChildColoursDiffer(*ca, *cb, colours, levels))
                return true;
            continue;
        }
        if (!dynamic_cast<CFilledDo*>(a.get()) || !dynamic_cast<CFilledDo*>(b.get()))
            continue;
        const auto* fa = dynamic_cast<const CFillSolid*>(a->GetBrushFill(false, false));
        const auto* fb = dynamic_cast<const CFillSolid*>(b->GetBrushFill(false, false));
        if (fa && fb && !colours.Note(fa->GetColour().GetRGB(), fb->GetColour().GetRGB()))
            return true;
        if (!levels.Note(std::uint32_t(LevelOf(*a)), std::uint32_t(LevelOf(*b))))
            return true;
    }
    return false;
}

bool ContainersDiffer(CContainerDo& from, CContainerDo& to, double& xScale, double& yScale)
{
    if (from.GetObjects().size() != to.GetObjects().size())
        return true;
    if (OutlinesDiffer(from, to, xScale, yScale))
        return true;
    ColourChange colours;
    ColourChange levels;
    if (!ChildColoursDiffer(from, to, colours, levels))
        return false;
    xScale = yScale = 1.0;
    return true;
}

} // namespace

bool DiffersBeyondTween(CBaseDo& from, CBaseDo& to, double& xScale, double& yScale)
{
    xScale = yScale = 1.0;
    if (from.GetRuntimeClassName() != to.GetRuntimeClassName())
        return true;
    const CPtr<CContainerDo> a = from.AsContainer();
    const CPtr<CContainerDo> b = to.AsContainer();
    if (a || b) {
        if (!a || !b)
            return true;
        return ContainersDiffer(*a, *b, xScale, yScale);
    }
    if (AttributesDiffer(from, to))
        return true;
    return OutlinesDiffer(from, to, xScale, yScale);
}

void TweenFillAndTransparency(CBaseDo& tween, CBaseDo& from, CBaseDo& to, const CTweenOptions& options, double t)
{
    const CFillSolid* a = TweenSolidFillOf(from);
    const CFillSolid* b = TweenSolidFillOf(to);
    if (a && b && TweenSolidFillOf(tween)) {
        const double f = GetTweenFactor(options, CTweenOptions::Colour, t);
        const COLORREF ca = a->GetColour().GetRGB();
        const COLORREF cb = b->GetColour().GetRGB();
        const auto mix = [f](int x, int y) { return int(std::lround(x + (y - x) * f)); };
        const COLORREF colour = RGB(mix(GetRValue(ca), GetRValue(cb)), mix(GetGValue(ca), GetGValue(cb)),
                                    mix(GetBValue(ca), GetBValue(cb)));
        const int alpha = a->GetAlpha() + int((b->GetAlpha() - a->GetAlpha()) * f);
        const CFillSolid blended(colour, QString(), BYTE(std::clamp(alpha, 0, 255)));
        tween.SetBrushFill(&blended, false, false);
    }
    const std::optional<int> la = TweenOpacityOf(from);
    const std::optional<int> lb = TweenOpacityOf(to);
    if (la && lb && (*la != 255 || *lb != 255) && TweenOpacityOf(tween)) {
        const double f = GetTweenFactor(options, CTweenOptions::Transparency, t);
        const CTransparencyFlat flat(int(f * (*lb - *la) + *la));
        tween.SetTransparency(&flat);
    }
}

namespace {

// The working copy takes the target's place in its layer and run, keeping the target's identity.
CPtr<CBaseDo> InstallTween(const CPtr<CBaseDo>& target, const CPtr<CBaseDo>& working)
{
    if (working == target)
        return target;
    const CPtr<CLayer> layer = target->GetLayer();
    const CPtr<CAnimationRun> run = target->GetAnimationRun();
    const quint32 id = target->GetID();
    const quint32 animationId = target->GetAnimationID();
    const bool ghost = target->IsGhost();
    CBaseDo* parent = target->GetParentLink();
    working->LeaveAnimationRun();
    if (working->GetRuntimeClassName() == target->GetRuntimeClassName()) {
        target->CopyFrom(working.get());
        target->SetID(id);
        target->SetAnimationID(animationId);
        target->SetGhost(ghost);
        if (layer)
            target->SetOwners(layer.get(), parent);
        target->InvalidateCachedGeometry();
        return target;
    }
    if (!OC_VERIFY(layer && run))
        return target;
    working->SetID(id);
    working->SetAnimationID(animationId);
    working->SetGhost(ghost);
    target->LeaveAnimationRun();
    layer->ReplaceObject(target, working);
    working->SetOwners(layer.get(), nullptr);
    working->SetAnimationRun(run);
    return working;
}

// Who the target is, kept while it takes a copy of its key's state.
struct TweenIdentity {
    CPtr<CLayer> layer;
    CBaseDo* parent = nullptr;
    quint32 id = CBaseDo::kNoId;
    quint32 animationId = CBaseDo::kNoId;
    bool ghost = false;
};

// Whether a plain (not morphed) in-between can be made in the target itself rather than in a copy that the
// target then copies: only for plain curves on both sides, whose copy leaves nothing of the target's own that
// the moves and the fill read, and for a top-level target without connectors, which a move would carry along.
bool TweensInPlace(const CBaseDo& target, const CBaseDo& from, const CBaseDo& to)
{
    if (&target == &from || &target == &to || target.HasParent())
        return false;
    if (typeid(target) != typeid(CPolyCurveDo) || typeid(from) != typeid(CPolyCurveDo))
        return false;
    return target.GetConnections().empty();
}

// The target as InstallTween leaves it after copying a working copy: its own identity and owners again.
void RestoreTweenIdentity(CBaseDo& target, const TweenIdentity& identity)
{
    target.SetID(identity.id);
    target.SetAnimationID(identity.animationId);
    target.SetGhost(identity.ghost);
    if (identity.layer)
        target.SetOwners(identity.layer.get(), identity.parent);
    target.InvalidateCachedGeometry();
}

} // namespace

TweenKeyPair::TweenKeyPair(CBaseDo& from, CBaseDo& to) { differ = DiffersBeyondTween(from, to, xScale, yScale); }

CPtr<CBaseDo> MakeTweenObject(const CPtr<CBaseDo>& target, const CPtr<CBaseDo>& from, const CPtr<CBaseDo>& to,
                              bool rebuild, double t, const TweenPath& path, const TweenKeyPair* pair,
                              const CTweenOptions* targetOptions)
{
    if (!OC_VERIFY(target && from && to) || !OC_VERIFY(from->GetAnimationRun()))
        return nullptr;
    const CTweenOptions& options =
        targetOptions ? *targetOptions : *from->GetAnimationRun()->GetTweenOptions(target.get());
    CPtr<CBaseDo> working = target;
    // Made in the target itself: both objects stay locked until it is complete, so that a drawing thread sees
    // the target before or after, as when it copied a finished working copy.
    std::optional<TweenIdentity> inPlace;
    std::optional<CObjectPairLock> hold;
    std::optional<CPoint> workingCentre;
    const auto centreOfWorking = [&working, &workingCentre] {
        return workingCentre ? *workingCentre : TweenCentreOf(*working);
    };
    if (rebuild || target == from) {
        std::optional<TweenKeyPair> own;
        if (!pair)
            pair = &own.emplace(*from, *to);
        const double xScale = pair->xScale;
        const double yScale = pair->yScale;
        const bool differ = pair->differ;
        if (!differ && TweensInPlace(*target, *from, *to)) {
            inPlace.emplace(TweenIdentity{target->GetLayer(), target->GetParentLink(), target->GetID(),
                                          target->GetAnimationID(), target->IsGhost()});
            hold.emplace(*target, *from);
            target->CopyFrom(from.get());
        } else {
            working = differ ? MorphedCopy(from, to, GetTweenFactor(options, CTweenOptions::Morph, t)) : from->Clone();
        }
        if (!OC_VERIFY(working))
            return target;
        // A plain copy stands where its original does, whose bounds are known already: the copy's need not be
        // worked out until it is moved.
        if (!differ)
            workingCentre = TweenCentreOf(*from);
        if (!differ) {
            const double f2 = GetTweenFactor(options, CTweenOptions::Scale, t);
            const double sx = 1 + f2 * (xScale - 1);
            const double sy = 1 + f2 * (yScale - 1);
            if (sx != 1.0 || sy != 1.0) {
                working->Transform(O2DLtScale(sx, sy));
                workingCentre.reset();
            }
        }
        const double shear = GetTweenFactor(options, CTweenOptions::Shear, t) * (to->GetShearX() - from->GetShearX());
        if (shear != 0) {
            working->Transform(O2DLtGeneral(centreOfWorking(), O2DLtShearX(shear)));
            working->AddShearX(shear);
            workingCentre.reset();
        }
        if (!differ)
            TweenFillAndTransparency(*working, *from, *to, options, t);
    }
    const double distance =
        path.fromDistance + GetTweenFactor(options, CTweenOptions::Position, t) * (path.toDistance - path.fromDistance);
    CPoint position = TweenCentreOf(*from);
    O2DDblPoint onPath;
    double direction = 0;
    // The direction along the path matters only to a rebuilt object that turns with the path.
    const bool turnsOnPath = (rebuild || target == from) && options.GetRotateOnPath();
    const bool hasPath = path.metrics
                         && (turnsOnPath ? path.metrics->GetDataAtDistance(distance, onPath, direction)
                                         : path.metrics->GetPositionAtDistance(distance, onPath));
    if (hasPath)
        position = CPoint(int(std::lround(onPath.x)), int(std::lround(onPath.y)));
    if (rebuild || target == from) {
        int turn = 0;
        if (turnsOnPath && hasPath)
            turn = from->GetNormalAngle() - from->GetRotationAngle() - 100 * int(-180 * direction / kPi);
        else
            turn = TweenRotation(options, from->GetRotationAngle(), to->GetRotationAngle(),
                                 GetTweenFactor(options, CTweenOptions::Rotation, t));
        turn = NormaliseTurn(turn);
        if (turn != 0) {
            working->Transform(O2DLtGeneral(centreOfWorking(), O2DLtRotate(turn)));
            working->RotateBy(turn);
            workingCentre.reset();
        }
    }
    const CPoint centre = centreOfWorking();
    if (centre != position)
        working->Transform(O2DLtTranslate(position.x - centre.x, position.y - centre.y));
    if (inPlace) {
        hold.reset();
        RestoreTweenIdentity(*target, *inPlace);
        return target;
    }
    return InstallTween(target, working);
}

} // namespace KeyFrameHelper
