// Style folders: the order the loader delivers a category's styles in, order files and their bad forms, the
// names a person may give, the search's matches, and the two threads ending with their finished signal.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleFolders.h"
#include "styles/GraphicStyleLoadThread.h"
#include "styles/GraphicStyleSearchThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Style files with the given names in folder (made).
void MakeStyles(const QString& folder, const QStringList& names, const QStringList& tags = {})
{
    // Creates missing parents too, so callers can pass nested folders such as Cards/Hearts/. A
    // folder that already exists is kept, which lets a second call add styles with other tags
    // beside the first ones.
    QDir().mkpath(folder);
    for (const QString& name : names) {
        CGraphicStyle style;
        style.SetTags(tags);
        // A failed fatal assertion returns from this helper only; the calling test goes on with
        // whatever files were made.
        ASSERT_EQ(style.SaveToFile(QDir(folder).filePath(name + QStringLiteral(".gstyle"))), S_OK);
    }
}

QStringList Names(const QStringList& paths)
{
    QStringList names;
    // completeBaseName cuts at the last dot only, so 3D.Glass.gstyle gives 3D.Glass. The folder is
    // lost as well, so a test that cares which root a file came from has to look at the path
    // itself.
    for (const QString& path : paths)
        names << QFileInfo(path).completeBaseName();
    return names;
}

// What a thread delivered, collected on its own thread and read once it has finished.
struct Delivered {
    // Held by the slots while they write and by the test while it reads the results.
    std::mutex lock;
    QStringList paths;
    // A count rather than a flag, so that a finished signal sent twice makes a test fail.
    int finished = 0;
};

} // namespace

// Style folders listed in the user's settings, for the life of a test; the user's own folder is the process's.
class ListedStyleFolders : public ::testing::Test {
protected:
    // Each value below this key is one listed folder, written by List. TearDown deletes the key as
    // a whole, so tests may pick value names freely.
    static constexpr const char* kListedKey = "Directories\\Graphic Styles";

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash is needed: folders and file names are appended to these roots by
        // plain concatenation.
        a = dir.filePath(QStringLiteral("a/"));
        b = dir.filePath(QStringLiteral("b/"));
        installed = dir.filePath(QStringLiteral("installed/"));
        // The registry object belongs to the whole process, so it is initialised only when no
        // earlier test has done so.
        if (!OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
            OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                            QStringLiteral("0.1"), QStringLiteral("Misc"));
        // An installation without style folders of its own.
        previousInstall = OCAppRegistry::Instance()->GetInstallFolder();
        // The install folder has to be changed before the pair is reset and read again, so that
        // the user folder taken below belongs to this set-up. The path is never created, and it is
        // a different one from the member installed, which a test passes in by hand.
        OCAppRegistry::Instance()->SetInstallFolder(dir.filePath(QStringLiteral("install")));
        GraphicStyleFolders::ResetFolderPair();
        user = GraphicStyleFolders::GetFolderPair().user;
        // Tests and TearDown put this path in front of relative names; with an empty one those
        // names would resolve against the working directory.
        ASSERT_FALSE(user.isEmpty());
    }
    // The settings, the user's folder and the install folder outlive the temporary directory, so
    // each is put back here by hand.
    void TearDown() override
    {
        Settings().DeleteKey(QString::fromLatin1(kListedKey));
        for (const QString& made : userFolders)
            QDir(user + made).removeRecursively();
        // Not only tests write this file: GetOrderedCategories leaves one behind when it finds no
        // order, and it would decide the order seen by a later test.
        QFile::remove(user + QLatin1String(GraphicStyleFolders::kCategoryOrderFile));
        OCAppRegistry::Instance()->SetInstallFolder(previousInstall);
        // Comes after the install folder is restored, so that the next reader of the pair does not
        // get the one set up for this test.
        GraphicStyleFolders::ResetFolderPair();
    }
    // The pointer is dereferenced unchecked, so call this only once SetUp has made sure that the
    // registry exists.
    static OCRegistry& Settings() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }
    void List(const QString& name, const QString& folder)
    {
        ASSERT_TRUE(Settings().Set(QString::fromLatin1(kListedKey), name, folder));
    }
    void MakeUserFolder(const QString& relative)
    {
        // Only the top folder is noted, so Mine/Plain is noted as Mine and TearDown removes the
        // whole tree. Noting it before mkpath covers a path that was made only in part.
        userFolders << relative.section(QLatin1Char('/'), 0, 0);
        ASSERT_TRUE(QDir().mkpath(user + relative));
    }
    static void MakeFolders(const QString& root, const QStringList& relatives)
    {
        // Meant for roots inside the temporary directory: nothing is noted for removal, unlike in
        // MakeUserFolder.
        for (const QString& relative : relatives)
            ASSERT_TRUE(QDir().mkpath(root + relative));
    }

    QTemporaryDir dir;
    QString a, b, installed, user, previousInstall;
    QStringList userFolders;
};

