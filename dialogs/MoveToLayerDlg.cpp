/*
 * Lists a spread's layers in the reverse of their stored order and turns the chosen row back into
 * a layer index. OnInitDialog, ChooseLayer and OnOK share the formula count - x - 1, which is its
 * own inverse, so a change to the list order must reach all three.
 */
#include "dialogs/MoveToLayerDlg.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"

#include <QListWidget>

namespace {
constexpr unsigned kDestinationLockedText = 577;
}

CMoveToLayerDlg::CMoveToLayerDlg(const CSpread* spread, QWidget* parent) : OCBaseDialog(IDD, parent), m_spread(spread)
{
}

QListWidget* CMoveToLayerDlg::layerList() const
{
    return qobject_cast<QListWidget*>(GetDlgItem(kLayerListId));
}

BOOL CMoveToLayerDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QListWidget* list = layerList();
    if (!list || !m_spread)
        return TRUE;
    // Each layer goes in at the top, so the topmost layer is listed first.
    for (const CPtr<CLayer>& layer : m_spread->GetLayers())
        list->insertItem(0, layer->GetName());
    // With 4 layers and current index 3, the topmost, this selects row 0.
    list->setCurrentRow(m_spread->GetLayerCount() - m_spread->GetCurrentLayerIndex() - 1);
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] { OnOK(); });
    return TRUE;
}

void CMoveToLayerDlg::ChooseLayer(int index)
{
    if (QListWidget* list = layerList(); list && m_spread)
        list->setCurrentRow(m_spread->GetLayerCount() - index - 1);
}

void CMoveToLayerDlg::OnOK()
{
    const QListWidget* list = layerList();
    // currentRow is -1 when no row is selected; the dialog then stays open.
    if (!list || !m_spread || list->currentRow() < 0)
        return;
    const int index = m_spread->GetLayerCount() - list->currentRow() - 1;
    const CPtr<CLayer> layer = m_spread->GetLayer(index);
    if (!layer)
        return;
    if (!layer->IsEditable()) {
        OCMessageBox(LoadResString(kDestinationLockedText), MB_OK | MB_ICONWARNING);
        return;
    }
    // Stored only after the checks, so a refused layer leaves the earlier value.
    m_layerIndex = index;
    OCBaseDialog::OnOK();
}
