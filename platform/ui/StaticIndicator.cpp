/*
 * Paints one of two looks, a square cell cut from a picture strip and a line of text beside it,
 * picked by the button's checked state. The setters store their value and ask for a repaint, so
 * they may be called in any order.
 */
#include "platform/ui/StaticIndicator.h"

#include "platform/ui/CtrlId.h"

#include <QPainter>

namespace OrvexUiGdi {

namespace {

constexpr int kTextGap = 4;
const QColor kOnColour(224, 0, 0);

} // namespace

StaticIndicator::StaticIndicator(int id, QWidget* parent) : QAbstractButton(parent)
{
    SetDlgCtrlID(this, id);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
}

void StaticIndicator::SetImages(const QImage& strip)
{
    m_strip = strip;
    update();
}

void StaticIndicator::SetState(int state, const State& look)
{
    m_states[state ? 1 : 0] = look;
    update();
}

void StaticIndicator::SetIndicatorState(bool on)
{
    setChecked(on);
    repaint();
}

void StaticIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const State& look = GetStateLook(GetIndicatorState());
    const int side = m_strip.height();
    int x = 0;
    // The cell is drawn only when it lies wholly inside the strip: a strip 64 wide and 16 high
    // accepts images 0 to 3 (4 * 16 <= 64). Otherwise, and with no strip, the text starts at x 0.
    if (look.image >= 0 && side > 0 && (look.image + 1) * side <= m_strip.width()) {
        const QRect target(0, (height() - side) / 2, side, side);
        if (!isEnabled())
            painter.setOpacity(0.4);
        painter.drawImage(target, m_strip, QRect(look.image * side, 0, side, side));
        painter.setOpacity(1.0);
        x = side + kTextGap;
    }
    QFont font = this->font();
    font.setBold(isChecked());
    painter.setFont(font);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(isChecked() && isEnabled() ? kOnColour : palette().color(group, QPalette::ButtonText));
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, look.text);
}

} // namespace OrvexUiGdi
