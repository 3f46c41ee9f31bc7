/*
 * Builds each polygon by offsetting the given centres, with nothing kept between calls. NibPrint
 * outlines the nib at one point, while NibBand returns four points, two across the motion at each
 * end. They run along one side and back along the other, so the band does not cross itself.
 */
#include "tools/VectorNib.h"

#include <cmath>

namespace {

constexpr int kRoundSteps = 32;

O2DDblPoint at(const O2DDblPoint& p, double dx, double dy)
{
    return O2DDblPoint(p.x + dx, p.y + dy);
}

} // namespace

std::vector<O2DDblPoint> NibPrint(NibShape shape, const O2DDblPoint& c, double h)
{
    switch (shape) {
    case NibShape::Square:
        return {at(c, -h, -h), at(c, h, -h), at(c, h, h), at(c, -h, h)};
    case NibShape::Diamond:
        return {at(c, 0, h), at(c, h, 0), at(c, 0, -h), at(c, -h, 0)};
    case NibShape::Round:
        break;
    }
    std::vector<O2DDblPoint> disc;
    for (int i = 0; i < kRoundSteps; ++i) {
        const double a = 2 * M_PI * i / kRoundSteps;
        disc.push_back(at(c, h * std::cos(a), h * std::sin(a)));
    }
    return disc;
}

std::vector<O2DDblPoint> NibBand(NibShape shape, const O2DDblPoint& p, double o, const O2DDblPoint& c, double t)
{
    const double dx = c.x - p.x;
    const double dy = c.y - p.y;
    // Without motion there is no direction to choose corners by, and the round case would divide
    // by a zero length.
    if (dx == 0 && dy == 0)
        return {};
    switch (shape) {
    case NibShape::Square:
        // Moving up-right or down-left the band passes the top-left and bottom-right corners.
        if ((dx >= 0 && dy <= 0) || (dx <= 0 && dy >= 0))
            return {at(p, -o, -o), at(c, -t, -t), at(c, t, t), at(p, o, o)};
        return {at(p, o, -o), at(c, t, -t), at(c, -t, t), at(p, -o, o)};
    case NibShape::Diamond:
        // Mostly vertical motion, ties included, spans the left and right tips.
        if (std::abs(dy) >= std::abs(dx))
            return {at(p, -o, 0), at(c, -t, 0), at(c, t, 0), at(p, o, 0)};
        return {at(p, 0, -o), at(c, 0, -t), at(c, 0, t), at(p, 0, o)};
    case NibShape::Round:
        break;
    }
    // Round: the tangents common to both discs, taken as the normals of the motion.
    const double length = std::hypot(dx, dy);
    // A motion of (3, 4) has length 5 and the unit normal (-0.8, 0.6), which each end scales by
    // its own half size.
    const double nx = -dy / length;
    const double ny = dx / length;
    return {at(p, nx * o, ny * o), at(c, nx * t, ny * t), at(c, -nx * t, -ny * t), at(p, -nx * o, -ny * o)};
}
