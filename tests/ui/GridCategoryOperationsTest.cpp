// The category grid as the choosers use it: categories found by title, cells added, moved, removed and counted,
// selection with its flags and notifications, the keyboard walk of the navigable grid, and how bitmap cells look
// hot, selected and as placeholders.
#include "platform/ui/GridCategoryCtrl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using OrvexUiGdi::CBitmapCell;
using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;
using OrvexUiGdi::CGridCategoryInfo;
using OrvexUiGdi::CTextCell;
using OrvexUiGdi::NavigableGridCategoryCtrl;

namespace {

// Each case runs on a fresh one of these: "Cards" with a, b and c, then "Albums" with d. The grid
// takes the categories over, so first and second are borrowed pointers, good while grid lives. The
// notify handler captures this, so a state must stay where it was built and not be copied or
// moved.
struct GridOpsState {
    NavigableGridCategoryCtrl grid;
    CGridCategoryInfo* first = nullptr;
    CGridCategoryInfo* second = nullptr;
    std::vector<int> notified;   // codes, in order
    // Overwritten by each notification, so it tells about the last one; null until one arrives.
    CGridCategoryCell* lastNotifiedCell = nullptr;

    GridOpsState()
    {
        grid.resize(300, 400);
        first = grid.AddCategory(std::make_unique<CGridCategoryInfo>("Cards"));
        second = grid.AddCategory(std::make_unique<CGridCategoryInfo>("Albums"));
        for (const char* text : {"a", "b", "c"})
            grid.AddCell(std::make_unique<CTextCell>(text), first);
        grid.AddCell(std::make_unique<CTextCell>("d"), second);
        // Installed after the cells are in, so notified starts with what the case itself causes.
        grid.SetNotifyHandler([this](int code, CGridCategoryCell* cell, QPoint) -> long {
            notified.push_back(code);
            lastNotifiedCell = cell;
            return 0;
        });
    }
    // Reads the cells in grid order. The static_cast holds because the fixture and the cases put
    // nothing but CTextCell into these categories.
    QStringList Texts(const CGridCategoryInfo* category) const
    {
        QStringList texts;
        for (int i = 0; i < grid.GetNumOfItems(category); ++i)
            texts << static_cast<CTextCell*>(grid.GetAt(category, i))->GetText();
        return texts;
    }
    CGridCategoryCell* Cell(const CGridCategoryInfo* category, int index) const { return grid.GetAt(category, index); }
};

// A right press in the middle of a cell's row, its category opened first.
void RightPressOn(CGridCategoryCtrl& grid, CGridCategoryCell* cell)
{
    // The press needs a row with an area, so the category is opened before the row is measured. If
    // the row is still empty, the assertion leaves this helper without sending the press, and the
    // calling case goes on to its own checks.
    grid.SetOpen(cell->GetParent(), true);
    const QPointF at = grid.GetRowRect(cell).center();
    ASSERT_FALSE(grid.GetRowRect(cell).isEmpty());
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&grid, &press);
}

