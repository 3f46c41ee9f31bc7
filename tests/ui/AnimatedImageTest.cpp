// The status picture: a strip of square frames plays frame after frame and comes round again; any other
// picture stands still; a frame is drawn whole and centred in the control, not the whole strip squeezed in.
#include "platform/ui/AnimatedImage.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A strip of n frames of side 8, frame i filled with the grey level 20 * (i + 1).
QImage Strip(int n, bool stacked)
{
    QImage image(stacked ? QSize(8, 8 * n) : QSize(8 * n, 8), QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int i = 0; i < n; ++i) {
        const QRect cell = stacked ? QRect(0, 8 * i, 8, 8) : QRect(8 * i, 0, 8, 8);
        painter.fillRect(cell, QColor(20 * (i + 1), 20 * (i + 1), 20 * (i + 1)));
    }
    return image;
}

TEST(AnimatedImage, FramesCountFromTheStripsShape)
{
    struct Case {
        QSize size;
        int frames;
    };
    const Case cases[] = {{{8, 120}, 15}, {{40, 8}, 5}, {{16, 16}, 1}, {{8, 20}, 1}, {{0, 0}, 1}};
    for (const Case& c : cases) {
        OrvexUiGdi::CAnimatedImage image;
        image.SetImage(c.size.isEmpty() ? QImage() : QImage(c.size, QImage::Format_ARGB32));
        EXPECT_EQ(image.GetFrameCount(), c.frames) << c.size.width() << "x" << c.size.height();
    }
}

TEST(AnimatedImage, TheLastFrameIsFollowedByTheFirstAndANewPictureStartsAtItsFirst)
{
    OrvexUiGdi::CAnimatedImage image;
    image.SetImage(Strip(3, true));
    image.Advance();
    image.Advance();
    EXPECT_EQ(image.GetFrame(), 2);
    image.Advance();
    EXPECT_EQ(image.GetFrame(), 0);
    image.Advance();
    image.SetImage(Strip(4, false));
    EXPECT_EQ(image.GetFrame(), 0);
    image.SetImage(QImage(16, 16, QImage::Format_ARGB32));
    image.Advance();
    EXPECT_EQ(image.GetFrame(), 0);
}

TEST(AnimatedImage, DrawsTheCurrentFrameCentred)
{
    OrvexUiGdi::CAnimatedImage image;
    image.resize(16, 16);
    image.SetImage(Strip(3, true));
    image.Advance();
    const QImage drawn = image.grab().toImage();
    const int grey = qGray(drawn.pixel(8, 8));
    EXPECT_EQ(grey, 40);
    // The frame is 8 pixels, so the control's corners stay clear of it.
    EXPECT_NE(qGray(drawn.pixel(1, 1)), 40);
}

} // namespace
