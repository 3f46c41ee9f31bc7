/*
 * Keeps a flat transparency and its opacity in percent in step. The constructor copies the given
 * level and derives the percent; after that SetPercent, reached from the slider, the number field
 * or a caller, sets both and has showPercent refresh the controls and the preview.
 */
#include "dialogs/TransparencySolidEditorDlg.h"

#include "controls/FillPreviewWnd.h"
#include "dialogs/FillDlgHelper.h"
#include "platform/gdi/TransparencyFlat.h"

#include <QDialog>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

CTransparencySolidEditorDlg::CTransparencySolidEditorDlg(const OrvexGDI::CFill& fill) : OCBaseDialog(IDD, nullptr)
{
    if (const auto* flat = dynamic_cast<const OrvexGDI::CTransparencyFlat*>(&fill))
        m_transparency = std::make_unique<OrvexGDI::CTransparencyFlat>(*flat);
    else
        m_transparency = std::make_unique<OrvexGDI::CTransparencyFlat>(255);
    // The percent is rounded for display while the exact level stays: level 127 gives 49.8, shown
    // as 50, and GetResult still returns 127 until SetPercent runs.
    m_percent = int(std::lround(std::clamp(m_transparency->GetLevel(), 0, 255) * 100.0 / 255.0));
}

CTransparencySolidEditorDlg::~CTransparencySolidEditorDlg() = default;

void CTransparencySolidEditorDlg::SetPercent(int percent)
{
    m_percent = std::clamp(percent, 0, 100);
    // Percent times 2.55, rounded half away from zero (computed so that 50 % gives 128 exactly).
    m_transparency->SetLevel(int(std::lround(m_percent * 255 / 100.0)));
    showPercent();
}

BOOL CTransparencySolidEditorDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QDialog* window = GetDialogWindow();
    m_preview = new CFillPreviewWnd(window);
    m_preview->CreateFromPlaceholder(window, kPreviewId);
    PlaceTransparencySlider(window, kSliderId);
    if (auto* slider = qobject_cast<QSlider*>(GetDlgItem(kSliderId))) {
        slider->setRange(0, 100);
        QObject::connect(slider, &QSlider::valueChanged, window, [this](int percent) { SetPercent(percent); });
    }
    if (auto* field = qobject_cast<QSpinBox*>(GetDlgItem(kPercentId))) {
        field->setRange(0, 100);
        QObject::connect(field, &QSpinBox::valueChanged, window, [this](int percent) { SetPercent(percent); });
    }
    showPercent();
    return TRUE;
}

void CTransparencySolidEditorDlg::showPercent()
{
    if (auto* slider = qobject_cast<QSlider*>(GetDlgItem(kSliderId))) {
        // Signals are blocked because setValue would otherwise call SetPercent: on opening, a
        // level of 127 shown as 50 % would be rewritten as 128.
        const QSignalBlocker block(slider);
        slider->setValue(m_percent);
    }
    if (auto* field = qobject_cast<QSpinBox*>(GetDlgItem(kPercentId))) {
        const QSignalBlocker block(field);
        field->setValue(m_percent);
    }
    // m_preview is null until OnInitDialog has made it.
    if (m_preview)
        m_preview->SetTransparency(*m_transparency);
}
