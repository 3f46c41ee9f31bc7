/*
 * Checks command routing without any window: lookup in message maps, the answers a CCmdUI gathers
 * during an update pass, and a hand-built chain of targets. Two classes with linked maps share one
 * log, so a test can tell which handler ran as well as what OnCmdMsg returned. That single entry
 * point serves commands, notifications, updates and probes, told apart by the code argument and by
 * whether a handler-info pointer is passed. The route tests swap the maps for plain lists of ids,
 * which lets the order of visits be compared as a list of names.
 */
#include "platform/uicore/CmdTarget.h"
#include "platform/uicore/CmdUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr UINT kCmdOwn = 100;       // the derived map's own command
constexpr UINT kCmdShared = 101;    // in both maps: the derived one wins
constexpr UINT kCmdBaseOnly = 102;  // the base's map only
constexpr UINT kCmdExTaken = 103;   // ON_COMMAND_EX returning TRUE
constexpr UINT kCmdExPassed = 104;  // ON_COMMAND_EX returning FALSE
// Both ends belong to the range, so 110 and 119 are handled and 120 is not.
constexpr UINT kCmdRangeFirst = 110;
constexpr UINT kCmdRangeLast = 119;
constexpr UINT kCmdNoHandler = 200;
constexpr UINT kCmdOnlyCommand = 201;  // a command handler and no update handler
constexpr UINT kCmdDisabled = 202;     // an update handler that disables
constexpr UINT kCmdChecked = 203;      // an update handler that enables and checks
constexpr UINT kCmdContinue = 204;     // an update handler that passes on
constexpr UINT kCmdCheckOnly = 205;    // an update handler that only checks, and no command handler
constexpr UINT kListId = 300;

