#include "platform/video/SystemAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>

namespace {

// The sink buffers a quarter second: enough to ride out a late frame, little enough that a stop is heard at once.
constexpr int kSinkBufferMs = 250;
// Samples the sink has no room for wait for the next frame; past a second they are dropped from the front, so a
// stalled device neither grows memory nor plays long-gone sound.
constexpr int kMaxPendingMs = 1000;

} // namespace

struct OCSystemAudioOutput::Sink {
    std::unique_ptr<QAudioSink> sink;
    QIODevice* stream = nullptr;   // owned by the sink
    QByteArray pending;
    qint64 maxPending = 0;
};

OCSystemAudioOutput::OCSystemAudioOutput(Device device) : m_device(device) {}

OCSystemAudioOutput::~OCSystemAudioOutput()
{
    Stop();
}

bool OCSystemAudioOutput::Start(int sampleRate, int channels)
{
    Stop();
    if (m_device == Device::None || sampleRate <= 0 || channels <= 0)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return true;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return true;
    auto sink = std::make_unique<Sink>();
    sink->sink = std::make_unique<QAudioSink>(device, format);
    const qint64 bytesPerSecond = qint64(sampleRate) * channels * qint64(sizeof(qint16));
    sink->sink->setBufferSize(static_cast<qsizetype>(bytesPerSecond * kSinkBufferMs / 1000));
    sink->maxPending = bytesPerSecond * kMaxPendingMs / 1000;
    sink->stream = sink->sink->start();
    if (!sink->stream || sink->sink->error() != QAudio::NoError) {
        sink->sink->stop();
        return true;
    }
    m_sink = std::move(sink);
    return true;
}

void OCSystemAudioOutput::Write(const qint16* samples, qint64 frames)
{
    if (!m_sink || !samples || frames <= 0)
        return;
    const int channels = m_sink->sink->format().channelCount();
    m_sink->pending.append(reinterpret_cast<const char*>(samples),
                           static_cast<qsizetype>(frames * channels * qint64(sizeof(qint16))));
    Feed();
}

void OCSystemAudioOutput::Feed()
{
    QByteArray& pending = m_sink->pending;
    const qint64 room = std::min<qint64>(m_sink->sink->bytesFree(), pending.size());
    if (room > 0) {
        const qint64 written = m_sink->stream->write(pending.constData(), room);
        if (written > 0)
            pending.remove(0, static_cast<qsizetype>(written));
    }
    if (pending.size() > m_sink->maxPending) {
        // Whole frames only, so the channels stay in their places.
        const int bytesPerFrame = m_sink->sink->format().bytesPerFrame();
        qint64 drop = pending.size() - m_sink->maxPending;
        if (bytesPerFrame > 0)
            drop += (bytesPerFrame - drop % bytesPerFrame) % bytesPerFrame;
        pending.remove(0, static_cast<qsizetype>(std::min<qint64>(drop, pending.size())));
    }
}

void OCSystemAudioOutput::Stop()
{
    if (!m_sink)
        return;
    m_sink->sink->stop();
    m_sink.reset();
}

bool OCSystemAudioOutput::IsSounding() const
{
    return m_sink != nullptr;
}

qint64 OCSystemAudioOutput::GetPendingBytes() const
{
    return m_sink ? m_sink->pending.size() : 0;
}

bool OCSystemAudioOutput::HasDevice()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

void OCSystemAudioOutput::Install()
{
    OCAudioOutput::SetFactory([] { return std::make_unique<OCSystemAudioOutput>(); });
}
