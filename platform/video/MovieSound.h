#pragma once
// The sound of a movie as our player plays it: the sounds its frames start, decoded in-process with FFmpeg's
// libraries on a worker thread of its own, laid on the movie's timeline, and handed frame by frame to an audio
// output as 16-bit stereo samples at 44100 Hz. The samples of frame n are those from n / fps seconds to
// (n + 1) / fps, so the sound keeps step with the frames the player shows, however the frames are timed.
// Until the decoding is done (or for a sound that cannot be decoded) the frames hand silence, which keeps the
// clock. Nothing in the movie is run: the bytes only go through the decoders.
#include <QByteArray>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One sound's bytes as the movie holds them.
struct OCSoundSource {
    enum class Coding { Pcm8, Pcm16, Mp3, Unknown };
    Coding coding = Coding::Unknown;   // uncompressed samples are unsigned 8-bit or little-endian 16-bit
    int sampleRate = 22050;
    int channels = 1;
    QByteArray data;
};

// A sound started, or its instances stopped, with a frame.
struct OCSoundCue {
    int frame = 0;
    int source = 0;            // index into the sources
    bool stop = false;
    bool noMultiple = false;   // not started again while an instance plays
    int loops = 1;
};

// Where the samples go: a sound card, or nothing. Called on the user-interface thread.
class IOCAudioOutput {
public:
    virtual ~IOCAudioOutput() = default;
    virtual bool Start(int sampleRate, int channels) = 0;
    // frames: samples per channel, interleaved.
    virtual void Write(const qint16* samples, qint64 frames) = 0;
    virtual void Stop() = 0;
};

namespace OCAudioOutput {
using Factory = std::function<std::unique_ptr<IOCAudioOutput>()>;
// The output the program's players use; without a factory (this build has no audio device layer) an output
// that takes the samples and plays nothing.
std::unique_ptr<IOCAudioOutput> Create();
// Installs the factory (empty: back to the silent output); tests install a counting one.
void SetFactory(Factory factory);
} // namespace OCAudioOutput

// Decodes one sound to 16-bit interleaved samples at rate and channels; false when it cannot be decoded (nothing
// appended then). Stops early, returning false, once cancel is raised.
bool OCDecodeSound(const OCSoundSource& source, int rate, int channels, std::vector<qint16>& samples,
                   const std::atomic<bool>* cancel = nullptr);

class OCMovieSound {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    OCMovieSound(std::vector<OCSoundSource> sources, std::vector<OCSoundCue> cues, double framesPerSecond);
    ~OCMovieSound();
    OCMovieSound(const OCMovieSound&) = delete;
    OCMovieSound& operator=(const OCMovieSound&) = delete;

    // Starts the worker; decoded is told on the worker once every sound is decoded (not when cancelled).
    void StartDecoding(std::function<void()> decoded = {});
    bool IsDecoded() const { return m_decoded.load(std::memory_order_acquire); }
    // How many sounds decoded (valid once IsDecoded).
    int GetDecodedCount() const;

    // Hands the output the samples of frame n, starting the output first when it is stopped.
    void PlayFrame(int frame);
    // Stops the output at once; the next PlayFrame starts it again.
    void Stop();
    bool IsPlaying() const { return m_playing; }

    // The timeline's first sample of frame n.
    qint64 FrameStart(int frame) const;
    // Mixes frames samples from timeline sample from into out (kChannels interleaved; silence before decoding).
    void Mix(qint64 from, qint64 frames, qint16* out) const;

private:
    struct Instance {
        qint64 start = 0;
        qint64 end = 0;
        int source = 0;
    };
    void Decode();

    std::vector<OCSoundSource> m_sources;
    std::vector<OCSoundCue> m_cues;
    double m_fps;
    std::unique_ptr<IOCAudioOutput> m_output;
    bool m_playing = false;
    std::vector<qint16> m_mixBuffer;

    // Written by the worker before m_decoded is raised, read only after.
    std::vector<std::vector<qint16>> m_pcm;
    std::vector<Instance> m_instances;
    int m_decodedCount = 0;
    std::atomic<bool> m_decoded{false};
    std::atomic<bool> m_cancel{false};
    std::function<void()> m_onDecoded;
    std::thread m_worker;
};
