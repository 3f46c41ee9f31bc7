// A chain line in the real main window: Format > Chain Line... stays greyed until the selection has a chain
// line; its editor's change is one step on OK, nothing on Cancel, and Ctrl+Z takes the step back.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "dialogs/DisplayListDlg.h"
#include "dialogs/DisplayListEditPlayDlg.h"
#include "document/DisplayList.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/LineStyleChain.h"
#include "platform/geom/O2DCurve.h"
#include "platform/ui/CtrlId.h"

#include <QAbstractButton>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Gives null when the object has no line, when its line is not a chain line, or when the chain is
// not a display list, since dynamic_cast turns a null into a null. The object itself must not be
// null. The result points into the object's present line style, so the tests ask again after each
// edit or undo instead of keeping it.
const CDisplayList* ChainOf(const CPtr<CBaseDo>& object)
{
    const auto* line = dynamic_cast<const OrvexGDI::CLineStyleChain*>(object->GetLineStyle());
    return line ? dynamic_cast<const CDisplayList*>(line->GetChain()) : nullptr;
}

} // namespace

TEST(MainJob, AChainLinesEditorChangesTheChainAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.3, 0.3), person.OnPage(0.5, 0.5));
    const CPtr<CBaseDo> rectangle = mainjob::OnlyObjectOf<CBaseDo>(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.4, 0.3));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Chain Line..."})) << "a plain line has no chain to edit";

    // The rectangle's line as a project holding a chain line brings it: two small squares.
    CDisplayList squares;
    // The squares differ in width, 2000 and 4000, so the width of the first object tells later
    // whether their order has changed.
    squares.AppendObject(MakePtr<CPolyCurveDo>(O2DCurve(CRect(0, 0, 2000, 2000))));
    squares.AppendObject(MakePtr<CPolyCurveDo>(O2DCurve(CRect(0, 0, 4000, 4000))));
    OrvexGDI::CLineStyleChain chainLine;
    chainLine.SetWidth(15000.0);
    chainLine.SetChain(&squares);
    rectangle->SetLineStyle(&chainLine, ~0u);
    // The same menu item was greyed a moment ago with the same selection; only the line has
    // changed.
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Chain Line..."}));
    // Taken after the chain line has been set directly on the rectangle, so that the checks count
    // the editor's step alone.
    const int steps = project->GetCmdStack()->UndoSize();

    // Cancel after a change leaves the chain and the steps as they were.
    int answered = 0;
    // The text is changed before Cancel is pressed, as cancelling an untouched dialog would not
    // show that a change is dropped.
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                          auto* dabs = qobject_cast<QLineEdit*>(FindDlgItem(&dialog, CDisplayListDlg::kDabs));
                                          auto* cancel = qobject_cast<QPushButton*>(FindDlgItem(&dialog, IDCANCEL));
                                          if (!dabs || !cancel)
                                              return false;
                                          dabs->setText(QStringLiteral("5"));
                                          cancel->click();
                                          return true;
                                      }}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Chain Line..."}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);
    ASSERT_NE(ChainOf(rectangle), nullptr);
    // The test never sets the number of dabs on its list, so 1 is what a new display list starts
    // with, and the 5 from the dialog has not reached it.
    EXPECT_EQ(ChainOf(rectangle)->GetDabs(), 1);

    // Three dabs and the second square first, then OK: one step.
    answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
            auto* dabs = qobject_cast<QLineEdit*>(FindDlgItem(&dialog, CDisplayListDlg::kDabs));
            auto* right = qobject_cast<QAbstractButton*>(FindDlgItem(&dialog, CDisplayListEditPlayDlg::kShiftRight));
            auto* ok = qobject_cast<QPushButton*>(FindDlgItem(&dialog, IDOK));
            if (!dabs || !right || !ok)
                return false;
            // The box already shows a number. Selecting it all makes the typed 3 replace it;
            // otherwise the digit would be added to the old one, giving 13 or 31.
            dabs->setFocus(Qt::MouseFocusReason);
            dabs->selectAll();
            mainjob::TypeText(dabs, QStringLiteral("3"));
            // One press moves the first square behind the second, so the widths go from 2000, 4000
            // to 4000, 2000.
            right->click();
            ok->click();
            return true;
        }}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Chain Line..."}));
    EXPECT_EQ(answered, 1);
    // Both the dabs and the order were changed in the dialog, but OK makes one step of them.
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const CDisplayList* edited = ChainOf(rectangle);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->GetDabs(), 3);
    ASSERT_EQ(edited->GetCount(), 2);
    EXPECT_EQ(edited->GetObjects()[0]->GetBounds().Width(), 4000);

    // One Ctrl+Z has to bring back both values: a single dab and the square of 2000 in front.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    const CDisplayList* undone = ChainOf(rectangle);
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->GetDabs(), 1);
    EXPECT_EQ(undone->GetObjects()[0]->GetBounds().Width(), 2000);
}

