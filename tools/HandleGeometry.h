#pragma once
// HandleGeometry: the arithmetic of the selection handles and of the drags that start on them, free of any view
// or document. Rectangles and points are in whatever space the caller works in (frame space for the select
// tool); lengths given "in units" are already converted from screen pixels by the caller.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <optional>
#include <vector>

namespace HandleGeometry {

// Handle kinds on a frame: the corners and edge centres clockwise from the left-top, then the rotation centre.
enum HandleKind : unsigned {
    kNoHandle = 0,
    kLeftTop = 1,
    kTop = 2,
    kRightTop = 3,
    kRight = 4,
    kRightBottom = 5,
    kBottom = 6,
    kLeftBottom = 7,
    kLeft = 8,
    kRotationCentre = 9,
};

// Which handles a frame gets.
enum HandleSet : unsigned {
    kCorners = 0x1,
    kLeftRightCentres = 0x2,
    kTopBottomCentres = 0x4,
    kAllHandles = 0x7,
};

// Two parallel lists: handle points and their kinds.
struct HandleList {
    std::vector<CPoint> points;
    std::vector<unsigned> kinds;

    bool IsEmpty() const { return points.empty(); }
    // The point of the first handle of that kind; none when the list has no such handle.
    std::optional<CPoint> Find(unsigned kind) const;
};

// ---- Placing handles ----
// The handles of `set` on rect: the rectangle is first widened to span at least 2d about its centre (so a tiny
// object's handles never overlap), then, with grow, pushed out by d / 2 on every side. Order: corners
// (1, 3, 5, 7), then right and left centres (4, 8), then top and bottom centres (2, 6).
HandleList AddHandlesOnRect(CRect rect, unsigned set, bool grow, int d);
// The handle set a selection frame allows: all eight, only the corners for a 3D-rotated object, only the top
// and bottom centres for a frame at most one unit wide, only the left and right ones for one under two units
// high.
unsigned HandleSetForFrame(const CRect& frame, bool has3dRotated);
// The shear handles a frame allows: top and bottom centres when it is more than one unit high, left and right
// centres when it is at least two units wide.
unsigned ShearHandleSet(const CRect& frame);
// Whether the frame is big enough to offer its rotation-centre handle: it must be wider or higher than three
// handle sizes (in units).
bool FrameShowsRotationCentre(const CRect& frame, int handleSizeUnits);

// ---- Labels ----
// The margin, in pixels, that a size label needs around a rectangle for the "Feedback Size" preference f.
int DragLabelMarginPixels(int feedbackSize);
// Whether a corner transform turned by this angle (hundredths) puts the height label on the left: true in
// (0, 90] and (180, 270] degrees.
bool IsDiagonalQuadrant(int angle);

// ---- Handles of a frame ----
// The direction a frame handle faces (hundredths of a degree, anticlockwise from the right); none for a kind that
// is no frame handle.
std::optional<int> HandleAngle(unsigned kind);
// The dragged handle's point on the frame (edge centres at the integer halves).
CPoint HandlePoint(unsigned kind, const CRect& frame);
// The cell of the 3 x 3 grid (row by row, centre left out) a frame handle occupies; 8 for anything else.
int AnchorCell(unsigned kind);
// The corner that stays while the dragged corner keeps the frame's proportions.
CPoint AspectAnchor(unsigned kind, const CRect& frame);
// rect with the sides that the handle moves set to point's coordinates.
CRect MoveHandleSides(CRect rect, unsigned kind, const CPoint& point);

// ---- Drags ----
// The scale that maps the old frame onto the new one. aboutCentre: the opposite side moves as far as the dragged
// one (factors 2s - 1 about the old frame's centre); the dragged side stays under the mouse even when it has been
// pulled past the fixed one, and the other axis keeps its own factor.
O2DLtGeneral ScaleBetween(const CRect& newRect, const CRect& oldRect, bool aboutCentre);

// A shear drag: the command's shear mode (which edge stays) and the factor.
struct Shear {
    int mode = 0;
    double factor = 0.0;
};
// The shear that moves the press point p0 to p1 on the frame, for the edge-centre handle kinds 2, 4, 6, 8;
// none for other kinds. While the press point lies on the fixed edge the factor stays 0.
std::optional<Shear> ShearBetween(unsigned kind, const CRect& frame, const CPoint& p0, const CPoint& p1);
// The angle (hundredths) swept from `from` to `to` about centre; with steps, the delta is adjusted so that
// startRotation + delta is a multiple of 15 degrees.
int RotationDelta(const CPoint& from, const CPoint& centre, const CPoint& to, int startRotation, bool steps);

} // namespace HandleGeometry
