// The desktop's recently-used list: the program's projects are added and refreshed there, beside every other
// program's entries, and a list that does not read is never replaced.
#include "platform/common/DesktopRecentFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const DesktopRecentFiles::Application kProgram{QStringLiteral("Mivora"), QStringLiteral("mivora %u")};
const QDateTime kFirst = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);
const QDateTime kLater = QDateTime::fromString(QStringLiteral("2026-03-02T11:30:00Z"), Qt::ISODate);

struct Bookmark {
    QString mimeType;
    QString visited;
    QMap<QString, int> counts;   // application name -> count
    QMap<QString, QString> execs;
};

// The list's bookmarks by address, read as a file manager reads them; empty when it does not read.
QMap<QString, Bookmark> ReadList(const QString& path, bool* readable = nullptr)
{
    QFile file(path);
    QMap<QString, Bookmark> bookmarks;
    if (!file.open(QIODevice::ReadOnly))
        return bookmarks;
    QXmlStreamReader in(&file);
    QString current;
    while (!in.atEnd()) {
        if (in.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = in.attributes();
        if (in.name() == QLatin1String("bookmark")) {
            current = attributes.value(QLatin1String("href")).toString();
            bookmarks[current].visited = attributes.value(QLatin1String("visited")).toString();
        } else if (in.name() == QLatin1String("mime-type")) {
            bookmarks[current].mimeType = attributes.value(QLatin1String("type")).toString();
        } else if (in.name() == QLatin1String("application")) {
            const QString name = attributes.value(QLatin1String("name")).toString();
            bookmarks[current].counts[name] = attributes.value(QLatin1String("count")).toInt();
            bookmarks[current].execs[name] = attributes.value(QLatin1String("exec")).toString();
        }
    }
    if (readable)
        *readable = !in.hasError();
    return in.hasError() ? QMap<QString, Bookmark>() : bookmarks;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString Address(const QString& path) { return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()); }

// A list as the desktop's own library writes it: a photo another program opened, and the project opened before
// in a text editor.
const char kDesktopsList[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///home/someone/Pictures/beach.jpg" added="2026-01-01T09:00:00.000000Z" modified="2026-01-01T09:00:00.000000Z" visited="2026-01-01T09:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="image/jpeg"/>
        <bookmark:groups>
          <bookmark:group>Graphics</bookmark:group>
        </bookmark:groups>
        <bookmark:applications>
          <bookmark:application name="Image Viewer" exec="&apos;eog %u&apos;" modified="2026-01-01T09:00:00.000000Z" count="3"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
  <bookmark href="PROJECT" added="2026-02-01T09:00:00.000000Z" modified="2026-02-01T09:00:00.000000Z" visited="2026-02-01T09:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="application/x-mivora"/>
        <bookmark:applications>
          <bookmark:application name="Text Editor" exec="&apos;gedit %u&apos;" modified="2026-02-01T09:00:00.000000Z" count="1"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)";

} // namespace

// A missing list is made, holding the project with its type and the program that opens it again.
TEST(DesktopRecentFiles, AMissingListIsMadeWithTheProject)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString list = home.filePath(QStringLiteral("data/recently-used.xbel"));
    const QString project = home.filePath(QStringLiteral("Garden Card.mivo"));
    ASSERT_TRUE(DesktopRecentFiles::Add(list, project, QStringLiteral("application/x-mivora"), kProgram, kFirst));
    const QMap<QString, Bookmark> bookmarks = ReadList(list);
    ASSERT_EQ(bookmarks.keys(), QStringList{Address(project)});
    const Bookmark& entry = bookmarks.first();
    EXPECT_EQ(entry.mimeType, QStringLiteral("application/x-mivora"));
    EXPECT_EQ(entry.counts.value(QStringLiteral("Mivora")), 1);
    EXPECT_EQ(entry.execs.value(QStringLiteral("Mivora")), QStringLiteral("mivora %u"));
    EXPECT_TRUE(Address(project).contains(QStringLiteral("Garden%20Card.mivo"))) << "the address is encoded";
}

// The desktop's own entries stay as they were; the project's entry keeps the other program that used it, gains
// this one, and a second use counts up and refreshes its time instead of adding a second entry.
TEST(DesktopRecentFiles, TheProjectMergesWithWhatOtherProgramsWrote)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString list = home.filePath(QStringLiteral("recently-used.xbel"));
    const QString project = home.filePath(QStringLiteral("card.mivo"));
    ASSERT_TRUE(WriteBytes(list, QByteArray(kDesktopsList).replace("PROJECT", Address(project).toUtf8())));
    const QMap<QString, Bookmark> before = ReadList(list);
    ASSERT_EQ(before.size(), 2);

    ASSERT_TRUE(DesktopRecentFiles::Add(list, project, QStringLiteral("application/x-mivora"), kProgram, kFirst));
    ASSERT_TRUE(DesktopRecentFiles::Add(list, project, QStringLiteral("application/x-mivora"), kProgram, kLater));
    bool readable = false;
    const QMap<QString, Bookmark> after = ReadList(list, &readable);
    ASSERT_TRUE(readable);
    ASSERT_EQ(after.keys(), before.keys()) << "no second entry for the project";
    const QString photo = QStringLiteral("file:///home/someone/Pictures/beach.jpg");
    EXPECT_EQ(after[photo].counts, before[photo].counts);
    EXPECT_EQ(after[photo].visited, before[photo].visited);
    EXPECT_TRUE(Bytes(list).contains("<bookmark:group>Graphics</bookmark:group>"));
    const Bookmark& entry = after[Address(project)];
    EXPECT_EQ(entry.counts.value(QStringLiteral("Text Editor")), 1);
    EXPECT_EQ(entry.execs.value(QStringLiteral("Text Editor")), QStringLiteral("'gedit %u'"));
    EXPECT_EQ(entry.counts.value(QStringLiteral("Mivora")), 2);
    EXPECT_EQ(QDateTime::fromString(entry.visited, Qt::ISODateWithMs), kLater);
}

// A list that does not read whole as XBEL is the desktop's to mend: it is left byte for byte, and so is a list
// asked to take a name that is no absolute path.
TEST(DesktopRecentFiles, AListThatDoesNotReadIsNeverReplaced)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString list = home.filePath(QStringLiteral("recently-used.xbel"));
    const QByteArray whole = QByteArray(kDesktopsList).replace("PROJECT", "file:///tmp/other.mivo");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString file;
    };
    const Case cases[] = {
        {"empty", QByteArray(), home.filePath(QStringLiteral("a.mivo"))},
        {"not XML", QByteArray("recently used: a.mivo\n"), home.filePath(QStringLiteral("a.mivo"))},
        {"cut short", whole.left(whole.size() / 2), home.filePath(QStringLiteral("a.mivo"))},
        {"badly nested", QByteArray("<xbel version=\"1.0\"><bookmark href=\"x\"></xbel>"), home.filePath(QStringLiteral("a.mivo"))},
        {"another format", QByteArray("<opml><body/></opml>"), home.filePath(QStringLiteral("a.mivo"))},
        {"a relative name", whole, QStringLiteral("a.mivo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(list, c.bytes));
        EXPECT_FALSE(DesktopRecentFiles::Add(list, c.file, QStringLiteral("application/x-mivora"), kProgram, kFirst));
        EXPECT_EQ(Bytes(list), c.bytes);
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("recently-used.xbel")})
            << "no temporary stays";
    }
}
