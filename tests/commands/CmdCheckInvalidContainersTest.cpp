/*
 * Runs the container check on groups and borders with too few children and compares the layer
 * before and after. The fixture lays out a plain object, the container and a second plain object,
 * so the container stands at index 1 and whatever replaces it can be found there. Check() only
 * lists the container in a new command; the document changes when a test calls BaseDo. The later
 * tests cover nesting, the list of containers itself, and a delete that is told to spare one
 * container.
 */
#include "CommandTestSupport.h"

#include "commands/CmdCheckInvalidContainers.h"
#include "commands/CmdDelete.h"
#include "document/BroadcastCodes.h"

using namespace CommandTest;

namespace {

// A container that is valid with a single child, as borders and envelopes are.
class SingleChildContainer : public CContainerDo {
public:
    // This value is the only difference from a bare container. The table in
    // MinimumDecidesWhatIsValid shows its effect: with one child this kind stays, while a CGroupDo
    // with one child is dissolved.
    int GetContainerClass() const override { return 1; }
};

// The object called after is created in SetUp but reaches the layer only through Place, which has
// to append the container first. Calling Place twice without emptying the layer would add after a
// second time.
class CheckTest : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        spread = AddSpread();
        layer = spread->GetLayer(0);
        before = MakeObject(1);
        after = MakeObject(2);
        layer->AddObject(before);
    }
    // Puts the container between the two plain objects, at index 1.
    void Place(const CPtr<CBaseDo>& container)
    {
        layer->AddObject(container);
        layer->AddObject(after);
    }
    // Passing false lists the container itself; with true, as in the AddContainer test below, a
    // child leads to its parent. The command is returned without having run, so a test can still
    // look at it, undo it and redo it.
    CPtr<CCmdCheckInvalidContainers> Check(const CPtr<CBaseDo>& container, const CBaseDo* exempt = nullptr)
    {
        CPtr<CCmdCheckInvalidContainers> check = MakePtr<CCmdCheckInvalidContainers>(&doc, exempt);
        check->AddContainer(container, false);
        return check;
    }

    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
    CPtr<CBaseDo> before;
    CPtr<CBaseDo> after;
};

} // namespace

TEST_F(CheckTest, ContainerWithOneChildTooFewHandsItsPlaceToTheChild)
{
    CPtr<CBaseDo> child = MakeObject(3);
    CPtr<CGroupDo> group = MakeGroup({child});
    Place(CPtr<CBaseDo>(group.get()));
    CPtr<CCmdCheckInvalidContainers> check = Check(CPtr<CBaseDo>(group.get()));

    // No target is needed because the command works from the containers listed beforehand.
    check->BaseDo(nullptr);
    EXPECT_EQ(layer->GetObjects(), (std::vector<CPtr<CBaseDo>>{before, child, after}));
    // The child now lies directly on the layer, so a parent pointer left over from the dissolved
    // group would be wrong even with the object list correct.
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetLayer(), layer);
    EXPECT_EQ(listener.Codes({38, 39}), "4 5 4 5 3");

    check->Undo();
    EXPECT_EQ(layer->GetObjects(), (std::vector<CPtr<CBaseDo>>{before, CPtr<CBaseDo>(group.get()), after}));
    ASSERT_EQ(group->GetCount(), 1);
    EXPECT_EQ(group->GetChild(0), child);
    EXPECT_EQ(child->GetParent(), CPtr<CBaseDo>(group.get()));

    check->Redo();
    EXPECT_EQ(layer->GetObject(1), child);
    // Dissolving this one group takes two records. If redo appended to those of the first run, the
    // size would be 4.
    EXPECT_EQ(check->GetRecords().size(), 2u) << "redo records afresh";
}

