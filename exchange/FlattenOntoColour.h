#pragma once
// Flattening a bitmap onto a solid colour: partly transparent pixels are composited over the colour, fully
// transparent ones become the colour (with replace set), and the result is opaque.
#include "platform/win/Rect.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <optional>

namespace Kernel {
class CBaseBitmap;
}

struct FlattenOntoColour {
    COLORREF colour = 0xFFFFFF;
    // Fully transparent pixels (and every pixel of a layout without alpha) become the colour.
    bool replace = false;
    // Set by the operation: fully transparent pixels were left as they were.
    bool leftOver = false;
    // Told (row, rows) after each row when set.
    std::function<void(int, int)> progress;
    // The part to work on; none: the whole bitmap. Top and bottom both <= 0 count rows upwards.
    std::optional<CRect> rect;
};

// Runs the flatten on the bitmap's layout; false (nothing changed) for a bitmap without a pixel layout.
// wide: 16-bit channels are blended at full depth, else through their high bytes. The iterator flag is kept
// for callers and has no effect.
bool FlattenBitmapOntoColour(Kernel::CBaseBitmap& bitmap, FlattenOntoColour& flatten, bool wide, bool iteratorFlag);
