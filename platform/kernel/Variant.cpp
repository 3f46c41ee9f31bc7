/*
 * Implements a value that holds one of several kinds and converts it to the others, mostly by way
 * of text. The readers take a stored value of the wanted type directly and otherwise parse text or
 * convert a number, and they write their output only when they return true. TextView presents both
 * stored text forms as UTF-8, and ToInteger is the shared path beneath the integer readers.
 * AppendUtf8 writes the forms that the readers parse, so a change to a separator or an order on
 * one side needs the same change on the other.
 */
#include "platform/kernel/Variant.h"

#include "platform/kernel/Verify.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

using Kind = CVariant::Kind;

// The kind of each storage alternative, in the order of CVariant::Storage.
constexpr Kind kKinds[] = {Kind::Empty, Kind::String, Kind::String, Kind::Int32, Kind::UInt32, Kind::Long,
                           Kind::ULong, Kind::Bool, Kind::Double, Kind::Point, Kind::Rect, Kind::Size, Kind::Guid,
                           Kind::Angle, Kind::Transform, Kind::PointArray};

// The limits are 64 bits wide so that a parsed value can be compared with signed and unsigned
// bounds before it is narrowed.
constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();
constexpr qint64 kUInt32Max = std::numeric_limits<quint32>::max();

// Narrows the view without copying, so the result still points into the caller's text. Text made
// only of blanks becomes empty.
std::string_view Trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

template <class T>
bool ParseNumber(std::string_view text, T& out)
{
    text = Trimmed(text);
    // from_chars takes no leading plus, so one is dropped here. "+-5" keeps its plus and therefore
    // fails, as does a lone "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    T value{};
    // The number must use up the whole text: "12px" stops at the "p" and is refused. An overflow
    // sets error, and out keeps its old value in both cases.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return false;
    out = value;
    return true;
}

// Whole numbers separated by sep; false unless there are exactly count of them.
bool ParseIntegers(std::string_view text, char sep, qint32* out, int count)
{
    for (int i = 0; i < count; ++i) {
        // The last number takes all the remaining text, so a surplus separator makes it fail: for
        // two numbers "1,2,3" leaves "2,3", which does not parse. Too few numbers end in npos. On
        // failure the earlier entries of out may already be written.
        const size_t end = i + 1 < count ? text.find(sep) : text.size();
        qint64 value = 0;
        if (end == std::string_view::npos || !ParseNumber(text.substr(0, end), value) || value < kInt32Min
            || value > kInt32Max)
            return false;
        out[i] = static_cast<qint32>(value);
        // In the last round end equals the size, so the clamp keeps remove_prefix from running
        // past the end.
        text.remove_prefix(std::min(text.size(), end + 1));
    }
    return true;
}

// A 32-bit value seen with either sign, as the program's stored integers are.
bool Fits32(qint64 value) { return value >= kInt32Min && value <= kUInt32Max; }

