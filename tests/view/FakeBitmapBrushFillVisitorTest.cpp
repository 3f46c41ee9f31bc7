// Pictures given a fill of their own picture and their former fills given back, as an envelope does it when it
// is applied and removed.
#include "objects/PictureTestSupport.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "view/FakeBitmapBrushFillVisitor.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A missing fill and one of another kind both give -1, since dynamic_cast of a null pointer is
// null. RGB leaves the top byte zero, so no real colour equals that value.
COLORREF FakeFillColourOf(const OrvexGDI::CFill* fill)
{
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(fill);
    return solid ? solid->GetColour().GetRGB() : COLORREF(-1);
}

int FakeFillTypeOf(CBaseDo& object)
{
    const OrvexGDI::CFill* fill = object.GetBrushFill(false, true);
    return fill ? fill->GetFillType() : -1;
}

// The picture has green pixels and a blue brush fill, the shape a red one. Blue is therefore the
// former fill to look for after a restore, and red shows whether the shape was touched.
struct FakeFillScene {
    FakeFillScene()
    {
        picture = PictureTest::SolidPicture(8, 8, RGB(0, 200, 0));
        const OrvexGDI::CFillSolid blue(RGB(0, 0, 255), QString());
        picture->SetBrushFill(&blue, false, true);
        O2DCurve square;
        square.AddRect(CRect(0, 0, 1000, 1000));
        shape = MakePtr<CPolyCurveDo>(square);
        const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
        shape->SetBrushFill(&red, false, true);
        // Base-class pointers to the same two objects, as VisitRange takes them.
        objects = {CPtr<CBaseDo>(picture.get()), CPtr<CBaseDo>(shape.get())};
    }

    CPtr<CNewBitmapDo> picture;
    CPtr<CPolyCurveDo> shape;
    std::vector<CPtr<CBaseDo>> objects;
};

} // namespace

// Apply remembers the picture's fill and sets a bitmap fill in its place; Restore puts the
// remembered one back. The mode is a plain member that the caller switches between the two passes
// over the same objects.
TEST(FakeBitmapBrushFill, APictureShowsItselfUntilItsFormerFillIsGivenBack)
{
    FakeFillScene scene;
    FakeBitmapBrushFillVisitor visitor;
    visitor.VisitRange(scene.objects);
    EXPECT_EQ(FakeFillTypeOf(*scene.picture), OrvexGDI::CFill::TypeBitmap);
    EXPECT_TRUE(visitor.Remembers(scene.picture.get()));
    // Other kinds of objects are no concern of it.
    EXPECT_FALSE(visitor.Remembers(scene.shape.get()));
    EXPECT_EQ(FakeFillColourOf(scene.shape->GetBrushFill(false, true)), RGB(255, 0, 0));

    // A second application must not take the picture fill for the one to give back.
    visitor.VisitRange(scene.objects);
    visitor.m_mode = FakeBitmapBrushFillVisitor::Restore;
    visitor.VisitRange(scene.objects);
    EXPECT_EQ(FakeFillColourOf(scene.picture->GetBrushFill(false, true)), RGB(0, 0, 255));
    // The list keeps the fill: restoring again gives the same.
    visitor.VisitRange(scene.objects);
    EXPECT_EQ(FakeFillColourOf(scene.picture->GetBrushFill(false, true)), RGB(0, 0, 255));

    // Reset forgets the remembered fills and also returns the mode to Apply.
    visitor.Reset();
    EXPECT_EQ(visitor.m_mode, FakeBitmapBrushFillVisitor::Apply);
    EXPECT_FALSE(visitor.Remembers(scene.picture.get()));
}

TEST(FakeBitmapBrushFill, ACopyRestoresWithFillsOfItsOwnAfterTheOriginalIsGone)
{
    FakeFillScene scene;
    std::unique_ptr<FakeBitmapBrushFillVisitor> copy;
    {
        // The original goes out of scope at the end of this block, before the copy restores, so a
        // copy that shared its fills would be left without them. Clone returns a raw pointer which
        // the unique_ptr takes over.
        FakeBitmapBrushFillVisitor visitor;
        visitor.VisitRange(scene.objects);
        copy.reset(visitor.Clone());
    }
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_mode, FakeBitmapBrushFillVisitor::Apply);
    EXPECT_TRUE(copy->Remembers(scene.picture.get()));
    copy->m_mode = FakeBitmapBrushFillVisitor::Restore;
    copy->VisitRange(scene.objects);
    EXPECT_EQ(FakeFillColourOf(scene.picture->GetBrushFill(false, true)), RGB(0, 0, 255));
}

// Nothing has been applied here, so Restore finds no fill for the picture and blue stays. Mode 7
// is neither Apply nor Restore: it changes no fill and remembers nothing.
TEST(FakeBitmapBrushFill, AnUnknownModeOrAPictureNotRememberedIsLeftAlone)
{
    FakeFillScene scene;
    FakeBitmapBrushFillVisitor visitor;
    visitor.m_mode = FakeBitmapBrushFillVisitor::Restore;
    visitor.VisitRange(scene.objects);
    EXPECT_EQ(FakeFillColourOf(scene.picture->GetBrushFill(false, true)), RGB(0, 0, 255));
    visitor.m_mode = 7;
    visitor.VisitRange(scene.objects);
    EXPECT_EQ(FakeFillColourOf(scene.picture->GetBrushFill(false, true)), RGB(0, 0, 255));
    EXPECT_FALSE(visitor.Remembers(scene.picture.get()));
}
