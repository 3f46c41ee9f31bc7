// The shape cutter in the real main window: Tools > Tool Select > Shape Cutter, a cutter drawn across a drawn
// rectangle, then its corner handle dragged to widen it and its turn handle dragged to turn it (changes of the
// cutter record nothing), then the on-canvas "Cut" button cuts the rectangle along the cutter as one "Vector
// Scissors" step, which Ctrl+Z takes back.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "tools/KnifeShapeToolMt.h"
#include "view/ui/VantilView.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

// A handle of the cutter's frame in the view's client pixels, moved outwards from the cutter's centre by a few
// pixels (where the turn handles are hit).
QPoint CutterJobHandle(const mainjob::Gestures& person, const CKnifeShapeToolMt& tool,
                       const HandleGeometry::HandleList& list, unsigned kind, int outwards)
{
    const CPtr<CQShapeDo> cutter = tool.GetCutter();
    const std::optional<CPoint> own = list.Find(kind);
    if (!cutter || !own)
        return {};
    CPoint at = *own;
    CPoint middle = cutter->GetFrameRect(false).CenterPoint();
    cutter->GetLocalTransform().ApplyTo(at);
    cutter->GetLocalTransform().ApplyTo(middle);
    const QPoint client = person.OnSpread(at);
    const QPoint from = person.OnSpread(middle);
    const auto sign = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    return client + QPoint(sign(client.x() - from.x()), sign(client.y() - from.y())) * outwards;
}

} // namespace

TEST(MainJob, TheShapeCutterIsWidenedAndTurnedByItsHandlesThenCutsAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    ASSERT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);

    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Tool Select", "Shape Cutter"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Shape Cutter"}));
    ASSERT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CKnifeShapeToolMt")));
    auto* tool = dynamic_cast<CKnifeShapeToolMt*>(view->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    const int steps = project->GetCmdStack()->UndoSize();

    // A cutter over the rectangle's left part, reaching above and below it.
    person.DragOnPage(person.OnPage(0.3, 0.25), person.OnPage(0.4, 0.55));
    ASSERT_NE(tool->GetCutter(), nullptr);
    const CRect drawn = tool->GetCutterOutline().GetBBox();
    ASSERT_FALSE(drawn.IsRectEmpty());

    // The right-bottom corner dragged to the right widens it; the left edge stays.
    const QPoint corner = CutterJobHandle(person, *tool, tool->GetCutterScaleHandles(), HandleGeometry::kRightBottom, 0);
    person.HoverOnPage(corner);
    ASSERT_EQ(tool->GetCutterDragKind(), DragKind::Scale);
    person.DragOnPage(corner, corner + QPoint(40, 0));
    const CRect widened = tool->GetCutterOutline().GetBBox();
    EXPECT_GT(widened.Width(), drawn.Width());
    EXPECT_NEAR(widened.left, drawn.left, drawn.Width() / 20);

    // Just outside the right-top corner it turns about its centre.
    const QPoint turn = CutterJobHandle(person, *tool, tool->GetCutterRotateHandles(), HandleGeometry::kRightTop, 3);
    person.HoverOnPage(turn);
    ASSERT_EQ(tool->GetCutterDragKind(), DragKind::Rotate);
    person.DragOnPage(turn, turn + QPoint(30, 30));
    EXPECT_NE(tool->GetCutterAngle(), 0);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps) << "changing the cutter records nothing";

    // Its "Cut" button beside it.
    tool->RedrawOverlay();
    mainjob::Gestures::Settle();
    std::optional<CPoint> cut;
    for (const CanvasButton& button : tool->GetCanvasButtons()) {
        if (button.command == int(CKnifeShapeToolMt::kCutCommand))
            cut = button.buttonRect.CenterPoint();
    }
    ASSERT_TRUE(cut) << "the cutter offers Cut";
    person.ClickOnPage(person.OnSpread(*cut));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const OCCmd* last = project->GetCmdStack()->GetUndo(0);
    EXPECT_EQ(last ? last->GetDescription(100) : QString(), QStringLiteral("Vector Scissors"));
    EXPECT_GT(mainjob::FirstSpreadObjectCount(*project), 1) << "the rectangle in pieces inside and outside the cutter";

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
