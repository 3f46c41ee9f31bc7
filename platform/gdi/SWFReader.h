#pragma once
// CSWFReader: our reader of movie files, as far as checking and inspecting them goes: the header, the frame,
// and every tag with its place. Plain ("FWS") and zlib-compressed ("CWS") bodies; "ZWS" is refused. Scripts are
// never run: they are bytes here like any other tag.
#include "platform/win/Rect.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace OrvexGDI {

struct SWFTag {
    int code = 0;
    int length = 0;
    int offset = 0;   // of the tag's data in SWFMovie::data
};

struct SWFMovie {
    QByteArray signature;       // "FWS" or "CWS"
    int version = 0;
    quint32 fileLength = 0;     // as the header gives it: the expanded length
    CRect frameTwips;
    double frameRate = 0.0;
    int frameCount = 0;         // as the header gives it
    int shownFrames = 0;        // ShowFrame tags counted
    std::vector<SWFTag> tags;
    QByteArray data;            // the whole file, expanded

    // Pixel size of the frame.
    int Width() const { return frameTwips.Width() / 20; }
    int Height() const { return frameTwips.Height() / 20; }
    // The tags with this code, in order.
    std::vector<SWFTag> TagsWithCode(int code) const;
};

class CSWFReader {
public:
    enum class Error { None, BadSignature, UnsupportedCompression, Truncated, BadTag, TooLarge, FrameTooLarge, NoFrames };

    static Error Read(const QByteArray& file, SWFMovie& movie);
    static Error ReadFile(const QString& path, SWFMovie& movie);
};

} // namespace OrvexGDI

using OrvexGDI::CSWFReader;
using OrvexGDI::SWFMovie;
using OrvexGDI::SWFTag;
