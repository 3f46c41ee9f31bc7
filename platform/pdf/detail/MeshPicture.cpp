/*
 * Turns shaded triangles into one ARGB picture by testing pixel centres, with no anti-aliasing. A
 * curved patch is first cut into a grid of small triangles, with positions from its control points
 * and colours from its four corners. The triangles' common bounds give the picture its page area
 * and its size, lowered to suit the pixel limit, and a single transform takes page points to
 * pixels. Triangles are then painted in list order, each pixel overwritten rather than composited,
 * so the order decides who owns a shared pixel.
 */
#include "platform/pdf/detail/MeshPicture.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace OrvexPdfImport::detail {

namespace {

// Twice the signed area of a, b, c: which side of a-b the point c lies on.
double edge(const QPointF& a, const QPointF& b, const QPointF& c)
{
    // The sign follows the winding: (0,0), (1,0), (0,1) gives 1, and swapping the last two points
    // gives -1.
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

double mix(double a, double b, double c, double wa, double wb, double wc)
{
    return a * wa + b * wb + c * wc;
}

// Every pixel whose centre lies inside the triangle (on its edge included, so that neighbours leave no gap)
// takes the colour blended from its corners.
void fillTriangle(QImage& image, const ShadedTriangle& t, const QTransform& toPixels)
{
    const QPointF a = toPixels.map(t[0].at), b = toPixels.map(t[1].at), c = toPixels.map(t[2].at);
    const double area = edge(a, b, c);
    // The weights below divide by this area, so a triangle collapsed to a line or a point has to
    // leave here.
    if (std::abs(area) < 1e-12)
        return;
    // The box is clamped to the image because scanLine and row[x] must stay inside it; a triangle
    // wholly outside leaves an empty range.
    const int x0 = std::max(0, int(std::floor(std::min({a.x(), b.x(), c.x()}))));
    const int x1 = std::min(image.width() - 1, int(std::ceil(std::max({a.x(), b.x(), c.x()}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y(), b.y(), c.y()}))));
    const int y1 = std::min(image.height() - 1, int(std::ceil(std::max({a.y(), b.y(), c.y()}))));
    constexpr double kOnEdge = -1e-9;
    // Alpha, red, green and blue of each corner, in the order a pixel holds them.
    double channels[3][4];
    for (size_t k = 0; k < 3; ++k) {
        const QColor& colour = t[k].colour;
        channels[k][0] = colour.alphaF();
        channels[k][1] = colour.redF();
        channels[k][2] = colour.greenF();
        channels[k][3] = colour.blueF();
    }
    for (int y = y0; y <= y1; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = x0; x <= x1; ++x) {
            const QPointF p(x + 0.5, y + 0.5);
            // Dividing by the signed area makes the weights positive inside for either winding.
            // They sum to 1, and each is 1 at its own corner.
            const double wa = edge(b, c, p) / area, wb = edge(c, a, p) / area, wc = edge(a, b, p) / area;
            if (wa < kOnEdge || wb < kOnEdge || wc < kOnEdge)
                continue;
            quint32 pixel = 0;
            for (size_t c = 0; c < 4; ++c) {
                const double v = mix(channels[0][c], channels[1][c], channels[2][c], wa, wb, wc);
                // Alpha goes in first and is shifted up to the top byte, giving 0xAARRGGBB. The
                // colour is not multiplied by alpha, as Format_ARGB32 expects. The clamp absorbs
                // weights slightly below 0 or above 1 at an edge.
                pixel = pixel << 8 | quint32(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
            }
            row[x] = pixel;
        }
    }
}

// The point of the patch at (u, v), each Bernstein-weighted.
QPointF patchPoint(const std::array<std::array<QPointF, 4>, 4>& p, double u, double v)
{
    // The four weights sum to 1. At t = 0 they are 1, 0, 0, 0, so a patch corner lands exactly on
    // its control point.
    const auto bernstein = [](double t) {
        const double s = 1 - t;
        return std::array<double, 4>{s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
    };
    const std::array<double, 4> bu = bernstein(u), bv = bernstein(v);
    QPointF at;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            at += p[size_t(i)][size_t(j)] * (bu[size_t(i)] * bv[size_t(j)]);
    return at;
}

// The smallest rectangle holding every point (QRectF::united leaves out rectangles of no size).
template <class Points>
QRectF boundsOf(const Points& points)
{
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        top = std::min(top, p.y());
        right = std::max(right, p.x());
        bottom = std::max(bottom, p.y());
    }
    // Without points, left stays at infinity and right at minus infinity, so the result is a null
    // rectangle.
    return left <= right && top <= bottom ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

QColor blend(const QColor& a, const QColor& b, double f)
{
    QColor c;
    c.setRgbF(float(a.redF() + (b.redF() - a.redF()) * f), float(a.greenF() + (b.greenF() - a.greenF()) * f),
              float(a.blueF() + (b.blueF() - a.blueF()) * f), float(a.alphaF() + (b.alphaF() - a.alphaF()) * f));
    return c;
}

} // namespace

std::optional<MeshPicture> DrawShadedTriangles(const std::vector<ShadedTriangle>& triangles, double pixelsPerPoint,
                                               qint64 maxPixels)
{
    std::vector<QPointF> corners;
    corners.reserve(triangles.size() * 3);
    for (const ShadedTriangle& t : triangles)
        for (const ShadedVertex& v : t)
            corners.push_back(v.at);
    const QRectF area = boundsOf(corners);
    // An empty list ends here too, since its bounds have zero width.
    if (!(area.width() > 0) || !(area.height() > 0) || !std::isfinite(area.width()) || !std::isfinite(area.height()))
        return std::nullopt;
    const double pixels = area.width() * area.height() * pixelsPerPoint * pixelsPerPoint;
    // The limit applies to an area, hence the square root: 100 x 100 points at 2 pixels per point
    // make 40000 pixels, and a limit of 10000 halves the scale to 1.
    const double scale = pixels > double(maxPixels) ? pixelsPerPoint * std::sqrt(double(maxPixels) / pixels)
                                                    : pixelsPerPoint;
    const int width = std::max(1, int(std::ceil(area.width() * scale)));
    const int height = std::max(1, int(std::ceil(area.height() * scale)));
    MeshPicture picture{QImage(width, height, QImage::Format_ARGB32), area};
    if (picture.image.isNull())
        return std::nullopt;
    // A new QImage holds uninitialised memory, and pixels outside the triangles are never written.
    picture.image.fill(0);
    const QTransform toPixels = QTransform::fromTranslate(-area.left(), -area.top()) *
                                QTransform::fromScale(width / area.width(), height / area.height());
    for (const ShadedTriangle& t : triangles)
        fillTriangle(picture.image, t, toPixels);
    return picture;
}

std::vector<ShadedTriangle> PatchTriangles(const std::array<std::array<QPointF, 4>, 4>& points,
                                           const std::array<QColor, 4>& corners, double pixelsPerPoint)
{
    // Fine enough that each piece spans a few pixels of the control polygon's extent.
    std::vector<QPointF> controls;
    for (const auto& row : points)
        controls.insert(controls.end(), row.begin(), row.end());
    const QRectF hull = boundsOf(controls);
    const double extent = std::max(hull.width(), hull.height()) * pixelsPerPoint;
    // One step for about four pixels of extent: 50 points at 2 pixels per point give 25 steps and
    // 1250 triangles. The cap of 64 holds a patch to 8192.
    const int steps = std::clamp(int(std::ceil(extent / 4.0)), 2, 64);
    const auto vertex = [&](int i, int j) {
        const double u = double(i) / steps, v = double(j) / steps;
        // u runs from row 0 to row 3 and v along a row, so corners 0 and 1 blend by v at u = 0,
        // and corners 2 and 3 at u = 1.
        return ShadedVertex{patchPoint(points, u, v), blend(blend(corners[0], corners[1], v), blend(corners[2], corners[3], v), u)};
    };
    std::vector<ShadedTriangle> out;
    out.reserve(size_t(steps) * size_t(steps) * 2);
    for (int i = 0; i < steps; ++i)
        for (int j = 0; j < steps; ++j) {
            // Neighbouring cells compute a shared vertex from the same i and j, so their edges
            // coincide and leave no gap.
            const ShadedVertex a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i + 1, j + 1), d = vertex(i, j + 1);
            out.push_back({a, b, c});
            out.push_back({a, c, d});
        }
    return out;
}

} // namespace OrvexPdfImport::detail
