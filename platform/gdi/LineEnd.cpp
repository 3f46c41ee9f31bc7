/*
 * Holds the fixed table of line end outlines, in units of the line width with the tip at the
 * origin. GetShape hands out references to statics built on the first call, so callers may keep
 * them.
 */
#include "platform/gdi/LineEnd.h"

#include <cmath>
#include <numbers>

namespace OrvexGDI::LineEnd {

namespace {

// A circle of radius 1.5 about (-1.5, 0), so it spans x from -3 to 0 and its first point is the
// tip.
Shape MakeDot()
{
    Shape dot{{}, 3.0, 1.5};
    constexpr int kSteps = 32;
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2.0 * std::numbers::pi * i / kSteps;
        dot.outline.emplace_back(-1.5 + 1.5 * std::cos(a), 1.5 * std::sin(a));
    }
    return dot;
}

} // namespace

// Must list the same kinds as the switch in GetShape, plus None.
bool IsKnown(int type)
{
    switch (type) {
    case None: case Arrow: case NarrowArrow: case BarbedArrow: case Tail: case Dot: case Box: case Diamond: case Bar:
        return true;
    default:
        return false;
    }
}

const Shape& GetShape(int type)
{
    static const Shape kNone;
    // The values after the outline are length and inset.
    static const Shape kArrow{{{0, 0}, {-3, -1.5}, {-3, 1.5}}, 3.0, 2.5};
    static const Shape kNarrow{{{0, 0}, {-4.5, -1.25}, {-4.5, 1.25}}, 4.5, 4.0};
    static const Shape kBarbed{{{0, 0}, {-4, -2}, {-3, 0}, {-4, 2}}, 4.0, 3.0};
    static const Shape kTail{{{-3, 0}, {0, -1.5}, {0, 1.5}}, 3.0, 0.0};
    static const Shape kDot = MakeDot();
    static const Shape kBox{{{0, -1.5}, {0, 1.5}, {-3, 1.5}, {-3, -1.5}}, 3.0, 1.5};
    static const Shape kDiamond{{{0, 0}, {-2, -1.5}, {-4, 0}, {-2, 1.5}}, 4.0, 2.0};
    static const Shape kBar{{{0, -2}, {0, 2}, {-1, 2}, {-1, -2}}, 1.0, 0.5};
    switch (type) {
    case Arrow: return kArrow;
    case NarrowArrow: return kNarrow;
    case BarbedArrow: return kBarbed;
    case Tail: return kTail;
    case Dot: return kDot;
    case Box: return kBox;
    case Diamond: return kDiamond;
    case Bar: return kBar;
    default: return kNone;
    }
}

} // namespace OrvexGDI::LineEnd
