/*
 * Opens a movie with FFmpeg, describes its streams and returns the picture showing at a given
 * time. Open expands a compressed SWF into memory if needed, picks the video stream and its
 * decoder, and fills in the movie's details. GrabFrame seeks to a key frame, or reopens the input
 * if seeking fails, and decodes forward. Grabs share one format and codec context, so each moves
 * the read position and has to flush the codec before decoding.
 */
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
#include <cstring>

#include <QFile>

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

// Converts a decoded frame to 32-bit at its own size. A frame over the limit gives a null picture,
// not a smaller one.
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

// A compressed SWF movie expanded in memory: the libraries' own expansion drops the body's last piece.
// Bounded as our movie reader bounds it: 256 MB, and 16 times the file.
QByteArray ExpandedSwf(const QString& path)
{
    QFile file(path);
    // Peeking leaves the read position at 0, so readAll still gets the signature. An empty result
    // tells OpenInput to read the file by its path.
    if (!file.open(QIODevice::ReadOnly) || file.peek(3) != QByteArrayLiteral("CWS"))
        return {};
    const QByteArray bytes = file.readAll();
    // Eight header bytes and at least one byte of compressed body.
    if (bytes.size() < 9)
        return {};
    // The header holds the expanded movie's whole length, low byte first, with the 8 header bytes
    // counted in. Bytes 10 27 00 00 in hex mean 10000, which leaves a body of 9992; under the
    // bound below such a file must have at least 625 bytes.
    const quint32 length = quint32(uchar(bytes[4])) | quint32(uchar(bytes[5])) << 8 | quint32(uchar(bytes[6])) << 16
                           | quint32(uchar(bytes[7])) << 24;
    if (length < 8 || length > 256u * 1024 * 1024 || qint64(length) > qint64(bytes.size()) * 16)
        return {};
    const quint32 body = length - 8;
    QByteArray packed;
    packed.reserve(bytes.size() - 4);
    // qUncompress expects the expanded size as four bytes, high byte first, ahead of the zlib
    // data: 9992 goes in as 00 00 27 08 in hex.
    packed.append(char(body >> 24)).append(char(body >> 16)).append(char(body >> 8)).append(char(body));
    packed.append(bytes.constData() + 8, bytes.size() - 8);
    const QByteArray expanded = qUncompress(packed);
    if (expanded.isEmpty())
        return {};
    // The version byte and the length are carried over unchanged, since the length already
    // describes the expanded movie.
    return QByteArray("FWS", 3) + bytes.mid(3, 5) + expanded;
}

// The movie in memory and its read position, which stays between 0 and the data's size.
struct MemoryInput {
    QByteArray data;
    qint64 pos = 0;
};

int ReadMemoryInput(void* opaque, uint8_t* buffer, int size)
{
    auto* input = static_cast<MemoryInput*>(opaque);
    // Cut to what is left. At the end the callback has to report AVERROR_EOF, as FFmpeg does not
    // take 0 bytes for the end of the input.
    const qint64 n = std::min<qint64>(size, input->data.size() - input->pos);
    if (n <= 0)
        return AVERROR_EOF;
    std::memcpy(buffer, input->data.constData() + input->pos, static_cast<size_t>(n));
    input->pos += n;
    return static_cast<int>(n);
}

int64_t SeekMemoryInput(void* opaque, int64_t offset, int whence)
{
    auto* input = static_cast<MemoryInput*>(opaque);
    // A size query, not a move: the position stays where it was.
    if (whence & AVSEEK_SIZE)
        return input->data.size();
    whence &= ~AVSEEK_FORCE;
    // With 100 bytes, SEEK_END and offset -10 lead to 90. Landing exactly on the end is allowed; a
    // target outside the data returns -1 and leaves the position alone.
    const qint64 base = whence == SEEK_CUR ? input->pos : whence == SEEK_END ? input->data.size() : 0;
    const qint64 to = base + offset;
    if (to < 0 || to > input->data.size())
        return -1;
    input->pos = to;
    return to;
}

