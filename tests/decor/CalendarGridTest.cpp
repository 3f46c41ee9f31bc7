// The calendar's month grid: the day lists of 5- and 6-row grids, where the cells sit, and how the cells are
// saved, read, copied and found.
#include "CalendarTestSupport.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCMonthDay.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/kernel/Variant.h"

#include <QTemporaryDir>

#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

using calendar_test::CalendarTree;
using calendar_test::MakeCalendar;
using calendar_test::SolidPicture;

namespace {

// One month in one grid, with the entries expected at three places of its day list. Where nothing
// wraps, first and firstAfterWrap name the same entry.
struct DayListCase {
    const char* name;
    // firstDay counts from Monday as 0 to Sunday as 6.
    int month, year, rows, firstDay;
    int wrapped;                 // days of the month shown in the first cells (5-row overflow)
    CalendarDate first, firstAfterWrap, last;
};

// Leaves the weekday at 0, and comparisons still succeed: the Tuesday case expects D(31, 12, 2024)
// where the list entry carries weekday 1. The tests thus rely on date equality ignoring the
// weekday, which is why it is checked separately.
CalendarDate D(int day, int month, int year) { return CalendarDate{0, quint8(day), month, quint16(year)}; }

} // namespace

// Stands outside the unnamed namespace, which is closed and reopened around it, because googletest
// looks it up by the namespace of CalendarDate. Without it a failed comparison would not print a
// readable date. Day is cast since a quint8 would come out as a character.
void PrintTo(const CalendarDate& date, std::ostream* out)
{
    *out << int(date.Day) << "." << date.Month << "." << date.Year;
}

namespace {

// The wrap follows from the cell count. March 2026 starts on a Sunday, so with weeks from Monday 6
// leading days and 31 days need 37 cells, 2 more than five rows have. The 30th and 31st take
// entries 0 and 1 in place of 23 and 24 February, entry 2 is 25 February and the last entry is 29
// March. December 2025 with weeks from Wednesday needs 5 + 31 = 36 cells, so only the 31st moves.
const DayListCase kDayListCases[] = {
    // Feb 2021 starts on a Monday: a 6-row grid leads with a whole week, a 5-row grid with none.
    {"Feb2021SixRowsMonday", 2, 2021, 6, 0, 0, D(25, 1, 2021), D(25, 1, 2021), D(7, 3, 2021)},
    {"Feb2021FiveRowsMonday", 2, 2021, 5, 0, 0, D(1, 2, 2021), D(1, 2, 2021), D(7, 3, 2021)},
    // A leap February starting on a Thursday.
    {"Feb2024FiveRowsMonday", 2, 2024, 5, 0, 0, D(29, 1, 2024), D(29, 1, 2024), D(3, 3, 2024)},
    {"Feb2024SixRowsThursday", 2, 2024, 6, 3, 0, D(25, 1, 2024), D(25, 1, 2024), D(6, 3, 2024)},
    // A 30-day month starting on a Sunday, weeks from Sunday and from Saturday.
    {"Sep2024FiveRowsSunday", 9, 2024, 5, 6, 0, D(1, 9, 2024), D(1, 9, 2024), D(5, 10, 2024)},
    {"Sep2024FiveRowsSaturday", 9, 2024, 5, 5, 0, D(31, 8, 2024), D(31, 8, 2024), D(4, 10, 2024)},
    // A 31-day month starting in the last column of a 5-row grid wraps its last two days to the front.
    {"Mar2026FiveRowsWrap", 3, 2026, 5, 0, 2, D(30, 3, 2026), D(25, 2, 2026), D(29, 3, 2026)},
    {"Mar2026SixRows", 3, 2026, 6, 0, 0, D(23, 2, 2026), D(23, 2, 2026), D(5, 4, 2026)},
    // January leads with December of the year before; December trails into January of the year after.
    {"Jan2025FiveRowsTuesday", 1, 2025, 5, 1, 0, D(31, 12, 2024), D(31, 12, 2024), D(3, 2, 2025)},
    {"Dec2025SixRowsMonday", 12, 2025, 6, 0, 0, D(24, 11, 2025), D(24, 11, 2025), D(4, 1, 2026)},
    {"Dec2025FiveRowsWednesday", 12, 2025, 5, 2, 1, D(31, 12, 2025), D(27, 11, 2025), D(30, 12, 2025)},
};

// Holds no state of its own; it lets the test below run once for each row of the table.
class CalendarDayList : public ::testing::TestWithParam<DayListCase> {};

} // namespace

