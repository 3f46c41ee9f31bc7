#pragma once
// The vertices of an SVG shape's outline, where its markers stand: each with the directions in which the outline
// arrives and leaves, in degrees (absent at an open end); and the outline of path data, along which text runs.
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace OrvexSVG {

struct SvgVertex {
    QPointF at;
    std::optional<double> in;
    std::optional<double> out;

    // The direction a marker set to turn with the outline takes here: the mean of both where both are given.
    double Direction() const;
};

// The vertices of path data, in order; the vertices read before an error in the data, as SVG draws them.
std::vector<SvgVertex> SvgPathVertices(const QString& d);
// The outline of path data (arcs as their chords), up to an error in the data.
QPainterPath SvgPathOutline(const QString& d);
// The vertices of a polyline's or polygon's points (closed: the first point again at the end).
std::vector<SvgVertex> SvgPolylineVertices(const std::vector<double>& points, bool closed);

} // namespace OrvexSVG
