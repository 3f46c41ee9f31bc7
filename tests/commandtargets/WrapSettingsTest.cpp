// Wrap settings give every selected object the chosen text wrap as one step; undo gives each its own back.
#include "TargetTestSupport.h"
#include "dialogs/WrapSettingsDialog.h"
#include "document/VantilCmdStack.h"
#include "objects/BaseDo.h"

#include <gtest/gtest.h>

using namespace TargetTest;

namespace {
constexpr UINT kWrapSettingsCommand = 2237;
} // namespace

TEST(WrapSettings, ChosenSettingsReachEverySelectedObjectAndUndoRestoresEachOnesOwn)
{
    TargetView t;
    t.doc.GetCmdStack()->SetStackSize(10);
    EXPECT_FALSE(t.Update(kWrapSettingsCommand).enabled) << "nothing selected";
    SelectTwoSquares(t);
    EXPECT_TRUE(t.Update(kWrapSettingsCommand).enabled);
    const std::vector<CPtr<CBaseDo>> squares = t.doc.GetSelection()->GetObjects();
    ASSERT_EQ(squares.size(), 2u);
    // The second square has an outline of its own, which undo must give back.
    WrapOutline custom;
    custom.Set(CRect(1, 2, 3, 4), 3, 1);
    custom.GetCurve().AddRect(CRect(0, 0, 500, 500));
    squares[1]->SetCustomWrapOutline(custom);

    const int firstStyle = squares[0]->GetWrapOutlineRecord().GetStyle();
    int shownStyle = -2;
    const CDialog::ModalHook oldHook = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* wrap = dynamic_cast<WrapSettingsDialog*>(&dialog);
        ASSERT_NE(wrap, nullptr);
        shownStyle = wrap->GetWrapStyle();
        wrap->SetWrapStyle(2);
        wrap->SetWrapToSide(1);
        wrap->SetBorders(CRect(7000, 7000, -5, 7000));
        // OK takes what the controls show, so they are shown the new settings first.
        dialog.UpdateData(FALSE);
        dialog.OnOK();
    });
    ASSERT_TRUE(t.Run(kWrapSettingsCommand));
    CDialog::SetModalHook(oldHook);
    EXPECT_EQ(shownStyle, firstStyle) << "the first object's settings are shown";
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Text Wrap"));
    for (const CPtr<CBaseDo>& square : squares) {
        EXPECT_EQ(square->GetWrapOutlineRecord().GetStyle(), 2);
        EXPECT_EQ(square->GetWrapOutlineRecord().GetBorders(), CRect(7000, 7000, 0, 7000));
    }
    // An outline of the object's own stays its own under new settings.
    EXPECT_FALSE(squares[0]->IsCustomWrapOutline());
    EXPECT_TRUE(squares[1]->IsCustomWrapOutline());

    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(squares[0]->GetWrapOutlineRecord().GetStyle(), 0);
    EXPECT_TRUE(squares[1]->IsCustomWrapOutline());
    EXPECT_EQ(squares[1]->GetWrapOutlineRecord().GetStyle(), 3);
    EXPECT_EQ(squares[1]->GetWrapOutlineRecord().GetBorders(), CRect(1, 2, 3, 4));
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_EQ(squares[0]->GetWrapOutlineRecord().GetStyle(), 2);
    EXPECT_EQ(squares[1]->GetWrapOutlineRecord().GetStyle(), 2);
}

TEST(WrapSettings, CancelChangesNothing)
{
    TargetView t;
    SelectTwoSquares(t);
    const CDialog::ModalHook oldHook = CDialog::SetModalHook([](CDialog& dialog) { dialog.OnCancel(); });
    t.Run(kWrapSettingsCommand);
    CDialog::SetModalHook(oldHook);
    EXPECT_EQ(t.UndoSize(), 0);
}
