/*
 * Writes a list number as digits, Roman numerals, repeated letters or English words, and reads
 * such text back. Reading the digit formats parses the number; the others are read by writing one
 * value after another until the text matches, so any change to the writing carries over to the
 * reading.
 */
#include "platform/textengine/NumberFormatter.h"

#include <unicode/unum.h>

#include <QStringList>

#include <memory>

namespace Lettrix {

namespace {

// Numbers a list reaches; past this the words and letters would only grow without use.
constexpr int kMaxListNumber = 1000000;

QString ListRomanOf(int value, bool upper)
{
    // Largest amounts come first, with the subtractive pairs among them, so taking the largest
    // that fits is enough: 1994 gives m, cm, xc, iv.
    static const std::pair<int, const char*> kRoman[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
                                                         {50, "l"},   {40, "xl"},  {10, "x"},  {9, "ix"},   {5, "v"},   {4, "iv"}, {1, "i"}};
    QString out;
    // Above 3999 the thousands repeat: plain and readable enough for lists that long.
    for (const auto& [amount, letters] : kRoman)
        while (value >= amount) {
            out += QLatin1String(letters);
            value -= amount;
        }
    return upper ? out.toUpper() : out;
}

QString ListLettersOf(int value, bool upper)
{
    // A..Z, then AA..ZZ, AAA..: the letter repeats, as lists count past Z.
    const int repeat = (value - 1) / 26 + 1;
    const QChar letter = QChar(char16_t((upper ? u'A' : u'a') + (value - 1) % 26));
    return QString(qsizetype(repeat), letter);
}

QString ListSpelledOf(int value, UNumberFormatStyle style, const char* rules)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UNumberFormat, decltype(&unum_close)> format(unum_open(style, nullptr, 0, "en", nullptr, &status), &unum_close);
    if (U_FAILURE(status))
        return QString::number(value);
    if (rules) {
        const QString name = QString::fromLatin1(rules);
        unum_setTextAttribute(format.get(), UNUM_DEFAULT_RULESET, reinterpret_cast<const UChar*>(name.utf16()), int32_t(name.size()), &status);
        // ICU calls do nothing when handed a failed status, so it is reset here: if the rule set
        // cannot be selected, formatting goes on with the default rules.
        status = U_ZERO_ERROR;
    }
    UChar buffer[256];
    const int32_t length = unum_format(format.get(), value, buffer, 256, nullptr, &status);
    // Text too long for the buffer is also a failure in ICU, so it falls back to digits.
    if (U_FAILURE(status) || length <= 0)
        return QString::number(value);
    return QString(reinterpret_cast<const QChar*>(buffer), std::min(length, int32_t(255)));
}

QString ListCapitaliseFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString CNumberFormatter::Get(int format, int value)
{
    value = std::min(value, kMaxListNumber);
    // Negative values are treated like zero: -5 gives 0 or 00 in the digit formats and an empty
    // string elsewhere.
    if (value < 1) {
        if (format == 0 || format == 7)
            return format == 7 ? QStringLiteral("00") : QStringLiteral("0");
        return QString();
    }
    switch (format) {
    case 1:
        return ListRomanOf(value, true);
    case 2:
        return ListRomanOf(value, false);
    case 3:
        return ListLettersOf(value, true);
    case 4:
        return ListLettersOf(value, false);
    case 5:
        return ListSpelledOf(value, UNUM_ORDINAL, nullptr);
    case 6:
        return ListCapitaliseFirst(ListSpelledOf(value, UNUM_SPELLOUT, nullptr));
    case 7:
        return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
    case 8:
        return ListCapitaliseFirst(ListSpelledOf(value, UNUM_SPELLOUT, "%spellout-ordinal"));
    default:
        return QString::number(value);
    }
}

QString CNumberFormatter::ToString(int format, int n)
{
    QStringList values;
    for (int i = 1; i <= n; ++i)
        values << Get(format, i);
    return values.join(QStringLiteral(", "));
}

int CNumberFormatter::Get(int format, const QString& text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return -1;
    if (format == 0 || format == 7) {
        bool ok = false;
        const int value = wanted.toInt(&ok);
        return ok && value >= 0 ? value : -1;
    }
    // The written forms grow with the value, so a search over the values that could give text of this length
    // finds it; list numbers stay small.
    const int kSearchLimit = (format == 5 || format == 6 || format == 8) ? 200 : 4000;
    for (int value = 1; value <= kSearchLimit; ++value)
        if (Get(format, value).compare(wanted, Qt::CaseInsensitive) == 0)
            return value;
    return -1;
}

} // namespace Lettrix
