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
#include "objects/ArtTextDo.h"
#include "objects/BaseDo.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/QShapeDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/ColourPane.h"
#include "attributes/FillTableBase.h"
#include "controls/FillTableAdaptor.h"
#include "document/Preferences.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/DockFarm.h"
#include "support/ContextMenuChoice.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "tools/BaseMt.h"
#include "tools/ColourPicker.h"
#include "view/ui/VantilView.h"
#include "MainJobDirectEdit.h"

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
    // A picked colour has no name: the step is plain "Fill", never "Fill ()".
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Fill"));
    EXPECT_EQ(person.MenuItemNameStarting(QStringLiteral("Edit"), QStringLiteral("Undo")), QStringLiteral("Undo Fill"));
    CColourPicker::SetScreenSource(nullptr);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

// The Colour tab's menu (its tab group's menu with the tab in front), choosing the command.
void ChooseInColourTabMenu(ApplicationDockFarm& studio, ColourPane& colours, UINT command)
{
    contextmenu_test::ChooseInNextPopup(command);
    studio.TrackShedMenu(colours.GetShed(), colours.GetWidget()->mapToGlobal(QPoint(10, 10)));
    mainjob::Gestures::Settle();
}

bool PaletteHolds(CVantilDoc& project, COLORREF colour)
{
    FillTableAdaptor palette(project.GetFillTable());
    return palette.FindColour(OrvexGDI::CRGBColour(colour)) >= 0;
}

// Picks the colour from the screen with the colour picker tool and paints it into the selection with the Colour
// tab's picked-colour button, as a person does.
void PickAndApply(mainjob::Gestures& person, ColourPane& colours, COLORREF colour)
{
    CColourPicker::SetScreenSource([colour](const QRect& r, bool) {
        QImage image(r.size(), QImage::Format_RGB32);
        image.fill(qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        return image;
    });
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Colour Picker"}));
    person.DragOnPage(person.OnPage(0.7, 0.7), person.OnPage(0.75, 0.7));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    ASSERT_EQ(colours.GetPickedColour(), colour);
    mainjob::ClickWidget(colours.GetPickedColourButton());
    mainjob::Gestures::Settle();
    CColourPicker::SetScreenSource(nullptr);
}

} // namespace

