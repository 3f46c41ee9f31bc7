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
// Render-context flag of passes that draw objects hidden by their flag.
constexpr unsigned kDesignLayerShowsHidden = 512;

bool HiddenByItsUser(const CBaseDo& object)
{
    return object.IsHiddenByUser() && object.HasFlag(CBaseDo::kFlagHidden);
}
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
    if (!stack->GetRCFlag(kDesignLayerShowsHidden)) {
        DrawObjects(stack);
        return;
    }
    // A pass that shows hidden objects still leaves out the guides their user hid from the guide tools.
    for (const CPtr<CBaseDo>& object : GetObjects()) {
        if (stack->AbortDraw())
            return;
        if (object && !HiddenByItsUser(*object))
            object->Draw(stack);
    }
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
