#pragma once
// CScaleMovieDlg: how long the whole storyboard becomes, in seconds, starting at its length now. It changes
// nothing itself.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CScaleMovieDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4561;
    static constexpr int kDurationId = 4580;

    // currentLength: the storyboard's length in milliseconds (every frame but the last).
    CScaleMovieDlg(int currentLength, QWidget* parent = nullptr);

    // The new length over the current one (on IDOK); IDOK is refused for a storyboard of no length.
    double GetRatio() const { return m_ratio; }
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    int m_currentLength;
    double m_ratio = 1.0;
};
