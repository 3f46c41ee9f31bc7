/*
 * Converts one video file to FLV in a single pass on the calling thread. A job object owns
 * everything for one run: Open sets up both ends and writes the header, Run sends each packet
 * through decode to videoFrame or audioFrame, which both end in writePackets, and flush drains
 * what the codecs still hold. Run may only follow an Open that returned true. Inside the job, true
 * means carry on, even if a frame was dropped, and false ends the run as failed. Transcode gives
 * the job a partial file and touches the target only after the job is destroyed.
 */
#include "platform/video/VideoTranscoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

// The call wants the address of a pointer so that it can null it; the deleter's own parameter
// serves for that.
struct InputCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct OutputCloser {
    void operator()(AVFormatContext* c) const
    {
        // avformat_free_context does not close a file opened with avio_open, so the handle goes
        // first, which also writes out its buffer. It is null when Open gave up before opening the
        // file.
        if (c && c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct FifoFree {
    void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};

using Codec = std::unique_ptr<AVCodecContext, CodecFree>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;

// FLV1 pictures are at most 4095 pixels a side (the format's size fields) and even.
constexpr int kMaxFlvSide = 4094;

// Returns null when the libraries have no decoder for the stream or it will not open. Open treats
// that as failure for the pictures, but for the sound it just goes on without.
Codec OpenDecoder(AVStream* stream)
{
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder)
        return nullptr;
    Codec codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0)
        return nullptr;
    // Gives the decoder the unit of the packets' timestamps; it belongs before avcodec_open2.
    codec->pkt_timebase = stream->time_base;
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return nullptr;
    return codec;
}

// One conversion: the open files, codecs and converters, and the running clocks.
class CFlvJob {
public:
    bool Open(const QString& source, const QString& target);
    OCVideoTranscoder::Result Run(const OCVideoTranscoder::Progress& progress);

private:
    bool openVideoOut();
    bool openAudioOut();
    bool writePackets(AVCodecContext* encoder, AVStream* stream, AVFrame* frame);
    bool videoFrame(AVFrame* frame);
    bool audioFrame(AVFrame* frame, bool flush);
    bool decode(AVCodecContext* decoder, AVPacket* packet, bool video);
    bool flush();

