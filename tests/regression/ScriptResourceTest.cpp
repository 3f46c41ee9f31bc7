// A script's resources: read once and handed out again while their file stays as it was, read afresh when it
// changes.
#include "platform/regression/ScriptCore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool WriteResourceFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(ScriptResources, AResourceIsReadOnceAndAgainWhenItsFileChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("words.txt"));
    ASSERT_TRUE(WriteResourceFile(path, "first"));
    OrvexRegression::ScriptCore core(dir.path(), QString());

    const OrvexRegression::Resource first = core.GetResource(QStringLiteral("words.txt"));
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.Get(), QByteArray("first"));
    // Unchanged: the same read is handed out.
    EXPECT_EQ(&core.GetResource(QStringLiteral("words.txt")).Get(), &first.Get());

    // Another length.
    ASSERT_TRUE(WriteResourceFile(path, "second text"));
    EXPECT_EQ(core.GetResource(QStringLiteral("words.txt")).Get(), QByteArray("second text"));

    // The same length, another time of change.
    ASSERT_TRUE(WriteResourceFile(path, "third text!"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(core.GetResource(QStringLiteral("words.txt")).Get(), QByteArray("third text!"));

    // Gone, a folder, or a name that leaves the folder: nothing.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(core.GetResource(QStringLiteral("words.txt")).IsValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_FALSE(core.GetResource(QStringLiteral("folder")).IsValid());
    EXPECT_FALSE(core.GetResource(QStringLiteral("../words.txt")).IsValid());
}
