#pragma once
// CTransparencyBitmap: a picture tiled over the object as opacity: each pixel's intensity is its opacity
// (white opaque), or the reverse when white is transparent.
#include "platform/gdi/FillBitmap.h"

namespace OrvexGDI {

class CTransparencyBitmap : public CFillBitmap {
    OC_DECLARE_DYNCREATE()
public:
    CTransparencyBitmap() = default;
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeBitmap + kTransparencyOffset; }
    bool IsTransparency() const override { return true; }

    // White pixels are clear and black ones opaque.
    virtual bool IsWhiteTransparent() const { return false; }
    // The cached picture is made grey whenever the cache is updated.
    bool GetGreyScale() const { return m_greyScale; }
    void SetGreyScale(bool grey) { m_greyScale = grey; }
    // Replaces the cached picture by a grey copy (its intensities, alpha kept).
    void ConvertToGreyScale();
    void UpdateCache() override;

    // CFill
    bool IsUntransformedEqual(const CFill& other) const override;

    // Persist: "GreyScale" besides the bitmap fill's.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    std::uint32_t PaintPixel(std::uint32_t argb) const override;
    size_t PaintHash() const override;

private:
    bool m_greyScale = false;
};

} // namespace OrvexGDI

using OrvexGDI::CTransparencyBitmap;
