// Pictures that cannot be added through the real main window: Insert > Photo from File and the Photos tab's Add
// with a JPEG cut short, an empty PNG and a text file named as a picture tell the user, in one message box, each
// file's name and what is wrong with it; a sound photo chosen with them is still placed.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/MivoDockFarm.h"
#include "document/VantilDoc.h"
#include "panes/AlbumPane.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/DockPaneButton.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/DockFarm.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

// The three files that give no picture, with what the message must say of each, and a sound photo.
struct RefusedPictureFiles {
    RefusedPictureFiles()
    {
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPEG");
        Write(QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2));
        Write(QStringLiteral("empty.png"), QByteArray());
        Write(QStringLiteral("notes.png"), "a shopping list, not a picture");
        ok = ok && photo.save(dir.filePath(QStringLiteral("sound.png")));
    }
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        ok = ok && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QTemporaryDir dir;
    bool ok = dir.isValid();
    // File name and what is said of it.
    const std::pair<const char*, const char*> refused[3] = {
        {"cut.jpg", "the file is cut short"},
        {"empty.png", "the file is empty"},
        {"notes.png", "it is not a picture Mivora reads"},
    };
};

// The file dialog answered with the files of the folder typed into its name field, then Open.
mainjob::Gestures::DialogAnswer ChoosePictureFiles(const QString& folder, const QString& names)
{
    return {[folder, names](QDialog& dialog) {
                auto* files = qobject_cast<QFileDialog*>(&dialog);
                if (!files)
                    return false;
                files->setDirectory(folder);
                return mainjob::Gestures::TypeInto(dialog, "fileNameEdit", names) &&
                       mainjob::Gestures::ClickDialogButton(dialog, QDialogButtonBox::Open);
            },
            "fileNameEdit"};
}

void ExpectEveryPictureRefusal(const RefusedPictureFiles& files, const QString& text)
{
    for (const auto& [name, reason] : files.refused) {
        EXPECT_TRUE(text.contains(QStringLiteral("%1: %2.").arg(QLatin1String(name), QLatin1String(reason))))
            << name << " in: " << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QLatin1String("sound.png"))) << text.toStdString();
}

} // namespace

TEST(MainJob, PicturesThatCannotBeInsertedAreNamedWithWhatIsWrongWithEach)
{
    RefusedPictureFiles files;
    ASSERT_TRUE(files.ok);
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const int objects = mainjob::FirstSpreadObjectCount(*project);

    // One bad file alone: its name and the reason, and nothing waits to be placed.
    QString text;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({ChoosePictureFiles(files.dir.path(), QStringLiteral("cut.jpg")), mainjob::Gestures::ReadMessageBox(&text)},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Photo from File"}));
    ASSERT_EQ(answered, 2) << "the file dialog, then the message";
    EXPECT_TRUE(text.contains(QLatin1String("\"cut.jpg\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("the file is cut short"))) << text.toStdString();
    person.ClickOnPage(person.OnPage(0.5, 0.5));
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), objects);

    // All three with a sound photo: one message names each bad file, and the photo is placed.
    text.clear();
    answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {ChoosePictureFiles(files.dir.path(), QStringLiteral("\"cut.jpg\" \"empty.png\" \"notes.png\" \"sound.png\"")),
         mainjob::Gestures::ReadMessageBox(&text)},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Photo from File"}));
    ASSERT_EQ(answered, 2);
    ExpectEveryPictureRefusal(files, text);
    person.ClickOnPage(person.OnPage(0.5, 0.5));
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), objects + 1);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, PicturesThePhotosTabCannotAddAreNamedWithWhatIsWrongWithEach)
{
    RefusedPictureFiles files;
    ASSERT_TRUE(files.ok);
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    ApplicationDockFarm* farm = app.GetMainFrame()->GetDockFarm();
    ASSERT_NE(farm, nullptr);
    auto* photos = farm->GetPaneAs<AlbumPane>(AlbumPane::kPaneId);
    ASSERT_NE(photos, nullptr);
    if (!person.MenuItemChecked({"View", "Studio Tabs", "Photos"}))
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Photos"}));
    ASSERT_TRUE(photos->IsVisible());
    if (OUI::Dock::Shed* shed = photos->GetShed())
        shed->BringPaneToFront(photos);
    mainjob::Gestures::Settle();
    ASSERT_NE(photos->GetAddButton(), nullptr);
    const int cells = photos->GetCellCount();

    QString text;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {ChoosePictureFiles(files.dir.path(), QStringLiteral("\"cut.jpg\" \"empty.png\" \"notes.png\" \"sound.png\"")),
         mainjob::Gestures::ReadMessageBox(&text)},
        &answered);
    mainjob::ClickWidget(photos->GetAddButton());
    mainjob::Gestures::Settle();
    ASSERT_EQ(answered, 2) << "the file dialog, then the message";
    ExpectEveryPictureRefusal(files, text);
    EXPECT_EQ(photos->GetCellCount(), cells + 1) << "the sound photo is added";

    // A photo the album holds already is no refusal: adding it again says nothing.
    answered = 0;
    mainjob::Gestures::AnswerDialogs({ChoosePictureFiles(files.dir.path(), QStringLiteral("sound.png"))}, &answered);
    mainjob::ClickWidget(photos->GetAddButton());
    mainjob::Gestures::Settle();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(photos->GetCellCount(), cells + 1);

    // The tab is hidden again: the dock layout outlives the window within this test program.
    if (photos->IsVisible())
        EXPECT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Photos"}));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
