/*
 * Exercises a fixed-size list of recently used files: how names are added, merged, removed,
 * stored, read back and shown in a menu. Unused slots hold empty strings, so the expectations pin
 * positions as well as order. Before each test the fixture points the shared OCAppRegistry at a
 * new user settings store, and the lists write to the same store that the helpers look into. A
 * temporary folder supplies real files and links, because whether two names mean one file depends
 * on what is on disk.
 */
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/RecentFileList.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The lists and the helpers that look into the store must use the same section, or stored() would
// find nothing.
const QString kRecentTestSection = QStringLiteral("Recent Test List");
// The number put in for %d is one more than the slot: slot 0 is stored as File1.
const QString kRecentTestFormat = QStringLiteral("File%d");

// Fresh user settings for every test, and a folder of small files.
class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static because gtest builds a new fixture object for each test. An ordinary member would
        // start at 0 each time, and every test would share the settings of RecentFiles1.
        static int run = 0;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(m_dir.isValid());
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("RecentFiles%1").arg(++run), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
    }

    // A file of that name in the test's folder.
    QString file(const QString& name) const
    {
        // Calling this twice with one name gives the same path again, so expectations may call it
        // instead of keeping a variable.
        const QString path = m_dir.filePath(name);
        WriteAll(path, "x");
        return path;
    }
    // Gives an absolute path in the same folder but creates nothing, for entries whose file is
    // gone.
    QString missing(const QString& name) const { return m_dir.filePath(name); }

    // Usable only after Init in SetUp, because the returned pointer is dereferenced directly.
    static OCRegistry& settings() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }
    static QString stored(const QString& name)
    {
        QString text;
        return settings().Get(kRecentTestSection, name, text) ? text : QStringLiteral("<none>");
    }

    static QStringList entries(const CRecentFileList& list)
    {
        QStringList names;
        // Walks every slot, not just the used ones: a list of three slots with one file gives that
        // name and two empty strings.
        for (int index = 0; index < list.GetSize(); ++index)
            names << list[index];
        return names;
    }

    QTemporaryDir m_dir;
};

CRecentFileList MakeRecentList(int size)
{
    // The leading 0 makes menu numbers start at 1. The menu test passes 8 instead and starts at 9.
    return CRecentFileList(0, kRecentTestSection, kRecentTestFormat, size);
}

} // namespace

TEST_F(RecentFiles, AddPutsTheFileFirstMovesAListedOneUpAndDropsTheOldestWhenFull)
{
    CRecentFileList list = MakeRecentList(3);
    const QString a = file("a.mivo"), b = file("b.mivo"), c = file("c.mivo"), d = file("d.mivo");
    list.Add(a);
    EXPECT_EQ(entries(list), (QStringList{a, QString(), QString()}));
    list.Add(b);
    list.Add(c);
    EXPECT_EQ(entries(list), (QStringList{c, b, a}));
    // The file is in the last slot now, so c and b each move down one place and nothing drops out.
    list.Add(a);
    EXPECT_EQ(entries(list), (QStringList{a, c, b})) << "moved up, not listed twice";
    list.Add(d);
    EXPECT_EQ(entries(list), (QStringList{d, a, c})) << "the oldest dropped off";
    // An empty name is ignored. Taken as an entry, it would push c out of the full list.
    list.Add(QString());
    EXPECT_EQ(entries(list), (QStringList{d, a, c}));
}

