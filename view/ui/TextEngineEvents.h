#pragma once
// Message 32771: what the text engine reports from any thread (selection and text changes, repaints, the caret),
// carried to the main frame, which acts on it on the user-interface thread against the active document and view.
//
// The message's wParam is the event, its lParam a ticket for a record. The sender makes the record with counted
// copies of the engine's objects, never the engine's own, which its thread may change or free meanwhile; the
// frame frees every record it is given, also for events it ignores, and a record whose message is dropped (the
// frame went first) is freed too.
//
// What the frame needs of the engine and the view goes through hooks that they install; without them an event
// changes nothing.
#include "platform/common/OCPostedRecords.h"
#include "platform/win/WinMessages.h"

#include <functional>
#include <memory>
#include <utility>

namespace Lettrix {
class CColumn;
class CLayPos;
class CLayout;
class CSelection;
} // namespace Lettrix
class CBaseDo;
class CTextAtt;
class CVantilDoc;

namespace TextEngineEvents {

inline constexpr UINT kTextEngineMessage = 32771;

enum class Event : WPARAM {
    SelectionChanged = 0,
    TextChanged = 1,
    TextToolEvent = 3,
    Repaint = 4,
    ShowCaret = 5,   // sent only: dropped off the user-interface thread
    ScrollCaretIntoView = 6,
};

// ---- Records ----

struct Record : OCPostedRecords::Record {
    explicit Record(Event e) : event(e) {}
    const Event event;
};

// Events 0 and 6: a copy of the selection that changed.
struct SelectionRecord final : Record {
    SelectionRecord(Event e, std::shared_ptr<const Lettrix::CSelection> s) : Record(e), selection(std::move(s)) {}
    std::shared_ptr<const Lettrix::CSelection> selection;
};

// Event 1: the edit's value and a copy of the selection it changed.
struct TextChangedRecord final : Record {
    TextChangedRecord(int v, std::shared_ptr<const Lettrix::CSelection> s)
        : Record(Event::TextChanged), value(v), selection(std::move(s))
    {
    }
    int value;
    std::shared_ptr<const Lettrix::CSelection> selection;
};

// Event 3: the layout an uncomposing edit changed, for the text tool.
struct TextToolRecord final : Record {
    explicit TextToolRecord(std::shared_ptr<const Lettrix::CLayout> l) : Record(Event::TextToolEvent), layout(std::move(l))
    {
    }
    std::shared_ptr<const Lettrix::CLayout> layout;
};

// Event 4: a rectangle of a column to draw again, in text-flow space.
struct RepaintRecord final : Record {
    RepaintRecord(std::shared_ptr<const Lettrix::CColumn> c, const RECT& r, bool f)
        : Record(Event::Repaint), column(std::move(c)), rect(r), flag(f)
    {
    }
    std::shared_ptr<const Lettrix::CColumn> column;
    RECT rect;
    bool flag;
};

// Event 5: where the caret now shows.
struct ShowCaretRecord final : Record {
    ShowCaretRecord(std::shared_ptr<const Lettrix::CLayPos> p, bool f)
        : Record(Event::ShowCaret), caret(std::move(p)), flag(f)
    {
    }
    std::shared_ptr<const Lettrix::CLayPos> caret;
    bool flag;
};

// How many records wait for the frame (any thread).
std::size_t WaitingRecords();

// ---- Hooks ----

struct Hooks {
    // The frame's side
    std::function<CVantilDoc*()> activeDocument;
    // The engine's side (text root, text frame attachments, positions)
    // Whether selection is a copy of the current selection of doc's text root.
    std::function<bool(CVantilDoc& doc, const Lettrix::CSelection& selection)> isCurrentSelection;
    // The text frame attachment owning the first column of the flow at the selection's start, or null.
    std::function<CTextAtt*(const Lettrix::CSelection& selection)> textAttAtStart;
    // Tells the current selection of doc's text root to refresh.
    std::function<void(CVantilDoc& doc)> refreshCurrentSelection;
    // Tells a text frame attachment that its text changed.
    std::function<void(CTextAtt& text, int value)> textChanged;
    // The draw object owning the text frame of column, or null.
    std::function<CBaseDo*(const Lettrix::CColumn& column)> textObjectOfColumn;
    // The column of a position, or null while it is not composed.
    std::function<const Lettrix::CColumn*(const Lettrix::CLayPos& position)> columnOfPosition;
    // The selection's caret when it is composed, else null.
    std::function<std::shared_ptr<const Lettrix::CLayPos>(const Lettrix::CSelection& selection)> composedCaret;
    // The active view's side
    // The index of the spread the active view shows; -1 without a view.
    std::function<int()> shownSpread;
    // Gives layout to the view's current mouse tool when that is the text tool.
    std::function<void(const Lettrix::CLayout& layout)> offerToTextTool;
    // Maps rect (text-flow space) through the object's transform and queues its bounds for redraw on spread.
    std::function<void(CBaseDo& object, const RECT& rect, int spread)> queueTextRedraw;
    // Shows the view's caret at position in object, the object's transform combined with the view's.
    std::function<void(CBaseDo& object, const Lettrix::CLayPos& position, bool flag)> showCaret;
    // Scrolls the view so that the caret at position in object shows, and redraws if needed.
    std::function<void(CBaseDo& object, const Lettrix::CLayPos& position)> scrollCaretIntoView;
};

// User-interface thread: replaces the hooks (empty ones answer nothing and do nothing).
void SetHooks(Hooks hooks);

} // namespace TextEngineEvents

// Sending (the engine's callbacks): hands record to the frame of that handle, sent at once on the user-interface
// thread and posted from any other (where event 5 is dropped). False when the event does not reach the frame; the
// record is then already freed.
bool PostTextEngineEvent(HWND frame, std::unique_ptr<TextEngineEvents::Record> record);

// Makes every document's text root send its selection and text changes (events 0 and 1) to frame.
void SendDocumentTextEventsTo(HWND frame);

// Receiving (the main frame's entry for message 32771): acts on the event of the record lParam names, then frees
// the record. Always 0.
LRESULT HandleTextEngineEvent(WPARAM wParam, LPARAM lParam);
