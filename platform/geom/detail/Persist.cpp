/*
 * Converts integer lists and coordinate pairs to text and back, and rebuilds a polygon set from an
 * item's properties. Reading integers tries a quick scan first and falls back to Qt's parsing when
 * that gives up. ReadPolygonSet uses the integer reader for its counts and checks them against the
 * points before it builds anything.
 */
#include "platform/geom/detail/Persist.h"

#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QLocale>
#include <QStringList>

#include <numeric>

namespace Orvex2D::detail {

QString IntListToText(const std::vector<int>& values)
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(u',');
}

namespace {

// The form every writer of this program uses, short decimal numbers with a "-" where negative, separated by commas
// with at most spaces around them, read without a string for each part. False for anything else (then nothing is
// known, and the general reading below decides).
bool ReadPlainIntList(QStringView text, std::vector<int>& out)
{
    out.clear();
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    for (;;) {
        while (p < end && *p == u' ')
            ++p;
        // The sign must touch its digits: "- 5" finds no digit after the minus and leaves this
        // path.
        const bool negative = p < end && *p == u'-';
        p += negative ? 1 : 0;
        // Nine digits always fit in an int; longer runs go the general way, which refuses what does not fit.
        int digits = 0;
        int value = 0;
        for (; p < end && *p >= u'0' && *p <= u'9'; ++p, ++digits) {
            // A tenth digit gives up even when the number would fit, as 1234567890 does; the
            // general reading then accepts it.
            if (digits == 9)
                return false;
            value = value * 10 + int(*p - u'0');
        }
        // Empty text, an empty part and a trailing comma all end here.
        if (digits == 0)
            return false;
        out.push_back(negative ? -value : value);
        while (p < end && *p == u' ')
            ++p;
        if (p == end)
            return true;
        if (*p != u',')
            return false;
        ++p;
    }
}

} // namespace

std::optional<std::vector<int>> TextToIntList(const QString& text)
{
    std::vector<int> out;
    if (ReadPlainIntList(text, out))
        return out;
    // The quick scan may have stored some values before giving up.
    out.clear();
    if (text.trimmed().isEmpty())
        return out;
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        out.push_back(v);
    }
    return out;
}

// QString::number writes a point as the decimal sign whatever the locale, so the comma is free to
// separate x from y.
QString DoublePairsToText(const std::vector<double>& xy)
{
    QStringList pairs;
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        pairs << QString::number(xy[i], 'g', QLocale::FloatingPointShortest) + u',' +
                 QString::number(xy[i + 1], 'g', QLocale::FloatingPointShortest);
    return pairs.join(u';');
}

std::optional<std::vector<double>> TextToDoublePairs(const QString& text)
{
    std::vector<double> out;
    if (text.trimmed().isEmpty())
        return out;
    for (const QString& pair : text.split(u';')) {
        const QStringList xy = pair.split(u',');
        // A trailing semicolon leaves an empty last part, which has one field instead of two and
        // fails the whole text.
        if (xy.size() != 2)
            return std::nullopt;
        for (const QString& v : xy) {
            bool ok = false;
            out.push_back(v.trimmed().toDouble(&ok));
            if (!ok)
                return std::nullopt;
        }
    }
    return out;
}

// The caller's set is not touched until every check has passed, so a false return leaves it as it
// was.
bool ReadPolygonSet(const IClassProperty& item, O2DPolyPolygon& set)
{
    CVariant value;
    O2DArrayPoint points;
    if (item.GetValue(u"Points", value)) {
        auto read = O2DArrayPoint::FromVariant(value);
        if (!read)
            return false;
        points = *read;
    }
    std::vector<int> counts;
    if (item.GetValue(u"Counts", value)) {
        auto read = TextToIntList(value.ToString());
        if (!read)
            return false;
        counts = *read;
    } else if (!points.IsEmpty()) {
        // Without counts, all the points form one contour; with no points either, the set gets no
        // contours.
        counts.push_back(points.GetSize());
    }
    // The sum alone would not catch a negative count: 5 and -2 add up to 3 points, yet the first
    // contour would read past the third.
    for (int c : counts) {
        if (c < 0)
            return false;
    }
    // The 0LL start makes the sum 64-bit, so large counts cannot wrap round to a matching total.
    if (std::accumulate(counts.begin(), counts.end(), 0LL) != points.GetSize())
        return false;
    bool closed = false;
    if (item.GetValue(u"Closed", value) && !value.ToBool(closed))
        return false;
    set = O2DPolyPolygon();
    int start = 0;
    // Contours lie end to end in the points: counts 3 and 2 take indices 0 to 2, then 3 to 4.
    for (int c : counts) {
        O2DArrayPoint contour;
        for (int k = 0; k < c; ++k)
            contour.Add(points[start + k]);
        set.AddPolygon(contour);
        start += c;
    }
    set.SetClosed(closed);
    return true;
}

} // namespace Orvex2D::detail
