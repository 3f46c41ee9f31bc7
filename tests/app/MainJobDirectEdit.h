#pragma once
// A test that sets its project up by changing the model directly, outside a command step, does so as the
// program's own steps do: every view's render pass is stopped first, and the export and preview workers are held
// off while the change is made, so that no pass walks a layer's objects while they move in memory. Made in the
// open, such a change raced the view's drawing threads and crashed now and then on a busy machine.
#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "render/ViewRedrawHint.h"

namespace mainjob {

template <class Edit>
void EditDirectly(CVantilDoc& project, Edit&& edit)
{
    CViewRedrawHint stop(CViewRedrawHint::kStopRender);
    project.BroadcastHint(Broadcast::Redraw, &stop);
    project.LockRenderData();
    edit();
    project.UnlockRenderData();
}

} // namespace mainjob