TEST_P(CalendarDayList, FillsTheGridWeekByWeek)
{
    const DayListCase& c = GetParam();
    // BuildDayList takes no first day of the week, so the one from the table has to reach it
    // through this calendar's options.
    CPtr<CalendarDrawObject> calendar = MakeCalendar(9, c.rows, c.month, c.year, c.firstDay);
    CalendarDrawObjectImplementation* design = calendar->GetDesign();
    const std::vector<CalendarDate> list = design->BuildDayList(c.month, c.year, c.rows);
    ASSERT_EQ(list.size(), size_t(7 * c.rows));
    EXPECT_EQ(list.front(), c.first);
    // With no wrapped days this is entry 0 again, the same as front().
    EXPECT_EQ(list[size_t(c.wrapped)], c.firstAfterWrap);
    EXPECT_EQ(list.back(), c.last);
    const std::vector<Kernel::Day::Value> order = design->GetWeekOrder();
    // Starts behind the wrapped days; i % 7 is the column. In the wrapped March 2026 case the
    // first check is entry 2, 25 February, against order[2], a Wednesday.
    for (size_t i = size_t(c.wrapped); i < list.size(); ++i)
        EXPECT_EQ(list[i].Weekday, order[i % 7]) << "entry " << i;
    // Every day of the month is shown exactly once.
    const OCMonthDay month = OCMonthDay::Create(c.year, c.month);
    // The count covers the wrapped entries too, so a day moved to the front must not also remain
    // at the end.
    for (int day = 1; day <= month.GetDayCount(); ++day)
        EXPECT_EQ(std::count(list.begin(), list.end(), D(day, c.month, c.year)), 1) << "day " << day;
}

// The name becomes part of the test's name, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Months, CalendarDayList, ::testing::ValuesIn(kDayListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarGrid, WeekOrderStartsAtTheChosenDayAndOtherRowCountsGiveNoDays)
{
    CPtr<CalendarDrawObject> calendar = MakeCalendar(0, 6, 5, 2025, 4);
    // Day 4 is Friday; after Sunday, 6, the order goes on with Monday, 0.
    EXPECT_EQ(calendar->GetDesign()->GetWeekOrder(), (std::vector<int>{4, 5, 6, 0, 1, 2, 3}));
    // Four and seven rows lie just outside the two supported counts, and the answer is an empty
    // list rather than a partly filled one.
    EXPECT_TRUE(calendar->GetDesign()->BuildDayList(5, 2025, 4).empty());
    EXPECT_TRUE(calendar->GetDesign()->BuildDayList(5, 2025, 7).empty());
}

TEST(CalendarGrid, CellsAreStoredColumnByColumnAndTakeTheListRowByRow)
{
    for (const int rows : {5, 6}) {
        // March 2026 wraps with five rows and does not with six, so the mapping is checked for
        // both kinds of list.
        CPtr<CalendarDrawObject> calendar = MakeCalendar(9, rows, 3, 2026);
        CalendarDrawObjectImplementation* design = calendar->GetDesign();
        const std::vector<CalendarDate> list = design->BuildDayList(3, 2026, rows);
        const std::vector<Calendar::Cell>& cells = design->GetCells();
        ASSERT_EQ(cells.size(), size_t(7 * rows));
        const CRect grid = design->GetGridRect();
        for (int c = 0; c < 7; ++c) {
            for (int r = 0; r < rows; ++r) {
                // The two orders differ: with five rows, column 2 and row 1 is cell 5 * 2 + 1 = 11
                // but list entry 7 * 1 + 2 = 9. Code that indexes cells with the list formula
                // lands on another day.
                const Calendar::Cell& cell = cells[size_t(rows * c + r)];
                EXPECT_EQ(cell.Date, list[size_t(7 * r + c)]) << "column " << c << " row " << r;
                // The width is divided before it is multiplied, so all columns start at whole
                // multiples of one step and a remainder of up to 6 units stays at the right edge.
                // Dividing last would give slightly different edges. Rows work the same way.
                EXPECT_EQ(cell.Rect.left, grid.left + c * (grid.Width() / 7));
                EXPECT_EQ(cell.Rect.top, grid.top + r * (grid.Height() / rows));
            }
        }
    }
}

