// Pictures from a scanner and a camera in the real main window: Insert > Acquire Picture scans from SANE's "test"
// backend (a private configuration), and a click on the page places the picture as one undo step; Format > Edit
// Picture Externally takes it to the desktop's editor (a stand-in here) and its save comes back as one step; the
// project saves and opens again with the edited picture. From gPhoto2's folder camera the ticked photos are placed
// one click each.
#include "MainJobGestures.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "MainJobProject.h"

#include "commandtargets/ExternalPictureEdit.h"
#include "commandtargets/PictureAcquisition.h"
#include "dialogs/CameraPhotosDialog.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/SaneBackends.h"
#include "support/SolidPng.h"

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// One run carries a single picture through scan, placing, outside edit and reopening. The undo
// count is the checkpoint throughout: unchanged after the scan, one more after the click, two more
// after the edit.
TEST(MainJob, AcquirePictureScansAndAClickPlacesThePictureAsOneStep)
{
    // SANE reads its list of backends when it is initialised, so the list is set before the
    // application exists.
    ASSERT_TRUE(SetSaneBackends("test\n"));

    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CPreferences::Instance()->SetFirstTimeScanning64(false);
    // This flag decides where Acquire Picture goes: true leads to the scanner, while the camera
    // test sets false for the same menu item.
    CPreferences::Instance()->SetTwainDefaultSource(true);
    // The device is stored under the section and key that Select Scanner writes, so the scan can
    // start without choosing a scanner first.
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)
        ->Set(QLatin1String(CPictureAcquisition::kScannerSection), QStringLiteral("Device"), QStringLiteral("test:0"));
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    ASSERT_TRUE(person.MenuItemEnabled({"Insert", "Acquire Picture"}));
    // Later checks compare with this count, so whatever steps making the project left on the stack
    // do not matter.
    const int steps = project.GetCmdStack()->UndoSize();

    // Scan, then the dialog closes by itself once the picture has arrived.
    int answered = 0;
    // The answer is set up before the menu item is chosen, because the dialog opens and closes
    // within ChooseMenu; answered is already checked on the next line after it.
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           if (!mainjob::Gestures::ClickButtonNamed(dialog, "scan"))
                                               return false;
                                           // The scan makes progress through events, so the answer
                                           // keeps them running until the dialog hides itself.
                                           // WaitForMoreEvents sleeps between events instead of
                                           // spinning.
                                           QEventLoop loop;
                                           while (dialog.isVisible())
                                               loop.processEvents(QEventLoop::WaitForMoreEvents);
                                           return true;
                                       },
                                       "scan"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Acquire Picture"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps) << "nothing is in the project before the click";

    person.ClickOnPage(person.OnPage(0.2, 0.2));
    const CPtr<CLayer> layer = project.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 1);
    // The cast gives null for an object of another kind, which the next check turns into a failure
    // before the picture is used.
    const CPtr<CNewBitmapDo> scanned = layer->GetObject(0).Cast<CNewBitmapDo>();
    ASSERT_NE(scanned, nullptr);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);

    // The placed picture is selected: Edit Picture Externally hands it to the desktop's editor as a PNG.
    QStringList opened;
    // The replacement opener only records the path, so no editor starts. It holds a reference to
    // the local list, so the previous opener is kept here and put back once the edit has returned.
    const CExternalPictureEdit::Opener previous = CExternalPictureEdit::SetOpener([&opened](const QString& path) {
        opened << path;
        return true;
    });
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Edit Picture Externally"}));
    ASSERT_TRUE(person.ChooseMenu({"Format", "Edit Picture Externally"}));
    ASSERT_EQ(opened.size(), 1);
    // An unreadable file loads as a null image with an empty size, so the next check also proves
    // that a real picture was written. The size is the base for the doubled one below.
    const QSize sent = QImage(opened.front()).size();
    ASSERT_FALSE(sent.isEmpty());
    // The bounds are copied now because the edit changes this same object in place.
    const CRect before = scanned->GetBounds();

    // The editor saves it twice as wide: one step, the picture twice as wide about its top-left corner.
    {
        // The inner block closes the file at its end, so all the bytes are on disk before the
        // event loop below lets the application notice the save.
        QFile file(opened.front());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Only the width changes: a picture sent as 100 by 50 pixels comes back as 200 by 50, so
        // the bounds must double in width and keep their height.
        file.write(SolidPng(2 * sent.width(), sent.height(), 96, qRgb(20, 40, 200)));
    }
    QEventLoop loop;
    // The saved file is picked up through events, not by a call made here, so the loop runs until
    // the undo count moves. The check after it makes sure that it moved by exactly one.
    while (project.GetCmdStack()->UndoSize() == steps + 1)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    CExternalPictureEdit::SetOpener(previous);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Edit Picture"));
    const CRect edited = scanned->GetBounds();
    EXPECT_NEAR(edited.left, before.left, 2);
    EXPECT_NEAR(edited.top, before.top, 2);
    // The width is allowed twice the difference of the other edges, since an error in the old
    // width counts double here.
    EXPECT_NEAR(edited.Width(), 2 * before.Width(), 4);
    EXPECT_NEAR(edited.Height(), before.Height(), 2);

    // Saved and opened again: the edited picture, where and as large as it was.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scanned.mivo"));
    ASSERT_TRUE(project.OnSaveDocument(path));
    // A second document reads the file, so the checks see what was saved and not what is still in
    // memory. Declared after the folder, it is destroyed before the folder is removed.
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const CPtr<CNewBitmapDo> again = mainjob::OnlyObjectOf<CNewBitmapDo>(reopened);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetBounds(), edited);
    // The bounds alone could hide a stretched old picture; the pixel size shows that the edited
    // one was stored.
    EXPECT_EQ(again->GetBitmapResource()->GetOriginalSize(), CSize(2 * sent.width(), sent.height()));

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

