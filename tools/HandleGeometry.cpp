/*
 * Works out where a frame's handles sit and turns a drag's start and current points into a new
 * frame, a scale, a shear or an angle. Nothing is kept between calls. A scale takes two steps:
 * MoveHandleSides makes the new rectangle, then ScaleBetween compares it with the old one.
 */
#include "tools/HandleGeometry.h"

#include "platform/common/OCAngle.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DLtScale.h"

#include <algorithm>
#include <cstdint>

namespace HandleGeometry {

namespace {

constexpr int kRotationStep = 1500;

// Adds in 64 bits because the sum of two large coordinates can overflow an int. The half is cut
// towards zero: 0 and 5 give 2.
int HandleHalfSum(int a, int b) { return static_cast<int>((static_cast<std::int64_t>(a) + b) / 2); }

} // namespace

std::optional<CPoint> HandleList::Find(unsigned kind) const
{
    for (std::size_t i = 0; i < points.size() && i < kinds.size(); ++i) {
        if (kinds[i] == kind)
            return points[i];
    }
    return std::nullopt;
}

HandleList AddHandlesOnRect(CRect rect, unsigned set, bool grow, int d)
{
    const int cx = HandleHalfSum(rect.left, rect.right);
    const int cy = HandleHalfSum(rect.top, rect.bottom);
    // Sides only ever move outwards here. With d = 10, a rectangle from 0 to 4 has its centre at 2
    // and becomes -8 to 12; one already wide enough keeps its sides.
    rect.left = std::min(rect.left, cx - d);
    rect.top = std::min(rect.top, cy - d);
    rect.right = std::max(rect.right, cx + d);
    rect.bottom = std::max(rect.bottom, cy + d);
    if (grow)
        rect.InflateRect(d / 2, d / 2);
    const int midY = rect.top + (rect.bottom - rect.top) / 2;
    const int midX = rect.left + (rect.right - rect.left) / 2;

    HandleList list;
    auto add = [&list](int x, int y, unsigned kind) {
        list.points.emplace_back(x, y);
        list.kinds.push_back(kind);
    };
    if (set & kCorners) {
        add(rect.left, rect.top, kLeftTop);
        add(rect.right, rect.top, kRightTop);
        add(rect.right, rect.bottom, kRightBottom);
        add(rect.left, rect.bottom, kLeftBottom);
    }
    if (set & kLeftRightCentres) {
        add(rect.right, midY, kRight);
        add(rect.left, midY, kLeft);
    }
    if (set & kTopBottomCentres) {
        add(midX, rect.top, kTop);
        add(midX, rect.bottom, kBottom);
    }
    return list;
}

// The limits add up, so the set can end up empty: a 1 x 1 frame loses every handle, and so does a
// 3D-rotated one that is only one unit wide.
unsigned HandleSetForFrame(const CRect& frame, bool has3dRotated)
{
    unsigned set = kAllHandles;
    if (has3dRotated)
        set &= ~(kLeftRightCentres | kTopBottomCentres);
    if (frame.Width() <= 1)
        set &= ~(kCorners | kLeftRightCentres);
    if (frame.Height() < 2)
        set &= ~(kCorners | kTopBottomCentres);
    return set;
}

unsigned ShearHandleSet(const CRect& frame)
{
    unsigned set = 0;
    if (frame.Height() > 1)
        set |= kTopBottomCentres;
    // Side handles shear over the frame's width, which ShearBetween divides by, so a frame without
    // real width gets none.
    if (frame.Width() >= 2)
        set |= kLeftRightCentres;
    return set;
}

bool FrameShowsRotationCentre(const CRect& frame, int handleSizeUnits)
{
    const std::int64_t three = 3 * static_cast<std::int64_t>(handleSizeUnits);
    return !(three >= frame.Width() && three >= frame.Height());
}

int DragLabelMarginPixels(int feedbackSize)
{
    // The halving is done in integers before the factor 3, so the margin grows unevenly: sizes 10,
    // 11 and 12 give 17, 18 and 22.
    return 3 * ((feedbackSize - 10) / 2) + feedbackSize + 7;
}

bool IsDiagonalQuadrant(int angle)
{
    const int a = OCAngle::Normalise(angle);
    return (a > 0 && a <= 9000) || (a > 18000 && a <= 27000);
}

// The values run anticlockwise from the top in steps of 4500: top 0, left 9000, bottom 18000,
// right 27000.
std::optional<int> HandleAngle(unsigned kind)
{
    switch (kind) {
    case kLeftTop: return 4500;
    case kTop: return 0;
    case kRightTop: return 31500;
    case kRight: return 27000;
    case kRightBottom: return 22500;
    case kBottom: return 18000;
    case kLeftBottom: return 13500;
    case kLeft: return 9000;
    default: return std::nullopt;
    }
}

CPoint HandlePoint(unsigned kind, const CRect& frame)
{
    const int cx = HandleHalfSum(frame.left, frame.right);
    const int cy = HandleHalfSum(frame.top, frame.bottom);
    switch (kind) {
    case kLeftTop: return {frame.left, frame.top};
    case kTop: return {cx, frame.top};
    case kRightTop: return {frame.right, frame.top};
    case kRight: return {frame.right, cy};
    case kRightBottom: return {frame.right, frame.bottom};
    case kBottom: return {cx, frame.bottom};
    case kLeftBottom: return {frame.left, frame.bottom};
    case kLeft: return {frame.left, cy};
    default: return {cx, cy};
    }
}

// The rows are 0 1 2, then 3 4, then 5 6 7. The cell is that of the handle itself, not of the
// opposite one.
int AnchorCell(unsigned kind)
{
    switch (kind) {
    case kLeftTop: return 0;
    case kTop: return 1;
    case kRightTop: return 2;
    case kRight: return 4;
    case kRightBottom: return 7;
    case kBottom: return 6;
    case kLeftBottom: return 5;
    case kLeft: return 3;
    default: return 8;
    }
}

CPoint AspectAnchor(unsigned kind, const CRect& frame)
{
    switch (kind) {
    case kLeftTop: return {frame.right, frame.bottom};
    case kRightTop: return {frame.left, frame.bottom};
    case kLeftBottom: return {frame.right, frame.top};
    // Right for the right-bottom corner; edge centres land here too, so callers should pass corner
    // kinds.
    default: return {frame.left, frame.top};
    }
}

// Sides are not swapped when the point passes the opposite one: the left handle of 0 to 100 pulled
// to 120 gives left 120 and right 100, a width of -20.
CRect MoveHandleSides(CRect rect, unsigned kind, const CPoint& point)
{
    const bool left = kind == kLeftTop || kind == kLeftBottom || kind == kLeft;
    const bool right = kind == kRightTop || kind == kRight || kind == kRightBottom;
    const bool top = kind == kLeftTop || kind == kTop || kind == kRightTop;
    const bool bottom = kind == kRightBottom || kind == kBottom || kind == kLeftBottom;
    if (left)
        rect.left = point.x;
    if (right)
        rect.right = point.x;
    if (top)
        rect.top = point.y;
    if (bottom)
        rect.bottom = point.y;
    return rect;
}

O2DLtGeneral ScaleBetween(const CRect& newRect, const CRect& oldRect, bool aboutCentre)
{
    O2DLtGeneral scale;
    scale.Set(newRect, oldRect);
    if (!aboutCentre)
        return scale;
    // Example: the right side of 0 to 100 pulled to 120 gives s = 1.2 and a factor of 1.4, which
    // about centre 50 maps 0 to -20 and 100 to 120. An axis that was not dragged has s = 1 and
    // stays at 1.
    const double sx = 2.0 * scale.GetM11() - 1.0;
    const double sy = 2.0 * scale.GetM22() - 1.0;
    const CPoint centre(HandleHalfSum(oldRect.left, oldRect.right), HandleHalfSum(oldRect.top, oldRect.bottom));
    return O2DLtGeneral(centre, O2DLtScale(sx, sy));
}

std::optional<Shear> ShearBetween(unsigned kind, const CRect& frame, const CPoint& p0, const CPoint& p1)
{
    // The divisor is the press point's distance from the fixed edge; on that edge the shear stays at 0.
    auto ratio = [](double moved, double distance) { return distance == 0.0 ? 0.0 : moved / distance; };
    // Only movement along the dragged edge counts, and the sign depends on the handle. On a frame
    // 100 high, 20 to the right gives -0.2 at the top handle and 0.2 at the bottom one.
    switch (kind) {
    case kTop: return Shear{0, ratio(double(p1.x) - p0.x, double(p0.y) - frame.bottom)};
    case kRight: return Shear{2, ratio(double(p1.y) - p0.y, double(p0.x) - frame.left)};
    case kBottom: return Shear{3, ratio(double(p1.x) - p0.x, double(p0.y) - frame.top)};
    case kLeft: return Shear{1, ratio(double(p1.y) - p0.y, double(p0.x) - frame.right)};
    default: return std::nullopt;
    }
}

int RotationDelta(const CPoint& from, const CPoint& centre, const CPoint& to, int startRotation, bool steps)
{
    int delta = O2DGeometry::CalcAngle(from, centre, to);
    if (!steps)
        return delta;
    // Rounds the final angle, not the delta, to the nearest step. Start 1000 and delta 2300 give
    // (2300 + 1000 + 750) / 1500 = 2, so the result is 3000 - 1000 = 2000.
    const std::int64_t q = (static_cast<std::int64_t>(delta) + startRotation + kRotationStep / 2) / kRotationStep;
    return OCAngle::Normalise(q * kRotationStep - startRotation);
}

} // namespace HandleGeometry
