/*
 * Couples a line edit, and optionally a spin button, to a measurement held in internal units. An
 * event filter turns the edit's focus and key events into commits and spin steps; both read the
 * text through parsedInRange, fall back on m_lastValue when that fails, write the text again and
 * notify the owner. The exchange functions attach the field on first use and then move values
 * between it and the dialog's members. SetUnit resets range, wrapping, last value and step, so it
 * has to come before SetRange and SetStep.
 */
#include "controls/EditUnit.h"

#include "controls/UnitExchange.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUISpinButtonBuddy.h"
#include "units/Units.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr unsigned kNotApplicableString = 225;
constexpr double kFullTurnRadians = 6.283185307179586;
constexpr double kRangeTolerance = 1e-6;
// Must stay in ascending order, because SetStep takes the first entry that is not below the wanted
// step.
constexpr std::array<double, 16> kTidySpinSteps{0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2,
                                                0.5,   1,     2,     5,    10,   20,   50,   100};

bool isSpinKey(const QKeyEvent* key) { return key->key() == Qt::Key_Up || key->key() == Qt::Key_Down; }

bool isEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool isLoading(const CDataExchange* dx) { return dx && !dx->m_bSaveAndValidate; }

// Attaches the field on its first exchange; false when the dialog has no edit under that id.
bool prepareEditUnit(CEditUnit& edit, CDataExchange* dx, int id, int unitId, int precision, int width)
{
    QWidget* control = dx->PrepareEditCtrl(id);
    // The control is prepared on each exchange, but the attachment and the unit are settled only
    // once; a later exchange with another unit id keeps the first unit.
    if (edit.GetEdit())
        return true;
    auto* lineEdit = qobject_cast<QLineEdit*>(control);
    if (!lineEdit || !edit.Attach(lineEdit)) {
        OCAssertFailed("Editunit", 116, "a unit field that is no edit");
        return false;
    }
    edit.SetUnit(unitId, precision, width);
    if (!edit.GetAttachSpin() || !lineEdit->parentWidget())
        return true;
    // The spin button is the window that follows the edit in the layout.
    const QObjectList& siblings = lineEdit->parentWidget()->children();
    const qsizetype at = siblings.indexOf(lineEdit);
    if (at >= 0 && at + 1 < siblings.size())
        if (auto* spin = dynamic_cast<OUISpinButtonBuddy*>(siblings[at + 1]))
            edit.AttachSpin(spin);
    return true;
}

void exchangeValue(CEditUnit& edit, CDataExchange* dx, int id, double& value, int unitId, int precision,
                   int width)
{
    if (!OC_VERIFY(dx))
        return;
    // The lines below use the attached edit without testing it, so they count on Fail not
    // returning.
    if (!prepareEditUnit(edit, dx, id, unitId, precision, width))
        dx->Fail();
    if (!dx->m_bSaveAndValidate) {
        // A loaded value becomes the fallback without a range test.
        edit.SetLastValue(value);
        QString text;
        FormatUnitValue(text, value, edit.GetUnit(), precision, width);
        edit.GetEdit()->setText(text);
        return;
    }
    value = ParseUnitTextOrFail(dx, edit.GetEdit()->text().left(CEditUnit::kMaxTypedLength), edit.GetUnit());
}

} // namespace

CEditUnit::CEditUnit() = default;

CEditUnit::~CEditUnit()
{
    // The scroll handler captures this, so it has to be cleared before the field goes, as the
    // button may live longer.
    if (m_spin) {
        m_spin->SetScrollHandler({});
        m_spin->AttachTo(nullptr);
    }
    if (m_edit)
        m_edit->removeEventFilter(this);
}

bool CEditUnit::Attach(QLineEdit* edit)
{
    if (!edit || m_edit)
        return false;
    m_edit = edit;
    m_edit->installEventFilter(this);
    // The edit belongs to the dialog and may be destroyed first; clearing the pointer keeps later
    // calls and the destructor away from it.
    QObject::connect(m_edit, &QObject::destroyed, this, [this] { m_edit = nullptr; });
    return true;
}

void CEditUnit::AttachSpin(OUISpinButtonBuddy* spin)
{
    if (m_spin) {
        m_spin->SetScrollHandler({});
        m_spin->AttachTo(nullptr);
    }
    m_spin = spin;
    if (!m_spin)
        return;
    // The button is tied to the edit as it is now, so the edit should be attached first.
    m_spin->AttachTo(m_edit);
    m_spin->SetScrollHandler([this](int code) { OnSpin(code); });
    QObject::connect(m_spin, &QObject::destroyed, this, [this] { m_spin = nullptr; });
}

