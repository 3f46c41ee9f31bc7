#pragma once
// Objects cache their stacking index, and insertions without renumbering leave the caches of the objects
// above stale. A command that records a place for undo refreshes its owner's indexes first.
#include "objects/ObjectPosition.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;

// Renumbers the children of the object's parent container, or the objects of its layer.
void RefreshStackingIndexes(const CBaseDo& object);
// The object's place, recorded after the refresh.
CPtr<CObjectPosition> RecordPlace(const CPtr<CBaseDo>& object);
// Takes the object out of its parent container (telling the container) or its layer.
void TakeOutOfPlace(const CPtr<CBaseDo>& object);
// Puts the objects, in order, where the first of leaving sits (its container or layer, at its index), after
// taking every one of leaving out. Notifies nobody.
void ReplaceInPlace(const std::vector<CPtr<CBaseDo>>& leaving, const std::vector<CPtr<CBaseDo>>& coming);