TEST(CalendarGrid, OnlySixRowDesignsWithNeighbourMonthsHaveSpecialCells)
{
    // Collects the non-zero kinds in storage order. As cells run down the columns, the last row of
    // column 5 (cell 35) comes before that of column 6 (cell 41), which gives 1 and then 2.
    const auto specials = [](int type, int rows) {
        CPtr<CalendarDrawObject> calendar = MakeCalendar(type, rows, 7, 2025);
        std::vector<int> kinds;
        for (const Calendar::Cell& cell : calendar->GetDesign()->GetCells())
            if (cell.SpecialKind)
                kinds.push_back(cell.SpecialKind);
        return kinds;
    };
    EXPECT_EQ(specials(1, 6), (std::vector<int>{1, 2})) << "columns 5 and 6 of the last row";
    EXPECT_TRUE(specials(1, 5).empty());
    EXPECT_TRUE(specials(0, 6).empty()) << "a design without neighbour months";
}

TEST(CalendarGrid, ContentKeepsThePageProportionInsideTheArea)
{
    CPtr<CalendarDrawObject> calendar = MakeCalendar(2, 6, 1, 2026);
    // Much wider than the page proportion, so the height sets the scale: 595275 of the 1000000
    // units are used, and the remaining 404725 are split evenly to both sides. The tolerance of 2
    // units leaves room for rounding.
    calendar->Area = CRect(0, 0, 1000000, 420944);
    // The new area is handed to the design before the content rectangle is asked for.
    calendar->PushAreaToDesign();
    const CRect content = calendar->GetContentRect();
    EXPECT_EQ(content.Height(), 420944);
    EXPECT_NEAR(content.Width(), 595275, 2);
    EXPECT_NEAR(content.CenterPoint().x, 500000, 2);
}

TEST(CalendarGrid, HoverRedrawsOnlyWhenTheCellChanges)
{
    CPtr<CalendarDrawObject> calendar = MakeCalendar(9, 5, 3, 2026);
    const std::vector<Calendar::Cell>& cells = calendar->GetDesign()->GetCells();
    const CRect first = cells[0].Rect;
    const CRect right = cells[5].Rect;   // column 1, row 0
    // SetHoverCell returns the area to redraw. It reaches 1000 units beyond the cell on each side,
    // so the expected rectangles are grown by the same amount.
    CRect grown = first;
    grown.InflateRect(1000, 1000);
    EXPECT_EQ(calendar->SetHoverCell(first.CenterPoint()), grown);
    // Another point inside the same cell changes nothing on the page, hence an empty rectangle.
    EXPECT_TRUE(calendar->SetHoverCell(first.CenterPoint() + CSize(10, 10)).IsRectEmpty());
    // Moving to another cell must erase the old outline and draw the new one, so both cells are in
    // the area. It is grown once, after the union.
    CRect both = UnionOf(first, right, UnionSkips::Null);
    both.InflateRect(1000, 1000);
    EXPECT_EQ(calendar->SetHoverCell(right.CenterPoint()), both);
    CRect leaving = right;
    leaving.InflateRect(1000, 1000);
    // This point lies outside the grid: no new cell is marked, and only the cell being left needs
    // redrawing.
    EXPECT_EQ(calendar->SetHoverCell(CPoint(-50000, -50000)), leaving);
}

