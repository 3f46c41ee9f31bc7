/*
 * Converts between internal units and the values people read and type, using kTable and the live
 * settings in State. row resolves a unit id and fills in the factors known only at run time;
 * displayValue goes from internal to shown, and ParseUnitValue goes back. Unit text is built in
 * unitField, reached from FormatUnitString through UnitFormatEngine and from the FormatUnitValue
 * functions through formattedValue. The public functions that format, parse or fetch a unit's row
 * call InitUnits first, while the setters only store.
 */
#include "units/Units.h"

#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QThread>

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// Marks a current unit not chosen yet; initialise replaces it with the locale's default.
constexpr int kNotSet = -10;
// This row has UnitId -1 and Factor 0; a negative UnitId is how ParseUnitValue recognises an
// unknown unit.
constexpr int kEmptyRow = 25;
constexpr int kPixelsRow = 7;
constexpr int kInternalRow = 20;
// Limit on the result of UnitFormatEngine::Run, in UTF-16 units; anything longer is cut.
constexpr qsizetype kMaxFormatted = 255;

// Rows 22 to 24 are aliases only the text lookup reaches; row 25 is the empty row.
constexpr std::array<UnitTableRow, 26> kTable{{
    {8129, 8130, 0, 1, 1, 2, 2.5399999618530273},
    {8132, 8133, 1, 1, 1, 3, 1.0},
    {8134, 8135, 2, 1, 1, 1, 25.399999618530273},
    {8154, 8137, 3, 1, 1, 2, 72.0},
    {8138, 8139, 4, 1, 1, 1, 6.0},
    {8140, 8141, 5, 1, 1, 1, 67.19426727294922},
    {8142, 8143, 6, 1, 1, 1, 5.599522113800049},
    {8155, 8156, 7, 1, 1, 1, 2.0},
    {8144, 8145, 8, 0, 1, 2, 0.009999999776482582},
    {8146, 8147, 9, 0, 0, 2, 0.00017453292519943294},
    {8150, 8151, 10, 0, 1, 0, 1.0},
    {8150, 8151, 11, 0, 0, 0, 100.0},
    {0, 0, 12, 0, 1, 0, 1.0},
    {0, 0, 13, 0, 0, 3, 1.0},
    {8132, 8152, 14, 1, 1, 3, 1.0},
    {8157, 8158, 15, 1, 1, 3, 1.0 / 12.0},
    {8159, 50010, 16, 1, 1, 3, 1.0 / 36.0},
    {8161, 8162, 17, 1, 1, 3, 1.0 / 39.37},
    {8163, 8164, 18, 1, 1, 3, 1.0 / 39370.0},
    {8165, 8166, 19, 1, 1, 3, 1.0 / 63360.0},
    {0, 0, 20, 1, 1, 3, 0.0},
    {8148, 8149, 21, 0, 0, 4, 1.0 / 90.0},
    {8131, 8133, 1, 1, 1, 3, 1.0},
    {8153, 8133, 1, 1, 1, 3, 1.0},
    {8136, 8137, 3, 1, 1, 2, 72.0},
    {0, 0, -1, 0, 1, 0, 0.0},
}};

// Each field is atomic by itself, but no lock covers them together, so a conversion that reads
// both unitsPerInch and drawingScale does not get them as one snapshot. Zero in unitsPerInch means
// not set.
struct State {
    std::atomic<int> horizontal{kNotSet};
    std::atomic<int> vertical{kNotSet};
    std::atomic<double> unitsPerInch{0.0};
    std::atomic<double> drawingScale{1.0};
    std::atomic<double> pixelsPerInch{2.0};
    std::once_flag initialised;
};

// A function-local static is built on first use, so the settings are ready even for a call made
// during static initialisation.
State& state()
{
    static State s;
    return s;
}

