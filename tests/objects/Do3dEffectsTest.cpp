// The 3-D effect attribute: its states, copies, tweens, file forms, and a filled object drawn as a solid.
#include "FilledDoTestSupport.h"
#include "objects/Do3dEffects.h"
#include "objects/Do3dGroupEffects.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DOutline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace FilledTest;
using OrvexGDI::CBitmapRC;
using OrvexGDI::CFillSolid;

namespace {

// The angles go in as degrees, while GetRotation gives radians, so the tween test converts before
// comparing. The depth is the same 4000 for each caller.
O3dApplet::Parameters Do3dTurned(double x, double y)
{
    O3dApplet::Parameters p;
    p.extrusion = 4000;
    p.SetRotation({x, y, 0}, true);
    return p;
}

// The effect comes back with fill, outline and parameters set but still switched off; a test that
// wants a solid has to call SetActive itself.
CDo3dEffects Do3dSquareEffect(const O3dApplet::Parameters& p)
{
    CDo3dEffects effect;
    O2DOutline outline;
    outline.AddRect(CRect(0, 0, 10000, 10000));
    const CFillSolid red(RGB(220, 0, 0), QString());
    effect.SetFill(&red);
    effect.SetOutline(outline, CRect(0, 0, 10000, 10000));
    effect.SetParameterSet(p);
    return effect;
}

} // namespace

TEST(Do3dEffects, StatesOffShownAndHidden)
{
    CDo3dEffects effect = Do3dSquareEffect(Do3dTurned(20, 30));
    // These odd values make it possible to see that a call returning false leaves the caller's box
    // untouched.
    CRect box(1, 2, 3, 4);
    EXPECT_FALSE(effect.GetEffectBounds(box)) << "a new effect is off";
    EXPECT_EQ(box, CRect(1, 2, 3, 4));
    CBitmapRC rc;
    // The bitmap shows 20000 units on 40 pixels, or 500 units a pixel, so the flat square covers
    // pixels 10 to 30 and leaves room for the turned solid.
    ASSERT_TRUE(rc.Create(CSize(40, 40), 32, CRect(-5000, -5000, 15000, 15000)));
    EXPECT_FALSE(effect.DrawEffect(&rc));
    effect.SetMode(1);
    EXPECT_EQ(effect.GetMode(), 0) << "an effect that is off has no mode to change";

    effect.SetActive(true);
    ASSERT_TRUE(effect.GetEffectBounds(box));
    EXPECT_GT(box.Width(), 10000) << "the turned solid reaches past the flat square";
    EXPECT_TRUE(effect.DrawEffect(&rc));

    // Mode 1 hides an effect without switching it off: setting the mode back to 0 below is enough
    // to bring the bounds back, with no second SetActive.
    effect.SetMode(1);
    EXPECT_FALSE(effect.GetEffectBounds(box)) << "hidden";
    EXPECT_FALSE(effect.DrawEffect(&rc));
    effect.SetMode(0);
    EXPECT_TRUE(effect.GetEffectBounds(box));

    effect.SetActive(false);
    EXPECT_FALSE(effect.GetEffectBounds(box));
}

TEST(Do3dEffects, CopyOfAnEffectThatIsOnDrawsOnItsOwn)
{
    CDo3dEffects source = Do3dSquareEffect(Do3dTurned(20, 30));
    source.SetActive(true);
    CDo3dEffects copy(source);
    EXPECT_TRUE(copy.IsEnabled());
    EXPECT_TRUE(copy.GetParameterSet() == source.GetParameterSet());
    CRect a, b;
    ASSERT_TRUE(source.GetEffectBounds(a));
    // The source is switched off before the copy is asked for its bounds. If the two shared a
    // renderer, the copy would lose it here.
    source.SetActive(false);
    ASSERT_TRUE(copy.GetEffectBounds(b)) << "the copy keeps a renderer of its own";
    EXPECT_EQ(a, b);
}

