// The drawing view's passes on a real offscreen view: the wireframe display draws outlines only, the overlay
// layer shows the design guides without the worker touching them, a selection at the top of the top layer is
// drawn by a quick pass, and the export preview shows the exported picture with its pixel grid.
#include "RenderedViewFixture.h"

#include "document/BroadcastCodes.h"
#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/VnDocModel.h"
#include "exchange/FilterManager.h"
#include "objects/ExportOverlayDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"
#include "tools/BaseMt.h"
#include "document/Selection.h"
#include "render/ViewRedrawHint.h"

#include <gtest/gtest.h>

namespace {

// These are compared with grabbed pixels for exact equality, so a sampled point has to keep clear
// of smoothed edges.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kPaper(Qt::white);

// An object the quick pass must not draw alone: it takes what lies below it.
class CStencilStandIn : public CPolyCurveDo {
public:
    explicit CStencilStandIn(const O2DPolyCurve& curves) : CPolyCurveDo(curves) {}
    // The reported class name is all that sets this object apart from a plain curve, so the quick
    // pass has to refuse it by that name.
    QString GetRuntimeClassName() const override { return QStringLiteral("StencilDrawObject"); }
};

// The shared view, with a page model (notices reach only a view whose document has pages) and its guides'
// layer shown.
struct PassesViewFixture : CRenderedViewFixture {
    PassesViewFixture()
    {
        doc.GetDocModel()->SetPageCount(1);
        // The guides are drawn only from a visible layer, so without this the overlay tests would
        // find bare paper.
        Spread().GetDesignLayer()->SetVisible(true);
        // The first pass ends before a test adds to the document.
        EXPECT_TRUE(WaitUntilRendered());
    }
    // Draws everything again and returns what the view shows.
    QImage RenderedPicture()
    {
        // Adding to a layer gives the view no notice here, so a test that changed the document
        // needs this full redraw before it looks. To see the result of a partial pass, call
        // Picture instead, as this would draw over it.
        view->RedrawAll();
        // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in
        // a function that returns an image.
        EXPECT_TRUE(WaitUntilRendered());
        return Picture();
    }
    static CPtr<CPolyCurveDo> Square(const CRect& box, COLORREF colour)
    {
        O2DPolyCurve curves;
        curves.AddRect(box);
        CPtr<CPolyCurveDo> object = MakePtr<CPolyCurveDo>(curves);
        Paint(*object, colour);
        return object;
    }
    static void Paint(CFilledDo& object, COLORREF colour)
    {
        const OrvexGDI::CFillSolid fill(colour, QString());
        object.SetBrushFill(&fill, false, false);
        object.SetPenFill(&fill);
    }
    CSpread& Spread() const { return *doc.GetSpread(0); }
    CLayer& Layer() const { return *Spread().GetCurrentLayer(); }
    CDesignGuideLayer& DesignLayer() const { return *Spread().GetDesignLayer(); }
};

// The box is centred on the page of 720000 by 576000 units: (260000 + 460000) / 2 = 360000 and
// (188000 + 388000) / 2 = 288000, the point kMiddle below.
const CRect kMiddleBox(260000, 188000, 460000, 388000);
const CPoint kMiddle(360000, 288000);

// ---- Wireframe ----

TEST(ViewRenderPassesTest, TheWireframeDisplayDrawsObjectsAsOutlines)
{
    PassesViewFixture fixture;
    fixture.Layer().AddObject(PassesViewFixture::Square(kMiddleBox, RGB(255, 0, 0)));
    const QPoint inside = fixture.ScreenPointOf(kMiddle);
    // Seen filled first, so that the paper found later can be put down to the display mode and not
    // to a square that was missing.
    ASSERT_EQ(fixture.RenderedPicture().pixelColor(inside), kRed) << "filled in the normal display";

    // Mode 0 is the wireframe display, and mode 2, set at the end, is the normal one.
    fixture.view->SetDisplayMode(0);
    const QImage picture = fixture.RenderedPicture();
    EXPECT_EQ(picture.pixelColor(inside), kPaper) << "no fill inside the outline";
    // Somewhere across the square's left edge the outline is drawn, dark and never in the fill's colour.
    const QPoint edge = fixture.ScreenPointOf(CPoint(kMiddleBox.left, kMiddle.y));
    int darkest = 255;
    // The thin line can land a pixel or two to either side of the rounded position, so five pixels
    // are searched and the darkest counts.
    for (int dx = -2; dx <= 2; ++dx) {
        const QColor pixel = picture.pixelColor(edge + QPoint(dx, 0));
        EXPECT_NE(pixel, kRed);
        // The value is the largest of the three colour parts, so pure red and white both give 255.
        // A reading under 160 therefore cannot come from the fill or the paper.
        darkest = std::min(darkest, pixel.value());
    }
    EXPECT_LT(darkest, 160) << "the outline";

    fixture.view->SetDisplayMode(2);
    EXPECT_EQ(fixture.RenderedPicture().pixelColor(inside), kRed) << "back to the normal display";
}

// ---- Overlay layer ----

TEST(ViewRenderPassesTest, TheOverlayLayerShowsTheDesignGuidesOverTheDocument)
{
    PassesViewFixture fixture;
    // The guides' layer is visible but empty, and that does not count as content.
    EXPECT_FALSE(fixture.view->HasOverlayContent());
    // Covers the whole page, so the guide can be seen only if it is drawn above the document.
    fixture.Layer().AddObject(PassesViewFixture::Square(CRect(0, 0, 720000, 576000), RGB(0, 0, 255)));
    fixture.DesignLayer().AddObject(PassesViewFixture::Square(kMiddleBox, RGB(255, 0, 0)));
    // True as soon as the guide is on its layer, before any pass has run.
    EXPECT_TRUE(fixture.view->HasOverlayContent());
    const QImage picture = fixture.RenderedPicture();
    EXPECT_EQ(picture.pixelColor(fixture.ScreenPointOf(kMiddle)), kRed) << "the guide, over the document";
    EXPECT_EQ(picture.pixelColor(fixture.ScreenPointOf(CPoint(100000, 100000))), kBlue) << "the document";
}

// The overlay's rectangle as the export-overlay tool gives it.
CPtr<CExportOverlayDo> PassesOverlay(const CRect& box)
{
    O2DPolyCurve curve;
    curve.AddRect(box);
    return MakePtr<CExportOverlayDo>(curve);
}

// Whether any pixel within one of the point differs from the paper (the overlay's marks are thin and smoothed).
bool PassesMarkedNear(const QImage& picture, const QPoint& at)
{
    // Looks at nine pixels. The point must lie at least one pixel inside the picture, since a
    // position outside has no valid colour, differs from the paper and would count as a mark.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (picture.pixelColor(at + QPoint(dx, dy)) != kPaper)
                return true;
        }
    }
    return false;
}