TEST(GridCategoryOperations, EachOperationLeavesTheCellsSelectionAndNotificationsItSays)
{
    // One row of the table: operate acts on a new state and may check details of its own, then the
    // loop below compares the cells of both categories, the codes and the selection with the rest
    // of the row.
    struct Case {
        const char* name;
        std::function<void(GridOpsState&)> operate;
        QStringList first, second;
        std::vector<int> notified;
        QString selected;   // text of the current selection, empty for none
    };
    const std::vector<Case> cases = {
        {"found by title, untitled search finds nothing",
         [](GridOpsState& s) {
             EXPECT_EQ(s.grid.FindCategory("Albums"), s.second);
             // The title must match in case too: "albums" does not find "Albums".
             EXPECT_EQ(s.grid.FindCategory("albums"), nullptr);
         },
         {"a", "b", "c"}, {"d"}, {}, {}},
        {"a cell moved into another category at a place, with its index there",
         [](GridOpsState& s) {
             // The pointer is taken before the move, because afterwards index 1 of the first
             // category is c. The cell keeps its identity across the move: the same b then answers
             // with index 0, its place in front of d.
             CGridCategoryCell* b = s.Cell(s.first, 1);
             EXPECT_TRUE(s.grid.MoveCell(b, s.second, 0));
             EXPECT_EQ(s.grid.GetCellId(b), 0);
         },
         {"a", "c"}, {"b", "d"}, {}, {}},
        {"a selected cell removed reports nothing and leaves no selection",
         [](GridOpsState& s) {
             // The second argument asks for a notification and the third keeps what is already
             // selected. With both false this is a silent, replacing selection, so the empty code
             // list speaks for the removal alone.
             s.grid.SetCurSel(s.Cell(s.first, 2), false, false, false);
             s.grid.RemoveCell(s.Cell(s.first, 2));
             EXPECT_EQ(s.grid.GetCurSel(), nullptr);
         },
         {"a", "b"}, {"d"}, {}, {}},
        {"SetCurSel notifies only when asked, and add keeps the others",
         [](GridOpsState& s) {
             s.grid.SetCurSel(s.Cell(s.first, 0), true, false, true);
             // Adds d silently to the selection. The row expects one code 0, from the call before,
             // and "a" as current: with two cells selected GetCurSel still gives the one selected
             // first.
             s.grid.SetCurSel(s.Cell(s.second, 0), false, true, false);
             EXPECT_EQ(s.grid.GetSelection().size(), 2u);
         },
         {"a", "b", "c"}, {"d"}, {0}, "a"},
        {"a category cleared keeps its title and loses its cells",
         [](GridOpsState& s) {
             s.grid.ClearCategory(s.first);
             // Clearing empties the category but leaves the object in place, so the pointer held
             // in the state stays usable.
             EXPECT_EQ(s.grid.FindCategory("Cards"), s.first);
         },
         {}, {"d"}, {}, {}},
        {"the first cell skips categories; a cell added without a category goes into the last",
         [](GridOpsState& s) {
             EXPECT_EQ(s.grid.GetFirstCell(), s.Cell(s.first, 0));
             // No category is given, so e goes behind d in "Albums", the category added last, and
             // not into the one that holds the first cell.
             s.grid.AddCell(std::make_unique<CTextCell>("e"));
         },
         {"a", "b", "c"}, {"d", "e"}, {}, {}},
        {"clearing the selection with the current cell forgets where the keyboard stood",
         [](GridOpsState& s) {
             // Puts the keyboard position on b without a mouse event, so that there is a position
             // for ClearSelection to forget. kClearCurrent is the flag under test: both the
             // selection and GetCurrentCell must be null afterwards.
             s.grid.FakeLastPressed(s.Cell(s.first, 1));
             s.grid.SetCurSel(s.Cell(s.first, 1), true, false, false);
             s.grid.ClearSelection(CGridCategoryCtrl::kClearCurrent);
             EXPECT_EQ(s.grid.GetCurrentCell(), nullptr);
         },
         {"a", "b", "c"}, {"d"}, {0, 0}, {}},
        {"a right press on a cell outside the selection makes it the selection, then asks for its menu",
         [](GridOpsState& s) {
             s.grid.SetCurSel(s.Cell(s.first, 0), false, false, false);
             // The selection of a was silent, so the codes 0, 0, 3 all come from this press: the
             // selection moves to b first and the menu request, 3, follows. A menu built on that
             // request therefore sees the cell that was pressed.
             RightPressOn(s.grid, s.Cell(s.first, 1));
             EXPECT_EQ(s.lastNotifiedCell, s.Cell(s.first, 1));
         },
         {"a", "b", "c"}, {"d"}, {0, 0, 3}, "b"},
        {"the menu key asks for the current cell's menu; a menu event over a cell goes no further",
         [](GridOpsState& s) {
             // The mouse event further down takes its position from a row of this category, which
             // needs to be open for that.
             s.grid.SetOpen(s.first, true);
             s.grid.FakeLastPressed(s.Cell(s.first, 2));
             // A keyboard event has no useful position, here a null point, so the cell has to come
             // from the current one, c.
             QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint());
             QApplication::sendEvent(&s.grid, &key);
             // An event starts out accepted and QWidget's own contextMenuEvent ignores it, so a
             // true here means that the grid handled it.
             EXPECT_TRUE(key.isAccepted());
             // This event must add no code: the row expects a single 3 for both events. A right
             // press already asks for the menu itself, so asking again here would request it
             // twice.
             QContextMenuEvent overCell(QContextMenuEvent::Mouse, s.grid.GetRowRect(s.Cell(s.first, 0)).center());
             QApplication::sendEvent(&s.grid, &overCell);
             EXPECT_TRUE(overCell.isAccepted());
         },
         {"a", "b", "c"}, {"d"}, {0, 3}, "c"},
        {"a right press inside a selection of two keeps both",
         [](GridOpsState& s) {
             s.grid.SetCurSel(s.Cell(s.first, 0), false, false, false);
             s.grid.SetCurSel(s.Cell(s.first, 2), false, true, false);
             // The pressed cell c is already selected, so the selection is left alone and the one
             // code is 3, without the selection codes that a press on an unselected cell gives.
             RightPressOn(s.grid, s.Cell(s.first, 2));
             EXPECT_EQ(s.grid.GetSelection().size(), 2u);
         },
         {"a", "b", "c"}, {"d"}, {3}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridOpsState state;
        c.operate(state);
        EXPECT_EQ(state.Texts(state.first), c.first);
        EXPECT_EQ(state.Texts(state.second), c.second);
        EXPECT_EQ(state.notified, c.notified);
        // A null selection stays null through the cast and becomes an empty string below, which is
        // how a row says that nothing is selected.
        const auto* selected = dynamic_cast<CTextCell*>(state.grid.GetCurSel());
        EXPECT_EQ(selected ? selected->GetText() : QString(), c.selected);
    }
}