void CEditUnit::SetUnit(int unitId, int precision, int width)
{
    m_unit = unitId;
    m_precision = precision;
    m_width = width;
    GetUnitRange(unitId, m_minimum, m_maximum);
    // The starting value is zero where the range may go below zero, otherwise the minimum: a range
    // from 5 starts at 5, one from -100 at 0.
    m_lastValue = m_minimum >= 0.0 ? m_minimum : 0.0;
    const auto near = [](double a, double b) { return std::abs(a - b) <= kRangeTolerance; };
    // Stepping wraps only for the three angle units, and only if the range runs from zero to that
    // unit's full turn: 36000, two pi or 400.
    m_wrap = m_minimum == 0.0
             && ((unitId == 8 && near(m_maximum, 36000.0)) || (unitId == 9 && near(m_maximum, kFullTurnRadians))
                 || (unitId == 21 && near(m_maximum, 400.0)));
    const double factor = GetUnitFactor(unitId);
    if (IsLengthUnit(unitId)) {
        // m_displayFactor turns internal units into displayed ones; for a length the conversion
        // goes through inches. The step is one displayed unit, or a tenth of it for a finer
        // precision or a small factor: a display factor of 0.01 gives 100 internal units, or 10
        // with precision 2.
        m_displayFactor = factor / GetUnitsPerInch();
        m_spinStep = m_displayFactor == 0.0 ? 1.0 : 1.0 / m_displayFactor;
        if (precision > 1 || factor < 5.0)
            m_spinStep /= 10.0;
        return;
    }
    m_displayFactor = factor;
    m_spinStep = factor == 0.0 ? 1.0 : 1.0 / factor;
    if (precision > 1)
        m_spinStep /= 10.0;
}

void CEditUnit::SetRange(const CDataExchange* dx, double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    // A saving exchange, or none, changes the limits but leaves the wrapping as it was decided
    // before.
    if (!isLoading(dx))
        return;
    // For unit 8 the test starts at 35999, so a range that stops one short of the full turn wraps
    // as well.
    m_wrap = minimum == 0.0
             && ((m_unit == 8 && maximum >= 35999.0) || (m_unit == 9 && maximum >= kFullTurnRadians)
                 || (m_unit == 21 && maximum >= 400.0));
}

void CEditUnit::SetStep(double step)
{
    // The step is rounded up to a tidy number in displayed units, then converted back with its
    // sign. With a display factor of 0.01, a step of 30 shows as 0.3, the first entry not below it
    // is 0.5, and the result is 50. A step above 100 displayed units, or a zero factor, is taken
    // as given.
    const double display = std::abs(step) * m_displayFactor;
    for (const double candidate : kTidySpinSteps) {
        if (display <= candidate && m_displayFactor != 0.0) {
            m_spinStep = std::copysign(candidate / m_displayFactor, step);
            return;
        }
    }
    m_spinStep = step;
}

bool CEditUnit::parsedInRange(double& value) const
{
    if (!m_edit)
        return false;
    double typed = 0.0;
    if (!ParseUnitValue(typed, m_edit->text().left(kMaxTypedLength), m_unit))
        return false;
    // Both limits are allowed values. The caller's value is written only after this test, so a
    // failure leaves it untouched.
    if (typed < m_minimum || typed > m_maximum)
        return false;
    value = typed;
    return true;
}

bool CEditUnit::GetValue(double& value) const
{
    if (parsedInRange(value))
        return true;
    value = m_lastValue;
    return false;
}

void CEditUnit::SetValue(double value)
{
    if (value < m_minimum || value > m_maximum) {
        if (m_edit)
            m_edit->setText(LoadResString(kNotApplicableString));
        return;
    }
    m_lastValue = value;
    show(value);
}

void CEditUnit::show(double value)
{
    if (!m_edit)
        return;
    QString text;
    FormatUnitValue(text, value, m_unit, m_precision, m_width);
    m_edit->setText(text.trimmed());
}

void CEditUnit::notify(int code)
{
    if (m_notify)
        m_notify(code);
}

