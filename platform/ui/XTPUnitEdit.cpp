/*
 * Puts a unit field on a command bar and turns its edits, and the drags of an optional drop-down
 * slider, into notifications. The OUIUnitCtrl holds the value: its own changes come back through a
 * handler, while slider moves are written to it quietly and notified by SlideTo, EndSlide and
 * CancelSlide themselves. Slider positions are plain integers that GetSliderValueAt and
 * GetSliderPositionOf convert to and from values in the slider's unit. A drag starts with the
 * first SlideTo and lasts until EndSlide or CancelSlide clears the sliding flag.
 */
#include "platform/ui/XTPUnitEdit.h"

#include "platform/common/OCUnit.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kUnitEditNoRange = 1.0e9;

// The unit types the units module formats; a bar row with any other shows whole numbers.
bool UnitEditKnowsType(int type)
{
    return (type >= OCUnit::kCentimetres && type <= OCUnit::kKilometres && type != 7) || type == OCUnit::kCount
           || type == OCUnit::kReal || type == OCUnit::kSeconds || type == OCUnit::kPercentAlt;
}

} // namespace

CXTPUnitEdit::CXTPUnitEdit()
{
    m_className = "CXTPUnitEdit";
    m_unit = std::make_unique<OUIUnitCtrl>(GetEdit());
    m_unit->SetNotifyHandler([this](int code) {
        // Codes other than tracking are passed on as execute.
        notify(code == OUIUnitCtrl::kNotifyTracking ? kNotifyTracking : kNotifyExecute);
    });
}

void CXTPUnitEdit::notify(UINT code)
{
    if (CCmdTarget* target = notifyTarget())
        NotifyThrough(target, code);
}

CXTPUnitEdit::~CXTPUnitEdit()
{
    // The popup has no parent widget to delete it, and it holds a reference to this field.
    delete m_popup;
}

namespace {
// The slider that drops down under a bar field; closed by a click elsewhere, it breaks the drag off.
class UnitEditFlyingSlider final : public QWidget {
public:
    explicit UnitEditFlyingSlider(CXTPUnitEdit& field)
        : QWidget(nullptr, Qt::Popup), m_field(field), m_slider(new QSlider(Qt::Horizontal, this))
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(m_slider);
        resize(160, 28);
        QObject::connect(m_slider, &QSlider::sliderMoved, this, [this](int position) { m_field.SlideTo(position); });
        QObject::connect(m_slider, &QSlider::sliderReleased, this, [this] {
            // EndSlide clears the sliding flag before hide, so hideEvent doesn't take the finished
            // drag for one broken off.
            m_field.EndSlide();
            hide();
        });
    }
    QSlider* GetSlider() const { return m_slider; }

protected:
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (m_field.IsSliding())
            m_field.CancelSlide();
    }

private:
    CXTPUnitEdit& m_field;
    QSlider* m_slider;
};
} // namespace

