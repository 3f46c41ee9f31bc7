/*
 * Hands the drawing of one spread, looked up by index, to the spread itself, and has its layers
 * attached again on request.
 */
#include "document/VantilDoc.h"

#include "document/Spread.h"
#include "platform/kernel/Verify.h"

void CVantilDoc::DrawSpread(OrvexGDI::RenderTargetContext* context, int spreadIndex)
{
    const CPtr<CSpread> spread = GetSpread(spreadIndex);
    // A busy document fails first, before the missing spread is tested.
    if (!OC_VERIFY(!IsBusy()) || !OC_VERIFY(spread))
        return;
    spread->Render(context);
}

void CVantilDoc::DrawSpreadPaper(OrvexGDI::RenderTargetContext* context, int spreadIndex)
{
    const CPtr<CSpread> spread = GetSpread(spreadIndex);
    if (!OC_VERIFY(!IsBusy()) || !OC_VERIFY(spread))
        return;
    spread->RenderPaper(context);
}

void CVantilDoc::RefreshSpreadLayers(int spreadIndex)
{
    const CPtr<CSpread> spread = GetSpread(spreadIndex);
    // Unlike drawing, this also runs while the document is busy.
    if (OC_VERIFY(spread))
        spread->AttachLayers();
}
