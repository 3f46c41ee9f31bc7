#pragma once
// CalendarMouseTool: the select tool while calendars are selected (and the tool of command 1735). Its context
// bar sets the week start, month and year of the selected calendars and inserts new ones; with no calendar
// selected it sets them for the calendars inserted next. The cell under the pointer of a selected calendar is
// outlined; a click on a cell of a calendar that was already selected edits the cell's note or removes its
// picture, each change one undo step.
#include "tools/SelectMt.h"

#include "decor/CalendarOptions.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CalendarDrawObject;
class CCmdUI;
struct tagNMHDR;

class CalendarMouseTool : public CSelectMt {
public:
    static constexpr int kInsertCommand = 1751;
    static constexpr int kStartOfWeekCombo = 1414;
    static constexpr int kMonthCombo = 1737;
    static constexpr int kYearCombo = 1738;
    // Years the year combo offers from the current one on.
    static constexpr int kYearCount = 11;

    QString GetToolClassName() const override { return QStringLiteral("CalendarMouseTool"); }
    void BuildContextBar() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    bool SelectAtPoint(UINT flags, const CPoint& point) override;
    // The tool stays with an empty selection, so that a first calendar can be inserted; other selections go to
    // the tool their objects name.
    bool AdaptToSelection() override;
    // Notes the selection as it stood before the click: only a calendar selected then has its cell edited.
    void OnButtonDown(UINT flags, const CPoint& point) override;

    std::vector<CPtr<CalendarDrawObject>> GetSelectedCalendars() const;
    int CountSelectedCalendars() const;
    // A new calendar of the design and rows over the page of the view's spread, with the options the bar set
    // for new calendars, handed to the place tool.
    bool InsertCalendar(int calendarType, int rowCount);
    // The week start, month and year a calendar inserted next gets: the current month at first.
    const CalendarOptions& GetNewCalendarOptions() const { return m_newCalendarOptions; }

    // Handlers (public so that tests and scripts can run them as the bar does).
    void OnInsertCalendar();
    void OnStartOfWeekChosen(NMHDR* header, LRESULT* result);
    void OnMonthChosen(NMHDR* header, LRESULT* result);
    void OnYearChosen(NMHDR* header, LRESULT* result);
    void OnUpdateInsert(CCmdUI* cmdUI);
    void OnUpdateStartOfWeek(CCmdUI* cmdUI);
    void OnUpdateMonth(CCmdUI* cmdUI);
    void OnUpdateYear(CCmdUI* cmdUI);

    // Sets one option of every selected calendar as one undo step: 0 the week start, 1 the month, 2 the year.
    // With no calendar selected the option is kept for the calendars inserted next. False for a value out of
    // the option's range.
    bool ChooseOption(int option, int value);

protected:
    // Opens the cell's editor and records what it changed; false when nothing was recorded.
    bool EditCell(CalendarDrawObject& calendar, const CPoint& spreadPoint);

private:
    std::vector<CBaseDo*> selectedObjects() const;
    // The options the combos show: the first selected calendar's, else those for new calendars.
    const CalendarOptions& shownOptions() const;

    // The objects selected when the button went down, for the click that follows.
    std::vector<CBaseDo*> m_selectedAtPress;
    // What the bar shows, and a new calendar gets, while no calendar is selected.
    CalendarOptions m_newCalendarOptions;

    DECLARE_MESSAGE_MAP()
};
