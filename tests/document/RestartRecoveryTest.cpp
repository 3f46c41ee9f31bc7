/*
 * Checks that open projects survive a restart, with fake documents and a fake host over a settings
 * file in a temporary folder. SaveRestartData records three values for a document, as in file00o,
 * file00n and file00t: the original path, the path of a copy and the title. It then closes the
 * documents through the host. RestoreRestartData reads the entries from 00 upwards, opens the copy
 * or else the original, puts path, title and modified flag right, and drops the record. The
 * closing test covers a separate route, autosaved backups in an instance folder, which uses no
 * registry.
 */
#include "document/RestartDocumentHost.h"
#include "document/RestartRecovery.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCPrivateFolders.h"
#include "platform/common/OCRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class FakeDocument : public RestartDocument {
public:
    FakeDocument(QString path, QString title, bool modified)
        : path(std::move(path)), title(std::move(title)), modified(modified)
    {
    }
    QString GetPathName() const override { return path; }
    QString GetTitle() const override { return title; }
    bool IsModified() const override { return modified; }
    // Writes a small real file, because the tests look for copies on disk and the fake host
    // refuses to open a path that does not exist.
    bool SaveTo(const QString& target) override
    {
        savedTo = target;
        QFile file(target);
        return file.open(QIODevice::WriteOnly) && file.write("project") > 0;
    }
    // A refusal leaves the old path in place. After opening a copy that is the copy's own path, so
    // the caller has to clear it to get an untitled project.
    bool SetPathName(const QString& name) override
    {
        if (name.contains(QLatin1Char('*')))
            return false;   // refused, as an invalid name is
        path = name;
        return true;
    }
    void ClearPathName() override { path.clear(); }
    void SetModifiedFlag(bool on) override { modified = on; }
    void SetTitle(const QString& text) override { title = text; }
    void MarkRecovered(const QString& original) override
    {
        recovered = true;
        recoveredFrom = original;
    }

    QString path;
    QString title;
    bool modified;
    QString savedTo;
    QString openedFrom;
    bool recovered = false;
    QString recoveredFrom;
};

// The application as restart recovery sees it: open documents, and an open that fails for chosen files.
class FakeHost : public RestartDocumentHost {
public:
    bool HasTemplate() const override { return hasTemplate; }
    bool HasProgramTemplate() const override { return programTemplate; }
    // The host keeps ownership. These pointers dangle once CloseAllDocumentsForSessionEnd has
    // cleared the list, so whatever is to be recorded must be read before that call.
    std::vector<RestartDocument*> GetDocuments() override
    {
        std::vector<RestartDocument*> list;
        for (const auto& document : documents)
            list.push_back(document.get());
        return list;
    }
    RestartDocument* OpenDocumentFile(const QString& path) override
    {
        // Noted before the checks below, so that a failed attempt shows up in the list too.
        opened << path;
        if (failOpen || !QFileInfo::exists(path))
            return nullptr;
        // A newly opened document carries the opened file's path and name and is unmodified. For a
        // copy all three are wrong until the recovery code corrects them.
        documents.push_back(std::make_unique<FakeDocument>(path, QFileInfo(path).fileName(), false));
        documents.back()->openedFrom = path;
        return documents.back().get();
    }
    void CloseAllDocumentsForSessionEnd() override
    {
        ++closes;
        documents.clear();
    }
    bool RedrawMainWindow() override { return true; }

    // The returned reference stays valid when more documents are added, since the vector moves the
    // owning pointers and not the documents.
    FakeDocument& Add(const QString& path, const QString& title, bool modified)
    {
        documents.push_back(std::make_unique<FakeDocument>(path, title, modified));
        return *documents.back();
    }

    bool hasTemplate = true;
    bool programTemplate = true;
    bool failOpen = false;
    int closes = 0;
    QStringList opened;
    std::vector<std::unique_ptr<FakeDocument>> documents;
};

class RestartRecoveryTest : public ::testing::Test {
protected:
    QString Value(const char* name) const
    {
        QString text;
        return registry.Get(QStringLiteral("Restart data"), QString::fromLatin1(name), text) ? text : QStringLiteral("<none>");
    }
    QString MakeProjectFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("saved project");
        return path;
    }

    // Has to stay declared before the registry, whose initialiser asks it for a path; members are
    // initialised in declaration order.
    QTemporaryDir dir;
    OCRegistry registry{dir.filePath(QStringLiteral("settings.ini")), false};
    FakeHost host;
};

