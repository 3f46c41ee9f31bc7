#pragma once
// Mesh shadings (triangles whose colours blend between their corners, and the patches made of them) drawn into
// one picture, so that the triangles meet without the seams that separate anti-aliased shapes show.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>
#include <vector>

namespace OrvexPdfImport::detail {

struct ShadedVertex {
    QPointF at;      // page points
    QColor colour;   // its alpha the opacity
};
using ShadedTriangle = std::array<ShadedVertex, 3>;

struct MeshPicture {
    QImage image;   // ARGB32, clear where no triangle lies
    QRectF area;    // the page rectangle the picture covers
};

// The triangles drawn at pixelsPerPoint, or coarser so that the picture holds at most maxPixels; none when they
// cover no area.
std::optional<MeshPicture> DrawShadedTriangles(const std::vector<ShadedTriangle>& triangles, double pixelsPerPoint,
                                               qint64 maxPixels);

// A tensor-product patch: its 4 x 4 control points (row i runs along the first parameter) and the colours of its
// corners at points [0][0], [0][3], [3][0] and [3][3]; cut into triangles fine enough for pixelsPerPoint.
std::vector<ShadedTriangle> PatchTriangles(const std::array<std::array<QPointF, 4>, 4>& points,
                                           const std::array<QColor, 4>& corners, double pixelsPerPoint);

} // namespace OrvexPdfImport::detail
