#pragma once
// Resource cursors with a picture of their own, drawn by the program rather than taken from the system's set.
#include "platform/ui/Cursor.h"

class QImage;
class QPoint;

// Gives a resource cursor its picture and the pixel that points (UI thread); it then shows in place of any
// registered shape.
void RegisterCursorImage(UINT resourceId, const QImage& image, const QPoint& hotSpot);