// Ticks or clears the row of the photos' list as a person does: a click on the name, then the space bar.
void ToggleRow(QListWidget& list, int row)
{
    QListWidgetItem* item = list.item(row);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport. Its
    // centre lies away from the check box: a click on the box would toggle the row, and the space
    // bar would then toggle it back.
    mainjob::ClickWidget(list.viewport(), list.visualItemRect(item).center());
    mainjob::PressKey(&list, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
}

} // namespace

TEST(MainJob, AcquirePictureFromACameraPlacesEachTickedPhotoWithAClick)
{
    // A memory card of three photos and a note; the second photo is left out.
    QTemporaryDir card;
    ASSERT_TRUE(card.isValid());
    ASSERT_TRUE(QDir(card.path()).mkpath(QStringLiteral("DCIM")));
    struct Photo {
        const char* name;
        int width;
        int height;
    };
    // Every width is different, so a placed picture can be told by its size alone.
    const Photo kPhotos[] = {{"a.png", 96, 48}, {"b.png", 48, 48}, {"c.png", 192, 96}};
    for (const Photo& photo : kPhotos) {
        QFile file(card.filePath(QStringLiteral("DCIM/") + QLatin1String(photo.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SolidPng(photo.width, photo.height, 96, qRgb(200, 30, 30)));
    }
    {
        // The note lies beside the photos to show that the list leaves out files that are not
        // pictures.
        QFile note(card.filePath(QStringLiteral("DCIM/readme.txt")));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("no picture here");
    }

    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CPreferences::Instance()->SetFirstTimeScanning64(false);
    CPreferences::Instance()->SetTwainDefaultSource(false);
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    settings->Set(QLatin1String(CPictureAcquisition::kCameraSection), QStringLiteral("Model"), QStringLiteral("Directory Browse"));
    // gPhoto2's folder camera takes the directory to browse from its port, written as "disk:" and
    // the path, so the temporary folder acts as the memory card.
    settings->Set(QLatin1String(CPictureAcquisition::kCameraSection), QStringLiteral("Port"), QStringLiteral("disk:") + card.path());
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const int steps = project->GetCmdStack()->UndoSize();

    QStringList listed;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[&listed](QDialog& dialog) {
                                           auto* list = dialog.findChild<QListWidget*>();
                                           if (!list)
                                               return false;
                                           for (int i = 0; i < list->count(); ++i)
                                               listed << list->item(i)->text();
                                           // The row is found by name because the camera may list
                                           // the files in any order. The names were added row by
                                           // row to an empty list, so the index is also the row
                                           // number.
                                           const int second = listed.indexOf(QStringLiteral("b.png"));
                                           if (second < 0)
                                               return false;
                                           ToggleRow(*list, second);
                                           // One toggle has to leave the row unticked, which also
                                           // shows that the photos start out ticked.
                                           if (list->item(second)->checkState() != Qt::Unchecked)
                                               return false;
                                           for (QPushButton* button : dialog.findChildren<QPushButton*>())
                                               if (button->text() == QStringLiteral("&Insert"))
                                                   mainjob::ClickWidget(button);
                                           return true;
                                       }}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Acquire Picture"}));
    EXPECT_EQ(answered, 1);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")}))
        << "the note is no photo";
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);

    person.ClickOnPage(person.OnPage(0.2, 0.2));
    // Two photos stay ticked, so two clicks place them, each as its own undo step.
    person.ClickOnPage(person.OnPage(0.5, 0.6));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);
    std::vector<CSize> sizes;
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(*project)) {
        const CPtr<CNewBitmapDo> photo = object.Cast<CNewBitmapDo>();
        ASSERT_NE(photo, nullptr);
        sizes.push_back(photo->GetBitmapResource()->GetOriginalSize());
    }
    // Sorting by width makes the order of the objects in the layer irrelevant. The 96 by 48 and
    // 192 by 96 photos remain; a 48 by 48 entry would mean that the unticked one was placed.
    std::sort(sizes.begin(), sizes.end(), [](const CSize& a, const CSize& b) { return a.cx < b.cx; });
    EXPECT_EQ(sizes, (std::vector<CSize>{CSize(96, 48), CSize(192, 96)}));

    // These settings outlast the dialog, so the camera is cleared and the scanner made the default
    // source again for whatever runs next.
    settings->Set(QLatin1String(CPictureAcquisition::kCameraSection), QStringLiteral("Model"), QString());
    settings->Set(QLatin1String(CPictureAcquisition::kCameraSection), QStringLiteral("Port"), QString());
    CPreferences::Instance()->SetTwainDefaultSource(true);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Insert > Select Scanner looks for the scanners away from the window and lists them; the one chosen is the one
