// The asset panes on an offscreen project view: where a dragged set of objects lands, the scale of assets made for
// another paper, the drag windows, each pane filled from the project's own pack and following hint 34, removal
// by cell, drops onto the page as one undo step each, and files and page objects dropped onto the panes.
#include "support/ProjectViewFixture.h"

#include "assets/Asset.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetFrame.h"
#include "assets/AssetLetter.h"
#include "assets/AssetPhoto.h"
#include "assets/AssetsChangedHint.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "commands/CmdAutoFlow.h"
#include "decor/CalendarCell.h"
#include "decor/CalendarDrawObject.h"
#include "decor/CalendarTestSupport.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "exchange/ImportMan.h"
#include "objects/ClipFrameDo.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "panes/AlbumPane.h"
#include "panes/AssetDragWnd.h"
#include "panes/AssetPlacement.h"
#include "panes/BackgroundPane.h"
#include "panes/FramePane.h"
#include "panes/LayoutPane.h"
#include "panes/LettersPane.h"
#include "panes/DockPaneButton.h"
#include "panes/MaterialPane.h"
#include "panes/PolaroidDragWindow.h"
#include "panes/ScrapPane.h"
#include "platform/common/OCPaperSize.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "support/GoldenPicture.h"
#include "support/SolidPng.h"
#include "tools/BaseMt.h"

#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

using projectview_test::ProjectView;

constexpr int kAssetInch = 72000;
// Render bounds take in the outline, whose width a scale may leave as it is.
constexpr int kOutlineSlack = 400;

// Takes any rectangle, not just a square, and makes it a curve object standing at those very
// coordinates.
CPtr<CBaseDo> AssetSquare(const CRect& rect)
{
    O2DPolyCurve curves;
    curves.AddRect(rect);
    return MakePtr<CPolyCurveDo>(curves);
}

// An asset of the type holding copies of the objects, made for a page of paper.
CPtr<CAsset> AddPackAsset(CVantilDoc& doc, AssetType type, const std::vector<CPtr<CBaseDo>>& objects, CSize paper)
{
    CPtr<CAsset> asset = CreateAsset(type, &objects);
    // A type that cannot be made from the objects comes back as null and leaves the pack as it
    // was; callers assert on the result.
    if (!asset)
        return nullptr;
    asset->SetPaperSize(paper);
    // Adding to the pack does not refill the grid by itself here, so tests send the pane hint 34
    // before they count or use its cells.
    GetDocumentAssetPack(doc)->AddAsset(type, asset);
    return asset;
}

void SetProjectPaper(CVantilDoc& doc, CSize size) { doc.GetDocModel()->SetPaperSize(OCPaperSize::FromSize(size)); }

// A pane in a window of its own beside the project view.
template <class Pane>
struct AssetPaneOnProject {
    AssetPaneOnProject()
    {
        // The paper is 720000 by 576000. Tests that need another page set it again before they
        // drop anything.
        SetProjectPaper(project.doc, CSize(10 * kAssetInch, 8 * kAssetInch));
        // Every step the test takes stays on the stack.
        project.doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, 250, 300);
        pane.ShowWindow(SW_SHOW);
        ProjectView::Settle();
        // The document comes last, when the pane has its window, its size and its place on the
        // host.
        pane.SetDocumentView(&project.doc, project.view.get());
    }
    ~AssetPaneOnProject()
    {
        // The pane lets go of the document and the view while both still exist; after that the
        // child window is destroyed before its host.
        pane.SetDocumentView(nullptr, nullptr);
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    // Tests read this before and after an action and compare the difference, which is how they
    // show that a drop is one step.
    int UndoSteps() const { return project.doc.GetCmdStack()->UndoSize(); }
    // Despite the name this is the spread's current layer, while layer 0 is the one the background
    // test reads. The list is returned by value, so an earlier result does not follow later
    // changes and tests fetch it again after an action.
    std::vector<CPtr<CBaseDo>> Layer0() const { return project.doc.GetSpread(0)->GetCurrentLayer()->GetObjects(); }
    // The view's client point of a spread point.
    QPoint ClientOf(CPoint spreadPoint) const
    {
        // The transform changes the point in place, here the function's own copy. The result is in
        // whole pixels, so a spread point does not survive the trip exactly, and tests that need
        // the real drop position convert it back with SpreadOf.
        project.view->GetSpreadToScreenTransform(0, true).ApplyTo(spreadPoint);
        return QPoint(spreadPoint.x, spreadPoint.y);
    }
    CPoint SpreadOf(const QPoint& client) const
    {
        CPoint at(client.x(), client.y());
        project.view->GetScreenToSpreadTransform(0, true).ApplyTo(at);
        return at;
    }

    // Declared first and so destroyed last, because the pane is handed pointers to the document
    // and view inside it.
    ProjectView project;
    CWnd host;
    Pane pane;
};

