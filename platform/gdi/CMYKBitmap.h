#pragma once
// A bitmap whose pixels are CMYK (32-bit, 40-bit with alpha, or 32-bit with an alpha plane).
#include "platform/gdi/LtBitmap.h"

namespace OrvexGDI {

class CGDIColourTransform;

class CCMYKBitmap : public CLtBitmap {
    OC_DECLARE_DYNCREATE()
public:
    CCMYKBitmap() = default;
    // format: CMYK32, CMYKA40 or CMYKAPlane (anything else gives an invalid bitmap).
    CCMYKBitmap(int width, int height, Kernel::SupportedFormat::Type format);

    CPtr<CLtBitmap> Clone() const override;
    // To 40 bits (alpha 255 where there was none); false when memory runs out.
    bool ConvertTo40BPP();
    // A new 32-bit BGRA bitmap of the same pixels, converted through the transform's CMYK profile (naively
    // without a transform or a usable profile); null on failure.
    CPtr<CLtBitmap> ConvertBGRA(const CGDIColourTransform* transform = nullptr) const;

protected:
    CCMYKBitmap(const CCMYKBitmap& other) = default;
};

} // namespace OrvexGDI

using OrvexGDI::CCMYKBitmap;
