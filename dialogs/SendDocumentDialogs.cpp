/*
 * Fills the two Send dialogs from the string table and turns the user's answer into a result. The
 * first sets its texts, connects its link buttons and then restacks the controls; the stacking
 * comes last because the heights depend on the texts. The second fills a combo box with sizes
 * parsed from one string, and its OnOK reads the field's text back, so a typed value and a listed
 * one take the same path.
 */
#include "dialogs/SendDocumentDialogs.h"

#include "exchange/SendDocument.h"
#include "platform/common/OCResString.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDialog>

#include <algorithm>

namespace {

constexpr unsigned kSendTitle = 50115;
constexpr unsigned kSendInstruction = 50116;
constexpr unsigned kSendContent = 50117;
constexpr unsigned kOfferedSizes = 50119;
constexpr int kSendInstructionId = 7158;
constexpr int kSendContentId = 7156;
constexpr int kSmallestSendSize = 50;
constexpr int kLargestSendSize = 4096;
constexpr int kStackGap = 4;
constexpr int kDialogMargin = 10;

// The height a control needs at its width: its wrapped text's, never less than it has.
int neededHeight(const QWidget& control)
{
    // A widget that wraps its text answers for its present width; the others have no such answer
    // and give their size hint.
    const int wrapped = control.hasHeightForWidth() ? control.heightForWidth(control.width()) : control.sizeHint().height();
    return std::max(control.height(), wrapped);
}

} // namespace

CSendDocumentDialog::CSendDocumentDialog(bool pdfAvailable, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_pdfAvailable(pdfAvailable)
{
}

BOOL CSendDocumentDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    SetWindowText(LoadResString(kSendTitle));
    SetDlgItemText(kSendInstructionId, LoadResString(kSendInstruction));
    SetDlgItemText(kSendContentId, LoadResString(kSendContent));
    // One number names both the button and its string, so an id changed here needs its string
    // moved along with it.
    for (const int id : {kProject, kPictures, kPdf}) {
        auto* button = qobject_cast<QCommandLinkButton*>(GetDlgItem(id));
        if (!button)
            continue;
        // First line the link, second its note.
        const QString text = LoadResString(static_cast<unsigned>(id));
        button->setText(text.section(QLatin1Char('\n'), 0, 0));
        button->setDescription(text.section(QLatin1Char('\n'), 1));
        button->setEnabled(id != kPdf || m_pdfAvailable);
        // The window is the connection's context, so the connection ends with it.
        QObject::connect(button, &QAbstractButton::clicked, GetDialogWindow(), [this, id] { EndDialog(id); });
    }
    stackToTheirTexts();
    return TRUE;
}

// The texts come from the string table and wrap: each control takes the height its text needs, those below
// move down, and the dialog grows to hold them all, so that no description is cut.
void CSendDocumentDialog::stackToTheirTexts()
{
    QDialog* window = GetDialogWindow();
    if (!window)
        return;
    int y = kDialogMargin;
    for (const int id : {kSendInstructionId, kSendContentId, int(kProject), int(kPictures), int(kPdf)}) {
        QWidget* control = GetDlgItem(id);
        if (!control)
            continue;
        control->setGeometry(control->x(), y, control->width(), neededHeight(*control));
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: a control at y 10
        // with height 30 has bottom 39, and the next starts at 44.
        y = control->geometry().bottom() + 1 + kStackGap;
    }
    if (QWidget* cancel = GetDlgItem(IDCANCEL)) {
        cancel->move(cancel->x(), y + kStackGap);
        y = cancel->geometry().bottom() + 1;
    }
    // The dialog may grow but does not shrink below the height it came with.
    window->resize(window->width(), std::max(window->height(), y + kDialogMargin));
}

CSendMailImageSizeDialog::CSendMailImageSizeDialog(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}

BOOL CSendMailImageSizeDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    m_sizes = SendDocumentOptions::OfferedSizes(LoadResString(kOfferedSizes), &m_defaultIndex);
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kSizeId))) {
        for (const int size : m_sizes)
            combo->addItem(QStringLiteral("%1 px").arg(size));
        combo->setCurrentIndex(m_defaultIndex);
    }
    return TRUE;
}

void CSendMailImageSizeDialog::OnOK()
{
    // "1024 px" loses its unit, then the space left before it, and parses as 1024.
    QString text = GetDlgItemText(kSizeId).trimmed();
    if (text.endsWith(QLatin1String("px")))
        text.chop(2);
    bool ok = false;
    const double size = text.trimmed().toDouble(&ok);
    if (!ok)
        return;
    // The fraction is cut before the limits apply: 99.9 gives 99, 20 gives 50 and 9000 gives 4096.
    m_maxDimension = std::clamp(static_cast<int>(size), kSmallestSendSize, kLargestSendSize);
    OCBaseDialog::OnOK();
}
