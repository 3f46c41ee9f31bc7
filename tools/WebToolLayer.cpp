/*
 * Shows, hides and fills a spread's web layer for the web tools. Show and Insert get the layer
 * through WebObjects::EnsureWebLayer, while HideUnlessKept touches only a layer the spread already
 * has. Selection changes are bracketed by the SelectionChanging and SelectionChanged broadcasts,
 * and the overlay is invalidated after the layer has been altered.
 */
#include "tools/WebToolLayer.h"

#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "document/WebObjects.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "view/ui/VantilView.h"

namespace WebToolLayer {

HCURSOR Cursor(HCURSOR id)
{
    // The initialiser of this static runs once, on the first call, and registers all four cursors
    // whichever one is asked for.
    static const bool registered = [] {
        for (const HCURSOR cursor : {kHotspotRectangleCursor, kHotspotCircleCursor, kHotspotPolygonCursor, kImageSliceCursor})
            RegisterCursorShape(cursor, Qt::CrossCursor);
        return true;
    }();
    (void)registered;
    return LoadCursor(id);
}

void Show(CVantilView& view)
{
    const CPtr<CSpread> spread = view.GetCurrentSpread();
    if (!spread)
        return;
    const CPtr<CWebLayer> layer = WebObjects::EnsureWebLayer(*spread);
    if (layer->IsVisible())
        return;
    layer->SetVisible(true);
    view.InvalidateOverlay();
}

void HideUnlessKept(CVantilView& view, int spreadIndex)
{
    // With no preferences instance the layer is hidden, just as with the setting off.
    if (CPreferences::Instance() && CPreferences::Instance()->GetViewWebLayer())
        return;
    CVantilDoc* document = view.GetDocument();
    if (!document)
        return;
    // The selection is emptied while the layer is still visible, and the broadcasts around it
    // share one command group.
    if (CSelection* selection = document->GetSelection(); selection && !selection->IsEmpty()) {
        const CCmdGroupScope group(document);
        document->BroadcastHint(Broadcast::SelectionChanging);
        document->BroadcastHint(Broadcast::ObjectsRemoving);
        selection->RemoveAll();
        document->BroadcastHint(Broadcast::SelectionChanged);
    }
    const CPtr<CSpread> spread = spreadIndex >= 0 ? document->GetSpread(spreadIndex) : view.GetCurrentSpread();
    if (const CPtr<CWebLayer> layer = spread ? spread->GetWebLayer() : nullptr)
        layer->SetVisible(false);
    view.InvalidateOverlay();
}

bool Insert(CVantilView& view, int spreadIndex, const CPtr<CBaseDo>& object, unsigned textId, bool adjust)
{
    CVantilDoc* document = view.GetDocument();
    const CPtr<CSpread> spread = document ? document->GetSpread(spreadIndex) : nullptr;
    if (!spread || !object)
        return false;
    const CPtr<CWebLayer> layer = WebObjects::EnsureWebLayer(*spread);
    layer->SetVisible(true);
    document->BroadcastHint(Broadcast::SelectionChanging);
    view.InsertNewObjectAt(document, object, -1, LoadResString(textId), CPtr<CLayer>(layer.get()), nullptr, adjust,
                           adjust);
    document->BroadcastHint(Broadcast::SelectionChanged);
    layer->UpdateSlices();
    view.InvalidateOverlay();
    // Success is read from the object itself: it counts as inserted once it is linked to a layer.
    return object->GetLayerLink() != nullptr;
}

} // namespace WebToolLayer
