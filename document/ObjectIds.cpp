/*
 * Numbers objects and finds them again by either of their two numbers, the ID or the animation ID.
 * Numbering walks down from one object through nested containers, drawing fresh values from the
 * document. A search narrows from document to spread to layer, where the matching is done, and
 * stops at the first hit. A null starting point gives the same null result as a failed search.
 */
#include "document/ObjectIds.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"

void AssignObjectIds(CVantilDoc* document, CBaseDo* object)
{
    if (!document || !object)
        return;
    if (object->GetID() == CBaseDo::kNoId)
        object->SetID(document->NextID());
    // Tested apart from the ID: an object holding ID 7 but no animation ID keeps 7 and draws just
    // the missing number.
    if (object->GetAnimationID() == CBaseDo::kNoId)
        object->SetAnimationID(document->NextAnimationID());
    // Reached even when the container already had both numbers, so an unnumbered child inside a
    // numbered container still gets its own.
    if (const CPtr<CContainerDo> container = object->AsContainer()) {
        // A snapshot: giving identifiers never changes the list, but the children stay held while visited.
        const std::vector<CPtr<CBaseDo>> children = container->GetObjects();
        for (const CPtr<CBaseDo>& child : children)
            AssignObjectIds(document, child.get());
    }
}

CPtr<CBaseDo> FindLayerObject(const CLayer* layer, quint32 id, bool recurse, bool byAnimationId)
{
    if (!layer)
        return nullptr;
    return byAnimationId ? layer->FindObjectByAnimationId(id, recurse) : layer->FindObjectById(id, recurse);
}

CPtr<CBaseDo> FindSpreadObject(const CSpread* spread, quint32 id, bool recurse, bool byAnimationId)
{
    if (!spread)
        return nullptr;
    for (const CPtr<CLayer>& layer : spread->GetLayers()) {
        if (CPtr<CBaseDo> found = FindLayerObject(layer.get(), id, recurse, byAnimationId))
            return found;
    }
    return nullptr;
}

CPtr<CBaseDo> FindSpreadObjectByAnimationId(const CSpread* spread, quint32 animationId, bool recurse)
{
    return FindSpreadObject(spread, animationId, recurse, true);
}

CPtr<CBaseDo> FindDocumentObjectById(const CVantilDoc* document, quint32 id, bool recurse, bool byAnimationId)
{
    if (!document)
        return nullptr;
    for (int i = 0; i < document->GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = document->GetSpread(i);
        // A null spread counts as a miss here, so the loop moves on to the next index.
        if (CPtr<CBaseDo> found = FindSpreadObject(spread.get(), id, recurse, byAnimationId))
            return found;
    }
    return nullptr;
}

CPtr<CBaseDo> FindLayerObjectAlt(const CLayer* layer, quint32 id, bool recurse, bool byAnimationId)
{
    return FindLayerObject(layer, id, recurse, byAnimationId);
}

CPtr<CBaseDo> FindSpreadObjectAlt(const CSpread* spread, quint32 id, bool recurse, bool byAnimationId)
{
    return FindSpreadObject(spread, id, recurse, byAnimationId);
}

CPtr<CBaseDo> FindSpreadObjectByAnimationIdAlt(const CSpread* spread, quint32 animationId, bool recurse)
{
    return FindSpreadObject(spread, animationId, recurse, true);
}

void AttachAllSpreadLayers(CVantilDoc* document)
{
    if (!document)
        return;
    for (int i = 0; i < document->GetSpreadCount(); ++i) {
        if (const CPtr<CSpread> spread = document->GetSpread(i))
            spread->AttachLayers();
    }
}

// Points at the layer's own list, so it must not outlive the layer; null means no layer, not an
// empty one.
const std::vector<CPtr<CBaseDo>>* LayerObjectsOf(const CLayer* layer)
{
    return layer ? &layer->GetObjects() : nullptr;
}
