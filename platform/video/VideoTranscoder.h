#pragma once
// OCVideoTranscoder: a video file converted in-process, with FFmpeg's libraries, into a Flash video (FLV) file:
// FLV1 (Sorenson H.263) pictures at the source's size and rate, and the sound resampled to 22050 Hz and encoded
// as MP3 at 32 kbit/s. Runs on the caller's thread (a worker); the progress callback may end the run. The target
// appears only when the whole file was written: a cancelled or failed run leaves no file behind.
#include <QString>

#include <functional>

class OCVideoTranscoder {
public:
    enum class Result { Done, Cancelled, Failed };

    static constexpr int kAudioSampleRate = 22050;
    static constexpr int kAudioBitRate = 32000;

    // Called with the share done so far, 0..1000; answering false cancels.
    using Progress = std::function<bool(int permille)>;

    // Converts source into target (replacing it on success).
    static Result Transcode(const QString& source, const QString& target, const Progress& progress = {});
};
