#pragma once
// What Picture Properties shows of a picture object: its file, format, colour and compression (from our own
// table over the stored picture's format), its native size and resolution, and the size and resolution it is
// placed at. Sizes and dates are written in the user's locale.
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

class CNewBitmapDo;

namespace PictureDetails {

struct Dimensions {
    int width = 0, height = 0;   // pixels
    int xDpi = 0, yDpi = 0;
    friend bool operator==(const Dimensions&, const Dimensions&) = default;
};

struct Description {
    QString format, colour, compression;
};

struct Details {
    QString fileName;       // without folder or extension
    QString fileInfo;       // "PNG, 24-bit colour, Lossless, 320x200px"
    Description description;
    int depth = 0;          // bits per pixel
    Dimensions native, placed;
    bool inMemory = true;   // embedded, or its file is unknown
    qint64 byteSize = 0;    // on disk, or in memory
    bool hasDates = false;  // the file exists and its times were read
    QDateTime created, accessed, modified;
};

// "1023 bytes", "1 KB" (whole kilobytes, rounded down) below a megabyte, else "1.00 MB".
QString FormatByteSize(quint64 size);
// A date and time in the user's format; the one alone when the other is empty.
QString FormatTime(const QDateTime& time);
// Format, colour and compression of a stored picture's container; all empty for an unknown one.
Description Describe(const QUuid& container, int bitsPerPixel);
// The size at 96 pixels an inch of a picture placed inches wide and high, and its pixels per placed inch
// (0 where the picture or its placement has no size or the native resolution is unknown).
Dimensions Placed(const CSize& pixels, const CSize& nativeDpi, double widthInches, double heightInches);
// Everything about the picture object; a picture without a bitmap gives its file name only.
Details Read(CNewBitmapDo& picture);

} // namespace PictureDetails
