/*
 * Runs the commands that insert, delete, remove and duplicate objects on a document, and checks
 * list order, layers, parents, ids and broadcasts after the run, after undo and after redo. A
 * fixture puts four objects on one layer and keeps them in a list, which many tests compare with
 * the layer, so a test that loops must restore the layer before its next round. Commands are
 * mostly called directly through BaseDo, with a null target for insertions and a selection
 * otherwise. Broadcasts collect in a listener that must be cleared before a step whose own codes
 * are compared. The long table-driven test builds its own document and checks it against plain
 * vectors.
 */
#include "CommandTestSupport.h"

#include "commands/CmdDelete.h"
#include "commands/CmdDuplicateSelection.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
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

// Differs from a plain curve just in its answer to IsWebObject, which is enough to see whether an
// insertion is sent to the web layer.
class WebObject : public CPolyCurveDo {
public:
    bool IsWebObject() const override { return true; }
};

// One spread with two layers; the first holds four objects.
class ObjectCommandsTest : public DocFixture {
protected:
    // The base fixture goes first because the spread is added to the document it supplies. The
    // handles in objects are in list order, so objects[i] starts at index i of the layer with
    // z-order i.
    void SetUp() override
    {
        DocFixture::SetUp();
        spread = AddSpread(1);
        layer = spread->GetLayer(0);
        objects = Fill(*layer, 4);
    }
    // Returns the list by value, so a result kept before a command is a snapshot that later edits
    // of the layer cannot change.
    std::vector<CPtr<CBaseDo>> Layer0() const { return layer->GetObjects(); }
    // Builds the command and hands it the objects but does not run it, so a test can choose when
    // BaseDo happens. A null container means the index counts in the layer; with a group as
    // container it counts among the group's children.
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
    // The layer holds four objects, so -1, 4 and 9 all put the first new object at index 4 and the
    // second at 5. Index 1 gives 1 and 2, with the old objects from index 1 on moved up by two.
    const Case kCases[] = {{-1, 4}, {4, 4}, {9, 4}, {1, 1}, {0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.index);
        const std::vector<CPtr<CBaseDo>> added = {MakeObject(7), MakeObject(8)};
        CPtr<CCmdObjectInsert> command = Insert(c.index, added);
        ASSERT_TRUE(command->BaseDo(nullptr));
        ASSERT_EQ(layer->GetObjectCount(), 6);
        EXPECT_EQ(layer->GetObject(c.expectedFirst), added[0]);
        EXPECT_EQ(layer->GetObject(c.expectedFirst + 1), added[1]);
        // The z-order must equal the list index, so it has to be renumbered by the insertion and
        // not merely assigned at the end of the list.
        EXPECT_EQ(added[1]->GetZOrder(), c.expectedFirst + 1);

        // The id is read after the run, when the object must have a real one. Redo has to bring
        // the object back under the same id, so that anything that refers to it by id still finds
        // it.
        const quint32 id = added[0]->GetID();
        EXPECT_NE(id, CBaseDo::kNoId);
        command->Undo();
        EXPECT_EQ(Layer0(), objects);
        command->Redo();
        EXPECT_EQ(layer->GetObject(c.expectedFirst), added[0]);
        EXPECT_EQ(added[0]->GetID(), id) << "ids are kept";
        // Takes the two objects out again; without this the next case would start with six objects
        // and its count of 6 would fail.
        command->Undo();
    }
}

TEST_F(ObjectCommandsTest, InsertAnnouncesAndUndoRemovesBetweenFourAndFive)
{
    CPtr<CCmdObjectInsert> command = Insert(-1, {MakeObject(7)});
    command->BaseDo(nullptr);
    EXPECT_EQ(listener.Codes({38, 39}), "3 30/16");
    // Drops the codes of the insertion, so that the next comparison sees those of the undo alone.
    listener.heard.clear();
    command->Undo();
    EXPECT_EQ(listener.Codes({38, 39}), "4 5");
}

