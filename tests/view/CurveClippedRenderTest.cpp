// Drawing a list of objects with the clipped mode's rectangle: only objects the rectangle cuts are clipped, the
// clip is gone again after each of them, and a pass stops once the drawing is aborted.
#include "document/LayerPictureSupport.h"

#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/StencilShape.h"
#include "support/GoldenPicture.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "render/ClippedModeView.h"
#include "objects/CurveClippedRender.h"
#include "render/DrawContext.h"

#include <gtest/gtest.h>

#include <vector>

using namespace LayerPicture;
using namespace OrvexGDI;

namespace {

// Draws small scenes of coloured squares into a bitmap and reads single pixels to tell which
// object ended up on top, and where. Objects are drawn in list order, so each expected colour
// follows from the squares covering that pixel, the masks of stencils drawn earlier and the clip
// rectangle over the left half. Two scene types build the picture, one from a plain list of
// objects and one from the layer of a spread. The group test instead draws through a draw context
// that can be given a view.
constexpr std::uint32_t kGreen = 0xFF00FF00u;

// Builds the outline as a value, so the square classes below can pass it to their base class
// constructor.
O2DPolyCurve RectCurves(const CRect& r)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    return curves;
}

// A square that asks the drawing to stop once it has drawn itself.
class CAbortingSquare : public CPolyCurveDo {
public:
    CAbortingSquare(const CRect& r, COLORREF colour) : CPolyCurveDo(RectCurves(r))
    {
        // A solid fill without an outline leaves one flat colour up to the edge, so a pixel inside
        // has exactly that colour.
        const OrvexGDI::CFillSolid brush(colour, QString());
        const OrvexGDI::CFillNone pen;
        SetBrushFill(&brush, false, false);
        SetPenFill(&pen);
    }
    void DrawToContext(RenderTargetContext* context) override
    {
        // The order matters: the square is complete before the flag is set, so the stop first
        // affects the object after it.
        CPolyCurveDo::DrawToContext(context);
        context->GetAbortFlag()->Set();
    }
};

// The left half of the picture is the clip rectangle. A green square inside it, a red one across its right edge
// and a blue one wholly outside, drawn in that order.
struct ClipScene {
    // Each call gets a new abort flag unless one is passed in, so an aborted pass does not carry
    // over into the next picture.
    CPtr<CLtBitmap> Render(bool clip, const CPtr<AbortFlag>& abort = MakePtr<AbortFlag>())
    {
        CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kPixels, kPixels));
        if (!target)
            return nullptr;
        // Fits the whole scene to the whole bitmap, so positions in Units match pixels: the square
        // from 4 to 12 covers pixel (8, 8).
        target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), Units(0, 0, kPixels, kPixels)));
        CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(CPtr<IRenderTarget>(target.get()), abort);
        {
            // The renderer lives in its own block, so it is gone before the bitmap is handed out.
            CurveClippedRender render(*target, objects, Units(0, 0, 32, 64), clip);
            render.Render(context.get());
        }
        return target->GetBitmap();
    }

    // Tests may replace entries before rendering; the abort test swaps the second one.
    std::vector<CPtr<CBaseDo>> objects{Square(Units(4, 4, 12, 12), RGB(0, 255, 0)),
                                       Square(Units(16, 16, 48, 48), RGB(255, 0, 0)),
                                       Square(Units(40, 52, 60, 60), RGB(0, 0, 255))};
};

// A flat square that is a stencil or a punch.
class CTestStencil : public CPolyCurveDo, public IStencilShape {
public:
    // The kind is the only difference between a stencil and a punch here; both are drawn as the
    // same flat square.
    CTestStencil(const CRect& r, COLORREF colour, int kind) : CPolyCurveDo(RectCurves(r)), m_kind(kind)
    {
        const OrvexGDI::CFillSolid brush(colour, QString());
        const OrvexGDI::CFillNone pen;
        SetBrushFill(&brush, false, false);
        SetPenFill(&pen);
    }
    int GetStencilKind() const override { return m_kind; }
    // The mask outline comes from the shape's own curves, so it covers the same area as the drawn
    // square.
    CPtr<O2DPolyCurve> GetStencilOutline() const override { return GetTransformedCurves(); }

private:
    int m_kind;
};

// Pixels are read as ARGB with opaque alpha on top, while RGB() puts red in the lowest byte. The
// two forms of a colour are therefore not interchangeable: yellow is 0xFFFFFF00 here but
// 0x0000FFFF as a COLORREF.
constexpr std::uint32_t kStencilGreen = 0xFF00FF00u;
constexpr std::uint32_t kStencilYellow = 0xFFFFFF00u;

