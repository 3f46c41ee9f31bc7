/*
 * Converts, prints and reads numbers that carry a unit and a scale factor. Lengths meet through
 * their units per inch, so a new length type needs a row in unitsPerInch, plus an abbreviation if
 * it is to be printed or typed. GetValue, Convert, Format and FormatNum go through converted,
 * which checks the types and the source factor and yields nothing when the kinds do not fit; the
 * callers then keep to the number as held. ParseUnits applies typeScale itself and answers bad
 * text with false, not with a failed check.
 */
#include "platform/common/OCUnit.h"

#include "platform/kernel/Verify.h"

#include <QLocale>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <optional>

namespace {

// Units per inch of each length type; 0 for the other types.
double unitsPerInch(int type)
{
    switch (type) {
    case OCUnit::kCentimetres:
        return 2.54;
    case OCUnit::kInches:
    case OCUnit::kTenthsOfInches:
        return 1.0;
    case OCUnit::kMillimetres:
        return 25.4;
    case OCUnit::kPoints:
        return 72.0;
    case OCUnit::kPixels:
        return 96.0;
    case OCUnit::kInternal:
        return OCUnit::GetAppUpi();
    case OCUnit::kPicas:
        return 6.0;
    case OCUnit::kDidots:
        return 67.19426727294922;
    case OCUnit::kCiceros:
        return 5.599522113800049;
    case OCUnit::kFeet:
        return 1.0 / 12.0;
    case OCUnit::kYards:
        return 1.0 / 36.0;
    case OCUnit::kMiles:
        return 1.0 / 63360.0;
    case OCUnit::kMetres:
        return 1.0 / 39.37;
    case OCUnit::kKilometres:
        return 1.0 / 39370.0;
    // Zero is what IsLengthType tests for, so a length must return more than that.
    default:
        return 0.0;
    }
}

// Asks for lengths first, so a type added to unitsPerInch is known here without a second entry.
bool isKnownType(int type)
{
    if (OCUnit::IsLengthType(type))
        return true;
    switch (type) {
    case OCUnit::kDegrees:
    case OCUnit::kDecimal:
    case OCUnit::kPercent:
    case OCUnit::kWholeNumber:
    case OCUnit::kCount:
    case OCUnit::kReal:
    case OCUnit::kSeconds:
    case OCUnit::kPercentAlt:
        return true;
    default:
        return false;
    }
}

// An unknown type is carried on as kWholeNumber, so two unknown types still convert into each
// other, at scale 1.
int knownType(int type)
{
    if (!OC_VERIFY(isKnownType(type)))
        return OCUnit::kWholeNumber;
    return type;
}

// How many of type `to` make one of type `from`, both at factor 1; none across kinds. The internal unit is
// both the length unit and hundredths of a degree.
std::optional<double> typeScale(int from, int to)
{
    if (from == to)
        return 1.0;
    if (from == OCUnit::kInternal && to == OCUnit::kDegrees)
        return 0.01;
    if (from == OCUnit::kDegrees && to == OCUnit::kInternal)
        return 100.0;
    // One inch holds unitsPerInch of either type, so the quotient is the scale: kInternal to
    // kPoints is 72 / 72000 = 0.001.
    if (OCUnit::IsLengthType(from) && OCUnit::IsLengthType(to))
        return unitsPerInch(to) / unitsPerInch(from);
    return std::nullopt;
}

std::optional<double> converted(double value, OCUnit::UnitId from, OCUnit::UnitId to)
{
    const std::optional<double> scale = typeScale(knownType(from.type), knownType(to.type));
    // A zero source factor would be a division by zero below.
    if (!OC_VERIFY(scale && from.factor != 0.0))
        return std::nullopt;
    // The source factor is divided out and the target's applied: 36000 in {kInternal, 1} becomes
    // 36000 · 2.54/72000 · 2 / 1 = 2.54 in {kCentimetres, 2}.
    return value * *scale * to.factor / from.factor;
}

QString number(double value, int minDec, int maxDec)
{
    // maxDec is raised to 0 first because std::clamp needs a lower bound no greater than the upper
    // one; a minDec above maxDec comes down to maxDec.
    maxDec = std::max(maxDec, 0);
    minDec = std::clamp(minDec, 0, maxDec);
    const double scale = std::pow(10.0, maxDec);
    // Half away from zero, and no "-0" for a value that rounds to nothing.
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0;
    QString text = QString::number(std::abs(rounded), 'f', maxDec);
    int decimals = maxDec;
    // Counting decimals keeps the loop off the integer part: with minDec 0, 10 at maxDec 0 stays
    // "10", while 3 at maxDec 2 goes "3.00", "3.0", "3." and then loses its point.
    while (decimals > minDec && text.endsWith(u'0')) {
        text.chop(1);
        --decimals;
    }
    if (decimals == 0 && text.endsWith(u'.'))
        text.chop(1);
    // QString::number writes "." whatever the locale, so the separator is swapped only after the
    // tests above have looked for it.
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
    // Number and unit change together or not at all.
    const std::optional<double> value = converted(m_value, m_unit, unit);
    if (!value)
        return;
    m_value = *value;
    m_unit = unit;
}

QString OCUnit::FormatNum(UnitId unit, int minDec, int maxDec, int width) const
{
    const double value = converted(m_value, m_unit, unit).value_or(m_value);
    // A negative width counts as none, and text longer than width is left whole.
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

bool OCUnit::IsLengthType(int type) { return unitsPerInch(type) > 0.0; }

QString OCUnit::GetShortName(int type)
{
    // Both inch types share "in" and both percent types "%", so an abbreviation alone does not
    // identify a type; ParseUnits settles that with its default unit.
    switch (knownType(type)) {
    case kCentimetres:
        return QStringLiteral("cm");
    case kInches:
    case kTenthsOfInches:
        return QStringLiteral("in");
    case kMillimetres:
        return QStringLiteral("mm");
    case kPoints:
        return QStringLiteral("pt");
    case kPixels:
        return QStringLiteral("px");
    case kPicas:
        return QStringLiteral("pc");
    case kDidots:
        return QStringLiteral("dd");
    case kCiceros:
        return QStringLiteral("cc");
    case kFeet:
        return QStringLiteral("ft");
    case kYards:
        return QStringLiteral("yd");
    case kMiles:
        return QStringLiteral("mi");
    case kMetres:
        return QStringLiteral("m");
    case kKilometres:
        return QStringLiteral("km");
    case kDegrees:
        return QStringLiteral("°");
    case kPercent:
    case kPercentAlt:
        return QStringLiteral("%");
    case kSeconds:
        return QStringLiteral("s");
    default:
        return {};
    }
}

// Works on locals until the last check has passed, so a refused text leaves both number and unit
// untouched.
bool OCUnit::ParseUnits(const QString& text, UnitId defaultUnit)
{
    const QString trimmed = text.trimmed();
    // The number runs up to the first character that cannot belong to it.
    qsizetype end = 0;
    const QChar decimal = QLocale().decimalPoint().at(0);
    while (end < trimmed.size()) {
        const QChar c = trimmed.at(end);
        if (!(c.isDigit() || c == u'.' || c == decimal || ((c == u'-' || c == u'+') && end == 0)))
            break;
        ++end;
    }
    QString number = trimmed.left(end);
    number.replace(decimal, u'.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    const QString abbreviation = trimmed.mid(end).trimmed();
    UnitId unit = defaultUnit;
    if (!abbreviation.isEmpty()) {
        // Types that share an abbreviation are listed once, and types without one are left out.
        const int known[] = {kCentimetres, kInches, kMillimetres, kPoints, kPixels, kPicas, kDidots, kCiceros,
                             kFeet, kYards, kMiles, kMetres, kKilometres, kDegrees, kPercent, kSeconds};
        const int* found = std::find_if(std::begin(known), std::end(known), [&](int type) {
            return GetShortName(type).compare(abbreviation, Qt::CaseInsensitive) == 0;
        });
        if (found == std::end(known))
            return false;
        // A length typed into a scaled field is a length of the same world the field shows (2 m of the
        // drawing, not 2 m of paper): it takes the field's factor, as a length in the field's own unit does.
        const bool sameKind = *found == defaultUnit.type || (IsLengthType(*found) && IsLengthType(defaultUnit.type));
        // "%" is found as kPercent; a kPercentAlt field takes it as its own unit, since the type
        // comparison below would otherwise refuse it.
        if (*found == kPercent && (defaultUnit.type == kPercent || defaultUnit.type == kPercentAlt))
            unit = defaultUnit;
        else
            unit = {*found, sameKind ? defaultUnit.factor : 1.0};
    }
    const bool lengths = IsLengthType(unit.type) && IsLengthType(defaultUnit.type);
    if (unit.type != defaultUnit.type && !lengths)
        return false;
    const std::optional<double> converted = typeScale(unit.type, defaultUnit.type);
    if (!converted || unit.factor == 0.0 || defaultUnit.factor == 0.0)
        return false;
    // The two factors are equal by now and cancel: "1 in" typed into {kMillimetres, 2} is 1 · 25.4
    // · 2 / 2 = 25.4.
    m_value = value * *converted * defaultUnit.factor / unit.factor;
    m_unit = defaultUnit;
    return true;
}
