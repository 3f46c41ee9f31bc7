/*
 * Turns a calendar's month options into a grid of dated cells, finds cells by point or date, and
 * supplies shared drawing steps. Rendering runs PrepareCells, which sizes the array, gets dates
 * row by row from BuildDayList and lets AssignCells spread them over the column-major cells. That
 * pass leaves text and pictures alone, so they hold their position when the month changes. Hit
 * tests use the rectangles of the last layout, so a point finds nothing before one has run. Hover
 * and drop target are remembered as dates and matched against the cells again when drawn.
 */
#include "decor/CalendarDrawObjectImplementation.h"

#include "decor/CalendarDrawObject.h"
#include "platform/common/OCMonthDay.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"

#include <algorithm>

namespace {

// COLORREF holds blue in its high byte, then green, then red: this is pure blue, and the drop
// colour is a light red.
constexpr COLORREF kCalendarHoverColour = 0xFF0000;
constexpr COLORREF kCalendarDropColour = 0x6F6FFE;
// SetHoverCell grows its redraw rectangle by this much. It has to cover the 1000-wide pen of
// DrawCellHighlights, or parts of an old outline could stay on screen.
constexpr int kCalendarHoverGrowth = 1000;

// The largest rectangle of size's proportion inside rect (cover false), or the smallest that covers it.
CRect CalendarKeepAspect(const CRect& rect, const CSize& size, bool cover)
{
    if (rect.IsRectEmpty() || size.cx <= 0 || size.cy <= 0)
        return rect;
    const double sx = double(rect.Width()) / size.cx;
    const double sy = double(rect.Height()) / size.cy;
    // For a 300 by 200 rect and a 100 by 100 size the factors are 3 and 2: fitting takes 2 and
    // gives 200 by 200, covering takes 3 and gives 300 by 300.
    const double scale = cover ? std::max(sx, sy) : std::min(sx, sy);
    const LONG w = LONG(size.cx * scale + 0.5);
    const LONG h = LONG(size.cy * scale + 0.5);
    const CPoint centre = rect.CenterPoint();
    return CRect(centre.x - w / 2, centre.y - h / 2, centre.x - w / 2 + w, centre.y - h / 2 + h);
}

CalendarDate CalendarDateOf(const OCMonthDay& month, int day)
{
    return CalendarDate{month.GetNthDay(day), quint8(day), month.GetMonth(), quint16(month.GetYear())};
}

O2DArrayPoint CalendarPlacedCorners(const CRect& r, const O2DLtGeneral& transform)
{
    // The corners run round the rectangle in order, so they still form its outline after a
    // rotation, which a CRect could not express.
    O2DArrayPoint corners{CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom),
                          CPoint(r.left, r.bottom)};
    transform.ApplyTo(corners);
    return corners;
}

} // namespace

CalendarDrawObjectImplementation::CalendarDrawObjectImplementation(CalendarDrawObject* owner) : m_owner(owner) {}

CalendarDrawObjectImplementation::~CalendarDrawObjectImplementation() = default;

// ---- Persistence ----

bool CalendarDrawObjectImplementation::GetProperties(IClassProperty* node) const
{
    if (!node)
        return false;
    IClassProperty* cells = node->PutChild("Cells");
    // Empty cells are written too, because an item's place in the list is what ties it to its cell
    // on reading.
    for (const Calendar::Cell& cell : m_cells)
        cell.GetProperties(cells->PutChild(IClassProperty::ITEM_TAG));
    return true;
}

bool CalendarDrawObjectImplementation::SetProperties(IClassProperty* node)
{
    const IClassProperty* cells = node ? node->GetChild("Cells") : nullptr;
    if (!cells)
        return false;
    std::vector<IClassProperty*> items;
    cells->GetItems(IClassProperty::ITEM_TAG, items);
    // The array gets its full size before reading, so that the next PrepareCells finds a matching
    // count and keeps the content. RowCount must therefore be set before this call.
    if (m_cells.size() != size_t(RowCount) * 7)
        m_cells.assign(size_t(RowCount) * 7, Calendar::Cell());
    const size_t count = std::min(items.size(), m_cells.size());
    for (size_t i = 0; i < count; ++i)
        m_cells[i].SetProperties(items[i]);
    return true;
}

