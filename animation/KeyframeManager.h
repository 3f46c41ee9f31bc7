#pragma once
// CKeyframeManager: adds and removes the frames of a keyframe animation for the timeline commands. A new frame
// takes the layers of the frame it is made from; with copies, every object of that frame gets a ghost copy on
// it in its run, so runs stay unbroken. Made on the stack for one use; owns nothing.
#include "platform/kernel/Ptr.h"

class CSpread;
class CVantilDoc;

class CKeyframeManager {
public:
    explicit CKeyframeManager(CVantilDoc& document);

    // count frames at index, each with one page like the first frame's; a frame made last gives its duration to
    // the frame before it, as the last frame's duration is no part of the movie.
    void CreateFrames(int index, int count, double seconds);
    // count frames before or after the source frame holding ghost copies of its objects (before a frame other
    // than the first: only the key camera and the members of runs that began earlier). Copies on a new first or
    // last frame are key objects.
    void InsertFrames(const CPtr<CSpread>& source, int count, bool before, double seconds);
    // count frames next to the source frame with its layers but no objects, save a ghost of its key camera.
    void InsertBlankFrames(int sourceIndex, int count, bool before, double seconds);
    // Puts back a frame a deletion took out, with its objects; their runs are the caller's business.
    void RestoreFrame(int index, const CPtr<CSpread>& spread);
    void DeleteFrames(int first, int count);

private:
    CPtr<CSpread> makeFrame(int index, double seconds);

    CVantilDoc& m_document;
};
