// One photo in the photo editor: its working chain, own undo list and Reset, what counts as a change, the
// preview from the screen-sized copy, and the full-size result of a chain that cannot be applied while drawing.
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/raster/FilterParams.h"
#include "platform/raster/PhotoResource.h"
#include "support/SyntheticPhoto.h"

#include <gtest/gtest.h>

using OrvexZazodUvu::PhotoResource;

namespace {

// Only the size varies; every other property of the disc keeps its default, so two photos made
// with the same size start from the same settings.
CPtr<OrvexGDI::BitmapResource> PhotoDiscResource(int width = 120, int height = 100)
{
    SyntheticPhoto::Disc disc;
    disc.width = width;
    disc.height = height;
    auto resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(SyntheticPhoto::RedDiscOnNoisyBlue(disc).get());
    return resource;
}

// The chain's adjustments as type numbers, in order.
std::vector<int> ChainTypes(const CFilterParams* chain)
{
    // No chain gives an empty list and a lone adjustment gives a list of one, so a test can
    // compare types without knowing whether the chain is wrapped in a composite.
    std::vector<int> types;
    // The composite has to be tried first: it is a CFilterParams as well, and the second branch
    // would list its own type in place of the types it holds.
    if (const auto* composite = dynamic_cast<const CCompositeFilterParams*>(chain)) {
        for (int i = 0; i < composite->GetCount(); ++i)
            types.push_back(composite->GetAt(i)->GetType());
    } else if (chain) {
        types.push_back(chain->GetType());
    }
    return types;
}

// An absent adjustment also reads as 0, so the tests compare against values other than 0 to be
// sure that the adjustment is there.
int PhotoBrightness(const PhotoResource& photo)
{
    const auto* bc = dynamic_cast<const CBrightnessContrastParams*>(photo.FindFilter(CFilterParams::BrightnessContrast));
    return bc ? bc->GetBrightness() : 0;
}

} // namespace

TEST(PhotoResource, AdjustmentsAreAddedChangedRemovedAndStepBackThroughTheEditorsUndo)
{
    PhotoResource photo(PhotoDiscResource(), nullptr, nullptr);
    EXPECT_EQ(photo.GetFilterParams(), nullptr);
    photo.SetFilter(CBrightnessContrastParams(10, 0));
    photo.SetFilter(CHSLParams(30, 0, 0));
    photo.SetFilter(CBrightnessContrastParams(20, 5));   // changes the one in place, the order stays
    EXPECT_EQ(ChainTypes(photo.GetFilterParams()), (std::vector<int>{CFilterParams::BrightnessContrast, CFilterParams::HSL}));
    EXPECT_EQ(PhotoBrightness(photo), 20);
    photo.SetFilter(CBrightnessContrastParams(20, 5));   // the same values are no step
    photo.RemoveFilter(CFilterParams::BrightnessContrast);
    photo.RemoveFilter(CFilterParams::Levels);           // absent: no step
    EXPECT_EQ(ChainTypes(photo.GetFilterParams()), std::vector<int>{CFilterParams::HSL});

    // Four steps are on the list: brightness 10, hue, brightness 20 and the removal. Had removing
    // the absent Levels been recorded, this first Undo would leave brightness at 0; had the
    // repeated 20 been recorded, the second would still show 20 instead of 10.
    photo.Undo();
    EXPECT_EQ(PhotoBrightness(photo), 20);
    photo.Undo();
    EXPECT_EQ(PhotoBrightness(photo), 10);
    photo.Redo();
    EXPECT_EQ(PhotoBrightness(photo), 20);
    // Redo left three steps applied. These calls take back brightness 20, then hue, then
    // brightness 10, which ends in a null chain, not an empty composite.
    photo.Undo();
    photo.Undo();
    photo.Undo();
    EXPECT_EQ(photo.GetFilterParams(), nullptr);
    EXPECT_FALSE(photo.CanUndo());
}