// ---- Geometry ----

CRect CalendarDrawObjectImplementation::GetContentRect() const
{
    return CalendarKeepAspect(Area, CSize(kPageWidth, kPageHeight), false);
}

// Kind 0 is an ordinary day cell; GetDropTargetDayCell refuses other kinds and DrawCellHighlights
// can skip them.
int CalendarDrawObjectImplementation::GetSpecialCellKind(int, int) const { return 0; }

void CalendarDrawObjectImplementation::Render(OrvexGDI::IRenderTarget&) { PrepareCells(); }

// ---- Grid rules ----

std::vector<Kernel::Day::Value> CalendarDrawObjectImplementation::GetWeekOrder() const
{
    std::vector<Kernel::Day::Value> order(7);
    // FirstDayOfWeek 6 gives 6, 0, 1, 2, 3, 4, 5. It must not be negative, since % would then
    // yield negative weekdays.
    for (int j = 0; j < 7; ++j)
        order[size_t(j)] = (Options.FirstDayOfWeek + j) % 7;
    return order;
}

int CalendarDrawObjectImplementation::GetLeadingDayCount(Kernel::Day::Value firstWeekday, int rowCount) const
{
    const std::vector<Kernel::Day::Value> order = GetWeekOrder();
    const int column = int(std::find(order.begin(), order.end(), firstWeekday) - order.begin());
    // In 6 rows a month that starts in the first column is pushed down a full week, so column 0
    // gives 7 leading days; in 5 rows it gives 0.
    return rowCount == 6 && column == 0 ? 7 : column;
}

std::vector<CalendarDate> CalendarDrawObjectImplementation::BuildDayList(Kernel::Month::Value month, int year,
                                                                         int rowCount) const
{
    std::vector<CalendarDate> list;
    if (rowCount != 5 && rowCount != 6)
        return list;
    const size_t total = size_t(7 * rowCount);
    list.reserve(total);
    Kernel::Month::Value previousMonth = 0, nextMonth = 0;
    int previousYear = 0, nextYear = 0;
    Kernel::Month::GetPrevious(month, year, previousMonth, previousYear);
    Kernel::Month::GetNext(month, year, nextMonth, nextYear);
    const OCMonthDay previous = OCMonthDay::Create(previousYear, previousMonth);
    const OCMonthDay current = OCMonthDay::Create(year, month);
    const OCMonthDay next = OCMonthDay::Create(nextYear, nextMonth);

    const int leading = GetLeadingDayCount(current.GetFirstWeekday(), rowCount);
    // With 30 days in the previous month and 3 leading days this adds 28, 29 and 30; with none
    // leading it starts past the last day and adds nothing.
    for (int day = previous.GetDayCount() - leading + 1; day <= previous.GetDayCount(); ++day)
        list.push_back(CalendarDateOf(previous, day));
    // Six rows hold any month, since at most 7 + 31 = 38 of 42 places are used. Five rows can run
    // out: with 6 leading days the 35 places end at day 29, and days 30 and 31 then overwrite the
    // first two, which held days of the previous month.
    int day = 1;
    for (; day <= current.GetDayCount() && list.size() < total; ++day)
        list.push_back(CalendarDateOf(current, day));
    // A 5-row grid that cannot hold the month shows its last days in the first cells.
    for (size_t front = 0; day <= current.GetDayCount() && front < list.size(); ++day, ++front)
        list[front] = CalendarDateOf(current, day);
    for (int nextDay = 1; list.size() < total; ++nextDay)
        list.push_back(CalendarDateOf(next, nextDay));
    return list;
}

QString CalendarDrawObjectImplementation::GetMonthName() const { return Kernel::Month::GetText(Options.Month, false); }

// ---- Cells ----

void CalendarDrawObjectImplementation::PrepareCells()
{
    const size_t count = size_t(quint8(RowCount * 7));
    // A new row count replaces the cells with empty ones, text and pictures included. With an
    // unchanged count the content survives, as the layout overwrites just rectangle, date and
    // special kind.
    if (m_cells.size() != count)
        m_cells.assign(count, Calendar::Cell());
    LayoutCells();
}

