/*
 * Draws a horizontal or vertical ruler strip and, in text mode, edits paragraph indents and tab
 * stops on it. Document positions turn into strip pixels through the scale and offset from
 * SetTransforms plus the view's own offset, and back through the separate inverse pair. Painting
 * goes through a back buffer: strip, page and its scale, frame band and its scale, text markers,
 * caret and cursor line. Mouse events are passed to the owner, while the tab and indent methods
 * keep the state of a drag between its begin and end calls. Indents are kept relative to the
 * frame's start, tab stops relative to the text area's start.
 */
#include "controls/Ruler.h"

#include "controls/RulerOwner.h"
#include "platform/common/OCResString.h"
#include "units/Units.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>

#include <algorithm>
#include <climits>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr unsigned kRulerLabelFaceString = 494;
constexpr int kRulerLabelPixels = 10;
// A label step has to be at least this wide for each digit of the numbers it shows, or the labels
// would crowd each other.
constexpr int kRulerPixelsPerDigit = 15;
constexpr int kRulerMinSubdivisionPixels = 5;
constexpr int kRulerLargestStep = 536870911;
// Tick heights from the label tick down to the finest. The closing 0 ends the search for finer
// ticks in drawScale.
constexpr std::array<int, 8> kRulerTickHeights{9, 9, 8, 7, 5, 3, 2, 0};
constexpr int kRulerScaleRows = 25;
constexpr int kRulerShadowRow = 19;
constexpr int kRulerMarkerHalfWidth = 5;
constexpr int kRulerTabWidth = 7;
constexpr int kRulerCaretHalf = 1;
constexpr int kRulerCaretTop = 12;

// For one unit type, the pairs of label step and number of parts, in rising steps: {20, 4} puts a
// label at every 20 units and divides the space between labels into 4.
struct RulerSpacingRow {
    int unitType;
    std::array<std::pair<int, int>, 4> pairs;
};

// Label steps and subdivisions per unit type; the first fitting pair wins.
constexpr std::array<RulerSpacingRow, 15> kRulerSpacingTable{{
    {1, {{{1, 2}, {2, 2}, {5, 5}, {20, 2}}}},
    {10, {{{1, 10}, {2, 10}, {5, 5}, {20, 4}}}},
    {0, {{{1, 5}, {2, 2}, {5, 5}, {50, 5}}}},
    {2, {{{10, 5}, {20, 5}, {100, 5}, {500, 5}}}},
    {11, {{{1, 5}, {6, 6}, {30, 5}, {120, 4}}}},
    {3, {{{6, 6}, {72, 12}, {360, 3}, {1440, 3}}}},
    {14, {{{1, 6}, {6, 6}, {30, 5}, {120, 5}}}},
    {13, {{{6, 6}, {72, 12}, {360, 3}, {1440, 3}}}},
    {4, {{{10, 10}, {20, 5}, {100, 5}, {500, 5}}}},
    {20, {{{10, 10}, {20, 5}, {100, 5}, {500, 5}}}},
    {15, {{{1, 12}, {2, 2}, {10, 5}, {50, 5}}}},
    {16, {{{1, 3}, {2, 1}, {10, 5}, {50, 5}}}},
    {18, {{{1, 10}, {2, 1}, {10, 5}, {50, 5}}}},
    {19, {{{1, 10}, {2, 1}, {10, 5}, {50, 5}}}},
    {17, {{{1, 10}, {2, 1}, {10, 5}, {50, 5}}}},
}};

// Display units per inch of the rulers' unit types; a type without a row of its own measures in inches.
double rulerUnitsPerInch(int unitType)
{
    switch (unitType) {
    case 0: return 2.54;
    case 2: return 25.4;
    case 3: return 72.0;
    case 4: return GetUnitFactor(7);
    case 11: return 6.0;
    case 13: return 67.19426727294922;
    case 14: return 5.599522113800049;
    case 15: return 1.0 / 12.0;
    case 16: return 1.0 / 36.0;
    case 17: return 1.0 / 63360.0;
    case 18: return 1.0 / 39.37;
    case 19: return 1.0 / 39370.0;
    case 20: return GetUnitsPerInch();
    // Types 1 and 10 have rows in the spacing table but no case here, so they too count one
    // display unit per inch.
    default: return 1.0;
    }
}

const RulerSpacingRow& spacingRow(int unitType)
{
    for (const RulerSpacingRow& row : kRulerSpacingTable)
        if (row.unitType == unitType)
            return row;
    // An unlisted type uses the first row, that of type 1, which matches the one unit per inch it
    // gets from rulerUnitsPerInch.
    return kRulerSpacingTable[0];
}

int decimalDigits(long long value)
{
    // Zero counts as one digit and the sign is not counted: -250 has 3.
    int digits = 1;
    for (value = std::llabs(value); value >= 10; value /= 10)
        ++digits;
    return digits;
}

