/*
 * Copies CMYK bitmaps and converts them to 40-bit CMYK with alpha or to BGRA. Both conversions go
 * row by row into a new bitmap, and ConvertTo40BPP then adopts that result, so running out of
 * memory leaves the original as it was.
 */
#include "platform/gdi/CMYKBitmap.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/GDIColourTransform.h"
#include "platform/gdi/detail/PixelRows.h"

#include <vector>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CCMYKBitmap, "CCMYKBitmap")

using Kernel::SupportedFormat;

CCMYKBitmap::CCMYKBitmap(int width, int height, SupportedFormat::Type format)
    : CLtBitmap(width, height, SupportedFormat::IsCMYK(format) ? format : SupportedFormat::None)
{
}

CPtr<CLtBitmap> CCMYKBitmap::Clone() const
{
    CPtr<CLtBitmap> copy(new CCMYKBitmap(*this));   // protected copy constructor
    // Null means that copying a valid bitmap failed; an invalid bitmap still gives an invalid
    // copy.
    return copy->IsValid() || !IsValid() ? copy : nullptr;
}

bool CCMYKBitmap::ConvertTo40BPP()
{
    if (!IsValid())
        return false;
    if (GetFormat() == SupportedFormat::CMYKA40)
        return true;
    CCMYKBitmap wide(GetWidth(), GetHeight(), SupportedFormat::CMYKA40);
    if (!wide.IsValid())
        return false;
    for (int y = 0; y < GetHeight(); ++y) {
        const std::uint8_t* src = std::as_const(*this).GetRowData(y);
        const std::uint8_t* plane = std::as_const(*this).GetAlphaPlaneRow(y);
        std::uint8_t* dst = wide.GetRowData(y);
        for (int x = 0; x < GetWidth(); ++x) {
            for (int c = 0; c < 4; ++c)
                dst[5 * x + c] = src[4 * x + c];
            // The separate alpha plane, where there is one, is woven in as every fifth byte;
            // without it the pixel becomes opaque.
            dst[5 * x + 4] = plane ? plane[x] : 255;
        }
    }
    wide.SetDpi(GetXDpi(), GetYDpi());
    Adopt(wide);
    return true;
}

CPtr<CLtBitmap> CCMYKBitmap::ConvertBGRA(const CGDIColourTransform* transform) const
{
    CPtr<CLtBitmap> out = CLtBitmap::Create(GetSize(), SupportedFormat::BGRA32);
    if (!out || !IsValid())
        return nullptr;
    for (int y = 0; y < GetHeight(); ++y) {
        detail::RowSource src;
        src.format = GetFormat();
        src.row = GetRowData(y);
        src.alphaRow = GetAlphaPlaneRow(y);
        detail::ReadRowBGRA(src, GetWidth(), out->GetRowData(y));
        // ReadRowBGRA must run first: it fills the whole row, alpha included, and would overwrite
        // the profile's colours if it came second.
        if (transform) {
            // The naive pass set the alpha; the profile gives the colour.
            const int bytes = GetFormat() == SupportedFormat::CMYKA40 ? 5 : 4;
            transform->TransformCMYKRowToBGRA(GetRowData(y), bytes, out->GetRowData(y), GetWidth());
        }
    }
    out->SetDpi(GetXDpi(), GetYDpi());
    return out;
}

} // namespace OrvexGDI
