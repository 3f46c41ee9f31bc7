// A movie object on an instruction spread, made in the real main window: Wizard > Animation Tools > Create
// Animation Xml File writes the XML beside a movie, Place Animation File places the movie from it as one step, and
// with the spread recording instructions a click on it plays the movie in the movie window.
#include "MainJobGestures.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "decor/instruction/SwfDo.h"
#include "dialogs/MoviePlayerDlg.h"
#include "dialogs/PromptDialog.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/SWFRC.h"
#include "platform/ui/Dialog.h"

#include <QFile>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Runs the whole life of a movie object in one test, where each stage feeds the next: a movie goes
// into a temporary folder, the XML made from it is read back, the object placed from that XML is
// looked up on the layer, and a click on it opens a player. Answers to the program's dialogs are
// set up before the menu choice that brings them up, and a counter tells how many were used. The
// stages can't be reordered, as each needs the result of the one before.
TEST(MainJob, AMovieObjectPlacedFromItsXmlPlaysWhenClickedOnARecordingSpread)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath(QStringLiteral("wave.swf"));
    {
        // 120 * 750 by 90 * 750 is 90000 by 67500 units, which the placed object must report
        // further down as 120 by 90.
        CSWFRC rc({}, CRect(0, 0, 120 * 750, 90 * 750), 12.0, RGB(250, 250, 250), false, 6, 100);
        ASSERT_TRUE(rc.Create());
        // The 2 given here is the frame count the player must report at the end.
        rc.EndAnimationFrame({}, false, 2, false, false);
        ASSERT_TRUE(rc.WriteFile(movie));
    }
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    // Closing what is open first makes front() below the project that File New creates.
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    frame.AddDeveloperMenus(false, true);
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    // The movie chosen, a display name typed, and the message that the file was written acknowledged.
    int answered = 0;
    QString told;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(movie),
                                      {[&told](QDialog& box) {
                                           told = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))
                                                      ? box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text()
                                                      : QString();
                                           return mainjob::Gestures::ClickDialogButton(box);
                                       }}},
                                     &answered);
    // The name prompt is a CDialog and is answered through this hook, not through the list above.
    // The hook is shared state, so the previous one is put back after the menu choice. A failed
    // ASSERT_NE in here leaves only the lambda, before OnOK is reached.
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& dialog) {
        auto* prompt = dynamic_cast<CPromptDialog*>(&dialog);
        ASSERT_NE(prompt, nullptr);
        auto* edit = qobject_cast<QLineEdit*>(prompt->GetDlgItem(CPromptDialog::kEdit));
        ASSERT_NE(edit, nullptr);
        // Angle brackets are markup in XML, so reading the same name back shows that it was
        // escaped on writing.
        mainjob::TypeText(edit, QStringLiteral("Wave <1>"));
        prompt->OnOK();
    });
    ASSERT_TRUE(person.ChooseMenu({"Wizard", "Animation Tools", "Create Animation Xml File"}));
    CDialog::SetModalHook(previous);
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(told.startsWith(QStringLiteral("Successfully wrote"))) << told.toStdString();
    const QString xml = dir.filePath(QStringLiteral("wave.xml"));
    CSwfDo::Reference reference;
    ASSERT_TRUE(CSwfDo::ReadReference(xml, reference));
    EXPECT_EQ(reference.name, QStringLiteral("Wave <1>"));

    // Taken just before placing, so that steps + 1 proves a single undo step.
    const int steps = project.GetCmdStack()->UndoSize();
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(xml)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Wizard", "Animation Tools", "Place Animation File"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    const CPtr<CLayer> layer = project.GetSpread(0)->GetCurrentLayer();
    CPtr<CSwfDo> placed;
    // Cast gives null for objects of other types, so placed stays null unless the layer holds a
    // movie object.
    for (int i = 0; i < layer->GetObjectCount(); ++i) {
        if (const CPtr<CSwfDo> object = layer->GetObject(i).Cast<CSwfDo>())
            placed = object;
    }
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetMovieSize(), QSize(120, 90));

    ASSERT_TRUE(person.ChooseMenu({"Wizard", "Animation Tools", "Toggle instruction mode"}));
    ASSERT_TRUE(project.GetSpread(0)->IsInstructionSpread());
    // No player may be open yet, or the one counted after the click would prove nothing.
    ASSERT_TRUE(CMoviePlayerDlg::OpenPlayers().empty());
    person.ClickOnPage(person.OnSpread(placed->GetBounds().CenterPoint()));
    mainjob::Gestures::Settle();
    ASSERT_EQ(CMoviePlayerDlg::OpenPlayers().size(), 1u);
    CMoviePlayerDlg* player = CMoviePlayerDlg::OpenPlayers().front();
    EXPECT_TRUE(player->IsMovieOpen());
    EXPECT_EQ(player->GetFrameCount(), 2);
    // The player is not touched after this call, since the list of open players must be empty once
    // events have settled.
    player->OnCancel();
    mainjob::Gestures::Settle();
    EXPECT_TRUE(CMoviePlayerDlg::OpenPlayers().empty());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
