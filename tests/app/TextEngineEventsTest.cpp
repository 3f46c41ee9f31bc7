// The text engine's events reach the main frame: what the frame does with each, and that every record the engine's
// side makes is freed once, whichever thread made it and whether or not its message arrives.
#include "view/ui/TextEngineEvents.h"

#include "document/BroadcastCodes.h"
#include "document/DocListener.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// A namespace of its own keeps the names below out of the other tests compiled in the same unit.
namespace textengineevents_test {

using namespace TextEngineEvents;

// The engine's objects as the frame sees them: it never looks inside, only hands them to the hooks. A token of
// ours, seen through the engine's type, tells them apart and counts when the last copy of it goes.
struct EngineToken {
    // The counter is taken by reference, so it has to outlive every copy of the token's pointer.
    EngineToken(int i, std::atomic<int>& f) : id(i), freed(f) {}
    ~EngineToken() { ++freed; }
    int id;
    // Atomic because the last copy can go on a worker: a caret record that is not posted is freed
    // by the thread that tried to send it.
    std::atomic<int>& freed;
};

// The result uses the aliasing form of shared_ptr: it shares ownership with token, so the last
// copy destroys an EngineToken, while the address it hands out is typed as T. No T is ever built
// or destroyed, so the pointer may be passed around and compared but none of T's members may be
// used.
template <class T>
std::shared_ptr<const T> TokenAs(int id, std::atomic<int>& freed)
{
    const auto token = std::make_shared<EngineToken>(id, freed);
    return std::shared_ptr<const T>(token, reinterpret_cast<const T*>(token.get()));
}

// Undoes the cast in TokenAs, so it holds only for objects that came from there; a real engine
// object would be read as if it were a token.
template <class T>
int TokenId(const T& object)
{
    return reinterpret_cast<const EngineToken&>(object).id;
}

// Hands the record over from a thread of its own, as the engine's callbacks do on its workers.
bool PostFromTextWorker(HWND to, std::unique_ptr<Record> record)
{
    bool reached = false;
    // The lambda reaches the record and reached by reference, which works because both live in
    // this call and the thread is joined before it ends.
    std::thread worker([&] { reached = PostTextEngineEvent(to, std::move(record)); });
    // The join also orders the worker's write to reached before the read below. When the function
    // returns, the record has been posted or dropped, so a test can check the counters without
    // waiting.
    worker.join();
    return reached;
}

// Takes message 32771 as the main frame does.
class TextEventFrame : public CWnd {
protected:
    LRESULT OnTextEngineEvent(WPARAM wParam, LPARAM lParam) { return HandleTextEngineEvent(wParam, lParam); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TextEventFrame, CWnd)
    ON_MESSAGE(kTextEngineMessage, &TextEventFrame::OnTextEngineEvent)
END_MESSAGE_MAP()

class HintCounter : public IDocListener {
public:
    // Other codes pass uncounted, so edits that broadcast something else do not disturb the tests.
    // The count only grows; a test that loops over cases sets it back itself.
    int OnDocUpdate(CVantilDoc*, int code, OCObject*) override
    {
        if (code == Broadcast::TextSelectionChanged)
            ++textSelectionHints;
        return 0;
    }
    int textSelectionHints = 0;
};

// A document of two spreads with a text object on the second, a frame, and hooks that answer as the engine and
// the view would and log what the frame asks of them.
class TextEngineEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.InsertSpread(0, MakePtr<CSpread>());
        doc.InsertSpread(1, MakePtr<CSpread>());
        // The object goes on spread 1, not 0, so a redraw reported with spread 1 shows that the
        // index was looked up and is not a default.
        doc.GetSpread(1)->GetLayer(0)->AddObject(textObject);
        doc.AddView(&hints);
        // A fatal failure here leaves SetUp before the hooks are set and skips the test body, but
        // TearDown still runs.
        ASSERT_TRUE(frame.Create(nullptr, QStringLiteral("frame"), 0, RECT{0, 0, 100, 100}, nullptr, 0));

