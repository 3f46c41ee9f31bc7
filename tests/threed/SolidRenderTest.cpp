// The solid renderer: which faces show, how they are lit, its box, its resolution and its limits.
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/geom/O2DOutline.h"
#include "platform/threed/Effects.h"
#include "platform/threed/Group.h"
#include "platform/threed/detail/Solid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace O3dApplet;
using OrvexGDI::CFillSolid;

namespace {

const CRect kSquare(0, 0, 1000, 1000);

// The extrusion equals the side of kSquare, which makes the solid a cube. Everything but the X and
// Y turn keeps its default, the lights included.
Parameters Cube(double xDegrees, double yDegrees)
{
    Parameters p;
    p.extrusion = 1000;
    p.SetRotation({xDegrees, yDegrees, 0}, true);
    return p;
}

// Builds a drawable Effects, not the detail::Solid geometry that other tests inspect directly. The
// fill and outline are locals that are gone before the caller draws, so Effects must not rely on
// them after this returns.
std::unique_ptr<Effects> Solid(const Parameters& p, const CRect& shape = kSquare, COLORREF colour = RGB(200, 40, 40))
{
    auto effects = std::make_unique<Effects>();
    O2DOutline outline;
    outline.AddRect(shape);
    const CFillSolid fill(colour, QString());
    effects->SetFill(&fill);
    effects->SetOutline(outline, shape);
    effects->SetParameters(p);
    return effects;
}

// The pixel of the rendering at a document point, straight ARGB.
std::uint32_t PixelAt(const Rendering& r, double x, double y)
{
    // The scale comes from the bitmap and the box, not from the value given to Draw, because a
    // large rendering may be drawn at fewer pixels than asked for. In a box from 0 to 1000 shown
    // on 100 pixels, x = 500 reads column 50. The point must lie inside the box, as x = box.right
    // would give a column one past the last.
    const double sx = double(r.bitmap->GetWidth()) / r.box.Width();
    const double sy = double(r.bitmap->GetHeight()) / r.box.Height();
    return r.bitmap->GetPixelARGB(int((x - r.box.left) * sx), int((y - r.box.top) * sy));
}

// The plain sum of red, green and blue, from 0 to 765. Alpha is left out, so callers check
// separately that a pixel is painted.
int Brightness(std::uint32_t argb) { return ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF); }

// The solid lists only the faces that show, so this counts visible faces, not all the faces the
// shape has.
int CountFaces(const detail::Solid& solid, detail::Face::Kind kind)
{
    const auto& faces = solid.Faces();
    return int(std::count_if(faces.begin(), faces.end(), [&](const detail::Face& f) { return f.kind == kind; }));
}

// The same square as kSquare, as a contour. The edge from the last point back to the first is
// implied, so four points give four walls.
std::vector<detail::Part> SquarePart()
{
    detail::Part part;
    part.contours.push_back({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    return {part};
}

} // namespace

TEST(SolidRender, TurnedCubeShowsFrontAndTwoWallsAndHidesTheRest)
{
    struct Case {
        double x, y;
        int walls;
    };
    // Unturned only the front shows; turned about one axis one wall joins it; about both, two.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 30, 1}, Case{20, 0, 1}, Case{20, 30, 2}, Case{-20, -30, 2}}) {
        const detail::Solid solid(SquarePart(), Cube(c.x, c.y));
        EXPECT_EQ(CountFaces(solid, detail::Face::Front), 1) << c.x << " " << c.y;
        EXPECT_EQ(CountFaces(solid, detail::Face::Back), 0) << c.x << " " << c.y;
        EXPECT_EQ(CountFaces(solid, detail::Face::Wall), c.walls) << c.x << " " << c.y;
        // Painted back to front.
        const auto& faces = solid.Faces();
        // A greater depth is farther away. Nearer faces come later in the list and cover the ones
        // behind them; equal depths may stand in either order.
        EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(),
                                   [](const detail::Face& a, const detail::Face& b) { return a.depth > b.depth; }));
    }
}

