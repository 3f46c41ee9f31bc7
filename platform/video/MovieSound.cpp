/*
 * Decodes a movie's sounds once on a worker thread, places them on a sample timeline, and mixes
 * that timeline frame by frame for an audio output. The worker passes each source through a
 * resampler into a buffer of its own, then turns the cues into instances with a start and an end.
 * It publishes both by raising an atomic flag, and mixing gives silence until that flag is seen.
 * Playing a frame creates and starts the output when needed, then mixes and writes that frame's
 * samples. Outputs come from a replaceable factory guarded by a mutex, with a silent one as the
 * fallback.
 */
#include "platform/video/MovieSound.h"

#include "platform/video/VideoLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A sound is cut at half an hour: every decoded sound is held whole in memory.
constexpr qint64 kMaxSoundSeconds = 30 * 60;

// The FFmpeg free functions take the address of a pointer so that they can null it; here that is
// the deleter's own copy, which is enough because unique_ptr drops its pointer anyway.
struct MovieSoundCodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct MovieSoundParserFree {
    void operator()(AVCodecParserContext* p) const { av_parser_close(p); }
};
struct MovieSoundFrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct MovieSoundPacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct MovieSoundSwrFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

// Guards s_outputFactory. Create holds it while the factory runs, so a factory must not call
// Create or SetFactory itself: the mutex is not recursive.
std::mutex s_outputFactoryMutex;
OCAudioOutput::Factory s_outputFactory;

// Start reports success so that PlayFrame treats the movie as playing and goes on mixing and
// writing at its usual pace.
class COCSilentAudioOutput final : public IOCAudioOutput {
public:
    bool Start(int, int) override { return true; }
    void Write(const qint16*, qint64) override {}
    void Stop() override {}
};

// Resamples whatever comes in to 16-bit interleaved samples at the output's rate and channels. A mono sound is
// resampled alone and then laid on every channel at its own level (a mix-down would lower it by 3 dB).
class CSoundResampler {
public:
    // Converted samples are appended to out, which is held by reference and must outlive the
    // resampler.
    CSoundResampler(int rate, int channels, std::vector<qint16>& out) : m_rate(rate), m_channels(channels), m_out(out) {}

    // Appends one block of input to m_out. The first call sets up swr from its format, rate and
    // channel count; later calls reuse that context.
    bool Convert(const uint8_t* const* planes, int frames, AVSampleFormat format, int inRate, int inChannels)
    {
        if (!m_swr && !Open(format, inRate, inChannels))
            return false;
        // An upper bound that includes samples swr still holds from earlier calls; the number
        // really made comes back from swr_convert.
        const int room = swr_get_out_samples(m_swr.get(), frames);
        if (room < 0)
            return false;
        if (static_cast<qint64>(m_out.size() / m_channels) + room > kMaxSoundSeconds * m_rate)
            return false;
        m_converted.resize(static_cast<size_t>(room) * m_made);
        uint8_t* target = reinterpret_cast<uint8_t*>(m_converted.data());
        const int made = swr_convert(m_swr.get(), &target, room, const_cast<const uint8_t**>(planes), frames);
        if (made < 0)
            return false;
        // With equal counts the samples are already interleaved as the output wants them. Only the
        // made part is copied, since m_converted is sized for the upper bound.
        if (m_made == m_channels) {
            m_out.insert(m_out.end(), m_converted.begin(), m_converted.begin() + static_cast<std::ptrdiff_t>(made) * m_made);
            return true;
        }
        // Only mono input for a multi-channel output gets here: each sample is repeated once per
        // channel, so 500, -20 becomes 500, 500, -20, -20 in stereo.
        for (int i = 0; i < made; ++i)
            m_out.insert(m_out.end(), static_cast<size_t>(m_channels), m_converted[static_cast<size_t>(i)]);
        return true;
    }
    // Null input with zero frames makes swr hand over the tail it keeps for filtering. The format,
    // rate and channel arguments are placeholders, unread because m_swr already exists; without a
    // context there is nothing to flush.
    bool Flush() { return !m_swr || Convert(nullptr, 0, AV_SAMPLE_FMT_S16, 0, 0); }

private:
    bool Open(AVSampleFormat format, int inRate, int inChannels)
    {
        if (inRate <= 0 || inChannels <= 0 || inChannels > 8)
            return false;
        // Mono stays mono inside swr and Convert spreads it afterwards; other inputs are mixed by
        // swr straight to the output's channel count.
        m_made = inChannels == 1 ? 1 : m_channels;
        AVChannelLayout inLayout, outLayout;
        av_channel_layout_default(&inLayout, inChannels);
        av_channel_layout_default(&outLayout, m_made);
        SwrContext* swr = nullptr;
        const int made = swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, m_rate, &inLayout, format, inRate, 0,
                                             nullptr);
        av_channel_layout_uninit(&inLayout);
        av_channel_layout_uninit(&outLayout);
        if (made < 0 || !swr)
            return false;
        // Ownership is taken before swr_init, so a context that fails to initialise is still
        // freed.
        m_swr.reset(swr);
        return swr_init(swr) >= 0;
    }

    int m_rate, m_channels;
    int m_made = 1;   // channels swr makes
    std::vector<qint16>& m_out;
    std::vector<qint16> m_converted;
    std::unique_ptr<SwrContext, MovieSoundSwrFree> m_swr;
};

