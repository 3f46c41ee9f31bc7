/*
 * Answers whether the selection is exactly one stencil that must be lifted before it moves, with
 * the solo container as scope while solo mode is active and null otherwise.
 */
#include "decor/stencil/StencilLift.h"

#include "commands/SoloModeManager.h"
#include "decor/stencil/StencilDrawObject.h"
#include "document/Selection.h"
#include "objects/ContainerDo.h"

bool SelectedStencilNeedsLift(const CSelection& selection, CSoloModeManager* solo)
{
    if (selection.GetCount() != 1)
        return false;
    auto* stencil = dynamic_cast<StencilDrawObject*>(selection.GetObjects().front().get());
    if (!stencil)
        return false;
    const CPtr<CContainerDo> scope = solo && solo->IsActive() ? solo->GetSoloContainer() : nullptr;
    return stencil->NeedsLiftBeforeMove(scope.get());
}
