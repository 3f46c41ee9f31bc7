#pragma once
// CCreateContourDlg: how far from the selected object a contour runs (small, medium, large or a custom
// percentage) and on which side. The choices of the last OK come back while the program runs.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CCreateContourDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2652;
    static constexpr int kSmall = 4136;
    static constexpr int kMedium = 4137;
    static constexpr int kLarge = 4138;
    static constexpr int kCustom = 4139;
    static constexpr int kOutside = 4141;
    static constexpr int kInside = 4150;
    static constexpr int kCustomPercent = 4146;
    enum Size { Small = 0, Medium = 1, Large = 2, Custom = 3 };
    enum Side { Outside = 0, Inside = 1 };

    explicit CCreateContourDlg(QWidget* parent = nullptr);

    // The contour's distance in percent of the object's size for the chosen size and side.
    int GetPercent() const;

    int m_size = Small;
    int m_side = Outside;
    int m_customPercent = 0;

    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void enableCustom();
};
