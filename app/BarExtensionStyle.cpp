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

void InstallBarExtensionStyle()
{
    const QStyle* current = QApplication::style();
    if (dynamic_cast<const CBarExtensionStyle*>(current))
        return;
    QApplication::setStyle(new CBarExtensionStyle(current ? current->name() : QString()));
}
