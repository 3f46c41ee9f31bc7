#pragma once
// The commands the document files on its own stack come from the commands floor, which installs its makers
// here when the model library loads (as its classes register with the object factory), so every program and
// test that loads the model has them. The document only names them through this table.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <functional>
#include <memory>

class CUndoEvent;
class CVantilDoc;
class OCCmd;

namespace DocumentCommandHooks {

// What the auto-key step needs to know of a command that was kept on the stack.
struct KeptCommandKind {
    bool insertsObjects = false;
    bool movesOnly = false;
};

enum class KeyUpdate { Placement, Attributes };

struct Makers {
    // The command that files an undo record: undo and redo apply it and keep its opposite.
    CPtr<OCCmd> (*undoEvent)(std::unique_ptr<CUndoEvent> event, const QString& description,
                             CVantilDoc* document) = nullptr;
    // The command whose do step makes an edit and keeps the undo record the edit returns.
    CPtr<OCCmd> (*undoEdit)(std::function<std::unique_ptr<CUndoEvent>()> edit, const QString& description,
                            CVantilDoc* document) = nullptr;
    KeptCommandKind (*kindOf)(const OCCmd& command) = nullptr;
    // The auto-key step's commands on the selection: a quiet run forward over every frame after the current one,
    // and an update of the later key frames.
    CPtr<OCCmd> (*runForward)() = nullptr;
    CPtr<OCCmd> (*updateForward)(KeyUpdate update) = nullptr;
};

void Install(const Makers& makers);
// Empty makers until the commands floor installed its own.
const Makers& Get();

} // namespace DocumentCommandHooks
