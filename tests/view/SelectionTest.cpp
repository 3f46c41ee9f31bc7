/*
 * Exercises CSelection, an ordered list of picked drawing objects that carries a single spread
 * index, against a small two-spread document of test boxes. The tests change a selection through
 * its own calls or through its base interfaces, then read back three things that have to stay in
 * step: the object list, the index of the last selected object and the spread index, where -1
 * means none for either index. Bounds and sort order are remembered between calls, so an object
 * edited directly shows in the bounds only after MarkChanged. Where a call is expected to fail an
 * internal check, a VerifyRecorder is set up first to count it. The persistence tests reuse the
 * same fixture through a property session, and the printing tests read a draw log shared by the
 * boxes.
 */
#include "support/VerifyRecorder.h"
#include "SelectionTestSupport.h"

#include "document/Page.h"
#include "objects/DivineDo.h"
#include "objects/GroupDo.h"
#include "objects/ThirdsDo.h"
#include "objects/ObjectVisitor.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

CPtr<CBaseDo> SelectionAsObject(const CPtr<CSelTestBox>& box)
{
    // A second CPtr is made from the raw pointer while the caller's still holds the object, and
    // callers also pass temporaries, so this depends on the reference count living in the object
    // itself.
    return CPtr<CBaseDo>(box.get());
}

class SelectionTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: fixture has to come first because doc and the boxes
    // are taken from it, and selection comes last so that it is destroyed before the objects and
    // the document it points to.
    SelectionDoc fixture;
    CVantilDoc& doc = fixture.doc;
    CPtr<CBaseDo> a = SelectionAsObject(fixture.AddBox(CRect(0, 0, 100, 100)));
    CPtr<CBaseDo> b = SelectionAsObject(fixture.AddBox(CRect(200, 50, 300, 150)));
    CPtr<CBaseDo> c = SelectionAsObject(fixture.AddBox(CRect(-50, 20, 10, 40)));
    // The second argument is the spread index; the three boxes above leave it out and land on
    // spread 0. Their order of creation is also their stacking order, a lowest, which the depth
    // tests rely on.
    CPtr<CBaseDo> onSecond = SelectionAsObject(fixture.AddBox(CRect(0, 0, 10, 10), 1));
    CSelection selection{&doc};
};

// ---- Membership ----

TEST_F(SelectionTest, AddingKeepsTheOrderAndMakesTheNewObjectTheLastSelected)
{
    // Added in an order that differs from creation and stacking, so a list that sorted itself on
    // Add would fail here.
    selection.Add(b);
    selection.Add(a);
    selection.Add(c);
    ASSERT_EQ(selection.GetCount(), 3);
    EXPECT_EQ(selection.GetChild(0), b);
    EXPECT_EQ(selection.GetChild(1), a);
    EXPECT_EQ(selection.GetChild(2), c);
    EXPECT_EQ(selection.GetLastSelected(), 2);
    EXPECT_EQ(selection.GetSpreadIndex(), 0);
}

TEST_F(SelectionTest, AnObjectAddedTwiceIsStoredTwiceAndFoundFirst)
{
    selection.Add(a);
    selection.Add(b);
    selection.Add(a);
    EXPECT_EQ(selection.GetCount(), 3);
    // With a at 0 and 2, the lookup returns the first match, while the last selected index points
    // at the newer duplicate. The index therefore cannot be recovered by searching for the object.
    EXPECT_EQ(selection.IndexOf(a.get()), 0);
    EXPECT_EQ(selection.IndexOf(c.get()), -1);
    EXPECT_EQ(selection.GetLastSelected(), 2);
}

TEST_F(SelectionTest, InsertingMakesTheInsertedObjectTheLastSelected)
{
    selection.Add(a);
    selection.Add(b);
    selection.InsertAt(c, 0);
    EXPECT_EQ(selection.GetChild(0), c);
    EXPECT_EQ(selection.GetLastSelected(), 0);
}

// One removal from a three-object list: the index that is last selected beforehand, the index
// taken out, and the last selected index expected afterwards.
struct RemoveCase {
    const char* what;
    int lastBefore;   // made last selected by inserting there
    int removed;
    int lastAfter;
};

