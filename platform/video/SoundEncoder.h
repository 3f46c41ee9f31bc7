#pragma once
// OCSoundEncoder: the sound of a file (a sound file, or a movie's sound) read in-process with FFmpeg's libraries
// and written as MP3 frames, resampled to 22050 Hz mono at 32 kbit/s, for a movie to hold. Runs on the caller's
// thread; files without a sound the libraries can read give false.
#include <QByteArray>
#include <QString>

struct OCEncodedSound {
    QByteArray mp3;          // the MP3 frames, one after the other
    int sampleRate = 22050;
    int channels = 1;
    qint64 samples = 0;      // the sound's length in samples
};

class OCSoundEncoder {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr int kBitRate = 32000;
    // Sounds are cut at this length (ms): a movie's sound is read whole into memory.
    static constexpr int kMaxLengthMs = 30 * 60 * 1000;

    static bool EncodeMp3(const QString& path, OCEncodedSound& sound);
};
