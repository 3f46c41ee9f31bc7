/*
 * Finds the ICC profile inside JPEG or PNG bytes, judges whether it changes the colours, and
 * re-encodes the picture in sRGB. The steps follow one another: the result of Read goes to
 * NeedsConversion, and then with the file to ConvertToSRgb. Read walks segments or chunks with
 * bounds checks and does not decode the picture, while the other two open the profile with Little
 * CMS. No state is kept between calls, and failure shows as an empty result or false.
 */
#include "platform/gdi/EmbeddedProfile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <lcms2.h>
#include <zlib.h>

#include <cstring>
#include <map>
#include <memory>

namespace OrvexGDI::EmbeddedProfile {

namespace {

// No real profile comes near this; a larger one is damage or a bomb.
constexpr qsizetype kMaxProfileBytes = 8 * 1024 * 1024;
constexpr int kJpegQuality = 95;

// The cast matters because plain char may be signed: 0xFF would then read as -1 and match no
// marker. The callers check the range before they ask.
unsigned Byte(const QByteArray& b, qsizetype at) { return static_cast<unsigned char>(b[at]); }
unsigned Big16(const QByteArray& b, qsizetype at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
quint32 Big32(const QByteArray& b, qsizetype at) { return quint32(Big16(b, at)) << 16 | Big16(b, at + 2); }

bool IsJpeg(const QByteArray& b) { return b.size() > 4 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8; }
bool IsPng(const QByteArray& b) { return b.startsWith("\x89PNG\r\n\x1a\n"); }

// A profile too large for one APP2 segment is split over several, each numbered.
std::optional<QByteArray> ReadJpeg(const QByteArray& b)
{
    // sizeof kTag counts the closing zero, 12 bytes in all, and the zero is part of the tag in the
    // file. Two number bytes follow, so the data starts 14 bytes into the body.
    static const char kTag[] = "ICC_PROFILE";
    // Keyed by segment number, so the segments may come in any order; a repeated number replaces
    // the earlier part.
    std::map<unsigned, QByteArray> parts;
    unsigned count = 0;
    qsizetype at = 2;
    while (at + 4 <= b.size() && Byte(b, at) == 0xFF) {
        const unsigned marker = Byte(b, at + 1);
        // A marker may be preceded by extra 0xFF bytes, so move on one byte and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // the picture's data or its end: headers are over
            break;
        const qsizetype length = Big16(b, at + 2);
        // The length counts its own two bytes but not the marker, so less than 2 is impossible and
        // the segment ends at at + 2 + length.
        if (length < 2 || at + 2 + length > b.size())
            return std::nullopt;
        const qsizetype body = at + 4;
        if (marker == 0xE2 && length >= 16 && std::memcmp(b.constData() + body, kTag, sizeof kTag) == 0) {
            const unsigned seq = Byte(b, body + 12);
            count = Byte(b, body + 13);
            // With a length of 5016, 2 bytes are the length itself and 14 the tag and numbers,
            // which leaves 5000 of profile.
            parts[seq] = b.mid(body + 14, length - 2 - 14);
        }
        at += 2 + length;
    }
    if (parts.empty())
        return std::nullopt;
    QByteArray profile;
    // Numbering starts at 1 and may have no gap: with a count of 3 and only parts 1 and 3, the
    // search for 2 fails and no profile is returned.
    for (unsigned seq = 1; seq <= count; ++seq) {
        const auto part = parts.find(seq);
        if (part == parts.end() || profile.size() + part->second.size() > kMaxProfileBytes)
            return std::nullopt;
        profile += part->second;
    }
    return profile.isEmpty() ? std::nullopt : std::optional<QByteArray>(profile);
}

std::optional<QByteArray> Inflate(const char* data, qsizetype size)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    // Frees zlib's memory on every return below.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = uInt(size);
    QByteArray out;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            return std::nullopt;
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        // A small input can unpack to a huge output, so the limit is tested after each chunk; out
        // passes it by one chunk at most.
        if (out.size() > kMaxProfileBytes)
            return std::nullopt;
        // The input is used up and the chunk still has room, so zlib has nothing left to give, yet
        // the end of the stream was not met. With a full chunk more output may be waiting, so the
        // loop goes on.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            return std::nullopt; // cut short
    }
    return out;
}

std::optional<QByteArray> ReadPng(const QByteArray& b)
{
    qsizetype at = 8;
    // Every chunk has 12 bytes besides its data: length, type and checksum, 4 each.
    while (at + 12 <= b.size()) {
        const quint32 length = Big32(b, at);
        const QByteArray type = b.mid(at + 4, 4);
        if (length > quint32(b.size() - at - 12))
            return std::nullopt;
        if (type == "IDAT" || type == "IEND")
            break;
        if (type == "iCCP") {
            const qsizetype body = at + 8;
            const qsizetype nameEnd = b.indexOf('\0', body);
            // A zero byte ends the profile's name, then comes the compression method, where 0 is
            // deflate. The search for the zero runs on past the chunk, so the second test refuses
            // one found outside it.
            if (nameEnd < 0 || nameEnd + 2 > body + qsizetype(length) || Byte(b, nameEnd + 1) != 0)
                return std::nullopt;
            return Inflate(b.constData() + nameEnd + 2, body + qsizetype(length) - nameEnd - 2);
        }
        at += 12 + qsizetype(length);
    }
    return std::nullopt;
}

using Profile = std::unique_ptr<void, cmsBool (*)(cmsHPROFILE)>;
using Transform = std::unique_ptr<void, void (*)(cmsHTRANSFORM)>;

Profile Open(const QByteArray& icc)
{
    // If the profile cannot be opened the pointer is empty, and the closing function is then not
    // called.
    return Profile(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())), cmsCloseProfile);
}

} // namespace

