#include "platform/gdi/detail/JpegXr.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Compiled outside the unity build: these headers define min, max and other macros.
#include <JXRGlue.h>
#undef min
#undef max

namespace OrvexGDI::detail {

namespace {

// Pictures larger than this are refused before any buffer is made for them (the filter manager's limit is
// lower; this guards the arithmetic).
constexpr long long kJpegXrMaxPixels = 1LL << 28;

// The memory stream does not tell how much the encoder wrote; each encode on a thread tracks the furthest byte.
thread_local size_t tlJpegXrWritten = 0;
thread_local ERR (*tlJpegXrWrite)(WMPStream*, const void*, size_t) = nullptr;

ERR TrackedJpegXrWrite(WMPStream* stream, const void* bytes, size_t count)
{
    const ERR err = tlJpegXrWrite(stream, bytes, count);
    tlJpegXrWritten = std::max(tlJpegXrWritten, stream->state.buf.cbCur);
    return err;
}

struct JpegXrStreamCloser {
    void operator()(WMPStream* stream) const
    {
        if (stream)
            stream->Close(&stream);
    }
};
using JpegXrStream = std::unique_ptr<WMPStream, JpegXrStreamCloser>;

struct JpegXrDecoderCloser {
    void operator()(PKImageDecode* decoder) const
    {
        if (decoder)
            decoder->Release(&decoder);
    }
};
using JpegXrDecoder = std::unique_ptr<PKImageDecode, JpegXrDecoderCloser>;

struct JpegXrConverterCloser {
    void operator()(PKFormatConverter* converter) const
    {
        if (converter)
            converter->Release(&converter);
    }
};

// A decoder over the bytes (which must outlive it) with its size read; null when the header is not JPEG XR.
JpegXrDecoder OpenJpegXr(QByteArray& bytes, JpegXrStream& stream, QSize& size)
{
    if (!LooksLikeJpegXr(bytes))
        return nullptr;
    WMPStream* raw = nullptr;
    if (CreateWS_Memory(&raw, bytes.data(), static_cast<size_t>(bytes.size())) < 0)
        return nullptr;
    stream.reset(raw);
    PKImageDecode* decoder = nullptr;
    if (PKImageDecode_Create_WMP(&decoder) < 0)
        return nullptr;
    JpegXrDecoder owned(decoder);
    if (decoder->Initialize(decoder, raw) < 0)
        return nullptr;
    // Alpha is stored as a plane of its own; the decoder reads it only when told.
    decoder->WMP.wmiSCP.uAlphaMode = decoder->WMP.bHasAlpha ? 2 : 0;
    I32 width = 0, height = 0;
    if (decoder->GetSize(decoder, &width, &height) < 0 || width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > kJpegXrMaxPixels)
        return nullptr;
    size = QSize(width, height);
    return owned;
}

} // namespace

bool LooksLikeJpegXr(const QByteArray& data)
{
    // "II", 0xBC, then the format version.
    return data.size() >= 8 && data[0] == 'I' && data[1] == 'I' && static_cast<unsigned char>(data[2]) == 0xBC &&
           static_cast<unsigned char>(data[3]) <= 1;
}

QSize ReadJpegXrSize(const QByteArray& data)
{
    QByteArray bytes = data;
    JpegXrStream stream;
    QSize size;
    const JpegXrDecoder decoder = OpenJpegXr(bytes, stream, size);
    return decoder ? size : QSize();
}

QImage DecodeJpegXr(const QByteArray& data)
{
    QByteArray bytes = data;
    bytes.detach();
    JpegXrStream stream;
    QSize size;
    const JpegXrDecoder decoder = OpenJpegXr(bytes, stream, size);
    if (!decoder)
        return {};
    PKFormatConverter* rawConverter = nullptr;
    if (PKCodecFactory_CreateFormatConverter(&rawConverter) < 0)
        return {};
    const std::unique_ptr<PKFormatConverter, JpegXrConverterCloser> converter(rawConverter);
    if (converter->Initialize(converter.get(), decoder.get(), nullptr, GUID_PKPixelFormat32bppBGRA) < 0)
        return {};
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const PKRect rect{0, 0, size.width(), size.height()};
    if (converter->Copy(converter.get(), &rect, image.bits(), static_cast<U32>(image.bytesPerLine())) < 0)
        return {};
    if (!decoder->WMP.bHasAlpha) {
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] |= 0xFF000000u;
        }
    }
    return image;
}

