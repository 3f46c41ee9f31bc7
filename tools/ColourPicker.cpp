/*
 * Turns places on the screen into a colour or a linear gradient. Pixels enter through ReadScreen,
 * and the static averaging, line and stop functions work on those pixels alone. SampleAt leaves
 * its result in the picked colour, while SampleGradient leaves either a colour or a gradient and
 * tells by its return value which one. EndPicking and ReleaseResources drop these results, so a
 * caller has to use them first.
 */
#include "tools/ColourPicker.h"

#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/RGBColour.h"
#include "platform/kernel/Verify.h"
#include "platform/geom/O2DDblPoint.h"
#include "tools/ColourPickerZoomWnd.h"
#include "view/ui/ViewRenderer.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPickerMinSample = 2;
constexpr int kPickerMaxSample = 11;
constexpr int kPickerMaxPos = 10000;

// One source for the whole program, shared by every picker. While it holds a function, ReadScreen
// asks nothing else.
CColourPicker::ScreenSource& PickerScreenSource()
{
    static CColourPicker::ScreenSource source;
    return source;
}

COLORREF PickerColourOf(QRgb pixel)
{
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The step is previous minus current, so a rising channel gives a negative number: from (10, 20,
// 30) to (14, 20, 25) it is {-4, 0, 5}. The sign does no harm because steps are compared only with
// one another.
std::array<int, 3> PickerStep(COLORREF previous, COLORREF current)
{
    return {int(GetRValue(previous)) - int(GetRValue(current)), int(GetGValue(previous)) - int(GetGValue(current)),
            int(GetBValue(previous)) - int(GetBValue(current))};
}

// A drawing view's presented picture of the document under a global rectangle; null when no view holds it.
QImage PickerReadView(const QRect& globalRect)
{
    CVantilView* view = CVantilView::GetActiveDrawingView();
    QWidget* viewport = view ? view->GetViewport() : nullptr;
    if (!viewport || !viewport->isVisible())
        return {};
    const QPoint local = viewport->mapFromGlobal(globalRect.topLeft());
    // The centre decides whether the view is used. A sample at the edge may reach past the
    // viewport, and what the renderer leaves unpainted there keeps the desk colour filled in
    // below.
    if (!viewport->rect().contains(QRect(local, globalRect.size()).center()))
        return {};
    QImage image(globalRect.size(), QImage::Format_RGB32);
    const COLORREF desk = view->GetDeskColour(false);
    image.fill(QColor(GetRValue(desk), GetGValue(desk), GetBValue(desk)));
    QPainter painter(&image);
    // The renderer paints in viewport coordinates; the shift brings the viewport point local to
    // pixel (0, 0) of the image.
    painter.translate(-local);
    if (CViewRenderer* renderer = view->GetRenderer())
        renderer->PaintInto(painter);
    return image;
}

QImage PickerReadOwnWindow(const QRect& globalRect)
{
    // widgetAt finds widgets of this program only, so a null result over other windows passes the
    // request on to the screen.
    QWidget* under = QApplication::widgetAt(globalRect.center());
    if (!under)
        return {};
    QWidget* window = under->window();
    const QPoint local = window->mapFromGlobal(globalRect.topLeft());
    return window->grab(QRect(local, globalRect.size())).toImage();
}

QImage PickerReadScreen(const QRect& globalRect)
{
    // Under Wayland a program may read only its own windows.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return {};
    QScreen* screen = QGuiApplication::screenAt(globalRect.center());
    if (!screen)
        return {};
    // The grab counts from the screen's own corner, but the rectangle is in desktop coordinates.
    // On a screen that starts at x = 1920, a global x of 2000 becomes 80.
    const QPoint at = globalRect.topLeft() - screen->geometry().topLeft();
    return screen->grabWindow(0, at.x(), at.y(), globalRect.width(), globalRect.height()).toImage();
}

} // namespace

CColourPicker::CColourPicker() = default;

CColourPicker::~CColourPicker() = default;

void CColourPicker::SetSampleSize(int size) { m_sampleSize = std::clamp(size, kPickerMinSample, kPickerMaxSample); }

void CColourPicker::BeginPicking()
{
    m_picking = true;
    // The magnifier needs widgets, hence a QApplication. It takes kind and size here and the
    // setters do not pass on later changes, so a new setting needs another BeginPicking, which
    // replaces the window.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        m_zoom = std::make_unique<CColourPickerZoomWnd>(m_kind, m_sampleSize);
}

void CColourPicker::EndPicking()
{
    m_picking = false;
    m_zoom.reset();
    m_pickedColour.reset();
}

// Kept apart from EndPicking, which leaves the gradient in place.
void CColourPicker::ReleaseResources() { m_pickedGradient.reset(); }

void CColourPicker::SetScreenSource(ScreenSource source) { PickerScreenSource() = std::move(source); }

// Tries the sources from the most to the least specific; a null image from one means that the next
// is asked. An installed source replaces the whole chain, even when it returns null itself.
QImage CColourPicker::ReadScreen(const QRect& globalRect, bool useView)
{
    if (PickerScreenSource())
        return PickerScreenSource()(globalRect, useView);
    if (useView) {
        if (QImage image = PickerReadView(globalRect); !image.isNull())
            return image;
    }
    if (QImage image = PickerReadOwnWindow(globalRect); !image.isNull())
        return image;
    return PickerReadScreen(globalRect);
}

void CColourPicker::SampleAt(const QPoint& screenPoint, bool useView)
{
    m_pickedColour.reset();
    QRect area(screenPoint, QSize(1, 1));
    // The block is centred on the point for odd sizes and reaches one pixel further left and up
    // for even ones: at x = 100, size 5 covers 98 to 102 and size 4 covers 98 to 101.
    if (m_kind == kSquare || m_kind == kCircle)
        area = QRect(screenPoint.x() - m_sampleSize / 2, screenPoint.y() - m_sampleSize / 2, m_sampleSize, m_sampleSize);
    const QImage block = ReadScreen(area, useView);
    if (block.isNull()) {
        if (m_zoom)
            m_zoom->hide();
        return;
    }
    COLORREF colour = 0;
    switch (m_kind) {
    case kPoint: colour = PickerColourOf(block.pixel(0, 0)); break;
    case kSquare: colour = AverageSquare(block); break;
    case kCircle: colour = AverageCircle(block); break;
    // Callers must use SampleGradient for kGradient; this function handles the three point
    // samplers.
    default: OC_VERIFY(!"a gradient cannot be sampled at a point"); break;
    }
    m_pickedColour = std::make_unique<OrvexGDI::CRGBColour>(colour);
    if (m_zoom)
        m_zoom->MoveTo(screenPoint, true);
}

COLORREF CColourPicker::AverageSquare(const QImage& block)
{
    const int count = block.width() * block.height();
    if (count <= 0)
        return 0;
    double sums[3] = {0, 0, 0};
    for (int y = 0; y < block.height(); ++y) {
        for (int x = 0; x < block.width(); ++x) {
            const QRgb pixel = block.pixel(x, y);
            sums[0] += qRed(pixel) / double(count);
            sums[1] += qGreen(pixel) / double(count);
            sums[2] += qBlue(pixel) / double(count);
        }
    }
    // The fraction is dropped, not rounded: two pixels with reds 10 and 13 average 11.5 and give
    // 11.
    return RGB(int(sums[0]), int(sums[1]), int(sums[2]));
}

COLORREF CColourPicker::AverageCircle(const QImage& block)
{
    const int n = std::min(block.width(), block.height());
    const int r = n / 2;
    double sums[3] = {0, 0, 0};
    int counted = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int dy = i - n / 2;
            const int dx = j - r;
            // Pixels exactly on the radius count. With n = 5 and r = 2, the offset (0, -2) gives 4
            // and stays, (-1, -2) gives 5 and is skipped, which leaves 13 of the 25 pixels.
            if (r * r < dx * dx + dy * dy)
                continue;
            const QRgb pixel = block.pixel(j, i);
            sums[0] += qRed(pixel);
            sums[1] += qGreen(pixel);
            sums[2] += qBlue(pixel);
            ++counted;
        }
    }
    if (counted <= 0)
        return 0;
    return RGB(int(sums[0] / counted), int(sums[1] / counted), int(sums[2] / counted));
}

