// The gradient editors' ramps, colour bars and level slider: which colour or level lands on which pixel, the
// checkerboard and the stripes, the clip, and that a bar or slider without a gradient paints no ramp.
#include "controls/GradientBar.h"
#include "controls/GradientRamps.h"
#include "controls/GradientSliderCtrl.h"

#include "platform/gdi/RGBColour.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fills the canvas before painting, so a pixel that still has it was not painted. Its channels
// differ, so no grey can be mistaken for it, and its alpha is 0xFF because RGB32 pixels read back
// opaque.
constexpr QRgb kUntouched = 0xFF123456;
// The stripe colour. Pure green does not occur in a ramp from red to blue, so a stripe cannot pass
// for part of the ramp.
constexpr QRgb kFace = 0xFF00FF00;

// The transparency ramps read the same kind of pairs as levels: black is clear and white is
// opaque.
std::shared_ptr<OrvexGDI::ColourIntPairs> TwoStops(COLORREF from, COLORREF to)
{
    auto stops = std::make_shared<OrvexGDI::ColourIntPairs>();
    stops->Add(OrvexGDI::CRGBColour(from), 0);
    stops->Add(OrvexGDI::CRGBColour(to), OrvexGDI::CColourIntPair::kMaxPos);
    return stops;
}

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kUntouched);
    return image;
}

// Reads the red channel alone, which is enough where red, green and blue are equal.
int Grey(QRgb pixel)
{
    return qRed(pixel);
}

} // namespace

TEST(GradientRamps, AcrossRampsRunFromTheirFromToTheirToPositionOverTheWholeRamp)
{
    const auto blackToWhite = TwoStops(RGB(0, 0, 0), RGB(255, 255, 255));
    QImage image = Canvas(100, 4);
    {
        // The painter has its own block so that it has finished before the pixels are read and
        // before the image is replaced.
        QPainter painter(&image);
        GradientRamps::PaintColourRampH(*blackToWhite, painter, image.rect(), image.rect(), 0.0, 1.0);
    }
    EXPECT_EQ(Grey(image.pixel(0, 0)), 0);
    EXPECT_NEAR(Grey(image.pixel(50, 3)), 128, 2);
    // A pixel shows the ramp at its left edge, so the last of 100 stands at 0.99 and gives about
    // 252, not 255.
    EXPECT_NEAR(Grey(image.pixel(99, 0)), 252, 2);

    // A section: half-way at the left edge; the clip paints only its part but keeps the ramp's positions.
    image = Canvas(100, 4);
    {
        QPainter painter(&image);
        // Pixel 50 is half-way along a ramp from 0.5 to 1.0, so it stands at 0.75, or 191. A ramp
        // that started afresh at the clip would show 128 there.
        GradientRamps::PaintColourRampH(*blackToWhite, painter, image.rect(), QRect(50, 0, 50, 4), 0.5, 1.0);
    }
    EXPECT_EQ(image.pixel(10, 0), kUntouched);
    EXPECT_NEAR(Grey(image.pixel(50, 0)), 191, 2);

    // A clip that misses the ramp paints nothing.
    image = Canvas(20, 4);
    {
        QPainter painter(&image);
        // The ramp covers x 0 to 9 and the clip 12 to 16; one pixel in each is checked, as neither
        // alone may be painted.
        GradientRamps::PaintColourRampH(*blackToWhite, painter, QRect(0, 0, 10, 4), QRect(12, 0, 5, 4), 0.0, 1.0);
    }
    EXPECT_EQ(image.pixel(5, 1), kUntouched);
    EXPECT_EQ(image.pixel(14, 1), kUntouched);
}