TEST_F(RecentFiles, EveryNameOfTheSameFileIsOneEntryUnderItsLatestName)
{
    const QString real = file("card.mivo");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(real, m_dir.filePath(QStringLiteral("link.mivo"))));
    // The link points back to the folder that contains "sub", so "sub/folder-link/card.mivo"
    // reaches the same card.mivo by way of a linked folder.
    ASSERT_TRUE(QFile::link(m_dir.path(), m_dir.filePath(QStringLiteral("sub/folder-link"))));
    // Two of these spellings differ only in their text, and two need the links on disk to be
    // followed.
    const QString spellings[] = {
        m_dir.filePath(QStringLiteral("link.mivo")),
        m_dir.filePath(QStringLiteral("sub/../card.mivo")),
        m_dir.filePath(QStringLiteral("./card.mivo")),
        m_dir.filePath(QStringLiteral("sub/folder-link/card.mivo")),
    };
    for (const QString& other : spellings) {
        SCOPED_TRACE(other.toStdString());
        CRecentFileList list = MakeRecentList(4);
        list.Add(real);
        // A second file pushes the first down to slot 1, so the match must be found further down
        // than the top slot.
        list.Add(file("other.mivo"));
        list.Add(other);
        // The entry keeps the cleaned form of the name just added, not the target of a link:
        // "sub/../card.mivo" becomes "card.mivo" in the folder, while "link.mivo" stays as it is.
        EXPECT_EQ(entries(list), (QStringList{QDir::cleanPath(other), file("other.mivo"), QString(), QString()}));
    }
}

TEST_F(RecentFiles, NamesThatDifferOnlyInLetterCaseAreTwoFiles)
{
    struct Case {
        const char* first;
        const char* second;
        // When false, neither file exists, so the two names have to be told apart by their text
        // alone.
        bool makeFiles;
    };
    const Case kCases[] = {
        {"Card.mivo", "card.mivo", true},
        {"Card.mivo", "card.mivo", false},
        {"Cards/a.mivo", "cards/a.mivo", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.first) + (c.makeFiles ? " (files)" : " (gone)"));
        // Each case needs its own folder. Files left by the first case would still exist in the
        // second, which expects them gone.
        QTemporaryDir dir;
        const QString first = dir.filePath(QString::fromUtf8(c.first));
        const QString second = dir.filePath(QString::fromUtf8(c.second));
        if (c.makeFiles) {
            // This needs a file system that respects letter case. Elsewhere the second write would
            // land in the first file.
            WriteAll(first, "1");
            WriteAll(second, "2");
        }
        CRecentFileList list = MakeRecentList(3);
        list.Add(first);
        list.Add(second);
        EXPECT_EQ(entries(list), (QStringList{second, first, QString()}));
    }
}

TEST_F(RecentFiles, RemoveClosesTheGapAndAnIndexOutsideChangesNothing)
{
    CRecentFileList list = MakeRecentList(3);
    const QString a = file("a.mivo"), b = file("b.mivo"), c = file("c.mivo");
    list.Add(a);
    list.Add(b);
    list.Add(c);
    // The order is c, b, a, so index 1 is b. Then a moves up and the last slot becomes empty.
    list.Remove(1);
    EXPECT_EQ(entries(list), (QStringList{c, a, QString()}));

    VerifyRecorder verify;
    // With three slots the valid indexes are 0 to 2, so 3 and -1 are the nearest ones outside.
    // Each call reports one failed check.
    list.Remove(3);
    list.Remove(-1);
    EXPECT_EQ(verify.Count(), 2);
    // Reading outside the list gives an empty string and reports a failed check as well, which
    // brings the count to three.
    EXPECT_EQ(list[5], QString());
    EXPECT_EQ(verify.Count(), 3);
    EXPECT_EQ(entries(list), (QStringList{c, a, QString()}));
}

TEST_F(RecentFiles, AListOfNoSlotsKeepsNothingAndASizeBeyondTheCommandsIsCut)
{
    CRecentFileList none = MakeRecentList(0);
    none.Add(file("a.mivo"));
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_TRUE(none.GetMenuEntries().empty());

    // Recording starts after the list of size 0, so the count covers just the two sizes out of
    // range: 40, cut to kMaxSize, and -2, raised to 0.
    VerifyRecorder verify;
    EXPECT_EQ(MakeRecentList(40).GetSize(), CRecentFileList::kMaxSize);
    EXPECT_EQ(MakeRecentList(-2).GetSize(), 0);
    EXPECT_EQ(verify.Count(), 2);
}

