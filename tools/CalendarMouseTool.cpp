/*
 * Carries calendar options between the context bar's three combos and the calendars, and turns
 * pointer presses into cell edits. The notify handlers read a combo and pass its value to
 * ChooseOption, which either stores it in m_newCalendarOptions or runs one document command; the
 * update handlers go the other way and show what shownOptions returns. InsertCalendar copies
 * m_newCalendarOptions into a new object and starts its placement. For a click, OnButtonDown has
 * to run before SelectAtPoint, because it fills the list that decides whether EditCell is called.
 */
#include "tools/CalendarMouseTool.h"

#include "decor/CalendarDrawObject.h"
#include "decor/EditCalendarCellPropertiesCommand.h"
#include "decor/EditCalendarOptionsCommand.h"
#include "dialogs/EditCalendarCellBitmapDialog.h"
#include "dialogs/EditCalendarCellTextDialog.h"
#include "dialogs/InsertCalendarDialog.h"
#include "document/Page.h"
#include "document/PlaceableBaseDo.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/kernel/CalendarDates.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/uicore/CmdUI.h"
#include "render/ViewRedrawHint.h"
#include "view/ui/VantilView.h"

#include <QComboBox>

#include <algorithm>

namespace {

constexpr int kCalendarRedrawHint = 30;

// Null when there is no main window; the dialogs are then opened without a parent.
QWidget* CalendarDialogParent()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}

// Null when the control behind the command is not a combo, so each update handler checks the
// result before filling or selecting.
CXTPControlComboBox* CalendarComboOf(CCmdUI* cmdUI)
{
    return dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(cmdUI));
}

CXTPControlComboBox* CalendarComboOf(NMHDR* header)
{
    // The cast holds only for notifications whose header is the start of an NMXTPCONTROL, so use
    // this just from handlers mapped to CBN_XTP_EXECUTE.
    auto* notice = reinterpret_cast<NMXTPCONTROL*>(header);
    return notice ? dynamic_cast<CXTPControlComboBox*>(notice->pControl) : nullptr;
}

// Whether the user is working in the combo (its list open, or typing in it), so that an update must not change
// what it shows.
bool CalendarComboIsBusy(const CXTPControlComboBox& combo)
{
    if (combo.GetDroppedState())
        return true;
    // Focus without an open list means that text may be half typed; writing to the combo then
    // would overwrite it.
    const QComboBox* widget = combo.GetComboWidget();
    return widget && widget->hasFocus();
}

// The year a year combo stands at: its chosen line's, else the year typed into it; 0 when it names none a
// calendar can show.
int CalendarComboYear(const CXTPControlComboBox& combo)
{
    const QString text = combo.GetCurSel() >= 0 ? combo.GetLBText(combo.GetCurSel()) : combo.GetEditText();
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    // Text such as " 2031 " gives 2031, while "20x", an empty field and 10000 all give 0, which
    // OnYearChosen takes as no choice.
    return ok && year >= 1 && year <= 9999 ? year : 0;
}

} // namespace

// Messages with no entry here go on to the map of CSelectMt. A new combo needs both an execute
// entry, to take the choice, and an update entry, to fill and refresh it.
BEGIN_MESSAGE_MAP(CalendarMouseTool, CSelectMt)
    ON_COMMAND(CalendarMouseTool::kInsertCommand, &CalendarMouseTool::OnInsertCalendar)
    ON_NOTIFY(CBN_XTP_EXECUTE, CalendarMouseTool::kStartOfWeekCombo, &CalendarMouseTool::OnStartOfWeekChosen)
    ON_NOTIFY(CBN_XTP_EXECUTE, CalendarMouseTool::kMonthCombo, &CalendarMouseTool::OnMonthChosen)
    ON_NOTIFY(CBN_XTP_EXECUTE, CalendarMouseTool::kYearCombo, &CalendarMouseTool::OnYearChosen)
    ON_UPDATE_COMMAND_UI(CalendarMouseTool::kInsertCommand, &CalendarMouseTool::OnUpdateInsert)
    ON_UPDATE_COMMAND_UI(CalendarMouseTool::kStartOfWeekCombo, &CalendarMouseTool::OnUpdateStartOfWeek)
    ON_UPDATE_COMMAND_UI(CalendarMouseTool::kMonthCombo, &CalendarMouseTool::OnUpdateMonth)
    ON_UPDATE_COMMAND_UI(CalendarMouseTool::kYearCombo, &CalendarMouseTool::OnUpdateYear)
