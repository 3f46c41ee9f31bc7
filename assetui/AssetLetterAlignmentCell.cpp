/*
 * Draws a letter so that letters of different heights stand on one line. Draw takes the picture
 * for the scaled rectangle, ContentRect gives it a size and a centred place, and PlacedTarget
 * keeps that size and column but sets the height anew from the baseline. Scale and baseline are
 * set from outside; until then they are 1.0 and 0.
 */
#include "assetui/AssetLetterAlignmentCell.h"

#include "assets/AssetLetter.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

constexpr OCUnit::UnitId kAlignmentUnit{OCUnit::kInternal, 1.0};
constexpr int kAlignmentInset = 7;
constexpr int kAlignmentBorder = 1;

// The grey guide line every alignment view draws: one pixel, half transparent.
void alignmentGuide(QPainter& painter, const QPoint& from, const QPoint& to)
{
    painter.save();
    painter.setPen(QPen(QColor(0x7F, 0x7F, 0x7F, 128), 1));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(from, to);
    painter.restore();
}

// The largest rectangle of size's shape inside bounds, centred, never larger than size itself.
QRect alignmentFitted(const QRect& bounds, const QSize& size)
{
    // An empty size would divide by zero below, so it gives an empty rectangle at the centre.
    if (size.isEmpty() || bounds.isEmpty())
        return QRect(bounds.center(), QSize());
    // A 200 x 100 picture in 100 x 100 gets scale 0.5 and becomes 100 x 50, 25 pixels from the
    // top. The minimum of 1 pixel keeps a very thin picture from vanishing.
    const double scale = std::min({1.0, double(bounds.width()) / size.width(), double(bounds.height()) / size.height()});
    const QSize fitted(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
    return QRect(bounds.left() + (bounds.width() - fitted.width()) / 2,
                 bounds.top() + (bounds.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

} // namespace

CAssetLetterAlignmentCell::CAssetLetterAlignmentCell(CAssetLetter* letter) : m_letter(letter)
{
    if (!letter)
        return;
    m_character = letter->GetChar();
    m_leftSpace = letter->GetAWidth();
    m_rightSpace = letter->GetCWidth();
    m_yOffset = letter->GetYOffset();
    SetObjects(letter->GetObjects(true));
    letter->ReleaseObjects();
}

QRect CAssetLetterAlignmentCell::GetObjectsRect(const QRect& rect) const
{
    return QRect(rect.topLeft(), QSize(int(rect.width() * m_scale), int(rect.height() * m_scale)));
}

QRect CAssetLetterAlignmentCell::ContentRect(const QRect& rect, const QSize& picture, int cellStyle)
{
    // Strictly smaller: with style 2, a picture exactly as wide as the cell is fitted instead.
    // Style 0 never shrinks, so its picture may reach beyond the cell.
    const bool fits = picture.width() < rect.width() && picture.height() < rect.height();
    if (cellStyle == 0 || (cellStyle == 2 && fits))
        return QRect(rect.left() + (rect.width() - picture.width()) / 2,
                     rect.top() + (rect.height() - picture.height()) / 2, picture.width(), picture.height());
    // Takes 8 pixels from each side, so a 100 x 100 cell leaves 84 x 84.
    const int inset = kAlignmentBorder + kAlignmentInset;
    return alignmentFitted(rect.adjusted(inset, inset, -inset, -inset), picture);
}

QRect CAssetLetterAlignmentCell::PlacedTarget(const QRect& rect, const QRect& content, int* baselineRow)
{
    const CRect render = GetObjectsBounds();
    const CRect outline = GetObjectsOutlineBounds();
    // Pixels per document unit; 0 for a letter without height, which turns every shift below into
    // 0.
    const double k = render.Height() > 0 ? double(content.height()) / render.Height() : 0.0;
    const int baseline = int(m_baseline.GetValue(kAlignmentUnit.type) * k);
    const int cellBottom = rect.top() + rect.height();
    if (baselineRow)
        *baselineRow = cellBottom - baseline - 1;
    // Example: a cell from 0 to 100, content height 50 and render height 100 give k = 0.5. A
    // baseline of 20 puts the guide on row 100 - 10 - 1 = 89. If the outline ends 4 units above
    // the render bounds, the target's bottom goes to 99 + 2 - 10 = 91, and the outline's bottom
    // lands on row 89.
    QRect target = content;
    target.moveBottom(cellBottom - 1);
    target.translate(0, int((render.bottom - outline.bottom) * k));
    target.translate(0, -baseline);
    target.translate(0, int(m_yOffset.GetValue(kAlignmentUnit.type) * k));
    return target;
}

void CAssetLetterAlignmentCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    // The grid's own look for selection and hovering, without its picture.
    SetBitmap(QImage());
    OrvexUiGdi::CBitmapCell::Draw(painter, rect, state);
    const QImage& picture = Picture(GetObjectsRect(rect).size());
    const int style = GetParent() ? GetParent()->GetCellStyle() : 4;
    const QRect content = ContentRect(rect, picture.size(), style);
    int baselineRow = 0;
    const QRect target = PlacedTarget(rect, content, &baselineRow);
    alignmentGuide(painter, QPoint(rect.left(), baselineRow), QPoint(rect.right(), baselineRow));
    if (!picture.isNull()) {
        painter.save();
        // The shifts can push the picture out of its cell; the clip keeps it off the neighbours.
        painter.setClipRect(rect);
        painter.drawImage(target, picture);
        painter.restore();
    }
}
