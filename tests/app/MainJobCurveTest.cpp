// Curves drawn and edited in the real main window with the mouse and keyboard only: the straight line tool from
// Tools > Tool Select draws a line and extends it into a polyline, a node dragged with Ctrl held (the node
// editing key of the line tools) moves, the curve menu of a right click makes it smooth, Delete deletes a node
// (not the object) while the line tool is current and the object once the select tool is, and each of these is
// one step that Ctrl+Z takes back. The artistic text tool clicked on a drawn line runs text along it. The pen in
// smooth mode shows the segment the next click adds as the mouse moves, until Esc lets the end node go.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/CurveTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "support/ContextMenuChoice.h"
#include "tools/PenMt.h"
#include "text/TextAtt.h"

#include <gtest/gtest.h>

namespace {

O2DCurve CurveOf(CVantilDoc& project)
{
    const CPtr<CPolyCurveDo> curve = mainjob::OnlyObjectOf<CPolyCurveDo>(project);
    return curve && curve->GetPolyCurve()->GetSize() == 1 ? curve->GetPolyCurve()->GetAt(0) : O2DCurve();
}

constexpr UINT kSmoothCorner = 32894;

} // namespace

TEST(MainJob, AStraightLineDrawnExtendedAndEditedNodeByNodeThenUndone)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    // A line, then a second segment drawn on from its end: one polyline of three nodes.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Straight Line"}));
    const QPoint a = person.OnPage(0.2, 0.3);
    const QPoint b = person.OnPage(0.5, 0.3);
    const QPoint c = person.OnPage(0.5, 0.6);
    person.DragOnPage(a, b);
    ASSERT_NE(mainjob::OnlyObjectOf<CPolyCurveDo>(project), nullptr);
    EXPECT_EQ(CurveOf(project).GetPointCount(), 2);
    person.DragOnPage(b, c);
    const O2DCurve polyline = CurveOf(project);
    ASSERT_EQ(polyline.GetPointCount(), 3) << "the second drag extends the line";

    // With Ctrl the middle node is dragged down and to the left.
    const QPoint moved = b + QPoint(-40, 30);
    person.DragOnPage(b, moved, Qt::ControlModifier);
    const O2DCurve dragged = CurveOf(project);
    ASSERT_EQ(dragged.GetPointCount(), 3);
    EXPECT_EQ(dragged.GetPoint(0), polyline.GetPoint(0));
    EXPECT_EQ(dragged.GetPoint(2), polyline.GetPoint(2));
    EXPECT_LT(dragged.GetPoint(1).x, polyline.GetPoint(1).x);
    EXPECT_GT(dragged.GetPoint(1).y, polyline.GetPoint(1).y);

    // The curve menu of a right click on the selected node makes it smooth.
    person.ChooseFromContextMenu(moved, kSmoothCorner);
    const O2DCurve smooth = CurveOf(project);
    int node = -1;
    for (int i = 0; i < smooth.GetPointCount(); ++i) {
        if (smooth.GetPoint(i) == dragged.GetPoint(1))
            node = i;
    }
    ASSERT_GE(node, 0);
    EXPECT_EQ(smooth.GetPointMoveType(node), O2DCurve::kSmooth);

    // Each edit is one step back.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(CurveOf(project) == dragged);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(CurveOf(project) == polyline);

    // Delete, while a node is selected, deletes the node and keeps the line.
    person.DragOnPage(c, c, Qt::ControlModifier);
    ASSERT_EQ(project.GetSelection()->GetNodeSelection().size(), 1u);
    person.PressKeyInView(Qt::Key_Delete);
    ASSERT_NE(mainjob::OnlyObjectOf<CPolyCurveDo>(project), nullptr);
    EXPECT_EQ(CurveOf(project).GetPointCount(), 2);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(CurveOf(project) == polyline);

    // Back on the select tool, Delete deletes the selected line again.
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.ClickOnPage(a);
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    person.PressKeyInView(Qt::Key_Delete);
    EXPECT_EQ(project.GetSpread(0)->GetObjectCount(), 0);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(CurveOf(project) == polyline);
}

TEST(MainJob, TextPutOnADrawnLineRunsAlongItAndIsTakenBackInSteps)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    // A line, then the artistic text tool clicked on it while it is selected: the text runs along it in its
    // place, and typing goes there.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Straight Line"}));
    const QPoint a = person.OnPage(0.2, 0.4);
    const QPoint b = person.OnPage(0.8, 0.4);
    person.DragOnPage(a, b);
    const CPtr<CPolyCurveDo> line = mainjob::OnlyObjectOf<CPolyCurveDo>(project);
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Artistic Text"}));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    person.ClickOnPage(person.OnPage(0.3, 0.4));
    const CPtr<CLayer> layer = project.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 1);
    const CPtr<CCurveTextDo> curved = layer->GetObject(0).Cast<CCurveTextDo>();
    ASSERT_NE(curved, nullptr);
    mainjob::TypeText(person.View()->GetViewport(), QStringLiteral("Along"));
    mainjob::Gestures::Settle();
    EXPECT_EQ(curved->GetTextAtts()->GetText(), QStringLiteral("Along"));

    // The word typed is one step back, and the next one gives the line again.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(curved->GetTextAtts()->GetText().isEmpty());
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainjob::OnlyObjectOf<CPolyCurveDo>(project), line);
}

TEST(MainJob, ThePensSmoothBandFollowsTheMouseFromTheCurvesEndUntilEsc)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    const int mode = CPenMt::GetPenMode();
    CPenMt::SetPenMode(CPenMt::kSmoothMode);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pen"}));
    CPenMt* pen = dynamic_cast<CPenMt*>(person.View()->GetMouseTool());
    ASSERT_NE(pen, nullptr);
    // Two clicks make a curve whose last node stays selected.
    person.ClickOnPage(person.OnPage(0.2, 0.3));
    EXPECT_EQ(mainjob::OnlyObjectOf<CPolyCurveDo>(project), nullptr) << "the first click only places the first point";
    person.ClickOnPage(person.OnPage(0.5, 0.3));
    ASSERT_NE(mainjob::OnlyObjectOf<CPolyCurveDo>(project), nullptr);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), 1);
    ASSERT_TRUE(pen->ShowsRubberBand());

    // The band reaches where the mouse goes.
    const QPoint far = person.OnPage(0.7, 0.6);
    mainjob::SendMouse(person.View()->GetViewport(), QEvent::MouseMove, far, Qt::NoButton, Qt::NoButton);
    mainjob::Gestures::Settle();
    CRect bounds = pen->GetFeedbackBounds();
    bounds.NormalizeRect();
    EXPECT_TRUE(bounds.PtInRect(person.View()->ClientToPaper(CPoint(far.x(), far.y()))));

    // Esc lets the end node go: no band, and the next click starts a new curve.
    person.PressKeyInView(Qt::Key_Escape);
    EXPECT_FALSE(pen->ShowsRubberBand());
    EXPECT_EQ(CurveOf(project).GetOnCurveCount(), 2);
    CPenMt::SetPenMode(mode);
}
