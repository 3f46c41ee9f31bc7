// Text Flow: the two dialogs for artistic and frame text (what they show, what they hand back and with which
// mask, a width they refuse) and the command that applies them to the one selected text as one undo step.
#include "TargetTestSupport.h"

#include "commandtargets/TextCt.h"
#include "dialogs/TextFrameArtisticDlg.h"
#include "dialogs/TextFrameDlg.h"
#include "objects/ArtTextDo.h"
#include "objects/FrameTextDo.h"
#include "text/TextAtt.h"
#include "text/TextAttAtts.h"
#include "units/Units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace TargetTest;

namespace {

// One inch in document units. A point is therefore 1000 units, and "2in" typed into a field has to
// come back as 144000.
constexpr int kInch = 72000;
const QString kTwoInches = QStringLiteral("2in");

// Runs dialog with act in the user's place; the result of DoModal.
int RunTextFlowDialog(CDialog& dialog, const std::function<void(CDialog&)>& act)
{
    // Lengths in the program's own unit, as the program sets it at start-up.
    SetUnitsPerInch(double(kInch));
    // SetModalHook hands back the hook it replaces. That one is put back after DoModal, because
    // act usually captures locals of the calling test and must not be run by a later dialog.
    const CDialog::ModalHook previous = CDialog::SetModalHook(act);
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

template <class Control>
Control* ControlIn(CDialog& dialog, int id)
{
    // The result is null both when the dialog has no control of this id and when the control is of
    // another class, so a wrong widget type shows up as a missing control.
    return qobject_cast<Control*>(dialog.GetDlgItem(id));
}

// Lengths shown in inches.
constexpr int kTextFlowTestUnit = 1;

TEST(TextFlowDialogs, TheArtisticDialogShowsAndHandsBackAlignmentWrappingAndWidth)
{
    CTextAttAtts settings;
    settings.align = 3;
    settings.SetWrapping(false);
    settings.measure = kInch;
    // allowed goes to the dialog's constructor; enabled is the state then expected of the wrapping
    // box and the width field. Alignment stays usable in both cases.
    struct Case {
        bool allowed;
        bool enabled;
    };
    for (const Case c : {Case {true, true}, Case {false, false}}) {
        SCOPED_TRACE(c.allowed);
        CTextFrameArtisticDlg dialog(settings, c.allowed, kTextFlowTestUnit);
        const int result = RunTextFlowDialog(dialog, [&](CDialog& d) {
            auto* align = ControlIn<QComboBox>(d, CTextFrameArtisticDlg::kAlignId);
            auto* wrap = ControlIn<QCheckBox>(d, CTextFrameArtisticDlg::kWrapId);
            auto* width = ControlIn<QLineEdit>(d, CTextFrameArtisticDlg::kMeasureId);
            ASSERT_TRUE(align && wrap && width);
            ASSERT_EQ(align->count(), 4);
            EXPECT_EQ(align->currentText(), QStringLiteral("Justify"));
            EXPECT_FALSE(wrap->isChecked());
            EXPECT_EQ(wrap->isEnabled(), c.enabled);
            EXPECT_EQ(width->isEnabled(), c.enabled);
            // Qt's setters also work on disabled widgets, so the same three edits are made in both
            // cases and the same values are expected back.
            align->setCurrentIndex(1);
            wrap->setChecked(true);
            width->setText(kTwoInches);
            d.OnOK();
        });
        ASSERT_EQ(result, IDOK);
        // The target starts from defaults instead of a copy of settings, so the values checked
        // below must have been written by ApplyTo.
        CTextAttAtts out;
        std::uint32_t mask = 0;
        dialog.ApplyTo(out, mask);
        // 0x2A is 0x02, 0x08 and 0x20 together: three bits, for a dialog that edits three
        // settings.
        EXPECT_EQ(mask, 0x2Au);
        EXPECT_EQ(out.align, 1);
        EXPECT_TRUE(out.IsWrapping());
        EXPECT_EQ(out.measure, 2 * kInch);
    }
}

TEST(TextFlowDialogs, TheArtisticDialogRefusesANegativeWidth)
{
    CTextAttAtts settings;
    settings.measure = kInch;
    CTextFrameArtisticDlg dialog(settings, true, kTextFlowTestUnit);
    bool stayed = false;
    const int result = RunTextFlowDialog(dialog, [&](CDialog& d) {
        ControlIn<QLineEdit>(d, CTextFrameArtisticDlg::kMeasureId)->setText(QStringLiteral("-1in"));
        d.OnOK();
        // A refused OK leaves the dialog's window in place. This is read before OnCancel, which is
        // what then ends the dialog and gives IDCANCEL as the result.
        stayed = d.GetDialogWindow() != nullptr;
        d.OnCancel();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, IDCANCEL);
}

TEST(TextFlowDialogs, TheFrameDialogHandsBackIndentsScalingAndAlignment)
{
    CTextAttAtts settings;
    settings.align = 2;
    settings.scaleWithObject = true;
    settings.wrapLeft = kInch;
    CTextFrameDlg dialog(settings, kTextFlowTestUnit);
    const int result = RunTextFlowDialog(dialog, [&](CDialog& d) {
        auto* align = ControlIn<QComboBox>(d, CTextFrameDlg::kAlignId);
        auto* scale = ControlIn<QCheckBox>(d, CTextFrameDlg::kScaleId);
        ASSERT_TRUE(align && scale);
        // The same align field has other names here: 2 reads "Bottom" in the frame dialog, while 3
        // reads "Justify" in the artistic one.
        EXPECT_EQ(align->currentText(), QStringLiteral("Bottom"));
        EXPECT_TRUE(scale->isChecked());
        scale->setChecked(false);
        align->setCurrentIndex(0);
        ControlIn<QLineEdit>(d, CTextFrameDlg::kRightId)->setText(kTwoInches);
        ControlIn<QLineEdit>(d, CTextFrameDlg::kBottomId)->setText(QStringLiteral("0.5in"));
        d.OnOK();
    });
    ASSERT_EQ(result, IDOK);
    CTextAttAtts out;
    std::uint32_t mask = 0;
    dialog.ApplyTo(out, mask);
    // 0x16 is 0x02, 0x04 and 0x10 together. It differs from the artistic dialog's mask because
    // this dialog hands back other settings.
    EXPECT_EQ(mask, 0x16u);
    EXPECT_EQ(out.align, 0);
    EXPECT_FALSE(out.scaleWithObject);
    // The left indent was not touched by the user, yet it is handed back with the edited ones:
    // left 72000, right 144000, top 0, bottom 36000.
    EXPECT_DOUBLE_EQ(out.wrapLeft, kInch);
    EXPECT_DOUBLE_EQ(out.wrapRight, 2 * kInch);
    EXPECT_DOUBLE_EQ(out.wrapTop, 0.0);
    EXPECT_DOUBLE_EQ(out.wrapBottom, kInch / 2);
}

// OK with the alignment set to Bottom, whichever dialog shows.
void AlignBottomAndOk(CDialog& d)
{
    // The frame dialog's id is used for the artistic dialog too, so both must give their alignment
    // box the same id. Index 2 exists in either box.
    if (auto* align = ControlIn<QComboBox>(d, CTextFrameDlg::kAlignId))
        align->setCurrentIndex(2);
    d.OnOK();
}

TEST(TextFlowCommand, TheOneSelectedTextTakesTheDialogsSettingsAsOneStep)
{
    // The command creates its own dialog, so the hook is installed for the whole test instead of
    // through RunTextFlowDialog.
    const CDialog::ModalHook previous = CDialog::SetModalHook(AlignBottomAndOk);
    CheckEditCase({"artistic text", CTextCt::kTextFlow,
                   [](TargetView& t) {
                       auto text = MakePtr<CArtTextDo>();
                       text->SetText(QStringLiteral("words"));
                       // Settled as any text is once its settings were written: its column follows its measure.
                       text->GetTextAtts()->ApplyAtts(text->GetTextAttsConst()->GetFrameAtts(), 0xFF);
                       t.Select({t.Add(CPtr<CBaseDo>(text))});
                   },
                   "Text Formatting"});
    CheckEditCase({"frame text", CTextCt::kTextFlow,
                   [](TargetView& t) {
                       auto frame = MakePtr<CFrameTextDo>(0);
                       // The frame is given a shape of 144000 by 72000 units, two inches by one,
                       // before it is added and selected.
                       frame->FitShapeToRect(CRect(0, 0, 2 * kInch, kInch), O2DLtGeneral());
                       t.Select({t.Add(CPtr<CBaseDo>(frame))});
                   },
                   "Text Formatting"});
    // With two texts selected there is no single text to format, so no undo name is given.
    CheckEditCase({"two texts", CTextCt::kTextFlow,
                   [](TargetView& t) {
                       auto a = MakePtr<CArtTextDo>();
                       a->SetText(QStringLiteral("a"));
                       auto b = MakePtr<CArtTextDo>();
                       b->SetText(QStringLiteral("b"));
                       t.Select({t.Add(CPtr<CBaseDo>(a)), t.Add(CPtr<CBaseDo>(b))});
                   },
                   nullptr});

    TargetView t;
    auto text = MakePtr<CArtTextDo>();
    text->SetText(QStringLiteral("words"));
    const CPtr<CBaseDo> object = t.Add(CPtr<CBaseDo>(text));
    // Adding the text does not select it, and with nothing selected the command is off.
    EXPECT_FALSE(t.Update(CTextCt::kTextFlow).enabled);
    t.Select({object});
    EXPECT_TRUE(t.Update(CTextCt::kTextFlow).enabled);
    ASSERT_TRUE(t.Run(CTextCt::kTextFlow));
    EXPECT_EQ(object->GetTextAttsConst()->GetFrameAtts().align, 2);
    // Without this, AlignBottomAndOk would go on answering the dialogs of later tests.
    CDialog::SetModalHook(previous);
}

} // namespace
