#pragma once
// AutoTracer: analyses a picture. Its colour analysis finds the main colours of the picture by a median cut of a
// colour histogram, refined by a few passes that move each colour to the mean of the pixels nearest to it.
// Pixels that lie between two clearly different neighbours (the blended edges of a reduced picture) are left out,
// so a picture of a few flat colours gives those colours. CAutoTraceMainThread runs the analysis on a worker,
// posting its progress and its end to a window.
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace OrvexGDI {
class CLtBitmap;
}

namespace OrvexTracerMessages {
// The numbers of the two messages a trace worker posts: progress (wParam 0, lParam 0..10) and its end.
UINT AutoTraceProgress();
UINT AutoTraceEnd();
} // namespace OrvexTracerMessages

// What the worker does: mode 0 analyses colours; with paletteOnly set no outlines are traced.
struct TracerOptions {
    int mode = 1;
    int paletteOnly = 0;
};

// The analysis settings. accuracy 0..100 (the caller reduces the picture by it); smoothing 0..100 merges colours
// closer than smoothing * 0.6 (RGB distance); at most maxColours colours. minSharePercent: a colour must hold at
// least that share of the pixels analysed; refinePasses: passes after the cut. curveFit and cornerPasses are the
// outline tracer's and unused by the colour analysis.
struct TracerParameters {
    int accuracy = 0;
    int smoothing = 0;
    int maxColours = 16;
    double curveFit = 1.13;
    double minSharePercent = 0.2;
    int refinePasses = 2;
    int cornerPasses = 1;
};

class AutoTracer {
public:
    AutoTracer();
    ~AutoTracer();

    // The picture to analyse (null: the analysis finds nothing).
    void Initialise(const CPtr<OrvexGDI::CLtBitmap>& bitmap);
    bool HasBitmap() const { return m_bitmap != nullptr; }

    // progress(0..10) is told along the way; false from it stops the analysis, which then gives nothing. The
    // colours are 0x00BBGGRR, the most used first.
    std::vector<std::uint32_t> AnalyseColours(const TracerParameters& parameters,
                                              const std::function<bool(int)>& progress = {}) const;

    // The same on straight 0xAARRGGBB pixels, rows packed (pixels with alpha below 128 are ignored).
    static std::vector<std::uint32_t> AnalysePixels(const std::uint32_t* argb, int width, int height,
                                                    const TracerParameters& parameters,
                                                    const std::function<bool(int)>& progress = {});

private:
    CPtr<OrvexGDI::CLtBitmap> m_bitmap;
};

// Runs one analysis; a worker runs once, so each generation takes a new one.
class CAutoTraceMainThread : public OCWorkerThread {
public:
    // tracer (not owned) must outlive the worker's run.
    explicit CAutoTraceMainThread(const AutoTracer* tracer);
    ~CAutoTraceMainThread() override;

    void SetTracerOptions(const TracerOptions& options) { m_options = options; }
    void SetParameters(const TracerParameters& parameters) { m_parameters = parameters; }
    const TracerParameters& GetParameters() const { return m_parameters; }
    // The colours found; read after the end message.
    std::vector<std::uint32_t> GetColours() const;

protected:
    void Go() override;

private:
    const AutoTracer* m_tracer;
    TracerOptions m_options;
    TracerParameters m_parameters;
    mutable std::mutex m_lock;
    std::vector<std::uint32_t> m_colours;
};
