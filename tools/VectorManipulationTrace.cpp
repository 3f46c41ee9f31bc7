// Tracing a brushed stroke's overlay into outlines, and flattening the outline for clipping.
#include "tools/VectorManipulationToolHelper.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"
#include "platform/trace/Cropper.h"

#include <algorithm>

namespace VectorManipulationToolHelper {

namespace {

// A 2 x 2 block is painted while the clear coverage of its pixels adds up to less than this: one clear pixel
// among three painted ones still counts, two do not.
constexpr int kClearBlockLimit = 257;
constexpr int kPaintedAlpha = 255;

// The painted area at half size: opaque where the block counts as painted, clear elsewhere.
CPtr<OrvexGDI::CLtBitmap> halveCoverage(const OrvexGDI::CLtBitmap& overlay)
{
    const int width = overlay.GetWidth() / 2;
    const int height = overlay.GetHeight() / 2;
    auto half = MakePtr<OrvexGDI::CLtBitmap>(width, height, 32);
    if (!half->IsValid() || !half->HasAlphaChannel())
        return nullptr;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* upper = overlay.GetRowData(2 * y);
        const std::uint8_t* lower = overlay.GetRowData(2 * y + 1);
        std::uint8_t* out = half->GetRowData(y);
        for (int x = 0; x < width; ++x) {
            // Alpha is the fourth byte of each pixel; clear coverage is what it lacks of opaque.
            const int clear = 4 * kPaintedAlpha - upper[8 * x + 3] - upper[8 * x + 7] - lower[8 * x + 3]
                              - lower[8 * x + 7];
            const std::uint8_t alpha = clear < kClearBlockLimit ? 255 : 0;
            out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = 0;
            out[4 * x + 3] = alpha;
        }
    }
    half->MarkChanged();
    return half;
}

} // namespace

bool TraceStrokeBitmap(O2DPolyCurve& curve, const OrvexGDI::CLtBitmap& overlay, const O2DLtGeneral& pixelToSpread)
{
    if (!OC_VERIFY(curve.GetSize() == 0 && overlay.IsValid()))
        return false;
    if (!OC_VERIFY(overlay.GetWidth() >= 2 && overlay.GetHeight() >= 2))
        return false;
    if (!OC_VERIFY(overlay.GetBitsPerPixel() == 32 && overlay.HasAlphaChannel()))
        return false;
    const CPtr<OrvexGDI::CLtBitmap> half = halveCoverage(overlay);
    if (!half)
        return false;
    // Half pixels back to whole ones, then to the spread.
    O2DLtGeneral trace(2, 0, 0, 0, 2, 0);
    trace += pixelToSpread;
    O2DPolyCurve traced;
    if (OrvexCrop::Cropper::GetAlphaOutline(*half, trace, 128, -1, -1, 0, traced) != 0)
        return false;
    curve = traced;
    return true;
}

void FlattenStroke(const O2DPolyCurve& curve, O2DPolyPolygon& out, int tolerance)
{
    out.RemoveAll();
    curve.ExpandAdaptive(out, std::max(1, tolerance));
    if (out.GetSize() <= kMaxStrokePoints)
        return;
    // A stroke of very many points costs the clipping far more than the detail is worth: thin it to a tolerance
    // that brings it near the limit.
    const int gap = std::max(2 * tolerance, out.GetSize() / kMaxStrokePoints * 4);
    O2DPolyPolygon thinned;
    thinned.SetClosed(out.IsClosed());
    for (int i = 0; i < out.GetPolyCount(); ++i) {
        O2DArrayPoint contour = out.GetPolyAt(i);
        contour.Clean(gap, gap);
        if (contour.GetSize() >= 3)
            thinned.AddPolygon(contour);
    }
    out = thinned;
}

} // namespace VectorManipulationToolHelper
