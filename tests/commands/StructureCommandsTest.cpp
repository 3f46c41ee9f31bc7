// Container, layer, spread and freeze commands: what each leaves in the tree, and that undo puts it back.
#include "CommandTestSupport.h"

#include "commands/CmdEmptyContainer.h"
#include "commands/CmdFillContainer.h"
#include "commands/CmdFreeze.h"
#include "commands/CmdMergeLayer.h"
#include "commands/CmdMoveObjects.h"
#include "commands/CmdMoveSpread.h"
#include "commands/CmdObjectNameChange.h"
#include "commands/CmdRemoveLayer.h"
#include "commands/CmdSetBackgroundSpread.h"
#include "commands/CmdSpreadPropertiesChange.h"
#include "commands/CmdUngroupAll.h"
#include "commands/FitTransform.h"
#include "commands/InsertLayerCommand.h"
#include "commands/ObjectVisibilityCommand.h"
#include "commands/VCollectObservers.h"
#include "document/VantilCmdStack.h"
#include "platform/geom/O2DPolyCurve.h"
#include "objects/AnimationRun.h"
#include "render/PagesEditHint.h"

using namespace CommandTest;

namespace {

// Runs the commands through the document's own command stack and compares the tree after the do
// step, after undo and, in many tests, after redo. A test builds a spread, fills its layers, keeps
// pointers or the document's text as the "before" state, then goes through Do, Undo and Redo.
// Comparing pointers proves that the same objects came back, not equal copies. Where notifications
// matter, the inherited listener's record is cleared just before the step under test, because
// building the tree may add entries of its own. The transform and collector tests call their
// subject directly, without the stack.
class StructureCommands : public DocFixture {
protected:
    // The target stays null for commands that were given their layers, objects or spreads
    // beforehand; grouping and ungrouping commands get the selection to work on through it.
    bool Do(const CPtr<OCCmd>& command, CSelection* target = nullptr) { return doc.DoCommand(command, target); }
    bool Undo() { return doc.GetCmdStack()->Undo(); }
    bool Redo() { return doc.GetCmdStack()->Redo(); }
    // A 2000-unit square at x on the layer.
    CPtr<CBaseDo> Square(CLayer& layer, int x)
    {
        // The outline has a real area, which the freeze test needs to get a picture drawn. Squares
        // placed at 0 and 3000 do not touch: the first ends at 2000, which leaves a gap of 1000.
        O2DPolyCurve curves;
        curves.AddRect(CRect(x, 0, x + 2000, 2000));
        const CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curves);
        layer.AddObject(object);
        return object;
    }
    // Names come in index order, bottom layer first. They allow a comparison where pointers cannot
    // match, as with the layer copies in the frames of a keyframe animation or the layers that
    // replace a deleted one.
    std::vector<QString> LayerNames(const CSpread& spread) const
    {
        std::vector<QString> names;
        for (const CPtr<CLayer>& layer : spread.GetLayers())
            names.push_back(layer->GetName());
        return names;
    }
};

} // namespace

// ---- Fit transform ----