        Hooks hooks;
        // The hooks capture this and read the fixture's members when called, so a test changes an
        // answer by assigning a member and need not set the hooks again.
        hooks.activeDocument = [this] { return withDocument ? &doc : nullptr; };
        hooks.isCurrentSelection = [this](CVantilDoc&, const Lettrix::CSelection& s) {
            // With the default of 7, a token numbered 7 is the current selection and one numbered
            // 8 belongs to another flow.
            return TokenId(s) == currentSelection;
        };
        hooks.textAttAtStart = [this](const Lettrix::CSelection&) { return withTextAtt ? fakeTextAtt() : nullptr; };
        hooks.refreshCurrentSelection = [this](CVantilDoc&) { ++refreshes; };
        hooks.textChanged = [this](CTextAtt&, int value) { changedValues.push_back(value); };
        // Column 1 gives the object on the second spread, column 2 the object on no layer, and any
        // other number, such as 9, gives null for a column without an owner.
        hooks.textObjectOfColumn = [this](const Lettrix::CColumn& c) -> CBaseDo* {
            return TokenId(c) == kTextColumn ? textObject.get() : TokenId(c) == kLooseColumn ? looseObject.get()
                                                                                              : nullptr;
        };
        // Positions borrow the column numbers: a position numbered 1 lies in column 1. The pointer
        // returned stays owned by the fixture's textColumn.
        hooks.columnOfPosition = [this](const Lettrix::CLayPos& p) {
            return TokenId(p) == kTextColumn ? textColumn.get() : nullptr;
        };
        // Only selection 3 has a composed caret. Each such call makes a new position numbered 1,
        // which columnOfPosition can place, and its release is counted in caretFreed so that it
        // does not mix with the records' own objects in freed.
        hooks.composedCaret = [this](const Lettrix::CSelection& s) {
            return TokenId(s) == kComposed ? TokenAs<Lettrix::CLayPos>(kTextColumn, caretFreed) : nullptr;
        };
        hooks.shownSpread = [this] { return shownSpread; };
        hooks.offerToTextTool = [this](const Lettrix::CLayout& layout) { toolLayouts.push_back(TokenId(layout)); };
        hooks.queueTextRedraw = [this](CBaseDo& object, const RECT& rect, int spread) {
            EXPECT_EQ(&object, textObject.get());
            redraws.push_back({rect, spread});
        };
        // The position and the flag are packed into one number: position 1 with the flag set is
        // logged as 1 * 10 + 1 = 11.
        hooks.showCaret = [this](CBaseDo&, const Lettrix::CLayPos& p, bool flag) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            carets.push_back(TokenId(p) * 10 + int(flag));
        };
        hooks.scrollCaretIntoView = [this](CBaseDo&, const Lettrix::CLayPos&) { ++scrolls; };
        SetHooks(std::move(hooks));
    }

    // The hooks go first because they capture the fixture, so nothing handled from here on can
    // call into it. The listener is taken off while the document still lives, since hints is
    // destroyed before doc.
    void TearDown() override
    {
        SetHooks({});
        doc.RemoveView(&hints);
        frame.DestroyWindow();
        // Destroying the window does not free the records still queued for it; they go when the
        // queue is run. Without this line the count below could include them.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(WaitingRecords(), 0u);
    }

    // Only the address matters: it is not null and can be handed to textChanged. Behind it is an
    // int, so nothing may be read through it.
    CTextAtt* fakeTextAtt() { return reinterpret_cast<CTextAtt*>(&textAttToken); }

    bool postFromWorker(std::unique_ptr<Record> record)
    {
        return PostFromTextWorker(frame.GetSafeHwnd(), std::move(record));
    }

    static constexpr int kTextColumn = 1;
    static constexpr int kLooseColumn = 2;
    static constexpr int kComposed = 3;
    struct Redraw {
        RECT rect;
        int spread;
    };

    CVantilDoc doc;
    CPtr<CBaseDo> textObject = MakePtr<CGroupDo>();
    CPtr<CBaseDo> looseObject = MakePtr<CGroupDo>();   // on no layer
    HintCounter hints;
    TextEventFrame frame;
    int textAttToken = 0;
    // Declared before textColumn because that token refers to it: it has to exist when the token
    // is made and still be there when the token's destructor counts.
    std::atomic<int> kept{0};
    std::shared_ptr<const Lettrix::CColumn> textColumn = TokenAs<Lettrix::CColumn>(kTextColumn, kept);

    bool withDocument = true;
    bool withTextAtt = true;
    int currentSelection = 7;
    int shownSpread = 1;

    int refreshes = 0;
    int scrolls = 0;
    std::vector<int> changedValues;
    std::vector<int> toolLayouts;
    std::vector<Redraw> redraws;
    std::vector<int> carets;
    std::atomic<int> freed{0};
    std::atomic<int> caretFreed{0};
};