QColor averageColour(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// The five-sided indent marker at column c: pointing up from its base on row 19, or down from row 1.
QPolygon indentMarker(int c, bool pointingDown)
{
    if (pointingDown)
        return QPolygon({QPoint(c - 5, 1), QPoint(c + 5, 1), QPoint(c + 5, 3), QPoint(c, 8), QPoint(c - 5, 3)});
    return QPolygon({QPoint(c - 5, 19), QPoint(c + 5, 19), QPoint(c + 5, 17), QPoint(c, 12), QPoint(c - 5, 17)});
}

} // namespace

int Ruler::EngineTabType(int rulerType)
{
    // Types 2 and 3 are swapped between the two numberings and 0 and 1 stay. The swap is its own
    // inverse, so RulerTabType uses the same table; both give 0 for an unknown type.
    constexpr std::array<int, 4> kEngine{0, 1, 3, 2};
    return rulerType >= 0 && rulerType < 4 ? kEngine[size_t(rulerType)] : 0;
}

int Ruler::RulerTabType(int engineType)
{
    constexpr std::array<int, 4> kRuler{0, 1, 3, 2};
    return engineType >= 0 && engineType < 4 ? kRuler[size_t(engineType)] : 0;
}

Ruler::Ruler(bool vertical, QWidget* parent) : QWidget(parent), m_vertical(vertical)
{
    // Without tracking, Qt reports moves only while a button is held, and the cursor line would
    // stand still.
    setMouseTracking(true);
    // Qt then does not erase the background before painting, so paintEvent has to cover every
    // pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont face(LoadResString(kRulerLabelFaceString));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(kRulerLabelPixels);
    setFont(face);
}

void Ruler::SetUnit(OCUnit::UnitId unit)
{
    m_unit = unit;
    update();
}

bool Ruler::SetTransforms(const O2DLtGeneral& docToClient, const O2DLtGeneral& clientToDoc)
{
    // Only the scale and shift along the strip's own axis are taken. Any rotation or skew in the
    // matrices has no effect on the ruler.
    const double scale = m_vertical ? docToClient.GetM22() : docToClient.GetM11();
    const double offset = m_vertical ? docToClient.GetM23() : docToClient.GetM13();
    const double inverseScale = m_vertical ? clientToDoc.GetM22() : clientToDoc.GetM11();
    const double inverseOffset = m_vertical ? clientToDoc.GetM23() : clientToDoc.GetM13();
    // Identical values mean no repaint and a false result. All four are compared because the
    // inverse pair is stored as given and not computed from the forward one.
    if (scale == m_scale && offset == m_offset && inverseScale == m_inverseScale && inverseOffset == m_inverseOffset)
        return false;
    m_scale = scale;
    m_offset = offset;
    m_inverseScale = inverseScale;
    m_inverseOffset = inverseOffset;
    update();
    return true;
}

void Ruler::SetPageExtent(int start, int end)
{
    m_pageStart = start;
    m_pageEnd = end;
    update();
}

void Ruler::SetFrameExtent(int start, int end)
{
    m_frameStart = start;
    m_frameEnd = end;
    update();
}

void Ruler::SetCaretPosition(std::optional<int> position)
{
    if (position == m_caret)
        return;
    m_caret = position;
    update();
}

bool Ruler::SetZeroPoint(int zero)
{
    if (zero == m_zero)
        return false;
    m_zero = zero;
    update();
    return true;
}

void Ruler::SetTextMode(bool on)
{
    m_textMode = on;
    update();
}

void Ruler::SetParagraph(int leftIndent, int rightIndent, int firstLineIndent, std::vector<RulerTabStop> tabStops,
                         int textAreaStart, int textAreaEnd)
{
    m_textStart = textAreaStart;
    m_textEnd = textAreaEnd;
    // Turns the paragraph's distances into positions from the frame's start. With a text area from
    // 100 to 1100, a left indent of 50, a right one of 200 and a first line of -30, the markers
    // stand at 150, 900 and 120.
    m_leftIndent = textAreaStart + leftIndent;
    m_rightIndent = textAreaEnd - rightIndent;
    m_firstLineIndent = m_leftIndent + firstLineIndent;
    m_tabStops = std::move(tabStops);
    // Both indexes refer to the list just replaced, so a tab drag in progress loses its stop here.
    m_selectedTab = -1;
    m_tabToDelete = -1;
    update();
}

int Ruler::clientOffset() const
{
    // The transforms give pixels of the view, while the strip may begin elsewhere on the screen.
    // This is the distance between the two origins along the strip, or 0 when there is no view.
    const QWidget* client = m_client ? m_client : parentWidget();
    if (!client)
        return 0;
    return along(mapFromGlobal(client->mapToGlobal(QPoint(0, 0))));
}

