/*
 * Saves real project files into a temporary directory and checks what is on disk afterwards,
 * including when the saving process dies partway. The kill tests fork, let the child save with a
 * hook that ends it at a chosen step of the file replacement, and then reopen the path in the
 * parent. Spread counts tell the old project from the new one. The last test opens a project with
 * a recording progress frame installed and checks the progress reports and the kind of load the
 * cloakroom is told of.
 */
#include "objects/FilledDoTestSupport.h"

#include "document/IProgressFrame.h"
#include "document/Layer.h"
#include "document/ProgressHint.h"
#include "document/ProjectFile.h"
#include "document/Spread.h"
#include "document/VNProgress.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCCloakroom.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FillSolid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Step = OCReplaceFile::Step;

// Makes a document with one filled box on each spread, so a save has objects to write. With this
// model the tests get one spread per page: 3 pages read back as 3 spreads.
void Build(CVantilDoc& doc, int pages)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(720000, 720000));
    model.SetPageCount(pages);
    doc.InitFromDocModel(model, false);
    for (int s = 0; s < doc.GetSpreadCount(); ++s) {
        CPtr<CPolyCurveDo> box = FilledTest::Curve(FilledTest::Rect(CRect(10000, 10000, 60000, 60000)));
        const CFillSolid fill(RGB(200, 20, 40), QStringLiteral("paint"));
        box->SetBrushFill(&fill, false, false);
        doc.AddObject(CPtr<CBaseDo>(box.get()), s);
    }
}

// The spread count of the project at path, or -1 when it does not open.
int SpreadsIn(const QString& path)
{
    // Prepared answers stand in for the user, so a failed open does not leave a message waiting.
    OCScopedResponder quiet{IDOK};
    CVantilDoc reader;
    return reader.OnOpenDocument(path) ? reader.GetSpreadCount() : -1;
}

// The hook is a plain function with no context argument, so the chosen step reaches it through
// this global. It is set in the child after the fork, which leaves the parent's copy unchanged.
Step g_killAt = Step::Renamed;

void KillAtStep(Step step)
{
    // SIGKILL cannot be caught, so no destructor or cleanup code runs and a temporary file stays
    // where it was, as after a crash.
    if (step == g_killAt)
        ::kill(::getpid(), SIGKILL);
}

// Saves doc to path in a child process killed at the step; true when it died there.
bool SaveKilledAt(CVantilDoc& doc, const QString& path, Step step)
{
    // The child gets its own copy of the document in memory, so the parent can go on using doc
    // after the child has died.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);   // a child that hangs fails the test instead of holding it
        g_killAt = step;
        OCReplaceFile::SetStepHook(&KillAtStep);
        OCScopedResponder quiet{IDOK, IDOK};
        doc.OnSaveDocument(path);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A save that never reaches the step ends through _exit(0), and a hung one dies of SIGALRM;
    // both give false, so the caller's assertion fails instead of passing without a kill.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class ProjectFileSafety : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot is
    // also found.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ProjectFileSafety, ASaveKilledAtAnyStepLeavesTheOldProjectOrTheNewOne)
{
    CVantilDoc older;
    Build(older, 1);
    CVantilDoc newer;
    Build(newer, 3);
    struct Case { const char* name; Step step; bool renamed; };
    const Case kCases[] = {
        {"temporary made", Step::TemporaryCreated, false},
        {"before flush", Step::BeforeFlush, false},
        {"before rename", Step::BeforeRename, false},
        {"renamed", Step::Renamed, true},
    };
    // Without an earlier file, a kill before the rename must leave nothing at the path; with one,
    // it must leave the old project whole.
    for (const bool firstSave : {true, false}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (firstSave ? ", first save" : ", over a project"));
            const QString path = Path(QStringLiteral("card.mivo"));
            QFile::remove(path);
            if (!firstSave) {
                ASSERT_TRUE(older.OnSaveDocument(path));
            }
            ASSERT_TRUE(SaveKilledAt(newer, path, c.step));

            // For a kill before the rename this gives -1 on a first save and 1 over the older
            // project; once renamed, the newer project's 3 spreads are expected in both cases.
            const int expected = c.renamed ? 3 : firstSave ? -1 : 1;
            EXPECT_EQ(SpreadsIn(path), expected);
            EXPECT_EQ(QFileInfo::exists(path), expected != -1) << "no empty project before the whole file";

            // The next save there leaves nothing of the killed one behind.
            ASSERT_TRUE(newer.OnSaveDocument(path));
            EXPECT_EQ(Files(), QStringList{QStringLiteral("card.mivo")});
        }
    }
}