TEST(GradientRamps, TransparencyLevelsShowOverACheckerboardAnchoredAtTheRampsCorner)
{
    // Clear all along: the checkerboard alone, squares of 4 from the ramp's corner (not the clip's).
    const auto clear = TwoStops(RGB(0, 0, 0), RGB(0, 0, 0));
    QImage image = Canvas(40, 8);
    {
        QPainter painter(&image);
        GradientRamps::PaintTransparencyRampH(*clear, painter, image.rect(), QRect(2, 0, 38, 8), 0.0, 1.0, 4);
    }
    struct Case {
        int x, y, grey;
    };
    // Square numbers are x / 4 and y / 4 from the ramp's corner, white where their sum is even.
    // Counted from the clip's edge at 2, x = 4 would still be in the first, white square.
    const Case cases[] = {{2, 0, 255}, {4, 0, 192}, {2, 4, 192}, {4, 4, 255}, {8, 0, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(Grey(image.pixel(c.x, c.y)), c.grey);
    }
    EXPECT_EQ(image.pixel(0, 0), kUntouched) << "outside the clip";

    // Opaque all along: black whatever the square.
    const auto opaque = TwoStops(RGB(255, 255, 255), RGB(255, 255, 255));
    image = Canvas(40, 8);
    {
        QPainter painter(&image);
        GradientRamps::PaintTransparencyRampH(*opaque, painter, image.rect(), image.rect(), 0.0, 1.0, 4);
    }
    EXPECT_EQ(Grey(image.pixel(0, 0)), 0);
    EXPECT_EQ(Grey(image.pixel(4, 0)), 0);
}

TEST(GradientRamps, UprightRampsPutTheirToPositionAtTheTopAndStripeTwoLinesInFive)
{
    const auto redToBlue = TwoStops(RGB(255, 0, 0), RGB(0, 0, 255));
    QImage image = Canvas(3, 50);
    {
        QPainter painter(&image);
        // Rows 0 and 1 of each five are stripes, so 0, 1 and 45 show the face colour. Rows 2 and
        // 49 lie between stripes, at about 0.96 and 0.02 of the ramp, close to its blue and red
        // ends.
        GradientRamps::PaintColourRampV(*redToBlue, painter, image.rect(), image.rect(), 0.0, 1.0, true, kFace);
    }
    EXPECT_EQ(image.pixel(1, 0), kFace);
    EXPECT_EQ(image.pixel(1, 1), kFace);
    EXPECT_GT(qBlue(image.pixel(1, 2)), 200) << "the to end is at the top";
    EXPECT_EQ(image.pixel(1, 45), kFace);
    EXPECT_GT(qRed(image.pixel(1, 49)), 200);

    // Levels as greys: 255 - level, no stripes.
    const auto levels = TwoStops(RGB(0, 0, 0), RGB(255, 255, 255));
    image = Canvas(2, 50);
    {
        QPainter painter(&image);
        // With stripes off the face colour is passed but not used, so row 0 shows the ramp itself.
        GradientRamps::PaintTransparencyRampV(*levels, painter, image.rect(), image.rect(), 0.0, 1.0, false, kFace);
    }
    EXPECT_LT(Grey(image.pixel(0, 0)), 10);
    EXPECT_GT(Grey(image.pixel(0, 49)), 245);
}

TEST(GradientBar, PaintsItsSectionInItsModeAndNothingWithoutAGradient)
{
    CGradientBar bar;
    bar.resize(60, 20);
    QImage empty = Canvas(60, 20);
    // The pixel must keep its fill, so neither the bar nor a background behind it may be drawn.
    bar.render(&empty);
    EXPECT_EQ(empty.pixel(30, 10), kUntouched) << "no gradient, nothing painted";

    bar.SetGradient(TwoStops(RGB(0, 0, 0), RGB(255, 255, 255)), 0.0, 1.0);
    struct Case {
        const char* name;
        bool vertical, transparency;
        QPoint at;
        int grey;
    };
    // The greys follow from the bar's 60 by 20 pixels. At x = 4 the level is 4 / 60 of 255, or 17,
    // which darkens 192 to 179. At y = 2 the upright ramp stands at 0.9, which gives 229 as a
    // colour and 255 - 229 = 26 as a level.
    const Case cases[] = {
        {"colours across: black at the left", false, false, {0, 10}, 0},
        {"transparency across: clear at the left shows the white square", false, true, {0, 0}, 255},
        {"transparency across: the next square is grey, darkened by its level", false, true, {4, 0}, 179},
        {"upright colours: near white at the top below the stripes", true, false, {30, 2}, 229},
        {"upright levels: near opaque at the top is near black", true, true, {30, 2}, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One bar goes through all the cases, so both modes are set each time, or a case would
        // inherit them from the one before.
        bar.SetVertical(c.vertical);
        bar.SetTransparency(c.transparency);
        QImage image = Canvas(60, 20);
        bar.render(&image);
        EXPECT_NEAR(Grey(image.pixel(c.at)), c.grey, 4);
    }
}

TEST(GradientSliderCtrl, ItsGrooveShowsTheRampWhileEnabled)
{
    CGradientSliderCtrl slider;
    slider.setRange(0, 255);
    slider.resize(200, 30);
    // The ramp ends in black so that a dark right end can be told from the plain, lighter groove
    // that the disabled slider must show.
    slider.SetGradient(TwoStops(RGB(255, 255, 255), RGB(0, 0, 0)), 0.0, 1.0);
    const QRect channel = slider.ChannelRect();
    ASSERT_FALSE(channel.isEmpty());
    // The handle sits at 0 (the left); the right end of the groove shows black.
    const QPoint right(channel.right() - 2, channel.center().y());
    QImage image = Canvas(200, 30);
    slider.render(&image);
    EXPECT_LT(Grey(image.pixel(right)), 20);

    slider.setEnabled(false);
    image = Canvas(200, 30);
    slider.render(&image);
    EXPECT_GT(Grey(image.pixel(right)), 20) << "a disabled slider shows no ramp";
}
