// The main job walked through the real main window as a person does it, with the mouse and the keyboard only:
// a new project, a rectangle drawn with the quick-shape tool and still there once deselected, undo and redo, a
// gradient dragged across it with the fill tool,
// a photo inserted, placed and cropped, the page exported as a picture, a second page, the project printed to a
// PDF file and published as PDF, saved under a new name, closed and opened again from the recent files.
#include "attributes/FillTableBase.h"
#include "DefaultPageSetupKeeper.h"
#include "support/ContextMenuChoice.h"
#include "commandtargets/LinesCt.h"
#include "dialogs/StrokeBrushEditDlg.h"
#include "dialogs/StrokeSprayBrushEditDlg.h"
#include "dialogs/StoryEditor.h"
#include "dialogs/OptionsManager.h"
#include "dialogs/SaveSettingsDialog.h"
#include "platform/ui/EditCtrl.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/StrokeVectorDesc.h"
#include "attributes/ObjectLook.h"
#include "document/ObjectDefaults.h"
#include "document/StrokeBrushManager_App.h"
#include "document/StrokeBrushManager_Doc.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "MainJobGestures.h"
#include "MainJobPaneDrags.h"
#include "MainJobProject.h"
#include "MainJobTemplates.h"

#include "app/FindObjectDialog.h"
#include "dialogs/InsertPictureListDialog.h"
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/MivoDockFarm.h"
#include "app/VNTemplate.h"
#include "assets/Asset.h"
#include "assets/AssetPack.h"
#include "support/SpreadFixture.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetLayout.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "newproject/InsertPhotobookDialog.h"
#include "newproject/LayoutPackFixture.h"
#include "objects/ClipFrameDo.h"
#include "assetui/AssetGrid.h"
#include "assetui/ManagedAssetCell.h"
#include "platform/fonts/FontMap.h"
#include "platform/gdi/Bitmap.h"
#include "controls/RulerMan.h"
#include "controls/StoryPreviewButton.h"
#include "controls/StoryPreviewPara.h"
#include "dialogs/ColourPickerDlg.h"
#include "dialogs/FillSwatchFlyout.h"
#include "platform/ui/ColourRGBSliderCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/gdi/Colour.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/ui/OUIFlyout.h"
#include "controls/VantilDashEdit.h"
#include "controls/XtpColourPopupButton.h"
#include "blends/EnvelopeDo.h"
#include "blends/RoughenDo.h"
#include "blends/Rotate3dDo.h"
#include "platform/geom/O2DEnvelope.h"
#include "platform/gdi/Colour.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPControlComboBox.h"
#include "document/ResourceManager.h"
#include "document/Guides.h"
#include "document/Preferences.h"
#include "render/SnapGrid.h"
#include "view/SnappingManager.h"
#include "document/DocumentSummary.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "newproject/MivoPageTypeGrid.h"
#include "newproject/PageTypeCategoryGrid.h"
#include "assets/AssetLetter.h"
#include "panes/AlbumPane.h"
#include "platform/common/OCResString.h"
#include "panes/BackgroundPane.h"
#include "panes/BrushPane.h"
#include "panes/MivoPagePane.h"
#include "panes/MivoSpreadViewControl.h"
#include "panes/ScrapPane.h"
#include "panes/LettersPane.h"
#include "panes/VNDockPane.h"
#include "assets/AssetLookup.h"
#include "assets/AssetsChangedHint.h"
#include "document/VnDocModel.h"
#include "panes/DockPaneButton.h"
#include "panes/LinePane.h"
#include "panes/ColourPane.h"
#include "panes/ColourDisplayCtrl.h"
#include "panes/LinePaneRules.h"
#include "platform/ui/DockFarm.h"
#include "platform/gdi/LineStyleDashed.h"
#include "document/Selection.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "text/TextAtt.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/InitialWordsAtt.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "view/ui/ViewMouseTool.h"
#include "tools/BaseMt.h"
#include "view/ui/ViewRenderer.h"
#include "view/RenderSchedule.h"
#include "document/DesignGuideLayer.h"
#include "document/Spread.h"
#include "objects/DivineDo.h"
#include "platform/ui/NotificationWindowManager.h"
#include "view/ui/VantilView.h"
#include "tools/TextNodeMt.h"
#include "tools/CurvedTextMt.h"
#include "objects/CurveTextDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/textengine/Root.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/FillGradient.h"
#include "app/CommandBarRows.h"
#include "tools/FillTransMt.h"
#include "tools/MeshFillMt.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "support/ContextMenuChoice.h"
#include "document/VantilCmdStack.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleStroke.h"
#include "app/HelpWindow.h"
#include "app/VantilStatusBar.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/print/Imposition.h"
#include "platform/print/Printer.h"
#include "platform/common/OCFileName.h"
#include "document/Selection.h"
#include "document/Preferences.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "MainJobDirectEdit.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QComboBox>
#include <QSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QLineEdit>
#include <QMimeData>
#include <QTreeWidget>
#include <QPushButton>
#include <QDrag>
#include <QDragEnterEvent>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QMdiSubWindow>
#include <QMainWindow>
#include <QSlider>
#include <QPainter>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <cmath>
#include <set>

#include <gtest/gtest.h>

namespace {

// A machine with no print service.
class MainJobNoQueues : public IPrintSystem {
public:
    std::vector<PrintQueueInfo> ListQueues() override { return {}; }
    int SubmitFile(const QString&, const QString&, const QString&, int, int, QString&) override { return 0; }
};

// The photo a person inserts: one colour, 120 by 80 pixels at 96 dpi.
const QColor kMainJobPhotoColour(30, 110, 220);

QString WriteMainJobPhoto(const QTemporaryDir& dir)
{
    QImage photo(120, 80, QImage::Format_RGB32);
    photo.fill(kMainJobPhotoColour);
    constexpr int kDotsPerMetreAt96Dpi = 3780;
    photo.setDotsPerMeterX(kDotsPerMetreAt96Dpi);
    photo.setDotsPerMeterY(kDotsPerMetreAt96Dpi);
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    return photo.save(path) ? path : QString();
}

// The picture among the object and its children.
CPtr<CNewBitmapDo> FindPhoto(const CPtr<CBaseDo>& object)
{
    if (!object)
        return nullptr;
    if (auto photo = object.Cast<CNewBitmapDo>())
        return photo;
    CPtr<CContainerDo> children = object->GetChildContainer();
    for (int i = 0; children && i < children->GetCount(); ++i) {
        if (CPtr<CNewBitmapDo> photo = FindPhoto(children->GetChild(i)))
            return photo;
    }
    return nullptr;
}

// The rectangle (no picture in it) and the photo of the first spread.
CPtr<CBaseDo> FindRectangle(CVantilDoc& project)
{
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(project)) {
        if (!FindPhoto(object))
            return object;
    }
    return nullptr;
}

CPtr<CBaseDo> FindPhotoObject(CVantilDoc& project)
{
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(project)) {
        if (FindPhoto(object))
            return object;
    }
    return nullptr;
}

// Clicks the context bar's button of the command; false when the bar does not show it enabled.
bool ClickFillToolBarButton(CMainFrame& frame, int command)
{
    mainjob::Gestures::Settle();
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* context = bars ? bars->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
    CXTPControl* control = context ? context->GetControls()->FindControl(command) : nullptr;
    QToolBar* bar = context ? context->GetToolBar() : nullptr;
    QWidget* button = control && bar ? bar->widgetForAction(control->GetAction()) : nullptr;
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    mainjob::ClickWidget(button);
    mainjob::Gestures::Settle();
    return true;
}

// Whether the object shows a line and a fill (not "none").
bool HasLineAndFill(CBaseDo& object)
{
    const OrvexGDI::CLineStyle* line = object.GetLineStyle();
    const OrvexGDI::CFill* fill = object.GetBrushFill(false, false);
    return line && !line->IsNone() && line->GetWidth() > 0.0 && fill && !fill->IsNone();
}

// Where a point of the page lies in a picture of the whole page, and the colours found around it.
struct PagePicture {
    QImage image;
    QRectF page;   // the page in paper units

    QPoint At(const QPointF& paper) const
    {
        return QPoint(int((paper.x() - page.left()) / page.width() * image.width()),
                      int((paper.y() - page.top()) / page.height() * image.height()));
    }
    QColor ColourAt(const QPointF& paper) const { return image.pixelColor(At(paper)); }
    // Whether a pixel within radius pixels of the point is near the colour.
    bool HasColourNear(const QPointF& paper, const QColor& colour, int radius) const
    {
        const QPoint centre = At(paper);
        for (int y = centre.y() - radius; y <= centre.y() + radius; ++y) {
            for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
                if (image.rect().contains(x, y) && Near(image.pixelColor(x, y), colour))
                    return true;
            }
        }
        return false;
    }
    // A one-point black line at 96 dpi covers at least two thirds of some pixel, wherever it falls between
    // pixels; so some pixel near it is at most a third white, though none need be within Near of black.
    bool HasDarkLineNear(const QPointF& paper, int radius) const
    {
        const QPoint centre = At(paper);
        for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
            for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
                const QColor pixel = image.rect().contains(x, y) ? image.pixelColor(x, y) : QColor(Qt::white);
                if (std::max({pixel.red(), pixel.green(), pixel.blue()}) <= 96)
                    return true;
            }
        return false;
    }
    static bool Near(const QColor& a, const QColor& b)
    {
        constexpr int kTolerance = 40;
        return std::abs(a.red() - b.red()) <= kTolerance && std::abs(a.green() - b.green()) <= kTolerance &&
               std::abs(a.blue() - b.blue()) <= kTolerance;
    }
};

// A picture as it looks on white paper: what the page leaves bare may come back transparent.
QImage MainJobOnPaper(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage paper(picture.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, picture);
    return paper;
}

// A page of a PDF file drawn by Poppler.
QImage RenderMainJobPdfPage(const QString& path, int page, double dpi)
{
    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path.toStdString()));
    if (!pdf || page >= pdf->pages())
        return {};
    std::unique_ptr<poppler::page> p(pdf->create_page(page));
    poppler::page_renderer renderer;
    const poppler::image image = renderer.render_page(p.get(), dpi, dpi);
    if (!image.is_valid())
        return {};
    return QImage(reinterpret_cast<const uchar*>(image.const_data()), image.width(), image.height(),
                  image.bytes_per_row(), QImage::Format_ARGB32)
        .copy();
}

int MainJobPdfPages(const QString& path)
{
    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path.toStdString()));
    return pdf ? pdf->pages() : -1;
}

// What a picture of the first page must show: the rectangle's black line on its left edge and its white fill,
// the cropped photo's colour in what is left of it and the page's white where the crop cut it away.
void ExpectTheCardIn(const PagePicture& picture, const QRectF& rectangle, const QRectF& photo, const QRectF& cropped)
{
    ASSERT_FALSE(picture.image.isNull());
    EXPECT_TRUE(picture.HasDarkLineNear(QPointF(rectangle.left(), rectangle.center().y()), 3));
    EXPECT_TRUE(PagePicture::Near(picture.ColourAt(rectangle.center()), Qt::white));
    EXPECT_TRUE(PagePicture::Near(picture.ColourAt(cropped.center()), kMainJobPhotoColour))
        << picture.ColourAt(cropped.center()).name().toStdString();
    const QPointF cutAway((cropped.right() + photo.right()) / 2, photo.center().y());
    EXPECT_TRUE(PagePicture::Near(picture.ColourAt(cutAway), Qt::white)) << picture.ColourAt(cutAway).name().toStdString();
}

QRectF PaperRect(const CRect& r) { return QRectF(r.left, r.top, r.Width(), r.Height()); }

// The tab of the active project and the main window's caption both name the project.
void ExpectTabAndCaptionName(MivoApplication& app, CVantilDoc& project)
{
    const QString title = project.GetTitle();
    CMainFrame* frame = app.GetMainFrame();
    EXPECT_TRUE(frame->GetWidget()->windowTitle().contains(title)) << frame->GetWidget()->windowTitle().toStdString();
    const QTabBar* tabs = nullptr;
    for (const QTabBar* bar : frame->GetWidget()->findChildren<QTabBar*>()) {
        // The studio's tabbed docks have tab bars of the main window itself.
        if (bar->parentWidget() == frame->GetWidget())
            continue;
        if (bar->count() > 0 && bar->tabData(0).isValid())
            tabs = bar;
    }
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), title);
}

} // namespace

TEST(MainJob, ACardFromNewToPrintThroughTheMainWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photoPath = WriteMainJobPhoto(dir);
    ASSERT_FALSE(photoPath.isEmpty());
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());

    // New.
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_NE(person.View(), nullptr);
    ExpectTabAndCaptionName(app, *project);

    // The studio stands beside the page and shows the new project; View > Studio Tabs hides and shows a tab.
    ApplicationDockFarm* studio = app.GetMainFrame()->GetDockFarm();
    ASSERT_NE(studio, nullptr);
    QDockWidget* layers = studio->GetDockWidget(studio->FindPane(MivoDockFarm::kLayersPane));
    ASSERT_NE(layers, nullptr);
    EXPECT_TRUE(layers->isVisibleTo(person.Window()));
    EXPECT_EQ(person.Window()->dockWidgetArea(layers), Qt::RightDockWidgetArea);
    EXPECT_EQ(studio->FindPane(MivoDockFarm::kLayersPane)->GetDocument(), project);
    // A tab kept behind another (its item unchecked) is brought forward by its item first.
    if (!person.MenuItemChecked({"View", "Studio Tabs", "Layers"}))
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Layers"}));
    ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Layers"}));
    EXPECT_FALSE(layers->isVisibleTo(person.Window()));
    ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Layers"}));
    EXPECT_TRUE(layers->isVisibleTo(person.Window()));

    // A rectangle dragged out with the quick-shape tool: 40 % of the page wide, 20 % high.
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    ASSERT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);

    // Undo and redo from the keyboard, in the view.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 0);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);

    // Deselected with the select tool, by a click on an empty part of the page.
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.ClickOnPage(person.OnPage(0.8, 0.9));
    EXPECT_TRUE(project->GetSelection()->IsEmpty());

    // With nothing selected Format > Fill edits the defaults' plain colour.
    EXPECT_TRUE(person.MenuItemEnabled({"Format", "Fill"}));

    // Deselected, the rectangle keeps the look new objects get: a black line and a white fill.
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    EXPECT_TRUE(HasLineAndFill(*rectangle));

    // Selected again, a gradient dragged across it with the fill tool is one "Fill" step, which undo takes back.
    person.ClickOnPage(person.OnPage(0.4, 0.4));
    ASSERT_FALSE(project->GetSelection()->IsEmpty());
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    person.DragOnPage(person.OnPage(0.25, 0.4), person.OnPage(0.55, 0.4));
    const OrvexGDI::CFill* gradient = rectangle->GetBrushFill(false, false);
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->GetFillType(), OrvexGDI::CFill::TypeLinear);
    // While the fill tool edits a gradient Delete belongs to its colour keys (the end keys stay): the rectangle too.
    person.PressKeyInView(Qt::Key_Delete);
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);
    ASSERT_NE(rectangle->GetBrushFill(false, false), nullptr);
    EXPECT_EQ(rectangle->GetBrushFill(false, false)->GetFillType(), OrvexGDI::CFill::TypeLinear);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(rectangle->GetBrushFill(false, false), nullptr);
    EXPECT_TRUE(rectangle->GetBrushFill(false, false)->IsSolid());
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.ClickOnPage(person.OnPage(0.8, 0.9));
    EXPECT_TRUE(project->GetSelection()->IsEmpty());
    const QRectF rectangleOnPaper = PaperRect(rectangle->GetBounds());

    // A photo from Insert > Photo from File, placed by a click with its top left there, then cropped with the
    // crop tool.
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photoPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Photo from File"}));
    ASSERT_EQ(answered, 1);
    person.ClickOnPage(person.OnPage(0.2, 0.6));
    ASSERT_EQ(mainjob::FirstSpreadObjectCount(*project), 2);
    const CPtr<CBaseDo> placed = FindPhotoObject(*project);
    ASSERT_NE(placed, nullptr);
    const CRect photo = placed->GetBounds();
    const QRectF photoOnPaper = PaperRect(photo);
    ASSERT_TRUE(person.ClickToolbarButton(33464));
    // The first drag inside the photo (away from its centre, where the turning centre lies) crops it and pans
    // its content a fifth of its width to the left.
    const CPoint grip(photo.left + photo.Width() / 3, photo.top + photo.Height() / 3);
    person.DragOnPage(person.OnSpread(grip), person.OnSpread(CPoint(grip.x - photo.Width() / 5, grip.y)));
    // Then the crop frame's right handle, dragged in by 40 % of the photo's width, cuts the frame.
    const LONG cutTo = photo.right - photo.Width() * 2 / 5;
    person.DragOnPage(person.OnSpread(CPoint(photo.right, photo.CenterPoint().y)),
                      person.OnSpread(CPoint(cutTo, photo.CenterPoint().y)));
    const CPtr<CBaseDo> cropped = FindPhotoObject(*project);
    ASSERT_NE(cropped, nullptr);
    ASSERT_NE(cropped.Cast<CPortholeDo>(), nullptr) << "the photo is held in a crop frame";
    EXPECT_NEAR(FindPhoto(cropped)->GetBounds().left, photo.left - photo.Width() / 5, photo.Width() / 20.0);
    const QRectF croppedOnPaper = PaperRect(cropped->GetBounds());
    EXPECT_NEAR(croppedOnPaper.right(), cutTo, photo.Width() / 20.0);
    EXPECT_NEAR(croppedOnPaper.left(), photo.left, photo.Width() / 20.0);
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.ClickOnPage(person.OnPage(0.8, 0.9));

    // The page exported as a PNG picture at 96 dpi.
    const QString pngPath = dir.filePath(QStringLiteral("card.png"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
              return mainjob::Gestures::TypeInto(dialog, "dpi", QStringLiteral("96")) &&
                     mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "dpi"},
         mainjob::Gestures::ChooseFile(pngPath)},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Export as Picture"}));
    EXPECT_EQ(answered, 2);
    const CRect pageRect = project->GetSpread(0)->GetPage(0)->GetRect();
    SCOPED_TRACE("the exported picture");
    ExpectTheCardIn({MainJobOnPaper(QImage(pngPath)), PaperRect(pageRect)}, rectangleOnPaper, photoOnPaper, croppedOnPaper);

    // A second page from Insert > Page: the page manager's insert page, answered with OK.
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ClickIn("ok", "insertCount")}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Page"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project->GetPageCount(), 2);

    // Printed without a print service: the print dialog offers a PDF file.
    const QString printedPath = dir.filePath(QStringLiteral("printed.pdf"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::PrintToPdf(printedPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Print"}));
    ASSERT_EQ(answered, 1);
    EXPECT_EQ(MainJobPdfPages(printedPath), 2);

    // Published as PDF: every page, the first showing the card.
    const QString publishedPath = dir.filePath(QStringLiteral("published.pdf"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {mainjob::Gestures::ClickIn("ok", "allPages"), mainjob::Gestures::ChooseFile(publishedPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Publish as PDF"}));
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(MainJobPdfPages(publishedPath), 2);
    SCOPED_TRACE("the published PDF");
    ExpectTheCardIn({MainJobOnPaper(RenderMainJobPdfPage(publishedPath, 0, 48.0)), PaperRect(pageRect)}, rectangleOnPaper,
                    photoOnPaper, croppedOnPaper);

    // Saved under a new name, closed, and opened again from the recent files: all of it is there.
    const QString savedPath = dir.filePath(QStringLiteral("birthday.mivo"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(savedPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Save As"}));
    ASSERT_EQ(answered, 1);
    EXPECT_EQ(project->GetTitle(), OCFileName(savedPath).GetTitle());
    ExpectTabAndCaptionName(app, *project);
    ASSERT_TRUE(person.ChooseMenu({"File", "Close"}));
    EXPECT_TRUE(app.GetDocTemplate()->GetDocuments().empty());
    ASSERT_TRUE(person.ChooseRecentFile(QStringLiteral("birthday.mivo")));
    CVantilDoc* reopened = mainjob::OnlyProject(app);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetPathName(), savedPath);
    EXPECT_EQ(reopened->GetPageCount(), 2);
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*reopened), 2);
    const CPtr<CBaseDo> rectangleAgain = FindRectangle(*reopened);
    ASSERT_NE(rectangleAgain, nullptr);
    EXPECT_TRUE(HasLineAndFill(*rectangleAgain));
    const CPtr<CBaseDo> photoAgain = FindPhotoObject(*reopened);
    ASSERT_NE(photoAgain, nullptr);
    EXPECT_NE(photoAgain.Cast<CPortholeDo>(), nullptr);
    EXPECT_NEAR(photoAgain->GetBounds().right, croppedOnPaper.right(), 2.0);
    ExpectTabAndCaptionName(app, *reopened);

    // Leaving asks about nothing: the project is saved.
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

// The widest picture a PDF file holds, in pixels: what a printer is sent of a photo.
int WidestPdfPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression picture(QStringLiteral("/Subtype\\s*/Image\\s*/Width\\s+(\\d+)"));
    int widest = 0;
    for (auto match = picture.globalMatch(text); match.hasNext();)
        widest = std::max(widest, match.next().captured(1).toInt());
    return widest;
}

// A new project from File > New, made of the page type chosen in Page Setup; null when either failed.
CVantilDoc* MainJobProjectOfPageType(MivoApplication& app, mainjob::Gestures& person, const QString& pageType)
{
    if (!person.ShowAndChooseFileNew() || !mainjob::OnlyProject(app))
        return nullptr;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChoosePageType(pageType)}, &answered);
    if (!person.ChooseMenu({"File", "Page Setup"}) || answered != 1)
        return nullptr;
    return mainjob::OnlyProject(app);
}

} // namespace

// An A5 folded card from Page Setup, printed to a PDF file: each side of the card is one sheet laid across the
// paper, the front panel with the mark near its outer edge wholly on it, and the photo goes at its own 300 ppi.
TEST(MainJob, AFoldedCardPrintsEachSideWholeAcrossItsSheet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage large(1200, 800, QImage::Format_RGB32);
    large.fill(kMainJobPhotoColour);
    constexpr int kDotsPerMetreAt300Dpi = 11811;
    large.setDotsPerMeterX(kDotsPerMetreAt300Dpi);
    large.setDotsPerMeterY(kDotsPerMetreAt300Dpi);
    const QString photoPath = dir.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(large.save(photoPath));
    const DefaultPageSetupKeeper keeper;
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    CVantilDoc* project = MainJobProjectOfPageType(app, person, QStringLiteral("Card A5"));
    ASSERT_NE(project, nullptr);
    int answered = 0;
    ASSERT_EQ(project->GetDocModel()->GetType(), CImposition::kCardType);
    ASSERT_EQ(project->GetPageCount(), 4);
    ASSERT_NE(person.View(), nullptr);
    ASSERT_EQ(person.View()->GetFirstPageIdOfCurrentSpread(), 0) << "the card opens on its front";
    const CRect front = project->GetSpread(person.View()->GetCurrentSpreadIndex())->GetPage(0)->GetRect();

    // A rectangle near the front's outer (right) edge, and the photo on its left.
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.75, 0.1), person.OnPage(0.95, 0.3)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photoPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Photo from File"}));
    person.ClickOnPage(person.OnPage(0.05, 0.5));
    ASSERT_NE(FindPhotoObject(*project), nullptr);

    const QString printedPath = dir.filePath(QStringLiteral("card.pdf"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::PrintToPdf(printedPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Print"}));
    ASSERT_EQ(answered, 1);

    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(printedPath.toStdString()));
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->pages(), 2) << "the outside and the inside";
    for (int sheet = 0; sheet < 2; ++sheet) {
        std::unique_ptr<poppler::page> page(pdf->create_page(sheet));
        const poppler::rectf box = page->page_rect();
        EXPECT_GT(box.width(), box.height()) << "sheet " << sheet << " lies across the paper";
    }
    // The outside sheet: back on the left, front on the right, centred, at full size unless the paper is smaller.
    std::unique_ptr<poppler::page> outside(pdf->create_page(0));
    const double sheetWidth = outside->page_rect().width() * 1000.0;
    const double sheetHeight = outside->page_rect().height() * 1000.0;
    const double scale = std::min({1.0, sheetWidth / (2.0 * front.Width()), sheetHeight / front.Height()});
    const double left = (sheetWidth - 2.0 * front.Width() * scale) / 2.0;
    const double top = (sheetHeight - front.Height() * scale) / 2.0;
    // The sheet in the front page's own coordinates.
    const QRectF sheetOnFront(front.left - (left + front.Width() * scale) / scale, front.top - top / scale,
                              sheetWidth / scale, sheetHeight / scale);
    const PagePicture printed{MainJobOnPaper(RenderMainJobPdfPage(printedPath, 0, 48.0)), sheetOnFront};
    const CRect marked = rectangle->GetBounds();
    EXPECT_TRUE(printed.HasDarkLineNear(QPointF(marked.right, marked.CenterPoint().y), 2)) << "the front's outer part is printed";
    EXPECT_TRUE(printed.HasDarkLineNear(QPointF(marked.left, marked.CenterPoint().y), 2));
    EXPECT_GE(WidestPdfPicture(printedPath), 1200) << "the photo goes with all its pixels, not at the page's points";

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A pencil line drawn on the page from the Tools menu: one fitted curve with the project's line, one undo step.
TEST(MainJob, APencilStrokeBecomesOneLineOnThePage)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pencil"}));
    ASSERT_TRUE(person.View()->IsCurrentToolOfClass(QStringLiteral("CPencilMt")));
    const QPoint from = person.OnPage(0.2, 0.4);
    const QPoint to = person.OnPage(0.7, 0.4);
    std::vector<QPoint> wave;
    for (int i = 0; i <= 40; ++i)
        wave.push_back(from + (to - from) * i / 40 + QPoint(0, int(std::lround(30 * std::sin(i / 4.0)))));
    person.StrokeOnPage(wave);
    ASSERT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const OrvexGDI::CLineStyle* line = objects.front()->GetLineStyle();
    EXPECT_NE(line, nullptr);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 0);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The brushing tools from the Tools menu on a drawn rectangle: the clone tool copies the brushed band as a new
// shape, the erase tool cuts a band out of the rectangle, and the freeform paint tool adds a stroke; each is one
// undo step under its own name, and the project saves and opens again with the erased shape.
TEST(MainJob, TheBrushingToolsCloneEraseAndAddAsOneUndoStepEach)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.6)));
    ASSERT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);
    const auto lastStep = [project] { return project->GetCmdStack()->GetUndo(0)->GetDescription(100); };

    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Tool Select", "Vector Clone"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Vector Clone"}));
    ASSERT_TRUE(person.View()->IsCurrentToolOfClass(QStringLiteral("CCloneToolMt")));
    person.StrokeOnPage({person.OnPage(0.1, 0.45), person.OnPage(0.4, 0.45), person.OnPage(0.7, 0.45)});
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 2);
    EXPECT_EQ(lastStep(), QStringLiteral("Vector Clone"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Vector Erase"}));
    ASSERT_TRUE(person.View()->IsCurrentToolOfClass(QStringLiteral("CEraseToolMt")));
    project->GetSelection()->RemoveAll();
    person.StrokeOnPage({person.OnPage(0.4, 0.2), person.OnPage(0.4, 0.45), person.OnPage(0.4, 0.7)});
    EXPECT_EQ(lastStep(), QStringLiteral("Vector Erase"));
    const std::vector<CPtr<CBaseDo>> erased = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(erased.size(), 1u);
    const auto erasedCurve = erased.front().Cast<CPolyCurveDo>();
    ASSERT_TRUE(erasedCurve);
    EXPECT_EQ(erasedCurve->GetPolyCurve()->GetSize(), 2);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Vector Augment"}));
    ASSERT_TRUE(person.View()->IsCurrentToolOfClass(QStringLiteral("CAugmentToolMt")));
    project->GetSelection()->RemoveAll();
    person.StrokeOnPage({person.OnPage(0.7, 0.8), person.OnPage(0.8, 0.8), person.OnPage(0.9, 0.8)});
    EXPECT_EQ(lastStep(), QStringLiteral("Freeform Paint"));
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 2);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("brushed.mivo"));
    ASSERT_TRUE(project->OnSaveDocument(path));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const std::vector<CPtr<CBaseDo>> again = mainjob::FirstLayerObjects(reopened);
    ASSERT_EQ(again.size(), 1u);
    const auto againCurve = again.front().Cast<CPolyCurveDo>();
    ASSERT_TRUE(againCurve);
    EXPECT_TRUE(againCurve->GetPolyCurve()->GetAt(0) == erasedCurve->GetPolyCurve()->GetAt(0));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Format > Fill... on a rectangle whose fill the fill tool made a gradient opens the gradient editor; a stop
