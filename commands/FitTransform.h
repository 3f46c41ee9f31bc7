#pragma once
// The transform that puts content made for one rectangle onto another: the source centre onto the destination
// centre, then one uniform scale about the destination centre.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Rect.h"

// cover: the larger of the two axis factors, so the source covers the destination; otherwise the smaller, so
// it fits inside. A source or destination without width or height gives the identity.
O2DLtGeneral FitRectTransform(const CRect& source, const CRect& destination, bool cover);
