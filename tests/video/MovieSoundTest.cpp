// A movie's sound as our player plays it: sounds in each coding a movie holds decoded to 44100 Hz stereo, and the
// samples handed to the output frame by frame, counted by an output that plays nothing: the count keeps step
// with the frames, the sound sits where its frame starts it, a stop cuts it, and stopping stops the output.
#include "platform/video/MovieSound.h"
#include "platform/video/SoundEncoder.h"
#include "support/TestMovie.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <future>

namespace {

// Takes the samples and counts them, keeping the last few seconds for a look.
class CountingOutput : public IOCAudioOutput {
public:
    struct Counts {
        qint64 frames = 0;
        int starts = 0;
        int stops = 0;
        bool running = false;
        std::vector<qint16> samples;
    };
    explicit CountingOutput(std::shared_ptr<Counts> counts) : m_counts(std::move(counts)) {}
    bool Start(int rate, int channels) override
    {
        EXPECT_EQ(rate, 44100);
        EXPECT_EQ(channels, 2);
        ++m_counts->starts;
        m_counts->running = true;
        return true;
    }
    void Write(const qint16* samples, qint64 frames) override
    {
        EXPECT_TRUE(m_counts->running) << "samples only while started";
        m_counts->frames += frames;
        m_counts->samples.insert(m_counts->samples.end(), samples, samples + frames * 2);
    }
    void Stop() override
    {
        ++m_counts->stops;
        m_counts->running = false;
    }

private:
    std::shared_ptr<Counts> m_counts;
};

class MovieSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        counts = std::make_shared<CountingOutput::Counts>();
        OCAudioOutput::SetFactory([c = counts] { return std::make_unique<CountingOutput>(c); });
    }
    void TearDown() override { OCAudioOutput::SetFactory({}); }

    // Half a second of a square wave at the rate, as the movie's uncompressed samples.
    static OCSoundSource Tone(OCSoundSource::Coding coding, int rate, int channels, double seconds = 0.5)
    {
        OCSoundSource source;
        source.coding = coding;
        source.sampleRate = rate;
        source.channels = channels;
        const int frames = static_cast<int>(rate * seconds);
        for (int i = 0; i < frames; ++i) {
            const bool high = (i / 20) % 2 == 0;
            for (int c = 0; c < channels; ++c) {
                if (coding == OCSoundSource::Coding::Pcm8) {
                    source.data.append(static_cast<char>(high ? 200 : 56));
                } else {
                    const qint16 v = high ? 9000 : -9000;
                    source.data.append(static_cast<char>(v & 0xFF));
                    source.data.append(static_cast<char>((v >> 8) & 0xFF));
                }
            }
        }
        return source;
    }

    static void WaitDecoded(OCMovieSound& sound)
    {
        std::promise<void> done;
        std::future<void> decoded = done.get_future();
        sound.StartDecoding([&done] { done.set_value(); });
        decoded.wait();
        ASSERT_TRUE(sound.IsDecoded());
    }

    // Loudest sample of the handed samples from one timeline sample to another.
    qint16 Peak(qint64 from, qint64 to) const
    {
        int peak = 0;
        for (qint64 i = from * 2; i < to * 2 && i < static_cast<qint64>(counts->samples.size()); ++i)
            peak = std::max(peak, std::abs(int(counts->samples[static_cast<size_t>(i)])));
        return static_cast<qint16>(peak);
    }

    std::shared_ptr<CountingOutput::Counts> counts;
};

} // namespace

