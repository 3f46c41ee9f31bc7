#pragma once
// OUIUnitCombo: a drop-down list of values in a unit, into which a person may also type a value. Items and
// values are kept as OCUnit values and shown in the output unit; a typed value that is no number is refused,
// one beyond the range is held to it. A person's pick or typed value runs the owner's handler.
#include "platform/common/OCUnit.h"

#include <QComboBox>

#include <functional>
#include <vector>

class OUIUnitCombo : public QComboBox {
public:
    explicit OUIUnitCombo(QWidget* parent = nullptr);
    ~OUIUnitCombo() override;

    // The range and the step, each in its own unit, and the unit shown.
    void Initialise(const OCUnit& minimum, const OCUnit& maximum, const OCUnit& step, OCUnit::UnitId outputUnit);
    bool IsInitialised() const { return m_initialised; }
    OCUnit::UnitId GetOutputUnit() const { return m_output; }
    // Shows the items and value in unit (items keep their values).
    void SetOutputUnit(OCUnit::UnitId unit);
    void SetPrecision(int minDec, int maxDec);

    void AddValue(const OCUnit& value);
    OCUnit GetItemValue(int index) const;
    void ResetContent();

    // The value shown; false while none is.
    bool GetValue(OCUnit& value) const;
    // Shows value (the item of that value when there is one); no one is told.
    void SetValue(const OCUnit& value);

    using ChangedHandler = std::function<void()>;
    void SetChangedHandler(ChangedHandler handler) { m_changed = std::move(handler); }
    // As a person picks the item, or types text and commits it; false for text that is no number.
    void Pick(int index);
    bool Enter(const QString& text);

private:
    QString format(const OCUnit& value) const;

    std::vector<OCUnit> m_values;
    OCUnit m_value;
    bool m_hasValue = false;
    OCUnit m_min;
    OCUnit m_max;
    OCUnit::UnitId m_output{OCUnit::kPoints, 1.0};
    int m_minDec = 0;
    int m_maxDec = 2;
    bool m_initialised = false;
    bool m_showing = false;
    ChangedHandler m_changed;
};
