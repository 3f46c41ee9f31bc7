// The Ease of Use, Grid and Guides and Auto Update pages of the Options dialog: what they show of the stored
// values, what OK writes back, and the grid colour buttons' flyout. The file sorts after OptionsManagerTest,
// whose first test needs the first Options dialog of the process.
#include "dialogs/OptionsManager.h"
#include "dialogs/PreferencesPages.h"
#include "document/DrawingScale.h"
#include "document/Misc.h"
#include "document/Preferences.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/OUIColourButton.h"
#include "platform/ui/OUISpinButtonBuddy.h"
#include "render/SnapGrid.h"
#include "support/InchUnits.h"
#include "support/ProjectViewFixture.h"
#include "OptionsDialogRun.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>

using projectview_test::ProjectView;

namespace {

// The preferences these tests change, put back afterwards.
struct SavedEaseAndGrid {
    // Has to be constructed before the test changes anything; the two auto update values come from
    // CMisc, the rest from CPreferences.
    SavedEaseAndGrid()
    {
        const CPreferences* p = CPreferences::Instance();
        nodeSize = p->GetNodeSize();
        feedbackSize = p->GetFeedbackSize();
        recentFiles = p->GetRecentFilesOnMenu();
        guidesColour = p->GetGuidesColour();
        gridEnabled = p->GetGridEnabled();
        autoUpdate = CMisc::Instance()->GetAutoUpdateEnabled();
        interval = CMisc::Instance()->GetAutoUpdateInterval();
    }
    // Puts the values back however the test ends, a failed ASSERT included.
    ~SavedEaseAndGrid()
    {
        CPreferences* p = CPreferences::Instance();
        p->SetNodeSize(nodeSize);
        p->SetFeedbackSize(feedbackSize);
        p->SetRecentFilesOnMenu(recentFiles);
        p->SetGuidesColour(guidesColour);
        p->SetGridEnabled(gridEnabled);
        CMisc::Instance()->SetAutoUpdateEnabled(autoUpdate);
        CMisc::Instance()->SetAutoUpdateInterval(interval);
        // Both hooks are global and may refer to locals of the test that set them, so they are
        // cleared along with the values.
        OptionsManager::SetFrameHooks({});
        OUIFlyout::SetTrackHook({});
    }
    // The guides colour is a COLORREF kept as an int, which is why the tests cast it on the way in
    // and out.
    int nodeSize, feedbackSize, recentFiles, guidesColour;
    bool gridEnabled, autoUpdate;
    int interval;
};

using OptionsPreferencePagesTest = InchUnitsFixture;

} // namespace

// Goes from stored size to list entry, then from list entry to stored size, and last checks when
// the recent file list is rebuilt and which count is refused.
TEST_F(OptionsPreferencePagesTest, EaseOfUseShowsStoredSizesInItsListsAndWritesThemBack)
{
    SavedEaseAndGrid saved;
    struct Case {
        int nodeSize;
        int shownIndex;
    };
    // Sizes outside the list show as its nearest entry.
    const Case cases[] = {{4, 0}, {6, 0}, {10, 2}, {12, 3}, {20, 3}};
    ProjectView project;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeSize);
        CPreferences::Instance()->SetNodeSize(c.nodeSize);
        options_test::RunOptions(project, OptionsManager::kEaseOfUsePage, [&](OptionsManager& options) {
            auto* nodes = options_test::PageControl<QComboBox>(options, OptionsManager::kEaseOfUsePage, CEaseOfUsePg::kNodeSizeId);
            ASSERT_TRUE(nodes);
            EXPECT_EQ(nodes->currentIndex(), c.shownIndex);
            EXPECT_EQ(nodes->count(), 4);
            // Cancelled, so that the nearest entry shown for an unlisted size is not written back
            // in its place.
            options.OnCancel();
        });
    }

    // Counts the calls that ask the main window to rebuild its recent file list; declared outside
    // the runs so that it adds up over all of them.
    int rebuilt = 0;
    OptionsManager::FrameHooks hooks;
    hooks.rebuildRecentFileList = [&rebuilt] { ++rebuilt; };
    OptionsManager::SetFrameHooks(hooks);
    // Starts away from the 9 typed below, since the rebuild is expected for a changed count.
    CPreferences::Instance()->SetRecentFilesOnMenu(5);
    const int result = options_test::RunOptions(project, OptionsManager::kEaseOfUsePage, [](OptionsManager& options) {
        options_test::PageControl<QComboBox>(options, OptionsManager::kEaseOfUsePage, CEaseOfUsePg::kNodeSizeId)->setCurrentIndex(2);
        options_test::PageControl<QComboBox>(options, OptionsManager::kEaseOfUsePage, CEaseOfUsePg::kFeedbackSizeId)->setCurrentIndex(3);
        options_test::PageControl<QLineEdit>(options, OptionsManager::kEaseOfUsePage, CEaseOfUsePg::kRecentFilesId)
            ->setText(QStringLiteral("9"));
        options.OnOK();
    });
    ASSERT_EQ(result, IDOK);
    // Entry 2 of the node list is 10, matching the cases above; entry 3 of the feedback list is
    // 15. The lists hold sizes, and the preferences get the size and not the index.
    EXPECT_EQ(CPreferences::Instance()->GetNodeSize(), 10);
    EXPECT_EQ(CPreferences::Instance()->GetFeedbackSize(), 15);
    EXPECT_EQ(CPreferences::Instance()->GetRecentFilesOnMenu(), 9);
    EXPECT_EQ(rebuilt, 1);

    // OK with the count unchanged leaves the list alone; 17 files are refused.
    options_test::RunOptions(project, OptionsManager::kEaseOfUsePage, [](OptionsManager& options) { options.OnOK(); });
    // Still 1: the count stayed at 9, so this OK asked for no rebuild.
    EXPECT_EQ(rebuilt, 1);
    // Answers the one message that 17 brings up. OK then leaves the dialog open, so Cancel has to
    // end it and the result is IDCANCEL.
    OCScopedResponder responder{IDOK};
    const int refused = options_test::RunOptions(project, OptionsManager::kEaseOfUsePage, [](OptionsManager& options) {
        options_test::PageControl<QLineEdit>(options, OptionsManager::kEaseOfUsePage, CEaseOfUsePg::kRecentFilesId)
            ->setText(QStringLiteral("17"));
        options.OnOK();
        options.OnCancel();
    });
    EXPECT_EQ(refused, IDCANCEL);
    EXPECT_EQ(CPreferences::Instance()->GetRecentFilesOnMenu(), 9);
}

