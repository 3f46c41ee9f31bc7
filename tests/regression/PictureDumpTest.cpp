// Dumps of properties keep pictures out of the XML: each embedded picture goes beside the dump as a file named by
// its content, equal pictures give equal dumps and files, and the harness writes those files next to the XML.
#include "platform/gdi/BitmapResource.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/regression/OutputItem.h"
#include "platform/regression/ScriptCore.h"
#include "regression/ScriptOutput.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

QByteArray readDumpTestFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small picture file, with noise enough that its bytes are no short run.
QString writeDumpTestPicture(const QTemporaryDir& dir, const char* name, QRgb seed)
{
    QImage image(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, seed ^ QRgb((x * 7919 + y * 104729) & 0xFFFFFF));
    const QString path = dir.filePath(QString::fromLatin1(name));
    return image.save(path, "PNG") ? path : QString();
}

OrvexRegression::XMLData pictureDumpOf(BitmapResource& picture)
{
    return PropertiesDump("Picture", [&](IClassProperty* node) { return picture.GetProperties(node); });
}

} // namespace

TEST(PictureDump, APictureGoesBesideTheDumpNamedByItsContentAndEqualPicturesGiveEqualDumps)
{
    QTemporaryDir dir;
    const QString path = writeDumpTestPicture(dir, "photo.png", 0x204080);
    ASSERT_FALSE(path.isEmpty());
    const QByteArray bytes = readDumpTestFile(path);
    const QString hashName = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) +
                             QStringLiteral(".bin");

    BitmapResource first;
    ASSERT_TRUE(first.EmbedFile(path));
    const OrvexRegression::XMLData dump = pictureDumpOf(first);
    ASSERT_FALSE(dump.text.isEmpty());
    EXPECT_FALSE(dump.text.contains(bytes.toBase64().left(32))) << "no picture data in the text";
    EXPECT_TRUE(dump.text.contains(hashName.toLatin1()));
    ASSERT_EQ(dump.files.size(), 1u);
    EXPECT_EQ(dump.files[0].first, hashName);
    EXPECT_EQ(dump.files[0].second, bytes) << "the picture's bytes unchanged";

    // The same picture embedded again dumps alike; another picture does not.
    BitmapResource same;
    ASSERT_TRUE(same.EmbedFile(path));
    const OrvexRegression::XMLData again = pictureDumpOf(same);
    EXPECT_EQ(again.text, dump.text);
    EXPECT_EQ(again.files, dump.files);
    BitmapResource other;
    ASSERT_TRUE(other.EmbedFile(writeDumpTestPicture(dir, "other.png", 0x802010)));
    const OrvexRegression::XMLData different = pictureDumpOf(other);
    EXPECT_NE(different.text, dump.text);
    ASSERT_EQ(different.files.size(), 1u);
    EXPECT_NE(different.files[0].first, hashName);
}

// The harness writes the files the dump names beside it; a name that would leave the output folder is refused
// with nothing written.
TEST(PictureDump, TheHarnessWritesTheNamedFilesBesideTheXml)
{
    QTemporaryDir resources;
    QTemporaryDir output;
    OrvexRegression::ScriptCore core(resources.path(), output.path());
    const quint32 context = core.OpenContext(true, "doc", 0);
    OrvexRegression::XMLData dump;
    dump.text = "<Picture><Data>ab.bin</Data></Picture>";
    dump.files = {{QStringLiteral("ab.bin"), QByteArray("picture bytes")}};
    EXPECT_FALSE(core.RecordResult(context, dump, 0, 0, nullptr, "pic").IsEmpty());
    EXPECT_EQ(readDumpTestFile(QDir(output.path()).filePath(QStringLiteral("ab.bin"))), QByteArray("picture bytes"));
    const QStringList xml = QDir(output.path()).entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_EQ(xml.size(), 1);
    EXPECT_EQ(readDumpTestFile(QDir(output.path()).filePath(xml[0])), dump.text);

    for (const char* bad : {"../escape.bin", ".hidden", "sub/dir.bin", ""}) {
        SCOPED_TRACE(bad);
        OrvexRegression::XMLData wrong = dump;
        wrong.files = {{QString::fromLatin1(bad), QByteArray("x")}};
        EXPECT_TRUE(core.RecordResult(context, wrong, 0, 0, nullptr, "bad").IsEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(output.path()).filePath(QStringLiteral("../escape.bin"))));
}
