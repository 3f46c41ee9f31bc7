// The curve-node commands through a view's routing (delete, close, break, node types with their check states,
// straighten, reverse, convert to lines, X and Y), and the quick-shape controls (type, slider preview, cancel,
// reset, lock geometry), each one undo step or none.
#include "TargetTestSupport.h"

#include "attributes/QuickShapeInfo.h"
#include "commandtargets/CurveEditCt.h"
#include "commandtargets/QuickShapeCt.h"
#include "document/BroadcastCodes.h"
#include "document/DocListener.h"
#include "objects/QShapeDo.h"
#include "platform/geom/O2DCurve.h"

#include <limits>
#include <vector>

namespace {

using TargetTest::TargetView;

O2DCurve CurveEditPolyline(std::initializer_list<CPoint> points, bool closed = false)
{
    O2DCurve curve;
    auto it = points.begin();
    curve.StartCurve(*it);
    for (++it; it != points.end(); ++it)
        curve.AddLine(*it);
    if (closed)
        curve.AddClose();
    curve.EndCurve();
    return curve;
}

struct CurveTargetView : TargetView {
    CurveTargetView() { doc.GetCmdStack()->SetStackSize(50); }
    CPtr<CPolyCurveDo> AddCurve(const O2DPolyCurve& curves)
    {
        auto object = MakePtr<CPolyCurveDo>(curves);
        Add(CPtr<CBaseDo>(object));
        Select({CPtr<CBaseDo>(object)});
        return object;
    }
    CPtr<CPolyCurveDo> AddCurve(const O2DCurve& curve)
    {
        O2DPolyCurve curves;
        curves.Add(curve);
        return AddCurve(curves);
    }
    CurveSelectionList& Nodes() { return doc.GetSelection()->GetNodeSelection(); }
    int ObjectCount() const { return int(Spread()->GetCurrentLayer()->GetObjects().size()); }
};

const O2DCurve kThreeNodes = CurveEditPolyline({CPoint(0, 0), CPoint(3000, 0), CPoint(3000, 3000)});

} // namespace

TEST(CurveEditCommands, DeleteNodesTakesNodesSubCurvesOrTheWholeObject)
{
    struct Case {
        const char* name;
        std::vector<int> nodes;
        int pointsAfter;      // -1: the object is gone
        int curvesAfter;
    };
    const Case cases[] = {
        {"an inner node of three", {1}, 2, 1},
        {"two of three leaves too few: the object goes", {0, 2}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveTargetView t;
        const auto object = t.AddCurve(kThreeNodes);
        for (const int n : c.nodes)
            t.Nodes().push_back({0, 0, n});
        EXPECT_TRUE(t.Update(CCurveEditCt::kDeleteNodes).enabled);
        EXPECT_TRUE(t.Run(CCurveEditCt::kDeleteNodes));
        if (c.pointsAfter < 0) {
            EXPECT_EQ(t.ObjectCount(), 0);
        } else {
            EXPECT_EQ(object->GetPolyCurve()->GetAt(0).GetPointCount(), c.pointsAfter);
        }
        EXPECT_EQ(t.UndoSize(), 1);
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.ObjectCount(), 1);
        EXPECT_EQ(object->GetPolyCurve()->GetAt(0).GetPointCount(), 3);
    }
}

TEST(CurveEditCommands, DeletingFromAClosedSubCurveOfTwoDropsOnlyThatSubCurve)
{
    CurveTargetView t;
    O2DPolyCurve curves;
    curves.Add(CurveEditPolyline({CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 1000)}, true));
    curves.Add(kThreeNodes);
    const auto object = t.AddCurve(curves);
    t.Nodes() = {{0, 0, 1}};
    t.Run(CCurveEditCt::kDeleteNodes);
    ASSERT_EQ(object->GetPolyCurve()->GetSize(), 1);
    EXPECT_EQ(object->GetPolyCurve()->GetAt(0).GetPointCount(), 3);
    EXPECT_FALSE(object->GetPolyCurve()->GetAt(0).IsClosed());
}