struct MemoryIoFree {
    void operator()(AVIOContext* io) const
    {
        // The buffer is freed through the context because FFmpeg may have replaced the one first
        // handed over, and avio_context_free does not free it.
        if (io)
            av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

} // namespace

// The state of one open movie. The path and the expanded data are kept after opening so that
// Reopen can start again without expanding the file anew.
struct OCMovieDecoder::Impl {
    // Declared first, so that they outlive the format reading them.
    MemoryInput memory;
    std::unique_ptr<AVIOContext, MemoryIoFree> io;
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecCloser> codec;
    int stream = -1;
    QString path;

    // Opens the file (or its expanded movie) at its start.
    bool OpenInput()
    {
        // The format goes before the input it reads through.
        format.reset();
        io.reset();
        AVFormatContext* fresh = avformat_alloc_context();
        if (!fresh)
            return false;
        if (!memory.data.isEmpty()) {
            memory.pos = 0;
            constexpr int kIoBuffer = 64 * 1024;
            auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBuffer));
            io.reset(buffer ? avio_alloc_context(buffer, kIoBuffer, 0, &memory, ReadMemoryInput, nullptr, SeekMemoryInput)
                            : nullptr);
            if (!io) {
                // Without a context nothing owns the buffer or the fresh format yet, so both are
                // freed by hand; av_free accepts null.
                av_free(buffer);
                avformat_free_context(fresh);
                return false;
            }
            fresh->pb = io.get();
            // Marks the input as the caller's, so closing the format leaves it to the io member.
            fresh->flags |= AVFMT_FLAG_CUSTOM_IO;
        }
        // On failure avformat_open_input frees the context it was given, so there is nothing to
        // release here.
        if (avformat_open_input(&fresh, memory.data.isEmpty() ? path.toUtf8().constData() : nullptr, nullptr, nullptr) < 0)
            return false;
        // Owned from here on, so a failed stream probe still gets the format closed later.
        format.reset(fresh);
        return avformat_find_stream_info(fresh, nullptr) >= 0;
    }

    // Opens the file afresh at its start, for containers that cannot seek.
    bool Reopen()
    {
        // Read before OpenInput destroys the old format. The codec context outlives the reopening,
        // so the same index must again hold a stream of the same codec.
        const AVCodecID codecId = format->streams[stream]->codecpar->codec_id;
        if (!OpenInput())
            return false;
        return stream < static_cast<int>(format->nb_streams) && format->streams[stream]->codecpar->codec_id == codecId;
    }
};

OCMovieDecoder::OCMovieDecoder() = default;
OCMovieDecoder::~OCMovieDecoder() = default;

bool OCMovieDecoder::IsOpen() const { return m_impl && m_impl->codec; }

bool OCMovieDecoder::Open(const QString& path)
{
    OCQuietVideoLog();
    m_impl.reset();
    m_info = OCMovieInfo();
    // Kept local until everything has opened; a failure leaves the decoder closed with default
    // information.
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->memory.data = ExpandedSwf(path);
    if (!impl->OpenInput())
        return false;
    AVFormatContext* format = impl->format.get();
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    // A SWF movie's still pictures come as streams of their own (negative ids): its video is the stream a
    // video stream tag defines.
    if (format->iformat && std::strcmp(format->iformat->name, "swf") == 0) {
        impl->stream = -1;
        decoder = nullptr;
        for (unsigned i = 0; i < format->nb_streams && impl->stream < 0; ++i) {
            const AVStream* each = format->streams[i];
            if (each->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && each->id >= 0) {
                impl->stream = static_cast<int>(i);
                decoder = avcodec_find_decoder(each->codecpar->codec_id);
            }
        }
    }
    // A SWF that holds nothing but still pictures ends here, as the loop above found no stream.
    if (impl->stream < 0 || !decoder)
        return false;
    AVStream* stream = format->streams[impl->stream];
    impl->codec.reset(avcodec_alloc_context3(decoder));
    if (!impl->codec || avcodec_parameters_to_context(impl->codec.get(), stream->codecpar) < 0
        || avcodec_open2(impl->codec.get(), decoder, nullptr) < 0)
        return false;

    OCMovieInfo info;
    // The container's duration is in microseconds, so 2500000 becomes 2500 ms. Without one the
    // video stream's own duration is converted from its time base, and both are capped to fit an
    // int.
    if (format->duration > 0 && format->duration != AV_NOPTS_VALUE)
        info.durationMs = static_cast<int>(std::min<int64_t>(format->duration / (AV_TIME_BASE / 1000), INT32_MAX));
    else if (stream->duration > 0)
        info.durationMs = static_cast<int>(
            std::min<int64_t>(av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000}), INT32_MAX));
    const AVRational rate = av_guess_frame_rate(format, stream, nullptr);
    info.frameRate = (rate.num > 0 && rate.den > 0) ? av_q2d(rate) : kDefaultFrameRate;
    // Written as a negation so that a rate that is not a number also falls back to the default.
    if (!(info.frameRate > 0.0))
        info.frameRate = kDefaultFrameRate;
    info.width = stream->codecpar->width;
    info.height = stream->codecpar->height;
    info.videoCodec = QString::fromLatin1(avcodec_get_name(stream->codecpar->codec_id));
    // Audio is described but not decoded, and a movie without it still opens.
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