TEST_F(ObjectCommandsTest, InsertIntoAGroupAndWebObjectsToTheWebLayer)
{
    CPtr<CGroupDo> group = MakeGroup({MakeObject(1), MakeObject(2)});
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    CPtr<CBaseDo> child = MakeObject(3);
    // Index 1 is a place inside the group: the child lands between the two it already has,
    // although the layer itself holds five objects at this point.
    CPtr<CCmdObjectInsert> command = Insert(1, {child}, group.get());
    command->BaseDo(nullptr);
    EXPECT_EQ(group->GetChild(1), child);
    EXPECT_EQ(child->GetParent(), CPtr<CBaseDo>(group.get()));
    command->Undo();
    EXPECT_EQ(group->GetCount(), 2);
    // Undo must clear the parent as well as the group's list, or the child would go on pointing at
    // a group that no longer holds it.
    EXPECT_EQ(child->GetParent(), nullptr);

    if (!spread->GetWebLayer())
        spread->SetWebLayer(MakePtr<CWebLayer>());
    CPtr<CBaseDo> web = MakePtr<WebObject>();
    // The helper passes the ordinary layer, yet the command must report the web layer. BaseDo is
    // not called here, so the switch has to be made before the command runs.
    CPtr<CCmdObjectInsert> webInsert = Insert(-1, {web});
    EXPECT_EQ(webInsert->GetLayer(), spread->GetWebLayer().get());
}

TEST_F(ObjectCommandsTest, InsertWithoutObjectsIsRefused)
{
    // Has to exist before BaseDo is called, so that the check failing inside the command is
    // recorded here.
    VerifyRecorder checks;
    CPtr<CCmdObjectInsert> command = Insert(-1, {});
    EXPECT_FALSE(command->BaseDo(nullptr));
    EXPECT_FALSE(checks.failures.empty());
    EXPECT_EQ(layer->GetObjectCount(), 4);
}

TEST_F(ObjectCommandsTest, DeleteUndoesExactly)
{
    // Taken while the objects are still on the layer: ids[0] belongs to objects[1] and ids[1] to
    // objects[3].
    const std::vector<quint32> ids = {objects[1]->GetID(), objects[3]->GetID()};
    // The objects are selected in the reverse of their list order, so the exact undo below cannot
    // depend on the selection being sorted. The local keeps the selection alive while the command
    // uses it.
    auto target = Select({objects[3], objects[1]});
    CPtr<CCmdDelete> command = MakePtr<CCmdDelete>();
    ASSERT_TRUE(command->BaseDo(Target(target.get())));
    EXPECT_EQ(Layer0(), (std::vector<CPtr<CBaseDo>>{objects[0], objects[2]}));
    EXPECT_EQ(objects[1]->GetLayer(), nullptr);
    // The whole sequence is compared, so a missing, additional or reordered broadcast fails here,
    // not just a missing notice.
    EXPECT_EQ(listener.Codes(), "6 4 5 43 7");

    listener.heard.clear();
    command->Undo();
    EXPECT_EQ(Layer0(), objects);
    EXPECT_EQ(objects[1]->GetLayer(), layer);
    EXPECT_EQ(objects[3]->GetZOrder(), 3);
    EXPECT_EQ(objects[1]->GetID(), ids[0]);
    EXPECT_EQ(objects[3]->GetID(), ids[1]);
    EXPECT_TRUE(listener.HasCode(Broadcast::ObjectsEditedHint));

    // A second round shows that the first undo left the command's records usable: redo must remove
    // the same two objects and another undo must put them back.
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
    // The group goes in at index 2, so the list becomes objects 0 and 1, the group, then objects 2
    // and 3: five entries.
    layer->InsertObject(CPtr<CBaseDo>(group.get()), 2, true);
    const auto before = Layer0();

    auto target = Select({a});
    CPtr<CCmdDelete> command = MakePtr<CCmdDelete>();
    command->BaseDo(Target(target.get()));
    // With one child left the group is dissolved. The survivor moves into index 2 and the group
    // leaves, so the count stays at five although an object was deleted.
    EXPECT_EQ(layer->GetObject(2), b) << "the survivor takes the group's place";
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(group->GetLayer(), nullptr);
    EXPECT_EQ(layer->GetObjectCount(), 5);

    command->Undo();
    EXPECT_EQ(Layer0(), before);
    // The count is asserted before the children are read by index, and the order matters too: a
    // must come back below b.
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
    // The group sat at index 4 above the four original objects. Deleting its one child must take
    // the group along, which leaves exactly the original list.
    EXPECT_EQ(Layer0(), objects);
    command->Undo();
    // The comparison is by pointer: undo has to bring back the very same group with its child, not
    // a new group that looks alike.
    EXPECT_EQ(layer->GetObject(4), CPtr<CBaseDo>(group.get()));
    EXPECT_EQ(group->GetChild(0), a);
}

