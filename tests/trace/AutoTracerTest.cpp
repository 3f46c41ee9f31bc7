// The colour analysis of a picture: the main colours of flat areas, the settings that bound and merge them, what
// it leaves out (transparent pixels, blended edges), stopping it, and the worker's messages.
#include "platform/common/OCThreadMessageEvent.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/trace/AutoTracer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// COLORREF values with red in the lowest byte, so 0xFF0000 is blue.
constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00C000, kBlue = 0xFF0000, kYellow = 0x00FFFF;

// Swaps the red and blue bytes and puts alpha on top: kBlue, 0xFF0000, becomes 0xFF0000FF. With
// alpha 0 the colour bytes stay in place, so a transparent pixel still carries a colour that the
// analysis has to ignore.
std::uint32_t argbOf(std::uint32_t colorref, std::uint32_t alpha = 255)
{
    return (alpha << 24) | ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

// width x height pixels, colour(x, y) as COLORREF, all opaque.
std::vector<std::uint32_t> Pixels(int width, int height, const std::function<std::uint32_t(int, int)>& colour)
{
    // Filled row by row, so pixel (x, y) is at y * width + x; tests that patch single pixels rely
    // on this.
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(argbOf(colour(x, y)));
    return pixels;
}

// Red and green on top, blue and yellow below. The middle column and row belong to the right and
// lower parts, so an even side gives four equal areas.
std::uint32_t Quadrant(int x, int y, int side)
{
    const bool right = x >= side / 2, low = y >= side / 2;
    return low ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
}

// Works on its own copy. Used where colours cover equal areas, so that a test does not depend on
// how ties are ordered.
std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> colours)
{
    std::sort(colours.begin(), colours.end());
    return colours;
}

} // namespace

TEST(AutoTracer, FindsTheColoursOfFlatAreasMostUsedFirst)
{
    // Red takes half the picture, the others a sixth each.
    const std::vector<std::uint32_t> pixels = Pixels(60, 10, [](int x, int) {
        return x < 30 ? kRed : x < 40 ? kGreen : x < 50 ? kBlue : kYellow;
    });
    const std::vector<std::uint32_t> found = AutoTracer::AnalysePixels(pixels.data(), 60, 10, TracerParameters{});
    ASSERT_EQ(found.size(), 4u);
    // Red has 300 of the 600 pixels and the others 100 each, so only the first place is certain.
    EXPECT_EQ(found.front(), kRed);
    EXPECT_EQ(Sorted(found), Sorted({kRed, kGreen, kBlue, kYellow}));
}

TEST(AutoTracer, SettingsBoundAndMergeTheColours)
{
    // Eight greys 10 apart, equally used.
    const std::vector<std::uint32_t> pixels = Pixels(80, 8, [](int x, int) {
        // Runs from 60 to 130, with 80 pixels of each. Equal channels make the byte order
        // irrelevant.
        const std::uint32_t grey = 60 + 10 * std::uint32_t(x / 10);
        return grey | (grey << 8) | (grey << 16);
    });
    struct Case {
        int maxColours;
        int smoothing;
        std::size_t atMost;
        std::size_t atLeast;
    };
    // With room for 16 and no smoothing all eight greys survive; limits of 3 and 1 are met
    // exactly; full smoothing must merge them to four or fewer but still leave one.
    for (const Case& c : {Case{16, 0, 8, 8}, Case{3, 0, 3, 3}, Case{1, 0, 1, 1}, Case{16, 100, 4, 1}}) {
        TracerParameters parameters;
        parameters.maxColours = c.maxColours;
        parameters.smoothing = c.smoothing;
        const std::size_t count = AutoTracer::AnalysePixels(pixels.data(), 80, 8, parameters).size();
        EXPECT_LE(count, c.atMost) << c.maxColours << " " << c.smoothing;
        EXPECT_GE(count, c.atLeast) << c.maxColours << " " << c.smoothing;
    }
}

TEST(AutoTracer, LeavesOutTransparentPixelsBlendedEdgesAndRareColours)
{
    // Left half red, right half blue, a one-pixel purple blend between them, a transparent green band, and one
    // stray white pixel.
    std::vector<std::uint32_t> pixels = Pixels(41, 40, [](int x, int) {
        // The blend fills a whole column, so it is far more frequent than the single white pixel
        // and has to be dropped for another reason than rarity.
        return x < 20 ? kRed : x == 20 ? 0x800080u : kBlue;
    });
    // The first 41 entries are the top row.
    for (int x = 0; x < 41; ++x)
        pixels[std::size_t(x)] = argbOf(kGreen, 0);
    // Row 20, column 5, well inside the red half.
    pixels[41 * 20 + 5] = argbOf(0xFFFFFF);
    EXPECT_EQ(Sorted(AutoTracer::AnalysePixels(pixels.data(), 41, 40, TracerParameters{})), Sorted({kRed, kBlue}));
}

TEST(AutoTracer, StopsWhenAskedAndFindsNothingWithoutAPicture)
{
    const std::vector<std::uint32_t> pixels = Pixels(20, 20, [](int x, int y) { return Quadrant(x, y, 20); });
    // Stopping gives an empty list, not the colours found so far.
    EXPECT_TRUE(AutoTracer::AnalysePixels(pixels.data(), 20, 20, TracerParameters{}, [](int) { return false; }).empty());
    EXPECT_TRUE(AutoTracer().AnalyseColours(TracerParameters{}).empty());
    EXPECT_TRUE(AutoTracer::AnalysePixels(nullptr, 0, 0, TracerParameters{}).empty());
}

TEST(AutoTraceWorker, PostsProgressAndItsEndWithTheColoursOfThePicture)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, argbOf(Quadrant(x, y, 64)));
    AutoTracer tracer;
    tracer.Initialise(OrvexGDI::CLtBitmap::FromImage(image));

    // Takes the worker's messages as Qt events and keeps its own loop, which the end message
    // quits.
    struct Receiver : QObject {
        std::vector<int> progress;
        bool ended = false;
        QEventLoop loop;
        bool event(QEvent* event) override
        {
            // The type check is what makes the static_cast below valid; other events go on to
            // QObject.
            if (event->type() != OCThreadMessageEvent::EventType())
                return QObject::event(event);
            const auto* message = static_cast<OCThreadMessageEvent*>(event);
            if (message->Message() == OrvexTracerMessages::AutoTraceProgress())
                progress.push_back(int(message->LParam()));
            if (message->Message() == OrvexTracerMessages::AutoTraceEnd()) {
                ended = true;
                loop.quit();
            }
            return true;
        }
    } receiver;
    // Declared after the tracer and the receiver it is given pointers to, so it is destroyed
    // before them.
    CAutoTraceMainThread worker(&tracer);
    worker.SetTracerOptions(TracerOptions{0, 1});
    // Set before Start, so that even the first message has somewhere to go.
    worker.SetNotifyWindow(&receiver);
    ASSERT_TRUE(worker.Start());
    // If the end had already arrived, its quit would be spent and exec would wait forever.
    if (!receiver.ended)
        receiver.loop.exec();
    // The end message comes from a worker that may still be running, so the thread is waited for
    // before its colours are read.
    ASSERT_TRUE(worker.WaitUntilFinished());
    ASSERT_FALSE(receiver.progress.empty());
    EXPECT_EQ(receiver.progress.back(), 10);
    // Progress may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(receiver.progress.begin(), receiver.progress.end()));
    EXPECT_EQ(Sorted(worker.GetColours()), Sorted({kRed, kGreen, kBlue, kYellow}));
}