// A one-page spread the size of the picture; the objects go into its layer in order.
struct StencilScene {
    StencilScene()
    {
        // The spread gets its page and its document before the layers are attached. Add() and
        // Render() both use layer 0, so they rely on this having run.
        spread->InsertPage(0, MakePtr<CPage>(Units(0, 0, kPixels, kPixels)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
    }
    void Add(const CPtr<CBaseDo>& object) { spread->GetLayer(0)->AddObject(object); }
    CPtr<CBaseDo> Stencil(const CRect& r, COLORREF colour, int kind)
    {
        // The returned pointer takes its own hold on the object before the temporary one lets go
        // at the end of the statement.
        return CPtr<CBaseDo>(MakePtr<CTestStencil>(r, colour, kind).get());
    }
    CPtr<CLtBitmap> Render(bool clip)
    {
        CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kPixels, kPixels));
        if (!target)
            return nullptr;
        target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), Units(0, 0, kPixels, kPixels)));
        CPtr<RenderTargetContext> context =
            MakePtr<RenderTargetContext>(CPtr<IRenderTarget>(target.get()), MakePtr<AbortFlag>());
        {
            // Uses the same left-half rectangle as ClipScene, but takes the objects from the
            // layer.
            CurveClippedRender render(*target, spread->GetLayer(0)->GetObjects(), Units(0, 0, 32, 64), clip);
            render.Render(context.get());
        }
        return target->GetBitmap();
    }

    CVantilDoc doc;
    // Members are destroyed in reverse order, so this hold on the spread is released before the
    // document goes.
    CPtr<CSpread> spread = MakePtr<CSpread>();
};

// The view a group is drawn for, in solo mode or not; clipped mode off.
class SoloRenderView : public IClippedModeView {
public:
    explicit SoloRenderView(bool solo) : m_solo(solo) {}
    bool IsClippedMode() const override { return false; }
    CSpread* GetCurrentSpread() const override { return nullptr; }
    CRect GetCurrentPagesRect() const override { return CRect(); }
    int GetRotation() const override { return 0; }
    O2DLtGeneral GetSpreadToScreenTransform() const override { return O2DLtGeneral(); }
    // The only answer that differs between views; the others are fixed, neutral values.
    bool IsSoloModeActive() const override { return m_solo; }

private:
    bool m_solo;
};

} // namespace

TEST(CurveClippedRenderTest, AnIsolatedGroupsStencilMasksTheChildrenAfterIt)
{
    struct Case {
        const char* name;
        bool withView;
        bool solo;
        std::uint32_t insideStencil;
    };
    // The stencil masks only with a view that is in solo mode. In the other two cases the blue
    // square drawn last covers it, so pixel (16, 16) is blue.
    const Case cases[] = {{"solo mode", true, true, kStencilGreen},
                          {"not in solo mode", true, false, kBlue},
                          {"no view", false, false, kBlue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StencilScene scene;
        // Back to front: red over everything, the stencil, then a blue square that would hide the
        // stencil if it were not masked.
        std::vector<CPtr<CBaseDo>> children{Square(Units(0, 0, 64, 64), RGB(255, 0, 0)),
                                            scene.Stencil(Units(8, 8, 24, 24), RGB(0, 255, 0), IStencilShape::Stencil),
                                            Square(Units(4, 4, 60, 60), RGB(0, 0, 255))};
        const CPtr<CGroupDo> group = MakePtr<CGroupDo>(children, CContainerDo::TypePlain);
        scene.Add(CPtr<CBaseDo>(group.get()));

        CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kPixels, kPixels));
        ASSERT_TRUE(target);
        target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), Units(0, 0, kPixels, kPixels)));
        CPtr<CDrawContext> context =
            MakePtr<CDrawContext>(CPtr<IRenderTarget>(target.get()), MakePtr<AbortFlag>(), nullptr);
        // The context receives a plain pointer, so the view has to live until the group is drawn.
        const SoloRenderView view(c.solo);
        if (c.withView)
            context->SetClippedModeView(&view);
        group->DrawToContext(context.get());
        const CPtr<CLtBitmap> picture = target->GetBitmap();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetPixelARGB(16, 16), c.insideStencil);
        // Pixel (40, 40) lies in the blue square but outside the stencil, so it is blue in each
        // case. Pixel (1, 1) lies outside both and keeps the red behind them.
        EXPECT_EQ(picture->GetPixelARGB(40, 40), kBlue);
        EXPECT_EQ(picture->GetPixelARGB(1, 1), kRed);
    }
}

