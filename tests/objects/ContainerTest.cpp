/*
 * Checks how a container treats its children: uniting their boxes, answering hit tests, copying,
 * saving and loading, and searching through nested containers. The first tests use a container on
 * its own, with plain rectangles as children. The later ones use a fixture that puts a group on a
 * layer of a document, because just then do inserts and removes raise the document's signals and
 * counters. Where a call is meant to report a problem, the test compares the running count of
 * failed checks before and after it.
 */
#include "BaseDoTestObjects.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The last argument is the line width. It defaults to 0, which leaves the box with lines the same
// as the plain box.
CPtr<CTestRectDo> RectDo(const CRect& r, int line = 0)
{
    return MakePtr<CTestRectDo>(r, 0x0000FF, line);
}

// The result refers to the same object as p, so a test can add the child and go on checking it
// through its own pointer.
CPtr<CBaseDo> AsBase(const CPtr<CTestRectDo>& p)
{
    return CPtr<CBaseDo>(p.get());
}

// Counts the hit tests that reach it.
class CCountingRectDo : public CTestRectDo {
public:
    using CTestRectDo::CTestRectDo;
    // Counts the call and then answers as the plain rectangle would, so counting does not change
    // the outcome.
    bool HitTest(const CPoint& p, int tolerance, bool a, bool b, bool c) override
    {
        ++hits;
        return CTestRectDo::HitTest(p, tolerance, a, b, c);
    }
    // Is not reset between calls, so the expected values in a test add up.
    int hits = 0;
};

TEST(Container, AnEmptyContainerAnswersNothingAndKeepsAOneUnitBox)
{
    const CPtr<CContainerDo> empty = MakePtr<CContainerDo>();
    EXPECT_FALSE(empty->GetLineStyle());
    EXPECT_FALSE(empty->GetBrushFill(false, true));
    EXPECT_FALSE(empty->GetPenFill());
    EXPECT_FALSE(empty->Simplify());
    EXPECT_FALSE(empty->IsLineOnly());
    EXPECT_FALSE(empty->IsClosed());
    EXPECT_TRUE(empty->Supports3dEffects());
    // The box of an empty container is one unit wide and high, not a rectangle of no size.
    EXPECT_EQ(empty->GetBounds(), CRect(0, 0, 1, 1));
}

// The first child's line is 10 wide, so it reaches 5 units past the box: 0 - 5 = -5 at the left
// and top. The second child has no line, so right and bottom stay at 300 and 150.
TEST(Container, BoundsUniteTheChildrenAndTheirLines)
{
    const CPtr<CContainerDo> container = MakePtr<CContainerDo>();
    container->Add(AsBase(RectDo(CRect(0, 0, 100, 100), 10)));
    container->Add(AsBase(RectDo(CRect(200, 50, 300, 150))));
    EXPECT_EQ(container->GetBounds(), CRect(0, 0, 300, 150));
    EXPECT_EQ(container->GetLineBounds(), CRect(-5, -5, 300, 150));
    EXPECT_EQ(container->GetRenderBounds(), CRect(-5, -5, 300, 150));
}

TEST(Container, OutlinesAboveTheWireBoxLimitAreTheBoundingRectangle)
{
    // At 250 children the outline still has one curve per child; at 251 it becomes a single
    // rectangle. Types 3 and 104 give the rectangle even with two children, while type 1 does not.
    // Asking for the exact outline overrides both rules.
    CBaseDo::SetWireBoxLimit(250);
    struct Case { int type; int children; bool exact; int curves; };
    const Case kCases[] = {{0, 251, false, 1}, {0, 250, false, 250}, {0, 251, true, 251}, {3, 2, false, 1},
                           {104, 2, false, 1}, {3, 2, true, 2}, {1, 2, false, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.children << " children");
        const CPtr<CContainerDo> container = MakePtr<CContainerDo>(c.type);
        // The boxes are 5 wide and start 10 apart, so neighbours do not touch and each child gives
        // a curve of its own.
        for (int i = 0; i < c.children; ++i)
            container->Add(AsBase(RectDo(CRect(i * 10, 0, i * 10 + 5, 5))));
        O2DPolyPolyCurve outline;
        container->GetOutline(outline, c.exact);
        EXPECT_EQ(outline.GetSize(), c.curves);
    }
    // The limit is static and shared by all objects, so it must not stay at 250 for tests that run
    // later in the same process.
    CBaseDo::SetWireBoxLimit(-1);
}

