// Fills drawn: colours sampled from patterns painted into small ARGB32 images (premultiplied, BGRA in memory,
// while fills hold COLORREF values with red in the low byte).
#include "FillTestSupport.h"

#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillConical.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/gdi/FillEllipse.h"
#include "platform/gdi/FillFourColour.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillSquare.h"
#include "platform/gdi/FillThreeColour.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/geom/O2DDblCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

using namespace OrvexGDI;
using PaintTest::Argb;
using PaintTest::Image;

// A 16 x 16 pixel image shows the object (0, 0, 1600, 1600).
const CRect kBounds(0, 0, 1600, 1600);
const O2DLtGeneral kToDevice = PaintTest::ScaleMove(0.01);

void ExpectColour(const Argb& got, int r, int g, int b, int a = 255, int tolerance = 3)
{
    EXPECT_NEAR(got.a, a, tolerance);
    EXPECT_NEAR(got.r, r, tolerance);
    EXPECT_NEAR(got.g, g, tolerance);
    EXPECT_NEAR(got.b, b, tolerance);
}

template <class T>
void RedToBlue(T& fill)
{
    fill.Clear();
    fill.Add(CRGBColour(RGB(255, 0, 0)), 0);
    fill.Add(CRGBColour(RGB(0, 0, 255)), 10000);
}

Image Painted(const CFill& fill, const CRect& bounds = kBounds, const O2DLtGeneral& toDevice = kToDevice)
{
    Image image(16, 16);
    EXPECT_TRUE(image.Paint(fill.CreatePattern(bounds, toDevice)));
    return image;
}

TEST(FillPatternTest, SolidKeepsChannelOrderAndPremultiplies)
{
    CFillSolid solid(RGB(255, 0, 0), QStringLiteral("Red"));
    Image opaque = Painted(solid);
    EXPECT_EQ(opaque.Raw(3, 3), 0xFFFF0000u);

    solid.SetAlpha(128);
    Image half = Painted(solid);
    EXPECT_EQ(half.Raw(3, 3), 0x80800000u);

    CFillSolid shaded(RGB(255, 255, 255), {});
    shaded.SetShade(50);
    ExpectColour(Painted(shaded).At(0, 0), 128, 128, 128);
}

TEST(FillPatternTest, LinearRunsFromFirstControlToSecond)
{
    CFillLinear linear;
    RedToBlue(linear);
    linear.SetControls({0, 800}, {1600, 800});
    const Image image = Painted(linear);
    for (int x : {0, 5, 8, 15}) {
        SCOPED_TRACE(x);
        const double t = (x + 0.5) / 16.0;
        ExpectColour(image.At(x, 7), int(std::lround(255 * (1 - t))), 0, int(std::lround(255 * t)));
    }
    // The gradient runs along x only; beyond the controls the end colours continue.
    EXPECT_EQ(image.Raw(5, 0), image.Raw(5, 15));
    linear.SetControls({400, 0}, {1200, 0});
    const Image clamped = Painted(linear);
    ExpectColour(clamped.At(1, 1), 255, 0, 0);
    ExpectColour(clamped.At(14, 1), 0, 0, 255);
}

// A blend that takes three quarters of the next colour a quarter of the way, then the rest evenly.
O2DDblCurve QuickStart()
{
    O2DDblCurve curve;
    curve.StartCurve({0.0, 0.0});
    curve.AddLine({0.25, 0.75});
    curve.AddLine({1.0, 1.0});
    return curve;
}

