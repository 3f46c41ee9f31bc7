// Pictures: sizing from the image, scale kept in Box, the resolution step, copies, the opaque outline, drawing,
// property round trips with their reset rules, and pictures whose stored image cannot be read.
#include "FilledDoTestSupport.h"
#include "PictureTestSupport.h"
#include "support/VerifyRecorder.h"

#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/FilterParams.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PictureTest;
using namespace OrvexGDI;

namespace {

// A resource that is not a picture.
class CNotAPictureResource : public DocResource {
public:
    // It holds no data, so a new instance is a full copy. The class only has to be a DocResource
    // that is not a BitmapResource.
    CPtr<DocResource> Clone() const override { return MakePtr<CNotAPictureResource>(); }
    bool DelayLoad() override { return false; }
};

// The caller chooses whether values absent from the tree go back to defaults or are kept. The
// result is null when the node cannot create an object or creates one of another class, so it has
// to be checked first.
CPtr<CNewBitmapDo> ReadPicture(FilledTest::Tree& tree, bool resetsMissing = true)
{
    tree.session->SetResetsMissing(resetsMissing);
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!tree.node->CreateObject(handler, error))
        return nullptr;
    return CPtr<CNewBitmapDo>(dynamic_cast<CNewBitmapDo*>(handler));
}

} // namespace

TEST(Picture, SetResourceSizesBoxFromPixelsAndResolution)
{
    struct Case {
        int w, h, dpi;
        CRect box;
    };
    // The expected boxes follow from 72000 units to the inch: 300 pixels at 96 dpi are 300 / 96 *
    // 72000 = 225000 units, and 7 pixels at 300 dpi are 1680.
    const Case cases[] = {
        {300, 200, 96, CRect(0, 0, 225000, 150000)},
        {300, 200, 72, CRect(0, 0, 300000, 200000)},
        {300, 200, 0, CRect(0, 0, 225000, 150000)},   // no resolution: 96 dpi
        {7, 3, 300, CRect(0, 0, 1680, 720)},
        {1, 1, 7, CRect(0, 0, 10286, 10286)},          // 10285.7 rounds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>();
        picture->SetResource(CPtr<DocResource>(SolidResource(c.w, c.h, RGB(1, 2, 3), c.dpi).get()), true);
        EXPECT_EQ(picture->GetBox(), c.box);
        // With no transform set, the bounds are the box itself. Once the picture is moved or
        // scaled the two differ.
        EXPECT_EQ(picture->GetBounds(), c.box);
    }
}

TEST(Picture, SetResourceKeepsBoxWithoutFittingAndEmptiesItForOtherResources)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(300, 200, RGB(1, 2, 3));
    // Without fitting, the box of the first image stays, although 10 x 10 pixels at 96 dpi would
    // give 7500 x 7500.
    picture->SetResource(CPtr<DocResource>(SolidResource(10, 10, RGB(1, 2, 3)).get()), false);
    EXPECT_EQ(picture->GetBox(), CRect(0, 0, 225000, 150000));
    // A null resource is ignored, even with fitting asked for: the picture goes on holding the one
    // it has.
    picture->SetResource(nullptr, true);
    EXPECT_TRUE(picture->GetResource());

    // Has to exist before the next call, so that the one verify failure raised by a resource of
    // the wrong kind is counted.
    VerifyRecorder verify;
    picture->SetResource(MakePtr<CNotAPictureResource>(), true);
    EXPECT_EQ(verify.Count(), 1);
    EXPECT_TRUE(picture->GetBox().IsRectNull());
    EXPECT_FALSE(picture->GetBitmapResource());
}