class MapBaseTarget : public CCmdTarget {
public:
    // Shared by the handlers of both classes; OnRange and OnListClick leave their traces in
    // rangeId and lastHeader instead.
    std::vector<std::string> log;

protected:
    void OnBaseShared() { log.push_back("base shared"); }
    void OnBaseOnly() { log.push_back("base only"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MapBaseTarget, CCmdTarget)
    ON_COMMAND(kCmdShared, &MapBaseTarget::OnBaseShared)
    ON_COMMAND(kCmdBaseOnly, &MapBaseTarget::OnBaseOnly)
END_MESSAGE_MAP()

class MapTarget : public MapBaseTarget {
public:
    // Starts at 0, outside 110 to 119, so an untouched field cannot pass for a delivered id.
    UINT rangeId = 0;
    // A copy of the header, which has a value only once OnListClick has run.
    NMHDR lastHeader;

protected:
    void OnOwn() { log.push_back("own"); }
    void OnShared() { log.push_back("derived shared"); }
    BOOL OnExTaken(UINT) { log.push_back("ex taken"); return TRUE; }
    // The handler does run, but its FALSE becomes the result of OnCmdMsg, so a caller would go on
    // looking for another target.
    BOOL OnExPassed(UINT) { log.push_back("ex passed"); return FALSE; }
    void OnRange(UINT id) { rangeId = id; }
    // Empty on purpose: its map entry alone is what the update pass looks for when it decides
    // whether the id can be enabled.
    void OnOnlyCommand() {}
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* ui)
    {
        ui->Enable(TRUE);
        ui->SetCheck(1);
        ui->SetText(QStringLiteral("Checked"));
    }
    // Makes no request on the item, so DoUpdate goes on to the no-handler rule and reports the id
    // as not handled.
    void OnUpdateContinue(CCmdUI* ui) { ui->ContinueRouting(); }
    // Never calls Enable, which leaves the enabled state to the rule DoUpdate applies afterwards.
    void OnUpdateCheckOnly(CCmdUI* ui) { ui->SetCheck(2); }
    void OnListClick(NMHDR* header, LRESULT* result)
    {
        lastHeader = *header;
        *result = 7;
    }

    DECLARE_MESSAGE_MAP()
};

// Naming MapBaseTarget as the base links the two tables: an id without an entry here, such as
// kCmdBaseOnly, is looked up there next. kCmdNoHandler must stay out of both maps, as the tests
// use it for the failing lookup.
BEGIN_MESSAGE_MAP(MapTarget, MapBaseTarget)
    ON_COMMAND(kCmdOwn, &MapTarget::OnOwn)
    ON_COMMAND(kCmdShared, &MapTarget::OnShared)
    ON_COMMAND_EX(kCmdExTaken, &MapTarget::OnExTaken)
    ON_COMMAND_EX(kCmdExPassed, &MapTarget::OnExPassed)
    ON_COMMAND_RANGE(kCmdRangeFirst, kCmdRangeLast, &MapTarget::OnRange)
    ON_COMMAND(kCmdOnlyCommand, &MapTarget::OnOnlyCommand)
    ON_UPDATE_COMMAND_UI(kCmdDisabled, &MapTarget::OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kCmdChecked, &MapTarget::OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(kCmdContinue, &MapTarget::OnUpdateContinue)
    ON_UPDATE_COMMAND_UI(kCmdCheckOnly, &MapTarget::OnUpdateCheckOnly)
    ON_NOTIFY(0, kListId, &MapTarget::OnListClick)
END_MESSAGE_MAP()

TEST(MessageMapTest, CommandsFindTheirEntryOwnTableBeforeTheBases)
{
    struct Case {
        UINT id;
        BOOL handled;
        const char* logged;   // "" when nothing ran
    };
    const Case kCases[] = {
        {kCmdOwn, TRUE, "own"},
        {kCmdShared, TRUE, "derived shared"},
        {kCmdBaseOnly, TRUE, "base only"},
        {kCmdExTaken, TRUE, "ex taken"},
        {kCmdExPassed, FALSE, "ex passed"},
        {kCmdNoHandler, FALSE, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        // A new target for each row keeps the log down to what this one command did.
        MapTarget target;
        EXPECT_EQ(target.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.handled);
        // An empty text must give an empty vector; a vector holding one empty string would not
        // equal the log of a target that ran nothing.
        const std::vector<std::string> expected =
            *c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{};
        EXPECT_EQ(target.log, expected);
    }
}

// The handler receives the id itself and not its offset in the range: 110 + 4 arrives as 114.
TEST(MessageMapTest, ARangeHandlerGetsTheIdAndOnlyIdsInsideTheRange)
{
    MapTarget target;
    EXPECT_TRUE(target.OnCmdMsg(kCmdRangeFirst + 4, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(target.rangeId, kCmdRangeFirst + 4);
    EXPECT_TRUE(target.OnCmdMsg(kCmdRangeLast, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(target.rangeId, kCmdRangeLast);
    EXPECT_FALSE(target.OnCmdMsg(kCmdRangeLast + 1, CN_COMMAND, nullptr, nullptr));
}

// Passing an AFX_CMDHANDLERINFO turns the call into a question: the target that would handle the
// id is written to pTarget, and the log stays empty.
TEST(MessageMapTest, AProbeFindsTheHandlerWithoutRunningIt)
{
    MapTarget target;
    AFX_CMDHANDLERINFO info;
    EXPECT_TRUE(target.OnCmdMsg(kCmdOwn, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_TRUE(target.log.empty());
    // A second struct, so that the target stored by the first probe cannot be mistaken for an
    // answer to this one.
    AFX_CMDHANDLERINFO none;
    EXPECT_FALSE(target.OnCmdMsg(kCmdNoHandler, CN_COMMAND, nullptr, &none));
    EXPECT_EQ(none.pTarget, nullptr);
}

// The map entry is for code 0. The low 16 bits of 0x10000 are also 0, so both codes in the loop
// reach OnListClick, while code 1 does not.
TEST(MessageMapTest, NotificationsMatchOnTheLow16BitsAndKeepTheFullHeader)
{
    for (const UINT code : {0u, 0x10000u}) {
        SCOPED_TRACE(code);
        MapTarget target;
        NMHDR header{nullptr, kListId, code};
        LRESULT result = 0;
        // Carries pointers to the two locals, so the 7 the handler writes lands directly in
        // result.
        AFX_NOTIFY notify{&result, &header};
        EXPECT_TRUE(target.OnCmdMsg(kListId, NotifyCmdCode(code), &notify, nullptr));
        EXPECT_EQ(target.lastHeader.code, code) << "the handler sees the full code";
        EXPECT_EQ(result, 7);
    }
    MapTarget target;
    NMHDR header{nullptr, kListId, 1};
    LRESULT result = 0;
    AFX_NOTIFY notify{&result, &header};
    EXPECT_FALSE(target.OnCmdMsg(kListId, NotifyCmdCode(1), &notify, nullptr)) << "another code";
    // The id is the right one, but a notification entry does not answer CN_COMMAND, so the null
    // extra never reaches OnListClick.
    EXPECT_FALSE(target.OnCmdMsg(kListId, CN_COMMAND, nullptr, nullptr)) << "a command is no notification";
}

// ---- Update passes ----

TEST(CmdUITest, AnUpdatePassAppliesTheHandlersAnswerAndTheNoHandlerRule)
{
    // In the last two fields nullopt means the pass made no request at all, which differs from a
    // request for false or 0.
    struct Case {
        UINT id;
        BOOL disableIfNoHandler;
        BOOL handled;
        std::optional<bool> enabled;
        std::optional<int> check;
    };
    // For kCmdCheckOnly the update handler runs, so the pass counts as handled and check is 2.
    // Nothing called Enable and no command handler exists, so the item is disabled when
    // disableIfNoHandler is TRUE and left without a request when it is FALSE.
    const Case kCases[] = {
        {kCmdDisabled, TRUE, TRUE, false, std::nullopt},
        {kCmdChecked, TRUE, TRUE, true, 1},
        {kCmdNoHandler, TRUE, FALSE, false, std::nullopt},       // bars: no handler shows disabled
        {kCmdNoHandler, FALSE, FALSE, std::nullopt, std::nullopt},  // panes: left alone
        {kCmdOnlyCommand, TRUE, FALSE, true, std::nullopt},      // a command handler alone enables
        {kCmdBaseOnly, TRUE, FALSE, true, std::nullopt},         // ... also in the base's map
        {kCmdRangeFirst + 1, TRUE, FALSE, true, std::nullopt},
        {kCmdCheckOnly, TRUE, TRUE, false, 2},                   // checked, but nothing would run it
        {kCmdCheckOnly, FALSE, TRUE, std::nullopt, 2},
        {kCmdContinue, TRUE, FALSE, false, std::nullopt},        // passed on, and nobody further takes it
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        MapTarget target;
        CCmdUI ui;
        ui.m_nID = c.id;
        EXPECT_EQ(ui.DoUpdate(&target, c.disableIfNoHandler), c.handled);
        EXPECT_EQ(ui.GetRequestedEnable(), c.enabled);
        EXPECT_EQ(ui.GetRequestedCheck(), c.check);
        EXPECT_TRUE(target.log.empty()) << "an update pass never runs a command";
    }
}

TEST(CmdUITest, SeparatorsAndTextAndRadio)
{
    MapTarget target;
    // A fresh CCmdUI has id 0, and DoUpdate reports it as handled without asking for any state.
    CCmdUI separator;
    EXPECT_TRUE(separator.DoUpdate(&target, TRUE));
    // The optional is tested for holding a value here, so this means no request was made, not a
    // request to disable.
    EXPECT_FALSE(separator.GetRequestedEnable()) << "id 0 is never updated";

    CCmdUI checked;
    checked.m_nID = kCmdChecked;
    checked.DoUpdate(&target, TRUE);
    EXPECT_EQ(checked.GetRequestedText(), QStringLiteral("Checked"));

    CCmdUI radio;
    // Called without an update pass: clearing a radio item still records a request, 0, and does
    // not leave the check unset.
    radio.SetRadio(FALSE);
    EXPECT_EQ(radio.GetRequestedCheck(), 0);
}

// ---- Routing through a chain of targets ----

// Stand-ins for the four kinds of target on a command's route, each passing on what it does not handle the way
// the document-view classes do: the view asks itself, then its document; the frame asks its active view, itself,
// then the application.
class RouteLeaf : public CCmdTarget {
public:
    // The log is held by reference, so the targets of one route write to one list in the order
    // they are asked.
    RouteLeaf(std::string name, std::vector<std::string>& log, std::vector<UINT> handles)
        : m_name(std::move(name)), m_log(log), m_handles(std::move(handles))
    {
    }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*) override
    {
        // Logged before the ids are checked, so a target that refuses the command still counts as
        // visited.
        m_log.push_back(m_name);
        if (std::find(m_handles.begin(), m_handles.end(), id) == m_handles.end())
            return FALSE;
        // Only in an update pass is extra read as a CCmdUI; the plain commands in these tests pass
        // null.
        if (code == CN_UPDATE_COMMAND_UI)
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
        return TRUE;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    std::vector<UINT> m_handles;
};

class RouteView : public RouteLeaf {
public:
    RouteView(std::vector<std::string>& log, std::vector<UINT> handles, CCmdTarget& document)
        : RouteLeaf("view", log, std::move(handles)), m_document(document)
    {
    }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        // The qualified call is needed, since an unqualified one would come back to this override
        // without end. The || stops at the first target that takes the command, so the document is
        // asked only after the view refuses.
        return RouteLeaf::OnCmdMsg(id, code, extra, info) || m_document.OnCmdMsg(id, code, extra, info);
    }

private:
    CCmdTarget& m_document;
};

class RouteFrame : public RouteLeaf {
public:
    RouteFrame(std::vector<std::string>& log, std::vector<UINT> handles, CCmdTarget& view, CCmdTarget& app)
        : RouteLeaf("frame", log, std::move(handles)), m_view(view), m_app(app)
    {
    }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        // Asking m_view covers its document too, so the frame's own ids come third and the
        // application's last.
        return m_view.OnCmdMsg(id, code, extra, info) || RouteLeaf::OnCmdMsg(id, code, extra, info) ||
               m_app.OnCmdMsg(id, code, extra, info);
    }

private:
    CCmdTarget& m_view;
    CCmdTarget& m_app;
};

// Id 3 is refused by the view and its document and taken by the frame, so the application is not
// asked. Id 5 visits all four and comes back unhandled.
TEST(CommandRouteTest, ACommandVisitsViewDocumentFrameAndApplicationUntilOneTakesIt)
{
    struct Case {
        UINT id;
        std::vector<std::string> visited;
        bool handled;
    };
    const std::vector<Case> kCases = {
        {1, {"view"}, true},
        {2, {"view", "document"}, true},
        {3, {"view", "document", "frame"}, true},
        {4, {"view", "document", "frame", "app"}, true},
        {5, {"view", "document", "frame", "app"}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        std::vector<std::string> log;
        // The document and the application come first because the view and the frame keep
        // references to them.
        RouteLeaf document("document", log, {2});
        RouteLeaf app("app", log, {4});
        RouteView view(log, {1}, document);
        RouteFrame frame(log, {3}, view, app);
        EXPECT_EQ(frame.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr) != FALSE, c.handled);
        EXPECT_EQ(log, c.visited);

        log.clear();
        CCmdUI ui;
        ui.m_nID = c.id;
        ui.DoUpdate(&frame, TRUE);
        // For id 5 the value must be false and not merely absent: an optional without a value does
        // not equal false.
        EXPECT_EQ(ui.GetRequestedEnable(), c.handled) << "enabled where the route has a handler";
    }
}

} // namespace