TEST(FillPatternTest, AKeysCurveShapesTheBlendToTheNextKeyUnlessItIsMarkedStraight)
{
    CFillLinear linear;
    RedToBlue(linear);
    linear.SetControls({0, 800}, {1600, 800});
    ColourIntPairs keys = linear.GetColourIntPairs();
    const O2DDblCurve curve = QuickStart();
    keys[0].SetCurve(&curve, false);
    linear.SetColourIntPairs(keys);
    const Image shaped = Painted(linear);
    for (int x : {1, 3, 8, 14}) {
        SCOPED_TRACE(x);
        const double t = (x + 0.5) / 16.0;
        const double share = t < 0.25 ? 3.0 * t : 0.75 + (t - 0.25) / 3.0;
        ExpectColour(shaped.At(x, 7), int(std::lround(255 * (1 - share))), 0, int(std::lround(255 * share)));
    }
    // The mixed colours the editors show follow the same curve.
    EXPECT_EQ(keys.MakeColourForValue(2500)->GetRGB(), RGB(64, 0, 191));

    // A curve of more points than any editor makes, as a damaged file may hold, is not taken.
    O2DDblCurve huge;
    huge.StartCurve({0.0, 0.0});
    for (int i = 1; i <= 5000; ++i)
        huge.AddLine({i / 5000.0, (i % 2) * 1.0});
    ColourIntPairs refused = keys;
    refused[0].SetCurve(&huge, false);
    EXPECT_EQ(refused[0].GetCurve(), nullptr);
    EXPECT_DOUBLE_EQ(refused[0].ShapeBlend(0.25), 0.25);

    keys[0].SetCurve(&curve, true);
    linear.SetColourIntPairs(keys);
    const double t = 3.5 / 16.0;
    ExpectColour(Painted(linear).At(3, 7), int(std::lround(255 * (1 - t))), 0, int(std::lround(255 * t)));
}

TEST(FillPatternTest, AKeysCurveAndStraightMarkAreKeptInFiles)
{
    CFillLinear linear;
    RedToBlue(linear);
    ColourIntPairs keys = linear.GetColourIntPairs();
    const O2DDblCurve curve = QuickStart();
    keys[0].SetCurve(&curve, true);
    linear.SetColourIntPairs(keys);
    for (const bool writesDefaults : {false, true}) {
        const std::unique_ptr<CFillLinear> read = PaintTest::RoundTrip(linear, writesDefaults);
        ASSERT_TRUE(read);
        const ColourIntPairs& got = read->GetColourIntPairs();
        ASSERT_EQ(got.GetCount(), 2);
        ASSERT_NE(got[0].GetCurve(), nullptr);
        EXPECT_EQ(*got[0].GetCurve(), curve);
        EXPECT_TRUE(got[0].IsStraight());
        EXPECT_EQ(got[1].GetCurve(), nullptr);
        EXPECT_TRUE(got == keys);
    }
}

TEST(FillPatternTest, KeyAlphaIsPremultipliedInTheImage)
{
    CFillLinear linear;
    linear.Clear();
    linear.Add(CRGBColour(RGB(0, 255, 0), {}, 0, 100), 0);
    linear.Add(CRGBColour(RGB(0, 255, 0), {}, 0, 100), 10000);
    const Image image = Painted(linear);
    EXPECT_EQ(image.Raw(4, 4) >> 24, 100u);
    EXPECT_EQ((image.Raw(4, 4) >> 8) & 0xFF, 100u);   // green premultiplied by alpha
    ExpectColour(image.At(4, 4), 0, 255, 0, 100);
}

TEST(FillPatternTest, RadialAndEllipticalRunOutwardsFromTheCentre)
{
    CFillRadial radial;
    RedToBlue(radial);
    radial.SetControls({800, 800}, {1600, 800});
    const Image round = Painted(radial);
    ExpectColour(round.At(0, 0), 0, 0, 255);   // beyond the outer circle
    EXPECT_GT(round.At(8, 8).r, 230);
    EXPECT_EQ(round.Raw(12, 8), round.Raw(8, 12)) << "circles";

    CFillEllipse ellipse;
    RedToBlue(ellipse);
    // Centred on a pixel centre, axes of 8 and 4 pixels.
    ellipse.SetControls({850, 850}, {1650, 850}, {850, 1250});
    const Image oval = Painted(ellipse);
    // Half way out on each axis: the middle of the gradient.
    ExpectColour(oval.At(12, 8), 128, 0, 128, 255, 4);
    ExpectColour(oval.At(8, 10), 128, 0, 128, 255, 4);
    ExpectColour(oval.At(8, 13), 0, 0, 255);   // beyond the short axis
}

