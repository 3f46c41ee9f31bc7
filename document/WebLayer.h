#pragma once
// CWebLayer: the layer that receives web objects.
#include "document/Layer.h"

class CWebLayer : public CLayer {
    OC_DECLARE_DYNCREATE()
public:
    using CLayer::CLayer;
    bool IsWebLayer() const override { return true; }
    void Accept(CObjectVisitor& visitor) override;
};