TEST(FitRectTransform, CoversOrFitsAboutTheDestinationCentreAndKeepsAZeroSourceInPlace)
{
    struct Case {
        const char* name;
        CRect source;
        CRect destination;
        bool cover;
        double scale;
        double dx;   // where the source's left edge lands
    };
    // In the first row the factors are 200/100 = 2 and 200/50 = 4. Cover takes 4, so the source
    // becomes 400 wide and, centred on x = 100, starts at -100. Fit takes 2, becomes 200 wide and
    // starts at 0. The third row moves the centre from 60 to 550, so the left edge goes from 10 to
    // 500. The last three rows have a side of zero and expect scale 1 with the left edge unmoved;
    // centring the last one on 40 would have given -10.
    const Case cases[] = {
        {"cover takes the larger factor", CRect(0, 0, 100, 50), CRect(0, 0, 200, 200), true, 4.0, -100},
        {"fit takes the smaller factor", CRect(0, 0, 100, 50), CRect(0, 0, 200, 200), false, 2.0, 0},
        {"same size only moves", CRect(10, 10, 110, 60), CRect(500, 500, 600, 550), true, 1.0, 500},
        {"zero-width source", CRect(10, 0, 10, 50), CRect(0, 0, 200, 200), true, 1.0, 10},
        {"zero-height source", CRect(0, 5, 100, 5), CRect(0, 0, 200, 200), false, 1.0, 0},
        {"zero-size destination", CRect(0, 0, 100, 50), CRect(40, 40, 40, 40), true, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const O2DLtGeneral t = FitRectTransform(c.source, c.destination, c.cover);
        EXPECT_DOUBLE_EQ(t.GetM11(), c.scale);
        EXPECT_DOUBLE_EQ(t.GetM22(), c.scale);
        // Maps the left edge by hand, as scale times left plus the horizontal offset. For the row
        // that just moves this is 1 * 10 + 490 = 500.
        EXPECT_DOUBLE_EQ(t.GetM11() * c.source.left + t.GetM13(), c.dx);
    }
}

// ---- Containers ----

TEST_F(StructureCommands, UngroupPutsTheChildrenAtTheGroupsPlaceAndLeavesOtherObjectsAlone)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const auto before = Fill(layer, 2);
    const std::vector<CPtr<CBaseDo>> children = {MakeObject(10), MakeObject(20), MakeObject(30)};
    const CPtr<CGroupDo> group = MakeGroup(children);
    // The group goes between the two plain objects, so that both sides of the insertion point are
    // checked when it is taken apart.
    layer.InsertObject(CPtr<CBaseDo>(group.get()), 1, true);
    // The plain object before[1] is selected along with the group. It holds no children to
    // release, so the command has to pass over it and leave it in the layer.
    const auto selection = Select({CPtr<CBaseDo>(group.get()), before[1]});

    ASSERT_TRUE(Do(MakePtr<CCmdEmptyContainer>(&doc, QString()), selection.get()));
    // The children take over index 1 in their own order and fill 1 to 3, which pushes before[1]
    // from index 2 to 4.
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{before[0], children[0], children[1], children[2], before[1]}));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{before[0], CPtr<CBaseDo>(group.get()), before[1]}));
    // Undo has to refill the very group that was emptied. Checking the layer alone would miss a
    // group that came back without its children.
    EXPECT_EQ(group->GetObjects(), children);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(layer.GetObjectCount(), 5);
}

TEST_F(StructureCommands, GroupGoesWhereTheFirstObjectWasEvenPastTheObjectsThatLeft)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const auto objects = Fill(layer, 4);
    // The first selected object is the last of the layer: its index lies past the list once all have left.
    const auto selection = Select({objects[3], objects[1], objects[2]});
    // The group starts out empty and belongs to no layer; the command both fills it and places it.
    const CPtr<CContainerDo> group = MakePtr<CGroupDo>();

    ASSERT_TRUE(Do(MakePtr<CCmdFillContainer>(group, &doc), selection.get()));
    // The first selected object stood at index 3, but once three of four objects have left, the
    // list holds one. The index has to be cut back to 1, which puts the group right above the
    // remaining object.
    ASSERT_EQ(layer.GetObjectCount(), 2);
    EXPECT_EQ(layer.GetObject(1), CPtr<CBaseDo>(group.get()));
    // Children follow the order of the selection (3, 1, 2), not their former stacking order in the
    // layer.
    EXPECT_EQ(group->GetObjects(), (std::vector<CPtr<CBaseDo>>{objects[3], objects[1], objects[2]}));
    // This is the document's live selection, not the one handed to the command. Afterwards it
    // holds the new group in place of the objects now inside it.
    EXPECT_EQ(doc.GetSelection()->GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(group.get())}));
    // A second command around the same group is made just to read its text. It is never run, so
    // the undo stack and the tree stay as they are for the steps below.
    EXPECT_EQ(MakePtr<CCmdFillContainer>(group, &doc)->GetDescription(255), QStringLiteral("Group"));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(layer.GetObjects(), objects);
    // Undo empties the group object itself. Children left behind in it would be listed in two
    // places, and redo would start from a group that is already full.
    EXPECT_EQ(group->GetCount(), 0);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(group->GetCount(), 3);
}

