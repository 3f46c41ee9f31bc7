#include "dialogs/ImageSlicePropertiesDlg.h"

#include "dialogs/WebLinkFields.h"

#include <QAbstractButton>
#include <QDialog>

namespace {

const QString kStartingLink = QStringLiteral("http://www.");

} // namespace

void CImageSlicePropertiesDlg::SetStates(quint32 states)
{
    m_over = (states & 2u) != 0;
    m_down = (states & 4u) != 0;
    m_downOver = (states & 8u) != 0;
}

quint32 CImageSlicePropertiesDlg::GetStates() const
{
    return 1u | (m_over ? 2u : 0u) | (m_down ? 4u : 0u) | (m_downOver ? 8u : 0u);
}

BOOL CImageSlicePropertiesDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    WebLinkFields::Init(*this, m_url.isEmpty() ? kStartingLink : m_url, m_text);
    CheckDlgButton(kOverId, m_over ? 1 : 0);
    CheckDlgButton(kDownId, m_down ? 1 : 0);
    CheckDlgButton(kDownOverId, m_downOver ? 1 : 0);
    CheckDlgButton(kInitialNormalId, m_initialState == 0 ? 1 : 0);
    CheckDlgButton(kInitialDownId, m_initialState == 1 ? 1 : 0);
    if (auto* down = qobject_cast<QAbstractButton*>(GetDlgItem(kDownId)))
        QObject::connect(down, &QAbstractButton::toggled, GetDialogWindow(), [this] { UpdateControls(); });
    UpdateControls();
    return TRUE;
}

void CImageSlicePropertiesDlg::readBoxes()
{
    m_over = IsDlgButtonChecked(kOverId) == 1;
    m_down = IsDlgButtonChecked(kDownId) == 1;
    m_downOver = IsDlgButtonChecked(kDownOverId) == 1;
    m_initialState = IsDlgButtonChecked(kInitialDownId) == 1 ? 1 : 0;
}

void CImageSlicePropertiesDlg::UpdateControls()
{
    readBoxes();
    const auto enable = [this](int id, bool on) {
        if (QWidget* box = GetDlgItem(id))
            box->setEnabled(on);
    };
    enable(kOverId, m_overAllowed);
    enable(kDownId, m_downAllowed);
    enable(kDownOverId, m_downOverAllowed && m_down);
    enable(kInitialNormalId, m_down);
    enable(kInitialDownId, m_down);
    if (!m_down) {
        CheckDlgButton(kDownOverId, 0);
        CheckDlgButton(kInitialNormalId, 1);
        CheckDlgButton(kInitialDownId, 0);
        m_downOver = false;
        m_initialState = 0;
    }
    CheckDlgButton(kNormalId, 1);
    enable(kNormalId, false);
}

void CImageSlicePropertiesDlg::OnOK()
{
    readBoxes();
    QString url;
    QString text;
    if (!WebLinkFields::Read(*this, url, text))
        return;
    m_url = url.compare(kStartingLink, Qt::CaseInsensitive) == 0 ? QString() : url;
    m_text = text;
    OCBaseDialog::OnOK();
}