TEST_F(SelectionTest, RemovingFollowsTheLastSelectedObject)
{
    // Removing an earlier object shifts the index down with its object (2 becomes 1). Removing the
    // last selected object itself keeps the index, which now names its successor, unless it was at
    // the end, where it steps back from 2 to 1.
    const RemoveCase cases[] = {
        {"the last selected at the end", 2, 2, 1},
        {"the last selected in the middle", 1, 1, 1},
        {"an object before the last selected", 2, 0, 1},
        {"an object after the last selected", 0, 2, 0},
    };
    for (const RemoveCase& rc : cases) {
        SCOPED_TRACE(rc.what);
        CSelection s(&doc);
        CPtr<CBaseDo> objects[] = {a, b, c};
        // Adds the other two first and then inserts the chosen one, because only the latest
        // insertion becomes last selected. For lastBefore 1 that is a, c, then b at 1, giving a,
        // b, c. For lastBefore 2 the insert index equals the count, which is accepted as an
        // append.
        for (int i = 0; i < 3; ++i) {
            if (i != rc.lastBefore)
                s.Add(objects[i]);
        }
        s.InsertAt(objects[rc.lastBefore], rc.lastBefore);
        ASSERT_EQ(s.GetLastSelected(), rc.lastBefore);
        const CPtr<CBaseDo> remembered = s.GetLastSelectedObject();
        s.RemoveAt(rc.removed);
        EXPECT_EQ(s.GetLastSelected(), rc.lastAfter);
        // When the last selected object is the one removed there is nothing left to follow, so
        // identity is compared only in the other cases.
        if (rc.removed != rc.lastBefore) {
            EXPECT_EQ(s.GetLastSelectedObject(), remembered) << "still the object added last";
        }
    }
}

TEST_F(SelectionTest, RemovingTheOnlyObjectLeavesNoSpreadAndNoLastSelected)
{
    selection.SelectOnly(a);
    selection.RemoveAt(0);
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(selection.GetSpreadIndex(), -1);
    EXPECT_EQ(selection.GetLastSelected(), -1);
}

TEST_F(SelectionTest, RemoveAllEmptiesEverything)
{
    selection.Add(a);
    selection.Add(b);
    // Node selection is stored beside the object list, so it is filled here to show that RemoveAll
    // clears it as well.
    selection.GetNodeSelection().push_back({0, 0, 1});
    selection.RemoveAll();
    EXPECT_EQ(selection.GetCount(), 0);
    EXPECT_EQ(selection.GetLastSelected(), -1);
    EXPECT_EQ(selection.GetSpreadIndex(), -1);
    EXPECT_TRUE(selection.GetNodeSelection().empty());
    EXPECT_TRUE(selection.GetFrameRect(false).IsRectEmpty());
    // Starts with a stale entry: GetPageIds has to clear the vector even when it returns false, so
    // callers do not go on with old ids.
    std::vector<int> ids{7};
    EXPECT_FALSE(selection.GetPageIds(ids));
    EXPECT_TRUE(ids.empty());
}

TEST_F(SelectionTest, BadIndexesAreFailedChecksAndChangeNothing)
{
    VerifyRecorder checks;
    selection.Add(a);
    EXPECT_EQ(selection.GetChild(1), nullptr);
    EXPECT_EQ(selection.GetChild(-1), nullptr);
    selection.RemoveAt(3);
    selection.InsertAt(b, 5);
    // Four bad calls, one failed check each: two reads outside 0..0, a removal at 3 and an
    // insertion at 5, beyond the end position 1.
    EXPECT_EQ(checks.Count(), 4);
    EXPECT_EQ(selection.GetCount(), 1);
    EXPECT_EQ(selection.GetLastSelected(), 0);
}

TEST_F(SelectionTest, NullObjectsNeverEnterTheList)
{
    VerifyRecorder checks;
    selection.Add(a);
    selection.AddObject(nullptr, &fixture.Spread(0));
    // The null is skipped and the rest of the list still goes in. Spread 0 is already current, so
    // b is appended after a and lands at index 1.
    selection.SetObjects({nullptr, b}, 0);
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_EQ(selection.GetChild(1), b);
}

TEST_F(SelectionTest, AnExportOverlayIsOnlyEverSelectedAlone)
{
    CPtr<CSelTestBox> overlay = MakeBox(0, 0, 10, 10);
    // The overlay is an ordinary test box that merely reports this class name, so the selection
    // recognises the kind by name and not by C++ type.
    overlay->SetKind(QStringLiteral("CExportOverlayDo"));
    selection.Add(a);
    selection.AddObject(SelectionAsObject(overlay), &fixture.Spread(0));
    EXPECT_EQ(selection.GetCount(), 1) << "refused beside another object";

    CSelection alone(&doc);
    alone.AddObject(SelectionAsObject(overlay), &fixture.Spread(0));
    EXPECT_EQ(alone.GetCount(), 1) << "accepted into an empty selection";
    EXPECT_TRUE(alone.IsExportOverlay());
}

