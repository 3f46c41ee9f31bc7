#pragma once
// Conversion of one row of any pixel format to and from straight (not premultiplied) BGRA bytes, the working
// form of every format conversion.
#include "platform/gdi/SupportedFormat.h"

#include <cstdint>

namespace OrvexGDI::detail {

using Kernel::SupportedFormat;

struct RowSource {
    SupportedFormat::Type format = SupportedFormat::None;
    const std::uint8_t* row = nullptr;
    const std::uint32_t* palette = nullptr;   // 0xAARRGGBB entries, for palette formats
    int paletteSize = 0;
    const std::uint8_t* alphaRow = nullptr;   // the alpha plane's row, for CMYKAPlane
};

// width pixels into dst (4 bytes each). Palette indexes past the palette read as opaque black.
void ReadRowBGRA(const RowSource& src, int width, std::uint8_t* dst);

// width pixels from src into a row of format (not a palette format). alphaRow receives alpha for CMYKAPlane.
void WriteRowBGRA(SupportedFormat::Type format, const std::uint8_t* src, int width, std::uint8_t* dst,
                  std::uint8_t* alphaRow);

// Palette index i of a packed row (1, 4 or 8 bits, most significant bits first) and its setter.
int GetPackedIndex(const std::uint8_t* row, int bpp, int x);
void SetPackedIndex(std::uint8_t* row, int bpp, int x, int index);

// Straight BGRA to premultiplied (Cairo's ARGB32 byte order on little-endian machines) and back.
void PremultiplyRow(const std::uint8_t* src, int width, std::uint8_t* dst);
void UnpremultiplyRow(const std::uint8_t* src, int width, std::uint8_t* dst);

// Naive conversions, used where no colour transform is installed.
void CmykToRgb(std::uint8_t c, std::uint8_t m, std::uint8_t y, std::uint8_t k, std::uint8_t rgb[3]);
void RgbToCmyk(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t cmyk[4]);

} // namespace OrvexGDI::detail
