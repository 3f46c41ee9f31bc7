/*
 * Sorts the pixels of a picture to their nearest palette colour and answers later lookups from the
 * stored result. GenerateIndexMap empties the member map first, fills a local one and moves it in
 * as its last step, so a failed call leaves no old indices behind. GetCurveIndex then reads that
 * map by row and column.
 */
#include "platform/trace/TraceCurveNotify.h"

#include "platform/gdi/LtBitmap.h"

#include <QImage>

#include <limits>

namespace {

// Pixels less opaque than this are left out of every colour.
constexpr int kTraceClearBelow = 128;

int ChannelDistance(int a, int b) { return (a - b) * (a - b); }

} // namespace

TraceCurveNotify::~TraceCurveNotify() = default;

bool TraceCurveNotify::GenerateIndexMap(const OrvexGDI::CLtBitmap& picture, const std::vector<std::uint32_t>& colours)
{
    m_indexMap = {};
    if (colours.empty())
        return false;
    // Rows are read as QRgb below, which needs a 32-bit format. ARGB32 is not premultiplied, so a
    // translucent pixel is compared by its full colour.
    const QImage image = picture.ToImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return false;
    TraceIndexMap map;
    map.width = image.width();
    map.height = image.height();
    map.indices.assign(size_t(map.width) * size_t(map.height), -1);
    for (int y = 0; y < map.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int* out = map.indices.data() + size_t(y) * size_t(map.width);
        for (int x = 0; x < map.width; ++x) {
            if (qAlpha(row[x]) < kTraceClearBelow)
                continue;
            int nearest = 0;
            int best = std::numeric_limits<int>::max();
            for (size_t i = 0; i < colours.size(); ++i) {
                const std::uint32_t c = colours[i];
                // A colour keeps red in its lowest byte, unlike QRgb. Pixel (250, 10, 0) against
                // 0x000000FF gives 25 + 100 + 0 = 125.
                const int distance = ChannelDistance(qRed(row[x]), int(c & 0xFF)) +
                                     ChannelDistance(qGreen(row[x]), int((c >> 8) & 0xFF)) +
                                     ChannelDistance(qBlue(row[x]), int((c >> 16) & 0xFF));
                if (distance < best) {
                    best = distance;
                    nearest = int(i);
                }
            }
            out[x] = nearest;
        }
    }
    m_indexMap = std::move(map);
    return true;
}

int TraceCurveNotify::GetCurveIndex(int x, int y) const
{
    // An empty map has width and height 0, so this check also catches lookups made before any
    // sorting.
    if (x < 0 || y < 0 || x >= m_indexMap.width || y >= m_indexMap.height)
        return -1;
    return m_indexMap.indices[size_t(y) * size_t(m_indexMap.width) + size_t(x)];
}
