/*
 * Paints one item of a pack as a grid cell and lays a badge over it when the pack is an online
 * one. Outside check mode the base class draws the cell with its real state; in check mode Draw
 * paints the hot or chosen look itself and hands the base class a state of 0. The badge goes on
 * last, so that it stays above the picture. Its two images are painted on first use and shared by
 * all cells.
 */
#include "assetui/AssetPackManagerGridCell.h"

#include "assets/AssetPack.h"
#include "assets/RemoteAssetPack.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {

// A rounded tag in colour with a white sign: a download arrow for a free pack, a shopping bag for one for sale.
QImage MakeBadge(const QColor& colour, bool free)
{
    using Cell = CAssetPackManagerGridCell;
    QImage image(Cell::kBadgeWidth, Cell::kBadgeHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill the corners outside the rounded tag
    // would show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0.5, 0.5, Cell::kBadgeWidth - 1, Cell::kBadgeHeight - 1), 4, 4);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (free) {
        // The signs use fixed coordinates centred on x = 12 and do not follow the badge size
        // constants; a change to those needs new numbers here.
        painter.drawLine(QPointF(12, 3.5), QPointF(12, 10.5));
        painter.drawPolyline(QPolygonF({QPointF(8.5, 7.5), QPointF(12, 11), QPointF(15.5, 7.5)}));
        painter.drawLine(QPointF(7.5, 12.5), QPointF(16.5, 12.5));
    } else {
        painter.drawRect(QRectF(8, 6.5, 8, 6.5));
        QPainterPath handle;
        handle.moveTo(10, 6.5);
        // With its ends at y = 6.5 and both control points at 2.5, the handle peaks at 3.5, level
        // with the top of the arrow's shaft in the free badge.
        handle.cubicTo(10, 2.5, 14, 2.5, 14, 6.5);
        painter.drawPath(handle);
    }
    return image;
}

} // namespace

CAssetPackManagerGridCell::CAssetPackManagerGridCell(AssetPack* pack, int type, int index, int flag,
                                                     OrvexUiGdi::CManagedBitmapCellController* controller,
                                                     int checkMode, const QImage& selectedMark)
    : CManagedAssetCell(pack, type, index, flag, controller, false), m_checkMode(checkMode),
      m_selectedMark(selectedMark)
{
}

const QImage& CAssetPackManagerGridCell::FreeBadge()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QImage badge = MakeBadge(QColor(0x3C, 0x9E, 0x4A), true);
    return badge;
}

const QImage& CAssetPackManagerGridCell::ShopBadge()
{
    static const QImage badge = MakeBadge(QColor(0xE0, 0x7A, 0x1F), false);
    return badge;
}

void CAssetPackManagerGridCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    const AssetPack* pack = GetPack();
    const bool online = pack && pack->IsRemote();
    const bool hot = (state & kStateHot) != 0;
    const bool selected = (state & kStateSelected) != 0;
    if (!m_checkMode) {
        CManagedAssetCell::Draw(painter, rect, state);
    } else {
        // Check mode draws its own background: a green frame under the pointer, the selection's shade for a
        // chosen cell elsewhere, nothing otherwise.
        if (hot) {
            painter.setPen(QPen(QColor::fromRgba(kHotFrameColour), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(rect).adjusted(2, 2, -2, -2));
        } else if (selected) {
            painter.fillRect(rect.adjusted(1, 1, -1, -1),
                             QApplication::palette().color(QPalette::Highlight).lighter(160));
        }
        // A chosen cell of an online pack is neither faded nor marked; it goes through the plain
        // drawing below and gets its badge.
        if (selected && !online) {
            painter.save();
            painter.setOpacity(128 / 255.0);
            CManagedAssetCell::Draw(painter, rect, 0);
            painter.restore();
            if (!m_selectedMark.isNull()) {
                // Half sizes round up so that the mark centres on whole pixels: an even width of
                // 32 is kept, while 33 gives a half of 17 and is drawn 34 wide.
                const QSize half((m_selectedMark.width() + 1) / 2, (m_selectedMark.height() + 1) / 2);
                const QPoint centre = rect.center();
                painter.drawImage(QRect(centre - QPoint(half.width(), half.height()), half * 2), m_selectedMark);
            }
        } else {
            CManagedAssetCell::Draw(painter, rect, 0);
        }
    }
    // The cast is unchecked and relies on IsRemote being true only for CRemoteAssetPack objects.
    if (online)
        DrawBadge(painter, rect, static_cast<const CRemoteAssetPack*>(pack)->IsFree(), hot);
}

void CAssetPackManagerGridCell::DrawBadge(QPainter& painter, const QRect& rect, bool free, bool hot) const
{
    painter.save();
    painter.setOpacity(hot ? 1.0 : kFaintBadgeAlpha / 255.0);
    // QRect::right() is the last pixel inside, one less than the edge, hence the + 1. In a cell
    // from 0 with width 100, right() is 99 and the badge starts at 100 - kBadgeRight, so that
    // constant measures from the cell's edge to the badge's left side, not to its right.
    const QRect place(rect.right() + 1 - kBadgeRight, rect.bottom() + 1 - kBadgeBottom, kBadgeWidth, kBadgeHeight);
    painter.drawImage(place, free ? FreeBadge() : ShopBadge());
    painter.restore();
}

QString CAssetPackManagerGridCell::GetToolTip() const
{
    const AssetPack* pack = GetPack();
    if (!pack)
        return QString();
    // The index counts from 0 but is shown from 1, so the item at index 0 reads as the pack's name
    // followed by (1).
    return QStringLiteral("%1 (%2)").arg(pack->GetName()).arg(GetIndex() + 1);
}
