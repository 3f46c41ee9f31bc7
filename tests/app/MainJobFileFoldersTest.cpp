// Where the save-type dialogs start in the real main window: after a photo was inserted from a folder of its own,
// Save As of a new project starts in Documents and Publish as PDF of the saved project beside it, never in the
// photo's folder.
#include "MainJobGestures.h"
#include "MainJobProject.h"
#include "support/SolidPng.h"

#include "app/MivoApplication.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Notes the folder the file dialog shows as it comes up, then chooses path in it.
mainjob::Gestures::DialogAnswer NoteFolderAndChoose(QString* folder, const QString& path)
{
    const mainjob::Gestures::DialogAnswer choose = mainjob::Gestures::ChooseFile(path);
    return {[folder, choose](QDialog& dialog) {
                if (const auto* files = qobject_cast<QFileDialog*>(&dialog))
                    *folder = QDir::cleanPath(files->directory().absolutePath());
                return choose.answer(dialog);
            },
            choose.holding};
}

// Earlier walks in this process may have left the folders the dialogs remember.
void ForgetRememberedFolders()
{
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    settings->Set(QStringLiteral("Preferences"), QStringLiteral("OpenDialog"), QString());
}

} // namespace

TEST(MainJob, SaveAndPublishDialogsStartBesideTheProjectNotInTheLastPhotosFolder)
{
    QTemporaryDir photos;
    QTemporaryDir projects;
    const QString photoPath = SaveSolidPng(photos.filePath(QStringLiteral("photo.png")), 120, 90, qRgb(200, 40, 40));
    ASSERT_FALSE(photoPath.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    ForgetRememberedFolders();
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photoPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Photo from File"}));
    ASSERT_EQ(answered, 1);
    person.ClickOnPage(person.OnPage(0.3, 0.3));

    const QString photoFolder = QDir::cleanPath(photos.path());
    QString shown;
    const QString savedPath = projects.filePath(QStringLiteral("card.mivo"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs({NoteFolderAndChoose(&shown, savedPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Save As"}));
    ASSERT_EQ(answered, 1);
    EXPECT_NE(shown, photoFolder);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(shown, QDir::cleanPath(QFileInfo(documents).isDir() ? documents : QDir::homePath()));
    ASSERT_EQ(project->GetPathName(), savedPath);

    shown.clear();
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ClickIn("ok", "allPages"),
                                      NoteFolderAndChoose(&shown, projects.filePath(QStringLiteral("card.pdf")))},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Publish as PDF"}));
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(shown, QDir::cleanPath(projects.path()));

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
