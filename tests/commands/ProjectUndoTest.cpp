#include "CommandTestSupport.h"

#include "commands/CmdDelete.h"
#include "document/CmdGroupScope.h"
#include "commands/CmdMoveLayer.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdObjectRemove.h"
#include "document/VantilCmdStack.h"

using namespace CommandTest;

namespace {

// Three spreads of two layers; each layer holds three objects, the second layer of spread 2 a group of two.
class ProjectUndoTest : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        // Whatever the undo-levels preference says, every step of the test is kept.
        Stack().SetStackSize(CVantilCmdStack::kCapacity);
        for (int s = 0; s < 3; ++s) {
            CPtr<CSpread> spread = AddSpread(1);
            for (const CPtr<CLayer>& layer : spread->GetLayers())
                Fill(*layer, 3);
        }
        grouped = {MakeObject(11), MakeObject(12)};
        group = MakeGroup(grouped);
        doc.GetSpread(2)->GetLayer(1)->AddObject(CPtr<CBaseDo>(group.get()));
    }
    CVantilCmdStack& Stack() { return *doc.GetCmdStack(); }
    CPtr<CBaseDo> ObjectAt(int spread, int layer, int index) const
    {
        return doc.GetSpread(spread)->GetLayer(layer)->GetObject(index);
    }
    bool DoOn(const CPtr<OCCmd>& command, const std::vector<CPtr<CBaseDo>>& objects)
    {
        auto target = Select(objects);
        return doc.DoCommand(command, target.get());
    }

    std::vector<CPtr<CBaseDo>> grouped;
    CPtr<CGroupDo> group;
};

} // namespace

TEST_F(ProjectUndoTest, EditsUndoneAndRedoneGiveTheSameProperties)
{
    const QString original = DocumentText(doc);
    const int stepsBefore = Stack().UndoSize();

    CPtr<CCmdObjectInsert> insert = MakePtr<CCmdObjectInsert>(&doc, doc.GetSpread(0).get(), nullptr, nullptr, 1, 1,
                                                              QStringLiteral("Paste"));
    insert->AddObjects({MakeObject(21), MakeObject(22)});
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(insert.get())));
    ASSERT_TRUE(DoOn(CPtr<OCCmd>(MakePtr<MoveRight>(500)), {ObjectAt(1, 0, 0), ObjectAt(1, 1, 2)}));
    ASSERT_TRUE(DoOn(CPtr<OCCmd>(MakePtr<CCmdDelete>()), {grouped[0], ObjectAt(2, 0, 1)}));
    ASSERT_TRUE(DoOn(CPtr<OCCmd>(MakePtr<CCmdObjectRemove>(QStringLiteral("Cut"), true)), {ObjectAt(0, 1, 0)}));
    CPtr<CCmdMoveLayer> moveLayer = MakePtr<CCmdMoveLayer>(doc.GetSpread(1)->GetLayer(1), 1);
    moveLayer->AddLayer(doc.GetSpread(1)->GetLayer(0));
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(moveLayer.get())));
    {
        CCmdGroupScope scope(&doc, QStringLiteral("Nudge twice"));
        auto target = Select({ObjectAt(0, 0, 0)});
        scope.DoCommandOn(CPtr<OCCmd>(MakePtr<MoveRight>(7)), target.get());
        scope.DoCommandOn(CPtr<OCCmd>(MakePtr<MoveRight>(7)), target.get());
    }
    const QString edited = DocumentText(doc);
    ASSERT_NE(edited, original);
    EXPECT_EQ(Stack().UndoSize() - stepsBefore, 6) << "the scope made one step of two commands";
    EXPECT_EQ(doc.GetSpread(2)->GetLayer(1)->GetObject(3), grouped[1]) << "the group was dissolved";

    while (Stack().UndoSize() > stepsBefore)
        ASSERT_TRUE(Stack().Undo());
    EXPECT_EQ(DocumentText(doc), original);
    EXPECT_EQ(grouped[0]->GetParent(), CPtr<CBaseDo>(group.get()));

    while (Stack().CanRedo())
        ASSERT_TRUE(Stack().Redo());
    EXPECT_EQ(DocumentText(doc), edited);

    while (Stack().UndoSize() > stepsBefore)
        Stack().Undo();
    EXPECT_EQ(DocumentText(doc), original);
}

TEST_F(ProjectUndoTest, GroupScopeTitlesItsStep)
{
    {
        CCmdGroupScope scope(&doc);
        auto target = Select({ObjectAt(0, 0, 0)});
        scope.DoCommandOn(CPtr<OCCmd>(MakePtr<MoveRight>()), target.get());
        scope.SetDescription(QStringLiteral("Moved"));
    }
    ASSERT_TRUE(Stack().GetUndo(0));
    EXPECT_EQ(Stack().GetUndo(0)->GetDescription(255), QStringLiteral("Moved"));
}