TEST(CalendarGrid, CellsAreFoundThroughTheTransform)
{
    CPtr<CalendarDrawObject> calendar = MakeCalendar(9, 6, 3, 2026);
    calendar->Transform(O2DLtGeneral(O2DLtTranslate(100000, 50000)));
    const Calendar::Cell& cell = calendar->GetDesign()->GetCells()[3];
    // Cells keep their rectangles in the design's coordinates, while FindCellAt takes a point on
    // the spread. The offset of the transform is therefore added here, and the search has to undo
    // it.
    const CPoint onSpread = cell.Rect.CenterPoint() + CSize(100000, 50000);
    EXPECT_EQ(calendar->FindCellAt(onSpread), &cell);
    // A point outside the moved calendar gives null, so callers have to check the result.
    EXPECT_EQ(calendar->FindCellAt(cell.Rect.CenterPoint() - CSize(100000, 100000)), nullptr);
    // The same cell by address: the searches return a pointer into the design's vector, not a
    // copy.
    EXPECT_EQ(calendar->FindCellByDate(cell.Date), &cell);
}

TEST(CalendarGrid, TheFramePlacedByTheLocalTransformIsTheBounds)
{
    CPtr<CalendarDrawObject> calendar = MakeCalendar(1, 6, 3, 2026);
    calendar->Transform(O2DLtGeneral(O2DLtTranslate(30000, 20000)));
    CRect frame = calendar->GetFrameRect();
    // Writes its result back into frame, so the comparison is between two rectangles on the
    // spread.
    calendar->GetLocalTransform().ApplyToMaxRect(frame);
    EXPECT_EQ(frame, calendar->GetBounds());
}

TEST(CalendarGrid, DropOnADayCellOnlyMarksIt)
{
    CPtr<CalendarDrawObject> calendar = MakeCalendar(1, 6, 3, 2026);
    const std::vector<Calendar::Cell>& cells = calendar->GetDesign()->GetCells();
    const CPtr<CBitmap> picture = SolidPicture(4, 4, qRgb(10, 200, 10));
    calendar->SetDropTarget(cells[6 * 5 + 5].Rect.CenterPoint(), picture);   // column 5, row 5: small month
    // The point lies within a cell, yet this one shows a small month and takes no picture.
    EXPECT_FALSE(calendar->IsDropTargetDayCell());
    calendar->SetDropTarget(cells[2].Rect.CenterPoint(), picture);
    EXPECT_TRUE(calendar->IsDropTargetDayCell());
    EXPECT_FALSE(cells[2].Picture) << "the picture reaches the cell only through the cell command";
    // Clears a mark that was valid until now; no cell was changed, so there is nothing else to
    // take back.
    calendar->ClearDropTarget();
    EXPECT_FALSE(calendar->IsDropTargetDayCell());
}

// ---- Saving, reading and copying ----

