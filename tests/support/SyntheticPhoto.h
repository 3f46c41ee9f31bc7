#pragma once
// The background cutter's fixture: a red disc on a noisy blue background, 24 bits (B, G, R), with a fixed noise so
// every run sees the same pixels. A pixel belongs to the disc when its centre lies within the radius.
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/SupportedFormat.h"

#include <algorithm>
#include <cstdint>

namespace SyntheticPhoto {

struct Disc {
    int width = 120;
    int height = 100;
    double cx = 60.0;
    double cy = 50.0;
    double radius = 30.0;
    int noise = 15;   // each blue channel varies within +-noise

    bool Inside(int x, int y) const
    {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        return dx * dx + dy * dy <= radius * radius;
    }
};

inline CPtr<OrvexGDI::CLtBitmap> RedDiscOnNoisyBlue(const Disc& disc = Disc(), int dpi = 96)
{
    CPtr<OrvexGDI::CLtBitmap> bitmap =
        OrvexGDI::CLtBitmap::Create(CSize(disc.width, disc.height), Kernel::SupportedFormat::BGR24);
    std::uint32_t seed = 12345;
    const auto jitter = [&seed, &disc] {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 16) % unsigned(2 * disc.noise + 1)) - disc.noise;
    };
    for (int y = 0; y < disc.height; ++y) {
        std::uint8_t* row = bitmap->GetRowData(y);
        for (int x = 0; x < disc.width; ++x) {
            std::uint8_t* p = row + 3 * x;
            if (disc.Inside(x, y)) {
                p[0] = 30, p[1] = 30, p[2] = 220;
                continue;
            }
            p[0] = std::uint8_t(std::clamp(200 + jitter(), 0, 255));
            p[1] = std::uint8_t(std::clamp(60 + jitter(), 0, 255));
            p[2] = std::uint8_t(std::clamp(40 + jitter(), 0, 255));
        }
    }
    bitmap->SetResolution(dpi, dpi);
    bitmap->MarkChanged();
    return bitmap;
}

} // namespace SyntheticPhoto
