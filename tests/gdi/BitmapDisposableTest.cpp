/*
 * Checks that a bitmap can drop its decoded pixels and get them back unchanged, whether it was
 * made from encoded bytes or from another bitmap. Both kinds go through the same cycle of
 * comparing, disposing, decoding and comparing again. Bytes that cannot be decoded as asked must
 * give no bitmap at all.
 */
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmapDisposable.h"

#include <gtest/gtest.h>

using Kernel::SupportedFormat;
namespace ContainerFormat = OrvexGDI::ContainerFormat;

namespace {

CPtr<CLtBitmap> Picture()
{
    CPtr<CLtBitmap> bmp = CLtBitmap::Create(CSize(6, 4), SupportedFormat::BGRA32);
    // A row is 6 pixels of 4 bytes, so 24 bytes. The largest value is 23 * 10 + 3 = 233, which
    // fits a byte, and alpha varies too.
    for (int y = 0; y < 4; ++y)
        for (int i = 0; i < 24; ++i)
            bmp->GetRowData(y)[i] = static_cast<std::uint8_t>(i * 10 + y);
    return bmp;
}

} // namespace

TEST(BitmapDisposable, DroppedPixelsComeBackTheSame)
{
    const CPtr<CLtBitmap> original = Picture();
    QByteArray png;
    ASSERT_TRUE(FilterManager().Save(original.get(), png, ContainerFormat::Png));
    const CPtr<CLtBitmapDisposable> fromBytes =
        CLtBitmapDisposable::Create(reinterpret_cast<const BYTE*>(png.constData()), png.size());
    const CPtr<CLtBitmapDisposable> fromPixels = CLtBitmapDisposable::CreateFromBaseBitmap(*original);
    for (CLtBitmapDisposable* bmp : {fromBytes.get(), fromPixels.get()}) {
        ASSERT_TRUE(bmp);
        EXPECT_TRUE(*bmp == *original);
        ASSERT_TRUE(bmp->Dispose());
        EXPECT_TRUE(bmp->IsDisposed());
        // Zero here shows that the pixels are really gone, so the next comparison tests a fresh
        // decode.
        EXPECT_EQ(bmp->Measure(), 0);
        ASSERT_TRUE(bmp->EnsureDecoded());
        EXPECT_TRUE(*bmp == *original);
    }
    EXPECT_EQ(fromBytes->GetContainerFormat(), ContainerFormat::Png);
}

TEST(BitmapDisposable, BytesThatDoNotDecodeGiveNothing)
{
    const QByteArray text("no picture here");
    EXPECT_FALSE(CLtBitmapDisposable::Create(reinterpret_cast<const BYTE*>(text.constData()), text.size()));
    EXPECT_FALSE(CLtBitmapDisposable::Create(nullptr, 0));
    QByteArray png;
    ASSERT_TRUE(FilterManager().Save(Picture().get(), png, ContainerFormat::Png));
    // These are valid PNG bytes, refused only because the caller names another format.
    EXPECT_FALSE(CLtBitmapDisposable::Create(reinterpret_cast<const BYTE*>(png.constData()), png.size(), ContainerFormat::Jpeg));
}
