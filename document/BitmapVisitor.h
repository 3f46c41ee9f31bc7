#pragma once
// CBitmapVisitor: walks documents, layers or objects and reports every picture the objects use: the shared
// bitmaps of bitmap fills and bitmap transparencies (of objects and of layer textures) and the picture
// resources of objects. Derived visitors collect what they need.
#include "objects/ObjectVisitor.h"

class CSharedBitmapRef;

namespace OrvexGDI {
class BitmapResource;
class CFill;
}

class CBitmapVisitor : public CObjectVisitor {
public:
    // Containers are reached through their children only.
    CBitmapVisitor();

    // CObjectVisitor
    // The layer's objects, then its texture.
    void VisitLayer(CLayer* layer) override;
    // A container's children; a filled object's fill, line fill and transparency.
    void VisitObject(const CPtr<CBaseDo>& object) override;

    // ---- Its own operations, slot order ----
    // A shared-bitmap fill is passed on to VisitSharedBitmap; other fills are ignored.
    virtual void VisitFill(const OrvexGDI::CFill* fill);
    virtual void VisitBitmapResource(OrvexGDI::BitmapResource* resource, const CPtr<CBaseDo>& object);
    // A shared-bitmap transparency is passed on to VisitSharedBitmap; others are ignored.
    virtual void VisitTransparency(const OrvexGDI::CFill* transparency);
    virtual void VisitSharedBitmap(const CSharedBitmapRef& bitmap);
};
