/*
 * Draws pressure-sized strokes that fade to white, and turns the mean pressure of calibration
 * strokes into a new curve node. The stroke in progress lives in m_stroke and finished ink in
 * m_ink; EndStroke merges the first into the second, and the timer fades just the ink. White in
 * m_stroke means no ink there. Two rectangles track the touched pixels, so that merging, fading
 * and painting stay small. Strokes come from tablet or mouse events, while the dialog adds samples
 * through AddSample, which ignores them outside a stroke.
 */
#include "dialogs/PressureTestWnd.h"

#include "dialogs/PressureStudioDlg.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabletEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint8_t kPadNodeKind = 0x10;
constexpr std::uint8_t kPadKindMask = 0x70;
constexpr int kPadSmartMove = 4;
constexpr double kPadCalibrationFloor = 0.05;

std::vector<O2DDblPoint> padNodesOf(const O2DDblCurve& curve)
{
    std::vector<O2DDblPoint> nodes;
    // Picks out the points whose masked type marks a node and skips the others: type 0x13 gives
    // 0x10 and is kept, 0x23 gives 0x20 and is not.
    for (int i = 0; i < curve.GetPointCount(); ++i)
        if ((curve.GetType(i) & kPadKindMask) == kPadNodeKind)
            nodes.push_back(curve.GetPoint(i));
    return nodes;
}

// A smooth curve through nodes, each joined as a cubic whose handles lie on its end.
O2DDblCurve padCurveThrough(const std::vector<O2DDblPoint>& nodes, int smartType)
{
    O2DDblCurve curve;
    curve.SetSmartCurveType(smartType);
    // front() needs at least one node; CalibratedCurve returns early when it has fewer than two.
    curve.StartCurve(nodes.front());
    for (size_t i = 1; i < nodes.size(); ++i)
        curve.AddCubic(nodes[i], nodes[i], nodes[i], kPadSmartMove, kPadSmartMove, false);
    curve.UpdateSmartPoints(false);
    return curve;
}

// One fade step of a channel: a quarter of an eighth of the way to white, at least 2. White stays white, so the
// step may run over a whole pixel, its always opaque alpha included.
constexpr std::uint8_t fadeChannel(std::uint8_t c)
{
    // Moves an eighth of the remaining distance: 0 becomes 31. Near white that eighth rounds down
    // to 0, and the step of 2 keeps the fade going: 250 becomes 252, and 254 is capped at 255.
    return std::uint8_t(std::min(255, std::max(c + (255 - c) / 8, c + 2)));
}

// Every byte's next fade step, looked up instead of worked out, as a tick meets each pixel of the pad.
struct PadFadeTable {
    std::uint8_t next[256];
    constexpr PadFadeTable() : next()
    {
        for (int c = 0; c < 256; ++c)
            next[c] = fadeChannel(std::uint8_t(c));
    }
};
constexpr PadFadeTable kPadFade;
// FadeStep runs the alpha byte through the table too, so this must hold or opaque pixels would
// change.
static_assert(kPadFade.next[255] == 255);

constexpr QRgb kPadWhite = 0xFFFFFFFF;

} // namespace

const QRgb CPressureTestWnd::kMouseInk = qRgb(31, 213, 0);
const QRgb CPressureTestWnd::kTipInk = qRgb(0, 192, 255);
const QRgb CPressureTestWnd::kEraserInk = qRgb(255, 48, 128);

CPressureTestWnd::CPressureTestWnd(CPressureStudioDlg* studio, QWidget* parent) : QWidget(parent), m_studio(studio)
{
    // Tells Qt not to clear the background first, which avoids flicker but obliges paintEvent to
    // cover the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The widget is the timer's parent and deletes it. It does not run until StartFading.
    m_fade = new QTimer(this);
    m_fade->setInterval(kFadeMilliseconds);
    QObject::connect(m_fade, &QTimer::timeout, this, [this] { FadeStep(); });
}

CPressureTestWnd::~CPressureTestWnd() = default;

void CPressureTestWnd::resizeEvent(QResizeEvent*) { ensureImages(); }

// Recreates both images when the pad's size has changed, which drops the ink drawn so far.
// Painting, sampling and fading call it too, so none of them depends on a resize event having come
// first.
void CPressureTestWnd::ensureImages()
{
    if (m_ink.size() == size() && m_stroke.size() == size())
        return;
    m_ink = QImage(size(), QImage::Format_ARGB32);
    m_ink.fill(kPadWhite);
    m_stroke = QImage(size(), QImage::Format_RGB32);
    m_stroke.fill(Qt::white);
    m_inkBounds = QRect();
    m_strokeBounds = QRect();
}

