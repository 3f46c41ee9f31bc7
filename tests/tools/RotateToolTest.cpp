// The rotate tool on a real view: corner handles turn, edge handles slant, no scale handles; the Current
// Rotation box turns the selection by one undo step however the value got there; a double click inside the
// selection straightens it as one step; resetting the rotation centre records nothing.
#include "SelectToolFixture.h"

#include "commands/CmdRotate.h"
#include "commands/CmdShear.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCUnit.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"
#include "support/QtPrinters.h"
#include "tools/RotateMt.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace selecttool_test {

namespace {

// A two by one inch box, selected, with the rotate tool current and a Current Rotation box beside it.
struct RotateView : ToolView {
    RotateView()
    {
        box = AddBox(CRect(144000, 144000, 288000, 216000));
        doc.SetModifiedFlag(false);
        view->SetMouseToolByClass(QStringLiteral("CRotateMt"), true);
        rotate = dynamic_cast<CRotateMt*>(Tool());
        CXTPUnitEdit::RegisterClass();
        control = CXTPControlFactory::Create("CXTPUnitEdit");
        edit = dynamic_cast<CXTPUnitEdit*>(control.get());
        edit->SetID(int(CRotateMt::kCurrentRotationControl));
        const int params[7] = {1, 1, 0, 359, OCUnit::kDegrees, 0, 0};
        edit->Init(RECT{0, 0, 0, 0}, params);
        edit->SetNotifyTarget(view.get());
    }
    // Turns the box by a command, as if earlier work had turned it.
    void Turn(int hundredths) { doc.DoCommand(MakePtr<CCmdRotate>(OCAngle(hundredths), 0)); }
    int Angle() const { return box->GetRotationAngle(); }
    // What the box shows after an update pass.
    void Refresh() { edit->UpdateThrough(view.get()); }
    void Type(const char* text)
    {
        Refresh();
        edit->GetEdit()->setText(QString::fromLatin1(text));
        edit->GetUnitCtrl()->Commit();
    }

    CPtr<CBaseDo> box;
    CRotateMt* rotate = nullptr;
    std::unique_ptr<CXTPControl> control;
    CXTPUnitEdit* edit = nullptr;
};

std::vector<unsigned> SortedKinds(const HandleGeometry::HandleList& list)
{
    std::vector<unsigned> kinds = list.kinds;
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

} // namespace

TEST(RotateTool, CornersTurnEdgesSlantAndNothingScales)
{
    RotateView t;
    ASSERT_NE(t.rotate, nullptr);
    EXPECT_EQ(t.Tool(), t.rotate);   // it does not hand over to the select variant the box asks for
    EXPECT_FALSE(t.rotate->IsSelectTool());
    EXPECT_TRUE(t.rotate->GetScaleHandles().IsEmpty());
    EXPECT_EQ(SortedKinds(t.rotate->GetRotateHandles()), (std::vector<unsigned>{1, 3, 5, 7}));
    EXPECT_EQ(SortedKinds(t.rotate->GetShearHandles()), (std::vector<unsigned>{2, 4, 6, 8}));
    // The edge handles sit on the frame itself, not pushed out.
    const CRect frame = t.Selection().GetFrameRect();
    const auto top = t.rotate->GetShearHandles().Find(2);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->y, frame.top);

    // A flat line has no top and bottom edge to slant by.
    ToolView flat;
    flat.AddBox(CRect(144000, 144000, 288000, 144000));
    flat.view->SetMouseToolByClass(QStringLiteral("CRotateMt"), true);
    auto* flatTool = dynamic_cast<CRotateMt*>(flat.Tool());
    ASSERT_NE(flatTool, nullptr);
    EXPECT_EQ(SortedKinds(flatTool->GetShearHandles()), (std::vector<unsigned>{4, 8}));
}

TEST(RotateTool, EachHandleDragIsOneUndoStep)
{
    struct Case {
        const char* name;
        unsigned kind;
        DragKind drag;
        QPoint by;
    };
    const Case cases[] = {
        {"corner turns", HandleGeometry::kRightTop, DragKind::Rotate, QPoint(-30, -40)},
        {"top edge slants", HandleGeometry::kTop, DragKind::Shear, QPoint(40, 0)},
        {"right edge slants", HandleGeometry::kRight, DragKind::Shear, QPoint(0, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RotateView t;
        const HandleGeometry::HandleList handles =
            c.drag == DragKind::Rotate ? t.rotate->GetRotateHandles() : t.rotate->GetShearHandles();
        const auto handle = handles.Find(c.kind);
        ASSERT_TRUE(handle);
        const QPoint from = t.Client(*handle);
        const CRect before = t.box->GetBounds();
        t.Mouse(QEvent::MouseMove, from);
        ASSERT_EQ(t.rotate->GetDragKind(), c.drag);
        t.Drag(from, from + c.by);
        EXPECT_EQ(t.Steps(), 1);
        EXPECT_NE(t.box->GetBounds(), before);
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.box->GetBounds(), before);
    }
}

TEST(RotateTool, TypedRotationIsOneStepFromTheAngleBefore)
{
    RotateView t;
    t.Turn(1000);
    const int before = t.Steps();
    t.Refresh();
    EXPECT_EQ(t.edit->GetEdit()->text(), OCUnit(10.0, OCUnit::kDegrees).Format({OCUnit::kDegrees, 1.0}, 0, 2));
    t.Type("45");
    EXPECT_EQ(t.Angle(), 4500);
    EXPECT_EQ(t.Steps(), before + 1);
    EXPECT_EQ(t.rotate->GetSavedRotation(), -1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Angle(), 1000);

    // Spinning there in steps turns the box live and still records a single turn of 35 degrees.
    RotateView s;
    s.Turn(1000);
    const int spinBefore = s.Steps();
    s.Refresh();
    for (int i = 0; i < 35; ++i)
        s.edit->GetUnitCtrl()->Step(1);
    EXPECT_EQ(s.Angle(), 4500);
    EXPECT_EQ(s.Steps(), spinBefore);
    EXPECT_TRUE(s.edit->GetUnitCtrl()->Commit());
    EXPECT_EQ(s.Angle(), 4500);
    EXPECT_EQ(s.Steps(), spinBefore + 1);
    s.doc.GetCmdStack()->Undo();
    EXPECT_EQ(s.Angle(), 1000);
}

TEST(RotateTool, PlusAndMinusQuarterTurnsAreAStepEach)
{
    RotateView t;
    t.Type("90");
    EXPECT_EQ(t.Angle(), 9000);
    t.Type("0");
    EXPECT_EQ(t.Angle(), 0);
    EXPECT_EQ(t.Steps(), 2);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Angle(), 9000);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Angle(), 0);
    // The same value again, or text that is no number, records nothing.
    t.Type("0");
    t.Type("ninety");
    EXPECT_EQ(t.Angle(), 0);
    EXPECT_EQ(t.Steps(), 0);
}