void CalendarDrawObjectImplementation::LayoutCells()
{
    AssignCells(m_cells, RowCount, GetGridRect(), BuildDayList(Options.Month, Options.Year, RowCount));
}

void CalendarDrawObjectImplementation::AssignCells(std::vector<Calendar::Cell>& cells, int rowCount,
                                                   const CRect& grid,
                                                   const std::vector<CalendarDate>& dayList) const
{
    if (cells.empty() || rowCount <= 0)
        return;
    // Whole-number division can leave a strip at the right and bottom: a 1000-wide grid gets
    // columns of 142, and 6 units stay unused.
    const LONG w = grid.Width() / 7;
    const LONG h = grid.Height() / rowCount;
    size_t next = 0;
    // Rows form the outer loop because dayList runs row by row while the index is column-major:
    // with 6 rows, column 2 of row 1 (from zero) is cell 13 and takes date 9.
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < 7; ++c) {
            const size_t index = size_t(rowCount * c + r);
            if (index >= cells.size())
                continue;
            Calendar::Cell& cell = cells[index];
            cell.Rect = CRect(grid.left + w * c, grid.top + h * r, grid.left + w * c + w, grid.top + h * r + h);
            // Special cells use up a date as well, so the days after them stay under their
            // weekday. An exhausted or empty list leaves default dates.
            cell.Date = next < dayList.size() ? dayList[next++] : CalendarDate();
            cell.SpecialKind = GetSpecialCellKind(c, r);
        }
    }
}

// Cells are matched by index, so both objects need the same RowCount: index 7 is column 1, row 1
// in 6 rows but row 2 in 5. A different size would also make the next PrepareCells discard the
// copied content.
void CalendarDrawObjectImplementation::CopyCellContentFrom(const CalendarDrawObjectImplementation& source)
{
    m_cells.resize(source.m_cells.size());
    for (size_t i = 0; i < m_cells.size(); ++i)
        static_cast<Calendar::CellData&>(m_cells[i]) = source.m_cells[i];
}

// The pointer leads into m_cells and becomes invalid when that array is resized or reassigned.
Calendar::Cell* CalendarDrawObjectImplementation::FindCellAt(const CPoint& point)
{
    const O2DLtGeneral& transform = m_owner->GetLocalTransform();
    for (Calendar::Cell& cell : m_cells) {
        if (!cell.Rect.IsRectEmpty() && CalendarPlacedCorners(cell.Rect, transform).IsPointInside(point))
            return &cell;
    }
    return nullptr;
}

Calendar::Cell* CalendarDrawObjectImplementation::FindCellByDate(const CalendarDate& date)
{
    const auto found = std::find_if(m_cells.begin(), m_cells.end(),
                                    [&](const Calendar::Cell& cell) { return cell.Date == date; });
    return found == m_cells.end() ? nullptr : &*found;
}

// ---- Hover and drop target ----

CRect CalendarDrawObjectImplementation::SetHoverCell(const CPoint& point)
{
    const Calendar::Cell* cell = FindCellAt(point);
    m_hoverDate = cell ? std::optional<CalendarDate>(cell->Date) : std::nullopt;
    CRect result = cell ? cell->Rect : CRect();
    // Entering A from nowhere returns A, moving from A to B returns the union of both, leaving A
    // returns A, and staying in A returns an empty rectangle. m_hoverRect must still hold the old
    // cell here, so it is updated afterwards.
    if (m_hoverRect) {
        if (*m_hoverRect == result)
            result = CRect();
        else
            result = UnionOf(result, *m_hoverRect, UnionSkips::Null);
    }
    m_hoverRect = cell ? std::optional<CRect>(cell->Rect) : std::nullopt;
    // An empty result is not grown, because that would turn it into a small rectangle to redraw.
    if (!result.IsRectEmpty())
        result.InflateRect(kCalendarHoverGrowth, kCalendarHoverGrowth);
    return result;
}

