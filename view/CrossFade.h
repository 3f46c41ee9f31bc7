#pragma once
// The cross-fade a view shows when it changes what it draws wholesale (solo scope, clipped mode): the old
// picture fades into the new one over a fixed series of weights.
#include "platform/kernel/Ptr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The old picture's weight out of 256 for each frame: 255, then falling by 1, 2, 3, ... while above 1.
std::vector<int> CrossFadeWeights();

// One frame: every byte of work becomes new + ((old - new) * weight >> 8). The three buffers hold bytes each.
void CrossFadeFrame(std::uint8_t* work, const std::uint8_t* oldPicture, const std::uint8_t* newPicture,
                    std::size_t bytes, int weight);

namespace OrvexGDI {
class CLtBitmap;
}

// What the cross-fade asks of its view (user-interface thread).
class ICrossFadeHost {
public:
    virtual ~ICrossFadeHost() = default;

    // The tool-change bracket around the fade, and the wait cursor.
    virtual void BeginToolChange() = 0;
    virtual void EndToolChange(bool contextBar) = 0;
    virtual void SetWaitCursor(bool on) = 0;
    // The picture shown now (a copy); null when there is none.
    virtual CPtr<OrvexGDI::CLtBitmap> ClonePresentBitmap() = 0;
    // Forgets what was rendered, starts a pass and waits up to ms for it.
    virtual void RenderAndWait(int ms) = 0;
    // Whatever the back buffers hold now, as the new picture.
    virtual CPtr<OrvexGDI::CLtBitmap> CopyRenderedPicture() = 0;
    // Shows a frame on the window at its top left.
    virtual void ShowFrame(const OrvexGDI::CLtBitmap& frame) = 0;
    virtual void ClearTrackedRect() = 0;
};

// The view's cross-fade: the old picture fades into the newly rendered one over CrossFadeWeights. A pass that
// does not end within 5 seconds fades to what has been drawn by then. Without an old picture of the same size
// as the new one, the new one is shown at once.
void RunCrossFade(ICrossFadeHost& host);
