#pragma once
// Writing animated GIF files (giflib): one palette per frame, a delay per frame, a loop count and 1-bit
// transparency.
#include <QByteArray>

#include <cstdint>
#include <vector>

namespace OrvexGDI::detail {

struct GifFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra;   // straight alpha, rows of width * 4 bytes, packed
    int delay = 0;                    // hundredths of a second
};

struct GifOptions {
    // Passes over the frames: 0 or less repeats for ever; 1 plays once (no loop extension).
    int passes = 0;
    // Palette entries per frame, 2..256; one of them is the transparent one when a frame has any.
    int maxColours = 256;
    // Pixels less than half opaque become transparent; otherwise every pixel is laid on the canvas colour.
    bool transparent = true;
    std::uint32_t canvas = 0xFFFFFF;   // 0xRRGGBB
};

// The pixel at or above half opacity keeps its colour; below it, it is transparent.
inline constexpr int kGifOpaqueFrom = 128;

// Encodes the frames, the screen as large as the largest; false (out untouched) for no frames, a frame whose
// pixels do not match its size, or a frame larger than a GIF can hold.
bool EncodeGif(const std::vector<GifFrame>& frames, const GifOptions& options, QByteArray& out);

} // namespace OrvexGDI::detail
