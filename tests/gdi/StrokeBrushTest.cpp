// The stroke brush so far: its id, label and preview through a property tree, copies and sized previews.
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The picture has 32 bits a pixel, so x runs over bytes, four to a pixel. Values wrap at 256: byte
// 63 of row 0 gives 441, stored as 185. Neighbouring bytes differ, so a shifted or swapped picture
// does not compare equal.
CPtr<CLtBitmap> StrokeBrushPicture(int side)
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::CreateNoFill(CSize(side, side), 32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side * 4; ++x)
            bitmap->GetRowData(y)[x] = std::uint8_t(x * 7 + y);
    return bitmap;
}

} // namespace

TEST(StrokeBrush, ReadsBackByItsClassNameWithItsIdLabelAndPreview)
{
    CPtr<CStroke_Brush> brush = MakePtr<CStroke_Brush>();
    brush->SetLabel("Chalk");
    brush->SetPreview(StrokeBrushPicture(6));
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("brush", true);
    // The object is stored under its class name, which lets ReadChildObject build the right type
    // from the node alone.
    node->PutObject(brush.get(), brush->GetOutputRuntimeClassName());

    CPtr<CStroke_Brush> back(ReadChildObject<CStroke_Brush>(node));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetID(), brush->GetID());
    EXPECT_EQ(back->GetLabel(), "Chalk");
    ASSERT_TRUE(back->GetPreview());
    // The pictures are compared by content, since the brush read back holds its own bitmap.
    EXPECT_TRUE(*back->GetPreview() == *brush->GetPreview());
}

TEST(StrokeBrush, NewBrushesHaveTheirOwnIdsAndCopiesKeepIt)
{
    CPtr<CStroke_Brush> a = MakePtr<CStroke_Brush>();
    CPtr<CStroke_Brush> b = MakePtr<CStroke_Brush>();
    EXPECT_FALSE(a->GetID().IsNull());
    EXPECT_FALSE(a->GetID() == b->GetID());

    a->SetPreview(StrokeBrushPicture(4));
    CPtr<CStroke_Brush> copy = MakePtr<CStroke_Brush>(*a);
    EXPECT_EQ(copy->GetID(), a->GetID());
    // The copy has its own bitmap with equal pixels, so the two brushes do not share one picture.
    // The id, in contrast, is kept: a copy still counts as the same brush.
    EXPECT_NE(copy->GetPreview().get(), a->GetPreview().get());
    EXPECT_TRUE(*copy->GetPreview() == *a->GetPreview());
}

TEST(StrokeBrush, APreviewOfASizeIsResampledAndNoPreviewStaysNone)
{
    CPtr<CStroke_Brush> brush = MakePtr<CStroke_Brush>();
    EXPECT_FALSE(brush->GetPreview());
    EXPECT_FALSE(brush->GetPreview(10, 10));
    brush->SetPreview(StrokeBrushPicture(8));
    // Asking for the preview's own size returns the stored bitmap itself, with no resampling.
    EXPECT_EQ(brush->GetPreview().get(), brush->GetPreview(8, 8).get());
    // A square picture asked for at 4 x 2 comes back at exactly that size; its proportions are not
    // kept.
    CPtr<CLtBitmap> small = brush->GetPreview(4, 2);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->GetSize(), CSize(4, 2));
    // The list asks again at its size and is served the copy made; a new preview is resampled afresh.
    EXPECT_EQ(brush->GetPreview(4, 2).get(), small.get());
    brush->SetPreview(StrokeBrushPicture(16));
    const CPtr<CLtBitmap> again = brush->GetPreview(4, 2);
    ASSERT_TRUE(again);
    // The old copy is still held by small, so its address cannot be reused and differing pointers
    // do prove a new bitmap.
    EXPECT_NE(again.get(), small.get());
    EXPECT_EQ(again->GetSize(), CSize(4, 2));
    brush->ResetPreview();
    EXPECT_FALSE(brush->GetPreview());
    // Clearing the preview must drop the resampled copy too, or the old picture would still be
    // served at this size.
    EXPECT_FALSE(brush->GetPreview(4, 2));
}

TEST(StrokeBrush, RepeatAreasTravelWithTheBrushAndNonsenseIsNotRead)
{
    // The stored list is flat, three numbers to an area with the start first and the method
    // second; the other vector holds the areas expected after reading.
    struct Case { const char* name; std::vector<double> stored; std::vector<OrvexGDI::CStrokeRepeatArea> read; };
    const Case cases[] = {
        {"head, body, tail", {0, 0, 0, 0.25, 3, 1, 0.75, 0, 0}, {{0.0, 0, 0}, {0.25, 3, 1}, {0.75, 0, 0}}},
        // Starts are held to the texture and methods to ten parts.
        {"held", {-1, 0, 0, 0.5, 40, 1, 2, 0, 0}, {{0.0, 0, 0}, {0.5, 10, 1}, {1.0, 0, 0}}},
        {"not in threes", {0, 0, 0, 0.5}, {}},
        {"not finite", {0, 0, 0, std::numeric_limits<double>::quiet_NaN(), 1, 1, 1, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CStroke_Brush> brush = MakePtr<CStroke_Brush>();
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* node = session->GetFork("brush", true);
        node->PutObject(brush.get(), brush->GetOutputRuntimeClassName());
        QStringList texts;
        // Seventeen significant digits carry a double through text unchanged, so a difference
        // after reading is not due to the formatting.
        for (double v : c.stored)
            texts << QString::number(v, 'g', 17);
        // Written straight into the node after the brush, which has no areas of its own here, so
        // lists the brush would not produce can be tried.
        node->PutChild("RepeatAreas")->PutValue("Values", CVariant(texts.join(QLatin1Char(' '))));
        CPtr<CStroke_Brush> back(ReadChildObject<CStroke_Brush>(node));
        ASSERT_TRUE(back);
        // A list that is not in threes or not finite gives no areas at all, not just the good
        // ones, yet the brush itself still loads.
        EXPECT_EQ(back->GetRepeatAreas(), c.read);
    }
    // And written by the brush itself.
    CPtr<CStroke_Brush> brush = MakePtr<CStroke_Brush>();
    brush->SetRepeatAreas({{0.0, 0, 0}, {0.4, 2, 1}, {0.9, 0, 0}});
    // Areas must survive both ways of copying a brush: the direct clone here and the property tree
    // below.
    EXPECT_EQ(brush->CloneBrush()->GetRepeatAreas(), brush->GetRepeatAreas());
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("brush", true);
    node->PutObject(brush.get(), brush->GetOutputRuntimeClassName());
    CPtr<CStroke_Brush> back(ReadChildObject<CStroke_Brush>(node));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetRepeatAreas(), brush->GetRepeatAreas());
}
