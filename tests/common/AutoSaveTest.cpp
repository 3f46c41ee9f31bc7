/*
 * Drives autosave by hand: the tests call OnTimer and ForceSaveNow directly and then look at
 * command counts and at files on disk. A save runs the command given to Attach, which writes the
 * copy at GetBackupName, and a successful one also leaves a side file describing the original. The
 * first tests work in temporary folders, while the recovery tests plant copies under the
 * OCPrivateFolders root and read them back through LoadBackup. Pause state, the modified flag and
 * the folder belong to each OCAutoSave, so nearly every test builds its own.
 */
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCPrivateFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

void WriteAutoSaveTestFile(const QString& path, const QByteArray& bytes)
{
    // Opening a QFile for writing creates the file but not its parent folders, so these must exist
    // first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion leaves only this function, which must return void for it to compile; the
    // caller carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A document as its autosave sees it: the command writes the copy when told to succeed.
struct AutoSavedDocument {
    // Both callbacks capture this, so the object has to stay at the address where it was
    // constructed.
    OCAutoSave autoSave;
    int commands = 0;
    bool succeed = true;
    QString path = QStringLiteral("/home/someone/card.mivo");
    QString title = QStringLiteral("card.mivo");

    explicit AutoSavedDocument(const QString& folder)
    {
        autoSave.Attach(
            [this] {
                // Counted before the outcome is decided, so a failed attempt counts too.
                ++commands;
                if (!succeed)
                    return false;
                WriteAutoSaveTestFile(autoSave.GetBackupName(), "copy");
                return true;
            },
            [this] { return OCAutoSave::Original {path, title}; });
        autoSave.SetFolder(folder);
        // Any nonzero interval would do here, because the tests call OnTimer themselves.
        autoSave.SetInterval(60000);
        autoSave.EnableAutoSave(true);
        autoSave.SetModified(true);
    }
};

TEST(AutoSave, ATimerRoundWritesOnlyWhenEnabledNotPausedAndModified)
{
    struct Case {
        const char* name;
        std::function<void(OCAutoSave&)> change;
        int commands;
    };
    // Pauses nest: two pauses and one resume leave one outstanding, so nothing is written. A
    // surplus resume must not be banked: if it took the count to -1, the next pause would bring it
    // back to 0 and the round would save.
    const std::vector<Case> cases = {
        {"enabled and modified", [](OCAutoSave&) {}, 1},
        {"switched off", [](OCAutoSave& a) { a.EnableAutoSave(false); }, 0},
        {"nothing new", [](OCAutoSave& a) { a.SetModified(false); }, 0},
        {"paused", [](OCAutoSave& a) { a.Pause(); }, 0},
        {"paused twice, resumed once", [](OCAutoSave& a) { a.Pause(); a.Pause(); a.Resume(); }, 0},
        {"paused and resumed", [](OCAutoSave& a) { a.Pause(); a.Resume(); }, 1},
        {"resumed more than paused", [](OCAutoSave& a) { a.Resume(); a.Pause(); }, 0},
        {"no backing store", [](OCAutoSave& a) { a.SetFolder(QString()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder and document for each case keep pauses and counts from leaking into the
        // next one.
        QTemporaryDir dir;
        AutoSavedDocument document(dir.path());
        c.change(document.autoSave);
        document.autoSave.OnTimer();
        EXPECT_EQ(document.commands, c.commands);
    }
}

TEST(AutoSave, ForcingSavesEvenWhilePausedButNeverInsideARunningSave)
{
    QTemporaryDir dir;
    AutoSavedDocument document(dir.path());
    document.autoSave.Pause();
    document.autoSave.ForceSaveNow();
    EXPECT_EQ(document.commands, 1);

    // The save's progress lets a timer round through: it must not start a second copy.
    int inner = 0;
    // Replaces the counting command with one that re-enters autosave both ways. Without a guard
    // the nested calls would recurse; with it, inner stops at 1.
    document.autoSave.Attach(
        [&] {
            ++inner;
            document.autoSave.ForceSaveNow();
            document.autoSave.OnTimer();
            return false;
        },
        {});
    // Undoes the pause from the start of the test, otherwise the round would be skipped and inner
    // would stay 0.
    document.autoSave.Resume();
    document.autoSave.OnTimer();
    EXPECT_EQ(inner, 1);
}

TEST(AutoSave, TheTimerRunsOnlyWithAFolderAnIntervalAndTheSwitchOn)
{
    QTemporaryDir dir;
    AutoSavedDocument document(dir.path());
    EXPECT_TRUE(document.autoSave.IsRunning());
    document.autoSave.SetInterval(0);
    EXPECT_FALSE(document.autoSave.IsRunning());
    document.autoSave.SetInterval(120000);
    EXPECT_TRUE(document.autoSave.IsRunning());
    document.autoSave.EnableAutoSave(false);
    EXPECT_FALSE(document.autoSave.IsRunning());
    // The switch goes back on first, so that the missing folder alone explains the last stop.
    document.autoSave.EnableAutoSave(true);
    document.autoSave.SetFolder(QString());
    EXPECT_FALSE(document.autoSave.IsRunning());
}

TEST(AutoSave, OnlyACopyTheDocumentWroteIsDescribedAndDeleted)
{
    QTemporaryDir dir;
    AutoSavedDocument document(dir.path());
    const QString copy = document.autoSave.GetBackupName();
    ASSERT_TRUE(copy.startsWith(dir.path() + QLatin1Char('/')));
    EXPECT_EQ(document.autoSave.GetBackupName(), copy) << "one name for the document's life";

    // Someone else's file at the name, and a round that failed: neither is ours.
    WriteAutoSaveTestFile(copy, "theirs");
    // The command now returns false, so the file already at that name gets no side file and
    // survives DeleteAutoSave.
    document.succeed = false;
    document.autoSave.ForceSaveNow();
    EXPECT_FALSE(QFileInfo::exists(OCAutoSave::SideFileOf(copy)));
    document.autoSave.DeleteAutoSave();
    EXPECT_TRUE(QFileInfo::exists(copy));

    // A successful save over the same name makes the copy the document's own, and deletion then
    // takes the side file with it.
    document.succeed = true;
    document.autoSave.ForceSaveNow();
    EXPECT_TRUE(QFileInfo::exists(OCAutoSave::SideFileOf(copy)));
    document.autoSave.DeleteAutoSave();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(OCAutoSave::SideFileOf(copy)));
}

TEST(AutoSave, TwoDocumentsNeverShareACopy)
{
    QTemporaryDir dir;
    // Both documents report the same path and title and nothing has been saved yet, so neither the
    // original nor an existing file can account for the difference in names.
    AutoSavedDocument first(dir.path());
    AutoSavedDocument second(dir.path());
    EXPECT_NE(first.autoSave.GetBackupName(), second.autoSave.GetBackupName());
}

// A dead instance: a private folder without a live lock, holding the copies its documents wrote.
class DeadInstanceAutoSaves : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = OCPrivateFolders::Root();
        ASSERT_FALSE(root.isEmpty());
        // Paths are joined by plain concatenation, so each folder keeps its trailing slash.
        instance = root + QStringLiteral("instance-autosavetest/");
        folder = instance + QStringLiteral("Mivora 0.1 AutoSaves/");
        QDir().mkpath(folder);
    }
    // Clears up after a test that stopped early; if LoadBackup has already removed the folder,
    // this does nothing.
    void TearDown() override { QDir(instance).removeRecursively(); }

    // A copy written by a document of the dead instance, described as autosave describes it.
    QString LeaveCopy(const QString& name, const QString& originalPath, const QString& title)
    {
        // Destroyed on return, while the tests go on to use the copy, so destruction must leave
        // the files in place.
        OCAutoSave autoSave;
        autoSave.Attach(
            [&] {
                WriteAutoSaveTestFile(autoSave.GetBackupName(), name.toUtf8());
                return true;
            },
            [&] { return OCAutoSave::Original {originalPath, title}; });
        autoSave.SetFolder(folder);
        // A forced save needs no interval, switch or modified flag, and none is set here.
        autoSave.ForceSaveNow();
        return autoSave.GetBackupName();
    }

    QString root;
    QString instance;
    QString folder;
};

TEST_F(DeadInstanceAutoSaves, TheNextStartOpensThemWithTheirOriginalsAndClearsTheFolder)
{
    // The order of these two calls matters: the checks below expect the first copy written to be
    // opened first.
    const QString saved = LeaveCopy(QStringLiteral("saved"), QStringLiteral("/home/someone/book.mivo"), QStringLiteral("book.mivo"));
    const QString untitled = LeaveCopy(QStringLiteral("untitled"), QString(), QStringLiteral("Mivo Project 2"));
    std::vector<OCAutoSave::Original> opened;
    bool loadingSeen = true;
    const bool any = OCAutoSave::LoadBackup(0, [&](const QString& copy, const OCAutoSave::Original& original) {
        // The root can hold other instances' folders, so copies from elsewhere are refused by
        // returning false.
        if (!copy.startsWith(folder))
            return false;
        // Stays true only if loading was reported during every accepted call; the size check below
        // rules out a pass with no calls.
        loadingSeen = loadingSeen && OCAutoSave::IsLoading();
        opened.push_back(original);
        return true;
    });
    EXPECT_TRUE(any);
    EXPECT_TRUE(loadingSeen);
    EXPECT_FALSE(OCAutoSave::IsLoading());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].path, QStringLiteral("/home/someone/book.mivo"));
    EXPECT_EQ(opened[0].title, QStringLiteral("book.mivo"));
    EXPECT_TRUE(opened[1].path.isEmpty());
    EXPECT_EQ(opened[1].title, QStringLiteral("Mivo Project 2"));
    EXPECT_FALSE(QFileInfo::exists(saved));
    EXPECT_FALSE(QFileInfo::exists(untitled));
    EXPECT_FALSE(QFileInfo::exists(instance)) << "the dead instance's folder goes";
    // The callback accepts anything, so false here means no copy was left to offer.
    EXPECT_FALSE(OCAutoSave::LoadBackup(0, [](const QString&, const OCAutoSave::Original&) { return true; }));
}