TEST_F(ListedStyleFolders, EachListedFolderComesOnceInOrderAndTheUsersLast)
{
    List(QStringLiteral("first"), b);
    // The same path under a second value name: duplicates are judged by folder, not by name.
    List(QStringLiteral("again"), b);
    List(QStringLiteral("second"), a);
    List(QStringLiteral("mine too"), user);
    QStringList listed{b, user, a};
    listed.sort();
    EXPECT_EQ(GraphicStyleFolders::GetFolders(false), listed);
    EXPECT_EQ(GraphicStyleFolders::GetFolders(true), listed + QStringList{user})
        << "the user's folder is added after the sort, even when listed";
    // With a category given, its name and a slash are appended to the folder, so .../a/ becomes
    // .../a/Cards/.
    EXPECT_EQ(GraphicStyleFolders::GetFolders(true, QStringLiteral("Cards")).first(), a + QStringLiteral("Cards/"));
}

TEST_F(ListedStyleFolders, CategoriesOfEveryFolderComeOnceInTheOrderOfTheFirstOrderFileFound)
{
    List(QStringLiteral("a"), a);
    List(QStringLiteral("b"), b);
    MakeFolders(a, {QStringLiteral("Cards"), QStringLiteral("Zeta")});
    MakeFolders(b, {QStringLiteral("Cards"), QStringLiteral("Alpha")});
    MakeUserFolder(QStringLiteral("Mine"));
    // Built by hand so that the installed half is a folder this test can fill, not the one derived
    // from the install folder.
    const GraphicStyleFolders::FolderPair pair{user, installed};
    const QString userOrder = user + QLatin1String(GraphicStyleFolders::kCategoryOrderFile);
    const QString installedOrder = installed + QLatin1String(GraphicStyleFolders::kCategoryOrderFile);

    // No order file anywhere: each name once, as found, and the listing becomes the user's order.
    const QStringList first = GraphicStyleFolders::GetOrderedCategories(pair);
    // Folder a gives Cards and Zeta, b adds only Alpha because Cards is already there, and the
    // user's folder adds Mine last.
    EXPECT_EQ(first, (QStringList{QStringLiteral("Cards"), QStringLiteral("Zeta"), QStringLiteral("Alpha"),
                                  QStringLiteral("Mine")}));
    EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(userOrder), first);

    // The installation's order counts only where the user has none; names it lacks follow the ordered ones.
    QFile::remove(userOrder);
    ASSERT_TRUE(QDir().mkpath(installed));
    // Gone has no folder in any root, so it must drop out. Zeta and Cards come from the file;
    // Alpha and Mine follow in the order they were found.
    ASSERT_TRUE(GraphicStyleFolders::WriteOrderFile(installedOrder, {QStringLiteral("Zeta"), QStringLiteral("Gone"),
                                                                     QStringLiteral("Cards")}));
    EXPECT_EQ(GraphicStyleFolders::GetOrderedCategories(pair),
              (QStringList{QStringLiteral("Zeta"), QStringLiteral("Cards"), QStringLiteral("Alpha"),
                           QStringLiteral("Mine")}));
    EXPECT_FALSE(QFileInfo::exists(userOrder)) << "an order was found, so none is written";

    // Cards and Zeta are left out on purpose. They come back in found order, Cards first, whereas
    // the installation's file has Zeta first, which shows that the two files are not merged.
    ASSERT_TRUE(GraphicStyleFolders::WriteOrderFile(userOrder, {QStringLiteral("Mine"), QStringLiteral("Alpha")}));
    EXPECT_EQ(GraphicStyleFolders::GetOrderedCategories(pair),
              (QStringList{QStringLiteral("Mine"), QStringLiteral("Alpha"), QStringLiteral("Cards"),
                           QStringLiteral("Zeta")}))
        << "the user's order file hides the installation's";
}