TEST_F(StructureCommands, UngroupAllFlattensNestedGroupsInOrderAndUndoRebuildsThem)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const auto below = Fill(layer, 1);
    const std::vector<CPtr<CBaseDo>> inner = {MakeObject(1), MakeObject(2)};
    const CPtr<CGroupDo> nested = MakeGroup(inner);
    const CPtr<CBaseDo> shape = MakeObject(3);
    // Two levels: outer holds nested and shape, nested holds the two inner objects. Flattening has
    // to go down into nested and still keep shape above the objects that came from it.
    const CPtr<CGroupDo> outer = MakeGroup({CPtr<CBaseDo>(nested.get()), shape});
    layer.AddObject(CPtr<CBaseDo>(outer.get()));
    const auto selection = Select({CPtr<CBaseDo>(outer.get())});
    const QString before = DocumentText(doc);

    ASSERT_TRUE(Do(MakePtr<CCmdUngroupAll>(), selection.get()));
    EXPECT_EQ(layer.GetObjects(), (std::vector<CPtr<CBaseDo>>{below[0], inner[0], inner[1], shape}));
    // The three freed objects are selected; the object below, which was never part of a group, is
    // not.
    EXPECT_EQ(doc.GetSelection()->GetCount(), 3);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(DocumentText(doc), before);
    // Beyond equal document text, the rebuilt tree has to use the same group objects, with the
    // parent link of the inner group set again.
    EXPECT_EQ(nested->GetParent(), CPtr<CBaseDo>(outer.get()));
    EXPECT_EQ(outer->GetObjects(), (std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(nested.get()), shape}));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(layer.GetObjectCount(), 4);
}

// ---- Layers ----

TEST_F(StructureCommands, DeletingTheOnlyLayerLeavesLayerOneAndBackgroundUntilUndo)
{
    const CPtr<CSpread> spread = AddSpread();
    // Takes layers off the top until one is left, so that the removal below hits the case where
    // the spread would end up with no layer at all.
    while (spread->GetLayerCount() > 1)
        spread->RemoveLayer(spread->GetLayerCount() - 1, false);
    const CPtr<CLayer> only = spread->GetLayer(0);
    Fill(*only, 2);
    CPtr<CCmdRemoveLayer> remove = MakePtr<CCmdRemoveLayer>(spread, &doc);
    remove->AddLayer(only);
    // A null layer may be added and has to count for nothing: the results below are those of
    // deleting one layer, and the description stays singular.
    remove->AddLayer(nullptr);

    listener.heard.clear();
    ASSERT_TRUE(Do(CPtr<OCCmd>(remove.get())));
    EXPECT_EQ(LayerNames(*spread), (std::vector<QString>{QStringLiteral("Layer 1"), QStringLiteral("Background")}));
    std::vector<int> layerFlags;
    for (const Heard& heard : listener.heard) {
        if (heard.code == 10)
            layerFlags.push_back(heard.layerFlags);
    }
    // Two notices are expected, in this order: first the one for the added layers, then a single
    // one that joins removal with the kInserted flag. A listener that relies on the order would be
    // misled by a swap.
    EXPECT_EQ(layerFlags, (std::vector<int>{CLayersEditHint::kAdded, CLayersEditHint::kRemoved | CLayersEditHint::kInserted}));
    EXPECT_EQ(remove->GetDescription(255), QStringLiteral("Delete Layer"));
    ASSERT_TRUE(Undo());
    // Both replacement layers have to leave again, and the deleted layer returns as the same
    // object with its two objects still in it.
    ASSERT_EQ(spread->GetLayerCount(), 1);
    EXPECT_EQ(spread->GetLayer(0), only);
    EXPECT_EQ(only->GetObjectCount(), 2);
}

TEST_F(StructureCommands, DeletedObjectsInAndOutOfGroupsComeBackAtTheirPlaces)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const auto objects = Fill(layer, 3);
    const std::vector<CPtr<CBaseDo>> children = {MakeObject(5), MakeObject(6), MakeObject(7)};
    const CPtr<CGroupDo> group = MakeGroup(children);
    layer.AddObject(CPtr<CBaseDo>(group.get()));
    const QString before = DocumentText(doc);
    CPtr<CCmdRemoveLayer> remove = MakePtr<CCmdRemoveLayer>(spread, &doc);
    // One target sits inside a group and the other directly on the layer. A single command has to
    // remember a different kind of parent, and an index in it, for each of the two.
    remove->AddObject(children[1]);
    remove->AddObject(objects[1]);

    ASSERT_TRUE(Do(CPtr<OCCmd>(remove.get())));
    EXPECT_EQ(group->GetCount(), 2);
    // The layer held three objects plus the group, so removing one directly leaves three. The
    // child taken from the group does not change this count.
    EXPECT_EQ(layer.GetObjectCount(), 3);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(DocumentText(doc), before);
    EXPECT_EQ(group->GetObjects(), children);
}

