// Selected curve nodes: the sorted list with its wildcards, stepping with Tab, and the walk over the points of
// every selected curve.
#include "SelectionTestSupport.h"
#include "support/VerifyRecorder.h"

#include "document/Layer.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "view/CurveNodeIterator.h"
#include "document/CurveSelectionItem.h"
#include "document/Selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using List = CurveSelectionList;

// An open curve of three straight segments (nodes 0..3) and a closed square of four cubic-free sides.
CPtr<CBaseDo> NodeTestObject()
{
    O2DPolyCurve curves;
    O2DCurve open;
    open.StartCurve({0, 0});
    open.AddLine({1000, 0});
    open.AddLine({2000, 0});
    open.AddLine({3000, 0});
    curves.Add(open);
    curves.AddRect(CRect(0, 1000, 1000, 2000));
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

// One cubic: node, two control points, node.
CPtr<CBaseDo> CubicTestObject()
{
    // The points are numbered 0 to 3 with the control points at 1 and 2, so the two nodes are 0
    // and 3.
    O2DCurve cubic;
    cubic.StartCurve({0, 0});
    cubic.AddCubic({100, 300}, {200, 300}, {300, 0}, O2DCurve::kSmooth, O2DCurve::kSmooth, false);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(cubic));
}

// Puts the objects into the current layer and selects them in the given order, so the first number
// of a CurveSelectionItem in these tests is the object's place in the constructor's list.
struct NodeSelectionDoc {
    explicit NodeSelectionDoc(const std::vector<CPtr<CBaseDo>>& objects) : selection(&doc.doc)
    {
        for (const CPtr<CBaseDo>& object : objects) {
            doc.CurrentLayer().AddObject(object);
            selection.Add(object);
        }
    }
    // Declared before the selection because members are constructed in this order and the
    // selection is given the document's address.
    SelectionDoc doc;
    CSelection selection;
};

// An item names object, curve and point, compared in that order. The wildcard -1 sorts below 0, so
// a whole object comes before its curves and a whole curve before its points.
TEST(CurveSelection, OrderIsStrictWithWildcardsLowest)
{
    List list = {{2, 0, 5}, {1, 3, 0}, {2, -1, -1}, {0, 0, 0}, {2, 0, -1}};
    std::stable_sort(list.begin(), list.end());
    const List expected = {{0, 0, 0}, {1, 3, 0}, {2, -1, -1}, {2, 0, -1}, {2, 0, 5}};
    EXPECT_EQ(list, expected);
    // Irreflexive and asymmetric even with wildcards.
    for (const CurveSelectionItem& a : list) {
        EXPECT_FALSE(a < a);
        for (const CurveSelectionItem& b : list)
            EXPECT_FALSE(a < b && b < a);
    }
}

