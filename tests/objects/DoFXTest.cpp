// The layer-effect holder: its effect set's life, scaling and bounds, and drawing through the effect raster
// with the view's cache.
#include "BaseDoTestObjects.h"
#include "PictureTestSupport.h"
#include "support/VerifyRecorder.h"

#include "document/Preferences.h"
#include "objects/DoFX.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCInterpolater.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/ScreenDrawing.h"
#include "platform/gdi/ScreenDrawingClient.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/raster/LayerEffects.h"
#include "render/ClippedModeView.h"
#include "render/DrawContext.h"

#include "platform/kernel/MemoryManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A view as the effect cache sees it: it only needs to be there.
class CEffectTestView : public IClippedModeView {
public:
    bool IsClippedMode() const override { return false; }
    CSpread* GetCurrentSpread() const override { return nullptr; }
    CRect GetCurrentPagesRect() const override { return CRect(); }
    int GetRotation() const override { return 0; }
    O2DLtGeneral GetSpreadToScreenTransform() const override { return {}; }
};

// A render target of size pixels showing document units at `scale` pixels per unit, moved by (dx, dy) pixels.
struct EffectScreen {
    CPtr<OrvexGDI::BitmapRenderTarget> target;
    CPtr<CDrawContext> context;
    CEffectTestView view;

    EffectScreen(const CSize& size, double scale, double dx = 0, double dy = 0, bool forView = true)
    {
        target = OrvexGDI::BitmapRenderTarget::Create(size, 0, true, true);
        target->SetViewTransform(O2DLtGeneral(scale, 0, dx, 0, scale, dy));
        context = MakePtr<CDrawContext>(target, MakePtr<AbortFlag>(), nullptr);
        if (forView)
            context->SetClippedModeView(&view);
    }
    void Draw(CBaseDo& object) { object.DrawToContext(context.get()); }
    std::uint32_t Pixel(int x, int y) const { return target->GetBitmap()->GetPixelARGB(x, y); }
};

// Effects show only while the view-quality preference lets them.
class DoFXDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_kept = CPreferences::Instance()->GetDrawFilterEffects();
        CPreferences::Instance()->SetDrawFilterEffects(true);
    }
    void TearDown() override { CPreferences::Instance()->SetDrawFilterEffects(m_kept); }

private:
    bool m_kept = false;
};

// A red square of side units at the origin with one effect on.
CPtr<CTestRectDo> SquareWith(LONG side, LayerEffectKind kind)
{
    CPtr<CTestRectDo> object = MakePtr<CTestRectDo>(CRect(0, 0, side, side));
    CLayerEffect* effect = object->GetEffects().GetEffect(int(kind));
    effect->SetEnabled(true);
    // A glow of 3 pixels at 100 units to the pixel, so that its reach stays small on the test screens.
    if (auto* glow = dynamic_cast<CBlurredAlphaEffect*>(effect); glow && kind == LayerEffectKind::InnerGlow)
        glow->SetRadius(300);
    object->InvalidateCachedGeometry();
    return object;
}

TEST(DoFX, TheSetIsMadeOnFirstUseInItsStartingState)
{
    CPtr<CTestRectDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 1000, 1000));
    EXPECT_FALSE(object->GetEffects().HasEffectSet());
    EXPECT_FALSE(object->GetEffects().IsEffectEnabled(0));
    EXPECT_FALSE(object->GetEffects().GetDropShadow());
    CLayerEffects* set = object->GetLayerEffects();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetCacheMode(), 3);
    EXPECT_FALSE(set->IsAnyEnabled());
    // The library's pixel lengths become document units, 750 to the pixel.
    EXPECT_DOUBLE_EQ(dynamic_cast<CDropShadowEffect*>(set->GetEffect(0))->GetRadius(), 6000.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<CStrokeEffect*>(set->GetEffect(8))->GetWidth(), 2250.0);
    EXPECT_TRUE(object->GetEffects().GetEffectsBounds(CRect(0, 0, 100, 100)).IsRectNull())
        << "no enabled effect covers nothing, set or no set";
}

