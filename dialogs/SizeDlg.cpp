/*
 * Sets up the dialog that asks which dimensions to equalise, and exchanges its two check boxes
 * with the public members the caller reads.
 */
#include "dialogs/SizeDlg.h"

#include "dialogs/PictureHalves.h"
#include "document/ImageManager.h"
#include "platform/common/OCResString.h"
#include "platform/ui/DataExchange.h"

#include <QDialog>
#include <QImage>

namespace {
constexpr unsigned kSizeCaption = 2620;
const QString kSizePicture = QStringLiteral("Buttons/Automatic Size.png");
} // namespace

CSizeDlg::CSizeDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}

void CSizeDlg::DoDataExchange(CDataExchange* dx)
{
    // Horizontal stands for width and Vertical for height. Both members start at 1, which is the
    // ticked state.
    DDX_Check(dx, kHorizontal, m_sameWidth);
    DDX_Check(dx, kVertical, m_sameHeight);
}

BOOL CSizeDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    m_hint.Attach(GetDlgItem(kHint));
    // The picture's left half stands beside Vertical, its right half beside Horizontal.
    const QImage picture = ImageManager::Instance()->GetImage(kSizePicture);
    // The last argument picks the half: false for the left, true for the right.
    ShowPictureHalf(GetDlgItem(kVerticalPicture), picture, false);
    ShowPictureHalf(GetDlgItem(kHorizontalPicture), picture, true);
    if (QDialog* window = GetDialogWindow())
        window->setWindowTitle(LoadResString(kSizeCaption));
    return TRUE;
}