TEST(SolidRender, FacesOfACubeAreLitDifferently)
{
    // Turned 20 degrees about X and 30 about Y: the bottom and the left wall show beside the front.
    auto effects = Solid(Cube(20, 30));
    const Rendering r = effects->Draw(0.1);
    ASSERT_TRUE(r.bitmap);
    const CRect box = effects->GetBBox();
    EXPECT_EQ(r.box, box);
    // The front stands to the upper right, the left wall beside it and the bottom wall under it.
    const auto at = [&](double fx, double fy) {
        // Takes fractions of the box, so the sample points follow the solid if its projected size
        // changes.
        return PixelAt(r, box.left + fx * box.Width(), box.top + fy * box.Height());
    };
    const std::uint32_t front = at(0.6, 0.5);
    EXPECT_EQ(front >> 24, 0xFFu);
    EXPECT_GT((front >> 16) & 0xFF, (front >> 8) & 0xFF) << "the front keeps the red fill";
    const std::uint32_t left = at(0.1, 0.5);
    const std::uint32_t bottom = at(0.45, 0.91);
    // A transparent pixel here would mean that the sample missed the wall, and the brightness
    // comparisons below would say nothing about lighting.
    ASSERT_EQ(left >> 24, 0xFFu);
    ASSERT_EQ(bottom >> 24, 0xFFu);
    // All three pairs are compared, since two differing pairs could still leave the third alike.
    EXPECT_GT(std::abs(Brightness(front) - Brightness(left)), 12) << std::hex << front << " " << left;
    EXPECT_GT(std::abs(Brightness(front) - Brightness(bottom)), 12) << std::hex << front << " " << bottom;
    EXPECT_GT(std::abs(Brightness(left) - Brightness(bottom)), 12) << std::hex << left << " " << bottom;
    // Outside the solid nothing is painted.
    EXPECT_EQ(PixelAt(r, box.right - 2, box.top + 2) >> 24, 0u);
}

TEST(SolidRender, MoreLightsLightTheFrontMore)
{
    // The sets differ only in their first three lights: one off, one on, or three on at 0, 120 and
    // 240 degrees, spread evenly round the front. The other lights keep the same defaults in each
    // set.
    Parameters one = Cube(0, 0);
    one.lights[0] = {1, 0xFFFFFF, 0, 30};
    Parameters three = one;
    three.lights[1] = {1, 0xFFFFFF, 120, 30};
    three.lights[2] = {1, 0xFFFFFF, 240, 30};
    Parameters none = one;
    none.lights[0].active = 0;
    const auto brightness = [](const Parameters& p) {
        auto effects = Solid(p);
        // At 0.05 pixels per unit the side is about 50 pixels, and (500, 500) is the middle of the
        // unturned front, away from its edges.
        return Brightness(PixelAt(effects->Draw(0.05), 500, 500));
    };
    // Both comparisons are strict, so a single light must not already bring the front to its
    // greatest brightness.
    EXPECT_LT(brightness(none), brightness(one));
    EXPECT_LT(brightness(one), brightness(three));
}

TEST(SolidRender, BevelAddsRingsAndLeavesTheFrontInset)
{
    Parameters flat = Cube(20, 30);
    Parameters bevelled = flat;
    bevelled.bevelType = 3;
    bevelled.bevelInner = 120;
    bevelled.bevelDepth = 120;
    Parameters custom = bevelled;
    custom.bevelType = Parameters::kCustomBevel;
    custom.bevelCurve = {{0, 0}, {0.5, 0.8}, {1, 1}};
    const detail::Solid plain(SquarePart(), flat);
    const detail::Solid preset(SquarePart(), bevelled);
    const detail::Solid own(SquarePart(), custom);
    // Each step of the bevel profile adds a ring of walls. The custom curve has two segments,
    // fewer than preset 3 yields, and the flat solid has no ring at all.
    EXPECT_GT(CountFaces(preset, detail::Face::Wall), CountFaces(own, detail::Face::Wall));
    EXPECT_GT(CountFaces(own, detail::Face::Wall), CountFaces(plain, detail::Face::Wall));
    // The bevelled front is smaller than the flat one by about the inset on each side.
    auto frontWidth = [](const detail::Solid& s) {
        for (const detail::Face& f : s.Faces())
            if (f.kind == detail::Face::Front) {
                // The range starts inverted, so the first point sets both ends.
                double lo = 1e9, hi = -1e9;
                for (const auto& p : f.points) {
                    lo = std::min(lo, p.x);
                    hi = std::max(hi, p.x);
                }
                return hi - lo;
            }
        return 0.0;
    };
    // An inset of 120 on both sides makes 240. The 30 degree turn about Y shortens that to roughly
    // 240 * 0.87 = 208, which the tolerance of 40 takes in.
    EXPECT_NEAR(frontWidth(plain) - frontWidth(preset), 240, 40);
}