TEST_F(DeadInstanceAutoSaves, ACopyThatFailsToOpenStaysForTheNextStart)
{
    const QString copy = LeaveCopy(QStringLiteral("copy"), QString(), QStringLiteral("Mivo Project 1"));
    // A side file that is not ours still lets the copy come back, untitled.
    WriteAutoSaveTestFile(OCAutoSave::SideFileOf(copy), "not json");
    // Refusing the copy makes LoadBackup return false and keep the file for another try.
    EXPECT_FALSE(OCAutoSave::LoadBackup(0, [](const QString&, const OCAutoSave::Original&) { return false; }));
    EXPECT_TRUE(QFileInfo::exists(copy));
    int opened = 0;
    EXPECT_TRUE(OCAutoSave::LoadBackup(0, [&](const QString& name, const OCAutoSave::Original& original) {
        // Adds 1 only when this copy arrives with both fields empty, so the title given to
        // LeaveCopy must not reappear.
        opened += name == copy && original.path.isEmpty() && original.title.isEmpty();
        return name == copy;
    }));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST(AutoSave, AnOrdinaryExitDeletesThisInstancesCopiesOnly)
{
    const QString own = OCPrivateFolders::Instance() + QStringLiteral("Mivora 0.1 AutoSaves/");
    AutoSavedDocument document(own);
    document.autoSave.ForceSaveNow();
    const QString copy = document.autoSave.GetBackupName();
    ASSERT_TRUE(QFileInfo::exists(copy));
    // Placed in the instance folder itself, beside the autosave folder, to show that deletion does
    // not sweep the whole instance.
    const QString other = OCPrivateFolders::Instance() + QStringLiteral("kept.bin");
    WriteAutoSaveTestFile(other, "other");
    OCAutoSave::DeleteAllAutoSaves();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(QFileInfo::exists(other));
    // DeleteAllAutoSaves leaves this file alone, so the test removes it.
    QFile::remove(other);
}

} // namespace
