/*
 * Turns the raw bytes of scanner frames into a picture held in m_image. For each frame the caller
 * runs BeginFrame, then Append as often as data arrives, then EndFrame, which hands the gathered
 * bytes to takeFrame. A gray or RGB frame makes the picture at once, while the colour bands are
 * merged into one picture over several rounds. The first error sticks: the three calls then refuse
 * all further work.
 */
#include "platform/ui/ScanImage.h"


#include <cstring>

CScanImage::CScanImage(long long limit) : m_limit(limit) {}

// Returns false so that a check can record its error and leave in one statement; the bytes
// gathered so far are dropped.
bool CScanImage::fail(Error error)
{
    m_error = error;
    m_data.clear();
    return false;
}

bool CScanImage::BeginFrame(const Header& header)
{
    if (m_error != Error::None || m_complete)
        return false;
    // Kept before the checks, so that the format is still there to report when the frame is
    // refused.
    m_lastFormat = header.format;
    const auto frame = static_cast<Frame>(header.format);
    if (header.format < 0 || header.format > int(Frame::Blue))
        return fail(Error::Unsupported);
    if (header.depth != 1 && header.depth != 8 && header.depth != 16)
        return fail(Error::Unsupported);
    const int channels = frame == Frame::Rgb ? 3 : 1;
    // Rounded up to whole bytes: 10 gray pixels at 1 bit need (10 + 7) / 8 = 2 bytes. A line may
    // be longer than this, but a shorter one would make sample() read past its end.
    const long long minLine = (static_cast<long long>(header.pixelsPerLine) * channels * header.depth + 7) / 8;
    if (header.pixelsPerLine <= 0 || header.bytesPerLine < minLine)
        return fail(Error::ShortFrame);
    // A frame of unknown length passes here; Append holds it to the limit as its data arrives.
    if (header.lines > 0 && static_cast<long long>(header.pixelsPerLine) * header.lines > m_limit)
        return fail(Error::TooLarge);
    // The bands of a three-pass scan must agree on their size.
    const bool band = frame == Frame::Red || frame == Frame::Green || frame == Frame::Blue;
    if (m_bandsTaken > 0 && (!band || header.pixelsPerLine != m_image.width()))
        return fail(Error::ShortFrame);
    m_header = header;
    m_data.clear();
    if (header.lines > 0)
        m_data.reserve(int(static_cast<long long>(header.bytesPerLine) * header.lines));
    return true;
}

bool CScanImage::Append(const char* data, int length)
{
    if (m_error != Error::None || length < 0)
        return false;
    // Needs a successful BeginFrame first, which makes sure that the divisor is above zero. Only
    // whole lines count: with 300 bytes a line, 250 bytes held and 100 new ones make one line.
    const long long lines = (static_cast<long long>(m_data.size()) + length) / m_header.bytesPerLine;
    if (lines * m_header.pixelsPerLine > m_limit)
        return fail(Error::TooLarge);
    m_data.append(data, length);
    return true;
}

int CScanImage::sample(const uchar* line, int x, int channel, int channels) const
{
    // Counts samples, not bytes. At 1 bit a sample, index 10 is in byte 1 under the mask 0x80 >> 2
    // = 0x20.
    const int index = x * channels + channel;
    switch (m_header.depth) {
    case 1:
        // A set bit is black.
        return (line[index / 8] & (0x80 >> (index % 8))) ? 0 : 255;
    case 16: {
        quint16 value;
        // Copied because the address may not be aligned for a 16-bit read. The value is taken in
        // the machine's own byte order and its high byte kept: 0xABCD gives 0xAB.
        std::memcpy(&value, line + index * 2, 2);
        return value >> 8;
    }
    default: return line[index];
    }
}

bool CScanImage::EndFrame()
{
    if (m_error != Error::None)
        return false;
    const int bytesPerLine = m_header.bytesPerLine;
    long long lines = m_header.lines;
    // With an unknown length the data decides, and a partial line at the end is dropped.
    if (lines < 0)
        lines = m_data.size() / bytesPerLine;
    if (lines <= 0 || m_data.size() < lines * bytesPerLine)
        return fail(Error::ShortFrame);
    // takeFrame writes later bands into the rows of the first, so their heights must match.
    if (m_bandsTaken > 0 && lines != m_image.height())
        return fail(Error::ShortFrame);
    takeFrame(int(lines));
    m_data.clear();
    if (m_error != Error::None)
        return false;
    m_complete = m_header.lastFrame;
    // A three-pass scan is complete with its third band whatever the flag says.
    if (m_bandsTaken == 3)
        m_complete = true;
    return true;
}

void CScanImage::takeFrame(int lines)
{
    const auto frame = static_cast<Frame>(m_header.format);
    const int width = m_header.pixelsPerLine;
    const auto* bytes = reinterpret_cast<const uchar*>(m_data.constData());
    if (frame == Frame::Gray) {
        m_image = QImage(width, lines, QImage::Format_Grayscale8);
        for (int y = 0; y < lines; ++y) {
            uchar* out = m_image.scanLine(y);
            // Steps by the line length in the header, not by the width, so padding at the end of a
            // line is skipped.
            const uchar* in = bytes + static_cast<long long>(y) * m_header.bytesPerLine;
            for (int x = 0; x < width; ++x)
                out[x] = uchar(sample(in, x, 0, 1));
        }
        return;
    }
    if (frame == Frame::Rgb) {
        m_image = QImage(width, lines, QImage::Format_RGB32);
        for (int y = 0; y < lines; ++y) {
            auto* out = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            const uchar* in = bytes + static_cast<long long>(y) * m_header.bytesPerLine;
            for (int x = 0; x < width; ++x)
                out[x] = qRgb(sample(in, x, 0, 3), sample(in, x, 1, 3), sample(in, x, 2, 3));
        }
        return;
    }
    // The first band creates the picture. Black sets the alpha byte to 0xFF and the colours to
    // zero, for each band to fill in its own.
    if (m_bandsTaken == 0) {
        m_image = QImage(width, lines, QImage::Format_RGB32);
        m_image.fill(Qt::black);
    }
    const int shift = frame == Frame::Red ? 16 : frame == Frame::Green ? 8 : 0;
    for (int y = 0; y < lines; ++y) {
        auto* out = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        const uchar* in = bytes + static_cast<long long>(y) * m_header.bytesPerLine;
        // Replaces one colour byte and keeps the rest: green 0x40 put into 0xFF800000 gives
        // 0xFF804000.
        for (int x = 0; x < width; ++x)
            out[x] = (out[x] & ~(0xFFu << shift)) | (QRgb(sample(in, x, 0, 1)) << shift);
    }
    ++m_bandsTaken;
}
