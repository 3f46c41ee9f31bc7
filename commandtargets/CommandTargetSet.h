#pragma once
// The command targets every drawing view gets: 33 of them, made in a fixed order and registered with the view
// at once (the view offers commands to the last registered first). A slot whose target is not built yet holds
// an empty placeholder that answers nothing.
#include <QString>

#include <functional>
#include <memory>

class CBaseCt;
class CVantilView;

namespace CommandTargetSet {

constexpr int kSlotCount = 33;
using Maker = std::function<std::unique_ptr<CBaseCt>()>;

// The class name of the target in the slot, in registration order; empty outside 0 .. kSlotCount - 1.
QString GetSlotClassName(int slot);
// The slot of a class name; -1 when none has it.
int FindSlot(const QString& className);
// Makes the slot's target (a placeholder when nothing makes it); null outside the slots.
std::unique_ptr<CBaseCt> MakeTarget(int slot);
// Replaces what makes the slot's target (an empty maker restores the built-in one) and gives back the maker it
// replaces; for targets built elsewhere, and for tests and benchmarks.
Maker SetMaker(int slot, Maker maker);
// Makes every slot's target and registers it with the view, in slot order.
void CreateCommandTargets(CVantilView& view);

} // namespace CommandTargetSet

