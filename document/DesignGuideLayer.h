#pragma once
// CDesignGuideLayer: the layer of a spread that holds its composition guides, shown over the page as an
// overlay: "Overlay Layer", colour 0xFF00AF, never printed. Simplified previews show a prepared picture in
// place of its objects.
#include "document/Layer.h"

class COGdiDrawContext;

namespace OrvexGDI {
class CRenderContextStack;
}

class CDesignGuideLayer : public CLayer {
    OC_DECLARE_DYNCREATE()
public:
    // Render-context flag of simplified previews (object previews, thumbnails).
    static constexpr unsigned kPreviewRenderFlag = 0x40000;

    CDesignGuideLayer();
    bool IsDesignGuideLayer() const override { return true; }
    bool HasPreviewOverlay() const override { return true; }
    void Accept(CObjectVisitor& visitor) override;

    // Draws the objects as an ordinary layer does. Nothing without a stack, when the drawing is stopped, in a
    // draw mode other than normal (0) or when the layer is hidden; nothing of the objects in a simplified
    // preview.
    void RenderLayer(OrvexGDI::CRenderContextStack* stack);
    // The same on the context's stack; while the context names an active export overlay of this layer, that
    // overlay is the only object drawn.
    void RenderLayer(const COGdiDrawContext& context);
};
