// The solid's walls take the fill's picture as its projection says, and reference pictures of solids at 96 dpi:
// bevels, a lathe, lights and the three projections, each within a small tolerance of the stored picture.
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/geom/O2DOutline.h"
#include "platform/threed/Effects.h"
#include "platform/threed/detail/Solid.h"
#include "support/GoldenPicture.h"

#include <QImage>


#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace O3dApplet;

namespace {

constexpr double kScreenPixelsPerUnit = 96.0 / 72000.0;
const CRect kCard(0, 0, 72000, 54000);

Parameters PictureCube(int projection, int orientation, bool tile = false)
{
    Parameters p;
    p.extrusion = 36000;
    p.projection = projection;
    p.orientation = orientation;
    p.noTile = !tile;
    p.SetRotation({0, 30, 0}, true);
    return p;
}

// The wall whose outline edge is the card's left side (x = 0 at both ends of the edge).
const detail::Face* LeftWall(const detail::Solid& solid)
{
    for (const detail::Face& face : solid.Faces()) {
        if (face.kind != detail::Face::Wall || face.uv.size() != 4)
            continue;
        // The first two corners are the front ring; unturned about X they share the left edge's x.
        if (std::abs(face.points[0].x - face.points[1].x) < 1e-6 && face.points[0].x < 36000)
            return &face;
    }
    return nullptr;
}

std::vector<detail::Part> CardPart()
{
    detail::Part part;
    part.contours.push_back({{0, 0}, {72000, 0}, {72000, 54000}, {0, 54000}});
    return {part};
}

std::unique_ptr<Effects> PictureSolid(const Parameters& p, const CRect& shape = kCard)
{
    auto effects = std::make_unique<Effects>();
    O2DOutline outline;
    outline.AddRect(shape);
    OrvexGDI::CFillLinear fill;
    fill.Clear();
    fill.Add(OrvexGDI::CRGBColour(RGB(230, 30, 30)), 0);
    fill.Add(OrvexGDI::CRGBColour(RGB(30, 30, 230)), 10000);
    fill.SetControls({shape.left, shape.top}, {shape.right, shape.top});
    effects->SetFill(&fill);
    effects->SetOutline(outline, shape);
    effects->SetParameters(p);
    return effects;
}

std::unique_ptr<Effects> PlainSolid(const Parameters& p)
{
    auto effects = std::make_unique<Effects>();
    O2DOutline outline;
    outline.AddRect(kCard);
    const OrvexGDI::CFillSolid fill(RGB(60, 160, 90), QString());
    effects->SetFill(&fill);
    effects->SetOutline(outline, kCard);
    effects->SetParameters(p);
    return effects;
}

} // namespace

