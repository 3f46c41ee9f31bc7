/*
 * Checks the static tables that describe command bars and the controls built from them. A test
 * looks up a row by command id and by place, tool bar or menu, then passes it to CreateControl and
 * inspects the class, type, style, flags or caption of the result. The place matters twice: it
 * decides which rows the lookup sees, and it can change the kind of control made from one and the
 * same row. Other tests read the raw rows and table sizes directly.
 */
#include "app/CommandBarRows.h"

#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlEdit.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <memory>
#include <set>

namespace {

int commandBarRowCount(const ControlRow* rows)
{
    int count = 1;   // the closing row counts
    // A row ends the table only when it has neither a command id nor a class name; a row with id 0
    // and a class name still counts.
    for (const ControlRow* row = rows; row->commandId != 0 || row->className; ++row)
        ++count;
    return count;
}

// Looks up each id for one place and compares the finished control, not the row, with the expected
// values. Ids 57643 and 57616 show that the two lookups are separate: the first has a row only for
// tool bars, the second only for menus.
TEST(CommandBarRows, ControlsPerRowOnToolbarsAndInMenus)
{
    struct Case {
        int id;
        bool onToolBar;
        const char* className;   // nullptr: no row
        XTPControlType type;
        XTPButtonStyle style;
        DWORD flags;
    };
    const DWORD popupFlags = xtpFlagUser1 | xtpFlagAdoptLastPicked;
    const Case kCases[] = {
        {57603, true, "CXTPControlButton", xtpControlButton, xtpButtonIcon, 0},
        {57643, true, "CXTPControlPopup", xtpControlSplitButtonPopup, xtpButtonIcon, xtpFlagAdoptLastPicked},
        {57644, true, "CXTPControlPopup", xtpControlSplitButtonPopup, xtpButtonIcon, xtpFlagAdoptLastPicked},
        {32801, true, "CXTPControlPopup", xtpControlSplitButtonPopup, xtpButtonIconAndCaption, popupFlags},
        {32786, true, "CXTPControlButton", xtpControlButton, xtpButtonIconAndCaption, 0},
        {2703, true, "CXTPControlButton", xtpControlButton, xtpButtonIconAndCaption, 0},
        {2636, true, "CXTPControlButton", xtpControlButton, xtpButtonIcon, 0},
        {57643, false, nullptr, xtpControlButton, xtpButtonAutomatic, 0},   // menus look only at their own rows
        {57616, false, "CXTPControlButton", xtpControlButton, xtpButtonAutomatic, 0},   // not built yet
        {57616, true, nullptr, xtpControlButton, xtpButtonAutomatic, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.id << (c.onToolBar ? " on a tool bar" : " in a menu"));
        const ControlRow* row = CommandBarRows::FindControlRow(c.id, c.onToolBar);
        // A case without a class name expects the lookup to fail, so it must stop here, before the
        // row is dereferenced.
        if (!c.className) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        const std::unique_ptr<CXTPControl> control = CommandBarRows::CreateControl(*row, c.onToolBar);
        EXPECT_STREQ(control->GetClassName(), c.className);
        EXPECT_EQ(control->GetID(), c.id);
        EXPECT_EQ(control->GetType(), c.type);
        EXPECT_EQ(control->GetStyle(), c.style);
        EXPECT_EQ(control->GetFlags(), c.flags);
    }
    // The Shapes popup carries its popup definition and columns.
    const auto shapes = CommandBarRows::CreateControl(*CommandBarRows::FindControlRow(32801, true), true);
    EXPECT_EQ(shapes->GetParameters()[0], 40011);
    EXPECT_EQ(shapes->GetParameters()[1], 7);
}

// Hands one tool bar row to CreateControl for both places. On a bar it becomes a split popup; in a
// menu it becomes a plain button that is no popup at all, yet keeps the id and caption.
TEST(CommandBarRows, UndoIsSplitOnAToolbarAndPlainInAMenu)
{
    const ControlRow* undo = CommandBarRows::FindControlRow(57643, true);
    ASSERT_NE(undo, nullptr);
    const auto onBar = CommandBarRows::CreateControl(*undo, true);
    EXPECT_NE(dynamic_cast<CXTPControlPopup*>(onBar.get()), nullptr);
    EXPECT_EQ(onBar->GetType(), xtpControlSplitButtonPopup);
    const auto inMenu = CommandBarRows::CreateControl(*undo, false);
    EXPECT_EQ(dynamic_cast<CXTPControlPopup*>(inMenu.get()), nullptr);
    EXPECT_EQ(inMenu->GetType(), xtpControlButton);
    EXPECT_EQ(inMenu->GetID(), 57643);
    EXPECT_EQ(onBar->GetCaption(), QStringLiteral("Undo"));
    EXPECT_EQ(inMenu->GetCaption(), QStringLiteral("Undo"));
}

namespace {
// A popup of a class of its own, as the colour buttons are.
class DerivedPopupForRows : public CXTPControlPopup {};
} // namespace

// Shows how the row's parameters and the place together pick the class and flags. With only the
// last parameter set, a menu gets a plain button but a tool bar gets the derived popup. With all
// of them zero, even a menu gets the popup, carrying both flags.
TEST(CommandBarRows, APopupOfADerivedClassFollowsThePopupRules)
{
    // Rows name their class by string, so the class is registered under that name before any row
    // using it is turned into a control.
    CXTPControlFactory::Register("DerivedPopupForRows", [] { return std::make_unique<DerivedPopupForRows>(); });
    struct Case { int params[7]; bool onToolBar; bool derived; DWORD flags; };
    const Case kCases[] = {
        {{0, 0, 0, 0, 0, 0, 1}, false, false, 0},   // a plain button in a menu
        {{0, 0, 0, 0, 0, 0, 1}, true, true, xtpFlagUser1 | xtpFlagAdoptLastPicked},
        {{0, 0, 1, 0, 0, 1, 0}, true, true, 0},     // keeps its own command, user flag 1 cleared
        {{0, 0, 0, 0, 0, 0, 0}, false, true, xtpFlagUser1 | xtpFlagAdoptLastPicked},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.params[2] << c.params[5] << c.params[6] << c.onToolBar);
        // Starts with every parameter at zero, and the copy below then fills in the seven values
        // of the case.
        ControlRow row{"DerivedPopupForRows", 33524, 0, 0, 0, 0, 0, 0, {}};
        std::copy(std::begin(c.params), std::end(c.params), row.params);
        const std::unique_ptr<CXTPControl> control = CommandBarRows::CreateControl(row, c.onToolBar);
        EXPECT_EQ(dynamic_cast<DerivedPopupForRows*>(control.get()) != nullptr, c.derived);
        EXPECT_EQ(control->GetFlags(), c.flags);
        EXPECT_EQ(control->GetID(), 33524);
    }
}

