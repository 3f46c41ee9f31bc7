// The installed packs: which file of a name wins, the order and index of the list, empty packs, and a pack
// copied into a watched folder while the program runs.
#include "AssetPackSupport.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "objects/BaseDo.h"
#include "assets/ContentAssetTables.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace {

// Runs the event loop until the condition holds; false when it never did within a generous bound.
bool PackManagerWaitUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void SetPackFileTime(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

struct PackFile {
    const char* folder;
    const char* name;
    int ageDays;
};

} // namespace

TEST(AssetPackManager, FolderTreesChooseOneFilePerName)
{
    struct Case {
        const char* what;
        std::vector<PackFile> installed;
        std::vector<PackFile> user;
        const char* id;
        const char* expectedFile;   // relative to the case's folder
        bool userFlag;
    };
    const Case cases[] = {
        {"newer of a case duplicate", {{"a", "Roses", 3}, {"b", "roses", 1}}, {}, "roses", "b/roses.pack", false},
        {"older of a case duplicate", {{"a", "Roses", 1}, {"b", "roses", 3}}, {}, "Roses", "a/Roses.pack", false},
        {"equal times keep the first", {{"a", "Tulip", 2}, {"a/deeper", "TULIP", 2}}, {}, "Tulip", "a/Tulip.pack",
         false},
        {"installed before user", {{"inst", "Fern", 5}}, {{"mine", "fern", 0}}, "Fern", "inst/Fern.pack", false},
        {"user pack alone", {}, {{"mine", "Moss", 0}}, "Moss", "mine/Moss.pack", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto write = [&](const std::vector<PackFile>& files, QStringList& folders) {
            for (const PackFile& f : files) {
                const QString folder = dir.filePath(QString::fromLatin1(f.folder));
                QDir().mkpath(folder);
                const QString path = QDir(folder).filePath(QString::fromLatin1(f.name) + QStringLiteral(".pack"));
                ASSERT_TRUE(WriteSamplePack(path, QString::fromLatin1(f.name), 1));
                SetPackFileTime(path, now.addDays(-f.ageDays));
                // Subfolders are found from their top folder.
                const QString top = dir.filePath(QString::fromLatin1(f.folder).section(QLatin1Char('/'), 0, 0));
                if (!folders.contains(top))
                    folders << top;
            }
        };
        QStringList installed;
        QStringList user;
        write(c.installed, installed);
        write(c.user, user);
        AssetPackManager manager;
        manager.LoadFromFolders(installed, false);
        manager.LoadFromFolders(user, true);
        manager.StopFileSystemWatchers();
        ASSERT_EQ(manager.GetPackCount(), 1u);
        AssetPack* pack = manager.FindPack(QString::fromLatin1(c.id));
        ASSERT_TRUE(pack);
        EXPECT_EQ(pack->GetPath(), dir.filePath(QString::fromLatin1(c.expectedFile)));
        EXPECT_EQ(pack->GetUserFolderFlag(), c.userFlag ? 1 : 0);
        EXPECT_EQ(pack->GetScrapTable(false)->GetCount(), 1u);
    }
}

TEST(AssetPackManager, TheScanStaysInThePackFoldersTreeAndIsBounded)
{
    // A link to the root of the disk, links round the tree and out of it, and a tree deeper than the scan goes:
    // the scan ends, finds each pack of the tree once, and nothing from elsewhere.
    QTemporaryDir dir;
    const QString top = dir.filePath(QStringLiteral("packs"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/sub")));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(WriteSamplePack(top + QStringLiteral("/Roses.pack"), QStringLiteral("Roses"), 1));
    ASSERT_TRUE(WriteSamplePack(top + QStringLiteral("/sub/Fern.pack"), QStringLiteral("Fern"), 1));
    ASSERT_TRUE(WriteSamplePack(elsewhere + QStringLiteral("/Far.pack"), QStringLiteral("Far"), 1));
    const std::pair<QString, QString> links[] = {
        {QStringLiteral("/"), QStringLiteral("/disk")},
        {top, QStringLiteral("/again")},
        {top, QStringLiteral("/sub/back")},
        {dir.path(), QStringLiteral("/up")},
        {elsewhere, QStringLiteral("/far")},
        {elsewhere + QStringLiteral("/Far.pack"), QStringLiteral("/Near.pack")},
        {top + QStringLiteral("/sub/Fern.pack"), QStringLiteral("/Alias.pack")},
    };
    for (const auto& [target, link] : links)
        ASSERT_TRUE(QFile::link(target, top + link)) << link.toStdString();
    // Packs 16 and 17 folders below the top: the first is found, the second lies beyond the scan.
    QString deep = top;
    for (int depth = 1; depth <= 17; ++depth) {
        deep += QStringLiteral("/d%1").arg(depth);
        ASSERT_TRUE(QDir().mkpath(deep));
        if (depth < 16)
            continue;
        ASSERT_TRUE(WriteSamplePack(deep + QStringLiteral("/Deep%1.pack").arg(depth),
                                    QStringLiteral("Deep%1").arg(depth), 1));
    }

    QStringList names;
    QStringList paths;
    AssetPackManager::ScanFolder(top, names, paths);
    EXPECT_EQ(names, (QStringList {QStringLiteral("Alias"), QStringLiteral("Roses"), QStringLiteral("Deep16"),
                                   QStringLiteral("Fern")}))
        << "a pack linked from inside the tree is taken, one linked from elsewhere is not";
    for (const QString& path : paths)
        EXPECT_TRUE(path.startsWith(top + QLatin1Char('/'))) << path.toStdString();

    AssetPackManager manager;
    manager.LoadFromFolders({top}, true);
    manager.StopFileSystemWatchers();
    EXPECT_EQ(manager.GetPackCount(), 4u);
    EXPECT_FALSE(manager.FindPack(QStringLiteral("Far")));
}

TEST(AssetPackManager, ARefusedPackIsToldOnceWithItsNameAndReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteSamplePack(dir.filePath(QStringLiteral("Good.pack")), QStringLiteral("Good"), 1));
    QFile bad(dir.filePath(QStringLiteral("Bad.pack")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an archive");
    bad.close();
    QStringList told;
    AssetPackManager::SetRefusalNotifier([&told](const QString& text) { told << text; });
    {
        AssetPackManager manager;
        manager.LoadFromFolders({dir.path()}, true);
        manager.StopFileSystemWatchers();
        EXPECT_EQ(manager.GetPackCount(), 1u);
        // The next scan meets the same file again: nothing more is said.
        manager.LoadFromFolders({dir.path()}, true);
        ASSERT_EQ(told.size(), 1);
        // One dropped in while the program runs is read on its own thread and told about as well.
        QFile dropped(dir.filePath(QStringLiteral("Dropped.pack")));
        ASSERT_TRUE(dropped.open(QIODevice::WriteOnly));
        dropped.write("PK\x03\x04 but no archive");
        dropped.close();
        ASSERT_TRUE(PackManagerWaitUntil([&told] { return told.size() == 2; }));
        manager.StopFileSystemWatchers();
        EXPECT_EQ(manager.GetPackCount(), 1u);
    }
    AssetPackManager::SetRefusalNotifier({});
    ASSERT_EQ(told.size(), 2);
    const QString corrupt = QStringLiteral(":\n\nCannot load the specified Bravane - possibly due to a corrupt file.");
    EXPECT_EQ(told[0], QStringLiteral("Bad.pack") + corrupt);
    EXPECT_EQ(told[1], QStringLiteral("Dropped.pack") + corrupt);
}

// At start-up the folders are scanned and the packs opened on a thread of their own: the list stays as it was until
// the read is done and this thread's event loop takes it in, which then gives what a plain load gives, installed
// packs before the user's of the same name, refusals told, and what waited for the packs runs.
TEST(AssetPackManager, PacksReadAtStartUpAreTakenInByTheEventLoopOnceRead)
{
    QTemporaryDir installed;
    QTemporaryDir user;
    ASSERT_TRUE(WriteSamplePack(installed.filePath(QStringLiteral("Garden.pack")), QStringLiteral("Garden"), 2));
    ASSERT_TRUE(WriteSamplePack(user.filePath(QStringLiteral("garden.pack")), QStringLiteral("garden"), 5));
    ASSERT_TRUE(WriteSamplePack(user.filePath(QStringLiteral("Shore.pack")), QStringLiteral("Shore"), 3));
    QFile bad(user.filePath(QStringLiteral("Bad.pack")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an archive");
    bad.close();
    QStringList told;
    int added = 0;
    AssetPackManager::SetRefusalNotifier([&told](const QString& text) { told << text; });
    AssetPackManager::SetPacksAddedNotifier([&added] { ++added; });
    {
        AssetPackManager manager;
        // The read waits at its gate until the test has looked at the list.
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        manager.SetReadGate([released] { released.wait(); });
        manager.StartReading({{{installed.path()}, false}, {{user.path()}, true}});
        int waited = 0;
        manager.WhenRead([&] { waited = static_cast<int>(manager.GetPackCount()); });
        EXPECT_TRUE(manager.IsReading());
        QCoreApplication::processEvents();
        EXPECT_EQ(manager.GetPackCount(), 0u);
        EXPECT_EQ(waited, 0);
        release.set_value();
        ASSERT_TRUE(PackManagerWaitUntil([&] { return !manager.IsReading(); }));
        EXPECT_EQ(waited, 2) << "what waited runs once the packs are in";
        EXPECT_FALSE(manager.FinishReading()) << "a read is taken in once";
        manager.StopFileSystemWatchers();
        ASSERT_EQ(manager.GetPackCount(), 2u);
        AssetPack* garden = manager.FindPackNoCase(QStringLiteral("garden"));
        ASSERT_TRUE(garden);
        EXPECT_EQ(garden->GetScrapTable(false)->GetCount(), 2u) << "the installed pack wins";
        EXPECT_EQ(garden->GetUserFolderFlag(), 0);
        AssetPack* shore = manager.FindPack(QStringLiteral("Shore"));
        ASSERT_TRUE(shore);
        EXPECT_EQ(shore->GetUserFolderFlag(), 1);
        EXPECT_EQ(told.size(), 1);
        EXPECT_GE(added, 1);

        // Asked for at once (as a refresh does), a read is waited for and taken in there.
        ASSERT_TRUE(WriteSamplePack(user.filePath(QStringLiteral("Dune.pack")), QStringLiteral("Dune"), 1));
        manager.SetReadGate({});
        manager.StartReading({{{user.path()}, true}});
        ASSERT_TRUE(manager.FinishReading());
        EXPECT_TRUE(manager.FindPack(QStringLiteral("Dune")));
        bool ranAtOnce = false;
        manager.WhenRead([&ranAtOnce] { ranAtOnce = true; });
        EXPECT_TRUE(ranAtOnce) << "with no read in flight";
        // The take-in the read posted finds nothing more to do.
        QCoreApplication::processEvents();
        manager.StopFileSystemWatchers();
        EXPECT_EQ(manager.GetPackCount(), 3u);
    }
    AssetPackManager::SetRefusalNotifier({});
    AssetPackManager::SetPacksAddedNotifier({});
}

TEST(AssetPackManager, ListIsSortedAndIndexFollowsRemoval)
{
    AssetPackManager manager;
    for (const char* id : {"b", "A", "c"}) {
        auto pack = std::make_unique<AssetPack>();
        pack->SetName(QString::fromLatin1(id));
        manager.AddPack(std::move(pack));
    }
    EXPECT_EQ(manager.GetPackAt(0)->GetName(), QStringLiteral("A"));
    EXPECT_EQ(manager.GetPackIndex(QStringLiteral("A")), 0);
    EXPECT_EQ(manager.GetPackIndex(QStringLiteral("b")), 1);
    EXPECT_EQ(manager.GetPackIndex(QStringLiteral("c")), 2);
    EXPECT_TRUE(manager.RemovePack(manager.FindPack(QStringLiteral("b"))));
    EXPECT_EQ(manager.GetPackIndex(QStringLiteral("c")), 1);
    EXPECT_EQ(manager.GetPackIndex(QStringLiteral("b")), -1);
    EXPECT_EQ(manager.FindPackNoCase(QStringLiteral("a")), manager.GetPackAt(0));

    AssetPack stranger;
    EXPECT_FALSE(manager.RemovePack(&stranger));
    EXPECT_EQ(manager.GetPackCount(), 2u);

    const std::pair<const char*, const char*> keys[] = {
        {"c|12", "c"}, {"c", "c"}, {"|3", nullptr}, {"", nullptr}, {"b|1", nullptr}};
    for (const auto& [key, id] : keys) {
        AssetPack* found = manager.FindPackForKey(QString::fromLatin1(key));
        EXPECT_EQ(found, id ? manager.FindPack(QString::fromLatin1(id)) : nullptr) << key;
    }
}

TEST(AssetPackManager, EmptyPackWithSummaryIsDropped)
{
    QTemporaryDir dir;
    {
        AssetPack empty;
        empty.SetName(QStringLiteral("Bare"));
        ASSERT_TRUE(empty.SaveAs(dir.filePath(QStringLiteral("Bare.pack"))));
    }
    ASSERT_TRUE(WriteSamplePack(dir.filePath(QStringLiteral("Full.pack")), QStringLiteral("Full"), 1));
    AssetPackManager manager;
    manager.LoadFromFolders({dir.path()}, false);
    manager.StopFileSystemWatchers();
    ASSERT_EQ(manager.GetPackCount(), 2u);
    manager.DropEmptyPacks();
    EXPECT_FALSE(manager.FindPack(QStringLiteral("Bare")));
    EXPECT_TRUE(manager.FindPack(QStringLiteral("Full")));
}

TEST(AssetPackManager, PackCopiedSlowlyIntoWatchedFolderAppearsOnce)
{
    QTemporaryDir source;
    QTemporaryDir watched;
    const QString made = source.filePath(QStringLiteral("Slow.pack"));
    ASSERT_TRUE(WriteSamplePack(made, QStringLiteral("Slow"), 3));
    QFile in(made);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();

    int added = 0;
    AssetPackManager::SetPacksAddedNotifier([&added] { ++added; });
    AssetPackManager manager;
    manager.LoadFromFolders({watched.path()}, true);
    const QString target = watched.filePath(QStringLiteral("Slow.pack"));
    {
        QFile out(target);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(bytes.size() / 2));
        out.flush();
        // The half-written file waits: it is taken but not loaded.
        ASSERT_TRUE(PackManagerWaitUntil([&] { return manager.IsFilePending(target); }));
        EXPECT_EQ(added, 0);
        out.write(bytes.mid(bytes.size() / 2));
    }
    ASSERT_TRUE(PackManagerWaitUntil([&] { return added > 0; }));
    EXPECT_EQ(added, 1);
    AssetPack* pack = manager.FindPack(QStringLiteral("Slow"));
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->GetScrapTable(false)->GetCount(), 3u);

    // Written again with other content, the file is read again.
    const QString bigger = source.filePath(QStringLiteral("Bigger.pack"));
    ASSERT_TRUE(WriteSamplePack(bigger, QStringLiteral("Slow"), 5));
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(QFile::copy(bigger, target));
    SetPackFileTime(target, QDateTime::currentDateTimeUtc().addSecs(60));
    ASSERT_TRUE(PackManagerWaitUntil([&] { return added > 1; }));
    ASSERT_EQ(manager.GetPackCount(), 1u);
    EXPECT_EQ(manager.FindPack(QStringLiteral("Slow"))->GetScrapTable(false)->GetCount(), 5u);
    manager.StopFileSystemWatchers();
    AssetPackManager::SetPacksAddedNotifier({});
}

// The person's own pack folder: the one they named while it exists; otherwise "My Bravanes" in the program's data
// folder, made there, never in their documents, and not written into their settings.
TEST(AssetPackManager, TheUsersPackFolderStaysInTheDataFolderUntilTheyNameOne)
{
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("PackFolders"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    OCRegistry& settings = *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    const QString inData = OCAppUserFile::Instance()->GetUserFolder() + QStringLiteral("/My Bravanes");
    struct Case {
        const char* name;
        QString setting;   // "Directories"/"Assets"; empty: none
        QString expected;
        bool stored;       // the setting is still there afterwards
    };
    const Case kCases[] = {
        {"never named", QString(), inData, false},
        {"named and there", chosen.path(), chosen.path(), true},
        {"named but gone", chosen.path() + QStringLiteral("/gone"), inData, true},
    };
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        settings.DeleteKey(QStringLiteral("Directories"));
        if (!c.setting.isEmpty())
            ASSERT_TRUE(settings.Set(QStringLiteral("Directories"), QStringLiteral("Assets"), c.setting));
        EXPECT_EQ(AssetPackManager::GetUserPackFolder(), c.expected);
        EXPECT_TRUE(QFileInfo(c.expected).isDir());
        QString after;
        EXPECT_EQ(settings.Get(QStringLiteral("Directories"), QStringLiteral("Assets"), after), c.stored);
        EXPECT_FALSE(QFileInfo::exists(documents + QStringLiteral("/My Bravanes"))) << "nothing made in documents";
    }
    settings.DeleteKey(QStringLiteral("Directories"));
}

// The packs a person put in their folder stay theirs when they run the program in another language: the folder made
// under the name one language gives it is found again under any other.
TEST(AssetPackManager, TheUsersPackFolderOutlivesAChangeOfLanguage)
{
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("PackFolders"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)->DeleteKey(QStringLiteral("Directories"));
    const QString data = OCAppUserFile::Instance()->GetUserFolder();
    const QString english = data + QStringLiteral("/My Bravanes");
    const QString german = data + QStringLiteral("/Meine Bravanes");
    QDir(english).removeRecursively();
    QDir(german).removeRecursively();
    const QString made = AssetPackManager::GetUserPackFolder();
    ASSERT_EQ(made, english);

    OCResString::UseLanguage(QStringLiteral("de"));
    const QString inGerman = AssetPackManager::GetUserPackFolder();
    const bool germanMade = QFileInfo::exists(german);
    QDir(english).removeRecursively();
    // With no folder made yet, a German start makes one under its own name.
    const QString fresh = AssetPackManager::GetUserPackFolder();
    OCResString::LoadTable(OCResString::DefaultTablePath());
    QDir(german).removeRecursively();

    EXPECT_EQ(inGerman, english);
    EXPECT_FALSE(germanMade);
    EXPECT_EQ(fresh, german);
}