// added under its ramp and OK are one "Fill" step that keeps the rectangle's alpha, and undo takes it back.
TEST(MainJob, FormatFillEditsTheGradientAsOneUndoStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    person.DragOnPage(person.OnPage(0.25, 0.4), person.OnPage(0.55, 0.4));
    const OrvexGDI::CFill* gradient = rectangle->GetBrushFill(false, false);
    ASSERT_NE(gradient, nullptr);
    ASSERT_EQ(gradient->GetFillType(), OrvexGDI::CFill::TypeLinear);
    const BYTE alpha = gradient->GetAlpha();
    const int steps = project->GetCmdStack()->UndoSize();

    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           QWidget* bar = FindDlgItem(&dialog, 4375);
                                           if (!bar)
                                               return false;
                                           mainjob::ClickWidget(bar, QPoint(bar->width() / 2, bar->height() - 4));
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "stopsLabel"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Fill"}));
    EXPECT_EQ(answered, 1);
    const auto* edited = dynamic_cast<const OrvexGDI::CFillGradient*>(rectangle->GetBrushFill(false, false));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->GetColourIntPairs().GetCount(), 3);
    EXPECT_EQ(edited->GetAlpha(), alpha);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    const auto* undone = dynamic_cast<const OrvexGDI::CFillGradient*>(rectangle->GetBrushFill(false, false));
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->GetColourIntPairs().GetCount(), 2);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

// The snapping preferences as they were, put back when the test ends.
struct MainJobSnapPreferences {
    MainJobSnapPreferences()
        : p(*CPreferences::Instance()), snapping(p.GetSnapping()), grid(p.GetSnapGrid()), guides(p.GetSnapGuides()),
          margins(p.GetSnapMargins()), marginCentre(p.GetSnapMarginCenter()), edges(p.GetSnapEdges()),
          centre(p.GetSnapCentre()), units(p.GetSnapUnits()), objects(p.GetSnapObject()),
          vertices(p.GetSnapObjectVertex())
    {
    }
    ~MainJobSnapPreferences()
    {
        p.SetSnapGrid(grid);
        p.SetSnapGuides(guides);
        p.SetSnapMargins(margins);
        p.SetSnapMarginCenter(marginCentre);
        p.SetSnapEdges(edges);
        p.SetSnapCentre(centre);
        p.SetSnapUnits(units);
        p.SetSnapObject(objects);
        p.SetSnapObjectVertex(vertices);
        p.SetSnapping(snapping);
    }
    // Snapping off, with the grid as its only target.
    void GridOnly()
    {
        p.SetSnapping(false);
        p.SetSnapGrid(true);
        for (auto off : {&CPreferences::SetSnapGuides, &CPreferences::SetSnapMargins, &CPreferences::SetSnapMarginCenter,
                         &CPreferences::SetSnapEdges, &CPreferences::SetSnapCentre, &CPreferences::SetSnapUnits,
                         &CPreferences::SetSnapObject, &CPreferences::SetSnapObjectVertex})
            (p.*off)(false);
    }
    CPreferences& p;
    bool snapping, grid, guides, margins, marginCentre, edges, centre, units, objects, vertices;
};

} // namespace

// Arrange > Snapping turned on with the grid as its target: a gradient's end dragged near a grid point lands on
// it, one "Fill" step, which undo takes back.
TEST(MainJob, AGradientEndDraggedNearTheGridSnapsToItAsOneUndoStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    person.DragOnPage(person.OnPage(0.25, 0.4), person.OnPage(0.5, 0.4));
    const auto controls = [&] { return rectangle->GetBrushFill(false, false)->GetControls(); };
    ASSERT_EQ(rectangle->GetBrushFill(false, false)->GetFillType(), OrvexGDI::CFill::TypeLinear);
    const std::vector<O2DDblPoint> before = controls();
    ASSERT_EQ(before.size(), 2u);

    MainJobSnapPreferences keep;
    keep.GridOnly();
    CSnapGrid* grid = project->GetSnapGrid();
    ASSERT_NE(grid, nullptr);
    for (CSnapGridSlice* slice : {&grid->GetHorizontalSlice(), &grid->GetVerticalSlice()}) {
        slice->SetOrigin(0);
        slice->SetGap(36000);
        slice->SetSubdivisions(1);
    }
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Snapping"}));
    ASSERT_TRUE(person.View()->GetSnappingManager()->IsOn());

    // The grid point an inch on from the end, and the pointer let go two pixels beside it.
    const CPoint end(int(std::lround(before[1].x)), int(std::lround(before[1].y)));
    const CPoint target((end.x + 72000) / 36000 * 36000, (end.y + 36000) / 36000 * 36000);
    const int steps = project->GetCmdStack()->UndoSize();
    person.DragOnPage(person.OnSpread(end), person.OnSpread(target) + QPoint(2, -1));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const std::vector<O2DDblPoint> snapped = controls();
    EXPECT_EQ(snapped[0], before[0]);
    EXPECT_EQ(snapped[1], O2DDblPoint(target.x, target.y));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(controls(), before);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The fill tool's type box turns a rectangle's fill conical; a press on the cone's circle adds a key there and
// drags it round to a new angle, one "Fill" step, which undo takes back.
TEST(MainJob, AConicalFillsKeyIsAddedAndDraggedRoundAsOneUndoStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    auto* tool = dynamic_cast<CFillMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->ChooseType(5));
    const auto cone = [&] { return dynamic_cast<const OrvexGDI::CFillGradient*>(rectangle->GetBrushFill(false, false)); };
    ASSERT_NE(cone(), nullptr);
    ASSERT_EQ(cone()->GetFillType(), OrvexGDI::CFill::TypeConical);
    const int keys = cone()->GetColourIntPairs().GetCount();
    const std::vector<O2DDblPoint> controls = cone()->GetControls();
    ASSERT_EQ(controls.size(), 2u);
    const O2DDblPoint centre = controls[0];
    const double radius = centre.Distance(controls[1]);
    ASSERT_GT(radius, 1000.0);
    // Pressed a sixth of a turn clockwise from the seam, dragged back to a twelfth.
    const O2DDblPoint seam = (controls[1] - centre) * (1.0 / radius);
    const O2DDblPoint across(-seam.y, seam.x);
    const auto onCircle = [&](double turn) {
        return centre + (seam * std::cos(turn) + across * std::sin(turn)) * radius;
    };
    const int steps = project->GetCmdStack()->UndoSize();
    person.DragOnPage(person.OnSpread(onCircle(M_PI / 3).AsCPoint()), person.OnSpread(onCircle(M_PI / 6).AsCPoint()));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_NE(cone(), nullptr);
    ASSERT_EQ(cone()->GetColourIntPairs().GetCount(), keys + 1);
    EXPECT_NEAR(cone()->GetColourIntPairs()[1].GetPos(), 1667, 300);
    EXPECT_EQ(cone()->GetControls(), controls);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(cone(), nullptr);
    EXPECT_EQ(cone()->GetColourIntPairs().GetCount(), keys);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A linear fill dragged across a rectangle offers its two end colours on the context bar; a click on its axis adds
// a key there, and the bar then offers the one colour of the selected key; Delete takes the key away and the two
// end colours come back.
TEST(MainJob, AKeyAddedOnAFillsAxisTurnsTheBarsEndColoursIntoTheKeysColour)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    ASSERT_NE(dynamic_cast<CFillMt*>(person.View()->GetMouseTool()), nullptr);
    person.DragOnPage(person.OnPage(0.25, 0.4), person.OnPage(0.55, 0.4));
    const auto keys = [&] {
        const auto* gradient = dynamic_cast<const OrvexGDI::CFillGradient*>(rectangle->GetBrushFill(false, false));
        return gradient ? gradient->GetColourIntPairs().GetCount() : 0;
    };
    ASSERT_EQ(keys(), 2);
    CMainFrame& frame = *app.GetMainFrame();
    const auto offers = [&](std::initializer_list<int> shown, std::initializer_list<int> hidden) {
        mainjob::Gestures::Settle();
        for (const int id : shown)
            EXPECT_NE(mainjob::ContextBarControl(frame, id), nullptr) << id;
        for (const int id : hidden)
            EXPECT_EQ(mainjob::ContextBarControl(frame, id), nullptr) << id;
    };
    offers({CFillTransMt::kStartColourButton, CFillTransMt::kEndColourButton}, {CFillTransMt::kKeyColourButton});

    person.ClickOnPage(person.OnPage(0.4, 0.4));
    ASSERT_EQ(keys(), 3);
    offers({CFillTransMt::kKeyColourButton}, {CFillTransMt::kStartColourButton, CFillTransMt::kEndColourButton});

    person.PressKeyInView(Qt::Key_Delete);
    ASSERT_EQ(keys(), 2);
    offers({CFillTransMt::kStartColourButton, CFillTransMt::kEndColourButton}, {CFillTransMt::kKeyColourButton});
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// With the fill tool current and a rectangle selected, a click on the colour pane's line swatch turns the tool to
// the rectangle's line, and a click on the fill swatch turns it back.
TEST(MainJob, TheFillToolFollowsTheColourPanesFillOrLineSwatch)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    ASSERT_NE(FindRectangle(*project), nullptr);
    ASSERT_FALSE(project->GetSelection()->IsEmpty());
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    auto* tool = dynamic_cast<CFillMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->IsEditingFill());

    ApplicationDockFarm* studio = app.GetMainFrame()->GetDockFarm();
    auto* colours = studio->GetPaneAs<ColourPane>(ColourPane::kPaneId);
    ASSERT_NE(colours, nullptr);
    ASSERT_NE(colours->GetShed(), nullptr);
    colours->GetShed()->BringPaneToFront(colours);
    mainjob::Gestures::Settle();
    ColourDisplayCtrl* swatches = colours->GetDisplay();
    ASSERT_NE(swatches, nullptr);
    ASSERT_TRUE(swatches->isVisible());
    // Each swatch is clicked at a corner the other does not cover.
    const QRect line = swatches->SwatchRect(ColourDisplayCtrl::kLineSwatch);
    const QRect fill = swatches->SwatchRect(ColourDisplayCtrl::kFillSwatch);
    mainjob::ClickWidget(swatches, line.bottomRight() - QPoint(1, 1));
    mainjob::Gestures::Settle();
    EXPECT_EQ(person.View()->GetColourTarget(), 2);
    EXPECT_EQ(person.View()->GetMouseTool(), tool);
    EXPECT_TRUE(tool->IsEditingLine());
    EXPECT_FALSE(tool->IsEditingFill());
    mainjob::ClickWidget(swatches, fill.topLeft() + QPoint(1, 1));
    mainjob::Gestures::Settle();
    EXPECT_EQ(person.View()->GetColourTarget(), 1);
    EXPECT_TRUE(tool->IsEditingFill());
    EXPECT_FALSE(tool->IsEditingLine());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The fill tool's type box turns a rectangle's fill into a mesh; a mesh point dragged on the page is one undo
// step, and the key that undoes gives the point back.
TEST(MainJob, AMeshPointIsDraggedOnThePageAsOneUndoStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    auto* tool = dynamic_cast<CFillMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->ChooseType(10));
    const auto mesh = [&] {
        return dynamic_cast<const OrvexGDI::CFillDiscreteMesh*>(rectangle->GetBrushFill(false, false));
    };
    ASSERT_NE(mesh(), nullptr);
    const int steps = project->GetCmdStack()->UndoSize();
    const CRect bounds = rectangle->GetBounds();
    person.DragOnPage(person.OnSpread(bounds.CenterPoint()),
                      person.OnSpread(bounds.CenterPoint() + CPoint(bounds.Width() / 5, bounds.Height() / 10)));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_NE(mesh(), nullptr);
    EXPECT_NEAR(mesh()->GetMesh().Node({1, 1}).pos.x, 0.7, 0.05);
    EXPECT_NEAR(mesh()->GetMesh().Node({1, 1}).pos.y, 0.6, 0.05);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(mesh(), nullptr);
    EXPECT_EQ(mesh()->GetMesh().Node({1, 1}).pos, O2DDblPoint(0.5, 0.5));

    // Resting on a mesh point marks it and shows the mesh point's pointer; Hide Mesh on the bar takes the mark
    // away, and a marquee over the hidden mesh selects none of its points.
    person.HoverOnPage(person.OnSpread(bounds.CenterPoint()));
    EXPECT_EQ(tool->GetMeshHoverMark(), CFillTransMt::MeshHoverMark::Point);
    HCURSOR cursor = 0;
    ASSERT_TRUE(tool->GetCursor(cursor));
    EXPECT_EQ(cursor, HCURSOR(238));
    ASSERT_TRUE(ClickFillToolBarButton(*app.GetMainFrame(), CFillMt::kMeshHide));
    EXPECT_EQ(tool->GetMeshHoverMark(), CFillTransMt::MeshHoverMark::None);
    ASSERT_NE(tool->GetMeshSubTool(), nullptr);
    tool->GetMeshSubTool()->DeselectAllNodes();
    const CPoint inset(bounds.Width() / 10, bounds.Height() / 10);
    person.DragOnPage(person.OnSpread(CPoint(bounds.left + inset.x, bounds.top + inset.y)),
                      person.OnSpread(CPoint(bounds.right - inset.x, bounds.bottom - inset.y)));
    ASSERT_NE(tool->GetMeshSubTool(), nullptr);
    EXPECT_TRUE(tool->GetMeshSubTool()->GetSelectedNodes().empty());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The fill tool's type box on the context bar lists "Bitmap": picking it fills the rectangle with the first picture
// of the installed texture gallery, one undo step; its frame is grown on the page with Ctrl.
TEST(MainJob, TheFillToolsTypeBoxFillsWithAGalleryPicture)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    mainjob::Gestures::Settle();
    CXTPCommandBars* bars = app.GetMainFrame()->GetCommandBars();
    CXTPToolBar* context = bars ? bars->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
    CXTPControl* control = context ? context->GetControls()->FindControl(CFillMt::kFillTypeBox) : nullptr;
    QToolBar* bar = context ? context->GetToolBar() : nullptr;
    auto* box = control && bar ? qobject_cast<QComboBox*>(bar->widgetForAction(control->GetAction())) : nullptr;
    ASSERT_NE(box, nullptr);
    const int entry = box->findText(QStringLiteral("Bitmap"));
    ASSERT_EQ(entry, 11);
    const int steps = project->GetCmdStack()->UndoSize();
    box->setCurrentIndex(entry);
    emit box->activated(entry);
    mainjob::Gestures::Settle();
    const auto* picture = dynamic_cast<const OrvexGDI::CFillBitmap*>(rectangle->GetBrushFill(false, false));
    ASSERT_NE(picture, nullptr) << "the installed gallery gives a picture";
    EXPECT_TRUE(picture->GetBitmapForFill());
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);

    // Ctrl held while the picture frame's third handle is dragged out grows the whole frame to whole eighths of
    // the rectangle down and across, so that the picture tiles it evenly: one undo step.
    auto* tool = dynamic_cast<CFillMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    const std::vector<CPoint> handles = tool->GetHandleTilePoints();
    ASSERT_EQ(handles.size(), 3u);
    const std::vector<O2DDblPoint> frame = picture->GetControls();
    const CPoint third = person.View()->PaperToClient(handles[2]);
    const CPoint centre = person.View()->PaperToClient(handles[0]);
    const QPoint from(third.x, third.y);
    person.DragOnPage(from, from + (from - QPoint(centre.x, centre.y)) / 2, Qt::ControlModifier);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);
    const auto* grown = dynamic_cast<const OrvexGDI::CFillBitmap*>(rectangle->GetBrushFill(false, false));
    ASSERT_NE(grown, nullptr);
    const std::vector<O2DDblPoint>& after = grown->GetControls();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], frame[0]);
    EXPECT_GT(after[2].Distance(after[0]), frame[2].Distance(frame[0]) * 1.2);
    const CRect bounds = rectangle->GetBounds();
    const double down = after[2].Distance(after[0]) / (bounds.Height() / 8.0);
    const double across = after[1].Distance(after[0]) / (bounds.Width() / 8.0);
    EXPECT_NEAR(down, std::round(down), 1e-6);
    EXPECT_NEAR(across, down, 1e-6);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(dynamic_cast<const OrvexGDI::CFillBitmap*>(rectangle->GetBrushFill(false, false)), nullptr);
    EXPECT_EQ(rectangle->GetBrushFill(false, false)->GetControls(), frame);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dynamic_cast<const OrvexGDI::CFillBitmap*>(rectangle->GetBrushFill(false, false)), nullptr);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Format > Object Draw Quality... on a selected rectangle opens the dialog on the rectangle's value; a new value
// and OK are one undo step, which the undo key takes back.
TEST(MainJob, ObjectDrawQualityFromTheFormatMenuIsOneUndoStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Object Draw Quality"}));
    const int steps = project->GetCmdStack()->UndoSize();
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           auto* slider = qobject_cast<QSlider*>(FindDlgItem(&dialog, 4814));
                                           if (!slider || slider->value() != 100)
                                               return false;
                                           slider->setValue(40);
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "rough"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Object Draw Quality"}));
    EXPECT_EQ(answered, 1);
    EXPECT_DOUBLE_EQ(rectangle->GetGamma(), 0.4);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(rectangle->GetGamma(), 1.0);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Tools > Convert to Picture: a drawn rectangle becomes a picture in its place, one step that Ctrl+Z takes back.
TEST(MainJob, ConvertToPictureTurnsADrawnShapeIntoAPictureInOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_FALSE(person.MenuItemEnabled({"Tools", "Convert to Picture"})) << "nothing selected";
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    const CRect bounds = rectangle->GetBounds();
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Convert to Picture"}));
    const int steps = project->GetCmdStack()->UndoSize();
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) { return mainjob::Gestures::ClickButtonNamed(dialog, "ok"); }, "sizeGroup"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Convert to Picture"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const CSelection::ObjectList selected = project->GetSelection()->GetObjects();
    ASSERT_EQ(selected.size(), 1u);
    auto* picture = dynamic_cast<CNewBitmapDo*>(selected.front().get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetBounds(), bounds);
    EXPECT_EQ(rectangle->GetLayer(), nullptr) << "the rectangle is gone from the page";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(rectangle->GetLayer(), nullptr);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

CPtr<CDivineDo> MainJobDivineGuide(CVantilDoc& project)
{
    const CPtr<CSpread> spread = project.GetSpread(0);
    const CPtr<CDesignGuideLayer> layer = spread ? spread->GetDesignLayer() : nullptr;
    if (!layer)
        return nullptr;
    for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
        if (auto* divine = dynamic_cast<CDivineDo*>(object.get()))
            return CPtr<CDivineDo>(divine);
    }
    return nullptr;
}

QString MainJobLastUndoText(CVantilDoc& project)
{
    const OCCmd* last = project.GetCmdStack()->GetUndo(0);
    return last ? last->GetDescription(100) : QString();
}

// Divine Proportions from the View menu makes the guide as one step with a toast; again it hides the guide and
// once more shows it, no step either time.
TEST(MainJob, DivineProportionsAreMadeShownAndHiddenFromTheViewMenu)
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
    const int steps = project->GetCmdStack()->UndoSize();
    const size_t toasts = view->GetNotificationManager()->GetToasts().size();

    ASSERT_TRUE(person.ChooseMenu({"View", "Overlays", "Divine Proportions"}));
    const CPtr<CDivineDo> guide = MainJobDivineGuide(*project);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(MainJobLastUndoText(*project), QStringLiteral("Create Divine"));
    EXPECT_EQ(view->GetNotificationManager()->GetToasts().size(), toasts + 1);
    EXPECT_FALSE(view->IsCurrentToolOfClass(QStringLiteral("CDivineMt"))) << "a one-shot tool";

    project->SetModifiedFlag(false);
    ASSERT_TRUE(person.ChooseMenu({"View", "Overlays", "Divine Proportions"}));
    EXPECT_TRUE(guide->HasFlag(CBaseDo::kFlagHidden));
    EXPECT_TRUE(guide->IsHiddenByUser());
    EXPECT_FALSE(project->GetSelection()->Contains(guide.get())) << "no handles stay on a hidden guide";
    EXPECT_TRUE(project->IsModified()) << "a hidden guide is a change to save";
    EXPECT_FALSE(person.MenuItemEnabled({"View", "Overlays", "Select Divine Proportions"}));
    ASSERT_TRUE(person.ChooseMenu({"View", "Overlays", "Divine Proportions"}));
    EXPECT_FALSE(guide->HasFlag(CBaseDo::kFlagHidden));
    EXPECT_FALSE(guide->IsHiddenByUser());
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 3) << "hiding and showing are one undo step each";
    EXPECT_EQ(MainJobDivineGuide(*project), guide) << "no second guide";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The context bar's control of the command, when the bar shows it.
CXTPControl* MainJobContextControl(CMainFrame& frame, int command)
{
    mainjob::Gestures::Settle();
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* context = bars ? bars->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
    return context ? context->GetControls()->FindControl(command) : nullptr;
}

COLORREF MainJobSolidColour(const OrvexGDI::CFill* fill)
{
    const OrvexGDI::CColour* colour = fill ? fill->GetLastColour() : nullptr;
    return colour ? colour->GetRGB() : 0xFFFFFFFFu;
}

// Select Divine Proportions on the View menu is enabled while the guide shows and is not already the selection
// alone; it brings up the guide's select tool, whose bar recolours the spiral and fades the guide, one undo step
// each.
TEST(MainJob, TheDivineGuidesSelectToolIsPickedFromTheViewMenuAndItsBarRecoloursAndFadesTheGuide)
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
    const QStringList selectDivine = {"View", "Overlays", "Select Divine Proportions"};
    EXPECT_FALSE(person.MenuItemEnabled(selectDivine)) << "no guide yet";

    ASSERT_TRUE(person.ChooseMenu({"View", "Overlays", "Divine Proportions"}));
    const CPtr<CDivineDo> guide = MainJobDivineGuide(*project);
    ASSERT_NE(guide, nullptr);
    project->GetSelection()->RemoveAll();
    ASSERT_TRUE(person.MenuItemEnabled(selectDivine));
    ASSERT_TRUE(person.ChooseMenu(selectDivine));
    EXPECT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CDivineSelectMt")));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    EXPECT_EQ(project->GetSelection()->GetObjects().front().get(), guide.get());
    EXPECT_FALSE(person.MenuItemEnabled(selectDivine)) << "the guide is already the selection alone";

    // The spiral's colour button offers the project's palette; a colour unlike the spiral's is one step.
    const int steps = project->GetCmdStack()->UndoSize();
    const COLORREF spiralBefore = MainJobSolidColour(guide->GetPenFill(0));
    auto* spiral = dynamic_cast<XtpColourPopupButton*>(MainJobContextControl(*app.GetMainFrame(), 1850));
    ASSERT_NE(spiral, nullptr);
    auto* palette = dynamic_cast<XtpDocumentPaletteControl*>(spiral->GetCommandBar()->GetControls()->GetAt(0));
    ASSERT_NE(palette, nullptr);
    int pick = -1;
    for (int i = 0; i < palette->GetFillCount() && pick < 0; ++i) {
        const COLORREF colour = MainJobSolidColour(palette->GetFillAt(i));
        if (colour != 0xFFFFFFFFu && colour != spiralBefore)
            pick = i;
    }
    ASSERT_GE(pick, 0);
    const COLORREF picked = MainJobSolidColour(palette->GetFillAt(pick));
    palette->Pick(pick);
    mainjob::Gestures::Settle();
    EXPECT_EQ(MainJobSolidColour(guide->GetPenFill(0)), picked);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);

    // A colour that joins the project's palette while the bar shows is offered by the button, and picked there
    // it colours the spiral as one more step (undone at once).
    const int listed = palette->GetFillCount();
    project->GetFillTable()->AddFill(std::make_unique<OrvexGDI::CFillSolid>(RGB(11, 22, 33), QStringLiteral("Ink")),
                                     QStringLiteral("Ink"));
    mainjob::Gestures::Settle();
    ASSERT_EQ(palette->GetFillCount(), listed + 1);
    palette->Pick(listed);
    mainjob::Gestures::Settle();
    EXPECT_EQ(MainJobSolidColour(guide->GetPenFill(0)), RGB(11, 22, 33));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MainJobSolidColour(guide->GetPenFill(0)), picked);

    // The opacity field set to 40 % fades every curve set of the guide as one more step.
    auto* opacity = dynamic_cast<CXTPUnitEdit*>(MainJobContextControl(*app.GetMainFrame(), 1848));
    ASSERT_NE(opacity, nullptr);
    const BYTE alphaBefore = guide->GetPenFill(0)->GetAlpha();
    opacity->SetValue(OCUnit(40, opacity->GetOutputUnit()), false);
    mainjob::Gestures::Settle();
    ASSERT_NE(guide->GetPenFill(0), nullptr);
    EXPECT_EQ(guide->GetPenFill(0)->GetAlpha(), 102);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(guide->GetPenFill(0)->GetAlpha(), alphaBefore);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MainJobSolidColour(guide->GetPenFill(0)), spiralBefore);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A value typed into the guide's Opacity field and applied with Enter: the keyboard stays in the field, yet
