/*
 * Turns a picture's alpha channel into a yes-or-no mask and hands it to TraceMaskOutline, which
 * does the tracing.
 */
#include "platform/trace/Cropper.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/trace/PotraceOutline.h"

#include <algorithm>

namespace OrvexCrop {

int Cropper::GetAlphaOutline(const OrvexGDI::CLtBitmap& bitmap, const O2DLtGeneral& t, int threshold, int turd,
                             int alphaMax, int speckle, O2DPolyCurve& curves)
{
    curves.DeleteAll();
    if (bitmap.GetBitsPerPixel() != 32 || !bitmap.HasAlphaChannel() || bitmap.GetWidth() <= 0 ||
        bitmap.GetHeight() <= 0)
        return -1;
    // At least 1, since a level of 0 would count fully transparent pixels as inside.
    const int level = std::clamp(threshold, 1, 255);
    // Alpha is the fourth byte of each 4-byte pixel.
    const auto inside = [&bitmap, level](int x, int y) { return bitmap.GetRowData(y)[4 * x + 3] >= level; };
    return OrvexTrace::TraceMaskOutline(bitmap.GetWidth(), bitmap.GetHeight(), inside, t,
                                        OrvexTrace::OutlineSettings{turd, alphaMax, speckle}, curves);
}

} // namespace OrvexCrop
