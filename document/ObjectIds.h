#pragma once
// Object identifiers and the lookups by them. Every draw object carries an "ID", unique in its document, and an
// "AnimationID" shared by the key objects of one animation run; both are given out from the document's counters
// and found again by these walks. The walks visit the spreads' ordinary layers only: guides on the design-guide
// layer and web objects are never found. Every search is linear and stops at the first match.
#include "platform/kernel/Ptr.h"

#include <QtGlobal>

#include <vector>

class CBaseDo;
class CLayer;
class CSpread;
class CVantilDoc;

// Gives the object, and the children of containers depth first, the identifiers that are still unset. An object
// that has its identifiers keeps them; its children are visited all the same.
void AssignObjectIds(CVantilDoc* document, CBaseDo* object);

// First object of the layer, bottom up, whose ID (or AnimationID) is the identifier; with recurse, the children
// of containers are searched pre-order after their container.
CPtr<CBaseDo> FindLayerObject(const CLayer* layer, quint32 id, bool recurse, bool byAnimationId);
// The first match over the spread's ordinary layers, in list order.
CPtr<CBaseDo> FindSpreadObject(const CSpread* spread, quint32 id, bool recurse, bool byAnimationId);
CPtr<CBaseDo> FindSpreadObjectByAnimationId(const CSpread* spread, quint32 animationId, bool recurse);
// The first match over every spread, in spread order.
CPtr<CBaseDo> FindDocumentObjectById(const CVantilDoc* document, quint32 id, bool recurse, bool byAnimationId);

// The key-frame code's spellings of the same searches: a layer has one lookup, so they give the same answers.
CPtr<CBaseDo> FindLayerObjectAlt(const CLayer* layer, quint32 id, bool recurse, bool byAnimationId);
CPtr<CBaseDo> FindSpreadObjectAlt(const CSpread* spread, quint32 id, bool recurse, bool byAnimationId);
CPtr<CBaseDo> FindSpreadObjectByAnimationIdAlt(const CSpread* spread, quint32 animationId, bool recurse);

// Points the layers of every spread back at their spread (after a load).
void AttachAllSpreadLayers(CVantilDoc* document);

// The layer's top-level objects, bottom up (children of containers are not looked at).
const std::vector<CPtr<CBaseDo>>* LayerObjectsOf(const CLayer* layer);

// First top-level object of the layer that is a T or derives from it; empty for a null layer.
template <class T>
CPtr<T> FindLayerObjectOfClass(const CLayer* layer)
{
    const std::vector<CPtr<CBaseDo>>* objects = LayerObjectsOf(layer);
    if (!objects)
        return nullptr;
    for (const CPtr<CBaseDo>& object : *objects) {
        if (auto* found = dynamic_cast<T*>(object.get()))
            return CPtr<T>(found);
    }
    return nullptr;
}
