#include "animation/KeyFrameUpdate.h"

#include "animation/KeyFrameTween.h"
#include "animation/StateDo.h"
#include "document/Layer.h"
#include "document/ObjectIds.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VNProgress.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DCurveMetrics.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace KeyFrameHelper {

namespace {

constexpr unsigned kGeneratingTweensText = 872;   // "Generating Tweens"

struct RunKeys {
    CPtr<CBaseDo> previous;   // the key before the object, or the run's first member
    CPtr<CBaseDo> next;       // the key after it, or the run's last member
    int previousFrame = -1;
    int nextFrame = -1;
};

RunKeys FindKeys(const CAnimationRun& run, int index)
{
    RunKeys keys;
    const std::vector<CBaseDo*>& members = run.GetObjects();
    for (int i = index - 1; i >= 0; --i) {
        CBaseDo* member = members[size_t(i)];
        // A ghost is passed over before its frame is looked up: finding a frame searches the document.
        if (!member || (member->IsGhost() && i != 0))
            continue;
        const int frame = CAnimationRun::FrameOf(member);
        if (frame >= 0) {
            keys.previous = CPtr<CBaseDo>(member);
            keys.previousFrame = frame;
            break;
        }
    }
    for (size_t i = size_t(index) + 1; i < members.size(); ++i) {
        CBaseDo* member = members[i];
        if (!member || (member->IsGhost() && i + 1 != members.size()))
            continue;
        const int frame = CAnimationRun::FrameOf(member);
        if (frame >= 0) {
            keys.next = CPtr<CBaseDo>(member);
            keys.nextFrame = frame;
            break;
        }
    }
    return keys;
}

// The measured motion path and every member's distance along it.
class RunPath {
public:
    RunPath(const CAnimationRun& run)
    {
        BuildMotionPath(run, m_curve, m_nodes);
        const CRect box = m_curve.GetBBox();
        if (box.Width() > 1 || box.Height() > 1)
            m_metrics = std::make_unique<O2DCurveMetrics>(m_curve);
    }
    const O2DCurveMetrics* Metrics() const { return m_metrics.get(); }
    // Distance of the member at that index of the run.
    double DistanceOf(int memberIndex) const
    {
        if (!m_metrics || m_nodes.empty())
            return 0.0;
        const int clamped = std::clamp(memberIndex, 0, int(m_nodes.size()) - 1);
        OC_VERIFY(clamped == memberIndex);
        return m_metrics->GetDistanceAtNode(m_nodes[size_t(clamped)]);
    }

private:
    O2DCurve m_curve;
    std::vector<int> m_nodes;
    std::unique_ptr<O2DCurveMetrics> m_metrics;
};

int MemberIndex(const CAnimationRun& run, const CBaseDo* object)
{
    int index = -1;
    run.FindKeyObject(object, &index);
    return index;
}

// The top-level objects of each frame by "AnimationID", looked up as FindSpreadObjectByAnimationId finds them
// (the first in layer and stacking order), so that a stretch of n frames on frames of m objects costs n look-ups
// rather than n x m steps. A frame holding a container is searched the full way, as its children's ids count
// too. Every change of a frame's objects made meanwhile is told with Forget.
class FrameObjects {
public:
    explicit FrameObjects(CVantilDoc& document) : m_document(document) {}

    CPtr<CBaseDo> Find(int frame, quint32 animationId)
    {
        const CPtr<CSpread> spread = m_document.GetSpread(frame);
        if (!spread)
            return nullptr;
        if (m_frames.size() <= size_t(frame))
            m_frames.resize(size_t(frame) + 1);
        Frame& entry = m_frames[size_t(frame)];
        if (!entry.built)
            Build(*spread, entry);
        if (!entry.exact)
            return FindSpreadObjectByAnimationId(spread.get(), animationId, true);
        const auto found = entry.objects.find(animationId);
        return found == entry.objects.end() ? nullptr : found->second;
    }
    void Forget(int frame)
    {
        if (size_t(frame) < m_frames.size())
            m_frames[size_t(frame)] = Frame();
    }

private:
    struct Frame {
        bool built = false;
        bool exact = true;
        std::unordered_map<quint32, CPtr<CBaseDo>> objects;
    };

    static void Build(const CSpread& spread, Frame& entry)
    {
        entry.built = true;
        for (int l = 0; l < spread.GetLayerCount(); ++l) {
            const CPtr<CLayer> layer = spread.GetLayer(l);
            for (int i = 0; layer && i < layer->GetObjectCount(); ++i) {
                const CPtr<CBaseDo> object = layer->GetObject(i);
                if (!object)
                    continue;
                if (object->AsContainer()) {
                    entry.exact = false;
                    entry.objects.clear();
                    return;
                }
                entry.objects.try_emplace(object->GetAnimationID(), object);
            }
        }
    }