END_MESSAGE_MAP()

// ---- Selection ----

std::vector<CPtr<CalendarDrawObject>> CalendarMouseTool::GetSelectedCalendars() const
{
    std::vector<CPtr<CalendarDrawObject>> calendars;
    const CSelection* current = GetSelection();
    if (!current)
        return calendars;
    // Objects of other kinds are skipped and the selection's order is kept, so the first calendar
    // found is the one whose options the combos show.
    for (const CPtr<CBaseDo>& object : current->GetObjects()) {
        if (auto* calendar = dynamic_cast<CalendarDrawObject*>(object.get()))
            calendars.emplace_back(calendar);
    }
    return calendars;
}

int CalendarMouseTool::CountSelectedCalendars() const { return int(GetSelectedCalendars().size()); }

bool CalendarMouseTool::AdaptToSelection()
{
    const CSelection* current = GetSelection();
    if (!current || current->IsEmpty())
        return true;
    return CSelectMt::AdaptToSelection();
}

// ---- Context bar ----

void CalendarMouseTool::BuildContextBar()
{
    const CSelection* current = GetSelection();
    const int selected = current ? current->GetCount() : 0;
    // Equal counts mean that nothing but calendars is selected, and an empty selection passes too,
    // as 0 equals 0. Two calendars with one other object give 2 against 3, and the bar then has
    // just the insert command.
    if (CountSelectedCalendars() == selected) {
        AddContextBarControl(kStartOfWeekCombo);
        AddContextBarControl(kMonthCombo);
        AddContextBarControl(kYearCombo);
    }
    AddContextBarControl(kInsertCommand);
}

