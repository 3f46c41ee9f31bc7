// The calendar tool in an offscreen view with the real tool set: inserting from the dialog and placing, the
// option combos of its bar, editing a day cell by a click, and copying a calendar with its notes.
#include "SelectToolFixture.h"

#include "decor/CalendarDrawObject.h"
#include "dialogs/EditCalendarCellTextDialog.h"
#include "dialogs/InsertCalendarDialog.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "platform/common/OCCmd.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/XTPControlComboBox.h"
#include "tools/CalendarMouseTool.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the calendar tool as a person would: commands go through the view's OnCmdMsg, clicks go
// in as mouse events, and dialogs are answered by a hook. CalendarView's InsertAndPlace joins
// these: it sends the insert command, chooses a design in the dialog and clicks on the page. The
// hook has to be installed before the command or click that opens a dialog, as it runs inside that
// call. Results are read from the layer, the selection and the undo stack.
constexpr UINT kCalendarToolCommand = 1735;
constexpr UINT kCopyCommand = 57634;
constexpr UINT kPasteCommand = 57637;

// Answers every dialog with the function while it lives.
class CalendarDialogAnswer {
public:
    // The hook keeps this, to count, and its own copy of the answer. It replaces the hook before
    // it, so nested answers must end in reverse order.
    explicit CalendarDialogAnswer(std::function<void(CDialog&)> answer)
        : m_previous(CDialog::SetModalHook([this, answer](CDialog& dialog) {
              ++shown;
              answer(dialog);
          }))
    {
    }
    // Without this a later dialog would call into an object that is gone.
    ~CalendarDialogAnswer() { CDialog::SetModalHook(m_previous); }
    // Stands before m_previous and is therefore already zero when the hook goes in. Tests read it
    // to tell that a dialog came up, or that none did.
    int shown = 0;

private:
    CDialog::ModalHook m_previous;
};

struct CalendarView : selecttool_test::ToolView {
    CalendarView()
    {
        view->OnActivateView(TRUE, view.get(), nullptr);
        Settle();
    }
    // True when some handler took the command. With both pointers null the command is carried out,
    // not merely looked up.
    bool Command(UINT id) { return view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE; }
    // Moves to the point first, so that the tool has seen the pointer there before the press, and
    // settles afterwards so that results can be read at once.
    void Click(const CPoint& spreadPoint)
    {
        const QPoint at = Client(spreadPoint);
        Mouse(QEvent::MouseMove, at);
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at);
        Settle();
    }
    // Looks at the current layer of the first spread only and keeps the layer's order, so the
    // calendar added last is at the back.
    std::vector<CPtr<CalendarDrawObject>> Calendars() const
    {
        std::vector<CPtr<CalendarDrawObject>> out;
        for (const CPtr<CBaseDo>& object : doc.GetSpread(0)->GetCurrentLayer()->GetObjects())
            if (auto* calendar = dynamic_cast<CalendarDrawObject*>(object.get()))
                out.emplace_back(calendar);
        return out;
    }
    QString UndoText() const
    {
        // Index 0 is the latest step; an empty stack gives an empty text.
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
    // Inserts and places a calendar of the design and rows through the bar's command and the dialog.
    CPtr<CalendarDrawObject> InsertAndPlace(int type, int rows)
    {
        // An ASSERT that fails in here leaves only the lambda, so InsertAndPlace goes on and may
        // return null. Callers check the result for that reason.
        CalendarDialogAnswer answer([type, rows](CDialog& dialog) {
            auto* insert = dynamic_cast<InsertCalendarDialog*>(&dialog);
            ASSERT_TRUE(insert);
            EXPECT_FALSE(insert->GetDlgItem(IDOK)->isEnabled()) << "nothing chosen yet";
            ASSERT_TRUE(insert->ChooseDesign(type, rows));
            EXPECT_TRUE(insert->GetDlgItem(IDOK)->isEnabled());
            insert->OnOK();
        });
        Command(CalendarMouseTool::kInsertCommand);
        EXPECT_EQ(answer.shown, 1);
        // OK in the dialog does not yet put the calendar on the page; this click does.
        Click(CPoint(36000, 36000));
        const auto calendars = Calendars();
        return calendars.empty() ? CPtr<CalendarDrawObject>() : calendars.back();
    }
    // A day cell's centre on the spread.
    static CPoint CellCentre(CalendarDrawObject& calendar, size_t index)
    {
        // The cells' rectangles are read only after a layout. They are in the calendar's own
        // coordinates, so the centre goes through the local transform to reach the spread. The
        // index must be below the number of cells.
        calendar.LayoutCells();
        CPoint centre = calendar.GetDesign()->GetCells()[index].Rect.CenterPoint();
        calendar.GetLocalTransform().ApplyTo(centre);
        return centre;
    }
};

} // namespace

TEST(CalendarTool, TheToolCommandInsertsADesignChosenInTheDialogAsOneStep)
{
    CalendarView t;
    ASSERT_TRUE(t.Command(kCalendarToolCommand));
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CalendarMouseTool"));
    // Counted after the tool is chosen, so the one step expected below covers the dialog and the
    // placing together.
    const int steps = t.Steps();
    const CPtr<CalendarDrawObject> calendar = t.InsertAndPlace(3, 5);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->CalendarType, 3);
    EXPECT_EQ(calendar->RowCount, 5);
    EXPECT_EQ(t.Steps(), steps + 1);
    EXPECT_FALSE(calendar->GetBounds().IsRectEmpty());
    // Selected, so the calendar tool holds the view.
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CalendarMouseTool"));
    t.doc.GetCmdStack()->Undo();
    EXPECT_TRUE(t.Calendars().empty());
}

