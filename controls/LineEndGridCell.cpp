/*
 * Paints one cell: the background fills the whole rect in the highlight or base colour, and the
 * previewer draws the line end one pixel inside it in the matching text colour.
 */
#include "controls/LineEndGridCell.h"

#include "platform/ui/LineStylePreviewer.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

void CLineEndGridCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    const QPalette colours = QApplication::palette();
    const bool selected = state & kStateSelected;
    painter.fillRect(rect, colours.color(selected ? QPalette::Highlight : QPalette::Base));
    const QColor ink = colours.color(selected ? QPalette::HighlightedText : QPalette::Text);
    OrvexUiGdi::CLineStylePreviewer(m_style, m_endMask).Draw(painter, rect.adjusted(1, 1, -1, -1), ink);
}
