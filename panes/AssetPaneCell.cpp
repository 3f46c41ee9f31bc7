/*
 * Paints the ordinary bitmap cell first and then, for a cell marked as used, lays the tick image
 * over it.
 */
#include "panes/AssetPaneCell.h"

#include "document/ImageManager.h"

#include <QPainter>

namespace {

constexpr int kAssetPaneTickInset = 4;

} // namespace

void CAssetPaneCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    CBitmapCell::Draw(painter, rect, state);
    if (!m_used)
        return;
    const QImage tick = ImageManager::Instance()->GetImage(QStringLiteral("Status/Tick.png"));
    if (tick.isNull())
        return;
    // In the bottom right corner, clear of the cell's edge.
    const QPoint corner(rect.right() - kAssetPaneTickInset - tick.width() + 1,
                        rect.bottom() - kAssetPaneTickInset - tick.height() + 1);
    // QRect's right() is the last pixel inside, hence the + 1: right 99 and a 16-wide tick give x
    // 80.
    painter.drawImage(corner, tick);
}
