// What our movie writer makes of a placement's motion beyond position: the key camera framing the stage as it
// tweens, shear and colour tweens, and movie clips embedded as pictures or as a video stream. Checked on the
// pictures our player draws and on the tags our reader finds.
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/SWFFormat.h"
#include "platform/gdi/SWFPlayer.h"
#include "platform/gdi/SWFRC.h"
#include "platform/gdi/SWFReader.h"

#include <gtest/gtest.h>

namespace swfmotion {

namespace SWF = OrvexGDI::SWF;
using OrvexGDI::SWF::BitReader;

constexpr int kUnits = SWF::kUnitsPerPixel;

// A 200 x 100 pixel page.
CRect Page()
{
    return CRect(0, 0, 200 * kUnits, 100 * kUnits);
}

// Where something stands: from (x0, y0) to (x1, y1) pixels over the frame, half of it side pixels wide.
MotionTransform Moving(int x0, int y0, int x1, int y1, int halfWidth, int halfHeight)
{
    MotionTransform t;
    t.startX = x0 * kUnits;
    t.startY = y0 * kUnits;
    t.endX = x1 * kUnits;
    t.endY = y1 * kUnits;
    t.startScaleX = t.startScaleY = t.endScaleX = t.endScaleY = 1.0;
    t.tweenStart = 0;
    t.tweenEnd = 1;
    t.offsetX = halfWidth * kUnits;
    t.offsetY = halfHeight * kUnits;
    return t;
}

void PlaceSquare(CSWFRC& rc, long run, MotionTransform t, int side, COLORREF colour)
{
    rc.SetMotionTransform(std::move(t));
    rc.SetMaskDepth(-1, -1);
    rc.StartObject();
    rc.SetAnimationInfo(run, QStringLiteral("Square"), &rc);
    rc.PushBrush(MakePtr<CGDIBrush>(colour, 255));
    rc.PushPen(CGDIPen::GetNull());
    rc.Rectangle(CRect(0, 0, side * kUnits, side * kUnits));
    rc.PopPen();
    rc.PopBrush();
    rc.EndObject();
}

void PlaceCamera(CSWFRC& rc, long run, MotionTransform t)
{
    rc.SetMotionTransform(std::move(t));
    rc.SetMaskDepth(-1, -1);
    rc.SetAnimationInfo(run, QStringLiteral("Camera"), &rc);
    rc.SetCameraView();
}

std::vector<QImage> Frames(const CSWFRC& rc)
{
    OrvexGDI::CSWFPlayer player;
    EXPECT_EQ(player.Open(rc.GetMovie()), CSWFReader::Error::None);
    std::vector<QImage> frames;
    for (int i = 0; i < player.GetFrameCount(); ++i)
        frames.push_back(player.RenderFrame(i));
    return frames;
}

bool IsRed(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// A clip whose frames are flat pictures or made-up video bytes: frame n of the movie at 10 frames a second.
class FakeClip : public OrvexGDI::CMotionClip {
public:
    explicit FakeClip(bool video) : m_video(video) {}
    QString GetKey() const override { return QStringLiteral("fake"); }
    bool IsVideo() const override { return m_video; }
    QSize GetFrameSize() const override { return QSize(32, 16); }
    int FrameAt(int ms) const override { return ms / 100; }
    QByteArray VideoFrame(int frame) override
    {
        asked.push_back(frame);
        return QByteArray("frame") + QByteArray::number(frame);
    }
    QImage Picture(int frame) override
    {
        asked.push_back(frame);
        QImage image(32, 16, QImage::Format_ARGB32);
        image.fill(QColor(frame * 20 % 256, 0, 255 - frame * 20 % 256));
        return image;
    }
    std::vector<int> asked;

private:
    bool m_video;
};

void PlaceClip(CSWFRC& rc, long run, const std::shared_ptr<FakeClip>& clip, int startMs)
{
    // A 40 x 20 pixel clip whose frame stands with its corner at (20, 30).
    rc.SetMotionTransform(Moving(40, 40, 40, 40, 20, 10));
    rc.SetMaskDepth(-1, -1);
    rc.StartObject();
    rc.SetAnimationInfo(run, QStringLiteral("Clip"), &rc);
    rc.EmbedClip(CRect(0, 0, 40 * kUnits, 20 * kUnits), clip, startMs);
    rc.EndObject();
}

TEST(SWFMotion, TheKeyCameraFramesTheStageAsItPansAndZooms)
{
    CSWFRC rc({1, 2}, Page(), 24.0, RGB(255, 255, 255), false, 6, 100);
    ASSERT_TRUE(rc.Create());
    // The camera shows half the page's width, twice enlarged, panning from centre (50, 50) to (150, 50).
    PlaceCamera(rc, 1, Moving(50, 50, 150, 50, 50, 25));
    // A red square of 10 pixels standing still at the page's centre.
    PlaceSquare(rc, 2, Moving(100, 50, 100, 50, 5, 5), 10, RGB(255, 0, 0));
    rc.EndAnimationFrame({}, true, 2, false, false);

    const std::vector<QImage> frames = Frames(rc);
    ASSERT_EQ(frames.size(), 2u);
    // At the start the camera looks left of the square: it stands at the stage's right edge.
    EXPECT_FALSE(IsRed(frames[0], 100, 50));
    EXPECT_FALSE(IsRed(frames[0], 150, 50));
    // Half-way the camera is over the square: twice its size in the stage's middle.
    EXPECT_TRUE(IsRed(frames[1], 100, 50));
    EXPECT_TRUE(IsRed(frames[1], 108, 58));
    EXPECT_TRUE(IsRed(frames[1], 92, 42));
    EXPECT_FALSE(IsRed(frames[1], 113, 50));
    EXPECT_FALSE(IsRed(frames[1], 100, 63));
}

TEST(SWFMotion, ShearAndColourTweenBetweenTheirKeys)
{
    CSWFRC rc({1}, Page(), 24.0, RGB(255, 255, 255), false, 6, 100);
    ASSERT_TRUE(rc.Create());
    MotionTransform t = Moving(100, 50, 100, 50, 10, 10);
    t.startShear = 0.0;
    t.endShear = 2.0;
    t.previousColour = OrvexGDI::CRGBColour(RGB(255, 0, 0));
    t.nextColour = OrvexGDI::CRGBColour(RGB(0, 0, 255));
    PlaceSquare(rc, 1, t, 20, RGB(255, 0, 0));
    rc.EndAnimationFrame({}, true, 2, false, false);

    const std::vector<QImage> frames = Frames(rc);
    ASSERT_EQ(frames.size(), 2u);
    // At the start: the square upright and red.
    EXPECT_TRUE(IsRed(frames[0], 92, 58));
    EXPECT_FALSE(IsRed(frames[0], 112, 58));
    // Half-way: sheared by 1 (rows move right by their height below the centre) and half-way to blue.
    const QColor mid = frames[1].pixelColor(105, 58);
    EXPECT_NEAR(mid.red(), 128, 8);
    EXPECT_NEAR(mid.blue(), 128, 8);
    EXPECT_LT(mid.green(), 16);
    EXPECT_EQ(frames[1].pixelColor(88, 58), QColor(Qt::white)) << "the bottom rows moved right";
    EXPECT_NE(frames[1].pixelColor(112, 58), QColor(Qt::white));
}

TEST(SWFMotion, APictureClipShowsEachOfItsFramesOnceDefinedAtItsTime)
{
    CSWFRC rc({1}, Page(), 20.0, RGB(255, 255, 255), false, 6, 100);
    ASSERT_TRUE(rc.Create());
    const auto clip = std::make_shared<FakeClip>(false);
    // 10 output frames at 20 a second from 300 ms into the clip: its frames 3 to 7, each shown twice.
    PlaceClip(rc, 1, clip, 300);
    rc.EndAnimationFrame({}, true, 10, false, false);

    const SWFMovie movie = [&] {
        SWFMovie m;
        EXPECT_EQ(CSWFReader::Read(rc.GetMovie(), m), CSWFReader::Error::None);
        return m;
    }();
    EXPECT_EQ(movie.TagsWithCode(SWF::TagDefineBitsLossless2).size(), 5u);
    EXPECT_EQ(clip->asked, (std::vector<int>{3, 4, 5, 6, 7}));
    const std::vector<QImage> frames = Frames(rc);
    ASSERT_EQ(frames.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const int shown = 3 + i / 2;
        // The clip fills its frame: 40 x 20 pixels from (20, 30).
        EXPECT_NEAR(frames[i].pixelColor(40, 40).red(), shown * 20, 3) << i;
        EXPECT_NEAR(frames[i].pixelColor(21, 31).blue(), 255 - shown * 20, 3) << i;
        EXPECT_EQ(frames[i].pixelColor(18, 40), QColor(Qt::white)) << i;
        EXPECT_EQ(frames[i].pixelColor(40, 52), QColor(Qt::white)) << i;
    }
}

TEST(SWFMotion, AVideoClipIsOneStreamWhoseFramesGoByTheMoviesFrames)
{
    CSWFRC rc({1}, Page(), 20.0, RGB(255, 255, 255), false, 6, 100);
    ASSERT_TRUE(rc.Create());
    const auto clip = std::make_shared<FakeClip>(true);
    // Two frames of the run, the second 400 ms further into the clip: one stream across both.
    PlaceClip(rc, 1, clip, 0);
    rc.EndAnimationFrame({}, false, 4, false, false);
    PlaceClip(rc, 1, std::make_shared<FakeClip>(true), 400);
    rc.EndAnimationFrame({}, true, 4, false, false);

    SWFMovie movie;
    ASSERT_EQ(CSWFReader::Read(rc.GetMovie(), movie), CSWFReader::Error::None);
    const auto streams = movie.TagsWithCode(SWF::TagDefineVideoStream);
    ASSERT_EQ(streams.size(), 1u);
    BitReader stream(movie.data, streams[0].offset, streams[0].offset + streams[0].length);
    const int streamId = stream.U16();
    EXPECT_EQ(stream.U16(), 4) << "the stream counts the frames written";
    EXPECT_EQ(stream.U16(), 32);
    EXPECT_EQ(stream.U16(), 16);
    stream.U8();
    EXPECT_EQ(stream.U8(), 2) << "FLV1";

    // Movie frames 0..7 at 20 a second show clip frames 0, 0, 1, 1 and then 4, 4, 5, 5: a video frame is
    // written only where the picture changes, numbered by the movie frame it first shows on.
    const auto videoFrames = movie.TagsWithCode(SWF::TagVideoFrame);
    ASSERT_EQ(videoFrames.size(), 4u);
    const int numbers[] = {0, 2, 4, 6};
    const char* bytes[] = {"frame0", "frame1", "frame4", "frame5"};
    for (size_t i = 0; i < videoFrames.size(); ++i) {
        BitReader r(movie.data, videoFrames[i].offset, videoFrames[i].offset + videoFrames[i].length);
        EXPECT_EQ(r.U16(), streamId);
        EXPECT_EQ(r.U16(), numbers[i]);
        EXPECT_EQ(movie.data.mid(videoFrames[i].offset + 4, videoFrames[i].length - 4), QByteArray(bytes[i]));
    }
    // Each movie frame places the stream at the latest video frame.
    const auto places = movie.TagsWithCode(SWF::TagPlaceObject2);
    ASSERT_EQ(places.size(), 8u);
    for (size_t i = 0; i < places.size(); ++i) {
        const unsigned flags = static_cast<unsigned char>(movie.data[places[i].offset]);
        ASSERT_TRUE(flags & 0x10) << i;
        BitReader r(movie.data, places[i].offset + 1, places[i].offset + places[i].length);
        r.U16();
        if (flags & 0x02)
            EXPECT_EQ(r.U16(), streamId);
        // The matrix: skipped field by field.
        const auto skipPair = [&r] {
            const int n = static_cast<int>(r.Bits(5));
            r.Bits(n);
            r.Bits(n);
        };
        if (r.Bits(1))
            skipPair();
        if (r.Bits(1))
            skipPair();
        skipPair();
        r.Align();
        EXPECT_EQ(r.U16(), static_cast<int>(i) / 2 * 2) << i;
    }
}

} // namespace swfmotion
