/*
 * Lays a font's characters or glyphs out as numbered cells, left to right and top to bottom, and
 * keeps one of them current. Layout derives the columns, rows and scroll bar from the widget and
 * cell sizes; Draw, HitTest and GetCellRect then turn cell numbers into places through m_columns
 * and m_topRow. Selecting ends in SetCurrent, which clamps, notifies and scrolls, while the wheel,
 * the bar and the paging keys go through ScrollTo. The font, table and map are borrowed pointers
 * and must stay alive while they are set here. Without a table, Layout and SetCurrent return at
 * once.
 */
#include "controls/SymbolPickerCtrl.h"

#include "controls/SymbolFontList.h"
#include "controls/SymbolGlyphFace.h"
#include "platform/fonts/UnicodeCMap.h"
#include "text/FontCharSet.h"

#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include <cairo.h>

namespace {

constexpr int kWheelStep = 120;

} // namespace

SymbolPickerCtrl::SymbolPickerCtrl(QWidget* parent) : SymbolCtrlBase(parent) {}

SymbolPickerCtrl::~SymbolPickerCtrl() = default;

void SymbolPickerCtrl::Init()
{
    if (!m_scrollBar) {
        m_scrollBar = new QScrollBar(Qt::Vertical, this);
        m_scrollBar->setProperty("ctrlId", kScrollBarId);
        // Clicking the bar must not take the keyboard focus away from the grid.
        m_scrollBar->setFocusPolicy(Qt::NoFocus);
        QObject::connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int row) { ScrollTo(row); });
    }
    m_scrollBar->hide();
    Layout();
}

int SymbolPickerCtrl::GetCellCount() const
{
    if (m_glyphMode)
        return m_mapLoaded && m_map ? m_map->GetGlyphCount() : 0;
    return m_table ? std::max(0, m_table->GetCount()) : 0;
}

bool SymbolPickerCtrl::HasScrollBar() const
{
    return m_scrollBar && !m_scrollBar->isHidden();
}

void SymbolPickerCtrl::SetFont(const FontListItem* font, const CFontCharSet* table, const OCTrueTypeUnicodeCMap* map,
                               bool mapLoaded)
{
    const char16_t oldChar = m_currentChar;
    const int oldIndex = m_current;
    m_font = font;
    m_table = font ? table : nullptr;
    m_map = font ? map : nullptr;
    m_mapLoaded = font && map && mapLoaded;
    m_face = font ? std::make_unique<SymbolGlyphFace>(*font) : nullptr;
    // With no current cell, the Layout inside MakeFonts holds on to the top row rather than to a
    // cell number of the old font. It also makes SetCurrent below see a change, so that it looks
    // the character up in the new font and notifies even when the number is the same.
    m_current = -1;
    MakeFonts();
    if (!m_table) {
        m_currentChar = 0;
        update();
        return;
    }
    m_currentChar = oldChar;
    SetCurrent(m_glyphMode ? oldIndex : cellOf(oldChar));
    update();
}

// A character's cell in the present view: its glyph number, or its place in the table. The result
// may be -1, which SetCurrent turns into the first cell.
int SymbolPickerCtrl::cellOf(char32_t ch) const
{
    if (m_glyphMode)
        return m_mapLoaded && m_map ? int(m_map->GetGlyph(ch)) : 0;
    return m_table ? m_table->IndexOf(ch) : -1;
}

void SymbolPickerCtrl::SetGlyphMode(bool glyphs)
{
    if (glyphs == m_glyphMode)
        return;
    update();
    m_glyphMode = glyphs;
    // The two views have different cell counts, so the rows are worked out again before a cell is
    // chosen.
    Layout();
    if (!m_table)
        return;
    // The character carries the selection across, because the same cell number means different
    // things in the two views.
    SetCurrent(cellOf(m_currentChar));
    if (m_current >= 0)
        ScrollTo(m_current / m_columns);
}

char16_t SymbolPickerCtrl::SelectChar(char32_t ch, bool scroll)
{
    if (!m_table)
        return 0;
    SetCurrent(cellOf(ch));
    if (scroll && m_current >= 0)
        ScrollTo(m_current / m_columns);
    return m_currentChar;
}

