#include "panes/LayoutPane.h"

#include "document/CmdGroupScope.h"
#include "assets/AssetLayout.h"
#include "commands/CmdInsertAssetLayout.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/geom/O2DLtGeneral.h"
#include "view/ui/VantilView.h"

namespace {

constexpr UINT kLayoutNoticeText = 10005;
constexpr UINT kLayoutNoticeTitle = 10004;
constexpr UINT kLayoutInsertLayout = 1218;
constexpr UINT kLayoutNoDrops = 2172;

} // namespace

LayoutPane::LayoutPane() : AssetPane({kPaneId, AssetType::Layout, 33481, 85, 33492, kShowHideCommand, true}) {}

bool LayoutPane::insertLayout(CVantilView& view, const CPtr<CSpread>& spread, int pageIndex, CAsset& asset)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CAssetLayout> layout(dynamic_cast<CAssetLayout*>(&asset));
    if (!OC_VERIFY(document && spread && layout))
        return false;
    bool done = false;
    {
        CCmdGroupScope group(document, LoadResString(kLayoutInsertLayout));
        done = group.DoCommand(CPtr<OCCmd>(MakePtr<CCmdInsertAssetLayout>(document, spread, pageIndex, layout)));
    }
    if (done)
        view.ShowToast(kLayoutNoticeText, kLayoutNoticeTitle, QStringLiteral("Assets/Layout.png"));
    return done;
}

void LayoutPane::OnDoubleClickAsset(int index)
{
    const CPtr<CAsset> asset = GetAssetAt(index);
    CVantilView* view = GetView();
    if (!OC_VERIFY(asset && view))
        return;
    RecordUse(*asset);
    insertLayout(*view, view->GetCurrentSpread(), 0, *asset);
}

bool LayoutPane::DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF&)
{
    const CPtr<CAsset> asset = GetAssetAt(index);
    const CPtr<CSpread> spread = view.GetCurrentSpread();
    if (!OC_VERIFY(asset && spread))
        return false;
    RecordUse(*asset);
    CPoint at(clientPoint.x(), clientPoint.y());
    view.GetScreenToSpreadTransform(view.GetCurrentSpreadIndex(), true).ApplyTo(at);
    // The page under the point; between or beside the pages, the first.
    int pageIndex = 0;
    for (int i = 0; i < spread->GetPageCount(); ++i) {
        if (spread->GetPageRect(i).PtInRect(at)) {
            pageIndex = i;
            break;
        }
    }
    return insertLayout(view, spread, pageIndex, *asset);
}

bool LayoutPane::AddAssetsFromDrop(const QMimeData*)
{
    OCMessageBox(LoadResString(kLayoutNoDrops), MB_OK);
    return true;
}
