/*
 * Sends one Redraw hint through the document; the hint lives on the stack for that call.
 */
#include "commands/RedrawViews.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "render/ViewRedrawHint.h"

void RedrawAllViews(CVantilDoc& document)
{
    CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
    document.BroadcastHint(Broadcast::Redraw, &redraw);
}
