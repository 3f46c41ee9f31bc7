#pragma once
// Link numbers carry connector ends across an in-memory copy of a set of objects: numbered before the copy, the
// copied connectors are re-attached to the copied objects that carry the same numbers afterwards.
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;

// Empties every listed object's link numbers, then numbers from 0, connector by connector in list order, end 0
// then end 1, each end whose object is listed (the number goes to that object and to the end); other ends get
// -1. What containers of the list hold counts as listed, depth first after its container. A null list is a
// failed check.
void NumberConnectorLinks(const std::vector<CPtr<CBaseDo>>* objects);
// Sends each listed connector, for every end with a link number, the replace-end event naming the listed object
// that carries that number (the later of two objects with one number wins); containers' contents as above.
void RelinkConnectors(const std::vector<CPtr<CBaseDo>>& objects);
