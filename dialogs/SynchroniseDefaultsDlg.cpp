/*
 * Presents the default-synchronising switches as a two-level tree of check boxes and copies their
 * states from and to the shared switches table. Build must run first, as LoadChecks and
 * StoreChecks refuse an empty tree. Only switch rows are exchanged with the table; a group's tick
 * is worked out from its children. While the dialog is open, FollowClick keeps groups and switches
 * in step, and OK stores the ticks before asking the table to save them.
 */
#include "dialogs/SynchroniseDefaultsDlg.h"

#include "document/SynchroniseDefaultsTable.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"

#include <QPalette>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <functional>

namespace {

// One row of the tree. A parentRow is a position in the array below, so inserting or removing a
// row means renumbering the later groups' children: the row {5, 165} hangs under entry 5, the one
// with text 50079.
struct SynchroniseTreeRow {
    int parentRow;   // index of the group row, or -1 for a top-level row
    unsigned text;   // string id
    int data;        // switch, or the group marker
};

// Group rows come before their switches.
constexpr SynchroniseTreeRow kSynchroniseTreeRows[] = {
    {-1, 160, SynchroniseDefaultsTree::kGroupItem},   // General
    {0, 161, SyncFillColour},
    {0, 162, SyncLineColour},
    {0, 163, SyncLineStyle},
    {0, 165, SyncTransparency},
    {-1, 50079, SynchroniseDefaultsTree::kGroupItem},   // Brush
    {5, 165, SyncBrushTransparency},
    {-1, 167, SynchroniseDefaultsTree::kGroupItem},   // Text
    {7, 168, SyncTextFillColour},
    {7, 169, SyncTextAttributes},
    {-1, 170, SynchroniseDefaultsTree::kGroupItem},   // Advanced
    {10, 171, SyncFilterEffects},
    {-1, 50033, SyncDimensionLines},
};

int SwitchOf(const QTreeWidgetItem& item)
{
    return item.data(0, Qt::UserRole).toInt();
}

bool IsTicked(const QTreeWidgetItem& item)
{
    return item.checkState(0) == Qt::Checked;
}

void SetTicked(QTreeWidgetItem& item, bool ticked)
{
    item.setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

bool HasTickedChild(const QTreeWidgetItem& item)
{
    for (int i = 0; i < item.childCount(); ++i) {
        if (IsTicked(*item.child(i)))
            return true;
    }
    return false;
}

// The item's own tick is left alone; only its descendants are set.
void SetSubtreeTicked(QTreeWidgetItem& item, bool ticked)
{
    for (int i = 0; i < item.childCount(); ++i) {
        SetTicked(*item.child(i), ticked);
        SetSubtreeTicked(*item.child(i), ticked);
    }
}

// Children before following siblings, as the tree shows them.
void WalkSynchroniseTree(const QTreeWidget& tree, const std::function<void(QTreeWidgetItem&)>& visit)
{
    std::function<void(QTreeWidgetItem&)> walk = [&](QTreeWidgetItem& item) {
        visit(item);
        for (int i = 0; i < item.childCount(); ++i)
            walk(*item.child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(*tree.topLevelItem(i));
}

} // namespace

namespace SynchroniseDefaultsTree {

void Build(QTreeWidget& tree)
{
    tree.clear();
    std::vector<QTreeWidgetItem*> rows;
    for (const SynchroniseTreeRow& row : kSynchroniseTreeRows) {
        // Looking up the parent in rows works only because that group was already added. The tree
        // or the parent item owns the new item; rows merely borrows it.
        auto* item = row.parentRow < 0 ? new QTreeWidgetItem(&tree) : new QTreeWidgetItem(rows[row.parentRow]);
        item->setText(0, LoadResString(row.text));
        item->setData(0, Qt::UserRole, row.data);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        SetTicked(*item, false);
        // Top-level rows stand as header bars over the switches below them.
        if (row.parentRow < 0)
            item->setBackground(0, tree.palette().button());
        rows.push_back(item);
    }
    tree.expandAll();
}

// Expects the item's new state to be set already. Ticking a switch ticks its group but not its
// siblings; unticking it clears the group only when no sibling remains ticked. Clicking a group
// passes its state to all its children. With two of four switches ticked, unticking one keeps the
// group ticked, and unticking the other clears it.
void FollowClick(QTreeWidgetItem& item)
{
    const bool ticked = IsTicked(item);
    if (ticked) {
        for (QTreeWidgetItem* up = item.parent(); up; up = up->parent())
            SetTicked(*up, true);
    } else {
        for (QTreeWidgetItem* up = item.parent(); up && !HasTickedChild(*up); up = up->parent())
            SetTicked(*up, false);
    }
    SetSubtreeTicked(item, ticked);
}

void LoadChecks(QTreeWidget& tree)
{
    if (!OC_VERIFY(tree.topLevelItemCount() > 0))
        return;
    const CSynchroniseDefaultsTable* table = CSynchroniseDefaultsTable::Instance();
    // Rows with negative data have no entry in the table and are skipped.
    WalkSynchroniseTree(tree, [table](QTreeWidgetItem& item) {
        if (SwitchOf(item) >= 0)
            SetTicked(item, table->GetSwitch(SwitchOf(item)));
    });
    // A second pass derives the group ticks, once the switches are loaded. It only adds ticks, so
    // it relies on groups starting unticked, as Build leaves them. Reaching just the direct parent
    // is enough for a tree two levels deep.
    WalkSynchroniseTree(tree, [](QTreeWidgetItem& item) {
        if (IsTicked(item) && item.parent())
            SetTicked(*item.parent(), true);
    });
}

void StoreChecks(const QTreeWidget& tree)
{
    if (!OC_VERIFY(tree.topLevelItemCount() > 0))
        return;
    CSynchroniseDefaultsTable* table = CSynchroniseDefaultsTable::Instance();
    WalkSynchroniseTree(tree, [table](QTreeWidgetItem& item) {
        if (SwitchOf(item) >= 0)
            table->SetSwitch(SwitchOf(item), IsTicked(item));
    });
}

// The walk cannot stop early, so the check on found keeps the first match. Returns null when no
// row carries the index.
QTreeWidgetItem* FindSwitch(const QTreeWidget& tree, int index)
{
    QTreeWidgetItem* found = nullptr;
    WalkSynchroniseTree(tree, [&found, index](QTreeWidgetItem& item) {
        if (!found && SwitchOf(item) == index)
            found = &item;
    });
    return found;
}

} // namespace SynchroniseDefaultsTree

CSynchroniseDefaultsDlg::CSynchroniseDefaultsDlg(QWidget* parent) : OCBaseDialog(IDD, parent) {}

QTreeWidget* CSynchroniseDefaultsDlg::GetTree() const
{
    return qobject_cast<QTreeWidget*>(GetDlgItem(kTreeId));
}

BOOL CSynchroniseDefaultsDlg::OnInitDialog()
{
    const BOOL result = OCBaseDialog::OnInitDialog();
    QTreeWidget* tree = GetTree();
    if (!OC_VERIFY(tree))
        return result;
    SynchroniseDefaultsTree::Build(*tree);
    // Connecting after Build and LoadChecks keeps the initial ticks from being treated as clicks.
    SynchroniseDefaultsTree::LoadChecks(*tree);
    // A tick the user changes carries its group and its children with it; the changes made here are not
    // clicks of their own.
    QObject::connect(tree, &QTreeWidget::itemChanged, tree, [this](QTreeWidgetItem* item, int) {
        if (m_following || !item)
            return;
        // Setting a check state emits itemChanged at once and re-enters this handler. Without the
        // flag, ticking one switch would tick its group, and the group's own change would then
        // tick every sibling.
        m_following = true;
        SynchroniseDefaultsTree::FollowClick(*item);
        m_following = false;
    });
    if (tree->topLevelItemCount() > 0)
        tree->scrollToItem(tree->topLevelItem(0));
    return result;
}

void CSynchroniseDefaultsDlg::OnOK()
{
    if (const QTreeWidget* tree = GetTree()) {
        // The ticks must reach the table before the save, which is called on the table and not on
        // the tree.
        SynchroniseDefaultsTree::StoreChecks(*tree);
        CSynchroniseDefaultsTable::Instance()->SaveDefaultConfiguration();
    }
    OCBaseDialog::OnOK();
}
