/*
 * Turns a double-click, a drop or the Remove button into one CCmdChangeBackgroundLayer command on
 * the view's current spread. The three paths meet in apply and differ in the objects they pass,
 * none for Remove, and in whether a client point goes along. The notice is shown only after a
 * command that succeeded.
 */
#include "panes/BackgroundPane.h"

#include "assets/ObjectListAsset.h"
#include "commands/CmdChangeBackgroundLayer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "panes/DockPaneButton.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/geom/O2DLtGeneral.h"
#include "view/ui/VantilView.h"

#include <QWidget>

namespace {

constexpr UINT kBackgroundNoticeText = 10001;
constexpr UINT kBackgroundNoticeTitle = 10000;
constexpr UINT kBackgroundRemoveText = 2739;

} // namespace

BEGIN_MESSAGE_MAP(BackgroundPane, AssetPane)
    ON_WM_CREATE()
    ON_COMMAND(BackgroundPane::kRemoveButton, &BackgroundPane::OnRemoveBackground)
END_MESSAGE_MAP()

BackgroundPane::BackgroundPane()
    : AssetPane({kPaneId, AssetType::Background, 33450, 85, 33451, kShowHideCommand, true})
{
}

int BackgroundPane::OnCreate(CREATESTRUCT* create)
{
    QWidget* pane = GetWidget();
    m_removeButton = new DockPaneButton(pane);
    m_removeButton->SetStyle(DockPaneButton::kText);
    m_removeButton->FastCreate(kRemoveButton, pane);
    m_removeButton->setText(LoadResString(kBackgroundRemoveText));
    m_removeButton->show();
    // Handed over before AssetPane::OnCreate, so the left button is already set when the base
    // class runs.
    SetLeftButton(m_removeButton);
    return AssetPane::OnCreate(create);
}

std::vector<CPtr<CBaseDo>> BackgroundPane::CopyObjects(CAsset& asset)
{
    std::vector<CPtr<CBaseDo>> copies;
    // Only an object-list asset fills the vector; another kind of asset leaves it empty.
    if (auto* list = dynamic_cast<CObjectListAsset*>(&asset))
        list->CopyObjects(copies);
    return copies;
}

bool BackgroundPane::apply(CVantilView& view, const std::vector<CPtr<CBaseDo>>& objects,
                           std::optional<CPoint> clientPoint)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = view.GetCurrentSpread();
    if (!OC_VERIFY(document && spread))
        return false;
    // The view's transform is fetched only for a drop; without a point, a default-constructed
    // transform accompanies the empty optional.
    const O2DLtGeneral toSpread =
        clientPoint ? view.GetScreenToSpreadTransform(view.GetCurrentSpreadIndex(), true) : O2DLtGeneral();
    return document->DoCommand(
        CPtr<OCCmd>(MakePtr<CCmdChangeBackgroundLayer>(spread, document, objects, clientPoint, toSpread)));
}

void BackgroundPane::OnDoubleClickAsset(int index)
{
    const CPtr<CAsset> asset = GetAssetAt(index);
    CVantilView* view = GetView();
    if (!OC_VERIFY(asset && view))
        return;
    if (apply(*view, CopyObjects(*asset), std::nullopt))
        view->ShowToast(kBackgroundNoticeText, kBackgroundNoticeTitle, QStringLiteral("Assets/Background.png"));
}

bool BackgroundPane::DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF&)
{
    const CPtr<CAsset> asset = GetAssetAt(index);
    if (!OC_VERIFY(asset))
        return false;
    // Recorded before the command runs, so the use counts even if the command then fails; the tool
    // change and the notice wait for success.
    RecordUse(*asset);
    if (!apply(view, CopyObjects(*asset), CPoint(clientPoint.x(), clientPoint.y())))
        return false;
    SelectToolAfterDrop();
    view.ShowToast(kBackgroundNoticeText, kBackgroundNoticeTitle, QStringLiteral("Assets/Background.png"));
    return true;
}

void BackgroundPane::OnRemoveBackground()
{
    // No objects and no point: the command gets an empty list. The result is ignored, so no notice
    // appears.
    if (CVantilView* view = GetView())
        apply(*view, {}, std::nullopt);
}