TEST(Do3dEffects, TweenRunsFromTheNeutralSetWhereOneSideIsOff)
{
    CDo3dEffects off;
    CDo3dEffects other;
    EXPECT_FALSE(off.MakeTween(other, 0.5)->IsEnabled()) << "both off";

    other.SetParameterSet(Do3dTurned(40, 60));
    other.SetActive(true);
    // The side that is off counts as no depth and no turn, whatever its own parameters are.
    // Halfway to 4000 and 60 degrees gives 2000 and 30 degrees.
    const auto tween = off.MakeTween(other, 0.5);
    ASSERT_TRUE(tween->IsEnabled());
    EXPECT_TRUE(dynamic_cast<CDo3dEffects*>(tween.get())) << "the tween is of the same kind";
    EXPECT_EQ(tween->GetParameterSet().extrusion, 2000);
    EXPECT_NEAR(tween->GetParameterSet().GetRotation().y * 180 / 3.14159265358979, 30, 1e-6);
}

TEST(Do3dEffects, FileFormsReadAndWrite)
{
    struct Case {
        const char* name;
        std::function<void(IClassProperty*)> write;
        bool on;
        int extrusion;
    };
    // The current form keeps Active on the node and the numbers under Params; the earlier form has
    // Enabled and Extrusion directly on the node. In both, a missing switch means on, so the
    // malformed case is on too. Its expected depth is taken from a default parameter set, so a
    // change of default doesn't break the test.
    const Case cases[] = {
        {"no Active is on",
         [](IClassProperty* n) { n->PutChild("Params")->PutValue("Extrusion", CVariant(qint32(1234))); }, true, 1234},
        {"Active false",
         [](IClassProperty* n) {
             n->PutValue("Active", CVariant(false));
             n->PutChild("Params")->PutValue("Extrusion", CVariant(qint32(99)));
         },
         false, 99},
        {"earlier form", [](IClassProperty* n) { n->PutValue("Extrusion", CVariant(qint32(777))); }, true, 777},
        {"earlier form switched off",
         [](IClassProperty* n) {
             n->PutValue("Enabled", CVariant(false));
             n->PutValue("Extrusion", CVariant(qint32(55)));
         },
         false, 55},
        {"malformed block reads as defaults",
         [](IClassProperty* n) { n->PutChild("Params")->PutValue("Extrusion", CVariant("deep")); }, true,
         O3dApplet::Parameters().extrusion},
    };
    for (const Case& c : cases) {
        // Each case gets a new tree and effect, so no value from one case can stand in for a value
        // missing in the next.
        Tree tree;
        c.write(tree.node);
        CDo3dEffects effect;
        effect.ReadFrom(tree.node);
        EXPECT_EQ(effect.IsEnabled(), c.on) << c.name;
        EXPECT_EQ(effect.GetParameterSet().extrusion, c.extrusion) << c.name;
    }

    CDo3dEffects on = Do3dSquareEffect(Do3dTurned(10, 10));
    on.SetActive(true);
    Tree terse(false);
    on.WriteTo(terse.node);
    EXPECT_FALSE(terse.Has("Active")) << "an effect that is on writes only its parameters";
    EXPECT_TRUE(terse.Has("Params"));
    Tree full(true);
    on.WriteTo(full.node);
    EXPECT_TRUE(full.Has("Active"));
    CDo3dEffects back;
    // The terse tree has no Active entry, so this shows that leaving it out loses nothing: absence
    // is read back as on.
    back.ReadFrom(terse.node);
    EXPECT_TRUE(back.IsEnabled());
    EXPECT_TRUE(back.GetParameterSet() == on.GetParameterSet());
}

