/*
 * Draws a month from one row of a constant table, so the ten looks share one drawing path and
 * differ in data. CreateCalendarDesign picks the row by calendar type, and CalendarTableDesign
 * keeps a reference to it. Render runs the base class first, then paints from back to front:
 * panel, title and weekday labels, cells, highlights. The title, labels and backgrounds are all
 * placed relative to GetGridRect. Options and RowCount come from the base class and have to be set
 * before Render, because texts and heights are computed from them.
 */
#include "decor/CalendarDesigns.h"

#include "attributes/QuickShapeRectangle.h"
#include "platform/fonts/FontConfig.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/geom/O2DPolyPolyCurve.h"

namespace {

// Text alignment flags of the render target.
constexpr int kLeftTop = 24;
constexpr int kRightVCentre = 68;
constexpr int kLeftVCentre = 20;
constexpr int kCentreBottom = 514;
constexpr int kCentreCentre = 516;

constexpr COLORREF kGreyPenColour = 0xA9A9A9;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kDark = 0x3A3A3A;
constexpr COLORREF kMid = 0x646464;
// COLORREF keeps red in its low byte, so this is red 254, green 112, blue 112: a light red, not a
// blue.
constexpr COLORREF kAccent = 0x7070FE;
constexpr int kPanelCornerHandle = 460;

enum class TitleStyle { None, Bottom, Centred, TitleBar, Capital };
enum class LabelStyle { None, NamesAbove, NamesTopMargin, Boxes, InitialsTopMargin, InitialsBand, InitialsGridRow };
enum class CellStyle { Boxed, BoxedNeighbours, LargeNumber, PlainLargeNumber };
enum class LargeBackground { None, Boxes, WhiteGrid };

// Some fields count only in combination: insetBottom is ignored when insetTop is negative, the
// title size and colours when there is no title, and yearColour for Capital, which shows no year.
// textColour reaches only the large-number cells; boxed cells write their text in kDark.
struct CalendarDesignSpec {
    const char* face;
    int insetSides, insetTop, insetBottom;   // insetTop < 0: two title bands of C height / (rows + 2)
    bool neighbourMonths;
    TitleStyle title;
    int titleSize;
    COLORREF monthColour, yearColour;
    LabelStyle labels;
    int labelSize;     // names and initials; the box height for weekday boxes
    COLORREF labelColour;
    bool whitePanel;
    CellStyle cells;
    LargeBackground background;
    COLORREF textColour;
};

constexpr const char* kSans = "Gothic720 BT";
constexpr const char* kScript = "Life BT";

// The row index is the calendar type, which CalendarDrawObject stores as a number, so reordering
// rows changes the look of saved calendars. An added row also needs the array size and the range
// check in CreateCalendarDesign raised.
const CalendarDesignSpec kCalendarDesigns[10] = {
    {kSans, 15000, 36000, 36000, false, TitleStyle::Bottom, 14500, kDark, kDark, LabelStyle::NamesTopMargin, 14500,
     kDark, false, CellStyle::Boxed, LargeBackground::None, kDark},
    {kSans, 15000, 50000, 15000, true, TitleStyle::Centred, 28500, kDark, kDark, LabelStyle::NamesAbove, 14500, kDark,
     false, CellStyle::BoxedNeighbours, LargeBackground::None, kDark},
    {kScript, 15000, 50000, 15000, true, TitleStyle::Centred, 31000, kWhite, kAccent, LabelStyle::NamesAbove, 16000,
     kWhite, false, CellStyle::LargeNumber, LargeBackground::Boxes, kMid},
    {kSans, 15000, 50000, 15000, true, TitleStyle::None, 0, 0, 0, LabelStyle::InitialsTopMargin, 31000, 0x383838,
     false, CellStyle::LargeNumber, LargeBackground::WhiteGrid, kMid},
    {kSans, 15000, -1, 0, false, TitleStyle::Capital, 43500, 0x494949, 0x494949, LabelStyle::InitialsBand, 43500,
     0x494949, false, CellStyle::PlainLargeNumber, LargeBackground::None, 0xBCBCBC},
    {kSans, 15000, 38000, 43000, false, TitleStyle::TitleBar, 14500, kDark, kDark, LabelStyle::Boxes, 22000, kDark,
     false, CellStyle::Boxed, LargeBackground::None, kDark},
    {kSans, 13000, 51000, 12000, true, TitleStyle::Centred, 28500, kDark, kDark, LabelStyle::Boxes, 20000, kDark,
     false, CellStyle::BoxedNeighbours, LargeBackground::None, kDark},
    {kScript, 15000, 50000, 15000, true, TitleStyle::Centred, 31000, kMid, kAccent, LabelStyle::NamesAbove, 16000,
     kMid, true, CellStyle::LargeNumber, LargeBackground::None, 0x333333},
    {kSans, 15000, 50000, 15000, true, TitleStyle::None, 0, 0, 0, LabelStyle::InitialsGridRow, 31000, 0x383838, true,
     CellStyle::LargeNumber, LargeBackground::None, kMid},
    {kSans, 15000, 15000, 15000, true, TitleStyle::None, 0, 0, 0, LabelStyle::None, 0, 0, false,
     CellStyle::LargeNumber, LargeBackground::None, kMid},
};

// The faces the designs name stand for a sans face and a serif face that every installation has; a machine that
// has the named faces themselves still uses them.
constexpr const char* kCalendarFaceAliases = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same"><family>Gothic720 BT</family><accept><family>DejaVu Sans</family></accept></alias>
  <alias binding="same"><family>Life BT</family><accept><family>DejaVu Serif</family></accept></alias>
  <alias binding="same"><family>Times New Roman</family><accept><family>Liberation Serif</family></accept></alias>
</fontconfig>
)";

