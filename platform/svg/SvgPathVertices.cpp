/*
 * Turns SVG path data and point lists into vertices with their arriving and leaving directions,
 * and into a painter path of the same outline. svgReadPath is the core: it pulls commands and
 * numbers from an SvgPathReader and feeds each segment to an SvgVertexList, which builds the
 * vertices and the outline side by side. The public functions each run a fresh list and take one
 * of the two results. Reading stops at the first error and what was collected until then is kept,
 * so callers get a shortened result and no error signal.
 */
#include "platform/svg/SvgPathVertices.h"

#include <QLineF>

#include <array>
#include <cmath>

namespace OrvexSVG {

namespace {

// In degrees from -180 to 180. SVG's y axis points down, so positive angles turn clockwise on the
// drawing: from (0,0) to (0,5) gives 90.
double svgAngle(const QPointF& from, const QPointF& to)
{
    return std::atan2(to.y() - from.y(), to.x() - from.x()) * 180.0 / M_PI;
}

// The tolerance is absolute, in user units. Points this close give no usable direction, so callers
// look for a farther point or leave the direction unset.
bool svgSame(const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < 1e-9; }

// Reads path data a number or flag at a time.
class SvgPathReader {
public:
    // Only a reference is kept, so the string must outlive the reader.
    explicit SvgPathReader(const QString& d) : m_d(d) {}

    // Skips trailing blanks first, so that data ending in white space does not look like a command
    // with missing arguments.
    bool AtEnd()
    {
        skipSeparators();
        return m_at >= m_d.size();
    }
    // The next command letter, or 0 when numbers follow (the last command repeats).
    QChar NextCommand()
    {
        skipSeparators();
        if (m_at < m_d.size() && m_d[m_at].isLetter())
            return m_d[m_at++];
        return QChar();
    }
    bool Number(double& value)
    {
        // A number ends at the first character that cannot continue it, so separators are
        // optional: "1.5.5-2" reads as 1.5, .5 and -2.
        skipSeparators();
        const qsizetype start = m_at;
        if (m_at < m_d.size() && (m_d[m_at] == QLatin1Char('+') || m_d[m_at] == QLatin1Char('-')))
            ++m_at;
        bool dot = false;
        bool digits = false;
        while (m_at < m_d.size()) {
            const QChar c = m_d[m_at];
            if (c.isDigit()) {
                digits = true;
            } else if (c == QLatin1Char('.') && !dot) {
                dot = true;
            } else {
                break;
            }
            ++m_at;
        }
        // The exponent is taken only when a digit follows it; otherwise the position stays before
        // the e, which is then read as the next command.
        if (digits && m_at < m_d.size() && (m_d[m_at] == QLatin1Char('e') || m_d[m_at] == QLatin1Char('E'))) {
            qsizetype e = m_at + 1;
            if (e < m_d.size() && (m_d[e] == QLatin1Char('+') || m_d[e] == QLatin1Char('-')))
                ++e;
            if (e < m_d.size() && m_d[e].isDigit()) {
                m_at = e;
                while (m_at < m_d.size() && m_d[m_at].isDigit())
                    ++m_at;
            }
        }
        // A lone sign or dot is no number: the position goes back to where the number would have
        // started.
        if (!digits) {
            m_at = start;
            return false;
        }
        bool ok = false;
        value = m_d.mid(start, m_at - start).toDouble(&ok);
        // Text that overflows a double or does not convert counts as an error, so no infinite
        // coordinate gets into the outline.
        return ok && std::isfinite(value);
    }
    // An arc's flag may stand without a separator before the next number.
    bool Flag(double& value)
    {
        // Takes exactly one character. In "A5 5 0 0110 10" the flags are 0 and 1, and the end
        // point is (10, 10); read as a number, "0110" would swallow both flags and the x.
        skipSeparators();
        if (m_at < m_d.size() && (m_d[m_at] == QLatin1Char('0') || m_d[m_at] == QLatin1Char('1'))) {
            value = m_d[m_at++] == QLatin1Char('1') ? 1 : 0;
            return true;
        }
        return false;
    }

private:
    void skipSeparators()
    {
        while (m_at < m_d.size() && (m_d[m_at].isSpace() || m_d[m_at] == QLatin1Char(',')))
            ++m_at;
    }

