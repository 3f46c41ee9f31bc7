/*
 * Edits one number with a slider that counts whole hundredths; the constructor and the slider's
 * signal both store through SetValue, which keeps the limits.
 */
#include "dialogs/ObjectDrawQualityDlg.h"

#include <QDialog>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSliderSteps = 100.0;

} // namespace

CObjectDrawQualityDlg::CObjectDrawQualityDlg(QWidget* parent, double value) : OCBaseDialog(IDD, parent)
{
    SetValue(value);
}

void CObjectDrawQualityDlg::SetValue(double value)
{
    // A value read from a file may be anything; the dialog only offers its own range.
    m_value = std::isfinite(value) ? std::clamp(value, kMinimum, kMaximum) : kMaximum;
}

BOOL CObjectDrawQualityDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    auto* slider = qobject_cast<QSlider*>(GetDlgItem(kSliderId));
    if (!slider)
        return TRUE;
    // The limits become steps 5 and 100; rounding guards against a product just below a whole
    // number.
    slider->setRange(int(std::lround(kMinimum * kSliderSteps)), int(std::lround(kMaximum * kSliderSteps)));
    {
        const QSignalBlocker block(slider);
        slider->setValue(int(std::lround(m_value * kSliderSteps)));
    }
    // Connected after the first setValue, so a starting 0.333 stays exact until the slider moves.
    QObject::connect(slider, &QSlider::valueChanged, GetDialogWindow(),
                     [this](int step) { SetValue(step / kSliderSteps); });
    return TRUE;
}
