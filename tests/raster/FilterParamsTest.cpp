// Image adjustments: what each filter does to pixels, the parameter trees (finding and replacing one kind),
// cancellation, and the values read from files.
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/EffectFilter.h"
#include "platform/raster/FilterParams.h"

#include <gtest/gtest.h>

#include <memory>

using namespace OrvexGDI;

namespace {

// A 4 x 4 BGRA picture of one straight-alpha colour.
CPtr<CLtBitmap> FilterTestPicture(quint8 r, quint8 g, quint8 b, quint8 a = 255)
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(4, 4), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < 4; ++y) {
        quint8* row = bitmap->GetRowData(y);
        for (int x = 0; x < 4; ++x) {
            // Blue comes first in memory and alpha last, so a picture made with r = 200 has 200 in
            // byte 2 of each pixel. FilterPixel reads the bytes back in the same order; the two
            // must change together.
            row[4 * x] = b, row[4 * x + 1] = g, row[4 * x + 2] = r, row[4 * x + 3] = a;
        }
    }
    return bitmap;
}

struct FilterRgba {
    int r, g, b, a;
};

FilterRgba FilterPixel(const CLtBitmap& bitmap, int x, int y)
{
    const quint8* p = bitmap.GetRowData(y) + 4 * x;
    return {p[2], p[1], p[0], p[3]};
}

// Fills a whole picture with the one colour, filters it in place and returns pixel (1, 1). A
// filter that works on an area must cover that pixel, or the colour comes back unchanged.
FilterRgba Filtered(const CFilterParams& params, quint8 r, quint8 g, quint8 b, quint8 a = 255)
{
    CPtr<CLtBitmap> bitmap = FilterTestPicture(r, g, b, a);
    // An EXPECT rather than an ASSERT, since googletest's fatal checks can only stand in functions
    // that return void.
    EXPECT_EQ(params.CreateFilter()->Apply(*bitmap), CEffectFilter::Ok);
    return FilterPixel(*bitmap, 1, 1);
}

// Cancels as soon as it is asked.
class CCancellingProgress : public CEffectFilterProgress {
public:
    // The answer is constant, so the filter stops at the first point where it asks, wherever in
    // its loop that is.
    bool IsCancelled() const override { return true; }
};

// Builds a composite holding levels and a second composite with the HSL entry (hue 30). The HSL
// sits one level down so that a search or a rebuild which looks only at the direct children fails
// the tests.
std::unique_ptr<CCompositeFilterParams> LevelsThenHsl()
{
    auto inner = std::make_unique<CCompositeFilterParams>();
    inner->AddParams(std::make_unique<CHSLParams>(30, 0, 0));
    auto tree = std::make_unique<CCompositeFilterParams>();
    tree->AddParams(std::make_unique<CLevelsParams>());
    tree->AddParams(std::move(inner));
    return tree;
}

} // namespace

