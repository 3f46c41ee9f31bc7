/*
 * Converts between RGB and CMYK for the whole process, through the installed transform or, without
 * one, by plain arithmetic. The mutex covers just the pointer, not the conversion.
 */
#include "platform/gdi/CMYKMapper.h"

#include "platform/gdi/GDIColourTransform.h"

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

CCMYK_Mapper& CCMYK_Mapper::Instance()
{
    static CCMYK_Mapper mapper;
    return mapper;
}

void CCMYK_Mapper::SetTransform(const CPtr<CGDIColourTransform>& transform)
{
    const std::lock_guard lock(m_mutex);
    m_transform = transform;
}

CPtr<CGDIColourTransform> CCMYK_Mapper::GetTransform() const
{
    const std::lock_guard lock(m_mutex);
    return m_transform;
}

DWORD CCMYK_Mapper::RGBToCMYK(COLORREF rgb) const
{
    // The counted copy keeps the transform alive if SetTransform replaces it meanwhile.
    const CPtr<CGDIColourTransform> transform = GetTransform();
    return transform ? transform->RGBToCMYK(rgb) : NaiveRGBToCMYK(rgb);
}

COLORREF CCMYK_Mapper::CMYKToRGB(DWORD cmyk) const
{
    const CPtr<CGDIColourTransform> transform = GetTransform();
    return transform ? transform->CMYKToRGB(cmyk) : NaiveCMYKToRGB(cmyk);
}

DWORD CCMYK_Mapper::NaiveRGBToCMYK(COLORREF rgb)
{
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    const int k = 255 - std::max({r, g, b});
    // Black returns early, as 255 - k would be a zero divisor below.
    if (k == 255)
        return 255;
    // RGB 200, 100, 50 gives K 55 and inks 0, 128, 191; NaiveCMYKToRGB turns these back into 200,
    // 100, 50.
    const auto ink = [k](int channel) { return DWORD(std::lround(255.0 * (255 - channel - k) / (255 - k))); };
    return ink(r) << 24 | ink(g) << 16 | ink(b) << 8 | DWORD(k);
}

COLORREF CCMYK_Mapper::NaiveCMYKToRGB(DWORD cmyk)
{
    const int k = int(cmyk & 0xFF);
    const auto channel = [k](int ink) { return BYTE(std::lround((255 - ink) * (255 - k) / 255.0)); };
    return RGB(channel(int(cmyk >> 24)), channel(int((cmyk >> 16) & 0xFF)), channel(int((cmyk >> 8) & 0xFF)));
}

} // namespace OrvexGDI
