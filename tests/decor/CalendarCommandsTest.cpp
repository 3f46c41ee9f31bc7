// The commands that edit calendar cells and options, run through a document's command stack.
#include "CalendarTestSupport.h"

#include "decor/EditCalendarCellPropertiesCommand.h"
#include "decor/EditCalendarOptionsCommand.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

using calendar_test::MakeCalendar;
using calendar_test::SolidPicture;
using Properties = EditCalendarCellPropertiesCommand::Properties;

namespace {

// Gives each test its own document with one spread, whose current layer takes the objects and
// whose command stack runs the edits.
class CalendarCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPtr<CSpread> spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        // The layers are attached before layer 0 is made current; Place and the tests reach the
        // page through GetCurrentLayer.
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
    }

    // Selecting matters for the options command: it is handed no calendar, so the selection
    // decides what it changes. The cell command has its calendar and cell named in
    // AddCellProperties.
    CPtr<CalendarDrawObject> Place(CPtr<CalendarDrawObject> calendar, bool select = true)
    {
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(calendar));
        if (select)
            doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(calendar), 0);
        return calendar;
    }

    // Casts away const so that a test can plant contents without a command and thus without an
    // undo step. The index must be below the cell count and runs down the columns: rows * column +
    // row. The reference lasts only as long as the design keeps this vector in place.
    static Calendar::Cell& CellOf(const CPtr<CalendarDrawObject>& calendar, size_t index)
    {
        return const_cast<Calendar::Cell&>(calendar->GetDesign()->GetCells()[index]);
    }

    CVantilDoc doc;
};

// Leaves Picture unassigned, unlike the removal test below, which assigns it an empty pointer.
Properties TextProperties(const QString& text, int horizontal, int vertical)
{
    Properties p;
    p.Text = text;
    p.HorizontalAlignment = horizontal;
    p.VerticalAlignment = vertical;
    return p;
}

} // namespace

TEST_F(CalendarCommands, TheSecondRecordForADateWinsAndUndoRestoresEveryFieldItWrote)
{
    // The arguments are design type, rows, month, year and, where given, first day of the week:
    // here design 0 with six rows for April 2026.
    CPtr<CalendarDrawObject> calendar = Place(MakeCalendar(0, 6, 4, 2026));
    Calendar::Cell& cell = CellOf(calendar, 10);
    cell.Text = QStringLiteral("old");
    cell.HorizontalAlignment = 1;
    auto command = MakePtr<EditCalendarCellPropertiesCommand>();
    // Both records are added before the command runs, while the cell still reads "old". The value
    // to restore is therefore "old" and never "first".
    command->AddCellProperties(calendar, cell, TextProperties(QStringLiteral("first"), 0, 0));
    command->AddCellProperties(calendar, cell, TextProperties(QStringLiteral("second"), 2, 2));
    const int steps = doc.GetCmdStack()->UndoSize();
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(command)));
    // Two records, but a single step on the stack.
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Calendar Cell Properties"));
    // Each round checks the edited state, undoes, checks the old state and redoes, so the next
    // round starts from the edited state again. A command that took its saved values anew on redo
    // would pass the first undo and fail a later one.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(cell.Text, QStringLiteral("second"));
        EXPECT_EQ(cell.HorizontalAlignment, 2);
        EXPECT_EQ(cell.VerticalAlignment, 2);
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(cell.Text, QStringLiteral("old"));
        EXPECT_EQ(cell.HorizontalAlignment, 1);
        EXPECT_EQ(cell.VerticalAlignment, 0);
        ASSERT_TRUE(doc.GetCmdStack()->Redo());
    }
}

TEST_F(CalendarCommands, RemovingAPictureIsUndoneAndLeavesTheTextAlone)
{
    CPtr<CalendarDrawObject> calendar = Place(MakeCalendar(2, 5, 4, 2026));
    Calendar::Cell& cell = CellOf(calendar, 3);
    const CPtr<CBitmap> picture = SolidPicture(2, 2, qRgb(5, 5, 5));
    cell.Picture = picture;
    cell.Text = QStringLiteral("kept");
    Properties removal;
    // Assigning an empty pointer asks for the picture to be cleared, while the unassigned Text
    // stays out of the edit.
    removal.Picture = CPtr<CBitmap>();
    auto command = MakePtr<EditCalendarCellPropertiesCommand>();
    command->AddCellProperties(calendar, cell, removal);
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(command)));
    EXPECT_FALSE(cell.Picture);
    EXPECT_EQ(cell.Text, QStringLiteral("kept"));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    // Undo must bring back the very same bitmap object, not a picture that looks alike.
    EXPECT_EQ(cell.Picture, picture);
}

