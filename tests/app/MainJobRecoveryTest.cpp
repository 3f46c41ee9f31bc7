// A project brought back from the automatic copy an instance that died left, through the real main window: it
// keeps its own name, its tab and caption say it was recovered, it stays unsaved, and File > Save asks where,
// proposing the file it was; once saved it is an ordinary project of the new file.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCPrivateFolders.h"
#include "platform/common/OCScriptedResponder.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The text of the project tab in front.
QString FrontTabText(CMainFrame& frame)
{
    for (const QTabBar* bar : frame.GetWidget()->findChildren<QTabBar*>()) {
        // The studio's tabbed docks have tab bars of the main window itself.
        if (bar->parentWidget() != frame.GetWidget() && bar->count() > 0 && bar->tabData(0).isValid())
            return bar->tabText(bar->currentIndex());
    }
    return QString();
}

// Moves a copy and its side file into the folder of an instance that died, where the next start looks.
bool LeaveInDeadInstance(const QString& copy, const QString& instance)
{
    const QString folder = instance + QFileInfo(copy).dir().dirName() + QLatin1Char('/');
    const QString moved = folder + QFileInfo(copy).fileName();
    return QDir().mkpath(folder) && QFile::rename(copy, moved)
           && QFile::rename(OCAutoSave::SideFileOf(copy), OCAutoSave::SideFileOf(moved));
}

} // namespace

TEST(MainJob, ARecoveredProjectKeepsItsNameSaysSoAndASaveAsksWhere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString card = dir.filePath(QStringLiteral("card.mivo"));
    const QString dead = OCPrivateFolders::Root() + QStringLiteral("instance-mainjobrecovery/");
    QString title;
    {
        // The card saved, then changed, and its automatic copy written; the instance then dies with it.
        MivoApplication app;
        ASSERT_TRUE(app.InitInstance());
        app.CloseAllDocuments(FALSE);
        mainjob::Gestures person(*app.GetMainFrame());
        ASSERT_TRUE(person.ShowAndChooseFileNew());
        int answered = 0;
        mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(card)}, &answered);
        ASSERT_TRUE(person.ChooseMenu({"File", "Save As"}));
        ASSERT_EQ(answered, 1);
        CVantilDoc* project = mainjob::OnlyProject(app);
        ASSERT_NE(project, nullptr);
        title = project->GetTitle();
        ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.2), person.OnPage(0.5, 0.4)));
        ASSERT_TRUE(project->IsModified());
        project->GetAutoSave().ForceSaveNow();
        const QString copy = project->GetAutoSave().GetBackupName();
        ASSERT_TRUE(QFileInfo::exists(copy));
        ASSERT_TRUE(LeaveInDeadInstance(copy, dead));
        OCScopedResponder leaving({IDNO, IDNO, IDNO});
        app.ExitInstance();
    }

    // The next start brings it back: the card's name, marked recovered in its tab and caption, and unsaved.
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    person.Window()->resize(1200, 900);
    person.Window()->show();
    mainjob::Gestures::Settle();
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(QFileInfo::exists(dead)) << "the dead instance's copy is taken";
    EXPECT_EQ(project->GetTitle(), title);
    EXPECT_FALSE(project->GetTitle().contains(QLatin1String("AutoSave")));
    EXPECT_TRUE(project->GetPathName().isEmpty());
    EXPECT_TRUE(project->IsModified());
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 1) << "the change since the save is there";
    EXPECT_TRUE(FrontTabText(frame).startsWith(title + QStringLiteral(" (recovered)"))) << FrontTabText(frame).toStdString();
    EXPECT_TRUE(frame.GetWidget()->windowTitle().contains(title + QStringLiteral(" (recovered)")))
        << frame.GetWidget()->windowTitle().toStdString();

    // File > Save asks where, in the card's folder under its name; saved elsewhere, the mark goes.
    const QString kept = dir.filePath(QStringLiteral("card again.mivo"));
    QString folder;
    QString proposed;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& dialog) {
              auto* files = qobject_cast<QFileDialog*>(&dialog);
              auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
              if (!files || !name)
                  return false;
              folder = files->directory().absolutePath();
              proposed = name->text();
              return mainjob::Gestures::TypeInto(dialog, "fileNameEdit", kept) &&
                     mainjob::Gestures::ClickDialogButton(dialog, QDialogButtonBox::Save);
          },
          "fileNameEdit"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Save"}));
    ASSERT_EQ(answered, 1) << "a save asks where";
    EXPECT_EQ(folder, QFileInfo(card).absolutePath());
    EXPECT_TRUE(proposed.startsWith(QLatin1String("card"))) << proposed.toStdString();
    EXPECT_EQ(project->GetPathName(), kept);
    EXPECT_FALSE(project->IsModified());
    EXPECT_FALSE(project->IsRecovered());
    EXPECT_FALSE(FrontTabText(frame).contains(QLatin1String("recovered"))) << FrontTabText(frame).toStdString();
    EXPECT_TRUE(QFileInfo::exists(card)) << "the card itself is left as it was";

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