void AppendInteger(QByteArray& out, qint64 value)
{
    // The longest 64-bit value, with its minus sign, takes 20 characters, so to_chars cannot run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

// Shortest text that reads back as the same double.
void AppendDouble(QByteArray& out, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

void AppendIntegers(QByteArray& out, std::initializer_list<qint64> values, char sep)
{
    bool first = true;
    for (qint64 value : values) {
        if (!first)
            out.append(sep);
        first = false;
        AppendInteger(out, value);
    }
}

} // namespace

CVariant::CVariant(const QString& text) : m_value(text) {}
CVariant::CVariant(const char* text) : m_value(QString::fromUtf8(text)) {}
CVariant::CVariant(qint32 value) : m_value(Tagged<Kind::Int32, qint32>{value}) {}
CVariant::CVariant(quint32 value) : m_value(Tagged<Kind::UInt32, quint32>{value}) {}

CVariant::CVariant(long value)
{
    // long can be wider than the 32 bits stored, so a value out of range reports a failed check
    // and is clamped: 5000000000 becomes 2147483647.
    if (!OC_VERIFY(value >= kInt32Min && value <= kInt32Max))
        value = value < 0 ? kInt32Min : kInt32Max;
    m_value = Tagged<Kind::Long, qint32>{static_cast<qint32>(value)};
}

CVariant::CVariant(unsigned long value)
{
    // Only the upper bound needs a check; 5000000000 becomes 4294967295.
    if (!OC_VERIFY(value <= static_cast<unsigned long>(kUInt32Max)))
        value = kUInt32Max;
    m_value = Tagged<Kind::ULong, quint32>{static_cast<quint32>(value)};
}

CVariant::CVariant(bool value) : m_value(Tagged<Kind::Bool, bool>{value}) {}
CVariant::CVariant(double value) : m_value(value) {}
CVariant::CVariant(const POINT& value) : m_value(value) {}
CVariant::CVariant(const RECT& value) : m_value(value) {}
CVariant::CVariant(const SIZE& value) : m_value(value) {}
CVariant::CVariant(const QUuid& value) : m_value(value) {}
// The storage holds a shared pointer to a constant matrix, so code that reads or compares it must
// look through the pointer.
CVariant::CVariant(const Transform& value) : m_value(std::make_shared<const Transform>(value)) {}
CVariant::CVariant(const std::vector<POINT>& points)
    : m_value(std::make_shared<const std::vector<POINT>>(points))
{
}

// An angle has the same C++ type as an Int32, so a constructor could not tell them apart; the tag
// set here does.
CVariant CVariant::FromAngle(qint32 hundredths)
{
    CVariant v;
    v.m_value = Tagged<Kind::Angle, qint32>{hundredths};
    return v;
}

CVariant CVariant::FromUtf8(const CPtr<TextBlock>& block, const char* text, qsizetype size)
{
    CVariant v;
    // The bytes are not copied: the variant keeps the pointer and length, with block beside them,
    // so the text must stay in place and unchanged while the variant refers to it.
    v.m_value = Utf8{block, text, size};
    return v;
}

CVariant::Kind CVariant::GetKind() const
{
    // The index of the active alternative picks the kind, so kKinds must follow every change to
    // CVariant::Storage. Both text forms answer String.
    return kKinds[m_value.index()];
}

const char* CVariant::Utf8Text(qsizetype* size) const
{
    // Text held as a QString also gives null here, although its kind is String; TextView handles
    // both forms.
    const auto* utf8 = std::get_if<Utf8>(&m_value);
    if (!utf8)
        return nullptr;
    if (size)
        *size = utf8->size;
    return utf8->text;
}

bool CVariant::TextView(std::string_view& view, QByteArray& holder) const
{
    // UTF-8 text is viewed where it lies and leaves holder alone. A QString is encoded into
    // holder, so the view is good only while holder lives unchanged.
    if (const auto* utf8 = std::get_if<Utf8>(&m_value)) {
        view = std::string_view(utf8->text, size_t(utf8->size));
        return true;
    }
    if (const auto* text = std::get_if<QString>(&m_value)) {
        holder = text->toUtf8();
        view = std::string_view(holder.constData(), size_t(holder.size()));
        return true;
    }
    return false;
}

bool CVariant::ToInteger(qint64& out) const
{
    return std::visit(
        [&out, this](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, double>) {
                // The bound lies a little below the 64-bit limit of about 9.22e18, so llround
                // cannot overflow; infinities and NaN are refused as well.
                if (!std::isfinite(v) || std::fabs(v) > 9.0e18)
                    return false;
                out = std::llround(v);
                return true;
            } else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, Utf8>) {
                std::string_view text;
                QByteArray holder;
                TextView(text, holder);
                // Whole numbers are tried first because a double would lose digits of large ones:
                // 9007199254740993 has no exact double.
                if (ParseNumber(text, out))
                    return true;
                // Other numeric text is rounded, halves away from zero: "1e3" gives 1000 and "2.5"
                // gives 3.
                double d = 0;
                if (!ParseNumber(text, d) || !std::isfinite(d) || std::fabs(d) > 9.0e18)
                    return false;
                out = std::llround(d);
                return true;
            } else if constexpr (requires { v.value + 0; }) {
                // This branch takes the tagged kinds, whose member value is a number; true becomes
                // 1. Points, rectangles, ids and the empty value fall through to false.
                out = static_cast<qint64>(v.value);
                return true;
            } else {
                return false;
            }
        },
        m_value);
}

bool CVariant::ToInt32(qint32& out) const
{
    qint64 value = 0;
    if (!ToInteger(value) || !Fits32(value))
        return false;
    // The 32 bits are kept and only their sign is read anew: 4294967295 gives -1, while 4294967296
    // has already failed Fits32.
    out = static_cast<qint32>(static_cast<quint32>(value));
    return true;
}

