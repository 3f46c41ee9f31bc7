/*
 * Runs a modal dialog that turns a bitmap into outlines with settings taken from a profile or from
 * the controls. OnInitDialog fills the controls and picks a profile, showProfile copies its values
 * into them, and OnOK reads them back through GetSettings for the trace. The controls hold the
 * current settings, so nothing the person changes is written back to the profiles.
 */
#include "dialogs/AutoTraceUtility.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/trace/TraceCurveNotify.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <QSpinBox>

namespace {
constexpr UINT kNothingTraced = 2837;

// Without profiles the dialog still traces, from these settings.
AutoTraceProfile defaultSettings()
{
    return AutoTraceProfile{};
}
} // namespace

CAutoTraceDlg::CAutoTraceDlg(const AutoTraceUtilityParameters& parameters)
    : OCBaseDialog(IDD, parameters.parent), m_parameters(parameters)
{
    m_profiles.Load(m_parameters);
}

CAutoTraceDlg::~CAutoTraceDlg() = default;

BOOL CAutoTraceDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QDialog* window = GetDialogWindow();
    if (auto* picture = qobject_cast<QLabel*>(GetDlgItem(kPicture)); picture && m_parameters.bitmap) {
        // Four pixels less each way than the label: in a label of 200 x 150 the room is 196 x 146,
        // and a picture of 400 x 200 is shown at 196 x 98.
        const QSize room = picture->size() - QSize(4, 4);
        picture->setPixmap(QPixmap::fromImage(m_parameters.bitmap->ToImage().scaled(room, Qt::KeepAspectRatio,
                                                                                   Qt::SmoothTransformation)));
    }
    int chosen = -1;
    if (auto* profile = qobject_cast<QComboBox*>(GetDlgItem(kProfile))) {
        const std::vector<AutoTraceProfile>& all = m_profiles.GetProfiles();
        for (size_t i = 0; i < all.size(); ++i) {
            profile->addItem(all[i].name);
            // The named profile wins; without a name the first one is taken. A name that matches
            // none leaves -1, and the dialog starts from the default settings.
            if (all[i].name == m_parameters.profileName || (chosen < 0 && m_parameters.profileName.isEmpty()))
                chosen = int(i);
        }
        profile->setEnabled(!all.empty());
        QObject::connect(profile, &QComboBox::activated, window, [this](int index) { showProfile(index); });
    }
    if (auto* mono = qobject_cast<QAbstractButton*>(GetDlgItem(kMono)))
        QObject::connect(mono, &QAbstractButton::toggled, window, [this](bool on) {
            if (QWidget* colours = GetDlgItem(kColours))
                colours->setEnabled(!on);
        });
    showProfile(chosen);
    return TRUE;
}

// An index outside the list shows the default settings, and -1 leaves the combo without a choice.
// setCurrentIndex does not emit activated, so this does not call itself.
void CAutoTraceDlg::showProfile(int index)
{
    const std::vector<AutoTraceProfile>& all = m_profiles.GetProfiles();
    const AutoTraceProfile settings = index >= 0 && index < int(all.size()) ? all[size_t(index)] : defaultSettings();
    if (auto* profile = qobject_cast<QComboBox*>(GetDlgItem(kProfile)))
        profile->setCurrentIndex(index);
    if (auto* colours = qobject_cast<QSpinBox*>(GetDlgItem(kColours)))
        colours->setValue(settings.colours);
    if (auto* smoothing = qobject_cast<QSlider*>(GetDlgItem(kSmoothing)))
        smoothing->setValue(settings.smoothing);
    if (auto* detail = qobject_cast<QSlider*>(GetDlgItem(kDetail)))
        detail->setValue(settings.detail);
    // toggled is silent when the check does not change, so the colours box is also enabled or
    // disabled directly below.
    CheckDlgButton(kMono, settings.mono ? 1 : 0);
    // Colours mean nothing in black and white.
    if (QWidget* colours = GetDlgItem(kColours))
        colours->setEnabled(!settings.mono);
}

AutoTraceProfile CAutoTraceDlg::GetSettings() const
{
    // Starting from the defaults gives a control that is absent a usable value. The name is the
    // combo's, even after the person has changed the other settings.
    AutoTraceProfile settings = defaultSettings();
    if (auto* profile = qobject_cast<QComboBox*>(GetDlgItem(kProfile)))
        settings.name = profile->currentText();
    if (auto* colours = qobject_cast<QSpinBox*>(GetDlgItem(kColours)))
        settings.colours = colours->value();
    if (auto* smoothing = qobject_cast<QSlider*>(GetDlgItem(kSmoothing)))
        settings.smoothing = smoothing->value();
    if (auto* detail = qobject_cast<QSlider*>(GetDlgItem(kDetail)))
        settings.detail = detail->value();
    if (auto* mono = qobject_cast<QAbstractButton*>(GetDlgItem(kMono)))
        settings.mono = mono->isChecked();
    return settings;
}

void CAutoTraceDlg::OnOK()
{
    if (!m_parameters.bitmap || !m_parameters.store)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int traced = TraceWithProfile(*m_parameters.bitmap, GetSettings(), *m_parameters.store);
    // Restored before the message, so the wait cursor does not stay over the box; each override
    // needs its own restore.
    QGuiApplication::restoreOverrideCursor();
    if (traced != 0) {
        OCMessageBox(LoadResString(kNothingTraced), MB_OK | MB_ICONINFORMATION);
        return;
    }
    OCBaseDialog::OnOK();
}

int AutoTraceUtility::TraceDialog(const AutoTraceUtilityParameters& parameters)
{
    if (!parameters.bitmap || !parameters.store)
        return -1;
    CAutoTraceDlg dialog(parameters);
    return dialog.DoModal() == IDOK ? 0 : 1;
}
