// The 3-D layer effect: Phong lighting from its point lights, the procedural bump map and pattern, the bump,
// pattern and reflection pictures, the transparency ramp, persistence with clamping, and its pictures at two
// zooms.
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/LayerEffects.h"
#include "platform/raster/PhongBevelEffect.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Channels are held as int, not as bytes, so that tests can add and subtract them without
// wrapping.
struct PhongArgb {
    int a, r, g, b;
};

// Takes the pixel as 0xAARRGGBB, so 0xFF800000 comes out as a 255, r 128, g 0, b 0. The values are
// returned by copy and outlive the bitmap they came from.
PhongArgb PhongPixel(const CLtBitmap& bitmap, int x, int y)
{
    const std::uint32_t v = bitmap.GetPixelARGB(x, y);
    return {int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
}

// An opaque square of colour (0x00BBGGRR) and side `side`, centred in a size x size raster.
CPtr<CLtBitmap> PhongSquare(int size, int side, COLORREF colour = RGB(255, 0, 0))
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::CreateNoFill(CSize(size, size), 32);
    // Size 64 with side 40 gives (64 - 40) / 2 = 12, so the square covers pixels 12 to 51 on both
    // axes. The sample points in the tests are chosen from this arithmetic and must move with it.
    const int from = (size - side) / 2;
    for (int y = from; y < from + side; ++y) {
        std::uint8_t* row = bitmap->GetRowData(y);
        for (int x = from; x < from + side; ++x) {
            // The bytes of a pixel lie blue, green, red, alpha in memory, while a COLORREF keeps
            // red in its low byte. The macros do the swap; copying the value whole would exchange
            // red and blue.
            row[4 * x] = GetBValue(colour);
            row[4 * x + 1] = GetGValue(colour);
            row[4 * x + 2] = GetRValue(colour);
            row[4 * x + 3] = 255;
        }
    }
    return bitmap;
}

// A set whose only effect is a copy of effect.
CLayerEffects PhongSet(const CPhongBevelEffect& effect)
{
    CLayerEffects set;
    // The effect is switched on in a local copy, so the caller's object keeps its own flag. A set
    // is a snapshot: tests go on changing the effect afterwards and must call PhongSet again to
    // see the change drawn.
    CPhongBevelEffect on = effect;
    on.SetEnabled(true);
    set.SetEffect(on);
    return set;
}

// Runs one whole drawing pass: scale, open, preprocess, draw, close, in that order. Source and
// target share size and origin, so a pixel of the result lies over the same pixel of the source.
// The set is taken by reference because the pass changes its state, the scale included.
CPtr<CLtBitmap> PhongPass(CLayerEffects& set, const CLtBitmap& source, double scale)
{
    CPtr<CLtBitmap> target = CLtBitmap::CreateNoFill(source.GetSize(), 32);
    set.SetScale(scale);
    set.Open(&source, CRect(CPoint(0, 0), source.GetSize()), CPoint(0, 0));
    // The transparency test reads an alpha of 64 in the flat middle, which an opaque object drawn
    // underneath would turn into 255.
    set.SetDrawNoObject(true);
    set.PreProcess(&source, nullptr);
    set.Draw(target.get(), O2DLtGeneral(), 255, 0, false, nullptr, nullptr);
    set.Close();
    return target;
}

// Brightness as a plain sum from 0 to 765, without weights and without alpha. The margins in the
// tests are on this scale: 30 is about 10 steps in each channel, and 3 is one step in each.
int PhongLevel(const PhongArgb& p) { return p.r + p.g + p.b; }

// A picture of w x h opaque pixels, row by row, each 0x00RRGGBB.
CPtr<CLtBitmap> PhongPicture(int w, int h, std::initializer_list<std::uint32_t> rgb)
{
    CPtr<CLtBitmap> picture = CLtBitmap::CreateNoFill(CSize(w, h), 32);
    auto it = rgb.begin();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = picture->GetRowData(y);
        // The loop also stops at the end of the list, so a list that is too short is not read past
        // its end.
        for (int x = 0; x < w && it != rgb.end(); ++x, ++it) {
            // The low byte is blue here, the opposite of the COLORREF that PhongSquare takes:
            // 0xFF0000 is red in this function.
            row[4 * x] = std::uint8_t(*it & 0xFF);
            row[4 * x + 1] = std::uint8_t((*it >> 8) & 0xFF);
            row[4 * x + 2] = std::uint8_t((*it >> 16) & 0xFF);
            row[4 * x + 3] = 255;
        }
    }
    return picture;
}


// Full strength, so that the lit colour is what shows.
CPhongBevelEffect PhongOpaque()
{
    CPhongBevelEffect effect;
    effect.SetOpacity(255);
    effect.SetSize(6.0);
    return effect;
}