TEST_F(RestartRecoveryTest, ASavedUnmodifiedProjectReopensFromItsOwnFile)
{
    const QString path = MakeProjectFile(QStringLiteral("card.mivo"));
    host.Add(path, QStringLiteral("card"), false);
    SaveRestartData(host, &registry);
    EXPECT_EQ(Value("file00o"), path);
    // A project that matches its own file needs no copy, so the value is written but left empty.
    EXPECT_EQ(Value("file00n"), QString());
    EXPECT_EQ(Value("file00t"), QStringLiteral("card"));
    EXPECT_EQ(host.closes, 1);

    // The same host plays the restarted program, as saving has emptied its document list.
    EXPECT_TRUE(RestoreRestartData(host, &registry));
    ASSERT_EQ(host.documents.size(), 1u);
    EXPECT_EQ(host.documents[0]->openedFrom, path);
    EXPECT_FALSE(host.documents[0]->modified);
    // Restoring uses up the record, so the next start does not reopen the same projects.
    EXPECT_EQ(Value("file00o"), QStringLiteral("<none>"));
}

TEST_F(RestartRecoveryTest, UnsavedProjectsComeBackFromCopiesWithTheirNamesAndTitles)
{
    const QString saved = MakeProjectFile(QStringLiteral("album.mivo"));
    // Not modified, but there is no file to reopen it from, so it is copied like a changed project
    // and comes back marked as modified.
    host.Add(QString(), QStringLiteral("Project 1"), false);
    host.Add(saved, QStringLiteral("album"), true);
    SaveRestartData(host, &registry);
    // The names have to be read now, because restoring removes the record that holds them.
    const QString copies[] = {Value("file00n"), Value("file01n")};
    for (const QString& copy : copies) {
        ASSERT_FALSE(copy.isEmpty());
        // Kept outside the instance folder, which goes away when this instance ends.
        EXPECT_TRUE(copy.startsWith(RestartCopyFolder()));
        EXPECT_FALSE(copy.startsWith(OCFileName::GetTempPathName()));
        EXPECT_TRUE(QFileInfo::exists(copy));
    }

    EXPECT_TRUE(RestoreRestartData(host, &registry));
    ASSERT_EQ(host.documents.size(), 2u);
    EXPECT_EQ(host.documents[0]->path, QString());
    EXPECT_EQ(host.documents[0]->title, QStringLiteral("Project 1"));
    EXPECT_TRUE(host.documents[0]->modified);
    // The document was opened from its copy, yet it ends up with the original path, so a later
    // save goes to the user's file.
    EXPECT_EQ(host.documents[1]->path, saved);
    EXPECT_EQ(host.documents[1]->title, QStringLiteral("album"));
    EXPECT_TRUE(host.documents[1]->modified);
    // Each copy has done its work once its project is open again, and is deleted.
    for (const QString& copy : copies)
        EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(RestartRecoveryTest, ACopyThatFailsToOpenIsKept)
{
    host.Add(QString(), QStringLiteral("Unsaved work"), true);
    SaveRestartData(host, &registry);
    const QString copy = Value("file00n");
    // The copy is the last trace of this work, so it must outlive a failed open, although the
    // record itself still goes.
    host.failOpen = true;
    EXPECT_FALSE(RestoreRestartData(host, &registry));
    EXPECT_EQ(host.opened, QStringList{copy});
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(Value("file00o"), QStringLiteral("<none>"));
}

TEST_F(RestartRecoveryTest, ARefusedPathNameLeavesAnUntitledModifiedProject)
{
    // Add stores the path without going through SetPathName, so the name is first refused during
    // the restore. The project must then end up untitled, not under the path of its copy.
    host.Add(QStringLiteral("/bad*name.mivo"), QStringLiteral("odd"), true);
    SaveRestartData(host, &registry);
    EXPECT_TRUE(RestoreRestartData(host, &registry));
    ASSERT_EQ(host.documents.size(), 1u);
    EXPECT_EQ(host.documents[0]->path, QString());
    EXPECT_EQ(host.documents[0]->title, QStringLiteral("odd"));
    EXPECT_TRUE(host.documents[0]->modified);
}

TEST_F(RestartRecoveryTest, AGapEndsTheRecord)
{
    const QString a = MakeProjectFile(QStringLiteral("a.mivo"));
    const QString c = MakeProjectFile(QStringLiteral("c.mivo"));
    const QString key = QStringLiteral("Restart data");
    // Entries 00 and 02 exist and 01 does not. Reading stops at the first missing number, so
    // c.mivo is not opened.
    for (const auto& [n, path] : {std::pair{0, a}, std::pair{2, c}}) {
        // The format is %02d followed by a plain letter o, so n = 2 gives "file02o".
        registry.Set(key, QString::asprintf("file%02do", n), path);
        registry.Set(key, QString::asprintf("file%02dn", n), QString());
        registry.Set(key, QString::asprintf("file%02dt", n), QStringLiteral("t"));
    }
    EXPECT_TRUE(RestoreRestartData(host, &registry));
    EXPECT_EQ(host.opened, QStringList{a});
}

TEST_F(RestartRecoveryTest, WithoutTheProgramsTemplateNothingOpensAndTheRecordGoes)
{
    host.Add(MakeProjectFile(QStringLiteral("x.mivo")), QStringLiteral("x"), false);
    SaveRestartData(host, &registry);
    // The other flag, hasTemplate, stays true, so it is the missing program template alone that
    // stops the restore.
    host.programTemplate = false;
    EXPECT_FALSE(RestoreRestartData(host, &registry));
    EXPECT_TRUE(host.opened.isEmpty());
    EXPECT_EQ(Value("file00o"), QStringLiteral("<none>"));
}

TEST_F(RestartRecoveryTest, RecordedCopiesOutsideTheCopyFolderAreNeverDeleted)
{
    const QString elsewhere = MakeProjectFile(QStringLiteral("precious.mivo"));
    const QString key = QStringLiteral("Restart data");
    registry.Set(key, QStringLiteral("file00o"), QString());
    // A record can name any path. The project is opened from this one, but deletion is tied to the
    // copy folder, so the file stays.
    registry.Set(key, QStringLiteral("file00n"), elsewhere);
    registry.Set(key, QStringLiteral("file00t"), QStringLiteral("t"));
    EXPECT_TRUE(RestoreRestartData(host, &registry));
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
}

TEST_F(RestartRecoveryTest, SavingReplacesAnOlderRecord)
{
    const QString key = QStringLiteral("Restart data");
    // Three old entries against one new one: if 01 and 02 were left behind, they would follow the
    // new 00 without a gap and be opened as well.
    for (int n = 0; n < 3; ++n) {
        registry.Set(key, QString::asprintf("file%02do", n), QStringLiteral("/old"));
        registry.Set(key, QString::asprintf("file%02dn", n), QString());
        registry.Set(key, QString::asprintf("file%02dt", n), QStringLiteral("old"));
    }
    host.Add(MakeProjectFile(QStringLiteral("new.mivo")), QStringLiteral("new"), false);
    SaveRestartData(host, &registry);
    EXPECT_EQ(Value("file00t"), QStringLiteral("new"));
    EXPECT_EQ(Value("file01o"), QStringLiteral("<none>"));
}

} // namespace