TEST_F(StructureCommands, MergingLayersKeepsTheirStackingAndUndoPutsEveryLayerBack)
{
    const CPtr<CSpread> spread = AddSpread(2);
    const std::vector<CPtr<CLayer>> layers = spread->GetLayers();
    ASSERT_EQ(layers.size(), 4u);
    std::vector<std::vector<CPtr<CBaseDo>>> contents;
    for (const CPtr<CLayer>& layer : layers)
        contents.push_back(Fill(*layer, 2));
    const QString before = DocumentText(doc);
    CPtr<CCmdMergeLayer> merge = MakePtr<CCmdMergeLayer>(spread, &doc);
    // Layers are added as 3, 1, 2 on purpose: the result must depend on their place in the spread,
    // not on the order of these calls.
    for (const int i : {3, 1, 2})
        merge->AddLayer(layers[static_cast<size_t>(i)]);

    ASSERT_TRUE(Do(CPtr<OCCmd>(merge.get())));
    EXPECT_EQ(spread->GetLayers(), (std::vector<CPtr<CLayer>>{layers[0], layers[1]}));
    // The lowest of the merged layers survives and takes in the contents of the others from bottom
    // to top, so what was drawn above stays above. With two objects per layer this makes six.
    EXPECT_EQ(layers[1]->GetObjects(), (std::vector<CPtr<CBaseDo>>{contents[1][0], contents[1][1], contents[2][0],
                                                                   contents[2][1], contents[3][0], contents[3][1]}));
    EXPECT_EQ(spread->GetCurrentLayer(), layers[1].get());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(spread->GetLayers(), layers);
    EXPECT_EQ(DocumentText(doc), before);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(layers[1]->GetObjectCount(), 6);
}

TEST_F(StructureCommands, MovingObjectsCountsTheirOwnPlaceAndRefusesWithoutDestination)
{
    const CPtr<CSpread> spread = AddSpread(1);
    CLayer& layer = *spread->GetLayer(0);
    const auto objects = Fill(layer, 6);
    CPtr<CCmdMoveObjects> move = MakePtr<CCmdMoveObjects>(&doc);
    // The index refers to the list as it is before the move. Taking objects[2] out turns the order
    // into 0, 1, 3, 4, 5, so target 5 becomes 4 and the result is 0, 1, 3, 4, 2, 5: the object
    // ends up directly below objects[5].
    move->SetTargetLayer(spread->GetLayer(0), 5);
    move->AddObject(objects[2]);
    ASSERT_TRUE(Do(CPtr<OCCmd>(move.get())));
    // Its own removal lowers the index by one.
    EXPECT_EQ(layer.GetObject(4), objects[2]);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(layer.GetObjects(), objects);

    // No target layer or container is set here. The command has to fail before it takes the object
    // out, and a failed command must not add an undo step.
    CPtr<CCmdMoveObjects> nowhere = MakePtr<CCmdMoveObjects>(&doc);
    nowhere->AddObject(objects[0]);
    const int steps = doc.GetCmdStack()->UndoSize();
    EXPECT_FALSE(Do(CPtr<OCCmd>(nowhere.get())));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps);
}

TEST_F(StructureCommands, MovingAnObjectIntoAGroupTakesItOutOfItsLayer)
{
    const CPtr<CSpread> spread = AddSpread(1);
    const auto objects = Fill(*spread->GetLayer(1), 1);
    const CPtr<CGroupDo> group = MakeGroup({MakeObject(1), MakeObject(2)});
    spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(group.get()));
    CPtr<CCmdMoveObjects> move = MakePtr<CCmdMoveObjects>(&doc);
    // Index 1 lies between the two children, so the check below tells insertion at a place from
    // plain appending. The moved object comes from another layer, which means its parent link and
    // its old layer both have to be updated.
    move->SetTargetContainer(CPtr<CBaseDo>(group.get()), 1);
    move->AddObject(objects[0]);
    ASSERT_TRUE(Do(CPtr<OCCmd>(move.get())));
    EXPECT_EQ(group->GetChild(1), objects[0]);
    EXPECT_EQ(objects[0]->GetParent(), CPtr<CBaseDo>(group.get()));
    EXPECT_TRUE(spread->GetLayer(1)->IsEmpty());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(group->GetCount(), 2);
    EXPECT_EQ(spread->GetLayer(1)->GetObject(0), objects[0]);
}

