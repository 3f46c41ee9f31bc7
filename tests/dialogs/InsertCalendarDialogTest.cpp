// The insert-calendar dialog's dates mode: the week start and the month range beside the designs, Insert only
// for a design and a start before the end, and the verb that mends a reversed range.
#include "dialogs/InsertCalendarDialog.h"
#include "platform/kernel/CalendarDates.h"
#include "platform/ui/XTPPropertyGrid.h"

#include <QDialog>
#include <QDateEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using OrvexUiGdi::CXTPPropertyGrid;
using OrvexUiGdi::CXTPPropertyGridItemDate;
using OrvexUiGdi::CXTPPropertyGridItemEnum;

// Runs the dialog in the mode with the script in place of the user; the dialog's result.
int RunInsertCalendar(InsertCalendarDialog& dialog, const std::function<void(InsertCalendarDialog&)>& script)
{
    // The script has to close the dialog itself with OnOK or OnCancel, and that choice becomes the
    // result. The hook is put back before returning, so the next dialog doesn't run this script.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&script](CDialog& running) {
        auto* insert = dynamic_cast<InsertCalendarDialog*>(&running);
        ASSERT_TRUE(insert);
        script(*insert);
    });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

// For the Dates mode only, because the plain mode has no grid to search. An id that belongs to
// another kind of item gives null.
CXTPPropertyGridItemDate* DateItem(InsertCalendarDialog& dialog, int id)
{
    return dynamic_cast<CXTPPropertyGridItemDate*>(dialog.GetDatesGrid()->FindItem(id));
}

// Insert is the dialog's OK button.
bool InsertEnabled(InsertCalendarDialog& dialog) { return dialog.GetDlgItem(IDOK)->isEnabled(); }

} // namespace

TEST(InsertCalendarDates, OpensOnThisYearWithTheWeekDaysAndNeedsADesign)
{
    // Read once and handed to the script, so the checks inside and after the dialog use the same
    // year.
    const int year = Kernel::Year::GetCurrent();
    InsertCalendarDialog dialog(InsertCalendarDialog::Mode::Dates, nullptr);
    const int result = RunInsertCalendar(dialog, [year](InsertCalendarDialog& d) {
        CXTPPropertyGrid* grid = d.GetDatesGrid();
        ASSERT_TRUE(grid);
        auto* weekStart = dynamic_cast<CXTPPropertyGridItemEnum*>(grid->FindItem(InsertCalendarDialog::kWeekStartItem));
        ASSERT_TRUE(weekStart);
        EXPECT_EQ(weekStart->GetCaption(), QStringLiteral("Week Start"));
        EXPECT_EQ(weekStart->GetDescription(), QStringLiteral("The day with which the calendar weeks will start on."));
        EXPECT_EQ(weekStart->GetConstraintCount(), 7);
        // Day 0 is the week start until the user picks another.
        EXPECT_EQ(weekStart->GetValue(), Kernel::Day::GetText(0, false));
        EXPECT_EQ(DateItem(d, InsertCalendarDialog::kStartItem)->GetValue(), QStringLiteral("01/%1").arg(year));
        EXPECT_EQ(DateItem(d, InsertCalendarDialog::kEndItem)->GetValue(), QStringLiteral("12/%1").arg(year));
        // The month editor shows no day.
        auto* edit = qobject_cast<QDateEdit*>(DateItem(d, InsertCalendarDialog::kEndItem)->GetEditor());
        ASSERT_TRUE(edit);
        // A month is held as the date of its first day, so December is the 1st, not the 31st.
        EXPECT_EQ(edit->date(), QDate(year, 12, 1));
        // In Qt's date formats the letter d stands for the day.
        EXPECT_FALSE(edit->displayFormat().contains(QLatin1Char('d')));
        EXPECT_FALSE(InsertEnabled(d)) << "no design yet";
        d.OnOK();
        EXPECT_TRUE(d.GetDialogWindow()) << "OK without a design does nothing";
        // The seven days are numbered 0 to 6, so this picks the last; GetWeekStart gives the same
        // number back below.
        ASSERT_TRUE(weekStart->Choose(6));
        // The calendar type comes first, then the number of rows, as the getters after the run
        // show.
        ASSERT_TRUE(d.ChooseDesign(2, 6));
        EXPECT_TRUE(InsertEnabled(d));
        d.OnOK();
    });
    ASSERT_EQ(result, IDOK);
    // The choices are read after the window has closed; the dialog object still holds them.
    EXPECT_EQ(dialog.GetCalendarType(), 2);
    EXPECT_EQ(dialog.GetRowCount(), 6);
    EXPECT_EQ(dialog.GetWeekStart(), 6);
    EXPECT_EQ(dialog.GetStartMonth(), QDate(year, 1, 1));
    EXPECT_EQ(dialog.GetEndMonth(), QDate(year, 12, 1));
}

