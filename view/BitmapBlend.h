#pragma once
// Blending one 32-bit picture into another through an 8-bit mask, as the view composites its layers. Pixels are
// four bytes: blue, green, red, and a fourth byte that a full mask value copies and a partial one keeps.
#include "platform/win/WinTypes.h"

#include <QRect>

#include <cstdint>
#include <optional>

// Rows of pixels not owned by the plane; width and height bound every access.
struct PixelPlane {
    std::uint8_t* bits = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

struct ConstPixelPlane {
    const std::uint8_t* bits = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

// For every pixel of rect (clipped to all three planes) with mask value m (255 without a mask): 0 keeps the
// destination; 255 copies the source pixel, or with a colour writes blue, green, red and a zero fourth byte;
// otherwise each colour byte moves towards the source (or colour) by m/256 and the fourth byte stays. A colour
// needs a mask: without one, or without destination or source, nothing happens and false comes back.
bool BlendIntoPixels(const PixelPlane& destination, const ConstPixelPlane& source, const ConstPixelPlane* mask,
                     const QRect& rect, std::optional<COLORREF> colour = std::nullopt);