// Where the left wall's corners take the picture from: from the front the picture's left edge runs along the
// depth; from the side the depth runs across the picture; wrapped, the way round the outline does.
TEST(SolidPicture, WallsTakeThePictureAsTheProjectionSays)
{
    struct Case {
        const char* name;
        Parameters p;
        std::function<void(const detail::Face&)> check;
    };
    const Case cases[] = {
        {"front", PictureCube(Parameters::Front, Parameters::Horizontal),
         [](const detail::Face& f) {
             for (const detail::Point2& uv : f.uv)
                 EXPECT_NEAR(uv.x, 0, 1e-9);
             EXPECT_NEAR(f.uv[0].y, 1, 1e-9);   // the edge runs from the bottom left corner up
             EXPECT_NEAR(f.uv[1].y, 0, 1e-9);
             EXPECT_NEAR(f.uv[2].y, f.uv[1].y, 1e-9) << "the back ring takes the same pixels as the front";
         }},
        {"side horizontal", PictureCube(Parameters::Side, Parameters::Horizontal),
         [](const detail::Face& f) {
             EXPECT_NEAR(f.uv[0].x, 0, 1e-9) << "the front ring at the picture's left";
             EXPECT_NEAR(f.uv[2].x, 1, 1e-9) << "the back ring at its right";
             EXPECT_NEAR(f.uv[0].y, 1, 1e-9);
         }},
        {"side vertical", PictureCube(Parameters::Side, Parameters::Vertical),
         [](const detail::Face& f) {
             EXPECT_NEAR(f.uv[0].y, 0, 1e-9);
             EXPECT_NEAR(f.uv[2].y, 1, 1e-9);
             EXPECT_NEAR(f.uv[0].x, 0, 1e-9);
         }},
        {"side both takes the side the wall faces", PictureCube(Parameters::Side, Parameters::Both),
         [](const detail::Face& f) {
             EXPECT_NEAR(f.uv[0].x, 0, 1e-9);
             EXPECT_NEAR(f.uv[2].x, 1, 1e-9);
         }},
        {"wrap once round", PictureCube(Parameters::Wrap, Parameters::Horizontal),
         [](const detail::Face& f) {
             // The left side is the last of the four edges: 198000 to 252000 units of 252000 round.
             EXPECT_NEAR(f.uv[0].x, 198000.0 / 252000, 1e-9);
             EXPECT_NEAR(f.uv[1].x, 1, 1e-9);
             EXPECT_NEAR(f.uv[0].y, 0, 1e-9);
             EXPECT_NEAR(f.uv[3].y, 1, 1e-9) << "the depth runs down the picture";
         }},
        {"wrap tiled keeps the picture's width", PictureCube(Parameters::Wrap, Parameters::Horizontal, true),
         [](const detail::Face& f) {
             EXPECT_NEAR(f.uv[0].x, 198000.0 / 72000, 1e-9);
             EXPECT_NEAR(f.uv[1].x, 252000.0 / 72000, 1e-9);
         }},
        {"wrap vertical", PictureCube(Parameters::Wrap, Parameters::Vertical),
         [](const detail::Face& f) {
             EXPECT_NEAR(f.uv[0].y, 198000.0 / 252000, 1e-9);
             EXPECT_NEAR(f.uv[3].x, 1, 1e-9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const detail::Solid solid(CardPart(), c.p);
        const detail::Face* wall = LeftWall(solid);
        ASSERT_NE(wall, nullptr);
        c.check(*wall);
    }
    // A wrap runs one way round: Both reads as Horizontal.
    Parameters both = PictureCube(Parameters::Wrap, Parameters::Both);
    both.Sanitize();
    EXPECT_EQ(both.orientation, Parameters::Horizontal);
    const detail::Solid wrapped(CardPart(), both);
    const detail::Face* wall = LeftWall(wrapped);
    ASSERT_NE(wall, nullptr);
    EXPECT_NEAR(wall->uv[0].x, 198000.0 / 252000, 1e-9);
}

// Painted, the side projection carries the picture's colours along the wall's depth: red at the front edge,
// blue at the back; from the front the whole wall keeps the picture's red left edge.
TEST(SolidPicture, ASideProjectedWallShowsThePictureAlongItsDepth)
{
    for (const int projection : {int(Parameters::Front), int(Parameters::Side)}) {
        SCOPED_TRACE(projection);
        auto effects = PictureSolid(PictureCube(projection, Parameters::Horizontal));
        const Rendering r = effects->Draw(kScreenPixelsPerUnit);
        ASSERT_TRUE(r.bitmap);
        const detail::Solid solid(CardPart(), PictureCube(projection, Parameters::Horizontal));
        const detail::Face* wall = LeftWall(solid);
        ASSERT_NE(wall, nullptr);
        // Points a fifth of the way in from the front and from the back edge of the wall, half way up.
        const auto at = [&](double along) {
            const auto mix = [&](double a, double b) { return a + (b - a) * along; };
            const double x = (mix(wall->points[0].x, wall->points[3].x) + mix(wall->points[1].x, wall->points[2].x)) / 2;
            const double y = (mix(wall->points[0].y, wall->points[3].y) + mix(wall->points[1].y, wall->points[2].y)) / 2;
            const double sx = double(r.bitmap->GetWidth()) / r.box.Width(), sy = double(r.bitmap->GetHeight()) / r.box.Height();
            return r.bitmap->GetPixelARGB(int((x - r.box.left) * sx), int((y - r.box.top) * sy));
        };
        const std::uint32_t front = at(0.2), back = at(0.8);
        ASSERT_EQ(front >> 24, 0xFFu);
        ASSERT_EQ(back >> 24, 0xFFu);
        EXPECT_GT((front >> 16) & 0xFF, front & 0xFF) << std::hex << front;
        if (projection == Parameters::Side)
            EXPECT_GT(back & 0xFF, (back >> 16) & 0xFF) << std::hex << back;
        else
            EXPECT_GT((back >> 16) & 0xFF, back & 0xFF) << std::hex << back;
    }
}

TEST(SolidPicture, SolidsMatchTheirReferencePictures)
{
    struct Case {
        const char* file;
        std::function<std::unique_ptr<Effects>()> make;
    };
    const auto bevelled = [](int type) {
        Parameters p;
        p.extrusion = 18000;
        p.bevelType = type;
        p.bevelDepth = p.bevelInner = 9000;
        p.bevelOuter = 0;
        if (type == Parameters::kCustomBevel)
            p.bevelCurve = {{0, 0}, {0.3, 0.8}, {0.6, 0.4}, {1, 1}};
        return p;
    };
    const Case cases[] = {
        {"threed/bevel-0.png", [&] { return PlainSolid(bevelled(0)); }},
        {"threed/bevel-3.png", [&] { return PlainSolid(bevelled(3)); }},
        {"threed/bevel-custom.png", [&] { return PlainSolid(bevelled(Parameters::kCustomBevel)); }},
        {"threed/lathe.png",
         [] {
             Parameters p;
             p.extrusion = 36000;
             p.latheOuter = 9000;
             p.latheCurve = {{0, 0}, {0.25, 0.8}, {0.5, 1}, {0.75, 0.8}, {1, 0}};
             return PlainSolid(p);
         }},
        {"threed/one-light.png",
         [] {
             Parameters p = PictureCube(Parameters::Front, Parameters::Horizontal);
             p.SetRotation({20, 30, 0}, true);
             p.lights = {};
             p.lights[0] = {1, 0xFFFFFF, 300, 40};
             return PlainSolid(p);
         }},
        {"threed/three-lights.png",
         [] {
             Parameters p = PictureCube(Parameters::Front, Parameters::Horizontal);
             p.SetRotation({20, 30, 0}, true);
             p.lights = {};
             p.lights[0] = {1, 0xFFFFFF, 300, 40};
             p.lights[1] = {1, 0x3030FF, 60, 20};
             p.lights[2] = {1, 0xFF3030, 180, 30};
             return PlainSolid(p);
         }},
        {"threed/texture-front.png", [] { return PictureSolid(PictureCube(Parameters::Front, Parameters::Horizontal)); }},
        {"threed/texture-side.png", [] { return PictureSolid(PictureCube(Parameters::Side, Parameters::Both)); }},
        {"threed/texture-wrap.png", [] { return PictureSolid(PictureCube(Parameters::Wrap, Parameters::Horizontal, true)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::unique_ptr<Effects> effects = c.make();
        const Rendering r = effects->Draw(kScreenPixelsPerUnit);
        ASSERT_TRUE(r.bitmap);
        EXPECT_EQ(r.box, effects->GetBBox());
        ExpectMatchesGolden(*r.bitmap, QString::fromLatin1(c.file), 3);

        // At 300 dpi the same solid, scaled down, within a tolerance: only edge pixels may differ much.
        const Rendering fine = effects->Draw(kScreenPixelsPerUnit * 300 / 96);
        ASSERT_TRUE(fine.bitmap);
        EXPECT_EQ(fine.box, r.box);
        const QImage coarse = r.bitmap->ToImage();
        const QImage scaled = fine.bitmap->ToImage().scaled(coarse.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int differing = 0;
        for (int y = 0; y < coarse.height(); ++y)
            for (int x = 0; x < coarse.width(); ++x) {
                const QRgb a = coarse.pixel(x, y), b = scaled.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                if (d > 48)
                    ++differing;
            }
        EXPECT_LT(differing, coarse.width() * coarse.height() / 20);
    }
}