// Only the US imperial system picks unit 14, with a factor of one per inch. Any other, the UK
// imperial system included, picks unit 0, about 2.54 per inch.
int defaultUnitFromLocale()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? 14 : 0;
}

// Fills only what is still unset, so a horizontal unit or a units-per-inch value stored before the
// first InitUnits survives.
void initialise()
{
    State& s = state();
    if (s.horizontal.load() == kNotSet) {
        const int unit = defaultUnitFromLocale();
        s.horizontal.store(unit);
        s.vertical.store(unit);
    }
    if (s.unitsPerInch.load() == 0.0)
        s.unitsPerInch.store(1440.0);
    // Screens may only be asked on the user-interface thread; elsewhere pixels keep their stand-in factor.
    if (qGuiApp && QThread::currentThread() == qGuiApp->thread()) {
        // As this function runs once, the thread that first needs units decides whether the pixel
        // factor comes from the screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            s.pixelsPerInch.store(screen->logicalDotsPerInchX());
    }
}

int rowIndex(int unitId)
{
    if (unitId == kCurrentHorizontalUnit)
        unitId = state().horizontal.load();
    else if (unitId == kCurrentVerticalUnit)
        unitId = state().vertical.load();
    // Ids outside 0 to 21 end in the empty row, so the alias rows cannot be reached by id.
    return unitId >= 0 && unitId <= 21 ? unitId : kEmptyRow;
}

// Returns a copy, because kTable is constant and the factors of the pixel and internal rows must
// come from State at the time of the call.
UnitTableRow row(int unitId)
{
    const int index = rowIndex(unitId);
    UnitTableRow r = kTable[static_cast<size_t>(index)];
    if (index == kPixelsRow)
        r.Factor = state().pixelsPerInch.load();
    else if (index == kInternalRow)
        r.Factor = state().unitsPerInch.load();
    return r;
}

// A length is divided by the units per inch and multiplied by the row's factor and the drawing
// scale. With 1440 units per inch and scale 1, 720 internal units in unit 3 (factor 72) show as
// 36. Other kinds of value are only multiplied by their factor.
double displayValue(double internal, const UnitTableRow& r)
{
    if (!r.IsLength)
        return internal * r.Factor;
    const double upi = state().unitsPerInch.load();
    return upi == 0.0 ? 0.0 : internal * r.Factor * state().drawingScale.load() / upi;
}

// The state of one conversion.
struct UnitFormatSpec {
    QChar pad = u' ';
    int width = 0;
    // Negative means that the unit's own number of decimals applies.
    int precision = -1;
    bool rightAlign = false;
    bool exactPrecision = false;
    bool abbreviation = true;
};

// The width is a minimum: longer text comes back whole, never cut.
QString padded(QString text, const UnitFormatSpec& spec)
{
    if (text.size() >= spec.width)
        return text;
    const QString padding(spec.width - text.size(), spec.pad);
    return spec.rightAlign ? padding + text : text + padding;
}

// The value rounded half away from zero to the decimals, trailing zeros dropped while more than two fraction
// digits remain; for a value below one the zeros right after the separator do not count among those two.
QString fixedNumber(double value, int precision)
{
    // With four decimals, 2.5 becomes 25000, splits into 2 and 5000, and ends as 2.50. 0.05
    // becomes 500, is padded to 00500, and ends as 0.050, since its first zero is not counted.
    const int decimals = std::max(precision, 0);
    const double scaled = std::round(std::abs(value) * std::pow(10.0, decimals));
    QString digits = QString::number(scaled, 'f', 0);
    // Guarantees at least one digit before the separator once the decimals are split off.
    if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), u'0') + digits;
    const QString whole = digits.left(digits.size() - decimals);
    QString fraction = digits.right(decimals);
    qsizetype leadingZeros = 0;
    if (whole == u"0")
        while (leadingZeros < fraction.size() && fraction[leadingZeros] == u'0')
            ++leadingZeros;
    while (fraction.size() - leadingZeros > 2 && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Testing the rounded number avoids a negative zero: -0.004 with two decimals gives 0.00.
    QString text = (value < 0 && scaled != 0.0) ? QStringLiteral("-") + whole : whole;
    if (!fraction.isEmpty())
        text += QLocale().decimalPoint() + fraction;
    return text;
}