    std::unique_ptr<AVFormatContext, InputCloser> m_in;
    std::unique_ptr<AVFormatContext, OutputCloser> m_out;
    Codec m_videoDec, m_audioDec, m_videoEnc, m_audioEnc;
    // Stream numbers in the source. Setting m_audioIn back to -1 is how the job turns sound off:
    // no packet carries that number, and flush tests for it.
    int m_videoIn = -1, m_audioIn = -1;
    // Both output streams belong to m_out and are freed with it. m_audioOut stays null in a run
    // without sound.
    AVStream* m_videoOut = nullptr;
    AVStream* m_audioOut = nullptr;
    std::unique_ptr<SwsContext, SwsFree> m_sws;
    std::unique_ptr<SwrContext, SwrFree> m_swr;
    std::unique_ptr<AVAudioFifo, FifoFree> m_fifo;
    // The one picture that each source frame is scaled into, reused for the whole run.
    Frame m_scaled;
    // In frames of m_rate. It starts at -1 so that a first picture at 0 counts as later.
    int64_t m_lastVideoPts = -1;
    // Samples handed to the audio encoder so far, which is also the next chunk's timestamp.
    int64_t m_audioPts = 0;
    AVRational m_rate{24, 1};
};

// The order matters: the decoders supply the sizes and formats the encoders are set up from, and
// both output streams must exist before the header is written. The file is created only after the
// encoders have opened, so an unsuitable source is refused before anything is on disk.
bool CFlvJob::Open(const QString& source, const QString& target)
{
    AVFormatContext* in = nullptr;
    if (avformat_open_input(&in, source.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    // Owned from here on, so each later return closes the input.
    m_in.reset(in);
    if (avformat_find_stream_info(in, nullptr) < 0)
        return false;
    m_videoIn = av_find_best_stream(in, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    m_audioIn = av_find_best_stream(in, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (m_videoIn < 0)
        return false;
    m_videoDec = OpenDecoder(in->streams[m_videoIn]);
    if (!m_videoDec)
        return false;
    if (m_audioIn >= 0) {
        m_audioDec = OpenDecoder(in->streams[m_audioIn]);
        if (!m_audioDec)
            m_audioIn = -1;
    }
    AVFormatContext* out = nullptr;
    // The format is named outright because the partial file's name ends in .part, from which it
    // could not be guessed.
    if (avformat_alloc_output_context2(&out, nullptr, "flv", target.toUtf8().constData()) < 0 || !out)
        return false;
    m_out.reset(out);
    if (!openVideoOut())
        return false;
    if (m_audioIn >= 0 && !openAudioOut())
        return false;
    if (avio_open(&out->pb, target.toUtf8().constData(), AVIO_FLAG_WRITE) < 0)
        return false;
    return avformat_write_header(out, nullptr) >= 0;
}

bool CFlvJob::openVideoOut()
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_FLV1);
    if (!encoder)
        return false;
    AVStream* in = m_in->streams[m_videoIn];
    m_rate = av_guess_frame_rate(m_in.get(), in, nullptr);
    // A rate that cannot be guessed comes back as 0/1, which would give a time base with a zero
    // denominator once inverted.
    if (m_rate.num <= 0 || m_rate.den <= 0)
        m_rate = AVRational{24, 1};
    // The encoder's clock counts frames; rates of thousands per second are taken as 1000.
    m_rate = av_d2q(std::min(av_q2d(m_rate), 1000.0), 1001000);
    m_videoEnc.reset(avcodec_alloc_context3(encoder));
    if (!m_videoEnc)
        return false;
    // Clearing the lowest bit makes a side even: 641 becomes 640, and 5000 is first cut to 4094. A
    // side of 1 becomes 0 and is refused below.
    const int w = std::min(m_videoDec->width, kMaxFlvSide) & ~1;
    const int h = std::min(m_videoDec->height, kMaxFlvSide) & ~1;
    if (w <= 0 || h <= 0)
        return false;
    m_videoEnc->width = w;
    m_videoEnc->height = h;
    m_videoEnc->pix_fmt = AV_PIX_FMT_YUV420P;
    m_videoEnc->time_base = av_inv_q(m_rate);
    m_videoEnc->framerate = m_rate;
    m_videoEnc->bit_rate = 800000;
    m_videoEnc->gop_size = 12;
    // Has to be set before the encoder opens, since that is when it decides where its headers go.
    if (m_out->oformat->flags & AVFMT_GLOBALHEADER)
        m_videoEnc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(m_videoEnc.get(), encoder, nullptr) < 0)
        return false;
    m_videoOut = avformat_new_stream(m_out.get(), nullptr);
    if (!m_videoOut || avcodec_parameters_from_context(m_videoOut->codecpar, m_videoEnc.get()) < 0)
        return false;
    // Only a wish: writing the header may replace it with the container's own unit, so
    // writePackets reads it again for each packet.
    m_videoOut->time_base = m_videoEnc->time_base;
    m_sws.reset(sws_getContext(m_videoDec->width, m_videoDec->height, m_videoDec->pix_fmt, w, h, AV_PIX_FMT_YUV420P,
                               SWS_BILINEAR, nullptr, nullptr, nullptr));
    m_scaled.reset(av_frame_alloc());
    if (!m_sws || !m_scaled)
        return false;
    m_scaled->format = AV_PIX_FMT_YUV420P;
    m_scaled->width = w;
    m_scaled->height = h;
    // The buffer is sized from the format, width and height set just above.
    return av_frame_get_buffer(m_scaled.get(), 0) >= 0;
}

bool CFlvJob::openAudioOut()
{
    // MP3 as FLV carries it; without an MP3 encoder in the libraries, the sound is left out rather than the file
    // refused.
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MP3);
    if (!encoder) {
        // Returning true with the sound switched off lets Open carry on with pictures alone.
        m_audioIn = -1;
        return true;
    }
    m_audioEnc.reset(avcodec_alloc_context3(encoder));
    if (!m_audioEnc)
        return false;
    m_audioEnc->sample_rate = OCVideoTranscoder::kAudioSampleRate;
    m_audioEnc->bit_rate = OCVideoTranscoder::kAudioBitRate;
    // Mono stays mono, and anything above two channels is mixed down to stereo by the resampler.
    const int channels = std::clamp(m_audioDec->ch_layout.nb_channels, 1, 2);
    av_channel_layout_default(&m_audioEnc->ch_layout, channels);
    m_audioEnc->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : AV_SAMPLE_FMT_S16P;
    m_audioEnc->time_base = AVRational{1, OCVideoTranscoder::kAudioSampleRate};
    if (m_out->oformat->flags & AVFMT_GLOBALHEADER)
        m_audioEnc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(m_audioEnc.get(), encoder, nullptr) < 0)
        return false;
    m_audioOut = avformat_new_stream(m_out.get(), nullptr);
    if (!m_audioOut || avcodec_parameters_from_context(m_audioOut->codecpar, m_audioEnc.get()) < 0)
        return false;
    m_audioOut->time_base = m_audioEnc->time_base;
    SwrContext* swr = nullptr;
    AVChannelLayout inLayout;
    // Some sources give only a channel count, or none. The resampler needs a real layout, so the
    // usual one for that count is assumed: 2 gives stereo, 0 is taken as mono.
    if (m_audioDec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m_audioDec->ch_layout.nb_channels <= 0)
        av_channel_layout_default(&inLayout, std::max(m_audioDec->ch_layout.nb_channels, 1));
    else
        av_channel_layout_copy(&inLayout, &m_audioDec->ch_layout);
    const int made = swr_alloc_set_opts2(&swr, &m_audioEnc->ch_layout, m_audioEnc->sample_fmt,
                                         m_audioEnc->sample_rate, &inLayout, m_audioDec->sample_fmt,
                                         m_audioDec->sample_rate, 0, nullptr);
    // The resampler has its own copy of the layout by now.
    av_channel_layout_uninit(&inLayout);
    m_swr.reset(swr);
    if (made < 0 || !m_swr || swr_init(m_swr.get()) < 0)
        return false;
    // 4096 samples is a starting size; the queue grows when more is written.
    m_fifo.reset(av_audio_fifo_alloc(m_audioEnc->sample_fmt, channels, 4096));
    return m_fifo != nullptr;
}

