/*
 * Lays out, paints and toggles a picture cell with a check-box row below the picture. Draw takes
 * its geometry from GetContentHitRect and GetCheckBoxRect, which both reserve the height that
 * rowHeight gives, so the box drawn and the rectangle reported to callers agree. No layout is
 * cached: text, picture and tick are read at each paint. A release flips the tick, asks the grid
 * for a repaint and then emits the signal.
 */
#include "controls/CheckboxBitmapCell.h"

#include "platform/kernel/Verify.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

CheckboxBitmapCell::CheckboxBitmapCell(bool checked, bool flag)
    : CBitmapCell(QString(), false, flag), m_checked(checked)
{
}

CheckboxBitmapCell::~CheckboxBitmapCell() = default;

int CheckboxBitmapCell::rowHeight() const
{
    const int text = GetText().isEmpty() ? 0 : QFontMetrics(QApplication::font()).height();
    return std::max(kCheckSide, text);
}

QRect CheckboxBitmapCell::GetContentHitRect(const QRect& rect) const
{
    // The bottom gives up two insets and the row: in a 100 by 120 cell at (0, 0) without text the
    // row is 13 high, so the picture starts at (8, 8), measures 84 by 83 and ends at y 90.
    return rect.adjusted(kInset, kInset, -kInset, -2 * kInset - rowHeight());
}

QRect CheckboxBitmapCell::GetCheckBoxRect(const QRect& rect) const
{
    const int width = rect.width();
    const int text = GetText().isEmpty() ? 0 : QFontMetrics(QApplication::font()).horizontalAdvance(GetText());
    // The box, the gap and the text centred as a group; a text wider than the cell starts near its left edge.
    const int x = text > width ? rect.left() + kInset : rect.left() + (width - (kCheckSide + kTextGap + text)) / 2;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 below: picture bottom 90
    // gives 90 + 4 + 13 = 107, and the box covers y 95 to 107.
    const int rowBottom = GetContentHitRect(rect).bottom() + kRowGap + rowHeight();
    return QRect(x, rowBottom - kCheckSide + 1, kCheckSide, kCheckSide);
}

void CheckboxBitmapCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    const QPalette palette = QApplication::palette();
    painter.fillRect(rect, palette.color(QPalette::Base));
    const QRect picture = GetContentHitRect(rect);
    if (!GetBitmap().isNull()) {
        const QSize size = GetBitmap().size().scaled(picture.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(picture.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, GetBitmap());
    }
    const QRect box = GetCheckBoxRect(rect);
    const QRect row(picture.left(), picture.bottom() + 1 + kRowGap, picture.width(), rowHeight());
    if (!GetText().isEmpty()) {
        const QRect textRect(QPoint(box.left() + kCheckSide + kTextGap, row.top()), row.bottomRight());
        const QString shown = QFontMetrics(painter.font()).elidedText(GetText(), Qt::ElideRight, textRect.width());
        painter.setPen(palette.color(QPalette::Text));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, shown);
    }
    QStyleOptionButton option;
    option.rect = box;
    option.state = QStyle::State_Enabled | (m_checked ? QStyle::State_On : QStyle::State_Off);
    if (state & kStateHot)
        option.state |= QStyle::State_MouseOver;
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
}

void CheckboxBitmapCell::DrawList(QPainter&, const QRect&, int)
{
    OC_VERIFY(false);
}

bool CheckboxBitmapCell::OnLButtonUp(const QPoint&, const QRect&)
{
    // Flipped before the signal, so listeners get the new state; a cell outside a grid has nothing
    // to repaint.
    m_checked = !m_checked;
    if (OrvexUiGdi::CGridCategoryCtrl* grid = GetGrid())
        grid->InvalidateCell(this);
    NotifyChanged();
    return true;
}

void CheckboxBitmapCell::NotifyChanged()
{
    OnChanged(*this, m_checked);
}
