#include "platform/common/OCUnit.h"

#include "platform/kernel/Verify.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool isKnownType(int type)
{
    switch (type) {
    case OCUnit::kInternal:
    case OCUnit::kDegrees:
    case OCUnit::kDecimal:
    case OCUnit::kPercent:
    case OCUnit::kWholeNumber:
        return true;
    default:
        return false;
    }
}

int knownType(int type)
{
    if (!OC_VERIFY(isKnownType(type)))
        return OCUnit::kWholeNumber;
    return type;
}

// How many of type `to` make one of type `from`, both at factor 1; none across kinds.
std::optional<double> typeScale(int from, int to)
{
    if (from == to)
        return 1.0;
    if (from == OCUnit::kInternal && to == OCUnit::kDegrees)
        return 0.01;
    if (from == OCUnit::kDegrees && to == OCUnit::kInternal)
        return 100.0;
    return std::nullopt;
}

std::optional<double> converted(double value, OCUnit::UnitId from, OCUnit::UnitId to)
{
    const std::optional<double> scale = typeScale(knownType(from.type), knownType(to.type));
    if (!OC_VERIFY(scale && from.factor != 0.0))
        return std::nullopt;
    return value * *scale * to.factor / from.factor;
}

QString number(double value, int minDec, int maxDec)
{
    maxDec = std::max(maxDec, 0);
    minDec = std::clamp(minDec, 0, maxDec);
    const double scale = std::pow(10.0, maxDec);
    // Half away from zero, and no "-0" for a value that rounds to nothing.
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0;
    QString text = QString::number(std::abs(rounded), 'f', maxDec);
    int decimals = maxDec;
    while (decimals > minDec && text.endsWith(u'0')) {
        text.chop(1);
        --decimals;
    }
    if (decimals == 0 && text.endsWith(u'.'))
        text.chop(1);
    text.replace(u'.', QLocale().decimalPoint());
    return rounded < 0 ? QStringLiteral("-") + text : text;
}

} // namespace

OCUnit::OCUnit(double value, int type, double factor) : m_value(value), m_unit{type, factor} {}

OCUnit::OCUnit(double value, UnitId unit) : m_value(value), m_unit(unit) {}

double OCUnit::GetValue(int type) const
{
    return converted(m_value, m_unit, {type, 1.0}).value_or(m_value);
}

void OCUnit::Convert(UnitId unit)
{
    const std::optional<double> value = converted(m_value, m_unit, unit);
    if (!value)
        return;
    m_value = *value;
    m_unit = unit;
}

QString OCUnit::FormatNum(UnitId unit, int minDec, int maxDec, int width) const
{
    const double value = converted(m_value, m_unit, unit).value_or(m_value);
    return number(value, minDec, maxDec).rightJustified(std::max(width, 0), u' ');
}

QString OCUnit::Format(UnitId unit, int minDec, int maxDec, int width) const
{
    const double value = converted(m_value, m_unit, unit).value_or(m_value);
    QString text = number(value, minDec, maxDec);
    const QString abbreviation = GetShortName(unit.type);
    if (!abbreviation.isEmpty())
        text += u' ' + abbreviation;
    return text.rightJustified(std::max(width, 0), u' ');
}

QString OCUnit::GetShortName(int type)
{
    switch (knownType(type)) {
    case kDegrees:
        return QStringLiteral("°");
    case kPercent:
        return QStringLiteral("%");
    default:
        return {};
    }
}