TEST_F(ProjectFileSafety, SavingThroughALinkReplacesItsTargetAndKeepsTheMode)
{
    CVantilDoc doc;
    Build(doc, 2);
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("store"))));
    const QString real = Path(QStringLiteral("store/card.mivo"));
    const QString link = Path(QStringLiteral("card.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(real));
    // Replacing a file by rename puts a new file in its place, so the old mode survives only if
    // the save copies it. Owner-only access is used because it differs from the usual mode of a
    // new file.
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(real, link));

    // Going from two spreads to one makes the second save distinguishable from the first when the
    // target is read back.
    doc.RemoveSpreads(1, 1);
    ASSERT_TRUE(doc.OnSaveDocument(link));
    // A rename onto the link's own path would turn it into a regular file and leave the target
    // with the old content.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(SpreadsIn(real), 1);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also holds and keeps the permission and
    // special bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(QDir(Path(QStringLiteral("store"))).entryList(QDir::Files), QStringList{QStringLiteral("card.mivo")});
}

namespace {

// The main window's status bar as an open reports to it.
class RecordingLoadFrame : public IProgressFrame {
public:
    COLORREF GetCaptionColour() const override { return RGB(1, 2, 3); }
    bool IsThemed() const override { return true; }
    void ShowProgress(const ProgressHint& hint) override
    {
        ++shown;
        caption = hint.GetCaption();
        low = hint.GetMin();
        high = hint.GetMax();
        lastPosition = hint.GetPosition();
    }
    void UpdateProgressPos(const ProgressHint& hint) override
    {
        ++moves;
        // Counts each move to a lower position than the last one reported; ShowProgress sets the
        // starting point, so a new operation beginning at 0 is not counted as a step back.
        backwards += hint.GetPosition() < lastPosition ? 1 : 0;
        lastPosition = hint.GetPosition();
    }
    void UpdateProgressRange(const ProgressHint&) override {}
    void HideProgress() override { ++hidden; }

    QString caption;
    int low = -1;
    int high = -1;
    int lastPosition = -1;
    int shown = 0;
    int moves = 0;
    int backwards = 0;
    int hidden = 0;
};

} // namespace

TEST_F(ProjectFileSafety, OpeningShowsItsProgressAndTellsTheCloakroomWhichKindOfLoadRuns)
{
    CVantilDoc doc;
    Build(doc, 2);
    const QString path = Path(QStringLiteral("card.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(path));

    RecordingLoadFrame frame;
    // The frame is a local object held by pointer, so it is taken out again at the end of the
    // test, before it is destroyed.
    VNProgress::SetMainFrame(&frame);
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    ASSERT_TRUE(opened.GetCloakroom());
    EXPECT_EQ(opened.GetCloakroom()->GetLoadType(), OCCloakroom::LoadOpen);
    EXPECT_FALSE(opened.GetCloakroom()->IsLoading());
    EXPECT_EQ(opened.GetProgress(), nullptr) << "the progress lives as long as the open";
    EXPECT_EQ(frame.shown, 1);
    EXPECT_EQ(frame.hidden, 1);
    EXPECT_EQ(frame.caption, QStringLiteral("Loading document"));
    EXPECT_EQ(frame.low, 0);
    EXPECT_EQ(frame.high, 1600);
    EXPECT_GT(frame.moves, 2) << "the stages and the objects read move the bar";
    EXPECT_EQ(frame.backwards, 0) << "the bar never goes back while the open runs";
    EXPECT_EQ(frame.lastPosition, 1600);

    {
        // The open has to run while this scope object lives, since it is what marks the load as an
        // autosave restore; the document itself is opened by the same call as before.
        const CProjectFile::AutosaveRestoreScope restoring;
        CVantilDoc restored;
        ASSERT_TRUE(restored.OnOpenDocument(path));
        EXPECT_EQ(restored.GetCloakroom()->GetLoadType(), OCCloakroom::LoadAutosaveRestore);
    }

    // The restore above also reported to the frame, so the count is cleared to measure the quiet
    // load alone.
    frame.shown = 0;
    CVantilDoc quiet;
    quiet.SetQuietLoad(true);
    ASSERT_TRUE(quiet.OnOpenDocument(path));
    EXPECT_EQ(frame.shown, 0) << "a quiet load shows no progress";
    VNProgress::SetMainFrame(nullptr);
}