// The grid stores the gap between lines while the page shows lines per unit, so the value is
// inverted on the way in and again on the way out.
TEST_F(OptionsPreferencePagesTest, GridSpacingShowsAsLinesPerPageUnitAndOkWritesTheGrid)
{
    SavedEaseAndGrid saved;
    ProjectView project;
    project.doc.GetDrawingScale()->SetUnit(OCUnit::kCentimetres);
    // One centimetre in the internal units that the gaps are stored in, so the expected values
    // follow from the conversion and not from a fixed number.
    const double centimetre = OCUnit(1.0, OCUnit::kCentimetres).GetValue(OCUnit::kInternal);
    // A reference to the document's own grid, so the checks after the dialog see what OK wrote.
    CSnapGrid& grid = *project.doc.GetSnapGrid();
    grid.GetHorizontalSlice().SetGap(centimetre);
    // A gap of a quarter centimetre gives 1 / (1/4) = 4 lines per centimetre, shown as 4.00; the
    // full centimetre above shows as 1.00.
    grid.GetVerticalSlice().SetGap(centimetre / 4);

    const int result = options_test::RunOptions(project, OptionsManager::kGridPage, [](OptionsManager& options) {
        const UINT page = OptionsManager::kGridPage;
        auto* horizontal = options_test::PageControl<QLineEdit>(options, page, CGridPage::kHorizontalLinesId);
        auto* vertical = options_test::PageControl<QLineEdit>(options, page, CGridPage::kVerticalLinesId);
        auto* unit = options_test::PageControl<QLabel>(options, page, CGridPage::kHorizontalUnitId);
        ASSERT_TRUE(horizontal && vertical && unit);
        EXPECT_EQ(horizontal->text(), QStringLiteral("1.00"));
        EXPECT_EQ(vertical->text(), QStringLiteral("4.00"));
        EXPECT_EQ(unit->text(), QStringLiteral("Centimetres"));
        // Two lines per centimetre must store half a centimetre as the gap. The vertical field is
        // not touched, so its quarter has to survive being shown as text and read back.
        horizontal->setText(QStringLiteral("2"));
        options_test::PageControl<QComboBox>(options, page, CGridPage::kGridStyleId)->setCurrentIndex(2);
        options.OnOK();
    });
    ASSERT_EQ(result, IDOK);
    // The tolerance is a hundredth of an internal unit, enough for floating point but far below a
    // visible change of the grid.
    EXPECT_NEAR(grid.GetHorizontalSlice().GetGap(), centimetre / 2, 0.01);
    EXPECT_NEAR(grid.GetVerticalSlice().GetGap(), centimetre / 4, 0.01);
    EXPECT_EQ(grid.GetStyle(), 2);

    // No lines per unit outside 0.001 .. 1000: refused, the grid as it was.
    OCScopedResponder responder{IDOK};
    options_test::RunOptions(project, OptionsManager::kGridPage, [](OptionsManager& options) {
        options_test::PageControl<QLineEdit>(options, OptionsManager::kGridPage, CGridPage::kHorizontalLinesId)
            ->setText(QStringLiteral("0"));
        options.OnOK();
        options.OnCancel();
    });
    EXPECT_EQ(responder->Asked().size(), 1u);
    // Still the half centimetre of the accepted run, not the one the test began with.
    EXPECT_NEAR(grid.GetHorizontalSlice().GetGap(), centimetre / 2, 0.01);
}

