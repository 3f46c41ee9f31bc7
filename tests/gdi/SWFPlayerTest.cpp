// Movies our writer makes, drawn by our player: frame size, rate and count; shapes where their placements put
// them, moving, removed, with holes, gradients, pictures, fading and buttons in their normal state; damaged
// movies refused.
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/SWFFormat.h"
#include "platform/gdi/SWFPlayer.h"
#include "platform/gdi/SWFRC.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

namespace {


constexpr int kPlayerUnits = OrvexGDI::SWF::kUnitsPerPixel;

// The page renders as a 200 by 100 image, so a pixel position given to a placement can be looked
// up unchanged in the picture.
CRect PlayerPage()
{
    return CRect(0, 0, 200 * kPlayerUnits, 100 * kPlayerUnits);
}

// Start and end are equal, so the object stands still at any point of the tween. The offset of
// half the side centres it: side 20 at x = 50 covers 40 to 60.
MotionTransform StandAt(int x, int y, int side)
{
    MotionTransform t;
    t.startX = t.endX = x * kPlayerUnits;
    t.startY = t.endY = y * kPlayerUnits;
    t.startScaleX = t.startScaleY = t.endScaleX = t.endScaleY = 1.0;
    t.tweenStart = 0;
    t.tweenEnd = 1;
    t.offsetX = t.offsetY = side * kPlayerUnits / 2;
    return t;
}

// A square of side pixels centred on (x, y); drawn false sends a ghost of the run.
void Square(CSWFRC& rc, long run, int x, int y, int side, const CPtr<CGDIBrush>& brush, bool drawn = true,
            MotionTransform t = {})
{
    // A start scale of 0 counts as no transform given. A caller passing its own must set a scale
    // other than 0, and x and y are then ignored, while side still sets the drawn size.
    if (t.startScaleX == 0)
        t = StandAt(x, y, side);
    rc.SetMotionTransform(t);
    rc.SetMaskDepth(-1, -1);
    rc.StartObject();
    // The null context makes the call a ghost, which moves the run's earlier drawing and leaves
    // the brush unused.
    rc.SetAnimationInfo(run, QStringLiteral("Square"), drawn ? &rc : nullptr);
    if (drawn) {
        rc.PushBrush(brush);
        rc.PushPen(CGDIPen::GetNull());
        rc.Rectangle(CRect(0, 0, side * kPlayerUnits, side * kPlayerUnits));
        rc.PopPen();
        rc.PopBrush();
    }
    rc.EndObject();
}

CPtr<CGDIBrush> Solid(COLORREF c)
{
    // Full opacity, so a drawn pixel can be compared with the plain colour.
    return MakePtr<CGDIBrush>(c, 255);
}

QColor At(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

bool Near(const QColor& a, const QColor& b, int tolerance = 8)
{
    // Alpha is compared too, so a transparent pixel does not pass for the white page. The
    // tolerance absorbs rounding in blending and smoothing.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace

TEST(SWFPlayer, PlaysAWrittenMovieFrameByFrameWherePlacementsPutTheShapes)
{
    CSWFRC rc({7, 8}, PlayerPage(), 12.0, RGB(255, 255, 255), false, 6, 100);
    ASSERT_TRUE(rc.Create());
    // Frame 1: red at (50, 50), blue at (150, 50). Frame 2: red moved to (100, 50), blue gone.
    Square(rc, 7, 50, 50, 20, Solid(RGB(255, 0, 0)));
    Square(rc, 8, 150, 50, 20, Solid(RGB(0, 0, 255)));
    // Two output frames, so indexes 0 and 1 show this state and index 2 the next one.
    rc.EndAnimationFrame({}, false, 2, false, false);
    // Only run 7 is sent for the second state; leaving run 8 out is what removes the blue square.
    Square(rc, 7, 100, 50, 20, Solid(RGB(255, 0, 0)), false);
    rc.EndAnimationFrame({}, true, 1, false, false);

    CSWFPlayer player;
    ASSERT_EQ(player.Open(rc.GetMovie()), CSWFReader::Error::None);
    EXPECT_EQ(player.GetFrameSize(), QSize(200, 100));
    EXPECT_DOUBLE_EQ(player.GetFrameRate(), 12.0);
    ASSERT_EQ(player.GetFrameCount(), 3);

    const QColor white(255, 255, 255), red(255, 0, 0), blue(0, 0, 255);
    const QImage first = player.RenderFrame(0);
    ASSERT_EQ(first.size(), QSize(200, 100));
    EXPECT_TRUE(Near(At(first, 50, 50), red));
    EXPECT_TRUE(Near(At(first, 150, 50), blue));
    EXPECT_TRUE(Near(At(first, 100, 50), white));
    EXPECT_TRUE(Near(At(first, 38, 50), white)) << "the square ends 10 pixels from its centre";
    // With the left edge at 40, the samples at 38 and 42 lie two pixels to either side and keep
    // clear of a smoothed edge.
    EXPECT_TRUE(Near(At(first, 42, 50), red));

    const QImage last = player.RenderFrame(2);
    EXPECT_TRUE(Near(At(last, 100, 50), red));
    EXPECT_TRUE(Near(At(last, 50, 50), white));
    EXPECT_TRUE(Near(At(last, 150, 50), white)) << "removed with its run";
    // Any frame can be drawn again, in any order.
    EXPECT_EQ(player.RenderFrame(0), first);
    // Valid indexes are 0 to 2. One past either end gives a null image and not the nearest frame.
    EXPECT_TRUE(player.RenderFrame(3).isNull());
    EXPECT_TRUE(player.RenderFrame(-1).isNull());
}

TEST(SWFPlayer, HolesGradientsPicturesAndFadingAreDrawn)
{
    CSWFRC rc({1, 2, 3, 4}, PlayerPage(), 24.0, RGB(255, 255, 255), false, 8, 100);
    ASSERT_TRUE(rc.Create());
    // A frame with a hole, at (10..30, 10..30) with the hole (15..25).
    rc.SetMotionTransform(StandAt(20, 20, 20));
    rc.StartObject();
    rc.SetAnimationInfo(1, QStringLiteral("Frame"), &rc);
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 20 * kPlayerUnits, 20 * kPlayerUnits));
    // In the drawing's own coordinates the hole is 5 to 15; the placement shifts it by 10 to 15 to
    // 25 on the page.
    curves.AddRect(CRect(5 * kPlayerUnits, 5 * kPlayerUnits, 15 * kPlayerUnits, 15 * kPlayerUnits));
    rc.PushBrush(Solid(RGB(200, 0, 0)));
    rc.PushPen(CGDIPen::GetNull());
    rc.DrawPolyCurve(curves);
    rc.PopPen();
    rc.PopBrush();
    rc.EndObject();
    // A black-to-white gradient across (60..100).
    CFillLinear linear;
    // The square is centred on 80 with side 40, so its own 0 to 40 lands on 60 to 100 of the page.
    linear.SetControls(O2DDblPoint(0, 0), O2DDblPoint(40 * kPlayerUnits, 0));
    Square(rc, 2, 80, 50, 40, MakePtr<CGDIBrush>(&linear, nullptr));
    // A half-opaque layer becomes a picture.
    rc.SetMotionTransform(StandAt(150, 20, 20));
    rc.StartObject();
    rc.SetAnimationInfo(3, QStringLiteral("Faded"), &rc);
    RenderContextLayer layer;
    layer.opacity = 128;
    // Everything up to PopLayer is blended as one at the layer's opacity, and it has to be closed
    // before EndObject.
    rc.PushLayer(layer);
    rc.PushBrush(Solid(RGB(0, 0, 255)));
    rc.Rectangle(CRect(0, 0, 20 * kPlayerUnits, 20 * kPlayerUnits));
    rc.PopBrush();
    rc.PopLayer();
    rc.EndObject();
    // A square faded by its placement's colour transform.
    MotionTransform faded = StandAt(150, 70, 20);
    // Both ends of the tween get the same alpha, so the fade does not depend on where the tween
    // stands.
    faded.previousColour.SetAlpha(64);
    faded.nextColour.SetAlpha(64);
    // The transform already has a scale, so Square uses it as it is and the fade is kept.
    Square(rc, 4, 150, 70, 20, Solid(RGB(0, 0, 0)), true, faded);
    rc.EndAnimationFrame({}, true, 1, false, false);

    CSWFPlayer player;
    ASSERT_EQ(player.Open(rc.GetMovie()), CSWFReader::Error::None);
    const QImage image = player.RenderFrame(0);
    // x = 12 falls in the rim between 10 and 15, while (20, 20) is the middle of the hole, where
    // the page must show through.
    EXPECT_TRUE(Near(At(image, 12, 20), QColor(200, 0, 0)));
    EXPECT_TRUE(Near(At(image, 20, 20), QColor(255, 255, 255))) << "the hole";
    // Sampled near the ends and at the middle: 3.5 of 40 pixels gives about 22, 20.5 gives about
    // 131 and 37.5 gives about 239, all within the limits below.
    const QColor left = At(image, 63, 50), middle = At(image, 80, 50), right = At(image, 97, 50);
    EXPECT_LT(left.red(), 40);
    EXPECT_GT(right.red(), 215);
    EXPECT_NEAR(middle.red(), 128, 24);
    // Blue at 128 of 255 over white leaves 127 of red and green and keeps blue at 255.
    EXPECT_TRUE(Near(At(image, 150, 20), QColor(127, 127, 255), 12)) << "the picture at half opacity";
    // Black at 64 of 255 over white leaves 255 - 64 = 191 in each channel.
    EXPECT_TRUE(Near(At(image, 150, 70), QColor(191, 191, 191), 12)) << "a quarter of black";
}

TEST(SWFPlayer, AButtonShowsItsNormalState)
{
    CSWFRC rc({5}, PlayerPage(), 24.0, RGB(255, 255, 255), false, 6, 100);
    ASSERT_TRUE(rc.Create());
    rc.SetMotionTransform(StandAt(100, 50, 20));
    rc.SetMaskDepth(-1, -1);
    // Button drawing is switched on before StartObject and off after EndObject, so that all the
    // steps between them belong to one button.
    rc.SetButtonDrawing(true);
    rc.StartObject();
    // The first colour is the normal state. The others differ from it, so showing a wrong state,
    // or painting all four over each other, fails the test.
    const COLORREF states[] = {RGB(0, 160, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 0)};
    for (const COLORREF colour : states) {
        rc.SetAnimationInfo(5, QStringLiteral("Button"), &rc);
        rc.PushBrush(Solid(colour));
        rc.PushPen(CGDIPen::GetNull());
        rc.Rectangle(CRect(0, 0, 20 * kPlayerUnits, 20 * kPlayerUnits));
        rc.PopPen();
        rc.PopBrush();
        // Closes one state; the next pass announces the run again and draws the following one.
        rc.EndButtonDrawStep();
    }
    rc.EndObject();
    rc.SetButtonDrawing(false);
    rc.EndAnimationFrame({}, true, 1, false, false);

    CSWFPlayer player;
    ASSERT_EQ(player.Open(rc.GetMovie()), CSWFReader::Error::None);
    EXPECT_TRUE(Near(At(player.RenderFrame(0), 100, 50), QColor(0, 160, 0)));
}

TEST(SWFPlayer, DamagedMoviesLeaveThePlayerClosed)
{
    CSWFRC rc({}, PlayerPage(), 24.0, 0, false, 6, 100);
    ASSERT_TRUE(rc.Create());
    Square(rc, 1, 50, 50, 10, Solid(RGB(1, 2, 3)));
    rc.EndAnimationFrame({}, true, 1, false, false);
    // A version 6 movie is compressed, so cutting the file in half below breaks off the compressed
    // stream itself.
    QByteArray compressed = rc.GetMovie();
    QByteArray otherCompression = compressed;
    otherCompression[0] = 'Z';
    // The text case is longer than the 8 bytes before a movie's body, so it is judged by its
    // signature. An empty file has no signature to judge and counts as truncated.
    const struct {
        QByteArray file;
        CSWFReader::Error error;
    } cases[] = {
        {QByteArray("GIF89a........"), CSWFReader::Error::BadSignature},
        {otherCompression, CSWFReader::Error::UnsupportedCompression},
        {compressed.left(compressed.size() / 2), CSWFReader::Error::Truncated},
        {QByteArray(), CSWFReader::Error::Truncated},
    };
    for (const auto& c : cases) {
        // A new player for each file, so a closed state cannot be left over from the case before.
        // After a refusal the queries must still work and report no frames and a null image.
        CSWFPlayer player;
        EXPECT_EQ(player.Open(c.file), c.error);
        EXPECT_FALSE(player.IsOpen());
        EXPECT_EQ(player.GetFrameCount(), 0);
        EXPECT_TRUE(player.RenderFrame(0).isNull());
    }
}
