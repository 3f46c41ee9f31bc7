#include "assetui/AssetPackManagerGridCell.h"

#include "assets/AssetPack.h"

#include <QPainter>

CAssetPackManagerGridCell::CAssetPackManagerGridCell(AssetPack* pack, int type, int index, int flag,
                                                     OrvexUiGdi::CManagedBitmapCellController* controller,
                                                     int checkMode, const QImage& tick)
    : CManagedAssetCell(pack, type, index, flag, controller, false), m_checkMode(checkMode), m_tick(tick)
{
}

void CAssetPackManagerGridCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    CManagedAssetCell::Draw(painter, rect, state);
    if (!m_checkMode || !(state & kStateSelected) || m_tick.isNull())
        return;
    const QSize size = m_tick.size().boundedTo(QSize(rect.width() / 3, rect.height() / 3));
    painter.drawImage(QRect(QPoint(rect.right() - size.width() - 2, rect.top() + 2), size), m_tick);
}

QString CAssetPackManagerGridCell::GetToolTip() const
{
    const AssetPack* pack = GetPack();
    if (!pack)
        return QString();
    return QStringLiteral("%1 (%2)").arg(pack->GetName()).arg(GetIndex() + 1);
}
