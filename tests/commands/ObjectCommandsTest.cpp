#include "CommandTestSupport.h"

#include "commands/CmdDelete.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdObjectRemove.h"
#include "document/BroadcastCodes.h"
#include "document/WebLayer.h"
#include "objects/ArtTextDo.h"
#include "objects/FrameTextDo.h"
#include "text/TextAtt.h"
#include "view/ObjectsEditHint.h"

using namespace CommandTest;

namespace {

class WebObject : public CPolyCurveDo {
public:
    bool IsWebObject() const override { return true; }
};

// One spread with two layers; the first holds four objects.
class ObjectCommandsTest : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        spread = AddSpread(1);
        layer = spread->GetLayer(0);
        objects = Fill(*layer, 4);
    }
    std::vector<CPtr<CBaseDo>> Layer0() const { return layer->GetObjects(); }
    CPtr<CCmdObjectInsert> Insert(int index, std::vector<CPtr<CBaseDo>> added, CBaseDo* container = nullptr)
    {
        CPtr<CCmdObjectInsert> command = MakePtr<CCmdObjectInsert>(&doc, spread.get(), layer.get(), container, index, 1, QStringLiteral("Paste"));
        command->AddObjects(added);
        return command;
    }

    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
    std::vector<CPtr<CBaseDo>> objects;
};

} // namespace

TEST_F(ObjectCommandsTest, InsertPutsObjectsAtTheIndexInOrderAndOutOfRangeAppends)
{
    struct Case { int index; int expectedFirst; };
    const Case kCases[] = {{-1, 4}, {4, 4}, {9, 4}, {1, 1}, {0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.index);
        const std::vector<CPtr<CBaseDo>> added = {MakeObject(7), MakeObject(8)};
        CPtr<CCmdObjectInsert> command = Insert(c.index, added);
        ASSERT_TRUE(command->BaseDo(nullptr));
        ASSERT_EQ(layer->GetObjectCount(), 6);
        EXPECT_EQ(layer->GetObject(c.expectedFirst), added[0]);
        EXPECT_EQ(layer->GetObject(c.expectedFirst + 1), added[1]);
        EXPECT_EQ(added[1]->GetZOrder(), c.expectedFirst + 1);

        const quint32 id = added[0]->GetID();
        EXPECT_NE(id, CBaseDo::kNoId);
        command->Undo();
        EXPECT_EQ(Layer0(), objects);
        command->Redo();
        EXPECT_EQ(layer->GetObject(c.expectedFirst), added[0]);
        EXPECT_EQ(added[0]->GetID(), id) << "ids are kept";
        command->Undo();
    }
}

TEST_F(ObjectCommandsTest, InsertAnnouncesAndUndoRemovesBetweenFourAndFive)
{
    CPtr<CCmdObjectInsert> command = Insert(-1, {MakeObject(7)});
    command->BaseDo(nullptr);
    EXPECT_EQ(listener.Codes({38, 39}), "3 30/16");
    listener.heard.clear();
    command->Undo();
    EXPECT_EQ(listener.Codes({38, 39}), "4 5");
}

TEST_F(ObjectCommandsTest, InsertIntoAGroupAndWebObjectsToTheWebLayer)
{
    CPtr<CGroupDo> group = MakeGroup({MakeObject(1), MakeObject(2)});
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    CPtr<CBaseDo> child = MakeObject(3);
    CPtr<CCmdObjectInsert> command = Insert(1, {child}, group.get());
    command->BaseDo(nullptr);
    EXPECT_EQ(group->GetChild(1), child);
    EXPECT_EQ(child->GetParent(), CPtr<CBaseDo>(group.get()));
    command->Undo();
    EXPECT_EQ(group->GetCount(), 2);
    EXPECT_EQ(child->GetParent(), nullptr);

    if (!spread->GetWebLayer())
        spread->SetWebLayer(MakePtr<CWebLayer>());
    CPtr<CBaseDo> web = MakePtr<WebObject>();
    CPtr<CCmdObjectInsert> webInsert = Insert(-1, {web});
    EXPECT_EQ(webInsert->GetLayer(), spread->GetWebLayer().get());
}

