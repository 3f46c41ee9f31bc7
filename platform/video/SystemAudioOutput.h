#pragma once
// The audio output the running program plays movie sounds through: an audio sink on the default output device,
// fed the samples frame by frame. Without a device (a machine with no sound card, a test run) or when the device
// takes no 16-bit samples at the rate asked, it stays a silent output: Start succeeds at once, the samples are
// dropped, nothing waits and nothing is reported, so the player keeps its clock either way.
#include "platform/video/MovieSound.h"

#include <QtGlobal>

#include <memory>

class OCSystemAudioOutput final : public IOCAudioOutput {
public:
    enum class Device { Default, None };

    explicit OCSystemAudioOutput(Device device = Device::Default);
    ~OCSystemAudioOutput() override;
    OCSystemAudioOutput(const OCSystemAudioOutput&) = delete;
    OCSystemAudioOutput& operator=(const OCSystemAudioOutput&) = delete;

    bool Start(int sampleRate, int channels) override;
    void Write(const qint16* samples, qint64 frames) override;
    // Stops and frees the sink; the next Start opens a new one.
    void Stop() override;

    // A sink is open and takes the samples (false for a silent output).
    bool IsSounding() const;
    // Bytes written but not yet taken by the sink (they go with the next Write; held at most a second).
    qint64 GetPendingBytes() const;

    // Whether the machine has a default output device.
    static bool HasDevice();
    // Makes the program's players use outputs on the default device (the running program does this at start;
    // tests keep their own outputs).
    static void Install();

private:
    struct Sink;
    void Feed();

    Device m_device;
    std::unique_ptr<Sink> m_sink;
};
