#include "platform/video/MovieDecoder.h"
#include "platform/video/VideoLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdint>

namespace {

struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

// Movies of any size are read; their pictures are bounded like every picture the program makes.
constexpr int kMaxGrabSide = 8192;

QImage ToImage(const AVFrame* frame)
{
    const int w = frame->width;
    const int h = frame->height;
    if (w <= 0 || h <= 0 || w > kMaxGrabSide || h > kMaxGrabSide)
        return QImage();
    SwsContext* sws = sws_getContext(w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_BGRA,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws)
        return QImage();
    QImage image(w, h, QImage::Format_ARGB32);
    if (image.isNull()) {
        sws_freeContext(sws);
        return QImage();
    }
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, h, dst, dstStride);
    sws_freeContext(sws);
    return image;
}

} // namespace

struct OCMovieDecoder::Impl {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecCloser> codec;
    int stream = -1;
};

OCMovieDecoder::OCMovieDecoder() = default;
OCMovieDecoder::~OCMovieDecoder() = default;

bool OCMovieDecoder::IsOpen() const { return m_impl && m_impl->codec; }

bool OCMovieDecoder::Open(const QString& path)
{
    OCQuietVideoLog();
    m_impl.reset();
    m_info = OCMovieInfo();
    auto impl = std::make_unique<Impl>();
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    impl->format.reset(format);
    if (avformat_find_stream_info(format, nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder)
        return false;
    AVStream* stream = format->streams[impl->stream];
    impl->codec.reset(avcodec_alloc_context3(decoder));
    if (!impl->codec || avcodec_parameters_to_context(impl->codec.get(), stream->codecpar) < 0
        || avcodec_open2(impl->codec.get(), decoder, nullptr) < 0)
        return false;

    OCMovieInfo info;
    if (format->duration > 0 && format->duration != AV_NOPTS_VALUE)
        info.durationMs = static_cast<int>(std::min<int64_t>(format->duration / (AV_TIME_BASE / 1000), INT32_MAX));
    else if (stream->duration > 0)
        info.durationMs = static_cast<int>(
            std::min<int64_t>(av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000}), INT32_MAX));
    const AVRational rate = av_guess_frame_rate(format, stream, nullptr);
    info.frameRate = (rate.num > 0 && rate.den > 0) ? av_q2d(rate) : kDefaultFrameRate;
    if (!(info.frameRate > 0.0))
        info.frameRate = kDefaultFrameRate;
    info.width = stream->codecpar->width;
    info.height = stream->codecpar->height;
    info.videoCodec = QString::fromLatin1(avcodec_get_name(stream->codecpar->codec_id));
    const int audio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audio >= 0) {
        const AVCodecParameters* par = format->streams[audio]->codecpar;
        info.audioCodec = QString::fromLatin1(avcodec_get_name(par->codec_id));
        info.audioSampleRate = par->sample_rate;
    }
    m_info = info;
    m_impl = std::move(impl);
    return true;
}

QImage OCMovieDecoder::GrabFrame(int ms)
{
    if (!IsOpen())
        return QImage();
    AVFormatContext* format = m_impl->format.get();
    AVCodecContext* codec = m_impl->codec.get();
    AVStream* stream = format->streams[m_impl->stream];
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const int64_t target = start + av_rescale_q_rnd(std::max(ms, 0), AVRational{1, 1000}, stream->time_base,
                                                      AV_ROUND_DOWN);
    // The key frame at or before the time, then decoding forward to the frame showing at it.
    if (av_seek_frame(format, m_impl->stream, target, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(format, m_impl->stream, start, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(codec);

    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    FramePtr best;
    if (!packet || !frame)
        return QImage();
    bool draining = false;
    for (;;) {
        if (!draining) {
            const int read = av_read_frame(format, packet.get());
            if (read < 0) {
                draining = true;
                avcodec_send_packet(codec, nullptr);
            } else {
                const bool ours = packet->stream_index == m_impl->stream;
                if (ours)
                    avcodec_send_packet(codec, packet.get());
                av_packet_unref(packet.get());
                if (!ours)
                    continue;
            }
        }
        for (;;) {
            const int got = avcodec_receive_frame(codec, frame.get());
            if (got == AVERROR_EOF)
                return best ? ToImage(best.get()) : QImage();
            if (got < 0)
                break;
            const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp
                                                                                : frame->pts;
            if (pts != AV_NOPTS_VALUE && pts > target && best)
                return ToImage(best.get());
            best.reset(av_frame_clone(frame.get()));
            av_frame_unref(frame.get());
            if (pts != AV_NOPTS_VALUE && pts > target)
                return best ? ToImage(best.get()) : QImage();
        }
        if (draining)
            return best ? ToImage(best.get()) : QImage();
    }
}

bool OCMovieDecoder::ReadInfo(const QString& path, OCMovieInfo& info)
{
    OCMovieDecoder decoder;
    if (!decoder.Open(path))
        return false;
    info = decoder.GetInfo();
    return true;
}
