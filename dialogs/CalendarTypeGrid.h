#pragma once
// The grid of calendar designs the insert dialog offers: "6 Row Calendars" then "5 Row Calendars", each with the
// ten designs as preview pictures read from the install folder ("Calendars/Previews/<design + 1>.<rows>.<size
// index>.png"). A picture that cannot be read leaves its cell empty; the cell still stands for its design.
#include "platform/ui/GridCategoryCtrl.h"

class CalendarTypeCell : public OrvexUiGdi::CBitmapCell {
public:
    CalendarTypeCell(int calendarType, int sizeIndex, int rowCount);

    int GetCalendarType() const { return m_calendarType; }
    int GetRowCount() const { return m_rowCount; }

    // The preview file of a design, row count and size index in the install folder.
    static QString PreviewPath(int calendarType, int rowCount, int sizeIndex);

private:
    int m_calendarType;
    int m_rowCount;
};

class CalendarTypeGrid : public OrvexUiGdi::CGridCategoryCtrl {
public:
    using OrvexUiGdi::CGridCategoryCtrl::CGridCategoryCtrl;
    // Empties the grid and fills both categories with cells of 2^sizeIndex + 14 pixels.
    void Fill(int sizeIndex);
};
