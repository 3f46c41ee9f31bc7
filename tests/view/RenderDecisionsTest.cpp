// The small decisions of the render pipeline: when a quick pass may draw a selection, how layers are blended
// through their masks, the cross-fade's weights, and the edit brackets left open by notices.
#include "view/BitmapBlend.h"
#include "view/CrossFade.h"
#include "view/QuickRenderDecision.h"
#include "view/RenderDamage.h"
#include "view/RenderSettings.h"
#include "view/ToolChangeBrackets.h"

#include "document/Preferences.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// A selection that passes: a layer with five objects, indices 0 to 4, of which 4 and 3 are
// selected. The fields not set here keep their defaults, which raise no obstacle, so a test can
// change one thing and know what caused the result.
QuickRenderInputs TopmostPairOnTopLayer()
{
    QuickRenderInputs in;
    in.currentLayerIsTop = true;
    in.layerObjectCount = 5;
    in.highestZ = 4;
    in.lowestZ = 3;
    in.selectionCount = 2;
    return in;
}

TEST(QuickRenderDecisionTest, OnlyAnUnbrokenRunOfTheTopmostObjectsIsDrawnQuickly)
{
    // The selection has to end at the top index, 4 of five objects, and leave no hole: highest -
    // lowest + 1 must equal the count. For 4, 3 that is 2 and matches; for 4, 1 it is 4 against a
    // count of 3, so an unselected object lies in between.
    const struct {
        const char* what;
        int highest, lowest, count;
        bool expected;
    } kStackCases[] = {
        {"the two topmost", 4, 3, 2, true},
        {"the topmost alone", 4, 4, 1, true},
        {"all five", 4, 0, 5, true},
        {"a gap at index 2", 4, 1, 3, false},
        {"not the topmost", 3, 2, 2, false},
        {"an unsorted selection", 3, 4, 2, false},
    };
    for (const auto& c : kStackCases) {
        SCOPED_TRACE(c.what);
        QuickRenderInputs in = TopmostPairOnTopLayer();
        in.highestZ = c.highest;
        in.lowestZ = c.lowest;
        in.selectionCount = c.count;
        EXPECT_EQ(CanQuickRender(in), c.expected);
    }
}

TEST(QuickRenderDecisionTest, AnyObstacleForbidsTheQuickPass)
{
    using Setter = void (*)(QuickRenderInputs&);
    // Lambdas without captures convert to plain function pointers, so each row can be a small
    // change to the passing inputs. A new condition in CanQuickRender needs a row here.
    const Setter kObstacles[] = {
        [](QuickRenderInputs& in) { in.exportPreview = true; },
        [](QuickRenderInputs& in) { in.needsRedraw = true; },
        [](QuickRenderInputs& in) { in.backdropDependent = true; },
        [](QuickRenderInputs& in) { in.passRunning = true; },
        [](QuickRenderInputs& in) { in.graphConnectorExists = true; },
        [](QuickRenderInputs& in) { in.currentLayerIsTop = false; },
        [](QuickRenderInputs& in) { in.layerHasStencil = true; },
        [](QuickRenderInputs& in) { in.layerExcluded = true; },
        [](QuickRenderInputs& in) { in.singleObjectInContainer = true; },
        [](QuickRenderInputs& in) { in.objectOffLayer = true; },
        [](QuickRenderInputs& in) { in.selectionCount = 0; },
    };
    // Without this check every row below could pass for the wrong reason, namely that the starting
    // inputs were refused already.
    ASSERT_TRUE(CanQuickRender(TopmostPairOnTopLayer()));
    int index = 0;
    for (Setter obstacle : kObstacles) {
        // The rows have no names, so the trace shows the position of the obstacle that failed.
        SCOPED_TRACE(index++);
        QuickRenderInputs in = TopmostPairOnTopLayer();
        obstacle(in);
        EXPECT_FALSE(CanQuickRender(in));
    }
}

// A one-row picture of 4-byte pixels.
struct BlendRow {
    std::vector<std::uint8_t> bytes;
    // The fields are data, bytes per row, width in pixels and height. The plane only points into
    // the vector, so the row must outlive it and must not be resized while it is in use.
    PixelPlane Plane() { return {bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(bytes.size() / 4), 1}; }
    ConstPixelPlane ConstPlane() const
    {
        return {bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(bytes.size() / 4), 1};
    }
};