// Ctrl+Z there undoes the project (the field has nothing of its own left to undo) and the field shows the
// guide's opacity after the undo and the redo.
TEST(MainJob, TheGuideOpacityFieldFollowsUndoWhileItKeepsTheKeyboard)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"View", "Overlays", "Divine Proportions"}));
    const CPtr<CDivineDo> guide = MainJobDivineGuide(*project);
    ASSERT_NE(guide, nullptr);
    project->GetSelection()->RemoveAll();
    ASSERT_TRUE(person.ChooseMenu({"View", "Overlays", "Select Divine Proportions"}));
    auto* opacity = dynamic_cast<CXTPUnitEdit*>(MainJobContextControl(*app.GetMainFrame(), 1848));
    ASSERT_NE(opacity, nullptr);
    QLineEdit* field = opacity->GetEdit();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(guide->GetPenFill(0), nullptr);
    const BYTE alphaBefore = guide->GetPenFill(0)->GetAlpha();
    const int steps = project->GetCmdStack()->UndoSize();
    const auto shown = [&] {
        mainjob::Gestures::Settle();
        OCUnit value;
        EXPECT_TRUE(opacity->GetUnitCtrl()->GetValue(value));
        return value.GetValue(opacity->GetOutputUnit().type);
    };

    QApplication::setActiveWindow(person.Window());
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(field->hasFocus()) << "the window takes no keyboard";
    field->selectAll();
    mainjob::TypeText(field, QStringLiteral("40"));
    mainjob::PressKey(field, Qt::Key_Return);
    mainjob::Gestures::Settle();
    EXPECT_EQ(guide->GetPenFill(0)->GetAlpha(), 102);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_TRUE(field->hasFocus()) << "Enter leaves the keyboard in the field";

    mainjob::PressKey(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(guide->GetPenFill(0)->GetAlpha(), alphaBefore) << "the project's step is undone";
    EXPECT_NEAR(shown(), alphaBefore * 100.0 / 255.0, 0.01);
    EXPECT_FALSE(field->text().startsWith(QStringLiteral("40"))) << field->text().toStdString();

    mainjob::PressKey(field, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(guide->GetPenFill(0)->GetAlpha(), 102);
    EXPECT_NEAR(shown(), 40.0, 0.5);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Tools > Tool Select > Knife and a drag across a drawn rectangle cut it in two as one "Vector Scissors" step;
// the shape builder's line across both pieces joins them again in one step, which undo takes back; the cut
// project is saved and opened again with both pieces.
TEST(MainJob, AShapeIsCutWithTheKnifeAndRebuiltWithTheShapeBuilder)
{
    QTemporaryDir dir;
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

    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Tool Select", "Knife"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Knife"}));
    ASSERT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CFreehandKnifeToolMt")));
    const int steps = project->GetCmdStack()->UndoSize();
    person.DragOnPage(person.OnPage(0.4, 0.2), person.OnPage(0.4, 0.6));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(MainJobLastUndoText(*project), QStringLiteral("Vector Scissors"));
    ASSERT_EQ(mainjob::FirstSpreadObjectCount(*project), 2);
    EXPECT_EQ(project->GetSelection()->GetCount(), 2);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Shape Builder"}));
    ASSERT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CShapeBuilderMt")));
    person.DragOnPage(person.OnPage(0.3, 0.4), person.OnPage(0.5, 0.4));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(mainjob::FirstSpreadObjectCount(*project), 2);

    const QString savedPath = dir.filePath(QStringLiteral("cut.mivo"));
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(savedPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Save As"}));
    ASSERT_EQ(answered, 1);
    ASSERT_TRUE(person.ChooseMenu({"File", "Close"}));
    ASSERT_TRUE(person.ChooseRecentFile(QStringLiteral("cut.mivo")));
    CVantilDoc* reopened = mainjob::OnlyProject(app);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*reopened), 2);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Tools > Tool Select > Roughen and a drag up on a drawn rectangle put it in a roughen container as one "Roughen"
// step; a drag that ends where it began records nothing; undo brings the rectangle back.
TEST(MainJob, ARoughenDragOnARectangleIsOneRoughenStep)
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
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Tool Select", "Roughen"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Roughen"}));
    ASSERT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CRoughenMt")));
    // The bar offers Remove Roughen Effect and the list of shapes, "Random" first and chosen.
    EXPECT_NE(MainJobContextControl(*app.GetMainFrame(), 1550), nullptr);
    auto* shapes = dynamic_cast<CXTPControlComboBox*>(MainJobContextControl(*app.GetMainFrame(), 50129));
    ASSERT_NE(shapes, nullptr);
    ASSERT_GE(shapes->GetCount(), 1);
    EXPECT_EQ(shapes->GetCurSel(), 0);
    const int steps = project->GetCmdStack()->UndoSize();

    person.DragOnPage(person.OnPage(0.4, 0.4), person.OnPage(0.4, 0.4));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps) << "no height moved, no step";
    EXPECT_EQ(FindRectangle(*project), rectangle);

    person.DragOnPage(person.OnPage(0.4, 0.45), person.OnPage(0.4, 0.35));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(MainJobLastUndoText(*project), QStringLiteral("Roughen"));
    const CPtr<CBaseDo> roughened = FindRectangle(*project);
    auto* container = dynamic_cast<CRoughenDo*>(roughened.get());
    ASSERT_NE(container, nullptr);
    EXPECT_GT(container->GetAmount(), 0);
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    EXPECT_EQ(project->GetSelection()->GetObjects().front(), roughened);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FindRectangle(*project), rectangle);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Arrange > Apply Envelope wraps a drawn rectangle in an envelope as one "Envelope" step and hands it to the
// envelope tool; dragging a corner of the envelope bends it and makes it the user's own preset; Arrange > Remove
// Envelope gives the rectangle back on top of the layer, above a rectangle drawn since, and undo the envelope at
// its place.
TEST(MainJob, AnEnvelopeIsAppliedBentByItsCornerAndRemovedFromTheArrangeMenu)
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
    EXPECT_FALSE(person.MenuItemEnabled({"Arrange", "Apply Envelope"})) << "nothing selected";
    EXPECT_FALSE(person.MenuItemEnabled({"Tools", "Tool Select", "Envelope"})) << "nothing selected";
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    const int steps = project->GetCmdStack()->UndoSize();

    EXPECT_TRUE(person.MenuItemEnabled({"Tools", "Tool Select", "Envelope"}));
    ASSERT_TRUE(person.MenuItemEnabled({"Arrange", "Apply Envelope"}));
    EXPECT_FALSE(person.MenuItemEnabled({"Arrange", "Remove Envelope"}));
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Apply Envelope"}));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(MainJobLastUndoText(*project), QStringLiteral("Envelope"));
    const CPtr<CBaseDo> wrapped = FindRectangle(*project);
    auto* envelope = dynamic_cast<CEnvelopeDo*>(wrapped.get());
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(envelope->GetChild(0), rectangle);
    EXPECT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CEnvelopeMt")));

    // The envelope's top-left corner dragged up and left: the drawing follows, and the preset keeps it.
    const CRect before = envelope->GetBounds();
    person.DragOnPage(person.OnPage(0.2, 0.3), person.OnPage(0.1, 0.2));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_LT(envelope->GetBounds().top, before.top);
    EXPECT_EQ(envelope->GetStyle(), 1);
    EXPECT_FALSE(O2DGetDefaultEnvelopeStyles().GetAt(1)->IsUntransformedEqual(O2DEnvelope()));
    // A node tool types no text: its letter keys still choose tools.
    person.PressKeyInView(Qt::Key_V);
    EXPECT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CSelectMt")));

    // A second rectangle drawn in front of the envelope; the envelope picked again with the select tool.
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.65, 0.6), person.OnPage(0.9, 0.8)));
    const std::vector<CPtr<CBaseDo>> drawn = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(drawn.size(), 2u);
    const CPtr<CBaseDo> front = drawn[1];
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.DragOnPage(person.OnPage(0.4, 0.45), person.OnPage(0.4, 0.45));
    ASSERT_EQ(project->GetSelection()->GetObjects(), std::vector<CPtr<CBaseDo>>{wrapped});

    ASSERT_TRUE(person.MenuItemEnabled({"Arrange", "Remove Envelope"}));
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Remove Envelope"}));
    EXPECT_EQ(MainJobLastUndoText(*project), QStringLiteral("Remove Envelope"));
    EXPECT_EQ(mainjob::FirstLayerObjects(*project), (std::vector<CPtr<CBaseDo>>{front, rectangle})) << "on top of the layer";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainjob::FirstLayerObjects(*project), (std::vector<CPtr<CBaseDo>>{wrapped, front}));

    // With the envelope tool current, Remove Envelope hands the rectangle (a quick shape) to the node tool that
    // edits quick shapes.
    ASSERT_EQ(project->GetSelection()->GetObjects(), std::vector<CPtr<CBaseDo>>{wrapped});
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Envelope"}));
    ASSERT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CEnvelopeMt")));
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Remove Envelope"}));
    ASSERT_EQ(project->GetSelection()->GetObjects(), std::vector<CPtr<CBaseDo>>{rectangle});
    const auto* tool = dynamic_cast<const CBaseMt*>(view->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetToolClassName(), QStringLiteral("CQsNodeMt"));
    EXPECT_TRUE(tool->AcceptsSelection(project->GetSelection()));
    O2DGetDefaultEnvelopeStyles().Reinit();
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A band 7 pixels wide and 21 tall about the point: where a vertical side of a frame shows.
QRect MainJobUpright(const QPoint& at)
{
    return QRect(at.x() - 3, at.y() - 10, 7, 21);
}

// How many pixels of a selection frame's blue lie in the band of the picture.
int MainJobFramePixels(const QImage& picture, const QRect& band)
{
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            if (!picture.rect().contains(x, y))
                continue;
            const QColor colour = picture.pixelColor(x, y);
            count += colour.blue() > colour.red() + 60 && colour.blue() > colour.green() + 20 ? 1 : 0;
        }
    }
    return count;
}

// Arrange > Perspective > Turn Right turns a drawn rectangle in perspective as one "Perspective" step, the
// perspective tool turns it further by a drag, Ctrl+Z takes that turn back; Remove Perspective gives the
// rectangle back where it was and the node tool takes over from the perspective tool.
TEST(MainJob, APerspectivePresetTurnsARectangleAndRemovePerspectiveGivesItBack)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    const CRect flat = rectangle->GetBounds();
    const int steps = project->GetCmdStack()->UndoSize();

    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Perspective", "Turn Right"}));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(MainJobLastUndoText(*project), QStringLiteral("Perspective"));
    const CPtr<CBaseDo> turned = FindRectangle(*project);
    auto* perspective = dynamic_cast<CRotate3dDo*>(turned.get());
    ASSERT_NE(perspective, nullptr);
    EXPECT_LT(perspective->GetBounds().Width(), flat.Width()) << "turned about the vertical axis, it narrows";
    // On screen the frame is the turned shape's: nothing is left drawn where the flat box's right side was.
    const QImage shown = mainjob::Gestures::SettledViewPicture(*person.View());
    const QPoint flatRight = person.OnSpread(CPoint(flat.right, flat.CenterPoint().y));
    const QPoint turnedRight = person.OnSpread(CPoint(perspective->GetBounds().right, flat.CenterPoint().y));
    ASSERT_GT(flatRight.x() - turnedRight.x(), 10) << "the turn must leave the flat box's right side";
    EXPECT_EQ(MainJobFramePixels(shown, MainJobUpright(flatRight)), 0) << "a stale frame of the flat box";
    EXPECT_GT(MainJobFramePixels(shown, MainJobUpright(turnedRight)), 0) << "the turned shape's frame";

    // A custom rotation of a quarter turns the drawing as a whole: the narrowed width becomes the height. One
    // step, which Ctrl+Z takes back to the preset's angles.
    const CRect turnedBounds = perspective->GetBounds();
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           return mainjob::Gestures::TypeInto(dialog, "angle", QStringLiteral("90")) &&
                                                  mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "angle"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Rotate", "Custom Rotation..."}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_NEAR(perspective->GetBounds().Height(), turnedBounds.Width(), turnedBounds.Width() / 100 + 2);
    EXPECT_NEAR(perspective->GetBounds().Width(), turnedBounds.Height(), turnedBounds.Height() / 100 + 2);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(perspective->GetAngles(), CRotate3dDo::GetPreset(2));

    // The perspective tool turns it further by a drag inside it, one step; a drag that comes back to where it
    // began records nothing.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Perspective"}));
    ASSERT_TRUE(person.View()->IsCurrentToolOfClass(QStringLiteral("CPerspectiveMt")));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1) << "already a perspective: nothing to wrap";
    // Between drags the depth slider shows 7 pixels above the shape, clear of its frame.
    const CRect turnedBox = perspective->GetBounds();
    const QPoint sliderMiddle = person.OnSpread(CPoint(turnedBox.CenterPoint().x, turnedBox.top)) - QPoint(0, 7);
    const QRect sliderBand(sliderMiddle - QPoint(10, 2), QSize(21, 5));
    EXPECT_GT(MainJobFramePixels(mainjob::Gestures::SettledViewPicture(*person.View()), sliderBand), 5)
        << "the depth slider";
    person.DragOnPage(person.OnPage(0.4, 0.4), person.OnPage(0.4, 0.4));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const CRotate3dDo::Angles before = perspective->GetAngles();
    const CRect beforeBounds = perspective->GetBounds();
    person.DragOnPage(person.OnPage(0.4, 0.38), person.OnPage(0.4, 0.45));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_EQ(MainJobLastUndoText(*project), QStringLiteral("Perspective"));
    EXPECT_NE(perspective->GetAngles().tilt, before.tilt);
    EXPECT_EQ(perspective->GetPerspectiveStyle(), 1) << "the turn is the user's preset now";
    CRotate3dDo::ResetPresets();

    // Ctrl+Z takes the turn back on the same container, which stays selected under the perspective tool.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(perspective->GetAngles(), before);
    EXPECT_EQ(perspective->GetBounds(), beforeBounds);
    EXPECT_EQ(FindRectangle(*project), turned);
    ASSERT_TRUE(person.View()->IsCurrentToolOfClass(QStringLiteral("CPerspectiveMt")));

    ASSERT_TRUE(person.MenuItemEnabled({"Arrange", "Perspective", "Remove Perspective"}));
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Perspective", "Remove Perspective"}));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);
    const CPtr<CBaseDo> back = FindRectangle(*project);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(dynamic_cast<CRotate3dDo*>(back.get()), nullptr);
    EXPECT_EQ(back->GetBounds(), flat);
    EXPECT_FALSE(person.View()->IsCurrentToolOfClass(QStringLiteral("CPerspectiveMt")))
        << "the perspective went: the node tool that fits the rectangle took over";
    const auto* nodeTool = dynamic_cast<const CBaseMt*>(person.View()->GetMouseTool());
    ASSERT_NE(nodeTool, nullptr);
    EXPECT_EQ(nodeTool->GetToolClassName(), QStringLiteral("CQsNodeMt"));
    EXPECT_TRUE(nodeTool->AcceptsSelection(project->GetSelection()));

    // With no perspective selected the item stays offered and does nothing.
    person.ClickOnPage(person.OnPage(0.9, 0.9));
    ASSERT_TRUE(project->GetSelection()->IsEmpty());
    ASSERT_TRUE(person.MenuItemEnabled({"Arrange", "Perspective", "Remove Perspective"}));
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Perspective", "Remove Perspective"}));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The Line tab, brought to the front, makes a drawn rectangle's line dashed with one click: one undo step; a
// click on its dash boxes changes the pattern; its weight slider dragged and let go is one more step; with nothing selected the next rectangle takes the weight.
TEST(MainJob, TheLinePaneDashesAndWeighsTheLineOfADrawnRectangle)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_FALSE(project->GetSelection()->IsEmpty());

    ApplicationDockFarm* studio = app.GetMainFrame()->GetDockFarm();
    auto* lines = studio->GetPaneAs<LinePane>(LinePane::kPaneId);
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(lines->GetShed(), nullptr);
    lines->GetShed()->BringPaneToFront(lines);
    mainjob::Gestures::Settle();
    ASSERT_TRUE(lines->GetWidget()->isVisible());
    EXPECT_EQ(lines->GetDocument(), project);

    const int steps = project->GetCmdStack()->UndoSize();
    mainjob::ClickWidget(lines->GetButton(LinePane::kDashedLine));
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_NE(dynamic_cast<const OrvexGDI::CLineStyleDashed*>(rectangle->GetLineStyle()), nullptr);
    EXPECT_EQ(lines->GetPressedStyle(), LinePane::kDashedLine);

    // The dash field's boxes show the pattern; a click on the fifth box lengthens it to there: a dash of two
    // units (the box clicked and the first), then a gap of three.
    CVantilDashEdit* dashes = lines->GetDashField();
    ASSERT_EQ(dashes->GetPatternLength(), 2);
    const int box = dashes->GetBoxSize();
    mainjob::ClickWidget(dashes, QPoint(1 + 4 * box + box / 2, 2 + box / 2));
    mainjob::Gestures::Settle();
    const auto* ownDashes = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(rectangle->GetLineStyle());
    ASSERT_NE(ownDashes, nullptr);
    EXPECT_EQ(ownDashes->GetSegmentSpacing(), (std::vector<double>{200, 300}));
    EXPECT_EQ(dashes->GetPatternLength(), 5);
    const int dashed = project->GetCmdStack()->UndoSize();

    QSlider* weight = lines->GetWeightSlider();
    weight->setSliderDown(true);
    weight->setValue(SliderPositionOf(WeightSliderRuns(false), 6000));
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), dashed);
    weight->setSliderDown(false);
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), dashed + 1);
    EXPECT_DOUBLE_EQ(rectangle->GetLineStyle()->GetWidth(), 6000);

    ASSERT_TRUE(person.ChooseMenu({"Edit", "Invert Selection"}));
    ASSERT_TRUE(project->GetSelection()->IsEmpty());
    weight->setValue(SliderPositionOf(WeightSliderRuns(false), 3000));
    mainjob::Gestures::Settle();
    person.DragOnPage(person.OnPage(0.3, 0.6), person.OnPage(0.5, 0.8));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_NE(objects.back()->GetLineStyle(), nullptr);
    EXPECT_DOUBLE_EQ(objects.back()->GetLineStyle()->GetWidth(), 3000);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// With nothing selected the Colour tab's transparency and the Line tab's weight change the object defaults,
// without an undo step; the rectangle drawn next has the look of its kind, and undo takes the drawing away.
TEST(MainJob, ANewRectangleTakesTheDefaultsTheStudioChangedWithNothingSelected)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->GetSelection()->IsEmpty());
    const int steps = project->GetCmdStack()->UndoSize();

    ApplicationDockFarm* studio = app.GetMainFrame()->GetDockFarm();
    auto* colours = studio->GetPaneAs<ColourPane>(ColourPane::kPaneId);
    ASSERT_NE(colours, nullptr);
    colours->GetShed()->BringPaneToFront(colours);
    mainjob::Gestures::Settle();
    colours->GetTransparencySlider()->setValue(55);
    mainjob::Gestures::Settle();
    auto* lines = studio->GetPaneAs<LinePane>(LinePane::kPaneId);
    ASSERT_NE(lines, nullptr);
    lines->GetShed()->BringPaneToFront(lines);
    mainjob::Gestures::Settle();
    lines->GetWeightSlider()->setValue(SliderPositionOf(WeightSliderRuns(false), 5000));
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);
    const CObjectLook& defaults = project->GetObjectDefaults()->GetLook(CObjectDefaults::kOtherObjects);
    ASSERT_NE(defaults.GetBrushFill(), nullptr);
    EXPECT_EQ(defaults.GetBrushFill()->GetAlpha(), 200);

    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    const CObjectLook look = rectangle->GetLook(LookMask(LookPart::BrushAlpha) | LookPart::PenFill);
    EXPECT_EQ(look.GetBrushAlpha(), 200);
    EXPECT_TRUE(look.IsEqual(defaults, LookPart::PenFill));
    ASSERT_NE(rectangle->GetLineStyle(), nullptr);
    EXPECT_DOUBLE_EQ(rectangle->GetLineStyle()->GetWidth(), 5000);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FindRectangle(*project), nullptr);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The brush chosen with its key paints one line with the project's brush stroke, one undo step.
TEST(MainJob, ABrushStrokePaintsOneLineWithTheProjectsBrush)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    person.PressKeyInView(Qt::Key_B);
    ASSERT_TRUE(person.View()->IsCurrentToolOfClass(QStringLiteral("CPaintbrushMt")));
    const QPoint from = person.OnPage(0.2, 0.5);
    const QPoint to = person.OnPage(0.7, 0.6);
    std::vector<QPoint> path;
    for (int i = 0; i <= 30; ++i)
        path.push_back(from + (to - from) * i / 30 + QPoint(0, int(std::lround(20 * std::sin(i / 3.0)))));
    person.StrokeOnPage(path);
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(objects.front()->GetLineStyle());
    ASSERT_NE(stroke, nullptr);
    EXPECT_GT(stroke->GetWidth(), 0.0);
    EXPECT_EQ(project->GetSelection()->GetCount(), 0) << "the brush's Select-on-Create is off at first";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 0);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A brush stroke's line belongs to the brush defaults: editing the painted stroke leaves the current line plain,
// and the rectangle drawn next gets the plain default line.
TEST(MainJob, ARectangleDrawnAfterABrushStrokeHasThePlainDefaultLine)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    auto* lines = app.GetMainFrame()->GetDockFarm()->GetPaneAs<LinePane>(LinePane::kPaneId);
    ASSERT_TRUE(lines && lines->GetShed());
    lines->GetShed()->BringPaneToFront(lines);
    mainjob::Gestures::Settle();

    person.PressKeyInView(Qt::Key_B);
    ASSERT_TRUE(person.View()->IsCurrentToolOfClass(QStringLiteral("CPaintbrushMt")));
    // The person turns the brush's Select-on-Create on, so that the line painted next stays selected.
    ASSERT_TRUE(mainjob::ClickContextBarButton(*app.GetMainFrame(), CBaseMt::kSelectOnCreateCommand));
    mainjob::Gestures::Settle();
    const QPoint from = person.OnPage(0.2, 0.2);
    const QPoint to = person.OnPage(0.7, 0.3);
    std::vector<QPoint> path;
    for (int i = 0; i <= 20; ++i)
        path.push_back(from + (to - from) * i / 20 + QPoint(0, int(std::lround(15 * std::sin(i / 3.0)))));
    person.StrokeOnPage(path);
    ASSERT_EQ(mainjob::FirstLayerObjects(*project).size(), 1u);
    const CPtr<CBaseDo> painted = mainjob::FirstLayerObjects(*project).front();
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_EQ(project->GetSelection()->GetChild(0), painted);
    // An edit of the painted stroke refreshes the current line from the selection.
    mainjob::ClickWidget(lines->GetButton(LinePane::kEdgeEffect));
    mainjob::Gestures::Settle();
    ASSERT_NE(dynamic_cast<const OrvexGDI::CLineStyleStroke*>(painted->GetLineStyle()), nullptr);
    const OrvexGDI::CLineStyle* current = CObjectDefaults::Of(project).GetLineStyle(CObjectDefaults::kCurrent);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(dynamic_cast<const OrvexGDI::CLineStyleStroke*>(current), nullptr);
    EXPECT_DOUBLE_EQ(current->GetWidth(), CObjectDefaults::GetDefaultLineWidth());

    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.3, 0.5), person.OnPage(0.6, 0.7)));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 2u);
    const OrvexGDI::CLineStyle* line = objects.back()->GetLineStyle();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(dynamic_cast<const OrvexGDI::CLineStyleStroke*>(line), nullptr);
    EXPECT_DOUBLE_EQ(line->GetWidth(), CObjectDefaults::GetDefaultLineWidth());
    CBaseMt::WritePreferenceFlag(QStringLiteral("Brush Tool Select On Create"), false);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Each File > New shows the new project's title in its tab and in the main window's caption, beside the project
// the program started with.
TEST(MainJob, EachNewProjectIsNamedAlikeInItsTabAndTheCaption)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    mainjob::Gestures person(*app.GetMainFrame());
    person.Window()->resize(1200, 900);
    person.Window()->show();
    mainjob::Gestures::Settle();
    for (int news = 1; news <= 2; ++news) {
        ASSERT_TRUE(person.ChooseMenu({"File", "New"}));
        const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
        ASSERT_EQ(projects.size(), size_t(news + 1));
        ExpectTabAndCaptionName(app, *projects.back());
    }
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// File > New makes the project with a toast in its view that points to the layouts its design can come from; the
// toast leaves the keyboard to the main window.
TEST(MainJob, ANewProjectShowsTheToastThatPointsToTheLayouts)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    ASSERT_NE(mainjob::OnlyProject(app), nullptr);
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    const std::vector<QWidget*> toasts = view->GetNotificationManager()->GetToasts();
    ASSERT_EQ(toasts.size(), size_t(1));
    const auto* title = toasts.front()->findChild<QLabel*>(QStringLiteral("title"));
    const auto* text = toasts.front()->findChild<QLabel*>(QStringLiteral("text"));
    ASSERT_TRUE(title && text);
    EXPECT_EQ(title->text(), QStringLiteral("Your new project"));
    EXPECT_TRUE(text->text().contains(QStringLiteral("Layouts"))) << text->text().toStdString();
    // The toast only tells: typing still reaches the main window.
    mainjob::Gestures::Settle();
    EXPECT_EQ(QApplication::activeWindow(), person.Window());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The darkest grey a widget shows: its caption's ink.
int MainJobDarkestInk(QWidget& widget)
{
    const QImage picture = widget.grab().toImage();
    int darkest = 255;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    }
    return darkest;
}

// Text clicked onto the page with the Text Tool of the toolbar and typed from the keyboard, the words one undo step.
TEST(MainJob, TextIsClickedOntoThePageAndTypedThroughTheMainWindow)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Hi there"));
    ASSERT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CTextAtt* text = objects.front()->GetTextAttsConst();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), QStringLiteral("Hi there"));

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->GetText(), QString());
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text->GetText(), QStringLiteral("Hi there"));

    // Back to the select tool; the text stays.
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A text typed onto the page is rewritten in the Edit Text window opened from the Edit menu: typed keys go to
// the window's text, OK puts it on the page as one undo step, and undo gives the old text back.
TEST(MainJob, ATextIsRewrittenInTheEditTextWindowAsOneUndoStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Hi there"));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CTextAtt* text = objects.front()->GetTextAttsConst();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    project->GetSelection()->SelectOnly(objects.front());
    ASSERT_TRUE(person.MenuItemEnabled({"Edit", "Edit Text..."}));

    // The stack may be full: the steps are told by their titles.
    const auto topStep = [project] {
        const OCCmd* step = project->GetCmdStack()->GetUndo(0);
        return step ? step->GetDescription(255) : QString();
    };
    const QString before = topStep();
    bool edited = false;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* editor = dynamic_cast<CStoryEditor*>(&dialog);
        ASSERT_NE(editor, nullptr);
        QWidget* edit = editor->GetEditCtrl();
        ASSERT_NE(edit, nullptr);
        // The window shows the caret; the page keeps none for it.
        const Lettrix::CSelection* current = project->GetTextRoot()->GetCurrentSelection();
        EXPECT_TRUE(current && !current->IsShown());
        mainjob::PressKey(edit, Qt::Key_End, Qt::ControlModifier);
        mainjob::TypeText(edit, QStringLiteral(" all"));
        edited = true;
        editor->OnToolOK();
    });
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Edit Text..."}));
    CDialog::SetModalHook(previous);
    ASSERT_TRUE(edited);
    EXPECT_EQ(text->GetText(), QStringLiteral("Hi there all"));
    EXPECT_EQ(topStep(), QStringLiteral("Edit Text"));
    project->GetCmdStack()->Undo();
    EXPECT_EQ(text->GetText(), QStringLiteral("Hi there"));
    EXPECT_EQ(topStep(), before) << "one step";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The context bar's four parameter fields serve every kind of quick shape: a drawn rectangle's corner shows in