// Sends one frame, then takes out every packet the encoder has ready, which may be none. A null
// frame tells the encoder that no more will come, and the loop then runs until AVERROR_EOF. After
// that the encoder accepts no further frames.
bool CFlvJob::writePackets(AVCodecContext* encoder, AVStream* stream, AVFrame* frame)
{
    if (avcodec_send_frame(encoder, frame) < 0)
        return false;
    Packet packet(av_packet_alloc());
    if (!packet)
        return false;
    for (;;) {
        const int got = avcodec_receive_packet(encoder, packet.get());
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return false;
        // From the encoder's unit to the stream's: at 25 frames per second, picture 3 becomes 120
        // where the stream counts milliseconds.
        av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // This takes over the packet's data and leaves the packet blank, so it can be filled again
        // without an unref.
        if (av_interleaved_write_frame(m_out.get(), packet.get()) < 0)
            return false;
    }
}

// Places a picture on the output's frame clock, measured from the stream's start. With
// milliseconds in and 25 frames per second out, times 0, 40, 50 and 80 give 0, 1, 1 and 2, so the
// third is dropped. A gap in the source stays a gap, as no picture is repeated to fill it. A
// picture without any timestamp goes one step after the last.
bool CFlvJob::videoFrame(AVFrame* frame)
{
    AVStream* in = m_in->streams[m_videoIn];
    const int64_t ts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    const int64_t start = in->start_time != AV_NOPTS_VALUE ? in->start_time : 0;
    int64_t pts = ts != AV_NOPTS_VALUE ? av_rescale_q(ts - start, in->time_base, m_videoEnc->time_base)
                                       : m_lastVideoPts + 1;
    // Frames closer than the output's rate are dropped; the clock never goes back.
    if (pts <= m_lastVideoPts)
        return true;
    m_lastVideoPts = pts;
    // The encoder may still hold a reference to the previous picture's buffer; scaling into it
    // directly would change a picture not yet encoded.
    if (av_frame_make_writable(m_scaled.get()) < 0)
        return false;
    sws_scale(m_sws.get(), frame->data, frame->linesize, 0, frame->height, m_scaled->data, m_scaled->linesize);
    m_scaled->pts = pts;
    return writePackets(m_videoEnc.get(), m_videoOut, m_scaled.get());
}

