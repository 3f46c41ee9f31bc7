// The asset panes on an offscreen project view: where a dragged set of objects lands, the scale of assets made for
// another paper, the drag windows, each pane filled from the project's own pack and following hint 34, removal
// by cell, drops onto the page as one undo step each, and files and page objects dropped onto the panes.
#include "support/ProjectViewFixture.h"

#include "assets/Asset.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPhoto.h"
#include "assets/AssetsChangedHint.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "commands/CmdAutoFlow.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "objects/ClipFrameDo.h"
#include "objects/NewBitmapDo.h"
#include "panes/AlbumPane.h"
#include "panes/AssetDragWnd.h"
#include "panes/AssetPlacement.h"
#include "panes/BackgroundPane.h"
#include "panes/FramePane.h"
#include "panes/LayoutPane.h"
#include "panes/MaterialPane.h"
#include "panes/PolaroidDragWindow.h"
#include "panes/ScrapPane.h"
#include "platform/common/OCPaperSize.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "support/SolidPng.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

using projectview_test::ProjectView;

constexpr int kAssetInch = 72000;
// Render bounds take in the outline, whose width a scale may leave as it is.
constexpr int kOutlineSlack = 400;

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
    if (!asset)
        return nullptr;
    asset->SetPaperSize(paper);
    GetDocumentAssetPack(doc)->AddAsset(type, asset);
    return asset;
}

void SetProjectPaper(CVantilDoc& doc, CSize size) { doc.GetDocModel()->SetPaperSize(OCPaperSize::FromSize(size)); }

// A pane in a window of its own beside the project view.
template <class Pane>
struct AssetPaneOnProject {
    AssetPaneOnProject()
    {
        SetProjectPaper(project.doc, CSize(10 * kAssetInch, 8 * kAssetInch));
        // Every step the test takes stays on the stack.
        project.doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, 250, 300);
        pane.ShowWindow(SW_SHOW);
        ProjectView::Settle();
        pane.SetDocumentView(&project.doc, project.view.get());
    }
    ~AssetPaneOnProject()
    {
        pane.SetDocumentView(nullptr, nullptr);
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    int UndoSteps() const { return project.doc.GetCmdStack()->UndoSize(); }
    std::vector<CPtr<CBaseDo>> Layer0() const { return project.doc.GetSpread(0)->GetCurrentLayer()->GetObjects(); }
    // The view's client point of a spread point.
    QPoint ClientOf(CPoint spreadPoint) const
    {
        project.view->GetSpreadToScreenTransform(0, true).ApplyTo(spreadPoint);
        return QPoint(spreadPoint.x, spreadPoint.y);
    }
    CPoint SpreadOf(const QPoint& client) const
    {
        CPoint at(client.x(), client.y());
        project.view->GetScreenToSpreadTransform(0, true).ApplyTo(at);
        return at;
    }

    ProjectView project;
    CWnd host;
    Pane pane;
};

QMimeData* DroppedFilesData(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.push_back(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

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
            EXPECT_NEAR(now.left - after.left, (beforeEach[i].left - before.left) * c.scale, 2) << i;
            EXPECT_NEAR(now.top - after.top, (beforeEach[i].top - before.top) * c.scale, 2) << i;
        }
    }
}

TEST(AssetScale, FitsTheAssetsPaperToTheDocumentsPage)
{
    CVantilDoc doc;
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
        EXPECT_NEAR(scale.GetScaleX(), c.scale, 1e-9);
        EXPECT_NEAR(scale.GetScaleY(), c.scale, 1e-9);
    }
}

TEST(AssetDragWindows, APrintIsSizedByThePhotosLongerSide)
{
    const PolaroidDragWindow print(QRect(0, 0, 300, 200), QImage(60, 40, QImage::Format_RGB32), nullptr);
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
    EXPECT_TRUE(CAssetDragWnd(QRect(0, 0, 20, 10), opaque, nullptr, true).IsUniformlyTranslucent());
    EXPECT_FALSE(CAssetDragWnd(QRect(0, 0, 20, 10), clear, nullptr, true).IsUniformlyTranslucent());
    EXPECT_TRUE(CAssetDragWnd(QRect(0, 0, 20, 10), clear, nullptr, false).IsUniformlyTranslucent());
}

TEST(AssetDragWindows, MovingKeepsTheHeldPointUnderThePointer)
{
    QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::blue);
    CAssetDragWnd window(QRect(10, 5, 40, 30), picture, nullptr, true);
    window.Move(QPoint(200, 100), false);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(190, 95, 40, 30));
    window.Move(QPoint(300, 150), true);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.geometry().topLeft(), QPoint(290, 145));
}

