// An instruction button made in the real main window: a group of two shapes, clicked, becomes a button through
// the Wizard menu as one "Convert to instruction" step; its action is chosen in the "Instruction Command" dialog as
// one "Attach an instruction" step; with the spread switched to recording from the same menu, the pointer over
// the button's first shape highlights it; Ctrl+Z takes every step back.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "decor/instruction/InstructionDo.h"
#include "dialogs/InstructionCmdDlg.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCCmd.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/Dialog.h"
#include "view/ui/VantilView.h"
#include "MainJobDirectEdit.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

} // namespace

// Builds a two-shape group straight in the project, then does everything else as a person would,
// through the menu, the pointer and Ctrl+Z. Each stage relies on the one before: the click selects
// the group, the conversion replaces it with a button, the dialog changes that button, and the
// mode switch lets the pointer highlight it. Three undo steps are left on the stack by the end,
// and they are taken back newest first. The test therefore checks the mode and the action after
// two key presses and the original group after the third.
TEST(MainJob, AGroupBecomesAnInstructionButtonThroughTheWizardMenuAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    // Leaves no project open, so the single document expected after File > New can only be the one
    // just made.
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    // The menu the "wizard" switch of the command line adds.
    frame.AddDeveloperMenus(false, true);
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    const CRect page = project.GetSpread(0)->GetPagesRect();
    // Sizes follow from the page width. On a page 1000 wide starting at 0, side is 200, the first
    // shape spans 200 to 400 and the second 500 to 700. The gap of 100 keeps the two centres, used
    // later for clicking and hovering, clearly in different shapes.
    const int side = page.Width() / 5;
    const CRect normal(page.left + side, page.top + side, page.left + 2 * side, page.top + 2 * side);
    const CRect highlighted(normal.right + side / 2, normal.top, normal.right + side / 2 + side, normal.bottom);
    auto group = MakePtr<CGroupDo>();
    group->Add(mainjob::RectangleShape(normal, RGB(40, 120, 200)));
    group->Add(mainjob::RectangleShape(highlighted, RGB(40, 120, 200)));
    mainjob::EditDirectly(project, [&] { project.AddObject(CPtr<CBaseDo>(group), 0); });
    mainjob::Gestures::Settle();

    const QStringList convert{QStringLiteral("Wizard"), QStringLiteral("Animation Tools"),
                              QStringLiteral("Convert Group to Instruction")};
    EXPECT_FALSE(person.MenuItemEnabled(convert)) << "nothing selected";
    person.ClickOnPage(person.OnSpread(normal.CenterPoint()));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    // A click inside one shape has to select the whole group, since the conversion works on the
    // group and not on its member.
    ASSERT_EQ(project.GetSelection()->GetChild(0).get(), group.get());

    // Later counts are compared with this baseline, so whatever the setup left on the stack does
    // not matter.
    const int steps = project.GetCmdStack()->UndoSize();
    ASSERT_TRUE(person.ChooseMenu(convert));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    const OCCmd* step = project.GetCmdStack()->GetUndo(0);
    EXPECT_EQ(step ? step->GetDescription(255) : QString(), QStringLiteral("Convert to instruction"));
    const CPtr<CLayer> layer = project.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 1);
    // The layer still holds one object, now of another type: the button has taken the group's
    // place instead of being added beside it.
    const CPtr<CInstructionDo> button = layer->GetObject(0).Cast<CInstructionDo>();
    ASSERT_TRUE(button);
    const QStringList attach{QStringLiteral("Wizard"), QStringLiteral("Animation Tools"),
                             QStringLiteral("Attach an instruction")};
    EXPECT_TRUE(person.MenuItemEnabled(attach));

    // The dialog opens on the button's action; the person picks "Print and cut the document", types extra data
    // and presses OK.
    int shown = 0;
    int opensOn = -2;
    // The hook runs while the menu choice below is still in progress. A failed ASSERT in it leaves
    // only the lambda, not the test, so the shown counter and the values read afterwards are what
    // prove that the dialog was really handled.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        ++shown;
        auto* choice = dynamic_cast<CInstructionCmdDlg*>(&dialog);
        ASSERT_NE(choice, nullptr);
        ASSERT_NE(choice->GetDialogWindow(), nullptr);
        EXPECT_EQ(choice->GetDialogWindow()->windowTitle(), QStringLiteral("Instruction Command"));
        opensOn = choice->GetKind();
        choice->Choose(CInstructionDo::KindPrintAndCut, QStringLiteral("card"));
        choice->OnOK();
    });
    const bool chosen = person.ChooseMenu(attach);
    // The hook refers to locals of this test, so it is removed before the ASSERT below, which
    // could return early and leave it installed.
    CDialog::SetModalHook(previous);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(opensOn, CInstructionDo::KindNothing);
    // Read through the pointer fetched before the dialog, so this also shows that attaching
    // changes the existing button in place.
    EXPECT_EQ(button->GetKind(), CInstructionDo::KindPrintAndCut);
    EXPECT_EQ(button->GetData(), QStringLiteral("card"));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 2);
    const OCCmd* attached = project.GetCmdStack()->GetUndo(0);
    EXPECT_EQ(attached ? attached->GetDescription(255) : QString(), QStringLiteral("Attach an instruction"));
    EXPECT_TRUE(project.IsModified());

    ASSERT_TRUE(person.ChooseMenu({QStringLiteral("Wizard"), QStringLiteral("Animation Tools"),
                                   QStringLiteral("Toggle instruction mode")}));
    EXPECT_TRUE(project.GetSpread(0)->IsInstructionSpread());
    // The second shape is tried first, while nothing is highlighted yet. In the opposite order, a
    // highlight left over from the first shape could confuse this check.
    person.HoverOnPage(person.OnSpread(highlighted.CenterPoint()));
    EXPECT_FALSE(button->IsHighlighted());
    person.HoverOnPage(person.OnSpread(normal.CenterPoint()));
    EXPECT_TRUE(button->IsHighlighted());

    // The first press takes back the recording mode, the second the attached action.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    mainjob::Gestures::Settle();
    EXPECT_FALSE(project.GetSpread(0)->IsInstructionSpread());
    ASSERT_EQ(layer->GetObjectCount(), 1);
    const CPtr<CInstructionDo> unattached = layer->GetObject(0).Cast<CInstructionDo>();
    ASSERT_TRUE(unattached);
    EXPECT_EQ(unattached->GetKind(), CInstructionDo::KindNothing);
    EXPECT_TRUE(unattached->GetData().isEmpty());
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    mainjob::Gestures::Settle();
    ASSERT_EQ(layer->GetObjectCount(), 1);
    // Compares addresses: undo must return the very group that was added, not an equal copy.
    EXPECT_EQ(layer->GetObject(0).get(), group.get());
}
