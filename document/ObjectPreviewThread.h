#pragma once
// CObjectPreviewThread: renders the preview of one preview cache entry (an object, a layer or a spread) on a
// worker thread, below normal priority. It holds counted references to what it draws, taken on the
// user-interface thread when it is made, and stops between objects when aborted. The finished bitmap and the
// callbacks go to the user-interface thread, where the entry takes the bitmap and the callbacks run; an
// aborted worker delivers nothing and calls nobody back.
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Size.h"

#include <functional>
#include <memory>
#include <optional>

class CBaseDo;
class CLayer;
class CPreviewCacheInfo;
class CSpread;
namespace OrvexGDI {
class AbortFlag;
class CGDIColourTransform;
class CLtBitmap;
}

class CObjectPreviewThread : public OCWorkerThread {
public:
    using Callback = std::function<void(CPreviewCacheInfo*)>;
    static constexpr int kDefaultPreviewSize = 128;
    static constexpr int kPreviewDpi = 96;
    // The document colour mode whose previews are drawn in CMYK.
    static constexpr int kCmykColourMode = 1;

    // On the user-interface thread: takes the subject of entry; size none renders 128 by 128 pixels.
    CObjectPreviewThread(CPreviewCacheInfo& entry, std::optional<CSize> size);
    ~CObjectPreviewThread() override;

    // The size asked for (none when none was) and the size rendered.
    std::optional<CSize> GetAskedSize() const { return m_askedSize; }
    CSize GetSize() const { return m_size; }
    // User-interface thread: whether the render still runs or its result is on the way to the entry.
    bool IsDeliveryPending() const;
    // User-interface thread: one more to call when the preview is delivered. Empty callbacks are ignored.
    void AddCallback(Callback callback);

    // Renders the subject into a white bitmap of size pixels, its extent fitted with the aspect kept; null when
    // there is nothing to draw or the drawing was aborted. In CMYK colour mode it is drawn in CMYK and shown
    // through the screen transform (the naive mapping without one). Any thread.
    static CPtr<OrvexGDI::CLtBitmap> RenderSubject(const CPtr<CBaseDo>& object, const CPtr<CLayer>& layer,
                                                   const CPtr<CSpread>& spread, const CSize& size,
                                                   const CPtr<OrvexGDI::AbortFlag>& abort, int colourMode = 0,
                                                   const OrvexGDI::CGDIColourTransform* screen = nullptr);

protected:
    void Go() override;
    void OnAbort() override;

private:
    struct Delivery;

    std::shared_ptr<Delivery> m_delivery;
    CPtr<CBaseDo> m_object;
    CPtr<CLayer> m_layer;
    CPtr<CSpread> m_spread;
    CPtr<OrvexGDI::AbortFlag> m_abort;
    std::optional<CSize> m_askedSize;
    CSize m_size;
    int m_colourMode = 0;
    CPtr<OrvexGDI::CGDIColourTransform> m_screenTransform;
};