// ---- Autosaved copies of an instance that died ----

TEST_F(RestartRecoveryTest, AutosavedCopiesComeBackUntitledAndChangedUnderTheirOriginalsTitles)
{
    // RestoreAutoSaveBackups takes no folder, so the backups have to be laid out under the real
    // private root and not in the fixture's temporary folder.
    const QString root = OCPrivateFolders::Root();
    ASSERT_FALSE(root.isEmpty());
    const QString instance = root + QStringLiteral("instance-restarttest/");
    const QString folder = instance + QStringLiteral("Mivora 0.1 AutoSaves/");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Left {
        QString original;
        QString title;
        QString expectedTitle;
    };
    // In the third row the title is empty, so the expected one comes from the original's file
    // name: /home/someone/poster.mivo gives poster.mivo.
    const Left left[] = {
        {QStringLiteral("/home/someone/album.mivo"), QStringLiteral("album.mivo"), QStringLiteral("album.mivo")},
        {QString(), QStringLiteral("Mivo Project 3"), QStringLiteral("Mivo Project 3")},
        {QStringLiteral("/home/someone/poster.mivo"), QString(), QStringLiteral("poster.mivo")},
    };
    QStringList copies;
    for (const Left& l : left) {
        // A new object for each row gives each its own backup. The object ends with the turn, but
        // the file it wrote has to stay for the restore below. The callbacks capture by reference,
        // which holds because ForceSaveNow runs them within the same turn.
        OCAutoSave autoSave;
        autoSave.SetFolder(folder);
        autoSave.Attach(
            [&] {
                QFile file(autoSave.GetBackupName());
                return file.open(QIODevice::WriteOnly) && file.write("project") > 0;
            },
            [&] { return OCAutoSave::Original {l.original, l.title}; });
        autoSave.ForceSaveNow();
        copies << autoSave.GetBackupName();
    }

    EXPECT_TRUE(RestoreAutoSaveBackups(host));
    ASSERT_EQ(host.documents.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(left[i].expectedTitle.toStdString());
        const FakeDocument& document = *host.documents[i];
        // The documents are expected in the order in which their backups were written.
        EXPECT_EQ(document.openedFrom, copies[int(i)]);
        EXPECT_TRUE(document.path.isEmpty()) << "a save asks for a name: the original is not overwritten";
        EXPECT_TRUE(document.modified);
        EXPECT_EQ(document.title, left[i].expectedTitle);
        EXPECT_TRUE(document.recovered);
        EXPECT_EQ(document.recoveredFrom, left[i].original) << "a save proposes the original";
        EXPECT_FALSE(QFileInfo::exists(copies[int(i)]));
    }
    // With its backups taken back, the whole instance folder is removed.
    EXPECT_FALSE(QFileInfo::exists(instance));
    // Clears up if the check above failed; otherwise there is nothing left to remove.
    QDir(instance).removeRecursively();
}