// Different commands may share a caption, as 1995 and 33470 do, and id 0 gives an empty string.
TEST(CommandBarRows, ACaptionIsTheLabelLineElseTheShortName)
{
    struct Case {
        int id;
        const char* caption;
    };
    for (const Case& c : {Case{1995, "Wavelength:"}, Case{33470, "Wavelength:"}, Case{33469, "Scissor Type:"},
                          Case{2217, "Punch"}, Case{2216, "Stencil"}, Case{0, ""}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CommandBarRows::CommandCaption(c.id), QString::fromUtf8(c.caption));
    }
}

// A field whose row asks for its caption says what it holds before its value (the decoupage bar's "Layers:");
// one without stands alone.
TEST(CommandBarRows, AFieldWithTheCaptionStyleShowsItsCaptionBeforeIt)
{
    const struct {
        int id;
        bool captioned;
    } kCases[] = {{2290, true}, {2251, true}, {2253, true}, {441, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        const ControlRow* row = CommandBarRows::FindControlRow(c.id, true);
        ASSERT_NE(row, nullptr);
        const std::unique_ptr<CXTPControl> control = CommandBarRows::CreateControl(*row, true);
        auto* field = dynamic_cast<CXTPControlEdit*>(control.get());
        ASSERT_NE(field, nullptr);
        QLabel* caption = field->GetCaptionLabel();
        ASSERT_NE(caption, nullptr);
        // The field is never put on screen, so the test asks whether the label itself was hidden,
        // not whether it is visible. The label exists in both cases and is merely hidden for 441.
        EXPECT_EQ(!caption->isHidden(), c.captioned);
        if (c.captioned) {
            EXPECT_FALSE(caption->text().isEmpty());
            EXPECT_EQ(caption->text(), CommandBarRows::CommandCaption(c.id));
        }
    }
}

TEST(CommandBarRows, TablesHaveTheirSizes)
{
    // The count includes the closing row, so 26 means 25 real rows, and 2 means a single one.
    EXPECT_EQ(commandBarRowCount(CommandBarRows::StandardRows()), 26);
    EXPECT_EQ(commandBarRowCount(CommandBarRows::MenuBarRows()), 2);
    int count = 0;
    const int* buttons = CommandBarRows::StandardButtons(&count);
    EXPECT_EQ(count, 35);
    std::set<int> ids;
    for (int i = 0; i < count; ++i) {
        // Zero entries may repeat and are left out, while any other id may appear only once. With
        // 35 entries and 25 distinct ids, ten entries are zero.
        if (buttons[i] != 0)
            EXPECT_TRUE(ids.insert(buttons[i]).second) << buttons[i];
    }
    EXPECT_EQ(ids.size(), 25U);
}

// Compares the raw row fields, before CreateControl applies its rules for the place. Rows are
// found by id alone, so where an id is listed more than once the expected values also pin down
// which row is found.
TEST(CommandBarRows, ContextBarRowsGiveEachToolControlItsClassStyleAndParameters)
{
    struct Case {
        int id;
        const char* className;
        int type;
        int style;
        int width;
        int params[7];
    };
    const Case kCases[] = {
        {2600, "CXTPUnitEdit", 0, 0, 85, {1, 1, 0, 359, 6, 0, 0}},            // Current Rotation
        {2047, "CXTPControlButton", 0, 1, 0, {}},                             // Reset Rotation Centre, caption only
        {441, "CXTPUnitEdit", 0, 0, 85, {1, 1, 0, 359, 6, 0, 0}},             // Canvas Angle
        {33673, "CXTPControlLabel", 0, 0, 0, {}},                             // "X:"
        {1804, "CXTPControlButton", 0, 3, 0, {}},                             // Replace, with caption
        {32891, "CXTPControlButton", 0, 2, 0, {}},                            // Close Curve, icon only
        {1898, "XtpPopupProfileButton", 5, 0, 0, {0, 10, 1, 0, 0, 0, 0}},     // listed twice: first row
        {33524, "CXTPControlPopup", 4, 3, 0, {40016, 7, 0, 0, 0, 0, 0}},      // Crop Shape
        {1485, "CXTPControlButton", 0, 2, 0, {}},                             // the Standard bar's row wins
        {33460, "CXTPControlEdit", 0, 0, 100, {}},                            // Export Name
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        const ControlRow* row = CommandBarRows::FindControlRow(c.id, true);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->className, c.className);
        EXPECT_EQ(row->type, c.type);
        EXPECT_EQ(row->style, c.style);
        EXPECT_EQ(row->width, c.width);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(row->params[i], c.params[i]) << "parameter " << i + 1;
    }
    EXPECT_EQ(CommandBarRows::FindControlRow(2600, false), nullptr);   // not in menus
}

} // namespace