// A copy (as each command keeps) shares the list until one side changes it; every change keeps to its own side.
TEST_F(SelectionTest, ACopyAndItsOriginalChangeApart)
{
    // Each entry must really alter the list {a, b}, since the loop also checks that the change
    // took. That is why the sort runs descending: ascending by left edge would leave a (0) before
    // b (200) as they are.
    const struct {
        const char* what;
        std::function<void(CSelection&)> change;
    } cases[] = {
        {"add", [this](CSelection& s) { s.Add(c); }},
        {"insert", [this](CSelection& s) { s.InsertAt(c, 0); }},
        {"remove", [](CSelection& s) { s.RemoveAt(0); }},
        {"remove all", [](CSelection& s) { s.RemoveAll(); }},
        {"select only", [this](CSelection& s) { s.SelectOnly(c); }},
        {"set objects", [this](CSelection& s) { s.SetObjects({c}, 0); }},
        {"sort", [](CSelection& s) { s.SortObjects(CSelection::SortLeft, true); }},
        {"copy from", [this](CSelection& s) {
             CSelection other{&doc};
             other.Add(c);
             s.CopyFrom(other);
         }},
    };
    selection.Add(a);
    selection.Add(b);
    const CSelection::ObjectList before = selection.GetObjects();
    for (const auto& rc : cases) {
        SCOPED_TRACE(rc.what);
        // Runs each change once on the original and once on the copy, because detaching a shared
        // list can fail in one direction only. The fixture's selection is just a source for
        // CopyFrom and stays untouched, so before remains valid for every case.
        for (const bool changeCopy : {false, true}) {
            CSelection original{&doc};
            original.CopyFrom(selection);
            CSelection copy(original);
            CSelection& changed = changeCopy ? copy : original;
            const CSelection& kept = changeCopy ? original : copy;
            rc.change(changed);
            EXPECT_NE(changed.GetObjects(), before) << "the change took";
            EXPECT_EQ(kept.GetObjects(), before);
            EXPECT_EQ(kept.GetCount(), 2);
        }
    }
}

// ---- The one-spread rule ----

TEST_F(SelectionTest, SetObjectsAppendsOnTheSameSpreadAndReplacesOnAnother)
{
    selection.Add(a);
    selection.SetObjects({b, c}, 0);
    EXPECT_EQ(selection.GetCount(), 3);
    EXPECT_EQ(selection.GetLastSelected(), 2);

    selection.SetObjects({onSecond}, 1);
    EXPECT_EQ(selection.GetCount(), 1);
    EXPECT_EQ(selection.GetChild(0), onSecond);
    EXPECT_EQ(selection.GetSpreadIndex(), 1);

    // The current spread is 1, so an empty list for spread 0 replaces the content with nothing. On
    // the same spread SetObjects appends instead.
    selection.SetObjects({}, 0);
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(selection.GetLastSelected(), -1);
}

TEST_F(SelectionTest, SelectOnlyAndReplaceAllDropEverythingElse)
{
    selection.Add(a);
    selection.Add(b);
    selection.SelectOnlyOnSpread(onSecond, 1);
    EXPECT_EQ(selection.GetCount(), 1);
    EXPECT_EQ(selection.GetSpreadIndex(), 1);
    EXPECT_EQ(selection.GetLastSelected(), 0);

    // onSecond is already selected on spread 1. SetObjects would append here and give two entries,
    // since duplicates are stored.
    selection.ReplaceAll({onSecond}, 1);
    EXPECT_EQ(selection.GetCount(), 1) << "replacing on the same spread does not append";
}

TEST_F(SelectionTest, AddObjectTakesTheGivenSpreadWithoutChecking)
{
    selection.Add(a);
    // The box a from spread 0 stays in the list although the index moves to 1; keeping the objects
    // on one spread is up to the caller of this method.
    selection.AddObjectOnSpread(onSecond, 1);
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_EQ(selection.GetSpreadIndex(), 1);
    selection.AddObjectOnSpread(b, 9);
    EXPECT_EQ(selection.GetSpreadIndex(), -1) << "an index out of range leaves no spread";
}

// ---- Copies ----

TEST_F(SelectionTest, CopiesAndSwapsCarryTheContentButNotTheClones)
{
    selection.Add(a);
    selection.Add(b);
    CSelection copy(selection);
    EXPECT_TRUE(copy.IsSameAs(selection));
    EXPECT_EQ(copy.GetSpreadIndex(), 0);

    CSelection other(&doc);
    other.SelectOnly(onSecond);
    // Both the lists and the spread indexes change places: other now holds a and b, and selection
    // holds onSecond with spread 1.
    other.Swap(selection);
    EXPECT_EQ(other.GetCount(), 2);
    EXPECT_EQ(selection.GetChild(0), onSecond);
    EXPECT_EQ(selection.GetSpreadIndex(), 1);

    selection.CopyFrom(other);
    EXPECT_TRUE(selection.IsSameAs(other));
}

TEST_F(SelectionTest, IsSameAsComparesObjectsInOrder)
{
    CSelection first(&doc);
    CSelection second(&doc);
    first.AddObjects({a, b});
    second.AddObjects({b, a});
    EXPECT_FALSE(first.IsSameAs(second));
    // Empties the list through the replace path: spread -1 differs from the current one, so the
    // objects are dropped before a and b are added in the matching order.
    second.SetObjects({}, -1);
    second.AddObjects({a, b});
    EXPECT_TRUE(first.IsSameAs(second));
}