TEST(PhotoResource, OnlyAdjustmentsThatChangeThePictureCountAsAChange)
{
    // The chain handed to the constructor is the baseline: IsChanged and Reset measure against
    // brightness 10, not against a photo without adjustments.
    const CBrightnessContrastParams start(10, 10);
    PhotoResource photo(PhotoDiscResource(), &start, nullptr);
    EXPECT_FALSE(photo.IsChanged());
    photo.StartWithFilter(CHSLParams());   // an untouched hue filter changes nothing
    EXPECT_FALSE(photo.IsChanged());
    EXPECT_FALSE(photo.CanUndo());
    photo.SetFilter(CHSLParams(0, 40, 0));
    EXPECT_TRUE(photo.IsChanged());
    // The hue filter is back at its neutral values, so the photo counts as unchanged although
    // steps were made on the way. The answer depends on the effect of the chain, not on its
    // history.
    photo.SetFilter(CHSLParams());
    EXPECT_FALSE(photo.IsChanged());
    photo.SetFilter(CBrightnessContrastParams(30, 10));
    EXPECT_TRUE(photo.IsChanged());
    photo.Reset();
    EXPECT_FALSE(photo.IsChanged());
    EXPECT_EQ(PhotoBrightness(photo), 10);
    photo.Undo();   // Reset is a step too
    EXPECT_EQ(PhotoBrightness(photo), 30);
}

TEST(PhotoResource, ThePreviewComesFromTheScreenSizedCopyAndComparesWithTheOriginal)
{
    PhotoResource photo(PhotoDiscResource(120, 100), nullptr, nullptr);
    const CPtr<OrvexGDI::CLtBitmap> small = photo.GetPreviewSource(CSize(60, 60));
    ASSERT_TRUE(small);
    // The copy keeps its proportions: 120 x 100 in a 60 x 60 box scales by the smaller of 60/120
    // and 60/100, which is 0.5, giving 60 x 50.
    EXPECT_EQ(CSize(small->GetWidth(), small->GetHeight()), CSize(60, 50));
    const CPtr<OrvexGDI::CLtBitmap> whole = photo.GetPreviewSource(CSize(1000, 1000));
    EXPECT_EQ(CSize(whole->GetWidth(), whole->GetHeight()), CSize(120, 100)) << "never enlarged";

    photo.SetFilter(CBrightnessContrastParams(60, 0));
    const CPtr<OrvexGDI::CLtBitmap> adjusted = photo.RenderPreview(CSize(60, 60));
    const CPtr<OrvexGDI::CLtBitmap> original = photo.RenderPreview(CSize(60, 60), true);
    ASSERT_TRUE(adjusted && original);
    // The low byte of an ARGB value is blue. The comparison is strict, so the sampled pixel needs
    // room to brighten: a blue already at 255 would stay equal and fail.
    EXPECT_GT(adjusted->GetPixelARGB(2, 2) & 0xFF, original->GetPixelARGB(2, 2) & 0xFF) << "brighter blue";
    EXPECT_EQ(original->GetPixelARGB(2, 2), small->GetPixelARGB(2, 2));
}

TEST(PhotoResource, FinishingMakesAFullSizeResultOnlyForChainsThatCannotBeDrawnLive)
{
    // The two flags are separate because brightness changes the photo yet needs no full-size
    // result.
    struct Case {
        const char* name;
        std::function<void(PhotoResource&)> edit;
        bool changed;
        bool modified;
    };
    const Case cases[] = {
        {"untouched", [](PhotoResource&) {}, false, false},
        {"brightness", [](PhotoResource& p) { p.SetFilter(CBrightnessContrastParams(20, 0)); }, true, false},
        {"auto levels", [](PhotoResource& p) { p.SetFilter(CLevelsParams(CLevelsParams::AutoLevels)); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoResource photo(PhotoDiscResource(120, 100), nullptr, nullptr);
        // A small copy exists before Finish runs. A result wrongly built from it would measure 30
        // x 25 and fail the size check below.
        photo.GetPreviewSource(CSize(30, 30));
        c.edit(photo);
        ASSERT_TRUE(photo.Finish());
        EXPECT_EQ(photo.IsChanged(), c.changed);
        EXPECT_EQ(photo.HasNoModifiedResource(), !c.modified);
        const CPtr<OrvexGDI::BitmapResource> modified = photo.GetModifiedResource();
        ASSERT_EQ(modified != nullptr, c.modified);
        if (modified) {
            const CPtr<OrvexGDI::CLtBitmap> pixels = modified->GetLtBitmap();
            ASSERT_TRUE(pixels);
            EXPECT_EQ(CSize(pixels->GetWidth(), pixels->GetHeight()), CSize(120, 100)) << "full size, not the preview's";
        }
    }
}
