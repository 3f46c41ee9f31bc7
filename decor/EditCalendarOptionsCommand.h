#pragma once
// EditCalendarOptionsCommand: sets the first day of the week, the month or the year of every selected calendar
// as one undo step. Each calendar keeps its own other options, and undo gives each its own old ones back.
// Objects of other kinds in the selection are left alone.
#include "commands/CmdSelection.h"
#include "decor/CalendarOptions.h"

#include <optional>
#include <vector>

class CalendarDrawObject;

class EditCalendarOptionsCommand : public CCmdSelection {
public:
    EditCalendarOptionsCommand();
    EditCalendarOptionsCommand(const EditCalendarOptionsCommand& other);
    ~EditCalendarOptionsCommand() override;

    std::optional<qint32> FirstDayOfWeek;
    std::optional<qint32> Month;
    std::optional<quint16> Year;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    bool CanClone() const override { return false; }
    CPtr<OCCmd> Clone() const override;
    bool Merge(OCCmd*) override { return false; }

    // ---- CCmdSelection ----
    bool CanApplyTo(const CSelection* selection) const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    void assign(CSelection& selection);

    std::vector<CalendarOptions> m_apply;
    std::vector<CalendarOptions> m_restore;
};

// The calendars of the selection, in selection order.
std::vector<CalendarDrawObject*> SelectedCalendars(const CSelection& selection);
