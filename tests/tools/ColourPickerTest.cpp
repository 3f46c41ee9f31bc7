// The colour sampling rules (square and circle averages, gradient stops, the pixel line), the magnifier's
// geometry, and sampling the drawing view's presented picture.
#include "CropToolFixture.h"

#include "platform/common/OCInUIThread.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/RGBColour.h"
#include "tools/ColourPicker.h"
#include "tools/ColourPickerZoomWnd.h"
#include "view/ui/ViewRenderer.h"

#include <QElapsedTimer>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A block whose pixel (x, y) has red x * 10 + y, green 100 and blue 7 * y.
QImage PickerTestBlock(int n)
{
    // With the sizes used here, up to 5, red reaches 44 at most and blue 28, so no channel
    // overflows and every mean can be worked out by hand.
    QImage block(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            block.setPixel(x, y, qRgb(x * 10 + y, 100, 7 * y));
    return block;
}

// The index in the list is the pixel's place on the line, and with green and blue at zero a bend
// can come from red alone.
std::vector<COLORREF> PickerRamp(std::initializer_list<int> reds)
{
    std::vector<COLORREF> line;
    for (const int r : reds)
        line.push_back(RGB(r, 0, 0));
    return line;
}

} // namespace

// Both halves land on .5 on purpose: rounding up would give 17 and 11 instead of the expected 16
// and 10.
TEST(ColourPicker, SquareAndCircleAveragesTruncate)
{
    // 4 by 4: red (x * 10 + y) averages to 15 + 1.5 = 16.5, blue 7 * 1.5 = 10.5.
    EXPECT_EQ(CColourPicker::AverageSquare(PickerTestBlock(4)), RGB(16, 100, 10));
    // Size 5, radius 2: the 13 pixels with dx*dx + dy*dy <= 4 around (2, 2); they sit symmetrically, so the
    // mean is the centre's colour.
    EXPECT_EQ(CColourPicker::AverageCircle(PickerTestBlock(5)), RGB(22, 100, 14));
    // The four corners have a squared distance of 8 from (2, 2), while (1, 0) and (0, 1) have 5;
    // all exceed 4. A plain square average would be pulled towards white by them.
    QImage corners = PickerTestBlock(5);
    for (const QPoint p : {QPoint(0, 0), QPoint(4, 0), QPoint(0, 4), QPoint(4, 4), QPoint(1, 0), QPoint(0, 1)})
        corners.setPixel(p, qRgb(255, 255, 255));
    EXPECT_EQ(CColourPicker::AverageCircle(corners), RGB(22, 100, 14)) << "pixels outside the circle do not count";
}

TEST(ColourPicker, GradientStopsFollowTheSlopeAndTheSensitivity)
{
    struct Case {
        const char* name;
        std::vector<COLORREF> line;
        int sensitivity;
        std::vector<PickedGradientStop> stops;
    };
    // Stops are placed in ten-thousandths of the line, so with five pixels each step is 2500. In
    // the ramp 0, 10, 20, 21, 22 the slope drops from 10 to 1 at index 2, hence the stop at 5000.
    // A higher sensitivity number drops small bends: at 100 that one is ignored, while a jump of
    // 200 still gives stops on both its sides.
    const Case cases[] = {
        {"flat colour", PickerRamp({50, 50, 50, 50, 50}), 50, {{RGB(50, 0, 0), 0}, {RGB(50, 0, 0), 10000}}},
        {"even ramp", PickerRamp({0, 10, 20, 30, 40}), 0, {{RGB(0, 0, 0), 0}, {RGB(40, 0, 0), 10000}}},
        {"any bend at 0", PickerRamp({0, 10, 20, 21, 22}), 0,
         {{RGB(0, 0, 0), 0}, {RGB(20, 0, 0), 5000}, {RGB(22, 0, 0), 10000}}},
        {"small bend at 100", PickerRamp({0, 10, 20, 21, 22}), 100, {{RGB(0, 0, 0), 0}, {RGB(22, 0, 0), 10000}}},
        {"big bend at 100", PickerRamp({0, 0, 0, 200, 200}), 100,
         {{RGB(0, 0, 0), 0}, {RGB(0, 0, 0), 5000}, {RGB(200, 0, 0), 7500}, {RGB(200, 0, 0), 10000}}},
        {"two pixels", PickerRamp({0, 90}), 0, {{RGB(0, 0, 0), 0}, {RGB(90, 0, 0), 10000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CColourPicker::GradientStops(c.line, c.sensitivity), c.stops);
    }
}

TEST(ColourPicker, TheLineRunsFromTheStartCornerInEachDirection)
{
    // The two flags pick the starting side in x and in y, and the line ends at the opposite
    // corner. The number of pixels is the longer side: 4 for 4 by 2, 5 for 1 by 5.
    const std::vector<QPoint> forward = CColourPicker::LinePixels(4, 2, true, true);
    EXPECT_EQ(forward.front(), QPoint(0, 0));
    EXPECT_EQ(forward.back(), QPoint(3, 1));
    EXPECT_EQ(forward.size(), 4u);
    const std::vector<QPoint> backward = CColourPicker::LinePixels(4, 2, false, false);
    EXPECT_EQ(backward.front(), QPoint(3, 1));
    EXPECT_EQ(backward.back(), QPoint(0, 0));
    const std::vector<QPoint> steep = CColourPicker::LinePixels(1, 5, true, false);
    EXPECT_EQ(steep.size(), 5u);
    EXPECT_EQ(steep.front(), QPoint(0, 4));
}

TEST(ColourPicker, AGradientOverAFlatColourIsOneColourAndASteepOneGetsVerticalControls)
{
    CColourPicker picker;
    // The source is shared by all pickers. It tells the two samples apart by the area's top: above
    // the screen's origin it is flat grey, elsewhere a slope in both directions.
    CColourPicker::SetScreenSource([](const QRect& area, bool) {
        QImage image(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, area.y() < 0 ? qRgb(30, 30, 30) : qRgb(x * 20, y * 20, 0));
        return image;
    });
    // False says that no gradient came of it, yet the single colour is still picked.
    EXPECT_FALSE(picker.SampleGradient(QPoint(0, -10), QPoint(8, -10)));
    ASSERT_TRUE(picker.GetPickedColour());
    EXPECT_EQ(picker.GetPickedColour()->GetRGB(), RGB(30, 30, 30));

    // One pixel across and ten up, well over 45 degrees.
    EXPECT_TRUE(picker.SampleGradient(QPoint(2, 10), QPoint(3, 0)));
    ASSERT_TRUE(picker.GetPickedGradient());
    const auto controls = picker.GetPickedGradient()->GetControls();
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0].x, controls[1].x) << "steeper than 45 degrees: vertical controls";
    // The source is static and would otherwise go on feeding later tests.
    CColourPicker::SetScreenSource(nullptr);
}

