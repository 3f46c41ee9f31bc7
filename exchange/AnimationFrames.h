#pragma once
// The frames of an animation document as pictures, for the animated exports and their previews.
#include "platform/kernel/Ptr.h"

#include <vector>

class CRect;
class CVantilDoc;

namespace OrvexGDI {
class CLtBitmap;
}

// Every spread that is not a master spread and not left out (mode 2), in order, drawn over the frames it builds
// on into an alpha bitmap of the area (null: the pages of every frame) at dpi; with whiteBackground on opaque
// white. durations, when given, gets each frame's time in seconds. Both lists are emptied first. False, with
// nothing rendered, when the area is empty or too large at that resolution; false, with empty lists, when a frame
// could not be drawn.
bool RenderAnimationFrames(CVantilDoc& document, std::vector<CPtr<OrvexGDI::CLtBitmap>>& bitmaps,
                           std::vector<double>* durations, const CRect* area, int dpi, bool whiteBackground);
