#pragma once
// What the calendar tests share: a calendar laid out on a page-sized area, a property tree to save into, and a
// small solid picture.
#include "decor/CalendarDrawObject.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"

#include <QColor>
#include <QImage>

namespace calendar_test {

// A calendar of the design, rows and month whose content rectangle is exactly the design page.
inline CPtr<CalendarDrawObject> MakeCalendar(int type, int rows, int month, int year, int firstDay = 0)
{
    CPtr<CalendarDrawObject> calendar = MakePtr<CalendarDrawObject>();
    calendar->Area = CRect(0, 0, CalendarDrawObjectImplementation::kPageWidth,
                           CalendarDrawObjectImplementation::kPageHeight);
    calendar->CalendarType = type;
    calendar->Options.FirstDayOfWeek = firstDay;
    calendar->Options.Month = month;
    calendar->Options.Year = quint16(year);
    calendar->RowCount = quint8(rows);
    calendar->RebuildDesign();
    calendar->LayoutCells();
    return calendar;
}

inline CPtr<CBitmap> SolidPicture(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return CPtr<CBitmap>(CLtBitmap::FromImage(image));
}

// A session fork to save into and read back from.
struct CalendarTree {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("document", true);
};

} // namespace calendar_test