TEST(SolidRender, LatheProfileShapesTheSides)
{
    Parameters p = Cube(20, 30);
    // The profile is 0 at both ends and reaches its full height half way, so the sides bulge in
    // the middle of the depth. Its middle point also splits each side into more than one wall.
    p.latheCurve = {{0, 0}, {0.5, 1}, {1, 0}};
    p.latheOuter = 200;
    const detail::Solid lathe(SquarePart(), p);
    const detail::Solid plain(SquarePart(), Cube(20, 30));
    EXPECT_GT(CountFaces(lathe, detail::Face::Wall), CountFaces(plain, detail::Face::Wall));
    // The bulge reaches past the straight sides.
    EXPECT_GT(lathe.GetBBox().Width(), plain.GetBBox().Width());
}

TEST(SolidRender, FineResolutionMatchesCoarseScaledDown)
{
    auto effects = Solid(Cube(20, 30));
    const Rendering coarse = effects->Draw(0.1);
    ASSERT_TRUE(coarse.bitmap);
    // The two pictures are compared after the second Draw, so the first bitmap must stay alive
    // through it.
    const CPtr<OrvexGDI::CLtBitmap> kept = coarse.bitmap;
    const Rendering fine = effects->Draw(0.1 * 300 / 96);
    ASSERT_TRUE(fine.bitmap);
    EXPECT_EQ(fine.box, coarse.box);
    // Each width is a whole number of pixels, so rounding can shift the ratio slightly.
    EXPECT_NEAR(fine.bitmap->GetWidth(), kept->GetWidth() * 300.0 / 96, 2);
    int differing = 0, compared = 0;
    // The margin of 40 units is 4 coarse pixels. The step of 37 is 3.7 of them, so the samples
    // fall at varying places within a pixel.
    for (double y = coarse.box.top + 40; y < coarse.box.bottom - 40; y += 37)
        for (double x = coarse.box.left + 40; x < coarse.box.right - 40; x += 37) {
            const std::uint32_t a = PixelAt(coarse, x, y), b = PixelAt(fine, x, y);
            ++compared;
            if (std::abs(Brightness(a) - Brightness(b)) > 30 || std::abs(int(a >> 24) - int(b >> 24)) > 64)
                ++differing;
        }
    // Only pixels along edges may differ.
    EXPECT_LT(differing, compared / 10);
}

TEST(SolidRender, HugeRenderingIsDrawnSmaller)
{
    auto effects = Solid(Cube(20, 30));
    // A side of 1000 units at this scale would take 100000 pixels, far too many for one bitmap.
    const Rendering r = effects->Draw(100.0);
    ASSERT_TRUE(r.bitmap);
    // The product is formed in double so that it cannot overflow int, and the extra one percent
    // leaves room for rounding the sides.
    EXPECT_LE(double(r.bitmap->GetWidth()) * r.bitmap->GetHeight(), BaseEffects::kMaxPixels * 1.01);
    // Only the resolution drops. The box is in document units and must stay the same.
    EXPECT_EQ(r.box, effects->GetBBox());
}