TEST_F(ListedStyleFolders, StyleNamesAndListedCategoriesAreFoundOverEveryFolder)
{
    List(QStringLiteral("a"), a);
    List(QStringLiteral("b"), b);
    MakeStyles(a + QStringLiteral("Cards/Hearts/"), {QStringLiteral("Red Heart")});
    MakeStyles(b + QStringLiteral("Cards/Hearts/"), {QStringLiteral("Red Heart"), QStringLiteral("pink")});
    MakeUserFolder(QStringLiteral("Mine/Plain"));
    MakeStyles(user + QStringLiteral("Mine/Plain/"), {QStringLiteral("Mine")});
    // Names come back in lower case with their extension, and a style present in two folders is
    // returned twice. They are sorted here because the order between folders is not part of what
    // is tested.
    QStringList names = GraphicStyleFolders::ListStyleFileNames(QStringLiteral("Cards"), QStringLiteral("Hearts"));
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("pink.gstyle"), QStringLiteral("red heart.gstyle"),
                                  QStringLiteral("red heart.gstyle")}));
    // The user's folder is searched as well, although this test does not list it.
    EXPECT_EQ(GraphicStyleFolders::ListStyleFileNames(QStringLiteral("Mine"), QStringLiteral("Plain")),
              (QStringList{QStringLiteral("mine.gstyle")}));

    EXPECT_FALSE(GraphicStyleFolders::IsCategoryOutsideListedFolders(QStringLiteral("Cards")));
    EXPECT_FALSE(GraphicStyleFolders::IsCategoryOutsideListedFolders(QStringLiteral("Cards"), QStringLiteral("Hearts")));
    // The category exists but the subcategory does not, so both levels have to be found in a
    // listed folder.
    EXPECT_TRUE(GraphicStyleFolders::IsCategoryOutsideListedFolders(QStringLiteral("Cards"), QStringLiteral("Stars")));
    EXPECT_TRUE(GraphicStyleFolders::IsCategoryOutsideListedFolders(QStringLiteral("Mine")))
        << "the user's own folder is not a listed one";
}

