#pragma once
// CutOrder: the order a cutter cuts closed paths in. The nearest path next (each move weighted by its
// direction, since a cutter moves faster along some axes than others), and every path whose start lies within
// another before that other, so that a piece is never freed before its holes are cut.
#include "platform/geom/O2DArrayPoint.h"

#include <functional>
#include <vector>

class CutOrder {
public:
    // The cost of moving towards increasing x, increasing y, decreasing x and decreasing y.
    struct Weights {
        double increasingX = 1.0;
        double increasingY = 1.0;
        double decreasingX = 1.0;
        double decreasingY = 1.0;
    };
    using Emit = std::function<void(const O2DArrayPoint&)>;

    CutOrder(std::vector<O2DArrayPoint> paths, const Weights& weights, Emit emitPath);

    // Emits every path, from the origin on.
    void EmitAll();
    // Emits the nearest remaining path that starts inside outer, after the paths inside it; false when none does.
    bool EmitInside(const O2DArrayPoint& outer);

    // The weighted distance of a move from the current point to p.
    double Distance(const CPoint& p) const;

private:
    // Index of the nearest remaining path whose start lies in outer (any path when outer is null); -1 if none.
    int Nearest(const O2DArrayPoint* outer) const;
    int FirstInside(const O2DArrayPoint& outer, int except) const;
    void EmitWithHoles(int index);

    std::vector<O2DArrayPoint> m_paths;
    Weights m_weights;
    Emit m_emit;
    double m_x = 0.0;
    double m_y = 0.0;
};