QString unitField(double internal, int unitId, const UnitFormatSpec& spec)
{
    const UnitTableRow r = row(unitId);
    int precision = spec.precision < 0 ? r.Decimals : spec.precision;
    // A length never shows more decimals than its row allows: asking for 3 in unit 4, which has 1,
    // gives 1. Other kinds take the request as it is, and exactPrecision overrides both rules.
    if (spec.precision >= 0 && r.IsLength)
        precision = std::min(spec.precision, r.Decimals);
    if (spec.exactPrecision)
        precision = spec.precision;
    QString text = padded(fixedNumber(displayValue(internal, r), precision), spec);
    // Added after the padding, so the field width does not cover the abbreviation.
    if (spec.abbreviation && r.AbbreviationId != 0)
        text += spec.pad + LoadResString(static_cast<unsigned int>(r.AbbreviationId));
    return text;
}

// Walks the format once, copying plain characters and taking arguments in order as conversions ask
// for them. It holds only views of the format and the argument list, so it must not outlive the
// call that supplied them, and the advancing positions make an object good for a single Run.
class UnitFormatEngine {
public:
    UnitFormatEngine(QStringView format, std::initializer_list<UnitFormatArg> args)
        : m_format(format), m_args(args) {}

    QString Run()
    {
        while (m_pos < m_format.size()) {
            const QChar c = m_format[m_pos++];
            if (c == u'%')
                conversion();
            else
                m_out += c;
        }
        return m_out.left(kMaxFormatted);
    }

private:
    bool atEnd() const { return m_pos >= m_format.size(); }
    // The null character returned at the end matches no flag or digit, so readSpec needs no end
    // checks of its own.
    QChar peek() const { return atEnd() ? QChar() : m_format[m_pos]; }

    int digits()
    {
        int n = 0;
        // The bound stops the number at six digits, well short of integer overflow; further digits
        // stay in the format.
        while (!atEnd() && peek().isDigit() && n < 100000)
            n = n * 10 + (m_format[m_pos++].unicode() - u'0');
        return n;
    }

    // Reads, in this order, an optional pad character, a minus, the width, and a dot with the
    // precision. In "%0-8.2f" the pad is 0, the width 8 and the precision 2. Unlike in printf, the
    // minus aligns to the right. A dot without digits means precision 0.
    UnitFormatSpec readSpec()
    {
        UnitFormatSpec spec;
        if (peek() == u' ' || peek() == u'0')
            spec.pad = m_format[m_pos++];
        if (peek() == u'-') {
            spec.rightAlign = true;
            ++m_pos;
        }
        spec.width = digits();
        if (peek() == u'.') {
            ++m_pos;
            spec.precision = digits();
        }
        return spec;
    }

    const UnitFormatArg* nextArg()
    {
        // With too few arguments the readers get null and fall back to zero or an empty value, so
        // formatting continues.
        if (!OC_VERIFY(m_next < m_args.size()))
            return nullptr;
        return &m_args.begin()[m_next++];
    }

    int nextInt()
    {
        const UnitFormatArg* arg = nextArg();
        if (!arg)
            return 0;
        if (const int* i = std::get_if<int>(arg))
            return *i;
        // Rounds half away from zero, so 2.5 gives 3. The clamp comes before the cast because
        // converting an out-of-range double to int is undefined.
        if (const double* d = std::get_if<double>(arg))
            return static_cast<int>(std::clamp(std::round(*d), -2147483648.0, 2147483647.0));
        OC_VERIFY(!"a number argument");
        return 0;
    }