TEST(RotateTool, CurrentRotationIsDisabledWithoutASelection)
{
    RotateView t;
    t.Refresh();
    EXPECT_TRUE(t.edit->GetEnabled());
    t.Selection().RemoveAll();
    t.Refresh();
    EXPECT_FALSE(t.edit->GetEnabled());
}

TEST(RotateTool, DoubleClickInsideStraightensAsOneStep)
{
    RotateView t;
    t.Turn(3000);
    t.doc.DoCommand(MakePtr<CCmdShear>(CCmdShear::Factor{0.3}, 0));
    ASSERT_NE(t.box->GetShearX(), 0.0);
    const int before = t.Steps();
    // Inside the box, away from the rotation-centre handle in its middle.
    const QPoint at = t.Client(t.box->GetBounds().CenterPoint()) + QPoint(20, 0);
    t.Drag(at, at);
    t.dragging = true;
    t.Mouse(QEvent::MouseButtonDblClick, at);
    t.Mouse(QEvent::MouseButtonRelease, at);
    t.dragging = false;
    EXPECT_EQ(t.Angle(), 0);
    EXPECT_NEAR(t.box->GetShearX(), 0.0, 1e-9);
    EXPECT_EQ(t.Steps(), before + 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Angle(), 3000);

    // Nothing to straighten: nothing recorded.
    RotateView u;
    const QPoint inside = u.Client(u.box->GetBounds().CenterPoint()) + QPoint(20, 0);
    u.Drag(inside, inside);
    u.dragging = true;
    u.Mouse(QEvent::MouseButtonDblClick, inside);
    u.Mouse(QEvent::MouseButtonRelease, inside);
    u.dragging = false;
    EXPECT_EQ(u.Steps(), 0);
}

TEST(RotateTool, ResetRotationCentreRecordsNothing)
{
    RotateView t;
    t.Selection().ResetReferencePoint();
    const CPoint middle = t.Selection().GetReferencePoint();
    EXPECT_EQ(middle, t.box->GetBounds().CenterPoint());
    t.Selection().SetReferencePoint(middle + CSize(50000, 20000));
    t.view->OnCmdMsg(CRotateMt::kResetRotationCentreCommand, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(t.Selection().GetReferencePoint(), middle);
    EXPECT_EQ(t.Steps(), 0);
}

TEST(RotateTool, ContextBarFollowsTheSelection)
{
    struct Case {
        const char* name;
        int objects;
        std::vector<int> controls;   // 0: the next control begins a group
        int helpTopic;
    };
    const Case cases[] = {
        {"nothing", 0, {2195, 0, 2197, 0, 57605, 1993, 1555}, 7},
        {"one", 1, {1199, 183, 0, 184, 0, 2600, 2047}, 8},
        {"two", 2, {32833, 0, 1753, 1754, 1755, 1756, 1757, 1758, 1759, 1760, 0, 2600, 2047}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RotateView t;
        t.Selection().RemoveAll();
        if (c.objects >= 1)
            t.Selection().AddObjectOnSpread(t.box, 0);
        if (c.objects >= 2)
            t.AddBox(CRect(360000, 144000, 432000, 216000), true);
        QToolBar host;
        CXTPToolBar bar(&host);
        CBaseMt::SetContextBarSource([&bar] { return &bar; });
        t.rotate->RebuildContextBar();
        CBaseMt::SetContextBarSource(nullptr);
        std::vector<int> shown;
        CXTPControls* controls = bar.GetControls();
        for (int i = 0; i < controls->GetCount(); ++i) {
            if (controls->GetAt(i)->GetBeginGroup())
                shown.push_back(0);
            shown.push_back(controls->GetAt(i)->GetID());
        }
        EXPECT_EQ(shown, c.controls);
        EXPECT_EQ(t.view->GetHowToTopic(), c.helpTopic);
    }
}

} // namespace selecttool_test