TEST(Picture, ScaleMovesIntoBoxAndTheAreaCoveredStaysTheSame)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(300, 200, RGB(1, 2, 3));
    picture->Transform(O2DLtGeneral(1, 0, 5000, 0, 1, 7000));
    // Doubling x moves the left edge from 5000 to 10000 and widens the box from 225000 to 450000,
    // so the right edge lands at 460000. The y values do not change.
    picture->Transform(O2DLtScale(2.0, 1.0));
    // The scale has been taken out of the transform and put into the box. If it stayed in both,
    // the picture would be scaled twice.
    EXPECT_TRUE(picture->GetTransform().GetScale().IsIdentity());
    EXPECT_EQ(picture->GetBox(), CRect(0, 0, 450000, 150000));
    EXPECT_EQ(picture->GetExtraBounds(), CRect(10000, 7000, 460000, 157000));
    // Its bounds are where it lies, moved and scaled, not its unplaced box (a paste places by them).
    EXPECT_EQ(picture->GetBounds(), CRect(10000, 7000, 460000, 157000));

    // A rotation carries no scale: Box stays.
    picture->Transform(O2DLtGeneral(0, -1, 0, 1, 0, 0));
    EXPECT_EQ(picture->GetBox(), CRect(0, 0, 450000, 150000));
}

TEST(Picture, CurvesMadeFromAPictureSayTheyWereOne)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(300, 200, RGB(1, 2, 3));
    DrawObjectList pieces;
    picture->ConvertToCurves(pieces);
    ASSERT_FALSE(pieces.empty());
    for (const CPtr<CBaseDo>& piece : pieces) {
        auto* curve = dynamic_cast<CPolyCurveDo*>(piece.get());
        ASSERT_NE(curve, nullptr);
        EXPECT_TRUE(curve->WasBitmap());
    }
    // Building a curve object straight from the picture is a second way to the same mark, checked
    // apart from ConvertToCurves.
    const auto converted = MakePtr<CPolyCurveDo>(CPtr<CBaseDo>(picture.get()), true);
    EXPECT_TRUE(converted->WasBitmap());

    O2DPolyCurve square;
    square.AddRect(CRect(0, 0, 1000, 1000));
    const CPtr<CBaseDo> shape = MakePtr<CPolyCurveDo>(square);
    // The counterpart: the same constructor, given an object that is not a picture, must not set
    // the mark.
    EXPECT_FALSE(MakePtr<CPolyCurveDo>(shape, true)->WasBitmap());
}

TEST(Picture, TheOutlineStaysOnThePictureThroughManyRescales)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(300, 200, RGB(1, 2, 3));
    O2DPolyPolyCurve before;
    picture->GetCurves(before);
    ASSERT_GT(before.GetSize(), 0);
    // Frames re-fit their pictures on every resize: uneven scales, up and down, many times over.
    const double kScales[][2] = {{1.37, 0.83}, {0.61, 1.29}, {1.0 / 1.37, 1.0 / 0.83}, {1.0 / 0.61, 1.0 / 1.29},
                                 {1.013, 0.991}};
    for (int round = 0; round < 40; ++round) {
        for (const auto& scale : kScales)
            picture->Transform(O2DLtScale(scale[0], scale[1]));
    }
    O2DPolyPolyCurve after;
    picture->GetCurves(after);
    ASSERT_GT(after.GetSize(), 0);
    // The outline is the box less its last unit on the right and at the bottom, wherever the box went.
    const CRect placed = picture->GetExtraBounds();
    const CRect outline = after.GetBBox();
    // The tolerance stays at one unit however many rescales came before: rounding errors must not
    // add up between the outline and the box.
    EXPECT_NEAR(outline.left, placed.left, 1);
    EXPECT_NEAR(outline.top, placed.top, 1);
    EXPECT_NEAR(outline.right, placed.right - 1, 1);
    EXPECT_NEAR(outline.bottom, placed.bottom - 1, 1);
}

TEST(Picture, FittingMapsThePictureOntoTheRectangle)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(300, 200, RGB(1, 2, 3));
    // The box starts at 225000 x 150000, so this is a shrink to 60000 x 40000 together with a
    // move. The size must end up in the box and only the move in the transform.
    picture->FitToRect(CRect(1000, 2000, 61000, 42000));
    EXPECT_EQ(picture->GetExtraBounds(), CRect(1000, 2000, 61000, 42000));
    EXPECT_TRUE(picture->GetTransform().GetScale().IsIdentity());
}

