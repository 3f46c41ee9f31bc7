/*
 * Fills a grid with previews of the calendar designs, in one category for six-row and one for
 * five-row calendars. Each cell loads its own picture from the install folder, by a file name made
 * from design, row count and size.
 */
#include "dialogs/CalendarTypeGrid.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCResString.h"

#include <QDir>
#include <QImage>

#include <memory>

namespace {

constexpr unsigned kSixRowTitle = 1416;    // "6 Row Calendars"
constexpr unsigned kFiveRowTitle = 1417;   // "5 Row Calendars"
constexpr int kCalendarDesignCount = 10;

} // namespace

CalendarTypeCell::CalendarTypeCell(int calendarType, int sizeIndex, int rowCount)
    : CBitmapCell(QString(), false, false), m_calendarType(calendarType), m_rowCount(rowCount)
{
    const QImage preview(PreviewPath(calendarType, rowCount, sizeIndex));
    // A missing or unreadable file leaves the cell without a bitmap, but it still stands for its
    // type.
    if (!preview.isNull())
        SetBitmap(preview);
}

QString CalendarTypeCell::PreviewPath(int calendarType, int rowCount, int sizeIndex)
{
    const OCAppRegistry* registry = OCAppRegistry::Instance();
    const QString folder = registry ? registry->GetInstallFolder() : QString();
    // Types count from 0 and file names from 1: type 0 with 6 rows at size index 5 is "1.6.5.png".
    return QDir(folder).filePath(
        QStringLiteral("Calendars/Previews/%1.%2.%3.png").arg(calendarType + 1).arg(rowCount).arg(sizeIndex));
}

void CalendarTypeGrid::Fill(int sizeIndex)
{
    // The old cells go first, so that Fill can be called again for another size.
    Clear();
    // The size index is a power of two, plus 14 pixels: 5 gives 32 + 14 = 46. It must not be
    // negative, or the shift is undefined.
    const int side = (1 << sizeIndex) + 14;
    for (const auto& [title, rows] : {std::pair{kSixRowTitle, 6}, std::pair{kFiveRowTitle, 5}}) {
        OrvexUiGdi::CGridCategoryInfo* category = AddCategory(std::make_unique<OrvexUiGdi::CGridCategoryInfo>(LoadResString(title)));
        if (!category)
            continue;
        category->SetCellStyle(4);
        category->SetCellWidth(side);
        category->SetCellHeight(side);
        for (int type = 0; type < kCalendarDesignCount; ++type)
            AddCell(std::make_unique<CalendarTypeCell>(type, sizeIndex, rows), category);
    }
    // Done once, after both categories have their cells.
    RecalcScrollbar();
}