// percent in the first field, with no failed check on the way.
TEST(MainJob, AQuickShapeFieldTakesTheUnitOfTheHandleItShows)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    const long checks = OCAssertFailureCount();
    person.DragOnPage(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    // The select tool's bar for a selected quick shape holds the parameter fields.
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    project->GetSelection()->SelectOnly(rectangle);
    person.Settle();
    const auto* corner = dynamic_cast<CXTPUnitEdit*>(app.GetMainFrame()->FindToolbarControl(1798));
    ASSERT_NE(corner, nullptr);
    ASSERT_NE(corner->GetUnitCtrl(), nullptr);
    EXPECT_EQ(corner->GetUnitCtrl()->GetUnit().type, OCUnit::kPercent);
    EXPECT_EQ(OCAssertFailureCount(), checks);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Drawing a rectangle with the quick-shape tool: the tool stays, and its bar at once holds the new rectangle's
// corner field and Lock Geometry, without a trip through the select tool.
TEST(MainJob, ARectangleJustDrawnShowsItsParametersInTheQuickShapeBar)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.Settle();
    EXPECT_NE(app.GetMainFrame()->FindToolbarControl(187), nullptr) << "the type of the next shape, on an empty page";
    EXPECT_EQ(app.GetMainFrame()->FindToolbarControl(1798), nullptr);
    person.DragOnPage(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5));
    ASSERT_NE(FindRectangle(*project), nullptr);
    person.Settle();
    EXPECT_NE(app.GetMainFrame()->FindToolbarControl(1798), nullptr) << "the corner field";
    EXPECT_NE(app.GetMainFrame()->FindToolbarControl(2209), nullptr) << "Lock Geometry";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace quickshape_job {

// Dark pixels (the default black line) in a few pixels' square inside the corner of the shape's bounds, as drawn.
int InkAtCorner(mainjob::Gestures& person, CBaseDo& shape)
{
    const QImage shown = mainjob::Gestures::SettledViewPicture(*person.View());
    const QPoint corner = person.OnSpread(shape.GetBounds().TopLeft());
    int ink = 0;
    for (int y = corner.y(); y < corner.y() + 4; ++y) {
        for (int x = corner.x(); x < corner.x() + 4; ++x) {
            const QColor c = shown.rect().contains(x, y) ? shown.pixelColor(x, y) : QColor(Qt::white);
            ink += c.red() < 90 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
        }
    }
    return ink;
}

// The corner field's value as it reads, in the field's unit.
double CornerFieldValue(CMainFrame& frame)
{
    const auto* corner = dynamic_cast<CXTPUnitEdit*>(mainjob::ContextBarControl(frame, 1798));
    OCUnit value;
    return corner && corner->GetUnitCtrl() && corner->GetUnitCtrl()->GetValue(value) ? value.GetValue() : -1.0;
}

} // namespace quickshape_job

// 40 typed into a rectangle's corner field and Enter give the keys back to the page; Reset on the bar squares
// the corners again as drawn and the field reads 0 at once; one Ctrl+Z draws the round corners again.
TEST(MainJob, ResetOnTheQuickShapeBarSquaresTheCornersAsDrawnAndTheFieldFollows)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    person.Settle();
    auto* corner = dynamic_cast<CXTPUnitEdit*>(mainjob::ContextBarControl(*app.GetMainFrame(), 1798));
    ASSERT_NE(corner, nullptr);
    ASSERT_NE(corner->GetEdit(), nullptr);
    QApplication::setActiveWindow(person.Window());
    mainjob::ClickWidget(corner->GetEdit());
    corner->GetEdit()->setFocus(Qt::MouseFocusReason);
    mainjob::PressKey(corner->GetEdit(), Qt::Key_A, Qt::ControlModifier);
    mainjob::TypeText(corner->GetEdit(), QStringLiteral("40"));
    mainjob::PressKey(corner->GetEdit(), Qt::Key_Return);
    person.Settle();
    EXPECT_FALSE(corner->GetEdit()->hasFocus()) << "the keys stay in the field";
    EXPECT_NEAR(quickshape_job::CornerFieldValue(*app.GetMainFrame()), 40.0, 0.5);
    // The value the corner has, typed anew and entered, is still a step: one that changes nothing.
    const int typed = project->GetCmdStack()->UndoSize();
    mainjob::ClickWidget(corner->GetEdit());
    corner->GetEdit()->setFocus(Qt::MouseFocusReason);
    mainjob::PressKey(corner->GetEdit(), Qt::Key_A, Qt::ControlModifier);
    mainjob::TypeText(corner->GetEdit(), QStringLiteral("40.0"));
    mainjob::PressKey(corner->GetEdit(), Qt::Key_Return);
    person.Settle();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), typed + 1);
    EXPECT_NEAR(quickshape_job::CornerFieldValue(*app.GetMainFrame()), 40.0, 0.5);
    EXPECT_FALSE(corner->GetEdit()->hasFocus());
    // A step of the field's value shows on the shape at once and names the handle in the status bar.
    mainjob::ClickWidget(corner->GetEdit());
    corner->GetEdit()->setFocus(Qt::MouseFocusReason);
    mainjob::PressKey(corner->GetEdit(), Qt::Key_Up);
    CVantilStatusBar* status = app.GetMainFrame()->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->GetPaneText(status->CommandToIndex(0)).startsWith(QStringLiteral("Radius of Corners")))
        << status->GetPaneText(status->CommandToIndex(0)).toStdString();
    mainjob::PressKey(corner->GetEdit(), Qt::Key_Return);
    person.Settle();
    EXPECT_NEAR(quickshape_job::CornerFieldValue(*app.GetMainFrame()), 41.0, 0.5);
    const int rounded = project->GetCmdStack()->UndoSize();
    // Handles stand on the corners: the picture is taken with nothing selected.
    const auto cornerInk = [&] {
        if (!project->GetSelection()->IsEmpty())
            EXPECT_TRUE(person.ChooseMenu({"Edit", "Invert Selection"}));
        return quickshape_job::InkAtCorner(person, *rectangle);
    };

    ASSERT_TRUE(mainjob::ClickContextBarButton(*app.GetMainFrame(), 1802));   // Reset
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), rounded + 1);
    EXPECT_NEAR(quickshape_job::CornerFieldValue(*app.GetMainFrame()), 0.0, 0.5) << "the field kept its value";
    EXPECT_GT(cornerInk(), 0) << "the reset corners are drawn round still";

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    person.Settle();
    EXPECT_EQ(cornerInk(), 0) << "the undone reset is drawn square";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Edit Text on a rectangle without text: Cancel leaves neither text nor an undo step; OK with words gives the
// rectangle its text in one step, which one undo takes away.
TEST(MainJob, EditTextOnAShapeWithoutTextAddsItOnlyOnOk)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    project->GetSelection()->SelectOnly(rectangle);
    ASSERT_TRUE(person.MenuItemEnabled({"Edit", "Edit Text..."}));
    const int steps = project->GetCmdStack()->UndoSize();
    const auto hasText = [&rectangle] {
        const CTextAtt* text = rectangle->GetTextAttsConst();
        return text && !text->GetText().isEmpty();
    };

    bool typedOk = false;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* editor = dynamic_cast<CStoryEditor*>(&dialog);
        ASSERT_NE(editor, nullptr);
        mainjob::TypeText(editor->GetEditCtrl(), QStringLiteral("Label"));
        if (typedOk)
            editor->OnToolOK();
        else
            editor->OnCancel();
    });
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Edit Text..."}));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps) << "Cancel leaves no step";
    EXPECT_FALSE(hasText());

    typedOk = true;
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Edit Text..."}));
    CDialog::SetModalHook(previous);
    ASSERT_TRUE(hasText());
    EXPECT_EQ(rectangle->GetTextAttsConst()->GetText(), QStringLiteral("Label"));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const OCCmd* step = project->GetCmdStack()->GetUndo(0);
    EXPECT_EQ(step ? step->GetDescription(255) : QString(), QStringLiteral("Edit Text"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(hasText());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Text in depth cannot be edited on the page: a click on it with the text tool selects it and opens the Edit Text
// window, whose OK changes the text as one undo step.
TEST(MainJob, ATextToolClickOnTextInDepthOpensTheEditTextWindow)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Deep"));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CBaseDo> text = objects.front();
    person.PressKeyInView(Qt::Key_Escape);
    person.PressKeyInView(Qt::Key_Escape);
    text->Set3dEffectsEnabled(true);
    project->GetSelection()->RemoveAll();
    // Escape leaves the text and then the tool: the text tool is taken up again.
    ASSERT_TRUE(person.ClickToolbarButton(mainjob::kTextToolButton));

    bool opened = false;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* editor = dynamic_cast<CStoryEditor*>(&dialog);
        ASSERT_NE(editor, nullptr);
        opened = true;
        mainjob::PressKey(editor->GetEditCtrl(), Qt::Key_End, Qt::ControlModifier);
        mainjob::TypeText(editor->GetEditCtrl(), QStringLiteral("er"));
        editor->OnToolOK();
    });
    person.ClickOnPage(person.OnSpread(text->GetBounds().CenterPoint()));
    mainjob::Gestures::Settle();
    CDialog::SetModalHook(previous);
    EXPECT_TRUE(opened);
    EXPECT_EQ(mainjob::FirstLayerObjects(*project).size(), 1u) << "no new text made on it";
    EXPECT_EQ(text->GetTextAttsConst()->GetText(), QStringLiteral("Deeper"));
    const OCCmd* step = project->GetCmdStack()->GetUndo(0);
    EXPECT_EQ(step ? step->GetDescription(255) : QString(), QStringLiteral("Edit Text"));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Selected text dragged with the mouse to the start of its line through the main window's view: it moves there
// as one undo step.
TEST(MainJob, SelectedTextIsDraggedToAnotherPlaceInItsLine)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    // Dragged out large, so that the letters are wide enough on screen to grab.
    ASSERT_TRUE(person.ClickToolbarButton(2537));
    person.DragOnPage(person.OnPage(0.2, 0.2), person.OnPage(0.4, 0.3));
    QWidget* typing = person.View()->GetViewport();
    typing->setFocus(Qt::MouseFocusReason);
    mainjob::TypeText(typing, QStringLiteral("Hi there"));
    mainjob::Gestures::Settle();
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    CTextAtt* text = objects.front()->GetTextAtts();
    ASSERT_NE(text, nullptr);
    {
        const Lettrix::StoryRootLock lock(*project->GetTextRoot());
        Lettrix::CSelection* edited = project->GetTextRoot()->GetCurrentSelection();
        ASSERT_NE(edited, nullptr);
        edited->SetRange(edited->GetStory()->gpos(3), edited->GetStory()->gpos(8));
    }
    const auto across = [&](double fraction) {
        CRect box = objects.front()->GetBounds();
        box.NormalizeRect();
        return person.OnSpread(CPoint(box.left + LONG(box.Width() * fraction), box.CenterPoint().y));
    };
    QWidget* viewport = person.View()->GetViewport();
    const QPoint drop = across(0.02);
    CBaseMt::SetDragOutRunner([&](QDrag& drag, Qt::DropActions allowed) {
        QDragEnterEvent enter(drop, allowed, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent dropped(QPointF(drop), allowed, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
        return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
    });
    person.DragOnPage(across(0.8), drop);
    CBaseMt::SetDragOutRunner(nullptr);
    EXPECT_EQ(text->GetText(), QStringLiteral("thereHi "));
    const OCCmd* last = project->GetCmdStack()->GetUndo(0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetDescription(100), QStringLiteral("Drag Text"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->GetText(), QStringLiteral("Hi there"));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A typed text, left with the Pointer and opened with its Edit Letters button, is wrapped by dragging its measure
// handle to the left: one undo step, taken back with Ctrl+Z.
TEST(MainJob, ATextIsWrappedByDraggingItsMeasureHandleWithTheNodeTool)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(2537));
    person.DragOnPage(person.OnPage(0.2, 0.2), person.OnPage(0.3, 0.25));
    QWidget* typing = person.View()->GetViewport();
    typing->setFocus(Qt::MouseFocusReason);
    mainjob::TypeText(typing, QStringLiteral("wrap these words"));
    mainjob::Gestures::Settle();
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    CTextAtt* text = objects.front()->GetTextAtts();
    ASSERT_NE(text, nullptr);

    ASSERT_TRUE(person.ClickToolbarButton(32786));
    // The selected text's button under it that edits its letters.
    auto* pointer = dynamic_cast<CBaseMt*>(person.View()->GetMouseTool());
    ASSERT_NE(pointer, nullptr);
    pointer->RedrawOverlay();
    mainjob::Gestures::Settle();
    std::optional<CPoint> letters;
    for (const CanvasButton& button : pointer->GetCanvasButtons()) {
        if (button.command == 32803)
            letters = button.buttonRect.CenterPoint();
    }
    ASSERT_TRUE(letters) << "the text offers to edit its letters";
    person.ClickOnPage(person.OnSpread(*letters));
    auto* tool = dynamic_cast<CTextNodeMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr) << "the node tool of a text";
    const auto handle = tool->GetObjectHandle(CTextNodeMt::kMeasure);
    ASSERT_TRUE(handle);
    const LONG width = objects.front()->GetBounds().Width();
    person.DragOnPage(person.OnSpread(*handle), person.OnSpread(CPoint(handle->x - width / 2, handle->y)));
    EXPECT_TRUE(text->IsWrapping());
    const OCCmd* last = project->GetCmdStack()->GetUndo(0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetDescription(100), QStringLiteral("Measure"));
    EXPECT_EQ(text->GetText(), QStringLiteral("Wrap these words")) << "only its lines change";

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(text->IsWrapping());

    // The node tool's bar offers the text-path presets, and "Back" beside the text returns to the Pointer.
    CXTPToolBar* bar = app.GetMainFrame()->GetCommandBars()->GetToolBar(59402);
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->GetControls()->FindControl(2793), nullptr);
    EXPECT_NE(bar->GetControls()->FindControl(33068), nullptr);
    tool = dynamic_cast<CTextNodeMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    tool->RedrawOverlay();
    mainjob::Gestures::Settle();
    std::optional<CPoint> back;
    for (const CanvasButton& button : tool->GetCanvasButtons()) {
        if (button.command == 2799)
            back = button.buttonRect.CenterPoint();
    }
    ASSERT_TRUE(back) << "the node tool offers Back";
    person.ClickOnPage(person.OnSpread(*back));
    auto* after = dynamic_cast<CBaseMt*>(person.View()->GetMouseTool());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetToolClassName(), QStringLiteral("CTextSelectMt")) << "the Pointer, in its form for text";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Text put along a line with the Text Tool: a drag on a node of the line reshapes the line with the node tool
// and its bar, as one undo step; Esc lets go of the node, a second Esc goes back to typing into the text.
TEST(MainJob, TheLineOfTextOnAPathIsReshapedByItsNodesAndEscGoesBackToTyping)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CPoint from(72000, 216000);
    const CPoint to(432000, 216000);
    O2DCurve curve;
    curve.StartCurve(from);
    curve.AddLine(to);
    O2DPolyCurve curves;
    curves.Add(curve);
    CPtr<CBaseDo> line(MakePtr<CPolyCurveDo>(curves));
    mainjob::EditDirectly(*project, [&] { project->GetSpread(0)->GetCurrentLayer()->AddObject(line); });
    project->GetSelection()->AddObjectOnSpread(line, 0);
    ASSERT_TRUE(person.ClickToolbarButton(2537));
    person.ClickOnPage(person.OnSpread(CPoint(144000, 216000)));
    QWidget* typing = person.View()->GetViewport();
    typing->setFocus(Qt::MouseFocusReason);
    mainjob::TypeText(typing, QStringLiteral("Bend"));
    mainjob::Gestures::Settle();
    auto* tool = dynamic_cast<CCurvedTextMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr) << "the text runs along the line";
    CCurveTextDo* curved = tool->GetCurveText();
    ASSERT_NE(curved, nullptr);
    const QString text = curved->GetTextAtts()->GetText();

    const CPoint dropped(from.x, from.y + 72000);
    person.DragOnPage(person.OnSpread(from), person.OnSpread(dropped));
    EXPECT_TRUE(tool->IsCurveMode());
    O2DPolyCurve path;
    ASSERT_TRUE(GetTextPathOf(*curved, path));
    ASSERT_GT(path.GetSize(), 0);
    EXPECT_NEAR(path.GetAt(0).GetPoint(0).y, dropped.y, 1000);
    CXTPToolBar* bar = app.GetMainFrame()->GetCommandBars()->GetToolBar(59402);
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->GetControls()->FindControl(32896), nullptr) << "the node commands";
    EXPECT_EQ(bar->GetControls()->FindControl(1576), nullptr);

    person.PressKeyInView(Qt::Key_Escape);
    person.PressKeyInView(Qt::Key_Escape);
    EXPECT_FALSE(tool->IsCurveMode());
    EXPECT_NE(bar->GetControls()->FindControl(1576), nullptr) << "the text bar is back";
    mainjob::TypeText(typing, QStringLiteral("s"));
    mainjob::Gestures::Settle();
    EXPECT_EQ(curved->GetTextAtts()->GetText(), text + QStringLiteral("s"));

    // A click beside the path gives the page back to the Text Tool, which starts a new text there.
    person.ClickOnPage(person.OnSpread(CPoint(144000, 432000)));
    ASSERT_NE(person.View()->GetMouseTool(), nullptr);
    EXPECT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("CArtTextMt"));
    typing->setFocus(Qt::MouseFocusReason);
    mainjob::TypeText(typing, QStringLiteral("Hi"));
    mainjob::Gestures::Settle();
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    EXPECT_TRUE(project->GetSelection()->GetObjects().front()->IsArtisticText());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The default keys of tools whose commands once had no row in the keys table: R the Rotate Tool, Shift+T Frame
// Text (a plain T the Text Tool).
TEST(MainJob, DefaultKeysChooseTheRotateAndFrameTextTools)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const auto current = [&person] {
        auto* tool = dynamic_cast<CBaseMt*>(person.View()->GetMouseTool());
        return tool ? tool->GetToolClassName() : QString();
    };
    person.PressKeyInView(Qt::Key_R);
    EXPECT_EQ(current(), QStringLiteral("CRotateMt"));
    person.PressKeyInView(Qt::Key_V);
    EXPECT_EQ(current(), QStringLiteral("CSelectMt"));
    person.PressKeyInView(Qt::Key_T, Qt::ShiftModifier);
    EXPECT_EQ(current(), QStringLiteral("CFrameTextMt"));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Z types a "z" into edited text; with the text selected under the Pointer it opens the text's node tool.
TEST(MainJob, ZTypesInEditedTextAndOpensTheNodeToolOfASelectedText)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(2537));
    person.ClickOnPage(person.OnPage(0.3, 0.3));
    QWidget* typing = person.View()->GetViewport();
    typing->setFocus(Qt::MouseFocusReason);
    mainjob::TypeText(typing, QStringLiteral("fizz"));
    mainjob::Gestures::Settle();
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_NE(objects.front()->GetTextAtts(), nullptr);
    EXPECT_TRUE(objects.front()->GetTextAtts()->GetText().endsWith(QStringLiteral("zz")));

    ASSERT_TRUE(person.ClickToolbarButton(32786));
    ASSERT_FALSE(project->GetSelection()->IsEmpty());
    person.PressKeyInView(Qt::Key_Z);
    EXPECT_NE(dynamic_cast<CTextNodeMt*>(person.View()->GetMouseTool()), nullptr);
    EXPECT_TRUE(objects.front()->GetTextAtts()->GetText().endsWith(QStringLiteral("zz"))) << "nothing typed";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The project tabs of the main window (not the tab bars of its docks).
QTabBar* MainJobProjectTabs(MivoApplication& app)
{
    QWidget* window = app.GetMainFrame()->GetWidget();
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (bar->parentWidget() != window && bar->count() > 0 && bar->tabData(0).isValid())
            return bar;
    }
    return nullptr;
}

// Keys typed while the Text Tool edits go into the text, the space bar too: also after a tool change in another
// project, once its tab is clicked back.
TEST(MainJob, SpacesAreTypedIntoTheTextOfTheProjectWorkedIn)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* first = mainjob::OnlyProject(app);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(2537));
    person.ClickOnPage(person.OnPage(0.3, 0.3));
    CVantilView* firstView = person.View();
    ASSERT_NE(firstView, nullptr);
    QWidget* viewport = firstView->GetViewport();
    viewport->setFocus(Qt::MouseFocusReason);
    mainjob::TypeText(viewport, QStringLiteral("A b"));
    mainjob::Gestures::Settle();
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*first);
    ASSERT_EQ(objects.size(), 1u);
    const CTextAtt* text = objects.front()->GetTextAttsConst();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), QStringLiteral("A b"));

    // A second project, where the Text Tool is picked and left again.
    ASSERT_TRUE(person.ChooseMenu({"File", "New"}));
    ASSERT_NE(person.View(), firstView);
    ASSERT_TRUE(person.ClickToolbarButton(2537));
    ASSERT_TRUE(person.ClickToolbarButton(32786));

    QTabBar* tabs = MainJobProjectTabs(app);
    ASSERT_NE(tabs, nullptr);
    mainjob::ClickWidget(tabs, tabs->tabRect(0).center());
    mainjob::Gestures::Settle();
    ASSERT_EQ(person.View(), firstView);
    viewport->setFocus(Qt::MouseFocusReason);
    mainjob::TypeText(viewport, QStringLiteral(" c"));
    mainjob::Gestures::Settle();
    EXPECT_EQ(text->GetText(), QStringLiteral("A b c"));
    ASSERT_NE(firstView->GetMouseTool(), nullptr);
    EXPECT_EQ(firstView->GetMouseTool()->GetToolClassName(), QStringLiteral("CArtTextMt"));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The font of the first glyph of an object's text; empty without text.
QString MainJobTextFace(const CBaseDo& object)
{
    const CTextAtt* text = object.GetTextAttsConst();
    if (!text)
        return {};
    const auto guard = text->Lock();
    const CPtr<Lettrix::CGlyphAtts> atts = MakePtr<Lettrix::CSelection>(&text->GetStory())->GetGlyphAtts();
    return atts ? atts->Get(Lettrix::GlyphStringFace) : QString();
}

// A text given another font becomes the default with Format > Update Defaults From Selection: the next text
// clicked onto the page is written in that font.
TEST(MainJob, ANewTextTakesTheDefaultFontTakenFromASelectedText)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Hi"));
    std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CBaseDo> first = objects.front();
    const QString startFace = MainJobTextFace(*first);
    const QString chosen = startFace == QStringLiteral("DejaVu Serif") ? QStringLiteral("DejaVu Sans")
                                                                      : QStringLiteral("DejaVu Serif");
    // The program has no font box yet: the text is given its font directly.
    first->GetTextAtts()->ApplyGlyphDeltaToAll(*Lettrix::Delta(Lettrix::GlyphStringFace, chosen));
    ASSERT_EQ(MainJobTextFace(*first), chosen);

    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.ClickOnPage(person.OnPage(0.7, 0.7));
    ASSERT_TRUE(project->GetSelection()->IsEmpty());
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Update Defaults From Selection"}));
    // On the middle of the text, whatever size the view shows it at.
    person.ClickOnPage(person.OnSpread(first->GetBounds().CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Update Defaults From Selection"}));

    person.TypeNewTextOnPage(person.OnPage(0.3, 0.7), QStringLiteral("Yo"));
    objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 2u);
    const CPtr<CBaseDo> second = objects.front() == first ? objects.back() : objects.front();
    EXPECT_EQ(second->GetTextAttsConst()->GetText(), QStringLiteral("Yo"));
    EXPECT_EQ(MainJobTextFace(*second), chosen);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The widget the Context toolbar shows for a command; null when it has none.
QWidget* MainJobContextBarWidget(CMainFrame& frame, int command)
{
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* context = bars ? bars->GetToolBar(59402) : nullptr;
    CXTPControl* control = context ? context->GetControls()->FindControl(command) : nullptr;
    QToolBar* bar = context ? context->GetToolBar() : nullptr;
    return control && bar ? bar->widgetForAction(control->GetAction()) : nullptr;
}

// A flag of one glyph of an object's text.
bool MainJobTextGlyph(const CBaseDo& object, int index, Lettrix::GlyphBool kind)
{
    const CTextAtt* text = object.GetTextAttsConst();
    const auto guard = text->Lock();
    return text->GetStory().GetGlyph(index).GetAtts()->Get(kind);
}

// A person picks a spray brush from the brush tool's bar (the current-brush control offers the library) and
// paints with it; the line is sprayed with the project's copy of the brush, which travels with the project.
TEST(MainJob, ARectangleBecomesAVectorBrushOfTheLibraryFromTheFormatMenu)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Create Vector Brush..."})) << "nothing selected";
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    const OrvexGDI::CFillSolid green(RGB(0, 160, 0), QString());
    rectangle->SetBrushFill(&green, false, false);
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Create Vector Brush..."}));
    auto* brushes = app.GetMainFrame()->GetDockFarm()->GetPaneAs<BrushPane>(BrushPane::kPaneId);
    ASSERT_TRUE(brushes && brushes->GetShed());
    brushes->GetShed()->BringPaneToFront(brushes);
    mainjob::Gestures::Settle();
    brushes->SelectCategory(BrushPane::kGlobalCategory);
    mainjob::Gestures::Settle();
    const int steps = project->GetCmdStack()->UndoSize();
    bool named = false;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        ASSERT_NE(dynamic_cast<CStrokeBrushEditDlg*>(&dialog), nullptr);
        dialog.SetDlgItemText(CStrokeBrushEditDlgBase::kName, QStringLiteral("Green Band"));
        named = true;
        dialog.OnOK();
    });
    ASSERT_TRUE(person.ChooseMenu({"Format", "Create Vector Brush..."}));
    CDialog::SetModalHook(previous);
    ASSERT_TRUE(named);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps) << "the project is not changed";
    StrokeBrushManager_App& library = StrokeBrushManager_App::Instance();
    const OrvexGDI::CStroke_Brush* made = nullptr;
    for (int i = 0; i < library.GetCount(); ++i)
        if (const auto* brush = dynamic_cast<const OrvexGDI::CStroke_Brush*>(library.GetAt(i));
            brush && brush->GetLabel() == QStringLiteral("Green Band"))
            made = brush;
    ASSERT_NE(made, nullptr);
    bool listed = false;
    for (int row = 0; row < brushes->GetBrushCount(); ++row)
        listed = listed || brushes->GetBrush(row) == made;
    EXPECT_TRUE(listed) << "the Brushes tab showing the library lists its new brush at once";
    ASSERT_NE(made->GetVectorDesc(), nullptr);
    EXPECT_EQ(made->GetVectorDesc()->GetItems().front().colour, RGB(0, 160, 0));
    EXPECT_TRUE(QFileInfo::exists(made->GetFileName()));
    QFile::remove(made->GetFileName());
    library.Remove(made->GetID());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The library's brush as a person picks it: its cell clicked in the Brushes tab, brought to the front.
