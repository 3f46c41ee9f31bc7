#include "platform/raster/EffectFilter.h"

#include "platform/gdi/LtBitmap.h"

// Qt's emit keyword would rename a member of oneTBB's headers.
#pragma push_macro("emit")
#undef emit
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#pragma pop_macro("emit")

#include <algorithm>

namespace OrvexGDI {

void CEffectFilterProgress::SetProgressDesiredRange(int low, int high)
{
    m_low = low;
    m_high = std::max(low, high);
}

void CEffectFilterProgress::SetProgress(int value)
{
    m_value = std::clamp(value, m_low.load(), m_high.load());
}

bool CEffectFilter::ForEachRow(int height, const std::function<void(int y)>& row)
{
    if (height <= 0)
        return true;
    // Chunks of rows, so that cancellation is seen within a few milliseconds even on large pictures.
    constexpr int kRowsPerChunk = 32;
    std::atomic<bool> stop{false};
    std::atomic<int> done{0};
    tbb::parallel_for(tbb::blocked_range<int>(0, height, kRowsPerChunk), [&](const tbb::blocked_range<int>& rows) {
        if (stop.load(std::memory_order_relaxed))
            return;
        if (IsCancelled()) {
            stop = true;
            return;
        }
        for (int y = rows.begin(); y != rows.end(); ++y)
            row(y);
        const int finished = done.fetch_add(rows.size()) + static_cast<int>(rows.size());
        if (m_progress)
            m_progress->SetProgress(static_cast<int>(100LL * finished / height));
    });
    return !stop.load();
}

bool CEffectFilter::ChannelOffsets(const CLtBitmap& bitmap, int& red, int& green, int& blue, int& alpha)
{
    switch (bitmap.GetFormat()) {
    case Kernel::SupportedFormat::BGRA32:
        blue = 0, green = 1, red = 2, alpha = 3;
        return true;
    case Kernel::SupportedFormat::RGBA32:
        red = 0, green = 1, blue = 2, alpha = 3;
        return true;
    default:
        return false;
    }
}

} // namespace OrvexGDI
