#pragma once
// CReplicateDlg: the grid of copies Replicate makes: rows and columns and the gaps between the copies. The
// values are kept in the "Replicate" section of the settings; whatever is read there is brought into the
// dialog's ranges first.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

class CReplicateDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2542;
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 100;
    // Gaps, in 1/72000 inch.
    static constexpr int kMaxGap = 1656000;

    explicit CReplicateDlg(QWidget* parent = nullptr);

    // Reads the section, clamped; missing values keep their defaults.
    void LoadSettings();
    void SaveSettings() const;
    // Brings every value into its range.
    void Clamp();

    int m_rows = 1;
    int m_columns = 2;
    int m_gapX = 0;
    int m_gapY = 0;
};
