/*
 * Shows a picture in a panel with a sunken edge. Initialise chooses the picture once, from the
 * skin or else drawn here, and paintEvent only copies it, so until Initialise has run just the
 * edge appears.
 */
#include "assetui/Advert.h"

#include "document/ImageManager.h"
#include "platform/common/OCVersionString.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Whether the open skin holds the picture; asked first, so that a skin without it reports no failed check.
bool SkinHasPicture(const QString& name)
{
    QHash<QString, QString> entries;
    if (!ImageManager::Instance()->IndexEntries(entries))
        return false;
    // The whole path is put in upper case for the lookup, so "Ad.png" is sought as
    // "BITMAPS/AD.PNG".
    return entries.contains((QStringLiteral("Bitmaps/") + name).toUpper());
}

// Three pack tiles fanned out, as the packs the grid beside shows.
void DrawPackTiles(QPainter& painter, const QRectF& area)
{
    const QColor tiles[] = {QColor(0xE8, 0x8A, 0x3C), QColor(0x4F, 0xA8, 0x5B), QColor(0x3E, 0x7C, 0xC8)};
    // In an area 200 wide a tile is 84 wide and its neighbours sit 46.2 to either side, so they
    // overlap and later tiles cover earlier ones.
    const QSizeF tile(area.width() * 0.42, area.width() * 0.42);
    for (int i = 0; i < 3; ++i) {
        painter.save();
        painter.translate(area.center().x() + (i - 1) * tile.width() * 0.55, area.center().y());
        // The three tiles turn by -12, 0 and 12 degrees, each about its own middle, because the
        // rectangle below is centred on the translated origin.
        painter.rotate((i - 1) * 12.0);
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(tiles[i]);
        painter.drawRoundedRect(QRectF(QPointF(-tile.width() / 2, -tile.height() / 2), tile), 8, 8);
        painter.restore();
    }
}

} // namespace

CAdvert::CAdvert(QWidget* parent) : OUIControl(parent) {}

void CAdvert::Initialise()
{
    setFocusPolicy(Qt::NoFocus);
    const QString name = QString::fromLatin1(kPictureName);
    if (SkinHasPicture(name))
        m_picture = ImageManager::Instance()->GetImage(name);
    // Also reached when the skin lists the picture but GetImage returns a null image.
    if (m_picture.isNull())
        m_picture = MakeDrawnPicture();
    update();
}

QImage CAdvert::MakeDrawnPicture()
{
    QImage image(kDrawnSide, kDrawnSide, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, kDrawnSide);
    shade.setColorAt(0, QColor(0x2E, 0x5C, 0x8A));
    shade.setColorAt(1, QColor(0x17, 0x2F, 0x4A));
    // A new QImage holds undefined pixels, so the shade must cover all of it before anything else
    // is drawn.
    painter.fillRect(image.rect(), shade);
    DrawPackTiles(painter, QRectF(0, 20, kDrawnSide, kDrawnSide * 0.55));
    QFont title = painter.font();
    title.setPointSize(14);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    // The text box starts 60 above the bottom and is 44 high, which leaves 16 free below it and 8
    // on either side.
    painter.drawText(QRect(8, kDrawnSide - 60, kDrawnSide - 16, 44), Qt::AlignCenter | Qt::TextWordWrap,
                     OCVersionString(QStringLiteral("%=ProductName%")));
    return image;
}

void CAdvert::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn at its own size from the top left, neither scaled nor centred, and before the edge,
    // which would otherwise be covered.
    painter.drawImage(QPoint(0, 0), m_picture);
    // The sunken edge of the panel.
    const QPalette colours = palette();
    const QRect edge = rect().adjusted(0, 0, -1, -1);
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    // The light lines come after the dark ones and so take the shared corners at bottom left and
    // top right.
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
}
