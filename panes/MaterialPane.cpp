/*
 * Turns a material asset into an object on the page: a drop records the use, has copies placed at
 * the pointer, inserts the first one into the document and then shows a notice.
 */
#include "panes/MaterialPane.h"

#include "assets/AssetMaterial.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "view/ui/VantilView.h"

#include <QWidget>

namespace {

constexpr UINT kMaterialInsertMaterialItem = 3049;
constexpr UINT kMaterialNoticeText = 10007;
constexpr UINT kMaterialNoticeTitle = 10006;

} // namespace

MaterialPane::MaterialPane() : AssetPane({kPaneId, AssetType::Material, 33454, 75, 33455, kShowHideCommand, true}) {}

std::vector<CPtr<CBaseDo>> MaterialPane::CopyObjects(CAsset& asset)
{
    auto* material = dynamic_cast<CAssetMaterial*>(&asset);
    // An asset of another type, or a material without an object, gives an empty list, not a null
    // entry.
    const CPtr<CBaseDo> object = material ? material->GetObject(true) : nullptr;
    if (!object)
        return {};
    // The clone keeps later edits on the page away from the asset's own object.
    return {object->Clone()};
}

std::unique_ptr<QWidget> MaterialPane::MakeDragWindow(int index, const QPointF& grab)
{
    return MakePageSizeDragWindow(index, grab);
}

bool MaterialPane::DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CAsset> asset = GetAssetAt(index);
    if (!OC_VERIFY(document && asset))
        return false;
    RecordUse(*asset);
    const std::vector<CPtr<CBaseDo>> copies = PlaceCopies(*asset, view, clientPoint, grab);
    // With nothing to place, the drop ends before the insertion, the tool change and the notice.
    if (copies.empty())
        return false;
    MarkDecorations(copies);
    view.InsertNewObject(document, copies.front(), LoadResString(kMaterialInsertMaterialItem), nullptr, true, true);
    SelectToolAfterDrop();
    view.ShowToast(kMaterialNoticeText, kMaterialNoticeTitle, QStringLiteral("Assets/Material.png"));
    return true;
}
