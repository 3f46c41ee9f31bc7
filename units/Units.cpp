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
#include <vector>

namespace {

constexpr int kNotSet = -10;
constexpr int kEmptyRow = 25;
constexpr int kPixelsRow = 7;
constexpr int kInternalRow = 20;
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

struct State {
    std::atomic<int> horizontal{kNotSet};
    std::atomic<int> vertical{kNotSet};
    std::atomic<double> unitsPerInch{0.0};
    std::atomic<double> drawingScale{1.0};
    std::atomic<double> pixelsPerInch{2.0};
    std::once_flag initialised;
};

State& state()
{
    static State s;
    return s;
}

int defaultUnitFromLocale()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? 14 : 0;
}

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
    return unitId >= 0 && unitId <= 21 ? unitId : kEmptyRow;
}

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
    int precision = -1;
    bool rightAlign = false;
};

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
    const int decimals = std::max(precision, 0);
    const double scaled = std::round(std::abs(value) * std::pow(10.0, decimals));
    QString digits = QString::number(scaled, 'f', 0);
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
    QString text = (value < 0 && scaled != 0.0) ? QStringLiteral("-") + whole : whole;
    if (!fraction.isEmpty())
        text += QLocale().decimalPoint() + fraction;
    return text;
}

QString unitField(double internal, int unitId, const UnitFormatSpec& spec)
{
    const UnitTableRow r = row(unitId);
    int precision = spec.precision < 0 ? r.Decimals : spec.precision;
    if (spec.precision >= 0 && r.IsLength)
        precision = std::min(spec.precision, r.Decimals);
    QString text = padded(fixedNumber(displayValue(internal, r), precision), spec);
    if (r.AbbreviationId != 0)
        text += spec.pad + LoadResString(static_cast<unsigned int>(r.AbbreviationId));
    return text;
}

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
    QChar peek() const { return atEnd() ? QChar() : m_format[m_pos]; }

    int digits()
    {
        int n = 0;
        while (!atEnd() && peek().isDigit() && n < 100000)
            n = n * 10 + (m_format[m_pos++].unicode() - u'0');
        return n;
    }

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
            const int unitId = nextInt();
            m_out += unitField(nextDouble(), unitId, spec);
            break;
        }
        case u'u': {
            const int unitId = nextInt();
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
            const RECT r = nextOf<RECT>();
            m_out += QStringLiteral("(") + unitField(r.left, kCurrentHorizontalUnit, spec) + QStringLiteral(", ")
                     + unitField(r.top, kCurrentVerticalUnit, spec) + QStringLiteral("), ")
                     + unitField(double(r.right) - r.left, kCurrentHorizontalUnit, spec) + QStringLiteral(" x ")
                     + unitField(double(r.bottom) - r.top, kCurrentVerticalUnit, spec);
            break;
        }
        case u's': {
            QString text = nextOf<QString>();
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

} // namespace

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

double SetDrawingScale(double scale) { return state().drawingScale.exchange(scale); }

UnitTableRow GetUnitInfo(int unitId)
{
    InitUnits();
    return row(unitId);
}

void FormatUnitString(QString& out, QStringView format, std::initializer_list<UnitFormatArg> args)
{
    InitUnits();
    out = UnitFormatEngine(format, args).Run();
}
