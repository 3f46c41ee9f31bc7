// Pictures that carry a colour profile of their own: the profile is found in JPEG and PNG headers (and hostile
// headers give none), and a load session converts such a picture into sRGB, keeps it, or asks, as its action says.
#include "platform/gdi/EmbeddedProfile.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/ProfileHandling.h"

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

// The same three numbers are stored under different colour spaces, where they stand for different
// colours; that is how a conversion shows.
constexpr QRgb kWide = qRgb(200, 60, 40);

// A failed write is reported with EXPECT, because ASSERT cannot be used in a function that returns
// a value. Quality 100 keeps JPEG losses within the tolerances used below.
QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// The JPEG with an EXIF note that it is to be shown turned a quarter clockwise, as cameras held upright write.
QByteArray TurnedByExif(const QByteArray& jpeg)
{
    // The literal is split before "Exif" because a hex escape takes in as many hex digits as
    // follow, and E is one.
    static const char kExif[] = "\xFF\xE1\x00\x22" "Exif\0\0" "MM\x00\x2A\x00\x00\x00\x08"
                                "\x00\x01" "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                                "\x00\x00\x00\x00";
    // The note goes right behind the two-byte JPEG start marker. The length is passed explicitly
    // since the data holds zero bytes; minus 1 drops the literal's own terminator.
    return jpeg.left(2) + QByteArray(kExif, sizeof kExif - 1) + jpeg.mid(2);
}

// setColorSpace only labels the image and leaves its pixels alone, so the numbers of kWide stay
// the same in whichever space is asked for.
QImage Picture(QColorSpace::NamedColorSpace space, int w = 8, int h = 4)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kWide);
    image.setColorSpace(space);
    return image;
}

// Applies an EXIF turn, so the size returned is the size as shown. Bytes that cannot be read give
// a null image.
QImage Decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

// The colour an Adobe RGB pixel shows as in sRGB, worked out by Qt's own colour maths.
QRgb InSRgb(QRgb adobe)
{
    return QColorSpace(QColorSpace::AdobeRgb).transformationToColorSpace(QColorSpace::SRgb).map(adobe);
}

// Compares channel by channel and leaves alpha out. Callers allow 2 levels after PNG, which is
// lossless, and 6 after JPEG.
void ExpectNear(QRgb got, QRgb want, int tolerance)
{
    EXPECT_NEAR(qRed(got), qRed(want), tolerance);
    EXPECT_NEAR(qGreen(got), qGreen(want), tolerance);
    EXPECT_NEAR(qBlue(got), qBlue(want), tolerance);
}

} // namespace

