#pragma once
// JPEG XR through libjxr, in memory. The library's headers define macros (min, max, ...) that would leak into
// any file including them, so they stay inside JpegXr.cpp, which is compiled on its own.
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace OrvexGDI::detail {

// Whether the bytes start like a JPEG XR file.
bool LooksLikeJpegXr(const QByteArray& data);
// The picture's size from its header; invalid when the header cannot be read.
QSize ReadJpegXrSize(const QByteArray& data);
// The picture as 32-bit straight-alpha ARGB; null when it cannot be read.
QImage DecodeJpegXr(const QByteArray& data);
// quality 1..100 compresses with loss, anything else keeps every pixel exactly. False when encoding failed.
bool EncodeJpegXr(const QImage& image, QByteArray& out, int quality);

} // namespace OrvexGDI::detail
