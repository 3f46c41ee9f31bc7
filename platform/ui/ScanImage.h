#pragma once
// CScanImage: puts together the picture a scanner sends, frame by frame. A frame is gray, interleaved RGB or one
// colour band of a three-pass scan, 1, 8 or 16 bits a sample; a frame of unknown length (a hand scanner) is
// taken as it comes, within the picture limit. The bytes are checked against what the frame's header says:
// a frame that ends short is refused rather than filled from memory that never arrived.
#include <QByteArray>
#include <QImage>

class CScanImage {
public:
    // The kinds of frame, with the values scanners report them by.
    enum class Frame { Gray = 0, Rgb = 1, Red = 2, Green = 3, Blue = 4 };
    // What a frame's header says; lines < 0: not known until the data ends.
    struct Header {
        int format = 0;
        bool lastFrame = true;
        int bytesPerLine = 0;
        int pixelsPerLine = 0;
        int lines = 0;
        int depth = 8;
    };
    enum class Error { None, ShortFrame, Unsupported, TooLarge };

    // limit: the most pixels a picture may have.
    explicit CScanImage(long long limit);

    // Frames
    // Checks a frame's header before its data is read; false (with Error set) when it cannot be taken.
    bool BeginFrame(const Header& header);
    // The frame's bytes as they arrive; false once the picture would pass the limit.
    bool Append(const char* data, int length);
    // Ends the frame: checks its bytes against its header and takes them in. False on a fault.
    bool EndFrame();

    // Result
    // Whether the last frame has been taken.
    bool IsComplete() const { return m_complete; }
    Error GetError() const { return m_error; }
    // The picture: 8-bit gray or 32-bit RGB; null until complete.
    QImage GetImage() const { return m_complete ? m_image : QImage(); }
    // The frame format of an unsupported frame, for the message.
    int GetUnsupportedFormat() const { return m_lastFormat; }

private:
    bool fail(Error error);
    // The sample of pixel x of a line, scaled to 8 bits; channel 0..2 within an interleaved RGB line.
    int sample(const uchar* line, int x, int channel, int channels) const;
    void takeFrame(int lines);

    long long m_limit;
    Header m_header;
    QByteArray m_data;
    QImage m_image;
    int m_bandsTaken = 0;
    int m_lastFormat = 0;
    bool m_complete = false;
    Error m_error = Error::None;
};
