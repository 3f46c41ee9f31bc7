#pragma once
// TraceCurveNotify: where a trace reports its outlines. The tracer asks for curves to fill, then hands over each
// traced outline with its colour; the caller sets the transform from picture pixels to its own units first.
// A colour trace first sorts every pixel to one of its colours: the index map keeps that sorting, so that the
// outlines of colour i (reported as the i-th curve) can be matched to the pixels they came from. The map is
// written by the tracing thread and read after the trace has ended.
#include "platform/geom/O2DLtGeneral.h"

#include <cstdint>
#include <memory>
#include <vector>

class O2DCurve;
class O2DPolyCurve;

namespace OrvexGDI {
class CLtBitmap;
}

// For each pixel of a traced picture, row by row, the index of the colour it was sorted to; -1 for a pixel
// left out as clear.
struct TraceIndexMap {
    int width = 0;
    int height = 0;
    std::vector<int> indices;
};

class TraceCurveNotify {
public:
    virtual ~TraceCurveNotify();

    const O2DLtGeneral& GetTransform() const { return m_transform; }
    void SetTransform(const O2DLtGeneral& transform) { m_transform = transform; }

    // Forgets the outline being built.
    virtual void ClearCurve() = 0;
    // A new empty curve for the tracer to fill; the caller owns it.
    virtual std::unique_ptr<O2DCurve> NewCurve() = 0;
    // One traced outline and its colour (0x00BBGGRR).
    virtual void AddCurve(const O2DPolyCurve& curves, std::uint32_t colour) = 0;

    // Sorts each pixel of picture to the nearest of colours (0x00BBGGRR; the first of equals), a pixel less
    // than half opaque to none. False, with the map emptied, for an empty picture or no colours.
    bool GenerateIndexMap(const OrvexGDI::CLtBitmap& picture, const std::vector<std::uint32_t>& colours);
    const TraceIndexMap& GetIndexMap() const { return m_indexMap; }
    // The colour index (and so the curve) of pixel (x, y); -1 outside the picture, for a clear pixel, or before
    // a map was made.
    int GetCurveIndex(int x, int y) const;

    // The gamma the trace was made with.
    virtual void SetGamma(double gamma) = 0;

private:
    O2DLtGeneral m_transform;
    TraceIndexMap m_indexMap;
};
