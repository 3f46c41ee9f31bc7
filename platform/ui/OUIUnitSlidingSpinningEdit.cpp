#include "platform/ui/OUIUnitSlidingSpinningEdit.h"

#include "platform/common/OCResString.h"
#include "platform/ui/OUIUnitCtrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

// The slider that drops down from a sliding field; it reports its drag to the field, one step per whole unit.
class OUIUnitFlyingSlider final : public QWidget {
public:
    explicit OUIUnitFlyingSlider(OUIUnitSlidingSpinningEdit& field)
        : QWidget(nullptr, Qt::Popup), m_field(field), m_slider(new QSlider(Qt::Horizontal, this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(m_slider);
        resize(160, 28);
        QObject::connect(m_slider, &QSlider::sliderPressed, this, [this] { m_field.BeginSlide(); });
        QObject::connect(m_slider, &QSlider::sliderMoved, this, [this](int position) {
            const bool shift = QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
            m_field.SlideTo(m_field.SliderValueAt(position), shift);
        });
        QObject::connect(m_slider, &QSlider::sliderReleased, this, [this] {
            m_field.EndSlide();
            hide();
        });
    }
    QSlider* GetSlider() const { return m_slider; }

protected:
    // Closed while the button is still down (a click elsewhere, Escape): the drag is broken off.
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (m_field.IsSliding())
            m_field.CancelSlide();
    }

private:
    OUIUnitSlidingSpinningEdit& m_field;
    QSlider* m_slider;
};

namespace {
// What a screen reader says the slider button does to the field named in %1.
constexpr unsigned kIdsSlideField = 62032;

constexpr int kSliderButtonWidth = 12;

} // namespace

OUIUnitSlidingSpinningEdit::OUIUnitSlidingSpinningEdit(int spinStyle) : OUIUnitSpinningEdit(spinStyle) {}

OUIUnitSlidingSpinningEdit::~OUIUnitSlidingSpinningEdit()
{
    delete m_slider;
}

QWidget* OUIUnitSlidingSpinningEdit::CreateWidget(QWidget* parent)
{
    QWidget* box = OUIUnitSpinningEdit::CreateWidget(parent);
    m_drop = new QToolButton(box);
    m_drop->setArrowType(Qt::RightArrow);
    m_drop->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_drop, &QToolButton::clicked, box, [this] { ShowSlider(); });
    m_slider = new OUIUnitFlyingSlider(*this);
    return box;
}

void OUIUnitSlidingSpinningEdit::SetAccessibleName(const QString& name)
{
    OUIUnitSpinningEdit::SetAccessibleName(name);
    if (m_drop)
        m_drop->setAccessibleName(LoadResString(kIdsSlideField).arg(name));
}

void OUIUnitSlidingSpinningEdit::layoutParts(int width, int height)
{
    OUIUnitSpinningEdit::layoutParts(std::max(0, width - kSliderButtonWidth), height);
    m_drop->setGeometry(std::max(0, width - kSliderButtonWidth), 0, kSliderButtonWidth, height);
}

void OUIUnitSlidingSpinningEdit::AddStickyValue(double value, double tolerance)
{
    m_stickies.push_back({value, std::abs(tolerance)});
}

double OUIUnitSlidingSpinningEdit::ApplySticky(double raw, const std::vector<Sticky>& stickies, bool override)
{
    if (override)
        return raw;
    const Sticky* nearest = nullptr;
    for (const Sticky& sticky : stickies) {
        const double distance = std::abs(raw - sticky.value);
        if (distance <= sticky.tolerance && (!nearest || distance < std::abs(raw - nearest->value)))
            nearest = &sticky;
    }
    return nearest ? nearest->value : raw;
}

void OUIUnitSlidingSpinningEdit::ShowSlider()
{
    if (!m_slider || !m_box)
        return;
    QSlider* slider = m_slider->GetSlider();
    if (m_valueAt)
        slider->setRange(0, m_lastPosition);
    else
        slider->setRange(static_cast<int>(std::ceil(GetUnitCtrl().GetMinimum())),
                         static_cast<int>(std::floor(GetUnitCtrl().GetMaximum())));
    OCUnit value;
    GetUnitCtrl().GetValue(value);
    slider->setValue(SliderPositionOf(value));
    m_slider->move(m_box->mapToGlobal(QPoint(0, m_box->height())));
    m_slider->show();
}

void OUIUnitSlidingSpinningEdit::SetSliderPositions(std::function<double(int)> valueAt,
                                                    std::function<int(double)> positionOf, int last)
{
    const bool whole = valueAt && positionOf && last > 0;
    m_valueAt = whole ? std::move(valueAt) : nullptr;
    m_positionOf = whole ? std::move(positionOf) : nullptr;
    m_lastPosition = whole ? last : 0;
}

double OUIUnitSlidingSpinningEdit::SliderValueAt(int position) const
{
    if (!m_valueAt)
        return position;
    OCUnit value(m_valueAt(position), OCUnit::kInternal);
    value.Convert(GetUnitCtrl().GetUnit());
    return value.GetValue();
}

int OUIUnitSlidingSpinningEdit::SliderPositionOf(const OCUnit& value) const
{
    if (m_positionOf)
        return m_positionOf(value.GetValue(OCUnit::kInternal));
    OCUnit shown = value;
    shown.Convert(GetUnitCtrl().GetUnit());
    return static_cast<int>(std::lround(shown.GetValue()));
}

void OUIUnitSlidingSpinningEdit::BeginSlide()
{
    if (m_sliding)
        return;
    m_sliding = true;
    GetValue(m_slideStart);
    notifyParent(kNotifySlideBegin);
}

void OUIUnitSlidingSpinningEdit::SlideTo(double raw, bool shiftHeld)
{
    if (!m_sliding)
        BeginSlide();
    const double value = ApplySticky(raw, m_stickies, m_canOverride && shiftHeld);
    // The field holds the value inside its range; the owner hears of the move, not of a commit.
    SetValue(OCUnit(value, GetUnitCtrl().GetUnit()), false);
    notifyParent(kNotifySliding);
}

void OUIUnitSlidingSpinningEdit::EndSlide()
{
    if (!m_sliding)
        return;
    m_sliding = false;
    notifyParent(kNotifySlideEnd);
}

void OUIUnitSlidingSpinningEdit::CancelSlide()
{
    if (!m_sliding)
        return;
    SetValue(m_slideStart, false);
    notifyParent(kNotifySliding);
    EndSlide();
}

QSlider* OUIUnitSlidingSpinningEdit::GetSliderControl() const
{
    return m_slider ? m_slider->GetSlider() : nullptr;
}
