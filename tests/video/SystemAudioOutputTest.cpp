// The sound-card output with no device to play on: it behaves as a silent output (starts at once, takes and drops
// the samples, stops and starts again), and a player using it keeps its clock. Nothing here opens a device: the
// default-device cases run only on a machine without one.
#include "platform/video/MovieSound.h"
#include "platform/video/SystemAudioOutput.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

TEST(SystemAudioOutput, WithoutADeviceItTakesTheSamplesSilentlyAndStartsAgainAfterAStop)
{
    const bool noDevice = !OCSystemAudioOutput::HasDevice();
    const struct {
        const char* name;
        OCSystemAudioOutput::Device device;
        int rate;
        int channels;
        bool runs;
    } cases[] = {
        {"no device asked for", OCSystemAudioOutput::Device::None, 44100, 2, true},
        {"the default device on a machine without one", OCSystemAudioOutput::Device::Default, 44100, 2, noDevice},
        // Checked before any device is looked at, so safe on any machine.
        {"no rate", OCSystemAudioOutput::Device::Default, 0, 2, true},
        {"no channels", OCSystemAudioOutput::Device::Default, 44100, 0, true},
    };
    const std::vector<qint16> second(44100 * 2, 12000);
    for (const auto& c : cases) {
        if (!c.runs)
            continue;
        OCSystemAudioOutput output(c.device);
        output.Write(second.data(), 44100);   // before a start: dropped
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(output.Start(c.rate, c.channels)) << c.name << ": a silent start still succeeds";
            EXPECT_FALSE(output.IsSounding()) << c.name;
            for (int i = 0; i < 3; ++i)
                output.Write(second.data(), 44100);
            EXPECT_EQ(output.GetPendingBytes(), 0) << c.name << ": nothing is held for a device that is not there";
            output.Stop();
            EXPECT_FALSE(output.IsSounding()) << c.name;
        }
        output.Write(nullptr, 10);
    }
}

TEST(SystemAudioOutput, APlayerThroughTheInstalledOutputKeepsItsClockWithoutADevice)
{
    if (OCSystemAudioOutput::HasDevice())
        GTEST_SKIP() << "this machine has an audio device; tests never open one";
    OCSoundSource tone;
    tone.coding = OCSoundSource::Coding::Pcm16;
    tone.sampleRate = 44100;
    tone.channels = 1;
    for (int i = 0; i < 44100 / 2; ++i) {
        const qint16 v = (i / 20) % 2 ? 9000 : -9000;
        tone.data.append(static_cast<char>(v & 0xFF));
        tone.data.append(static_cast<char>((v >> 8) & 0xFF));
    }
    OCSystemAudioOutput::Install();
    {
        OCMovieSound sound({tone}, {OCSoundCue{0, 0}}, 12.0);
        std::promise<void> done;
        std::future<void> decoded = done.get_future();
        sound.StartDecoding([&done] { done.set_value(); });
        decoded.wait();
        for (int frame = 0; frame < 12; ++frame) {
            sound.PlayFrame(frame);
            EXPECT_TRUE(sound.IsPlaying()) << "frame " << frame;
        }
        sound.Stop();
        EXPECT_FALSE(sound.IsPlaying());
        sound.PlayFrame(3);
        EXPECT_TRUE(sound.IsPlaying()) << "started again after a stop";
    }
    OCAudioOutput::SetFactory({});
}
