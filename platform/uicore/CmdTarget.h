#pragma once
// CCmdTarget: an object that handles commands, notifications and messages through its message map.
//
// A class declares its map with DECLARE_MESSAGE_MAP() and defines it in its source file:
//   BEGIN_MESSAGE_MAP(CPageView, CView)
//       ON_COMMAND(32771, &CPageView::OnZoomIn)
//       ON_UPDATE_COMMAND_UI(32771, &CPageView::OnUpdateZoomIn)
//       ON_NOTIFY(NM_CLICK, 1001, &CPageView::OnListClick)
//   END_MESSAGE_MAP()
// Each class has one static table chained to its base's; the first matching entry wins, the class's own table
// before its base's. Handlers are members of the class or of a base, protected ones too.
#include "platform/uicore/Object.h"
#include "platform/win/WinMessages.h"

class CCmdTarget;
class CCmdUI;

// OnCmdMsg codes: run the command; run its update handler (extra is the CCmdUI).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// What a routed WM_NOTIFY hands its handler through OnCmdMsg's extra.
struct AFX_NOTIFY {
    LRESULT* pResult = nullptr;
    NMHDR* pNMHDR = nullptr;
};

// The code OnCmdMsg receives for a notification: its low 16 bits with the message in the high word, so that
// codes that differ only above bit 15 (0x10000, "tracking") reach the same entry.
constexpr int NotifyCmdCode(UINT code)
{
    return static_cast<int>((WM_NOTIFY << 16) | (code & 0xFFFF));
}

// The kinds of map entries: how the table's handler reads the call.
enum class MessageEntryKind {
    Message,    // a window message: the handler cracks wParam and lParam into the result
    Command,    // a command or control notification; handled once found
    CommandEx,  // a command whose handler says whether it took it (FALSE: routing goes on)
    UpdateUI,   // an update handler, given the CCmdUI
    Notify,     // a WM_NOTIFY handler, given the header and the result
    NotifyEx,   // a WM_NOTIFY handler that says whether it took it
};

// One call through a map: the message and its parameters, or the command id and what came with it.
struct MessageCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT id = 0;
    void* extra = nullptr;   // CCmdUI* for update handlers, AFX_NOTIFY* for notifications
};

struct MessageMapEntry {
    UINT message = 0;
    UINT code = 0;       // control or notification code (low 16 bits); CN_UPDATE_COMMAND_UI for update handlers
    UINT firstId = 0;
    UINT lastId = 0;
    MessageEntryKind kind = MessageEntryKind::Message;
    // Null ends the table.
    LRESULT (*handler)(CCmdTarget* target, const MessageCall& call) = nullptr;
};

struct MessageMap {
    const MessageMap* (*base)() = nullptr;
    const MessageMapEntry* entries = nullptr;
};

// Filled by a probing OnCmdMsg: who would handle the command, and with which entry.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    const MessageMapEntry* pEntry = nullptr;
};

class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command (code CN_COMMAND or a control code), an update (CN_UPDATE_COMMAND_UI, extra = CCmdUI*) or
    // a notification (NotifyCmdCode(code), extra = AFX_NOTIFY*) to this object's map. With handlerInfo it only
    // looks: TRUE and the handler when one exists, nothing runs. Classes that pass commands on (views to their
    // document, frames to their view and the application) override it; the base looks in its own map only.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

    virtual const MessageMap* GetMessageMap() const;

    // The first entry of map or its bases for message, code and id; null when there is none.
    static const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT code, UINT id);

protected:
    static const MessageMap* GetThisMessageMap();
};

// ---- Declaring and defining maps ----

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const MessageMap* GetThisMessageMap(); \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass = baseClass; \
        static const MessageMapEntry kMessageEntries[] = {

#define END_MESSAGE_MAP() \
            MessageMapEntry{} \
        }; \
        static const MessageMap kMessageMap{&TheBaseClass::GetThisMessageMap, kMessageEntries}; \
        return &kMessageMap; \
    }

// The entry for a handler of the class being mapped; body reads `self` (ThisClass*) and `args`.
#define MIVORA_MAP_ENTRY(message, code, firstId, lastId, kind, body) \
    MessageMapEntry{UINT(message), UINT(code), UINT(firstId), UINT(lastId), MessageEntryKind::kind, \
                    [](CCmdTarget* target, [[maybe_unused]] const MessageCall& args) -> LRESULT { \
                        auto* self = static_cast<ThisClass*>(target); \
                        body \
                    }},

// ---- Commands: void fn(), BOOL fn(UINT id) for _EX, void fn(UINT id) for ranges ----

#define ON_COMMAND(cmdId, fn) \
    MIVORA_MAP_ENTRY(WM_COMMAND, CN_COMMAND, cmdId, cmdId, Command, (self->*(fn))(); return TRUE;)
