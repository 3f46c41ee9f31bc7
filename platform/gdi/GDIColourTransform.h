#pragma once
// CGDIColourTransform: colour-managed conversion between the document's RGB and CMYK spaces and the device
// (screen or printer), through Little CMS 2. Profiles are named as CColourProfile finds them; one that cannot
// be used falls back to built-in sRGB (RGB) or the naive mapping (CMYK) and is reported once. The lcms
// transforms are built on first use after a change. Conversions are safe from any thread; setters are not
// meant to race with them.
#include "platform/kernel/RefCount.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

namespace OrvexGDI {

class CGDIColourTransform : public Kernel::CRefCount {
public:
    enum Quality { QualityFast = 1, QualityBest = 2 };

    CGDIColourTransform();
    ~CGDIColourTransform() override;

    // Spaces (profile names; empty = built-in sRGB for RGB, the naive mapping for CMYK)
    // The space the document's RGB values are in.
    void SetLogColSpaceRgb(const QString& name);
    // The space the document's CMYK values are in.
    void SetLogColSpaceCmyk(const QString& name);
    // The device: an RGB device shows colours (default sRGB); a CMYK device is where RGB goes for separations
    // (RGBToCMYK), instead of the document's CMYK space.
    void SetDestinationProfile(const QString& name, bool isCMYK);
    // A printer to proof on the RGB device: colours are shown as that printer would print them. Empty: none.
    void SetTargetProfile(const QString& name);
    // 1 fast, 2 best (other values count as best).
    void SetCT_Quality(int quality);
    const QString& GetRGBProfileName() const { return m_rgbName; }
    const QString& GetCMYKProfileName() const { return m_cmykName; }
    // The lcms profile handles (cmsHPROFILE) of the document's spaces: built-in sRGB when the RGB profile cannot
    // be used, null for the naive CMYK mapping. Valid while the transform lives and its settings stay.
    void* GetRGBProfile() const;
    void* GetCMYKProfile() const;

    // Colours
    // A document RGB value as the RGB device shows it.
    COLORREF TransformRGB(COLORREF rgb) const;
    // A document CMYK value (C << 24 | M << 16 | Y << 8 | K) as the RGB device shows it.
    COLORREF CMYKToRGB(DWORD cmyk) const;
    // A document RGB value in the CMYK device's space (the document's CMYK space without one).
    DWORD RGBToCMYK(COLORREF rgb) const;

    // Rows: count straight BGRA pixels (blue first in memory) from the document's RGB space to the RGB device;
    // alpha is kept. in and out may be the same row.
    void TransformRowBGRA(const std::uint8_t* in, std::uint8_t* out, int count) const;
    // count CMYK pixels (bytes C, M, Y, K, then a fifth byte when bytesPerPixel is 5) from the document's CMYK
    // space into the colour bytes of count BGRA pixels on the RGB device; the alpha bytes are left alone. False,
    // nothing written, without a usable CMYK profile (callers then keep the naive mapping).
    bool TransformCMYKRowToBGRA(const std::uint8_t* cmyk, int bytesPerPixel, std::uint8_t* bgra, int count) const;

private:
    struct Transforms;
    std::shared_ptr<const Transforms> GetTransforms() const;
    void Invalidate();

    QString m_rgbName;
    QString m_cmykName;
    QString m_deviceName;
    QString m_deviceCmykName;
    QString m_proofName;
    int m_quality = QualityBest;
    mutable std::mutex m_mutex;
    mutable std::shared_ptr<const Transforms> m_transforms;
};

} // namespace OrvexGDI

using OrvexGDI::CGDIColourTransform;
