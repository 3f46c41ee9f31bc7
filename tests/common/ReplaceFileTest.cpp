/*
 * Exercises whole-file replacement against real folders and real processes: the tests work in a
 * temporary directory of their own and judge the outcome by the bytes, links and names left there.
 * Crashes are real too: a forked child installs a step hook, kills itself at a chosen step, and
 * the parent then inspects the folder and saves again. The cleaning tests rely on a temporary's
 * name telling who owns it, so they take the owner part from a live replacement and build names of
 * ended, foreign and running owners around it. Others drive one instance by hand through Begin,
 * writing and Commit or Keep, or pass a writer callback to the static function.
 */
#include "platform/common/OCReplaceFile.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Step = OCReplaceFile::Step;

// Every test replaces through the one function the program's writers use.
HRESULT Replace(const QString& target, const QByteArray& data)
{
    return OCReplaceFile::Replace(target, data);
}

// KillAtStep receives nothing but the step reached, so the step to die at has to come to it
// through a global. It is set in the forked child, whose memory is its own, so the parent's value
// stays as initialised.
Step g_killAt = Step::Renamed;

void KillAtStep(Step step)
{
    // SIGKILL cannot be caught, so no destructor or exit handler gets to tidy up and the folder
    // stays as a crash at this step would leave it.
    if (step == g_killAt)
        ::kill(::getpid(), SIGKILL);
}

// Replaces target with data in a child process that is killed at the step; true when it was killed there.
bool ReplaceKilledAt(const QString& target, const QByteArray& data, Step step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Both settings come before the replacement, since the first step may be the one to die
        // at.
        g_killAt = step;
        OCReplaceFile::SetStepHook(&KillAtStep);
        // Execution gets past this call only if the hook never fired; the child then ends with
        // status 0 and the parent's check yields false. Leaving by _exit keeps the child from
        // returning into the test runner and from running exit handlers copied from the parent.
        Replace(target, data);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that died of another signal, such as a segmentation fault, does not count as killed
    // at the step.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class ReplaceFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    // Hidden and system entries are listed as well, so a leftover temporary with a leading dot or
    // a link that leads nowhere is seen. Folders are not listed, which lets tests keep subfolders
    // without changing the count.
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ReplaceFileTest, AKilledReplacementLeavesTheOldFileOrTheNewOneAndTheNextCleansUp)
{
    struct Case { const char* name; Step step; bool renamed; };
    const Case kCases[] = {
        {"temporary made", Step::TemporaryCreated, false},
        {"before flush", Step::BeforeFlush, false},
        {"before rename", Step::BeforeRename, false},
        {"renamed", Step::Renamed, true},
    };
    // Each step is tried twice: with no target yet, where a crash must leave no file under the
    // name, and over existing content, where the old bytes must survive.
    for (const bool firstSave : {true, false}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (firstSave ? ", first save" : ", over a file"));
            const QString target = PathOf(QStringLiteral("card.mivo"));
            // The previous round ended with a target holding "next"; removing it gives the
            // first-save rounds a folder without one.
            QFile::remove(target);
            if (!firstSave)
                WriteAll(target, "old");
            ASSERT_TRUE(ReplaceKilledAt(target, "new", c.step));

            if (c.renamed) {
                EXPECT_EQ(ReadAll(target), QByteArray("new"));
            } else {
                // On a first save the target does not exist and an empty array is expected from
                // reading it; the existence check above the read tells a missing file from an
                // empty one.
                const QByteArray expected = firstSave ? QByteArray() : QByteArray("old");
                EXPECT_EQ(QFileInfo::exists(target), !firstSave) << "no name before the whole file";
                EXPECT_EQ(ReadAll(target), expected);
                // After a killed first save the one file is the temporary; over an existing file
                // there are two, the old target and the temporary.
                EXPECT_EQ(Files().size(), firstSave ? 1 : 2) << "the killed save's temporary is there";
            }

            // The child has been waited for, so its process is gone and its temporary has no
            // living owner. This ordinary save in the parent must therefore both succeed and clear
            // it.
            ASSERT_EQ(Replace(target, "next"), S_OK);
            EXPECT_EQ(ReadAll(target), QByteArray("next"));
            EXPECT_EQ(Files(), QStringList{QStringLiteral("card.mivo")}) << "stale temporaries are removed";
        }
    }
}

