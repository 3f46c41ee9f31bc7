/*
 * Builds the shortcut context of an editor window and turns its keys into live Qt shortcuts.
 * MakeEditorContext adds the default keys to accelerators the sub-contexts already define, and
 * BindEditorKeys later asks GetKeys for the keys of each command.
 */
#include "platform/ui/EditorShortcuts.h"

#include "platform/ui/OrvexACC.h"

#include <QShortcut>
#include <QWidget>

namespace OrvexACC {

std::unique_ptr<ContextDef> MakeEditorContext(UINT nameId, int index, const SubContextDef* subContexts,
                                              std::span<const EditorDefaultKey> keys)
{
    auto context = std::make_unique<ContextDef>(nameId, index, -1, subContexts, 0, nullptr, 0, false);
    for (const EditorDefaultKey& key : keys) {
        // A key whose command has no accelerator in the context is skipped.
        if (AcceleratorDef* def = context->FindAcceleratorByCommand(key.command))
            def->AddDefaultKey(key.vk, key.modifiers | (AcceleratorDef::IsExtended(key.vk) ? kExtended : 0));
    }
    return context;
}

void BindEditorKeys(QWidget& window, int context, int first, int last, const std::function<void(int)>& run)
{
    for (int command = first; command <= last; ++command) {
        for (const KeyStroke& key : GetKeys(context, command)) {
            const QKeySequence sequence = ToKeySequence(key);
            if (sequence.isEmpty())
                continue;
            // The window owns the shortcut, so the binding ends with it.
            auto* shortcut = new QShortcut(sequence, &window);
            QObject::connect(shortcut, &QShortcut::activated, &window, [run, command] { run(command); });
        }
    }
}

} // namespace OrvexACC