TEST_F(RecentFiles, WrittenEntriesReplaceTheStoredOnesAndReadBack)
{
    // Three files will fill File1 to File3, so this older value sits where the new list has an
    // empty slot.
    ASSERT_TRUE(settings().Set(kRecentTestSection, QStringLiteral("File4"), missing("stale.mivo")));
    CRecentFileList list = MakeRecentList(4);
    // The second file does not exist and has an ampersand in its name. It is still listed, and it
    // is stored without the doubling that menu texts get.
    const QString a = file("a.mivo"), b = missing("gone & lost.mivo"), c = file("c.mivo");
    list.Add(a);
    list.Add(b);
    list.Add(c);
    list.WriteList();
    EXPECT_EQ(stored("File1"), c);
    EXPECT_EQ(stored("File2"), b);
    EXPECT_EQ(stored("File3"), a);
    EXPECT_EQ(stored("File4"), QStringLiteral("<none>")) << "the old value goes";

    CRecentFileList again = MakeRecentList(4);
    again.ReadList();
    EXPECT_EQ(entries(again), entries(list));

    CRecentFileList fewer = MakeRecentList(2);
    fewer.ReadList();
    EXPECT_EQ(entries(fewer), (QStringList{c, b})) << "the most recent ones";

    // Each removal moves the rest up, so removing index 0 three times empties the list.
    list.Remove(0);
    list.Remove(0);
    list.Remove(0);
    list.WriteList();
    QStringList names;
    // Passes when the section is gone as well as when it is there without any values.
    EXPECT_FALSE(settings().GetValueNameList(kRecentTestSection, names) && !names.isEmpty());
}

TEST_F(RecentFiles, ReadingKeepsAbsolutePathsOnceEachAndFillsFromTheTop)
{
    const QString a = file("a.mivo"), b = file("b.mivo");
    ASSERT_TRUE(QFile::link(a, m_dir.filePath(QStringLiteral("a-link.mivo"))));
    // The first two values are skipped as empty and relative. File4 is a link to File3, File6
    // repeats File5 once that is cleaned, and File7 lies past the six slots.
    const struct {
        const char* name;
        QString value;
    } kStored[] = {
        {"File1", QString()},
        {"File2", QStringLiteral("relative/c.mivo")},
        {"File3", a},
        {"File4", m_dir.filePath(QStringLiteral("a-link.mivo"))},
        {"File5", m_dir.filePath(QStringLiteral("x/../b.mivo"))},
        {"File6", b},
        {"File7", missing("beyond the size.mivo")},
    };
    for (const auto& value : kStored)
        ASSERT_TRUE(settings().Set(kRecentTestSection, QString::fromLatin1(value.name), value.value));
    CRecentFileList list = MakeRecentList(6);
    // Reading replaces what the list held, so this entry must not show up afterwards.
    list.Add(file("replaced.mivo"));
    list.ReadList();
    // The accepted values come from File3 and File5 but fill slots 0 and 1. Here the first name of
    // a file wins, unlike Add, which keeps the latest.
    EXPECT_EQ(entries(list), (QStringList{a, b, QString(), QString(), QString(), QString()}));
}

