/*
 * Checks file name handling, file searches and private instance folders, for the most part against
 * real files. Rules that concern text alone run as tables of inputs and expected results, without
 * touching the disk. Tests that need files share a fixture with a temporary folder, new for each
 * test and removed with it. The last test works in the program's own private root instead, so it
 * has to remove the folders it makes there.
 */
#include "platform/common/OCFileName.h"
#include "platform/common/OCFindFiles.h"
#include "platform/common/OCPrivateFolders.h"
#include "support/FileBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Makes the parent folders too and empties a file that already exists. A failed ASSERT leaves this
// helper but not the calling test, which goes on without the file.
void Touch(const QString& path, const QByteArray& data = QByteArray())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(data);
}

// Gives the permission bits with the file type masked off. A path that cannot be examined yields
// 0, which then fails the comparison with 0700. Symbolic links are followed.
mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class FileNameTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir m_dir;
};

} // namespace

TEST(FileName, PartsOfAPath)
{
    struct Case { const char* path; const char* ext; const char* title; const char* name; const char* folder; };
    // The extension starts after the last dot of the title: "x.tar.gz" splits into "x.tar" and
    // "gz". A dot in a folder does not count, so "/a.b/c" has no extension, while ".hidden" is all
    // extension with an empty name. Backslashes come back as slashes, and a path ending in a slash
    // has a folder but no title.
    const Case kCases[] = {
        {"/home/ann/Cards/birthday.mivo", "mivo", "birthday.mivo", "birthday", "/home/ann/Cards/"},
        {"C:\\Projects\\x.tar.gz", "gz", "x.tar.gz", "x.tar", "C:/Projects/"},
        {"noext", "", "noext", "noext", ""},
        {"/a.b/c", "", "c", "c", "/a.b/"},
        {"/only/folder/", "", "", "", "/only/folder/"},
        {".hidden", "hidden", ".hidden", "", ""},
        {"name.", "", "name.", "name", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        const OCFileName file(QString::fromLatin1(c.path));
        EXPECT_EQ(file.GetExt(), QLatin1String(c.ext));
        EXPECT_EQ(file.GetTitle(), QLatin1String(c.title));
        EXPECT_EQ(file.GetName(), QLatin1String(c.name));
        EXPECT_EQ(file.GetPath(), QLatin1String(c.folder));
    }
    OCFileName set;
    set.Set(QStringLiteral("a\\b\\c.png"));
    EXPECT_EQ(set.Get(), QStringLiteral("a/b/c.png"));
}

TEST(FileName, NamesAndSeparators)
{
    struct Slash { const char* in; const char* out; };
    // A slash is added just where none ends the path, so a second call changes nothing. The empty
    // string becomes "/", which turns a relative place into the root; callers have to check for it
    // first.
    const Slash kSlashes[] = {{"/a", "/a/"}, {"/a/", "/a/"}, {"a\\b", "a/b/"}, {"", "/"}};
    for (const Slash& c : kSlashes)
        EXPECT_EQ(OCFileName::AddBackslash(QString::fromLatin1(c.in)), QLatin1String(c.out)) << c.in;

    struct Valid { const char* name; bool valid; };
    // A name is one path component, so separators are refused along with the wildcards and quoting
    // characters. Of the names made of dots, "." and ".." are refused because they mean folders,
    // but "..." is an ordinary name.
    const Valid kNames[] = {
        {"Birthday card", true}, {"a.b.c", true}, {"...", true}, {"", false}, {".", false}, {"..", false},
        {"a/b", false}, {"a\\b", false}, {"a:b", false}, {"a*", false}, {"a?", false}, {"\"a\"", false},
        {"<a>", false}, {"a|b", false},
    };
    for (const Valid& c : kNames)
        EXPECT_EQ(OCFileName::IsValid(QString::fromLatin1(c.name)), c.valid) << c.name;
    EXPECT_EQ(OCFileName::GetInvalidCharacters(false, false), QStringLiteral("\\/:*?\"<>|"));
}

TEST_F(FileNameTest, CreateFolderMakesTheFolderPartWithParents)
{
    struct Case { const char* path; const char* folder; bool made; };
    // What follows the last slash is taken as a file and not created: "x/y/z/file.txt" makes
    // x/y/z, whereas the closing slash in "q/r/" makes r a folder as well. A folder that already
    // exists counts as success.
    const Case kCases[] = {
        {"x/y/z/file.txt", "x/y/z", true},
        {"q/r/", "q/r", true},
        {"w\\v\\file", "w/v", true},
        {"x/y/z/again.txt", "x/y/z", true},
        {"blocker/inside/f", "blocker/inside", false},
    };
    // A plain file, put there before the loop so that the last case asks for a folder beneath
    // something that is not one.
    Touch(PathOf(QStringLiteral("blocker")));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(OCFileName::CreateFolder(PathOf(QString::fromLatin1(c.path))), c.made);
        EXPECT_EQ(QFileInfo(PathOf(QString::fromLatin1(c.folder))).isDir(), c.made);
    }
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("x/y/z/file.txt")))) << "the name after the last / is a file";
}

