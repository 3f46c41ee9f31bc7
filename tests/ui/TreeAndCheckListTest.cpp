// Tree controls with check boxes and check list boxes: what the user ticks reaches the handler and what the
// program sets does not; a refused selection change leaves the tree where it was; entries keep their data.
#include "platform/ui/CheckListBox.h"
#include "platform/ui/TreeCtrl.h"

#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

// Wraps plain Qt list and tree widgets in the control classes and works on both sides: calls on
// the control stand for the program, and direct changes to the widget's items stand for the user.
// Handlers record what they are told, so the tests can tell the two sources apart. Each control
// must be attached to its widget before it is used.
TEST(TreeCtrl, UserTicksReachTheHandlerAndProgramChecksDoNot)
{
    QTreeWidget widget;
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Attach(&widget));
    tree.SetCheckBoxes(true);
    const HTREEITEM root = tree.InsertItem(QStringLiteral("Lines"));
    const HTREEITEM child = tree.InsertItem(QStringLiteral("Width"), root);
    tree.SetItemData(child, 42);
    std::vector<std::pair<HTREEITEM, bool>> told;
    tree.OnCheckChanged([&told](HTREEITEM item, bool checked) { told.emplace_back(item, checked); });

    // The handler is already registered, so its silence here shows that program checks are
    // filtered out.
    tree.SetCheck(child, true);
    EXPECT_TRUE(tree.GetCheck(child));
    child->setCheckState(0, Qt::Unchecked);   // as a click on the box does
    // Qt sends the same itemChanged signal for text and check state, so the control has to tell
    // them apart.
    child->setText(0, QStringLiteral("Line width"));   // not a tick
    EXPECT_EQ(told, (std::vector<std::pair<HTREEITEM, bool>>{{child, false}}));
    EXPECT_EQ(tree.GetItemData(child), 42);
    EXPECT_EQ(tree.GetChildItem(TVI_ROOT), root);
    EXPECT_EQ(tree.GetChildItem(root), child);
    EXPECT_EQ(tree.GetParentItem(child), root);
    EXPECT_EQ(tree.GetNextSiblingItem(root), nullptr);
}

TEST(TreeCtrl, ARefusedSelectionChangeKeepsTheOldItem)
{
    QTreeWidget widget;
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Attach(&widget));
    const HTREEITEM first = tree.InsertItem(QStringLiteral("First"));
    const HTREEITEM second = tree.InsertItem(QStringLiteral("Second"));
    int changed = 0;
    bool refuse = false;
    // Returning true vetoes the change, so the first selection passes and the second is stopped.
    tree.OnSelChanging([&refuse](HTREEITEM, HTREEITEM) { return refuse; });
    tree.OnSelChanged([&changed](HTREEITEM, HTREEITEM) { ++changed; });
    ASSERT_TRUE(tree.SelectItem(first));
    refuse = true;
    EXPECT_FALSE(tree.SelectItem(second));
    EXPECT_EQ(tree.GetSelectedItem(), first);
    // Only the accepted selection counts; a refused one must not reach the changed handler.
    EXPECT_EQ(changed, 1);
}

TEST(CheckListBox, EntriesKeepTextDataAndChecksAndTellUserTicks)
{
    QListWidget widget;
    CCheckListBox list;
    ASSERT_TRUE(list.Attach(&widget));
    std::vector<int> ticked;
    list.OnCheckChanged([&ticked](int index, bool) { ticked.push_back(index); });
    EXPECT_EQ(list.AddString(QStringLiteral("Capitalise sentences")), 0);
    EXPECT_EQ(list.AddString(QStringLiteral("Straight quotes")), 1);
    // Inserting at the front moves "Straight quotes" from index 1 to 2, which is why the calls
    // below use 2.
    EXPECT_EQ(list.InsertString(0, QStringLiteral("Lists")), 0);
    list.SetItemData(2, 7);
    list.SetCheck(2, 1);
    EXPECT_EQ(list.GetCheck(2), 1);
    EXPECT_EQ(list.GetText(2), QStringLiteral("Straight quotes"));
    EXPECT_EQ(list.GetItemData(2), 7);
    widget.item(0)->setCheckState(Qt::Checked);
    // Only the tick made on the widget is told; the earlier SetCheck on entry 2 is absent.
    EXPECT_EQ(ticked, std::vector<int>{0});
    list.DeleteString(0);
    EXPECT_EQ(list.GetCount(), 2);
    // Two entries remain, so index 5 is past the end and reads as unchecked.
    EXPECT_EQ(list.GetCheck(5), 0);
}
