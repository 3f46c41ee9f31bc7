/*
 * Keeps a blink state driven by a timer and draws a line whose place is asked for at paint time,
 * not stored. Mode changes, restarts and timer ticks set the state and then ask the owner to
 * repaint; the drawing happens when the owner calls Paint. The static helpers turn a text position
 * into the device line or rectangle.
 */
#include "platform/textengine_ui/Caret.h"

#include "platform/textengine/Layout.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace OuiLettrix {

CCaret::CCaret(std::function<void()> repaint) : m_repaint(std::move(repaint))
{
    // The lambda holds this, which stays valid because the caret can't be copied and the timer,
    // being a member, takes the connection with it when destroyed.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { blink(); });
}

CCaret::~CCaret() = default;

void CCaret::SetMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Runs on hiding too: its repaint request is what lets the owner present without the caret.
    Restart();
    if (m_mode != kShown)
        m_timer.stop();
}

void CCaret::SetLocator(Locator locator)
{
    m_locator = std::move(locator);
    if (m_repaint)
        m_repaint();
}

void CCaret::Restart()
{
    m_on = true;
    // Half the flash time on, half off; a flash time of 0 or less means no blinking.
    const int flash = QGuiApplication::styleHints() ? QGuiApplication::styleHints()->cursorFlashTime() : 0;
    // A flash time of 1000 ms toggles every 500 ms. Starting a running timer resets it, so a caret
    // that keeps moving stays solid.
    if (m_mode == kShown && flash > 0)
        m_timer.start(flash / 2);
    else
        m_timer.stop();
    if (m_repaint)
        m_repaint();
}

void CCaret::blink()
{
    m_on = !m_on;
    if (m_repaint)
        m_repaint();
}

std::optional<QLineF> CCaret::GetLine() const
{
    if (m_mode != kShown || !m_locator)
        return std::nullopt;
    return m_locator();
}

void CCaret::Paint(QPainter& painter) const
{
    if (!m_on)
        return;
    const std::optional<QLineF> line = GetLine();
    if (!line)
        return;
    painter.save();
    // Inverting keeps the caret visible on any colour of text or paper.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // White has every colour bit set, so the XOR flips each bit beneath it.
    painter.setPen(QPen(Qt::white, 1.0));
    painter.drawLine(*line);
    painter.restore();
}

std::optional<QLineF> CCaret::GetPositionAsLine(const Lettrix::CLayPos& position, const O2DLtGeneral& columnToDevice)
{
    const std::optional<Lettrix::CLayout::GlyphPos> at = position.GetPos();
    if (!at)
        return std::nullopt;
    double top = at->point.y;
    double bottom = at->point.y;
    // The glyph's origin is on the baseline, so the line reaches up by the ascent and down by the
    // descent. Without a line part the height stays zero and the result is none.
    if (const Lettrix::CLinePart* line = position.GetLinePart()) {
        top -= line->GetAscent();
        bottom += line->GetDescent();
    }
    if (bottom <= top)
        return std::nullopt;
    O2DDblPoint from(at->point.x, top);
    O2DDblPoint to(at->point.x, bottom);
    // Both ends are mapped, so a rotated column gives a slanted caret.
    columnToDevice.ApplyTo(from);
    columnToDevice.ApplyTo(to);
    return QLineF(from.x, from.y, to.x, to.y);
}

CRect CCaret::GetPositionAsRect(const Lettrix::CLayPos& position, const O2DLtGeneral& columnToDevice)
{
    const std::optional<QLineF> line = GetPositionAsLine(position, columnToDevice);
    if (!line)
        return CRect();
    const int left = int(std::floor(std::min(line->x1(), line->x2())));
    const int top = int(std::floor(std::min(line->y1(), line->y2())));
    // Rounds outwards and forces a width of one: a vertical line at x = 10.0 has floor and ceiling
    // 10, and gives left 10, right 11.
    const int right = std::max(left + 1, int(std::ceil(std::max(line->x1(), line->x2()))));
    const int bottom = std::max(top + 1, int(std::ceil(std::max(line->y1(), line->y2()))));
    return CRect(left, top, right, bottom);
}

} // namespace OuiLettrix
