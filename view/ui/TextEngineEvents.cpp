/*
 * Moves text engine reports through a shared store of records and turns them into hook calls.
 * PostTextEngineEvent puts a record into the store and sends or posts its ticket;
 * HandleTextEngineEvent takes the record out by that ticket, and act passes it to the handler for
 * its event. The handlers find draw objects through the hooks and stop quietly when a hook or an
 * object is not there, so SetHooks must have run before an event can have an effect.
 */
#include "view/ui/TextEngineEvents.h"

#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QThread>

namespace TextEngineEvents {

namespace {

// Made on the first call, from whichever thread that comes; C++ initialises such a static once.
// Senders and the receiving frame have to share this store, because the ticket in the message is
// looked up here again.
OCPostedRecords& textEngineRecords()
{
    static OCPostedRecords records;
    return records;
}

Hooks& textEngineHooks()
{
    static Hooks hooks;
    return hooks;
}

bool onTextEngineUiThread()
{
    // Without an application object no thread counts as the user-interface thread, so a record is
    // posted and a caret event is dropped.
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The spread the object lies on, when the active view shows it; -1 otherwise (nothing is drawn then).
int shownSpreadOf(const CBaseDo& object)
{
    const Hooks& hooks = textEngineHooks();
    const CPtr<CLayer> layer = object.GetLayer();
    const CSpread* spread = layer ? layer->GetSpread() : nullptr;
    const int index = spread ? spread->GetIndex() : -1;
    // With the view on spread 2, an object on spread 1 gives -1 and one on spread 2 gives 2. An
    // object without a layer or spread ends here too, its index still -1.
    if (index < 0 || !hooks.shownSpread || hooks.shownSpread() != index)
        return -1;
    return index;
}

CBaseDo* textObjectOf(const Lettrix::CColumn* column)
{
    const Hooks& hooks = textEngineHooks();
    return column && hooks.textObjectOfColumn ? hooks.textObjectOfColumn(*column) : nullptr;
}

CBaseDo* textObjectOfCaret(const Lettrix::CLayPos& caret)
{
    const Hooks& hooks = textEngineHooks();
    return textObjectOf(hooks.columnOfPosition ? hooks.columnOfPosition(caret) : nullptr);
}

CTextAtt* textAttAtStartOf(const std::shared_ptr<const Lettrix::CSelection>& selection)
{
    const Hooks& hooks = textEngineHooks();
    return selection && hooks.textAttAtStart ? hooks.textAttAtStart(*selection) : nullptr;
}

void selectionChanged(const SelectionRecord& record)
{
    const Hooks& hooks = textEngineHooks();
    CVantilDoc* doc = hooks.activeDocument ? hooks.activeDocument() : nullptr;
    // A posted record can arrive after the selection has moved on or another document has become
    // active; comparing it with the document's present selection drops such a late report.
    if (!doc || !record.selection || !hooks.isCurrentSelection || !hooks.isCurrentSelection(*doc, *record.selection))
        return;
    if (!textAttAtStartOf(record.selection))
        return;
    doc->BroadcastHint(Broadcast::TextSelectionChanged);
    // Within a command group the selection refreshes when the group closes.
    if (!doc->IsCommandOpen() && hooks.refreshCurrentSelection)
        hooks.refreshCurrentSelection(*doc);
}

void textChanged(const TextChangedRecord& record)
{
    const Hooks& hooks = textEngineHooks();
    CTextAtt* text = textAttAtStartOf(record.selection);
    if (text && hooks.textChanged)
        hooks.textChanged(*text, record.value);
}

void textToolEvent(const TextToolRecord& record)
{
    const Hooks& hooks = textEngineHooks();
    if (record.layout && hooks.offerToTextTool)
        hooks.offerToTextTool(*record.layout);
}

void repaint(const RepaintRecord& record)
{
    const Hooks& hooks = textEngineHooks();
    CBaseDo* object = textObjectOf(record.column.get());
    const int spread = object ? shownSpreadOf(*object) : -1;
    if (spread >= 0 && hooks.queueTextRedraw)
        hooks.queueTextRedraw(*object, record.rect, spread);
}

void showCaret(const ShowCaretRecord& record)
{
    const Hooks& hooks = textEngineHooks();
    if (!record.caret)
        return;
    CBaseDo* object = textObjectOfCaret(*record.caret);
    if (object && shownSpreadOf(*object) >= 0 && hooks.showCaret)
        hooks.showCaret(*object, *record.caret, record.flag);
}

void scrollCaretIntoView(const SelectionRecord& record)
{
    const Hooks& hooks = textEngineHooks();
    if (!record.selection || !hooks.composedCaret)
        return;
    // The shared pointer keeps the caret alive through the object lookup and the scroll, which
    // both take it by reference.
    const std::shared_ptr<const Lettrix::CLayPos> caret = hooks.composedCaret(*record.selection);
    CBaseDo* object = caret ? textObjectOfCaret(*caret) : nullptr;
    if (object && shownSpreadOf(*object) >= 0 && hooks.scrollCaretIntoView)
        hooks.scrollCaretIntoView(*object, *caret);
}

void act(const Record& record)
{
    // The event number and the record's class are set separately, so the casts check that they
    // agree: a SelectionRecord made with Event::Repaint reaches no handler. SelectionRecord serves
    // two events, so its class alone could not choose one.
    switch (record.event) {
    case Event::SelectionChanged:
        if (const auto* selection = dynamic_cast<const SelectionRecord*>(&record))
            selectionChanged(*selection);
        break;
    case Event::TextChanged:
        if (const auto* changed = dynamic_cast<const TextChangedRecord*>(&record))
            textChanged(*changed);
        break;
    case Event::TextToolEvent:
        if (const auto* tool = dynamic_cast<const TextToolRecord*>(&record))
            textToolEvent(*tool);
        break;
    case Event::Repaint:
        if (const auto* area = dynamic_cast<const RepaintRecord*>(&record))
            repaint(*area);
        break;
    case Event::ShowCaret:
        if (const auto* caret = dynamic_cast<const ShowCaretRecord*>(&record))
            showCaret(*caret);
        break;
    case Event::ScrollCaretIntoView:
        if (const auto* selection = dynamic_cast<const SelectionRecord*>(&record))
            scrollCaretIntoView(*selection);
        break;
    }
}

} // namespace

std::size_t WaitingRecords()
{
    return textEngineRecords().Waiting();
}

void SetHooks(Hooks hooks)
{
    textEngineHooks() = std::move(hooks);
}

} // namespace TextEngineEvents

bool PostTextEngineEvent(HWND frame, std::unique_ptr<TextEngineEvents::Record> record)
{
    using namespace TextEngineEvents;
    if (!record)
        return false;
    // Read before the record is moved away, since both lambdas below still need the number.
    const WPARAM event = WPARAM(record->event);
    if (onTextEngineUiThread()) {
        // HandleTextEngineEvent returns 0 whatever happened, so the result of SendMessage cannot
        // tell success. The lambda answers for itself: false when the handle has no window, true
        // once the send has returned.
        return textEngineRecords().Send(std::move(record), [frame, event](quintptr ticket) {
            if (!CWnd::FromHandle(frame))
                return false;
            ::SendMessage(frame, kTextEngineMessage, event, LPARAM(ticket));
            return true;
        });
    }
    // The caret belongs to the user-interface thread's own editing; from elsewhere it is stale.
    if (record->event == Event::ShowCaret)
        return false;
    // A nonzero result from PostMessage means the message was queued, not that it was handled. The
    // last function tells the store whether the frame's window is gone.
    return textEngineRecords().Post(
        std::move(record),
        [frame, event](quintptr ticket) { return ::PostMessage(frame, kTextEngineMessage, event, LPARAM(ticket)) != 0; },
        [frame] { return CWnd::FromHandle(frame) == nullptr; });
}

void SendDocumentTextEventsTo(HWND frame)
{
    using namespace TextEngineEvents;
    // The records carry copies: the engine's own selection may change or go on its thread meanwhile.
    CVantilDoc::SetTextEventHook([frame](CVantilDoc&, int event, void* payload) {
        if (event == Lettrix::EventId::Selection) {
            const auto* sel = static_cast<const Lettrix::CSelection*>(payload);
            // A null selection still goes out, as a record with an empty pointer, which
            // selectionChanged then ignores.
            auto copy = sel ? std::make_shared<const Lettrix::CSelection>(*sel) : nullptr;
            PostTextEngineEvent(frame, std::make_unique<SelectionRecord>(Event::SelectionChanged, std::move(copy)));
        } else if (event == Lettrix::EventId::TextChanged) {
            const auto* changed = static_cast<const Lettrix::CTextChangedEvent*>(payload);
            if (!changed)
                return;
            auto copy = changed->selection ? std::make_shared<const Lettrix::CSelection>(*changed->selection) : nullptr;
            PostTextEngineEvent(frame, std::make_unique<TextChangedRecord>(changed->kind, std::move(copy)));
        }
    });
}

LRESULT HandleTextEngineEvent(WPARAM wParam, LPARAM lParam)
{
    using namespace TextEngineEvents;
    // Taken before acting, so the record is freed on every way out, whatever the event.
    const std::unique_ptr<OCPostedRecords::Record> taken = textEngineRecords().Take(quintptr(lParam));
    // An empty pointer casts to null, and a record whose own event differs from wParam is freed
    // without being acted on.
    const auto* record = dynamic_cast<const Record*>(taken.get());
    if (record && WPARAM(record->event) == wParam)
        act(*record);
    return 0;
}
