/*
 * Walks objects and layers and passes the pictures they use to overridable hooks. VisitLayer and
 * VisitObject find the sources, VisitFill and VisitTransparency pick out those backed by a shared
 * bitmap, and the two empty hooks receive what was found.
 */
#include "document/BitmapVisitor.h"

// FillBitmap.h needs the complete picture class.
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/BitmapResource.h"

#include "attributes/FillSharedBitmap.h"
#include "attributes/TransparencySharedBitmap.h"
#include "document/Layer.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/NewBitmapDo.h"

CBitmapVisitor::CBitmapVisitor()
{
    SetVisitContainers(false);
}

void CBitmapVisitor::VisitLayer(CLayer* layer)
{
    if (!layer)
        return;
    CObjectVisitor::VisitLayer(layer);
    // The paper texture is handled as a transparency, so only a CTransparencySharedBitmap is
    // reported from it.
    if (const OrvexGDI::CFill* texture = layer->GetPaperTexture())
        VisitTransparency(texture);
}

void CBitmapVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    if (!object || !InScope(object))
        return;
    // Not an either-or choice: after its children, the same object still goes through the picture
    // and fill checks below.
    if (const CPtr<CContainerDo> container = object->AsContainer())
        VisitChildren(container.get());
    // A picture object reports its picture and, when it has one, the adjusted copy it draws.
    if (const auto* picture = dynamic_cast<const CNewBitmapDo*>(object.get())) {
        if (const CPtr<OrvexGDI::BitmapResource> resource = picture->GetBitmapResource())
            VisitBitmapResource(resource.get(), object);
        // One object can therefore report two resources, the original first.
        if (const CPtr<OrvexGDI::BitmapResource> adjusted = picture->GetAdjustedResource())
            VisitBitmapResource(adjusted.get(), object);
    }
    if (auto* filled = dynamic_cast<CFilledDo*>(object.get())) {
        VisitFill(filled->GetBrushFill(false, true));
        VisitFill(filled->GetPenFill());
        VisitTransparency(filled->GetTransparency());
    }
}

void CBitmapVisitor::VisitFill(const OrvexGDI::CFill* fill)
{
    // The cast gives null for a null fill as well as for other kinds, so callers need not check
    // first.
    if (const auto* shared = dynamic_cast<const CFillSharedBitmap*>(fill))
        VisitSharedBitmap(shared->GetSharedBitmap());
}

void CBitmapVisitor::VisitBitmapResource(OrvexGDI::BitmapResource*, const CPtr<CBaseDo>&) {}

void CBitmapVisitor::VisitTransparency(const OrvexGDI::CFill* transparency)
{
    if (const auto* shared = dynamic_cast<const CTransparencySharedBitmap*>(transparency))
        VisitSharedBitmap(shared->GetSharedBitmap());
}

// Does nothing by default, so a derived visitor overrides only the hooks it needs.
void CBitmapVisitor::VisitSharedBitmap(const CSharedBitmapRef&) {}
