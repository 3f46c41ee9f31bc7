#pragma once
// CSWFPlayer: draws the frames of a movie file read by CSWFReader. It knows what our own writer puts in a movie:
// shapes of straight and quadratic edges with solid, gradient and picture fills and plain lines, lossless
// pictures, objects placed, moved and removed at depths with matrices and colour transforms, masks, buttons in
// their normal state, sprites with their own timeline and video streams (through an installed decoder). Scripts are never run and sounds are left to the caller (GetSoundTrack): every
// frame is drawn as the timeline alone gives it, so any frame can be drawn at any time.
#include "platform/gdi/SWFReader.h"
#include "platform/gdi/SWFSoundTrack.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

namespace OrvexGDI {

class CSWFPlayer {
public:
    // Turns one FLV1 key frame of a video stream into a picture; the video libraries stand above this module,
    // so the program installs it (empty: video streams are not drawn). Called on the drawing thread.
    using VideoFrameDecoder = std::function<QImage(const QByteArray& frame)>;
    static void SetVideoFrameDecoder(VideoFrameDecoder decoder);

    CSWFPlayer();
    ~CSWFPlayer();
    CSWFPlayer(const CSWFPlayer&) = delete;
    CSWFPlayer& operator=(const CSWFPlayer&) = delete;

    // Reads the movie; anything but None leaves the player closed.
    CSWFReader::Error Open(const QByteArray& file);
    CSWFReader::Error OpenFile(const QString& path);
    bool IsOpen() const;

    // Pixel size of the frame, frames per second (0 reads as 24) and the number of frames shown.
    QSize GetFrameSize() const;
    double GetFrameRate() const;
    int GetFrameCount() const;

    // Draws frame n (0 first) over the movie's background, or over transparency when it names none, into image
    // (made the frame's size when it is not). False when the player is closed or n is out of range.
    bool RenderFrame(int frame, QImage& image) const;
    QImage RenderFrame(int frame) const;
    // The sounds the main timeline starts, frame by frame, for a caller that plays them (empty when closed).
    SWFSoundTrack GetSoundTrack() const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace OrvexGDI

using OrvexGDI::CSWFPlayer;