// A page-sized object (a 12 inch background) drawn small, as a thumbnail: the circle still shows, red in the middle
// and blue at the rim, where its centre and radius lie far beyond a fixed-point rasteriser's range.
TEST(FillPatternTest, RadialOfAPageSizedObjectShowsWhenDrawnSmall)
{
    for (const LONG side : {1600L, 72000L, 864000L}) {
        SCOPED_TRACE(side);
        CFillRadial radial;
        RedToBlue(radial);
        radial.SetControls({side / 2.0, side / 2.0}, {double(side), side / 2.0});
        const Image image = Painted(radial, CRect(0, 0, side, side), PaintTest::ScaleMove(16.0 / side));
        EXPECT_GT(image.At(8, 8).r, 200);
        EXPECT_EQ(image.At(8, 8).a, 255);
        ExpectColour(image.At(0, 0), 0, 0, 255);
    }
}

TEST(FillPatternTest, ConicalRunsHalfATurnFromTheSeamAndMirrorsTheOtherHalf)
{
    CFillConical conical;
    RedToBlue(conical);
    conical.SetControls({800, 800}, {1600, 800});
    const Image image = Painted(conical);
    // The seam at the second control is the first key, the opposite side the last, a quarter turn either way
    // the middle: no hard edge anywhere round.
    const Argb seamBelow = image.At(15, 8), seamAbove = image.At(15, 7), opposite = image.At(0, 8);
    EXPECT_GT(seamBelow.r, 230);
    EXPECT_GT(seamAbove.r, 230);
    EXPECT_GT(opposite.b, 230);
    const Argb below = image.At(8, 15), above = image.At(8, 0);
    EXPECT_NEAR(below.r, 128, 12);
    EXPECT_NEAR(below.b, 127, 12);
    EXPECT_LE(std::abs(int(below.r) - int(above.r)), 3);
    EXPECT_LE(std::abs(int(below.b) - int(above.b)), 3);
}

TEST(FillPatternTest, SquareTakesTheLargerOfBothAxes)
{
    CFillSquare square;
    RedToBlue(square);
    square.SetControls({800, 800}, {1600, 800}, {800, 1600});
    const Image image = Painted(square);
    EXPECT_EQ(image.Raw(12, 8), image.Raw(12, 5));
    EXPECT_EQ(image.Raw(12, 8), image.Raw(8, 12));
    EXPECT_NE(image.Raw(12, 8), image.Raw(10, 8));
}

TEST(FillPatternTest, FourColoursSitAtTheirCornersWhetherMeshedOrRastered)
{
    CFillFourColour four;
    four.Clear();
    four.Add(CRGBColour(RGB(255, 0, 0)), 0);
    four.Add(CRGBColour(RGB(0, 255, 0)), 3333);
    four.Add(CRGBColour(RGB(0, 0, 255)), 6667);
    four.Add(CRGBColour(RGB(255, 255, 255)), 10000);
    four.SetDefaultControls(kBounds);   // the patch covers the object: a Cairo mesh
    const Image meshed = Painted(four);
    // Bilinear between the corners at the pixel centres (Cairo's mesh is exact to a few levels).
    const auto expected = [](int x, int y, int channel) {
        const double u = (x + 0.5) / 16, v = (y + 0.5) / 16;
        const double corner[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        return int(std::lround(corner[0][channel] * (1 - u) * (1 - v) + corner[1][channel] * u * (1 - v)
                               + corner[2][channel] * u * v + corner[3][channel] * (1 - u) * v));
    };
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 0}, {15, 15}, {0, 15}, {5, 11}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        ExpectColour(meshed.At(x, y), expected(x, y, 0), expected(x, y, 1), expected(x, y, 2), 255, 6);
    }

    // Controls inside the object: our rasteriser, which continues the edge colours outside.
    four.SetDefaultControls(CRect(400, 400, 1200, 1200));
    const Image rastered = Painted(four);
    ExpectColour(rastered.At(0, 0), 255, 0, 0);
    ExpectColour(rastered.At(15, 15), 0, 0, 255);
    ExpectColour(rastered.At(0, 15), 255, 255, 255);
    // The centre is the mean of the four, both ways.
    ExpectColour(rastered.At(8, 8), 128, 128, 128, 255, 20);
    ExpectColour(meshed.At(8, 8), 128, 128, 128, 255, 20);
}

