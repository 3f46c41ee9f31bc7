/*
 * Fills the two place lists, widens the dialog to fit their texts and, on OK, copies the controls
 * into members for the caller to read. The order in which the lists are filled is the meaning of
 * their indexes, so OnInitDialog and OnOK must change together.
 */
#include "dialogs/InsertKeyframesDlg.h"

#include "platform/common/OCResString.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>

namespace {

// The text for after; the next id is the one for before.
constexpr unsigned kAfterText = 957;
constexpr unsigned kFirstReferenceText = 959;   // 959 current, 960 first, 961 last
constexpr int kMaxKeyframes = 99;
constexpr double kMinKeyframeSeconds = 0.001;
constexpr double kMaxKeyframeSeconds = 99.0;
constexpr int kComboGap = 4;
constexpr int kRightMargin = 10;

// Widens the combo to its longest text.
void WidenToItems(QComboBox& combo)
{
    combo.resize(std::max(combo.width(), combo.sizeHint().width()), combo.height());
}

} // namespace

CInsertKeyframesDlg::CInsertKeyframesDlg(QWidget* parent) : OCBaseDialog(IDD, parent) {}

BOOL CInsertKeyframesDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    if (auto* location = qobject_cast<QComboBox*>(GetDlgItem(kLocationId))) {
        // After becomes index 0 and before index 1, which OnOK relies on when it sets m_before.
        for (unsigned id = kAfterText; id <= kAfterText + 1; ++id)
            location->addItem(LoadResString(id));
        location->setCurrentIndex(0);
    }
    if (auto* reference = qobject_cast<QComboBox*>(GetDlgItem(kReferenceId))) {
        // Added in the order of the Reference values, so that OnOK can cast the index.
        for (unsigned id = kFirstReferenceText; id <= kFirstReferenceText + 2; ++id)
            reference->addItem(LoadResString(id));
        reference->setCurrentIndex(0);
    }
    // Must follow the filling, because the widths are measured from the items.
    fitLocationTexts();
    return TRUE;
}

// The place texts come from the string table and run longer in some languages than the template allows for:
// the two combos widen to them, side by side, and the window with them.
void CInsertKeyframesDlg::fitLocationTexts()
{
    QWidget* window = GetWidget();
    auto* location = qobject_cast<QComboBox*>(GetDlgItem(kLocationId));
    auto* reference = qobject_cast<QComboBox*>(GetDlgItem(kReferenceId));
    if (!window || !location || !reference)
        return;
    WidenToItems(*location);
    // QRect::right() is the last pixel inside, hence the + 1: a first combo covering x 20 to 119
    // puts the second at 124 or further right. It has to be moved before the window's growth is
    // measured.
    reference->move(std::max(reference->x(), location->geometry().right() + 1 + kComboGap), reference->y());
    WidenToItems(*reference);
    // If the second combo ends at 260 and the window is 240 wide, it grows by 260 + 10 - 240 = 30
    // and each button moves by 15.
    const int grown = reference->geometry().right() + 1 + kRightMargin - window->width();
    if (grown <= 0)
        return;
    window->resize(window->width() + grown, window->height());
    // The buttons stay centred under the wider window.
    for (const int button : {IDOK, IDCANCEL}) {
        if (QWidget* control = GetDlgItem(button))
            control->move(control->x() + grown / 2, control->y());
    }
}

void CInsertKeyframesDlg::OnOK()
{
    // A control that is not found leaves its member at the default. The clamps hold the ranges
    // whatever limits the spin boxes have.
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