void CalendarMouseTool::OnUpdateInsert(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

void CalendarMouseTool::OnUpdateStartOfWeek(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    CXTPControlComboBox* combo = CalendarComboOf(cmdUI);
    if (!combo)
        return;
    // The list is filled once, at the first update that finds it empty. Lines go in by day number,
    // 0 to 6, so a line's index is the FirstDayOfWeek value; OnStartOfWeekChosen relies on this.
    if (combo->GetCount() == 0) {
        for (int day = 0; day < 7; ++day)
            combo->AddString(Kernel::Day::GetText(day, false));
        combo->SetCurSel(0);
    }
    if (!CalendarComboIsBusy(*combo))
        combo->SetCurSel(shownOptions().FirstDayOfWeek);
}

void CalendarMouseTool::OnUpdateMonth(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    CXTPControlComboBox* combo = CalendarComboOf(cmdUI);
    if (!combo)
        return;
    if (combo->GetCount() == 0) {
        for (int month = 1; month <= 12; ++month)
            combo->AddString(Kernel::Month::GetText(month, false));
        combo->SetCurSel(Kernel::Month::GetCurrent() - 1);
    }
    if (!CalendarComboIsBusy(*combo))
        combo->SetCurSel(shownOptions().Month - 1);
}

void CalendarMouseTool::OnUpdateYear(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    CXTPControlComboBox* combo = CalendarComboOf(cmdUI);
    if (!combo)
        return;
    const int current = Kernel::Year::GetCurrent();
    if (combo->GetCount() == 0) {
        // With kYearCount at 11 and a current year of 2030, the lines run from 2030 to 2040.
        for (int year = current; year < current + kYearCount; ++year)
            combo->AddString(QString::number(year));
        combo->SetCurSel(0);
    }
    if (CalendarComboIsBusy(*combo))
        return;
    // A year the list does not hold (one typed in) shows as text, with no line selected.
    combo->SetEditText(QString::number(shownOptions().Year));
}

const CalendarOptions& CalendarMouseTool::shownOptions() const
{
    // The vector's pointers are gone on return, so the reference into a calendar stays good only
    // while something else, such as the selection, holds that calendar. Read it at once and do not
    // keep it.
    const std::vector<CPtr<CalendarDrawObject>> calendars = GetSelectedCalendars();
    return calendars.empty() ? m_newCalendarOptions : calendars.front()->Options;
}

bool CalendarMouseTool::ChooseOption(int option, int value)
{
    const auto optionOf = [option](const CalendarOptions& options) {
        return option == 0 ? options.FirstDayOfWeek : option == 1 ? options.Month : int(options.Year);
    };
    // The limits are 0 to 6 for the week start, 1 to 12 for the month and 1 to 9999 for the year.
    // Checking them first keeps the quint16 casts below from cutting a year short. An option other
    // than 0 or 1 is handled as the year.
    const int lowest = option == 0 ? 0 : 1;
    const int highest = option == 0 ? 6 : option == 1 ? 12 : 9999;
    if (value < lowest || value > highest)
        return false;
    const std::vector<CPtr<CalendarDrawObject>> calendars = GetSelectedCalendars();
    if (calendars.empty()) {
        // Nothing to change yet: the choice waits for the next calendar inserted.
        if (option == 0)
            m_newCalendarOptions.FirstDayOfWeek = value;
        else if (option == 1)
            m_newCalendarOptions.Month = value;
        else
            m_newCalendarOptions.Year = quint16(value);
        return true;
    }
    // A choice that changes no calendar (the list's pick and the typed text of one Enter both report it) is no
    // step to undo.
    const bool changes = std::any_of(calendars.begin(), calendars.end(), [&](const CPtr<CalendarDrawObject>& calendar) {
        return optionOf(calendar->Options) != value;
    });
    CVantilDoc* document = GetDocument();
    if (!document || !changes)
        return false;
    // Only the field of the chosen option is set on the command. The list of calendars gathered
    // above is not passed on; it serves to decide whether a command is needed.
    auto command = MakePtr<EditCalendarOptionsCommand>();
    if (option == 0)
        command->FirstDayOfWeek = value;
    else if (option == 1)
        command->Month = value;
    else
        command->Year = quint16(value);
    return document->DoCommand(CPtr<OCCmd>(command));
}

void CalendarMouseTool::OnStartOfWeekChosen(NMHDR* header, LRESULT* result)
{
    // With no line selected the index is -1, and the notification changes nothing.
    if (const CXTPControlComboBox* combo = CalendarComboOf(header); combo && combo->GetCurSel() >= 0)
        ChooseOption(0, combo->GetCurSel());
    // The result is set to 1 whether or not an option changed, and a caller may pass null for it.
    if (result)
        *result = 1;
}

void CalendarMouseTool::OnMonthChosen(NMHDR* header, LRESULT* result)
{
    if (const CXTPControlComboBox* combo = CalendarComboOf(header); combo && combo->GetCurSel() >= 0)
        ChooseOption(1, combo->GetCurSel() + 1);
    if (result)
        *result = 1;
}

void CalendarMouseTool::OnYearChosen(NMHDR* header, LRESULT* result)
{
    // The year goes by value and not by line index, so a typed year that the list does not hold is
    // accepted too.
    if (const CXTPControlComboBox* combo = CalendarComboOf(header); combo && CalendarComboYear(*combo) > 0)
        ChooseOption(2, CalendarComboYear(*combo));
    if (result)
        *result = 1;
}

// ---- Inserting ----

void CalendarMouseTool::OnInsertCalendar()
{
    InsertCalendarDialog dialog(CalendarDialogParent());
    if (dialog.DoModal() != IDOK)
        return;
    InsertCalendar(dialog.GetCalendarType(), dialog.GetRowCount());
}

bool CalendarMouseTool::InsertCalendar(int calendarType, int rowCount)
{
    CVantilView* view = GetView();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    // The first page of the spread is used even when the spread has more. Without a view, spread
    // or page the function returns false before creating anything.
    const CPtr<CPage> page = spread && spread->GetPageCount() > 0 ? spread->GetPage(0) : nullptr;
    if (!page)
        return false;
    CPtr<CalendarDrawObject> calendar = MakePtr<CalendarDrawObject>();
    calendar->Area = page->GetRect();
    calendar->PushAreaToDesign();
    // Options and type are set before RebuildDesign runs; the row count follows the rebuild and is
    // pushed to the design in a step of its own.
    calendar->Options = m_newCalendarOptions;
    calendar->CalendarType = calendarType;
    calendar->RebuildDesign();
    calendar->RowCount = quint8(rowCount);
    calendar->PushRowCountToDesign();
    // Measured last, once area, design and rows are all in place, since this size is what the
    // placement starts with.
    const CSize size = calendar->GetContentRect().Size();
    // The view takes ownership of the placeable. Nothing is added to the document here.
    return view->StartPlacement(std::make_unique<CPlaceableBaseDo>(CPtr<CBaseDo>(calendar)), size, 0);
}

// ---- Pointer ----

void CalendarMouseTool::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    // The base class goes first, so feedback is set even when no calendar is selected and the
    // function leaves early.
    CSelectMt::HitTest(flags, point, feedback);
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    const std::vector<CPtr<CalendarDrawObject>> calendars = GetSelectedCalendars();
    if (!view || !document || calendars.empty())
        return;
    const int spread = view->GetCurrentSpreadIndex();
    CPoint onSpread = point;
    GetTileToSpreadTransform(spread, true).ApplyTo(onSpread);
    bool changed = false;
    for (const CPtr<CalendarDrawObject>& calendar : calendars) {
        // Each selected calendar gets the point, without stopping at the first one hit, so a move
        // from one calendar to another can redraw both. An empty rectangle means that this
        // calendar has nothing to redraw.
        const CRect redraw = calendar->SetHoverCell(onSpread);
        if (redraw.IsRectEmpty())
            continue;
        changed = true;
        CViewRedrawHint area(CViewRedrawHint::kArea, CSpreadRect(spread, redraw, false));
        document->BroadcastHint(kCalendarRedrawHint, &area);
    }
    // One closing hint follows all the area hints, and pointer moves that change no calendar
    // broadcast nothing.
    if (changed) {
        CViewRedrawHint waiting(CViewRedrawHint::kRedrawWaiting);
        document->BroadcastHint(kCalendarRedrawHint, &waiting);
    }
}