TEST(ColourPickerZoomWnd, EvenSquaresShowTenPixelsInASmallerWindow)
{
    struct Case {
        int kind, size, side, span;
    };
    // Both sides fit eight times the span plus two: 10 * 8 + 2 = 82 and 11 * 8 + 2 = 90. A span of
    // 11 from 95 has 100 in its middle; a span of 10 has no middle pixel. The point case has an
    // even size but keeps 11, so size must not matter there.
    const Case cases[] = {
        {CColourPicker::kSquare, 4, 82, 10},
        {CColourPicker::kCircle, 5, 90, 11},
        {CColourPicker::kPoint, 4, 90, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(CColourPickerZoomWnd::SideFor(c.kind, c.size), c.side);
        EXPECT_EQ(CColourPickerZoomWnd::CaptureRectAt(QPoint(100, 100), c.kind, c.size),
                  QRect(95, 95, c.span, c.span));
    }
}

TEST(ColourPicker, InsideADrawingViewItReadsTheViewsPresentedPicture)
{
    OCInUIThreadInit();
    croptool_test::CropView t;
    t.doc.SetNotReady(false);
    CPtr<CNewBitmapDo> picture = t.AddPicture(72000, 72000, RGB(200, 30, 60));
    t.view->OnActivateView(TRUE, t.view.get(), nullptr);
    t.view->RedrawAll();
    CRenderSchedule& schedule = t.view->GetRenderer()->Schedule();
    QElapsedTimer timer;
    timer.start();
    bool rendered = false;
    // Rendering moves on only while events are processed. The time limit turns a render that never
    // finishes into a failure instead of a hang.
    while (!rendered && timer.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        // An idle schedule that still wants a redraw does not count as finished.
        rendered = schedule.GetState() == CRenderSchedule::State::Idle && !schedule.NeedsRedraw();
    }
    ASSERT_TRUE(rendered);
    const QPoint inside = t.Viewport()->mapToGlobal(t.Client(croptool_test::PlacedRect(*picture).CenterPoint()));
    // What the view presents at that pixel, read the way the view paints itself.
    const QPoint client = t.Client(croptool_test::PlacedRect(*picture).CenterPoint());
    QImage presented(t.Viewport()->size(), QImage::Format_RGB32);
    // Magenta marks pixels the view did not paint; the last check relies on it.
    presented.fill(Qt::magenta);
    {
        QPainter painter(&presented);
        ASSERT_TRUE(t.view->GetRenderer()->PaintInto(painter));
    }
    const QRgb shown = presented.pixel(client);
    CColourPicker picker;
    picker.SampleAt(inside, true);
    ASSERT_TRUE(picker.GetPickedColour());
    // QRgb and COLORREF keep red and blue in opposite places, so the colour is rebuilt channel by
    // channel.
    EXPECT_EQ(picker.GetPickedColour()->GetRGB(), RGB(qRed(shown), qGreen(shown), qBlue(shown)));
    EXPECT_NE(shown, QColor(Qt::magenta).rgb());
}
