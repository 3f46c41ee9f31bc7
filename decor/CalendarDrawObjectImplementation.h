#pragma once
// CalendarDrawObjectImplementation: the base of the ten calendar designs. One belongs to each calendar: it keeps
// the day cells (column-major: the cell of column c and row r is Cells[RowCount * c + r]), lays them out over its
// grid at every render, saves and reads their content, finds them by point or date, keeps the hover and
// drop-target cells, and draws. A design adds its typeface, grid rectangle, special-cell rule and drawing steps.
// Cells are positions: a picture or text stays in its grid position when the month changes.
#include "decor/CalendarCell.h"
#include "decor/CalendarOptions.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <QString>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

class CalendarDrawObject;
class IClassProperty;

namespace OrvexGDI {
class CGDIBrush;
class CGDIFont;
class IRenderTarget;
}

class CalendarDrawObjectImplementation {
public:
    // The page proportion every design fits into its area (a landscape page of 210 by 148.5 mm).
    static constexpr int kPageWidth = 595275;
    static constexpr int kPageHeight = 420944;

    explicit CalendarDrawObjectImplementation(CalendarDrawObject* owner);
    virtual ~CalendarDrawObjectImplementation();
    CalendarDrawObjectImplementation(const CalendarDrawObjectImplementation&) = delete;
    CalendarDrawObjectImplementation& operator=(const CalendarDrawObjectImplementation&) = delete;

    // ---- Persistence: the "Cells" node, one item per cell in storage order ----
    bool GetProperties(IClassProperty* node) const;
    // False without a "Cells" child. Items go to the cells in order; extra items are ignored.
    bool SetProperties(IClassProperty* node);

    // ---- Drawing ----
    // Prepares the cells; each design then draws its steps.
    virtual void Render(OrvexGDI::IRenderTarget& target);
    // Area fitted to the design page.
    CRect GetContentRect() const;
    virtual CRect GetGridRect() const = 0;
    virtual int GetSpecialCellKind(int column, int row) const;

    // ---- Values the calendar pushes ----
    CRect Area;
    CalendarOptions Options;
    quint8 RowCount = 6;

    // ---- Grid rules ----
    // The weekday of each column.
    std::vector<Kernel::Day::Value> GetWeekOrder() const;
    // Days of the previous month before day 1 (a 6-row grid always shows at least one).
    int GetLeadingDayCount(Kernel::Day::Value firstWeekday, int rowCount) const;
    // The dates that fill the grid row by row: 7 * rowCount of them, none for a row count other than 5 or 6.
    std::vector<CalendarDate> BuildDayList(Kernel::Month::Value month, int year, int rowCount) const;
    QString GetMonthName() const;

    // ---- Cells ----
    void PrepareCells();
    void LayoutCells();
    void AssignCells(std::vector<Calendar::Cell>& cells, int rowCount, const CRect& grid,
                     const std::vector<CalendarDate>& dayList) const;
    const std::vector<Calendar::Cell>& GetCells() const { return m_cells; }
    // Copies the content of every cell of source into the cell at the same position (pictures shared).
    void CopyCellContentFrom(const CalendarDrawObjectImplementation& source);
    // The first cell (storage order) whose rectangle, placed by the owner's transform, holds the spread point.
    Calendar::Cell* FindCellAt(const CPoint& point);
    Calendar::Cell* FindCellByDate(const CalendarDate& date);

    // ---- Hover and drop target ----
    // The rectangle (object coordinates, grown by 1000) to redraw; empty when the hover cell stayed the same.
    CRect SetHoverCell(const CPoint& point);
    void SetDropTarget(const CPoint& point, CPtr<CBitmap> picture);
    bool IsDropTargetDayCell() const;
    // The drop-target cell, when it is a day cell; null otherwise.
    Calendar::Cell* GetDropTargetDayCell();
    void ClearDropTarget();
    const std::optional<CalendarDate>& GetHoverDate() const { return m_hoverDate; }

protected:
    // The shared drawing steps.
    CPtr<OrvexGDI::CGDIFont> CreateFont(int size, bool bold) const;
    static void DrawTextAt(const QString& text, const CPoint& point, OrvexGDI::IRenderTarget& target,
                           const OrvexGDI::CGDIFont& font, COLORREF colour, int alignment);
    static void DrawTextInBox(const QString& text, const CRect& rect, OrvexGDI::IRenderTarget& target,
                              const OrvexGDI::CGDIFont& font, COLORREF colour, int alignment);
    void DrawMiniMonth(Kernel::Month::Value month, int year, OrvexGDI::IRenderTarget& target, const CRect& rect,
                       COLORREF colour) const;
    void DrawPreviousMonth(OrvexGDI::IRenderTarget& target, const CRect& rect, COLORREF colour) const;
    void DrawNextMonth(OrvexGDI::IRenderTarget& target, const CRect& rect, COLORREF colour) const;
    // The hover outline and the drop-target fill; skipSpecial leaves the small-month cells alone.
    void DrawCellHighlights(OrvexGDI::IRenderTarget& target, bool skipSpecial) const;
    // The picture kept to its proportions and clipped to the cell.
    static void DrawCellPicture(OrvexGDI::IRenderTarget& target, const Calendar::Cell& cell);
    // The cell's text in box with its alignments.
    void DrawCellText(OrvexGDI::IRenderTarget& target, const Calendar::Cell& cell, const CRect& box, int size,
                      COLORREF colour) const;

    CalendarDrawObject* m_owner;
    QString FaceName = QStringLiteral("Times New Roman");
    // The fonts a render asks for, made once per size and weight (render threads share them).
    mutable std::mutex m_fontLock;
    mutable std::map<std::pair<int, bool>, CPtr<OrvexGDI::CGDIFont>> m_fonts;
    std::vector<Calendar::Cell> m_cells;

private:
    std::optional<CalendarDate> m_dropTargetDate;
    CPtr<CBitmap> m_dropPicture;
    std::optional<CalendarDate> m_hoverDate;
    std::optional<CRect> m_hoverRect;
};