bool PickBrushInBrushesTab(MivoApplication& app, const OCCryptoID& id)
{
    auto* brushes = app.GetMainFrame()->GetDockFarm()->GetPaneAs<BrushPane>(BrushPane::kPaneId);
    if (!brushes || !brushes->GetShed())
        return false;
    brushes->GetShed()->BringPaneToFront(brushes);
    mainjob::Gestures::Settle();
    brushes->SelectCategory(BrushPane::kGlobalCategory);
    mainjob::Gestures::Settle();
    QListWidget* grid = brushes->GetGrid();
    for (int row = 0; row < brushes->GetBrushCount(); ++row) {
        if (!(brushes->GetBrush(row)->GetID() == id))
            continue;
        grid->scrollToItem(grid->item(row));
        mainjob::ClickWidget(grid->viewport(), grid->visualItemRect(grid->item(row)).center());
        mainjob::Gestures::Settle();
        return true;
    }
    return false;
}

// A brush file in folder, its texture one grey; the brush as saved.
CPtr<OrvexGDI::CStroke_Brush> MainJobBrushFile(const QString& folder, const QString& label)
{
    QDir().mkpath(folder);
    auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
    brush->SetLabel(label);
    QImage texture(8, 4, QImage::Format_Grayscale8);
    texture.fill(Qt::darkGray);
    EXPECT_TRUE(brush->AddTexture(OrvexGDI::CLtBitmap::FromImage(texture)));
    brush->SetFileName(QDir(folder).filePath(label + QStringLiteral(".obg")));
    EXPECT_TRUE(brush->Save());
    return brush;
}

const OrvexGDI::CStroke_Brush* MainJobBrushOf(const OrvexGDI::CLineStyle* line)
{
    const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(line);
    return stroke ? stroke->GetStroke().GetBrush() : nullptr;
}

// The brush library is read when a brush is first wanted, after start: its loading gives the open project's
// default brush stroke the first "Natural Media" brush and its default edge the first "Edges" brush, and a
// project made later takes them at once. The brush tool paints with the one, the Line tab's Edge Effect puts the
// other round a rectangle, and the Current Brush control opens the default brush in the stroke editor.
TEST(MainJob, WhenTheBrushLibraryLoadsTheDefaultStrokeAndEdgeTakeItsFirstNaturalMediaAndEdgesBrushes)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    // Earlier tests of this program may have read the library: it starts empty here, as before the first wish
    // for a brush, so that the project is made without default brushes.
    StrokeBrushManager_App& library = StrokeBrushManager_App::Instance();
    QTemporaryDir nothing;
    library.Load(nothing.path());
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(MainJobBrushOf(project->GetObjectDefaults()->GetLineStyleStroke()), nullptr);

    // Named to come first in their folders, whatever else lies there.
    const QString user = GetUserBrushesFolder();
    const CPtr<OrvexGDI::CStroke_Brush> charcoal =
        MainJobBrushFile(QDir(user).filePath(QStringLiteral("Natural Media")), QStringLiteral("!Test Charcoal"));
    const CPtr<OrvexGDI::CStroke_Brush> rough =
        MainJobBrushFile(QDir(user).filePath(QStringLiteral("Edges")), QStringLiteral("!Test Rough Edge"));
    // What the first wish for a brush does (the brush tool or the Brushes tab), here for certain.
    library.Load(user);
    const CObjectDefaults* defaults = project->GetObjectDefaults();
    ASSERT_NE(MainJobBrushOf(defaults->GetLineStyleStroke()), nullptr);
    EXPECT_EQ(MainJobBrushOf(defaults->GetLineStyleStroke())->GetID(), charcoal->GetID());
    ASSERT_NE(MainJobBrushOf(defaults->GetLineStyleEdge()), nullptr);
    EXPECT_EQ(MainJobBrushOf(defaults->GetLineStyleEdge())->GetID(), rough->GetID());

    // The Line tab's Edge Effect puts the default edge, with its brush, round a drawn rectangle.
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.2), person.OnPage(0.6, 0.4)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    auto* lines = app.GetMainFrame()->GetDockFarm()->GetPaneAs<LinePane>(LinePane::kPaneId);
    ASSERT_NE(lines, nullptr);
    lines->GetShed()->BringPaneToFront(lines);
    mainjob::Gestures::Settle();
    mainjob::ClickWidget(lines->GetButton(LinePane::kEdgeEffect));
    mainjob::Gestures::Settle();
    const OrvexGDI::CStroke_Brush* edged = MainJobBrushOf(rectangle->GetLineStyle());
    ASSERT_NE(edged, nullptr);
    EXPECT_EQ(edged->GetID(), rough->GetID());
    EXPECT_NE(project->GetStrokeBrushManager()->Find(rough->GetID()), nullptr) << "saved with the project";

    // The brush tool paints with the default brush, and the project keeps it.
    person.PressKeyInView(Qt::Key_B);
    ASSERT_TRUE(person.View()->IsCurrentToolOfClass(QStringLiteral("CPaintbrushMt")));
    mainjob::Gestures::Settle();
    const QPoint from = person.OnPage(0.2, 0.7);
    const QPoint to = person.OnPage(0.7, 0.7);
    std::vector<QPoint> path;
    for (int i = 0; i <= 20; ++i)
        path.push_back(from + (to - from) * i / 20);
    person.StrokeOnPage(path);
    std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    std::erase(objects, rectangle);
    ASSERT_EQ(objects.size(), 1u);
    const OrvexGDI::CStroke_Brush* painted = MainJobBrushOf(objects.front()->GetLineStyle());
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->GetID(), charcoal->GetID());
    EXPECT_EQ(project->GetStrokeBrushManager()->Find(charcoal->GetID()), painted);

    // The Current Brush control of the brush tool's bar opens that brush in the stroke editor.
    project->GetSelection()->RemoveAll();
    mainjob::Gestures::Settle();
    QWidget* current = MainJobContextBarWidget(*app.GetMainFrame(), CLinesCT::kCurrentBrush);
    ASSERT_NE(current, nullptr);
    QString opened;
    CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* editor = dynamic_cast<CStrokeBrushEditDlg*>(&dialog);
        ASSERT_NE(editor, nullptr);
        opened = editor->GetDlgItemText(CStrokeBrushEditDlgBase::kName);
        dialog.OnCancel();
    });
    mainjob::ClickWidget(current);
    mainjob::Gestures::Settle();
    CDialog::SetModalHook(previous);
    EXPECT_EQ(opened, QStringLiteral("!Test Charcoal"));

    // A project made after the load has them from the start.
    ASSERT_TRUE(person.ChooseMenu({"File", "New"}));
    CVantilDoc* second = nullptr;
    for (CVantilDoc* document : app.GetDocTemplate()->GetDocuments())
        if (document != project)
            second = document;
    ASSERT_NE(second, nullptr);
    ASSERT_NE(MainJobBrushOf(second->GetObjectDefaults()->GetLineStyleStroke()), nullptr);
    EXPECT_EQ(MainJobBrushOf(second->GetObjectDefaults()->GetLineStyleStroke())->GetID(), charcoal->GetID());

    for (const CPtr<OrvexGDI::CStroke_Brush>& brush : {charcoal, rough}) {
        library.Remove(brush->GetID());
        QFile::remove(brush->GetFileName());
    }
    OCScopedResponder leaving({IDNO, IDNO, IDNO, IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A brush of the library applied from the Brushes tab's menu as an inner edge of a drawn rectangle: one undo
// step, which Ctrl+Z takes back.
TEST(MainJob, TheBrushesTabPutsABrushOnTheInsideEdgeOfADrawnRectangleInOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_FALSE(project->GetSelection()->IsEmpty());

    auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
    brush->SetLabel(QStringLiteral("Edge Test Chalk"));
    QImage texture(8, 4, QImage::Format_Grayscale8);
    texture.fill(Qt::black);
    ASSERT_TRUE(brush->AddTexture(OrvexGDI::CLtBitmap::FromImage(texture)));
    brush->SetFileName(QDir(GetUserBrushesFolder()).filePath(QStringLiteral("Edge Test Chalk.obg")));
    StrokeBrushManager_App& library = StrokeBrushManager_App::Instance();
    ASSERT_TRUE(library.Add(CPtr<OCCryptoObject>(brush)));

    ApplicationDockFarm* studio = app.GetMainFrame()->GetDockFarm();
    auto* brushes = studio->GetPaneAs<BrushPane>(BrushPane::kPaneId);
    ASSERT_NE(brushes, nullptr);
    ASSERT_NE(brushes->GetShed(), nullptr);
    brushes->GetShed()->BringPaneToFront(brushes);
    mainjob::Gestures::Settle();
    brushes->SelectCategory(BrushPane::kGlobalCategory);
    mainjob::Gestures::Settle();
    int row = -1;
    for (int i = 0; i < brushes->GetBrushCount(); ++i)
        if (brushes->GetBrush(i)->GetID() == brush->GetID())
            row = i;
    ASSERT_GE(row, 0) << "the library's brush is listed";
    QListWidget* grid = brushes->GetGrid();
    grid->scrollToItem(grid->item(row));
    const QPoint at = grid->visualItemRect(grid->item(row)).center();

    const int steps = project->GetCmdStack()->UndoSize();
    contextmenu_test::ChooseInNextPopup(BrushPane::kApplyAsInnerEdge);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &click);
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const auto* filled = dynamic_cast<const CFilledDo*>(rectangle.get());
    ASSERT_NE(filled, nullptr);
    const auto* edge = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(filled->GetEdge());
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(edge->IsAlignInner());
    ASSERT_NE(edge->GetStroke().GetBrush(), nullptr);
    EXPECT_EQ(edge->GetStroke().GetBrush()->GetID(), brush->GetID());
    EXPECT_NE(project->GetStrokeBrushManager()->Find(brush->GetID()), nullptr) << "the project keeps the brush";

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);
    EXPECT_EQ(dynamic_cast<const OrvexGDI::CLineStyleStroke*>(filled->GetEdge()), nullptr);
    library.Remove(brush->GetID());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, ABrushPickedInTheBrushesTabPaintsTheNextStrokeAndIsSavedWithTheProject)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    auto spray = MakePtr<OrvexGDI::CStroke_SprayBrush>();
    spray->SetLabel(QStringLiteral("Test Dots"));
    QImage dot(8, 8, QImage::Format_Grayscale8);
    dot.fill(Qt::black);
    ASSERT_TRUE(spray->AddTexture(OrvexGDI::CLtBitmap::FromImage(dot)));
    spray->SetFileName(QDir(GetUserBrushesFolder()).filePath(QStringLiteral("Test Dots.obg")));
    StrokeBrushManager_App& library = StrokeBrushManager_App::Instance();
    ASSERT_TRUE(library.Add(CPtr<OCCryptoObject>(spray)));

    person.PressKeyInView(Qt::Key_B);
    ASSERT_TRUE(person.View()->IsCurrentToolOfClass(QStringLiteral("CPaintbrushMt")));
    mainjob::Gestures::Settle();
    QWidget* current = MainJobContextBarWidget(*app.GetMainFrame(), CLinesCT::kCurrentBrush);
    ASSERT_NE(current, nullptr) << "the brush tool's bar shows the current brush";
    EXPECT_EQ(MainJobContextBarWidget(*app.GetMainFrame(), CLinesCT::kBrushFlow), nullptr)
        << "no flow control before a spray brush is picked";
    ASSERT_TRUE(PickBrushInBrushesTab(app, spray->GetID()));
    EXPECT_NE(MainJobContextBarWidget(*app.GetMainFrame(), CLinesCT::kBrushFlow), nullptr)
        << "the bar is built again with the spray brush's flow";

    const QPoint from = person.OnPage(0.2, 0.5);
    const QPoint to = person.OnPage(0.7, 0.5);
    std::vector<QPoint> path;
    for (int i = 0; i <= 20; ++i)
        path.push_back(from + (to - from) * i / 20);
    person.StrokeOnPage(path);
    std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(objects.front()->GetLineStyle());
    ASSERT_NE(stroke, nullptr);
    const OrvexGDI::CStroke_Brush* painted = stroke->GetStroke().GetBrush();
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->GetID(), spray->GetID());
    EXPECT_TRUE(stroke->GetStroke().IsSpray());
    EXPECT_EQ(project->GetStrokeBrushManager()->Find(spray->GetID()), painted) << "the project holds it";

    // The current brush edited from the bar: the spray editor, and its change is one step.
    const int steps = project->GetCmdStack()->UndoSize();
    bool edited = false;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* editor = dynamic_cast<CStrokeSprayBrushEditDlg*>(&dialog);
        ASSERT_NE(editor, nullptr) << "a spray brush opens the spray editor";
        auto* spacing = qobject_cast<QSpinBox*>(editor->GetDlgItem(2678));
        ASSERT_NE(spacing, nullptr);
        spacing->setValue(150);
        editor->SetDlgItemText(CStrokeBrushEditDlgBase::kName, QStringLiteral("Wide Dots"));
        edited = true;
        editor->OnOK();
    });
    // The bar was built again for the spray brush: its control is a new one.
    QWidget* again = MainJobContextBarWidget(*app.GetMainFrame(), CLinesCT::kCurrentBrush);
    ASSERT_NE(again, nullptr);
    mainjob::ClickWidget(again);
    mainjob::Gestures::Settle();
    CDialog::SetModalHook(previous);
    ASSERT_TRUE(edited);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const auto brushOf = [](const CPtr<CBaseDo>& object) -> const OrvexGDI::CStroke_Brush* {
        const auto* line = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(object->GetLineStyle());
        return line ? line->GetStroke().GetBrush() : nullptr;
    };
    const auto* wide = dynamic_cast<const OrvexGDI::CStroke_SprayBrush*>(brushOf(objects.front()));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetLabel(), QStringLiteral("Wide Dots"));
    EXPECT_DOUBLE_EQ(wide->GetValue(OrvexGDI::CStroke_SprayBrush::Overlap), 1.5);
    EXPECT_FALSE(wide->GetID() == spray->GetID());
    EXPECT_EQ(spray->GetLabel(), QStringLiteral("Test Dots")) << "the library's brush is not touched";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(brushOf(objects.front()), painted) << "undo gives the line its old brush";
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(brushOf(objects.front()), wide);

    QTemporaryDir folder;
    const QString path2 = folder.filePath(QStringLiteral("sprayed.mivo"));
    ASSERT_TRUE(project->OnSaveDocument(path2));
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path2));
    objects = mainjob::FirstLayerObjects(opened);
    ASSERT_EQ(objects.size(), 1u);
    stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(objects.front()->GetLineStyle());
    ASSERT_NE(stroke, nullptr);
    ASSERT_NE(stroke->GetStroke().GetBrush(), nullptr) << "found again in the opened project";
    EXPECT_EQ(stroke->GetStroke().GetBrush()->GetLabel(), QStringLiteral("Wide Dots"));
    library.Remove(spray->GetID());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

bool MainJobTextIsBold(const CBaseDo& object, int index)
{
    const CTextAtt* text = object.GetTextAttsConst();
    const auto guard = text->Lock();
    return text->GetStory().GetGlyph(index).GetAtts()->Get(Lettrix::GlyphBoolBold);
}

// Text being edited is made bold from the Context toolbar, and its font list shows each hovered font on the
// text until the list closes; a font picked from it stays, one undo step.
TEST(MainJob, TheTextBarMakesEditedTextBoldAndItsFontListPreviewsAndPicks)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Bold me"));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CBaseDo> text = objects.front();
    person.PressKeyInView(Qt::Key_A, Qt::ControlModifier);
    mainjob::Gestures::Settle();

    QWidget* bold = MainJobContextBarWidget(*app.GetMainFrame(), 32901);
    ASSERT_NE(bold, nullptr);
    ASSERT_TRUE(bold->isEnabled());
    // The newest undo step tells whether a gesture made one (the program keeps a bounded number of steps).
    const OCCmd* newest = project->GetCmdStack()->GetUndo(0);
    mainjob::ClickWidget(bold, bold->rect().center());
    mainjob::Gestures::Settle();
    EXPECT_TRUE(MainJobTextIsBold(*text, 0));
    EXPECT_TRUE(MainJobTextIsBold(*text, 6));
    EXPECT_NE(project->GetCmdStack()->GetUndo(0), newest);
    newest = project->GetCmdStack()->GetUndo(0);

    auto* faces = qobject_cast<QComboBox*>(MainJobContextBarWidget(*app.GetMainFrame(), 1576));
    ASSERT_NE(faces, nullptr);
    ASSERT_GT(faces->count(), 1);
    const QString before = MainJobTextFace(*text);
    // The list's groups stand under headers that cannot be picked: take the first family other than the text's.
    int other = -1;
    for (int i = 0; i < faces->count() && other < 0; ++i)
        if ((faces->model()->flags(faces->model()->index(i, 0)) & Qt::ItemIsSelectable) && faces->itemText(i) != before)
            other = i;
    ASSERT_GE(other, 0);
    faces->showPopup();
    emit faces->highlighted(other);
    EXPECT_EQ(MainJobTextFace(*text), faces->itemText(other));
    faces->hidePopup();
    EXPECT_EQ(MainJobTextFace(*text), before);
    EXPECT_EQ(project->GetCmdStack()->GetUndo(0), newest);

    faces->showPopup();
    emit faces->highlighted(other);
    faces->hidePopup();
    emit faces->activated(other);
    mainjob::Gestures::Settle();
    EXPECT_EQ(MainJobTextFace(*text), faces->itemText(other));
    EXPECT_NE(project->GetCmdStack()->GetUndo(0), newest);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MainJobTextFace(*text), before);
    EXPECT_TRUE(MainJobTextIsBold(*text, 0));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Format > Character... opens the Text Style dialog on the selected text; underlining it there and aligning its