TEST_F(StructureCommands, InsertedLayerGoesOnTopAsCurrentAndLeavesOnUndo)
{
    const CPtr<CSpread> spread = AddSpread(1);
    // Read before the insertion, because the old count is the index that a layer placed on top
    // receives.
    const int count = spread->GetLayerCount();
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Guides"));
    ASSERT_TRUE(Do(MakePtr<InsertLayerCommand>(layer, spread.get())));
    EXPECT_EQ(spread->GetLayer(count), layer);
    EXPECT_EQ(spread->GetCurrentLayer(), layer.get());
    EXPECT_EQ(layer->GetSpread(), spread.get());
    EXPECT_TRUE(listener.HasCode(10));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(spread->GetLayerCount(), count);
    // The current layer was the inserted one, so undo has to point the index at a layer that still
    // exists, here the bottom one.
    EXPECT_EQ(spread->GetCurrentLayerIndex(), 0);
}

// Inserting a layer, and undoing and redoing it, tells the listeners that the current layer changed with it.
TEST_F(StructureCommands, InsertingALayerSaysTheCurrentLayerChangedToo)
{
    const CPtr<CSpread> spread = AddSpread(1);
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Guides"));
    // Reads the layer notices and empties the record in one go, so each call returns what was
    // heard since the call before. That keeps the do, undo and redo steps apart.
    const auto layerFlags = [&] {
        std::vector<int> flags;
        for (const Heard& heard : listener.heard)
            if (heard.code == 10)
                flags.push_back(heard.layerFlags);
        listener.heard.clear();
        return flags;
    };
    // The flags are joined with a bitwise or because one notice has to carry both facts. The
    // one-element lists below would fail if the command sent two separate notices.
    const int added = CLayersEditHint::kAdded | CLayersEditHint::kInserted;
    const int removed = CLayersEditHint::kRemoved | CLayersEditHint::kInserted;
    listener.heard.clear();
    ASSERT_TRUE(Do(MakePtr<InsertLayerCommand>(layer, spread.get())));
    EXPECT_EQ(layerFlags(), std::vector<int>{added});
    ASSERT_TRUE(Undo());
    EXPECT_EQ(layerFlags(), std::vector<int>{removed});
    ASSERT_TRUE(Redo());
    EXPECT_EQ(layerFlags(), std::vector<int>{added});
}

TEST_F(StructureCommands, AKeyframeAnimationTakesTheNewLayerInEveryFrameAtOnePlace)
{
    doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    const CPtr<CSpread> first = AddSpread(2), second = AddSpread(2), third = AddSpread(2);
    const int count = first->GetLayerCount();
    const std::vector<QString> before = LayerNames(*first);
    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Sky"));
    // The layer is given to the middle frame, at index 1. This shows that frames before and after
    // it are served as well, and that an index other than the top is kept in all three.
    ASSERT_TRUE(Do(MakePtr<InsertLayerCommand>(layer, second.get(), 1)));
    EXPECT_EQ(second->GetLayer(1), layer);
    for (const CPtr<CSpread>& frame : {first, second, third}) {
        ASSERT_EQ(frame->GetLayerCount(), count + 1);
        EXPECT_EQ(frame->GetLayer(1)->GetName(), QStringLiteral("Sky"));
        // The back link must name the frame that holds the layer. A layer shared between frames
        // could satisfy this for just one of them.
        EXPECT_EQ(frame->GetLayer(1)->GetSpread(), frame.get());
        EXPECT_EQ(frame->GetCurrentLayerIndex(), 1);
    }
    EXPECT_NE(first->GetLayer(1), layer);   // a copy of its own
    ASSERT_TRUE(Undo());
    for (const CPtr<CSpread>& frame : {first, second, third})
        EXPECT_EQ(LayerNames(*frame), before);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(third->GetLayer(1)->GetName(), QStringLiteral("Sky"));
}