    CVantilDoc& m_document;
    std::vector<Frame> m_frames;
};

// Every member's options as CAnimationRun::GetTweenOptions answers them, found in one pass over the run rather
// than in a walk back along it for every in-between.
class MemberTweenOptions {
public:
    explicit MemberTweenOptions(const CAnimationRun& run) : m_run(run) { Build(); }

    // Null for an object that is not a member.
    const CTweenOptions* Of(const CBaseDo* member) const
    {
        const auto found = m_options.find(member);
        return found == m_options.end() ? nullptr : found->second;
    }
    // The run's members changed (an in-between of another kind took its target's place).
    void Build()
    {
        m_options.clear();
        const std::vector<CBaseDo*>& members = m_run.GetObjects();
        const std::vector<const CTweenOptions*> options = m_run.GetMembersTweenOptions();
        m_options.reserve(members.size());
        // The first place of an object counts, as a search of the run finds it.
        for (size_t i = 0; i < members.size() && i < options.size(); ++i)
            m_options.try_emplace(members[i], options[i]);
    }

private:
    const CAnimationRun& m_run;
    std::unordered_map<const CBaseDo*, const CTweenOptions*> m_options;
};

// Recomputes frames first..last (inclusive) as in-betweens of from (on frame a) and to (on frame b). True when
// it only wrote the in-betweens themselves, in place: no object was replaced, no key changed with its stretch
// and no frame's look-up changed.
// The stretch runs along the path between the members fromPlace and toPlace, which are from and to unless a
// state object's copies are placed between its neighbouring keys.
bool TweenStretch(CVantilDoc& document, quint32 animationId, const CPtr<CBaseDo>& from, int a, const CPtr<CBaseDo>& to,
           int b, int first, int last, const RunPath& path, const CAnimationRun& run, bool rebuild,
           FrameObjects& frames, const CBaseDo* fromPlace = nullptr, const CBaseDo* toPlace = nullptr)
{
    const CTweenOptions& options = *run.GetTweenOptions(from.get());
    TweenPath stretch{path.Metrics(), path.DistanceOf(MemberIndex(run, fromPlace ? fromPlace : from.get())),
                      path.DistanceOf(MemberIndex(run, toPlace ? toPlace : to.get()))};
    // The key's nested ids are the same for every frame of the stretch.
    std::vector<qint32> ids;
    if (first > last)
        return true;
    bool inPlace = true;
    from->CollectAnimationIDs(ids);
    // The keys stay as they are while the frames between them are made again.
    std::optional<TweenKeyPair> pair;
    if (rebuild)
        pair.emplace(*from, *to);
    MemberTweenOptions memberOptions(run);
    for (int k = first; k <= last; ++k) {
        const CPtr<CBaseDo> target = frames.Find(k, animationId);
        if (!target)
            continue;
        // A key standing on a frame of its own stretch changes with it: what it gives is worked out again.
        const bool changesKey = target == from || target == to;
        if (changesKey)
            inPlace = false;
        const CPtr<CBaseDo> result =
            MakeTweenObject(target, from, to, rebuild, GetTweenParameter(document, options, a, b, k), stretch,
                            pair && !changesKey ? &*pair : nullptr, memberOptions.Of(target.get()));
        if (result != target)
            memberOptions.Build();
        if (pair && changesKey)
            pair.emplace(*from, *to);
        if (result) {
            std::vector<qint32> consumed = ids;
            result->RestoreAnimationIDs(consumed);
        }
        // A replaced object, or one that took other ids, changes what the frame's look-up gives.
        if (result != target || (result && (result->AsContainer() || result->GetAnimationID() != animationId))) {
            frames.Forget(k);
            inPlace = false;
        }
    }
    return inPlace;
}

// A state object's members all show the states of the one edited: every frame from the key before it to the key
// after it becomes a copy of it on the path, and so do those keys, each at its own place on the path.
void TweenStates(CVantilDoc& document, CAnimationRun& run, quint32 animationId, const CPtr<CBaseDo>& object,
                 int frame, const RunKeys& keys, const RunPath& path, bool rebuild, FrameObjects& frames)
{
    const CBaseDo* previousPlace = keys.previous ? keys.previous.get() : object.get();
    const CBaseDo* nextPlace = keys.next ? keys.next.get() : object.get();
    if (keys.previous && object->IsGhost() && keys.next) {
        TweenStretch(document, animationId, object, keys.previousFrame, object, keys.nextFrame,
                     keys.previousFrame + 1, keys.nextFrame - 1, path, run, rebuild, frames, previousPlace, nextPlace);
    } else {
        if (keys.previous)
            TweenStretch(document, animationId, object, keys.previousFrame, object, frame, keys.previousFrame + 1,
                         frame - 1, path, run, rebuild, frames, previousPlace, object.get());
        if (keys.next)
            TweenStretch(document, animationId, object, frame, object, keys.nextFrame, frame + 1,
                         keys.nextFrame - 1, path, run, rebuild, frames, object.get(), nextPlace);
    }
    // The neighbouring keys take the states too, where they stand.
    const std::pair<CPtr<CBaseDo>, int> neighbours[] = {{keys.previous, keys.previousFrame}, {keys.next, keys.nextFrame}};
    for (const auto& [key, keyFrame] : neighbours) {
        if (!key || key == object)
            continue;
        const double distance = path.DistanceOf(MemberIndex(run, key.get()));
        const CPtr<CBaseDo> result =
            MakeTweenObject(key, object, object, rebuild, 0.0, TweenPath{path.Metrics(), distance, distance});
        if (result != key)
            frames.Forget(keyFrame);
    }
    OCChangeStamp::Bump();
}

// The run's motion path, measured when a stretch first needs it.
using RunPathSource = std::function<const RunPath&()>;

// TweenStretch, skipped when the run holds a record of this very stretch made at the change stamp that still
// stands: nothing the stretch reads (its keys, the path through the run's keys, options, durations, the frames'
// objects and the in-betweens themselves) has changed since, so it would write what the frames hold. The
// in-betweens' own writes do not move the stamp; a stretch that did more than write them in place moves it and
// leaves no record.
void TweenStretchOnce(CVantilDoc& document, CAnimationRun& run, quint32 animationId, const CPtr<CBaseDo>& from,
                      int a, const CPtr<CBaseDo>& to, int b, int first, int last, const RunPathSource& path,
                      bool rebuild, FrameObjects& frames)
{
    const CAnimationRun::TweenedStretch record{from.get(), to.get(), a, b, first, last, rebuild};
    const quint64 stamp = OCChangeStamp::Current();
    if (run.IsStretchTweened(record, stamp))
        return;
    bool inPlace = false;
    {
        const OCChangeStamp::CQuiet quiet;
        inPlace = TweenStretch(document, animationId, from, a, to, b, first, last, path(), run, rebuild, frames);
    }
    if (!inPlace) {
        OCChangeStamp::Bump();
        return;
    }
    // Another thread's change while the stretch was made may have come after what it read.
    if (OCChangeStamp::Current() == stamp)
        run.NoteStretchTweened(record, stamp);
}

// Keys that rotate on the path face along it where they stand, before the frames between them follow: the key
// before an edited ghost, the edited key itself and the key after it. A last key without the flag takes the
// direction the run arrives in when the key before it rotates on the path.
void OrientKeysToPath(CVantilDoc& document, const CAnimationRun& run, const CPtr<CBaseDo>& object,
                      const RunKeys& keys)
{
    const CTweenOptions options = *run.GetTweenOptions(object.get());
    if (options.GetRotateOnPath()) {
        if (keys.previous && object->IsGhost())
            OrientToPath(document, keys.previous);
        if (!object->IsGhost())
            OrientToPath(document, object);
        if (keys.next)
            OrientToPath(document, keys.next);
        return;
    }
    if (!object->IsGhost() && IsLastInRun(*object) && keys.previous &&
        run.GetTweenOptions(keys.previous.get())->GetRotateOnPath())
        OrientToPath(document, object);
}

void UpdateObjectIn(CVantilDoc& document, quint32 id, int frame, bool rebuild, FrameObjects& frames)
{
    CPtr<CBaseDo> object = FindSpreadObject(document.GetSpread(frame).get(), id, true, false);
    if (!object)
        return;
    while (object->HasParent()) {
        OCAssertFailed(__FILE__, __LINE__, "UpdateObjectFromFrame: an animated object inside a container");
        object = object->GetParent();
    }
    const CPtr<CAnimationRun> run = object->GetAnimationRun();
    const int index = run ? MemberIndex(*run, object.get()) : -1;
    if (!OC_VERIFY(run && index >= 0))
        return;
    const quint32 animationId = object->GetAnimationID();
    const RunKeys keys = FindKeys(*run, index);
    OrientKeysToPath(document, *run, object, keys);
    std::optional<RunPath> measured;
    const RunPathSource path = [&measured, &run]() -> const RunPath& {
        if (!measured)
            measured.emplace(*run);
        return *measured;
    };
    if (dynamic_cast<const CStateDo*>(object.get())) {
        TweenStates(document, *run, animationId, object, frame, keys, path(), rebuild, frames);
    } else if (keys.previous && object->IsGhost() && keys.next) {
        // A ghost edited between keys: the whole stretch is the keys' in-between again.
        TweenStretchOnce(document, *run, animationId, keys.previous, keys.previousFrame, keys.next, keys.nextFrame,
                         keys.previousFrame + 1, keys.nextFrame - 1, path, rebuild, frames);
    } else {
        if (keys.previous)
            TweenStretchOnce(document, *run, animationId, keys.previous, keys.previousFrame, object, frame,
                             keys.previousFrame + 1, frame - 1, path, rebuild, frames);
        if (keys.next)
            TweenStretchOnce(document, *run, animationId, object, frame, keys.next, keys.nextFrame, frame + 1,
                             keys.nextFrame - 1, path, rebuild, frames);
    }
    if (rebuild) {
        // The keys further along stand on a path that may have changed: their own stretches follow it.
        const std::vector<CBaseDo*> members = run->GetObjects();
        for (CBaseDo* member : members) {
            if (!member || member->IsGhost() || member == object.get())
                continue;
            const bool neighbour = member == keys.previous.get() || member == keys.next.get();
            if (neighbour && !dynamic_cast<const CStateDo*>(object.get()))
                continue;
            const int memberFrame = CAnimationRun::FrameOf(member);
            if (memberFrame >= 0)
                UpdateObjectIn(document, member->GetID(), memberFrame, false, frames);
        }
    }
    if (const CPtr<CContainerDo> container = object->AsContainer())
        object->InvalidateCachedGeometry();
}

// Inside a command's do, undo or redo the command may change what a stretch reads between two calls without
// a step in between: what one call tweened is not trusted by the next.
void ForgetTweensWithinCommand(const CVantilDoc& document)
{
    const CVantilCmdStack* stack = document.GetCmdStack();
    if (stack && (stack->GetDepth() > 0 || stack->IsReplaying()))
        OCChangeStamp::Bump();
}

} // namespace

