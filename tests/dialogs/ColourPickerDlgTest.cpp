/*
 * Runs the colour picker dialog modally, with a script playing the user. Each test hands Script a
 * lambda and then builds a dialog and calls DoModal; the lambda works the controls and ends the
 * dialog with a click or a key. What happens inside is checked in the lambda or carried out
 * through captured variables, and the final colour and name are read from the dialog object after
 * DoModal returns. Options such as m_bShowName are set between construction and DoModal.
 */
#include "dialogs/ColourPickerTestSupport.h"

#include "attributes/LinkedColour.h"
#include "platform/gdi/CMYKColour.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/RegistrationColour.h"
#include "platform/ui/ColourCellButton.h"
#include "platform/ui/ColourPickerCtrl.h"
#include "platform/ui/ColourRGBSliderCtrl.h"
#include "platform/ui/WinHelp.h"
#include "support/VerifyRecorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSlider>

using namespace ColourPickerTest;
using Model = CColourPickerDlg::Model;

namespace {

// Gets the slider page whether or not it is the one showing. The cast gives null if that slot
// holds another kind of control.
OrvexUiGdi::ColourRGBSliderCtrl* RGBSliders(CColourPickerDlg& dialog)
{
    return dynamic_cast<OrvexUiGdi::ColourRGBSliderCtrl*>(dialog.GetModel(CColourPickerDlg::ModelRGBSliders));
}

} // namespace

// Adds nothing to its base; it gives these tests a suite name of their own.
class ColourPickerDlgTest : public ScriptedColourPicker {};

// The kind of colour passed in, not its value, decides the first page: RGB opens on the RGB
// sliders, while a linked colour opens on the triangle even though it refers to an RGB colour.
TEST_F(ColourPickerDlgTest, OpensOnTheModelOfTheColoursKind)
{
    struct Case {
        const char* what;
        // A function instead of a ready colour, because the dialog takes over a unique_ptr, which
        // cannot be copied out of a const table.
        std::function<std::unique_ptr<CColour>()> make;
        Model first;
    };
    const Case kCases[] = {
        {"no colour", [] { return std::unique_ptr<CColour>(); }, CColourPickerDlg::ModelRGBSliders},
        {"RGB", [] { return std::make_unique<CRGBColour>(RGB(1, 2, 3)); }, CColourPickerDlg::ModelRGBSliders},
        {"CMYK", [] { return std::make_unique<CCMYKColour>(0x10203040u); }, CColourPickerDlg::ModelCMYKSliders},
        {"registration", [] { return std::make_unique<CRegistrationColour>(); }, CColourPickerDlg::ModelRegistration},
        {"HSL", [] { return std::make_unique<CHSLColour>(10.0, 20.0, 30.0); }, CColourPickerDlg::ModelTriangle},
        {"linked", [] {
             const CRGBColour red(RGB(255, 0, 0));
             return std::make_unique<CLinkedColour>(&red);
         }, CColourPickerDlg::ModelTriangle},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // -1 is no valid list index, so the test also fails if the script never runs.
        int shown = -1;
        int listed = 0;
        Script([&](CColourPickerDlg& dialog) {
            auto* list = qobject_cast<QComboBox*>(dialog.GetDlgItem(CColourPickerDlg::kModelListId));
            ASSERT_TRUE(list);
            listed = list->count();
            shown = list->currentIndex();
            // The list position serves as the model number, so the entries have to stay in the
            // order of the Model values.
            EXPECT_EQ(dialog.GetCurrentModel(), dialog.GetModel(shown));
            EXPECT_FALSE(dialog.GetCurrentModel()->isHidden());
            Click(dialog, IDCANCEL);
        });
        CColourPickerDlg dialog(c.make());
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(listed, int(CColourPickerDlg::ModelCount));
        EXPECT_EQ(shown, int(c.first));
    }
}

TEST_F(ColourPickerDlgTest, WithoutAColourEditsOpaqueUnnamedWhite)
{
    Script([](CColourPickerDlg& dialog) { Click(dialog, IDOK); });
    // The braces matter: with parentheses in their place, the line would declare a function
    // instead of creating a dialog.
    CColourPickerDlg dialog(std::unique_ptr<CColour>{});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const auto* white = dynamic_cast<const CRGBColour*>(dialog.GetColour());
    ASSERT_TRUE(white);
    EXPECT_EQ(white->GetRGB(), RGB(255, 255, 255));
    EXPECT_EQ(white->GetAlpha(), 255);
    EXPECT_TRUE(white->GetName().isEmpty());
}

