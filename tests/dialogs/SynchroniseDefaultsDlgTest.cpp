// The Synchronize Defaults dialog: its tree of switches under their groups, how a tick carries its group and
// children, and what reaches the switch table (OK only).
#include "dialogs/SynchroniseDefaultsDlg.h"

#include "document/SynchroniseDefaultsTable.h"
#include "support/ConfigurableTestSupport.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

std::vector<bool> SyncTableSwitches()
{
    std::vector<bool> switches;
    for (int i = 0; i < SyncSwitchCount; ++i)
        switches.push_back(CSynchroniseDefaultsTable::Instance()->GetSwitch(i));
    return switches;
}

void SetSyncTableSwitches(const std::vector<bool>& switches)
{
    for (int i = 0; i < SyncSwitchCount; ++i)
        CSynchroniseDefaultsTable::Instance()->SetSwitch(i, switches[i]);
}

const std::vector<bool> kSyncDialogDefaults = {true, true, false, true, true, true, true, false, false, false};

bool Ticked(const QTreeWidgetItem* item)
{
    return item && item->checkState(0) == Qt::Checked;
}

// A tree as the dialog shows it with the table's switches, restored afterwards.
class SynchroniseTree : public FreshSettings {
protected:
    void SetUp() override
    {
        FreshSettings::SetUp();
        m_saved = SyncTableSwitches();
        SetSyncTableSwitches(kSyncDialogDefaults);
        SynchroniseDefaultsTree::Build(m_tree);
        SynchroniseDefaultsTree::LoadChecks(m_tree);
    }
    void TearDown() override
    {
        SetSyncTableSwitches(m_saved);
        FreshSettings::TearDown();
    }
    QTreeWidgetItem* Item(int index) const { return SynchroniseDefaultsTree::FindSwitch(m_tree, index); }
    QTreeWidgetItem* Group(int index) const { return Item(index)->parent(); }
    // What the user's click does: the box changes, then the tree follows it.
    void Click(QTreeWidgetItem* item)
    {
        item->setCheckState(0, Ticked(item) ? Qt::Unchecked : Qt::Checked);
        SynchroniseDefaultsTree::FollowClick(*item);
    }

    QTreeWidget m_tree;
    std::vector<bool> m_saved;
};

} // namespace

TEST_F(SynchroniseTree, TheTablesDefaultsTickGeneralBrushAndDimensionLines)
{
    EXPECT_TRUE(Ticked(Group(SyncFillColour)));
    for (const int index : {SyncFillColour, SyncLineColour, SyncLineStyle, SyncTransparency})
        EXPECT_TRUE(Ticked(Item(index))) << index;
    EXPECT_TRUE(Ticked(Group(SyncBrushTransparency)));
    EXPECT_FALSE(Ticked(Group(SyncTextAttributes)));
    EXPECT_FALSE(Ticked(Group(SyncFilterEffects)));
    EXPECT_TRUE(Ticked(Item(SyncDimensionLines)));
    EXPECT_EQ(Item(SyncDimensionLines)->parent(), nullptr);
    EXPECT_EQ(Item(SyncThreeD), nullptr) << "the 3D switch is not shown";
}

TEST_F(SynchroniseTree, AGroupFollowsItsChildrenAndTheChildrenFollowTheirGroup)
{
    // One of two ticked children unticked: the group stays ticked; the last one too: the group goes.
    Click(Item(SyncFillColour));
    EXPECT_TRUE(Ticked(Group(SyncFillColour)));
    Click(Item(SyncBrushTransparency));
    EXPECT_FALSE(Ticked(Group(SyncBrushTransparency)));
    // A child ticked ticks its group.
    Click(Item(SyncTextAttributes));
    EXPECT_TRUE(Ticked(Group(SyncTextAttributes)));
    EXPECT_FALSE(Ticked(Item(SyncTextFillColour)));
    // A group ticked or unticked carries all its children.
    Click(Group(SyncTextAttributes));
    EXPECT_FALSE(Ticked(Item(SyncTextAttributes)));
    Click(Group(SyncTextAttributes));
    EXPECT_TRUE(Ticked(Item(SyncTextFillColour)));
    EXPECT_TRUE(Ticked(Item(SyncTextAttributes)));
}

TEST_F(SynchroniseTree, OkStoresTheTicksAndKeepsTheHiddenSwitchCancelChangesNothing)
{
    CSynchroniseDefaultsTable::Instance()->SetSwitch(SyncThreeD, true);
    const auto run = [](int result, const std::function<void(QTreeWidget&)>& user) {
        CSynchroniseDefaultsDlg dialog;
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
            ASSERT_NE(dialog.GetTree(), nullptr);
            user(*dialog.GetTree());
            if (result == IDOK)
                dialog.OnOK();
            else
                dialog.OnCancel();
        });
        EXPECT_EQ(dialog.DoModal(), result);
        CDialog::SetModalHook(previous);
    };
    const auto untickFill = [](QTreeWidget& tree) {
        SynchroniseDefaultsTree::FindSwitch(tree, SyncFillColour)->setCheckState(0, Qt::Unchecked);
    };
    run(IDCANCEL, untickFill);
    EXPECT_TRUE(CSynchroniseDefaultsTable::Instance()->GetSwitch(SyncFillColour));
    run(IDOK, untickFill);
    EXPECT_FALSE(CSynchroniseDefaultsTable::Instance()->GetSwitch(SyncFillColour));
    EXPECT_TRUE(CSynchroniseDefaultsTable::Instance()->GetSwitch(SyncLineColour));
    EXPECT_TRUE(CSynchroniseDefaultsTable::Instance()->GetSwitch(SyncThreeD));
    CSynchroniseDefaultsTable stored;
    EXPECT_FALSE(stored.GetSwitch(SyncFillColour)) << "OK saves the table";
}