namespace {

// Index 1 keeps every pixel; larger indexes quantise more. The codec's indexes past about 80 quantise even a
// flat area's mean away (at 180 every colour came back mid grey, at 140 a cream came back orange), so quality
// 1..100 spans only the indexes that keep a colour, from 81 down to 2.
U8 JpegXrQuantiserIndex(int quality)
{
    if (quality < 1 || quality > 100)
        return 1;
    return static_cast<U8>(1 + (100 - quality) * 4 / 5);
}

bool EncodeJpegXrInto(const QImage& image, std::vector<unsigned char>& buffer, int quality, size_t& written)
{
    WMPStream* raw = nullptr;
    if (CreateWS_Memory(&raw, buffer.data(), buffer.size()) < 0)
        return false;
    tlJpegXrWrite = raw->Write;
    raw->Write = TrackedJpegXrWrite;
    tlJpegXrWritten = 0;
    PKImageEncode* encoder = nullptr;
    if (PKImageEncode_Create_WMP(&encoder) < 0) {
        raw->Close(&raw);
        return false;
    }
    CWMIStrCodecParam params;
    std::memset(&params, 0, sizeof params);
    params.bVerbose = FALSE;
    params.cfColorFormat = YUV_444;
    params.bdBitDepth = BD_LONG;
    params.bfBitstreamFormat = FREQUENCY;
    params.bProgressiveMode = TRUE;
    params.olOverlap = OL_ONE;
    params.sbSubband = SB_ALL;
    params.uAlphaMode = 2;
    params.uiDefaultQPIndex = JpegXrQuantiserIndex(quality);
    bool ok = encoder->Initialize(encoder, raw, &params, sizeof params) >= 0;
    // Once the encoder holds the stream it closes it on release.
    if (encoder->pStream != raw)
        raw->Close(&raw);
    if (ok) {
        encoder->WMP.wmiSCP_Alpha.uiDefaultQPIndex = 1;
        const float dpiX = image.dotsPerMeterX() > 0 ? static_cast<float>(image.dotsPerMeterX() * 0.0254) : 96.f;
        const float dpiY = image.dotsPerMeterY() > 0 ? static_cast<float>(image.dotsPerMeterY() * 0.0254) : 96.f;
        ok = encoder->SetPixelFormat(encoder, GUID_PKPixelFormat32bppBGRA) >= 0 &&
             encoder->SetSize(encoder, image.width(), image.height()) >= 0 &&
             encoder->SetResolution(encoder, dpiX, dpiY) >= 0 &&
             encoder->WritePixels(encoder, static_cast<U32>(image.height()), const_cast<U8*>(image.constBits()),
                                  static_cast<U32>(image.bytesPerLine())) >= 0;
    }
    // Releasing writes the alpha plane and the index table.
    ok = encoder->Release(&encoder) >= 0 && ok;
    written = tlJpegXrWritten;
    return ok && written > 0 && written <= buffer.size();
}

} // namespace

bool EncodeJpegXr(const QImage& source, QByteArray& out, int quality)
{
    if (source.isNull() || static_cast<long long>(source.width()) * source.height() > kJpegXrMaxPixels)
        return false;
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    // A buffer of the raw size usually holds the encoded picture; a picture that does not fit gets more room.
    size_t capacity = static_cast<size_t>(image.width()) * image.height() * 4 + 65536;
    for (int attempt = 0; attempt < 3; ++attempt, capacity *= 2) {
        std::vector<unsigned char> buffer(capacity);
        size_t written = 0;
        if (EncodeJpegXrInto(image, buffer, quality, written)) {
            out = QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(written));
            return true;
        }
    }
    return false;
}

} // namespace OrvexGDI::detail
