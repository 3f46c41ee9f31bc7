#include "view/QuickRenderDecision.h"

bool CanQuickRender(const QuickRenderInputs& in)
{
    if (in.exportPreview || in.needsRedraw || in.backdropDependent || in.passRunning || in.graphConnectorExists)
        return false;
    if (!in.currentLayerIsTop || in.layerHasStencil || in.layerExcluded)
        return false;
    if (in.selectionCount <= 0 || in.singleObjectInContainer || in.objectOffLayer)
        return false;
    const int c = in.highestZ;
    const int d = in.lowestZ;
    // The topmost object of the layer is selected, and every index from d to c is one of the selection's: a
    // gap would be an unselected object drawn over by the quick pass.
    return c >= in.layerObjectCount - 1 && c >= d && d >= 0 && in.selectionCount >= c - d + 1;
}