TEST_F(MovieSoundTest, EachCodingDecodesToItsLengthAt44100HzStereo)
{
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.avi"));
    ASSERT_TRUE(TestMovie::Write(tone, TestMovie::Spec{1, 10, 64, 48, true}));
    OCEncodedSound encoded;
    ASSERT_TRUE(OCSoundEncoder::EncodeMp3(tone, encoded));
    OCSoundSource mp3;
    mp3.coding = OCSoundSource::Coding::Mp3;
    mp3.sampleRate = encoded.sampleRate;
    mp3.channels = encoded.channels;
    mp3.data = encoded.mp3;
    const struct {
        const char* name;
        OCSoundSource source;
        double seconds;
        double within;
    } cases[] = {
        {"8-bit mono at 11025 Hz", Tone(OCSoundSource::Coding::Pcm8, 11025, 1), 0.5, 0.005},
        {"16-bit stereo at 22050 Hz", Tone(OCSoundSource::Coding::Pcm16, 22050, 2), 0.5, 0.005},
        {"16-bit mono at 44100 Hz", Tone(OCSoundSource::Coding::Pcm16, 44100, 1), 0.5, 0.0},
        // The encoder's delay and last frame's padding add a few MP3 frames of 576 samples.
        {"MP3 at 22050 Hz", mp3, 1.0, 0.1},
    };
    for (const auto& c : cases) {
        std::vector<qint16> samples;
        ASSERT_TRUE(OCDecodeSound(c.source, 44100, 2, samples)) << c.name;
        EXPECT_NEAR(double(samples.size()) / 2, c.seconds * 44100, 44100 * c.within) << c.name;
        int peak = 0;
        for (const qint16 s : samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000) << c.name << ": the sound is heard";
    }
    OCSoundSource junk = mp3;
    junk.data = QByteArray(4000, 'j');
    std::vector<qint16> none;
    EXPECT_FALSE(OCDecodeSound(junk, 44100, 2, none)) << "bytes that are no MP3";
    EXPECT_TRUE(none.empty());
    junk.coding = OCSoundSource::Coding::Unknown;
    EXPECT_FALSE(OCDecodeSound(junk, 44100, 2, none)) << "a coding we cannot decode";
}

TEST_F(MovieSoundTest, TheSamplesHandedKeepStepWithTheFramesAndTheSoundStartsWithItsFrame)
{
    // At 24 frames a second a frame lasts 1837.5 samples: the count must not drift by rounding each frame.
    OCMovieSound sound({Tone(OCSoundSource::Coding::Pcm16, 22050, 1)}, {{3, 0, false, false, 1}}, 24.0);
    WaitDecoded(sound);
    EXPECT_EQ(sound.GetDecodedCount(), 1);
    for (int frame = 0; frame < 48; ++frame) {
        sound.PlayFrame(frame);
        EXPECT_EQ(counts->frames, sound.FrameStart(frame + 1)) << "after frame " << frame;
    }
    EXPECT_EQ(counts->frames, 2 * 44100) << "two seconds of frames, two seconds of sound";
    EXPECT_EQ(counts->starts, 1);
    const qint64 start = sound.FrameStart(3);
    EXPECT_EQ(start, 5512);
    EXPECT_EQ(Peak(0, start), 0) << "silent before the frame that starts it";
    EXPECT_GT(Peak(start, start + 100), 8000) << "heard from its frame on";
    EXPECT_GT(Peak(start + 20000, start + 22000), 8000);
    EXPECT_EQ(Peak(start + 22050 + 200, 2 * 44100), 0) << "silent after its half second";

    sound.Stop();
    EXPECT_EQ(counts->stops, 1);
    EXPECT_FALSE(counts->running) << "stopping the player stops the sound";
    EXPECT_FALSE(sound.IsPlaying());
    sound.PlayFrame(0);
    EXPECT_EQ(counts->starts, 2) << "playing on starts the output again";
}

TEST_F(MovieSoundTest, AStopCutsTheSoundAndANoMultipleStartIsNotLaidOverIt)
{
    // Frames of 4410 samples; a second-long sound started on frame 0, again on frame 2 only if not playing, and
    // stopped on frame 5.
    OCMovieSound sound({Tone(OCSoundSource::Coding::Pcm16, 44100, 1, 1.0)},
                       {{0, 0, false, false, 1}, {2, 0, false, true, 1}, {5, 0, true, false, 1}}, 10.0);
    WaitDecoded(sound);
    for (int frame = 0; frame < 10; ++frame)
        sound.PlayFrame(frame);
    EXPECT_EQ(counts->frames, 44100);
    EXPECT_EQ(Peak(0, 5 * 4410), 9000) << "one instance: not doubled where the second start was refused";
    EXPECT_EQ(Peak(5 * 4410, 44100), 0) << "cut by the stop";
}

TEST_F(MovieSoundTest, ASoundThatCannotBeDecodedHandsSilenceInStep)
{
    OCSoundSource junk;
    junk.coding = OCSoundSource::Coding::Mp3;
    junk.data = QByteArray(2000, 'x');
    OCMovieSound sound({junk}, {{0, 0, false, false, 1}}, 12.0);
    WaitDecoded(sound);
    EXPECT_EQ(sound.GetDecodedCount(), 0);
    for (int frame = 0; frame < 12; ++frame)
        sound.PlayFrame(frame);
    EXPECT_EQ(counts->frames, 44100);
    EXPECT_EQ(Peak(0, 44100), 0);
}