void CalendarDrawObjectImplementation::SetDropTarget(const CPoint& point, CPtr<CBitmap> picture)
{
    const Calendar::Cell* cell = FindCellAt(point);
    m_dropTargetDate = cell ? std::optional<CalendarDate>(cell->Date) : std::nullopt;
    m_dropPicture = cell ? std::move(picture) : CPtr<CBitmap>();
}

bool CalendarDrawObjectImplementation::IsDropTargetDayCell() const
{
    return const_cast<CalendarDrawObjectImplementation*>(this)->GetDropTargetDayCell() != nullptr;
}

Calendar::Cell* CalendarDrawObjectImplementation::GetDropTargetDayCell()
{
    if (!m_dropTargetDate)
        return nullptr;
    // Looking the date up afresh lets the target follow its date when the grid is laid out anew;
    // once that date is no longer shown the result is null.
    Calendar::Cell* cell = FindCellByDate(*m_dropTargetDate);
    return cell && cell->SpecialKind == 0 ? cell : nullptr;
}

void CalendarDrawObjectImplementation::ClearDropTarget()
{
    m_dropTargetDate.reset();
    m_dropPicture = nullptr;
}

// ---- Drawing steps ----

CPtr<OrvexGDI::CGDIFont> CalendarDrawObjectImplementation::CreateFont(int size, bool bold) const
{
    // The lock also covers the lookup, since operator[] inserts an empty entry for a new key. The
    // caller gets its own CPtr, so the font stays usable after the lock is released.
    const std::lock_guard lock(m_fontLock);
    CPtr<OrvexGDI::CGDIFont>& font = m_fonts[{size, bold}];
    // FaceName is not part of the key, so it has to be settled before the first font is requested;
    // sizes already made keep the old face.
    if (!font)
        font = OrvexGDI::CGDIFont::CreatePointFont(-size, FaceName, bold ? 700 : 400);
    return font;
}

void CalendarDrawObjectImplementation::DrawTextAt(const QString& text, const CPoint& point,
                                                  OrvexGDI::IRenderTarget& target, const OrvexGDI::CGDIFont& font,
                                                  COLORREF colour, int alignment)
{
    const OrvexGDI::CGDIBrush brush(colour, 255);
    target.DrawTextPos(point, text, nullptr, &brush, nullptr, &font, nullptr, alignment);
}

void CalendarDrawObjectImplementation::DrawTextInBox(const QString& text, const CRect& rect,
                                                     OrvexGDI::IRenderTarget& target, const OrvexGDI::CGDIFont& font,
                                                     COLORREF colour, int alignment)
{
    const OrvexGDI::CGDIBrush brush(colour, 255);
    target.DrawTextBBox(rect, text, &brush, nullptr, &font, alignment);
}

void CalendarDrawObjectImplementation::DrawMiniMonth(Kernel::Month::Value month, int year,
                                                     OrvexGDI::IRenderTarget& target, const CRect& rect,
                                                     COLORREF colour) const
{
    const LONG h = rect.Height();
    const LONG w = rect.Width();
    if (h <= 0 || w <= 0)
        return;
    const CPtr<OrvexGDI::CGDIFont> font = CreateFont(std::max<LONG>(1, h / 10), false);
    constexpr int kCentreTop = 520;
    const QString title = QStringLiteral("%1 %2").arg(Kernel::Month::GetText(month, false)).arg(year);
    // The height is split into sevenths: the title sits in band 0, the weekday initials in band 1
    // and the weeks in bands 2 to 6. In a rect 700 high their tops are 17, 100 and 200 to 600.
    DrawTextAt(title, CPoint((rect.left + rect.right) / 2, rect.top + h / 40), target, *font, colour, kCentreTop);
    const std::vector<Kernel::Day::Value> order = GetWeekOrder();
    for (int j = 0; j < 7; ++j) {
        const QString initial = Kernel::Day::GetText(order[size_t(j)], false).left(1);
        DrawTextAt(initial, CPoint(rect.left + (w / 7) * j + w / 14, rect.top + h / 7), target, *font, colour,
                   kCentreTop);
    }
    // Five rows are enough for any month, because overflowing days go into the first row. These
    // dates are row-major, unlike the cells.
    const std::vector<CalendarDate> days = BuildDayList(month, year, 5);
    for (int j = 0; j < 5; ++j) {
        for (int k = 0; k < 7; ++k) {
            const CalendarDate& date = days[size_t(7 * j + k)];
            if (date.Month != month || date.Year != year)
                continue;
            DrawTextAt(QString::number(date.Day),
                       CPoint(rect.left + k * (w / 7) + w / 14, rect.top + (j + 2) * (h / 7)), target, *font, colour,
                       kCentreTop);
        }
    }
}

