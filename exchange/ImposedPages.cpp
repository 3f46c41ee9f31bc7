/*
 * Draws one sheet by walking its page placements in order, each inside its own transform and clip,
 * and gives up between pages once the context is aborted.
 */
#include "exchange/ImposedPages.h"

#include "document/VantilDoc.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/print/Imposition.h"
#include "render/DrawContext.h"

bool DrawImposedPages(CVantilDoc& document, OrvexGDI::IRenderTarget& target, CDrawContext& context,
                      const OrvexUiGdi::CImposition& imposition, int sheet)
{
    for (const CPagePlacement& placement : imposition.GetPagePlacements(sheet)) {
        if (context.IsAborting())
            return false;
        if (placement.spreadIndex < 0 || placement.spreadIndex >= document.GetSpreadCount())
            continue;
        target.PushWorldTransform(placement.transform);
        target.PushClipRect(placement.clipRect);
        document.DrawSpread(&context, placement.spreadIndex);
        target.PopClipArea();
        target.PopWorldTransform();
    }
    // An abort during the last page is noticed only here, since the loop tests before drawing.
    return !context.IsAborting();
}