TEST(Do3dEffects, FilledObjectSavesItsSolidAndDrawsIt)
{
    CPtr<CPolyCurveDo> shape = Curve(Rect(CRect(0, 0, 10000, 10000)));
    const CFillSolid red(RGB(220, 0, 0), QString());
    shape->SetBrushFill(&red, false, false);
    // The flat bounds have to be taken before the effect is enabled, because the same call then
    // returns those of the solid.
    const CRect flat = shape->GetRenderBounds();
    shape->Get3dEffects()->SetParameterSet(Do3dTurned(20, 30));
    shape->Set3dEffectsEnabled(true);
    const CRect solid = shape->GetRenderBounds();
    EXPECT_TRUE(solid.Width() > flat.Width() && solid.Height() > flat.Height());

    Tree tree;
    tree.Write(*shape);
    CPtr<CPolyCurveDo> back = tree.Read();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Has3dEffects());
    EXPECT_TRUE(back->Get3dEffects()->GetParameterSet() == shape->Get3dEffects()->GetParameterSet());
    EXPECT_EQ(back->GetRenderBounds(), solid);

    // Drawn: the walls show where the flat square would leave the page empty.
    CBitmapRC rc;
    // Here 20000 units span 100 pixels, or 200 units a pixel. The square from 0 to 10000 starts
    // 5000 units in, at pixel 25, and ends at pixel 75; pixel 50 is its centre.
    ASSERT_TRUE(rc.Create(CSize(100, 100), 32, CRect(-5000, -5000, 15000, 15000)));
    rc.Clear(RGB(255, 255, 255), 255);
    back->Draw(&rc);
    const Argb centre = Split(rc.GetBitmap()->GetPixelARGB(50, 50));
    // The limits are loose because shading may move the colour away from the fill's exact 220, 0,
    // 0; it only has to be clearly red.
    EXPECT_GT(centre.r, 100);
    EXPECT_LT(centre.g, 80);
    // The walls paint where the flat square (pixels 25 to 75) leaves the page empty.
    int outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const Argb p = Split(rc.GetBitmap()->GetPixelARGB(x, y));
            // The square is widened by one pixel on each side, to 24 through 76, so a blended edge
            // isn't counted as a wall.
            const bool inSquare = x >= 24 && x <= 76 && y >= 24 && y <= 76;
            outside += !inSquare && !(p.r == 255 && p.g == 255 && p.b == 255) ? 1 : 0;
        }
    EXPECT_GT(outside, 50);
}

TEST(Do3dEffects, RendererIsReplacedOnlyBetweenDraws)
{
    // Drawing on one thread while another switches, copies and changes the effect never meets a renderer
    // that is being replaced.
    CDo3dEffects effect = Do3dSquareEffect(Do3dTurned(20, 30));
    effect.SetActive(true);
    std::atomic<bool> stop{false};
    std::atomic<int> draws{0};
    // The bitmap belongs to the drawing thread alone. The effect is what both threads use at the
    // same time, with the two atomics carrying the stop signal and the draw count.
    std::thread drawer([&] {
        CBitmapRC rc;
        rc.Create(CSize(30, 30), 32, CRect(-5000, -5000, 15000, 15000));
        while (!stop.load()) {
            effect.DrawEffect(&rc);
            ++draws;
        }
    });
    const CDo3dEffects other = Do3dSquareEffect(Do3dTurned(-20, 10));
    // At least 200 rounds are run, and more if fewer than five draws have finished by then, so a
    // thread that starts late still overlaps with the changes.
    for (int i = 0; i < 200 || draws.load() < 5; ++i) {
        // The effect is switched off in rounds 0, 3, 6 and so on, then overwritten by one that was
        // never switched on. SetActive(true) after the assignment makes each round end with the
        // effect on, as the last check expects.
        effect.SetActive(i % 3 != 0);
        effect = other;
        effect.SetActive(true);
        effect.SetParameterSet(Do3dTurned(i % 40, 20));
    }
    // The flag must be set before the join, since the drawing loop ends only when it sees it.
    stop = true;
    drawer.join();
    EXPECT_TRUE(effect.IsEnabled());
}

TEST(Do3dGroupEffects, GroupIsBuiltFromItsChildren)
{
    // The child is unturned and never switched on, yet its outline is enough to give the group a
    // solid; the turn comes from the group's own parameters.
    CDo3dEffects a = Do3dSquareEffect(Do3dTurned(0, 0));
    CDo3dGroupEffects group;
    group.SetParameterSet(Do3dTurned(20, 30));
    group.SetActive(true);
    CRect box;
    EXPECT_FALSE(group.GetEffectBounds(box)) << "no children yet";
    group.AddEffectsFrom(&a);
    ASSERT_TRUE(group.GetEffectBounds(box));
    EXPECT_GT(box.Width(), 10000);
    // The group stays active here, so the false result below comes from having no children left.
    group.RemoveEffects();
    EXPECT_FALSE(group.GetEffectBounds(box));
}
