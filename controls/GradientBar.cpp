/*
 * Holds a section of a shared gradient and two mode flags, and paints them with one of four ramp
 * functions. Each setter stores its values and asks for a repaint, and paintEvent reads them all.
 */
#include "controls/GradientBar.h"

#include "controls/GradientRamps.h"
#include "platform/ui/OUIControl.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kGradientBarSquare = 4;

} // namespace

CGradientBar::CGradientBar(QWidget* parent) : QWidget(parent)
{
    // Qt then skips filling the background before a paint; with a gradient set, the ramps cover
    // the exposed area themselves.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CGradientBar::CreateFromPlaceholder(QWidget* dialog, int id)
{
    return OUIPlaceInsteadOfStatic(*this, dialog, id);
}

void CGradientBar::SetVertical(bool vertical)
{
    m_vertical = vertical;
    update();
}

void CGradientBar::SetTransparency(bool transparency)
{
    m_transparency = transparency;
    update();
}

void CGradientBar::SetGradient(std::shared_ptr<const OrvexGDI::ColourIntPairs> gradient, double from, double to)
{
    // The stops are shared, not copied: a later change to them through another pointer triggers no
    // repaint here.
    m_gradient = std::move(gradient);
    m_from = from;
    m_to = to;
    update();
}

void CGradientBar::paintEvent(QPaintEvent* event)
{
    if (!m_gradient || event->rect().isEmpty())
        return;
    QPainter painter(this);
    const QRect client = rect();
    const QRgb face = palette().button().color().rgb();
    using namespace GradientRamps;
    // The whole client rectangle sets the positions and the exposed one only limits the drawing,
    // so a partial repaint lines up with what is already there.
    if (m_vertical && m_transparency)
        PaintTransparencyRampV(*m_gradient, painter, client, event->rect(), m_from, m_to, true, face);
    else if (m_vertical)
        PaintColourRampV(*m_gradient, painter, client, event->rect(), m_from, m_to, true, face);
    else if (m_transparency)
        PaintTransparencyRampH(*m_gradient, painter, client, event->rect(), m_from, m_to, kGradientBarSquare);
    else
        PaintColourRampH(*m_gradient, painter, client, event->rect(), m_from, m_to);
}