TEST(Picture, TheResolutionStepAsksForTheLevelTheDeviceNeeds)
{
    struct Case {
        CSize pixels, device;
        int maxLevel, level;
    };
    // Each level halves the pixels, and the level chosen still has at least as many as the device
    // shows. For 1100 x 750, level 2 would leave 1000 pixels across, too few, so level 1 with 2000
    // is taken. The smaller of the two ratios decides.
    const Case cases[] = {
        {{4000, 3000}, {500, 375}, 3, 3},    // ratio 8
        {{4000, 3000}, {1000, 750}, 3, 2},   // ratio 4
        {{4000, 3000}, {1100, 750}, 3, 1},   // ratio 3
        {{4000, 3000}, {4000, 3000}, 3, 0},
        {{4000, 3000}, {8000, 6000}, 3, 0},  // zoomed in beyond the pixels
        {{4000, 3000}, {10, 10}, 4, 4},      // never beyond the allowed level
        {{4000, 3000}, {0, 375}, 3, 3},      // no device size: nothing finer is asked for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.cx);
        EXPECT_EQ(CNewBitmapDo::ComputeSubSampleLevel(c.pixels, c.device, c.maxLevel), c.level);
    }
}

TEST(Picture, CopiesShareTheResourceAndCloneWithResourcesOwnsACopy)
{
    CPtr<CNewBitmapDo> source = SolidPicture(30, 20, RGB(1, 2, 3));
    CLevelsParams levels;
    levels.SetInput1(0, 20);
    // Grey 9 is not a colour of the source image, so finding it in the copy shows that the
    // adjusted pixels themselves were carried over.
    const CPtr<BitmapResource> adjusted = SolidResource(30, 20, RGB(9, 9, 9));
    source->SetAdjustments(&levels, adjusted);
    source->SetQuality(4);
    source->SetHSLFill(false);

    CPtr<CNewBitmapDo> copy = MakePtr<CNewBitmapDo>();
    copy->CopyFrom(source.get());
    // The image is shared by pointer, which keeps an ordinary copy cheap.
    EXPECT_EQ(copy->GetResource().get(), source->GetResource().get());
    ASSERT_TRUE(copy->GetAdjustedResource());
    // The adjusted copy, unlike the image, gets a resource of its own with the same pixels, so the
    // two pictures do not share one adjusted result.
    EXPECT_NE(copy->GetAdjustedResource().get(), adjusted.get());
    EXPECT_EQ(copy->GetAdjustedResource()->GetLtBitmap()->GetPixelARGB(0, 0), 0xFF090909u);
    EXPECT_EQ(copy->GetQuality(), 4);
    EXPECT_FALSE(copy->GetHSLFill());
    EXPECT_EQ(copy->GetBox(), source->GetBox());

    const CPtr<CBaseDo> owned = source->CloneWithResources();
    auto* ownedPicture = dynamic_cast<CNewBitmapDo*>(owned.get());
    ASSERT_TRUE(ownedPicture);
    // Here the main image is duplicated as well, and the next check makes sure the new resource
    // really has a bitmap.
    EXPECT_NE(ownedPicture->GetResource().get(), source->GetResource().get());
    EXPECT_TRUE(ownedPicture->GetBitmapResource()->GetLtBitmap());
}

