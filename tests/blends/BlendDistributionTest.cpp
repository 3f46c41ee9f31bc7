// Spreading a blend over spreads: where each key object and step goes, the spreads inserted for them, a blend
// whose groups lead in a circle, and undo and redo as one step that puts the blend back in its own place.
#include "commands/CommandTestSupport.h"

#include "blends/BlendDistribution.h"
#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "blends/CmdBlendOverSpreads.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"

#include <optional>

using namespace CommandTest;

namespace {

// Lays blends out over spreads and reads the result back through the left edges of what a spread
// holds. Keys stand 100000 apart by index, so a left edge tells which key, step or bystander an
// object is without a pointer to it. BlendOf builds the blend from a table of groups. The first
// test asks such a blend for its key offsets and pieces alone; the others put it on a layer,
// select it there, run the command and compare spread counts, layer contents and undo depth.
CPtr<CBaseDo> KeyRect(int x, int side = 10000)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(x, 0, x + side, side));
    return MakePtr<CPolyCurveDo>(curves);
}

// Start and end are indexes of keys, steps the number of objects between them. A group of n steps
// puts its end at least n + 1 spreads after its start.
struct GroupSpec {
    int start;
    int end;
    int steps;
};

// Keys 100000 apart; the first group comes with the blend, the others are added in order.
CPtr<CBlendDo> BlendOf(int keys, const std::vector<GroupSpec>& groups)
{
    // The constructor makes keys 0 and 1 out of this group, so the first group has to run from 0
    // to 1 for later indexes to match the keys' positions. An empty list would make front()
    // undefined.
    const GroupSpec& first = groups.front();
    auto blend = MakePtr<CBlendDo>(first.steps, KeyRect(100000 * first.start), KeyRect(100000 * first.end), nullptr,
                                   nullptr, 0);
    for (int k = 2; k < keys; ++k)
        blend->Add(KeyRect(100000 * k));
    // Groups name their keys by index, so they are added once the keys are in the blend.
    for (size_t i = 1; i < groups.size(); ++i)
        blend->AddGroup(groups[i].steps, groups[i].start, groups[i].end, 0);
    return blend;
}

class Spreading : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        doc.GetCmdStack()->SetStackSize(20);
    }
    void MakePages(int pages)
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(1000000, 200000));
        model.SetPageCount(pages);
        doc.InitFromDocModel(model, false);
    }
    // Looked up afresh by index, so the answer changes once spreads are inserted: in the next test
    // index 3 is the marker's layer before the command and a new spread's layer after it.
    CLayer& LayerOf(int spread) const { return *doc.GetSpread(spread)->GetCurrentLayer(); }
    std::unique_ptr<CSelection> SelectOn(const CPtr<CBaseDo>& object, int spread)
    {
        auto selection = std::make_unique<CSelection>(&doc);
        selection->AddObjectOnSpread(object, spread);
        return selection;
    }
    int Steps() const { return doc.GetCmdStack()->UndoSize(); }
    // The left edge of every object on the spread's current layer, bottom first.
    std::vector<int> LeftsOn(int spread) const
    {
        std::vector<int> lefts;
        for (const CPtr<CBaseDo>& object : LayerOf(spread).GetObjects()) {
            // Bounds are cached, so they are brought up to date before the edge is read.
            object->UpdateCachedGeometry();
            lefts.push_back(object->GetBounds().left);
        }
        return lefts;
    }
};

} // namespace

