/*
 * Checks that projects open when the session ends are recorded in the user settings and reopened
 * by the next start, using several application runs in one process. OnEndSession writes numbered
 * entries for each project: its own path (suffix o), the path of a copy (n) and its title (t). The
 * next InitInstance turns them back into documents, then removes the record and the copies. A
 * first session must therefore be destroyed before the next one is constructed.
 */
#include "app/Application.h"
#include "app/VNTemplate.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "SavedProject.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kRestartKey = QStringLiteral("Restart data");

QString Recorded(const char* name)
{
    QString text;
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    // An entry recorded as empty comes back as empty text, not as the marker; the tests rely on
    // that difference to tell "no path" from "no record".
    return settings && settings->Get(kRestartKey, QString::fromLatin1(name), text) ? text : QStringLiteral("<none>");
}

// One run of the program: started at construction, ended at destruction.
class Session {
public:
    Session() { started = app.InitInstance(); }
    ~Session()
    {
        app.ExitInstance();
        OCSetResponder(nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    CVNTemplate& Template() const { return *app.GetDocTemplate(); }
    // Returns the vector by value, a snapshot that does not follow documents opened or closed
    // later.
    std::vector<CVantilDoc*> Documents() const { return Template().GetDocuments(); }

    Application app;
    bool started = false;
};

// The restart record is not cleared here. A test that calls OnEndSession has to start another
// session afterwards, which uses the record up; otherwise a later test would begin with its
// projects.
class ApplicationRestart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The recent files are checked whole: none left by an earlier test of the program (before its first
        // start there are no settings yet).
        if (OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
            settings->DeleteKey(QStringLiteral("Recent File List"));
    }

    // A saved project file of that name.
    QString SavedProject(const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(SaveEmptyProject(path));
        return path;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ApplicationRestart, OpenProjectsAreRecordedAtSessionEndAndReopenedAtTheNextStart)
{
    const QString card = SavedProject(QStringLiteral("card.mivo"));
    const QString poster = SavedProject(QStringLiteral("poster.mivo"));
    QString untitledTitle;
    QString untitledCopy;
    QString posterCopy;
    {
        Session first;
        ASSERT_TRUE(first.started);
        // The new project the start made is not part of this story.
        first.Template().CloseAllDocuments();
        // Opening order decides the record numbers: card becomes file00, the untitled project
        // file01 and poster file02.
        ASSERT_TRUE(first.Template().OpenDocumentFile(card));
        // An empty path makes a new project. It has no file to be reopened from, so it gets a copy
        // even though the test never marks it modified.
        CVantilDoc* untitled = first.Template().OpenDocumentFile(QString());
        ASSERT_TRUE(untitled);
        untitledTitle = untitled->GetTitle();
        CVantilDoc* changed = first.Template().OpenDocumentFile(poster);
        ASSERT_TRUE(changed);
        // The flag makes poster need a copy as well, since its own file no longer counts as
        // current.
        changed->SetModifiedFlag(true);

        first.app.OnEndSession();
        EXPECT_TRUE(first.Documents().empty()) << "closed for the session's end";
        EXPECT_EQ(Recorded("file00o"), card);
        EXPECT_EQ(Recorded("file00n"), QString()) << "saved and unchanged: reopened from its own file";
        EXPECT_EQ(Recorded("file01o"), QString());
        EXPECT_EQ(Recorded("file01t"), untitledTitle);
        EXPECT_EQ(Recorded("file02o"), poster);
        EXPECT_EQ(Recorded("file02t"), QStringLiteral("poster.mivo"));
        // The copies' paths are kept now because the next start deletes the record that names
        // them.
        untitledCopy = Recorded("file01n");
        posterCopy = Recorded("file02n");
        EXPECT_GT(QFileInfo(untitledCopy).size(), 0);
        EXPECT_GT(QFileInfo(posterCopy).size(), 0);
    }

    Session next;
    ASSERT_TRUE(next.started);
    // Binding the returned vector to a const reference keeps it alive to the end of the test.
    const auto& documents = next.Documents();
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[0]->GetPathName(), card);
    EXPECT_FALSE(documents[0]->IsModified());
    EXPECT_EQ(documents[1]->GetPathName(), QString());
    EXPECT_EQ(documents[1]->GetTitle(), untitledTitle);
    // Restored from a copy, the project counts as modified: its content is not yet saved under a
    // path of its own.
    EXPECT_TRUE(documents[1]->IsModified());
    // Poster was loaded from its copy, yet it carries its original path and title, so saving goes
    // to the project's own file.
    EXPECT_EQ(documents[2]->GetPathName(), poster);
    EXPECT_EQ(documents[2]->GetTitle(), QStringLiteral("poster.mivo"));
    EXPECT_TRUE(documents[2]->IsModified());
    EXPECT_FALSE(QFileInfo::exists(untitledCopy));
    EXPECT_FALSE(QFileInfo::exists(posterCopy));
    EXPECT_EQ(Recorded("file00o"), QStringLiteral("<none>")) << "the record is gone once used";
    EXPECT_EQ(next.Template().GetRecentFiles(), (QStringList{poster, card})) << "copies stay off the list";
}

TEST_F(ApplicationRestart, ASecondSessionEndAfterACancelledOneKeepsTheFirstRecordsProjects)
{
    const QString card = SavedProject(QStringLiteral("card.mivo"));
    {
        Session first;
        ASSERT_TRUE(first.started);
        // The new project the start made is not part of this story.
        first.Template().CloseAllDocuments();
        CVantilDoc* untitled = first.Template().OpenDocumentFile(QString());
        ASSERT_TRUE(untitled);
        untitled->SetModifiedFlag(true);
        // Records the untitled project as file00 with its copy and closes it.
        first.app.OnEndSession();
        // The end was cancelled: the program runs on, and the user opens another project.
        ASSERT_TRUE(first.Template().OpenDocumentFile(card));
        // Only card is open now. It takes file00, and the project recorded earlier moves to file01
        // with its copy still on disk, instead of being overwritten.
        first.app.OnEndSession();
        EXPECT_EQ(Recorded("file00o"), card);
        EXPECT_EQ(Recorded("file01o"), QString());
        EXPECT_GT(QFileInfo(Recorded("file01n")).size(), 0);
    }
    Session next;
    // Two documents: one from the second session end, one carried over from the first.
    ASSERT_EQ(next.Documents().size(), 2u);
    EXPECT_EQ(next.Documents()[0]->GetPathName(), card);
    EXPECT_TRUE(next.Documents()[1]->IsModified());
}

TEST_F(ApplicationRestart, AStartWithoutARecordMakesJustANewProject)
{
    Session only;
    ASSERT_TRUE(only.started);
    // This single unmodified, pathless project is the one the other tests close before they begin.
    ASSERT_EQ(only.Documents().size(), 1u);
    EXPECT_TRUE(only.Documents()[0]->GetPathName().isEmpty());
    EXPECT_FALSE(only.Documents()[0]->IsModified());
}