void AliasCalendarFacesOnce()
{
    // The initialiser of a local static runs on the first call only, so the rules are added once
    // however many designs are built.
    static const bool added = OCFontConfig::AddRules(QByteArray(kCalendarFaceAliases));
    (void)added;
}

// One design, drawn from its row of the table.
class CalendarTableDesign : public CalendarDrawObjectImplementation {
public:
    CalendarTableDesign(CalendarDrawObject* owner, const CalendarDesignSpec& spec)
        : CalendarDrawObjectImplementation(owner), m_spec(spec)
    {
        FaceName = QString::fromLatin1(spec.face);
        AliasCalendarFacesOnce();
    }

    CRect GetGridRect() const override
    {
        const CRect c = GetContentRect();
        if (m_spec.insetTop < 0) {
            // With six rows and a content height of 240000 a band is 30000: the grid starts 60000
            // below the top and keeps 180000, again 30000 for each row. Any remainder of the
            // division goes to the grid.
            const LONG band = c.Height() / (RowCount + 2);
            return CRect(c.left + m_spec.insetSides, c.top + 2 * band, c.right - m_spec.insetSides, c.bottom);
        }
        return CRect(c.left + m_spec.insetSides, c.top + m_spec.insetTop, c.right - m_spec.insetSides,
                     c.bottom - m_spec.insetBottom);
    }

    int GetSpecialCellKind(int column, int row) const override
    {
        // If the month starts in the first row, it reaches at most cell 6 + 31 = 37, which is
        // column 1 of the sixth row. Columns 5 and 6 there can therefore show the neighbouring
        // months without hiding a day of this one.
        if (!m_spec.neighbourMonths || RowCount != 6 || row != 5)
            return 0;
        return column == 5 ? 1 : column == 6 ? 2 : 0;
    }

    void Render(OrvexGDI::IRenderTarget& target) override
    {
        CalendarDrawObjectImplementation::Render(target);
        const CRect c = GetContentRect();
        const CRect g = GetGridRect();
        // Fixed insets can use up a small area: content 30000 wide with side insets of 15000
        // leaves a grid of width 0, and nothing is drawn.
        if (c.IsRectEmpty() || g.IsRectEmpty())
            return;
        // The panel starts at the content top and passes the grid by 3600 on the other sides, so
        // it lies behind the title and labels too and would cover them if it were painted later.
        if (m_spec.whitePanel)
            drawWhitePanel(target, CRect(g.left - 3600, c.top, g.right + 3600, g.bottom + 3600));
        // The title and weekday labels stand above and below the grid.
        const bool margins = target.IsVisible(CRect(c.left, c.top - 1000, c.right, g.top + 1000))
                             || target.IsVisible(CRect(c.left, g.bottom - 1000, c.right, c.bottom + 40000));
        // A redraw that touches only inner cells misses both strips and so skips the fonts and
        // text measuring of the title and labels.
        if (margins) {
            drawTitle(target, c, g);
            drawLabels(target, c, g);
        }
        drawCells(target, g);
        // The highlights come last, since cell boxes and pictures painted after them would cover
        // them.
        DrawCellHighlights(target, m_spec.neighbourMonths);
    }

private:
    // The panel is the rectangle quick shape with slightly rounded corners (handle 460 of its 1000).
    static void drawWhitePanel(OrvexGDI::IRenderTarget& target, const CRect& rect)
    {
        CQuickShapeRectangle shape;
        shape.ResetHandles(-1);
        shape.SetFitRect(rect);
        shape.SetHandleValue(0, kPanelCornerHandle);
        O2DPolyPolyCurve outline;
        shape.BuildOutline(outline);
        const OrvexGDI::CGDIBrush white(kWhite, 255);
        target.DrawPolyPolyCurve(outline, &white, nullptr);
    }