TEST(ViewRenderPassesTest, AnActiveExportOverlayVeilsTheRestAndHidesTheOtherGuidesWithoutChangingThem)
{
    PassesViewFixture fixture;
    const CRect area(40000, 40000, 200000, 200000);
    CPtr<CExportOverlayDo> overlay = PassesOverlay(area);
    CPtr<CPolyCurveDo> shown = PassesViewFixture::Square(kMiddleBox, RGB(255, 0, 0));
    CPtr<CPolyCurveDo> hidden = PassesViewFixture::Square(CRect(500000, 40000, 680000, 200000), RGB(255, 0, 0));
    // Hidden from the start, so the test can tell a guide that was hidden before from one that
    // merely steps back while the overlay is active.
    hidden->SetFlag(CBaseDo::kFlagHidden, true);
    fixture.DesignLayer().AddObject(CPtr<CBaseDo>(overlay.get()));
    fixture.DesignLayer().AddObject(shown);
    fixture.DesignLayer().AddObject(hidden);
    const QPoint insidePoint = fixture.ScreenPointOf(CPoint(120000, 120000));
    // The middle of the area's top edge: x = (40000 + 200000) / 2 = 120000.
    const QPoint borderPoint = fixture.ScreenPointOf(CPoint(120000, area.top));
    const QPoint guidePoint = fixture.ScreenPointOf(kMiddle);
    const QPoint hiddenPoint = fixture.ScreenPointOf(CPoint(590000, 120000));

    // The state before the selection, to compare with: the overlay is not active and the shown
    // guide is drawn.
    QImage picture = fixture.RenderedPicture();
    EXPECT_FALSE(fixture.view->IsExportOverlayActive());
    EXPECT_EQ(picture.pixelColor(guidePoint), kRed);
    EXPECT_EQ(picture.pixelColor(insidePoint), kPaper) << "the overlay draws lines, never a fill";
    EXPECT_TRUE(PassesMarkedNear(picture, borderPoint)) << "its border";

    // Selected alone, the overlay is masked; every other guide steps back while it is.
    CSelection selection(&fixture.doc, CPtr<CBaseDo>(overlay.get()));
    // The two hints come in the order of a real change, first changing and then changed. The
    // overlay is masked when both have been handled, before any drawing.
    fixture.view->OnDocumentHint(Broadcast::SelectionChanging, &selection);
    fixture.view->OnDocumentHint(Broadcast::SelectionChanged, &selection);
    ASSERT_TRUE(overlay->IsMasked());
    picture = fixture.RenderedPicture();
    EXPECT_TRUE(fixture.view->IsExportOverlayActive());
    EXPECT_EQ(picture.pixelColor(insidePoint), kPaper) << "the export area stays clear";
    // Taken where the shown guide was, now neither its red nor plain white.
    const QColor veiled = picture.pixelColor(guidePoint);
    EXPECT_NE(veiled, kRed) << "the other guide is not drawn";
    EXPECT_LT(veiled.lightness(), kPaper.lightness()) << "outside the area the page is veiled";
    // The same colour at the place of the hidden guide means that both places show just the veiled
    // page.
    EXPECT_EQ(picture.pixelColor(hiddenPoint), veiled);
    // The pass changed no object: the hidden guide is still hidden, the shown one still shown.
    EXPECT_TRUE(hidden->HasFlag(CBaseDo::kFlagHidden));
    // The pass leaves the guides out of the picture without setting their hidden flag. Had it
    // hidden them and shown them all again, the flag of the guide that was hidden before would be
    // lost.
    EXPECT_FALSE(shown->HasFlag(CBaseDo::kFlagHidden));
    EXPECT_FALSE(overlay->HasFlag(CBaseDo::kFlagHidden));

    // The old selection goes with the first hint and nothing with the second, which stands for
    // deselecting.
    fixture.view->OnDocumentHint(Broadcast::SelectionChanging, &selection);
    fixture.view->OnDocumentHint(Broadcast::SelectionChanged, nullptr);
    EXPECT_FALSE(overlay->IsMasked()) << "deselected, it is no longer masked";
    picture = fixture.RenderedPicture();
    EXPECT_FALSE(fixture.view->IsExportOverlayActive());
    EXPECT_EQ(picture.pixelColor(guidePoint), kRed);
    EXPECT_EQ(picture.pixelColor(hiddenPoint), kPaper) << "still hidden after the passes";
    EXPECT_TRUE(hidden->HasFlag(CBaseDo::kFlagHidden));
}