// Lit by plain white ambient light only, so that a pixel shows the colour the surface was given.
CPhongBevelEffect PhongAmbientOnly()
{
    // Ambient light at 1.0 multiplies the surface colour by one, and the other two terms add
    // nothing. A grey of 128 therefore stays 128, and expected colours can be worked out from the
    // pictures and patterns alone.
    CPhongBevelEffect effect = PhongOpaque();
    effect.SetAmbient(1.0);
    effect.SetDiffuse(0.0);
    effect.SetSpecular(0.0);
    return effect;
}

// The order of the members matters: root is fetched through session, so session has to be
// initialised first. The root is a plain pointer, used only while the tree that holds the session
// is alive.
struct PhongTree {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("document", true);
};

} // namespace

TEST(PhongBevelEffect, TheSideFacingTheLightIsBrightAndTheOtherDark)
{
    struct Case {
        const char* name;
        // In radians, counter-clockwise from the right as seen on screen: 3/4 pi is the top left
        // and -1/4 pi the bottom right.
        double shownAngle;
        bool leftLit;   // the left edge brighter than the right
        bool topLit;
    };
    const Case cases[] = {
        {"from the top left", 3.0 * std::numbers::pi / 4.0, true, true},
        {"from the bottom right", -std::numbers::pi / 4.0, false, false},
        {"from the top right", std::numbers::pi / 4.0, false, true},
    };
    const CPtr<CLtBitmap> source = PhongSquare(64, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPhongBevelEffect effect = PhongOpaque();
        CPointLight light;
        light.SetShownAngle(c.shownAngle);
        effect.SetLights({light});
        CLayerEffects set = PhongSet(effect);
        const CPtr<CLtBitmap> lit = PhongPass(set, *source, 1.0);
        // The square covers 12 to 51, so 14 and 49 both lie two pixels inside their edges, on
        // opposite slopes. The mirrored positions make the light the only cause of a difference.
        const int left = PhongLevel(PhongPixel(*lit, 14, 32)), right = PhongLevel(PhongPixel(*lit, 49, 32));
        const int top = PhongLevel(PhongPixel(*lit, 32, 14)), bottom = PhongLevel(PhongPixel(*lit, 32, 49));
        // The margin keeps small shading differences from counting as lit. Where the flag is
        // false, the left may be at most 30 above the right.
        EXPECT_EQ(left > right + 30, c.leftLit) << left << " against " << right;
        EXPECT_EQ(top > bottom + 30, c.topLit) << top << " against " << bottom;
        EXPECT_EQ(PhongPixel(*lit, 32, 32).a, 255);
        EXPECT_EQ(PhongPixel(*lit, 5, 5).a, 0) << "nothing outside the object";
    }
}

TEST(PhongBevelEffect, LightsAmbientAndHighlightMakeTheFlatMiddle)
{
    struct Case {
        const char* name;
        // Applied to a fresh PhongOpaque effect for each case, so whatever a case does not set
        // keeps its starting value, and nothing carries over from the case before.
        std::function<void(CPhongBevelEffect&)> set;
        int red, green;   // expected in the flat middle, give or take 3
    };
    // A light straight above: the middle gets ambient + diffuse, plus the whole highlight.
    const Case cases[] = {
        {"ambient only, the light off",
         [](CPhongBevelEffect& e) { e.SetLights({CPointLight(RGB(255, 255, 255), 0.0, std::numbers::pi / 2, false)}); },
         51, 0},
        {"ambient and diffuse, no highlight",
         [](CPhongBevelEffect& e) {
             // With elevation pi / 2 the light stands along the normal of the flat middle, so the
             // diffuse term is at its full 0.5 and red becomes 0.5 * 255 = 127.5, about 128.
             e.SetLights({CPointLight(RGB(255, 255, 255), 0.0, std::numbers::pi / 2)});
             e.SetSpecular(0.0);
             e.SetAmbient(0.0);
             e.SetDiffuse(0.5);
         },
         128, 0},
        {"a white highlight",
         [](CPhongBevelEffect& e) {
             e.SetLights({CPointLight(RGB(255, 255, 255), 0.0, std::numbers::pi / 2)});
             e.SetAmbient(0.0);
             e.SetDiffuse(0.0);
             // The highlight takes the colour of the light, not of the surface: 0.4 * 255 = 102
             // appears in green as well, although the square is pure red.
             e.SetSpecular(0.4);
         },
         102, 102},
        {"a green light's highlight on red",
         [](CPhongBevelEffect& e) {
             // Diffuse is not set here and need not be: green light on a pure red surface gives
             // nothing in either channel. What is left is the highlight, 255 in green.
             e.SetLights({CPointLight(RGB(0, 255, 0), 0.0, std::numbers::pi / 2)});
             e.SetAmbient(0.0);
             e.SetSpecular(1.0);
         },
         0, 255},
    };
    const CPtr<CLtBitmap> source = PhongSquare(64, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPhongBevelEffect effect = PhongOpaque();
        c.set(effect);
        CLayerEffects set = PhongSet(effect);
        // The temporary bitmap lives until the end of the statement, and by then PhongPixel has
        // copied the channels out.
        const PhongArgb middle = PhongPixel(*PhongPass(set, *source, 1.0), 32, 32);
        EXPECT_NEAR(middle.r, c.red, 3);
        EXPECT_NEAR(middle.g, c.green, 3);
    }
}