    // The division drops the remainder: a grid 100000 wide has columns of 14285, and the seventh
    // ends 5 units short of the right edge.
    LONG columnLeft(const CRect& g, int k) const { return g.left + k * (g.Width() / 7); }
    LONG columnCentre(const CRect& g, int k) const { return columnLeft(g, k) + g.Width() / 14; }

    void drawBox(OrvexGDI::IRenderTarget& target, const CRect& r) const
    {
        const OrvexGDI::CGDIBrush white(kWhite, 255);
        const OrvexGDI::CGDIPen grey(kGreyPenColour, 255, 1000.0);
        target.DrawRectangle(r, &white, &grey);
    }

    // The year bold, right-aligned at anchor, and the month before it on the same line.
    void drawYearLast(OrvexGDI::IRenderTarget& target, const CPoint& anchor) const
    {
        const QString year = QString::number(Options.Year);
        const CPtr<OrvexGDI::CGDIFont> bold = CreateFont(m_spec.titleSize, true);
        const CPtr<OrvexGDI::CGDIFont> normal = CreateFont(m_spec.titleSize, false);
        // The year is measured with the font and flags that draw it, because its left edge becomes
        // the right-hand anchor of the month. The month's trailing space separates the two.
        const CRect yearBox = target.CalculateDrawTextBBox(anchor, year, bold.get(), kRightVCentre);
        DrawTextAt(year, anchor, target, *bold, m_spec.yearColour, kRightVCentre);
        DrawTextAt(GetMonthName() + QLatin1Char(' '), CPoint(yearBox.left, anchor.y), target, *normal,
                   m_spec.monthColour, kRightVCentre);
    }

    void drawTitle(OrvexGDI::IRenderTarget& target, const CRect& c, const CRect& g) const
    {
        switch (m_spec.title) {
        case TitleStyle::None:
            return;
        case TitleStyle::Bottom:
            // 18000 is half of the 36000 bottom inset in the row that uses this style, which puts
            // the title midway between grid and content edge.
            drawYearLast(target, CPoint(g.right, g.bottom + 18000));
            return;
        case TitleStyle::TitleBar:
            drawBox(target, CRect(g.left, g.bottom, g.right, g.bottom + 22000));
            drawYearLast(target, CPoint(g.right, g.bottom + 11000));
            return;
        case TitleStyle::Centred: {
            const QString month = GetMonthName() + QLatin1Char(' ');
            const QString year = QString::number(Options.Year);
            const CPtr<OrvexGDI::CGDIFont> normal = CreateFont(m_spec.titleSize, false);
            const CPtr<OrvexGDI::CGDIFont> bold = CreateFont(m_spec.titleSize, true);
            const CPoint corner(c.left, c.top);
            const LONG monthWidth = target.CalculateDrawTextBBox(corner, month, normal.get(), kLeftTop).Width();
            const LONG yearWidth = target.CalculateDrawTextBBox(corner, year, bold.get(), kLeftTop).Width();
            // Month and year are centred as one line. For content from 0 to 200000 and widths
            // 60000 and 40000, x is 100000 - 50000 = 50000 and the year starts at 110000. Each
            // part is measured in its own weight, as bold digits differ in width.
            const LONG x = (c.left + c.right) / 2 - (monthWidth + yearWidth + 1) / 2;
            DrawTextAt(month, CPoint(x, c.top), target, *normal, m_spec.monthColour, kLeftTop);
            DrawTextAt(year, CPoint(x + monthWidth, c.top), target, *bold, m_spec.yearColour, kLeftTop);
            return;
        }
        case TitleStyle::Capital: {
            const LONG band = c.Height() / (RowCount + 2);
            const CPtr<OrvexGDI::CGDIFont> font = CreateFont(m_spec.titleSize, false);
            // The month name starts at the left edge of the first weekday initial below it, so
            // that initial is measured where drawLabels centres it. The measurement uses titleSize
            // and the drawing labelSize; the edges line up because the table row gives both 43500.
            const QString initial = Kernel::Day::GetText(GetWeekOrder().front(), false).left(1);
            const CRect initialBox = target.CalculateDrawTextBBox(
                CPoint(columnCentre(g, 0), g.top - band / 2), initial, font.get(), kCentreCentre);
            DrawTextAt(GetMonthName().toUpper(), CPoint(initialBox.left, c.top + (band + 1) / 2), target, *font,
                       m_spec.monthColour, kLeftVCentre);
            return;
        }
        }
    }

