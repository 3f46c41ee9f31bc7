/*
 * Writes chosen properties into calendar cells found by date and swaps them back on undo.
 * AddCellProperties fills m_apply, grouped by calendar; the first InnerDo reads the matching old
 * values into m_restore before it writes anything. InnerDo and InnerUndo both apply m_apply and
 * then exchange the lists, so m_apply holds what the next step has to write. The calendars come
 * from the recorded entries, not from the selection passed in. AssignPictureToDropTarget builds
 * such a command for a dropped picture and leaves running it to the caller.
 */
#include "decor/EditCalendarCellPropertiesCommand.h"

#include "decor/CalendarDrawObject.h"
#include "document/Selection.h"
#include "platform/common/OCResString.h"

#include <algorithm>

namespace {

constexpr unsigned kCellPropertiesText = 972;   // "Calendar Cell Properties"

// The cell's current values of exactly the fields that change names.
EditCalendarCellPropertiesCommand::Properties CurrentCellValues(
    const Calendar::Cell& cell, const EditCalendarCellPropertiesCommand::Properties& change)
{
    EditCalendarCellPropertiesCommand::Properties old;
    // What counts is whether the field is present, not whether the picture is null: a cell without
    // a picture records a present null, and undo then removes the new picture.
    if (change.Picture)
        old.Picture = cell.Picture;
    if (change.HorizontalAlignment)
        old.HorizontalAlignment = cell.HorizontalAlignment;
    if (change.Text)
        old.Text = cell.Text;
    if (change.VerticalAlignment)
        old.VerticalAlignment = cell.VerticalAlignment;
    return old;
}

void WriteCellValues(Calendar::Cell& cell, const EditCalendarCellPropertiesCommand::Properties& values)
{
    if (values.Picture)
        cell.Picture = *values.Picture;
    if (values.HorizontalAlignment)
        cell.HorizontalAlignment = *values.HorizontalAlignment;
    if (values.Text)
        cell.Text = *values.Text;
    if (values.VerticalAlignment)
        cell.VerticalAlignment = *values.VerticalAlignment;
}

} // namespace

EditCalendarCellPropertiesCommand::EditCalendarCellPropertiesCommand() = default;

EditCalendarCellPropertiesCommand::EditCalendarCellPropertiesCommand(const EditCalendarCellPropertiesCommand& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_apply(other.m_apply), m_restore(other.m_restore)
{
}

EditCalendarCellPropertiesCommand::~EditCalendarCellPropertiesCommand() = default;

void EditCalendarCellPropertiesCommand::AddCellProperties(const CPtr<CalendarDrawObject>& calendar,
                                                          const Calendar::Cell& cell, const Properties& properties)
{
    if (!calendar)
        return;
    // A calendar is recognised by its pointer, so records for several of its cells share one
    // entry. Records have to be complete before the first InnerDo, as old values are captured only
    // once.
    auto entry = std::find_if(m_apply.begin(), m_apply.end(),
                              [&](const Entry& e) { return e.calendar.get() == calendar.get(); });
    if (entry == m_apply.end())
        entry = m_apply.insert(m_apply.end(), Entry{calendar, {}});
    // The key is the date and not the cell's address, so applyList looks the cell up afresh at
    // each write.
    entry->cells[cell.Date] = std::make_shared<const Properties>(properties);
}

QString EditCalendarCellPropertiesCommand::GetDescription(int) const
{
    static const QString text = LoadResString(kCellPropertiesText);
    return text;
}

CPtr<OCCmd> EditCalendarCellPropertiesCommand::Clone() const
{
    return MakePtr<EditCalendarCellPropertiesCommand>(*this);
}

bool EditCalendarCellPropertiesCommand::CanApplyTo(const CSelection* selection) const
{
    if (!selection)
        return false;
    const auto& objects = selection->GetObjects();
    return std::any_of(objects.begin(), objects.end(), [](const CPtr<CBaseDo>& object) {
        return dynamic_cast<const CalendarDrawObject*>(object.get()) != nullptr;
    });
}

void EditCalendarCellPropertiesCommand::captureRestoreList()
{
    for (const Entry& entry : m_apply) {
        Entry& restore = m_restore.emplace_back(Entry{entry.calendar, {}});
        for (const auto& [date, change] : entry.cells) {
            const Calendar::Cell* cell = entry.calendar->FindCellByDate(date);
            // A date without a cell gets an empty record, which applyList skips, so both lists
            // name the same dates.
            restore.cells[date] = std::make_shared<const Properties>(
                cell && !change->IsEmpty() ? CurrentCellValues(*cell, *change) : Properties());
        }
    }
}

void EditCalendarCellPropertiesCommand::applyList(const EntryList& list)
{
    for (const Entry& entry : list) {
        for (const auto& [date, values] : entry.cells) {
            Calendar::Cell* cell = entry.calendar->FindCellByDate(date);
            if (cell && !values->IsEmpty())
                WriteCellValues(*cell, *values);
        }
    }
}

void EditCalendarCellPropertiesCommand::InnerDo(CSelection&)
{
    // captureRestoreList appends, so a second capture on redo would double the entries; a filled
    // m_restore prevents that.
    if (m_restore.empty() && !m_apply.empty())
        captureRestoreList();
    applyList(m_apply);
    // Changing a text from A to B leaves A in m_apply for undo and B in m_restore; the swap in
    // InnerUndo turns that round for the next InnerDo.
    std::swap(m_apply, m_restore);
}

void EditCalendarCellPropertiesCommand::InnerUndo(CSelection&)
{
    applyList(m_apply);
    std::swap(m_apply, m_restore);
}

CPtr<EditCalendarCellPropertiesCommand> AssignPictureToDropTarget(const CPtr<CalendarDrawObject>& calendar,
                                                                  const CPtr<CBitmap>& picture)
{
    if (!calendar || !calendar->GetDesign())
        return nullptr;
    calendar->LayoutCells();
    const Calendar::Cell* cell = calendar->GetDesign()->GetDropTargetDayCell();
    CPtr<EditCalendarCellPropertiesCommand> command;
    if (cell) {
        EditCalendarCellPropertiesCommand::Properties change;
        // Only the picture is present, so the cell's text and alignments stay as they are.
        change.Picture = picture;
        command = MakePtr<EditCalendarCellPropertiesCommand>();
        command->AddCellProperties(calendar, *cell, change);
    }
    // The cell was found through the mark, so the mark goes only after the cell's date is
    // recorded.
    calendar->ClearDropTarget();
    return command;
}