// Returns the last frame at or before the time. For a time past the end that is the movie's last
// frame; for one before the first decoded frame it is that first frame.
QImage OCMovieDecoder::GrabFrame(int ms)
{
    if (!IsOpen())
        return QImage();
    AVFormatContext* format = m_impl->format.get();
    AVCodecContext* codec = m_impl->codec.get();
    AVStream* stream = format->streams[m_impl->stream];
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // The time is counted from the stream's start, in the stream's units. With a time base of
    // 1/90000 and a start of 1500, 1000 ms gives 90000 + 1500 = 91500. Rounding down keeps the
    // target from passing the requested time, and negative times count as 0.
    const int64_t target = start + av_rescale_q_rnd(std::max(ms, 0), AVRational{1, 1000}, stream->time_base,
                                                      AV_ROUND_DOWN);
    // The key frame at or before the time, then decoding forward to the frame showing at it.
    if (av_seek_frame(format, m_impl->stream, target, AVSEEK_FLAG_BACKWARD) < 0
        && av_seek_frame(format, m_impl->stream, start, AVSEEK_FLAG_BACKWARD) < 0) {
        // A container that cannot seek is read again from its start.
        if (!m_impl->Reopen())
            return QImage();
        // Reopen destroyed the old format and its streams, so both pointers must be fetched again.
        format = m_impl->format.get();
        stream = format->streams[m_impl->stream];
    }
    // Drops frames left from an earlier grab and ends its draining; a codec that was drained takes
    // no new packets until it is flushed.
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
                // A null packet tells the codec that the input is over, so that it hands out the
                // frames it still holds back.
                avcodec_send_packet(codec, nullptr);
            } else {
                const bool ours = packet->stream_index == m_impl->stream;
                if (ours)
                    avcodec_send_packet(codec, packet.get());
                av_packet_unref(packet.get());
                // A packet of another stream gave the codec nothing new, so there is no frame to
                // ask for.
                if (!ours)
                    continue;
            }
        }
        for (;;) {
            const int got = avcodec_receive_frame(codec, frame.get());
            if (got == AVERROR_EOF)
                return best ? ToImage(best.get()) : QImage();
            // Usually the codec wants more input, so the outer loop reads the next packet.
            if (got < 0)
                break;
            const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp
                                                                                : frame->pts;
            // With frames at 0, 40 and 80 and a target of 60, the frame at 40 is held when 80
            // arrives, and 40 is returned.
            if (pts != AV_NOPTS_VALUE && pts > target && best)
                return ToImage(best.get());
            // The clone shares the pixel buffers by reference, so holding each candidate costs no
            // copy of the picture. A frame without a timestamp replaces the candidate but cannot
            // end the search.
            best.reset(av_frame_clone(frame.get()));
            av_frame_unref(frame.get());
            // Still here with a later frame means that no earlier one was held, so this frame is
            // the closest there is.
            if (pts != AV_NOPTS_VALUE && pts > target)
                return best ? ToImage(best.get()) : QImage();
        }
        // While draining no further input can come, so an error other than the end must stop the
        // loop too.
        if (draining)
            return best ? ToImage(best.get()) : QImage();
    }
}

bool OCMovieDecoder::ReadInfo(const QString& path, OCMovieInfo& info)
{
    OCMovieDecoder decoder;
    if (!decoder.Open(path))
        return false;
    // Written after a successful open, so a failure leaves the caller's info as it was.
    info = decoder.GetInfo();
    return true;
}