TEST_F(StructureCommands, HidingTakesTheObjectsOutOfTheSelectionAndUndoShowsOnlyThoseItHid)
{
    const CPtr<CSpread> spread = AddSpread(1);
    CLayer& layer = *spread->GetLayer(0);
    const CPtr<CBaseDo> a = Square(layer, 0), b = Square(layer, 3000), c = Square(layer, 6000), d = Square(layer, 9000);
    // This object is hidden before the command runs. Undo must leave it hidden, so the command has
    // to remember which objects it changed itself and not simply show all it was given.
    c->SetFlag(CBaseDo::kFlagHidden, true);
    CSelection* selection = doc.GetSelection();
    for (const CPtr<CBaseDo>& object : {a, b, c, d})
        selection->AddObject(object, spread.get());
    // Copying the live selection and emptying the copy gives a second, independent selection. The
    // document's own one still holds all four objects, so the test can see which of them the
    // command takes out.
    CSelection chosen(*selection);
    chosen.RemoveAll();
    for (const CPtr<CBaseDo>& object : {a, b, c})
        chosen.AddObject(object, spread.get());
    ASSERT_TRUE(Do(MakePtr<ObjectVisibilityCommand>(false, chosen)));
    EXPECT_TRUE(a->HasFlag(CBaseDo::kFlagHidden));
    EXPECT_TRUE(b->HasFlag(CBaseDo::kFlagHidden));
    // The object that was already hidden leaves the selection too; the one that was not handed to
    // the command stays.
    EXPECT_EQ(selection->GetObjects(), (std::vector<CPtr<CBaseDo>>{d}));
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(a->HasFlag(CBaseDo::kFlagHidden));
    EXPECT_FALSE(b->HasFlag(CBaseDo::kFlagHidden));
    EXPECT_TRUE(c->HasFlag(CBaseDo::kFlagHidden));
    EXPECT_EQ(selection->GetObjects(), (std::vector<CPtr<CBaseDo>>{d}));   // shown again, not selected again
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(a->HasFlag(CBaseDo::kFlagHidden));
}

TEST_F(StructureCommands, RenamingAnObjectOfARunRenamesTheRunAndUndoGivesTheOldNameBack)
{
    const CPtr<CSpread> spread = AddSpread();
    const auto objects = Fill(*spread->GetLayer(0), 2);
    objects[0]->SetNameWithType(QStringLiteral("Moon"));
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>();
    // Both objects point to one run, and it is through this shared run that renaming the first
    // reaches the second.
    objects[0]->SetAnimationRun(run);
    objects[1]->SetAnimationRun(run);
    const QString old = objects[0]->GetName();

    ASSERT_TRUE(Do(MakePtr<CCmdObjectNameChange>(objects[0], QStringLiteral("Sun"))));
    // The stored name is longer than the text given: the command adds a part in parentheses. The
    // test checks the beginning here and then that both objects carry the identical full name.
    EXPECT_TRUE(objects[0]->GetName().startsWith(QStringLiteral("Sun (")));
    EXPECT_EQ(objects[1]->GetName(), objects[0]->GetName());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(objects[0]->GetName(), old);
}

// ---- Freezing ----

TEST_F(StructureCommands, FreezingALayerIsUndoneWithItsOldResolutionAndClearsTheSelection)
{
    const CPtr<CSpread> spread = AddSpread();
    const CPtr<CLayer> layer = spread->GetLayer(0);
    const std::vector<CPtr<CBaseDo>> objects = {Square(*layer, 0), Square(*layer, 3000)};
    // A starting resolution different from the 150 asked for below, so that undo has a
    // distinguishable value to give back.
    layer->SetFreezeDPI(72);
    doc.GetSelection()->Add(objects[0]);
    CPtr<CCmdFreeze> freeze = MakePtr<CCmdFreeze>(true, spread, &doc);
    freeze->AddLayer(layer, 150);
    freeze->AddLayer(spread->GetLayer(0), -1);   // left out

    ASSERT_TRUE(Do(CPtr<OCCmd>(freeze.get())));
    EXPECT_TRUE(layer->GetFrozen());
    EXPECT_EQ(layer->GetFreezeDPI(), 150);
    EXPECT_NE(layer->GetFrozenBitmap(), nullptr) << "the objects are drawn into the frozen picture";
    EXPECT_FALSE(objects[0]->IsFrozen()) << "a layer freeze leaves its objects alone";
    EXPECT_TRUE(doc.GetSelection()->IsEmpty());
    EXPECT_EQ(freeze->GetDescription(255), QStringLiteral("Layer Freeze"));

    // The freeze emptied the selection, so an object is selected again before undo. Otherwise
    // nothing could show whether unfreezing clears it as well.
    doc.GetSelection()->Add(objects[1]);
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(layer->GetFrozen());
    EXPECT_EQ(layer->GetFrozenBitmap(), nullptr);
    EXPECT_EQ(layer->GetFreezeDPI(), 72);
    EXPECT_EQ(doc.GetSelection()->GetCount(), 1) << "unfreezing keeps the selection";
}