TEST_F(ColourPickerDlgTest, TheModelListNamesEachModel)
{
    QStringList names;
    Script([&names](CColourPickerDlg& dialog) {
        auto* list = qobject_cast<QComboBox*>(dialog.GetDlgItem(CColourPickerDlg::kModelListId));
        // The null check sits in the loop condition so that a missing list skips the loop and the
        // script still reaches Cancel, which ends the dialog.
        for (int i = 0; list && i < list->count(); ++i)
            names << list->itemText(i);
        Click(dialog, IDCANCEL);
    });
    CColourPickerDlg dialog(RGB(0, 0, 0), nullptr);
    dialog.DoModal();
    EXPECT_EQ(names, (QStringList{"Colour Wheel", "Colour Box", "HSL Sliders", "RGB Sliders", "RGB Sliders (Hex)",
                                  "CMYK Sliders", "Palettes", "Registration Colour"}));
}

// Covers what becomes of the name at OK: a typed name is taken over, while an emptied field falls
// back to the name the colour came with, so "" gives Rose again.
TEST_F(ColourPickerDlgTest, OkReturnsTheEditedColourUnderTheNameRule)
{
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case kCases[] = {{"", "Rose"}, {"Dusk", "Dusk"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        Script([&c](CColourPickerDlg& dialog) {
            EXPECT_EQ(dialog.GetDlgItemText(CColourPickerDlg::kNameId), QStringLiteral("Rose"));
            // Channel 2 is blue, so red 255, 0, 0 becomes 255, 0, 200. The colour edit and the
            // typed name must both arrive.
            RGBSliders(dialog)->SetChannelValue(2, 200);
            dialog.SetDlgItemText(CColourPickerDlg::kNameId, QString::fromLatin1(c.typed));
            Click(dialog, IDOK);
        });
        CColourPickerDlg dialog(std::make_unique<CRGBColour>(RGB(255, 0, 0), QStringLiteral("Rose")));
        dialog.m_bShowName = true;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        ASSERT_TRUE(dialog.GetColour());
        EXPECT_EQ(dialog.GetColour()->GetRGB(), RGB(255, 0, 200));
        EXPECT_EQ(dialog.GetColour()->GetName(), QLatin1String(c.expected));
        EXPECT_EQ(dialog.m_strName, QLatin1String(c.expected));
    }
}

// Picks the same palette cell with m_bFollowName on and off. The colour changes both times; the
// name changes to Navy only with it on.
TEST_F(ColourPickerDlgTest, APickedPaletteColourReplacesTheNameOnlyWhenFollowingNames)
{
    for (const bool follow : {true, false}) {
        SCOPED_TRACE(follow);
        QString shownName;
        Script([&shownName](CColourPickerDlg& dialog) {
            ChooseModel(dialog, CColourPickerDlg::ModelPalette);
            auto* palette = dynamic_cast<CColourPaletteCtrl*>(dialog.GetCurrentModel());
            ASSERT_TRUE(palette);
            // The two cells come from the fixture's palette; the test stops if there are not two,
            // as cell 0 must be the navy one.
            ASSERT_EQ(palette->GetCellCount(), 2);
            palette->ClickCell(0);
            shownName = dialog.GetDlgItemText(CColourPickerDlg::kNameId);
            Click(dialog, IDOK);
        });
        CColourPickerDlg dialog(std::make_unique<CRGBColour>(RGB(255, 0, 0), QStringLiteral("Rose")));
        dialog.m_bShowName = true;
        dialog.m_bFollowName = follow;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shownName, follow ? QStringLiteral("Navy") : QStringLiteral("Rose"));
        EXPECT_EQ(dialog.GetColour()->GetRGB(), RGB(0, 0, 128));
        EXPECT_EQ(dialog.GetColour()->GetName(), shownName);
    }
}

// Both ways out must give the same result, so they run through one body. The name is typed first,
// to prove that it is thrown away and reaches neither m_strName nor the colour.
TEST_F(ColourPickerDlgTest, CancelAndEscapeEndWithCancelAndTheNameUntouched)
{
    const std::function<void(CColourPickerDlg&)> kEndings[] = {
        [](CColourPickerDlg& dialog) { Click(dialog, IDCANCEL); },
        [](CColourPickerDlg& dialog) {
            // Sent to the dialog's window itself, so the result does not depend on which control
            // has the focus.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog.GetDialogWindow(), &escape);
        },
    };
    for (const auto& ending : kEndings) {
        Script([&ending](CColourPickerDlg& dialog) {
            dialog.SetDlgItemText(CColourPickerDlg::kNameId, QStringLiteral("Typed"));
            ending(dialog);
        });
        CColourPickerDlg dialog(std::make_unique<CRGBColour>(RGB(1, 2, 3), QStringLiteral("Rose")));
        dialog.m_bShowName = true;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_strName, QStringLiteral("Rose"));
        EXPECT_EQ(dialog.GetColour()->GetName(), QStringLiteral("Rose"));
    }
}

