// The preview windows and lists of the dialogs, offscreen: the effects preview's zoom, pan and degenerate
// objects; the fill preview over its checkerboard; the object pictures and the object preview control; the
// open-recent list's files and pictures, including files that have none, and closing it with workers running.
#include "controls/EffectsPreview.h"
#include "controls/FillPreviewWnd.h"
#include "controls/ObjectPreviewCtrl.h"
#include "controls/OpenRecentListCtrl.h"

#include "commands/CommandTestSupport.h"
#include "document/ObjectPreviewHelper.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/FillCellButton.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Objects draw as members of a layer.
CLayer& previewLayer()
{
    // Made on the first call and given a reference that is not released here, so the layer
    // outlives each test that draws in it. Boxes added by one test stay in it for the next unless
    // they are removed.
    static CLayer* layer = [] {
        CLayer* made = new CLayer(QStringLiteral("Previews"));
        made->AddRef();
        return made;
    }();
    return *layer;
}

// Returns a red box that is already a member of the shared layer. The cached geometry is updated
// last, once the fill and the layer are set, so that callers can read the bounds straight away. A
// test that needs the box in another layer has to take it out of this one first.
CPtr<CBaseDo> previewBox(const CRect& rect)
{
    O2DPolyCurve curves;
    curves.AddRect(rect);
    CPtr<CBaseDo> box = MakePtr<CPolyCurveDo>(curves);
    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
    box->SetBrushFill(&red, false, false);
    previewLayer().AddObject(box);
    box->UpdateCachedGeometry();
    return box;
}