TEST(PhongBevelEffect, TheBumpMapRoughensTheFlatMiddleAndThePatternColoursIt)
{
    const CPtr<CLtBitmap> source = PhongSquare(96, 80, RGB(128, 128, 128));
    // Difference between the brightest and darkest pixel in a 20 x 20 window of the middle. The
    // square covers 8 to 87, so the window stays 30 pixels clear of the slopes. The starting
    // values lie outside 0 to 765, so the first pixel replaces both.
    const auto spread = [](const CLtBitmap& b) {
        int lo = 1000, hi = -1;
        for (int y = 38; y < 58; ++y)
            for (int x = 38; x < 58; ++x) {
                lo = std::min(lo, PhongLevel(PhongPixel(b, x, y)));
                hi = std::max(hi, PhongLevel(PhongPixel(b, x, y)));
            }
        return hi - lo;
    };
    CPhongBevelEffect effect = PhongOpaque();
    CLayerEffects flat = PhongSet(effect);
    EXPECT_LE(spread(*PhongPass(flat, *source, 1.0)), 3) << "a flat middle shades evenly";

    auto board = std::make_unique<CFunction_Chequerboard>();
    // The window is 20 pixels wide, more than two wavelengths, so it is sure to contain edges
    // between squares. The wavelength is set before the move, after which board is empty.
    board->SetWavelength(8.0);
    effect.GetBumpTexture().SetFunction(std::move(board));
    effect.SetBumpEnabled(true);
    effect.SetBumpDepth(3.0);
    CLayerEffects bumped = PhongSet(effect);
    EXPECT_GT(spread(*PhongPass(bumped, *source, 1.0)), 60) << "the squares' edges catch the light";

    // A pattern of pure blue at full strength, lit by ambient light alone.
    CPhongBevelEffect coloured = PhongOpaque();
    coloured.SetPatternEnabled(true);
    // Both keys hold the same blue, so the result does not depend on which value the pattern's
    // function returns at the sampled pixel.
    coloured.GetPatternTexture().SetGradient(C3DGradient({{0.0, 0xFF0000FFu}, {1.0, 0xFF0000FFu}}));
    coloured.SetAmbient(1.0);
    coloured.SetDiffuse(0.0);
    coloured.SetSpecular(0.0);
    CLayerEffects patterned = PhongSet(coloured);
    const PhongArgb middle = PhongPixel(*PhongPass(patterned, *source, 1.0), 48, 48);
    EXPECT_EQ(middle.b, 255);
    EXPECT_EQ(middle.r, 0);
}

// A red | blue picture, each pixel 16 target pixels wide, read from the anchor at (0, 0) of the target.
TEST(PhongBevelEffect, ThePatternPictureIsTiledFromTheAnchorAndFlipFlopMirrorsEveryOtherTile)
{
    struct Case {
        const char* name;
        bool enabled, flipFlop;
        // At 0.5 the middle of the picture sits on the anchor, which shifts the tiles left by 16
        // pixels: blue covers 0 to 15, red 16 to 31, and so on, giving r, b, r at the three
        // samples.
        double x;   // the picture's point on the anchor, as a fraction of its width
        const char* expected;   // at target x 24, 40, 56: r red, b blue, g the object's own grey
    };
    const Case cases[] = {
        {"plain tiles", true, false, 0.0, "brb"},
        {"flip-flop", true, true, 0.0, "bbr"},
        {"moved by half the picture", true, false, 0.5, "rbr"},
        {"switched off", false, false, 0.0, "ggg"},
    };
    const CPtr<CLtBitmap> source = PhongSquare(96, 80, RGB(128, 128, 128));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPhongBevelEffect effect = PhongAmbientOnly();
        effect.SetTextureBitmap(PhongPicture(2, 1, {0xFF0000, 0x0000FF}));
        effect.SetTextureBitmapEnabled(c.enabled);
        effect.SetTextureBitmapFlipFlop(c.flipFlop);
        // Two picture pixels at 16 make a tile 32 wide: red 0 to 15, blue 16 to 31, then red 32 to
        // 47 and blue 48 to 63, hence b, r, b. With flip-flop the second tile is mirrored, blue 32
        // to 47 and red 48 to 63, hence b, b, r.
        effect.SetTextureBitmapScale(16.0);
        effect.SetTextureBitmapPosition(c.x, 0.0);
        effect.SetTextureBitmapDisplacement(0.0);
        CLayerEffects set = PhongSet(effect);
        const CPtr<CLtBitmap> drawn = PhongPass(set, *source, 1.0);
        // Each sample is in the middle of a 16 pixel stripe, as far as possible from the borders
        // where colours could mix.
        const int xs[] = {24, 40, 56};
        for (int i = 0; i < 3; ++i) {
            const PhongArgb p = PhongPixel(*drawn, xs[i], 48);
            // A colour that fits none of the three becomes a question mark, which no case expects,
            // so a blend of red and blue fails and the message shows its channels.
            const char seen = p.r > 200 && p.b < 60 ? 'r' : p.b > 200 && p.r < 60 ? 'b' : std::abs(p.r - 128) < 4 ? 'g' : '?';
            EXPECT_EQ(seen, c.expected[i]) << "at " << xs[i] << ": " << p.r << "," << p.g << "," << p.b;
        }
    }
}