// paragraph on the Alignment and Spacing page is one undo step, and Cancel changes nothing.
TEST(MainJob, TheTextStyleDialogFormatsTheSelectedTextInOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Style me"));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CBaseDo> text = objects.front();
    person.PressKeyInView(Qt::Key_A, Qt::ControlModifier);
    mainjob::Gestures::Settle();
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Character"}));

    // The control of that id on the page shown now (the drop cap's font page has the same controls, hidden).
    const auto shown = [](QDialog& dialog, int id) -> QWidget* {
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            if (GetDlgCtrlID(widget) == id && widget->isVisible())
                return widget;
        }
        return nullptr;
    };
    const auto underlineAndAlign = [shown](QDialog& dialog, const char* button) {
        auto* underline = qobject_cast<QCheckBox*>(shown(dialog, 5083));
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("textStyleTree"));
        if (!underline || !tree || tree->topLevelItemCount() < 2)
            return false;
        mainjob::ClickWidget(underline, underline->rect().center());
        tree->setCurrentItem(tree->topLevelItem(1)->child(0));
        auto* align = qobject_cast<QComboBox*>(shown(dialog, 5026));
        if (!align)
            return false;
        align->setCurrentIndex(1);
        emit align->activated(1);
        return mainjob::Gestures::ClickButtonNamed(dialog, button);
    };
    const OCCmd* newest = project->GetCmdStack()->GetUndo(0);
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[&](QDialog& dialog) { return underlineAndAlign(dialog, "cancel"); },
                                       "textStyleTree"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Character"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project->GetCmdStack()->GetUndo(0), newest);
    EXPECT_FALSE(MainJobTextGlyph(*text, 0, Lettrix::GlyphBoolUnderline));

    mainjob::Gestures::AnswerDialogs({{[&](QDialog& dialog) { return underlineAndAlign(dialog, "ok"); },
                                       "textStyleTree"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Character"}));
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(MainJobTextGlyph(*text, 0, Lettrix::GlyphBoolUnderline));
    EXPECT_TRUE(MainJobTextGlyph(*text, 7, Lettrix::GlyphBoolUnderline));
    EXPECT_EQ(text->GetTextAttsConst()->GetStory().GetParagraph(0)->GetParaAtts()->Get(Lettrix::ParaIntAlign), 1);
    ASSERT_NE(project->GetCmdStack()->GetUndo(0), newest);
    EXPECT_EQ(project->GetCmdStack()->GetUndo(0)->GetDescription(100), QStringLiteral("Text Formatting"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(MainJobTextGlyph(*text, 0, Lettrix::GlyphBoolUnderline));
    EXPECT_EQ(text->GetTextAttsConst()->GetStory().GetParagraph(0)->GetParaAtts()->Get(Lettrix::ParaIntAlign), 0);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Format > Lists...: the dialog opens on the bullet presets; the person clicks the first bullet preset and OK.
TEST(MainJob, ListsFromTheFormatMenuBulletTheSelectedTextInOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("List me"));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CBaseDo> text = objects.front();
    person.PressKeyInView(Qt::Key_A, Qt::ControlModifier);
    mainjob::Gestures::Settle();
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Lists"}));
    const auto listOf = [&text]() -> const Lettrix::CListAtts* {
        const auto& atts = text->GetTextAttsConst()->GetStory().GetParagraph(0)->GetParaAtts();
        return dynamic_cast<const Lettrix::CListAtts*>(atts->Get(Lettrix::ParaAttList));
    };
    ASSERT_TRUE(!listOf() || listOf()->IsNone());

    // The thumbnail above the caption "Preset 1" of the presets shown.
    const auto pickFirstBullet = [](QDialog& dialog) {
        StoryPreviewButton* preset = nullptr;
        for (const QLabel* caption : dialog.findChildren<QLabel*>()) {
            if (caption->text() != QStringLiteral("Preset 1") || !caption->isVisible())
                continue;
            for (QAbstractButton* any : caption->parentWidget()->findChildren<QAbstractButton*>()) {
                auto* button = dynamic_cast<StoryPreviewButton*>(any);
                const QRect at = any->geometry();
                if (button && button->isVisible() && at.bottom() <= caption->y() && at.left() <= caption->x() + 1 &&
                    at.right() >= caption->x() && caption->y() - at.bottom() < 20)
                    preset = button;
            }
        }
        EXPECT_NE(preset, nullptr);
        if (!preset)
            return false;
        mainjob::ClickWidget(preset, preset->rect().center());
        EXPECT_TRUE(preset->isChecked());
        return preset->isChecked() && mainjob::Gestures::ClickButtonNamed(dialog, "ok");
    };
    const OCCmd* newest = project->GetCmdStack()->GetUndo(0);
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{pickFirstBullet, "textStyleTree"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Lists"}));
    EXPECT_EQ(answered, 1);
    ASSERT_NE(listOf(), nullptr);
    ASSERT_NE(listOf()->GetAt(0), nullptr);
    EXPECT_EQ(listOf()->GetAt(0)->GetType(), Lettrix::ParaList::Bullet);
    ASSERT_NE(project->GetCmdStack()->GetUndo(0), newest);
    EXPECT_EQ(project->GetCmdStack()->GetUndo(1), newest);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->GetCmdStack()->GetUndo(0), newest);
    EXPECT_TRUE(!listOf() || listOf()->IsNone());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Insert > Symbol... while typing: the person picks DejaVu Sans, types the heart's code, presses Go and then
// Space in the grid; the heart follows the typed text in its own face as one step "Insert Symbol".
TEST(MainJob, InsertSymbolPutsTheChosenSymbolIntoTheTypedText)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(person.MenuItemEnabled({"Insert", "Symbol"})) << "no text is being typed";
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Love "));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CTextAtt* text = objects.front()->GetTextAttsConst();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(person.MenuItemEnabled({"Insert", "Symbol"}));

    const auto pickHeart = [](QDialog& dialog) {
        auto* fonts = dialog.findChild<QComboBox*>(QStringLiteral("font"));
        auto* code = dialog.findChild<QLineEdit*>(QStringLiteral("code"));
        auto* picker = dialog.findChild<QWidget*>(QStringLiteral("picker"));
        if (!fonts || !code || !picker || fonts->findText(QStringLiteral("DejaVu Sans")) < 0)
            return false;
        fonts->setCurrentIndex(fonts->findText(QStringLiteral("DejaVu Sans")));
        emit fonts->activated(fonts->currentIndex());
        code->setText(QStringLiteral("U+2665"));
        if (!mainjob::Gestures::ClickButtonNamed(dialog, "go"))
            return false;
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(picker, &space);
        return true;
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{pickHeart, "picker"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Symbol"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(text->GetText(), QStringLiteral("Love \u2665"));
    EXPECT_EQ(project->GetCmdStack()->GetUndo(0)->GetDescription(100), QStringLiteral("Insert Symbol"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->GetText(), QStringLiteral("Love "));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Tools > Check Spelling...: Start finds the misspelt word of the typed text, Change puts the suggestion typed
// in its place as one undo step, and the check completes.
// A person types a misspelt word and a correct one with the Text Tool: as they are typed the misspelt word is
// marked for its red zigzag and the correct one is not, with no spelling command run.
TEST(MainJob, TypedWordsAreMarkedForSpellingAsTheyAreTyped)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Tehh cat"));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CTextAtt* text = objects.front()->GetTextAttsConst();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetText(), QStringLiteral("Tehh cat"));
    const auto status = [&](int index) {
        const auto guard = text->Lock();
        return text->GetStory().GetGlyph(index).GetAtts()->GetSpellStatus();
    };
    EXPECT_EQ(status(0), 2) << "Tehh is misspelt";
    EXPECT_EQ(status(3), 2);
    EXPECT_NE(status(5), 2) << "cat is a word";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, TheSpellCheckerChangesAMisspeltWordOfTheProject)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Teh cat"));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CTextAtt* text = objects.front()->GetTextAttsConst();
    ASSERT_NE(text, nullptr);
    // Deselected with the select tool: the check covers every text and shows the word it finds on the page.
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.ClickOnPage(person.OnPage(0.8, 0.9));
    ASSERT_TRUE(project->GetSelection()->IsEmpty());
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Check Spelling"}));

    QString shown;
    bool wordShownInItsText = false;
    const auto changeIt = [&](QDialog& dialog) {
        auto* word = dialog.findChild<QLineEdit*>(QStringLiteral("word"));
        auto* changeTo = dialog.findChild<QLineEdit*>(QStringLiteral("changeTo"));
        if (!word || !changeTo || !mainjob::Gestures::ClickButtonNamed(dialog, "ignore"))
            return false;
        const IViewMouseTool* tool = person.View()->GetMouseTool();
        wordShownInItsText = project->GetSelection()->GetCount() == 1 &&
                             project->GetSelection()->GetObjects().front() == objects.front() && tool &&
                             tool->IsTextInputTool();
        shown = word->text();
        changeTo->setText(QStringLiteral("The"));
        return mainjob::Gestures::ClickButtonNamed(dialog, "change") && mainjob::Gestures::ClickButtonNamed(dialog, "close");
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{changeIt, "changeTo"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Check Spelling"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(shown, QStringLiteral("Teh"));
    EXPECT_TRUE(wordShownInItsText) << "the word's text selected, under the text tool";
    EXPECT_EQ(text->GetText(), QStringLiteral("The cat"));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A person gives a paragraph's first words bold from Format > Spacing..., then sets the language the text is
// spell-checked in from Format > Character...; each OK is one step.
TEST(MainJob, TheTextStyleDialogSetsInitialWordsAndTheSpellingLanguage)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("First words. Then more"));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CBaseDo> text = objects.front();
    person.PressKeyInView(Qt::Key_A, Qt::ControlModifier);
    mainjob::Gestures::Settle();
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Spacing"}));

    const auto shown = [](QDialog& dialog, int id) -> QWidget* {
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            if (GetDlgCtrlID(widget) == id && widget->isVisible())
                return widget;
        }
        return nullptr;
    };
    const auto choosePage = [](QDialog& dialog, const QString& title) {
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("textStyleTree"));
        const QList<QTreeWidgetItem*> items =
            tree ? tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
        if (items.isEmpty())
            return false;
        tree->setCurrentItem(items.front());
        return true;
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[&](QDialog& dialog) {
                                           if (!choosePage(dialog, QStringLiteral("Initial Words")))
                                               return false;
                                           auto* bold = qobject_cast<QCheckBox*>(shown(dialog, 4248));
                                           if (!bold)
                                               return false;
                                           // On the box itself: the row is wider than its label.
                                           mainjob::ClickWidget(bold, QPoint(8, bold->height() / 2));
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "textStyleTree"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Spacing"}));
    EXPECT_EQ(answered, 1);
    const auto initialWords = [&text] {
        const CTextAtt* atts = text->GetTextAttsConst();
        const auto guard = atts->Lock();
        const auto* words = dynamic_cast<const Lettrix::CInitialWordsAtt*>(
            atts->GetStory().GetParagraph(0)->GetParaAtts()->Get(Lettrix::ParaAttInitialWords));
        return words && words->GetGlyphAttsDelta() && words->GetGlyphAttsDelta()->Get(Lettrix::GlyphBoolBold, false);
    };
    EXPECT_TRUE(initialWords());
    EXPECT_EQ(project->GetCmdStack()->GetUndo(0)->GetDescription(100), QStringLiteral("Paragraph Formatting"));

    // Another language than the text has, from those with a dictionary.
    const auto language = [&text] {
        const CTextAtt* atts = text->GetTextAttsConst();
        const auto guard = atts->Lock();
        return atts->GetStory().GetGlyph(0).GetAtts()->Get(Lettrix::GlyphIntLanguage);
    };
    const std::int32_t before = language();
    std::int32_t chosen = before;
    mainjob::Gestures::AnswerDialogs({{[&](QDialog& dialog) {
                                           if (!choosePage(dialog, QStringLiteral("Language")))
                                               return false;
                                           auto* box = qobject_cast<QComboBox*>(shown(dialog, 5089));
                                           if (!box)
                                               return false;
                                           const auto* known = Lettrix::ProofReaderLanguages::GetInstance();
                                           for (int i = 0; i < box->count() && chosen == before; ++i) {
                                               if (known->GetCode(box->itemText(i)) == before)
                                                   continue;
                                               chosen = known->GetCode(box->itemText(i));
                                               box->setCurrentIndex(i);
                                               emit box->activated(i);
                                           }
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "textStyleTree"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Character"}));
    EXPECT_EQ(answered, 2);
    ASSERT_NE(chosen, before) << "needs an installed Hunspell dictionary";
    EXPECT_EQ(language(), chosen);
    EXPECT_EQ(project->GetCmdStack()->GetUndo(0)->GetDescription(100), QStringLiteral("Text Formatting"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(language(), before);
    EXPECT_TRUE(initialWords());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A person colours the selected text from the Colour button of Format > Character...'s Font page, and sees the
// paragraph pages preview the paragraph; OK is one step, and nothing of the previews stays in the project.
TEST(MainJob, TheTextStyleDialogColoursTheTextAndPreviewsParagraphs)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Colour me"));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CBaseDo> text = objects.front();
    person.PressKeyInView(Qt::Key_A, Qt::ControlModifier);
    mainjob::Gestures::Settle();
    const auto colourOf = [&text] {
        const CTextAtt* atts = text->GetTextAttsConst();
        const auto guard = atts->Lock();
        const auto* colour = dynamic_cast<const Lettrix::CColorAtt*>(
            atts->GetStory().GetGlyph(0).GetAtts()->Get(Lettrix::GlyphAttFill));
        return colour ? colour->GetColour() : COLORREF(0);
    };
    const COLORREF before = colourOf();
    const std::size_t stories = project->GetTextRoot()->GetStories().size();

    const auto shown = [](QDialog& dialog, int id) -> QWidget* {
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            if (GetDlgCtrlID(widget) == id && widget->isVisible())
                return widget;
        }
        return nullptr;
    };
    COLORREF chosen = before;
    bool previewed = false;
    // The flyout under the Colour button: the first listed colour other than the text's.
    const OUIFlyout::TrackHook previous = OUIFlyout::SetTrackHook([&](OUIFlyout& flyout) {
        auto* colours = dynamic_cast<FillSwatchFlyout*>(&flyout);
        OrvexUiGdi::CFillSwatch* swatch = colours ? colours->GetSwatch() : nullptr;
        for (int row = 0; swatch && row < swatch->GetCellCount(); ++row) {
            const OrvexGDI::CColour* colour = swatch->GetCellAt(row)->GetFill().GetLastColour();
            if (colour && colour->GetRGB() != before) {
                chosen = colour->GetRGB();
                colours->ChooseCell(*swatch->GetCellAt(row));
                return;
            }
        }
    });
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[&](QDialog& dialog) {
                                           auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("textStyleTree"));
                                           if (!tree)
                                               return false;
                                           // The dialog may open at the page left open last: the Font page first.
                                           const QList<QTreeWidgetItem*> fonts = tree->findItems(
                                               QStringLiteral("Font"), Qt::MatchExactly | Qt::MatchRecursive);
                                           if (fonts.isEmpty())
                                               return false;
                                           tree->setCurrentItem(fonts.front());
                                           auto* button = qobject_cast<QPushButton*>(shown(dialog, 5078));
                                           if (!button)
                                               return false;
                                           mainjob::ClickWidget(button, button->rect().center());
                                           const QList<QTreeWidgetItem*> items = tree->findItems(
                                               QStringLiteral("Alignment and Spacing"), Qt::MatchExactly | Qt::MatchRecursive);
                                           if (items.isEmpty())
                                               return false;
                                           tree->setCurrentItem(items.front());
                                           for (QWidget* child : dialog.findChildren<QWidget*>()) {
                                               // The preview is no QObject class of its own: find it by type.
                                               const auto* preview = dynamic_cast<const StoryPreviewPara*>(child);
                                               if (!preview || !preview->isVisible())
                                                   continue;
                                               const QImage& picture = preview->GetBackBuffer();
                                               for (int y = 0; y < picture.height() && !previewed; ++y)
                                                   for (int x = 0; x < picture.width() && !previewed; ++x)
                                                       previewed = picture.pixel(x, y) != picture.pixel(0, 0);
                                           }
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "textStyleTree"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Character"}));
    OUIFlyout::SetTrackHook(previous);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(previewed);
    ASSERT_NE(chosen, before) << "the project lists colours";
    EXPECT_EQ(colourOf(), chosen);
    EXPECT_EQ(project->GetTextRoot()->GetStories().size(), stories);
    EXPECT_EQ(project->GetCmdStack()->GetUndo(0)->GetDescription(100), QStringLiteral("Text Formatting"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(colourOf(), before);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A person sets how the selected text flows from Format > Text Wrapping...: the Text Flow dialog aligns it to the
// bottom in one step that Undo takes back.
TEST(MainJob, TheTextFlowDialogAlignsTheSelectedTextInOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("Flow me"));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CBaseDo> text = objects.front();
    mainjob::Gestures::Settle();
    const auto alignOf = [&text] { return text->GetTextAttsConst()->GetFrameAtts().align; };
    ASSERT_EQ(alignOf(), 0);
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           auto* align = dialog.findChild<QComboBox*>(QStringLiteral("align"));
                                           if (!align || align->count() != 4)
                                               return false;
                                           align->setCurrentIndex(2);
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "align"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Text Wrapping"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(alignOf(), 2);
    EXPECT_EQ(project->GetCmdStack()->GetUndo(0)->GetDescription(100), QStringLiteral("Text Formatting"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(alignOf(), 0);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A button that does not apply (Undo, with nothing done yet) is disabled in the first frame the window shows,
// before any idle pass, and its caption is drawn lighter than that of a button that acts.
TEST(MainJob, AButtonThatDoesNotApplyIsDisabledAndLooksItFromTheFirstFrame)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    mainjob::Gestures person(*app.GetMainFrame());
    QWidget* undo = person.ToolbarButton(57643);
    QWidget* select = person.ToolbarButton(32786);
    ASSERT_TRUE(undo && select);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(select->isEnabled());
    constexpr int kInkGap = 40;
    EXPECT_GT(MainJobDarkestInk(*undo), MainJobDarkestInk(*select) + kInkGap);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

// The question about the pages that would go, answered; *asked keeps its text.
mainjob::Gestures::DialogAnswer AnswerPagesWouldGo(QDialogButtonBox::StandardButton answer, QString* asked)
{
    return {[answer, asked](QDialog& dialog) {
                if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                    *asked = box->text();
                return mainjob::Gestures::ClickDialogButton(dialog, answer);
            },
            "qt_msgbox_label"};
}

} // namespace

// File > Page Setup through the main window: a booklet of four pages for a six-page project asks about pages 5-6;
// No changes nothing, Yes makes the change, and one undo step brings the old setup back. Cancel changes nothing.
TEST(MainJob, PageSetupChoosesAPageTypeAsOneUndoStep)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(mainjob::InsertPagesUpTo(person, *project, 6));
    ASSERT_TRUE(person.MenuItemEnabled({"File", "Page Setup"}));
    const int typeBefore = project->GetDocModel()->GetType();
    const CSize sheetBefore = project->GetDocModel()->GetSheetSize();

    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ClickIn("cancel", "helpBrowser")}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Page Setup"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project->GetPageCount(), 6);
    EXPECT_FALSE(project->GetPageType());

    QString asked;
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChoosePageType("Booklet A5"), AnswerPagesWouldGo(QDialogButtonBox::No, &asked)},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Page Setup"}));
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(asked.contains(QStringLiteral("5-6"))) << qPrintable(asked);
    EXPECT_EQ(project->GetPageCount(), 6);
    EXPECT_EQ(project->GetDocModel()->GetSheetSize(), sheetBefore);
    EXPECT_FALSE(project->GetPageType()) << "the page type is kept only once the change goes ahead";

    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChoosePageType("Booklet A5"), AnswerPagesWouldGo(QDialogButtonBox::Yes, &asked)},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Page Setup"}));
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(project->GetPageCount(), 4);
    EXPECT_EQ(project->GetDocModel()->GetSheetSize(), CSize(419528, 595276));
    ASSERT_TRUE(project->GetPageType());
    EXPECT_EQ(project->GetPageType()->relativePath, QStringLiteral("Cards\\booklet_a5.mivo"));

    // One undo step brings the six pages, the old page model and no page type back.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->GetPageCount(), 6);
    EXPECT_EQ(project->GetDocModel()->GetType(), typeBefore);
    EXPECT_EQ(project->GetDocModel()->GetSheetSize(), sheetBefore);
    EXPECT_FALSE(project->GetPageType());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The first cell of the pack manager's grid that the walk looks for, once the grid shows it; null when it never
// does within a generous time.
CManagedAssetCell* MainJobPackManagerCell(CAssetGrid& grid, const std::function<bool(CManagedAssetCell&)>& wanted)
{
    const QDeadlineTimer giveUp(30000);
    while (!giveUp.hasExpired()) {
        CManagedAssetCell* found = nullptr;
        {
            const AssetGridLock lock(grid);
            grid.GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& row) {
                auto* cell = dynamic_cast<CManagedAssetCell*>(&row);
                if (!found && cell && wanted(*cell) && !grid.GetRowRect(cell).isEmpty())
                    found = cell;
            });
        }
        if (found)
            return found;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return nullptr;
}

// The Asset Pack Manager of the Tools menu shows the installed sample pack beside the advert; the pack opens to its
// items, a click on an item puts a copy of it into the project's own pack, a second click takes it out again, the
// category's Add all items takes in every item of the category, and Clear All Categories empties the project's
// pack once the person says yes.
TEST(MainJob, AssetPackManagerChoosesAnItemIntoTheProjectsPack)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Asset Pack Manager"}));

    bool advertShown = false;
    QString originAfterFirstClick;
    unsigned countAfterSecondClick = 99;
    size_t scrapsInPack = 0;
    unsigned countAfterAddAll = 0;
    unsigned countAfterClearAll = 99;
    const auto walk = [&](QDialog& dialog) {
        auto* grid = dialog.findChild<CAssetGrid*>(QStringLiteral("assetGrid"));
        if (!grid)
            return false;
        const QWidget* advert = dialog.findChild<QWidget*>(QStringLiteral("advert"));
        advertShown = advert && advert->isVisible() && advert->height() > 0;
        CManagedAssetCell* packCell = MainJobPackManagerCell(*grid, [](CManagedAssetCell& cell) {
            return cell.GetAssetType() < 0 && cell.GetPack() && cell.GetPack()->GetName() == "Sample Shapes";
        });
        if (!packCell)
            return false;
        mainjob::ClickWidget(grid, grid->GetRowRect(packCell).center());
        CManagedAssetCell* item = MainJobPackManagerCell(*grid, [](CManagedAssetCell& cell) {
            return cell.GetAssetType() == 1 && cell.GetIndex() == 0;
        });
        if (!item)
            return false;
        mainjob::ClickWidget(grid, grid->GetRowRect(item).center());
        if (own->GetAssetCount(AssetType::Scrap) == 1)
            originAfterFirstClick = own->GetAsset(AssetType::Scrap, 0, false)->GetOriginKey();
        mainjob::ClickWidget(grid, grid->GetRowRect(item).center());
        countAfterSecondClick = own->GetAssetCount(AssetType::Scrap);

        {
            const AssetPackLock lock(item->GetPack());
            scrapsInPack = item->GetPack()->GetAssetCount(AssetType::Scrap);
        }
        OrvexUiGdi::CGridCategoryInfo* scraps = item->GetParent();
        const auto buttons = scraps ? grid->GetButtonRects(scraps, grid->GetRowRect(scraps))
                                    : std::vector<std::pair<OrvexUiGdi::CGridRowButton, QRect>>{};
        if (buttons.empty())
            return false;
        mainjob::ClickWidget(grid, buttons.front().second.center());
        countAfterAddAll = own->GetAssetCount(AssetType::Scrap);
        {
            OCScopedResponder sure({IDYES});
            mainjob::Gestures::ClickButtonNamed(dialog, "clearAll");
        }
        countAfterClearAll = own->GetAssetCount(AssetType::Scrap);
        return mainjob::Gestures::ClickButtonNamed(dialog, "done");
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{walk, "assetGrid"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Asset Pack Manager"}));
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(advertShown);
    EXPECT_EQ(originAfterFirstClick, QStringLiteral("Sample Shapes|0"));
    EXPECT_EQ(countAfterSecondClick, 0u);
    EXPECT_GT(scrapsInPack, 0u);
    EXPECT_EQ(countAfterAddAll, scrapsInPack);
    EXPECT_EQ(countAfterClearAll, 0u);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

// A page manager combo set to the page of that id, as a person picks it from the list.
bool MainJobPickPage(QDialog& dialog, const char* comboName, int pageId)
{
    auto* combo = dialog.findChild<QComboBox*>(QString::fromLatin1(comboName));
    if (!combo || combo->findData(pageId) < 0)
        return false;
    combo->setCurrentIndex(combo->findData(pageId));
    return true;
}

// Clicks the page manager's tab, noting the tab it opened at (once).
bool MainJobPageTab(QDialog& dialog, int tab, int* openedAt)
{
    auto* tabs = dialog.findChild<QTabBar*>(QStringLiteral("pageTabs"));
    if (!tabs || tabs->count() != 3)
        return false;
    if (openedAt)
        *openedAt = tabs->currentIndex();
    mainjob::ClickWidget(tabs, tabs->tabRect(tab).center());
    return tabs->currentIndex() == tab;
}

// The label of that name shows a picture.
bool MainJobShowsPicture(QDialog& dialog, const char* labelName)
{
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(labelName));
    return label && !label->pixmap().isNull();
}

} // namespace

// Edit > Page Manager opens at Go to page, then at the page OK was last pressed on; inserting 2 pages after page
// 3 copying page 5 and deleting 5 pages from the second-to-last (which deletes 2) are one undo step each. Before
// and After stand beside their pictures.
TEST(MainJob, PageManagerInsertsDeletesAndGoesToPagesEachOneUndoStep)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(mainjob::InsertPagesUpTo(person, *project, 6));
    ASSERT_TRUE(person.MenuItemEnabled({"Edit", "Page Manager"}));
    const int undos = project->GetCmdStack()->UndoSize();

    int openedAt = -1;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& dialog) {
              return MainJobPageTab(dialog, 0, &openedAt) && MainJobShowsPicture(dialog, "beforePicture") &&
                     MainJobShowsPicture(dialog, "afterPicture") &&
                     mainjob::Gestures::TypeInto(dialog, "insertCount", QStringLiteral("2")) &&
                     MainJobPickPage(dialog, "referencePage", 2) &&
                     mainjob::Gestures::ClickButtonNamed(dialog, "copyContents") &&
                     MainJobPickPage(dialog, "sourcePage", 4) && mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "pageTabs"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Page Manager"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(openedAt, 2);
    EXPECT_EQ(project->GetPageCount(), 8);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), undos + 1);
    ASSERT_NE(person.View(), nullptr);
    EXPECT_EQ(person.View()->GetFirstPageIdOfCurrentSpread(), 3) << "the first new page is shown";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->GetPageCount(), 6);
    // Redo shows the first new page again, wherever the person went meanwhile.
    ASSERT_TRUE(person.ChooseMenu({"View", "Previous Page"}));
    ASSERT_EQ(person.View()->GetFirstPageIdOfCurrentSpread(), 2);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(project->GetPageCount(), 8);
    EXPECT_EQ(person.View()->GetFirstPageIdOfCurrentSpread(), 3);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->GetPageCount(), 6);

    answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& dialog) {
              return MainJobPageTab(dialog, 1, &openedAt) &&
                     mainjob::Gestures::TypeInto(dialog, "deleteCount", QStringLiteral("5")) &&
                     MainJobPickPage(dialog, "fromPage", 4) && mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "pageTabs"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Page Manager"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(openedAt, 0);
    EXPECT_EQ(project->GetPageCount(), 4);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->GetPageCount(), 6);

    answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& dialog) {
              return MainJobPageTab(dialog, 2, nullptr) && MainJobPickPage(dialog, "gotoPage", 3) &&
                     mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "pageTabs"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Page Manager"}));
    EXPECT_EQ(answered, 1);
    ASSERT_NE(person.View(), nullptr);
    EXPECT_EQ(person.View()->GetFirstPageIdOfCurrentSpread(), 3);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// On a fresh installation F1 and Help > Help Topics show the installation's own help pages in the help window,
// whose links lead on to the topics.
TEST(MainJob, F1AndHelpTopicsShowTheInstalledHelpPages)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const QString index = QDir(OCAppRegistry::Instance()->GetInstallFolder()).filePath(QStringLiteral("Help/Mivora.html"));
    ASSERT_TRUE(QFileInfo(index).isFile()) << "the build installs the help pages";

    // The help window shows the index page; it is closed again for the next way in.
    const auto expectIndexShown = [&index] {
        CHelpWindow* help = CHelpWindow::Find();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(QFileInfo(help->GetPage()), QFileInfo(index));
        auto* pages = help->findChild<QTextBrowser*>(QStringLiteral("helpPages"));
        ASSERT_NE(pages, nullptr);
        EXPECT_TRUE(pages->toPlainText().contains(QStringLiteral("Starting a project from scratch")));
        help->close();
        mainjob::Gestures::Settle();
    };
    OCScopedResponder unexpected({IDOK});
    person.PressKeyInView(Qt::Key_F1);
    expectIndexShown();
    ASSERT_TRUE(person.ChooseMenu({"Help", "Help Topics"}));
    expectIndexShown();
    EXPECT_TRUE(unexpected->Asked().empty()) << "no \"Unable to launch help.\"";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Window > New Window shows the project in a second window; Tile Horizontally stacks the two, Tile Vertically sets
// them side by side, and Arrange Icons is there to use.
TEST(MainJob, NewWindowShowsTheProjectAgainAndTheTwoTilesDiffer)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(person.MenuItemEnabled({"Window", "Arrange Icons"}));
    ASSERT_TRUE(person.MenuItemEnabled({"Window", "New Window"}));
    ASSERT_TRUE(person.ChooseMenu({"Window", "New Window"}));
    ASSERT_EQ(project->GetViews().size(), 2u);
    EXPECT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u) << "the same project, not a copy";

    std::vector<QMdiSubWindow*> windows;
    for (CView* view : project->GetViews())
        if (auto* child = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()))
            windows.push_back(child->GetSubWindow());
    ASSERT_EQ(windows.size(), 2u);
    ASSERT_TRUE(windows[0] && windows[1]);
    ASSERT_TRUE(person.ChooseMenu({"Window", "Tile Horizontally"}));
    EXPECT_EQ(windows[0]->x(), windows[1]->x());
    EXPECT_EQ(windows[0]->width(), windows[1]->width());
    EXPECT_NE(windows[0]->y(), windows[1]->y());
    ASSERT_TRUE(person.ChooseMenu({"Window", "Tile Vertically"}));
    EXPECT_EQ(windows[0]->y(), windows[1]->y());
    EXPECT_EQ(windows[0]->height(), windows[1]->height());
    EXPECT_NE(windows[0]->x(), windows[1]->x());

    // Closing one window leaves the project open in the other.
    OCScopedResponder none({IDCANCEL});
    windows[1]->close();
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetViews().size(), 1u);
    EXPECT_EQ(mainjob::OnlyProject(app), project);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// An album of three pages: Edit > Page Manager shows all three of its tabs every time it opens, and the status bar
// names the page in view with the number of pages.
TEST(MainJob, AnAlbumsPageManagerShowsEveryTabAndTheStatusBarCountsItsPages)
{
    const DefaultPageSetupKeeper keeper;
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    CVantilDoc* project = MainJobProjectOfPageType(app, person, QStringLiteral("Album Page A4"));
    ASSERT_NE(project, nullptr);
    int answered = 0;
    ASSERT_TRUE(mainjob::InsertPagesUpTo(person, *project, 3));

    CVantilStatusBar* status = app.GetMainFrame()->GetStatusBar();
    ASSERT_NE(status, nullptr);
    const int pagePane = status->CommandToIndex(1556);
    for (const int opening : {1, 2}) {
        SCOPED_TRACE(opening);
        QStringList tabs;
        answered = 0;
        mainjob::Gestures::AnswerDialogs({{[&](QDialog& dialog) {
                                               if (auto* bar = dialog.findChild<QTabBar*>(QStringLiteral("pageTabs")))
                                                   for (int i = 0; i < bar->count(); ++i)
                                                       tabs << bar->tabText(i);
                                               return MainJobPageTab(dialog, 2, nullptr) &&
                                                      MainJobPickPage(dialog, "gotoPage", opening) &&
                                                      mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                           },
                                           "pageTabs"}},
                                         &answered);
        ASSERT_TRUE(person.ChooseMenu({"Edit", "Page Manager"}));
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(tabs, QStringList({"Insert Page", "Delete Page", "Go to Page"}));
        mainjob::Gestures::Settle();
        EXPECT_EQ(status->GetPaneText(pagePane), QStringLiteral("Page %1 of 3").arg(opening + 1));
    }
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// File > Properties shows the summary and the statistics (revision 0 as nothing), the author field ready for
// typing; OK writes a changed summary back and marks the project modified, Cancel or an unchanged OK leaves both.
TEST(MainJob, PropertiesEditTheSummaryAndOkMarksTheProjectModified)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    project->GetSummaryInfo()->SetRevisionNumber(0);
    project->SetModifiedFlag(false);

    QString revision = QStringLiteral("unread");
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& dialog) {
              if (auto* shown = dialog.findChild<QLabel*>(QStringLiteral("revision")))
                  revision = shown->text();
              return mainjob::Gestures::TypeInto(dialog, "author", QStringLiteral("Ann")) &&
                     mainjob::Gestures::ClickButtonNamed(dialog, "cancel");
          },
          "author"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Properties"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(revision, QString());
    EXPECT_NE(project->GetSummaryInfo()->GetAuthor(), QStringLiteral("Ann"));
    EXPECT_FALSE(project->IsModified());

    // The author field has the keyboard; OK with nothing changed is no edit.
    QString focused;
    answered = 0;
    mainjob::Gestures::AnswerDialogs({{[&](QDialog& dialog) {
                                           if (QWidget* has = QApplication::focusWidget(); has && dialog.isAncestorOf(has))
                                               focused = has->objectName();
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "author"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Properties"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(focused, QStringLiteral("author"));
    EXPECT_FALSE(project->IsModified());

    answered = 0;
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           return mainjob::Gestures::TypeInto(dialog, "author", QStringLiteral("Ann")) &&
                                                  mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "author"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Properties"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project->GetSummaryInfo()->GetAuthor(), QStringLiteral("Ann"));
    EXPECT_TRUE(project->IsModified());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

// A named square on the spread's current layer.
CPtr<CBaseDo> MainJobNamedSquare(CVantilDoc& project, int spread, int left, const QString& name)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(left, 72000, left + 72000, 144000));
    CPtr<CBaseDo> square(MakePtr<CPolyCurveDo>(curves));
    square->SetNameWithType(name);
    mainjob::EditDirectly(project, [&] { project.GetSpread(spread)->GetCurrentLayer()->AddObject(square); });
    return square;
}

} // namespace

// Edit > Find Item steps through the three objects named alike on two pages, showing each one's page and
// selecting it, and wraps round to the first; Close hides the window and the next Find Item brings it back
// with its text.
TEST(MainJob, FindObjectStepsThroughTheMatchesOnEveryPage)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(mainjob::InsertPagesUpTo(person, *project, 3));
    ASSERT_GE(project->GetSpreadCount(), 2);
    const CPtr<CBaseDo> matches[] = {MainJobNamedSquare(*project, 0, 72000, QStringLiteral("Star one")),
                                     MainJobNamedSquare(*project, 0, 288000, QStringLiteral("Star two")),
                                     MainJobNamedSquare(*project, 1, 72000, QStringLiteral("Star three"))};
    MainJobNamedSquare(*project, 1, 288000, QStringLiteral("Moon"));
    ASSERT_TRUE(person.MenuItemEnabled({"Edit", "Find Item"}));
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Find Item"}));
    CFindObjectDialog* find = CFindObjectDialog::GetInstance();
    ASSERT_TRUE(find && find->GetDialogWindow());
    QDialog& window = *find->GetDialogWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Find Item"));
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("findNext"))->isEnabled());
    ASSERT_TRUE(mainjob::Gestures::TypeInto(window, "findWhat", QStringLiteral("star")));
    auto* lookIn = window.findChild<QComboBox*>(QStringLiteral("lookIn"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->itemText(1), QStringLiteral("Current Page"));
    lookIn->setCurrentIndex(CFindObjectDialog::WholeDocument);

    std::vector<const CBaseDo*> found;
    std::vector<int> pages;
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(mainjob::Gestures::ClickButtonNamed(window, "findNext"));
        mainjob::Gestures::Settle();
        const CSelection* selection = project->GetSelection();
        found.push_back(selection && selection->GetCount() == 1 ? selection->GetObjects().front().get() : nullptr);
        pages.push_back(person.View() ? person.View()->GetCurrentSpreadIndex() : -1);
    }
    // Each match once, in the walk's order, then round to the first again; each shown on its own page.
    const std::set<const CBaseDo*> firstThree(found.begin(), found.begin() + 3);
    EXPECT_EQ(firstThree, (std::set<const CBaseDo*>{matches[0].get(), matches[1].get(), matches[2].get()}));
    EXPECT_EQ(found[3], found[0]);
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(pages[i], found[i] == matches[2].get() ? 1 : 0) << i;

    ASSERT_TRUE(mainjob::Gestures::ClickButtonNamed(window, "close"));
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Find Item"}));
    EXPECT_EQ(CFindObjectDialog::GetInstance(), find);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(find->GetDlgItemText(CFindObjectDialog::kFindWhat), QStringLiteral("star"));
    EXPECT_EQ(lookIn->currentIndex(), int(CFindObjectDialog::WholeDocument));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// View > Guides Manager adds a guide typed by position to the spread in view; a second one at the same place
// is refused with the program's message; OK marks the project changed and makes no undo step.
TEST(MainJob, TheGuidesManagerAddsAGuideTypedByPosition)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    project->SetModifiedFlag(false);
    const int steps = project->GetCmdStack()->UndoSize();
    CGuides& guides = project->GetSpread(0)->GetVGuides();
    guides.GetPositions().clear();

    ASSERT_TRUE(person.MenuItemEnabled({"View", "Guides Manager"}));
    int answered = 0;
    std::vector<OCModalRequest> told;
    mainjob::Gestures::AnswerDialogs({{[&told](QDialog& dialog) {
                                           if (!mainjob::Gestures::TypeInto(dialog, "position", QStringLiteral("1in")))
                                               return false;
                                           {
                                               // The refusal's message box, answered as a person would.
                                               OCScopedResponder refusal({IDOK});
                                               if (!mainjob::Gestures::ClickButtonNamed(dialog, "add") ||
                                                   !mainjob::Gestures::ClickButtonNamed(dialog, "add"))
                                                   return false;
                                               told = refusal->Asked();
                                           }
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "position"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"View", "Guides Manager"}));
    EXPECT_EQ(answered, 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, QStringLiteral("Ruler guide already exists."));
    ASSERT_EQ(guides.GetPositions().size(), 1u);
    const CPoint zero = person.View()->GetRulers() ? person.View()->GetRulers()->GetZeroPoint() : CPoint(0, 0);
    EXPECT_EQ(guides.GetPositions()[0], 72000 + zero.x);
    EXPECT_TRUE(project->IsModified());
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1) << "the manager's OK is one undo step";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Tools > Options shows the content-pack pages under the dialog's own root item and the user interface's pages in
// their order; Tools > Save Settings... opens the Save Settings dialog, and its Cancel keeps "Save On Exit".
TEST(MainJob, TheToolsMenuOpensOptionsAndSaveSettings)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    std::vector<QStringList> categories;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&categories](CDialog& dialog) {
        auto* options = dynamic_cast<OptionsManager*>(&dialog);
        ASSERT_NE(options, nullptr);
        QTreeWidget* tree = options->GetTree().GetWidget();
        ASSERT_NE(tree, nullptr);
        for (int c = 0; c < tree->topLevelItemCount(); ++c) {
            QStringList texts{tree->topLevelItem(c)->text(0)};
            for (int i = 0; i < tree->topLevelItem(c)->childCount(); ++i)
                texts << tree->topLevelItem(c)->child(i)->text(0);
            categories.push_back(texts);
        }
        options->OnCancel();
    });
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Options"}));
    ASSERT_EQ(categories.size(), 5u);
    EXPECT_EQ(categories[0],
              (QStringList{"Options", "General", "Auto Update", "Bravane Locations", "Manage Bravanes"}));
    EXPECT_EQ(categories[4], (QStringList{"User Interface", "Ease of Use", "Studio", "Keyboard Shortcuts",
                                          "Appearance", "Toolbars", "Customize"}));

    CPreferences* preferences = CPreferences::Instance();
    const bool saveOnExit = preferences->GetSaveOnExit();
    QString caption;
    CDialog::SetModalHook([&caption](CDialog& dialog) {
        ASSERT_NE(dynamic_cast<CSaveSettingsDialog*>(&dialog), nullptr);
        caption = dialog.GetDialogWindow() ? dialog.GetDialogWindow()->windowTitle() : QString();
        const int box = CSaveSettingsDialog::kSaveOnExitId;
        dialog.CheckDlgButton(box, dialog.IsDlgButtonChecked(box) ? 0 : 1);
        dialog.OnCancel();
    });
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Save Settings"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Save Settings"}));
    CDialog::SetModalHook(previous);
    EXPECT_EQ(caption, QStringLiteral("Save Settings"));
    EXPECT_EQ(preferences->GetSaveOnExit(), saveOnExit);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Tools > Colour Palette Designer opens on the project's palette; Add Range puts five tints of the scheme in it, and