TEST(BitmapBlendTest, MaskValuesMixTheColourBytesAndOnlyAFullValueWritesTheFourthByte)
{
    // The first three bytes move by the mask's share: at 128 a 100 meeting 200 becomes 150, and
    // meeting 0 becomes 50. The fourth byte stays 77 until the mask is full. A colour takes the
    // place of the source, in blue, green, red order, so RGB(10, 20, 30) is written as 30, 20, 10
    // and then 0.
    const struct {
        const char* what;
        std::uint8_t mask;
        std::optional<COLORREF> colour;
        std::array<std::uint8_t, 4> expected;
    } kBlendCases[] = {
        {"empty mask keeps", 0, std::nullopt, {100, 100, 100, 77}},
        {"full mask copies", 255, std::nullopt, {200, 0, 50, 9}},
        {"half mask mixes", 128, std::nullopt, {150, 50, 75, 77}},
        {"full mask with a colour", 255, RGB(10, 20, 30), {30, 20, 10, 0}},
        {"half mask with a colour", 128, RGB(10, 20, 30), {65, 60, 55, 77}},
    };
    for (const auto& c : kBlendCases) {
        SCOPED_TRACE(c.what);
        BlendRow destination{{100, 100, 100, 77}};
        const BlendRow source{{200, 0, 50, 9}};
        const std::vector<std::uint8_t> maskBytes{c.mask};
        // The mask has one byte for each pixel, unlike the pictures with four, so its row length
        // is 1 here.
        const ConstPixelPlane mask{maskBytes.data(), 1, 1, 1};
        EXPECT_TRUE(BlendIntoPixels(destination.Plane(), source.ConstPlane(), &mask, QRect(0, 0, 1, 1), c.colour));
        EXPECT_EQ(std::vector<std::uint8_t>(c.expected.begin(), c.expected.end()), destination.bytes);
    }
}

TEST(BitmapBlendTest, WithoutAMaskTheRectangleIsCopiedAndNothingOutsideIt)
{
    // Twelve bytes are three pixels. The rectangle starts at pixel 1 and is 5 wide and 3 high, so
    // clipping leaves pixels 1 and 2 of the only row, and the first four bytes keep their 1s.
    BlendRow destination{std::vector<std::uint8_t>(12, 1)};
    const BlendRow source{std::vector<std::uint8_t>(12, 9)};
    EXPECT_TRUE(BlendIntoPixels(destination.Plane(), source.ConstPlane(), nullptr, QRect(1, 0, 5, 3)));
    EXPECT_EQ(destination.bytes, (std::vector<std::uint8_t>{1, 1, 1, 1, 9, 9, 9, 9, 9, 9, 9, 9}))
        << "clipped to the pictures";
}

