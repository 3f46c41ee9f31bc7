// The category grid offscreen: rows and swatch cells laid out and hit, categories opened and closed, selection
// by click, Ctrl and Shift, the drag notifications, and rows removed while selected; the in-place editor's
// endings and the double-click wait.
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OCWaitForDblClk.h"
#include "platform/ui/OUIInPlaceEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

// Delivers one left-button event straight to the widget. sendEvent runs the handlers before it
// returns, so the caller can check the result on the next line without an event loop.
void sendGridMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    // Follows Qt's rule that buttons() on a release no longer holds the button that went up, while
    // button() names it. Each move sent here reports the left button as held, even in the hover
    // tests, where no press came first.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, modifiers);
    QApplication::sendEvent(target, &event);
}

void clickGrid(QWidget* target, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    sendGridMouse(target, QEvent::MouseButtonPress, at, modifiers);
    sendGridMouse(target, QEvent::MouseButtonRelease, at, modifiers);
}

// A grid that records its notifications.
class RecordingGrid : public CGridCategoryCtrl {
public:
    // One entry is added to codes and one to noticed per notification. Tests that clear only codes
    // put the two out of step, so after that only the back() of each can be paired.
    std::vector<int> codes;
    std::vector<CGridCategoryCell*> noticed;
    bool acceptDrag = true;
    // A Qt::CursorShape number, handed back to the grid as the answer to each kNotifyDragMove.
    long dragCursor = Qt::ArrowCursor;

    QString TipAt(const QPoint& point) const { return OnToolHitTest(point); }

protected:
    // Records each notification, then answers the two drag questions from the fields above. These
    // answers bypass the base class; the other codes go on to it.
    long SendNotify(int code, CGridCategoryCell* cell, const QPoint& point) override
    {
        codes.push_back(code);
        noticed.push_back(cell);
        if (code == kNotifyDragBegin)
            return acceptDrag ? 1 : 0;
        if (code == kNotifyDragMove)
            return dragCursor;
        return CGridCategoryCtrl::SendNotify(code, cell, point);
    }
};

// Two categories of three rows each, 20 pixels a row, in a 200 by 300 grid.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(200, 300);
        grid.show();
        for (int c = 0; c < 2; ++c) {
            // The unique_ptr hands the row over to the grid, so categories and cells hold only
            // borrowed pointers. They are good for as long as the row stays in the grid.
            auto* category = static_cast<CGridCategoryInfo*>(
                grid.InsertRow(std::make_unique<CGridCategoryInfo>(QStringLiteral("C%1").arg(c))));
            categories.push_back(category);
            for (int r = 0; r < 3; ++r)
                cells.push_back(grid.InsertRow(std::make_unique<CGridCategoryCell>(), category));
        }
        grid.RecalcScrollbar();
    }
    // Reads the layout as it is at the call. Opening a category or moving a row shifts the rows
    // below, so a centre taken earlier may point at another row.
    QPoint centreOf(const CGridCategoryCell* cell) const { return grid.GetRowRect(cell).center(); }

    RecordingGrid grid;
    std::vector<CGridCategoryInfo*> categories;
    // Flat across both categories: index = category * 3 + row, so cells[4] is the middle row of
    // the second category.
    std::vector<CGridCategoryCell*> cells;
};

} // namespace

TEST_F(GridFixture, ClosedCategoriesShowOnlyTheirTitlesAndTheButtonOpensThem)
{
    ASSERT_EQ(grid.GetShownRows().size(), 2u);
    // With both categories closed the titles fill y 0 to 19 and 20 to 39. So y 25 is the second
    // title and y 45 lies below the last row.
    EXPECT_EQ(grid.HitTest(QPoint(50, 25)), categories[1]);
    EXPECT_EQ(grid.HitTest(QPoint(50, 45)), nullptr);
    // A press on the expand button opens the category without selecting it.
    clickGrid(&grid, grid.GetExpandButtonRect(categories[0], grid.GetRowRect(categories[0])).center());
    EXPECT_TRUE(categories[0]->IsOpen());
    EXPECT_TRUE(grid.GetSelection().empty());
    // Two titles and three opened rows. The cells now take y 20 to 79 and push the second title to
    // 80, which is why y 25 and y 85 give new answers below.
    ASSERT_EQ(grid.GetShownRows().size(), 5u);
    EXPECT_EQ(grid.HitTest(QPoint(50, 25)), cells[0]);
    EXPECT_EQ(grid.HitTest(QPoint(50, 85)), categories[1]);
}

