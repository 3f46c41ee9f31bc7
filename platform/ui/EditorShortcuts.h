#pragma once
// The shortcut table of a modal editor window: a context of one sub-context with its default keys, and the
// keys bound on the window while it is up. The photo editor and the background cutter share it.
#include "platform/win/WinTypes.h"

#include <functional>
#include <memory>
#include <span>

class QWidget;

namespace OrvexACC {

class ContextDef;
class SubContextDef;

struct EditorDefaultKey {
    int command;
    UINT vk;
    int modifiers;
};

// The context named nameId at index, holding subContexts, with keys as its defaults.
std::unique_ptr<ContextDef> MakeEditorContext(UINT nameId, int index, const SubContextDef* subContexts,
                                              std::span<const EditorDefaultKey> keys);

// Binds every key of context for the commands first..last on window; a key runs run(command).
void BindEditorKeys(QWidget& window, int context, int first, int last, const std::function<void(int)>& run);

} // namespace OrvexACC