TEST(Container, TypeNamesFollowTheContainerType)
{
    struct Case { int type; const char* name; };
    const Case kCases[] = {{0, "Group"}, {1, "Group"}, {2, "Imported Group"}, {3, "Blend Group"},
                           {4, "Contour Group"}, {100, "Library Group"}, {104, "Watermark Group"}};
    for (const Case& c : kCases)
        EXPECT_EQ(CContainerDo(c.type).GetTypeName(), QString::fromLatin1(c.name)) << c.type;
}

// Flag 1 is passed on to the child, while flag 3 is set on the group alone.
TEST(Container, TheLockedPositionBitReachesEveryChildOtherBitsDoNot)
{
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    const CPtr<CTestRectDo> child = RectDo(CRect(0, 0, 5, 5));
    group->Add(AsBase(child));
    group->SetFlag(1, true);
    EXPECT_TRUE(child->HasFlag(1));
    group->SetFlag(3, true);
    EXPECT_TRUE(group->HasFlag(3));
    EXPECT_FALSE(child->HasFlag(3));
}

// Inserting at 7 into a list of one and inserting at -1 both append, so the order is a, b, c.
// Removing at 99 takes the last child, c. GetChild does not bend its index in this way: 2 and -1
// give null once two children are left.
TEST(Container, IndexesBeyondTheListAppendOrTakeTheLast)
{
    const CPtr<CContainerDo> container = MakePtr<CContainerDo>();
    const CPtr<CTestRectDo> a = RectDo(CRect(0, 0, 1, 1)), b = RectDo(CRect(0, 0, 2, 2)), c = RectDo(CRect(0, 0, 3, 3));
    container->InsertAt(AsBase(a), 0, true);
    container->InsertAt(AsBase(b), 7, true);
    container->InsertAt(AsBase(c), -1, true);
    ASSERT_EQ(container->GetCount(), 3);
    EXPECT_EQ(container->GetChild(1).get(), b.get());
    EXPECT_EQ(container->GetChild(2).get(), c.get());
    EXPECT_EQ(c->GetZOrder(), 2);
    container->RemoveChildAt(99);
    ASSERT_EQ(container->GetCount(), 2);
    EXPECT_EQ(container->GetChild(1).get(), b.get());
    EXPECT_FALSE(container->GetChild(2));
    EXPECT_FALSE(container->GetChild(-1));
}

// The box ends before 100, so x = 100 is one unit outside. With tolerance 0 the container refuses
// without asking the child; with tolerance 1 it asks, and the child refuses. The point at x = -2
// is two units out, so tolerance 1 does not reach it and the count stays at 2.
TEST(Container, AHitTestReachesTheChildrenOnlyWithinTheTolerance)
{
    const CPtr<CContainerDo> container = MakePtr<CContainerDo>();
    const CPtr<CCountingRectDo> child = MakePtr<CCountingRectDo>(CRect(0, 0, 100, 100));
    container->Add(CPtr<CBaseDo>(child.get()));
    EXPECT_FALSE(container->HitTest(CPoint(100, 50), 0));
    EXPECT_EQ(child->hits, 0) << "rejected by the container's box";
    EXPECT_FALSE(container->HitTest(CPoint(100, 50), 1));
    EXPECT_EQ(child->hits, 1) << "one unit outside with tolerance 1 still asks the children";
    EXPECT_TRUE(container->HitTest(CPoint(99, 99), 0));
    EXPECT_FALSE(container->HitTest(CPoint(-2, 50), 1));
    EXPECT_EQ(child->hits, 2);
}

TEST(Container, ACloneHoldsCopiesOfTheChildren)
{
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->Add(AsBase(RectDo(CRect(0, 0, 10, 10))));
    group->Add(AsBase(RectDo(CRect(20, 0, 30, 10))));
    const CPtr<CBaseDo> copy = group->Clone();
    const CPtr<CContainerDo> container = copy->AsContainer();
    ASSERT_TRUE(container);
    ASSERT_EQ(container->GetCount(), 2);
    // The copy must own new child objects, while their boxes and their places in the order match
    // the source.
    EXPECT_NE(container->GetChild(0).get(), group->GetChild(0).get());
    EXPECT_EQ(container->GetChild(1)->GetBounds(), CRect(20, 0, 30, 10));
    EXPECT_EQ(container->GetChild(1)->GetZOrder(), 1);
}