TEST_F(TextEngineEventsTest, SelectionChangeBroadcastsOnlyForTheCurrentSelectionAndRefreshesOutsideGroups)
{
    struct Case {
        const char* name;
        bool document;
        int selection;
        bool textAtt;
        bool groupOpen;
        int hints;
        int refreshes;
    };
    // The last two numbers are the hints and refreshes expected. An open command group holds back
    // the refresh but not the hint, while a foreign selection, a missing text frame or a missing
    // document stops both.
    const Case kCases[] = {
        {"current selection", true, 7, true, false, 1, 1},
        {"another flow's selection", true, 8, true, false, 0, 0},
        {"no text frame at its start", true, 7, false, false, 0, 0},
        {"inside a command group", true, 7, true, true, 1, 0},
        {"no active document", false, 7, true, false, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all rows, so the counts start again here; otherwise the first
        // row's hint would still show in the second.
        hints.textSelectionHints = 0;
        refreshes = 0;
        freed = 0;
        withDocument = c.document;
        withTextAtt = c.textAtt;
        if (c.groupOpen)
            doc.BeginCommand();
        // Called on the interface thread, the event acts before the call returns, so the queue is
        // not run. That is also why the group can be closed straight afterwards and still have
        // been open during the handling.
        EXPECT_TRUE(PostTextEngineEvent(frame.GetSafeHwnd(), std::make_unique<SelectionRecord>(
                                                                 Event::SelectionChanged,
                                                                 TokenAs<Lettrix::CSelection>(c.selection, freed))));
        if (c.groupOpen)
            doc.EndCommand();
        EXPECT_EQ(hints.textSelectionHints, c.hints);
        EXPECT_EQ(refreshes, c.refreshes);
        EXPECT_EQ(freed.load(), 1) << "the copy goes with its record";
    }
}

TEST_F(TextEngineEventsTest, RepaintDrawsOnlyOnTheSpreadTheViewShows)
{
    struct Case {
        const char* name;
        int column;
        int shown;
        bool drawn;
    };
    // The view's spread is compared with the object's, which is 1. The last two rows have no
    // spread to compare: object 2 is on no layer, and column 9 has no object at all.
    const Case kCases[] = {
        {"its spread is shown", kTextColumn, 1, true},
        {"another spread is shown", kTextColumn, 0, false},
        {"no view", kTextColumn, -1, false},
        {"an object on no layer", kLooseColumn, 1, false},
        {"a column nobody owns", 9, 1, false},
    };
    const RECT area{10, 20, 30, 40};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        redraws.clear();
        freed = 0;
        shownSpread = c.shown;
        EXPECT_TRUE(postFromWorker(
            std::make_unique<RepaintRecord>(TokenAs<Lettrix::CColumn>(c.column, freed), area, false)));
        EXPECT_EQ(freed.load(), 0) << "the record waits for the frame";
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(freed.load(), 1);
        // Fatal, because redraws[0] is read below and must exist.
        ASSERT_EQ(redraws.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(redraws[0].rect, area);
            EXPECT_EQ(redraws[0].spread, 1);
        }
    }
}

