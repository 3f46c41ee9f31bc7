// The animation preview pane: its player steps through the frames for their times, ends a limited play with
// one message to its owner and goes round again without a limit; single frames are stepped to either way.
#include "dialogs/AnimationCtrl.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Makes frames that can be told apart by width: frame 0 is 10 pixels wide, frame 1 is 11, and so
// on.
std::vector<CPtr<OrvexGDI::CLtBitmap>> Frames(int count)
{
    std::vector<CPtr<OrvexGDI::CLtBitmap>> frames;
    for (int i = 0; i < count; ++i) {
        QImage image(10 + i, 8, QImage::Format_RGB32);
        image.fill(qRgb(40 * i, 0, 0));
        frames.push_back(OrvexGDI::CLtBitmap::FromImage(image));
    }
    return frames;
}

// Counts the end messages the player posts to it.
class PlayEndCounter : public CWnd {
public:
    int ended = 0;

protected:
    // The end message is counted and then still passed on to the base class like any other.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CAnimationCtrl::kPlayEndedMessage)
            ++ended;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(AnimationCtrl, ThreePassesOverFourFramesDrawTwelveAndTellTheOwnerOnce)
{
    QWidget host;
    PlayEndCounter owner;
    ASSERT_TRUE(owner.SubclassWindow(&host));
    CAnimationCtrl player(nullptr, owner.GetSafeHwnd());
    player.resize(100, 80);
    player.SetFrames(Frames(4));
    player.Play(3);
    int steps = 0;
    // Step gives a negative value once the play is over. The limit of 100 keeps a player that
    // never ends from hanging the test.
    while (player.Step() >= 0 && steps < 100)
        ++steps;
    EXPECT_EQ(player.GetFramesDrawn(), 12);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Step(), -1) << "an ended play draws nothing more";
    // The end message is posted, not sent, so the queue must be emptied before the count is read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(owner.ended, 1);
}

TEST(AnimationCtrl, APlayWithoutLimitGoesRoundAgainAndEachFrameTakesItsTime)
{
    const std::vector<CPtr<OrvexGDI::CLtBitmap>> frames = Frames(4);
    CAnimationCtrl player;
    player.resize(100, 80);
    // Only two of the four frames get a time, in seconds: 0.25 becomes 250 ms and 0.0004 becomes
    // 0. The frames without one take 1000 ms.
    player.SetFramesAndDurations(frames, {0.25, 0.0004});
    player.Play(0);
    const int expected[] = {250, 0, 1000, 1000, 250, 0, 1000, 1000, 250};
    for (const int ms : expected)
        EXPECT_EQ(player.Step(), ms);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.GetFramesDrawn(), 9);
    ASSERT_TRUE(player.GetCurrentFrame());
    EXPECT_EQ(player.GetCurrentFrame()->GetWidth(), 10) << "the ninth step shows the first frame again";
    EXPECT_TRUE(player.Stop());
    EXPECT_FALSE(player.IsPlaying());
}

TEST(AnimationCtrl, SteppingWrapsAtBothEndsAndFramesAreCentred)
{
    CAnimationCtrl empty;
    EXPECT_FALSE(empty.PreviousFrame());
    EXPECT_FALSE(empty.NextFrame());
    EXPECT_FALSE(empty.ShowFrame(0));

    CAnimationCtrl player;
    player.resize(102, 82);
    player.SetFrames(Frames(3));
    // The place is that of a 10 x 8 frame centred in 100 x 80, two less than the pane each way:
    // (100 - 10) / 2 = 45 and (80 - 8) / 2 = 36.
    EXPECT_EQ(player.GetFrameRect(), QRect(45, 36, 10, 8));
    ASSERT_TRUE(player.PreviousFrame());
    EXPECT_EQ(player.GetCurrentIndex(), 2);
    EXPECT_EQ(player.GetCurrentFrame()->GetWidth(), 12);
    ASSERT_TRUE(player.NextFrame());
    EXPECT_EQ(player.GetCurrentIndex(), 0);
    // The call returns a different colour from the one given. A COLORREF has red in its low byte,
    // so 0xE1FFFF is red 255, green 255, blue 225, a light yellow.
    EXPECT_EQ(player.SetBackgroundColour(0xFFFFFF), COLORREF(0xE1FFFF));
}

TEST(AnimationCtrl, FramesWithTransparencyAreLaidOntoWhite)
{
    QImage clear(4, 4, QImage::Format_ARGB32);
    // The fill is black with zero alpha, so a frame that merely lost its alpha would come out
    // black instead of white.
    clear.fill(Qt::transparent);
    CAnimationCtrl player;
    player.SetFrames({OrvexGDI::CLtBitmap::FromImage(clear)});
    ASSERT_TRUE(player.GetCurrentFrame());
    EXPECT_EQ(player.GetCurrentFrame()->GetPixelARGB(1, 1), 0xFFFFFFFFu);
}
