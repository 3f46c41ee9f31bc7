// The wrap settings dialog: its option buttons and distance fields show the outline it is given, what a person
// changes comes back as the outline, and the distances and sides a style has no use for are greyed.
#include "dialogs/WrapSettingsDialog.h"

#include "platform/ui/OUIUnitSpinningEdit.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One point equals 1000 of the internal units that outlines are stored in, so a border of 2000
// shows as 2.
const OCUnit::UnitId kPoints{OCUnit::kPoints, 1.0};

// The hook receives a plain CDialog, so the lambda ignores it and passes on the captured dialog
// with its own type. The callback must close the dialog, or there is no result to return.
int RunWrap(WrapSettingsDialog& dialog, const std::function<void(WrapSettingsDialog&)>& user)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(dialog); });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

// Null when the id is missing or is not a button, so the first test asserts on its buttons before
// it uses them.
QAbstractButton* Button(WrapSettingsDialog& dialog, int id)
{
    return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
}

// A missing control reads as disabled, so an expected true also proves that the control exists.
bool Enabled(WrapSettingsDialog& dialog, int id)
{
    QWidget* control = dialog.GetDlgItem(id);
    return control && control->isEnabled();
}

// Text typed into the field, left uncommitted: OK takes it as it stands.
void Type(QLineEdit& edit, const QString& text) { edit.setText(text); }

// The order differs from WrapOutline::Set: style and side come first here, the borders first
// there.
WrapOutline Outline(int style, int side, const CRect& borders)
{
    WrapOutline outline;
    outline.Set(borders, style, side);
    return outline;
}

} // namespace

TEST(WrapSettingsDialog, ShowsTheGivenOutlineAndReturnsWhatThePersonChanged)
{
    WrapSettingsDialog dialog(kPoints);
    // The button ids follow the values: 5319 plus the style, so 3 is 5322, and for the sides used
    // here 5324 plus the side, so 2 is 5326. Four different borders would show up any two fields
    // that were swapped.
    dialog.SetOutline(Outline(3, 2, CRect(1000, 2000, 3000, 4000)));
    const int result = RunWrap(dialog, [](WrapSettingsDialog& wrap) {
        ASSERT_TRUE(Button(wrap, 5322) && Button(wrap, 5326));
        EXPECT_TRUE(Button(wrap, 5322)->isChecked()) << "tight";
        EXPECT_FALSE(Button(wrap, 5319)->isChecked());
        EXPECT_TRUE(Button(wrap, 5326)->isChecked()) << "left";
        const std::pair<int, double> shown[] = {{WrapSettingsDialog::kLeftEdit, 1000},
                                                {WrapSettingsDialog::kTopEdit, 2000},
                                                {WrapSettingsDialog::kRightEdit, 3000},
                                                {WrapSettingsDialog::kBottomEdit, 4000}};
        for (const auto& [id, internal] : shown) {
            OUIUnitSpinningEdit* edit = wrap.GetDistanceEdit(id);
            ASSERT_NE(edit, nullptr) << id;
            EXPECT_NEAR(edit->GetValue(OCUnit::kInternal), internal, 0.5) << id;
        }
        const QString top = wrap.GetDistanceEdit(WrapSettingsDialog::kTopEdit)->GetEdit()->text();
        // The pattern wants a 2 that is followed by a non-digit or the end. "2 pt" and "2.0"
        // match; "2000", the internal value, does not.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^2(\\D|$)")).match(top).hasMatch())
            << "the field shows the caller's unit, points: " << top.toStdString();
        Button(wrap, 5321)->click(); // square
        Button(wrap, 5328)->click(); // largest side
        // Set as text without leaving the field, so OnOK itself has to read it: 12 points become
        // 12000.
        Type(*wrap.GetDistanceEdit(WrapSettingsDialog::kBottomEdit)->GetEdit(), QStringLiteral("12"));
        // One step up from 1000, which is 1 point, gives 2 points or 2000.
        wrap.GetDistanceEdit(WrapSettingsDialog::kLeftEdit)->Spin(+1);
        wrap.OnOK();
    });
    ASSERT_EQ(result, IDOK);
    const WrapOutline outline = dialog.GetOutline();
    EXPECT_EQ(outline.GetStyle(), 2);
    EXPECT_EQ(outline.GetWrapToSide(), 4);
    EXPECT_EQ(outline.GetBorders().bottom, 12000);
    // Top and right were not touched and must come back exactly, although they were shown in
    // points in between.
    EXPECT_EQ(outline.GetBorders().top, 2000);
    EXPECT_EQ(outline.GetBorders().right, 3000);
    EXPECT_EQ(outline.GetBorders().left, 2000) << "a spinner step of one point counts";
}

TEST(WrapSettingsDialog, ADistanceIsNeverBelowNothing)
{
    WrapSettingsDialog dialog(kPoints);
    // All borders start at 5000, so a top of 0 shows that the typed -3 was taken and raised to
    // nothing, not ignored in favour of the old value.
    dialog.SetOutline(Outline(2, 0, CRect(5000, 5000, 5000, 5000)));
    RunWrap(dialog, [](WrapSettingsDialog& wrap) {
        Type(*wrap.GetDistanceEdit(WrapSettingsDialog::kTopEdit)->GetEdit(), QStringLiteral("-3"));
        wrap.OnOK();
    });
    EXPECT_EQ(dialog.GetOutline().GetBorders().top, 0);
}

TEST(WrapSettingsDialog, EachStyleGreysTheSidesAndDistancesItHasNoUseFor)
{
    struct Case {
        int button;
        bool sides;
        bool topAndBottom;
    };
    // Style none (5319) greys everything, 5320 leaves only top and bottom, and the other four use
    // all distances and the side choice.
    const Case cases[] = {{5319, false, false}, {5320, false, true}, {5321, true, true},
                          {5322, true, true},   {5323, true, true},  {5324, true, true}};
    WrapSettingsDialog dialog(kPoints);
    dialog.SetOutline(Outline(0, 0, CRect(5000, 5000, 5000, 5000)));
    RunWrap(dialog, [&](WrapSettingsDialog& wrap) {
        // Checked before any click, so the greying must already follow the style from SetOutline
        // when the dialog opens.
        EXPECT_FALSE(Enabled(wrap, 5325)) << "style none on opening";
        EXPECT_FALSE(Enabled(wrap, WrapSettingsDialog::kTopEdit));
        // All clicks go to one open dialog, so each starts from the state the last one left. Going
        // from 5319 to 5320 and 5321 also proves that greyed controls are enabled again.
        for (const Case& c : cases) {
            Button(wrap, c.button)->click();
            // The side choice and the left and right distances go together. The casts give the
            // list a single element type.
            for (int id : {5329, 5325, 5326, 5327, 5328, int(WrapSettingsDialog::kLeftLabel),
                           int(WrapSettingsDialog::kLeftEdit), int(WrapSettingsDialog::kRightLabel),
                           int(WrapSettingsDialog::kRightEdit)})
                EXPECT_EQ(Enabled(wrap, id), c.sides) << c.button << " " << id;
            for (int id : {int(WrapSettingsDialog::kTopLabel), int(WrapSettingsDialog::kTopEdit),
                           int(WrapSettingsDialog::kBottomLabel), int(WrapSettingsDialog::kBottomEdit)})
                EXPECT_EQ(Enabled(wrap, id), c.topAndBottom) << c.button << " " << id;
        }
        wrap.OnCancel();
    });
}