TEST_F(TextEngineEventsTest, ShowCaretIsSentOnTheInterfaceThreadAndDroppedFromWorkers)
{
    // A worker's caret record is refused, and freed is already 1 before the queue runs. Running it
    // afterwards shows that nothing was left there to act later.
    EXPECT_FALSE(postFromWorker(
        std::make_unique<ShowCaretRecord>(TokenAs<Lettrix::CLayPos>(kTextColumn, freed), true)));
    EXPECT_EQ(freed.load(), 1) << "the sender frees what it does not post";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(carets.empty());

    EXPECT_TRUE(PostTextEngineEvent(frame.GetSafeHwnd(), std::make_unique<ShowCaretRecord>(
                                                             TokenAs<Lettrix::CLayPos>(kTextColumn, freed), true)));
    EXPECT_EQ(carets, std::vector<int>{kTextColumn * 10 + 1}) << "shown before the send returns";
    EXPECT_EQ(freed.load(), 2);
}

TEST_F(TextEngineEventsTest, PostedEventsActOnceOnTheInterfaceThreadAndFreeTheirRecords)
{
    ASSERT_TRUE(postFromWorker(std::make_unique<TextChangedRecord>(5, TokenAs<Lettrix::CSelection>(7, freed))));
    ASSERT_TRUE(postFromWorker(std::make_unique<TextToolRecord>(TokenAs<Lettrix::CLayout>(4, freed))));
    ASSERT_TRUE(postFromWorker(std::make_unique<SelectionRecord>(Event::ScrollCaretIntoView,
                                                                 TokenAs<Lettrix::CSelection>(kComposed, freed))));
    // Selection 8 has no composed caret, so this record is taken and freed like the others but
    // must not scroll.
    ASSERT_TRUE(postFromWorker(std::make_unique<SelectionRecord>(Event::ScrollCaretIntoView,
                                                                 TokenAs<Lettrix::CSelection>(8, freed))));
    EXPECT_EQ(WaitingRecords(), 4u);
    EXPECT_TRUE(changedValues.empty()) << "nothing acts on the worker";

    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(changedValues, std::vector<int>{5});
    EXPECT_EQ(toolLayouts, std::vector<int>{4});
    EXPECT_EQ(scrolls, 1) << "only the selection whose caret is composed scrolls";
    EXPECT_EQ(freed.load(), 4);
    // One caret was made, for selection 3, and the handler let go of it; selection 8 got null and
    // adds nothing.
    EXPECT_EQ(caretFreed.load(), 1);
    EXPECT_EQ(WaitingRecords(), 0u);
}

TEST_F(TextEngineEventsTest, RecordsOfIgnoredEventsAndOfGoneFramesAreFreed)
{
    // An event the frame does not know, posted so that only the frame can free it.
    ASSERT_TRUE(postFromWorker(std::make_unique<SelectionRecord>(Event(2), TokenAs<Lettrix::CSelection>(7, freed))));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(freed.load(), 1);
    EXPECT_EQ(WaitingRecords(), 0u);
    // Selection 7 is the current one and the document is active, so a hint would have been counted
    // had the unknown event been taken for a selection change.
    EXPECT_EQ(hints.textSelectionHints, 0);

    // Posted while the frame lives, dropped because it went before the message arrived.
    ASSERT_TRUE(postFromWorker(std::make_unique<SelectionRecord>(Event::SelectionChanged,
                                                                 TokenAs<Lettrix::CSelection>(7, freed))));
    // Read before the window is destroyed, because the loop below needs the old handle.
    const HWND gone = frame.GetSafeHwnd();
    frame.DestroyWindow();
    // Still 1, from the unknown event: the second record waits in the queue and is freed only when
    // the queue runs, which makes 2.
    EXPECT_EQ(freed.load(), 1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(freed.load(), 2);
    EXPECT_EQ(hints.textSelectionHints, 0);

    // Sent or posted to a handle already gone.
    for (const bool fromWorker : {false, true}) {
        // Each round needs a record of its own, since the call takes ownership even when it
        // returns false. Two refused records bring the count from 2 to 4.
        auto record = std::make_unique<TextToolRecord>(TokenAs<Lettrix::CLayout>(4, freed));
        EXPECT_FALSE(fromWorker ? PostFromTextWorker(gone, std::move(record))
                                : PostTextEngineEvent(gone, std::move(record)));
    }
    EXPECT_EQ(freed.load(), 4);
    EXPECT_EQ(WaitingRecords(), 0u);
}

} // namespace textengineevents_test