// The data belong to the caller, who puts them in a unique_ptr. An empty list is allowed and gives
// data that name no file.
QMimeData* DroppedFilesData(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.push_back(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// Gives the full path, or an empty string when the file cannot be opened or fewer bytes than asked
// were written. The file is closed on return, so a pane can read it at once.
QString WriteTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

TEST(AssetPlacement, AManyObjectSetMovesAndScalesAsOneAboutItsCorner)
{
    // Three squares of an asset; the set's corner is (1000, 2000).
    const std::vector<CRect> shapes = {CRect(1000, 2000, 4000, 5000), CRect(7000, 2000, 10000, 8000),
                                       CRect(4000, 11000, 13000, 14000)};
    // The grab is a fraction of the set's bounds, (0, 0) being the top-left corner and (1, 1) the
    // bottom-right. The set is 12000 wide without outlines: at 2/3 it becomes 8000, so held in the
    // middle with the drop at x 50000 its left edge lands near 46000.
    const struct {
        const char* name;
        QPointF grab;
        double scale;
    } cases[] = {{"held at the corner", {0, 0}, 1.0},
                 {"held in the middle, 12 to 8 inches", {0.5, 0.5}, 2.0 / 3.0},
                 {"held at the far corner, enlarged", {1, 1}, 1.5}};
    const CPoint drop(50000, 60000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPtr<CBaseDo>> objects;
        // Made anew for each case, because PlaceObjects moves and scales the objects it is given.
        for (const CRect& r : shapes)
            objects.push_back(AssetSquare(r));
        const CRect before = AssetPlacement::UnionOfRenderBounds(objects);
        std::vector<CRect> beforeEach;
        for (const CPtr<CBaseDo>& o : objects)
            beforeEach.push_back(o->GetRenderBounds());
        AssetPlacement::PlaceObjects(objects, drop, c.grab, c.scale);
        const CRect after = AssetPlacement::UnionOfRenderBounds(objects);
        // The point held lies under the drop point (within an outline's width, which need not scale).
        EXPECT_NEAR(after.left + c.grab.x() * after.Width(), drop.x, kOutlineSlack);
        EXPECT_NEAR(after.top + c.grab.y() * after.Height(), drop.y, kOutlineSlack);
        EXPECT_NEAR(after.Width(), before.Width() * c.scale, kOutlineSlack);
        // Each object keeps its place in the set, scaled with it.
        for (size_t i = 0; i < objects.size(); ++i) {
            const CRect now = objects[i]->GetRenderBounds();
            // Measured from the set's own corner, the outlines cancel out, so 2 units are
            // tolerance enough here. The second square starts 6000 to the right of the first and
            // at 2/3 must start 4000 to the right.
            EXPECT_NEAR(now.left - after.left, (beforeEach[i].left - before.left) * c.scale, 2) << i;
            EXPECT_NEAR(now.top - after.top, (beforeEach[i].top - before.top) * c.scale, 2) << i;
        }
    }
}

TEST(AssetScale, FitsTheAssetsPaperToTheDocumentsPage)
{
    CVantilDoc doc;
    // The smaller of the two side ratios wins, so the asset's whole paper fits: 12 by 12 on 8.5 by
    // 11 gives 8.5/12 and not 11/12, and 6 by 8 on 12 by 12 gives 12/8 and not 12/6. A paper with
    // a side of zero or less cannot be compared and leaves the scale at 1.
    const struct {
        const char* name;
        CSize page;
        CSize asset;
        double scale;
    } cases[] = {
        {"same paper", {12 * kAssetInch, 12 * kAssetInch}, {12 * kAssetInch, 12 * kAssetInch}, 1.0},
        {"12 inch pack on an 8 inch page", {8 * kAssetInch, 8 * kAssetInch}, {12 * kAssetInch, 12 * kAssetInch}, 2.0 / 3.0},
        {"12 inch pack on a letter page", {8 * kAssetInch + kAssetInch / 2, 11 * kAssetInch}, {12 * kAssetInch, 12 * kAssetInch}, 8.5 / 12},
        {"small pack on a large page", {12 * kAssetInch, 12 * kAssetInch}, {6 * kAssetInch, 8 * kAssetInch}, 1.5},
        {"no paper size written", {8 * kAssetInch, 8 * kAssetInch}, {0, 0}, 1.0},
        {"a side of 0", {8 * kAssetInch, 8 * kAssetInch}, {12 * kAssetInch, 0}, 1.0},
        {"a negative side", {8 * kAssetInch, 8 * kAssetInch}, {-12 * kAssetInch, 12 * kAssetInch}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetProjectPaper(doc, c.page);
        const O2DLtScale scale = doc.GetAssetScale(c.asset);
        // Both axes get the same number, so an asset keeps its proportions even when the two
        // papers differ in shape.
        EXPECT_NEAR(scale.GetScaleX(), c.scale, 1e-9);
        EXPECT_NEAR(scale.GetScaleY(), c.scale, 1e-9);
    }
}

TEST(AssetDragWindows, APrintIsSizedByThePhotosLongerSide)
{
    const PolaroidDragWindow print(QRect(0, 0, 300, 200), QImage(60, 40, QImage::Format_RGB32), nullptr);
    // The longer side, 300, gets 18 more across and 30 more down. The upright 200 by 300 photo
    // below gives the same window, so orientation does not matter.
    EXPECT_EQ(print.size(), QSize(318, 330));
    EXPECT_EQ(PolaroidDragWindow::WindowRect(QSize(200, 300)).size(), QSize(318, 330));
    // The photo keeps its proportions, centred on the square.
    EXPECT_EQ(print.GetPhotoRect(), QRect(6, 57, 306, 204));
}

TEST(AssetDragWindows, OnlyAPictureWithAlphaIsShownWithIt)
{
    QImage opaque(20, 10, QImage::Format_RGB888);
    opaque.fill(Qt::red);
    QImage clear(20, 10, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    // Uniform translucency fades the window as a whole; otherwise the picture's own alpha decides.
    // The alpha is used only when the picture has it and the last argument permits it, hence true
    // for the opaque picture and for the clear one with false.
    EXPECT_TRUE(CAssetDragWnd(QRect(0, 0, 20, 10), opaque, nullptr, true).IsUniformlyTranslucent());
    EXPECT_FALSE(CAssetDragWnd(QRect(0, 0, 20, 10), clear, nullptr, true).IsUniformlyTranslucent());
    EXPECT_TRUE(CAssetDragWnd(QRect(0, 0, 20, 10), clear, nullptr, false).IsUniformlyTranslucent());
}

// Without a compositor the clear pixels of a picture with alpha would show black, so the window takes the
// shape of the picture's solid part.
TEST(AssetDragWindows, APictureWithAlphaShapesItsWindow)
{
    QImage dot(20, 20, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so the image is finished before
    // the window takes it.
    QPainter(&dot).fillRect(QRect(5, 5, 10, 10), Qt::red);
    const CAssetDragWnd shaped(QRect(0, 0, 20, 20), dot, nullptr, true);
    // The red square covers 5 to 14 both ways, so (10, 10) lies in the window's shape and (1, 1)
    // in the clear rim outside it.
    EXPECT_TRUE(shaped.mask().contains(QPoint(10, 10)));
    EXPECT_FALSE(shaped.mask().contains(QPoint(1, 1)));
    QImage opaque(20, 20, QImage::Format_RGB888);
    opaque.fill(Qt::red);
    // An empty mask means to Qt that there is no mask, so the opaque picture keeps its full
    // rectangle.
    EXPECT_TRUE(CAssetDragWnd(QRect(0, 0, 20, 20), opaque, nullptr, true).mask().isEmpty());
}

TEST(AssetDragWindows, MovingKeepsTheHeldPointUnderThePointer)
{
    QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::blue);
    // The corner of this rectangle is the held point inside the picture, 10 across and 5 down. The
    // window therefore stands that much up and left of the pointer: (200, 100) gives (190, 95).
    CAssetDragWnd window(QRect(10, 5, 40, 30), picture, nullptr, true);
    window.Move(QPoint(200, 100), false);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(190, 95, 40, 30));
    // The second argument hides the window but the move still takes place, so it is already in
    // position when it shows again.
    window.Move(QPoint(300, 150), true);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.geometry().topLeft(), QPoint(290, 145));
}

namespace {

// What a drag window shows on the screen: its painting, at the window's opacity.
QImage SeenOnScreen(QWidget& window)
{
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Without the flag for the window background, pixels the widget does not paint stay clear in
    // the image.
    window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage seen(image.size(), QImage::Format_ARGB32_Premultiplied);
    seen.fill(Qt::transparent);
    QPainter painter(&seen);
    // Rendering a widget leaves out its window opacity, which the window system applies on the
    // screen, so the picture is drawn a second time with that opacity.
    painter.setOpacity(window.windowOpacity());
    painter.drawImage(0, 0, image);
    return seen;
}

// A picture of two halves, so that placement and proportions show.
QImage TwoTone(const QSize& size, QImage::Format format)
{
    QImage picture(size, format);
    picture.fill(QColor(30, 90, 200));
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), QColor(220, 160, 20));
    return picture;
}

} // namespace

// A 24-bit picture is dragged half transparent; a photo is dragged as a 318 x 330 print.
TEST(AssetDragWindows, MatchTheirReferencePictures)
{
    // The RGB888 format carries no alpha, so this picture takes the path where the whole window is
    // faded.
    CAssetDragWnd asset(QRect(0, 0, 80, 60), TwoTone(QSize(80, 60), QImage::Format_RGB888), nullptr, true);
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(SeenOnScreen(asset)),
                        QStringLiteral("panes/drag-window-24-bit.png"), 2);
    PolaroidDragWindow print(QRect(0, 0, 300, 200), TwoTone(QSize(60, 40), QImage::Format_RGB32), nullptr);
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(SeenOnScreen(print)),
                        QStringLiteral("panes/drag-window-print.png"), 2);
}

namespace {

// Each pane kind with the grid it should show.
struct AssetPaneKind {
    const char* name;
    AssetType type;
    int cellSize;
    // Builds the fixture for one pane class and hands the pane to the body as a plain AssetPane.
    // This lets panes of different classes stand in one table and share one test body.
    std::function<void(const std::function<void(AssetPane&, ProjectView&)>&)> run;
};

template <class Pane>
AssetPaneKind AssetPaneCase(const char* name, AssetType type, int cellSize)
{
    // The fixture lives inside the lambda, so each run starts with a fresh project and an empty
    // pane, and neither may be kept after the body returns.
    return {name, type, cellSize, [](const std::function<void(AssetPane&, ProjectView&)>& body) {
                AssetPaneOnProject<Pane> t;
                body(t.pane, t.project);
            }};
}

} // namespace

TEST(AssetPanes, EachPaneFillsFromTheProjectsOwnPackAndFollowsHint34)
{
    const AssetPaneKind cases[] = {
        AssetPaneCase<ScrapPane>("embellishments", AssetType::Scrap, 75),
        AssetPaneCase<BackgroundPane>("backgrounds", AssetType::Background, 85),
        AssetPaneCase<MaterialPane>("materials", AssetType::Material, 75),
    };
    for (const AssetPaneKind& c : cases) {
        SCOPED_TRACE(c.name);
        // A failing ASSERT leaves just this lambda, so the loop still goes on to the remaining
        // pane kinds.
        c.run([&c](AssetPane& pane, ProjectView& project) {
            EXPECT_EQ(pane.GetCellCount(), 0);
            for (int i = 0; i < 3; ++i)
                ASSERT_NE(AddPackAsset(project.doc, c.type, {AssetSquare(CRect(0, 0, 1000 * (i + 1), 1000))}, CSize()).get(), nullptr);
            // Another kind's change leaves the grid as it was.
            const AssetType other = c.type == AssetType::Scrap ? AssetType::Material : AssetType::Scrap;
            // The pack already holds three assets, so a count that stays at 0 shows that the pane
            // compared the hint's type with its own.
            CAssetsChangedHint otherKind(other, false, false, true);
            pane.OnUpdatePane(34, &otherKind);
            EXPECT_EQ(pane.GetCellCount(), 0);
            // Type 12 is none of the three kinds tested, yet each of the panes refills on it, so
            // the pane must accept it besides its own type.
            CAssetsChangedHint allKinds(AssetType(12), false, true, true);
            pane.OnUpdatePane(34, &allKinds);
            ASSERT_EQ(pane.GetCellCount(), 3);
            // The cells sit in a category under the grid's root, and it is the category that knows
            // their size. A pane that has built no category fails the check below before the
            // pointer is used.
            auto* cells = dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(pane.GetGrid()->GetRoot().GetAt(0));
            ASSERT_NE(cells, nullptr);
            EXPECT_EQ(cells->GetCellWidth(), c.cellSize);
            EXPECT_EQ(cells->GetCellHeight(), c.cellSize);
            // Removing the middle cell takes exactly the middle asset; the cells after keep matching.
            const CPtr<CAsset> last = pane.GetAssetAt(2);
            // The asset that was at 2 must now answer at 1, compared by identity, and 2 must be
            // past the end and give null. A grid and pack out of step would return the wrong asset
            // here.
            pane.RemoveAssetAt(1);
            EXPECT_EQ(pane.GetCellCount(), 2);
            EXPECT_EQ(pane.GetAssetAt(1).get(), last.get());
            EXPECT_EQ(pane.GetAssetAt(2).get(), nullptr);
        });
    }
}