TEST_F(GridFixture, ClicksSelectOneCtrlTogglesShiftTakesTheRange)
{
    grid.SetOpen(categories[0], true);
    clickGrid(&grid, centreOf(cells[0]));
    EXPECT_EQ(grid.GetSelection(), (std::vector<CGridCategoryCell*>{cells[0]}));
    // The plain click before this left cells[0] as the start of the range, so Shift on cells[2]
    // takes in cells[1] as well. Ctrl then drops that middle row and leaves two.
    clickGrid(&grid, centreOf(cells[2]), Qt::ShiftModifier);
    EXPECT_EQ(grid.GetSelection().size(), 3u);
    clickGrid(&grid, centreOf(cells[1]), Qt::ControlModifier);
    EXPECT_FALSE(cells[1]->IsSelected());
    EXPECT_EQ(grid.GetSelection().size(), 2u);
    // A plain click on one of several selected rows keeps that row only.
    clickGrid(&grid, centreOf(cells[2]));
    EXPECT_EQ(grid.GetSelection(), (std::vector<CGridCategoryCell*>{cells[2]}));
}

TEST_F(GridFixture, DraggingSelectedRowsReportsBeginAndEnd)
{
    grid.SetOpen(categories[0], true);
    const QPoint from = centreOf(cells[0]);
    const QPoint to = centreOf(cells[2]);
    sendGridMouse(&grid, QEvent::MouseButtonPress, from);
    // The press alone starts no drag; this ten-pixel move is what turns it into one.
    sendGridMouse(&grid, QEvent::MouseMove, from + QPoint(0, 10));
    EXPECT_TRUE(grid.IsDragging());
    sendGridMouse(&grid, QEvent::MouseMove, to);
    sendGridMouse(&grid, QEvent::MouseButtonRelease, to);
    EXPECT_FALSE(grid.IsDragging());
    EXPECT_NE(std::find(grid.codes.begin(), grid.codes.end(), CGridCategoryCtrl::kNotifyDragBegin), grid.codes.end());
    EXPECT_EQ(grid.codes.back(), CGridCategoryCtrl::kNotifyDragEnd);
    // A drag the owner refuses never starts.
    grid.codes.clear();
    grid.acceptDrag = false;
    sendGridMouse(&grid, QEvent::MouseButtonPress, from);
    sendGridMouse(&grid, QEvent::MouseMove, to);
    sendGridMouse(&grid, QEvent::MouseButtonRelease, to);
    // Only the end code is counted, so the refused begin request may still be in the list.
    EXPECT_EQ(std::count(grid.codes.begin(), grid.codes.end(), CGridCategoryCtrl::kNotifyDragEnd), 0);
}