TEST(PhongBevelEffect, TheBumpPictureRaisesTheSurfaceByItsBrightness)
{
    const CPtr<CLtBitmap> source = PhongSquare(96, 80, RGB(128, 128, 128));
    // One row is enough because the stripes run vertically. The 36 pixels from 30 to 65 hold more
    // than two periods of 2 * 8 = 16 pixels.
    const auto spread = [](const CLtBitmap& b) {
        int lo = 1000, hi = -1;
        for (int x = 30; x < 66; ++x) {
            lo = std::min(lo, PhongLevel(PhongPixel(b, x, 48)));
            hi = std::max(hi, PhongLevel(PhongPixel(b, x, 48)));
        }
        return hi - lo;
    };
    CPhongBevelEffect effect = PhongOpaque();
    // The picture is set but not yet enabled, so the first pass checks that having a picture is
    // not enough to change the surface.
    effect.SetBumpBitmap(PhongPicture(2, 1, {0xFFFFFF, 0x000000}));
    effect.SetBumpBitmapScale(8.0);
    effect.SetBumpBitmapDepth(6.0);
    CLayerEffects off = PhongSet(effect);
    EXPECT_LE(spread(*PhongPass(off, *source, 1.0)), 3) << "a picture switched off leaves the middle flat";
    effect.SetBumpBitmapEnabled(true);
    CLayerEffects on = PhongSet(effect);
    EXPECT_GT(spread(*PhongPass(on, *source, 1.0)), 60) << "the light and dark stripes make slopes";
    effect.SetBumpBitmap(PhongPicture(2, 1, {0x808080, 0x808080}));
    CLayerEffects even = PhongSet(effect);
    EXPECT_LE(spread(*PhongPass(even, *source, 1.0)), 3) << "an even picture raises the middle evenly";

    // Scaled by the holder's units and drawn at 1/750, the stripes stay where they were.
    effect.SetBumpBitmap(PhongPicture(2, 1, {0xFFFFFF, 0x000000}));
    CLayerEffects pixels = PhongSet(effect);
    CLayerEffects world = PhongSet(effect);
    // Lengths grow by 750 and the pass shrinks them by the same factor: a size of 6 becomes 4500
    // and is drawn as 6 pixels again. A length left out of ScaleBy would be drawn 750 times too
    // small and break the comparison below.
    world.GetEffect(5)->ScaleBy(750.0, world);
    const CPtr<CLtBitmap> a = PhongPass(pixels, *source, 1.0);
    const CPtr<CLtBitmap> b = PhongPass(world, *source, 1.0 / 750.0);
    for (int x = 0; x < 96; x += 2)
        ASSERT_NEAR(PhongLevel(PhongPixel(*a, x, 48)), PhongLevel(PhongPixel(*b, x, 48)), 3) << x;
}