TEST(AssetPanes, APaneWithoutADocumentIsEmptyAndChangesNothing)
{
    CWnd host;
    host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0);
    ScrapPane pane;
    pane.Create(&host);
    // A null hint is valid: with a document it refills the grid, as other tests use it, and here
    // there is nothing to fill from.
    pane.OnUpdatePane(34, nullptr);
    EXPECT_EQ(pane.GetCellCount(), 0);
    // Index 0 does not exist in an empty grid, so both the removal and the drag have to check the
    // index or the document before doing anything.
    pane.RemoveAssetAt(0);
    pane.BeginDrag(0, QPointF());
    EXPECT_FALSE(pane.IsDragging());
    pane.DestroyWindow();
    host.DestroyWindow();
}

TEST(ScrapPane, ADroppedEmbellishmentLandsTogetherScaledToThePageInOneStep)
{
    AssetPaneOnProject<ScrapPane> t;
    // The fixture's 10 by 8 paper is replaced by 8 by 8, so that the 12 inch asset comes in at
    // 2/3.
    SetProjectPaper(t.project.doc, CSize(8 * kAssetInch, 8 * kAssetInch));
    ASSERT_NE(AddPackAsset(t.project.doc, AssetType::Scrap,
                       {AssetSquare(CRect(0, 0, 36000, 36000)), AssetSquare(CRect(72000, 0, 108000, 72000)),
                        AssetSquare(CRect(0, 108000, 144000, 144000))},
                       CSize(12 * kAssetInch, 12 * kAssetInch))
                  .get(),
              nullptr);
    t.pane.OnUpdatePane(34, nullptr);
    const size_t before = t.Layer0().size();
    const int steps = t.UndoSteps();
    const QPoint client = t.ClientOf(CPoint(200000, 150000));
    // The drop takes the cell's index, the view and the client point directly, so it can be tested
    // without a drag before it.
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, client, QPointF(0, 0)));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    const std::vector<CPtr<CBaseDo>> layer = t.Layer0();
    ASSERT_EQ(layer.size(), before + 3);
    // New objects go to the end of the layer, in the order they have in the asset, which is what
    // lets the last three be matched with the three squares.
    const std::vector<CPtr<CBaseDo>> placed(layer.end() - 3, layer.end());
    const CRect set = AssetPlacement::UnionOfRenderBounds(placed);
    const CPoint drop = t.SpreadOf(client);
    EXPECT_NEAR(set.left, drop.x, kOutlineSlack);
    EXPECT_NEAR(set.top, drop.y, kOutlineSlack);
    // The three squares together span 144000, two inches on the 12 inch paper, so the set must
    // arrive 96000 wide.
    EXPECT_NEAR(set.Width(), 144000 * 2.0 / 3.0, kOutlineSlack);
    // The second square stands two thirds of an inch to the right of the first, as on the 12 inch page.
    EXPECT_NEAR(placed[1]->GetRenderBounds().left - placed[0]->GetRenderBounds().left, 48000, 2);
    for (const CPtr<CBaseDo>& object : placed)
        EXPECT_TRUE(object->IsDecoration()) << "the frame pane leaves placed decorations alone";
    // A single undo has to remove the three objects together; a step for each object would leave
    // two behind.
    t.project.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Layer0().size(), before);
}

TEST(BackgroundPane, DoubleClickAndRemoveChangeTheFirstPagesBackgroundOneStepEach)
{
    AssetPaneOnProject<BackgroundPane> t;
    // The asset has the 5 to 4 shape of the 10 by 8 inch paper, so a single scale of 144 brings
    // 5000 by 4000 to 720000 by 576000.
    ASSERT_NE(AddPackAsset(t.project.doc, AssetType::Background, {AssetSquare(CRect(0, 0, 5000, 4000))}, CSize()).get(), nullptr);
    t.pane.OnUpdatePane(34, nullptr);
    // This holds the layer itself and not a copy of its objects, so later reads see what the
    // commands have done to it.
    const CPtr<CLayer> background = t.project.doc.GetSpread(0)->GetLayer(0);
    const size_t before = background->GetObjects().size();
    const int steps = t.UndoSteps();
    t.pane.OnDoubleClickAsset(0);
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    ASSERT_EQ(background->GetObjects().size(), before + 1);
    // The background covers the page.
    EXPECT_EQ(background->GetObjects().back()->GetBounds(), t.project.doc.GetSpread(0)->GetPageRect(0));
    t.pane.OnRemoveBackground();
    EXPECT_EQ(t.UndoSteps(), steps + 2);
    EXPECT_EQ(background->GetObjects().size(), before);
    // Takes back the removal alone: the background returns and the step that placed it stays on
    // the stack.
    t.project.doc.GetCmdStack()->Undo();
    EXPECT_EQ(background->GetObjects().size(), before + 1);
}

TEST(AssetPanes, DroppedFilesBecomeAssetsAndOthersAreSkipped)
{
    QTemporaryDir dir;
    const QString picture = WriteTestFile(dir, QStringLiteral("leaf.png"), SolidPng(40, 30, 96, qRgb(20, 160, 40)));
    const QString text = WriteTestFile(dir, QStringLiteral("notes.txt"), QByteArray("no picture"));
    ASSERT_FALSE(picture.isEmpty());
    ASSERT_FALSE(text.isEmpty());
    {
        AssetPaneOnProject<MaterialPane> t;
        const std::unique_ptr<QMimeData> both(DroppedFilesData({picture, text}));
        DocumentAssetPack* pack = GetDocumentAssetPack(t.project.doc);
        // A drop succeeds when at least one of its files was usable. The text file beside the
        // picture is passed over without failing the drop, while the text file alone gives false.
        EXPECT_TRUE(t.pane.AddAssetsFromDrop(both.get()));
        EXPECT_EQ(pack->GetAssetCount(AssetType::Material), 1U);
        const std::unique_ptr<QMimeData> onlyText(DroppedFilesData({text}));
        EXPECT_FALSE(t.pane.AddAssetsFromDrop(onlyText.get()));
        EXPECT_EQ(pack->GetAssetCount(AssetType::Material), 1U);
    }
    {
        AssetPaneOnProject<LayoutPane> t;
        OCScopedResponder answers({IDOK});
        const std::unique_ptr<QMimeData> files(DroppedFilesData({picture}));
        // The layout pane makes no asset from a picture file. It counts the drop as handled,
        // explains itself with one message and leaves its grid empty.
        EXPECT_TRUE(t.pane.AddAssetsFromDrop(files.get()));
        ASSERT_EQ(answers->Asked().size(), 1U);
        EXPECT_EQ(answers->Asked()[0].text, LoadResString(2172));
        EXPECT_EQ(t.pane.GetCellCount(), 0);
    }
    {
        AssetPaneOnProject<AlbumPane> t;
        // The same path comes twice, so the count of 1 below also shows that the pane recognises a
        // photo it already has.
        const std::unique_ptr<QMimeData> twice(DroppedFilesData({picture, picture, text}));
        EXPECT_TRUE(t.pane.AddAssetsFromDrop(twice.get()));
        EXPECT_EQ(t.pane.GetCellCount(), 1) << "one photo per file";
        EXPECT_FALSE(t.pane.AddPhoto(dir.filePath(QStringLiteral("gone.png"))));
    }
}

TEST(AlbumPane, APhotoGoesIntoTheFrameUnderItElseOntoThePageOneStepEach)
{
    QTemporaryDir dir;
    const QString picture = WriteTestFile(dir, QStringLiteral("sky.png"), SolidPng(40, 30, 96, qRgb(40, 90, 200)));
    AssetPaneOnProject<AlbumPane> t;
    ASSERT_TRUE(t.pane.AddPhoto(picture));
    ASSERT_EQ(t.pane.GetCellCount(), 1);
    O2DPolyCurve outline;
    outline.AddRect(CRect(20000, 20000, 200000, 150000));
    // The frame is given two curve objects made separately from one outline, so it does not have
    // to share a single object between its two parts.
    const CPtr<CClipFrameDo> frame = MakePtr<CClipFrameDo>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)),
                                                           CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)));
    // Put straight into the layer and not through a command, so setting up the frame leaves the
    // undo stack alone.
    t.project.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(frame.get()));
    const size_t before = t.Layer0().size();
    // While the photo is over the frame, the tool outlines the frame; away from it, or once the drag ends, not.
    auto* tool = dynamic_cast<CBaseMt*>(t.project.view->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    t.pane.BeginDrag(0, QPointF(0.5, 0.5));
    EXPECT_TRUE(t.pane.HoverAt(t.project.view.get(), t.ClientOf(CPoint(100000, 80000))));
    // An outline of size 0 means that nothing is marked as the target.
    EXPECT_FALSE(tool->GetDropTargetOutline().GetSize() == 0);
    EXPECT_FALSE(t.pane.HoverAt(t.project.view.get(), t.ClientOf(CPoint(500000, 400000))));
    EXPECT_TRUE(tool->GetDropTargetOutline().GetSize() == 0);
    // Goes back over the frame so that there is an outline for CancelDrag to clear; after the
    // empty spot the check below would prove nothing.
    EXPECT_TRUE(t.pane.HoverAt(t.project.view.get(), t.ClientOf(CPoint(100000, 80000))));
    t.pane.CancelDrag();
    EXPECT_TRUE(tool->GetDropTargetOutline().GetSize() == 0);
    int steps = t.UndoSteps();
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, t.ClientOf(CPoint(100000, 80000)), QPointF(0.5, 0.5)));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_NE(frame->GetPictureObject().get(), nullptr);
    // The photo went inside the frame, so the layer itself gains no object.
    EXPECT_EQ(t.Layer0().size(), before);
    steps = t.UndoSteps();
    const QPoint empty = t.ClientOf(CPoint(500000, 400000));
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, empty, QPointF(0, 0)));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    ASSERT_EQ(t.Layer0().size(), before + 1);
    EXPECT_NE(dynamic_cast<CNewBitmapDo*>(t.Layer0().back().get()), nullptr);
    // Compared with the pixel's own spread position and not with (500000, 400000), which was
    // rounded on its way to the screen.
    const CPoint corner = t.SpreadOf(empty);
    EXPECT_NEAR(t.Layer0().back()->GetBounds().left, corner.x, 2);
    EXPECT_NEAR(t.Layer0().back()->GetBounds().top, corner.y, 2);
}

