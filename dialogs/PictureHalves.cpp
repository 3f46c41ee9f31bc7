/*
 * Copies one half of a picture into a label; each half is width / 2 columns, so 101 columns give
 * 0-49 and 50-99.
 */
#include "dialogs/PictureHalves.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

void ShowPictureHalf(QWidget* placeholder, const QImage& picture, bool rightHalf)
{
    auto* label = qobject_cast<QLabel*>(placeholder);
    if (!label || picture.isNull())
        return;
    const int half = picture.width() / 2;
    label->setPixmap(QPixmap::fromImage(picture.copy(rightHalf ? half : 0, 0, half, picture.height())));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