bool CVariant::ToUInt32(quint32& out) const
{
    qint64 value = 0;
    if (!ToInteger(value) || !Fits32(value))
        return false;
    // The reverse case: -1 gives 4294967295.
    out = static_cast<quint32>(value);
    return true;
}

bool CVariant::ToLong(long& out) const
{
    // Going through ToInt32 keeps the 32-bit reading even where long is wider, so 4294967295 gives
    // -1 here too.
    qint32 value = 0;
    if (!ToInt32(value))
        return false;
    out = value;
    return true;
}

bool CVariant::ToULong(unsigned long& out) const
{
    quint32 value = 0;
    if (!ToUInt32(value))
        return false;
    out = value;
    return true;
}

bool CVariant::ToBool(bool& out) const
{
    std::string_view text;
    QByteArray holder;
    if (TextView(text, holder)) {
        text = Trimmed(text);
        // Setting bit 0x20 lowers an ASCII capital ("T" 0x54 becomes "t" 0x74), so word itself
        // must be given in lower case.
        const auto equalsNoCase = [text](std::string_view word) {
            return text.size() == word.size()
                   && std::equal(text.begin(), text.end(), word.begin(),
                                 [](char a, char b) { return (a | 0x20) == b; });
        };
        if (equalsNoCase("true") || equalsNoCase("false")) {
            out = equalsNoCase("true");
            return true;
        }
    }
    // A stored double is tested directly, because ToInteger would round 0.3 to 0 and make it
    // false.
    if (const auto* d = std::get_if<double>(&m_value)) {
        out = *d != 0.0;
        return true;
    }
    qint64 value = 0;
    if (!ToInteger(value))
        return false;
    out = value != 0;
    return true;
}

bool CVariant::ToDouble(double& out) const
{
    if (const auto* d = std::get_if<double>(&m_value)) {
        out = *d;
        return true;
    }
    std::string_view text;
    QByteArray holder;
    // Text is settled here, without the rounding of ToInteger, so "2.5" stays 2.5.
    if (TextView(text, holder))
        return ParseNumber(text, out);
    qint64 value = 0;
    if (!ToInteger(value))
        return false;
    out = static_cast<double>(value);
    return true;
}

// Point, rectangle and size share one form: the stored value itself, or N integers separated by ",".
template <class T, int N, class Make>
bool CVariant::ToIntegerTuple(T& out, Make make) const
{
    // Only the exact type is taken as stored: a SIZE does not read as a POINT, though the text
    // "3,4" reads as either.
    if (const auto* stored = std::get_if<T>(&m_value)) {
        out = *stored;
        return true;
    }
    std::string_view text;
    QByteArray holder;
    qint32 v[N];
    if (!TextView(text, holder) || !ParseIntegers(text, ',', v, N))
        return false;
    out = make(v);
    return true;
}

bool CVariant::ToPoint(POINT& out) const
{
    return ToIntegerTuple<POINT, 2>(out, [](const qint32* v) { return POINT{v[0], v[1]}; });
}

bool CVariant::ToRect(RECT& out) const
{
    return ToIntegerTuple<RECT, 4>(out, [](const qint32* v) { return RECT{v[0], v[1], v[2], v[3]}; });
}

bool CVariant::ToSize(SIZE& out) const
{
    return ToIntegerTuple<SIZE, 2>(out, [](const qint32* v) { return SIZE{v[0], v[1]}; });
}

bool CVariant::ToGuid(QUuid& out) const
{
    if (const auto* g = std::get_if<QUuid>(&m_value)) {
        out = *g;
        return true;
    }
    std::string_view text;
    QByteArray holder;
    if (!TextView(text, holder))
        return false;
    text = Trimmed(text);
    const QUuid id = QUuid::fromString(QLatin1StringView(text.data(), qsizetype(text.size())));
    // fromString answers the nil id for bad text too: accept nil only when the text spells it.
    if (id.isNull() && text != "{00000000-0000-0000-0000-000000000000}")
        return false;
    out = id;
    return true;
}

bool CVariant::ToAngle(qint32& hundredths) const
{
    // No unit is converted, and the value need not be of kind Angle: the text "4500" reads as 4500
    // hundredths.
    return ToInt32(hundredths);
}

