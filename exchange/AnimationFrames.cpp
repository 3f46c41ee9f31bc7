#include "exchange/AnimationFrames.h"

#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VNProgress.h"
#include "document/VantilDoc.h"
#include "exchange/FilterManager.h"
#include "exchange/VantilDataSource.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/win/Rect.h"

#include <cmath>

namespace {

constexpr unsigned kCreatingAnimationText = 892;
constexpr double kAnimationUnitsPerInch = 72000.0;
// Frames of this mode are not part of the output.
constexpr int kFrameLeftOut = 2;

// Onion skins draw neighbouring frames faintly in the view; an exported frame shows only the frames it builds
// on. The preference is put back as it was.
class OnionSkinningOff {
public:
    OnionSkinningOff() : m_was(CPreferences::Instance()->GetOnionSkinning())
    {
        CPreferences::Instance()->SetOnionSkinning(false);
    }
    ~OnionSkinningOff() { CPreferences::Instance()->SetOnionSkinning(m_was); }
    OnionSkinningOff(const OnionSkinningOff&) = delete;
    OnionSkinningOff& operator=(const OnionSkinningOff&) = delete;

private:
    bool m_was;
};

} // namespace

bool RenderAnimationFrames(CVantilDoc& document, std::vector<CPtr<OrvexGDI::CLtBitmap>>& bitmaps,
                           std::vector<double>* durations, const CRect* area, int dpi, bool whiteBackground)
{
    bitmaps.clear();
    if (durations)
        durations->clear();
    const CRect region = area ? *area : document.GetAnimationArea();
    if (region.IsRectEmpty() || dpi < 1)
        return false;
    const CSize size(static_cast<LONG>(std::ceil(region.Width() * double(dpi) / kAnimationUnitsPerInch)),
                     static_cast<LONG>(std::ceil(region.Height() * double(dpi) / kAnimationUnitsPerInch)));
    if (!CVantilDataSource::IsSizeAllowed(size))
        return false;

    VNProgress progress(0, document.GetSpreadCount(), 1);
    progress.AttachToFrame(VNProgress::GetMainFrame(), LoadResString(kCreatingAnimationText));
    progress.Begin();
    const OnionSkinningOff onionSkinningOff;
    // The count is read again each time: drawing must not, but could, change the spreads.
    for (int i = 0; i < document.GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = document.GetSpread(i);
        if (!spread || spread->IsMasterSpread() || spread->GetAnimationMode() == kFrameLeftOut)
            continue;
        // The data source draws a frame over the frames it builds on.
        CVantilDataSource source(&document, i, nullptr);
        CPtr<OrvexGDI::CLtBitmap> bitmap = source.RenderAreaBitmap(size, region, CPoint(0, 0), true, false, dpi);
        if (!bitmap) {
            bitmaps.clear();
            if (durations)
                durations->clear();
            return false;
        }
        if (whiteBackground)
            CVantilFilterManager::FlattenTransparentBitmaps({bitmap}, 0xFFFFFF);
        bitmap->SetResolution(dpi, dpi);
        bitmaps.push_back(bitmap);
        if (durations)
            durations->push_back(spread->GetDuration() / 1000.0);
        progress.Step();
    }
    progress.End();
    return true;
}
