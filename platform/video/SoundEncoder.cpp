/*
 * Reads the audio stream of a file, resamples it to mono at the encoder's rate and collects the
 * MP3 packets in memory. Decoded frames go through the resampler into a sample FIFO, from which
 * the encoder takes blocks of the size it needs. The input, decoder, encoder, resampler and FIFO
 * are all set up before any packet is read. At the end each stage is flushed in the order the
 * samples pass through it.
 */
#include "platform/video/SoundEncoder.h"
#include "platform/video/VideoLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <memory>

namespace {

// avformat_close_input closes the file as well as freeing the context.
struct SoundInputClose {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct SoundCodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SoundFrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct SoundPacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SoundSwrFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct SoundFifoFree {
    void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};

using SoundFrame = std::unique_ptr<AVFrame, SoundFrameFree>;

// Holds the whole chain for one file. Open must have succeeded before Run, and Run works once per
// object, since it leaves the input read and the encoder drained.
class CMp3Writer {
public:
    bool Open(const QString& path);
    bool Run(OCEncodedSound& sound);

private:
    bool convert(const AVFrame* frame);
    bool encode(bool flushing);
    bool drainEncoder(const AVFrame* frame);

    std::unique_ptr<AVFormatContext, SoundInputClose> m_in;
    std::unique_ptr<AVCodecContext, SoundCodecFree> m_dec, m_enc;
    std::unique_ptr<SwrContext, SoundSwrFree> m_swr;
    // Evens out block sizes: the resampler gives blocks of varying length, while the encoder is
    // fed blocks of one fixed size.
    std::unique_ptr<AVAudioFifo, SoundFifoFree> m_fifo;
    int m_stream = -1;
    // Time stamp of the next block, in samples, matching the encoder's time base of one over the
    // sample rate.
    int64_t m_pts = 0;
    // Samples made by the resampler, not counting the silence that pads the last block.
    qint64 m_samples = 0;
    QByteArray m_mp3;
};

// Members are filled step by step; after a failure the unique_ptrs release whatever was already
// made.
bool CMp3Writer::Open(const QString& path)
{
    AVFormatContext* in = nullptr;
    if (avformat_open_input(&in, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    m_in.reset(in);
    if (avformat_find_stream_info(in, nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    // Picks the stream and its decoder together; a file with no audio stream, or none that can be
    // decoded, ends here.
    m_stream = av_find_best_stream(in, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (m_stream < 0 || !decoder)
        return false;
    m_dec.reset(avcodec_alloc_context3(decoder));
    if (!m_dec || avcodec_parameters_to_context(m_dec.get(), in->streams[m_stream]->codecpar) < 0
        || avcodec_open2(m_dec.get(), decoder, nullptr) < 0)
        return false;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MP3);
    if (!encoder)
        return false;
    m_enc.reset(avcodec_alloc_context3(encoder));
    if (!m_enc)
        return false;
    m_enc->sample_rate = OCSoundEncoder::kSampleRate;
    m_enc->bit_rate = OCSoundEncoder::kBitRate;
    av_channel_layout_default(&m_enc->ch_layout, 1);
    // Takes the first format the encoder lists, and the resampler and FIFO are set up to match it.
    m_enc->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : AV_SAMPLE_FMT_S16P;
    m_enc->time_base = AVRational{1, OCSoundEncoder::kSampleRate};
    if (avcodec_open2(m_enc.get(), encoder, nullptr) < 0)
        return false;
    AVChannelLayout inLayout;
    // A stream may give only a channel count without saying which channel is which. The resampler
    // needs a real layout, so the default one for that count is used, with at least one channel.
    if (m_dec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m_dec->ch_layout.nb_channels <= 0)
        av_channel_layout_default(&inLayout, std::max(m_dec->ch_layout.nb_channels, 1));
    else
        av_channel_layout_copy(&inLayout, &m_dec->ch_layout);
    SwrContext* swr = nullptr;
    const int made = swr_alloc_set_opts2(&swr, &m_enc->ch_layout, m_enc->sample_fmt, m_enc->sample_rate, &inLayout,
                                         m_dec->sample_fmt, m_dec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    m_swr.reset(swr);
    if (made < 0 || !m_swr || swr_init(m_swr.get()) < 0)
        return false;
    // 4096 is only the starting capacity; the FIFO grows when more is written.
    m_fifo.reset(av_audio_fifo_alloc(m_enc->sample_fmt, 1, 4096));
    return m_fifo != nullptr;
}

// Resamples one decoded frame into the FIFO. A null frame asks for the samples the resampler still
// holds.
bool CMp3Writer::convert(const AVFrame* frame)
{
    const int outSamples = swr_get_out_samples(m_swr.get(), frame ? frame->nb_samples : 0);
    if (outSamples <= 0)
        return true;
    SoundFrame converted(av_frame_alloc());
    if (!converted)
        return false;
    converted->format = m_enc->sample_fmt;
    av_channel_layout_default(&converted->ch_layout, 1);
    converted->sample_rate = m_enc->sample_rate;
    converted->nb_samples = outSamples;
    if (av_frame_get_buffer(converted.get(), 0) < 0)
        return false;
    // outSamples is an upper bound; only the done samples really made are counted and stored.
    const int done = swr_convert(m_swr.get(), converted->data, outSamples,
                                 frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                                 frame ? frame->nb_samples : 0);
    if (done < 0)
        return false;
    m_samples += done;
    return done == 0 || av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void**>(converted->data), done) >= done;
}

// Sends one block and takes every packet that is ready, so the encoder has room for the next
// block. A null frame marks the end of the sound and brings out the delayed packets; no block may
// follow it.
bool CMp3Writer::drainEncoder(const AVFrame* frame)
{
    if (avcodec_send_frame(m_enc.get(), frame) < 0)
        return false;
    std::unique_ptr<AVPacket, SoundPacketFree> packet(av_packet_alloc());
    if (!packet)
        return false;
    for (;;) {
        const int got = avcodec_receive_packet(m_enc.get(), packet.get());
        // EAGAIN means the encoder wants more input, EOF that it is fully drained; both are normal
        // ends.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return false;
        m_mp3.append(reinterpret_cast<const char*>(packet->data), packet->size);
        av_packet_unref(packet.get());
    }
}

// Encodes full blocks and leaves the rest queued until flushing. With a size of 1152 and 3000
// samples queued, two blocks go out and 696 stay; flushing sends those 696 followed by 456 of
// silence.
bool CMp3Writer::encode(bool flushing)
{
    // An encoder that states no fixed frame size is given blocks of 1152 samples.
    const int size = m_enc->frame_size > 0 ? m_enc->frame_size : 1152;
    while (av_audio_fifo_size(m_fifo.get()) >= size || (flushing && av_audio_fifo_size(m_fifo.get()) > 0)) {
        const int take = std::min(size, av_audio_fifo_size(m_fifo.get()));
        SoundFrame chunk(av_frame_alloc());
        if (!chunk)
            return false;
        chunk->format = m_enc->sample_fmt;
        av_channel_layout_default(&chunk->ch_layout, 1);
        chunk->sample_rate = m_enc->sample_rate;
        chunk->nb_samples = size;
        if (av_frame_get_buffer(chunk.get(), 0) < 0)
            return false;
        // The whole block is silenced first and then overwritten by the samples read, so a short
        // last block ends in silence rather than uninitialised memory.
        av_samples_set_silence(chunk->data, 0, size, 1, m_enc->sample_fmt);
        if (av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void**>(chunk->data), take) < take)
            return false;
        chunk->pts = m_pts;
        m_pts += size;
        if (!drainEncoder(chunk.get()))
            return false;
    }
    return true;
}

bool CMp3Writer::Run(OCEncodedSound& sound)
{
    std::unique_ptr<AVPacket, SoundPacketFree> packet(av_packet_alloc());
    SoundFrame frame(av_frame_alloc());
    if (!packet || !frame)
        return false;
    // 1800000 ms at 22050 Hz is 39690000 samples. The product before the division is about 39.7
    // billion, too large for an int, hence the qint64.
    const qint64 limit = qint64(OCSoundEncoder::kMaxLengthMs) * OCSoundEncoder::kSampleRate / 1000;
    bool reading = true;
    // The limit is tested between packets, so the last packet may carry m_samples a little past
    // it.
    while (reading && m_samples < limit) {
        const int read = av_read_frame(m_in.get(), packet.get());
        if (read < 0) {
            reading = false;
            // At the end of the input a null packet drains the decoder, and the loop below then
            // collects its last frames.
            avcodec_send_packet(m_dec.get(), nullptr);
        } else {
            const bool ours = packet->stream_index == m_stream;
            // A packet the decoder refuses is dropped and reading goes on, so a damaged spot does
            // not lose the rest of the sound.
            if (ours && avcodec_send_packet(m_dec.get(), packet.get()) < 0 && read >= 0) {
                av_packet_unref(packet.get());
                continue;
            }
            // Packets must be released on every path before the next read; the decoder keeps its
            // own reference to what it needs.
            av_packet_unref(packet.get());
            if (!ours)
                continue;
        }
        while (avcodec_receive_frame(m_dec.get(), frame.get()) >= 0) {
            const bool ok = convert(frame.get()) && encode(false);
            av_frame_unref(frame.get());
            if (!ok)
                return false;
        }
    }
    // The order matters: the resampler's tail goes into the FIFO, the FIFO's remainder into the
    // encoder, and only then is the encoder told to finish. Another order would lose the end of
    // the sound.
    if (!convert(nullptr) || !encode(true) || !drainEncoder(nullptr))
        return false;
    if (m_samples <= 0 || m_mp3.isEmpty())
        return false;
    sound.mp3 = m_mp3;
    sound.sampleRate = OCSoundEncoder::kSampleRate;
    sound.channels = 1;
    // Brings the length back to the limit when the last packet went past it.
    sound.samples = std::min(m_samples, limit);
    return true;
}

} // namespace

// The result is reset first and filled only when Run succeeds, so after a failure the caller finds
// an empty sound, not one from an earlier call.
bool OCSoundEncoder::EncodeMp3(const QString& path, OCEncodedSound& sound)
{
    OCQuietVideoLog();
    sound = OCEncodedSound();
    CMp3Writer writer;
    return writer.Open(path) && writer.Run(sound);
}
