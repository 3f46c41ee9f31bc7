// A cut as a person starts it in the real main window: a "Cut the document" instruction button on the page,
// clicked in instruction mode. The first click, with no cutter yet, adds one; the next opens the cutter's
// dialog, and Cut runs the job with its "Page n of m" window. Cancel there ends the job before anything reaches
// the cutter; a run left alone sends the whole job once.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "decor/instruction/InstructionDo.h"
#include "dialogs/InstructionCmdDlg.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "view/ui/VantilView.h"
#include "objects/GroupDo.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialog.h"
#include "MainJobDirectEdit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

// A print service with one queue, a cutter; what is sent to it is kept.
class MainJobCutterQueue : public IPrintSystem {
public:
    explicit MainJobCutterQueue(QStringList* sent) : m_sent(sent) {}
    std::vector<PrintQueueInfo> ListQueues() override
    {
        PrintQueueInfo queue;
        queue.name = QStringLiteral("Plotter");
        queue.info = QStringLiteral("Vinyl cutter");
        queue.isDefault = true;
        return {queue};
    }
    int SubmitFile(const QString&, const QString& path, const QString&, int, int, QString&) override
    {
        QFile file(path);
        *m_sent << (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().left(5)) : QString());
        return 1;
    }

private:
    QStringList* m_sent;
};

// The cutter's dialog answered with its Cut button.
mainjob::Gestures::DialogAnswer MainJobPressCut()
{
    return {[](QDialog& dialog) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("&Cut") && button->isVisible() && button->isEnabled()) {
                mainjob::ClickWidget(button);
                return true;
            }
        }
        return false;
    }};
}

// The job's window answered with Cancel as soon as it shows a page; what it showed then is kept.
mainjob::Gestures::DialogAnswer MainJobCancelAtFirstPage(QString* shown, bool* cancelled)
{
    return {[shown, cancelled](QDialog& dialog) {
                if (const auto* page = dialog.findChild<QLabel*>(QStringLiteral("PageText")))
                    *shown = page->text();
                *cancelled = mainjob::Gestures::ClickDialogButton(dialog, QDialogButtonBox::Cancel);
                return *cancelled;
            },
            "PageText"};
}

} // namespace

TEST(MainJob, ACutStartedFromAnInstructionButtonShowsItsPagesAndCancelSendsNothing)
{
    QStringList sent;
    OCSystemPrinters& printers = OCSystemPrinters::Instance();
    printers.SetPrintSystem(std::make_unique<MainJobCutterQueue>(&sent));
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    frame.AddDeveloperMenus(false, true);
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(mainjob::InsertPagesUpTo(person, *project, 3));

    // Something to cut on every spread, and the button on the one shown.
    const int shownSpread = project->GetSpreadIndex(person.View()->GetCurrentSpread().get());
    ASSERT_GE(shownSpread, 0);
    const CRect page = project->GetSpread(shownSpread)->GetPagesRect();
    const int side = page.Width() / 5;
    for (int i = 0; i < project->GetSpreadCount(); ++i) {
        const CRect pages = project->GetSpread(i)->GetPagesRect();
        const CRect corner(pages.left + side, pages.bottom - 2 * side, pages.left + 2 * side, pages.bottom - side);
        mainjob::EditDirectly(*project,
                              [&] { project->AddObject(mainjob::RectangleShape(corner, RGB(200, 60, 60)), i); });
    }
    const CRect normal(page.left + side, page.top + side, page.left + 2 * side, page.top + 2 * side);
    auto group = MakePtr<CGroupDo>();
    group->Add(mainjob::RectangleShape(normal, RGB(40, 120, 200)));
    CRect highlighted = normal;
    highlighted.OffsetRect(side + side / 2, 0);
    group->Add(mainjob::RectangleShape(highlighted, RGB(40, 120, 200)));
    mainjob::EditDirectly(*project, [&] { project->AddObject(CPtr<CBaseDo>(group), shownSpread); });
    mainjob::Gestures::Settle();
    person.ClickOnPage(person.OnSpread(normal.CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_TRUE(person.ChooseMenu({"Wizard", "Animation Tools", "Convert Group to Instruction"}));
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& dialog) {
        if (auto* choice = dynamic_cast<CInstructionCmdDlg*>(&dialog)) {
            choice->Choose(CInstructionDo::KindCut, QString());
            choice->OnOK();
        }
    });
    const bool attached = person.ChooseMenu({"Wizard", "Animation Tools", "Attach an instruction"});
    CDialog::SetModalHook(previous);
    ASSERT_TRUE(attached);
    ASSERT_TRUE(person.ChooseMenu({"Wizard", "Animation Tools", "Toggle instruction mode"}));
    const auto clickButton = [&] {
        person.HoverOnPage(person.OnSpread(normal.CenterPoint()));
        person.ClickOnPage(person.OnSpread(normal.CenterPoint()));
        mainjob::Gestures::Settle();
    };

    // No cutter yet: the click offers the printers to add one from.
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) { return mainjob::Gestures::ClickDialogButton(dialog); }}}, &answered);
    clickButton();
    ASSERT_EQ(answered, 1);
    ASSERT_NE(printers.GetCurCutter(true), nullptr);
    EXPECT_EQ(printers.GetCurCutter(false)->GetPrinterName(), QStringLiteral("Plotter"));

    // Cut, then Cancel while the first sheet is on its way: nothing is sent, and the window is usable again.
    answered = 0;
    QString shown;
    bool cancelled = false;
    mainjob::Gestures::AnswerDialogs({MainJobPressCut(), MainJobCancelAtFirstPage(&shown, &cancelled)}, &answered);
    clickButton();
    EXPECT_GE(answered, 1);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Page ")) && shown.contains(QStringLiteral(" of "))) << qPrintable(shown);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(person.Window()->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Left alone, the same job goes to the cutter once, as one PDF.
    answered = 0;
    mainjob::Gestures::AnswerDialogs({MainJobPressCut()}, &answered);
    clickButton();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(sent, QStringList{QStringLiteral("%PDF-")});

    printers.EraseCutterSettings(printers.GetCurCutter(false));
    printers.SaveCutterList();
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
