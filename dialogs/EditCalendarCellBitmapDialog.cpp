/*
 * Fills the preview once, when the dialog opens, and reports OK to the caller as a request to
 * delete the picture.
 */
#include "dialogs/EditCalendarCellBitmapDialog.h"

#include "platform/gdi/LtBitmap.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

EditCalendarCellBitmapDialog::EditCalendarCellBitmapDialog(CPtr<CBitmap> picture, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_picture(std::move(picture))
{
}

BOOL EditCalendarCellBitmapDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    GetDialogWindow()->setWindowIcon(QApplication::windowIcon());
    auto* preview = qobject_cast<QLabel*>(GetDlgItem(kPreviewId));
    // A null picture or another kind of bitmap gives null here; the dialog then opens with the
    // preview left as it was.
    const auto* picture = dynamic_cast<const CLtBitmap*>(m_picture.get());
    if (!preview || !picture)
        return TRUE;
    const QImage image = picture->ToImage();
    if (image.isNull())
        return TRUE;
    const QSize area = preview->size();
    // Small pictures are enlarged as well: in an area of 200 by 200, both 800 by 400 and 80 by 40
    // become 200 by 100.
    QImage fitted = image.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (fitted.hasAlphaChannel()) {
        QImage onWhite(fitted.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, fitted);
        painter.end();
        fitted = onWhite;
    }
    preview->setAlignment(Qt::AlignCenter);
    preview->setPixmap(QPixmap::fromImage(fitted));
    return TRUE;
}

void EditCalendarCellBitmapDialog::OnOK()
{
    // Set before the base call, so the flag is in place when the dialog ends.
    m_deleted = true;
    OCBaseDialog::OnOK();
}
