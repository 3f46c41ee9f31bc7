#include "document/DesignGuideLayer.h"

#include "objects/BaseDo.h"
#include "objects/ObjectVisitor.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/RenderContextStack.h"
#include "render/DrawContext.h"

OC_IMPLEMENT_DYNCREATE(CDesignGuideLayer, "CDesignGuideLayer")

namespace {
constexpr unsigned kOverlayLayerNameId = 987;
constexpr quint32 kDesignGuideColour = 0xFF00AF;
constexpr int kNormalDrawMode = 0;
}

CDesignGuideLayer::CDesignGuideLayer() : CLayer(LoadResString(kOverlayLayerNameId))
{
    SetColour(kDesignGuideColour);
    SetFlag(kPrintable, false);
}

void CDesignGuideLayer::Accept(CObjectVisitor& visitor)
{
    visitor.VisitDesignGuideLayer(this);
}

void CDesignGuideLayer::RenderLayer(OrvexGDI::CRenderContextStack* stack)
{
    if (!stack || stack->AbortDraw() || stack->GetDrawMode() != kNormalDrawMode || !IsVisible())
        return;
    // Previews show the overlay picture of the image store in place of the guides; until that store exists
    // they show nothing of this layer.
    if (stack->GetRCFlag(kPreviewRenderFlag) && HasPreviewOverlay())
        return;
    DrawObjects(stack);
}

void CDesignGuideLayer::RenderLayer(const COGdiDrawContext& context)
{
    CBaseDo* overlay = context.GetActiveExportOverlay();
    if (!overlay || overlay->GetLayerLink() != this) {
        RenderLayer(context.GetStack());
        return;
    }
    OrvexGDI::CRenderContextStack* stack = context.GetStack();
    if (!stack || stack->AbortDraw() || stack->GetDrawMode() != kNormalDrawMode || !IsVisible())
        return;
    overlay->Draw(stack);
}