TEST_F(CalendarCommands, AMonthChangeGivesEachCalendarItsOwnMonthBack)
{
    // The old months 1, 7 and 12 all differ, so an undo that put one shared value back would fail
    // for at least two calendars.
    CPtr<CalendarDrawObject> a = Place(MakeCalendar(0, 6, 1, 2024, 2));
    CPtr<CalendarDrawObject> b = Place(MakeCalendar(3, 5, 7, 2025, 6));
    CPtr<CalendarDrawObject> c = Place(MakeCalendar(9, 6, 12, 2030, 0));
    auto command = MakePtr<EditCalendarOptionsCommand>();
    // Only the month is assigned; the years and first days checked below must survive.
    command->Month = 5;
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(command)));
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Calendar options"));
    for (int round = 0; round < 2; ++round) {
        for (const auto& calendar : {a, b, c})
            EXPECT_EQ(calendar->Options.Month, 5);
        EXPECT_EQ(a->Options.Year, 2024);
        EXPECT_EQ(b->Options.FirstDayOfWeek, 6);
        EXPECT_EQ(c->Options.Year, 2030);
        EXPECT_EQ(b->GetDesign()->Options.Month, 5) << "pushed into the design";
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(a->Options.Month, 1);
        EXPECT_EQ(b->Options.Month, 7);
        EXPECT_EQ(c->Options.Month, 12);
        // Undo has to reach the design's own copy of the options too, not just the calendar's.
        EXPECT_EQ(c->GetDesign()->Options.Month, 12);
        ASSERT_TRUE(doc.GetCmdStack()->Redo());
    }
}

TEST_F(CalendarCommands, OptionsChangeOnlyTheCalendarsOfAMixedSelection)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 1000, 1000));
    // An object that is no calendar goes into the selection first, so the command must pass over
    // it to reach the calendar.
    CPtr<CBaseDo> shape(MakePtr<CPolyCurveDo>(curves));
    doc.GetSpread(0)->GetCurrentLayer()->AddObject(shape);
    doc.GetSelection()->AddObjectOnSpread(shape, 0);
    CPtr<CalendarDrawObject> calendar = Place(MakeCalendar(0, 6, 3, 2026));
    auto command = MakePtr<EditCalendarOptionsCommand>();
    command->Year = 2031;
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(command)));
    EXPECT_EQ(calendar->Options.Year, 2031);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(calendar->Options.Year, 2026);

    // A selection without calendars is no target.
    doc.GetSelection()->RemoveAll();
    doc.GetSelection()->AddObjectOnSpread(shape, 0);
    auto idle = MakePtr<EditCalendarOptionsCommand>();
    idle->Year = 2040;
    // Only the question is asked here; the command is never run.
    EXPECT_FALSE(idle->CanApplyTo(doc.GetSelection()));
}

TEST_F(CalendarCommands, ACellWritesThroughAMonthChangeToTheSamePosition)
{
    CPtr<CalendarDrawObject> calendar = Place(MakeCalendar(0, 6, 3, 2026));
    // Taken before the month change and read again at the end, so the month change has to refill
    // the cells where they are. Slot 12 is column 2, row 0 of the six-row grid.
    const Calendar::Cell& cell = CellOf(calendar, 12);
    auto month = MakePtr<EditCalendarOptionsCommand>();
    month->Month = 4;
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(month)));
    // The cell command names the cell by the date it shows now.
    const Calendar::Cell* now = calendar->FindCellAt(CellOf(calendar, 12).Rect.CenterPoint());
    ASSERT_TRUE(now);
    auto command = MakePtr<EditCalendarCellPropertiesCommand>();
    command->AddCellProperties(calendar, *now, TextProperties(QStringLiteral("April"), 0, 0));
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(command)));
    EXPECT_EQ(cell.Text, QStringLiteral("April"));
}

TEST_F(CalendarCommands, ADroppedPictureIsOneUndoStepOnADayCellOnly)
{
    CPtr<CalendarDrawObject> calendar = Place(MakeCalendar(1, 6, 3, 2026));
    const CPtr<CBitmap> picture = SolidPicture(3, 3, qRgb(9, 9, 9));
    // Slot 35 is column 5, row 5, one of the two cells in the last row that show a neighbouring
    // month.
    calendar->SetDropTarget(CellOf(calendar, 6 * 5 + 5).Rect.CenterPoint(), picture);   // a small month
    // The empty result leaves the caller nothing to put on the stack.
    EXPECT_FALSE(AssignPictureToDropTarget(calendar, picture));
    calendar->SetDropTarget(CellOf(calendar, 8).Rect.CenterPoint(), picture);
    // The cell is not passed in: it comes from the drop mark set just above, and a further drop
    // has to set a new mark.
    const CPtr<EditCalendarCellPropertiesCommand> drop = AssignPictureToDropTarget(calendar, picture);
    ASSERT_TRUE(drop);
    EXPECT_FALSE(calendar->IsDropTargetDayCell()) << "the mark is cleared";
    const int steps = doc.GetCmdStack()->UndoSize();
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(drop)));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
    // The drop itself only marks the cell; running the command puts the picture there.
    EXPECT_EQ(CellOf(calendar, 8).Picture, picture);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_FALSE(CellOf(calendar, 8).Picture);
}