TEST_F(ReplaceFileTest, ATemporaryStillBeingWrittenIsNotStale)
{
    const QString target = PathOf(QStringLiteral("card.mivo"));
    OCReplaceFile running;
    ASSERT_EQ(running.Begin(target), S_OK);
    // The temporary belongs to this very process, which is still running, so the number of files
    // removed is 0 even when the cleaning is asked for directly.
    EXPECT_EQ(OCReplaceFile::RemoveStaleTemporaries(target), 0);
    EXPECT_TRUE(QFileInfo::exists(running.GetTemporaryPath()));
    // Starting with the full target path puts the temporary in the target's folder, so the final
    // rename stays within one file system.
    EXPECT_TRUE(running.GetTemporaryPath().startsWith(target + QLatin1String(OCReplaceFile::kTemporaryMarker)));
}

// The owner part of this process's temporaries ("<host>-<boot>-<pid>-<start>" in base 36).
QStringList OwnTemporaryOwner(const QString& folder)
{
    // The probe is never committed, so its temporary goes away with it on return and does not
    // disturb the folder the caller is about to fill.
    OCReplaceFile probe;
    EXPECT_EQ(probe.Begin(folder + QStringLiteral("/probe")), S_OK);
    const QString suffix = probe.GetTemporaryPath().section(QLatin1String(OCReplaceFile::kTemporaryMarker), 1);
    // The text after the marker has a further piece after the four that name the owner; taking the
    // first four of "h-b-p-s-r" gives h, b, p and s.
    return suffix.split(QLatin1Char('-')).mid(0, 4);
}

// The id of a process that has ended.
QString EndedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // Temporaries carry the process id in base 36: 1000 is 27 * 36 + 28 and becomes "rs". Waiting
    // for the child first matters, because an ended process keeps its id until it is waited for.
    return QString::number(child, 36);
}