TEST_F(SelectionTest, CloneHoldsCopiesOfTheObjectsOnTheSameSpread)
{
    selection.AddObjects({a, b});
    const std::unique_ptr<CSelection> clone = selection.Clone();
    ASSERT_EQ(clone->GetCount(), 2);
    // The clone owns new objects, so pointers differ while the geometry matches. They belong to no
    // layer, yet the clone keeps the spread index of its source.
    EXPECT_NE(clone->GetChild(0), a);
    EXPECT_EQ(clone->GetChild(0)->GetBounds(), a->GetBounds());
    EXPECT_EQ(clone->GetSpreadIndex(), 0);
    EXPECT_EQ(clone->GetChild(0)->GetLayer(), nullptr) << "copies are not inserted anywhere";
}

// ---- Bounds, frame and reference point ----

TEST_F(SelectionTest, BoundsUniteTheObjectsAndFollowChanges)
{
    // The union of (0,0,100,100) and (200,50,300,150) is (0,0,300,150), whose centre (150,75) is
    // the default reference point. The visual bounds reach 5 units further on each side. Adding c
    // then moves only the left edge, to -50.
    selection.AddObjects({a, b});
    EXPECT_EQ(selection.GetBounds(), CRect(0, 0, 300, 150));
    EXPECT_EQ(selection.GetVisualBounds(), CRect(-5, -5, 305, 155));
    EXPECT_EQ(selection.GetReferencePoint(), CPoint(150, 75));
    selection.Add(c);
    EXPECT_EQ(selection.GetBounds(), CRect(-50, 0, 300, 150));
    selection.RemoveAll();
    EXPECT_TRUE(selection.GetBounds().IsRectEmpty());
}

TEST_F(SelectionTest, EditsInPlaceShowAfterMarkChanged)
{
    selection.AddObjects({a, b});
    // This first read fills the cached bounds; without it the check after the transform could not
    // show that the old value is kept.
    EXPECT_EQ(selection.GetBounds(), CRect(0, 0, 300, 150));
    // The third and sixth arguments are the x and y shifts. Box a moves to (-100,0,0,100), so the
    // refreshed union starts at -100.
    a->Transform(O2DLtGeneral(1, 0, -100, 0, 1, 0));
    EXPECT_EQ(selection.GetBounds(), CRect(0, 0, 300, 150)) << "cached until told";
    selection.MarkChanged(true);
    EXPECT_EQ(selection.GetBounds(), CRect(-100, 0, 300, 150));
}

TEST_F(SelectionTest, TheReferencePointOfOneObjectIsItsRotationCentre)
{
    selection.SelectOnly(a);
    // With one object selected the point is written through to that object's rotation centre. With
    // two, the selection holds the point itself, and resetting it returns to the centre of the
    // joint bounds.
    selection.SetReferencePoint(CPoint(7, 8));
    EXPECT_EQ(a->GetRotationCenter(), CPoint(7, 8));
    selection.ResetReferencePoint();
    EXPECT_EQ(selection.GetReferencePoint(), CPoint(50, 50));

    selection.Add(b);
    selection.SetReferencePoint(CPoint(1, 2));
    EXPECT_EQ(selection.GetReferencePoint(), CPoint(1, 2));
    selection.ResetReferencePoint();
    EXPECT_EQ(selection.GetReferencePoint(), CPoint(150, 75));
}

TEST_F(SelectionTest, TransformMovesTheObjectsAndTheReferencePoint)
{
    selection.AddObjects({a, b});
    selection.UpdateBounds();
    selection.SetReferencePoint(CPoint(10, 10));
    // One matrix moves the objects and the custom point together: a shifts by (5,7), and (10,10)
    // becomes (15,17). A point left behind would make a following rotation turn about the wrong
    // place.
    selection.Transform(O2DLtGeneral(1, 0, 5, 0, 1, 7));
    EXPECT_EQ(a->GetBounds(), CRect(5, 7, 105, 107));
    EXPECT_EQ(selection.GetReferencePoint(), CPoint(15, 17));
}

