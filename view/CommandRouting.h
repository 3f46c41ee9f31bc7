#pragma once
// SendCmdNotify and SendMainFrameCommand: how command targets and tools raise a control notification or a
// menu command through the ordinary routing. The routing itself belongs to the window layer; until it exists,
// whatever routes commands implements ICommandRoute, and the main window installs its route.

// The header of a control notification: the sending window (none here), the control id and the code.
struct NotifyHeader {
    void* window = nullptr;
    unsigned id = 0;
    int code = 0;
};

// What a routed notification hands its handler: where to put a result, and the header.
struct CommandNotify {
    long* result = nullptr;
    NotifyHeader* header = nullptr;
};

class ICommandRoute {
public:
    virtual ~ICommandRoute() = default;
    // A command or notification for id; code is 0 for a menu command, or the notification code combined with
    // kNotifyMessage in its high word. extra is a CommandNotify for notifications. True when handled.
    virtual bool OnCmdMsg(unsigned id, int code, void* extra) = 0;
};

namespace CommandRouting {
inline constexpr int kNotifyMessage = 0x004E;
inline constexpr int NotifyCode(int code) { return static_cast<int>((kNotifyMessage << 16) | (code & 0xFFFF)); }
} // namespace CommandRouting

// Fills the header (no window, id, code) and routes the notification through the target, as the control's own
// notification would. The result is not used.
void SendCmdNotify(ICommandRoute* target, unsigned id, int code, NotifyHeader& header);

// The main window's route (null: none). The application installs it when the main window exists.
void SetMainFrameRoute(ICommandRoute* route);
// Runs the command through the main window's routing, synchronously. Without a main window it is a failed
// check and nothing runs. True when a handler took it.
bool SendMainFrameCommand(unsigned id);