// Seven cells of width 60 in a grid 200 wide make rows of three, since 3 * 60 = 180 fits and 4 *
// 60 = 240 does not. The last row then holds a single cell, which lets the walk meet a short row.
// Every step starts from where the one before ended, so the order of the key presses matters.
TEST(GridCategoryOperations, TheArrowKeysWalkTheCellsAndReturnActivatesTheCurrentOne)
{
    NavigableGridCategoryCtrl grid;
    grid.resize(200, 400);
    CGridCategoryInfo* category = grid.AddCategory(std::make_unique<CGridCategoryInfo>("Cells"));
    category->SetCellWidth(60);
    category->SetCellHeight(60);
    for (int i = 0; i < 7; ++i)
        grid.AddCell(std::make_unique<CTextCell>(QString::number(i)), category);
    std::vector<int> codes;
    grid.SetNotifyHandler([&](int code, CGridCategoryCell*, QPoint) -> long {
        codes.push_back(code);
        return 0;
    });
    // Sends one key and gives back the text of the selection it led to, or an empty string for
    // none. sendEvent delivers at once, so the result is there without running an event loop.
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&grid, &event);
        const auto* cell = dynamic_cast<CTextCell*>(grid.GetCurSel());
        return cell ? cell->GetText() : QString();
    };
    // Three cells a row: 0 1 2 / 3 4 5 / 6.
    EXPECT_EQ(press(Qt::Key_Right), "0");
    EXPECT_EQ(press(Qt::Key_Right), "1");
    // One row down adds three: 1 + 3 = 4.
    EXPECT_EQ(press(Qt::Key_Down), "4");
    // 4 + 3 = 7 is past the last index, 6, so the step ends on the last cell instead of staying in
    // its row.
    EXPECT_EQ(press(Qt::Key_Down), "6");
    // One row up takes three off again: 6 - 3 = 3, the first column, and not back to 4 where the
    // walk came from.
    EXPECT_EQ(press(Qt::Key_Up), "3");
    EXPECT_EQ(press(Qt::Key_End), "6");
    EXPECT_EQ(press(Qt::Key_Home), "0");
    EXPECT_EQ(press(Qt::Key_Left), "0") << "the first cell is the edge";
    // Drops what the walk reported, so that the comparison below sees Return alone.
    codes.clear();
    press(Qt::Key_Return);
    EXPECT_EQ(codes, std::vector<int>{CGridCategoryCtrl::kNotifyDoubleClick});
}