TEST_F(FileNameTest, DeletingFoldersAndFiles)
{
    Touch(PathOf(QStringLiteral("keep/precious.txt")), "keep me");
    Touch(PathOf(QStringLiteral("tree/a/b/c.txt")));
    Touch(PathOf(QStringLiteral("tree/d.txt")));
    // The link inside the tree leads to a folder outside it. Deleting the tree has to remove the
    // link itself and leave its target alone, or precious.txt would be lost.
    ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("keep")), PathOf(QStringLiteral("tree/a/link"))));

    EXPECT_FALSE(OCFileName::DeleteFile(PathOf(QStringLiteral("tree/a")))) << "a folder is no file";
    EXPECT_TRUE(OCFileName::DeleteDirectory(PathOf(QStringLiteral("tree"))));
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("tree"))));
    EXPECT_EQ(ReadAll(PathOf(QStringLiteral("keep/precious.txt"))), QByteArray("keep me")) << "links are not followed";

    // An empty path, the root, a path that does not exist and a plain file are all refused, and
    // the file is still there afterwards.
    EXPECT_FALSE(OCFileName::DeleteDirectory(QString()));
    EXPECT_FALSE(OCFileName::DeleteDirectory(QStringLiteral("/")));
    EXPECT_FALSE(OCFileName::DeleteDirectory(PathOf(QStringLiteral("missing"))));
    EXPECT_FALSE(OCFileName::DeleteDirectory(PathOf(QStringLiteral("keep/precious.txt"))));
    EXPECT_TRUE(QFileInfo::exists(PathOf(QStringLiteral("keep/precious.txt"))));

    // The backslash is read as a separator here; otherwise the call would look for a file with a
    // backslash in its name and find none.
    EXPECT_TRUE(OCFileName::DeleteFileW(PathOf(QStringLiteral("keep\\precious.txt"))));
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("keep/precious.txt"))));
    EXPECT_FALSE(OCFileName::DeleteFile(PathOf(QStringLiteral("keep/precious.txt"))));
}

