#include "dialogs/InsertKeyframesDlg.h"

#include "platform/common/OCResString.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr unsigned kAfterText = 957;
constexpr unsigned kFirstReferenceText = 959;   // 959 current, 960 first, 961 last
constexpr int kMaxKeyframes = 99;
constexpr double kMinKeyframeSeconds = 0.001;
constexpr double kMaxKeyframeSeconds = 99.0;

} // namespace

CInsertKeyframesDlg::CInsertKeyframesDlg(QWidget* parent) : OCBaseDialog(IDD, parent) {}

BOOL CInsertKeyframesDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    if (auto* location = qobject_cast<QComboBox*>(GetDlgItem(kLocationId))) {
        for (unsigned id = kAfterText; id <= kAfterText + 1; ++id)
            location->addItem(LoadResString(id));
        location->setCurrentIndex(0);
    }
    if (auto* reference = qobject_cast<QComboBox*>(GetDlgItem(kReferenceId))) {
        for (unsigned id = kFirstReferenceText; id <= kFirstReferenceText + 2; ++id)
            reference->addItem(LoadResString(id));
        reference->setCurrentIndex(0);
    }
    return TRUE;
}

void CInsertKeyframesDlg::OnOK()
{
    if (const auto* count = qobject_cast<QSpinBox*>(GetDlgItem(kCountId)))
        m_count = std::clamp(count->value(), 1, kMaxKeyframes);
    if (const auto* duration = qobject_cast<QDoubleSpinBox*>(GetDlgItem(kDurationId)))
        m_seconds = std::clamp(duration->value(), kMinKeyframeSeconds, kMaxKeyframeSeconds);
    if (const auto* location = qobject_cast<QComboBox*>(GetDlgItem(kLocationId)))
        m_before = location->currentIndex() != 0;
    if (const auto* reference = qobject_cast<QComboBox*>(GetDlgItem(kReferenceId)))
        m_reference = static_cast<Reference>(std::clamp(reference->currentIndex(), 0, 2));
    m_blank = IsDlgButtonChecked(kBlankId) != 0;
    OCBaseDialog::OnOK();
}