TEST(GridCategoryOperations, ADoubleClickWhoseFirstClickWentElsewhereActsOnTheCellItIsOver)
{
    // A hover preview over a cell takes the first click of a double click and closes: the grid gets the second
    // as a double click with no press before it.
    CGridCategoryCtrl grid;
    grid.resize(200, 200);
    CGridCategoryInfo* category = grid.AddCategory(std::make_unique<CGridCategoryInfo>("Cells"));
    category->SetCellWidth(60);
    category->SetCellHeight(60);
    CGridCategoryCell* first = grid.AddCell(std::make_unique<CTextCell>(QStringLiteral("0")), category);
    CGridCategoryCell* second = grid.AddCell(std::make_unique<CTextCell>(QStringLiteral("1")), category);
    std::vector<CGridCategoryCell*> activated;
    grid.SetNotifyHandler([&](int code, CGridCategoryCell* cell, QPoint) -> long {
        // Other codes, such as those for a changed selection, may arrive as well and are passed
        // over.
        if (code == CGridCategoryCtrl::kNotifyDoubleClick)
            activated.push_back(cell);
        return 0;
    });
    // The second round matters most: by then the first cell is current from the round before, so a
    // grid that acted on a remembered cell instead of the one under the pointer would activate the
    // first cell twice.
    for (CGridCategoryCell* cell : {first, second}) {
        const QPointF at = grid.GetRowRect(cell).center();
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&grid, &twice);
        // Keyboard position and selection must both follow the double click, or the next arrow key
        // would start from another cell than the one shown as selected.
        EXPECT_EQ(grid.GetCurrentCell(), cell);
        EXPECT_EQ(grid.GetCurSel(), cell);
    }
    EXPECT_EQ(activated, (std::vector<CGridCategoryCell*>{first, second}));
}

// Three cells of 100 fill the width of 300 in one row: cell 0 covers x 0 to 99, cell 1 100 to 199
// and cell 2 200 to 299. The first is made hot, the second selected and the third a placeholder,
// so one rendering shows all three looks. The category has no title, and the pixel positions count
// on the row starting at the top.
TEST(GridCategoryOperations, BitmapCellsShowHotSelectedAndPlaceholderLooks)
{
    CGridCategoryCtrl grid;
    grid.resize(300, 120);
    CGridCategoryInfo* category = grid.AddCategory(std::make_unique<CGridCategoryInfo>());
    category->SetCellWidth(100);
    category->SetCellHeight(100);
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    std::vector<CBitmapCell*> cells;
    for (int i = 0; i < 3; ++i) {
        // The last argument is true for cells[2] alone, the one expected to look like a
        // placeholder.
        auto cell = std::make_unique<CBitmapCell>(QString(), false, i == 2);
        cell->SetBitmap(red);
        // Ownership goes to the grid, and the pointer kept here is borrowed from it.
        cells.push_back(static_cast<CBitmapCell*>(grid.AddCell(std::move(cell), category)));
    }
    grid.SetCurSel(cells[1], false, false, false);
    // No button is held, so this is plain hovering. The point 50, 10 lies in cell 0.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 10), QPointF(grid.mapToGlobal(QPoint(50, 10))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &move);
    // Without a hot cell the colour checks below would say nothing, so the test stops here if the
    // move had no effect.
    ASSERT_EQ(grid.GetHot(), cells[0]);
    QImage shot(grid.size(), QImage::Format_RGB32);
    grid.render(&shot);
    const QColor base = grid.palette().color(QPalette::Base);
    // The two corners are at the same offset, 3, 3, inside their cells and outside the picture, so
    // they differ through the state of the cell and not through the place measured.
    const QColor corner0 = shot.pixelColor(3, 3);
    const QColor corner1 = shot.pixelColor(103, 3);
    EXPECT_NE(corner0, base) << "the hot cell is lit";
    EXPECT_NE(corner1, base) << "the selected cell is lit";
    EXPECT_NE(corner0, corner1) << "hot and selected look apart";
    EXPECT_EQ(shot.pixelColor(50, 50), QColor(Qt::red)) << "a picture fills its content";
    EXPECT_EQ(shot.pixelColor(250, 50), QColor(Qt::red)) << "a placeholder shows its picture small in the centre";
    // Even at its own 40 by 40 the centred picture would cover about x 230 to 270, so 212, 20 is
    // red only if the picture was stretched over the cell.
    EXPECT_NE(shot.pixelColor(212, 20), QColor(Qt::red)) << "...and not across the cell";
    const QRect content = cells[0]->GetContentHitRect(QRect(0, 0, 100, 100));
    EXPECT_TRUE(QRect(0, 0, 100, 100).contains(content));
    // Set on the placeholder cell and checked at the point that was just found not red: the
    // renderer is given the whole content area, not the small centred one.
    cells[2]->SetCustomRenderer([](QPainter& painter, const QRect& rect, int) { painter.fillRect(rect, Qt::blue); });
    grid.render(&shot);
    EXPECT_EQ(shot.pixelColor(212, 20), QColor(Qt::blue)) << "a custom renderer draws the content";
}

} // namespace
