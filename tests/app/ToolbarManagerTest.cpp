// The bars' description: popup definitions, shape positions in the shape popups, row lookups.
#include "app/CommandBarRows.h"
#include "app/CommandBarTheme.h"
#include "app/ToolbarManager.h"

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

TEST(ToolbarManager, FindsCommandsAndShapesInPopups)
{
    const MivoToolbarManager manager;
    struct Case {
        UINT popup;
        UINT command;
        std::optional<int> position;
    };
    const Case commands[] = {
        {40011, 1415, 0}, {40011, 2813, 32}, {40011, 2639, std::nullopt}, {40099, 1415, std::nullopt},
        {2319, 40041, 8}, {40019, 30005, 5},
    };
    for (const Case& c : commands)
        EXPECT_EQ(manager.FindCommandInPopup(c.popup, c.command), c.position) << c.popup << " " << c.command;

    EXPECT_EQ(manager.GetFlyoutShape(40015, 0), std::nullopt);   // the freehand scissor has no shape
    EXPECT_EQ(manager.GetFlyoutShape(40015, 2), 0);
    EXPECT_EQ(manager.GetFlyoutShape(40016, 0), 0);
    EXPECT_EQ(manager.GetFlyoutShape(40016, 20), std::nullopt);   // past the end
    EXPECT_EQ(manager.FindShapeInFlyout(40011, 33, false), std::nullopt);
    EXPECT_EQ(manager.FindShapeInFlyout(40015, 0, true), 2);
    EXPECT_EQ(manager.FindShapeInFlyout(40011, 0, false), 0);
}

TEST(ToolbarManager, ShapeListsNameOnlyShapeEntries)
{
    const MivoToolbarManager manager;
    QListWidget list;
    manager.FillShapeList(40019, list);
    EXPECT_EQ(list.count(), 0);
    manager.FillShapeList(40015, list);
    ASSERT_EQ(list.count(), 24);   // the freehand and straight scissors are no shapes
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Quick Rectangle"));
}

TEST(ToolbarManager, RowsAreFoundInMenusOrOnToolBars)
{
    const MivoToolbarManager manager;
    const ControlRow* recent = manager.FindRow(57616, true);
    ASSERT_NE(recent, nullptr);
    EXPECT_STREQ(recent->className, "XtpRecentFileListControl");
    EXPECT_EQ(manager.FindRow(57616, false), nullptr);
    EXPECT_EQ(manager.FindRow(2600, true), nullptr);
    ASSERT_NE(manager.FindRow(2600, false), nullptr);
    EXPECT_STREQ(manager.FindRow(2600, false)->className, "CXTPUnitEdit");
    ASSERT_NE(manager.FindToolbarDef(59402), nullptr);
    EXPECT_FALSE(manager.FindToolbarDef(59402)->customisable);
    EXPECT_EQ(manager.GetStatusPaneIds().size(), 17U);
    EXPECT_EQ(manager.GetDockBeside(59392), std::nullopt);
}

TEST(ToolbarManager, NoFrameNoManager)
{
    EXPECT_EQ(GetToolbarManager(), nullptr);
}

TEST(CommandBarThemes, EachIndexHasItsOwnSheetAndStrayIndexesTakeTheFirst)
{
    QStringList sheets;
    for (int i = 0; i < CommandBarTheme::kThemeCount; ++i) {
        const QString sheet = CommandBarTheme::ThemeStyleSheet(i);
        EXPECT_FALSE(sheets.contains(sheet)) << i;
        sheets << sheet;
    }
    EXPECT_EQ(CommandBarTheme::ThemeName(6), QStringLiteral("Black"));
    EXPECT_EQ(CommandBarTheme::ThemeStyleSheet(7), sheets.front());
    EXPECT_EQ(CommandBarTheme::ThemeStyleSheet(-1), sheets.front());
}
