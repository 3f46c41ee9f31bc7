/*
 * Wraps a QTreeWidget in handle-based calls and turns its signals into handler calls. Attach comes
 * first; until then, and after the widget is gone, the tree pointer is null and calls that need it
 * do nothing or report failure. Selection and tick signals pass through currentChanged and
 * itemChanged, where two flags and a stored check state separate the changes to report from the
 * control's own.
 */
#include "platform/ui/TreeCtrl.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

constexpr int kTreeItemDataRole = Qt::UserRole + 1;
// The check state last told, so that other changes of an item (its text, its data) are not taken for a tick.
constexpr int kTreeItemToldCheckRole = Qt::UserRole + 2;

} // namespace

QTreeWidget* CTreeCtrl::GetWidget() const
{
    return static_cast<QTreeWidget*>(m_treeWidget.data());
}

CTreeCtrl::~CTreeCtrl()
{
    // The connections of Attach use the tree as context and capture this, so they would outlive
    // the control and call into a dead object if they stayed.
    if (GetWidget())
        QObject::disconnect(GetWidget(), nullptr, nullptr, nullptr);
}

bool CTreeCtrl::Attach(QTreeWidget* tree)
{
    if (!tree)
        return false;
    m_treeWidget = tree;
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) { currentChanged(current, previous); });
    QObject::connect(tree, &QTreeWidget::itemChanged, tree, [this](QTreeWidgetItem* item, int) { itemChanged(item); });
    return true;
}

HTREEITEM CTreeCtrl::InsertItem(const QString& text, HTREEITEM parent)
{
    if (!GetWidget())
        return nullptr;
    // Setting the text, flags and check state can raise itemChanged. Only the tree widget is
    // silenced; its model still signals, so the view shows the new item.
    const QSignalBlocker blocker(GetWidget());
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(GetWidget());
    item->setText(0, text);
    if (m_checkBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    return item;
}

void CTreeCtrl::DeleteAllItems()
{
    if (GetWidget())
        GetWidget()->clear();
}

QString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    return item ? item->text(0) : QString();
}

void CTreeCtrl::SetItemData(HTREEITEM item, std::intptr_t data)
{
    if (!item)
        return;
    const QSignalBlocker blocker(GetWidget());
    item->setData(0, kTreeItemDataRole, QVariant::fromValue<qlonglong>(data));
}

std::intptr_t CTreeCtrl::GetItemData(HTREEITEM item) const
{
    return item ? std::intptr_t(item->data(0, kTreeItemDataRole).toLongLong()) : 0;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const
{
    return item ? item->parent() : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const
{
    if (!item)
        return GetWidget() && GetWidget()->topLevelItemCount() > 0 ? GetWidget()->topLevelItem(0) : nullptr;
    return item->childCount() > 0 ? item->child(0) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    if (!item || !GetWidget())
        return nullptr;
    if (QTreeWidgetItem* parent = item->parent()) {
        const int next = parent->indexOfChild(item) + 1;
        return next < parent->childCount() ? parent->child(next) : nullptr;
    }
    const int next = GetWidget()->indexOfTopLevelItem(item) + 1;
    return next < GetWidget()->topLevelItemCount() ? GetWidget()->topLevelItem(next) : nullptr;
}

void CTreeCtrl::Expand(HTREEITEM item, bool expand)
{
    if (item)
        item->setExpanded(expand);
}

bool CTreeCtrl::IsExpanded(HTREEITEM item) const
{
    return item && item->isExpanded();
}

bool CTreeCtrl::SelectItem(HTREEITEM item)
{
    if (!GetWidget())
        return false;
    GetWidget()->setCurrentItem(item);
    // setCurrentItem runs currentChanged before it returns, so after a refusal the current item is
    // already the old one and the comparison gives false.
    return GetWidget()->currentItem() == item;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    return GetWidget() ? GetWidget()->currentItem() : nullptr;
}

void CTreeCtrl::SetCheckBoxes(bool on)
{
    m_checkBoxes = on;
}

void CTreeCtrl::SetCheck(HTREEITEM item, bool check)
{
    if (!item)
        return;
    // Each of the three calls below can raise itemChanged; the flag keeps them all from the tick
    // handler, and the told state is brought in line before it is cleared.
    m_settingCheck = true;
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
    item->setData(0, kTreeItemToldCheckRole, check);
    m_settingCheck = false;
}

bool CTreeCtrl::GetCheck(HTREEITEM item) const
{
    return item && item->checkState(0) == Qt::Checked;
}

void CTreeCtrl::currentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // Taking a refused change back raises the signal again; without this return the handlers would
    // be asked about the way back.
    if (m_reverting)
        return;
    if (m_changing && m_changing(previous, current)) {
        // Refused: the selection goes back without asking again.
        m_reverting = true;
        GetWidget()->setCurrentItem(previous);
        m_reverting = false;
        return;
    }
    if (m_changed)
        m_changed(previous, current);
}

void CTreeCtrl::itemChanged(QTreeWidgetItem* item)
{
    if (m_settingCheck || !m_checkBoxes)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    // An item without a told state reads as false, which fits the unchecked start InsertItem gives
    // it.
    if (item->data(0, kTreeItemToldCheckRole).toBool() == checked)
        return;
    m_settingCheck = true;
    // Stored before the handler runs, so a handler that edits the item's text comes back here,
    // finds the states equal and stops.
    item->setData(0, kTreeItemToldCheckRole, checked);
    m_settingCheck = false;
    if (m_checkChanged)
        m_checkChanged(item, checked);
}