// Sets a file's modification time to that many seconds after the epoch.
void SetWritten(const QString& path, qint64 seconds)
{
    // The first entry is the access time and the second the modification time; both are set to the
    // same whole second.
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST_F(ReplaceFileTest, SavingIntoAFolderRemovesTheTemporariesOfEndedProcessesButNoOtherFile)
{
    const QStringList own = OwnTemporaryOwner(m_dir.path());
    // The four indexed reads below need this size, so a changed name pattern stops the test here.
    ASSERT_EQ(own.size(), 4);
    const QString host = own[0];
    const QString boot = own[1];
    const QString ownPid = own[2];
    const QString ownStart = own[3];
    const QString ownOwner = own.join(QLatin1Char('-'));
    const QString ended = EndedProcessId();
    // Any tag unlike the real one will do: "1", or "2" when the real one happens to be "1".
    const QString otherHost = host == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    const QString otherBoot = boot == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    // Left by saves of other files of the folder whose process is gone: removed by this save. A process that
    // has the id of one that ended, but started later, is not its owner; a temporary of an earlier boot, written
    // before this boot began, has no owner left.
    QStringList stale = {QStringLiteral("other.mivo.saving-%1-%2-%3-1a-01234abc").arg(host, boot, ended),
                         QStringLiteral(".hidden.mivo.saving-%1-%2-%3-%4-zzzzzzzz").arg(host, boot, ownPid, ownStart + "0")};
    // It carries this process's own id and start, so nothing but the foreign boot tag and the old
    // write time set below can make it stale.
    const QString beforeBoot = QStringLiteral("before.mivo.saving-%1-%2-%3-%4-01234abc").arg(host, otherBoot, ownPid, ownStart);
    // Not of the program's pattern (a user's files, an older form), a temporary of this running process, one of
    // another machine (whose processes cannot be asked), and one of another boot tag written since this boot
    // began (a machine cloned with our identity, still saving).
    QStringList kept = {QStringLiteral("notes.saving-plan"), QStringLiteral("other.mivo.saving-0123456789abc"),
                        QStringLiteral("other.mivo.saving-%1-1a-0123456789abc").arg(ended),
                        QStringLiteral("other.mivo.saving-%1-01234ABC").arg(ownOwner),
                        QStringLiteral("other.mivo.saving-%1-012345678").arg(ownOwner),
                        QStringLiteral(".saving-%1-01234abc").arg(ownOwner),
                        QStringLiteral("kept.mivo.saving-%1-01234abc").arg(ownOwner),
                        QStringLiteral("far.mivo.saving-%1-%2-%3-1a-01234abc").arg(otherHost, boot, ended),
                        QStringLiteral("clone.mivo.saving-%1-%2-%3-1a-01234abc").arg(host, otherBoot, ended)};
    // Where the system does not tell its boot, no earlier boot is known to have ended.
    (boot == QLatin1String("0") ? kept : stale) << beforeBoot;
    // Writing the files now gives them a modification time after this boot began, which is what
    // keeps the "clone" file; one name is then set back.
    for (const QString& name : stale + kept)
        WriteAll(PathOf(name), "x");
    // 1000 seconds after the epoch is in early 1970, before the present boot.
    SetWritten(PathOf(beforeBoot), 1000);
    // Another save still running holds its temporary.
    OCReplaceFile running;
    ASSERT_EQ(running.Begin(PathOf(QStringLiteral("busy.mivo"))), S_OK);

    // Dying before the rename leaves a temporary but no killed.mivo. Neither is in the expected
    // list, so the next save, though it is for another target, has to remove a temporary made by a
    // real crash too.
    ASSERT_TRUE(ReplaceKilledAt(PathOf(QStringLiteral("killed.mivo")), "lost", Step::BeforeRename));
    ASSERT_EQ(Replace(PathOf(QStringLiteral("card.mivo")), "new"), S_OK);

    QStringList expected = kept;
    expected << QStringLiteral("card.mivo") << QFileInfo(running.GetTemporaryPath()).fileName();
    // Both lists are sorted the same way, because the folder's listing order need not match the
    // order the names were built in. Comparing whole lists catches a file wrongly removed as well
    // as one wrongly left.
    expected.sort();
    QStringList files = Files();
    files.sort();
    EXPECT_EQ(files, expected);
}

TEST_F(ReplaceFileTest, AnotherRunningProcesssTemporaryStaysUntilThatProcessEnds)
{
    int ready[2];
    // The child inherits the write end of this pipe as well, so its read sees neither data nor end
    // of file and blocks until the child is killed.
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const QString other = PathOf(QStringLiteral("other.mivo"));
    const pid_t child = ::fork();
    if (child == 0) {
        OCReplaceFile file;
        file.Begin(other);
        ::write(ready[1], "r", 1);
        char c = 0;
        ::read(release[0], &c, 1);   // holds the temporary until the test says
        ::_exit(0);
    }
    char c = 0;
    // Waits until the child has called Begin; without this the save below could run before the
    // other temporary exists and prove nothing.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(Replace(PathOf(QStringLiteral("card.mivo")), "new"), S_OK);
    EXPECT_EQ(Files().size(), 2) << "the other process's temporary stays";

    // A killed child cannot remove its own temporary, so its disappearance below is the work of
    // the next save. The wait after the kill is needed, as a child not yet waited for still has a
    // process id.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ::waitpid(child, nullptr, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
    ASSERT_EQ(Replace(PathOf(QStringLiteral("card.mivo")), "next"), S_OK);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("card.mivo")});
}