// A key's offset is the largest of start offset + steps + 1 over the groups that end at it. With
// two ways into key 2, the direct one gives 0 + 1 + 1 = 2 and the one through key 1 gives 4 + 0 +
// 1 = 5, so 5 stands.
TEST(BlendDistribution, KeyObjectsLieAsFarOnAsTheLongestWayToThemAndACircleHasNoOrder)
{
    struct Case {
        const char* name;
        int keys;
        std::vector<GroupSpec> groups;
        std::optional<std::vector<int>> offsets;
    };
    const std::vector<Case> cases = {
        {"one group of three steps", 2, {{0, 1, 3}}, std::vector<int>{0, 4}},
        {"a chain", 3, {{0, 1, 2}, {1, 2, 1}}, std::vector<int>{0, 3, 5}},
        {"two ways into one key", 3, {{0, 1, 3}, {0, 2, 1}, {1, 2, 0}}, std::vector<int>{0, 4, 5}},
        {"groups in a circle", 3, {{0, 1, 2}, {1, 2, 1}, {2, 1, 1}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CBlendDo> blend = BlendOf(c.keys, c.groups);
        EXPECT_EQ(BlendDistribution::KeyOffsets(*blend), c.offsets);
        if (!c.offsets) {
            EXPECT_TRUE(BlendDistribution::Pieces(*blend).empty());
        }
    }
}

TEST_F(Spreading, TheStepsGoOneASpreadAndTheMissingSpreadsAreInsertedAfterTheBlendsOwn)
{
    MakePages(5);
    const CPtr<CBaseDo> below = KeyRect(900000);
    LayerOf(2).AddObject(below);
    const CPtr<CBlendDo> blend = BlendOf(2, {{0, 1, 3}});
    const CPtr<CBaseDo> blendObject(blend.get());
    LayerOf(2).AddObject(blendObject);
    const CPtr<CBaseDo> above = KeyRect(800000);
    LayerOf(2).AddObject(above);
    const CPtr<CBaseDo> marker = KeyRect(700000);
    LayerOf(3).AddObject(marker);
    const auto selection = SelectOn(blendObject, 2);
    ASSERT_TRUE(CCmdBlendOverSpreads::CanDistribute(selection.get()));
    const int before = Steps();

    ASSERT_TRUE(CCmdBlendOverSpreads::Distribute(&doc, selection.get()));
    EXPECT_EQ(Steps(), before + 1) << "inserting the spreads and placing the pieces is one step";
    ASSERT_EQ(doc.GetSpreadCount(), 7) << "4 + 2 - 5 + 1 spreads inserted";
    // The copy of the start goes on top of the layer, although the blend lay between the other two
    // objects.
    EXPECT_EQ(LeftsOn(2), (std::vector<int>{900000, 800000, 0})) << "the blend goes, a copy of its start comes";
    // Three steps divide the 100000 between the keys into quarters, so the spreads after the
    // blend's own show 25000, 50000 and 75000.
    EXPECT_EQ(LeftsOn(3), (std::vector<int>{25000}));
    EXPECT_EQ(LeftsOn(4), (std::vector<int>{50000}));
    EXPECT_EQ(LeftsOn(5), (std::vector<int>{700000, 75000})) << "the old spread 3 follows the new ones";
    EXPECT_EQ(LeftsOn(6), (std::vector<int>{100000}));
    EXPECT_NE(LayerOf(2).GetObject(2), blend->GetChild(0)) << "the blend keeps its own key objects";
    EXPECT_FALSE(blendObject->GetLayerLink());

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(doc.GetSpreadCount(), 5);
    EXPECT_EQ(LayerOf(2).GetObjects(), (std::vector<CPtr<CBaseDo>>{below, blendObject, above}))
        << "back in its own place, not on top";
    EXPECT_EQ(LayerOf(3).GetObjects(), (std::vector<CPtr<CBaseDo>>{marker}));
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    ASSERT_EQ(doc.GetSpreadCount(), 7);
    EXPECT_EQ(LeftsOn(2), (std::vector<int>{900000, 800000, 0}));
    EXPECT_EQ(LeftsOn(5), (std::vector<int>{700000, 75000}));
    EXPECT_EQ(LeftsOn(6), (std::vector<int>{100000}));
}

// Key 2 lies at offset 5, but the direct way has its one step at offset 1 and would reach the key
// at 2, so copies of key 2 fill spreads 2 to 4. That step stands at 100000, halfway from 0 to
// 200000, which is also the left edge of key 1 on spread 4.
TEST_F(Spreading, ALongerWayToAKeyFillsTheSpreadsBeforeItWithCopiesAndNeedsNoNewSpreadsWhenThereAreEnough)
{
    MakePages(6);
    // Keys at 0, 100000, 200000: 0 -> 1 in 3 steps, 0 -> 2 in one, 1 -> 2 in none.
    const CPtr<CBlendDo> blend = BlendOf(3, {{0, 1, 3}, {0, 2, 1}, {1, 2, 0}});
    const CPtr<CBaseDo> blendObject(blend.get());
    LayerOf(0).AddObject(blendObject);
    const auto selection = SelectOn(blendObject, 0);
    ASSERT_TRUE(CCmdBlendOverSpreads::Distribute(&doc, selection.get()));
    EXPECT_EQ(doc.GetSpreadCount(), 6);
    EXPECT_EQ(LeftsOn(0), (std::vector<int>{0}));
    EXPECT_EQ(LeftsOn(1), (std::vector<int>{25000, 100000})) << "first steps of both ways out of key 0";
    for (int spread = 2; spread <= 3; ++spread)
        EXPECT_EQ(LeftsOn(spread), (std::vector<int>{25000 * spread, 200000}))
            << "a step of the long way and a copy of key 2 on spread " << spread;
    EXPECT_EQ(LeftsOn(4), (std::vector<int>{200000, 100000}));
    EXPECT_EQ(LeftsOn(5), (std::vector<int>{200000}));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(doc.GetSpreadCount(), 6) << "none inserted, none removed";
    EXPECT_EQ(LayerOf(0).GetObjects(), (std::vector<CPtr<CBaseDo>>{blendObject}));
    for (int spread = 1; spread < 6; ++spread)
        EXPECT_EQ(LayerOf(spread).GetObjectCount(), 0);
}

TEST_F(Spreading, ABlendWhoseGroupsLeadInACircleIsNotDistributed)
{
    MakePages(2);
    // Adding the way back from 1 to 0 on the blend itself closes the circle: each key would have
    // to come after the other.
    const CPtr<CBlendDo> blend = BlendOf(2, {{0, 1, 2}, {1, 0, 2}});
    const CPtr<CBaseDo> blendObject(blend.get());
    LayerOf(0).AddObject(blendObject);
    const auto selection = SelectOn(blendObject, 0);
    const int before = Steps();
    EXPECT_FALSE(CCmdBlendOverSpreads::CanDistribute(selection.get()));
    EXPECT_FALSE(CCmdBlendOverSpreads::Distribute(&doc, selection.get()));
    EXPECT_EQ(Steps(), before);
    EXPECT_EQ(doc.GetSpreadCount(), 2);
    EXPECT_EQ(LayerOf(0).GetObjects(), (std::vector<CPtr<CBaseDo>>{blendObject}));
}