// A null flag means the decoding cannot be cancelled. Relaxed order is enough because no other
// data is read on the strength of this flag.
bool SoundDecodingCancelled(const std::atomic<bool>* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

bool DecodePcm(const OCSoundSource& source, CSoundResampler& resampler)
{
    const bool wide = source.coding == OCSoundSource::Coding::Pcm16;
    // One frame is a sample for each channel: 16-bit stereo takes 4 bytes, so 10 bytes of data
    // give 2 frames and the odd 2 bytes are left out. The caller has already checked that channels
    // is positive, which keeps the division valid.
    const int bytesPerFrame = (wide ? 2 : 1) * source.channels;
    const int frames = static_cast<int>(std::min<qint64>(source.data.size() / bytesPerFrame,
                                                         std::numeric_limits<int>::max() / bytesPerFrame));
    if (frames <= 0)
        return false;
    // Interleaved samples form a single plane, so one pointer is all that swr reads.
    const auto* bytes = reinterpret_cast<const uint8_t*>(source.data.constData());
    const uint8_t* planes[] = {bytes};
    // Little-endian 16-bit samples are the machine's own on the machines the program runs on.
    return resampler.Convert(planes, frames, wide ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_U8, source.sampleRate,
                             source.channels) &&
           resampler.Flush();
}

// The parser cuts the byte stream into packets, the decoder turns packets into frames, and drain
// resamples them. Rate and channel count come from the decoded frames, not from the source's own
// fields.
bool DecodeMp3(const OCSoundSource& source, CSoundResampler& resampler, const std::atomic<bool>* cancel)
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MP3);
    if (!codec)
        return false;
    std::unique_ptr<AVCodecParserContext, MovieSoundParserFree> parser(av_parser_init(codec->id));
    std::unique_ptr<AVCodecContext, MovieSoundCodecFree> context(avcodec_alloc_context3(codec));
    std::unique_ptr<AVPacket, MovieSoundPacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, MovieSoundFrameFree> frame(av_frame_alloc());
    if (!parser || !context || !packet || !frame || avcodec_open2(context.get(), codec, nullptr) < 0)
        return false;
    bool any = false;
    // Empties the decoder after each packet. Running out of frames is a normal end and gives true;
    // only a failed conversion gives false, which abandons the sound.
    const auto drain = [&]() {
        while (avcodec_receive_frame(context.get(), frame.get()) >= 0) {
            const bool converted = resampler.Convert(frame->extended_data, frame->nb_samples,
                                                     static_cast<AVSampleFormat>(frame->format), frame->sample_rate,
                                                     frame->ch_layout.nb_channels);
            av_frame_unref(frame.get());
            if (!converted)
                return false;
            any = true;
        }
        return true;
    };
    // The parser reads past its input by a padding's length: the bytes are copied with that padding.
    QByteArray padded = source.data;
    padded.append(QByteArray(AV_INPUT_BUFFER_PADDING_SIZE, '\0'));
    const auto* data = reinterpret_cast<const uint8_t*>(padded.constData());
    // Counts the real bytes only, so the padding is never parsed as sound.
    int left = static_cast<int>(source.data.size());
    while (left > 0 && !SoundDecodingCancelled(cancel)) {
        // The parser may take bytes without completing a packet, and it keeps them for the next
        // call; data and left therefore advance by used whether or not a packet came out.
        const int used = av_parser_parse2(parser.get(), context.get(), &packet->data, &packet->size, data, left,
                                          AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (used < 0)
            return false;
        data += used;
        left -= used;
        if (packet->size > 0) {
            // A damaged frame is skipped, as players do; the rest still plays.
            if (avcodec_send_packet(context.get(), packet.get()) >= 0 && !drain())
                return false;
        } else if (used == 0) {
            // Neither a packet nor progress: another round would repeat forever.
            break;
        }
    }
    if (SoundDecodingCancelled(cancel))
        return false;
    // What the parser still holds, then what the decoder still holds.
    av_parser_parse2(parser.get(), context.get(), &packet->data, &packet->size, nullptr, 0, AV_NOPTS_VALUE,
                     AV_NOPTS_VALUE, 0);
    if (packet->size > 0 && avcodec_send_packet(context.get(), packet.get()) >= 0 && !drain())
        return false;
    // A null packet switches the decoder to draining, after which it gives its delayed frames and
    // accepts no more input. It must come after the parser's last packet.
    avcodec_send_packet(context.get(), nullptr);
    if (!drain())
        return false;
    // Input that yielded no frame at all counts as a failure.
    return any && resampler.Flush();
}

} // namespace