TEST(StyleFolders, TheLoaderOrdersByTheOrderFileThenByNameAndTheUsersFileWins)
{
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("installed/"));
    const QString user = dir.filePath(QStringLiteral("user/"));
    struct Case {
        const char* name;
        QStringList files;
        QStringList order;
        QStringList expected;
    };
    // In the first case A (65) sorts before b (98), where ignoring case would give the same result
    // only by chance of the letters. In the last, b stands at places 0 and 2 and a at 1; the later
    // place counts for b, so a comes first.
    const Case kCases[] = {
        {"no order file: code-unit order", {"b", "A", "c"}, {}, {"A", "b", "c"}},
        {"listed first, a missing name dropped", {"a", "b", "c"}, {"c", "x", "b"}, {"c", "b", "a"}},
        {"a name listed twice takes its later place", {"a", "b"}, {"b", "a", "b"}, {"a", "b"}},
    };
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, Cat0, Cat1 and so on, so files of one case cannot show up
        // in the next.
        const QString relative = QStringLiteral("Cat%1/Sub/").arg(n++);
        MakeStyles(installed + relative, c.files);
        EXPECT_EQ(Names(CGraphicStyleLoadThread::OrderStyleFiles({installed, user}, relative, c.order)), c.expected);
    }

    MakeStyles(installed + QStringLiteral("Both/Sub/"), {QStringLiteral("same")});
    MakeStyles(user + QStringLiteral("Both/Sub/"), {QStringLiteral("same")});
    // The same relative file in both roots must give one entry, and the later root, the user's,
    // supplies it.
    const QStringList both = CGraphicStyleLoadThread::OrderStyleFiles({installed, user}, QStringLiteral("Both/Sub/"), {});
    ASSERT_EQ(both.size(), 1);
    EXPECT_TRUE(both.first().startsWith(user));
}

TEST(StyleFolders, OrderFilesRoundTripAndBadOnesReadAsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gs_order.xml"));
    ASSERT_TRUE(GraphicStyleFolders::WriteOrderFile(path, {QStringLiteral("Hearts"), QStringLiteral("Stars")}));
    EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(path), (QStringList{QStringLiteral("Hearts"), QStringLiteral("Stars")}));

    // An empty file, malformed XML, well-formed XML without any order entries, and zero bytes. The
    // last is built by length because a string literal would end at its first zero.
    const QByteArray kBad[] = {"", "<not xml", "<root><other/></root>", QByteArray(3, '\0')};
    for (const QByteArray& bytes : kBad) {
        SCOPED_TRACE(bytes.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the bytes to disk before the reader opens the same path.
        file.close();
        EXPECT_TRUE(GraphicStyleFolders::ReadOrderFile(path).isEmpty());
    }
    // A missing file gives the same empty list as a bad one, so a caller cannot tell the two apart
    // from the result.
    EXPECT_TRUE(GraphicStyleFolders::ReadOrderFile(dir.filePath(QStringLiteral("missing.xml"))).isEmpty());
}

TEST(StyleFolders, NamesThatWouldLeaveTheirFolderAreRefused)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // A name becomes one path segment, so separators and the dot names are refused, as are the
    // other characters Windows reserves. A dot inside a name is fine, as in 3D.Glass.
    const Case kCases[] = {{"", false},      {"   ", false},  {".", false},   {"..", false}, {"a/b", false},
                           {"a\\b", false},  {"a:b", false},  {"a*b", false}, {"a?b", false}, {"a\"b", false},
                           {"a<b", false},   {"a>b", false},  {"a|b", false}, {"Cards", true}, {"cards", true},
                           {"Hearts", true}, {"3D.Glass", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GraphicStyleFolders::IsValidName(QString::fromUtf8(c.name)), c.valid);
    }
}

TEST(StyleFolders, ASearchMatchesTagsAndNameAcrossTheirCommas)
{
    const QString birthday = QStringLiteral("/styles/Cards/Birthday.gstyle");
    const QStringList tags{QStringLiteral("Party"), QStringLiteral("Blue")};
    struct Case {
        const char* text;
        // Only a pointer is kept, so the tag lists must outlive the table.
        const QStringList* tags;
        const char* path;
        bool matches;
    };
    const QStringList none;
    // Tags and file name are compared as one lower-case text, here party,blue,birthday, so y,b
    // matches across the first comma. The search text itself is not lowered: Birth fails, and
    // callers must lower it first. With no tags a comma still precedes the name, which is why ,st
    // finds Stars.
    const Case kCases[] = {
        {"birth", &tags, "/s/Birthday.gstyle", true},  {"party", &tags, "/s/Birthday.gstyle", true},
        {"y,b", &tags, "/s/Birthday.gstyle", true},    {"blue,birthday", &tags, "/s/Birthday.gstyle", true},
        {"Birth", &tags, "/s/Birthday.gstyle", false}, {"", &none, "/s/Stars.gstyle", true},
        {",st", &none, "/s/Stars.gstyle", true},       {"moon", &none, "/s/Stars.gstyle", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CGraphicStyleSearchThread::Matches(QString::fromUtf8(c.text), *c.tags, QString::fromUtf8(c.path)),
                  c.matches);
    }
}