TEST_F(CheckTest, MinimumDecidesWhatIsValid)
{
    struct Case { const char* name; bool singleChildKind; int children; bool dissolved; };
    const Case kCases[] = {
        {"empty group", false, 0, true},      {"group of one", false, 1, true},
        {"group of two", false, 2, false},    {"empty border", true, 0, true},
        {"border of one", true, 1, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The layer still holds the objects of the previous row. It is emptied and given before
        // again, because Place adds just the container and after.
        layer->ReleaseObjects();
        layer->AddObject(before);
        const CPtr<CContainerDo> container = c.singleChildKind ? CPtr<CContainerDo>(MakePtr<SingleChildContainer>())
                                                               : CPtr<CContainerDo>(MakePtr<CGroupDo>());
        for (int i = 0; i < c.children; ++i)
            container->InsertChildAt(MakeObject(10 + i), i);
        Place(CPtr<CBaseDo>(container.get()));
        CPtr<CCmdCheckInvalidContainers> check = Check(CPtr<CBaseDo>(container.get()));
        check->BaseDo(nullptr);
        const auto& list = layer->GetObjects();
        // The whole list is searched because index 1 proves little: a dissolved group of one
        // leaves its child there, and a dissolved empty group leaves after there.
        const bool present = std::find(list.begin(), list.end(), CPtr<CBaseDo>(container.get())) != list.end();
        EXPECT_EQ(!present, c.dissolved);
        EXPECT_EQ(list.back(), after);
    }
}

TEST_F(CheckTest, ExemptContainerStaysEvenWhenEmpty)
{
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    Place(CPtr<CBaseDo>(group.get()));
    // An empty group is dissolved in the table above, so here it survives purely because its
    // pointer is passed as the exempt one. The empty record list shows it was not taken out and
    // put back.
    CPtr<CCmdCheckInvalidContainers> check = Check(CPtr<CBaseDo>(group.get()), group.get());
    check->BaseDo(nullptr);
    EXPECT_EQ(layer->GetObject(1), CPtr<CBaseDo>(group.get()));
    EXPECT_TRUE(check->GetRecords().empty());
}

TEST_F(CheckTest, NestedContainersAreCheckedChildrenFirst)
{
    // outer holds inner (left with one child) and one more object; both survive as a plain group of two.
    CPtr<CBaseDo> x = MakeObject(3);
    CPtr<CBaseDo> y = MakeObject(4);
    CPtr<CGroupDo> inner = MakeGroup({x});
    CPtr<CGroupDo> outer = MakeGroup({CPtr<CBaseDo>(inner.get()), y});
    Place(CPtr<CBaseDo>(outer.get()));
    // Only outer is listed; inner is reached through it. Replacing inner by x is one for one, so
    // outer goes from {inner, y} to {x, y} and still has the two children a group needs.
    CPtr<CCmdCheckInvalidContainers> check = Check(CPtr<CBaseDo>(outer.get()));
    check->BaseDo(nullptr);
    ASSERT_EQ(outer->GetCount(), 2);
    EXPECT_EQ(outer->GetChild(0), x);
    EXPECT_EQ(x->GetParent(), CPtr<CBaseDo>(outer.get()));

    check->Undo();
    EXPECT_EQ(outer->GetChild(0), CPtr<CBaseDo>(inner.get()));
    EXPECT_EQ(inner->GetChild(0), x);
}

TEST_F(CheckTest, ChildFollowingARemovedChildIsStillChecked)
{
    CPtr<CBaseDo> y = MakeObject(4);
    CPtr<CBaseDo> z = MakeObject(5);
    CPtr<CGroupDo> empty = MakePtr<CGroupDo>();
    CPtr<CGroupDo> inner = MakeGroup({y});
    // Removing empty from index 0 shifts inner from 1 to 0. A loop that simply went on to index 1
    // would meet z and skip inner, leaving {inner, z} instead of {y, z}.
    CPtr<CGroupDo> outer = MakeGroup({CPtr<CBaseDo>(empty.get()), CPtr<CBaseDo>(inner.get()), z});
    Place(CPtr<CBaseDo>(outer.get()));
    Check(CPtr<CBaseDo>(outer.get()))->BaseDo(nullptr);
    ASSERT_EQ(outer->GetCount(), 2);
    EXPECT_EQ(outer->GetChild(0), y);
    EXPECT_EQ(outer->GetChild(1), z);
}

TEST_F(CheckTest, AddContainerTakesParentsAndListsEachContainerOnce)
{
    CPtr<CBaseDo> child = MakeObject(3);
    CPtr<CGroupDo> group = MakeGroup({child, MakeObject(4)});
    Place(CPtr<CBaseDo>(group.get()));
    CCmdCheckInvalidContainers check(&doc, nullptr);
    // Both mentions of child lead to the same group, and before has no parent to contribute.
    // Together with the direct call on the next line the group is still listed once.
    check.AddContainers({child, child, before}, true);
    check.AddContainer(CPtr<CBaseDo>(group.get()), true);
    EXPECT_EQ(check.GetContainers(), std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(group.get())});
}

TEST_F(CheckTest, CannotMergeOrBeCloned)
{
    // The recorder has to exist before the calls below, since it collects the checks that fail
    // while they run. Refusing is therefore not silent: two failures are expected over the four
    // calls.
    VerifyRecorder checks;
    CPtr<CCmdCheckInvalidContainers> check = MakePtr<CCmdCheckInvalidContainers>(&doc, nullptr);
    EXPECT_FALSE(check->CanMerge(check.get()));
    EXPECT_FALSE(check->CanClone());
    EXPECT_EQ(check->Clone(), nullptr);
    EXPECT_FALSE(check->Merge(check.get()));
    EXPECT_EQ(checks.failures.size(), 2u);
}

TEST_F(CheckTest, ExcludedContainerOfADeleteIsNotDissolved)
{
    CPtr<CBaseDo> a = MakeObject(3);
    CPtr<CGroupDo> group = MakeGroup({a, MakeObject(4)});
    Place(CPtr<CBaseDo>(group.get()));
    auto target = Select({a});
    // The group given to the constructor is the one to spare. Deleting a leaves it with a single
    // child, which would otherwise get it dissolved, yet it keeps its place and the command holds
    // no container check.
    CPtr<CCmdDelete> command = MakePtr<CCmdDelete>(CPtr<CBaseDo>(group.get()));
    command->BaseDo(Target(target.get()));
    EXPECT_EQ(layer->GetObject(1), CPtr<CBaseDo>(group.get()));
    EXPECT_EQ(group->GetCount(), 1);
    EXPECT_EQ(command->GetContainerCheck(), nullptr);
    command->Undo();
    EXPECT_EQ(group->GetChild(0), a);
}
