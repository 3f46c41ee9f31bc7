// A stencil in the real main window: clicking it makes the stencil select tool current, whose context bar's Lift
// Stencil clips the shape painted over it into a picture frame and takes the stencil away as one "Lift Stencil"
// step, which Ctrl+Z takes back. No command of the program makes a stencil yet (the stencil pane is not there):
// the project gets its stencil as a file would give it.
#include "MainJobGestures.h"

#include "app/CommandBarRows.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "decor/stencil/StencilDrawObject.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCCmd.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/XTPCommandBars.h"
#include "view/ui/VantilView.h"

#include <QToolBar>

#include <gtest/gtest.h>

namespace {

constexpr int kLiftStencilButton = 2218;

QWidget* StencilBarButton(CMainFrame& frame, int command)
{
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* context = bars ? bars->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
    CXTPControl* control = context ? context->GetControls()->FindControl(command) : nullptr;
    QToolBar* bar = context ? context->GetToolBar() : nullptr;
    QWidget* button = control && bar ? bar->widgetForAction(control->GetAction()) : nullptr;
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

CPtr<CBaseDo> StencilJobShape(const CRect& rect)
{
    O2DPolyCurve curve;
    curve.AddRect(rect);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curve));
}

} // namespace

TEST(MainJob, AStencilIsLiftedFromItsContextBarAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    const CRect page = project.GetSpread(0)->GetPagesRect();
    const CRect area(page.left + page.Width() / 5, page.top + page.Height() / 5, page.left + page.Width() / 2,
                     page.top + page.Height() / 2);
    auto stencil = MakePtr<StencilDrawObject>(StencilJobShape(area));
    stencil->BuildAppearance();
    project.AddObject(CPtr<CBaseDo>(stencil), 0);
    // Painted over the stencil's lower right part, so that its upper left corner stays free to click.
    const CRect paint(area.CenterPoint().x, area.CenterPoint().y, area.right + area.Width() / 4,
                      area.bottom + area.Height() / 4);
    const CPtr<CBaseDo> painted = StencilJobShape(paint);
    project.AddObject(painted, 0);
    mainjob::Gestures::Settle();

    person.ClickOnPage(person.OnSpread(CPoint(area.left + area.Width() / 8, area.top + area.Height() / 8)));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetChild(0).get(), stencil.get());
    mainjob::Gestures::Settle();
    EXPECT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("StencilSelectMouseTool"));

    const int steps = project.GetCmdStack()->UndoSize();
    QWidget* lift = StencilBarButton(frame, kLiftStencilButton);
    ASSERT_NE(lift, nullptr);
    mainjob::ClickWidget(lift);
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    const OCCmd* step = project.GetCmdStack()->GetUndo(0);
    EXPECT_EQ(step ? step->GetDescription(255) : QString(), QStringLiteral("Lift Stencil"));
    const CPtr<CLayer> layer = project.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 1);
    EXPECT_TRUE(layer->GetObject(0).Cast<CPortholeDo>()) << "the painted shape, clipped by the stencil";

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    mainjob::Gestures::Settle();
    ASSERT_EQ(layer->GetObjectCount(), 2);
    EXPECT_EQ(layer->GetObject(0).get(), stencil.get());
    EXPECT_EQ(layer->GetObject(1).get(), painted.get());
}