TEST_F(FileNameTest, TemporaryNamesAreNewReservedAndPrivate)
{
    const QString temp = OCFileName::GetTempPathName();
    // The expected root is built from XDG_STATE_HOME, so the variable has to be set in the
    // environment in which the tests run.
    const QString root = qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/Mivora/Mivora/");
    ASSERT_TRUE(temp.startsWith(root + QStringLiteral("instance-"))) << temp.toStdString();
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    EXPECT_EQ(ModeOf(root), 0700u);
    EXPECT_EQ(ModeOf(temp), 0700u);
    EXPECT_EQ(OCFileName::GetTempPathName(), temp) << "one folder for the life of the instance";

    struct Case { const char* ext; const char* suffix; };
    // The extension may be given with or without its dot and yields one dot either way; an empty
    // one adds no dot at all.
    const Case kCases[] = {{"png", ".png"}, {".zip", ".zip"}, {"", ""}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.ext);
        const QString a = OCFileName::GetNewTempFileName(QString::fromLatin1(c.ext), QString(), true);
        const QString b = OCFileName::GetNewTempFileName(QString::fromLatin1(c.ext));
        EXPECT_NE(a, b);
        for (const QString& name : {a, b}) {
            EXPECT_TRUE(name.startsWith(temp));
            EXPECT_TRUE(QFileInfo(name).isFile()) << "the name is reserved by creating the file";
            // Dropping the first character turns ".png" into the "png" that GetExt() returns, and
            // leaves the empty suffix empty.
            EXPECT_EQ(OCFileName(name).GetExt(), QString::fromLatin1(c.suffix).mid(1));
        }
    }

    OCFileName chosen;
    // With a folder given, the name is reserved there and not in the instance's temporary folder.
    // A folder that does not exist gives an empty name, as the last check shows.
    ASSERT_TRUE(chosen.SetToUnique(QStringLiteral("mivo"), m_dir.path()));
    EXPECT_EQ(chosen.GetPath(), m_dir.path() + QLatin1Char('/'));
    EXPECT_TRUE(chosen.Exists());
    EXPECT_TRUE(OCFileName::GetUnique(QStringLiteral("x"), PathOf(QStringLiteral("missing"))).isEmpty());
}

TEST_F(FileNameTest, BackupNamesSitBesideTheFile)
{
    const QString target = PathOf(QStringLiteral("card.mivo"));
    // Starts as a failure, so reading S_OK afterwards proves that the call set it. The target
    // card.mivo is not created in this test: a backup name needs its folder, not the file.
    HRESULT hr = E_FAIL;
    const QString a = OCFileName::MakeUniqueBackupName(target, false, &hr);
    EXPECT_EQ(hr, S_OK);
    const QString b = OCFileName::MakeUniqueBackupName(target);
    EXPECT_NE(a, b);
    for (const QString& name : {a, b}) {
        EXPECT_EQ(OCFileName(name).GetPath(), OCFileName(target).GetPath());
        EXPECT_TRUE(QFileInfo(name).isFile());
        EXPECT_TRUE(OCFileName(name).GetTitle().startsWith(QStringLiteral("card.mivo")));
    }
    EXPECT_TRUE(OCFileName::MakeUniqueBackupName(PathOf(QStringLiteral("missing/card.mivo")), false, &hr).isEmpty());
    EXPECT_TRUE(FAILED(hr));

    // This form works on the text alone: it adds a fixed ending, so the same input gives the same
    // name and nothing is reserved.
    EXPECT_EQ(OCFileName::MakeBackupName(QStringLiteral("C:\\cards\\card.mivo")), QStringLiteral("C:/cards/card.mivo.backup"));
}

TEST_F(FileNameTest, SameFileByDeviceAndInode)
{
    Touch(PathOf(QStringLiteral("a.mivo")));
    Touch(PathOf(QStringLiteral("b.mivo")));
    ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("a.mivo")), PathOf(QStringLiteral("soft.mivo"))));
    // A hard link is a second name for the same inode. No path resolution can show that it equals
    // a.mivo; the device and inode numbers do.
    ASSERT_EQ(::link(QFile::encodeName(PathOf(QStringLiteral("a.mivo"))).constData(),
                     QFile::encodeName(PathOf(QStringLiteral("hard.mivo"))).constData()), 0);

    struct Case { const char* other; bool same; };
    const Case kCases[] = {
        {"a.mivo", true}, {"./a.mivo", true}, {"soft.mivo", true}, {"hard.mivo", true},
        {"b.mivo", false}, {"missing.mivo", false},
    };
    const OCFileName a(PathOf(QStringLiteral("a.mivo")));
    for (const Case& c : kCases)
        EXPECT_EQ(a.IsSameFileAs(PathOf(QString::fromLatin1(c.other))), c.same) << c.other;

    // Without a file there is no inode to compare, so the cleaned paths decide:
    // "x/../missing.mivo" reduces to "missing.mivo", although no folder x exists.
    const OCFileName missing(PathOf(QStringLiteral("x/../missing.mivo")));
    EXPECT_TRUE(missing.IsSameFileAs(PathOf(QStringLiteral("missing.mivo"))));
    EXPECT_FALSE(missing.IsSameFileAs(PathOf(QStringLiteral("other.mivo"))));
}