TEST(CurveEditCommands, NodeTypeChecksAreIndeterminateForAMixedSelection)
{
    CurveTargetView t;
    O2DCurve curve = kThreeNodes;
    curve.SetMoveType(0, O2DCurve::kSmooth);
    t.AddCurve(curve);
    EXPECT_FALSE(t.Update(CCurveEditCt::kSharpCorner).enabled);
    t.Nodes() = {{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(t.Update(CCurveEditCt::kSharpCorner).check, 2);
    EXPECT_EQ(t.Update(CCurveEditCt::kSymmetricCorner).check, 0);
    t.Nodes() = {{0, 0, 1}};
    EXPECT_EQ(t.Update(CCurveEditCt::kSharpCorner).check, 1);
    // The segment after node 1 is a line: straighten is checked.
    EXPECT_EQ(t.Update(CCurveEditCt::kStraightenLine).check, 1);
}

TEST(CurveEditCommands, SmartThenStraightenIsTwoStepsAndKeepsTheNodeSelected)
{
    CurveTargetView t;
    const auto object = t.AddCurve(kThreeNodes);
    t.Nodes() = {{0, 0, 1}};
    t.Run(CCurveEditCt::kSmartCorner);
    const O2DCurve smart = object->GetPolyCurve()->GetAt(0);
    EXPECT_GT(smart.GetPointCount(), 3);
    ASSERT_EQ(t.Nodes().size(), 1U);
    EXPECT_EQ(smart.GetPointMoveType(t.Nodes().front().nNodeIndex), O2DCurve::kSmart);
    t.Run(CCurveEditCt::kStraightenLine);
    const O2DCurve straight = object->GetPolyCurve()->GetAt(0);
    const int node = t.Nodes().front().nNodeIndex;
    EXPECT_EQ(straight.GetType(node + 1) & O2DCurve::kKindMask, O2DCurve::kNode);
    EXPECT_EQ(t.UndoSize(), 2);
}

TEST(CurveEditCommands, CloseAndBreakAreEachOneStep)
{
    CurveTargetView t;
    const auto object = t.AddCurve(kThreeNodes);
    EXPECT_TRUE(t.Update(CCurveEditCt::kCloseCurve).enabled);
    t.Run(CCurveEditCt::kCloseCurve);
    EXPECT_TRUE(object->GetPolyCurve()->GetAt(0).IsClosed());
    EXPECT_FALSE(t.Update(CCurveEditCt::kCloseCurve).enabled);

    // Breaking the closed curve at a node opens it there.
    t.Nodes() = {{0, 0, 1}};
    EXPECT_TRUE(t.Update(CCurveEditCt::kBreakCurve).enabled);
    t.Run(CCurveEditCt::kBreakCurve);
    const O2DCurve opened = object->GetPolyCurve()->GetAt(0);
    EXPECT_FALSE(opened.IsClosed());
    EXPECT_EQ(opened.GetFirstPoint(), CPoint(3000, 0));
    EXPECT_EQ(opened.GetLastPoint(), CPoint(3000, 0));

    // Breaking an open curve at an inner node makes a second object.
    t.Nodes() = {{0, 0, 1}};
    t.Run(CCurveEditCt::kBreakCurve);
    EXPECT_EQ(t.ObjectCount(), 2);
    EXPECT_EQ(t.UndoSize(), 3);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.ObjectCount(), 1);
}

TEST(CurveEditCommands, ReverseConvertAndCoordinatesSubmitCommands)
{
    CurveTargetView t;
    const auto object = t.AddCurve(kThreeNodes);
    EXPECT_TRUE(t.Update(CCurveEditCt::kReverseCurve).enabled);
    t.Run(CCurveEditCt::kReverseCurve);
    EXPECT_EQ(object->GetPolyCurve()->GetAt(0).GetFirstPoint(), CPoint(3000, 3000));
    EXPECT_TRUE(t.Update(CCurveEditCt::kConvertToLines).enabled);

    CCurveEditCt target;
    target.Init(&t.doc, t.view.get());
    t.Nodes() = {{0, 0, 0}};
    EXPECT_TRUE(t.Update(CCurveEditCt::kNodeX).enabled);
    target.SetNodeCoordinate(true, 1234.9);
    EXPECT_EQ(object->GetPolyCurve()->GetAt(0).GetFirstPoint(), CPoint(1234, 3000));
    // Past the coordinate range: clamped, never wrapped.
    target.SetNodeCoordinate(false, 1e12);
    EXPECT_EQ(object->GetPolyCurve()->GetAt(0).GetFirstPoint().y, std::numeric_limits<int>::max());
    EXPECT_EQ(t.UndoSize(), 3);
}

TEST(QuickShapeCommands, ControlsNeedASingleQuickShape)
{
    CurveTargetView t;
    t.AddCurve(kThreeNodes);
    for (const UINT id : {CQuickShapeCt::kTypeCombo, CQuickShapeCt::kFirstParameter, CQuickShapeCt::kReset,
                          CQuickShapeCt::kLockGeometry}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(t.Update(id).enabled);
    }
}

namespace {

// Notes the first handle's value each time the document tells its views that objects were edited.
class QuickShapeEditHearer : public IDocListener {
public:
    explicit QuickShapeEditHearer(const CQShapeDo& shape) : m_shape(shape) {}
    int OnDocUpdate(CVantilDoc*, int code, OCObject*) override
    {
        if (code == Broadcast::ObjectsEdited)
            valuesHeard.push_back(m_shape.GetHandleValue(0));
        return 0;
    }
    std::vector<int> valuesHeard;

private:
    const CQShapeDo& m_shape;
};

} // namespace

TEST(QuickShapeCommands, ASliderDragIsOneStepBackToItsStartAndACancelRecordsNothing)
{
    CurveTargetView t;
    auto shape = MakePtr<CQShapeDo>();
    shape->SetShapeType(0);
    shape->FitShapeToRect(CRect(144000, 144000, 360000, 288000), O2DLtGeneral());
    shape->ResetHandles(-1);
    t.Add(CPtr<CBaseDo>(shape));
    t.Select({CPtr<CBaseDo>(shape)});
    ASSERT_GE(shape->GetHandleCount(), 1);
    CQuickShapeCt target;
    target.Init(&t.doc, t.view.get());
    const int start = shape->GetHandleValue(0);
    OCUnit value;
    shape->GetHandleAsUnit(0, value);
    const auto step = [&](double delta) {
        OCUnit next = value;
        next.SetValue(value.GetValue() + delta);
        return next;
    };

    target.LiveParameterEdit(0, step(5));
    target.LiveParameterEdit(0, step(10));
    EXPECT_NE(shape->GetHandleValue(0), start);
    EXPECT_EQ(t.UndoSize(), 0);
    // The cancel mid-drag puts the value back and records nothing.
    target.CancelParameterEdit();
    EXPECT_EQ(shape->GetHandleValue(0), start);
    EXPECT_EQ(t.UndoSize(), 0);

    // The value the handle has, given again (typed anew and entered), is still a step, one that changes nothing;
    // so is a drag that ends where it began.
    target.ChangeParameter(0, value);
    EXPECT_EQ(shape->GetHandleValue(0), start);
    EXPECT_EQ(t.UndoSize(), 1);
    target.LiveParameterEdit(0, step(5));
    target.ChangeParameter(0, value);
    EXPECT_EQ(shape->GetHandleValue(0), start);
    EXPECT_EQ(t.UndoSize(), 2);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(shape->GetHandleValue(0), start);

    const int before = t.UndoSize();
    target.LiveParameterEdit(0, step(5));
    target.ChangeParameter(0, step(10));
    const int changed = shape->GetHandleValue(0);
    EXPECT_NE(changed, start);
    EXPECT_EQ(t.UndoSize(), before + 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(shape->GetHandleValue(0), start);
    t.doc.GetCmdStack()->Redo();
    EXPECT_EQ(shape->GetHandleValue(0), changed);

    // Reset is one step back to the changed value. The views hear of the change once the shape has its
    // defaults, so that they draw it anew and not only its handles.
    EXPECT_TRUE(t.Update(CQuickShapeCt::kReset).enabled);
    QuickShapeEditHearer hearer(*shape);
    t.doc.AddView(&hearer);
    target.Reset();
    t.doc.RemoveView(&hearer);
    EXPECT_EQ(shape->GetHandleValue(0), start);
    ASSERT_FALSE(hearer.valuesHeard.empty());
    EXPECT_EQ(hearer.valuesHeard.back(), start) << "the views last heard of the shape before its reset";
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(shape->GetHandleValue(0), changed);

    // Lock geometry toggles, one step.
    const int steps = t.UndoSize();
    target.ToggleLockGeometry();
    EXPECT_TRUE(shape->GetShapeInfo().GetLockGeometry());
    EXPECT_EQ(t.Update(CQuickShapeCt::kLockGeometry).check, 1);
    EXPECT_EQ(t.UndoSize(), steps + 1);

    // A cancel after the shape left the selection drops the pending edit.
    target.LiveParameterEdit(0, step(3));
    t.Select({});
    target.CancelParameterEdit();
    EXPECT_EQ(target.GetLiveHandle(), -1);
}
