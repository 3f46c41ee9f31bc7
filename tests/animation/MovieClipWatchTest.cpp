// The movie files of a document's clips watched on disk: one watcher per file, shared by its clips and stopped
// with the last; a changed file asks to reload (Yes takes a fresh copy, No leaves the clips alone); a renamed
// file's clips follow the new name, which is then the one watched.
#include "AnimationTestSupport.h"

#include "animation/MovieClipDo.h"
#include "animation/MovieClipWatch.h"
#include "document/DocumentExternalFile.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/TestMovie.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace AnimationTest;

namespace {

// Runs the watch of movie clips against real files in a temporary directory. SetUp writes a small
// movie and makes a two-frame document; AddClip then puts clips of a file on the first frame's
// layer, where a watch built on the document finds them or sees them come and go. Changes on disk
// reach the watch while events are served, so the tests that wait for one do so through WaitFor.
// Questions to the user are answered from a list queued before they can be asked.
class MovieClipWatching : public Movie {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_movie = m_dir.filePath(QStringLiteral("ten.avi"));
        ASSERT_TRUE(TestMovie::Write(m_movie, TestMovie::Spec{10, 10, 64, 48, false}));
        Make(2);
    }
    CPtr<CMovieClipDo> AddClip(const QString& file)
    {
        const CPtr<CMovieClipDo> clip = MakePtr<CMovieClipDo>();
        clip->FitToRect(CRect(0, 0, 64000, 48000));
        CDocumentExternalFile movie(doc.GetExternalFileTable(), OCFileName(file), true);
        // The clip starts out with the source file itself as its working file, so a reload shows
        // as a path that differs from this one.
        movie.SetWorkingFile(OCFileName(file), nullptr);
        // The length is stated here, not read from the movie, so a clip that was left alone still
        // has exactly 10000.
        clip->SetMovieClipFile(movie, 10000);
        clip->SetOwners(LayerOf(0).get(), nullptr);
        clip->SetID(doc.NextID());
        // File, owner and ID are set by now, so a watch that is already running meets a finished
        // clip.
        LayerOf(0)->AddObject(CPtr<CBaseDo>(clip.get()));
        return clip;
    }
    // Serves events until the condition holds; false when it never came.
    static bool WaitFor(const std::function<bool()>& condition)
    {
        QDeadlineTimer deadline(60000);
        // The condition is tested before the deadline, so a result that came with the last round
        // of events still counts.
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 200);
        }
        return true;
    }

    QTemporaryDir m_dir;
    QString m_movie;
};

} // namespace

TEST_F(MovieClipWatching, ClipsOfOneFileShareItsWatcher)
{
    // This watch exists before its clips and has to notice them being added; the other tests build
    // it afterwards. Being a local, it is gone before the fixture's document.
    CMovieClipWatch watch(doc);
    const CPtr<CMovieClipDo> one = AddClip(m_movie);
    const CPtr<CMovieClipDo> two = AddClip(m_movie);
    EXPECT_EQ(watch.GetUsers(m_movie), 2);
    LayerOf(0)->RemoveObject(CPtr<CBaseDo>(one.get()));
    EXPECT_EQ(watch.GetUsers(m_movie), 1);
    LayerOf(0)->RemoveObject(CPtr<CBaseDo>(two.get()));
    EXPECT_TRUE(watch.GetWatchedFiles().empty());
}

TEST_F(MovieClipWatching, AModifiedFileAsksAndYesReloadsTheClip)
{
    const CPtr<CMovieClipDo> clip = AddClip(m_movie);
    CMovieClipWatch watch(doc);
    ASSERT_EQ(watch.GetUsers(m_movie), 1) << "clips already there are watched too";
    const QString before = clip->GetMovieFile().GetPath().Get();
    // One write may be noticed more than once, so there are spare answers for repeated questions.
    OCScopedResponder answers({IDYES, IDYES, IDYES, IDYES, IDYES, IDYES, IDYES, IDYES});
    ASSERT_TRUE(TestMovie::Write(m_movie, TestMovie::Spec{5, 10, 64, 48, false}));
    // Waits for the new path and not for the question, as the copy is made after the answer.
    ASSERT_TRUE(WaitFor([&] { return clip->GetMovieFile().GetPath().Get() != before; }));
    ASSERT_FALSE(answers->Asked().empty());
    EXPECT_TRUE(answers->Asked().front().text.startsWith(m_movie + QStringLiteral(".\n\n")));
    EXPECT_NEAR(clip->GetDuration(), 5000, 100) << "the clip has the new movie";
    QFile copy(clip->GetMovieFile().GetPath().Get());
    EXPECT_EQ(copy.size(), QFileInfo(m_movie).size());
}