// Delete from a swatch's right-click menu takes that swatch out after its question.
TEST(MainJob, ThePaletteDesignerAddsARangeOfTintsAndDeletesASwatchFromItsMenu)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    CFillTableBase* palette = project->GetFillTable();
    ASSERT_NE(palette, nullptr);
    const int swatches = palette->GetCount();

    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Colour Palette Designer..."}));
    int answered = 0;
    // Add Range, then the first swatch deleted from its right-click menu after Yes to the question.
    int asked = 0;
    int shownBefore = -1;
    int shownAfter = -1;
    const auto shownSwatches = [](OrvexUiGdi::CGridCategoryCtrl& grid, OrvexUiGdi::CGridCategoryCell** first) {
        int count = 0;
        grid.GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& cell) {
            if (!dynamic_cast<OrvexUiGdi::CFillCell*>(&cell) || grid.GetRowRect(&cell).isEmpty())
                return;
            if (first && cell.GetData() == 0)
                *first = &cell;
            ++count;
        });
        return count;
    };
    const auto deleteFirstSwatch = [&](QDialog& dialog) {
        // The grid class has no meta-object of its own, so findChild would take any widget for it.
        OrvexUiGdi::CGridCategoryCtrl* grid = nullptr;
        for (QWidget* child : dialog.findChildren<QWidget*>())
            if (!grid)
                grid = dynamic_cast<OrvexUiGdi::CGridCategoryCtrl*>(child);
        OrvexUiGdi::CGridCategoryCell* first = nullptr;
        shownBefore = grid ? shownSwatches(*grid, &first) : 0;
        if (!grid || shownBefore <= 0 || !first)
            return false;
        // The question comes while the designer is up: answered here, the designer itself by the person.
        OCScopedResponder sure({IDYES});
        contextmenu_test::ChooseInNextPopup(2056);
        contextmenu_test::RightPress(*grid, QPointF(grid->GetRowRect(first).center()));
        asked = int(sure->Asked().size());
        shownAfter = shownSwatches(*grid, nullptr);
        return true;
    };
    mainjob::Gestures::AnswerDialogs({{[&](QDialog& dialog) {
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "addRange")
                                                  && deleteFirstSwatch(dialog)
                                                  && mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "addRange"}},
                                     &answered);
    ASSERT_GE(palette->GetCount(), 2);
    const QString secondName = palette->GetFillName(1);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Colour Palette Designer..."}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shownAfter, shownBefore - 1);
    EXPECT_EQ(palette->GetCount(), swatches + 4);
    EXPECT_EQ(palette->GetFillName(0), secondName) << "the first swatch gone, the others moved up";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Format > Generate Palette on an inserted photo of four flat colours: the palette creator finds the four, and OK
// adds them to the project's palette.
TEST(MainJob, ThePaletteCreatorAddsTheFourColoursOfAFourColourPhotoToThePalette)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage quadrants(200, 160, QImage::Format_RGB32);
    const QColor colours[4] = {QColor(255, 0, 0), QColor(0, 192, 0), QColor(0, 0, 255), QColor(255, 255, 0)};
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x)
            quadrants.setPixelColor(x, y, colours[(y >= 80 ? 2 : 0) + (x >= 100 ? 1 : 0)]);
    const QString photoPath = dir.filePath(QStringLiteral("quadrants.png"));
    ASSERT_TRUE(quadrants.save(photoPath));
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    CFillTableBase* palette = project->GetFillTable();
    ASSERT_NE(palette, nullptr);
    const int swatches = palette->GetCount();
    ASSERT_FALSE(person.MenuItemEnabled({"Format", "Generate Palette..."})) << "no picture selected";

    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photoPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Photo from File"}));
    ASSERT_EQ(answered, 1);
    person.ClickOnPage(person.OnPage(0.3, 0.3));
    const CPtr<CBaseDo> placed = FindPhotoObject(*project);
    ASSERT_NE(placed, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.ClickOnPage(person.OnSpread(placed->GetBounds().CenterPoint()));
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Generate Palette..."}));

    answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
              auto* grid = dialog.findChild<OrvexUiGdi::CGridCategoryCtrl*>(QStringLiteral("swatches"));
              if (!grid)
                  return false;
              // The analysis runs on a worker: its colours show when it ends.
              while (grid->GetTopLevelCount() == 0)
                  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
              return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "swatches"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Generate Palette..."}));
    EXPECT_EQ(answered, 1);
    ASSERT_EQ(palette->GetCount(), swatches + 4);
    std::vector<COLORREF> added;
    for (int i = swatches; i < palette->GetCount(); ++i) {
        const OrvexGDI::CFill* fill = palette->GetFill(i);
        ASSERT_TRUE(fill && fill->IsSolid());
        added.push_back(fill->GetLastColour()->GetRGB());
    }
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 192, 0), RGB(255, 255, 0), RGB(0, 0, 255)}));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A gradient laid over a rectangle with the fill tool; its start colour button's popup offers the project's
// palette, and a swatch picked there recolours the gradient's start as one undo step.
TEST(MainJob, ASwatchPickedFromTheFillToolsColourPopupIsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    person.DragOnPage(person.OnPage(0.25, 0.4), person.OnPage(0.55, 0.4));
    const auto startColour = [&rectangle] {
        const auto* gradient = dynamic_cast<const OrvexGDI::CFillGradient*>(rectangle->GetBrushFill(false, false));
        return gradient ? gradient->GetColourIntPairs()[0].GetColour().GetRGB() : COLORREF(0xFFFFFFFFu);
    };
    const COLORREF before = startColour();
    ASSERT_NE(before, 0xFFFFFFFFu) << "a gradient was laid";
    const int steps = project->GetCmdStack()->UndoSize();

    auto* start = dynamic_cast<XtpColourPopupButton*>(MainJobContextControl(*app.GetMainFrame(), 1839));
    ASSERT_NE(start, nullptr);
    auto* palette = dynamic_cast<XtpDocumentPaletteControl*>(start->GetCommandBar()->GetControls()->GetAt(0));
    ASSERT_NE(palette, nullptr);
    int pick = -1;
    for (int i = 0; i < palette->GetFillCount() && pick < 0; ++i) {
        const COLORREF colour = MainJobSolidColour(palette->GetFillAt(i));
        if (colour != 0xFFFFFFFFu && colour != before)
            pick = i;
    }
    ASSERT_GE(pick, 0);
    const COLORREF picked = MainJobSolidColour(palette->GetFillAt(pick));
    palette->Pick(pick);
    mainjob::Gestures::Settle();
    EXPECT_EQ(startColour(), picked);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(startColour(), before);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Over a rectangle of one colour the fill tool's bar offers "Set Fill Colour" showing that colour; a colour picked
// from its palette fills the rectangle with it as one undo step.
TEST(MainJob, TheFillToolsColourButtonShowsAndSetsASolidFill)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    const OrvexGDI::CFillSolid blue(RGB(0, 0, 200), QString());
    rectangle.Cast<CFilledDo>()->SetBrushFill(&blue, false, false);
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    mainjob::Gestures::Settle();
    const int steps = project->GetCmdStack()->UndoSize();

    auto* button = dynamic_cast<XtpColourPopupButton*>(MainJobContextControl(*app.GetMainFrame(), 1841));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(MainJobSolidColour(button->GetFill()), RGB(0, 0, 200));
    auto* palette = dynamic_cast<XtpDocumentPaletteControl*>(button->GetCommandBar()->GetControls()->GetAt(0));
    ASSERT_NE(palette, nullptr);
    int pick = -1;
    for (int i = 0; i < palette->GetFillCount() && pick < 0; ++i) {
        const COLORREF colour = MainJobSolidColour(palette->GetFillAt(i));
        if (colour != 0xFFFFFFFFu && colour != RGB(0, 0, 200))
            pick = i;
    }
    ASSERT_GE(pick, 0);
    const COLORREF picked = MainJobSolidColour(palette->GetFillAt(pick));
    palette->Pick(pick);
    mainjob::Gestures::Settle();
    EXPECT_EQ(MainJobSolidColour(rectangle->GetBrushFill(false, false)), picked);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MainJobSolidColour(rectangle->GetBrushFill(false, false)), RGB(0, 0, 200));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A click on the fill tool's "Set Fill Colour" button over a rectangle of one colour opens the fill editor on that
// colour, titled for the fill; the colour chosen there fills the rectangle as one undo step.
TEST(MainJob, ClickingTheFillToolsColourButtonOpensTheFillEditorOnTheObjectsColour)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    const CPtr<CBaseDo> rectangle = FindRectangle(*project);
    ASSERT_NE(rectangle, nullptr);
    const OrvexGDI::CFillSolid blue(RGB(0, 0, 200), QString());
    rectangle.Cast<CFilledDo>()->SetBrushFill(&blue, false, false);
    ASSERT_TRUE(person.ClickToolbarButton(1080));
    const int steps = project->GetCmdStack()->UndoSize();

    CXTPControl* button = MainJobContextControl(*app.GetMainFrame(), 1841);
    ASSERT_NE(button, nullptr);
    CXTPToolBar* context = app.GetMainFrame()->GetCommandBars()->GetToolBar(CommandBarRows::kContextBarId);
    QWidget* widget = context->GetToolBar()->widgetForAction(button->GetAction());
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isEnabled());
    QString title;
    COLORREF offered = 0xFFFFFFFFu;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* picker = dynamic_cast<CColourPickerDlg*>(&dialog);
        ASSERT_NE(picker, nullptr);
        title = dialog.GetDialogWindow() ? dialog.GetDialogWindow()->windowTitle() : QString();
        offered = picker->GetColour() ? picker->GetColour()->GetRGB() : offered;
        auto* sliders =
            dynamic_cast<OrvexUiGdi::ColourRGBSliderCtrl*>(picker->GetModel(CColourPickerDlg::ModelRGBSliders));
        ASSERT_NE(sliders, nullptr);
        sliders->SetChannelValue(0, 250);
        sliders->SetChannelValue(1, 120);
        sliders->SetChannelValue(2, 10);
        picker->OnOK();
    });
    // A split button acts on its left part; its arrow opens the palette.
    mainjob::ClickWidget(widget, QPoint(widget->width() / 4, widget->height() / 2));
    mainjob::Gestures::Settle();
    CDialog::SetModalHook(previous);
    EXPECT_EQ(title, QStringLiteral("Fill Colour"));
    EXPECT_EQ(offered, RGB(0, 0, 200));
    EXPECT_EQ(MainJobSolidColour(rectangle->GetBrushFill(false, false)), RGB(250, 120, 10));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MainJobSolidColour(rectangle->GetBrushFill(false, false)), RGB(0, 0, 200));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Tools > Font Substitutions edits a copy of the project's font map: Cancel leaves the project as it was, OK
// installs the copy and marks the project changed without an undo step.
TEST(MainJob, FontSubstitutionsInstallTheEditedMapOnOkAndTheResourceManagerLists)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    project->SetModifiedFlag(false);
    const OCFontMap* before = project->GetTextRoot()->GetFontMap();
    const int steps = project->GetCmdStack()->UndoSize();
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Font Substitutions"}));

    for (const char* button : {"cancel", "ok"}) {
        int answered = 0;
        mainjob::Gestures::AnswerDialogs({{[button](QDialog& dialog) {
                                               return mainjob::Gestures::ClickButtonNamed(dialog, button);
                                           },
                                           "available"}},
                                         &answered);
        ASSERT_TRUE(person.ChooseMenu({"Tools", "Font Substitutions"}));
        EXPECT_EQ(answered, 1) << button;
        if (QLatin1String(button) == QLatin1String("cancel")) {
            EXPECT_EQ(project->GetTextRoot()->GetFontMap(), before);
            EXPECT_FALSE(project->IsModified());
        }
    }
    EXPECT_NE(project->GetTextRoot()->GetFontMap(), nullptr);
    EXPECT_NE(project->GetTextRoot()->GetFontMap(), before) << "OK installs the edited copy";
    EXPECT_TRUE(project->IsModified());
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);

    // Tools > Resource Manager lists the project's resources and closes without a change.
    int listed = -1;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[&listed](QDialog& dialog) {
                                           if (auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("resources")))
                                               listed = list->topLevelItemCount();
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "close");
                                       },
                                       "resources"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Resource Manager"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(listed, int(project->GetResourceManager()->GetResources().size()));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// New with the start-up screen on: its toggle changes the preference at once; Blank Project, a page type and OK
// make one project of that page type, and the pack manager follows. Closing the screen with no project open
// leaves a blank project of the page type used last.
TEST(MainJob, NewLeadsThroughTheStartUpScreenToAProjectOfAPageType)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    const DefaultPageSetupKeeper keeper;
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CPreferences::Instance()->SetShowStartupWizard(true);
    mainjob::Gestures person(*app.GetMainFrame());

    bool offAfterOneClick = false;
    bool onAfterTwoClicks = false;
    const auto screen = [&](QDialog& dialog) {
        auto* toggle = dialog.findChild<QAbstractButton*>(QStringLiteral("showAtStartup"));
        if (!toggle)
            return false;
        mainjob::ClickWidget(toggle);
        offAfterOneClick = !CPreferences::Instance()->GetShowStartupWizard();
        mainjob::ClickWidget(toggle);
        onAfterTwoClicks = CPreferences::Instance()->GetShowStartupWizard();
        return mainjob::Gestures::ClickButtonNamed(dialog, "blankProject");
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{screen, "recentList"},
                                      mainjob::Gestures::ChoosePageType("Booklet A5"),
                                      mainjob::Gestures::ClickIn("done", "assetGrid")},
                                     &answered);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    EXPECT_EQ(answered, 3);
    EXPECT_TRUE(offAfterOneClick);
    EXPECT_TRUE(onAfterTwoClicks);
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->GetPageType());
    EXPECT_EQ(project->GetPageType()->relativePath, QStringLiteral("Cards\\booklet_a5.mivo"));
    EXPECT_EQ(project->GetPageCount(), 4);
    EXPECT_EQ(project->GetDocModel()->GetSheetSize(), CSize(419528, 595276));

    app.CloseAllDocuments(FALSE);
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ClickIn("close", "recentList")}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "New"}));
    EXPECT_EQ(answered, 1);
    CVantilDoc* blank = mainjob::OnlyProject(app);
    ASSERT_NE(blank, nullptr);
    ASSERT_TRUE(blank->GetPageType());
    EXPECT_EQ(blank->GetPageType()->relativePath, QStringLiteral("Cards\\booklet_a5.mivo"));
    EXPECT_FALSE(blank->IsModified());
    CPreferences::Instance()->SetShowStartupWizard(false);
    // Later walks start from no page type.
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)->Set(
        QStringLiteral("Misc"), QStringLiteral("LastPageTypeRelativePath"), QString());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The page's menu: Page Properties names the current page; Add New Page adds a page after the current one,
// taken away by one undo.
TEST(MainJob, AddNewPageAndPagePropertiesWorkFromThePagesMenu)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
              return mainjob::Gestures::TypeInto(dialog, "name", QStringLiteral("Cover")) &&
                     mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "animationGroup"}},
        &answered);
    ASSERT_NE(person.View(), nullptr);
    person.ChooseFromContextMenu(person.View()->GetViewport()->rect().center(), 40115);
    EXPECT_EQ(answered, 1);
    ASSERT_NE(person.View(), nullptr);
    EXPECT_EQ(person.View()->GetCurrentSpread()->GetName(), QStringLiteral("Cover"));

    const int pages = project->GetPageCount();
    const int undos = project->GetCmdStack()->UndoSize();
    answered = 0;
    // The grid opens at the pack list, whose first cell is the blank page.
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
              auto* grid = dialog.findChild<OrvexUiGdi::CGridCategoryCtrl*>(QStringLiteral("themeGrid"));
              if (!grid || !grid->GetFirstCell())
                  return false;
              grid->SetCurSel(grid->GetFirstCell(), true, false, true);
              return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "themeGrid"}},
        &answered);
    person.ChooseFromContextMenu(person.View()->GetViewport()->rect().center(), 40114);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project->GetPageCount(), pages + 1);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), undos + 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->GetPageCount(), pages);
    // The view left the page that went, so the page's commands still apply.
    ASSERT_NE(person.View()->GetCurrentSpread(), nullptr);
    EXPECT_EQ(person.View()->GetCurrentSpreadIndex(), project->GetSpreadCount() - 1);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Choose a Template on the start-up screen lists the installed layouts of the category clicked; a double click on
// one makes a project of it, holding the layout's artwork and a copy of its pack's assets.
TEST(MainJob, ChooseATemplateMakesAProjectOfTheLayoutDoubleClicked)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    const DefaultPageSetupKeeper keeper;
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CPreferences::Instance()->SetShowStartupWizard(true);
    mainjob::Gestures person(*app.GetMainFrame());

    CVnDocModel cardModel(CVnDocModel::TypeNormal);
    cardModel.SetSheetSize(CSize(864000, 864000));
    cardModel.SetDocumentType(1);
    CPtr<CAssetLayout> card = MakePtr<CAssetLayout>();
    O2DPolyCurve outline;
    outline.AddRect(CRect(100000, 100000, 400000, 300000));
    card->SetSpread(OnePageSpread(CRect(0, 0, 864000, 864000),
                                   {{QStringLiteral("Art"), {CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline))}}}),
                     cardModel);
    card->SetName(QStringLiteral("Walk Card"));
    card->SetCategoryPath(QStringLiteral("Walks"));
    auto pack = std::make_unique<AssetPack>();
    pack->SetName(QStringLiteral("Walk Templates"));
    pack->SetExcludeFirstLayout(false);
    pack->AddAsset(AssetType::Layout, CPtr<CAsset>(card.get()));
    AssetPack* installed = pack.get();
    AssetPackManager::GetInstance().AddPack(std::move(pack));
    const QString key = installed->GetAsset(AssetType::Layout, 0, true)->GetKey();

    const auto chooseLayout = [key](QDialog& dialog) {
        return mainjob::DoubleClickTemplate(dialog, QStringLiteral("Greeting Cards"), key);
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ClickIn("chooseTemplate", "recentList"),
                                      {chooseLayout, "templateGrid"}},
                                     &answered);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    EXPECT_EQ(answered, 2);
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetDocumentTypeProperty(), 1);
    const CPtr<CSpread> first = project->GetSpread(0);
    ASSERT_TRUE(first);
    int art = 0;
    for (int i = 0; i < first->GetLayerCount(); ++i)
        if (first->GetLayer(i)->GetName() == QStringLiteral("Art"))
            art = first->GetLayer(i)->GetObjectCount();
    EXPECT_EQ(art, 1);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetLayoutCount(), 1u);
    EXPECT_FALSE(project->IsModified());
    ASSERT_NE(person.View(), nullptr);
    EXPECT_TRUE(mainjob::ToastTitles(*person.View()).isEmpty())
        << "a project made from a layout has its design: no toast sends the person to the Layouts tab";

    // A blank project, by contrast, is pointed to the layouts.
    app.CloseAllDocuments(FALSE);
    CPreferences::Instance()->SetShowStartupWizard(false);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    ASSERT_NE(person.View(), nullptr);
    EXPECT_EQ(mainjob::ToastTitles(*person.View()).size(), 1);

    app.CloseAllDocuments(FALSE);
    AssetPackManager::GetInstance().RemovePack(installed);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Choose a Template, a double click on a photobook of four layouts: the photobook dialog asks for the photos; one
// added with Add and OK with Auto-Flow makes the book, the photo in its album and in its frame.
TEST(MainJob, AChosenPhotobookAsksForThePhotosAndFlowsThemIntoItsPages)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    const DefaultPageSetupKeeper keeper;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photoPath = WriteMainJobPhoto(dir);
    ASSERT_FALSE(photoPath.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CPreferences::Instance()->SetShowStartupWizard(true);
    mainjob::Gestures person(*app.GetMainFrame());

    std::vector<CPtr<CAssetLayout>> book;
    for (int i = 0; i < 4; ++i)
        book.push_back(layoutpack::Layout(1, 2, QStringLiteral("Walk Book")));
    auto pack = std::make_unique<AssetPack>();
    pack->SetName(QStringLiteral("Walk Photobooks"));
    pack->SetExcludeFirstLayout(false);
    for (const CPtr<CAssetLayout>& layout : book)
        pack->AddAsset(AssetType::Layout, CPtr<CAsset>(layout.get()));
    AssetPack* installed = pack.get();
    AssetPackManager::GetInstance().AddPack(std::move(pack));
    const QString key = book.front()->GetKey();

    const auto chooseBook = [key](QDialog& dialog) {
        return mainjob::DoubleClickTemplate(dialog, QStringLiteral("Photobooks"), key);
    };
    // Add opens the file dialog (answered next in turn); once the photo's thumbnail is in, Auto-Flow and OK.
    const auto addPhotoAndFlow = [](QDialog& dialog) {
        auto* photobook = dynamic_cast<InsertPhotobookDialog*>(CWnd::FromWidget(&dialog));
        if (!photobook || !mainjob::Gestures::ClickButtonNamed(dialog, "addPhotos"))
            return false;
        while (photobook->GetImportThread() && photobook->GetImportThread()->IsExecuting())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        auto* flow = dialog.findChild<QAbstractButton*>(QStringLiteral("autoFlow"));
        if (!flow)
            return false;
        // On its box: the label's end is narrower than the control.
        if (!flow->isChecked())
            mainjob::ClickWidget(flow, QPoint(flow->height() / 2, flow->height() / 2));
        if (!flow->isChecked())
            return false;
        return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ClickIn("chooseTemplate", "recentList"),
                                      {chooseBook, "templateGrid"},
                                      {addPhotoAndFlow, "photoGrid"},
                                      mainjob::Gestures::ChooseFile(photoPath)},
                                     &answered);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    EXPECT_EQ(answered, 4);
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetDocumentTypeProperty(), 2);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->GetPhotoTable(false), nullptr);
    EXPECT_EQ(own->GetPhotoTable(false)->GetCount(), 1u);
    int filled = 0;
    for (int s = 0; s < project->GetSpreadCount(); ++s)
        for (const CPtr<CLayer>& layer : project->GetSpread(s)->GetLayers())
            for (const CPtr<CBaseDo>& object : layer->GetObjects())
                if (const auto* frame = dynamic_cast<const CClipFrameDo*>(object.get()))
                    filled += frame->IsUserFilled() ? 1 : 0;
    EXPECT_EQ(filled, 1);
    EXPECT_FALSE(project->IsModified());

    app.CloseAllDocuments(FALSE);
    AssetPackManager::GetInstance().RemovePack(installed);
    CPreferences::Instance()->SetShowStartupWizard(false);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