TEST(CalendarPersistence, CellsComeBackInTheirPlacesForBothRowCounts)
{
    // Cell 9 is column 1, row 4 with five rows but column 1, row 3 with six, so a reader that
    // assumed one fixed row count would misplace it.
    for (const int rows : {5, 6}) {
        CPtr<CalendarDrawObject> calendar = MakeCalendar(3, rows, 11, 2025, 6);
        auto& cells = const_cast<std::vector<Calendar::Cell>&>(calendar->GetDesign()->GetCells());
        cells[4].Text = QStringLiteral("Dentist\n9:30");
        cells[4].HorizontalAlignment = 2;
        cells[4].VerticalAlignment = 1;
        cells[9].Picture = SolidPicture(3, 2, qRgb(200, 10, 10));
        CalendarTree tree;
        ASSERT_TRUE(calendar->GetProperties(tree.root));

        // Starts as a default calendar, so everything compared below must have come through the
        // saved tree.
        CPtr<CalendarDrawObject> read = MakePtr<CalendarDrawObject>();
        tree.session->SetResetsMissing(true);
        ASSERT_TRUE(read->SetProperties(tree.root));
        EXPECT_EQ(read->CalendarType, 3);
        EXPECT_EQ(read->RowCount, rows);
        EXPECT_EQ(read->Options, calendar->Options);
        EXPECT_EQ(read->Area, calendar->Area);
        // The cells are compared only after the layout has run, since it must work out their dates
        // without wiping the texts and pictures just read.
        read->LayoutCells();
        const auto& back = read->GetDesign()->GetCells();
        ASSERT_EQ(back.size(), size_t(7 * rows));
        EXPECT_EQ(back[4].Text, QStringLiteral("Dentist\n9:30"));
        EXPECT_EQ(back[4].HorizontalAlignment, 2);
        EXPECT_EQ(back[4].VerticalAlignment, 1);
        EXPECT_EQ(back[4].Date, cells[4].Date);
        ASSERT_TRUE(back[9].Picture);
        EXPECT_EQ(back[9].Picture->GetWidth(), 3);
        // The remaining cells must be empty, or contents have slipped into a neighbouring place.
        for (size_t i = 0; i < back.size(); ++i)
            if (i != 4 && i != 9)
                EXPECT_TRUE(back[i].IsEmpty()) << "cell " << i;
    }
}

TEST(CalendarPersistence, CellsSavedWithoutARowCountKeepTheirPlaces)
{
    CPtr<CalendarDrawObject> calendar = MakeCalendar(0, 5, 6, 2025);
    auto& cells = const_cast<std::vector<Calendar::Cell>&>(calendar->GetDesign()->GetCells());
    // The last of the 35 cells: it is lost if fewer rows are assumed and moves if the order is
    // misread.
    cells[34].Text = QStringLiteral("last");
    CalendarTree tree;
    calendar->GetProperties(tree.root);
    // Replaces the saved count by 9, which no grid has, so the reader must work the rows out from
    // the cells: 35 / 7 = 5.
    tree.root->PutValue("CalendarRowCount", CVariant(qint32(9)));
    tree.session->SetResetsMissing(true);
    CPtr<CalendarDrawObject> read = MakePtr<CalendarDrawObject>();
    read->SetProperties(tree.root);
    EXPECT_EQ(read->RowCount, 5) << "35 saved cells are five rows";
    read->LayoutCells();
    ASSERT_EQ(read->GetDesign()->GetCells().size(), 35u);
    EXPECT_EQ(read->GetDesign()->GetCells()[34].Text, QStringLiteral("last"));
}

TEST(CalendarPersistence, DamagedValuesReadAsUsableOnes)
{
    // Built by hand instead of saved from a calendar, with every value out of range: design type
    // 12, first day 9, month 13 and year 0.
    CalendarTree tree;
    tree.root->PutValue("CalendarType", CVariant(qint32(12)));
    IClassProperty* options = tree.root->PutChild("CalendarOptions");
    options->PutValue("FirstDayOfWeek", CVariant(qint32(9)));
    options->PutValue("Month", CVariant(qint32(13)));
    options->PutValue("Year", CVariant(qint32(0)));
    CPtr<CalendarDrawObject> read = MakePtr<CalendarDrawObject>();
    read->SetProperties(tree.root);
    // A calendar can therefore exist without a design. The two queries that follow must cope with
    // that and answer with an empty rectangle and a null cell.
    EXPECT_EQ(read->GetDesign(), nullptr) << "no design outside 0..9";
    EXPECT_TRUE(read->GetContentRect().IsRectEmpty());
    EXPECT_EQ(read->FindCellAt(CPoint(0, 0)), nullptr);
    EXPECT_EQ(read->Options.FirstDayOfWeek, 0);
    // Unusable options each fall back by themselves: the first day to 0, the month and year to the
    // present ones.
    EXPECT_EQ(read->Options.Month, Kernel::Month::GetCurrent());
    EXPECT_EQ(read->Options.Year, Kernel::Year::GetCurrent());
}