int Ruler::DocToPixel(double position) const
{
    // Guides and zero points far off the page map far outside the strip, never past what an int holds.
    constexpr double kFarOff = 1e8;
    // With scale 0.5, offset 20 and a view 10 pixels along, position 100 lands on pixel 80.
    return int(std::lround(std::clamp(m_scale * position + m_offset, -kFarOff, kFarOff))) + clientOffset();
}

double Ruler::PixelToDoc(int pixel) const
{
    // The view's offset comes off before the inverse is applied. In the same example, pixel 80
    // becomes 70, and the inverse (2, -40) gives 100 again.
    return m_inverseScale * double(pixel - clientOffset()) + m_inverseOffset;
}

RulerSpacing Ruler::ChooseSpacing() const
{
    // The position at pixel 1000 stands for the size of the numbers to be shown. The scale's sign
    // is dropped, since an axis running backwards needs the same spacing.
    return ChooseSpacing(m_unit, std::abs(m_scale), PixelToDoc(1000));
}

RulerSpacing Ruler::ChooseSpacing(OCUnit::UnitId unit, double pixelsPerDocUnit, double positionAt1000)
{
    RulerSpacing spacing;
    // A unit factor of 0 counts as 1, which avoids a division by zero in the next step.
    const double perDisplay = rulerUnitsPerInch(unit.type) * (unit.factor == 0.0 ? 1.0 : unit.factor);
    spacing.unitsPerDisplayUnit = GetUnitsPerInch() / perDisplay;
    const double pixelsPerDisplay = pixelsPerDocUnit * spacing.unitsPerDisplayUnit;
    const RulerSpacingRow& row = spacingRow(unit.type);
    const int digits = decimalDigits(std::llround(positionAt1000 / spacing.unitsPerDisplayUnit));
    // A pair fits when its labels have room for their digits and its parts are at least 5 pixels
    // wide. At 96 pixels per unit and two-digit numbers, {1, 2} needs 30 pixels and has 96, and
    // its halves are 48 wide.
    const auto fits = [&](int step, int subdivisions) {
        const double length = step * pixelsPerDisplay;
        return length >= kRulerPixelsPerDigit * digits && length / subdivisions >= kRulerMinSubdivisionPixels;
    };
    bool found = false;
    for (const auto& [step, subdivisions] : row.pairs) {
        spacing.labelStep = step;
        spacing.subdivisions = subdivisions;
        if (fits(step, subdivisions)) {
            found = true;
            break;
        }
    }
    // When no pair of the row fits, its last step grows by 2 and 5 in turn: 20 becomes 40, 200,
    // 400, 2000. The number of parts stays that of the last pair.
    for (int factor = 2; !found; factor = factor == 2 ? 5 : 2) {
        // Stops before the multiplication could overflow the step. The step reached is then used
        // even though it does not fit.
        if (spacing.labelStep >= kRulerLargestStep / factor)
            break;
        spacing.labelStep *= factor;
        found = fits(spacing.labelStep, spacing.subdivisions);
    }
    // The cap keeps the value within what llround can return at extreme zooms.
    long long pixels = std::llround(std::min(spacing.labelStep * pixelsPerDisplay / spacing.subdivisions, 1e15));
    // Counts how often a part can be halved before it is 7 pixels or less: 48 goes to 24, 12 and
    // 6, so 3 halvings. drawScale derives the levels of fine ticks from this count.
    while (pixels > 7) {
        pixels /= 2;
        ++spacing.halvings;
    }
    return spacing;
}

void Ruler::TrackCursor(const QPoint& screen, bool updateNow)
{
    const QPoint client = mapFromGlobal(screen);
    // Moves across the strip leave the line where it is and need no repaint.
    if (along(client) == GetCursorPosition())
        return;
    const auto column = [this](int at) {
        return m_vertical ? QRect(1, at, 19, 1) : QRect(at, 1, 1, 19);
    };
    // The old column has to be marked before m_cursor changes, or the old line would stay on the
    // strip.
    update(column(GetCursorPosition()));
    update(column(along(client)));
    m_cursor = CPoint(client.x(), client.y());
    if (updateNow)
        repaint(column(along(client)));
}

// ---- Painting ----

void Ruler::paintEvent(QPaintEvent* event)
{
    const QRect clip = event->rect().adjusted(0, 0, 2, 2).intersected(rect());
    if (clip.isEmpty())
        return;
    // A new size needs a new buffer. Otherwise the old picture stays and only the clipped part is
    // drawn again.
    if (m_backBuffer.size() != size()) {
        m_backBuffer = QImage(size(), QImage::Format_RGB32);
        m_backBuffer.fill(palette().color(QPalette::Button));
    }
    {
        // The inner block ends this painter before the image is copied to the screen.
        QPainter buffer(&m_backBuffer);
        buffer.setClipRect(clip);
        buffer.setFont(font());
        paintStrip(buffer, clip);
    }
    QPainter screen(this);
    screen.drawImage(clip, m_backBuffer, clip);
}