TEST(CalendarTool, CancellingTheInsertDialogPlacesNothing)
{
    CalendarView t;
    t.Command(kCalendarToolCommand);
    CalendarDialogAnswer answer([](CDialog& dialog) { dialog.OnCancel(); });
    t.Command(CalendarMouseTool::kInsertCommand);
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CalendarMouseTool"));
}

TEST(CalendarTool, TheMonthComboChangesEverySelectedCalendarAsOneStep)
{
    CalendarView t;
    t.Command(kCalendarToolCommand);
    const CPtr<CalendarDrawObject> calendar = t.InsertAndPlace(0, 6);
    ASSERT_TRUE(calendar);
    CXTPControlComboBox months;
    months.SetID(CalendarMouseTool::kMonthCombo);
    // Lets the view fill the list and set the choice, as the bar's update would.
    months.UpdateThrough(t.view.get());
    ASSERT_EQ(months.GetCount(), 12);
    // Months count from 1 and list entries from 0.
    EXPECT_EQ(months.GetCurSel(), calendar->Options.Month - 1) << "shows the calendar's month";
    // March is month 3 and 3 % 12 = 3 is April's index; December gives 12 % 12 = 0, January. The
    // choice thus always differs from the current month.
    const int other = calendar->Options.Month % 12;   // the month after, as an index
    months.SetCurSel(other);
    const int steps = t.Steps();
    // SetCurSel alone changes just the combo; the calendar changes when the notice goes through
    // the view.
    months.NotifyThrough(t.view.get(), CBN_XTP_EXECUTE);
    EXPECT_EQ(t.Steps(), steps + 1);
    EXPECT_EQ(t.UndoText(), QStringLiteral("Calendar options"));
    EXPECT_EQ(calendar->Options.Month, other + 1);

    CXTPControlComboBox years;
    years.SetID(CalendarMouseTool::kYearCombo);
    // Written straight to the calendar, past the undo stack, to have a year that the list lacks.
    calendar->Options.Year = 1999;
    years.UpdateThrough(t.view.get());
    EXPECT_EQ(years.GetCount(), CalendarMouseTool::kYearCount);
    EXPECT_EQ(years.GetCurSel(), -1) << "a year outside the list selects none";
    EXPECT_EQ(years.GetEditText(), QStringLiteral("1999")) << "and shows as text";
}

TEST(CalendarTool, AClickOnACellOfTheSelectedCalendarEditsItsNote)
{
    CalendarView t;
    t.Command(kCalendarToolCommand);
    const CPtr<CalendarDrawObject> calendar = t.InsertAndPlace(0, 6);
    ASSERT_TRUE(calendar);
    // Index 15 is used again below to read the note, in this calendar and in the pasted one.
    const CPoint cell = CalendarView::CellCentre(*calendar, 15);

    // Cancel records nothing.
    {
        // The block ends this answer before the next one is installed, so each click meets its own
        // hook and a count from zero.
        CalendarDialogAnswer answer([](CDialog& dialog) { dialog.OnCancel(); });
        const int steps = t.Steps();
        t.Click(cell);
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(t.Steps(), steps);
    }
    // OK records the text and both alignments as one step.
    {
        CalendarDialogAnswer answer([](CDialog& dialog) {
            auto* text = dynamic_cast<EditCalendarCellTextDialog*>(&dialog);
            ASSERT_TRUE(text);
            dialog.SetDlgItemText(EditCalendarCellTextDialog::kTextId, QStringLiteral("Birthday"));
            text->SetHorizontalAlignment(1);
            dialog.OnOK();
        });
        const int steps = t.Steps();
        t.Click(cell);
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(t.Steps(), steps + 1);
        EXPECT_EQ(t.UndoText(), QStringLiteral("Calendar Cell Properties"));
    }
    const Calendar::Cell& edited = calendar->GetDesign()->GetCells()[15];
    EXPECT_EQ(edited.Text, QStringLiteral("Birthday"));
    EXPECT_EQ(edited.HorizontalAlignment, 1);

    // Copy and paste carries the note.
    ASSERT_TRUE(t.Command(kCopyCommand));
    ASSERT_TRUE(t.Command(kPasteCommand));
    const auto calendars = t.Calendars();
    ASSERT_EQ(calendars.size(), 2u);
    // The pasted calendar is laid out before its cells are read.
    calendars.back()->LayoutCells();
    EXPECT_EQ(calendars.back()->GetDesign()->GetCells()[15].Text, QStringLiteral("Birthday"));
}

TEST(CalendarTool, AClickThatSelectsTheCalendarOpensNoDialog)
{
    CalendarView t;
    t.Command(kCalendarToolCommand);
    const CPtr<CalendarDrawObject> calendar = t.InsertAndPlace(1, 6);
    ASSERT_TRUE(calendar);
    // Placing leaves the calendar selected, and a click would then edit a cell at once.
    t.doc.GetSelection()->RemoveAll();
    t.Settle();
    // Should a dialog open after all, it is cancelled and counted, so the test fails instead of
    // waiting for an answer.
    CalendarDialogAnswer answer([](CDialog& dialog) { dialog.OnCancel(); });
    t.Click(CalendarView::CellCentre(*calendar, 3));
    EXPECT_EQ(answer.shown, 0);
    // Shows that the click did hit the calendar; a miss would open no dialog either.
    EXPECT_EQ(t.doc.GetSelection()->GetCount(), 1);
    // A small neighbour month of the selected calendar opens nothing either.
    t.Click(CalendarView::CellCentre(*calendar, 6 * 5 + 5));
    EXPECT_EQ(answer.shown, 0);
}