TEST(CurveClippedRenderTest, AStencilMasksWhatComesAfterItAndAPunchMasksNothing)
{
    // Running both ways shows that the stencil's mask holds with the clip rectangle as well as
    // without it.
    for (const bool clip : {false, true}) {
        SCOPED_TRACE(clip ? "clipped mode" : "no clipped mode");
        StencilScene scene;
        scene.Add(Square(Units(0, 0, 64, 64), RGB(255, 0, 0)));
        scene.Add(scene.Stencil(Units(8, 8, 24, 24), RGB(0, 255, 0), IStencilShape::Stencil));
        scene.Add(scene.Stencil(Units(40, 8, 56, 24), RGB(255, 255, 0), IStencilShape::Punch));
        // Drawn after the stencil: shows only outside it.
        scene.Add(Square(Units(4, 4, 60, 60), RGB(0, 0, 255)));
        const CPtr<CLtBitmap> picture = scene.Render(clip);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetPixelARGB(16, 16), kStencilGreen) << "the stencil shows, the later square not";
        // A punch is drawn over like anything else; in clipped mode the later square stops at the rectangle.
        EXPECT_EQ(picture->GetPixelARGB(48, 16), clip ? kStencilYellow : kBlue);
        // Left of x = 32, so the blue square shows here in both modes.
        EXPECT_EQ(picture->GetPixelARGB(30, 40), kBlue);
        EXPECT_EQ(picture->GetPixelARGB(1, 1), kRed);
        ExpectMatchesGolden(*picture, clip ? QStringLiteral("view/stencil-punch-clipped.png")
                                           : QStringLiteral("view/stencil-punch.png"), 2);
    }
}

TEST(CurveClippedRenderTest, AStencilIsDrawnFreeOfEarlierMasksAndStaysUnderThemAfterwards)
{
    StencilScene scene;
    scene.Add(scene.Stencil(Units(8, 8, 32, 32), RGB(0, 255, 0), IStencilShape::Stencil));
    // Overlaps the first stencil: drawn whole, then the first stencil's mask holds again.
    scene.Add(scene.Stencil(Units(20, 20, 44, 44), RGB(255, 255, 0), IStencilShape::Stencil));
    // Covers the whole picture, so anything not blue afterwards was kept by one of the two masks.
    scene.Add(Square(Units(0, 0, 64, 64), RGB(0, 0, 255)));
    const CPtr<CLtBitmap> picture = scene.Render(false);
    ASSERT_TRUE(picture);
    // Only the first stencil, from 8 to 32, covers this pixel. Green here means its mask was back
    // in force for the blue square after the second stencil had been drawn.
    EXPECT_EQ(picture->GetPixelARGB(12, 12), kStencilGreen);
    EXPECT_EQ(picture->GetPixelARGB(26, 26), kStencilYellow) << "the second stencil is drawn over the first";
    // Only the second stencil, from 20 to 44, covers this pixel, so it masks the blue square as
    // well.
    EXPECT_EQ(picture->GetPixelARGB(40, 40), kStencilYellow);
    EXPECT_EQ(picture->GetPixelARGB(50, 10), kBlue);
    ExpectMatchesGolden(*picture, QStringLiteral("view/stencil-overlapping.png"), 2);
}

TEST(CurveClippedRenderTest, OnlyObjectsTheRectangleCutsAreClipped)
{
    for (const bool clip : {true, false}) {
        SCOPED_TRACE(clip ? "clip flag on" : "clip flag off");
        ClipScene scene;
        const CPtr<CLtBitmap> picture = scene.Render(clip);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetPixelARGB(8, 8), kGreen);
        EXPECT_EQ(picture->GetPixelARGB(24, 32), kRed) << "inside the rectangle the cut square shows";
        // The red square reaches x = 48 but the rectangle ends at 32. With the clip on, nothing is
        // drawn at x = 40 and the pixel stays 0; with it off, the square is drawn whole.
        EXPECT_EQ(picture->GetPixelARGB(40, 32), clip ? 0u : kRed);
        // Drawn after the cut square: its clip was popped again, and a square wholly outside is not clipped.
        EXPECT_EQ(picture->GetPixelARGB(50, 56), kBlue);
    }
}

TEST(CurveClippedRenderTest, APassStopsOnceTheDrawingIsAborted)
{
    ClipScene before;
    CPtr<AbortFlag> aborted = MakePtr<AbortFlag>();
    // Set before the pass begins, so not even the first square may appear, though a bitmap still
    // comes back.
    aborted->Set();
    const CPtr<CLtBitmap> nothing = before.Render(true, aborted);
    ASSERT_TRUE(nothing);
    EXPECT_EQ(nothing->GetPixelARGB(8, 8), 0u);

    ClipScene during;
    // Takes the place of the red square with the same size and colour, so the picture differs only
    // by what the abort leaves out.
    during.objects[1] = CPtr<CBaseDo>(MakePtr<CAbortingSquare>(Units(16, 16, 48, 48), RGB(255, 0, 0)));
    const CPtr<CLtBitmap> picture = during.Render(true);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetPixelARGB(8, 8), kGreen);
    EXPECT_EQ(picture->GetPixelARGB(24, 32), kRed) << "the object that aborts is drawn";
    EXPECT_EQ(picture->GetPixelARGB(50, 56), 0u) << "nothing after it";
}
