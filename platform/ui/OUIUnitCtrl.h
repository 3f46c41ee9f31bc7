#pragma once
// OUIUnitCtrl: the measurement inside a unit field. It keeps a value in a display unit, shows it in a line edit
// ("45 °"), reads back what is typed (a typed unit wins when it fits the field), keeps the value inside its
// range, or for an angle field wraps it into one turn, and steps it with the arrow keys and the wheel. Text
// that is no number, or names a unit that does not fit, is refused: the last value comes back and nobody is
// told. The owner hears of every committed value and of every step while the value is being changed.
#include "platform/common/OCUnit.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <functional>

class OUIUnitCtrl : public QObject {
public:
    // What the owner is told.
    static constexpr int kNotifyCommitted = 513;   // Enter or the loss of focus
    static constexpr int kNotifyTracking = 518;    // a step while the value is being changed

    // Works on edit, which it does not own; after the edit is gone it shows nothing and reads nothing.
    explicit OUIUnitCtrl(QLineEdit* edit);
    ~OUIUnitCtrl() override;

    // Settings
    // The value's unit (type, factor), its range in that unit and the value shown first. A degree field whose
    // range is a whole turn (0 to 359 or 360) wraps.
    void Initialise(double factor, double minimum, double maximum, double value, int displayUnit);
    void SetRange(double minimum, double maximum);
    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }
    // Decimals shown: at least minDec, at most maxDec.
    void SetPrecision(int minDec, int maxDec);
    // Angle fields wrap into [0, 360) degrees instead of being held in the range.
    void SetWrapping(bool wrap) { m_wrap = wrap; }
    bool IsWrapping() const { return m_wrap; }
    // The amount one arrow key or wheel notch adds, in the display unit.
    void SetStep(double step) { m_step = step; }
    // The unit values are given in and read back in, which the range is in too.
    OCUnit::UnitId GetUnit() const { return m_unit; }
    // Shows and reads lengths in scale (a drawing's world unit, say) while values stay in the field's own unit.
    // Refused (false, nothing changed) unless both are lengths and the factor is a finite number above 0.
    bool SetScale(const OCUnit::UnitId& scale);
    void ClearScale();
    // The unit the field shows: the scale when one is set, else the field's own unit.
    OCUnit::UnitId GetShownUnit() const { return m_hasScale ? m_scale : m_unit; }

    // Value
    // The last accepted value, in the display unit; false while the field shows nothing (indeterminate).
    bool GetValue(OCUnit& value) const;
    // Shows value (converted into the display unit, wrapped or held in the range); notify tells the owner as
    // a commit would.
    void SetValue(const OCUnit& value, bool notify);
    // Shows nothing until the next value.
    void SetIndeterminate();
    bool IsIndeterminate() const { return m_indeterminate; }

    // Editing (the edit's own events call these; tests may too)
    // Reads the typed text: true and the owner told when it is a new number (or ends a run of steps); true and
    // nobody told for unchanged text; false, the last value shown again, when it is no number.
    bool Commit();
    // Adds notches steps and tells the owner it is tracking.
    void Step(int notches);
    // Typed text or steps not yet committed: what the field shows is the user's, not the value's.
    bool HasPendingEdit() const { return m_stepped || (m_edit && m_edit->isModified()); }
    QLineEdit* GetEdit() const { return m_edit; }

    using NotifyHandler = std::function<void(int code)>;
    void SetNotifyHandler(NotifyHandler handler) { m_notify = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double fit(double value) const;
    void show();
    void notify(int code);

    QPointer<QLineEdit> m_edit;
    OCUnit::UnitId m_unit{OCUnit::kWholeNumber, 1.0};
    OCUnit::UnitId m_scale{OCUnit::kWholeNumber, 1.0};
    bool m_hasScale = false;
    double m_value = 0.0;
    double m_minimum = -1.0e9;
    double m_maximum = 1.0e9;
    double m_step = 1.0;
    int m_minDec = 0;
    int m_maxDec = 2;
    bool m_wrap = false;
    bool m_indeterminate = false;
    // Steps changed the value since the last commit: the next commit ends them even with unchanged text.
    bool m_stepped = false;
    // The text the field last showed: a commit of unchanged text tells nobody.
    QString m_shownText;
    NotifyHandler m_notify;
};
