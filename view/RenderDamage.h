#pragma once
// Damage in the view's spaces: a rectangle of a spread becomes the view-space rectangle the schedule queues.
#include "platform/win/Rect.h"

#include <QRect>

class O2DLtGeneral;

// The spread rectangle mapped to client pixels (its corners' bounding box), grown by one pixel on every side
// for antialiasing, clipped to the client area and mapped back to view space. Empty when nothing of it shows.
// The arithmetic is in doubles and the result is clamped, so a far-off spread at any zoom cannot overflow.
QRect MapSpreadDamageToView(const CRect& spreadRect, const O2DLtGeneral& spreadToClient,
                            const O2DLtGeneral& clientToView, const CRect& clientRect);