TEST(FillPatternTest, ThreeColoursMixAcrossTheTriangle)
{
    CFillThreeColour three;
    three.Clear();
    three.Add(CRGBColour(RGB(255, 0, 0)), 0);
    three.Add(CRGBColour(RGB(0, 255, 0)), 5000);
    three.Add(CRGBColour(RGB(0, 0, 255)), 10000);
    // A triangle inside the object: rastered, continued outside.
    three.SetControls({0, 0}, {1600, 0}, {0, 1600});
    const Image image = Painted(three);
    // Pixel centres (x + 0.5, y + 0.5) at 100 units a pixel; barycentric weights from there.
    ExpectColour(image.At(8, 0), 112, 135, 8);
    ExpectColour(image.At(0, 0), 239, 8, 8);
    {
        SCOPED_TRACE("beyond the far side: between the two far corners");
        ExpectColour(image.At(15, 15), 0, 128, 128);
    }
    // A triangle round the object: drawn as a mesh, same colours.
    three.SetControls({0, 0}, {3200, 0}, {0, 3200});
    const Image big = Painted(three);
    ExpectColour(big.At(8, 0), 183, 68, 4, 255, 10);
    ExpectColour(big.At(15, 15), 8, 124, 124, 255, 10);
}

TEST(FillPatternTest, DegenerateControlsPaintTheLastColour)
{
    CFillLinear linear;
    RedToBlue(linear);
    linear.SetControls({500, 500}, {500, 500});
    ExpectColour(Painted(linear).At(2, 2), 0, 0, 255);
    CFillEllipse ellipse;
    RedToBlue(ellipse);
    ellipse.SetControls({0, 0}, {100, 100}, {200, 200});
    ExpectColour(Painted(ellipse).At(2, 2), 0, 0, 255);
    CFillLinear empty;
    empty.Clear();
    EXPECT_FALSE(empty.CreatePattern(kBounds, kToDevice));
}

TEST(FillPatternTest, FractalIsSeededAndTiles)
{
    CFillFractal fractal;
    RedToBlue(fractal);
    fractal.SetResolution(16);
    fractal.SetControls({400, 400}, {800, 400}, {400, 800});   // 8-pixel tiles from the origin
    const Image first = Painted(fractal);
    const Image again = Painted(*fractal.Clone());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(first.Raw(x, y), again.Raw(x, y));
            ASSERT_EQ(first.Raw(x, y), first.Raw(x + 8, y + 8)) << "tiles repeat";
        }
    }
    fractal.SetSeed(99);
    const Image other = Painted(fractal);
    int differing = 0;
    for (int x = 0; x < 16; ++x)
        differing += first.Raw(x, 3) != other.Raw(x, 3);
    EXPECT_GT(differing, 4);
    const std::vector<double> plasma = fractal.MakePlasma();
    ASSERT_EQ(plasma.size(), 256u);
    EXPECT_EQ(*std::min_element(plasma.begin(), plasma.end()), 0.0);
    EXPECT_EQ(*std::max_element(plasma.begin(), plasma.end()), 1.0);
}