namespace {

// An empty picture frame on the first spread of the project.
CPtr<CClipFrameDo> AddEmptyFrame(CVantilDoc& doc, const CRect& rect)
{
    O2DPolyCurve outline;
    outline.AddRect(rect);
    // The frame starts with no picture object, which is the state that lets AutoFlow fill it and
    // that the frame pane refuses as a target.
    const CPtr<CClipFrameDo> frame = MakePtr<CClipFrameDo>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)),
                                                           CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)));
    doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(frame.get()));
    return frame;
}

} // namespace

// AutoFlow asks for its options only with an unused photo and a frame in the project, and fills the frames as
// one undo step that undo takes back whole.
TEST(AlbumPane, AutoFlowFillsTheEmptyFramesAsOneStepOrSaysWhatIsMissing)
{
    QTemporaryDir dir;
    const QString picture = WriteTestFile(dir, QStringLiteral("sea.png"), SolidPng(40, 30, 96, qRgb(20, 120, 200)));
    int asked = 0;
    bool accept = true;
    // Stands in for the options dialog. The chooser is static and so shared by the panes of the
    // whole program, and it refers to this test's locals, which is why the last line of the test
    // empties it.
    AlbumPane::SetAutoFlowChooser([&](CVantilDoc&, QWidget*, CCmdAutoFlowOptions& options) {
        ++asked;
        // In random order the photo could land in either frame, and the test expects it in the
        // first.
        options.RandomOrder = false;
        return accept;
    });
    AssetPaneOnProject<AlbumPane> t;
    {
        // No photo at all: the unused-photo message, nothing asked.
        OCScopedResponder responder({IDOK});
        t.pane.OnAutoFlow();
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, LoadResString(2169));
    }
    ASSERT_TRUE(t.pane.AddPhoto(picture));
    {
        // A photo is there now but no frame, so the message changes from 2169 to 2168; the photos
        // are checked before the frames.
        OCScopedResponder responder({IDOK});
        t.pane.OnAutoFlow();
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, LoadResString(2168));
    }
    EXPECT_EQ(asked, 0);
    const CPtr<CClipFrameDo> first = AddEmptyFrame(t.project.doc, CRect(20000, 20000, 200000, 150000));
    const CPtr<CClipFrameDo> second = AddEmptyFrame(t.project.doc, CRect(300000, 20000, 480000, 150000));
    accept = false;
    t.pane.OnAutoFlow();
    EXPECT_EQ(asked, 1);
    // The photo and the frames were added without commands, so the stack is still empty, and a
    // refused dialog must leave it that way.
    EXPECT_EQ(t.UndoSteps(), 0);

    accept = true;
    t.pane.OnAutoFlow();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(t.UndoSteps(), 1);
    EXPECT_NE(first->GetPictureObject().get(), nullptr);   // one photo: the first frame only
    EXPECT_EQ(second->GetPictureObject().get(), nullptr);
    EXPECT_FALSE(t.pane.HasUnusedPhoto());
    // Emptying the frame must also make the photo count as unused again, so the pane has to judge
    // use by the project and not by a flag set when the photo was placed.
    ASSERT_TRUE(t.project.doc.GetCmdStack()->Undo());
    EXPECT_EQ(first->GetPictureObject().get(), nullptr);
    EXPECT_TRUE(t.pane.HasUnusedPhoto());
    AlbumPane::SetAutoFlowChooser({});
}

// ---- Letters ----

namespace {

// A letter for the character whose picture is the objects, with its spaces.
CPtr<CAssetLetter> AddLetter(CVantilDoc& doc, char16_t character, const std::vector<CPtr<CBaseDo>>& objects, int before = 0,
                             int after = 0, int drop = 0)
{
    auto letter = MakePtr<CAssetLetter>(character);
    letter->SetObjects(objects, true);
    // The A width is the space before the letter and the C width the space after it, as in a
    // font's ABC widths; the offset lowers the letter below the baseline.
    letter->SetAWidth(OCUnit(before, OCUnit::kInternal));
    letter->SetCWidth(OCUnit(after, OCUnit::kInternal));
    letter->SetYOffset(OCUnit(drop, OCUnit::kInternal));
    GetDocumentAssetPack(doc)->AddAsset(AssetType::Letter, letter);
    return letter;
}

// These bounds leave out the width of the pen, so letter positions can be compared exactly where
// render bounds need a slack.
CRect OutlineOf(const CPtr<CBaseDo>& object) { return object->GetOutlineBounds(1); }

// A tall mark with a small square in its top-left corner, so that a half turn shows.
CPtr<CBaseDo> QuoteMark()
{
    auto group = MakePtr<CGroupDo>();
    group->InsertChildAt(AssetSquare(CRect(0, 0, 4000, 12000)), 0);
    group->InsertChildAt(AssetSquare(CRect(0, 0, 1000, 1000)), 1);
    // The children were put in one by one, so the group's bounds are worked out once they are both
    // there.
    group->RecalcBounds();
    return group;
}

bool IsTurned(const CPtr<CBaseDo>& quote)
{
    // Reads child 1 as the small corner square, so it suits only what QuoteMark builds. A half
    // turn takes that square from the top-left corner to the bottom-right, where its right and
    // bottom edges meet those of the whole mark.
    const CRect whole = OutlineOf(quote);
    const CRect corner = OutlineOf(quote->AsContainer()->GetChild(1));
    return corner.right == whole.right && corner.bottom == whole.bottom;
}

} // namespace

TEST(LetterSetting, LettersStandOnOneBaselineSpacedByTheirSidesAndBlanks)
{
    // Each letter a 10,000 x 20,000 box somewhere else on the page; X keeps 100 after it, Y wants 200 before.
    const LetterSetting::Spacing x{0, 100, 0};
    // A spacing lists the space before, the space after and the drop. X with 100 after it and Y
    // with 200 before it stand 300 apart.
    const LetterSetting::Spacing y{200, 0, 0};
    // A blank adds 20000 to the gap of 300, and two blanks add 40000. A blank in front of the text
    // widens the same gap, since the first letter does not move. A positive drop sets the letter
    // lower, a negative one higher.
    const struct {
        const char* text;
        LetterSetting::Spacing second;
        int gap;    // from the end of the first outline to the start of the second
        int lower;  // how much lower the second's bottom stands
    } cases[] = {
        {"XY", y, 300, 0},
        {"X Y", y, 20300, 0},
        {" XY", y, 20300, 0},
        {"X  Y", y, 40300, 0},
        {"XY", {200, 0, 5000}, 300, 5000},
        {"XY", {200, 0, -3000}, 300, -3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " lower " + std::to_string(c.lower));
        // Blanks have no object, so two objects serve "X  Y" too. The second starts far from the
        // line and must be brought to it: with a gap of 300 its left edge goes from 1000 to 60300
        // and its bottom from 22000 to 90000.
        const std::vector<CPtr<CBaseDo>> objects = {AssetSquare(CRect(50000, 70000, 60000, 90000)),
                                                    AssetSquare(CRect(1000, 2000, 11000, 22000))};
        ASSERT_TRUE(LetterSetting::SetLine(QString::fromLatin1(c.text), objects, {x, c.second}));
        const CRect first = OutlineOf(objects[0]);
        const CRect second = OutlineOf(objects[1]);
        EXPECT_EQ(first, CRect(50000, 70000, 60000, 90000)) << "the first letter keeps its place";
        EXPECT_EQ(second.left - first.right, c.gap);
        EXPECT_EQ(second.bottom - first.bottom, c.lower);
        EXPECT_EQ(second.Width(), 10000);
    }
    // The first letter itself moves down by its own drop.
    const std::vector<CPtr<CBaseDo>> dropped = {AssetSquare(CRect(0, 0, 10000, 20000)), AssetSquare(CRect(0, 0, 10000, 20000))};
    // Only X has a drop here. Its bottom goes to 20700 while Y stays at 20000, so one letter's
    // drop does not pull the following letters down.
    ASSERT_TRUE(LetterSetting::SetLine(QStringLiteral("XY"), dropped, {{0, 0, 700}, {0, 0, 0}}));
    EXPECT_EQ(OutlineOf(dropped[0]).bottom, 20700);
    EXPECT_EQ(OutlineOf(dropped[1]).bottom, 20000) << "the baseline is the first outline's bottom before its drop";
    // Fewer objects than letters: refused.
    EXPECT_FALSE(LetterSetting::SetLine(QStringLiteral("XYZ"), dropped, {{}, {}}));
}

