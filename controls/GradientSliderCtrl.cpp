/*
 * Draws a gradient ramp where the style would draw a slider's groove, and leaves the handle and
 * ticks to the style. Input handling stays with QSlider. ChannelRect derives its place from the
 * style's own groove, so the ramp follows the widget's size.
 */
#include "controls/GradientSliderCtrl.h"

#include "controls/GradientRamps.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/OUIControl.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// The groove is drawn thick: this many pixels above and below the slider's middle.
constexpr int kSliderChannelHalf = 4;

} // namespace

CGradientSliderCtrl::CGradientSliderCtrl(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

bool CGradientSliderCtrl::CreateFromPlaceholder(QWidget* dialog, int id)
{
    // The old slider's settings have to be read before it is replaced below. An item that is not a
    // slider leaves this one's settings as they are.
    if (const auto* old = qobject_cast<const QSlider*>(FindDlgItem(dialog, id))) {
        setOrientation(old->orientation());
        // The range goes before the value because setValue clamps: 200 against the default range
        // 0..99 would end as 99.
        setRange(old->minimum(), old->maximum());
        setValue(old->value());
        setPageStep(old->pageStep());
        setTickPosition(old->tickPosition());
    }
    return OUIPlaceInsteadOfStatic(*this, dialog, id);
}

void CGradientSliderCtrl::SetGradient(std::shared_ptr<const OrvexGDI::ColourIntPairs> gradient, double from,
                                      double to)
{
    m_gradient = std::move(gradient);
    m_from = from;
    m_to = to;
    update();
}

QRect CGradientSliderCtrl::ChannelRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const int middle = groove.center().y();
    return QRect(groove.left(), middle - kSliderChannelHalf, groove.width(), 2 * kSliderChannelHalf + 1);
}

void CGradientSliderCtrl::paintEvent(QPaintEvent* event)
{
    if (!m_gradient || !isEnabled() || orientation() != Qt::Horizontal) {
        // Runs before the painter below is opened, since QSlider opens its own on the same widget
        // and only one may be active.
        QSlider::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The ramp in place of the groove, the handle (and any ticks) over it.
    const QRect channel = ChannelRect();
    GradientRamps::PaintColourRampH(*m_gradient, painter, channel, rect(), m_from, m_to);
    // Leaving out the groove keeps the style from drawing it over the ramp.
    option.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