TEST_F(StructureCommands, ANewResolutionOfAFrozenLayerIsUndoneAndRedoneByFreezingAgain)
{
    const CPtr<CSpread> spread = AddSpread();
    const CPtr<CLayer> layer = spread->GetLayer(0);
    Fill(*layer, 1);
    layer->SetFreezeDPI(96);
    // The layer is already frozen at 96 when the command asks for 150, so the frozen state itself
    // does not change. Undo must therefore go back to a layer frozen at 96 and not thaw it.
    layer->Freeze();
    CPtr<CCmdFreeze> freeze = MakePtr<CCmdFreeze>(true, spread, &doc);
    freeze->AddLayer(layer, 150);

    ASSERT_TRUE(Do(CPtr<OCCmd>(freeze.get())));
    EXPECT_TRUE(freeze->ChangedResolutionOnly());
    EXPECT_EQ(layer->GetFreezeDPI(), 150);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(layer->GetFrozen());
    EXPECT_EQ(layer->GetFreezeDPI(), 96);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(layer->GetFreezeDPI(), 150);
}

TEST_F(StructureCommands, FreezingObjectsSkipsFrozenOnesAndUnfreezingIsUndoneByFreezing)
{
    const CPtr<CSpread> spread = AddSpread();
    const auto objects = Fill(*spread->GetLayer(0), 2);
    // Frozen beforehand at a resolution of its own. An object that is already frozen keeps its
    // 300, unlike a frozen layer, which takes the new resolution.
    objects[1]->FreezeAt(300);
    CPtr<CCmdFreeze> freeze = MakePtr<CCmdFreeze>(true, spread, &doc);
    freeze->AddObject(objects[0], 120);
    freeze->AddObject(objects[1], 120);
    ASSERT_TRUE(Do(CPtr<OCCmd>(freeze.get())));
    EXPECT_TRUE(objects[0]->IsFrozen());
    EXPECT_EQ(objects[0]->GetFreezeDPI(), 120);
    EXPECT_EQ(objects[1]->GetFreezeDPI(), 300) << "already frozen: skipped";

    // The first argument chooses the direction: false unfreezes. Undoing such a command has to
    // freeze the object again.
    CPtr<CCmdFreeze> thaw = MakePtr<CCmdFreeze>(false, spread, &doc);
    thaw->AddObject(objects[0], 120);
    ASSERT_TRUE(Do(CPtr<OCCmd>(thaw.get())));
    EXPECT_FALSE(objects[0]->IsFrozen());
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(objects[0]->IsFrozen());
}

// ---- Spreads ----

TEST_F(StructureCommands, MovingASpreadPastTheEndPutsItLastAndUndoSwapsTheHintBack)
{
    for (int i = 0; i < 3; ++i)
        AddSpread();
    const std::vector<CPtr<CSpread>> spreads = doc.GetSpreads();
    std::vector<std::pair<int, int>> moves;
    struct PageListener : IDocListener {
        int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
        {
            // Keeps the two spread numbers of page hints sent with code 26 and ignores other
            // updates, including payloads of another type, for which the cast yields null.
            if (const auto* hint = dynamic_cast<const CPagesEditHint*>(payload); code == 26 && hint)
                moves->push_back({hint->m_first, hint->m_second});
            return 0;
        }
        // A local struct cannot reach the test's local variables, so it is given a pointer to the
        // list. The pointer has to be set before the listener is added to the document.
        std::vector<std::pair<int, int>>* moves;
    } pages;
    pages.moves = &moves;
    doc.AddView(&pages);

    {
        // A spread index outside the document is a failed check and moves nothing.
        VerifyRecorder verify;
        const int steps = doc.GetCmdStack()->UndoSize();
        EXPECT_FALSE(Do(MakePtr<CCmdMoveSpread>(&doc, 9, 0)));
        EXPECT_EQ(verify.Count(), 1);
        EXPECT_EQ(doc.GetSpreads(), spreads);
        EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps);
    }
    moves.clear();
    ASSERT_TRUE(Do(MakePtr<CCmdMoveSpread>(&doc, 0, 5)));
    // There are three spreads, so target 5 is cut back to the last place, index 2, and the other
    // two move up by one.
    EXPECT_EQ(doc.GetSpreads(), (std::vector<CPtr<CSpread>>{spreads[1], spreads[2], spreads[0]}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc.GetSpreads(), spreads);
    // The document belongs to the fixture and outlives this local listener, so it has to be taken
    // off before the test ends; otherwise the document would keep a pointer to a destroyed object.
    doc.RemoveView(&pages);
    // The do step reports the numbers as requested, 0 and 5. Undo reports where the spread really
    // was, 2, and where it returns to, 0.
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 5}, {2, 0}}));
}

