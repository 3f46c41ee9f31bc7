#pragma once
// Palette reduction for 1-, 4- and 8-bit bitmaps.
#include <cstdint>
#include <vector>

namespace OrvexGDI::detail {

struct Palettised {
    std::vector<std::uint32_t> palette;   // 0xFFRRGGBB
    std::vector<std::uint8_t> indexes;    // one per pixel, row by row
};

// At most maxColours entries for width x height straight BGRA pixels (rows of width * 4 bytes, packed). When
// the picture has no more distinct colours than that, the palette holds them exactly; otherwise a median cut.
// Alpha is ignored.
Palettised MedianCut(const std::vector<std::uint8_t>& bgra, int width, int height, int maxColours);

} // namespace OrvexGDI::detail
