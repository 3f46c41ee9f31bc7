// The scissors on an offscreen view: a drag across shapes cuts them in one step and selects the pieces, a click
// on a piece deletes it and Shift-click keeps only it, a drag that crosses nothing changes nothing, the straight
// scissors cut along the press-to-release line, the settings stay in their ranges, a turned view cuts along the
// line on the page, and a group is cut member by member.
#include "SelectToolFixture.h"

#include "document/Layer.h"
#include "platform/common/OCCmd.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DScissorManager.h"
#include "platform/ui/KeyState.h"
#include "tools/FreehandKnifeToolMt.h"
#include "view/SnappingManager.h"

#include <functional>

#include <gtest/gtest.h>

namespace selecttool_test {

namespace {

struct KnifeView : ToolView {
    KnifeView()
    {
        view->GetSnappingManager()->SetOn(false);
        knife = dynamic_cast<CFreehandKnifeToolMt*>(Use("CFreehandKnifeToolMt"));
    }
    ~KnifeView() { KeyState::Reset(); }

    CPtr<CBaseDo> AddFilled(const CRect& rect, bool select = false)
    {
        O2DPolyCurve curves;
        curves.AddRect(rect);
        CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(curves);
        const OrvexGDI::CFillSolid brush(RGB(0, 120, 200), QString());
        shape->SetBrushFill(&brush, false, false);
        CPtr<CBaseDo> object(shape.get());
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
        if (select)
            doc.GetSelection()->AddObjectOnSpread(object, 0);
        return object;
    }
    QString LastStep() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
    bool InLayer(const CPtr<CBaseDo>& object) const
    {
        const auto& objects = doc.GetSpread(0)->GetCurrentLayer()->GetObjects();
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    }
    void Click(const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        KeyState::SetDown(VK_SHIFT, keys & Qt::ShiftModifier);
        Mouse(QEvent::MouseMove, at, keys);
        dragging = true;
        Mouse(QEvent::MouseButtonPress, at, keys);
        Mouse(QEvent::MouseButtonRelease, at, keys);
        dragging = false;
        KeyState::SetDown(VK_SHIFT, false);
    }

