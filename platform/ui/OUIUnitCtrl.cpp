#include "platform/ui/OUIUnitCtrl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnitCtrlFullTurn = 360.0;

} // namespace

OUIUnitCtrl::OUIUnitCtrl(QLineEdit* edit) : m_edit(edit)
{
    if (!m_edit)
        return;
    m_edit->installEventFilter(this);
    QObject::connect(m_edit, &QLineEdit::returnPressed, this, [this] { Commit(); });
}

OUIUnitCtrl::~OUIUnitCtrl() = default;

void OUIUnitCtrl::Initialise(double factor, double minimum, double maximum, double value, int displayUnit)
{
    m_unit = OCUnit::UnitId{displayUnit, factor};
    SetRange(minimum, maximum);
    // A degree field over a whole turn goes round; any other keeps to its range.
    m_wrap = displayUnit == OCUnit::kDegrees && m_minimum == 0.0 && m_maximum >= kUnitCtrlFullTurn - 1.0;
    m_value = fit(value);
    m_indeterminate = false;
    show();
}

bool OUIUnitCtrl::SetScale(const OCUnit::UnitId& scale)
{
    if (!OCUnit::IsLengthType(scale.type) || !OCUnit::IsLengthType(m_unit.type) || !std::isfinite(scale.factor)
        || scale.factor <= 0.0)
        return false;
    m_scale = scale;
    m_hasScale = true;
    show();
    return true;
}

void OUIUnitCtrl::ClearScale()
{
    m_hasScale = false;
    show();
}

void OUIUnitCtrl::SetRange(double minimum, double maximum)
{
    m_minimum = std::min(minimum, maximum);
    m_maximum = std::max(minimum, maximum);
}

void OUIUnitCtrl::SetPrecision(int minDec, int maxDec)
{
    m_minDec = std::max(0, minDec);
    m_maxDec = std::max(m_minDec, maxDec);
    show();
}

bool OUIUnitCtrl::GetValue(OCUnit& value) const
{
    value = OCUnit(m_value, m_unit);
    return !m_indeterminate;
}

void OUIUnitCtrl::SetValue(const OCUnit& value, bool notifyOwner)
{
    OCUnit converted = value;
    converted.Convert(m_unit);
    m_value = fit(converted.GetValue());
    m_indeterminate = false;
    m_stepped = false;
    show();
    if (notifyOwner)
        notify(kNotifyCommitted);
}

void OUIUnitCtrl::SetIndeterminate()
{
    m_indeterminate = true;
    show();
}

bool OUIUnitCtrl::Commit()
{
    if (!m_edit)
        return false;
    const QString text = m_edit->text().trimmed();
    // Unchanged text is no new value, unless steps changed it: then it is their end.
    if (text == m_shownText.trimmed() && !m_stepped) {
        // Typed back to what it showed: nothing of the user's is left pending in the field.
        if (m_edit->isModified())
            show();
        return true;
    }
    m_stepped = false;
    OCUnit typed;
    if (text.isEmpty() || !typed.ParseUnits(text, GetShownUnit()) || !std::isfinite(typed.GetValue())) {
        show();
        return false;
    }
    typed.Convert(m_unit);
    m_value = fit(typed.GetValue());
    m_indeterminate = false;
    show();
    notify(kNotifyCommitted);
    return true;
}

void OUIUnitCtrl::Step(int notches)
{
    if (notches == 0)
        return;
    m_value = fit(m_value + m_step * notches);
    m_indeterminate = false;
    m_stepped = true;
    show();
    notify(kNotifyTracking);
}

bool OUIUnitCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // A dying edit is no longer a line edit (its own destructor has run): asked as one it would be a bad cast.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || edit != m_edit)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
        if (key == Qt::Key_Escape) {
            show();
            return true;
        }
        return false;
    }
    case QEvent::Wheel: {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0)
            Step(delta > 0 ? 1 : -1);
        return true;
    }
    case QEvent::FocusOut:
        Commit();
        return false;
    default:
        return false;
    }
}

double OUIUnitCtrl::fit(double value) const
{
    if (!std::isfinite(value))
        return m_minimum;
    if (m_wrap) {
        double turned = std::fmod(value, kUnitCtrlFullTurn);
        if (turned < 0.0)
            turned += kUnitCtrlFullTurn;
        // fmod of a tiny negative number can round up to a whole turn.
        return turned >= kUnitCtrlFullTurn ? 0.0 : turned;
    }
    return std::clamp(value, m_minimum, m_maximum);
}

void OUIUnitCtrl::show()
{
    if (!m_edit)
        return;
    m_shownText = m_indeterminate ? QString() : OCUnit(m_value, m_unit).Format(GetShownUnit(), m_minDec, m_maxDec);
    m_edit->setText(m_shownText);
    // A value too long for a narrow field reads from its start, where its digits are, while nobody types in it.
    if (!m_edit->hasFocus())
        m_edit->setCursorPosition(0);
}

void OUIUnitCtrl::notify(int code)
{
    if (m_notify)
        m_notify(code);
}
