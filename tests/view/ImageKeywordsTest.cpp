// Keywords of picture files: XMP, then IPTC, then the EXIF keyword tag, each keyword once; other EXIF texts
// are no keywords; corrupt or oversized metadata gives none. The pictures are made here and tagged with exiv2.
#include "support/FileBytes.h"
#include "view/ImageKeywords.h"

#include <QImage>
#include <QTemporaryDir>

#include <exiv2/exiv2.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A small JPEG with the given metadata written into it.
QString TaggedPicture(const QTemporaryDir& dir, const QString& name, const Exiv2::XmpData& xmp,
                      const Exiv2::IptcData& iptc, const Exiv2::ExifData& exif)
{
    // The picture is first saved by Qt and then reopened by exiv2 to be tagged. An empty path
    // tells the caller that saving failed, so tests check for it before they use the file.
    const QString path = dir.filePath(name);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    if (!picture.save(path, "JPEG"))
        return QString();
    // Both std::auto_ptr and std::unique_ptr have release(), so this builds whichever of them
    // exiv2 returns, and ownership passes to the local pointer.
    const std::unique_ptr<Exiv2::Image> image(Exiv2::ImageFactory::open(path.toStdString()).release());
    image->readMetadata();
    // The three setters change only the image object in memory; writeMetadata puts the result into
    // the file.
    image->setXmpData(xmp);
    image->setIptcData(iptc);
    image->setExifData(exif);
    image->writeMetadata();
    return path;
}

void AddSubjects(Exiv2::XmpData& xmp, const std::vector<std::string>& words)
{
    // Each read call appends one item to the bag, so all words end up in a single XMP property.
    // The add call stores its own copy, and the bag can be freed on return.
    const std::unique_ptr<Exiv2::Value> bag(Exiv2::Value::create(Exiv2::xmpBag).release());
    for (const std::string& word : words)
        bag->read(word);
    xmp.add(Exiv2::XmpKey("Xmp.dc.subject"), bag.get());
}

void AddIptcKeyword(Exiv2::IptcData& iptc, const std::string& word)
{
    // The IPTC keyword dataset may be repeated, so a second call adds another keyword and does not
    // replace the first.
    Exiv2::StringValue value(word);
    iptc.add(Exiv2::IptcKey("Iptc.Application2.Keywords"), &value);
}

// The keyword tag holds UTF-16LE text with a terminating zero, written here as its byte values.
void SetExifKeywords(Exiv2::ExifData& exif, const QString& text)
{
    std::string bytes;
    for (const QChar c : text + QChar(0)) {
        // Numbers are separated by spaces and each character gives two, low byte first: "k"
        // becomes "107 0", and the terminating zero becomes "0 0".
        if (!bytes.empty())
            bytes += ' ';
        bytes += std::to_string(c.unicode() & 0xFF) + ' ' + std::to_string(c.unicode() >> 8);
    }
    exif["Exif.Image.XPKeywords"] = bytes;
}

using Words = std::vector<QString>;

} // namespace

TEST(ImageKeywordsTest, KeywordsComeFromEachKindInOrderAndOnlyOnce)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Exiv2::XmpData xmp;
    AddSubjects(xmp, {"beach", "sunset"});
    Exiv2::IptcData iptc;
    AddIptcKeyword(iptc, "sunset");
    AddIptcKeyword(iptc, "family");
    Exiv2::ExifData exif;
    exif["Exif.Image.Artist"] = "Jane Doe";
    exif["Exif.Image.ImageDescription"] = "Our holiday";
    // One EXIF text holds three keywords split at the semicolons. Of these, family already came
    // from IPTC and is dropped, while Beach differs from beach in case and stays. In the same way
    // sunset is taken from XMP and not repeated from IPTC.
    SetExifKeywords(exif, QStringLiteral("kids;Beach;family"));
    const QString path = TaggedPicture(dir, QStringLiteral("tagged.jpg"), xmp, iptc, exif);
    ASSERT_FALSE(path.isEmpty());

    EXPECT_EQ(GetImageKeywords(path), (Words{"beach", "sunset", "family", "kids", "Beach"}))
        << "the artist and description are no keywords; comparison is exact";
}

TEST(ImageKeywordsTest, PicturesWithoutUsableMetadataHaveNoKeywords)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = TaggedPicture(dir, QStringLiteral("plain.jpg"), {}, {}, {});
    ASSERT_FALSE(plain.isEmpty());

    // An Exif segment that claims more bytes than the file holds.
    QByteArray corrupt = QByteArray::fromHex("FFD8FFE1FFF0") + QByteArray("Exif\0\0MM\0*", 10);
    // The segment length FFF0 claims 65520 bytes, but the whole file has 56: 6 for the markers and
    // length, 10 for the header and 40 of filler. The header's size is given explicitly because it
    // contains zero bytes.
    corrupt += QByteArray(40, '\xEE');
    const QString corruptPath = dir.filePath(QStringLiteral("corrupt.jpg"));
    WriteAll(corruptPath, corrupt);
    const QString noPicture = dir.filePath(QStringLiteral("text.jpg"));
    WriteAll(noPicture, QByteArray("not a picture at all"));

    // Four different causes must end in the same empty list: no metadata, a broken segment, a file
    // that is no picture, and a path where nothing exists. An exception leaving the function would
    // fail the test as well.
    for (const QString& path : {plain, corruptPath, noPicture, dir.filePath(QStringLiteral("missing.jpg"))}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(GetImageKeywords(path).empty());
    }
}

TEST(ImageKeywordsTest, OversizedKeywordListsAreCut)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<std::string> many;
    // With the long word added after the loop the picture carries 1201 keywords, and the result
    // stops at 1000. The first one must still be k0, so the cut does not take the start of the
    // list.
    for (int i = 0; i < 1200; ++i)
        many.push_back("k" + std::to_string(i));
    many.push_back(std::string(5000, 'x'));
    Exiv2::XmpData xmp;
    AddSubjects(xmp, many);
    const QString path = TaggedPicture(dir, QStringLiteral("many.jpg"), xmp, {}, {});
    ASSERT_FALSE(path.isEmpty());
    const Words keywords = GetImageKeywords(path);
    EXPECT_EQ(keywords.size(), 1000u);
    EXPECT_EQ(keywords.front(), QStringLiteral("k0"));
}