    const QString& m_d;
    qsizetype m_at = 0;
};

// Collects vertices as segments arrive: each segment ends at a new vertex, leaving the last one in the direction
// of its start tangent and arriving in that of its end tangent.
class SvgVertexList {
public:
    void MoveTo(const QPointF& p)
    {
        // Each move adds a vertex, even when no segment follows it. Its directions stay unset
        // until a segment leaves it or Close reaches it.
        m_outline.moveTo(p);
        m_vertices.push_back({p, std::nullopt, std::nullopt});
        m_subpathStart = m_vertices.size() - 1;
    }
    // A segment from the current point to end, with the points that give its tangents at both ends (each equal
    // to its end where the curve's control points coincide with it).
    void Segment(const QPointF& startToward, const QPointF& endFrom, const QPointF& end)
    {
        // A segment with no move before it starts at the origin.
        if (m_vertices.empty())
            MoveTo(QPointF());
        SvgVertex& last = m_vertices.back();
        const QPointF from = last.at;
        // Callers mark a straight line by passing the end as startToward and the current point as
        // endFrom; the outline then gets a real line instead of a flat curve.
        if (svgSame(startToward, end) && svgSame(endFrom, from))
            m_outline.lineTo(end);
        else
            m_outline.cubicTo(startToward, endFrom, end);
        // A control point lying on its own end gives no direction, so the other control point is
        // used, and failing that the far end. A segment of no length sets neither direction.
        const QPointF leave = svgSame(startToward, from) ? (svgSame(endFrom, from) ? end : endFrom) : startToward;
        const QPointF arrive = svgSame(endFrom, end) ? (svgSame(startToward, end) ? from : startToward) : endFrom;
        if (!svgSame(leave, from))
            last.out = svgAngle(from, leave);
        SvgVertex next{end, std::nullopt, std::nullopt};
        if (!svgSame(arrive, end))
            next.in = svgAngle(arrive, end);
        // Must stay the last step: it may move the vertices in memory, which would invalidate
        // last, and also endFrom, which Close passes as a reference into this same list.
        m_vertices.push_back(next);
    }
    void Close()
    {
        // Closing before anything was drawn does nothing.
        if (m_vertices.empty() || m_subpathStart >= m_vertices.size())
            return;
        const QPointF start = m_vertices[m_subpathStart].at;
        // The closing side is an ordinary line back to the start, so it counts in the outline's
        // length and adds a vertex. The references below are taken only after it, since adding
        // that vertex may move the others.
        Segment(start, m_vertices.back().at, start);
        // The closing vertex and the subpath's first stand at one place and take both directions.
        SvgVertex& first = m_vertices[m_subpathStart];
        SvgVertex& closing = m_vertices.back();
        // For the square 0,0 10,0 10,10 0,10 the closing side arrives at -90 and the first side
        // leaves at 0, so both vertices at the corner get -90 and 0, and Direction gives -45 for
        // each.
        first.in = closing.in;
        closing.out = first.out;
    }
    QPointF Current() const { return m_vertices.empty() ? QPointF() : m_vertices.back().at; }
    QPointF SubpathStart() const
    {
        return m_subpathStart < m_vertices.size() ? m_vertices[m_subpathStart].at : QPointF();
    }
    // Cubic curves (two controls and an end each) from the current point that make one segment of the path: one
    // vertex at their end.
    void Curves(const std::vector<std::array<QPointF, 3>>& cubics)
    {
        // Without curves nothing is added, not even a vertex; svgReadPath draws a line in that
        // case.
        if (cubics.empty())
            return;
        if (m_vertices.empty())
            MoveTo(QPointF());
        const QPointF from = m_vertices.back().at;
        // The joints between the curves go into the outline only. A vertex there would put a mid
        // marker in the middle of an arc.
        for (const auto& c : cubics)
            m_outline.cubicTo(c[0], c[1], c[2]);
        const auto& first = cubics.front();
        const auto& last = cubics.back();
        const QPointF end = last[2];
        const QPointF leave = svgSame(first[0], from) ? first[1] : first[0];
        const QPointF arrive = svgSame(last[1], end) ? last[0] : last[1];
        if (!svgSame(leave, from))
            m_vertices.back().out = svgAngle(from, leave);
        SvgVertex next{end, std::nullopt, std::nullopt};
        if (!svgSame(arrive, end))
            next.in = svgAngle(arrive, end);
        m_vertices.push_back(next);
    }
    // Moves the vertices out, so the list is finished with afterwards.
    std::vector<SvgVertex> Take() { return std::move(m_vertices); }
    const QPainterPath& Outline() const { return m_outline; }

private:
    std::vector<SvgVertex> m_vertices;
    QPainterPath m_outline;
    std::size_t m_subpathStart = 0;
};

// Reads one command's arguments; false at the end of the data or an error.
bool svgReadArguments(SvgPathReader& reader, QChar upper, double* a)
{
    // Each letter is followed by its number of arguments, so C reads 6. A letter not listed reads
    // none and succeeds; svgReadPath then stops at it in its default case. The array must hold 7
    // values, the most any command takes.
    static const QString kCounts = QStringLiteral("M2L2H1V1C6S4Q4T2A7");
    const qsizetype at = kCounts.indexOf(upper);
    const int count = at < 0 ? 0 : kCounts[at + 1].digitValue();
    for (int i = 0; i < count; ++i) {
        // An arc's fourth and fifth arguments are its large-arc and sweep flags.
        const bool flag = upper == QLatin1Char('A') && (i == 3 || i == 4);
        if (!(flag ? reader.Flag(a[i]) : reader.Number(a[i])))
            return false;
    }
    return true;
}

// An elliptical arc as cubic curves of at most a quarter turn each, its radii grown where they cannot reach the
// end; none where the radii are nought (a line, then) or the arc ends where it starts.
std::vector<std::array<QPointF, 3>> svgArcCubics(const QPointF& from, double rx, double ry, double degrees,
                                                 bool largeArc, bool sweep, const QPointF& to)
{
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Written as negated comparisons so that a NaN radius is turned away too.
    if (!(rx > 0) || !(ry > 0) || svgSame(from, to) || !std::isfinite(rx) || !std::isfinite(ry))
        return {};
    const double phi = degrees * M_PI / 180.0;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx2 = (from.x() - to.x()) / 2;
    const double dy2 = (from.y() - to.y()) / 2;
    // Half the chord, turned into the ellipse's own axes; the centre is found there and turned
    // back afterwards.
    const double x1 = cosPhi * dx2 + sinPhi * dy2;
    const double y1 = -sinPhi * dx2 + cosPhi * dy2;
    // Above 1 the ellipse is too small to span the chord. From (0,0) to (10,0) with radii 2, x1 is
    // -5 and lambda 6.25, so both radii grow by 2.5 to 5 and the centre falls on the chord's
    // middle.
    if (const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry); lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Rounding can push num slightly below zero when the radii only just reach; without the floor
    // the root would be NaN.
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
    // Two centres fit the same chord and radii; the sign picks the one that matches both flags.
    if (largeArc == sweep)
        coef = -coef;
    const double cx1 = coef * rx * y1 / ry;
    const double cy1 = -coef * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
    const double ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry;
    const double vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
    const double start = std::atan2(uy, ux);
    double turn = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    // atan2 gives the shorter way round, so a full turn is added or taken away where that runs
    // against the sweep flag.
    if (!sweep && turn > 0)
        turn -= 2 * M_PI;
    else if (sweep && turn < 0)
        turn += 2 * M_PI;
    // The small allowance keeps rounding from adding a piece: a half circle gives 2 curves, not 3.
    const int segments = std::max(1, int(std::ceil(std::abs(turn) / (M_PI / 2) - 1e-9)));
    const double step = turn / segments;
    // The control distance that fits a cubic to an arc of this step, about 0.552 for a quarter
    // turn. It carries the step's sign, so the tangents also point the right way on
    // counter-clockwise arcs.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto point = [&](double t) {
        return QPointF(cx + rx * std::cos(t) * cosPhi - ry * std::sin(t) * sinPhi,
                       cy + rx * std::cos(t) * sinPhi + ry * std::sin(t) * cosPhi);
    };
    auto tangent = [&](double t) {
        return QPointF(-rx * std::sin(t) * cosPhi - ry * std::cos(t) * sinPhi,
                       -rx * std::sin(t) * sinPhi + ry * std::cos(t) * cosPhi);
    };
    std::vector<std::array<QPointF, 3>> cubics;
    for (int i = 0; i < segments; ++i) {
        const double t1 = start + i * step;
        const double t2 = t1 + step;
        // The last curve ends exactly on the given point, so rounding does not shift the start of
        // the next segment.
        const QPointF end = i + 1 == segments ? to : point(t2);
        cubics.push_back({point(t1) + k * tangent(t1), end - k * tangent(t2), end});
    }
    return cubics;
}

// A quadratic curve as the cubic that draws it.
void svgQuadratic(SvgVertexList& list, const QPointF& from, const QPointF& control, const QPointF& end)
{
    // Both controls lie two thirds of the way to the quadratic's one: from (0,0) by (3,3) to (6,0)
    // they are (2,2) and (4,2).
    list.Segment(from + (control - from) * 2.0 / 3.0, end + (control - end) * 2.0 / 3.0, end);
}

void svgReadPath(const QString& d, SvgVertexList& list)
{
    SvgPathReader reader(d);
    QChar command;
    QPointF lastControl;   // the last curve's second control point, for the smooth forms
    QChar lastUpper;
    while (!reader.AtEnd()) {
        // Numbers without a letter repeat the last command. Data that starts with a number, or has
        // numbers after a Z, ends the reading.
        if (const QChar next = reader.NextCommand(); !next.isNull())
            command = next;
        else if (command.isNull() || command.toUpper() == QLatin1Char('Z'))
            break;
        const QChar upper = command.toUpper();
        const bool relative = command.isLower();
        const QPointF current = list.Current();
        const QPointF base = relative ? current : QPointF();
        double a[7] = {};
        if (upper == QLatin1Char('Z')) {
            list.Close();
            lastUpper = upper;
            continue;
        }
        // Arguments are read in full before anything is drawn, so a command cut short adds
        // nothing.
        if (!svgReadArguments(reader, upper, a))
            break;
        // The smooth forms mirror the last control point only after a curve of their own family;
        // otherwise it is the current point. With the current point at (10,0) and the last control
        // at (8,4) it becomes (12,-4).
        QPointF reflected = current;
        if ((upper == QLatin1Char('S') && (lastUpper == QLatin1Char('C') || lastUpper == QLatin1Char('S'))) ||
            (upper == QLatin1Char('T') && (lastUpper == QLatin1Char('Q') || lastUpper == QLatin1Char('T'))))
            reflected = 2 * current - lastControl;
        switch (upper.unicode()) {
        case 'M':
            list.MoveTo(base + QPointF(a[0], a[1]));
            // Further pairs are lines.
            command = relative ? QLatin1Char('l') : QLatin1Char('L');
            break;
        case 'L': {
            const QPointF end = base + QPointF(a[0], a[1]);
            list.Segment(end, current, end);
            break;
        }
        case 'H': {
            const QPointF end(relative ? current.x() + a[0] : a[0], current.y());
            list.Segment(end, current, end);
            break;
        }
        case 'V': {
            const QPointF end(current.x(), relative ? current.y() + a[0] : a[0]);
            list.Segment(end, current, end);
            break;
        }
        case 'C': {
            const QPointF c2 = base + QPointF(a[2], a[3]);
            list.Segment(base + QPointF(a[0], a[1]), c2, base + QPointF(a[4], a[5]));
            lastControl = c2;
            break;
        }
        case 'S': {
            const QPointF c2 = base + QPointF(a[0], a[1]);
            list.Segment(reflected, c2, base + QPointF(a[2], a[3]));
            lastControl = c2;
            break;
        }
        case 'Q': {
            const QPointF c = base + QPointF(a[0], a[1]);
            svgQuadratic(list, current, c, base + QPointF(a[2], a[3]));
            // Keeps the quadratic's own control, not one of the cubic's that draw it, since a
            // following T mirrors this one.
            lastControl = c;
            break;
        }
        case 'T': {
            svgQuadratic(list, current, reflected, base + QPointF(a[0], a[1]));
            lastControl = reflected;
            break;
        }
        case 'A': {
            // Only the end point is relative in the lower-case form; radii, rotation and flags are
            // taken as they stand.
            const QPointF end = base + QPointF(a[5], a[6]);
            const std::vector<std::array<QPointF, 3>> cubics =
                svgArcCubics(current, a[0], a[1], a[2], a[3] != 0, a[4] != 0, end);
            if (cubics.empty())
                list.Segment(end, current, end);
            else
                list.Curves(cubics);
            break;
        }
        default:
            return;
        }
        lastUpper = upper;
    }
}

} // namespace