bool CVariant::ToTransform(Transform& out) const
{
    if (const auto* t = std::get_if<std::shared_ptr<const Transform>>(&m_value)) {
        out = **t;
        return true;
    }
    std::string_view text;
    QByteArray holder;
    if (!TextView(text, holder))
        return false;
    double v[6];
    for (int i = 0; i < 6; ++i) {
        // The sixth number takes the rest of the text, so a seventh makes it fail, just as a
        // missing one does.
        const size_t end = i < 5 ? text.find(',') : text.size();
        if (end == std::string_view::npos || !ParseNumber(text.substr(0, end), v[i]))
            return false;
        text.remove_prefix(std::min(text.size(), end + 1));
    }
    out = Transform{v[0], v[1], v[2], v[3], v[4], v[5]};
    return true;
}

bool CVariant::ToPointArray(std::vector<POINT>& out) const
{
    if (const auto* a = std::get_if<std::shared_ptr<const std::vector<POINT>>>(&m_value)) {
        out = **a;
        return true;
    }
    std::string_view text;
    QByteArray holder;
    if (!TextView(text, holder))
        return false;
    text = Trimmed(text);
    // Points gather in a local list so that a bad one leaves out untouched. "1,2;3,4" gives two
    // points, and blank text gives an empty array with success.
    std::vector<POINT> points;
    while (!text.empty()) {
        const size_t end = text.find(';');
        qint32 v[2];
        // For the last point end is npos, and substr then takes all that remains.
        if (!ParseIntegers(text.substr(0, end), ',', v, 2))
            return false;
        points.push_back(POINT{v[0], v[1]});
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
        if (text.empty())
            return false;   // a trailing ";" holds no point
    }
    out = std::move(points);
    return true;
}

// Adds to whatever out already holds; an empty variant adds nothing.
void CVariant::AppendUtf8(QByteArray& out) const
{
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
            } else if constexpr (std::is_same_v<T, QString>) {
                out.append(v.toUtf8());
            } else if constexpr (std::is_same_v<T, Utf8>) {
                out.append(v.text, v.size);
            } else if constexpr (std::is_same_v<T, double>) {
                AppendDouble(out, v);
            } else if constexpr (std::is_same_v<T, POINT>) {
                AppendIntegers(out, {v.x, v.y}, ',');
            } else if constexpr (std::is_same_v<T, SIZE>) {
                AppendIntegers(out, {v.cx, v.cy}, ',');
            } else if constexpr (std::is_same_v<T, RECT>) {
                AppendIntegers(out, {v.left, v.top, v.right, v.bottom}, ',');
            } else if constexpr (std::is_same_v<T, QUuid>) {
                out.append(v.toByteArray(QUuid::WithBraces));
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const Transform>>) {
                const double values[] = {v->m11, v->m12, v->m21, v->m22, v->dx, v->dy};
                for (int i = 0; i < 6; ++i) {
                    if (i)
                        out.append(',');
                    AppendDouble(out, values[i]);
                }
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const std::vector<POINT>>>) {
                for (size_t i = 0; i < v->size(); ++i) {
                    if (i)
                        out.append(';');
                    AppendIntegers(out, {(*v)[i].x, (*v)[i].y}, ',');
                }
            } else {
                // The tagged kinds end here as bare numbers, a bool as 1 or 0, so the text no
                // longer tells which kind it came from.
                AppendInteger(out, static_cast<qint64>(v.value));
            }
        },
        m_value);
}

QString CVariant::ToString() const
{
    if (const auto* text = std::get_if<QString>(&m_value))
        return *text;
    QByteArray utf8;
    AppendUtf8(utf8);
    return QString::fromUtf8(utf8);
}

bool operator==(const CVariant& a, const CVariant& b)
{
    // Texts are compared by their characters before the index test, so the form they are stored in
    // does not matter.
    if (a.IsText() && b.IsText())
        return a.ToString() == b.ToString();
    // Otherwise the kinds must match: an Int32 5 differs from a Long 5.
    if (a.m_value.index() != b.m_value.index())
        return false;
    // Comparing shared pointers would only compare addresses, so matrices and point arrays are
    // compared by content.
    if (const auto* t = std::get_if<std::shared_ptr<const CVariant::Transform>>(&a.m_value))
        return **t == *std::get<std::shared_ptr<const CVariant::Transform>>(b.m_value);
    if (const auto* p = std::get_if<std::shared_ptr<const std::vector<POINT>>>(&a.m_value))
        return **p == *std::get<std::shared_ptr<const std::vector<POINT>>>(b.m_value);
    return a.m_value == b.m_value;
}