std::optional<QByteArray> Read(const QByteArray& file)
{
    if (IsJpeg(file))
        return ReadJpeg(file);
    if (IsPng(file))
        return ReadPng(file);
    return std::nullopt;
}

bool NeedsConversion(const QByteArray& profile)
{
    const Profile opened = Open(profile);
    // Unreadable profiles and those of other colour spaces, such as grey or CMYK, are left
    // unconverted.
    if (!opened || cmsGetColorSpace(opened.get()) != cmsSigRgbData)
        return false;
    // A profile Qt reads as sRGB itself (any of its many printings) changes nothing.
    const QColorSpace space = QColorSpace::fromIccProfile(profile);
    return !(space.isValid() && space == QColorSpace(QColorSpace::SRgb));
}

QByteArray ConvertToSRgb(const QByteArray& file, const QByteArray& profile, long long maxPixels)
{
    QBuffer source;
    source.setData(file);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Tested before the decode, and in 64 bits: 60000 x 60000 pixels would overflow an int.
    if (!size.isValid() || static_cast<long long>(size.width()) * size.height() > maxPixels)
        return {};
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // On a little-endian machine this format lies in memory as blue, green, red, alpha, the order
    // TYPE_BGRA_8 names below.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const Profile from = Open(profile);
    const Profile to(cmsCreate_sRGBProfile(), cmsCloseProfile);
    if (!from || !to)
        return {};
    const Transform transform(cmsCreateTransform(from.get(), TYPE_BGRA_8, to.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL,
                                                 cmsFLAGS_COPY_ALPHA),
                              cmsDeleteTransform);
    if (!transform)
        return {};
    for (int y = 0; y < image.height(); ++y)
        cmsDoTransform(transform.get(), image.scanLine(y), image.scanLine(y), cmsUInt32Number(image.width()));
    // Otherwise the writer could embed the old profile again, and viewers would apply it to
    // numbers that are already sRGB.
    image.setColorSpace(QColorSpace());
    const bool jpeg = format == "jpeg" || format == "jpg";
    // JPEG has no alpha, and an all-grey picture needs only one channel.
    if (jpeg)
        image = image.convertToFormat(image.allGray() ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, jpeg ? "jpeg" : "png");
    if (jpeg)
        writer.setQuality(kJpegQuality);
    return writer.write(image) ? out : QByteArray();
}

} // namespace OrvexGDI::EmbeddedProfile