void Ruler::paintStrip(QPainter& painter, const QRect& clip)
{
    const QPalette& colours = palette();
    const QColor face = colours.color(QPalette::Button);
    const QColor shadow = colours.color(QPalette::Dark);
    const QColor light = colours.color(QPalette::Light);
    if (m_vertical) {
        // Draw the vertical strip as the horizontal one turned: x along, y across.
        painter.setTransform(QTransform(0, 1, 1, 0, 0, 0));
    }
    const int length = m_vertical ? height() : width();
    painter.fillRect(QRect(0, 0, length, kThickness), face);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(0, 0, length - 1, kThickness - 1));
    painter.setPen(shadow);
    painter.drawLine(0, kRulerShadowRow, length, kRulerShadowRow);
    painter.setPen(light);
    painter.drawLine(0, kRulerShadowRow + 1, length, kRulerShadowRow + 1);

    const int pageFrom = DocToPixel(m_pageStart);
    const int pageTo = DocToPixel(m_pageEnd) + 1;
    // Smaller edge and absolute width are used because the page's end can lie at a lower pixel
    // than its start when the axis runs backwards.
    const QRect page(std::min(pageFrom, pageTo), 0, std::abs(pageTo - pageFrom), kThickness - 6);
    painter.fillRect(page, averageColour(colours.color(QPalette::Base), face));
    painter.setPen(shadow);
    painter.drawRect(page.adjusted(0, 0, -1, -1));

    const int clipFrom = m_vertical ? clip.top() : clip.left();
    const int clipTo = m_vertical ? clip.bottom() : clip.right();
    const int clipAcross = m_vertical ? clip.left() : clip.top();
    const RulerSpacing spacing = ChooseSpacing();
    // The page's scale counts from the zero point, the frame's scale below from the frame's own
    // start. A repaint that lies wholly beneath the scale's rows skips the page's scale.
    if (clipAcross < kRulerScaleRows)
        drawScale(painter, spacing, m_pageStart + m_zero, clipFrom, clipTo, false);

    if (m_frameEnd != m_frameStart) {
        // In text mode the band covers the text area alone; otherwise it covers the whole frame.
        // Equal frame ends mean that there is no frame.
        const int bandStart = m_textMode ? m_frameStart + m_textStart : m_frameStart;
        const int bandEnd = m_textMode ? m_frameStart + m_textEnd : m_frameEnd;
        const int from = DocToPixel(bandStart);
        const int to = DocToPixel(bandEnd);
        const QRect band(std::min(from, to), 0, std::abs(to - from), kThickness - 6);
        painter.fillRect(band, colours.color(QPalette::Base));
        painter.setPen(shadow);
        painter.drawRect(band.adjusted(0, 0, -1, -1));
        // The range is cut to the band, which was just filled over the page's scale, so the two
        // scales do not mix.
        drawScale(painter, spacing, m_frameStart, std::max(clipFrom, band.left()),
                  std::min(clipTo, band.right()), true);
    }
    if (m_textMode && !m_vertical) {
        drawIndentMarkers(painter);
        drawTabStops(painter);
    }
    if (m_caret) {
        // The caret's place, so that the ruler reads where typing goes.
        const int at = DocToPixel(*m_caret);
        painter.fillRect(QRect(at - kRulerCaretHalf, kRulerCaretTop, 2 * kRulerCaretHalf + 1, kThickness - 6 - kRulerCaretTop),
                         colours.color(QPalette::Highlight));
    }
    // While a tab stop or an indent is dragged, the horizontal strip leaves out its cursor line.
    const bool dragging = m_selectedTab >= 0 || m_indentDrag != IndentDrag::None;
    if (!(dragging && !m_vertical)) {
        // The cursor line, drawn in the text colour over whatever lies beneath (no inversion on this platform).
        painter.setPen(colours.color(QPalette::ButtonText));
        const int at = GetCursorPosition();
        painter.drawLine(at, 2, at, 19);
    }
}

void Ruler::drawTick(QPainter& painter, int pixel, int height, const QColor& colour)
{
    if (height <= 0)
        return;
    painter.setPen(colour);
    // Ticks stand on row 19 and grow upwards: height 9 fills rows 11 to 19.
    painter.drawLine(pixel, kRulerShadowRow + 1 - height, pixel, kRulerShadowRow);
}