TEST_F(SelectionTest, ASingleRotatedObjectIsFramedInItsOwnAxes)
{
    CPtr<CSelTestBox> turned = fixture.AddBox(CRect(0, 0, 100, 20));
    // The box turns about its own centre (50,10), so its untransformed rectangle stays
    // (0,0,100,20) while its axis-aligned bounds differ.
    turned->SetLocalTransform(O2DLtGeneral(CPoint(50, 10), O2DLtRotate(4500)));
    selection.SelectOnly(SelectionAsObject(turned));
    ASSERT_TRUE(selection.IsSingleTransformed());
    EXPECT_EQ(selection.GetFrameRect(false), CRect(0, 0, 100, 20)) << "untransformed, not axis-aligned";
    EXPECT_NE(selection.GetBounds(), CRect(0, 0, 100, 20));
    EXPECT_FALSE(selection.GetObjectTransform().IsIdentity());

    // A second object ends the single-object case: no one set of axes fits both, so the frame
    // falls back to the joint bounds.
    selection.Add(a);
    EXPECT_FALSE(selection.IsSingleTransformed());
    EXPECT_EQ(selection.GetFrameRect(false), selection.GetBounds());
    const CRect lineFrame = selection.GetFrameRect(true);
    // Rebuilds the expected frame by hand: the box's own rectangle is mapped through its transform
    // and normalised, as a mapped rectangle can have its edges swapped. It is then united with a,
    // whose left is 0 and bottom is 100.
    CRect turnedFrame(0, 0, 100, 20);
    turned->GetLocalTransform().ApplyTo(turnedFrame);
    turnedFrame.NormalizeRect();
    // The casts give both arguments the same type, which std::min and std::max need to deduce
    // their template parameter.
    EXPECT_EQ(lineFrame.left, std::min(0L, static_cast<long>(turnedFrame.left)));
    EXPECT_EQ(lineFrame.bottom, std::max(100L, static_cast<long>(turnedFrame.bottom)));
}

// ---- Telling the objects ----

TEST_F(SelectionTest, SuspendedUpdatesTellEachObjectOnceWhenResumed)
{
    auto* box = dynamic_cast<CSelTestBox*>(a.get());
    // Suspending nests, so two calls need two resumes. The objects added meanwhile are told once
    // at the final resume, not once per Add.
    selection.SuspendUpdates();
    selection.SuspendUpdates();
    selection.Add(a);
    selection.Add(b);
    selection.ResumeUpdates();
    EXPECT_EQ(box->GetDiscards(), 0) << "still suspended";
    selection.ResumeUpdates();
    EXPECT_EQ(box->GetDiscards(), 1);
    selection.MarkChanged(false);
    EXPECT_EQ(box->GetDiscards(), 2);

    VerifyRecorder checks;
    // The extra resume is reported but must not leave the suspend count unbalanced, or later
    // changes would go untold. The next MarkChanged still reaches the box, taking its count from 2
    // to 3.
    selection.ResumeUpdates();
    EXPECT_EQ(checks.Count(), 1) << "an unpaired resume";
    EXPECT_FALSE(selection.IsSuspended());
    selection.MarkChanged(false);
    EXPECT_EQ(box->GetDiscards(), 3) << "objects are still told";
}

TEST_F(SelectionTest, EveryGuideHearsWhetherItIsSelectedEvenAfterOneThatDidNotChange)
{
    CPtr<CDivineDo> divine = MakePtr<CDivineDo>();
    CPtr<CThirdsDo> thirds = MakePtr<CThirdsDo>();
    // The first guide already has the requested state and so reports no change, while the second
    // does. Order matters: code that stopped at the first unchanged guide would leave thirds
    // without emphasis. The call returns true when at least one object changed.
    divine->SetEmphasis(true);
    selection.Add(a);
    selection.Add(CPtr<CBaseDo>(divine.get()));
    selection.Add(CPtr<CBaseDo>(thirds.get()));
    EXPECT_TRUE(selection.SetOverlaySelected(true)) << "the thirds guide changed";
    EXPECT_TRUE(divine->HasEmphasis());
    EXPECT_TRUE(thirds->HasEmphasis());
    EXPECT_FALSE(selection.SetOverlaySelected(true)) << "nothing left to change";
    EXPECT_TRUE(selection.SetOverlaySelected(false));
    EXPECT_FALSE(divine->HasEmphasis() || thirds->HasEmphasis());

    CSelection ordinary(&doc);
    ordinary.Add(a);
    EXPECT_FALSE(ordinary.SetOverlaySelected(true)) << "other objects keep no such state";
}

TEST_F(SelectionTest, AGuideMakesTheSelectionUncopyableAndFixedInSizeOnlyTheDivineOneInProportion)
{
    const struct {
        CPtr<CBaseDo> guide;
        bool aspectLocked;
    } cases[] = {{CPtr<CBaseDo>(MakePtr<CDivineDo>()), true}, {CPtr<CBaseDo>(MakePtr<CThirdsDo>()), false}};
    // Inside this loop c is the current case and hides the fixture's box of the same name. The
    // ordinary box a is added beside the guide to show that one guide is enough to restrict the
    // whole selection.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guide->GetRuntimeClassName().toStdString());
        CSelection s(&doc);
        s.Add(a);
        s.Add(c.guide);
        EXPECT_TRUE(s.HasGuideOverlay());
        EXPECT_TRUE(s.HasUncopyableObject());
        EXPECT_TRUE(s.HasDeviceOutlineObject());
        EXPECT_FALSE(s.CanResize());
        EXPECT_EQ(s.HasAspectLockedObject(), c.aspectLocked);
    }
}