// While the slider is held, the swatch previews the value, but the dialog's colour waits for the
// release.
TEST_F(ColourPickerDlgTest, DuringADragOnlyTheSwatchFollows)
{
    Script([](CColourPickerDlg& dialog) {
        auto* red = RGBSliders(dialog)->findChildren<QSlider*>().value(0);
        ASSERT_TRUE(red);
        // Marks the slider as held, as a mouse press would; without it, setValue would not count
        // as part of a drag.
        red->setSliderDown(true);
        red->setValue(100);
        EXPECT_EQ(dialog.GetColour()->GetRGB(), RGB(0, 0, 0));
        EXPECT_EQ(dialog.GetSwatch()->GetColour()->GetRGB(), RGB(100, 0, 0));
        // Moves once more before letting go, so the colour must take the last value, 120, and not
        // the 100 that was previewed earlier.
        red->setValue(120);
        red->setSliderDown(false);
        EXPECT_EQ(dialog.GetColour()->GetRGB(), RGB(120, 0, 0));
        EXPECT_EQ(dialog.GetSwatch()->GetColour()->GetRGB(), RGB(120, 0, 0));
        Click(dialog, IDOK);
    });
    CColourPickerDlg dialog(RGB(0, 0, 0), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(ColourPickerDlgTest, ALinkedColourStaysLinkedThroughEditsWhileTheBoxIsChecked)
{
    const CRGBColour sky(RGB(100, 150, 250), QStringLiteral("Sky"));
    Script([](CColourPickerDlg& dialog) {
        // The box is hidden because m_bShowLinked is left unset, yet it is still checked, and its
        // state goes on deciding whether the result stays linked.
        EXPECT_TRUE(dialog.GetDlgItem(CColourPickerDlg::kLinkedId)->isHidden());
        EXPECT_EQ(dialog.IsDlgButtonChecked(CColourPickerDlg::kLinkedId), 1u);
        // A linked colour opens on another page, so the RGB sliders have to be brought up before
        // they are used.
        ChooseModel(dialog, CColourPickerDlg::ModelRGBSliders);
        RGBSliders(dialog)->SetChannelValue(0, 10);
        RGBSliders(dialog)->SetChannelValue(1, 20);
        Click(dialog, IDOK);
    });
    CColourPickerDlg dialog(std::make_unique<CLinkedColour>(&sky));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const auto* linked = dynamic_cast<const CLinkedColour*>(dialog.GetColour());
    ASSERT_TRUE(linked);
    ASSERT_TRUE(linked->GetReferenceColour());
    // Two channels were set one after the other and blue was never touched, so 100, 150, 250 ends
    // as 10, 20, 250. The second edit must build on the first.
    EXPECT_EQ(linked->GetReferenceColour()->GetRGB(), RGB(10, 20, 250));
}

// Clicks the box on and off again. Wrapping and unwrapping must lose neither the value nor the
// name.
TEST_F(ColourPickerDlgTest, TheLinkedBoxWrapsAndUnwrapsTheColour)
{
    bool wrapped = false;
    Script([&wrapped](CColourPickerDlg& dialog) {
        Click(dialog, CColourPickerDlg::kLinkedId);
        // Noted while the dialog is open, because the second click undoes the wrapping before OK.
        wrapped = dynamic_cast<const CLinkedColour*>(dialog.GetColour()) != nullptr;
        Click(dialog, CColourPickerDlg::kLinkedId);
        Click(dialog, IDOK);
    });
    CColourPickerDlg dialog(std::make_unique<CRGBColour>(RGB(9, 8, 7), QStringLiteral("Moss")));
    dialog.m_bShowLinked = true;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(wrapped);
    const auto* plain = dynamic_cast<const CRGBColour*>(dialog.GetColour());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetRGB(), RGB(9, 8, 7));
    EXPECT_EQ(plain->GetName(), QStringLiteral("Moss"));
}

// The argument of OnColourPicked tells whether tracking has ended. Until then the dialog's colour
// and swatch follow the screen while the page keeps 200, 0, 0, unlike a slider drag, where the
// dialog's colour waits.
TEST_F(ColourPickerDlgTest, APickReachesTheModelOnlyWhenTrackingEnds)
{
    Script([](CColourPickerDlg& dialog) {
        OrvexUiGdi::CColourPickerCtrl* picker = dialog.GetPicker();
        ASSERT_TRUE(picker);
        // The picker must hold the new colour before the notification, which is when the dialog
        // takes it.
        picker->SetNewColour(std::make_unique<CRGBColour>(RGB(1, 2, 3)));
        picker->OnColourPicked(false);
        EXPECT_EQ(dialog.GetColour()->GetRGB(), RGB(1, 2, 3));
        EXPECT_EQ(dialog.GetSwatch()->GetColour()->GetRGB(), RGB(1, 2, 3));
        EXPECT_EQ(dialog.GetCurrentModel()->GetColour()->GetRGB(), RGB(200, 0, 0));
        EXPECT_TRUE(dialog.GetDlgItemText(CColourPickerDlg::kNameId).isEmpty()) << "a screen colour has no name";

        picker->SetNewColour(std::make_unique<CRGBColour>(RGB(4, 5, 6)));
        picker->OnColourPicked(true);
        EXPECT_EQ(dialog.GetCurrentModel()->GetColour()->GetRGB(), RGB(4, 5, 6));
        Click(dialog, IDOK);
    });
    CColourPickerDlg dialog(std::make_unique<CRGBColour>(RGB(200, 0, 0), QStringLiteral("Red")));
    dialog.m_bShowName = true;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColour()->GetRGB(), RGB(4, 5, 6));
}