TEST(EmbeddedProfile, IsReadFromJpegAndPngHeadersAndTellsWhetherItChangesColours)
{
    // Having a profile and needing conversion are separate answers: the sRGB PNG has one but
    // converts nothing. Where hasProfile is false, converts is not looked at.
    const struct Case {
        const char* name;
        QByteArray bytes;
        bool hasProfile;
        bool converts;
    } cases[] = {
        {"Adobe RGB PNG", Encode(Picture(QColorSpace::AdobeRgb), "png"), true, true},
        {"Adobe RGB JPEG", Encode(Picture(QColorSpace::AdobeRgb), "jpeg"), true, true},
        {"Display P3 PNG", Encode(Picture(QColorSpace::DisplayP3), "png"), true, true},
        {"sRGB PNG", Encode(Picture(QColorSpace::SRgb), "png"), true, false},
        {"PNG without a profile", Encode(QImage(4, 4, QImage::Format_RGB32), "png"), false, false},
        {"BMP", Encode(Picture(QColorSpace::AdobeRgb), "bmp"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> profile = EmbeddedProfile::Read(c.bytes);
        // Asserted, so that a wrong answer ends the test before the profile is used.
        ASSERT_EQ(profile.has_value(), c.hasProfile);
        if (profile)
            EXPECT_EQ(EmbeddedProfile::NeedsConversion(*profile), c.converts);
    }
}

TEST(EmbeddedProfile, DamagedHeadersGiveNoProfile)
{
    const QByteArray png = Encode(Picture(QColorSpace::AdobeRgb), "png");
    const qsizetype iccp = png.indexOf("iCCP");
    // indexOf gives -1 when the name is not found, and the offsets below would then point outside
    // the data.
    ASSERT_GT(iccp, 0);
    QByteArray cutProfile = png;
    cutProfile[iccp + 30] = char(~cutProfile[iccp + 30]); // into the compressed profile
    QByteArray hugeChunk = png;
    // A PNG chunk stores its length in the four bytes before its name, highest first, so this
    // claims more than two billion bytes.
    hugeChunk[iccp - 4] = char(0x7F);
    const QByteArray jpeg = Encode(Picture(QColorSpace::AdobeRgb), "jpeg");
    const qsizetype app2 = jpeg.indexOf("ICC_PROFILE");
    ASSERT_GT(app2, 0);
    QByteArray longSegment = jpeg;
    // The two bytes before the ICC_PROFILE tag are the segment length, here raised to 65535. The
    // case below also cuts the file 40 bytes after the start of the tag, so the segment cannot
    // fit.
    longSegment[app2 - 2] = char(0xFF);
    longSegment[app2 - 1] = char(0xFF);
    QByteArray missingPart = jpeg;
    // Behind the 12 bytes of the tag and its zero come the part number and, at offset 13, the
    // count of parts.
    missingPart[app2 + 13] = 2; // says two parts, holds one
    const struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"nothing", QByteArray()},
        {"a JPEG start alone", QByteArray("\xFF\xD8", 2)},
        {"a damaged compressed profile", cutProfile},
        {"a chunk longer than the file", hugeChunk},
        {"a segment longer than the file", longSegment.left(app2 + 40)},
        {"a profile in parts with one missing", missingPart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(EmbeddedProfile::Read(c.bytes).has_value());
    }
}

TEST(EmbeddedProfile, ASessionConvertsKeepsOrAsksAsItsActionSays)
{
    const QByteArray adobe = Encode(Picture(QColorSpace::AdobeRgb), "png");
    const QByteArray plain = Encode(Picture(QColorSpace::SRgb), "png");
    FilterManager manager;
    EXPECT_EQ(manager.PrepareEmbeddedBytes(adobe, QStringLiteral("a.png")), adobe) << "outside a session";

    manager.StartLoadSession(ProfileHandling::Normalise);
    const QByteArray converted = manager.PrepareEmbeddedBytes(adobe, QStringLiteral("a.png"));
    EXPECT_EQ(manager.PrepareEmbeddedBytes(plain, QStringLiteral("b.png")), plain) << "sRGB stays as it is";
    // An inner session does not change the outer one's action.
    manager.StartLoadSession(ProfileHandling::Ignore);
    // The inner session asks for Ignore, yet the picture is still converted, since the outer
    // Normalise stays in force. Each start needs its own end: InLoadSession turns false after the
    // second.
    EXPECT_NE(manager.PrepareEmbeddedBytes(adobe, QStringLiteral("a.png")), adobe);
    manager.EndLoadSession();
    manager.EndLoadSession();
    EXPECT_FALSE(manager.InLoadSession());
    ASSERT_NE(converted, adobe);
    const QImage shown = Decode(converted);
    ASSERT_EQ(shown.size(), QSize(8, 4));
    ExpectNear(shown.pixel(3, 2), InSRgb(kWide), 2);
    // Were the old profile left in, the next reader would take the sRGB numbers for Adobe RGB and
    // shift the colours again.
    EXPECT_FALSE(EmbeddedProfile::Read(converted)) << "the numbers are sRGB now";

    manager.StartLoadSession(ProfileHandling::Ignore);
    EXPECT_EQ(manager.PrepareEmbeddedBytes(adobe, QStringLiteral("a.png")), adobe);
    manager.EndLoadSession();

    int asked = 0;
    bool askedForMany = false;
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "answered yes" : "answered no");
        asked = 0;
        // The question is static and captures locals by reference, so it has to be cleared before
        // the test returns. Its file check also fails if it is asked for any picture but the first
        // that needs converting.
        FilterManager::SetProfileQuestion([&](const QString& file, bool many) {
            ++asked;
            askedForMany = many;
            EXPECT_EQ(file, QStringLiteral("first.png"));
            return answer;
        });
        // The second argument arrives in the question as its many flag.
        manager.StartLoadSession(ProfileHandling::Ask, true);
        EXPECT_EQ(manager.PrepareEmbeddedBytes(plain, QStringLiteral("plain.png")), plain);
        EXPECT_EQ(manager.PrepareEmbeddedBytes(adobe, QStringLiteral("first.png")) != adobe, answer);
        // No new question: the answer given for first.png holds for the rest of the session.
        EXPECT_EQ(manager.PrepareEmbeddedBytes(adobe, QStringLiteral("second.png")) != adobe, answer);
        manager.EndLoadSession();
        EXPECT_EQ(asked, 1) << "once a session, and not for a picture that needs nothing";
        EXPECT_TRUE(askedForMany);
    }
    FilterManager::SetProfileQuestion({});
}

TEST(EmbeddedProfile, AConvertedPhotoStaysUprightAndAJpeg)
{
    const QByteArray turned = TurnedByExif(Encode(Picture(QColorSpace::AdobeRgb, 8, 4), "jpeg"));
    // Confirms the premise: the 8 x 4 picture is shown as 4 x 8 because of its note.
    ASSERT_EQ(Decode(turned).size(), QSize(4, 8));
    FilterManager manager;
    manager.StartLoadSession(ProfileHandling::Normalise);
    const QByteArray converted = manager.PrepareEmbeddedBytes(turned, QStringLiteral("turned.jpg"));
    manager.EndLoadSession();
    ASSERT_NE(converted, turned);
    EXPECT_TRUE(converted.startsWith("\xFF\xD8"));
    QBuffer raw;
    raw.setData(converted);
    QImageReader plain(&raw);
    // With the transform off, the size is that of the stored pixels; had the turn been left to a
    // note, this would read 8 x 4.
    plain.setAutoTransform(false);
    EXPECT_EQ(plain.read().size(), QSize(4, 8)) << "turned in its pixels, not by a note the next reader may skip";
    // Decode does apply notes, so a turn both in the pixels and in a leftover note would give 8 x
    // 4 again, where row 4 does not exist.
    ExpectNear(Decode(converted).pixel(2, 4), InSRgb(kWide), 6);
}