TEST(SolidRender, NothingToShowGivesNoPicture)
{
    // Without a fill or an outline there is nothing to draw, even at a valid scale.
    Effects empty;
    EXPECT_TRUE(empty.GetBBox().IsRectEmpty());
    EXPECT_FALSE(empty.Draw(1.0).bitmap);
    auto effects = Solid(Cube(0, 0));
    EXPECT_FALSE(effects->Draw(0.0).bitmap);
    // NaN compares false with everything, so a test such as scale <= 0 alone would let it through.
    EXPECT_FALSE(effects->Draw(std::nan("")).bitmap);
}

TEST(SolidRender, FrontShowsTheFillsPicture)
{
    auto effects = std::make_unique<Effects>();
    O2DOutline outline;
    outline.AddRect(kSquare);
    OrvexGDI::CFillLinear fill;
    fill.Clear();
    fill.Add(OrvexGDI::CRGBColour(RGB(255, 0, 0)), 0);
    fill.Add(OrvexGDI::CRGBColour(RGB(0, 0, 255)), 10000);
    // The gradient runs across the whole width of the square, red at x = 0 and blue at x = 1000,
    // so samples at 100 and 900 lie well towards either end.
    fill.SetControls({0, 0}, {1000, 0});
    effects->SetFill(&fill);
    effects->SetOutline(outline, kSquare);
    effects->SetParameters(Cube(0, 0));
    const Rendering r = effects->Draw(0.1);
    ASSERT_TRUE(r.bitmap);
    const std::uint32_t left = PixelAt(r, 100, 500), right = PixelAt(r, 900, 500);
    EXPECT_GT((left >> 16) & 0xFF, left & 0xFF);
    EXPECT_GT(right & 0xFF, (right >> 16) & 0xFF);
}

TEST(SolidRender, GroupTurnsItsPartsAsOne)
{
    // Two squares 400 wide with a gap from 400 to 600. Both are unturned, so the turn seen below
    // comes from the group's own parameters.
    auto a = Solid(Cube(0, 0), CRect(0, 0, 400, 400));
    auto b = Solid(Cube(0, 0), CRect(600, 0, 1000, 400));
    Group group;
    group.AddEffects(*a);
    group.AddEffects(*b);
    // Turned about X only, so that the walls hang below and the gap's top stays clear.
    group.SetParameters(Cube(20, 0));
    EXPECT_EQ(group.GetPartCount(), 2);
    const CRect box = group.GetBBox();
    // The parts span 1000 units together, while one part alone is about 400 wide, so the box must
    // cover both.
    EXPECT_GT(box.Width(), 900);
    const Rendering r = group.Draw(0.1);
    ASSERT_TRUE(r.bitmap);
    // The gap between the parts stays empty.
    EXPECT_EQ(PixelAt(r, 500, 100) >> 24, 0u);
    EXPECT_EQ(PixelAt(r, 200, 100) >> 24, 0xFFu);
    EXPECT_EQ(PixelAt(r, 800, 100) >> 24, 0xFFu);
    group.RemoveEffects();
    EXPECT_TRUE(group.GetBBox().IsRectEmpty());
}

TEST(SolidRender, LightsPictureIsBrightestTowardsTheLight)
{
    Parameters p;
    p.lights[0] = {1, 0xFFFFFF, 90, 20};   // from the right, low
    const CPtr<OrvexGDI::CLtBitmap> picture = BaseEffects::DrawLights(64, p, 0);
    ASSERT_TRUE(picture);
    // The two samples lie 20 pixels either side of the centre column 32, on the middle row, so
    // only the light's direction tells them apart.
    EXPECT_GT(Brightness(picture->GetPixelARGB(52, 32)), Brightness(picture->GetPixelARGB(12, 32)));
    // The corner lies outside the lit shape and stays transparent.
    EXPECT_EQ(picture->GetPixelARGB(1, 1) >> 24, 0u);
    // A size of 1 is too small for a picture and gives null.
    EXPECT_FALSE(BaseEffects::DrawLights(1, p));
}