// Insertion first searches for a match, and a wildcard on either side matches anything in its
// place; a hit leaves the list as it was. A whole object therefore does not replace or widen a
// node already listed: {2,0,5} stays when {2,-1,-1} is added. Removal compares all three numbers
// literally, so a node cannot be cut out of a whole-object entry.
TEST(CurveSelection, InsertAndRemoveHonourWildcardsOnlyWhenSearching)
{
    struct Case {
        const char* name;
        List start;
        CurveSelectionItem item;
        bool insert;
        List expected;
    };
    const Case cases[] = {
        {"a node under a whole object", {{2, -1, -1}}, {2, 0, 5}, true, {{2, -1, -1}}},
        {"a whole object over a node", {{2, 0, 5}}, {2, -1, -1}, true, {{2, 0, 5}}},
        {"a whole curve over a node", {{2, 0, 5}}, {2, 0, -1}, true, {{2, 0, 5}}},
        {"another curve", {{2, 0, 5}}, {2, 1, 5}, true, {{2, 0, 5}, {2, 1, 5}}},
        {"another object sorts first", {{2, 0, 5}}, {1, 0, 9}, true, {{1, 0, 9}, {2, 0, 5}}},
        {"the same node twice", {{2, 0, 5}}, {2, 0, 5}, true, {{2, 0, 5}}},
        {"removal needs an exact match", {{2, -1, -1}}, {2, 0, 5}, false, {{2, -1, -1}}},
        {"removal of one of two", {{1, 0, 0}, {1, 0, 3}}, {1, 0, 0}, false, {{1, 0, 3}}},
        {"removal from an empty list", {}, {0, 0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List list = c.start;
        if (c.insert)
            InsertCurveNodeRef(list, c.item);
        else
            RemoveCurveNodeRef(list, c.item);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(CurveSelection, InsertingManyKeepsTheListSortedAndUnique)
{
    List list = {{3, 0, 0}};
    // The second {1,0,4} is a duplicate, and {3,-1,-1} already finds {3,0,0}; three of the five
    // items are added, each at its sorted place.
    InsertCurveNodeRefs(list, {{1, 0, 4}, {0, 2, 2}, {1, 0, 4}, {3, -1, -1}, {1, 0, 1}});
    const List expected = {{0, 2, 2}, {1, 0, 1}, {1, 0, 4}, {3, 0, 0}};
    EXPECT_EQ(list, expected);
    // Wildcards in the question ask whether anything of an object or a curve is listed: object 1
    // has two nodes here, object 2 none.
    EXPECT_TRUE(ContainsCurveNodeRef(list, {1, -1, -1}));
    EXPECT_TRUE(ContainsCurveNodeRef(list, {0, 2, -1}));
    EXPECT_FALSE(ContainsCurveNodeRef(list, {0, 1, -1}));
    EXPECT_FALSE(ContainsCurveNodeRef(list, {2, -1, -1}));
}

// Stepping moves from node to node, not from point to point: on the cubic it goes from 0 straight
// to 3. On the open curve it wraps between 3 and 0 in either direction.
TEST(CurveSelection, TabStepsEveryNodeAndWrapsAtTheEnds)
{
    NodeSelectionDoc f({NodeTestObject(), CubicTestObject()});
    struct Case {
        const char* name;
        List start;
        bool backward;
        List expected;
    };
    const Case cases[] = {
        {"forward", {{0, 0, 1}}, false, {{0, 0, 2}}},
        {"forward from the last node wraps to 0", {{0, 0, 3}}, false, {{0, 0, 0}}},
        {"backward from node 0 wraps to the last point", {{0, 0, 0}}, true, {{0, 0, 3}}},
        {"backward", {{0, 0, 2}}, true, {{0, 0, 1}}},
        {"over the control points of a cubic", {{1, 0, 0}}, false, {{1, 0, 3}}},
        {"several nodes each one step", {{0, 0, 1}, {0, 1, 1}}, false, {{0, 0, 2}, {0, 1, 2}}},
        {"a curve that is not there is skipped", {{0, 7, 1}}, false, {{0, 7, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // StepCurveNodes changes the list in place, so each case works on a copy.
        List list = c.start;
        StepCurveNodes(list, f.selection, c.backward);
        EXPECT_EQ(list, c.expected);
    }
}

// The object index picks the selected object and the curve index the sub-curve within it; a null
// pointer answers for an index out of range as well as for an object without curves.
TEST(CurveSelection, NodeCurvesComeFromTheSelectedObjects)
{
    NodeSelectionDoc f({NodeTestObject(), CPtr<CBaseDo>(MakeBox(0, 0, 10, 10).get())});
    // Filled by the call and still in scope while the raw curve pointer is read below.
    CPtr<O2DPolyCurve> curves;
    const O2DCurve* curve = f.selection.GetNodeCurve({0, 1, 0}, curves);
    ASSERT_TRUE(curve);
    EXPECT_TRUE(curve->IsClosed());
    EXPECT_EQ(f.selection.GetNodeCurve({0, 2, 0}, curves), nullptr) << "no third curve";
    EXPECT_EQ(f.selection.GetNodePolyCurve({1, 0, 0}), nullptr) << "a box offers no curves";
    EXPECT_EQ(f.selection.GetNodePolyCurve({5, 0, 0}), nullptr) << "no such object";
}

// The box comes first on purpose: its node fails one check and stays as it is, and the node after
// it must still be stepped from 1 to 2.
TEST(CurveSelection, NodesOfObjectsWithoutCurvesAreReportedAndKept)
{
    NodeSelectionDoc f({CPtr<CBaseDo>(MakeBox(0, 0, 10, 10).get()), NodeTestObject()});
    List list = {{0, 0, 1}, {1, 0, 1}};
    VerifyRecorder checks;
    StepCurveNodes(list, f.selection, false);
    EXPECT_EQ(checks.Count(), 1);
    const List expected = {{0, 0, 1}, {1, 0, 2}};
    EXPECT_EQ(list, expected);
}

TEST(CurveSelection, IteratorWalksTheChosenPoints)
{
    // The box stands between the two curve objects, so the walk has to pass over it and go on, not
    // stop there.
    NodeSelectionDoc f({NodeTestObject(), CPtr<CBaseDo>(MakeBox(0, 0, 10, 10).get()), CubicTestObject()});
    struct Case {
        const char* name;
        bool onCurve;
        bool controlPoints;
        bool closingPoint;
        int expectedCount;
    };
    // Open curve: 4 nodes; square: 4 nodes and its closing copy; the cubic: 2 nodes and 2 control points.
    const Case cases[] = {
        {"nodes", true, false, false, 4 + 4 + 2},
        {"nodes and the closing point", true, false, true, 4 + 5 + 2},
        {"control points", false, true, false, 2},
        {"every point", true, true, true, 4 + 5 + 4},
        {"nothing", false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveNodeIterator it;
        int count = 0;
        // Init already stands on the first matching point, or is done if there is none, so IsDone
        // is asked before the first read.
        for (it.Init(&f.selection, c.onCurve, c.controlPoints, c.closingPoint); !it.IsDone(); it.Next()) {
            ASSERT_TRUE(it.GetCurve());
            EXPECT_NE(it.GetObjectIndex(), 1) << "the box has no curves";
            ++count;
        }
        EXPECT_EQ(count, c.expectedCount);
        // Once the walk is over there is no current curve, whichever points were chosen.
        EXPECT_EQ(it.GetCurve(), nullptr);
    }

    // Follows the open curve point by point. Its nodes 0 and 3 are the ends; two steps from node 1
    // reach node 3, and one more enters the square, whose first corner is (0,1000).
    CurveNodeIterator it;
    it.Init(&f.selection, true, false, false);
    EXPECT_EQ(it.GetPoint(), CPoint(0, 0));
    EXPECT_TRUE(it.IsEndNode());
    EXPECT_EQ(it.GetObject().get(), f.selection.GetChild(0).get());
    it.Next();
    EXPECT_EQ(it.GetPoint(), CPoint(1000, 0));
    EXPECT_FALSE(it.IsEndNode());
    it.Next();
    it.Next();
    EXPECT_TRUE(it.IsEndNode());
    it.Next();
    EXPECT_EQ(it.GetCurveIndex(), 1);
    EXPECT_EQ(it.GetPoint(), CPoint(0, 1000));
}

// A selection with no curves and no selection at all end the same way. The second Init reuses the
// iterator, and its accessors can still be called when it is done: no object, no end node.
TEST(CurveSelection, IteratorWithoutCurvesIsDoneAtOnce)
{
    NodeSelectionDoc f({CPtr<CBaseDo>(MakeBox(0, 0, 10, 10).get())});
    CurveNodeIterator it;
    it.Init(&f.selection, true, true, true);
    EXPECT_TRUE(it.IsDone());
    it.Init(nullptr, true, true, true);
    EXPECT_TRUE(it.IsDone());
    EXPECT_EQ(it.GetObject(), nullptr);
    EXPECT_FALSE(it.IsEndNode());
}

} // namespace
