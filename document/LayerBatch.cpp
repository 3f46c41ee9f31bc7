/*
 * Inserts or removes many top-level objects of a layer while shifting its object list once per
 * operation instead of once per object. Insertion places the whole run first, then links and
 * announces its objects one by one. Removal is split in two: each Remove call announces and
 * unlinks its object at once but only marks its slot, and the batch's destructor closes the gaps
 * and renumbers. Until then the list still holds the marked objects, so code that reads it
 * meanwhile sees them.
 */
#include "document/LayerBatch.h"

#include "document/Layer.h"
#include "document/ObjectIds.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCChangeStamp.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

namespace {

// Marks are per list slot: 0 stays, and any other value leaves when the gaps are closed. A
// kDetached slot also has its object's cached index set to -1 then.
constexpr char kLeaves = 1;
constexpr char kDetached = 2;

// The cached indexes from start on become the list indexes, but for the marked entries.
void renumberUnmarked(std::vector<CPtr<CBaseDo>>& list, const std::vector<char>& marks, size_t start)
{
    for (size_t i = start; i < list.size(); ++i) {
        if (!marks[i] && list[i])
            list[i]->SetCachedZOrder(static_cast<int>(i));
    }
}

} // namespace

// An index equal to the count appends. Null entries are dropped before the insert, so they take no
// slot and leave no hole in the numbering.
void InsertLayerObjects(CLayer& layer, const std::vector<CPtr<CBaseDo>>& objects, int index)
{
    if (!OC_VERIFY(index >= 0 && index <= layer.GetObjectCount()))
        return;
    std::vector<CPtr<CBaseDo>> run;
    run.reserve(objects.size());
    for (const CPtr<CBaseDo>& object : objects) {
        if (OC_VERIFY(object))
            run.push_back(object);
    }
    std::vector<CPtr<CBaseDo>>& list = layer.GetObjects();
    list.insert(list.begin() + index, run.begin(), run.end());
    layer.ObjectBoundsChanged();
    // Told top first, as inserting one after another at index tells them; each already stands at its place.
    for (size_t i = run.size(); i-- > 0;) {
        OCChangeStamp::Bump();
        const CPtr<CBaseDo>& object = run[i];
        object->SetOwners(&layer, nullptr);
        // With index 2 and three objects, the loop assigns 4, 3, then 2.
        object->SetCachedZOrder(index + static_cast<int>(i));
        object->RemapResources(layer.GetTextRoot());
        CVantilDoc* document = layer.GetDocument();
        if (!document)
            continue;
        // Ids are assigned before the insertion is announced, so listeners meet an object that
        // already has its id, owner and index.
        AssignObjectIds(document, object.get());
        object->NotifyConnectors(4, nullptr);
        document->ObjectInserted()(object);
    }
}

CLayerRemovalBatch::~CLayerRemovalBatch()
{
    for (Leaving& leaving : m_layers)
        closeGaps(leaving);
}

CLayerRemovalBatch::Leaving& CLayerRemovalBatch::entryOf(CLayer& layer)
{
    for (Leaving& leaving : m_layers) {
        if (leaving.layer.get() == &layer)
            return leaving;
    }
    Leaving& added = m_layers.emplace_back();
    added.layer = CPtr<CLayer>(&layer);
    added.count = layer.GetObjects().size();
    added.marks.assign(added.count, 0);
    // Starts past the last slot, so the first mark always lowers it.
    added.first = added.count;
    return added;
}

int CLayerRemovalBatch::indexOf(const CBaseDo& object, Leaving& leaving)
{
    const std::vector<CPtr<CBaseDo>>& list = leaving.layer->GetObjects();
    const auto standsAt = [&](int z) {
        return z >= 0 && static_cast<size_t>(z) < list.size() && list[static_cast<size_t>(z)].get() == &object;
    };
    // The cached index is only a hint, since InsertLayerObjects numbers just the objects it adds;
    // it counts only if that slot really holds this object.
    int z = object.GetCachedZOrder();
    if (!standsAt(z)) {
        // One renumbering serves the whole batch: the list does not change until it ends.
        if (leaving.renumbered)
            return -1;
        renumberUnmarked(leaving.layer->GetObjects(), leaving.marks, 0);
        leaving.renumbered = true;
        z = object.GetCachedZOrder();
        if (!standsAt(z))
            return -1;
    }
    // A slot already marked answers -1, so removing an object twice records it once.
    return leaving.marks[static_cast<size_t>(z)] ? -1 : z;
}

void CLayerRemovalBatch::Remove(CLayer& layer, const CPtr<CBaseDo>& object, bool detach)
{
    if (!object || object->GetParent()) {
        layer.RemoveObject(object);
        if (detach)
            layer.DetachObject(object);
        return;
    }
    OCChangeStamp::Bump();
    const bool belongs = object->GetLayerLink() == &layer;
    CVantilDoc* document = layer.GetDocument();
    // Announced while the object is still linked to its layer and still in the list.
    if (belongs && document)
        document->ObjectRemoved()(object);
    Leaving& leaving = entryOf(layer);
    const int at = indexOf(*object, leaving);
    if (belongs) {
        object->SetOwners(nullptr, nullptr);
        object->RemapResources(nullptr);
    }
    if (at >= 0) {
        leaving.marks[static_cast<size_t>(at)] = detach ? kDetached : kLeaves;
        leaving.first = std::min(leaving.first, static_cast<size_t>(at));
        leaving.objects.push_back(object);
    }
    if (detach)
        layer.DetachObject(object);
}

void CLayerRemovalBatch::closeGaps(Leaving& leaving)
{
    std::vector<CPtr<CBaseDo>>& list = leaving.layer->GetObjects();
    if (leaving.objects.empty())
        return;
    if (!OC_VERIFY(list.size() == leaving.count)) {
        // The list changed under the batch: each object leaves as a single removal would take it out.
        for (const CPtr<CBaseDo>& object : leaving.objects) {
            const auto it = std::find(list.begin(), list.end(), object);
            if (it != list.end())
                list.erase(it);
        }
        leaving.layer->ObjectBoundsChanged();
        return;
    }
    // Survivors slide down in order. With A B C D E and B and D marked, C moves to 1 and E to 2,
    // the tail from 3 is erased, and only C and E are renumbered.
    size_t out = leaving.first;
    for (size_t in = leaving.first; in < list.size(); ++in) {
        if (leaving.marks[in]) {
            // A renumbering while the batch was open may have given a detached object an index again.
            if (leaving.marks[in] == kDetached && list[in])
                list[in]->SetCachedZOrder(-1);
            continue;
        }
        if (out != in)
            list[out] = std::move(list[in]);
        ++out;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(out), list.end());
    leaving.layer->ObjectBoundsChanged();
    for (size_t i = leaving.first; i < list.size(); ++i) {
        if (list[i])
            list[i]->SetCachedZOrder(static_cast<int>(i));
    }
}
