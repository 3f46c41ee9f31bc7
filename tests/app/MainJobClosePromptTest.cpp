// A photo opened as a project through the real main window: the view's toast says that Save keeps a project, and
// once the project is changed Yes to the closing prompt asks for a project name, as File Save would, instead of
// writing the project over the photo.
#include "MainJobGestures.h"
#include "MainJobProject.h"
#include "support/SolidPng.h"

#include "app/MivoApplication.h"
#include "document/VantilDoc.h"
#include "view/ui/VantilView.h"
#include "platform/common/OCCompressionArchive.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An unreadable or missing file gives empty bytes, so a photo that vanished would differ from the
// non-empty copy taken at the start.
QByteArray ClosePromptBytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(MainJob, ClosingAChangedPhotoAsksForAProjectNameAndLeavesThePhotoAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photo = SaveSolidPng(dir.filePath(QStringLiteral("photo.png")), 120, 90, qRgb(30, 120, 200));
    ASSERT_FALSE(photo.isEmpty());
    // Read before the application starts, so the later comparison covers both opening and closing.
    const QByteArray photoBytes = ClosePromptBytesOf(photo);
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());

    int answered = 0;
    // The answer is set up before the menu command because the dialog opens while ChooseMenu runs;
    // the count is checked straight after.
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photo)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Open..."}));
    ASSERT_EQ(answered, 1);
    CVantilDoc* project = mainjob::ProjectFrom(app, photo);
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->GetOrigin(), CVantilDoc::OpenedAsPicture);
    ASSERT_NE(person.View(), nullptr);
    mainjob::Gestures::Settle();
    EXPECT_EQ(mainjob::ToastTitles(*person.View()), QStringList{QStringLiteral("Picture opened as Document")});
    // Without an object to delete the project would stay unmodified, and closing it would raise no
    // prompt to test.
    ASSERT_GT(mainjob::FirstSpreadObjectCount(*project), 0);
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Select All"}));
    person.PressKeyInView(Qt::Key_Delete);
    ASSERT_TRUE(project->IsModified());

    const QString saved = dir.filePath(QStringLiteral("photo project.mivo"));
    QString question;
    // The counter is used again, so it starts from zero and 2 means that both dialogs below came
    // up.
    answered = 0;
    // The order matters: Yes to the question comes first, and only that leads to the file dialog
    // which takes the new name.
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ReadMessageBox(&question, QDialogButtonBox::Yes),
                                      mainjob::Gestures::ChooseFile(saved)},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Close"}));
    EXPECT_EQ(answered, 2) << "the closing prompt, then the Save As dialog";
    EXPECT_TRUE(question.startsWith(QStringLiteral("Save changes to photo"))) << question.toStdString();
    EXPECT_EQ(ClosePromptBytesOf(photo), photoBytes) << "the photo is not written over";
    EXPECT_TRUE(OCCompressionArchive::IsArchiveFile(saved));
    // Both paths are looked up because saving could have moved the still open project from the
    // photo's path to the new one.
    EXPECT_EQ(mainjob::ProjectFrom(app, photo), nullptr);
    EXPECT_EQ(mainjob::ProjectFrom(app, saved), nullptr) << "the project closed once it was saved";
}