// A red object, a reflection picture green in the middle and blue around it.
TEST(PhongBevelEffect, TheReflectionPictureIsMirroredAsStronglyAsTheSurfaceShines)
{
    // The flat middle faces the eye and reads the centre of the picture, the green pixel. A tilted
    // surface reads away from the centre and meets blue, so the colour tells which way the surface
    // was taken to face.
    const CPtr<CLtBitmap> reflection = PhongPicture(
        3, 3, {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x00FF00, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF});
    struct Case {
        double specular;
        bool enabled;
        int red, green;   // in the flat middle, give or take 3
    };
    const Case cases[] = {{1.0, true, 0, 255}, {0.5, true, 128, 128}, {0.0, true, 255, 0}, {1.0, false, 255, 0}};
    const CPtr<CLtBitmap> source = PhongSquare(64, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.specular << (c.enabled ? " on" : " off"));
        CPhongBevelEffect effect = PhongAmbientOnly();
        // No highlight: the light is off, the specular factor only weighs the reflection.
        effect.SetLights({CPointLight(RGB(255, 255, 255), 0.0, std::numbers::pi / 2, false)});
        // This replaces the zero from PhongAmbientOnly. The factor mixes surface and reflection:
        // at 0.5 the red square gives 0.5 * 255 = 128 red and the green centre 128 green; at 0 the
        // red stays whole.
        effect.SetSpecular(c.specular);
        effect.SetReflectionBitmap(reflection);
        effect.SetReflectionEnabled(c.enabled);
        CLayerEffects set = PhongSet(effect);
        const CPtr<CLtBitmap> drawn = PhongPass(set, *source, 1.0);
        const PhongArgb middle = PhongPixel(*drawn, 32, 32);
        EXPECT_NEAR(middle.r, c.red, 3);
        EXPECT_NEAR(middle.g, c.green, 3);
        if (c.enabled && c.specular == 1.0) {
            // Column 13 is the second one inside the edge at 12, so it lies on the slope.
            const PhongArgb slope = PhongPixel(*drawn, 13, 32);
            EXPECT_GT(slope.b, slope.g) << "the slope mirrors the picture's side";
        }
    }
}

TEST(PhongBevelEffect, TheTransparencyRampLetsTheFlatPartsShowThrough)
{
    const CPtr<CLtBitmap> source = PhongSquare(64, 48);
    CPhongBevelEffect effect = PhongOpaque();
    effect.SetTransparencyEnabled(true);
    // The second value applies to the flat parts and leaves (1 - 0.75) * 255 = 63.75, about 64, of
    // the alpha. The first belongs to the steep parts, which stay opaque. The square starts at 8,
    // so column 10 below is on the slope.
    effect.SetTransparency(0.0, 0.75);
    CLayerEffects set = PhongSet(effect);
    const CPtr<CLtBitmap> lit = PhongPass(set, *source, 1.0);
    EXPECT_NEAR(PhongPixel(*lit, 32, 32).a, 64, 2) << "a quarter of the flat middle stays";
    EXPECT_GT(PhongPixel(*lit, 10, 32).a, 150) << "the slope at the edge stays nearly opaque";
}

TEST(PhongBevelEffect, TexturesStayOnTheObjectWhenItIsScaled)
{
    // The same set scaled by 750 (the holder's units) and drawn at 1/750 gives the same pixels.
    CPhongBevelEffect effect = PhongOpaque();
    auto stripes = std::make_unique<CFunction_Stripe>();
    stripes->SetWavelength(10.0);
    effect.GetBumpTexture().SetFunction(std::move(stripes));
    effect.SetBumpEnabled(true);
    CLayerEffects pixels = PhongSet(effect);
    CLayerEffects world = PhongSet(effect);
    for (int i = 0; i < CLayerEffects::kCount; ++i)
        if (CLayerEffect* e = world.GetEffect(i))
            e->ScaleBy(750.0, world);
    const CPtr<CLtBitmap> source = PhongSquare(64, 40);
    const CPtr<CLtBitmap> a = PhongPass(pixels, *source, 1.0);
    const CPtr<CLtBitmap> b = PhongPass(world, *source, 1.0 / 750.0);
    for (int y = 0; y < 64; y += 3)
        for (int x = 0; x < 64; x += 3)
            ASSERT_NEAR(PhongLevel(PhongPixel(*a, x, y)), PhongLevel(PhongPixel(*b, x, y)), 3) << x << "," << y;
}