TEST(ViewRenderPassesTest, WhileAToolPreviewsASelectedExportOverlayTheOverlayLayerIsNotLaidOver)
{
    PassesViewFixture fixture;
    CPtr<CExportOverlayDo> overlay = PassesOverlay(kMiddleBox);
    fixture.DesignLayer().AddObject(CPtr<CBaseDo>(overlay.get()));
    const QPoint border = fixture.ScreenPointOf(CPoint(kMiddle.x, kMiddleBox.top));
    // The border must be visible at first, or its absence later would prove nothing.
    ASSERT_TRUE(PassesMarkedNear(fixture.RenderedPicture(), border));
    // Both pointers are dereferenced below, so the test stops here if either is null.
    ASSERT_TRUE(fixture.view->GetSelection() && fixture.view->GetMouseTool());
    // Goes into the view's own selection and not a local one, because the view is what has to find
    // the export overlay selected.
    fixture.view->GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(overlay.get()), 0);
    ASSERT_TRUE(fixture.view->GetSelection()->IsExportOverlay());

    CBaseMt& tool = *AsBaseMt(fixture.view->GetMouseTool());
    // What counts is that the tool has a preview at all: one pixel is too small to hide the border
    // by covering it.
    tool.SetPreviewObjects(OrvexGDI::CLtBitmap::Create(CSize(1, 1), Kernel::SupportedFormat::BGRA32), nullptr);
    // Picture and not RenderedPicture: no pass is asked for, so the overlay layer disappears and
    // returns when the view puts its layers together.
    EXPECT_FALSE(PassesMarkedNear(fixture.Picture(), border)) << "the tool's preview shows the overlay";
    tool.SetPreviewObjects(nullptr, nullptr);
    EXPECT_TRUE(PassesMarkedNear(fixture.Picture(), border));
}