TEST(BitmapBlendTest, AColourWithoutAMaskIsRefused)
{
    VerifyRecorder verify;
    BlendRow destination{{1, 2, 3, 4}};
    const BlendRow source{{5, 6, 7, 8}};
    // A colour is laid on through a mask, so without one the call is refused instead of filling
    // the rectangle.
    EXPECT_FALSE(BlendIntoPixels(destination.Plane(), source.ConstPlane(), nullptr, QRect(0, 0, 1, 1), RGB(1, 1, 1)));
    // A source plane without data is refused as well. Each refusal records one failed check, and
    // the destination is left untouched.
    EXPECT_FALSE(BlendIntoPixels(destination.Plane(), ConstPixelPlane{}, nullptr, QRect(0, 0, 1, 1)));
    EXPECT_EQ(verify.Count(), 2);
    EXPECT_EQ(destination.bytes, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST(CrossFadeTest, TwentyThreeFramesFromTheOldPictureToTheNew)
{
    // The weight drops by one more at each frame: 255 - k(k + 1) / 2 for k = 0 to 22. The last is
    // 255 - 253 = 2; one more step would go below zero, hence 23 frames.
    const std::vector<int> expected{255, 254, 252, 249, 245, 240, 234, 227, 219, 210, 200, 189,
                                    177, 164, 150, 135, 119, 102, 84,  65,  45,  24,  2};
    EXPECT_EQ(CrossFadeWeights(), expected);
}

TEST(CrossFadeTest, AFrameMixesEveryByteByTheOldPicturesWeight)
{
    const std::uint8_t oldPicture[] = {0, 255, 100, 200};
    const std::uint8_t newPicture[] = {255, 0, 100, 0};
    std::uint8_t work[4] = {};
    // Each byte becomes new + ((old - new) × weight >> 8). The shift rounds down, so 255 over 0 at
    // weight 255 gives 65025 >> 8 = 254, and even the first frame is not quite the old picture.
    CrossFadeFrame(work, oldPicture, newPicture, 4, 255);
    EXPECT_EQ(std::vector<std::uint8_t>(work, work + 4), (std::vector<std::uint8_t>{0, 254, 100, 199}));
    CrossFadeFrame(work, oldPicture, newPicture, 4, 2);
    // At weight 2 a 0 turning into 255 gives 255 + (-510 >> 8) = 255 - 2 = 253, so the last frame
    // still falls a little short of the new picture.
    EXPECT_EQ(std::vector<std::uint8_t>(work, work + 4), (std::vector<std::uint8_t>{253, 1, 100, 1}));
}

TEST(RenderDamageTest, SpreadRectanglesBecomeClippedViewRectanglesWithoutOverflow)
{
    const CRect client(0, 0, 800, 600);
    // View space: client pixels times 10, scrolled by (1000, 2000).
    const O2DLtGeneral clientToView(10, 0, 1000, 0, 10, 2000);
    const struct {
        const char* what;
        double scale;       // spread units to client pixels
        CRect spreadRect;
        // The corners are inclusive, so the right and bottom are one less than the computed edge.
        // In the first row x runs from 100 to 200, which is 50 to 100 client pixels, 49 to 101
        // when grown, and 1490 to 2010 in view units: the last column is 2009.
        QRect expected;
    } kDamageCases[] = {
        {"inside, grown by a pixel", 0.5, CRect(100, 100, 200, 300), QRect(QPoint(1490, 2490), QPoint(2009, 3509))},
        {"clipped to the client", 0.5, CRect(-400, -400, 20, 20), QRect(QPoint(1000, 2000), QPoint(1109, 2109))},
        {"off to the side", 0.5, CRect(5000, 0, 6000, 10), QRect()},
        {"empty", 0.5, CRect(10, 10, 10, 50), QRect()},
        {"far off at 5000 %", 50.0, CRect(2000000000, 0, 2100000000, 100), QRect()},
        {"everything at 1 %", 0.01, CRect(-2100000000, -2100000000, 2100000000, 2100000000),
         QRect(QPoint(1000, 2000), QPoint(8999, 7999))},
    };
    // The big rows guard the arithmetic: 2000000000 × 50 does not fit in 32 bits, and neither does
    // a width of 4200000000. Clipping to the client has to happen before anything is turned back
    // into integers.
    for (const auto& c : kDamageCases) {
        SCOPED_TRACE(c.what);
        const O2DLtGeneral spreadToClient(c.scale, 0, 0, 0, c.scale, 0);
        EXPECT_EQ(MapSpreadDamageToView(c.spreadRect, spreadToClient, clientToView, client), c.expected);
    }
}

TEST(RenderSettingsTest, ResolutionsAreClampedAndTilesNeedTwoProcessors)
{
    const struct {
        int dpi, expected;
    } kDpiCases[] = {{96, 96}, {0, 96}, {-3, 96}, {5, 24}, {300, 300}, {100000, 1200}};
    // Zero and negative values mean "not set" and give 96; other values are held between 24 and
    // 1200, so 5 becomes 24 and 100000 becomes 1200.
    for (const auto& c : kDpiCases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(ClampViewResolution(c.dpi), c.expected);
    }
    // Null preferences are allowed and give the defaults. The second argument is the number of
    // processors, and with a single one the tiled renderer stays off.
    EXPECT_TRUE(ViewRenderSettings::Read(nullptr, 4).tiledRenderer);
    EXPECT_FALSE(ViewRenderSettings::Read(nullptr, 1).tiledRenderer);
    EXPECT_EQ(ViewRenderSettings::Read(nullptr, 4).intervals.firstPresentMs, 200);
    CPreferences unloaded;   // every interval 0 before the first load: the defaults apply
    EXPECT_EQ(ViewRenderSettings::Read(&unloaded, 4).intervals.abortMs, 50);
    EXPECT_EQ(ViewRenderSettings::Read(&unloaded, 4).intervals.repeatPresentMs, 500);
}

TEST(RenderSettingsTest, TheDebugReadOutIsNeverCutShort)
{
    EXPECT_EQ(FormatRenderReadout(12.34567, false), QStringLiteral("12.346 ms (RT)"));
    // 1e30 has 31 digits before the point, which a short fixed buffer could not hold. The digits
    // are the exact value of the nearest double.
    EXPECT_EQ(FormatRenderReadout(1e30, true), QStringLiteral("1000000000000000019884624838656.000 ms (RC)"));
}

// Stands in for the view during a fade: the calls whose order matters go into one string, and each
// frame shown is reduced to one sampled byte. The old and new pictures are single grey values, so
// the expected mix can be worked out by hand.
class CCrossFadeTestHost : public ICrossFadeHost {
public:
    void BeginToolChange() override { log += "begin "; }
    void EndToolChange(bool contextBar) override { log += contextBar ? "end(true) " : "end(false) "; }
    void SetWaitCursor(bool on) override { log += on ? "wait " : "arrow "; }
    CPtr<OrvexGDI::CLtBitmap> ClonePresentBitmap() override { return Filled(oldValue); }
    void RenderAndWait(int ms) override { waited = ms; }
    CPtr<OrvexGDI::CLtBitmap> CopyRenderedPicture() override { return Filled(newValue); }
    // Reads the first byte of the second pixel in the second row; the pictures are uniform, so one
    // byte stands for the whole frame.
    void ShowFrame(const OrvexGDI::CLtBitmap& frame) override { shown.push_back(frame.GetRowData(1)[4]); }
    void ClearTrackedRect() override { log += "untrack "; }

    static CPtr<OrvexGDI::CLtBitmap> Filled(std::uint8_t value)
    {
        CPtr<OrvexGDI::CLtBitmap> bitmap = MakePtr<OrvexGDI::CLtBitmap>(3, 2, 32);
        // A row holds 3 pixels of 4 bytes, so 12 bytes are filled. Going row by row through
        // GetRowData makes no assumption about padding between rows.
        for (int y = 0; y < 2; ++y)
            std::fill_n(bitmap->GetRowData(y), 12, value);
        return bitmap;
    }

    std::uint8_t oldValue = 0;
    std::uint8_t newValue = 200;
    int waited = 0;
    std::vector<int> shown;
    std::string log;
};

TEST(CrossFadeTest, TheFadeShowsTwentyThreeFramesInsideOneToolBracket)
{
    CCrossFadeTestHost host;
    RunCrossFade(host);
    EXPECT_EQ(host.waited, 5000);
    ASSERT_EQ(host.shown.size(), 23u);
    // The same formula as for a frame, from 0 towards 200: the first is 200 + (-51000 >> 8) = 0
    // and the last 200 + (-400 >> 8) = 198.
    EXPECT_EQ(host.shown.front(), 200 + ((0 - 200) * 255 >> 8));
    EXPECT_EQ(host.shown.back(), 200 + ((0 - 200) * 2 >> 8));
    // The order is the point here: the bracket opens before anything else and closes last, after
    // the arrow cursor is back, and it closes without asking for the context bar.
    EXPECT_EQ(host.log, "begin wait untrack arrow end(false) ");
}

// Has just the two methods that the scope calls on its view. The depth returns to 0 only when
// every begin has met its end.
struct CBracketView {
    void BeginToolChange() { ++depth; }
    void EndToolChange(bool contextBar)
    {
        --depth;
        lastContextBar = contextBar;
    }
    int depth = 0;
    bool lastContextBar = false;
};

TEST(ToolChangeBracketsTest, AFullResetClosesTheBracketsWhoseClosingNoticeNeverCame)
{
    CHintToolChanges hints;
    hints.Opened();
    hints.Opened();
    // Two were opened and one closes, which leaves one open for the reset to take.
    EXPECT_TRUE(hints.Closed());
    // Returns how many brackets the caller now has to close and sets the count to zero, so a late
    // closing notice cannot close them a second time.
    EXPECT_EQ(hints.TakeOpen(), 1);
    EXPECT_EQ(hints.GetOpen(), 0);
    EXPECT_FALSE(hints.Closed()) << "an after without its before closes nothing";
}

TEST(ToolChangeBracketsTest, AScopedBracketClosesOnEveryWayOut)
{
    CBracketView view;
    try {
        CToolChangeScope<CBracketView> scope(view, true);
        EXPECT_EQ(view.depth, 1);
        // Leaves the block by an exception, so only the destructor of the scope can close the
        // bracket; it passes on the flag given to the constructor.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(view.depth, 0);
    EXPECT_TRUE(view.lastContextBar);
}

} // namespace