TEST_F(GridFixture, RowButtonsReportTheirIdShowTheirTooltipsAndLeaveTheSelectionAlone)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // Added to the grid, this button serves the cells; the one added to categories[0] belongs to
    // that category alone.
    grid.AddCellButton(picture, QStringLiteral("Remove"), 41);
    categories[0]->AddButton(picture, QStringLiteral("Add"), 42);
    grid.SetOpen(categories[0], true);
    // Gives the rectangle of the row's first button, or an empty QRect when it has none, which the
    // last check of this test relies on.
    const auto buttonOf = [this](const CGridCategoryCell* row) {
        const auto buttons = grid.GetButtonRects(row, grid.GetRowRect(row));
        return buttons.empty() ? QRect() : buttons.front().second;
    };
    // The rectangle is available before the pointer has been over the cell. It tells where the
    // button goes, not whether it is showing.
    const QRect cellButton = buttonOf(cells[1]);
    ASSERT_FALSE(cellButton.isEmpty());

    // A cell shows its button only while the pointer is over it: before that, a press there selects the cell.
    EXPECT_TRUE(grid.TipAt(cellButton.center()).isEmpty());
    clickGrid(&grid, cellButton.center());
    EXPECT_TRUE(cells[1]->IsSelected());
    // Clears what the click above selected, so that the later check on cells[1] proves the button
    // press did not select it.
    grid.ClearSelection();
    // Only a move puts the pointer over the cell; the press and release above did not bring the
    // button up.
    sendGridMouse(&grid, QEvent::MouseMove, cellButton.center());
    EXPECT_EQ(grid.TipAt(cellButton.center()), QStringLiteral("Remove"));
    grid.codes.clear();
    clickGrid(&grid, cellButton.center());
    // Compares the whole list: a press and release on the button give exactly one notification and
    // no other.
    ASSERT_EQ(grid.codes, std::vector<int>{CGridCategoryCtrl::kNotifyButton});
    EXPECT_EQ(grid.noticed.back(), cells[1]);
    EXPECT_EQ(grid.GetLastButton(), 41);
    EXPECT_FALSE(cells[1]->IsSelected());

    // Released off the button: nothing.
    grid.codes.clear();
    sendGridMouse(&grid, QEvent::MouseButtonPress, cellButton.center());
    sendGridMouse(&grid, QEvent::MouseButtonRelease, centreOf(cells[2]));
    EXPECT_TRUE(grid.codes.empty());

    // The category's own button is always there and does not fold the category.
    const QRect categoryButton = buttonOf(categories[0]);
    EXPECT_EQ(grid.TipAt(categoryButton.center()), QStringLiteral("Add"));
    clickGrid(&grid, categoryButton.center());
    EXPECT_EQ(grid.GetLastButton(), 42);
    EXPECT_EQ(grid.noticed.back(), categories[0]);
    EXPECT_TRUE(categories[0]->IsOpen());
    // The other category has no button of its own.
    EXPECT_TRUE(buttonOf(categories[1]).isEmpty());
}

TEST_F(GridFixture, ADragAsksForItsCursorAtEachStepAndEscapeCancelsIt)
{
    grid.SetOpen(categories[0], true);
    const QPoint from = centreOf(cells[0]);
    grid.dragCursor = Qt::ForbiddenCursor;
    sendGridMouse(&grid, QEvent::MouseButtonPress, from);
    // This single move both starts the drag and reports a step over cells[1], so the last code is
    // already the move and not the begin.
    sendGridMouse(&grid, QEvent::MouseMove, centreOf(cells[1]));
    ASSERT_TRUE(grid.IsDragging());
    EXPECT_EQ(grid.codes.back(), CGridCategoryCtrl::kNotifyDragMove);
    EXPECT_EQ(grid.noticed.back(), cells[1]);
    EXPECT_EQ(grid.cursor().shape(), Qt::ForbiddenCursor);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&grid, &escape);
    EXPECT_FALSE(grid.IsDragging());
    EXPECT_EQ(grid.codes.back(), CGridCategoryCtrl::kNotifyDragCancel);
    EXPECT_EQ(grid.cursor().shape(), Qt::ArrowCursor);
    grid.codes.clear();
    // The button was still down when Escape came. Its release must not be taken as a drop.
    sendGridMouse(&grid, QEvent::MouseButtonRelease, centreOf(cells[2]));
    EXPECT_EQ(std::count(grid.codes.begin(), grid.codes.end(), CGridCategoryCtrl::kNotifyDragEnd), 0);
}

