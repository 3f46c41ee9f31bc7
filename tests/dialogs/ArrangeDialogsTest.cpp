// The arrange and transform dialogs run with typed fields: what they take, what they refuse and which fields
// they make available.
#include "dialogs/AlignDlg.h"
#include "dialogs/AlphaPane.h"
#include "dialogs/ReplicateDlg.h"
#include "dialogs/RotationDlg.h"
#include "dialogs/SizeDlg.h"
#include "dialogs/TransformDlg.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/InchUnits.h"

#include <QDialog>
#include <QImage>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace arrangedialogs_test {

// Lengths are held in 1/72000 inch, so 2.54 cm typed into a field must give exactly this value.
constexpr int kInch = 72000;

// Shared steps for driving a dialog without a person. Everything goes through the modal hook,
// which runs while DoModal is under way, when the controls exist.
class ArrangeDialogs : public InchUnitsFixture {
protected:
    // Runs dialog: the user types texts (by control id), then presses OK. A refused OK leaves the dialog open,
    // and the responder then cancels it. Returns DoModal's answer.
    int runTyping(CDialog& dialog, const std::map<int, QString>& texts,
                  const std::function<void(CDialog&)>& before = {})
    {
        // The hook is one setting for all dialogs, so the former one is kept and put back after
        // DoModal. The optional before step runs ahead of the typing, so it sees the dialog as it
        // opened and can switch on fields that are typed into afterwards.
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& running) {
            if (before)
                before(running);
            for (const auto& [id, text] : texts) {
                auto* edit = qobject_cast<QLineEdit*>(running.GetDlgItem(id));
                // A failed ASSERT leaves only this hook function, so OK is then not pressed.
                ASSERT_NE(edit, nullptr) << id;
                edit->setText(text);
            }
            running.OnOK();
        });
        const int result = dialog.DoModal();
        CDialog::SetModalHook(previous);
        return result;
    }

    static bool enabled(CDialog& dialog, int id)
    {
        const QWidget* control = dialog.GetDlgItem(id);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. A missing
        // control is reported here and then counts as disabled.
        EXPECT_NE(control, nullptr) << id;
        return control && control->isEnabled();
    }
    static void click(CDialog& dialog, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        // A click through the button behaves like the user's: it toggles a check box and has no
        // effect on a disabled button.
        button->click();
    }
};

TEST_F(ArrangeDialogs, TransformTakesScalesWithinTwoHundredPercentEitherWayButNotZero)
{
    // The stored value is compared only for rows that are taken. A null message in a refused row
    // means its wording is not checked, though something must still have been asked.
    struct Case {
        const char* scale;
        bool taken;
        float stored;
        const char* message;
    };
    // The limits of 200 percent are themselves allowed on both sides, and a negative scale is
    // stored as a negative factor, -200 as -2.0. The percent sign may be typed or left out.
    const Case cases[] = {
        {"-200", true, -2.0f, nullptr},
        {"200 %", true, 2.0f, nullptr},
        {"50", true, 0.5f, nullptr},
        {"0", false, 1.0f, "Cannot enter 0% scale"},
        {"201", false, 1.0f, "Please enter a number between"},
        {"-201", false, 1.0f, nullptr},
        {"big", false, 1.0f, "Please enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // A refused row uses both answers, IDOK for the message and IDCANCEL for the dialog still
        // open after it. A row that is taken asks nothing.
        OCScopedResponder responder({IDOK, IDCANCEL});
        CTransformDlg dialog;
        const int result = runTyping(dialog, {{CTransformDlg::kScaleId, QString::fromLatin1(c.scale)}});
        EXPECT_EQ(result, c.taken ? IDOK : IDCANCEL);
        if (c.taken)
            EXPECT_EQ(dialog.m_scale, c.stored);
        if (c.taken) {
            EXPECT_TRUE(responder->Asked().empty());
            continue;
        }
        ASSERT_FALSE(responder->Asked().empty());
        if (c.message)
            EXPECT_TRUE(responder->Asked()[0].text.startsWith(QString::fromLatin1(c.message)))
                << responder->Asked()[0].text.toStdString();
    }
}

// Each dialog's hint shows its whole text: a hint longer than its place grows, and OK and Cancel move down
// with it inside the dialog.
TEST_F(ArrangeDialogs, HintsShowTheirWholeText)
{
    // The dialogs are of different classes, so each row carries a function that makes a new one
    // behind the common base pointer.
    const struct {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
        int hintId;
    } kCases[] = {
        {"transform", [] { return std::make_unique<CTransformDlg>(); }, CTransformDlg::kHintId},
        {"replicate", [] { return std::make_unique<CReplicateDlg>(); }, CReplicateDlg::kHintId},
    };
    OCScopedResponder responder;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CDialog> dialog = c.make();
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& running) {
            const auto* hint = qobject_cast<QLabel*>(running.GetDlgItem(c.hintId));
            ASSERT_NE(hint, nullptr);
            // heightForWidth gives the height the wrapped text needs at the label's present width,
            // so text that is cut off fails here.
            EXPECT_LE(hint->heightForWidth(hint->width()), hint->height());
            const QWidget* ok = running.GetDlgItem(IDOK);
            ASSERT_NE(ok, nullptr);
            EXPECT_GT(ok->y(), hint->geometry().bottom());
            // OK must lie below the hint and still end within the window, so a grown hint has to
            // make the dialog taller as well.
            EXPECT_LE(ok->geometry().bottom(), running.GetDialogWindow()->height());
            running.OnCancel();
        });
        dialog->DoModal();
        CDialog::SetModalHook(previous);
    }
}