TEST_F(FileNameTest, ModifiedTimeIsUtcSeconds)
{
    const QString path = PathOf(QStringLiteral("dated.txt"));
    Touch(path);
    // The zone is given as UTC so that the expected seconds do not depend on the time zone of the
    // machine.
    const QDateTime when(QDate(2021, 6, 1), QTime(12, 30, 15), QTimeZone::utc());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    qint64 time = 0;
    ASSERT_TRUE(OCFileName(path).GetModifiedTimeStamp(time));
    EXPECT_EQ(time, when.toSecsSinceEpoch());
    EXPECT_FALSE(OCFileName(PathOf(QStringLiteral("none"))).GetModifiedTimeStamp(time));
}

TEST_F(FileNameTest, SaveWritesTheWholeFileOrNothing)
{
    const QString path = PathOf(QStringLiteral("palette.xml"));
    ASSERT_TRUE(OCFileName::Save(path, QByteArray("<old/>")));
    // The length 6 covers the characters of "<new/>" without the terminating zero, which would
    // otherwise end up in the file.
    ASSERT_TRUE(OCFileName::Save(path, "<new/>", 6));
    EXPECT_EQ(ReadAll(path), QByteArray("<new/>"));
    EXPECT_FALSE(OCFileName::Save(PathOf(QStringLiteral("missing/palette.xml")), QByteArray("x")));
    // A null pointer with a length is refused before the file changes; the next line finds the
    // earlier content intact.
    EXPECT_FALSE(OCFileName::Save(path, nullptr, 5));
    EXPECT_EQ(ReadAll(path), QByteArray("<new/>"));
    // Hidden files are listed too, so a temporary left behind by one of the saves, failed ones
    // included, would show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("palette.xml")});
}

TEST_F(FileNameTest, FindFilesPatterns)
{
    for (const char* name : {"a.txt", "B.TXT", "c.png", "noext", ".hidden.txt", "sub/d.txt", "sub/deeper/e.txt",
                             "Zsub/f.png"})
        Touch(PathOf(QString::fromLatin1(name)));
    // A link to a folder is listed as a folder but not entered: the recursive case expects
    // sub/d.txt and no link/d.txt, which also keeps a link to a parent from causing an endless
    // search.
    ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("sub")), PathOf(QStringLiteral("link"))));

    struct Case { const char* pattern; bool files; bool folders; bool recursive; bool hidden; const char* expected; };
    // Matching ignores case, and "*.*" takes names without a dot, such as noext. The expected
    // lists are in order: names sort without regard to case, so Zsub comes after sub, and a
    // folder's own files come before those of its subfolders. Names with a leading dot need the
    // hidden flag.
    const Case kCases[] = {
        {"*.txt", true, false, false, false, "a.txt B.TXT"},
        {"*.TxT", true, false, false, false, "a.txt B.TXT"},
        {"*.*", true, false, false, false, "a.txt B.TXT c.png noext"},
        {"*", true, false, false, false, "a.txt B.TXT c.png noext"},
        {"?.png", true, false, false, false, "c.png"},
        {"*.txt", true, false, false, true, ".hidden.txt a.txt B.TXT"},
        {"*", false, true, false, false, "link sub Zsub"},
        {"*.txt", true, false, true, false, "a.txt B.TXT sub/d.txt sub/deeper/e.txt"},
        {"*.png", true, false, true, false, "c.png Zsub/f.png"},
        {"nothing*", true, true, false, false, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pattern);
        // The entry already in the list has to stay first, and the returned count covers just the
        // names added after it.
        QStringList list{QStringLiteral("kept")};
        const int count = OCFindFiles(PathOf(QString::fromLatin1(c.pattern)), list, c.files, c.folders, true,
                                      c.recursive, c.hidden);
        // Skipping empty parts turns an empty expectation into an empty list instead of a list
        // with one empty name.
        const QStringList expected = QString::fromLatin1(c.expected).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EXPECT_EQ(list.mid(1), expected);
        EXPECT_EQ(list.first(), QStringLiteral("kept")) << "names are appended";
        EXPECT_EQ(count, expected.size());
    }

    QStringList full;
    OCFindFilesRecursive(PathOf(QStringLiteral("*.txt")), full);
    EXPECT_EQ(full, (QStringList{PathOf(QStringLiteral("a.txt")), PathOf(QStringLiteral("B.TXT")),
                                 PathOf(QStringLiteral("sub/d.txt")), PathOf(QStringLiteral("sub/deeper/e.txt"))}));
    // This search stays in the one folder: Zsub/f.png also matches the pattern but is not
    // returned.
    EXPECT_EQ(OCFileName::GetFilePaths(PathOf(QStringLiteral("*.png"))), QStringList{PathOf(QStringLiteral("c.png"))});
    QStringList none;
    EXPECT_EQ(OCFindFiles(PathOf(QStringLiteral("missing/*.*")), none), 0);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(FileNameTest, ArchiveFilesAreRecognisedByTheirFirstBytes)
{
    // The explicit length of 8 is the 4 signature bytes plus "rest". The extension plays no part
    // in the answer, as the check below on bare bytes shows.
    Touch(PathOf(QStringLiteral("p.mivo")), QByteArray("PK\x03\x04rest", 8));
    Touch(PathOf(QStringLiteral("t.txt")), QByteArray("text"));
    EXPECT_TRUE(OCFileName::IsCompressionArchiveFile(PathOf(QStringLiteral("p.mivo"))));
    EXPECT_FALSE(OCFileName::IsCompressionArchiveFile(PathOf(QStringLiteral("t.txt"))));
    EXPECT_TRUE(OCFileName::IsCompressionArchiveFile(QByteArray("PK\x05\x06", 4)));
    EXPECT_FALSE(OCFileName::LoadLegacy(QStringLiteral("old.dat"), nullptr));
}