    CFreehandKnifeToolMt* knife = nullptr;
};

// Three 1-inch squares in a row, 2 inches apart.
const CRect kLeft(72000, 72000, 144000, 144000);
const CRect kMiddle(216000, 72000, 288000, 144000);
const CRect kRight(360000, 72000, 432000, 144000);

} // namespace

TEST(KnifeTool, ADragAcrossThreeShapesCutsThemInOneStep)
{
    KnifeView v;
    ASSERT_NE(v.knife, nullptr);
    const CPtr<CBaseDo> shapes[] = {v.AddFilled(kLeft), v.AddFilled(kMiddle), v.AddFilled(kRight)};
    const int steps = v.Steps();
    v.Drag(v.Client(CPoint(36000, 108000)), v.Client(CPoint(468000, 108000)));
    ASSERT_EQ(v.Steps(), steps + 1);
    EXPECT_EQ(v.LastStep(), QStringLiteral("Vector Scissors"));
    EXPECT_EQ(v.ObjectCount(), 6);
    EXPECT_EQ(v.Selection().GetCount(), 6);
    EXPECT_EQ(v.knife->GetPieces().size(), 6u);
    EXPECT_FALSE(v.knife->IsToastPending());
    for (const CPtr<CBaseDo>& shape : shapes)
        EXPECT_FALSE(v.InLayer(shape));

    ASSERT_TRUE(v.doc.GetCmdStack()->Undo());
    EXPECT_EQ(v.ObjectCount(), 3);
    for (const CPtr<CBaseDo>& shape : shapes)
        EXPECT_TRUE(v.InLayer(shape));
}

TEST(KnifeTool, ADragThatCrossesNothingLeavesNoStep)
{
    KnifeView v;
    v.AddFilled(kLeft);
    const int steps = v.Steps();
    v.Drag(v.Client(CPoint(36000, 400000)), v.Client(CPoint(468000, 400000)));
    EXPECT_EQ(v.Steps(), steps);
    EXPECT_EQ(v.ObjectCount(), 1);
    EXPECT_TRUE(v.knife->IsToastPending());
}

// With a selection only the selected shapes are cut; the selected shapes the line misses stay selected.
TEST(KnifeTool, OnlySelectedShapesAreCutAndTheMissedOnesStaySelected)
{
    KnifeView v;
    const CPtr<CBaseDo> left = v.AddFilled(kLeft, true);
    const CPtr<CBaseDo> middle = v.AddFilled(kMiddle);
    const CPtr<CBaseDo> low = v.AddFilled(CRect(72000, 360000, 144000, 432000), true);
    v.Drag(v.Client(CPoint(36000, 108000)), v.Client(CPoint(468000, 108000)));
    EXPECT_FALSE(v.InLayer(left));
    EXPECT_TRUE(v.InLayer(middle));
    EXPECT_EQ(v.Selection().GetCount(), 3);
    EXPECT_TRUE(v.Selection().Contains(low.get()));
}

TEST(KnifeTool, AClickOnAPieceDeletesItAndShiftClickKeepsOnlyIt)
{
    struct Case {
        const char* name;
        Qt::KeyboardModifiers keys;
        int objectsLeft;
        int selectedLeft;
    };
    const Case kCases[] = {{"click", Qt::NoModifier, 1, 1}, {"shift-click", Qt::ShiftModifier, 1, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        KnifeView v;
        v.AddFilled(kLeft);
        v.Drag(v.Client(CPoint(108000, 36000)), v.Client(CPoint(108000, 180000)));
        ASSERT_EQ(v.ObjectCount(), 2);
        const int steps = v.Steps();
        // The left half.
        const QPoint onPiece = v.Client(CPoint(90000, 108000));
        v.Mouse(QEvent::MouseMove, onPiece, c.keys);
        ASSERT_NE(v.knife->GetHoveredPiece(), nullptr);
        const CPtr<CBaseDo> hovered = v.knife->GetHoveredPiece();
        v.Click(onPiece, c.keys);
        EXPECT_EQ(v.Steps(), steps + 1);
        EXPECT_EQ(v.ObjectCount(), c.objectsLeft);
        EXPECT_EQ(v.InLayer(hovered), c.keys == Qt::ShiftModifier);
        EXPECT_EQ(v.Selection().GetCount(), c.selectedLeft);
    }
}

TEST(KnifeTool, AClickAwayFromThePiecesDoesNothing)
{
    KnifeView v;
    v.AddFilled(kLeft);
    v.Drag(v.Client(CPoint(108000, 36000)), v.Client(CPoint(108000, 180000)));
    const int steps = v.Steps();
    v.Click(v.Client(CPoint(400000, 400000)));
    EXPECT_EQ(v.Steps(), steps);
    EXPECT_EQ(v.ObjectCount(), 2);
}

TEST(KnifeTool, TheStraightScissorsCutAlongThePressToReleaseLine)
{
    KnifeView v;
    auto* straight = dynamic_cast<CFreehandKnifeToolMt*>(v.Use("CStraightLineKnifeToolMt"));
    ASSERT_NE(straight, nullptr);
    v.AddFilled(kLeft);
    v.AddFilled(kMiddle);
    // A detour through the middle square's height on the way: the straight cut ignores it.
    const QPoint from = v.Client(CPoint(36000, 108000));
    const QPoint to = v.Client(CPoint(180000, 108000));
    v.Mouse(QEvent::MouseMove, from);
    v.dragging = true;
    v.Mouse(QEvent::MouseButtonPress, from);
    v.Mouse(QEvent::MouseMove, v.Client(CPoint(250000, 108000)));
    v.Mouse(QEvent::MouseMove, to);
    v.Mouse(QEvent::MouseButtonRelease, to);
    v.dragging = false;
    EXPECT_EQ(v.ObjectCount(), 3);
}

TEST(KnifeTool, SettingsStayInTheirRanges)
{
    KnifeView v;
    struct Case {
        int asked;
        int wave;
    };
    for (const Case& c : {Case{0, 3}, Case{-5, 3}, Case{3, 3}, Case{50, 50}, Case{100, 100}, Case{1000000, 100}}) {
        SCOPED_TRACE(c.asked);
        v.knife->SetWavelength(c.asked);
        v.knife->SetAmplitude(c.asked);
        EXPECT_EQ(v.knife->GetWavelength(), c.wave);
        EXPECT_EQ(v.knife->GetAmplitude(), c.wave);
    }
    const int count = O2DScissorManager::GetInstance().GetCount();
    for (const auto& [asked, profile] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {count, count}, {count + 1, 0}}) {
        SCOPED_TRACE(asked);
        v.knife->SetProfile(asked);
        EXPECT_EQ(v.knife->GetProfile(), profile);
    }
    // The largest settings give a decorated cut edge without overflow.
    v.knife->SetWavelength(100);
    v.knife->SetAmplitude(100);
    v.knife->SetProfile(1);
    O2DCurve line;
    line.StartCurve(CPoint(0, 0));
    line.AddLine(CPoint(720000, 0));
    line.EndCurve();
    v.knife->ApplyProfile(line);
    EXPECT_GT(line.GetPointCount(), 2);
    EXPECT_LE(line.GetBBox().Height(), 100 * 1000);
}

} // namespace selecttool_test