TEST_F(MovieClipWatching, NoLeavesTheClipAsItWas)
{
    const CPtr<CMovieClipDo> clip = AddClip(m_movie);
    CMovieClipWatch watch(doc);
    const QString before = clip->GetMovieFile().GetPath().Get();
    OCScopedResponder answers({IDNO, IDNO, IDNO, IDNO, IDNO, IDNO, IDNO, IDNO});
    ASSERT_TRUE(TestMovie::Write(m_movie, TestMovie::Spec{5, 10, 64, 48, false}));
    ASSERT_TRUE(WaitFor([&] { return !answers->Asked().empty(); }));
    EXPECT_EQ(clip->GetMovieFile().GetPath().Get(), before);
    EXPECT_EQ(clip->GetDuration(), 10000);
}

TEST_F(MovieClipWatching, ARenamedFileRepointsItsClipsAndIsWatchedUnderItsNewName)
{
    const QString other = m_dir.filePath(QStringLiteral("other.avi"));
    ASSERT_TRUE(TestMovie::Write(other, TestMovie::Spec{2, 10, 64, 48, false}));
    const CPtr<CMovieClipDo> clip = AddClip(m_movie);
    // A clip of another file in the same directory shows that the rename repoints by file and not
    // by directory.
    const CPtr<CMovieClipDo> bystander = AddClip(other);
    CMovieClipWatch watch(doc);
    const QString renamed = m_dir.filePath(QStringLiteral("renamed.avi"));
    ASSERT_TRUE(QFile::rename(m_movie, renamed));
    ASSERT_TRUE(WaitFor([&] { return clip->GetMovieFile().GetSourceFile().Get() == renamed; }));
    EXPECT_EQ(bystander->GetMovieFile().GetSourceFile().Get(), other);
    EXPECT_EQ(watch.GetUsers(renamed), 1);
    EXPECT_EQ(watch.GetUsers(m_movie), 0) << "the old name's watcher stopped";

    // A later change is told under the new name.
    OCScopedResponder answers({IDNO, IDNO, IDNO, IDNO, IDNO, IDNO, IDNO, IDNO});
    ASSERT_TRUE(TestMovie::Write(renamed, TestMovie::Spec{3, 10, 64, 48, false}));
    ASSERT_TRUE(WaitFor([&] { return !answers->Asked().empty(); }));
    EXPECT_TRUE(answers->Asked().front().text.startsWith(renamed));
}

TEST_F(MovieClipWatching, AReloadWhoseCopyFailsIsToldAndKeepsTheOldCopy)
{
    const CPtr<CMovieClipDo> clip = AddClip(m_movie);
    const QString before = clip->GetMovieFile().GetPath().Get();
    CMovieClipWatch watch(doc);
    // The file is gone by the time the answer comes: nothing can be copied.
    ASSERT_TRUE(QFile::remove(m_movie));
    // Yes answers the reload question, OK the message that the copy failed.
    OCScopedResponder answers({IDYES, IDOK});
    // The event is handed in directly, so both messages have been given when the call returns and
    // no waiting is needed.
    watch.OnFileEvent(3, m_movie);
    ASSERT_EQ(answers->Asked().size(), 2u);
    EXPECT_TRUE(answers->Asked()[1].text.contains(QStringLiteral("could not be copied")));
    EXPECT_EQ(clip->GetMovieFile().GetPath().Get(), before);
}