    // Whether every full day name fits its column with a gap beside it; narrow columns take the short names, as
    // full ones would run into each other ("WednesdayThursday").
    static bool namesFit(OrvexGDI::IRenderTarget& target, OrvexGDI::CGDIFont& font,
                         const std::vector<Kernel::Day::Value>& order, LONG columnWidth)
    {
        // An eighth of the column is kept as the gap: a column of 28000 leaves 24500 for the name.
        // One name that is too wide shortens all seven, so full and short names never mix.
        const LONG room = columnWidth - columnWidth / 8;
        for (const Kernel::Day::Value day : order)
            if (target.CalculateDrawTextBBox(CPoint(0, 0), Kernel::Day::GetText(day, false), &font, kLeftTop).Width()
                > room)
                return false;
        return true;
    }

    void drawLabels(OrvexGDI::IRenderTarget& target, const CRect& c, const CRect& g) const
    {
        if (m_spec.labels == LabelStyle::None)
            return;
        const std::vector<Kernel::Day::Value> order = GetWeekOrder();
        const bool boxes = m_spec.labels == LabelStyle::Boxes;
        // For boxes labelSize is already used up as the box height, hence the separate text size.
        const int size = boxes ? 14500 : m_spec.labelSize;
        const CPtr<OrvexGDI::CGDIFont> font = CreateFont(size, false);
        const LONG band = c.Height() / (RowCount + 2);
        const bool abbreviated = !namesFit(target, *font, order, g.Width() / 7);
        for (int k = 0; k < 7; ++k) {
            // The loop reads seven entries, so GetWeekOrder has to return at least that many.
            const QString name = Kernel::Day::GetText(order[size_t(k)], abbreviated);
            const QString initial = name.left(1);
            // Only left and right are meaningful here; each case that needs a box supplies its own
            // top and bottom.
            const CRect column(columnLeft(g, k), 0, columnLeft(g, k) + g.Width() / 7, 0);
            switch (m_spec.labels) {
            case LabelStyle::NamesAbove:
                DrawTextAt(name, CPoint(columnCentre(g, k), g.top - 4000), target, *font, m_spec.labelColour,
                           kCentreBottom);
                break;
            case LabelStyle::NamesTopMargin:
                DrawTextAt(name, CPoint(columnCentre(g, k), g.top - (g.top - c.top + 1) / 2), target, *font,
                           m_spec.labelColour, kCentreCentre);
                break;
            case LabelStyle::Boxes: {
                // The box stands directly on the grid. In the row that also has a centred title,
                // 20000 of the 51000 top inset go to the box and 31000 stay free for the title of
                // size 28500.
                const CRect box(column.left, g.top - m_spec.labelSize, column.right, g.top);
                drawBox(target, box);
                DrawTextInBox(name, box, target, *font, m_spec.labelColour, kCentreCentre);
                break;
            }
            case LabelStyle::InitialsTopMargin:
                DrawTextInBox(initial, CRect(column.left, c.top, column.right, g.top), target, *font,
                              m_spec.labelColour, kCentreCentre);
                break;
            case LabelStyle::InitialsBand:
                DrawTextInBox(initial, CRect(column.left, g.top - band, column.right, g.top), target, *font,
                              m_spec.labelColour, kCentreCentre);
                break;
            case LabelStyle::InitialsGridRow:
                // This box is one grid row high and hangs from the content top instead of ending
                // at the grid. RowCount must not be 0 here.
                DrawTextInBox(initial, CRect(column.left, c.top, column.right, c.top + g.Height() / RowCount),
                              target, *font, m_spec.labelColour, kCentreCentre);
                break;
            case LabelStyle::None:
                break;
            }
        }
    }

    // Comparing the month number alone is enough: a grid of 35 or 42 days cannot reach the same
    // month of another year.
    bool thisMonth(const Calendar::Cell& cell) const { return cell.Date.Month == Options.Month; }

    void drawSpecial(OrvexGDI::IRenderTarget& target, const Calendar::Cell& cell) const
    {
        if (cell.SpecialKind == 1)
            DrawPreviousMonth(target, cell.Rect, kMid);
        else
            DrawNextMonth(target, cell.Rect, kMid);
    }