void SymbolPickerCtrl::SetCellSize(int width, int height)
{
    m_cellWidth = std::max(1, width);
    m_cellHeight = std::max(1, height);
    MakeFonts();
}

// For a cell height of 20 and a face whose height is 1000 and widest character 2000, normal is 15,
// small is 14 * 1000 / 2000 = 7, and medium is (20 + 7 - 5) / 2 = 11, halfway between them. The
// product is taken in 64 bits so that large font units cannot overflow it.
void SymbolPickerCtrl::MakeFonts()
{
    if (!m_font) {
        m_normalHeight = m_mediumHeight = m_smallHeight = 0;
        return;
    }
    const int h = m_cellHeight;
    const FontListItem::Metrics& metrics = m_font->GetMetrics();
    m_normalHeight = std::max(1, h - 5);
    // A face whose widest glyph is unknown gets the plain small height.
    int small = h - 6;
    if (metrics.maxCharWidth > 0)
        small = std::min(small, int(qint64(metrics.height) * (h - 6) / metrics.maxCharWidth));
    m_smallHeight = std::max(1, small);
    m_mediumHeight = std::max(1, (h + m_smallHeight - 5) / 2);
    Layout();
    update();
}

QRect SymbolPickerCtrl::GetGridRect() const
{
    // The extra pixel on each axis holds the closing grid line at the right and the bottom.
    return QRect(0, 0, m_cellWidth * m_columns + 1, m_cellHeight * m_visibleRows + 1);
}

int SymbolPickerCtrl::topKeeping(int row) const
{
    // Moves the top no further than needed. With 10 visible rows and top row 5, row 8 leaves the
    // top at 5, row 20 moves it to 11 and row 3 moves it to 3.
    int top = std::max(row - m_visibleRows + 1, std::min(row, m_topRow));
    top = std::min(top, m_totalRows - m_visibleRows);
    return std::max(0, top);
}

void SymbolPickerCtrl::Layout()
{
    if (!m_table)
        return;
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Remembered as a cell, not a row, since a new column count puts the same cell in another row.
    const int keep = m_current >= 0 ? m_current : m_topRow * m_columns;
    const int oldColumns = m_columns;
    const int cells = GetCellCount();
    bool needBar = false;
    // The first pass tries the full width; only if the rows do not fit does the second give up the
    // bar's width. With 100 cells 20 wide, a width of 201, a bar of 16 and 8 visible rows, the
    // first pass finds 10 columns and 10 rows, and the second 9 columns and 12 rows.
    for (int pass = 0; pass < 2; ++pass) {
        const int gridWidth = width() - (pass ? barWidth : 0);
        // A grid narrower than one cell still has one column, so that rows and cells never divide by zero.
        m_columns = std::max(1, (gridWidth - 1) / m_cellWidth);
        m_totalRows = std::max(1, (cells + m_columns - 1) / m_columns);
        m_visibleRows = std::max(1, height() / m_cellHeight);
        needBar = pass == 1;
        if (m_visibleRows >= m_totalRows) {
            needBar = false;
            break;
        }
    }
    if (m_scrollBar) {
        if (needBar) {
            // A new range can change the bar's value, and the signal would call ScrollTo in the
            // middle of the layout.
            const QSignalBlocker blocker(m_scrollBar);
            m_scrollBar->setRange(0, std::max(0, m_totalRows - m_visibleRows));
            m_scrollBar->setPageStep(m_visibleRows);
            m_scrollBar->setSingleStep(1);
            m_scrollBar->setGeometry(m_cellWidth * m_columns + 1, 0, barWidth, m_visibleRows * m_cellHeight + 1);
            m_scrollBar->show();
        } else {
            m_scrollBar->hide();
        }
    }
    m_topRow = topKeeping(keep / m_columns);
    if (m_scrollBar) {
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setValue(m_topRow);
    }
    if (m_columns != oldColumns)
        update();
}

