/*
 * Turns pictures into standalone FLV1 frames and back through FFmpeg. Open fixes the frame size
 * and prepares the codec, frame and packet that later Encode calls reuse; until it succeeds,
 * Encode returns empty bytes. Encode converts and scales a picture to planar YUV, then collects
 * the packets the codec gives. The decoder needs no opening call: its first Decode with bytes to
 * read sets up a codec that later calls share.
 */
#include "platform/video/FlvFrameEncoder.h"
#include "platform/video/VideoLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Even itself, so a side scaled down to the limit is not shortened by the rounding in
// FrameSizeFor.
constexpr int kMaxFrameSide = 4094;

struct EncoderFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct EncoderFrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct EncoderPacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct EncoderSwsFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

} // namespace

struct OCFlvFrameEncoder::Impl {
    std::unique_ptr<AVCodecContext, EncoderFree> codec;
    std::unique_ptr<AVFrame, EncoderFrameFree> frame;
    std::unique_ptr<AVPacket, EncoderPacketFree> packet;
    std::unique_ptr<SwsContext, EncoderSwsFree> sws;
    QSize swsFrom;
    // Counts encoded frames in units of the codec's time base, so each frame sent has a later
    // timestamp than the one before.
    int64_t pts = 0;
};

OCFlvFrameEncoder::OCFlvFrameEncoder() = default;
OCFlvFrameEncoder::~OCFlvFrameEncoder() = default;

QSize OCFlvFrameEncoder::FrameSizeFor(QSize picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    // The tighter side sets the scale, and 1.0 keeps small pictures from growing. A picture of
    // 8188 by 101 gets scale 0.5: the width becomes 4094, the height 50.5 rounds to 51 and
    // clearing the low bit makes it 50. A side that would end at 0 is raised to 2.
    const double scale = std::min({1.0, double(kMaxFrameSide) / picture.width(), double(kMaxFrameSide) / picture.height()});
    const int w = std::max(2, int(std::lround(picture.width() * scale)) & ~1);
    const int h = std::max(2, int(std::lround(picture.height() * scale)) & ~1);
    return QSize(w, h);
}

bool OCFlvFrameEncoder::Open(QSize pictureSize)
{
    OCQuietVideoLog();
    m_impl.reset();
    m_size = FrameSizeFor(pictureSize);
    if (m_size.isEmpty())
        return false;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_FLV1);
    if (!encoder)
        return false;
    // Built aside and moved into m_impl at the end, so a failure on the way leaves the encoder
    // closed, not half set up.
    auto impl = std::make_unique<Impl>();
    impl->codec.reset(avcodec_alloc_context3(encoder));
    if (!impl->codec)
        return false;
    AVCodecContext* c = impl->codec.get();
    c->width = m_size.width();
    c->height = m_size.height();
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = AVRational{1, 25};
    c->framerate = AVRational{25, 1};
    // Every frame a key frame at a fixed quality: a movie places them one by one.
    c->gop_size = 0;
    c->max_b_frames = 0;
    // This flag makes the codec use global_quality as a constant quantiser; FF_QP2LAMBDA converts
    // the quantiser 3 to the library's lambda units.
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->global_quality = FF_QP2LAMBDA * 3;
    if (avcodec_open2(c, encoder, nullptr) < 0)
        return false;
    impl->frame.reset(av_frame_alloc());
    impl->packet.reset(av_packet_alloc());
    if (!impl->frame || !impl->packet)
        return false;
    impl->frame->format = AV_PIX_FMT_YUV420P;
    impl->frame->width = c->width;
    impl->frame->height = c->height;
    // Allocates by the format and sides set above, so those must come first.
    if (av_frame_get_buffer(impl->frame.get(), 0) < 0)
        return false;
    m_impl = std::move(impl);
    return true;
}

