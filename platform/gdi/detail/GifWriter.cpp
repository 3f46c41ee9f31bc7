/*
 * Turns straight-alpha BGRA frames into an animated GIF held in memory. Each frame is checked,
 * reduced to a palette of its own through MedianCut, then written as a graphic control extension,
 * an image descriptor with that palette and the pixel rows. giflib hands the bytes to
 * AppendOutput, which gathers them in the encoder's state. The constructor writes the header and
 * the loop count, so frames come after it and Finish comes last. One failure flag in the state
 * ends the whole encoding, since the stream may already hold part of a frame.
 */
#include "platform/gdi/detail/GifWriter.h"

#include "platform/gdi/detail/MedianCut.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>

namespace OrvexGDI::detail {

namespace {

constexpr int kGifLargestSide = 65535;
// Disposal methods of the graphic control extension.
constexpr int kDisposeKeep = 1;
constexpr int kDisposeToBackground = 2;

// One frame reduced to a palette: indexes row by row, and the index that stands for transparency (-1: none).
struct IndexedFrame {
    std::vector<GifColorType> colours;
    std::vector<GifPixelType> indexes;
    int transparentIndex = -1;
};

// Blends one channel onto the canvas; adding 127 before the division rounds to the nearest value.
// Colour 200 at alpha 128 on canvas 255 gives (25600 + 32385 + 127) / 255 = 227.
std::uint8_t Over(int colour, int alpha, int canvas)
{
    return static_cast<std::uint8_t>((colour * alpha + canvas * (255 - alpha) + 127) / 255);
}

IndexedFrame Reduce(const GifFrame& frame, const GifOptions& options)
{
    const size_t pixels = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
    // Blue, green, red: the channel order of a BGRA pixel, so that canvas[c] belongs to p[c].
    const int canvas[3] = {int(options.canvas & 0xFF), int((options.canvas >> 8) & 0xFF), int((options.canvas >> 16) & 0xFF)};
    // The pixels that keep a colour, packed, so that the palette is made of them alone.
    std::vector<std::uint8_t> shown;
    shown.reserve(pixels * 4);
    std::vector<bool> clear(pixels, false);
    for (size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &frame.bgra[4 * i];
        if (options.transparent && p[3] < kGifOpaqueFrom) {
            clear[i] = true;
            continue;
        }
        for (int c = 0; c < 3; ++c)
            shown.push_back(options.transparent ? p[c] : Over(p[c], p[3], canvas[c]));
        shown.push_back(255);
    }
    const bool anyClear = shown.size() / 4 < pixels;
    // The transparent entry takes one place of the limit: 256 leaves 255 colours when a pixel is
    // clear, so its index still fits in a byte.
    const int colours = std::clamp(options.maxColours, 2, 256) - (anyClear ? 1 : 0);
    // The kept pixels go in as a single row, because without the clear ones they no longer form a
    // rectangle. When every pixel is clear the row is empty and so is the palette.
    const Palettised reduced = MedianCut(shown, static_cast<int>(shown.size() / 4), 1, colours);

    IndexedFrame out;
    for (const std::uint32_t rgb : reduced.palette)
        out.colours.push_back({static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8), static_cast<GifByteType>(rgb)});
    if (anyClear) {
        out.transparentIndex = static_cast<int>(out.colours.size());
        out.colours.push_back({0, 0, 0});
    }
    // A colour map holds a power of two entries, at least two.
    size_t mapSize = 2;
    // Five colours, for instance, grow the map through 2 and 4 to 8. No pixel refers to the black
    // entries that fill it up.
    while (mapSize < out.colours.size())
        mapSize *= 2;
    out.colours.resize(mapSize, GifColorType{0, 0, 0});