TEST_F(StructureCommands, ABackgroundSpreadServesTheOthersUntilUndo)
{
    for (int i = 0; i < 3; ++i)
        AddSpread();
    const CPtr<CSpread> background = doc.GetSpread(2);
    ASSERT_TRUE(Do(MakePtr<CCmdSetBackgroundSpread>(&doc, background)));
    EXPECT_TRUE(background->IsMasterSpread());
    EXPECT_EQ(doc.GetSpread(0)->GetMasterSpread(), background);
    EXPECT_EQ(doc.GetSpread(1)->GetMasterSpread(), background);
    // The background spread itself must have no master; pointing to itself would make it its own
    // background.
    EXPECT_EQ(background->GetMasterSpread(), nullptr);
    ASSERT_TRUE(Undo());
    for (const CPtr<CSpread>& spread : doc.GetSpreads()) {
        EXPECT_FALSE(spread->IsMasterSpread());
        EXPECT_EQ(spread->GetMasterSpread(), nullptr);
    }
}

TEST_F(StructureCommands, ABackgroundFrameLendsItselfUpToTheNextBackgroundFrame)
{
    doc.SetDocType(CVantilDoc::TypeAnimation);
    for (int i = 0; i < 6; ++i)
        AddSpread();
    auto frame = [this](int i) { return doc.GetSpread(i); };
    // Mode 2 marks background frames. Frames 0 and 4 are such frames: 1 to 3 use frame 0, and 5
    // uses frame 4.
    frame(0)->SetAnimationMode(2);
    frame(4)->SetAnimationMode(2);
    for (int i = 1; i < 4; ++i)
        frame(i)->SetMasterSpread(frame(0).get());
    frame(5)->SetMasterSpread(frame(4).get());

    ASSERT_TRUE(Do(MakePtr<CCmdSetBackgroundSpread>(&doc, frame(2))));
    EXPECT_EQ(frame(2)->GetAnimationMode(), 2);
    // Frame 2 now splits the stretch served by frame 0, so frame 3 switches to it. The new range
    // ends before frame 4, which is why frame 5 keeps its master.
    EXPECT_EQ(frame(3)->GetMasterSpread(), frame(2));
    EXPECT_EQ(frame(5)->GetMasterSpread(), frame(4)) << "past the next background frame";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(frame(2)->GetAnimationMode(), 0);
    // Frame 2 had a master of its own before it became a background frame, so undo restores that
    // link as well as its mode.
    EXPECT_EQ(frame(2)->GetMasterSpread(), frame(0));
    EXPECT_EQ(frame(3)->GetMasterSpread(), frame(0));
}

TEST_F(StructureCommands, SpreadPropertiesSwapNameAndDurationAndAnEmptyChangeChangesNothing)
{
    const CPtr<CSpread> spread = AddSpread();
    // The document's default duration, which a plain set would turn into the default's value.
    spread->RestoreDuration(-1);
    CPtr<CCmdSpreadPropertiesChange> change = MakePtr<CCmdSpreadPropertiesChange>(&doc, spread);
    change->SetName(QStringLiteral("Cover"));
    change->SetDuration(400);
    ASSERT_TRUE(Do(CPtr<OCCmd>(change.get())));
    EXPECT_EQ(spread->GetName(), QStringLiteral("Cover"));
    EXPECT_EQ(spread->GetDuration(), 400);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(spread->GetName(), QString());
    EXPECT_EQ(spread->GetDuration(), -1);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(spread->GetName(), QStringLiteral("Cover"));

    listener.heard.clear();
    const QString before = DocumentText(doc);
    // Neither a name nor a duration was set on this command. It still succeeds, but it must not
    // write defaults over the spread's values or send a page notice.
    ASSERT_TRUE(Do(MakePtr<CCmdSpreadPropertiesChange>(&doc, spread)));
    EXPECT_EQ(DocumentText(doc), before);
    EXPECT_FALSE(listener.HasCode(26));
}

TEST_F(StructureCommands, TheObserverCollectorKeepsEveryObjectItIsShownInOrder)
{
    const CPtr<CSpread> spread = AddSpread();
    const auto objects = Fill(*spread->GetLayer(0), 3);
    CVCollectObservers collect;
    collect.VisitRange(objects);
    EXPECT_EQ(collect.GetObjects(), objects);
}