TEST(Picture, TheOpaqueOutlineIsTheBoxOrTheTracedShape)
{
    CPtr<CNewBitmapDo> opaque = SolidPicture(40, 30, RGB(200, 0, 0));
    // The outline is built by this call and then fetched by GetAlphaMaskCurves, so the order
    // matters.
    opaque->BuildAlphaMaskCurves();
    const std::unique_ptr<O2DPolyCurve> box = opaque->GetAlphaMaskCurves();
    ASSERT_TRUE(box);
    ASSERT_EQ(box->GetSize(), 1);
    // 40 and 30 pixels at 96 dpi are 30000 and 22500 units; the outline stops one unit short on
    // the right and at the bottom.
    EXPECT_EQ(box->GetBBox(), CRect(0, 0, 29999, 22499));
    EXPECT_TRUE(box->GetAt(0).IsClosed());

    CPtr<CNewBitmapDo> holed = SolidPicture(40, 30, RGB(200, 0, 0), 96, CRect(10, 10, 30, 20));
    holed->BuildAlphaMaskCurves();
    const std::unique_ptr<O2DPolyCurve> traced = holed->GetAlphaMaskCurves();
    ASSERT_TRUE(traced);
    // One curve runs round the picture and one round the transparent hole.
    EXPECT_EQ(traced->GetSize(), 2);
    // The outline moves and scales with the picture.
    holed->Transform(O2DLtScale(2.0, 2.0));
    // The curves fetched earlier are a separate object and keep their old size, so they can serve
    // as the measure. The mask is not built again after the scaling.
    EXPECT_NEAR(holed->GetAlphaMaskCurves()->GetBBox().Width(), 2 * traced->GetBBox().Width(), 2);
}

TEST(Picture, DrawsItsPixelsIntoBoxAndNothingWithoutResource)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(40, 40, RGB(0, 0, 255));
    picture->FitToRect(CRect(0, 0, 10000, 10000));
    // 0.002 pixels per unit: the picture covers 20 x 20 pixels of 40 x 40.
    CPtr<CLtBitmap> drawn = RenderPicture(*picture, CSize(40, 40), 0.002);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(PixelOf(*drawn, 10, 10), 0xFF0000FFu);
    // The picture ends at pixel 20, so (30, 30) lies outside it and stays clear.
    EXPECT_EQ(PixelOf(*drawn, 30, 30) >> 24, 0u);

    CPtr<CNewBitmapDo> empty = MakePtr<CNewBitmapDo>();
    // A picture without a resource must still draw without failing. The target comes back as a
    // bitmap with nothing on it.
    drawn = RenderPicture(*empty, CSize(8, 8), 0.002);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(PixelOf(*drawn, 4, 4) >> 24, 0u);
}

TEST(Picture, DrawTimeAdjustmentsShowWithoutAnAdjustedCopy)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(20, 20, RGB(100, 100, 100));
    picture->FitToRect(CRect(0, 0, 10000, 10000));
    const CBrightnessContrastParams brighter(50, 0);
    picture->SetAdjustments(&brighter);
    // Brightness is applied while drawing, so no second bitmap is kept for it.
    EXPECT_FALSE(picture->GetAdjustedResource());
    CPtr<CLtBitmap> drawn = RenderPicture(*picture, CSize(20, 20), 0.002);
    ASSERT_TRUE(drawn);
    // Only the lowest byte, blue, is looked at, which is enough for a grey: brightness 50 lifts
    // 100 by about 128.
    EXPECT_NEAR(static_cast<int>(PixelOf(*drawn, 5, 5) & 0xFF), 228, 2);
    int brightness = 0, contrast = 0;
    EXPECT_TRUE(picture->GetBrightnessContrast(brightness, contrast));
    EXPECT_EQ(brightness, 50);

    // Adjustments that need a baked copy get one made at once when asked.
    CLevelsParams levels;
    levels.SetInput2(0, 100);
    picture->SetAdjustments(&levels, SolidResource(20, 20, RGB(1, 1, 1)));
    picture->SetAdjustments(&levels, SolidResource(20, 20, RGB(1, 1, 1)));
    ASSERT_TRUE(picture->ApplyAdjustmentsNow());
    // The copy passed in was grey 1, so white can only come from baking: grey 100 sits exactly on
    // the upper input of 100 and maps to 255.
    EXPECT_EQ(picture->GetAdjustedResource()->GetLtBitmap()->GetPixelARGB(0, 0), 0xFFFFFFFFu);
    // Null removes the adjustments and the baked copy with them, after which there is no
    // brightness to report either.
    picture->SetAdjustments(nullptr);
    EXPECT_FALSE(picture->GetAdjustedResource());
    EXPECT_FALSE(picture->GetBrightnessContrast(brightness, contrast));
}

