// The colour picker and the format painter in the real main window. Tools > Tool Select > Colour Picker puts the
// selection aside, a drag on the page leaves the colour under the pointer in the Colour pane's picked-colour
// button, whose click paints it into the rectangle once the picker is left and the selection is back. The Format
// Painter button takes the look of a filled rectangle and a click on another rectangle gives it that look as one
// "Formatting" step, after which the select tool is current again. Vector Fill floods the page round a rectangle.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/ColourPane.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "tools/BaseMt.h"
#include "tools/ColourPicker.h"
#include "view/ui/VantilView.h"

#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

COLORREF PickerJobFillColour(const CPtr<CBaseDo>& object)
{
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(object->GetBrushFill(false, false));
    return solid ? solid->GetColour().GetRGB() : COLORREF(0xFFFFFFFF);
}

} // namespace

TEST(MainJob, TheColourPickerLeavesThePickedColourInTheColourPane)
{
    // What the screen shows: one green everywhere.
    CColourPicker::SetScreenSource([](const QRect& r, bool) {
        QImage image(r.size(), QImage::Format_RGB32);
        image.fill(qRgb(20, 180, 60));
        return image;
    });
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.2, 0.2), person.OnPage(0.4, 0.4));
    const CPtr<CBaseDo> box = mainjob::OnlyObjectOf<CBaseDo>(*project);
    ASSERT_TRUE(box);
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);

    ApplicationDockFarm* studio = app.GetMainFrame()->GetDockFarm();
    auto* colours = studio->GetPaneAs<ColourPane>(ColourPane::kPaneId);
    ASSERT_NE(colours, nullptr);
    ASSERT_NE(colours->GetShed(), nullptr);
    colours->GetShed()->BringPaneToFront(colours);
    mainjob::Gestures::Settle();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Colour Picker"}));
    ASSERT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("CColourPickerMt"));
    EXPECT_TRUE(project->GetSelection()->IsEmpty());
    const int steps = project->GetCmdStack()->UndoSize();
    person.DragOnPage(person.OnPage(0.7, 0.7), person.OnPage(0.75, 0.7));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);
    ASSERT_TRUE(colours->HasPickedColour());
    EXPECT_EQ(colours->GetPickedColour(), RGB(20, 180, 60));
    ASSERT_NE(colours->GetPickedColourButton(), nullptr);
    EXPECT_TRUE(colours->GetPickedColourButton()->isEnabled());

    // Back to the select tool: the rectangle is selected again and takes the picked colour.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    mainjob::ClickWidget(colours->GetPickedColourButton());
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(PickerJobFillColour(box), RGB(20, 180, 60));
    CColourPicker::SetScreenSource(nullptr);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, TheFormatPainterGivesOneRectanglesLookToAnother)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CPtr<CLayer> layer = mainjob::FirstLayer(*project);
    ASSERT_TRUE(layer);
    const CPtr<CBaseDo> red = mainjob::RectangleShape(CRect(72000, 72000, 216000, 216000), RGB(220, 20, 20));
    const CPtr<CBaseDo> blue = mainjob::RectangleShape(CRect(360000, 72000, 504000, 216000), RGB(20, 20, 220));
    layer->AddObject(red);
    layer->AddObject(blue);
    project->GetSelection()->AddObjectOnSpread(red, 0);
    mainjob::Gestures::Settle();

    const int steps = project->GetCmdStack()->UndoSize();
    ASSERT_TRUE(person.ClickToolbarButton(33148));
    ASSERT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("CFormatMt"));
    person.ClickOnPage(person.OnSpread(CPoint(432000, 144000)));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Formatting"));
    EXPECT_EQ(PickerJobFillColour(blue), RGB(220, 20, 20));
    const auto* current = dynamic_cast<const CBaseMt*>(person.View()->GetMouseTool());
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->IsSelectTool()) << "back to the select tool after one application";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Tools > Tool Select > Vector Fill, then a click beside a rectangle: the page around it becomes one new shape
// with the rectangle cut out, one "Vector Fill" step, and Ctrl+Z takes it away.
TEST(MainJob, VectorFillFloodsThePageRoundARectangle)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CPtr<CLayer> layer = mainjob::FirstLayer(*project);
    ASSERT_TRUE(layer);
    const CPtr<CBaseDo> red = mainjob::RectangleShape(CRect(72000, 72000, 216000, 216000), RGB(220, 20, 20));
    layer->AddObject(red);
    mainjob::Gestures::Settle();
    const std::size_t objects = layer->GetObjects().size();
    const int steps = project->GetCmdStack()->UndoSize();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Vector Fill"}));
    ASSERT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("CVectorFillMt"));
    person.ClickOnPage(person.OnSpread(CPoint(300000, 300000)));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Vector Fill"));
    ASSERT_EQ(layer->GetObjects().size(), objects + 1);
    const CRect filled = layer->GetObjects().back()->GetBounds();
    EXPECT_FALSE(filled.PtInRect(CPoint(-10000, 300000))) << "the fill stays on the page";
    EXPECT_TRUE(filled.PtInRect(CPoint(300000, 300000)));

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(layer->GetObjects().size(), objects);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