// Follows Qt's rules for mouse events: on a release the button that went up is no longer among the
// held ones, and a move names no button but still reports the left one as held. sendEvent delivers
// before it returns, so the event can live on the stack.
void sendPreviewMouse(QWidget* target, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(EffectsPreview, ZoomTwoShowsTheCentreHalfAndZoomOneForgetsThePan)
{
    CEffectsPreview preview;
    preview.resize(220, 220);
    preview.show();
    const CPtr<CBaseDo> box = previewBox(CRect(0, 0, 72000, 36000));
    preview.SetObject(box);
    const CRect bounds = box->GetBounds();
    // Zoom 2 shows half of the bounds each way about the same centre, so a box of 72000 by 36000
    // gives a view of about 36000 by 18000.
    preview.SetZoom(2.0);
    const CRect view = preview.GetViewRect();
    EXPECT_NEAR(view.Width(), bounds.Width() / 2, 1);
    EXPECT_NEAR(view.Height(), bounds.Height() / 2, 1);
    EXPECT_NEAR((view.left + view.right) / 2, (bounds.left + bounds.right) / 2, 1);
    EXPECT_NEAR((view.top + view.bottom) / 2, (bounds.top + bounds.bottom) / 2, 1);

    // A pan released where it was pressed moves nothing; a real one moves the view against the mouse.
    sendPreviewMouse(&preview, QEvent::MouseButtonPress, QPoint(100, 100));
    sendPreviewMouse(&preview, QEvent::MouseButtonRelease, QPoint(100, 100));
    EXPECT_EQ(preview.GetPanOffset(), CPoint(0, 0));
    sendPreviewMouse(&preview, QEvent::MouseButtonPress, QPoint(100, 100));
    sendPreviewMouse(&preview, QEvent::MouseMove, QPoint(140, 100));
    EXPECT_TRUE(preview.IsPanning());
    sendPreviewMouse(&preview, QEvent::MouseButtonRelease, QPoint(140, 100));
    // Dragging 40 pixels to the right makes the offset negative and moves the view's left edge
    // left, so the object appears to follow the mouse.
    EXPECT_LT(preview.GetPanOffset().x, 0);
    EXPECT_LT(preview.GetViewRect().left, view.left);

    preview.SetZoom(1.0);
    // The offset left by the drag must be gone, which puts the view back on the centre of the
    // bounds.
    EXPECT_EQ(preview.GetPanOffset(), CPoint(0, 0));
    EXPECT_NEAR((preview.GetViewRect().left + preview.GetViewRect().right) / 2, (bounds.left + bounds.right) / 2, 1);
    // At zoom 1 the mouse does not pan.
    sendPreviewMouse(&preview, QEvent::MouseButtonPress, QPoint(100, 100));
    // Asked while the button is still down, since a release would end a pan and hide the
    // difference.
    EXPECT_FALSE(preview.IsPanning());
}

TEST(EffectsPreview, AnObjectWithoutWidthOrHeightShowsNothing)
{
    CEffectsPreview preview;
    preview.resize(120, 120);
    preview.show();
    // A poly curve without curves has no extent, so there is no scale that could fit it to the
    // window. The preview then has no transform and a dpi of 0, and it paints plain white at
    // either zoom.
    CPtr<CBaseDo> line = MakePtr<CPolyCurveDo>();
    preview.SetObject(line);
    for (const double zoom : {1.0, 3.0}) {
        SCOPED_TRACE(zoom);
        preview.SetZoom(zoom);
        EXPECT_FALSE(preview.GetTransform());
        EXPECT_EQ(preview.GetPreviewDpi(), 0.0);
        const QImage picture = preview.grab().toImage();
        EXPECT_EQ(picture.pixelColor(60, 60), QColor(Qt::white));
    }
}

TEST(FillPreview, AnOpaqueFillCoversTheCheckerboardAndTheDefaultIsSolid)
{
    CFillPreviewWnd preview;
    preview.resize(64, 48);
    preview.show();
    // Has to be read before SetFill replaces the default.
    EXPECT_EQ(preview.GetFill().GetFillType(), OrvexGDI::CFillSolid().GetFillType());
    preview.SetFill(OrvexGDI::CFillSolid(RGB(0, 0, 255), QString()));
    const QImage picture = preview.grab().toImage();
    // Squares of both shades lie at (4, 4) and (12, 4): both are covered.
    EXPECT_EQ(picture.pixelColor(4, 4), QColor(0, 0, 255));
    EXPECT_EQ(picture.pixelColor(12, 4), QColor(0, 0, 255));
}

TEST(FillCellButton, ShowsACopyOfItsFill)
{
    OrvexUiGdi::FillCellButton button(QStringLiteral("Paper Texture"), 40, 30);
    button.show();
    {
        // The inner scope destroys this fill before the button is drawn. A button that kept the
        // pointer instead of a copy would read a dead object in the grab below.
        const OrvexGDI::CFillSolid green(RGB(0, 200, 0), QString());
        button.SetFill(&green);
    }
    ASSERT_TRUE(button.GetFill());
    EXPECT_EQ(button.grab().toImage().pixelColor(20, 15), QColor(0, 200, 0));
    button.SetFill(nullptr);
    // A null fill clears the earlier one, so the old green may not show any more.
    EXPECT_NE(button.grab().toImage().pixelColor(20, 15), QColor(0, 200, 0));
}

TEST(ObjectPictures, ATallNarrowLayerIs128PixelsHigh)
{
    CLayer layer(QStringLiteral("Tall"));
    const CPtr<CBaseDo> tall = previewBox(CRect(0, 0, 10000, 80000));
    // previewBox has put the box into the shared layer, so it leaves that one before joining the
    // local layer. The pointer held here keeps it alive in between.
    previewLayer().RemoveObject(tall);
    layer.AddObject(tall);
    const CPtr<OrvexGDI::CLtBitmap> picture = ObjectPreviewHelper::RenderLayerPreview(layer);
    ASSERT_TRUE(picture);
    // The box is 1 to 8, so a height of 128 leaves a width of about 16, well under the 40 allowed
    // below.
    EXPECT_EQ(picture->GetHeight(), ObjectPreviewHelper::kLayerPreviewSize);
    EXPECT_LT(picture->GetWidth(), 40);
    CLayer empty(QStringLiteral("Empty"));
    // A layer without objects gives a null picture, which callers have to check for.
    EXPECT_FALSE(ObjectPreviewHelper::RenderLayerPreview(empty));
}

TEST(ObjectPictures, TheCheckerboardStartsSilverAndCutsItsEdges)
{
    QImage image(25, 25, QImage::Format_ARGB32);
    image.fill(Qt::black);
    // Two columns over 25 pixels are 12 wide each, which leaves x 24 as the start of a third, cut
    // column. The colours run silver, white, silver along the top.
    ObjectPreviewHelper::DrawCheckerboard(image, image.rect(), 2, 2);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixelColor(13, 0), QColor(0xFF, 0xFF, 0xFF));
    // The third, cut column (x 24) continues the pattern.
    EXPECT_EQ(image.pixelColor(24, 0), QColor(0xC0, 0xC0, 0xC0));
    image.fill(Qt::black);
    // With no columns there is no cell size to work out, so nothing is drawn and the black stays.
    ObjectPreviewHelper::DrawCheckerboard(image, image.rect(), 0, 2);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
}

