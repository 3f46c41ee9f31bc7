#include "panes/LayersPane.h"

#include "commands/InsertLayerCommand.h"
#include "controls/CommandIds.h"
#include "controls/LayersCtrl.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/LayersEditHint.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "panes/DockPaneButton.h"
#include "panes/PaneSupport.h"
#include "platform/common/OCResString.h"
#include "view/ui/VantilView.h"

#include <QWidget>

namespace {

struct LayersButtonInfo {
    int id;
    int image;
    UINT tooltip;
};
// In the order they stand under the tree.
constexpr LayersButtonInfo kLayersButtons[9] = {
    {LayersPane::kAddLayer, 0, 33086},    {LayersPane::kAddMaskLayer, 9, 1193}, {LayersPane::kDeleteLayer, 1, 33087},
    {LayersPane::kMoveUp, 3, 824},        {LayersPane::kMoveDown, 4, 2076},     {LayersPane::kMerge, 5, 2039},
    {LayersPane::kAutoSelect, 2, 1934},   {LayersPane::kEditAll, 6, 33092},     {LayersPane::kViewAll, 8, 33142},
};
constexpr UINT kLayersApplyPaperTexture = 33381;

} // namespace

BEGIN_MESSAGE_MAP(LayersPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(LayersPane::kAddLayer, &LayersPane::OnAddLayer)
    ON_COMMAND(LayersPane::kAddMaskLayer, &LayersPane::OnAddMaskLayer)
    ON_COMMAND(LayersPane::kDeleteLayer, &LayersPane::OnDeleteLayer)
    ON_COMMAND(LayersPane::kMoveUp, &LayersPane::OnMoveUp)
    ON_COMMAND(LayersPane::kMoveDown, &LayersPane::OnMoveDown)
    ON_COMMAND(LayersPane::kMerge, &LayersPane::OnMerge)
    ON_COMMAND(LayersPane::kAutoSelect, &LayersPane::OnAutoSelect)
    ON_COMMAND(LayersPane::kEditAll, &LayersPane::OnEditAll)
    ON_COMMAND(LayersPane::kViewAll, &LayersPane::OnViewAll)
    ON_COMMAND(kLayersApplyPaperTexture, &LayersPane::OnApplyPaperTexture)
END_MESSAGE_MAP()

LayersPane::LayersPane() : VNDockPane(kPaneId, 33301u, CSize(250, 92), CSize(250, 500), CSize(250, 1000)) {}

LayersPane::~LayersPane() = default;

int LayersPane::OnCreate(CREATESTRUCT*)
{
    QWidget* pane = GetWidget();
    m_layers = new CLayersCtrl(pane);
    m_layers->setObjectName(QStringLiteral("LayersControl"));
    m_layers->SetCommandSender([this](unsigned id) { SendViewCommand(GetView(), id); });
    // The buttons follow the rows chosen in the tree.
    m_layers->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell*, QPoint) -> long {
        if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifySelectionChanged
            || code == OrvexUiGdi::CGridCategoryCtrl::kNotifyCellClicked)
            UpdateButtons();
        return 0;
    });
    const QImage strip = MakePaneStrip({"Animation/Add Frame.png", "Tools/Blend/Remove.png", "Selection Zoom.png",
                                        "Draw In Front.png", "Draw Inside.png", "Group.png", "Planes.png", "",
                                        "Animation/Onion Skinning.png", "Draw Behind.png"});
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const LayersButtonInfo& info = kLayersButtons[i];
        m_buttons[i] = MakePaneButton(pane, info.id, strip, info.image, info.tooltip);
    }
    return 0;
}

void LayersPane::OnSize(UINT, int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || !m_layers)
        return;
    m_layers->setGeometry(5, 5, cx - 10, cy - 35);
    const int xs[9] = {5, 30, 55, 80, 105, 130, cx - 78, cx - 53, cx - 28};
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(xs[i], cy - 27, 23, 23);
}

DockPaneButton* LayersPane::GetButton(int id) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (kLayersButtons[i].id == id)
            return m_buttons[i];
    }
    return nullptr;
}