// The Colour tab's menu: Add to Palette puts the colour the tab shows into the project's palette (a second time
// it says the colour is there already), and Automatically Add To Document Palette, while checked, has every
// colour the tab paints added to it.
TEST(MainJob, TheColourTabsMenuAddsItsColourToTheProjectsPalette)
{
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
    const OrvexGDI::CFillSolid odd(RGB(123, 45, 67), QString());
    box->SetBrushFill(&odd, false, true);
    ApplicationDockFarm* studio = app.GetMainFrame()->GetDockFarm();
    auto* colours = studio->GetPaneAs<ColourPane>(ColourPane::kPaneId);
    ASSERT_NE(colours, nullptr);
    ASSERT_NE(colours->GetShed(), nullptr);
    colours->GetShed()->BringPaneToFront(colours);
    colours->RefreshSelection();
    mainjob::Gestures::Settle();
    ASSERT_NE(colours->GetCurrentColour(), nullptr);
    ASSERT_EQ(colours->GetCurrentColour()->GetRGB(), RGB(123, 45, 67));
    ASSERT_FALSE(PaletteHolds(*project, RGB(123, 45, 67)));

    ChooseInColourTabMenu(*studio, *colours, 33695);
    EXPECT_TRUE(PaletteHolds(*project, RGB(123, 45, 67)));
    {
        OCScopedResponder told({IDOK});
        ChooseInColourTabMenu(*studio, *colours, 33696);
        ASSERT_EQ(told->Asked().size(), 1U);
        EXPECT_EQ(told->Asked().front().text, LoadResString(ColourPane::kColourAlreadyThere));
    }

    // Checked, a painted colour joins the palette; unchecked from the same menu, the next one does not.
    CPreferences::Instance()->SetAutoAddPalette(true);
    PickAndApply(person, *colours, RGB(20, 180, 60));
    EXPECT_EQ(PickerJobFillColour(box), RGB(20, 180, 60));
    EXPECT_TRUE(PaletteHolds(*project, RGB(20, 180, 60)));
    ChooseInColourTabMenu(*studio, *colours, 33675);
    EXPECT_FALSE(CPreferences::Instance()->GetAutoAddPalette());
    PickAndApply(person, *colours, RGB(200, 100, 0));
    EXPECT_EQ(PickerJobFillColour(box), RGB(200, 100, 0));
    EXPECT_FALSE(PaletteHolds(*project, RGB(200, 100, 0)));
    CPreferences::Instance()->SetAutoAddPalette(true);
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
    mainjob::EditDirectly(*project, [&] { layer->AddObject(red); });
    mainjob::EditDirectly(*project, [&] { layer->AddObject(blue); });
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

// Tools > Tool Select > Format Painter takes the look of any one selected object, whatever its kind: a filled
// shape, an outline, a text, a photo, a group and a quick shape each give theirs without a word, and a click on a
// rectangle then gives that look to it as one "Formatting" step.
TEST(MainJob, TheFormatPainterTakesTheLookOfOneObjectOfEveryKind)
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
    const CPtr<CBaseDo> target = mainjob::RectangleShape(CRect(504000, 504000, 576000, 576000), RGB(20, 20, 220));
    const CPtr<CBaseDo> filled = mainjob::RectangleShape(CRect(36000, 36000, 108000, 108000), RGB(220, 20, 20));
    const CPtr<CBaseDo> outline = mainjob::RectangleShape(CRect(144000, 36000, 216000, 108000));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(image);
    const CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    const CPtr<CNewBitmapDo> photo = MakePtr<CNewBitmapDo>(resource);
    photo->FitToRect(CRect(252000, 36000, 324000, 108000));
    const CPtr<CQShapeDo> quick = MakePtr<CQShapeDo>();
    quick->SetShapeType(2);
    quick->FitShapeToRect(CRect(360000, 36000, 432000, 108000), O2DLtGeneral());
    quick->ResetHandles(-1);
    for (const CPtr<CBaseDo>& object : {target, filled, outline, CPtr<CBaseDo>(photo), CPtr<CBaseDo>(quick)})
        mainjob::EditDirectly(*project, [&] { layer->AddObject(object); });
    // Two shapes grouped with Arrange > Group, and a text typed with the Text Tool.
    const CPtr<CBaseDo> left = mainjob::RectangleShape(CRect(36000, 216000, 72000, 252000), RGB(20, 160, 20));
    const CPtr<CBaseDo> right = mainjob::RectangleShape(CRect(90000, 216000, 126000, 252000), RGB(20, 160, 20));
    mainjob::EditDirectly(*project, [&] { layer->AddObject(left); });
    mainjob::EditDirectly(*project, [&] { layer->AddObject(right); });
    project->GetSelection()->AddObjectOnSpread(left, 0);
    project->GetSelection()->AddObjectOnSpread(right, 0);
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Group"}));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    const CPtr<CBaseDo> group = project->GetSelection()->GetChild(0);
    ASSERT_TRUE(group.Cast<CGroupDo>());
    project->GetSelection()->RemoveAll();
    person.TypeNewTextOnPage(person.OnSpread(CPoint(216000, 288000)), QStringLiteral("Hi"));
    person.PressKeyInView(Qt::Key_Escape);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    CPtr<CBaseDo> text;
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(*project))
        if (object.Cast<CArtTextDo>())
            text = object;
    ASSERT_TRUE(text);

    const std::pair<const char*, CPtr<CBaseDo>> kSources[] = {
        {"filled shape", filled}, {"outline only", outline},     {"text", text},
        {"photo", CPtr<CBaseDo>(photo)}, {"group", group}, {"quick shape", CPtr<CBaseDo>(quick)},
    };
    for (const auto& [kind, source] : kSources) {
        SCOPED_TRACE(kind);
        project->GetSelection()->RemoveAll();
        project->GetSelection()->AddObjectOnSpread(source, 0);
        mainjob::Gestures::Settle();
        const int steps = project->GetCmdStack()->UndoSize();
        {
            OCScopedResponder noQuestion;
            ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Format Painter"}));
            EXPECT_TRUE(noQuestion->Asked().empty()) << noQuestion->Asked().front().text.toStdString();
        }
        ASSERT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("CFormatMt"));
        person.ClickOnPage(person.OnSpread(CPoint(540000, 540000)));
        EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
        EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Formatting"));
        const auto* current = dynamic_cast<const CBaseMt*>(person.View()->GetMouseTool());
        ASSERT_NE(current, nullptr);
        EXPECT_TRUE(current->IsSelectTool());
    }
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
    mainjob::EditDirectly(*project, [&] { layer->AddObject(red); });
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
