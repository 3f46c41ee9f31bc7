#include "dialogs/SizeDlg.h"

#include "document/ImageManager.h"
#include "platform/common/OCResString.h"
#include "platform/ui/DataExchange.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {
constexpr unsigned kSizeCaption = 2620;
const QString kSizePicture = QStringLiteral("Buttons/Automatic Size.png");

void showSizePictureHalf(QWidget* placeholder, const QImage& picture, bool rightHalf)
{
    auto* label = qobject_cast<QLabel*>(placeholder);
    if (!label || picture.isNull())
        return;
    const int half = picture.width() / 2;
    label->setPixmap(QPixmap::fromImage(picture.copy(rightHalf ? half : 0, 0, half, picture.height())));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
} // namespace

CSizeDlg::CSizeDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}

void CSizeDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, kHorizontal, m_sameWidth);
    DDX_Check(dx, kVertical, m_sameHeight);
}

BOOL CSizeDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    m_hint.Attach(GetDlgItem(kHint));
    // The picture's left half stands beside Vertical, its right half beside Horizontal.
    const QImage picture = ImageManager::Instance()->GetImage(kSizePicture);
    showSizePictureHalf(GetDlgItem(kVerticalPicture), picture, false);
    showSizePictureHalf(GetDlgItem(kHorizontalPicture), picture, true);
    if (QDialog* window = GetDialogWindow())
        window->setWindowTitle(LoadResString(kSizeCaption));
    return TRUE;
}