void CEditUnit::OnSpin(int code)
{
    if (code == OUISpinButtonBuddy::kEndScroll) {
        m_spinning = false;
        notify(kNotifyChanged);
        notify(kNotifyFinal);
        return;
    }
    m_spinning = true;
    // A step starts from the text in the field, so typing that is not yet committed counts. The
    // result goes back to the text alone; m_lastValue waits for the next commit.
    double value = m_lastValue;
    if (!parsedInRange(value))
        value = m_lastValue;
    const double step = m_reversed ? -m_spinStep : m_spinStep;
    if (code == OUISpinButtonBuddy::kLineUp)
        value += step;
    else if (code == OUISpinButtonBuddy::kLineDown)
        value -= step;
    // With a range of 0 to 36000 and a step of 100, stepping down from 0 gives -100 and then
    // 35900, and stepping up from 36000 gives 100. Landing exactly on a limit does not wrap.
    if (m_wrap && value < m_minimum)
        value += m_maximum - m_minimum;
    else if (m_wrap && value > m_maximum)
        value -= m_maximum - m_minimum;
    // Without wrapping this stops the value at the limit; with it, this catches a step larger than
    // the whole range.
    value = std::clamp(value, m_minimum, m_maximum);
    show(value);
    notify(kNotifyChanged);
}

void CEditUnit::Commit()
{
    double value = m_lastValue;
    if (!parsedInRange(value))
        value = m_lastValue;
    // A committed value is the one that comes back after the next bad entry.
    m_lastValue = value;
    show(value);
    notify(kNotifyChanged);
    // During a spin sequence the final notice is left to the end of the scroll, so the owner does
    // not take an intermediate value as final.
    if (!m_spinning)
        notify(kNotifyFinal);
}

void CEditUnit::OnKillFocus(QWidget* newFocus)
{
    const int id = GetDlgCtrlID(newFocus);
    // A commit rewrites the text and notifies the owner, which must not happen on the way to a
    // control that abandons the entry.
    if (id == kCancelId || id == kOtherNoCommitId)
        return;
    Commit();
}

bool CEditUnit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit)
        return false;
    switch (event->type()) {
    case QEvent::FocusOut: OnKillFocus(QApplication::focusWidget()); break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isSpinKey(key)) {
            OnSpin(key->key() == Qt::Key_Up ? OUISpinButtonBuddy::kLineUp : OUISpinButtonBuddy::kLineDown);
            // Consuming the key keeps the edit from handling the arrow as well.
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter commits on release and still reaches the edit. A held arrow key also sends
        // auto-repeat releases, so only the real one ends the sequence.
        if (isEnterKey(key))
            Commit();
        else if (isSpinKey(key) && !key->isAutoRepeat() && m_spinning)
            OnSpin(OUISpinButtonBuddy::kEndScroll);
        break;
    }
    default: break;
    }
    return false;
}

void DDX_EditUnit(CEditUnit& edit, CDataExchange* dx, int id, double& value, int unitId, int precision, int width)
{
    exchangeValue(edit, dx, id, value, unitId, precision, width);
}

void DDX_EditUnit(CEditUnit& edit, CDataExchange* dx, int id, float& value, int unitId, int precision, int width)
{
    double wide = value;
    exchangeValue(edit, dx, id, wide, unitId, precision, width);
    value = float(wide);
}

void DDX_EditUnit(CEditUnit& edit, CDataExchange* dx, int id, int& value, int unitId, int precision, int width)
{
    double wide = value;
    exchangeValue(edit, dx, id, wide, unitId, precision, width);
    // Clamping comes before rounding so that the result fits an int; halves go away from zero, so
    // 2.5 becomes 3.
    value = int(std::lround(std::clamp(wide, -2147483648.0, 2147483647.0)));
}

void DDV_EditUnit(CEditUnit& edit, CDataExchange* dx, double value, double minimum, double maximum)
{
    // The range is set in both directions, so a save is checked against the limits passed with it
    // and not those of an earlier load.
    edit.SetRange(dx, minimum, maximum);
    DDV_EditUnit(edit, dx, value);
}

void DDV_EditUnit(CEditUnit& edit, CDataExchange* dx, double value)
{
    if (!OC_VERIFY(dx) || !dx->m_bSaveAndValidate)
        return;
    DDV_UnitMinMax(dx, value, edit.GetUnit(), edit.GetMinimum(), edit.GetMaximum());
}

void DDX_EditUnitStep(CEditUnit& edit, CDataExchange* dx, double step)
{
    // This has to follow the first DDX_EditUnit, which sets the display factor SetStep needs and
    // would overwrite an earlier step.
    if (isLoading(dx))
        edit.SetStep(step);
}