TEST_F(ReplaceFileTest, TwoProcessesSavingIntoOneFolderNeverTakeEachOthersTemporaries)
{
    // Both children loop at the same time in one folder, so a save of one can meet a temporary of
    // the other at whatever stage it is in.
    constexpr int kSaves = 300;
    std::vector<pid_t> children;
    for (const char* name : {"first.mivo", "second.mivo"}) {
        const QString target = PathOf(QLatin1String(name));
        const pid_t child = ::fork();
        if (child == 0) {
            // Test assertions made in a child would not reach the parent's results, so failures
            // are counted and reported through the exit status.
            int failed = 0;
            for (int i = 0; i < kSaves; ++i)
                failed += Replace(target, QByteArray::number(i)) == S_OK ? 0 : 1;
            ::_exit(failed == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save of one process failed";
    }
    QStringList files = Files();
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("first.mivo"), QStringLiteral("second.mivo")}));
    // The saves wrote 0 to 299 in turn, so the file must hold "299".
    EXPECT_EQ(ReadAll(PathOf(QStringLiteral("first.mivo"))), QByteArray::number(kSaves - 1));
}

TEST_F(ReplaceFileTest, ALinkIsWrittenThroughAndTheModeIsKept)
{
    ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("real"))));
    const QString real = PathOf(QStringLiteral("real/card.mivo"));
    const QString link = PathOf(QStringLiteral("card.mivo"));
    WriteAll(real, "old");
    // Owner-only access differs from the mode a new file usually gets, so a replacement that
    // forgot to carry the mode over would show.
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
    // The stored text is relative to the link's folder, not to the process's working directory, so
    // following it must start from there.
    ASSERT_TRUE(QFile::link(QStringLiteral("real/card.mivo"), link));   // a relative link

    ASSERT_EQ(Replace(link, "new"), S_OK);
    // Renaming onto the link's own name would turn it into a regular file and leave the real one
    // old.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(real), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    // The mask drops the file type bits that stat reports together with the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("card.mivo")}) << "the temporary was beside the link's target";
    EXPECT_EQ(QDir(PathOf(QStringLiteral("real"))).entryList(QDir::Files), QStringList{QStringLiteral("card.mivo")});
}

TEST_F(ReplaceFileTest, ADanglingLinkGetsItsFile)
{
    const QString real = PathOf(QStringLiteral("made.mivo"));
    const QString link = PathOf(QStringLiteral("link.mivo"));
    // Nothing exists at the link's target yet, so an existence check through the link says no; the
    // save must still follow it and create the file there.
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_EQ(Replace(link, "new"), S_OK);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(real), QByteArray("new"));
}

