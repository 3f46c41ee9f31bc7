/*
 * Encodes a short AVI whose pictures carry their own frame number as black and white bars, and
 * reads that number back from a decoded picture. Write opens the encoders, adds their streams,
 * writes the header, then paints and encodes picture by picture through Drain, which moves
 * finished packets into the file. The encoders must be flushed before the trailer. PaintIndex and
 * ReadFrameIndex share no code, so a change to the bar layout in one must be made in the other.
 */
#include "support/TestMovie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <memory>

namespace {

struct OutFree {
    void operator()(AVFormatContext* c) const
    {
        // avformat_free_context does not close the file, so that comes first; pb is still null
        // when Write gave up before opening it.
        if (c && c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
struct EncFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrmFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PktFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using Enc = std::unique_ptr<AVCodecContext, EncFree>;

// Sends one frame, or null to flush, then writes whatever packets are ready. An encoder may hold a
// frame back, so no packet yet (EAGAIN) counts as success, as does the end of a flush.
bool Drain(AVFormatContext* out, AVCodecContext* enc, AVStream* stream, AVFrame* frame)
{
    if (avcodec_send_frame(enc, frame) < 0)
        return false;
    std::unique_ptr<AVPacket, PktFree> packet(av_packet_alloc());
    for (;;) {
        const int got = avcodec_receive_packet(enc, packet.get());
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return false;
        // Writing the header may change a stream's time base, so the encoder's timestamps are
        // converted: 7 in tenths of a second would be 700 in milliseconds.
        av_packet_rescale_ts(packet.get(), enc->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(out, packet.get()) < 0)
            return false;
    }
}

// Shows the low eight bits, so frame 256 looks like frame 0. The width must be at least 8, or bar
// is 0 and the division fails. Index 5, binary 00000101, turns bars 5 and 7 white.
void PaintIndex(AVFrame* frame, int index)
{
    const int bar = frame->width / 8;
    for (int y = 0; y < frame->height; ++y) {
        for (int x = 0; x < frame->width; ++x) {
            // A width that is not a multiple of 8 leaves columns over, which join the last bar.
            const int bit = std::min(x / bar, 7);
            const bool on = (index >> (7 - bit)) & 1;
            // The top eight rows are grey, so that a picture upside down shows.
            frame->data[0][y * frame->linesize[0] + x] = y < 8 ? 128 : (on ? 235 : 16);
        }
    }
    for (int y = 0; y < frame->height / 2; ++y) {
        for (int x = 0; x < frame->width / 2; ++x) {
            frame->data[1][y * frame->linesize[1] + x] = 128;
            frame->data[2][y * frame->linesize[2] + x] = 128;
        }
    }
}

} // namespace

namespace TestMovie {

bool Write(const QString& path, const Spec& spec)
{
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "avi", path.toUtf8().constData()) < 0)
        return false;
    std::unique_ptr<AVFormatContext, OutFree> out(raw);
    const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!vcodec)
        return false;
    Enc venc(avcodec_alloc_context3(vcodec));
    venc->width = spec.width;
    venc->height = spec.height;
    venc->pix_fmt = AV_PIX_FMT_YUV420P;
    venc->time_base = AVRational{1, spec.fps};
    venc->framerate = AVRational{spec.fps, 1};
    venc->gop_size = spec.fps;
    // Without B-frames the packets leave the encoder in display order.
    venc->max_b_frames = 0;
    venc->flags |= AV_CODEC_FLAG_QSCALE;
    venc->global_quality = FF_QP2LAMBDA * 2;
    if (avcodec_open2(venc.get(), vcodec, nullptr) < 0)
        return false;
    AVStream* vstream = avformat_new_stream(out.get(), nullptr);
    avcodec_parameters_from_context(vstream->codecpar, venc.get());
    vstream->time_base = venc->time_base;

    Enc aenc;
    AVStream* astream = nullptr;
    if (spec.sound) {
        const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        aenc.reset(avcodec_alloc_context3(acodec));
        aenc->sample_rate = 44100;
        aenc->sample_fmt = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&aenc->ch_layout, 1);
        aenc->time_base = AVRational{1, 44100};
        if (avcodec_open2(aenc.get(), acodec, nullptr) < 0)
            return false;
        astream = avformat_new_stream(out.get(), nullptr);
        avcodec_parameters_from_context(astream->codecpar, aenc.get());
        astream->time_base = aenc->time_base;
    }
    // The header describes the streams, so both must exist before it is written.
    if (avio_open(&out->pb, path.toUtf8().constData(), AVIO_FLAG_WRITE) < 0
        || avformat_write_header(out.get(), nullptr) < 0)
        return false;

    std::unique_ptr<AVFrame, FrmFree> picture(av_frame_alloc());
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = spec.width;
    picture->height = spec.height;
    if (av_frame_get_buffer(picture.get(), 0) < 0)
        return false;
    const int frames = spec.seconds * spec.fps;
    const int samplesPerFrame = 44100 / spec.fps;
    std::unique_ptr<AVFrame, FrmFree> sound(av_frame_alloc());
    for (int i = 0; i < frames; ++i) {
        // The encoder may still hold the previous picture's buffer; this copies it before it is
        // painted over.
        av_frame_make_writable(picture.get());
        PaintIndex(picture.get(), i);
        picture->pts = i;
        if (!Drain(out.get(), venc.get(), vstream, picture.get()))
            return false;
        if (!aenc)
            continue;
        av_frame_unref(sound.get());
        sound->format = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&sound->ch_layout, 1);
        sound->sample_rate = 44100;
        sound->nb_samples = samplesPerFrame;
        if (av_frame_get_buffer(sound.get(), 0) < 0)
            return false;
        auto* samples = reinterpret_cast<int16_t*>(sound->data[0]);
        // The sample number counts from the start of the movie, so the tone runs on without a jump
        // between frames.
        for (int s = 0; s < samplesPerFrame; ++s)
            samples[s] = static_cast<int16_t>(8000 * std::sin((i * samplesPerFrame + s) * 440.0 * 6.2831853 / 44100));
        sound->pts = static_cast<int64_t>(i) * samplesPerFrame;
        if (!Drain(out.get(), aenc.get(), astream, sound.get()))
            return false;
    }
    if (!Drain(out.get(), venc.get(), vstream, nullptr))
        return false;
    if (aenc && !Drain(out.get(), aenc.get(), astream, nullptr))
        return false;
    return av_write_trailer(out.get()) >= 0;
}

int ReadFrameIndex(const QImage& picture)
{
    if (picture.isNull() || picture.width() < 8)
        return -1;
    const int bar = picture.width() / 8;
    const int y = picture.height() / 2;
    int index = 0;
    for (int bit = 0; bit < 8; ++bit) {
        // Samples the middle of each bar, away from edges that compression blurs: x is 4, 12 and
        // so on to 60 at a width of 64.
        const int grey = qGray(picture.pixel(bit * bar + bar / 2, y));
        index = (index << 1) | (grey > 128 ? 1 : 0);
    }
    return index;
}

} // namespace TestMovie
