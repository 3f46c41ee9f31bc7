/*
 * Loads the chevron pictures once, when the style is constructed, and then hands out the stored
 * icons whenever Qt asks for an extension button's standard icon. Requests without a picture go on
 * to QProxyStyle, as does the drawing of controls, where only unchecked checkable menu items are
 * altered first. InstallBarExtensionStyle does nothing when such a style is already in place.
 */
#include "app/BarExtensionStyle.h"

#include "document/ImageManager.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyleOption>

namespace {

const QLatin1String kBarExtensionPicture("Buttons/Bar Extension.png");
const QLatin1String kBarExtensionDownPicture("Buttons/Bar Extension Down.png");

QIcon SkinIcon(const QImage& image)
{
    // A null icon is the sign by which standardIcon falls back to the base style.
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace

CBarExtensionStyle::CBarExtensionStyle(const QString& baseKey) : QProxyStyle(baseKey)
{
    ImageManager* images = ImageManager::Instance();
    const QImage right = images->GetImage(kBarExtensionPicture);
    m_right = SkinIcon(right);
    m_left = SkinIcon(right.mirrored(true, false));
    m_down = SkinIcon(images->GetImage(kBarExtensionDownPicture));
}

QIcon CBarExtensionStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // The option's direction comes first, since a widget may be laid out against the application's
    // direction.
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QApplication::isRightToLeft();
    const QIcon* own = nullptr;
    if (icon == SP_ToolBarHorizontalExtensionButton)
        own = rightToLeft ? &m_left : &m_right;
    else if (icon == SP_ToolBarVerticalExtensionButton)
        own = &m_down;
    if (own && !own->isNull())
        return *own;
    return QProxyStyle::standardIcon(icon, option, widget);
}

void CBarExtensionStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item || item->checked || item->checkType == QStyleOptionMenuItem::NotCheckable) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The text keeps its place: the menu still leaves room for the marks of the items that are checked.
    QStyleOptionMenuItem unmarked(*item);
    // Changed on a copy, because the option is const and belongs to the caller.
    unmarked.checkType = QStyleOptionMenuItem::NotCheckable;
    QProxyStyle::drawControl(element, &unmarked, painter, widget);
}

void InstallBarExtensionStyle()
{
    const QStyle* current = QApplication::style();
    if (dynamic_cast<const CBarExtensionStyle*>(current))
        return;
    // Passes the current style's name, not its pointer: setStyle may delete the old style object,
    // so the new one needs a base of its own.
    QApplication::setStyle(new CBarExtensionStyle(current ? current->name() : QString()));
}