void CXTPUnitEdit::SetSliderRanges(std::vector<SliderRange> ranges, const OCUnit::UnitId& unit)
{
    m_ranges = std::move(ranges);
    m_rangeUnit = unit;
    // Later calls just replace the ranges and unit; the arrow is added once.
    if (m_hasSlider)
        return;
    m_hasSlider = true;
    if (QLineEdit* edit = GetEdit()) {
        QAction* drop = edit->addAction(edit->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        QObject::connect(drop, &QAction::triggered, edit, [this] { ShowSlider(); });
    }
}

std::vector<CXTPUnitEdit::SliderRange> CXTPUnitEdit::effectiveRanges() const
{
    if (!m_ranges.empty())
        return m_ranges;
    // The field's own range in whole steps of its unit.
    const OCUnit low(m_unit->GetMinimum(), m_unit->GetUnit());
    const OCUnit high(m_unit->GetMaximum(), m_unit->GetUnit());
    const double from = low.GetValue(m_rangeUnit.type);
    const double to = high.GetValue(m_rangeUnit.type);
    const double step = OCUnit(1.0, m_unit->GetUnit()).GetValue(m_rangeUnit.type);
    // A range that is empty or has more than 100000 steps becomes a single fixed position. A field
    // without limits, -1e9 to 1e9 in steps of 1, would need 2e9 steps and ends up here; 0 to 10 in
    // steps of 1 gives ten steps and so eleven positions.
    if (!(to > from) || !(step > 0.0) || (to - from) / step > 100000.0)
        return {{from, 0.0, 0}};
    return {{from, step, int(std::lround((to - from) / step))}};
}

int CXTPUnitEdit::GetSliderLastPosition() const
{
    // Each run's steps, then one more position for where the last run ends.
    int last = 0;
    for (const SliderRange& range : effectiveRanges())
        last += std::max(range.steps, 0);
    return last;
}

double CXTPUnitEdit::GetSliderValueAt(int position) const
{
    const std::vector<SliderRange> ranges = effectiveRanges();
    position = std::clamp(position, 0, GetSliderLastPosition());
    // The position is used up run by run. With runs {0, 1, 10} and {10, 5, 4}, position 12 leaves
    // 2 after the first run and gives 10 + 5 * 2 = 20; position 14, the last, passes both runs and
    // gives the end, 30.
    for (const SliderRange& range : ranges) {
        if (position < range.steps)
            return range.start + range.step * position;
        position -= std::max(range.steps, 0);
    }
    const SliderRange& last = ranges.back();
    return last.start + last.step * std::max(last.steps, 0);
}

int CXTPUnitEdit::GetSliderPositionOf(double value) const
{
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (int position = 0; position <= GetSliderLastPosition(); ++position) {
        const double distance = std::fabs(GetSliderValueAt(position) - value);
        // On a tie the lower position stays, since it takes a smaller distance to replace it: with
        // whole steps from 0, the value 2.5 gives position 2.
        if (distance < bestDistance) {
            best = position;
            bestDistance = distance;
        }
    }
    return best;
}

bool CXTPUnitEdit::HasPendingEdit() const
{
    return m_sliding || (m_unit && m_unit->HasPendingEdit());
}

void CXTPUnitEdit::SlideTo(int position)
{
    if (!m_hasSlider)
        return;
    // The first move keeps the value from before the drag, and must do so before SetValue below
    // replaces it.
    if (!m_sliding) {
        m_sliding = true;
        m_unit->GetValue(m_slideStart);
    }
    m_unit->SetValue(OCUnit(GetSliderValueAt(position), m_rangeUnit), false);
    notify(kNotifyTracking);
}

void CXTPUnitEdit::EndSlide()
{
    if (!m_sliding)
        return;
    m_sliding = false;
    notify(kNotifyExecute);
}

void CXTPUnitEdit::CancelSlide()
{
    if (!m_sliding)
        return;
    m_sliding = false;
    m_unit->SetValue(m_slideStart, false);
    notify(kNotifyCancelled);
}

QSlider* CXTPUnitEdit::GetSliderControl() const { return m_slider; }

QSlider* CXTPUnitEdit::ShowSlider()
{
    QLineEdit* edit = GetEdit();
    if (!m_hasSlider || !edit)
        return nullptr;
    if (!m_popup) {
        auto* flying = new UnitEditFlyingSlider(*this);
        m_popup = flying;
        m_slider = flying->GetSlider();
    }
    m_slider->setRange(0, GetSliderLastPosition());
    OCUnit shown;
    if (m_unit->GetValue(shown)) {
        // Placing the handle sends no signals, so opening the slider neither starts a drag nor
        // changes the field, even when its value lies between two positions.
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(GetSliderPositionOf(shown.GetValue(m_rangeUnit.type)));
    }
    m_popup->resize(std::max(edit->width(), 100), m_popup->height());
    m_popup->move(edit->mapToGlobal(QPoint(0, edit->height())));
    m_popup->show();
    return m_slider;
}

void CXTPUnitEdit::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QStringLiteral("CXTPUnitEdit")))
        CXTPControlFactory::Register("CXTPUnitEdit", [] { return std::make_unique<CXTPUnitEdit>(); });
}

void CXTPUnitEdit::Init(const RECT& rect, const int* params)
{
    CXTPControl::Init(rect, params);
    const int minimum = params ? params[2] : 0;
    const int maximum = params ? params[3] : 0;
    const int unit = params && params[4] > 0 && UnitEditKnowsType(params[4]) ? params[4] : OCUnit::kWholeNumber;
    // One nonzero limit is enough for a range, so 0 to 100 counts; 0 to 0 opens the field to -1e9
    // to 1e9.
    const bool ranged = minimum != 0 || maximum != 0;
    m_unit->Initialise(1.0, ranged ? minimum : -kUnitEditNoRange, ranged ? maximum : kUnitEditNoRange,
                       ranged ? minimum : 0.0, unit);
}

void CXTPUnitEdit::SetValue(const OCUnit& value, bool quiet)
{
    m_unit->SetValue(value, !quiet);
}

OCUnit::UnitId CXTPUnitEdit::GetOutputUnit() const
{
    return m_unit->GetUnit();
}

bool CXTPUnitEdit::SetScale(const OCUnit::UnitId& scale)
{
    return m_unit->SetScale(scale);
}

CCmdTarget* CXTPUnitEdit::notifyTarget() const
{
    // A target that was set wins over the bar's site, and the main window is the last resort; if
    // that is null too, notify drops the message.
    if (m_target)
        return m_target;
    if (CWnd* site = GetSite())
        return site;
    return AfxGetMainWnd();
}