// Resamples a decoded frame into the queue, then encodes the queue in chunks of the encoder's
// frame size, because decoded frames rarely have that length. With 1000 samples queued and a size
// of 576, one chunk goes out and 424 wait for the next call. When flushing, those 424 go out too,
// followed by 152 samples of silence. The frame is null on the flushing call.
bool CFlvJob::audioFrame(AVFrame* frame, bool flushing)
{
    const int channels = m_audioEnc->ch_layout.nb_channels;
    if (frame) {
        // An upper bound that includes samples the resampler still holds; the count really
        // produced is done, and only that many are queued.
        const int outSamples = swr_get_out_samples(m_swr.get(), frame->nb_samples);
        if (outSamples > 0) {
            Frame converted(av_frame_alloc());
            if (!converted)
                return false;
            converted->format = m_audioEnc->sample_fmt;
            av_channel_layout_copy(&converted->ch_layout, &m_audioEnc->ch_layout);
            converted->sample_rate = m_audioEnc->sample_rate;
            converted->nb_samples = outSamples;
            if (av_frame_get_buffer(converted.get(), 0) < 0)
                return false;
            const int done = swr_convert(m_swr.get(), converted->data, outSamples,
                                         const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            if (done < 0)
                return false;
            if (done > 0 && av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void**>(converted->data), done) < done)
                return false;
        }
    }
    const int size = m_audioEnc->frame_size > 0 ? m_audioEnc->frame_size : 1152;
    while (av_audio_fifo_size(m_fifo.get()) >= size || (flushing && av_audio_fifo_size(m_fifo.get()) > 0)) {
        const int take = std::min(size, av_audio_fifo_size(m_fifo.get()));
        Frame chunk(av_frame_alloc());
        if (!chunk)
            return false;
        chunk->format = m_audioEnc->sample_fmt;
        av_channel_layout_default(&chunk->ch_layout, channels);
        chunk->sample_rate = m_audioEnc->sample_rate;
        chunk->nb_samples = size;
        if (av_frame_get_buffer(chunk.get(), 0) < 0)
            return false;
        // Silence first, so that a short last chunk is padded rather than ending in uninitialised
        // memory.
        av_samples_set_silence(chunk->data, 0, size, channels, m_audioEnc->sample_fmt);
        if (av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void**>(chunk->data), take) < take)
            return false;
        chunk->pts = m_audioPts;
        m_audioPts += size;
        if (!writePackets(m_audioEnc.get(), m_audioOut, chunk.get()))
            return false;
    }
    return true;
}

