#pragma once
// CEffectFilter: one image operation, applied in place to a 32-bit picture with straight alpha (BGRA32 or
// RGBA32). Filters report their progress to, and poll for cancellation through, a CEffectFilterProgress.
#include <QtGlobal>

#include <atomic>
#include <functional>

namespace OrvexGDI {

class CLtBitmap;

// What a filter reports to while it works. Any thread: filters call it from their worker threads.
class CEffectFilterProgress {
public:
    virtual ~CEffectFilterProgress() = default;
    // The range the reported progress is mapped into.
    virtual void SetProgressDesiredRange(int low, int high);
    // Done so far, within the desired range.
    virtual void SetProgress(int value);
    // Polled while the filter works; true stops it.
    virtual bool IsCancelled() const { return false; }

protected:
    std::atomic<int> m_low{0};
    std::atomic<int> m_high{100};
    std::atomic<int> m_value{0};
};

class CEffectFilter {
public:
    // Results of Apply.
    enum Result { Ok = 0, Cancelled = 1, UnsupportedFormat = -1, Failed = -3 };

    virtual ~CEffectFilter() = default;
    // The progress receiver (not owned; null for none).
    void SetProgress(CEffectFilterProgress* progress) { m_progress = progress; }
    // Changes the picture in place; Ok (0) on success. A cancelled or failed filter may leave it half done.
    virtual int Apply(CLtBitmap& bitmap) = 0;

protected:
    // Runs row(y) for every row in parallel chunks, reporting progress and stopping between chunks when
    // cancelled; false when cancelled.
    bool ForEachRow(int height, const std::function<void(int y)>& row);
    bool IsCancelled() const { return m_progress && m_progress->IsCancelled(); }
    CEffectFilterProgress* GetProgressReceiver() const { return m_progress; }
    // The offsets of red, green, blue and alpha in a pixel of the picture; false for other formats.
    static bool ChannelOffsets(const CLtBitmap& bitmap, int& red, int& green, int& blue, int& alpha);

private:
    CEffectFilterProgress* m_progress = nullptr;
};

} // namespace OrvexGDI

using OrvexGDI::CEffectFilter;
using OrvexGDI::CEffectFilterProgress;