TEST_F(ObjectCommandsTest, InsertWithoutObjectsIsRefused)
{
    VerifyRecorder checks;
    CPtr<CCmdObjectInsert> command = Insert(-1, {});
    EXPECT_FALSE(command->BaseDo(nullptr));
    EXPECT_FALSE(checks.failures.empty());
    EXPECT_EQ(layer->GetObjectCount(), 4);
}

TEST_F(ObjectCommandsTest, DeleteUndoesExactly)
{
    const std::vector<quint32> ids = {objects[1]->GetID(), objects[3]->GetID()};
    auto target = Select({objects[3], objects[1]});
    CPtr<CCmdDelete> command = MakePtr<CCmdDelete>();
    ASSERT_TRUE(command->BaseDo(Target(target.get())));
    EXPECT_EQ(Layer0(), (std::vector<CPtr<CBaseDo>>{objects[0], objects[2]}));
    EXPECT_EQ(objects[1]->GetLayer(), nullptr);
    EXPECT_EQ(listener.Codes(), "6 4 5 43 7");

    listener.heard.clear();
    command->Undo();
    EXPECT_EQ(Layer0(), objects);
    EXPECT_EQ(objects[1]->GetLayer(), layer);
    EXPECT_EQ(objects[3]->GetZOrder(), 3);
    EXPECT_EQ(objects[1]->GetID(), ids[0]);
    EXPECT_EQ(objects[3]->GetID(), ids[1]);
    EXPECT_TRUE(listener.HasCode(Broadcast::ObjectsEditedHint));

    command->Redo();
    EXPECT_EQ(layer->GetObjectCount(), 2);
    command->Undo();
    EXPECT_EQ(Layer0(), objects);
}

TEST_F(ObjectCommandsTest, DeletingOneOfTwoGroupedObjectsDissolvesTheGroupAndUndoRestoresIt)
{
    CPtr<CBaseDo> a = MakeObject(1);
    CPtr<CBaseDo> b = MakeObject(2);
    CPtr<CGroupDo> group = MakeGroup({a, b});
    layer->InsertObject(CPtr<CBaseDo>(group.get()), 2, true);
    const auto before = Layer0();

    auto target = Select({a});
    CPtr<CCmdDelete> command = MakePtr<CCmdDelete>();
    command->BaseDo(Target(target.get()));
    EXPECT_EQ(layer->GetObject(2), b) << "the survivor takes the group's place";
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(group->GetLayer(), nullptr);
    EXPECT_EQ(layer->GetObjectCount(), 5);

    command->Undo();
    EXPECT_EQ(Layer0(), before);
    ASSERT_EQ(group->GetCount(), 2);
    EXPECT_EQ(group->GetChild(0), a);
    EXPECT_EQ(group->GetChild(1), b);
    EXPECT_EQ(b->GetParent(), CPtr<CBaseDo>(group.get()));

    command->Redo();
    EXPECT_EQ(layer->GetObject(2), b);
    command->Undo();
    EXPECT_EQ(Layer0(), before);
}

TEST_F(ObjectCommandsTest, DeletingTheOnlyObjectOfAGroupLeavesNoEmptyGroup)
{
    CPtr<CBaseDo> a = MakeObject(1);
    CPtr<CGroupDo> group = MakeGroup({a});
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    auto target = Select({a});
    CPtr<CCmdDelete> command = MakePtr<CCmdDelete>();
    command->BaseDo(Target(target.get()));
    EXPECT_EQ(Layer0(), objects);
    command->Undo();
    EXPECT_EQ(layer->GetObject(4), CPtr<CBaseDo>(group.get()));
    EXPECT_EQ(group->GetChild(0), a);
}