    double nextDouble()
    {
        const UnitFormatArg* arg = nextArg();
        if (!arg)
            return 0.0;
        if (const double* d = std::get_if<double>(arg))
            return *d;
        if (const int* i = std::get_if<int>(arg))
            return *i;
        OC_VERIFY(!"a number argument");
        return 0.0;
    }

    // Accepts the exact type only, with no conversion as between the two number readers. An
    // argument of another type is still used up.
    template <class T>
    T nextOf()
    {
        const UnitFormatArg* arg = nextArg();
        if (!arg)
            return T{};
        if (const T* v = std::get_if<T>(arg))
            return *v;
        OC_VERIFY(!"an argument of the conversion's kind");
        return T{};
    }

    void conversion()
    {
        const UnitFormatSpec spec = readSpec();
        // A format that ends inside a conversion adds nothing for it.
        if (atEnd())
            return;
        const QChar kind = m_format[m_pos++];
        switch (kind.unicode()) {
        case u'%': m_out += u'%'; break;
        case u'H': m_out += unitField(nextDouble(), kCurrentHorizontalUnit, spec); break;
        case u'V': m_out += unitField(nextDouble(), kCurrentVerticalUnit, spec); break;
        case u'h': m_out += unitField(nextInt(), kCurrentHorizontalUnit, spec); break;
        case u'v': m_out += unitField(nextInt(), kCurrentVerticalUnit, spec); break;
        case u'U': {
            // The unit id comes before the value in the argument list. It is read in its own
            // statement because C++ does not fix the order in which function arguments are
            // evaluated.
            const int unitId = nextInt();
            m_out += unitField(nextDouble(), unitId, spec);
            break;
        }
        case u'u': {
            const int unitId = nextInt();
            // The unit decides how its value is read: integral units round a double argument,
            // while others, such as unit 9, keep the fraction.
            const double value = row(unitId).IsIntegral ? nextInt() : nextDouble();
            m_out += unitField(value, unitId, spec);
            break;
        }
        case u'p': {
            const POINT p = nextOf<POINT>();
            m_out += unitField(p.x, kCurrentHorizontalUnit, spec) + QStringLiteral(", ")
                     + unitField(p.y, kCurrentVerticalUnit, spec);
            break;
        }
        case u'r': {
            // Written as the origin followed by the size. The edges are widened to double before
            // subtracting, so that extreme coordinates cannot overflow.
            const RECT r = nextOf<RECT>();
            m_out += QStringLiteral("(") + unitField(r.left, kCurrentHorizontalUnit, spec) + QStringLiteral(", ")
                     + unitField(r.top, kCurrentVerticalUnit, spec) + QStringLiteral("), ")
                     + unitField(double(r.right) - r.left, kCurrentHorizontalUnit, spec) + QStringLiteral(" x ")
                     + unitField(double(r.bottom) - r.top, kCurrentVerticalUnit, spec);
            break;
        }
        case u's': {
            QString text = nextOf<QString>();
            // For text the precision is a maximum length, applied before padding.
            if (spec.precision >= 0 && spec.precision < text.size())
                text.truncate(spec.precision);
            m_out += padded(text, spec);
            break;
        }
        case u'd': m_out += padded(QString::number(nextInt()), spec); break;
        case u'f': m_out += padded(fixedNumber(nextDouble(), spec.precision), spec); break;
        default: OCAssertFailed("Unit", 350, "unknown conversion of the unit format"); break;
        }
    }

    QStringView m_format;
    std::initializer_list<UnitFormatArg> m_args;
    qsizetype m_pos = 0;
    size_t m_next = 0;
    QString m_out;
};

// The order of units in a list: index 1 is unit 14 and unit 14 is index 1. Units missing here,
// such as 8 to 13, have no index.
constexpr std::array<int, 14> kUnitList{1, 14, 4, 3, 6, 5, 2, 0, 7, 15, 16, 17, 18, 19};
constexpr int kLongestUnitWord = 39;