TEST(PhongBevelEffect, SettingsRoundTripAndBadValuesAreClamped)
{
    // A setting left at its starting value would compare equal even if Write forgot it, because
    // the object read into starts from the same values. A new setting is covered here only once it
    // is given a different value.
    CPhongBevelEffect effect;
    effect.SetEnabled(true);
    effect.SetDiffuse(0.7);
    effect.SetSpecularColour(RGB(1, 2, 3));
    // Two unlike lights, the second switched off, so that their order and the on flag have to
    // survive as well.
    effect.SetLights({CPointLight(RGB(255, 0, 0), 1.0, 0.5), CPointLight(RGB(0, 0, 255), 2.0, 1.0, false)});
    auto sum = std::make_unique<CFunction_Sum>();
    sum->SetOctaves(3);
    effect.GetBumpTexture().SetFunction(std::move(sum));
    effect.GetBumpTexture().SetBias(0.3);
    effect.SetBumpEnabled(true);
    effect.SetPatternEnabled(true);
    effect.GetPatternTexture().SetFunction(NewTextureFunction(int(TextureFunctionType::Stripe)));
    // The second key has a partial alpha and lies at 0.5, so the alpha and the position of a key
    // are both part of the round trip.
    effect.GetPatternTexture().SetGradient(C3DGradient({{0.0, 0xFF112233u}, {0.5, 0x80FFFFFFu}}));
    effect.SetTransparencyEnabled(true);
    effect.SetBumpBitmapEnabled(true);
    effect.SetBumpBitmap(PhongPicture(2, 1, {0xFFFFFF, 0x000000}));
    effect.SetBumpBitmapDepth(2.5);
    effect.SetBumpBitmapPosition(0.25, 0.75);
    effect.SetBumpBitmapFlipFlop(true);
    effect.SetTextureBitmapEnabled(true);
    effect.SetTextureBitmap(PhongPicture(1, 2, {0x123456, 0x654321}));
    effect.SetTextureBitmapScale(3.0);
    effect.SetReflectionEnabled(true);
    effect.SetReflectionBitmap(PhongPicture(1, 1, {0x00FF00}));
    effect.SetReflectionRotation(1.25);
    effect.SetPictureUnit(750.0);
    effect.SetLightingEnabled(false);
    effect.SetBumpBevelDepth(1.5);
    effect.SetBumpLinear(false);
    effect.SetPatternBlendMode(5);
    effect.SetPatternDepth(0.25);
    effect.SetPatternDisplacement(-0.5);
    effect.SetPatternSoften(2.0);

    PhongTree tree;
    effect.Write(tree.root);
    CPhongBevelEffect read;
    // Set after Write and before Read, so it bears on the reading only.
    tree.session->SetResetsMissing(true);
    read.Read(tree.root);
    EXPECT_TRUE(read == effect);
    // Stops the test if no picture came back, because the next line dereferences it.
    ASSERT_TRUE(read.GetTextureBitmap());
    EXPECT_TRUE(*read.GetTextureBitmap() == *effect.GetTextureBitmap());
    CPhongBevelEffect otherPicture = effect;
    // One step of green in a picture of the same size. The round trip above depends on this kind
    // of comparison, since the pictures read back are other objects than the ones written.
    otherPicture.SetReflectionBitmap(PhongPicture(1, 1, {0x00FE00}));
    EXPECT_FALSE(otherPicture == effect) << "the pictures are compared by their pixels";

    // Out-of-range and unknown values from a file.
    PhongTree bad;
    // Each value lies beyond its bound and is expected to end exactly on it: the exponent 0 at 1,
    // the diffuse factor 1e9 at 10, the transparency -3 at 0. The bounds are assigned rather than
    // computed, so the checks can use exact equality.
    bad.root->PutValue("SpecularExponent", CVariant(0.0));
    bad.root->PutValue("Diffuse", CVariant(1.0e9));
    bad.root->PutValue("TransparencyMax", CVariant(-3.0));
    IClassProperty* lights = bad.root->PutChild("Lights");
    // Twenty lights are cut to eight, and the elevation of 9 radians ends at pi / 2, straight
    // above.
    for (int i = 0; i < 20; ++i)
        CPointLight(RGB(9, 9, 9), 0.0, 9.0).GetProperties(lights->PutChild(IClassProperty::ITEM_TAG));
    // The known kinds are 0 to 5, so 9 names none of them, and the noise function the texture
    // started with stays in place.
    bad.root->PutChild("BumpTexture")->PutValue("Type", CVariant(qint32(9)));
    CPhongBevelEffect clamped;
    clamped.Read(bad.root);
    EXPECT_EQ(clamped.GetSpecularExponent(), 1.0);
    EXPECT_EQ(clamped.GetDiffuse(), 10.0);
    EXPECT_EQ(clamped.GetTransparencyMax(), 0.0);
    ASSERT_EQ(clamped.GetLights().size(), 8u);
    EXPECT_EQ(clamped.GetLights()[0].GetElevation(), std::numbers::pi / 2);
    EXPECT_EQ(clamped.GetBumpTexture().GetFunction()->GetType(), TextureFunctionType::Noise) << "an unknown kind keeps the function";

    // Starting settings write no lights and no textures.
    PhongTree plain;
    CPhongBevelEffect().Write(plain.root);
    for (const char* child : {"Lights", "BumpTexture", "PatternTexture", "BumpPicture", "PatternPicture", "ReflectionPicture"})
        EXPECT_FALSE(plain.root->GetChild(child)) << child;

    // A file without lights still lights the relief.
    PhongTree none;
    // Missing entries are reset during this read and the tree is empty, yet one light has to
    // remain.
    none.session->SetResetsMissing(true);
    CPhongBevelEffect unlit;
    unlit.Read(none.root);
    EXPECT_EQ(unlit.GetLights().size(), 1u);
}