TEST(FillPatternTest, BitmapTilesInItsChannelOrder)
{
    // Red, green / blue, white; the bitmap stores B, G, R, A.
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(2, 2), Kernel::SupportedFormat::BGRA32);
    const std::uint8_t pixels[2][8] = {{0, 0, 255, 255, 0, 255, 0, 255}, {255, 0, 0, 255, 255, 255, 255, 255}};
    for (int y = 0; y < 2; ++y)
        std::copy(pixels[y], pixels[y] + 8, bitmap->GetRowData(y));
    CFillBitmap fill;
    EXPECT_FALSE(fill.CreatePattern(kBounds, kToDevice)) << "nothing to paint without a picture";
    fill.SetBitmapForFill(bitmap);
    // One picture pixel on one device pixel, so that sampling hits pixel centres.
    fill.SetControlsForTiling({0, 0}, {200, 0}, {0, 200});
    const Image image = Painted(fill);
    ExpectColour(image.At(0, 0), 255, 0, 0);
    ExpectColour(image.At(1, 0), 0, 255, 0);
    ExpectColour(image.At(0, 1), 0, 0, 255);
    ExpectColour(image.At(1, 1), 255, 255, 255);
    ExpectColour(image.At(2, 0), 255, 0, 0);   // repeats
    ExpectColour(image.At(3, 3), 255, 255, 255);
    fill.SetInvertedTiling(true);
    const Image mirrored = Painted(fill);
    ExpectColour(mirrored.At(2, 0), 0, 255, 0);   // mirrors
    ExpectColour(mirrored.At(3, 0), 255, 0, 0);

    // Recoloured by intensity: black keys at dark, yellow at light.
    ColourIntPairs keys;
    keys.Add(CRGBColour(RGB(0, 0, 0)), 0);
    keys.Add(CRGBColour(RGB(255, 255, 0)), 10000);
    fill.SetGradientRecolour(&keys);
    ExpectColour(Painted(fill).At(1, 1), 255, 255, 0);
    ExpectColour(Painted(fill).At(1, 0), 150, 150, 0);   // green: intensity 150
    fill.UpdateCache();
    ASSERT_TRUE(fill.GetCachedBitmap());
    EXPECT_EQ(fill.GetCachedBitmap()->GetPixelARGB(1, 1), 0xFFFFFF00u);
}

TEST(FillPatternTest, HugeAreasAreRasteredCoarser)
{
    CFillConical conical;
    RedToBlue(conical);
    // A long strip: 50000 units at 10 pixels each would be 500000 pixels wide.
    const CRect strip(0, 0, 50000, 100);
    conical.SetDefaultControls(strip);
    const detail::CairoPattern pattern = conical.CreatePattern(strip, PaintTest::ScaleMove(10.0));
    ASSERT_TRUE(pattern);
    cairo_surface_t* surface = nullptr;
    ASSERT_EQ(cairo_pattern_get_surface(pattern.get(), &surface), CAIRO_STATUS_SUCCESS);
    EXPECT_LE(cairo_image_surface_get_width(surface), 4096);
    EXPECT_LE(cairo_image_surface_get_height(surface), 4096);
}

TEST(FillPatternTest, OneFillDrawsFromManyThreads)
{
    CFillConical conical;
    RedToBlue(conical);
    conical.SetDefaultControls(kBounds);
    const std::uint32_t expected = Painted(conical).Raw(3, 12);
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                // Alternate transforms so that the kept image is replaced while others draw.
                const O2DLtGeneral m = (i + t) % 2 ? kToDevice : PaintTest::ScaleMove(0.02);
                Image image(16, 16);
                image.Paint(conical.CreatePattern(kBounds, m));
                if ((i + t) % 2 && image.Raw(3, 12) != expected)
                    ++wrong;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace

namespace {

// A 4 x 4 mesh over (0, 0, 60000, 60000), its inner points moved off the grid, a colour at every point.
CFillDiscreteMesh ColouredMesh()
{
    CFillBitmapMesh net;
    net.Reinit(4, 4);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            net.SetNodeColour({r, c}, RGB(r * 80, c * 80, 255 - (r + c) * 40), 255);
            if (r > 0 && c > 0 && r < 3 && c < 3)
                net.Node({r, c}).pos += O2DDblPoint(0.04, -0.03);
        }
    }
    CFillDiscreteMesh mesh;
    mesh.SetMesh(net);
    mesh.SetDefaultControls(CRect(0, 0, 60000, 60000));
    return mesh;
}

} // namespace

