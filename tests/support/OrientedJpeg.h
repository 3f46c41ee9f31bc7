#pragma once
// Small JPEGs as a camera writes them: the pixels as the sensor saw them, and an EXIF orientation tag that says
// how to stand the picture up.
#include <QByteArray>
#include <QImage>

namespace OrientedJpeg {

// The upright picture that every fixture shows once turned: width x height, red at the top left, blue at the
// top right, white below.
QImage Upright(int width, int height);
// upright stored as a camera with the given orientation (1-8) stores it, with the tag in an APP1 segment.
QByteArray Make(const QImage& upright, int orientation);

} // namespace OrientedJpeg
