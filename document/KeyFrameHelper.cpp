/*
 * Answers where an object's animation run stands among the document's spreads, each spread being
 * one frame. Where frames matter, members are turned into frame numbers through GetSpreadIndex,
 * and a negative number means that the member lies on no spread of the document. Nothing is stored
 * here, so the answers follow the run and the spread order at the time of the call.
 */
#include "document/KeyFrameHelper.h"

#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"

namespace KeyFrameHelper {

bool IsObjectInRun(const CBaseDo& object)
{
    const CPtr<CAnimationRun> run = object.GetAnimationRun();
    return run && run->GetObjects().size() > 1;
}

CPtr<CBaseDo> GetRunMemberOnSpread(const CBaseDo& object, const CSpread* spread)
{
    const CPtr<CAnimationRun> run = object.GetAnimationRun();
    if (!run || !spread)
        return nullptr;
    for (CBaseDo* member : run->GetObjects()) {
        if (member && member->GetSpread() == spread)
            return CPtr<CBaseDo>(member);
    }
    return nullptr;
}

// Walks outward from the object's own frame until a frame has no member. With members on frames 2,
// 3, 4 and 7 and the object on 3 the result is (2, 4). An object without a run gives its own frame
// twice.
std::optional<std::pair<int, int>> GetObjectFrameSpan(const CVantilDoc& document, const CBaseDo& object)
{
    const int frame = document.GetSpreadIndex(object.GetSpread());
    if (frame < 0)
        return std::nullopt;
    const auto hasMember = [&](int f) {
        return GetRunMemberOnSpread(object, document.GetSpread(f).get()) != nullptr;
    };
    int first = frame;
    while (first > 0 && hasMember(first - 1))
        --first;
    int last = frame;
    while (last + 1 < document.GetSpreadCount() && hasMember(last + 1))
        ++last;
    return std::make_pair(first, last);
}

namespace {

// True when no other member of the object's run lies on a frame before (step -1) or after (step +1) its own.
bool IsRunEndpoint(const CVantilDoc& document, const CBaseDo& object, int step)
{
    const CPtr<CAnimationRun> run = object.GetAnimationRun();
    const int frame = document.GetSpreadIndex(object.GetSpread());
    if (!run || frame < 0)
        return true;
    for (const CBaseDo* member : run->GetObjects()) {
        if (!member || member == &object)
            continue;
        const int other = document.GetSpreadIndex(member->GetSpread());
        // Multiplying by step serves both directions with one test: for step +1 a member on frame
        // 5 against an object on 3 gives 2 > 0, so the object is not the end. Members on the same
        // frame or off the document do not count.
        if (other >= 0 && (other - frame) * step > 0)
            return false;
    }
    return true;
}

} // namespace

bool IsRunStart(const CVantilDoc& document, const CBaseDo& object) { return IsRunEndpoint(document, object, -1); }

bool IsRunEnd(const CVantilDoc& document, const CBaseDo& object) { return IsRunEndpoint(document, object, +1); }

CPtr<CBaseDo> GetLastKeyObject(const CVantilDoc& document, const CBaseDo& object)
{
    const CPtr<CAnimationRun> run = object.GetAnimationRun();
    if (!run)
        return nullptr;
    CBaseDo* last = nullptr;
    // Starting at -1 passes over null members and those off the document; if no other is left, the
    // result is null. On equal frames the member earlier in the list wins.
    int lastFrame = -1;
    for (CBaseDo* member : run->GetObjects()) {
        const int frame = member ? document.GetSpreadIndex(member->GetSpread()) : -1;
        if (frame > lastFrame) {
            last = member;
            lastFrame = frame;
        }
    }
    return CPtr<CBaseDo>(last);
}

bool UnghostObjectById(CVantilDoc& document, quint32 id)
{
    const CPtr<CBaseDo> object = document.FindDocumentObjectById(id);
    if (!object)
        return false;
    object->SetGhost(false);
    return true;
}

} // namespace KeyFrameHelper
