// The temporary a killed save leaves beside a project goes at the next open of a project of that folder
// through the real main window, and at the next start for the folders of the recent projects; the temporary of
// a save another running instance is still making stays.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/VantilDoc.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCScriptedResponder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void KillThisProcessBeforeRename(OCReplaceFile::Step step)
{
    if (step == OCReplaceFile::Step::BeforeRename)
        ::kill(::getpid(), SIGKILL);
}

// Saves over target in another process that is killed just before its rename; true when it was.
bool KilledSave(const QString& target)
{
    const pid_t child = ::fork();
    if (child == 0) {
        OCReplaceFile::SetStepHook(&KillThisProcessBeforeRename);
        OCReplaceFile::Replace(target, QByteArrayView("lost"));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Another instance in the middle of a save of target: it holds its temporary until the test ends it.
class RunningSave {
public:
    explicit RunningSave(const QString& target)
    {
        if (::pipe(m_ready) != 0 || ::pipe(m_release) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            OCReplaceFile file;
            file.Begin(target);
            (void)::write(m_ready[1], "r", 1);
            char c = 0;
            (void)::read(m_release[0], &c, 1);
            ::_exit(0);
        }
        char c = 0;
        m_started = m_child > 0 && ::read(m_ready[0], &c, 1) == 1;
    }
    ~RunningSave()
    {
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        for (int fd : {m_ready[0], m_ready[1], m_release[0], m_release[1]})
            if (fd >= 0)
                ::close(fd);
    }
    RunningSave(const RunningSave&) = delete;
    RunningSave& operator=(const RunningSave&) = delete;
    bool Started() const { return m_started; }

private:
    int m_ready[2] = {-1, -1};
    int m_release[2] = {-1, -1};
    pid_t m_child = -1;
    bool m_started = false;
};

// The save temporaries in the folder, by the project they were for.
QStringList SaveTemporaries(const QString& folder)
{
    QStringList owners;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.saving-*")}, QDir::Files | QDir::Hidden))
        owners << name.section(QLatin1String(OCReplaceFile::kTemporaryMarker), 0, 0);
    owners.sort();
    return owners;
}

} // namespace

TEST(MainJob, AKilledSavesTemporaryGoesAtTheNextOpenAndStartButARunningSavesStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString card = dir.filePath(QStringLiteral("card.mivo"));
    const QString album = dir.filePath(QStringLiteral("album.mivo"));
    {
        MivoApplication app;
        ASSERT_TRUE(app.InitInstance());
        app.CloseAllDocuments(FALSE);
        mainjob::Gestures person(*app.GetMainFrame());
        ASSERT_TRUE(person.ShowAndChooseFileNew());
        int answered = 0;
        mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(card)}, &answered);
        ASSERT_TRUE(person.ChooseMenu({"File", "Save As"}));
        ASSERT_EQ(answered, 1);
        ASSERT_TRUE(person.ChooseMenu({"File", "Close"}));

        // A save of the card killed before its rename, while another instance is saving an album beside it.
        ASSERT_TRUE(KilledSave(card));
        RunningSave running(album);
        ASSERT_TRUE(running.Started());
        ASSERT_EQ(SaveTemporaries(dir.path()), (QStringList{QStringLiteral("album.mivo"), QStringLiteral("card.mivo")}));

        // Opening the card from the recent files clears what the killed save left; the album's save goes on.
        ASSERT_TRUE(person.ChooseRecentFile(QStringLiteral("card.mivo")));
        ASSERT_NE(mainjob::OnlyProject(app), nullptr);
        EXPECT_EQ(SaveTemporaries(dir.path()), QStringList{QStringLiteral("album.mivo")});

        OCScopedResponder leaving({IDNO, IDNO, IDNO});
        app.ExitInstance();
    }

    // Killed again with the program closed: the next start clears it, as the card is a recent project.
    ASSERT_TRUE(KilledSave(card));
    RunningSave running(album);
    ASSERT_TRUE(running.Started());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(app.GetTemporarySweep().valid());
    EXPECT_GE(app.GetTemporarySweep().get(), 1);
    EXPECT_EQ(SaveTemporaries(dir.path()), QStringList{QStringLiteral("album.mivo")});
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