// Two buttons on the same page, two outcomes: the guide colour is picked in its flyout, while the
// grid colour's flyout closes without a choice.
TEST_F(OptionsPreferencePagesTest, EachColourButtonOpensTheFlyoutOnItsOwnColourAndTakesTheChoice)
{
    SavedEaseAndGrid saved;
    ProjectView project;
    // Two distinct colours, so the one a flyout opens on tells whose button opened it.
    CPreferences::Instance()->SetGuidesColour(int(RGB(255, 0, 0)));
    project.doc.GetSnapGrid()->SetColour(RGB(0, 0, 200));
    std::vector<COLORREF> openedOn;
    // Runs in place of the user while a flyout is open. The cast is unchecked and relies on the
    // colour buttons being the ones that open a flyout in this test.
    OUIFlyout::SetTrackHook([&openedOn](OUIFlyout& open) {
        auto& flyout = static_cast<OrvexUiGdi::CColourControlFlyout&>(open);
        // Read before SetFill replaces it, as the colour wanted is the one the flyout opened with.
        openedOn.push_back(static_cast<const CFillSolid*>(flyout.GetFill())->GetColour().GetRGB());
        flyout.SetFill(CFillSolid(RGB(10, 200, 10), QString()));
        // True ends the flyout as a choice, so the button takes the green set just before.
        flyout.EndFlyout(true);
    });
    const int result = options_test::RunOptions(project, OptionsManager::kGridPage, [](OptionsManager& options) {
        auto* guide = dynamic_cast<OUIColourButton*>(options.FindPage(OptionsManager::kGridPage)->GetDlgItem(CGridPage::kGuideColourId));
        auto* gridButton = dynamic_cast<OUIColourButton*>(options.FindPage(OptionsManager::kGridPage)->GetDlgItem(CGridPage::kGridColourId));
        ASSERT_TRUE(guide && gridButton);
        // The click returns after its flyout has closed, so the hook can be changed below without
        // cutting this one short.
        guide->click();
        // Closed by a press outside: the grid colour stays.
        OUIFlyout::SetTrackHook([](OUIFlyout&) {});
        gridButton->click();
        options.OnOK();
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(openedOn, (std::vector<COLORREF>{RGB(255, 0, 0)}));
    // The choice was held by the page until OK and then written to the preference. The grid
    // colour, written by the same OK, is still the one it started with.
    EXPECT_EQ(COLORREF(CPreferences::Instance()->GetGuidesColour()), RGB(10, 200, 10));
    EXPECT_EQ(project.doc.GetSnapGrid()->GetColour(), RGB(0, 0, 200));
}

// Tries both ends of the range and the numbers next to them with OK, then unticks the enabling box
// and cancels.
TEST_F(OptionsPreferencePagesTest, AutoUpdateWritesItsSettingsOnOkOnlyAndTakesOneToThreeHundredSixtyFiveDays)
{
    SavedEaseAndGrid saved;
    CMisc::Instance()->SetAutoUpdateEnabled(true);
    CMisc::Instance()->SetAutoUpdateInterval(7);
    ProjectView project;
    struct Case {
        const char* typed;
        bool taken;
    };
    const Case cases[] = {{"0", false}, {"366", false}, {"1", true}, {"365", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Back to 7 for each case, a value none of them types, so that a refusal shows as 7 and
        // cannot be mistaken for an earlier result.
        CMisc::Instance()->SetAutoUpdateInterval(7);
        // A refused value brings up one message here, since the page is not left before OK; an
        // accepted one must bring up none.
        OCScopedResponder responder = c.taken ? OCScopedResponder{} : OCScopedResponder{IDOK};
        const int result = options_test::RunOptions(project, OptionsManager::kAutoUpdatePage, [&](OptionsManager& options) {
            options_test::PageControl<QLineEdit>(options, OptionsManager::kAutoUpdatePage, COptionsAutoUpdatePg::kIntervalId)
                ->setText(QString::fromLatin1(c.typed));
            options.OnOK();
            // After a refusal the dialog is still open and needs Cancel to end.
            if (!c.taken)
                options.OnCancel();
        });
        EXPECT_EQ(result, c.taken ? IDOK : IDCANCEL);
        // Typing 365 stores 365; typing 366 leaves 7.
        EXPECT_EQ(CMisc::Instance()->GetAutoUpdateInterval(), c.taken ? QString::fromLatin1(c.typed).toInt() : 7);
    }
    options_test::RunOptions(project, OptionsManager::kAutoUpdatePage, [](OptionsManager& options) {
        auto* check = options_test::PageControl<QAbstractButton>(options, OptionsManager::kAutoUpdatePage, COptionsAutoUpdatePg::kEnabledId);
        // The box starts ticked, as the setting was turned on at the top, so one click unticks it.
        // The interval field has to be disabled at once, before OK.
        check->click();
        EXPECT_FALSE(options_test::PageControl<QLineEdit>(options, OptionsManager::kAutoUpdatePage, COptionsAutoUpdatePg::kIntervalId)
                         ->isEnabled());
        options.OnCancel();
    });
    // The box was unticked when the dialog was cancelled, so a setting that is still on shows that
    // the click wrote nothing.
    EXPECT_TRUE(CMisc::Instance()->GetAutoUpdateEnabled());
}

// Every number field of the preference pages has its spin button beside it, stepping that field.
TEST_F(OptionsPreferencePagesTest, EachNumberFieldHasItsSpinButton)
{
    SavedEaseAndGrid saved;
    ProjectView project;
    // Pairs a field with the id of its spin button. These ids are unique within a page but not
    // across pages: 5000 serves both the undo levels and the recent files, so they must be looked
    // up through the page.
    struct Case {
        UINT page;
        int field, spin;
    };
    const Case cases[] = {
        {OptionsManager::kGeneralPage, CGeneralPg::kUndoLevelsId, 5000},
        {OptionsManager::kGeneralPage, CGeneralPg::kAutoSaveMinutesId, 5001},
        {OptionsManager::kDisplayPage, CLayoutPg::kNudgeId, 4227},
        {OptionsManager::kDisplayPage, CLayoutPg::kBridgeRadiusId, 4225},
        {OptionsManager::kDisplayPage, CLayoutPg::kBridgeGapId, 4222},
        {OptionsManager::kDisplayPage, CLayoutPg::kStandoffId, 4224},
        {OptionsManager::kSnappingPage, CSnappingPg::kDistanceId, 4882},
        {OptionsManager::kGridPage, CGridPage::kHorizontalLinesId, 5002},
        {OptionsManager::kGridPage, CGridPage::kVerticalLinesId, 5003},
        {OptionsManager::kGridPage, CGridPage::kHorizontalSubdivisionsId, 4457},
        {OptionsManager::kGridPage, CGridPage::kVerticalSubdivisionsId, 4458},
        {OptionsManager::kAutoUpdatePage, COptionsAutoUpdatePg::kIntervalId, 4460},
        {OptionsManager::kEaseOfUsePage, CEaseOfUsePg::kRecentFilesId, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spin);
        // Opens the dialog anew for each pair at the page under test, so a step made for one field
        // cannot carry over to the next.
        options_test::RunOptions(project, c.page, [&](OptionsManager& options) {
            OptionsManagerPage* page = options.FindPage(c.page);
            ASSERT_NE(page, nullptr);
            auto* field = qobject_cast<QLineEdit*>(page->GetDlgItem(c.field));
            auto* spin = dynamic_cast<OUISpinButtonBuddy*>(page->GetDlgItem(c.spin));
            ASSERT_NE(field, nullptr);
            ASSERT_NE(spin, nullptr);
            // Being present on the page is not enough: the button must be tied to this very field,
            // and be enabled or disabled together with it.
            EXPECT_EQ(spin->GetBuddy(), field);
            EXPECT_EQ(spin->isEnabled(), field->isEnabled());
            // A disabled field cannot be stepped, so for it the test ends with the pairing.
            if (field->isEnabled()) {
                const QString before = field->text();
                // Tries up first, and down only if the text did not change. A field already at its
                // maximum can still move down, and stopping after a change keeps the second step
                // from undoing the first.
                for (const bool up : {true, false}) {
                    if (field->text() != before)
                        break;
                    // One pixel inside the top edge falls on the upper half, one inside the bottom
                    // edge on the lower half, whatever the height of the button.
                    const QPoint at(spin->width() / 2, up ? 1 : spin->height() - 2);
                    QMouseEvent press(QEvent::MouseButtonPress, at, spin->mapToGlobal(at), Qt::LeftButton,
                                      Qt::LeftButton, Qt::NoModifier);
                    // sendEvent delivers at once, so the field has its new text by the time it is
                    // compared. Press and release together make one full click.
                    QCoreApplication::sendEvent(spin, &press);
                    QMouseEvent release(QEvent::MouseButtonRelease, at, spin->mapToGlobal(at), Qt::LeftButton,
                                        Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(spin, &release);
                }
                // Compared as text with the value from before either click, so a step in either
                // direction passes.
                EXPECT_NE(field->text(), before) << "a step changes the field";
            }
            // Cancel throws the stepped value away and leaves the preferences as they were.
            options.OnCancel();
        });
    }
}