void Ruler::drawLabel(QPainter& painter, int pixel, int value, bool bold)
{
    // Numbers on both sides of zero are shown without a sign.
    const QString text = QString::number(std::abs(value));
    const int textWidth = painter.fontMetrics().horizontalAdvance(text);
    painter.setPen(palette().color(QPalette::ButtonText));
    const int baseline = painter.fontMetrics().ascent();
    if (m_vertical) {
        // Labels of the vertical strip read upwards.
        painter.save();
        painter.translate(pixel + textWidth / 2, 0);
        // The strip's swapped axes would mirror the text. Flipping x as well turns the mirroring
        // into a plain rotation, and the text then runs towards lower pixels, which is why it
        // starts half its width past the tick.
        painter.scale(-1, 1);
        painter.drawText(0, baseline, text);
        // Bold is made by drawing the text again one pixel further on, so it needs no second font.
        if (bold)
            painter.drawText(1, baseline, text);
        painter.restore();
        return;
    }
    painter.drawText(pixel - textWidth / 2, baseline, text);
    if (bold)
        painter.drawText(pixel - textWidth / 2 + 1, baseline, text);
}

void Ruler::drawScale(QPainter& painter, const RulerSpacing& spacing, int origin, int from, int to, bool local)
{
    // A scale of 0 would put all positions on one pixel, so nothing is drawn.
    if (m_scale == 0.0 || from > to)
        return;
    const double unit = spacing.unitsPerDisplayUnit;
    double a = PixelToDoc(from);
    double b = PixelToDoc(to);
    // On an axis that runs backwards the first pixel has the higher position. The steps below
    // count upwards and need a to be the lower one.
    if (a > b)
        std::swap(a, b);
    const int step = spacing.labelStep;
    long long first = 0;
    if (local) {
        first = (long long)std::floor((a - origin) / unit);
    } else {
        const double start = (a - origin) / unit;
        // Rounds down to a multiple of the label step, so that labels stay put when only part of
        // the strip is repainted: with step 5, 7.3 starts at 5 and -7.3 at -10.
        first = (long long)std::floor(start / step) * step;
        if (start < 0 && std::fmod(start, step) == 0.0)
            first -= step;
    }
    const long long last = std::llround((b - origin) / unit + 1);
    const QColor text = palette().color(QPalette::ButtonText);
    const QColor highlight = palette().color(QPalette::Highlight);
    // Index of the height for the subdivision ticks. The more often a part can be halved, the
    // lower the index and the taller the tick: 3 halvings give index 2, height 8.
    const int coarse = 5 - spacing.halvings;
    // With 5 or more halvings coarse is 0 or less and the subdivision loop is skipped. The fine
    // levels then start further down, so that their first height index is 2.
    const int finer = std::max(1, 2 - coarse);
    const double docPerLabel = step * unit;
    // Guards a zoom so far out that the loop would run for long: at most a few thousand labels.
    if ((last - first) / step > 4000)
        return;
    for (long long v = first; v < last; v += step) {
        const double p = double(v) * unit + origin;
        const int pixel = DocToPixel(p);
        // The page's scale marks its zero in the highlight colour. The frame's scale has no tick
        // at zero, where the frame begins.
        if (!local)
            drawTick(painter, pixel, kRulerTickHeights[0], v == 0 ? highlight : text);
        else if (v != 0)
            drawTick(painter, pixel, kRulerTickHeights[0], text);
        bool subdivisionsDrawn = false;
        if (coarse >= 1 && spacing.subdivisions > 1) {
            subdivisionsDrawn = true;
            for (int i = 1; i < spacing.subdivisions; ++i) {
                const int at = DocToPixel(p + docPerLabel * i / spacing.subdivisions);
                if (at >= from && at <= to)
                    drawTick(painter, at, kRulerTickHeights[size_t(std::clamp(coarse, 0, 7))], text);
            }
        }
        if (spacing.halvings >= finer) {
            // Ticks per label step of the level; only those over the visible range [a, b] are visited, so a
            // deep zoom costs no more than a shallow one.
            double count = std::ldexp(double(spacing.subdivisions), finer);
            for (int level = 0; level <= spacing.halvings - finer; ++level, count *= 2) {
                const size_t heightIndex = size_t(std::clamp(coarse + finer + level, 0, 7));
                if (kRulerTickHeights[heightIndex] == 0)
                    break;
                // If no subdivision ticks were drawn, the first level has to draw all its
                // positions, as nothing coarser has covered the even ones.
                const bool all = level == 0 && !subdivisionsDrawn;
                const double tickSpacing = docPerLabel / count;
                // Starts at 1 and ends at count - 1, because the positions 0 and count belong to
                // the label ticks.
                const double first = std::max(1.0, std::ceil((a - p) / tickSpacing));
                const double last = std::min(count - 1, std::floor((b - p) / tickSpacing));
                for (double i = first; i <= last; ++i) {
                    // An even tick coincides with one of a coarser level, as 2/8 does with 1/4,
                    // and would overdraw it with a shorter one.
                    if (!all && std::fmod(i, 2.0) == 0.0)
                        continue;
                    const int at = DocToPixel(p + tickSpacing * i);
                    if (at >= from && at <= to)
                        drawTick(painter, at, kRulerTickHeights[heightIndex], text);
                }
            }
        }
        // A page label whose tick lies up to 40 pixels outside the range can still reach into it,
        // so it is drawn too. Labels of the frame's scale are drawn only with their tick inside.
        const bool labelInside = local ? pixel >= from && pixel <= to : pixel >= from - 40 && pixel <= to + 40;
        // The lower bound is INT_MIN + 1 because drawLabel takes the absolute value, and that of
        // INT_MIN does not fit an int.
        if (labelInside)
            drawLabel(painter, pixel, int(std::clamp<long long>(v, INT_MIN + 1, INT_MAX)), v == 0 && !local);
    }
}