TEST_F(ObjectCommandsTest, DeleteCloneHasNothingOfTheOriginal)
{
    auto target = Select({objects[0]});
    CPtr<CCmdDelete> command = MakePtr<CCmdDelete>();
    command->BaseDo(Target(target.get()));
    CPtr<OCCmd> copy = command->Clone();
    auto* clone = dynamic_cast<CCmdDelete*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->GetRecords().empty());
    EXPECT_EQ(clone->GetPrivateSelection(), nullptr);
    EXPECT_EQ(clone->GetContainerCheck(), nullptr);
}

TEST_F(ObjectCommandsTest, RemoveUndoRestoresPlacesAndSelectsOnlyWhenAsked)
{
    for (bool select : {false, true}) {
        SCOPED_TRACE(select);
        CSelection& current = *doc.GetSelection();
        current.RemoveAll();
        current.AddObjects({objects[2], objects[1]});
        CPtr<CCmdObjectRemove> command = MakePtr<CCmdObjectRemove>(QStringLiteral("Replace"), select);
        EXPECT_EQ(command->GetDescription(255), QStringLiteral("Replace"));
        command->BaseDo(Target(&current));
        EXPECT_EQ(Layer0(), (std::vector<CPtr<CBaseDo>>{objects[0], objects[3]}));
        current.SelectOnly(objects[0]);

        listener.heard.clear();
        command->Undo();
        EXPECT_EQ(Layer0(), objects);
        EXPECT_EQ(objects[2]->GetZOrder(), 2);
        if (select) {
            EXPECT_EQ(listener.Codes({38, 39}), "6 3 1 2 7");
            EXPECT_EQ(current.GetCount(), 2);
            EXPECT_GE(current.IndexOf(objects[2].get()), 0);
        } else {
            EXPECT_EQ(listener.Codes({38, 39}), "6 3 7");
            ASSERT_EQ(current.GetCount(), 1);
            EXPECT_EQ(current.GetChild(0), objects[0]);
        }
        command->Redo();
        EXPECT_EQ(layer->GetObjectCount(), 2);
        command->Undo();
        EXPECT_EQ(Layer0(), objects);
    }
}

TEST_F(ObjectCommandsTest, RemoveCloneRecordsItsOwnPlaces)
{
    auto first = Select({objects[0]});
    CPtr<CCmdObjectRemove> command = MakePtr<CCmdObjectRemove>(QStringLiteral("Cut"), false);
    command->BaseDo(Target(first.get()));
    CPtr<OCCmd> copy = command->Clone();
    auto* clone = dynamic_cast<CCmdObjectRemove*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->GetRecords().empty());
    EXPECT_EQ(clone->GetDescription(255), QStringLiteral("Cut"));
    EXPECT_FALSE(clone->CanRepeat(nullptr));

    auto second = Select({objects[3]});
    clone->BaseDo(Target(second.get()));
    clone->Undo();
    EXPECT_EQ(Layer0(), (std::vector<CPtr<CBaseDo>>{objects[1], objects[2], objects[3]}))
        << "the clone's undo puts back only its own object";
}

TEST_F(ObjectCommandsTest, InsertedTextJoinsTheDocumentsTextRootAndLeavesItOnUndo)
{
    ASSERT_TRUE(doc.GetTextRoot());
    auto art = MakePtr<CArtTextDo>();
    art->SetText(QStringLiteral("New"));
    auto group = MakePtr<CGroupDo>();
    auto framed = MakePtr<CFrameTextDo>(0);
    group->Add(CPtr<CBaseDo>(framed.get()));
    CPtr<CCmdObjectInsert> command = Insert(-1, {CPtr<CBaseDo>(art.get()), CPtr<CBaseDo>(group.get())});
    ASSERT_TRUE(command->BaseDo(nullptr));
    EXPECT_EQ(art->GetTextAtts()->GetRoot(), doc.GetTextRoot());
    EXPECT_EQ(framed->GetTextAtts()->GetRoot(), doc.GetTextRoot());
    command->Undo();
    EXPECT_EQ(art->GetTextAtts()->GetRoot(), nullptr);
    EXPECT_EQ(framed->GetTextAtts()->GetRoot(), nullptr);
    command->Redo();
    EXPECT_EQ(art->GetTextAtts()->GetRoot(), doc.GetTextRoot());
}