namespace {

// Each pane kind with the grid it should show.
struct AssetPaneKind {
    const char* name;
    AssetType type;
    int cellSize;
    std::function<void(const std::function<void(AssetPane&, ProjectView&)>&)> run;
};

template <class Pane>
AssetPaneKind AssetPaneCase(const char* name, AssetType type, int cellSize)
{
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
        c.run([&c](AssetPane& pane, ProjectView& project) {
            EXPECT_EQ(pane.GetCellCount(), 0);
            for (int i = 0; i < 3; ++i)
                ASSERT_NE(AddPackAsset(project.doc, c.type, {AssetSquare(CRect(0, 0, 1000 * (i + 1), 1000))}, CSize()).get(), nullptr);
            // Another kind's change leaves the grid as it was.
            const AssetType other = c.type == AssetType::Scrap ? AssetType::Material : AssetType::Scrap;
            CAssetsChangedHint otherKind(other, false, false, true);
            pane.OnUpdatePane(34, &otherKind);
            EXPECT_EQ(pane.GetCellCount(), 0);
            CAssetsChangedHint allKinds(AssetType(12), false, true, true);
            pane.OnUpdatePane(34, &allKinds);
            ASSERT_EQ(pane.GetCellCount(), 3);
            auto* cells = dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(pane.GetGrid()->GetRoot().GetAt(0));
            ASSERT_NE(cells, nullptr);
            EXPECT_EQ(cells->GetCellWidth(), c.cellSize);
            EXPECT_EQ(cells->GetCellHeight(), c.cellSize);
            // Removing the middle cell takes exactly the middle asset; the cells after keep matching.
            const CPtr<CAsset> last = pane.GetAssetAt(2);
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
    pane.OnUpdatePane(34, nullptr);
    EXPECT_EQ(pane.GetCellCount(), 0);
    pane.RemoveAssetAt(0);
    pane.BeginDrag(0, QPointF());
    EXPECT_FALSE(pane.IsDragging());
    pane.DestroyWindow();
    host.DestroyWindow();
}

TEST(ScrapPane, ADroppedEmbellishmentLandsTogetherScaledToThePageInOneStep)
{
    AssetPaneOnProject<ScrapPane> t;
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
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, client, QPointF(0, 0)));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    const std::vector<CPtr<CBaseDo>> layer = t.Layer0();
    ASSERT_EQ(layer.size(), before + 3);
    const std::vector<CPtr<CBaseDo>> placed(layer.end() - 3, layer.end());
    const CRect set = AssetPlacement::UnionOfRenderBounds(placed);
    const CPoint drop = t.SpreadOf(client);
    EXPECT_NEAR(set.left, drop.x, kOutlineSlack);
    EXPECT_NEAR(set.top, drop.y, kOutlineSlack);
    EXPECT_NEAR(set.Width(), 144000 * 2.0 / 3.0, kOutlineSlack);
    // The second square stands two thirds of an inch to the right of the first, as on the 12 inch page.
    EXPECT_NEAR(placed[1]->GetRenderBounds().left - placed[0]->GetRenderBounds().left, 48000, 2);
    t.project.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Layer0().size(), before);
}

TEST(BackgroundPane, DoubleClickAndRemoveChangeTheFirstPagesBackgroundOneStepEach)
{
    AssetPaneOnProject<BackgroundPane> t;
    ASSERT_NE(AddPackAsset(t.project.doc, AssetType::Background, {AssetSquare(CRect(0, 0, 5000, 4000))}, CSize()).get(), nullptr);
    t.pane.OnUpdatePane(34, nullptr);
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
        EXPECT_TRUE(t.pane.AddAssetsFromDrop(files.get()));
        ASSERT_EQ(answers->Asked().size(), 1U);
        EXPECT_EQ(answers->Asked()[0].text, LoadResString(2172));
        EXPECT_EQ(t.pane.GetCellCount(), 0);
    }
    {
        AssetPaneOnProject<AlbumPane> t;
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
    const CPtr<CClipFrameDo> frame = MakePtr<CClipFrameDo>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)),
                                                           CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)));
    t.project.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(frame.get()));
    const size_t before = t.Layer0().size();
    int steps = t.UndoSteps();
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, t.ClientOf(CPoint(100000, 80000)), QPointF(0.5, 0.5)));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_NE(frame->GetPictureObject().get(), nullptr);
    EXPECT_EQ(t.Layer0().size(), before);
    steps = t.UndoSteps();
    const QPoint empty = t.ClientOf(CPoint(500000, 400000));
    ASSERT_TRUE(t.pane.DropOnView(0, *t.project.view, empty, QPointF(0, 0)));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    ASSERT_EQ(t.Layer0().size(), before + 1);
    EXPECT_NE(dynamic_cast<CNewBitmapDo*>(t.Layer0().back().get()), nullptr);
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
    AlbumPane::SetAutoFlowChooser([&](CVantilDoc&, QWidget*, CCmdAutoFlowOptions& options) {
        ++asked;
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
    EXPECT_EQ(t.UndoSteps(), 0);

    accept = true;
    t.pane.OnAutoFlow();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(t.UndoSteps(), 1);
    EXPECT_NE(first->GetPictureObject().get(), nullptr);   // one photo: the first frame only
    EXPECT_EQ(second->GetPictureObject().get(), nullptr);
    EXPECT_FALSE(t.pane.HasUnusedPhoto());
    ASSERT_TRUE(t.project.doc.GetCmdStack()->Undo());
    EXPECT_EQ(first->GetPictureObject().get(), nullptr);
    EXPECT_TRUE(t.pane.HasUnusedPhoto());
    AlbumPane::SetAutoFlowChooser({});
}
