// The child-list interface, run over each kind of container that implements it.
#include "support/VerifyRecorder.h"
#include "BaseDoTestObjects.h"

#include "objects/ContainerDo.h"
#include "objects/DoContainer.h"
#include "objects/GroupDo.h"
#include "platform/kernel/Verify.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A second kind of leaf for the class searches.
class CMarkedRectDo : public CTestRectDo {
public:
    // The box is the same as Leaf's, so only the class can tell the two kinds of leaf apart.
    CMarkedRectDo() : CTestRectDo(CRect(0, 0, 10, 10)) {}
};

// A group that refuses objects labelled "no".
class CPickyGroupDo : public CGroupDo {
public:
    // Null is refused as well, and that test has to come first because the label is read through
    // the pointer.
    bool CanAdd(const CBaseDo* object) const override { return object && object->GetLabel() != QLatin1String("no"); }
};

CPtr<CBaseDo> Leaf(const char* label)
{
    CPtr<CBaseDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
    object->SetLabel(QString::fromLatin1(label));
    return object;
}

CPtr<CBaseDo> Marked(const char* label)
{
    CPtr<CBaseDo> object = MakePtr<CMarkedRectDo>();
    object->SetLabel(QString::fromLatin1(label));
    return object;
}

// Takes finished children, so nested calls build a tree from the inside out: the innermost group
// is complete before its parent receives it.
CPtr<CBaseDo> Group(const char* label, std::initializer_list<CPtr<CBaseDo>> children)
{
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->SetLabel(QString::fromLatin1(label));
    for (const CPtr<CBaseDo>& child : children)
        group->Add(child);
    return group;
}

// Turns a null result into the text "(null)", so a search that finds nothing can be compared like
// one that finds something, without reading through a null pointer. No test object should carry
// that text as its label.
QString LabelOf(const CPtr<const CBaseDo>& object)
{
    return object ? object->GetLabel() : QStringLiteral("(null)");
}

// Lists direct children only: a nested group appears as its own label, not as its contents.
QStringList Labels(const CDoContainer& container)
{
    QStringList labels;
    for (int i = 0; i < container.GetCount(); ++i)
        labels << LabelOf(container.GetChild(i));
    return labels;
}

// One kind of container under test; the shared pointer keeps the counted object alive.
struct ContainerKind {
    const char* name;
    // Each call must build a fresh, empty container, since some tests hold two or three of them at
    // once.
    std::function<std::shared_ptr<CDoContainer>()> make;
};

// T must be default-constructible and derive from CDoContainer.
template <class T>
std::shared_ptr<CDoContainer> MakeCounted()
{
    CPtr<T> object = MakePtr<T>();
    CDoContainer* container = object.get();
    // The deleter's body is empty because the object is reference counted and must not be deleted
    // here as well. Its captured CPtr is what holds the object, and is released along with the
    // deleter.
    return std::shared_ptr<CDoContainer>(container, [keep = object](CDoContainer*) {});
}

class DoContainer : public ::testing::TestWithParam<ContainerKind> {
public:
    // Public because the case lambdas below call it from outside, through a const DoContainer&.
    // GetParam() works only inside a parameterized test, so this can't be called from a plain
    // TEST.
    std::shared_ptr<CDoContainer> Make(std::initializer_list<CPtr<CBaseDo>> children) const
    {
        std::shared_ptr<CDoContainer> container = GetParam().make();
        for (const CPtr<CBaseDo>& child : children)
            container->Add(child);
        return container;
    }
};