// Reads the number at the front of text (after the sign); pos moves past it. Empty when no number starts there.
std::optional<double> leadingNumber(QStringView text, qsizetype& pos, bool negative)
{
    const QString separator = QLocale().decimalPoint().left(4);
    const auto startsSeparator = [&](qsizetype at) {
        return !separator.isEmpty() && text.sliced(at).startsWith(separator);
    };
    // A lone separator counts as a number and reads as zero, as does a minus with no digits after
    // it; a lone plus or empty text does not.
    const bool startsNumber = pos < text.size() && (text[pos].isDigit() || startsSeparator(pos));
    if (!startsNumber)
        return negative ? std::optional<double>(0.0) : std::nullopt;
    double number = 0.0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9')
        number = number * 10.0 + (text[pos++].unicode() - u'0');
    if (pos < text.size() && startsSeparator(pos)) {
        pos += separator.size();
        double place = 0.1;
        // Each digit adds a tenth of the previous place: 12.5 is 12 plus 5 times 0.1.
        for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos, place /= 10.0)
            number += (text[pos].unicode() - u'0') * place;
    }
    return number;
}

void skipSpaces(QStringView text, qsizetype& pos)
{
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
}

// Whether a value typed in `typed` may go into a field of `field` (neither a length).
bool acceptsOtherUnit(int field, int typed)
{
    // The mixed pairs work one way only: a field in 9 takes 8 and one in 11 takes 10, not the
    // reverse.
    return typed == field || (field == 9 && typed == 8) || (field == 11 && typed == 10);
}

QString formattedValue(double value, int unitId, UnitFormatSpec spec)
{
    spec.width = std::max(spec.width, 0);
    spec.rightAlign = true;
    return unitField(value, unitId, spec);
}

} // namespace

// Threads that arrive during the first call wait until initialise has finished.
void InitUnits() { std::call_once(state().initialised, initialise); }

void SetUnitsPerInch(double unitsPerInch) { state().unitsPerInch.store(unitsPerInch); }

double GetUnitsPerInch()
{
    InitUnits();
    return state().unitsPerInch.load();
}

void SetHorizontalUnit(int unitId) { state().horizontal.store(unitId); }

void SetVerticalUnit(int unitId) { state().vertical.store(unitId); }

int GetHorizontalUnit()
{
    InitUnits();
    return state().horizontal.load();
}

// Returns the previous scale, so a caller can put it back afterwards.
double SetDrawingScale(double scale) { return state().drawingScale.exchange(scale); }

UnitTableRow GetUnitInfo(int unitId)
{
    InitUnits();
    return row(unitId);
}

// The output is assigned only after Run has finished reading the format.
void FormatUnitString(QString& out, QStringView format, std::initializer_list<UnitFormatArg> args)
{
    InitUnits();
    out = UnitFormatEngine(format, args).Run();
}

double GetUnitFactor(int unitId) { return GetUnitInfo(unitId).Factor; }

bool IsLengthUnit(int unitId) { return GetUnitInfo(unitId).IsLength != 0; }

QString GetUnitName(int unitId)
{
    const UnitTableRow r = GetUnitInfo(unitId);
    return r.NameId == 0 ? QString() : LoadResString(static_cast<unsigned int>(r.NameId));
}

// The id is used as given, without resolving the current-unit ids as rowIndex does. The minimum is
// always 0, and unlisted ids get 64000.
void GetUnitRange(int unitId, double& minimum, double& maximum)
{
    minimum = 0.0;
    switch (unitId) {
    case 8: maximum = 35999.0; break;
    case 9: maximum = 6.283185307179586; break;
    case 10: maximum = 100.0; break;
    case 11: maximum = 1.0; break;
    case 12:
    case 13: maximum = 32000.0; break;
    case 21: maximum = 400.0; break;
    default: maximum = 64000.0; break;
    }
}

