#pragma once
// CObjectDrawQualityDlg: one number, how smoothly objects are drawn, on a slider from "Rough" to "Smooth". The
// value runs from 0.05 to 1.0; the slider moves in hundredths.
#include "platform/ui/Dialog.h"

class QWidget;

class CObjectDrawQualityDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7026;
    static constexpr int kSliderId = 4814;
    static constexpr double kMinimum = 0.05;
    static constexpr double kMaximum = 1.0;

    // Starts on value, held to the slider's range.
    CObjectDrawQualityDlg(QWidget* parent, double value);

    double GetValue() const { return m_value; }
    // Takes a value as the slider does: held to 0.05..1.0.
    void SetValue(double value);

protected:
    BOOL OnInitDialog() override;

private:
    double m_value = kMaximum;
};