void CalendarDrawObjectImplementation::DrawPreviousMonth(OrvexGDI::IRenderTarget& target, const CRect& rect,
                                                         COLORREF colour) const
{
    Kernel::Month::Value month = 0;
    int year = 0;
    Kernel::Month::GetPrevious(Options.Month, Options.Year, month, year);
    DrawMiniMonth(month, year, target, rect, colour);
}

void CalendarDrawObjectImplementation::DrawNextMonth(OrvexGDI::IRenderTarget& target, const CRect& rect,
                                                     COLORREF colour) const
{
    Kernel::Month::Value month = 0;
    int year = 0;
    Kernel::Month::GetNext(Options.Month, Options.Year, month, year);
    DrawMiniMonth(month, year, target, rect, colour);
}

void CalendarDrawObjectImplementation::DrawCellHighlights(OrvexGDI::IRenderTarget& target, bool skipSpecial) const
{
    if (!m_hoverDate && !m_dropTargetDate)
        return;
    const OrvexGDI::CGDIPen hoverPen(kCalendarHoverColour, 255, 1000.0);
    const OrvexGDI::CGDIBrush dropBrush(kCalendarDropColour, 255);
    for (const Calendar::Cell& cell : m_cells) {
        if (skipSpecial && cell.SpecialKind != 0)
            continue;
        // Where a cell is both hovered and the drop target, the fill goes over the outline drawn
        // here.
        if (m_hoverDate && *m_hoverDate == cell.Date)
            target.DrawRectangle(cell.Rect, nullptr, &hoverPen);
        if (m_dropTargetDate && *m_dropTargetDate == cell.Date)
            target.DrawRectangle(cell.Rect, &dropBrush, nullptr);
    }
}

void CalendarDrawObjectImplementation::DrawCellPicture(OrvexGDI::IRenderTarget& target, const Calendar::Cell& cell)
{
    if (!cell.Picture)
        return;
    O2DPolyCurve outline;
    outline.AddRect(cell.Rect);
    O2DPolyPolyCurve clip;
    clip.Add(outline);
    // A covering picture can overhang the cell: a square one in a 300 by 200 cell becomes 300 by
    // 300, and 50 units are cut at top and bottom. The pop below has to match this push, or later
    // drawing would stay clipped to the cell.
    target.PushClipArea(clip, OrvexGDI::RenderTargetClipAreaOptions());
    const CSize size(cell.Picture->GetWidth(), cell.Picture->GetHeight());
    target.DrawBitmap(cell.Picture.get(), CalendarKeepAspect(cell.Rect, size, true), nullptr, nullptr, 2);
    target.PopClipArea();
}

void CalendarDrawObjectImplementation::DrawCellText(OrvexGDI::IRenderTarget& target, const Calendar::Cell& cell,
                                                    const CRect& box, int size, COLORREF colour) const
{
    if (cell.Text.isEmpty())
        return;
    // Alignment values other than 1 and 2 fall back to 16 and 8, so an unexpected stored value
    // still yields one horizontal and one vertical bit.
    const int horizontal = cell.HorizontalAlignment == 1 ? 512 : cell.HorizontalAlignment == 2 ? 64 : 16;
    const int vertical = cell.VerticalAlignment == 1 ? 4 : cell.VerticalAlignment == 2 ? 2 : 8;
    const CPtr<OrvexGDI::CGDIFont> font = CreateFont(size, false);
    DrawTextInBox(cell.Text, box, target, *font, colour, horizontal | 0x500 | vertical);
}