void SymbolPickerCtrl::ScrollTo(int row)
{
    row = std::clamp(row, 0, std::max(0, m_totalRows - m_visibleRows));
    if (m_scrollBar) {
        // Blocked so that moving the bar from here does not come back through valueChanged.
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setValue(row);
    }
    if (row == m_topRow)
        return;
    m_topRow = row;
    update(GetGridRect());
}

void SymbolPickerCtrl::SetCurrent(int index)
{
    if (!m_table)
        return;
    const int cells = GetCellCount();
    // In a grid of 200 cells, 500 becomes 199 and -7 becomes 0. Only an empty grid gives -1.
    // Callers rely on this and pass numbers that are out of range.
    const int clamped = cells == 0 ? -1 : (index <= 0 ? 0 : std::min(index, cells - 1));
    if (clamped != m_current) {
        InvalidateCell(m_current);
        m_current = clamped;
        InvalidateCell(m_current);
        if (m_current < 0)
            m_currentChar = 0;
        else
            m_currentChar = m_glyphMode ? char16_t(m_mapLoaded && m_map ? m_map->GetChar(unsigned(m_current)) : 0)
                                        : m_table->CharAt(m_current);
        // The new cell and character are already stored, so a listener that asks for the symbol
        // gets the new one. The scrolling comes afterwards.
        Notify(kNotifyInfo);
    }
    // Done even when the cell did not change, which brings a current cell that was scrolled away
    // back into view.
    if (m_current >= 0)
        ScrollTo(topKeeping(m_current / m_columns));
}

QRect SymbolPickerCtrl::GetCellRect(int index) const
{
    const int left = m_cellWidth * (index % m_columns);
    // Cells above the top row get a negative top, and the extra pixel in the size takes in the
    // grid line shared with the next cell.
    const int top = (index / m_columns - m_topRow) * m_cellHeight;
    return QRect(left, top, m_cellWidth + 1, m_cellHeight + 1);
}

int SymbolPickerCtrl::HitTest(const QPoint& point) const
{
    if (!m_table || !GetGridRect().contains(point))
        return -1;
    // The closing grid line lies one pixel past the last cell. With 10 columns of 20, x = 200
    // would give column 10, which is the first cell of the next row, so it is held at 9.
    const int column = std::min(point.x() / m_cellWidth, m_columns - 1);
    const int row = std::min(point.y() / m_cellHeight, m_visibleRows - 1);
    const int index = column + m_columns * (row + m_topRow);
    return index < GetCellCount() ? index : -1;
}

bool SymbolPickerCtrl::GetSymbol(InsertSymbol& symbol) const
{
    if (m_current < 0 || !m_font)
        return false;
    symbol.character = m_currentChar;
    if (m_glyphMode)
        symbol.glyphIndex = m_current;
    else
        symbol.glyphIndex = m_mapLoaded && m_map ? int(m_map->GetGlyph(m_currentChar)) : -1;
    symbol.faceName = m_font->GetFaceName();
    return true;
}

// Reads m_table unchecked in Unicode view; Draw calls it only after testing the table.
unsigned SymbolPickerCtrl::glyphAt(int index) const
{
    if (m_glyphMode)
        return unsigned(index);
    return m_face ? m_face->GlyphOf(m_table->CharAt(index)) : 0;
}

