#pragma once
// Helpers shared by the commands that take objects out of the document and put them back.
#include "objects/ObjectPosition.h"
#include "platform/kernel/Ptr.h"

class CBaseDo;
class CLayerRemovalBatch;
class CSelection;

namespace ObjectRemoval {

// Puts the selection in stacking order (layer, then index in its layer or container), so that restoring the
// records in order puts every object back at its own index.
void SortForRemoval(CSelection& selection);
// One record per object of the selection, in its order.
void RecordPositions(const CSelection& selection, ObjectPositionList& records);
// Puts every recorded object back, in record order, and renumbers the lists it went into.
void RestorePositions(const ObjectPositionList& records);
// Takes the object out of its container (which is refreshed) or its layer.
void TakeOut(const CPtr<CBaseDo>& object);
// The same, but a top-level object leaves its layer's list when the batch ends.
void TakeOut(const CPtr<CBaseDo>& object, CLayerRemovalBatch& batch);

} // namespace ObjectRemoval
