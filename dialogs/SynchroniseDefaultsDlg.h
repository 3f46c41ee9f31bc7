#pragma once
// CSynchroniseDefaultsDlg: which attributes of the selection become the defaults for new objects while
// "Synchronize Defaults" is on. The switches of the process's CSynchroniseDefaultsTable are shown as a tree of
// check boxes under their groups; OK stores the ticks into the table and saves it, Cancel changes nothing.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class QTreeWidget;
class QTreeWidgetItem;

// The tree's tick rules, apart from the dialog so that they can be driven directly.
namespace SynchroniseDefaultsTree {
// Every item's data: its switch, or -1 for a group.
constexpr int kGroupItem = -1;
// Fills tree with the groups and switches, unticked, groups expanded.
void Build(QTreeWidget& tree);
// After the user ticked or unticked item: a ticked item ticks its ancestors, an unticked one unticks each
// ancestor left with no ticked child (up to the first that still has one); its descendants follow it.
void FollowClick(QTreeWidgetItem& item);
// Ticks every switch item that is on in the table, then the parents of ticked items.
void LoadChecks(QTreeWidget& tree);
// Every switch item's tick into the table (groups are skipped).
void StoreChecks(const QTreeWidget& tree);
// The item of a switch, or null.
QTreeWidgetItem* FindSwitch(const QTreeWidget& tree, int index);
}

class CSynchroniseDefaultsDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2709;
    static constexpr int kTreeId = 4451;

    explicit CSynchroniseDefaultsDlg(QWidget* parent = nullptr);

    QTreeWidget* GetTree() const;
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    bool m_following = false;
};