int Ruler::tabPixel(const RulerTabStop& stop) const
{
    return DocToPixel(m_frameStart + m_textStart + stop.position);
}

void Ruler::drawIndentMarkers(QPainter& painter)
{
    const QPalette& colours = palette();
    // Positions passed to both lambdas count from the frame's start and already include the text
    // area's offset, unlike those of tab stops. A ghost is an outline without filling that shows
    // where the dragged marker started.
    const auto marker = [&](int position, bool down, bool ghost) {
        const int c = indentPixel(m_frameStart + position);
        painter.setPen(ghost ? colours.color(QPalette::Dark) : colours.color(QPalette::ButtonText));
        painter.setBrush(ghost ? Qt::NoBrush : QBrush(colours.color(QPalette::Button)));
        painter.drawPolygon(indentMarker(c, down));
    };
    const auto box = [&](int position, bool ghost) {
        const int c = indentPixel(m_frameStart + position);
        painter.setPen(ghost ? colours.color(QPalette::Dark) : colours.color(QPalette::ButtonText));
        painter.setBrush(ghost ? Qt::NoBrush : QBrush(colours.color(QPalette::Button)));
        painter.drawRect(QRect(c - kRulerMarkerHalfWidth, 19, 2 * kRulerMarkerHalfWidth, 5));
    };
    // Ghosts are drawn before the live markers, so the live ones cover them where they overlap.
    if (m_indentDrag == IndentDrag::Left || m_indentDrag == IndentDrag::LeftAndFirstLine) {
        marker(m_ghost, false, true);
        box(m_ghost, true);
    }
    if (m_indentDrag == IndentDrag::Right)
        marker(m_ghost, false, true);
    if (m_indentDrag == IndentDrag::FirstLine || m_indentDrag == IndentDrag::LeftAndFirstLine)
        marker(m_indentDrag == IndentDrag::FirstLine ? m_ghost : m_ghostFirstLine, true, true);
    marker(m_leftIndent, false, false);
    box(m_leftIndent, false);
    marker(m_rightIndent, false, false);
    marker(m_firstLineIndent, true, false);
    painter.setBrush(Qt::NoBrush);
}

void Ruler::drawTabStops(QPainter& painter)
{
    const QPalette& colours = palette();
    const auto mark = [&](int c, int rulerType, const QColor& colour) {
        // A stop is a two-pixel stem on a foot. The foot points right for ruler type 0, left for
        // type 3 and to both sides for the others; type 2 adds a dot beside the stem.
        painter.fillRect(QRect(c, 10, 2, 7), colour);
        switch (rulerType) {
        case 0: painter.fillRect(QRect(c, 17, kRulerTabWidth, 2), colour); break;
        case 3: painter.fillRect(QRect(c - kRulerTabWidth + 2, 17, kRulerTabWidth, 2), colour); break;
        default: painter.fillRect(QRect(c - 3, 17, kRulerTabWidth + 1, 2), colour); break;
        }
        if (rulerType == 2)
            painter.fillRect(QRect(c + 3, 12, 2, 2), colour);
    };
    // Marks where the dragged stop stood when it was picked, using the copy made in
    // SelectTabStopAt, since the entry in the list moves with the drag.
    if (m_selectedTab >= 0)
        mark(tabPixel(m_selectedAtStart), RulerTabType(m_selectedAtStart.engineType), colours.color(QPalette::Button));
    for (size_t i = 0; i < m_tabStops.size(); ++i) {
        // A stop dragged off the strip disappears at once, though it stays in the list until
        // EndTabDrag.
        if (int(i) == m_tabToDelete)
            continue;
        const RulerTabStop& stop = m_tabStops[i];
        const int position = m_frameStart + m_textStart + stop.position;
        if (position < m_frameStart || position > m_frameEnd)
            continue;
        mark(tabPixel(stop), RulerTabType(stop.engineType),
             int(i) == m_selectedTab ? colours.color(QPalette::Dark) : colours.color(QPalette::ButtonText));
    }
}

// ---- Text-mode interaction ----