std::vector<CBaseDo*> CalendarMouseTool::selectedObjects() const
{
    std::vector<CBaseDo*> objects;
    if (const CSelection* current = GetSelection()) {
        for (const CPtr<CBaseDo>& object : current->GetObjects())
            objects.push_back(object.get());
    }
    return objects;
}

void CalendarMouseTool::OnButtonDown(UINT flags, const CPoint& point)
{
    // Taken before the base call, which may already change the selection; afterwards a calendar
    // selected by this very press would look as if it had been selected before.
    m_selectedAtPress = selectedObjects();
    CSelectMt::OnButtonDown(flags, point);
}

bool CalendarMouseTool::SelectAtPoint(UINT flags, const CPoint& point)
{
    CVantilView* view = GetView();
    const std::vector<CBaseDo*> before = m_selectedAtPress;
    const bool result = CSelectMt::SelectAtPoint(flags, point);
    // Shift and Ctrl clicks change what is selected, so they never open a cell editor.
    if (!view || (flags & (MK_SHIFT | MK_CONTROL)))
        return result;
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    view->HitTestPoint(spread, hits, point);
    auto* calendar = hits.empty() ? nullptr : dynamic_cast<CalendarDrawObject*>(hits.front().get());
    // The old pointers are compared by address and not followed, so an object that has since gone
    // does no harm here. The first click on a calendar thus selects it, and a second one edits the
    // cell.
    if (!calendar || std::find(before.begin(), before.end(), calendar) == before.end())
        return result;
    CPoint onSpread = point;
    GetTileToSpreadTransform(spread, true).ApplyTo(onSpread);
    EditCell(*calendar, onSpread);
    return result;
}

bool CalendarMouseTool::EditCell(CalendarDrawObject& calendar, const CPoint& spreadPoint)
{
    const Calendar::Cell* cell = calendar.FindCellAt(spreadPoint);
    CVantilDoc* document = GetDocument();
    if (!cell || cell->SpecialKind != 0 || !document)
        return false;
    // The cell is copied because the pointer leads into the calendar's own data, while the values
    // are needed again after a modal dialog has run.
    const Calendar::Cell shown = *cell;
    EditCalendarCellPropertiesCommand::Properties change;
    if (shown.Picture) {
        EditCalendarCellBitmapDialog dialog(shown.Picture, CalendarDialogParent());
        // Only a deletion is taken from this dialog. Assigning a null picture records the removal
        // as a change, which differs from leaving the field unset.
        if (dialog.DoModal() == IDOK && dialog.IsDeleted())
            change.Picture = CPtr<CBitmap>();
    } else {
        EditCalendarCellTextDialog dialog(shown.Text, shown.HorizontalAlignment, shown.VerticalAlignment,
                                          CalendarDialogParent());
        if (dialog.DoModal() == IDOK) {
            change.HorizontalAlignment = dialog.GetHorizontalAlignment();
            change.Text = dialog.GetText();
            change.VerticalAlignment = dialog.GetVerticalAlignment();
        }
    }
    // Reached with nothing set when the dialog was cancelled, or closed with the picture kept; no
    // undo step is made then.
    if (change.IsEmpty())
        return false;
    auto command = MakePtr<EditCalendarCellPropertiesCommand>();
    command->AddCellProperties(CPtr<CalendarDrawObject>(&calendar), shown, change);
    return document->DoCommand(CPtr<OCCmd>(command));
}