QRect CPressureTestWnd::dotBounds(const QPointF& at, double radius) const
{
    const QRectF dot(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
    // One pixel is added on each side for edge rounding, then the result is clipped to the image.
    // A dot of radius 3 at (10, 10) gives an 8 by 8 rectangle starting at (6, 6).
    return dot.toAlignedRect().adjusted(-1, -1, 1, 1) & m_stroke.rect();
}

QRgb CPressureTestWnd::inkColour() const
{
    const int cursor = m_studio ? m_studio->GetCurrentCursor() : -1;
    // The colour follows the cursor number modulo 3: 4 gives the tip ink and 5 the eraser ink.
    // Multiples of 3, and having no pen near, give the mouse ink.
    if (!m_studio || !m_studio->IsCursorInProximity() || cursor < 0 || cursor % 3 == 0)
        return kMouseInk;
    return cursor % 3 == 1 ? kTipInk : kEraserInk;
}

void CPressureTestWnd::AddSample(const QPointF& at)
{
    if (!m_capturing || !m_studio)
        return;
    ensureImages();
    // Calibration measures the raw reading, so the curve being adjusted does not influence its own
    // measurement; testing shows the pressure after the curve.
    const double pressure = m_calibration != kTesting ? m_studio->GetRawPressure() : m_studio->GetMappedPressure();
    // A value that is not finite counts as full pressure, as clamp would let NaN through.
    m_pressure = std::isfinite(pressure) ? std::clamp(pressure, 0.0, 1.0) : 1.0;
    const double radius = std::ceil(m_pressure * kFullRadius);
    // Plain pixels, no smoothing: the ink's edge stays one colour, so fading and copying treat it whole.
    QPainter painter(&m_stroke);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(inkColour()));
    painter.drawEllipse(at, radius, radius);
    QRect changed = dotBounds(at, radius);
    // The first sample has nothing to join to and leaves just a dot; it does not enter the
    // stroke's mean.
    if (!m_last) {
        m_last = at;
        m_lastRadius = radius;
    } else if (std::abs(at.x() - m_last->x()) > 1.0 || std::abs(at.y() - m_last->y()) > 1.0) {
        // The band between the two dots: each dot's diameter across the move.
        const QPointF move = at - *m_last;
        // The move is over one pixel in x or y, so length cannot be zero in the division below.
        // Shorter moves leave m_last in place and add up until they pass that limit.
        const double length = std::hypot(move.x(), move.y());
        // A unit vector at right angles to the move: for a move of (3, 4) the length is 5 and this
        // is (-0.8, 0.6).
        const QPointF across(-move.y() / length, move.x() / length);
        QPainterPath band;
        band.moveTo(at + across * radius);
        band.lineTo(at - across * radius);
        band.lineTo(*m_last - across * m_lastRadius);
        band.lineTo(*m_last + across * m_lastRadius);
        band.closeSubpath();
        painter.drawPath(band);
        // The band's corners lie on the two dots' edges.
        changed |= dotBounds(*m_last, m_lastRadius);
        m_last = at;
        m_lastRadius = radius;
        ++m_strokeSamples;
        // Running mean without a stored list: 0.4 followed by 0.6 gives 0.4 + 0.2 / 2 = 0.5.
        m_strokeMean += (m_pressure - m_strokeMean) / m_strokeSamples;
    }
    m_strokeBounds |= changed;
    update(changed);
}

void CPressureTestWnd::BeginStroke(const QPointF& at)
{
    // Set before AddSample, which would otherwise drop the first dot.
    m_capturing = true;
    AddSample(at);
}

void CPressureTestWnd::EndStroke()
{
    if (!m_capturing)
        return;
    m_lastRadius = 0.0;
    m_last.reset();
    // The merge reads m_strokeBounds and the stroke's pixels, so it has to come before both are
    // cleared.
    mergeStroke(m_ink, QPoint(0, 0));
    m_inkBounds |= m_strokeBounds;
    const QRect merged = m_strokeBounds;
    if (!m_strokeBounds.isEmpty()) {
        QPainter clear(&m_stroke);
        clear.fillRect(m_strokeBounds, Qt::white);
    }
    m_strokeBounds = QRect();
    m_capturing = false;
    if (m_calibration != kTesting) {
        ++m_strokeCount;
        // Averages the strokes' means, so a long stroke weighs no more than a short one: 0.3 and
        // 0.5 give 0.4.
        m_strokesMean += (m_strokeMean - m_strokesMean) / m_strokeCount;
    }
    m_strokeMean = 0.0;
    m_strokeSamples = 0;
    StartFading();
    // Only the stroke's part is painted again: merged into the ink, it shows as it did.
    update(merged);
}

// at is the pad position of into's top left pixel. With at = (20, 30), pad pixel (25, 33) lands on
// (5, 3).
void CPressureTestWnd::mergeStroke(QImage& into, const QPoint& at) const
{
    const QRect area = m_strokeBounds & QRect(at, into.size());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(m_stroke.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(into.scanLine(y - at.y()));
        for (int x = area.left(); x <= area.right(); ++x)
            if ((from[x] & 0xFFFFFF) != 0xFFFFFF)
                to[x - at.x()] = from[x] | 0xFF000000;
    }
}