TEST(LetterSetting, AQuoteAfterALetterIsTurnedToClose)
{
    // He said 'hi': the first quote follows a blank, the second the letter i.
    std::vector<CPtr<CBaseDo>> objects;
    const QString text = QStringLiteral("a 'b'\"");
    // Makes an object for each character that is not a blank, in order: a, quote, b, quote, double
    // quote. That is why the checks below look at objects 1, 3 and 4.
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            objects.push_back(c == QLatin1Char('\'') || c == QLatin1Char('"') ? QuoteMark() : AssetSquare(CRect(0, 0, 8000, 8000)));
    ASSERT_TRUE(LetterSetting::SetLine(text, objects, std::vector<LetterSetting::Spacing>(objects.size())));
    EXPECT_FALSE(IsTurned(objects[1])) << "after a blank";
    EXPECT_TRUE(IsTurned(objects[3])) << "after b";
    EXPECT_TRUE(IsTurned(objects[4])) << "after a quote, which is no blank";
    // With nothing before it, an opening quote is treated like one after a blank.
    const std::vector<CPtr<CBaseDo>> first = {QuoteMark(), AssetSquare(CRect(0, 0, 8000, 8000))};
    ASSERT_TRUE(LetterSetting::SetLine(QStringLiteral("'a"), first, {{}, {}}));
    EXPECT_FALSE(IsTurned(first[0])) << "the first letter";
}

TEST(LettersPane, ACharacterTakesItsExactLetterElseTheOtherCase)
{
    AssetPaneOnProject<LettersPane> t;
    AddLetter(t.project.doc, u'A', {AssetSquare(CRect(0, 0, 1000, 1000))});
    AddLetter(t.project.doc, u'b', {AssetSquare(CRect(0, 0, 1000, 1000))});
    AddLetter(t.project.doc, u'a', {AssetSquare(CRect(0, 0, 1000, 1000))});
    AddLetter(t.project.doc, u'\u00E9', {AssetSquare(CRect(0, 0, 1000, 1000))});
    t.pane.OnUpdatePane(34, nullptr);
    ASSERT_EQ(t.pane.GetCellCount(), 4);
    // An index is the letter's place in the pack, and -1 means none. With anyCase, a finds the
    // capital in cell 0 although the exact letter is in cell 2, so a caller who prefers the exact
    // letter has to ask without anyCase first. The other case is not found for accented letters:
    // capital É misses é.
    const struct {
        char16_t c;
        bool anyCase;
        int index;
    } cases[] = {{u'a', false, 2}, {u'a', true, 0}, {u'A', false, 0}, {u'B', false, -1}, {u'B', true, 1},
                 {u'\u00C9', true, -1}, {u'\u00E9', false, 3}, {u'#', true, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(t.pane.FindLetter(c.c, c.anyCase), c.index) << char(c.c) << c.anyCase;
}

TEST(LettersPane, TypedTextIsSetCentredOnThePagesAsOneStep)
{
    AssetPaneOnProject<LettersPane> t;
    CVantilDoc& doc = t.project.doc;
    AddLetter(doc, u'A', {AssetSquare(CRect(0, 0, 36000, 72000))}, 0, 1000);
    // B is drawn 100000 to the right of its origin, so the setting has to place it by its outline
    // and not by its stored coordinates.
    AddLetter(doc, u'B', {AssetSquare(CRect(100000, 0, 136000, 72000))}, 1000, 0);
    AddLetter(doc, u'M', {AssetSquare(CRect(0, 0, 10000, 10000)), AssetSquare(CRect(20000, 0, 30000, 10000)),
                          AssetSquare(CRect(0, 20000, 30000, 30000))});
    t.pane.OnUpdatePane(34, nullptr);
    const CRect pages = doc.GetSpread(0)->GetPagesRect();
    // The offset moves the line down from the centre of the pages: 216000 is three inches. The
    // object count leaves out blanks and characters that have no letter.
    const struct {
        const char* text;
        int offset;
        size_t objects;   // top-level objects inserted
        bool groupFirst;  // the first of them is a group
    } cases[] = {
        {"ab", 0, 2, false},      // lower case falls back on the capitals
        {"A#B", 0, 2, false},     // # has no letter
        {"##", 0, 0, false},      // nothing known: no step
        {"M", 0, 1, true},        // a letter of three objects stays one group
        {"MA", 0, 2, true},       // a word arrives letter by letter
        {"A B", 216000, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const size_t before = t.Layer0().size();
        const int steps = t.UndoSteps();
        t.pane.InsertText(QString::fromLatin1(c.text), c.offset);
        const std::vector<CPtr<CBaseDo>> layer = t.Layer0();
        ASSERT_EQ(layer.size(), before + c.objects);
        // Text without a single known letter must not leave an empty step on the stack.
        EXPECT_EQ(t.UndoSteps(), steps + (c.objects ? 1 : 0));
        if (!c.objects)
            continue;
        EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(100), LoadResString(3050));
        const std::vector<CPtr<CBaseDo>> placed(layer.end() - long(c.objects), layer.end());
        EXPECT_EQ(placed.front()->AsContainer() != nullptr, c.groupFirst);
        const CRect set = AssetPlacement::UnionOfRenderBounds(placed);
        EXPECT_NEAR(set.CenterPoint().x, pages.CenterPoint().x, 2);
        EXPECT_NEAR(set.CenterPoint().y, pages.CenterPoint().y + c.offset, 2);
        // The page is cleared by undoing and not by deleting, so each case tests the undo and also
        // starts from the same layer.
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.Layer0().size(), before) << "one undo takes every letter back";
    }
    // A line wider than the pages shrinks to their width.
    t.pane.InsertText(QStringLiteral("AAAAAAAAAAAAAAAAAAAA"), 0);
    const std::vector<CPtr<CBaseDo>> layer = t.Layer0();
    ASSERT_GE(layer.size(), 20u);
    const CRect line = AssetPlacement::UnionOfRenderBounds({layer.end() - 20, layer.end()});
    EXPECT_NEAR(line.Width(), pages.Width(), 2);
    EXPECT_NEAR(line.left, pages.left, 2);
}

TEST(LettersPane, ALetterDraggedOntoThePageArrivesAsOneGroupInOneStep)
{
    AssetPaneOnProject<LettersPane> t;
    AddLetter(t.project.doc, u'M', {AssetSquare(CRect(0, 0, 10000, 10000)), AssetSquare(CRect(20000, 0, 30000, 10000)),
                                    AssetSquare(CRect(0, 20000, 30000, 30000))});
    t.pane.OnUpdatePane(34, nullptr);
    const size_t before = t.Layer0().size();
    const QPoint client = t.ClientOf(CPoint(200000, 150000));
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, client, QPointF(0, 0)));
    ASSERT_EQ(t.Layer0().size(), before + 1);
    // A dropped embellishment of three objects arrives as three objects on the layer, but a letter
    // has to stay in one piece, so it is wrapped in a container.
    const CPtr<CContainerDo> group = t.Layer0().back()->AsContainer();
    ASSERT_NE(group.get(), nullptr);
    EXPECT_EQ(group->GetCount(), 3);
    EXPECT_TRUE(t.Layer0().back()->IsDecoration());
    EXPECT_EQ(t.project.doc.GetCmdStack()->GetUndo(0)->GetDescription(100), LoadResString(3050));
    const CPoint drop = t.SpreadOf(client);
    EXPECT_NEAR(t.Layer0().back()->GetRenderBounds().left, drop.x, kOutlineSlack);
}

