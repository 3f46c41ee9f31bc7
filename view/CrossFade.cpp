#include "view/CrossFade.h"

#include "platform/gdi/LtBitmap.h"
#include "view/ToolChangeBrackets.h"

namespace {

constexpr int kCrossFadeRenderWaitMs = 5000;

class CCrossFadeWaitCursor {
public:
    explicit CCrossFadeWaitCursor(ICrossFadeHost& host) : m_host(host) { m_host.SetWaitCursor(true); }
    ~CCrossFadeWaitCursor() { m_host.SetWaitCursor(false); }
    CCrossFadeWaitCursor(const CCrossFadeWaitCursor&) = delete;
    CCrossFadeWaitCursor& operator=(const CCrossFadeWaitCursor&) = delete;

private:
    ICrossFadeHost& m_host;
};

bool CanCrossFade(const OrvexGDI::CLtBitmap* from, const OrvexGDI::CLtBitmap* to)
{
    return from && to && from->GetBitsPerPixel() == 32 && to->GetBitsPerPixel() == 32 &&
           from->GetWidth() == to->GetWidth() && from->GetHeight() == to->GetHeight();
}

} // namespace

std::vector<int> CrossFadeWeights()
{
    std::vector<int> weights;
    for (int weight = 255, step = 1; weight > 1; weight -= step, ++step)
        weights.push_back(weight);
    return weights;
}

void CrossFadeFrame(std::uint8_t* work, const std::uint8_t* oldPicture, const std::uint8_t* newPicture,
                    std::size_t bytes, int weight)
{
    if (!work || !oldPicture || !newPicture)
        return;
    for (std::size_t i = 0; i < bytes; ++i) {
        const int fresh = newPicture[i];
        work[i] = static_cast<std::uint8_t>(fresh + (((oldPicture[i] - fresh) * weight) >> 8));
    }
}

void RunCrossFade(ICrossFadeHost& host)
{
    const CToolChangeScope<ICrossFadeHost> bracket(host, false);
    const CCrossFadeWaitCursor cursor(host);
    const CPtr<OrvexGDI::CLtBitmap> oldPicture = host.ClonePresentBitmap();
    const CPtr<OrvexGDI::CLtBitmap> work = oldPicture ? oldPicture->Clone() : nullptr;
    host.RenderAndWait(kCrossFadeRenderWaitMs);
    const CPtr<OrvexGDI::CLtBitmap> newPicture = host.CopyRenderedPicture();
    if (!CanCrossFade(oldPicture.get(), newPicture.get()) || !work) {
        if (newPicture)
            host.ShowFrame(*newPicture);
        host.ClearTrackedRect();
        return;
    }
    const OrvexGDI::CLtBitmap& from = *oldPicture;
    const OrvexGDI::CLtBitmap& to = *newPicture;
    const std::size_t rowBytes = static_cast<std::size_t>(to.GetWidth()) * 4;
    for (int weight : CrossFadeWeights()) {
        for (int y = 0; y < to.GetHeight(); ++y)
            CrossFadeFrame(work->GetRowData(y), from.GetRowData(y), to.GetRowData(y), rowBytes, weight);
        host.ShowFrame(*work);
    }
    host.ClearTrackedRect();
}