TEST(Picture, WritesWhatDiffersFromDefaultsAndRoundTrips)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(30, 20, RGB(10, 20, 30), 150);
    FilledTest::Tree plain;
    plain.Write(*picture);
    // Quality is at its default and there are no adjustments, so neither is written. The names in
    // the loop below are written even for a plain picture.
    EXPECT_FALSE(plain.Has("Quality"));
    EXPECT_FALSE(plain.Has("Params"));
    for (const char* name : {"Resource", "HSLFill", "Box", "IsTiledFrame", "TiledFrameParams", "AlphaMaskCurves"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(plain.Has(name));
    }

    CFrameParams frame;
    frame.SetWidth(9000);
    frame.SetMode(CFrameParams::Stretch);
    picture->SetTiledFrame(true, frame);
    picture->SetQuality(3);
    picture->SetHSLFill(false);
    const CHSLParams hsl(40, -10, 5);
    picture->SetAdjustments(&hsl);
    // The move is added so that the transform has something to carry through the round trip; the
    // box keeps its size.
    picture->Transform(O2DLtGeneral(1, 0, 700, 0, 1, 900));
    FilledTest::Tree tree;
    tree.Write(*picture);
    const CPtr<CNewBitmapDo> read = ReadPicture(tree);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetBox(), picture->GetBox());
    EXPECT_EQ(read->GetQuality(), 3);
    EXPECT_FALSE(read->GetHSLFill());
    EXPECT_TRUE(read->IsTiledFrame());
    EXPECT_EQ(read->GetTiledFrameParams(), frame);
    ASSERT_TRUE(read->GetAdjustments());
    EXPECT_TRUE(read->GetAdjustments()->IsEqual(hsl));
    // The transform is compared with a tolerance, because its values are floating point and pass
    // through their stored form.
    EXPECT_TRUE(read->GetTransform().IsAlmostEqual(picture->GetTransform(), 1e-9));
    ASSERT_TRUE(read->GetBitmapResource());
    EXPECT_EQ(read->GetBitmapResource()->GetOriginalSize(), CSize(30, 20));
    EXPECT_TRUE(read->GetAlphaMaskCurves());
}

TEST(Picture, HslFillAndQualityFollowTheReaderRules)
{
    // A false value is written, so that a reader that keeps missing values cannot turn it true.
    for (const bool resets : {true, false}) {
        SCOPED_TRACE(resets);
        CPtr<CNewBitmapDo> picture = SolidPicture(4, 4, RGB(1, 2, 3));
        picture->SetHSLFill(false);
        FilledTest::Tree tree;
        tree.Write(*picture);
        CPtr<CNewBitmapDo> target = SolidPicture(4, 4, RGB(1, 2, 3));
        // 5 is neither the default nor the value of the written picture, so the result tells
        // whether the reader reset the quality or left it alone.
        target->SetQuality(5);
        tree.ReadInto(*target, resets);
        EXPECT_FALSE(target->GetHSLFill());
        // "Quality" 1 is not written: a keeping reader keeps what it had.
        EXPECT_EQ(target->GetQuality(), resets ? 1 : 5);
    }

    // Without the value, a picture whose brush is none tints by hue, saturation and lightness.
    FilledTest::Tree bare;
    bare.node->PutValue("Box", CVariant(static_cast<const RECT&>(CRect(0, 0, 10, 10))));
    CPtr<CNewBitmapDo> target = MakePtr<CNewBitmapDo>();
    // Set to false beforehand, so the true found after reading must come from the reader, which
    // sets it here even though missing values are otherwise kept.
    target->SetHSLFill(false);
    bare.ReadInto(*target, false);
    EXPECT_TRUE(target->GetHSLFill());
    EXPECT_EQ(target->GetBox(), CRect(0, 0, 10, 10));
}