TEST(LettersPane, DroppedObjectsBecomeLettersOnlyOnceEachCharacterIsPicked)
{
    QTemporaryDir dir;
    const QString red = WriteTestFile(dir, QStringLiteral("red.png"), SolidPng(40, 30, 96, qRgb(200, 20, 20)));
    const QString blue = WriteTestFile(dir, QStringLiteral("blue.png"), SolidPng(30, 40, 96, qRgb(20, 20, 200)));
    std::vector<int> answers;   // the characters picked in turn; -1 cancels
    int asked = 0;
    // Plays the picker dialog and counts how often it is opened. A question beyond the planned
    // answers counts as cancelled, so an unexpected extra call shows up as a wrong count and does
    // not read past the list.
    LettersPane::SetLetterPicker([&](char16_t& character, const QImage& picture, QWidget*) {
        EXPECT_FALSE(picture.isNull());
        // The character comes in as 0, so the pick from one object is not offered for the next.
        EXPECT_EQ(character, 0);
        const int answer = asked < int(answers.size()) ? answers[size_t(asked)] : -1;
        ++asked;
        if (answer < 0)
            return false;
        character = char16_t(answer);
        return true;
    });
    // A cancel works differently for the two sources. For the selection it is all or nothing: A
    // was picked, yet no letter is added. Files are taken one after another, so R stays when the
    // second file is cancelled.
    const struct {
        const char* name;
        bool selection;   // else the two files
        int groupAnswer;  // to "group these?" (selection only)
        std::vector<int> picks;
        int asked;
        std::vector<char16_t> letters;  // the characters of the letters added
        size_t firstObjects;            // objects of the first letter added
    } cases[] = {
        {"three grouped", true, IDYES, {u'A'}, 1, {u'A'}, 1},
        {"three apart", true, IDNO, {u'A', u'B', u'C'}, 3, {u'A', u'B', u'C'}, 1},
        {"apart, cancelled at the second", true, IDNO, {u'A', -1}, 2, {}, 0},
        {"asked to group, cancelled", true, IDCANCEL, {}, 0, {}, 0},
        {"files, cancelled at the second", false, 0, {u'R', -1}, 2, {u'R'}, 1},
        {"files, both", false, 0, {u'R', u'b'}, 2, {u'R', u'b'}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetPaneOnProject<LettersPane> t;
        t.project.view->OnActivateView(TRUE, t.project.view.get(), nullptr);
        for (int i = 0; i < 3; ++i)
            t.project.AddRectangle(CRect(i * 20000, 0, i * 20000 + 10000, 10000), 0, true);
        // Tells the view's import manager that the drag began on the page. The dropped data name
        // the two files in every case, so it is this mode that makes the pane take the selection.
        // It is set back to 0 straight after the drop.
        t.project.view->GetImportMan()->SetInternalDragMode(c.selection ? 1 : 0);
        answers = c.picks;
        asked = 0;
        // The file cases have 0 for the group answer and get a plain OK in its place.
        OCScopedResponder responder({c.groupAnswer ? c.groupAnswer : IDOK});
        const std::unique_ptr<QMimeData> files(DroppedFilesData({red, blue}));
        // The result is true when at least one letter was added, so a file drop cancelled halfway
        // still succeeds.
        EXPECT_EQ(t.pane.AddAssetsFromDrop(files.get()), !c.letters.empty());
        t.project.view->GetImportMan()->SetInternalDragMode(0);
        EXPECT_EQ(asked, c.asked);
        ASSERT_EQ(GetDocumentAssetPack(t.project.doc)->GetAssetCount(AssetType::Letter), c.letters.size());
        for (size_t i = 0; i < c.letters.size(); ++i) {
            auto* letter = dynamic_cast<CAssetLetter*>(t.pane.GetAssetAt(int(i)).get());
            ASSERT_NE(letter, nullptr);
            EXPECT_EQ(letter->GetChar(), c.letters[i]);
            // Each new letter is tagged with its character in lower case, so A carries the tag a.
            const QString tag = QString(QChar(c.letters[i])).toLower();
            EXPECT_NE(std::find(letter->GetTags().begin(), letter->GetTags().end(), tag), letter->GetTags().end());
        }
        if (c.selection && c.groupAnswer == IDYES) {
            auto* letter = dynamic_cast<CAssetLetter*>(t.pane.GetAssetAt(0).get());
            // The three grouped rectangles are one object of the letter, with the three inside it.
            ASSERT_EQ(letter->GetObjects(false).size(), 1u);
            EXPECT_EQ(letter->GetObjects(false).front()->AsContainer()->GetCount(), 3);
        }
    }
    // The picker is static and refers to this test's locals, so it is emptied before they go.
    LettersPane::SetLetterPicker({});
}

TEST(LettersPane, TheTextFieldStandsBetweenTheGridAndTheButtons)
{
    AssetPaneOnProject<LettersPane> t;
    t.pane.MoveWindow(0, 0, 300, 400);
    ProjectView::Settle();
    const int h = std::max(t.pane.GetInsertButton()->sizeHint().height(), t.pane.GetAddButton()->sizeHint().height());
    // Counted up from the bottom of 400: 5 free, the buttons of height h, 5 free, the text field
    // of 20, 5 free, then the grid. That makes 30 + h to the top of the field and 35 + h to the
    // end of the grid.
    EXPECT_EQ(t.pane.GetGrid()->geometry(), QRect(0, 0, 300, 400 - h - 35));
    EXPECT_EQ(t.pane.GetTextField()->geometry(), QRect(5, 400 - h - 30, 290, 20));
    EXPECT_EQ(t.pane.GetInsertButton()->geometry().left(), 5);
    // QRect counts its bottom and right edges inclusively, hence the further 1 after the margin of
    // 5.
    EXPECT_EQ(t.pane.GetInsertButton()->geometry().bottom(), 400 - 5 - 1);
    EXPECT_EQ(t.pane.GetAddButton()->geometry().right(), 300 - 5 - 1);
}

// A photo dropped on a calendar's day cell becomes that day's picture as one undo step; on the calendar
// elsewhere it is a new picture on the page. While it is dragged over the calendar the cell shows it.
TEST(AlbumPane, APhotoDroppedOnADayCellIsThatDaysPictureInOneStep)
{
    QTemporaryDir dir;
    const QString picture = WriteTestFile(dir, QStringLiteral("day.png"), SolidPng(40, 30, 96, qRgb(200, 120, 20)));
    AssetPaneOnProject<AlbumPane> t;
    ASSERT_TRUE(t.pane.AddPhoto(picture));
    const CPtr<CalendarDrawObject> calendar = calendar_test::MakeCalendar(0, 6, 4, 2026);
    t.project.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(calendar.get()));
    const auto& cells = calendar->GetDesign()->GetCells();
    // Looks for the first cell with special kind 0, the kind this test drops on as a day.
    const auto day = std::find_if(cells.begin(), cells.end(), [](const Calendar::Cell& c) { return c.SpecialKind == 0; });
    ASSERT_NE(day, cells.end());
    const CPoint dayCentre = day->Rect.CenterPoint();
    const CalendarDate date = day->Date;
    // Looks the cell up by its date at every use, so the test does not rely on a pointer into the
    // cell list staying good across the drop and its undo.
    const auto dayCell = [&] { return calendar->FindCellByDate(date); };

    // Hovering shows the photo in the cell; leaving the drag clears it.
    t.pane.BeginDrag(0, QPointF(0.5, 0.5));
    // The cell's rectangle serves directly as spread coordinates, since the calendar was put on
    // the spread without being moved.
    EXPECT_TRUE(t.pane.HoverCalendar(t.project.view.get(), t.ClientOf(dayCentre)));
    EXPECT_EQ(t.pane.GetHoveredCalendar(), calendar.get());
    EXPECT_TRUE(calendar->IsDropTargetDayCell());
    t.pane.CancelDrag();
    EXPECT_EQ(t.pane.GetHoveredCalendar(), nullptr);
    EXPECT_FALSE(calendar->IsDropTargetDayCell());

    const int steps = t.UndoSteps();
    const size_t objects = t.Layer0().size();
    // The drop is made after the drag was cancelled, so it has to find the calendar and its cell
    // by itself and cannot lean on what hovering left behind.
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, t.ClientOf(dayCentre), QPointF(0.5, 0.5)));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_TRUE(t.project.doc.IsModified());
    EXPECT_EQ(t.Layer0().size(), objects) << "no new picture";
    ASSERT_NE(dayCell(), nullptr);
    EXPECT_TRUE(dayCell()->Picture);
    ASSERT_TRUE(t.project.doc.GetCmdStack()->Undo());
    EXPECT_FALSE(dayCell()->Picture);

    // Inside the calendar but on no day cell: a new picture.
    const CRect area = calendar->GetRenderBounds();
    // A negative x means nothing found yet. The loops try points 2000 apart, beginning 1000 inside
    // the bounds, and both stop at the first that lies in no cell.
    CPoint outside(-1, -1);
    for (int y = area.top + 1000; y < area.bottom && outside.x < 0; y += 2000)
        for (int x = area.left + 1000; x < area.right && outside.x < 0; x += 2000)
            if (!calendar->FindCellAt(CPoint(x, y)))
                outside = CPoint(x, y);
    ASSERT_GE(outside.x, 0) << "the calendar has room besides its cells";
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, t.ClientOf(outside), QPointF(0, 0)));
    EXPECT_EQ(t.Layer0().size(), objects + 1);
}

// A photo the project shows has a tick in its cell; it stays while any picture shows it.
TEST(AlbumPane, APhotoShownOnThePageIsTickedUntilItsLastPictureGoes)
{
    QTemporaryDir dir;
    const QString used = WriteTestFile(dir, QStringLiteral("used.png"), SolidPng(40, 30, 96, qRgb(10, 200, 90)));
    const QString spare = WriteTestFile(dir, QStringLiteral("spare.png"), SolidPng(30, 40, 96, qRgb(90, 10, 200)));
    AssetPaneOnProject<AlbumPane> t;
    ASSERT_TRUE(t.pane.AddPhoto(used));
    ASSERT_TRUE(t.pane.AddPhoto(spare));
    EXPECT_FALSE(t.pane.IsMarkedUsed(0));
    const size_t before = t.Layer0().size();
    // Photo 0 is placed twice, so that taking one picture away leaves another that still shows it.
    for (const CPoint at : {CPoint(100000, 100000), CPoint(400000, 300000)})
        ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, t.ClientOf(at), QPointF(0, 0)));
    ASSERT_EQ(t.Layer0().size(), before + 2);
    // Hint 43 is what brings the ticks up to date here; the test sends it by hand after each
    // change to the layer.
    t.pane.OnUpdatePane(43, nullptr);
    EXPECT_TRUE(t.pane.IsMarkedUsed(0));
    EXPECT_FALSE(t.pane.IsMarkedUsed(1));
    CLayer* layer = t.project.doc.GetSpread(0)->GetCurrentLayer();
    // Taken out of the layer directly and not by a command, so the pane learns of it only through
    // the next hint.
    layer->RemoveObject(t.Layer0().back());
    t.pane.OnUpdatePane(43, nullptr);
    EXPECT_TRUE(t.pane.IsMarkedUsed(0)) << "one picture still shows it";
    layer->RemoveObject(t.Layer0().back());
    t.pane.OnUpdatePane(43, nullptr);
    EXPECT_FALSE(t.pane.IsMarkedUsed(0));
    // A refill keeps the marks true to the project.
    layer->AddObject(CPtr<CBaseDo>(MakePtr<CNewBitmapDo>()));
    // The page now holds a picture object made without any bitmap. Refilling the grid must cope
    // with it and must not take it for a use of the photo.
    CAssetsChangedHint photos(AssetType::Photo, false, false, true);
    t.pane.OnUpdatePane(34, &photos);
    EXPECT_FALSE(t.pane.IsMarkedUsed(0));
}