TEST(Container, AShallowCopyKeepsTheChildrenAndStopsAtTheShorterList)
{
    const CPtr<CContainerDo> source = MakePtr<CContainerDo>();
    for (int i = 0; i < 3; ++i)
        source->Add(AsBase(RectDo(CRect(0, 0, 10 + i, 10 + i))));
    const CPtr<CContainerDo> target = MakePtr<CContainerDo>();
    const CPtr<CTestRectDo> first = RectDo(CRect(0, 0, 1, 1));
    target->Add(AsBase(first));
    target->Add(AsBase(RectDo(CRect(0, 0, 2, 2))));
    // Makes CopyFrom write into the children already present instead of putting copies of the
    // source's children in their place.
    target->SetChildrenFlag(false);

    const long before = OCAssertFailureCount();
    target->CopyFrom(source.get());
    EXPECT_EQ(OCAssertFailureCount(), before + 1) << "different counts are reported";
    ASSERT_EQ(target->GetCount(), 2);
    EXPECT_EQ(target->GetChild(0).get(), first.get()) << "the same child object";
    // The source boxes are 10, 11 and 12 units wide. The two children take over 10 and 11, and the
    // third source child is left out.
    EXPECT_EQ(first->GetBox(), CRect(0, 0, 10, 10));
    EXPECT_EQ(target->GetChild(1)->GetBounds(), CRect(0, 0, 11, 11));

    // The other way round: a longer target keeps its extra child untouched.
    const CPtr<CContainerDo> longer = MakePtr<CContainerDo>();
    for (int i = 0; i < 4; ++i)
        longer->Add(AsBase(RectDo(CRect(0, 0, 5, 5))));
    longer->SetChildrenFlag(false);
    longer->CopyFrom(source.get());
    EXPECT_EQ(longer->GetChild(3)->GetBounds(), CRect(0, 0, 5, 5));
}

TEST(Container, ChildrenAndTypeSurviveARoundTripAndAnUnknownChildIsSkipped)
{
    const CPtr<CContainerDo> container = MakePtr<CContainerDo>(100);
    container->Add(AsBase(RectDo(CRect(0, 0, 10, 10))));
    container->Add(CPtr<CBaseDo>(MakePtr<CGroupDo>()));
    container->Add(AsBase(RectDo(CRect(5, 5, 50, 50))));
    PropertyTree tree;
    tree.Root()->PutObject(container.get(), container->GetRuntimeClassName());
    // Make the middle child a class this program does not know.
    std::vector<IClassProperty*> items;
    tree.Root()->GetChild("Objects")->GetItems(IClassProperty::ITEM_TAG, items);
    // Confirms that the saved list has one item per child, which is the shape rebuilt by hand
    // below.
    ASSERT_EQ(items.size(), 3u);
    PropertyTree edited;
    IClassProperty* list = edited.Root()->PutChild("Objects");
    list->PutChild(IClassProperty::ITEM_TAG)->PutObject(container->GetChild(0).get(), QStringLiteral("CTestRectDo"));
    // The object written is the real middle child; just the class name stored with it is one that
    // cannot be created.
    list->PutChild(IClassProperty::ITEM_TAG)->PutObject(container->GetChild(1).get(), QStringLiteral("CFutureDo"));
    list->PutChild(IClassProperty::ITEM_TAG)->PutObject(container->GetChild(2).get(), QStringLiteral("CTestRectDo"));
    // The edited tree is put together item by item, so the container's type has to be added by
    // hand as well.
    edited.Root()->PutValue("Type", CVariant(qint32(100)));

    for (PropertyTree* source : {&tree, &edited}) {
        const CPtr<CContainerDo> copy = MakePtr<CContainerDo>();
        const long before = OCAssertFailureCount();
        copy->SetProperties(source->Root());
        EXPECT_EQ(copy->GetType(), 100);
        const bool broken = source == &edited;
        // The intact tree gives three children and no error. The edited one gives two children,
        // one load error and one failed check, so the unknown class costs its own item and not the
        // rest.
        EXPECT_EQ(copy->GetCount(), broken ? 2 : 3);
        EXPECT_EQ(source->LoadErrorCount(), broken ? 1 : 0);
        EXPECT_EQ(OCAssertFailureCount() - before, broken ? 1 : 0);
        EXPECT_EQ(copy->GetChild(copy->GetCount() - 1)->GetBounds(), CRect(5, 5, 50, 50));
        // The last child has order 2 in the intact case and 1 in the edited one: the skipped child
        // leaves no gap in the numbering.
        EXPECT_EQ(copy->GetChild(copy->GetCount() - 1)->GetZOrder(), copy->GetCount() - 1);
    }
}