TEST(FillPatternTest, ALargeMeshOnAPixelDeviceIsDrawnAtHalfSizeAndLooksTheSame)
{
    const CFillDiscreteMesh mesh = ColouredMesh();
    const CRect bounds(0, 0, 60000, 60000);
    // 600 x 600 device pixels: large enough to take the half-size picture.
    Image full(600, 600);
    ASSERT_TRUE(full.Paint(mesh.CreatePattern(bounds, kToDevice)));
    struct Case {
        const char* name;
        RECT clip;
    };
    const Case cases[] = {{"the whole mesh seen", {0, 0, 600, 600}}, {"its top three quarters seen", {0, 0, 600, 450}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const detail::CairoPattern pattern = mesh.CreateRasterPattern(bounds, kToDevice, c.clip);
        ASSERT_TRUE(pattern);
        EXPECT_EQ(cairo_pattern_get_type(pattern.get()), CAIRO_PATTERN_TYPE_SURFACE);
        Image half(600, 600);
        ASSERT_TRUE(half.Paint(pattern));
        int worst = 0;
        for (int y = int(c.clip.top); y < int(c.clip.bottom); y += 3) {
            for (int x = int(c.clip.left); x < int(c.clip.right); x += 3) {
                const Argb a = full.At(x, y);
                const Argb b = half.At(x, y);
                worst = std::max({worst, std::abs(a.a - b.a), std::abs(a.r - b.r), std::abs(a.g - b.g),
                                  std::abs(a.b - b.b)});
            }
        }
        // The colours change smoothly: halving the resolution moves none by more than a few levels, and the
        // mesh's edge stays solid.
        EXPECT_LE(worst, 6);
        EXPECT_EQ(half.At(0, 0).a, 255);
        EXPECT_EQ(half.At(int(c.clip.right) - 1, int(c.clip.bottom) - 1).a, 255);
    }
    // A small one is drawn as it is.
    const detail::CairoPattern small = mesh.CreateRasterPattern(bounds, PaintTest::ScaleMove(0.004), {0, 0, 600, 600});
    ASSERT_TRUE(small);
    EXPECT_EQ(cairo_pattern_get_type(small.get()), CAIRO_PATTERN_TYPE_MESH);
}

// The full-size picture a redraw keeps draws exactly what the half-size one drew, without scaling it.
TEST(FillPatternTest, AMeshDrawnAgainLooksTheSameFromItsFullSizePicture)
{
    const CFillDiscreteMesh mesh = ColouredMesh();
    const CRect bounds(0, 0, 60000, 60000);
    const RECT seen{0, 0, 600, 450};
    Image first(600, 600);
    ASSERT_TRUE(first.Paint(mesh.CreateRasterPattern(bounds, kToDevice, seen)));
    const detail::CairoPattern kept = mesh.CreateRasterPattern(bounds, kToDevice, seen);
    ASSERT_TRUE(kept);
    cairo_matrix_t m;
    cairo_pattern_get_matrix(kept.get(), &m);
    EXPECT_EQ(m.xx, 1.0);
    EXPECT_EQ(m.yy, 1.0);
    Image again(600, 600);
    ASSERT_TRUE(again.Paint(kept));
    // Compared where the draw shows it: inside the clip it was made for.
    int differing = 0;
    for (int y = int(seen.top); y < int(seen.bottom); ++y) {
        for (int x = int(seen.left); x < int(seen.right); ++x)
            differing += first.Raw(x, y) != again.Raw(x, y);
    }
    EXPECT_EQ(differing, 0);
}

// Every brush draws a copy of the object's fill: a redraw of an unchanged mesh, by the fill or any copy of it,
// reuses the picture drawn before; a changed mesh or another part of the device makes a new one.
TEST(FillPatternTest, AnUnchangedMeshAndItsCopiesReuseTheirPicture)
{
    const CFillDiscreteMesh mesh = ColouredMesh();
    const CRect bounds(0, 0, 60000, 60000);
    const RECT seen{0, 0, 600, 600};
    const auto pictureOf = [&](const CFillDiscreteMesh& fill, const RECT& clip) {
        const detail::CairoPattern pattern = fill.CreateRasterPattern(bounds, kToDevice, clip);
        cairo_surface_t* surface = nullptr;
        if (!pattern || cairo_pattern_get_surface(pattern.get(), &surface) != CAIRO_STATUS_SUCCESS)
            return detail::CairoSurface();
        return detail::CairoSurface::Share(surface);
    };
    const detail::CairoSurface first = pictureOf(mesh, seen);
    ASSERT_TRUE(first);
    // Drawn a second time, the picture is kept at full size, and that one is reused from then on.
    const detail::CairoSurface again = pictureOf(mesh, seen);
    ASSERT_TRUE(again);
    EXPECT_EQ(cairo_image_surface_get_width(again.get()), 2 * cairo_image_surface_get_width(first.get()));
    EXPECT_EQ(pictureOf(mesh, seen).get(), again.get());
    const CFillDiscreteMesh copy = mesh;
    EXPECT_EQ(pictureOf(copy, seen).get(), again.get());
    EXPECT_NE(pictureOf(mesh, RECT{0, 0, 600, 450}).get(), again.get());
    CFillDiscreteMesh changed = mesh;
    changed.GetMesh().SetNodeColour({1, 1}, RGB(0, 0, 0), 255);
    EXPECT_NE(pictureOf(changed, seen).get(), first.get());
}

TEST(FillPatternTest, AShortLinearGradientOnAWideObjectKeepsItsColours)
{
    // 500 document units a pixel: a line 2 pixels long on an object 2000 pixels wide (from pixel 500 to 502).
    constexpr double kScale = 1.0 / 500.0;
    const CRect wide(0, 0, 1000000, 2000);
    CFillLinear linear;
    RedToBlue(linear);
    linear.SetControls({250000, 1000}, {251000, 1000});
    Image image(2000, 4);
    ASSERT_TRUE(image.Paint(linear.CreatePattern(wide, PaintTest::ScaleMove(kScale))));
    ExpectColour(image.At(100, 2), 255, 0, 0);
    ExpectColour(image.At(500, 2), 191, 0, 64, 255, 12);   // a quarter along
    ExpectColour(image.At(1500, 2), 0, 0, 255);
}

TEST(FillPatternTest, ALinearGradientUnderAShearRunsAcrossItsLineInTheObject)
{
    // Sheared, the lines of one colour stay upright in the object: in the image they lean with the shear.
    CFillLinear linear;
    RedToBlue(linear);
    linear.SetControls({0, 0}, {1600, 0});
    const O2DLtGeneral sheared(0.01, 0.005, 0.0, 0.0, 0.01, 0.0);   // x' = x + y / 2, in pixels
    const Image image = Painted(linear, kBounds, sheared);
    const Argb upper = image.At(4, 2);
    ExpectColour(image.At(8, 10), upper.r, upper.g, upper.b);
    EXPECT_GT(image.At(4, 10).r, upper.r + 20);
}

TEST(FillPatternTest, GradientsSpreadBeyondTheirEndsAsSet)
{
    using Spread = CFillGradient::Spread;
    struct Case { const char* name; Spread spread; int redAt12; };
    // The line runs from pixel 0 to 8 (red to blue): the middle of pixel 12 lies 0.5625 along the next stretch.
    const Case kCases[] = {{"pad", Spread::Pad, 0}, {"reflect", Spread::Reflect, 143}, {"repeat", Spread::Repeat, 112}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CFillLinear linear;
        RedToBlue(linear);
        linear.SetControls({0, 0}, {800, 0});
        linear.SetSpread(c.spread);
        const Image image = Painted(linear);
        EXPECT_NEAR(image.At(12, 4).r, c.redAt12, 12);
        // Just past the end: reflected runs back from blue, repeated starts again from red.
        const int redAt8 = image.At(8, 4).r;
        if (c.spread == Spread::Repeat)
            EXPECT_GT(redAt8, 200);
        else
            EXPECT_LT(redAt8, 40);
        CFillRadial radial;
        RedToBlue(radial);
        radial.SetControls({0, 0}, {800, 0});
        radial.SetSpread(c.spread);
        EXPECT_NEAR(Painted(radial).At(12, 0).r, c.redAt12, 12);
    }
}