TEST(FilterParams, EachKindChangesPixelsAsItSays)
{
    CLevelsParams levels;
    // Channel 0 acts on red, green and blue alike. With 50 as the low end and 150 as the high one,
    // 100 becomes (100 - 50) * 255 / 100 = 127.5, which the levels case expects as 128 within 1.
    levels.SetInput1(0, 50);
    levels.SetInput2(0, 150);
    CRedEyeParams redEye;
    redEye.AddRect(CRect(0, 0, 4, 4));
    struct Case {
        const char* name;
        // A reference, since CFilterParams is the base of the kinds. The objects declared here
        // must therefore outlive the array.
        const CFilterParams& params;
        FilterRgba in;
        FilterRgba out;
        int tolerance;
    };
    // Half of the brightness range adds about 128: 100 becomes 228, and 0 becomes 128 in the alpha
    // case.
    const CBrightnessContrastParams brighter(50, 0);
    // The expected values fit a centre of 127.5: (100 - 127.5) * 2 + 127.5 = 72.5 and (155 -
    // 127.5) * 2 + 127.5 = 182.5, rounded to 73 and 183.
    const CBrightnessContrastParams moreContrast(0, 50);
    const CHSLParams hueTurn(120, 0, 0);
    // The grey expected for (200, 100, 0) is 100, halfway between the largest and the smallest
    // channel. A luma weighting, with green counting most, would give about 119 and fail.
    const CHSLParams greyed(0, -100, 0);
    const CHSLParams lighter(0, 0, 100);
    const Case cases[] = {
        {"brightness lifts every channel", brighter, {100, 100, 100, 255}, {228, 228, 228, 255}, 1},
        {"contrast doubles the spread about mid-grey", moreContrast, {100, 155, 128, 255}, {73, 183, 128, 255}, 1},
        {"levels stretch 50..150 onto 0..255", levels, {100, 50, 150, 255}, {128, 0, 255, 255}, 1},
        {"a hue turn of 120 degrees makes red green", hueTurn, {255, 0, 0, 255}, {0, 255, 0, 255}, 1},
        {"no saturation leaves grey", greyed, {200, 100, 0, 255}, {100, 100, 100, 255}, 1},
        {"full lightness is white", lighter, {10, 120, 30, 255}, {255, 255, 255, 255}, 0},
        {"red eye takes the red down", redEye, {200, 40, 40, 255}, {40, 40, 40, 255}, 0},
        {"red eye leaves skin alone", redEye, {200, 150, 120, 255}, {200, 150, 120, 255}, 0},
        {"alpha is kept", brighter, {0, 0, 0, 77}, {128, 128, 128, 77}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FilterRgba got = Filtered(c.params, c.in.r, c.in.g, c.in.b, c.in.a);
        EXPECT_NEAR(got.r, c.out.r, c.tolerance);
        EXPECT_NEAR(got.g, c.out.g, c.tolerance);
        EXPECT_NEAR(got.b, c.out.b, c.tolerance);
        // Alpha has no tolerance: a filter must hand it on exactly, even where the colours may be
        // one off through rounding.
        EXPECT_EQ(got.a, c.out.a);
    }
}

TEST(FilterParams, RedEyeWorksOnlyInsideItsCircle)
{
    CRedEyeParams params;
    params.AddPoint(CPoint(0, 0), 1);
    CPtr<CLtBitmap> bitmap = FilterTestPicture(200, 40, 40);
    ASSERT_EQ(params.CreateFilter()->Apply(*bitmap), CEffectFilter::Ok);
    // Inside the circle red drops from 200 to 40, the level of green and blue. The opposite corner
    // has the same colour, so only its position can spare it.
    EXPECT_EQ(FilterPixel(*bitmap, 0, 0).r, 40);
    EXPECT_EQ(FilterPixel(*bitmap, 3, 3).r, 200);
}

TEST(FilterParams, CompositeAppliesItsChainInOrderAndAnswersDrawTimeForAllOnly)
{
    CCompositeFilterParams chain;
    chain.AddParams(std::make_unique<CBrightnessContrastParams>(100, 0));
    chain.AddParams(std::make_unique<CHSLParams>(0, 0, -100));
    // Brightening first and darkening fully after gives black; the other order would give white.
    const FilterRgba got = Filtered(chain, 100, 100, 100);
    EXPECT_EQ(got.r, 0);
    EXPECT_TRUE(chain.CanApplyAtDrawTime());
    // Brightness and HSL can both be applied while drawing, levels cannot. One such member is
    // enough to turn the answer for the whole chain to no.
    chain.AddParams(std::make_unique<CLevelsParams>());
    EXPECT_FALSE(chain.CanApplyAtDrawTime());
}

TEST(FilterParams, AutomaticLevelsStretchWhatThePictureUses)
{
    CPtr<CLtBitmap> bitmap = FilterTestPicture(100, 100, 100);
    quint8* row = bitmap->GetRowData(0);
    // Sets blue, green and red but leaves alpha at 255. The picture now uses 100 to 150, so
    // stretching sends 100 to 0 and 150 to 255, and one pixel in 16 must be enough to count as the
    // top of the range.
    row[0] = row[1] = row[2] = 150;   // one lighter pixel
    ASSERT_EQ(CLevelsParams(CLevelsParams::AutoContrast).CreateFilter()->Apply(*bitmap), CEffectFilter::Ok);
    EXPECT_EQ(FilterPixel(*bitmap, 0, 0).r, 255);
    EXPECT_EQ(FilterPixel(*bitmap, 1, 1).r, 0);
}

TEST(FilterParams, ACancelledFilterSaysSoAndOtherFormatsAreRefused)
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(64, 64), Kernel::SupportedFormat::BGRA32);
    CCancellingProgress progress;
    // The parameters are a temporary that is gone when this statement ends, while the filter is
    // used further down. A filter must therefore carry its own values and not refer back to them.
    std::unique_ptr<CEffectFilter> filter = CHSLParams(10, 0, 0).CreateFilter();
    filter->SetProgress(&progress);
    EXPECT_EQ(filter->Apply(*bitmap), CEffectFilter::Cancelled);

    // A format without an alpha byte: the filter has to answer with a status instead of stepping
    // through the rows four bytes at a time.
    CPtr<CLtBitmap> rgb = CLtBitmap::Create(CSize(4, 4), Kernel::SupportedFormat::RGB24);
    EXPECT_EQ(CHSLParams(10, 0, 0).CreateFilter()->Apply(*rgb), CEffectFilter::UnsupportedFormat);
}

