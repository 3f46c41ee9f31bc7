#pragma once
// EditCalendarCellPropertiesCommand: changes the picture, text and alignments of calendar cells, named by their
// dates, as one undo step. The old values of exactly the fields it writes are captured at the first
// performance; undo and redo then swap the two lists.
#include "commands/CmdSelection.h"
#include "decor/CalendarOptions.h"
#include "platform/gdi/Bitmap.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class CalendarDrawObject;
namespace Calendar {
class Cell;
}

class EditCalendarCellPropertiesCommand : public CCmdSelection {
public:
    // The values to write; only those present are written.
    struct Properties {
        std::optional<CPtr<CBitmap>> Picture;   // a null picture removes the cell's picture
        std::optional<qint32> HorizontalAlignment;
        std::optional<QString> Text;
        std::optional<qint32> VerticalAlignment;

        bool IsEmpty() const { return !Picture && !HorizontalAlignment && !Text && !VerticalAlignment; }
    };

    EditCalendarCellPropertiesCommand();
    EditCalendarCellPropertiesCommand(const EditCalendarCellPropertiesCommand& other);
    ~EditCalendarCellPropertiesCommand() override;

    // Records properties for the cell of calendar; a second record for the same date replaces the first.
    void AddCellProperties(const CPtr<CalendarDrawObject>& calendar, const Calendar::Cell& cell,
                           const Properties& properties);

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    bool CanClone() const override { return false; }
    CPtr<OCCmd> Clone() const override;
    bool Merge(OCCmd*) override { return false; }

    // ---- CCmdSelection ----
    // A selection that holds a calendar.
    bool CanApplyTo(const CSelection* selection) const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    using DateMap = std::unordered_map<CalendarDate, std::shared_ptr<const Properties>, CalendarDateHash>;
    struct Entry {
        CPtr<CalendarDrawObject> calendar;
        DateMap cells;
    };
    using EntryList = std::vector<Entry>;

    void captureRestoreList();
    static void applyList(const EntryList& list);

    EntryList m_apply;
    EntryList m_restore;
};

// The drop of a dragged picture onto a calendar: a command that puts the picture into the marked drop-target day
// cell, so that the drop is one undo step and marks the project changed. Null when no day cell is marked. The
// mark is cleared either way.
CPtr<EditCalendarCellPropertiesCommand> AssignPictureToDropTarget(const CPtr<CalendarDrawObject>& calendar,
                                                                  const CPtr<CBitmap>& picture);