// ---- Ordering ----

TEST_F(SelectionTest, SortingByDepthFollowsLayersAndStacking)
{
    CPtr<CBaseDo> background = SelectionAsObject(MakeBox(0, 0, 5, 5));
    fixture.Background().AddObject(background);
    // The starting order mixes layers and stacking. Being last in the list, b is the last selected
    // object at index 3; sorting moves it to 2, and the index has to move with it.
    selection.AddObjects({c, a, background, b});
    EXPECT_FALSE(selection.IsSortedByDepth(false));

    selection.SortObjects(CSelection::SortDepth, false);
    EXPECT_EQ(selection.GetChild(0), background);
    EXPECT_EQ(selection.GetChild(1), a);
    EXPECT_EQ(selection.GetChild(2), b);
    EXPECT_EQ(selection.GetChild(3), c);
    EXPECT_TRUE(selection.IsSortedByDepth(false));
    EXPECT_EQ(selection.GetLastSelectedObject(), b) << "the last selected object is still the last added";

    // The direction differs, but a selection already sorted by this kind returns early. Only after
    // MarkChanged makes the order stale does the same call sort again, giving c, b, a, background.
    selection.SortObjects(CSelection::SortDepth, true);
    EXPECT_EQ(selection.GetChild(0), background) << "the same kind again changes nothing";
    selection.MarkChanged(false);
    selection.SortObjects(CSelection::SortDepth, true);
    EXPECT_EQ(selection.GetChild(0), c);
    EXPECT_TRUE(selection.IsSortedByDepth(true));
}

TEST_F(SelectionTest, SortingByPositionAndFallingBackOnAnUnknownKind)
{
    selection.AddObjects({b, a, c});
    // Left edges are -50 for c, 0 for a and 200 for b. By top edge, descending, the order becomes
    // b (50), c (20), a (0). A different kind sorts without MarkChanged.
    selection.SortObjects(CSelection::SortLeft, false);
    EXPECT_EQ(selection.GetChild(0), c);
    EXPECT_EQ(selection.GetChild(2), b);
    selection.SortObjects(CSelection::SortTop, true);
    EXPECT_EQ(selection.GetChild(0), b);

    VerifyRecorder checks;
    // An unknown kind fails one check and then sorts by depth, but the value passed in is still
    // what GetSortOrder returns.
    selection.SortObjects(42, false);
    EXPECT_EQ(checks.Count(), 1);
    EXPECT_EQ(selection.GetChild(0), a) << "depth order";
    EXPECT_EQ(selection.GetSortOrder(), 42);
}

TEST_F(SelectionTest, HierarchyPutsHigherLayersAndShallowerObjectsFirst)
{
    CPtr<CBaseDo> background = SelectionAsObject(MakeBox(0, 0, 5, 5));
    fixture.Background().AddObject(background);
    selection.AddObjects({background, b, a});
    // Not the same as a descending depth sort, which would give b, a, background. Here the higher
    // layer comes first, but within it the lower-stacked a still precedes b.
    selection.SortByHierarchy();
    EXPECT_EQ(selection.GetChild(0), a);
    EXPECT_EQ(selection.GetChild(1), b);
    EXPECT_EQ(selection.GetChild(2), background);
}

TEST_F(SelectionTest, ASelectionWithoutSpreadIsNotSorted)
{
    selection.AddObjects({b, a});
    // Depth order would put a first. Without a spread the sort leaves the list as it was, so b
    // stays in front.
    selection.SetSpread(nullptr);
    selection.SortObjects(CSelection::SortDepth, false);
    EXPECT_EQ(selection.GetChild(0), b);
}

// ---- Persistence ----

class SelectionPersistenceTest : public SelectionTest {
protected:
    // Creates a fresh session for one direction of transfer. The flag decides how a property
    // absent from the source is read: reset to its default, or left without a value.
    CPtr<OCClassPropertySession> Session(bool resetsMissing)
    {
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetWritesDefaults(false);
        session->SetResetsMissing(resetsMissing);
        return session;
    }
};

TEST_F(SelectionPersistenceTest, ObjectsAndLastSelectedRoundTrip)
{
    selection.AddObjects({b, a});
    // Gives b, c, a with last selected 1, so neither the first nor the last index could pass by
    // accident.
    selection.InsertAt(c, 1);
    CPtr<OCClassPropertySession> session = Session(false);
    IClassProperty* fork = session->GetFork("selection", true);
    ASSERT_TRUE(selection.GetProperties(fork));
    ASSERT_NE(fork->GetChild("Objects"), nullptr);
    CVariant last;
    ASSERT_TRUE(fork->GetValue("LastSelected", last));

    CSelection read(&doc);
    // Gives the target old content and a spread before reading. Three objects afterwards, not
    // four, show that SetProperties replaces the list, and the index of -1 shows that it drops the
    // old spread too.
    read.SelectOnly(a);
    ASSERT_TRUE(read.SetProperties(fork));
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read.GetLastSelected(), 1);
    EXPECT_EQ(read.GetChild(0)->GetBounds(), b->GetBounds());
    EXPECT_EQ(read.GetChild(1)->GetBounds(), c->GetBounds());
    EXPECT_EQ(read.GetSpreadIndex(), -1) << "a read selection has no spread until one is set";
    read.SetSpreadIndex(0);
    EXPECT_EQ(read.GetSpreadIndex(), 0);
}