TEST(CalendarPersistence, ExtraItemsAreIgnoredAndANodeThatIsNoPictureKeepsThePicture)
{
    CPtr<CalendarDrawObject> calendar = MakeCalendar(0, 5, 6, 2025);
    auto& cells = const_cast<std::vector<Calendar::Cell>&>(calendar->GetDesign()->GetCells());
    // Put into the cell before reading, so there is something that the wrong node could overwrite.
    const CPtr<CBitmap> kept = SolidPicture(2, 2, qRgb(1, 2, 3));
    cells[0].Picture = kept;
    CalendarTree tree;
    IClassProperty* items = tree.root->PutChild("Cells");
    IClassProperty* first = items->PutChild(IClassProperty::ITEM_TAG);
    // A readable object of the wrong type: a calendar stored where a bitmap belongs.
    first->PutChild("Bitmap")->PutObject(calendar.get(), calendar->GetRuntimeClassName());
    first->PutValue("Text", CVariant(QStringLiteral("one")));
    // Together with the first item this makes 50 for 35 cells; the last 15 have no cell to go to
    // and must not make the vector grow.
    for (int i = 1; i < 50; ++i)
        items->PutChild(IClassProperty::ITEM_TAG)->PutValue("Text", CVariant(QStringLiteral("x")));
    calendar->GetDesign()->SetProperties(tree.root);
    EXPECT_EQ(cells.size(), 35u);
    EXPECT_EQ(cells[0].Picture, kept);
    // The rest of the item is still used: an unsuitable picture does not discard the text beside
    // it.
    EXPECT_EQ(cells[0].Text, QStringLiteral("one"));
    EXPECT_EQ(cells[34].Text, QStringLiteral("x"));
}

TEST(CalendarPersistence, ACopyKeepsTheCellsAndSharesTheirPictures)
{
    CPtr<CalendarDrawObject> calendar = MakeCalendar(6, 6, 2, 2026);
    auto& cells = const_cast<std::vector<Calendar::Cell>&>(calendar->GetDesign()->GetCells());
    cells[7].Picture = SolidPicture(5, 5, qRgb(0, 0, 250));
    cells[8].Text = QStringLiteral("Party");
    CPtr<CBaseDo> clone = calendar->Clone();
    auto* copy = dynamic_cast<CalendarDrawObject*>(clone.get());
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->GetDesign());
    EXPECT_EQ(copy->Options, calendar->Options);
    // Compares pointers, so an equal but separate bitmap would fail.
    EXPECT_EQ(copy->GetDesign()->GetCells()[7].Picture, cells[7].Picture) << "shared, not copied";
    EXPECT_EQ(copy->GetDesign()->GetCells()[8].Text, QStringLiteral("Party"));
    // Edits the original after cloning: the copy keeps "Party", so the cells themselves are
    // separate even though their pictures are shared.
    cells[8].Text = QStringLiteral("Changed");
    EXPECT_EQ(copy->GetDesign()->GetCells()[8].Text, QStringLiteral("Party"));
}

TEST(CalendarPersistence, ANewDesignStartsWithEmptyCells)
{
    CPtr<CalendarDrawObject> calendar = MakeCalendar(0, 6, 2, 2026);
    auto& cells = const_cast<std::vector<Calendar::Cell>&>(calendar->GetDesign()->GetCells());
    cells[3].Text = QStringLiteral("gone");
    calendar->CalendarType = 4;
    // Changing CalendarType is followed by an explicit rebuild, which gives the calendar another
    // design. The reference taken above belongs to the old one, so the loop fetches the cells
    // again instead of using it.
    calendar->RebuildDesign();
    calendar->LayoutCells();
    for (const Calendar::Cell& cell : calendar->GetDesign()->GetCells())
        EXPECT_TRUE(cell.IsEmpty());
}

