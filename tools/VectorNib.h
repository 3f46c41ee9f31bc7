#pragma once
// The nib of the brushing tools: its print at a point and the band that joins two prints, as polygons in
// client pixels. A round nib is a disc; a square and a diamond keep their corners, and their bands run through
// the corners or tips that lie across the direction of motion, so that a stroke is as wide as the nib seen
// from the side it moves to.
#include "platform/geom/O2DDblPoint.h"

#include <vector>

enum class NibShape { Round = 0, Square = 1, Diamond = 2 };

// The nib's outline at centre with half size half (a round nib: a polygon close to the circle).
std::vector<O2DDblPoint> NibPrint(NibShape shape, const O2DDblPoint& centre, double half);
// The band from the print at from (half size fromHalf) to the print at to (half size toHalf); empty when the
// two coincide.
std::vector<O2DDblPoint> NibBand(NibShape shape, const O2DDblPoint& from, double fromHalf, const O2DDblPoint& to,
                                 double toHalf);
