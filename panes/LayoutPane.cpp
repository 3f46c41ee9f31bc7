/*
 * Lays a page layout from the pane's asset list onto a page of the document. A double-click, a
 * drop on the view and a drop on the page strip each pick the asset, record its use and then meet
 * in insertLayout. That method may add a page first, runs the insert command inside an undo group
 * and shows a toast if it worked. The entry points differ only in the page index they pass and in
 * whether a new page is wanted.
 */
#include "panes/LayoutPane.h"

#include "document/CmdGroupScope.h"
#include "assets/AssetLayout.h"
#include "commands/CmdInsertAssetLayout.h"
#include "commands/InsertPageCommand.h"
#include "document/VnDocModel.h"
#include "platform/ui/OUIStripCtrl.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/geom/O2DLtGeneral.h"
#include "view/ui/ShowNewPages.h"
#include "view/ui/VantilView.h"

#include <QApplication>

namespace {

constexpr UINT kLayoutNoticeText = 10005;
constexpr UINT kLayoutNoticeTitle = 10004;
constexpr UINT kLayoutInsertLayout = 1218;
constexpr UINT kLayoutNoDrops = 2172;

} // namespace

LayoutPane::LayoutPane() : AssetPane({kPaneId, AssetType::Layout, 33481, 85, 33492, kShowHideCommand, true}) {}

bool LayoutPane::insertLayout(CVantilView& view, const CPtr<CSpread>& spread, int pageIndex, CAsset& asset,
                              bool onNewPage)
{
    CVantilDoc* document = GetDocument();
    // An asset of another class gives null here and ends the call before an undo group has been
    // opened.
    const CPtr<CAssetLayout> layout(dynamic_cast<CAssetLayout*>(&asset));
    if (!OC_VERIFY(document && spread && layout))
        return false;
    // Declared outside the block so that the group has ended before the toast appears.
    bool done = false;
    {
        // The new page and the layout on it are one undo step.
        CCmdGroupScope group(document, LoadResString(kLayoutInsertLayout));
        CPtr<CSpread> target = spread;
        if (onNewPage) {
            const CVnDocModel* model = document->GetDocModel();
            const CPtr<InsertPageCommand> insert = MakePtr<InsertPageCommand>(document, 1);
            ShowNewPagesIn(*insert, view);
            // The order matters: DoCommand runs only if the model allows more pages. If no page is
            // added, target and pageIndex keep the values passed in.
            if (OC_VERIFY(model) && model->CanAddPages() && group.DoCommand(CPtr<OCCmd>(insert.get()))) {
                // The added page is looked for at the very end: with three spreads, the last
                // holding two pages, that is spread 2 and page 1.
                target = document->GetSpread(document->GetSpreadCount() - 1);
                pageIndex = target && OC_VERIFY(target->GetPageCount() > 0) ? target->GetPageCount() - 1 : 0;
            }
            // If the last spread cannot be had, the layout falls back to the spread it was given.
            if (!target)
                target = spread;
        }
        done = group.DoCommand(CPtr<OCCmd>(MakePtr<CCmdInsertAssetLayout>(document, target, pageIndex, layout)));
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
    insertLayout(*view, view->GetCurrentSpread(), 0, *asset, false);
}

bool LayoutPane::DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF&)
{
    const CPtr<CAsset> asset = GetAssetAt(index);
    const CPtr<CSpread> spread = view.GetCurrentSpread();
    if (!OC_VERIFY(asset && spread))
        return false;
    RecordUse(*asset);
    CPoint at(clientPoint.x(), clientPoint.y());
    // The point is changed in place from view to spread coordinates, which GetPageRect uses.
    view.GetScreenToSpreadTransform(view.GetCurrentSpreadIndex(), true).ApplyTo(at);
    // The page under the point; between or beside the pages, the first.
    int pageIndex = 0;
    for (int i = 0; i < spread->GetPageCount(); ++i) {
        // A rectangle leaves out its right and bottom edges, so a point on the line between two
        // adjoining pages belongs to the second.
        if (spread->GetPageRect(i).PtInRect(at)) {
            pageIndex = i;
            break;
        }
    }
    return insertLayout(view, spread, pageIndex, *asset, false);
}

bool LayoutPane::DropOnWindow(int index, QWidget* window, const QPoint&)
{
    // The page strip of the pages pane (or a part of it) takes the layout onto a page of its own.
    bool onStrip = false;
    // The drop may land on a child widget of the strip, so the parents are searched too.
    for (QWidget* at = window; at && !onStrip; at = at->parentWidget())
        onStrip = dynamic_cast<OUIStripCtrl*>(at) != nullptr;
    CVantilView* view = GetView();
    if (!onStrip || !view)
        return false;
    const CPtr<CAsset> asset = GetAssetAt(index);
    if (!OC_VERIFY(asset))
        return false;
    RecordUse(*asset);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = insertLayout(*view, view->GetCurrentSpread(), 0, *asset, true);
    // Qt stacks override cursors, so each one set needs one restore; keep returns out from between
    // the two calls.
    QApplication::restoreOverrideCursor();
    return done;
}

bool LayoutPane::AddAssetsFromDrop(const QMimeData*)
{
    OCMessageBox(LoadResString(kLayoutNoDrops), MB_OK);
    // Reports the drop as dealt with, although nothing was added.
    return true;
}
