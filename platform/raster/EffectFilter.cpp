/*
 * Shared groundwork for filters: it runs their row work in parallel chunks, passes progress on and
 * finds where the channels lie in a pixel. The stop flag and the row count are atomic because the
 * chunks share them between threads.
 */
#include "platform/raster/EffectFilter.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/raster/RasterParallel.h"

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
    RasterParallel::ForChunks(0, height, kRowsPerChunk, [&](int from, int to) {
        if (stop.load(std::memory_order_relaxed))
            return;
        // Only chunks not yet started are skipped; one that is running finishes its rows.
        if (IsCancelled()) {
            stop = true;
            return;
        }
        for (int y = from; y != to; ++y)
            row(y);
        // fetch_add returns the count before this chunk, so its own rows are added again: the
        // first 32 of 64 rows report 50.
        const int finished = done.fetch_add(to - from) + (to - from);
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