// The pattern's colour on a grey square's flat middle, lit by ambient light alone.
TEST(PhongBevelEffect, ThePatternIsLaidInItsBlendModeAtItsDepth)
{
    struct Case {
        const char* name;
        int blend;
        // Weighs pattern against surface: at 0.5 red is 128 * 0.5 = 64 and blue 128 * 0.5 + 255 *
        // 0.5, about 192. Multiplying gives 128 * 0 / 255 = 0 in red and 128 * 255 / 255 = 128 in
        // blue.
        double depth;
        int red, blue;   // give or take 2
    };
    const Case cases[] = {
        {"normal, full depth", 0, 1.0, 0, 255},
        {"normal, half depth", 0, 0.5, 64, 192},
        {"multiply", 2, 1.0, 0, 128},
        {"no depth lays none", 0, 0.0, 128, 128},
        {"a deeper pattern is still at most full", 0, 4.0, 0, 255},
    };
    const CPtr<CLtBitmap> source = PhongSquare(96, 80, RGB(128, 128, 128));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPhongBevelEffect effect = PhongAmbientOnly();
        effect.SetPatternEnabled(true);
        effect.GetPatternTexture().SetGradient(C3DGradient({{0.0, 0xFF0000FFu}, {1.0, 0xFF0000FFu}}));
        effect.SetPatternBlendMode(c.blend);
        effect.SetPatternDepth(c.depth);
        // For depth 4 the opacity is halved to show where the limit applies: 4 * 128 / 255 is
        // about 2 and is cut to 1, giving full blue. Cutting the depth to 1 first would leave a
        // half-strength pattern, about 64 red and 192 blue.
        effect.SetPatternOpacity(c.depth > 1.0 ? 128 : 255);
        CLayerEffects set = PhongSet(effect);
        const PhongArgb middle = PhongPixel(*PhongPass(set, *source, 1.0), 48, 48);
        EXPECT_NEAR(middle.r, c.red, 2);
        EXPECT_NEAR(middle.b, c.blue, 2);
    }
}

// A chequered pattern is softened into an even grey; the bump's bevel depth roughens only the slopes, and its
// ease changes the heights between the gradient's keys.
TEST(PhongBevelEffect, SofteningEvensThePatternAndTheBevelDepthRoughensOnlyTheSlopes)
{
    const CPtr<CLtBitmap> source = PhongSquare(96, 80, RGB(128, 128, 128));
    const auto spread = [](const CLtBitmap& b, int from, int to) {
        int lo = 1000, hi = -1;
        for (int y = from; y < to; ++y)
            for (int x = from; x < to; ++x) {
                lo = std::min(lo, PhongLevel(PhongPixel(b, x, y)));
                hi = std::max(hi, PhongLevel(PhongPixel(b, x, y)));
            }
        return hi - lo;
    };
    const auto chequered = [](C3DTexture& texture, double wavelength) {
        auto board = std::make_unique<CFunction_Chequerboard>();
        board->SetWavelength(wavelength);
        texture.SetFunction(std::move(board));
    };
    CPhongBevelEffect patterned = PhongAmbientOnly();
    patterned.SetPatternEnabled(true);
    chequered(patterned.GetPatternTexture(), 8.0);
    CLayerEffects sharp = PhongSet(patterned);
    EXPECT_GT(spread(*PhongPass(sharp, *source, 1.0), 38, 58), 300);
    // Softening by 12 reaches beyond a whole wavelength of 8, so light and dark squares average
    // out.
    patterned.SetPatternSoften(12.0);
    CLayerEffects soft = PhongSet(patterned);
    EXPECT_LT(spread(*PhongPass(soft, *source, 1.0), 38, 58), 60);

    CPhongBevelEffect bevelled = PhongOpaque();
    chequered(bevelled.GetBumpTexture(), 4.0);
    bevelled.SetBumpEnabled(true);
    // With no depth on the flat and 4 on the bevel, any roughness must come from the bevel depth
    // alone.
    bevelled.SetBumpDepth(0.0);
    bevelled.SetBumpBevelDepth(4.0);
    CLayerEffects rough = PhongSet(bevelled);
    const CPtr<CLtBitmap> roughened = PhongPass(rough, *source, 1.0);
    EXPECT_LE(spread(*roughened, 38, 58), 3) << "the flat middle stays smooth";
    CLayerEffects plain = PhongSet(PhongOpaque());
    const CPtr<CLtBitmap> smooth = PhongPass(plain, *source, 1.0);
    int most = 0;
    // Columns 8 to 19 start at the edge of the square and take in the slope. Each pixel is
    // compared with the same pixel of a relief without bump, so the slope's own shading cancels
    // out and only the bump remains.
    for (int x = 8; x < 20; ++x)
        most = std::max(most, std::abs(PhongLevel(PhongPixel(*roughened, x, 48)) - PhongLevel(PhongPixel(*smooth, x, 48))));
    EXPECT_GT(most, 30) << "the slope catches the bump";

    // The bump keeps its starting function, noise, whose values fall between the gradient's keys,
    // where the ease has something to change. The two sets differ in nothing but that switch.
    CPhongBevelEffect noisy = PhongOpaque();
    noisy.SetBumpEnabled(true);
    noisy.SetBumpDepth(3.0);
    CLayerEffects linear = PhongSet(noisy);
    noisy.SetBumpLinear(false);
    CLayerEffects eased = PhongSet(noisy);
    EXPECT_FALSE(*PhongPass(linear, *source, 1.0) == *PhongPass(eased, *source, 1.0));
}