void CPressureTestWnd::FadeStep()
{
    ensureImages();
    const QRect area = m_inkBounds & m_ink.rect();
    if (area.isEmpty())
        return;
    bool inked = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_ink.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            // White pixels are finished and are skipped, which saves work in a rectangle that is
            // mostly empty.
            if (row[x] == kPadWhite)
                continue;
            auto* pixel = reinterpret_cast<std::uint8_t*>(row + x);
            for (int channel = 0; channel < 4; ++channel)
                pixel[channel] = kPadFade.next[pixel[channel]];
            inked = inked || row[x] != kPadWhite;
        }
    }
    update(area);
    // Once all has faded, later ticks have nothing to do.
    if (!inked)
        m_inkBounds = QRect();
}

void CPressureTestWnd::StartFading()
{
    // Starting a running QTimer would restart its interval and put off the next tick.
    if (!m_fade->isActive())
        m_fade->start();
}

void CPressureTestWnd::StopFading() { m_fade->stop(); }

bool CPressureTestWnd::IsFading() const { return m_fade->isActive(); }

QImage CPressureTestWnd::GetPicture()
{
    ensureImages();
    QImage picture = m_ink.copy();
    mergeStroke(picture, QPoint(0, 0));
    return picture;
}

void CPressureTestWnd::StartCalibration(Calibration kind)
{
    m_calibration = kind;
    m_strokeCount = 0;
    m_strokesMean = 0.0;
}

void CPressureTestWnd::EndCalibration(bool accept)
{
    // m_calibration and the mean are read here before they are reset below. If no curve results,
    // the editor keeps its own.
    if (accept && m_studio)
        if (const auto curve = CalibratedCurve(m_studio->GetEditorCurve(), m_calibration, m_strokesMean))
            m_studio->SetEditorCurve(*curve);
    m_strokesMean = 0.0;
    m_strokeCount = 0;
    m_calibration = kTesting;
}

std::optional<O2DDblCurve> CPressureTestWnd::CalibratedCurve(const O2DDblCurve& curve, Calibration kind, double mean)
{
    std::vector<O2DDblPoint> nodes = padNodesOf(curve);
    // Written as a negated comparison so that NaN is refused too; the finite test catches
    // infinity.
    if (kind == kTesting || !(std::abs(mean) > kPadCalibrationFloor) || !std::isfinite(mean) || nodes.size() < 2)
        return std::nullopt;
    if (kind == kSoftStrokes) {
        // Places the node a little right of the measured mean, at a low output: a mean of 0.2
        // gives x = 0.3, and 0.5 is held to 0.45.
        const O2DDblPoint node{std::clamp(mean + 0.1, 0.1, 0.45), 0.075};
        // Clears the inner nodes up to just past the new node's highest x, which keeps the nodes
        // in order. The size test protects both end nodes.
        while (nodes.size() > 2 && nodes[1].x < 0.475)
            nodes.erase(nodes.begin() + 1);
        nodes.insert(nodes.begin() + 1, node);
    } else {
        // The mirror case for firm strokes: a mean of 0.8 gives x = 0.7, and 0.5 is held to 0.55.
        // Inner nodes right of 0.525 make way for it.
        const O2DDblPoint node{std::clamp(mean - 0.1, 0.55, 0.9), 0.875};
        while (nodes.size() > 2 && nodes[nodes.size() - 2].x > 0.525)
            nodes.erase(nodes.end() - 2);
        nodes.insert(nodes.end() - 1, node);
    }
    return padCurveThrough(nodes, curve.GetSmartCurveType() ? curve.GetSmartCurveType() : 2);
}

void CPressureTestWnd::tabletEvent(QTabletEvent* event)
{
    switch (event->type()) {
    case QEvent::TabletPress:
        if (event->button() == Qt::LeftButton)
            BeginStroke(event->position());
        break;
    case QEvent::TabletMove:
        if (m_capturing)
            AddSample(event->position());
        break;
    case QEvent::TabletRelease:
        if (event->button() == Qt::LeftButton)
            EndStroke();
        break;
    default: return;
    }
    // Accepting stops Qt from sending the same pen action again as a mouse event, which would feed
    // the stroke twice.
    event->accept();
}

void CPressureTestWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        BeginStroke(event->position());
}

void CPressureTestWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_capturing)
        AddSample(event->position());
}

void CPressureTestWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        EndStroke();
}

void CPressureTestWnd::paintEvent(QPaintEvent* event)
{
    ensureImages();
    QPainter painter(this);
    // Only what is to be painted is put together: a pen sample asks for the few pixels it inked.
    const QRect area = event->rect() & m_ink.rect();
    if (!area.isEmpty()) {
        // Works on a copy, so the unfinished stroke shows over the ink without becoming part of it
        // and fading early.
        QImage part = m_ink.copy(area);
        mergeStroke(part, area.topLeft());
        // The ink is always opaque: read as such it is copied to the screen without blending.
        part.reinterpretAsFormat(QImage::Format_RGB32);
        painter.drawImage(area.topLeft(), part);
    }
    // The frame is the pad's outermost pixels: a paint inside them leaves it as it was.
    if (rect().adjusted(1, 1, -1, -1).contains(event->rect()))
        return;
    const QColor frame = palette().color(QPalette::Highlight).darker(150);
    painter.setPen(frame);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