TEST(FilterParams, FindLooksDepthFirstThroughComposites)
{
    const std::unique_ptr<CCompositeFilterParams> tree = LevelsThenHsl();
    const CFilterParams* hsl = FindFilterParams(tree.get(), CFilterParams::HSL);
    ASSERT_TRUE(hsl);
    // The static_cast rests on the kind that was searched for; with a wrong kind it would be
    // undefined behaviour.
    EXPECT_EQ(static_cast<const CHSLParams*>(hsl)->GetHue(), 30);
    EXPECT_EQ(FindFilterParams(tree.get(), CFilterParams::RedEye), nullptr);
    // The tree holds two composites, and the outer one is expected: a node is compared before its
    // children are.
    EXPECT_EQ(FindFilterParams(tree.get(), CFilterParams::Composite), tree.get());
}

TEST(FilterParams, ReplaceRebuildsTheTreeAndGivesEveryMatchItsOwnCopy)
{
    // Without a match: a full clone, composites rebuilt.
    const std::unique_ptr<CCompositeFilterParams> tree = LevelsThenHsl();
    // The tree has no red-eye entry, so this replacement matches nothing and the call comes down
    // to a deep copy.
    const CRedEyeParams redEye;
    const std::unique_ptr<CFilterParams> clone = ReplaceFilterParams(redEye, *tree);
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.get(), tree.get());
    EXPECT_TRUE(clone->IsEqual(*tree));

    // Two matches must not share one object: each would be freed by its parent.
    CCompositeFilterParams twice;
    twice.AddParams(std::make_unique<CHSLParams>(1, 0, 0));
    twice.AddParams(std::make_unique<CHSLParams>(2, 0, 0));
    const CHSLParams replacement(90, 0, 0);
    const std::unique_ptr<CFilterParams> replaced = ReplaceFilterParams(replacement, twice);
    const auto* composite = dynamic_cast<const CCompositeFilterParams*>(replaced.get());
    ASSERT_TRUE(composite);
    ASSERT_EQ(composite->GetCount(), 2);
    EXPECT_NE(composite->GetAt(0), composite->GetAt(1));
    // Nor may the tree hold the caller's own object: that one lives on the stack, and the
    // composite would delete it.
    EXPECT_NE(composite->GetAt(0), &replacement);
    EXPECT_TRUE(composite->GetAt(0)->IsEqual(replacement));
    EXPECT_TRUE(composite->GetAt(1)->IsEqual(replacement));
}

TEST(FilterParams, TreesRoundTripAndValuesFromFilesAreClamped)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("test", true);
    CCompositeFilterParams tree;
    tree.AddParams(std::make_unique<CBrightnessContrastParams>(-20, 35));
    auto levels = std::make_unique<CLevelsParams>(CLevelsParams::AutoLevels);
    levels->SetInput1(2, 12);
    levels->SetInput2(4, 200);
    tree.AddParams(std::move(levels));
    auto eyes = std::make_unique<CRedEyeParams>();
    eyes->AddPoint(CPoint(10, 12), 3);
    eyes->AddRect(CRect(1, 2, 5, 6));
    tree.AddParams(std::move(eyes));
    tree.AddParams(std::make_unique<CHSLParams>(-45, 20, -10));
    // The class name is stored with the object, which lets CreateObject below build the right type
    // without being told what to expect.
    node->PutObject(&tree, tree.GetRuntimeClassName());

    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(node->CreateObject(handler, error));
    // The object arrives as a raw pointer to a general interface; from here the unique_ptr frees
    // it. A different type gives null, and the next check stops the test.
    std::unique_ptr<CFilterParams> read(dynamic_cast<CFilterParams*>(handler));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(tree));

    IClassProperty* wild = session->GetFork("wild", true);
    wild->PutValue("Brightness", CVariant(qint32(900)));
    wild->PutValue("Contrast", CVariant(qint32(-900)));
    wild->PutValue("Hue", CVariant(qint32(999)));
    CBrightnessContrastParams bc;
    bc.SetProperties(wild);
    EXPECT_EQ(bc.GetBrightness(), 100);
    EXPECT_EQ(bc.GetContrast(), -100);
    CHSLParams hsl;
    hsl.SetProperties(wild);
    // Hue is held to its limit and not wrapped round the circle: 999 degrees wrapped would come
    // out as -81.
    EXPECT_EQ(hsl.GetHue(), 180);
    // A short list of levels keeps the channels it does not name.
    wild->PutValue("Inputs", CVariant(std::vector<POINT>{POINT{-5, 300}}));
    CLevelsParams shortLevels;
    // Channel 3 gets a value of its own first. The list has one entry, for channel 0, whose -5 and
    // 300 are held to 0 and 255, so the 40 must survive the reading.
    shortLevels.SetInput1(3, 40);
    shortLevels.SetProperties(wild);
    EXPECT_EQ(shortLevels.GetInput1(0), 0);
    EXPECT_EQ(shortLevels.GetInput2(0), 255);
    EXPECT_EQ(shortLevels.GetInput1(3), 40);
}