    out.indexes.resize(pixels);
    // The reduced indexes cover the kept pixels only, in picture order, so this position moves on
    // only at a pixel that is not clear.
    size_t next = 0;
    for (size_t i = 0; i < pixels; ++i)
        out.indexes[i] = clear[i] ? static_cast<GifPixelType>(out.transparentIndex) : reduced.indexes[next++];
    return out;
}

int AppendOutput(GifFileType* gif, const GifByteType* bytes, int length)
{
    // UserData is the byte array given to EGifOpen. Returning the full length tells giflib that
    // the write succeeded.
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
using GifWriterHandle = std::unique_ptr<GifFileType, GifCloser>;

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// The application extension that makes viewers repeat the frames; count 0 repeats for ever.
bool PutLoop(GifFileType* gif, int repeats)
{
    static const char kNetscape[] = "NETSCAPE2.0";
    // Sub-block number 1, then the count with its low byte first: 299 repeats (0x012B) become 1,
    // 0x2B, 0x01.
    const std::array<GifByteType, 3> data{1, static_cast<GifByteType>(repeats & 0xFF), static_cast<GifByteType>((repeats >> 8) & 0xFF)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kNetscape) == GIF_OK &&
           EGifPutExtensionBlock(gif, static_cast<int>(data.size()), data.data()) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const GifFrame& frame, const GifOptions& options)
{
    IndexedFrame indexed = Reduce(frame, options);
    GraphicsControlBlock control{};
    // With transparency each frame is cleared before the next is drawn, otherwise the old picture
    // would show through the new one's clear pixels.
    control.DisposalMode = options.transparent ? kDisposeToBackground : kDisposeKeep;
    control.UserInputFlag = false;
    control.DelayTime = std::clamp(frame.delay, 0, 65535);
    control.TransparentColor = indexed.transparentIndex >= 0 ? indexed.transparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    // The control extension applies to the image that follows it, so it has to be written before
    // the image descriptor.
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK)
        return false;

    const std::unique_ptr<ColorMapObject, MapDeleter> map(
        GifMakeMapObject(static_cast<int>(indexed.colours.size()), indexed.colours.data()));
    if (!map || EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, map.get()) != GIF_OK)
        return false;
    for (int y = 0; y < frame.height; ++y) {
        GifPixelType* row = indexed.indexes.data() + static_cast<size_t>(y) * static_cast<size_t>(frame.width);
        if (EGifPutLine(gif, row, frame.width) != GIF_OK)
            return false;
    }
    return true;
}

bool IsWritable(const GifFrame& frame, int width, int height)
{
    // The sides are tested for being positive first, so the casts to an unsigned type cannot turn
    // a negative side into a huge one. Reduce relies on the exact buffer size, as it reads four
    // bytes for every pixel.
    return frame.width > 0 && frame.height > 0 && frame.width <= width && frame.height <= height &&
           frame.bgra.size() == static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4;
}

} // namespace

struct GifEncoder::State {
    // Declared before the handle so that it is destroyed after it: closing an unfinished file
    // still appends bytes here.
    QByteArray bytes;
    GifWriterHandle gif;
    GifOptions options;
    int width = 0;
    int height = 0;
    int frames = 0;
    bool failed = false;
};

GifEncoder::GifEncoder(int width, int height, const GifOptions& options) : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.options = options;
    s.width = width;
    s.height = height;
    s.failed = width < 1 || height < 1 || width > kGifLargestSide || height > kGifLargestSide;
    if (s.failed)
        return;
    int error = 0;
    s.gif.reset(EGifOpen(&s.bytes, &AppendOutput, &error));
    s.failed = !s.gif;
    if (s.failed)
        return;
    // Has to come before the screen descriptor, which writes the signature. The extensions for
    // delay, transparency and looping belong to GIF89a.
    EGifSetGifVersion(s.gif.get(), true);
    // No global colour map is written, as each frame brings its own. The extension counts repeats
    // after the first pass: 3 passes store 2, while 0 or less is clamped to 0, which means for
    // ever.
    s.failed = EGifPutScreenDesc(s.gif.get(), width, height, 8, 0, nullptr) != GIF_OK ||
               (options.passes != 1 && !PutLoop(s.gif.get(), std::clamp(options.passes - 1, 0, 65535)));
}

GifEncoder::~GifEncoder() = default;

bool GifEncoder::AddFrame(const GifFrame& frame)
{
    State& s = *m_state;
    // The order matters: after a failed constructor the handle may be null, and the failure flag
    // stops the test before PutFrame uses it.
    if (s.failed || !IsWritable(frame, s.width, s.height) || !PutFrame(s.gif.get(), frame, s.options)) {
        s.failed = true;
        return false;
    }
    ++s.frames;
    return true;
}

bool GifEncoder::Finish(QByteArray& out)
{
    State& s = *m_state;
    if (s.failed || s.frames == 0)
        return false;
    s.failed = true;   // one file per encoder
    // Closing writes the trailer.
    int error = 0;
    // The handle is released, not reset, so that the result of closing can be checked and the
    // deleter does not close the file again. The bytes are complete only after this call.
    if (EGifCloseFile(s.gif.release(), &error) != GIF_OK)
        return false;
    out = std::move(s.bytes);
    return true;
}

bool EncodeGif(const std::vector<GifFrame>& frames, const GifOptions& options, QByteArray& out)
{
    int width = 0, height = 0;
    for (const GifFrame& frame : frames) {
        width = std::max(width, frame.width);
        height = std::max(height, frame.height);
    }
    // An empty list gives a 0 x 0 screen, which the encoder refuses, so Finish returns false.
    GifEncoder encoder(width, height, options);
    for (const GifFrame& frame : frames) {
        if (!encoder.AddFrame(frame))
            return false;
    }
    return encoder.Finish(out);
}

} // namespace OrvexGDI::detail
