#pragma once
// Putting many objects into a layer and taking many out again in time that grows with the list, not with the
// list times the objects: a run goes in with one shift of the objects above it, and a removal batch closes all
// gaps of a list in one pass when it ends. Every object is linked, told and unlinked as CLayer's one-object calls
// do it, in the same order.
#include "platform/kernel/Ptr.h"

#include <cstddef>
#include <vector>

class CBaseDo;
class CLayer;

// As CLayer::InsertObject at index for each object, last first: the objects (bottom to top) stand at index
// afterwards. A null object is refused; an index outside 0..count refuses them all.
void InsertLayerObjects(CLayer& layer, const std::vector<CPtr<CBaseDo>>& objects, int index);

// Remove tells and unlinks an object as CLayer::RemoveObject (and, with detach, CLayer::DetachObject) does; a
// container's child leaves its container at once, a top-level object leaves its list when the batch ends.
// Nothing else may add to or take from those lists while the batch is open.
class CLayerRemovalBatch {
public:
    CLayerRemovalBatch() = default;
    ~CLayerRemovalBatch();
    CLayerRemovalBatch(const CLayerRemovalBatch&) = delete;
    CLayerRemovalBatch& operator=(const CLayerRemovalBatch&) = delete;

    void Remove(CLayer& layer, const CPtr<CBaseDo>& object, bool detach);

private:
    struct Leaving {
        CPtr<CLayer> layer;
        std::vector<char> marks;           // by list index: 0 stays, else leaves (kDetached: with its index cleared)
        std::vector<CPtr<CBaseDo>> objects; // the leaving objects, in the order asked
        size_t count = 0;                   // the list's size when the marks were made
        size_t first = 0;                   // the lowest marked index
        bool renumbered = false;
    };
    Leaving& entryOf(CLayer& layer);
    static int indexOf(const CBaseDo& object, Leaving& leaving);
    static void closeGaps(Leaving& leaving);

    std::vector<Leaving> m_layers;
};
