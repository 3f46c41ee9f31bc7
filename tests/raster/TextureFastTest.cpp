// The texture mapper: which texel lands where on a quad, the corners' opacity, and what it leaves alone.
#include "platform/gdi/LtBitmap.h"
#include "platform/raster/TextureFast.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A 2 x 2 texture, each texel its own opaque colour, as 0xAARRGGBB: red top left, green top right, blue bottom
// left, white bottom right.
CPtr<CLtBitmap> FourTexels()
{
    CPtr<CLtBitmap> texture = CLtBitmap::CreateNoFill(CSize(2, 2), 32);
    const std::uint32_t texels[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            std::uint8_t* p = texture->GetRowData(y) + 4 * x;
            const std::uint32_t c = texels[y][x];
            p[0] = std::uint8_t(c), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c >> 16), p[3] = std::uint8_t(c >> 24);
        }
    return texture;
}

CPtr<CLtBitmap> Filled(int side, int bpp, std::uint8_t grey)
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::CreateNoFill(CSize(side, side), bpp);
    const int bytes = bpp / 8;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side * bytes; ++x)
            bitmap->GetRowData(y)[x] = (bytes == 4 && x % 4 == 3) ? 255 : grey;
    return bitmap;
}

// The corners of an axis-aligned tile, texture upright: (0,0) lower left, (1,0) lower right, (1,1) upper right.
std::array<Texture::CTextureVertex, 4> Tile(double left, double top, double size, double value)
{
    return {{{0, 0, left, top + size, value}, {1, 0, left + size, top + size, value},
             {1, 1, left + size, top, value}, {0, 1, left, top, value}}};
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 2)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

} // namespace

TEST(TextureFast, MapsTheTextureUprightOntoTheQuadAndLeavesTheRestAlone)
{
    CPtr<CLtBitmap> target = Filled(16, 32, 0x80);
    Texture::CTextureFast mapper;
    ASSERT_TRUE(mapper.Open(target));
    mapper.SetOptions(Texture::CTextureFast::kNearest, Texture::CTextureFast::kClamp, Texture::CTextureFast::kOver);
    mapper.SetTexture(FourTexels());
    ASSERT_TRUE(mapper.DrawQuad(Tile(4, 4, 8, 1.0)));
    mapper.Close();
    EXPECT_FALSE(mapper.IsOpen());

    EXPECT_TRUE(Near(target->GetPixelARGB(5, 5), 0xFFFF0000u));     // upper left: red
    EXPECT_TRUE(Near(target->GetPixelARGB(10, 5), 0xFF00FF00u));    // upper right: green
    EXPECT_TRUE(Near(target->GetPixelARGB(5, 10), 0xFF0000FFu));    // lower left: blue
    EXPECT_TRUE(Near(target->GetPixelARGB(10, 10), 0xFFFFFFFFu));   // lower right: white
    EXPECT_TRUE(Near(target->GetPixelARGB(1, 1), 0xFF808080u));     // outside the quad: untouched
    EXPECT_TRUE(Near(target->GetPixelARGB(14, 8), 0xFF808080u));
}

TEST(TextureFast, TheCornersValueIsTheTexturesOpacity)
{
    struct Case {
        double value;
        std::uint32_t expected;   // red at that opacity over black
    };
    const Case kCases[] = {{1.0, 0xFFFF0000u}, {0.5, 0xFF800000u}, {0.0, 0xFF000000u}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        CPtr<CLtBitmap> target = Filled(8, 32, 0);
        CPtr<CLtBitmap> red = CLtBitmap::CreateNoFill(CSize(1, 1), 32);
        red->GetRowData(0)[2] = 255, red->GetRowData(0)[3] = 255;
        Texture::CTextureFast mapper;
        ASSERT_TRUE(mapper.Open(target));
        mapper.SetOptions(3, 3, 1);
        mapper.SetTexture(red);
        ASSERT_TRUE(mapper.DrawQuad(Tile(0, 0, 8, c.value)));
        mapper.Close();
        EXPECT_TRUE(Near(target->GetPixelARGB(4, 4), c.expected)) << std::hex << target->GetPixelARGB(4, 4);
    }
}

TEST(TextureFast, KeepsTheTargetsDepthAndRefusesWhatItCannotMap)
{
    CPtr<CLtBitmap> target = Filled(8, 24, 0xFF);
    Texture::CTextureFast mapper;
    ASSERT_TRUE(mapper.Open(target));
    EXPECT_FALSE(mapper.DrawQuad(Tile(0, 0, 8, 1.0)));   // no texture yet
    mapper.SetTexture(FourTexels());
    auto flat = Tile(0, 0, 8, 1.0);
    flat[2].x = 16, flat[2].y = 8;   // the first three corners on one line
    EXPECT_FALSE(mapper.DrawQuad(flat));
    EXPECT_TRUE(mapper.DrawQuad(Tile(0, 0, 4, 1.0)));
    mapper.Close();
    EXPECT_EQ(target->GetBitsPerPixel(), 24);
    EXPECT_TRUE(Near(target->GetPixelARGB(6, 6), 0xFFFFFFFFu));

    Texture::CTextureFast closed;
    EXPECT_FALSE(closed.Open(nullptr));
    closed.SetTexture(FourTexels());
    EXPECT_FALSE(closed.DrawQuad(Tile(0, 0, 4, 1.0)));
}
