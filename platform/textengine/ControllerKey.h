#pragma once
// CControllerKey: turns keys and typed characters into text commands on a selection. Keys move the caret
// (Shift extends the selection) or delete; characters insert. The command is returned, not done: the caller
// does it (on the document's stack, or directly). Moves that need composed lines (Up, Down, Page Up, Page
// Down without Ctrl) belong to the layout and give null here.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <functional>

namespace Lettrix {

class CCmd;
class CSelection;

// The virtual-key numbers the controller knows.
namespace Keys {
enum : unsigned {
    Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, PageUp = 33, PageDown = 34, End = 35, Home = 36,
    Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46
};
}

class CControllerKey : public virtual Kernel::CRefCount {
public:
    // Whether a key is down now (Shift, Control). The interface installs it; without it no key is down.
    using KeyStateHook = std::function<bool(unsigned vk)>;
    static void SetKeyStateHook(KeyStateHook hook);

    // The command for a key on sel, or null when the key does nothing here.
    CPtr<CCmd> OnKeyDown(const CSelection& sel, unsigned vk, int repeat, unsigned flags) const;
    // The command for a typed character: printable ones insert, 13 ends a paragraph (with Shift, breaks the
    // line), 9 is a tab; other control characters give null.
    CPtr<CCmd> OnChar(const CSelection& sel, char32_t ch, int repeat, unsigned flags) const;
};

} // namespace Lettrix
