// All 34 quick-shape kinds with their default handles, drawn in one sheet through the drawing layer, so that a
// change to any kind's outline shows at a glance in the reference picture.
#include "support/GoldenPicture.h"

#include "attributes/QuickShapeInfo.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <gtest/gtest.h>

using namespace OrvexGDI;

namespace {

// Draws each kind from 0 to 33 into its own cell of one bitmap and compares the whole bitmap with
// a stored picture. Every shape is fitted to its cell, reset to its default handles and asked for
// its outline. Shape coordinates are 100 times finer than pixels, and the target's view transform
// scales them down.
constexpr int kKinds = 34;
constexpr int kColumns = 7;
constexpr int kCell = 100;        // pixels
constexpr int kUnitsPerPixel = 100;

} // namespace

TEST(QuickShapeSheet, EveryKindDrawsItsDefaultOutline)
{
    // Rounded up so that a partly filled last row still gets its space: (34 + 6) / 7 = 5.
    const int rows = (kKinds + kColumns - 1) / kColumns;
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kColumns * kCell, rows * kCell));
    ASSERT_TRUE(target);
    target->SetViewTransform(O2DLtGeneral(1.0 / kUnitsPerPixel, 0, 0, 0, 1.0 / kUnitsPerPixel, 0));
    const CGDIBrush fill(RGB(0x9C, 0xC8, 0xF0));
    const CGDIPen line(RGB(0x20, 0x30, 0x60), 255, 150);

    for (int type = 0; type < kKinds; ++type) {
        SCOPED_TRACE(type);
        std::unique_ptr<CQuickShapeInfo> shape = CQuickShapeInfo::Create(type);
        ASSERT_TRUE(shape);
        // Type 9 lands in column 2, row 1: left 20000, top 10000, with a fit rectangle from 21200
        // to 28800 across.
        const int left = (type % kColumns) * kCell * kUnitsPerPixel;
        const int top = (type / kColumns) * kCell * kUnitsPerPixel;
        const int margin = 12 * kUnitsPerPixel;
        shape->SetFitRect(CRect(left + margin, top + margin, left + (kCell * kUnitsPerPixel) - margin,
                                top + (kCell * kUnitsPerPixel) - margin));
        shape->ResetHandles(-1);
        O2DPolyPolyCurve outline;
        shape->BuildOutline(outline);
        EXPECT_GT(outline.GetSize(), 0);
        // A kind that is open or not filled by default gets a null brush and is only stroked.
        const bool filled = shape->IsClosed() && shape->IsFilledByDefault();
        target->DrawPolyPolyCurve(outline, filled ? &fill : nullptr, &line);
    }
    CPtr<CLtBitmap> sheet = target->GetBitmap();
    ASSERT_TRUE(sheet);
    ExpectMatchesGolden(*sheet, QStringLiteral("attributes/quick-shapes.png"), 3);
}
