// The line-end row of a property grid: a click on its value opens the line-end flyout, a cell clicked there
// becomes the row's end and the grid hears of it once; a flyout closed without a choice changes nothing.
#include "controls/LineEndFlyout.h"
#include "controls/LineEndGridCell.h"
#include "controls/LineEndsPropertyCell.h"
#include "platform/gdi/LineEnd.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/PropertyGrid.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using OrvexUiGdi::CGridCategoryCtrl;
using OrvexUiGdi::CPropertyGrid;

namespace {

// Sends a press and a release straight to the widget, at a point in its own coordinates. sendEvent
// delivers before it returns, so whatever the click sets off directly has run by the time Click is
// done.
void Click(QWidget* target, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The held buttons are the state after the event: the left one on a press, none on a
        // release.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// The hook is static, shared by every flyout, while the lambdas given here capture locals of a
// test. Clearing it on leaving the scope keeps a later flyout from calling into a dead frame. The
// destructor sets an empty hook and does not bring back an earlier one, so two of these must not
// overlap.
struct ScopedFlyoutHook {
    explicit ScopedFlyoutHook(OUIFlyout::TrackHook hook) { OUIFlyout::SetTrackHook(std::move(hook)); }
    ~ScopedFlyoutHook() { OUIFlyout::SetTrackHook({}); }
};

// A grid holding one row for the finish of the line, showing an arrow.
class LineEndRow : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(300, 120);
        grid.show();
        auto* category = grid.AddCategory(QStringLiteral("Line"));
        // The grid takes over the cell; row is a plain pointer that is good only as long as the
        // grid keeps it.
        row = grid.AddCell(category, std::make_unique<CLineEndsPropertyCell>(7, QStringLiteral("End"), LineEnd::Arrow,
                                                                            CLineEndsPropertyCell::kMaskEnds));
        // Counts value changes of this row only, so other notices of the grid do not disturb the
        // tests.
        grid.SetNotifyHandler([this](int code, OrvexUiGdi::CPropertyCell* cell, int) {
            if (code == CPropertyGrid::kNotifyValueChanged && cell == row)
                ++notices;
        });
    }
    // The widget in column 1 of the category's first child, which is where the row shows its value
    // and takes clicks.
    QWidget* value() const { return grid.itemWidget(grid.topLevelItem(0)->child(0), 1); }

    CPropertyGrid grid;
    CLineEndsPropertyCell* row = nullptr;
    int notices = 0;
};

} // namespace

TEST(LineEndsPropertyCell, TheGivenEndIsChosenAtItsEndOfTheLine)
{
    // An end of None and an unknown end both read back as None; only the selection tells them
    // apart, so each case checks both. The loop over the entries asks for the opposite end: the
    // argument is true for kMaskEnds and false for kMaskStarts.
    const struct {
        int end;
        int mask;
        int shown;
        bool chosen;
    } cases[] = {
        {LineEnd::Arrow, CLineEndsPropertyCell::kMaskEnds, LineEnd::Arrow, true},
        {LineEnd::Diamond, CLineEndsPropertyCell::kMaskStarts, LineEnd::Diamond, true},
        {LineEnd::None, CLineEndsPropertyCell::kMaskEnds, LineEnd::None, true},
        {99, CLineEndsPropertyCell::kMaskEnds, LineEnd::None, false},   // not offered: nothing chosen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        const CLineEndsPropertyCell cell(1, QStringLiteral("End"), c.end, c.mask);
        EXPECT_EQ(cell.GetCurSel() >= 0, c.chosen);
        EXPECT_EQ(cell.GetLineEnd(), c.shown);
        EXPECT_TRUE(cell.GetText().isEmpty());
        // Every entry carries its end at the masked end only.
        for (int i = 0; i < cell.GetCount(); ++i)
            EXPECT_EQ(cell.GetStyle(i)->GetLineEnd(c.mask != CLineEndsPropertyCell::kMaskStarts), LineEnd::None);
    }
}

TEST_F(LineEndRow, ACellClickedInTheFlyoutBecomesTheRowsEndAndTellsTheGridOnce)
{
    ASSERT_NE(value(), nullptr);
    int shownCells = 0;
    QSize cellSize;
    int gridId = 0;
    bool openWhileTracked = false;
    // Runs inside the click on the row's value further down. What it sees of the open flyout is
    // copied to the locals above, since the flyout is closed again when that click returns. A
    // failed ASSERT in here leaves only the lambda, not the test.
    ScopedFlyoutHook hook([&](OUIFlyout& opened) {
        auto& flyout = dynamic_cast<CLineEndFlyout&>(opened);
        openWhileTracked = row->IsFlyoutShowing();
        CGridCategoryCtrl* cells = flyout.GetGrid();
        ASSERT_NE(cells, nullptr);
        gridId = ::GetDlgCtrlID(cells);
        EXPECT_EQ(flyout.GetWidget()->size(), QSize(CLineEndsPropertyCell::kFlyoutWidth,
                                                    CLineEndsPropertyCell::kFlyoutHeight));
        cells->RecalcScrollbar();
        std::vector<OrvexUiGdi::CGridCategoryCell*> shown;
        // The walk can also meet rows that are no line ends; the cast keeps them out, so that
        // shown[5] is the sixth line end.
        cells->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& cell) {
            if (dynamic_cast<CLineEndGridCell*>(&cell))
                shown.push_back(&cell);
        });
        shownCells = int(shown.size());
        ASSERT_GT(shown.size(), 5u);
        cellSize = cells->GetRowRect(shown[5]).size();
        Click(cells, cells->GetRowRect(shown[5]).center());
    });
    Click(value(), value()->rect().center());

    EXPECT_TRUE(openWhileTracked);
    EXPECT_FALSE(row->IsFlyoutShowing());
    EXPECT_EQ(gridId, CLineEndFlyout::kGridId);
    EXPECT_EQ(shownCells, row->GetCount());
    EXPECT_EQ(cellSize, QSize(CLineEndFlyout::kCellSize, CLineEndFlyout::kCellSize));
    EXPECT_EQ(row->GetCurSel(), 5);
    EXPECT_EQ(row->GetLineEnd(), row->GetStyle(5)->GetFinishLineEnd());
    // The row starts as an arrow, so this shows that entry 5 is a real change and the single
    // notice is due.
    EXPECT_NE(row->GetLineEnd(), LineEnd::Arrow);
    EXPECT_EQ(notices, 1);
}

TEST_F(LineEndRow, AFlyoutClosedWithoutAChoiceChangesNothing)
{
    int chosen = 0;
    {
        // The inner block ends this hook before the next one is set; otherwise its destructor
        // would clear the later hook.
        ScopedFlyoutHook hook([&](OUIFlyout& opened) {
            auto& flyout = dynamic_cast<CLineEndFlyout&>(opened);
            // Read before the flyout is ended: -1 is the state with nothing clicked yet.
            chosen = flyout.GetChosen();
            flyout.EndFlyout(false);   // a press outside, Escape
        });
        Click(value(), value()->rect().center());
    }
    EXPECT_EQ(chosen, -1);
    EXPECT_EQ(row->GetLineEnd(), LineEnd::Arrow);
    EXPECT_EQ(notices, 0);

    // A disabled row opens nothing.
    bool opened = false;
    ScopedFlyoutHook watch([&](OUIFlyout&) { opened = true; });
    row->SetEnabled(false);
    Click(value(), value()->rect().center());
    EXPECT_FALSE(opened);
}