namespace {

// A picture of 300 x 200 pixels at 96 dpi on the first spread, its corner at (left, top).
CPtr<CNewBitmapDo> AddSolidPicture(CVantilDoc& doc, int left, int top)
{
    // Each of the 300 pixels in a row has four bytes, and the alpha byte is filled with 200 like
    // the colours.
    CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::Create(CSize(300, 200), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < 200; ++y)
        std::fill_n(bitmap->GetRowData(y), 300 * 4, quint8(200));
    bitmap->SetResolution(96, 96);
    auto resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    auto picture = MakePtr<CNewBitmapDo>(CPtr<OrvexGDI::BitmapResource>(resource.get()));
    // The matrix has ones on its diagonal, so it moves the picture to (left, top) without scaling
    // it.
    picture->Transform(O2DLtGeneral(1, 0, left, 0, 1, top));
    doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(picture.get()));
    return picture;
}

} // namespace

// A frame dragged over a picture outlines it; dropped there it takes the picture's place with the picture
// inside, as one step that undo takes back whole. Over an empty frame it is placed as a new object.
TEST(FramePane, AFrameDroppedOnAPictureReframesItInOneStep)
{
    AssetPaneOnProject<FramePane> t;
    CVantilDoc& doc = t.project.doc;
    O2DPolyCurve round;
    round.AddRect(CRect(0, 0, 72000, 72000));
    const CPtr<CClipFrameDo> asset = MakePtr<CClipFrameDo>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(round)),
                                                           CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(round)));
    auto frameAsset = MakePtr<CAssetFrame>();
    frameAsset->SetFrame(CPtr<CBaseDo>(asset.get()));
    GetDocumentAssetPack(doc)->AddAsset(AssetType::Frame, CPtr<CAsset>(frameAsset.get()));
    t.pane.OnUpdatePane(34, nullptr);
    ASSERT_EQ(t.pane.GetCellCount(), 1);
    const CPtr<CNewBitmapDo> picture = AddSolidPicture(doc, 50000, 50000);
    const CPoint onPicture = picture->GetRenderBounds().CenterPoint();
    // Added after the picture, so the layer ends with the picture and then this frame. The checks
    // on index before - 2 depend on that order.
    const CPtr<CClipFrameDo> empty = AddEmptyFrame(doc, CRect(400000, 300000, 500000, 400000));

    auto* tool = dynamic_cast<CBaseMt*>(t.project.view->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    t.pane.BeginDrag(0, QPointF(0.5, 0.5));
    EXPECT_TRUE(t.pane.HoverAt(t.project.view.get(), t.ClientOf(onPicture)));
    EXPECT_NE(tool->GetDropTargetOutline().GetSize(), 0);
    EXPECT_FALSE(t.pane.HoverAt(t.project.view.get(), t.ClientOf(CPoint(450000, 350000)))) << "an empty frame";
    EXPECT_EQ(tool->GetDropTargetOutline().GetSize(), 0);
    // Marks the picture as a decoration for one check, to show that a frame is not offered to it,
    // and clears the mark again because the drop below needs an ordinary picture.
    picture->SetDecoration(true);
    EXPECT_FALSE(t.pane.HoverAt(t.project.view.get(), t.ClientOf(onPicture))) << "a placed embellishment";
    picture->SetDecoration(false);
    t.pane.CancelDrag();

    const size_t before = t.Layer0().size();
    const int steps = t.UndoSteps();
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, t.ClientOf(onPicture), QPointF(0.5, 0.5)));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    // The count stays the same because the frame takes over the picture's place in the layer;
    // adding it at the end would change what covers what.
    ASSERT_EQ(t.Layer0().size(), before);
    const std::vector<CPtr<CBaseDo>> layer = t.Layer0();
    auto* reframed = dynamic_cast<CClipFrameDo*>(layer[before - 2].get());
    ASSERT_NE(reframed, nullptr) << "the frame stands where the picture stood";
    // Compared by identity: the picture itself moves into the frame, not a copy of it.
    EXPECT_EQ(reframed->GetPictureObject().get(), picture.get());
    EXPECT_NEAR(reframed->GetRenderBounds().CenterPoint().x, onPicture.x, 2000);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    // Undo must bring back the same picture object and redo the same frame object, so that
    // pointers held elsewhere stay valid across both.
    EXPECT_EQ(t.Layer0()[before - 2].get(), picture.get());
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(t.Layer0()[before - 2].get(), reframed);
    EXPECT_NEAR(reframed->GetRenderBounds().CenterPoint().x, onPicture.x, 2000);
    // Leaves the picture unframed again, so the count for the next drop starts from the same
    // layer.
    ASSERT_TRUE(doc.GetCmdStack()->Undo());

    // A frame finds no picture to take in here, so the new frame becomes an object of its own and
    // the empty one stays empty.
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, t.ClientOf(CPoint(450000, 350000)), QPointF(0.5, 0.5)));
    EXPECT_EQ(t.Layer0().size(), before + 1);
    EXPECT_EQ(empty->GetPictureObject().get(), nullptr);
}

// The page's selection dropped on the Frames tab makes one frame, shrunk to 6 inches only when it passes 12; an
// empty selection adds nothing and asks nothing.
TEST(FramePane, ASelectionDroppedOnTheTabBecomesOneFrameOfAKeptSize)
{
    // At 72000 to the inch the widths are 5 inches, 20 inches and, after shrinking, 6 inches.
    // Shrinking starts past 12, so a frame between 6 and 12 would keep its size too.
    const struct {
        const char* name;
        int width;          // of the selected frame; 0: nothing selected
        bool added;
        int widthAfter;
    } cases[] = {
        {"nothing selected", 0, false, 0},
        {"a 5 inch frame keeps its size", 360000, true, 360000},
        {"a 20 inch frame fits 6 inches", 1440000, true, 432000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetPaneOnProject<FramePane> t;
        t.project.view->OnActivateView(TRUE, t.project.view.get(), nullptr);
        if (c.width > 0) {
            const CPtr<CClipFrameDo> frame = AddEmptyFrame(t.project.doc, CRect(0, 0, c.width, 288000));
            t.project.doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(frame.get()), 0);
        }
        // Makes the pane look at the page's selection; the data dropped below name no files at
        // all.
        t.project.view->GetImportMan()->SetInternalDragMode(1);
        // No answers are prepared, because no message may appear in any of the three cases.
        OCScopedResponder responder({});
        const std::unique_ptr<QMimeData> none(DroppedFilesData({}));
        EXPECT_EQ(t.pane.AddAssetsFromDrop(none.get()), c.added);
        t.project.view->GetImportMan()->SetInternalDragMode(0);
        EXPECT_TRUE(responder->Asked().empty());
        DocumentAssetPack* pack = GetDocumentAssetPack(t.project.doc);
        ASSERT_EQ(pack->GetAssetCount(AssetType::Frame), c.added ? 1u : 0u);
        if (!c.added)
            continue;
        auto* asset = dynamic_cast<CAssetFrame*>(pack->GetAsset(AssetType::Frame, 0, false).get());
        ASSERT_NE(asset, nullptr);
        // The size is read from a clone, the form in which the asset gives out its frame.
        const CPtr<CBaseDo> kept = asset->CloneFrame();
        ASSERT_NE(kept.get(), nullptr);
        EXPECT_NEAR(kept->GetGeometricBounds().Width(), c.widthAfter, 1000);
    }
}

// ---- Saving and reopening ----

namespace {

// The project written to a file and read back into a fresh document.
std::unique_ptr<CVantilDoc> SavedAndReopened(CVantilDoc& doc, const QTemporaryDir& dir)
{
    // Gives null when either writing or reading fails. The new document shares nothing with the
    // old one but the file, so what it holds must have been saved.
    const QString path = dir.filePath(QStringLiteral("placed.mivo"));
    if (!doc.OnSaveDocument(path))
        return nullptr;
    auto reopened = std::make_unique<CVantilDoc>();
    if (!reopened->OnOpenDocument(path))
        return nullptr;
    return reopened;
}

// Keeps the layer's order, so two equal lists mean the same places and the same stacking.
std::vector<CRect> BoundsOf(const std::vector<CPtr<CBaseDo>>& objects)
{
    std::vector<CRect> bounds;
    for (const CPtr<CBaseDo>& object : objects)
        bounds.push_back(object->GetRenderBounds());
    return bounds;
}

} // namespace