// Feeds one packet, or null to drain the decoder, and passes on each frame that comes out.
// Emptying the decoder every time leaves it ready to accept the next packet.
bool CFlvJob::decode(AVCodecContext* decoder, AVPacket* packet, bool video)
{
    if (avcodec_send_packet(decoder, packet) < 0 && packet)
        return true;   // a damaged packet is skipped, as players do
    Frame frame(av_frame_alloc());
    if (!frame)
        return false;
    for (;;) {
        const int got = avcodec_receive_frame(decoder, frame.get());
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return false;
        const bool ok = video ? videoFrame(frame.get()) : audioFrame(frame.get(), false);
        av_frame_unref(frame.get());
        if (!ok)
            return false;
    }
}

// Each stage is drained before the one it feeds: the decoder's late frames must reach the encoder
// before the null frame closes it, and for sound the queue's remainder goes between the two. The
// trailer comes last, once no packets are left to write.
bool CFlvJob::flush()
{
    if (!decode(m_videoDec.get(), nullptr, true) || !writePackets(m_videoEnc.get(), m_videoOut, nullptr))
        return false;
    if (m_audioIn >= 0) {
        if (!decode(m_audioDec.get(), nullptr, false) || !audioFrame(nullptr, true)
            || !writePackets(m_audioEnc.get(), m_audioOut, nullptr))
            return false;
    }
    return av_write_trailer(m_out.get()) >= 0;
}

OCVideoTranscoder::Result CFlvJob::Run(const OCVideoTranscoder::Progress& progress)
{
    Packet packet(av_packet_alloc());
    if (!packet)
        return OCVideoTranscoder::Result::Failed;
    const int64_t duration = m_in->duration > 0 ? m_in->duration : 0;
    AVStream* video = m_in->streams[m_videoIn];
    while (av_read_frame(m_in.get(), packet.get()) >= 0) {
        bool ok = true;
        if (packet->stream_index == m_videoIn)
            ok = decode(m_videoDec.get(), packet.get(), true);
        else if (packet->stream_index == m_audioIn)
            ok = decode(m_audioDec.get(), packet.get(), false);
        // Copied out first, because av_packet_unref resets these fields.
        const bool wasVideo = packet->stream_index == m_videoIn;
        const int64_t pts = packet->pts;
        av_packet_unref(packet.get());
        if (!ok)
            return OCVideoTranscoder::Result::Failed;
        if (progress && wasVideo) {
            int permille = 0;
            // Both values are in microseconds: 2.5 s into a 10 s file gives 2500000 * 1000 /
            // 10000000 = 250. The cap of 999 keeps 1000 for a finished file. When the time or
            // length is unknown, 0 is reported, and the callback can still cancel.
            if (duration > 0 && pts != AV_NOPTS_VALUE) {
                const int64_t at = av_rescale_q(pts, video->time_base, AVRational{1, AV_TIME_BASE});
                permille = static_cast<int>(std::clamp<int64_t>(at * 1000 / duration, 0, 999));
            }
            if (!progress(permille))
                return OCVideoTranscoder::Result::Cancelled;
        }
    }
    if (!flush())
        return OCVideoTranscoder::Result::Failed;
    // The answer is ignored, since the file is already complete.
    if (progress)
        progress(1000);
    return OCVideoTranscoder::Result::Done;
}

} // namespace

OCVideoTranscoder::Result OCVideoTranscoder::Transcode(const QString& source, const QString& target,
                                                       const Progress& progress)
{
    OCQuietVideoLog();
    // Written beside the target under a name of its own, and moved onto it only once complete.
    const QFileInfo targetInfo(target);
    // For movie.flv this is .movie.flv.part in the same folder, so the final rename stays within
    // one directory.
    const QString partial = targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                            + QStringLiteral(".part");
    Result result = Result::Failed;
    {
        // The inner scope destroys the job, and so closes the partial file, before it is renamed
        // or removed below.
        CFlvJob job;
        if (job.Open(source, partial))
            result = job.Run(progress);
    }
    if (result != Result::Done) {
        QFile::remove(partial);
        return result;
    }
    // QFile::rename does not overwrite an existing file, so the old target has to go first.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return Result::Failed;
    }
    return Result::Done;
}
