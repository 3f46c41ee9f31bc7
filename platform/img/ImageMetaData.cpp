#include "platform/img/ImageMetaData.h"

#include <QFile>

#include <exiv2/exiv2.hpp>

#include <memory>
#include <mutex>

namespace ImageMetaData {

namespace {

// Keywords are short words; a longer "keyword" or a list beyond this length is no metadata a user wrote.
constexpr int kMaxKeywordLength = 256;
constexpr size_t kMaxKeywordsPerKind = 1000;
// Packets larger than this are not read at all.
constexpr long kMaxMetadataBytes = 4 * 1024 * 1024;

void SilenceExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); });
}

void AppendKeyword(std::vector<QString>& out, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxKeywordLength || out.size() >= kMaxKeywordsPerKind)
        return;
    out.push_back(trimmed);
}

void ReadXmp(Exiv2::Image& image, KeywordTexts& out)
{
    if (static_cast<long>(image.xmpPacket().size()) > kMaxMetadataBytes)
        return;
    const Exiv2::XmpData& xmp = image.xmpData();
    out.hasXmp = !xmp.empty();
    const auto subject = xmp.findKey(Exiv2::XmpKey("Xmp.dc.subject"));
    if (subject == xmp.end())
        return;
    for (long i = 0; i < subject->count(); ++i)
        AppendKeyword(out.xmp, QString::fromStdString(subject->toString(i)));
}

void ReadIptc(Exiv2::Image& image, KeywordTexts& out)
{
    const Exiv2::IptcData& iptc = image.iptcData();
    out.hasIptc = !iptc.empty();
    for (const Exiv2::Iptcdatum& datum : iptc) {
        if (datum.key() == "Iptc.Application2.Keywords" && datum.size() <= kMaxMetadataBytes)
            AppendKeyword(out.iptc, QString::fromStdString(datum.toString()));
    }
}

// The keyword tag holds UTF-16LE text, keywords separated by semicolons.
void ReadExif(Exiv2::Image& image, KeywordTexts& out)
{
    const Exiv2::ExifData& exif = image.exifData();
    out.hasExif = !exif.empty();
    const auto keywords = exif.findKey(Exiv2::ExifKey("Exif.Image.XPKeywords"));
    if (keywords == exif.end() || keywords->size() > kMaxMetadataBytes)
        return;
    Exiv2::DataBuf bytes(static_cast<long>(keywords->size()));
    keywords->copy(bytes.pData_, Exiv2::littleEndian);
    QString text;
    for (long i = 0; i + 1 < bytes.size_; i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes.pData_[i] | (bytes.pData_[i + 1] << 8));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    for (const QString& part : text.split(QLatin1Char(';')))
        AppendKeyword(out.exif, part);
}

} // namespace

KeywordTexts ReadKeywordTexts(const QString& path)
{
    KeywordTexts out;
    if (!QFile::exists(path))
        return out;
    SilenceExiv2();
    try {
        // This exiv2 hands the picture over in an auto_ptr: keep it as a plain owner.
        const std::unique_ptr<Exiv2::Image> image(
            Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString()).release());
        if (!image)
            return out;
        image->readMetadata();
        ReadXmp(*image, out);
        ReadIptc(*image, out);
        ReadExif(*image, out);
    } catch (const std::exception&) {
        // Corrupt metadata: whatever was read before the fault is dropped as well.
        return KeywordTexts();
    }
    return out;
}

} // namespace ImageMetaData
