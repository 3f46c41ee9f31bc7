#pragma once
// CDesignGuideLayer: the layer that holds composition guides: "Overlay Layer", never printed.
#include "document/Layer.h"

class CDesignGuideLayer : public CLayer {
    OC_DECLARE_DYNCREATE()
public:
    CDesignGuideLayer();
    bool IsDesignGuideLayer() const override { return true; }
    bool HasPreviewOverlay() const override { return true; }
};
