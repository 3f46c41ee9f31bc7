#include "platform/ui/OUIUnitCombo.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

OUIUnitCombo::OUIUnitCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_showing)
            Pick(index);
    });
    QObject::connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!m_showing && lineEdit()->isModified())
            Enter(lineEdit()->text());
    });
}

OUIUnitCombo::~OUIUnitCombo() = default;

void OUIUnitCombo::Initialise(const OCUnit& minimum, const OCUnit& maximum, const OCUnit& step,
                              OCUnit::UnitId outputUnit)
{
    (void)step;
    m_min = minimum;
    m_max = maximum;
    m_initialised = true;
    SetOutputUnit(outputUnit);
}

void OUIUnitCombo::SetOutputUnit(OCUnit::UnitId unit)
{
    m_output = unit;
    m_showing = true;
    for (int i = 0; i < int(m_values.size()); ++i)
        setItemText(i, format(m_values[size_t(i)]));
    if (m_hasValue)
        setEditText(format(m_value));
    m_showing = false;
}

void OUIUnitCombo::SetPrecision(int minDec, int maxDec)
{
    m_minDec = minDec < 0 ? 0 : minDec;
    m_maxDec = maxDec < 0 ? 2 : maxDec;
    SetOutputUnit(m_output);
}

QString OUIUnitCombo::format(const OCUnit& value) const { return value.FormatNum(m_output, m_minDec, m_maxDec); }

void OUIUnitCombo::AddValue(const OCUnit& value)
{
    m_values.push_back(value);
    m_showing = true;
    addItem(format(value));
    m_showing = false;
}

OCUnit OUIUnitCombo::GetItemValue(int index) const
{
    return index >= 0 && index < int(m_values.size()) ? m_values[size_t(index)] : OCUnit();
}

void OUIUnitCombo::ResetContent()
{
    m_values.clear();
    m_showing = true;
    clear();
    m_showing = false;
}

bool OUIUnitCombo::GetValue(OCUnit& value) const
{
    if (!m_hasValue)
        return false;
    value = m_value;
    return true;
}

void OUIUnitCombo::SetValue(const OCUnit& value)
{
    m_value = value;
    m_hasValue = true;
    m_showing = true;
    int found = -1;
    for (int i = 0; i < int(m_values.size()) && found < 0; ++i)
        if (std::abs(m_values[size_t(i)].GetValue(OCUnit::kInternal) - value.GetValue(OCUnit::kInternal)) < 0.5)
            found = i;
    setCurrentIndex(found);
    setEditText(format(value));
    m_showing = false;
}

void OUIUnitCombo::Pick(int index)
{
    if (index < 0 || index >= int(m_values.size()))
        return;
    SetValue(m_values[size_t(index)]);
    if (m_changed)
        m_changed();
}

bool OUIUnitCombo::Enter(const QString& text)
{
    OCUnit typed;
    if (!typed.ParseUnits(text, m_output))
        return false;
    double internal = typed.GetValue(OCUnit::kInternal);
    if (m_initialised)
        internal = std::clamp(internal, m_min.GetValue(OCUnit::kInternal), m_max.GetValue(OCUnit::kInternal));
    SetValue(OCUnit(internal, OCUnit::kInternal));
    if (m_changed)
        m_changed();
    return true;
}