TEST_F(SelectionPersistenceTest, AnEmptySelectionStillWritesBothProperties)
{
    CPtr<OCClassPropertySession> session = Session(false);
    IClassProperty* fork = session->GetFork("selection", true);
    selection.GetProperties(fork);
    EXPECT_NE(fork->GetChild("Objects"), nullptr);
    CVariant value;
    // Starts at 0 so that the -1 checked below has to come from the stored property. It is written
    // even though this session does not write defaults.
    qint32 last = 0;
    ASSERT_TRUE(fork->GetValue("LastSelected", value));
    ASSERT_TRUE(value.ToInt32(last));
    EXPECT_EQ(last, -1);
}

TEST_F(SelectionPersistenceTest, AMissingLastSelectedIsNoneUnlessDefaultsAreAsked)
{
    // With defaults asked for, a missing index becomes 0, the first object, but an empty list has
    // no first object and so stays at -1. Without defaults it is -1 even when objects are present.
    const struct {
        bool resetsMissing;
        bool withObjects;
        int expected;
    } cases[] = {{false, true, -1}, {true, true, 0}, {true, false, -1}};
    for (const auto& rc : cases) {
        SCOPED_TRACE(testing::Message() << rc.resetsMissing << rc.withObjects);
        CPtr<OCClassPropertySession> writing = Session(false);
        IClassProperty* source = writing->GetFork("selection", true);
        CSelection written(&doc);
        if (rc.withObjects)
            written.AddObjects({a, b});
        written.GetProperties(source);

        CPtr<OCClassPropertySession> reading = Session(rc.resetsMissing);
        IClassProperty* fork = reading->GetFork("selection", true);
        // The fork being read is filled by hand with objects alone, which is what leaves
        // LastSelected missing.
        IClassProperty* objects = fork->PutChild("Objects");
        if (rc.withObjects) {
            for (const CPtr<CBaseDo>& object : {a, b})
                objects->PutChild(IClassProperty::ITEM_TAG)->PutObject(object.get(), object->GetRuntimeClassName());
        }
        CSelection read(&doc);
        read.SetProperties(fork);
        EXPECT_EQ(read.GetLastSelected(), rc.expected);
    }
}

TEST_F(SelectionPersistenceTest, AStoredIndexOutsideTheListMeansNone)
{
    CPtr<OCClassPropertySession> session = Session(false);
    IClassProperty* fork = session->GetFork("selection", true);
    IClassProperty* objects = fork->PutChild("Objects");
    objects->PutChild(IClassProperty::ITEM_TAG)->PutObject(a.get(), a->GetRuntimeClassName());
    objects->PutChild(IClassProperty::ITEM_TAG); // an item naming no class
    // Index 5 exceeds the single object that survives reading, so it is discarded and not clamped
    // to a neighbour.
    fork->PutValue("LastSelected", CVariant(static_cast<qint32>(5)));
    CSelection read(&doc);
    read.SetProperties(fork);
    EXPECT_EQ(read.GetCount(), 1) << "an item that cannot be made leaves no hole";
    EXPECT_EQ(read.GetLastSelected(), -1);
}

// ---- The selection as a child list ----

TEST_F(SelectionTest, VisitorsAndCommandsSeeTheSelectionAsAChildList)
{
    // From here the calls go through the base class, so they must keep the selection's extra state
    // right as well: Remove leaves spread 0 while a remains, and RemoveAll resets it to -1.
    CDoContainer& list = selection;
    list.Add(a);
    list.InsertAt(b, 0, true);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetChild(0), b);
    EXPECT_EQ(list.IndexOf(a.get()), 1);
    list.Remove(b);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(selection.GetSpreadIndex(), 0);

    std::vector<CBaseDo*> seen;
    CObjectVisitor visitor([&seen](const CPtr<CBaseDo>& object, CObjectVisitor&) { seen.push_back(object.get()); });
    selection.Add(c);
    visitor.VisitSelection(&selection);
    // After b is removed and c added the list is a, c, and the visitor walks it from the end.
    EXPECT_EQ(seen, (std::vector<CBaseDo*>{c.get(), a.get()})) << "topmost (last) first";

    list.RemoveAll();
    EXPECT_EQ(selection.GetSpreadIndex(), -1);
}