TEST(InsertCalendarDates, AnEndNotAfterTheStartDisablesInsertUntilTheVerbMendsIt)
{
    InsertCalendarDialog dialog(InsertCalendarDialog::Mode::Dates, nullptr);
    const int result = RunInsertCalendar(dialog, [](InsertCalendarDialog& d) {
        CXTPPropertyGrid* grid = d.GetDatesGrid();
        // The design is chosen first, so from here on only the dates can keep Insert disabled.
        ASSERT_TRUE(d.ChooseDesign(0, 5));
        ASSERT_TRUE(DateItem(d, InsertCalendarDialog::kStartItem)->Enter(QDate(2031, 5, 1)));
        // February 2030 lies before the start in May 2031, so the range is reversed.
        ASSERT_TRUE(DateItem(d, InsertCalendarDialog::kEndItem)->Enter(QDate(2030, 2, 1)));
        EXPECT_FALSE(InsertEnabled(d));
        // A second reversed edit offers the verb once only.
        ASSERT_TRUE(DateItem(d, InsertCalendarDialog::kEndItem)->Enter(QDate(2031, 5, 1)));
        EXPECT_FALSE(InsertEnabled(d)) << "equal months are not in order";
        // Two edits in a row left the range out of order, and still there is one verb.
        ASSERT_EQ(grid->GetVerbCount(), 1);
        EXPECT_EQ(grid->GetVerbText(0), QStringLiteral("Auto-fix dates"));
        d.OnOK();
        EXPECT_TRUE(d.GetDialogWindow()) << "OK with reversed months does nothing";

        ASSERT_TRUE(grid->ClickVerb(InsertCalendarDialog::kAutoFixVerb));
        // The mended end is one year after the start: 05/2031 gives 05/2032. The start stays as
        // entered.
        EXPECT_EQ(d.GetEndMonth(), QDate(2032, 5, 1));
        EXPECT_EQ(grid->GetVerbCount(), 0);
        EXPECT_TRUE(InsertEnabled(d));
        auto* edit = qobject_cast<QDateEdit*>(DateItem(d, InsertCalendarDialog::kEndItem)->GetEditor());
        EXPECT_EQ(edit->date(), QDate(2032, 5, 1)) << "the grid shows the mended end";

        // Putting the range right by hand takes the verb away too.
        ASSERT_TRUE(DateItem(d, InsertCalendarDialog::kStartItem)->Enter(QDate(2033, 1, 1)));
        // January 2033 is past the mended end of May 2032, so the verb comes back; January 2032 is
        // before it, and the verb goes.
        EXPECT_EQ(grid->GetVerbCount(), 1);
        ASSERT_TRUE(DateItem(d, InsertCalendarDialog::kStartItem)->Enter(QDate(2032, 1, 1)));
        EXPECT_EQ(grid->GetVerbCount(), 0);
        EXPECT_TRUE(InsertEnabled(d));
        d.OnOK();
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetStartMonth(), QDate(2032, 1, 1));
    EXPECT_EQ(dialog.GetEndMonth(), QDate(2032, 5, 1));
}

TEST(InsertCalendarDates, EachModeComesBackWhereItLastStood)
{
    const QSize grown(1000, 640);
    InsertCalendarDialog first(InsertCalendarDialog::Mode::Dates, nullptr);
    RunInsertCalendar(first, [grown](InsertCalendarDialog& d) {
        d.GetDialogWindow()->resize(grown);
        // Cancel is enough for the size to be remembered; it doesn't take an accepted dialog.
        d.OnCancel();
    });
    QSize datesSize;
    QSize plainSize;
    // A new object, so the size can't come from a member of the first one.
    InsertCalendarDialog dates(InsertCalendarDialog::Mode::Dates, nullptr);
    RunInsertCalendar(dates, [&datesSize](InsertCalendarDialog& d) {
        // The size is taken while the dialog runs, when its window exists.
        datesSize = d.GetDialogWindow()->size();
        d.OnCancel();
    });
    InsertCalendarDialog plain(InsertCalendarDialog::Mode::Plain, nullptr);
    RunInsertCalendar(plain, [&plainSize](InsertCalendarDialog& d) {
        EXPECT_FALSE(d.GetDatesGrid());
        plainSize = d.GetDialogWindow()->size();
        d.OnCancel();
    });
    EXPECT_EQ(datesSize, grown);
    // If both modes kept their size in one place, the plain dialog would open at 1000 by 640 too.
    EXPECT_NE(plainSize, grown);
}