namespace OCAudioOutput {

// Falls back to the silent output when no factory is set or the factory returns null, so callers
// can use the result without a null check.
std::unique_ptr<IOCAudioOutput> Create()
{
    const std::lock_guard<std::mutex> lock(s_outputFactoryMutex);
    if (s_outputFactory) {
        if (std::unique_ptr<IOCAudioOutput> output = s_outputFactory())
            return output;
    }
    return std::make_unique<COCSilentAudioOutput>();
}

// Affects later Create calls only; a movie that already has its output keeps it.
void SetFactory(Factory factory)
{
    const std::lock_guard<std::mutex> lock(s_outputFactoryMutex);
    s_outputFactory = std::move(factory);
}

} // namespace OCAudioOutput

// Decodes into a local vector and appends to samples only at the end, which is how a failed or
// cancelled sound leaves the caller's vector as it was.
bool OCDecodeSound(const OCSoundSource& source, int rate, int channels, std::vector<qint16>& samples,
                   const std::atomic<bool>* cancel)
{
    if (rate <= 0 || channels <= 0 || source.sampleRate <= 0 || source.channels <= 0 || source.data.isEmpty())
        return false;
    OCQuietVideoLog();
    std::vector<qint16> decoded;
    CSoundResampler resampler(rate, channels, decoded);
    bool done = false;
    switch (source.coding) {
    case OCSoundSource::Coding::Pcm8:
    case OCSoundSource::Coding::Pcm16:
        done = DecodePcm(source, resampler);
        break;
    case OCSoundSource::Coding::Mp3:
        done = DecodeMp3(source, resampler, cancel);
        break;
    case OCSoundSource::Coding::Unknown:
        break;
    }
    // Cancel is tested again here because the uncompressed path does not look at it while it
    // works.
    if (!done || decoded.empty() || SoundDecodingCancelled(cancel))
        return false;
    samples.insert(samples.end(), decoded.begin(), decoded.end());
    return true;
}

// A rate of zero, below zero or NaN fails the comparison and becomes 24, so FrameStart never
// divides by zero.
OCMovieSound::OCMovieSound(std::vector<OCSoundSource> sources, std::vector<OCSoundCue> cues, double framesPerSecond)
    : m_sources(std::move(sources))
    , m_cues(std::move(cues))
    , m_fps(framesPerSecond > 0 ? framesPerSecond : 24.0)
{
}

// Cancel is raised before the join so that the worker leaves early, and the join comes before any
// member is destroyed because the worker uses them. The decoded callback runs on that worker, so
// it must not destroy this object: a thread cannot join itself.
OCMovieSound::~OCMovieSound()
{
    m_cancel.store(true);
    if (m_worker.joinable())
        m_worker.join();
    if (m_playing && m_output)
        m_output->Stop();
}

// The worker runs at most once: its thread stays joinable after it finishes, until the destructor
// joins it, so further calls return at once and their callback is dropped.
void OCMovieSound::StartDecoding(std::function<void()> decoded)
{
    if (m_worker.joinable() || IsDecoded())
        return;
    m_onDecoded = std::move(decoded);
    m_worker = std::thread([this] { Decode(); });
}

int OCMovieSound::GetDecodedCount() const
{
    return IsDecoded() ? m_decodedCount : 0;
}