int UnitFromListIndex(int index)
{
    return index >= 0 && index < int(kUnitList.size()) ? kUnitList[size_t(index)] : -1;
}

int ListIndexFromUnit(int unitId)
{
    const auto* it = std::find(kUnitList.begin(), kUnitList.end(), unitId);
    return it == kUnitList.end() ? -1 : int(it - kUnitList.begin());
}

// An abbreviation is compared with the text up to the first space, a name with all of it, both
// ignoring case. The first matching row wins: rows 10 and 11 share their texts, so the search
// yields 10, which acceptsOtherUnit lets into a field of 11.
UnitTableRow FindUnitByText(QStringView word)
{
    InitUnits();
    const qsizetype space = word.indexOf(u' ');
    const QStringView significant = space < 0 ? word : word.first(space);
    for (size_t index = 0; index < kTable.size(); ++index) {
        const UnitTableRow& r = kTable[index];
        if (r.UnitId < 0)
            break;
        const bool abbreviationMatches =
            r.AbbreviationId != 0
            && significant.compare(LoadResString(unsigned(r.AbbreviationId)), Qt::CaseInsensitive) == 0;
        const bool nameMatches =
            r.NameId != 0 && word.compare(LoadResString(unsigned(r.NameId)), Qt::CaseInsensitive) == 0;
        // A match in an alias row leads back to the real unit, as row 24 does to unit 3.
        if (abbreviationMatches || nameMatches)
            return row(int(index) <= 21 ? int(index) : r.UnitId);
    }
    return kTable[kEmptyRow];
}

// Expects an optional sign, a number and an optional unit word, with nothing but spaces after
// them. The output value is written only on success, so a failed parse leaves the caller's value
// alone.
bool ParseUnitValue(double& value, QStringView text, int unitId)
{
    InitUnits();
    qsizetype pos = 0;
    skipSpaces(text, pos);
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    const std::optional<double> number = leadingNumber(text, pos, negative);
    if (!number)
        return false;
    skipSpaces(text, pos);
    const UnitTableRow field = row(unitId);
    // Without a unit word the number is taken in the field's own unit.
    UnitTableRow typed = field;
    if (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u' ' && end - pos < kLongestUnitWord)
            ++end;
        typed = FindUnitByText(text.sliced(pos, end - pos));
        if (typed.UnitId < 0)
            return false;
        pos = end;
        skipSpaces(text, pos);
        if (pos < text.size())
            return false;
    }
    double internal = 0.0;
    if (field.IsLength) {
        const double divisor = state().drawingScale.load() * typed.Factor;
        if (!typed.IsLength || divisor == 0.0)
            return false;
        // The reverse of displayValue, using the typed unit's factor: 36 typed in unit 3 gives 36
        // * 1440 / 72 = 720 at scale 1, whichever length unit the field has.
        internal = *number * state().unitsPerInch.load() / divisor;
    } else {
        if (field.UnitId < 0 || field.Factor == 0.0 || !acceptsOtherUnit(field.UnitId, typed.UnitId))
            return false;
        internal = *number / field.Factor;
    }
    value = negative ? -internal : internal;
    return true;
}

// A negative precision takes the unit's decimals, and for a length a larger one is capped to them.
void FormatUnitValue(QString& out, double value, int unitId, int precision, int width)
{
    InitUnits();
    UnitFormatSpec spec;
    spec.precision = precision;
    spec.width = width;
    out = formattedValue(value, unitId, spec);
}

void FormatUnitValueExact(QString& out, double value, int unitId, int precision, int width, bool abbreviation)
{
    InitUnits();
    UnitFormatSpec spec;
    spec.precision = precision;
    spec.width = width;
    // The precision is now neither defaulted nor capped, and a negative one gives no decimals.
    spec.exactPrecision = true;
    spec.abbreviation = abbreviation;
    out = formattedValue(value, unitId, spec);
}
