#pragma once
// CCMYK_Mapper: the process's way between RGB and CMYK values of colours. With a colour transform installed
// (the document's colour management) values go through it; otherwise a naive mapping: grey replaced by black
// in full, the inks scaled back to full strength.
#include "platform/kernel/Ptr.h"
#include "platform/win/WinTypes.h"

#include <mutex>

namespace OrvexGDI {

class CGDIColourTransform;

class CCMYK_Mapper {
public:
    static CCMYK_Mapper& Instance();

    // The transform colours convert through; null for the naive mapping. Any thread.
    void SetTransform(const CPtr<CGDIColourTransform>& transform);
    CPtr<CGDIColourTransform> GetTransform() const;

    // Packed C << 24 | M << 16 | Y << 8 | K, one byte each.
    DWORD RGBToCMYK(COLORREF rgb) const;
    COLORREF CMYKToRGB(DWORD cmyk) const;

    static DWORD NaiveRGBToCMYK(COLORREF rgb);
    static COLORREF NaiveCMYKToRGB(DWORD cmyk);

private:
    CCMYK_Mapper() = default;
    mutable std::mutex m_mutex;
    CPtr<CGDIColourTransform> m_transform;
};

} // namespace OrvexGDI

using OrvexGDI::CCMYK_Mapper;