// Runs on the worker and builds everything in locals. A cancel seen between sources returns
// without raising m_decoded or calling the callback.
void OCMovieSound::Decode()
{
    // Indexed like m_sources; a sound that fails keeps an empty entry, so the cues' indices still
    // fit.
    std::vector<std::vector<qint16>> pcm(m_sources.size());
    int decodedCount = 0;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        if (m_cancel.load())
            return;
        if (OCDecodeSound(m_sources[i], kSampleRate, kChannels, pcm[i], &m_cancel))
            ++decodedCount;
        else
            pcm[i].clear();
    }
    // The instances on the timeline: a stop ends the sound's instances still playing; a sound that may not
    // play twice is not started while it plays.
    std::vector<Instance> instances;
    // Cues are taken in the order of the vector, and a stop or noMultiple sees only instances made
    // by cues before it. They therefore need to be in timeline order.
    for (const OCSoundCue& cue : m_cues) {
        if (cue.source < 0 || cue.source >= static_cast<int>(pcm.size()))
            continue;
        const qint64 at = FrameStart(cue.frame);
        // The end is exclusive: a cue exactly where an instance ends does not find it playing.
        const auto playing = [&](const Instance& i) { return i.source == cue.source && i.start <= at && at < i.end; };
        if (cue.stop) {
            for (Instance& i : instances) {
                if (playing(i))
                    i.end = at;
            }
            continue;
        }
        const qint64 length = static_cast<qint64>(pcm[cue.source].size() / kChannels);
        // Skipping empty sounds also keeps Mix from taking a remainder by zero.
        if (length == 0 || (cue.noMultiple && std::any_of(instances.begin(), instances.end(), playing)))
            continue;
        // Loops below 1 count as 1. At 24 fps, a sound of 44100 samples per channel started on
        // frame 12 with 3 loops runs from 22050 to 22050 + 132300 = 154350.
        instances.push_back({at, at + length * std::max(1, cue.loops), cue.source});
    }
    m_pcm = std::move(pcm);
    m_instances = std::move(instances);
    m_decodedCount = decodedCount;
    // The release store comes after the three writes above and pairs with the acquire load in
    // IsDecoded: a thread that sees true also sees the finished data, which is not changed again.
    m_decoded.store(true, std::memory_order_release);
    // Called after the flag is raised, so IsDecoded is already true inside the callback.
    if (m_onDecoded)
        m_onDecoded();
}

// Computed from the frame number rather than by adding up frame lengths, so rounding does not
// accumulate. At 24 fps a frame is 1837.5 samples: frames 1 and 2 start at 1837 and 3675, making
// frame 0 1837 samples long and frame 1 1838. Negative frames count as 0.
qint64 OCMovieSound::FrameStart(int frame) const
{
    return static_cast<qint64>(std::floor(double(std::max(frame, 0)) * kSampleRate / m_fps));
}

// out must have room for frames * kChannels values. It is zeroed first because the instances are
// added onto it.
void OCMovieSound::Mix(qint64 from, qint64 frames, qint16* out) const
{
    std::fill(out, out + frames * kChannels, qint16(0));
    if (!IsDecoded())
        return;
    for (const Instance& instance : m_instances) {
        const std::vector<qint16>& pcm = m_pcm[instance.source];
        const qint64 length = static_cast<qint64>(pcm.size() / kChannels);
        // The part of the instance inside the requested window; when they do not overlap, begin is
        // not below end and the loop does nothing.
        const qint64 begin = std::max(from, instance.start), end = std::min(from + frames, instance.end);
        for (qint64 p = begin; p < end; ++p) {
            // The remainder repeats the sound for its loops. With a length of 1000 and a start of
            // 500, timeline sample 2700 is 2200 into the instance and reads sample 200, at index
            // 400 in stereo.
            const qint64 source = ((p - instance.start) % length) * kChannels;
            qint16* target = out + (p - from) * kChannels;
            // Added as int and clamped, so 30000 + 10000 gives 32767 instead of wrapping to a
            // negative value.
            for (int c = 0; c < kChannels; ++c)
                target[c] = static_cast<qint16>(std::clamp(int(target[c]) + int(pcm[source + c]), -32768, 32767));
        }
    }
}

// The output is created on the first call and kept for later ones. If Start fails, m_playing stays
// false and the next frame tries again.
void OCMovieSound::PlayFrame(int frame)
{
    if (!m_output)
        m_output = OCAudioOutput::Create();
    if (!m_playing) {
        if (!m_output->Start(kSampleRate, kChannels))
            return;
        m_playing = true;
    }
    const qint64 from = FrameStart(frame);
    // Taken as the distance to the next frame's start, so consecutive frames join without a gap or
    // overlap even when their lengths differ by a sample.
    const qint64 frames = FrameStart(frame + 1) - from;
    m_mixBuffer.resize(static_cast<size_t>(frames * kChannels));
    Mix(from, frames, m_mixBuffer.data());
    m_output->Write(m_mixBuffer.data(), frames);
}

// Keeps the output object, so the next PlayFrame only has to start it again.
void OCMovieSound::Stop()
{
    if (m_playing && m_output)
        m_output->Stop();
    m_playing = false;
}