TEST_F(GridFixture, AutoRearrangeMovesTheDraggedCellUnlessTheRequestIsRefused)
{
    grid.SetOpen(categories[0], true);
    grid.SetAutoRearrange(true);
    grid.acceptDrag = false;   // the grid takes the drag itself
    // Captured by reference, so the same handler refuses the first drag and allows the second.
    bool refuse = false;
    std::vector<std::pair<int, int>> requests;
    std::vector<std::pair<int, int>> moves;
    // Called before anything moves. Setting cancel leaves the order alone and keeps the rearranged
    // handler from being called.
    grid.SetRearrangeRequestHandler([&](CGridCategoryCtrl::AutoRearrangeEventArgs& args) {
        requests.emplace_back(args.oldPosition, args.newPosition);
        args.cancel = refuse;
    });
    grid.SetRearrangedHandler([&](const CGridCategoryCtrl::AutoRearrangeEventArgs& args) {
        EXPECT_EQ(args.category, categories[0]);
        moves.emplace_back(args.oldPosition, args.newPosition);
    });
    // Centres are looked up for each event, so the helper still finds its cells after an earlier
    // drag has reordered them.
    const auto drag = [this](CGridCategoryCell* from, CGridCategoryCell* to) {
        sendGridMouse(&grid, QEvent::MouseButtonPress, centreOf(from));
        sendGridMouse(&grid, QEvent::MouseMove, centreOf(to));
        sendGridMouse(&grid, QEvent::MouseButtonRelease, centreOf(to));
    };
    refuse = true;
    drag(cells[0], cells[2]);
    EXPECT_EQ(categories[0]->IndexOf(cells[0]), 0) << "refused";
    EXPECT_TRUE(moves.empty());
    refuse = false;
    drag(cells[0], cells[2]);
    // The new position is the index the cell has afterwards: moving 0 to 2 turns the order 0, 1, 2
    // into 1, 2, 0.
    EXPECT_EQ(categories[0]->GetAt(2), cells[0]);
    EXPECT_EQ(categories[0]->GetAt(0), cells[1]);
    // The refused drag was asked about too, hence two equal requests but one move.
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}}));
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 2}}));
    // Onto a cell of another category: no rearrangement.
    grid.SetOpen(categories[1], true);
    drag(cells[1], cells[4]);
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(categories[0]->IndexOf(cells[1]), 0);
}

TEST_F(GridFixture, TheHoverEventComesOnceForEachCellThePointerEnters)
{
    grid.SetOpen(categories[0], true);
    std::vector<CGridCategoryCell*> hovered;
    grid.SetHoverHandler([&hovered](CGridCategoryCell* cell) { hovered.push_back(cell); });
    // A category title raises no hover event, so the list starts with cells[1].
    sendGridMouse(&grid, QEvent::MouseMove, centreOf(categories[0]));
    sendGridMouse(&grid, QEvent::MouseMove, centreOf(cells[1]));
    // Still inside the same cell, so nothing is added.
    sendGridMouse(&grid, QEvent::MouseMove, centreOf(cells[1]) + QPoint(3, 1));
    sendGridMouse(&grid, QEvent::MouseMove, centreOf(cells[2]));
    EXPECT_EQ(hovered, (std::vector<CGridCategoryCell*>{cells[1], cells[2]}));
}

TEST_F(GridFixture, RemovingASelectedCategoryForgetsItsRows)
{
    grid.SetOpen(categories[0], true);
    grid.SetCurSel(cells[1], false, false, false);
    grid.SetCurSel(categories[0], false, true, false);
    // The rows go with their category. From here categories[0] and the first three cells must not
    // be used, and the selection must not keep pointers to them.
    grid.RemoveRow(categories[0]);
    EXPECT_TRUE(grid.GetSelection().empty());
    EXPECT_EQ(grid.GetTopLevelCount(), 1);
    // The remaining category is still closed, so only its title shows.
    EXPECT_EQ(grid.GetShownRows().size(), 1u);
}