TEST(ObjectPictures, AnObjectIsFittedWithItsAspectAndTheControlCentresIt)
{
    const CPtr<CBaseDo> wide = previewBox(CRect(0, 0, 72000, 36000));
    const CPtr<OrvexGDI::CLtBitmap> picture = ObjectPreviewHelper::RenderObjectPreview(wide, CSize(100, 100), true);
    ASSERT_TRUE(picture);
    // The object is 2 to 1, so fitting it into 100 by 100 uses the full width and half the height.
    EXPECT_NEAR(picture->GetWidth(), 100, 1);
    EXPECT_NEAR(picture->GetHeight(), 50, 2);
    // The red box covers the middle of its picture.
    const QColor middle = picture->ToImage().pixelColor(picture->GetWidth() / 2, picture->GetHeight() / 2);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
    // A null object, or a target with a side of 0, gives a null picture.
    EXPECT_FALSE(ObjectPreviewHelper::RenderObjectPreview(nullptr, CSize(100, 100), false));
    EXPECT_FALSE(ObjectPreviewHelper::RenderObjectPreview(wide, CSize(0, 100), false));

    CObjectPreviewCtrl control;
    control.resize(110, 110);
    control.show();
    control.SetObject(wide);
    // The control is 110 pixels each way and leaves 100 of them for the picture.
    EXPECT_EQ(control.GetPreviewSize(), CSize(100, 100));
    // Setting the object does not render anything yet. The picture is made when the control
    // paints, which grab() forces, so it is valid only afterwards.
    EXPECT_FALSE(control.IsPreviewValid());
    const QImage shown = control.grab().toImage();
    EXPECT_TRUE(control.IsPreviewValid());
    // The checkerboard's top-left cell is silver.
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(0xC0, 0xC0, 0xC0));
}

namespace {

// A filter manager for the list's workers, and files of every kind the list meets.
class RecentListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        OrvexGDI::FilterManager::SetInstance(&filters);
        ASSERT_TRUE(folder.isValid());
        picture = folder.filePath(QStringLiteral("picture.png"));
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(picture));
        broken = folder.filePath(QStringLiteral("broken.png"));
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A PNG signature followed by text: the file looks right by its name and first bytes, and
        // fails only when it is decoded.
        file.write("\x89PNG\r\n\x1a\nnot really");
        file.close();
        pdf = folder.filePath(QStringLiteral("pages.pdf"));
        QFile pdfFile(pdf);
        ASSERT_TRUE(pdfFile.open(QIODevice::WriteOnly));
        pdfFile.write("%PDF-1.4\n%%EOF\n");
        pdfFile.close();
        // The folder's name ends in .png, so the extension alone must not decide that there is a
        // picture.
        directory = folder.filePath(QStringLiteral("a folder.png"));
        ASSERT_TRUE(QDir().mkdir(directory));
        // Only the path is set; the file is never created.
        missing = folder.filePath(QStringLiteral("gone.png"));
        // A project is an archive whose thumbnail was stored with it; one without a thumbnail has no picture.
        project = folder.filePath(QStringLiteral("card.mivo"));
        bare = folder.filePath(QStringLiteral("bare.mivo"));
        QByteArray png;
        QBuffer buffer(&png);
        // The buffer writes into png, which is declared before it and so outlives it.
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
        for (const QString& path : {project, bare}) {
            OCCompressionArchive archive;
            ASSERT_TRUE(archive.CreateArchive(path));
            ASSERT_TRUE(archive.AddFile(QStringLiteral("summary"), QByteArray("<summary/>")));
            // The two archives differ in this entry alone, so a different result for them can come
            // only from the thumbnail.
            if (path == project)
                ASSERT_TRUE(archive.AddFile(QStringLiteral("preview.png"), png));
            ASSERT_TRUE(archive.CloseArchive());
        }
    }
    // The instance points at a member of the fixture, so it is cleared before that member is
    // destroyed.
    void TearDown() override { OrvexGDI::FilterManager::SetInstance(nullptr); }

    OrvexGDI::FilterManager filters;
    QTemporaryDir folder;
    QString picture, broken, pdf, directory, missing, project, bare;
};

} // namespace