int Ruler::HitTest(const CPoint& point) const
{
    if (m_vertical)
        return RulerOwner::kVerticalStrip;
    if (!m_textMode)
        return RulerOwner::kHorizontalStrip;
    const auto near = [&](int position) { return std::abs(point.x - indentPixel(m_frameStart + position)) <= 5; };
    // The order of the tests settles overlaps. Rows 18 and 19 belong to both the left marker and
    // its box, and the marker wins, so the box answers from row 20 down. Indents also win over tab
    // stops at the same place.
    if (near(m_leftIndent) && point.y >= 14 && point.y <= 19)
        return RulerOwner::kLeftIndent;
    if (near(m_rightIndent) && point.y >= 14 && point.y <= 19)
        return RulerOwner::kRightIndent;
    if (near(m_firstLineIndent) && point.y <= 7)
        return RulerOwner::kFirstLineIndent;
    if (near(m_leftIndent) && point.y >= 18)
        return RulerOwner::kLeftIndentBox;
    int hit = -1;
    for (size_t i = 0; i < m_tabStops.size(); ++i) {
        const RulerTabStop& stop = m_tabStops[i];
        const int position = m_frameStart + m_textStart + stop.position;
        if (point.y <= 10 || position < m_frameStart || position > m_frameEnd)
            continue;
        const int c = tabPixel(stop);
        const int type = RulerTabType(stop.engineType);
        // The range follows the drawn foot: type 0 reaches only to the right of its stem, type 3
        // only to the left, the others both ways.
        const int left = type == 0 ? c : c - kRulerTabWidth;
        const int right = type == 3 ? c : c + kRulerTabWidth;
        if (point.x >= left && point.x <= right)
            hit = int(i);
    }
    if (hit >= 0)
        return RulerOwner::kTabStop;
    const double position = PixelToDoc(point.x);
    if (point.y > 10 && position >= m_frameStart + m_textStart && position <= m_frameStart + m_textEnd)
        return RulerOwner::kTextArea;
    return RulerOwner::kHorizontalStrip;
}

int Ruler::clampToTextArea(double position) const
{
    const double start = m_frameStart + m_textStart;
    const double end = m_frameStart + m_textEnd;
    // The bounds are put in order first because std::clamp requires the lower one not to exceed
    // the upper. The result is a document position; callers subtract the frame's or text area's
    // start.
    return int(std::lround(std::clamp(position, std::min(start, end), std::max(start, end))));
}

bool Ruler::AddTabStop(int x, int rulerType)
{
    if (m_vertical || !m_textMode)
        return false;
    const double position = PixelToDoc(x);
    // A click outside the text area is refused and not pulled to its edge, as a drag would be.
    if (position < m_frameStart + m_textStart || position > m_frameStart + m_textEnd)
        return false;
    // The position is stored relative to the text area's start and the type in the engine's
    // numbering, the form in which SetParagraph receives them.
    m_tabStops.push_back({int(std::lround(position)) - (m_frameStart + m_textStart), EngineTabType(rulerType)});
    std::stable_sort(m_tabStops.begin(), m_tabStops.end(),
                     [](const RulerTabStop& a, const RulerTabStop& b) { return a.position < b.position; });
    update();
    return true;
}

bool Ruler::SelectTabStopAt(const CPoint& point)
{
    if (HitTest(point) != RulerOwner::kTabStop)
        return false;
    // HitTest tells only that a tab stop was hit, so the same ranges are searched again for its
    // index.
    int hit = -1;
    for (size_t i = 0; i < m_tabStops.size(); ++i) {
        const int c = tabPixel(m_tabStops[i]);
        const int type = RulerTabType(m_tabStops[i].engineType);
        const int left = type == 0 ? c : c - kRulerTabWidth;
        const int right = type == 3 ? c : c + kRulerTabWidth;
        if (point.x >= left && point.x <= right)
            hit = int(i);
    }
    m_selectedTab = hit;
    m_tabToDelete = -1;
    if (hit >= 0)
        m_selectedAtStart = m_tabStops[size_t(hit)];
    update();
    return hit >= 0;
}

void Ruler::MoveTabStop(const CPoint& point)
{
    if (m_selectedTab < 0 || m_selectedTab >= int(m_tabStops.size()))
        return;
    if (point.y < 0 || point.y >= height()) {
        // Leaving the strip only marks the stop for deletion. Coming back before the button is
        // released clears the mark, and the drag goes on.
        m_tabToDelete = m_selectedTab;
        ShowDragLine(-1);
        update();
        return;
    }
    m_tabToDelete = -1;
    int position = clampToTextArea(PixelToDoc(point.x)) - (m_frameStart + m_textStart);
    RulerTabStop moved = m_tabStops[size_t(m_selectedTab)];
    // The stop is taken out before the others are checked, or it would collide with itself.
    m_tabStops.erase(m_tabStops.begin() + m_selectedTab);
    // A stop never lands on another: it steps one unit on past each stop already there.
    for (const RulerTabStop& other : m_tabStops)
        if (other.position == position)
            ++position;
    moved.position = position;
    const auto at = std::upper_bound(m_tabStops.begin(), m_tabStops.end(), moved,
                                     [](const RulerTabStop& a, const RulerTabStop& b) { return a.position < b.position; });
    // The stop can change places with its neighbours, so the selection takes the new index and the
    // next move finds the same stop.
    m_selectedTab = int(m_tabStops.insert(at, moved) - m_tabStops.begin());
    update();
}

