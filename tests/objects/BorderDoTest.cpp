// Borders: their band round the frame, persistence of their pieces, scaling into the frame and copies.
#include "BaseDoTestObjects.h"

#include "objects/BorderDo.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

namespace {

// A border round a 3000-unit square frame, a band 1000 units wide, with a red corner and a green side piece.
CPtr<CBorderDo> SampleBorder(bool withPieces = true)
{
    // The band lies outside the frame, so a frame from 1000 to 4000 with width 1000 gives bounds
    // from 0 to 5000. The tests below rely on these numbers.
    CPtr<CBorderDo> border = MakePtr<CBorderDo>();
    border->SetFrame(CRect(1000, 1000, 4000, 4000));
    border->SetWidth(1000);
    border->SetName(QStringLiteral("Ivy"));
    if (withPieces) {
        // Both pieces are 500 units square, half the band's width, so they must be scaled up to
        // fill it.
        border->SetCorner(MakePtr<CTestRectDo>(CRect(0, 0, 500, 500), 0x0000FF), 0);
        border->SetSide(MakePtr<CTestRectDo>(CRect(0, 0, 500, 500), 0x00FF00), 0);
    }
    return border;
}

// Draws into a new bitmap on each call, so one object's pixels can't show up in the next check.
// The result is ARGB, and shifting it right by 24 leaves the alpha, which is 0 where nothing was
// drawn.
std::uint32_t BorderPixel(CBaseDo& object, int x, int y)
{
    // 100 units to the pixel over a 60-pixel square.
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(CSize(60, 60), 0, true, true);
    target->SetViewTransform(O2DLtGeneral(0.01, 0, 0, 0, 0.01, 0));
    const CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(
        CPtr<OrvexGDI::IRenderTarget>(target.get()), MakePtr<AbortFlag>());
    object.DrawToContext(context.get());
    return target->GetBitmap()->GetPixelARGB(x, y);
}

TEST(BorderDo, BoundsCoverFrameAndBandAndPiecesFillIt)
{
    CPtr<CBorderDo> bare = SampleBorder(false);
    EXPECT_EQ(bare->GetBounds(), CRect(0, 0, 5000, 5000));
    EXPECT_EQ(BorderPixel(*bare, 5, 5) >> 24, 0u) << "a border without pieces draws no band";

    CPtr<CBorderDo> border = SampleBorder();
    // Pixel 5 starts at unit 500, just past the piece's own size, so red here shows it was
    // stretched over the 1000-unit corner. COLORREF keeps red in the low byte and ARGB keeps it in
    // the third, so 0x0000FF reads back as 0xFFFF0000.
    EXPECT_EQ(BorderPixel(*border, 5, 5), 0xFFFF0000u) << "the corner piece fills the top-left corner";
    EXPECT_EQ(BorderPixel(*border, 25, 5), 0xFF00FF00u) << "a side piece along the top";
    EXPECT_EQ(BorderPixel(*border, 25, 25) >> 24, 0u) << "nothing inside the frame";
}

TEST(BorderDo, ScalingGrowsTheFrameAndKeepsTheBand)
{
    CPtr<CBorderDo> border = SampleBorder();
    border->Transform(O2DLtGeneral(2, 0, 0, 0, 2, 0));
    EXPECT_EQ(border->GetWidth(), 1000);
    EXPECT_EQ(border->GetFrame(), CRect(2000, 2000, 8000, 8000));
    EXPECT_TRUE(border->GetTransform().IsIdentity());
    // The doubled frame runs from 2000 to 8000, and the unchanged width adds 1000 on each side.
    // Scaling the band too would give 0 to 10000.
    EXPECT_EQ(border->GetBounds(), CRect(1000, 1000, 9000, 9000));
}

TEST(BorderDo, PropertiesRoundTripAndListsOfAnotherLengthKeepTheSlots)
{
    CPtr<CBorderDo> border = SampleBorder();
    border->SetStyle(16 | 2);
    border->SetTouching(true);
    PropertyTree tree;
    border->GetProperties(tree.Root());
    CPtr<CBorderDo> read = MakePtr<CBorderDo>();
    read->SetProperties(tree.Root());
    EXPECT_EQ(read->GetFrame(), border->GetFrame());
    EXPECT_EQ(read->GetWidth(), 1000);
    EXPECT_EQ(read->GetStyle(), 18);
    EXPECT_TRUE(read->GetTouching());
    EXPECT_EQ(read->GetName(), QStringLiteral("Ivy"));
    ASSERT_TRUE(read->GetCorner(0));
    EXPECT_FALSE(read->GetCorner(1)) << "empty slots stay empty";
    ASSERT_TRUE(read->GetSide(0));

    // "Corners" with three entries leaves all four corner slots as they were.
    PropertyTree three;
    IClassProperty* corners = three.Root()->PutChild("Corners");
    for (int i = 0; i < 3; ++i)
        corners->PutChild(IClassProperty::ITEM_TAG);
    // Holds the piece itself, so the check after the second read compares identity, and an equal
    // but newly made piece would fail it.
    const CPtr<CBaseDo> kept = read->GetCorner(0);
    read->SetProperties(three.Root());
    EXPECT_EQ(read->GetCorner(0), kept);
}

TEST(BorderDo, CopySettingsTakesTheLookButNotTheFrame)
{
    CPtr<CBorderDo> source = SampleBorder();
    source->SetStyle(1);
    source->SetTouching(true);
    CPtr<CBorderDo> target = MakePtr<CBorderDo>();
    target->SetFrame(CRect(0, 0, 100, 100));
    target->CopySettingsFrom(*source);
    EXPECT_EQ(target->GetWidth(), 1000);
    EXPECT_EQ(target->GetStyle(), 1);
    EXPECT_EQ(target->GetName(), QStringLiteral("Ivy"));
    EXPECT_EQ(target->GetFrame(), CRect(0, 0, 100, 100));
    // Touching was set on the source, so false here shows that it stays behind along with the
    // frame.
    EXPECT_FALSE(target->GetTouching());
    ASSERT_TRUE(target->GetCorner(0));
    EXPECT_NE(target->GetCorner(0), source->GetCorner(0)) << "pieces are copies";

    // Clone, unlike CopySettingsFrom, also takes the frame and the touching flag.
    CPtr<CBaseDo> clone = source->Clone();
    auto* copy = dynamic_cast<CBorderDo*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetFrame(), source->GetFrame());
    EXPECT_TRUE(copy->GetTouching());
}

} // namespace