    // The day number at the top left and the text below it (or in the whole cell when it is not top-aligned).
    void drawBoxedContent(OrvexGDI::IRenderTarget& target, const Calendar::Cell& cell) const
    {
        const CPtr<OrvexGDI::CGDIFont> number = CreateFont(16000, false);
        const CPoint at(cell.Rect.left + 2000, cell.Rect.top + 1000);
        const QString day = QString::number(cell.Date.Day);
        DrawTextAt(day, at, target, *number, thisMonth(cell) ? kMid : 0xCBCBCB, kLeftTop);
        if (cell.Text.isEmpty())
            return;
        CRect box = cell.Rect;
        if (cell.VerticalAlignment == 0)
            box.top = target.CalculateDrawTextBBox(at, day, number.get(), kLeftTop).bottom;
        // The margin is taken after the top has moved, so top-aligned text starts 1000 below the
        // measured day number.
        box.InflateRect(-1000, -1000);
        DrawCellText(target, cell, box, 8000, kDark);
    }

    COLORREF fourTone(const Calendar::Cell& cell) const
    {
        // The test uses the weekday of the date, not the column, so the tint does not depend on
        // which day GetWeekOrder puts first.
        const bool weekend = cell.Date.Weekday == 5 || cell.Date.Weekday == 6;
        if (weekend)
            return thisMonth(cell) ? kAccent : 0xE3E3FE;
        return thisMonth(cell) ? kMid : 0xE0E0E0;
    }

    void drawLargeContent(OrvexGDI::IRenderTarget& target, const Calendar::Cell& cell, COLORREF numberColour) const
    {
        // Text takes the place of the large day number; the two are never drawn together.
        if (!cell.Text.isEmpty()) {
            DrawCellText(target, cell, cell.Rect, 8000, m_spec.textColour);
            return;
        }
        const CPtr<OrvexGDI::CGDIFont> number = CreateFont(48000, false);
        DrawTextInBox(QString::number(cell.Date.Day), cell.Rect, target, *number, numberColour, kCentreCentre);
    }

    void drawCells(OrvexGDI::IRenderTarget& target, const CRect& g) const
    {
        const bool boxesFirst = m_spec.cells == CellStyle::BoxedNeighbours
                                || (m_spec.cells == CellStyle::LargeNumber
                                    && m_spec.background == LargeBackground::Boxes);
        if (boxesFirst) {
            // These boxes get a pass of their own, so that no box is painted over the content of a
            // cell drawn before it. Cells for the neighbouring months get a box as well, while a
            // cell with a picture gets none.
            for (const Calendar::Cell& cell : m_cells) {
                if (!cell.Picture && target.IsVisible(cell.Rect))
                    drawBox(target, cell.Rect);
            }
        }
        if (m_spec.background == LargeBackground::WhiteGrid) {
            const OrvexGDI::CGDIBrush white(kWhite, 255);
            target.DrawRectangle(g, &white, nullptr);
        }
        for (const Calendar::Cell& cell : m_cells)
            drawCell(target, cell);
    }

    void drawCell(OrvexGDI::IRenderTarget& target, const Calendar::Cell& cell) const
    {
        // A redraw of a few cells (the hover outline) draws only those.
        if (!target.IsVisible(cell.Rect))
            return;
        // This comes before the picture test, so a picture held by a cell that shows a
        // neighbouring month is not drawn.
        if (cell.SpecialKind != 0 && m_spec.cells != CellStyle::Boxed) {
            drawSpecial(target, cell);
            return;
        }
        // A picture replaces the box, the day number and the text in every style.
        if (cell.Picture) {
            DrawCellPicture(target, cell);
            return;
        }
        switch (m_spec.cells) {
        case CellStyle::Boxed:
            drawBox(target, cell.Rect);
            drawBoxedContent(target, cell);
            return;
        case CellStyle::BoxedNeighbours:
            drawBoxedContent(target, cell);
            return;
        case CellStyle::LargeNumber:
            drawLargeContent(target, cell, fourTone(cell));
            return;
        case CellStyle::PlainLargeNumber:
            drawLargeContent(target, cell, thisMonth(cell) ? 0x494949 : 0xC1C1C1);
            return;
        }
    }

    // Refers to a row of the static table; a spec with a shorter life than the design would leave
    // this dangling.
    const CalendarDesignSpec& m_spec;
};

} // namespace

std::unique_ptr<CalendarDrawObjectImplementation> CreateCalendarDesign(int calendarType, CalendarDrawObject* owner)
{
    // CalendarDrawObject relies on the null result: its kNoDesign value of 10 falls just outside
    // the range.
    if (calendarType < 0 || calendarType > 9)
        return nullptr;
    return std::make_unique<CalendarTableDesign>(owner, kCalendarDesigns[calendarType]);
}