TEST(ViewRenderPassesTest, AGuideSelectionDamagesTheOverlayLayerAndAMixedOneBoth)
{
    PassesViewFixture fixture;
    // Both squares use the same box, so the cases differ in the layer that is damaged and not in
    // the area.
    CPtr<CPolyCurveDo> guide = PassesViewFixture::Square(kMiddleBox, RGB(255, 0, 0));
    CPtr<CPolyCurveDo> object = PassesViewFixture::Square(kMiddleBox, RGB(0, 0, 255));
    fixture.DesignLayer().AddObject(guide);
    fixture.Layer().AddObject(object);
    using Layer = CRenderSchedule::Layer;
    const struct {
        const char* what;
        std::vector<CPtr<CPolyCurveDo>> objects;
        bool overlay, document;
    } kCases[] = {
        {"a guide alone", {guide}, true, false},
        {"an object alone", {object}, false, true},
        {"both", {guide, object}, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Rectangles still queued from the case before would be taken for this one's.
        ASSERT_TRUE(fixture.WaitUntilRendered());
        CSelection selection(&fixture.doc);
        for (const CPtr<CPolyCurveDo>& o : c.objects)
            selection.AddObjectOnSpread(CPtr<CBaseDo>(o.get()), 0);
        fixture.view->InvalidateSelection(&selection);
        // The queues have to be read before RedrawIfNeeded, which uses them up.
        EXPECT_EQ(!fixture.Schedule().GetQueuedRects(Layer::Overlay).empty(), c.overlay);
        EXPECT_EQ(!fixture.Schedule().GetQueuedRects(Layer::Document).empty(), c.document);
        // Draws what was queued, so that the next case starts with both queues empty.
        fixture.view->RedrawIfNeeded();
    }
}

// ---- Quick-render set ----

struct QuickSetCase {
    const char* what;
    std::vector<int> selected;   // indexes into the layer's objects; -1: the object inside the group
    bool stencil;
    bool expected;
};

TEST(ViewRenderPassesTest, OnlyTheTopmostRunOfTheTopLayerIsDrawnByAQuickPass)
{
    // The layer holds four objects from the bottom up: the group is 0 and the squares are 1 to 3.
    // Selecting 3 and 2 makes an unbroken run from the top. With 3 and 1, object 2 lies between
    // them, and with 2 alone, object 3 lies above it; in both cases drawing the selection last
    // would change the stacking.
    const QuickSetCase kCases[] = {
        {"the two topmost", {3, 2}, false, true},
        {"the topmost alone", {3}, false, true},
        {"the topmost with one in a gap", {3, 1}, false, false},
        {"an object below the topmost", {2}, false, false},
        {"a single object inside a group", {-1}, false, false},
        {"the topmost on a layer with a stencil", {3}, true, false},
    };
    for (const QuickSetCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new view for each case, so that no set or object is carried over.
        PassesViewFixture fixture;
        CPtr<CPolyCurveDo> inner = PassesViewFixture::Square(CRect(10000, 10000, 50000, 50000), RGB(0, 0, 255));
        std::vector<CPtr<CBaseDo>> children{CPtr<CBaseDo>(inner.get())};
        CPtr<CGroupDo> group = MakePtr<CGroupDo>(children, CContainerDo::TypePlain);
        std::vector<CPtr<CBaseDo>> objects;
        objects.push_back(CPtr<CBaseDo>(group.get()));
        for (int i = 1; i < 4; ++i) {
            // The boxes start at 100000, 200000 and 300000 and are 80000 wide, so they do not
            // touch. The answer therefore comes from the order on the layer and not from what
            // overlaps.
            const CRect box(100000 * i, 100000, 100000 * i + 80000, 180000);
            // The stencil takes the place of square 1, well below the selected object 3, and still
            // rules out a quick pass for the layer.
            if (c.stencil && i == 1) {
                O2DPolyCurve curves;
                curves.AddRect(box);
                objects.push_back(CPtr<CBaseDo>(MakePtr<CStencilStandIn>(curves).get()));
            } else {
                objects.push_back(CPtr<CBaseDo>(PassesViewFixture::Square(box, RGB(255, 0, 0)).get()));
            }
        }
        for (const CPtr<CBaseDo>& object : objects)
            fixture.Layer().AddObject(object);
        ASSERT_TRUE(fixture.WaitUntilRendered());
        // Adding the objects gave no notice, so a full pass draws them before the set is chosen.
        fixture.view->RedrawAll();
        ASSERT_TRUE(fixture.WaitUntilRendered());

        CSelection selection(&fixture.doc);
        // An index of -1 picks the square inside the group, which is not itself an object of the
        // layer.
        for (const int index : c.selected)
            selection.AddObjectOnSpread(index < 0 ? CPtr<CBaseDo>(inner.get()) : objects[index], 0);
        fixture.view->UpdateQuickRenderSet(&selection);
        EXPECT_EQ(fixture.Renderer().HasQuickRenderSet(), c.expected);
        fixture.view->RedrawIfNeeded();
        ASSERT_TRUE(fixture.WaitUntilRendered());
        // Holds in every case: where a set was accepted, the pass has released it, and where it
        // was refused, there was none.
        EXPECT_FALSE(fixture.Renderer().HasQuickRenderSet()) << "the pass that used it let it go";
    }
}

TEST(ViewRenderPassesTest, AQuickPassDrawsTheSetOverTheKeptPicture)
{
    PassesViewFixture fixture;
    CPtr<CPolyCurveDo> below = PassesViewFixture::Square(CRect(100000, 100000, 300000, 300000), RGB(0, 0, 255));
    CPtr<CPolyCurveDo> top = PassesViewFixture::Square(kMiddleBox, RGB(255, 0, 0));
    fixture.Layer().AddObject(below);
    fixture.Layer().AddObject(top);
    // Drawn by a full pass, this is the picture that the quick pass has to match.
    const QImage before = fixture.RenderedPicture();

    CSelection selection(&fixture.doc);
    selection.AddObjectOnSpread(top, 0);
    fixture.view->UpdateQuickRenderSet(&selection);
    ASSERT_TRUE(fixture.Renderer().HasQuickRenderSet());
    fixture.view->RedrawIfNeeded();
    ASSERT_TRUE(fixture.WaitUntilRendered());
    // Taken without a full redraw, which would cover up whatever the quick pass did.
    const QImage after = fixture.Picture();
    // The points are in the blue square alone, in the overlap where red lies over blue, in the red
    // square alone and on bare paper. The overlap runs from x 260000 to 300000 and y 188000 to
    // 300000, so (280000, 280000) would show a wrong stacking.
    for (const CPoint& probe : {CPoint(150000, 150000), CPoint(280000, 280000), kMiddle, CPoint(600000, 500000)}) {
        const QPoint at = fixture.ScreenPointOf(probe);
        EXPECT_EQ(after.pixelColor(at), before.pixelColor(at)) << probe.x << "," << probe.y;
    }
}

TEST(ViewRenderPassesTest, ARedrawNoticeThatInvalidatesAllDropsTheQuickRenderSet)
{
    PassesViewFixture fixture;
    CPtr<CPolyCurveDo> top = PassesViewFixture::Square(kMiddleBox, RGB(255, 0, 0));
    fixture.Layer().AddObject(top);
    ASSERT_TRUE(fixture.RenderedPicture().pixelColor(fixture.ScreenPointOf(kMiddle)) == kRed);
    CSelection selection(&fixture.doc);
    selection.AddObjectOnSpread(top, 0);
    fixture.view->UpdateQuickRenderSet(&selection);
    ASSERT_TRUE(fixture.Renderer().HasQuickRenderSet());
    CViewRedrawHint redraw(CViewRedrawHint::kInvalidateAll);
    // A quick pass adds the set to the kept picture, and here that picture is given up as a whole.
    // Keeping the set would leave the rest of the page undrawn.
    fixture.view->OnDocumentHint(Broadcast::Redraw, &redraw);
    EXPECT_FALSE(fixture.Renderer().HasQuickRenderSet());
    EXPECT_TRUE(fixture.Schedule().GetValidArea().isEmpty()) << "everything is drawn again";
}

// ---- Export preview ----

struct ExportSettingsScope {
    // The export options are shared by the whole program. They are copied before the body changes
    // them, and the destructor puts them back even when an ASSERT leaves the test early.
    explicit ExportSettingsScope(const QUuid& format, double dpi) : saved(GetFilterManager().GetExportOptions())
    {
        ExportOptions& options = GetFilterManager().GetExportOptions();
        options.formatGuid = format;
        options.dpi = dpi;
        // The remaining size settings are written too, so that values left in the shared options
        // cannot change the size of the picture.
        options.yDpi = -1.0;
        options.size = CSize();
        options.area = 0;
    }
    ~ExportSettingsScope() { GetFilterManager().GetExportOptions() = saved; }
    ExportOptions saved;
};

TEST(ViewRenderPassesTest, TheExportPreviewShowsTheExportedPictureAndItsPixelGridWhenZoomedIn)
{
    PassesViewFixture fixture;
    // In place before the preview is switched on, since the preview is made from these options.
    const ExportSettingsScope settings(OrvexGDI::ContainerFormat::Png, 9.0);
    fixture.Layer().AddObject(PassesViewFixture::Square(kMiddleBox, RGB(255, 0, 0)));
    fixture.view->SetDynamicPreviewOn(true);
    ASSERT_TRUE(fixture.WaitUntilRendered());
    // The page is 720000 by 576000 units at 72000 to the inch, so 10 * 9 = 90 and 8 * 9 = 72
    // pixels.
    EXPECT_EQ(fixture.view->GetExportPreviewBitmapSize(), CSize(90, 72)) << "10 by 8 inches at 9 dpi";
    const QImage picture = fixture.Picture();
    const QColor middle = picture.pixelColor(fixture.ScreenPointOf(kMiddle));
    // Bounds instead of an exact red, because the picture is scaled to the screen and its colours
    // may be smoothed.
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
    EXPECT_FALSE(fixture.view->IsPixelGridVisible(fixture.view->GetViewToClient())) << "about 4 pixels each";

    // Five times as large: a picture pixel grows from about 4 screen pixels to about 20, wide
    // enough for the grid.
    fixture.view->SetZoomPercent(500);
    ASSERT_TRUE(fixture.WaitUntilRendered());
    EXPECT_TRUE(fixture.view->IsPixelGridVisible(fixture.view->GetViewToClient())) << "about 20 pixels each";
    // The picture's pixels are 8000 units across: a grid line runs along x = 360000, none through the middle
    // of the pixel beside it.
    const QImage zoomed = fixture.Picture();
    // At y = 292000, the middle of the row from 288000 to 296000, no horizontal grid line
    // interferes. Likewise x = 364000 is the middle of the column from 360000 to 368000.
    const QPoint onLine = fixture.ScreenPointOf(CPoint(360000, 292000));
    const QPoint inPixel = fixture.ScreenPointOf(CPoint(364000, 292000));
    // At this zoom part of the page is outside the window, so the points are checked before they
    // are sampled.
    ASSERT_TRUE(zoomed.rect().contains(onLine) && zoomed.rect().contains(inPixel));
    EXPECT_EQ(zoomed.pixelColor(inPixel), zoomed.pixelColor(inPixel + QPoint(2, 0))) << "one picture pixel";
    bool lined = false;
    // The line may be rounded to a neighbouring pixel, so one to each side is accepted.
    for (int dx = -1; dx <= 1; ++dx)
        lined = lined || zoomed.pixelColor(onLine + QPoint(dx, 0)) != zoomed.pixelColor(inPixel);
    EXPECT_TRUE(lined) << "the grid line in front of the picture";

    // An edit makes the picture again.
    fixture.view->OnDocumentHint(Broadcast::ObjectsEditedHint, nullptr);
    // The old picture is dropped within the hint; the new one comes with the pass started below.
    EXPECT_EQ(fixture.view->GetExportPreviewBitmapSize(), CSize(0, 0));
    fixture.view->RedrawIfNeeded();
    ASSERT_TRUE(fixture.WaitUntilRendered());
    EXPECT_EQ(fixture.view->GetExportPreviewBitmapSize(), CSize(90, 72));

    fixture.view->SetDynamicPreviewOn(false);
    // The zoom is still high enough, so it is the end of the preview that takes the grid away.
    EXPECT_FALSE(fixture.view->IsPixelGridVisible(fixture.view->GetViewToClient()));
}

TEST(ViewRenderPassesTest, AFailingExportPreviewDrawsNothing)
{
    PassesViewFixture fixture;
    // A PDF export gives no picture to decode.
    const ExportSettingsScope settings(ExportFormat::Pdf, 72.0);
    fixture.Layer().AddObject(PassesViewFixture::Square(kMiddleBox, RGB(255, 0, 0)));
    fixture.view->SetDynamicPreviewOn(true);
    // A failed export must still let the pass come to its end, or this wait would not succeed.
    ASSERT_TRUE(fixture.WaitUntilRendered());
    EXPECT_EQ(fixture.view->GetExportPreviewBitmapSize(), CSize(0, 0));
    const QImage picture = fixture.Picture();
    // The red square is on the layer, so paper here also shows that the view does not fall back on
    // its normal drawing.
    EXPECT_EQ(picture.pixelColor(fixture.ScreenPointOf(kMiddle)), kPaper) << "the paper, and nothing on it";
}

} // namespace
