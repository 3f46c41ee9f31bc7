// A frame made from a drawn shape in the real main window: the shape, selected, dragged onto the Frames tab; its
// hole drawn in the frame studio with the mouse; the frame dragged from the tab onto the page; a photo dropped on
// the Photos tab and dragged from there into the frame, which shows it through the hole on screen.
#include "MainJobGestures.h"
#include "MainJobPaneDrags.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "assets/DocumentAssetPack.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/ClipFrameDo.h"
#include "panes/AlbumPane.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/FramePane.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "exchange/ImportMan.h"
#include "view/RenderSchedule.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewRenderer.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QColor kStudioPhotoColour(30, 110, 220);

QString WriteStudioPhoto(const QTemporaryDir& dir)
{
    QImage photo(120, 80, QImage::Format_RGB32);
    photo.fill(kStudioPhotoColour);
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    return photo.save(path) ? path : QString();
}

bool NearColour(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

} // namespace

TEST(MainJob, APhotoInAFrameMadeFromADrawnShapeInTheFrameStudioShowsThroughItsHole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photoFile = WriteStudioPhoto(dir);
    ASSERT_FALSE(photoFile.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    DocumentAssetPack* pack = GetDocumentAssetPack(*project);
    ASSERT_NE(pack, nullptr);
    ApplicationDockFarm* farm = app.GetMainFrame()->GetDockFarm();
    ASSERT_NE(farm, nullptr);
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);

    // A shape drawn and selected, dragged onto the Frames tab; in the studio a drag over its middle draws the hole.
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.1), person.OnPage(0.4, 0.4)));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    auto* frames = mainjob::ShowStudioTab<FramePane>(person, *farm, FramePane::kPaneId, "Frames");
    ASSERT_NE(frames, nullptr);
    const int framesBefore = frames->GetCellCount();
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& studio) {
              auto* canvas = studio.findChild<QWidget*>(QStringLiteral("studioCanvas"));
              if (!canvas)
                  return false;
              const QSize size = canvas->size();
              mainjob::DragIn(canvas, QPoint(size.width() / 4, size.height() / 4),
                     QPoint(size.width() * 3 / 4, size.height() * 3 / 4));
              return mainjob::Gestures::ClickDialogButton(studio, QDialogButtonBox::Ok);
          },
          "studioCanvas"}},
        &answered);
    CImportMan* importer = view->GetImportMan();
    ASSERT_NE(importer, nullptr);
    importer->SetInternalDragMode(1);
    QMimeData selection;
    EXPECT_TRUE(mainjob::DropOnWidget(*frames->GetWidget(), selection));
    importer->SetInternalDragMode(0);
    ASSERT_EQ(answered, 1) << "the studio asked for the hole";
    ASSERT_EQ(frames->GetCellCount(), framesBefore + 1);

    // The new frame dragged from the tab onto the page.
    const int steps = project->GetCmdStack()->UndoSize();
    const QPoint frameSpot = person.OnPage(0.65, 0.5);
    ASSERT_TRUE(mainjob::DragFirstCellOnto(*frames->GetGrid(), *view, frameSpot));
    ASSERT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    CPtr<CClipFrameDo> frame;
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(*project)) {
        if (auto* found = dynamic_cast<CClipFrameDo*>(object.get()))
            frame = CPtr<CClipFrameDo>(found);
    }
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->GetPictureCount(), 0);
    ASSERT_TRUE(frame->GetFirstObject());
    const CPoint hole = frame->GetFirstObject()->GetBounds().CenterPoint();

    // A photo dropped on the Photos tab and dragged from there onto the frame goes into it.
    auto* photos = mainjob::ShowStudioTab<AlbumPane>(person, *farm, AlbumPane::kPaneId, "Photos");
    ASSERT_NE(photos, nullptr);
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(photoFile)});
    EXPECT_TRUE(mainjob::DropOnWidget(*photos->GetWidget(), file));
    ASSERT_EQ(photos->GetCellCount(), 1);
    ASSERT_TRUE(mainjob::DragFirstCellOnto(*photos->GetGrid(), *view, person.OnSpread(hole)));
    ASSERT_EQ(frame->GetPictureCount(), 1) << "the photo is in the frame";
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);

    // On screen, with nothing selected, the hole shows the photo.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.05, 0.9));
    ASSERT_TRUE(project->GetSelection()->IsEmpty());
    const QImage shown = mainjob::Gestures::SettledViewPicture(*view);
    const QPoint middle = person.OnSpread(hole);
    ASSERT_TRUE(shown.rect().contains(middle));
    EXPECT_TRUE(NearColour(shown.pixelColor(middle), kStudioPhotoColour)) << shown.pixelColor(middle).name().toStdString();

    // The tabs are hidden again: the dock layout outlives the window within this test program.
    if (photos->IsVisible())
        EXPECT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Photos"}));
    if (frames->IsVisible())
        EXPECT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Frames"}));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
