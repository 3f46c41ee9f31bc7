#pragma once
// COuterGlowEffect: an outer glow on its own, for feedback drawn round an object: the object's coverage
// blurred over the radius (pixels), strengthened by the intensity, in the effect's colour, with the object's
// own coverage taken away so that only the halo outside it remains.
#include "platform/raster/LayerEffect.h"

#include <QImage>

namespace OrvexGDI {
class AbortFlag;
class CLtBitmap;
}

class COuterGlowEffect : public CBlurredAlphaEffect {
public:
    // radius in pixels, intensity 1..10, colour as COLORREF; full opacity.
    COuterGlowEffect(double radius, int intensity, COLORREF colour);
    std::unique_ptr<CLayerEffect> Clone() const override;

    // The halo of what source covers (its alpha), the size of source, straight alpha (ARGB32). A null image
    // for an empty source or when aborted.
    QImage RenderHalo(const OrvexGDI::CLtBitmap& source, const OrvexGDI::AbortFlag* abort = nullptr) const;
};
