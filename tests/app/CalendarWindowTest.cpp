// Calendars through the real main window: the calendar tool chosen from the Tools menu, Insert Calendar on its
// context bar, the design picked in the insert dialog, a click on the page to place it, a month picked with the
// keyboard in the bar's month box, a click on a day cell to write a note, and each of them undone.
#include "MainJobGestures.h"

#include "app/CommandBarRows.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "decor/CalendarDrawObject.h"
#include "dialogs/EditCalendarCellTextDialog.h"
#include "dialogs/InsertCalendarDialog.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/Dialog.h"
#include "tools/CalendarMouseTool.h"

#include <QAbstractButton>
#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers every dialog the program opens with the function while it lives, in place of the user.
class CalendarWindowAnswer {
public:
    explicit CalendarWindowAnswer(std::function<void(CDialog&)> answer)
        : m_previous(CDialog::SetModalHook([this, answer](CDialog& dialog) {
              ++shown;
              answer(dialog);
          }))
    {
    }
    ~CalendarWindowAnswer() { CDialog::SetModalHook(m_previous); }
    CalendarWindowAnswer(const CalendarWindowAnswer&) = delete;
    CalendarWindowAnswer& operator=(const CalendarWindowAnswer&) = delete;
    int shown = 0;

private:
    CDialog::ModalHook m_previous;
};

// The context bar's widget for the command, as it stands.
QWidget* ContextBarWidget(CMainFrame& frame, int command)
{
    mainjob::Gestures::Settle();
    CXTPToolBar* context = frame.GetCommandBars() ? frame.GetCommandBars()->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
    CXTPControl* control = context ? context->GetControls()->FindControl(command) : nullptr;
    QToolBar* bar = context ? context->GetToolBar() : nullptr;
    return control && bar ? bar->widgetForAction(control->GetAction()) : nullptr;
}

std::vector<CalendarDrawObject*> CalendarsOf(CVantilDoc& project)
{
    std::vector<CalendarDrawObject*> out;
    for (const CPtr<CBaseDo>& object : project.GetSpread(0)->GetCurrentLayer()->GetObjects())
        if (auto* calendar = dynamic_cast<CalendarDrawObject*>(object.get()))
            out.push_back(calendar);
    return out;
}

int UndoSteps(CVantilDoc& project) { return project.GetCmdStack()->UndoSize(); }

QString LastStep(CVantilDoc& project)
{
    const OCCmd* last = project.GetCmdStack()->GetUndo(0);
    return last ? last->GetDescription(100) : QString();
}

} // namespace

TEST(CalendarWindow, ACalendarIsInsertedChangedAndNotedThroughTheMainWindowOneStepEach)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    // The tool, then Insert Calendar on its bar: the dialog picks the fourth design with five rows.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Calendar"}));
    QWidget* insert = ContextBarWidget(*app.GetMainFrame(), CalendarMouseTool::kInsertCommand);
    ASSERT_NE(insert, nullptr);
    {
        CalendarWindowAnswer answer([](CDialog& dialog) {
            auto* chooser = dynamic_cast<InsertCalendarDialog*>(&dialog);
            ASSERT_NE(chooser, nullptr);
            ASSERT_TRUE(chooser->ChooseDesign(3, 5));
            chooser->OnOK();
        });
        mainjob::ClickWidget(insert);
        mainjob::Gestures::Settle();
        EXPECT_EQ(answer.shown, 1);
    }
    const int before = UndoSteps(project);
    person.ClickOnPage(person.OnPage(0.2, 0.2));
    std::vector<CalendarDrawObject*> calendars = CalendarsOf(project);
    ASSERT_EQ(calendars.size(), 1u);
    CalendarDrawObject& calendar = *calendars.front();
    EXPECT_EQ(calendar.CalendarType, 3);
    EXPECT_EQ(calendar.RowCount, 5);
    EXPECT_EQ(UndoSteps(project), before + 1);

    // The month box, picked with the keyboard: one step that undoes to the month before.
    auto* months = qobject_cast<QComboBox*>(ContextBarWidget(*app.GetMainFrame(), CalendarMouseTool::kMonthCombo));
    ASSERT_NE(months, nullptr);
    ASSERT_TRUE(months->isEnabled());
    const int month = calendar.Options.Month;
    EXPECT_EQ(months->currentIndex(), month - 1);
    months->setFocus(Qt::MouseFocusReason);
    mainjob::PressKey(months, month == 12 ? Qt::Key_Up : Qt::Key_Down);
    mainjob::Gestures::Settle();
    const int picked = month == 12 ? 11 : month + 1;
    EXPECT_EQ(calendar.Options.Month, picked);
    EXPECT_EQ(UndoSteps(project), before + 2);
    EXPECT_EQ(LastStep(project), QStringLiteral("Calendar options"));

    // A click on a day cell of the selected calendar writes a note; Cancel records nothing.
    calendar.LayoutCells();
    CPoint cell = calendar.GetDesign()->GetCells()[9].Rect.CenterPoint();
    calendar.GetLocalTransform().ApplyTo(cell);
    {
        CalendarWindowAnswer answer([](CDialog& dialog) { dialog.OnCancel(); });
        person.ClickOnPage(person.OnSpread(cell));
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(UndoSteps(project), before + 2);
    }
    {
        CalendarWindowAnswer answer([](CDialog& dialog) {
            ASSERT_NE(dynamic_cast<EditCalendarCellTextDialog*>(&dialog), nullptr);
            // The alignment buttons wear the main window's icons of their commands, with no caption.
            for (const int id : {EditCalendarCellTextDialog::kLeftId, EditCalendarCellTextDialog::kHCentreId,
                                 EditCalendarCellTextDialog::kRightId, EditCalendarCellTextDialog::kTopId,
                                 EditCalendarCellTextDialog::kVCentreId, EditCalendarCellTextDialog::kBottomId}) {
                const auto* button = qobject_cast<const QAbstractButton*>(dialog.GetDlgItem(id));
                ASSERT_NE(button, nullptr) << id;
                EXPECT_FALSE(button->icon().isNull()) << id;
                EXPECT_TRUE(button->text().isEmpty()) << id;
            }
            dialog.SetDlgItemText(EditCalendarCellTextDialog::kTextId, QStringLiteral("Picnic"));
            dialog.OnOK();
        });
        person.ClickOnPage(person.OnSpread(cell));
        EXPECT_EQ(answer.shown, 1);
    }
    EXPECT_EQ(UndoSteps(project), before + 3);
    EXPECT_EQ(calendar.GetDesign()->GetCells()[9].Text, QStringLiteral("Picnic"));

    // Each step undoes on its own: the note, the month, the calendar.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(calendar.GetDesign()->GetCells()[9].Text.isEmpty());
    EXPECT_EQ(calendar.Options.Month, picked);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(calendar.Options.Month, month);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(CalendarsOf(project).empty());

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