TEST_F(ObjectCommandsTest, DeleteCloneHasNothingOfTheOriginal)
{
    auto target = Select({objects[0]});
    CPtr<CCmdDelete> command = MakePtr<CCmdDelete>();
    // The original is run before it is cloned, so that it has something a clone could wrongly take
    // over; a clone of an unused command would prove nothing.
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
    // Both rounds work on the same four objects, which is possible because each round ends with an
    // undo that restores the layer.
    for (bool select : {false, true}) {
        SCOPED_TRACE(select);
        CSelection& current = *doc.GetSelection();
        current.RemoveAll();
        current.AddObjects({objects[2], objects[1]});
        CPtr<CCmdObjectRemove> command = MakePtr<CCmdObjectRemove>(QStringLiteral("Replace"), select);
        EXPECT_EQ(command->GetDescription(255), QStringLiteral("Replace"));
        command->BaseDo(Target(&current));
        EXPECT_EQ(Layer0(), (std::vector<CPtr<CBaseDo>>{objects[0], objects[3]}));
        // Moves the selection to an object the command did not touch. After undo it is then plain
        // whether the command changed the selection or left it alone.
        current.SelectOnly(objects[0]);

        listener.heard.clear();
        command->Undo();
        EXPECT_EQ(Layer0(), objects);
        EXPECT_EQ(objects[2]->GetZOrder(), 2);
        if (select) {
            // With the flag set, two more codes come between 3 and 7, and the selection holds the
            // two restored objects in place of objects[0].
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
    // The original removes objects[0] and is not undone in this test, so the layer holds objects
    // 1, 2 and 3 when the clone runs.
    command->BaseDo(Target(first.get()));
    CPtr<OCCmd> copy = command->Clone();
    auto* clone = dynamic_cast<CCmdObjectRemove*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->GetRecords().empty());
    EXPECT_EQ(clone->GetDescription(255), QStringLiteral("Cut"));
    EXPECT_FALSE(clone->CanRepeat(nullptr));

    auto second = Select({objects[3]});
    // The clone takes its target from this call. It removes objects[3] and its undo returns that
    // one, while objects[0] stays away because the removal of it belongs to the original.
    clone->BaseDo(Target(second.get()));
    clone->Undo();
    EXPECT_EQ(Layer0(), (std::vector<CPtr<CBaseDo>>{objects[1], objects[2], objects[3]}))
        << "the clone's undo puts back only its own object";
}

TEST_F(ObjectCommandsTest, InsertedTextJoinsTheDocumentsTextRootAndLeavesItOnUndo)
{
    // Without a text root the later comparisons could succeed with null on both sides, so its
    // presence is settled first.
    ASSERT_TRUE(doc.GetTextRoot());
    auto art = MakePtr<CArtTextDo>();
    art->SetText(QStringLiteral("New"));
    auto group = MakePtr<CGroupDo>();
    auto framed = MakePtr<CFrameTextDo>(0);
    // The frame text sits one level down in a group, so the command must also reach text inside
    // containers, not just the objects it was handed.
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

namespace {

// The order a list must have, the insert and remove notices in the order they must come, and a check of both.
struct ExpectedLayers {
    std::vector<std::vector<CBaseDo*>> lists;
    std::vector<std::string> notices;
};

// Gives bare pointers for comparing identity and order. They own nothing, so they are good only
// while something else holds the objects; in the table test the vector all does.
std::vector<CBaseDo*> RawList(const CLayer& layer)
{
    std::vector<CBaseDo*> out;
    for (const CPtr<CBaseDo>& object : layer.GetObjects())
        out.push_back(object.get());
    return out;
}

// Checks that list, z-order and layer pointer of each object agree. The second argument needs a
// list for each layer, since it is indexed without a check.
void ExpectLayersAre(const std::vector<CPtr<CLayer>>& layers, const std::vector<std::vector<CBaseDo*>>& lists)
{
    for (size_t l = 0; l < layers.size(); ++l) {
        SCOPED_TRACE(l);
        // An ASSERT in a helper returns from the helper, not from the test: a wrong list skips the
        // z-order checks and the remaining layers, and the calling test goes on.
        ASSERT_EQ(RawList(*layers[l]), lists[l]);
        for (int i = 0; i < layers[l]->GetObjectCount(); ++i) {
            EXPECT_EQ(layers[l]->GetObject(i)->GetZOrder(), i);
            EXPECT_EQ(layers[l]->GetObject(i)->GetLayer(), layers[l]);
        }
    }
}

} // namespace

TEST_F(ObjectCommandsTest, PastingManyAndDeletingAScatteredSetKeepEveryOrderThroughUndoAndRedo)
{
    struct Case {
        const char* name;
        int index;                  // where the paste goes (-1: on top)
        int pasted;
        std::vector<int> deleted;   // list indexes in the first layer after the paste
        // Counts just the five loose objects of the second layer; the group below them at list
        // index 0 is left out. Like deleted, it must ascend, since the expected notices are built
        // in this order.
        std::vector<int> deletedOnSecond;
        bool groupChild;            // also the middle child of a group at the bottom of the second layer
    };
    // In the second case nine objects go in at 0, making 29: deleted indexes 0 to 2 are pasted
    // ones, while 10 and 24 are the original objects 1 and 15. The third case makes 50 and takes
    // objects from below, within and above the pasted block.
    const Case kCases[] = {
        {"on top", -1, 12, {0, 3, 4, 15, 19}, {}, false},
        {"at the bottom", 0, 9, {0, 1, 2, 10, 24}, {2}, false},
        {"in the middle", 10, 30, {9, 10, 11, 25, 39, 49}, {1, 4}, true},
        {"past the end", 99, 5, {24}, {1, 2, 3}, true},
        {"everything pasted", 10, 8, {10, 11, 12, 13, 14, 15, 16, 17}, {}, false},
        {"every other object", 5, 20, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38}, {},
         false},
    };
    std::vector<std::string> heard;
    // Names an object by its index in all. One that is not there gets the size of the vector as
    // its name, so a stray object shows up as a wrong notice.
    const auto nameOf = [](const std::vector<CPtr<CBaseDo>>& all, const CBaseDo* object) {
        const auto it = std::find(all.begin(), all.end(), object);
        return std::to_string(it - all.begin());
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh document each time: the first layer holds 20 objects, the second 5 and a group of three.
        CVantilDoc project;
        CPtr<CSpread> page = MakePtr<CSpread>();
        project.InsertSpread(0, page);
        page->SetDocument(&project);
        page->AddLayer(MakePtr<CLayer>(QStringLiteral("Layer 2")), false);
        page->AttachLayers();
        page->SetCurrentLayer(0, false);
        const std::vector<CPtr<CLayer>> layers = {page->GetLayer(0), page->GetLayer(1)};
        std::vector<CPtr<CBaseDo>> all;   // every object, its index its name in the notices
        // The names follow the order of the calls: 0 to 19 for the first layer, 20 to 22 for the
        // group's children, 23 for the group, 24 to 28 for the loose objects, and pasted ones from
        // 29 on.
        const auto make = [&all](int x) {
            all.push_back(MakeObject(x + 1));
            return all.back();
        };
        for (int i = 0; i < 20; ++i)
            layers[0]->AddObject(make(i));
        std::vector<CPtr<CBaseDo>> children = {make(100), make(101), make(102)};
        CPtr<CGroupDo> group = MakeGroup(children);
        all.push_back(CPtr<CBaseDo>(group.get()));
        layers[1]->AddObject(all.back());
        for (int i = 0; i < 5; ++i)
            layers[1]->AddObject(make(200 + i));
        std::vector<CPtr<CBaseDo>> pasted;
        for (int i = 0; i < c.pasted; ++i)
            pasted.push_back(make(300 + i));
        // The handlers are connected after the document is filled, so building it adds no notices.
        const auto inserted = project.ObjectInserted().connect(
            [&](const CPtr<CBaseDo>& o) { heard.push_back("+" + nameOf(all, o.get())); });
        const auto removed = project.ObjectRemoved().connect(
            [&](const CPtr<CBaseDo>& o) { heard.push_back("-" + nameOf(all, o.get())); });

        // The model: the lists as plain vectors, the notices as the objects come and go one by one.
        std::vector<std::vector<CBaseDo*>> model = {RawList(*layers[0]), RawList(*layers[1])};
        const std::vector<std::vector<CBaseDo*>> start = model;
        // Both -1 and 99 become 20, the end of the first layer. The command itself gets the raw
        // index and must reach the same place on its own.
        const int at = c.index < 0 || c.index > 20 ? 20 : c.index;
        std::vector<CBaseDo*> pastedRaw;
        for (const CPtr<CBaseDo>& o : pasted)
            pastedRaw.push_back(o.get());
        model[0].insert(model[0].begin() + at, pastedRaw.begin(), pastedRaw.end());
        const std::vector<std::vector<CBaseDo*>> afterPaste = model;
        std::vector<std::string> pasteNotices, unpasteNotices;
        // Pasting is announced last object first and its undo first object first. With five pasted
        // objects, named 29 to 33, that is +33 down to +29 and then -29 up to -33.
        for (auto it = pasted.rbegin(); it != pasted.rend(); ++it)
            pasteNotices.push_back("+" + nameOf(all, it->get()));
        for (const CPtr<CBaseDo>& o : pasted)
            unpasteNotices.push_back("-" + nameOf(all, o.get()));

        auto paste = MakePtr<CCmdObjectInsert>(&project, page.get(), layers[0].get(), nullptr, c.index, 0,
                                               QStringLiteral("Paste"));
        paste->AddObjects(pasted);
        heard.clear();
        ASSERT_TRUE(paste->BaseDo(nullptr));
        ExpectLayersAre(layers, afterPaste);
        EXPECT_EQ(heard, pasteNotices);

        heard.clear();
        paste->Undo();
        ExpectLayersAre(layers, start);
        EXPECT_EQ(heard, unpasteNotices);
        for (const CPtr<CBaseDo>& o : pasted) {
            EXPECT_EQ(o->GetLayer(), nullptr);
            EXPECT_EQ(o->GetZOrder(), -1);
        }
        heard.clear();
        paste->Redo();
        ExpectLayersAre(layers, afterPaste);
        EXPECT_EQ(heard, pasteNotices);

        // The deleted set, handed over top first; the removal goes bottom up, the first layer first, a child
        // by its index in the group (below the second layer objects taken here).
        std::vector<CPtr<CBaseDo>> doomed;
        std::vector<std::string> deleteNotices;
        for (int i : c.deleted) {
            // The redo has just put the pasted objects back, so the table's indexes can be looked
            // up in the live layer.
            doomed.push_back(layers[0]->GetObject(i));
            deleteNotices.push_back("-" + nameOf(all, doomed.back().get()));
        }
        if (c.groupChild) {
            // The child has index 1 in its group. The cases that take it start deletedOnSecond at
            // 1, which is list index 2, so the child goes first; an entry of 0 would tie with it.
            doomed.push_back(children[1]);
            deleteNotices.push_back("-" + nameOf(all, children[1].get()));
        }
        for (int i : c.deletedOnSecond) {
            doomed.push_back(layers[1]->GetObject(i + 1));
            deleteNotices.push_back("-" + nameOf(all, doomed.back().get()));
        }
        for (size_t l = 0; l < model.size(); ++l) {
            // The group stays in the model even when its middle child is deleted, because two
            // children remain and it is not dissolved.
            std::erase_if(model[l], [&](CBaseDo* o) { return std::find(doomed.begin(), doomed.end(), o) != doomed.end(); });
        }
        const std::vector<std::vector<CBaseDo*>> afterDelete = model;
        // The expected notices were built bottom up, but the selection gets the objects the other
        // way round, so the command has to find the removal order itself.
        std::reverse(doomed.begin(), doomed.end());
        auto target = std::make_unique<CSelection>(&project);
        for (const CPtr<CBaseDo>& o : doomed)
            target->Add(o);
        CPtr<CCmdDelete> erase = MakePtr<CCmdDelete>();
        heard.clear();
        ASSERT_TRUE(erase->BaseDo(Target(target.get())));
        ExpectLayersAre(layers, afterDelete);
        EXPECT_EQ(heard, deleteNotices);
        for (const CPtr<CBaseDo>& o : doomed) {
            EXPECT_EQ(o->GetLayer(), nullptr);
            EXPECT_EQ(o->GetZOrder(), -1);
        }
        EXPECT_EQ(group->GetCount(), c.groupChild ? 2 : 3);

        erase->Undo();
        ExpectLayersAre(layers, afterPaste);
        ASSERT_EQ(group->GetCount(), 3);
        EXPECT_EQ(group->GetChild(1), children[1]);
        heard.clear();
        erase->Redo();
        ExpectLayersAre(layers, afterDelete);
        EXPECT_EQ(heard, deleteNotices);
        // Steps are undone in the reverse of the order they were made: the deleted objects must be
        // back on the layer before the paste can take its own away.
        erase->Undo();
        paste->Undo();
        ExpectLayersAre(layers, start);
        heard.clear();
    }
}

// The copies a Ctrl-turn makes of two objects and the connector between them are objects of their own: each has
// an "ID" and an "AnimationID" no other object has, and the copied connector joins the copies.
TEST_F(ObjectCommandsTest, DuplicatesHaveIdsOfTheirOwnAndTheirConnectorJoinsThem)
{
    const CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
    connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Straight, connector.get()), false);
    connector->SetConnection(0, objects[0].get(), -1);
    connector->SetConnection(1, objects[1].get(), -1);
    layer->AddObject(CPtr<CBaseDo>(connector.get()));
    const std::vector<CPtr<CBaseDo>> originals{objects[0], objects[1], CPtr<CBaseDo>(connector.get())};
    CSelection& selection = *doc.GetSelection();
    // The selection order is fixed as first object, second object, connector, since the copies are
    // looked up below by the same positions.
    for (const CPtr<CBaseDo>& object : originals)
        selection.AddObjectOnSpread(object, 0);

    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDuplicateSelection>(&doc, 0, QStringLiteral("Rotate")))));
    // After the command the document's selection holds the copies and no longer the originals,
    // which is how the test gets hold of them.
    const std::vector<CPtr<CBaseDo>> copies = selection.GetObjects();
    ASSERT_EQ(copies.size(), 3u);
    for (const CPtr<CBaseDo>& copy : copies) {
        for (const CPtr<CBaseDo>& other : layer->GetObjects()) {
            // An object would equal itself. The other entries include the originals and the other
            // copies, so two copies sharing an id fail as well.
            if (other == copy)
                continue;
            EXPECT_NE(copy->GetID(), other->GetID());
            EXPECT_NE(copy->GetAnimationID(), other->GetAnimationID());
        }
    }
    const CConnectorDo* copied = AsConnectorDo(copies[2].get());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->GetEndObject(0), copies[0]);
    EXPECT_EQ(copied->GetEndObject(1), copies[1]);
    EXPECT_EQ(connector->GetEndObject(0), objects[0]) << "the original keeps its ends";
}
