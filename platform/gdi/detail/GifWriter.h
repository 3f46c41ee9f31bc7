#pragma once
// Writing animated GIF files (giflib): one palette per frame, a delay per frame, a loop count and 1-bit
// transparency.
#include <QByteArray>

#include <cstdint>
#include <memory>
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

// Writes a file one frame at a time, so that only one frame's pixels need be held apart from the caller's.
class GifEncoder {
public:
    // A screen of the size; nothing can be added when a side is not from 1 to 65535.
    GifEncoder(int width, int height, const GifOptions& options);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // False, and every later call too, for a frame whose pixels do not match its size or that is larger than
    // the screen, or when writing failed.
    bool AddFrame(const GifFrame& frame);
    // The whole file; false (out untouched) without frames or after a failure.
    bool Finish(QByteArray& out);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The frames as one file, the screen as large as the largest; false (out untouched) as for GifEncoder.
bool EncodeGif(const std::vector<GifFrame>& frames, const GifOptions& options, QByteArray& out);

} // namespace OrvexGDI::detail
