#pragma once
// What the slice and hotspot tools share: the spread's web layer shows while one of them is current, and their
// new objects go into it as one undo step.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Cursor.h"

class CBaseDo;
class CVantilView;

namespace WebToolLayer {

// The web tools' cursors, each shown as a cross.
inline constexpr HCURSOR kHotspotRectangleCursor = 451;
inline constexpr HCURSOR kHotspotCircleCursor = 452;
inline constexpr HCURSOR kHotspotPolygonCursor = 453;
inline constexpr HCURSOR kImageSliceCursor = 454;
// The cursor of one of the web tools, its shape registered on first use.
HCURSOR Cursor(HCURSOR id);

// Shows the current spread's web layer, making it when missing.
void Show(CVantilView& view);
// Unless "View Web Layer" is on: empties the selection and hides the web layer of the spread (the current one
// for -1).
void HideUnlessKept(CVantilView& view, int spreadIndex = -1);
// Inserts object into the web layer of the spread as one undo step named by the string; adjust maps it onto the
// view's projection plane and takes the view's rotation off it. False when nothing was inserted.
bool Insert(CVantilView& view, int spreadIndex, const CPtr<CBaseDo>& object, unsigned textId, bool adjust);

} // namespace WebToolLayer
