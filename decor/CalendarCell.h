#pragma once
// The content of one calendar day cell (its picture, text and text alignment) and, in Calendar::Cell, the
// place and date a layout gives it.
#include "decor/CalendarOptions.h"
#include "platform/gdi/Bitmap.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <QString>

class IClassProperty;

namespace Calendar {

class CellData {
public:
    CPtr<CBitmap> Picture;            // shared with copies of the cell, never copied
    qint32 HorizontalAlignment = 0;   // 0 left, 1 centre, 2 right
    QString Text;
    qint32 VerticalAlignment = 0;     // 0 top, 1 centre, 2 bottom

    void GetProperties(IClassProperty* node) const;
    // A "Bitmap" node that holds no picture keeps the picture there is.
    void SetProperties(IClassProperty* node);
    bool IsEmpty() const { return !Picture && Text.isEmpty(); }
};

class Cell : public CellData {
public:
    CRect Rect;
    CalendarDate Date;
    qint32 SpecialKind = 0;   // 0 a day; 1 and 2 show the previous and the next month small
};

} // namespace Calendar
