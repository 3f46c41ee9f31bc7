#pragma once
// CAnimationInfo: a document's animation playback data: the duration given to frames that have none of their
// own, and the frame pictures rendered for the animation previews.
#include "platform/kernel/Ptr.h"

#include <vector>

namespace OrvexGDI {
class CLtBitmap;
}

class CAnimationInfo {
public:
    using FrameList = std::vector<CPtr<OrvexGDI::CLtBitmap>>;
    static constexpr int kDefaultFrameDuration = 100;

    CAnimationInfo();
    ~CAnimationInfo();
    CAnimationInfo(const CAnimationInfo&) = delete;
    CAnimationInfo& operator=(const CAnimationInfo&) = delete;

    // Duration of a frame whose own duration is unset (-1).
    int GetDefaultFrameDuration() const { return m_defaultFrameDuration; }
    void SetDefaultFrameDuration(int duration) { m_defaultFrameDuration = duration; }

    // How often an exported animation plays: -1 (the default) or 0 repeats for ever, n > 0 plays n times.
    int GetLoopValue() const { return m_loopValue; }
    void SetLoopValue(int value) { m_loopValue = value; }

    // Frame pictures, in order.
    const FrameList& GetFrames() const { return m_frames; }
    FrameList& GetFrames() { return m_frames; }
    // Replaces the list's contents with the frame pictures (shared, not copied); always true.
    bool CopyFrames(FrameList& list) const;

private:
    int m_defaultFrameDuration = kDefaultFrameDuration;
    int m_loopValue = -1;
    FrameList m_frames;
};