TEST_F(ReplaceFileTest, ALoopOfLinksIsRefusedAndLeftAsItWas)
{
    struct Case { const char* name; QStringList links; };   // pairs of link and what it names
    const Case kCases[] = {
        {"a link to itself", {QStringLiteral("self.mivo"), QStringLiteral("self.mivo")}},
        {"two links naming each other", {QStringLiteral("a.mivo"), QStringLiteral("b.mivo"),
                                         QStringLiteral("b.mivo"), QStringLiteral("a.mivo")}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Clears the links of the previous case, which would otherwise appear in the listing.
        for (const QString& name : Files())
            QFile::remove(PathOf(name));
        // The first argument is what the link names and the second is the link's own path, so each
        // pair is read back to front.
        for (qsizetype i = 0; i < c.links.size(); i += 2)
            ASSERT_TRUE(QFile::link(c.links[i + 1], PathOf(c.links[i])));
        const QStringList before = Files();

        EXPECT_EQ(Replace(PathOf(c.links[0]), "new"), HRESULT_FROM_WIN32(ERROR_CANT_RESOLVE_FILENAME));
        EXPECT_EQ(Files(), before) << "no temporary left";
        for (qsizetype i = 0; i < c.links.size(); i += 2)
            EXPECT_TRUE(QFileInfo(PathOf(c.links[i])).isSymLink()) << c.links[i].toStdString();
    }
}

TEST_F(ReplaceFileTest, AFailedRenameLeavesTheTargetAndCanBeRetried)
{
    // A folder holding a file cannot be replaced by a file.
    const QString target = PathOf(QStringLiteral("held.mivo"));
    ASSERT_TRUE(QDir().mkpath(target));
    WriteAll(target + QStringLiteral("/inside"), "x");
    OCReplaceFile file;
    ASSERT_EQ(file.Begin(target), S_OK);
    // Commit has to put these bytes in place later, so they go straight to the temporary's
    // descriptor.
    ASSERT_EQ(::write(file.GetDescriptor(), "new", 3), 3);
    EXPECT_TRUE(FAILED(file.Commit()));
    EXPECT_EQ(ReadAll(target + QStringLiteral("/inside")), QByteArray("x"));
    ASSERT_TRUE(QDir(target).removeRecursively());
    // The same object commits again with nothing rewritten, so the failed attempt must have kept
    // both the temporary and its three bytes.
    EXPECT_EQ(file.Commit(), S_OK);
    EXPECT_EQ(ReadAll(target), QByteArray("new"));
}

TEST_F(ReplaceFileTest, AnAbandonedOrKeptReplacementTouchesNothingOrKeepsTheTemporary)
{
    const QString target = PathOf(QStringLiteral("card.mivo"));
    WriteAll(target, "old");
    QString kept;
    {
        // Leaving the scope without Commit or Keep removes the temporary and leaves the target
        // alone.
        OCReplaceFile abandoned;
        ASSERT_EQ(abandoned.Begin(target), S_OK);
    }
    EXPECT_EQ(Files(), QStringList{QStringLiteral("card.mivo")});
    {
        OCReplaceFile file;
        ASSERT_EQ(file.Begin(target), S_OK);
        // The path is taken while the object lives, since the file is looked for after it is gone.
        kept = file.GetTemporaryPath();
        file.Keep();
    }
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(ReadAll(target), QByteArray("old"));
    // The temporary belongs beside the target, and a missing folder is not created for it, so
    // Begin itself fails.
    EXPECT_TRUE(FAILED(OCReplaceFile().Begin(PathOf(QStringLiteral("no/such/folder/card.mivo")))));
}

TEST_F(ReplaceFileTest, AWriterThatGivesUpOrAFailedRenameLeavesTheOldFileAndNoTemporary)
{
    const QString target = PathOf(QStringLiteral("card.mivo"));
    WriteAll(target, "old");
    const HRESULT gaveUp = OCReplaceFile::Replace(target, [](QIODevice& device) {
        // Some bytes are written before giving up, so this proves that a partial temporary is
        // thrown away and not renamed.
        device.write("half of it");
        return false;
    });
    EXPECT_EQ(gaveUp, E_ABORT);
    EXPECT_EQ(ReadAll(target), QByteArray("old"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("card.mivo")});

    // A folder holding a file cannot be replaced by a file.
    const QString held = PathOf(QStringLiteral("held.mivo"));
    ASSERT_TRUE(QDir().mkpath(held));
    WriteAll(held + QStringLiteral("/inside"), "x");
    // Here the writing succeeds and the rename fails. The static call leaves the caller no object
    // to retry with, so its temporary must be gone afterwards, unlike after a failed Commit.
    EXPECT_TRUE(FAILED(Replace(held, "new")));
    EXPECT_EQ(ReadAll(held + QStringLiteral("/inside")), QByteArray("x"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("card.mivo")});
}

TEST_F(ReplaceFileTest, AWriterStreamsIntoTheFileAndANewFileGetsTheUsualMode)
{
    const QString target = PathOf(QStringLiteral("list.txt"));
    const HRESULT written = OCReplaceFile::Replace(target, [](QIODevice& device) {
        for (int i = 0; i < 3; ++i)
            device.write(QByteArray::number(i) + '\n');
        return true;
    });
    ASSERT_EQ(written, S_OK);
    EXPECT_EQ(ReadAll(target), QByteArray("0\n1\n2\n"));
    // The mask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    // With a mask of 022 the expected mode is 0644: a new file must not keep tighter rights from
    // its time as a temporary.
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
}
