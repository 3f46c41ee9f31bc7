#pragma once
// A small movie made with FFmpeg's libraries for the tests: MPEG-4 pictures in an AVI file, each frame showing
// its own index as eight vertical bars (bar i white when bit 7 - i of the index is set) below a grey band eight
// rows high, with an optional mono 44100 Hz tone as PCM sound.
#include <QImage>
#include <QString>

namespace TestMovie {

struct Spec {
    int seconds = 10;
    int fps = 10;
    int width = 64;
    int height = 48;
    bool sound = true;
};

// False when the file could not be written.
bool Write(const QString& path, const Spec& spec);
// The frame index a picture of such a movie shows; -1 when the bars cannot be read.
int ReadFrameIndex(const QImage& picture);

} // namespace TestMovie
