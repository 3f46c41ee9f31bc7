#pragma once
// OCMovieDecoder: a video file read in-process with FFmpeg's libraries: its length and rate from the container,
// and the picture showing at a given time. One decoder belongs to one thread at a time; separate decoders may
// run on separate threads. Files the libraries cannot read, or without a video stream, do not open.
#include <QImage>
#include <QString>

#include <memory>

struct OCMovieInfo {
    // Length in milliseconds; 0 when the container gives none.
    int durationMs = 0;
    // Frames per second; a file that gives none (or 0) reads as 24.
    double frameRate = 24.0;
    int width = 0;
    int height = 0;
    // The codecs' short names ("flv", "mpeg4", "mp3"); empty without such a stream.
    QString videoCodec;
    QString audioCodec;
    int audioSampleRate = 0;
};

class OCMovieDecoder {
public:
    // The rate a movie without one is taken at.
    static constexpr double kDefaultFrameRate = 24.0;

    OCMovieDecoder();
    ~OCMovieDecoder();
    OCMovieDecoder(const OCMovieDecoder&) = delete;
    OCMovieDecoder& operator=(const OCMovieDecoder&) = delete;

    // False when the libraries cannot read the file or it holds no video stream.
    bool Open(const QString& path);
    bool IsOpen() const;
    const OCMovieInfo& GetInfo() const { return m_info; }
    // The frame showing at ms (clamped to the movie: before the start the first frame, past the end the last),
    // as a 32-bit picture; null when nothing could be decoded.
    QImage GrabFrame(int ms);

    // Opens path just to read its figures; false as Open.
    static bool ReadInfo(const QString& path, OCMovieInfo& info);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    OCMovieInfo m_info;
};
