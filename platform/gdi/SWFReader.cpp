/*
 * Parses a movie file held in memory into its header fields and a flat list of tags, expanding a
 * zlib-compressed body first. Tags are not decoded: each keeps a code, an offset and a length into
 * the movie's data, so those bytes must stay unchanged while the tags are in use. Sizes are
 * checked against limits before the work that depends on them, and parsing stops at the first
 * error.
 */
#include "platform/gdi/SWFReader.h"

#include "platform/gdi/SWFFormat.h"

#include <QFile>

#include <zlib.h>

namespace OrvexGDI {

namespace {

// Expands a zlib body, refusing one that grows past limit bytes.
bool InflateBody(const char* data, qsizetype size, qint64 limit, QByteArray& out)
{
    // Appends to out, so bytes already there count towards limit. Only a stream that reaches its
    // proper end gives true; every other way out of the loop leaves a different status.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(size);
    char buffer[65536];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const qsizetype produced = static_cast<qsizetype>(sizeof(buffer) - stream.avail_out);
        if (out.size() + produced > limit) {
            status = Z_MEM_ERROR;
            break;
        }
        out.append(buffer, produced);
        // Input used up with nothing more produced means the stream was cut short; status is still
        // Z_OK here, so the result is false.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

} // namespace

// Gives copies in file order, empty when no tag has the code.
std::vector<SWFTag> SWFMovie::TagsWithCode(int code) const
{
    std::vector<SWFTag> found;
    for (const SWFTag& tag : tags) {
        if (tag.code == code)
            found.push_back(tag);
    }
    return found;
}

CSWFReader::Error CSWFReader::Read(const QByteArray& file, SWFMovie& movie)
{
    // Clears results of an earlier read; after an error the movie holds whatever was parsed up to
    // that point.
    movie = SWFMovie();
    if (file.size() < 8)
        return Error::Truncated;
    const QByteArray signature = file.left(3);
    if (signature == "ZWS")
        return Error::UnsupportedCompression;
    if (signature != "FWS" && signature != "CWS")
        return Error::BadSignature;
    movie.signature = signature;
    movie.version = static_cast<unsigned char>(file[3]);
    SWF::BitReader head(file, 4, 8);
    movie.fileLength = head.U32();
    // The declared length is held to a fixed ceiling and to a multiple of the file's own size, so
    // a tiny file cannot claim a huge body.
    const qint64 limit = std::min<qint64>(SWF::kMaxBodyBytes, std::max<qint64>(file.size(), 1) * SWF::kMaxExpansion);
    if (movie.fileLength > static_cast<quint64>(limit) || movie.fileLength < 8)
        return Error::TooLarge;
    if (signature == "FWS") {
        movie.data = file;
    } else {
        // The eight header bytes are never compressed. Keeping them in front makes offsets and the
        // size comparison the same for both signatures.
        movie.data = file.left(8);
        if (!InflateBody(file.constData() + 8, file.size() - 8, limit - 8, movie.data))
            return movie.data.size() > limit - 8 ? Error::TooLarge : Error::Truncated;
    }
    if (static_cast<quint32>(movie.data.size()) != movie.fileLength)
        return static_cast<quint32>(movie.data.size()) < movie.fileLength ? Error::Truncated : Error::BadTag;

    const int end = static_cast<int>(movie.data.size());
    SWF::BitReader r(movie.data, 8, end);
    const int bits = static_cast<int>(r.Bits(5));
    const int xMin = r.Signed(bits);
    const int xMax = r.Signed(bits);
    const int yMin = r.Signed(bits);
    const int yMax = r.Signed(bits);
    movie.frameTwips = CRect(xMin, yMin, xMax, yMax);
    const int rate = r.U16();
    // The rate is stored in 256ths of a frame: a raw 7680 gives 30.0.
    movie.frameRate = rate / 256.0;
    movie.frameCount = r.U16();
    if (r.Overrun())
        return Error::Truncated;
    if (movie.frameTwips.Width() > SWF::kMaxFramePixels * SWF::kTwipsPerPixel ||
        movie.frameTwips.Height() > SWF::kMaxFramePixels * SWF::kTwipsPerPixel || movie.frameTwips.Width() < 0 ||
        movie.frameTwips.Height() < 0)
        return Error::FrameTooLarge;

    int pos = r.Position();
    bool ended = false;
    while (pos < end && !ended) {
        if (end - pos < 2)
            return Error::Truncated;
        SWF::BitReader t(movie.data, pos, end);
        const int header = t.U16();
        SWFTag tag;
        // The code sits above the low six bits, which hold the length: 67 gives code 1 and length
        // 3. A length field of 63 means a 32-bit length follows.
        tag.code = header >> 6;
        tag.length = header & 0x3F;
        if (tag.length == 0x3F) {
            const std::uint32_t length = t.U32();
            if (t.Overrun())
                return Error::Truncated;
            // Compared while still unsigned, so the cast to int below cannot turn negative.
            if (length > static_cast<std::uint32_t>(end))
                return Error::BadTag;
            tag.length = static_cast<int>(length);
        }
        tag.offset = t.Position();
        if (tag.length > end - tag.offset)
            return Error::BadTag;
        movie.tags.push_back(tag);
        if (tag.code == SWF::TagShowFrame)
            ++movie.shownFrames;
        // Bytes after the End tag are ignored.
        ended = tag.code == SWF::TagEnd;
        pos = tag.offset + tag.length;
    }
    if (!ended)
        return Error::Truncated;
    if (movie.frameCount == 0 || movie.shownFrames == 0)
        return Error::NoFrames;
    return Error::None;
}

CSWFReader::Error CSWFReader::ReadFile(const QString& path, SWFMovie& movie)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error::Truncated;
    if (file.size() > SWF::kMaxBodyBytes)
        return Error::TooLarge;
    return Read(file.readAll(), movie);
}

} // namespace OrvexGDI
