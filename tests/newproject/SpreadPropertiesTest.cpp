// The spread properties dialog: from the page commands it names the current page as one step, with the
// animation fields greyed; with them on, a display time under 1 ms keeps the dialog open.
#include "dialogs/SpreadPropertiesDlg.h"
#include "document/VantilCmdStack.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/ProjectViewFixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

constexpr UINT kPagePropertiesCommand = 40115;

// The fields that belong to animation frames, labels and group box included. The page command must
// show them all greyed.
const int kAnimationControls[] = {CSpreadPropertiesDlg::kAnimationGroupId, CSpreadPropertiesDlg::kDisplayLabelId,
                                  CSpreadPropertiesDlg::kDurationId,       CSpreadPropertiesDlg::kSpinId,
                                  CSpreadPropertiesDlg::kMsLabelId,        CSpreadPropertiesDlg::kNormalId,
                                  CSpreadPropertiesDlg::kOverlayId,        CSpreadPropertiesDlg::kBackgroundId};

} // namespace

TEST(SpreadProperties, ThePageCommandNamesTheCurrentPageAsOneStep)
{
    struct Case {
        const char* name;
        QString typed;
        QString nameAfter;   // the spread's own name
    };
    // The empty nameAfter marks the case that leaves the spread unnamed. The undo checks are
    // skipped for it.
    const Case kCases[] = {
        {"a new name", QStringLiteral("Cover"), QStringLiteral("Cover")},
        {"a cleared name changes nothing", QString(), QString()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new project for each case, so neither a name nor an undo step is carried over from the
        // one before.
        projectview_test::ProjectView pv(2);
        pv.doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        // Index 1 rather than the first spread, so that a command acting on the wrong page would
        // not rename the spread checked below.
        pv.view->GoToSpread(1);
        const CPtr<CSpread> spread = pv.doc.GetSpread(1);
        QString caption;
        QString shownName;
        std::vector<int> enabledAnimationControls;
        const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) {
            auto& dialog = static_cast<CSpreadPropertiesDlg&>(running);
            caption = dialog.GetDialogWindow()->windowTitle();
            shownName = dialog.GetDlgItemText(CSpreadPropertiesDlg::kNameId);
            for (const int id : kAnimationControls) {
                const QWidget* control = dialog.GetDlgItem(id);
                // A control that is missing counts as enabled, so a wrong id cannot pass for a
                // greyed field.
                if (!control || control->isEnabled())
                    enabledAnimationControls.push_back(id);
            }
            dialog.SetDlgItemText(CSpreadPropertiesDlg::kNameId, c.typed);
            dialog.OnOK();
        });
        const int stepsBefore = pv.doc.GetCmdStack()->UndoSize();
        // Read before the command runs, while the spread has no name of its own. Afterwards the
        // display name could be the typed one.
        const QString kindName = spread->GetDisplayName(false, true);
        pv.view->OnCmdMsg(kPagePropertiesCommand, CN_COMMAND, nullptr, nullptr);
        CDialog::SetModalHook(old);
        EXPECT_EQ(caption, QStringLiteral("Page Properties"));
        EXPECT_EQ(shownName, kindName) << "an unnamed page shows its kind's name";
        EXPECT_TRUE(enabledAnimationControls.empty()) << "the animation fields are greyed for pages";
        EXPECT_EQ(spread->GetName(), c.nameAfter);
        if (c.nameAfter.isEmpty())
            continue;
        // One step more than before, and one Undo must bring back the empty name: the dialog's
        // change may not be split over several steps.
        EXPECT_EQ(pv.doc.GetCmdStack()->UndoSize(), stepsBefore + 1);
        ASSERT_TRUE(pv.doc.GetCmdStack()->Undo());
        EXPECT_EQ(spread->GetName(), QString());
    }
}

TEST(SpreadProperties, AnAnimationFrameRefusesADisplayTimeUnderOneMillisecond)
{
    projectview_test::ProjectView pv(1);
    CSpreadPropertiesDlg dialog(pv.doc.GetSpread(0));
    // Set before DoModal, as the fields are enabled or greyed when the dialog opens.
    dialog.m_animation = true;
    bool refusedAndStillOpen = false;
    const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) {
        auto& properties = static_cast<CSpreadPropertiesDlg&>(running);
        EXPECT_TRUE(properties.GetDlgItem(CSpreadPropertiesDlg::kDurationId)->isEnabled());
        // 0 is just below the smallest time taken, 1 ms.
        properties.SetDlgItemText(CSpreadPropertiesDlg::kDurationId, QStringLiteral("0"));
        properties.OnOK();
        // An ended dialog's window carries its result.
        refusedAndStillOpen = properties.GetDialogWindow() && properties.GetDialogWindow()->result() == 0;
        // The same dialog goes on after the refusal. 250 is valid, so the second OnOK ends it.
        properties.SetDlgItemText(CSpreadPropertiesDlg::kDurationId, QStringLiteral("250"));
        // The old style is unchecked by hand as well, so exactly one button is on when the dialog
        // reads them. Overlay gives m_style 1.
        properties.CheckDlgButton(CSpreadPropertiesDlg::kNormalId, 0);
        properties.CheckDlgButton(CSpreadPropertiesDlg::kOverlayId, 1);
        properties.OnOK();
    });
    // Two answers are ready although one message is expected, and the count below tells whether a
    // second message came.
    OCScopedResponder responder({IDOK, IDOK});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CDialog::SetModalHook(old);
    EXPECT_TRUE(refusedAndStillOpen);
    EXPECT_EQ(responder->Asked().size(), 1u) << "the refusal tells the user once";
    EXPECT_EQ(dialog.m_duration, 250);
    EXPECT_EQ(dialog.m_style, 1);
}