// Tools > Detach Line as New Object on a plain rectangle and one with a chain line: the plain one keeps its fill
// without its line, the chain-lined one gives way to copies of its chain's squares, all in one step that Ctrl+Z
// takes back.
TEST(MainJob, DetachingAChainLineLeavesItsElementsInOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.1), person.OnPage(0.3, 0.3));
    // The rectangle tool is still active after the first drag, so the second shape needs no new
    // choice from the menu.
    person.DragOnPage(person.OnPage(0.5, 0.5), person.OnPage(0.8, 0.8));
    const std::vector<CPtr<CBaseDo>> drawn = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(drawn.size(), 2u);
    // The layer lists its objects in the order they were drawn, so the first is the one that stays
    // plain. The selection check below confirms it, since the click on the first rectangle must
    // have picked this object.
    const CPtr<CBaseDo> plain = drawn[0];
    const CPtr<CBaseDo> chained = drawn[1];
    CDisplayList squares;
    squares.AppendObject(MakePtr<CPolyCurveDo>(O2DCurve(CRect(0, 0, 3000, 3000))));
    squares.SetSpacing(3000.0);
    OrvexGDI::CLineStyleChain chainLine;
    chainLine.SetWidth(3000.0);
    chainLine.SetChain(&squares);
    chained->SetLineStyle(&chainLine, ~0u);
    // The plain rectangle first, then the chain-lined one with Shift, each by its top edge.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.2, 0.1));
    // Halfway between 0.5 and 0.8 across and at the top, so on the second rectangle's upper edge.
    // A drag that ends where it starts serves as a click that can carry the Shift key.
    const QPoint second = person.OnPage(0.65, 0.5);
    person.DragOnPage(second, second, Qt::ShiftModifier);
    ASSERT_EQ(project->GetSelection()->GetCount(), 2);
    // The order matters for the menu check that follows: the command has to be offered even though
    // the object selected first has no chain line.
    ASSERT_EQ(project->GetSelection()->GetObjects().front(), plain);
    const int steps = project->GetCmdStack()->UndoSize();

    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Detach Line as New Object"})) << "the first line is a plain one";
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Detach Line as New Object"}));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const std::vector<CPtr<CBaseDo>> after = mainjob::FirstLayerObjects(*project);
    EXPECT_EQ(std::count(after.begin(), after.end(), chained), 0) << "the chain-lined rectangle is gone";
    EXPECT_EQ(std::count(after.begin(), after.end(), plain), 1);
    // A line can be absent in two ways, as no style at all or as a style that says it is none, and
    // either will do.
    EXPECT_TRUE(plain->GetLineStyle() == nullptr || plain->GetLineStyle()->IsNone());
    // The two selected rectangles give way to a single selected container holding what was
    // detached from both.
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    const CPtr<CContainerDo> group = project->GetSelection()->GetObjects().front()->AsContainer();
    ASSERT_NE(group, nullptr);
    // More than two means the ring and at least two squares. The exact number is left open, as it
    // depends on how many copies the outline takes.
    EXPECT_GT(group->GetCount(), 2) << "the plain line's ring and the chain's squares";

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);
    const std::vector<CPtr<CBaseDo>> undone = mainjob::FirstLayerObjects(*project);
    // The lists must match object by object and in order, so the chain-lined rectangle comes back
    // as the same object in its old place and the group is gone from the layer.
    EXPECT_EQ(undone, drawn);
    ASSERT_NE(ChainOf(chained), nullptr) << "the chain line is back";
    EXPECT_FALSE(plain->GetLineStyle()->IsNone());
}