#define ON_COMMAND_EX(cmdId, fn) \
    MIVORA_MAP_ENTRY(WM_COMMAND, CN_COMMAND, cmdId, cmdId, CommandEx, return (self->*(fn))(args.id);)
#define ON_COMMAND_RANGE(firstCmd, lastCmd, fn) \
    MIVORA_MAP_ENTRY(WM_COMMAND, CN_COMMAND, firstCmd, lastCmd, Command, (self->*(fn))(args.id); return TRUE;)
#define ON_COMMAND_EX_RANGE(firstCmd, lastCmd, fn) \
    MIVORA_MAP_ENTRY(WM_COMMAND, CN_COMMAND, firstCmd, lastCmd, CommandEx, return (self->*(fn))(args.id);)

// ---- Update handlers: void fn(CCmdUI*) ----

#define ON_UPDATE_COMMAND_UI(cmdId, fn) \
    MIVORA_MAP_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, cmdId, cmdId, UpdateUI, \
                     (self->*(fn))(static_cast<CCmdUI*>(args.extra)); return TRUE;)
#define ON_UPDATE_COMMAND_UI_RANGE(firstCmd, lastCmd, fn) \
    MIVORA_MAP_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, firstCmd, lastCmd, UpdateUI, \
                     (self->*(fn))(static_cast<CCmdUI*>(args.extra)); return TRUE;)

// ---- Control notifications through WM_COMMAND: void fn() ----

#define ON_CONTROL(code, cmdId, fn) \
    MIVORA_MAP_ENTRY(WM_COMMAND, code, cmdId, cmdId, Command, (self->*(fn))(); return TRUE;)
#define ON_CONTROL_RANGE(code, firstCmd, lastCmd, fn) \
    MIVORA_MAP_ENTRY(WM_COMMAND, code, firstCmd, lastCmd, Command, (self->*(fn))(args.id); return TRUE;)
#define ON_BN_CLICKED(cmdId, fn) ON_CONTROL(BN_CLICKED, cmdId, fn)
#define ON_EN_CHANGE(cmdId, fn) ON_CONTROL(EN_CHANGE, cmdId, fn)
#define ON_EN_SETFOCUS(cmdId, fn) ON_CONTROL(EN_SETFOCUS, cmdId, fn)
#define ON_EN_KILLFOCUS(cmdId, fn) ON_CONTROL(EN_KILLFOCUS, cmdId, fn)
#define ON_CBN_SELCHANGE(cmdId, fn) ON_CONTROL(CBN_SELCHANGE, cmdId, fn)
#define ON_CBN_SETFOCUS(cmdId, fn) ON_CONTROL(CBN_SETFOCUS, cmdId, fn)
#define ON_CBN_KILLFOCUS(cmdId, fn) ON_CONTROL(CBN_KILLFOCUS, cmdId, fn)
#define ON_CBN_CLOSEUP(cmdId, fn) ON_CONTROL(CBN_CLOSEUP, cmdId, fn)
#define ON_LBN_SELCHANGE(cmdId, fn) ON_CONTROL(LBN_SELCHANGE, cmdId, fn)
#define ON_LBN_DBLCLK(cmdId, fn) ON_CONTROL(LBN_DBLCLK, cmdId, fn)

// ---- Notifications through WM_NOTIFY: void fn(NMHDR*, LRESULT*); ranges and _EX get the cmdId first ----

#define MIVORA_NOTIFY_HEADER static_cast<AFX_NOTIFY*>(args.extra)->pNMHDR
#define MIVORA_NOTIFY_RESULT static_cast<AFX_NOTIFY*>(args.extra)->pResult
#define ON_NOTIFY(code, cmdId, fn) \
    MIVORA_MAP_ENTRY(WM_NOTIFY, (code) & 0xFFFF, cmdId, cmdId, Notify, \
                     (self->*(fn))(MIVORA_NOTIFY_HEADER, MIVORA_NOTIFY_RESULT); return TRUE;)
#define ON_NOTIFY_RANGE(code, firstCmd, lastCmd, fn) \
    MIVORA_MAP_ENTRY(WM_NOTIFY, (code) & 0xFFFF, firstCmd, lastCmd, Notify, \
                     (self->*(fn))(args.id, MIVORA_NOTIFY_HEADER, MIVORA_NOTIFY_RESULT); return TRUE;)
#define ON_NOTIFY_EX(code, cmdId, fn) \
    MIVORA_MAP_ENTRY(WM_NOTIFY, (code) & 0xFFFF, cmdId, cmdId, NotifyEx, \
                     return (self->*(fn))(args.id, MIVORA_NOTIFY_HEADER, MIVORA_NOTIFY_RESULT);)

// ---- Window messages: LRESULT fn(WPARAM, LPARAM) ----

#define ON_MESSAGE(message, fn) \
    MIVORA_MAP_ENTRY(message, 0, 0, 0, Message, return (self->*(fn))(args.wParam, args.lParam);)
