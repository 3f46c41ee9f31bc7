/*
 * Shows the farm's registered panes as a list the user can re-order, and writes the result back
 * when OK is pressed. Each list item carries its pane's pointer, so the list itself holds the
 * pending order and moving an entry leaves the pane untouched. OnInitDialog fetches the farm and
 * fills the list, the buttons go through MoveSelected, and OnOK turns list positions into pane
 * orders.
 */
#include "dialogs/StudioOptionPage.h"

#include "dialogs/OptionsManager.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/DockPane.h"

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>

#include <algorithm>

namespace {

constexpr int kStudioPaneRole = Qt::UserRole + 1;

OUI::Dock::Pane* paneOfStudioItem(const QListWidgetItem* item)
{
    return item ? static_cast<OUI::Dock::Pane*>(item->data(kStudioPaneRole).value<void*>()) : nullptr;
}

} // namespace

CStudioOptionPage::CStudioOptionPage(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

BOOL CStudioOptionPage::OnInitDialog()
{
    OptionsManagerPage::OnInitDialog();
    const auto& farmHook = OptionsManager::GetFrameHooks().dockFarm;
    // The hook may be unset, and then there is no farm; the page is shown disabled and OnOK
    // returns without writing.
    m_farm = farmHook ? farmHook() : nullptr;
    auto* list = Control<QListWidget>(kListId);
    if (!m_farm || !list) {
        GetDialogWindow()->setEnabled(false);
        return TRUE;
    }
    // The box is the inverse of the farm's flag: ticked means fixed sizes are respected. OnOK
    // inverts it again.
    CheckDlgButton(kAutoSizeId, m_farm->GetIgnoreFixedSize() ? 0 : 1);
    // The panes by their collapse order; ties keep the farm's order of ids.
    std::vector<OUI::Dock::Pane*> panes;
    for (const auto& [id, pane] : m_farm->GetRegisteredPanes())
        panes.push_back(pane);
    std::stable_sort(panes.begin(), panes.end(),
                     [](const OUI::Dock::Pane* a, const OUI::Dock::Pane* b) { return a->GetOrder() < b->GetOrder(); });
    for (OUI::Dock::Pane* pane : panes) {
        auto* item = new QListWidgetItem(pane->GetTitle(), list);
        item->setData(kStudioPaneRole, QVariant::fromValue<void*>(pane));
    }
    // The row is selected before the signal is connected, so updateButtons is called by hand
    // below. With an empty list the current row stays -1 and both buttons are disabled.
    list->setCurrentRow(0);
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this] { updateButtons(); });
    if (auto* up = Control<QAbstractButton>(kMoveUpId))
        QObject::connect(up, &QAbstractButton::clicked, up, [this] { MoveSelected(-1); });
    if (auto* down = Control<QAbstractButton>(kMoveDownId))
        QObject::connect(down, &QAbstractButton::clicked, down, [this] { MoveSelected(1); });
    updateButtons();
    return TRUE;
}

void CStudioOptionPage::updateButtons()
{
    const auto* list = Control<QListWidget>(kListId);
    const int row = list ? list->currentRow() : -1;
    if (auto* up = Control<QAbstractButton>(kMoveUpId))
        up->setEnabled(row > 0);
    if (auto* down = Control<QAbstractButton>(kMoveDownId))
        down->setEnabled(row >= 0 && row + 1 < list->count());
}

void CStudioOptionPage::MoveSelected(int step)
{
    auto* list = Control<QListWidget>(kListId);
    const int row = list ? list->currentRow() : -1;
    const int target = row + step;
    if (row < 0 || target < 0 || target >= list->count())
        return;
    QListWidgetItem* item = list->takeItem(row);
    // The target was checked against the full count, and still fits the list that is one entry
    // short: moving B down in A, B, C leaves A, C, and inserting at 2 gives A, C, B.
    list->insertItem(target, item);
    list->setCurrentRow(target);
    // Taking the item out can change the current row while the list is short, so the buttons are
    // set again now that it is whole.
    updateButtons();
}

std::vector<OUI::Dock::Pane*> CStudioOptionPage::GetListedPanes() const
{
    std::vector<OUI::Dock::Pane*> panes;
    if (const auto* list = Control<QListWidget>(kListId)) {
        for (int i = 0; i < list->count(); ++i)
            panes.push_back(paneOfStudioItem(list->item(i)));
    }
    return panes;
}

void CStudioOptionPage::OnOK()
{
    OptionsManagerPage::OnOK();
    if (!m_farm)
        return;
    const bool ignoreFixedSize = IsDlgButtonChecked(kAutoSizeId) == 0;
    if (ignoreFixedSize != m_farm->GetIgnoreFixedSize()) {
        m_farm->SetIgnoreFixedSize(ignoreFixedSize);
        m_farm->UpdateLayout();
    }
    const std::vector<OUI::Dock::Pane*> panes = GetListedPanes();
    // Orders are renumbered from 0 without gaps, so orders 5, 5, 9 become 0, 1, 2 even when
    // nothing was moved.
    for (std::size_t i = 0; i < panes.size(); ++i) {
        if (panes[i])
            panes[i]->SetOrder(int(i));
    }
}