void Ruler::EndTabDrag()
{
    // The deletion prepared in MoveTabStop is carried out here, before the marks are reset.
    if (m_tabToDelete >= 0 && m_tabToDelete < int(m_tabStops.size()))
        m_tabStops.erase(m_tabStops.begin() + m_tabToDelete);
    m_tabToDelete = -1;
    m_selectedTab = -1;
    ShowDragLine(-1);
    update();
}

void Ruler::BeginIndentDrag(IndentDrag drag)
{
    m_indentDrag = drag;
    // Keeps the starting position of the marker being dragged. A drag of both left markers keeps
    // the left indent here and the first line in m_ghostFirstLine.
    m_ghost = drag == IndentDrag::Right ? m_rightIndent : drag == IndentDrag::FirstLine ? m_firstLineIndent : m_leftIndent;
    m_ghostFirstLine = m_firstLineIndent;
    update();
}

void Ruler::MoveIndent(const CPoint& point)
{
    const int position = clampToTextArea(PixelToDoc(point.x)) - m_frameStart;
    switch (m_indentDrag) {
    case IndentDrag::None: return;
    case IndentDrag::Left: m_leftIndent = position; break;
    case IndentDrag::Right: m_rightIndent = position; break;
    case IndentDrag::FirstLine: m_firstLineIndent = position; break;
    case IndentDrag::LeftAndFirstLine:
        m_firstLineIndent += position - m_leftIndent;
        m_leftIndent = position;
        break;
    }
    ShowDragLine(point.x);
    update();
}

Ruler::IndentDrag Ruler::EndIndentDrag()
{
    // The kind is saved before it is reset, so the caller learns which indent was moved.
    const IndentDrag ended = m_indentDrag;
    m_indentDrag = IndentDrag::None;
    ShowDragLine(-1);
    update();
    return ended;
}

void Ruler::ShowDragLine(int pixel)
{
    QWidget* view = m_client ? m_client : parentWidget();
    if (pixel < 0 || !view) {
        // A negative pixel, or the lack of a view, removes the line; deleting a null pointer does
        // nothing.
        delete m_dragLine;
        m_dragLine = nullptr;
        return;
    }
    if (!m_dragLine) {
        // A one-pixel child across the view stands for the dotted line, so the view's picture is never touched.
        m_dragLine = new QFrame(view);
        // The line lies under the mouse during a drag, so it has to let mouse events through to
        // the view.
        m_dragLine->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_dragLine->setStyleSheet(QStringLiteral("background: rgb(100, 100, 100);"));
    }
    // Goes through screen coordinates because the strip and the view are separate widgets with
    // their own origins.
    const QPoint at = view->mapFromGlobal(mapToGlobal(m_vertical ? QPoint(0, pixel) : QPoint(pixel, 0)));
    m_dragLine->setGeometry(m_vertical ? QRect(0, at.y(), view->width(), 1) : QRect(at.x(), 0, 1, view->height()));
    m_dragLine->show();
    m_dragLine->raise();
}

// ---- Mouse ----

void Ruler::mouseMoveEvent(QMouseEvent* event)
{
    const CPoint point(event->position().toPoint().x(), event->position().toPoint().y());
    if (m_owner) {
        m_owner->OnRulerMouseMove(this, point);
        // The cursor shape is chosen after the owner has handled the move, from the hover kind it
        // reports then.
        setCursor(Qt::CursorShape(RulerOwner::GetCursor(m_owner->GetHoverKind())));
    }
    // The cursor line follows the mouse even when no owner is set.
    TrackCursor(event->globalPosition().toPoint(), false);
}

void Ruler::mousePressEvent(QMouseEvent* event)
{
    if (!m_owner)
        return;
    const CPoint point(event->position().toPoint().x(), event->position().toPoint().y());
    if (event->button() == Qt::LeftButton)
        m_owner->OnRulerLButtonDown(this, point, event->modifiers().testFlag(Qt::AltModifier));
    else if (event->button() == Qt::RightButton)
        m_owner->OnRulerRButtonDown(this, point);
}

void Ruler::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_owner && event->button() == Qt::LeftButton)
        m_owner->OnRulerLButtonUp(this, CPoint(event->position().toPoint().x(), event->position().toPoint().y()));
}

void Ruler::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_owner && event->button() == Qt::LeftButton)
        m_owner->OnRulerLButtonDblClk(this,
                                      CPoint(event->position().toPoint().x(), event->position().toPoint().y()));
}
