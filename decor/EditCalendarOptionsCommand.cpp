/*
 * Writes new options to the selected calendars and swaps the old ones back on undo. The first
 * InnerDo takes a full copy of each calendar's options and derives a second list from it with the
 * requested fields replaced. assign pairs a list with the calendars by position and then exchanges
 * the lists, so InnerDo and InnerUndo can share it. The selection must therefore yield the same
 * calendars in the same order at each step.
 */
#include "decor/EditCalendarOptionsCommand.h"

#include "decor/CalendarDrawObject.h"
#include "document/Selection.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

namespace {

constexpr unsigned kCalendarOptionsText = 1750;   // "Calendar options"

} // namespace

std::vector<CalendarDrawObject*> SelectedCalendars(const CSelection& selection)
{
    std::vector<CalendarDrawObject*> calendars;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (auto* calendar = dynamic_cast<CalendarDrawObject*>(object.get()))
            calendars.push_back(calendar);
    }
    return calendars;
}

EditCalendarOptionsCommand::EditCalendarOptionsCommand() = default;

EditCalendarOptionsCommand::EditCalendarOptionsCommand(const EditCalendarOptionsCommand& other)
    : Kernel::CRefCount(), CCmdSelection(other), FirstDayOfWeek(other.FirstDayOfWeek), Month(other.Month),
      Year(other.Year), m_apply(other.m_apply), m_restore(other.m_restore)
{
}

EditCalendarOptionsCommand::~EditCalendarOptionsCommand() = default;

QString EditCalendarOptionsCommand::GetDescription(int) const
{
    static const QString text = LoadResString(kCalendarOptionsText);
    return text;
}

CPtr<OCCmd> EditCalendarOptionsCommand::Clone() const { return MakePtr<EditCalendarOptionsCommand>(*this); }

bool EditCalendarOptionsCommand::CanApplyTo(const CSelection* selection) const
{
    return selection && !SelectedCalendars(*selection).empty();
}

void EditCalendarOptionsCommand::InnerDo(CSelection& selection)
{
    OC_VERIFY(m_apply.size() == m_restore.size());
    if (m_apply.empty() && m_restore.empty()) {
        for (const CalendarDrawObject* calendar : SelectedCalendars(selection))
            m_restore.push_back(calendar->Options);
        m_apply = m_restore;
        // Only fields that are set are replaced: with Year 2025, calendars at 3/2024 and 5/2023
        // become 3/2025 and 5/2025.
        for (CalendarOptions& options : m_apply) {
            if (FirstDayOfWeek)
                options.FirstDayOfWeek = *FirstDayOfWeek;
            if (Month)
                options.Month = *Month;
            if (Year)
                options.Year = *Year;
        }
    }
    assign(selection);
}

void EditCalendarOptionsCommand::InnerUndo(CSelection& selection) { assign(selection); }

void EditCalendarOptionsCommand::assign(CSelection& selection)
{
    const std::vector<CalendarDrawObject*> calendars = SelectedCalendars(selection);
    OC_VERIFY(m_apply.size() == calendars.size());
    // The shorter length bounds the loop, so neither list is read past its end.
    const size_t count = std::min(m_apply.size(), calendars.size());
    for (size_t i = 0; i < count; ++i) {
        calendars[i]->Options = m_apply[i];
        calendars[i]->PushOptionsToDesign();
    }
    // m_apply now holds what the next call has to write: the old options after a do, the new ones
    // after an undo.
    std::swap(m_apply, m_restore);
}
