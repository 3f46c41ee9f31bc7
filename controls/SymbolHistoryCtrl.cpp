/*
 * Shows the shared symbol history as a single row of cells, index 0 at the left. The entries live
 * in SymbolHistoryList, which the constructor loads when it is empty and the destructor saves; the
 * control itself keeps the current index and a cache of faces by font name. Mouse and arrow keys
 * both end in SetCurrent, which repaints the old and new cells and reports the symbol.
 */
#include "controls/SymbolHistoryCtrl.h"

#include "controls/SymbolGlyphFace.h"
#include "controls/SymbolHistoryList.h"
#include "controls/SymbolPickerCtrl.h"

#include <QKeyEvent>
#include <QPalette>

#include <algorithm>

SymbolHistoryCtrl::SymbolHistoryCtrl(SymbolPickerCtrl* picker, QWidget* parent)
    : SymbolCtrlBase(parent), m_picker(picker)
{
    if (SymbolHistoryList::Instance().IsEmpty())
        SymbolHistoryList::Instance().LoadFromSettings();
}

SymbolHistoryCtrl::~SymbolHistoryCtrl()
{
    SymbolHistoryList::Instance().SaveToSettings();
}

void SymbolHistoryCtrl::SetCellSize(int width, int height)
{
    // At least 1, because GetVisibleCells and HitTest divide by the width and Draw steps by it.
    m_cellWidth = std::max(1, width);
    m_cellHeight = std::max(1, height);
    update();
}

void SymbolHistoryCtrl::AddSymbol(const InsertSymbol& symbol)
{
    SymbolHistoryList::Instance().Add(symbol);
    update();
}

int SymbolHistoryCtrl::GetVisibleCells() const
{
    // With a picker, its grid sets the length of the row: 550 pixels at 36 a cell give 15 cells,
    // and the remaining 10 pixels get none.
    const int width = m_picker ? m_picker->GetGridRect().width() : this->width();
    return std::max(1, width / m_cellWidth);
}

void SymbolHistoryCtrl::SetCurrent(int index)
{
    // Dragging within one cell calls this repeatedly; the owner hears of it once.
    if (index == m_current)
        return;
    InvalidateCell(m_current);
    // The index is not checked here. GetSymbol refuses one outside the list, and Notify then sends
    // nothing.
    m_current = index;
    InvalidateCell(m_current);
    Notify(kNotifyInfo);
}

QRect SymbolHistoryCtrl::GetCellRect(int index) const
{
    return QRect(index * m_cellWidth, 0, m_cellWidth, m_cellHeight);
}

int SymbolHistoryCtrl::HitTest(const QPoint& point) const
{
    // A negative x has to go before the division, since -5 / 36 is 0 and would hit the first cell.
    if (point.x() < 0 || point.y() < 0 || point.y() >= m_cellHeight)
        return -1;
    const int index = point.x() / m_cellWidth;
    if (index >= GetVisibleCells() || index >= SymbolHistoryList::Instance().GetCount())
        return -1;
    return index;
}

bool SymbolHistoryCtrl::GetSymbol(InsertSymbol& symbol) const
{
    const SymbolHistoryList& list = SymbolHistoryList::Instance();
    if (m_current < 0 || m_current >= list.GetCount())
        return false;
    symbol = list.Items()[m_current];
    return true;
}

const SymbolGlyphFace& SymbolHistoryCtrl::faceOf(const QString& name)
{
    // A new name gets an empty pointer here and is filled below. Faces that fail to open are
    // cached too, so they are not tried again at each repaint.
    std::unique_ptr<SymbolGlyphFace>& face = m_faces[name];
    if (!face) {
        FontListItem item;
        item.SetFaceName(name);
        face = std::make_unique<SymbolGlyphFace>(item);
    }
    return *face;
}

void SymbolHistoryCtrl::Draw(cairo_t* cr, const QRect& clip)
{
    const QPalette& colours = palette();
    SymbolFillRect(cr, QRectF(clip), colours.color(QPalette::Window));
    const int visible = GetVisibleCells();
    // One pixel wider than the cells, to hold the closing grid line at the right.
    SymbolFillRect(cr, QRectF(0, 0, visible * m_cellWidth + 1, m_cellHeight), colours.color(QPalette::Button));
    const SymbolHistoryList& list = SymbolHistoryList::Instance();
    const bool active = IsActive();
    const int shown = std::min(visible, list.GetCount());
    for (int i = 0; i < shown; ++i) {
        const QRect cell = GetCellRect(i);
        if (!cell.intersects(clip))
            continue;
        const bool highlighted = i == m_current && active;
        SymbolFillRect(cr, QRectF(cell), colours.color(highlighted ? QPalette::Highlight : QPalette::Base));
        const InsertSymbol& symbol = list.Items()[i];
        const SymbolGlyphFace& face = faceOf(symbol.faceName);
        if (!face.IsValid())
            continue;
        // An entry whose character is 0 names its glyph directly by index.
        const unsigned glyph = symbol.character ? face.GlyphOf(symbol.character) : unsigned(symbol.glyphIndex);
        const FontListItem::Metrics& metrics = face.GetItem().GetMetrics();
        double f = m_cellHeight - 8;
        // Shrinks faces that are wider than they are high: a cell 36 high starts at 28, and a
        // height of 2400 with a mean advance of 3000 brings that to 22.4.
        if (metrics.aveCharWidth > 0)
            f = std::min(f, f * metrics.height / metrics.aveCharWidth);
        const double width = face.Advance(cr, glyph, f);
        // A single glyph may still be too wide. In a 36 by 36 cell, a width of 60 at size 28 gives
        // 28 * 30 / 60 = 14, which makes the glyph about 30 wide.
        if (width > m_cellWidth)
            f = std::min({f, double(m_cellHeight - 6), f * (m_cellHeight - 6) / width});
        // Cells of 8 pixels or less make f zero or negative, which the glyph face would not draw;
        // 1 is the floor.
        face.Draw(cr, glyph, std::max(1.0, f), QRectF(cell),
                  colours.color(highlighted ? QPalette::HighlightedText : QPalette::WindowText));
    }
    const QColor lines = colours.color(QPalette::Disabled, QPalette::Text);
    const int right = visible * m_cellWidth;
    for (int x = 0; x <= right; x += m_cellWidth)
        SymbolDashedLine(cr, x, 0, x, m_cellHeight - 1, lines);
    SymbolDashedLine(cr, 0, 0, right, 0, lines);
    SymbolDashedLine(cr, 0, m_cellHeight - 1, right, m_cellHeight - 1, lines);
}

void SymbolHistoryCtrl::keyPressEvent(QKeyEvent* event)
{
    // Comes to -1 when the history is empty, and End and Left then set -1, meaning no current
    // symbol.
    const int last = std::min(GetVisibleCells(), SymbolHistoryList::Instance().GetCount()) - 1;
    int index = m_current;
    switch (event->key()) {
    case Qt::Key_End:
        index = last;
        break;
    case Qt::Key_Home:
        index = 0;
        break;
    case Qt::Key_Left:
        // Limited at both ends: from 0 it stays at 0, and an index beyond the last shown cell
        // comes back to it.
        index = std::min(std::max(index - 1, 0), last);
        break;
    case Qt::Key_Right:
        if (index < last)
            ++index;
        break;
    default:
        SymbolCtrlBase::keyPressEvent(event);
        return;
    }
    SetCurrent(index);
}