QByteArray OCFlvFrameEncoder::Encode(const QImage& picture)
{
    if (!m_impl || picture.isNull())
        return {};
    // On a little-endian machine ARGB32 pixels lie in memory as B, G, R, A, which is the BGRA
    // layout the scaler is told to read.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // The scaler depends on the source size, so it is kept while pictures of one size follow each
    // other and rebuilt when the size changes.
    if (!m_impl->sws || m_impl->swsFrom != source.size()) {
        m_impl->sws.reset(sws_getContext(source.width(), source.height(), AV_PIX_FMT_BGRA, m_size.width(),
                                         m_size.height(), AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
        m_impl->swsFrom = source.size();
    }
    if (!m_impl->sws)
        return {};
    AVFrame* frame = m_impl->frame.get();
    // The codec may still hold a reference to the buffer from the previous call; this gives the
    // frame a buffer of its own before new pixels are written.
    if (av_frame_make_writable(frame) < 0)
        return {};
    const uint8_t* src[4] = {source.constBits(), nullptr, nullptr, nullptr};
    const int srcStride[4] = {static_cast<int>(source.bytesPerLine()), 0, 0, 0};
    sws_scale(m_impl->sws.get(), src, srcStride, 0, source.height(), frame->data, frame->linesize);
    frame->pts = m_impl->pts++;
    frame->pict_type = AV_PICTURE_TYPE_I;
    frame->quality = m_impl->codec->global_quality;
    if (avcodec_send_frame(m_impl->codec.get(), frame) < 0)
        return {};
    QByteArray bytes;
    AVPacket* packet = m_impl->packet.get();
    // Runs until the codec has no more output for now, which is the normal end and not a failure.
    while (avcodec_receive_packet(m_impl->codec.get(), packet) >= 0) {
        bytes.append(reinterpret_cast<const char*>(packet->data), packet->size);
        av_packet_unref(packet);
    }
    return bytes;
}

struct OCFlvFrameDecoder::Impl {
    std::unique_ptr<AVCodecContext, EncoderFree> codec;
    std::unique_ptr<AVFrame, EncoderFrameFree> frame;
    std::unique_ptr<AVPacket, EncoderPacketFree> packet;
};

OCFlvFrameDecoder::OCFlvFrameDecoder() = default;
OCFlvFrameDecoder::~OCFlvFrameDecoder() = default;

QImage OCFlvFrameDecoder::Decode(const QByteArray& bytes)
{
    OCQuietVideoLog();
    if (bytes.isEmpty())
        return {};
    if (!m_impl) {
        const AVCodec* decoder = avcodec_find_decoder(AV_CODEC_ID_FLV1);
        if (!decoder)
            return {};
        auto impl = std::make_unique<Impl>();
        impl->codec.reset(avcodec_alloc_context3(decoder));
        impl->frame.reset(av_frame_alloc());
        impl->packet.reset(av_packet_alloc());
        if (!impl->codec || !impl->frame || !impl->packet || avcodec_open2(impl->codec.get(), decoder, nullptr) < 0)
            return {};
        m_impl = std::move(impl);
    }
    AVPacket* packet = m_impl->packet.get();
    // The bytes are copied because FFmpeg decoders may read past the end of their input;
    // av_new_packet adds the zeroed padding they need.
    if (av_new_packet(packet, static_cast<int>(bytes.size())) < 0)
        return {};
    std::memcpy(packet->data, bytes.constData(), static_cast<size_t>(bytes.size()));
    const int sent = avcodec_send_packet(m_impl->codec.get(), packet);
    av_packet_unref(packet);
    if (sent < 0)
        return {};
    AVFrame* frame = m_impl->frame.get();
    if (avcodec_receive_frame(m_impl->codec.get(), frame) < 0)
        return {};
    QImage image;
    const int w = frame->width, h = frame->height;
    // The sides come from the decoded data, so they are checked before a picture is allocated. The
    // limit works out at 4096, two more than the encoder writes.
    if (w > 0 && h > 0 && w <= kMaxFrameSide + 2 && h <= kMaxFrameSide + 2) {
        std::unique_ptr<SwsContext, EncoderSwsFree> sws(sws_getContext(w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                                                                       AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        image = QImage(w, h, QImage::Format_ARGB32);
        if (sws && !image.isNull()) {
            uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
            const int dstStride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
            sws_scale(sws.get(), frame->data, frame->linesize, 0, h, dst, dstStride);
        } else {
            // A new QImage has undefined pixels, so without a scaler it is dropped and the caller
            // gets a null picture.
            image = QImage();
        }
    }
    av_frame_unref(frame);
    return image;
}