double SvgVertex::Direction() const
{
    // Arriving at 170 and leaving at -170 gives a difference of 20 and so 180, where a plain
    // average would give 0. Adding 540 keeps the fmod argument positive for angles from -180 to
    // 180. An exact reversal comes out as the arriving direction less 90.
    if (in && out) {
        // The mean of two directions, the short way round.
        double difference = std::fmod(*out - *in + 540.0, 360.0) - 180.0;
        return *in + difference / 2.0;
    }
    // An open end has one direction and uses it; a vertex with neither gives 0.
    return in ? *in : out.value_or(0.0);
}

std::vector<SvgVertex> SvgPathVertices(const QString& d)
{
    SvgVertexList list;
    svgReadPath(d, list);
    return list.Take();
}

QPainterPath SvgPathOutline(const QString& d)
{
    // Arcs enter the outline as the curves from svgArcCubics, so lengths measured along it follow
    // the bend.
    SvgVertexList list;
    svgReadPath(d, list);
    return list.Outline();
}

std::vector<SvgVertex> SvgPolylineVertices(const std::vector<double>& points, bool closed)
{
    SvgVertexList list;
    // An odd number left over at the end is ignored.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        const QPointF p(points[i], points[i + 1]);
        if (i == 0)
            list.MoveTo(p);
        else
            list.Segment(p, list.Current(), p);
    }
    // Closing needs at least two points, which is four numbers.
    if (closed && points.size() >= 4)
        list.Close();
    return list.Take();
}

} // namespace OrvexSVG
