#include "assetui/DesignerCell.h"

#include "assets/AssetPackDesigner.h"
#include "assetui/ManagedAssetCell.h"

#include <QPainter>

DesignerCell::DesignerCell(std::shared_ptr<const AssetPackDesigner> designer, const QImage& picture,
                           CManagedAssetCellController* downloads)
    : CBitmapCell(designer->GetName(), false, true), m_designer(std::move(designer)), m_downloads(downloads)
{
    SetBitmap(picture);
}

DesignerCell::~DesignerCell()
{
    if (m_downloads)
        m_downloads->ForgetDownloads(this);
}

QColor DesignerCell::GetTextColour() const
{
    // Red sits in the low byte.
    const COLORREF colour = m_designer->GetLogoTextColour();
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

void DesignerCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    QFont font = painter.font();
    font.setUnderline(true);
    // The picture above, the name in a band of its own below.
    const int band = QFontMetrics(font).height() + 4;
    CBitmapCell::Draw(painter, rect.adjusted(0, 0, 0, -band), state);
    const QRect textRect(rect.left() + 2, rect.bottom() - band + 2, rect.width() - 4, band - 2);
    painter.save();
    painter.setFont(font);
    painter.setPen(GetTextColour());
    const QString elided = painter.fontMetrics().elidedText(GetText(), Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, elided);
    painter.restore();
}
