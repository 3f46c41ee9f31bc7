// The drawing-plane commands of the view: choosing a plane, projecting the selection onto it with Ctrl, and
// the projection properties dialog, each change of the project one undo step.
#include "ViewCommandsFixture.h"

#include "dialogs/DrawPerspectivePropertiesDlg.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/WebLayer.h"
#include "objects/ImageSliceDo.h"
#include "platform/common/OCCmd.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/KeyState.h"
#include "view/ProjectionSettings.h"

#include <gtest/gtest.h>

namespace viewplanecommandstest {

using viewcommands_test::CommandView;

constexpr UINT kTopPlaneCommand = 2366;
constexpr UINT kRightPlaneCommand = 2367;
constexpr UINT kProjectionPropertiesCommand = 484;

struct PlaneCommandView : CommandView {
    PlaneCommandView()
    {
        // The drawing-plane command projects with the active view's settings.
        view->OnActivateView(TRUE, view.get(), nullptr);
    }
    // KeyState holds Ctrl outside the view, so the destructor releases it even when an ASSERT
    // leaves a test early. Otherwise later tests would run their commands with Ctrl held.
    ~PlaneCommandView() { KeyState::SetDown(VK_CONTROL, false); }
    int UndoSize() const { return doc.GetCmdStack()->UndoSize(); }
    // A missing step gives an empty title, so a comparison fails instead of dereferencing null.
    QString UndoTitle() const
    {
        const OCCmd* step = doc.GetCmdStack()->GetUndo(0);
        return step ? step->GetDescription(255) : QString();
    }
};

TEST(ViewPlaneCommands, APlaneAloneChangesOnlyTheViewAndWithCtrlProjectsTheSelectionInOneStep)
{
    PlaneCommandView t;
    const CPtr<CBaseDo> square = t.AddSquare();
    // Perspective 0 and the flat bounds are the state that Undo has to bring back below.
    square->SetPerspective(0);
    const CRect flat = square->GetBounds();

    ASSERT_TRUE(t.Run(kTopPlaneCommand));
    EXPECT_EQ(t.view->GetProjectionPlane(), 1);
    EXPECT_EQ(t.view->GetHowToTopic(), 44);
    EXPECT_EQ(t.UndoSize(), 0) << "choosing a plane is no edit";
    EXPECT_EQ(square->GetPerspective(), 0);

    // With Ctrl down the selected square follows the view: its perspective goes from 0 to 3, the
    // same number that GetProjectionPlane reports.
    KeyState::SetDown(VK_CONTROL, true);
    ASSERT_TRUE(t.Run(kRightPlaneCommand));
    EXPECT_EQ(t.view->GetProjectionPlane(), 3);
    EXPECT_EQ(square->GetPerspective(), 3);
    // Different bounds show that the geometry was projected, not just the perspective number
    // stored.
    EXPECT_NE(square->GetBounds(), flat);
    EXPECT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Drawing Plane"));
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(square->GetPerspective(), 0);
    EXPECT_EQ(square->GetBounds(), flat);

    // With nothing selected Ctrl changes only the view.
    t.doc.GetSelection()->RemoveAll();
    // Ctrl is still down from the step above. The count is taken after the Undo, so the check does
    // not depend on what Undo leaves on the stack.
    const int steps = t.UndoSize();
    ASSERT_TRUE(t.Run(kTopPlaneCommand));
    EXPECT_EQ(t.view->GetProjectionPlane(), 1);
    EXPECT_EQ(t.UndoSize(), steps);
}

// A slice is a cell of a web page's table, upright on the page: no plane is offered while one is selected.
TEST(ViewPlaneCommands, ThePlanesAreOffWhileAnImageSliceIsSelected)
{
    PlaneCommandView t;
    const CPtr<CWebLayer> web = MakePtr<CWebLayer>(QStringLiteral("Web"));
    t.doc.GetSpread(0)->SetWebLayer(web);
    const CPtr<CBaseDo> slice = MakePtr<CImageSliceDo>(CRect(0, 0, 5000, 5000));
    web->AddObject(slice);
    const CPtr<CBaseDo> square = t.AddSquare();
    // value_or(true) accepts a command whose enabled state was left unset. The second loop
    // compares with false directly, so there an unset state would fail.
    for (UINT id = 2365; id <= 2368; ++id)
        EXPECT_EQ(t.Update(id).enabled.value_or(true), true) << id;

    // The slice joins the square in the selection, so one slice among other objects is enough to
    // turn the planes off.
    t.doc.GetSelection()->AddObjectOnSpread(slice, 0);
    for (UINT id = 2365; id <= 2368; ++id)
        EXPECT_EQ(t.Update(id).enabled, false) << id;
}

TEST(ViewPlaneCommands, TheProjectionPropertiesDialogChangesTheProjectionAsOneStep)
{
    PlaneCommandView t;
    // A copy, because the dialog changes the view's own settings, and both Undo and Cancel are
    // compared with these values.
    ProjectionSettings original = t.view->GetProjectionSettings();
    // The hook stands in for the user. Its ASSERT returns from the lambda alone, so with a wrong
    // dialog OnOK is not called and the checks after Run fail too.
    const CDialog::ModalHook old = CDialog::SetModalHook([](CDialog& dialog) {
        ASSERT_EQ(dialog.GetTemplateId(), CDrawPerspectivePropertiesDlg::IDD);
        EXPECT_EQ(dialog.GetDlgItemText(CDrawPerspectivePropertiesDlg::kAngleXId), QStringLiteral("30"));
        dialog.SetDlgItemText(CDrawPerspectivePropertiesDlg::kAngleXId, QStringLiteral("15"));
        dialog.OnOK();
    });
    EXPECT_EQ(t.Update(kProjectionPropertiesCommand).enabled.value_or(true), true);
    ASSERT_TRUE(t.Run(kProjectionPropertiesCommand));
    // The text 15 typed into the X field arrives as angle 0 of the settings.
    EXPECT_DOUBLE_EQ(t.view->GetProjectionSettings().GetAngle(0), 15);
    EXPECT_EQ(t.UndoSize(), 1);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_TRUE(t.view->GetProjectionSettings().Equals(original));

    // Cancel changes nothing.
    CDialog::SetModalHook([](CDialog& dialog) { dialog.OnCancel(); });
    const int steps = t.UndoSize();
    ASSERT_TRUE(t.Run(kProjectionPropertiesCommand));
    EXPECT_TRUE(t.view->GetProjectionSettings().Equals(original));
    EXPECT_EQ(t.UndoSize(), steps);
    // The Cancel hook was set without saving the one before it, so old is still the hook from
    // before the test and one restore is enough.
    CDialog::SetModalHook(old);
}

} // namespace viewplanecommandstest