// Choosing the page is enough to change the colour; nothing on it has to be clicked before OK.
TEST_F(ColourPickerDlgTest, TheRegistrationPageMakesTheRegistrationColour)
{
    Script([](CColourPickerDlg& dialog) {
        ChooseModel(dialog, CColourPickerDlg::ModelRegistration);
        Click(dialog, IDOK);
    });
    CColourPickerDlg dialog(RGB(10, 20, 30), nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.GetColour()->IsRegistration());
}

TEST_F(ColourPickerDlgTest, HelpAsksForItsContext)
{
    std::vector<std::pair<DWORD, UINT>> asked;
    // Replaces the process-wide help handler with one that records its arguments. It refers to
    // asked, so the previous handler has to be put back before the test returns.
    const OCHelpHandler previous = OCSetHelpHandler([&asked](DWORD data, UINT command) { asked.emplace_back(data, command); });
    Script([](CColourPickerDlg& dialog) {
        Click(dialog, CColourPickerDlg::kHelpId);
        Click(dialog, IDCANCEL);
    });
    CColourPickerDlg dialog(RGB(0, 0, 0), nullptr);
    dialog.DoModal();
    OCSetHelpHandler(previous);
    // Comparing the whole list also proves that a single click asks for help once.
    EXPECT_EQ(asked, (std::vector<std::pair<DWORD, UINT>>{{186u, HELP_CONTEXT}}));
}

// Visits each model in turn with both optional controls showing, so that converting the CMYK
// colour from page to page is covered too.
TEST_F(ColourPickerDlgTest, ARunEndsWithoutFailedChecks)
{
    // Created before the dialog, so it also records checks that fail while the dialog is being
    // built.
    VerifyRecorder failures;
    Script([](CColourPickerDlg& dialog) {
        for (int model = 0; model < CColourPickerDlg::ModelCount; ++model)
            ChooseModel(dialog, model);
        Click(dialog, IDOK);
    });
    CColourPickerDlg dialog(std::make_unique<CCMYKColour>(0x00FF0000u, QStringLiteral("Magenta")));
    dialog.m_bShowName = true;
    dialog.m_bShowLinked = true;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(failures.Count(), 0) << (failures.failures.empty() ? "" : failures.failures.front());
}

// Sends Tab, Tab and Shift+Tab from the first slider and records where the focus lands each time.
TEST_F(ColourPickerDlgTest, TabMovesBetweenTheModelsOwnFieldsFirst)
{
    std::vector<QWidget*> focused;
    Script([&focused](CColourPickerDlg& dialog) {
        QDialog* window = dialog.GetDialogWindow();
        window->show();
        // Keyboard focus belongs to the active window, so the dialog is shown and activated before
        // a slider asks for it.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        const QList<QSlider*> sliders = RGBSliders(dialog)->findChildren<QSlider*>();
        ASSERT_EQ(sliders.size(), 3);
        sliders[0]->setFocus();
        for (const auto modifiers : {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier}) {
            // Qt reports Shift+Tab as Key_Backtab, so going back needs a different key as well as
            // the modifier.
            QKeyEvent tab(QEvent::KeyPress, modifiers == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            // The focus widget is looked up for each key, because the one before has just moved
            // it.
            QApplication::sendEvent(QApplication::focusWidget(), &tab);
            focused.push_back(QApplication::focusWidget());
        }
        // Stored as a fourth entry so that it can be compared after the dialog has ended. From
        // there on the pointers are just compared, not followed.
        focused.push_back(sliders[1]);
        Click(dialog, IDCANCEL);
    });
    CColourPickerDlg dialog(RGB(0, 0, 0), nullptr);
    dialog.DoModal();
    // Guards the indexes below: a script that stopped early would leave fewer entries.
    ASSERT_EQ(focused.size(), 4u);
    // From the first slider: its field, the second slider, and back to the field.
    EXPECT_EQ(focused[1], focused[3]);
    EXPECT_NE(focused[0], focused[1]);
    EXPECT_EQ(focused[2], focused[0]);
}