void LayersPane::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    VNDockPane::SetDocumentView(document, view);
    if (m_layers)
        m_layers->SetDocument(document, view);
    if (document && view)
        UpdateButtons();
}

void LayersPane::OnUpdatePane(int hint, OCObject* hintObject)
{
    if (m_suspended || !m_layers)
        return;
    m_layers->OnDocumentUpdate(hint, hintObject, GetDocument());
    if (!GetView())
        return;
    if (hint == 0 || hint == 13 || hint == 28 || hint == 2 || hint == 39 || hint == Broadcast::LayersEdited
        || hint == kNewDocumentHint)
        UpdateButtons();
    if (hint == 44)
        m_layers->update();
}

CPtr<CSpread> LayersPane::currentSpread() const
{
    CVantilView* view = GetView();
    return view ? view->GetCurrentSpread() : CPtr<CSpread>();
}

int LayersPane::GetCurrentLayerIndex() const
{
    const CPtr<CSpread> spread = currentSpread();
    return spread ? spread->GetCurrentLayerIndex() : -1;
}

void LayersPane::UpdateButtons()
{
    const CPtr<CSpread> spread = currentSpread();
    if (!spread || !m_layers)
        return;
    const bool special = m_layers->SelectionHasSpecialLayer();
    const int n = m_layers->CountSelectedTopLevelRows();
    const int c = spread->GetLayerCount();
    const int k = spread->GetCurrentLayerIndex();
    GetButton(kDeleteLayer)->setEnabled((c > 1 && n < c) || (special && n == 0));
    GetButton(kMoveUp)->setEnabled(n == 1 && n < c && k + 1 != c);
    GetButton(kMoveDown)->setEnabled(n == 1 && n < c && k != 0);
    const CVantilDoc* document = GetDocument();
    GetButton(kMerge)->setEnabled(n > 1 && !special && !(document && document->IsKeyframeAnimation()));
}

QString LayersPane::NextLayerName(const CSpread& spread)
{
    const QString format = LoadResString(575);
    int number = spread.GetLayerCount();
    QString name = QString(format).replace(QLatin1String("%d"), QString::number(number));
    while (spread.FindLayerByName(name)) {
        ++number;
        name = QString(format).replace(QLatin1String("%d"), QString::number(number));
    }
    return name;
}

void LayersPane::AddLayer(bool mask)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CSpread> spread = currentSpread();
    if (!document || !spread)
        return;
    const CPtr<CLayer> layer = MakePtr<CLayer>(NextLayerName(*spread));
    layer->SetColour(spread->NextLayerColour(true));
    if (mask) {
        layer->SetFlag(CLayer::kMask, true);
        layer->SetMaskDepth(1);
    }
    const int position = spread->GetCurrentLayerIndex() + 1;
    document->DoCommand(MakePtr<InsertLayerCommand>(layer, spread.get(), position));
    UpdateButtons();
}

void LayersPane::OnAddLayer() { AddLayer(false); }
void LayersPane::OnAddMaskLayer() { AddLayer(true); }

void LayersPane::OnDeleteLayer()
{
    if (m_layers && GetView())
        m_layers->DeleteSelectedLayers();
    UpdateButtons();
}

void LayersPane::OnMoveUp()
{
    if (m_layers && GetView())
        m_layers->MoveSelectedLayersUp();
    UpdateButtons();
}

void LayersPane::OnMoveDown()
{
    if (m_layers && GetView())
        m_layers->MoveSelectedLayersDown();
    UpdateButtons();
}

void LayersPane::OnMerge()
{
    if (m_layers && GetView())
        m_layers->MergeSelectedLayers();
}

void LayersPane::OnAutoSelect() { SendViewCommand(GetView(), ID_ARRANGE_AUTOSELECTLAYER); }
void LayersPane::OnEditAll() { SendViewCommand(GetView(), ID_ARRANGE_EDITALLLAYERS); }
void LayersPane::OnViewAll() { SendViewCommand(GetView(), ID_ARRANGE_VIEWALLLAYERS); }

void LayersPane::OnApplyPaperTexture()
{
    SendViewCommand(GetView(), 1855);
}
