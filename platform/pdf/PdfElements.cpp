/*
 * Builds paths from moves, lines, curves and closes, and measures them. A subpath keeps its start
 * apart from its points; a line adds one point and a curve three, so segments and points must be
 * read in step. Drawing appends to the last subpath and begins a new one through MoveTo when there
 * is none or the last is closed.
 */
#include "platform/pdf/PdfElements.h"

#include <cmath>

namespace OrvexPdfImport {

void CPath::MoveTo(const QPointF& p)
{
    // A subpath of a lone point draws nothing: the next move replaces it.
    if (!m_subPaths.empty() && m_subPaths.back().segments.empty() && !m_subPaths.back().closed)
        m_subPaths.back().start = p;
    else
        m_subPaths.push_back(CSubPath{p, {}, {}, false});
}

void CPath::LineTo(const QPointF& p)
{
    // After a close the pen stands at the start of the closed subpath, and drawing goes on from
    // there in a new one. With no subpath yet, the line's own end serves as the start.
    if (m_subPaths.empty() || m_subPaths.back().closed)
        MoveTo(m_subPaths.empty() ? p : m_subPaths.back().start);
    m_subPaths.back().segments.push_back(CSubPath::Segment::Line);
    m_subPaths.back().points.push_back(p);
}

void CPath::CurveTo(const QPointF& c1, const QPointF& c2, const QPointF& end)
{
    if (m_subPaths.empty() || m_subPaths.back().closed)
        MoveTo(m_subPaths.empty() ? c1 : m_subPaths.back().start);
    CSubPath& sub = m_subPaths.back();
    sub.segments.push_back(CSubPath::Segment::Curve);
    sub.points.insert(sub.points.end(), {c1, c2, end});
}

void CPath::Close()
{
    if (!m_subPaths.empty())
        m_subPaths.back().closed = true;
}

QRectF CPath::Bounds() const
{
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const auto add = [&](const QPointF& p) {
        // The first point seeds all four edges; otherwise the origin would be counted into the
        // bounds of a path that lies away from it.
        if (!any) {
            x0 = x1 = p.x();
            y0 = y1 = p.y();
            any = true;
            return;
        }
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    };
    for (const CSubPath& sub : m_subPaths) {
        add(sub.start);
        for (const QPointF& p : sub.points)
            add(p);
    }
    return any ? QRectF(QPointF(x0, y0), QPointF(x1, y1)) : QRectF();
}

std::optional<QRectF> CPath::GetAsRect() const
{
    if (m_subPaths.size() != 1)
        return std::nullopt;
    const CSubPath& sub = m_subPaths.front();
    for (CSubPath::Segment s : sub.segments) {
        if (s != CSubPath::Segment::Line)
            return std::nullopt;
    }
    std::vector<QPointF> corners{sub.start};
    corners.insert(corners.end(), sub.points.begin(), sub.points.end());
    // An explicit return to the start is the closing side, drawn or not.
    if (corners.size() == 5 && corners.back() == corners.front())
        corners.pop_back();
    // Three lines and a close give four corners, and four lines back to the start give five, cut
    // to four above. Three lines left open are refused, since their fourth side is missing.
    if (corners.size() != 4 || (!sub.closed && sub.points.size() != 4))
        return std::nullopt;
    const auto same = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    // Sides alternate horizontal and vertical, starting either way.
    for (int start = 0; start < 2; ++start) {
        bool fits = true;
        for (int i = 0; i < 4 && fits; ++i) {
            const QPointF& a = corners[size_t(i)];
            const QPointF& b = corners[size_t((i + 1) % 4)];
            fits = ((i + start) % 2 == 0) ? same(a.y(), b.y()) : same(a.x(), b.x());
        }
        if (fits) {
            // Corners 0 and 2 lie opposite each other; normalizing makes the size positive
            // whichever way round the path was drawn.
            const QRectF r = QRectF(corners[0], corners[2]).normalized();
            if (r.width() > 0 && r.height() > 0)
                return r;
        }
    }
    return std::nullopt;
}

} // namespace OrvexPdfImport
