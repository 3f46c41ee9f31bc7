#pragma once
// When a selection change may be drawn by a quick pass: only the selected objects, drawn again over what the
// back buffer already holds. That is right only when nothing lies above them and nothing unselected lies
// between them, so that no other object needs drawing on top.

struct QuickRenderInputs {
    bool exportPreview = false;
    bool needsRedraw = false;
    bool backdropDependent = false;   // a selected object depends on what lies below it
    bool passRunning = false;
    bool graphConnectorExists = false;
    bool currentLayerIsTop = false;   // the selection's spread draws its current layer last
    bool layerHasStencil = false;
    bool layerExcluded = false;       // the current layer carries flag bit 4
    int highestZ = -1;                // the highest and lowest stacking index of the selected objects
    int lowestZ = -1;
    int layerObjectCount = 0;
    int selectionCount = 0;
    bool singleObjectInContainer = false;
    // A selected object lies outside the current layer's own list (on another layer, or inside a group):
    // its stacking index says nothing of what the layer draws over it.
    bool objectOffLayer = false;
};

bool CanQuickRender(const QuickRenderInputs& in);