// Acquire Picture scans from.
TEST(MainJob, SelectScannerListsTheScannersAndKeepsTheOneChosen)
{
    ASSERT_TRUE(SetSaneBackends("test\n"));
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    // The stored device is emptied first, so a name found there afterwards must have come from
    // this dialog.
    settings->Set(QLatin1String(CPictureAcquisition::kScannerSection), QStringLiteral("Device"), QString());
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());

    QStringList listed;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[&listed](QDialog& dialog) {
                                           auto* list = dialog.findChild<QListWidget*>();
                                           if (!list || list->count() < 2)
                                               return false;
                                           for (int row = 0; row < list->count(); ++row)
                                               listed << list->item(row)->text();
                                           // The second row is chosen, not the first, so a dialog
                                           // that simply kept its first entry would not pass.
                                           list->setCurrentRow(1);
                                           return mainjob::Gestures::ClickDialogButton(dialog);
                                       },
                                       nullptr}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Select Scanner..."}));
    EXPECT_EQ(answered, 1);
    // This stops the test before at(1) is used on a list that is too short.
    ASSERT_GE(listed.size(), 2);
    QString device;
    settings->Get(QLatin1String(CPictureAcquisition::kScannerSection), QStringLiteral("Device"), device);
    // Checked separately because every string contains the empty one, so the comparison below
    // would pass with no device stored.
    EXPECT_FALSE(device.isEmpty());
    EXPECT_TRUE(listed.at(1).contains(device)) << listed.at(1).toStdString() << " / " << device.toStdString();

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