TEST(StyleFolders, TheLoaderDeliversInOrderAndFinishesAlsoWhenAborted)
{
    QTemporaryDir dir;
    const QString user = dir.filePath(QStringLiteral("user/"));
    // Made in the order b, a, so that the expected a, b cannot simply be the order of creation.
    MakeStyles(user + QStringLiteral("Cards/Birthday/"), {QStringLiteral("b"), QStringLiteral("a")});
    // A file that is no style is skipped.
    QFile junk(user + QStringLiteral("Cards/Birthday/broken.gstyle"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("junk");
    junk.close();

    for (const bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "aborted before it ran" : "run whole");
        // Declared before the thread and so destroyed after it, since the slots hold a reference
        // to it.
        Delivered got;
        CGraphicStyleLoadThread thread({user}, user, QString(), QStringLiteral("Cards"), QStringLiteral("Birthday"), 7);
        // Both slots are connected before Start, so no signal can be missed.
        thread.m_loadSignal.connect([&got](CGraphicStyleLoadNotify& notify) {
            const std::lock_guard hold(got.lock);
            got.paths << notify.m_path;
            EXPECT_EQ(notify.m_cookie, 7u);
            EXPECT_FALSE(notify.m_preview.isNull());
        });
        thread.m_finishedSignal.connect([&got](std::uint64_t cookie) {
            const std::lock_guard hold(got.lock);
            // A wrong cookie adds 100, so a total of 1 means exactly one signal, carrying cookie
            // 7.
            got.finished += cookie == 7 ? 1 : 100;
        });
        // An abort requested before Start has to survive it: the thread still runs and sends its
        // finished signal, but delivers no style.
        if (abort)
            thread.Abort();
        ASSERT_TRUE(thread.Start());
        ASSERT_TRUE(thread.WaitUntilFinished());
        const std::lock_guard hold(got.lock);
        EXPECT_EQ(got.finished, 1);
        EXPECT_EQ(Names(got.paths), abort ? QStringList() : (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }
}

TEST(StyleFolders, TheSearchFindsTagsAndNamesInEveryFolderBelowTheRoots)
{
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("installed/"));
    const QString user = dir.filePath(QStringLiteral("user/"));
    MakeStyles(installed + QStringLiteral("Cards/Deep/Deeper/"), {QStringLiteral("Birthday")});
    // Only the tag can match here, as the name Plain does not contain birth. It also shows that
    // tags are lowered before comparing.
    MakeStyles(user + QStringLiteral("Mine/"), {QStringLiteral("Plain")}, {QStringLiteral("BIRTHDAY cake")});
    MakeStyles(user + QStringLiteral("Mine/"), {QStringLiteral("Other")});

    Delivered got;
    CGraphicStyleSearchThread thread({installed, user}, QStringLiteral("birth"), 3);
    thread.m_searchSignal.connect([&got](CGraphicStyleSearchNotify& notify) {
        const std::lock_guard hold(got.lock);
        got.paths << notify.m_path;
    });
    thread.m_finishedSignal.connect([&got](std::uint64_t) {
        const std::lock_guard hold(got.lock);
        ++got.finished;
    });
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(thread.WaitUntilFinished());
    const std::lock_guard hold(got.lock);
    EXPECT_EQ(got.finished, 1);
    // Compared without sorting: the hits arrive root by root, installed first and then user, and
    // Other is absent.
    EXPECT_EQ(Names(got.paths), (QStringList{QStringLiteral("Birthday"), QStringLiteral("Plain")}));
}