TEST_F(ArrangeDialogs, TransformWithoutCopiesDisablesTheCopiesFieldsButNotItsCheckBox)
{
    const int copyFields[] = {CTransformDlg::kCopiesId, CTransformDlg::kXOffsetId, CTransformDlg::kYOffsetId,
                              CTransformDlg::kCopiesGroupId};
    OCScopedResponder responder;
    CTransformDlg dialog;
    // The members are set before the dialog runs, so the fields open with three copies and an
    // offset of one inch.
    dialog.m_copies = 3;
    dialog.m_offsetX = kInch;
    runTyping(dialog, {}, [&](CDialog& running) {
        for (const int id : copyFields)
            EXPECT_TRUE(enabled(running, id)) << id;
        // The box is ticked when the dialog opens, which is why the fields were enabled above.
        // This click clears it.
        click(running, CTransformDlg::kApplyToCopiesId);
        for (const int id : copyFields)
            EXPECT_FALSE(enabled(running, id)) << id;
        // The box itself stays available, otherwise the copies could not be switched on again.
        // Rotation and scale do not depend on it.
        EXPECT_TRUE(enabled(running, CTransformDlg::kApplyToCopiesId));
        EXPECT_TRUE(enabled(running, CTransformDlg::kRotationId));
        EXPECT_TRUE(enabled(running, CTransformDlg::kScaleId));
        // The copies' labels go with their fields.
        const QWidget* copies = running.GetDlgItem(CTransformDlg::kCopiesId);
        // The labels are found by object name among the widgets that share the field's parent.
        for (const QWidget* sibling : copies->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (sibling->objectName() == QLatin1String("copiesLabel"))
                EXPECT_FALSE(sibling->isEnabled());
    });
    EXPECT_EQ(dialog.m_applyToCopies, 0);
    // Values of the disabled fields are kept as they were.
    EXPECT_EQ(dialog.m_copies, 3);
    EXPECT_EQ(dialog.m_offsetX, kInch);
}

TEST_F(ArrangeDialogs, FieldsReadTheirUnitsAndRefuseValuesOutsideTheirRanges)
{
    // One row describes a field in one of three dialogs: how to make the dialog, which control to
    // type into and how to read the resulting member through the base class.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
        int id;
        const char* text;
        bool taken;
        std::function<int(CDialog&)> value;
        int expected;   // when taken
    };
    const auto rotation = [] { return std::make_unique<CRotationDlg>(); };
    // The cast is to a reference, so a row that pairs a reader with the wrong dialog throws
    // instead of reading a wrong member.
    const auto angle = [](CDialog& d) { return dynamic_cast<CRotationDlg&>(d).m_angle; };
    const auto replicate = [] { return std::make_unique<CReplicateDlg>(); };
    const auto columns = [](CDialog& d) { return dynamic_cast<CReplicateDlg&>(d).m_columns; };
    const auto gapX = [](CDialog& d) { return dynamic_cast<CReplicateDlg&>(d).m_gapX; };
    const auto transform = [] { return std::make_unique<CTransformDlg>(); };
    const auto offsetY = [](CDialog& d) { return dynamic_cast<CTransformDlg&>(d).m_offsetY; };
    // Each range is tried at its edge and just past it. Angles are kept in hundredths of a degree,
    // so 359.99 gives 35999 while 360 is refused. Columns run from 1 to 100. Lengths without a
    // unit are read as inches and may reach 23 either way, so -23 gives -1656000, while 24 and
    // 23.1 are refused.
    const Case cases[] = {
        {"rotation 359.99", rotation, CRotationDlg::kAngle, "359.99", true, angle, 35999},
        {"rotation 0", rotation, CRotationDlg::kAngle, "0", true, angle, 0},
        {"rotation 360", rotation, CRotationDlg::kAngle, "360", false, angle, 0},
        {"rotation -1", rotation, CRotationDlg::kAngle, "-1", false, angle, 0},
        {"columns 100", replicate, CReplicateDlg::kColumnsId, "100", true, columns, 100},
        {"columns 101", replicate, CReplicateDlg::kColumnsId, "101", false, columns, 2},
        {"columns 0", replicate, CReplicateDlg::kColumnsId, "0", false, columns, 2},
        {"spacing in cm", replicate, CReplicateDlg::kXSpacingId, "2.54 cm", true, gapX, kInch},
        {"spacing 23 in", replicate, CReplicateDlg::kXSpacingId, "-23", true, gapX, -23 * kInch},
        {"spacing 24 in", replicate, CReplicateDlg::kXSpacingId, "24", false, gapX, 0},
        {"offset 23 in", transform, CTransformDlg::kYOffsetId, "23", true, offsetY, 23 * kInch},
        {"offset 23.1 in", transform, CTransformDlg::kYOffsetId, "23.1", false, offsetY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OCScopedResponder responder({IDOK, IDCANCEL});
        const std::unique_ptr<CDialog> dialog = c.make();
        EXPECT_EQ(runTyping(*dialog, {{c.id, QString::fromLatin1(c.text)}}), c.taken ? IDOK : IDCANCEL);
        // The value is read after the dialog has closed, since OK is what carries the field over
        // into the member.
        if (c.taken)
            EXPECT_EQ(c.value(*dialog), c.expected);
        if (!c.taken) {
            ASSERT_FALSE(responder->Asked().empty());
            EXPECT_TRUE(responder->Asked()[0].text.startsWith(QLatin1String("Please enter a number between")))
                << responder->Asked()[0].text.toStdString();
        }
    }
}

TEST_F(ArrangeDialogs, AlignGivesNoCodesUntilAChoiceAndItsGapsOnlyForEndToEnd)
{
    OCScopedResponder responder;
    // OK without any choice is accepted and gives code 0 in both directions, which stands for no
    // alignment.
    CAlignDlg untouched;
    EXPECT_EQ(runTyping(untouched, {}), IDOK);
    EXPECT_EQ(untouched.GetHorizontalCode(), 0);
    EXPECT_EQ(untouched.GetVerticalCode(), 0);

    CAlignDlg dialog;
    // The clicks in the before step come first, so the horizontal gap is already enabled when 0.5
    // is typed into it.
    const int result = runTyping(dialog, {{CAlignDlg::kHorizontalGap, QStringLiteral("0.5")}}, [&](CDialog& running) {
        EXPECT_FALSE(enabled(running, CAlignDlg::kHorizontalGap));
        EXPECT_FALSE(enabled(running, CAlignDlg::kVerticalGapLabel));
        click(running, CAlignDlg::kLeftToRight);
        EXPECT_TRUE(enabled(running, CAlignDlg::kHorizontalGap));
        EXPECT_TRUE(enabled(running, CAlignDlg::kHorizontalGapLabel));
        // The two directions are independent: choosing left to right does not open the vertical
        // gap.
        EXPECT_FALSE(enabled(running, CAlignDlg::kVerticalGap));
        // An ordinary vertical choice leaves the vertical gap disabled. The click on top to bottom
        // then takes its place, and only that last choice shows in the vertical code, 7.
        click(running, CAlignDlg::kFirstVertical + 2);   // Bottom
        EXPECT_FALSE(enabled(running, CAlignDlg::kVerticalGap));
        click(running, CAlignDlg::kTopToBottom);
        EXPECT_TRUE(enabled(running, CAlignDlg::kVerticalGap));
        // Every choice has its icon pane beside it.
        for (const int pane : {4464, 4465, 4466, 4467, 4468, 4469, 4470, 4471, 4472, 4490})
            EXPECT_NE(running.GetDlgItem(pane), nullptr) << pane;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetHorizontalCode(), 8);
    EXPECT_EQ(dialog.GetVerticalCode(), 7);
    // The typed 0.5 is read in inches and gives 36000.
    EXPECT_EQ(dialog.m_gapX, kInch / 2);
}

TEST_F(ArrangeDialogs, AlignOfOneObjectIsToThePageAndOffersNoSpacing)
{
    OCScopedResponder responder;
    CAlignDlg dialog;
    // Both members are set before the dialog runs, because the state of its controls is worked out
    // from them.
    dialog.m_singleObject = 1;
    dialog.m_includePage = 1;
    runTyping(dialog, {}, [&](CDialog& running) {
        // The box shows as ticked but is among the disabled controls below, so the user cannot
        // clear it.
        EXPECT_EQ(running.IsDlgButtonChecked(CAlignDlg::kIncludePage), 1u);
        // Spacing needs more than one object, so both end-to-end choices are disabled, and icon
        // panes go with them. The plain alignments in the second list stay open.
        for (const int id : {CAlignDlg::kIncludePage, CAlignDlg::kTopToBottom, CAlignDlg::kLeftToRight, 3292, 3297,
                             4467, 4468, 4472, 4490})
            EXPECT_FALSE(enabled(running, id)) << id;
        for (const int id : {3289, 3290, 3291, 3294, 3295, 3296, 4464, 4469})
            EXPECT_TRUE(enabled(running, id)) << id;
    });
    // A disabled box must still keep its value through OK.
    EXPECT_EQ(dialog.m_includePage, 1);
}

TEST_F(ArrangeDialogs, SizeAndTransformKeepWhatWasChosen)
{
    OCScopedResponder responder;
    CSizeDlg size;
    // Only the height is unticked, so the width keeps the value 1 it started with, which shows
    // that the two boxes are read separately.
    runTyping(size, {}, [](CDialog& running) { running.CheckDlgButton(CSizeDlg::kVertical, 0); });
    EXPECT_EQ(size.m_sameWidth, 1);
    EXPECT_EQ(size.m_sameHeight, 0);

    CTransformDlg transform;
    // Three fields are typed in one run, each with its own conversion: 45 degrees become 4500
    // hundredths, 4 stays a count and 2.54cm becomes 72000. The copies box is not touched and
    // remains on.
    EXPECT_EQ(runTyping(transform, {{CTransformDlg::kRotationId, QStringLiteral("45")},
                                    {CTransformDlg::kCopiesId, QStringLiteral("4")},
                                    {CTransformDlg::kXOffsetId, QStringLiteral("2.54cm")}}),
              IDOK);
    EXPECT_EQ(transform.m_rotation, 4500);
    EXPECT_EQ(transform.m_copies, 4);
    EXPECT_EQ(transform.m_offsetX, kInch);
    EXPECT_EQ(transform.m_applyToCopies, 1);
}

// A disabled icon pane fades its picture over the face: where the picture is transparent only the face shows,
// and the picture itself shows faintly in grey.
TEST(AlphaPane, DisabledItFadesThePictureAndKeepsTheFaceAroundIt)
{
    // The strip has room for two cells of 10 pixels. Only the first holds anything, a red square
    // over pixels 3 to 6 each way, and the rest is transparent.
    QImage strip(20, 10, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x)
            strip.setPixelColor(x, y, Qt::red);
    CAlphaPane pane;
    pane.resize(12, 12);
    pane.SetStrip(strip, 10, 0);
    // The pane is disabled before it is grabbed, since the grab draws it in the state it has at
    // that moment.
    pane.setEnabled(false);
    const QImage shown = pane.grab().toImage();
    const QColor face = pane.palette().button().color();
    // Pixel (2, 2) lies outside the red square and (6, 6) inside it, whether the 10 pixel cell
    // starts at the pane's corner or is centred one pixel in.
    const QColor corner = shown.pixelColor(2, 2);
    // An exact match is asked for, so a fade that also tinted the transparent part would fail.
    EXPECT_EQ(corner, face) << corner.name().toStdString();
    const QColor picture = shown.pixelColor(6, 6);
    // The picture must still differ from the face, so fading it away completely would fail too.
    EXPECT_NE(picture, face);
    EXPECT_EQ(picture.red(), picture.green()) << "grey, not red";
}

} // namespace arrangedialogs_test