void SymbolPickerCtrl::Draw(cairo_t* cr, const QRect& clip)
{
    const QPalette& colours = palette();
    SymbolFillRect(cr, QRectF(clip), colours.color(QPalette::Button));
    const QRect grid = GetGridRect();
    if (!m_table)
        return;
    const int cells = GetCellCount();
    const bool active = IsActive();
    const int firstRow = std::max(0, clip.top() / m_cellHeight);
    const int lastRow = std::min(m_visibleRows - 1, clip.bottom() / m_cellHeight);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const int index = column + m_columns * (row + m_topRow);
            if (index >= cells)
                break;
            const QRect cell = GetCellRect(index);
            if (!cell.intersects(clip))
                continue;
            const bool highlighted = index == m_current && active;
            SymbolFillRect(cr, QRectF(cell), colours.color(highlighted ? QPalette::Highlight : QPalette::Base));
            if (!m_face)
                continue;
            const unsigned glyph = glyphAt(index);
            // Too wide a character steps down to the medium and then the small height.
            int height = m_normalHeight;
            // The medium height is measured again, but the small one is the last resort and is
            // used whatever width it gives.
            if (m_face->Advance(cr, glyph, height) > m_cellHeight - 4) {
                height = m_mediumHeight;
                if (m_face->Advance(cr, glyph, height) > m_cellHeight - 4)
                    height = m_smallHeight;
            }
            m_face->Draw(cr, glyph, height, QRectF(cell.left(), cell.top(), m_cellWidth, m_cellHeight),
                         colours.color(highlighted ? QPalette::HighlightedText : QPalette::WindowText));
        }
    }
    // The lines go over the finished cells, whose fills cover the shared line pixels.
    const QColor lines = colours.color(QPalette::Disabled, QPalette::Text);
    const int bottom = grid.height() - 1;
    const int right = grid.width() - 1;
    for (int x = 0; x <= right; x += m_cellWidth)
        SymbolDashedLine(cr, x, 0, x, bottom, lines);
    for (int y = 0; y <= bottom; y += m_cellHeight)
        SymbolDashedLine(cr, 0, y, right, y, lines);
}

void SymbolPickerCtrl::resizeEvent(QResizeEvent* event)
{
    SymbolCtrlBase::resizeEvent(event);
    Layout();
}

void SymbolPickerCtrl::wheelEvent(QWheelEvent* event)
{
    // Multiplying first lets part of a notch count: a delta of 120 gives 3 rows and one of 40
    // still gives 1.
    const int rows = kWheelRows * event->angleDelta().y() / kWheelStep;
    ScrollTo(m_topRow - rows);
    event->accept();
}

void SymbolPickerCtrl::keyPressEvent(QKeyEvent* event)
{
    if (!m_table) {
        SymbolCtrlBase::keyPressEvent(event);
        return;
    }
    const int cells = GetCellCount();
    int index = m_current;
    int top = m_topRow;
    switch (event->key()) {
    case Qt::Key_Space:
        Notify(kNotifyChosen);
        return;
    // Paging moves the window and the cell by the same number of rows, so the cell keeps its place
    // on screen. With 8 columns, 10 visible rows and top row 40, cell 350 in row 43 pages down to
    // cell 430 in row 53 under top row 50.
    case Qt::Key_PageUp:
        top -= m_visibleRows;
        index -= m_visibleRows * m_columns;
        break;
    case Qt::Key_PageDown:
        top += m_visibleRows;
        index += m_visibleRows * m_columns;
        break;
    case Qt::Key_Home:
        index = 0;
        break;
    case Qt::Key_End:
        index = cells - 1;
        break;
    case Qt::Key_Left:
        --index;
        break;
    case Qt::Key_Right:
        ++index;
        break;
    case Qt::Key_Up:
        // In the first row Up does nothing; a negative number would be clamped and jump to cell 0.
        if (index >= m_columns)
            index -= m_columns;
        break;
    case Qt::Key_Down:
        // Down may pass the end of a short last row: with 20 cells in 8 columns, 15 goes to 23 and
        // SetCurrent clamps it to 19.
        if (index / m_columns < m_totalRows - 1)
            index += m_columns;
        break;
    default: {
        const QString text = event->text();
        // Controls and Space are the dialog's; any other character selects its cell.
        if (text.isEmpty() || text.at(0).unicode() <= u' ' || text.at(0).unicode() == 0x7F) {
            SymbolCtrlBase::keyPressEvent(event);
            return;
        }
        // A character beyond 0xFFFF arrives as two UTF-16 units, which toUcs4 joins into one code.
        const char32_t ch = text.toUcs4().value(0);
        SetCurrent(cellOf(ch));
        return;
    }
    }
    // The window moves before the cell, so SetCurrent finds the cell already visible and leaves
    // the new top row alone.
    if (top != m_topRow)
        ScrollTo(top);
    if (index != m_current)
        SetCurrent(index);
}
