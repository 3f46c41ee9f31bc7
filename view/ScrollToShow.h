#pragma once
// Scrolling a window onto an area of the paper while a second window covers part of it, as the dialogs that
// find text do over the view. All rectangles are in one space (the view's paper space); a scroll by d moves
// the shown rectangle by d.
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

// Whether area lies wholly inside shown and does not meet keepClear (an empty keepClear covers nothing).
bool IsAreaShownClear(const CRect& shown, const CRect& keepClear, const CRect& area);

// The scroll that makes area show inside shown, clear of keepClear and at least margin in from the edges it
// is brought to (less where there is no room for the margin); (0, 0) when it shows clear already. Of the free
// bands of shown beside keepClear, the one that needs the shortest scroll wins; when none has room for area,
// area is brought inside shown alone. An area larger than its band shows from its top-left corner.
CSize ScrollToShowArea(const CRect& shown, const CRect& keepClear, const CRect& area, int margin);
