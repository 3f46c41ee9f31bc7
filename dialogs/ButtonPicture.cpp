/*
 * Looks the picture up by name and sets the icon size along with the icon, since Qt would
 * otherwise scale a larger picture down to the button's default size.
 */
#include "dialogs/ButtonPicture.h"

#include "document/ImageManager.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

bool ShowButtonPicture(QAbstractButton& button, const QString& name)
{
    ImageManager* images = ImageManager::Instance();
    const QImage picture = images ? images->GetImage(name) : QImage();
    if (picture.isNull())
        return false;
    button.setIcon(QIcon(QPixmap::fromImage(picture)));
    button.setIconSize(picture.size());
    return true;
}
