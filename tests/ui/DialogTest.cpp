/*
 * Checks that running a dialog with no template fails before the modal hook or OnInitDialog is
 * reached, and that ids are found depth-first in a widget tree.
 */
#include "platform/ui/CtrlId.h"
#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

namespace {

class CountingDialog : public CDialog {
public:
    using CDialog::CDialog;
    int initCalls = 0;

protected:
    BOOL OnInitDialog() override
    {
        ++initCalls;
        return CDialog::OnInitDialog();
    }
};

} // namespace

TEST(CDialog, AMissingTemplateGivesMinusOneWithoutInitialising)
{
    int hookCalls = 0;
    // The hook outlives the test, so the previous one is kept and put back at the end.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&hookCalls](CDialog&) { ++hookCalls; });
    CountingDialog dialog(999999);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.initCalls, 0);
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(dialog.GetDialogWindow(), nullptr);
    CDialog::SetModalHook(previous);
}

TEST(CtrlId, FindsTheFirstDescendantWithTheId)
{
    QWidget root;
    auto* outer = new QWidget(&root);
    auto* inner = new QLabel(outer);
    auto* later = new QLabel(&root);
    // inner is deeper than later but comes first depth-first; a level-by-level search would return
    // later.
    SetDlgCtrlID(inner, 1001);
    SetDlgCtrlID(later, 1001);
    SetDlgCtrlID(outer, 7);

    EXPECT_EQ(FindDlgItem(&root, 1001), inner);
    EXPECT_EQ(FindDlgItem(&root, 7), outer);
    EXPECT_EQ(FindDlgItem(&root, 8), nullptr);
    EXPECT_EQ(FindDlgItem(&root, 0), nullptr) << "0 is no id";
    EXPECT_EQ(GetDlgCtrlID(later), 1001);
    EXPECT_EQ(GetDlgCtrlID(&root), 0);
}
