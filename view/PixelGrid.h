#pragma once
// The pixel grid of the export preview: when one pixel of the previewed picture covers more than 8 device
// pixels, lines along the picture's pixel boundaries are drawn over the pages, so that the user sees the pixels
// the export will make.
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <vector>

// Whether the grid shows: the pages' width on the device (any sign), in whole pixels, divided by the picture's
// width in pixels with integer division, exceeds 8. False for a picture without width.
bool IsPixelGridShown(double pagesWidthOnDevice, int pictureWidth);

struct PixelGridLine {
    POINT from;
    POINT to;
};

// The lines, in the pages' units, along the pixel boundaries of a picture of size pixels laid over pages (its
// outer edges included), cut to what lies within visible. None for an empty picture or pages.
std::vector<PixelGridLine> PixelGridLines(const CRect& pages, const CSize& size, const CRect& visible);
