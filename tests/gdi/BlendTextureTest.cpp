#include "support/VerifyRecorder.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using namespace OrvexGDI;

namespace {

constexpr int kWidth = 16;
// Pixels as 0xAARRGGBB (premultiplied on a target).
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// Two white texels, then two black ones, one world unit each along x at scale 1; tiled beyond.
CTransparencyBitmap Texture()
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(4, 1), Kernel::SupportedFormat::BGRA32);
    const std::uint8_t row[16] = {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    std::copy(row, row + 16, bitmap->GetRowData(0));
    CTransparencyBitmap texture;
    texture.SetBitmapForFill(bitmap);
    texture.SetControlsForTiling({0, 0}, {4, 0}, {0, 1});
    return texture;
}

// A blue target with red drawn over x 0 to 12 through the texture.
CPtr<BitmapRenderTarget> DrawTextured(const CFill* texture, bool blend, double scale)
{
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kWidth, 1));
    if (!target)
        return nullptr;
    target->Clear(RGB(0, 0, 255), 255);
    const CGDIBrush red(RGB(255, 0, 0));
    target->PushBlendTexture(texture, blend, scale);
    target->DrawRectangle(CRect(0, 0, 12, 1), &red, nullptr);
    target->PopBlendTexture();
    return target;
}

} // namespace

TEST(BlendTextureTest, TheTextureGivesTheDrawingItsOpacityOrItsShade)
{
    const CTransparencyBitmap texture = Texture();
    struct Case { bool blend; double scale; int x; std::uint32_t pixel; };
    const Case kCases[] = {
        {false, 1.0, 1, kRed},    // white texel: the drawing shows whole
        {false, 1.0, 2, kBlue},   // black texel: the drawing is clear, the backdrop shows
        {false, 1.0, 5, kRed},    // tiled
        {false, 1.0, 7, kBlue},
        {true, 1.0, 1, kRed},     // shading keeps the colour under white
        {true, 1.0, 2, kBlack},   // and darkens it under black, opaque still
        {true, 1.0, 14, kBlue},   // no drawing: the texture adds nothing
        {false, 2.0, 2, kRed},    // at scale 2 each texel is two units wide
        {false, 2.0, 6, kBlue},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "blend " << c.blend << " scale " << c.scale << " x " << c.x);
        CPtr<BitmapRenderTarget> target = DrawTextured(&texture, c.blend, c.scale);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->GetDevicePixel(c.x, 0), c.pixel);
    }
}

TEST(BlendTextureTest, WithoutATextureOrScaleTheDrawingIsUnchanged)
{
    const CTransparencyBitmap texture = Texture();
    struct Case { const CFill* texture; double scale; };
    for (const Case& c : {Case{nullptr, 1.0}, Case{&texture, 0.0}, Case{&texture, -2.0}}) {
        SCOPED_TRACE(c.scale);
        CPtr<BitmapRenderTarget> target = DrawTextured(c.texture, false, c.scale);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->GetDevicePixel(2, 0), kRed);
        EXPECT_EQ(target->GetDevicePixel(14, 0), kBlue);
    }
}

TEST(BlendTextureTest, AnUnmatchedPopIsAFailedCheck)
{
    VerifyRecorder checks;
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kWidth, 1));
    ASSERT_TRUE(target);
    target->PushSimpleGroup();
    target->PopBlendTexture();
    EXPECT_EQ(checks.Count(), 1);
    target->PopSimpleGroup();
    EXPECT_EQ(checks.Count(), 1) << "the group is still there to pop";
}

TEST(BlendTextureTest, ThePaperTextureOfARenderContextActsAlike)
{
    const CTransparencyBitmap texture = Texture();
    struct Case { int blendModel; std::uint32_t underBlack; };
    for (const Case& c : {Case{0, kBlue}, Case{3, kBlack}}) {
        SCOPED_TRACE(c.blendModel);
        CBitmapRC rc;
        ASSERT_TRUE(rc.Create(CSize(kWidth, 1)));
        rc.Clear(RGB(0, 0, 255), 255);
        rc.PushBrush(MakePtr<CGDIBrush>(RGB(255, 0, 0)));
        rc.PushPaperTexture(&texture, c.blendModel, 1.0);
        rc.Rectangle(CRect(0, 0, 12, 1));
        rc.PopPaperTexture();
        rc.PopBrush();
        EXPECT_EQ(rc.GetBitmap()->GetPixelARGB(1, 0), kRed);
        EXPECT_EQ(rc.GetBitmap()->GetPixelARGB(2, 0), c.underBlack);
        EXPECT_EQ(rc.GetBitmap()->GetPixelARGB(14, 0), kBlue);
    }
}