// Typed letters come back as they were set, a many-object letter still one group.
TEST(LettersPane, SetLettersSurviveSavingAndReopening)
{
    QTemporaryDir dir;
    AssetPaneOnProject<LettersPane> t;
    CVantilDoc& doc = t.project.doc;
    AddLetter(doc, u'A', {AssetSquare(CRect(0, 0, 36000, 72000))}, 0, 1000);
    AddLetter(doc, u'M', {AssetSquare(CRect(0, 0, 10000, 10000)), AssetSquare(CRect(20000, 0, 30000, 10000)),
                          AssetSquare(CRect(0, 20000, 30000, 30000))});
    t.pane.OnUpdatePane(34, nullptr);
    const size_t before = t.Layer0().size();
    t.pane.InsertText(QStringLiteral("MA"), 0);
    const std::vector<CPtr<CBaseDo>> placed = t.Layer0();
    ASSERT_EQ(placed.size(), before + 2);

    const std::unique_ptr<CVantilDoc> reopened = SavedAndReopened(doc, dir);
    ASSERT_NE(reopened, nullptr);
    const std::vector<CPtr<CBaseDo>> back = reopened->GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(back.size(), placed.size());
    // Compared without tolerance: writing and reading must not round the letters' positions.
    EXPECT_EQ(BoundsOf(back), BoundsOf(placed));
    // M was typed first, so its group stands at the first new place, right after what the layer
    // held before.
    const CPtr<CContainerDo> group = back[before]->AsContainer();
    ASSERT_NE(group.get(), nullptr) << "the three-object letter stays one group";
    EXPECT_EQ(group->GetCount(), 3);
}

// A picture re-framed from the Frames tab comes back inside its frame, in the picture's place.
TEST(FramePane, AReframedPictureSurvivesSavingAndReopening)
{
    QTemporaryDir dir;
    AssetPaneOnProject<FramePane> t;
    CVantilDoc& doc = t.project.doc;
    O2DPolyCurve square;
    square.AddRect(CRect(0, 0, 72000, 72000));
    auto frameAsset = MakePtr<CAssetFrame>();
    frameAsset->SetFrame(CPtr<CBaseDo>(MakePtr<CClipFrameDo>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(square)),
                                                             CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(square)))
                                           .get()));
    GetDocumentAssetPack(doc)->AddAsset(AssetType::Frame, CPtr<CAsset>(frameAsset.get()));
    t.pane.OnUpdatePane(34, nullptr);
    const CPtr<CNewBitmapDo> picture = AddSolidPicture(doc, 50000, 50000);
    // Noted before the drop, so the last check covers both steps: neither going into the frame nor
    // being saved may move the picture.
    const CRect pictureBounds = picture->GetRenderBounds();
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, t.ClientOf(pictureBounds.CenterPoint()), QPointF(0.5, 0.5)));
    const std::vector<CPtr<CBaseDo>> layer = t.Layer0();
    auto* reframed = dynamic_cast<CClipFrameDo*>(layer.back().get());
    ASSERT_NE(reframed, nullptr);
    ASSERT_EQ(reframed->GetPictureObject().get(), picture.get());

    const std::unique_ptr<CVantilDoc> reopened = SavedAndReopened(doc, dir);
    ASSERT_NE(reopened, nullptr);
    const std::vector<CPtr<CBaseDo>> back = reopened->GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(back.size(), layer.size());
    auto* frame = dynamic_cast<CClipFrameDo*>(back.back().get());
    ASSERT_NE(frame, nullptr) << "the frame stands where the picture stood";
    // The two documents are compared directly, because the frame's size follows from the picture
    // and is not written out here.
    EXPECT_EQ(frame->GetRenderBounds(), reframed->GetRenderBounds());
    const CPtr<CBaseDo> inside = frame->GetPictureObject();
    ASSERT_NE(inside.get(), nullptr);
    EXPECT_NE(dynamic_cast<CNewBitmapDo*>(inside.get()), nullptr);
    EXPECT_EQ(inside->GetRenderBounds(), pictureBounds);
}

// What the project took from an installed pack comes back with it by the pack's key, and its photos by their
// paths. A material made here from a dropped picture has no key to be found by: it is kept by saving the project's
// pack, which the drop marks so that closing offers it.
TEST(AssetPanes, PackAssetsAndPhotosComeBackWithTheProjectAndMadeAssetsMarkItsPack)
{
    QTemporaryDir dir;
    const QString picture = WriteTestFile(dir, QStringLiteral("fern.png"), SolidPng(40, 30, 96, qRgb(30, 140, 60)));
    ASSERT_FALSE(picture.isEmpty());
    auto installed = std::make_unique<AssetPack>();
    installed->SetName(QStringLiteral("Garden Bits"));
    const std::vector<CPtr<CBaseDo>> leaf{AssetSquare(CRect(0, 0, 20000, 20000))};
    installed->AddAsset(AssetType::Scrap, CreateAsset(AssetType::Scrap, &leaf));
    // The manager takes over the pack in the next statement, so a plain pointer is kept for
    // reaching it afterwards.
    AssetPack* pack = installed.get();
    AssetPackManager::GetInstance().AddPack(std::move(installed));
    // The deleter takes the pack out of the shared manager and does not delete it here. It runs
    // even when an ASSERT ends the test early, and being declared before the fixture it runs after
    // the project is gone.
    const std::unique_ptr<AssetPack, std::function<void(AssetPack*)>> uninstall(
        pack, [](AssetPack* p) { AssetPackManager::GetInstance().RemovePack(p); });
    const QString leafKey = pack->GetAsset(AssetType::Scrap, 0, true)->GetKey();
    ASSERT_FALSE(leafKey.isEmpty());

    AssetPaneOnProject<MaterialPane> t;
    DocumentAssetPack* own = GetDocumentAssetPack(t.project.doc);
    // The project gets a clone, and the clone must remember the key of the asset it came from;
    // that is what the reopened project is checked for.
    ASSERT_TRUE(own->AddAsset(AssetType::Scrap, CPtr<CAsset>(pack->GetAsset(AssetType::Scrap, 0, true)->Clone())));
    ASSERT_TRUE(own->AddPhoto(picture));
    // A clone from a pack and a photo path can be found again later, so neither marks the
    // project's pack as changed.
    EXPECT_FALSE(own->IsModified());
    const std::unique_ptr<QMimeData> dropped(DroppedFilesData({picture}));
    ASSERT_TRUE(t.pane.AddAssetsFromDrop(dropped.get()));
    EXPECT_EQ(own->GetAssetCount(AssetType::Material), 1U);
    EXPECT_TRUE(own->IsModified()) << "closing asks to keep the made material in a pack";

    const std::unique_ptr<CVantilDoc> reopened = SavedAndReopened(t.project.doc, dir);
    ASSERT_NE(reopened, nullptr);
    DocumentAssetPack* back = GetDocumentAssetPack(*reopened);
    ASSERT_EQ(back->GetAssetCount(AssetType::Scrap), 1U);
    // The installed pack is still registered at this point, so the key saved with the project can
    // be looked up in it.
    EXPECT_EQ(back->GetAsset(AssetType::Scrap, 0, true)->GetOriginKey(), leafKey);
    EXPECT_EQ(back->GetEntries(UsedAssetKind::Photo), QStringList{picture});
    EXPECT_EQ(back->GetAssetCount(AssetType::Material), 0U);
    // Filling the pack while opening must not count as a change, or closing an untouched project
    // would ask to save its pack.
    EXPECT_FALSE(back->IsModified());
}

// A cream background covering its paper: its thumbnail in the Backgrounds grid is the cream the page turns.
TEST(BackgroundPane, ACreamBackgroundsThumbnailIsCream)
{
    AssetPaneOnProject<BackgroundPane> t;
    // This is 8.5 by 11 inches. The page object has exactly this size, so the colour reaches the
    // edges of the thumbnail.
    const CSize paper(612000, 792000);
    const CPtr<CBaseDo> page = AssetSquare(CRect(CPoint(0, 0), paper));
    const OrvexGDI::CFillSolid cream(RGB(250, 240, 200), QString());
    page->SetBrushFill(&cream, false, false);
    ASSERT_NE(AddPackAsset(t.project.doc, AssetType::Background, {page}, paper).get(), nullptr);
    t.pane.OnUpdatePane(34, nullptr);
    OrvexUiGdi::CGridCategoryCtrl* grid = t.pane.GetGrid();
    ASSERT_EQ(t.pane.GetCellCount(), 1);
    const auto* cell = dynamic_cast<const OrvexUiGdi::CBitmapCell*>(grid->GetFirstCell());
    ASSERT_NE(cell, nullptr);
    const QImage thumbnail = cell->GetBitmap();
    ASSERT_FALSE(thumbnail.isNull());
    // The thumbnail is checked twice, as the image kept in the cell and as the grid draws it, so a
    // wrong colour can be traced to the making of the picture or to its painting.
    const QRect at = grid->GetRowRect(grid->GetFirstCell());
    const QImage drawn = grid->grab().toImage();
    EXPECT_EQ(QColor(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2)), QColor(250, 240, 200));
    EXPECT_EQ(QColor(drawn.pixel(at.center())), QColor(250, 240, 200));
}