TEST(GridSwatchCells, CellsFlowInRowsAndAreHitWhereTheyAre)
{
    CGridCategoryCtrl grid;
    grid.resize(100, 100);
    // Cells inserted without a parent sit directly under the root, so its cell size is what lays
    // them out.
    grid.GetRoot().SetCellWidth(18);
    grid.GetRoot().SetCellHeight(18);
    std::vector<CGridCategoryCell*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(grid.InsertRow(std::make_unique<CGridCategoryCell>()));
    grid.RecalcScrollbar();
    // Five cells of 18 fit in 100 pixels: the sixth starts the second row.
    EXPECT_EQ(grid.GetRowRect(cells[4]), QRect(72, 0, 18, 18));
    // A sixth cell in the first row would end at 6 * 18 = 108, past the width of 100.
    EXPECT_EQ(grid.GetRowRect(cells[5]), QRect(0, 18, 18, 18));
    EXPECT_EQ(grid.HitTest(QPoint(80, 5)), cells[4]);
    // x 20 is column 1 and y 20 is row 1, so the index is 5 + 1 = 6. At x 40 the column is 2,
    // index 7, and there are only seven cells.
    EXPECT_EQ(grid.HitTest(QPoint(20, 20)), cells[6]);
    EXPECT_EQ(grid.HitTest(QPoint(40, 20)), nullptr);
    EXPECT_EQ(grid.GetTotalHeight(), 36);
}

TEST(InPlaceEdit, EnterCommitsEscapeCancelsAndTheEndComesOnce)
{
    struct Case {
        const char* name;
        int key;
        bool cancelled;
    };
    const Case cases[] = {{"enter", Qt::Key_Return, false}, {"escape", Qt::Key_Escape, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(200, 100);
        parent.show();
        // Owned by its parent, which deletes it at the end of each pass. It has to survive its own
        // ending, since the test goes on calling it after the key.
        auto* edit = new OUIInPlaceEdit(&parent);
        int ends = 0;
        edit->SetEndHandler([&ends] { ++ends; });
        ASSERT_TRUE(edit->FastCreate(QRect(10, 10, 100, 20), QStringLiteral("Name")));
        // The starting text comes up fully selected, so typing replaces it.
        EXPECT_EQ(edit->selectedText(), QStringLiteral("Name"));
        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(edit, &key);
        // Focus leaving afterwards ends nothing more.
        edit->End(false);
        QApplication::processEvents();
        EXPECT_EQ(ends, 1);
        // The later End(false) must not overwrite the first outcome: after Escape the editor still
        // counts as cancelled.
        EXPECT_EQ(edit->WasCancelled(), c.cancelled);
    }
    QWidget parent;
    // Declared after its parent, so it is destroyed first and leaves the parent's child list
    // before the parent deletes its children.
    OUIInPlaceEdit edit(&parent);
    // An empty rectangle is refused.
    EXPECT_FALSE(edit.FastCreate(QRect(), QStringLiteral("x")));
}

TEST(WaitForDoubleClick, ASecondPressWithinTheTimeIsSeenAndLeftForTheWindow)
{
    OCSetDblClkWaitForTesting(200);
    QWidget window;
    window.resize(50, 50);
    window.show();
    // No press is waiting and none arrives, so the wait runs out and gives false.
    EXPECT_FALSE(OCWaitForDblClk(&window));
    // The timer can fire only if OCWaitForDblClk lets events run while it waits. At 20 ms the
    // press falls well inside the wait set above.
    QTimer::singleShot(20, &window, [&window] {
        // Made with new because postEvent takes ownership and deletes the event after delivery,
        // unlike sendEvent, which works with one on the stack.
        QMouseEvent* press = new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(window.mapToGlobal(QPoint(5, 5))),
                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::postEvent(&window, press);
    });
    EXPECT_TRUE(OCWaitForDblClk(&window));
    EXPECT_FALSE(OCWaitForDblClk(nullptr));
    // The setting is not tied to this window, so 200 would otherwise carry over into tests that
    // run later.
    OCSetDblClkWaitForTesting(0);
}