TEST(Picture, ComplexBrushFillsGiveWayUnlessTheFileHonoursThem)
{
    CPtr<CNewBitmapDo> picture = SolidPicture(4, 4, RGB(1, 2, 3));
    CFillLinear gradient;
    gradient.Add(CRGBColour(RGB(200, 10, 10), QStringLiteral("a")), 0);
    gradient.Add(CRGBColour(RGB(10, 10, 200), QStringLiteral("b")), 10000);
    gradient.SetDefaultControls(CRect(0, 0, 10000, 10000));
    picture->SetBrushFill(&gradient, false, true);
    FilledTest::Tree tree;
    tree.Write(*picture);
    // Added after the picture has been written, so that the tree says no to complex fills whatever
    // the writer put there.
    tree.node->PutValue("HonourComplexFillsOnBitmaps", CVariant(false));
    CPtr<CNewBitmapDo> read = ReadPicture(tree);
    ASSERT_TRUE(read);
    // The gradient was stored, but with the flag false the reader drops it and leaves the picture
    // with no brush.
    EXPECT_TRUE(read->GetBrushFill(false, true)->IsNone());

    const CFillSolid solid(RGB(200, 0, 0), QStringLiteral("red"));
    picture->SetBrushFill(&solid, false, true);
    FilledTest::Tree solidTree;
    solidTree.Write(*picture);
    solidTree.node->PutValue("HonourComplexFillsOnBitmaps", CVariant(false));
    read = ReadPicture(solidTree);
    ASSERT_TRUE(read);
    // The flag concerns complex fills only: under the same false value a solid brush is kept, and
    // it can still tint the picture.
    EXPECT_FALSE(read->GetBrushFill(false, true)->IsNone());
}

TEST(Picture, AStoredImageThatCannotBeReadLeavesAPictureWithoutResource)
{
    const char* const kBadBytes[] = {"", "AAAA", "iVBORw0KGgoAAAANSUhEUgAA", "R0lGODlhAQABAIAAAP"};
    for (const char* bytes : kBadBytes) {
        SCOPED_TRACE(bytes);
        CPtr<CNewBitmapDo> picture = SolidPicture(30, 20, RGB(10, 20, 30));
        picture->Transform(O2DLtGeneral(1, 0, 100, 0, 1, 0));
        FilledTest::Tree tree;
        tree.Write(*picture);
        IClassProperty* resource = tree.node->GetChild("Resource");
        ASSERT_TRUE(resource);
        // The picture is written normally first and only the image bytes are swapped, so a
        // difference found after reading is down to those bytes alone.
        resource->PutValue("Bytes", CVariant(QString::fromLatin1(bytes)));
        const CPtr<CNewBitmapDo> read = ReadPicture(tree);
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->GetResource());
        // The failure is recorded in the session, so the caller can learn of it although an object
        // was still created.
        EXPECT_FALSE(tree.session->GetLoadErrors().empty());
        // Everything else of the picture is kept.
        EXPECT_EQ(read->GetBox(), picture->GetBox());
        CPtr<CLtBitmap> drawn = RenderPicture(*read, CSize(8, 8), 0.0001);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(PixelOf(*drawn, 2, 2) >> 24, 0u);
        // The stored bytes are written back as they were read: the picture is not lost by a save.
        FilledTest::Tree again;
        again.Write(*read);
        IClassProperty* written = again.node->GetChild("Resource");
        CVariant value;
        // A missing child or value turns into an empty string here, so the comparison below fails
        // for bytes that were lost without touching a null pointer.
        const QString stored = written && written->GetValue("Bytes", value) ? value.ToString() : QString();
        // Both sides are decoded before they are compared, because the same bytes can be written
        // as Base64 with or without padding. The last of the test values has none.
        EXPECT_EQ(QByteArray::fromBase64(stored.toLatin1()), QByteArray::fromBase64(QByteArray(bytes)));
    }
}