TEST_P(DoContainer, FindFirstOfClassSearchesEveryNestedContainerDepthFirst)
{
    struct Case {
        const char* name;
        // Takes the fixture as an argument, so the captureless lambdas in the table can still
        // build the container kind of the current run.
        std::function<std::shared_ptr<CDoContainer>(const DoContainer&)> build;
        const char* expected;
    };
    // The second-group row fails if the search gives up after the first nested group yields
    // nothing. The nested-before-sibling row tells depth-first from breadth-first, which would
    // return "late" instead of "deep".
    const Case kCases[] = {
        {"a direct child", [](const DoContainer& t) { return t.Make({Leaf("a"), Marked("m")}); }, "m"},
        {"in the second nested group",
         [](const DoContainer& t) {
             return t.Make({Group("g1", {Leaf("a")}), Group("g2", {Leaf("b"), Marked("m")})});
         },
         "m"},
        {"nested before a later sibling",
         [](const DoContainer& t) { return t.Make({Group("g", {Marked("deep")}), Marked("late")}); }, "deep"},
        {"two levels down",
         [](const DoContainer& t) { return t.Make({Group("g", {Group("h", {Leaf("a"), Marked("m")})})}); }, "m"},
        {"none", [](const DoContainer& t) { return t.Make({Leaf("a"), Group("g", {Leaf("b")})}); }, "(null)"},
        {"empty", [](const DoContainer& t) { return t.Make({}); }, "(null)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<CDoContainer> container = c.build(*this);
        const auto isMarked = &CDoContainer::IsKindOf<CMarkedRectDo>;
        EXPECT_EQ(LabelOf(container->FindFirstOfClass(isMarked)), QString::fromLatin1(c.expected));
        // The const reference makes sure the second search can be used on a read-only container;
        // it has to agree with the first in every row.
        const CDoContainer& readOnly = *container;
        EXPECT_EQ(LabelOf(readOnly.FindFirstOfClassAlt(isMarked)), QString::fromLatin1(c.expected));
    }
}

TEST_P(DoContainer, FindFirstOfClassFindsAMatchingContainerBeforeItsChildren)
{
    // Both "g" and "inner" match, so a search that went into a group before testing it would
    // return "inner". In the Group run the outer container is a CGroupDo too, yet the answer is
    // still "g": the search starts at the children.
    const std::shared_ptr<CDoContainer> container = Make({Leaf("a"), Group("g", {Group("inner", {})})});
    EXPECT_EQ(LabelOf(container->FindFirstOfClass(&CDoContainer::IsKindOf<CGroupDo>)), QStringLiteral("g"));
}

TEST_P(DoContainer, TheLeafIteratorResumesTheOuterWalkAfterEachNestedContainer)
{
    // After "c" both g2 and g1 are used up, so the iterator has to climb two levels at once to
    // reach "d". The group "empty" must be passed over without being returned as a leaf or ending
    // the walk.
    const std::shared_ptr<CDoContainer> container =
        Make({Leaf("a"), Group("g1", {Leaf("b"), Group("g2", {Leaf("c")})}), Leaf("d"), Group("empty", {}),
              Leaf("e")});
    CDoContainerLeafIterator it(*container);
    QStringList leaves;
    while (CPtr<CBaseDo> leaf = it.Next())
        leaves << leaf->GetLabel();
    EXPECT_EQ(leaves, (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_FALSE(it.Next()) << "an ended walk stays ended";
}

TEST_P(DoContainer, ReplacingAnObjectThatIsNoChildChangesNothing)
{
    const std::shared_ptr<CDoContainer> container = Make({Leaf("a"), Leaf("b")});
    // Created after the container is filled, so the count below concerns the two replacements.
    VerifyRecorder checks;
    container->Replace(Leaf("stranger"), Leaf("new"));
    container->ReplaceWithList(Leaf("stranger"), {Leaf("x"), Leaf("y")});
    EXPECT_EQ(Labels(*container), (QStringList{"a", "b"})) << "the last child must not be taken for index -1";
    EXPECT_EQ(checks.Count(), 0);
}

TEST_P(DoContainer, ReplaceKeepsThePlaceOfTheChild)
{
    // Kept in a variable because Replace looks for this very object; another leaf labelled "b"
    // would count as a stranger.
    const CPtr<CBaseDo> b = Leaf("b");
    const std::shared_ptr<CDoContainer> container = Make({Leaf("a"), b, Leaf("c")});
    container->Replace(b, Leaf("B"));
    EXPECT_EQ(Labels(*container), (QStringList{"a", "B", "c"}));
    // Index 1 now holds "B". Two objects take its place, so "c" moves from index 2 to 3.
    container->ReplaceWithList(container->GetChild(1), {Leaf("x"), Leaf("y")});
    EXPECT_EQ(Labels(*container), (QStringList{"a", "x", "y", "c"}));
}

TEST_P(DoContainer, IndexOfFindsAChildWhoseCachedOrderIsWrong)
{
    const CPtr<CBaseDo> b = Leaf("b");
    const std::shared_ptr<CDoContainer> container = Make({Leaf("a"), b});
    // The cached order is only a hint. Of these values 0 is the trickiest: it is a valid index,
    // but "a" is there, so a range check alone would not expose it.
    for (int cached : {-1, 0, 7}) {
        SCOPED_TRACE(cached);
        b->SetCachedZOrder(cached);
        EXPECT_EQ(container->IndexOf(b.get()), 1);
    }
    // This leaf sits at index 0 of the other container, which is a valid index here too; only
    // comparing the object itself shows that it is no child.
    const CPtr<CBaseDo> elsewhere = Leaf("x");
    const std::shared_ptr<CDoContainer> other = Make({elsewhere});
    EXPECT_EQ(container->IndexOf(elsewhere.get()), -1);
    EXPECT_EQ(container->IndexOf(nullptr), -1);
}

TEST_P(DoContainer, RenumberingFromAnIndexOutsideTheListStartsAtZero)
{
    const std::shared_ptr<CDoContainer> container = Make({Leaf("a"), Leaf("b"), Leaf("c")});
    // Wiping the cached orders first means the values 0, 1 and 2 checked below must come from
    // RenumberChildren, not from the earlier adds.
    for (int i = 0; i < 3; ++i)
        container->GetChild(i)->SetCachedZOrder(-1);
    container->RenumberChildren(-1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(container->GetChild(i)->GetCachedZOrder(), i);
}

TEST_P(DoContainer, MovingChildrenOfAnotherContainerKeepsTheirOrder)
{
    const std::shared_ptr<CDoContainer> source = Make({Leaf("a"), Leaf("b"), Leaf("c")});
    const std::shared_ptr<CDoContainer> shared = Make({});
    shared->AddChildrenOf(*source, true);
    EXPECT_EQ(Labels(*shared), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(source->GetCount(), 3);

    const std::shared_ptr<CDoContainer> moved = Make({Leaf("z")});
    // With false the children leave the source. Removing them while stepping through the list
    // could skip or reverse some, hence the check on order as well as on the emptied source.
    moved->AddChildrenOf(*source, false);
    EXPECT_EQ(Labels(*moved), (QStringList{"z", "a", "b", "c"}));
    EXPECT_EQ(source->GetCount(), 0);
}

TEST_P(DoContainer, FlagQuestionsOverTheChildren)
{
    constexpr int kBit = 3;
    const std::shared_ptr<CDoContainer> empty = Make({});
    // With no children, "any" is false and "all" is true; callers that need at least one child
    // must check for that separately.
    EXPECT_FALSE(empty->AnyChildHasFlag(kBit));
    EXPECT_TRUE(empty->AllChildrenHaveFlag(kBit));

    const std::shared_ptr<CDoContainer> container = Make({Leaf("a"), Leaf("b")});
    container->GetChild(0)->SetFlag(kBit, true);
    EXPECT_TRUE(container->AnyChildHasFlag(kBit));
    EXPECT_FALSE(container->AllChildrenHaveFlag(kBit));
    container->ForEachChildSetState(kBit, true);
    EXPECT_TRUE(container->AllChildrenHaveFlag(kBit));
    EXPECT_FALSE(container->AnyChildHas3dEffects());
}

// Every TEST_P above runs once per kind. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, DoContainer,
                         ::testing::Values(ContainerKind{"Container", &MakeCounted<CContainerDo>},
                                           ContainerKind{"Group", &MakeCounted<CGroupDo>}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DoContainerAddList, WithoutCloneOnlyTheRefusedObjectsStayInTheList)
{
    const CPtr<CPickyGroupDo> group = MakePtr<CPickyGroupDo>();
    std::vector<CPtr<CBaseDo>> list{Leaf("a"), Leaf("no"), Leaf("c")};
    group->AddList(list, false);
    EXPECT_EQ(Labels(*group), (QStringList{"a", "c"}));
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->GetLabel(), QStringLiteral("no"));
}

TEST(DoContainerAddList, WithCloneCopiesAreAddedAndTheListIsLeftAlone)
{
    const CPtr<CPickyGroupDo> group = MakePtr<CPickyGroupDo>();
    std::vector<CPtr<CBaseDo>> list{Leaf("a"), Leaf("no"), Leaf("c")};
    // Copies the pointers, not the objects, so the originals stay at hand for the identity check
    // at the end.
    const std::vector<CPtr<CBaseDo>> before = list;
    group->AddList(list, true);
    EXPECT_EQ(Labels(*group), (QStringList{"a", "c"}));
    EXPECT_EQ(list, before);
    EXPECT_NE(group->GetChild(0).get(), before[0].get()) << "a copy, not the object itself";
}

} // namespace