// The child is moved out and not copied: the same object comes back and the container is left
// empty.
TEST(Container, SimplifyHandsOutASingleChild)
{
    const CPtr<CContainerDo> container = MakePtr<CContainerDo>();
    const CPtr<CTestRectDo> only = RectDo(CRect(0, 0, 5, 5));
    container->Add(AsBase(only));
    EXPECT_EQ(container->Simplify().get(), only.get());
    EXPECT_EQ(container->GetCount(), 0);
}

// Both rectangles have id 7. The inner container comes before the second rectangle, and the search
// goes down into it first, so the nested one is found. With true as second argument the search
// compares animation ids instead.
TEST(Container, DescendantsAreFoundDepthFirst)
{
    const CPtr<CContainerDo> outer = MakePtr<CContainerDo>();
    const CPtr<CContainerDo> inner = MakePtr<CContainerDo>();
    const CPtr<CTestRectDo> deep = RectDo(CRect(0, 0, 5, 5));
    const CPtr<CTestRectDo> later = RectDo(CRect(0, 0, 5, 5));
    deep->SetID(7);
    later->SetID(7);
    later->SetAnimationID(3);
    inner->Add(AsBase(deep));
    outer->Add(CPtr<CBaseDo>(inner.get()));
    outer->Add(AsBase(later));
    EXPECT_EQ(outer->FindDescendantById(7, false).get(), deep.get());
    EXPECT_EQ(outer->FindDescendantById(3, true).get(), later.get());
    EXPECT_FALSE(outer->FindDescendantById(8, false));
}

// A container on a spread of a document, so that it raises the document's object signals.
class ContainerInDocument : public ::testing::Test {
protected:
    CVantilDoc document;
    CPtr<CSpread> spread = MakePtr<CSpread>();
    CPtr<CLayer> layer = MakePtr<CLayer>();
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    // Records each signal as a sign and the object's label, in the order raised: + for inserted, -
    // for removed.
    QStringList events;

    // The group enters the layer before the signals are connected, so its own arrival is not
    // recorded and each test starts with an empty list.
    void SetUp() override
    {
        document.InsertSpread(0, spread);
        spread->SetDocument(&document);
        spread->AddLayer(layer, false);
        layer->AddObject(CPtr<CBaseDo>(group.get()));
        document.ObjectInserted().connect([this](const CPtr<CBaseDo>& o) { events << "+" + o->GetLabel(); });
        document.ObjectRemoved().connect([this](const CPtr<CBaseDo>& o) { events << "-" + o->GetLabel(); });
    }

    // The label is what the recorded events show, so objects in one test need different labels.
    CPtr<CBaseDo> Labelled(const char* label)
    {
        CPtr<CBaseDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 5, 5));
        object->SetLabel(QString::fromLatin1(label));
        return object;
    }
};

TEST_F(ContainerInDocument, InsertsAndRemovesRaiseTheDocumentSignals)
{
    // Without a document above the group no signal would be raised, so the test stops here if the
    // chain from spread to layer to group is broken.
    ASSERT_EQ(group->GetDocument(), &document);
    const CPtr<CBaseDo> a = Labelled("a");
    group->Add(a);
    EXPECT_EQ(a->GetParent().get(), group.get());
    EXPECT_EQ(a->GetLayer().get(), layer.get());
    group->RemoveAt(0);
    EXPECT_FALSE(a->GetParent());
    EXPECT_EQ(events, QStringList({"+a", "-a"}));
}

TEST_F(ContainerInDocument, SwappingSignalsBothObjectsAndSwappingWithItselfNothing)
{
    const CPtr<CBaseDo> a = Labelled("a"), b = Labelled("b");
    group->Add(a);
    group->Add(b);
    // Drops the two events from adding the children, so that just those of the swaps are compared.
    events.clear();
    group->SwapChildren(a, a, true);
    EXPECT_TRUE(events.isEmpty());
    group->SwapChildren(a, b, true);
    EXPECT_EQ(group->GetChild(0).get(), b.get());
    EXPECT_EQ(a->GetZOrder(), 1);
    // Both objects are reported as removed before either is reported as inserted, so a listener
    // sees neither of them in between.
    EXPECT_EQ(events, QStringList({"-a", "-b", "+a", "+b"}));
}

// The ids are set before the object is added, because it is the entry into the document that
// raises the counters, here to 41 and 5.
TEST_F(ContainerInDocument, IdentifiersEnteringTheDocumentRaiseItsCounters)
{
    const CPtr<CBaseDo> a = Labelled("a");
    a->SetID(41);
    a->SetAnimationID(5);
    group->Add(a);
    EXPECT_EQ(document.GetMaxID(), 41u);
    EXPECT_EQ(document.GetMaxAnimationID(), 5u);
}

} // namespace