TEST_F(RecentListFixture, OnlyReadablePicturesGetAPicture)
{
    struct Case {
        const char* name;
        QString path;
        bool shown;
    };
    const Case cases[] = {{"picture", picture, true},     {"broken picture", broken, false},
                          {"pdf", pdf, false},             {"folder", directory, false},
                          {"missing file", missing, false}, {"project", project, true},
                          {"project without a thumbnail", bare, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called directly, without a list or its workers, so a failure here lies in reading the
        // file and not in the delivery of the result.
        EXPECT_EQ(!COpenRecentListPreviewThread::MakeFilePreview(c.path).isNull(), c.shown);
    }
}

TEST_F(RecentListFixture, TheListSkipsEmptyEntriesAndFillsInPicturesFromItsWorkers)
{
    COpenRecentListCtrl list;
    // Three entries, of which the empty one is dropped, so the missing file moves up to index 1.
    // It stays listed even though it can have no picture.
    list.SetRecentFileSource([&] { return QStringList{picture, QString(), missing}; });
    list.resize(200, 300);
    list.show();
    list.Refresh();
    ASSERT_EQ(list.GetFileCount(), 2);
    EXPECT_EQ(list.GetFile(0).path, picture);
    EXPECT_EQ(list.GetFile(1).path, missing);
    QElapsedTimer clock;
    clock.start();
    // Runs the event loop by hand while either entry is still waiting. The limit of 5000 ms makes
    // a stuck worker fail the checks below instead of hanging the test.
    while ((list.GetPreviewState(0) == OrvexUiGdi::FileListPreviewControl::PreviewState::Waiting ||
            list.GetPreviewState(1) == OrvexUiGdi::FileListPreviewControl::PreviewState::Waiting) &&
           clock.elapsed() < 5000) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(list.GetPreviewState(0), OrvexUiGdi::FileListPreviewControl::PreviewState::Shown);
    // None is a final state of its own, different from Waiting: the entry has been tried and has
    // no picture.
    EXPECT_EQ(list.GetPreviewState(1), OrvexUiGdi::FileListPreviewControl::PreviewState::None);
}

// One click on an entry opens it, as the start-up screen's links do; a press dragged off the entry does not.
TEST_F(RecentListFixture, OneClickOnAnEntryOpensIt)
{
    COpenRecentListCtrl list;
    list.SetRecentFileSource([&] { return QStringList{picture, project}; });
    list.resize(200, 400);
    list.Refresh();
    std::vector<int> opened;
    list.SetOpenHandler([&](int index) { opened.push_back(index); });
    // Sends straight to the list at a fixed x, so that only the height decides which entry is hit.
    const auto send = [&list](QEvent::Type type, int y) {
        const QPointF at(50, y);
        QMouseEvent event(type, at, list.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&list, &event);
    };
    const int row = OrvexUiGdi::FileListPreviewControl::kItemHeight;
    // The press and the release are 10 pixels apart but in the same slot, so they count as one
    // click. The expected 1 shows that the files start one slot below the top: file 0 at row, file
    // 1 at 2 * row.
    send(QEvent::MouseButtonPress, 2 * row + 10);
    send(QEvent::MouseButtonRelease, 2 * row + 20);
    send(QEvent::MouseButtonPress, 10);
    send(QEvent::MouseButtonRelease, 10);
    // Pressed on file 0 and released on file 1, so neither is opened.
    send(QEvent::MouseButtonPress, row + 10);
    send(QEvent::MouseButtonRelease, 2 * row + 10);
    // Two files end at 3 * row, so this click lands below the last entry.
    send(QEvent::MouseButtonPress, 5 * row);
    send(QEvent::MouseButtonRelease, 5 * row);
    // The order counts as well. File 1 comes first, and -1 is the one report that names no file.
    EXPECT_EQ(opened, (std::vector<int>{1, -1}));
}

TEST_F(RecentListFixture, ClosingTheListWithWorkersRunningDeliversNothing)
{
    // Twenty entries give the workers enough to do that some of it may well be unfinished when the
    // list goes. The source captures this by reference, so it is declared outside the rounds and
    // outlives each list.
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many << picture;
    for (int round = 0; round < 3; ++round) {
        auto list = std::make_unique<COpenRecentListCtrl>();
        list->SetRecentFileSource([&] { return many; });
        list->Refresh();
        // Destroyed straight after Refresh, without running the event loop in between. The
        // processEvents that follows would bring out a result still addressed to the dead list,
        // and three rounds give the timing a few chances to differ.
        list.reset();
        QApplication::processEvents();
    }
    // There is no value to compare: getting here without a crash or a hang is the result.
    SUCCEED();
}
