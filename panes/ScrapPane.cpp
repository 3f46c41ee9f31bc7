/*
 * Turns a dropped scrap asset into objects on the page: DropOnView finds the asset by index,
 * places copies of its objects and inserts them in the view under one caption.
 */
#include "panes/ScrapPane.h"

#include "assets/Asset.h"
#include "assets/ObjectListAsset.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "view/ui/VantilView.h"

#include <QWidget>

namespace {

constexpr UINT kScrapInsertScrapItem = 3047;

} // namespace

ScrapPane::ScrapPane() : AssetPane({kPaneId, AssetType::Scrap, 33448, 75, 33449, kShowHideCommand, true}) {}

std::vector<CPtr<CBaseDo>> ScrapPane::CopyObjects(CAsset& asset)
{
    std::vector<CPtr<CBaseDo>> copies;
    // Another kind of asset leaves the list empty.
    if (auto* list = dynamic_cast<CObjectListAsset*>(&asset))
        list->CopyObjects(copies);
    return copies;
}

std::unique_ptr<QWidget> ScrapPane::MakeDragWindow(int index, const QPointF& grab)
{
    return MakePageSizeDragWindow(index, grab);
}

bool ScrapPane::DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CAsset> asset = GetAssetAt(index);
    if (!OC_VERIFY(document && asset))
        return false;
    // Recorded before the copies are made, so a drop that places nothing still counts as a use.
    RecordUse(*asset);
    const std::vector<CPtr<CBaseDo>> copies = PlaceCopies(*asset, view, clientPoint, grab);
    if (copies.empty())
        return false;
    // Marked before the insertion, so the objects enter the document already carrying the mark.
    MarkDecorations(copies);
    view.InsertNewObjects(document, copies, LoadResString(kScrapInsertScrapItem), true, true);
    SelectToolAfterDrop();
    return true;
}