TEST(CalendarPersistence, AProjectFileKeepsEveryCalendarWithItsNotesAndPictures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    // The model is filled in completely before the document is set up from it.
    model.SetSheetSize(CSize(612000, 792000));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);

    // What to place and what to expect after reopening. Both cell numbers must be below 7 * rows
    // and differ from each other, because the check treats a cell as either the note or the
    // picture.
    struct Placed {
        int type, rows, month, year, firstDay;
        size_t noteCell, pictureCell;
    };
    // Cell 40 exists only in the six-row grid of 42 cells, and cell 34 is the last of the five-row
    // grid, so a wrong row count after reopening shows up at once.
    const Placed kPlaced[] = {{2, 6, 2, 2024, 3, 40, 3}, {7, 5, 12, 2025, 6, 34, 0}};
    for (const Placed& p : kPlaced) {
        CPtr<CalendarDrawObject> calendar = MakeCalendar(p.type, p.rows, p.month, p.year, p.firstDay);
        auto& cells = const_cast<std::vector<Calendar::Cell>&>(calendar->GetDesign()->GetCells());
        cells[p.noteCell].Text = QStringLiteral("Note %1").arg(p.type);
        cells[p.noteCell].HorizontalAlignment = 1;
        cells[p.noteCell].VerticalAlignment = 2;
        cells[p.pictureCell].Picture = SolidPicture(4, 3, qRgb(10 * p.type, 200, 30));
        doc.AddObject(CPtr<CBaseDo>(calendar.get()), 0);
    }
    const QString path = dir.filePath(QStringLiteral("year.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(path));

    // Read into a second document, so nothing left in the first can stand in for data missing from
    // the file.
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    // Plain pointers to objects that the reopened document owns; they are good only while it
    // lives.
    std::vector<CalendarDrawObject*> read;
    for (const CPtr<CBaseDo>& object : reopened.GetSpread(0)->GetCurrentLayer()->GetObjects())
        if (auto* calendar = dynamic_cast<CalendarDrawObject*>(object.get()))
            read.push_back(calendar);
    // Fatal on purpose: the loop uses i for both lists and would run past kPlaced if more
    // calendars came back.
    ASSERT_EQ(read.size(), std::size(kPlaced));
    for (size_t i = 0; i < read.size(); ++i) {
        // Pairs the calendars by position, which requires the file to keep the order in which they
        // were added.
        const Placed& p = kPlaced[i];
        SCOPED_TRACE(p.type);
        CalendarDrawObject& calendar = *read[i];
        EXPECT_EQ(calendar.CalendarType, p.type);
        EXPECT_EQ(calendar.RowCount, p.rows);
        EXPECT_EQ(calendar.Options.Month, p.month);
        EXPECT_EQ(calendar.Options.Year, p.year);
        EXPECT_EQ(calendar.Options.FirstDayOfWeek, p.firstDay);
        ASSERT_TRUE(calendar.GetDesign());
        calendar.LayoutCells();
        const auto& cells = calendar.GetDesign()->GetCells();
        ASSERT_EQ(cells.size(), size_t(7 * p.rows));
        for (size_t c = 0; c < cells.size(); ++c) {
            if (c == p.noteCell) {
                EXPECT_EQ(cells[c].Text, QStringLiteral("Note %1").arg(p.type));
                EXPECT_EQ(cells[c].HorizontalAlignment, 1);
                EXPECT_EQ(cells[c].VerticalAlignment, 2);
            } else if (c == p.pictureCell) {
                ASSERT_TRUE(cells[c].Picture) << "cell " << c;
                auto* picture = dynamic_cast<const CLtBitmap*>(cells[c].Picture.get());
                ASSERT_TRUE(picture);
                EXPECT_EQ(picture->GetWidth(), 4);
                // The bottom right pixel of the 4 by 3 picture. Its red part is 20 for design 2
                // and 70 for design 7, so pictures swapped between the calendars are noticed, and
                // qRgb also demands full opacity.
                EXPECT_EQ(picture->GetPixelARGB(3, 2), qRgb(10 * p.type, 200, 30));
            } else {
                EXPECT_TRUE(cells[c].IsEmpty()) << "cell " << c;
            }
        }
    }
}
