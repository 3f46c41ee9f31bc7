#pragma once
// CDepthCt: the command target of stacking order and layers: the four arrange commands, moving objects to
// another layer, the current layer's and all layers' visible, printable and locked states, freezing, adding a
// layer and editing its properties, and the Edit All Layers, View All Layers and Auto-Select switches.
#include "commandtargets/BaseCt.h"

class CLayer;

class CDepthCt : public CBaseCt {
public:
    // Registers Bring to Front and Send to Back as the companions of the one-step moves.
    CDepthCt();

    // Whether every selected object lies on the layer of that index in the selection's spread.
    bool AllSelectedOnLayer(int layerIndex) const;

protected:
    void OnArrange(UINT id);
    void OnUpdateArrange(CCmdUI* cmdUI);
    void OnMoveToLayer();
    void OnMoveToActiveLayer();
    void OnUpdateMoveToLayer(CCmdUI* cmdUI);
    void OnMoveBackOneLayer();
    void OnUpdateMoveBackOneLayer(CCmdUI* cmdUI);
    void OnMoveForwardOneLayer();
    void OnUpdateMoveForwardOneLayer(CCmdUI* cmdUI);
    void OnAddLayer();
    void OnLayerProperties();
    void OnApplyPaperTexture();
    void OnUpdateAlwaysOn(CCmdUI* cmdUI);
    void OnToggleLayerVisible();
    void OnUpdateLayerVisible(CCmdUI* cmdUI);
    void OnToggleLayerPrintable();
    void OnUpdateLayerPrintable(CCmdUI* cmdUI);
    void OnToggleLayerLocked();
    void OnUpdateLayerLocked(CCmdUI* cmdUI);
    void OnFreezeLayer();
    void OnUpdateFreezeLayer(CCmdUI* cmdUI);
    void OnFreezeSelection();
    void OnUpdateFreezeSelection(CCmdUI* cmdUI);
    void OnToggleAllLayersVisible();
    void OnToggleAllLayersPrintable();
    void OnUpdateAllLayersPrintable(CCmdUI* cmdUI);
    void OnToggleAllLayersLocked();
    void OnEditAllLayers();
    void OnUpdateEditAllLayers(CCmdUI* cmdUI);
    void OnViewAllLayers();
    void OnUpdateViewAllLayers(CCmdUI* cmdUI);
    void OnAutoSelectLayer();
    void OnUpdateAutoSelectLayer(CCmdUI* cmdUI);

private:
    void moveToLayer(int layerIndex);
    void moveOneLayer(int step);
    bool canMoveBetweenLayers() const;
    void toggleCurrentLayerFlag(int bit);
    void toggleAllLayersFlag(int bit);
    void updateCurrentLayerFlag(CCmdUI* cmdUI, int bit) const;

    DECLARE_MESSAGE_MAP()
};
