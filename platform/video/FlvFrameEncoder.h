#pragma once
// OCFlvFrameEncoder: pictures as FLV1 (Sorenson H.263) frames, each one a key frame, so a movie can show any of
// them alone and in any order. The frames are of one size, even and at most 4094 pixels a side; pictures of
// another size are scaled to it. One encoder belongs to one thread at a time.
#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

class OCFlvFrameEncoder {
public:
    OCFlvFrameEncoder();
    ~OCFlvFrameEncoder();
    OCFlvFrameEncoder(const OCFlvFrameEncoder&) = delete;
    OCFlvFrameEncoder& operator=(const OCFlvFrameEncoder&) = delete;

    // The frame size a picture of this size is written at (even, at most 4094 a side, its proportions kept);
    // empty for an empty size.
    static QSize FrameSizeFor(QSize picture);

    // False when the libraries give no FLV1 encoder or the size is empty.
    bool Open(QSize pictureSize);
    QSize GetFrameSize() const { return m_size; }
    // The frame's bytes as a movie's video frame holds them; empty when the picture cannot be written.
    QByteArray Encode(const QImage& picture);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    QSize m_size;
};

// OCFlvFrameDecoder: one FLV1 key frame (as a movie's video frame holds it) back into a 32-bit picture.
class OCFlvFrameDecoder {
public:
    OCFlvFrameDecoder();
    ~OCFlvFrameDecoder();
    OCFlvFrameDecoder(const OCFlvFrameDecoder&) = delete;
    OCFlvFrameDecoder& operator=(const OCFlvFrameDecoder&) = delete;

    // Null when the bytes are no picture the libraries can decode (or larger than 4096 pixels a side).
    QImage Decode(const QByteArray& frame);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