// Drops what data carries on widget at point (in widget's coordinates), as the end of a drag does.
void MainJobDrop(QWidget& widget, QPoint at, const QMimeData& data)
{
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
}

// Clicks the list's entry of that text; false when it has none.
bool MainJobClickListEntry(QListWidget& list, const QString& text)
{
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list.scrollToItem(found.front());
    mainjob::ClickWidget(list.viewport(), list.visualItemRect(found.front()).center());
    return list.currentItem() == found.front();
}

} // namespace

// Tools > Options > Customize: the new menu dragged onto the Standard bar, Zoom In dragged into it, OK; the menu's
// entry then zooms the page in.
TEST(MainJob, ANewMenuMadeInCustomizeRunsTheCommandDroppedIntoIt)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CXTPToolBar* standard = app.GetMainFrame()->GetCommandBars()->GetToolBar(59392);
    ASSERT_NE(standard, nullptr);
    const int buttons = standard->GetControls()->GetCount();
    constexpr int kZoomIn = 32349;

    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& dialog) {
              auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("pageTree"));
              const QList<QTreeWidgetItem*> pages =
                  tree ? tree->findItems(QStringLiteral("Customize"), Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
              if (pages.isEmpty())
                  return false;
              tree->scrollToItem(pages.front());
              mainjob::ClickWidget(tree->viewport(), tree->visualItemRect(pages.front()).center());
              mainjob::Gestures::Settle();
              auto* categories = dialog.findChild<QListWidget*>(QStringLiteral("categories"));
              auto* commands = dialog.findChild<QListWidget*>(QStringLiteral("commands"));
              if (!categories || !commands || !MainJobClickListEntry(*categories, QStringLiteral("New Menu")))
                  return false;
              EXPECT_EQ(commands->count(), 1);
              // What dragging the list's entry carries onto the first button of the Standard bar.
              QToolBar* bar = standard->GetToolBar();
              const QPoint first = bar->widgetForAction(standard->GetControls()->GetAt(0)->GetAction())->geometry().center();
              const std::unique_ptr<QMimeData> menu(CXTPCommandBars::NewMenuDragData(commands->item(0)->text(), {}));
              MainJobDrop(*bar, first, *menu);
              CXTPControl* made = standard->GetControls()->GetAt(0);
              if (!CXTPCommandBars::IsCustomMenu(*made))
                  return false;
              // Zoom In, held over the new menu's button, opens it and is dropped in.
              if (!MainJobClickListEntry(*categories, QStringLiteral("Zoom")))
                  return false;
              mainjob::Gestures::Settle();   // the bar lays the new button out
              const QPoint menuButton = bar->widgetForAction(made->GetAction())->geometry().center();
              const std::unique_ptr<QMimeData> zoomIn(CXTPCommandBars::NewCommandDragData(kZoomIn));
              QDragEnterEvent over(menuButton, Qt::CopyAction, zoomIn.get(), Qt::LeftButton, Qt::NoModifier);
              QApplication::sendEvent(bar, &over);
              QMenu* popup = static_cast<CXTPControlPopup*>(made)->GetCommandBar()->GetMenu();
              EXPECT_TRUE(popup->isVisible());
              MainJobDrop(*popup, QPoint(4, 4), *zoomIn);
              popup->hide();
              return mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "pageTree"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Options"}));
    EXPECT_EQ(answered, 1);
    ASSERT_EQ(standard->GetControls()->GetCount(), buttons + 1);
    auto* menu = static_cast<CXTPControlPopup*>(standard->GetControls()->GetAt(0));
    ASSERT_TRUE(CXTPCommandBars::IsCustomMenu(*menu));
    EXPECT_EQ(menu->GetCaption(), QStringLiteral("New Menu"));
    ASSERT_EQ(CXTPCommandBars::GetMenuEntries(*menu), std::vector<int>{kZoomIn});

    // The menu's button opens it; its entry runs Zoom In.
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    const int zoom = view->GetZoom(100);
    QMenu* popup = menu->GetCommandBar()->GetMenu();
    QAction* entry = menu->GetCommandBar()->GetControls()->GetAt(0)->GetAction();
    QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, entry] {
        QMetaObject::invokeMethod(popup, [popup, entry] {
            mainjob::ClickWidget(popup, popup->actionGeometry(entry).center());
        }, Qt::QueuedConnection);
    }, Qt::SingleShotConnection);
    QWidget* button = standard->GetToolBar()->widgetForAction(menu->GetAction());
    ASSERT_NE(button, nullptr);
    mainjob::ClickWidget(button);
    mainjob::Gestures::Settle();
    EXPECT_GT(view->GetZoom(100), zoom);

    // The bars go back as they were, so that no later start finds the menu.
    app.GetMainFrame()->GetCommandBars()->RemoveCustomControl(*menu);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Clicks a radio button on its circle (the empty rest of its row takes no click); true when it is then chosen.
bool ChooseRadio(QDialog& dialog, const char* name)
{
    auto* radio = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!radio || !radio->isVisible() || !radio->isEnabled())
        return false;
    mainjob::ClickWidget(radio, QPoint(radio->height() / 2, radio->height() / 2));
    return radio->isChecked();
}

// Arrange > Align lines two shapes up with a gap typed in inches, Arrange > Custom Rotation refuses a full
// turn, Tools > Replicate fills a grid, and Tools > Create Contour outlines one shape: each one undo step.
TEST(MainJob, TheArrangeDialogsAndCreateContourWorkFromTheirMenus)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.2), person.OnPage(0.3, 0.3)));
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.5, 0.5), person.OnPage(0.7, 0.6)));
    CLayer& layer = *project->GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer.GetObjectCount(), 2);
    const CPtr<CBaseDo> first = layer.GetObject(0);
    const CPtr<CBaseDo> second = layer.GetObject(1);

    // One shape: aligned to its page only.
    bool pageOnly = false;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[&pageOnly](QDialog& dialog) {
                                           auto* page = dialog.findChild<QAbstractButton*>(QStringLiteral("includePage"));
                                           pageOnly = page && page->isChecked() && !page->isEnabled();
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "cancel");
                                       },
                                       "includePage"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Align..."}));
    EXPECT_TRUE(pageOnly);

    ASSERT_TRUE(person.ChooseMenu({"Edit", "Select All"}));
    int steps = project->GetCmdStack()->UndoSize();
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           return ChooseRadio(dialog, "horizontal0") && ChooseRadio(dialog, "vertical4") &&
                                                  mainjob::Gestures::TypeInto(dialog, "verticalGap", QStringLiteral("0.5in")) &&
                                                  mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "includePage"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Align..."}));
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const CRect upper = first->GetBounds().top <= second->GetBounds().top ? first->GetBounds() : second->GetBounds();
    const CRect lower = first->GetBounds().top <= second->GetBounds().top ? second->GetBounds() : first->GetBounds();
    EXPECT_NEAR(upper.left, lower.left, 2);
    EXPECT_NEAR(lower.top - upper.bottom, 36000, 2);

    // A full turn is refused and the dialog stays open until cancelled.
    std::vector<OCModalRequest> told;
    steps = project->GetCmdStack()->UndoSize();
    mainjob::Gestures::AnswerDialogs({{[&told](QDialog& dialog) {
                                           if (!mainjob::Gestures::TypeInto(dialog, "angle", QStringLiteral("360")))
                                               return false;
                                           {
                                               OCScopedResponder refusal({IDOK});
                                               mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                               told = refusal->Asked();
                                           }
                                           return dialog.isVisible() && mainjob::Gestures::ClickButtonNamed(dialog, "cancel");
                                       },
                                       "angle"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Rotate", "Custom Rotation..."}));
    EXPECT_EQ(answered, 3);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("Please enter a number between")));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);

    // Replicate 3 x 2 of the two shapes: five copies of each, one step.
    steps = project->GetCmdStack()->UndoSize();
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           return mainjob::Gestures::TypeInto(dialog, "columns", QStringLiteral("3")) &&
                                                  mainjob::Gestures::TypeInto(dialog, "rows", QStringLiteral("2")) &&
                                                  mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "columns"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Replicate..."}));
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(layer.GetObjectCount(), 2 + 2 * 5);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(layer.GetObjectCount(), 2);

    // Create Contour on one shape: a new shape behind it, selected, as the step "Contour".
    project->GetSelection()->RemoveAll();
    project->GetSelection()->AddObjectOnSpread(second, 0);
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Create Contour..."}));
    steps = project->GetCmdStack()->UndoSize();
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           return ChooseRadio(dialog, "size1") && ChooseRadio(dialog, "outside") &&
                                                  mainjob::Gestures::ClickButtonNamed(dialog, "ok");
                                       },
                                       "customPercent"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Create Contour..."}));
    EXPECT_EQ(answered, 5);
    ASSERT_EQ(layer.GetObjectCount(), 3);
    EXPECT_EQ(layer.GetObject(2), second);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(project->GetCmdStack()->GetUndo()->GetDescription(100), QStringLiteral("Contour"));
    const CRect around = layer.GetObject(1)->GetBounds();
    const CRect shape = second->GetBounds();
    EXPECT_TRUE(around.left < shape.left && around.top < shape.top && around.right > shape.right &&
                around.bottom > shape.bottom);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

// A pane shown from the View menu's Studio Tabs and brought to the front of its shed, as a click on its tab does.
template <class Pane>
Pane* MainJobShowAssetPane(mainjob::Gestures& person, ApplicationDockFarm& farm, int id, const char* item)
{
    auto* pane = farm.GetPaneAs<Pane>(id);
    if (!pane)
        return nullptr;
    // The item is checked while the tab is seen; choosing it otherwise shows the tab or brings it to the front.
    if (!person.MenuItemChecked({"View", "Studio Tabs", item}) && !person.ChooseMenu({"View", "Studio Tabs", item}))
        return nullptr;
    if (!pane->IsVisible())
        return nullptr;
    if (OUI::Dock::Shed* shed = pane->GetShed())
        shed->BringPaneToFront(pane);
    mainjob::Gestures::Settle();
    return pane;
}

} // namespace

// The Embellishments and Backgrounds tabs show the project's own assets; an embellishment dragged from its tab
// onto the page lands where it was let go as one undo step, and a background double-clicked covers the page as
// one more.
TEST(MainJob, AnEmbellishmentIsDraggedOntoThePageAndABackgroundDoubleClickedFromTheirTabs)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);
    // What the pack manager leaves in the project's pack: an embellishment and a background of its paper.
    const CSize paper = project->GetDocModel()->GetPaperSize().AsCSize();
    O2DPolyCurve star;
    star.AddRect(CRect(0, 0, 36000, 36000));
    const std::vector<CPtr<CBaseDo>> shape = {MakePtr<CPolyCurveDo>(star)};
    for (const AssetType type : {AssetType::Scrap, AssetType::Background}) {
        const CPtr<CAsset> asset = CreateAsset(type, &shape);
        ASSERT_NE(asset.get(), nullptr);
        asset->SetPaperSize(paper);
        ASSERT_TRUE(own->AddAsset(type, asset));
    }
    CAssetsChangedHint added(AssetType(12), false, false, true);
    project->BroadcastHint(34, &added);
    ApplicationDockFarm* farm = app.GetMainFrame()->GetDockFarm();
    ASSERT_NE(farm, nullptr);

    // The hidden tab is built when first shown, with the project's assets added before that.
    ASSERT_FALSE(farm->FindPane(ScrapPane::kPaneId)->IsContentMade());
    ASSERT_TRUE(person.MenuItemEnabled({"View", "Studio Tabs", "Embellishments"}));
    auto* scraps = MainJobShowAssetPane<ScrapPane>(person, *farm, ScrapPane::kPaneId, "Embellishments");
    ASSERT_NE(scraps, nullptr);
    ASSERT_EQ(scraps->GetCellCount(), 1);
    OrvexUiGdi::CGridCategoryCtrl* grid = scraps->GetGrid();
    const QRect cell = grid->GetRowRect(grid->GetFirstCell());
    ASSERT_FALSE(cell.isEmpty());
    CVantilView* view = dynamic_cast<CVantilView*>(project->GetView(0));
    ASSERT_NE(view, nullptr);
    const int objects = mainjob::FirstSpreadObjectCount(*project);
    const int steps = project->GetCmdStack()->UndoSize();
    // Held at the thumbnail's top-left corner, let go over the middle of the page.
    const QPoint grabbed = cell.topLeft() + QPoint(2, 2);
    const QPoint target = grid->mapFromGlobal(view->GetViewport()->mapToGlobal(person.OnPage(0.5, 0.5)));
    mainjob::SendMouse(grid, QEvent::MouseButtonPress, grabbed, Qt::LeftButton, Qt::LeftButton);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i)
        mainjob::SendMouse(grid, QEvent::MouseMove, grabbed + (target - grabbed) * i / kSteps, Qt::NoButton,
                           Qt::LeftButton);
    mainjob::SendMouse(grid, QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
    mainjob::Gestures::Settle();
    EXPECT_FALSE(scraps->IsDragging());
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), objects + 1);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);

    auto* backgrounds = MainJobShowAssetPane<BackgroundPane>(person, *farm, BackgroundPane::kPaneId, "Backgrounds");
    ASSERT_NE(backgrounds, nullptr);
    ASSERT_EQ(backgrounds->GetCellCount(), 1);
    OrvexUiGdi::CGridCategoryCtrl* tiles = backgrounds->GetGrid();
    const QPoint tile = tiles->GetRowRect(tiles->GetFirstCell()).center();
    mainjob::ClickWidget(tiles, tile);
    mainjob::SendMouse(tiles, QEvent::MouseButtonDblClick, tile, Qt::LeftButton, Qt::LeftButton);
    mainjob::SendMouse(tiles, QEvent::MouseButtonRelease, tile, Qt::LeftButton, Qt::NoButton);
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), objects + 2);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// An embellishment the installation ships, chosen in the Asset Pack Manager, shows on the Embellishments tab and is
// dragged from there onto the page as one undo step: the balloon arrives whole, its parts in one group.
TEST(MainJob, AShippedEmbellishmentChosenInThePackManagerIsDraggedOntoThePage)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);

    QString chosen;
    const auto choose = [&](QDialog& dialog) {
        auto* grid = dialog.findChild<CAssetGrid*>(QStringLiteral("assetGrid"));
        if (!grid)
            return false;
        CManagedAssetCell* packCell = MainJobPackManagerCell(*grid, [](CManagedAssetCell& cell) {
            return cell.GetAssetType() < 0 && cell.GetPack() && cell.GetPack()->GetName() == "Embellishments";
        });
        if (!packCell)
            return false;
        mainjob::ClickWidget(grid, grid->GetRowRect(packCell).center());
        CManagedAssetCell* balloon = MainJobPackManagerCell(*grid, [](CManagedAssetCell& cell) {
            if (cell.GetAssetType() != int(AssetType::Scrap) || !cell.GetPack())
                return false;
            const AssetPackLock lock(cell.GetPack());
            const CPtr<CAsset> asset = cell.GetPack()->GetAsset(AssetType::Scrap, unsigned(cell.GetIndex()), false);
            return asset && asset->GetName() == QStringLiteral("Heart Balloon");
        });
        if (!balloon)
            return false;
        mainjob::ClickWidget(grid, grid->GetRowRect(balloon).center());
        if (own->GetAssetCount(AssetType::Scrap) == 1)
            chosen = own->GetAsset(AssetType::Scrap, 0, false)->GetName();
        return mainjob::Gestures::ClickButtonNamed(dialog, "done");
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{choose, "assetGrid"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Asset Pack Manager"}));
    ASSERT_EQ(answered, 1);
    ASSERT_EQ(chosen, QStringLiteral("Heart Balloon"));

    ApplicationDockFarm* farm = app.GetMainFrame()->GetDockFarm();
    ASSERT_NE(farm, nullptr);
    auto* scraps = MainJobShowAssetPane<ScrapPane>(person, *farm, ScrapPane::kPaneId, "Embellishments");
    ASSERT_NE(scraps, nullptr);
    ASSERT_EQ(scraps->GetCellCount(), 1);
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    const int objects = mainjob::FirstSpreadObjectCount(*project);
    const int steps = project->GetCmdStack()->UndoSize();
    ASSERT_TRUE(mainjob::DragFirstCellOnto(*scraps->GetGrid(), *view, person.OnPage(0.5, 0.5)));
    EXPECT_FALSE(scraps->IsDragging());
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), objects + 1);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const std::vector<CPtr<CBaseDo>> placed = mainjob::FirstLayerObjects(*project);
    ASSERT_FALSE(placed.empty());
    const auto* balloon = dynamic_cast<const CGroupDo*>(placed.back().get());
    ASSERT_NE(balloon, nullptr);
    EXPECT_GE(balloon->GetCount(), 2);
    const CRect bounds = placed.back()->GetBounds();
    EXPECT_GT(bounds.Width(), 0);
    EXPECT_GT(bounds.Height(), 0);
    if (scraps->IsVisible())
        EXPECT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Embellishments"}));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// View > Studio Tabs > Letters shows the project's alphabet; a word typed into its field and set with Insert
// arrives on the page letter by letter as one undo step, which Edit > Undo takes back whole.
TEST(MainJob, AWordTypedIntoTheLettersTabIsSetOnThePageAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);
    // What the pack manager leaves in the project's pack: the letters H and I.
    for (const char16_t c : {u'H', u'I'}) {
        O2DPolyCurve box;
        box.AddRect(CRect(0, 0, 36000, 72000));
        auto letter = MakePtr<CAssetLetter>(c);
        letter->SetObjects({MakePtr<CPolyCurveDo>(box)}, true);
        ASSERT_TRUE(own->AddAsset(AssetType::Letter, letter));
    }
    CAssetsChangedHint added(AssetType::Letter, false, false, true);
    project->BroadcastHint(34, &added);
    ApplicationDockFarm* farm = app.GetMainFrame()->GetDockFarm();
    ASSERT_NE(farm, nullptr);

    auto* letters = MainJobShowAssetPane<LettersPane>(person, *farm, LettersPane::kPaneId, "Letters");
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(letters->GetCellCount(), 2);
    const int objects = mainjob::FirstSpreadObjectCount(*project);
    const int steps = project->GetCmdStack()->UndoSize();
    QLineEdit* field = letters->GetTextField();
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    mainjob::TypeText(field, QStringLiteral("hi"));
    mainjob::ClickWidget(letters->GetInsertButton());
    mainjob::Gestures::Settle();
    EXPECT_EQ(field->text(), QStringLiteral("hi")) << "the field keeps its text";
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), objects + 2);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_TRUE(person.ChooseMenuItem({"Edit"}, [](const QString& text) { return text.startsWith(QStringLiteral("Undo")); }));
    mainjob::Gestures::Settle();
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), objects);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The Pages tab shows the project's spreads: its Insert Page button adds a page after the one in view as one
// step, and a press on a spread's thumbnail goes to that spread.
TEST(MainJob, ThePagesTabAddsAPageAndGoesToASpread)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    project->GetDocModel()->SetCanAddPages(true);
    ApplicationDockFarm* farm = app.GetMainFrame()->GetDockFarm();
    ASSERT_NE(farm, nullptr);
    auto* pages = farm->GetPaneAs<MivoPagePane>(MivoPagePane::kPaneId);
    ASSERT_NE(pages, nullptr);
    if (!pages->IsVisible())
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Pages Tab"}));
    // Minimised, the tab's button in the bottom strip flies the pane out above the strip.
    const int field = pages->GetShed()->GetField().GetId();
    farm->Minimize(field, true, -1);
    mainjob::Gestures::Settle();
    QToolBar* bottom = farm->GetStrip(field);
    ASSERT_NE(bottom, nullptr);
    ASSERT_FALSE(bottom->actions().isEmpty());
    mainjob::ClickWidget(bottom->widgetForAction(bottom->actions().constFirst()));
    mainjob::Gestures::Settle();
    const QDockWidget* flyout = farm->GetDockWidget(pages);
    ASSERT_NE(flyout, nullptr);
    EXPECT_TRUE(flyout->isVisible());
    EXPECT_LE(flyout->geometry().bottom(), bottom->mapToGlobal(QPoint(0, 0)).y());
    farm->Minimize(field, false, -1);
    mainjob::Gestures::Settle();
    ASSERT_TRUE(pages->IsVisible());
    MivoSpreadViewControl* strip = pages->GetStrip();
    ASSERT_NE(strip, nullptr);
    const int spreads = project->GetSpreadCount();
    EXPECT_EQ(strip->GetItemCount(false), spreads + 1);   // and the add-page item

    const int steps = project->GetCmdStack()->UndoSize();
    pages->UpdateButtons();
    mainjob::ClickWidget(pages->GetButton(MivoPagePane::kInsertPageButton));
    mainjob::Gestures::Settle();
    ASSERT_EQ(project->GetSpreadCount(), spreads + 1);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(strip->GetItemCount(false), spreads + 2);

    CVantilView* view = dynamic_cast<CVantilView*>(project->GetView(0));
    ASSERT_NE(view, nullptr);
    view->GoToSpread(spreads);
    strip->resize(std::max(strip->width(), 400), std::max(strip->height(), 90));
    mainjob::ClickWidget(strip, strip->GetItemRect(0, false).center());
    mainjob::Gestures::Settle();
    EXPECT_EQ(view->GetCurrentSpreadIndex(), 0);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The Photos tab's AutoFlow button is there for a person; in a project with no photo it says so and changes
// nothing.
TEST(MainJob, ThePhotosTabsAutoFlowSaysWhenThereIsNoUnusedPhoto)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ApplicationDockFarm* farm = app.GetMainFrame()->GetDockFarm();
    ASSERT_NE(farm, nullptr);
    auto* photos = MainJobShowAssetPane<AlbumPane>(person, *farm, AlbumPane::kPaneId, "Photos");
    ASSERT_NE(photos, nullptr);
    ASSERT_NE(photos->GetAutoFlowButton(), nullptr);
    ASSERT_TRUE(photos->GetAutoFlowButton()->isVisible());
    const int steps = project->GetCmdStack()->UndoSize();
    {
        OCScopedResponder answers({IDOK});
        mainjob::ClickWidget(photos->GetAutoFlowButton());
        mainjob::Gestures::Settle();
        ASSERT_EQ(answers->Asked().size(), 1u);
        EXPECT_EQ(answers->Asked()[0].text, LoadResString(2169));
    }
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);
    // The tab is hidden again: the dock layout outlives the window within this test program.
    if (photos->IsVisible())
        EXPECT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Photos"}));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Insert > Photo from File with three photos shows the Picture List beside the page; the photo clicked in it is
// the one the next click places, and it leaves the list. File > Open shows its preview pane and the "Open as
// Untitled" box.
TEST(MainJob, SeveralPhotosShowThePictureListWhoseChoiceIsPlacedNext)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QSize sizes[] = {{96, 96}, {192, 96}, {96, 192}};
    const char* names[] = {"one.png", "two.png", "three.png"};
    for (int i = 0; i < 3; ++i) {
        QImage photo(sizes[i], QImage::Format_RGB32);
        photo.fill(kMainJobPhotoColour);
        photo.setDotsPerMeterX(3780);
        photo.setDotsPerMeterY(3780);
        ASSERT_TRUE(photo.save(dir.filePath(QString::fromLatin1(names[i]))));
    }
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<MainJobNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[&dir](QDialog& dialog) {
              auto* files = qobject_cast<QFileDialog*>(&dialog);
              if (!files)
                  return false;
              files->setDirectory(dir.path());
              return mainjob::Gestures::TypeInto(dialog, "fileNameEdit",
                                                 QStringLiteral("\"one.png\" \"two.png\" \"three.png\"")) &&
                     mainjob::Gestures::ClickDialogButton(dialog, QDialogButtonBox::Open);
          },
          "fileNameEdit"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Photo from File"}));
    ASSERT_EQ(answered, 1);

    OUIStripCtrl* strip = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = window->findChild<OUIStripCtrl*>(QStringLiteral("pictureStrip")); found && window->isVisible())
            strip = found;
    }
    ASSERT_NE(strip, nullptr) << "the Picture List shows";
    ASSERT_EQ(strip->GetItemCount(false), 3);
    mainjob::ClickWidget(strip, strip->GetItemRect(2, false).center());
    EXPECT_EQ(strip->GetCurSel(), 2);

    person.ClickOnPage(person.OnPage(0.2, 0.3));
    ASSERT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);
    const CRect placed = FindPhotoObject(*project)->GetBounds();
    EXPECT_NEAR(double(placed.Height()) / placed.Width(), 2.0, 0.05) << "the third photo, twice as tall as wide";
    EXPECT_EQ(strip->GetItemCount(false), 2);
    EXPECT_EQ(strip->GetCurSel(), 0);
    // The list belongs to the main window: the click on the page, which raised the main window, left it above.
    EXPECT_EQ(strip->window()->parentWidget(), app.GetMainFrame()->GetWidget());
    EXPECT_TRUE(strip->window()->isVisible());
    // Escape ends placing: the list empties.
    person.PressKeyInView(Qt::Key_Escape);
    EXPECT_EQ(strip->GetItemCount(false), 0);
    EXPECT_EQ(mainjob::FirstSpreadObjectCount(*project), 1);

    answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
              auto* untitled = dialog.findChild<QCheckBox*>();
              const bool ready = dialog.findChild<QWidget*>(QStringLiteral("preview")) && untitled
                                 && untitled->text() == QStringLiteral("Open as Untitled");
              dialog.reject();
              return ready;
          },
          "preview"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Open..."}));
    EXPECT_EQ(answered, 1);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