TEST_F(RecentFiles, DisplayNamesShortenFromTheRootAndKeepTheFileName)
{
    struct Case {
        const char* path;
        int length;
        const char* currentFolder;
        // Decides what happens when even the bare file name is too long: true shows it anyway,
        // false gives an empty string.
        bool atLeastName;
        const char* shown;
    };
    // "/.../cards/birthday.mivo" has 24 characters, so it fits a length of 24 but not 23.
    // "/.../birthday.mivo" has 18, so 17 leaves just the 13 of the file name. A file directly in
    // the current folder shows its name alone, with or without a slash at the end of the folder,
    // while a folder further up changes nothing.
    const Case kCases[] = {
        {"/home/ann/card.mivo", 30, "", true, "/home/ann/card.mivo"},
        {"/home/ann/Documents/cards/birthday.mivo", 30, "", true, "/.../cards/birthday.mivo"},
        {"/home/ann/Documents/cards/birthday.mivo", 24, "", true, "/.../cards/birthday.mivo"},
        {"/home/ann/Documents/cards/birthday.mivo", 23, "", true, "/.../birthday.mivo"},
        {"/home/ann/Documents/cards/birthday.mivo", 17, "", true, "birthday.mivo"},
        {"/home/ann/Documents/cards/birthday.mivo", 12, "", true, "birthday.mivo"},
        {"/home/ann/Documents/cards/birthday.mivo", 12, "", false, ""},
        {"/home/ann/a-very-long-project-file-name.mivo", 30, "", true, "a-very-long-project-file-name.mivo"},
        {"/home/ann/a-very-long-project-file-name.mivo", 30, "", false, ""},
        {"/home/ann/Documents/cards/birthday.mivo", 30, "/home/ann/Documents/cards", true, "birthday.mivo"},
        {"/home/ann/Documents/cards/birthday.mivo", 30, "/home/ann/Documents/cards/", true, "birthday.mivo"},
        {"/home/ann/Documents/cards/birthday.mivo", 30, "/home/ann", true, "/.../cards/birthday.mivo"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.path) + " in " + std::to_string(c.length));
        CRecentFileList list(0, kRecentTestSection, kRecentTestFormat, 2, c.length);
        list.Add(QString::fromUtf8(c.path));
        QString name;
        // The call succeeds even where the shown text is empty. The failure further down is for a
        // slot without a file.
        ASSERT_TRUE(list.GetDisplayName(name, 0, QString::fromUtf8(c.currentFolder), c.atLeastName));
        EXPECT_EQ(name, QString::fromUtf8(c.shown));
    }
    CRecentFileList list = MakeRecentList(2);
    QString untouched = QStringLiteral("untouched");
    EXPECT_FALSE(list.GetDisplayName(untouched, 1));
    EXPECT_EQ(untouched, QStringLiteral("untouched"));
}

TEST_F(RecentFiles, MenuEntriesNumberTheUsedSlotsWithTheirCommands)
{
    CRecentFileList list = MakeRecentList(3);
    EXPECT_TRUE(list.GetMenuEntries().empty());
    list.Add(QStringLiteral("/projects/Tom & Jerry.mivo"));
    list.Add(QStringLiteral("/projects/card.mivo"));
    // Commands count up from 57616 by slot. In a menu text a single & marks the mnemonic, so one
    // in a file name is doubled.
    const std::vector<CRecentFileList::MenuEntry> expected = {
        {57616, QStringLiteral("&1 /projects/card.mivo")},
        {57617, QStringLiteral("&2 /projects/Tom && Jerry.mivo")},
    };
    EXPECT_EQ(list.GetMenuEntries(), expected);

    // Numbers past 9 keep a usable mnemonic on "10" and none after it.
    CRecentFileList late(8, kRecentTestSection, kRecentTestFormat, 4);
    // Added in reverse, because the last one added comes first: a.mivo ends up in slot 0.
    for (const char* name : {"/d.mivo", "/c.mivo", "/b.mivo", "/a.mivo"})
        late.Add(QString::fromLatin1(name));
    const std::vector<CRecentFileList::MenuEntry> numbered = {
        {57616, QStringLiteral("&9 /a.mivo")},
        {57617, QStringLiteral("1&0 /b.mivo")},
        {57618, QStringLiteral("11 /c.mivo")},
        {57619, QStringLiteral("12 /d.mivo")},
    };
    EXPECT_EQ(late.GetMenuEntries(), numbered);
}