// Switched off, the lighting comes straight from the eye: no highlight, whatever the lights.
TEST(PhongBevelEffect, UnlitTheReliefShowsNoHighlight)
{
    const CPtr<CLtBitmap> source = PhongSquare(64, 40);
    CPhongBevelEffect effect = PhongOpaque();
    // With the lighting on, this light would give full green and no red, as in the highlight case
    // above. The expected 128 red is 0.5 * 255 under white light, so neither the colour nor the
    // highlight of the light may get through.
    effect.SetLights({CPointLight(RGB(0, 255, 0), 0.0, std::numbers::pi / 2)});
    effect.SetAmbient(0.0);
    effect.SetDiffuse(0.5);
    effect.SetSpecular(1.0);
    effect.SetLightingEnabled(false);
    CLayerEffects set = PhongSet(effect);
    const PhongArgb middle = PhongPixel(*PhongPass(set, *source, 1.0), 32, 32);
    EXPECT_NEAR(middle.r, 128, 3);
    EXPECT_EQ(middle.g, 0);
}

TEST(PhongBevelEffect, EachTextureKindIsSeededAndStaysWithinRange)
{
    for (int type = 0; type <= 5; ++type) {
        SCOPED_TRACE(type);
        const std::unique_ptr<CFunction> f = NewTextureFunction(type);
        ASSERT_TRUE(f);
        EXPECT_EQ(int(f->GetType()), type);
        const std::unique_ptr<CFunction> g = f->Clone();
        // The bounds start reversed, so the first value in 0 to 1 sets both of them.
        double lo = 1.0, hi = 0.0;
        for (int i = 0; i < 400; ++i) {
            // Runs from -500 to about 976 in x and from 0 to about 519 in y, so negative
            // coordinates are covered, and the uneven steps keep the samples from falling on one
            // repeating point of a texture.
            const double x = i * 3.7 - 500.0, y = i * 1.3;
            const double v = f->Evaluate(x, y);
            ASSERT_GE(v, 0.0);
            ASSERT_LE(v, 1.0);
            // Exact equality: the clone must carry the seed and the settings along, and evaluating
            // must not depend on earlier calls.
            ASSERT_EQ(v, g->Evaluate(x, y));
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
        EXPECT_GT(hi - lo, 0.2) << "the texture varies";
    }
    // Kinds just outside 0 to 5 give an empty pointer, so callers with an unchecked number have to
    // test the result.
    EXPECT_FALSE(NewTextureFunction(6));
    EXPECT_FALSE(NewTextureFunction(-1));
    CFunction_Noise a, b;
    b.SetSeed(7);
    EXPECT_NE(a.Evaluate(10.5, 20.5), b.Evaluate(10.5, 20.5)) << "another seed, another noise";
}

// The default relief and a textured one (a sum bump, a marble pattern) at two zooms: the second doubles the
// scale and the shape.
TEST(PhongBevelEffect, TheReliefMatchesItsPicturesAtTwoZooms)
{
    CPhongBevelEffect textured = PhongOpaque();
    textured.SetBumpEnabled(true);
    textured.GetBumpTexture().SetFunction(NewTextureFunction(int(TextureFunctionType::Sum)));
    textured.GetBumpTexture().SetXScale(0.25);
    textured.GetBumpTexture().SetYScale(0.25);
    textured.SetPatternEnabled(true);
    textured.SetPatternOpacity(160);
    textured.GetPatternTexture().SetFunction(NewTextureFunction(int(TextureFunctionType::SineSumAbs)));
    textured.GetPatternTexture().SetGradient(C3DGradient({{0.0, 0xFF203080u}, {1.0, 0xFFF0E0C0u}}));
    for (const int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        // Zoom 2 gives a 64 pixel square in a 96 pixel raster, and the pass scale of 2 turns the
        // size of 6 into 12 pixels, so the relief keeps its proportions.
        const CPtr<CLtBitmap> source = PhongSquare(48 * zoom, 32 * zoom);
        CLayerEffects set = PhongSet(textured);
        const CPtr<CLtBitmap> target = PhongPass(set, *source, zoom);
        // Checked before the comparison, so that a failed pass is reported as such and not as a
        // picture that differs.
        ASSERT_FALSE(set.HasFailed());
        ExpectMatchesGolden(*target, QStringLiteral("raster/relief_textured_zoom%1.png").arg(zoom), 2);
    }
}