namespace selecttool_test {

// With a scissor profile the cut follows the decorated edge: the pieces reach across the line by its amplitude.
TEST(KnifeTool, AProfiledCutFollowsTheDecoratedEdge)
{
    KnifeView v;
    v.knife->SetProfile(3);   // "Wave"
    v.knife->SetWavelength(10);
    v.knife->SetAmplitude(10);
    v.AddFilled(kLeft);
    v.Drag(v.Client(CPoint(108000, 36000)), v.Client(CPoint(108000, 180000)));
    const auto& objects = v.doc.GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    const int amplitude = 10 * 1000 / 2;
    const CRect first = objects[0]->GetBounds();
    const CRect second = objects[1]->GetBounds();
    const CRect& left = first.left < second.left ? first : second;
    const CRect& right = first.left < second.left ? second : first;
    EXPECT_GT(left.right, 108000 + amplitude / 2);
    EXPECT_LT(right.left, 108000 - amplitude / 2);
}

} // namespace selecttool_test

namespace selecttool_test {

// On a view turned by 45 degrees the cut still runs where the line was drawn on the page: across the square's
// middle, into an upper and a lower half.
TEST(KnifeTool, ACutOnATurnedViewFollowsTheLineOnThePage)
{
    KnifeView v;
    v.view->SetViewRotation(4500);
    v.AddFilled(kLeft);
    const int middle = kLeft.CenterPoint().y;
    v.Drag(v.Client(CPoint(36000, middle)), v.Client(CPoint(180000, middle)), Qt::ShiftModifier);
    const auto& objects = v.doc.GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    for (const CPtr<CBaseDo>& piece : objects) {
        const CRect bounds = piece->GetBounds();
        EXPECT_NEAR(bounds.Height(), kLeft.Height() / 2, 1500);
        EXPECT_NEAR(bounds.Width(), kLeft.Width(), 1500);
    }
}

// A group is cut member by member, every piece on one side of the line, in one step that undo takes back whole.
TEST(KnifeTool, AGroupIsCutMemberByMember)
{
    KnifeView v;
    const auto box = [](const CRect& rect) {
        O2DPolyCurve curves;
        curves.AddRect(rect);
        return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
    };
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->Add(box(kLeft));
    group->Add(box(kMiddle));
    const CPtr<CBaseDo> grouped(group.get());
    v.doc.GetSpread(0)->GetCurrentLayer()->AddObject(grouped);
    const int line = kLeft.CenterPoint().y;
    v.Drag(v.Client(CPoint(36000, line)), v.Client(CPoint(324000, line)), Qt::ShiftModifier);
    ASSERT_EQ(v.Steps(), 1);
    EXPECT_FALSE(v.InLayer(grouped));
    int pieces = 0;
    std::function<void(const CPtr<CBaseDo>&)> count = [&](const CPtr<CBaseDo>& object) {
        if (auto* container = dynamic_cast<CGroupDo*>(object.get())) {
            for (int i = 0; i < container->GetCount(); ++i)
                count(container->GetChild(i));
            return;
        }
        ++pieces;
        const CRect bounds = object->GetBounds();
        EXPECT_TRUE(bounds.bottom <= line + 1500 || bounds.top >= line - 1500) << "a piece straddles the cut";
    };
    for (const CPtr<CBaseDo>& object : v.doc.GetSpread(0)->GetCurrentLayer()->GetObjects())
        count(object);
    EXPECT_EQ(pieces, 4);
    ASSERT_TRUE(v.doc.GetCmdStack()->Undo());
    EXPECT_TRUE(v.InLayer(grouped));
    EXPECT_EQ(v.ObjectCount(), 1);
}

} // namespace selecttool_test

namespace selecttool_test {

// The circle of the profile's reach follows the pointer only once a profile is chosen; the straight scissors
// show it while they drag.
TEST(KnifeTool, TheProfileCircleShowsOnlyWithAProfile)
{
    KnifeView v;
    const QPoint at = v.Client(CPoint(300000, 300000));
    v.Mouse(QEvent::MouseMove, at);
    EXPECT_FALSE(v.knife->ShowsCursorCircle());
    v.knife->SetProfile(1);
    v.Mouse(QEvent::MouseMove, at + QPoint(5, 5));
    EXPECT_TRUE(v.knife->ShowsCursorCircle());

    auto* straight = dynamic_cast<CFreehandKnifeToolMt*>(v.Use("CStraightLineKnifeToolMt"));
    ASSERT_NE(straight, nullptr);
    v.Mouse(QEvent::MouseMove, at);
    EXPECT_FALSE(straight->ShowsCursorCircle());
    v.Drag(at, at + QPoint(60, 0), Qt::NoModifier, false);
    EXPECT_TRUE(straight->ShowsCursorCircle());
    v.Escape();
}

} // namespace selecttool_test