bool CColourPicker::IsGradientBreak(const std::array<int, 3>& stored, const std::array<int, 3>& step, int sensitivity)
{
    int sum = 0;
    bool single = false;
    for (int c = 0; c < 3; ++c) {
        const int d = std::abs(stored[c] - step[c]);
        sum += d;
        single = single || d > sensitivity;
    }
    // With a sensitivity of 50, differences of {51, 0, 0} break by one channel and {40, 40, 30} by
    // their sum of 110, but {50, 50, 0} does not, since both limits must be exceeded, not just
    // met.
    return sum > 2 * sensitivity || single;
}

// Each step is compared with the one just before it, so a bend spread over many pixels adds no
// stop. At a sensitivity of 50, reds 0, 0, 200, 200 with equal other channels break on both sides
// of the jump and give 0 at 0, 0 at 3333, 200 at 6666 and 200 at 10000.
std::vector<PickedGradientStop> CColourPicker::GradientStops(const std::vector<COLORREF>& line, int sensitivity)
{
    std::vector<PickedGradientStop> stops;
    const int n = static_cast<int>(line.size());
    if (n == 0)
        return stops;
    stops.push_back({line.front(), 0});
    if (n == 1)
        return stops;
    // Integer division rounds the spacing down, for example to 3333 for four pixels, so the last
    // stop is set to the end position directly instead of being computed.
    const int t = kPickerMaxPos / (n - 1);
    std::array<int, 3> stored{0, 0, 0};
    for (int k = 1; k < n; ++k) {
        const std::array<int, 3> step = PickerStep(line[size_t(k - 1)], line[size_t(k)]);
        // The second pixel starts the stored step; from the third on a change of slope keeps the one before.
        if (k >= 2 && IsGradientBreak(stored, step, sensitivity))
            stops.push_back({line[size_t(k - 1)], (k - 1) * t});
        stored = step;
    }
    stops.push_back({line.back(), kPickerMaxPos});
    return stops;
}

