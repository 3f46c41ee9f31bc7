#pragma once
// The order in which attribute commands record one old value per object and give it back: the selection's
// objects from last to first and, inside a container, its children from last to first, as the object visitor
// goes (the states of a state object count as its children). Recording and restoring walk the same copied
// selection, so every object meets its own entry.
#include "platform/kernel/Ptr.h"

#include <functional>

class CBaseDo;
class CSelection;

// Calls visit with each object in that order; visit answers whether to go on into the object's children.
void WalkSelectionObjects(const CSelection& selection, const std::function<bool(const CPtr<CBaseDo>&)>& visit);