TEST(PrivateFolders, DeadInstancesAreThoseWithoutALiveLock)
{
    const QString root = OCPrivateFolders::Root();
    ASSERT_FALSE(root.isEmpty());
    // Asking for the instance folder makes sure that this process has one, so that the check
    // further down can show that a running instance does not list itself.
    const QString own = OCPrivateFolders::Instance();

    // Crashed before taking a lock, or its lock is gone.
    QDir().mkpath(root + QStringLiteral("instance-nolock"));
    // Still running: another process (here, another lock holder) has the lock.
    QDir().mkpath(root + QStringLiteral("instance-alive"));
    QLockFile alive(root + QStringLiteral("instance-alive.lock"));
    ASSERT_TRUE(alive.tryLock(0));
    // Crashed holding the lock: the lock names a process that has ended.
    QDir().mkpath(root + QStringLiteral("instance-crashed"));
    // Forking yields a process number that belonged to a real process and is now free. The child
    // leaves through _exit so that it does not run the test program's exit handlers, and it has to
    // be waited for, because an ended child still counts as existing until then.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    {
        QFile stale(root + QStringLiteral("instance-crashed.lock"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // Follows the layout of a QLockFile: process number, program name and host name, one to a
        // line. The host has to be this machine, since a process number says nothing about another
        // one. The block closes the file, so its content is on disk before the search.
        stale.write(QByteArray::number(child) + "\nmivora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }

    const QStringList dead = OCPrivateFolders::DeadInstances();
    EXPECT_TRUE(dead.contains(root + QStringLiteral("instance-nolock/")));
    EXPECT_TRUE(dead.contains(root + QStringLiteral("instance-crashed/")));
    EXPECT_FALSE(dead.contains(root + QStringLiteral("instance-alive/")));
    EXPECT_FALSE(dead.contains(own));
    // Looking for dead instances neither deletes them nor claims them, so a second search gives
    // the same list.
    EXPECT_EQ(OCPrivateFolders::DeadInstances(), dead) << "found again until deleted";

    // The lock is given up before its folder goes, and the three folders are removed by hand
    // because they lie in the shared root and would be found by later runs.
    alive.unlock();
    for (const char* name : {"instance-nolock", "instance-alive", "instance-crashed"})
        QDir(root + QString::fromLatin1(name)).removeRecursively();
}