void UpdateObjectFromFrame(CVantilDoc& document, quint32 id, int frame, bool rebuild)
{
    ForgetTweensWithinCommand(document);
    FrameObjects frames(document);
    UpdateObjectIn(document, id, frame, rebuild, frames);
}

void UpdateFrame(CVantilDoc& document, int frame)
{
    const CPtr<CSpread> spread = document.GetSpread(frame);
    if (!spread)
        return;
    // Ids, not objects: an in-between of another kind replaces its object while the frame is walked. The bar
    // counts every top-level object, animated or not.
    std::vector<quint32> ids;
    int objects = 0;
    for (int l = 0; l < spread->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = spread->GetLayer(l);
        for (int i = 0; layer && i < layer->GetObjectCount(); ++i) {
            const CPtr<CBaseDo> object = layer->GetObject(i);
            ++objects;
            ids.push_back(object && object->GetAnimationRun() ? object->GetID() : CBaseDo::kNoId);
        }
    }
    ForgetTweensWithinCommand(document);
    VNProgress progress(0, objects, 1);
    progress.AttachToFrame(VNProgress::GetMainFrame(), LoadResString(kGeneratingTweensText));
    progress.Begin();
    FrameObjects frames(document);
    for (quint32 id : ids) {
        if (id != CBaseDo::kNoId)
            UpdateObjectIn(document, id, frame, true, frames);
        progress.Step();
    }
    progress.End();
}

bool IsFirstInRun(const CBaseDo& object)
{
    const CPtr<CAnimationRun> run = object.GetAnimationRun();
    return !run || run->GetFirstKeyObject().get() == &object;
}

bool IsLastInRun(const CBaseDo& object)
{
    const CPtr<CAnimationRun> run = object.GetAnimationRun();
    return !run || run->GetLastKeyObject().get() == &object;
}

bool HasUnghostedObject(const CSpread* spread)
{
    if (!spread)
        return false;
    for (int l = 0; l < spread->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = spread->GetLayer(l);
        for (int i = 0; layer && i < layer->GetObjectCount(); ++i) {
            const CPtr<CBaseDo> object = layer->GetObject(i);
            if (object && !object->IsGhost())
                return true;
        }
    }
    return false;
}

bool GhostObjectById(CVantilDoc& document, quint32 id)
{
    const CPtr<CBaseDo> object = document.FindDocumentObjectById(id);
    if (!object)
        return false;
    object->SetGhost(true);
    return true;
}

} // namespace KeyFrameHelper