std::vector<QPoint> CColourPicker::LinePixels(int width, int height, bool leftToRight, bool topToBottom)
{
    std::vector<QPoint> points;
    if (width <= 0 || height <= 0)
        return points;
    int x0 = leftToRight ? 0 : width - 1;
    int y0 = topToBottom ? 0 : height - 1;
    const int x1 = leftToRight ? width - 1 : 0;
    const int y1 = topToBottom ? height - 1 : 0;
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // Bresenham's line: error tracks the distance from the ideal line, and one turn may step in x,
    // in y or in both. A 3 by 2 block from the top left gives (0, 0), (1, 1), (2, 1).
    int error = dx + dy;
    for (;;) {
        points.emplace_back(x0, y0);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
    return points;
}

bool CColourPicker::SampleGradient(const QPoint& start, const QPoint& end)
{
    m_pickedGradient.reset();
    // Adding one makes the differences below pixel counts: x from 10 to 14, or from 14 to 10,
    // captures five columns starting at 10. Equal coordinates give a width or height of one.
    QPoint a = start;
    QPoint b = end;
    // The larger coordinate of each axis is taken inclusively.
    if (a.x() > b.x())
        a.rx() += 1;
    else
        b.rx() += 1;
    if (a.y() > b.y())
        a.ry() += 1;
    else
        b.ry() += 1;
    const QRect capture(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                        QSize(std::max(1, std::abs(b.x() - a.x())), std::max(1, std::abs(b.y() - a.y()))));
    const QImage block = ReadScreen(capture, false);
    // True without a gradient means that nothing was read. An earlier picked colour is not cleared
    // here, so the caller must go by the return value.
    if (block.isNull())
        return true;
    std::vector<COLORREF> line;
    for (const QPoint& p : LinePixels(block.width(), block.height(), a.x() < b.x(), a.y() <= b.y()))
        line.push_back(PickerColourOf(block.pixel(p)));
    const std::vector<PickedGradientStop> stops = GradientStops(line, m_sensitivity);
    // Two stops mean that no break was found; with equal end colours as well, the line counts as
    // one colour. Two different colours make a plain two-stop gradient.
    if (stops.size() == 2 && stops[0].colour == stops[1].colour) {
        m_pickedColour = std::make_unique<OrvexGDI::CRGBColour>(stops[0].colour);
        return false;
    }
    ColourIntPairs keys;
    for (const PickedGradientStop& stop : stops)
        keys.Add(OrvexGDI::CRGBColour(stop.colour), stop.position);
    auto gradient = std::make_unique<OrvexGDI::CFillLinear>();
    gradient->SetColourIntPairs(keys);
    const CRect r = OrvexGDI::CFill::GetDefaultControlRect();
    const int rise = start.y() - end.y();
    const int run = end.x() - start.x();
    // Only the steepness of the drag matters, not its direction. A run of 100 with a rise of 40
    // gives 0.4 and a gradient from left to right; from 45 degrees on it runs top to bottom.
    // Testing run first avoids dividing by zero on a vertical drag.
    const bool shallow = run != 0 && std::abs(double(rise) / run) < 1.0;
    if (shallow)
        gradient->SetControls(O2DDblPoint(r.left, (r.bottom - r.top) / 2), O2DDblPoint(r.right, (r.bottom - r.top) / 2));
    else
        gradient->SetControls(O2DDblPoint((r.right - r.left) / 2, r.top), O2DDblPoint((r.right - r.left) / 2, r.bottom));
    m_pickedGradient = std::move(gradient);
    return true;
}
