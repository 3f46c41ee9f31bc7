/*
 * Lets the user pick between the whole rest of the storyboard and a typed number of key frames.
 * The length list drives the count field: its second row enables the field, its first row disables
 * it. Both handlers keep m_count and the OK button in step with the controls as they change, so
 * nothing is left to read at OK.
 */
#include "dialogs/KeyFrameRunDlg.h"

#include "platform/common/OCResString.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QWidget>

namespace {

constexpr unsigned kToEndText = 963;
constexpr unsigned kToStartText = 964;
constexpr unsigned kCountText = 965;

unsigned CaptionOf(CKeyFrameRunDlg::Kind kind, bool forward)
{
    switch (kind) {
    case CKeyFrameRunDlg::Run:
        return forward ? 673 : 674;
    case CKeyFrameRunDlg::Slide:
        return forward ? 652 : 664;
    case CKeyFrameRunDlg::Repeat:
        return forward ? 665 : 666;
    // Both update kinds share these captions.
    default:
        return forward ? 675 : 678;
    }
}

} // namespace

CKeyFrameRunDlg::CKeyFrameRunDlg(bool forward, Kind kind, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_forward(forward), m_kind(kind)
{
}

BOOL CKeyFrameRunDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    GetDialogWindow()->setWindowTitle(LoadResString(CaptionOf(m_kind, m_forward)));
    if (auto* length = qobject_cast<QComboBox*>(GetDlgItem(kLengthId))) {
        length->addItem(LoadResString(m_forward ? kToEndText : kToStartText));
        length->addItem(LoadResString(kCountText));
        // The first row and the "1" are set before the handlers are connected, so neither runs
        // during setup.
        length->setCurrentIndex(0);
        QObject::connect(length, &QComboBox::currentIndexChanged, GetDialogWindow(),
                         [this](int index) { lengthChanged(index); });
    }
    if (auto* count = qobject_cast<QLineEdit*>(GetDlgItem(kCountId))) {
        count->setText(QStringLiteral("1"));
        count->setEnabled(false);
        QObject::connect(count, &QLineEdit::textChanged, GetDialogWindow(), [this] { countChanged(); });
    }
    m_count = -1;
    return TRUE;
}

void CKeyFrameRunDlg::lengthChanged(int index)
{
    auto* count = qobject_cast<QLineEdit*>(GetDlgItem(kCountId));
    if (!count)
        return;
    // The field must be enabled before countChanged runs, as that returns early on a disabled one.
    count->setEnabled(index == 1);
    if (index == 1) {
        count->setFocus();
        count->selectAll();
        countChanged();
        return;
    }
    // OK may still be off from a bad count, which no longer matters.
    m_count = -1;
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(true);
}

void CKeyFrameRunDlg::countChanged()
{
    const auto* count = qobject_cast<QLineEdit*>(GetDlgItem(kCountId));
    if (!count || !count->isEnabled())
        return;
    bool number = false;
    const int value = count->text().trimmed().toInt(&number);
    // " 12 " gives 12 and "abc" gives 0. "-3" is stored as -3, but OK is off for it, as it is for
    // "abc".
    m_count = number ? value : 0;
    // No run of no frames: OK waits for a number of 1 or more.
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(number && value >= 1);
}
