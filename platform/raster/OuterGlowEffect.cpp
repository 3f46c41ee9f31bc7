#include "platform/raster/OuterGlowEffect.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/raster/LayerEffectPixels.h"

#include <algorithm>
#include <cmath>

COuterGlowEffect::COuterGlowEffect(double radius, int intensity, COLORREF colour)
    : CBlurredAlphaEffect(LayerEffectKind::OuterGlow)
{
    SetEnabled(true);
    SetRadius(radius);
    SetIntensity(intensity);
    SetColour(colour);
    SetOpacity(255);
}

std::unique_ptr<CLayerEffect> COuterGlowEffect::Clone() const
{
    return std::make_unique<COuterGlowEffect>(*this);
}

QImage COuterGlowEffect::RenderHalo(const OrvexGDI::CLtBitmap& source, const OrvexGDI::AbortFlag* abort) const
{
    const int width = source.GetWidth();
    const int height = source.GetHeight();
    if (width <= 0 || height <= 0 || !source.IsValid())
        return QImage();
    RasterPixels::Plane coverage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            coverage.At(x, y) = float(source.GetPixelARGB(x, y) >> 24) / 255.0f;
    RasterPixels::Plane glow = coverage;
    if (!RasterPixels::Blur(glow, GetRadius(), abort))
        return QImage();
    const float intensity = float(GetIntensity());
    const float opacity = float(GetOpacity()) / 255.0f;
    const COLORREF colour = GetColour();
    const QRgb rgb = qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    QImage halo(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(halo.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // 8-bit values as the halo is composed: glow alpha less the object's, never below 0.
            const int glowAlpha = int(std::lround(std::min(1.0f, glow.At(x, y) * intensity) * opacity * 255.0f));
            const int objectAlpha = int(std::lround(coverage.At(x, y) * 255.0f));
            const int alpha = std::max(0, glowAlpha - objectAlpha);
            row[x] = (rgb & 0x00FFFFFFu) | (QRgb(alpha) << 24);
        }
    }
    return halo;
}