TEST(DoFX, ScalingFollowsTheObjectOnlyWhenTheMeanScaleChangesAndTheFlagSaysSo)
{
    struct Case {
        const char* name;
        O2DLtGeneral transform;
        bool scaleWithObject;
        double radius;
    };
    const Case cases[] = {
        {"uniform scale by 2", O2DLtGeneral(2, 0, 0, 0, 2, 0), true, 12000.0},
        {"rotation", O2DLtRotate(3000), true, 6000.0},
        {"mirror", O2DLtGeneral(-1, 0, 0, 0, 1, 0), true, 6000.0},
        {"scale by 2, effects keep their size", O2DLtGeneral(2, 0, 0, 0, 2, 0), false, 6000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CTestRectDo> object = SquareWith(1000, LayerEffectKind::DropShadow);
        object->GetEffects().SetScaleWithObject(c.scaleWithObject);
        object->Transform(c.transform);
        EXPECT_DOUBLE_EQ(object->GetEffects().GetDropShadow()->GetRadius(), c.radius);
    }
}

TEST(DoFX, EffectsWidenTheRenderBoundsFromTheBottomLeftCorner)
{
    CPtr<CTestRectDo> object = SquareWith(72000, LayerEffectKind::OuterGlow);
    // The glow reaches 10 pixels, 7500 units, on every side.
    EXPECT_EQ(object->GetRenderBounds(), CRect(-7500, -7500, 79500, 79500));
    EXPECT_EQ(object->GetBounds(), CRect(0, 0, 72000, 72000));
    object->GetEffects().GetEffect(int(LayerEffectKind::OuterGlow))->SetEnabled(false);
    object->InvalidateCachedGeometry();
    EXPECT_EQ(object->GetRenderBounds(), CRect(0, 0, 72000, 72000));
}

TEST(DoFX, MakeDropShadowCopiesAnEnabledShadowElseMakesTheStandardOne)
{
    const O2DLtGeneral placed(1, 0, 300, 0, 1, 600);
    CPtr<CTestRectDo> plain = MakePtr<CTestRectDo>(CRect(0, 0, 1000, 1000));
    std::unique_ptr<CDropShadowEffect> made = plain->GetEffects().MakeDropShadow(placed);
    EXPECT_TRUE(made->IsEnabled());
    EXPECT_DOUBLE_EQ(made->GetRadius(), 6000.0);
    EXPECT_EQ(made->GetOpacity(), 127);
    EXPECT_EQ(made->GetTransform(), placed);

    CPtr<CTestRectDo> shadowed = SquareWith(1000, LayerEffectKind::DropShadow);
    auto* own = dynamic_cast<CDropShadowEffect*>(shadowed->GetEffects().GetEffect(0));
    own->SetRadius(900);
    own->SetColour(0x00FF00);
    made = shadowed->GetEffects().MakeDropShadow(placed);
    EXPECT_DOUBLE_EQ(made->GetRadius(), 900.0);
    EXPECT_EQ(made->GetColour(), COLORREF(0x00FF00));
    EXPECT_EQ(made->GetTransform(), placed);
    EXPECT_NE(own->GetTransform(), placed) << "the object's own shadow is untouched";

    // Handed to the object, it turns the shadow on.
    plain->SetLayerEffect(*plain->GetEffects().MakeDropShadow(placed));
    EXPECT_TRUE(plain->HasLayerEffects());
    EXPECT_TRUE(plain->GetEffects().GetDropShadow());
}

TEST(DoFX, TweeningAgainstAnObjectWithoutEffectsGivesItAStartingSet)
{
    CPtr<CTestRectDo> with = SquareWith(1000, LayerEffectKind::OuterGlow);
    CPtr<CTestRectDo> without = MakePtr<CTestRectDo>(CRect(0, 0, 1000, 1000));
    std::unique_ptr<CDoFX> tween = without->GetEffects().MakeTween(with->GetEffects(), OCInterpolater(0.5));
    EXPECT_TRUE(without->GetEffects().HasEffectSet());
    EXPECT_FALSE(without->GetEffects().HasEnabledEffects());
    ASSERT_TRUE(tween->HasEffectSet());
    EXPECT_EQ(tween->GetLayerEffects()->GetEffect(2)->GetOpacity(), 191);
    EXPECT_FALSE(tween->GetOwner());

    CPtr<CTestRectDo> neither = MakePtr<CTestRectDo>(CRect(0, 0, 1000, 1000));
    CPtr<CTestRectDo> other = MakePtr<CTestRectDo>(CRect(0, 0, 1000, 1000));
    EXPECT_FALSE(neither->GetEffects().MakeTween(other->GetEffects(), OCInterpolater(0.5))->HasEffectSet());
}

TEST(DoFX, ResolutionHalvesUntilTheInputFitsTheLargestSide)
{
    struct Case {
        LONG width;
        LONG height;
        double factor;
    };
    const Case cases[] = {{3999, 10, 1.0}, {4000, 4000, 1.0}, {4001, 10, 0.5},  {10, 4001, 0.5},
                          {8001, 10, 0.5}, {8002, 10, 0.25}, {10000, 10, 0.25}, {0, 0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_DOUBLE_EQ(CDoFX::GetResolutionFactor(CRect(0, 0, c.width, c.height), 4000), c.factor);
    }
}

TEST_F(DoFXDrawing, ADropShadowDrawsUnderTheObject)
{
    // At 100 units to the pixel: a 40-pixel square at (10, 10) whose shadow, blurred by 3 pixels, lies 6 pixels
    // down and to the right.
    CPtr<CTestRectDo> object = SquareWith(4000, LayerEffectKind::DropShadow);
    auto* shadow = dynamic_cast<CDropShadowEffect*>(object->GetEffects().GetEffect(0));
    shadow->SetRadius(300);
    shadow->SetDistance(600);
    object->Transform(O2DLtGeneral(1, 0, 1000, 0, 1, 1000));
    EffectScreen screen(CSize(80, 80), 0.01);
    screen.Draw(*object);
    EXPECT_EQ(screen.Pixel(30, 30), 0xFFFF0000u) << "the object itself, on top";
    const std::uint32_t below = screen.Pixel(52, 52);
    EXPECT_GT(below >> 24, 20u) << "a shadow beyond the object's bottom-right corner";
    EXPECT_LT((below >> 16) & 0xFF, 20u);
    EXPECT_EQ(screen.Pixel(7, 7) >> 24, 0u) << "nothing above-left";
}

TEST_F(DoFXDrawing, WithThePreferenceOffTheObjectDrawsWithoutEffects)
{
    CPreferences::Instance()->SetDrawFilterEffects(false);
    // Outer and inner effects alike: the object still shows, plainly.
    for (LayerEffectKind kind : {LayerEffectKind::DropShadow, LayerEffectKind::BevelEmboss,
                                 LayerEffectKind::InnerShadow, LayerEffectKind::ColourFill}) {
        SCOPED_TRACE(int(kind));
        CPtr<CTestRectDo> object = SquareWith(4000, kind);
        for (bool forView : {true, false}) {
            EffectScreen screen(CSize(80, 80), 0.01, 0, 0, forView);
            screen.Draw(*object);
            EXPECT_EQ(screen.Pixel(20, 20), 0xFFFF0000u) << forView;
            EXPECT_EQ(screen.Pixel(44, 44) >> 24, 0u) << "no shadow";
        }
        EXPECT_EQ(object->GetEffects().GetRastersMade(), 0);
    }
}

TEST_F(DoFXDrawing, TheViewCacheKeepsRastersOfObjectsAtLeast64PixelsAcross)
{
    struct Case {
        LONG side;   // document units at 100 to the pixel
        bool kept;
        int rastersAfterTwoDraws;
    };
    // An inner glow keeps the render bounds on the object, so the sides are exact.
    const Case cases[] = {{6300, false, 2}, {6400, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CPtr<CTestRectDo> object = SquareWith(c.side, LayerEffectKind::InnerGlow);
        EffectScreen screen(CSize(100, 100), 0.01);
        screen.Draw(*object);
        EXPECT_EQ(object->GetEffects().HasCachedBitmap(), c.kept);
        EXPECT_EQ(object->GetEffects().CanDispose(), c.kept);
        screen.Draw(*object);
        EXPECT_EQ(object->GetEffects().GetRastersMade(), c.rastersAfterTwoDraws);
        EXPECT_EQ(screen.Pixel(c.side / 200, c.side / 200) & 0xFFFF0000u, 0xFFFF0000u) << "the object shows";
    }
}

TEST_F(DoFXDrawing, ZoomAndScrollDecideWhetherTheCachedRasterServes)
{
    struct Case {
        const char* name;
        double scale;
        double dx;
        bool rebuilt;
    };
    // 6420 units is 64.2 pixels, so a third of a pixel's scroll keeps the device bounds' size.
    const Case cases[] = {
        {"same place", 0.01, 0.0, false},
        {"scrolled by a third of a pixel", 0.01, 0.3, false},
        {"scrolled so that more shows", 0.01, -30.0, true},
        {"zoomed", 0.012, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CTestRectDo> object = SquareWith(6420, LayerEffectKind::InnerGlow);
        object->Transform(O2DLtGeneral(1, 0, 6000, 0, 1, 0));
        EffectScreen first(CSize(100, 100), 0.01);
        first.Draw(*object);
        ASSERT_EQ(object->GetEffects().GetRastersMade(), 1);
        EffectScreen second(CSize(100, 100), c.scale, c.dx);
        second.Draw(*object);
        EXPECT_EQ(object->GetEffects().GetRastersMade(), c.rebuilt ? 2 : 1);
    }
}

TEST_F(DoFXDrawing, AHugeObjectIsRasterisedBelowDeviceResolution)
{
    // 10,000 pixels wide at this zoom: two halvings bring the input under 4000 pixels.
    CPtr<CTestRectDo> object = SquareWith(1000000, LayerEffectKind::InnerGlow);
    EffectScreen screen(CSize(200, 100), 0.01);
    screen.Draw(*object);
    ASSERT_TRUE(object->GetEffects().HasCachedBitmap());
    // The visible 200 x 100 pixels (and the glow's reach) at a quarter of the resolution.
    EXPECT_GT(object->GetEffects().MeasureCache(), 0u);
    EXPECT_LE(object->GetEffects().MeasureCache(), std::size_t(60 * 35 * 4));
}

TEST_F(DoFXDrawing, OffTheViewRastersAreNeverCachedAndChangesEmptyTheCache)
{
    CPtr<CTestRectDo> object = SquareWith(6400, LayerEffectKind::InnerGlow);
    EffectScreen exported(CSize(100, 100), 0.01, 0, 0, false);
    exported.Draw(*object);
    EXPECT_FALSE(object->GetEffects().HasCachedBitmap());
    EXPECT_EQ(exported.Pixel(32, 32) & 0xFFFF0000u, 0xFFFF0000u);

    EffectScreen screen(CSize(100, 100), 0.01);
    screen.Draw(*object);
    ASSERT_TRUE(object->GetEffects().HasCachedBitmap());
    object->GetEffects().Dispose();
    EXPECT_FALSE(object->GetEffects().HasCachedBitmap());
    EXPECT_EQ(object->GetEffects().MeasureCache(), 0u);

    screen.Draw(*object);
    ASSERT_TRUE(object->GetEffects().HasCachedBitmap());
    object->Transform(O2DLtGeneral(2, 0, 0, 0, 2, 0));
    EXPECT_FALSE(object->GetEffects().HasCachedBitmap()) << "a change of geometry";
}

TEST_F(DoFXDrawing, TheMemoryManagerEmptiesCachedRastersItIsShortOfMemoryFor)
{
    Kernel::MemoryManager& manager = Kernel::MemoryManager::GetInstance();
    const long long budget = manager.GetBudget();
    CPtr<CTestRectDo> object = SquareWith(6400, LayerEffectKind::InnerGlow);
    EffectScreen screen(CSize(100, 100), 0.01);
    screen.Draw(*object);
    ASSERT_TRUE(object->GetEffects().HasCachedBitmap());
    screen.Draw(*object);
    EXPECT_EQ(object->GetEffects().GetCacheHits(), 1) << "the repaint came from the cache";
    // Within budget the raster stays; with no memory to spare the manager takes it back.
    manager.ManageMemory();
    EXPECT_TRUE(object->GetEffects().HasCachedBitmap());
    manager.SetBudget(1);
    manager.ManageMemory();
    manager.SetBudget(budget);
    EXPECT_FALSE(object->GetEffects().HasCachedBitmap());
    screen.Draw(*object);
    EXPECT_EQ(object->GetEffects().GetRastersMade(), 2);
    // An object that goes leaves the manager nothing to call.
    object = nullptr;
    manager.SetBudget(1);
    manager.ManageMemory();
    manager.SetBudget(budget);
}

} // namespace

// Draws one object through the screen engine in tiles, for the view.
class CEffectTileClient : public OrvexGDI::ScreenDrawingClient {
public:
    CEffectTileClient(CBaseDo& object, CEffectTestView& view) : m_object(object), m_view(view) {}
    void RenderBackground(const CPtr<OrvexGDI::IRenderTarget>&, const CPtr<AbortFlag>&) override {}
    void RenderForeground(const CPtr<OrvexGDI::IRenderTarget>& target, const CPtr<AbortFlag>& abort) override
    {
        CPtr<CDrawContext> context = MakePtr<CDrawContext>(target, abort, nullptr);
        context->SetClippedModeView(&m_view);
        m_object.DrawToContext(context.get());
    }

private:
    CBaseDo& m_object;
    CEffectTestView& m_view;
};

TEST_F(DoFXDrawing, AnObjectAcrossScreenTilesMakesOneRasterThatEveryTileDrawsFrom)
{
    // An 80-pixel square at (10, 10) on a 100 x 100 window drawn in 50-pixel tiles: it reaches all four.
    CPtr<CTestRectDo> object = SquareWith(8000, LayerEffectKind::InnerGlow);
    object->Transform(O2DLtGeneral(1, 0, 1000, 0, 1, 1000));
    CEffectTestView view;
    CEffectTileClient client(*object, view);
    OrvexGDI::ScreenDrawing engine;
    engine.SetClient(&client);
    engine.SetThreadMode(1);
    engine.SetWantTiledRendering(true, 50);
    ASSERT_TRUE(engine.Create(CSize(100, 100)));
    engine.SetViewTransform(O2DLtGeneral(0.01, 0, 0, 0, 0.01, 0));
    engine.AddInvalidDocRect(CRect(0, 0, 100, 100));
    ASSERT_TRUE(engine.DrawInvalidRegion());
    EXPECT_EQ(object->GetEffects().GetRastersMade(), 1);
    EXPECT_EQ(object->GetEffects().GetCacheHits(), 3) << "the other three tiles";

    CPtr<CLtBitmap> picture;
    ASSERT_TRUE(engine.CopyToBitmap(picture, nullptr));
    for (const auto& [x, y] : {std::pair{30, 30}, {70, 30}, {30, 70}, {70, 70}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(picture->GetPixelARGB(x, y) & 0xFFFF0000u, 0xFFFF0000u) << "the object shows in every tile";
    }
    EXPECT_EQ(picture->GetPixelARGB(5, 5) >> 24, 0u);

    // Redrawing one tile is served from the cache.
    engine.AddInvalidDocRect(CRect(50, 50, 100, 100));
    ASSERT_TRUE(engine.DrawInvalidRegion());
    EXPECT_EQ(object->GetEffects().GetRastersMade(), 1);
    EXPECT_EQ(object->GetEffects().GetCacheHits(), 4);
}

TEST_F(DoFXDrawing, AWideLinesShadowReachesPastThePathAsFarAsItsRoundEnds)
{
    // At 100 units to the pixel: a flat path from (20, 40) to (50, 40) drawn 20 pixels wide with round ends,
    // its shadow lying 6 pixels down and to the right. The shadow has the line's whole shape: round ends past
    // the path's ends and sides 10 pixels off it, on the screen and in an export alike.
    for (const bool forView : {true, false}) {
        SCOPED_TRACE(forView ? "on screen" : "exported");
        O2DCurve path;
        path.StartCurve(CPoint(2000, 4000));
        path.AddLine(CPoint(5000, 4000));
        path.EndCurve();
        CPtr<CPolyCurveDo> line = MakePtr<CPolyCurveDo>(path);
        CLineStyleSolid wide(2000);
        wide.SetCap(CLineStyle::CapRound);
        line->ApplyLineStyle(&wide);
        const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QString());
        line->SetPenFill(&black);
        line->InvalidateCachedGeometry();
        std::unique_ptr<CDropShadowEffect> shadow = line->GetEffects().MakeDropShadow(O2DLtGeneral());
        shadow->SetRadius(100);
        shadow->SetDistance(600);
        line->SetLayerEffect(*shadow);
        EffectScreen screen(CSize(80, 80), 0.01, 0, 0, forView);
        screen.Draw(*line);
        EXPECT_GT(screen.Pixel(12, 40) >> 24, 200u) << "the line's own round end";
        EXPECT_GT(screen.Pixel(63, 46) >> 24, 20u) << "the shadow's round end, past the line's";
        EXPECT_GT(screen.Pixel(36, 54) >> 24, 20u) << "the shadow's side, below the line's";
        EXPECT_EQ(screen.Pixel(36, 62) >> 24, 0u) << "and no further";
    }
}

TEST_F(DoFXDrawing, APictureAwayFromTheOriginCastsItsShadowWhereItLies)
{
    // A picture keeps its box in its own coordinates; its effects still follow it on the page: a 40-pixel
    // blue photo at (40, 40) with a shadow 4 pixels down and to the right.
    CPtr<CNewBitmapDo> picture = PictureTest::SolidPicture(20, 20, RGB(0, 0, 255));
    picture->FitToRect(CRect(20000, 20000, 40000, 40000));
    std::unique_ptr<CDropShadowEffect> shadow = picture->GetEffects().MakeDropShadow(O2DLtGeneral());
    shadow->SetRadius(500);
    shadow->SetDistance(2000);
    picture->SetLayerEffect(*shadow);
    VerifyRecorder checks;
    EffectScreen screen(CSize(100, 100), 0.002);
    screen.Draw(*picture);
    EXPECT_EQ(checks.Count(), 0);
    EXPECT_EQ(picture->GetEffects().GetRastersMade(), 1);
    EXPECT_EQ(screen.Pixel(60, 60), 0xFF0000FFu) << "the photo on top";
    EXPECT_GT(screen.Pixel(81, 81) >> 24, 20u) << "its shadow beyond the bottom-right corner";
    EXPECT_EQ(screen.Pixel(36, 36) >> 24, 0u) << "nothing above-left";
}

namespace {

// A text object that notes, each time its text is drawn on its own, whether glyphs were to be drawn.
class CTextPassProbeDo : public CTestRectDo {
public:
    using CTestRectDo::CTestRectDo;
    bool IsTextObject() const override { return true; }
    void RenderTextPlain(RenderTargetContext* context) override
    {
        const auto* options = dynamic_cast<const CBaseDrawContext*>(context);
        m_textPasses.push_back(options ? options->IsTextDrawn() : true);
    }
    std::vector<bool> m_textPasses;   // one entry per pass: true when glyphs were drawn
};

} // namespace

TEST_F(DoFXDrawing, TextTheEffectsApplyToIsNotDrawnAgainOverTheirRaster)
{
    struct Case {
        const char* name;
        std::optional<LayerEffectKind> effect;
        bool applyToText;
        std::vector<bool> passes;   // each text pass in order: whether glyphs were drawn
    };
    const Case cases[] = {
        // The object's raster holds the text; over the effect raster only underlines and leaders are drawn.
        {"feather on the text", LayerEffectKind::Feather, true, {true, false}},
        // The text stays out of the raster and is drawn plainly over it.
        {"feather beside the text", LayerEffectKind::Feather, false, {true}},
        // A shadow does not draw the object itself: the object and its text follow as usual.
        {"shadow of the text", LayerEffectKind::DropShadow, true, {true, true}},
        {"no effects", std::nullopt, true, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CTextPassProbeDo> object = MakePtr<CTextPassProbeDo>(CRect(0, 0, 4000, 4000));
        if (c.effect)
            object->GetEffects().GetEffect(int(*c.effect))->SetEnabled(true);
        object->GetEffects().SetApplyToText(c.applyToText);
        object->InvalidateCachedGeometry();
        EffectScreen screen(CSize(80, 80), 0.01);
        screen.Draw(*object);
        EXPECT_EQ(object->m_textPasses, c.passes);
        EXPECT_TRUE(screen.context->IsTextDrawn()) << "the option is restored after the pass";
    }
}
