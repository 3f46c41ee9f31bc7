// The bars' description: popup definitions, shape positions in the shape popups, row lookups.
#include "app/CommandBarRows.h"
#include "app/CommandBarTheme.h"
#include "app/ToolbarManager.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QWidget>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <gtest/gtest.h>

TEST(ToolbarManager, FindsCommandsAndShapesInPopups)
{
    const MivoToolbarManager manager;
    struct Case {
        UINT popup;
        UINT command;
        // Empty both when the popup lacks the command, as with 2639 in 40011, and when the popup
        // itself is unknown, as with 40099. Positions count from 0, so 0 is a real answer and not
        // a failure.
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
    // The inverse of the lookup above: position 2 of flyout 40015 holds shape 0, so shape 0 is
    // found at position 2. Positions count every entry, shapeless ones too, and therefore differ
    // from shape numbers.
    EXPECT_EQ(manager.FindShapeInFlyout(40015, 0, true), 2);
    EXPECT_EQ(manager.FindShapeInFlyout(40011, 0, false), 0);
}

TEST(ToolbarManager, FlyoutShapeNamesSkipOtherEntriesAndUnknownFlyouts)
{
    MivoToolbarManager manager;
    // A scissor without a shape, two quick shapes, a tool command and a scissor shape.
    static const UINT mixed[] = {2636, 1378, 40042, 1377, 2641};
    // The array goes in as a pointer and a count, here 5, and being static it stays valid for as
    // long as the program runs.
    const PopupDef mixedDef{40111, mixed, int(std::size(mixed))};
    manager.AddPopupDefs(&mixedDef, 1);
    const QString kept = QStringLiteral("kept");
    struct Case {
        UINT flyout;
        QStringList appended;
    };
    // In the first row 2636 and 40042 add nothing, while 1378, 1377 and 2641 give one name each in
    // popup order. The scissor 2641 has the same shape name as 1378, and the repeat is kept.
    const Case cases[] = {
        {40111, {"Quick Polygon", "Quick Ellipse", "Quick Polygon"}},
        {40099, {}},   // no such flyout
        {40019, {}},   // a flyout without shapes
    };
    for (const Case& c : cases) {
        // The list starts with an entry of its own to show that names are appended and that an
        // unknown flyout leaves the list as it was.
        QStringList names{kept};
        manager.GetFlyoutShapeNames(c.flyout, names);
        EXPECT_EQ(names, QStringList{kept} + c.appended) << c.flyout;
    }
    QStringList scissors;
    manager.GetFlyoutShapeNames(40015, scissors);
    ASSERT_FALSE(scissors.isEmpty());
    EXPECT_EQ(scissors.front(), QStringLiteral("Quick Rectangle"));   // the freehand and straight scissors are no shapes
}

TEST(ToolbarManager, RowsAreFoundInMenusOrOnToolBars)
{
    const MivoToolbarManager manager;
    const ControlRow* recent = manager.FindRow(57616, true);
    ASSERT_NE(recent, nullptr);
    EXPECT_STREQ(recent->className, "XtpRecentFileListControl");
    // The flag chooses where to look: 57616 is found in the menus only and 2600 on the tool bars
    // only, so the wrong flag gives null even for a known id.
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
    // Index 7 is past the end: were it a theme, the loop above would have required its sheet to
    // differ from the first.
    EXPECT_EQ(CommandBarTheme::ThemeStyleSheet(7), sheets.front());
    EXPECT_EQ(CommandBarTheme::ThemeStyleSheet(-1), sheets.front());
}

namespace {

// The grey of the text drawn within rect: the pixel that stands out most from the background grey.
int TextGreyIn(const QImage& picture, const QRect& rect, int background)
{
    // Starting from the background means that a rectangle without text returns the background
    // itself. With a background of 240 and pixels of 200 and 30, the distances are 40 and 210, so
    // 30 is returned and softened letter edges are passed over.
    int text = background;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (const int grey = qGray(picture.pixel(x, y)); std::abs(grey - background) > std::abs(text - background))
                text = grey;
    return text;
}

} // namespace

// A menu that lives under the main window takes the bars' sheet: an entry that does not apply now must not read
// like one that acts.
TEST(CommandBarThemes, AMenuUnderTheMainWindowGreysTheEntriesThatDoNotApply)
{
    for (int theme = 0; theme < CommandBarTheme::kThemeCount; ++theme) {
        SCOPED_TRACE(theme);
        QWidget window;
        window.setStyleSheet(CommandBarTheme::ThemeStyleSheet(theme));
        QMenu menu(&window);
        QAction* acts = menu.addAction(QStringLiteral("Acts now"));
        // The same words as the entry above, so that only the enabled state can make the greys
        // differ.
        QAction* idle = menu.addAction(QStringLiteral("Acts now"));
        idle->setEnabled(false);
        // Polishing applies the style sheet before the size is asked for. The menu is never shown,
        // so it has to be given its size by hand before it is grabbed.
        menu.ensurePolished();
        menu.resize(menu.sizeHint());
        const QImage picture = menu.grab().toImage();
        const QRect row = menu.actionGeometry(acts);
        // One pixel in from the left edge at mid height, clear of the text. The same grey serves
        // as the background for both entries.
        const int background = qGray(picture.pixel(row.left() + 1, row.center().y()));
        const int enabled = TextGreyIn(picture, row, background);
        const int disabled = TextGreyIn(picture, menu.actionGeometry(idle), background);
        // The absolute difference lets one limit serve dark text on light themes and light text on
        // dark ones.
        EXPECT_GT(std::abs(enabled - disabled), 40) << enabled << " " << disabled << " on " << background;
    }
}
