#include "objects/FilledDoTestSupport.h"

#include "document/Layer.h"
#include "document/ProjectFile.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCCloakroom.h"
#include "platform/common/OCProgress.h"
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
    OCScopedResponder quiet{IDOK};
    CVantilDoc reader;
    return reader.OnOpenDocument(path) ? reader.GetSpreadCount() : -1;
}

Step g_killAt = Step::Renamed;

void KillAtStep(Step step)
{
    if (step == g_killAt)
        ::kill(::getpid(), SIGKILL);
}

// Saves doc to path in a child process killed at the step; true when it died there.
bool SaveKilledAt(CVantilDoc& doc, const QString& path, Step step)
{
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
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class ProjectFileSafety : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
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
    for (const bool firstSave : {true, false}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (firstSave ? ", first save" : ", over a project"));
            const QString path = Path(QStringLiteral("card.mivo"));
            QFile::remove(path);
            if (!firstSave) {
                ASSERT_TRUE(older.OnSaveDocument(path));
            }
            ASSERT_TRUE(SaveKilledAt(newer, path, c.step));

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
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(real, link));

    doc.RemoveSpreads(1, 1);
    ASSERT_TRUE(doc.OnSaveDocument(link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(SpreadsIn(real), 1);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(QDir(Path(QStringLiteral("store"))).entryList(QDir::Files), QStringList{QStringLiteral("card.mivo")});
}

namespace {

struct ProgressRecord {
    QString text;
    qint64 low = -1;
    qint64 high = -1;
    qint64 endPosition = -1;
    int began = 0;
};
ProgressRecord g_progress;

void RecordProgress(const OCProgress& progress, OCProgress::Event event)
{
    if (event == OCProgress::Event::Began) {
        ++g_progress.began;
        g_progress.text = progress.GetText();
        g_progress.low = progress.GetLow();
        g_progress.high = progress.GetHigh();
    } else if (event == OCProgress::Event::Ended) {
        g_progress.endPosition = progress.GetPosition();
    }
}

} // namespace

TEST_F(ProjectFileSafety, OpeningShowsItsProgressAndTellsTheCloakroomWhichKindOfLoadRuns)
{
    CVantilDoc doc;
    Build(doc, 2);
    const QString path = Path(QStringLiteral("card.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(path));

    g_progress = {};
    OCProgress::SetObserver(&RecordProgress);
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    ASSERT_TRUE(opened.GetCloakroom());
    EXPECT_EQ(opened.GetCloakroom()->GetLoadType(), OCCloakroom::LoadOpen);
    EXPECT_FALSE(opened.GetCloakroom()->IsLoading());
    EXPECT_EQ(opened.GetProgress(), nullptr) << "the progress lives as long as the open";
    EXPECT_EQ(g_progress.began, 1);
    EXPECT_EQ(g_progress.text, QStringLiteral("Loading document"));
    EXPECT_EQ(g_progress.low, 0);
    EXPECT_EQ(g_progress.high, 1600);
    EXPECT_EQ(g_progress.endPosition, 1600);

    {
        const CProjectFile::AutosaveRestoreScope restoring;
        CVantilDoc restored;
        ASSERT_TRUE(restored.OnOpenDocument(path));
        EXPECT_EQ(restored.GetCloakroom()->GetLoadType(), OCCloakroom::LoadAutosaveRestore);
    }

    g_progress = {};
    CVantilDoc quiet;
    quiet.SetQuietLoad(true);
    ASSERT_TRUE(quiet.OnOpenDocument(path));
    EXPECT_EQ(g_progress.began, 0) << "a quiet load shows no progress";
    OCProgress::SetObserver(nullptr);
}
