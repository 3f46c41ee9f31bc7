#include "view/BitmapBlend.h"

#include "platform/kernel/Verify.h"

namespace {

QRect BlendPlaneBounds(int width, int height)
{
    return QRect(0, 0, width, height);
}

} // namespace

bool BlendIntoPixels(const PixelPlane& destination, const ConstPixelPlane& source, const ConstPixelPlane* mask,
                     const QRect& rect, std::optional<COLORREF> colour)
{
    if (!OC_VERIFY(destination.bits && source.bits))
        return false;
    if (!OC_VERIFY(!colour || (mask && mask->bits)))
        return false;
    QRect area = rect.intersected(BlendPlaneBounds(destination.width, destination.height))
                     .intersected(BlendPlaneBounds(source.width, source.height));
    if (mask)
        area = area.intersected(BlendPlaneBounds(mask->width, mask->height));
    if (area.isEmpty())
        return true;

    std::uint8_t colourBytes[4] = {0, 0, 0, 0};
    if (colour) {
        colourBytes[0] = static_cast<std::uint8_t>((*colour >> 16) & 0xFF);
        colourBytes[1] = static_cast<std::uint8_t>((*colour >> 8) & 0xFF);
        colourBytes[2] = static_cast<std::uint8_t>(*colour & 0xFF);
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::uint8_t* d = destination.bits + static_cast<std::ptrdiff_t>(y) * destination.stride + area.left() * 4;
        const std::uint8_t* s = source.bits + static_cast<std::ptrdiff_t>(y) * source.stride + area.left() * 4;
        const std::uint8_t* m = mask ? mask->bits + static_cast<std::ptrdiff_t>(y) * mask->stride + area.left()
                                     : nullptr;
        for (int x = area.left(); x <= area.right(); ++x, d += 4, s += 4) {
            const int weight = m ? *m++ : 255;
            if (weight == 0)
                continue;
            const std::uint8_t* from = colour ? colourBytes : s;
            if (weight == 255) {
                for (int i = 0; i < 4; ++i)
                    d[i] = from[i];
                continue;
            }
            for (int i = 0; i < 3; ++i)
                d[i] = static_cast<std::uint8_t>(d[i] + (((from[i] - d[i]) * weight) >> 8));
        }
    }
    return true;
}