TEST_F(SelectionTest, ContainsAnswersThroughTheDrawObjectInterface)
{
    selection.Add(a);
    const ISelection& printed = selection;
    EXPECT_TRUE(printed.Contains(a.get()));
    EXPECT_FALSE(printed.Contains(b.get()));
    // A null query is answered with false and does not fail, even though null can never be an
    // entry.
    EXPECT_FALSE(printed.Contains(nullptr));
    const std::unique_ptr<ISelection> copy = printed.CloneSelection();
    EXPECT_EQ(copy->GetCount(), 1);
}

TEST_F(SelectionTest, PrintingDrawsTheObjectsBackToFrontAndOnlyForTheirSpread)
{
    CPtr<CBaseDo> background = SelectionAsObject(MakeBox(0, 0, 5, 5));
    fixture.Background().AddObject(background);
    // After the descending sort the list is c, a, background, and adding b at the end fits neither
    // direction. Render therefore has to work out back-to-front order for itself.
    selection.AddObjects({c, background, a});
    selection.SortObjects(CSelection::SortDepth, true);
    selection.Add(b); // marks the order stale without sorting again
    std::vector<const CSelTestBox*>& log = CSelTestBox::DrawLog();

    OrvexGDI::CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(40, 20), 32, CRect(-100, -100, 400, 200)));
    // The log is shared by the boxes of all tests, so it is emptied before use and again at the
    // end.
    log.clear();
    selection.Render(&rc, &fixture.Spread(1));
    EXPECT_TRUE(log.empty()) << "another spread prints nothing";

    selection.Render(&rc, &fixture.Spread(0));
    const std::vector<const CSelTestBox*> expected{dynamic_cast<CSelTestBox*>(background.get()),
                                                   dynamic_cast<CSelTestBox*>(a.get()),
                                                   dynamic_cast<CSelTestBox*>(b.get()),
                                                   dynamic_cast<CSelTestBox*>(c.get())};
    // Drawing runs background, a, b, c while the list keeps c in front: the sorting for print must
    // work on a copy.
    EXPECT_EQ(log, expected);
    EXPECT_EQ(selection.GetChild(0), c) << "the selection itself keeps its order";
    log.clear();
}

TEST_F(SelectionTest, PrintingASelectionWhoseOrderWentStaleStillEnds)
{
    selection.AddObjects({a, b});
    selection.SortObjects(CSelection::SortDepth, false);
    // The stacking changes behind the selection's back: it still believes itself sorted.
    fixture.CurrentLayer().MoveObject(b, 0);
    ASSERT_FALSE(selection.IsSortedByDepth(false));

    OrvexGDI::CBitmapRC rc;
    ASSERT_TRUE(rc.Create(CSize(40, 20), 32, CRect(-100, -100, 400, 200)));
    std::vector<const CSelTestBox*>& log = CSelTestBox::DrawLog();
    log.clear();
    // The selection thinks it is sorted by depth, so asking for that sort again does nothing. A
    // render that repeated it until IsSortedByDepth held would loop forever. The box b, now at the
    // bottom of the layer, must be drawn first.
    selection.Render(&rc, &fixture.Spread(0));
    const std::vector<const CSelTestBox*> expected{dynamic_cast<CSelTestBox*>(b.get()),
                                                   dynamic_cast<CSelTestBox*>(a.get())};
    EXPECT_EQ(log, expected);
    log.clear();
}

TEST_F(SelectionTest, PageIdsNameThePagesTheSelectionTouchesCountedThroughTheDocument)
{
    // Page ids count through the whole document: three pages on spread 0 take 0 to 2, so the pages
    // of spread 1 are 3 and 4.
    fixture.Spread(0).InsertPages(0, 3);
    CSpread& second = fixture.Spread(1);
    second.InsertPages(0, 2);
    // Places the two pages side by side, meeting at x = 100. The box wide spans 50 to 150 and so
    // touches both, while onSecond ends at 10 and stays on the first.
    second.GetPage(0)->SetRect(CRect(0, 0, 100, 100));
    second.GetPage(1)->SetRect(CRect(100, 0, 200, 100));
    CPtr<CBaseDo> wide = SelectionAsObject(fixture.AddBox(CRect(50, 0, 150, 10), 1));

    const struct {
        const char* what;
        CPtr<CBaseDo> object;
        std::vector<int> expected;
    } cases[] = {{"on the first page", onSecond, {3}}, {"across both pages", wide, {3, 4}}};
    for (const auto& rc : cases) {
        SCOPED_TRACE(rc.what);
        selection.SelectOnly(rc.object);
        // The stale 99 must be gone afterwards: the ids replace the vector's content and are not
        // appended to it.
        std::vector<int> ids{99};
        EXPECT_TRUE(selection.GetPageIds(ids));
        EXPECT_EQ(ids, rc.expected);
    }
}

} // namespace
