#pragma once
// OrvexCrop::Cropper: tracing the opaque area of a picture into curves (potrace). The interactive frame studio
// built on it lives in platform/ui (CCropperStudio).
#include "platform/geom/O2DLtGeneral.h"

class O2DPolyCurve;

namespace OrvexGDI {
class CLtBitmap;
}

namespace OrvexCrop {

class Cropper {
public:
    // Traces the pixels whose alpha is at least threshold into closed curves, each point mapped from pixel
    // coordinates by t. turd: areas of at most this many pixels are ignored (-1: 2); alphaMax: corner
    // threshold times 1000 (-1: 1000); speckle: traced parts that enclose fewer pixels are dropped. Outer
    // boundaries and holes alternate in direction. 0 when curves were found; non-zero on failure or when
    // nothing was found (curves are then left empty). Works on 32-bit pictures with alpha only.
    static int GetAlphaOutline(const OrvexGDI::CLtBitmap& bitmap, const O2DLtGeneral& t, int threshold, int turd,
                               int alphaMax, int speckle, O2DPolyCurve& curves);
};

} // namespace OrvexCrop
