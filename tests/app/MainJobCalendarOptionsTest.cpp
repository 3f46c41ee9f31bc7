// The calendar tool's bar through the real main window: the month and the year set on it with nothing selected
// are those of the calendar Insert Calendar places next, and a year typed into its box and entered stays, both
// for new calendars and for the selected one, whether or not the box's list holds it.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "decor/CalendarDrawObject.h"
#include "dialogs/InsertCalendarDialog.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/kernel/CalendarDates.h"
#include "platform/ui/Dialog.h"
#include "tools/CalendarMouseTool.h"

#include <QComboBox>
#include <QPointer>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Answers the insert dialog with a design while it lives, as a click on the design's cell does.
class CalendarInsertAnswer {
public:
    CalendarInsertAnswer()
        : m_previous(CDialog::SetModalHook([this](CDialog& dialog) {
              auto* insert = dynamic_cast<InsertCalendarDialog*>(&dialog);
              if (!insert || !insert->ChooseDesign(0, 6))
                  return dialog.OnCancel();
              ++chosen;
              insert->OnOK();
          }))
    {
    }
    ~CalendarInsertAnswer() { CDialog::SetModalHook(m_previous); }
    CalendarInsertAnswer(const CalendarInsertAnswer&) = delete;
    CalendarInsertAnswer& operator=(const CalendarInsertAnswer&) = delete;
    int chosen = 0;

private:
    CDialog::ModalHook m_previous;
};

QComboBox* CalendarBarCombo(CMainFrame& frame, int command)
{
    mainjob::Gestures::Settle();
    return qobject_cast<QComboBox*>(mainjob::ContextBarWidget(frame, command));
}

// Picks the line of the combo with the arrow keys, as a person does with the box focused, letting the program's
// idle passes run after each key.
void CalendarPickLine(QComboBox& combo, int line)
{
    combo.setFocus(Qt::MouseFocusReason);
    while (combo.currentIndex() != line) {
        const int before = combo.currentIndex();
        mainjob::PressKey(&combo, before < line ? Qt::Key_Down : Qt::Key_Up);
        mainjob::Gestures::Settle();
        if (combo.currentIndex() == before)
            return;   // the keys do not move it: the caller's check fails
    }
}

// Types the text over what the box shows, one key at a time with the idle passes between, then Enter.
// Types the text over what the bar's box shows, one key at a time with the idle passes between, then Enter. The
// focus moving into the box may commit the box it leaves and build the bar anew, so the box is looked up once it
// has the focus; a box that goes while it is typed into fails the walk (a person's typing would be lost).
void CalendarTypeAndEnter(CMainFrame& frame, int command, const QString& text)
{
    QPointer<QComboBox> box = CalendarBarCombo(frame, command);
    for (int tries = 0; box && !box->hasFocus() && tries < 3; ++tries) {
        box->setFocus(Qt::MouseFocusReason);
        box = CalendarBarCombo(frame, command);
    }
    if (!box || !box->hasFocus()) {
        ADD_FAILURE() << "the box does not take the focus";
        return;
    }
    mainjob::PressKey(box, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) {
        mainjob::PressKey(box, Qt::Key(c.unicode()), Qt::NoModifier, QString(c));
        mainjob::Gestures::Settle();
        if (!box) {
            ADD_FAILURE() << "the box went while it was typed into";
            return;
        }
    }
    mainjob::PressKey(box, Qt::Key_Return);
    mainjob::Gestures::Settle();
}

} // namespace

TEST(MainJob, TheCalendarBarsMonthAndYearMakeTheNextCalendarAndATypedYearStays)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Calendar"}));

    // Nothing is selected: the bar starts at this month and year, and March of the year after next is set on it,
    // the year typed in.
    QComboBox* months = CalendarBarCombo(frame, CalendarMouseTool::kMonthCombo);
    QComboBox* years = CalendarBarCombo(frame, CalendarMouseTool::kYearCombo);
    ASSERT_NE(months, nullptr);
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(months->currentIndex(), Kernel::Month::GetCurrent() - 1);
    EXPECT_EQ(years->currentText(), QString::number(Kernel::Year::GetCurrent()));
    const int steps = project->GetCmdStack()->UndoSize();
    CalendarPickLine(*months, 2);
    // A choice may build the bar anew, as a person sees no difference: the boxes are looked up again.
    months = CalendarBarCombo(frame, CalendarMouseTool::kMonthCombo);
    years = CalendarBarCombo(frame, CalendarMouseTool::kYearCombo);
    ASSERT_NE(months, nullptr);
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(months->currentIndex(), 2);
    const int later = Kernel::Year::GetCurrent() + 2;
    CalendarTypeAndEnter(frame, CalendarMouseTool::kYearCombo, QString::number(later));
    months = CalendarBarCombo(frame, CalendarMouseTool::kMonthCombo);
    years = CalendarBarCombo(frame, CalendarMouseTool::kYearCombo);
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(years->currentText(), QString::number(later)) << "the typed year stays";
    // The bar keeps showing them once the box has lost the focus; with nothing selected no step is made.
    person.PressKeyInView(Qt::Key_Shift);
    months = CalendarBarCombo(frame, CalendarMouseTool::kMonthCombo);
    years = CalendarBarCombo(frame, CalendarMouseTool::kYearCombo);
    ASSERT_NE(months, nullptr);
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(months->currentIndex(), 2);
    EXPECT_EQ(years->currentText(), QString::number(later));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);

    // Insert Calendar, then a click on the page: the calendar shows the month and year the bar set.
    {
        CalendarInsertAnswer answer;
        ASSERT_TRUE(mainjob::ClickContextBarButton(frame, CalendarMouseTool::kInsertCommand));
        mainjob::Gestures::Settle();
        ASSERT_EQ(answer.chosen, 1);
    }
    person.ClickOnPage(person.OnPage(0.2, 0.2));
    const CPtr<CalendarDrawObject> calendar = mainjob::OnlyObjectOf<CalendarDrawObject>(*project);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->Options.Month, 3);
    EXPECT_EQ(calendar->Options.Year, later);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);

    // The calendar is selected: a year the list does not hold, typed and entered, is one step and stays shown;
    // one the list holds likewise.
    years = CalendarBarCombo(frame, CalendarMouseTool::kYearCombo);
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(years->currentText(), QString::number(later));
    const struct {
        int year;
        const char* what;
    } kTyped[] = {{later + 40, "beyond the list"}, {Kernel::Year::GetCurrent() + 1, "in the list"}};
    int made = steps + 1;
    for (const auto& typed : kTyped) {
        SCOPED_TRACE(typed.what);
        CalendarTypeAndEnter(frame, CalendarMouseTool::kYearCombo, QString::number(typed.year));
        EXPECT_EQ(calendar->Options.Year, typed.year);
        EXPECT_EQ(project->GetCmdStack()->UndoSize(), ++made) << "one step for one Enter";
        person.PressKeyInView(Qt::Key_Shift);
        years = CalendarBarCombo(frame, CalendarMouseTool::kYearCombo);
        ASSERT_NE(years, nullptr);
        EXPECT_EQ(years->currentText(), QString::number(typed.year)) << "the bar shows the calendar's year";
    }
    EXPECT_EQ(calendar->Options.Month, 3) << "the month stays";

    // Undone, the calendar goes back to the year the bar gave it.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(calendar->Options.Year, later);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
